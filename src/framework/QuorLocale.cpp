/*
 * Answers each separator from the pinned override first and then from the system locale, with the
 * list separator also looking in the settings store between the two. The overrides are one shared
 * record that SetOverride replaces whole.
 */
#include "framework/QuorLocale.h"
#include "framework/SettingsStore.h"

#include <QLocale>

namespace {
struct Override {
    QString decimal, thousands, list;
};
Override& Pinned()
{
    static Override o;
    return o;
}
} // namespace

QString QuorLocale::DecimalSeparator()
{
    if (!Pinned().decimal.isEmpty())
        return Pinned().decimal;
    return QLocale::system().decimalPoint();
}

QString QuorLocale::ThousandsSeparator()
{
    if (!Pinned().thousands.isEmpty())
        return Pinned().thousands;
    return QLocale::system().groupSeparator();
}

QString QuorLocale::ListSeparator()
{
    if (!Pinned().list.isEmpty())
        return Pinned().list;
    QString stored;
    if (CSettingsStore::Instance().ReadString(QString::fromLatin1(CSettingsStore::kUserKey), QStringLiteral("listseparator"), &stored))
        return stored;
    // Asks DecimalSeparator() rather than the system, so a pinned "," also turns the default into
    // ";".
    return DecimalSeparator() == QLatin1String(",") ? QStringLiteral(";") : QStringLiteral(",");
}

void QuorLocale::SetOverride(const QString& decimal, const QString& thousands, const QString& list)
{
    Pinned() = Override{decimal, thousands, list};
}

void QuorLocale::ClearOverride()
{
    Pinned() = Override{};
}
