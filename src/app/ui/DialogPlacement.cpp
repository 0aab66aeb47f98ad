#include "app/ui/DialogPlacement.h"

#include <algorithm>
#include <QApplication>
#include <QDialog>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLayout>
#include <QMainWindow>
#include <QScreen>

namespace {
// The window a parentless dialog belongs over: the visible main window.
QWidget* MainWindow()
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (qobject_cast<QMainWindow*>(w) && w->isVisible())
            return w;
    return nullptr;
}

// The window manager's frame around a window's client area: taken from a
// shown window when there is one, else a usual title bar and border.
QMargins FrameMargins(const QWidget* shown)
{
    if (shown && shown->isVisible()) {
        const QRect frame = shown->frameGeometry();
        const QRect client = shown->geometry();
        return QMargins(client.left() - frame.left(), client.top() - frame.top(), frame.right() - client.right(),
                        frame.bottom() - client.bottom());
    }
    return {};
}
} // namespace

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
