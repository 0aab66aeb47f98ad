/*
 * Checks a check box panel on its own: its texts and controls are in place, and closing it by
 * either route hides it and reports that through onHidden.
 */
#include <QLabel>
#include <QPushButton>
#include <gtest/gtest.h>

#include "support/GuiTestSupport.h"
#include "views/CheckBoxPanel.h"

namespace {

TEST(CheckBoxPanelTest, EveryCellIsNamedAndHasItsText)
{
    CCheckBoxPanel panel;
    EXPECT_EQ(panel.objectName(), QStringLiteral("dlg228"));
    EXPECT_EQ(panel.windowTitle(), QStringLiteral("Check Box"));
    EXPECT_TRUE(panel.MissingTexts().isEmpty()) << panel.MissingTexts().join(' ').toStdString();
    // Controls are looked up by number; a failure prints the id that is missing or not a label.
    for (int id : {1173, 1213, 1175, 1214, 1181, 1176, 1182, 1187, 1191, 1221, 1222, 1215, 1203, 1218, 1195, 1217})
        EXPECT_NE(qobject_cast<QLabel*>(Ctl(&panel, id)), nullptr) << id;
    auto* pdf = qobject_cast<QPushButton*>(Ctl(&panel, 1053));
    ASSERT_NE(pdf, nullptr);
    EXPECT_EQ(pdf->text(), QStringLiteral("PDF"));
}

TEST(CheckBoxPanelTest, ClosingOnlyHidesAndTellsTheView)
{
    CCheckBoxPanel panel;
    int hidden = 0;
    panel.onHidden = [&hidden] { ++hidden; };
    panel.show();
    EXPECT_FALSE(panel.close()); // the panel lives as long as the view
    EXPECT_FALSE(panel.isVisible());
    panel.show();
    panel.reject(); // Esc
    EXPECT_FALSE(panel.isVisible());
    // One call from close and one from reject: neither route skips the callback or runs it twice.
    EXPECT_EQ(hidden, 2);
}

} // namespace
