#pragma once
// One entry of a zip file (a workbook) inflated, for the benchmarks that
// check what a written workbook holds; empty when it is not there.
#include <cstring>
#include <string>
#include <QByteArray>
#include <QFile>
#include <QString>
#include <zlib.h>

namespace tess_bench {

inline QByteArray ZipEntry(const QString& path, const char* name)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    const QByteArray zip = f.readAll();
    const auto u16 = [&zip](qsizetype at) {
        return at + 2 <= zip.size() ? unsigned(uchar(zip[at])) | unsigned(uchar(zip[at + 1])) << 8 : 0u;
    };
    const auto u32 = [&u16](qsizetype at) { return u16(at) | u16(at + 2) << 16; };
    const QByteArray wanted(name);
    // The central directory names each entry with its sizes and place.
    for (qsizetype at = zip.indexOf("PK\x01\x02"); at >= 0; at = zip.indexOf("PK\x01\x02", at + 4)) {
        const unsigned method = u16(at + 10), packed = u32(at + 20), size = u32(at + 24);
        const unsigned nameLength = u16(at + 28);
        const qsizetype local = qsizetype(u32(at + 42));
        if (zip.mid(at + 46, nameLength) != wanted)
            continue;
        const qsizetype data = local + 30 + u16(local + 26) + u16(local + 28);
        if (data + packed > zip.size())
            return {};
        if (method == 0)
            return zip.mid(data, packed);
        QByteArray out(qsizetype(size), '\0');
        z_stream z;
        std::memset(&z, 0, sizeof z);
        if (inflateInit2(&z, -MAX_WBITS) != Z_OK)
            return {};
        z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(zip.constData() + data));
        z.avail_in = packed;
        z.next_out = reinterpret_cast<Bytef*>(out.data());
        z.avail_out = size;
        const int result = inflate(&z, Z_FINISH);
        inflateEnd(&z);
        return result == Z_STREAM_END ? out : QByteArray();
    }
    return {};
}

// The drawings of a workbook that show at least one picture: each diagram
// sheet has a drawing of its own (one picture, or the parts of a cut one).
inline int DrawingsWithPictures(const QString& path)
{
    int shown = 0;
    for (int n = 1;; ++n) {
        const QByteArray drawing = ZipEntry(path, ("xl/drawings/drawing" + std::to_string(n) + ".xml").c_str());
        if (drawing.isEmpty())
            return shown;
        if (drawing.contains("<xdr:pic>"))
            ++shown;
    }
}

} // namespace tess_bench
