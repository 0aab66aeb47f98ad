#pragma once
#include <initializer_list>
#include <variant>
#include <QString>
#include "framework/QuorBaseExport.h"
#include "framework/Types.h"

// printf-style texts from the string table, formatted without ever reading
// an argument that was not passed or reading one as the wrong type. A
// translated text is used only when its conversions take the same kinds of
// argument in the same order as the English text's; otherwise the English
// text is formatted, so a language file can never crash a dialog.
//
//   QString FormatQuorString(UINT id, {args...})
//     the text of id (translation or English, as above) formatted
//   QString FormatPrintf(const QString& format, {args...})
//     %[-+ #0][width|*][.prec|.*][hh|h|l|ll|L|q|I64|z|j|t] with d i u o x X c
//     s S f F e E g G a A and %%; a missing argument formats as 0 or empty,
//     an argument of the other kind is converted, width and precision are
//     held to 200, an unknown conversion is copied as it stands.
//   bool SameConversions(const QString& a, const QString& b)
//     the two formats take the same argument kinds in the same order.
class QUORBASE_API CFormatArg {
public:
    CFormatArg(int v) : m_value(qint64(v)) {}
    CFormatArg(unsigned v) : m_value(qint64(v)) {}
    CFormatArg(long v) : m_value(qint64(v)) {}
    CFormatArg(unsigned long v) : m_value(qint64(v)) {}
    CFormatArg(long long v) : m_value(qint64(v)) {}
    CFormatArg(unsigned long long v) : m_value(qint64(v)) {}
    CFormatArg(double v) : m_value(v) {}
    CFormatArg(const QString& v) : m_value(v) {}
    CFormatArg(const char* v) : m_value(QString::fromUtf8(v)) {}

    qint64 ToInteger() const;
    double ToDouble() const;
    QString ToText() const;

private:
    std::variant<qint64, double, QString> m_value;
};

QUORBASE_API QString FormatPrintf(const QString& format, std::initializer_list<CFormatArg> args);
QUORBASE_API QString FormatQuorString(UINT id, std::initializer_list<CFormatArg> args);
QUORBASE_API bool SameConversions(const QString& a, const QString& b);
