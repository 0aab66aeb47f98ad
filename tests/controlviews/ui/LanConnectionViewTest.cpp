// The LAN connection view with its toolbox, item dialog and help dialog:
// drop rules and cursors, drops through the dialog, moves, a hub's port
// change, Remove, the display toggles, Check System and the pictures.
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QTemporaryDir>

#include "ControlViewsTestSupport.h"
#include "app/DialogRegistry.h"
#include "services/FileNameRequest.h"
#include "app/ui/IPAddressCtrl.h"
#include "document/EcController.h"
#include "document/HubSkeleton.h"
#include "controlviews/ui/HubBaseDialog.h"
#include "controlviews/ui/HubBmpButton.h"
#include "controlviews/ui/HubToolbox.h"
#include "controlviews/ui/HubView.h"
#include "controlviews/ui/LanHelpDlg.h"
#include "support/ByteDifference.h"

using namespace cvtest;

namespace {

// Drives the LAN connection view with simulated mouse presses, moves, releases and command ids,
// then checks the document's LAN tree, the messages shown and the modified flag. A test first puts
// its controllers into m_doc, calls Open to build a view on that document, and finds the point to
// press or release through At, which asks the view itself where an item lies. Modal dialogs and
// questions are answered by handlers and answers queued in m_dialogs and m_ui, so these must be
// queued before the release or command that opens them. The tree belongs to the document, so tests
// may change it directly through Root() before or after the view is opened.
class LanViewTest : public ShellTest {
protected:
    // The view was built on a raw pointer to m_doc, so it has to go before the base fixture takes
    // down its own state.
    void TearDown() override
    {
        m_view.reset();
        ShellTest::TearDown();
    }
    // The fixture keeps the view, so the returned pointer is good only until the next Open or
    // m_view.reset(). OnInitialUpdate is called by hand once the view has its size and is shown.
    CHUBView* Open()
    {
        m_view = std::make_unique<CHUBView>(m_doc.get());
        m_view->resize(760, 520);
        m_view->show();
        m_view->OnInitialUpdate();
        return m_view.get();
    }
    // Mouse events go to the viewport, not to the view, and their points are in viewport
    // coordinates. Like Box() and At(), this needs Open to have run, as m_view is null before
    // that.
    QWidget* Port() const { return m_view->viewport(); }
    CHubToolbox* Box() const { return m_view->ToolBox(); }
    CHubSkeleton& Tree() const { return m_doc->GetLanTree(); }
    CHubItem* Root() const { return Tree().GetRoot(); }
    // A PC at the top with three hubs chained below it (h1 at the PC's first
    // slot, each next hub at the first slot of the one above), a JACE at h1's
    // fourth slot.
    struct HubChain {
        CHubItem *root, *h1, *h2, *h3, *jace;
    };
    HubChain ChainOfThreeHubs() const
    {
        // Works from the top down: an item gets its kind before one of its slots is taken, because
        // the kind decides which slots it has.
        HubChain t{};
        t.root = Root();
        t.root->SetKind(kHubPc, nullptr, nullptr);
        t.h1 = t.root->GetChild(0);
        t.h1->SetKind(kHubHub5, nullptr, nullptr);
        t.h2 = t.h1->GetChild(0);
        t.h2->SetKind(kHubHub5, nullptr, nullptr);
        t.h3 = t.h2->GetChild(0);
        t.h3->SetKind(kHubHub5, nullptr, nullptr);
        t.jace = t.h1->GetChild(3);
        t.jace->SetKind(kHubJace, nullptr, nullptr);
        return t;
    }
    // Where the view shows the item: the middle of its box.
    QPoint At(const CHubItem* item) const
    {
        // Tries the points of a fixed grid, columns 130 apart from x = 60 and rows 55 apart from y
        // = 40, and returns the first one the view assigns to the item. Depth 2 in row 1 gives (60
        // + 260, 40 + 55) = (320, 95). If the layout's spacing changes, these numbers must follow.
        // The point may lie below the visible part of the view, since 40 rows reach further down
        // than the window does.
        for (int row = 0; row < 40; ++row)
            for (int depth = 0; depth < 6; ++depth) {
                const QPoint p(60 + 130 * depth, 40 + 55 * row);
                if (m_view->ItemAt(p) == item)
                    return p;
            }
        // This failure does not stop the test: the caller goes on with the point (0, 0), so later
        // failures may only follow from this one.
        ADD_FAILURE() << "item not drawn";
        return {};
    }
    // Finds a toolbox row by its exact text; -1 means the item is not offered, which is how the
    // tests see that a controller has been placed.
    int Row(const QString& name) const
    {
        for (int i = 0; i < Box()->List()->count(); ++i)
            if (Box()->List()->item(i)->text() == name)
                return i;
        return -1;
    }
    std::unique_ptr<CHUBView> m_view;
};

TEST_F(LanViewTest, DropRules)
{
    // Two controllers of kind 130 are added because the number of JACE units allowed depends on
    // them; the last cases below count against that limit of two.
    AddControlSystem(m_doc.get(), "R1", 130);
    CSystemController* c = AddControlSystem(m_doc.get(), "R2", 130);
    Open();
    CHubItem* root = Root();

    m_view->StartDrag(kHubPc, nullptr, nullptr);
    Move(Port(), At(root));
    EXPECT_EQ(m_view->CanDrop(At(root)), 1);
    // The cursor tells the two PC cases apart: 419 here, where the root is still empty, and 420 in
    // the table below, once a PC stands there.
    EXPECT_EQ(m_view->CursorId(), 419);
    Release(Port(), QPoint(700, 500)); // refused: nothing under the pointer
    EXPECT_FALSE(m_view->IsDragging());

    // r is the same item as root above; the binding needs a name of its own in this scope.
    const auto [r, h1, h2, h3, jace] = ChainOfThreeHubs();

    // allowed is what CanDrop must return. The cursor is compared only when it is above 0, so the
    // rows with -1 test the rule alone.
    struct Case {
        int kind;
        const CHubItem* target;
        int allowed;
        int cursor;
    };
    const Case cases[] = {
        {kHubPc, root, 0, 420},             // one PC only
        {kHubHub8, h3->GetChild(0), 0, 418}, // three hubs above
        {kHubHub8, h2->GetChild(1), 1, 417}, // two hubs above
        {kHubHub8, h1, 1, 417},              // a new hub replaces a hub
        {kHubHub8, jace, 1, 417},            // or a JACE
        {kHubHub8, root, 0, 418},            // not a PC
        {kHubSystemController, h2->GetChild(1), 1, -1},
        {kHubSystemController, h1->GetChild(1), 1, -1},
        {kHubSystemController, h1, 0, -1},   // occupied
        {kHubJace, h1->GetChild(2), 1, 1063}, // one JACE of two
    };
    for (const Case& k : cases) {
        // Starts the drag directly, without the toolbox. Only a controller drag carries an object;
        // for the other kinds the kind alone is enough.
        m_view->StartDrag(k.kind, k.kind == kHubSystemController ? c : nullptr, nullptr);
        Move(Port(), At(k.target));
        EXPECT_EQ(m_view->CanDrop(At(k.target)), k.allowed) << k.kind;
        if (k.cursor > 0) {
            EXPECT_EQ(m_view->CursorId(), k.cursor) << k.kind;
        }
        // Letting go over bare background ends the drag and leaves the tree alone, so the next
        // case starts from the same chain.
        Release(Port(), QPoint(700, 500));
    }
    // The slot below a PC takes no controller and no JACE.
    root->GetChild(0)->SetKind(kHubEmpty, nullptr, nullptr);
    m_view->StartDrag(kHubSystemController, c, nullptr);
    // CanDrop is asked without a Move first: it answers for the point it is given and does not
    // need the pointer to have been there.
    EXPECT_EQ(m_view->CanDrop(At(root->GetChild(0))), 0);
    Release(Port(), QPoint(700, 500));

    // Two kind-130 controllers allow two JACE units.
    root->GetChild(0)->SetKind(kHubHub8, nullptr, nullptr);
    root->GetChild(0)->GetChild(0)->SetKind(kHubJace, nullptr, nullptr);
    root->GetChild(0)->GetChild(1)->SetKind(kHubJace, nullptr, nullptr);
    m_view->StartDrag(kHubJace, nullptr, nullptr);
    Move(Port(), At(root->GetChild(0)->GetChild(2)));
    // Both allowed units are now placed, so the cursor is 1062, where it was 1063 with one of two
    // placed.
    EXPECT_EQ(m_view->CursorId(), 1062);
    EXPECT_EQ(m_view->JaceLimit(), 2);
    Release(Port(), QPoint(700, 500));
}

// A drop a rule refuses, let go inside the view, says that rule once; let go
// outside the view, or back on the item picked up, it says nothing.
TEST_F(LanViewTest, EveryRefusedDropSaysItsRuleOnceAtTheRelease)
{
    CSystemController* c = AddControlSystem(m_doc.get(), "R1", 130); // allows one JACE
    Open();
    const auto [root, h1, h2, h3, jace] = ChainOfThreeHubs();
    // Slots 1 and 2 of h1 become the occupied and the free target. Slot 0 holds h2 and slot 3 the
    // JACE, so the refusals by occupant can be tested on one hub.
    CHubItem* placed = h1->GetChild(1);
    placed->SetKind(kHubSystemController, c, nullptr);
    CHubItem* free = h1->GetChild(2);
    m_view->resize(900, 1100); // every item in the view
    m_view->grab();            // the items take their places as the tree is drawn
    // The toolbox floats over the view's right edge, clear of the items.
    Box()->move(Port()->mapToGlobal(QPoint(760, 40)));
    // The toolbox is placed in screen coordinates, but Release takes viewport ones, so a point 30
    // pixels inside its frame is mapped back.
    const QPoint onBox = Port()->mapFromGlobal(Box()->frameGeometry().topLeft() + QPoint(30, 30));

    // The message calls the controller RE-50, although its name in the document is R1.
    const QString emptySlot = QStringLiteral("RE-50 cannot be placed here.\nDrop it on an empty slot below a hub.");
    // A row with from set is a move: it picks that item up and ignores kind. An empty said means
    // that no message at all may appear.
    struct Case {
        const char* what;
        int kind;             // a new item of this kind; -1: the held item moves
        const CHubItem* from; // the item held, for a move
        QPoint release;
        QString said;
    };
    // The At() points are worked out once, while the table is built. They hold for the whole loop
    // because every case here must leave the tree unchanged. In the JACE case the one kind-130
    // controller gives a limit of 1, and the chain's own JACE already uses it up.
    const Case cases[] = {
        {"a controller on an occupied item", kHubSystemController, nullptr, At(h1), emptySlot},
        {"a controller where nothing is", kHubSystemController, nullptr, QPoint(700, 1000), emptySlot},
        {"a controller outside the view", kHubSystemController, nullptr, QPoint(-40, -40), {}},
        {"a PC back on the toolbox", kHubPc, nullptr, onBox, {}},
        {"a PC below a hub", kHubPc, nullptr, At(free),
         QStringLiteral("A PC can only be placed at the top of the LAN tree, while nothing stands there.")},
        {"a fourth hub in a chain", kHubHub8, nullptr, At(h3->GetChild(0)),
         QStringLiteral("A hub cannot be placed here: at most three hubs may stand in a chain, and this slot has "
                        "three above it.")},
        {"a hub on a controller", kHubHub8, nullptr, At(placed),
         QStringLiteral("A hub cannot be placed here.\nDrop it on an empty slot, or on a hub or a JACE to replace "
                        "it.")},
        {"a JACE past the limit", kHubJace, nullptr, At(free),
         QStringLiteral("No more JACE can be placed: the control systems have 1 controller(s) that take one, and "
                        "the LAN tree holds 1.")},
        {"a hub moved into its own branch", -1, h2, At(h3->GetChild(1)),
         QStringLiteral("A hub cannot be moved into its own branch.")},
        {"a hub moved onto a JACE", -1, h2, At(jace), QStringLiteral("HUB can only be moved onto an empty slot.")},
        {"the PC moved", -1, root, At(free), QStringLiteral("A PC cannot be moved: it stays at the top of the LAN tree.")},
        {"a controller let go where it was", -1, placed, At(placed), {}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        m_ui.messages.clear();
        if (k.from) {
            Press(Port(), At(k.from));
            // The test fires the hold timer itself instead of waiting for it. This tick is what
            // turns a press into a move; without it the release would count as a click.
            m_view->OnTimerTick(CHUBView::kHoldTimer);
            ASSERT_TRUE(m_view->IsMoveMode());
        } else {
            m_view->StartDrag(k.kind, k.kind == kHubSystemController ? c : nullptr, nullptr);
        }
        Move(Port(), k.release);
        Release(Port(), k.release);
        EXPECT_FALSE(m_view->IsDragging());
        const QStringList said = Said(m_ui);
        // The whole list is compared, so a rule said twice fails just like a rule not said.
        EXPECT_EQ(said, k.said.isEmpty() ? QStringList() : QStringList{k.said});
    }
    // The tree is as it was.
    EXPECT_EQ(h1->GetChild(0), h2);
    EXPECT_EQ(placed->GetSystemController(), c);
    EXPECT_EQ(free->GetKind(), int(kHubEmpty));

    // The slot below a PC takes no controller.
    root->GetChild(0)->SetKind(kHubEmpty, nullptr, nullptr);
    m_ui.messages.clear();
    m_view->StartDrag(kHubSystemController, c, nullptr);
    // Here the slot is empty, so the general text about empty slots would not help the user; a
    // slot directly below a PC has a message of its own.
    Release(Port(), At(root->GetChild(0)));
    ASSERT_EQ(m_ui.messages.size(), 1u);
    EXPECT_EQ(m_ui.messages[0].text, QStringLiteral("RE-50 cannot be placed directly below a PC.\nPlace a hub below "
                                                     "the PC and drop it on an empty slot of the hub."));
}

TEST_F(LanViewTest, MovingAHubKeepsTheChainShort)
{
    Open();
    CHubItem* root = Root();
    // The root is a hub here, not a PC, so it counts as the first hub of every chain in this test.
    root->SetKind(kHubHub8, nullptr, nullptr);
    CHubItem* a = root->GetChild(0);
    a->SetKind(kHubHub5, nullptr, nullptr);
    a->GetChild(0)->SetKind(kHubHub5, nullptr, nullptr); // a has depth 2
    CHubItem* b = root->GetChild(1);
    b->SetKind(kHubHub5, nullptr, nullptr);
    CHubItem* twoAbove = b->GetChild(0);

    Press(Port(), At(a));
    // The press only starts the timer. Move mode begins with the tick, as the next two lines
    // check.
    EXPECT_TRUE(m_view->IsHoldTimerActive());
    m_view->OnTimerTick(CHUBView::kHoldTimer);
    ASSERT_TRUE(m_view->IsMoveMode());
    EXPECT_EQ(m_view->CanDrop(At(twoAbove)), 0);           // 2 + 2 > 3
    EXPECT_EQ(m_view->CanDrop(At(a->GetChild(1))), 0);     // its own subtree
    CHubItem* oneAbove = root->GetChild(2);
    // Slot 2 of the root has one hub above it, and a brings a depth of 2: 1 + 2 = 3, which is just
    // within the limit.
    EXPECT_EQ(m_view->CanDrop(At(oneAbove)), 1);
    // Clears the flag left by building the tree, so that IsModified below can only come from the
    // move.
    m_doc->SetModifiedFlag(0);
    Release(Port(), At(oneAbove));
    // The move carries the item itself along with its branch: a is the same object in its new
    // slot, and an empty item stands where it was.
    EXPECT_EQ(root->GetChild(2), a);
    EXPECT_EQ(root->GetChild(0)->GetKind(), int(kHubEmpty));
    EXPECT_EQ(a->m_bSelected, 1);
    EXPECT_TRUE(m_doc->IsModified());

    // A short click selects and moves nothing.
    Press(Port(), At(b));
    Release(Port(), At(b));
    // A tick that arrives after the button is up must not begin a move.
    m_view->OnTimerTick(CHUBView::kHoldTimer);
    EXPECT_FALSE(m_view->IsDragging());
    EXPECT_EQ(Tree().GetSelected(), b);
}

TEST_F(LanViewTest, ToolboxDropsThroughTheItemDialog)
{
    CSystemController* north = AddControlSystem(m_doc.get(), "North", 218);
    CSystemController* east = AddControlSystem(m_doc.get(), "East", 82);
    CEcController* entry = m_doc->AddEcController();
    entry->SetModel(QStringLiteral("DI-150R"));
    entry->SetName(QStringLiteral("Unit 1"));
    auto adapter = Controller(83);
    adapter->m_strName = QStringLiteral("RZ");
    // The raw pointer is taken before the adapter is moved into the entry, which owns it from then
    // on; the checks further down compare against it.
    CSystemController* rz = adapter.get();
    entry->SetAdapter(std::move(adapter));
    Open();
    (void)east;
    // Both control systems, then the entry and its adapter.
    QListWidget* list = Box()->List();
    ASSERT_EQ(list->count(), 4);
    EXPECT_EQ(list->item(0)->text(), QStringLiteral("North"));
    // The number under UserRole is neither the row nor the controller's kind: kind 218 gives 7
    // here and kind 82 gives 3.
    EXPECT_EQ(list->item(0)->data(Qt::UserRole).toInt(), 7);
    EXPECT_EQ(list->item(1)->text(), QStringLiteral("East"));
    EXPECT_EQ(list->item(1)->data(Qt::UserRole).toInt(), 3);
    EXPECT_EQ(list->item(2)->text(), QStringLiteral("Unit 1"));
    EXPECT_EQ(list->item(2)->data(Qt::UserRole).toInt(), 2);
    EXPECT_EQ(list->item(3)->text(), QStringLiteral("RZ"));
    EXPECT_EQ(list->item(3)->data(Qt::UserRole).toInt(), 4);
    m_doc->SetModifiedFlag(0);

    // A PC on the root.
    Press(Box()->Button(1369), QPoint(5, 5));
    // The handler is queued before the release, because the release opens the dialog and comes
    // back only after it has closed.
    m_dialogs.Accept([](QDialog* d) {
        EXPECT_EQ(d->windowTitle(), QStringLiteral("PC setting"));
        EXPECT_FALSE(Ctl(d, 1379)->isVisible());
        EXPECT_FALSE(Ctl(d, 1377)->isVisible());
        EXPECT_TRUE(Ctl(d, 1380)->isVisible());
        // The preset is packed with one byte for each part, the first part in the highest byte:
        // the last byte 0x96 is 150.
        EXPECT_EQ(FindChildNamed<CIPAddressCtrl>(d, QStringLiteral("ctl1365"))->GetAddress(), 0xC0A80196u);
        // The rows close up: name right below the symbol.
        EXPECT_LT(Ctl(d, 1376)->y() - Ctl(d, 9001)->y(), 2 * Ctl(d, 9001)->height() + 20);
        FindChildNamed<QLineEdit>(d, QStringLiteral("ctl1363"))->setText(QStringLiteral("PC-1"));
        FindChildNamed<QLineEdit>(d, QStringLiteral("ctl1364"))->setText(QStringLiteral("Office"));
        FindChildNamed<CIPAddressCtrl>(d, QStringLiteral("ctl1365"))->SetAddress(0x0A000005u); // 10.0.0.5
        qobject_cast<QCheckBox*>(Ctl(d, 1380))->setChecked(true);
        SaveScreenshot(d, QStringLiteral("lan_dialog_pc"));
    });
    // The root sits at the first point of the grid that At() searches, so the point is written
    // out.
    Release(Port(), QPoint(60, 40));
    ASSERT_EQ(Root()->GetKind(), int(kHubPc));
    // The item takes what was typed, not the preset.
    EXPECT_EQ(Root()->GetIpAddress(), 0x0A000005u);
    // Two neighbouring fields are told apart here: ctl1364 fills the name and ctl1363 the symbol.
    EXPECT_EQ(Root()->GetName(), QStringLiteral("Office"));
    EXPECT_EQ(Root()->GetSymbol(), QStringLiteral("PC-1"));
    EXPECT_EQ(Root()->m_nUseUps, 1);
    EXPECT_TRUE(m_doc->IsModified());

    // A hub below it: 8 ports chosen, 7 slots below a parent.
    Press(Box()->Button(1371), QPoint(5, 5));
    m_dialogs.Accept([](QDialog* d) {
        EXPECT_EQ(d->windowTitle(), QStringLiteral("HUB setting"));
        EXPECT_EQ(qobject_cast<QComboBox*>(Ctl(d, 1377))->currentText(), QStringLiteral("8"));
        EXPECT_FALSE(Ctl(d, 1365)->isVisible());
        SaveScreenshot(d, QStringLiteral("lan_dialog_hub"));
    });
    Release(Port(), At(Root()->GetChild(0)));
    CHubItem* hub = Root()->GetChild(0);
    ASSERT_EQ(hub->GetKind(), int(kHubHub8));
    // A hub below a parent has one slot fewer than it has ports: 8 - 1 = 7 here, and in the port
    // change test 5 - 1 = 4 and 24 - 1 = 23.
    EXPECT_EQ(hub->GetSlotCount(), 7);

    // The central controller from the list into the first port.
    list->setCurrentRow(0);
    // BeginListDrag takes the list's current row, so the row must be set first.
    Box()->BeginListDrag();
    EXPECT_EQ(m_view->DraggedKind(), int(kHubSystemController));
    m_dialogs.Accept([](QDialog* d) {
        EXPECT_EQ(d->windowTitle(), QStringLiteral("System controller setting"));
        EXPECT_EQ(FindChildNamed<QLineEdit>(d, QStringLiteral("ctl1364"))->text(), QStringLiteral("North"));
        EXPECT_EQ(FindChildNamed<QLineEdit>(d, QStringLiteral("ctl1379"))->text(), QStringLiteral("DE-200A"));
        EXPECT_FALSE(Ctl(d, 1505)->isVisible());
        SaveScreenshot(d, QStringLiteral("lan_dialog_controller"));
    });
    Release(Port(), At(hub->GetChild(0)));
    EXPECT_EQ(hub->GetChild(0)->GetSystemController(), north);
    EXPECT_EQ(Row(QStringLiteral("North")), -1);

    // The entry and its adapter.
    list->setCurrentRow(Row(QStringLiteral("Unit 1")));
    Box()->BeginListDrag();
    m_dialogs.Accept([](QDialog* d) {
        EXPECT_EQ(d->windowTitle(), QStringLiteral("System controller setting"));
        SaveScreenshot(d, QStringLiteral("lan_dialog_expansion"));
    });
    Release(Port(), At(hub->GetChild(1)));
    EXPECT_EQ(hub->GetChild(1)->GetEcController(), entry);
    list->setCurrentRow(Row(QStringLiteral("RZ")));
    Box()->BeginListDrag();
    // Control 1505 is shown for the adapter, while it was hidden for North, although both are
    // dropped as system controllers.
    m_dialogs.Accept([](QDialog* d) { EXPECT_TRUE(Ctl(d, 1505)->isVisible()); });
    Release(Port(), At(hub->GetChild(2)));
    EXPECT_EQ(hub->GetChild(2)->GetSystemController(), rz);

    // Remove: the row comes back.
    Press(Port(), At(hub->GetChild(0)));
    Release(Port(), At(hub->GetChild(0)));
    // The command asks before it removes, so the answer must be waiting when it runs.
    m_ui.QueueAnswer(kIdYes);
    m_view->OnCmdMsg(20281);
    EXPECT_EQ(m_ui.messages.back().text, QStringLiteral("Are you sure to remove all the connected components?"));
    EXPECT_EQ(hub->GetChild(0)->GetKind(), int(kHubEmpty));
    EXPECT_GE(Row(QStringLiteral("North")), 0);
    EXPECT_TRUE(m_dialogs.Done());
    SaveScreenshot(m_view.get(), QStringLiteral("lan_view"));
    SaveScreenshot(Box(), QStringLiteral("lan_toolbox"));
}

// Every dialog of the view accepted with nothing changed, on a saved
// project: Detail of each kind of item and a hub dropped on a hub of its own
// kind leave the stored bytes as saved and the project unmarked.
TEST_F(LanViewTest, OkWithNothingChangedLeavesTheProjectAsSaved)
{
    CSystemController* north = AddControlSystem(m_doc.get(), "North", 218);
    CEcController* entry = m_doc->AddEcController();
    entry->SetModel(QStringLiteral("DI-150R"));
    entry->SetName(QStringLiteral("Unit 1"));
    auto adapter = Controller(83);
    adapter->m_strName = QStringLiteral("RZ");
    CSystemController* rz = adapter.get();
    entry->SetAdapter(std::move(adapter));
    CHubItem* pc = Root();
    pc->SetKind(kHubPc, nullptr, nullptr);
    pc->SetName(QStringLiteral("Office"));
    pc->SetSymbol(QStringLiteral("PC-1"));
    pc->SetIpAddress(0x0A000005u);
    pc->m_nUseUps = 1;
    CHubItem* hub = pc->GetChild(0);
    hub->SetKind(kHubHub8, nullptr, nullptr);
    hub->SetName(QStringLiteral("Floor"));
    hub->SetSymbol(QStringLiteral("H-1"));
    hub->GetChild(0)->SetKind(kHubSystemController, north, nullptr);
    hub->GetChild(1)->SetKind(kHubEcController, nullptr, entry);
    hub->GetChild(2)->SetKind(kHubSystemController, rz, nullptr);
    CHubItem* jace = hub->GetChild(3);
    jace->SetKind(kHubJace, nullptr, nullptr);
    jace->SetName(QStringLiteral("Supervisor"));
    Open();
    QTemporaryDir dir;
    ASSERT_EQ(m_doc->OnSaveDocument(dir.filePath(QStringLiteral("lan.vdz"))), 1);
    // Taken after the save and used as the yardstick for every dialog below. The tree was filled
    // before Open, so opening the view is not among the changes measured.
    const QByteArray saved = m_doc->StoredContent();
    // Checks bytes and flag together, since either can go wrong alone: a dialog may mark the
    // project without changing it, or change it without marking it.
    const auto expectAsSaved = [&] {
        EXPECT_TRUE(m_dialogs.Done());
        EXPECT_EQ(ByteDifference(m_doc->StoredContent(), saved), "");
        EXPECT_FALSE(m_doc->IsModified());
    };
    const struct {
        const char* what;
        CHubItem* item;
    } items[] = {
        {"PC", pc},
        {"hub", hub},
        {"system controller", hub->GetChild(0)},
        {"expansion controller", hub->GetChild(1)},
        {"adapter", hub->GetChild(2)},
        {"JACE", jace},
    };
    for (const auto& c : items) {
        SCOPED_TRACE(c.what);
        Press(Port(), At(c.item));
        Release(Port(), At(c.item));
        m_dialogs.Accept();
        // Detail opens the dialog for the selected item, which is why each round clicks the item
        // first.
        m_view->OnCmdMsg(20282);
        expectAsSaved();
    }
    // An 8-port hub from the toolbox on the 8-port hub: the dialog offers
    // the hub's own name and ports.
    Press(Box()->Button(1371), QPoint(5, 5));
    m_dialogs.Accept();
    // The hub has four items in its slots. A replacement that built the hub anew would lose them,
    // and the byte comparison would show it.
    Release(Port(), At(hub));
    EXPECT_EQ(hub->GetKind(), int(kHubHub8));
    expectAsSaved();
}

TEST_F(LanViewTest, FewerPortsAskFirst)
{
    Open();
    Root()->SetKind(kHubPc, nullptr, nullptr);
    CHubItem* hub = Root()->GetChild(0);
    hub->SetKind(kHubHub8, nullptr, nullptr);
    hub->SetName(QStringLiteral("Floor"));
    // The JACE stands in the sixth slot. A 5-port hub below a PC keeps only slots 0 to 3, so the
    // change would drop it, and that is what the question is about.
    hub->GetChild(5)->SetKind(kHubJace, nullptr, nullptr);
    // The first entry of the port list is the 5-port hub.
    const auto choose5 = [](QDialog* d) {
        auto* ports = qobject_cast<QComboBox*>(Ctl(d, 1377));
        ports->setCurrentIndex(0);
    };
    // Detail, 5 ports, No: the hub stays as it was.
    Press(Port(), At(hub));
    Release(Port(), At(hub));
    m_dialogs.Accept(choose5);
    // Two things are answered in turn: the dialog is accepted with 5 ports, then the question
    // about the lost item gets its No.
    m_ui.QueueAnswer(kIdNo);
    m_view->OnCmdMsg(20282);
    EXPECT_EQ(hub->GetKind(), int(kHubHub8));
    EXPECT_EQ(hub->GetChild(5)->GetKind(), int(kHubJace));
    // Yes: 4 ports below the PC; the JACE goes.
    m_dialogs.Accept(choose5);
    m_ui.QueueAnswer(kIdYes);
    m_view->OnCmdMsg(20282);
    EXPECT_EQ(hub->GetKind(), int(kHubHub5));
    EXPECT_EQ(hub->GetSlotCount(), 4);
    // A new 24-port hub dropped onto it keeps its name and asks nothing.
    Press(Box()->Button(1373), QPoint(5, 5));
    m_dialogs.Accept([](QDialog* d) {
        EXPECT_EQ(FindChildNamed<QLineEdit>(d, QStringLiteral("ctl1364"))->text(), QStringLiteral("Floor"));
        EXPECT_EQ(qobject_cast<QComboBox*>(Ctl(d, 1377))->currentText(), QStringLiteral("24"));
    });
    // Messages add up over the test, so the count before the drop is kept; an equal count
    // afterwards means nothing was asked.
    const size_t asked = m_ui.messages.size();
    Release(Port(), At(hub));
    EXPECT_EQ(hub->GetKind(), int(kHubHub24));
    EXPECT_EQ(hub->GetSlotCount(), 23);
    EXPECT_EQ(m_ui.messages.size(), asked);
}

TEST_F(LanViewTest, TogglesCheckAndPictures)
{
    CSystemController* re50 = AddControlSystem(m_doc.get(), "R", 130);
    Open();
    Root()->SetKind(kHubHub5, nullptr, nullptr);
    Root()->GetChild(0)->SetKind(kHubSystemController, re50, nullptr);
    Root()->GetChild(0)->SetIpAddress(0xC0A80105u);
    Root()->GetChild(1)->SetKind(kHubJace, nullptr, nullptr);
    // The same address as the controller's on purpose, for the check further down.
    Root()->GetChild(1)->SetIpAddress(0xC0A80105u);

    m_view->OnCmdMsg(20286);
    EXPECT_EQ(Tree().m_showIp, 0);
    // Starts at -1, so a setting that was not read cannot pass for the expected 0.
    int stored = -1;
    CSettingsStore::Instance().ReadDword(QLatin1String(CSettingsStore::kUserKey), QStringLiteral("hubdispip"), &stored);
    EXPECT_EQ(stored, 0);
    CCmdUI check(20286);
    m_view->OnUpdateCmdUI(check);
    EXPECT_EQ(check.GetCheck(), 0);
    // The command is a toggle, so a second call shows the addresses again.
    m_view->OnCmdMsg(20286);
    EXPECT_EQ(Tree().m_showIp, 1);

    // The duplicate address is the check's own message; no success message.
    m_view->OnCmdMsg(20280);
    ASSERT_FALSE(m_ui.messages.empty());
    EXPECT_EQ(m_ui.messages.back().text, QStringLiteral("IP address is duplicated in a project."));
    Root()->GetChild(1)->SetIpAddress(0xC0A80106u);
    m_view->OnCmdMsg(20280);
    EXPECT_EQ(m_ui.messages.back().text, QStringLiteral("System check is completed."));

    // The AutoCAD commands stay grey until their dialogs are registered.
    for (int id : {20287, 20288}) {
        CCmdUI ui(id);
        m_view->OnUpdateCmdUI(ui);
        // The expected state comes from the registry rather than a fixed value, so the test holds
        // whether or not the two dialogs are registered.
        EXPECT_EQ(ui.IsEnabled(), CDialogRegistry::Contains(id == 20287 ? 396 : 229)) << id;
    }

    QTemporaryDir dir;
    QString chosen;
    // Registered once for both exports: the handler holds chosen by reference and hands over
    // whatever path was assigned before the command.
    m_ui.OnDialog(kFileNameDialogId, [&chosen](void* data) {
        static_cast<SFileNameRequest*>(data)->fileName = chosen;
        return kIdOk;
    });
    chosen = dir.filePath(QStringLiteral("lan.gif"));
    m_view->OnCmdMsg(20278);
    EXPECT_EQ(m_ui.messages.back().text, QStringLiteral("The specified format is not supported."));
    // The refused format must not leave an empty file behind.
    EXPECT_FALSE(QFileInfo::exists(chosen));
    // The ending is in capitals to show that the format is recognised whatever its case.
    chosen = dir.filePath(QStringLiteral("lan.JPEG"));
    m_view->OnCmdMsg(20278);
    QFile f(chosen);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // A JPEG file begins with these three bytes, so this checks what was written and not just the
    // file's name.
    EXPECT_TRUE(f.read(3).startsWith("\xFF\xD8\xFF"));
    // The view shows the hub's five ports; its picture only what is cabled:
    // the hub and its two items, no rows and no boxes for the free ports.
    int shownBottom = 0;
    {
        // Drawing into a single pixel serves only to measure: Draw sets m_extent. The value is
        // copied out at once because CreatePicture below draws the tree again and replaces it.
        QImage probe(1, 1, QImage::Format_RGB888);
        QPainter painter(&probe);
        Tree().Draw(&painter, 0);
        shownBottom = Tree().m_extent.bottom;
    }
    const QImage picture = m_view->CreatePicture();
    EXPECT_EQ(picture.width(), Tree().m_extent.right + 20);
    EXPECT_EQ(picture.height(), Tree().m_extent.bottom + 20);
    // Two of five ports are in use, so three rows drop out of the picture. Its height includes 20
    // pixels of margin, so only two rows of difference are asked for.
    EXPECT_LE(picture.height(), shownBottom - 2 * CHubItem::kRowHeight);
    picture.save(QDir(ScreenshotDir()).absoluteFilePath(QStringLiteral("lan_export.png")));
}

// The last item's texts end at the drawing's right and bottom: the picture
// keeps a band of background on every side.
TEST_F(LanViewTest, ThePictureHasAMarginOnEverySide)
{
    CSystemController* re50 = AddControlSystem(m_doc.get(), "Centralized Control1", 130);
    Open();
    Root()->SetKind(kHubHub5, nullptr, nullptr);
    Root()->GetChild(0)->SetKind(kHubSystemController, re50, nullptr);
    Root()->GetChild(0)->SetIpAddress(0xC0A80101u);
    // One fixed format with full alpha lets the pixels be compared directly with qRgb values.
    const QImage picture = m_view->CreatePicture().convertToFormat(QImage::Format_RGB32);
    ASSERT_FALSE(picture.isNull());
    picture.save(QDir(ScreenshotDir()).absoluteFilePath(QStringLiteral("lan_export_margins.png")));
    // Narrower than the 20 pixels added to the drawing's extent, so the check leaves some room.
    const int band = 10;
    const QRect inner(band, band, picture.width() - 2 * band, picture.height() - 2 * band);
    // Fails early if the picture is too small to hold a band on both sides. With a width of 200,
    // inner covers x from 10 to 189.
    ASSERT_TRUE(inner.isValid());
    int inked = 0;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x) {
            const bool white = picture.pixel(x, y) == qRgb(255, 255, 255);
            if (!inner.contains(x, y))
                ASSERT_TRUE(white) << x << "," << y << " of " << picture.width() << "x" << picture.height();
            else if (!white)
                ++inked;
        }
    // Without this, an entirely white picture would pass the margin check.
    EXPECT_GT(inked, 0);
}

TEST_F(LanViewTest, ToolboxJaceByArea)
{
    AddControlSystem(m_doc.get(), "R", 130);
    for (const char* area : {"USA (UL)", "Europe"}) {
        // The area must be set before Open, as the toolbox shown with the new view depends on it;
        // the reset at the end of the round makes the next one start with a fresh toolbox.
        SetUserSetting("Area", QLatin1String(area));
        Open();
        const bool usa = QLatin1String(area) == QLatin1String("USA (UL)");
        // isVisibleTo asks for the button's state within the toolbox, so the answer does not
        // depend on whether the toolbox itself is on screen.
        EXPECT_EQ(Box()->Button(1375)->isVisibleTo(Box()), usa) << area;
        EXPECT_EQ(Ctl(Box(), 1540)->isVisibleTo(Box()), usa) << area;
        m_view.reset();
    }
}

TEST_F(LanViewTest, ItemDialogNameChecks)
{
    CSystemController* north = AddControlSystem(m_doc.get(), "North", 218);
    AddControlSystem(m_doc.get(), "South", 218);
    struct Case {
        QString name;
        int accepted;
        QString message;
    };
    // The dialog stands for North in all three rows: South is taken by the other control system,
    // while North is its own name and so no duplicate.
    const Case cases[] = {
        {QStringLiteral("South"), 0, QStringLiteral("The specified name already exists.")},
        {QStringLiteral("North"), 1, QString()},
        {QString(), 0, QStringLiteral("Name is emply.")},
    };
    for (const Case& c : cases) {
        CHubBaseDialog dlg(nullptr, m_doc.get());
        dlg.m_nKind = kHubSystemController;
        dlg.m_strName = c.name;
        // Tells the dialog whose name is being edited, which lets it accept the unchanged name.
        dlg.m_pControlSystem = north->m_pOwner;
        m_dialogs.Accept();
        m_ui.messages.clear();
        // A refused name shows in the result too: DoModal then returns something other than kIdOk.
        EXPECT_EQ(dlg.DoModal() == kIdOk, c.accepted != 0) << qPrintable(c.name);
        if (!c.message.isEmpty()) {
            ASSERT_FALSE(m_ui.messages.empty());
            EXPECT_EQ(m_ui.messages.back().text, c.message);
        }
    }
    // A PC takes an empty name; a 16-port hub returns the kind of the chosen ports.
    CHubBaseDialog pc(nullptr, m_doc.get());
    pc.m_nKind = kHubPc;
    m_dialogs.Accept();
    EXPECT_EQ(pc.DoModal(), kIdOk);
    CHubBaseDialog hub(nullptr, m_doc.get());
    hub.m_nKind = kHubHub16;
    m_dialogs.Accept([](QDialog* d) {
        EXPECT_EQ(qobject_cast<QComboBox*>(Ctl(d, 1377))->currentText(), QStringLiteral("16"));
        // Picks the 5-port entry, so the kind has to change from the one the dialog was opened
        // with.
        qobject_cast<QComboBox*>(Ctl(d, 1377))->setCurrentIndex(0);
    });
    EXPECT_EQ(hub.DoModal(), kIdOk);
    EXPECT_EQ(hub.m_nKind, int(kHubHub5));
    CHubBaseDialog jace(nullptr, m_doc.get());
    jace.m_nKind = kHubJace;
    m_dialogs.Accept([](QDialog* d) {
        EXPECT_EQ(d->windowTitle(), QStringLiteral("JACE setting"));
        SaveScreenshot(d, QStringLiteral("lan_dialog_jace"));
    });
    EXPECT_EQ(jace.DoModal(), kIdOk);
    EXPECT_TRUE(jace.MissingTexts().isEmpty()) << qPrintable(jace.MissingTexts().join(u' '));
}

TEST_F(LanViewTest, HelpPictureByArea)
{
    struct Case {
        const char* area;
        int picture;
    };
    // The area is matched without regard to case, as the lower-case row shows. Both USA areas get
    // picture 444, the other two 412.
    for (const Case& c : {Case{"Canada", 412}, Case{"usa (ul)", 444}, Case{"USA (non UL)", 444}, Case{"Europe", 412}}) {
        CLANHelpDlg dlg;
        dlg.m_strAreaName = QLatin1String(c.area);
        EXPECT_EQ(dlg.WithLanPicture(), c.picture) << c.area;
    }
    // The registry can run dialog 421 only once it has been registered.
    RegisterControlViewsDialogs();
    ASSERT_TRUE(CDialogRegistry::Contains(421));
    QString area = QStringLiteral("USA (UL)");
    // Added with a handler that returns the dialog's result itself, unlike the Accept handlers
    // above, which return nothing.
    m_dialogs.Add([](QDialog* d) {
        EXPECT_FALSE(qobject_cast<QLabel*>(Ctl(d, 1500))->pixmap().isNull());
        // The double spaces are part of the text searched for; closing them up would make indexOf
        // return -1.
        EXPECT_NE(qobject_cast<QLabel*>(Ctl(d, 9002))->text().indexOf(QStringLiteral("conditioning  system or  the")), -1);
        SaveScreenshot(d, QStringLiteral("lan_help"));
        return int(QDialog::Accepted);
    });
    // The area goes in by pointer, so the string must live until Run has returned.
    EXPECT_EQ(CDialogRegistry::Run(421, &area, nullptr), kIdOk);
}

} // namespace
