#pragma once
#include <vector>
#include <QString>

// What the concrete device classes ask of the catalogue, the application
// object, the project and the system, gathered in one place inside the engine.
class CDeviceSpec;
class CSetsubiVuvSpec;
class CSystem;
class CDevice;

namespace device_services {

// Catalogue look-ups.
CDeviceSpec* FindSpec(const QString& model);
CDeviceSpec* FindSpecOfSeries(const QString& model, const QString& series);
CDeviceSpec* FindSpecOfKind(const QString& model, int specKind);
CDeviceSpec* FindSpecOfKindAndSeries(const QString& model, const QString& series, int specKind);
int ItemKindOfModel(const QString& model);
int ItemKindOfModelAndKind(const QString& model, int specKind);
QString FirstModelOfItemKind(const QString& series, int itemKind);
std::vector<CDeviceSpec*> SpecsOfSeries(const QString& series, int specKind);
CSetsubiVuvSpec* FindPackagedUnit(const QString& model);

// The device catalogue's selectors; look-ups that try other selections put
// them back afterwards.
int CatalogueRefrigerant();
int CatalogueFrequency();
void SetCatalogueRefrigerant(int code);
void SetCatalogueFrequency(int hz);

// Record fields (0 or empty when the record is not of the class that has them).
int SpecKind(const CDeviceSpec* spec);
int SpecItemKind(const CDeviceSpec* spec);
QString SpecSeries(const CDeviceSpec* spec);
QString SpecModelName(const CDeviceSpec* spec);
int SpecUlNumber(const CDeviceSpec* spec);          // the UL text read as a number
int SpecAvailableInArea(const CDeviceSpec* spec);
int SpecReleased(const CDeviceSpec* spec);
int ControllerPortCount(const CDeviceSpec* spec);
int ControllerLimitedPort(const CDeviceSpec* spec);
int ControllerCapacityLimit(const CDeviceSpec* spec);
int OutdoorCode(const CDeviceSpec* spec);
int OutdoorStdCapacity(const CDeviceSpec* spec);
int OutdoorUlCapacity(const CDeviceSpec* spec);
int OutdoorDlvFlag(const CDeviceSpec* spec);
int OutdoorPipeSizeDisplay(const CDeviceSpec* spec);
int OutdoorReplacePipeCheck(const CDeviceSpec* spec);
int OutdoorDistributionCount(const CDeviceSpec* spec);
// Outdoor diameters: liquid n and gas n for n = 1 to 4; third diameter.
double OutdoorLiquid(const CDeviceSpec* spec, int n);
double OutdoorGas(const CDeviceSpec* spec, int n);
double OutdoorThird(const CDeviceSpec* spec);
int IndoorCapacityCode(const CDeviceSpec* spec, bool ul);
double IndoorDiameter(const CDeviceSpec* spec, int n);   // 1 liquid, 2 gas
// Packaged records.
int PackagedCircuitCount(const CSetsubiVuvSpec* spec);
int PackagedFirstListCount(const CSetsubiVuvSpec* spec);
QString PackagedFirstListName(const CSetsubiVuvSpec* spec, int i);

// Series and areas.
bool IsKFamily(const QString& series);
bool IsQ3Family(const QString& series);
bool IsRestrictedCode(int outdoorCode);
bool IsMixedUlArea(const QString& area);
bool IsRegionalSelectionOn();

// Application settings and formatting.
QString Area();
int RefrigerantSetting(bool* read);
int OuCapacitySetting();
bool UnitCal();
bool UnitBtu();
bool UnitFeet();
bool UnitInch();
double ConvertCapacity(double kw, int code);
double RoundHalfUp(double value, int decimals);
QString FormatThousands(double value);
QString FormatPipeSizeInch(double mm);
QString LoadString(int id);
void ShowError(const QString& text);
int FileMajorVersion();
int FileSubVersion();

// Project and system.
int ProjectRefrigerantCode(CSystem* system);
bool ProjectInch(CSystem* system);
bool ProjectFeet(CSystem* system);
QString SelectOutdoorModel(CSystem* system, int sum);
void Recalculate(CSystem* system, CDevice* start);

} // namespace device_services
