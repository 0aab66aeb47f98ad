#include <QApplication>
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
