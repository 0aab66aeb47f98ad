#pragma once
#include <cstdint>
#if defined(__SSE2__) || defined(_M_X64)
#include <emmintrin.h>
#endif

// The one field scanner behind ExtractCsvField and CCsvRow, for bytes and
// for UTF-16 texts alike. Scans from pos, hands every byte of the field to
// out and answers the position after the separator, or -1 at the line end.
// A quote outside quotes opens a quoted stretch anywhere in the field; a
// doubled quote inside gives one quote; any other quote closes it.
template <class Ch, class Out>
std::int64_t ScanCsvField(const Ch* data, std::int64_t length, Ch separator, std::int64_t pos, Out&& out)
{
    bool inQuotes = false;
    for (std::int64_t i = pos; i < length; ++i) {
        const Ch c = data[i];
        if (c == Ch('"')) {
            if (!inQuotes) {
                inQuotes = true;
            } else if (i + 1 < length && data[i + 1] == Ch('"')) {
                out(c);
                ++i;
            } else {
                inQuotes = false;
            }
            continue;
        }
        if (!inQuotes && c == separator)
            return i + 1;
        out(c);
    }
    return -1;
}

// The bytes equal to c among the 16 at p: bit i for byte i. The portable
// form is the reference of the vector one and serves where there is none.
inline std::uint32_t CsvByteMask16Portable(const char* p, char c)
{
    std::uint32_t mask = 0;
    for (int i = 0; i < 16; ++i)
        mask |= std::uint32_t(p[i] == c) << i;
    return mask;
}

inline std::uint32_t CsvByteMask16(const char* p, char c)
{
#if defined(__SSE2__) || defined(_M_X64)
    const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    return std::uint32_t(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, _mm_set1_epi8(c))));
#else
    return CsvByteMask16Portable(p, c);
#endif
}
