#pragma once
// What the end-to-end routes of the room tasks share: typing and clicking as
// a user does, the whole screen as a picture, and a program that starts at
// the task selection with the settings the route touches cleared before and
// after.
#include <initializer_list>
#include <memory>
#include <vector>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QGuiApplication>
#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include "support/ShellFixture.h"
#include "app/ui/GuiHooks.h"
#include "model/Device.h"
#include "systems/System.h"
#include "views/ui/PipingViewWidget.h"

namespace userroute {

// A user's typing into an edit or an editable combo box: what stands there is
// replaced by the keys.
inline void Type(QWidget* w, const QString& text)
{
    QLineEdit* edit = qobject_cast<QLineEdit*>(w);
    if (auto* combo = qobject_cast<QComboBox*>(w))
        edit = combo->lineEdit();
    ASSERT_NE(edit, nullptr) << qPrintable(w->objectName());
    edit->setFocus();
    edit->selectAll();
    QTest::keyClicks(edit, text);
}

inline void Click(QWidget* w)
{
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(w->isVisible()) << qPrintable(w->objectName());
    QTest::mouseClick(w, Qt::LeftButton);
}

// The screen as the user sees it: the frame and the boxes floating over it.
inline void SaveScreen(const QString& name)
{
    QCoreApplication::processEvents();
    QDir().mkpath(ScreenshotDir());
    const QString path = QDir(ScreenshotDir()).absoluteFilePath(name + QStringLiteral(".png"));
    EXPECT_TRUE(QGuiApplication::primaryScreen()->grabWindow(0).save(path, "PNG"));
}

// The list's first item pressed and moved the drag distance: the drag of a
// waiting unit begins on the view.
inline void StartDragOfFirstItem(QListWidget* list, CPipingViewWidget* view)
{
    const QPoint from = list->visualItemRect(list->item(0)).center();
    QTest::mousePress(list->viewport(), Qt::LeftButton, {}, from);
    QTest::mouseMove(list->viewport(), from + QPoint(QApplication::startDragDistance() + 5, 0));
    ASSERT_TRUE(view->IsExternalDrag());
}

// The dragged unit moved onto the system's last place below its outdoor unit
// and released there.
inline void DropOnLastPlace(CPipingViewWidget* view, CSystem* system)
{
    ASSERT_TRUE(system->GetRoot()->GetChildren() && !system->GetRoot()->GetChildren()->empty());
    CDevice* slot = system->GetRoot()->GetChildren()->back();
    const CRect r = slot->GetConnectRect();
    const CPoint o = view->ScrollOffset();
    const QPoint at((r.left + r.right) / 2 - o.x, (r.top + r.bottom) / 2 - o.y);
    QTest::mouseMove(view->viewport(), at);
    QTest::mouseRelease(view->viewport(), Qt::LeftButton, {}, at);
    QCoreApplication::processEvents();
    EXPECT_FALSE(view->IsExternalDrag());
}

// A waiting unit dragged from the top of the list onto the system's last place.
inline void DragFirstItemToLastPlace(QListWidget* list, CPipingViewWidget* view, CSystem* system)
{
    StartDragOfFirstItem(list, view);
    if (::testing::Test::HasFatalFailure())
        return;
    DropOnLastPlace(view, system);
}

class UserRouteTest : public ::testing::Test {
protected:
    explicit UserRouteTest(std::initializer_list<const char*> settings) : m_settings(settings) {}
    void SetUp() override
    {
        m_app = ShellTestApp();
        m_app->StartMode = kStartTaskSelection;
        m_app->MainWindowShown = 0;
        InstallGuiHooks();
        for (const char* name : m_settings)
            SetUserSetting(name, QString());
    }
    void TearDown() override
    {
        m_shell.reset();
        m_doc.reset();
        for (const char* name : m_settings)
            SetUserSetting(name, QString());
        m_app->MainWindowShown = 0;
    }
    // A fresh program whose main window fills the screen below a title bar.
    void StartProgram()
    {
        m_doc = std::make_unique<CQuorProjectDoc>(CQuorProjectDoc::NoCatalogue{});
        m_shell = std::make_unique<CApplicationShell>(m_doc.get());
        const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
        Frame()->setGeometry(QRect(screen.topLeft() + QPoint(0, 30), QSize(screen.width(), screen.height() - 40)));
    }
    CMainFrame* Frame() const { return m_shell->Frame(); }
    void Run(int command)
    {
        ASSERT_TRUE(Frame()->Router().Execute(command)) << command;
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }
    static ScopedModalAnswers::Answer ShotAndOk(const QString& shot)
    {
        return [=](QDialog* d) {
            d->show();
            SaveScreenshot(d, shot);
            Click(Ctl(d, 1));
            return int(CModalSeam::kDialogResult);
        };
    }
    // The file dialog given a path and accepted; with a filter, the first one
    // it offers must be that.
    static ScopedModalAnswers::Answer ChooseFile(const QString& path, const QString& shot,
                                                 const QString& filter = QString())
    {
        return [=](QDialog* d) {
            auto* f = qobject_cast<QFileDialog*>(d);
            EXPECT_NE(f, nullptr);
            if (f) {
                if (!filter.isEmpty()) {
                    EXPECT_EQ(f->nameFilters().value(0).toStdString(), filter.toStdString());
                }
                f->selectFile(path);
            }
            SaveScreenshot(d, shot);
            d->accept();
            return int(CModalSeam::kDialogResult);
        };
    }

    CQuorPipingApp* m_app = nullptr;
    std::unique_ptr<CQuorProjectDoc> m_doc;
    std::unique_ptr<CApplicationShell> m_shell;
    QTemporaryDir m_dir;

private:
    std::vector<const char*> m_settings;
};

} // namespace userroute
