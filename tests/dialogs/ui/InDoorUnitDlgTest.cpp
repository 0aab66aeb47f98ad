/*
 * Drives CInDoorUnitDlg without its modal loop and checks what the user sees and what OK stores.
 * The fixture builds a system and a CIndoorAttribute, sets the dialog's members and calls
 * OnInitDialog, and the tests then edit controls by their numeric id and call handlers or accept
 * directly. Results are read back from the controls, the messages recorded in m_ui, the attribute
 * and the project's group list. The unit settings, the project and the message list are shared by
 * the dialogs a test opens, so settings are written before a dialog is opened and messages are
 * cleared where a later check compares the whole list.
 */
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include "IndoorDialogTestSupport.h"
#include "calclib/interface/Corvalis.h"
#include "control/Aerwyn.h"
#include "control/Group.h"
#include "catalogue/ReplacePipeSizeMap.h"
#include "dialogs/ui/ComponentDialogSupport.h"
#include "dialogs/ui/InDoorUnitDlg.h"
#include "framework/UiHooks.h"
#include "model/IndoorAttribute.h"
#include "support/GuiTestSupport.h"
#include "systems/AreaDataList.h"

using namespace indoortest;
using dlgtest::L;

namespace {

// The cast gives null when the control has another class. Edit and Combo pass that null on, which
// lineOf uses to tell a combo from a plain edit.
QLineEdit* Edit(QWidget* d, int id) { return qobject_cast<QLineEdit*>(Ctl(d, id)); }
QComboBox* Combo(QWidget* d, int id) { return qobject_cast<QComboBox*>(Ctl(d, id)); }
// Needs the id of a line edit, since the cast result is used without a check; for a combo, use
// Combo()->currentText().
QString Text(QWidget* d, int id) { return Edit(d, id)->text(); }
// isHidden reports an explicit hide even while the dialog itself has never been shown. isVisible
// would be false for every control of such a dialog, so it could not tell the rows apart.
bool Hidden(QWidget* d, int id) { return Ctl(d, id)->isHidden(); }

class InDoorUnitDlgTest : public IndoorTest {
protected:
    void SetUp() override
    {
        IndoorTest::SetUp();
        SetRefrigerant(3);
    }
    void TearDown() override
    {
        // The settings store is a single instance that outlives the test, so a unit left here
        // would change the texts the next test expects. A test that writes a further unit setting
        // must have its name added to this list.
        for (const char* name : {"unit_feet", "unit_celsius", "unit_cal", "unit_btu", "unit_waterflow"})
            CSettingsStore::Instance().Remove(QLatin1String(CSettingsStore::kUserKey), QString::fromLatin1(name));
        IndoorTest::TearDown();
    }
    // Call it before opening a dialog: the tests open a new one after each change instead of
    // expecting an open one to follow.
    static void SetUnit(const char* name, int value)
    {
        CSettingsStore::Instance().WriteDword(QLatin1String(CSettingsStore::kUserKey), QString::fromLatin1(name),
                                              value);
    }
    // Groups of the names; a ventilation group is one a ventilation unit names.
    void AddGroups(std::initializer_list<const char*> names, bool ventilation = false)
    {
        // Groups go to the end of the project in call order. A test that needs ventilation groups
        // at the tail therefore adds the ordinary ones first, in a separate call.
        for (const char* n : names) {
            auto g = std::make_unique<CGroup>();
            g->SetName(QString::fromLatin1(n));
            // The project takes ownership of the group, so g is empty from here on and the name
            // has to be set before.
            Project().AppendGroup(std::move(g));
            if (ventilation)
                Project().AppendAerwyn(std::make_unique<CAerwyn>())->m_strGroupName = QString::fromLatin1(n);
        }
    }
    QStringList GroupNames()
    {
        QStringList out;
        for (int i = 0; i < Project().GetGroupCount(); ++i)
            out << Project().GetGroup(i)->GetName();
        return out;
    }
    // An existing unit of the model with the values the dialog loads.
    std::unique_ptr<CIndoorAttribute> Unit(const char* model)
    {
        // The water flows, address and design values are left as the constructor sets them, so a
        // test that depends on one of them sets it itself. The caller owns the unit and must keep
        // it alive while a dialog uses it.
        auto a = std::make_unique<CIndoorAttribute>();
        a->SetModelName(QString::fromLatin1(model));
        a->SetDescription(QStringLiteral("Office"));
        a->SetAreaName(QStringLiteral("R-12"));
        a->m_dPipeLength = 7.5;
        a->m_nBends = 3;
        return a;
    }
    // A dialog on an existing unit, initialised.
    std::unique_ptr<CInDoorUnitDlg> Open(CSystem* s, CIndoorAttribute* a, int mode = 1, int designMode = 0)
    {
        // The members have to be in place before OnInitDialog, which fills the controls from them.
        // There is no exec(), so result() stays at its initial 0, which equals QDialog::Rejected,
        // until accept goes through; that is how the tests recognise a refused OK.
        auto dlg = std::make_unique<CInDoorUnitDlg>();
        dlg->m_pSystem = s;
        // The dialog gets a bare pointer, and an accepted OK writes into the caller's object, so
        // the tests inspect the attribute itself afterwards.
        dlg->SetAttribute(a);
        dlg->SetGroupName(QStringLiteral("Office"));
        dlg->m_nMode = mode;
        dlg->DesignConditionMode = designMode;
        dlg->OnInitDialog();
        return dlg;
    }
    // Starts from a system type and an item kind instead of an attribute. Mode and group name are
    // left untouched, so the dialog proposes a group name of its own, and a test that needs a
    // certain model must still select it.
    std::unique_ptr<CInDoorUnitDlg> OpenNew(CSystem* s, int itemKind, int designMode = 0)
    {
        auto dlg = std::make_unique<CInDoorUnitDlg>();
        dlg->m_pSystem = s;
        dlg->SetNewUnit(s->GetTypeName(), itemKind);
        dlg->DesignConditionMode = designMode;
        dlg->OnInitDialog();
        return dlg;
    }
    // Gives the texts alone, in the order shown, so that one comparison checks both number and
    // wording. The icon has to be checked separately through m_ui.messages[i].style.
    QStringList Messages()
    {
        QStringList out;
        for (const auto& m : m_ui.messages)
            out << m.text;
        return out;
    }
};

} // namespace

// Every caption of the form has its text in the table; the two layouts, with
// and without the design column, as the user sees them.
TEST_F(InDoorUnitDlgTest, FormTextsAndScreenshots)
{
    CSystem* s = Sys("K", "TAVK-P200");
    auto a = Unit("ROWA-P100");
    auto wide = Open(s, a.get(), 1, 1);
    EXPECT_TRUE(wide->MissingTexts().isEmpty()) << qPrintable(wide->MissingTexts().join(QLatin1Char(' ')));
    EXPECT_FALSE(Hidden(wide.get(), 1461));
    SaveScreenshot(wide.get(), QStringLiteral("indoor_unit_dialog_design"));
    auto narrow = Open(s, a.get(), 1, 0);
    EXPECT_TRUE(Hidden(narrow.get(), 1461));
    SaveScreenshot(narrow.get(), QStringLiteral("indoor_unit_dialog"));
    // Hidden controls take no room in a Qt layout, so hiding the design column must make the
    // proposed width smaller, not leave a gap.
    EXPECT_LT(narrow->sizeHint().width(), wide->sizeHint().width());
}

// Titles by mode, the lists locked in detail mode, the proposed group name.
TEST_F(InDoorUnitDlgTest, TitlesModesAndProposedGroup)
{
    CSystem* s = Sys("K", "TAVK-P200");
    const struct {
        // 7 stands for a mode the dialog has no title for: the title is then empty, and the lists
        // stay enabled because mode 2 alone locks them.
        int mode;
        const char* title;
    } titles[] = {{0, "New Indoor Unit"}, {1, "Change Indoor Unit"}, {2, "Indoor Unit Detail"}, {7, ""}};
    for (const auto& t : titles) {
        auto a = Unit("ROKA-P25");
        auto dlg = Open(s, a.get(), t.mode);
        EXPECT_EQ(dlg->windowTitle(), QString::fromLatin1(t.title)) << t.mode;
        EXPECT_EQ(Ctl(dlg.get(), 1015)->isEnabled(), t.mode != 2);
        EXPECT_EQ(Ctl(dlg.get(), 1016)->isEnabled(), t.mode != 2);
        // The description and the address can still be edited in detail mode, unlike the type and
        // model lists above.
        EXPECT_TRUE(Ctl(dlg.get(), 1059)->isEnabled());
        EXPECT_TRUE(Ctl(dlg.get(), 1054)->isEnabled());
    }
    AddGroups({"1", "2", "4"});
    auto dlg = OpenNew(s, 17);
    // The search starts at the number of groups plus one and goes up past taken names. Three
    // groups give 4, which is taken, so 5 is proposed; the gap at 3 is not filled.
    EXPECT_EQ(Combo(dlg.get(), 1060)->currentText(), QStringLiteral("5"));
    EXPECT_EQ(dlg->TypeTexts().size(), 6);
}

TEST_F(InDoorUnitDlgTest, ProposedGroupSkipsTakenNumbers)
{
    // Two groups give 3 as the first candidate. It is free, so it is proposed although higher
    // numbers are in use.
    AddGroups({"4", "5"});
    auto dlg = OpenNew(Sys("K", "TAVK-P200"), 17);
    EXPECT_EQ(Combo(dlg.get(), 1060)->currentText(), QStringLiteral("3"));
}

// The units of the length, capacity and water texts; water defaults only for
// values below 0.
TEST_F(InDoorUnitDlgTest, UnitsAndWaterDefaults)
{
    CSystem* s = Sys("K", "TAVK-P200");
    auto a = Unit("ROWA-P100");
    // The heating flow gets a real 0 while the cooling flow keeps its negative start value, so one
    // dialog shows both sides of the rule: below 0 the rated flow appears, while 0 itself is kept.
    a->m_dHeatingWaterFlow = 0.0;
    {
        auto dlg = Open(s, a.get());
        EXPECT_EQ(Text(dlg.get(), 1017), QStringLiteral("7.5"));
        EXPECT_EQ(qobject_cast<QLabel*>(Ctl(dlg.get(), 1009))->text(), QStringLiteral("m"));
        EXPECT_EQ(Text(dlg.get(), 1001), QStringLiteral("2.8kW [Total]"));
        EXPECT_EQ(Text(dlg.get(), 1002), QStringLiteral("2.0kW [Sensible]"));
        EXPECT_EQ(Text(dlg.get(), 1013), QStringLiteral("3.2kW"));
        EXPECT_EQ(Text(dlg.get(), 1055), QStringLiteral("1.72")); // rated flow for -1
        EXPECT_EQ(Text(dlg.get(), 1056), QStringLiteral("0.00")); // a stored 0 stays
        EXPECT_EQ(Text(dlg.get(), 1057), QStringLiteral("23.0"));
        EXPECT_EQ(Text(dlg.get(), 1058), QStringLiteral("30.0"));
        EXPECT_EQ(qobject_cast<QLabel*>(Ctl(dlg.get(), 1279))->text(), QStringLiteral("m3/h"));
        EXPECT_FALSE(Hidden(dlg.get(), 1055));
        EXPECT_TRUE(Hidden(dlg.get(), 1501)); // not a water-cooled system
    }
    // The same unit is now read in other units: 7.5 m is 24.6 feet, 2.8 kW times 860 is 2,408
    // kcal/h, 3.2 kW is 2,752 kcal/h, and 23.0 degrees C is 73.4 F.
    SetUnit("unit_feet", 1);
    SetUnit("unit_celsius", 0);
    SetUnit("unit_cal", 1);
    SetUnit("unit_waterflow", 2);
    {
        auto dlg = Open(s, a.get());
        EXPECT_EQ(Text(dlg.get(), 1017), QStringLiteral("24.6"));
        EXPECT_EQ(qobject_cast<QLabel*>(Ctl(dlg.get(), 1009))->text(), QStringLiteral("feet"));
        EXPECT_EQ(Text(dlg.get(), 1001), QStringLiteral("2,408kcal/h [Total]"));
        EXPECT_EQ(Text(dlg.get(), 1013), QStringLiteral("2,752kcal/h"));
        EXPECT_EQ(Text(dlg.get(), 1055), QStringLiteral("1.01")); // 1.72 m3/h in cfm, cut down
        EXPECT_EQ(Text(dlg.get(), 1057), QStringLiteral("73.4"));
        EXPECT_EQ(qobject_cast<QLabel*>(Ctl(dlg.get(), 1279))->text(), QStringLiteral("cfm"));
    }
    // The kcal setting goes back to 0 first, so that BTU is the one capacity unit switched on.
    SetUnit("unit_cal", 0);
    SetUnit("unit_btu", 1);
    // Value 2, cfm, was covered above. The captions are compared exactly, including the different
    // case of "us" and "US".
    const struct {
        int unit;
        const char* text;
    } flows[] = {{1, "L/min"}, {3, "G(us)/h"}, {4, "G(US)/min"}, {0, "m3/h"}};
    for (const auto& f : flows) {
        SetUnit("unit_waterflow", f.unit);
        auto dlg = Open(s, a.get());
        EXPECT_EQ(qobject_cast<QLabel*>(Ctl(dlg.get(), 1280))->text(), QString::fromLatin1(f.text));
        EXPECT_EQ(Text(dlg.get(), 1001), QStringLiteral("9,550BTU/h [Total]"));
    }
    // a Booster unit shows only its heating rows
    auto b = Unit("ROWB-P125");
    // Flow and temperature go back to m3/h and Celsius, because the expected 2.15 and 65.0 are in
    // those units. Feet and BTU stay set, but no length or capacity is read below.
    SetUnit("unit_waterflow", 0);
    SetUnit("unit_celsius", 1);
    auto q3 = Open(Sys("Q3", "TAVQ-P200"), b.get());
    EXPECT_TRUE(Hidden(q3.get(), 1055));
    EXPECT_TRUE(Hidden(q3.get(), 1057));
    EXPECT_FALSE(Hidden(q3.get(), 1056));
    EXPECT_EQ(Text(q3.get(), 1056), QStringLiteral("2.15"));
    EXPECT_EQ(Text(q3.get(), 1058), QStringLiteral("65.0"));
    // other kinds hide every water row
    auto w = Unit("ROKA-P25");
    auto wall = Open(s, w.get());
    for (int id : {1055, 1056, 1057, 1058, 1273, 1274, 1501})
        EXPECT_TRUE(Hidden(wall.get(), id)) << id;
}

// The capacity fields show their whole texts in each unit setting, in each
// of New, Change and Detail: the frame and the edit's margins of two pixels
// a side leave the rest to the text. ROWA-P100's record holds a sensible
// 2 kW, 6820 BTU/h: "6,820BTU/h [Sensible]" with its thousands separator.
TEST_F(InDoorUnitDlgTest, CapacityFieldsShowTheirWholeTextInEveryUnitSetting)
{
    CSystem* s = Sys("K", "TAVK-P200");
    auto a = Unit("ROWA-P100");
    // A null text means that no wording is expected for this setting; the width check further down
    // still runs for it.
    const struct {
        int cal, btu;
        const char* sensible;
    } settings[] = {{0, 0, "2.0kW [Sensible]"}, {1, 0, nullptr}, {0, 1, "6,820BTU/h [Sensible]"}};
    for (const auto& u : settings) {
        SetUnit("unit_cal", u.cal);
        SetUnit("unit_btu", u.btu);
        for (int mode : {0, 1, 2}) {
            SCOPED_TRACE(testing::Message() << "cal " << u.cal << " btu " << u.btu << " mode " << mode);
            auto dlg = mode == 0 ? OpenNew(s, 12) : Open(s, a.get(), mode);
            // A new unit does not open on the wanted model, so it is selected here. findText
            // returns -1 for a missing entry, which the assert catches before widths of the wrong
            // texts are measured. The handler is called by hand, so the test does not depend on
            // setCurrentIndex setting it off.
            if (mode == 0) {
                auto* models = Combo(dlg.get(), 1016);
                models->setCurrentIndex(models->findText(QStringLiteral("ROWA-P100"), Qt::MatchStartsWith));
                ASSERT_GE(models->currentIndex(), 0);
                dlg->OnSelChangeModel();
            }
            // The layout assigns the final widths when the dialog is shown and its events are
            // handled. Without these two calls width() would not be the width the user gets.
            dlg->show();
            QCoreApplication::processEvents();
            if (u.sensible) {
                EXPECT_EQ(Text(dlg.get(), 1002), QLatin1String(u.sensible));
            }
            for (int id : {1001, 1002, 1013}) {
                QLineEdit* e = Edit(dlg.get(), id);
                const int frame = e->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, e);
                // The 4 is the two-pixel margin on both sides. An edit 160 pixels wide with a
                // frame of 2 and no text margins, for example, leaves 160 - 4 - 4 = 152 pixels for
                // the text.
                const int has = e->width() - 2 * frame - 4 - e->textMargins().left() - e->textMargins().right();
                // Measured with the edit's own font, so the check holds for whatever font the
                // platform supplies; exactly filling the room still passes.
                EXPECT_GE(has, e->fontMetrics().horizontalAdvance(e->text())) << id << " " << qPrintable(e->text());
            }
        }
    }
}

// The rows each series hides.
TEST_F(InDoorUnitDlgTest, RowsEachSeriesHides)
{
    auto a = Unit("ROKA-P25");
    auto k = Open(Sys("K", "TAVK-P200"), a.get());
    EXPECT_FALSE(Hidden(k.get(), 1289));
    EXPECT_FALSE(Hidden(k.get(), 1054));
    EXPECT_FALSE(Hidden(k.get(), 1500)); // remote sensor in a VRF system
    EXPECT_TRUE(Hidden(k.get(), 1537));  // no replacement line
    EXPECT_TRUE(Hidden(k.get(), 1018));  // second length only for VMQ units
    EXPECT_TRUE(Hidden(k.get(), 1495));  // no air volume control on this model

    auto g = Unit("ROKA-P25VGA");
    // The last argument of Sys is the network setting. The two GUHU dialogs differ in it alone: 0
    // hides the address row and 1 shows it.
    auto guhu = Open(Sys("GUHU", "TAGU-P50", 0, 0), g.get());
    EXPECT_TRUE(Hidden(guhu.get(), 1289));
    EXPECT_TRUE(Hidden(guhu.get(), 1054));
    auto guhuNet = Open(Sys("GUHU", "TAGU-P50", 0, 1), g.get());
    EXPECT_FALSE(Hidden(guhuNet.get(), 1054));

    // a unit below a branch box of an "N" system has no address row
    CSystem* n = Sys("N", "TAVN-P200");
    auto d = Unit("RONE-P25VKA");
    // Built by hand because Open has no parameter for the target device, which must be set before
    // OnInitDialog decides which rows to hide.
    auto dlg = std::make_unique<CInDoorUnitDlg>();
    dlg->m_pSystem = n;
    dlg->m_pTargetDevice = PlaceOnBox(n, "TAV-X5");
    dlg->SetAttribute(d.get());
    dlg->m_nMode = 1;
    dlg->OnInitDialog();
    EXPECT_TRUE(Hidden(dlg.get(), 1054));
    EXPECT_TRUE(Hidden(dlg.get(), 1500));

    // air volume control with its two options
    auto v = Unit("ROKA-P50");
    // Set before opening, so the box 1495 starts ticked and its option 1498 is visible.
    v->m_bAirVolumeControl = 1;
    auto avc = Open(Sys("K", "TAVK-P200"), v.get());
    EXPECT_FALSE(Hidden(avc.get(), 1495));
    EXPECT_FALSE(Hidden(avc.get(), 1498));
    // click() unticks the box and emits clicked as a user's press does, whereas setChecked would
    // emit toggled alone. The option then has to disappear.
    qobject_cast<QCheckBox*>(Ctl(avc.get(), 1495))->click();
    EXPECT_TRUE(Hidden(avc.get(), 1498));
}

// The design column: the area list, the captions and defaults of fresh-air
// units, leaving a field recomputing through the library.
TEST_F(InDoorUnitDlgTest, DesignConditions)
{
    CSystem* s = Sys("K", "TAVK-P200");
    // This one dialog runs through the whole test, and the steps build on each other: first
    // fresh-air defaults, then an area, then a change of type, then the same area again.
    auto fresh = OpenNew(s, 20, 1); // a fresh-air intake unit
    EXPECT_EQ(qobject_cast<QGroupBox*>(Ctl(fresh.get(), 1461))->title(), QStringLiteral("Air on condition"));
    EXPECT_EQ(Text(fresh.get(), 1467), QStringLiteral("35.0"));
    EXPECT_EQ(Text(fresh.get(), 1246), QStringLiteral("40"));
    EXPECT_EQ(Text(fresh.get(), 1247), QStringLiteral("24.0"));
    EXPECT_EQ(Text(fresh.get(), 1243), QStringLiteral("7.0"));
    EXPECT_EQ(Text(fresh.get(), 1244), QStringLiteral("87"));
    EXPECT_EQ(Text(fresh.get(), 1245), QStringLiteral("6.0"));
    EXPECT_FALSE(Hidden(fresh.get(), 1245));
    EXPECT_EQ(Combo(fresh.get(), 1061)->currentText(), QString());
    SaveScreenshot(fresh.get(), QStringLiteral("indoor_unit_dialog_fresh_air"));

    // an area sets its outdoor values for outdoor-air conditions
    CAreaDataList list;
    list.Load();
    QComboBox* areas = Combo(fresh.get(), 1061);
    // Entry 1 is used below, so the list needs at least two entries; the assert stops the test
    // before an index that does not exist is selected.
    ASSERT_GT(areas->count(), 1);
    areas->setCurrentIndex(1);
    fresh->OnSelChangeArea();
    // The expected values come from the area list by name instead of being written here, so the
    // test keeps working when the area data change.
    const _area_data* area = list.FindByName(areas->itemText(1));
    ASSERT_NE(area, nullptr);
    EXPECT_DOUBLE_EQ(fresh->m_dCoolingDryBulb, area->coolOutdoorDb);
    EXPECT_EQ(fresh->m_nHeatingHumidity, area->heatOutdoorRh);
    EXPECT_DOUBLE_EQ(fresh->m_dHeatingWetBulb, area->heatOutdoorWb);

    // to a non-fresh type: the indoor defaults
    QComboBox* types = Combo(fresh.get(), 1015);
    // The type is looked up by its text, since its place in the list depends on what the system
    // offers. The change must also replace the outdoor values just taken from the area.
    types->setCurrentIndex(types->findText(QLatin1String(kWall)));
    fresh->OnSelChangeType();
    EXPECT_FALSE(fresh->OutdoorAirConditions);
    EXPECT_EQ(qobject_cast<QGroupBox*>(Ctl(fresh.get(), 1461))->title(), QStringLiteral("Design Condition"));
    EXPECT_EQ(Text(fresh.get(), 1467), QStringLiteral("27.0"));
    EXPECT_EQ(Text(fresh.get(), 1246), QStringLiteral("47"));
    EXPECT_EQ(Text(fresh.get(), 1247), QStringLiteral("19.0"));
    EXPECT_EQ(Text(fresh.get(), 1243), QStringLiteral("20.0"));
    EXPECT_TRUE(Hidden(fresh.get(), 1245));

    // leaving a field: the humidity follows the library, "**" out of range
    Edit(fresh.get(), 1247)->setText(QStringLiteral("21.0"));
    fresh->OnDesignValueKillFocus(1247);
    // Repeats the dialog's calculation with the same inputs: 27.0 is the dry bulb the type change
    // put in and 21.0 the wet bulb just typed. The library returns the humidity through rh, and a
    // result outside 0 to 100 has to appear as "**".
    double db = 27.0, wb = 21.0;
    int rh = 0;
    GetCoolingWetBulb(&db, &rh, &wb, true, 1);
    EXPECT_EQ(Text(fresh.get(), 1246), rh >= 0 && rh <= 100 ? QString::number(rh) : QStringLiteral("**"));
    fresh->m_nCoolingHumidity = 101;
    Edit(fresh.get(), 1246)->setText(QStringLiteral("**"));
    fresh->OnDesignValueKillFocus(1243); // the heating dry bulb alone formats nothing
    EXPECT_EQ(Text(fresh.get(), 1246), QStringLiteral("**"));

    // and its indoor values otherwise
    fresh->OnSelChangeArea();
    // The area selected earlier is still current, so calling its handler again applies the same
    // area. The type is no longer a fresh-air one, so its indoor values are now used.
    EXPECT_DOUBLE_EQ(fresh->m_dCoolingDryBulb, area->coolIndoorDb);
    EXPECT_DOUBLE_EQ(fresh->m_dHeatingDryBulb, area->heatIndoorDb);
    EXPECT_EQ(Text(fresh.get(), 1467), QString::asprintf("%.1f", area->coolIndoorDb));
}

// Type, model and size-radio changes refill the lists.
TEST_F(InDoorUnitDlgTest, TypeModelAndRadioChanges)
{
    CSystem* s = Sys("K", "TAVK-P200");
    auto a = Unit("ROKA-P25");
    auto dlg = Open(s, a.get());
    EXPECT_EQ(dlg->ModelTexts(), L({"ROKA-P25", "ROKA-P50"}));
    QComboBox* models = Combo(dlg.get(), 1016);
    models->setCurrentIndex(1);
    dlg->OnSelChangeModel();
    // Reading the name back after the handler shows that the dialog's current model follows the
    // list, not just the visible selection.
    EXPECT_EQ(dlg->GetModelName(), QStringLiteral("ROKA-P50"));
    EXPECT_FALSE(Hidden(dlg.get(), 1495)); // its record offers air volume control

    QComboBox* types = Combo(dlg.get(), 1015);
    types->setCurrentIndex(types->findText(QLatin1String(kCassette2)));
    dlg->OnSelChangeType();
    // A new type refills the model list and picks a model from it. The list shows "ROLB-P100",
    // while GetModelName gives the catalogue name with its "_C" ending, so list text and model
    // name must not be taken for one another.
    EXPECT_EQ(dlg->ModelTexts(), L({"ROLB-P100"}));
    EXPECT_EQ(dlg->GetModelName(), QStringLiteral("ROLB-P100_C"));

    // The area is set before the system, the unit and the dialog are made, so that all of them see
    // the same catalogue area.
    SetArea("USA (UL)");
    CSystem* us = Sys("K", "TAVK-P200", 1);
    auto c = Unit("ROLA-P12NCMU");
    auto usa = Open(us, c.get());
    EXPECT_FALSE(Hidden(usa.get(), 1522));
    EXPECT_TRUE(Hidden(usa.get(), 1524));
    // The radio is preset from the unit's own model. Had another size been preset, the list would
    // not contain the model the unit already has.
    EXPECT_TRUE(qobject_cast<QRadioButton*>(Ctl(usa.get(), 1523))->isChecked());
    EXPECT_EQ(usa->ModelTexts(), L({"ROLA-P12NCMU"}));
    SaveScreenshot(usa.get(), QStringLiteral("indoor_unit_dialog_size_radios"));
    // The two sizes share a type, and the list holds only the models of the selected radio: NCMU
    // with 1523 and NLMU with 1522.
    qobject_cast<QRadioButton*>(Ctl(usa.get(), 1522))->click();
    EXPECT_EQ(usa->ModelTexts(), L({"ROLA-P12NLMU"}));
}

// Every check of OK in order, each with its message and box, the dialog
// staying open and nothing written.
TEST_F(InDoorUnitDlgTest, OkChecksInOrder)
{
    CSystem* s = Sys("K", "TAVK-P200");
    auto vent = std::make_unique<CGroup>();
    AddGroups({"Office"});
    // Each case spoils one value of an otherwise valid dialog. An icon of 0 means a box without
    // icon bits, and a focus of 0 means that the focus is not checked. The design cases change the
    // dialog's members directly, because those are what OK tests.
    const struct {
        const char* what;
        std::function<void(CInDoorUnitDlg*)> edit;
        const char* message;
        unsigned icon;
        int focus;
    } cases[] = {
        {"empty group", [](CInDoorUnitDlg* d) { Combo(d, 1060)->setEditText(QString()); },
         "Group Description is empty.", kMbIconError, 0},
        {"address 0", [](CInDoorUnitDlg* d) { Edit(d, 1054)->setText(QStringLiteral("0")); },
         "The Q-BUS address must be between 1 and 50", 0, 1054},
        {"address 51", [](CInDoorUnitDlg* d) { Edit(d, 1054)->setText(QStringLiteral("51")); },
         "The Q-BUS address must be between 1 and 50", 0, 1054},
        {"cooling flow", [](CInDoorUnitDlg* d) { Edit(d, 1055)->setText(QStringLiteral("2.5")); },
         "Error in the range of water flow rate: Enter value between 1.00 and 2.00.", 0, 1055},
        {"heating inlet", [](CInDoorUnitDlg* d) { Edit(d, 1058)->setText(QStringLiteral("46.0")); },
         "Range Error  Min=15.0 Max=45.0", 0, 1058},
        {"cooling dry bulb", [](CInDoorUnitDlg* d) { d->m_dCoolingDryBulb = 35.5; },
         "Range Error  Min=15.0 Max=35.0", kMbIconError, 1467},
        {"cooling humidity", [](CInDoorUnitDlg* d) { d->m_nCoolingHumidity = 101; },
         "Range Error  Min=0.0 Max=100.0", kMbIconError, 1246},
        {"cooling wet bulb", [](CInDoorUnitDlg* d) { d->m_dCoolingWetBulb = 24.5; },
         "Range Error  Min=15.0 Max=24.0", kMbIconError, 1247},
        {"heating dry bulb", [](CInDoorUnitDlg* d) { d->m_dHeatingDryBulb = 14.0; },
         "Range Error  Min=15.0 Max=27.0", kMbIconError, 1243},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        m_ui.messages.clear();
        // Unit and dialog are new for each case, so one case's bad value cannot cause the message
        // of the next.
        auto a = Unit("ROWA-P100");
        // 5 lies within 1 to 50, so the address passes unless the case changes it, and it is not a
        // default, so an unwanted write would be noticed.
        a->SetAddress(0, 5);
        // The design column is opened because the last four cases depend on its checks and its
        // fields.
        auto dlg = Open(s, a.get(), 1, 1);
        Combo(dlg.get(), 1060)->setEditText(QStringLiteral("Office"));
        c.edit(dlg.get());
        dlg->accept();
        EXPECT_EQ(dlg->result(), QDialog::Rejected);
        // An assert, not an expectation: the next line reads messages[0], which must exist.
        ASSERT_EQ(Messages(), QStringList{QString::fromLatin1(c.message)});
        EXPECT_EQ(m_ui.messages[0].style & kMbIconMask, c.icon);
        if (c.focus) {
            // focusWidget gives the child that last received setFocus, even when the dialog is not
            // shown or active, so this works without a visible window.
            EXPECT_EQ(dlg->focusWidget(), Ctl(dlg.get(), c.focus));
        }
        EXPECT_EQ(a->Description(), QStringLiteral("Office"));
        EXPECT_DOUBLE_EQ(a->m_dPipeLength, 7.5);
        EXPECT_EQ(a->GetAddress(0), 5);
    }
    // The loop runs OK once per case, so a group appended before a failed check would show up
    // here.
    EXPECT_EQ(GroupNames(), L({"Office"}));
}

// A ventilation group's name is refused; an ordinary group's is taken as it
// is; a new group goes before the trailing ventilation groups.
TEST_F(InDoorUnitDlgTest, GroupNamesAndNewGroupPlace)
{
    CSystem* s = Sys("K", "TAVK-P200");
    // The order of the two calls makes V1 and V2 the trailing groups, as the insertion check below
    // needs.
    AddGroups({"1", "2"});
    AddGroups({"V1", "V2"}, true);
    auto a = Unit("ROKA-P25");
    {
        auto dlg = Open(s, a.get());
        EXPECT_EQ(Combo(dlg.get(), 1060)->count(), 2); // ventilation groups are not offered
        Combo(dlg.get(), 1060)->setEditText(QStringLiteral("V2"));
        dlg->accept();
        EXPECT_EQ(dlg->result(), QDialog::Rejected);
        EXPECT_EQ(Messages(), QStringList{QStringLiteral("Group name is duplicated.")});
        EXPECT_EQ(m_ui.messages[0].style & kMbIconMask, unsigned(kMbIconError));
    }
    {
        auto dlg = Open(s, a.get());
        Combo(dlg.get(), 1060)->setEditText(QStringLiteral("2"));
        dlg->accept();
        EXPECT_EQ(dlg->result(), QDialog::Accepted);
        // Typing the name of an ordinary group joins that group; the list neither grows nor
        // changes its order.
        EXPECT_EQ(GroupNames(), L({"1", "2", "V1", "V2"}));
    }
    {
        auto dlg = Open(s, a.get());
        Combo(dlg.get(), 1060)->setEditText(QStringLiteral("Hall"));
        dlg->accept();
        // The new group takes index 2, directly before V1. Appending it at the end would put it
        // behind the ventilation groups.
        EXPECT_EQ(GroupNames(), L({"1", "2", "Hall", "V1", "V2"}));
        EXPECT_EQ(dlg->GetGroupName(), QStringLiteral("Hall"));
    }
}

// Each text typed one character past its limit: the field keeps the limit,
// OK stores what it shows, and the dialog opened again on the unit shows
// the stored texts whole.
TEST_F(InDoorUnitDlgTest, TextsStopAtTheirLimitsAndShowWholeAgain)
{
    CSystem* s = Sys("K", "TAVK-P200");
    auto a = Unit("ROWA-P100");
    const struct {
        int id;
        int limit;
        char letter;
    } fields[] = {{1059, 40, 'd'}, {1060, 40, 'g'}, {1386, 20, 'r'}};
    // Description and group are editable combos and the area name is a plain edit. The failed cast
    // in Combo tells them apart, and the caller must still check for null, because a combo that is
    // not editable has no line edit.
    const auto lineOf = [](QWidget* d, int id) {
        auto* combo = Combo(d, id);
        return combo ? combo->lineEdit() : Edit(d, id);
    };
    // The unit does not supply the group name; the dialog returns it through GetGroupName. It is
    // saved here because that dialog is gone at the end of the block.
    QString group;
    {
        auto dlg = Open(s, a.get());
        for (const auto& f : fields) {
            QLineEdit* line = lineOf(dlg.get(), f.id);
            ASSERT_NE(line, nullptr) << f.id;
            line->clear();
            // Sends one key more than fits, for example 41 letters to a field of 40, so the last
            // key must have no effect.
            QTest::keyClicks(line, QString(f.limit + 1, QLatin1Char(f.letter)));
            EXPECT_EQ(line->text(), QString(f.limit, QLatin1Char(f.letter))) << f.id;
        }
        dlg->accept();
        ASSERT_EQ(dlg->result(), QDialog::Accepted) << qPrintable(Messages().join(QLatin1Char('|')));
        group = dlg->GetGroupName();
    }
    EXPECT_EQ(a->Description(), QString(40, QLatin1Char('d')));
    EXPECT_EQ(group, QString(40, QLatin1Char('g')));
    EXPECT_EQ(a->AreaName(), QString(20, QLatin1Char('r')));
    // Not made with Open, which always passes "Office" as the group name; the stored 40-letter
    // name has to be passed here.
    auto dlg = std::make_unique<CInDoorUnitDlg>();
    dlg->m_pSystem = s;
    dlg->SetAttribute(a.get());
    dlg->SetGroupName(group);
    dlg->m_nMode = 1;
    dlg->OnInitDialog();
    EXPECT_EQ(lineOf(dlg.get(), 1059)->text(), a->Description());
    EXPECT_EQ(lineOf(dlg.get(), 1060)->text(), group);
    EXPECT_EQ(lineOf(dlg.get(), 1386)->text(), a->AreaName());
}

// Write-back of every field on OK, in the user's units.
TEST_F(InDoorUnitDlgTest, WriteBack)
{
    SetUnit("unit_feet", 1);
    SetUnit("unit_waterflow", 2);
    CSystem* s = Sys("K", "TAVK-P200");
    auto a = Unit("ROWA-P100");
    a->m_dCoolingWaterFlow = 1.15;
    a->m_dHeatingWaterFlow = 1.0;
    a->SetAddress(0, 5);
    {
        // an unchanged OK keeps the stored flows exactly, even at a limit
        auto dlg = Open(s, a.get(), 1, 1);
        // 1.0 m3/h divided by 1.699 is 0.5886 cfm, cut to 0.58. Read back, 0.58 cfm is only 0.985
        // m3/h, below the minimum of 1.00. OK must therefore use the stored flow for a text nobody
        // changed, or this dialog could not be accepted.
        EXPECT_EQ(Text(dlg.get(), 1056), QStringLiteral("0.58"));
        dlg->accept();
        ASSERT_EQ(dlg->result(), QDialog::Accepted) << qPrintable(Messages().join(QLatin1Char('|')));
        EXPECT_DOUBLE_EQ(a->m_dCoolingWaterFlow, 1.15);
        EXPECT_DOUBLE_EQ(a->m_dHeatingWaterFlow, 1.0);
        // The length is only compared closely: 7.5 m is shown as 24.6 feet, which is 7.498 m when
        // converted back.
        EXPECT_NEAR(a->m_dPipeLength, 7.5, 0.02);
    }
    auto dlg = Open(s, a.get(), 1, 1);
    // 10.0 feet times 0.3048 gives the 3.048 m expected below.
    Edit(dlg.get(), 1017)->setText(QStringLiteral("10.0"));
    Edit(dlg.get(), 1019)->setText(QStringLiteral("4"));
    Combo(dlg.get(), 1059)->setEditText(QStringLiteral("Lobby"));
    Edit(dlg.get(), 1386)->setText(QStringLiteral("R-99"));
    // An empty address is allowed and is stored as -1; the range of 1 to 50 applies to a number
    // that was typed.
    Edit(dlg.get(), 1054)->setText(QString());
    Edit(dlg.get(), 1055)->setText(QStringLiteral("1.0")); // cfm: 1.70 m3/h
    Edit(dlg.get(), 1057)->setText(QStringLiteral("25.0"));
    qobject_cast<QCheckBox*>(Ctl(dlg.get(), 1500))->setChecked(true);
    dlg->accept();
    ASSERT_EQ(dlg->result(), QDialog::Accepted) << qPrintable(Messages().join(QLatin1Char('|')));
    EXPECT_NEAR(a->m_dPipeLength, 3.048, 1e-9);
    EXPECT_EQ(a->m_nBends, 4);
    EXPECT_EQ(a->Description(), QStringLiteral("Lobby"));
    EXPECT_EQ(a->AreaName(), QStringLiteral("R-99"));
    EXPECT_NEAR(a->m_dCoolingWaterFlow, 1.699, 0.001);
    EXPECT_DOUBLE_EQ(a->m_dCoolingInletWater, 25.0);
    EXPECT_EQ(a->GetAddress(0), -1);
    EXPECT_EQ(a->HasRemoteSensor(), 1);
    EXPECT_DOUBLE_EQ(a->m_dIndoorCoolingDryBulb, 27.0);

    // 2.0 cfm is 3.40 m3/h: the message gives the range in cfm
    m_ui.messages.clear();
    auto over = Open(s, a.get(), 1, 1);
    Edit(over.get(), 1055)->setText(QStringLiteral("2.0"));
    over->accept();
    // The limits of 1.00 and 2.00 m3/h are 0.5886 and 1.1772 cfm. They are shown as 0.59 and 1.17,
    // both moved inward, so a user who types a limit as shown stays within the range. Rounding the
    // upper one to 1.18 would give 2.005 m3/h.
    EXPECT_EQ(Messages(), QStringList{QStringLiteral("Error in the range of water flow rate: Enter value between 0.59 "
                                                     "and 1.17.")});
}

// The Fahrenheit limits of the design check, wet-bulb rows included.
TEST_F(InDoorUnitDlgTest, FahrenheitDesignLimits)
{
    SetUnit("unit_celsius", 0);
    CSystem* s = Sys("K", "TAVK-P200");
    // The Fahrenheit range is 59.0 to 75.0 and is not the converted Celsius range, whose upper end
    // of 24.0 would be 75.2. So 23.9 degrees C, or 75.02 F, is refused here although it lies below
    // 24.0. At the lower end, 14.9 is 58.82 F.
    const struct {
        double wetBulb; // degrees C
        bool accepted;
    } cases[] = {// 59.0 F; 74.84 F; 75.02 F; 86 F, which the dry-bulb limits let pass
                 {15.0, true}, {23.8, true}, {23.9, false}, {30.0, false}, {14.9, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.wetBulb);
        m_ui.messages.clear();
        auto a = Unit("ROKA-P25");
        auto dlg = Open(s, a.get(), 1, 1);
        dlg->m_dCoolingWetBulb = c.wetBulb;
        // A valid humidity is set beside the wet bulb, so the message can only come from the
        // wet-bulb check.
        dlg->m_nCoolingHumidity = 50;
        dlg->accept();
        EXPECT_EQ(dlg->result() == QDialog::Accepted, c.accepted);
        if (!c.accepted) {
            EXPECT_EQ(Messages(), QStringList{QStringLiteral("Range Error  Min=59.0 Max=75.0")});
        }
    }
}

// Bad input: an empty model list, a model the catalogue lacks, Cancel.
TEST_F(InDoorUnitDlgTest, EmptyListMissingRecordAndCancel)
{
    CSystem* s = Sys("K", "TAVK-P200");
    // The type list takes the kept cassette as the unit's own model; the
    // model list, whose reference is the model the unit had, has none.
    auto k = std::make_unique<CInDoorUnitDlg>();
    k->m_pSystem = s;
    k->SetUnitInfo(QStringLiteral("K"), QLatin1String(kCassette), QStringLiteral("ROLA-P32"), 1);
    // The type alone is judged available here, so the lack of a model comes to light later, when
    // OK is pressed.
    EXPECT_FALSE(k->IsTypeUnavailable());
    k->OnInitDialog();
    EXPECT_EQ(Combo(k.get(), 1015)->currentText(), QLatin1String(kCassette));
    EXPECT_TRUE(k->ModelTexts().isEmpty());
    // With no model selected there is no record to read, so the capacity text stays empty and the
    // water rows are hidden.
    EXPECT_TRUE(Text(k.get(), 1001).isEmpty());
    EXPECT_TRUE(Hidden(k.get(), 1055));
    m_ui.messages.clear();
    k->accept();
    EXPECT_EQ(k->result(), QDialog::Rejected);
    EXPECT_EQ(Messages(), QStringList{QStringLiteral("The specified unit type is not available.")});

    auto gone = Unit("RXXX-P99");
    auto g = std::make_unique<CInDoorUnitDlg>();
    g->m_pSystem = s;
    g->SetAttribute(gone.get());
    // IsTypeUnavailable shows the message itself when it returns true, so the list has to be
    // cleared before the call, not after it.
    m_ui.messages.clear();
    EXPECT_TRUE(g->IsTypeUnavailable());
    EXPECT_EQ(Messages(), QStringList{QStringLiteral("The specified unit type is not available.")});
    EXPECT_EQ(m_ui.messages[0].style & kMbIconMask, unsigned(kMbIconError));

    // Cancel writes nothing
    auto a = Unit("ROKA-P25");
    auto c = Open(s, a.get());
    Combo(c.get(), 1059)->setEditText(QStringLiteral("Changed"));
    Combo(c.get(), 1060)->setEditText(QStringLiteral("New group"));
    c->reject();
    EXPECT_EQ(a->Description(), QStringLiteral("Office"));
    // The project had no groups at the start, so 0 shows that the typed group name was not added
    // either.
    EXPECT_EQ(Project().GetGroupCount(), 0);
}

// The edit filters under real keys.
TEST_F(InDoorUnitDlgTest, EditFilters)
{
    CSystem* s = Sys("K", "TAVK-P200");
    auto a = Unit("ROWA-P100");
    auto dlg = Open(s, a.get(), 1, 1);
    // Each row gives what is typed and what remains. The length keeps three whole digits and one
    // decimal, the water flow two decimals and a single point. A letter is dropped without ending
    // the input, so "1a5" becomes "15". A minus stays in 1245 but not in 1467 or 1057.
    const struct {
        int id;
        const char* typed;
        const char* shown;
    } cases[] = {
        {1017, "1234", "123"}, {1017, "12.34", "12.3"}, {1055, "123.456", "123.45"}, {1055, "1.2.", "1.2"},
        {1019, "123", "12"},   {1054, "1234", "123"},   {1246, "1a5", "15"},         {1245, "-5", "-5"},
        {1467, "-5", "5"},     {1057, "-5", "5"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.id) + " " + c.typed);
        QLineEdit* e = Edit(dlg.get(), c.id);
        e->clear();
        // Real key events are needed, because setText does not pass through a line edit's
        // validator or key handling.
        TypeKeys(e, QString::fromLatin1(c.typed));
        EXPECT_EQ(e->text(), QString::fromLatin1(c.shown));
    }
    // outdoor-air conditions allow a minus in the cooling dry bulb
    auto fresh = OpenNew(s, 20, 1);
    QLineEdit* e = Edit(fresh.get(), 1467);
    e->clear();
    TypeKeys(e, QStringLiteral("-5"));
    EXPECT_EQ(e->text(), QStringLiteral("-5"));
}

// The rules check (not in detail mode), the connection options, the
// addresses with the rows hidden and the DOA column.
TEST_F(InDoorUnitDlgTest, RulesAddressesAndOptions)
{
    CSystem* dlv = Sys("DLV", "TADL-P100", 0, 0);
    auto a = Unit("RONE-P25VKA");
    // A stored address lets the test tell three outcomes apart: kept after a refusal, cleared to
    // -1 on OK with a hidden row, and kept below a branch box.
    a->SetAddress(0, 7);
    {
        // without a place the DLV rules refuse the unit
        auto dlg = Open(dlv, a.get(), 1);
        dlg->accept();
        EXPECT_EQ(dlg->result(), QDialog::Rejected);
        // a refusal without text of its own says the unit is not available
        EXPECT_EQ(Messages(), QStringList{QStringLiteral("The specified unit type is not available.")});
        EXPECT_EQ(m_ui.messages[0].style & kMbIconMask, 0u);
        EXPECT_EQ(a->GetAddress(0), 7);
    }
    {
        // Mode 2 is the only difference from the refused dialog above, so it alone decides whether
        // the rules are applied.
        auto dlg = Open(dlv, a.get(), 2);
        dlg->accept();
        EXPECT_EQ(dlg->result(), QDialog::Accepted); // detail mode: no rules check
        EXPECT_TRUE(Hidden(dlg.get(), 1054));
        EXPECT_EQ(a->GetAddress(0), -1);            // the hidden address row clears it
    }
    // below a branch box of an "N" system the addresses stay as they are
    CSystem* n = Sys("N", "TAVN-P200");
    auto b = Unit("RONE-P25VKA");
    b->SetAddress(0, 9);
    auto dlg = std::make_unique<CInDoorUnitDlg>();
    dlg->m_pSystem = n;
    // The device gives the unit its place, and it is also the reason the hidden address row does
    // not clear the address: 9 must still be there after OK.
    dlg->m_pTargetDevice = PlaceOnBox(n, "TAV-X5");
    dlg->SetAttribute(b.get());
    dlg->SetGroupName(QStringLiteral("Office"));
    dlg->m_nMode = 1;
    dlg->OnInitDialog();
    dlg->accept();
    EXPECT_EQ(dlg->result(), QDialog::Accepted);
    EXPECT_EQ(b->GetAddress(0), 9);

    // air volume control needs CN105 or CN2A
    m_ui.messages.clear();
    auto v = Unit("ROKA-P50");
    v->m_bAirVolumeControl = 1;
    // Both connector options are switched off, the one combination that OK refuses while air
    // volume control is on.
    v->m_bCN105 = 0;
    v->m_bCN2A = 0;
    auto k = Open(Sys("K", "TAVK-P200"), v.get());
    k->accept();
    EXPECT_EQ(Messages(), QStringList{QStringLiteral("Select both or either of CN105 and CN2A.")});
    // The refused dialog is still open and is used again: ticking one connector is enough for the
    // second OK, and the other one must remain 0.
    qobject_cast<QCheckBox*>(Ctl(k.get(), 1499))->setChecked(true);
    k->accept();
    EXPECT_EQ(k->result(), QDialog::Accepted);
    EXPECT_EQ(v->m_bCN105, 0);
    EXPECT_EQ(v->m_bCN2A, 1);

    // a DOA system: outdoor-air conditions whatever the type
    auto d = Unit("ROXD-P125");
    // 33.0 differs from the fresh-air default of 35.0, so the text below shows that the unit's own
    // outdoor value was loaded.
    d->m_dOutdoorCoolingDryBulb = 33.0;
    auto doa = Open(Sys("DOA"), d.get(), 1, 1);
    EXPECT_TRUE(doa->OutdoorAirConditions);
    EXPECT_EQ(qobject_cast<QGroupBox*>(Ctl(doa.get(), 1461))->title(), QStringLiteral("Air on condition"));
    EXPECT_EQ(Text(doa.get(), 1467), QStringLiteral("33.0"));
    EXPECT_FALSE(Hidden(doa.get(), 1245));
    Edit(doa.get(), 1467)->setText(QStringLiteral("34.0"));
    // Stands for the user leaving the field, which comes before a press of OK.
    doa->OnDesignValueKillFocus(1467);
    doa->accept();
    EXPECT_EQ(doa->result(), QDialog::Accepted) << qPrintable(Messages().join(QLatin1Char('|')));
    EXPECT_DOUBLE_EQ(d->m_dOutdoorCoolingDryBulb, 34.0);
    // OK writes the design values of a DOA unit to the outdoor fields; the indoor dry bulb must
    // not receive the 34.0.
    EXPECT_DOUBLE_EQ(d->m_dIndoorCoolingDryBulb, 27.0);
}

// The replacement line's existing pipe sizes in mm and in inches, the water
// note of water-cooled systems, the TU address row by connection class.
TEST_F(InDoorUnitDlgTest, PipeSizesWaterNoteAndTuAddress)
{
    // The third column separates the lists: rows with 0 fill the liquid sizes and rows with 1 the
    // gas sizes. The map is loaded before the dialogs open, because their lists are filled from
    // it.
    m_app->GetReplacePipeSizeMap()->LoadText("ZV,1,0,6.35\r\nZV,1,0,9.52\r\nZV,1,1,15.88\r\nZV,1,1,19.05\r\n");
    CSystem* zv = Sys("ZV", "TAZV-P200");
    for (int inch : {0, 1}) {
        SCOPED_TRACE(inch);
        Project().m_unitInch = inch;
        auto a = Unit("ROKA-P25");
        auto dlg = std::make_unique<CInDoorUnitDlg>();
        dlg->m_pSystem = zv;
        dlg->SetAttribute(a.get());
        dlg->SetGroupName(QStringLiteral("Office"));
        dlg->m_nMode = 1;
        // Set before OnInitDialog so that the list can preselect it. The gas diameter is left
        // alone and therefore shows "Auto".
        dlg->m_dExistingLiquidDiameter = 9.52;
        dlg->OnInitDialog();
        QComboBox* liquid = Combo(dlg.get(), 1537);
        QComboBox* gas = Combo(dlg.get(), 1538);
        EXPECT_FALSE(liquid->isHidden());
        // Two sizes from the map and the "Auto" entry in front make three, so 9.52 is at index 2.
        EXPECT_EQ(liquid->count(), 3);
        EXPECT_EQ(liquid->currentIndex(), 2);
        EXPECT_EQ(gas->currentText(), QStringLiteral("Auto"));
        gas->setCurrentIndex(2);
        dlg->accept();
        ASSERT_EQ(dlg->result(), QDialog::Accepted) << qPrintable(Messages().join(QLatin1Char('|')));
        // Both diameters are read back in mm whichever unit the list shows; the tolerance leaves
        // room for a size that went through inches.
        EXPECT_NEAR(dlg->m_dExistingLiquidDiameter, 9.52, 0.01);
        EXPECT_NEAR(dlg->m_dExistingGasDiameter, 19.05, 0.01);
    }
    // Back to mm, so the dialogs opened below do not depend on the last pass of the loop.
    Project().m_unitInch = 0;

    auto w = Unit("ROWA-P100");
    auto wk = Open(Sys("WK"), w.get());
    EXPECT_FALSE(Hidden(wk.get(), 1501));
    EXPECT_EQ(qobject_cast<QLabel*>(Ctl(wk.get(), 1501))->text(),
              QStringLiteral("The water values apply to the water-cooled system."));

    // The address row needs both a network and a suitable outdoor unit: TATU-P100 shows it with
    // network 1 only, and TATU-KAX hides it even then.
    const struct {
        const char* outdoor;
        int network;
        bool address;
    } tu[] = {{"TATU-P100", 0, false}, {"TATU-P100", 1, true}, {"TATU-KAX", 1, false}};
    for (const auto& c : tu) {
        SCOPED_TRACE(std::string(c.outdoor) + std::to_string(c.network));
        auto u = Unit("ROKA-P35VKM");
        auto dlg = Open(Sys("TU", c.outdoor, 0, c.network), u.get());
        EXPECT_EQ(!Hidden(dlg.get(), 1054), c.address);
        EXPECT_TRUE(Hidden(dlg.get(), 1289));
    }
}

// The unit data sheet gets the catalogue model, cut before its bracket.
TEST_F(InDoorUnitDlgTest, UnitDataSheetModel)
{
    QString opened;
    // Registered before the click, since the button's handler opens the sheet at once. The lambda
    // fills opened by reference and answers with kIdOk in place of a real dialog.
    m_ui.OnDialog(CComponentDialogSupport::kUnitDataPdfDialogId, [&](void* data) {
        opened = *static_cast<QString*>(data);
        return kIdOk;
    });
    auto a = Unit("ROLB-P100_C");
    auto dlg = Open(Sys("K", "TAVK-P200"), a.get());
    EXPECT_EQ(Combo(dlg.get(), 1016)->currentText(), QStringLiteral("ROLB-P100"));
    qobject_cast<QPushButton*>(Ctl(dlg.get(), 1053))->click();
    // The sheet is asked for by the catalogue name with "_C", not by the shorter text in the model
    // list.
    EXPECT_EQ(opened, QStringLiteral("ROLB-P100_C"));
}
