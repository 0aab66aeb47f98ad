/*
 * Checks how a command reaches the target that runs it, and how the same targets decide whether
 * its menu item is enabled. The router asks its targets in the order they were added, so a test
 * adds them before it executes a command or asks for a state. A posted command waits until events
 * are delivered. A running command holds the wait cursor, which a modal dialog replaces with the
 * arrow for as long as it is open. The menu tests load the menu tables, build Qt menus from them
 * and let the router set the states.
 */
#include <QAction>
#include <QCoreApplication>
#include <QCursor>
#include <QDialog>
#include <QGuiApplication>
#include <QMenu>
#include <gtest/gtest.h>

#include "app/CmdTarget.h"
#include "app/CommandRouter.h"
#include "app/ui/MenuNode.h"
#include "app/ui/ModalSeam.h"
#include "app/MenuTables.h"

namespace {

TEST(CommandRouting, FirstTargetInOrderHandlesAndUnhandledIsGrey)
{
    CCmdTarget view, doc, frame, app;
    std::vector<const char*> ran;
    view.OnCommand(1, [&](int) { ran.push_back("view"); });
    doc.OnCommand(1, [&](int) { ran.push_back("doc"); });
    doc.OnCommand(2, [&](int) { ran.push_back("doc"); });
    app.OnCommand(3, [&](int) { ran.push_back("app"); });
    frame.OnUpdateUI(3, [](CCmdUI& ui) { ui.Enable(false); });
    frame.OnUpdateUI(4, [](CCmdUI&) {}); // an empty update handler enables
    app.OnCommand(4, [](int) {});
    frame.OnUpdateUI(5, [](CCmdUI& ui) { ui.Enable(true); }); // nothing runs 5: grey all the same
    CCommandRouter router;
    CCmdTarget* active = &view;
    // Added as a function, not a pointer: it is asked again at each lookup, so changing the
    // variable is enough to change the active view.
    router.AddTarget([&] { return active; });
    router.AddTarget(&doc);
    router.AddTarget(&frame);
    router.AddTarget(&app);

    EXPECT_TRUE(router.Execute(1));
    EXPECT_TRUE(router.Execute(2));
    active = nullptr; // no active view: the document is next
    EXPECT_TRUE(router.Execute(1));
    EXPECT_FALSE(router.Execute(99));
    // Command 1 went to the view, 2 to the document, then 1 to the document once the view was
    // gone; 99 ran nothing.
    EXPECT_EQ(ran, (std::vector<const char*>{"view", "doc", "doc"}));

    EXPECT_TRUE(router.IsEnabled(1));
    EXPECT_FALSE(router.IsEnabled(3)); // the frame's update handler decides before the app's handler
    EXPECT_TRUE(router.IsEnabled(4));
    EXPECT_FALSE(router.IsEnabled(5));
    EXPECT_FALSE(router.IsEnabled(99)); // nobody handles it: grey, never dead
}

TEST(CommandRouting, PostedCommandRunsAfterTheHandlerReturns)
{
    CCmdTarget target;
    CCommandRouter router;
    QObject receiver;
    // A posted command arrives as an event for this object; the test delivers it by hand below.
    router.SetPostReceiver(&receiver);
    router.AddTarget(&target);
    std::vector<int> order;
    target.OnCommand(10, [&](int) {
        // Posted before 10 is noted, so the order 10, 11 proves that Post did not run the command
        // on the spot.
        router.Post(11);
        order.push_back(10);
    });
    target.OnCommand(11, [&](int) { order.push_back(11); });
    router.Execute(10);
    EXPECT_EQ(order, std::vector<int>{10});
    // Delivers what is waiting for the receiver alone, without an event loop.
    QCoreApplication::sendPostedEvents(&receiver);
    EXPECT_EQ(order, (std::vector<int>{10, 11}));
}

// The shape of the override cursor, or -1 when none is set, which is how the tests see that a
// command has put the cursor back.
int CursorShape()
{
    const QCursor* c = QGuiApplication::overrideCursor();
    return c ? int(c->shape()) : -1;
}

// Any command may take long (a save, an export): each runs under the wait
// cursor, menus, tool bars and context menus alike, and a window it opens
// takes the arrow back while it waits for the user.
TEST(CommandRouting, EveryCommandRunsUnderTheWaitCursorAndItsDialogsUnderTheArrow)
{
    CCmdTarget target;
    CCommandRouter router;
    router.AddTarget(&target);
    std::vector<int> shapes;
    // The handler runs in place of the dialog's modal loop, so nothing blocks, and it notes the
    // cursor the user would see while the dialog waits.
    const CModalSeam::Handler previous = CModalSeam::SetHandler([&](QDialog*) {
        shapes.push_back(CursorShape());
        return int(QDialog::Accepted);
    });
    target.OnCommand(7, [&](int) {
        shapes.push_back(CursorShape());
        QDialog dlg;
        QuorRunModal(&dlg);
        shapes.push_back(CursorShape());
    });
    EXPECT_TRUE(router.Execute(7)); // a menu item or a tool bar button
    EXPECT_EQ(CursorShape(), -1);
    EXPECT_TRUE(target.OnCmdMsg(7)); // a context menu's item goes to its target directly
    EXPECT_EQ(CursorShape(), -1);
    // The handler is shared by the whole program and refers to locals of this test, so it has to
    // be put back before they go.
    CModalSeam::SetHandler(previous);
    const std::vector<int> once = {Qt::WaitCursor, Qt::ArrowCursor, Qt::WaitCursor};
    // Three shapes for the run through the router and the same three for the direct call.
    EXPECT_EQ(shapes, (std::vector<int>{once[0], once[1], once[2], once[0], once[1], once[2]}));

    // A dialog outside any command keeps the cursor as it was.
    shapes.clear();
    CModalSeam::SetHandler([&](QDialog*) {
        shapes.push_back(CursorShape());
        return int(QDialog::Accepted);
    });
    QDialog dlg;
    QuorRunModal(&dlg);
    CModalSeam::SetHandler(previous);
    EXPECT_EQ(shapes, std::vector<int>{-1});
}

TEST(MenuTables, EveryMenuLoadsWithTextsAndToolBarsNameTheirCommands)
{
    for (int id : {kMenuMain, kMenuControl, kMenuEcAssignment, kMenuLanConnection}) {
        SCOPED_TRACE(id);
        CMenuNode menu = CMenuNode::Load(id);
        ASSERT_GT(menu.Count(), 4);
        for (const CMenuNode& top : menu.items) {
            EXPECT_TRUE(top.IsPopup());
            EXPECT_FALSE(top.Text().isEmpty());
        }
        for (int command : menu.CommandIds())
            EXPECT_FALSE(menu.FindCommand(command)->Text().isEmpty()) << command;
    }
    const CMenuNode main = CMenuNode::Load(kMenuMain);
    const QStringList tops = {"&File", "C&entralized Control", "&System", "&Check", "Co&mponent", "&View",
                              "&Option", "S&witch", "&Help"};
    for (int i = 0; i < tops.size(); ++i)
        EXPECT_EQ(main.At(i)->Text(), tops[i]);
    // The New System popup in its order, 22 entries.
    const CMenuNode* newSystem = main.At(2)->At(0);
    // An ASSERT, since the entries up to index 21 are dereferenced below.
    ASSERT_EQ(newSystem->Count(), 22);
    EXPECT_EQ(newSystem->At(0)->id, 20103);
    EXPECT_EQ(newSystem->At(17)->Text(), "G && H Series");
    EXPECT_EQ(newSystem->At(21)->id, 20331);
    EXPECT_EQ(main.At(2)->At(3)->Text(), "Change System");

    const std::pair<int, size_t> bars[] = {{128, 9}, {243, 5}, {407, 5}, {409, 6}};
    for (const auto& [bar, buttons] : bars) {
        size_t n = 0;
        // Only rows with an id above 0 count as buttons.
        for (const SToolBarRow& row : ToolBarRows(bar))
            n += row.id > 0;
        EXPECT_EQ(n, buttons) << bar;
    }
}

TEST(MenuTables, QtMenuTakesItsStatesFromTheRouter)
{
    CCmdTarget target;
    target.OnCommand(57603, [](int) {});
    target.OnCommand(20083, [](int) {});
    // Setting just the check leaves the item enabled, because the target also has a handler for
    // the command.
    target.OnUpdateUI(20083, [](CCmdUI& ui) { ui.SetCheck(1); });
    CCommandRouter router;
    router.AddTarget(&target);
    const CMenuNode menu = CMenuNode::Load(kMenuMain);
    QMenu file;
    menu.At(0)->FillMenu(&file, &router);
    QMenu view;
    menu.At(5)->FillMenu(&view, &router);
    // Filling only makes the actions; this step asks the router for their states.
    UpdateMenuActions(&file, &router);
    UpdateMenuActions(&view, &router);
    for (QAction* a : file.actions()) {
        if (a->isSeparator())
            continue;
        // No other command in this menu has a handler here, so the rest must be grey.
        EXPECT_EQ(a->isEnabled(), a->data().toInt() == 57603) << a->text().toStdString();
    }
    for (QAction* a : view.actions()) {
        if (a->data().toInt() == 20083) {
            EXPECT_TRUE(a->isChecked());
            EXPECT_TRUE(a->isEnabled());
        }
    }
}

} // namespace
