/*
 * Converts between UTF-16 and the bytes of a code page, mostly through iconv, and holds the codec
 * in force for the process. Pure ASCII skips iconv in both directions; other text that needs it
 * resets the descriptor under the codec's own lock, so threads can share one codec. Current
 * creates a default codec on first use, and SetCurrent swaps in another under a separate lock.
 * DecodeImported tries UTF-8 first and falls back to Current.
 */
#include "framework/TextCodec.h"

#include <cerrno>
#include <iconv.h>
#include <mutex>
#include <vector>
#include <QStringDecoder>

// iconv_open reports failure as -1, so that value marks a descriptor that is not open and must not
// be closed.
struct CTextCodec::Impl {
    iconv_t toBytes = reinterpret_cast<iconv_t>(-1);
    iconv_t toUtf16 = reinterpret_cast<iconv_t>(-1);
    std::mutex lock; // iconv descriptors keep state between calls
    ~Impl()
    {
        if (toBytes != reinterpret_cast<iconv_t>(-1)) iconv_close(toBytes);
        if (toUtf16 != reinterpret_cast<iconv_t>(-1)) iconv_close(toUtf16);
    }
};

namespace {
bool IsLatin1Family(const QByteArray& cp)
{
    return cp.compare("WINDOWS-1252", Qt::CaseInsensitive) == 0 || cp.compare("CP1252", Qt::CaseInsensitive) == 0;
}
} // namespace

CTextCodec::CTextCodec(const QByteArray& codePage) : m_codePage(codePage.toUpper()), d(std::make_unique<Impl>())
{
    // Compared after upper-casing. A name not listed counts as single-byte, which decides how
    // Encode and Decode carry bytes the code page leaves undefined.
    m_singleByte = !(m_codePage == "GBK" || m_codePage == "CP936" || m_codePage == "GB18030" || m_codePage == "CP932"
                     || m_codePage == "SHIFT_JIS" || m_codePage == "CP949" || m_codePage == "BIG5");
    // Naming the byte order keeps iconv from writing or expecting a byte-order mark; the
    // conversions pass QString's own memory as little-endian units.
    d->toBytes = iconv_open(m_codePage.constData(), "UTF-16LE");
    d->toUtf16 = iconv_open("UTF-16LE", m_codePage.constData());
}

CTextCodec::~CTextCodec() = default;

bool CTextCodec::IsValid() const
{
    return d->toBytes != reinterpret_cast<iconv_t>(-1) && d->toUtf16 != reinterpret_cast<iconv_t>(-1);
}

QByteArray CTextCodec::Encode(const QString& text) const
{
    QByteArray out;
    if (text.isEmpty())
        return out;
    bool ascii = true;
    for (QChar c : text)
        if (c.unicode() >= 0x80) { ascii = false; break; }
    // Without working descriptors, text beyond ASCII becomes one '?' per UTF-16 unit.
    if (ascii || !IsValid())
        return ascii ? text.toLatin1() : QByteArray(text.size(), '?');

    std::lock_guard<std::mutex> guard(d->lock);
    // A call with null buffers returns the descriptor to its initial state, so nothing left by an
    // earlier call affects this text.
    iconv(d->toBytes, nullptr, nullptr, nullptr, nullptr);
    out.reserve(text.size() * (m_singleByte ? 1 : 2));
    // Read in place: utf16() would copy a literal's text into the caller's constant string.
    const char16_t* src = reinterpret_cast<const char16_t*>(text.constData());
    qsizetype i = 0;
    const qsizetype n = text.size();
    char buf[16];
    while (i < n) {
        // Convert one code point at a time so that an unmappable character
        // costs exactly one replacement.
        qsizetype len = (QChar::isHighSurrogate(src[i]) && i + 1 < n && QChar::isLowSurrogate(src[i + 1])) ? 2 : 1;
        char* in = const_cast<char*>(reinterpret_cast<const char*>(src + i));
        size_t inLeft = size_t(len) * 2;
        char* o = buf;
        size_t oLeft = sizeof buf;
        size_t r = iconv(d->toBytes, &in, &inLeft, &o, &oLeft);
        if (r == size_t(-1)) {
            iconv(d->toBytes, nullptr, nullptr, nullptr, nullptr);
            char16_t c = src[i];
            // The reverse of Decode's fallback: an undefined byte 0x81 was read as U+0081 and is
            // written back as 0x81.
            if (m_singleByte && c >= 0x80 && c <= 0x9F)
                out.append(char(c));
            else
                out.append('?');
        } else {
            out.append(buf, qsizetype(o - buf));
        }
        i += len;
    }
    return out;
}

QString CTextCodec::Decode(QByteArrayView bytes) const
{
    if (bytes.isEmpty())
        return {};
    bool ascii = true;
    for (char c : bytes)
        if (static_cast<unsigned char>(c) >= 0x80) { ascii = false; break; }
    if (ascii)
        return QString::fromLatin1(bytes);
    if (!IsValid())
        return QString::fromLatin1(bytes);
    if (IsLatin1Family(m_codePage)) {
        // Fast path for the common code page; the table covers 0x80..0x9F.
        static const char16_t k1252[32] = {
            0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
            0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
        };
        QString s;
        s.resize(bytes.size());
        for (qsizetype i = 0; i < bytes.size(); ++i) {
            unsigned char b = static_cast<unsigned char>(bytes[i]);
            // From 0xA0 up the byte equals its code point in this code page: 0xE9 gives U+00E9.
            s[i] = QChar((b >= 0x80 && b < 0xA0) ? k1252[b - 0x80] : char16_t(b));
        }
        return s;
    }
    std::lock_guard<std::mutex> guard(d->lock);
    iconv(d->toUtf16, nullptr, nullptr, nullptr, nullptr);
    QString out;
    out.reserve(bytes.size());
    char* in = const_cast<char*>(bytes.constData());
    size_t inLeft = size_t(bytes.size());
    char16_t buf[256];
    while (inLeft > 0) {
        char* o = reinterpret_cast<char*>(buf);
        size_t oLeft = sizeof buf;
        size_t r = iconv(d->toUtf16, &in, &inLeft, &o, &oLeft);
        out.append(reinterpret_cast<const QChar*>(buf), qsizetype((reinterpret_cast<char16_t*>(o) - buf)));
        // E2BIG only means that buf is full: what was converted is already appended, and the loop
        // goes on with the remaining input. On any other error, in points at the byte that failed.
        if (r == size_t(-1) && errno != E2BIG) {
            // Undefined or truncated byte: keep it visible and go on.
            unsigned char b = static_cast<unsigned char>(*in);
            // One byte is skipped per failure, so the loop always advances; the descriptor is then
            // reset before the next byte.
            out.append(m_singleByte ? QChar(char16_t(b)) : QChar(0xFFFD));
            ++in;
            --inLeft;
            iconv(d->toUtf16, nullptr, nullptr, nullptr, nullptr);
        }
    }
    return out;
}

namespace {
std::mutex g_currentLock;
// A local static is built on the first call, so the slot is ready whatever order the program's
// static objects are initialised in. Callers hold g_currentLock.
std::unique_ptr<CTextCodec>& CurrentSlot()
{
    static std::unique_ptr<CTextCodec> current;
    return current;
}
} // namespace

// The lock covers only the lookup. The reference stays good after it is released because
// SetCurrent retires a replaced codec instead of destroying it.
const CTextCodec& CTextCodec::Current()
{
    std::lock_guard<std::mutex> guard(g_currentLock);
    auto& slot = CurrentSlot();
    if (!slot)
        slot = std::make_unique<CTextCodec>("WINDOWS-1252");
    return *slot;
}

void CTextCodec::SetCurrent(const QByteArray& codePage)
{
    // Built before the lock is taken, so readers do not wait for iconv_open. A name iconv does not
    // know falls back to WINDOWS-1252.
    auto codec = std::make_unique<CTextCodec>(codePage);
    if (!codec->IsValid())
        codec = std::make_unique<CTextCodec>("WINDOWS-1252");
    std::lock_guard<std::mutex> guard(g_currentLock);
    // The old codec is kept alive: callers may hold references to it.
    static std::vector<std::unique_ptr<CTextCodec>> retired;
    if (CurrentSlot())
        retired.push_back(std::move(CurrentSlot()));
    CurrentSlot() = std::move(codec);
}

QString CTextCodec::DecodeImported(QByteArrayView bytes)
{
    const QByteArrayView bom("\xEF\xBB\xBF");
    const bool marked = bytes.startsWith(bom);
    if (!marked) {
        bool ascii = true;
        for (char c : bytes)
            if (static_cast<unsigned char>(c) >= 0x80) {
                ascii = false;
                break;
            }
        // Plain ASCII reads alike in both; the code page's own path is the quicker.
        if (ascii)
            return Current().Decode(bytes);
    }
    // Stateless makes a sequence cut off at the end count as an error instead of waiting for more
    // input.
    QStringDecoder utf8(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
    // Assigning to a QString runs the conversion, so hasError has its answer afterwards; with auto
    // the decoding would still be pending.
    QString text = utf8.decode(marked ? bytes.sliced(bom.size()) : bytes);
    // A mark promises UTF-8: a broken sequence after it still reads as
    // UTF-8 (shown as a replacement), not as another code page.
    if (marked || !utf8.hasError())
        return text;
    return Current().Decode(bytes);
}

QByteArray CTextCodec::CodePageForLanguage(const QString& language)
{
    // Names match by their beginning and two-letter codes as a whole, so "Polish", "polski" and
    // "PL" all give WINDOWS-1250. Anything unmatched, an empty name included, gets WINDOWS-1252.
    const QString l = language.trimmed().toLower();
    if (l.startsWith(u"pol") || l.startsWith(u"cz") || l.startsWith(u"slovak") || l.startsWith(u"hun") || l == u"pl" || l == u"cs" || l == u"sk" || l == u"hu")
        return "WINDOWS-1250";
    if (l.startsWith(u"rus") || l.startsWith(u"bulg") || l == u"ru" || l == u"bg")
        return "WINDOWS-1251";
    if (l.startsWith(u"chin") || l == u"zh")
        return "GBK";
    return "WINDOWS-1252";
}
