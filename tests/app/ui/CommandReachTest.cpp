#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include "support/GuiTestSupport.h"
#include "support/ShellFixture.h"
#include "app/CommandRouter.h"
#include "app/DialogRegistry.h"
#include "document/ProjectProperty.h"
#include "document/ui/DocumentDialogs.h"
#include "views/ui/PipingViewWidget.h"

// Commands a user must be able to reach from the main window.

namespace {

class CommandReachTest : public ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        RegisterDocumentDialogs();
        // The property dialog runs for real; its own dialogs are answered below.
        m_ui.OnDialog(CQuorProjectDoc::kPropertyDialogId,
                      [](void* data) { return CDialogRegistry::Run(CQuorProjectDoc::kPropertyDialogId, data); });
    }
    void TearDown() override
    {
        m_app->MainWindowShown = 0;
        ShellTest::TearDown();
    }
    static void Settle()
    {
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
    }
    QMenu* TopMenu(CMainFrame* frame, const QString& title) const
    {
        for (QAction* a : frame->menuBar()->actions())
            if (a->menu() && a->text().remove(QLatin1Char('&')) == title)
                return a->menu();
        return nullptr;
    }
    static QAction* Item(QMenu* menu, int id)
    {
        for (QAction* a : menu ? menu->actions() : QList<QAction*>())
            if (!a->menu() && a->data().toInt() == id)
                return a;
        return nullptr;
    }
    // The commands of a popup as the user sees them when it opens.
    static void Open(QMenu* menu) { emit menu->aboutToShow(); }
};

TEST_F(CommandReachTest, FileMenuChangesTheProjectProperty)
{
    QMenu* file = TopMenu(Frame(), QStringLiteral("File"));
    ASSERT_NE(file, nullptr);
    Open(file);
    QAction* change = Item(file, 20122);
    ASSERT_NE(change, nullptr);
    EXPECT_EQ(change->text(), QStringLiteral("Change Project &Property..."));
    EXPECT_TRUE(change->isEnabled());
    ScopedModalAnswers answers;
    answers.Add([](QDialog* d) {
        auto* customer = qobject_cast<QLineEdit*>(Ctl(d, 1061));
        EXPECT_NE(customer, nullptr);
        if (customer)
            customer->setText(QStringLiteral("Harbour Hall"));
        QTest::mouseClick(Ctl(d, 1), Qt::LeftButton); // OK
        return int(CModalSeam::kDialogResult);
    });
    change->trigger();
    Settle();
    EXPECT_EQ(answers.shown, QStringList{QStringLiteral("dlg168")});
    EXPECT_EQ(m_doc->GetProjectProperty()->GetCustomerName1(), QStringLiteral("Harbour Hall"));
}

TEST_F(CommandReachTest, PropertyExitAnsweredYesEndsTheProgram)
{
    Frame()->show();
    m_app->MainWindowShown = 1;
    QTest::qWait(10);
    m_doc->MarkModified(1, 0);
    m_ui.QueueAnswer(kIdYes); // "Are you sure?"
    {
        ScopedModalAnswers answers;
        answers.Add([](QDialog* d) {
            QTest::mouseClick(Ctl(d, 1299), Qt::LeftButton);
            return int(CModalSeam::kDialogResult);
        });
        ASSERT_TRUE(Frame()->Router().Execute(20122));
        Settle();
    }
    // Closed without a save question, the project's changes dropped.
    EXPECT_FALSE(Frame()->isVisible());
    EXPECT_FALSE(m_doc->IsModified());
    EXPECT_EQ(m_ui.messages.size(), 1u);
}

TEST_F(CommandReachTest, PropertyExitAnsweredNoKeepsTheDialog)
{
    Frame()->show();
    m_app->MainWindowShown = 1;
    m_ui.QueueAnswer(kIdNo);
    ScopedModalAnswers answers;
    answers.Add([](QDialog* d) {
        QTest::mouseClick(Ctl(d, 1299), Qt::LeftButton);
        EXPECT_TRUE(d->isVisible());
        d->reject();
        return int(CModalSeam::kDialogResult);
    });
    ASSERT_TRUE(Frame()->Router().Execute(20122));
    Settle();
    EXPECT_TRUE(Frame()->isVisible());
}

// The series of the region chosen at the start are offered at once.
TEST_F(CommandReachTest, NewSystemOffersTheSeriesOfTheAreaSetInThePropertyDialog)
{
    auto entries = [this] {
        QMenu* system = TopMenu(Frame(), QStringLiteral("System"));
        QMenu* popup = system && !system->actions().isEmpty() ? system->actions().front()->menu() : nullptr;
        return popup ? int(popup->actions().size()) : -1;
    };
    // No area: the nine series, G & H, T, DLV out, Close Control and KAX.
    m_app->SetArea(QString());
    Frame()->LoadMainMenuForArea();
    EXPECT_EQ(entries(), 11);
    m_app->SetArea(QStringLiteral("Europe"));
    ScopedModalAnswers answers;
    answers.Accept();
    ASSERT_EQ(m_doc->EditProjectProperty(), 1);
    Settle();
    // Europe: the nine, G & H, T, DLV, Close Control and KAX.
    EXPECT_EQ(entries(), 14);
}

// The diagram is the active view when the main window first shows: its View
// menu works without a click into it.
TEST_F(CommandReachTest, DiagramIsTheActiveViewFromTheFirstShow)
{
    SetUserSetting("Area", QStringLiteral("Europe"));
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("start.vdz"));
    ASSERT_TRUE(m_doc->OnSaveDocument(path));
    m_shell.reset();
    m_doc = std::make_unique<CQuorProjectDoc>(CQuorProjectDoc::NoCatalogue{});
    m_shell = std::make_unique<CApplicationShell>(m_doc.get());
    ScopedModalAnswers answers;
    answers.Accept(); // the property dialog of the opened project
    ASSERT_TRUE(m_shell->Start({path}));
    Settle();
    ASSERT_TRUE(Frame()->isVisible());
    EXPECT_EQ(Frame()->ActiveView(), static_cast<CCmdTarget*>(Frame()->PipingView()));
    QMenu* view = TopMenu(Frame(), QStringLiteral("View"));
    ASSERT_NE(view, nullptr);
    Open(view);
    for (int id : {20083, 20085, 20138, 20112}) {
        QAction* a = Item(view, id);
        ASSERT_NE(a, nullptr) << id;
        EXPECT_TRUE(a->isEnabled()) << id;
    }
    Frame()->close();
}

} // namespace
