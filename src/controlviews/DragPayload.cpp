/*
 * Wraps a record's key for a drag and cuts it out again purely by length, so writer and reader
 * must agree on the prefix and the two-character tail.
 */
#include "controlviews/DragPayload.h"
#include <QMimeData>
#include "catalogue/GeneralSpec.h"

QString MakeDragPayloadText(const CGeneralSpec& spec)
{
    return QLatin1String(kDragPayloadPrefix) + spec.GetKey() + QStringLiteral("__");
}

void WriteDragPayload(QMimeData* data, const CGeneralSpec& spec)
{
    if (!data)
        return;
    data->clear();
    data->setText(MakeDragPayloadText(spec));
}

QString StripDragPayload(const QString& text)
{
    // The array size counts the closing null, so 12 - 1 gives 11; a 13-character text yields an
    // empty key.
    const int prefix = int(sizeof(kDragPayloadPrefix)) - 1;
    if (text.size() < prefix + 2)
        return QString();
    return text.mid(prefix, text.size() - prefix - 2);
}

bool ReadDragPayload(const QMimeData* data, QString* keyText)
{
    if (!data || !data->hasText())
        return false;
    if (keyText)
        *keyText = StripDragPayload(data->text());
    return true;
}
