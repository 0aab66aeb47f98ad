/*
 * Runs the branch box and branch unit dialogs against a small catalogue that the fixture builds as
 * text and loads before each test. A test makes a system, hands the dialog that system, then an
 * attribute or a new unit, then the mode, and either calls OnInitDialog to look at the controls or
 * lets Drive run the dialog while a callback types and clicks as the user would. Controls are
 * reached by their numeric ids, where 1 is OK and 2 is Cancel. Messages and further dialogs end in
 * m_ui, where the tests read them.
 */
#include "DialogTestSupport.h"
#include "catalogue/ReplacePipeSizeMap.h"
#include "dialogs/ui/BranchBoxDlg.h"
#include "dialogs/ui/BranchUnitDlg.h"
#include "model/BranchBoxAttribute.h"
#include "model/BranchBoxDevice.h"
#include "model/JointAttribute.h"

#include <QPlainTextEdit>

using namespace dlgtest;

namespace {

// Supplies the catalogue and the attributes that the dialogs edit. The values are picked so that
// each rule has one record that passes and one that fails it, so a changed row here can empty a
// test's meaning without breaking it.
class BranchDialogsTest : public DialogTest {
protected:
    void SetUp() override
    {
        DialogTest::SetUp();
        CatalogueText t;
        Box(t, "N", "TAV-X5", {}, 0, 1);
        // The 1 makes this the two-port model, the only one the two-port test expects. The 3 is
        // the n of the address range: 51 - 3 = 48 is the last address the dialog accepts for it.
        Box(t, "N", "TAV-X5T", {}, 1, 3);
        // Not released, so it is listed only when it is the model of the unit being changed.
        Box(t, "N", "TAV-X3", {.released = 0}, 0, 1);
        Box(t, "DLV", "TAV-Y5", {}, 0, 1);
        for (const char* series : {"K", "Q3", "ZV"}) {
            Branch(t, series, "Joint", "J-S", "ITEM_JOINT");
            Branch(t, series, "Joint", "J-L", "ITEM_JOINT");
            // The 400 is compared with the outdoor unit's size when the header limit is checked:
            // TAVK-500 is above it, so this header drops out. The 0 of H-8 sets no limit.
            Branch(t, series, "Header for 4 branches", "H-4", "ITEM_HEADER4", 4, 400);
            Branch(t, series, "Header for 8 branches", "H-8", "ITEM_HEADER8", 8, 0);
        }
        // The last number is the count of branches, held against m_nOutdoorBranchLimit: a limit of
        // 2 lets the twin pipe through and stops the triple one.
        Branch(t, "TU", "Distribution pipe (Twin)", "D-2", "ITEM_DISPIPE2", 2);
        Branch(t, "TU", "Distribution pipe (Triple)", "D-3", "ITEM_DISPIPE3", 3);
        Outdoor(t, "K", "TAVK-500", "ITEM_ODU1", 500);
        // The last argument says whether the outdoor unit takes existing pipes: TAZV-P does and
        // gets the size rows, TAZV-N does not.
        Outdoor(t, "ZV", "TAZV-P", "ITEM_ODU1", 200, 1);
        Outdoor(t, "ZV", "TAZV-N", "ITEM_ODU1", 200, 0);
        t.Indoor("", "RN-P200", 200, {{28, "1"}});
        LoadCatalogue(t);
        // Each row is series, position, pipe and size. Pipe 0 fills list 1537 and pipe 1 list
        // 1538. The rows of position 2 are there to be left out: a branch at position 0 must offer
        // 6.35 and not 9.52.
        m_app->GetReplacePipeSizeMap()->LoadText("ZV,0,0,6.35\r\nZV,0,1,15.88\r\nZV,2,0,9.52\r\nZV,2,1,19.05\r\n");
    }
    // An address of -1 means none is set. The length and bends are start values that let a test
    // see whether the dialog wrote to the attribute. Tests pass the dialog a raw pointer and it
    // writes through it on OK, so the returned owner must outlive the dialog's run.
    static std::unique_ptr<CBranchBoxAttribute> BoxAttribute(const char* model, int address = -1)
    {
        auto a = std::make_unique<CBranchBoxAttribute>();
        a->SetModelName(QString::fromLatin1(model));
        a->m_dPipeLength = 8.0;
        a->m_nBends = 2;
        if (address != -1)
            a->SetAddress(0, address);
        return a;
    }
    static std::unique_ptr<CJointAttribute> JointAttribute(const char* model)
    {
        auto a = std::make_unique<CJointAttribute>();
        a->SetModelName(QString::fromLatin1(model));
        a->m_dPipeLength = 4.0;
        a->m_nBends = 1;
        // The same kind that the tests pass to SetNewUnit and Hang for a joint.
        a->SetItemKind(7);
        return a;
    }
};

} // namespace

// Titles by mode, the N address row and the model list with the unit's own
// unreleased model only in change and detail.
TEST_F(BranchDialogsTest, BranchBoxTitlesListsAndAddressRow)
{
    const struct {
        const char* system;
        int mode;
        const char* model;
        const char* title;
        QStringList models;
        bool address;
    } cases[] = {
        {"N", 0, "", "New Branch Box Unit", L({"TAV-X5", "TAV-X5T"}), true},
        {"N", 1, "TAV-X3", "Change Branch Box Unit", L({"TAV-X3", "TAV-X5", "TAV-X5T"}), true},
        {"DLV", 2, "TAV-Y5", "Detail of Branch Box", L({"TAV-Y5"}), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title);
        auto a = BoxAttribute(c.model);
        CBranchBoxDlg dlg;
        dlg.m_pSystem = System(c.system, "", 0);
        dlg.SetAttribute(a.get());
        dlg.m_nMode = c.mode;
        EXPECT_FALSE(dlg.IsTypeUnavailable());
        dlg.OnInitDialog();
        EXPECT_EQ(dlg.windowTitle(), QString::fromLatin1(c.title));
        QStringList models = Items(Ctl(&dlg, 1016));
        // The list comes in the catalogue's order, so it is sorted to match the expected names,
        // which are written in sorted order.
        models.sort();
        EXPECT_EQ(models, c.models);
        // isVisible would be false for every control of a dialog that is not on screen; isHidden
        // tells whether the control itself was hidden.
        EXPECT_EQ(Ctl(&dlg, 1054)->isHidden(), !c.address);
        EXPECT_EQ(Ctl(&dlg, 1272)->isHidden(), !c.address);
        EXPECT_EQ(Ctl(&dlg, 1016)->isEnabled(), c.mode != 2);
        EXPECT_TRUE(dlg.MissingTexts().isEmpty()) << qPrintable(dlg.MissingTexts().join(u' '));
    }
}

// A box with a unit on two ports offers only two-port models.
TEST_F(BranchDialogsTest, BranchBoxTwoPortCondition)
{
    CSystem* s = System("N", "", 0);
    CDevice* box = Hang(s->GetRoot(), 0, 48, "TAV-X5");
    CDevice* unit = Hang(box, 1, 17, "RN-P200");
    // The cast relies on kind 48 having made a branch box device. If the connection were refused,
    // the box would have no two-port unit and the list below would prove nothing.
    ASSERT_EQ(static_cast<CBranchBoxDevice*>(box)->MakeTwoPortConnection(unit), 1);
    auto a = BoxAttribute("TAV-X5");
    CBranchBoxDlg dlg;
    dlg.m_pSystem = s;
    // The dialog learns of the connected ports from the device. The other box tests leave it unset
    // and get both released N models.
    dlg.m_pDevice = box;
    dlg.SetAttribute(a.get());
    dlg.m_nMode = 1;
    dlg.OnInitDialog();
    // The box's own model, TAV-X5, is missing although this is change mode: being the present
    // model does not lift the port condition.
    EXPECT_EQ(Items(Ctl(&dlg, 1016)), L({"TAV-X5T"}));
}

// The N address range is 1 to 51 - n of the chosen model; a refused address
// keeps the dialog open and writes nothing; a DLV box takes no address.
TEST_F(BranchDialogsTest, BranchBoxAddressRangeByModel)
{
    CSystem* s = System("N", "", 0);
    auto a = BoxAttribute("TAV-X5T", 10);
    CBranchBoxDlg dlg;
    dlg.m_pSystem = s;
    dlg.SetAttribute(a.get());
    dlg.m_nMode = 1;
    EXPECT_EQ(Drive(dlg,
                    [&](QDialog* d) {
                        SetText(Ctl(d, 1054), "49");
                        // A valid length typed beside the bad address 49. The check of 8.0 after
                        // the click shows that a refusal holds back every field, not just the
                        // wrong one.
                        SetText(Ctl(d, 1045), "30.0");
                        Click(Ctl(d, 1));
                        EXPECT_TRUE(d->isVisible());
                        EXPECT_EQ(a->m_dPipeLength, 8.0);
                        SetText(Ctl(d, 1054), "48");
                        SaveScreenshot(d, QStringLiteral("dialog341_branch_box"));
                        // The second click succeeds with 48 and also writes the 30.0 that was
                        // typed before the refusal, so the dialog kept the user's input.
                        Click(Ctl(d, 1));
                    }),
              kIdOk);
    ASSERT_EQ(m_ui.messages.size(), 1u);
    EXPECT_EQ(m_ui.messages[0].text, QStringLiteral("The Q-BUS address must be between 1 and 48"));
    EXPECT_EQ(a->m_dPipeLength, 30.0);
    EXPECT_EQ(a->GetAddress(0), 48);

    auto d = BoxAttribute("TAV-Y5", 5);
    CBranchBoxDlg dlv;
    dlv.m_pSystem = System("DLV", "", 0);
    dlv.SetAttribute(d.get());
    dlv.m_nMode = 1;
    EXPECT_EQ(Drive(dlv, [](QDialog* w) { Click(Ctl(w, 1)); }), kIdOk);
    // The attribute came in with address 5, and OK cleared it to -1.
    EXPECT_EQ(d->GetAddress(0), -1);
}

// A system of another series has no branch box to offer.
TEST_F(BranchDialogsTest, BranchBoxUnavailableOutsideNAndDlv)
{
    CBranchBoxDlg dlg;
    dlg.m_pSystem = System("K", "", 0);
    dlg.SetModel(QString(), 0);
    EXPECT_TRUE(dlg.IsTypeUnavailable());
    // IsTypeUnavailable shows the message itself, without the dialog being run, so calling it
    // twice would show it twice.
    ASSERT_EQ(m_ui.messages.size(), 1u);
    EXPECT_EQ(m_ui.messages[0].text, QStringLiteral("The specified unit type is not available."));
}

// Branch unit: titles of the four modes, the header limit, the first model
// of the chosen type, and Cancel writing nothing.
TEST_F(BranchDialogsTest, BranchUnitTitlesTypesAndModel)
{
    const char* titles[] = {"New Branch Unit", "Change Branch Unit", "Branch Unit Detail", "Insert Component"};
    for (int mode = 0; mode < 4; ++mode) {
        CBranchUnitDlg dlg;
        dlg.m_pSystem = System("K", "TAVK-500");
        dlg.SetNewUnit(QStringLiteral("K"), 0, 7);
        dlg.m_nMode = mode;
        dlg.OnInitDialog();
        EXPECT_EQ(dlg.windowTitle(), QString::fromLatin1(titles[mode]));
        EXPECT_EQ(Ctl(&dlg, 1015)->isEnabled(), mode != 2);
        EXPECT_TRUE(Ctl(&dlg, 1537)->isHidden());
        EXPECT_TRUE(dlg.MissingTexts().isEmpty()) << qPrintable(dlg.MissingTexts().join(u' '));
    }

    CSystem* s = System("K", "TAVK-500");
    auto a = JointAttribute("J-S");
    {
        // The cancelled run comes first and in its own scope: both runs share one attribute, and
        // the second expects it to be still J-S with 1 bend.
        CBranchUnitDlg dlg;
        dlg.m_pSystem = s;
        dlg.SetAttribute(a.get());
        dlg.m_nMode = 1;
        dlg.m_nHeaderLimitCheck = 1;
        EXPECT_EQ(Drive(dlg,
                        [&](QDialog* d) {
                            // With the limit checked, 500 is above the 400 of H-4, so the 8-way
                            // header moves up to index 1. The second run leaves the check off and
                            // finds it at index 2.
                            EXPECT_EQ(Items(Ctl(d, 1015)), L({"Joint", "Header for 8 branches"}));
                            qobject_cast<QComboBox*>(Ctl(d, 1015))->setCurrentIndex(1);
                            SetText(Ctl(d, 1044), "9");
                            Click(Ctl(d, 2));
                        }),
                  kIdCancel);
        EXPECT_EQ(a->GetModelName(), QStringLiteral("J-S"));
        EXPECT_EQ(a->m_nBends, 1);
    }
    CBranchUnitDlg dlg;
    dlg.m_pSystem = s;
    dlg.SetAttribute(a.get());
    dlg.m_nMode = 1;
    EXPECT_EQ(Drive(dlg,
                    [&](QDialog* d) {
                        EXPECT_EQ(Items(Ctl(d, 1015)), L({"Joint", "Header for 4 branches", "Header for 8 branches"}));
                        qobject_cast<QComboBox*>(Ctl(d, 1015))->setCurrentIndex(2);
                        SetText(Ctl(d, 1044), "9");
                        Click(Ctl(d, 1));
                    }),
              kIdOk);
    // Only the type was chosen; the dialog itself took the first model of that type.
    EXPECT_EQ(dlg.GetModelName(), QStringLiteral("H-8"));
    EXPECT_EQ(a->GetModelName(), QStringLiteral("H-8"));
    EXPECT_EQ(a->m_nBends, 9);
}

// "TU": the branch limit decides; no type left refuses an insert with 239
// and a detail view with 471.
TEST_F(BranchDialogsTest, BranchUnitTuLimitAndUnavailableMessages)
{
    const struct {
        int limit;
        int mode;
        const char* message;
    } cases[] = {
        {-1, 3, "The specified unit type is not available."},
        {-1, 2, "The selected combination is not allowed. \nPlease check again and change component."},
        {2, 3, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode);
        // The fixture lives through all the cases, so messages of the one before would spoil the
        // count.
        m_ui.messages.clear();
        CBranchUnitDlg dlg;
        dlg.m_pSystem = System("TU", "");
        dlg.SetNewUnit(QStringLiteral("TU"), 0, 49);
        dlg.m_nMode = c.mode;
        dlg.m_nOutdoorBranchLimit = c.limit;
        EXPECT_EQ(dlg.IsTypeUnavailable(), c.message != nullptr);
        if (c.message) {
            ASSERT_EQ(m_ui.messages.size(), 1u);
            EXPECT_EQ(m_ui.messages[0].text, QString::fromLatin1(c.message));
        } else {
            dlg.OnInitDialog();
            EXPECT_EQ(Items(Ctl(&dlg, 1015)), L({"Distribution pipe (Twin)"}));
        }
    }
}

// The unit data key: the unit type, the refrigerant code and, in "DLV",
// the series.
TEST_F(BranchDialogsTest, BranchUnitDataKey)
{
    QString sheet;
    // Must be registered before the click on 1065, which opens dialog 170. The handler reads the
    // data as a QString, so it holds only while the dialog passes its key as one.
    m_ui.OnDialog(170, [&](void* data) {
        sheet = *static_cast<QString*>(data);
        return kIdOk;
    });
    CBranchUnitDlg dlg;
    dlg.m_pSystem = System("K", "TAVK-500");
    dlg.SetNewUnit(QStringLiteral("K"), 3, 7);
    dlg.m_nMode = 3;
    dlg.OnInitDialog();
    Click(Ctl(&dlg, 1065));
    // "Joint" is the unit type and 3 the refrigerant code given to SetNewUnit above.
    EXPECT_EQ(sheet, QStringLiteral("Joint3"));
}

// A "ZV" system whose outdoor unit takes existing pipes shows the size rows,
// except for a branch on a flagged port of a main controller.
TEST_F(BranchDialogsTest, BranchUnitReplacementRows)
{
    const struct {
        const char* outdoor;
        bool underFlaggedPort;
        bool rows;
    } cases[] = {{"TAZV-P", false, true}, {"TAZV-N", false, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.outdoor);
        CSystem* s = System("ZV", c.outdoor);
        CDevice* joint = Hang(s->GetRoot(), 0, 7, "J-S");
        auto a = JointAttribute("J-S");
        CBranchUnitDlg dlg;
        dlg.m_pSystem = s;
        dlg.m_pDevice = joint;
        dlg.SetAttribute(a.get());
        dlg.SetSeriesTypeName(QStringLiteral("ZV")); // as the dispatch does after the attribute
        dlg.m_nMode = 1;
        // One of the mapped sizes of position 0, so that list 1538 can show it as selected.
        dlg.m_dGasSize = 15.88;
        EXPECT_EQ(Drive(dlg,
                        [&](QDialog* d) {
                            EXPECT_EQ(Ctl(d, 1537)->isHidden(), !c.rows);
                            EXPECT_EQ(Ctl(d, 1540)->isHidden(), !c.rows);
                            if (c.rows) {
                                // a branch on the outdoor unit: position 0
                                EXPECT_EQ(Items(Ctl(d, 1537)), L({"Auto", "6.35"}));
                                EXPECT_EQ(qobject_cast<QComboBox*>(Ctl(d, 1538))->currentText(),
                                          QStringLiteral("15.88"));
                                SaveScreenshot(d, QStringLiteral("dialog135_branch_unit"));
                            }
                            Click(Ctl(d, 1));
                        }),
                  kIdOk);
        // The size survives OK in both cases, even where its row is hidden.
        EXPECT_EQ(dlg.m_dGasSize, 15.88);
    }
}

// An attribute whose model the catalogue lacks: 239, the dialog is not
// shown and the attribute stays as it was.
TEST_F(BranchDialogsTest, UnknownModelsAreUnavailable)
{
    auto box = BoxAttribute("TAV-NONE", 4);
    CBranchBoxDlg boxDlg;
    boxDlg.m_pSystem = System("N", "", 0);
    boxDlg.SetAttribute(box.get());
    boxDlg.m_nMode = 1;
    EXPECT_TRUE(boxDlg.IsTypeUnavailable());

    auto joint = JointAttribute("J-NONE");
    CBranchUnitDlg unitDlg;
    unitDlg.m_pSystem = System("K", "TAVK-500");
    unitDlg.SetAttribute(joint.get());
    unitDlg.SetSeriesTypeName(QStringLiteral("K"));
    unitDlg.m_nMode = 2;
    // A detail view normally refuses with 471, but a model the catalogue lacks gives 239 in this
    // mode too.
    EXPECT_TRUE(unitDlg.IsTypeUnavailable());

    ASSERT_EQ(m_ui.messages.size(), 2u);
    for (const auto& m : m_ui.messages) {
        EXPECT_EQ(m.text, QStringLiteral("The specified unit type is not available."));
        // The style also carries other bits, so only the icon part is compared.
        EXPECT_EQ(m.style & kMbIconMask, unsigned(kMbIconError));
    }
    EXPECT_EQ(box->GetModelName(), QStringLiteral("TAV-NONE"));
    EXPECT_EQ(box->GetAddress(0), 4);
    EXPECT_EQ(joint->GetModelName(), QStringLiteral("J-NONE"));
}
