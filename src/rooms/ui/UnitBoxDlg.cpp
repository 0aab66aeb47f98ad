#include "rooms/ui/UnitBoxDlg.h"

#include <QCloseEvent>
#include <QHeaderView>
#include <QListWidget>
#include <QMenu>
#include <QScreen>
#include <QScrollBar>
#include <functional>
#include <optional>
#include <QTreeWidget>
#include <array>
#include "app/CmdUI.h"
#include "app/ui/MainFrame.h"
#include "document/ProjectDoc.h"
#include "app/ui/SplitterControl.h"
#include "services/WindowPlacement.h"
#include "rooms/ui/UnitBoxSupport.h"
#include "views/ui/PipingViewWidget.h"

namespace {
constexpr int kSplitterId = 1032;
constexpr int kMinWidth = 256;
constexpr int kMinHeight = 128;
// The box's first size and its tree's: what is left beside the tree (the
// bar and the list) is the list's share a wider tree never takes.
constexpr int kDefaultWidth = 300;
constexpr int kDefaultHeight = 240;
constexpr int kDefaultTreeWidth = 110;
} // namespace

CUnitBoxDlg::CUnitBoxDlg(QWidget* parent, int slot, GetPlacement get, SetPlacement set)
    : CQuorDialog(parent), m_slot(slot), m_getPlacement(get), m_setPlacement(set)
{
}

void CUnitBoxDlg::SetUpBox(QTreeWidget* tree, CSplitterControl* bar, QListWidget* list)
{
    m_tree = tree;
    m_list = list;
    setWindowFlags(Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint);
    setAttribute(Qt::WA_ShowWithoutActivating);
    setModal(false);
    setMinimumSize(kMinWidth, kMinHeight);
    resize(kDefaultWidth, kDefaultHeight);

    tree->setHeaderHidden(true);
    // A label longer than the widest box (a third of the screen) is read by
    // scrolling sideways, not cut: the column is as wide as its labels.
    tree->header()->setStretchLastSection(false);
    tree->header()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    tree->setRootIsDecorated(true);
    tree->setSelectionMode(QAbstractItemView::SingleSelection);
    tree->setContextMenuPolicy(Qt::CustomContextMenu);
    tree->setFixedWidth(kDefaultTreeWidth);

    bar->CreateBar(QRect(0, 0, CSplitterControl::kThickness, 100), this, kSplitterId);
    bar->setFixedWidth(CSplitterControl::kThickness);
    bar->SetDragRange(10, 150);
    connect(bar, &CSplitterControl::Notify, this, [this](int, int code, int distance) {
        if (code != CSplitterControl::kNotifyMoved)
            return;
        m_tree->setFixedWidth(std::max(10, m_tree->width() + distance));
        update();
    });

    list->setViewMode(QListView::IconMode);
    list->setFlow(QListView::LeftToRight);
    list->setResizeMode(QListView::Adjust);
    list->setMovement(QListView::Static);
    list->setWrapping(true);
    list->setIconSize(QSize(72, 16));
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->setDragEnabled(false);
    list->setContextMenuPolicy(Qt::CustomContextMenu);
    list->viewport()->installEventFilter(this);

    connect(list, &QWidget::customContextMenuRequested, this, [this](const QPoint& pos) {
        if (std::unique_ptr<QMenu> menu = MakeListMenu())
            menu->exec(m_list->viewport()->mapToGlobal(pos));
    });
    connect(tree, &QWidget::customContextMenuRequested, this, [this](const QPoint& pos) {
        if (std::unique_ptr<QMenu> menu = MakeTreeMenu())
            menu->exec(m_tree->viewport()->mapToGlobal(pos));
    });
}

bool CUnitBoxDlg::eventFilter(QObject* watched, QEvent* event)
{
    if (m_list && watched == m_list->viewport()
        && unitbox::FilterListDrag(m_list, event, &m_pressPos, &m_pressRow, [this](int row) { OnBeginDrag(row); }))
        return true;
    return CQuorDialog::eventFilter(watched, event);
}

void CUnitBoxDlg::SetShown(bool show)
{
    m_shown = show ? 1 : 0;
    if (show) {
        m_everShown = true;
        Refill();
        FitTreeToLabels();
        if (m_placeAsItShows) {
            m_placeAsItShows = false;
            PlaceByDefault();
        }
        this->show();
    } else {
        hide();
    }
}

void CUnitBoxDlg::FitTreeToLabels()
{
    if (!m_tree)
        return;
    // The widest label with its indentation, icon and the item's margins.
    int widest = 0;
    const QFontMetrics metrics(m_tree->font());
    std::function<void(QTreeWidgetItem*, int)> walk = [&](QTreeWidgetItem* item, int depth) {
        const int icon = item->icon(0).isNull() ? 0 : m_tree->iconSize().width() + 4;
        widest = std::max(widest, (depth + 1) * m_tree->indentation() + icon + metrics.horizontalAdvance(item->text(0)) + 12);
        for (int i = 0; i < item->childCount(); ++i)
            walk(item->child(i), depth + 1);
    };
    for (int i = 0; i < m_tree->topLevelItemCount(); ++i)
        walk(m_tree->topLevelItem(i), 0);
    const int chrome = 2 * m_tree->frameWidth() + m_tree->verticalScrollBar()->sizeHint().width();
    const int wanted = widest + chrome;
    if (wanted <= m_tree->width())
        return;
    // Wider, as far as the screen holds the box with its frame; never
    // narrower. (Held to a third of the screen, a box cut a long name with
    // half the screen free beside it.) Where it may not grow so far (other
    // tool windows, below) its tree scrolls sideways. The list keeps its
    // share of a default box, not of this one: a box restored at the width
    // an earlier widening gave it already holds the wider tree, and counting
    // its list as that much wider again grew the box at every start while
    // the tree stayed cut.
    const int others = kDefaultWidth - kDefaultTreeWidth;
    const int screenWidth = WidestOnScreen();
    int tree = std::max(m_tree->width(), std::min(wanted, std::max(width(), screenWidth) - others));
    int grown = std::max(width(), std::min(screenWidth, tree + others));
    // Growing to the right would cover a tool window it left clear (the
    // other box, the panel): it grows to the left, or partly to the left,
    // or stands just beside that window within its growth, whichever moves
    // it least and covers nothing new; where no such place is, it grows only as far as
    // is clear (its tree then scrolls sideways). So too as it is restored
    // at a start, not yet shown; a box placed by default after its
    // widening needs none of this.
    const QRect before = WindowFrameRect(this);
    const int growth = grown - width();
    int x = before.left();
    if (growth > 0 && !m_placeAsItShows) {
        constexpr int kGap = 5;
        const QList<const QWidget*> tools = OtherToolWindows();
        const QRect screenArea = this->screen() ? this->screen()->availableGeometry() : QRect();
        const auto clear = [&](int left, int by) {
            const QRect r(QPoint(left, before.top()), QSize(before.width() + by, before.height()));
            if (screenArea.isValid() && (r.left() < screenArea.left() || r.right() > screenArea.right()))
                return false;
            // Covering no more of any than before: a frame not yet drawn is
            // assumed, and may touch its neighbour by a pixel or two.
            const auto area = [](const QRect& a) { return qint64(a.width()) * a.height(); };
            for (const QWidget* tool : tools)
                if (const QRect t = WindowFrameRect(tool); area(r.intersected(t)) > area(before.intersected(t)))
                    return false;
            return true;
        };
        if (!clear(x, growth) && PlaceAgainWithDefaultNeighbour(grown, tree)) {
            KeepWindowOnScreen(this);
            return;
        }
        if (!clear(x, growth)) {
            QList<int> candidates;
            for (int step = 1; step <= growth; ++step)
                candidates.append(before.left() - step);
            for (const QWidget* tool : tools) {
                const QRect t = WindowFrameRect(tool);
                candidates << t.right() + 1 + kGap << t.left() - kGap - (before.width() + growth);
            }
            std::optional<int> best;
            // Moved no further than it grows: it stays where the user left it.
            for (int c : candidates)
                if (std::abs(c - x) <= growth && clear(c, growth) && (!best || std::abs(c - x) < std::abs(*best - x)))
                    best = c;
            if (best) {
                x = *best;
            } else {
                int by = growth;
                while (by > 0 && !clear(x, by))
                    --by;
                // The list keeps its share, and no less than the least its
                // layout takes beside the tree: less, and the box would
                // widen itself past what is clear.
                grown = width() + by;
                const int rest = std::max(others, minimumSizeHint().width() - m_tree->width());
                tree = std::max(m_tree->width(), std::min(tree, grown - rest));
            }
        }
    }
    resize(grown, height());
    if (m_placingByDefault)
        m_sizeToPlace = size();
    m_tree->setFixedWidth(tree);
    if (x != before.left())
        MoveWindowFrameTo(this, QPoint(x, before.top()));
    KeepWindowOnScreen(this);
}

CUnitBoxDlg* CUnitBoxDlg::OtherUnitBox() const
{
    if (parentWidget())
        for (CUnitBoxDlg* other : parentWidget()->findChildren<CUnitBoxDlg*>(Qt::FindDirectChildrenOnly))
            if (other != this && other->m_slot != m_slot)
                return other;
    return nullptr;
}

bool CUnitBoxDlg::PlaceAgainWithDefaultNeighbour(int width, int treeWidth)
{
    CUnitBoxDlg* other = OtherUnitBox();
    if (!m_view || !other || !other->isVisible() || !isVisible())
        return false;
    std::array<const QWidget*, 2> pair{};
    pair[size_t(m_slot)] = this;
    pair[size_t(other->m_slot)] = other;
    const auto leastWidths = [&] {
        std::array<int, 2> least{};
        least[size_t(m_slot)] = LeastWidthForLabels();
        least[size_t(other->m_slot)] = other->LeastWidthForLabels();
        return least;
    };
    // Both where the default rule puts them at the sizes they have: neither
    // was moved or sized by the user, so the rule may place them again.
    const QRect mine = WindowFrameRect(this);
    const QRect its = WindowFrameRect(other);
    const std::optional<std::array<QRect, 2>> now = unitbox::DefaultPlaces(pair, m_view, {}, leastWidths());
    // A window manager's frame differs by a few pixels from the one assumed
    // when they were first placed: near is where the rule puts them.
    const auto near = [](const QRect& a, const QRect& b) {
        constexpr int kFrameSlack = 8;
        return a.size() == b.size() && std::abs(a.left() - b.left()) <= kFrameSlack
               && std::abs(a.top() - b.top()) <= kFrameSlack;
    };
    if (!now || !near((*now)[size_t(m_slot)], mine) || !near((*now)[size_t(other->m_slot)], its))
        return false;
    // Placed again at the width the labels need: taken only where the rule
    // leaves the box that width over no other tool window.
    const QSize oldSize = size();
    const int oldTree = m_tree->width();
    resize(width, height());
    m_tree->setFixedWidth(treeWidth);
    const std::optional<std::array<QRect, 2>> then = unitbox::DefaultPlaces(pair, m_view, {}, leastWidths());
    const QRect screenArea = screen() ? screen()->availableGeometry() : QRect();
    bool fits = then && (*then)[size_t(m_slot)].width() >= WindowFrameRect(this).width()
                && !(*then)[0].intersects((*then)[1]);
    if (fits)
        for (const QRect& r : *then) {
            if (screenArea.isValid() && !screenArea.contains(r))
                fits = false;
            for (const QWidget* tool : OtherToolWindows())
                if (tool != other && r.intersects(WindowFrameRect(tool)))
                    fits = false;
        }
    if (!fits) {
        resize(oldSize);
        m_tree->setFixedWidth(oldTree);
        return false;
    }
    for (CUnitBoxDlg* box : {this, other}) {
        const QRect r = (*then)[size_t(box->m_slot)];
        const QSize frame = WindowFrameRect(box).size() - box->size();
        box->resize(r.size() - frame);
        MoveWindowFrameTo(box, r.topLeft());
    }
    return true;
}

int CUnitBoxDlg::WidestOnScreen() const
{
    const QScreen* screen = this->screen();
    if (!screen)
        return kDefaultWidth;
    const int frame = WindowFrameRect(this).width() - width();
    return std::max(kDefaultWidth, screen->availableGeometry().width() - frame);
}

int CUnitBoxDlg::LeastWidthForLabels() const
{
    // A tree widened for its labels keeps that width, and the list its
    // share beside it; a box of the first size may narrow to its least.
    if (!m_tree || m_tree->width() <= kDefaultTreeWidth)
        return minimumWidth();
    return std::max(minimumWidth(), std::min(WidestOnScreen(), m_tree->width() + kDefaultWidth - kDefaultTreeWidth));
}

QList<const QWidget*> CUnitBoxDlg::OtherToolWindows() const
{
    QList<const QWidget*> tools;
    if (const auto* frame = qobject_cast<const CMainFrame*>(parentWidget()))
        for (const QWidget* tool : frame->ToolWindows())
            if (tool != this)
                tools.append(tool);
    return tools;
}

void CUnitBoxDlg::closeEvent(QCloseEvent* event)
{
    // Only hidden: the box lives as long as the main window.
    event->ignore();
    SetShown(false);
}

void CUnitBoxDlg::reject()
{
    SetShown(false);
}

void CUnitBoxDlg::StorePlacement() const
{
    unitbox::StorePlacement(this, m_setPlacement);
}

void CUnitBoxDlg::PlaceByDefault()
{
    // Placed again in the same turn (beside the other box, which took its
    // place meanwhile), each box is placed from the size it had before the
    // first placement, not from what that one narrowed it to.
    if (!m_placingByDefault) {
        m_placingByDefault = true;
        m_sizeToPlace = size();
        QMetaObject::invokeMethod(this, [this] { m_placingByDefault = false; }, Qt::QueuedConnection);
    }
    std::array<QWidget*, 2> boxes{};
    boxes[size_t(m_slot)] = this;
    QList<const QWidget*> others;
    if (parentWidget()) {
        for (CUnitBoxDlg* other : parentWidget()->findChildren<CUnitBoxDlg*>(Qt::FindDirectChildrenOnly)) {
            if (other == this)
                continue;
            if (other->m_placingByDefault && !boxes[size_t(other->m_slot)])
                boxes[size_t(other->m_slot)] = other;
            else
                others.append(other);
        }
    }
    std::array<int, 2> least{};
    for (size_t i = 0; i < 2; ++i) {
        if (auto* box = static_cast<CUnitBoxDlg*>(boxes[i])) {
            box->resize(box->m_sizeToPlace);
            least[i] = box->LeastWidthForLabels();
        }
    }
    unitbox::PlaceAlongDiagramBottom(boxes, m_view, others, least);
}

bool CUnitBoxDlg::RestorePlacement()
{
    return unitbox::RestorePlacement(this, m_getPlacement);
}

void CUnitBoxDlg::Attach(CUnitBoxDlg* box, CMainFrame* frame, int viewCommand, bool roomBox)
{
    box->hide();
    box->SetDocument(frame->Document());
    box->SetPipingView(frame->PipingView());
    frame->installEventFilter(new unitbox::CFrameWatcher<CUnitBoxDlg>(box, box));
    frame->OnCommand(viewCommand, [box](int) { box->SetShown(!box->IsShownFlag()); });
    // With no system the box has nothing to list.
    frame->OnUpdateUI(viewCommand, [box, view = frame->PipingView()](CCmdUI& ui) {
        ui.Enable(view && view->SystemCount() > 0);
        ui.SetCheck(box->IsShownFlag());
    });
    // The other views hide the box and keep its View toggle for the return.
    frame->AddMainViewBox(
        box,
        [box](bool show) {
            if (show)
                box->SetShown(true);
            else
                box->hide();
        },
        [box] { return box->IsShownFlag() != 0; }, roomBox, [box] { box->SetShown(false); });
}

bool CUnitBoxDlg::WaitsForBuild() const
{
    return m_doc && m_doc->IsInBulkBuild();
}
