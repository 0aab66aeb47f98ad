#pragma once
#include <QString>
#include "EngineExport.h"

class CDeviceSpecCatalogue;
class CPackagedUnitCatalogue;

// Whether a series or a catalogue entry can be offered in the menus, judged
// on the given catalogues and the configured sales area. The open project's
// frequency and refrigerant are the device catalogue's selectors
// (GetFrequency, GetRefrigerant), which the document sets from the project's
// property; no answer here depends on the user's last new project. The
// application object's operations of the same names forward to these.

// "LF", "LH": a packaged unit of the series available in the area at the
// project's refrigerant and frequency; any other series: an outdoor record of
// the series at them, available in the area and released; "VMQ", "VMK" need
// such an indoor record as well.
QUORENGINE_API int IsSeriesAvailable(const CDeviceSpecCatalogue& devices, const CPackagedUnitCatalogue& packaged,
                                     const QString& series);
// The same, taking only records whose UL flag reads as ulCode (-1: any).
QUORENGINE_API int IsSeriesVariantAvailable(const CDeviceSpecCatalogue& devices,
                                            const CPackagedUnitCatalogue& packaged, const QString& series,
                                            int ulCode);
// The other mains frequency (50 or 60) when the area sells no outdoor unit
// of the series (taking only records whose UL flag reads as ulCode, -1 any)
// at the project's frequency but does at that one; else 0.
QUORENGINE_API int OtherFrequencyOfSeries(const CDeviceSpecCatalogue& devices, const CPackagedUnitCatalogue& packaged,
                                          const QString& series, int ulCode);
// The mains frequency a new project in the area starts at: the area's own
// where it has one (RegionMainsFrequency), else the one last chosen for a new
// project in that area (ReadRegionLastFrequency), 50 Hz when none, where the
// area is sold a released outdoor unit of the refrigerant at it, else the
// other where it is sold one there, else that first one. The one rule for a
// new project's frequency; a project cannot change it once started.
QUORENGINE_API int NewProjectFrequency(const CDeviceSpecCatalogue& devices, int refrigerant, int areaIndex);
// 1 when an indoor record of the unit type is available in the area (release not consulted).
QUORENGINE_API int IsCatalogueEntryAvailable(const CDeviceSpecCatalogue& devices, const QString& typeName);
// 1 when an outdoor record of the series is available, matches the UL code,
// belongs to the Q3 family and has a restricted outdoor code.
QUORENGINE_API int IsAvailableQ3FamilyModel(const CDeviceSpecCatalogue& devices, const QString& series, int ulCode);

// The regional selection mode: area "Oceania" and the unlock recorded.
QUORENGINE_API int IsRegionalSelectionModeOn();
