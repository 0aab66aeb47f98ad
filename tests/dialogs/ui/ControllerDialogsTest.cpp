/*
 * Drives the main and sub DV controller dialogs against a small hand-written catalogue and checks
 * what they list, refuse and write back. A test makes a system and usually a controller attribute,
 * gives both to a dialog with a mode (0 new, 1 change, 2 detail), then either calls OnInitDialog
 * and inspects the controls or lets Drive run the dialog modally. Controls are found by number:
 * 1015 holds the types, 1016 the models, 1 is OK and 2 is Cancel. Results are read from the
 * attribute, the dialog's fields and m_ui.messages, which is not cleared within a test, so
 * expected counts include earlier steps.
 */
#include "DialogTestSupport.h"
#include "dialogs/ui/DVParentUnitDlg.h"
#include "dialogs/ui/DVSlaveUnitDlg.h"
#include "catalogue/ReplacePipeSizeMap.h"
#include "model/DVControllerAttribute.h"
#include "model/DeviceTypeCode.h"

#include <QLabel>
#include <QPlainTextEdit>

using namespace dlgtest;

namespace {

// Loads the same catalogue for the tests below. Its rows differ from TAV-M8 in few properties, so
// a model appearing in or missing from a list points to one flag. Changing a row changes the exact
// lists expected further down.
class ControllerDialogsTest : public DialogTest {
protected:
    void SetUp() override
    {
        // The base fixture stores the sales area "Europe", so the first area column decides
        // availability for the records added here.
        DialogTest::SetUp();
        CatalogueText t;
        // With the default Rec the area flag is 1, the release flag 1 and the limited-port flag 0,
        // which makes this model one that a new unit is offered.
        Parent(t, "Q3", "Main", "TAV-M8", "ITEM_DVMASTER");
        // Area flag 2 and, in the next row, release flag 0 both keep a model out of the list for a
        // new unit. Each is listed only when the unit being edited already has that model.
        Parent(t, "Q3", "Main", "TAV-M16", "ITEM_DVMASTER", {.area = 2});
        Parent(t, "Q3", "Main", "TAV-M12", "ITEM_DVMASTER", {.released = 0});
        // Apart from its name this row differs from TAV-M8 only in the limited-port flag. It is
        // offered like TAV-M8, and the refused change further down depends on that single
        // difference.
        Parent(t, "Q3", "Main", "TAV-M8L", "ITEM_DVMASTER", {.limited = 1});
        Parent(t, "Q3", "Single", "TAV-S4", "ITEM_DVSINGLE");
        // The hybrid and DOA units as the catalogue carries them: released
        // under their own series, kept and not released under "Q3".
        Parent(t, "HVN", "HDV controller", "TAV-H8", "ITEM_HDV");
        // Area 2 and release 0 keep this twin out of the ordinary "Q3" lists, so the type "HDV
        // controller" is absent there, yet an existing TAV-H8 can still be found.
        Parent(t, "Q3", "HDV controller", "TAV-H8", "ITEM_HDV", {.area = 2, .released = 0});
        // The empty braces keep the Rec defaults; the final 1 is the DOA flag in column 38.
        Parent(t, "VMQ", "Single", "TAV-D10", "ITEM_DVSINGLE", {}, 1);
        Parent(t, "Q3", "Single", "TAV-D10", "ITEM_DVSINGLE", {.area = 2, .released = 0}, 1);
        Parent(t, "ZVQ3", "Main", "TAV-Z8", "ITEM_DVMASTER");
        // The address counts matter to the sub dialog: TAV-B8 takes one address and TAV-B16 two,
        // so a start address of 70 fills 70 alone or 70 and 71.
        Sub(t, "Q3", "TAV-B8", {.addresses = 1});
        Sub(t, "Q3", "TAV-B16", {.addresses = 2});
        // The final 1 marks the unit as taking existing pipes. TAVQ-P below leaves that mark at 0,
        // so only a system with TAZQ-P can meet the condition for the pipe-size rows.
        Outdoor(t, "ZVQ3", "TAZQ-P", "ITEM_ODU1", 200, 1);
        Outdoor(t, "Q3", "TAVQ-P", "ITEM_ODU1", 200);
        t.Indoor("", "RQ-P100", 100, {{28, "1"}}); // available in Europe
        LoadCatalogue(t);
        // The third field separates the two lists: rows with 0 fill the liquid sizes (6.35 and
        // 9.52), rows with 1 the gas sizes (15.88 and 19.05).
        m_app->GetReplacePipeSizeMap()->LoadText(
            "ZVQ3,0,0,6.35\r\nZVQ3,0,0,9.52\r\nZVQ3,0,1,15.88\r\nZVQ3,0,1,19.05\r\n");
    }
    // A controller attribute of the model with pipe data and an address.
    static std::unique_ptr<CDVControllerAttribute> Attribute(const char* model, double length = 12.5, int bends = 3,
                                                             int address = -1)
    {
        auto a = std::make_unique<CDVControllerAttribute>();
        a->SetModelName(QString::fromLatin1(model));
        a->m_dPipeLength = length;
        a->m_nBends = bends;
        // Kind 24 is the main controller; tests of the sub dialog overwrite it with 26 afterwards.
        a->SetItemKind(24);
        // -1 stands for no address, the same value GetAddress gives after the address field is
        // emptied and confirmed.
        if (address != -1)
            a->SetAddress(0, address);
        a->SetRefText(QStringLiteral("R-1"));
        return a;
    }
};

} // namespace

// Titles by mode; the lists of a new unit and of a change that keeps a
// model no longer offered; detail mode fixes the choice.
TEST_F(ControllerDialogsTest, MainDialogTitlesAndLists)
{
    // TAV-M16 and TAV-M12 each appear only in the case whose unit holds them: the change case
    // lists TAV-M16 but not TAV-M12, and the detail case the reverse.
    const struct {
        int mode;
        const char* model;
        const char* title;
        QStringList models;
        bool enabled;
    } cases[] = {
        {0, "", "New DV controller Unit", L({"TAV-M8", "TAV-M8L"}), true},
        {1, "TAV-M16", "Change DV controller Unit", L({"TAV-M16", "TAV-M8", "TAV-M8L"}), true},
        {2, "TAV-M12", "DV controller Unit Detail", L({"TAV-M12", "TAV-M8", "TAV-M8L"}), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title);
        CSystem* s = System("Q3", "TAVQ-P", 0);
        // Declared before the dialog, so it is destroyed after it; the dialog is given only a raw
        // pointer.
        auto a = Attribute(c.model);
        CDVParentUnitDlg dlg;
        dlg.m_pSystem = s;
        if (c.mode == 0) {
            dlg.SetNewUnit(QStringLiteral("Q3"), 24);
        } else {
            dlg.m_nMode = c.mode;
            dlg.SetAttribute(a.get());
        }
        EXPECT_FALSE(dlg.IsTypeUnavailable());
        dlg.OnInitDialog();
        EXPECT_EQ(dlg.windowTitle(), QString::fromLatin1(c.title));
        EXPECT_EQ(Items(Ctl(&dlg, 1015)), L({"DV controller main", "DV controller single"}));
        QStringList models = Items(Ctl(&dlg, 1016));
        // Sorting makes the comparison independent of the order in the combo box. The expected
        // lists are therefore written in text order, where "TAV-M12" comes before "TAV-M8" because
        // '1' sorts before '8'.
        models.sort();
        EXPECT_EQ(models, c.models);
        EXPECT_EQ(Ctl(&dlg, 1016)->isEnabled(), c.enabled);
        EXPECT_EQ(Ctl(&dlg, 1015)->isEnabled(), c.enabled);
        // A new unit brings no model of its own, so there is no preset choice to compare.
        if (c.mode != 0) {
            EXPECT_EQ(qobject_cast<QComboBox*>(Ctl(&dlg, 1016))->currentText(), QString::fromLatin1(c.model));
        }
        // no replacement series: no pipe-size rows
        EXPECT_TRUE(Ctl(&dlg, 1537)->isHidden());
        // isHidden is asked instead of isVisible because this dialog is never shown: isVisible
        // would be false for every control and prove nothing.
        EXPECT_TRUE(Ctl(&dlg, 1083)->isHidden());
        EXPECT_TRUE(dlg.MissingTexts().isEmpty()) << qPrintable(dlg.MissingTexts().join(u' '));
        EXPECT_TRUE(m_ui.messages.empty());
    }
}

// Changing the type refills the models of that type; the first is taken.
TEST_F(ControllerDialogsTest, TypeChangeRefillsTheModels)
{
    CSystem* s = System("Q3", "TAVQ-P", 0);
    CDVParentUnitDlg dlg;
    dlg.m_pSystem = s;
    dlg.SetNewUnit(QStringLiteral("Q3"), 24);
    dlg.OnInitDialog();
    auto* type = qobject_cast<QComboBox*>(Ctl(&dlg, 1015));
    // Index 1 is "DV controller single". Setting it emits the combo box's change signal, so the
    // refill runs without the dialog being shown. "Q3" has two single records, but TAV-D10 has
    // area 2 and is not released, which leaves TAV-S4.
    type->setCurrentIndex(1);
    EXPECT_EQ(Items(Ctl(&dlg, 1016)), L({"TAV-S4"}));
    EXPECT_EQ(dlg.GetModelName(), QStringLiteral("TAV-S4"));
    EXPECT_EQ(dlg.m_strUnitType, QStringLiteral("DV controller single"));
}

// Change and Detail open for a hybrid and for a DOA controller, whose
// models the dialog looks up under "Q3"; a model the catalogue lacks is
// refused with message 239 and changes nothing.
TEST_F(ControllerDialogsTest, HybridAndDoaControllersOpenForChangeAndDetail)
{
    const struct {
        const char* system;
        const char* model;
        const char* type;
    } cases[] = {{"HVN", "TAV-H8", "HDV controller"}, {"DOA", "TAV-D10", "DV controller single"}};
    for (const auto& c : cases) {
        for (int mode : {1, 2}) {
            SCOPED_TRACE(std::string(c.system) + " mode " + std::to_string(mode));
            // An empty outdoor name makes System leave the root's model as it is, so these lookups
            // run without a chosen outdoor unit.
            CSystem* s = System(c.system, "", 0);
            auto a = Attribute(c.model);
            CDVParentUnitDlg dlg;
            dlg.m_pSystem = s;
            dlg.m_nMode = mode;
            dlg.SetAttribute(a.get());
            ASSERT_FALSE(dlg.IsTypeUnavailable());
            dlg.OnInitDialog();
            // Exactly one type and one model are listed, the unit's own, because the "Q3" records
            // of these models are kept for existing units only.
            EXPECT_EQ(Items(Ctl(&dlg, 1015)), L({c.type}));
            EXPECT_EQ(Items(Ctl(&dlg, 1016)), L({c.model}));
            EXPECT_EQ(Drive(dlg, [](QDialog* d) { Click(Ctl(d, 1)); }), kIdOk);
            EXPECT_EQ(a->GetModelName(), QString::fromLatin1(c.model));
        }
    }
    // A new hybrid unit of an HVN system finds its series' records.
    CDVParentUnitDlg fresh;
    fresh.m_pSystem = System("HVN", "", 0);
    // Here the series is "HVN" itself, where TAV-H8 is released with area 1, so the "Q3" twin is
    // not needed.
    fresh.SetNewUnit(QStringLiteral("HVN"), 129);
    EXPECT_FALSE(fresh.IsTypeUnavailable());

    auto unknown = Attribute("TAV-NONE");
    CDVParentUnitDlg dlg;
    dlg.m_pSystem = System("Q3", "", 0);
    dlg.m_nMode = 1;
    dlg.SetAttribute(unknown.get());
    EXPECT_TRUE(dlg.IsTypeUnavailable());
    // The refusal comes before OnInitDialog is called. A count of one also proves that the five
    // dialogs opened earlier in this test raised no message.
    ASSERT_EQ(m_ui.messages.size(), 1u);
    EXPECT_EQ(m_ui.messages[0].text, QStringLiteral("The specified unit type is not available."));
    EXPECT_EQ(m_ui.messages[0].style & kMbIconMask, unsigned(kMbIconError));
    EXPECT_EQ(unknown->GetModelName(), QStringLiteral("TAV-NONE"));
    EXPECT_EQ(unknown->m_dPipeLength, 12.5);
}

// The Q-BUS address: 51 to 100 or empty; a refused address keeps the
// dialog open and writes nothing; OK then writes every value; Cancel none.
TEST_F(ControllerDialogsTest, AddressRangeOkAndCancel)
{
    CSystem* s = System("Q3", "TAVQ-P", 0);
    auto a = Attribute("TAV-M8", 12.5, 3, 60);
    {
        CDVParentUnitDlg dlg;
        dlg.m_pSystem = s;
        dlg.m_nMode = 1;
        dlg.SetAttribute(a.get());
        EXPECT_EQ(Drive(dlg,
                        [&](QDialog* d) {
                            EXPECT_EQ(qobject_cast<QLineEdit*>(Ctl(d, 1054))->text(), QStringLiteral("60"));
                            // 50 and 101 lie just outside the range on either side, and 100 is its
                            // upper end, so an off-by-one in the check would show.
                            SetText(Ctl(d, 1054), "50");
                            // A valid length is entered beside the bad address to prove that OK
                            // checks first and writes afterwards: the attribute must still hold
                            // 12.5 after the click.
                            SetText(Ctl(d, 1017), "20.5");
                            Click(Ctl(d, 1));
                            EXPECT_TRUE(d->isVisible());
                            EXPECT_EQ(a->m_dPipeLength, 12.5);
                            SetText(Ctl(d, 1054), "101");
                            Click(Ctl(d, 1));
                            EXPECT_TRUE(d->isVisible());
                            SetText(Ctl(d, 1054), "100");
                            SetText(Ctl(d, 1019), "7");
                            SetText(Ctl(d, 1386), "Floor 2");
                            Click(Ctl(d, 1));
                        }),
                  kIdOk);
        // Three clicks on OK give two messages, one for 50 and one for 101; the accepted 100 adds
        // none.
        ASSERT_EQ(m_ui.messages.size(), 2u);
        EXPECT_EQ(m_ui.messages[0].text, QStringLiteral("The Q-BUS address must be between 51 and 100"));
        EXPECT_EQ(m_ui.messages[0].style & kMbTypeMask, unsigned(kMbOk));
        EXPECT_EQ(a->GetAddress(0), 100);
        EXPECT_EQ(a->m_dPipeLength, 20.5);
        EXPECT_EQ(a->m_nBends, 7);
        QString ref;
        a->GetRefText(ref);
        EXPECT_EQ(ref, QStringLiteral("Floor 2"));
    }
    {
        // Works on the attribute as the first dialog left it, so Cancel must preserve 100 and
        // 20.5, not the values it was created with.
        CDVParentUnitDlg dlg;
        dlg.m_pSystem = s;
        dlg.m_nMode = 1;
        dlg.SetAttribute(a.get());
        EXPECT_EQ(Drive(dlg,
                        [&](QDialog* d) {
                            SetText(Ctl(d, 1054), "");
                            SetText(Ctl(d, 1017), "1.0");
                            Click(Ctl(d, 2));
                        }),
                  kIdCancel);
        EXPECT_EQ(a->GetAddress(0), 100);
        EXPECT_EQ(a->m_dPipeLength, 20.5);
    }
    {
        CDVParentUnitDlg dlg;
        dlg.m_pSystem = s;
        dlg.m_nMode = 1;
        dlg.SetAttribute(a.get());
        EXPECT_EQ(Drive(dlg, [&](QDialog* d) { SetText(Ctl(d, 1054), ""); Click(Ctl(d, 1)); }), kIdOk);
        EXPECT_EQ(a->GetAddress(0), -1);
    }
}

// Lengths in feet: shown x 3.28084 with one decimal, stored x 0.3048; the
// filters refuse a fourth integer digit and a second decimal as typed.
TEST_F(ControllerDialogsTest, LengthInFeetAndFilters)
{
    // Must be set before the dialog reads its lengths. The setting lives in the shared settings
    // store, and TearDown removes it so that later tests do not inherit feet.
    SetFeet(1);
    CSystem* s = System("Q3", "TAVQ-P", 0);
    auto a = Attribute("TAV-M8", 10.0, 3);
    CDVParentUnitDlg dlg;
    dlg.m_pSystem = s;
    dlg.m_nMode = 1;
    dlg.SetAttribute(a.get());
    EXPECT_EQ(Drive(dlg,
                    [&](QDialog* d) {
                        auto* length = qobject_cast<QLineEdit*>(Ctl(d, 1017));
                        // 10.0 x 3.28084 = 32.8084, shown with one decimal as 32.8.
                        EXPECT_EQ(length->text(), QStringLiteral("32.8"));
                        EXPECT_EQ(qobject_cast<QLabel*>(Ctl(d, 1009))->text(), QStringLiteral("feet"));
                        length->setFocus();
                        length->end(false);
                        // With the cursor at the end the key would make "32.85", whose second
                        // decimal is refused. Key events are used because the filters act on
                        // typing.
                        QTest::keyClicks(length, "5");
                        EXPECT_EQ(length->text(), QStringLiteral("32.8"));
                        length->clear();
                        // 1, 2 and 3 are taken, 4 is refused as a fourth integer digit, the point
                        // and 5 are taken, and 6 is refused as a second decimal, leaving 123.5.
                        QTest::keyClicks(length, "1234.56");
                        EXPECT_EQ(length->text(), QStringLiteral("123.5"));
                        length->setText(QStringLiteral("32.8"));
                        auto* bends = qobject_cast<QLineEdit*>(Ctl(d, 1019));
                        bends->clear();
                        // The letter is dropped, 4 and 5 are kept, and 6 finds the field already
                        // full at two digits.
                        QTest::keyClicks(bends, "4x56");
                        EXPECT_EQ(bends->text(), QStringLiteral("45"));
                        Click(Ctl(d, 1));
                    }),
              kIdOk);
    // 32.8 x 0.3048 = 9.99744, not the original 10.0: OK converts the rounded text in the field
    // back, so the expected value is computed from that text.
    EXPECT_NEAR(a->m_dPipeLength, 32.8 * 0.3048, 1e-9);
    EXPECT_EQ(a->m_nBends, 45);
}

// In a replacement series whose outdoor unit takes existing pipes the
// size rows show; a stored size selects its entry, "Auto" reads as 0.
TEST_F(ControllerDialogsTest, ReplacementSeriesPipeSizes)
{
    CSystem* s = System("ZVQ3", "TAZQ-P", 0);
    auto a = Attribute("TAV-Z8");
    CDVParentUnitDlg dlg;
    dlg.m_pSystem = s;
    dlg.m_nMode = 1;
    dlg.SetAttribute(a.get());
    // Series, sizes and pipe states are fields of the dialog and not of the attribute. They are
    // filled before the dialog runs, and the chosen sizes are read back from it after OK.
    dlg.m_strSeries = QStringLiteral("ZVQ3");
    dlg.m_dLiquidSize = 9.52;
    dlg.m_dGasSize = 22.2; // not a listed size
    dlg.m_nLiquidStatus = 0x03;
    dlg.m_nGasStatus = 0x02;
    EXPECT_EQ(Drive(dlg,
                    [&](QDialog* d) {
                        EXPECT_FALSE(Ctl(d, 1537)->isHidden());
                        EXPECT_EQ(Items(Ctl(d, 1537)), L({"Auto", "6.35", "9.52"}));
                        EXPECT_EQ(Items(Ctl(d, 1538)), L({"Auto", "15.88", "19.05"}));
                        EXPECT_EQ(qobject_cast<QComboBox*>(Ctl(d, 1537))->currentText(), QStringLiteral("9.52"));
                        // 22.2 matches no entry of the gas list, so the selection falls back to
                        // index 0, "Auto".
                        EXPECT_EQ(qobject_cast<QComboBox*>(Ctl(d, 1538))->currentIndex(), 0);
                        EXPECT_EQ(qobject_cast<QPlainTextEdit*>(Ctl(d, 1083))->toPlainText(),
                                  QStringLiteral("Liquid pipe: NG #1\nGas pipe   : OK #1 Standard"));
                        SaveScreenshot(d, QStringLiteral("dialog192_main_controller"));
                        qobject_cast<QComboBox*>(Ctl(d, 1538))->setCurrentIndex(2);
                        // The gas choice at index 2 is 19.05 and the liquid choice returns to
                        // "Auto", so OK must replace the stored 9.52 with 0.0.
                        qobject_cast<QComboBox*>(Ctl(d, 1537))->setCurrentIndex(0);
                        Click(Ctl(d, 1));
                    }),
              kIdOk);
    EXPECT_EQ(dlg.m_dLiquidSize, 0.0);
    EXPECT_EQ(dlg.m_dGasSize, 19.05);
}

// A change that the controller's connections do not allow is refused with
// message 520 and the dialog stays.
TEST_F(ControllerDialogsTest, RefusedChangeKeepsTheDialogOpen)
{
    CSystem* s = System("Q3", "TAVQ-P", 0);
    // The controller needs a unit connected below it, since the refusal concerns connections. The
    // edited attribute is a separate object, so the command target is what ties the dialog to this
    // placed controller.
    CDevice* controller = Hang(s->GetRoot(), 0, 24, "TAV-M8");
    Hang(controller, 0, 17, "RQ-P100");
    s->SetCommandTarget(controller);
    auto a = Attribute("TAV-M8");
    CDVParentUnitDlg dlg;
    dlg.m_pSystem = s;
    dlg.m_nMode = 1;
    dlg.SetAttribute(a.get());
    EXPECT_EQ(Drive(dlg,
                    [&](QDialog* d) {
                        auto* models = qobject_cast<QComboBox*>(Ctl(d, 1016));
                        models->setCurrentIndex(models->findText(QStringLiteral("TAV-M8L")));
                        Click(Ctl(d, 1));
                        EXPECT_TRUE(d->isVisible());
                        // Going back to the model the controller already has passes the check, so
                        // the second OK closes the dialog and the message count stays at one.
                        models->setCurrentIndex(models->findText(QStringLiteral("TAV-M8")));
                        Click(Ctl(d, 1));
                    }),
              kIdOk);
    ASSERT_EQ(m_ui.messages.size(), 1u);
    EXPECT_EQ(m_ui.messages[0].text,
              QStringLiteral("The selected component cannot be changed. Connection restrictions to DV controller differs."));
    EXPECT_EQ(m_ui.messages[0].style & kMbIconMask, unsigned(kMbIconInformation));
}

// OK on an empty model list shows 239 and stays; nothing empty is stored.
TEST_F(ControllerDialogsTest, EmptyListRefusesOk)
{
    // The UL flag 1 excludes the whole catalogue, because Rec leaves the UL mark at "0" for every
    // controller record loaded here.
    CSystem* s = System("Q3", "TAVQ-P", 1); // no UL controllers
    auto a = Attribute("");
    CDVParentUnitDlg dlg;
    dlg.m_pSystem = s;
    dlg.SetAttribute(a.get());
    EXPECT_EQ(Drive(dlg,
                    [&](QDialog* d) {
                        EXPECT_TRUE(Items(Ctl(d, 1016)).isEmpty());
                        Click(Ctl(d, 1));
                        // The dialog is left open on purpose. Drive rejects a dialog still visible
                        // when its function returns, which is why the expected result is
                        // kIdCancel.
                        EXPECT_TRUE(d->isVisible());
                    }),
              kIdCancel);
    ASSERT_EQ(m_ui.messages.size(), 1u);
    EXPECT_EQ(m_ui.messages[0].text, QStringLiteral("The specified unit type is not available."));
    EXPECT_TRUE(a->GetModelName().isEmpty());
}

// Sub dialog: titles, the address counted for the model chosen (not the
// one it opened with), and the unit data sheet of the chosen model.
TEST_F(ControllerDialogsTest, SubDialogTakesTheChosenModelForItsAddresses)
{
    const char* titles[] = {"New Sub DV controller Unit", "Change Sub DV controller Unit",
                            "Sub DV controller Unit Detail"};
    for (int mode = 0; mode < 3; ++mode) {
        CDVSlaveUnitDlg dlg;
        dlg.m_pSystem = System("Q3", "TAVQ-P", 0);
        // SetNewUnit serves all three modes, and the mode is set afterwards; the title and the
        // enabled state are then decided in OnInitDialog.
        dlg.SetNewUnit(QStringLiteral("Q3"), 26);
        dlg.m_nMode = mode;
        EXPECT_FALSE(dlg.IsTypeUnavailable());
        dlg.OnInitDialog();
        EXPECT_EQ(dlg.windowTitle(), QString::fromLatin1(titles[mode]));
        EXPECT_EQ(Ctl(&dlg, 1016)->isEnabled(), mode != 2);
        EXPECT_TRUE(dlg.MissingTexts().isEmpty()) << qPrintable(dlg.MissingTexts().join(u' '));
    }

    CSystem* s = System("Q3", "TAVQ-P", 0);
    auto a = Attribute("TAV-B8", 5.0, 1, 70);
    a->SetItemKind(26);
    QString sheet;
    // Answers dialog 170, the unit data sheet, in place of the user. Its data pointer is read as a
    // QString holding the model name, which is copied for the check below.
    m_ui.OnDialog(170, [&](void* data) {
        sheet = *static_cast<QString*>(data);
        return kIdOk;
    });
    CDVSlaveUnitDlg dlg;
    dlg.m_pSystem = s;
    dlg.m_nMode = 1;
    dlg.SetAttribute(a.get());
    EXPECT_EQ(Drive(dlg,
                    [&](QDialog* d) {
                        auto* models = qobject_cast<QComboBox*>(Ctl(d, 1016));
                        models->setCurrentIndex(models->findText(QStringLiteral("TAV-B16")));
                        // The data sheet is opened after the new choice but before OK, while the
                        // attribute still holds TAV-B8. Receiving TAV-B16 proves that the sheet
                        // follows the combo box.
                        Click(Ctl(d, 1053));
                        SaveScreenshot(d, QStringLiteral("dialog193_sub_controller"));
                        Click(Ctl(d, 1));
                    }),
              kIdOk);
    EXPECT_EQ(sheet, QStringLiteral("TAV-B16"));
    EXPECT_EQ(a->GetModelName(), QStringLiteral("TAV-B16"));
    EXPECT_EQ(a->GetAddress(0), 70);
    // TAV-B16 takes two addresses, so the start address 70 is continued with 71. Counting for the
    // model the dialog opened with, TAV-B8, would have filled only 70.
    EXPECT_EQ(a->GetAddress(1), 71);
}

// The "Ref." of a main and of a sub controller typed one character past its
// 20: the field keeps 20, OK stores them, and the dialog opened again on the
// controller shows them whole.
TEST_F(ControllerDialogsTest, RefStopsAtItsLimitAndShowsWholeAgain)
{
    const struct {
        const char* model;
        int kind;
        int address;
    } cases[] = {{"TAV-M8", 24, -1}, {"TAV-B8", 26, 70}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.model);
        CSystem* s = System("Q3", "TAVQ-P", 0);
        auto a = Attribute(c.model, 5.0, 1, c.address);
        a->SetItemKind(c.kind);
        // Builds a fresh dialog on each call, of the class that fits the kind, so the second
        // opening can show only what the attribute stored and not text left in a widget.
        const auto open = [&](std::function<void(QDialog*)> fn) {
            if (c.kind == 24) {
                CDVParentUnitDlg dlg;
                dlg.m_pSystem = s;
                dlg.m_nMode = 1;
                dlg.SetAttribute(a.get());
                return Drive(dlg, fn);
            }
            CDVSlaveUnitDlg dlg;
            dlg.m_pSystem = s;
            dlg.m_nMode = 1;
            dlg.SetAttribute(a.get());
            return Drive(dlg, fn);
        };
        QString typed;
        EXPECT_EQ(open([&](QDialog* d) {
                      auto* ref = qobject_cast<QLineEdit*>(Ctl(d, 1386));
                      ref->clear();
                      // 21 characters are sent as keys, one more than the limit, and the text is
                      // captured before OK to separate the field's own limit from anything done
                      // while storing.
                      TypeKeys(ref, QString(21, QLatin1Char('r')));
                      typed = ref->text();
                      Click(Ctl(d, 1));
                  }),
                  kIdOk);
        EXPECT_EQ(typed, QString(20, QLatin1Char('r')));
        QString stored;
        a->GetRefText(stored);
        EXPECT_EQ(stored, typed);
        QString shown;
        // This opening only reads the field and then cancels, so it cannot alter the stored text
        // it is compared with.
        open([&](QDialog* d) {
            shown = qobject_cast<QLineEdit*>(Ctl(d, 1386))->text();
            Click(Ctl(d, 2));
        });
        EXPECT_EQ(shown, stored);
    }
}
