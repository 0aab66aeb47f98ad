#include <QApplication>
#include <QElapsedTimer>
#include <QPushButton>
#include <QThread>
#include <QFontMetrics>
#include <QProgressDialog>
#include <gtest/gtest.h>
#include "app/ui/ProgressBox.h"

namespace {
QProgressDialog* ShownBox()
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* box = qobject_cast<QProgressDialog*>(w))
            return box;
    return nullptr;
}
} // namespace

// A window manager cuts a title its bar cannot hold ("VARE... dentis"): the
// box is wide enough for the program's name in a bold face beside the
// title bar's icon and three buttons, however short its text.
TEST(ProgressBoxTest, IsWideEnoughForTheProgramsNameInItsTitleBar)
{
    CProgressBox progress;
    progress.BeginProgress(QStringLiteral("Reading..."), 10);
    QProgressDialog* box = ShownBox();
    ASSERT_TRUE(box);
    box->show();
    EXPECT_EQ(box->windowTitle(), QStringLiteral("VARENTO Ardentis"));
    QFont bold = QApplication::font();
    bold.setBold(true);
    const int title = QFontMetrics(bold).horizontalAdvance(QStringLiteral("VARENTO Ardentis"));
    EXPECT_GE(box->width(), title + 4 * 24);
    progress.EndProgress();
}

// A work whose last steps are its longest (the pictures waited for, the
// file packed) shows the box once it has run a second, though the steps
// before went fast.
TEST(ProgressBoxTest, AppearsOnceTheWorkHasRunASecondWhateverItsPace)
{
    CProgressBox progress;
    progress.BeginProgress(QStringLiteral("Writing..."), 100);
    QProgressDialog* box = ShownBox();
    ASSERT_TRUE(box);
    for (int i = 1; i <= 90; ++i)
        ASSERT_TRUE(progress.StepProgress(i));
    EXPECT_FALSE(box->isVisible());
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < 1100)
        QThread::msleep(20);
    ASSERT_TRUE(progress.StepProgress(91));
    EXPECT_TRUE(box->isVisible());
    // From the point of no return on it says so and offers no Cancel.
    progress.FinishingProgress(QStringLiteral("Finishing."));
    EXPECT_EQ(box->labelText(), QStringLiteral("Finishing."));
    EXPECT_EQ(box->findChild<QPushButton*>(), nullptr);
    progress.EndProgress();
}
