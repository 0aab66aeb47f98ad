/*
 * Converts between text and numbers for catalogue data: splits separated lines, formats diameters
 * and marks, looks up fixed model tables and reads lenient decimals. The functions share no state;
 * only ExtractCsvField carries progress between calls, through the caller's pos. The three number
 * readers rest on LeadingDecimal, which reports overflow as an infinity, and differ in what they
 * then refuse. GetFlareAdapterModel likewise matches on the millimetre text made by
 * FormatPipeDiameter.
 */
#include "catalogue/CatalogueUtils.h"

#include <limits>
#include "catalogue/CsvScan.h"
#include "framework/QuorLocale.h"
#include "services/GraphicsContext.h"

#include <cmath>
#include <QFileInfo>

void ExtractCsvField(QString& out, const QString& line, const QString* separator, int& pos)
{
    // Cleared before anything is read, so out must not be the same object as line.
    out.clear();
    if (pos < 0)
        return;
    if (!separator) {
        out = line;
        pos = -1;
        return;
    }
    // Only the first character separates: with ", " the blank stays in the next field.
    const char16_t sep = separator->isEmpty() ? u'\0' : char16_t(separator->at(0).unicode());
    const auto* data = reinterpret_cast<const char16_t*>(line.constData());
    // CCsvRow::Parse uses the same scanner for quoted lines, so both splitters follow one set of
    // quoting rules.
    const std::int64_t next = ScanCsvField(data, std::int64_t(line.size()), sep, std::int64_t(pos),
                                           [&out](char16_t c) { out.append(QChar(c)); });
    pos = int(next);
}

QString GetListSeparator()
{
    return QuorLocale::ListSeparator();
}

QString FormatPipeDiameter(double diameterMm, int inchUnits)
{
    if (inchUnits)
        return FormatPipeSizeInch(diameterMm);
    // 12.7 gives 1270, whose last digit is 0, so "12.7"; 9.52 keeps both decimals.
    const double hundredths = std::trunc(diameterMm * 100.0);
    const bool lastDigitZero = std::fmod(hundredths, 10.0) == 0.0;
    return QString::asprintf(lastDigitZero ? "%.1f" : "%.2f", diameterMm);
}

QString FormatErrorMark(int flags)
{
    if (flags & 0x02)
        return QStringLiteral("#1");
    if (flags & 0x04)
        return QStringLiteral("#2");
    // The order of the tests is the priority, not the bit order: 0x18 gives "#3", as 0x10 is
    // tested before 0x08.
    if (flags & 0x10)
        return QStringLiteral("#3");
    if (flags & 0x08)
        return QStringLiteral("#4");
    if (flags & 0x40)
        return QStringLiteral("#5");
    if (flags & 0x20)
        return QStringLiteral("#6");
    return QString();
}

QString FormatThreeDigits(int value)
{
    if (value <= 0)
        return QString();
    if (value < 10)
        return QString::asprintf("00%d", value);
    if (value < 100)
        return QString::asprintf("0%d", value);
    // Values from 1000 on keep all their digits, so the result can be longer than three.
    return QString::asprintf("%d", value);
}

QString GetFloorStandingDisplayModel(const QString& model)
{
    if (model.compare(QLatin1String("LFD-P250VM-E"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("LFD-P250VM-E(K)");
    if (model.compare(QLatin1String("LFD-P500VM-E"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("LFD-P500VM-E(K 2ref.)");
    // Any other model gives an empty text, not the model itself.
    return QString();
}

QString GetFlareAdapterModel(double first, double second)
{
    struct Adapter {
        const char* first;
        const char* second;
        const char* model;
    };
    // The order of a pair matters, and the diameters must be spelled as FormatPipeDiameter writes
    // them: "12.70" would never match.
    static constexpr Adapter kAdapters[] = {
        {"9.52", "12.7", "DAX-A454JP"},  {"12.7", "9.52", "DAX-A455JP"},    {"12.7", "15.88", "DAX-A456JP"},
        {"6.35", "9.52", "KAX-493PI"},   {"9.52", "15.88", "KAX-SG76RJ-E"},
    };
    const QString a = FormatPipeDiameter(first, 0);
    const QString b = FormatPipeDiameter(second, 0);
    for (const Adapter& ad : kAdapters)
        if (a == QLatin1String(ad.first) && b == QLatin1String(ad.second))
            return QLatin1String(ad.model);
    return QString();
}

int FileExists(const QString& path)
{
    // An existing directory counts as well.
    return !path.isEmpty() && QFileInfo::exists(path) ? 1 : 0;
}

namespace {
// The leading decimal number as the conversion reads it: an infinity when it
// overflows, 0 when the text has no digits (and *found false).
double LeadingDecimal(const QString& text, bool* found = nullptr)
{
    const QByteArray b = text.trimmed().toLatin1();
    const int n = int(b.size());
    auto digit = [&b, n](int k) { return k < n && b[k] >= '0' && b[k] <= '9'; };
    int i = 0;
    const bool negative = i < n && b[i] == '-';
    if (i < n && (b[i] == '+' || b[i] == '-'))
        ++i;
    int digits = 0;
    for (; digit(i); ++i)
        ++digits;
    if (i < n && b[i] == '.')
        for (++i; digit(i); ++i)
            ++digits;
    if (found)
        *found = digits > 0;
    if (digits == 0)
        return 0.0;
    bool tiny = false;
    if (i < n && (b[i] == 'e' || b[i] == 'E')) {
        int k = i + 1;
        if (k < n && (b[k] == '+' || b[k] == '-'))
            ++k;
        // An exponent counts only with digits after it; "5em" reads as 5.
        if (digit(k)) {
            tiny = b[i + 1] == '-';
            while (digit(k))
                ++k;
            i = k;
        }
    }
    bool ok = false;
    const double v = b.left(i).toDouble(&ok);
    if (ok)
        return v;
    // Out of range: too small reads as 0, too large as an infinity.
    if (tiny)
        return 0.0;
    const double inf = std::numeric_limits<double>::infinity();
    return negative ? -inf : inf;
}
} // namespace

double ReadDecimalNumber(const QString& text)
{
    const double v = LeadingDecimal(text);
    // Overflow becomes 0 here, so callers cannot tell "1e999" from "0".
    return std::isfinite(v) ? v : 0.0;
}

bool ReadFiniteDecimalNumber(const QString& text, double* value)
{
    QStringView t = QStringView(text).trimmed();
    if (!t.isEmpty() && (t.front() == u'+' || t.front() == u'-'))
        t = t.mid(1);
    // LeadingDecimal finds no digits in "-inf" and would give a finite 0, so such spellings are
    // refused beforehand. Other text without digits passes as 0.
    if (t.startsWith(u"inf", Qt::CaseInsensitive) || t.startsWith(u"nan", Qt::CaseInsensitive))
        return false;
    const double v = LeadingDecimal(text);
    if (!std::isfinite(v))
        return false;
    *value = v;
    return true;
}

bool ReadGivenDecimalNumber(const QString& text, double* value)
{
    // An infinity or NaN spelled out has no digits either.
    bool found = false;
    const double v = LeadingDecimal(text, &found);
    // A written "0" is accepted while "mm" is not; on refusal *value keeps its old content.
    if (!found || !std::isfinite(v))
        return false;
    *value = v;
    return true;
}
