/*
 * Converts a window placement to and from its fixed binary record. ToBytes and FromBytes must keep
 * the same field order, since a field's index alone sets its offset.
 */
#include "app/WindowPlacement.h"

#include <QtEndian>

namespace {
void Put(QByteArray& b, int index, qint32 v)
{
    // Index 3 lands at byte 12; the index is not checked, so it must stay within 0 to 10.
    qToLittleEndian<qint32>(v, b.data() + 4 * index);
}

qint32 Get(const QByteArray& b, int index)
{
    return qFromLittleEndian<qint32>(b.constData() + 4 * index);
}
} // namespace

QByteArray CWindowPlacement::ToBytes() const
{
    QByteArray b(kSize, '\0');
    const qint32 fields[11] = {qint32(length), qint32(flags), qint32(showCmd), minPosition.x, minPosition.y,
        maxPosition.x, maxPosition.y, normalPosition.left, normalPosition.top, normalPosition.right, normalPosition.bottom};
    for (int i = 0; i < 11; ++i)
        Put(b, i, fields[i]);
    return b;
}

bool CWindowPlacement::FromBytes(const QByteArray& bytes, CWindowPlacement* out)
{
    if (bytes.size() != kSize || !out)
        return false;
    CWindowPlacement p;
    // The stored length is taken as it is, not compared with kSize.
    p.length = DWORD(Get(bytes, 0));
    p.flags = DWORD(Get(bytes, 1));
    p.showCmd = DWORD(Get(bytes, 2));
    p.minPosition = {Get(bytes, 3), Get(bytes, 4)};
    p.maxPosition = {Get(bytes, 5), Get(bytes, 6)};
    p.normalPosition = CRect(Get(bytes, 7), Get(bytes, 8), Get(bytes, 9), Get(bytes, 10));
    *out = p;
    return true;
}
