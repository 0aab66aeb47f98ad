#include "model/DistributionDevice.h"

#include <algorithm>
#include "catalogue/DeviceSpec.h"
#include "model/DeviceFactory.h"
#include "model/DeviceVisitor2.h"
#include "model/DistributionAttribute.h"
#include "model/IndoorDevice.h"
#include "model/ItemKind.h"
#include "model/JointDevice.h"
#include "model/ModelServices.h"
#include "model/PipeDevice.h"
#include "model/PlacementHelpers.h"
#include "systems/System.h"
#include "views/GraphicsContext.h"

namespace ds = model_services;

QUOR_IMPLEMENT_SERIAL(CDistributionDevice, CParentDevice, 1)

CDistributionDevice::CDistributionDevice() = default;

CDistributionDevice::CDistributionDevice(CSystem* system, CDevice* parent, int itemKind, const CRect& rect, int branchCount)
    : CParentDevice(system, parent, itemKind, rect, branchCount)
{
    m_pAttribute = std::make_unique<CDistributionAttribute>();
    m_pAttribute->SetItemKind(itemKind);
    CreateInitialBranches();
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
    gc.DrawDeviceBitmap(m_rect, LookupItemBitmapId(m_pAttribute ? m_pAttribute->GetItemKind() : -1, 0));
    for (int i = 0; i < PipeCount(); ++i)
        PipeAt(i)->Draw(gc);
    if (!(m_pParent && GetPortFlag() && HasAncestorOfType(kDeviceTypeMainController)))
        DrawNameLabel(gc);
}

void CDistributionDevice::AutoPipe(CIndoorBox& units, int& index)
{
    if (ChildCount() < 2 || PipeCount() < 2)
        return;
    const CRect r0 = ChildAt(0)->Rect();
    const CRect r1 = ChildAt(1)->Rect();
    const QString t = m_pSystem ? m_pSystem->GetTypeName() : QString();
    // Outlets 2 and 3 keep what they hold; like the joint, only units marked
    // in the box take part.
    if (ds::IsKFamily(t)) {
        placement::AutoPipeTwoWayK(this, units, index, r0, r1);
        return;
    }
    if (!ds::IsQ3Family(t))
        return;
    const int ulFlag = m_pSystem ? m_pSystem->GetUlFlag() : -1;
    const bool mixed = ds::IsMixedUlArea(ds::Area());
    const auto all = ds::SpecsOfSeries(QStringLiteral("Q3"), 0x10);
    std::vector<CDeviceSpec*> qualifying;
    for (CDeviceSpec* s : all)
        if (ds::SpecItemKind(s) == kItemKindDvSub && (!mixed || ds::SpecUlNumber(s) == ulFlag))
            qualifying.push_back(s);
    if (all.empty())
        return;
    auto makeSub = [&](int i, const CRect& r, CDeviceSpec* spec) {
        placement::ForkBranch(this, i, kItemKindDvSub, r, spec->GetModelName(), units, index);
    };
    CDeviceSpec* first = nullptr;
    for (CDeviceSpec* s : qualifying)
        if (ds::ControllerPortCount(s) == 8) {
            first = s;
            break;
        }
    makeSub(0, r0, first ? first : all.front());
    const int v = std::min(8, std::max(0, int(units.size()) - std::max(index, 0)));
    CDeviceSpec* second = nullptr;
    for (CDeviceSpec* s : qualifying)
        if (ds::ControllerPortCount(s) >= v) {
            second = s;
            break;
        }
    makeSub(1, r1, second ? second : all.front());
}
