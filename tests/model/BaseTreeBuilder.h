#pragma once
#include <memory>
#include "services/QuorPipingApp.h"
#include "model/DeviceAttribute.h"
#include "model/IndoorDevice.h"
#include "model/JointDevice.h"
#include "model/ParentDevice.h"
#include "model/PipeDevice.h"

// Small trees of real devices for the base tests: a joint with its two
// initial branches, units put in place of slots.
namespace basetest {

inline CJointDevice* Joint(CDevice* parent = nullptr)
{
    return new CJointDevice(nullptr, parent, 7, CRect(10, 10, 24, 24), 2);
}

inline CIndoorDevice* Unit(const char* model = "")
{
    auto* u = new CIndoorDevice(nullptr, nullptr, 12, CRect(0, 0, 72, 16));
    u->Attribute()->m_strModelName = QString::fromLatin1(model);
    return u;
}

// Puts the device in branch i of the parent (the old child goes) and lets pipe i feed it.
inline CDevice* Place(CParentDevice* parent, int i, CDevice* device)
{
    parent->ReplaceChild(i, device);
    device->SetParent(parent);
    parent->PipeAt(i)->SetFedDevice(device);
    return device;
}

// Keeps an application object alive for a test (settings, file versions).
struct AppScope {
    std::unique_ptr<CQuorPipingApp> app = QuorApp() ? nullptr : std::make_unique<CQuorPipingApp>();
    CQuorPipingApp* operator->() const { return QuorApp(); }
};

} // namespace basetest
