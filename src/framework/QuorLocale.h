#pragma once
#include <QChar>
#include <QString>
#include "framework/QuorBaseExport.h"

// Number separators of the user's locale. The list separator is a setting
// ("listseparator"), defaulting to ';' where the decimal separator is ','.
class QUORBASE_API QuorLocale {
public:
    static QString DecimalSeparator();
    static QString ThousandsSeparator();
    static QString ListSeparator();
    // Tests pin the separators; an empty string restores the locale's own.
    static void SetOverride(const QString& decimal, const QString& thousands, const QString& list);
    static void ClearOverride();
};
