#pragma once
#include <memory>
#include <QString>

#include "model/DeviceFactory.h"
#include "model/DeviceTypeCode.h"
#include "model/IndoorAttribute.h"
#include "model/IndoorDevice.h"
#include "model/ParentDevice.h"
#include "model/PipeDevice.h"
#include "systems/System.h"

// A device of the item kind hung at branch i of the parent in place of the
// child there, as the program's drop does it; an indoor unit joins the box
// as placed.
inline CDevice* HangDevice(CDevice* parent, int i, int itemKind, const QString& model)
{
    CSystem* system = parent->GetSystem();
    auto* p = static_cast<CParentDevice*>(parent);
    const CDevice* old = p->ChildAt(i);
    CDevice* d = CreateDevice(system, parent, itemKind, old->Rect(), model);
    if (!model.isEmpty())
        d->SetModel(model);
    if (d->GetDeviceType() == kDeviceTypeIndoor) {
        system->AppendToIndoorBox(std::unique_ptr<CIndoorDevice>(static_cast<CIndoorDevice*>(d)));
        static_cast<CIndoorAttribute*>(d->Attribute())->SetPlaced(1);
    }
    p->ReplaceChild(i, d);
    d->SetParent(parent);
    // The single pipe of an outdoor unit feeds the outdoor unit itself; the
    // pipes of its places (a multi unit's) feed what stands there.
    if (parent->GetParent() || p->PipeAt(i)->GetFedDevice() == old)
        p->PipeAt(i)->SetFedDevice(d);
    return d;
}
