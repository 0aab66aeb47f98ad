#pragma once
#include <QValidator>
#include "GuiExport.h"

class QLineEdit;

// The input filters of numeric edits. An edit that would break the rule is
// refused as it is typed or pasted: the previous text and the caret stay
// where they were (QLineEdit refuses an Invalid change). An empty text is
// always accepted and reads as 0.
//
//   CEditFilter::InstallDecimal(QLineEdit*, int integerDigits, int decimals,
//                               bool allowMinus = false)
//     digits and one "."; at most integerDigits digits before the "." and
//     decimals after it; a "-" only at the first place and only with
//     allowMinus.
//   CEditFilter::InstallInteger(QLineEdit*, int digits)
//     digits only, at most digits of them.
//   bool Accepts(const QString&) const   the rule alone
class QUORGUI_API CEditFilter : public QValidator {
    Q_OBJECT
public:
    static CEditFilter* InstallDecimal(QLineEdit* edit, int integerDigits, int decimals, bool allowMinus = false);
    static CEditFilter* InstallInteger(QLineEdit* edit, int digits);

    CEditFilter(int integerDigits, int decimals, bool allowMinus, QObject* parent);

    State validate(QString& input, int& pos) const override;
    bool Accepts(const QString& text) const;

private:
    int m_integerDigits;
    int m_decimals; // 0: no point allowed
    bool m_allowMinus;
};
