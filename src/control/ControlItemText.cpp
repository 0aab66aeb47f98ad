/*
 * Writes and reads the text form of control items, and also edits their address lists, checks
 * values before storage and loads bitmap pictures. Fields follow one another without separators,
 * so a CTextReader must take them in the order and widths in which the Append functions wrote
 * them. AppendL4, AppendNumber and the Check functions throw on values that do not fit, while the
 * reader makes do with short or malformed text. In address lists, -1 stands for an unset entry.
 */
#include "control/ControlItemText.h"

#include <algorithm>

#include "model/UniqueId.h"
#include "framework/Exceptions.h"
#include "model/Ints.h"

namespace control_text {
namespace {
// The largest value that fits; only one and two digits are told apart, so a width of 3 also gives
// 99.
int Limit(int digits) { return digits >= 2 ? 99 : 9; }

bool NamesNoAddress(const CInts& addresses)
{
    // True for an empty list too, which AssignAddressRun relies on.
    return std::all_of(addresses.m_values.begin(), addresses.m_values.end(), [](std::int32_t a) { return a == -1; });
}
} // namespace

void AppendL4(QString& out, const QString& text)
{
    if (text.size() > kMaxTextLength)
        throw CInvalidArgException(QStringLiteral("text of a control item longer than 9999 characters"));
    // The reader expects exactly four length digits, so a fifth would shift every later field. The
    // text abc becomes 0003abc.
    out += QString::asprintf("%.4d", int(text.size()));
    out += text;
}

void AppendNumber(QString& out, int value, int digits)
{
    // The format pads but never cuts: 100 in a two-digit field would push the following fields
    // along by one.
    if (value < 0 || value > Limit(digits))
        throw CInvalidArgException(QStringLiteral("number %1 of a control item outside its field").arg(value));
    out += digits >= 2 ? QString::asprintf("%.2d", value) : QString::asprintf("%.1d", value);
}

void AppendAddresses(QString& out, const CInts& addresses)
{
    // Each entry is closed by its own colon, the last one too: 7 and -1 become 7:-1: and an empty
    // list adds nothing.
    for (std::int32_t a : addresses.m_values) {
        out += QString::number(a);
        out += QLatin1Char(':');
    }
}

void AppendIp(QString& out, std::uint32_t ip)
{
    const QString digits = QString::number(ip);
    // Two places give the number of digits that follow, so 500 is written as 03500.
    out += QString::asprintf("%.2d", int(digits.size()));
    out += digits;
}

int LeadingInt(const QString& text)
{
    int i = 0;
    const int n = int(text.size());
    while (i < n && (text[i] == QLatin1Char(' ') || text[i] == QLatin1Char('\t')))
        ++i;
    bool negative = false;
    if (i < n && (text[i] == QLatin1Char('-') || text[i] == QLatin1Char('+')))
        negative = text[i++] == QLatin1Char('-');
    std::int64_t v = 0;
    // The cap of 2 to the 40th keeps a long run of digits from overflowing 64 bits, yet lies far
    // enough above the int range to saturate below. The test against 128 is needed because isDigit
    // also accepts digits of other scripts, for which subtracting '0' gives no digit value.
    for (; i < n && text[i].isDigit() && text[i].unicode() < 128; ++i)
        v = std::min<std::int64_t>(v * 10 + (text[i].unicode() - '0'), std::int64_t(1) << 40);
    v = negative ? -v : v;
    // Saturates like the standard conversion.
    if (v > 2147483647)
        return 2147483647;
    if (v < -2147483647 - 1)
        return -2147483647 - 1;
    return int(v);
}

QString CTextReader::Take(int n)
{
    if (n <= 0 || m_pos >= m_text.size()) {
        // The position moves on even past the end, so after a text that breaks off the later
        // fields read as empty instead of picking up wrong characters.
        m_pos += std::max(n, 0);
        return QString();
    }
    const QString part = m_text.mid(m_pos, n);
    m_pos += n;
    return part;
}

void CTextReader::ReadId(CUniqueId& id)
{
    id.FromText(m_text, m_pos);
    // The id field has a fixed width of 20 characters, skipped whatever the text there holds.
    m_pos += 20;
}

QString CTextReader::ReadL4()
{
    const int length = LeadingInt(Take(4));
    // A length that is negative or has no digits reads as empty text.
    return Take(std::clamp(length, 0, kMaxTextLength));
}

int CTextReader::ReadNumber(int digits)
{
    return LeadingInt(Take(digits));
}

std::uint32_t CTextReader::ReadIp()
{
    const int count = std::clamp(LeadingInt(Take(2)), 0, 99);
    const QString digits = Take(count);
    std::uint32_t v = 0;
    int i = 0;
    while (i < digits.size() && digits[i] == QLatin1Char(' '))
        ++i;
    // LeadingInt would cap values above 2147483647, so the full unsigned range is parsed here.
    for (; i < digits.size() && digits[i].isDigit() && digits[i].unicode() < 128; ++i)
        v = v * 10u + std::uint32_t(digits[i].unicode() - '0');
    return v;
}

int CTextReader::ReadAddresses(CInts& addresses)
{
    addresses.RemoveAll();
    if (m_pos < m_text.size()) {
        const QString rest = m_text.mid(m_pos);
        qsizetype start = 0;
        for (;;) {
            const qsizetype colon = rest.indexOf(QLatin1Char(':'), start);
            // A piece counts only when a colon closes it: 7:8 gives just 7, while 7:: gives 7 and
            // 0.
            if (colon < 0)
                break;
            addresses.Add(LeadingInt(rest.mid(start, colon - start)));
            start = colon + 1;
        }
    }
    // Also brings back a position that earlier reads had moved beyond the end.
    m_pos = int(m_text.size());
    return m_pos;
}

int GetAddressAt(const CInts& addresses, int i)
{
    if (i < 0)
        throw CInvalidArgException(QStringLiteral("address index"));
    // Reading past the end gives -1 and does not lengthen the list.
    return i < addresses.GetSize() ? addresses.m_values[size_t(i)] : -1;
}

void SetAddressAt(CInts& addresses, int i, int value)
{
    if (i < 0)
        throw CInvalidArgException(QStringLiteral("address index"));
    // The gap is filled with unset entries: setting index 3 in a list of one adds -1 at 1 and 2.
    if (i >= addresses.GetSize())
        addresses.m_values.resize(size_t(i) + 1, -1);
    addresses.m_values[size_t(i)] = value;
}

void AssignAddressRun(CInts& addresses, int first, int count)
{
    // An empty list and one of unset entries say the same: a dialog's OK
    // that sets no address leaves the list as it was, byte for byte.
    if ((first == -1 || count <= 0) && NamesNoAddress(addresses))
        return;
    addresses.RemoveAll();
    // First 50 with count 3 gives 50, 51 and 52. First -1 gives count unset entries, replacing a
    // list that named an address.
    for (int i = 0; i < count; ++i)
        addresses.Add(first == -1 ? -1 : first + i);
}

void CheckStoredAddresses(const CInts& addresses)
{
    for (std::int32_t a : addresses.m_values)
        if (a < -1 || a > kMaxNetworkAddress)
            throw CInvalidArgException(QStringLiteral("network address %1 outside -1 to 65535").arg(a));
}

void CheckStoredText(const QString& text)
{
    if (text.size() > kMaxTextLength)
        throw CInvalidArgException(QStringLiteral("control item text longer than 9999 characters"));
}

void CheckStoredName(const QString& name)
{
    if (name.size() > kMaxStoredNameLength)
        throw CInvalidArgException(QStringLiteral("name of %1 characters, longer than any the program accepts").arg(name.size()));
}

void CheckStoredNumber(int value, int digits)
{
    if (value < 0 || value > Limit(digits))
        throw CInvalidArgException(QStringLiteral("control item value %1 outside 0 to %2").arg(value).arg(Limit(digits)));
}

} // namespace control_text

#include <QImage>
#include "services/GraphicsContext.h"

int control_text::LoadBitmapPicture(int bitmapId, QImage* picture)
{
    if (!picture || bitmapId <= 0)
        return 0;
    const QImage image(BitmapResourcePath(bitmapId));
    // The image is loaded into a local first, so a missing or unreadable bitmap leaves the
    // caller's picture as it was.
    if (image.isNull())
        return 0;
    *picture = image;
    return 1;
}
