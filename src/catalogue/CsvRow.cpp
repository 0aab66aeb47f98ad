#include "catalogue/CsvRow.h"
#include "catalogue/CsvScan.h"
#include "framework/ShortDecimal.h"
#include "framework/TextCodec.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstring>

namespace {
bool IsBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

bool IsAscii(std::string_view s)
{
    for (char c : s)
        if (static_cast<unsigned char>(c) >= 0x80)
            return false;
    return true;
}
// The portable build has no population count instruction, and
// std::popcount becomes a library call there.
int BitCount(std::uint64_t x)
{
    x -= (x >> 1) & 0x5555555555555555ull;
    x = (x & 0x3333333333333333ull) + ((x >> 2) & 0x3333333333333333ull);
    x = (x + (x >> 4)) & 0x0F0F0F0F0F0F0F0Full;
    return int((x * 0x0101010101010101ull) >> 56);
}
} // namespace

void CCsvRow::Parse(std::string_view line)
{
    // The bounds are 32 bits wide.
    if (line.size() >= UINT32_MAX)
        line = line.substr(0, UINT32_MAX - 1);
    if (!line.empty() && SplitPlain(line))
        return;
    // Quotes: every field is collected into the buffer, each followed by a
    // separator. Rare enough not to need the speed of the splitter.
    m_buffer.clear();
    m_buffer.reserve(line.size() + 1);
    const char* const data = line.data();
    const std::int64_t size = std::int64_t(line.size());
    if (m_bounds.empty())
        m_bounds.resize(16);
    m_bounds[0] = UINT32_MAX;
    size_t count = 0;
    for (std::int64_t pos = 0;;) {
        const std::int64_t next = ScanCsvField(data, size, ',', pos, [this](char c) { m_buffer.push_back(c); });
        if (count + 2 > m_bounds.size())
            m_bounds.resize(m_bounds.size() * 2);
        m_bounds[++count] = std::uint32_t(m_buffer.size());
        m_buffer.push_back(',');
        if (next < 0)
            break;
        pos = next;
    }
    m_base = m_buffer.data();
    m_count = count;
}

// Without quotes every comma ends a field. The commas of 64 bytes at a time
// become a bit mask, and the mask a run of positions, eight per step
// whether there are eight or not: a loop whose length follows the data
// would mispredict on nearly every field. Quotes are looked for on the
// way: with any, the line is left to the quoting rules.
bool CCsvRow::SplitPlain(std::string_view line)
{
    const char* const data = line.data();
    const size_t size = line.size();
    size_t count = 0; // commas found
    const auto block = [&](std::uint64_t mask, size_t base) {
        // The eights write past the last comma, into the slack of the bounds.
        if (count + 1 + 64 + 8 > m_bounds.size())
            m_bounds.resize(std::max(m_bounds.size() * 2, count + 1 + 64 + 8));
        std::uint32_t* const ends = m_bounds.data() + 1 + count;
        const int found = BitCount(mask);
        for (int k = 0; k < found; k += 8) {
#pragma GCC unroll 8
            for (int j = 0; j < 8; ++j) {
                ends[k + j] = std::uint32_t(base + size_t(std::countr_zero(mask)));
                mask &= mask - 1;
            }
        }
        count += size_t(found);
    };
    std::uint64_t quotes = 0;
    const auto mask16 = [data, &quotes](size_t at) {
        quotes |= CsvByteMask16(data + at, '"');
        return std::uint64_t(CsvByteMask16(data + at, ','));
    };
    size_t i = 0;
    for (; i + 64 <= size; i += 64)
        block(mask16(i) | mask16(i + 16) << 16 | mask16(i + 32) << 32 | mask16(i + 48) << 48, i);
    if (i < size) {
        // The rest in sixteens, the last one ending at the line's end and
        // shifted down, so that no byte after the line is read.
        const size_t base = i;
        std::uint64_t mask = 0;
        for (; i + 16 <= size; i += 16)
            mask |= mask16(i) << (i - base);
        if (i < size) {
            if (size >= 16) {
                mask |= mask16(size - 16) >> (16 - (size - i)) << (i - base);
            } else {
                for (; i < size; ++i) {
                    mask |= std::uint64_t(data[i] == ',') << (i - base);
                    quotes |= data[i] == '"';
                }
            }
        }
        block(mask, base);
    }
    if (quotes)
        return false;
    m_bounds[0] = UINT32_MAX;
    m_bounds[count + 1] = std::uint32_t(size);
    m_base = data;
    m_count = count + 1;
    return true;
}

namespace {
// The 1 to 8 bytes at p in the low bytes of a word, byte i at bits 8i to
// 8i + 7. The overlapping loads give each byte twice at the same place.
[[gnu::always_inline]] inline std::uint64_t LoadBytes(const char* p, size_t n)
{
    const auto byte = [p](size_t i) { return std::uint64_t(static_cast<unsigned char>(p[i])); };
    if constexpr (std::endian::native == std::endian::little) {
        if (n == 8) {
            std::uint64_t word;
            std::memcpy(&word, p, 8);
            return word;
        }
        if (n >= 4) {
            std::uint32_t low, high;
            std::memcpy(&low, p, 4);
            std::memcpy(&high, p + n - 4, 4);
            return low | (std::uint64_t(high) << ((n - 4) * 8));
        }
        return byte(0) | (byte(n / 2) << (n / 2 * 8)) | (byte(n - 1) << ((n - 1) * 8));
    } else {
        std::uint64_t word = 0;
        for (size_t i = 0; i < n; ++i)
            word |= byte(i) << (i * 8);
        return word;
    }
}
} // namespace

void CCsvRow::GrowPool() const
{
    // The entries move: the columns' last ones are found anew.
    std::fill(m_last.begin(), m_last.end(), UINT32_MAX);
    // Four times as large: a catalogue file needs few steps to its size.
    std::vector<PooledText> old(m_pool.empty() ? 256 : m_pool.size() * 4);
    old.swap(m_pool);
    const size_t mask = m_pool.size() - 1;
    for (PooledText& e : old) {
        if (e.text.isNull())
            continue;
        size_t at = e.hash & mask;
        while (!m_pool[at].text.isNull())
            at = (at + 1) & mask;
        m_pool[at] = std::move(e);
    }
}

// A catalogue repeats its texts (series, types, frequencies, the models of
// the combination table) thousands of times: decoding each once and sharing
// it saves most of the allocations of a load. One call per text, not two:
// the records' constructors read many.
QString CCsvRow::Text(int column) const
{
    constexpr std::uint64_t kHigh = 0x8080808080808080ull;
    constexpr std::uint64_t kMul = 0x9E3779B97F4A7C15ull;
    const std::string_view bytes = Bytes(column);
    if (bytes.empty())
        return QString();
    const char* p = bytes.data();
    const size_t n = bytes.size();
    // The first 16 bytes go into the entry, so that most texts compare
    // without reading their strings.
    std::uint64_t head[2] = {0, 0};
    head[0] = LoadBytes(p, n < 8 ? n : 8);
    if (n > 8)
        head[1] = LoadBytes(p + 8, n < 16 ? n - 8 : 8);
    const auto holds = [&](const PooledText& e) {
        if (e.text.size() != qsizetype(n) || e.head[0] != head[0] || e.head[1] != head[1])
            return false;
        const char16_t* t = reinterpret_cast<const char16_t*>(e.text.constData());
        size_t j = 16;
        while (j < n && t[j] == char16_t(static_cast<unsigned char>(p[j])))
            ++j;
        return j >= n;
    };
    // Most text columns repeat the row before (series, type, frequency):
    // the column's last entry is tried before the table.
    const size_t col = size_t(column);
    if (col < m_last.size() && m_last[col] < m_pool.size() && holds(m_pool[m_last[col]]))
        return m_pool[m_last[col]].text;
    std::uint64_t high = head[0] | head[1];
    std::uint64_t hash = std::rotl((head[0] ^ n) * kMul, 29) ^ head[1];
    for (size_t k = 16; k < n; k += 8) {
        const std::uint64_t word = LoadBytes(p + k, n - k < 8 ? n - k : 8);
        high |= word;
        hash = std::rotl((hash ^ word) * kMul, 29);
    }
    if (high & kHigh)
        return DecodeCatalogueText(bytes);
    hash = (hash ^ (hash >> 32)) * kMul;
    hash ^= hash >> 29;

    if ((m_pooled + 1) * 2 > m_pool.size())
        GrowPool();
    if (col >= m_last.size())
        m_last.resize(col + 1, UINT32_MAX);
    const size_t mask = m_pool.size() - 1;
    for (size_t at = hash & mask;; at = (at + 1) & mask) {
        PooledText& e = m_pool[at];
        if (e.text.isNull()) {
            e.hash = hash;
            e.head[0] = head[0];
            e.head[1] = head[1];
            e.text = QString::fromLatin1(p, qsizetype(n));
            ++m_pooled;
            m_last[col] = std::uint32_t(at);
            return e.text;
        }
        if (e.hash == hash && holds(e)) {
            m_last[col] = std::uint32_t(at);
            return e.text;
        }
    }
}

namespace {
char16_t Unit(char c) { return char16_t(static_cast<unsigned char>(c)); }
char16_t Unit(char16_t c) { return c; }

template <class B>
bool FoldedEqual(const char16_t* a, const B* b, size_t n)
{
    for (size_t i = 0; i < n; ++i) {
        char16_t c = a[i];
        char16_t d = Unit(b[i]);
        if (c == d)
            continue;
        if (c >= u'A' && c <= u'Z')
            c = char16_t(c - u'A' + u'a');
        if (d >= u'A' && d <= u'Z')
            d = char16_t(d - u'A' + u'a');
        if (c != d)
            return false;
    }
    return true;
}
} // namespace

bool EqualsAsciiNoCase(const QString& text, std::string_view ascii)
{
    return text.size() == qsizetype(ascii.size()) && FoldedEqual(reinterpret_cast<const char16_t*>(text.constData()), ascii.data(), ascii.size());
}

bool EqualsFoldingAsciiLetters(QStringView a, QStringView b)
{
    return a.size() == b.size() && FoldedEqual(a.utf16(), b.utf16(), size_t(a.size()));
}

QString DecodeCatalogueText(std::string_view bytes)
{
    if (bytes.empty())
        return QString();
    if (IsAscii(bytes))
        return QString::fromLatin1(bytes.data(), qsizetype(bytes.size()));
    return CTextCodec::Current().Decode(QByteArray(bytes.data(), qsizetype(bytes.size())));
}

namespace {
// Leading blanks, a sign, then digits; saturates beyond the range of int.
template <class Ch>
int ParseIntOf(const Ch* text, size_t size)
{
    size_t i = 0;
    while (i < size && (text[i] == Ch(' ') || (text[i] >= Ch('\t') && text[i] <= Ch('\r'))))
        ++i;
    bool negative = false;
    if (i < size && (text[i] == Ch('+') || text[i] == Ch('-'))) {
        negative = text[i] == Ch('-');
        ++i;
    }
    long long value = 0;
    for (; i < size && text[i] >= Ch('0') && text[i] <= Ch('9'); ++i) {
        value = value * 10 + (text[i] - Ch('0'));
        if (value > static_cast<long long>(INT_MAX) + 1)
            value = static_cast<long long>(INT_MAX) + 1; // saturate, keep scanning the digits
    }
    if (negative)
        return int(-value < INT_MIN ? INT_MIN : -value);
    return int(value > INT_MAX ? INT_MAX : value);
}
} // namespace

int ParseCatalogueInt(std::string_view text)
{
    return ParseIntOf(text.data(), text.size());
}

double ParseCatalogueReal(std::string_view text)
{
    size_t i = 0;
    while (i < text.size() && IsBlank(text[i]))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    // from_chars would take "inf" and "nan"; the catalogue holds plain numbers only.
    if (i >= text.size() || !((text[i] >= '0' && text[i] <= '9') || text[i] == '.'))
        return 0.0;

    // Most columns are short plain decimals ("9.52").
    const ShortDecimal decimal = ReadShortDecimal(text.data() + i, text.data() + text.size());
    if (decimal.exact)
        return negative ? -decimal.value : decimal.value;

    double value = 0.0;
    const auto r = std::from_chars(text.data() + i, text.data() + text.size(), value, std::chars_format::general);
    if (r.ec != std::errc() || !std::isfinite(value))
        return 0.0;
    return negative ? -value : value;
}

int ParseCatalogueInt(const QString& text)
{
    return ParseIntOf(reinterpret_cast<const char16_t*>(text.constData()), size_t(text.size()));
}

double ParseCatalogueReal(const QString& text)
{
    const QByteArray b = text.toLatin1();
    return ParseCatalogueReal(std::string_view(b.constData(), size_t(b.size())));
}

CCatalogueLines::CCatalogueLines(std::string_view text)
    : m_text(text.substr(0, std::min(text.size(), text.find('\0'))))
{
}

bool CCatalogueLines::Next(std::string_view* line)
{
    while (m_pos < m_text.size()) {
        size_t end = m_text.find('\n', m_pos);
        const size_t next = end == std::string_view::npos ? m_text.size() : end + 1;
        if (end == std::string_view::npos)
            end = m_text.size();
        std::string_view l = m_text.substr(m_pos, end - m_pos);
        m_pos = next;
        if (!l.empty() && l.back() == '\r')
            l.remove_suffix(1);
        if (!l.empty()) {
            *line = l;
            return true;
        }
    }
    return false;
}

std::size_t CCatalogueLines::CountUpperBound() const
{
    if (m_pos >= m_text.size())
        return 0;
    // memchr goes many bytes a step; the lines are hundreds long.
    std::size_t count = 1;
    const char* p = m_text.data() + m_pos;
    const char* const end = m_text.data() + m_text.size();
    while (const void* found = std::memchr(p, '\n', std::size_t(end - p))) {
        ++count;
        p = static_cast<const char*>(found) + 1;
    }
    return count;
}
