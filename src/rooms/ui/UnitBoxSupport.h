#pragma once
#include <algorithm>
#include <array>
#include <optional>
#include <QApplication>
#include <QEvent>
#include <QListWidget>
#include <QMouseEvent>
#include <QScreen>
#include "services/QuorPipingApp.h"
#include "services/WindowPlacement.h"
#include "app/ui/DialogPlacement.h"
#include "rooms/UnitBoxLayout.h"
#include "views/ui/PipingViewWidget.h"
#include "views/ui/ToolBox.h"
#include "views/ui/CheckBoxDlg.h"

// What the two unit boxes beside the diagram share: the list's drag start,
// the stored placement and the watcher of the main window.
namespace unitbox {

// Starts beginDrag(row) once the left button pressed on a row has moved
// the drag distance; true when it did, so the list does not also react.
template <class BeginDrag>
bool FilterListDrag(QListWidget* list, QEvent* event, QPoint* pressPos, int* pressRow, BeginDrag beginDrag)
{
    if (event->type() == QEvent::MouseButtonPress) {
        auto* e = static_cast<QMouseEvent*>(event);
        QListWidgetItem* item = list->itemAt(e->position().toPoint());
        *pressRow = e->button() == Qt::LeftButton && item ? list->row(item) : -1;
        *pressPos = e->position().toPoint();
    } else if (event->type() == QEvent::MouseMove && *pressRow >= 0) {
        auto* e = static_cast<QMouseEvent*>(event);
        if ((e->buttons() & Qt::LeftButton)
            && (e->position().toPoint() - *pressPos).manhattanLength() >= QApplication::startDragDistance()) {
            const int row = *pressRow;
            *pressRow = -1;
            beginDrag(row);
            return true;
        }
    } else if (event->type() == QEvent::MouseButtonRelease) {
        *pressRow = -1;
    }
    return false;
}

inline void StorePlacement(const QWidget* box, int (CQuorPipingApp::*set)(const CWindowPlacement&))
{
    CQuorPipingApp* app = QuorApp();
    if (!app)
        return;
    (app->*set)(PlacementOfWindow(box));
}

// An empty or damaged stored rectangle is ignored; a small one grows to the
// box's least size. False when nothing was applied.
inline bool RestorePlacement(QWidget* box, int (CQuorPipingApp::*get)(CWindowPlacement*) const)
{
    CQuorPipingApp* app = QuorApp();
    CWindowPlacement wp;
    return app && (app->*get)(&wp) && ApplyPlacementToWindow(box, wp);
}

// Boxes without a stored placement stand inside the diagram, clear of the
// palette, the check-box panel and a unit box that keeps its own place
// (others), wherever they float (ArrangeUnitBoxes: along the bottom edge
// where it has room, side by side or stacked), and never past the frame's
// edges; where the diagram has no such place at their labels' widths, on
// the screen where it has one. A new diagram grows from the top left, so the bottom stays clear
// longest. boxes holds the ones placed now by slot, null for a slot whose
// box keeps its place; each is placed at the size it has, so a box widened
// for its labels is widened before, and is narrowed to no less than its
// least width (leastWidths, by slot; 0 for its minimum).
//
// DefaultPlaces gives the outer rectangles (with the frames) the boxes would
// take, by slot, without moving them; empty without a view or a box.
inline std::optional<std::array<QRect, 2>> DefaultPlaces(const std::array<const QWidget*, 2>& boxes,
                                                         const CPipingViewWidget* view,
                                                         const QList<const QWidget*>& others,
                                                         const std::array<int, 2>& leastWidths)
{
    if (!view)
        return std::nullopt;
    constexpr int kGap = 5;
    const QRect diagram(view->mapToGlobal(QPoint(0, 0)), view->size());
    QList<QRect> covered;
    if (const CToolBox* palette = view->ToolBox(); palette && palette->isVisible())
        covered.append(WindowFrameRect(palette));
    if (const QWidget* panel = view->CheckBoxPanel(); panel && panel->isVisible())
        covered.append(WindowFrameRect(panel));
    for (const QWidget* other : others)
        if (other && other->isVisible())
            covered.append(WindowFrameRect(other));
    const QWidget* any = boxes[0] ? boxes[0] : boxes[1];
    if (!any)
        return std::nullopt;
    // The window frame around a box, as it will be once framed: sized
    // without it, stacked boxes overlap by a title bar. A slot placed later
    // is kept at the size of the one placed now.
    std::array<QSize, 2> frame, preferred, least;
    QSize minimum;
    for (size_t i = 0; i < 2; ++i) {
        const QWidget* box = boxes[i] ? boxes[i] : any;
        const int leastWidth = boxes[i] ? leastWidths[i] : leastWidths[boxes[0] ? 0 : 1];
        frame[i] = WindowFrameRect(box).size() - box->geometry().size();
        // Its layout keeps it no lower than its hint, whatever minimum is set
        // before it first shows: stacked lower, it would reach into the other.
        const QSize boxMinimum(box->minimumSize().width(),
                               std::max(box->minimumSize().height(), box->minimumSizeHint().height()));
        preferred[i] = box->size() + frame[i];
        least[i] = boxMinimum.expandedTo(QSize(leastWidth, 0)) + frame[i];
        minimum = minimum.expandedTo(boxMinimum + frame[i]);
    }
    std::array<QRect, 2> at = ArrangeUnitBoxes(diagram, covered, preferred, least, kGap);
    const auto coversAny = [&covered](const std::array<QRect, 2>& r) {
        for (const QRect& c : covered)
            if (r[0].intersects(c) || r[1].intersects(c))
                return true;
        return false;
    };
    // A diagram with no clear place at the widths their labels need (a
    // first start's small window on a wide screen) leaves them to the
    // screen, which may have that room beside the other tool windows; only
    // where it has none either are they narrowed (their trees then scroll)
    // rather than laid over another tool window.
    QRect within = view->window()->geometry();
    if (coversAny(at)) {
        // Beside the frame's window, no lower than its bottom edge: at the
        // screen's own edge the window manager's first moves of the frame,
        // which the tool windows follow, would push one into the other.
        QRect screen = view->screen() ? view->screen()->availableGeometry() : QRect();
        screen.setBottom(std::min(screen.bottom(), std::max(within.bottom(), screen.top() + least[0].height() + least[1].height() + 3 * kGap)));
        const std::array<QRect, 2> beside = ArrangeUnitBoxes(screen, covered, preferred, least, kGap);
        if (!screen.isEmpty() && !coversAny(beside) && screen.contains(beside[0]) && screen.contains(beside[1])) {
            at = beside;
            within = screen;
        } else {
            at = ArrangeUnitBoxes(diagram, covered, preferred, minimum, kGap);
        }
    }
    for (size_t i = 0; i < 2; ++i) {
        const QWidget* box = boxes[i];
        if (!box)
            continue;
        // The size the box takes: no less than its own minimum.
        const QSize inner = (at[i].size() - frame[i]).expandedTo(box->minimumSize());
        QRect outer(at[i].topLeft(), inner + frame[i]);
        // Inside the frame's window as well (the screen's, for a place taken
        // there), where the diagram was too small.
        outer.moveLeft(std::max(within.left(), std::min(outer.left(), within.left() + within.width() - outer.width())));
        outer.moveTop(std::max(within.top(), std::min(outer.top(), within.top() + within.height() - outer.height())));
        at[i] = outer;
    }
    return at;
}

inline void PlaceAlongDiagramBottom(const std::array<QWidget*, 2>& boxes, const CPipingViewWidget* view,
                                    const QList<const QWidget*>& others, const std::array<int, 2>& leastWidths)
{
    const std::optional<std::array<QRect, 2>> at = DefaultPlaces({boxes[0], boxes[1]}, view, others, leastWidths);
    if (!at)
        return;
    for (size_t i = 0; i < 2; ++i) {
        QWidget* box = boxes[i];
        if (!box)
            continue;
        const QSize frame = WindowFrameRect(box).size() - box->geometry().size();
        box->resize((*at)[i].size() - frame);
        MoveWindowFrameTo(box, (*at)[i].topLeft());
    }
}

// Stores the box's placement when the frame closes and applies the stored
// one when the frame first shows, where the box is shown as well.
template <class Box>
class CFrameWatcher : public QObject {
public:
    CFrameWatcher(Box* box, QObject* parent) : QObject(parent), m_box(box) {}
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Close) {
            m_box->StorePlacement();
        } else if (event->type() == QEvent::Show && m_first) {
            m_first = false;
            // Without a stored placement the box takes its place once it
            // is filled and widened for its labels, as it shows.
            if (!m_box->RestorePlacement())
                m_box->PlaceByDefaultAsItShows();
            // Shown at the first show, empty or not, as the View flag starts set.
            m_box->SetShown(true);
        }
        return QObject::eventFilter(watched, event);
    }

private:
    Box* m_box;
    bool m_first = true;
};

} // namespace unitbox
