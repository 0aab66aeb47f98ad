#include "catalogue/CatalogueArea.h"
#include "app/engine/SharedTables.h"
#include "catalogue/DeviceSpec.h"
#include "catalogue/GeneralSpec.h"
#include "framework/SettingsStore.h"

QString ReadConfiguredArea()
{
    QString area;
    CSettingsStore::Instance().ReadString(QLatin1String(CSettingsStore::kUserKey), QStringLiteral("Area"), &area);
    return area;
}

int ReadConfiguredAreaIndex()
{
    return FindSalesAreaIndex(ReadConfiguredArea());
}

int DeviceSpecAreaFlag(const CDeviceSpec* spec, int areaIndex)
{
    if (areaIndex < 0 || areaIndex >= kSalesAreaCount)
        return 1;
    return spec->GetAreaFlag(areaIndex);
}

int GeneralSpecAreaFlag(const CGeneralSpec* spec, int areaIndex)
{
    return AreaFlagOf(spec->m_areaFlags, areaIndex);
}

int IsDeviceSpecAvailableInArea(const CDeviceSpec* spec)
{
    return DeviceSpecAreaFlag(spec, ReadConfiguredAreaIndex());
}

int IsGeneralSpecAvailableInArea(const CGeneralSpec* spec)
{
    return GeneralSpecAreaFlag(spec, ReadConfiguredAreaIndex());
}

namespace {
int IsOneOf(const QString& text, std::initializer_list<const char*> names)
{
    for (const char* n : names)
        if (text.compare(QLatin1String(n), Qt::CaseInsensitive) == 0)
            return 1;
    return 0;
}
} // namespace

int IsMixedUlArea(const QString& area)
{
    return IsOneOf(area, {"USA (UL & non UL)", "Canada", "Brazil"});
}

int IsNorthAmericaArea(const QString& area)
{
    return IsOneOf(area, {"USA (UL & non UL)", "USA (UL)", "USA (non UL)", "Canada"});
}
