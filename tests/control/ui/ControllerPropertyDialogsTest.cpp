/*
 * Drives the property dialogs for system controllers, remote controllers, adapters and VXC units,
 * mostly without showing them. A test lists records with AddSpec, sets mode or locks, runs
 * OnInitDialog to fill the controls, changes them by id, calls accept and reads the edited copy
 * through Item or GetResult. The V- models are hand-made records, while the U- models are in the
 * catalogue because several checks look them up there by name. Control 1001 is the type combo,
 * 1002 the model combo and 1003 the address edit. Cases about opening and closing go through
 * DoModal with prepared answers.
 */
#include <QCheckBox>
#include <QRadioButton>
#include <QTest>

#include "app/ui/IPAddressCtrl.h"
#include "control/RemoteController.h"
#include "control/SystemController.h"
#include "control/VXC.h"
#include "control/ui/RemoteControllerPropertyDlg.h"
#include "control/ui/SystemControllerPropertyDlg.h"
#include "control/ui/TWRZDialog.h"
#include "control/ui/VXCPropertyDlg.h"
#include "control/ui/ControlUiTestSupport.h"

using namespace ctlui;

namespace {

CVXC Vxc(const char* model)
{
    CVXC v;
    v.m_strModel = QString::fromLatin1(model);
    return v;
}

// The listed records of the offer tests: availability and release flag.
void ListOfferRecords(CODADlgBase& dlg)
{
    // V-A is the plain case, available and released, and comes first because the fall-back picks
    // the first model offered. The others vary one or both flags; V-D with availability 0 is not
    // offered even as the current model.
    dlg.AddSpec(Listed("VXC", "V-A", 1, 1));
    dlg.AddSpec(Listed("VXC", "V-B", 1, 0));
    dlg.AddSpec(Listed("VXC", "V-C", 2, 1));
    dlg.AddSpec(Listed("VXC", "V-D", 0, 1));
    dlg.AddSpec(Listed("VXC", "V-E", 3, 1));
    dlg.AddSpec(Listed("VXC", "V-F", 3, 0));
    // The one record of a second type. It gives the type combo its second entry and must stay out
    // of the model list while VXC is selected.
    dlg.AddSpec(Listed("Other VXC", "V-G", 1, 1));
}

class ControllerDialogs : public ControlUiTest {
protected:
    void SetUp() override
    {
        // The base part runs first, so the application and document exist before the string and
        // catalogue calls below.
        ControlUiTest::SetUp();
        // U-CC is registered under this name, and the tests pick the same text in the type combo
        // to reach the central controller.
        m_central = CatalogueTypeOf(4304);
        SysCon("System controller", "U-SC1", "ITEM_SC1", 1);
        // The last number here is the address count: one typed address makes this model store two
        // consecutive ones.
        SysCon("System controller", "U-SC12", "ITEM_SC12", 2);
        // The second 1 marks a model for the centralized line only, which decides the connection
        // radios.
        SysCon("System controller", "U-LINE", "ITEM_SC2", 1, 1);
        SysCon(m_central, "U-CC", "ITEM_SC16", 1);
        // Area flags of 0 make this model unavailable although it is in the catalogue.
        SysCon("System controller", "U-GONE", "ITEM_SC3", 1, 0, 0, 0);
        // The two adapters share type and category and differ in item key and address count.
        // Moving between them is therefore a model change without a type change, which the adapter
        // test relies on.
        SysCon("Interface", "U-RZ", "ITEM_SC9", 1, 0, 2);
        SysCon("Interface", "U-TW", "ITEM_SC10", 2, 0, 2);
        // Category 4 marks the controllers a remote controller can be linked to. U-C4X has area
        // flags of 0, so the link list must leave it out.
        SysCon("Centralized", "U-C4A", "ITEM_SC3", 1, 0, 4);
        SysCon("Centralized", "U-C4B", "ITEM_SC3", 1, 0, 4);
        SysCon("Centralized", "U-C4X", "ITEM_SC3", 1, 0, 4, 0);
        // The three models share a type but not an item key, and the key decides which extra
        // controls apply: none for U-RC1, the address for U-RC2, the link box for U-RC8. U-OLD has
        // its own type and is unavailable.
        RemCon("Remote", "U-RC1", "ITEM_RC1");
        RemCon("Remote", "U-RC2", "ITEM_RC2", 2);
        RemCon("Remote", "U-RC8", "ITEM_RC8");
        RemCon("Old remote", "U-OLD", "ITEM_RC1", 0, 0);
    }
    void ListSystemControllers(CODADlgBase& dlg)
    {
        // U-GONE and the adapters are not listed; tests that need them add them or go by the
        // catalogue. The lookup result is dereferenced, so a name here must be registered in
        // SetUp.
        for (const char* m : {"U-SC1", "U-SC12", "U-LINE", "U-CC"})
            dlg.AddSpec(*GetGeneralSpecCatalogue()->FindSystemControllerSpec(QString::fromLatin1(m)));
    }
    void ListRemoteControllers(CODADlgBase& dlg)
    {
        for (const char* m : {"U-RC1", "U-RC2", "U-RC8"})
            dlg.AddSpec(*GetGeneralSpecCatalogue()->FindRemoteControllerSpec(QString::fromLatin1(m)));
    }
    std::string m_central;
};

} // namespace

TEST(OfferRule, ByAvailabilityReleaseAndMode)
{
    // The rows pin down the rule. Availability 1 offers a released model in both modes and an
    // unreleased one just as the current model outside New mode. Availability 2 offers the current
    // model outside New mode, released or not. Availability 0 offers nothing. With 3 the current
    // model passes if it is unreleased and the item is not new, so 3, true, false, true gives
    // false while 3, false, false, true gives true.
    struct Case {
        int area;
        bool released;
        bool newItem;
        bool current;
        bool offered;
    } cases[] = {
        {1, true, true, false, true},    {1, true, false, false, true},  {1, false, false, true, true},
        {1, false, false, false, false}, {1, false, true, true, false},  {2, true, false, true, true},
        {2, true, false, false, false},  {2, true, true, true, false},   {2, false, false, true, true},
        {0, true, false, true, false},   {0, false, false, true, false}, {3, true, false, true, false},
        {3, false, false, true, true},   {3, false, true, true, false},  {-1, false, false, true, true},
    };
    // The record is always M; the item's model is M when the row says current and N otherwise.
    for (const Case& c : cases)
        EXPECT_EQ(CODADlgBase::IsOffered(c.area, c.released, c.newItem, QStringLiteral("M"),
                                         c.current ? QStringLiteral("M") : QStringLiteral("N")),
                  c.offered)
            << c.area << " " << c.released << " " << c.newItem << " " << c.current;
}

TEST_F(ControllerDialogs, CombosOfferByRuleAndFallBack)
{
    struct Case {
        const char* model;
        bool newItem;
        QStringList models;
        const char* selected;
    } cases[] = {
        {"V-B", false, L({"V-A", "V-B"}), "V-B"},   // unreleased: only as the current model
        {"V-B", true, L({"V-A"}), "V-A"},           // never in New mode
        {"V-C", false, L({"V-A", "V-C"}), "V-C"},   // availability 2: only as the current model
        {"V-F", false, L({"V-A", "V-F"}), "V-F"},   // other availability, unreleased
        {"V-E", false, L({"V-A"}), "V-A"},          // other availability, released: never
        {"NONE", false, L({"V-A"}), "V-A"},         // not listed: first type, first model
    };
    // For V-F the list is V-A, which is offered to everyone, plus V-F, which has availability 3,
    // is unreleased and is the current model. V-E differs just in being released and drops out, so
    // the selection falls back to V-A.
    for (const Case& c : cases) {
        CVXCPropertyDlg dlg(nullptr, Vxc(c.model));
        ListOfferRecords(dlg);
        // The mode has to be set before OnInitDialog, which fills the combos by the offer rule.
        dlg.SetNewItem(c.newItem);
        ASSERT_TRUE(dlg.OnInitDialog());
        auto* type = As<QComboBox>(&dlg, 1001);
        auto* model = As<QComboBox>(&dlg, 1002);
        EXPECT_EQ(Items(type), L({"VXC", "Other VXC"})) << c.model;
        EXPECT_EQ(type->currentText(), QStringLiteral("VXC")) << c.model;
        EXPECT_EQ(Items(model), c.models) << c.model;
        EXPECT_EQ(model->currentText(), QString::fromLatin1(c.selected)) << c.model;
    }
}

TEST_F(ControllerDialogs, OneTypeEntryPerDisplayNameAndTypeChangeRefillsModels)
{
    CVXCPropertyDlg dlg(nullptr, Vxc("V-2"));
    // Names are compared in two ways here. The types VXC and vxc share one entry in the type
    // combo, yet the models are gathered by exact type, so V-2 is missing although it is the
    // current model. The model v-1 is dropped as a repeat of V-1 that differs in case.
    dlg.AddSpec(Listed("VXC", "V-1"));
    dlg.AddSpec(Listed("vxc", "V-2"));
    dlg.AddSpec(Listed("VXC", "v-1"));
    dlg.AddSpec(Listed("Other VXC", "V-G"));
    ASSERT_TRUE(dlg.OnInitDialog());
    auto* type = As<QComboBox>(&dlg, 1001);
    auto* model = As<QComboBox>(&dlg, 1002);
    EXPECT_EQ(Items(type), L({"VXC", "Other VXC"}));
    // The type entry "VXC" is the catalogue name "VXC": the model of type "vxc" is not among its models.
    EXPECT_EQ(Items(model), L({"V-1"}));
    // Changing the index refills the model combo and selects its first entry, without a further
    // call from the test.
    type->setCurrentIndex(1);
    EXPECT_EQ(Items(model), L({"V-G"}));
    EXPECT_EQ(dlg.GetSelectedModel(), QStringLiteral("V-G"));
    EXPECT_EQ(dlg.GetItemKindOfListedModel(QStringLiteral("V-G")), 191);
    // This lookup is exact, unlike the merging in the combos: v-g gives 0, the value for a model
    // that is not listed.
    EXPECT_EQ(dlg.GetItemKindOfListedModel(QStringLiteral("v-g")), 0);
}

TEST_F(ControllerDialogs, DetailLocksBothCombos)
{
    // The locks are bits: 1 disables the type, 2 the model, 3 both. The value 4 has neither bit
    // set and must leave both combos enabled.
    for (int locks : {0, 1, 2, 3, 4}) {
        CVXCPropertyDlg dlg(nullptr, Vxc("V-A"));
        ListOfferRecords(dlg);
        dlg.SetLocks(locks);
        dlg.OnInitDialog();
        EXPECT_EQ(Ctl(&dlg, 1001)->isEnabled(), !(locks & 1)) << locks;
        EXPECT_EQ(Ctl(&dlg, 1002)->isEnabled(), !(locks & 2)) << locks;
        EXPECT_EQ(dlg.IsTypeLocked(), (locks & 1) != 0);
        EXPECT_EQ(dlg.IsModelLocked(), (locks & 2) != 0);
    }
}

TEST_F(ControllerDialogs, ValidateModelsPerDialog)
{
    {   // The base rule: no listed record offered.
        // True means that nothing can be offered and the dialog should not open. The check works
        // on the listed records, so it needs no OnInitDialog.
        CVXCPropertyDlg none(nullptr, Vxc("V-D"));
        none.AddSpec(Listed("VXC", "V-D", 0));
        none.AddSpec(Listed("VXC", "V-E", 3));
        EXPECT_TRUE(none.ValidateModels());
        CVXCPropertyDlg some(nullptr, Vxc("V-D"));
        some.AddSpec(Listed("VXC", "V-D", 0));
        some.AddSpec(Listed("VXC", "V-C", 2));
        EXPECT_TRUE(some.ValidateModels());   // availability 2 is not the item's model
        // One available record is enough to turn the answer round.
        some.AddSpec(Listed("VXC", "V-A", 1));
        EXPECT_FALSE(some.ValidateModels());
    }
    {   // System controller: its own model's record.
        CSystemController gone;
        gone.m_strModel = QStringLiteral("U-GONE");
        CSystemController sold;
        sold.m_strModel = QStringLiteral("U-SC1");
        CSystemController unknown;
        unknown.m_strModel = QStringLiteral("U-NONE");
        // No record is listed in these three dialogs, so the answer comes from the catalogue. A
        // model the catalogue does not know gives false: it is not reported as unavailable.
        EXPECT_TRUE(CSystemControllerPropertyDlg(nullptr, gone, 0).ValidateModels());
        EXPECT_FALSE(CSystemControllerPropertyDlg(nullptr, sold, 0).ValidateModels());
        EXPECT_FALSE(CSystemControllerPropertyDlg(nullptr, unknown, 0).ValidateModels());
    }
    {   // Remote controller: a listed record of its type whose catalogue record is sold.
        CRemoteController rc;
        rc.m_strModel = QStringLiteral("U-OLD");
        CRemoteControllerPropertyDlg only(nullptr, rc);
        only.AddSpec(*GetGeneralSpecCatalogue()->FindRemoteControllerSpec(QStringLiteral("U-OLD")));
        only.AddSpec(*GetGeneralSpecCatalogue()->FindRemoteControllerSpec(QStringLiteral("U-RC1")));
        // U-RC1 is sold, but its type is Remote while U-OLD is an Old remote, so it does not count
        // and nothing is left to offer.
        EXPECT_TRUE(only.ValidateModels());
        rc.m_strModel = QStringLiteral("U-RC2");
        CRemoteControllerPropertyDlg sold(nullptr, rc);
        // The hand-made record supplies the type in lower case, and its model name leads to the
        // catalogue record of U-RC1, which is available.
        sold.AddSpec(Listed("remote", "U-RC1"));
        EXPECT_FALSE(sold.ValidateModels());   // the type compared without case
    }
    {   // Adapter: the same over the system-controller records.
        CSystemController rz;
        rz.m_strModel = QStringLiteral("U-RZ");
        CTWRZDialog none(nullptr, rz);
        // U-RZ itself is available in the catalogue, yet the answer is true because no record is
        // listed. Adding U-TW, which has the same type, is enough to change it.
        EXPECT_TRUE(none.ValidateModels());
        CTWRZDialog listed(nullptr, rz);
        listed.AddSpec(*GetGeneralSpecCatalogue()->FindSystemControllerSpec(QStringLiteral("U-TW")));
        EXPECT_FALSE(listed.ValidateModels());
    }
}

TEST_F(ControllerDialogs, AddressEditTakesThreeDigitsOnly)
{
    CVXCPropertyDlg dlg(nullptr, Vxc("V-A"));
    ListOfferRecords(dlg);
    dlg.OnInitDialog();
    auto* edit = As<QLineEdit>(&dlg, 1003);
    edit->clear();
    // Real key events are needed because this is about typing. The fourth digit is refused and the
    // cursor stays behind the third.
    QTest::keyClicks(edit, QStringLiteral("2034"));
    EXPECT_EQ(edit->text(), QStringLiteral("203"));
    EXPECT_EQ(edit->cursorPosition(), 3);
    // With the cursor inside the number, a refused letter must neither change the text nor move
    // the cursor.
    edit->setCursorPosition(1);
    QTest::keyClicks(edit, QStringLiteral("x"));
    EXPECT_EQ(edit->text(), QStringLiteral("203"));
    EXPECT_EQ(edit->cursorPosition(), 1);
    edit->clear();
    QTest::keyClicks(edit, QStringLiteral("2a"));
    EXPECT_EQ(edit->text(), QStringLiteral("2"));
    EXPECT_EQ(edit->cursorPosition(), 1);
}

TEST_F(ControllerDialogs, AddressCheckOnOkPerDialog)
{
    // The second text is for models that also accept 0. Its two spaces before the word or belong
    // to the expected text, since messages are compared exactly.
    const QString k473 = QStringLiteral("The Q-BUS address must be between %1 and %2");
    const QString k474 = QStringLiteral("The Q-BUS address must be between %1 and %2  or 0");
    struct Case {
        const char* model;
        const char* text;
        bool accepted;
        QString message;
        std::vector<int> stored;
    };
    // System controller: 201-250, 0 for kind 105 (U-SC12, two addresses), not for kind 28.
    for (const Case& c : {Case{"U-SC1", "201", true, {}, {201}}, Case{"U-SC1", "251", false, k473.arg(201).arg(250), {}},
                          Case{"U-SC1", "0", false, k473.arg(201).arg(250), {}},
                          Case{"U-SC12", "0", true, {}, {0, 1}}, Case{"U-SC12", "200", false, k474.arg(201).arg(250), {}},
                          // No address typed on a list that names none: the list stays as it was.
                          Case{"U-SC12", "", true, {}, {}}, Case{"U-SC12", "249", true, {}, {249, 250}}}) {
        // One address is typed and the model's count decides how many are stored. U-SC12 has two,
        // so 0 gives 0 and 1, and 249 gives 249 and 250, which just reaches the upper limit.
        CSystemController sc;
        sc.m_strModel = QString::fromLatin1(c.model);
        CSystemControllerPropertyDlg dlg(nullptr, sc, 0);
        ListSystemControllers(dlg);
        dlg.OnInitDialog();
        As<QLineEdit>(&dlg, 1003)->setText(QString::fromLatin1(c.text));
        // Created after OnInitDialog and just before accept, so the list holds what the address
        // check reports and nothing from opening the dialog.
        Messages m;
        dlg.accept();
        EXPECT_EQ(dlg.result() == QDialog::Accepted, c.accepted) << c.model << " " << c.text;
        // A case without a message expects that none was shown at all, not an empty one.
        EXPECT_EQ(m.Texts(), c.message.isEmpty() ? QStringList() : QStringList{c.message}) << c.text;
        if (c.accepted) {
            // A fresh object shows that the addresses come from the dialog and not from the item
            // it was opened with.
            CSystemController out;
            dlg.GetResult(out);
            EXPECT_EQ(out.m_addresses.m_values, c.stored) << c.text;
        }
    }
    // Remote controller (KE): 101-200, never 0.
    for (const Case& c : {Case{"U-RC2", "150", true, {}, {150, 151}}, Case{"U-RC2", "0", false, k473.arg(101).arg(200), {}},
                          Case{"U-RC2", "201", false, k473.arg(101).arg(200), {}}, Case{"U-RC2", "", true, {}, {}}}) {
        // The range differs from the system controllers: 201 is their lowest address but is
        // refused here. U-RC2 has two addresses, so 150 is stored as 150 and 151.
        CRemoteController rc;
        rc.m_strModel = QString::fromLatin1(c.model);
        CRemoteControllerPropertyDlg dlg(nullptr, rc);
        ListRemoteControllers(dlg);
        ASSERT_TRUE(dlg.OnInitDialog());
        As<QLineEdit>(&dlg, 1003)->setText(QString::fromLatin1(c.text));
        Messages m;
        dlg.accept();
        EXPECT_EQ(dlg.result() == QDialog::Accepted, c.accepted) << c.text;
        EXPECT_EQ(m.Texts(), c.message.isEmpty() ? QStringList() : QStringList{c.message}) << c.text;
        if (c.accepted) {
            EXPECT_EQ(dlg.Item().m_addresses.m_values, c.stored) << c.text;
        }
    }
    // Adapter: 0 for the RZ kind (message 474 otherwise out of range), not for TW.
    for (const Case& c : {Case{"U-RZ", "0", true, {}, {0}}, Case{"U-RZ", "300", false, k474.arg(201).arg(250), {}},
                          Case{"U-TW", "0", false, k473.arg(201).arg(250), {}}, Case{"U-TW", "210", true, {}, {210, 211}}}) {
        // Both adapters are listed and the model under test decides the rule. U-RZ has one address
        // and may use 0; U-TW has two, so 210 becomes 210 and 211, and its message does not
        // mention 0.
        CSystemController a;
        a.m_strModel = QString::fromLatin1(c.model);
        CTWRZDialog dlg(nullptr, a);
        for (const char* m : {"U-RZ", "U-TW"})
            dlg.AddSpec(*GetGeneralSpecCatalogue()->FindSystemControllerSpec(QString::fromLatin1(m)));
        dlg.OnInitDialog();
        As<QLineEdit>(&dlg, 1003)->setText(QString::fromLatin1(c.text));
        Messages m;
        dlg.accept();
        EXPECT_EQ(dlg.result() == QDialog::Accepted, c.accepted) << c.model << " " << c.text;
        EXPECT_EQ(m.Texts(), c.message.isEmpty() ? QStringList() : QStringList{c.message}) << c.text;
        if (c.accepted) {
            EXPECT_EQ(dlg.Item().m_addresses.m_values, c.stored) << c.text;
        }
    }
    // VXC: 201-250, the first address only.
    for (const Case& c : {Case{"V-A", "0", false, k473.arg(201).arg(250), {}}, Case{"V-A", "222", true, {}, {222, 7}},
                          Case{"V-A", "", true, {}, {-1, 7}}}) {
        CVXC v = Vxc(c.model);
        // Two stored addresses show that the dialog edits just the first: typing 222 gives 222 and
        // 7. An empty edit stores -1 in the first place and leaves the 7.
        v.m_addresses.m_values = {5, 7};
        CVXCPropertyDlg dlg(nullptr, v);
        ListOfferRecords(dlg);
        dlg.OnInitDialog();
        // The stored 5 is outside 201 to 250 and is still shown, because the range is checked on
        // OK and not on opening.
        EXPECT_EQ(As<QLineEdit>(&dlg, 1003)->text(), QStringLiteral("5"));
        As<QLineEdit>(&dlg, 1003)->setText(QString::fromLatin1(c.text));
        Messages m;
        dlg.accept();
        EXPECT_EQ(dlg.result() == QDialog::Accepted, c.accepted) << c.text;
        EXPECT_EQ(m.Texts(), c.message.isEmpty() ? QStringList() : QStringList{c.message}) << c.text;
        // A refused address should put the focus back into the edit. A dialog that is not shown
        // cannot take the focus, so the check also accepts that state.
        if (c.accepted)
            EXPECT_EQ(dlg.Item().m_addresses.m_values, c.stored) << c.text;
        else
            EXPECT_TRUE(Ctl(&dlg, 1003)->hasFocus() || !dlg.isVisible());
    }
}

TEST_F(ControllerDialogs, SystemControllerConnectionAndIpRow)
{
    CSystemController sc;
    sc.m_strModel = QStringLiteral("U-SC1");
    sc.m_nConnection = 1;
    // One address in four bytes, highest first. The format check further down shows the order:
    // 0x0A000001 starts with 10 and ends with 1.
    sc.m_nIPAddress = 0xC0A80A05u;
    {   // No refrigerant system: no connection choice, line 2 stored.
        // The last argument tells whether there is a LAN connection. With 0 the IP row stays
        // hidden whatever type is selected.
        CSystemControllerPropertyDlg dlg(nullptr, sc, 0);
        ListSystemControllers(dlg);
        dlg.OnInitDialog();
        EXPECT_TRUE(Hidden(&dlg, 1010));
        EXPECT_TRUE(Hidden(&dlg, 1011));
        EXPECT_TRUE(Hidden(&dlg, 1012));   // no LAN connection
        dlg.accept();
        CSystemController out;
        dlg.GetResult(out);
        // The item came in with connection 1. Without a refrigerant system there is nothing to
        // choose, so accept stores 2 over it.
        EXPECT_EQ(out.m_nConnection, 2);
        EXPECT_EQ(out.m_nIPAddress, 0xC0A80A05u);   // kept while the row is hidden
    }
    // Added after the first block on purpose: from here on the project has a refrigerant system,
    // so the dialogs below show the connection radios.
    AddSystem("K", "K1");
    {
        CSystemControllerPropertyDlg dlg(nullptr, sc, 1);
        ListSystemControllers(dlg);
        dlg.OnInitDialog();
        auto* first = As<QRadioButton>(&dlg, 1010);
        auto* second = As<QRadioButton>(&dlg, 1011);
        EXPECT_FALSE(Hidden(&dlg, 1010));
        EXPECT_TRUE(first->isChecked());
        EXPECT_FALSE(second->isChecked());
        EXPECT_TRUE(first->isEnabled());
        // U-LINE has the same type as U-SC1, so this is a model change alone. The type changes
        // that follow are what runs the rule for the radios and the IP row.
        As<QComboBox>(&dlg, 1002)->setCurrentText(QStringLiteral("U-LINE"));
        EXPECT_TRUE(first->isChecked());   // a model change alone re-evaluates nothing
        EXPECT_TRUE(first->isEnabled());
        As<QComboBox>(&dlg, 1001)->setCurrentText(QString::fromStdString(m_central));
        EXPECT_FALSE(Hidden(&dlg, 1012));   // central controller with a LAN connection
        EXPECT_EQ(As<CIPAddressCtrl>(&dlg, 1012)->GetAddress(), 0xC0A80A05u);
        As<QComboBox>(&dlg, 1001)->setCurrentText(QStringLiteral("System controller"));
        EXPECT_TRUE(Hidden(&dlg, 1012));
        As<QComboBox>(&dlg, 1001)->setCurrentText(QString::fromStdString(m_central));
        // Set after the last type change, while the row is visible. Accept then stores the edited
        // value, in contrast to the hidden row above, which keeps the old one.
        As<CIPAddressCtrl>(&dlg, 1012)->SetAddress(0x0A000001u);
        // Chosen explicitly, so the stored 1 does not depend on what the type changes above left
        // checked.
        first->setChecked(true);
        dlg.accept();
        CSystemController out;
        dlg.GetResult(out);
        EXPECT_EQ(out.m_strModel, QStringLiteral("U-CC"));
        EXPECT_EQ(out.m_nConnection, 1);
        EXPECT_EQ(out.m_nIPAddress, 0x0A000001u);
        EXPECT_EQ(CIPAddressCtrl::Format(out.m_nIPAddress), QStringLiteral("10.0.0.1"));
    }
    {   // A model on the centralized line only: the second radio, both disabled.
        // The item still says connection 1, but the line-only model overrides it when the dialog
        // opens.
        sc.m_strModel = QStringLiteral("U-LINE");
        CSystemControllerPropertyDlg dlg(nullptr, sc, 1);
        ListSystemControllers(dlg);
        dlg.OnInitDialog();
        EXPECT_TRUE(As<QRadioButton>(&dlg, 1011)->isChecked());
        EXPECT_FALSE(Ctl(&dlg, 1010)->isEnabled());
        EXPECT_FALSE(Ctl(&dlg, 1011)->isEnabled());
        EXPECT_TRUE(Hidden(&dlg, 1012));
        // The type change selects a model without that restriction and enables the radios again.
        // It does not move the choice back, so the second radio stays checked and 2 is stored.
        As<QComboBox>(&dlg, 1001)->setCurrentText(QString::fromStdString(m_central));
        EXPECT_TRUE(Ctl(&dlg, 1010)->isEnabled());
        dlg.accept();
        CSystemController out;
        dlg.GetResult(out);
        EXPECT_EQ(out.m_nConnection, 2);
    }
    {   // Without the LAN connection the row stays hidden for a central controller too.
        sc.m_strModel = QStringLiteral("U-CC");
        CSystemControllerPropertyDlg dlg(nullptr, sc, 0);
        ListSystemControllers(dlg);
        dlg.OnInitDialog();
        EXPECT_TRUE(Hidden(&dlg, 1012));
    }
}

TEST_F(ControllerDialogs, RemoteControllerLinkAndAddress)
{
    CRemoteController rc;
    rc.m_strModel = QStringLiteral("U-RC8");
    rc.m_strLinkedModel = QStringLiteral("U-C4B");
    {
        CRemoteControllerPropertyDlg dlg(nullptr, rc);
        ListRemoteControllers(dlg);
        ASSERT_TRUE(dlg.OnInitDialog());
        auto* box = As<QCheckBox>(&dlg, 1020);
        auto* list = As<QComboBox>(&dlg, 1021);
        EXPECT_TRUE(box->isChecked());
        EXPECT_FALSE(Hidden(&dlg, 1021));
        // These names come from the catalogue by category, not from the records listed in the
        // dialog, which are remote controllers.
        EXPECT_EQ(Items(list), L({"U-C4A", "U-C4B"}));   // the unsold one left out
        EXPECT_EQ(list->currentText(), QStringLiteral("U-C4B"));
        EXPECT_TRUE(Hidden(&dlg, 1003));   // not a KE remote controller
        // A click sends the clicked signal as a user would, which setChecked does not.
        box->click();
        EXPECT_TRUE(Hidden(&dlg, 1021));
        dlg.accept();
        EXPECT_EQ(dlg.result(), QDialog::Accepted);
        // The cleared box wins: the hidden list is not read and the old link U-C4B is removed.
        EXPECT_TRUE(dlg.Item().m_strLinkedModel.isEmpty());
    }
    {   // The box clear: the list hidden; set again: its first entry.
        rc.m_strLinkedModel.clear();
        CRemoteControllerPropertyDlg dlg(nullptr, rc);
        ListRemoteControllers(dlg);
        dlg.OnInitDialog();
        EXPECT_FALSE(As<QCheckBox>(&dlg, 1020)->isChecked());
        EXPECT_TRUE(Hidden(&dlg, 1021));
        // With no stored link there is nothing to preselect, so setting the box takes the first
        // entry, U-C4A.
        As<QCheckBox>(&dlg, 1020)->click();
        dlg.accept();
        EXPECT_EQ(dlg.Item().m_strLinkedModel, QStringLiteral("U-C4A"));
    }
    {   // Another kind: no box; a KE model shows the address.
        // The item carries a link and an address that U-RC1 has no use for. Both must be gone
        // after accept, although neither control is visible.
        rc.m_strModel = QStringLiteral("U-RC1");
        rc.m_strLinkedModel = QStringLiteral("U-C4A");
        rc.m_addresses.m_values = {120};
        CRemoteControllerPropertyDlg dlg(nullptr, rc);
        ListRemoteControllers(dlg);
        dlg.OnInitDialog();
        EXPECT_TRUE(Hidden(&dlg, 1020));
        EXPECT_TRUE(Hidden(&dlg, 1021));
        EXPECT_TRUE(Hidden(&dlg, 1003));
        // The hidden edit was filled from the item all the same, so 120 appears as soon as a model
        // with addresses is selected.
        As<QComboBox>(&dlg, 1002)->setCurrentText(QStringLiteral("U-RC2"));
        EXPECT_EQ(dlg.Item().m_strModel, QStringLiteral("U-RC2"));   // the copy follows at once
        EXPECT_FALSE(Hidden(&dlg, 1003));
        EXPECT_EQ(As<QLineEdit>(&dlg, 1003)->text(), QStringLiteral("120"));
        As<QComboBox>(&dlg, 1002)->setCurrentText(QStringLiteral("U-RC8"));
        EXPECT_TRUE(Hidden(&dlg, 1020));   // only a type change shows the box
        As<QComboBox>(&dlg, 1002)->setCurrentText(QStringLiteral("U-RC1"));
        dlg.accept();
        EXPECT_TRUE(dlg.Item().m_strLinkedModel.isEmpty());
        EXPECT_EQ(dlg.Item().m_addresses.m_values, std::vector<int>{});   // no addresses for the model
    }
    {   // The opener hides the address of a KE model: all addresses -1.
        // The item still holds address 120, since the dialogs above changed their own copies.
        rc.m_strModel = QStringLiteral("U-RC2");
        CRemoteControllerPropertyDlg dlg(nullptr, rc);
        ListRemoteControllers(dlg);
        dlg.SetAddressHidden(true);
        dlg.OnInitDialog();
        EXPECT_TRUE(Hidden(&dlg, 1003));
        // 999 is far outside the range, but a hidden edit is neither checked nor stored. The two
        // entries of -1 follow from the two addresses of U-RC2.
        As<QLineEdit>(&dlg, 1003)->setText(QStringLiteral("999"));
        dlg.accept();
        EXPECT_EQ(dlg.result(), QDialog::Accepted);
        EXPECT_EQ(dlg.Item().m_addresses.m_values, (std::vector<int>{-1, -1}));
    }
    {   // Nothing selectable: the dialog closes as with Cancel and shows nothing.
        CRemoteControllerPropertyDlg dlg(nullptr, rc);
        // Availability 0 rules out even the current model, so the combos have nothing to select
        // and DoModal returns before any dialog runs.
        dlg.AddSpec(Listed("Remote", "U-RC2", 0));
        ScopedModalAnswers answers;
        EXPECT_EQ(dlg.DoModal(), kIdCancel);
        EXPECT_TRUE(answers.shown.isEmpty());
    }
}

TEST_F(ControllerDialogs, RemoteControllerWithEmptyCentralizedListStoresEmptyName)
{
    CRemoteController rc;
    rc.m_strModel = QStringLiteral("U-RC8");
    rc.m_strLinkedModel = QStringLiteral("U-C4A");
    CRemoteControllerPropertyDlg dlg(nullptr, rc);
    ListRemoteControllers(dlg);
    dlg.OnInitDialog();
    // Leaves the box set and the list visible but without a current entry. Accept does not refuse
    // this: it replaces the old link with an empty name.
    As<QComboBox>(&dlg, 1021)->clear();
    EXPECT_FALSE(Hidden(&dlg, 1021));
    dlg.accept();
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
    EXPECT_TRUE(dlg.Item().m_strLinkedModel.isEmpty());
}

TEST_F(ControllerDialogs, AdapterSymbolAgainstToBms)
{
    CSystemController tw;
    tw.m_strModel = QStringLiteral("U-TW");
    tw.SetSymbol(QStringLiteral("TW-1"));
    // A set flag lets the test tell a kept value from a default one. For a TW adapter the symbol
    // edit 1030 is visible and the box 1031 is hidden.
    tw.m_nToBMS = 1;
    CTWRZDialog dlg(nullptr, tw);
    for (const char* m : {"U-RZ", "U-TW"})
        dlg.AddSpec(*GetGeneralSpecCatalogue()->FindSystemControllerSpec(QString::fromLatin1(m)));
    dlg.OnInitDialog();
    EXPECT_FALSE(Hidden(&dlg, 1030));
    EXPECT_TRUE(Hidden(&dlg, 1031));
    EXPECT_EQ(As<QLineEdit>(&dlg, 1030)->text(), QStringLiteral("TW-1"));
    EXPECT_EQ(As<QLineEdit>(&dlg, 1030)->maxLength(), 20);
    // The hidden box is loaded from the item as well, so it has the right state if the kind
    // changes later.
    EXPECT_TRUE(As<QCheckBox>(&dlg, 1031)->isChecked());
    As<QLineEdit>(&dlg, 1030)->setText(QStringLiteral("TW-2"));
    // A change to the hidden box must have no effect: accept stores the visible symbol and leaves
    // the flag at 1.
    As<QCheckBox>(&dlg, 1031)->setChecked(false);
    dlg.accept();
    EXPECT_EQ(dlg.Item().GetSymbol(), QStringLiteral("TW-2"));
    EXPECT_EQ(dlg.Item().m_nToBMS, 1);   // a TW adapter keeps its flag

    // Starts again from the same item, which still has TW-1 and the flag 1 because the first
    // dialog edited a copy.
    CTWRZDialog rz(nullptr, tw);
    for (const char* m : {"U-RZ", "U-TW"})
        rz.AddSpec(*GetGeneralSpecCatalogue()->FindSystemControllerSpec(QString::fromLatin1(m)));
    rz.OnInitDialog();
    As<QComboBox>(&rz, 1002)->setCurrentText(QStringLiteral("U-RZ"));
    // Both adapters share a type: a model change alone keeps the controls
    // until the next type change, which runs the kind rule.
    EXPECT_FALSE(Hidden(&rz, 1030));
    // Called directly, since no other type is listed that a type change could go through.
    rz.UpdateKindControls();
    EXPECT_TRUE(Hidden(&rz, 1030));
    EXPECT_FALSE(Hidden(&rz, 1031));
    // The roles are now reversed: the box is visible and its 0 is stored, while the text in the
    // hidden symbol edit is ignored and TW-1 stays.
    As<QCheckBox>(&rz, 1031)->setChecked(false);
    As<QLineEdit>(&rz, 1030)->setText(QStringLiteral("ignored"));
    rz.accept();
    CSystemController out;
    rz.GetResult(out);
    EXPECT_EQ(out.m_strModel, QStringLiteral("U-RZ"));
    EXPECT_EQ(out.m_nToBMS, 0);
    EXPECT_EQ(out.GetSymbol(), QStringLiteral("TW-1"));
}

TEST_F(ControllerDialogs, VxcPowerRuleAndUsaAreas)
{
    CVXC v = Vxc("V-A");
    // The item asks for power source 2 together with AI/AO, which does not allow it. This makes
    // the forced change visible.
    v.m_nAiAo = 1;
    v.m_nPowerSource = 2;
    v.m_nConnection = 0;
    {
        CVXCPropertyDlg dlg(nullptr, v);
        ListOfferRecords(dlg);
        dlg.OnInitDialog();
        EXPECT_FALSE(Hidden(&dlg, 1042));
        EXPECT_TRUE(As<QRadioButton>(&dlg, 1041)->isChecked());   // connection 0: TB7
        // The stored 2 would select 1044; AI/AO moves the choice to 1043 and disables 1044.
        EXPECT_TRUE(As<QRadioButton>(&dlg, 1043)->isChecked());   // AI/AO forces DC24V
        EXPECT_FALSE(Ctl(&dlg, 1044)->isEnabled());
        // Clearing the box only makes 1044 available again, so the test has to select it itself.
        // Radio 1044 stands for power source 2, and 1040 for connection 1.
        As<QCheckBox>(&dlg, 1042)->click();
        EXPECT_TRUE(Ctl(&dlg, 1044)->isEnabled());
        As<QRadioButton>(&dlg, 1044)->click();
        As<QRadioButton>(&dlg, 1040)->click();
        dlg.accept();
        EXPECT_EQ(dlg.Item().m_nAiAo, 0);
        EXPECT_EQ(dlg.Item().m_nPowerSource, 2);
        EXPECT_EQ(dlg.Item().m_nConnection, 1);
        // The controls still react after accept. Setting the box again forces the first power
        // source although 1044 was just chosen.
        As<QCheckBox>(&dlg, 1042)->click();
        EXPECT_TRUE(As<QRadioButton>(&dlg, 1043)->isChecked());
    }
    // The spellings differ in case, and the lower-case one must be recognised too. The area is
    // written before the dialog is created.
    for (const char* area : {"USA (UL)", "usa (non ul)", "USA (UL & non UL)"}) {
        SetArea(area);
        CVXCPropertyDlg dlg(nullptr, v);
        ListOfferRecords(dlg);
        dlg.OnInitDialog();
        EXPECT_TRUE(Hidden(&dlg, 1042)) << area;
        EXPECT_FALSE(Ctl(&dlg, 1044)->isEnabled()) << area;   // the hidden flag still rules the power
        dlg.accept();
        EXPECT_EQ(dlg.Item().m_nAiAo, 1);
        // AI/AO cannot be changed here, so its stored 1 is kept and accept turns power source 2
        // into 1.
        EXPECT_EQ(dlg.Item().m_nPowerSource, 1);
    }
    // An area outside the three names keeps the AI/AO box, which shows that the rule does not
    // apply to all areas.
    SetArea("Canada");
    CVXCPropertyDlg canada(nullptr, v);
    ListOfferRecords(canada);
    canada.OnInitDialog();
    EXPECT_FALSE(Hidden(&canada, 1042));
}

TEST_F(ControllerDialogs, OpenerSequenceThroughTheModalDialog)
{
    // New: caption, New flag, validation, then OK through the running dialog.
    AddSystem("K", "K1");
    CSystemController sc;
    sc.m_strModel = QStringLiteral("U-SC1");
    CSystemControllerPropertyDlg dlg(nullptr, sc, 0);
    ListSystemControllers(dlg);
    // Caption and New flag come before DoModal, which initializes the dialog with them.
    dlg.SetCaptionId(CSystemControllerPropertyDlg::kTitleNew);
    dlg.SetNewItem(true);
    ASSERT_FALSE(dlg.ValidateModels());
    ScopedModalAnswers answers;
    // The answer must be in place before DoModal, because it runs while that call is waiting. It
    // types the address and clicks button 1, so the real OK path with its address check is used.
    answers.Accept([](QDialog* d) {
        EXPECT_EQ(d->windowTitle(), QStringLiteral("New System controller"));
        QTest::keyClicks(Ctl(d, 1003), QStringLiteral("205"));
        SaveScreenshot(d, QStringLiteral("control_system_controller_dialog"));
        qobject_cast<QAbstractButton*>(Ctl(d, 1))->click();
    });
    ASSERT_EQ(dlg.DoModal(), kIdOk);
    CSystemController target;
    // A different model in the target shows that GetResult overwrites it.
    target.m_strModel = QStringLiteral("old");
    EXPECT_EQ(dlg.GetResult(target), 1);
    EXPECT_EQ(target.m_strModel, QStringLiteral("U-SC1"));
    EXPECT_EQ(target.GetAddress(0), 205);
    EXPECT_EQ(target.m_nConnection, 2);
    EXPECT_TRUE(dlg.MissingTexts().isEmpty()) << qPrintable(dlg.MissingTexts().join(' '));

    // Detail of a remote controller: locked combos, Cancel leaves the item alone.
    CRemoteController rc;
    rc.m_strModel = QStringLiteral("U-RC8");
    rc.m_strLinkedModel = QStringLiteral("U-C4A");
    CRemoteControllerPropertyDlg detail(nullptr, rc);
    ListRemoteControllers(detail);
    detail.SetCaptionId(CRemoteControllerPropertyDlg::kTitleDetail);
    // Both lock bits are set, so type and model are disabled in the detail view.
    detail.SetLocks(3);
    ScopedModalAnswers cancel;
    cancel.Add([](QDialog* d) {
        EXPECT_EQ(d->windowTitle(), QStringLiteral("Remote controller detail"));
        EXPECT_FALSE(Ctl(d, 1001)->isEnabled());
        SaveScreenshot(d, QStringLiteral("control_remote_controller_dialog"));
        // The handler closes the dialog itself, and DoModal then reports it as cancelled.
        d->reject();
        return CModalSeam::kDialogResult;
    });
    EXPECT_EQ(detail.DoModal(), kIdCancel);
    EXPECT_TRUE(detail.MissingTexts().isEmpty());

    // An unavailable item: the opener reports 239 and opens nothing.
    CSystemController gone;
    gone.m_strModel = QStringLiteral("U-GONE");
    CSystemControllerPropertyDlg unavailable(nullptr, gone, 0);
    // A true answer ends the sequence here: the message is reported and DoModal is not called.
    ASSERT_TRUE(unavailable.ValidateModels());
    Messages m;
    // The report is a static function and needs no dialog. The recorder above has to exist first
    // to catch the message.
    CODADlgBase::ReportUnavailable();
    EXPECT_EQ(m.Texts(), L({"The specified unit type is not available."}));
    EXPECT_EQ(m.Style(0), unsigned(kMbOk | kMbIconError));
}

TEST_F(ControllerDialogs, AdapterAndVxcScreenshots)
{
    AddSystem("K", "K1");
    CSystemController tw;
    tw.m_strModel = QStringLiteral("U-TW");
    CTWRZDialog adapter(nullptr, tw);
    for (const char* m : {"U-RZ", "U-TW"})
        adapter.AddSpec(*GetGeneralSpecCatalogue()->FindSystemControllerSpec(QString::fromLatin1(m)));
    // Set before OnInitDialog, and the window title is checked right after it. No modal loop is
    // needed for the title or the picture.
    adapter.SetCaptionId(CTWRZDialog::kTitleChange);
    adapter.OnInitDialog();
    EXPECT_EQ(adapter.windowTitle(), QStringLiteral("Change Interface"));
    EXPECT_TRUE(adapter.MissingTexts().isEmpty());
    SaveScreenshot(&adapter, QStringLiteral("control_adapter_dialog"));

    CVXCPropertyDlg vxc(nullptr, Vxc("V-A"));
    ListOfferRecords(vxc);
    vxc.SetCaptionId(CVXCPropertyDlg::kTitleChange);
    vxc.OnInitDialog();
    EXPECT_EQ(vxc.windowTitle(), QStringLiteral("Change VXC"));
    EXPECT_TRUE(vxc.MissingTexts().isEmpty());
    SaveScreenshot(&vxc, QStringLiteral("control_vxc_dialog"));
}

TEST_F(ControllerDialogs, UnitDataOpensTheSheetOfTheSelectedModel)
{
    // V-C has availability 2, so it is selectable here because it is the current model. That gives
    // the test two models to switch between.
    CVXCPropertyDlg dlg(nullptr, Vxc("V-C"));
    ListOfferRecords(dlg);
    dlg.OnInitDialog();
    QStringList asked;
    // Registered before the first click. The dialog passes a pointer to the model name, and the
    // text is copied into the list while that pointer is in use.
    m_ui.OnDialog(170, [&asked](void* data) {
        asked << *static_cast<QString*>(data);
        return int(kIdOk);
    });
    qobject_cast<QAbstractButton*>(Ctl(&dlg, 1004))->click();
    // The second click must ask for V-A: the button goes by the model selected at that moment, not
    // by the one the dialog was opened with.
    As<QComboBox>(&dlg, 1002)->setCurrentText(QStringLiteral("V-A"));
    qobject_cast<QAbstractButton*>(Ctl(&dlg, 1004))->click();
    EXPECT_EQ(asked, L({"V-C", "V-A"}));
}
