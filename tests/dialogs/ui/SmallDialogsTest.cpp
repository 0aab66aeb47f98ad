/*
 * Drives four small dialogs: pipe details, the branch type chooser, the multi-distribution chooser
 * and the short indoor unit form. A test builds an attribute, hands it to a dialog, sets or reads
 * controls by id inside the Drive callback, and compares the attribute after OK or Cancel. The
 * catalogue and the pipe size map loaded by the fixture supply the expected lists, and messages
 * and nested dialogs go through the scripted interface. The dialogs write straight into the
 * caller's attribute, so a later dialog in the same test starts from what an earlier one stored.
 */
#include "DialogTestSupport.h"
#include "app/ui/HistoryComboBox.h"
#include "app/InputHistory.h"
#include "catalogue/ReplacePipeSizeMap.h"
#include "dialogs/ui/IndoorUnitOptionalDlg.h"
#include "dialogs/ui/MultiDistributionDlg.h"
#include "dialogs/ui/PipeDlg.h"
#include "dialogs/ui/SimpleBranchDlg.h"
#include "model/IndoorAttribute.h"
#include "model/JointAttribute.h"
#include "model/OutdoorAttribute.h"

#include <QLabel>
#include <QPlainTextEdit>

using namespace dlgtest;

namespace {

// Fixture whose rows give the lists expected below. Series K has joints and headers, N has
// multi-distribution pipes and one joint, TU has an outdoor unit, and ZV exists just in the pipe
// size map.
class SmallDialogsTest : public DialogTest {
protected:
    void SetUp() override
    {
        DialogTest::SetUp();
        CatalogueText t;
        Branch(t, "K", "Joint", "J-S", "ITEM_JOINT");
        Branch(t, "K", "Joint", "J-L", "ITEM_JOINT");
        Branch(t, "K", "Header for 4 branches", "H-4", "ITEM_HEADER4", 4);
        Branch(t, "K", "Header for 8 branches", "H-8", "ITEM_HEADER8", 8);
        Branch(t, "N", "Multi-distribution pipe", "BQJ-N65", "ITEM_TIDRAN", 5);
        Branch(t, "N", "Multi-distribution pipe", "BQJ-N65S", "ITEM_TIDRAN", 5);
        // Added after the multi-distribution rows, yet the branch type chooser is expected to list
        // "Joint" first for series N, so the order of types does not follow the order of these
        // rows.
        Branch(t, "N", "Joint", "J-N", "ITEM_JOINT");
        // an indoor unit of one address, an outdoor unit of two
        t.Indoor("", "RQ-P50", 50, {{24, "1"}, {28, "1"}});
        Outdoor(t, "TU", "TAZL-P", "ITEM_ODU1");
        LoadCatalogue(t);
        // The third field separates the two lists of the pipe dialog: the rows with 0 give the
        // liquid sizes 6.35 and 9.52, the row with 1 the gas size 15.88.
        m_app->GetReplacePipeSizeMap()->LoadText("ZV,1,0,6.35\r\nZV,1,0,9.52\r\nZV,1,1,15.88\r\n");
    }
};

} // namespace

// Which length and bends the pipe position edits, shown and written.
TEST_F(SmallDialogsTest, PipeDialogPositions)
{
    // The lengths all differ, so the text shown at the start tells which field the dialog has
    // read.
    COutDoorAttribute outdoor;
    outdoor.m_dPipeLength = 1.0;
    outdoor.m_dCircuitLength = 2.0;
    outdoor.m_nCircuitBends = 2;
    CIndoorAttribute indoor;
    indoor.m_dPipeLength = 3.0;
    indoor.m_dJointPipeLength = 4.0;
    indoor.m_nJointPipeBends = 4;
    CJointAttribute joint;
    joint.m_dPipeLength = 5.0;
    joint.m_nBends = 5;
    // The pointer names the one length that the position should edit. Two attributes are used
    // twice, which also proves that OK leaves the other length alone: position 0 stores 12.3 in
    // the outdoor circuit length, and position 3 must still show 1.0 for the main pipe.
    const struct {
        CDeviceAttribute* attribute;
        int position;
        const char* shown;
        double* length;
    } cases[] = {
        {&outdoor, 0, "2.0", &outdoor.m_dCircuitLength},
        {&indoor, 1, "4.0", &indoor.m_dJointPipeLength},
        {&joint, 1, "5.0", &joint.m_dPipeLength},
        {&indoor, -1, "3.0", &indoor.m_dPipeLength},
        {&outdoor, 3, "1.0", &outdoor.m_dPipeLength},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.position) + " " + c.shown);
        CPipeDlg dlg;
        dlg.m_pSystem = System("K");
        dlg.m_nPipePosition = c.position;
        dlg.SetAttribute(c.attribute);
        EXPECT_EQ(Drive(dlg,
                        [&](QDialog* d) {
                            EXPECT_EQ(qobject_cast<QLineEdit*>(Ctl(d, 1045))->text(), QString::fromLatin1(c.shown));
                            // The rows for existing pipe sizes stay hidden because m_nReplaceMode
                            // is not set here.
                            EXPECT_TRUE(Ctl(d, 1537)->isHidden());
                            EXPECT_TRUE(Ctl(d, 1540)->isHidden());
                            SetText(Ctl(d, 1045), "12.3");
                            SetText(Ctl(d, 1044), "7");
                            Click(Ctl(d, 1));
                        }),
                  kIdOk);
        // Exact comparison works because the text is taken in metres and stored without
        // conversion.
        EXPECT_EQ(*c.length, 12.3);
    }
    EXPECT_EQ(outdoor.m_nCircuitBends, 7);
    EXPECT_EQ(indoor.m_nJointPipeBends, 7);
    EXPECT_EQ(joint.m_nBends, 7);
    // The indoor unit's own bends come from the case with position -1; its joint pipe bends come
    // from position 1.
    EXPECT_EQ(indoor.m_nBends, 7);
}

// Feet: 10 m shows as 32.8 and an unchanged OK stores 32.8 x 0.3048; Cancel
// writes nothing.
TEST_F(SmallDialogsTest, PipeDialogFeetAndCancel)
{
    SetFeet(1);
    CJointAttribute joint;
    joint.m_dPipeLength = 10.0;
    {
        // The cancelled dialog comes first and on the same attribute, so the second one also shows
        // that the typed 1.0 was not kept: it has to start at 32.8 again.
        CPipeDlg dlg;
        dlg.SetAttribute(&joint);
        EXPECT_EQ(Drive(dlg, [](QDialog* d) { SetText(Ctl(d, 1045), "1.0"); Click(Ctl(d, 2)); }), kIdCancel);
        EXPECT_EQ(joint.m_dPipeLength, 10.0);
    }
    CPipeDlg dlg;
    dlg.SetAttribute(&joint);
    EXPECT_EQ(Drive(dlg,
                    [](QDialog* d) {
                        EXPECT_EQ(qobject_cast<QLineEdit*>(Ctl(d, 1045))->text(), QStringLiteral("32.8"));
                        EXPECT_EQ(qobject_cast<QLabel*>(Ctl(d, 1009))->text(), QStringLiteral("feet"));
                        Click(Ctl(d, 1));
                    }),
              kIdOk);
    EXPECT_NEAR(joint.m_dPipeLength, 9.99744, 1e-9);
}

// The existing-pipe rows: a size not in the list shows "Auto", and OK then
// clears the set flag and keeps the stored size; a chosen size sets both.
TEST_F(SmallDialogsTest, PipeDialogExistingSizes)
{
    CIndoorAttribute a;
    // 12.7 is marked as given but is not among the ZV liquid sizes, which is the case that must
    // fall back to "Auto".
    a.m_bLiquidSizeGiven = 1;
    a.m_dLiquidSize = 12.7;
    // The marks feed the text box: 0x02 on the liquid pipe reads "OK #1 Standard" and 0x05 on the
    // gas pipe reads "NG #2".
    a.m_nLiquidMark = 0x02;
    a.m_nGasMark = 0x05;
    CPipeDlg dlg;
    dlg.m_pSystem = System("ZV");
    // Replace mode is what shows the size rows, and the system must be of series ZV for the lists
    // to have entries besides "Auto".
    dlg.m_nReplaceMode = 1;
    dlg.SetAttribute(&a);
    EXPECT_EQ(Drive(dlg,
                    [](QDialog* d) {
                        EXPECT_FALSE(Ctl(d, 1537)->isHidden());
                        EXPECT_EQ(Items(Ctl(d, 1537)), L({"Auto", "6.35", "9.52"}));
                        EXPECT_EQ(qobject_cast<QComboBox*>(Ctl(d, 1537))->currentIndex(), 0);
                        EXPECT_EQ(qobject_cast<QPlainTextEdit*>(Ctl(d, 1083))->toPlainText(),
                                  QStringLiteral("Liquid pipe: OK #1 Standard\nGas pipe   : NG #2"));
                        // Entry 0 is "Auto", so index 1 is the first real gas size, 15.88. The
                        // liquid list is left at "Auto" on purpose.
                        qobject_cast<QComboBox*>(Ctl(d, 1538))->setCurrentIndex(1);
                        SaveScreenshot(d, QStringLiteral("dialog161_piping_detail"));
                        Click(Ctl(d, 1));
                    }),
              kIdOk);
    // "Auto" resets the flag but leaves 12.7 in place, so code reading the size has to look at the
    // flag first.
    EXPECT_EQ(a.m_bLiquidSizeGiven, 0);
    EXPECT_EQ(a.m_dLiquidSize, 12.7);
    EXPECT_EQ(a.m_bGasSizeGiven, 1);
    EXPECT_EQ(a.m_dGasSize, 15.88);
}

// The branch type chooser: types once per run, the start entry, titles,
// the disabled modes and the model taken on OK.
TEST_F(SmallDialogsTest, SimpleBranchDialog)
{
    {
        CSimpleBranchDlg dlg;
        // A new unit needs just a series and an item kind. Kind 7 starts at "Joint"; kind 8, used
        // in the test of both choosers, starts at "Header for 4 branches".
        dlg.SetNewUnit(QStringLiteral("K"), 7);
        dlg.OnInitDialog();
        EXPECT_EQ(dlg.windowTitle(), QStringLiteral("New Branch Unit"));
        // J-S and J-L are two rows of one type and give a single entry.
        EXPECT_EQ(Items(Ctl(&dlg, 1015)), L({"Joint", "Header for 4 branches", "Header for 8 branches"}));
        EXPECT_EQ(qobject_cast<QComboBox*>(Ctl(&dlg, 1015))->currentText(), QStringLiteral("Joint"));
        EXPECT_TRUE(Ctl(&dlg, 1015)->isEnabled());
        EXPECT_TRUE(dlg.MissingTexts().isEmpty()) << qPrintable(dlg.MissingTexts().join(u' '));
    }
    // Modes 2 and 5 show details and lock the list; the others leave it open, and mode 7 has an
    // empty title. The start entry comes from the model in all of them: H-8 selects "Header for 8
    // branches".
    const struct {
        int mode;
        const char* title;
        bool enabled;
    } modes[] = {{1, "Change Branch Unit", true}, {4, "Change Branch Unit", true}, {2, "Branch Unit Detail", false},
                 {5, "Branch Unit Detail", false}, {3, "Insert Component", true}, {6, "Insert Component", true},
                 {7, "", true}};
    for (const auto& m : modes) {
        SCOPED_TRACE(m.mode);
        CJointAttribute a;
        a.SetModelName(QStringLiteral("H-8"));
        CSimpleBranchDlg dlg;
        dlg.SetAttribute(&a);
        dlg.m_nMode = m.mode;
        dlg.OnInitDialog();
        EXPECT_EQ(dlg.windowTitle(), QString::fromLatin1(m.title));
        EXPECT_EQ(Ctl(&dlg, 1015)->isEnabled(), m.enabled);
        EXPECT_EQ(qobject_cast<QComboBox*>(Ctl(&dlg, 1015))->currentText(), QStringLiteral("Header for 8 branches"));
    }
    CJointAttribute a;
    a.SetModelName(QStringLiteral("H-8"));
    CSimpleBranchDlg dlg;
    dlg.SetAttribute(&a);
    dlg.SetSeries(QStringLiteral("K"));
    dlg.m_nMode = 4;
    EXPECT_EQ(Drive(dlg,
                    [](QDialog* d) {
                        // The user picks a type, not a model. Index 0 is "Joint", which covers J-S
                        // and J-L, and OK takes the first of them, J-S.
                        qobject_cast<QComboBox*>(Ctl(d, 1015))->setCurrentIndex(0);
                        SaveScreenshot(d, QStringLiteral("dialog162_branch_type"));
                        Click(Ctl(d, 1));
                    }),
              kIdOk);
    EXPECT_EQ(dlg.GetModelName(), QStringLiteral("J-S"));
    EXPECT_EQ(a.GetModelName(), QStringLiteral("J-S"));
}

// The multi-distribution chooser: the models of the series, a prefix
// selecting the first in catalogue order, mode 2 alone disabling the list,
// the unit data sheet of the chosen model before OK.
TEST_F(SmallDialogsTest, MultiDistributionDialog)
{
    // Mode 5 has the detail title but keeps the list enabled, unlike mode 5 of the branch type
    // chooser.
    const struct {
        int mode;
        const char* title;
        bool enabled;
    } modes[] = {{0, "New Multi-distribution pipe", true}, {1, "Change Multi-distribution pipe", true},
                 {2, "Multi-distribution pipe detail", false}, {5, "Multi-distribution pipe detail", true},
                 {6, "Insert Multi-distribution pipe", true}};
    for (const auto& m : modes) {
        SCOPED_TRACE(m.mode);
        CMultiDistributionDlg dlg;
        // "BQJ-N65" begins both model names of series N, so the expected selection also shows that
        // the first match wins.
        dlg.Set(QStringLiteral("N"), QString(), QStringLiteral("BQJ-N65"), m.mode);
        dlg.OnInitDialog();
        EXPECT_EQ(dlg.windowTitle(), QString::fromLatin1(m.title));
        EXPECT_EQ(Ctl(&dlg, 1059)->isEnabled(), m.enabled);
        EXPECT_EQ(Items(Ctl(&dlg, 1059)), L({"BQJ-N65", "BQJ-N65S"}));
        EXPECT_EQ(qobject_cast<QComboBox*>(Ctl(&dlg, 1059))->currentText(), QStringLiteral("BQJ-N65"));
        EXPECT_TRUE(dlg.MissingTexts().isEmpty()) << qPrintable(dlg.MissingTexts().join(u' '));
    }
    QString sheet;
    // Scripted answer for the data sheet dialog. It stores the model name it was given, which the
    // callback below compares while the chooser is still open.
    m_ui.OnDialog(170, [&](void* data) {
        sheet = *static_cast<QString*>(data);
        return kIdOk;
    });
    CJointAttribute a;
    a.SetModelName(QStringLiteral("BQJ-N65"));
    CMultiDistributionDlg dlg;
    dlg.SetAttribute(&a);
    dlg.m_nMode = 1;
    EXPECT_EQ(Drive(dlg,
                    [&](QDialog* d) {
                        qobject_cast<QComboBox*>(Ctl(d, 1059))->setCurrentIndex(1);
                        // Button 3 opens the sheet for the model selected in the list, BQJ-N65S.
                        // The attribute must still hold BQJ-N65 at this point, since the choice is
                        // written on OK.
                        Click(Ctl(d, 3));
                        EXPECT_EQ(sheet, QStringLiteral("BQJ-N65S"));
                        EXPECT_EQ(a.GetModelName(), QStringLiteral("BQJ-N65"));
                        SaveScreenshot(d, QStringLiteral("dialog275_multi_distribution"));
                        Click(Ctl(d, 1));
                    }),
              kIdOk);
    EXPECT_EQ(a.GetModelName(), QStringLiteral("BQJ-N65S"));
}

// Both choosers: a unit without a model opens as a new unit of series K, a
// model the catalogue lacks keeps the series given and selects the first
// entry, and with nothing to offer OK says so and the dialog stays open.
TEST_F(SmallDialogsTest, ChoosersForAUnitWithoutModelOrWithAnUnknownOne)
{
    // One row describes a whole run: what the attribute holds, what is set afterwards, what the
    // dialog offers, and what OK writes. An empty last field means that OK is refused and the
    // attribute keeps its model.
    const struct {
        bool multi;             // the multi-distribution chooser, else the branch type chooser
        int itemKind;           // of the attribute
        const char* model;      // of the attribute
        const char* series;     // given after the attribute ("" none)
        const char* title;
        std::vector<const char*> offered;
        const char* chosen;
        const char* written;    // the model OK writes; "" refused with message 239
    } cases[] = {
        {false, 8, "", "", "New Branch Unit", {"Joint", "Header for 4 branches", "Header for 8 branches"},
         "Header for 4 branches", "H-4"},
        {true, 44, "", "", "New Multi-distribution pipe", {}, "", ""},
        {false, 7, "", "Z", "Change Branch Unit", {}, "", ""},
        {false, 7, "J-GONE", "N", "Change Branch Unit", {"Joint", "Multi-distribution pipe"}, "Joint", "J-N"},
        {true, 44, "BQJ-GONE", "N", "Change Multi-distribution pipe", {"BQJ-N65", "BQJ-N65S"}, "BQJ-N65",
         "BQJ-N65"},
    };
    // Generic so that both dialog classes can go through the same steps; they need the same member
    // names for series and mode. A failing ASSERT_EQ leaves just this lambda, and the loop goes on
    // with the next case.
    const auto check = [this](auto& dlg, int listId, const auto& c) {
        CJointAttribute a;
        a.SetItemKind(c.itemKind);
        a.SetModelName(QString::fromLatin1(c.model));
        dlg.SetAttribute(&a);
        // Series and mode are assigned after SetAttribute so that they replace what it set up.
        // Without a given series the dialog is expected to stand at K with the title of a new
        // unit.
        if (*c.series) {
            dlg.m_strSeries = QString::fromLatin1(c.series);
            dlg.m_nMode = 1;
        }
        dlg.OnInitDialog();
        EXPECT_EQ(dlg.m_strSeries, QString::fromLatin1(*c.series ? c.series : "K"));
        EXPECT_EQ(dlg.windowTitle(), QString::fromLatin1(c.title));
        QStringList offered;
        for (const char* o : c.offered)
            offered << QString::fromLatin1(o);
        EXPECT_EQ(Items(Ctl(&dlg, listId)), offered);
        EXPECT_EQ(qobject_cast<QComboBox*>(Ctl(&dlg, listId))->currentText(), QString::fromLatin1(c.chosen));
        // Messages pile up across the cases, so they are cleared before OK to let the count below
        // refer to this case alone.
        m_ui.messages.clear();
        // OK is the single scripted click. When it is refused the dialog is still open as the
        // callback ends, and the run is expected to finish as kIdCancel.
        const int result = Drive(dlg, [](QDialog* d) { Click(Ctl(d, 1)); });
        const bool refused = !*c.written;
        EXPECT_EQ(result, refused ? kIdCancel : kIdOk);
        EXPECT_EQ(a.GetModelName(), QString::fromLatin1(refused ? c.model : c.written));
        ASSERT_EQ(m_ui.messages.size(), refused ? 1u : 0u);
        if (refused) {
            EXPECT_EQ(m_ui.messages[0].text, QStringLiteral("The specified unit type is not available."));
        }
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title);
        if (c.multi) {
            CMultiDistributionDlg dlg;
            check(dlg, 1059, c);
        } else {
            CSimpleBranchDlg dlg;
            check(dlg, 1015, c);
        }
    }
}

namespace {

// An address of -1 means none: the address list is then left untouched instead of getting an entry
// of -1.
std::unique_ptr<CIndoorAttribute> IndoorUnit(const char* description, int address)
{
    auto a = std::make_unique<CIndoorAttribute>();
    a->SetModelName(QStringLiteral("RQ-P50"));
    a->SetDescription(QString::fromLatin1(description));
    if (address != -1)
        a->SetAddress(0, address);
    return a;
}

// Loads a new history object at each call, so the result is what the dialog has saved and not a
// copy held in memory.
QStringList History()
{
    CInputHistory h(CInputHistory::kDescription);
    h.Load();
    return h.Entries();
}

} // namespace

// The short indoor dialog: its description (in the history or not) and the
// address 1 to 50; an empty address gives -1.
TEST_F(SmallDialogsTest, IndoorUnitOptionalDialog)
{
    auto a = IndoorUnit("Office 12", 7);
    {
        CIndoorUnitOptionalDlg dlg(nullptr, a.get());
        // the model label holds a value, not a caption
        EXPECT_TRUE(dlg.MissingTexts().isEmpty()) << qPrintable(dlg.MissingTexts().join(u' '));
        EXPECT_EQ(Drive(dlg,
                        [](QDialog* d) {
                            EXPECT_EQ(qobject_cast<QLabel*>(Ctl(d, 1297))->text(), QStringLiteral("RQ-P50"));
                            EXPECT_EQ(qobject_cast<QComboBox*>(Ctl(d, 1298))->currentText(),
                                      QStringLiteral("Office 12"));
                            EXPECT_EQ(qobject_cast<QLineEdit*>(Ctl(d, 1054))->text(), QStringLiteral("7"));
                            SaveScreenshot(d, QStringLiteral("dialog343_indoor_unit"));
                            // An empty address is valid input here, not an error; OK stores it as
                            // -1.
                            SetText(Ctl(d, 1054), "");
                            Click(Ctl(d, 1));
                        }),
                  kIdOk);
    }
    EXPECT_EQ(a->Description(), QStringLiteral("Office 12"));
    EXPECT_EQ(a->GetAddress(0), -1);
    // The entry is overwritten in place and not removed, so the list still has one element.
    EXPECT_EQ(a->m_addresses.GetSize(), 1);
    EXPECT_TRUE(History().contains(QStringLiteral("Office 12"))) << qPrintable(History().join(u'|'));

    // Second dialog on the same unit, now that "Office 12" is in the history. The description must
    // be a selected list entry, not merely text in the edit field.
    CIndoorUnitOptionalDlg dlg(nullptr, a.get());
    EXPECT_EQ(Drive(dlg,
                    [](QDialog* d) {
                        auto* combo = qobject_cast<QComboBox*>(Ctl(d, 1298));
                        EXPECT_EQ(combo->findText(QStringLiteral("Office 12")), combo->currentIndex());
                        combo->setEditText(QStringLiteral("Office 14"));
                        // 50 is the highest address accepted; the next test uses 51 to be refused.
                        SetText(Ctl(d, 1054), "50");
                        Click(Ctl(d, 1));
                    }),
              kIdOk);
    EXPECT_EQ(a->Description(), QStringLiteral("Office 14"));
    EXPECT_EQ(a->GetAddress(0), 50);
}

// A refused address keeps the dialog open; Cancel then leaves the unit as
// it was, though the history may keep the typed description.
TEST_F(SmallDialogsTest, IndoorUnitOptionalDialogRefusedAddressThenCancel)
{
    auto a = IndoorUnit("Hall", 3);
    CIndoorUnitOptionalDlg dlg(nullptr, a.get());
    EXPECT_EQ(Drive(dlg,
                    [](QDialog* d) {
                        qobject_cast<QComboBox*>(Ctl(d, 1298))->setEditText(QStringLiteral("Lobby"));
                        SetText(Ctl(d, 1054), "51");
                        Click(Ctl(d, 1));
                        // Checked between the two clicks, because the result kIdCancel alone would
                        // not tell whether OK had kept the dialog open.
                        EXPECT_TRUE(d->isVisible());
                        Click(Ctl(d, 2));
                    }),
              kIdCancel);
    ASSERT_EQ(m_ui.messages.size(), 1u);
    EXPECT_EQ(m_ui.messages[0].text, QStringLiteral("The Q-BUS address must be between 1 and 50"));
    // "Lobby" was typed before the refused OK, so this shows that the description is not written
    // ahead of the address check.
    EXPECT_EQ(a->Description(), QStringLiteral("Hall"));
    EXPECT_EQ(a->GetAddress(0), 3);
}

// Without the address row the addresses stay; with an address device the
// address shown and written is that device's.
TEST_F(SmallDialogsTest, IndoorUnitOptionalDialogAddressHolder)
{
    auto a = IndoorUnit("Hall", 3);
    {
        CIndoorUnitOptionalDlg dlg(nullptr, a.get());
        // Set before the dialog runs, this hides the address edit and its label. OK must then
        // leave the stored address of 3 alone.
        dlg.m_nShowAddress = 0;
        EXPECT_EQ(Drive(dlg,
                        [](QDialog* d) {
                            EXPECT_TRUE(Ctl(d, 1054)->isHidden());
                            EXPECT_TRUE(Ctl(d, 1272)->isHidden());
                            Click(Ctl(d, 1));
                        }),
                  kIdOk);
        EXPECT_EQ(a->GetAddress(0), 3);
    }
    CSystem* s = System("TU", "TAZL-P");
    // 12 differs from the unit's own 3, so the text in the edit shows which device the dialog has
    // read.
    s->GetRoot()->Attribute()->SetAddress(0, 12);
    CIndoorUnitOptionalDlg dlg(nullptr, a.get());
    // With this device set, the address is both read from it and written to it: the root goes from
    // 12 to 20, while the indoor unit keeps its 3.
    dlg.m_pAddressDevice = s->GetRoot();
    EXPECT_EQ(Drive(dlg,
                    [](QDialog* d) {
                        EXPECT_EQ(qobject_cast<QLineEdit*>(Ctl(d, 1054))->text(), QStringLiteral("12"));
                        SetText(Ctl(d, 1054), "20");
                        Click(Ctl(d, 1));
                    }),
              kIdOk);
    EXPECT_EQ(s->GetRoot()->Attribute()->GetAddress(0), 20);
    EXPECT_EQ(a->GetAddress(0), 3);
}
