#pragma once
#include <string>
#include <string_view>
#include <vector>
#include <QString>
#include "EngineExport.h"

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
    // fields refer to the line: keep it alive while the row is read.
    void Parse(std::string_view line);

    int GetCount() const { return int(m_spans.size()); }
    std::string_view Bytes(int column) const
    {
        return column >= 0 && column < int(m_spans.size()) ? m_spans[size_t(column)] : std::string_view();
    }
    // The column as a text of the program's code page.
    QString Text(int column) const;
    // Integer and decimal columns read leniently: leading blanks, then the
    // leading number; a column without digits gives 0.
    int Int(int column) const;
    double Real(int column) const;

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
    // A field is a span of the line itself, or of the buffer when quotes
    // changed it. The buffer is reserved to the line's length first, so it
    // never moves while spans point into it.
    std::string m_buffer;
    std::vector<std::string_view> m_spans;
};

// Lenient number conversions of the catalogue: leading white space skipped,
// conversion stops at the first character that cannot continue the number,
// no digits give 0. Integers beyond the range of int saturate; decimals
// that overflow or name no finite number give 0.
QUORENGINE_API int ParseCatalogueInt(std::string_view text);
QUORENGINE_API double ParseCatalogueReal(std::string_view text);
QUORENGINE_API int ParseCatalogueInt(const QString& text);
QUORENGINE_API double ParseCatalogueReal(const QString& text);

// Equal to an ASCII text without regard to the case of ASCII letters, as the
// byte-wise comparison of the original did; cheap when the lengths differ.
QUORENGINE_API bool EqualsAsciiNoCase(const QString& text, std::string_view ascii);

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

private:
    std::string_view m_text;
    size_t m_pos = 0;
};
