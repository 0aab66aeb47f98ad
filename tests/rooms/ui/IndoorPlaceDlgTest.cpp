// The Indoor Unit box beside the diagram, on real widgets.
#include <QGuiApplication>
#include <QListWidget>
#include <QMenu>
#include <QScreen>
#include <QTreeWidget>
#include <QApplication>
#include <QTreeWidgetItemIterator>
#include <gtest/gtest.h>

#include "support/CutTexts.h"
#include "support/ShellFixture.h"
#include "services/WindowPlacement.h"
#include "control/Aerwyn.h"
#include "control/Group.h"
#include "model/IndoorAttribute.h"
#include "model/IndoorDevice.h"
#include "rooms/IndoorListReader.h"
#include "rooms/InitIndoorBuild.h"
#include "rooms/ui/IndoorPlaceDlg.h"
#include "rooms/ui/IndoorRoomDlg.h"
#include "views/ui/CheckBoxDlg.h"
#include "views/ui/ToolBox.h"
#include "views/ui/PipingViewWidget.h"

namespace {

CInitIndoorRow Row(const char* model, const char* group, const char* outdoor = "S1", const char* control = "CC")
{
    CInitIndoorRow row = CIndoorListReader::MakeRow(QString::fromLatin1(model));
    row.m_strGroup = QString::fromLatin1(group);
    row.m_strOutdoor = QString::fromLatin1(outdoor);
    row.m_strControl = QString::fromLatin1(control);
    return row;
}

QStringList Texts(QTreeWidgetItem* root)
{
    QStringList texts;
    for (int i = 0; i < root->childCount(); ++i)
        texts << root->child(i)->text(0);
    return texts;
}

QStringList Texts(QListWidget* list)
{
    QStringList texts;
    for (int i = 0; i < list->count(); ++i)
        texts << list->item(i)->text();
    return texts;
}

class IndoorPlaceDlgTest : public ShellTest {
protected:
    void Build(const CInitIndoorRows& rows)
    {
        CScriptedUi ui;
        ASSERT_TRUE(CInitIndoorBuild::Run(*m_doc, rows, 1));
    }
    CIndoorPlaceDlg* Box() { return CIndoorPlaceDlg::Of(Frame()); }
    void SelectChild(int i)
    {
        QTreeWidgetItem* root = Box()->Tree()->topLevelItem(0);
        Box()->Tree()->clearSelection();
        root->child(i)->setSelected(true);
    }
};

// The box opens wide enough for its longest label, up to a third of the screen.
TEST_F(IndoorPlaceDlgTest, OpensWideEnoughForItsLongestLabel)
{
    Build({Row("RONE-P25DKT-N", "Ground floor meeting room east", "Outdoor unit of the east wing"),
           Row("RONE-P32DKT-N", "g2")});
    CIndoorPlaceDlg* box = Box();
    ASSERT_TRUE(box);
    box->SetShown(true);
    QApplication::processEvents();
    QTreeWidget* tree = box->Tree();
    tree->expandAll();
    QApplication::processEvents();
    const int third = box->screen()->availableGeometry().width() / 3;
    // The box never opens narrower than its own minimum; on a screen whose
    // third is less than that there is nothing to widen into.
    if (third <= box->minimumWidth() || third <= 300)
        GTEST_SKIP() << "screen too narrow for the rule: a third is " << third;
    EXPECT_LE(box->width(), third);
    int labels = 0;
    QTreeWidgetItemIterator it(tree);
    for (; *it; ++it, ++labels) {
        const QRect r = tree->visualItemRect(*it);
        const int right = r.left() + tree->fontMetrics().horizontalAdvance((*it)->text(0));
        EXPECT_LE(right, tree->viewport()->width()) << qPrintable((*it)->text(0));
    }
    EXPECT_GE(labels, 2);
    box->SetShown(false);
}

// A box that grew for a long label is stored at that width; started again
// (a new box, its tree at its first width, restored at the stored width) it
// keeps that width, the label whole, start after start: the widening counts
// once, not again on top of the width it already gave.
TEST_F(IndoorPlaceDlgTest, AWidenedBoxKeepsItsWidthStartAfterStart)
{
    const char* const system = "Nord-Sued 50% Westfluegel";
    std::vector<int> widths;
    for (int start = 1; start <= 4; ++start) {
        SCOPED_TRACE(start);
        if (start > 1) {
            TearDown();
            SetUp();
        }
        Build({Row("RONE-P25DKT-N", "g1", system)});
        CIndoorPlaceDlg* box = Box();
        ASSERT_TRUE(box);
        const int third = box->screen()->availableGeometry().width() / 3;
        if (third < 500)
            GTEST_SKIP() << "screen too narrow for a box to grow: a third is " << third;
        if (!box->RestorePlacement())
            box->resize(300, 200);
        box->SetShown(true);
        QApplication::processEvents();
        QTreeWidget* tree = box->Tree();
        tree->expandAll();
        QApplication::processEvents();
        EXPECT_EQ(CutTreeLabels(tree), QStringList());
        widths.push_back(box->width());
        box->StorePlacement();
        box->SetShown(false);
    }
    // Grown at the first start, from the 300 it was given, then kept.
    ASSERT_EQ(widths.size(), 4u);
    EXPECT_GT(widths[0], 300);
    EXPECT_EQ(widths, std::vector<int>(4, widths[0]));
}

TEST_F(IndoorPlaceDlgTest, ListsGroupsWithCountsAndUnitsInReversedBoxOrder)
{
    Build({Row("RONE-P25DKT-N", "g1"), Row("RONE-P32DKT-N", "g2"), Row("RONE-P40DKT-N", "g1"),
           Row("RONE-P50DKT-N", "g1", "S2")});
    CIndoorPlaceDlg* box = Box();
    ASSERT_TRUE(box);
    EXPECT_TRUE(box->MissingTexts().isEmpty());
    box->FillSystemTree();
    QTreeWidgetItem* root = box->Tree()->topLevelItem(0);
    EXPECT_EQ(root->text(0), "S1");
    EXPECT_EQ(Texts(root), (QStringList{"g1 (2)", "g2 (1)"}));
    SelectChild(0);
    EXPECT_EQ(Texts(box->List()), (QStringList{"RONE-P40DKT-N", "RONE-P25DKT-N"}));
    EXPECT_FALSE(box->List()->item(0)->icon().isNull());
    // List item k is the (n - k - 1)-th waiting unit of the group in box order.
    CSystem* s1 = m_doc->GetCurrentProject()->GetSystem(0);
    EXPECT_EQ(box->ChooseUnit(0), s1->GetIndoorBoxUnit(2));
    EXPECT_EQ(s1->GetBoxSelection(), 2);
    EXPECT_EQ(box->ChooseUnit(1), s1->GetIndoorBoxUnit(0));
    box->show();
    SaveScreenshot(box, "rooms-indoor-box");

    // A placed unit is no longer listed and the count drops.
    s1->GetIndoorBoxUnit(0)->IndoorAttribute()->SetPlaced(1);
    box->FillSystemTree();
    EXPECT_EQ(Texts(root), (QStringList{"g1 (1)", "g2 (1)"}));
    EXPECT_EQ(Texts(box->List()), QStringList{"RONE-P40DKT-N"}); // the child stays selected
}

// A group a ventilation unit names is left out; the groups after it are
// listed with their own item data, and their units can be reached.
TEST_F(IndoorPlaceDlgTest, AGroupAfterAVentilationGroupIsListed)
{
    Build({Row("RONE-P25DKT-N", "g1"), Row("RONE-P32DKT-N", "vent"), Row("RONE-P40DKT-N", "g3")});
    auto aerwyn = std::make_unique<CAerwyn>();
    aerwyn->m_strGroupName = QStringLiteral("vent");
    m_doc->GetCurrentProject()->AppendAerwyn(std::move(aerwyn));
    CIndoorPlaceDlg* box = Box();
    box->FillSystemTree();
    QTreeWidgetItem* root = box->Tree()->topLevelItem(0);
    EXPECT_EQ(Texts(root), (QStringList{"g1 (1)", "g3 (1)"}));
    EXPECT_EQ(root->child(0)->data(0, Qt::UserRole).toInt(), 1);
    EXPECT_EQ(root->child(1)->data(0, Qt::UserRole).toInt(), 3);
    SelectChild(1);
    EXPECT_EQ(Texts(box->List()), QStringList{"RONE-P40DKT-N"});
    CSystem* s1 = m_doc->GetCurrentProject()->GetSystem(0);
    EXPECT_EQ(box->ChooseUnit(0), s1->GetIndoorBoxUnit(2));
}

TEST_F(IndoorPlaceDlgTest, RemoveOneAndRemoveAll)
{
    Build({Row("RONE-P25DKT-N", "g1"), Row("RONE-P32DKT-N", "g1"), Row("RONE-P40DKT-N", "g2")});
    CIndoorPlaceDlg* box = Box();
    box->FillSystemTree();
    CSystem* s1 = m_doc->GetCurrentProject()->GetSystem(0);
    // Root selected: no list menu, the tree offers "Remove all" while units wait.
    EXPECT_EQ(box->MakeListMenu(), nullptr);
    SelectChild(0);
    EXPECT_EQ(box->MakeTreeMenu(), nullptr); // a group is selected
    box->List()->setCurrentRow(0);
    std::unique_ptr<QMenu> menu = box->MakeListMenu();
    ASSERT_TRUE(menu);
    EXPECT_EQ(menu->actions()[0]->text(), "&Remove Component");
    menu->actions()[0]->trigger();
    EXPECT_EQ(s1->GetIndoorBoxCount(), 2);
    EXPECT_EQ(s1->GetIndoorBoxUnit(0)->GetAttribute()->m_strModelName, "RONE-P25DKT-N");
    EXPECT_EQ(m_doc->GetCurrentProject()->GetGroup(0)->GetName(), "g1");
    EXPECT_EQ(Texts(box->Tree()->topLevelItem(0)), (QStringList{"g1 (1)", "g2 (1)"}));

    box->Tree()->clearSelection();
    box->Tree()->topLevelItem(0)->setSelected(true);
    menu = box->MakeTreeMenu();
    ASSERT_TRUE(menu);
    EXPECT_EQ(menu->actions()[0]->text(), "&Remove all components");
    menu->actions()[0]->trigger();
    EXPECT_EQ(s1->GetIndoorBoxCount(), 0);
    EXPECT_EQ(Texts(box->Tree()->topLevelItem(0)), (QStringList{"g1 (0)", "g2 (0)"}));
    EXPECT_EQ(box->MakeTreeMenu(), nullptr);
}

TEST_F(IndoorPlaceDlgTest, NoSystemAndTheViewCommand)
{
    CIndoorPlaceDlg* box = Box();
    m_doc->RemoveCurrentSystem();
    box->FillSystemTree();
    EXPECT_EQ(box->Tree()->topLevelItem(0)->text(0), "No System");
    EXPECT_EQ(box->Tree()->topLevelItem(0)->childCount(), 0);
    EXPECT_EQ(box->List()->count(), 0);

    const int shown = box->IsShownFlag();
    Frame()->Router().Execute(CIndoorPlaceDlg::kViewCommand);
    EXPECT_EQ(box->IsShownFlag(), shown ? 0 : 1);
    EXPECT_EQ(box->isVisible(), !shown);
    box->SetShown(true);
    box->close();
    EXPECT_FALSE(box->isVisible());
    EXPECT_EQ(box->IsShownFlag(), 0);
}

TEST_F(IndoorPlaceDlgTest, DragFromTheBoxDropsTheUnitIntoTheDiagram)
{
    Build({Row("RONE-P25DKT-N", "g1"), Row("RONE-P32DKT-N", "g1")});
    CIndoorPlaceDlg* box = Box();
    box->FillSystemTree();
    SelectChild(0);
    CPipingViewWidget* view = Frame()->PipingView();
    box->OnBeginDrag(0);
    CSystem* s1 = m_doc->GetCurrentProject()->GetSystem(0);
    EXPECT_EQ(view->BoxUnit(), s1->GetIndoorBoxUnit(1));
    EXPECT_EQ(view->DraggedKind(), 15);
    view->EndExternalDrag();
    view->SetBoxUnit(nullptr);
}

} // namespace

TEST_F(IndoorPlaceDlgTest, ItsPlacementIsStoredAndRestoredAndAnEmptyOneIgnored)
{
    CIndoorPlaceDlg* box = Box();
    box->setGeometry(QRect(120, 140, 300, 200));
    box->StorePlacement();
    CWindowPlacement wp;
    ASSERT_TRUE(QuorApp()->GetIndoorBoxPlacement(&wp));
    EXPECT_EQ(wp.normalPosition.left, 120);
    EXPECT_EQ(wp.normalPosition.top, 140);
    EXPECT_EQ(wp.normalPosition.right, 420);
    EXPECT_EQ(wp.normalPosition.bottom, 340);

    box->setGeometry(QRect(10, 10, 260, 130));
    box->RestorePlacement();
    EXPECT_EQ(box->geometry(), QRect(120, 140, 300, 200));

    // A stored rectangle below the box's least size grows to it.
    wp.normalPosition = CRect(50, 60, 60, 70);
    QuorApp()->SetIndoorBoxPlacement(wp);
    box->RestorePlacement();
    EXPECT_EQ(box->geometry(), QRect(50, 60, 256, 128));

    wp.normalPosition = CRect(5, 5, 5, 5);
    QuorApp()->SetIndoorBoxPlacement(wp);
    box->RestorePlacement();
    EXPECT_EQ(box->geometry(), QRect(50, 60, 256, 128));
}

// The screen as the user sees it: the frame with the boxes floating over it.
static void SaveScreen(const char* name)
{
    QCoreApplication::processEvents();
    const QString path = QDir(ScreenshotDir()).absoluteFilePath(QString::fromLatin1(name) + QStringLiteral(".png"));
    QDir().mkpath(ScreenshotDir());
    EXPECT_TRUE(QGuiApplication::primaryScreen()->grabWindow(0).save(path, "PNG"));
}

// A new project's main view: both unit boxes show at the frame's first
// show, empty as they are; without a stored placement they stand inside the
// diagram, clear of the palette and the check-box panel wherever those float:
// along the bottom edge in the widest stretch they leave, side by side where
// both fit, else stacked; where no stretch of the edge takes one box, higher
// up over the diagram only; never past the frame's edges.
TEST_F(IndoorPlaceDlgTest, BothBoxesShowAtFirstAlongTheDiagramsBottomEdge)
{
    SetUserSetting("indoorplace", QString());
    SetUserSetting("indoorroomplace", QString());
    // The palette and the panel where they first stand, too.
    QuorApp()->SetToolboxWindowPlacement(CWindowPlacement{});
    QuorApp()->SetCheckBoxPlacement(CWindowPlacement{});
    CIndoorPlaceDlg* box = Box();
    CIndoorRoomDlg* rooms = CIndoorRoomDlg::Of(Frame());
    ASSERT_TRUE(box && rooms);
    EXPECT_FALSE(box->isVisible());
    EXPECT_FALSE(rooms->isVisible());
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    Frame()->setGeometry(QRect(screen.topLeft() + QPoint(0, 30), QSize(std::min(1100, screen.width()),
                                                                        std::min(700, screen.height() - 40))));
    Frame()->show();
    QCoreApplication::processEvents();
    EXPECT_TRUE(box->isVisible());
    EXPECT_TRUE(rooms->isVisible());
    EXPECT_EQ(box->IsShownFlag(), 1);
    EXPECT_EQ(rooms->IsShownFlag(), 1);
    EXPECT_EQ(Texts(box->List()), QStringList{});
    EXPECT_EQ(rooms->Tree()->topLevelItem(0)->text(0), "No Room");

    CPipingViewWidget* view = Frame()->PipingView();
    ASSERT_TRUE(view->ToolBox());
    CToolBox* palette = view->ToolBox();
    CCheckBoxDlg* panel = view->CheckBoxPanel();
    const QRect diagram(view->mapToGlobal(QPoint(0, 0)), view->size());
    const auto show = [](const QRect& r) {
        return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height()).toStdString();
    };
    enum Shape { kAny, kSideBySide, kStacked };
    const auto check = [&](Shape shape) {
        const QRect first = box->frameGeometry();
        const QRect second = rooms->frameGeometry();
        for (const QRect& r : {first, second}) {
            EXPECT_TRUE(diagram.contains(r)) << show(diagram) << " " << show(r);
            EXPECT_TRUE(Frame()->geometry().contains(r)) << show(r);
            EXPECT_FALSE(r.intersects(palette->frameGeometry())) << show(r) << " " << show(palette->frameGeometry());
            EXPECT_FALSE(r.intersects(panel->frameGeometry())) << show(r) << " " << show(panel->frameGeometry());
            EXPECT_GE(r.width(), 256);
            EXPECT_GE(r.height(), 128);
        }
        EXPECT_FALSE(first.intersects(second)) << show(first) << " " << show(second);
        if (shape == kSideBySide) {
            EXPECT_EQ(first.top(), second.top());
            EXPECT_EQ(first.bottom(), diagram.bottom() - 5);
        } else if (shape == kStacked) {
            EXPECT_EQ(first.left(), second.left());
            EXPECT_LT(second.bottom(), first.top()); // the room box above
            EXPECT_EQ(first.bottom(), diagram.bottom() - 5);
            EXPECT_EQ(box->height(), 128);
            EXPECT_EQ(rooms->height(), 128);
        }
    };
    // The frame's first show: the palette left, the panel at the right edge,
    // both 150 below the diagram's top where that leaves them inside it,
    // else raised to end 5 above its bottom edge (on the 800 x 600 screen):
    // the boxes above them.
    const int paletteHeight = palette->frameGeometry().height();
    EXPECT_EQ(palette->frameGeometry().top(),
              std::max(diagram.top(), std::min(diagram.top() + 150, diagram.bottom() + 1 - 5 - paletteHeight)));
    EXPECT_LE(palette->frameGeometry().bottom(), diagram.bottom());
    check(kAny);
    SaveScreen("rooms-boxes-first-show");

    // The palette and the panel moved by hand, 150 below the diagram's top;
    // x from the diagram's left, -1 just right of the other; the boxes at
    // their first size. Widths are
    // outer ones: the platform may draw a frame around each window.
    const int frame = box->frameGeometry().width() - box->width();
    const int paletteWidth = palette->frameGeometry().width();
    const int least = 256 + frame, first = 300 + frame;
    const struct {
        const char* name;
        int paletteX, panelX;
        Shape shape;
    } cases[] = {
        {"palette-left-room-for-both", 5, 5 + paletteWidth + 5 + 2 * least + 5 + 5, kSideBySide},
        {"palette-left-narrow-gap", 5, 5 + paletteWidth + 5 + first + 5, kStacked},
        {"palette-right-of-the-panel", -1, 2 * first + 5 + 5 + 5, kSideBySide},
        {"panel-left-palette-right-narrow-gap", -1, 5, kAny},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        box->resize(300, 240);
        rooms->resize(300, 240);
        const int y = diagram.top() + 150;
        palette->move(c.paletteX < 0 ? c.paletteX : diagram.left() + c.paletteX, y);
        panel->move(c.panelX < 0 ? c.panelX : diagram.left() + c.panelX, y);
        if (c.paletteX < 0)
            palette->move(panel->frameGeometry().right() + 6, y);
        if (c.panelX < 0)
            panel->move(palette->frameGeometry().right() + 6, y);
        box->PlaceByDefault();
        rooms->PlaceByDefault();
        check(c.shape);
        SaveScreen((std::string("rooms-boxes-") + c.name).c_str());
    }
}
