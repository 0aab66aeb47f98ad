// The EC assignment view with its toolbox and controller dialog: drops of
// each kind through the dialog, click against hold, moves, double-click and
// Detail, Remove, auto-scroll, the picture commands and the modified flag.
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QScrollBar>
#include <QTemporaryDir>

#include "ControlViewsTestSupport.h"
#include "services/FileNameRequest.h"
#include "app/ui/IPAddressCtrl.h"
#include "document/EcController.h"
#include "document/HubSkeleton.h"
#include "controlviews/ui/EcBaseDialog.h"
#include "controlviews/ui/EcPlaceView.h"
#include "controlviews/ui/EcToolBoxDlg.h"
#include "controlviews/ui/EcToolboxBmpButton.h"
#include "support/ByteDifference.h"

using namespace cvtest;

namespace {

// Client points inside the boxes of row i (the view is not scrolled).
QPoint EntryAt(int i) { return QPoint(80, 40 + 105 * i); }
// Rows are 105 pixels apart, so row 1 is at y = 145. The row after the last entry is the empty
// trailing box, where new entries are dropped.
QPoint AdapterAt(int i) { return QPoint(225, 40 + 105 * i); }
// Slots are 125 pixels apart: SlotAt(0, 2) is 370 + 250 = 620 across and 40 down.
QPoint SlotAt(int i, int j) { return QPoint(370 + 125 * j, 40 + 105 * i); }

// Gives null for a dialog of another class, so a script can check that the expected dialog has
// opened.
CEcBaseDialog* AsEcDialog(QDialog* d) { return qobject_cast<CEcBaseDialog*>(d); }

// Holds one view at a time with its toolbox. The tests drive it with mouse events on the viewport
// and with direct calls for list drags and timer ticks, so no test has to wait for a real timer.
class EcViewTest : public ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        SetUserSetting("Area", QStringLiteral("Europe"));
    }
    // The view goes first because it works on the document of the base fixture, which must still
    // be there while the view and its toolbox are destroyed.
    void TearDown() override
    {
        m_view.reset();
        ShellTest::TearDown();
    }
    // Without a document it opens the fixture's own. The new view is built before the old one is
    // released, so a test that needs the old one gone first, for instance to have its toolbox
    // position stored, calls m_view.reset() itself. The returned pointer is valid until the next
    // Open or reset.
    CECPlaceView* Open(QSize size = QSize(760, 420), CQuorProjectDoc* doc = nullptr)
    {
        m_view = std::make_unique<CECPlaceView>(doc ? doc : m_doc.get());
        m_view->resize(size);
        m_view->show();
        m_view->OnInitialUpdate();
        return m_view.get();
    }
    QWidget* Port() const { return m_view->viewport(); }
    CEcToolBoxDlg* Box() const { return m_view->ToolBox(); }
    // Gives the index of the first row with this text, or -1 when the list has none, which the
    // tests also use to check that a controller is no longer offered.
    int Row(const QString& name) const
    {
        for (int i = 0; i < Box()->List()->count(); ++i)
            if (Box()->List()->item(i)->text() == name)
                return i;
        return -1;
    }
    // Starts the drag directly, without the press and move on the list. The assertion leaves only
    // this helper when the row is missing and the test itself goes on, so a caller that depends on
    // the drag checks IsDragging().
    void DragRow(const QString& name)
    {
        const int row = Row(name);
        ASSERT_GE(row, 0) << qPrintable(name);
        Box()->List()->setCurrentRow(row);
        Box()->BeginListDrag();
    }
    std::unique_ptr<CECPlaceView> m_view;
};

TEST_F(EcViewTest, ToolboxButtonsFollowTheControllersPresent)
{
    struct Case {
        bool has82, has219;
        bool show1361, show117, show1363;
        int kind1361, bitmap1361;
    };
    // Kind 82 brings the adapter button 1363, and kind 219 makes button 1361 one of kind 3. With
    // 82 alone, 1361 takes over kind 0 with bitmap 378; with both, 117 appears as well. With
    // neither, all three are hidden, yet 1361 still has kind 3 and bitmap 111.
    const Case cases[] = {
        {true, true, true, true, true, 3, 111},
        {true, false, true, false, true, 0, 378},
        {false, true, true, false, false, 3, 111},
        {false, false, false, false, false, 3, 111},
    };
    for (const Case& c : cases) {
        // Every case gets a fresh document, so the controllers of one case cannot show up in the
        // next.
        CQuorProjectDoc doc(CQuorProjectDoc::NoCatalogue{});
        doc.OnNewDocument();
        if (c.has82)
            AddControlSystem(&doc, "A", 82);
        if (c.has219)
            AddControlSystem(&doc, "B", 219);
        Open(QSize(760, 420), &doc);
        // isVisibleTo() asks whether the button would show if the toolbox did, so the answer does
        // not depend on the state of the toolbox window.
        EXPECT_EQ(Box()->Button(1361)->isVisibleTo(Box()), c.show1361) << c.has82 << c.has219;
        EXPECT_EQ(Box()->Button(117)->isVisibleTo(Box()), c.show117) << c.has82 << c.has219;
        EXPECT_EQ(Box()->Button(1363)->isVisibleTo(Box()), c.show1363) << c.has82 << c.has219;
        // Without any expansion controller the toolbox says what is needed, and so does the view.
        const bool none = !c.has82 && !c.has219;
        // The note exists in every case and only its visibility changes, so the text can be
        // compared in all four.
        auto* note = Box()->findChild<QLabel*>(QStringLiteral("expansionNeeded"));
        ASSERT_NE(note, nullptr);
        EXPECT_EQ(note->isVisibleTo(Box()), none) << c.has82 << c.has219;
        EXPECT_EQ(note->text(), QStringLiteral("No control system has an expansion controller yet. Place an expansion "
                                               "controller on the controller arrangement sheet of a centralized-control "
                                               "system; then it can be assigned here."));
        EXPECT_EQ(m_view->IsExpansionControllerMissing(), none);
        if (none)
            SaveScreenshot(Box(), QStringLiteral("ec_toolbox_without_expansion_controller"));
        EXPECT_EQ(Box()->Button(1361)->m_nKind, c.kind1361);
        EXPECT_EQ(Box()->Button(1361)->Bitmap(), c.bitmap1361);
        if (c.has82 && c.has219)
            SaveScreenshot(Box(), QStringLiteral("ec_toolbox"));
        // The view works on the document local to this pass, so it must be gone before the closing
        // brace destroys that document.
        m_view.reset();
    }
}

TEST_F(EcViewTest, ToolboxListsWhatCanStillBeAssigned)
{
    AddControlSystem(m_doc.get(), "West", 82);
    AddControlSystem(m_doc.get(), "North", 218);
    AddControlSystem(m_doc.get(), "South", 219);
    AddControlSystem(m_doc.get(), "Own", 105); // a controller of its own central control: left out
    Open();
    QListWidget* list = Box()->List();
    // Stops here on a wrong count, because item() returns null for a row that does not exist and
    // the next lines dereference it.
    ASSERT_EQ(list->count(), 3);
    const QStringList names = {list->item(0)->text(), list->item(1)->text(), list->item(2)->text()};
    EXPECT_EQ(names, (QStringList{"West", "North", "South"}));
    // The stored numbers follow the order in which the systems were added. Own comes last, so
    // leaving it out makes no gap in them.
    EXPECT_EQ(list->item(0)->data(Qt::UserRole).toInt(), 0);
    EXPECT_EQ(list->item(1)->data(Qt::UserRole).toInt(), 1);
    EXPECT_EQ(list->item(2)->data(Qt::UserRole).toInt(), 2);
    EXPECT_EQ(list->iconSize(), QSize(55, 35));
    EXPECT_FALSE(list->item(0)->icon().isNull());

    // Without a kind-219 controller the kind-218 central controller is not offered.
    m_view.reset();
    CQuorProjectDoc doc(CQuorProjectDoc::NoCatalogue{});
    doc.OnNewDocument();
    AddControlSystem(&doc, "North", 218);
    Open(QSize(760, 420), &doc);
    EXPECT_EQ(Box()->List()->count(), 0);
    // The document is a local of this test, declared after the fixture's view, so the view has to
    // be released before the document goes out of scope.
    m_view.reset();
}

TEST_F(EcViewTest, ToolboxStartsADragByMouseStaysOpenAndKeepsItsPlace)
{
    AddControlSystem(m_doc.get(), "North", 82);
    Open();
    ASSERT_TRUE(Box()->isVisible());
    // The keys that normally close a dialog, and close() itself, must leave the toolbox open.
    for (Qt::Key key : {Qt::Key_Escape, Qt::Key_Return, Qt::Key_Enter})
        QTest::keyClick(Box(), key);
    Box()->close();
    EXPECT_TRUE(Box()->isVisible());

    // A press on the row starts nothing until the pointer moves the drag distance.
    QListWidget* list = Box()->List();
    list->setCurrentRow(0);
    // visualItemRect() is only meaningful after the items have been laid out, so the layout is
    // forced before the press point is computed.
    list->doItemsLayout();
    const QPoint at = list->visualItemRect(list->item(0)).center();
    Press(list->viewport(), at);
    Move(list->viewport(), at + QPoint(1, 0));
    EXPECT_FALSE(m_view->IsDragging());
    // With a drag distance of 10, the move of 1 pixel above stays below it, and this one of 11
    // pixels starts the drag.
    Move(list->viewport(), at + QPoint(QApplication::startDragDistance() + 1, 0));
    ASSERT_TRUE(m_view->IsDragging());
    EXPECT_EQ(m_view->DragKind(), 1);
    // Once the drag runs, the view has the mouse, so the release goes to its viewport and not to
    // the list. The document has no entries, so EntryAt(0) is the trailing box, which does not
    // take an expansion controller: the drag ends and no entry is made.
    Release(Port(), EntryAt(0));
    EXPECT_FALSE(m_view->IsDragging());
    EXPECT_EQ(m_doc->GetEcControllerCount(), 0);

    // Its position is stored when it goes and taken by the next one.
    // The record keeps the client area, inside whatever frame the window has.
    Box()->move(123, 77);
    // geometry() leaves the window frame out while move() and pos() include it. The stored record
    // is therefore compared with this point, and the reopened toolbox with (123, 77).
    const QPoint client = Box()->geometry().topLeft();
    // Destroying the view is what stores the position, so the record can only be read after this.
    m_view.reset();
    CWindowPlacement wp;
    ASSERT_TRUE(m_app->GetEcToolboxPlacement(&wp));
    EXPECT_EQ(wp.normalPosition.left, client.x());
    EXPECT_EQ(wp.normalPosition.top, client.y());
    Open();
    EXPECT_EQ(Box()->pos(), QPoint(123, 77));
}

// One document is built up through five numbered steps, and later steps rely on the entries, names
// and list rows left by the earlier ones. Row 0 becomes an entry with a kind-218 controller, row 1
// a new one without a Q-BUS, so the same drag can be refused on one and accepted on the other.
TEST_F(EcViewTest, DropsOfEveryKindGoThroughTheDialog)
{
    CSystemController* west = AddControlSystem(m_doc.get(), "West", 82);
    CSystemController* north = AddControlSystem(m_doc.get(), "North", 218);
    CSystemController* south = AddControlSystem(m_doc.get(), "South", 219);
    // The central controller already stands in the LAN tree as a controller item.
    m_doc->GetLanTree().GetRoot()->SetKind(kHubHub5, nullptr, nullptr);
    // The LAN item refers to the same controller that is dropped below, which lets the test see
    // the item change over to the new entry.
    m_doc->GetLanTree().GetRoot()->GetChild(0)->SetKind(kHubSystemController, north, nullptr);
    Open();
    // Cleared after the setup, so that a set flag later on can only come from a drop.
    m_doc->SetModifiedFlag(0);

    // 1. The central controller of North from the list into the trailing box.
    DragRow(QStringLiteral("North"));
    ASSERT_TRUE(m_view->IsDragging());
    EXPECT_EQ(m_view->DragKind(), 3);
    Move(Port(), EntryAt(0));
    // The cursor tells the outcome before the button is let go: for this drag 115 means the drop
    // would be taken and 116 that it would not. Other drag kinds have their own pairs, such as 416
    // and 415 for kind 1 or 429 and 427 for the adapter.
    EXPECT_EQ(m_view->CursorId(), 115);
    Move(Port(), AdapterAt(0));
    EXPECT_EQ(m_view->CursorId(), 116);
    // The answer has to be queued before the release, because the release opens the modal dialog
    // and returns only after it has closed.
    m_dialogs.Accept([](QDialog* d) {
        CEcBaseDialog* dlg = AsEcDialog(d);
        ASSERT_NE(dlg, nullptr);
        EXPECT_EQ(dlg->windowTitle(), QStringLiteral("Central controller"));
        auto* model = FindChildNamed<QComboBox>(d, QStringLiteral("ctl1016"));
        // The controller already exists in its control system, so its model is fixed here. Only a
        // new central controller, in step 4, has the box enabled.
        EXPECT_FALSE(model->isEnabled());
        EXPECT_EQ(model->currentText(), QStringLiteral("DE-200A"));
        EXPECT_FALSE(Ctl(d, 1505)->isVisible());
        auto* name = FindChildNamed<QLineEdit>(d, QStringLiteral("ctl1364"));
        EXPECT_EQ(name->text(), QStringLiteral("North"));
        name->setText(QStringLiteral("North HQ"));
        SaveScreenshot(d, QStringLiteral("ec_dialog_kind3"));
    });
    Release(Port(), EntryAt(0));
    ASSERT_EQ(m_doc->GetEcControllerCount(), 1);
    CEcController* hq = m_doc->GetEcController(0);
    EXPECT_EQ(hq->m_nKind, 3);
    EXPECT_EQ(hq->m_pLinked, north);
    EXPECT_EQ(hq->GetModel(), QStringLiteral("DE-200A"));
    // The name typed in the dialog reaches the control system that owns the controller, not just
    // the entry.
    EXPECT_EQ(north->m_pOwner->GetName(), QStringLiteral("North HQ"));
    EXPECT_EQ(m_view->SelectedEntry(), hq);
    EXPECT_TRUE(m_doc->IsModified());
    // Its LAN item now stands for the entry.
    CHubItem* item = m_doc->GetLanTree().GetRoot()->GetChild(0);
    // The item was set up as kHubSystemController; the drop changes the same item in place instead
    // of adding a second one.
    EXPECT_EQ(item->GetKind(), int(kHubEcController));
    EXPECT_EQ(item->GetEcController(), hq);
    // Looks for the new name, as the drop has renamed the system. A controller that stands on an
    // entry is no longer offered in the list.
    EXPECT_EQ(Row(QStringLiteral("North HQ")), -1);

    // 2. South's expansion controller onto the entry's free slot.
    m_doc->SetModifiedFlag(0);
    DragRow(QStringLiteral("South"));
    EXPECT_EQ(m_view->DragKind(), 4);
    m_dialogs.Accept([](QDialog* d) {
        EXPECT_EQ(d->windowTitle(), QStringLiteral("Expansion controller"));
        EXPECT_FALSE(Ctl(d, 1016)->isEnabled());
        SaveScreenshot(d, QStringLiteral("ec_dialog_kind4"));
    });
    Move(Port(), SlotAt(0, 0));
    EXPECT_EQ(m_view->CursorId(), 115);
    Release(Port(), SlotAt(0, 0));
    ASSERT_EQ(hq->GetSystemControllerCount(), 1);
    EXPECT_EQ(hq->GetSystemController(0), south);
    EXPECT_TRUE(m_doc->IsModified());

    // 3. West's kind-82 controller cannot go to an entry of kind 218.
    DragRow(QStringLiteral("West"));
    EXPECT_EQ(m_view->DragKind(), 1);
    Move(Port(), SlotAt(0, 1));
    EXPECT_EQ(m_view->CursorId(), 415);
    // Taken before the refused drop and compared after the cancelled dialog below, so neither of
    // the two may change what the list offers.
    const int listed = Box()->List()->count();
    Release(Port(), SlotAt(0, 1));
    EXPECT_FALSE(m_view->IsDragging());
    EXPECT_EQ(hq->GetSystemControllerCount(), 1);

    // 4. A new central controller without a Q-BUS: cancelled, then accepted.
    Press(Box()->Button(117), QPoint(5, 5));
    EXPECT_EQ(m_view->DragKind(), 0);
    // With one entry in the document, row 1 is now the trailing box.
    Move(Port(), EntryAt(1));
    EXPECT_EQ(m_view->CursorId(), 379);
    // Cancelling the dialog takes the whole drop back: there is still one entry and the list keeps
    // its length.
    m_dialogs.Reject();
    Release(Port(), EntryAt(1));
    EXPECT_EQ(m_doc->GetEcControllerCount(), 1);
    EXPECT_EQ(Box()->List()->count(), listed);
    // The cancelled drop ended its drag, so the accepted one needs a new press on the button.
    Press(Box()->Button(117), QPoint(5, 5));
    m_dialogs.Accept([](QDialog* d) {
        EXPECT_EQ(d->windowTitle(), QStringLiteral("Central controller"));
        EXPECT_TRUE(Ctl(d, 1016)->isEnabled());
        EXPECT_EQ(FindChildNamed<QLineEdit>(d, QStringLiteral("ctl1364"))->text(), QStringLiteral("Unit 1"));
        EXPECT_EQ(FindChildNamed<CIPAddressCtrl>(d, QStringLiteral("ctl1365"))->GetAddress(), 0xC0A80102u);
        SaveScreenshot(d, QStringLiteral("ec_dialog_kind0"));
    });
    Release(Port(), EntryAt(1));
    ASSERT_EQ(m_doc->GetEcControllerCount(), 2);
    CEcController* unit = m_doc->GetEcController(1);
    // The script changed no field, so the entry has the model, kind and name that the dialog
    // proposed.
    EXPECT_EQ(unit->GetModel(), QStringLiteral("DI-150R"));
    EXPECT_EQ(unit->m_nKind, 0);
    EXPECT_EQ(unit->GetName(), QStringLiteral("Unit 1"));

    // 5. West onto the new entry; then an adapter.
    DragRow(QStringLiteral("West"));
    m_dialogs.Accept([](QDialog* d) {
        EXPECT_EQ(d->windowTitle(), QStringLiteral("Expansion controller"));
        SaveScreenshot(d, QStringLiteral("ec_dialog_kind1"));
    });
    // West was refused on row 0 a moment ago. The entry in row 1 has no kind-218 controller behind
    // it, so the same drag now shows 416 and the drop is taken.
    Move(Port(), SlotAt(1, 0));
    EXPECT_EQ(m_view->CursorId(), 416);
    Release(Port(), SlotAt(1, 0));
    EXPECT_EQ(unit->GetSystemController(0), west);

    Press(Box()->Button(1363), QPoint(5, 5));
    EXPECT_EQ(m_view->DragKind(), 2);
    Move(Port(), AdapterAt(0));
    EXPECT_EQ(m_view->CursorId(), 427); // not on a kind-218 entry
    Move(Port(), AdapterAt(1));
    EXPECT_EQ(m_view->CursorId(), 429);
    m_dialogs.Accept([](QDialog* d) {
        EXPECT_EQ(d->windowTitle(), QStringLiteral("RZ Adapter"));
        EXPECT_TRUE(Ctl(d, 1505)->isVisible());
        // The check box is offered for the adapter and hidden in the kind-3 dialog of step 1.
        // Ticking it ends up as m_nToBMS = 1 on the adapter.
        qobject_cast<QCheckBox*>(Ctl(d, 1505))->setChecked(true);
        SaveScreenshot(d, QStringLiteral("ec_dialog_kind2"));
    });
    Release(Port(), AdapterAt(1));
    ASSERT_NE(unit->GetAdapter(), nullptr);
    EXPECT_EQ(unit->GetAdapter()->m_strModel, QStringLiteral("ZI-50VIR"));
    EXPECT_EQ(unit->GetAdapter()->m_nToBMS, 1);
    EXPECT_EQ(unit->GetAdapter()->m_nIPAddress, 0xC0A80151u);
    // Confirms that every queued answer was used, so each expected dialog did open.
    EXPECT_TRUE(m_dialogs.Done());
    SaveScreenshot(m_view.get(), QStringLiteral("ec_view"));
}

// A drop a rule refuses, let go inside the view, says that rule once; let go
// outside the view, or back on the controller picked up, it says nothing.
TEST_F(EcViewTest, EveryRefusedDropSaysItsRuleOnceAtTheRelease)
{
    CSystemController* x1 = AddControlSystem(m_doc.get(), "X1", 82);
    CSystemController* x2 = AddControlSystem(m_doc.get(), "X2", 82);
    CSystemController* x3 = AddControlSystem(m_doc.get(), "X3", 82);
    // Y stays in the toolbox list because it is on no entry, which makes it the row to drag in the
    // cases below.
    AddControlSystem(m_doc.get(), "Y", 82); // one not on any entry
    CEcController* full = m_doc->AddEcController(); // row 0: three controllers and an adapter
    full->SetModel(QStringLiteral("DI-150R"));
    for (CSystemController* x : {x1, x2, x3})
        full->AddSystemController(x);
    // With three controllers and an adapter, the entry in row 0 has no room for either kind of
    // drop.
    full->SetAdapter(Controller(83));
    CEcController* big = m_doc->AddEcController(); // row 1: of a centralized-control system
    big->SetModel(QStringLiteral("DE-200A"));
    Open();
    // The toolbox floats over the view's lower right, clear of the entries.
    Box()->move(Port()->mapToGlobal(QPoint(640, 300)));
    // Worked out from where the window really stands rather than from the position asked for, so
    // the point lies on the toolbox even if the window system placed it elsewhere.
    const QPoint onBox = Port()->mapFromGlobal(Box()->frameGeometry().topLeft() + QPoint(20, 20));

    // The three ways to start a drag share one table: a positive button number presses that
    // toolbox button, a row name drags from the list, and otherwise the controller at from is
    // held. An empty said means that the release must stay silent.
    struct Case {
        const char* what;
        int button;                  // a toolbox button; 0: the list row, -1: the held controller
        const char* row;             // the list row dragged
        QPoint from, release;
        QString said;
    };
    const Case cases[] = {
        {"a new central controller on an entry", 117, nullptr, {}, EntryAt(0),
         QStringLiteral("Centralized controller (without Q-BUS) is added as a new entry.\nDrop it on the empty box "
                        "below the last entry.")},
        {"a new central controller outside the view", 117, nullptr, {}, QPoint(-30, -30), {}},
        {"a new central controller back on the toolbox", 117, nullptr, {}, onBox, {}},
        {"an adapter on a taken adapter box", 1363, nullptr, {}, AdapterAt(0),
         QStringLiteral("This entry already has an RZ adapter.")},
        {"an adapter on the entry of a centralized-control system", 1363, nullptr, {}, AdapterAt(1),
         QStringLiteral("An RZ adapter cannot be added to the entry of a centralized controller of a "
                        "centralized-control system.")},
        {"an adapter on an entry box", 1363, nullptr, {}, EntryAt(1),
         QStringLiteral("The RZ adapter cannot be placed here.\nDrop it on the adapter box of an entry.")},
        {"an expansion controller on a full entry", 0, "Y", {}, SlotAt(0, 1),
         QStringLiteral("This entry already holds three expansion controllers, the most it can take.")},
        {"an expansion controller on an entry of the other kind", 0, "Y", {}, SlotAt(1, 0),
         QStringLiteral("DE-50 can only be added to the entry of a centralized controller without Q-BUS.")},
        {"an expansion controller where nothing is", 0, "Y", {}, QPoint(700, 250),
         QStringLiteral("DE-50 cannot be placed here.\nDrop it on the free slot of an entry.")},
        {"a held controller onto an entry of the other kind", -1, nullptr, SlotAt(0, 0), SlotAt(1, 0),
         QStringLiteral("DE-50 can only be added to the entry of a centralized controller without Q-BUS.")},
        {"a held controller let go where it was", -1, nullptr, SlotAt(0, 1), SlotAt(0, 1), {}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        // Cleared per case, so that the comparison below sees only what this release has said.
        m_ui.messages.clear();
        if (k.button > 0) {
            Press(Box()->Button(k.button), QPoint(5, 5));
        } else if (k.row) {
            DragRow(QString::fromLatin1(k.row));
        } else {
            Press(Port(), k.from);
            // Calls the hold timer's handler directly, which turns the press into a move at once
            // instead of after the waiting time.
            m_view->OnTimerTick(CECPlaceView::kHoldTimer);
            ASSERT_TRUE(m_view->IsMoving());
        }
        ASSERT_TRUE(m_view->IsDragging());
        Move(Port(), k.release);
        Release(Port(), k.release);
        EXPECT_FALSE(m_view->IsDragging());
        const QStringList said = Said(m_ui);
        // Compares the whole list and not just the last message, so a rule reported twice, or once
        // during the move and again at the release, fails the case.
        EXPECT_EQ(said, k.said.isEmpty() ? QStringList() : QStringList{k.said});
    }
    // After all the refused drops the document is as it was set up. The held controllers count
    // too: a refused move must not take them out of their entry.
    EXPECT_EQ(m_doc->GetEcControllerCount(), 2);
    EXPECT_EQ(full->GetSystemControllerCount(), 3);
    EXPECT_EQ(big->GetSystemControllerCount(), 0);
}

TEST_F(EcViewTest, ClickSelectsHoldMoves)
{
    CSystemController* x1 = AddControlSystem(m_doc.get(), "X1", 82);
    CSystemController* x2 = AddControlSystem(m_doc.get(), "X2", 82);
    CSystemController* x3 = AddControlSystem(m_doc.get(), "X3", 82);
    CEcController* e1 = m_doc->AddEcController();
    CEcController* e2 = m_doc->AddEcController();
    e1->SetModel(QStringLiteral("DI-150R"));
    e2->SetModel(QStringLiteral("DI-150R"));
    e1->AddSystemController(x1);
    e1->AddSystemController(x2);
    Open();
    m_doc->SetModifiedFlag(0);

    // A short click only selects.
    Press(Port(), SlotAt(0, 0));
    EXPECT_EQ(m_view->SelectedExpansion(), x1);
    // The press on a slot only starts the hold timer. What happens first, the release or the tick,
    // decides between a click and a move.
    EXPECT_TRUE(m_view->IsHoldTimerActive());
    Release(Port(), SlotAt(0, 0));
    EXPECT_FALSE(m_view->IsPendingMove());
    // A tick that arrives after the release must find nothing pending and start no drag.
    m_view->OnTimerTick(CECPlaceView::kHoldTimer);
    EXPECT_FALSE(m_view->IsDragging());

    // Held: the controller moves to the other entry.
    Press(Port(), SlotAt(0, 0));
    m_view->OnTimerTick(CECPlaceView::kHoldTimer);
    ASSERT_TRUE(m_view->IsDragging());
    EXPECT_TRUE(m_view->IsMoving());
    EXPECT_EQ(m_view->DragKind(), 1);
    Move(Port(), SlotAt(1, 0));
    EXPECT_EQ(m_view->CursorId(), 416);
    Release(Port(), SlotAt(1, 0));
    EXPECT_EQ(e2->GetSystemController(0), x1);
    // With x1 taken out, x2 moves up from slot 1 to slot 0 and leaves no gap.
    ASSERT_EQ(e1->GetSystemControllerCount(), 1);
    EXPECT_EQ(e1->GetSystemController(0), x2);
    // The selection follows the controller to its new entry and does not stay with the old slot.
    EXPECT_EQ(m_view->SelectedExpansion(), x1);
    EXPECT_TRUE(m_doc->IsModified());

    // Onto its own entry's free slot: taken out and appended last.
    e1->AddSystemController(x3);
    Press(Port(), SlotAt(0, 0));
    m_view->OnTimerTick(CECPlaceView::kHoldTimer);
    // The entry holds x2 and x3, and x2 in slot 0 is the one held. Taking it out leaves x3 alone,
    // and appending it gives x3, x2. The count stays 2, so a controller moved within its entry is
    // not doubled.
    Release(Port(), SlotAt(0, 2));
    ASSERT_EQ(e1->GetSystemControllerCount(), 2);
    EXPECT_EQ(e1->GetSystemController(0), x3);
    EXPECT_EQ(e1->GetSystemController(1), x2);

    // A press on an entry selects it and starts no hold.
    Press(Port(), EntryAt(1));
    EXPECT_EQ(m_view->SelectedEntry(), e2);
    // Entries can be selected but not moved, so no timer may run that would turn this press into a
    // drag.
    EXPECT_FALSE(m_view->IsHoldTimerActive());
    Release(Port(), EntryAt(1));
}

TEST_F(EcViewTest, DoubleClickDetailAndRemove)
{
    CSystemController* x1 = AddControlSystem(m_doc.get(), "X1", 82);
    CEcController* e1 = m_doc->AddEcController();
    e1->SetModel(QStringLiteral("DI-150R"));
    e1->AddSystemController(x1);
    auto adapter = Controller(83);
    // The name is set first because the adapter is moved into the entry on the next line and the
    // local pointer is empty afterwards.
    adapter->m_strName = QStringLiteral("RZ");
    e1->SetAdapter(std::move(adapter));
    Open();
    m_doc->SetModifiedFlag(0);

    // Double-click on the entry: kind 0, preset from the entry, written back.
    m_dialogs.Accept([](QDialog* d) {
        EXPECT_EQ(d->windowTitle(), QStringLiteral("Central controller"));
        EXPECT_EQ(FindChildNamed<QLineEdit>(d, QStringLiteral("ctl1364"))->text(), QStringLiteral("Unit 1"));
        // Field 1363 is the symbol and field 1364 the name; the symbol typed here is read back
        // from the entry after the dialog closes.
        FindChildNamed<QLineEdit>(d, QStringLiteral("ctl1363"))->setText(QStringLiteral("CC-1"));
    });
    DoubleClick(Port(), EntryAt(0));
    EXPECT_EQ(e1->GetSymbol(), QStringLiteral("CC-1"));
    EXPECT_TRUE(m_doc->IsModified());
    // The double-click begins with an ordinary press. Its hold timer must not be left running, or
    // a move would start after the dialog has closed.
    EXPECT_FALSE(m_view->IsHoldTimerActive());

    // Detail on the expansion controller renames its control system.
    Press(Port(), SlotAt(0, 0));
    // The click selects the controller, and the Detail command then acts on the selection.
    Release(Port(), SlotAt(0, 0));
    m_dialogs.Accept([](QDialog* d) {
        EXPECT_EQ(FindChildNamed<QLineEdit>(d, QStringLiteral("ctl1364"))->text(), QStringLiteral("X1"));
        FindChildNamed<QLineEdit>(d, QStringLiteral("ctl1364"))->setText(QStringLiteral("X-One"));
    });
    m_view->OnCmdMsg(20270);
    // An expansion controller is shown under the name of its control system, so renaming it in the
    // dialog renames the owner.
    EXPECT_EQ(x1->m_pOwner->GetName(), QStringLiteral("X-One"));

    // Double-click on the adapter.
    m_dialogs.Accept([](QDialog* d) {
        EXPECT_EQ(d->windowTitle(), QStringLiteral("RZ Adapter"));
        FindChildNamed<QLineEdit>(d, QStringLiteral("ctl1364"))->setText(QStringLiteral("RZ-2"));
    });
    DoubleClick(Port(), AdapterAt(0));
    EXPECT_EQ(e1->GetAdapter()->GetName(), QStringLiteral("RZ-2"));

    // Double-click on nothing opens nothing.
    DoubleClick(Port(), QPoint(700, 300));
    // No answer was queued for the last double-click, and none may be left over from the earlier
    // ones.
    EXPECT_TRUE(m_dialogs.Done());

    // Remove: No keeps, Yes removes the adapter and marks the document.
    Press(Port(), AdapterAt(0));
    Release(Port(), AdapterAt(0));
    // The click has selected the adapter, which is what enables the Remove command.
    CCmdUI ui(20269);
    m_view->OnUpdateCmdUI(ui);
    EXPECT_TRUE(ui.IsEnabled());
    // The edits above have marked the document. Clearing the flag makes it visible that answering
    // No leaves it unmarked.
    m_doc->SetModifiedFlag(0);
    m_ui.QueueAnswer(kIdNo);
    m_view->OnCmdMsg(20269);
    EXPECT_NE(e1->GetAdapter(), nullptr);
    EXPECT_FALSE(m_doc->IsModified());
    m_ui.QueueAnswer(kIdYes);
    m_view->OnCmdMsg(20269);
    EXPECT_EQ(e1->GetAdapter(), nullptr);
    EXPECT_TRUE(m_doc->IsModified());
    ASSERT_FALSE(m_ui.messages.empty());
    EXPECT_EQ(m_ui.messages.back().text, QStringLiteral("Are you sure to remove this component?"));
    // The second button is the default, so pressing Enter in the question means No and keeps the
    // component.
    EXPECT_EQ(m_ui.messages.back().style, unsigned(kMbYesNo | kMbIconQuestion | kMbDefButton2));
    CCmdUI after(20269);
    m_view->OnUpdateCmdUI(after);
    // The removed adapter was the selection, so with it gone there is nothing left to remove and
    // the command is disabled.
    EXPECT_FALSE(after.IsEnabled());
}

// Detail and double-click of each kind of entry (the controller, the
// expansion controller in its slot, the adapter) accepted with nothing
// changed, on a saved project: the stored bytes stay as saved and the
// project unmarked.
TEST_F(EcViewTest, OkWithNothingChangedLeavesTheProjectAsSaved)
{
    CSystemController* x1 = AddControlSystem(m_doc.get(), "X1", 82);
    x1->m_nIPAddress = 0x0A000007u;
    x1->SetSymbol(QStringLiteral("X-1"));
    CEcController* e1 = m_doc->AddEcController();
    e1->SetModel(QStringLiteral("DI-150R"));
    e1->SetName(QStringLiteral("Unit 1"));
    e1->SetSymbol(QStringLiteral("CC-1"));
    e1->SetIpAddress(0x0A000006u);
    e1->AddSystemController(x1);
    auto adapter = Controller(83);
    adapter->m_strName = QStringLiteral("RZ");
    adapter->m_nIPAddress = 0x0A000008u;
    e1->SetAdapter(std::move(adapter));
    Open();
    QTemporaryDir dir;
    // Saving fixes the state to compare with: it leaves the document unmarked, and the bytes are
    // taken right after it.
    ASSERT_EQ(m_doc->OnSaveDocument(dir.filePath(QStringLiteral("ec.vdz"))), 1);
    const QByteArray saved = m_doc->StoredContent();
    for (bool detail : {true, false}) {
        // The six passes share one document and one set of saved bytes, with nothing reset in
        // between, so a change made by one pass also shows in those that follow.
        for (QPoint at : {EntryAt(0), SlotAt(0, 0), AdapterAt(0)}) {
            SCOPED_TRACE(std::string(detail ? "Detail" : "double-click") + " at " + std::to_string(at.x()));
            // Accepts the dialog without a script, so whatever the dialog writes back is what it
            // was preset with.
            m_dialogs.Accept();
            if (detail) {
                Press(Port(), at);
                Release(Port(), at);
                m_view->OnCmdMsg(20270);
            } else {
                DoubleClick(Port(), at);
            }
            EXPECT_TRUE(m_dialogs.Done());
            // ByteDifference gives an empty text for equal contents. Comparing the bytes as well
            // as the flag catches a value that was changed without marking the document.
            EXPECT_EQ(ByteDifference(m_doc->StoredContent(), saved), "");
            EXPECT_FALSE(m_doc->IsModified());
        }
    }
}

TEST_F(EcViewTest, AutoScrollZonesAndSteps)
{
    // Eight rows of 105 pixels need about 840 pixels, far more than the window height of 200, so
    // the view has something to scroll.
    for (int i = 0; i < 8; ++i)
        m_doc->AddEcController()->SetModel(QStringLiteral("DI-150R"));
    Open(QSize(300, 200));
    QScrollBar* v = m_view->verticalScrollBar();
    ASSERT_GT(v->maximum(), 0);
    const int h = Port()->height();
    Press(Box()->Button(1361), QPoint(5, 5));
    ASSERT_TRUE(m_view->IsDragging());
    Move(Port(), QPoint(50, -10)); // above, but already at the top
    EXPECT_FALSE(m_view->IsAutoScrolling());
    // A point below the client area is reachable because the drag holds the mouse; it starts the
    // scrolling downwards.
    Move(Port(), QPoint(50, h + 5));
    EXPECT_TRUE(m_view->IsAutoScrolling());
    m_view->OnTimerTick(CECPlaceView::kScrollTimer);
    // One tick of the scroll timer moves the view by 40 pixels.
    EXPECT_EQ(v->value(), 40);
    // The direction follows the latest pointer position: now above the view, the next tick takes
    // the 40 pixels back and ends at 0.
    Move(Port(), QPoint(50, -10));
    m_view->OnTimerTick(CECPlaceView::kScrollTimer);
    EXPECT_EQ(v->value(), 0);
    Move(Port(), QPoint(50, h + 5));
    Release(Port(), QPoint(50, h + 5));
    // The release must stop the scroll timer as well as the drag, otherwise the view would go on
    // scrolling by itself.
    EXPECT_FALSE(m_view->IsAutoScrolling());
    // The next drag scrolls again.
    Press(Box()->Button(1361), QPoint(5, 5));
    Move(Port(), QPoint(50, h + 10));
    EXPECT_TRUE(m_view->IsAutoScrolling());
    Release(Port(), QPoint(50, h + 10));
}

TEST_F(EcViewTest, PictureExportAndFlags)
{
    CEcController* e = m_doc->AddEcController();
    e->SetModel(QStringLiteral("DI-150R"));
    e->SetIpAddress(0xC0A801FEu);
    Open();
    QTemporaryDir dir;
    QString chosen;
    // Stands in for the file dialog on every export below. It captures chosen by reference, so
    // assigning a new path before a command is enough to change the answer.
    m_ui.OnDialog(kFileNameDialogId, [&chosen](void* data) {
        static_cast<SFileNameRequest*>(data)->fileName = chosen;
        return kIdOk;
    });

    chosen = dir.filePath(QStringLiteral("rows.gif"));
    m_view->OnCmdMsg(20266);
    EXPECT_FALSE(QFileInfo::exists(chosen));
    ASSERT_FALSE(m_ui.messages.empty());
    EXPECT_EQ(m_ui.messages.back().text, QStringLiteral("The specified format is not supported."));

    // A write that failed leaves the last folder as it was.
    QString before;
    QuorApp()->GetImageLastPath(&before);
    // The folder named missing does not exist in the temporary directory, so the format is
    // accepted but the write fails.
    chosen = dir.filePath(QStringLiteral("missing/rows.bmp"));
    m_view->OnCmdMsg(20266);
    // The program's message, then the path and why on a line of their own.
    EXPECT_TRUE(m_ui.messages.back().text.startsWith(QStringLiteral("Failed to create Image file.\n") + chosen + QStringLiteral(": ")))
        << qPrintable(m_ui.messages.back().text);
    QString folder;
    QuorApp()->GetImageLastPath(&folder);
    EXPECT_EQ(folder, before);

    // The suffix in capitals is accepted like the one in small letters.
    chosen = dir.filePath(QStringLiteral("rows.BMP"));
    m_view->OnCmdMsg(20266);
    const QImage written(chosen);
    ASSERT_FALSE(written.isNull());
    // The picture has a size of its own: 685 by 170 for one entry, although the window is 760 by
    // 420.
    EXPECT_EQ(written.size(), QSize(685, 170));
    // The temporary directory is deleted at the end of the test, so a copy is kept with the
    // screenshots.
    written.save(QDir(ScreenshotDir()).absoluteFilePath(QStringLiteral("ec_export.png")));

    // The flags toggle, store their settings and show as check marks.
    m_view->OnCmdMsg(20274);
    EXPECT_EQ(m_view->Flags().ip, 0);
    // Preset to 1, so that the 0 checked below must have come from the stored setting.
    int stored = 1;
    EXPECT_EQ(QuorApp()->GetEcDisplayIp(&stored), 1);
    EXPECT_EQ(stored, 0);
    CCmdUI ui(20274);
    m_view->OnUpdateCmdUI(ui);
    EXPECT_EQ(ui.GetCheck(), 0);
    // The same command toggles back, so two calls bring the flag to where it began.
    m_view->OnCmdMsg(20274);
    EXPECT_EQ(m_view->Flags().ip, 1);
}

// Without entries the picture would be the drop hint's white strip: both
// commands say there is nothing to export, ask for no file and write nothing.
TEST_F(EcViewTest, PicturesOfAnEmptyViewSayThereIsNothingToExport)
{
    Open();
    int asked = 0;
    QTemporaryDir dir;
    const QString chosen = dir.filePath(QStringLiteral("empty.bmp"));
    // The handler would supply a usable path, so a missing file cannot be blamed on a cancelled
    // dialog; the counter shows that it was not even asked.
    m_ui.OnDialog(kFileNameDialogId, [&](void* data) {
        ++asked;
        static_cast<SFileNameRequest*>(data)->fileName = chosen;
        return kIdOk;
    });
    const QString nothing = QStringLiteral("There is no picture to export: the view is empty.");
    // Puts a known text on the clipboard, so that a copy command which clears or replaces the
    // contents is noticed.
    QApplication::clipboard()->setText(QStringLiteral("kept"));
    // 20266 writes the picture to a file and 20267 copies it to the clipboard.
    for (int command : {20266, 20267}) {
        SCOPED_TRACE(command);
        m_ui.messages.clear();
        m_view->OnCmdMsg(command);
        ASSERT_EQ(m_ui.messages.size(), 1u);
        EXPECT_EQ(m_ui.messages[0].text, nothing);
    }
    EXPECT_EQ(asked, 0);
    EXPECT_FALSE(QFileInfo::exists(chosen));
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("kept"));
    EXPECT_TRUE(QApplication::clipboard()->image().isNull());
}

TEST_F(EcViewTest, DialogChecksNamesAndFields)
{
    CEcController* taken = m_doc->AddEcController();
    // The other entry gets an empty name on purpose of the first check: an empty name typed in the
    // dialog is then both empty and a duplicate, which shows the order of the two checks.
    taken->SetName(QString());
    CEcController* other = m_doc->AddEcController();
    other->SetName(QStringLiteral("Unit B"));
    CEcBaseDialog dlg(nullptr, m_doc.get());
    dlg.m_nKind = 0;
    dlg.SetModelName(QStringLiteral("di-1"));
    // The dialog edits this entry, so the empty name of the first one belongs to somebody else and
    // counts as taken.
    dlg.m_pEntry = other;
    m_dialogs.Add([](QDialog* d) {
        auto* name = FindChildNamed<QLineEdit>(d, QStringLiteral("ctl1364"));
        EXPECT_EQ(name->maxLength(), 20);
        // Types 21 letters, of which the field keeps the first 20.
        QTest::keyClicks(name, QStringLiteral("ABCDEFGHIJKLMNOPQRSTU"));
        EXPECT_EQ(name->text().size(), 20);
        // The model preset is matched by its beginning, without regard to case.
        EXPECT_EQ(qobject_cast<QComboBox*>(Ctl(d, 1016))->currentText(), QStringLiteral("DI-150R"));
        auto* ip = FindChildNamed<CIPAddressCtrl>(d, QStringLiteral("ctl1365"));
        // The last field refuses a leading 0 and stays empty, so the next digits start from
        // nothing.
        QTest::keyClicks(ip->Field(3), QStringLiteral("0"));
        EXPECT_EQ(ip->Field(3)->text(), QString());
        // 2 and 25 are accepted; the third digit would make 255, which the field refuses, leaving
        // 25.
        QTest::keyClicks(ip->Field(3), QStringLiteral("255"));
        EXPECT_EQ(ip->Field(3)->text(), QStringLiteral("25"));
        // An empty name that another entry also has: the duplicate message first.
        name->clear();
        // Refused by the name check, accept() shows the message and returns with the dialog still
        // open.
        qobject_cast<CEcBaseDialog*>(d)->accept();
        EXPECT_TRUE(d->isVisible());
        return CModalSeam::kDialogResult;
    });
    // Since the refused accept() did not close the dialog with OK, ending the script leaves Cancel
    // as the result.
    EXPECT_EQ(dlg.DoModal(), kIdCancel);
    ASSERT_FALSE(m_ui.messages.empty());
    EXPECT_EQ(m_ui.messages.back().text, QStringLiteral("The specified name already exists."));

    // Empty and unique: the empty-name message; kinds 3 and 4 accept duplicates.
    taken->SetName(QStringLiteral("Unit A"));
    CEcBaseDialog empty(nullptr, m_doc.get());
    m_dialogs.Add([](QDialog* d) {
        qobject_cast<CEcBaseDialog*>(d)->accept();
        return CModalSeam::kDialogResult;
    });
    EXPECT_EQ(empty.DoModal(), kIdCancel);
    EXPECT_EQ(m_ui.messages.back().text, QStringLiteral("Name is emply."));
    // The same name that kind 0 would refuse as taken is accepted for these two kinds, so the
    // dialog closes with OK.
    for (int kind : {3, 4}) {
        CEcBaseDialog dup(nullptr, m_doc.get());
        dup.m_nKind = kind;
        dup.SetName(QStringLiteral("Unit A"));
        m_dialogs.Accept();
        EXPECT_EQ(dup.DoModal(), kIdOk) << kind;
    }
    // Names that differ only in case are different names.
    CEcBaseDialog cased(nullptr, m_doc.get());
    // Unit A is taken, and accepting unit a shows that the duplicate check is case-sensitive,
    // unlike the matching of the model preset.
    cased.SetName(QStringLiteral("unit a"));
    m_dialogs.Accept();
    EXPECT_EQ(cased.DoModal(), kIdOk);
    EXPECT_TRUE(dlg.MissingTexts().isEmpty()) << qPrintable(dlg.MissingTexts().join(u' '));
}

} // namespace
