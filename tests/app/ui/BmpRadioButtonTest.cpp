/*
 * Sends mouse clicks to picture radio buttons and checks that a left press starts a drag of the
 * button's kind on its view. A palette builds a column of such buttons in a shown window, all tied
 * to one recording view whose list of drags the test reads. A button gets its view, index and
 * pictures first and takes its size last, since the size comes from the picture. The last test
 * needs no window: it renders a single button and reads its colour in different states.
 */
#include <gtest/gtest.h>
#include <utility>
#include <vector>
#include <QButtonGroup>
#include <QTest>
#include <QWindow>
#include <QVBoxLayout>

#include "app/ui/BmpRadioButton.h"
#include "catalogue/ItemKind.h"
#include "support/GuiTestSupport.h"
#include "systems/QuorPipingView.h"
#include "services/GraphicsContext.h"

namespace {
// Records the start of a drag as a pair of kind and origin; the other overrides do nothing, so a
// button can be tested without a document.
class DragRecordingView : public CQuorPipingView {
public:
    void RefreshAfterEdit(int) override {}
    void EndExternalDrag() override {}
    void IgnoreNextSystemListDrag() override {}
    CQuorProjectDoc* GetDocument() const override { return nullptr; }
    void SetScrollSizes(const CSize&) override {}
    void SetSystemData(CDeviceTotalStatus*, CRevision*, CDesignCondition*) override {}
    void BeginExternalDrag(int kind, int origin) override { drags.emplace_back(kind, origin); }
    std::vector<std::pair<int, int>> drags;
};

// A palette column: the first buttons of the K palette with their pictures.
struct Palette {
    QWidget box;
    std::vector<CBmpRadioButton*> buttons;
    std::vector<QSize> pictureSizes;
    DragRecordingView view;

    explicit Palette(int count)
    {
        auto* layout = new QVBoxLayout(&box);
        layout->setSpacing(2);
        layout->setContentsMargins(2, 2, 2, 2);
        for (int position = 0; position < count; ++position) {
            // The box is the Qt parent and deletes the buttons; the vector only points at them.
            auto* b = new CBmpRadioButton(&box);
            const ItemKind kind = GetKPaletteKind(position);
            b->SetPipingView(&view);
            b->SetIndex(kind);
            // An EXPECT, because the ASSERT macros return from the function and do not compile in
            // a constructor.
            EXPECT_TRUE(b->LoadBitmaps(GetItemBitmapId(kind, kViewDiagram)));
            // Loaded apart from the button, so that its size is later compared with the picture
            // and not with itself.
            pictureSizes.push_back(QPixmap(BitmapResourcePath(GetItemBitmapId(kind, kViewDiagram))).size());
            b->SizeToContent();
            layout->addWidget(b);
            buttons.push_back(b);
        }
        box.show();
    }
};
} // namespace

TEST(BmpRadioButtonTest, StartsAtNoViewAndNoIndex)
{
    CBmpRadioButton b;
    EXPECT_EQ(b.GetPipingView(), nullptr);
    EXPECT_EQ(b.GetIndex(), -1);
    EXPECT_TRUE(b.isCheckable());
    // Pressing a button no view owns starts nothing and breaks nothing.
    b.resize(72, 16);
    QTest::mouseClick(&b, Qt::LeftButton);
    EXPECT_TRUE(b.isChecked());
}

TEST(BmpRadioButtonTest, PressAndDoubleClickStartADragOfItsKind)
{
    Palette p(5);
    // The clicks go to the native window, which has to be on the screen first.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&p.box));
    for (size_t i = 0; i < p.buttons.size(); ++i)
        EXPECT_EQ(p.buttons[i]->size(), p.pictureSizes[i]);

    const struct {
        const char* what;
        int button;
        bool doubleClick;
        Qt::MouseButton mouse;
        int drags;
    } kCases[] = {
        {"left press", 1, false, Qt::LeftButton, 1},
        {"double click: both presses, once each", 3, true, Qt::LeftButton, 2},
        {"right press", 2, false, Qt::RightButton, 0},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.what);
        // The cases share one view and one column, so drags of the case before must not be
        // counted.
        p.view.drags.clear();
        CBmpRadioButton* b = p.buttons[c.button];
        // Through the window, as the platform delivers them.
        QWindow* window = p.box.windowHandle();
        // The window expects its own coordinates, so the point inside the button is mapped to the
        // box.
        const QPoint at = b->mapTo(&p.box, QPoint(10, 8));
        QTest::mouseClick(window, c.mouse, {}, at);
        // The second press arrives as a press and a double click.
        if (c.doubleClick)
            QTest::mouseDClick(window, c.mouse, {}, at);
        ASSERT_EQ(int(p.view.drags.size()), c.drags);
        for (const auto& d : p.view.drags) {
            EXPECT_EQ(d.first, b->GetIndex());
            EXPECT_EQ(d.second, 0);
        }
        if (c.drags) {
            // The pressed button is the chosen one of the column.
            EXPECT_TRUE(b->isChecked());
            EXPECT_FALSE(b->isDown());
            // The first case left button 1 chosen, so pressing button 3 in the second has to clear
            // it.
            for (CBmpRadioButton* other : p.buttons)
                EXPECT_EQ(other->isChecked(), other == b);
        }
    }
    // Lets the screenshot show a disabled button as well.
    p.buttons[4]->setEnabled(false);
    SaveScreenshot(&p.box, QStringLiteral("bmp_radio_buttons"));
}

TEST(BmpRadioButtonTest, StatePicturesFollowTheState)
{
    QPixmap up(20, 10), down(20, 10), disabled(20, 10);
    up.fill(Qt::green);
    down.fill(Qt::red);
    disabled.fill(Qt::gray);
    CBmpRadioButton b;
    b.LoadBitmaps(up, down, QPixmap(), disabled);
    b.SizeToContent();
    EXPECT_EQ(b.size(), QSize(20, 10));
    // Each call renders the button afresh and so shows the state set just before; grab() works on
    // a widget that was never shown.
    auto centre = [&b] { return b.grab().toImage().pixelColor(10, 5).rgb(); };
    EXPECT_EQ(centre(), QColor(Qt::green).rgb());
    // The chosen button of the column is not one held down: only a press
    // shows the down picture.
    b.setChecked(true);
    EXPECT_EQ(centre(), QColor(Qt::green).rgb());
    b.setDown(true);
    EXPECT_EQ(centre(), QColor(Qt::red).rgb());
    // Released first, so that the grey picture comes from the disabled state alone.
    b.setDown(false);
    b.setEnabled(false);
    EXPECT_EQ(centre(), QColor(Qt::gray).rgb());
    EXPECT_FALSE(b.LoadBitmaps(999999));
}
