/*
 * Implements a connection box that reuses the master controller's construction but creates its own
 * port branches. It has no automatic piping and no tail port span.
 */
#include "model/WDVDevice.h"

#include <algorithm>
#include "framework/Archive.h"
#include "model/DeviceVisitor2.h"
#include "model/IndoorDevice.h"
#include "model/DeviceSystem.h"

// The run-time class names the parent device as its base: a kind-of test
// against the main controller's class matches the main only.
QUOR_IMPLEMENT_SERIAL(CWDVDevice, CParentDevice, 1)

CWDVDevice::CWDVDevice() = default;

CWDVDevice::CWDVDevice(CSystem* system, CDevice* parent, int itemKind, const CRect& rect, int portCount)
    : CDVControllerMasterDevice(system, parent, itemKind, rect, portCount, 0)
{
    SetWidth(110);
    CreatePortBranches();
}

CWDVDevice::~CWDVDevice() = default;

CDevice* CWDVDevice::Clone(CSystem* system, CDevice* parent) { return CloneInto(system, parent, new CWDVDevice); }
int CWDVDevice::GetDeviceType() const { return kDeviceTypeWaterBox; }
const char* CWDVDevice::GetTypeName() const { return "Water system Connection Box"; }
int CWDVDevice::GetTailPortSpan() { return 0; }
// Creates the same port branches as the sizing constructor does.
void CWDVDevice::CreateInitialBranches() { CreatePortBranches(); }

void CWDVDevice::TakeChildrenFrom(CDevice* source)
{
    // Children of a main or single controller are removed from the source first, so this must come
    // before the base class takes over what the source holds.
    if (source && (source->GetDeviceType() == kDeviceTypeMainController || source->GetDeviceType() == kDeviceTypeSingleController))
        RemoveChildrenOf(source);
    CParentDevice::TakeChildrenFrom(source);
}

// Leaves the box and its index untouched, so marked units stay there for the caller.
void CWDVDevice::AutoPipe(CIndoorBox&, int&) {}
