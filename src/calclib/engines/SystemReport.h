#pragma once
// The working object behind the library's report and quantity exports: one
// per export call, on the caller's stack, filled by one walk over the live
// device tree (SizePipes) and read by the charge, the power input and the
// report writers. It keeps no pointer into the caller's objects beyond the
// call.
#include <cstdint>
#include <vector>
#include <QString>
#include <QStringList>

#include "calclib/engines/SystemReportKitTable.h"
#include "calclib/interface/CorvalisLists.h"

class CDevice;
class CGroup;
class CProject;
class CTextFile;

// The system kind the report rules branch on.
enum SystemKind : std::int32_t {
    kKindK = 0, // K, ZV
    kKindQ3 = 1, // Q3, ZVQ3
    kKindN = 2,
    kKindWK = 3,
    kKindOther = 4, // WQ3 among others
    kKindGuHu = 5,
    kKindTu = 6,
    kKindDlv = 7,
    kKindLH = 8,
    kKindLF = 9,
    kKindDoa = 10,
    kKindHvn = 11,
};

struct CReportRow {
    CDevice* device = nullptr; // first of the group, not owned
    std::int32_t count = 1;
    QString text; // indoor rows: the descriptions joined by "/"
};

struct CPipePairRow {
    double first = 0.0;  // gas
    double second = 0.0; // liquid
    double length = 0.0;
    std::int32_t bends = 0;
    std::int32_t spare = 0;
};

struct CPipeTripleRow {
    double low = 0.0;    // low-pressure
    double high = 0.0;   // high-pressure
    double liquid = 0.0;
    double length = 0.0;
    std::int32_t bends = 0;
    std::int32_t spare = 0;
};

struct CPipeSizeRow {
    double size = 0.0;
    double firstLength = 0.0;  // gas, high- and low-pressure, bypass, oil balance
    double secondLength = 0.0; // liquid
    std::int32_t firstBends = 0;
    std::int32_t secondBends = 0;
    std::int32_t lineFlag = 1; // 0 for the outdoor unit's main pipe
    std::int32_t spare = 0;
};

struct COptionPartRow {
    QString model;
    std::int32_t count = 0;
    std::int32_t kind = 0; // 0 panels and adapters, 1 remote controllers and others
};

// A control group as the remote-controller list reads it.
struct CReportRemoteController {
    QString model;
    std::int32_t standard = 0; // comes with the unit
    bool ke = false;           // KE family
};
struct CReportGroup {
    std::vector<CDevice*> members; // in member order; entries may be null
    bool rc8Lead = false;
    std::vector<CReportRemoteController> remoteControllers;
};

// The user's number separators as the report texts apply them: every "."
// becomes the decimal separator and every "," the list separator, when these
// differ from the plain ones.
struct CReportTranslation {
    bool decimal = false;
    bool list = false;
    QString from;
    QString to;

    static CReportTranslation FromLocale();
    bool Active() const { return decimal || list; }
    QString Apply(const QString& text) const;
    // The field separator of the strings that are written untranslated.
    QString FieldSeparator() const;
};

class CSystemReport {
public:
    CSystemReport(CDevice* outdoor, const QString& name = QString());
    ~CSystemReport();
    CSystemReport(const CSystemReport&) = delete;
    CSystemReport& operator=(const CSystemReport&) = delete;

    // --- kind, first branch, rows ---
    void DetermineSystemKind();
    // The kind of the CSV and unit quantity reports: "HVN" compared with case.
    void DetermineReportKind();
    // Remembers the first branching device below the outdoor unit.
    void CollectDevices(CDevice* device);
    // Pipe runs summed by size: pairs, heat-recovery triples, and the sizes of
    // the CSV's pipe list, whose liquid side is the system's liquid runs.
    void AddPipeRun(double liquid, double gas, double length, int bends);
    void AddTriplePipeRun(double liquid, double high, double low, double length, int bends);
    void AddPipeSize(double size, double length, int bends, int side, int lineFlag);
    void AddLiquidRun(double size, double length, int bends, int lineFlag);
    double LiquidRunLength() const;
    void AddOptionPart(QString model, int kind);
    static QString GetOptionPartForSize(double portSize, double unitSize);
    QString FormatPipeSize(double size, int inch, int refrigerantPipe) const;

    // --- the sizing walk ---
    bool SizePipes(CDevice* device, int mode);
    double SizeForIkeiCheck();

    // --- charge ---
    double GetRefrigerantCharge(double* total);
    double CalcAdditionalCharge();
    double CalcModuleChargeExtra();
    double CalcLiquidPipeCharge();
    double GetSmallModelExtraCharge(CDevice* device);
    void GetFactoryChargeTotal(double charge, double* total);

    // --- power input ---
    int GetActualPowerInput(double* cooling, double* heating);
    int CalcPowerInput();
    // Writes the inputs only when the factors are valid; returns 0.
    int CalcActualCapacity(CDevice* outdoor);
    // work: eight factors, then the cooling base, heating base, cooling input, heating input sums.
    void CalcUnitValues(CDevice* device, double* work, int* flags);
    bool IsBehindWaterConnectionBox(CDevice* indoor) const;
    int SumIndoorCodes(CDevice* device) const;
    bool HasAtwUnitBelow(CDevice* device) const;
    double GetCapacityRatioFactor(CDevice* indoor) const;
    double GetMinCapacityRatioFactor() const;
    // Adds every indoor unit's capacity at the design conditions (kW).
    void CorrectUnitCapacities(CDevice* device, double& cool, double& heat) const;

    // --- writers ---
    int WriteSettingInfo(CTextFile* file, int outdoorWetBulb, const QStringList* comments, int water,
                         CProject* project);
    int WriteCsv(CTextFile* file, QStringList* comments, const CGroupList* groups);
    int WriteSystemCsv(CTextFile* file, const CGroupList* groups);
    int WriteUnitQty(CTextFile* file, int systemIndex, const CGroupList* groups);
    bool WriteOptionalParts(CTextFile* file, const CGroupList* groups, bool* titleWritten, int reportKind);
    bool WriteOptionalParts(CTextFile* file, const std::vector<CReportGroup>& groups, bool* titleWritten,
                            int reportKind);
    // The remote controllers to order, in the table's read-back order.
    CSystemReportKitTable CollectRemoteControllers(const std::vector<CReportGroup>& groups) const;
    // The control equipment of one centralized-control system: mode 1 the
    // tagged CSV lines, mode 2 the quantity lines headed by the name.
    int WriteControlInfo(const CSystemControllerList* controllers, const CAerwynList* aerwyns,
                         const CGroupList* groups, const CDCMCList* dcmcs, CTextFile* file, int mode,
                         const QString& name, int reserved, int sf46Count, int powerSupplyKind);

    static bool GetDecimalSeparator(QString& out);
    static bool GetListSeparator(QString& out);
    QString FormatCapacity(double value, bool convert) const;
    QString FormatLength(double metres) const;

    // --- state, in the order of the record ---
    std::int32_t m_capacityTotal = 0;
    double m_coolingInput = 0.0;
    double m_heatingInput = 0.0;
    CDevice* m_outdoor = nullptr;
    CDevice* m_firstBranch = nullptr;
    QString m_name;
    std::int32_t m_kind = kKindOther;
    std::int32_t m_jointJ = 0;
    std::int32_t m_jointJ1 = 0;
    std::int32_t m_jointHA = 0;
    double m_freshAirCooling = 0.0;
    double m_cooling = 0.0;
    double m_freshAirHeating = 0.0;
    double m_heating = 0.0;
    std::int32_t m_kw = 0;
    std::int32_t m_kcal = 0;
    std::int32_t m_btu = 0;
    std::int32_t m_inch = 0;
    std::int32_t m_feet = 0;
    std::int32_t m_kg = 0;
    std::int32_t m_celsius = 0;
    std::int32_t m_capacityTotalUl = 0;
    std::uint8_t m_american = 0;
    std::int32_t m_boosterTotal = 0;
    std::int32_t m_boosterTotalUl = 0;
    double m_ratedCoolingTotal = 0.0;
    std::vector<CReportRow> m_indoorRows;
    std::vector<CReportRow> m_jointRows;
    std::vector<CReportRow> m_controllerRows;
    std::vector<CPipePairRow> m_pipePairs;
    std::vector<CPipeTripleRow> m_pipeTriples;
    std::vector<CPipeSizeRow> m_pipeSizes;
    std::vector<CReportRow> m_branchBoxRows;
    std::vector<COptionPartRow> m_optionParts;
    CSystemReportKitTable m_kits;
    QStringList* m_comments = nullptr; // not owned
    std::int32_t m_interfaceA = 0;
    std::int32_t m_interfaceB = 0;
    std::int32_t m_perSystemConditions = 0;
    bool m_actualCapacityValid = false;

private:
    void SizeIndoor(CDevice* device, int mode);
    void SizeBranch(CDevice* device);
    void SizeOutdoor(CDevice* device);
    void SizeBranchBox(CDevice* device);
    void CountTwoPortJoint(CDevice* device);
    void AddRowByModel(std::vector<CReportRow>& rows, CDevice* device);
    void AddCommentOnce(const QString& text);
    void AddOutdoorComments(CDevice* outdoor);
    void AddGasComment(double size);
    QString CommentSizeText(double size) const;
    void MergeIndoorRows(bool joinTexts);
    int RegularPowerInput(int result);
    int AirToWaterPowerInput();
    QString PowerInputModelKey() const;
    int RefrigerantCode() const;
    QString TypeName() const;
};

// "K" -> 0 ... by the table of the report object; caseSensitiveHvn for the writers' variant.
int SystemKindOfTypeName(const QString& typeName, bool caseSensitiveHvn);
QString FormatInchFraction(double size);
QString TranslateChars(QString text, QString from, QString to);
// Metres to feet with one decimal (MulDiv rounding) when the flag is set.
double LengthToFeet(double metres, int flag);
// The control groups of the caller's list as the report reads them.
std::vector<CReportGroup> ReadReportGroups(const CGroupList* groups);
CReportGroup ReadReportGroup(CGroup* group);
// An indoor model as the reports print it: cut before its first "(", every "_C" removed.
QString ReportIndoorModel(const QString& model);
