#pragma once
// The placed indoor units of a system, in the order of its indoor-unit list.
#include "calclib/engines/EngineModel.h"
#include "model/IndoorDevice.h"

namespace engine {

template <typename F>
void ForEachPlacedUnit(CDevice* outdoor, F&& visit)
{
    CSystem* system = outdoor ? outdoor->m_pSystem : nullptr;
    if (!system)
        return;
    for (const auto& owned : system->GetIndoorBox()) {
        CDevice* unit = owned.get();
        CIndoorAttribute* attr = AsIndoorAttr(AttrOf(unit));
        if (attr && attr->m_bPlaced)
            visit(unit);
    }
}

} // namespace engine
