/*
 * Turns numeric ids into pictures, toolbox button faces and drag cursors from the bitmap
 * resources; both cursor functions end in CursorOf, which falls back to a system cursor.
 */
#include "controlviews/ui/ToolboxPictures.h"

#include <QToolButton>
#include "catalogue/ItemKind.h"
#include "services/GraphicsContext.h"

QPixmap ToolboxPicture(int id)
{
    return QPixmap(BitmapResourcePath(id));
}

void SetPictureButton(QToolButton* button, int id)
{
    const QPixmap picture = ToolboxPicture(id);
    button->setIcon(QIcon(picture));
    // Without a picture the icon area is 55 x 35, so the button is still fixed at 61 x 41.
    const QSize size = picture.isNull() ? QSize(55, 35) : picture.size();
    button->setIconSize(size);
    button->setFixedSize(size + QSize(6, 6));
}

namespace {
QCursor CursorOf(const QPixmap& picture, bool allowed)
{
    if (picture.isNull())
        return QCursor(allowed ? Qt::DragCopyCursor : Qt::ForbiddenCursor);
    return QCursor(picture, 1, 1);
}
} // namespace

QCursor DragCursor(int id, bool allowed)
{
    return CursorOf(QPixmap(QStringLiteral(":/bitmaps/cursor/%1.png").arg(id)), allowed);
}

QCursor ItemKindDragCursor(int itemKind, bool allowed)
{
    // An id of 0 or less becomes a null picture, which makes CursorOf choose the system cursor.
    const int id = GetItemBitmapId(ItemKind(itemKind), allowed ? kViewCursorDrop : kViewCursorNo);
    return CursorOf(id > 0 ? QPixmap(BitmapResourcePath(id)) : QPixmap(), allowed);
}
