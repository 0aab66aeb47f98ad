#pragma once
// The work of the library's report exports, for the exports in
// calclib/interface to call: each builds one report object for the call.
#include <QString>
#include <QStringList>

#include "calclib/interface/CorvalisLists.h"
#include "framework/Types.h"

class CDevice;
class CHeightCondition;
class CProject;
class CTextFile;

// 1.0 when root is missing or not an outdoor unit.
double ReportGetRefrigerantCharge(CDevice* root, double* totalCharge);
// 1 when root is missing or not an outdoor unit.
int ReportGetOutdoorActualPowerInput(CDevice* root, double* coolingInput, double* heatingInput);
int ReportCheckHeightLimitation(CDevice* root, CHeightCondition* heights, BYTE* resultFlags,
                                const CSeriesMixedSpecList* seriesMix);
// 1 without writing when root is missing or not an outdoor unit.
int ReportOutputCsv(CDevice* root, CTextFile* file, const QString& controlSystemName, QStringList* comments,
                    const CGroupList* groups);
int ReportOutputUnitQty(CDevice* root, CTextFile* file, const QString& controlSystemName, int systemIndex,
                        const CGroupList* groups);
int ReportOutputSettingInformation(CProject* project, CTextFile* file, int outdoorWetBulb, QStringList* comments,
                                   int waterFlag);
void ReportRemoveCommentMessages(QStringList* comments);
// The liquid-pipe charge the reducer check compares (0.0 for the packaged series).
double ReportSizeForIkeiCheck(CDevice* root);
