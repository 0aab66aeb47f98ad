#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>
#include <QString>
#include "EngineExport.h"

// Lenient number conversions of the catalogue: leading white space skipped,
// conversion stops at the first character that cannot continue the number,
// no digits give 0. Integers beyond the range of int saturate; decimals
// that overflow or name no finite number give 0.
QUORENGINE_API int ParseCatalogueInt(std::string_view text);
QUORENGINE_API double ParseCatalogueReal(std::string_view text);
QUORENGINE_API int ParseCatalogueInt(const QString& text);
QUORENGINE_API double ParseCatalogueReal(const QString& text);

// One line of a catalogue file split into its fields by the rules of
// ExtractCsvField with the separator ",". Works on the bytes of the file,
// which are in the program's code page; texts are decoded on request.
// A column after the last one reads as an empty text (and as 0).
class QUORENGINE_API CCsvRow {
public:
    CCsvRow() = default;
    explicit CCsvRow(std::string_view line) { Parse(line); }
    CCsvRow(const CCsvRow&) = delete;
    CCsvRow& operator=(const CCsvRow&) = delete;

    // Replaces the fields with those of the line (no line end inside). The
    // fields refer to the line: keep it alive while the row is read. A line
    // of 4 GiB or more is read up to there (a catalogue file is far smaller).
    void Parse(std::string_view line);

    int GetCount() const { return int(m_count); }
    std::string_view Bytes(int column) const
    {
        if (column < 0 || size_t(column) >= m_count)
            return std::string_view();
        const std::uint32_t begin = m_bounds[size_t(column)] + 1u;
        return std::string_view(m_base + begin, m_bounds[size_t(column) + 1] - begin);
    }
    // The column as a text of the program's code page. Equal texts of the
    // rows parsed by one CCsvRow share their storage, which is why a row
    // serves one thread at a time even when only read.
    QString Text(int column) const;
    // Integer and decimal columns read leniently: leading blanks, then the
    // leading number; a column without digits gives 0 (ParseCatalogueInt
    // and ParseCatalogueReal). Inline, as most of a catalogue row is numbers.
    int Int(int column) const { return IntOf(Bytes(column)); }
    double Real(int column) const { return RealOf(Bytes(column)); }

    // Runs of columns into arrays, from the first column on.
    template <size_t N>
    void Ints(int first, int (&out)[N]) const
    {
        for (size_t i = 0; i < N; ++i)
            out[i] = Int(first + int(i));
    }
    template <size_t N>
    void Reals(int first, double (&out)[N]) const
    {
        for (size_t i = 0; i < N; ++i)
            out[i] = Real(first + int(i));
    }
    template <size_t N>
    void Texts(int first, QString (&out)[N]) const
    {
        for (size_t i = 0; i < N; ++i)
            out[i] = Text(first + int(i));
    }

private:
    // The plain forms the catalogue writes almost everywhere ("12", "-5",
    // "9.52") are read here; everything else goes to the full conversions,
    // which give the same value for the plain forms too.
    static int IntOf(std::string_view text)
    {
        const char* p = text.data();
        const size_t n = text.size();
        if (n == 0)
            return 0;
        // Most columns are one digit (the flags): no loop for them.
        const unsigned first = unsigned(static_cast<unsigned char>(p[0])) - unsigned('0');
        if (n == 1 && first <= 9)
            return int(first);
        const size_t sign = p[0] == '-' ? 1 : 0;
        if (n > sign && n - sign <= 9) {
            int value = 0;
            size_t i = sign;
            for (; i < n; ++i) {
                const unsigned digit = unsigned(static_cast<unsigned char>(p[i])) - unsigned('0');
                if (digit > 9)
                    break;
                value = value * 10 + int(digit);
            }
            if (i == n)
                return sign ? -value : value;
        }
        return ParseCatalogueInt(text);
    }
    static double RealOf(std::string_view text)
    {
        // Up to 15 digits the mantissa and the power of ten are exact, so
        // one division rounds correctly.
        static constexpr double kPow10[] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7,
                                            1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
        const char* p = text.data();
        const size_t n = text.size();
        if (n == 0)
            return 0.0;
        const unsigned first = unsigned(static_cast<unsigned char>(p[0])) - unsigned('0');
        if (n == 1 && first <= 9)
            return double(first);
        const size_t sign = p[0] == '-' ? 1 : 0;
        if (n > sign && n - sign <= 16) {
            std::uint64_t mantissa = 0;
            int digits = 0;
            int decimals = 0;
            bool point = false;
            size_t i = sign;
            for (; i < n; ++i) {
                const unsigned digit = unsigned(static_cast<unsigned char>(p[i])) - unsigned('0');
                if (digit <= 9) {
                    mantissa = mantissa * 10 + digit;
                    ++digits;
                    decimals += point;
                } else if (p[i] == '.' && !point) {
                    point = true;
                } else {
                    break;
                }
            }
            if (i == n && digits > 0 && digits <= 15) {
                const double value = double(mantissa) / kPow10[decimals];
                return sign ? -value : value;
            }
        }
        return ParseCatalogueReal(text);
    }
    bool SplitPlain(std::string_view line);

    // Decoded texts met so far, by their bytes (open addressing, a power
    // of two long, at most half full).
    struct PooledText {
        std::uint64_t hash = 0;
        std::uint64_t head[2] = {};
        QString text;
    };
    void GrowPool() const;

    // The fields lie in the line itself, or in the buffer when quotes
    // changed them, one after the other with a separator byte between:
    // field i runs from after bound i to bound i + 1. Bound 0 is the
    // place before the first byte (the largest number, which wraps to 0
    // plus one); then the separators follow, the last one just past the
    // end. The bounds have room past the last one for the splitter, and
    // only grow, as one row reads a whole file.
    const char* m_base = nullptr;
    std::string m_buffer;
    std::vector<std::uint32_t> m_bounds;
    size_t m_count = 0;
    mutable std::vector<PooledText> m_pool;
    mutable size_t m_pooled = 0;
    // Per column the entry of the text it read last (none: above the table).
    mutable std::vector<std::uint32_t> m_last;
};

// Equal to an ASCII text without regard to the case of ASCII letters: the
// catalogue's keys are ASCII bytes, and only A-Z fold so that no locale can
// make two keys equal; cheap when the lengths differ.
QUORENGINE_API bool EqualsAsciiNoCase(const QString& text, std::string_view ascii);
// The same for two texts: only A-Z fold, so it is the whole case-blind
// comparison of ASCII texts and never matches another script's letters.
QUORENGINE_API bool EqualsFoldingAsciiLetters(QStringView a, QStringView b);

// Decodes bytes of the program's code page; plain ASCII takes a fast path.
QUORENGINE_API QString DecodeCatalogueText(std::string_view bytes);

// Splits a catalogue text into lines at LF. A CR before the LF is dropped
// only when it is there; the text ends at its first zero byte. Empty lines
// (the one after a final line end included) are passed over, so that line
// ends never add or drop records.
class QUORENGINE_API CCatalogueLines {
public:
    explicit CCatalogueLines(std::string_view text);
    // The next non-empty line; false at the end of the text.
    bool Next(std::string_view* line);
    // At least the number of lines still to come: the line ends left plus one.
    std::size_t CountUpperBound() const;

private:
    std::string_view m_text;
    size_t m_pos = 0;
};
