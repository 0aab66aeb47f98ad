#include "model/PlacementHelpers.h"

#include "framework/Archive.h"
#include "model/IndoorAttribute.h"
#include "model/IndoorDevice.h"

namespace placement {

void PlaceUnit(CIndoorDevice* unit, CDevice* parent, const CRect& rect)
{
    unit->SetRect(rect.left, rect.top, rect.right, rect.bottom);
    unit->SetParent(parent);
    if (CIndoorAttribute* a = unit->IndoorAttribute())
        a->SetPlaced(1);
    if (!unit->GetSystem() && parent)
        unit->SetSystem(parent->GetSystem());
}

CDevice* ReadChildDevice(CArchive& ar, CDevice* parent)
{
    bool isNew = false;
    CObject* obj = ar.ReadObjectOrShared(CDevice::StaticRuntimeClass(), &isNew);
    if (!obj)
        ar.Fail(CArchiveException::badClass);
    auto* device = static_cast<CDevice*>(obj);
    if (!isNew) {
        // Only a placed unit may appear twice, and only under one parent.
        if (device->GetDeviceType() != kDeviceTypeIndoor || device->GetParent())
            ar.Fail(CArchiveException::badIndex);
    }
    device->SetParent(parent);
    return device;
}

} // namespace placement
