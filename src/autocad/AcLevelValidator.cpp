/*
 * Walks the device trees of the K-family systems and refuses the project when an indoor unit or
 * cap lies too many levels down. Validate stops at the first system that is too deep and keeps the
 * code in the member list, which GetErrors merges into the caller's.
 */
#include "autocad/AcLevelValidator.h"

#include <algorithm>
#include "catalogue/SeriesPredicates.h"
#include "document/Project.h"
#include "model/Device.h"
#include "model/DeviceTypeCode.h"
#include "systems/System.h"

int CAcLevelValidator::Validate(CProject* project)
{
    if (!project)
        return 1;
    for (int i = 0; i < project->GetSystemCount(); ++i) {
        CSystem* s = project->GetSystem(i);
        if (!s || !IsKFamilySeries(s->GetTypeName()))
            continue;
        // Counting starts at 1, so three nested first branches give 4 and pass, while four give 5
        // and are refused.
        if (LevelDepth(s->GetRoot(), 1) > kMostLevels) {
            AddUniqueErrorCode(m_errors, kTooDeep);
            return 0;
        }
    }
    return 1;
}

void CAcLevelValidator::GetErrors(CErrorCodeList& out) const
{
    for (int code : m_errors)
        AddUniqueErrorCode(out, code);
}

int CAcLevelValidator::LevelDepth(CDevice* device, int d)
{
    if (!device)
        return 0;
    CDeviceArray* children = device->HasChildren() ? device->GetChildren() : nullptr;
    if (!children || children->empty()) {
        const int type = device->GetDeviceType();
        return type == kDeviceTypeIndoor || type == kDeviceTypeCap ? d : 0;
    }
    int deepest = 0;
    for (size_t i = 0; i < children->size(); ++i) {
        CDevice* child = (*children)[i];
        if (!child)
            continue;
        const int type = child->GetDeviceType();
        int depth = 0;
        // Only port 0 goes a level down; a joint or header at a later port keeps d.
        if (i == 0 && (type == kDeviceTypeJoint || type == kDeviceTypeHeader)) {
            depth = LevelDepth(child, d + 1);
        } else if (type == kDeviceTypeWaterBox) {
            // The box's children are visited directly, one level down; without children it counts
            // 0.
            CDeviceArray* grand = child->HasChildren() ? child->GetChildren() : nullptr;
            if (grand)
                for (CDevice* g : *grand)
                    depth = std::max(depth, LevelDepth(g, d + 1));
        } else {
            depth = LevelDepth(child, d);
        }
        deepest = std::max(deepest, depth);
    }
    return deepest;
}
