#include <QComboBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include "app/ui/BmpRadioButton.h"
#include "catalogue/CatalogueLookup.h"
#include "catalogue/OutDoorSpec.h"
#include "control/Group.h"
#include "catalogue/ReplacePipeSizeMap.h"
#include "dialogs/ui/InDoorUnitDlg.h"
#include "model/DVControllerMasterDevice.h"
#include "document/Project.h"
#include "document/ProjectDoc.h"
#include "document/ProjectProperty.h"
#include "framework/SettingsStore.h"
#include "framework/StringTable.h"
#include "model/Device.h"
#include "model/DeviceAttribute.h"
#include "model/DeviceFactory.h"
#include "model/DeviceTotalStatus.h"
#include "model/DeviceTypeCode.h"
#include "model/IndoorAttribute.h"
#include "model/IndoorDevice.h"
#include "catalogue/ItemKind.h"
#include "model/OutdoorDeviceTidraNImpl.h"
#include "support/GuiTestSupport.h"
#include "support/DiagramShellFixture.h"
#include "support/ShellFixture.h"
#include "systems/System.h"
#include "systems/SystemDOA.h"
#include "views/ui/MouseUI.h"
#include "views/ui/PipingViewWidget.h"
#include "views/ui/ToolBox.h"

namespace {

// The dialogs the diagram opens on a drop, an insert, Change and Detail, and
// what their OK leaves on the units and the pipes recorded for them.
class EditingPathsTest : public DiagramShellTest {
protected:
    void SetUp() override
    {
        DiagramShellTest::SetUp();
        CMouseUI::SetModifierSource([this] { return m_modifiers; });
    }
    void TearDown() override
    {
        CMouseUI::SetModifierSource({});
        SetFeet(0);
        DiagramShellTest::TearDown();
    }
    // The outdoor detail the new system would open is answered only while
    // the system is made.
    CSystem* NewSystem(const char* series, const char* outdoor, int refrigerant = CProjectProperty::kRefrigerantCurrent)
    {
        CSystem* s = DiagramShellTest::NewSystem(series, outdoor, refrigerant);
        View()->GetHooks().openOutdoorDetail = {};
        return s;
    }
    static void SetFeet(int on)
    {
        CSettingsStore::Instance().WriteDword(QLatin1String(CSettingsStore::kUserKey), QStringLiteral("unit_feet"), on);
    }
    static CDevice* Child(CDevice* d, int i)
    {
        return d && d->HasChildren() && size_t(i) < d->GetChildren()->size() ? (*d->GetChildren())[size_t(i)] : nullptr;
    }
    CBmpRadioButton* ButtonOf(int kind) const
    {
        CToolBox* tb = View()->ToolBox();
        for (int i = 0; i < CToolBox::kButtons; ++i)
            if (!tb->Button(i)->isHidden() && tb->Button(i)->GetIndex() == kind)
                return tb->Button(i);
        return nullptr;
    }
    int FirstIndoorKind() const
    {
        for (int k : View()->ToolBox()->ShownKinds())
            if (k >= 0 && IsIndoorKind(ItemKind(k), 0))
                return k;
        return -1;
    }
    void Drop(int kind, CDevice* onto, Qt::KeyboardModifiers keys = {})
    {
        ASSERT_NE(onto, nullptr);
        CBmpRadioButton* b = ButtonOf(kind);
        ASSERT_NE(b, nullptr) << kind;
        const QPoint at = At(onto);
        QTest::mousePress(b, Qt::LeftButton);
        m_modifiers = keys;
        QTest::mouseMove(View()->viewport(), at);
        QTest::mouseRelease(View()->viewport(), Qt::LeftButton, keys, at);
        m_modifiers = {};
    }
    // A palette drop whose dialog is answered OK.
    void DropAccepted(int kind, CDevice* onto)
    {
        m_dialogs.Accept();
        Drop(kind, onto);
        ASSERT_TRUE(m_dialogs.Done());
    }
    void Command(CDevice* d, int id)
    {
        View()->MouseUI()->Select(d);
        View()->OnCmdMsg(id);
    }
    static void Type(QDialog* d, int id, const QString& text)
    {
        auto* e = qobject_cast<QLineEdit*>(Ctl(d, id));
        ASSERT_NE(e, nullptr) << id;
        e->selectAll();
        TypeKeys(e, text);
    }
    static QComboBox* Combo(QDialog* d, int id) { return qobject_cast<QComboBox*>(Ctl(d, id)); }
    // Picks the first entry of a list containing every part.
    static bool Pick(QDialog* d, int id, std::initializer_list<const char*> parts)
    {
        QComboBox* list = Combo(d, id);
        for (int i = 0; list && i < list->count(); ++i) {
            bool all = true;
            for (const char* p : parts)
                all = all && list->itemText(i).contains(QLatin1String(p));
            if (all) {
                list->setCurrentIndex(i);
                return true;
            }
        }
        ADD_FAILURE() << "no entry with " << *parts.begin() << " in " << id;
        return false;
    }
    static void Ok(QDialog* d) { qobject_cast<QAbstractButton*>(Ctl(d, 1))->click(); }
    // Answers the next dialog: fill, then OK.
    void Next(std::function<void(QDialog*)> fill)
    {
        m_dialogs.Add([fill](QDialog* d) {
            fill(d);
            if (d->isVisible())
                Ok(d);
            return CModalSeam::kDialogResult;
        });
    }
    static double Sum(CSystem* s) { return s->GetTotals().m_dPipeLengthSum; }
    // The reference list offers sizes of the main pipe only; a unit's own
    // pipe gets two of its own here.
    void LoadExistingPipeSizes()
    {
        static const bool once = [this] {
            m_app->GetReplacePipeSizeMap()->LoadText("ZV,1,0,6.35\r\nZV,1,0,9.52\r\nZV,1,1,15.88\r\nZV,1,1,19.05\r\n");
            return true;
        }();
        (void)once;
        SetUserSetting("Area", QStringLiteral("Europe"));
    }
    // Chooses the unit model whose list text contains the part, in whichever
    // type lists it, as a user would pick the type and then the model.
    static void ChooseUnitModel(QDialog* d, const char* part)
    {
        auto* dlg = qobject_cast<CInDoorUnitDlg*>(d);
        ASSERT_NE(dlg, nullptr);
        QComboBox* types = Combo(d, 1015);
        QComboBox* models = Combo(d, 1016);
        for (int t = 0; t < types->count(); ++t) {
            types->setCurrentIndex(t);
            dlg->OnSelChangeType();
            for (int m = 0; m < models->count(); ++m)
                if (models->itemText(m).contains(QLatin1String(part))) {
                    models->setCurrentIndex(m);
                    dlg->OnSelChangeModel();
                    return;
                }
        }
        ADD_FAILURE() << "no model " << part;
    }

    Qt::KeyboardModifiers m_modifiers;
};

// A DLV outdoor unit that connects its units directly: each unit keeps the
// pipe typed for it in its own record, which the totals count; the outdoor
// unit's main pipe stays untouched. Dropping a unit on one, and Change, start
// from that unit's own pipe.
TEST_F(EditingPathsTest, DirectDlvUnitsKeepTheirOwnPipes)
{
    CSystem* s = NewSystem("DLV", "TAVM-P50VHA-T");
    const int kind = FirstIndoorKind();
    ASSERT_GE(kind, 0);
    CDevice* root = s->GetRoot();
    // The route a typed length takes: the drop on the place, Change, a drop on the unit.
    const struct {
        int command;        // 0: a palette drop on the first place
        const char* shown;  // the length the dialog starts from
        const char* typed;
        double metres;
    } steps[] = {{0, "0.0", "12.3", 12.3}, {20080, "12.3", "7.5", 7.5}, {0, "7.5", "4.2", 4.2}};
    for (const auto& step : steps) {
        SCOPED_TRACE(step.typed);
        QString shown;
        Next([&](QDialog* d) {
            shown = qobject_cast<QLineEdit*>(Ctl(d, 1017))->text();
            Type(d, 1017, QString::fromLatin1(step.typed));
            Type(d, 1019, QStringLiteral("0"));
        });
        if (step.command)
            Command(Child(root, 0), step.command);
        else
            Drop(kind, Child(root, 0));
        ASSERT_TRUE(m_dialogs.Done());
        ASSERT_EQ(Child(root, 0)->GetDeviceType(), int(kDeviceTypeIndoor)) << m_ui.messages.size();
        EXPECT_EQ(shown, QString::fromLatin1(step.shown));
        EXPECT_DOUBLE_EQ(Child(root, 0)->GetAttribute()->m_dPipeLength, step.metres);
        EXPECT_DOUBLE_EQ(root->GetAttribute()->m_dPipeLength, 0.0);
        EXPECT_NEAR(Sum(s), step.metres, 1e-9);
    }
}

// Insert Component on a unit below the outdoor unit: the joint's dialog
// starts from the main pipe, and the length and bends typed there become
// the main pipe (drawn and counted from the outdoor unit) and the joint's,
// in metres and in feet.
TEST_F(EditingPathsTest, InsertComponentBelowTheOutdoorUnitKeepsTheTypedMainPipe)
{
    const struct {
        int feet;           // lengths shown and typed in feet
        const char* outdoor;
        const char* first;    // typed on the unit's drop
        const char* typed;    // typed in Insert Component
        double metres;
    } cases[] = {
        {0, "TAVK-P200YHM-A", "6.0", "10", 10.0},
        {1, "TAVK-P200YHM-A", "20.0", "25", 25 * 0.3048},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.feet ? "ft" : "m");
        SetFeet(c.feet);
        CSystem* s = NewSystem("K", c.outdoor);
        CDevice* root = s->GetRoot();
        const int kind = FirstIndoorKind();
        ASSERT_GE(kind, 0);
        Next([&](QDialog* d) {
            Type(d, 1017, QString::fromLatin1(c.first));
            Type(d, 1019, QStringLiteral("2"));
        });
        Drop(kind, Child(root, 0));
        ASSERT_TRUE(m_dialogs.Done());
        CDevice* unit = Child(root, 0);
        ASSERT_EQ(unit->GetDeviceType(), int(kDeviceTypeIndoor)) << m_ui.messages.size();
        QString shown;
        Next([&](QDialog* d) {
            shown = qobject_cast<QLineEdit*>(Ctl(d, 1045))->text();
            Type(d, 1045, QString::fromLatin1(c.typed));
            Type(d, 1044, QStringLiteral("3"));
        });
        Command(unit, 20099);
        ASSERT_TRUE(m_dialogs.Done());
        EXPECT_EQ(shown, QString::fromLatin1(c.first));
        CDevice* joint = Child(root, 0);
        ASSERT_TRUE(joint->GetDeviceType() & (kDeviceTypeJoint | kDeviceTypeHeader));
        EXPECT_EQ(Child(joint, 0), unit);
        EXPECT_NEAR(root->GetAttribute()->m_dPipeLength, c.metres, 1e-9);
        EXPECT_EQ(root->GetAttribute()->m_nBends, 3);
        EXPECT_NEAR(joint->GetAttribute()->m_dPipeLength, c.metres, 1e-9);
        EXPECT_EQ(joint->GetAttribute()->m_nBends, 3);
        EXPECT_DOUBLE_EQ(unit->GetAttribute()->m_dPipeLength, 0.0);
        EXPECT_NEAR(Sum(s), c.metres, 1e-9);
        SetFeet(0);
    }
}

// Change Component of a unit on a heat-recovery main controller weighs its
// ports again, both ways: the larger model joins the next port as the same
// model dropped there does, the smaller one frees it again.
TEST_F(EditingPathsTest, ChangingAUnitsModelJoinsOrFreesItsPorts)
{
    CSystem* s = NewSystem("Q3", "TAVQ-P500YGM-A");
    CDevice* root = s->GetRoot();
    m_dialogs.Accept();
    Drop(kItemKindDvMain, Child(root, 0));
    ASSERT_TRUE(m_dialogs.Done());
    CDevice* controller = Child(root, 0);
    ASSERT_TRUE(controller->GetDeviceType() & kDeviceTypeMainController);
    const int kind = FirstIndoorKind();
    ASSERT_GE(kind, 0);
    // As dropped, for comparison: the large model on the third port takes two.
    Next([](QDialog* d) { ChooseUnitModel(d, "ROLB-P100"); });
    Drop(kind, Child(controller, 2));
    ASSERT_TRUE(m_dialogs.Done());
    ASSERT_EQ(Child(controller, 2)->GetDeviceType(), int(kDeviceTypeIndoor));
    EXPECT_EQ(Child(controller, 2)->GetPortMergeKind(), 1);

    Next([](QDialog* d) { ChooseUnitModel(d, "ROLA-P50"); });
    Drop(kind, Child(controller, 0));
    ASSERT_TRUE(m_dialogs.Done());
    CDevice* unit = Child(controller, 0);
    ASSERT_EQ(unit->GetDeviceType(), int(kDeviceTypeIndoor));
    ASSERT_EQ(unit->GetPortMergeKind(), 0);
    const struct {
        const char* model;
        int merge;         // 1: on two ports joined by a joint pipe
        bool nextActive;   // the port beside it still takes a unit
    } steps[] = {{"ROLB-P100", 1, false}, {"ROLA-P50", 0, true}};
    for (const auto& step : steps) {
        SCOPED_TRACE(step.model);
        Next([&](QDialog* d) { ChooseUnitModel(d, step.model); });
        Command(unit, 20080);
        ASSERT_TRUE(m_dialogs.Done());
        EXPECT_TRUE(unit->GetAttribute()->GetModelName().startsWith(QLatin1String(step.model)));
        EXPECT_EQ(unit->GetPortMergeKind(), step.merge);
        EXPECT_EQ(Child(controller, 1)->IsActive() != 0, step.nextActive);
    }
    // The unit on the third port kept its own joint.
    EXPECT_EQ(Child(controller, 2)->GetPortMergeKind(), 1);
}

// Existing pipe sizes chosen in the indoor, joint and main controller dialogs
// of the replacement line go onto the main pipe they describe and come back
// in the next dialog; "Auto" clears the choice and leaves the last size.
TEST_F(EditingPathsTest, ChosenExistingPipeSizesAreWrittenBackAndShownAgain)
{
    LoadExistingPipeSizes();
    const struct {
        const char* series;
        const char* outdoor;
        int kind;  // dropped on the outdoor unit's first place; -1 an indoor unit
    } cases[] = {
        {"ZV", "TAZV-RP200YHM-ZUD-A", -1},
        {"ZV", "TAZV-RP200YHM-ZUD-A", kItemKindJoint},
        {"ZVQ3", "TAZQ-RP200YGM-ZUD-A", kItemKindDvMain},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.series) + " kind " + std::to_string(c.kind));
        CSystem* s = NewSystem(c.series, c.outdoor);
        CDevice* root = s->GetRoot();
        const int kind = c.kind >= 0 ? c.kind : FirstIndoorKind();
        ASSERT_GE(kind, 0);
        m_dialogs.Accept();
        Drop(kind, Child(root, 0));
        ASSERT_TRUE(m_dialogs.Done());
        CDevice* device = Child(root, 0);
        ASSERT_NE(device->GetDeviceType(), int(kDeviceTypeEmpty)) << m_ui.messages.size();
        const CDeviceAttribute* main = root->GetAttribute();
        QString liquid, gas;
        Next([&](QDialog* d) {
            ASSERT_FALSE(Ctl(d, 1537)->isHidden());
            liquid = Combo(d, 1537)->currentText();
            gas = Combo(d, 1538)->currentText();
            Combo(d, 1537)->setCurrentText(QStringLiteral("9.52"));
            Combo(d, 1538)->setCurrentText(QStringLiteral("19.05"));
        });
        Command(device, 20080);
        ASSERT_TRUE(m_dialogs.Done());
        EXPECT_EQ(liquid, QStringLiteral("Auto"));
        EXPECT_EQ(gas, QStringLiteral("Auto"));
        EXPECT_EQ(main->m_bLiquidSizeGiven, 1);
        EXPECT_DOUBLE_EQ(main->m_dLiquidSize, 9.52);
        EXPECT_EQ(main->m_bGasSizeGiven, 1);
        EXPECT_DOUBLE_EQ(main->m_dGasSize, 19.05);

        device = Child(root, 0);
        Next([&](QDialog* d) {
            liquid = Combo(d, 1537)->currentText();
            gas = Combo(d, 1538)->currentText();
            Combo(d, 1537)->setCurrentIndex(0);
        });
        Command(device, 20080);
        ASSERT_TRUE(m_dialogs.Done());
        EXPECT_EQ(liquid, QStringLiteral("9.52"));
        EXPECT_EQ(gas, QStringLiteral("19.05"));
        EXPECT_EQ(main->m_bLiquidSizeGiven, 0);
        EXPECT_DOUBLE_EQ(main->m_dLiquidSize, 9.52);
        EXPECT_EQ(main->m_bGasSizeGiven, 1);
        EXPECT_DOUBLE_EQ(main->m_dGasSize, 19.05);
    }
}

// After Change of a controller: a single controller on a heat-recovery
// outdoor unit of class 400 or more has the outdoor unit chosen again below
// it; a DOA system caps the controller's open ports.
TEST_F(EditingPathsTest, ControllerChangeReselectsTheOutdoorUnitOrCapsOpenPorts)
{
    {
        CSystem* s = NewSystem("Q3", "TAVQ-P500YGM-A");
        CDevice* root = s->GetRoot();
        // The outdoor unit stays as chosen while the system is built.
        s->SetAutoSelectRequest(0);
        m_dialogs.Accept();
        Drop(kItemKindDvMain, Child(root, 0));
        ASSERT_TRUE(m_dialogs.Done());
        CDevice* controller = Child(root, 0);
        ASSERT_TRUE(controller->GetDeviceType() & kDeviceTypeMainController);
        // A finished system: every port capped, so no branch is left open.
        for (int i = 0; Child(controller, i); ++i)
            if (Child(controller, i)->IsActiveEmptySlot())
                Drop(kItemKindCap, Child(controller, i));
        ASSERT_EQ(s->GetOpenBranchFlag(), 0);
        EXPECT_EQ(root->GetAttribute()->GetModelName(), QStringLiteral("TAVQ-P500YGM-A"));
        s->SetAutoSelectRequest(1);
        Next([](QDialog* d) {
            QComboBox* types = Combo(d, 1015);
            for (int i = 0; i < types->count(); ++i)
                if (types->itemText(i) != types->currentText()) {
                    types->setCurrentIndex(i);
                    break;
                }
        });
        Command(Child(root, 0), 20080);
        ASSERT_TRUE(m_dialogs.Done());
        ASSERT_TRUE(Child(root, 0)->GetDeviceType() & kDeviceTypeSingleController);
        const CDeviceSpec* spec = root->GetSpec();
        ASSERT_NE(spec, nullptr);
        EXPECT_NE(root->GetAttribute()->GetModelName(), QStringLiteral("TAVQ-P500YGM-A"));
        EXPECT_LT(static_cast<const COutDoorSpec*>(spec)->m_capacity, 400);
    }
    {
        CSystem* s = NewSystem("DOA", "TADQ-P200YGM-ZXRNP-C");
        auto* doa = dynamic_cast<CSystemDOA*>(s);
        ASSERT_NE(doa, nullptr);
        doa->BuildFromOutdoorModel();
        CDevice* controller = Child(s->GetRoot(), 0);
        ASSERT_TRUE(controller->GetDeviceType() & kDeviceTypeSingleController);
        auto open = [](CDevice* k) {
            int n = 0;
            for (CDevice* c : *k->GetChildren())
                n += c->IsActiveEmptySlot() ? 1 : 0;
            return n;
        };
        ASSERT_EQ(open(controller), 0);
        CDevice* cap = nullptr;
        for (CDevice* c : *controller->GetChildren())
            if (!cap && c->GetDeviceType() == kDeviceTypeCap)
                cap = c;
        ASSERT_NE(cap, nullptr);
        View()->MouseUI()->Select(cap);
        View()->MouseUI()->RemoveCurrent();
        ASSERT_EQ(open(controller), 1);
        m_dialogs.Accept();
        Command(controller, 20080);
        ASSERT_TRUE(m_dialogs.Done());
        controller = Child(s->GetRoot(), 0);
        ASSERT_TRUE(controller->GetDeviceType() & kDeviceTypeSingleController);
        EXPECT_EQ(open(controller), 0);
    }
}

// A TU outdoor unit that takes distribution pipes of two branches: the twin
// pipe is offered and inserted above a unit, the triple is not, and Detail
// on the inserted pipe opens its dialog.
TEST_F(EditingPathsTest, TuDistributionPipeOfTheOutdoorUnitsBranchesInsertsAndOpens)
{
    SetUserSetting("Area", QStringLiteral("Europe"));
    CSystem* s = NewSystem("TU", "TAZL-ZRP35VKA");
    CDevice* root = s->GetRoot();
    const int kind = FirstIndoorKind();
    ASSERT_GE(kind, 0);
    m_dialogs.Accept();
    Drop(kind, Child(root, 0));
    ASSERT_TRUE(m_dialogs.Done());
    CDevice* unit = Child(root, 0);
    ASSERT_EQ(unit->GetDeviceType(), int(kDeviceTypeIndoor)) << m_ui.messages.size();
    QStringList types;
    Next([&](QDialog* d) {
        for (int i = 0; i < Combo(d, 1015)->count(); ++i)
            types << Combo(d, 1015)->itemText(i);
        Combo(d, 1015)->setCurrentText(QStringLiteral("Distribution pipe (Twin)"));
    });
    Drop(kItemKindDistribution2, unit, Qt::ControlModifier);
    ASSERT_TRUE(m_dialogs.Done());
    EXPECT_TRUE(m_ui.messages.empty()) << qPrintable(m_ui.messages.front().text);
    EXPECT_EQ(types, QStringList{QStringLiteral("Distribution pipe (Twin)")});
    CDevice* pipe = Child(root, 0);
    ASSERT_EQ(pipe->GetDeviceType(), int(kDeviceTypeDistribution));
    EXPECT_EQ(pipe->GetAttribute()->GetModelName(), QStringLiteral("BQT-D2-S"));
    EXPECT_EQ(Child(pipe, 0), unit);
    QString opened;
    m_dialogs.Add([&](QDialog* d) {
        opened = d->objectName();
        d->reject();
        return CModalSeam::kDialogResult;
    });
    Command(pipe, 20088);
    ASSERT_TRUE(m_dialogs.Done());
    EXPECT_TRUE(m_ui.messages.empty());
    EXPECT_FALSE(opened.isEmpty());
    EXPECT_EQ(Child(root, 0), pipe);
}

// The existing pipe sizes of a palette drop: a unit's dialog writes those
// chosen onto the main pipe and, dropped again on that unit, starts from
// them; a main controller's dialog starts from those its outdoor unit holds.
TEST_F(EditingPathsTest, PaletteDropsTakeAndShowTheChosenExistingPipeSizes)
{
    LoadExistingPipeSizes();
    {
        CSystem* s = NewSystem("ZV", "TAZV-RP200YHM-ZUD-A");
        CDevice* root = s->GetRoot();
        const int kind = FirstIndoorKind();
        ASSERT_GE(kind, 0);
        const CDeviceAttribute* main = root->GetAttribute();
        // On the empty place, then on the unit dropped there.
        const struct {
            const char* shown[2];   // liquid, gas as the dialog opens
            const char* chosen[2];
            int liquidGiven;        // "Auto" clears the choice, keeping the size
        } steps[] = {{{"Auto", "Auto"}, {"9.52", "19.05"}, 1}, {{"9.52", "19.05"}, {"Auto", "19.05"}, 0}};
        for (const auto& step : steps) {
            SCOPED_TRACE(step.chosen[0]);
            QString liquid, gas;
            Next([&](QDialog* d) {
                ASSERT_FALSE(Ctl(d, 1537)->isHidden());
                liquid = Combo(d, 1537)->currentText();
                gas = Combo(d, 1538)->currentText();
                Combo(d, 1537)->setCurrentText(QLatin1String(step.chosen[0]));
                Combo(d, 1538)->setCurrentText(QLatin1String(step.chosen[1]));
            });
            Drop(kind, Child(root, 0));
            ASSERT_TRUE(m_dialogs.Done());
            ASSERT_EQ(Child(root, 0)->GetDeviceType(), int(kDeviceTypeIndoor)) << m_ui.messages.size();
            EXPECT_EQ(liquid, QLatin1String(step.shown[0]));
            EXPECT_EQ(gas, QLatin1String(step.shown[1]));
            EXPECT_EQ(main->m_bLiquidSizeGiven, step.liquidGiven);
            EXPECT_DOUBLE_EQ(main->m_dLiquidSize, 9.52);
            EXPECT_EQ(main->m_bGasSizeGiven, 1);
            EXPECT_DOUBLE_EQ(main->m_dGasSize, 19.05);
        }
    }
    {
        CSystem* s = NewSystem("ZVQ3", "TAZQ-RP200YGM-ZUD-A");
        CDevice* root = s->GetRoot();
        CDeviceAttribute* main = root->GetAttribute();
        main->m_bLiquidSizeGiven = 1;
        main->m_dLiquidSize = 9.52;
        main->m_bGasSizeGiven = 1;
        main->m_dGasSize = 19.05;
        QString liquid, gas;
        Next([&](QDialog* d) {
            liquid = Combo(d, 1537)->currentText();
            gas = Combo(d, 1538)->currentText();
        });
        Drop(kItemKindDvMain, Child(root, 0));
        ASSERT_TRUE(m_dialogs.Done());
        ASSERT_TRUE(Child(root, 0)->GetDeviceType() & kDeviceTypeMainController);
        EXPECT_EQ(liquid, QStringLiteral("9.52"));
        EXPECT_EQ(gas, QStringLiteral("19.05"));
        EXPECT_EQ(main->m_bLiquidSizeGiven, 1);
        EXPECT_DOUBLE_EQ(main->m_dLiquidSize, 9.52);
    }
}

// A unit dropped from the palette shows in its "Result" box the reuse status
// the last calculation gave each existing pipe: the liquid pipe's on the
// first line, the gas pipe's own on the second, when the two differ.
TEST_F(EditingPathsTest, APaletteDropShowsEachExistingPipesOwnReuseStatus)
{
    LoadExistingPipeSizes();
    const struct {
        int liquid, gas;
        const char* shown;
    } cases[] = {
        {0x02, 0x21, "Liquid pipe: OK #1 Standard\nGas pipe   : NG #6 Unusable"},
        {0x09, 0x04,
         "Liquid pipe: NG #4 Unusable (Piping length limitation will not apply.)\n"
         "Gas pipe   : OK #2 Usable (Unit performance will be affected.)"},
        {0x00, 0x10, "\nGas pipe   : OK #3 Usable (Refrigerant charge amount limit will apply.)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shown);
        CSystem* s = NewSystem("ZV", "TAZV-RP200YHM-ZUD-A");
        CDevice* root = s->GetRoot();
        const int kind = FirstIndoorKind();
        ASSERT_GE(kind, 0);
        root->GetAttribute()->m_nLiquidMark = c.liquid;
        root->GetAttribute()->m_nGasMark = c.gas;
        QString shown;
        bool visible = false;
        m_dialogs.Add([&](QDialog* d) {
            auto* result = qobject_cast<QPlainTextEdit*>(Ctl(d, 1083));
            if (result) {
                visible = !result->isHidden();
                shown = result->toPlainText();
            }
            d->reject();
            return CModalSeam::kDialogResult;
        });
        Drop(kind, Child(root, 0));
        ASSERT_TRUE(m_dialogs.Done());
        EXPECT_TRUE(visible);
        EXPECT_EQ(shown, QString::fromLatin1(c.shown));
    }
}

// Change and Detail of a unit end, as its drop does, by choosing the outdoor
// unit again when the system asks for it: a unit of 2.8 kW needs no 200.
TEST_F(EditingPathsTest, ChangeAndDetailOfAUnitChooseTheOutdoorUnitAgainWhenAsked)
{
    for (int command : {20080, 20088}) {
        SCOPED_TRACE(command);
        CSystem* s = NewSystem("K", "TAVK-P200YHM-A");
        CDevice* root = s->GetRoot();
        const int kind = FirstIndoorKind();
        ASSERT_GE(kind, 0);
        Next([](QDialog* d) { ChooseUnitModel(d, "-P25"); });
        Drop(kind, Child(root, 0));
        ASSERT_TRUE(m_dialogs.Done());
        CDevice* unit = Child(root, 0);
        ASSERT_EQ(unit->GetDeviceType(), int(kDeviceTypeIndoor)) << m_ui.messages.size();
        ASSERT_EQ(s->GetOpenBranchFlag(), 0);
        root->SetModel(QStringLiteral("TAVK-P200YHM-A"));
        s->SetAutoSelectRequest(1);
        m_dialogs.Accept();
        Command(unit, command);
        ASSERT_TRUE(m_dialogs.Done());
        EXPECT_EQ(s->GetAutoSelectRequest(), 0);
        EXPECT_NE(root->GetAttribute()->GetModelName(), QStringLiteral("TAVK-P200YHM-A"));
    }
}

// The multi-distribution pipe of the older refrigerant's N palette, let go
// on the place beside the outdoor unit: its dialog offers the series' pipe,
// OK makes the pipe of its first entry the outdoor unit's first branch; Cancel leaves all as it was.
TEST_F(EditingPathsTest, MultiDistributionPipeDropsFromTheOlderRefrigerantsPalette)
{
    // A project of the older refrigerant: the place beside the outdoor unit
    // is offered, as in a project of it read from a file, though the user's
    // last new project was of the current one.
    CSettingsStore::Instance().WriteDword(QLatin1String(CSettingsStore::kUserKey), QStringLiteral("refrigerant"), 3);
    m_doc->GetProjectProperty()->m_refrigerant = CProjectProperty::kRefrigerantOlder;
    m_doc->ApplyCatalogueFilters();
    // The catalogue is the process's: back at the current refrigerant, whatever fails.
    const std::unique_ptr<CQuorProjectDoc, void (*)(CQuorProjectDoc*)> current(m_doc.get(), [](CQuorProjectDoc* doc) {
        doc->GetProjectProperty()->m_refrigerant = CProjectProperty::kRefrigerantCurrent;
        doc->ApplyCatalogueFilters();
    });
    for (bool ok : {false, true}) {
        SCOPED_TRACE(ok ? "OK" : "Cancel");
        CSystem* s = NewSystem("N", "TAVN-P100VEM", CProjectProperty::kRefrigerantOlder);
        auto* root = dynamic_cast<COutDoorDeviceTidraNImpl*>(s->GetRoot());
        ASSERT_NE(root, nullptr);
        CDevice* place = root->GetAttachedPart();
        ASSERT_TRUE(place && place->IsActive());
        CDevice* first = Child(root, 0);
        QStringList offered;
        m_dialogs.Add([&](QDialog* d) {
            for (int i = 0; i < Combo(d, 1059)->count(); ++i)
                offered << Combo(d, 1059)->itemText(i);
            ok ? Ok(d) : d->reject();
            return CModalSeam::kDialogResult;
        });
        Drop(kItemKindMultiDistribution, place);
        ASSERT_TRUE(m_dialogs.Done());
        EXPECT_TRUE(m_ui.messages.empty());
        EXPECT_TRUE(offered.contains(QStringLiteral("BQJ-N65")));
        CDevice* pipe = Child(root, 0);
        if (!ok) {
            EXPECT_EQ(pipe, first);
            EXPECT_TRUE(place->IsActive());
            continue;
        }
        ASSERT_EQ(pipe->GetDeviceType(), int(kDeviceTypeRootBranch));
        EXPECT_EQ(pipe->GetAttribute()->GetModelName(), QStringLiteral("BQJ-N65"));
        EXPECT_EQ(pipe->GetParent(), root);
        EXPECT_EQ(root->GetAttribute()->GetItemKind(), int(kItemKindOutdoorWithMultiDistribution));
        EXPECT_FALSE(place->IsActive());
        EXPECT_EQ(View()->MouseUI()->GetCurrent(), pipe);
        SaveScreenshot(Frame(), "editor-n-multi-distribution-drop");
    }
    CSettingsStore::Instance().Remove(QLatin1String(CSettingsStore::kUserKey), QStringLiteral("refrigerant"));
}

// A unit dragged from the room box that no room lists any more: it joins
// the group its text names and is placed, from this system's box or from
// another system's, which gives it up.
TEST_F(EditingPathsTest, RoomBoxUnitNoRoomListsJoinsItsGroupAndIsPlaced)
{
    for (bool elsewhere : {false, true}) {
        SCOPED_TRACE(elsewhere ? "another system's box" : "this system's box");
        CSystem* holder = elsewhere ? NewSystem("K", "TAVK-P200YHM-A") : nullptr;
        CSystem* s = NewSystem("K", "TAVK-P200YHM-A");
        const QString model = QStringLiteral("RONE-P25DKT-N");
        const int kind = GetItemKindOfModel(model);
        auto* unit = static_cast<CIndoorDevice*>(CreateDevice(holder ? holder : s, nullptr, kind, CRect(), model));
        ASSERT_NE(unit, nullptr);
        unit->SetModel(model);
        unit->IndoorAttribute()->SetGroupName(QStringLiteral("Hall 4"));
        (holder ? holder : s)->AppendToIndoorBox(std::unique_ptr<CIndoorDevice>(unit));
        const int boxed = s->GetIndoorBoxCount() + (holder ? 1 : 0);
        View()->SetBoxUnit(unit);
        View()->SetBoxUnitFromRoom(true);
        View()->BeginExternalDrag(kind, 0);
        const QPoint at = At(Child(s->GetRoot(), 0));
        QTest::mouseMove(View()->viewport(), at);
        QTest::mouseRelease(View()->viewport(), Qt::LeftButton, {}, at);
        EXPECT_FALSE(View()->IsExternalDrag());
        EXPECT_FALSE(View()->BoxUnitFromRoom());
        EXPECT_EQ(Child(s->GetRoot(), 0), unit);
        EXPECT_TRUE(unit->IsPlaced());
        EXPECT_EQ(s->GetIndoorBoxCount(), boxed);
        EXPECT_GE(s->FindInIndoorBox(unit), 0);
        if (holder) {
            EXPECT_LT(holder->FindInIndoorBox(unit), 0);
        }
        CGroup* group = ControlSystem()->FindGroupByName(QStringLiteral("Hall 4"), Qt::CaseSensitive);
        ASSERT_NE(group, nullptr);
        EXPECT_EQ(unit->GetGroup(), group);
        EXPECT_TRUE(unit->IndoorAttribute()->m_strGroupName.isEmpty());
    }
}

// A joint dragged from the palette onto the empty branch of a joint whose
// branches stand at the diagram's right edge (x 999,908 to 999,980), its
// dialog answered OK: the new joint's branches stay at that edge, and the
// project saved and opened again holds them there.
TEST_F(EditingPathsTest, AJointDroppedAtTheDiagramsEdgeSavesAndOpensAgain)
{
    SetUserSetting("Area", QStringLiteral("Europe"));
    CSystem* s = NewSystem("K", "TAVK-P250YHM-A");
    CDevice* root = s->GetRoot();
    DropAccepted(kItemKindJoint, Child(root, 0));
    CDevice* joint = Child(root, 0);
    ASSERT_EQ(joint->GetDeviceType(), int(kDeviceTypeJoint));
    // As a file the reader takes may hold it: the joint and its branches at the edge.
    joint->Offset(999980 - Child(joint, 1)->Rect().right, 0);
    s->Relayout();
    m_doc->NotifyChanged();
    ASSERT_EQ(Child(joint, 1)->Rect().right, 999980);
    View()->horizontalScrollBar()->setValue(Child(joint, 1)->Rect().left - 300);
    View()->verticalScrollBar()->setValue(std::max(0, Child(joint, 1)->Rect().top - 200));
    QTest::qWait(10);
    DropAccepted(kItemKindJoint, Child(joint, 1));
    CDevice* dropped = Child(joint, 1);
    ASSERT_EQ(dropped->GetDeviceType(), int(kDeviceTypeJoint));
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("edge.vdz"));
    ASSERT_EQ(m_doc->OnSaveDocument(path), 1) << m_doc->GetLastFileError().toStdString();
    ASSERT_EQ(m_doc->OnOpenDocument(path), 1) << m_doc->GetLastFileError().toStdString();
    CProject* project = m_doc->GetCurrentProject();
    CDevice* opened = Child(Child(project->GetSystem(project->GetSystemCount() - 1)->GetRoot(), 0), 1);
    ASSERT_NE(opened, nullptr);
    ASSERT_EQ(opened->GetDeviceType(), int(kDeviceTypeJoint));
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(Child(opened, i)->Rect().left, 999908) << i;
        EXPECT_EQ(Child(opened, i)->Rect().right, 999980) << i;
    }
}

} // namespace
