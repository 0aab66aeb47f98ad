/*
 * Looks up sales areas and interface languages by name, ignoring case, and by index, with a fixed
 * fallback for whatever is not found.
 */
#include "app/SharedTables.h"

int FindSalesAreaIndex(const QString& name)
{
    if (name.isEmpty())
        return kAreaNone;
    for (int i = 0; i < kSalesAreaCount; ++i) {
        if (name.compare(QLatin1String(SalesArea[i]), Qt::CaseInsensitive) == 0)
            return i;
    }
    return kAreaNone;
}

QString SalesAreaName(int index)
{
    if (index < 0 || index >= kSalesAreaCount)
        return {};
    return QString::fromLatin1(SalesArea[index]);
}

int FindUiLanguageIndex(const QString& name)
{
    for (int i = 0; i < kUiLanguageCount; ++i) {
        if (name.compare(QLatin1String(UiLanguage[i].name), Qt::CaseInsensitive) == 0)
            return i;
    }
    // Unlike the area search, a caller cannot tell an unknown name from English.
    return kLanguageEnglish;
}

const UiLanguageInfo& UiLanguageAt(int index)
{
    // An index out of range gives the English row, so the reference is valid.
    if (index < 0 || index >= kUiLanguageCount)
        return UiLanguage[kLanguageEnglish];
    return UiLanguage[index];
}
