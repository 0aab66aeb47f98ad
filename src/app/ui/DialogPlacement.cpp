#include "app/ui/DialogPlacement.h"

#include <algorithm>
#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFontMetrics>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLayout>
#include <QMainWindow>
#include <QScreen>
#include <climits>

namespace {
// The window a parentless dialog belongs over: the visible main window.
QWidget* MainWindow()
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (qobject_cast<QMainWindow*>(w) && w->isVisible())
            return w;
    return nullptr;
}

const WindowFrameSource* g_frameSource = nullptr;

// The window manager's frame around a window's client area: taken from a
// shown window when there is one, else a usual title bar and border.
QMargins FrameMargins(const QWidget* shown)
{
    if (g_frameSource)
        return shown && shown->isVisible() ? g_frameSource->frameOf(shown) : QMargins();
    if (shown && shown->isVisible()) {
        const QRect frame = shown->frameGeometry();
        const QRect client = shown->geometry();
        return QMargins(client.left() - frame.left(), client.top() - frame.top(), frame.right() - client.right(),
                        frame.bottom() - client.bottom());
    }
    return {};
}
} // namespace

namespace {
// The dialog's own frame once it has one, else its parent's.
QMargins ExpectedFrameOf(const QWidget* dialog, const QMargins& parents)
{
    const QMargins own = FrameMargins(dialog);
    return own.isNull() ? parents : own;
}
} // namespace

void WidenForTitle(QDialog* dialog, int widest)
{
    // A title bar holds the window's icon and the buttons it asks for
    // (three unless it chooses) beside the title in a bold face, centred,
    // and the window system cut a longer title short (a theme's face runs a
    // little wider than the dialog's: the margin). Not a tool window: its
    // owner sizes it (the palette to its buttons).
    if (!dialog || !dialog->isWindow() || dialog->windowType() == Qt::Tool)
        return;
    const QString title = dialog->windowTitle();
    if (title.isEmpty())
        return;
    QFont bold = dialog->font();
    bold.setBold(true);
    const Qt::WindowFlags flags = dialog->windowFlags();
    const int buttons = !(flags & Qt::CustomizeWindowHint)
        ? 3
        : int(bool(flags & Qt::WindowCloseButtonHint)) + int(bool(flags & Qt::WindowMinimizeButtonHint))
            + int(bool(flags & Qt::WindowMaximizeButtonHint));
    QWidget* over = dialog->parentWidget() ? dialog->parentWidget()->window() : MainWindow();
    const QMargins own = ExpectedFrameOf(dialog, FrameMargins(over == dialog ? nullptr : over));
    const int wanted = std::min(QFontMetrics(bold).horizontalAdvance(title) + (1 + buttons) * 24 + 32 - own.left() - own.right(),
                                widest);
    if (dialog->width() >= wanted)
        return;
    // A box that sizes itself to its text (a message box) holds a fixed
    // width: it gets a wider one.
    if (dialog->minimumWidth() == dialog->maximumWidth()) {
        // It sizes itself again at its next layout request, to what its
        // layout needs at least: its row of buttons asks for the width.
        if (QLayout* l = dialog->layout()) {
            if (auto* buttons = dialog->findChild<QDialogButtonBox*>(); buttons && buttons->parentWidget() == dialog) {
                const QMargins m = l->contentsMargins();
                buttons->setMinimumWidth(std::max(buttons->minimumWidth(), wanted - m.left() - m.right()));
            }
        }
        dialog->setFixedWidth(wanted);
        return;
    }
    dialog->resize(std::min(wanted, dialog->maximumWidth()), dialog->height());
}

void PlaceDialogOnScreen(QDialog* dialog, bool placedItself)
{
    if (!dialog || !dialog->isWindow())
        return;
    QWidget* over = dialog->parentWidget() ? dialog->parentWidget()->window() : MainWindow();
    if (over == dialog)
        over = nullptr;
    QScreen* screen = over ? over->screen() : dialog->screen();
    if (!screen)
        return;
    const QMargins frame = FrameMargins(over);
    const QRect area = screen->availableGeometry().marginsRemoved(frame);
    if (area.isEmpty())
        return;

    // A form taller than the screen closes up its spacing first: the rows
    // stay, only the gaps between them shrink.
    if (dialog->minimumSizeHint().height() > area.height() && dialog->layout()) {
        for (QLayout* l : dialog->findChildren<QLayout*>()) {
            l->setSpacing(std::min(l->spacing(), 2));
            if (auto* grid = qobject_cast<QGridLayout*>(l))
                grid->setVerticalSpacing(std::min(grid->verticalSpacing(), 2));
            if (auto* form = qobject_cast<QFormLayout*>(l))
                form->setVerticalSpacing(std::min(form->verticalSpacing(), 2));
            const QMargins m = l->contentsMargins();
            l->setContentsMargins(std::min(m.left(), 4), std::min(m.top(), 2), std::min(m.right(), 4),
                                  std::min(m.bottom(), 2));
        }
        for (QGroupBox* box : dialog->findChildren<QGroupBox*>())
            if (box->layout())
                box->layout()->setContentsMargins(4, 2, 4, 2);
        dialog->layout()->activate();
        dialog->resize(dialog->width(), std::max(dialog->minimumSizeHint().height(), std::min(dialog->height(), area.height())));
    }

    WidenForTitle(dialog, area.width());

    // Cut to the screen: the layout keeps what its rows need.
    QSize size = dialog->size();
    const QSize cut(std::min(size.width(), area.width()), std::min(size.height(), area.height()));
    if (cut != size) {
        dialog->resize(cut.expandedTo(dialog->minimumSize()));
        size = dialog->size();
    }

    QPoint topLeft = dialog->geometry().topLeft();
    if (!placedItself) {
        const QRect base = over && over->isVisible() ? over->geometry() : screen->availableGeometry();
        topLeft = base.center() - QPoint(size.width() / 2, size.height() / 2);
    }
    const int x = std::clamp(topLeft.x(), area.left(), std::max(area.left(), area.left() + area.width() - size.width()));
    const int y = std::clamp(topLeft.y(), area.top(), std::max(area.top(), area.top() + area.height() - size.height()));
    if (QPoint(x, y) != dialog->geometry().topLeft())
        dialog->move(QPoint(x, y) - QPoint(frame.left(), frame.top()));
}

namespace {
// The frame a window has or will have: the known one, else a usual title
// bar and border where a window manager frames windows.
QMargins ExpectedFrame(const QWidget* window)
{
    QMargins known = WindowFrameMargins(window);
    // A maximized main window loses the side and bottom borders a tool
    // window keeps: its frame is no measure of one not yet framed.
    const QWidget* main = MainWindow();
    if (FrameMargins(window).isNull() && main && main != window
        && (main->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen)))
        known = {};
    const QString platform = QGuiApplication::platformName();
    const bool framed = g_frameSource ? g_frameSource->framesWindows
                                      : platform != QLatin1String("offscreen") && platform != QLatin1String("minimal");
    if (known.isNull() && framed)
        return QMargins(2, 24, 2, 5);
    return known;
}
} // namespace

void SetWindowFrameSource(const WindowFrameSource* source) { g_frameSource = source; }

QMargins WindowFrameMargins(const QWidget* window)
{
    if (window && window->isVisible()) {
        const QMargins own = FrameMargins(window);
        if (!own.isNull())
            return own;
    }
    const QWidget* main = MainWindow();
    return main && main != window ? FrameMargins(main) : QMargins();
}

QRect WindowFrameRect(const QWidget* window)
{
    return window ? window->geometry().marginsAdded(ExpectedFrame(window)) : QRect();
}

CWindowPlacement PlacementOfWindow(const QWidget* window, DWORD showCmd)
{
    const bool normal = !(window->windowState() & (Qt::WindowMaximized | Qt::WindowMinimized | Qt::WindowFullScreen));
    return CWindowPlacement::OfClient(normal ? window->geometry() : window->normalGeometry(), showCmd);
}

bool ApplyPlacementToWindow(QWidget* window, const CWindowPlacement& stored, bool keepSize)
{
    if (!window)
        return false;
    CWindowPlacement wp = stored;
    if (keepSize) {
        CRect& r = wp.normalPosition;
        if (r.right <= r.left || r.bottom <= r.top)
            return false;
        r.left = std::min(r.left, INT_MAX - window->width());
        r.top = std::min(r.top, INT_MAX - window->height());
        r.right = r.left + window->width();
        r.bottom = r.top + window->height();
    }
    if (window->layout())
        window->layout()->activate();
    const std::optional<QRect> client = CWindowPlacement::ClientOnScreen(
        wp, keepSize ? QSize() : window->minimumSize(), ExpectedFrame(window), CWindowPlacement::AvailableScreenAreas());
    if (!client)
        return false;
    window->setGeometry(*client);
    return true;
}

void MoveWindowFrameTo(QWidget* window, QPoint frameTopLeft)
{
    if (!window)
        return;
    const QMargins frame = ExpectedFrame(window);
    const QSize outer = window->size().grownBy(frame);
    const QRect at = CWindowPlacement::KeepOnScreen(frameTopLeft, outer, CWindowPlacement::AvailableScreenAreas());
    window->setGeometry(QRect(at.topLeft() + QPoint(frame.left(), frame.top()), window->size()));
}

void KeepWindowOnScreen(QWidget* window)
{
    if (!window)
        return;
    const QMargins frame = ExpectedFrame(window);
    MoveWindowFrameTo(window, window->geometry().topLeft() - QPoint(frame.left(), frame.top()));
}
