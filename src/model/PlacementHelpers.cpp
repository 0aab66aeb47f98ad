#include "model/PlacementHelpers.h"

#include "framework/Archive.h"
#include "model/IndoorAttribute.h"
#include "model/DeviceFactory.h"
#include "model/IndoorDevice.h"
#include "model/ItemKind.h"
#include "model/ModelServices.h"
#include "model/ParentDevice.h"
#include "model/PipeDevice.h"
#include "systems/System.h"

#include <algorithm>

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

CIndoorDevice* NextMarkedUnit(CIndoorBox& units, int& index)
{
    if (index < 0)
        index = 0;
    while (index < int(units.size()) && units[size_t(index)]->m_nBoxSelection != 1)
        ++index;
    return index < int(units.size()) ? units[size_t(index)].get() : nullptr;
}

void ReplaceBranch(CParentDevice* parent, int branch, CDevice* device)
{
    CDevice* old = parent->ChildAt(branch);
    (*parent->m_pChildren)[size_t(branch)] = device;
    parent->PipeAt(branch)->AttachToJoint(device);
    parent->DisposeDevice(old);
}

namespace {
CDevice* MakeNamedDevice(CParentDevice* parent, int itemKind, const CRect& rect, const QString& createModel,
                         const QString& model)
{
    std::unique_ptr<CDevice> made(CreateDevice(parent->GetSystem(), parent, itemKind, rect, createModel));
    if (made) {
        made->GetAttribute()->SetModelName(model);
        made->SetModel(model);
    }
    return made.release();
}

void PlaceAndPipeOn(CParentDevice* parent, int branch, CDevice* device, CIndoorBox& units, int& index)
{
    if (!device)
        return;
    ReplaceBranch(parent, branch, device);
    device->AutoPipe(units, index);
}
} // namespace

void ForkBranch(CParentDevice* parent, int branch, int itemKind, const CRect& rect, const QString& model,
                CIndoorBox& units, int& index)
{
    PlaceAndPipeOn(parent, branch, MakeNamedDevice(parent, itemKind, rect, model, model), units, index);
}

void AutoPipeTwoWayK(CParentDevice* parent, CIndoorBox& units, int& index, const CRect& r0, const CRect& r1)
{
    auto place = [&](int branch, const CRect& r) {
        CIndoorDevice* unit = NextMarkedUnit(units, index);
        if (!unit)
            return false;
        PlaceUnit(unit, parent, r);
        ReplaceBranch(parent, branch, unit);
        ++index;
        return true;
    };
    if (!place(0, r0))
        return;
    int left = 0;
    for (int i = std::max(index, 0); i < int(units.size()); ++i)
        if (units[size_t(i)]->m_nBoxSelection != 0)
            ++left;
    if (left == 1) {
        place(1, r1);
    } else if (left > 1) {
        CSystem* system = parent->GetSystem();
        const QString model = model_services::FirstModelOfItemKind(system ? system->GetTypeName() : QString(),
                                                                   kItemKindJoint);
        PlaceAndPipeOn(parent, 1, MakeNamedDevice(parent, kItemKindJoint, r1, QString(), model), units, index);
    }
}

} // namespace placement
