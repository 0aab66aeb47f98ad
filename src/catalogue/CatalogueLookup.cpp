/*
 * Looks up device records in the application object's catalogue by model, series or kind, and
 * links models with item kinds through the type name. The wrappers fetch the catalogue on each
 * call and answer null, or -1 for an item kind, when there is no application object or no record.
 * The records stay the catalogue's own, so callers must not delete them.
 */
#include "catalogue/CatalogueLookup.h"
#include "services/QuorPipingApp.h"
#include "catalogue/DeviceSpecCatalogue.h"
#include "framework/StringTable.h"
#include "catalogue/ItemKind.h"

CDeviceSpecCatalogue* GetAppDeviceSpecCatalogue()
{
    CQuorPipingApp* app = QuorApp();
    return app ? app->GetDeviceSpecCatalogue() : nullptr;
}

CDeviceSpec* FindDeviceSpec(const QString& model)
{
    CDeviceSpecCatalogue* c = GetAppDeviceSpecCatalogue();
    return c ? c->FindByModel(model) : nullptr;
}

CDeviceSpec* FindDeviceSpecOfSeries(const QString& model, const QString& series)
{
    CDeviceSpecCatalogue* c = GetAppDeviceSpecCatalogue();
    return c ? c->FindByModelAndSeries(model, series) : nullptr;
}

CDeviceSpec* FindDeviceSpecOfKind(const QString& model, int specKind)
{
    CDeviceSpecCatalogue* c = GetAppDeviceSpecCatalogue();
    return c ? c->FindByModelAndKind(model, specKind) : nullptr;
}

CDeviceSpec* FindDeviceSpecOfKindAndSeries(const QString& model, const QString& series, int specKind)
{
    CDeviceSpecCatalogue* c = GetAppDeviceSpecCatalogue();
    return c ? c->FindByModelKindAndSeries(model, specKind, series) : nullptr;
}

int GetItemKindOfModel(const QString& model)
{
    const CDeviceSpec* spec = FindDeviceSpec(model);
    return spec ? ItemTypeNameToKind(spec->m_typeName) : -1;
}

int GetItemKindOfModelAndKind(const QString& model, int specKind)
{
    const CDeviceSpec* spec = FindDeviceSpecOfKind(model, specKind);
    return spec ? ItemTypeNameToKind(spec->m_typeName) : -1;
}

int LoadItemKindTypeName(int itemKind, QString* out)
{
    const int id = GetItemBitmapId(itemKind, kViewName);
    if (id == -1)
        return 0;
    const QString text = LoadQuorString(UINT(id));
    // An empty string leaves the caller's text as it was, yet the result is still 1; 0 means only
    // that the kind has no name id.
    if (!text.isEmpty())
        *out = text;
    return 1;
}

void GetFirstModelOfItemKindIn(const CDeviceSpecCatalogue& catalogue, const QString& series, int itemKind,
                               QString* out)
{
    QString typeName;
    // On this and every other early return the caller's text is left alone, so it must be set
    // beforehand if "nothing found" is to be told apart.
    if (!LoadItemKindTypeName(itemKind, &typeName))
        return;
    int specKind;
    if (IsIndoorKind(itemKind, 1))
        specKind = kSpecIndoor;
    else if (IsBranchKind(itemKind))
        specKind = kSpecBranch;
    else if (itemKind == kItemKindDvSub)
        specKind = kSpecDvSlave;
    else
        return; // no record family for other kinds
    const CDeviceSpecCatalogue::SpecList specs = catalogue.FindSpecsOfSeriesAndType(series, specKind, typeName);
    // "First" means first in the order the catalogue's look-up returns.
    if (!specs.empty())
        *out = specs.front()->m_modelName;
}

void GetFirstModelOfItemKind(const QString& series, int itemKind, QString* out)
{
    if (const CDeviceSpecCatalogue* c = GetAppDeviceSpecCatalogue())
        GetFirstModelOfItemKindIn(*c, series, itemKind, out);
}
