/*
 * A branching pipe device that tells visitors, drawing code and the tree what it is, and that can
 * pipe itself automatically. AutoPipe has the placement helpers work out a fork, then puts a sub
 * controller on each of the first two branches, handing the same unit box and running index to
 * both.
 */
#include "model/DistributionDevice.h"

#include <algorithm>
#include "catalogue/DeviceSpec.h"
#include "model/DeviceFactory.h"
#include "model/DeviceVisitor2.h"
#include "model/DistributionAttribute.h"
#include "model/IndoorDevice.h"
#include "catalogue/ItemKind.h"
#include "model/JointDevice.h"
#include "model/ModelServices.h"
#include "model/PipeDevice.h"
#include "model/PlacementHelpers.h"
#include "model/DeviceSystem.h"
#include "services/GraphicsContext.h"

namespace ds = model_services;

QUOR_IMPLEMENT_SERIAL(CDistributionDevice, CParentDevice, 1)

CDistributionDevice::CDistributionDevice() = default;

CDistributionDevice::CDistributionDevice(CSystem* system, CDevice* parent, int itemKind, const CRect& rect, int branchCount)
    : CParentDevice(system, parent, itemKind, rect, branchCount)
{
    StartBranches(std::make_unique<CDistributionAttribute>(), itemKind);
}

CDistributionDevice::~CDistributionDevice() = default;

CDevice* CDistributionDevice::Clone(CSystem* system, CDevice* parent) { return CloneInto(system, parent, new CDistributionDevice); }
int CDistributionDevice::GetDeviceType() const { return kDeviceTypeDistribution; }
const char* CDistributionDevice::GetTypeName() const { return "Distribution Pipe Device"; }

void CDistributionDevice::SetAttribute(CDeviceAttribute* attribute) { SetBranchAttribute(m_pAttribute, attribute); }

void CDistributionDevice::Accept(CDeviceVisitor2& visitor)
{
    visitor.EnterDistribution(this);
    AcceptChildren(visitor);
    visitor.LeaveDistribution(this);
}

CPipeJointDevice* CDistributionDevice::FindTwoPortJoint() { return FirstIndoorTwoPortJoint(this); }

void CDistributionDevice::DrawSelf(CGraphicsContext& gc)
{
    DrawPictureAndPipes(gc);
    // The label is left out only if the device has a parent, its port flag is set and a main
    // controller is among its ancestors.
    if (!(m_pParent && GetPortFlag() && HasAncestorOfType(kDeviceTypeMainController)))
        DrawNameLabel(gc);
}

void CDistributionDevice::AutoPipe(CIndoorBox& units, int& index)
{
    // Outlets 2 and 3 keep what they hold; like the joint, only units marked
    // in the box take part.
    const std::optional<placement::SubControllerFork> fork = placement::AutoPipeTwoBranches(this, units, index);
    // An empty list must stop here, since both branches below fall back on its front entry.
    if (!fork || fork->all.empty())
        return;
    auto makeSub = [&](int i, const CRect& r, CDeviceSpec* spec) {
        placement::ForkBranch(this, i, kItemKindDvSub, r, spec->GetModelName(), units, index);
    };
    CDeviceSpec* first = nullptr;
    // The first branch takes the first qualifying record with exactly 8 ports, so the list order
    // decides between equals.
    for (CDeviceSpec* s : fork->qualifying)
        if (ds::ControllerPortCount(s) == 8) {
            first = s;
            break;
        }
    makeSub(0, fork->first, first ? first : fork->all.front());
    // Units from the index to the end of the box, held between 0 and 8, with a negative index
    // counted as 0. For 13 units and index 8 this gives 5, and the first qualifying record with at
    // least 5 ports is taken; 20 units would give 12, cut to 8.
    const int v = std::min(8, std::max(0, int(units.size()) - std::max(index, 0)));
    CDeviceSpec* second = nullptr;
    for (CDeviceSpec* s : fork->qualifying)
        if (ds::ControllerPortCount(s) >= v) {
            second = s;
            break;
        }
    makeSub(1, fork->second, second ? second : fork->all.front());
}
