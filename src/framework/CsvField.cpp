#include "framework/CsvField.h"

#include <QRegularExpression>

namespace {

bool IsNumber(const QString& text)
{
    // Either decimal separator: the field is read in the user's locale.
    static const QRegularExpression number(QStringLiteral("^[+-]?(\\d+([.,]\\d*)?|[.,]\\d+)([eE][+-]?\\d+)?$"));
    return number.match(text).hasMatch();
}

bool StartsFormula(const QString& text)
{
    if (text.isEmpty())
        return false;
    const QChar c = text.front();
    return (c == u'=' || c == u'+' || c == u'-' || c == u'@') && !IsNumber(text);
}

} // namespace

QString CsvField(const QString& text, const QString& separator)
{
    const bool formula = StartsFormula(text);
    const bool special = (!separator.isEmpty() && text.contains(separator)) || text.contains(u'"') ||
                         text.contains(u'\n') || text.contains(u'\r');
    if (!formula && !special)
        return text;
    QString out;
    out.reserve(text.size() + 4);
    out += u'"';
    if (formula)
        out += u'\'';
    for (QChar c : text) {
        if (c == u'"')
            out += u'"';
        out += c;
    }
    out += u'"';
    return out;
}
