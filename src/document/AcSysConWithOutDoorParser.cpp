/*
 * Walks the indoor units below an outdoor unit and gathers, through the group of each unit, the
 * system controllers whose m_nConnection is 1.
 */
#include "document/AcSysConWithOutDoorParser.h"

#include <algorithm>
#include "control/Group.h"
#include "control/SystemController.h"
#include "model/Device.h"
#include "model/DeviceDepthPriIterator.h"
#include "model/DeviceFilter.h"
#include "model/DeviceTypeCode.h"
#include "systems/System.h"

CAcSysConWithOutDoorParser::~CAcSysConWithOutDoorParser() = default;

void CAcSysConWithOutDoorParser::Parse(CDevice* outdoor)
{
    if (!outdoor)
        return;
    // N systems carry no system controller on their indoor/outdoor line.
    if (outdoor->GetSystem() && outdoor->GetSystem()->IsTypeName("N"))
        return;
    CDeviceDepthPriIterator walk(outdoor);
    CDeviceFilter units(kDeviceTypeIndoor, &walk);
    for (CDevice* unit = units.Next(); unit; unit = units.Next()) {
        const CGroup* group = unit->GetGroup();
        if (!group)
            continue;
        // The list is not emptied first, so a second Parse adds to it. The search keeps a
        // controller out when an earlier unit or group has already brought it in, which holds the
        // order of first meeting.
        for (CSystemController* c : group->m_systemControllers)
            if (c && c->m_nConnection == 1 &&
                std::find(m_controllers.begin(), m_controllers.end(), c) == m_controllers.end())
                m_controllers.push_back(c);
    }
}

QString CAcSysConWithOutDoorParser::GetModelName(int i) const
{
    if (i < 0 || i >= int(m_controllers.size()))
        return {};
    return m_controllers[size_t(i)]->m_strModel;
}
