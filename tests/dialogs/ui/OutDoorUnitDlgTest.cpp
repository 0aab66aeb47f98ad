/*
 * Opens the outdoor unit dialog on a small catalogue written in code and checks what it shows,
 * what it refuses and what OK writes into the unit's attribute. A test makes a system and an
 * attribute, opens the dialog on both, reaches the controls by their numeric ids and presses OK
 * (1) or Cancel (2) from a function that runs while the dialog is driven. Messages land in
 * m_ui.messages and pile up there, so a test that counts them after an earlier step clears the
 * list first. Unit settings such as feet, Celsius and water flow must be set before the dialog
 * opens, because its texts are filled at that point. The voltage tests add a UL area and system on
 * top of the same rows.
 */
#include "OutdoorTestSupport.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

#include "catalogue/ReplacePipeSizeMap.h"
#include "dialogs/ui/OutDoorUnitDlg.h"
#include "dialogs/ui/OutdoorDetail.h"
#include "model/OutdoorAttribute.h"

using namespace dlgtest;

namespace {

// Reads the text a user sees, whatever kind of control holds it. A null or unsupported widget
// gives an empty string too, so a comparison with an empty text cannot tell a missing control from
// an empty one.
QString Text(QWidget* w)
{
    if (auto* e = qobject_cast<QLineEdit*>(w))
        return e->text();
    if (auto* l = qobject_cast<QLabel*>(w))
        return l->text();
    if (auto* c = qobject_cast<QComboBox*>(w))
        return c->currentText();
    if (auto* b = qobject_cast<QAbstractButton*>(w))
        return b->text();
    return {};
}

// The rows below are chosen so that each layout, limit or series rule has a model that triggers
// it. Changing a row's values changes the expected texts in several tests.
class OutDoorUnitDlgTest : public OutdoorTest {
protected:
    void SetUp() override
    {
        OutdoorTest::SetUp();
        CatalogueText t;
        // One row with the seacoast mark gives two list entries, the plain name and the same name
        // with "-BS". The four K rows without a UL mark therefore make a list of five.
        OutdoorRow(t, "K", "TAVK-P200YHM-A", {.modeType = 4, .seacoast = 1});
        OutdoorRow(t, "K", "TAVK-P250YHM-A", {.capacity = 250, .modeType = 2});
        // The address count is the number of modules: 3 here and 2 for the P500. The type OD13
        // leads to the five-pipe layout, OD12 to the three-pipe one. The P700 is put in before the
        // P500 although the list is expected the other way round.
        OutdoorRow(t, "K", "TAVK-P700YHM-A", {.type = "OD13", .capacity = 700, .hp = 28.0, .addresses = 3});
        OutdoorRow(t, "K", "TAVK-P500YHM-A", {.type = "OD12", .capacity = 500, .addresses = 2});
        // The UL rows are absent from the list of a plain K system and make up the list in the
        // voltage tests. There the letter before "HMU" decides the voltage choice: T for the first
        // button, Y for the second.
        OutdoorRow(t, "K", "TAVK-P072THMU-A", {.ul = "1"});
        OutdoorRow(t, "K", "TAVK-P072YHMU-A", {.ul = "1"});
        OutdoorRow(t, "K", "TAVK-P096YHMU-A", {.capacity = 280, .ul = "1"});
        // The flows are in m3/h. The nominal 5.16 is 86 L/min, since 5.16 * 1000 / 60 = 86, and
        // the limits 3.44 and 6.88 return in the range messages.
        OutdoorRow(t, "WK", "TAWK-P200YLM-A",
                   {.type = "OD8", .brine = 1, .flow = 5.16, .flowMin = 3.44, .flowMax = 6.88});
        OutdoorRow(t, "WK", "TAWK-P300YLM-A",
                   {.type = "OD8", .capacity = 300, .flow = 7.74, .flowMin = 5.16, .flowMax = 10.32});
        OutdoorRow(t, "TU", "TAZL-ZRP100VKA", {.type = "ODUSIZ3", .category = "VUV"});
        // The tests on a "DOA" system open this model, although its row stands under another
        // series.
        OutdoorRow(t, "VMK", "TADK-P200YHM", {.type = "OD104"});
        OutdoorRow(t, "ZV", "TAZV-RP200YHM", {.type = "OD110", .reuse = 1});
        LoadCatalogue(t);
        // The third column separates the pipes: 0 lists liquid sizes (9.52 and 12.7) and 1 lists
        // gas sizes (19.05). The two combo boxes of the replacement series are filled from these
        // rows.
        m_app->GetReplacePipeSizeMap()->LoadText("ZV,0,0,9.52\r\nZV,0,0,12.7\r\nZV,0,1,19.05\r\n");
    }
    void TearDown() override
    {
        // The test that switches to feet does not switch back, so metres are restored here for
        // whatever runs next.
        SetFeet(0);
        OutdoorTest::TearDown();
    }
    // A dialog opened as the piping view opens it.
    std::unique_ptr<COutDoorUnitDlg> Open(CSystem* s, COutDoorAttribute* a, int designFlag = 0)
    {
        // The system goes in before the attribute, and everything is set before OnInitDialog,
        // which fills the controls from it. The dialog writes to the attribute on OK, so the
        // caller must keep the attribute alive longer than the dialog; declaring it first does
        // that.
        auto dlg = std::make_unique<COutDoorUnitDlg>();
        dlg->m_pSystem = s;
        dlg->SetAttribute(a);
        // An attribute without a model has nothing to select in the list, so the start selection
        // is made from the system's series instead.
        if (a->GetModelName().isEmpty())
            dlg->SetInitialSelection(s->GetTypeName(), {}, {});
        dlg->m_nDesignConditionFlag = designFlag;
        dlg->OnInitDialog();
        return dlg;
    }
    // The attribute stands alone and hangs on no device. That is enough for tests of fields and
    // limits, but rules that walk the device tree need the root's own attribute.
    static std::unique_ptr<COutDoorAttribute> Attribute(const char* model)
    {
        auto a = std::make_unique<COutDoorAttribute>();
        a->SetModelName(QString::fromLatin1(model));
        return a;
    }
    // Asks for isHidden and not isVisible, because children of a dialog that has not been shown
    // are not visible whatever their own state. A child of a hidden group still counts as shown
    // here, and a missing control counts as not shown.
    static bool Shown(QWidget* w) { return w && !w->isHidden(); }
};

TEST_F(OutDoorUnitDlgTest, OpensWithTheUnitsModelAndItsPanel)
{
    CSystem* s = System("K", "", 0);
    auto a = Attribute("TAVK-P250YHM-A");
    auto dlg = Open(s, a.get());
    // The check runs before the others and prints the missing texts, so a gap in the text table is
    // named directly instead of surfacing as a failed caption.
    EXPECT_TRUE(dlg->MissingTexts().isEmpty()) << dlg->MissingTexts().join(QLatin1Char(' ')).toStdString();
    EXPECT_EQ(Items(Ctl(dlg.get(), 1000)),
              L({"TAVK-P200YHM-A", "TAVK-P200YHM-A-BS", "TAVK-P250YHM-A", "TAVK-P500YHM-A", "TAVK-P700YHM-A"}));
    EXPECT_EQ(Text(Ctl(dlg.get(), 1000)), QStringLiteral("TAVK-P250YHM-A"));
    EXPECT_EQ(Text(Ctl(dlg.get(), 1043)), QStringLiteral("8HP"));
    EXPECT_EQ(Text(Ctl(dlg.get(), 1014)), QStringLiteral("22.4kW [Cooling]"));
    EXPECT_EQ(Text(Ctl(dlg.get(), 1002)), QStringLiteral("17"));
    EXPECT_EQ(dlg->PictureId(), 155);
    EXPECT_TRUE(Ctl(dlg.get(), 2)->isEnabled());
    EXPECT_TRUE(Shown(Ctl(dlg.get(), 1513)));       // a "-BS" entry is listed
    EXPECT_FALSE(Shown(Ctl(dlg.get(), 1514)));      // no voltage choice
    EXPECT_FALSE(Shown(Ctl(dlg.get(), 1499)));      // no brine model
    EXPECT_TRUE(Shown(Ctl(dlg.get(), 1504)));       // operation modes of type 2
    EXPECT_EQ(Text(Ctl(dlg.get(), 1503)), QStringLiteral("COP Priority mode"));
    EXPECT_FALSE(Shown(Ctl(dlg.get(), 1505)));
    EXPECT_FALSE(Shown(Ctl(dlg.get(), 1052)));      // not water-cooled
    EXPECT_FALSE(Shown(Ctl(dlg.get(), 1525)));      // not DOA
    EXPECT_FALSE(Shown(Ctl(dlg.get(), 1537)));      // not the replacement series
    EXPECT_FALSE(Shown(Ctl(dlg.get(), 1461)));      // no design panel
    EXPECT_FALSE(Shown(Ctl(dlg.get(), 1042)));
}

// Switches one open dialog from five pipes to three, which proves that the main pipe's column
// moves back and is not merely placed right when the dialog opens.
TEST_F(OutDoorUnitDlgTest, EachLayoutShowsItsRowsAndTheMainPipesColumn)
{
    CSystem* s = System("K");
    auto a = Attribute("TAVK-P700YHM-A");
    auto dlg = Open(s, a.get());
    EXPECT_EQ(dlg->Layout(), COutdoorUnitRules::kFivePipes);
    // With five pipes 1016 shows and 1009 is hidden; with three pipes it is the other way round.
    // The main pipe's length box 1008 is shown in both.
    for (int id : {1230, 1231, 1232, 1234, 1235, 1006, 1007, 1017, 1018, 1008, 1016, 1233})
        EXPECT_TRUE(Shown(Ctl(dlg.get(), id))) << id;
    for (int id : {1010, 1228, 1009, 1229, 1015})
        EXPECT_FALSE(Shown(Ctl(dlg.get(), id))) << id;
    // Positions mean something only after the layout has run, and showing the dialog makes it run.
    dlg->show();
    // The main pipe stands in column E, right of D.
    EXPECT_GT(Ctl(dlg.get(), 1008)->x(), Ctl(dlg.get(), 1018)->x());
    EXPECT_EQ(Ctl(dlg.get(), 1235)->x(), Ctl(dlg.get(), 1008)->x());
    EXPECT_EQ(dlg->PictureId(), 364);
    SaveScreenshot(dlg.get(), QStringLiteral("outdoor_unit_five_pipes"));

    // Three pipes: the main pipe back at its own place as C.
    auto* list = qobject_cast<QComboBox*>(Ctl(dlg.get(), 1000));
    list->setCurrentText(QStringLiteral("TAVK-P500YHM-A"));
    EXPECT_EQ(dlg->Layout(), COutdoorUnitRules::kThreePipes);
    // Hiding and showing rows merely posts a layout request. Without delivering it and activating
    // the layout, the x values below could still be those of the five-pipe arrangement.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    dlg->layout()->activate();
    for (int id : {1230, 1231, 1232, 1006, 1007, 1008, 1009})
        EXPECT_TRUE(Shown(Ctl(dlg.get(), id))) << id;
    for (int id : {1234, 1235, 1017, 1018, 1016})
        EXPECT_FALSE(Shown(Ctl(dlg.get(), id))) << id;
    EXPECT_GT(Ctl(dlg.get(), 1008)->x(), Ctl(dlg.get(), 1007)->x());
    EXPECT_EQ(Ctl(dlg.get(), 1232)->x(), Ctl(dlg.get(), 1008)->x());
    EXPECT_EQ(dlg->PictureId(), 363);
    dlg->hide();
}

// "Ref." typed one character past its 20: the field keeps 20, OK stores
// them, and the dialog opened again on the unit shows them whole.
TEST_F(OutDoorUnitDlgTest, RefStopsAtItsLimitAndShowsWholeAgain)
{
    // The attribute lives outside the inner block, so the second dialog gets its text from what OK
    // stored and from nothing left over in the first dialog.
    CSystem* s = System("K");
    auto a = Attribute("TAVK-P200YHM-A");
    {
        auto dlg = Open(s, a.get());
        SetText(Ctl(dlg.get(), 1386), "");
        // The text is sent as single keys, as a user would enter it, so the 21st "r" meets the
        // edit's own limit.
        TypeKeys(Ctl(dlg.get(), 1386), QString(21, QLatin1Char('r')));
        EXPECT_EQ(Text(Ctl(dlg.get(), 1386)), QString(20, QLatin1Char('r')));
        EXPECT_EQ(Drive(*dlg, [](QDialog* d) { Click(Ctl(d, 1)); }), kIdOk);
    }
    EXPECT_EQ(a->GetRefText(), QString(20, QLatin1Char('r')));
    auto again = Open(s, a.get());
    EXPECT_EQ(Text(Ctl(again.get(), 1386)), a->GetRefText());
}

// Whatever the layout, the main pipe's length and bend boxes are captioned
// by a text standing over their column: a letter where the layout letters
// its pipes, else "Main pipe" ("0.0 m" and "0 bend" alone name no pipe).
TEST_F(OutDoorUnitDlgTest, TheMainPipesBoxesAreCaptionedInEveryLayout)
{
    CSystem* s = System("K");
    const struct {
        const char* model;
        COutdoorUnitRules::PipeLayout layout;
        const char* caption;
    } cases[] = {
        {"TAVK-P200YHM-A", COutdoorUnitRules::kMainOnly, "Main pipe"},
        {"TAVK-P500YHM-A", COutdoorUnitRules::kThreePipes, "C"},
        {"TAVK-P700YHM-A", COutdoorUnitRules::kFivePipes, "E"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.model);
        auto a = Attribute(c.model);
        auto dlg = Open(s, a.get());
        ASSERT_EQ(dlg->Layout(), c.layout);
        // The label search uses isVisible and real positions, so the dialog has to be on screen
        // with its layout carried out.
        dlg->show();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        dlg->layout()->activate();
        QWidget* length = Ctl(dlg.get(), 1008);
        ASSERT_TRUE(Shown(length));
        QStringList over;
        for (QLabel* l : dlg->findChildren<QLabel*>()) {
            // Drops labels that are hidden, empty or not above the length box. What remains can
            // still stand in another column or much higher up.
            if (!l->isVisible() || l->text().isEmpty() || l->y() >= length->y())
                continue;
            const QPoint at = l->mapTo(dlg.get(), QPoint(0, 0));
            const QPoint edit = length->mapTo(dlg.get(), QPoint(0, 0));
            // A caption must start at the same x as the box and lie less than two box heights
            // above it. With a box 20 pixels high, a label 39 pixels higher counts and one 40
            // pixels higher does not.
            if (at.x() == edit.x() && edit.y() - at.y() < 2 * length->height())
                over << l->text();
        }
        // Comparing the whole list also catches a second text left over the column, such as a "C"
        // that stays when the layout turns to "E".
        EXPECT_EQ(over, QStringList{QString::fromLatin1(c.caption)});
        dlg->hide();
    }
}

// Fills the fields, presses OK once and compares the attribute field by field, including two that
// must come through unchanged: the heating mode and the water flow.
TEST_F(OutDoorUnitDlgTest, OkWritesEveryFieldOfTheAttribute)
{
    SetFeet(1);
    CSystem* s = System("K");
    auto a = Attribute("TAVK-P200YHM-A");
    a->m_dPipeLength = 10.0;
    // The stored value is not the button's index: 4 is shown as index 2 and must be turned back
    // into 4 on OK, which the check after OK confirms.
    a->m_nHeatingMode = 4;
    a->m_dWaterFlow = 2.5;
    auto dlg = Open(s, a.get());
    EXPECT_EQ(Text(Ctl(dlg.get(), 1008)), QStringLiteral("32.8"));
    EXPECT_EQ(Text(Ctl(dlg.get(), 1009)), QStringLiteral("feet"));
    EXPECT_EQ(dlg->RadioIndex({1502, 1503, 1505}), 2);       // stored 4 shows as the third button
    EXPECT_EQ(Text(Ctl(dlg.get(), 1503)), QStringLiteral("High Heating Performance mode"));
    auto* list = qobject_cast<QComboBox*>(Ctl(dlg.get(), 1000));
    // The "-BS" mark exists only in the list. On OK it is split off, so the attribute gets the
    // plain model name and the seacoast flag 1.
    list->setCurrentText(QStringLiteral("TAVK-P200YHM-A-BS"));
    SetText(Ctl(dlg.get(), 1008), "");
    // Retyping the shown text makes the rounded figure the new value: 32.8 feet become 9.99744 m,
    // not the 10.0 m the attribute started with.
    TypeKeys(Ctl(dlg.get(), 1008), QStringLiteral("32.8"));
    SetText(Ctl(dlg.get(), 1049), "3");
    // 51 is the lowest address a K system accepts, so this also covers the lower bound.
    SetText(Ctl(dlg.get(), 1054), "51");
    SetText(Ctl(dlg.get(), 1386), "Roof");
    EXPECT_EQ(Drive(*dlg, [](QDialog* d) { Click(Ctl(d, 1)); }), kIdOk);
    EXPECT_TRUE(m_ui.messages.empty());
    EXPECT_EQ(a->GetModelName(), QStringLiteral("TAVK-P200YHM-A"));
    EXPECT_EQ(dlg->GetModelName(), QStringLiteral("TAVK-P200YHM-A"));
    EXPECT_EQ(a->m_bSeacoast, 1);
    EXPECT_NEAR(a->m_dPipeLength, 32.8 * 0.3048, 1e-9);
    EXPECT_EQ(a->m_nBends, 3);
    EXPECT_EQ(a->m_nHeatingMode, 4);
    EXPECT_EQ(a->GetRefText(), QStringLiteral("Roof"));
    EXPECT_EQ(a->GetAddress(0), 51);
    EXPECT_DOUBLE_EQ(a->m_dWaterFlow, 2.5);   // not water-cooled: kept
    EXPECT_EQ(a->m_bLiquidSizeGiven, 0);

    // Reopening selects the "-BS" entry again.
    auto again = Open(s, a.get());
    EXPECT_EQ(Text(Ctl(again.get(), 1000)), QStringLiteral("TAVK-P200YHM-A-BS"));
}

// One edit serves the whole unit: the typed number goes to the first module and the others count
// up from it. With three modules 70 gives 70, 71 and 72.
TEST_F(OutDoorUnitDlgTest, AddressesFollowTheModulesAndAnEmptyTextClearsThem)
{
    CSystem* s = System("K");
    auto a = Attribute("TAVK-P700YHM-A");
    a->SetAddress(0, 60);
    auto dlg = Open(s, a.get());
    EXPECT_EQ(Text(Ctl(dlg.get(), 1054)), QStringLiteral("60"));
    SetText(Ctl(dlg.get(), 1054), "70");
    ASSERT_EQ(Drive(*dlg, [](QDialog* d) { Click(Ctl(d, 1)); }), kIdOk);
    EXPECT_EQ(a->m_addresses.GetSize(), 3);
    EXPECT_EQ(a->GetAddress(0), 70);
    EXPECT_EQ(a->GetAddress(2), 72);

    auto empty = Open(s, a.get());
    // An empty text is valid and means no address. It sets the modules to -1, the same value a new
    // attribute has.
    SetText(Ctl(empty.get(), 1054), "");
    ASSERT_EQ(Drive(*empty, [](QDialog* d) { Click(Ctl(d, 1)); }), kIdOk);
    EXPECT_EQ(a->GetAddress(0), -1);
    EXPECT_EQ(a->GetAddress(2), -1);
}

// K systems take 51 to 100 and TU systems 1 to 50. The cases lie just below each range, except
// 101, which is beyond the upper bound of both.
TEST_F(OutDoorUnitDlgTest, AddressRangesBySeriesKeepTheDialogOpen)
{
    struct Case {
        const char* series;
        const char* model;
        const char* address;
        const char* message;
    } cases[] = {
        {"K", "TAVK-P250YHM-A", "50", "The Q-BUS address must be between 51 and 100"},
        {"TU", "TAZL-ZRP100VKA", "0", "The Q-BUS address must be between 1 and 50"},
        {"TU", "TAZL-ZRP100VKA", "101", "The Q-BUS address must be between 1 and 50"},
    };
    for (const Case& c : cases) {
        CSystem* s = System(c.series);
        // A TU system without a network hides the address row, and a hidden edit gives no address,
        // so the range check would have nothing to refuse.
        s->SetNetworkFlag(1);
        auto a = Attribute(c.model);
        auto dlg = Open(s, a.get());
        m_ui.messages.clear();
        SetText(Ctl(dlg.get(), 1054), c.address);
        int open = 0;
        // The visibility is noted right after the click, while the drive is still running;
        // afterwards the dialog is closed in any case.
        Drive(*dlg, [&](QDialog* d) {
            Click(Ctl(d, 1));
            open = d->isVisible();
            // Cancel is disabled for TU systems. It is enabled here so that a dialog which refused
            // OK can still be left.
            Ctl(d, 2)->setEnabled(true);
        });
        EXPECT_TRUE(open) << c.series;
        ASSERT_EQ(m_ui.messages.size(), 1u) << c.series;
        EXPECT_EQ(m_ui.messages[0].text, QString::fromLatin1(c.message));
        EXPECT_EQ(a->GetAddress(0), -1);
    }
}

TEST_F(OutDoorUnitDlgTest, CancelWritesNothingAndIsDisabledForPackagedAndDoaSystems)
{
    CSystem* k = System("K");
    auto a = Attribute("TAVK-P250YHM-A");
    a->m_dPipeLength = 5.0;
    auto dlg = Open(k, a.get());
    SetText(Ctl(dlg.get(), 1008), "40");
    EXPECT_EQ(Drive(*dlg, [](QDialog* d) { Click(Ctl(d, 2)); }), kIdCancel);
    EXPECT_DOUBLE_EQ(a->m_dPipeLength, 5.0);

    for (const char* series : {"TU", "DOA"}) {
        CSystem* s = System(series);
        // Both models come from the rows of SetUp. The attribute is declared before the dialog, so
        // it outlives it in each pass.
        auto b = Attribute(std::string(series) == "TU" ? "TAZL-ZRP100VKA" : "TADK-P200YHM");
        auto d = Open(s, b.get());
        EXPECT_FALSE(Ctl(d.get(), 2)->isEnabled()) << series;
        d->show();
        // Qt turns Escape into a reject of the dialog, which has to be stopped separately from the
        // disabled button.
        QTest::keyClick(d.get(), Qt::Key_Escape);
        EXPECT_TRUE(d->isVisible()) << series;   // Escape does not cancel
        d->close();
        EXPECT_TRUE(d->isVisible()) << series;   // nor the close button
        // With Cancel enabled again the reject goes through, so no visible dialog is carried into
        // the next pass.
        Ctl(d.get(), 2)->setEnabled(true);
        d->reject();
    }
}

// The row's limits are shown in the chosen unit. For L/min, 3.44 and 6.88 m3/h are 57.33 and
// 114.67, printed as 57 and 115. The typed 200 is 12 m3/h and so too high, while the attribute
// keeps its 5.16.
TEST_F(OutDoorUnitDlgTest, WaterFlowLimitsInTheDisplayUnit)
{
    struct Case {
        int unit;
        const char* typed;
        const char* message;
    } cases[] = {
        {1, "200", "Error in the range of water flow rate: Enter value between 57 and 115"},
        {2, "1", "Error in the range of water flow rate: Enter value between 2.03 and 4.04"},
        {0, "7", "Error in the range of water flow rate: Enter value between 3.44 and 6.88"},
    };
    for (const Case& c : cases) {
        SetSetting("unit_waterflow", c.unit);
        CSystem* s = System("WK");
        auto a = Attribute("TAWK-P200YLM-A");
        a->m_dWaterFlow = 5.16;
        auto dlg = Open(s, a.get());
        m_ui.messages.clear();
        SetText(Ctl(dlg.get(), 1052), c.typed);
        Drive(*dlg, [](QDialog* d) { Click(Ctl(d, 1)); });
        ASSERT_EQ(m_ui.messages.size(), 1u) << c.unit;
        EXPECT_EQ(m_ui.messages[0].text, QString::fromLatin1(c.message));
        EXPECT_DOUBLE_EQ(a->m_dWaterFlow, 5.16);
    }
    // In range: stored in m3/h.
    SetSetting("unit_waterflow", 1);
    CSystem* s = System("WK");
    auto a = Attribute("TAWK-P200YLM-A");
    a->m_dWaterFlow = 5.16;
    auto dlg = Open(s, a.get());
    EXPECT_EQ(Text(Ctl(dlg.get(), 1052)), QStringLiteral("86.00"));
    EXPECT_EQ(Text(Ctl(dlg.get(), 1011)), QStringLiteral("L/min"));
    // 100 L/min is 100 * 60 / 1000 = 6.0 m3/h, which lies between 3.44 and 6.88.
    SetText(Ctl(dlg.get(), 1052), "100");
    ASSERT_EQ(Drive(*dlg, [](QDialog* d) { Click(Ctl(d, 1)); }), kIdOk);
    EXPECT_NEAR(a->m_dWaterFlow, 6.0, 1e-9);
}

// On opening, the unit's stored 7.0 is shown and not the 7.74 of its row. Choosing another model
// replaces it with that row's 5.16, since the old 7.0 would exceed the new model's maximum of
// 6.88.
TEST_F(OutDoorUnitDlgTest, ModelChangeShowsTheEntrysFlowAndBrineRow)
{
    CSystem* s = System("WK");
    auto a = Attribute("TAWK-P300YLM-A");
    a->m_dWaterFlow = 7.0;
    auto dlg = Open(s, a.get());
    EXPECT_EQ(Text(Ctl(dlg.get(), 1052)), QStringLiteral("7.00"));
    EXPECT_FALSE(Shown(Ctl(dlg.get(), 1497)));
    qobject_cast<QComboBox*>(Ctl(dlg.get(), 1000))->setCurrentText(QStringLiteral("TAWK-P200YLM-A"));
    EXPECT_EQ(Text(Ctl(dlg.get(), 1052)), QStringLiteral("5.16"));
    EXPECT_TRUE(Shown(Ctl(dlg.get(), 1499)));
    EXPECT_TRUE(Shown(Ctl(dlg.get(), 1497)));
    EXPECT_FALSE(Shown(Ctl(dlg.get(), 1501)));   // Methanol only in North America
    EXPECT_EQ(dlg->PictureId(), 598);
}

// The area is set after the base has loaded the catalogue and before a test opens a dialog,
// because the voltage choice depends on it.
class VoltageDlgTest : public OutDoorUnitDlgTest {
protected:
    void SetUp() override
    {
        OutDoorUnitDlgTest::SetUp();
        SetArea("USA (UL)");
    }
    // The voltage choice needs the system's UL flag as well as the project's refrigerant; the area
    // alone is set by the fixture.
    CSystem* UlSystem()
    {
        CSystem* s = System("K");
        s->SetUlFlag(1);
        Project().GetProjectProperty()->m_refrigerant = 3;
        return s;
    }
};

// The choice is derived from the stored model, so a Y model opens on index 1 with the two Y
// entries. Changing to index 0 rebuilds the list, and since the old model is no longer in it, the
// selection moves to the T entry.
TEST_F(VoltageDlgTest, TheUnitsModelChoosesTheVoltageAndAChangeRebuildsTheList)
{
    CSystem* s = UlSystem();
    auto a = Attribute("TAVK-P096YHMU-A");
    auto dlg = Open(s, a.get());
    EXPECT_EQ(dlg->VoltageMode(), 1);
    EXPECT_EQ(dlg->VoltageChoice(), 1);
    EXPECT_TRUE(qobject_cast<QRadioButton*>(Ctl(dlg.get(), 1515))->isChecked());
    EXPECT_TRUE(Shown(Ctl(dlg.get(), 1514)));
    EXPECT_FALSE(Shown(Ctl(dlg.get(), 1517)));
    EXPECT_EQ(Items(Ctl(dlg.get(), 1000)), L({"TAVK-P072YHMU-A", "TAVK-P096YHMU-A"}));
    EXPECT_EQ(Text(Ctl(dlg.get(), 1000)), QStringLiteral("TAVK-P096YHMU-A"));

    Click(Ctl(dlg.get(), 1514));
    EXPECT_EQ(Items(Ctl(dlg.get(), 1000)), L({"TAVK-P072THMU-A"}));
    EXPECT_EQ(Text(Ctl(dlg.get(), 1000)), QStringLiteral("TAVK-P072THMU-A"));
    EXPECT_EQ(dlg->GetModelName(), QStringLiteral("TAVK-P072THMU-A"));
}

TEST_F(VoltageDlgTest, AListEmptiedByTheFilterSelectsNothingAndOkRefuses)
{
    CSystem* s = UlSystem();
    auto a = Attribute("TAVK-P096YHMU-A");
    auto dlg = Open(s, a.get());
    // No "575V" in mode 1, but a stray click must not pick a model of nothing.
    dlg->OnVoltageClicked(2);
    EXPECT_TRUE(Items(Ctl(dlg.get(), 1000)).isEmpty());
    // Index -1 is what a Qt combo box reports with no selection. The horsepower text must be
    // cleared with it, or it would still describe the previous model.
    EXPECT_EQ(qobject_cast<QComboBox*>(Ctl(dlg.get(), 1000))->currentIndex(), -1);
    EXPECT_EQ(Text(Ctl(dlg.get(), 1043)), QString());
    m_ui.messages.clear();
    Drive(*dlg, [](QDialog* d) { Click(Ctl(d, 1)); });
    ASSERT_EQ(m_ui.messages.size(), 1u);
    EXPECT_EQ(m_ui.messages[0].text, QStringLiteral("The specified unit type is not available."));
    EXPECT_EQ(a->GetModelName(), QStringLiteral("TAVK-P096YHMU-A"));
}

// The catalogue of SetUp has no Q3 row, so the message appears while the start selection is made,
// before any dialog is opened. The K dialog is the counterpart that must find a model.
TEST_F(OutDoorUnitDlgTest, UnavailableSeriesShowsMessage239)
{
    CSystem* s = System("Q3");
    COutDoorUnitDlg dlg;
    dlg.m_pSystem = s;
    dlg.SetInitialSelection(QStringLiteral("Q3"), {}, {});
    EXPECT_TRUE(dlg.IsModelUnavailable());
    ASSERT_EQ(m_ui.messages.size(), 1u);
    EXPECT_EQ(m_ui.messages[0].text, QStringLiteral("The specified unit type is not available."));
    COutDoorUnitDlg k;
    k.m_pSystem = System("K");
    k.SetInitialSelection(QStringLiteral("K"), {}, {});
    EXPECT_FALSE(k.IsModelUnavailable());
}

TEST_F(OutDoorUnitDlgTest, DesignConditionsInFahrenheitWithAreaAndRecomputation)
{
    SetSetting("unit_celsius", 0);
    CSystem* s = System("K");
    auto a = Attribute("TAVK-P250YHM-A");
    a->m_dHeatingDryBulb = 7.0;
    a->m_dHeatingWetBulb = 6.0;
    // The last argument turns on the design condition panel. The attribute stays in Celsius and
    // the edits show Fahrenheit: 7.0 becomes 7 * 1.8 + 32 = 44.6, and the 95.0 for cooling stands
    // for 35.
    auto dlg = Open(s, a.get(), 1);
    EXPECT_TRUE(Shown(Ctl(dlg.get(), 1461)));
    EXPECT_FALSE(Shown(Ctl(dlg.get(), 1464)));    // not water-cooled
    EXPECT_EQ(Text(Ctl(dlg.get(), 1467)), QStringLiteral("95.0"));
    EXPECT_EQ(Text(Ctl(dlg.get(), 1243)), QStringLiteral("44.6"));
    // The humidity is not stored but worked out from dry bulb 7.0 and wet bulb 6.0. A one-degree
    // gap means nearly saturated air, hence the range instead of an exact figure.
    const int humidity = dlg->HeatingHumidity();
    EXPECT_GT(humidity, 80);
    EXPECT_LE(humidity, 100);
    EXPECT_FALSE(qobject_cast<QLabel*>(Ctl(dlg.get(), 1466))->pixmap().isNull());
    SaveScreenshot(dlg.get(), QStringLiteral("outdoor_unit_design_conditions"));

    // Typing a humidity recomputes the wet bulb when the edit is left.
    SetText(Ctl(dlg.get(), 1244), "50");
    // Setting the text does not move the focus, so the handler for leaving the edit is called by
    // hand. With the dry bulb unchanged, drier air must give a wet bulb below the former 6.0.
    dlg->OnDesignEditLeft(1244);
    EXPECT_EQ(dlg->HeatingHumidity(), 50);
    EXPECT_LT(dlg->HeatingWetBulb(), 6.0);
    // 150 shows "**" and OK refuses it with the bounds 0.0 and 100.0.
    SetText(Ctl(dlg.get(), 1244), "150");
    dlg->OnDesignEditLeft(1244);
    EXPECT_EQ(Text(Ctl(dlg.get(), 1244)), QStringLiteral("**"));
    m_ui.messages.clear();
    Drive(*dlg, [](QDialog* d) { Click(Ctl(d, 1)); });
    ASSERT_EQ(m_ui.messages.size(), 1u);
    EXPECT_EQ(m_ui.messages[0].text, QStringLiteral("Range Error  Min=0.0 Max=100.0"));
    EXPECT_EQ(m_ui.messages[0].style & kMbIconMask, unsigned(kMbIconError));

    // Dry bulb first: 109.0 F passes, 109.1 F does not.
    auto b = Open(s, a.get(), 1);
    SetText(Ctl(b.get(), 1243), "109.1");
    b->OnDesignEditLeft(1243);
    m_ui.messages.clear();
    Drive(*b, [](QDialog* d) { Click(Ctl(d, 1)); });
    // Later checks may add messages, so just the first one is compared, which is the one for the
    // dry bulb.
    ASSERT_FALSE(m_ui.messages.empty());
    EXPECT_EQ(m_ui.messages[0].text, QStringLiteral("Range Error  Min=-13.0 Max=109.0"));
}

// The conditions are checked even when their panel is hidden. Both values are out of range, and
// the single message with the cooling bounds shows that the first failure ends the checks.
TEST_F(OutDoorUnitDlgTest, RangeChecksRunInOrderWithTheGroupHidden)
{
    CSystem* s = System("K");
    auto a = Attribute("TAVK-P250YHM-A");
    a->m_dCoolingDryBulb = 60.0;   // out of range
    a->m_dHeatingDryBulb = 50.0;   // out of range too, checked later
    auto dlg = Open(s, a.get(), 0);
    EXPECT_FALSE(Shown(Ctl(dlg.get(), 1461)));
    Drive(*dlg, [](QDialog* d) { Click(Ctl(d, 1)); });
    ASSERT_EQ(m_ui.messages.size(), 1u);
    EXPECT_EQ(m_ui.messages[0].text, QStringLiteral("Range Error  Min=-10.0 Max=52.0"));
    // A refused OK writes nothing, not even fields that have passed no check of their own.
    EXPECT_EQ(a->m_dPipeLength, 0.0);

    a->m_dCoolingDryBulb = 30.0;
    a->m_dHeatingDryBulb = 2.0;
    a->m_dHeatingWetBulb = 1.0;
    auto ok = Open(s, a.get(), 0);
    SetText(Ctl(ok.get(), 1008), "12");
    ASSERT_EQ(Drive(*ok, [](QDialog* d) { Click(Ctl(d, 1)); }), kIdOk);
    EXPECT_DOUBLE_EQ(a->m_dCoolingDryBulb, 30.0);
    EXPECT_DOUBLE_EQ(a->m_dPipeLength, 12.0);
}

// The limits 60 and 80 are themselves allowed: 59 is refused and 80 is stored. Both attempts run
// in one drive, as the second OK is what closes a dialog whose Cancel is disabled.
TEST_F(OutDoorUnitDlgTest, DoaHumiditiesAreCheckedAndWritten)
{
    CSystem* s = System("DOA");
    auto a = Attribute("TADK-P200YHM");
    auto dlg = Open(s, a.get());
    EXPECT_TRUE(Shown(Ctl(dlg.get(), 1525)));
    EXPECT_EQ(Text(Ctl(dlg.get(), 1525)), QStringLiteral("60"));
    SetText(Ctl(dlg.get(), 1525), "59");
    int open = 0;
    Drive(*dlg, [&](QDialog* d) {
        Click(Ctl(d, 1));
        open = d->isVisible();
        SetText(Ctl(d, 1525), "80");
        SetText(Ctl(d, 1526), "70");
        Click(Ctl(d, 1));
    });
    EXPECT_TRUE(open);
    ASSERT_FALSE(m_ui.messages.empty());
    EXPECT_EQ(m_ui.messages[0].text, QStringLiteral("Range Error  Min=60.0 Max=80.0"));
    EXPECT_EQ(a->m_nCoolingHumidity, 80);
    EXPECT_EQ(a->m_nHeatingHumidity, 70);
}

// A pipe size is a pair of a "given" flag and a value. The stored 12.7 must preselect its entry
// and survive OK, while index 1 of the gas list is the first size after the automatic entry.
TEST_F(OutDoorUnitDlgTest, ReplacementSeriesWritesTheExistingPipes)
{
    CSystem* s = System("ZV");
    auto a = Attribute("TAZV-RP200YHM");
    a->m_bLiquidSizeGiven = 1;
    a->m_dLiquidSize = 12.7;
    auto dlg = Open(s, a.get());
    EXPECT_TRUE(Shown(Ctl(dlg.get(), 1537)));
    EXPECT_EQ(Items(Ctl(dlg.get(), 1537)), L({"Auto", "9.52", "12.7"}));
    EXPECT_EQ(Text(Ctl(dlg.get(), 1537)), QStringLiteral("12.7"));
    qobject_cast<QComboBox*>(Ctl(dlg.get(), 1538))->setCurrentIndex(1);
    ASSERT_EQ(Drive(*dlg, [](QDialog* d) { Click(Ctl(d, 1)); }), kIdOk);
    EXPECT_EQ(a->m_bLiquidSizeGiven, 1);
    EXPECT_DOUBLE_EQ(a->m_dLiquidSize, 12.7);
    EXPECT_EQ(a->m_bGasSizeGiven, 1);
    EXPECT_DOUBLE_EQ(a->m_dGasSize, 19.05);
}

TEST_F(OutDoorUnitDlgTest, EditFiltersOfLengthsAndTemperatures)
{
    CSystem* s = System("K");
    auto a = Attribute("TAVK-P250YHM-A");
    auto dlg = Open(s, a.get(), 1);
    // Each triple is the control, the keys typed and the text that remains; a key that does not
    // fit is dropped and the rest stays. Lengths take no minus sign and one decimal, temperatures
    // do take the minus, bends stop at two digits and addresses at three.
    ExpectTyped(dlg.get(), {{1008, "1.23", "1.2"},
                            {1008, "-5", "5"},
                            {1008, "1234", "123"},
                            {1467, "-5.5", "-5.5"},
                            {1467, "1234", "123"},
                            {1049, "123", "12"},
                            {1054, "1234", "123"}});
}

TEST_F(OutDoorUnitDlgTest, AreaChoiceFillsTheConditionsAndTheEmptyEntryKeepsThem)
{
    CSystem* s = System("WK");
    auto a = Attribute("TAWK-P200YLM-A");
    auto dlg = Open(s, a.get(), 1);
    EXPECT_TRUE(Shown(Ctl(dlg.get(), 1464)));   // water-cooled: inlet water shown
    const _area_data first = ChooseFirstArea(dlg.get());
    ASSERT_FALSE(first.name.isEmpty());
    EXPECT_DOUBLE_EQ(dlg->CoolingDryBulb(), first.coolOutdoorDb);
    EXPECT_DOUBLE_EQ(dlg->HeatingDryBulb(), first.heatOutdoorDb);
    EXPECT_DOUBLE_EQ(dlg->HeatingWetBulb(), first.heatOutdoorWb);
    EXPECT_EQ(dlg->HeatingHumidity(), first.heatOutdoorRh);
    // The typed 30.0 differs from the area's value on purpose. Leaving the edit puts it into the
    // dialog's value, so going back to the empty entry shows whether that value is kept.
    SetText(Ctl(dlg.get(), 1467), "30.0");
    dlg->OnDesignEditLeft(1467);
    qobject_cast<QComboBox*>(Ctl(dlg.get(), 1059))->setCurrentIndex(0);
    EXPECT_DOUBLE_EQ(dlg->CoolingDryBulb(), 30.0);
}

// The same attribute passes through both systems. It starts with address 5, which OK must remove
// while the row is hidden.
TEST_F(OutDoorUnitDlgTest, TuAddressRowFollowsTheNetworkAndTheUnitCategory)
{
    CSystem* off = System("TU");
    off->SetNetworkFlag(0);
    auto a = Attribute("TAZL-ZRP100VKA");
    a->SetAddress(0, 5);
    auto hidden = Open(off, a.get());
    EXPECT_FALSE(Shown(Ctl(hidden.get(), 1054)));
    Ctl(hidden.get(), 2)->setEnabled(true);
    ASSERT_EQ(Drive(*hidden, [](QDialog* d) { Click(Ctl(d, 1)); }), kIdOk);
    EXPECT_EQ(a->GetAddress(0), -1);   // a hidden address edit gives none

    CSystem* on = System("TU");
    on->SetNetworkFlag(1);
    auto shown = Open(on, a.get());
    EXPECT_TRUE(Shown(Ctl(shown.get(), 1054)));
    EXPECT_EQ(Text(Ctl(shown.get(), 1043)), QStringLiteral("8HP"));
}

// A Q3 system whose branch controller carries 100 on one port may not change
// to a model of the restricted lines; a K system never asks.
TEST_F(OutDoorUnitDlgTest, Q3ConnectionRulesRefuseTheNewModel)
{
    // The connection rule looks at the devices below the unit, so this test loads its own Q3 rows
    // and builds a real tree: root, controller, and one indoor unit of 100.
    CatalogueText t;
    OutdoorRow(t, "Q3", "TAVQ-OLD", {.outdoorCode = 10});
    OutdoorRow(t, "Q3", "TAVQ-NEW", {.capacity = 250, .outdoorCode = 78});
    Parent(t, "Q3", "Main", "TAV-M8", "ITEM_DVMASTER");
    t.Indoor("Q3", "RQ-P100", 100, {{28, "1"}});
    LoadCatalogue(t);
    CSystem* s = System("Q3", "TAVQ-OLD");
    CDevice* controller = Hang(s->GetRoot(), 0, 24, "TAV-M8");
    Hang(controller, 1, 17, "RQ-P100");
    // The attribute belongs to the root device here, so the dialog and the tree see the same unit.
    // It is borrowed, not owned by the test.
    auto* a = static_cast<COutDoorAttribute*>(s->GetRoot()->m_pAttribute.get());
    auto dlg = Open(s, a);
    qobject_cast<QComboBox*>(Ctl(dlg.get(), 1000))->setCurrentText(QStringLiteral("TAVQ-NEW"));
    int open = 0;
    Drive(*dlg, [&](QDialog* d) {
        Click(Ctl(d, 1));
        open = d->isVisible();
    });
    EXPECT_TRUE(open);
    ASSERT_EQ(m_ui.messages.size(), 1u);
    EXPECT_EQ(m_ui.messages[0].text, QStringLiteral("The selected component cannot be changed. Connection "
                                                     "restrictions to DV controller differs."));
    EXPECT_EQ(a->GetModelName(), QStringLiteral("TAVQ-OLD"));
}

// The piping view's Detail: the outdoor unit dialog for a K system, the
// model applied to the unit after OK, nothing after Cancel.
TEST_F(OutDoorUnitDlgTest, DetailOpensTheOutdoorUnitDialogAndAppliesTheModel)
{
    CSystem* s = System("K", "TAVK-P250YHM-A");
    {
        // The inner blocks end each set of prepared answers before the next is made, so an answer
        // from one case cannot serve another.
        ScopedModalAnswers answers;
        answers.Add([](QDialog* d) {
            qobject_cast<QComboBox*>(Ctl(d, 1000))->setCurrentText(QStringLiteral("TAVK-P500YHM-A"));
            Click(Ctl(d, 1));
            return CModalSeam::kDialogResult;
        });
        EXPECT_EQ(COutdoorDetail::Open(s, nullptr), 1);
        EXPECT_EQ(answers.shown, QStringList{QStringLiteral("dlg132")});
    }
    EXPECT_EQ(s->GetRoot()->Attribute()->GetModelName(), QStringLiteral("TAVK-P500YHM-A"));
    {
        ScopedModalAnswers answers;
        answers.Reject();
        EXPECT_EQ(COutdoorDetail::Open(s, nullptr), 0);
    }
    // No model of the series: message 239 and no dialog.
    CSystem* q3 = System("Q3");
    // No answer is prepared, and the empty list of shown dialogs proves that the call stops at the
    // message.
    ScopedModalAnswers none;
    EXPECT_EQ(COutdoorDetail::Open(q3, nullptr), 0);
    EXPECT_TRUE(none.shown.isEmpty());
    ASSERT_FALSE(m_ui.messages.empty());
    EXPECT_EQ(m_ui.messages.back().text, QStringLiteral("The specified unit type is not available."));
}

// The sheet of the chosen entry's model: a seacoast entry without its mark.
TEST_F(OutDoorUnitDlgTest, UnitDataSheetOfTheChosenModel)
{
    CSystem* s = System("K");
    auto a = Attribute("TAVK-P250YHM-A");
    auto dlg = Open(s, a.get());
    QStringList sheets;
    // Stands in for the sheet dialog and records the model name handed to it, so the test sees
    // which sheet would open.
    m_ui.OnDialog(170, [&](void* data) {
        sheets << *static_cast<QString*>(data);
        return kIdOk;
    });
    Click(Ctl(dlg.get(), 1053));
    qobject_cast<QComboBox*>(Ctl(dlg.get(), 1000))->setCurrentText(QStringLiteral("TAVK-P200YHM-A-BS"));
    Click(Ctl(dlg.get(), 1053));
    EXPECT_EQ(sheets, L({"TAVK-P250YHM-A", "TAVK-P200YHM-A"}));
    // Asking for a sheet follows the list's current entry without storing it; the attribute
    // changes on OK alone.
    EXPECT_EQ(a->GetModelName(), QStringLiteral("TAVK-P250YHM-A"));
}

} // namespace
