#pragma once
// The calculation library's only way in: 23 functions with C linkage. They
// take the program's live objects by pointer and keep none of them beyond
// the call; the library reaches those objects only through their virtual
// operations and data members.
#include <QString>
#include <QStringList>

#include "calclib/interface/CorvalisExport.h"
#include "calclib/interface/CorvalisLists.h"
#include "framework/Types.h"

class CDevice;
class CRevision;
class CHeightCondition;
class CProject;
class CTextFile;

// Sizes of the result-flag blocks the caller passes.
inline constexpr int kCheckResultFlagCount = 64;
inline constexpr int kHeightResultFlagCount = 10;

// Auto selection after an edit; 1 at once when root is not an outdoor unit.
CORVALIS_API int AutoSelect(CDevice* root, CDevice* changed, BYTE* resultFlags, CDeviceErrList* marks,
                            CRevision* revision, const CSeriesMixedSpecList* seriesMix);
// Sensible heat factor, held at 1.0 at most.
CORVALIS_API double CalculateSHF(double a, double b, double c, double d, double e);
// 0 all limits kept, 1 a limit violated, 2 no outdoor model.
CORVALIS_API int CheckHeightLimitation(CDevice* root, CHeightCondition* heights, BYTE* resultFlags,
                                       const CSeriesMixedSpecList* seriesMix);
// Reducer pipe check; 1 when the system passes or root is not an outdoor unit.
CORVALIS_API int CheckReplaceIkeiPipe(CDevice* root);
// 0 no rule failed, 2 a rule failed, 1 an active empty slot or no outdoor model, 3 no device.
CORVALIS_API int CheckSystem(CDevice* root, BYTE* resultFlags, const CSeriesMixedSpecList* seriesMix);
CORVALIS_API double GetAllfreshFactorCool(double x, double key);
// Wet bulb <-> relative humidity at a dry bulb; 0 plausible, 1 out of range.
// direction true: wet bulb to humidity; rangeKind 1..3 for the other direction.
CORVALIS_API int GetCoolingWetBulb(double* dryBulb, int* humidity, double* wetBulb, bool direction, int rangeKind);
CORVALIS_API double GetIndoorFactorCool(const QString& model, int value, double divisor);
// The rated figure of a GUHU, TU or DLV unit: 1 the combination's rating,
// 2 the unit's own catalogue rating (no rating for the combination), 0 not
// applicable (outputs untouched). In kW.
CORVALIS_API int GetIndoorRatedCapacity(CDevice* root, CDevice* indoor, double* cooling, double* heating);
CORVALIS_API int GetOutdoorActualPowerInput(CDevice* root, double* coolingInput, double* heatingInput);
CORVALIS_API double GetPipeFactorCool(const QString& model, double v, double x);
// Additional charge in kg; below zero when root is not an outdoor unit.
CORVALIS_API double GetRefrigerantCharge(CDevice* root, double* totalCharge);
CORVALIS_API double GetTempFactorCool(const QString& model, double first, double second);
CORVALIS_API int GetTwinningKitCount(const QString& model);
// 1 when the kit of column 1 or 2 was written to *kit, else 0 (kit unchanged).
CORVALIS_API int GetTwinningKitModel(const QString& model, QString* kit, int column);
CORVALIS_API double GetWaterPressureDrop(const QString& model, double flow, int kind);
CORVALIS_API int OutputCSV(CDevice* root, CTextFile* file, const QString& controlSystemName, QStringList* comments,
                           const CGroupList* groups);
CORVALIS_API int OutputControlInformation(const CAerwynList* aerwyns, const CSystemControllerList* controllers,
                                          const CGroupList* groups, const CDCMCList* dcmcs, CTextFile* file,
                                          int option1, int option2, int option3);
CORVALIS_API int OutputControlInformationQty(const CAerwynList* aerwyns, const CSystemControllerList* controllers,
                                             const CGroupList* groups, const CDCMCList* dcmcs, CTextFile* file,
                                             const QString& controlSystemName, int option1, int option2, int option3);
CORVALIS_API int OutputSettingInfomation(CProject* project, CTextFile* file, int layout, QStringList* comments,
                                         int waterFlag);
// systemIndex -1 when one system is exported alone.
CORVALIS_API int OutputUnitQty(CDevice* root, CTextFile* file, const QString& controlSystemName, int systemIndex,
                               const CGroupList* groups);
CORVALIS_API void RemoveCommentMessage(QStringList* comments);
CORVALIS_API void RemoveDeviceErrorInfo(CDeviceErrList* marks);
