/*
 * Implements the joint that splits one pipe into two branches: its attribute handling, drawing,
 * visiting and automatic piping. Piping first goes through a placement helper, which either
 * settles the branches itself or hands back a fork; the fork is then filled with two sub
 * controllers chosen from the catalogue by port count. Drawing chooses between the name label and
 * a text of joint kit models by series and by position under a main controller. The two free
 * functions serve other branch devices as well.
 */
#include "model/JointDevice.h"

#include "catalogue/DeviceSpec.h"
#include "model/DeviceDepthPriIterator.h"
#include "model/DeviceFactory.h"
#include "model/DeviceFilter.h"
#include "model/DeviceVisitor2.h"
#include "model/DVControllerMasterDevice.h"
#include "model/IndoorDevice.h"
#include "catalogue/ItemKind.h"
#include "model/JointAttribute.h"
#include "model/ModelServices.h"
#include "model/PipeDevice.h"
#include "model/PlacementHelpers.h"
#include "model/DeviceSystem.h"
#include "services/GraphicsContext.h"

namespace ds = model_services;

QUOR_IMPLEMENT_SERIAL(CJointDevice, CParentDevice, 1)

void SetBranchAttribute(std::unique_ptr<CDeviceAttribute>& kept, CDeviceAttribute* given)
{
    // Takes ownership at once, so the given attribute is deleted on each path that does not move
    // it into kept. A null one leaves an existing attribute unchanged.
    std::unique_ptr<CDeviceAttribute> owned(given);
    if (!kept) {
        kept = std::move(owned);
        return;
    }
    if (!owned)
        return;
    kept->m_nCapacityCodeSum = owned->m_nCapacityCodeSum;
    kept->m_nCounter = owned->GetCounter();
    kept->m_dSensibleCapacity = owned->GetSensibleCapacity();
    kept->m_dPipeLength = owned->m_dPipeLength;
    kept->m_dSpare = owned->m_dSpare;
    kept->m_nBends = owned->m_nBends;
    kept->m_strModelName = owned->m_strModelName;
    kept->m_nLayoutValue = owned->m_nLayoutValue;
    kept->m_dLiquidSize = owned->m_dLiquidSize;
    kept->m_dGasSize = owned->m_dGasSize;
}

// Walks the device's subtree through a filter that passes indoor units only, and stops at the
// first one with a joint pipe. Returns null when there is none; the result still belongs to its
// unit.
CPipeJointDevice* FirstIndoorTwoPortJoint(CDevice* device)
{
    CDeviceDepthPriIterator walk(device);
    CDeviceFilter indoor(kDeviceTypeIndoor, &walk);
    while (CDevice* d = indoor.Next())
        if (d->TwoPortJointMember())
            return d->TwoPortJointMember();
    return nullptr;
}

CJointDevice::CJointDevice() = default;

CJointDevice::CJointDevice(CSystem* system, CDevice* parent, int itemKind, const CRect& rect, int branchCount)
    : CParentDevice(system, parent, itemKind, rect, branchCount)
{
    StartBranches(std::make_unique<CJointAttribute>(), itemKind);
}

CJointDevice::~CJointDevice() = default;

CDevice* CJointDevice::Clone(CSystem* system, CDevice* parent) { return CloneInto(system, parent, new CJointDevice); }
int CJointDevice::GetDeviceType() const { return kDeviceTypeJoint; }
const char* CJointDevice::GetTypeName() const { return "JointDevice"; }

void CJointDevice::SetAttribute(CDeviceAttribute* attribute) { SetBranchAttribute(m_pAttribute, attribute); }

void CJointDevice::Accept(CDeviceVisitor2& visitor)
{
    // The children are visited between enter and leave, so a visitor can keep a stack that matches
    // the nesting of the tree.
    visitor.EnterJoint(this);
    AcceptChildren(visitor);
    visitor.LeaveJoint(this);
}

CPipeJointDevice* CJointDevice::GetTwoPortJoint() { return FirstIndoorTwoPortJoint(this); }

void CJointDevice::ShiftBranchesRight()
{
    for (int i = 0; i < ChildCount(); ++i) {
        if (i < PipeCount()) {
            // Only the far end of the run moves, by the same 50 as the child, so the pipe
            // stretches and stays attached at both ends.
            C2Point& run = PipeAt(i)->m_seg2;
            run.Set(run.x1, run.y1, run.x2 + 50, run.y2);
        }
        ChildAt(i)->Offset(50, 0);
    }
}

QString CJointDevice::GetJointKitModels()
{
    const int sum = SumIndoorCapacityIndex(this);
    const bool ul = m_pSystem && DeviceSystem()->GetUlFlag() == 1;
    // The limits depend on the UL flag and are inclusive. A sum of 200 gives the first kit without
    // UL, while with UL it exceeds 144 and gives the last one.
    const int a = ul ? 72 : 200, b = ul ? 108 : 300, c = ul ? 144 : 400;
    if (sum <= a)
        return QStringLiteral("BQJ-K102S-G2x2");
    if (sum <= b)
        return QStringLiteral("BQJ-K102S-G2 and BQJ-K102L-G2");
    if (sum <= c)
        return QStringLiteral("BQJ-K102L-G2x2");
    return QStringLiteral("BQJ-K102L-G2 and BQJ-K202-G2");
}

void CJointDevice::DrawSelf(CGraphicsContext& gc)
{
    DrawPictureAndPipes(gc);
    // Reset on each paint, because only the kit text below sets it; otherwise the offset of an
    // earlier paint would remain.
    m_nLabelOffset = 0;
    const QString t = m_pSystem ? DeviceSystem()->GetTypeName() : QString();
    // These two conditions give three outcomes: the name label when neither holds, the kit models
    // on a main controller's port for Q3 or WQ3 with a restricted outdoor unit and unit names
    // shown, and no text here in the remaining cases.
    const bool onMainPort = m_pParent && GetPortFlag() && HasAncestorOfType(kDeviceTypeMainController);
    const bool zvOrHvn = t.compare(QLatin1String("ZV"), Qt::CaseInsensitive) == 0
                         || t.compare(QLatin1String("ZVQ3"), Qt::CaseInsensitive) == 0 || t == QLatin1String("HVN");
    if (!onMainPort && !zvOrHvn) {
        DrawNameLabel(gc);
    } else if (onMainPort && m_pSystem
               && (t.compare(QLatin1String("Q3"), Qt::CaseInsensitive) == 0 || t.compare(QLatin1String("WQ3"), Qt::CaseInsensitive) == 0)
               && DeviceSystem()->GetShowUnitName()) {
        CDevice* root = DeviceSystem()->GetRoot();
        CDeviceSpec* rs = root ? root->GetSpec() : nullptr;
        if (rs && ds::IsRestrictedCode(ds::OutdoorCode(rs))) {
            const QString text = GetJointKitModels();
            CSize size;
            gc.MeasureTextInFont(&size, text, kFontNormal2);
            CRect r = m_rect;
            // Moves the box up by the text height and fits its width to the text, starting at the
            // joint's left edge.
            r.OffsetRect(0, -size.cy);
            r.right = r.left + size.cx;
            gc.SelectFontOfType(kFontNormal2);
            gc.DrawCenteredText(r, text);
            m_nLabelOffset = size.cx + 10;
        }
    }
    if (t.compare(QLatin1String("DLV"), Qt::CaseInsensitive) != 0) {
        DrawCoolingLabel(gc);
        DrawHeatingLabel(gc);
        DrawCoolingHeatingLabel(gc);
        DrawAddressLabel(gc);
    }
}

bool CJointDevice::PipesTwoWayK() const
{
    return ChildCount() >= 2 && PipeCount() >= 2 && m_pSystem && ds::IsKFamily(DeviceSystem()->GetTypeName());
}

void CJointDevice::AutoPipe(CIndoorBox& units, int& index)
{
    // Without a fork the helper has left nothing more to do here.
    const std::optional<placement::SubControllerFork> fork = placement::AutoPipeTwoBranches(this, units, index);
    if (!fork)
        return;
    const QString t = m_pSystem ? DeviceSystem()->GetTypeName() : QString();
    const bool ul = m_pSystem && DeviceSystem()->GetUlFlag() == 1;

    int restricted = 0;
    if (m_pSystem) {
        CDevice* root = DeviceSystem()->GetRoot();
        CDeviceSpec* rs = root ? root->GetSpec() : nullptr;
        // With no outdoor record at the root, the outdoor model is derived from the capacity codes
        // of all selected units, so the restricted check still has a record to look at.
        if (!rs) {
            int sum = 0;
            for (const auto& u : units)
                if (u->m_nBoxSelection != 0)
                    if (CDeviceSpec* s = u->GetSpec())
                        sum += ds::IndoorCapacityCode(s, ul);
            rs = ds::FindSpecOfKindAndSeries(ds::SelectOutdoorModel(m_pSystem, sum), t, 1);
        }
        restricted = (rs && ds::IsRestrictedCode(ds::OutdoorCode(rs))) ? 1 : 0;
    }
    std::vector<CDeviceSpec*> usable;
    // Controllers with a limited port qualify only under a restricted outdoor unit.
    for (CDeviceSpec* s : fork->qualifying)
        if (restricted || ds::ControllerLimitedPort(s) == 0)
            usable.push_back(s);
    CDeviceSpec* first = nullptr;
    // Ends on the first record of the last run of equal port counts: counts 4, 4, 6, 6 select the
    // third record.
    for (CDeviceSpec* s : usable)
        if (!first || ds::ControllerPortCount(s) != ds::ControllerPortCount(first))
            first = s;
    if (!first)
        return; // no sub controller to fork into: the branches stay as they are
    const int pmax = ds::ControllerPortCount(first);

    auto makeSub = [&](int i, const CRect& r, CDeviceSpec* spec) {
        placement::ForkBranch(this, i, kItemKindDvSub, r, spec->GetModelName(), units, index);
    };
    // Fills the first branch before the need is counted, since the loop below starts at index and
    // should see only the units still left over.
    makeSub(0, fork->first, first);

    int l1 = 0, l2 = 0;
    if (ds::ProjectRefrigerantCode(m_pSystem) == 3) {
        l1 = ul ? 54 : (restricted ? 80 : 140);
        l2 = 0;
    } else {
        // With l1 at 80 and l2 at 160, a unit of code 80 counts 1, one of 100 counts 2 and one of
        // 200 counts 4. In the other case l2 is 0, which switches the step to 4 off.
        l1 = ul ? 32 : 80;
        l2 = ul ? 65 : 160;
    }
    int need = 0;
    for (int i = std::max(index, 0); i < int(units.size()); ++i) {
        CIndoorDevice* u = units[size_t(i)].get();
        if (u->m_nBoxSelection == 0)
            continue;
        const int c = ds::IndoorCapacityCode(u->GetSpec(), ul);
        need += (l2 > 0 && c > l2) ? 4 : (c > l1) ? 2 : 1;
    }
    // Capping the need at the first controller's ports means the search below finds at least that
    // one: a need of 12 against 10 ports looks for 10.
    const int q = std::min(pmax, need);
    CDeviceSpec* second = nullptr;
    for (CDeviceSpec* s : usable)
        if (ds::ControllerPortCount(s) >= q) {
            second = s;
            break;
        }
    if (!second)
        second = fork->all.empty() ? nullptr : fork->all.front();
    if (second)
        makeSub(1, fork->second, second);
}
