#pragma once
#include <cstdint>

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
