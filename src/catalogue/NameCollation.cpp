#include "catalogue/NameCollation.h"


namespace {
constexpr char kOrder[] = " !\"#$%&()*,./:;?@[\\]^_`{|}~+<=>0123456789abcdefghijklmnopqrstuvwxyz";

struct WeightTable {
    unsigned short w[128] = {};
};

// Primary weight per code below 128; 0 marks hyphen and apostrophe.
constexpr WeightTable BuildWeights()
{
    WeightTable t;
    unsigned short next = 1;
    for (int c = 0; c < 32; ++c) // control characters, tab to CR among them
        t.w[c] = next++;
    t.w[0x7F] = next++;
    for (const char* p = kOrder; *p; ++p)
        t.w[static_cast<unsigned char>(*p)] = next++;
    for (int c = 'A'; c <= 'Z'; ++c)
        t.w[c] = t.w[c - 'A' + 'a'];
    t.w[int('-')] = 0;
    t.w[int('\'')] = 0;
    return t;
}

constexpr WeightTable kWeights = BuildWeights();

bool IsSpecial(char16_t c)
{
    return c == u'-' || c == u'\'';
}


int CaseOf(char16_t c)
{
    return c >= u'A' && c <= u'Z' ? 1 : 0;
}

char16_t Fold(char16_t c)
{
    if (c < 128)
        return c >= u'A' && c <= u'Z' ? char16_t(c - u'A' + u'a') : c;
    return QChar(c).toCaseFolded().unicode();
}

unsigned Primary(char16_t c)
{
    return c < 128 ? kWeights.w[c] : 1000u + Fold(c);
}

int Sign(long long v)
{
    return v < 0 ? -1 : v > 0 ? 1 : 0;
}
} // namespace

static int Compare(const QString& a, const QString& b, bool withCase)
{
    const qsizetype na = a.size();
    const qsizetype nb = b.size();
    const char16_t* pa = reinterpret_cast<const char16_t*>(a.constData());
    const char16_t* pb = reinterpret_cast<const char16_t*>(b.constData());
    // The common case while sorting: same series, same type, mostly even
    // the same storage, as the catalogue shares its equal texts.
    if (na == nb && (pa == pb || a == b))
        return 0;

    // Up to the first unequal code both names are the same, so level 1
    // walks them in step and finds no case difference there. Where two
    // letters or signs of other weights meet, that decides.
    const qsizetype common = na < nb ? na : nb;
    qsizetype k = 0;
    while (k < common && pa[k] == pb[k])
        ++k;
    if (k < common && !IsSpecial(pa[k]) && !IsSpecial(pb[k])) {
        const unsigned wa = Primary(pa[k]);
        const unsigned wb = Primary(pb[k]);
        if (wa != wb)
            return wa < wb ? -1 : 1;
    }

    // Level 1 and, remembered on the way, the first difference of level 2.
    int caseDiff = 0;
    qsizetype i = 0, j = 0;
    for (;;) {
        while (i < na && IsSpecial(pa[i]))
            ++i;
        while (j < nb && IsSpecial(pb[j]))
            ++j;
        if (i == na || j == nb)
            break;
        const unsigned wa = Primary(pa[i]);
        const unsigned wb = Primary(pb[j]);
        if (wa != wb)
            return wa < wb ? -1 : 1;
        if (withCase && caseDiff == 0)
            caseDiff = CaseOf(pa[i]) - CaseOf(pb[j]);
        ++i;
        ++j;
    }
    while (i < na && IsSpecial(pa[i]))
        ++i;
    while (j < nb && IsSpecial(pb[j]))
        ++j;
    if (i < na || j < nb)
        return i < na ? 1 : -1;
    if (caseDiff != 0)
        return caseDiff;

    // Level 3: the hyphens and apostrophes.
    i = 0;
    j = 0;
    for (;;) {
        while (i < na && !IsSpecial(pa[i]))
            ++i;
        while (j < nb && !IsSpecial(pb[j]))
            ++j;
        if (i == na || j == nb) {
            if (i == na && j == nb)
                break;
            return i == na ? -1 : 1;
        }
        if (i != j)
            return i < j ? -1 : 1;
        if (pa[i] != pb[j])
            return pa[i] == u'\'' ? -1 : 1;
        ++i;
        ++j;
    }

    // Level 4: code by code.
    const qsizetype n = na < nb ? na : nb;
    for (qsizetype k = 0; k < n; ++k) {
        const char16_t ca = withCase ? pa[k] : Fold(pa[k]);
        const char16_t cb = withCase ? pb[k] : Fold(pb[k]);
        if (ca != cb)
            return Sign(static_cast<long long>(ca) - static_cast<long long>(cb));
    }
    return Sign(static_cast<long long>(na - nb));
}

int CompareCatalogueNames(const QString& a, const QString& b)
{
    return Compare(a, b, true);
}

int CompareCatalogueNamesNoCase(const QString& a, const QString& b)
{
    return Compare(a, b, false);
}
