#include "model/DVControllerSlaveDevice.h"

#include <algorithm>
#include "framework/Archive.h"
#include "model/DeviceVisitor2.h"
#include "model/IndoorDevice.h"
#include "model/DeviceSystem.h"

// The run-time class names the parent device as its base: a kind-of test
// against the main controller's class matches the main only.
QUOR_IMPLEMENT_SERIAL(CDVControllerSlaveDevice, CParentDevice, 1)

CDVControllerSlaveDevice::CDVControllerSlaveDevice() = default;

CDVControllerSlaveDevice::CDVControllerSlaveDevice(CSystem* system, CDevice* parent, int itemKind, const CRect& rect, int portCount)
    : CDVControllerMasterDevice(system, parent, itemKind, rect, portCount, 0)
{
    SetWidth(110);
    CreatePortBranches();
}

CDVControllerSlaveDevice::~CDVControllerSlaveDevice() = default;

CDevice* CDVControllerSlaveDevice::Clone(CSystem* system, CDevice* parent) { return CloneInto(system, parent, new CDVControllerSlaveDevice); }
int CDVControllerSlaveDevice::GetDeviceType() const { return kDeviceTypeSubController; }
const char* CDVControllerSlaveDevice::GetTypeName() const { return "DVController (Sub)"; }
int CDVControllerSlaveDevice::GetTailPortSpan() { return 0; }
void CDVControllerSlaveDevice::CreateInitialBranches() { CreatePortBranches(); }

int CDVControllerSlaveDevice::CanDrag() { return 1; }
void CDVControllerSlaveDevice::TakeChildrenFrom(CDevice* source) { TakeChildrenFromController(source); }
int CDVControllerSlaveDevice::GetSubType() { return m_nSubNumber; }
void CDVControllerSlaveDevice::SetSubType(int value) { m_nSubNumber = value; }

void CDVControllerSlaveDevice::Accept(CDeviceVisitor2& visitor)
{
    visitor.EnterSubController(this);
    AcceptChildren(visitor);
    visitor.LeaveSubController(this);
}

void CDVControllerSlaveDevice::AutoPipe(CIndoorBox& units, int& index)
{
    const int ports = RecordPortCount(8);
    int l1, l2;
    PortLimits(RestrictedFlag(m_pSystem ? DeviceSystem()->GetRoot() : nullptr), &l1, &l2);
    int need = 0;
    for (int i = std::max(index, 0); i < int(units.size()); ++i)
        if (units[size_t(i)]->m_nBoxSelection != 0)
            need += PortNeed(units[size_t(i)].get(), l1, l2);
    const int next = PlaceUnits(units, index, 0, std::min(ports, need), ports, true, l1, l2);
    CapFreePorts(next, ports - 1);
}
