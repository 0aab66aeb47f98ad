#include "model/ParentDevice.h"

#include <algorithm>
#include <new>
#include "framework/Archive.h"
#include "model/DeviceAttribute.h"
#include "model/DeviceDepthPriIterator.h"
#include "model/DeviceFactory.h"
#include "model/DeviceTotalStatus.h"
#include "model/IndoorAttribute.h"
#include "model/IndoorDevice.h"
#include "catalogue/ItemKind.h"
#include "model/ModelServices.h"
#include "model/OutdoorAttribute.h"
#include "model/PlacementHelpers.h"
#include "model/PipeJoint4Device.h"
#include "model/PipeJointDevice.h"
#include "model/DeviceGroup.h"
#include "model/UniqueId.h"
#include "model/DeviceSystem.h"
#include "services/GraphicsContext.h"

namespace svc = model_services;

QUOR_IMPLEMENT_SERIAL(CParentDevice, CDevice, 1)

namespace {
constexpr int kMaxBranches = 4096;

bool IsType(const QString& t, const char* name) { return t.compare(QLatin1String(name), Qt::CaseInsensitive) == 0; }
QString SystemType(const CDevice* d) { return d->GetSystem() ? d->DeviceSystem()->GetTypeName() : QString(); }
bool IsKFamily(const QString& t) { return IsType(t, "K") || IsType(t, "WK") || IsType(t, "ZV") || IsType(t, "N"); }
bool IsQ3Family(const QString& t) { return IsType(t, "Q3") || IsType(t, "WQ3") || IsType(t, "ZVQ3") || IsType(t, "HVN"); }

// Whether the root of the device's system has a water connection box as its first child.
bool RootStartsWithWaterBox(const CDevice* d)
{
    const CDeviceSystem* s = d->DeviceSystem();
    CDevice* root = s ? s->GetRoot() : nullptr;
    CDeviceArray* children = root ? root->GetChildren() : nullptr;
    return children && !children->empty() && (*children)[0] && (*children)[0]->GetDeviceType() == kDeviceTypeWaterBox;
}

CDevice* FirstIndoorAtOrBelow(CDevice* d)
{
    if (!d || d->GetDeviceType() == kDeviceTypeIndoor)
        return d;
    if (CDeviceArray* children = d->GetChildren())
        for (CDevice* c : *children)
            if (CDevice* found = FirstIndoorAtOrBelow(c))
                return found;
    return nullptr;
}

// The device of a copied subtree that stands where 'device' stands in the source subtree.
CDevice* Corresponding(CDevice* sourceRoot, CDevice* device, CDevice* copyRoot)
{
    std::vector<int> path;
    for (CDevice* d = device; d && d != sourceRoot; d = d->GetParent()) {
        auto* p = d->GetParent();
        CDeviceArray* siblings = p ? p->GetChildren() : nullptr;
        if (!siblings)
            return nullptr;
        auto it = std::find(siblings->begin(), siblings->end(), d);
        if (it == siblings->end())
            return nullptr;
        path.push_back(int(it - siblings->begin()));
        if (p == sourceRoot)
            break;
    }
    CDevice* c = copyRoot;
    for (auto it = path.rbegin(); it != path.rend() && c; ++it) {
        CDeviceArray* children = c->GetChildren();
        c = (children && *it < int(children->size())) ? (*children)[size_t(*it)] : nullptr;
    }
    return c;
}

void SetSegments(CPipeDevice* pipe, int x, int top, int y, int right)
{
    pipe->m_seg1.Set(x, top, x, y);
    pipe->m_seg2.Set(x, y, right, y);
}
} // namespace

CParentDevice::CParentDevice() = default;

CParentDevice::CParentDevice(CSystem* system, CDevice* parent, int itemKind, const CRect& rect, int branchCount)
    : CDevice(system, parent, itemKind, rect),
      m_pChildren(std::make_unique<CDeviceArray>()),
      m_pPipes(std::make_unique<CPipeArray>()),
      m_nBranchCount(branchCount)
{
}

CParentDevice::~CParentDevice()
{
    CParentDevice::DeleteContents();
}

// --- helpers --------------------------------------------------------------------

CDevice* CParentDevice::ChildAt(int i) const
{
    if (!m_pChildren || i < 0 || i >= int(m_pChildren->size()))
        throw CInvalidArgException(QStringLiteral("child index"));
    return (*m_pChildren)[size_t(i)];
}

CPipeDevice* CParentDevice::PipeAt(int i) const
{
    if (!m_pPipes || i < 0 || i >= int(m_pPipes->size()))
        throw CInvalidArgException(QStringLiteral("pipe index"));
    return (*m_pPipes)[size_t(i)].get();
}

int CParentDevice::IndexOfChild(const CDevice* child) const
{
    if (!m_pChildren || !child)
        return -1;
    auto it = std::find(m_pChildren->begin(), m_pChildren->end(), child);
    return it == m_pChildren->end() ? -1 : int(it - m_pChildren->begin());
}

void CParentDevice::EnsureArrays()
{
    if (!m_pChildren)
        m_pChildren = std::make_unique<CDeviceArray>();
    if (!m_pPipes)
        m_pPipes = std::make_unique<CPipeArray>();
}

void CParentDevice::DisposeDevice(CDevice* device)
{
    if (!device)
        return;
    if (device->GetDeviceType() == kDeviceTypeIndoor && m_pSystem) {
        std::unique_ptr<CIndoorDevice> owned = DeviceSystem()->DetachFromIndoorBox(device);
        if (owned)
            return; // the box held it; deleted here
    }
    delete device;
}

// --- disposal -------------------------------------------------------------------

void CParentDevice::DeleteContents()
{
    if (m_pChildren) {
        for (CDevice*& child : *m_pChildren) {
            CDevice* c = child;
            child = nullptr;
            if (!c)
                continue;
            if (c->GetDeviceType() != kDeviceTypeIndoor || m_bDeleteUnits) {
                c->m_bDeleteUnits = m_bDeleteUnits;
                DisposeDevice(c);
            } else {
                // The unit waits in its system's box again.
                if (auto* a = dynamic_cast<CIndoorAttribute*>(c->Attribute()))
                    a->SetPlaced(0);
                c->SetTwoPortJoint(nullptr);
                c->SetParent(nullptr);
            }
        }
        m_pChildren.reset();
    }
    m_pPipes.reset();
    CDevice::DeleteContents();
}

void CParentDevice::DeleteAllChildren()
{
    if (!m_pChildren)
        return;
    for (CDevice*& child : *m_pChildren) {
        CDevice* c = child;
        child = nullptr;
        if (!c)
            continue;
        if (c->HasChildren())
            c->DeleteAllChildren();
        DisposeDevice(c);
    }
    m_pChildren.reset();
}

// --- the parent record ------------------------------------------------------------

namespace {
// Takes out of the subtree, and deletes, the indoor units constructed since
// the counter stood at firstId, where their parent would not delete them.
void DropUnitsMadeSince(CDevice* device, std::uint64_t firstId)
{
    CDeviceArray* children = device->GetChildren();
    if (!children)
        return;
    const bool parentDeletesUnits = device->m_bDeleteUnits;
    for (CDevice*& child : *children) {
        if (!child)
            continue;
        auto* unit = child->GetDeviceType() == kDeviceTypeIndoor ? dynamic_cast<CIndoorDevice*>(child) : nullptr;
        if (unit && !parentDeletesUnits && unit->GetUniqueId().Value() >= firstId) {
            child = nullptr;
            delete unit;
        } else {
            DropUnitsMadeSince(child, firstId);
        }
    }
}
} // namespace

std::uint64_t CParentDevice::UnitIdCounter() { return CUniqueId::PeekCounter(); }

void CParentDevice::DropUnitsMadeSince(std::uint64_t firstId) { ::DropUnitsMadeSince(this, firstId); }

void CParentDevice::Serialize(CArchive& ar)
{
    CDevice::Serialize(ar);
    if (ar.IsStoring()) {
        const int n = ChildCount();
        ar << std::int32_t(n);
        for (int i = 0; i < n; ++i)
            ar.WriteObject(ChildAt(i));
        for (int i = 0; i < n; ++i)
            ar.WriteObject(i < PipeCount() ? PipeAt(i) : nullptr);
        std::int32_t j = 0;
        for (int i = 0; i < n; ++i)
            if (ChildAt(i) && ChildAt(i)->HasTwoPortConnection())
                ++j;
        ar << j;
        for (int i = 0; i < n && i < PipeCount();) {
            CDevice* fed = PipeAt(i)->GetFedDevice();
            const int t = fed ? fed->GetDeviceType() : 0;
            if (t == kDeviceTypePipeJoint) {
                if (j > 0)
                    ar.WriteObject(fed);
                i += 2;
            } else if (t == kDeviceTypePipeJoint4) {
                // The reader always takes a four-way joint pipe, so it is always written.
                ar.WriteObject(fed);
                i += 4;
            } else {
                ++i;
            }
        }
        return;
    }

    ReadBranchesOrDropNewUnits([&] { ReadParentBranches(ar); });
}

void CParentDevice::ReadParentBranches(CArchive& ar)
{
    // Each branch holds at least a child tag and a pipe tag.
    const int n = int(ar.ReadBoundedDword(4));
    if (n > kMaxBranches)
        ar.Fail(CArchiveException::genericException);
    m_pChildren = std::make_unique<CDeviceArray>();
    m_pPipes = std::make_unique<CPipeArray>();
    // The count is bounded by the bytes left, so it may size the arrays.
    m_pChildren->reserve(size_t(n));
    m_pPipes->reserve(size_t(n));
    m_nBranchCount = 0;
    for (int i = 0; i < n; ++i) {
        m_pChildren->push_back(placement::ReadChildDevice(ar, this));
    }
    for (int i = 0; i < n; ++i) {
        std::unique_ptr<CPipeDevice> pipe = ar.ReadOwned<CPipeDevice>();
        if (!pipe || pipe->GetDeviceType() != kDeviceTypePipe)
            ar.Fail(CArchiveException::badClass);
        pipe->SetParent(this);
        pipe->SetFedDevice((*m_pChildren)[size_t(i)]);
        m_pPipes->push_back(std::move(pipe));
    }
    m_nBranchCount = n;
    std::int32_t j = 0;
    ar >> j;
    const int major = svc::FileMajorVersion();

    for (int i = 0; i < n;) {
        CPipeDevice* pipe = PipeAt(i);
        if (pipe->m_bTwoPort) {
            if (i + 1 >= n)
                ar.Fail(CArchiveException::badIndex);
            std::unique_ptr<CPipeJointDevice> joint;
            if (j > 0) {
                joint = ar.ReadOwned<CPipeJointDevice>();
                if (!joint || joint->GetDeviceType() != kDeviceTypePipeJoint)
                    ar.Fail(CArchiveException::badClass);
                joint->SetPipes(PipeAt(i + 1), pipe);
            } else {
                joint = std::make_unique<CPipeJointDevice>(m_pSystem, PipeAt(i + 1), pipe, ChildAt(i));
                joint->PlaceOn(PipeAt(i + 1));
            }
            joint->SetFedDevice(ChildAt(i));
            CPipeJointDevice* jp = joint.get();
            CDevice* child = ChildAt(i);
            if (child->IsActive()) {
                CDevice* fed = pipe->GetFedDevice();
                if (major == 1) {
                    if (fed)
                        fed->SetTwoPortJoint(jp);
                } else if (fed && fed->GetDeviceType() == kDeviceTypeIndoor) {
                    fed->SetTwoPortJoint(jp);
                } else if (fed) {
                    CDeviceDepthPriIterator walk(fed);
                    while (CDevice* d = walk.Next())
                        if (d->GetDeviceType() == kDeviceTypeIndoor && (j == 0 || d->m_nStoredTwoPort))
                            d->SetTwoPortJoint(jp);
                }
            } else if (ChildAt(i + 1)->IsActive()) {
                if (CDevice* fed = PipeAt(i + 1)->GetFedDevice())
                    fed->SetTwoPortJoint(jp);
            } else {
                for (int k = i - 1; k >= 0; --k)
                    if (ChildAt(k)->IsActive()) {
                        jp->SetFedDevice(ChildAt(k));
                        break;
                    }
            }
            pipe->AttachToJoint(jp);
            PipeAt(i + 1)->AttachToJoint(jp);
            joint.release(); // the pipes share it now
            i += 2;
        } else if (pipe->m_bFourPort) {
            if (i + 3 >= n)
                ar.Fail(CArchiveException::badIndex);
            std::unique_ptr<CPipeJoint4Device> joint = ar.ReadOwned<CPipeJoint4Device>();
            if (!joint || joint->GetDeviceType() != kDeviceTypePipeJoint4)
                ar.Fail(CArchiveException::badClass);
            joint->SetPipes(pipe, PipeAt(i + 1), PipeAt(i + 2), PipeAt(i + 3));
            joint->SetFedDevice(ChildAt(i));
            CPipeJoint4Device* jp = joint.get();
            if (ChildAt(i)->IsActive())
                ChildAt(i)->SetTwoPortJoint(jp);
            for (int k = 0; k < 4; ++k)
                PipeAt(i + k)->AttachToJoint(jp);
            joint.release();
            i += 4;
        } else {
            ++i;
        }
    }
}

// --- drawing, hit testing, layout -----------------------------------------------

void CParentDevice::Draw(CGraphicsContext& gc)
{
    // Each device's own drawing (a parent's with its pipes and their labels)
    // is passed over when it lies outside the painted area; a parent's
    // children are asked one by one, as they spread wider than it.
    if (gc.BeginDevice(this, m_rect)) {
        DrawSelf(gc);
        gc.EndDevice(this, m_rect);
    }
    if (m_pChildren)
        for (CDevice* c : *m_pChildren) {
            if (!c)
                continue;
            if (c->HasChildren()) {
                c->Draw(gc);
            } else if (gc.BeginDevice(c, c->m_rect)) {
                c->Draw(gc);
                gc.EndDevice(c, c->m_rect);
            }
        }
}

void CParentDevice::DrawSelf(CGraphicsContext&) {}

void CParentDevice::StartBranches(std::unique_ptr<CDeviceAttribute> attribute, int itemKind)
{
    m_pAttribute = std::move(attribute);
    m_pAttribute->SetItemKind(itemKind);
    CreateInitialBranches();
}

int CParentDevice::DiagramBitmapId() const
{
    return LookupItemBitmapId(m_pAttribute ? m_pAttribute->GetItemKind() : -1, 0);
}

void CParentDevice::DrawPictureAndPipes(CGraphicsContext& gc)
{
    gc.DrawDeviceBitmap(m_rect, DiagramBitmapId());
    for (int i = 0; i < PipeCount(); ++i)
        PipeAt(i)->Draw(gc);
}

int CParentDevice::HasChildren() const { return 1; }
CDeviceArray* CParentDevice::GetChildren() { return m_pChildren.get(); }
CPipeArray* CParentDevice::GetPipes() { return m_pPipes.get(); }

void CParentDevice::AddAttributeCounts(CDeviceAttribute* sum)
{
    CDevice::AddAttributeCounts(sum);
    if (m_pChildren)
        for (CDevice* c : *m_pChildren)
            if (c)
                c->AddAttributeCounts(sum);
}

int CParentDevice::HitTestSelf(const CRect& rect)
{
    CRect common;
    return common.IntersectRect(rect, GetRect()) ? 1 : 0;
}

int CParentDevice::HitTest(const CRect& rect, CDevice** hit)
{
    if (HitTestSelf(rect)) {
        if (hit)
            *hit = this;
        return 1;
    }
    CDevice* found = nullptr;
    if (m_pPipes)
        for (const auto& p : *m_pPipes)
            if (p && p->HitTest(rect, &found) && found) {
                if (hit)
                    *hit = found;
                return 1;
            }
    if (m_pChildren)
        for (CDevice* c : *m_pChildren)
            if (c && c->HitTest(rect, &found) && found) {
                if (hit)
                    *hit = found;
                return 1;
            }
    if (hit)
        *hit = nullptr;
    return 0;
}

void CParentDevice::AddToExtent(CRect* rect, CRect* extent)
{
    const int n = ChildCount();
    if (n == 0) {
        CDevice::AddToExtent(rect, extent);
        return;
    }
    int i = 0;
    while (i < n - 1) {
        CRect childExtent;
        ChildAt(i)->AddToExtent(&childExtent, extent);
        int k = i + 1;
        while (k < n - 1 && !ChildAt(k)->IsActive())
            ++k;
        ChildAt(k)->MoveToTop(childExtent.bottom + 32);
        if (k < PipeCount())
            PipeAt(k)->MoveToTop(childExtent.bottom + 40);
        i = k;
    }
    CRect last;
    ChildAt(i)->AddToExtent(&last, extent);
    if (rect)
        *rect = last;
}

void CParentDevice::MoveToTop(int y)
{
    y = TopWithinDiagram(y);
    if (y == m_rect.top)
        return;
    const int d = y - m_rect.top;
    m_rect.OffsetRect(0, d);
    const int n = ChildCount();
    for (int i = 0; i < n; ++i) {
        if (i < PipeCount())
            PipeAt(i)->MoveVertically(d);
        CDevice* c = ChildAt(i);
        c->MoveToTop(c->GetRect().top + d);
    }
}

void CParentDevice::Offset(int dx, int dy)
{
    CDevice::Offset(dx, dy);
    if (m_pPipes)
        for (const auto& p : *m_pPipes)
            if (p)
                p->Offset(dx, dy);
    if (m_pChildren)
        for (CDevice* c : *m_pChildren)
            if (c)
                c->Offset(dx, dy);
}

void CParentDevice::AttachPipeToJoint(int branch, CDevice* jointPipe)
{
    PipeAt(branch)->AttachToJoint(jointPipe);
}

void CParentDevice::ReplaceChild(int branch, CDevice* device)
{
    CDevice* old = ChildAt(branch);
    if (!device || device == old)
        return;
    const CRect from = device->GetRect();
    const CRect to = old->GetRect();
    device->Offset(to.left - from.left, to.top - from.top);
    (*m_pChildren)[size_t(branch)] = device;
    DisposeDevice(old);
}

// --- command rules ----------------------------------------------------------------

int CParentDevice::CanInsertComponent()
{
    if (!m_pParent)
        return 0;
    const QString t = SystemType(this);
    const int type = GetDeviceType();
    const int p = m_pParent->GetDeviceType();
    if (IsKFamily(t))
        return p == kDeviceTypeHeader ? 0 : 1;
    if (IsQ3Family(t)) {
        if (p == kDeviceTypeHeader)
            return 0;
        if (RootStartsWithWaterBox(this))
            return type != kDeviceTypeWaterBox ? 1 : 0;
        if (p != kDeviceTypeMainController && p != kDeviceTypeSingleController && p != kDeviceTypeSubController
            && p != kDeviceTypeHybridController)
            return 0;
        if (type == kDeviceTypeSubController) {
            if (p != kDeviceTypeMainController)
                return 0;
        } else if (HasChildOfTypeDirect(kDeviceTypeJoint)) {
            return 0;
        }
        if (type == kDeviceTypeJoint && p == kDeviceTypeMainController && GetPortFlag())
            return 0;
        return HasTwoPortConnection() == 0 ? 1 : 0;
    }
    if (IsType(t, "GUHU") || IsType(t, "TU") || IsType(t, "DOA"))
        return 0;
    if (IsType(t, "DLV")) {
        if (type == kDeviceTypeJoint)
            return 0;
        if (type == kDeviceTypeBranchBox && p == kDeviceTypeJoint)
            return 0;
        return 1;
    }
    return 1;
}

int CParentDevice::CanChange()
{
    const QString t = SystemType(this);
    const int type = GetDeviceType();
    const int p = m_pParent ? m_pParent->GetDeviceType() : 0;
    if (IsKFamily(t)) {
        if (type == kDeviceTypeBranchBox && IsType(t, "N"))
            return 1;
        if (p == kDeviceTypeHeader || HasChildOfType(kDeviceTypeHeader | kDeviceTypeJoint))
            return 0;
        return 1;
    }
    if (IsQ3Family(t)) {
        if (m_pSystem && !RootStartsWithWaterBox(this))
            return type == kDeviceTypeJoint ? 0 : 1;
        if (p == kDeviceTypeHeader)
            return 0;
        if (type == kDeviceTypeWaterBox)
            return 1;
        return HasChildOfType(kDeviceTypeHeader | kDeviceTypeJoint) ? 0 : 1;
    }
    if (IsType(t, "DLV") || IsType(t, "LH") || IsType(t, "LF"))
        return type == kDeviceTypeJoint ? 0 : 1;
    return 1;
}

int CParentDevice::HasChildOfTypeDirect(int mask) const
{
    if (m_pChildren)
        for (CDevice* c : *m_pChildren)
            if (c && (c->GetDeviceType() & mask))
                return 1;
    return 0;
}

int CParentDevice::HasChildOfType(int mask)
{
    if (!m_pChildren)
        return 0;
    for (CDevice* c : *m_pChildren) {
        if (!c)
            continue;
        const int t = c->GetDeviceType();
        if (t & mask)
            return 1;
        if (t == kDeviceTypeHeader || t == kDeviceTypeJoint)
            if (static_cast<CParentDevice*>(c)->HasChildOfType(mask))
                return 1;
    }
    return 0;
}

// --- model change -------------------------------------------------------------------

void CParentDevice::SetModel(const QString& model)
{
    if (!m_pAttribute)
        return;
    const QString oldModel = m_pAttribute->m_strModelName;
    const int oldKind = m_pAttribute->m_nItemKind;
    const int type = GetDeviceType();
    m_pAttribute->m_strModelName = model;
    // A branch's record gives both its item kind and its branch count.
    const bool branch = type == kDeviceTypeHeader || type == kDeviceTypeJoint;
    CDeviceSpec* const branchSpec = branch ? svc::FindSpec(model) : nullptr;
    m_pAttribute->SetItemKind(type == kDeviceTypeOutdoor ? svc::ItemKindOfModelAndKind(model, 1)
                              : branch                   ? svc::ItemKindOfSpec(branchSpec)
                                                         : svc::ItemKindOfModel(model));

    const QString t = SystemType(this);
    int n = -1;
    bool dlv = false;
    if (branch) {
        n = svc::BranchSpecBranchCount(branchSpec);
    } else if (type == kDeviceTypeOutdoor && IsType(t, "DLV")) {
        CDeviceSpec* spec = svc::FindSpecOfSeries(model, t);
        if (spec) {
            dlv = true;
            n = svc::OutdoorDlvFlag(spec) == 1 ? 1 : svc::OutdoorBranchCount(spec);
        }
    } else if (type == kDeviceTypeOutdoor && (IsType(t, "LH") || IsType(t, "LF"))) {
        const int pipes = svc::PackagedCircuitCount(svc::FindPackagedUnit(model));
        if (pipes < 0 || pipes > kMaxBranches)
            return;
        try {
            EnsureArrays();
            while (PipeCount() > pipes)
                m_pPipes->pop_back();
            const int R = m_rect.right, B = m_rect.bottom;
            for (int i = PipeCount(); i < pipes; ++i) {
                auto pipe = std::make_unique<CPipeDevice>(m_pSystem, this, this, 0);
                SetSegments(pipe.get(), R - 100 - 6 * i, B, B + 40 * i, R + 74);
                m_pPipes->push_back(std::move(pipe));
            }
        } catch (const std::bad_alloc&) {
            m_pAttribute->m_strModelName = oldModel;
            m_pAttribute->m_nItemKind = oldKind;
            throw CMemoryException();
        }
        return;
    }
    if (n < 1 || n > kMaxBranches)
        return;
    try {
        Reshape(n, dlv);
    } catch (const std::bad_alloc&) {
        m_pAttribute->m_strModelName = oldModel;
        m_pAttribute->m_nItemKind = oldKind;
        while (ChildCount() > m_nBranchCount) {
            CDevice* c = m_pChildren->back();
            m_pChildren->pop_back();
            DisposeDevice(c);
        }
        while (PipeCount() > m_nBranchCount)
            m_pPipes->pop_back();
        throw CMemoryException();
    }
}

void CParentDevice::Reshape(int n, bool dlv)
{
    EnsureArrays();
    const int c = ChildCount();
    const int R = m_rect.right, B = m_rect.bottom;
    if (n < c) {
        for (int i = c - 1; i >= n; --i) {
            CDevice* child = m_pChildren->back();
            m_pChildren->pop_back();
            if (PipeCount() > i)
                m_pPipes->erase(m_pPipes->begin() + i);
            DisposeDevice(child);
        }
        while (PipeCount() > n)
            m_pPipes->pop_back();
        if (dlv && n == 1 && PipeCount() == 1)
            PipeAt(0)->SetFedDevice(this);
    } else if (n > c) {
        for (int i = c; i < n; ++i) {
            const CRect r = dlv ? CRect(R + 72, B + 32 + 40 * i, R + 144, B + 48 + 40 * i)
                                : CRect(R + 79, B + 32 + 40 * i, R + 151, B + 48 + 40 * i);
            std::unique_ptr<CDevice> slot(NewEmptyDevice(m_pSystem, this, kItemKindEmpty, r));
            m_pChildren->push_back(slot.get());
            slot.release();
        }
        for (int i = c; i < n; ++i) {
            auto pipe = std::make_unique<CPipeDevice>(m_pSystem, this, ChildAt(i), 0);
            if (dlv)
                SetSegments(pipe.get(), R - 100 - 6 * i, B, B + 40 + 40 * i, R + 74);
            else
                SetSegments(pipe.get(), R - 7 - 6 * i, B, B + 40 + 40 * i, R + 80);
            m_pPipes->push_back(std::move(pipe));
        }
        if (dlv && c == 1 && PipeCount() > 0)
            PipeAt(0)->SetFedDevice(ChildAt(0));
    }
    m_nBranchCount = n;
}

// --- totals, system, selection, counts ----------------------------------------------

void CParentDevice::AddToTotalStatus(CDeviceTotalStatus& totals)
{
    CDeviceTotalStatus sub;
    if (m_pChildren)
        for (CDevice* c : *m_pChildren)
            if (c)
                c->AddToTotalStatus(sub);
    CDevice::AddToTotalStatus(totals);
    if (m_pAttribute) {
        // The outdoor unit's capacities are its own available ones, and a
        // branching device's the sums of what its units hold, both of which
        // the recalculation stores: a relayout (an open's controller rebuild
        // among them) does not put the units' ratings in their place, so the
        // stored figures are the same whichever pass ran last.
        if (GetDeviceType() != kDeviceTypeOutdoor && !(GetDeviceType() & kMaskCalculatedCapacitySums)) {
            m_pAttribute->m_dCoolingCapacity = sub.m_dCoolingSum;
            m_pAttribute->m_dSensibleCapacity = sub.m_dSensibleSum;
            m_pAttribute->m_dHeatingCapacity = sub.m_dHeatingSum;
        }
        m_pAttribute->m_nCapacityCodeSum = sub.m_nCapacityCodeSum;
    }
    totals.Add(sub);
}

void CParentDevice::SetSystem(CSystem* system)
{
    m_pSystem = system;
    if (GetDeviceType() == kDeviceTypeOutdoor)
        if (auto* a = dynamic_cast<COutDoorAttribute*>(m_pAttribute.get()))
            a->m_pSystem = system;
    const bool version1 = svc::FileMajorVersion() == 1;
    // Every file read gives each device its system: the pipes take it once,
    // after the children.
    const int n = ChildCount();
    for (int i = 0; i < n; ++i) {
        CDevice* child = (*m_pChildren)[size_t(i)];
        if (child)
            child->SetSystem(system);
        // Files of the first version keep no box: their placed units join it here.
        if (version1 && system && child && child->GetDeviceType() == kDeviceTypeIndoor && child->Attribute()
            && !child->Attribute()->m_strModelName.isEmpty()
            && IsIndoorKind(svc::ItemKindOfModel(child->Attribute()->m_strModelName), 0)
            && DeviceSystemOf(system)->FindInIndoorBox(child) < 0) {
            if (CGroup* group = svc::FirstGroupOfCurrentProject())
                AddUnitToGroup(*group, child);
            DeviceSystemOf(system)->AppendToIndoorBox(std::unique_ptr<CIndoorDevice>(static_cast<CIndoorDevice*>(child)));
            if (auto* a = dynamic_cast<CIndoorAttribute*>(child->Attribute()))
                a->SetPlaced(1);
        }
    }
    if (m_pPipes)
        for (const auto& p : *m_pPipes)
            if (p)
                p->SetSystem(system);
}

CDevice* CParentDevice::FindSelected()
{
    if (m_bSelected)
        return this;
    if (m_pPipes)
        for (const auto& p : *m_pPipes)
            if (p)
                if (CDevice* d = p->FindSelected())
                    return d;
    if (m_pChildren)
        for (CDevice* c : *m_pChildren)
            if (c)
                if (CDevice* d = c->FindSelected())
                    return d;
    return nullptr;
}

void CParentDevice::ClearSelection()
{
    m_bSelected = 0;
    const int n = ChildCount();
    for (int i = 0; i < n; ++i) {
        if (CDevice* c = ChildAt(i))
            c->ClearSelection();
        if (i < PipeCount() && PipeAt(i))
            PipeAt(i)->ClearSelection();
    }
}

int CParentDevice::CountIndoorUnits()
{
    int sum = 0;
    if (m_pChildren)
        for (CDevice* c : *m_pChildren)
            if (c)
                sum += c->CountIndoorUnits();
    return sum;
}

int CParentDevice::CountUsedBranches()
{
    int used = 0;
    if (m_pChildren)
        for (CDevice* c : *m_pChildren)
            if (c && c->GetDeviceType() != kDeviceTypeEmpty && c->GetDeviceType() != kDeviceTypeCap)
                ++used;
    return used;
}

int CParentDevice::PortFlagOf(CDevice* child)
{
    if (GetDeviceType() != kDeviceTypeMainController)
        return GetPortFlag();
    if (m_pPipes)
        for (const auto& p : *m_pPipes)
            if (p && p->GetFedDevice() == child)
                return p->m_nPortFlag;
    return 0;
}

void CParentDevice::AcceptChildren(CDeviceVisitor2& visitor)
{
    if (m_pChildren)
        for (CDevice* c : *m_pChildren)
            if (c)
                c->Accept(visitor);
}

// --- taking over branches and copying ----------------------------------------------

namespace {
// The joint pipes of the replaced device's own pipes go with it: a branch
// taken over forgets those it was a member of.
void ForgetJointsOf(CParentDevice& replaced, CDevice* branch)
{
    std::vector<const CPipeJointDevice*> joints;
    for (int i = 0; i < replaced.PipeCount(); ++i)
        if (const CPipeDevice* pipe = replaced.PipeAt(i); pipe && pipe->m_pJoint)
            joints.push_back(pipe->m_pJoint);
    if (joints.empty())
        return;
    auto forget = [&joints](CDevice* d) {
        if (std::find(joints.begin(), joints.end(), d->TwoPortJointMember()) != joints.end())
            d->SetTwoPortJoint(nullptr);
    };
    forget(branch);
    CDeviceDepthPriIterator walk(branch);
    for (CDevice* d = walk.Next(); d; d = walk.Next())
        forget(d);
}
} // namespace

void CParentDevice::TakeChildrenFrom(CDevice* source)
{
    auto* src = dynamic_cast<CParentDevice*>(source);
    if (!src || src == this)
        return;
    const int t = GetDeviceType();
    const int st = src->GetDeviceType();
    const bool mainOrSingle = t == kDeviceTypeMainController || t == kDeviceTypeSingleController;
    const bool srcMainOrSingle = st == kDeviceTypeMainController || st == kDeviceTypeSingleController;
    if ((t == kDeviceTypeWaterBox && srcMainOrSingle) || (mainOrSingle && st == kDeviceTypeWaterBox))
        return;
    const int tail = 1 + GetTailPortSpan();
    for (int i = 0; i < ChildCount() && i < src->ChildCount(); ++i) {
        CPipeDevice* srcPipe = i < src->PipeCount() ? src->PipeAt(i) : nullptr;
        if (i >= ChildCount() - tail && srcPipe && srcPipe->GetFedDevice()) {
            const int ft = srcPipe->GetFedDevice()->GetDeviceType();
            if (ft == kDeviceTypePipeJoint || ft == kDeviceTypePipeJoint4)
                break;
        }
        CDevice* srcChild = src->ChildAt(i);
        CDevice* mine = ChildAt(i);
        if ((srcChild->GetPortFlag() && st != kDeviceTypeSubController)
            || (mine->GetPortFlag() && mine->HasAncestorOfType(kDeviceTypeMainController)))
            continue;
        if (srcChild->GetDeviceType() != kDeviceTypeEmpty) {
            // The branch itself comes over, not a copy: its units keep their
            // sequence numbers, groups and places in the box. The replaced
            // device still lists it until it goes (the joint-pipe rebuilds
            // read its branches); it names its new parent now.
            (*m_pChildren)[size_t(i)] = srcChild;
            srcChild->SetParent(this);
            ForgetJointsOf(*src, srcChild);
            DisposeDevice(mine);
        }
        if (srcPipe && i < PipeCount()) {
            std::unique_ptr<CDevice> cloned(srcPipe->Clone(m_pSystem, this));
            auto* pipeCopy = dynamic_cast<CPipeDevice*>(cloned.get());
            if (!pipeCopy)
                continue;
            cloned.release();
            CPipeDevice* old = PipeAt(i);
            pipeCopy->SetFedDevice(ChildAt(i));
            pipeCopy->m_seg1 = old->m_seg1;
            pipeCopy->m_seg2 = old->m_seg2;
            (*m_pPipes)[size_t(i)].reset(pipeCopy);
        }
    }
}

CDevice* CParentDevice::CloneInto(CSystem* system, CDevice* parent, CParentDevice* copy)
{
    if (!copy)
        return nullptr;
    try {
        copy->m_pChildren = std::make_unique<CDeviceArray>();
        copy->m_pPipes = std::make_unique<CPipeArray>();
        const int n = ChildCount();
        for (int i = 0; i < n; ++i) {
            CDevice* childCopy = ChildAt(i) ? ChildAt(i)->Clone(system, copy) : nullptr;
            copy->m_pChildren->push_back(childCopy);
            std::unique_ptr<CDevice> cloned(i < PipeCount() && PipeAt(i) ? PipeAt(i)->Clone(system, copy) : nullptr);
            auto* pipeCopy = dynamic_cast<CPipeDevice*>(cloned.get());
            if (pipeCopy) {
                cloned.release();
                pipeCopy->SetFedDevice(childCopy);
            }
            copy->m_pPipes->emplace_back(pipeCopy);
        }
        for (int i = 0; i < n && i < PipeCount();) {
            CDevice* fed = PipeAt(i) ? PipeAt(i)->GetFedDevice() : nullptr;
            const int ft = fed ? fed->GetDeviceType() : 0;
            if (ft == kDeviceTypePipeJoint && i + 1 < n && copy->PipeAt(i) && copy->PipeAt(i + 1)) {
                auto* srcJoint = static_cast<CPipeJointDevice*>(fed);
                auto joint = std::make_unique<CPipeJointDevice>(system, copy->PipeAt(i + 1), copy->PipeAt(i), copy->ChildAt(i));
                joint->m_rect = srcJoint->Rect();
                // The device of the copy that stands where the given source device stands.
                auto inCopy = [&](CDevice* d) -> CDevice* {
                    for (int k = 0; d && k < n; ++k) {
                        CDevice* c = ChildAt(k);
                        if (c && (c == d || d->IsDescendantOf(c)))
                            return c == d ? copy->ChildAt(k) : Corresponding(c, d, copy->ChildAt(k));
                    }
                    return nullptr;
                };
                CDevice* lead = inCopy(srcJoint->GetFedDevice());
                if (!lead)
                    lead = copy->ChildAt(i);
                // The joint pipe leads to the branch, while a unit below it holds
                // the pipe: the one that held the source, else the first one.
                CDevice* holder = nullptr;
                if (CDevice* sourceLead = srcJoint->GetFedDevice()) {
                    if (sourceLead->TwoPortJointMember() == srcJoint) {
                        holder = lead;
                    } else {
                        CDeviceDepthPriIterator walk(sourceLead);
                        while (CDevice* d = walk.Next())
                            if (d->TwoPortJointMember() == srcJoint) {
                                holder = inCopy(d);
                                break;
                            }
                    }
                }
                if (!holder)
                    holder = FirstIndoorAtOrBelow(lead);
                CPipeJointDevice* jp = joint.get();
                if (holder && !holder->TwoPortJointMember())
                    holder->SetTwoPortJoint(jp);
                jp->SetFedDevice(lead);
                copy->PipeAt(i)->AttachToJoint(jp);
                copy->PipeAt(i + 1)->AttachToJoint(jp);
                joint.release();
                i += 2;
            } else if (ft == kDeviceTypePipeJoint4 && i + 3 < n && copy->PipeAt(i) && copy->PipeAt(i + 1) && copy->PipeAt(i + 2)
                       && copy->PipeAt(i + 3)) {
                auto joint = std::make_unique<CPipeJoint4Device>(system, copy->PipeAt(i), copy->PipeAt(i + 1), copy->PipeAt(i + 2),
                                                                 copy->PipeAt(i + 3), copy->ChildAt(i));
                joint->m_rect = fed->Rect();
                CPipeJoint4Device* jp = joint.get();
                if (fed->IsActive())
                    if (CDevice* d = copy->PipeAt(i)->GetFedDevice())
                        d->SetTwoPortJoint(jp);
                for (int k = 0; k < 4; ++k)
                    copy->PipeAt(i + k)->AttachToJoint(jp);
                joint.release();
                i += 4;
            } else {
                ++i;
            }
        }
        copy->SetPlacement(system, parent, m_rect);
        if (m_pAttribute) {
            CDeviceAttribute* a = m_pAttribute->Clone();
            if (a) {
                a->SetItemKind(m_pAttribute->m_nItemKind);
                copy->m_pAttribute.reset(a);
            }
        }
        copy->m_nBranchCount = m_nBranchCount;
        copy->m_bSelected = m_bSelected;
        return copy;
    } catch (...) {
        delete copy;
        throw;
    }
}

void CParentDevice::CreateInitialBranches()
{
    try {
        EnsureArrays();
        const int R = m_rect.right, B = m_rect.bottom;
        for (int d = 0; d < m_nBranchCount; ++d) {
            std::unique_ptr<CDevice> slot(NewEmptyDevice(m_pSystem, this, kItemKindEmpty,
                                                         CRect(R + 79, B + 12 + 40 * d, R + 151, B + 28 + 40 * d)));
            m_pChildren->push_back(slot.get());
            slot.release();
        }
        for (int i = 0; i < m_nBranchCount; ++i) {
            auto pipe = std::make_unique<CPipeDevice>(m_pSystem, this, ChildAt(i), 0);
            if (i == 0)
                SetSegments(pipe.get(), R - 7, B, B + 20, R + 80);
            else
                SetSegments(pipe.get(), R - 7 - 6 * i, B, B + 40 * i + 40, R + 80);
            m_pPipes->push_back(std::move(pipe));
        }
    } catch (const std::bad_alloc&) {
        DeleteContents();
        throw CMemoryException();
    }
}

// --- branch numbers ---------------------------------------------------------------------

void CParentDevice::NumberBranches()
{
    int u = 0;
    const int n = ChildCount();
    for (int i = 0; i < n; ++i) {
        CDevice* c = ChildAt(i);
        if (!c)
            continue;
        const int t = c->GetDeviceType();
        if (t == kDeviceTypeOutdoor || t == kDeviceTypeWaterBox) {
            c->NumberBranches();
        } else if (t == kDeviceTypeHeader || t == kDeviceTypeJoint || t == kDeviceTypeBranchBox) {
            if (i == 0 || GetDeviceType() == kDeviceTypeWaterBox)
                c->StartBranchNumber();
            else
                c->InheritBranchNumber();
            c->NumberBranches();
            ++u;
        } else if (t == kDeviceTypeIndoor) {
            c->SetUnitNumber(u);
            ++u;
        }
    }
}

void CParentDevice::ClearBranchNumbers()
{
    m_branchPath.clear();
    m_nBranchCounter = 0;
    if (m_pChildren)
        for (CDevice* c : *m_pChildren)
            if (c)
                c->ClearBranchNumbers();
}

void CParentDevice::StartBranchNumber()
{
    m_branchPath.clear();
    if (!m_pParent)
        return;
    const int pt = m_pParent->GetDeviceType();
    if (pt == kDeviceTypeOutdoor || pt == kDeviceTypeWaterBox) {
        m_branchPath.push_back(1);
    } else {
        m_branchPath = m_pParent->m_branchPath;
        m_branchPath.push_back(0);
    }
    m_nBranchCounter = m_pParent->GetBranchCounter() + 1;
}

void CParentDevice::InheritBranchNumber()
{
    if (!m_pParent)
        return;
    m_branchPath = m_pParent->m_branchPath;
    if (m_pParent->GetParent()) {
        const int c = m_pParent->GetBranchCounter();
        m_nBranchCounter = c;
        // A counter outside the path leaves it as it is rather than stopping the drawing output.
        if (c >= 1 && c <= int(m_branchPath.size()))
            IncrementIntArrayAt(m_branchPath, c);
    }
}
