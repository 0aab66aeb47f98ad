/*
 * Checks the property dialogs for ventilation units (CAerwyn) and for PI, AI and DIDO controllers
 * (CDCMC) against a small catalogue and project set up by a shared fixture. A typical test adds
 * systems, groups or units to the project, builds a dialog on a free-standing record, lists the
 * selectable models and then calls OnInitDialog, because the starting state of the controls
 * depends on what was there before. Controls are then worked by numeric id and accept() is called
 * directly, without a modal loop. Results are read through Item() or GetResult, and refusals
 * through the collected message texts and a result other than Accepted.
 */
#include <QCheckBox>
#include <QLabel>
#include <QRadioButton>
#include <QTest>

#include "app/InputHistory.h"
#include "control/Aerwyn.h"
#include "control/DCMC.h"
#include "app/ui/HistoryComboBox.h"
#include "control/ui/AerwynPropertyDlg.h"
#include "control/ui/DCMCPropertyDlg.h"
#include "control/ui/ControlUiTestSupport.h"

using namespace ctlui;

namespace {

// Fills the catalogue that the dialogs look models up in, and builds units and controllers either
// inside the project or free of it. Rules such as duplicate names or taken addresses look at the
// project, so it matters which of the two a test uses.
class VentilationDialogs : public ControlUiTest {
protected:
    void SetUp() override
    {
        // The base set-up runs first, since the records below are added on top of what it
        // prepares.
        ControlUiTest::SetUp();
        // The three numbers after the model are the air volume in m3/h, L/S and cfm, and the last
        // one is how many addresses the unit takes: U-AW2 typed as 49 holds 49 and 50.
        Aerwyn("Aerwyn", "U-AW1", 250, 69, 147, 1);
        Aerwyn("Aerwyn", "U-AW2", 500, 139, 294, 2);
        // A second type name lets a test switch the type combo and land on another model, U-AW3.
        Aerwyn("Big aerwyn", "U-AW3", 1000, 278, 589, 1);
        Dcmc("PI", "U-PI", "ITEM_DCMC1");
        Dcmc("DIDO", "U-DIDO", "ITEM_DCMC2");
        Dcmc("AI", "U-AI", "ITEM_DCMC3");
    }
    static void ListAerwyns(CODADlgBase& dlg)
    {
        // The lookup result is dereferenced at once, so these models have to be in the catalogue
        // already; SetUp adds them.
        for (const char* m : {"U-AW1", "U-AW2", "U-AW3"})
            dlg.AddSpec(*GetGeneralSpecCatalogue()->FindAerwynSpec(QString::fromLatin1(m)));
    }
    static void ListDcmcs(CODADlgBase& dlg)
    {
        for (const char* m : {"U-PI", "U-DIDO", "U-AI"})
            dlg.AddSpec(*GetGeneralSpecCatalogue()->FindPiAiDidoSpec(QString::fromLatin1(m)));
    }
    // Puts a U-AW1 unit into the project, which takes over ownership. The returned pointer is for
    // changing the unit later and must not be deleted.
    CAerwyn* AddAerwyn(const char* group, int main = 0)
    {
        auto a = std::make_unique<CAerwyn>();
        a->m_strModel = QStringLiteral("U-AW1");
        a->SetGroupName(QString::fromLatin1(group));
        a->m_nMain = main;
        return P().AppendAerwyn(std::move(a));
    }
    // Builds a unit that is not part of the project, as the dialog gets it for a new or copied
    // item. An empty group name lets the dialog start in interlock mode when a refrigerant system
    // exists.
    static CAerwyn Unit(const char* model = "U-AW1", const char* group = "")
    {
        CAerwyn a;
        a.m_strModel = QString::fromLatin1(model);
        a.SetGroupName(QString::fromLatin1(group));
        return a;
    }
    static CDCMC Controller(const char* model)
    {
        CDCMC c;
        c.m_strModel = QString::fromLatin1(model);
        return c;
    }
};

QComboBox* Combo(QWidget* d, int id) { return As<QComboBox>(d, id); }

} // namespace

// The suggestion starts at the group count plus one and moves up while the number is in use. For
// "1", "4", "Hall" it starts at 4, finds that taken and gives 5; names that aren't numbers still
// count, so "a", "b" gives 3.
TEST(AerwynNameSuggestion, FirstFreeNumberAfterTheGroupCount)
{
    struct Case {
        QStringList names;
        const char* suggested;
    } cases[] = {
        {{}, "1"},
        {L({"1", "4", "Hall"}), "5"},
        {L({"2", "3"}), "4"},
        {L({"5", "4", "3"}), "6"},   // every hit starts the walk again
        {L({"a", "b"}), "3"},
    };
    for (const Case& c : cases) {
        std::vector<std::unique_ptr<CGroup>> owned;
        std::vector<CGroup*> groups;
        for (const QString& n : c.names) {
            owned.push_back(std::make_unique<CGroup>());
            owned.back()->SetName(n);
            groups.push_back(owned.back().get());
        }
        EXPECT_EQ(CAerwynPropertyDlg::SuggestGroupName(groups), QString::fromLatin1(c.suggested));
    }
}

TEST_F(VentilationDialogs, InterlockAndStandAloneModes)
{
    AddSystem("K", "K1");
    AddGroup("1");
    AddGroup("4");
    AddGroup("Hall");
    // The unit has no group name and the project has a system, so the dialog opens with 1051,
    // interlock, checked and the stand-alone fields hidden.
    CAerwynPropertyDlg dlg(nullptr, Unit());
    ListAerwyns(dlg);
    ASSERT_TRUE(dlg.OnInitDialog());
    EXPECT_TRUE(As<QRadioButton>(&dlg, 1051)->isChecked());
    for (int id : {1053, 1054, 1040, 1041, 1055})
        EXPECT_TRUE(Hidden(&dlg, id)) << id;
    EXPECT_TRUE(Hidden(&dlg, 1056));   // no Main box outside ventilation-only systems
    EXPECT_FALSE(Hidden(&dlg, 1003));
    EXPECT_TRUE(Combo(&dlg, 1053)->currentText().isEmpty());
    // Switching to stand-alone is what fills in the suggested name, as the field was empty until
    // here. Three groups make 4 the first candidate, which is taken, so 5 is shown.
    As<QRadioButton>(&dlg, 1052)->click();
    for (int id : {1053, 1054, 1040, 1041, 1055})
        EXPECT_FALSE(Hidden(&dlg, id)) << id;
    EXPECT_EQ(Combo(&dlg, 1053)->currentText(), QStringLiteral("5"));
    // Once only: a cleared name stays empty.
    Combo(&dlg, 1053)->setEditText(QString());
    // Going to interlock and back would trigger the suggestion again if the dialog didn't remember
    // having made it.
    As<QRadioButton>(&dlg, 1051)->click();
    As<QRadioButton>(&dlg, 1052)->click();
    EXPECT_TRUE(Combo(&dlg, 1053)->currentText().isEmpty());
    EXPECT_TRUE(Ctl(&dlg, 1051)->isEnabled());
    EXPECT_TRUE(Ctl(&dlg, 1040)->isEnabled());
    EXPECT_TRUE(As<QLabel>(&dlg, 9012)->font().bold());
}

TEST_F(VentilationDialogs, WithoutRefrigerantSystemsStandAloneOnTb7)
{
    // One group and no refrigerant system: the only modes left are stand-alone and TB7, so both
    // alternatives are disabled, and the suggested name is 1 + 1 = 2.
    AddGroup("G1");
    CAerwynPropertyDlg dlg(nullptr, Unit());
    ListAerwyns(dlg);
    // Caption and new-item flag are set before OnInitDialog, after which the window title is
    // expected to be in place.
    dlg.SetCaptionId(CAerwynPropertyDlg::kTitleNew);
    dlg.SetNewItem(true);
    dlg.OnInitDialog();
    EXPECT_EQ(dlg.windowTitle(), QStringLiteral("New Aerwyn"));
    EXPECT_TRUE(As<QRadioButton>(&dlg, 1052)->isChecked());
    EXPECT_TRUE(As<QRadioButton>(&dlg, 1041)->isChecked());
    EXPECT_FALSE(Ctl(&dlg, 1051)->isEnabled());
    EXPECT_FALSE(Ctl(&dlg, 1040)->isEnabled());
    EXPECT_EQ(Combo(&dlg, 1053)->currentText(), QStringLiteral("2"));
    Combo(&dlg, 1054)->setEditText(QStringLiteral("Kitchen fan"));
    As<QLineEdit>(&dlg, 1055)->setText(QStringLiteral("R-7"));
    As<QLineEdit>(&dlg, 1003)->setText(QStringLiteral("7"));
    EXPECT_TRUE(dlg.MissingTexts().isEmpty()) << qPrintable(dlg.MissingTexts().join(' '));
    SaveScreenshot(&dlg, QStringLiteral("control_aerwyn_dialog"));
    dlg.accept();
    ASSERT_EQ(dlg.result(), QDialog::Accepted);
    CAerwyn out;
    dlg.GetResult(out);
    EXPECT_EQ(out.m_strGroupName, QStringLiteral("2"));
    EXPECT_EQ(out.m_strReference, QStringLiteral("R-7"));
    EXPECT_EQ(out.m_strDescription, QStringLiteral("Kitchen fan"));
    // Connection 1 is the value stored for radio button 1041, which was checked from the start
    // without a click.
    EXPECT_EQ(out.m_nConnection, 1);
    // U-AW1 takes a single address, so the typed 7 is stored alone.
    EXPECT_EQ(out.m_addresses.m_values, std::vector<int>{7});
    EXPECT_EQ(out.m_strModel, QStringLiteral("U-AW1"));
}

TEST_F(VentilationDialogs, InterlockOkClearsTheStandAloneFields)
{
    AddSystem("K", "K1");
    // A group name on the unit makes the dialog open as stand-alone even though a system exists.
    // U-AW2 takes two addresses, and the edit shows only the first of them.
    CAerwyn unit = Unit("U-AW2", "Hall");
    unit.m_strReference = QStringLiteral("R-1");
    unit.m_nMain = 1;
    unit.m_addresses.m_values = {3, 4};
    CAerwynPropertyDlg dlg(nullptr, unit);
    ListAerwyns(dlg);
    dlg.OnInitDialog();
    EXPECT_TRUE(As<QRadioButton>(&dlg, 1052)->isChecked());
    EXPECT_EQ(As<QLineEdit>(&dlg, 1003)->text(), QStringLiteral("3"));
    // Name, reference and main flag belong to stand-alone units. They are set beforehand so that
    // their empty values after OK come from the switch to interlock and not from defaults.
    As<QRadioButton>(&dlg, 1051)->click();
    As<QLineEdit>(&dlg, 1003)->setText(QStringLiteral("10"));
    dlg.accept();
    ASSERT_EQ(dlg.result(), QDialog::Accepted);
    EXPECT_TRUE(dlg.Item().m_strGroupName.isEmpty());
    EXPECT_TRUE(dlg.Item().m_strReference.isEmpty());
    EXPECT_EQ(dlg.Item().m_nMain, 0);
    // Only 10 was typed; the second address follows from the model's count of two.
    EXPECT_EQ(dlg.Item().m_addresses.m_values, (std::vector<int>{10, 11}));
}

TEST_F(VentilationDialogs, StandAloneNameChecks)
{
    AddSystem("K", "K1");
    AddGroup("Office");
    AddGroup("Hall");
    // Placing a unit in "Hall" makes that a ventilation group, which is why it is offered in the
    // combo and may be shared. "Office" has no ventilation unit, so its name counts as a
    // duplicate.
    AddAerwyn("Hall");
    struct Case {
        const char* name;
        QStringList messages;
    } cases[] = {
        {"", L({"Group Description is empty."})},
        {"Office", L({"Group name is duplicated."})},
        {"Hall", {}},     // another ventilation group's name is shared
        {"office", {}},   // names compare with case
        {"New", {}},
    };
    for (const Case& c : cases) {
        // Each case gets a new dialog, so an accepted or refused name can't affect the next one.
        // "Old" matches no group in the project, yet it must be shown unchanged.
        CAerwynPropertyDlg dlg(nullptr, Unit("U-AW1", "Old"));
        ListAerwyns(dlg);
        dlg.OnInitDialog();
        EXPECT_EQ(Items(Combo(&dlg, 1053)), L({"Hall"}));
        EXPECT_EQ(Combo(&dlg, 1053)->currentText(), QStringLiteral("Old"));   // kept though no group bears it
        Combo(&dlg, 1053)->setEditText(QString::fromLatin1(c.name));
        Messages m;
        dlg.accept();
        EXPECT_EQ(m.Texts(), c.messages) << c.name;
        EXPECT_EQ(dlg.result() == QDialog::Accepted, c.messages.isEmpty()) << c.name;
        if (!c.messages.isEmpty())
            EXPECT_EQ(m.Style(0), unsigned(kMbOk | kMbIconError));
        else
            EXPECT_EQ(dlg.Item().m_strGroupName, QString::fromLatin1(c.name));
    }
    // The group entry is selected by the unit's name, with case.
    CAerwynPropertyDlg dlg(nullptr, Unit("U-AW1", "Hall"));
    ListAerwyns(dlg);
    dlg.OnInitDialog();
    // The index is checked and not the text, because a name that was merely kept, like "Old"
    // above, would show the right text without selecting an entry.
    EXPECT_EQ(Combo(&dlg, 1053)->currentIndex(), 0);
}

TEST_F(VentilationDialogs, AirVolumeInThreeUnits)
{
    struct Case {
        int unit;
        const char* first;
        const char* second;
    } cases[] = {{0, "250 m3/h", "1000 m3/h"}, {1, "69 L/S", "278 L/S"}, {2, "147 cfm", "589 cfm"}, {3, "", ""}};
    for (const Case& c : cases) {
        // The unit has to be set before the dialog is built and initialised, since the first text
        // is read right after OnInitDialog.
        SetFlowUnit(c.unit);
        CAerwynPropertyDlg dlg(nullptr, Unit("U-AW1"));
        ListAerwyns(dlg);
        dlg.OnInitDialog();
        EXPECT_EQ(As<QLineEdit>(&dlg, 1050)->text(), QString::fromLatin1(c.first)) << c.unit;
        EXPECT_TRUE(As<QLineEdit>(&dlg, 1050)->isReadOnly());
        // Choosing the other type moves the selection to U-AW3, and the volume must follow at
        // once: with unit 1 it goes from 69 to 278 L/S.
        Combo(&dlg, 1001)->setCurrentText(QStringLiteral("Big aerwyn"));
        EXPECT_EQ(As<QLineEdit>(&dlg, 1050)->text(), QString::fromLatin1(c.second)) << c.unit;
    }
    // A selected model without a record shows nothing.
    SetFlowUnit(0);
    CAerwynPropertyDlg dlg(nullptr, Unit("U-NONE"));
    // This entry goes only to the dialog's list and not to the catalogue, so the model can be
    // selected while its air volume can't be looked up.
    dlg.AddSpec(Listed("Aerwyn", "U-NONE", 1, 1, "ITEM_AERWYN"));
    dlg.OnInitDialog();
    EXPECT_EQ(dlg.GetSelectedModel(), QStringLiteral("U-NONE"));
    EXPECT_TRUE(As<QLineEdit>(&dlg, 1050)->text().isEmpty());
}

// In a ventilation-only system a group has one main unit. The Main box is disabled as long as the
// shown group has another unit with the flag, and it is checked again whenever the group name
// changes, by typing or by choosing.
TEST_F(VentilationDialogs, MainRuleInVentilationOnlySystems)
{
    AddGroup("Hall");
    AddGroup("Lobby");
    CAerwyn* main = AddAerwyn("Hall", 1);
    CAerwyn* other = AddAerwyn("Hall", 1);   // a stale second flag: the rule sees the first
    AddAerwyn("Lobby", 0);
    other->m_nMain = 0;
    {
        CAerwyn copy(*other);
        // The copy claims to be main although "Hall" already has one, so the dialog must open with
        // the box both disabled and unchecked.
        copy.m_nMain = 1;
        copy.m_addresses.m_values = {9};
        CAerwynPropertyDlg dlg(nullptr, copy);
        ListAerwyns(dlg);
        // The mode has to be set before OnInitDialog, which then shows the Main box and hides the
        // connection, mode and address controls.
        dlg.SetAerwynOnly(1);
        dlg.OnInitDialog();
        auto* box = As<QCheckBox>(&dlg, 1056);
        EXPECT_FALSE(Hidden(&dlg, 1056));
        EXPECT_FALSE(box->isEnabled());
        EXPECT_FALSE(box->isChecked());
        for (int id : {1051, 1052, 1040, 1041, 1003})
            EXPECT_TRUE(Hidden(&dlg, id)) << id;
        // The key is added after the existing text and gives "Hallx". Real key presses test that
        // the box reacts while the name is still being typed.
        QTest::keyClicks(Combo(&dlg, 1053)->lineEdit(), QStringLiteral("x"));
        EXPECT_TRUE(box->isEnabled());   // "Hallx" has no main unit
        Combo(&dlg, 1053)->setCurrentIndex(1);   // "Lobby"
        EXPECT_TRUE(box->isEnabled());
        Combo(&dlg, 1053)->setCurrentIndex(0);   // "Hall"
        EXPECT_FALSE(box->isEnabled());
        SaveScreenshot(&dlg, QStringLiteral("control_aerwyn_dialog_ventilation_only"));
        dlg.accept();
        ASSERT_EQ(dlg.result(), QDialog::Accepted);
        // The copy came in with flag 1, and the disabled box makes OK store 0.
        EXPECT_EQ(dlg.Item().m_nMain, 0);
        EXPECT_EQ(dlg.Item().m_addresses.m_values, std::vector<int>{9});   // no address check, none changed
    }
    {
        // The unit that holds the flag must not be blocked by itself, so here the box is enabled
        // and checked, and OK keeps the flag.
        CAerwynPropertyDlg dlg(nullptr, *main);
        ListAerwyns(dlg);
        dlg.SetAerwynOnly(1);
        dlg.OnInitDialog();
        EXPECT_TRUE(Ctl(&dlg, 1056)->isEnabled());
        EXPECT_TRUE(As<QCheckBox>(&dlg, 1056)->isChecked());
        dlg.accept();
        EXPECT_EQ(dlg.Item().m_nMain, 1);
    }
}

TEST_F(VentilationDialogs, DescriptionHistoryAndAddressCheck)
{
    AddSystem("K", "K1");
    CAerwynPropertyDlg dlg(nullptr, Unit("U-AW2", "Hall"));
    ListAerwyns(dlg);
    dlg.OnInitDialog();
    // The cast checks that the description is a history combo box and not a plain one, since the
    // rest of the test reads its History().
    auto* description = qobject_cast<CHistoryComboBox*>(Ctl(&dlg, 1054));
    ASSERT_NE(description, nullptr);
    EXPECT_EQ(description->History().Kind(), int(CInputHistory::kVentilationUnit));
    EXPECT_EQ(description->lineEdit()->maxLength(), 40);
    EXPECT_EQ(Combo(&dlg, 1053)->lineEdit()->maxLength(), 40);
    EXPECT_EQ(As<QLineEdit>(&dlg, 1055)->maxLength(), 20);
    description->setEditText(QStringLiteral("Roof unit"));
    // 51 is just above the allowed range. OK has to show the message and leave the dialog open for
    // another try.
    As<QLineEdit>(&dlg, 1003)->setText(QStringLiteral("51"));
    Messages m;
    dlg.accept();
    EXPECT_EQ(m.Texts(), L({"The Q-BUS address must be between 1 and 50"}));
    EXPECT_NE(dlg.result(), QDialog::Accepted);
    // The history took the text before the address check.
    EXPECT_TRUE(description->History().Entries().contains(QStringLiteral("Roof unit")));
    // U-AW2 takes two addresses, so 49 is the highest start that still fits: it uses 49 and 50.
    As<QLineEdit>(&dlg, 1003)->setText(QStringLiteral("49"));
    dlg.accept();
    ASSERT_EQ(dlg.result(), QDialog::Accepted);
    EXPECT_EQ(dlg.Item().m_addresses.m_values, (std::vector<int>{49, 50}));
    EXPECT_EQ(dlg.Item().m_strDescription, QStringLiteral("Roof unit"));
}

// Group, description and "Ref." typed one character past their limits: each
// keeps its limit, OK stores what it shows, and the dialog opened again on
// the stored unit shows the texts whole.
TEST_F(VentilationDialogs, TextsStopAtTheirLimitsAndShowWholeAgain)
{
    AddSystem("K", "K1");
    const struct {
        int id;
        int limit;
        char letter;
    } fields[] = {{1053, 40, 'g'}, {1054, 40, 'd'}, {1055, 20, 'r'}};
    // Two of the fields are combo boxes whose text sits in an inner line edit, while "Ref." is a
    // line edit itself. This returns the line edit in both cases, so one loop can type into the
    // three fields.
    const auto lineOf = [](QWidget* d, int id) {
        auto* combo = qobject_cast<QComboBox*>(Ctl(d, id));
        return combo ? combo->lineEdit() : As<QLineEdit>(d, id);
    };
    CAerwynPropertyDlg dlg(nullptr, Unit("U-AW2", "Hall"));
    ListAerwyns(dlg);
    dlg.OnInitDialog();
    for (const auto& f : fields) {
        QLineEdit* line = lineOf(&dlg, f.id);
        ASSERT_NE(line, nullptr) << f.id;
        // Existing text such as "Hall" has to go first, otherwise it would use up part of the
        // limit and the expected run of one letter wouldn't match.
        line->clear();
        QTest::keyClicks(line, QString(f.limit + 1, QLatin1Char(f.letter)));
        EXPECT_EQ(line->text(), QString(f.limit, QLatin1Char(f.letter))) << f.id;
    }
    As<QLineEdit>(&dlg, 1003)->setText(QStringLiteral("49"));
    dlg.accept();
    ASSERT_EQ(dlg.result(), QDialog::Accepted);
    // This is a reference into dlg, so dlg has to stay alive while the second dialog is compared
    // with it.
    const CAerwyn& stored = dlg.Item();
    EXPECT_EQ(stored.m_strGroupName, QString(40, QLatin1Char('g')));
    EXPECT_EQ(stored.m_strDescription, QString(40, QLatin1Char('d')));
    EXPECT_EQ(stored.m_strReference, QString(20, QLatin1Char('r')));
    CAerwynPropertyDlg again(nullptr, stored);
    ListAerwyns(again);
    again.OnInitDialog();
    EXPECT_EQ(lineOf(&again, 1053)->text(), stored.m_strGroupName);
    EXPECT_EQ(lineOf(&again, 1054)->text(), stored.m_strDescription);
    EXPECT_EQ(lineOf(&again, 1055)->text(), stored.m_strReference);
}

// The number of contacts depends on the model alone: 4 for PI, 6 for DIDO and 2 for AI. The flags
// decide only whether the number can be chosen: PI and AI need flag 1, DIDO accepts 1 or 2, and 0
// locks the list in each kind.
TEST_F(VentilationDialogs, ContactsByKindAndControllerFlags)
{
    struct Case {
        const char* model;
        int flags;
        QStringList contacts;
        bool enabled;
    } cases[] = {
        {"U-PI", 1, L({"1", "2", "3", "4"}), true},
        {"U-PI", 2, L({"1", "2", "3", "4"}), false},
        {"U-PI", 0, L({"1", "2", "3", "4"}), false},
        {"U-DIDO", 2, L({"1", "2", "3", "4", "5", "6"}), true},
        {"U-DIDO", 1, L({"1", "2", "3", "4", "5", "6"}), true},
        {"U-DIDO", 0, L({"1", "2", "3", "4", "5", "6"}), false},
        {"U-AI", 1, L({"1", "2"}), true},
        {"U-AI", 2, L({"1", "2"}), false},
    };
    for (const Case& c : cases) {
        CDCMC ctl = Controller(c.model);
        // Two contacts are stored so that the locked cases can be told apart: an enabled list
        // shows the stored 2, a disabled one falls back to 1.
        ctl.m_nContacts = 2;
        CDCMCPropertyDlg dlg(nullptr, ctl);
        ListDcmcs(dlg);
        dlg.SetControlSystem(&P());
        dlg.SetControllerFlags(c.flags);
        dlg.OnInitDialog();
        EXPECT_EQ(Items(Combo(&dlg, 1061)), c.contacts) << c.model << " " << c.flags;
        EXPECT_EQ(Ctl(&dlg, 1061)->isEnabled(), c.enabled) << c.model << " " << c.flags;
        EXPECT_EQ(Combo(&dlg, 1061)->currentText(), QString::fromLatin1(c.enabled ? "2" : "1"));
        EXPECT_FALSE(Hidden(&dlg, 1071));
        // One device field is shown per chosen contact, so the second appears only where the list
        // is enabled and reads 2, and the third stays hidden in both cases.
        EXPECT_EQ(Hidden(&dlg, 1072), !c.enabled);
        EXPECT_TRUE(Hidden(&dlg, 1073));
    }
    // A model without a record counts 2 contacts.
    EXPECT_EQ(CDCMCPropertyDlg::ContactCountOfModel(QStringLiteral("U-NONE")), 2);
}

TEST_F(VentilationDialogs, ContactIndexFollowsTheType)
{
    CDCMC ctl = Controller("U-PI");
    // Four contacts select index 3, because the list starts at 1. The fields 1071 to 1074 are then
    // visible and 1075 is not.
    ctl.m_nContacts = 4;
    CDCMCPropertyDlg dlg(nullptr, ctl);
    ListDcmcs(dlg);
    dlg.SetControlSystem(&P());
    dlg.SetControllerFlags(1);
    dlg.OnInitDialog();
    EXPECT_EQ(Combo(&dlg, 1061)->currentIndex(), 3);
    for (int id : {1071, 1072, 1073, 1074})
        EXPECT_FALSE(Hidden(&dlg, id)) << id;
    EXPECT_TRUE(Hidden(&dlg, 1075));
    Combo(&dlg, 1001)->setCurrentText(QStringLiteral("DIDO"));
    EXPECT_EQ(Combo(&dlg, 1061)->count(), 6);
    EXPECT_EQ(Combo(&dlg, 1061)->currentIndex(), 3);   // kept below 6
    // The sixth contact exists only for DIDO. Choosing it shows field 1076 and sets up an index
    // too high for the PI list that follows.
    Combo(&dlg, 1061)->setCurrentIndex(5);
    EXPECT_FALSE(Hidden(&dlg, 1076));
    Combo(&dlg, 1001)->setCurrentText(QStringLiteral("PI"));
    EXPECT_EQ(Combo(&dlg, 1061)->currentIndex(), 3);   // lowered to the last
    // The AI list has two entries, so index 3 is lowered to 1, and the device fields from the
    // third on are hidden along with it.
    Combo(&dlg, 1001)->setCurrentText(QStringLiteral("AI"));
    EXPECT_EQ(Combo(&dlg, 1061)->currentIndex(), 1);
    EXPECT_TRUE(Hidden(&dlg, 1073));
}

TEST_F(VentilationDialogs, OutdoorListAndConnection)
{
    AddSystem("K", "K1");
    AddSystem("TU", "T1");
    AddSystem("LH", "L1");
    AddSystem("Q3", "Q1");
    AddSystem("GUHU", "G1");
    AddSystem("DLV", "D1");
    CDCMC ctl = Controller("U-PI");
    // The stored index counts the project's systems from zero: K1 is 0, T1 1, L1 2 and Q1 3. The
    // combo leaves out four of the six and lists K1 and Q1, so Q1 is in row 1 there, and the
    // dialog has to translate between row and system index.
    ctl.m_nSystemIndex = 3;
    ctl.m_nConnection = 0;
    ctl.m_nContacts = 4;
    ctl.m_monitoredDevices = L({"a", "b", "c", "d"});
    ctl.m_addresses.m_values = {12};
    CDCMCPropertyDlg dlg(nullptr, ctl);
    ListDcmcs(dlg);
    dlg.SetControlSystem(&P());
    dlg.SetControllerFlags(1);
    dlg.SetCaptionId(CDCMCPropertyDlg::kTitleChange);
    dlg.OnInitDialog();
    EXPECT_EQ(dlg.windowTitle(), QStringLiteral("Change PI/AI/DIDO controller"));
    EXPECT_EQ(Items(Combo(&dlg, 1060)), L({"K1", "Q1"}));
    EXPECT_EQ(Combo(&dlg, 1060)->currentText(), QStringLiteral("Q1"));
    EXPECT_FALSE(Hidden(&dlg, 1060));
    // Field 1073 belongs to the third contact and so shows the third device, "c".
    EXPECT_EQ(As<QLineEdit>(&dlg, 1073)->text(), QStringLiteral("c"));
    EXPECT_EQ(As<QLineEdit>(&dlg, 1073)->maxLength(), 20);
    EXPECT_EQ(As<QLineEdit>(&dlg, 1003)->text(), QStringLiteral("12"));
    EXPECT_TRUE(dlg.MissingTexts().isEmpty()) << qPrintable(dlg.MissingTexts().join(' '));
    SaveScreenshot(&dlg, QStringLiteral("control_dcmc_dialog"));
    // With TB7 there is no system to choose, so the list is hidden; going back to 1040 shows it
    // again.
    As<QRadioButton>(&dlg, 1041)->click();
    EXPECT_TRUE(Hidden(&dlg, 1060));
    As<QRadioButton>(&dlg, 1040)->click();
    EXPECT_FALSE(Hidden(&dlg, 1060));
    Combo(&dlg, 1060)->setCurrentIndex(0);
    // Index 1 means two contacts, so the third device field disappears while its text "c" has to
    // survive until OK.
    Combo(&dlg, 1061)->setCurrentIndex(1);
    EXPECT_TRUE(Hidden(&dlg, 1073));
    As<QLineEdit>(&dlg, 1071)->setText(QStringLiteral("Pump"));
    As<QLineEdit>(&dlg, 1003)->setText(QStringLiteral("51"));
    {
        Messages m;
        dlg.accept();
        EXPECT_EQ(m.Texts(), L({"The Q-BUS address must be between 1 and 50"}));
    }
    // An empty address is allowed, unlike 51, and is stored as -1.
    As<QLineEdit>(&dlg, 1003)->setText(QStringLiteral(""));
    dlg.accept();
    ASSERT_EQ(dlg.result(), QDialog::Accepted);
    CDCMC out;
    dlg.GetResult(out);
    EXPECT_EQ(out.m_nSystemIndex, 0);
    // GetResult sets the system pointer together with the index, and the two must name the same
    // system.
    EXPECT_EQ(out.m_pSystem, P().GetSystem(0));
    EXPECT_EQ(out.m_nContacts, 2);
    EXPECT_EQ(out.m_nConnection, 0);
    // The visible first field is replaced, while "c" and "d" are kept although only two contacts
    // are in use, so raising the number later can bring them back.
    EXPECT_EQ(out.m_monitoredDevices, L({"Pump", "b", "c", "d"}));
    EXPECT_EQ(out.GetAddress(0), -1);
}

TEST_F(VentilationDialogs, OnlyPackagedOrLhSystemsForceTb7)
{
    AddSystem("TU", "T1");
    AddSystem("LH", "L1");
    CDCMC ctl = Controller("U-AI");
    // The controller asks for connection 0 on system 1, an LH system that the list doesn't offer.
    // With no system left to choose, the dialog has to switch to TB7 and lock both connection
    // buttons.
    ctl.m_nConnection = 0;
    ctl.m_nSystemIndex = 1;
    CDCMCPropertyDlg dlg(nullptr, ctl);
    ListDcmcs(dlg);
    dlg.SetControlSystem(&P());
    dlg.OnInitDialog();
    EXPECT_EQ(Combo(&dlg, 1060)->count(), 0);
    EXPECT_TRUE(As<QRadioButton>(&dlg, 1041)->isChecked());
    EXPECT_FALSE(Ctl(&dlg, 1040)->isEnabled());
    EXPECT_FALSE(Ctl(&dlg, 1041)->isEnabled());
    EXPECT_TRUE(Hidden(&dlg, 1060));
    dlg.accept();
    ASSERT_EQ(dlg.result(), QDialog::Accepted);
    // The forced choice is stored like one made by hand, so OK changes the connection from 0 to 1.
    EXPECT_EQ(dlg.Item().m_nConnection, 1);
    EXPECT_EQ(dlg.Item().m_nSystemIndex, 1);   // kept with TB7
    EXPECT_EQ(dlg.Item().m_nContacts, 1);
}

TEST_F(VentilationDialogs, TheHundredAndFirstSystemIsRefusedWithAMessage)
{
    // The loop ends only because AddSystem raises the count. The systems are named S1 to S101 and
    // are of one kind, so here the combo row equals the system index.
    while (P().GetSystemCount() < 101)
        AddSystem("K", qPrintable(QStringLiteral("S%1").arg(P().GetSystemCount() + 1)));
    const struct {
        int chosen;
        bool accepted;
    } cases[] = {{99, true}, {100, false}};
    for (const auto& c : cases) {
        CDCMC ctl = Controller("U-PI");
        ctl.m_nConnection = 0;
        CDCMCPropertyDlg dlg(nullptr, ctl);
        ListDcmcs(dlg);
        dlg.SetControlSystem(&P());
        dlg.OnInitDialog();
        ASSERT_EQ(Combo(&dlg, 1060)->count(), 101);
        Combo(&dlg, 1060)->setCurrentIndex(c.chosen);
        Messages m;
        dlg.accept();
        if (c.accepted) {
            EXPECT_TRUE(m.Texts().isEmpty()) << c.chosen;
            EXPECT_EQ(dlg.result(), QDialog::Accepted);
            EXPECT_EQ(dlg.Item().m_nSystemIndex, 99);
        } else {
            EXPECT_EQ(m.Texts(), L({"A PI/AI/DIDO controller can be wired only to one of the first 100 systems of a "
                                    "control system.\nChoose one of them, or TB7 on outdoor unit."}));
            EXPECT_NE(dlg.result(), QDialog::Accepted);
            // The item keeps index 0 after the refusal, so the chosen 100 was not written before
            // the check.
            EXPECT_EQ(dlg.Item().m_nSystemIndex, 0);
        }
    }
}

// OK refuses an address another ventilation unit or a controller of the
// control system holds, as the network's duplicate check counts them: U-AW2
// takes two addresses from the one typed, so 4 (4, 5) meets the unit on 5
// and 29 (29, 30) the controller on 30, while 6 (6, 7) and 28 (28, 29) are
// free. The unit's own address is no other's.
TEST_F(VentilationDialogs, AnAddressAnotherHoldsIsSaidToBeTaken)
{
    AddSystem("K", "K1");
    CAerwyn* other = AddAerwyn("");
    other->SetAddress(0, 5);
    // The controller's model is added to the catalogue with a count of one address, so it holds
    // just 30.
    SysCon("Solo plain", "U-SC1", "ITEM_SC1", 1);
    auto controller = std::make_unique<CSystemController>();
    controller->m_strModel = QStringLiteral("U-SC1");
    controller->SetAddress(0, 30);
    P().AppendSystemController(std::move(controller));
    // The expected number is the one that collides, not the one typed: for "4" the message has to
    // name 5, the second address of the new unit.
    const struct {
        const char* typed;
        int taken; // -1: accepted
    } cases[] = {{"4", 5}, {"6", -1}, {"29", 30}, {"28", -1}};
    for (const auto& c : cases) {
        // Adds the typed address to the failure output of the checks in this pass, which otherwise
        // look alike for the four cases.
        SCOPED_TRACE(c.typed);
        CAerwynPropertyDlg dlg(nullptr, Unit("U-AW2", "Hall"));
        ListAerwyns(dlg);
        dlg.OnInitDialog();
        As<QLineEdit>(&dlg, 1003)->setText(QString::fromLatin1(c.typed));
        Messages m;
        dlg.accept();
        if (c.taken < 0) {
            EXPECT_TRUE(m.Texts().isEmpty()) << m.Texts().join('|').toStdString();
            EXPECT_EQ(dlg.result(), QDialog::Accepted);
        } else {
            EXPECT_EQ(m.Texts(), QStringList{QStringLiteral("The address %1 is taken by another unit or controller of "
                                                            "this centralized-control system.")
                                                 .arg(c.taken)});
            EXPECT_NE(dlg.result(), QDialog::Accepted);
        }
    }
    // The unit itself opened again keeps its address.
    CAerwyn same(*other);
    CAerwynPropertyDlg dlg(nullptr, same);
    ListAerwyns(dlg);
    dlg.OnInitDialog();
    As<QLineEdit>(&dlg, 1003)->setText(QStringLiteral("5"));
    Messages m;
    dlg.accept();
    EXPECT_TRUE(m.Texts().isEmpty()) << m.Texts().join('|').toStdString();
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
}
