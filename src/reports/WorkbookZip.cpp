/*
 * Rebuilds a ZIP archive in memory and then saves it over the original path. The central directory
 * drives the loop: each record leads to its local header and data, and the entry is appended to a
 * new body while a matching record is appended to a new directory. Deflated sheets and drawings
 * are inflated, edited as text and deflated again on the way, and the other entries keep their
 * packed bytes. The file is written only after the last entry, so a false return, or an exception
 * from the callback, leaves it untouched.
 */
#include "reports/WorkbookZip.h"

#include <vector>
#include <QByteArray>
#include <QFile>
#include <zlib.h>
#include "framework/SaveFile.h"

namespace workbook_zip {
namespace {

// Little-endian, as ZIP stores its numbers: the bytes 50 4b 01 02 give 0x02014b50. The quint8
// casts keep bytes from 0x80 up from being sign-extended into the higher bits. The caller must
// make sure that all four bytes lie inside the array.
quint32 U32(const QByteArray& b, qsizetype at)
{
    return quint32(quint8(b[at])) | quint32(quint8(b[at + 1])) << 8 | quint32(quint8(b[at + 2])) << 16 |
           quint32(quint8(b[at + 3])) << 24;
}

quint16 U16(const QByteArray& b, qsizetype at)
{
    return quint16(quint8(b[at]) | quint8(b[at + 1]) << 8);
}

void Put16(QByteArray& b, quint16 v)
{
    b += char(v & 0xff);
    b += char(v >> 8);
}

void Put32(QByteArray& b, quint32 v)
{
    for (int i = 0; i < 4; ++i)
        b += char((v >> (8 * i)) & 0xff);
}

// Negative window bits select a raw deflate stream without the zlib header, which is how ZIP
// entries are packed. The output buffer has exactly the expected size, so one call must finish the
// stream; a stream that unpacks to more or fewer bytes fails.
bool Inflate(const QByteArray& raw, qsizetype size, QByteArray* out)
{
    out->resize(size);
    z_stream z{};
    if (inflateInit2(&z, -MAX_WBITS) != Z_OK)
        return false;
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(raw.constData()));
    z.avail_in = uInt(raw.size());
    z.next_out = reinterpret_cast<Bytef*>(out->data());
    z.avail_out = uInt(out->size());
    const int rc = inflate(&z, Z_FINISH);
    inflateEnd(&z);
    return rc == Z_STREAM_END && z.total_out == uLong(size);
}

bool Deflate(const QByteArray& in, QByteArray* out)
{
    z_stream z{};
    if (deflateInit2(&z, Z_BEST_SPEED, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY) != Z_OK)
        return false;
    // deflateBound gives the worst-case length for these settings, so a single Z_FINISH call can
    // complete; the buffer is cut to the bytes produced afterwards.
    out->resize(qsizetype(deflateBound(&z, uLong(in.size()))));
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(in.constData()));
    z.avail_in = uInt(in.size());
    z.next_out = reinterpret_cast<Bytef*>(out->data());
    z.avail_out = uInt(out->size());
    const int rc = deflate(&z, Z_FINISH);
    out->resize(qsizetype(z.total_out));
    deflateEnd(&z);
    return rc == Z_STREAM_END;
}

// Every <v> of a cell without a type attribute holds a number.
QByteArray ShortenNumbers(const QByteArray& xml)
{
    QByteArray out;
    out.reserve(xml.size());
    qsizetype from = 0;
    while (true) {
        // The space after the c keeps <col and <cols> from matching.
        const qsizetype cell = xml.indexOf("<c ", from);
        if (cell < 0)
            break;
        const qsizetype tagEnd = xml.indexOf('>', cell);
        if (tagEnd < 0)
            break;
        const QByteArrayView tag(xml.constData() + cell, tagEnd - cell);
        const bool typed = tag.contains(QByteArrayView(" t=\""));
        const qsizetype value = tagEnd + 1;
        // Cells with a type, empty cells closed in their own tag, and cells whose first child is
        // something else, such as a formula, are copied through the tag unchanged.
        if (typed || xml[tagEnd - 1] == '/' || !QByteArrayView(xml).sliced(value).startsWith("<v>")) {
            out.append(xml.constData() + from, value - from);
            from = value;
            continue;
        }
        const qsizetype start = value + 3;
        const qsizetype end = xml.indexOf("</v>", start);
        if (end < 0)
            break;
        bool ok = false;
        const double number = QByteArrayView(xml.constData() + start, end - start).toDouble(&ok);
        out.append(xml.constData() + from, start - from);
        // 0.30000000000000004 becomes 0.3; text that does not parse as a number is kept.
        if (ok)
            out += QByteArray::number(number, 'g', 15);
        else
            out.append(xml.constData() + start, end - start);
        // The closing </v> is not copied yet; it goes out with the next stretch or the tail.
        from = end;
    }
    // Also reached when a tag is cut short, so the unread rest is still kept.
    out.append(xml.constData() + from, xml.size() - from);
    return out;
}

bool IsSheet(const QByteArray& name)
{
    return name.startsWith("xl/worksheets/sheet") && name.endsWith(".xml");
}

bool IsDrawing(const QByteArray& name)
{
    return name.startsWith("xl/drawings/drawing") && name.endsWith(".xml");
}

// Each picture anchored at its first cell with its own size: the writer
// anchors it from cell to cell, which a program drawing the columns in
// another font stretches with them.
QByteArray AnchorPicturesBySize(const QByteArray& xml)
{
    // The opening pattern has no closing bracket, so tags with attributes match too.
    static const QByteArray open("<xdr:twoCellAnchor"), close("</xdr:twoCellAnchor>");
    QByteArray out;
    out.reserve(xml.size());
    qsizetype from = 0;
    for (;;) {
        const qsizetype at = xml.indexOf(open, from);
        const qsizetype tagEnd = at < 0 ? -1 : xml.indexOf('>', at);
        const qsizetype end = tagEnd < 0 ? -1 : xml.indexOf(close, tagEnd);
        if (end < 0)
            break;
        const QByteArray anchor = xml.mid(tagEnd + 1, end - tagEnd - 1);
        const qsizetype to = anchor.indexOf("<xdr:to>"), toEnd = anchor.indexOf("</xdr:to>");
        const qsizetype ext = anchor.indexOf("<a:ext ");
        const qsizetype extEnd = ext < 0 ? -1 : anchor.indexOf("/>", ext);
        // Anchors without a picture, or without an end cell or a size to work from, are copied
        // whole.
        if (!anchor.contains("<xdr:pic>") || to < 0 || toEnd < to || extEnd < 0) {
            out.append(xml.constData() + from, end + close.size() - from);
            from = end + close.size();
            continue;
        }
        out.append(xml.constData() + from, at - from);
        out += "<xdr:oneCellAnchor>";
        out += anchor.left(to);
        // The size takes the place of the end cell: the attributes of the first <a:ext in the
        // anchor are reused, so cx="100" cy="50" there gives <xdr:ext cx="100" cy="50"/>. The 7
        // skips "<a:ext " and the 9 below skips "</xdr:to>".
        out += "<xdr:ext " + anchor.mid(ext + 7, extEnd + 2 - ext - 7);
        out += anchor.mid(toEnd + 9);
        out += "</xdr:oneCellAnchor>";
        from = end + close.size();
    }
    out.append(xml.constData() + from, xml.size() - from);
    return out;
}

} // namespace

bool ShortenSheetNumbers(const QString& path, const std::function<void()>& afterSheet)
{
    QByteArray zip;
    {
        // The inner block closes the file before the same path is written at the end.
        QFile in(path);
        if (!in.open(QIODevice::ReadOnly))
            return false;
        zip = in.readAll();
    }
    // The end record stands last, hence the search from the back; its fixed part is 22 bytes, with
    // the entry count at 10 and the directory offset at 16.
    const qsizetype end = zip.lastIndexOf(QByteArray("PK\x05\x06", 4));
    if (end < 0 || end + 22 > zip.size())
        return false;
    const int count = U16(zip, end + 10);
    qsizetype at = qsizetype(U32(zip, end + 16));
    QByteArray body;
    QByteArray directory;
    body.reserve(zip.size());
    for (int i = 0; i < count; ++i) {
        if (at + 46 > zip.size() || U32(zip, at) != 0x02014b50)
            return false;
        const int method = U16(zip, at + 10);
        quint32 crc = U32(zip, at + 16);
        // Sizes come from the directory because a local header may hold zeros when they follow the
        // data.
        quint32 packed = U32(zip, at + 20), size = U32(zip, at + 24);
        const int nameLength = U16(zip, at + 28), extra = U16(zip, at + 30), comment = U16(zip, at + 32);
        const qsizetype local = qsizetype(U32(zip, at + 42));
        const QByteArray name = zip.mid(at + 46, nameLength);
        if (local + 30 > zip.size() || U32(zip, local) != 0x04034b50)
            return false;
        // The local name and extra lengths are read again here, since the local extra field can
        // differ in length from the directory's.
        const qsizetype data = local + 30 + U16(zip, local + 26) + U16(zip, local + 28);
        if (data + qsizetype(packed) > zip.size())
            return false;
        QByteArray raw = zip.mid(data, qsizetype(packed));
        if (method == 8 && (IsSheet(name) || IsDrawing(name))) {
            QByteArray xml;
            if (!Inflate(raw, qsizetype(size), &xml))
                return false;
            xml = IsSheet(name) ? ShortenNumbers(xml) : AnchorPicturesBySize(xml);
            if (!Deflate(xml, &raw))
                return false;
            // ZIP checksums cover the unpacked bytes, so the CRC is taken over the edited text; it
            // and both sizes must change together.
            crc = quint32(crc32(0, reinterpret_cast<const Bytef*>(xml.constData()), uInt(xml.size())));
            packed = quint32(raw.size());
            size = quint32(xml.size());
            if (afterSheet && IsSheet(name))
                afterSheet();
        }
        // Bit 3 announces a descriptor after the data, and none is written here, so 0x0808 becomes
        // 0x0800.
        const quint16 flags = U16(zip, at + 8) & ~quint16(8); // sizes stand in the header
        // Taken before the local header is appended, so it points at that header; the first entry
        // gets 0.
        const quint32 offset = quint32(body.size());
        Put32(body, 0x04034b50);
        Put16(body, U16(zip, at + 6));
        Put16(body, flags);
        Put16(body, quint16(method));
        Put32(body, U32(zip, at + 12)); // time and date
        Put32(body, crc);
        Put32(body, packed);
        Put32(body, size);
        Put16(body, quint16(nameLength));
        // No local extra field is carried over; the directory record below keeps its own.
        Put16(body, 0);
        body += name;
        body += raw;

        Put32(directory, 0x02014b50);
        Put16(directory, U16(zip, at + 4));
        Put16(directory, U16(zip, at + 6));
        Put16(directory, flags);
        Put16(directory, quint16(method));
        Put32(directory, U32(zip, at + 12));
        Put32(directory, crc);
        Put32(directory, packed);
        Put32(directory, size);
        Put16(directory, quint16(nameLength));
        Put16(directory, quint16(extra));
        Put16(directory, quint16(comment));
        // Bytes 34 to 41; the old offset at 42 is replaced by the new one.
        directory += zip.mid(at + 34, 8); // disk, attributes
        Put32(directory, offset);
        directory += zip.mid(at + 46, nameLength + extra + comment);
        at += 46 + nameLength + extra + comment;
    }
    const quint32 directoryAt = quint32(body.size());
    body += directory;
    Put32(body, 0x06054b50);
    Put16(body, 0);
    Put16(body, 0);
    Put16(body, quint16(count));
    Put16(body, quint16(count));
    Put32(body, quint32(directory.size()));
    Put32(body, directoryAt);
    // An archive comment is not carried over, so its length is zero.
    Put16(body, 0);
    CSaveFile::WriteWhole(path, body);
    return true;
}

} // namespace workbook_zip
