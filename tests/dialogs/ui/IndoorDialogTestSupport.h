/*
 * Builds the in-memory catalogue, the combination rows and the fixture on which tests of the
 * indoor unit dialog run. Catalogue records start from default column values, and each call states
 * only what makes its record different, so a test can tie a listed or dropped model to one column.
 * The fixture loads both texts before every test, then offers helpers that build systems and
 * devices on the document. The refrigerant belongs to the project and the sales area to the
 * settings store, so tests set them apart from the system, before asking for a list.
 */
#pragma once
#include <map>
#include <string>
#include "DialogTestSupport.h"
#include "services/QuorPipingApp.h"
#include "catalogue/CatalogueLoader.h"
#include "catalogue/IuOuSetSpecList.h"
#include "document/ProjectProperty.h"

// A small catalogue for the indoor unit dialog: VRF units of every rule
// the lists apply, American size marks, branch-box units of the DLV and TU
// lines, pair-system units, and outdoor units with each flag the rules read.
namespace indoortest {

using dlgtest::CatalogueText;

// Positions within the run of 18 area columns, not column numbers: kUsaUl = 10 is column 28 + 10 =
// 38 of an indoor record.
enum : int { kEurope = 0, kUsaUl = 10, kUsaNonUl = 11, kUsaMixed = 12 };

struct In {
    int area = 1;       // every area but the three USA columns
    int usa = 0;        // the USA columns
    int released = 1;
    const char* ul = "0";
    int branchBox = 0;
    std::map<int, std::string> cols = {};
};

// Starts from a full set of default columns, fills the area run, then lays the caller's own
// columns on top.
inline CatalogueText& Indoor(CatalogueText& t, const char* series, const char* type, const char* model,
                             const char* item, int code, In r = {})
{
    // The second capacity is an integer division that drops the remainder: code 25 gives 75 / 8 =
    // 9, code 36 gives 108 / 8 = 13.
    std::map<int, std::string> cols{{8, std::to_string(code)}, {9, std::to_string(code * 3 / 8)},
                                    {10, "2.8"}, {11, "2"}, {12, "3.2"}, {13, "9550"}, {14, "6820"},
                                    {15, "10900"}, {20, "FALSE"}, {66, std::to_string(r.released)},
                                    {76, std::to_string(r.branchBox)}};
    // Fills columns 28 to 45; 38, 39 and 40 take the USA value and the other fifteen the common
    // one.
    for (int i = 0; i < 18; ++i)
        cols[28 + i] = std::to_string(i == kUsaUl || i == kUsaNonUl || i == kUsaMixed ? r.usa : r.area);
    // Must come after the defaults so that the caller's value wins, as when a fresh-air unit turns
    // column 20 from FALSE to TRUE.
    for (const auto& [c, v] : r.cols)
        cols[c] = v;
    return t.Any(82, series, "indoor", type, model, item, r.ul, cols);
}

struct Out {
    int code = 10;
    int fresh = 1;
    int oa = 1;
    int hex = 0;
    int booster = 0;
    int chart = 4;
    int reuse = 0;          // existing-pipe check of the replacement line
    const char* cls = "";   // connection class text
};

inline CatalogueText& Outdoor(CatalogueText& t, const char* series, const char* model, Out o = {})
{
    std::map<int, std::string> cols{{8, std::to_string(o.code)},      {10, "200"},
                                    {74, "1"},
                                    {108, std::to_string(o.chart)},   {110, std::to_string(o.fresh)},
                                    {111, std::to_string(o.oa)},      {113, std::to_string(o.hex)},
                                    {114, std::to_string(o.booster)}, {78, o.cls},
                                    {130, std::to_string(o.reuse)}};
    dlgtest::PutAreas(cols, 83, 1);
    return t.OutdoorKind(series, model, "ITEM_ODU1", cols);
}

// The water columns of an air-to-water unit: rated flows, range, inlet ranges.
inline std::map<int, std::string> Water(const char* cool, const char* heat, const char* lo, const char* hi,
                                        const char* inlet)
{
    std::map<int, std::string> cols{{56, cool}, {57, heat}, {58, lo}, {59, hi}};
    const std::string s = inlet;
    // Cuts the inlet text at its commas: "10,30,15,45" puts 10, 30, 15 and 45 into columns 78 to
    // 81. With fewer than four parts the remaining columns become empty strings, because the
    // position then stays at the end of the text; parts after the fourth are ignored.
    size_t at = 0;
    for (int c = 78; c <= 81; ++c) {
        const size_t comma = s.find(',', at);
        cols[c] = s.substr(at, comma == std::string::npos ? std::string::npos : comma - at);
        at = comma == std::string::npos ? s.size() : comma + 1;
    }
    return cols;
}

// These texts are matched literally. The combination rows below spell the same type names out
// again, so a changed name must be changed there too.
inline const char* const kWall = "Wall mounted type";
inline const char* const kCassette = "Ceiling cassette(4way air flow) type";
inline const char* const kCassette2 = "Ceiling cassette(2way air flow) type";
inline const char* const kConcealed = "Ceiling concealed type";
inline const char* const kSuspended = "Ceiling suspended type";
inline const char* const kFresh = "Fresh air intake type";
inline const char* const kOa = "OA Processing Unit";
inline const char* const kHex = "Air to water Hex. unit";
inline const char* const kBooster = "Air to water Booster unit";

inline CatalogueText IndoorCatalogue()
{
    // The order of records matters: the branch-box test compares its lists unsorted and expects
    // RONE-P25VKA before RONE-P100VKA, as they are added here.
    CatalogueText t;
    // On sale in the three USA columns only, and marked UL.
    const In usa{.area = 0, .usa = 1, .ul = "1"};
    Indoor(t, "", kWall, "ROKA-P25", "ITEM_IDU6", 25);
    Indoor(t, "", kWall, "ROKA-P50", "ITEM_IDU6", 50, {.cols = {{65, "1"}}});
    // Area value 2 here, and release 0 on the next record, keep a model out of new selections; the
    // tests expect it only when it is the unit's own model in change or detail mode.
    Indoor(t, "", kCassette, "ROLA-P32", "ITEM_IDU1", 32, {.area = 2});
    Indoor(t, "", kCassette, "ROLA-P40", "ITEM_IDU1", 40, {.released = 0});
    Indoor(t, "", kCassette, "ROLA-P12NCMU", "ITEM_IDU1", 36, usa);
    Indoor(t, "", kCassette, "ROLA-P12NLMU", "ITEM_IDU1", 36, usa);
    Indoor(t, "", kCassette2, "ROLB-P100_C", "ITEM_IDU2", 100);
    Indoor(t, "", kConcealed, "RONE-P20VMA2-E", "ITEM_IDU4", 20);
    Indoor(t, "", kConcealed, "RONE-P25", "ITEM_IDU4", 25);
    // Two names for each static pressure setting, so every radio leaves a pair in the list.
    for (const char* m : {"RONE-P06NMLU", "RONE-P06NMSU", "RONE-P18NMHU", "RONE-P48NMHSU", "RONE-P12NMAU",
                          "RONE-P30NMU"})
        Indoor(t, "", kConcealed, m, "ITEM_IDU4", 50, usa);
    // A UL record with the ordinary area value, so that in Europe the system's UL flag alone
    // decides whether it is listed.
    Indoor(t, "", kSuspended, "ROCA-P18U", "ITEM_IDU5", 50, {.ul = "1"});
    Indoor(t, "", kFresh, "RONF-P140", "ITEM_IDU9", 140, {.cols = {{20, "TRUE"}}});
    Indoor(t, "", kFresh, "RONF-P160", "ITEM_IDU9", 160, {.cols = {{20, "TRUE"}}});
    Indoor(t, "", kOa, "ROXA-P50", "ITEM_IDU11", 50);
    Indoor(t, "", kHex, "ROWA-P100", "ITEM_IDU12", 100, {.cols = Water("1.72", "1.5", "1", "2", "10,30,15,45")});
    Indoor(t, "", kBooster, "ROWB-P125", "ITEM_IDU13", 125, {.cols = Water("0", "2.15", "1", "3", "0,0,20,70")});
    Indoor(t, "LH", "Close control", "QDCC-P250", "ITEM_IDU14", 250);
    Indoor(t, "VMK", "DOAS Ceiling concealed", "ROXD-P125", "ITEM_IDU18", 125);
    Indoor(t, "DLV", kConcealed, "RONE-P25VKA", "ITEM_IDU4", 25, {.branchBox = 1});
    Indoor(t, "DLV", kConcealed, "RONE-P100VKA", "ITEM_IDU4", 100, {.branchBox = 1});
    // Has neither the branch-box flag nor a combination row, so a list that shows it has skipped
    // one of those rules.
    Indoor(t, "DLV", kWall, "ROKA-P25VKA", "ITEM_IDU6", 25);
    Indoor(t, "TU", kWall, "ROKA-P35VKM", "ITEM_IDU6", 35);
    Indoor(t, "TU", kWall, "ROKA-P35VKMB", "ITEM_IDU6", 35, {.branchBox = 1});
    Indoor(t, "GUHU", kWall, "ROKA-P25VGA", "ITEM_IDU6", 25);
    Indoor(t, "GUHU", kCassette, "ROLA-P25VGA", "ITEM_IDU1", 25);
    Outdoor(t, "K", "TAVK-P200", {.hex = 1});
    Outdoor(t, "K", "TAVK-P200X", {.fresh = 0, .oa = 0});
    // Hex 1 with booster 3 lets both air-to-water types through; hex 2 with booster 0 on the next
    // record lets neither.
    Outdoor(t, "Q3", "TAVQ-P200", {.hex = 1, .booster = 3});
    Outdoor(t, "Q3", "TAVQ-P200B", {.hex = 2, .booster = 0});
    Outdoor(t, "N", "TAVN-P125VHM", {.hex = 1});
    Outdoor(t, "N", "TAVC-P140YKA", {.code = 301});
    Outdoor(t, "N", "TAVN-P200");
    Outdoor(t, "GUHU", "TAGU-P50");
    Outdoor(t, "DLV", "TADL-P100");
    Outdoor(t, "ZV", "TAZV-P200", {.reuse = 1});
    Outdoor(t, "TU", "TATU-KAX", {.cls = "KAX"});
    Outdoor(t, "TU", "TATU-P100");
    dlgtest::Branch(t, "GUHU", "Distribution pipe", "TAV-D2", "ITEM_DISPIPE2", 2);
    dlgtest::Parent(t, "Q3", "Water system Connection Box", "TAV-W10", "ITEM_WDV");
    dlgtest::Box(t, "N", "TAV-X5");
    dlgtest::Box(t, "DLV", "TAV-Y5");
    // The last argument sets this box apart from TAV-Y5: the tests expect the 100 code unit here
    // but not there.
    dlgtest::Box(t, "DLV", "TAV-Y5T", {}, 1);
    return t;
}

// Combination rows: series, outdoor, indoor type, indoor model, code, areas.
inline std::string IndoorCombinations()
{
    std::string rows;
    auto add = [&](const char* line) {
        rows += line;
        // Every row is open in all 18 areas, so only the names and the code decide a match.
        for (int i = 0; i < 18; ++i)
            rows += ",1";
        rows += "\r\n";
    };
    // The two GUHU rows differ in code, so network flag 1 leaves just the cassette while flag 0
    // takes both.
    add("GUHU,TAGU-P50,Wall mounted type,ROKA-P25VGA,0");
    add("GUHU,TAGU-P50,Ceiling cassette(4way air flow) type,ROLA-P25VGA,1");
    add("DLV,TADL-P100,Ceiling concealed type,RONE-P25VKA,0");
    add("DLV,TADL-P100,Ceiling concealed type,RONE-P100VKA,0");
    return rows;
}

class IndoorTest : public dlgtest::DialogTest {
protected:
    void SetUp() override
    {
        DialogTest::SetUp();
        LoadCatalogue(IndoorCatalogue());
        ParseIuOuSetText(IndoorCombinations(), *m_app->GetIuOuSetSpecList());
    }
    void TearDown() override
    {
        // The area outlives a test in the shared settings store; without this reset an American
        // area would leak into the next one.
        SetArea("Europe");
        DialogTest::TearDown();
    }
    static void SetArea(const char* area)
    {
        CSettingsStore::Instance().WriteString(QLatin1String(CSettingsStore::kUserKey), QStringLiteral("Area"),
                                               QString::fromLatin1(area));
    }
    void SetRefrigerant(int code) { m_doc->GetProjectProperty()->m_refrigerant = code; }
    // A system with its outdoor unit, UL and network flags.
    CSystem* Sys(const char* type, const char* outdoor = "", int ul = 0, int network = 0)
    {
        CSystem* s = System(type, outdoor, ul);
        s->SetNetworkFlag(network);
        return s;
    }
    // The empty place at branch 0 of a branch box of the model below the outdoor unit.
    CDevice* PlaceOnBox(CSystem* s, const char* box)
    {
        CDevice* b = Hang(s->GetRoot(), 0, 48, box);
        return ChildOf(b, 0);
    }
    // Gives null when the device has no children or the index lies past the end, so callers can
    // assert on the result. The device must not be null nor the index negative.
    static CDevice* ChildOf(CDevice* d, int i)
    {
        CDeviceArray* c = d->HasChildren() ? d->GetChildren() : nullptr;
        return c && i < int(c->size()) ? (*c)[size_t(i)] : nullptr;
    }
};

} // namespace indoortest
