#include "autocad/AcScrDrawer.h"

#include "autocad/AcScrGeneratorImpl.h"
#include "catalogue/InDoorSpec.h"
#include "control/Group.h"
#include "framework/Exceptions.h"
#include "model/IndoorDevice.h"
#include "systems/System.h"

CAcScrDrawer::~CAcScrDrawer() = default;

void CAcScrDrawer::CollectIndoorUnits()
{
    indoorUnits.clear();
    if (system)
        CAcScrGenerator::CollectSystemIndoorUnits(system, indoorUnits);
}

int CAcScrDrawer::GetIndoorCapacityIndex(CDevice* device)
{
    const auto* spec = device ? dynamic_cast<const CInDoorSpec*>(device->GetSpec()) : nullptr;
    if (!spec)
        return 0;
    const CSystem* s = device->GetSystem();
    return spec->GetCapacityCode(s && s->GetUlFlag() == 1);
}

int CAcScrDrawer::CountGroupRemoteControllers(int i) const
{
    if (i < 0 || i >= int(indoorUnits.size()))
        throw CInvalidArgException(QStringLiteral("unit index"));
    CIndoorDevice* unit = indoorUnits[size_t(i)];
    const CGroup* group = unit ? unit->GetGroup() : nullptr;
    if (!group || unit->GetSequenceNumber() != group->GetMinIndoorNumber())
        return 0;
    int n = 0;
    for (const auto& rc : group->GetRemoteControllers())
        if (rc && (rc->GetItemKind() == 35 || rc->GetItemKind() == 36))
            ++n;
    return n;
}

int CAcScrDrawer::HasGroupRemoteControllers() const
{
    for (int i = 0; i < int(indoorUnits.size()); ++i)
        if (CountGroupRemoteControllers(i) > 0)
            return 1;
    return 0;
}

void CAcScrDrawer::DrawReducerLabel(double x, double y, double height)
{
    generator->AddText(x, y, height,
                       QString::asprintf("J%d", generator->pipingList.GetJointSymbol(QStringLiteral("Reducer"))));
}
