#include "model/Device.h"
#include <algorithm>
#include <cstring>
#include <QHash>

#include "catalogue/CsvRow.h"
#include "framework/Archive.h"
#include "framework/DesignLimits.h"
#include "framework/StringTable.h"
#include "model/DeviceAttribute.h"
#include "model/DeviceDepthPriIterator.h"
#include "model/DeviceFactory.h"
#include "model/DeviceFilter.h"
#include "model/DevicePathToRootIterator.h"
#include "model/DeviceTotalStatus.h"
#include "catalogue/ItemKind.h"
#include "model/ModelServices.h"
#include "model/HeaderAttribute.h"
#include "model/IndoorAttribute.h"
#include "model/DistributionAttribute.h"
#include "model/JointAttribute.h"
#include "model/OutdoorAttribute.h"
#include "model/ParentDevice.h"
#include "model/PipeJointDevice.h"
#include "model/DeviceGroup.h"
#include "model/DeviceSystem.h"
#include "services/GraphicsContext.h"

namespace svc = model_services;

QUOR_IMPLEMENT_SERIAL(CDevice, CObject, 1)

namespace {
constexpr COLORREF kBlack = 0x000000;
constexpr COLORREF kRed = 0x0000FF;
constexpr COLORREF kBlue = 0xFF0000;
constexpr COLORREF kGoldenrod = 0x20A5DA;

bool HasType(int type, std::initializer_list<int> types)
{
    for (int t : types)
        if (type == t)
            return true;
    return false;
}

// Whether a stored attribute may belong to a device of this type. Outdoor and
// indoor units are read through their own record, by the library too, and
// joints, headers and distribution pipes keep their record class through
// every edit; no other device may hold an outdoor or indoor record.
bool AttributeFitsDevice(int type, const CDeviceAttribute* a)
{
    if (!a)
        return true;
    switch (type) {
    case kDeviceTypeOutdoor: return a->IsKindOf(QUOR_RUNTIME_CLASS(COutDoorAttribute));
    case kDeviceTypeIndoor: return a->IsKindOf(QUOR_RUNTIME_CLASS(CIndoorAttribute));
    case kDeviceTypeJoint: return a->IsKindOf(QUOR_RUNTIME_CLASS(CJointAttribute));
    case kDeviceTypeHeader: return a->IsKindOf(QUOR_RUNTIME_CLASS(CHeaderAttribute));
    case kDeviceTypeDistribution: return a->IsKindOf(QUOR_RUNTIME_CLASS(CDistributionAttribute));
    default:
        return !a->IsKindOf(QUOR_RUNTIME_CLASS(COutDoorAttribute)) && !a->IsKindOf(QUOR_RUNTIME_CLASS(CIndoorAttribute));
    }
}

bool IsSystemType(const CDeviceSystem* system, const char* name)
{
    return system && system->GetTypeName().compare(QLatin1String(name), Qt::CaseInsensitive) == 0;
}

// Where an edge pair of the given length starts when moved to start, so that
// both edges stay inside the devices' bound, whichever way the pair runs;
// the lower limit wins where the pair is longer than the bound.
int StartWithinDiagram(std::int64_t start, std::int64_t length)
{
    const std::int64_t highest = field_limits::kMaxDeviceCoordinate - std::max<std::int64_t>(length, 0);
    const std::int64_t lowest = -field_limits::kMaxDeviceCoordinate - std::min<std::int64_t>(length, 0);
    return int(std::max(lowest, std::min(start, highest)));
}

// The rectangle moved to start at (left, top), kept whole inside the
// devices' bound (moved, not cut, unless longer than the bound): the one
// rule of every place a device is given, made, set or moved, so that no
// edit writes a position the reader refuses.
CRect PlacedWithinDiagram(const CRect& r, std::int64_t left, std::int64_t top)
{
    const std::int64_t width = std::int64_t(r.right) - r.left;
    const std::int64_t height = std::int64_t(r.bottom) - r.top;
    const int l = StartWithinDiagram(left, width);
    const int t = StartWithinDiagram(top, height);
    using field_limits::ClampedCoordinate;
    using field_limits::kMaxDeviceCoordinate;
    return CRect(l, t, ClampedCoordinate(l + width, kMaxDeviceCoordinate),
                 ClampedCoordinate(t + height, kMaxDeviceCoordinate));
}
} // namespace

CDevice::CDevice() = default;

CDevice::CDevice(CSystem* system, CDevice* parent) : m_pSystem(system), m_pParent(parent) {}

CDevice::CDevice(CSystem* system, CDevice* parent, int /*itemKind*/, const CRect& rect)
    : m_pSystem(system), m_pParent(parent), m_rect(PlacedWithinDiagram(rect, rect.left, rect.top))
{
}

CDevice::~CDevice()
{
    CGraphicsContext::ForgetDrawnBox(this);
    CDevice::DeleteContents();
}

// --- the device record --------------------------------------------------------

namespace {
void CheckPosition(const CArchive& ar, const CRect& r)
{
    for (const std::int32_t v : {r.left, r.top, r.right, r.bottom})
        ar.CheckField(field_limits::IsDeviceCoordinate(v), "device position", v);
}
} // namespace

void CDevice::Serialize(CArchive& ar)
{
    // The schema query belongs to the concrete class's own record, so it is
    // not asked here.
    if (ar.IsStoring()) {
        CheckPosition(ar, m_rect);
        ar.WriteObject(m_pAttribute.get());
        ar << m_nReplaceMark;
        ar << std::int32_t(m_rect.left) << std::int32_t(m_rect.top) << std::int32_t(m_rect.right) << std::int32_t(m_rect.bottom);
        ar << m_bActive;
        ar << std::int32_t(m_pTwoPortJoint ? 1 : 0);
    } else {
        std::unique_ptr<CDeviceAttribute> attribute = ar.ReadOwned<CDeviceAttribute>();
        if (!AttributeFitsDevice(GetDeviceType(), attribute.get()))
            ar.Fail(CArchiveException::badClass);
        std::int32_t replace = 0, l = 0, t = 0, r = 0, b = 0, active = 0;
        ar.ReadFields(replace, l, t, r, b, active);
        CheckPosition(ar, CRect(l, t, r, b));
        const int major = svc::FileMajorVersion();
        std::int32_t twoPort = 0;
        if (major >= 3 && major <= 7)
            ar >> twoPort;
        m_pAttribute = std::move(attribute);
        m_nReplaceMark = replace;
        m_rect = CRect(l, t, r, b);
        m_bActive = active;
        m_nStoredTwoPort = twoPort;
    }
}

// --- virtual operations ---------------------------------------------------------

CDevice* CDevice::Clone(CSystem*, CDevice*) { return nullptr; }

void CDevice::Draw(CGraphicsContext& gc)
{
    if (m_pAttribute)
        gc.DrawDeviceBitmap(m_rect, LookupItemBitmapId(m_pAttribute->m_nItemKind, kViewDiagram));
}

int CDevice::HasChildren() const { return 0; }
CDeviceArray* CDevice::GetChildren() { return nullptr; }

void CDevice::AddAttributeCounts(CDeviceAttribute* sum)
{
    if (sum && m_pAttribute)
        sum->AddCounts(*m_pAttribute);
}

void CDevice::DeleteAllChildren() {}

int CDevice::HitTest(const CRect& rect, CDevice** hit)
{
    CRect common;
    if (m_bActive && common.IntersectRect(rect, GetRect())) {
        if (hit)
            *hit = this;
        return 1;
    }
    if (hit)
        *hit = nullptr;
    return 0;
}

void CDevice::AddToExtent(CRect* rect, CRect* extent)
{
    const CRect r = GetRect();
    if (rect)
        *rect = r;
    if (extent)
        extent->UnionRect(*extent, r);
}

int CDevice::GetDeviceType() const { return kDeviceTypeAbstract; }
const char* CDevice::GetTypeName() const { return nullptr; }

int CDevice::TopWithinDiagram(int y) const
{
    return StartWithinDiagram(y, std::int64_t(m_rect.bottom) - m_rect.top);
}

void CDevice::MoveToTop(int y)
{
    const int h = m_rect.Height();
    m_rect.top = TopWithinDiagram(y);
    m_rect.bottom = m_rect.top + h;
}

void CDevice::Offset(int dx, int dy)
{
    m_rect = PlacedWithinDiagram(m_rect, std::int64_t(m_rect.left) + dx, std::int64_t(m_rect.top) + dy);
}
CRect CDevice::GetRect() { return m_rect; }
CRect CDevice::GetConnectRect() { return m_rect; }
void CDevice::AttachPipeToJoint(int, CDevice*) {}
void CDevice::ReplaceChild(int, CDevice*) {}
int CDevice::CanInsertComponent() { return 0; }
int CDevice::CanChange() { return 1; }
int CDevice::CanRemove() { return 1; }
int CDevice::HasDetail() { return 1; }

void CDevice::SetModel(const QString& model)
{
    if (!m_pAttribute)
        return;
    m_pAttribute->m_strModelName = model;
    const int kind = GetDeviceType() == kDeviceTypeIndoor ? svc::ItemKindOfModelAndKind(model, 4) : svc::ItemKindOfModel(model);
    m_pAttribute->SetItemKind(kind);
}

CDeviceSpec* CDevice::GetSpec() { return LookupSpec(); }

void CDevice::AddToTotalStatus(CDeviceTotalStatus& totals)
{
    const int type = GetDeviceType();
    if (type == kDeviceTypeOutdoor) {
        svc::OutdoorTotals o;
        if (CDeviceSpec* spec = LookupSpec(); spec && svc::OutdoorRecordTotals(spec, &o)) {
            const bool packaged = m_pSystem && DeviceSystem()->IsGuHuTuOrDlv();
            totals.m_nMostIndoorUnits = o.most;
            totals.m_nFewestIndoorUnits = o.fewest;
            totals.m_dOutdoorField19 = o.field19;
            totals.m_dOutdoorField20 = o.field20;
            totals.m_dOutdoorField21 = packaged ? o.field20 : o.field21;
            totals.m_dOutdoorField22 = o.field22;
            totals.m_dOutdoorField23 = o.field23;
            totals.m_nOutdoorField18 = o.field18;
            totals.m_nSmallestRequired = o.smallestRequired;
        }
    } else if (type == kDeviceTypeIndoor) {
        ++totals.m_nIndoorCount;
        int code = 0;
        double cooling = 0, sensible = 0, heating = 0;
        if (CDeviceSpec* spec = LookupSpec(); spec && svc::IndoorRecordValues(spec, &code, &cooling, &sensible, &heating)) {
            totals.m_nCapacityCodeSum += code;
            totals.m_dCoolingSum += cooling;
            totals.m_dSensibleSum += sensible;
            totals.m_dHeatingSum += heating;
        }
        if (IsSystemType(DeviceSystem(), "N")) {
            if (m_pParent && m_pParent->GetDeviceType() == kDeviceTypeBranchBox)
                ++totals.m_nUnitsUnderBranchBoxes;
            else
                ++totals.m_nUnitsNotUnderBranchBoxes;
        }
    } else if (type == kDeviceTypeEmpty) {
        if (m_bActive && m_pSystem)
            DeviceSystem()->SetOpenBranchFlag(1);
    } else if (type == kDeviceTypeBranchBox) {
        if (IsSystemType(DeviceSystem(), "N"))
            ++totals.m_nBranchBoxes;
    }
    if (m_pAttribute)
        totals.m_dPipeLengthSum += m_pAttribute->m_dPipeLength;
}

int CDevice::IsDescendantOf(const CDevice* device) const
{
    if (!device)
        return 0;
    for (const CDevice* p = m_pParent; p; p = p->m_pParent)
        if (p == device)
            return 1;
    return 0;
}

void CDevice::SetSystem(CSystem* system) { m_pSystem = system; }
CDeviceAttribute* CDevice::GetAttribute() { return m_pAttribute.get(); }
int CDevice::CanDrag() { return 1; }
void CDevice::SetAttribute(CDeviceAttribute* attribute) { m_pAttribute.reset(attribute); }
CDevice* CDevice::FindSelected() { return m_bSelected ? this : nullptr; }
void CDevice::ClearSelection() { m_bSelected = 0; }
int CDevice::CountIndoorUnits() { return 0; }
int CDevice::CountUsedBranches() { return 1; }

int CDevice::WalkPortFlag()
{
    // The flag of the main controller's port this device hangs below, found
    // by walking up: asked for every pipe label and sizing step, so a walk
    // of a deep chain must stay a loop of plain calls, without a type cast
    // per level. Only parent devices have children; pipes are never parents.
    CDevice* child = this;
    for (CDevice* parent = m_pParent; parent && parent->HasChildren(); child = parent, parent = parent->m_pParent) {
        if (parent->GetDeviceType() == kDeviceTypeMainController)
            return static_cast<CParentDevice*>(parent)->PortFlagOf(child);
    }
    return 0;
}

std::uint64_t CDevice::s_portFlagEpoch = 1;
int CDevice::s_portFlagScopes = 0;

CPortFlagScope::CPortFlagScope()
{
    if (CDevice::s_portFlagScopes++ == 0)
        CDevice::ForgetPortFlags();
}

CPortFlagScope::~CPortFlagScope() { --CDevice::s_portFlagScopes; }

int CDevice::GetPortFlag()
{
    if (s_portFlagScopes == 0)
        return WalkPortFlag();
    const std::uint64_t epoch = s_portFlagEpoch;
    if (m_portFlagEpoch == epoch)
        return m_portFlag;
    // The same walk, stopping early at an ancestor that knows its answer:
    // every device passed on the way shares the answer and keeps it, so a
    // scope walks each device once.
    int flag = 0;
    CDevice* child = this;
    CDevice* stop = m_pParent;
    for (; stop && stop->HasChildren(); child = stop, stop = stop->m_pParent) {
        if (stop->GetDeviceType() == kDeviceTypeMainController) {
            flag = static_cast<CParentDevice*>(stop)->PortFlagOf(child);
            break;
        }
        if (stop->m_portFlagEpoch == epoch) {
            flag = stop->m_portFlag;
            break;
        }
    }
    for (CDevice* d = this; d != stop; d = d->m_pParent) {
        d->m_portFlagEpoch = epoch;
        d->m_portFlag = flag;
    }
    return flag;
}

void CDevice::TakeChildrenFrom(CDevice*) {}

void CDevice::TakeOverBranchesOf(CDevice* replaced)
{
    if (!replaced || replaced == this)
        return;
    TakeChildrenFrom(replaced);
    if (CDeviceArray* children = replaced->GetChildren())
        for (CDevice*& child : *children)
            if (child && child->GetParent() != replaced)
                child = nullptr;
}

void CDevice::ClearErrorText()
{
    const int type = GetDeviceType();
    if (type == kDeviceTypeIndoor) {
        m_strErrorText.clear();
    } else if (type != kDeviceTypeAbstract && (type & kMaskHasChildren)) {
        if (CDeviceArray* children = GetChildren())
            for (CDevice* c : *children)
                if (c)
                    c->ClearErrorText();
    }
}

int CDevice::GetTailPortSpan() { return 0; }
void CDevice::Accept(CDeviceVisitor2&) {}
CPipeArray* CDevice::GetPipes() { return nullptr; }
CGroup* CDevice::GetGroup() { return nullptr; }
void CDevice::SetRect(int left, int top, int right, int bottom)
{
    m_rect = PlacedWithinDiagram(CRect(left, top, right, bottom), left, top);
}

int CDevice::HasTwoPortConnection()
{
    CDevice* joint = GetDeviceType() == kDeviceTypeJoint ? this : nullptr;
    {
        CDeviceDepthPriIterator walk(this);
        CDeviceFilter filter(kMaskPortOwnersAndJoint, &walk);
        while (CDevice* d = filter.Next()) {
            if (d->GetDeviceType() != kDeviceTypeJoint)
                break;
            joint = d;
        }
    }
    if (!joint)
        return m_pTwoPortJoint ? 1 : 0;
    if (m_pTwoPortJoint)
        return 1;
    CDeviceDepthPriIterator walk(joint);
    CDeviceFilter filter(kDeviceTypeIndoor | kDeviceTypeSubController, &walk);
    while (CDevice* d = filter.Next()) {
        if (d->GetDeviceType() == kDeviceTypeSubController)
            return 0;
        if (d->m_pTwoPortJoint)
            return 1;
    }
    return 0;
}

CPipeJointDevice* CDevice::GetTwoPortJoint() { return m_pTwoPortJoint; }

int CDevice::HasAncestorOfType(int mask)
{
    // Walks up until a controller or the outdoor unit answers.
    for (CDevice* p = m_pParent; p; p = p->m_pParent) {
        const int t = p->GetDeviceType();
        if (t & (mask ^ kMaskControllersAndOutdoor))
            return 0;
        if (t & mask)
            return 1;
    }
    return 0;
}

int CDevice::HasSameAttribute(CDevice* other)
{
    if (!other || !m_pAttribute || !other->m_pAttribute)
        return 0;
    return m_pAttribute->IsEqual(other->m_pAttribute.get());
}

int CDevice::DiffersFrom(CDevice* other) { return HasSameAttribute(other) ? 0 : 1; }
void CDevice::GetBranchNumberText(QString&) {}
void CDevice::NumberBranches() {}
void CDevice::ClearBranchNumbers() {}
void CDevice::StartBranchNumber() {}
void CDevice::SetUnitNumber(int) {}
void CDevice::InheritBranchNumber() {}
int CDevice::GetBranchCounter() { return m_nBranchCounter; }
int CDevice::GetSubType() { return 0; }
void CDevice::SetSubType(int) {}
void CDevice::AutoPipe(CIndoorBox&, int&) {}
void CDevice::GetNameLabelRect(CGraphicsContext&, CRect* rect) { if (rect) *rect = m_rect; }
void CDevice::GetDescriptionLabelRect(CGraphicsContext&, CRect* rect) { if (rect) *rect = m_rect; }
void CDevice::GetCoolingLabelRect(CGraphicsContext&, CRect* rect) { if (rect) *rect = m_rect; }
void CDevice::GetHeatingLabelRect(CGraphicsContext&, CRect* rect) { if (rect) *rect = m_rect; }
void CDevice::GetCoolingHeatingLabelRect(CGraphicsContext&, CRect* rect) { if (rect) *rect = m_rect; }
void CDevice::GetErrorLabelRect(CGraphicsContext&, CRect* rect) { if (rect) *rect = m_rect; }

void CDevice::DeleteContents()
{
    m_pAttribute.reset();
}

CDeviceSpec* CDevice::LookupSpec()
{
    if (!m_pAttribute)
        return nullptr;
    // The same question to the same catalogue in the same state finds the
    // same record.
    const QString& m = m_pAttribute->m_strModelName;
    const QString t = m_pSystem ? DeviceSystem()->GetTypeName() : QString();
    const svc::LookupState state = svc::CurrentLookupState();
    const std::uint64_t key[3] = {std::uint64_t(reinterpret_cast<std::uintptr_t>(state.catalogue)),
                                  state.catalogueGeneration, state.settingsGeneration};
    SpecMemo& memo = m_specMemo;
    if (memo.valid && memo.system == m_pSystem && std::equal(key, key + 3, memo.catalogue) && memo.model == m &&
        memo.systemType == t)
        return memo.spec;
    CDeviceSpec* spec = FindOwnSpec(m, t);
    memo.valid = true;
    memo.spec = spec;
    memo.system = m_pSystem;
    memo.model = m;
    memo.systemType = t;
    std::copy(key, key + 3, memo.catalogue);
    return spec;
}

CDeviceSpec* CDevice::FindOwnSpec(const QString& m, const QString& t)
{
    if (!m_pSystem)
        return svc::FindSpec(m);
    // Asked once per unit of a file read: the names are ASCII, whose case
    // folding is A-Z alone, so the length decides most of them at once.
    auto is = [&t](std::string_view name) { return EqualsAsciiNoCase(t, name); };
    const int type = GetDeviceType();
    if (is("GUHU") || is("TU") || is("DLV"))
        return svc::FindSpecOfSeries(m, t);
    if (is("LH") || is("LF")) {
        if (type == kDeviceTypeOutdoor)
            return svc::FindSpecOfKind(m, 1);
        if (type == kDeviceTypeIndoor)
            return svc::FindSpecOfKind(m, 4);
        return svc::FindSpec(m);
    }
    if (is("DOA")) {
        if (type != kDeviceTypeOutdoor)
            return svc::FindSpec(m);
        if (CDeviceSpec* s = svc::FindSpecOfSeries(m, QStringLiteral("VMQ")))
            return s;
        return svc::FindSpecOfSeries(m, QStringLiteral("VMK"));
    }
    if (type == kDeviceTypeOutdoor)
        return svc::FindSpecOfSeries(m, t);
    if (is("N")) {
        // A model listed for several series (branch boxes) differs by series.
        if (CDeviceSpec* s = svc::FindSpecOfSeries(m, t))
            return s;
        if (CDeviceSpec* s = svc::FindSpecOfSeries(m, QStringLiteral("DLV")))
            return s;
        if (CDeviceSpec* s = svc::FindSpecOfSeries(m, QStringLiteral("TU")))
            return s;
    }
    return svc::FindSpec(m);
}

int CDevice::HasOutdoorSpecFlag() { return 0; }

CSetsubiVuvSpec* CDevice::GetVuvSpec()
{
    return m_pAttribute ? svc::FindPackagedUnit(m_pAttribute->m_strModelName) : nullptr;
}

int CDevice::IsCoolingShort() { return 0; }
int CDevice::IsSensibleShort() { return 0; }

// --- non-virtual operations ----------------------------------------------------

void CDevice::SetPlacement(CSystem* system, CDevice* parent, const CRect& rect)
{
    m_pSystem = system;
    m_pParent = parent;
    ForgetPortFlags();
    SetRect(rect);
}

void CDevice::SetErrorMark(int code, const QString& text)
{
    m_nErrorCode = code;
    m_strErrorText = text;
}

int CDevice::GetPortMergeKind()
{
    CDevice* on = this;
    while (on->m_pParent && on->m_pParent->GetDeviceType() != kDeviceTypeMainController)
        on = on->m_pParent;
    if (!on->m_pParent)
        return 0;
    const CDevice* joint = on->TwoPortJointMember();
    if (!joint)
        return 0;
    if (joint->GetDeviceType() == kDeviceTypePipeJoint4)
        return 2;
    return joint->GetDeviceType() == kDeviceTypePipeJoint ? 1 : 0;
}

int CDevice::GetAddressCount()
{
    if (!m_pAttribute || GetDeviceType() == kDeviceTypeEmpty)
        return 0;
    CDeviceSpec* spec = LookupSpec();
    return spec ? svc::SpecAddressCount(spec) : 0;
}

int CDevice::GetAddress(int i) const
{
    return m_pAttribute ? m_pAttribute->GetAddress(i) : -1;
}

void CDevice::SetAddress(int i, int value)
{
    if (m_pAttribute)
        m_pAttribute->SetAddress(i, value);
}

int CDevice::IsActiveEmptySlot() const
{
    return (GetDeviceType() == kDeviceTypeEmpty && m_bActive) ? 1 : 0;
}

CDevice* CDevice::FindNearestController()
{
    for (CDevice* d = this; d; d = d->m_pParent) {
        const int t = d->GetDeviceType();
        if (t == kDeviceTypeOutdoor)
            return nullptr;
        if (t != kDeviceTypeAbstract && (t & kMaskControllers))
            return d;
    }
    return nullptr;
}

namespace {
// The device just below the ancestor on the way up from d; null when the
// ancestor is not above d.
CDevice* BranchBelow(CDevice* d, const CDevice* ancestor)
{
    while (d && d->GetParent() != ancestor)
        d = d->GetParent();
    return d;
}
} // namespace

int CDevice::IsOnSameControllerPort(CDevice* other)
{
    if (!other)
        return 0;
    CDevice* c = FindNearestController();
    if (!c || c != other->FindNearestController())
        return 0;
    CDevice* a = BranchBelow(this, c);
    CDevice* b = BranchBelow(other, c);
    return (a && a == b) ? 1 : 0;
}

int CDevice::CheckAdjacentPorts()
{
    CDevice* branch = this;
    CDevice* owner = nullptr;
    {
        CDevicePathToRootIterator path(this);
        CDeviceFilter filter(kMaskPortOwnersAndJoint, &path);
        while (CDevice* d = filter.Next()) {
            if (d->GetDeviceType() == kDeviceTypeJoint) {
                branch = d;
                continue;
            }
            owner = d;
            break;
        }
    }
    if (!owner)
        return 0;
    CDeviceArray* children = owner->GetChildren();
    if (!children)
        return 0;
    const int n = int(children->size());
    int i = -1;
    for (int k = 0; k < n; ++k)
        if ((*children)[size_t(k)] == branch)
            i = k;
    if (i < 0)
        return 0;
    const bool subOwner = owner->GetDeviceType() == kDeviceTypeSubController;
    auto qualifies = [&](int k) {
        if (k < 0 || k >= n)
            return false;
        CDevice* c = (*children)[size_t(k)];
        return c && c->IsActiveEmptySlot() && (c->GetPortFlag() == 0 || subOwner);
    };
    if (i == 0)
        return (n >= 2 && qualifies(1)) ? 1 : 0;
    if (i == n - 1)
        return qualifies(i - 1) ? 1 : 0;
    return (qualifies(i - 1) || qualifies(i + 1)) ? 1 : 0;
}

CPipeDevice* CDevice::GetUpstreamPipe()
{
    CDevice* parent = m_pParent;
    if (!parent || !parent->GetChildren())
        return nullptr;
    CDevice* target = this;
    if (parent->GetDeviceType() == kDeviceTypeOutdoor) {
        target = parent;
        if (IsSystemType(DeviceSystem(), "DLV")) {
            CDeviceSpec* spec = parent->LookupSpec();
            if (spec && svc::OutdoorDlvFlag(spec) == 0)
                target = this;
        }
    }
    CPipeArray* pipes = parent->GetPipes();
    if (!pipes)
        return nullptr;
    for (const auto& p : *pipes) {
        CDevice* fed = p ? p->GetFedDevice() : nullptr;
        if (!fed)
            continue;
        if (fed == target)
            return p.get();
        const int ft = fed->GetDeviceType();
        if ((ft == kDeviceTypePipeJoint || ft == kDeviceTypePipeJoint4) && static_cast<CPipeDevice*>(fed)->GetFedDevice() == target)
            return p.get();
    }
    return nullptr;
}

int CDevice::SumCapacityBelowController()
{
    CDevice* below = this;
    for (CDevice* a = m_pParent; a; below = a, a = a->m_pParent) {
        if (HasType(a->GetDeviceType(), {kDeviceTypeMainController, kDeviceTypeSubController, kDeviceTypeSingleController,
                                         kDeviceTypeWaterBox, kDeviceTypeHybridController})) {
            int sum = 0;
            AddIndoorCapacityCodes(below, sum);
            return sum;
        }
    }
    return 0;
}

int CDevice::SumCapacityBelowType(int type)
{
    CDevice* below = this;
    for (CDevice* a = m_pParent; a; below = a, a = a->m_pParent) {
        if (a->GetDeviceType() == type) {
            int sum = 0;
            AddIndoorCapacityCodes(below, sum);
            return sum;
        }
    }
    return 0;
}

void CDevice::FormatCapacity(QString& text, double kw)
{
    if (svc::UnitCal()) {
        text = FormatThousands(svc::ConvertCapacityUnit(kw, 0)) + LoadQuorString(384);
        return;
    }
    if (svc::UnitBtu()) {
        text = FormatThousands(svc::ConvertCapacityUnit(kw, 1)) + LoadQuorString(382);
        return;
    }
    // Every capacity label of every paint and relayout is formatted here,
    // mostly the same few figures: the text of a figure is kept while the
    // unit's text stays the same (kilowatts take no thousands separator).
    struct Kept {
        QString unit;
        QHash<quint64, QString> texts;
    };
    thread_local Kept kept;
    const QString unit = LoadQuorString(383);
    if (unit != kept.unit || kept.texts.size() >= 4096) {
        kept.texts.clear();
        kept.unit = unit;
    }
    quint64 key = 0;
    static_assert(sizeof key == sizeof kw);
    std::memcpy(&key, &kw, sizeof key);
    if (const auto it = kept.texts.constFind(key); it != kept.texts.cend()) {
        text = *it;
        return;
    }
    text = QString::asprintf("%.2f%s", svc::RoundHalfUp(kw, 2), unit.toLocal8Bit().constData());
    kept.texts.insert(key, text);
}

// An attribute's capacities read as the device's own (one rule for both);
// defined here so that the attribute needs nothing of the device.
void CDeviceAttribute::FormatCooling(QString& text) const { CDevice::FormatCapacity(text, m_dCoolingCapacity); }
void CDeviceAttribute::FormatSensible(QString& text) const { CDevice::FormatCapacity(text, m_dSensibleCapacity); }
void CDeviceAttribute::FormatHeating(QString& text) const { CDevice::FormatCapacity(text, m_dHeatingCapacity); }

CRect CDevice::RightLabelOrigin() const
{
    CRect r = m_rect;
    r.OffsetRect(m_nLabelOffset >= 1 ? m_nLabelOffset : m_rect.Width() + 65, 0);
    return r;
}

namespace {
// A label rectangle: the origin rectangle with its right edge at left + width.
CRect LabelRect(CRect origin, const CSize& size, int dy)
{
    origin.OffsetRect(0, dy);
    origin.right = origin.left + size.cx;
    return origin;
}
} // namespace

void CDevice::DrawNameLabel(CGraphicsContext& gc)
{
    if (!m_pSystem || !DeviceSystem()->GetShowUnitName())
        return;
    QString text;
    if (CDeviceSpec* spec = LookupSpec())
        text = svc::SpecModelName(spec).remove(QStringLiteral("_C"));
    CSize size;
    gc.MeasureTextInFont(&size, text, kFontNormal2);
    gc.SelectFontOfType(kFontNormal2);
    gc.DrawCenteredText(LabelRect(m_rect, size, -size.cy), text);
}

void CDevice::DrawDescriptionLabel(CGraphicsContext& gc)
{
    if (!m_pSystem || GetDeviceType() != kDeviceTypeIndoor)
        return;
    const bool description = DeviceSystem()->GetShowUnitDescription() != 0;
    const bool group = DeviceSystem()->GetShowGroup() != 0;
    if (!description && !group)
        return;
    QString text;
    if (description && m_pAttribute)
        if (auto* indoor = dynamic_cast<CIndoorAttribute*>(m_pAttribute.get()))
            text = indoor->Description();
    if (group)
        if (CGroup* g = GetGroup())
            text += QStringLiteral(" / ") + GroupLabel(g);
    CSize size;
    gc.MeasureTextInFont(&size, text, kFontNormal2);
    gc.SelectFontOfType(kFontNormal2);
    gc.DrawColoredTextNoClip(LabelRect(m_rect, size, m_rect.Height()), text, kBlack, kTextLeft);
}

void CDevice::DrawErrorLabel(CGraphicsContext& gc)
{
    if (!m_pSystem || !DeviceSystem()->GetShowErrorMessage() || GetDeviceType() != kDeviceTypeIndoor)
        return;
    CRect origin = m_rect;
    origin.OffsetRect(m_rect.Width() + 65, 0);
    CSize size;
    gc.MeasureTextInFont(&size, m_strErrorText, kFontBold);
    gc.SelectFontOfType(kFontBold);
    gc.DrawColoredTextNoClip(LabelRect(origin, size, 0), m_strErrorText, kRed, kTextLeft);
}

void CDevice::DrawAddressLabel(CGraphicsContext& gc)
{
    if (!m_pSystem || !DeviceSystem()->GetShowAddresses())
        return;
    if (!HasType(GetDeviceType(), {kDeviceTypeHeader, kDeviceTypeJoint, kDeviceTypeIndoor, kDeviceTypeMainController,
                                   kDeviceTypeSubController, kDeviceTypeSingleController, kDeviceTypeBranchBox,
                                   kDeviceTypeWaterBox, kDeviceTypeHybridController}))
        return;
    const int address = GetAddress(0);
    if (address == -1)
        return;
    const QString text = QString::asprintf("%03d", address);
    CRect origin = m_rect;
    origin.OffsetRect(m_rect.Width() + 65, 0);
    CSize size;
    gc.MeasureTextInFont(&size, text, kFontBold);
    gc.SelectFontOfType(kFontBold);
    gc.DrawColoredTextNoClip(LabelRect(origin, size, -size.cy), text, kBlack, kTextLeft);
}

namespace {
bool IsCapacityLabelType(const CDevice* d, bool withDistribution)
{
    const int t = d->GetDeviceType();
    if (HasType(t, {kDeviceTypeHeader, kDeviceTypeJoint, kDeviceTypeIndoor, kDeviceTypeMainController, kDeviceTypeSubController,
                    kDeviceTypeSingleController, kDeviceTypeWaterBox, kDeviceTypeHybridController}))
        return true;
    if (withDistribution && t == kDeviceTypeDistribution)
        return true;
    return t == kDeviceTypeBranchBox && IsSystemType(d->DeviceSystem(), "N");
}
} // namespace

void CDevice::DrawCoolingLabel(CGraphicsContext& gc)
{
    if (!m_pSystem || !DeviceSystem()->GetShowCapacityCooling() || !m_pAttribute || !IsCapacityLabelType(this, true))
        return;
    const bool indoor = GetDeviceType() == kDeviceTypeIndoor;
    if (indoor && (m_dwCalcFlags & kCalcNoCapacityLabels))
        return;
    const int font = (m_dwCalcFlags & kCalcBoldItalicLabels) ? kFontBoldItalic : kFontBold;
    QString cooling, sensible;
    m_pAttribute->FormatCooling(cooling);
    const bool withSensible = !(indoor && (m_dwCalcFlags & kCalcNoSensibleText));
    if (withSensible)
        m_pAttribute->FormatSensible(sensible);
    CSize size;
    gc.MeasureTextInFont(&size, cooling, font);
    CRect r = LabelRect(RightLabelOrigin(), size, -size.cy);
    gc.SelectFontOfType(font);
    gc.DrawColoredTextNoClip(r, cooling, IsCoolingShort() ? kGoldenrod : kBlue, kTextLeft);
    if (!withSensible)
        return;
    // The sensible capacity follows a space apart, or the two figures read
    // as one ("4.48kW3.31kW").
    CSize size2, space;
    gc.MeasureTextInFont(&size2, sensible, font);
    gc.MeasureTextInFont(&space, QStringLiteral(" "), font);
    CRect r2(r.right + space.cx, r.top, r.right + space.cx + size2.cx, r.bottom);
    gc.SelectFontOfType(font);
    gc.DrawColoredTextNoClip(r2, sensible, IsSensibleShort() ? kGoldenrod : kBlue, kTextLeft);
}

void CDevice::DrawHeatingLabel(CGraphicsContext& gc)
{
    if (!m_pSystem || !DeviceSystem()->GetShowCapacityHeating() || !m_pAttribute || !IsCapacityLabelType(this, false))
        return;
    if (GetDeviceType() == kDeviceTypeIndoor && (m_dwCalcFlags & kCalcNoCapacityLabels))
        return;
    const int font = (m_dwCalcFlags & kCalcBoldItalicLabels) ? kFontBoldItalic : kFontBold;
    QString heating;
    m_pAttribute->FormatHeating(heating);
    CSize size;
    gc.MeasureTextInFont(&size, heating, font);
    gc.SelectFontOfType(font);
    gc.DrawColoredTextNoClip(LabelRect(RightLabelOrigin(), size, -size.cy), heating, kRed, kTextLeft);
}

void CDevice::DrawCoolingHeatingLabel(CGraphicsContext& gc)
{
    if (!m_pSystem || !DeviceSystem()->GetShowCapacityBoth() || !m_pAttribute || !IsCapacityLabelType(this, false))
        return;
    if (GetDeviceType() == kDeviceTypeIndoor && (m_dwCalcFlags & kCalcNoCapacityLabels))
        return;
    const int font = (m_dwCalcFlags & kCalcBoldItalicLabels) ? kFontBoldItalic : kFontBold;
    QString cooling, heating;
    m_pAttribute->FormatCooling(cooling);
    m_pAttribute->FormatHeating(heating);
    const QString separator = QStringLiteral(" / ");
    CSize s1, s2, s3;
    gc.MeasureTextInFont(&s1, cooling, font);
    gc.MeasureTextInFont(&s2, separator, font);
    gc.MeasureTextInFont(&s3, heating, font);
    CRect r1 = LabelRect(RightLabelOrigin(), s1, -s1.cy);
    CRect r2(r1.right, r1.top, r1.right + s2.cx, r1.bottom);
    CRect r3(r2.right, r1.top, r2.right + s3.cx, r1.bottom);
    gc.SelectFontOfType(font);
    gc.DrawColoredTextNoClip(r1, cooling, IsCoolingShort() ? kGoldenrod : kBlue, kTextLeft);
    gc.SelectFontOfType(font);
    gc.DrawColoredTextNoClip(r2, separator, kBlack, kTextLeft);
    gc.SelectFontOfType(font);
    gc.DrawColoredTextNoClip(r3, heating, kRed, kTextLeft);
}
