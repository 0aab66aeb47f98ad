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
    // A spreadsheet that trims spaces on import reads the field from its
    // first other character.
    qsizetype i = 0;
    while (i < text.size() && text.at(i).isSpace())
        ++i;
    if (i == text.size())
        return false;
    const QChar c = text.at(i);
    return (c == u'=' || c == u'+' || c == u'-' || c == u'@') && !IsNumber(text.mid(i));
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
