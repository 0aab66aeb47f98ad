/*
 * Validates numeric edits by counting digits on each side of the decimal point. Both installers
 * build the same validator, and the integer one simply allows no decimals.
 */
#include "app/ui/EditFilter.h"

#include <QLineEdit>

CEditFilter::CEditFilter(int integerDigits, int decimals, bool allowMinus, QObject* parent)
    : QValidator(parent), m_integerDigits(integerDigits), m_decimals(decimals), m_allowMinus(allowMinus)
{
}

CEditFilter* CEditFilter::InstallDecimal(QLineEdit* edit, int integerDigits, int decimals, bool allowMinus)
{
    // The edit owns the filter as its parent; with a null edit the filter has no owner and is left
    // to the caller.
    auto* filter = new CEditFilter(integerDigits, decimals, allowMinus, edit);
    if (edit)
        edit->setValidator(filter);
    return filter;
}

CEditFilter* CEditFilter::InstallInteger(QLineEdit* edit, int digits)
{
    return InstallDecimal(edit, digits, 0, false);
}

bool CEditFilter::Accepts(const QString& text) const
{
    int before = 0;
    int after = 0;
    bool point = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == u'-' && i == 0 && m_allowMinus)
            continue;
        if (c == u'.' && m_decimals > 0 && !point) {
            point = true;
            continue;
        }
        if (c < u'0' || c > u'9')
            return false;
        // Counts the digit and tests the limit in one step: with 3 and 2 allowed, "123.45" passes,
        // while "1234" and "1.234" fail at their last digit.
        if (point ? ++after > m_decimals : ++before > m_integerDigits)
            return false;
    }
    return true;
}

QValidator::State CEditFilter::validate(QString& input, int&) const
{
    // Acceptable rather than Intermediate, so a partial number ("-", "1.")
    // never holds back the edit's signals.
    return Accepts(input) ? Acceptable : Invalid;
}
