#pragma once
#include <QByteArray>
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

    friend bool operator==(const CWindowPlacement&, const CWindowPlacement&) = default;
};
