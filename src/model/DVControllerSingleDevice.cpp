#include "model/DVControllerSingleDevice.h"

#include <algorithm>
#include "framework/Archive.h"
#include "model/DeviceVisitor2.h"
#include "model/IndoorDevice.h"
#include "model/DeviceSystem.h"

// The run-time class names the parent device as its base: a kind-of test
// against the main controller's class matches the main only.
QUOR_IMPLEMENT_SERIAL(CDVControllerSingleDevice, CParentDevice, 1)

CDVControllerSingleDevice::CDVControllerSingleDevice() = default;

CDVControllerSingleDevice::CDVControllerSingleDevice(CSystem* system, CDevice* parent, int itemKind, const CRect& rect, int portCount)
    : CDVControllerMasterDevice(system, parent, itemKind, rect, portCount, 0)
{
    SetWidth(110);
    CreatePortBranches();
}

CDVControllerSingleDevice::~CDVControllerSingleDevice() = default;

CDevice* CDVControllerSingleDevice::Clone(CSystem* system, CDevice* parent) { return CloneInto(system, parent, new CDVControllerSingleDevice); }
int CDVControllerSingleDevice::GetDeviceType() const { return kDeviceTypeSingleController; }
const char* CDVControllerSingleDevice::GetTypeName() const { return "DVController (Single)"; }
int CDVControllerSingleDevice::GetTailPortSpan() { return 0; }
void CDVControllerSingleDevice::CreateInitialBranches() { CreatePortBranches(); }

void CDVControllerSingleDevice::TakeChildrenFrom(CDevice* source) { TakeChildrenFromController(source); }

void CDVControllerSingleDevice::AutoPipe(CIndoorBox& units, int& index)
{
    const int ports = RecordPortCount(16);
    int l1, l2;
    PortLimits(RestrictedFlag(m_pParent), &l1, &l2);
    const int next = PlaceUnits(units, index, 0, ports, ports, true, l1, l2);
    CapFreePorts(next, ports - 1);
}
