#pragma once
#include <optional>
#include <QByteArray>
#include <QList>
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
    // A window of the given size at a wanted top left corner, moved as
    // little as needed to lie on the screen it overlaps most.
    static QRect KeepOnScreen(QPoint topLeft, QSize size, const QList<QRect>& screens);
    // The available areas of the screens the program runs on.
    static QList<QRect> AvailableScreenAreas();

    friend bool operator==(const CWindowPlacement&, const CWindowPlacement&) = default;
};
