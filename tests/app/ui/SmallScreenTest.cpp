// Every dialog the engine opens by id, on a 1280 x 800 screen: it lies on
// the screen with all its buttons, and Escape leaves it as Cancel does. The
// program is started for this on a screen of that size (the test of its own
// in tests/CMakeLists.txt); on another screen the test is skipped.
#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QDialog>
#include <QScreen>
#include <QSet>
#include <QTest>
#include <gtest/gtest.h>

#include "support/GuiTestSupport.h"
#include "support/ShellFixture.h"
#include "support/CutTexts.h"
#include "app/DialogRegistry.h"
#include "services/FileNameRequest.h"
#include "app/ui/CustomMsgDialog.h"
#include "app/ui/GuiHooks.h"
#include "app/ui/ModalSeam.h"
#include "RegisteredDialogs.h"
#include "autocad/AcPrint.h"
#include "controlviews/ui/LanHelpDlg.h"
#include "reports/ui/UnitDataPdfDialog.h"
#include "reports/ui/VQErrorDlg.h"
#include "rooms/AutoIndoorSelection.h"
#include "rooms/InitIndoorBuild.h"
#include "rooms/RoomListBuild.h"
#include "rooms/RoomListRow.h"
#include "rooms/ui/RoomIndoorDlg.h"
#include "systems/HeightLimitationCheck.h"
#include "document/ProjectProperty.h"
#include "views/ui/QuorProjectView.h"
#include "views/ui/PipingViewWidget.h"
#include "views/ui/ToolBox.h"

namespace {

const QRect kScreen(0, 0, 1280, 800);

class SmallScreen : public ShellTest {
protected:
    void SetUp() override
    {
        if (QGuiApplication::primaryScreen()->geometry() != kScreen)
            GTEST_SKIP() << "runs on a 1280 x 800 screen of its own";
        ShellTest::SetUp();
        Frame()->setGeometry(kScreen.adjusted(0, 0, 0, -40));
        Frame()->show();
    }

    // Checks a shown dialog and leaves it with Escape; records its name.
    int CheckAndEscape(QDialog* d, const QString& what)
    {
        shown.append(d->objectName());
        QApplication::processEvents();
        const QRect frame = d->frameGeometry();
        EXPECT_TRUE(kScreen.contains(frame)) << qPrintable(what) << " " << qPrintable(d->objectName()) << " at "
                                             << frame.x() << "," << frame.y() << " " << frame.width() << "x"
                                             << frame.height();
        for (QAbstractButton* b : d->findChildren<QAbstractButton*>()) {
            if (!b->isVisibleTo(d) || !b->window() || b->window() != d)
                continue;
            const QRect r(b->mapToGlobal(QPoint(0, 0)), b->size());
            EXPECT_TRUE(kScreen.contains(r)) << qPrintable(what) << " " << qPrintable(d->objectName()) << " button "
                                             << qPrintable(b->objectName()) << " \"" << qPrintable(b->text())
                                             << "\" at " << r.x() << "," << r.y();
        }
        // Opened over the main window: centred on it unless the screen's edge
        // moved it.
        if (!d->testAttribute(Qt::WA_DontShowOnScreen) && d->parentWidget() == Frame()
            && QRect(kScreen).contains(frame.adjusted(-1, -1, 1, 1)) && frame.height() < kScreen.height() - 50) {
            const QPoint offset = d->geometry().center() - Frame()->geometry().center();
            EXPECT_LE(offset.manhattanLength(), 4) << qPrintable(what) << " " << qPrintable(d->objectName());
        }
        // Every text whole: the dialog wide enough, or the text wrapped.
        const QStringList cut = CutTexts(d);
        EXPECT_TRUE(cut.isEmpty()) << qPrintable(what) << " " << qPrintable(d->objectName()) << " cuts:\n"
                                   << qPrintable(cut.join(QLatin1Char('\n')));
        SaveScreenshot(d, QStringLiteral("small_screen_") + d->objectName());
        QTest::keyClick(d, Qt::Key_Escape);
        QApplication::processEvents();
        EXPECT_FALSE(d->isVisible()) << qPrintable(what) << " " << qPrintable(d->objectName())
                                     << ": Escape did not close it";
        EXPECT_EQ(d->result(), int(QDialog::Rejected)) << qPrintable(what) << " " << qPrintable(d->objectName());
        return CModalSeam::kDialogResult;
    }

    QStringList shown;
};

TEST_F(SmallScreen, EveryRegisteredDialogFitsWithItsButtonsAndEscapeCancels)
{
    IQuorUi* previous = QuorUi();
    InstallGuiHooks();
    SetQuorUi(previous);
    QString what;
    const CModalSeam::Handler outer =
        CModalSeam::SetHandler([this, &what](QDialog* d) { return CheckAndEscape(d, what); });

    SFileNameRequest request;
    request.openDialog = false;
    request.fileName = QStringLiteral("Project1.vdz");
    request.filters = {QStringLiteral("All Files (*.*)|*.*")};
    SRegisteredDialogs registered(m_doc.get(), ControlSystem(), Current());
    std::vector<SRegisteredDialogs::SEntry> dialogs = {{kFileNameDialogId, &request}};
    dialogs.insert(dialogs.end(), registered.entries.begin(), registered.entries.end());
    for (const auto& d : dialogs) {
        what = QString::number(d.id);
        const qsizetype before = shown.size();
        const size_t told = m_ui.messages.size();
        EXPECT_TRUE(CDialogRegistry::Contains(d.id)) << d.id;
        CDialogRegistry::Run(d.id, d.data, Frame());
        // Shown, or a message said why not (Unit Data PDF without its data).
        EXPECT_TRUE(shown.size() > before || m_ui.messages.size() > told) << "dialog " << d.id << " was not shown";
    }

    // Single Input of the room list, the tallest form of the program.
    CRoomListRows rows(1);
    rows[0].m_strName = QStringLiteral("Office");
    rows[0].m_dLoad[0] = 10.0;
    CRoomIndoorDlg single(&rows, 0, -1, -1, Frame());
    what = QStringLiteral("room single input");
    single.DoModal();
    EXPECT_TRUE(shown.contains(single.objectName()));
    CModalSeam::SetHandler(outer);
}

// The main window's tool windows (palette, check-box panel, the unit boxes
// with a project's long labels) show every text whole.
TEST_F(SmallScreen, EveryToolWindowShowsItsTextsWhole)
{
    ASSERT_TRUE(Current());
    Current()->SetName(QStringLiteral("Nord\u2013S\u00fcd 50% Westfl\u00fcgel"));
    // Shown afresh, as at a start, with the name.
    Frame()->hide();
    Frame()->show();
    QApplication::processEvents();
    const QList<QWidget*> tools = Frame()->ToolWindows();
    EXPECT_GE(tools.size(), 4);
    for (QWidget* tool : tools) {
        for (QTreeWidget* t : tool->findChildren<QTreeWidget*>())
            t->expandAll();
        QApplication::processEvents();
        const QStringList cut = CutTexts(tool);
        EXPECT_TRUE(cut.isEmpty()) << qPrintable(tool->windowTitle()) << " cuts:\n"
                                   << qPrintable(cut.join(QLatin1Char('\n')));
    }
}

// The main window's lists show every name whole: a system named at length
// in the list of systems (its pane 155 wide), a control system in the list
// above; in the main view, after a rename and in a new start.
TEST_F(SmallScreen, TheMainWindowsListsShowTheirNamesWhole)
{
    ASSERT_TRUE(Current() && ControlSystem());
    const QString longName = QStringLiteral("Nord\u2013S\u00fcd 50% Westfl\u00fcgel Erdgeschoss Besprechung");
    ControlSystem()->SetName(QStringLiteral("Zentrale Steuerung Nordfl\u00fcgel Erdgeschoss"));
    Current()->SetName(longName);
    // Filled afresh from the document, as an opened project is.
    m_shell.reset();
    m_doc->SetChangeFlags(kHintRebuildSystemList);
    m_shell = std::make_unique<CApplicationShell>(m_doc.get());
    m_shell->InitialUpdate();
    Frame()->setGeometry(kScreen.adjusted(0, 0, 0, -40));
    Frame()->show();
    QApplication::processEvents();
    QListView* systems = Frame()->findChild<QListView*>(QStringLiteral("systemList"));
    ASSERT_TRUE(systems && systems->isVisible());
    ASSERT_EQ(systems->model()->index(0, 0).data().toString(), longName);
    QStringList cut = CutTexts(Frame());
    EXPECT_TRUE(cut.isEmpty()) << "main window cuts:\n" << qPrintable(cut.join(QLatin1Char('\n')));
    SaveScreenshot(Frame(), QStringLiteral("small_screen_main_window_lists"));

    // Renamed in place to a single long word.
    const QString word = QStringLiteral("Besprechungsraumklimatisierung");
    ASSERT_TRUE(static_cast<CQuorProjectView*>(systems)->RenameItem(0, word));
    QApplication::processEvents();
    cut = CutTexts(Frame());
    EXPECT_TRUE(cut.isEmpty()) << "after the rename:\n" << qPrintable(cut.join(QLatin1Char('\n')));
    Frame()->hide();
}

// Each view's tool windows (the main view's palette, panel and unit boxes,
// the control view's controls, the EC and LAN views' toolboxes) have a
// title of their own, whole in their title bars, and every text whole.
TEST_F(SmallScreen, EveryViewsToolWindowsHaveTitlesOfTheirOwn)
{
    m_doc->GetProjectProperty()->m_lanConnection = 1;
    Frame()->hide();
    Frame()->show();
    QApplication::processEvents();
    ASSERT_TRUE(Frame()->Router().IsEnabled(20276));
    const struct {
        const char* view;
        int command; // 0: the main view as it starts
    } views[] = {{"main view", 0}, {"control view", 20276}, {"EC assignment view", 20291}, {"LAN connection view", 20277}};
    QStringList titles;
    for (const auto& v : views) {
        SCOPED_TRACE(v.view);
        if (v.command) {
            ASSERT_TRUE(Frame()->Router().Execute(v.command));
        }
        // The view left goes, as the event loop would take it.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QApplication::processEvents();
        const QList<QWidget*> tools = Frame()->ToolWindows();
        EXPECT_FALSE(tools.isEmpty());
        for (QWidget* tool : tools) {
            EXPECT_FALSE(tool->windowTitle().isEmpty()) << tool->metaObject()->className();
            titles << tool->windowTitle();
            const QStringList cut = CutTexts(tool);
            EXPECT_TRUE(cut.isEmpty()) << tool->metaObject()->className() << " cuts:\n"
                                       << qPrintable(cut.join(QLatin1Char('\n')));
        }
    }
    // Titled, the palette keeps the width of its buttons' column.
    EXPECT_EQ(Frame()->PipingView()->ToolBox()->width(), 79);
    // Each its own: no two windows share a title.
    titles.sort();
    EXPECT_EQ(titles.size(), QSet<QString>(titles.cbegin(), titles.cend()).size()) << qPrintable(titles.join(", "));
    Frame()->hide();
}

// The dialogs the menus open by command (Option, Help): each fits with its
// buttons, shows every text whole, its title included, and Escape cancels.
TEST_F(SmallScreen, EveryMenuDialogFitsAndShowsItsTextsWhole)
{
    QString what;
    const CModalSeam::Handler outer =
        CModalSeam::SetHandler([this, &what](QDialog* d) { return CheckAndEscape(d, what); });
    const int commands[] = {20139, 20161, 20200, 20202, 20352, 20303, 57664};
    for (const int id : commands) {
        what = QStringLiteral("command %1").arg(id);
        const qsizetype before = shown.size();
        const size_t told = m_ui.messages.size();
        if (!Frame()->Router().IsEnabled(id))
            continue;
        Frame()->Router().Execute(id);
        EXPECT_TRUE(shown.size() > before || m_ui.messages.size() > told) << "command " << id << " showed nothing";
    }
    EXPECT_GE(shown.size(), 5);
    CModalSeam::SetHandler(outer);
}

// A room's Single Input on a 1280 x 800 screen: laid out at its own height
// (it took the screen's whole height, cut down to it), with a quarter of the
// screen to spare, for room air and for the outdoor-air rows of a
// fresh-air type; a room name longer than its field shows its first
// letters (the field showed its end: "\u00fcro ...").
TEST_F(SmallScreen, TheSingleInputOfARoomFitsWithRoomToSpareAndShowsTheNamesStart)
{
    CRoomListRows rows(1);
    rows[0].m_strName = QStringLiteral("B\u00fcro 2.0 Besprechung Nordseite Erdgeschoss Ost, Konferenzraum "
                                       "mit Blick auf den Innenhof und die Terrasse");
    rows[0].m_dLoad[0] = 10.0;
    CRoomIndoorDlg d(&rows, 0, -1, -1, Frame());
    d.show();
    QApplication::processEvents();
    auto* type = d.findChild<QComboBox*>(QStringLiteral("ctl1434"));
    ASSERT_TRUE(type);
    auto* name = d.findChild<QLineEdit*>(QStringLiteral("ctl1307"));
    ASSERT_TRUE(name);
    ASSERT_GT(name->fontMetrics().horizontalAdvance(name->text()), name->width()) << "the name fits its field";
    EXPECT_EQ(name->cursorPosition(), 0);
    // At the field's left edge stands the first letter: its start shown.
    EXPECT_EQ(name->cursorPositionAt(QPoint(name->contentsRect().left() + 4, name->height() / 2)), 0);
    int fresh = -1;
    for (int i = 0; i < type->count(); ++i)
        if (type->itemText(i).contains(QStringLiteral("Fresh"), Qt::CaseInsensitive))
            fresh = i;
    for (const int index : {0, fresh}) {
        if (index < 0)
            continue;
        SCOPED_TRACE(type->itemText(index).toStdString());
        type->setCurrentIndex(index);
        QApplication::processEvents();
        // Three quarters of 800.
        EXPECT_LE(d.frameGeometry().height(), 600);
        EXPECT_GE(d.height(), d.minimumSizeHint().height());
        EXPECT_TRUE(kScreen.contains(d.frameGeometry()));
        const QStringList cut = CutTexts(&d);
        EXPECT_TRUE(cut.isEmpty()) << qPrintable(cut.join(QLatin1Char('\n')));
    }
    SaveScreenshot(&d, QStringLiteral("small_screen_room_single_input"));
    d.reject();
}

} // namespace

