/*
 * Builds a controller with its port branches and pipes units onto them, capping the ports left
 * over.
 */
#include "model/HDVDevice.h"

#include <algorithm>
#include "framework/Archive.h"
#include "model/DeviceVisitor2.h"
#include "model/IndoorDevice.h"
#include "model/DeviceSystem.h"

// The run-time class names the parent device as its base: a kind-of test
// against the main controller's class matches the main only.
QUOR_IMPLEMENT_SERIAL(CHDVDevice, CParentDevice, 1)

CHDVDevice::CHDVDevice() = default;

CHDVDevice::CHDVDevice(CSystem* system, CDevice* parent, int itemKind, const CRect& rect, int portCount)
    : CDVControllerMasterDevice(system, parent, itemKind, rect, portCount, 0)
{
    SetWidth(110);
    // Called here directly, since a virtual call made while the base part is being built does not
    // reach this class's overrides.
    CreatePortBranches();
}

CHDVDevice::~CHDVDevice() = default;

CDevice* CHDVDevice::Clone(CSystem* system, CDevice* parent) { return CloneInto(system, parent, new CHDVDevice); }
int CHDVDevice::GetDeviceType() const { return kDeviceTypeHybridController; }
const char* CHDVDevice::GetTypeName() const { return "HDV controller"; }
int CHDVDevice::GetTailPortSpan() { return 0; }
void CHDVDevice::CreateInitialBranches() { CreatePortBranches(); }

// Goes straight to the parent device's version, past the master controller class in between.
void CHDVDevice::TakeChildrenFrom(CDevice* source) { CParentDevice::TakeChildrenFrom(source); }

void CHDVDevice::AutoPipe(CIndoorBox& units, int& index)
{
    const int ports = RecordPortCount(16);
    const int next = PlaceUnits(units, index, 0, ports, ports, false, 0, 0);
    // Ports count from 0, so with 8 ports the last index passed is 7.
    CapFreePorts(next, ports - 1);
}
