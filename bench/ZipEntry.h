#pragma once
// The entries of a zip file (a workbook) inflated, for the benchmarks that
// check what a written workbook holds. The file is read once and its
// entries found through its central directory: a check inside a timed loop
// costs a few milliseconds, not a scan of the file per entry.
#include <algorithm>
#include <cstring>
#include <map>
#include <string>
#include <QByteArray>
#include <QFile>
#include <QString>
#include <zlib.h>

namespace tess_bench {

// Every entry whose name begins with `prefix`, inflated, by name; an entry
// that cannot be read is left out.
inline std::map<std::string, QByteArray> ZipEntries(const QString& path, const char* prefix)
{
    std::map<std::string, QByteArray> entries;
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return entries;
    const QByteArray zip = f.readAll();
    const auto u16 = [&zip](qsizetype at) {
        return at >= 0 && at + 2 <= zip.size() ? unsigned(uchar(zip[at])) | unsigned(uchar(zip[at + 1])) << 8 : 0u;
    };
    const auto u32 = [&u16](qsizetype at) { return u16(at) | u16(at + 2) << 16; };
    // The end record lies in the last bytes of the file.
    const qsizetype end = zip.lastIndexOf(QByteArray("PK\x05\x06", 4));
    if (end < 0)
        return entries;
    const unsigned count = u16(end + 10);
    qsizetype at = qsizetype(u32(end + 16));
    const size_t wanted = std::strlen(prefix);
    for (unsigned i = 0; i < count && at + 46 <= zip.size() && u32(at) == 0x02014b50; ++i) {
        const unsigned method = u16(at + 10), packed = u32(at + 20), size = u32(at + 24);
        const unsigned nameLength = u16(at + 28), extra = u16(at + 30), comment = u16(at + 32);
        const qsizetype local = qsizetype(u32(at + 42));
        const std::string name(zip.constData() + at + 46, std::min<qsizetype>(nameLength, zip.size() - at - 46));
        at += 46 + nameLength + extra + comment;
        if (name.compare(0, wanted, prefix) != 0)
            continue;
        const qsizetype data = local + 30 + u16(local + 26) + u16(local + 28);
        if (data + packed > zip.size())
            continue;
        if (method == 0) {
            entries[name] = zip.mid(data, packed);
            continue;
        }
        QByteArray out(qsizetype(size), '\0');
        z_stream z;
        std::memset(&z, 0, sizeof z);
        if (inflateInit2(&z, -MAX_WBITS) != Z_OK)
            continue;
        z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(zip.constData() + data));
        z.avail_in = packed;
        z.next_out = reinterpret_cast<Bytef*>(out.data());
        z.avail_out = size;
        const int result = inflate(&z, Z_FINISH);
        inflateEnd(&z);
        if (result == Z_STREAM_END)
            entries[name] = out;
    }
    return entries;
}

// One entry inflated; empty when it is not there.
inline QByteArray ZipEntry(const QString& path, const char* name)
{
    const auto entries = ZipEntries(path, name);
    const auto it = entries.find(name);
    return it != entries.end() ? it->second : QByteArray();
}

// The drawings of a workbook that show at least one picture: each diagram
// sheet has a drawing of its own (one picture, or the parts of a cut one).
inline int DrawingsWithPictures(const QString& path)
{
    int shown = 0;
    for (const auto& [name, xml] : ZipEntries(path, "xl/drawings/drawing"))
        if (name.size() > 4 && name.compare(name.size() - 4, 4, ".xml") == 0 && xml.contains("<xdr:pic>"))
            ++shown;
    return shown;
}

} // namespace tess_bench
