#pragma once
#include <cstdint>

// The digits of a plain decimal (digits, at most one point, digits) from
// first, its sign already taken. The catalogue and table files hold mostly
// such short numbers: when the digits make a whole number up to 2^53 and no
// exponent follows, that number and the power of ten it is divided by are
// both exact doubles, so the one division is the correctly rounded value the
// general conversion would give. Otherwise exact is false and the caller
// converts the text the long way; end is where the digits and point stop.
struct ShortDecimal {
    double value = 0.0;
    const char* end = nullptr;
    int digits = 0;
    bool exact = false;
};

inline ShortDecimal ReadShortDecimal(const char* first, const char* last)
{
    static constexpr double kPowersOfTen[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,
                                              1e10, 1e11, 1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19};
    ShortDecimal d;
    std::uint64_t whole = 0;
    int decimals = 0;
    bool point = false;
    const char* p = first;
    for (; p < last; ++p) {
        const char c = *p;
        if (c >= '0' && c <= '9') {
            if (d.digits < 19) // 19 digits never overflow the whole number
                whole = whole * 10 + std::uint64_t(c - '0');
            ++d.digits;
            decimals += point;
        } else if (c == '.' && !point) {
            point = true;
        } else {
            break;
        }
    }
    d.end = p;
    const bool exponent = p < last && (*p == 'e' || *p == 'E');
    if (!exponent && d.digits > 0 && d.digits <= 19 && whole <= (std::uint64_t(1) << 53)) {
        d.value = double(whole) / kPowersOfTen[decimals];
        d.exact = true;
    }
    return d;
}
