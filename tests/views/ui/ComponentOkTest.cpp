/*
 * Drives the piping diagram with simulated mouse and keyboard input and compares what was typed
 * into a dialog with what the device's attribute holds afterwards. A test that opens a dialog
 * first queues a handler in m_dialogs, then triggers the dialog by a palette drop or by Select
 * followed by OnCmdMsg, and only then reads the device tree. The handler works on the open dialog,
 * finding controls by id and clicking a button to close it. A drop puts a new device in place of
 * the one below the outdoor unit, so the tests fetch that child again after each drop. The
 * per-unit temperature flag and the unit_feet setting affect what the dialog shows and how it
 * reads lengths, so they are set before it opens.
 */
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

#include "app/ui/BmpRadioButton.h"
#include "control/Group.h"
#include "dialogs/ui/InDoorUnitDlg.h"
#include "framework/SettingsStore.h"
#include "model/DVControllerAttribute.h"
#include "systems/SystemDOA.h"
#include "document/Project.h"
#include "model/Device.h"
#include "model/DeviceAttribute.h"
#include "model/DeviceTypeCode.h"
#include "model/IndoorAttribute.h"
#include "model/IndoorDevice.h"
#include "catalogue/ItemKind.h"
#include "support/GuiTestSupport.h"
#include "support/DiagramShellFixture.h"
#include "support/ShellFixture.h"
#include "systems/DesignCondition.h"
#include "systems/System.h"
#include "views/ui/MouseUI.h"
#include "views/ui/PipingViewWidget.h"
#include "views/ui/ToolBox.h"

namespace {

// What the dialogs of the diagram leave on the unit after OK, and how the
// palette and the indoor dialog look.
class ComponentOkTest : public DiagramShellTest {
protected:
    // The index is not checked, so the caller must know that the child exists. The pointer names
    // what stood there at the time of the call; after a drop, ask again.
    static CDevice* Child(CDevice* d, int i) { return (*d->GetChildren())[size_t(i)]; }
    // Looks a button up by its kind because the position of a kind depends on the series shown.
    // Hidden buttons are passed over even when their index matches, and a kind the palette does
    // not offer gives nullptr.
    CBmpRadioButton* ButtonOf(int kind) const
    {
        CToolBox* tb = View()->ToolBox();
        for (int i = 0; i < CToolBox::kButtons; ++i)
            if (!tb->Button(i)->isHidden() && tb->Button(i)->GetIndex() == kind)
                return tb->Button(i);
        return nullptr;
    }
    // One drag across two widgets: the press goes to the palette button, the move and the release
    // go to the view's viewport, so the point is in viewport coordinates. A dialog handler has to
    // be queued before this call, because the release is what opens the dialog.
    void DropFromPalette(int kind, QPoint at)
    {
        CBmpRadioButton* b = ButtonOf(kind);
        // A failed ASSERT leaves only this helper, not the calling test. Callers therefore check
        // m_dialogs.Done() or the resulting child themselves.
        ASSERT_NE(b, nullptr) << kind;
        QTest::mousePress(b, Qt::LeftButton);
        QTest::mouseMove(View()->viewport(), at);
        QTest::mouseRelease(View()->viewport(), Qt::LeftButton, {}, at);
    }
    // Takes a line edit or an editable combo box. A combo box without an edit field has a null
    // lineEdit(), which the assertion below reports with the control's object name.
    static void Type(QWidget* w, const QString& text)
    {
        QLineEdit* e = qobject_cast<QLineEdit*>(w);
        if (auto* combo = qobject_cast<QComboBox*>(w))
            e = combo->lineEdit();
        ASSERT_NE(e, nullptr) << qPrintable(w->objectName());
        // Selecting the old text first makes the typed keys replace it; otherwise they would be
        // added to the value the dialog already shows.
        e->selectAll();
        TypeKeys(e, text);
    }
    QString GroupOf(CDevice* d) const
    {
        for (int i = 0; i < ControlSystem()->GetGroupCount(); ++i)
            if (ControlSystem()->GetGroup(i)->HasMember(d))
                return ControlSystem()->GetGroup(i)->GetName();
        return QStringLiteral("<none>");
    }
};

// Every field the indoor dialog takes in, typed into its controls, is on the
// unit a palette drop places, with the unit placed and in its group; one row
// per indoor kind of the K palette.
TEST_F(ComponentOkTest, IndoorDropKeepsEveryFieldTheDialogTook)
{
    CSystem* first = NewSystem("K", "TAVK-P200YHM-A");
    ASSERT_NE(first, nullptr);
    m_doc->GetDesignCondition()->m_perUnitTemperatures = 1;
    std::vector<int> kinds;
    // An empty palette place is reported as -1, so negative kinds are dropped before the
    // conversion to ItemKind.
    for (int k : View()->ToolBox()->ShownKinds())
        if (k >= 0 && IsIndoorKind(ItemKind(k), 0))
            kinds.push_back(k);
    ASSERT_FALSE(kinds.empty());
    int row = 0;
    int placed = 0;
    for (int kind : kinds) {
        SCOPED_TRACE(kind);
        // The first row uses the system created above, which was needed to fill the palette (row
        // is 0, so the condition is false). Later rows get a new system, so that each kind finds a
        // free place and a main pipe no earlier row has written to.
        CSystem* s = row++ ? NewSystem("K", "TAVK-P200YHM-A") : first;
        CDevice* slot = Child(s->GetRoot(), 0);
        {
            // A kind the area does not offer says so and opens nothing.
            CInDoorUnitDlg probe;
            // The probe dialog is never run, only given the kind and the system and then asked.
            // This happens before a handler is queued, since a kind that opens no dialog would
            // leave its handler waiting and the next row would meet it.
            probe.SetNewUnit(QStringLiteral("K"), kind);
            probe.m_pSystem = s;
            if (probe.IsTypeUnavailable()) {
                // Cleared so that a message from this kind is not mistaken for a refusal at OK in
                // a later row.
                m_ui.messages.clear();
                continue;
            }
        }
        ++placed;
        // Records which optional controls the dialog offered for this kind. The handler fills it
        // by reference while the dialog is open, and the checks after the drop use it to choose
        // what to expect.
        struct Seen {
            bool fresh = false, airVolume = false, sensor = false, address = false;
        } seen;
        m_dialogs.Add([&seen](QDialog* d) {
            auto* dlg = qobject_cast<CInDoorUnitDlg*>(d);
            // EXPECT with a return by hand, because ASSERT can only be used in a function
            // returning void and this handler returns the dialog result.
            EXPECT_NE(dlg, nullptr);
            if (!dlg)
                return int(QDialog::Rejected);
            seen.fresh = dlg->IsFreshAirIntakeType();
            Type(Ctl(d, 1059), QStringLiteral("Room 12"));
            Type(Ctl(d, 1060), QStringLiteral("7"));
            seen.address = !Ctl(d, 1054)->isHidden();
            if (seen.address)
                Type(Ctl(d, 1054), QStringLiteral("12"));
            Type(Ctl(d, 1386), QStringLiteral("R-12"));
            Type(Ctl(d, 1017), QStringLiteral("12.5"));
            Type(Ctl(d, 1019), QStringLiteral("3"));
            // The unit's own conditions show with per-unit temperatures.
            EXPECT_TRUE(Ctl(d, 1467)->isVisibleTo(d));
            const bool fresh = seen.fresh;
            // The same three controls serve both sorts of unit. Text typed into 1467 is expected
            // in m_dOutdoorCoolingDryBulb as 33.0 for a fresh air intake unit and in
            // m_dIndoorCoolingDryBulb as 26.0 for the others.
            const std::pair<int, const char*> design[] = {
                {1467, fresh ? "33.0" : "26.0"}, {1247, fresh ? "23.0" : "18.5"}, {1243, fresh ? "5.0" : "21.0"}};
            for (const auto& [id, text] : design) {
                Type(Ctl(d, id), QString::fromLatin1(text));
                // Calls the focus handler directly, so the typed value is processed without
                // depending on real focus changes in the test window.
                dlg->OnDesignValueKillFocus(id);
            }
            // Only the fresh air intake unit has a fourth condition to check, the heating wet
            // bulb; the indoor set ends with the heating dry bulb.
            if (fresh) {
                Type(Ctl(d, 1245), QStringLiteral("4.0"));
                dlg->OnDesignValueKillFocus(1245);
            }
            seen.airVolume = !Ctl(d, 1495)->isHidden();
            if (seen.airVolume) {
                // click() flips a check box, so the values expected later also fix the starting
                // states: air volume control must begin unticked to end as 1, and CN105 must begin
                // ticked to end as 0.
                qobject_cast<QCheckBox*>(Ctl(d, 1495))->click();
                qobject_cast<QCheckBox*>(Ctl(d, 1498))->click(); // CN105 off, CN2A stays on
            }
            seen.sensor = !Ctl(d, 1500)->isHidden();
            if (seen.sensor)
                qobject_cast<QCheckBox*>(Ctl(d, 1500))->click();
            // Clicking the dialog's own button runs its real OK handling, including the checks
            // that can refuse the unit.
            qobject_cast<QAbstractButton*>(Ctl(d, 1))->click();
            return CModalSeam::kDialogResult;
        });
        DropFromPalette(kind, At(slot));
        ASSERT_TRUE(m_dialogs.Done());
        // A unit the outdoor unit cannot take is refused at OK, with its reason.
        if (!m_ui.messages.empty()) {
            m_ui.messages.clear();
            // Takes back the count made before the drop, so placed holds only the rows whose
            // fields are really compared.
            --placed;
            continue;
        }
        // The slot pointer belongs to the state before the drop; the new unit is read from the
        // tree.
        CDevice* unit = Child(s->GetRoot(), 0);
        ASSERT_EQ(unit->GetDeviceType(), int(kDeviceTypeIndoor));
        auto* a = dynamic_cast<CIndoorAttribute*>(unit->GetAttribute());
        ASSERT_NE(a, nullptr);
        EXPECT_EQ(a->Description(), QStringLiteral("Room 12"));
        EXPECT_EQ(GroupOf(unit), QStringLiteral("7"));
        EXPECT_EQ(a->AreaName(), QStringLiteral("R-12"));
        if (seen.address) {
            EXPECT_EQ(a->GetAddress(0), 12);
        }
        // Below the outdoor unit the main pipe is the outdoor unit's record.
        const CDeviceAttribute* main = s->GetRoot()->GetAttribute();
        EXPECT_DOUBLE_EQ(main->m_dPipeLength, 12.5);
        EXPECT_EQ(main->m_nBends, 3);
        if (seen.fresh) {
            EXPECT_DOUBLE_EQ(a->m_dOutdoorCoolingDryBulb, 33.0);
            EXPECT_DOUBLE_EQ(a->m_dOutdoorCoolingWetBulb, 23.0);
            EXPECT_DOUBLE_EQ(a->m_dOutdoorHeatingDryBulb, 5.0);
            EXPECT_DOUBLE_EQ(a->m_dOutdoorHeatingWetBulb, 4.0);
        } else {
            EXPECT_DOUBLE_EQ(a->m_dIndoorCoolingDryBulb, 26.0);
            EXPECT_DOUBLE_EQ(a->m_dIndoorCoolingWetBulb, 18.5);
            EXPECT_DOUBLE_EQ(a->m_dIndoorHeatingDryBulb, 21.0);
        }
        // A kind without the check box is expected to hold 0, so this also catches a flag set on a
        // unit that never offered it. The remote sensor below is checked in the same way.
        EXPECT_EQ(a->m_bAirVolumeControl, seen.airVolume ? 1 : 0);
        if (seen.airVolume) {
            EXPECT_EQ(a->m_bCN105, 0);
            EXPECT_EQ(a->m_bCN2A, 1);
        }
        EXPECT_EQ(a->HasRemoteSensor(), seen.sensor ? 1 : 0);
        EXPECT_EQ(a->IsPlaced(), 1);
        // Placing a unit does not take it out of the system's indoor box. The search compares
        // pointers, so it must be this very unit and not an equal one.
        bool inBox = false;
        for (int i = 0; i < s->GetIndoorBoxCount(); ++i)
            inBox = inBox || static_cast<CDevice*>(s->GetIndoorBoxUnit(i)) == unit;
        EXPECT_TRUE(inBox);
    }
    // Rows may be skipped as unavailable or refused, so without this the test could pass with no
    // field compared at all.
    EXPECT_GT(placed, 0);
}

// Detail and Change of a K system's indoor unit show the rows of the unit's
// own series only: the existing-pipe sizes and their result belong to the
// replacement series and stay hidden, as in the New dialog.
TEST_F(ComponentOkTest, IndoorDetailAndChangeOfAKSystemHideTheReplacementRows)
{
    CSystem* s = NewSystem("K", "TAVK-P200YHM-A");
    int kind = -1;
    // The test on kind < 0 keeps the first indoor kind in palette order; later matches do not
    // replace it.
    for (int k : View()->ToolBox()->ShownKinds())
        if (kind < 0 && k >= 0 && IsIndoorKind(ItemKind(k), 0))
            kind = k;
    ASSERT_GE(kind, 0);
    int looked = 0;
    // Shared by all three dialogs of this test. It counts its calls, so a dialog that never opened
    // is noticed at the end.
    auto look = [&looked](QDialog* d, int button) {
        ++looked;
        for (int id : {1536, 1537, 1538, 1539, 1540, 1083}) {
            QWidget* w = Ctl(d, id);
            // A control that the dialog does not have at all counts as hidden too.
            EXPECT_TRUE(!w || w->isHidden()) << qPrintable(d->windowTitle()) << " " << id;
        }
        qobject_cast<QAbstractButton*>(Ctl(d, button))->click();
        return CModalSeam::kDialogResult;
    };
    // The New dialog is closed with OK because the drop has to place a unit for the two commands
    // below to work on.
    m_dialogs.Add([&look](QDialog* d) { return look(d, 1); });
    DropFromPalette(kind, At(Child(s->GetRoot(), 0)));
    CDevice* unit = Child(s->GetRoot(), 0);
    ASSERT_EQ(unit->GetDeviceType(), int(kDeviceTypeIndoor));
    for (int command : {20080, 20088}) {
        m_dialogs.Add([&look](QDialog* d) { return look(d, 2); });
        // The command acts on the current selection, so the unit is selected again before each
        // one.
        View()->MouseUI()->Select(unit);
        View()->OnCmdMsg(command);
    }
    // One New dialog plus the two commands, 20080 and 20088, makes 3. A lower count means that the
    // row checks of some dialog did not run.
    EXPECT_EQ(looked, 3);
}

// In a project with per-unit temperatures, Detail and Change Component of a
// placed unit show the unit's own design conditions as New took them, and
// Detail changes them: 26.0 / 18.5 / 21.0 typed at the drop, 24.0 / 17.0 /
// 22.0 typed in Detail, and Change then shows those.
TEST_F(ComponentOkTest, IndoorDetailShowsAndChangesTheUnitsOwnConditions)
{
    CSystem* s = NewSystem("K", "TAVK-P200YHM-A");
    m_doc->GetDesignCondition()->m_perUnitTemperatures = 1;
    int kind = -1;
    for (int k : View()->ToolBox()->ShownKinds())
        if (kind < 0 && k >= 0 && IsIndoorKind(ItemKind(k), 0))
            kind = k;
    ASSERT_GE(kind, 0);
    // For a dialog of another class it records a failure and returns without typing. The caller
    // still clicks the button afterwards, so the modal dialog closes instead of blocking the test
    // run.
    auto typeConditions = [](QDialog* d, const char* dry, const char* wet, const char* heat) {
        auto* dlg = qobject_cast<CInDoorUnitDlg*>(d);
        EXPECT_NE(dlg, nullptr);
        if (!dlg)
            return;
        const std::pair<int, const char*> design[] = {{1467, dry}, {1247, wet}, {1243, heat}};
        for (const auto& [id, text] : design) {
            Type(Ctl(d, id), QString::fromLatin1(text));
            dlg->OnDesignValueKillFocus(id);
        }
    };
    m_dialogs.Add([&typeConditions](QDialog* d) {
        typeConditions(d, "26.0", "18.5", "21.0");
        qobject_cast<QAbstractButton*>(Ctl(d, 1))->click();
        return CModalSeam::kDialogResult;
    });
    DropFromPalette(kind, At(Child(s->GetRoot(), 0)));
    ASSERT_TRUE(m_dialogs.Done());
    CDevice* unit = Child(s->GetRoot(), 0);
    ASSERT_EQ(unit->GetDeviceType(), int(kDeviceTypeIndoor));
    // This pointer is used again after Detail and after Change, so the test relies on both
    // commands keeping the unit's attribute object.
    auto* a = static_cast<CIndoorAttribute*>(unit->GetAttribute());
    ASSERT_DOUBLE_EQ(a->m_dIndoorCoolingDryBulb, 26.0);

    // Returns the texts exactly as displayed, so the comparisons below cover the format with one
    // decimal ("26.0") as well as the value.
    auto shown = [](QDialog* d) {
        return QStringList{qobject_cast<QLineEdit*>(Ctl(d, 1467))->text(), qobject_cast<QLineEdit*>(Ctl(d, 1247))->text(),
                           qobject_cast<QLineEdit*>(Ctl(d, 1243))->text()};
    };
    // Filled inside the handlers and compared after the dialog is closed and Done() has confirmed
    // that the handler ran.
    QStringList inDetail, inChange;
    bool detailShows = false, changeShows = false;
    m_dialogs.Add([&](QDialog* d) {
        detailShows = Ctl(d, 1467)->isVisibleTo(d);
        // Read before anything is typed; after typeConditions the fields would show the new values
        // instead of the stored ones.
        inDetail = shown(d);
        typeConditions(d, "24.0", "17.0", "22.0");
        qobject_cast<QAbstractButton*>(Ctl(d, 1))->click();
        return CModalSeam::kDialogResult;
    });
    View()->MouseUI()->Select(unit);
    View()->OnCmdMsg(20088);
    ASSERT_TRUE(m_dialogs.Done());
    EXPECT_TRUE(detailShows);
    EXPECT_EQ(inDetail, (QStringList{"26.0", "18.5", "21.0"}));
    EXPECT_DOUBLE_EQ(a->m_dIndoorCoolingDryBulb, 24.0);
    EXPECT_DOUBLE_EQ(a->m_dIndoorCoolingWetBulb, 17.0);
    EXPECT_DOUBLE_EQ(a->m_dIndoorHeatingDryBulb, 22.0);

    // Change shows them; its OK with nothing changed leaves them.
    m_dialogs.Add([&](QDialog* d) {
        changeShows = Ctl(d, 1467)->isVisibleTo(d);
        inChange = shown(d);
        qobject_cast<QAbstractButton*>(Ctl(d, 1))->click();
        return CModalSeam::kDialogResult;
    });
    View()->MouseUI()->Select(unit);
    View()->OnCmdMsg(20080);
    ASSERT_TRUE(m_dialogs.Done());
    EXPECT_TRUE(changeShows);
    EXPECT_EQ(inChange, (QStringList{"24.0", "17.0", "22.0"}));
    EXPECT_DOUBLE_EQ(a->m_dIndoorCoolingDryBulb, 24.0);
    EXPECT_DOUBLE_EQ(a->m_dIndoorCoolingWetBulb, 17.0);
    EXPECT_DOUBLE_EQ(a->m_dIndoorHeatingDryBulb, 22.0);
}

// The Q3 palette after a drag from its first button: no button looks held
// down, and the window ends two pixels below its last button (25 buttons of
// 16 px, 18 px apart, from y = 2: a client area of 452).
TEST_F(ComponentOkTest, Q3PaletteShowsNoButtonHeldAndNoBandBelowTheLast)
{
    NewSystem("Q3", "TAVQ-P400YGM-A");
    CToolBox* tb = View()->ToolBox();
    tb->show();
    // Gives the event loop time to show the palette before its buttons are pressed and grabbed.
    QTest::qWait(10);
    CBmpRadioButton* first = tb->Button(0);
    ASSERT_FALSE(first->isHidden());
    // A press starts the drag; a click away from every device ends it.
    QTest::mousePress(first, Qt::LeftButton);
    // This release lies outside the viewport and leaves the drag running. The click near the
    // bottom right corner then ends it.
    QTest::mouseRelease(View()->viewport(), Qt::LeftButton, {}, QPoint(-40, -40));
    QWidget* vp = View()->viewport();
    QTest::mouseClick(vp, Qt::LeftButton, {}, QPoint(vp->width() - 5, vp->height() - 5));
    EXPECT_FALSE(View()->IsExternalDrag());
    // A reference button with the same bitmap that was never pressed. The grabbed images are
    // compared at the first corner, the centre and the last corner, so shading or a frame left
    // over from the press would show up.
    CBmpRadioButton plain;
    plain.LoadBitmaps(GetItemBitmapId(first->GetIndex(), kViewDiagram));
    plain.SizeToContent();
    const QImage shown = first->grab().toImage(), expected = plain.grab().toImage();
    EXPECT_EQ(shown.size(), expected.size());
    EXPECT_EQ(shown.pixel(0, 0), expected.pixel(0, 0));
    EXPECT_EQ(shown.pixel(shown.width() / 2, shown.height() / 2), expected.pixel(expected.width() / 2, expected.height() / 2));
    // The held-down look shades the picture and frames it.
    EXPECT_EQ(shown.pixel(shown.width() - 1, shown.height() - 1), expected.pixel(expected.width() - 1, expected.height() - 1));
    // Finds the highest visible index. As the buttons stand without gaps, the index also gives the
    // button's position in the column.
    int last = -1;
    for (int i = 0; i < CToolBox::kButtons; ++i)
        if (!tb->Button(i)->isHidden())
            last = i;
    ASSERT_GE(last, 0);
    // The last of 25 buttons has index 24 and ends at 2 + 18 * 24 + 16 = 450; the two pixels below
    // it give 452.
    EXPECT_EQ(tb->height(), 452);
    // QRect::bottom() is the last row inside the rectangle (top + height - 1), so one is added to
    // get the edge.
    EXPECT_EQ(tb->Button(last)->geometry().bottom() + 1, 2 + 18 * last + 16);
    SaveScreenshot(tb, QStringLiteral("palette-q3-after-drag"));
}

// A main branch controller through its dialog, dropped new from the palette
// and changed again (20088), in metres and in feet: the controller and the
// main pipe above it take the typed length and bends (feet x 0.3048), the
// controller its address, Ref. text and model.
TEST_F(ComponentOkTest, MainControllerKeepsItsOwnBendsAndEveryFieldAtOk)
{
    // length is the text typed in the unit being shown, and metres is the value expected in the
    // model: 41.0 ft is stored as 41.0 * 0.3048 = 12.4968 m. Bends are a plain count and are not
    // converted.
    struct Case {
        bool change;
        int feet;
        const char* length;
        const char* bends;
        double metres;
        int address;
        const char* ref;
    } cases[] = {
        {false, 0, "12.5", "7", 12.5, 60, "Floor 2"},
        {false, 1, "41.0", "11", 41.0 * 0.3048, 61, "Roof"},
        {true, 0, "33.3", "4", 33.3, 62, "Shaft B"},
        {true, 1, "100.5", "12", 100.5 * 0.3048, 100, "R"},
    };
    // Writes to the shared settings store, which outlives the system and the dialog, so each
    // switch to feet has to be undone.
    auto setFeet = [](int on) {
        CSettingsStore::Instance().WriteDword(QLatin1String(CSettingsStore::kUserKey), QStringLiteral("unit_feet"), on);
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.length) + (c.feet ? " ft" : " m") + (c.change ? " change" : " new"));
        CSystem* s = NewSystem("Q3", "TAVQ-P400YGM-A");
        // A change needs a controller to work on. It is dropped with the dialog's preset values
        // while lengths are still in metres, so feet affect only the dialog under test.
        if (c.change) {
            m_dialogs.Accept();
            DropFromPalette(kItemKindDvMain, At(Child(s->GetRoot(), 0)));
            ASSERT_TRUE(m_dialogs.Done());
        }
        setFeet(c.feet);
        QString model;
        m_dialogs.Add([&](QDialog* d) {
            Type(Ctl(d, 1017), QString::fromLatin1(c.length));
            Type(Ctl(d, 1019), QString::fromLatin1(c.bends));
            Type(Ctl(d, 1054), QString::number(c.address));
            Type(Ctl(d, 1386), QString::fromLatin1(c.ref));
            // The model is not typed but taken as the dialog offers it, and compared with the
            // attribute after OK.
            model = qobject_cast<QComboBox*>(Ctl(d, 1016))->currentText();
            qobject_cast<QAbstractButton*>(Ctl(d, 1))->click();
            return CModalSeam::kDialogResult;
        });
        if (c.change) {
            View()->MouseUI()->Select(Child(s->GetRoot(), 0));
            View()->OnCmdMsg(20088);
        } else {
            DropFromPalette(kItemKindDvMain, At(Child(s->GetRoot(), 0)));
        }
        // Switched back before the assertions, because a failing ASSERT leaves the test at once
        // and feet would stay on for the tests that follow.
        setFeet(0);
        ASSERT_TRUE(m_dialogs.Done());
        EXPECT_TRUE(m_ui.messages.empty());
        CDevice* controller = Child(s->GetRoot(), 0);
        ASSERT_TRUE(controller->GetDeviceType() & kDeviceTypeMainController);
        auto* a = dynamic_cast<CDVControllerAttribute*>(controller->GetAttribute());
        ASSERT_NE(a, nullptr);
        EXPECT_DOUBLE_EQ(a->m_dPipeLength, c.metres);
        EXPECT_EQ(a->m_nBends, std::atoi(c.bends));
        EXPECT_EQ(a->GetAddress(0), c.address);
        QString ref;
        a->GetRefText(ref);
        EXPECT_EQ(ref, QString::fromLatin1(c.ref));
        // Without this an empty combo box and an empty model name would count as a match.
        EXPECT_FALSE(model.isEmpty());
        EXPECT_EQ(a->GetModelName(), model);
        const CDeviceAttribute* main = s->GetRoot()->GetAttribute();
        EXPECT_DOUBLE_EQ(main->m_dPipeLength, c.metres);
        EXPECT_EQ(main->m_nBends, std::atoi(c.bends));
    }
}

// The unit of a DOA system on a Q3 controller (series VMQ) has a joint pipe:
// Change (20088) takes both pipes typed, in metres and in feet, with the
// model, and leaves the unit placed.
TEST_F(ComponentOkTest, DoaUnitKeepsItsJointPipeBendsAtOk)
{
    // The two pipes get different lengths and bends in each row, so values stored in the wrong
    // pipe are noticed. In feet, 20.0 gives 6.096 m and 9.5 gives 2.8956 m.
    struct Case {
        int feet;
        const char* length;
        const char* bends;
        const char* jointLength;
        const char* jointBends;
        double metres;
        double jointMetres;
    } cases[] = {
        {0, "12.5", "3", "4.5", "6", 12.5, 4.5},
        {1, "20.0", "2", "9.5", "11", 20.0 * 0.3048, 9.5 * 0.3048},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.feet ? "ft" : "m");
        CSystem* s = NewSystem("DOA", "TADQ-P200YGM-ZXRNP-C");
        auto* doa = dynamic_cast<CSystemDOA*>(s);
        ASSERT_NE(doa, nullptr);
        doa->BuildFromOutdoorModel();
        // Read after BuildFromOutdoorModel, and only if the box holds exactly one unit; any other
        // count gives nullptr and stops at the assertion.
        CIndoorDevice* unit = s->GetIndoorBoxCount() == 1 ? s->GetIndoorBoxUnit(0) : nullptr;
        ASSERT_NE(unit, nullptr);
        CSettingsStore::Instance().WriteDword(QLatin1String(CSettingsStore::kUserKey), QStringLiteral("unit_feet"),
                                              c.feet);
        bool shown = false;
        m_dialogs.Add([&](QDialog* d) {
            // Looked at while the dialog is open and checked after it closes: both joint pipe
            // fields have to be visible, not merely present.
            shown = Ctl(d, 1018)->isVisibleTo(d) && Ctl(d, 1020)->isVisibleTo(d);
            Type(Ctl(d, 1017), QString::fromLatin1(c.length));
            Type(Ctl(d, 1019), QString::fromLatin1(c.bends));
            Type(Ctl(d, 1018), QString::fromLatin1(c.jointLength));
            Type(Ctl(d, 1020), QString::fromLatin1(c.jointBends));
            qobject_cast<QAbstractButton*>(Ctl(d, 1))->click();
            return CModalSeam::kDialogResult;
        });
        View()->MouseUI()->Select(unit);
        View()->OnCmdMsg(20088);
        // Back to metres before the first assertion that could end the test early.
        CSettingsStore::Instance().WriteDword(QLatin1String(CSettingsStore::kUserKey), QStringLiteral("unit_feet"), 0);
        ASSERT_TRUE(m_dialogs.Done());
        EXPECT_TRUE(shown);
        auto* a = dynamic_cast<CIndoorAttribute*>(unit->GetAttribute());
        ASSERT_NE(a, nullptr);
        // The small tolerance leaves room for rounding in the conversion from feet.
        EXPECT_NEAR(a->m_dJointPipeLength, c.jointMetres, 1e-9);
        EXPECT_EQ(a->m_nJointPipeBends, std::atoi(c.jointBends));
        // The unit's own pipe is its controller's port pipe.
        const CDeviceAttribute* holder = unit->GetAttribute();
        EXPECT_NEAR(holder->m_dPipeLength, c.metres, 1e-9);
        EXPECT_EQ(holder->m_nBends, std::atoi(c.bends));
        EXPECT_EQ(a->IsPlaced(), 1);
        EXPECT_EQ(a->GetModelName(), QStringLiteral("ROXD-P200DOAS-Q"));
    }
}

} // namespace
