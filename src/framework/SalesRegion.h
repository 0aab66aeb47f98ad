#pragma once
#include <QString>
#include "framework/QuorBaseExport.h"

// The sales regions ("Area"): the user setting holds the name, a project file
// the position. One table says what each region is; code asks it through the
// functions below and never compares region names of its own. Names compare
// without regard to case; an empty or unknown name is no region, for which
// every answer is false.
inline constexpr int kSalesAreaCount = 18;

struct SalesRegionInfo {
    const char* name;
    bool usa;            // one of the three USA regions
    bool canada;
    bool ulOnly;         // every system is listed to the UL code
    bool ulChoice;       // each system is UL or not, as the user chooses
    bool packagedSeries; // the packaged series (G & H, T, DLV) are offered
    int hz;              // the mains a project there is at (50, 60); 0: either, as sold
};

// In the order of their positions.
inline constexpr SalesRegionInfo kSalesRegions[kSalesAreaCount] = {
    {"Europe", false, false, false, false, true, 0},
    {"Oceania", false, false, false, false, true, 0},
    {"Africa", false, false, false, false, false, 0},
    {"Middle East", false, false, false, false, false, 0},
    {"China", false, false, false, false, false, 0},
    {"Korea", false, false, false, false, false, 0},
    {"Brazil", false, false, false, true, false, 0},
    {"Taiwan", false, false, false, false, false, 0},
    {"Asia (50Hz)", false, false, false, false, false, 50},
    {"Asia (60Hz)", false, false, false, false, false, 60},
    {"USA (UL)", true, false, true, false, true, 60},
    {"USA (non UL)", true, false, false, false, false, 60},
    {"USA (UL & non UL)", true, false, false, true, true, 60},
    {"Canada", false, true, false, true, true, 60},
    {"U.K", false, false, false, false, true, 0},
    {"Hong Kong", false, false, false, false, false, 0},
    {"Italy", false, false, false, false, true, 0},
    {"Turkey", false, false, false, false, true, 0},
};

// Positions the rules name.
enum : int {
    kAreaNone = -1, kAreaEurope = 0, kAreaOceania = 1, kAreaBrazil = 6, kAreaUsaUl = 10, kAreaUsaNonUl = 11,
    kAreaUsaUlAndNonUl = 12, kAreaCanada = 13, kAreaUk = 14,
};

// The region the user set (the setting "Area" as stored); empty when unset.
// The one place the setting is read.
QUORBASE_API QString ReadSalesRegion();

// The position of the name, or kAreaNone.
QUORBASE_API int FindSalesRegion(const QString& name);
// The name at a position; empty outside 0..17.
QUORBASE_API QString SalesRegionName(int index);
// The name is the region at that position.
QUORBASE_API bool RegionIs(const QString& name, int index);

QUORBASE_API bool RegionIsUsa(const QString& name);
// USA or Canada.
QUORBASE_API bool RegionIsNorthAmerica(const QString& name);
QUORBASE_API bool RegionIsUlOnly(const QString& name);
QUORBASE_API bool RegionHasUlChoice(const QString& name);
// UL only or by choice: a system of the region may be UL.
QUORBASE_API bool RegionAllowsUl(const QString& name);
QUORBASE_API bool RegionOffersPackagedSeries(const QString& name);
// The mains frequency a project in the region is at: the one its name gives,
// 60 Hz in North America; 0 where a project may be at either.
QUORBASE_API int RegionMainsFrequency(const QString& name);
// The frequency the user last chose for a new project in a region where a
// project may be at either (50 or 60); 0 when none is stored, for any other
// region and for a stored value that is no frequency. Each region keeps its
// own, so a choice in one never presets a project in another.
QUORBASE_API int ReadRegionLastFrequency(const QString& name);
// Stores it; false (nothing written) for a region with its own frequency, no
// region, or a value that is no frequency.
QUORBASE_API bool WriteRegionLastFrequency(const QString& name, int hz);
// The settings key under the user's that holds one value per region, named
// as the region table spells it.
inline constexpr const char* kRegionFrequencyKey = "software\\quor\\vdz\\regionhz";

// The paper a region prints on: Letter in the USA and Canada, A4 in every
// other region and with no region set.
enum class PaperSize { A4, Letter };
QUORBASE_API PaperSize RegionPaper(const QString& name);
