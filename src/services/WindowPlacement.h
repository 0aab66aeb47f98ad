#pragma once
#include <optional>
#include <QByteArray>
#include <QList>
#include <QMargins>
#include <QRect>
#include "EngineExport.h"
#include "framework/Geometry.h"
#include "framework/Types.h"

// A window's placement as the settings store it: the platform's 44-byte
// record (length, flags, show command, minimised and maximised positions,
// normal rectangle), each field a little-endian 32-bit integer.
struct QUORENGINE_API CWindowPlacement {
    static constexpr int kSize = 44;

    DWORD length = kSize;
    DWORD flags = 0;
    DWORD showCmd = 0;
    CPoint minPosition;
    CPoint maxPosition;
    CRect normalPosition;

    QByteArray ToBytes() const;
    // False (out untouched) unless the record is exactly 44 bytes.
    static bool FromBytes(const QByteArray& bytes, CWindowPlacement* out);

    // Where a window of the stored normal rectangle can be shown on the given
    // screens' available areas: none for a rectangle without a width or a
    // height (or one too large to be a rectangle at all); else the rectangle
    // cut to its screen's size and moved onto the screen it overlaps most,
    // the first when it overlaps none. Computed without overflow.
    static std::optional<QRect> OnScreen(const CRect& stored, const QList<QRect>& screens);
    // The record kept for a window whose normal (not maximised) client area
    // is `client`: the client's rectangle, never the frame's, since a window
    // manager frames a window only after the program placed it, and a
    // rectangle read back as the other one moves the window by the frame at
    // each start.
    static CWindowPlacement OfClient(const QRect& client, DWORD showCmd);
    // The client area a window is given for a stored record: none for a
    // damaged record (a length field other than the record's size) or a
    // rectangle without width or height; else at least `least`, no more than
    // its screen less the frame, moved so that the window with its frame lies
    // whole on the screen it overlaps most (the first when none).
    static std::optional<QRect> ClientOnScreen(const CWindowPlacement& stored, QSize least, const QMargins& frame,
                                               const QList<QRect>& screens);
    // A window of the given size at a wanted top left corner, moved as
    // little as needed to lie on the screen it overlaps most.
    static QRect KeepOnScreen(QPoint topLeft, QSize size, const QList<QRect>& screens);
    // The available areas of the screens the program runs on.
    static QList<QRect> AvailableScreenAreas();

    friend bool operator==(const CWindowPlacement&, const CWindowPlacement&) = default;
};
