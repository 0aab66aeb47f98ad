#pragma once
#include <optional>
#include <unordered_map>
#include <vector>
#include <QString>

#include "calclib/engines/PortFlags.h"
#include "calclib/interface/CheckRules.h"
#include "calclib/interface/CorvalisLists.h"
#include "framework/Types.h"

class CDevice;
class CRevision;
class CSeriesMixedSpec;
class COutDoorSpec;
class CInDoorSpec;
class CDesignCondition;
class COutDoorAttribute;
class CCorvalisApp;
struct CDlvMultiRow;

// One path end of the tree (indoor unit, cap, active empty slot) with the
// lengths from it up to where the measure stops.
struct PathRecord {
    double actual = 0.0;
    double bends = 0.0;
    double equivalent = 0.0;
    CDevice* end = nullptr; // not owned
};

// System-level capacity factors passed from the correction to the unit step.
struct CapacityResult {
    double tempCool = 0.0;
    double tempHeat = 0.0;
    double freshCool = 0.0;
    double freshHeat = 0.0;
    double airCool = 0.0;
    double airHeat = 0.0;
    double sumCool = 0.0;
    double sumHeat = 0.0;
    double weightedCool = 0.0;
    double weightedHeat = 0.0;
};

// The working object of one library call on one refrigerant system: it
// surveys the caller's live tree, checks it against the rules of its series,
// selects joints and pipe sizes and corrects capacities, writing everything
// into the caller's objects. It keeps nothing after the call.
class CCalcEngine {
public:
    // Auto selection: outdoor root, changed device (or null), 64 result bytes,
    // device marks, correction record, optional series-mix table.
    CCalcEngine(CDevice* outdoor, CDevice* changed, BYTE* flags, CDeviceErrList* errors, CRevision* revision,
                const CSeriesMixedSpecList* seriesMix = nullptr);
    // One device (system check, rated capacity, sensible heat factor with null).
    explicit CCalcEngine(CDevice* device, const CSeriesMixedSpecList* seriesMix = nullptr);
    ~CCalcEngine();
    CCalcEngine(const CCalcEngine&) = delete;
    CCalcEngine& operator=(const CCalcEngine&) = delete;

    // --- main operations ---
    int AutoSelect();
    int CheckSystem(BYTE* flags);
    bool CheckWithoutOutdoorModel();
    int GetDlvIndoorRatedCapacity(CDevice* indoor, double* cooling, double* heating);

    // --- survey and walkers ---
    void UpdateAmericanRegionFlag();
    void FindFirstBranch(CDevice* device);
    void CheckDeviceKinds(CDevice* device);
    void ComputeFurthestLengths();
    void MeasureStartToFirstBranch(CDevice* start);
    void CollectStartPaths(CDevice* device);
    void AddStartPathMaxima();
    void SumIndoorCodes(CDevice* device, int& sum, int* largeCount = nullptr);
    void CheckHeaders(CDevice* device);
    void CheckHeadersUpward(CDevice* start);
    void SumSubtreeCapacities(CDevice* device, double& cooling, double& sensible, double& heating);
    void SumBranchCapacities(CDevice* device);
    // A multi split's outdoor unit gives what its units get: their corrected
    // capacities, summed, are its available capacity.
    void SumUnitsIntoOutdoor();
    void CollectIndoorCodes(CDevice* device, int* codes, int& count);
    // The capacity codes of the system's first eight indoor units, ascending
    // (the key of a DLV table row); returns their count.
    int SortedIndoorCodes(int (&codes)[8]);
    void SumUnitEquivalentLengths(double& sum, double& largest, CDevice* device);
    void ContainsType(CDevice* device, int type, bool& found);
    void GetMaxBendsToRoot(CDevice* device, int type, int& largest);
    void MeasureBranchBoxPiping(CDevice* device, int type, double& longest, double& feeding);
    void MarkUncorrectedUnits(CDevice* device);

    // --- system check helpers ---
    int CheckCapOnJoint(CDevice* device, int depth, BYTE& ok);
    void CheckLargeUnitsOnHeaders(CDevice* device, BYTE& ok);
    bool CheckLargeUnitsAbove(CDevice* device, BYTE& ok);

    // --- series rules ---
    int CheckSeriesRules(int startType, int startCode, double startActual, double startEquivalent);
    double CheckTotalPipeRows();
    double CheckLimitPipeRows();
    bool HasIndoorModelPrefix(CDevice* device, const QString& prefix, int code);
    bool HasPlacedIndoorModel(CDevice* device, const QString& model);
    bool HasOaProcessingUnit(CDevice* device);
    const CSeriesMixedSpec* GetSeriesMixRow(const QString& model, int key) const;
    bool MatchSeriesMixRow(const QString& model, int key, int a, int b) const;

    // --- branch-box and multi-split rules ---
    int CheckCapacityRules();
    int CheckMultiSplitRules();
    // The share of the outdoor code the record allows when the capacity
    // setting asks for it and the record gives a percentage; none otherwise.
    std::optional<int> PercentCapacityLimit(const COutDoorSpec* spec) const;
    // Keeps the connectable limit and fails the total capacity above it.
    void CheckTotalCapacity(int limit);
    void CheckNBranchBoxCombination(CDevice* device, BYTE& ok);
    void SumBranchBoxUnitPipes(double& sum, double& longest, CDevice* device);

    // --- design temperature rules ---
    int CheckDesignTemperatures(const COutDoorSpec* spec);
    int CheckOutdoorModelRules(CDevice* device, const COutDoorSpec* spec);
    int CheckTemperatureRange(CDevice* device, const COutDoorSpec* spec);
    int CheckMultiSplitDesignTemperatures(const COutDoorSpec* spec);

    // --- joints and pipe sizes ---
    void SizeMainPipes(CDevice* outdoor, int refrigerant);
    bool SelectFirstJoint(CDevice* joint, int outdoorCode, int below);
    void SelectJoints(CDevice* device);
    int SelectJointsBelow(CDevice* device);
    bool SelectBranchDiameters(CDevice* device, int below);
    void ClearFixedDiameters(CDevice* device);
    int HasFixedDiameters(CDevice* device);
    void CapPipeDiameters(CDevice* outdoor);
    void EnlargeLongBranchPipes(CDevice* firstBranch);
    void SetMultiSplitPipeSizes(CDevice* device);

    // --- multi-split and DOAS corrections ---
    bool CalcMultiSplitTempCorrection();
    int CalcDlvCorrection();
    // sums: rated x tfC^2, rated x tfC, rated x tfH^2, rated x tfH.
    void CorrectDlvMultiUnits(CDevice* device, const CDlvMultiRow& row, bool found, double tfC, double tfH,
                              double pfC, double pfH, double* sums);
    void CorrectTenzaroUnits(CDevice* device, const CDlvMultiRow& row, bool found, double tfC, double tfH,
                             double pfC, double pfH, double* sums);
    void CalcDoasCapacity(CDevice* outdoor);

    // --- unit capacity routines ---
    void CorrectUnitCapacities(double& sumCool, CDevice* device, double& sumHeat);
    double GetCapacityRatioFactor(CDevice* unit);
    double GetMinCapacityRatioFactor();
    double GetRatedComboFactor(CDevice* unit);
    int CountAtwUnits(int& hex, int& booster);
    int CountPlacedUnits();
    bool HasAtwUnitBelow(CDevice* device);
    bool IsBehindWaterConnectionBox(CDevice* unit);
    bool AreAtwUnitsBehindWaterConnectionBox();
    void GetLongestPaths(double& notVia, double& via);

    // --- capacity correction and unit capacities ---
    bool CalcActualCapacity(CapacityResult& result);
    bool CalcCoolHeatCapacity(CDevice* outdoor);
    void AccumulateUnitFactors(CDevice* device, CapacityResult& result, bool& valid, int mode);
    bool UpdateUnitCapacities(CapacityResult& result, bool valid);
    void ApplyRevision(CapacityResult& result, bool valid);
    void CalcUnitCapacities(CDevice* device, CapacityResult& result, bool valid);
    void CalcUnitCapacities(CDevice* device, CapacityResult& result, bool valid, bool mixed);
    bool StoreSystemSummary();
    bool SetDistributionPipeModel(CDevice* device);
    void MarkFurthestDevices();
    void SetWaterPressureDrop();

    // --- members, in the order the report lists them ---
    double m_totalPipeLength = 0.0;
    int m_totalIndoorCode = 0;
    int m_maxIndoorCode = 0;
    int m_minIndoorCode = 0;
    int m_indoorCount = 0;
    double m_totalRatedCooling = 0.0;
    double m_totalRatedHeating = 0.0;
    double m_furthestActual = 0.0;
    double m_furthestEquivalent = 0.0;
    double m_furthestActualTotal = 0.0;
    double m_furthestEquivalentTotal = 0.0;
    CDevice* m_root = nullptr;
    CDevice* m_startDevice = nullptr;
    BYTE* m_flags = nullptr;
    int m_valid = 0;
    std::vector<PathRecord> m_pathList;
    std::vector<PathRecord> m_startPathList;
    double m_startActual = 0.0;
    double m_startBends = 0.0;
    double m_startEquivalent = 0.0;
    CDevice* m_firstBranch = nullptr;
    double m_restrictTotal = 0.0;
    double m_restrictLimit = 0.0;
    CDeviceErrList* m_errors = nullptr;
    CRevision* m_revision = nullptr;
    BYTE m_hasFreshAirIntake = 0;
    BYTE m_headerOverflow = 0;
    int m_refrigerant = 0;
    int m_unitBtu = 0;
    int m_capacityCorrect = 0;
    int m_totalIndoorCodeImperial = 0;
    BYTE m_american = 0;
    int m_correctPresence = 0;
    BYTE m_hasAtwHex = 0;
    BYTE m_hasAtwBooster = 0;
    BYTE m_hasOtherIndoor = 0;
    int m_capacityLimit = 0;
    int m_atwCode = 0;
    int m_individualDesign = 0;
    double m_totalAmpere = 0.0;
    int m_hasCapacityLimitedIndoor = 0;
    int m_hasRacIndoor = 0;
    int m_hasRestrictedSmallModel = 0;
    double m_furthestSpecialKind = 0.0;
    int m_atwCodeOutsideWcb = 0;
    int m_atwCodeOutsideWcbImperial = 0;
    const CSeriesMixedSpecList* m_seriesMix = nullptr;
    engine::PortFlags m_portFlags;

private:
    bool OnMainControllerPort(CDevice* device);
    void ResetMembers();
    void CopySettings();
    void AddPathRecord(CDevice* end, std::vector<PathRecord>& list, CDevice* stop);
    // The lengths from each device up to where a path measure stops, kept
    // for one survey of the tree (every path end walked up alone is
    // quadratic on a chain). Held only while every length on the way is a
    // whole multiple of 1/1024 m: then every sum is exact and the order of
    // addition does not matter, so the records are the walk's own.
    struct UpSum {
        double actual = 0.0;
        double bends = 0.0;
        std::size_t depth = 0;
        bool exact = true;
    };
    std::unordered_map<const CDevice*, UpSum> m_upSums;
    const CDevice* m_upSumsStop = nullptr;
    bool UpSumOf(CDevice* device, CDevice* stop, UpSum& sum);
    bool IsDlvMultiConnection() const;
    double BendEquivalent() const;
    // The system type name of the root's system (empty without system).
    QString TypeName() const;
    bool IsType(const char* name) const;
    CDesignCondition* Design() const;
    int Frequency() const;
    void ClearFlag(int index);
    void ResetFlags();
    int OutdoorCode() const; // capacity code of the outdoor record in the active code system
    int TotalCode() const;   // total indoor code in the active code system
    double Converted(double metres) const;
    bool TempOutside(double value, double lo, double hi) const;
    void SetDeviceFlag(CDevice* device, DWORD bits);
    void MarkUpToOutdoor(CDevice* unit, DWORD bits, bool includeOutdoor);
    QString ModelKey() const;
    int RowSelector() const;
    // The outdoor unit's own value under individual design, else the design condition's.
    double OwnOrDesign(double COutDoorAttribute::*own, double CDesignCondition::*design, double fallback) const;
    double OutdoorCoolTemp() const;
    double OutdoorHeatTemp() const;
    double CoolInletWater() const;
    double HeatInletWater() const;
    bool IsWaterSource() const;
    // A unit's own corrected capacity into the result (sums and factors).
    void UnitOwnCapacity(CDevice* unit, CapacityResult& result, bool& valid, int mode, double& cooling,
                         double& heating, bool& atw);
    void CorrectMultiSplitUnit(CDevice* unit, const CDlvMultiRow& row, bool found, double tfC, double tfH,
                               double pfC, double pfH, double* sums, bool perUnitPipe);

    int m_flagsCleared = 0;
    // The system type does not change during a call; asked once.
    QString m_typeName;
};

// The sensible heat factor of a unit from its inlet air state (not cut).
double CalculateSensibleHeatFactor(double dryBulb, double wetBulb, double bypassFactor, double capacity,
                                   double airFlow);

// The reducer-pipe check of the replacement lines; 1 when the system passes.
int RunEngineReducerCheck(CDevice* outdoor);

// The next standard pipe diameter, or 0 when there is none.
double NextPipeDiameter(double diameter);

// The water-flow mode factors of a water-cooled outdoor unit; 1.0 for both when no mode applies.
void GetWaterFlowModeFactors(CDevice* outdoor, double* cooling, double* heating);

// Placed air-to-water units together with placed ordinary units.
bool HasMixedAtwUnits(CDevice* outdoor);

// Capacity correction formulas of the DLV multi and tenzaro connections.
double DlvMultiCoolTempFactor(double outdoorDryBulb, double indoorWetBulb);
double DlvMultiHeatTempFactor(double outdoorWetBulb, double indoorDryBulb);
double DlvMultiCoolPipeFactor(int code, double length, bool american);
double DlvMultiHeatPipeFactor(double length, bool american);
double TenzaroCoolTempFactor(double outdoorDryBulb, double indoorWetBulb);
double TenzaroHeatTempFactor(double outdoorWetBulb, double indoorDryBulb);
double TenzaroCoolPipeFactor(int totalCode, double length, int outdoorCode);
double TenzaroHeatPipeFactor(double length);

// Relative humidity (%) from a dry and a wet bulb by the psychrometric formulas.
double RelativeHumidityFromBulbs(double dryBulb, double wetBulb);

// What the rated figure of a GUHU, TU or DLV unit is.
enum class IndoorRatingKind {
    None = 0,     // another series, or a unit without a catalogue record
    Pair = 1,     // the combination's rating from the series' table
    UnitOwn = 2,  // the unit's own catalogue rating: the table rates no such combination
};
// The one rated cooling and heating capacity of a unit of a packaged
// series, for every writer and window: the combination's rating, else the
// unit's own, never a zero for a missing row; in kW. Outputs untouched for
// None.
IndoorRatingKind RatedCapacityOfUnit(CDevice* root, CDevice* indoor, double* cooling, double* heating);
