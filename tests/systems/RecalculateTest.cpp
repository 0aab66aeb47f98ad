/*
 * Follows a recalculation from the system to what the user sees. Most tests build a small system,
 * attach a RecordingView, set an outdoor model, hang units and call Recalculate or CheckSystem;
 * the results are read from m_ui, from the system's flags and totals, and from what the view
 * recorded. The fresh-air flag links successive runs, because it decides whether the wet bulb
 * question is asked again. The later tests cover the drawing extent and the combination lists for
 * packaged and small multi systems, with catalogues of their own.
 */
#include "SystemTestSupport.h"
#include "catalogue/CatalogueLoader.h"
#include "catalogue/IuOuSetSpecList.h"
#include "catalogue/VuvMultiCatalogue.h"
#include "systems/DeviceErr.h"
#include "systems/HeightLimitationCheck.h"
#include "services/GraphicsContext.h"

using namespace systest;

namespace {

class RecalculateTest : public SystemsTest {
protected:
    void SetUp() override
    {
        SystemsTest::SetUp();
        // The fresh-air column of ROKA-F63 is " true ", with blanks and in lower case, so the
        // tests below also require the reading to ignore both.
        LoadCatalogue(CatalogueText()
                          .Outdoor("K", "TAVK-P160", {{8, "61"}, {10, "160"}, {11, "60"}, {21, "250"}, {23, "20"}, {110, "1"}})
                          .Indoor("K", "ROKA-P50", 50)
                          .Indoor("K", "ROKA-F63", 63, {{20, " true "}}));
    }
    QStringList Texts() const
    {
        QStringList t;
        for (const auto& m : m_ui.messages)
            t << m.text;
        return t;
    }
};

} // namespace

TEST_F(RecalculateTest, DeviceMarksGiveTheirTexts)
{
    CSystem* s = AddSystem("K");
    CDevice* unit = Hang(s->GetRoot(), 0, 17, "ROKA-P50");
    // Code 7 has no text of its own. It must still be stored on the device, with an empty text
    // that replaces the one left by the case before.
    struct { int code; const char* text; } cases[] = {
        {0, "Furthest Actual Equivalent"}, {1, "Furthest Actual"}, {2, "Furthest Equivalent"}, {7, ""},
    };
    for (const auto& c : cases) {
        CDeviceErr mark(c.code, unit);
        EXPECT_EQ(mark.GetMarkText(), QString::fromLatin1(c.text));
        mark.MarkDevice();
        EXPECT_EQ(unit->GetErrorCode(), c.code);
        EXPECT_EQ(unit->GetErrorText(), QString::fromLatin1(c.text));
    }
    // A mark may exist without a device; MarkDevice then has to return without touching anything.
    CDeviceErr nobody(1, nullptr);
    nobody.MarkDevice();   // nothing to mark
}

TEST_F(RecalculateTest, WithoutAViewNothingHappens)
{
    CSystem* s = AddSystem("K");
    Hang(s->GetRoot(), 0, 17, "ROKA-F63");
    // Messages are requested by the 1 and the unit takes fresh air, so both a message and a flag
    // of 1 would be due. Without a view the run stops before either, which is why the other tests
    // attach one first.
    s->Recalculate(nullptr, 1);
    EXPECT_TRUE(m_ui.messages.empty());
    EXPECT_EQ(s->GetFreshAirFlag(), 0);
}

TEST_F(RecalculateTest, FreshAirUnitAsksForTheOutdoorWetBulbOnce)
{
    SYSTEST_NEEDS_LIBRARY();
    SYSTEST_NEEDS_LAYOUT();
    int dialogs = 0;
    // Cancelling still counts as having been asked: the second recalculation must not open the
    // dialog again.
    m_ui.OnDialog(168, [&dialogs](void*) { ++dialogs; return kIdCancel; });
    CSystem* s = AddSystem("K");
    RecordingView view(m_doc.get());
    s->AttachView(&view);
    s->GetRoot()->SetModel(QStringLiteral("TAVK-P160"));
    CDevice* unit = Hang(s->GetRoot(), 0, 17, "ROKA-F63");
    // The 0 turns off the messages of the system check, but the wet bulb question comes all the
    // same.
    s->Recalculate(nullptr, 0);
    EXPECT_EQ(s->GetFreshAirFlag(), 1);
    EXPECT_EQ(dialogs, 1);
    ASSERT_FALSE(m_ui.messages.empty());
    EXPECT_EQ(m_ui.messages.front().text, QStringLiteral("Please set the Outdoor \"Wet bulb temperature\" in Cooling."));
    // Other messages may follow the question, so the count is remembered and compared instead of
    // expecting exactly one.
    const size_t shown = m_ui.messages.size();
    s->Recalculate(nullptr, 0);
    EXPECT_EQ(dialogs, 1);
    EXPECT_EQ(m_ui.messages.size(), shown);
    // Gone and back: asked again.
    s->RemoveDevice(unit, 0, 0, 0);
    // This run is what resets the flag. Without it the flag would still be 1 when the next
    // fresh-air unit arrives, and the question would not be repeated.
    s->Recalculate(nullptr, 0);
    EXPECT_EQ(s->GetFreshAirFlag(), 0);
    s->DeleteFromIndoorBox(unit);
    Hang(s->GetRoot(), 0, 17, "ROKA-F63");
    s->Recalculate(nullptr, 0);
    EXPECT_EQ(dialogs, 2);
}

TEST_F(RecalculateTest, PerUnitTemperaturesNeedNoQuestion)
{
    SYSTEST_NEEDS_LIBRARY();
    SYSTEST_NEEDS_LAYOUT();
    // With temperatures kept per unit, the system-wide wet bulb is not asked for. The flag is set
    // to 1 regardless, so it says that a fresh-air unit is present, not that the question was
    // shown.
    m_doc->GetDesignCondition()->m_perUnitTemperatures = 1;
    CSystem* s = AddSystem("K");
    RecordingView view(m_doc.get());
    s->AttachView(&view);
    Hang(s->GetRoot(), 0, 17, "ROKA-F63");
    s->Recalculate(nullptr, 0);
    EXPECT_EQ(s->GetFreshAirFlag(), 1);
    EXPECT_TRUE(m_ui.dialogsRun.empty());
    // Other messages are allowed here, so the loop rules out this one text instead of requiring an
    // empty list.
    for (const auto& m : m_ui.messages)
        EXPECT_NE(m.text, QStringLiteral("Please set the Outdoor \"Wet bulb temperature\" in Cooling."));
}

TEST_F(RecalculateTest, RecalculationKeepsTheViewCurrent)
{
    SYSTEST_NEEDS_LIBRARY();
    SYSTEST_NEEDS_LAYOUT();
    CSystem* s = AddSystem("K");
    RecordingView view(m_doc.get());
    s->AttachView(&view);
    // These compare addresses: the view has to point at the system's own totals and revision and
    // at the document's condition. Copies would pass for equal values but go stale with the next
    // recalculation.
    EXPECT_EQ(view.totals, &s->GetTotals());
    EXPECT_EQ(view.revision, &s->GetRevision());
    EXPECT_EQ(view.condition, m_doc->GetDesignCondition());
    s->GetRoot()->SetModel(QStringLiteral("TAVK-P160"));
    CDevice* unit = Hang(s->GetRoot(), 0, 17, "ROKA-P50");
    // Drops the refreshes caused by attaching and hanging, so that what follows is the work of
    // Recalculate.
    view.refreshes.clear();
    s->Recalculate(unit, 0);
    ASSERT_FALSE(view.refreshes.empty());
    EXPECT_EQ(view.refreshes.back(), 0);
    EXPECT_EQ(view.scroll, CSize(s->GetExtent().Width(), s->GetExtent().Height()));
    EXPECT_EQ(s->GetTotals().m_nIndoorCount, 1);
}

TEST_F(RecalculateTest, CheckOfAnIncompleteDesignOffersTheHeightCheck)
{
    SYSTEST_NEEDS_LIBRARY();
    SYSTEST_NEEDS_LAYOUT();
    CSystem* s = AddSystem("K");
    int ran = 0;
    CHeightLimitationCheck* seen = nullptr;
    // The dialog gets the height check itself as its data, which lets the handler see that it was
    // opened with the layout of this system's series.
    m_ui.OnDialog(CHeightLimitationCheck::kDialogId, [&](void* data) {
        ++ran;
        seen = static_cast<CHeightLimitationCheck*>(data);
        EXPECT_EQ(seen->GetLayoutKind(), kHeightLayoutK);
        return kIdCancel;
    });
    // The answer has to be queued before the call, because CheckSystem shows its question and acts
    // on the reply before it returns.
    m_ui.QueueAnswer(kIdYes);
    s->CheckSystem();   // no outdoor model: the design is not complete
    ASSERT_EQ(m_ui.messages.size(), 1u);
    EXPECT_EQ(m_ui.messages[0].text, QStringLiteral("Please complete the system design.\n\nDo you want to check the height "
                                                     "difference between each component?"));
    EXPECT_EQ(m_ui.messages[0].style, unsigned(kMbYesNo | kMbIconError));
    EXPECT_EQ(ran, 1);
    // Answering No must end there: the counter stays at 1 from the first round.
    m_ui.QueueAnswer(kIdNo);
    s->CheckSystem();
    EXPECT_EQ(ran, 1);
}

// Label sizes are remembered between extent updates: a changed unit setting,
// error text or font must still reach the extent.
TEST_F(RecalculateTest, ExtentFollowsTheLabelTexts)
{
    SYSTEST_NEEDS_LAYOUT();
    CSystem* s = AddSystem("K");
    RecordingView view(m_doc.get());
    s->AttachView(&view);
    CDevice* unit = Hang(s->GetRoot(), 0, 17, "ROKA-P50");
    unit->Attribute()->m_dCoolingCapacity = 5.6;
    // With capacities on and error texts off, the capacity label is what can move the right edge,
    // so a change in the extent comes from its text.
    s->SetShowCapacityCooling(1);
    s->SetShowErrorMessage(0);
    auto right = [s] {
        s->UpdateExtent();
        return s->GetExtent().right;
    };
    const int kw = right();
    // 5.6 kW is about 19,108 Btu/h. Nothing on the device changes, so a remembered label size that
    // ignores the unit setting would return the old edge here, or fail to come back to it two
    // steps later.
    m_app->SetUnitBtu(1);
    const int btu = right();
    EXPECT_GT(btu, kw);   // "19,108Btu/h" is wider than "5.60kW"
    m_app->SetUnitBtu(0);
    EXPECT_EQ(right(), kw);

    s->SetShowCapacityCooling(0);
    s->SetShowErrorMessage(1);
    const int bare = right();
    // The mark changes the label text without any call that announces it to the extent, so the
    // remembered size has to be tied to the text.
    unit->SetErrorMark(1, QStringLiteral("Furthest Actual"));
    const int marked = right();
    EXPECT_GT(marked, bare);
    // The font is set for the class, not for one object, so it must be reset or later tests would
    // measure with size 30. The reset also shows that the extent shrinks back exactly.
    CGraphicsContext::SetFontSpec(QStringLiteral("Sans Serif"), 30);
    EXPECT_GT(right(), marked);
    CGraphicsContext::ResetFontSpec();
    EXPECT_EQ(right(), marked);
}

// A packaged multi takes the sorted capacity codes below its distribution
// pipe to the combination rows of its outdoor model, and each unit to its chart.
TEST_F(RecalculateTest, PackagedMultiCombinationFollowsRowsAndCharts)
{
    LoadCatalogue(CatalogueText()
                      .OutdoorKind("TU", "TAVT-P140", "ITEM_ODUSIZ3", {{10, "140"}, {106, "3"}, {108, "2"}})
                      .Indoor("TU", "RT-P35", 35)
                      .Indoor("TU", "RT-P50", 50)
                      .Indoor("TU", "RT-P71", 71)
                      .Branch("TU", "TAV-D3", "ITEM_DISPIPE3", 3));
    // Chart rows: model, 18 area flags, then the allowed flag per chart index.
    auto chart = [](const char* model, bool allowedAtTwo) {
        std::string row = std::string("chart,") + model;
        // Counting from 2 to 19 gives the 18 area flags. The 51 flags after them are numbered from
        // 0, so index 2 is the third. That is the entry read for this outdoor model, whose record
        // holds 2 in column 108.
        for (int i = 2; i < 20; ++i)
            row += ",1";
        for (int i = 0; i < 51; ++i)
            row += i == 2 && !allowedAtTwo ? ",0" : ",1";
        return row + "\r\n";
    };
    // The units are always 35, 71 and, unless a port stays open, 50. Against "35,50,63" a full
    // pipe gives 0, but the same row gives 1 with a port open: a combination is not judged until
    // the pipe is filled. A matching row is not enough either, since one refusing chart turns the
    // answer to 0.
    const struct {
        const char* what;
        const char* combination;
        bool p71Allowed;
        bool emptySlot;
        int answer;
    } cases[] = {
        {"matching row", "35,50,71", true, false, 1},
        {"no matching row", "35,50,63", true, false, 0},
        {"a unit the chart refuses", "35,50,71", false, false, 0},
        {"an open port", "35,50,63", true, true, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts with an empty catalogue; otherwise the "35,50,71" row of the first case
        // could match in the second.
        m_app->VuvMultis = std::make_unique<CVuvMultiCatalogue>();
        const std::string text = std::string("spec,TAVT-P140,3,") + c.combination + ",0\r\n" + chart("RT-P35", true)
            + chart("RT-P50", true) + chart("RT-P71", c.p71Allowed);
        ParseVuvMultiText(text, *m_app->VuvMultis);
        CSystem* s = AddSystem("TU");
        s->GetRoot()->SetModel(QStringLiteral("TAVT-P140"));
        CDevice* pipe = Hang(s->GetRoot(), 0, 50, "TAV-D3");
        ASSERT_EQ(pipe->GetDeviceType(), int(kDeviceTypeDistribution));
        // Branch order is not capacity order.
        Hang(pipe, 0, 17, "RT-P71");
        // The ports hold 71, 35, 50 in order, and the row lists 35, 50, 71, so the codes must be
        // sorted before they are compared.
        Hang(pipe, 1, 17, "RT-P35");
        if (!c.emptySlot)
            Hang(pipe, 2, 17, "RT-P50");
        EXPECT_EQ(s->CheckPackagedCombination(), c.answer);
    }
}

// A "DLV" indoor model that the combination list does not pair with the
// outdoor model adds the combination line to what the library reports.
TEST_F(RecalculateTest, SmallMultiCombinationListJoinsTheRecalculation)
{
    SYSTEST_NEEDS_LIBRARY();
    SYSTEST_NEEDS_LAYOUT();
    LoadCatalogue(CatalogueText()
                      .OutdoorKind("DLV", "TAVD-P60", "ITEM_ODUSIZ13", {{10, "60"}, {21, "100"}, {23, "8"}, {107, "0"}})
                      .Indoor("DLV", "RD-P25", 25));
    const QString line = QStringLiteral("The selected indoor unit cannot be connected to the selected outdoor unit.\n");
    for (const bool paired : {true, false}) {
        SCOPED_TRACE(paired ? "paired" : "not paired");
        // In the second round the list stays empty, so the same outdoor and indoor models count as
        // not paired.
        m_app->IuOuSets = std::make_unique<CIuOuSetSpecList>();
        if (paired)
            ParseIuOuSetText("DLV,TAVD-P60,Wall mounted type,RD-P25,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1\r\n", *m_app->IuOuSets);
        CSystem* s = AddSystem("DLV");
        s->SetNetworkFlag(1);
        s->GetRoot()->SetModel(QStringLiteral("TAVD-P60"));
        RecordingView view(m_doc.get());
        s->AttachView(&view);
        Hang(s->GetRoot(), 0, 17, "RD-P25");
        // Setting up the system may already have shown something, and the test reads the first
        // message.
        m_ui.messages.clear();
        s->Relayout();
        s->Recalculate(nullptr, 1);
        const QString shown = m_ui.messages.empty() ? QString() : m_ui.messages[0].text;
        // The library may add lines of its own after this one, so just the beginning of the text
        // is compared.
        EXPECT_EQ(shown.startsWith(line), !paired) << shown.toStdString();
        if (!paired) {
            EXPECT_GE(view.dragEnds, 1);
            // Without messages the check still ends the drag, silently.
            m_ui.messages.clear();
            // The 0 suppresses the combination line as well; compare the wet bulb question, which
            // ignores it.
            s->Recalculate(nullptr, 0);
            EXPECT_TRUE(m_ui.messages.empty());
        }
    }
}
