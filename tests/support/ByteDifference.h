#pragma once
#include <algorithm>
#include <string>
#include <QByteArray>

// Empty when the bytes are the same; else the sizes, where they first
// differ and the bytes there (now / before) and just before it, as hex: a
// failed byte-for-byte check says where instead of dumping both.
inline std::string ByteDifference(const QByteArray& now, const QByteArray& before)
{
    if (now == before)
        return {};
    qsizetype i = 0;
    while (i < now.size() && i < before.size() && now[i] == before[i])
        ++i;
    return "sizes " + std::to_string(now.size()) + "/" + std::to_string(before.size()) + ", first difference at "
           + std::to_string(i) + ": " + now.mid(i, 16).toHex(' ').toStdString() + " / "
           + before.mid(i, 16).toHex(' ').toStdString() + " after "
           + before.mid(std::max<qsizetype>(0, i - 32), 32).toHex(' ').toStdString();
}
