/*
 * Answers family questions about a system from its type name, through the series predicates. An
 * "LH" system is the exception for water cooling: its name does not settle the matter, so the
 * root's model is looked up in the packaged-unit catalogue.
 */
#include "systems/SystemFamily.h"

#include "catalogue/PackagedUnitCatalogue.h"
#include "catalogue/SeriesPredicates.h"
#include "catalogue/CsvRow.h"
#include "model/Device.h"
#include "model/DeviceAttribute.h"
#include "systems/System.h"

int IsZvFamilySystem(const CSystem* system)
{
    return system && IsZvFamilySeries(system->GetTypeName()) ? 1 : 0;
}

int IsWaterCooledSystem(const CSystem* system, const CPackagedUnitCatalogue* packaged)
{
    if (!system)
        return 0;
    const QString type = system->GetTypeName();
    if (!EqualsAsciiNoCase(type, "LH"))
        return IsWaterCooledSeries(type);
    const CDevice* root = system->GetRoot();
    const CDeviceAttribute* attribute = root ? root->Attribute() : nullptr;
    // Without a root, an attribute or a model name there is nothing to look up, so the answer is
    // 0, as for a model the catalogue doesn't hold.
    if (!attribute || attribute->m_strModelName.isEmpty())
        return 0;
    const CSetsubiVuvSpec* spec = (packaged ? packaged : GetPackagedUnitCatalogue())->FindByModel(attribute->m_strModelName);
    return spec ? spec->IsPairedWithWaterCooled() : 0;
}
