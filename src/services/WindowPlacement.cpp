/*
 * Converts window placements to and from a record of eleven 32-bit fields, and finds a place on
 * the present screens for a stored or wanted rectangle. The placing functions share one path:
 * ScreenOf picks the screen, then Fit shrinks and moves the rectangle onto it. Right and bottom
 * edges are exclusive, and sums are taken in 64 bits so that extreme stored coordinates do not
 * overflow.
 */
#include "services/WindowPlacement.h"

#include <algorithm>
#include <QGuiApplication>
#include <QScreen>
#include <QtEndian>

namespace {
// The index counts fields, not bytes: field 7 starts at byte 28.
void Put(QByteArray& b, int index, qint32 v)
{
    qToLittleEndian<qint32>(v, b.data() + 4 * index);
}

qint32 Get(const QByteArray& b, int index)
{
    return qFromLittleEndian<qint32>(b.constData() + 4 * index);
}

// Works with left + width because QRect::right() is one less than the exclusive edge. Both sides
// are tested before the product counts, as two negative ones would give a positive area. A window
// from 1900 to 2100 shares 20 columns with a screen from 0 to 1920.
qint64 Overlap(qint64 l, qint64 t, qint64 r, qint64 b, const QRect& s)
{
    const qint64 w = std::min<qint64>(r, qint64(s.left()) + s.width()) - std::max<qint64>(l, s.left());
    const qint64 h = std::min<qint64>(b, qint64(s.top()) + s.height()) - std::max<qint64>(t, s.top());
    return w > 0 && h > 0 ? w * h : 0;
}

// The screen a rectangle (exclusive right and bottom) overlaps most; the first when none.
const QRect* ScreenOf(qint64 l, qint64 t, qint64 r, qint64 b, const QList<QRect>& screens)
{
    const QRect* best = nullptr;
    qint64 bestArea = 0;
    for (const QRect& s : screens) {
        // Fit would shrink a window to nothing on an empty screen area.
        if (s.isEmpty())
            continue;
        const qint64 area = Overlap(l, t, r, b, s);
        // The strict comparison keeps the earlier screen when two overlap equally.
        if (!best || area > bestArea) {
            best = &s;
            bestArea = area;
        }
    }
    return best;
}

// A window of size w x h (at most the screen's) placed at (l, t), moved onto the screen.
QRect Fit(qint64 l, qint64 t, qint64 w, qint64 h, const QRect& s)
{
    // The size is cut first, so the upper bound of each clamp cannot fall below the lower one. A
    // window 800 wide at 1500, on a screen from 0 to 1920, moves to 1120.
    w = std::min<qint64>(w, s.width());
    h = std::min<qint64>(h, s.height());
    const qint64 x = std::clamp<qint64>(l, s.left(), qint64(s.left()) + s.width() - w);
    const qint64 y = std::clamp<qint64>(t, s.top(), qint64(s.top()) + s.height() - h);
    return QRect(int(x), int(y), int(w), int(h));
}
} // namespace

QByteArray CWindowPlacement::ToBytes() const
{
    QByteArray b(kSize, '\0');
    // This order is the stored format; FromBytes reads the fields by the same indexes, so both
    // must change together.
    const qint32 fields[11] = {qint32(length), qint32(flags), qint32(showCmd), minPosition.x, minPosition.y,
        maxPosition.x, maxPosition.y, normalPosition.left, normalPosition.top, normalPosition.right, normalPosition.bottom};
    for (int i = 0; i < 11; ++i)
        Put(b, i, fields[i]);
    return b;
}

bool CWindowPlacement::FromBytes(const QByteArray& bytes, CWindowPlacement* out)
{
    // Only the size of the record is checked here; its length field is left to ClientOnScreen.
    if (bytes.size() != kSize || !out)
        return false;
    CWindowPlacement p;
    p.length = DWORD(Get(bytes, 0));
    p.flags = DWORD(Get(bytes, 1));
    p.showCmd = DWORD(Get(bytes, 2));
    p.minPosition = {Get(bytes, 3), Get(bytes, 4)};
    p.maxPosition = {Get(bytes, 5), Get(bytes, 6)};
    p.normalPosition = CRect(Get(bytes, 7), Get(bytes, 8), Get(bytes, 9), Get(bytes, 10));
    *out = p;
    return true;
}

std::optional<QRect> CWindowPlacement::OnScreen(const CRect& stored, const QList<QRect>& screens)
{
    const qint64 l = stored.left, t = stored.top, r = stored.right, b = stored.bottom;
    if (r <= l || b <= t)
        return std::nullopt;
    const QRect* screen = ScreenOf(l, t, r, b, screens);
    if (!screen)
        return std::nullopt;
    return Fit(l, t, r - l, b - t, *screen);
}

CWindowPlacement CWindowPlacement::OfClient(const QRect& client, DWORD showCmd)
{
    CWindowPlacement wp;
    wp.showCmd = showCmd;
    // The exclusive edges come from the width and height, since QRect::right() and bottom() name
    // the last column and row inside.
    wp.normalPosition = CRect(client.left(), client.top(), client.left() + client.width(), client.top() + client.height());
    return wp;
}

std::optional<QRect> CWindowPlacement::ClientOnScreen(const CWindowPlacement& stored, QSize least, const QMargins& frame,
                                                      const QList<QRect>& screens)
{
    if (stored.length != DWORD(kSize))
        return std::nullopt;
    const CRect& r = stored.normalPosition;
    const qint64 fl = frame.left(), ft = frame.top(), fr = frame.right(), fb = frame.bottom();
    // The frame is added before the fitting, so that the borders land on the screen too, and taken
    // off at the end. With a frame 8 wide, a client at 0 has its outer edge at -8; on a screen
    // starting at 0 that moves to 0, and the client comes back at 8.
    const qint64 l = qint64(r.left) - fl, t = qint64(r.top) - ft;
    const qint64 w = qint64(r.right) - r.left, h = qint64(r.bottom) - r.top;
    if (w <= 0 || h <= 0)
        return std::nullopt;
    // The least size first: grown after, a window kept on the screen by its
    // last column would grow off it again.
    const qint64 outerW = std::max<qint64>(w, least.width()) + fl + fr;
    const qint64 outerH = std::max<qint64>(h, least.height()) + ft + fb;
    const QRect* screen = ScreenOf(l, t, l + outerW, t + outerH, screens);
    if (!screen)
        return std::nullopt;
    const QRect outer = Fit(l, t, outerW, outerH, *screen);
    // On a screen no larger than the frame nothing would remain for the client, so each side is
    // held at 1 or more.
    return QRect(int(outer.left() + fl), int(outer.top() + ft), std::max<int>(1, int(outer.width() - fl - fr)),
                 std::max<int>(1, int(outer.height() - ft - fb)));
}

QRect CWindowPlacement::KeepOnScreen(QPoint topLeft, QSize size, const QList<QRect>& screens)
{
    const qint64 l = topLeft.x(), t = topLeft.y();
    const qint64 w = std::max(size.width(), 1), h = std::max(size.height(), 1);
    const QRect* screen = ScreenOf(l, t, l + w, t + h, screens);
    // Unlike OnScreen, this gives a rectangle even without a usable screen: the size is kept and
    // the position becomes the origin.
    if (!screen)
        return QRect(QPoint(0, 0), QSize(int(w), int(h)));
    return Fit(l, t, w, h, *screen);
}

QList<QRect> CWindowPlacement::AvailableScreenAreas()
{
    QList<QRect> areas;
    // The available geometry leaves out space reserved by the desktop, such as a taskbar, where
    // the platform reports it.
    for (const QScreen* screen : QGuiApplication::screens())
        areas.push_back(screen->availableGeometry());
    return areas;
}
