#pragma once
#include <cstdint>
#include <vector>
#include <QString>

#include "EngineExport.h"

// What the device classes ask of the catalogue, the application object, the
// project and the system, gathered in one place inside the engine.
class CDeviceSpec;
class CSetsubiVuvSpec;
class CSystem;
class CDevice;
class CGroup;

namespace model_services {

// Catalogue look-ups by model name (the series rules live in CDevice::LookupSpec).
CDeviceSpec* FindSpec(const QString& model);
CDeviceSpec* FindSpecOfSeries(const QString& model, const QString& series);
CDeviceSpec* FindSpecOfKind(const QString& model, int specKind);
CDeviceSpec* FindSpecByModelAndKind(const QString& model, int specKind); // negative kind: by model only
CDeviceSpec* FindSpecOfKindAndSeries(const QString& model, const QString& series, int specKind);
int ItemKindOfModel(const QString& model);
// The item kind of a record found before (-1 for none): ItemKindOfModel
// without a second look-up.
int ItemKindOfSpec(const CDeviceSpec* spec);
int ItemKindOfModelAndKind(const QString& model, int specKind);
QString FirstModelOfItemKind(const QString& series, int itemKind);
std::vector<CDeviceSpec*> SpecsOfSeries(const QString& series, int specKind);
// The packaged-unit catalogue's record of the model.
CSetsubiVuvSpec* FindPackagedUnit(const QString& model);

// What the answer of a look-up above depends on besides its question: the
// catalogue in use, its generation and the settings' (the configured area).
struct LookupState {
    const void* catalogue = nullptr;
    std::uint64_t catalogueGeneration = 0;
    std::uint64_t settingsGeneration = 0;
    bool operator==(const LookupState&) const = default;
};
LookupState CurrentLookupState();

// The device catalogue's selectors, for the re-derivation of item kinds.
int CatalogueRefrigerant();
int CatalogueFrequency();
void SetCatalogueRefrigerant(int code);
void SetCatalogueFrequency(int hz);

// Record fields (0 or empty when the record is not of the class that has them,
// unless said otherwise).
int SpecKind(const CDeviceSpec* spec);
int SpecItemKind(const CDeviceSpec* spec);
QString SpecSeries(const CDeviceSpec* spec);
QString SpecModelName(const CDeviceSpec* spec);
int SpecAddressCount(const CDeviceSpec* spec);
int SpecUlNumber(const CDeviceSpec* spec);          // the UL text read as a number
int SpecAvailableInArea(const CDeviceSpec* spec);
int SpecReleased(const CDeviceSpec* spec);
int BranchSpecBranchCount(const CDeviceSpec* spec); // -1 without a branch record
int BranchBoxBranchCount(const CDeviceSpec* spec);
int ControllerPortCount(const CDeviceSpec* spec);   // main, single, sub, water box, hybrid
int ControllerLimitedPort(const CDeviceSpec* spec);
int ControllerCapacityLimit(const CDeviceSpec* spec);
int OutdoorCode(const CDeviceSpec* spec);
int OutdoorStdCapacity(const CDeviceSpec* spec);
int OutdoorUlCapacity(const CDeviceSpec* spec);
int OutdoorDlvFlag(const CDeviceSpec* spec);        // -1 without an outdoor record
int OutdoorBranchCount(const CDeviceSpec* spec);    // places of a multi unit; -1 without an outdoor record
// The most indoor units an outdoor model takes: a multi unit of the DLV
// series (DLV flag 0) as many as its largest combination in vuv_multi.csv,
// any other its record's count; 0 without an outdoor record.
QUORENGINE_API int OutdoorMostIndoorUnits(const CDeviceSpec* spec);
int OutdoorDistributionCount(const CDeviceSpec* spec);
int OutdoorPipeSizeDisplay(const CDeviceSpec* spec);
int OutdoorReplacePipeCheck(const CDeviceSpec* spec);
// Outdoor diameters: liquid n and gas n for n = 1 to 4; third diameter.
double OutdoorLiquid(const CDeviceSpec* spec, int n);
double OutdoorGas(const CDeviceSpec* spec, int n);
double OutdoorThird(const CDeviceSpec* spec);
// Outdoor record fields 14, 15, 16, 18, 19, 20, 21, 22, 23.
struct OutdoorTotals {
    int fewest = 0, most = 0, smallestRequired = 0, field18 = 0;
    double field19 = 0, field20 = 0, field21 = 0, field22 = 0, field23 = 0;
};
bool OutdoorRecordTotals(const CDeviceSpec* spec, OutdoorTotals* out);
// Indoor capacity code by the given UL choice.
int IndoorCapacityCode(const CDeviceSpec* spec, bool ul);
// Indoor record: the capacity code by the record's own UL flag, and the three capacities.
bool IndoorRecordValues(const CDeviceSpec* spec, int* code, double* cooling, double* sensible, double* heating);
double IndoorDiameter(const CDeviceSpec* spec, int n);   // 1 liquid, 2 gas
// Packaged records.
int PackagedCircuitCount(const CSetsubiVuvSpec* spec);   // -1 without a record
int PackagedFirstListCount(const CSetsubiVuvSpec* spec);
QString PackagedFirstListName(const CSetsubiVuvSpec* spec, int i);

// Series and areas.
bool IsKFamily(const QString& series);
bool IsQ3Family(const QString& series);
bool IsRestrictedCode(int outdoorCode);
bool IsRegionalSelectionOn();

// Application settings and formatting.
int OuCapacitySetting();
bool UnitCal();
bool UnitBtu();
bool UnitFeet();
bool UnitInch();
double ConvertCapacityUnit(double kw, int code);
double RoundHalfUp(double value, int decimals);
QString FormatThousands(double value);
QString FormatPipeSizeInch(double mm);
QString LoadString(int id);
void ShowError(const QString& text);
int FileMajorVersion();
int FileSubVersion();

// Project and system (the ones taking a system are defined with the systems).
int ProjectRefrigerantCode(CSystem* system);
bool ProjectInch(CSystem* system);
bool ProjectFeet(CSystem* system);
QString SelectOutdoorModel(CSystem* system, int sum);
void Recalculate(CSystem* system, CDevice* start);
// The first control group of the document's current control system, or null.
CGroup* FirstGroupOfCurrentProject();

} // namespace model_services
