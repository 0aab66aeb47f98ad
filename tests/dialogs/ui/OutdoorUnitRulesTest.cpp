/*
 * Pins down the static rules of COutdoorUnitRules: which models are listed, and the voltage,
 * pipes, picture, texts and input ranges that go with a unit. Tests about models write rows with
 * OutdoorRow, pass them to LoadCatalogue and then query the rules. The rules take no catalogue
 * argument, so loading has to come before FindRecord or BuildModelList. The other tests feed
 * tables of cases straight to a rule and print the case when it fails.
 */
#include "OutdoorTestSupport.h"

#include "catalogue/OutDoorSpec.h"
#include "dialogs/OutdoorUnitRules.h"
#include "model/DeviceTypeCode.h"

using namespace dlgtest;
using Rules = COutdoorUnitRules;

namespace {

class OutdoorUnitRulesTest : public OutdoorTest {};

// Availability x release x own model, then the UL rule.
TEST_F(OutdoorUnitRulesTest, AcceptanceByAreaReleaseOwnModelAndUl)
{
    // Read with release 1, area 1 is listed for a unit that has another model, area 2 just for a
    // unit that already has this one, and area 3 not even then. With release 0 the own model is
    // listed for areas 1 to 3, while another unit's is refused for areas 1 and 3.
    struct Case {
        int area, released;
        bool own;
        bool listed;
    } cases[] = {
        {0, 1, true, false},  {1, 1, false, true},  {1, 0, false, false}, {1, 0, true, true},
        {2, 1, false, false}, {2, 1, true, true},   {2, 0, true, true},   {3, 1, true, false},
        {3, 0, true, true},   {3, 0, false, false},
    };
    int n = 0;
    for (const Case& c : cases) {
        CatalogueText t;
        // Gives each case its own model, TAVK-P200YHM to TAVK-P209YHM, so a lookup by name can't
        // hit the row of another case.
        const std::string model = "TAVK-P" + std::to_string(200 + n++) + "YHM";
        OutdoorRow(t, "K", model.c_str(), {.area = c.area, .released = c.released});
        LoadCatalogue(t);
        const auto* spec = Rules::FindRecord(QString::fromStdString(model), QStringLiteral("K"));
        if (c.area == 0) {
            // A record the area never sells is not in the catalogue's view at all.
            EXPECT_EQ(spec, nullptr);
            // The model is passed as the unit's own, which rescues areas 1 to 3 in some cases, yet
            // the list stays empty.
            EXPECT_TRUE(Rules::BuildModelList({QStringLiteral("K"), -1, false, QString::fromStdString(model)})
                            .entries.empty());
            // The null record is the expected result here; going on would fail the assertion below
            // and end the test after its first case.
            continue;
        }
        ASSERT_NE(spec, nullptr);
        EXPECT_EQ(Rules::IsAccepted(spec, c.own ? QString::fromStdString(model) : QStringLiteral("OTHER"), -1),
                  c.listed)
            << c.area << " " << c.released << " " << c.own;
    }
    // The last argument is the UL flag. A row marked "1" passes for 1 and is refused for 0, while
    // -1 leaves UL out of the decision, which is why the cases above pass -1.
    CatalogueText t;
    OutdoorRow(t, "K", "UL-MODEL", {.ul = "1"});
    LoadCatalogue(t);
    const auto* ul = Rules::FindRecord(QStringLiteral("UL-MODEL"), QStringLiteral("K"));
    EXPECT_TRUE(Rules::IsAccepted(ul, {}, -1));
    EXPECT_TRUE(Rules::IsAccepted(ul, {}, 1));
    EXPECT_FALSE(Rules::IsAccepted(ul, {}, 0));
}

TEST_F(OutdoorUnitRulesTest, ListKeepsCatalogueOrderWithSeacoastPairsAndFlows)
{
    // The model numbers run 300, 200, 250, so a list sorted by name would differ from the expected
    // one. The seacoast row yields two entries, the plain model and the same text with "-BS"
    // directly after it.
    CatalogueText t;
    OutdoorRow(t, "WK", "TAWK-P300YLM", {.capacity = 200, .seacoast = 1, .flow = 7.74});
    OutdoorRow(t, "WK", "TAWK-P200YLM", {.capacity = 250, .modeType = 2, .brine = 1, .flow = 5.16});
    OutdoorRow(t, "WK", "TAWK-P250YLM", {.capacity = 300, .modelClass = 2, .flow = 6.45}); // not a VRF class
    LoadCatalogue(t);
    const Rules::ModelList list = Rules::BuildModelList({QStringLiteral("WK"), -1, false, {}});
    EXPECT_EQ(list.Texts(), L({"TAWK-P300YLM", "TAWK-P300YLM-BS", "TAWK-P200YLM"}));
    // Stops the test before the indexing below could run past a shorter list.
    ASSERT_EQ(list.entries.size(), 3u);
    EXPECT_DOUBLE_EQ(list.entries[0].waterFlow, 7.74);
    EXPECT_DOUBLE_EQ(list.entries[1].waterFlow, 7.74);
    EXPECT_DOUBLE_EQ(list.entries[2].waterFlow, 5.16);
    // A "-BS" text leads back to the model of its record, and a plain text to itself, so a choice
    // in the list can be turned into a catalogue lookup.
    EXPECT_EQ(list.ModelOf(QStringLiteral("TAWK-P300YLM-BS")), QStringLiteral("TAWK-P300YLM"));
    EXPECT_EQ(list.ModelOf(QStringLiteral("TAWK-P200YLM")), QStringLiteral("TAWK-P200YLM"));
    EXPECT_TRUE(list.HasSeacoastEntry());
    // One listed row is enough for these flags: TAWK-P200YLM alone has brine 1 and mode type 2.
    EXPECT_TRUE(list.anyBrine);
    EXPECT_TRUE(list.anyModes);
    // The search ignores case: the lower-case text finds the seacoast entry at position 1.
    EXPECT_EQ(list.IndexOf(QStringLiteral("tawk-p300ylm-bs")), 1);
}

TEST_F(OutdoorUnitRulesTest, ModelClassOnlyFiltersVrfSeries)
{
    // K-X and TU-X share class 3, yet the first is dropped and the second kept, so it is the
    // series that decides whether the class counts. Within K, classes 0 and 1 pass.
    CatalogueText t;
    OutdoorRow(t, "K", "K-STD", {.modelClass = 0});
    OutdoorRow(t, "K", "K-CO", {.capacity = 250, .modelClass = 1});
    OutdoorRow(t, "K", "K-X", {.capacity = 300, .modelClass = 3});
    OutdoorRow(t, "TU", "TU-X", {.modelClass = 3});
    LoadCatalogue(t);
    EXPECT_EQ(Rules::BuildModelList({QStringLiteral("K"), -1, false, {}}).Texts(), L({"K-STD", "K-CO"}));
    EXPECT_EQ(Rules::BuildModelList({QStringLiteral("TU"), -1, false, {}}).Texts(), L({"TU-X"}));
}

TEST_F(OutdoorUnitRulesTest, SingleControllerDropsCapacityFourHundredAndAbove)
{
    // The third value of the request says whether the unit sits below a single controller.
    // Capacity 350 stays in both lists, while 400, the limit itself, is already dropped when it is
    // true.
    CatalogueText t;
    OutdoorRow(t, "Q3", "TAVQ-P350YGM", {.capacity = 350});
    OutdoorRow(t, "Q3", "TAVQ-P400YGM", {.capacity = 400});
    LoadCatalogue(t);
    EXPECT_EQ(Rules::BuildModelList({QStringLiteral("Q3"), -1, true, {}}).Texts(), L({"TAVQ-P350YGM"}));
    EXPECT_EQ(Rules::BuildModelList({QStringLiteral("Q3"), -1, false, {}}).Texts(),
              L({"TAVQ-P350YGM", "TAVQ-P400YGM"}));
    // The context sees the single controller under the root.
    CSystem* s = System("Q3");
    Hang(s->GetRoot(), 0, 26, "");
    // The expected value is read from the type bit of the child just hung, so MakeContext has to
    // agree with that bit whichever way it is set.
    const bool single = (s->GetRoot()->GetChildren()->front()->GetDeviceType() & kDeviceTypeSingleController) != 0;
    EXPECT_EQ(Rules::MakeContext(s, QStringLiteral("Q3"), {}).belowSingleController, single);
}

TEST_F(OutdoorUnitRulesTest, DoaListsBothSeriesAndItsAvailabilityLooksAtVmqFirst)
{
    CatalogueText t;
    OutdoorRow(t, "VMK", "TADK-P200", {.area = 0});
    OutdoorRow(t, "VMQ", "TADQ-P250", {});
    LoadCatalogue(t);
    // No row carries the series DOA; the rules resolve it to the VMK and VMQ rows.
    EXPECT_EQ(Rules::BuildModelList({QStringLiteral("DOA"), -1, false, {}}).Texts(), L({"TADQ-P250"}));
    EXPECT_FALSE(Rules::IsModelUnavailable(QStringLiteral("DOA"), -1, {}));
    // The unit's own VMK model is listed; the record is found in VMK.
    EXPECT_EQ(Rules::BuildModelList({QStringLiteral("DOA"), -1, false, QStringLiteral("TADK-P200")}).Texts().size(),
              1);
}

TEST_F(OutdoorUnitRulesTest, DoaAvailabilityLooksAtVmkOnlyWithoutVmqRecords)
{
    CatalogueText only;
    OutdoorRow(only, "VMQ", "TADQ-P250", {.area = 2});
    OutdoorRow(only, "VMK", "TADK-P200", {});
    LoadCatalogue(only);
    // VMQ has records, none available: VMK is not looked at.
    EXPECT_TRUE(Rules::IsModelUnavailable(QStringLiteral("DOA"), -1, {}));
    // Looking up a record is not bound by the VMQ-first order: TADK-P200 is found under DOA
    // although VMQ has a row, and the record still reports its real series. The assertion protects
    // the dereference that follows.
    ASSERT_NE(Rules::FindRecord(QStringLiteral("TADK-P200"), QStringLiteral("DOA")), nullptr);
    EXPECT_EQ(Rules::FindRecord(QStringLiteral("TADK-P200"), QStringLiteral("DOA"))->GetSeries(),
              QStringLiteral("VMK"));
}

TEST_F(OutdoorUnitRulesTest, VoltageModeByAreaFrequencySeriesUlAndRefrigerant)
{
    // Modes 1 and 2 occur here just with UL flag 1 and refrigerant 3: K in "USA (UL)" at 60 Hz
    // gives 1, and changing either value to 0 gives 0. Mode 2 needs WK or WQ3 in Canada at 60 Hz;
    // WK drops to 1 at 50 Hz, and K stays at 1. Brazil gives 1 for Q3 but 0 for WK.
    struct Case {
        const char* series;
        int ul, refrigerant;
        const char* area;
        int hz;
        int mode;
    } cases[] = {
        {"WK", 1, 3, "Canada", 60, 2},      {"WK", 1, 3, "Canada", 50, 1},   {"WQ3", 1, 3, "Canada", 60, 2},
        {"K", 1, 3, "Canada", 60, 1},       {"K", 1, 3, "USA (UL)", 60, 1},  {"DOA", 1, 3, "USA (non UL)", 60, 1},
        {"N", 1, 3, "USA (UL)", 60, 0},     {"K", 0, 3, "USA (UL)", 60, 0},  {"K", 1, 0, "USA (UL)", 60, 0},
        {"K", -1, 3, "Canada", 60, 0},      {"Q3", 1, 3, "Brazil", 60, 1},   {"WK", 1, 3, "Brazil", 60, 0},
        {"K", 1, 3, "Europe", 50, 0},       {"Q3", 1, 3, "USA (UL & non UL)", 60, 1},
        // A region's name in any case is that region, as everywhere else.
        {"WK", 1, 3, "canada", 60, 2},      {"Q3", 1, 3, "BRAZIL", 60, 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Rules::GetVoltageMode(QString::fromLatin1(c.series), c.ul, c.refrigerant,
                                        QString::fromLatin1(c.area), c.hz),
                  c.mode)
            << c.series << " " << c.area << " " << c.hz;
}

TEST_F(OutdoorUnitRulesTest, VoltageLetterOfAText)
{
    // In full model names the letter is the one right after the number, and T, Y and Z give index
    // 0, 1 and 2. Texts of another shape still give a character, such as 'A' for "ABC" or '7' for
    // "X-7", with index 0. Index 0 is therefore no proof that the model has a T.
    struct Case {
        const char* text;
        char letter;
        int index;
    } cases[] = {
        {"TAVK-P072THMU-A", 'T', 0}, {"TAVK-P072YHMU-A", 'Y', 1}, {"TAVQ-P096ZKMU-A", 'Z', 2},
        {"TAVK-P200YHM-A-BS", 'Y', 1}, {"ABC", 'A', 0},            {"abc", 'a', 0},
        {"12abc", '1', 0},             {"X-7", '7', 0},            {"TAVK-P1", '1', 0},
    };
    for (const Case& c : cases) {
        const QString text = QString::fromLatin1(c.text);
        EXPECT_EQ(Rules::VoltageLetter(text), QLatin1Char(c.letter)) << c.text;
        EXPECT_EQ(Rules::VoltageIndexOfModel(text), c.index) << c.text;
    }
    EXPECT_TRUE(Rules::ModelMatchesVoltage(QStringLiteral("TAVK-P072THMU-A"), 0));
    EXPECT_FALSE(Rules::ModelMatchesVoltage(QStringLiteral("TAVK-P072THMU-A"), 1));
    // Modes outside 0 to 2 match nothing here; they don't fall back to index 0, which this model
    // would match.
    EXPECT_FALSE(Rules::ModelMatchesVoltage(QStringLiteral("TAVK-P072THMU-A"), 3));
    EXPECT_FALSE(Rules::ModelMatchesVoltage(QStringLiteral("TAVK-P072THMU-A"), -1));
    EXPECT_TRUE(Rules::ModelMatchesVoltage(QStringLiteral("TAVQ-P096ZKMU-A"), 2));
}

TEST_F(OutdoorUnitRulesTest, VoltageFilterKeepsFlowsParallel)
{
    CatalogueText t;
    OutdoorRow(t, "WK", "TAWK-P072TLMU", {.capacity = 200, .flow = 1.0});
    OutdoorRow(t, "WK", "TAWK-P072YLMU", {.capacity = 210, .seacoast = 1, .flow = 2.0});
    OutdoorRow(t, "WK", "TAWK-P096ZLMU", {.capacity = 250, .flow = 3.0});
    OutdoorRow(t, "WK", "TAWK-P096YLMU", {.capacity = 260, .flow = 4.0});
    LoadCatalogue(t);
    // The unfiltered list has five entries with flows 1, 2, 2, 3 and 4, the seacoast row counting
    // twice. Voltage 1 keeps the three Y entries. The last of them must bring its 4.0 along; a
    // flow left at its old position 2 would read 2.0.
    Rules::ModelList list = Rules::BuildModelList({QStringLiteral("WK"), -1, false, {}});
    Rules::ApplyVoltageFilter(list, 1);
    EXPECT_EQ(list.Texts(), L({"TAWK-P072YLMU", "TAWK-P072YLMU-BS", "TAWK-P096YLMU"}));
    EXPECT_DOUBLE_EQ(list.entries[2].waterFlow, 4.0);
    // The filter shrinks the list in place, so the Z model removed by the first call can't come
    // back. To switch the voltage, a caller has to build the list again.
    Rules::ApplyVoltageFilter(list, 2);
    EXPECT_TRUE(list.entries.empty());
}

TEST_F(OutdoorUnitRulesTest, PipeLayoutByUnitTypeCode)
{
    // Codes are compared whole and without regard to case: OD1 has the main pipe while OD10, OD12
    // and OD13 each have another layout, and OD162 differs from OD163. The packaged flag changes
    // the answer for OD6, which has no pipes with it and the main pipe without. OD8 and OD163 show
    // the main-only layout too.
    struct Case {
        const char* code;
        bool packagedSingle;
        Rules::PipeLayout layout;
    } cases[] = {
        {"ODUSIZ11", false, Rules::kNoPipes},  {"ODUSIZ16", false, Rules::kNoPipes},
        {"OD6", true, Rules::kNoPipes},        {"OD6", false, Rules::kMainOnly},
        {"ODUSIZ1", false, Rules::kMainOnly},  {"OD1", false, Rules::kMainOnly},
        {"OD4", false, Rules::kTwoPipes},      {"OD9", false, Rules::kTwoPipes},
        {"OD10", false, Rules::kTwoPipes},     {"OD5", false, Rules::kThreePipes},
        {"OD12", false, Rules::kThreePipes},   {"OD162", false, Rules::kThreePipes},
        {"OD106", false, Rules::kThreePipes},  {"OD7", false, Rules::kThreePipesOilBalance},
        {"OD13", false, Rules::kFivePipes},    {"OD100", false, Rules::kFivePipes},
        {"OD153", false, Rules::kFivePipes},   {"od13", false, Rules::kFivePipes},
        {"OD8", false, Rules::kMainOnly},      {"OD163", false, Rules::kMainOnly},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Rules::OutdoorPipeLayout(QString::fromLatin1(c.code), c.packagedSingle), c.layout) << c.code;
}

TEST_F(OutdoorUnitRulesTest, PictureByUnitTypeCode)
{
    // The kind matters for OD9, which gives 298 with 47 and 362 with 48. Several codes share a
    // picture, such as OD99 and OD106 with 599, so an id doesn't lead back to one code.
    struct Case {
        const char* code;
        int kind;
        int picture;
    } cases[] = {
        {"OD59", 0, 155},      {"OD105", 0, 155},     {"OD1", 0, 155},      {"OD4", 0, 160},
        {"OD5", 0, 239},       {"OD7", 0, 276},       {"OD6", 0, 277},      {"OD8", 0, 297},
        {"OD9", 47, 298},      {"OD10", 47, 298},     {"OD9", 48, 362},     {"OD11", 0, 362},
        {"OD157", 0, 362},     {"OD12", 0, 363},      {"OD162", 0, 363},    {"OD13", 0, 364},
        {"OD153", 0, 364},     {"OD99", 0, 599},      {"OD106", 0, 599},    {"OD100", 0, 600},
        {"OD107", 0, 600},     {"ODUSIZ1", 0, 327},   {"ODUSIZ2", 0, 330},  {"ODUSIZ3", 0, 332},
        {"ODUSIZ10", 0, 339},  {"ODUSIZ11", 0, 340},  {"ODUSIZ12", 0, 341}, {"ODUSIZ13", 0, 342},
        {"ODUSIZ17", 0, 342},  {"ODUSIZ15", 0, 368},  {"ODUSIZ16", 0, 369}, {"ODUSIZ14", 0, 155},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Rules::PictureId(QString::fromLatin1(c.code), c.kind), c.picture) << c.code;
    // The cases above reach 21 different ids, so the set holds more than they cover; adding or
    // dropping a picture changes this count.
    EXPECT_EQ(Rules::PictureIds().size(), 28u);
}

TEST_F(OutdoorUnitRulesTest, WaterCooledPictureFollowsTheModuleCount)
{
    // One, two and three modules give 598, 599 and 600 when the series is WK or WQ3 and the code
    // is OD8 or OD9. Both conditions count: K with OD8 keeps 297 and WK with OD12 keeps 363, the
    // pictures of their codes, although each has two modules.
    CatalogueText t;
    OutdoorRow(t, "WK", "WK-1", {.type = "OD8", .addresses = 1});
    OutdoorRow(t, "WK", "WK-2", {.type = "OD8", .addresses = 2});
    OutdoorRow(t, "WQ3", "WQ-3", {.type = "OD9", .addresses = 3});
    OutdoorRow(t, "WQ3", "WQ-2", {.type = "OD9", .item = "ITEM_ODU9", .addresses = 2});
    OutdoorRow(t, "K", "K-2", {.type = "OD8", .addresses = 2});
    OutdoorRow(t, "WK", "WK-12", {.type = "OD12", .addresses = 2});
    LoadCatalogue(t);
    auto picture = [](const char* model, const char* series) {
        return Rules::PictureId(Rules::FindRecord(QString::fromLatin1(model), QString::fromLatin1(series)));
    };
    EXPECT_EQ(picture("WK-1", "WK"), 598);
    EXPECT_EQ(picture("WK-2", "WK"), 599);
    EXPECT_EQ(picture("WQ-3", "WQ3"), 600);
    EXPECT_EQ(picture("WQ-2", "WQ3"), 599);
    EXPECT_EQ(picture("K-2", "K"), 297);
    EXPECT_EQ(picture("WK-12", "WK"), 363);
}

TEST_F(OutdoorUnitRulesTest, HorsepowerAndCapacityTextsInEveryUnit)
{
    CatalogueText t;
    OutdoorRow(t, "K", "K-10", {.hp = 10.0, .coolKw = 28.0, .heatKw = 31.5, .coolBtu = 95500, .heatBtu = 107500});
    OutdoorRow(t, "K", "K-105", {.hp = 10.5});
    OutdoorRow(t, "TU", "TU-1", {.coolKw = 10.0, .heatKw = 11.2, .coolBtu = 34100, .heatBtu = 38200});
    LoadCatalogue(t);
    const auto* k = Rules::FindRecord(QStringLiteral("K-10"), QStringLiteral("K"));
    const auto* tu = Rules::FindRecord(QStringLiteral("TU-1"), QStringLiteral("TU"));
    EXPECT_EQ(Rules::HorsepowerText(k, QStringLiteral("K")), QStringLiteral("10HP"));
    EXPECT_EQ(Rules::HorsepowerText(Rules::FindRecord(QStringLiteral("K-105"), QStringLiteral("K")),
                                    QStringLiteral("K")),
              QStringLiteral("10.5HP"));
    // The series passed in decides, not the one of the record: the same K record gives "10HP"
    // above and an empty text here.
    EXPECT_EQ(Rules::HorsepowerText(k, QStringLiteral("DLV")), QString());
    EXPECT_EQ(Rules::HorsepowerText(k, QStringLiteral("GUHU")), QString());

    // With no unit setting written the texts are in kW, so these checks must stay ahead of the
    // SetSetting calls below. The second argument marks a packaged series and the third is the UL
    // flag.
    EXPECT_EQ(Rules::CapacityTexts(k, false, 0), L({"28.0kW [Cooling]", "31.5kW [Heating]"}));
    // UL packaged records convert their BTU/h values to kW.
    EXPECT_EQ(Rules::CapacityTexts(tu, true, 1), L({"10.0kW [Cooling]", "11.2kW [Heating]"}));
    SetSetting("unit_btu", 1);
    // These are the row's own BTU/h columns: 28.0 kW times 3412 would give 95,536, not 95,500.
    EXPECT_EQ(Rules::CapacityTexts(k, false, 0), L({"95,500BTU/h [Cooling]", "107,500BTU/h [Heating]"}));
    // A non-UL packaged record shows its kW values converted (10 kW x 3412).
    EXPECT_EQ(Rules::CapacityTexts(tu, true, 0).value(0), QStringLiteral("34,120BTU/h [Cooling]"));
    // With UL flag 1 the same record shows its BTU/h column, 34,100, instead of the converted
    // 34,120.
    EXPECT_EQ(Rules::CapacityTexts(tu, true, 1).value(0), QStringLiteral("34,100BTU/h [Cooling]"));
    // unit_btu is still 1 at this point, so this also shows that kcal/h wins when both are set.
    // The figure comes from kW times 860: 28.0 gives 24,080 and 31.5 gives 27,090.
    SetSetting("unit_cal", 1);
    EXPECT_EQ(Rules::CapacityTexts(k, false, 0), L({"24,080kcal/h [Cooling]", "27,090kcal/h [Heating]"}));
}

TEST_F(OutdoorUnitRulesTest, DesignRangesInTheDisplayUnit)
{
    // Limits belong to the range, so 52.0 passes and 52.1 fails. In Fahrenheit the cooling limit
    // is the exact conversion, 125.6, but the heating limit is 109 although 43.0 °C is 109.4 °F.
    // Converting the Celsius range would therefore let 109.4 through. Humidity accepts 100 and
    // refuses 101, as a percentage needs no conversion.
    struct Case {
        Rules::DesignValue value;
        bool fahrenheit;
        double shown;
        bool ok;
    } cases[] = {
        {Rules::kCoolingDry, false, 52.0, true},     {Rules::kCoolingDry, false, 52.1, false},
        {Rules::kCoolingDry, false, -10.0, true},    {Rules::kCoolingDry, true, 125.6, true},
        {Rules::kCoolingDry, true, 126.0, false},    {Rules::kHeatingDry, true, 109.0, true},
        {Rules::kHeatingDry, true, 109.1, false},    {Rules::kHeatingDry, true, 109.4, false},
        {Rules::kHeatingDry, false, 43.0, true},     {Rules::kHeatingHumidity, true, 100.0, true},
        {Rules::kHeatingHumidity, false, 101.0, false}, {Rules::kHeatingWet, false, 15.6, true},
        {Rules::kHeatingWet, false, 15.7, false},    {Rules::kHeatingWet, true, 60.0, true},
        {Rules::kCoolingInlet, true, 22.9, false},   {Rules::kHeatingInlet, false, -5.0, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Rules::InRange(c.shown, Rules::DesignRange(c.value, c.fahrenheit)), c.ok)
            << c.value << " " << c.fahrenheit << " " << c.shown;
}

TEST_F(OutdoorUnitRulesTest, AddressRangesBySeries)
{
    // TU takes 1 to 50 and K takes 51 to 100, each checked on both sides of its limits. The value
    // -1 is accepted for both although it lies outside these ranges, while 0 is refused.
    struct Case {
        const char* series;
        int address;
        bool ok;
    } cases[] = {{"TU", -1, true},  {"TU", 0, false},  {"TU", 1, true},    {"TU", 50, true}, {"TU", 51, false},
                 {"K", -1, true},   {"K", 50, false},  {"K", 51, true},    {"K", 100, true}, {"K", 101, false},
                 {"DOA", 0, false}, {"Q3", 75, true}};
    for (const Case& c : cases)
        EXPECT_EQ(Rules::IsAddressAccepted(QString::fromLatin1(c.series), c.address), c.ok)
            << c.series << " " << c.address;
}

// Rounding to the nearest would show 2.02 cfm, below the real minimum of 2.0247. Rounding the
// minimum up and the maximum down keeps a shown cfm limit within the real range when it is typed
// back. The L/min texts are rounded to the nearest whole number instead.
TEST_F(OutdoorUnitRulesTest, WaterFlowLimitsInEveryUnit)
{
    // 3.44 to 6.88 m3/h.
    EXPECT_EQ(Rules::WaterFlowLimitTexts(3.44, 6.88, 0), L({"3.44", "6.88"}));
    // 57.33 and 114.67 L/min without decimals.
    EXPECT_EQ(Rules::WaterFlowLimitTexts(3.44, 6.88, 1), L({"57", "115"}));
    // 2.0247 and 4.0494 cfm: the minimum raised, the maximum lowered.
    EXPECT_EQ(Rules::WaterFlowLimitTexts(3.44, 6.88, 2), L({"2.03", "4.04"}));
    // An exact two-decimal value stays where it is.
    const double exact = Rules::FlowFromShown(2.10, 2);
    // Converting 2.10 to m3/h and back can miss it by a last binary digit. A bare round-up could
    // then show 2.11 and a bare round-down 2.09, so both directions need a small tolerance.
    EXPECT_EQ(Rules::WaterFlowLimitTexts(exact, exact, 2), L({"2.10", "2.10"}));
    // The two conversions have to undo each other, or a flow would drift each time it is shown and
    // read back.
    EXPECT_NEAR(Rules::FlowFromShown(Rules::FlowToShown(5.0, 4), 4), 5.0, 1e-12);
}

} // namespace
