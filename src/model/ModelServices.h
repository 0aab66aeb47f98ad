#pragma once
#include <QString>

// What the device model base asks of the catalogue, the application object
// and the concrete device classes, gathered in one place inside the engine.
class CDeviceSpec;
class CDeviceAttribute;
class CSetsubiVuvSpec;
class CDevice;
class CGroup;

namespace model_services {

// Catalogue look-ups by model name (the series rules live in CDevice::LookupSpec).
CDeviceSpec* FindSpec(const QString& model);
CDeviceSpec* FindSpecOfSeries(const QString& model, const QString& series);
CDeviceSpec* FindSpecOfKind(const QString& model, int specKind);
CDeviceSpec* FindSpecByModelAndKind(const QString& model, int specKind); // negative kind: by model only
int ItemKindOfModel(const QString& model);
int ItemKindOfModelAndKind(const QString& model, int specKind);
CSetsubiVuvSpec* FindPackagedUnit(const QString& model);

// Record fields.
int SpecAddressCount(CDeviceSpec* spec);
QString SpecDisplayModelName(CDeviceSpec* spec);
int SpecDlvOutdoorFlag(CDeviceSpec* spec); // -1 when the record is not an outdoor record
int BranchSpecBranchCount(CDeviceSpec* spec); // -1 without a branch record
int OutdoorBranchCount(CDeviceSpec* spec);    // -1 without an outdoor record
int OutdoorDistributionCount(CDeviceSpec* spec);
int ControllerPortCount(CDeviceSpec* spec);    // main, single, water box, hybrid
int SubControllerPortCount(CDeviceSpec* spec);
int BranchBoxBranchCount(CDeviceSpec* spec);
int PackagedPipeCount(CSetsubiVuvSpec* spec); // -1 without a record
// Indoor record: the capacity code by the record's own UL flag, and the three capacities.
bool IndoorRecordValues(CDeviceSpec* spec, int* code, double* cooling, double* sensible, double* heating);
// Indoor capacity code by the given UL choice.
bool IndoorCapacityCode(CDeviceSpec* spec, bool ul, int* code);
// Outdoor record fields 14, 15, 16, 18, 19, 20, 21, 22, 23.
struct OutdoorTotals {
    int fewest = 0, most = 0, smallestRequired = 0, field18 = 0;
    double field19 = 0, field20 = 0, field21 = 0, field22 = 0, field23 = 0;
};
bool OutdoorRecordTotals(CDeviceSpec* spec, OutdoorTotals* out);

// The device catalogue's selectors, for the re-derivation of item kinds.
int CatalogueRefrigerant();
int CatalogueFrequency();
void SetCatalogueRefrigerant(int code);
void SetCatalogueFrequency(int hz);

// Application settings and conversions.
int UnitCal();
int UnitBtu();
double ConvertCapacityUnit(double kw, int code);
double RoundHalfUp(double value, int decimals);
int FileMajorVersion();
int FileSubVersion();

// The first control group of the document's current control system, or null.
CGroup* FirstGroupOfCurrentProject();

} // namespace model_services
