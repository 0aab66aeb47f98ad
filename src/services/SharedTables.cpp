/*
 * Looks up rows of the constant language table so that neither an unknown name nor an index out of
 * range fails: both lookups fall back to English.
 */
#include "services/SharedTables.h"


int FindUiLanguageIndex(const QString& name)
{
    for (int i = 0; i < kUiLanguageCount; ++i) {
        if (name.compare(QLatin1String(UiLanguage[i].name), Qt::CaseInsensitive) == 0)
            return i;
    }
    return kLanguageEnglish;
}

const UiLanguageInfo& UiLanguageAt(int index)
{
    if (index < 0 || index >= kUiLanguageCount)
        return UiLanguage[kLanguageEnglish];
    return UiLanguage[index];
}
