/*
 * Checks which outdoor model the automatic selection picks for a required capacity. Each test
 * loads a small catalogue written as text, creates a system of one series, may place units or set
 * options, and compares the model name that comes back. A record qualifies by its capacity times
 * the percentage of the capacity setting, and also by its unit limits, its fresh-air column and
 * its UL kind. The last two tests cover heat recovery systems on a single controller, where the
 * size is capped whatever capacity is asked for.
 */
#include "SystemTestSupport.h"
#include "framework/SettingsStore.h"
#include "systems/SystemQ3.h"

using namespace systest;

namespace {

class OutdoorSelectionTest : public SystemsTest {
protected:
    // Limits wide enough for every case but the one a test narrows.
    static std::map<int, std::string> Record(int capacity, std::map<int, std::string> more = {})
    {
        // Keys are catalogue column numbers. Column 10 is the standard capacity and column 11 the
        // one used for UL systems, by default a third of it in whole numbers (100 gives 33).
        // Column 23 caps the number of indoor units, and column 110 tells whether the record takes
        // fresh-air units.
        std::map<int, std::string> cols{{8, "50"}, {10, std::to_string(capacity)}, {11, std::to_string(capacity / 3)},
                                        {20, "0"}, {21, "500"}, {22, "0"}, {23, "64"}, {24, "0"}, {110, "1"}};
        // Assignment lets a test replace a default column; inserting would keep the default and
        // silently ignore the test's value.
        for (auto& [k, v] : more)
            cols[k] = v;
        return cols;
    }
    // The model comes back through the reference argument and stays empty when nothing is found,
    // so an empty string means no choice.
    QString Select(CSystem* s, int required, int placed = 1)
    {
        QString model;
        s->SelectOutdoorModel(model, required, placed);
        return model;
    }
};

} // namespace

TEST_F(OutdoorSelectionTest, HeatPumpTakesTheFirstRecordWhoseUsableCapacityIsEnough)
{
    LoadCatalogue(CatalogueText()
                      .Outdoor("K", "TAVK-P160", Record(160, {{110, "0"}}))
                      .Outdoor("K", "TAVK-P200", Record(200))
                      .Indoor("K", "ROKA-P50", 50)
                      .Indoor("K", "ROKA-P63", 63)
                      .Indoor("K", "ROKA-P80", 80)
                      .Indoor("K", "ROKA-F80", 80, {{20, "TRUE"}}));
    // The three placed units add up to 50 + 63 + 80 = 193, the capacity asked for below.
    CSystem* s = AddSystem("K");
    for (const char* m : {"ROKA-P50", "ROKA-P63", "ROKA-P80"})
        static_cast<CIndoorAttribute*>(BoxUnit(s, m)->Attribute())->SetPlaced(1);
    m_app->SetOuCapacity(1);
    EXPECT_EQ(Select(s, 193), QStringLiteral("TAVK-P160"));   // 160 x 130 % = 208
    // At setting 0 the percentage is 100, so 160 falls short of 193 and the next record is taken.
    m_app->SetOuCapacity(0);
    EXPECT_EQ(Select(s, 193), QStringLiteral("TAVK-P200"));
    // A fresh-air unit lowers the percentage to 110 and needs a record that takes it.
    m_app->SetOuCapacity(1);
    // TAVK-P160 now fails twice: 160 x 110 % = 176 is under 193, and its column 110 is "0".
    // TAVK-P200 reaches 220. The required capacity is an argument, so it stays 193 although a
    // fourth unit is placed.
    static_cast<CIndoorAttribute*>(BoxUnit(s, "ROKA-F80")->Attribute())->SetPlaced(1);
    EXPECT_EQ(Select(s, 193), QStringLiteral("TAVK-P200"));
}

TEST_F(OutdoorSelectionTest, PercentageOfTheHighestCapacitySettingDependsOnTheFamily)
{
    LoadCatalogue(CatalogueText()
                      .Outdoor("K", "TAVK-P100", Record(100))
                      .Outdoor("K", "TAVK-P200", Record(200))
                      .Outdoor("Q3", "TAVQ-P100", Record(100))
                      .Outdoor("Q3", "TAVQ-P200", Record(200)));
    // 140 lies between 130 % and 150 % of the smaller record, so the same setting gives different
    // answers for the two families.
    m_app->SetOuCapacity(2);
    // 100 x 130 % = 130 < 140; 100 x 150 % = 150 >= 140.
    EXPECT_EQ(Select(AddSystem("K"), 140), QStringLiteral("TAVK-P200"));
    EXPECT_EQ(Select(AddSystem("Q3"), 140), QStringLiteral("TAVQ-P100"));
}

// A system whose UL flag is still unset selects as a non-UL one: standard
// capacities, and in a mixed area only the non-UL records.
TEST_F(OutdoorSelectionTest, UnsetUlFlagSelectsAsNonUl)
{
    // The models ending in U are the UL records. Standard capacities are 100, 250 and 300, those
    // in the UL column 300, 80 and 300, so picking from the wrong column changes the answer.
    LoadCatalogue(CatalogueText()
                      .Outdoor("K", "TAVK-P100U", Record(100, {{11, "300"}, {95, "1"}}), "1")
                      .Outdoor("K", "TAVK-P250", Record(250, {{11, "80"}, {95, "1"}}))
                      .Outdoor("K", "TAVK-P300U", Record(300, {{11, "300"}, {95, "1"}}), "1"));
    CSystem* s = AddSystem("K");
    ASSERT_EQ(s->GetUlFlag(), -1);
    EXPECT_EQ(Select(s, 200), QStringLiteral("TAVK-P250"));   // 100 standard is short of 200
    s->SetUlFlag(1);
    EXPECT_EQ(Select(s, 200), QStringLiteral("TAVK-P100U"));  // 300 in the UL column

    // The settings store is shared by the whole process, so the area has to be removed at the end
    // or later tests would select as in a mixed area. Between writing and removing, use EXPECT
    // only: a failing ASSERT would leave the test before the clean-up.
    auto& settings = CSettingsStore::Instance();
    settings.WriteString(QString::fromLatin1(CSettingsStore::kUserKey), QStringLiteral("Area"),
                         QStringLiteral("USA (UL & non UL)"));
    s->SetUlFlag(-1);
    // 50 is below the first record's standard 100, so capacity cannot be what rules out
    // TAVK-P100U; its UL kind is.
    EXPECT_EQ(Select(s, 50), QStringLiteral("TAVK-P250"));
    s->SetUlFlag(0);
    EXPECT_EQ(Select(s, 50), QStringLiteral("TAVK-P250"));
    s->SetUlFlag(1);
    EXPECT_EQ(Select(s, 50), QStringLiteral("TAVK-P100U"));
    settings.Remove(QString::fromLatin1(CSettingsStore::kUserKey), QStringLiteral("Area"));
}

// A record whose usable capacity (capacity x percentage / 100) equals the
// required capacity is enough, in each family's selection: at equality the
// smaller record, one past it the next.
TEST_F(OutdoorSelectionTest, ARecordMeetingTheRequiredCapacityExactlyIsChosen)
{
    LoadCatalogue(CatalogueText()
                      .Outdoor("K", "TAVK-P100", Record(100))
                      .Outdoor("K", "TAVK-P200", Record(200))
                      .Outdoor("Q3", "TAVQ-P100", Record(100))
                      .Outdoor("Q3", "TAVQ-P200", Record(200))
                      .OutdoorKind("TU", "TAVT-P100", "ITEM_ODUSIZ1", Record(100))
                      .OutdoorKind("TU", "TAVT-P200", "ITEM_ODUSIZ1", Record(200))
                      .Indoor("TU", "RT-P50", 50));
    // The pairs sit on both sides of the limit: at 150 % the record of 100 gives exactly 150, so
    // 150 selects it and 151 moves on to 200. Comparing with "greater than" would break the first
    // of each pair.
    const struct {
        const char* series;
        int setting;   // 0: 100 %, 1: 130 %, 2: 130 % (K) or 150 %
        int required;
        const char* model;
    } cases[] = {
        {"K", 0, 100, "TAVK-P100"},  {"K", 0, 101, "TAVK-P200"},  {"K", 1, 130, "TAVK-P100"},
        {"K", 1, 131, "TAVK-P200"},  {"K", 2, 130, "TAVK-P100"},  {"K", 2, 131, "TAVK-P200"},
        {"Q3", 0, 100, "TAVQ-P100"}, {"Q3", 0, 101, "TAVQ-P200"}, {"Q3", 2, 150, "TAVQ-P100"},
        {"Q3", 2, 151, "TAVQ-P200"}, {"TU", 0, 100, "TAVT-P100"}, {"TU", 0, 101, "TAVT-P200"},
        {"TU", 2, 150, "TAVT-P100"}, {"TU", 2, 151, "TAVT-P200"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.series) + " at setting " + std::to_string(c.setting) + ", "
                     + std::to_string(c.required));
        m_app->SetOuCapacity(c.setting);
        // A new system per case keeps units hung for an earlier case out of the selection.
        CSystem* s = AddSystem(c.series);
        // A packaged unit below its outdoor unit selects as a single split.
        if (std::string_view(c.series) == "TU")
            Hang(s->GetRoot(), 0, 17, "RT-P50");
        EXPECT_EQ(Select(s, c.required), QString::fromLatin1(c.model));
    }
}

TEST_F(OutdoorSelectionTest, LimitsAndSeriesWithoutRecords)
{
    // Both records have capacity enough for 50 but allow one indoor unit, so the limit is what
    // they fail.
    LoadCatalogue(CatalogueText()
                      .Outdoor("K", "TAVK-P100", Record(100, {{23, "1"}}))
                      .Outdoor("K", "TAVK-P120", Record(120, {{23, "1"}})));
    CSystem* k = AddSystem("K");
    for (int i = 0; i < 2; ++i)
        static_cast<CIndoorAttribute*>(BoxUnit(k, "")->Attribute())->SetPlaced(1);
    // No record takes two units: the first record that failed its limits.
    EXPECT_EQ(Select(k, 50), QStringLiteral("TAVK-P100"));
    // The fallback to a record that failed its limits needs a record to fall back on. No "WK"
    // record is loaded, so the result is empty.
    EXPECT_EQ(Select(AddSystem("WK"), 50), QString());
}

TEST_F(OutdoorSelectionTest, HeatRecoveryOnASingleControllerStopsBelow400)
{
    LoadCatalogue(CatalogueText()
                      .Outdoor("Q3", "TAVQ-P300", Record(300))
                      .Outdoor("Q3", "TAVQ-P400", Record(400))
                      .Outdoor("Q3", "TAVQ-P500", Record(500))
                      .Controller("Q3", "TAV-S8", "ITEM_DVSINGLE", 8, 0));
    CSystem* s = AddSystem("Q3");
    Hang(s->GetRoot(), 0, 25, "TAV-S8");
    // The cap outweighs the capacity: even at 150 %, TAVQ-P300 gives 450 of the 600 asked for, yet
    // it is returned. A caller cannot take the result as proof that the capacity is enough. A
    // record of exactly 400 is already too large.
    EXPECT_EQ(Select(s, 600), QStringLiteral("TAVQ-P300"));
}

TEST_F(OutdoorSelectionTest, ReducingForASingleControllerUsesOnlyUsableRecords)
{
    SYSTEST_NEEDS_LIBRARY();
    SYSTEST_NEEDS_LAYOUT();
    LoadCatalogue(CatalogueText()
                      .Outdoor("Q3", "TAVQ-P300", Record(300))
                      .Outdoor("Q3", "TAVQ-P350", Record(350, {{117, "0"}}))
                      .Outdoor("Q3", "TAVQ-P400", Record(400))
                      .Controller("Q3", "TAV-S8", "ITEM_DVSINGLE", 8, 0));
    CSystem* s = AddSystem("Q3");
    RecordingView view(m_doc.get());
    s->AttachView(&view);
    Hang(s->GetRoot(), 0, 25, "TAV-S8");
    s->GetRoot()->SetModel(QStringLiteral("TAVQ-P400"));
    // The cast is unchecked and relies on AddSystem creating a CSystemQ3 for "Q3".
    auto* q3 = static_cast<CSystemQ3*>(s);
    q3->ReduceOutdoorForSingleController();   // no request: nothing
    EXPECT_EQ(s->GetRoot()->Attribute()->GetModelName(), QStringLiteral("TAVQ-P400"));
    // The reduction runs on request only, as the call above showed by leaving TAVQ-P400 in place.
    // Starting from that model it goes down through the records to the first usable one under 400.
    s->SetAutoSelectRequest(1);
    s->SetOpenBranchFlag(0);
    q3->ReduceOutdoorForSingleController();
    // The unreleased P350 just below the large record is passed over.
    EXPECT_EQ(s->GetRoot()->Attribute()->GetModelName(), QStringLiteral("TAVQ-P300"));
}
