/*
 * Formats printf-style texts from arguments that carry their own type. Parse reads one conversion
 * into a Spec, and both KindsOf and FormatPrintf walk a text with it, so the comparison and the
 * formatting agree on what counts as a conversion. FormatQuorString compares a translation with
 * the English text through SameConversions before choosing which one to format. FormatPrintf pads
 * texts and characters itself and passes single numbers to the C library with a pattern it has
 * rebuilt.
 */
#include "framework/SafeFormat.h"

#include <vector>
#include "framework/StringTable.h"

qint64 CFormatArg::ToInteger() const
{
    if (const auto* i = std::get_if<qint64>(&m_value))
        return *i;
    // The bounds lie just inside the qint64 range of about 9.22e18, since converting a double
    // outside it is undefined. NaN fails both comparisons and gives 0 as well.
    if (const auto* d = std::get_if<double>(&m_value))
        return (*d >= -9.2e18 && *d <= 9.2e18) ? qint64(*d) : 0;
    bool ok = false;
    const qint64 v = std::get<QString>(m_value).trimmed().toLongLong(&ok);
    return ok ? v : 0;
}

double CFormatArg::ToDouble() const
{
    if (const auto* i = std::get_if<qint64>(&m_value))
        return double(*i);
    if (const auto* d = std::get_if<double>(&m_value))
        return *d;
    bool ok = false;
    const double v = std::get<QString>(m_value).trimmed().toDouble(&ok);
    return ok ? v : 0.0;
}

QString CFormatArg::ToText() const
{
    if (const auto* i = std::get_if<qint64>(&m_value))
        return QString::number(*i);
    // Fifteen significant digits keep a decimal such as 0.1 from showing its binary rounding
    // error.
    if (const auto* d = std::get_if<double>(&m_value))
        return QString::number(*d, 'g', 15);
    return std::get<QString>(m_value);
}

namespace {
constexpr int kMaxWidth = 200;

// The character values double as the entries of the list KindsOf builds.
enum class ArgKind : char { Integer = 'i', Real = 'r', Text = 's' };

struct Spec {
    QString flags;
    int width = -1;      // -1: none
    bool widthArg = false;
    int precision = -1;  // -1: none
    bool precisionArg = false;
    QChar conversion;
    qsizetype end = 0;   // index after the conversion
    bool valid = false;
};

bool IsFlag(QChar c)
{
    return c == u'-' || c == u'+' || c == u' ' || c == u'#' || c == u'0';
}

ArgKind KindOf(QChar c, bool* known)
{
    *known = true;
    switch (c.unicode()) {
    case u'd': case u'i': case u'u': case u'o': case u'x': case u'X': case u'c':
        return ArgKind::Integer;
    case u'f': case u'F': case u'e': case u'E': case u'g': case u'G': case u'a': case u'A':
        return ArgKind::Real;
    case u's': case u'S':
        return ArgKind::Text;
    default:
        *known = false;
        return ArgKind::Text;
    }
}

int ReadNumber(const QString& f, qsizetype* i)
{
    int n = 0;
    while (*i < f.size() && f[*i].isDigit()) {
        // Stops growing at six digits so that n cannot overflow, but still consumes the rest:
        // "1234567" gives 123456 and leaves *i after the 7. With no digits the result is 0, which
        // makes "%.f" a precision of 0.
        if (n < 100000)
            n = n * 10 + f[*i].digitValue();
        ++*i;
    }
    return n;
}

// Parses the conversion that starts at the '%' at index start.
Spec Parse(const QString& f, qsizetype start)
{
    // For "%-8.3lf" at index 0 this yields flags "-", width 8, precision 3, conversion 'f' and end
    // 7, with the 'l' skipped.
    Spec s;
    qsizetype i = start + 1;
    while (i < f.size() && IsFlag(f[i]))
        s.flags.append(f[i++]);
    if (i < f.size() && f[i] == u'*') {
        s.widthArg = true;
        ++i;
    } else if (i < f.size() && f[i].isDigit()) {
        s.width = ReadNumber(f, &i);
    }
    if (i < f.size() && f[i] == u'.') {
        ++i;
        if (i < f.size() && f[i] == u'*') {
            s.precisionArg = true;
            ++i;
        } else {
            s.precision = ReadNumber(f, &i);
        }
    }
    // Length modifiers say nothing to us: every argument carries its type.
    if (f.mid(i, 3) == QLatin1String("I64"))
        i += 3;
    while (i < f.size() && QStringLiteral("hlLqjzt").contains(f[i]))
        ++i;
    // The text ended inside the conversion: valid stays false and end stays 0, so callers must
    // test valid before using end.
    if (i >= f.size())
        return s;
    s.conversion = f[i];
    s.end = i + 1;
    bool known = false;
    KindOf(s.conversion, &known);
    s.valid = known;
    return s;
}

// The argument kinds a format takes, in order; an unknown conversion counts
// as a kind of its own so that it never matches a real one.
std::vector<char> KindsOf(const QString& f)
{
    std::vector<char> kinds;
    for (qsizetype i = 0; i < f.size(); ++i) {
        if (f[i] != u'%')
            continue;
        if (i + 1 < f.size() && f[i + 1] == u'%') {
            ++i;
            continue;
        }
        const Spec s = Parse(f, i);
        if (!s.valid) {
            kinds.push_back('?');
            continue;
        }
        // A '*' takes its own integer ahead of the value, so "%*.*f" yields i, i, r. FormatPrintf
        // takes its arguments in the same order.
        if (s.widthArg)
            kinds.push_back(char(ArgKind::Integer));
        if (s.precisionArg)
            kinds.push_back(char(ArgKind::Integer));
        bool known = false;
        kinds.push_back(char(KindOf(s.conversion, &known)));
        // The loop's ++i then lands on the first character after the conversion.
        i = s.end - 1;
    }
    return kinds;
}

QString Pad(QString text, int width, bool left, QChar fill = u' ')
{
    // A width of -1 is never above the text's size, so no width means no padding.
    if (width > text.size()) {
        const QString padding(width - text.size(), fill);
        text = left ? text + padding : padding + text;
    }
    return text;
}
} // namespace

bool SameConversions(const QString& a, const QString& b)
{
    // Flags, widths and precisions given as digits don't count: "%5.1f" matches "%g", while "%s:
    // %d" does not match "%d: %s".
    return KindsOf(a) == KindsOf(b);
}

QString FormatPrintf(const QString& format, std::initializer_list<CFormatArg> args)
{
    const CFormatArg* next = args.begin();
    // Hands out the arguments in order and gives null once they run out; each use below supplies a
    // default for null.
    auto take = [&]() -> const CFormatArg* { return next != args.end() ? next++ : nullptr; };
    QString out;
    out.reserve(format.size() + 16);
    for (qsizetype i = 0; i < format.size(); ++i) {
        const QChar c = format[i];
        if (c != u'%') {
            out.append(c);
            continue;
        }
        if (i + 1 < format.size() && format[i + 1] == u'%') {
            out.append(u'%');
            ++i;
            continue;
        }
        Spec s = Parse(format, i);
        // Copies just the '%' and takes no argument. The characters after it are then read as
        // ordinary text, so "%y" comes out as "%y".
        if (!s.valid) {
            out.append(c);
            continue;
        }
        if (s.widthArg) {
            const CFormatArg* a = take();
            const qint64 w = a ? a->ToInteger() : 0;
            // As in C, a negative width from an argument means left alignment: -8 becomes the flag
            // '-' and width 8.
            if (w < 0)
                s.flags.append(u'-');
            s.width = int(qMin<qint64>(w < 0 ? -w : w, kMaxWidth));
        }
        if (s.precisionArg) {
            const CFormatArg* a = take();
            // A missing or negative precision argument counts as no precision at all, not as 0.
            const qint64 p = a ? a->ToInteger() : -1;
            s.precision = p < 0 ? -1 : int(qMin<qint64>(p, kMaxWidth));
        }
        // Holds widths and precisions written as digits to the limit too; -1 passes through
        // unchanged as "none".
        s.width = qMin(s.width, kMaxWidth);
        s.precision = qMin(s.precision, kMaxWidth);
        const CFormatArg* a = take();
        const bool left = s.flags.contains(u'-');
        const QChar conv = s.conversion;
        bool known = false;
        const ArgKind kind = KindOf(conv, &known);
        if (kind == ArgKind::Text) {
            QString text = a ? a->ToText() : QString();
            // For text the precision is a maximum length: "%.3s" with "abcdef" gives "abc", which
            // is then padded to the width.
            if (s.precision >= 0)
                text.truncate(s.precision);
            out.append(Pad(text, s.width, left));
        } else if (conv == u'c') {
            const qint64 code = a ? a->ToInteger() : 0;
            const char32_t c32 = char32_t(code);
            // Going through UCS-4 lets a code above 0xFFFF become a surrogate pair. Zero, negative
            // and too large codes give an empty text, which is still padded.
            const QString ch = (code > 0 && code <= 0x10FFFF) ? QString::fromUcs4(&c32, 1) : QString();
            out.append(Pad(ch, s.width, left));
        } else {
            // One conversion of a vetted shape with an argument of the right
            // type: the C library can do the digits.
            QString spec = QStringLiteral("%") + s.flags;
            if (s.width >= 0)
                spec += QString::number(s.width);
            if (s.precision >= 0)
                spec += u'.' + QString::number(s.precision);
            const QByteArray pattern = spec.toLatin1();
            if (kind == ArgKind::Integer) {
                const qint64 v = a ? a->ToInteger() : 0;
                const char letter = conv == u'i' ? 'd' : char(conv.unicode());
                // The value is passed as long long, so the pattern must say "ll" whatever length
                // modifier the text had; Parse dropped that one.
                out.append(QString::asprintf((pattern + "ll" + letter).constData(), (long long)v));
            } else {
                const double v = a ? a->ToDouble() : 0.0;
                out.append(QString::asprintf((pattern + char(conv.unicode())).constData(), v));
            }
        }
        i = s.end - 1;
    }
    return out;
}

QString FormatQuorString(UINT id, std::initializer_list<CFormatArg> args)
{
    const CStringTable& table = CStringTable::Instance();
    const QString text = table.Get(id);
    const QString english = table.English(id);
    // With no English text there is nothing to compare against, so the translation is used as it
    // is. An empty translation ends in the English text whichever return is taken.
    if (english.isEmpty() || text == english || SameConversions(text, english))
        return FormatPrintf(text.isEmpty() ? english : text, args);
    return FormatPrintf(english, args);
}
