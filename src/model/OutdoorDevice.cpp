/*
 * Makes the outdoor unit the head of the piping tree: it owns its branch devices and pipes, copies
 * and files them, connects marked indoor units automatically and draws itself with its labels.
 * Children and pipes are two lists matched by index, and children come first in copying and
 * reading, because a pipe may be attached to the child of its index. In automatic piping the first
 * branch gives way to an indoor unit, a joint or a controller chosen by series; a joint or
 * controller then pipes on by itself, and one recalculation closes the work. The catalogue record
 * and the system's type steer most of these choices, and both can be absent.
 */
#include "model/OutdoorDevice.h"

#include <algorithm>
#include "catalogue/DeviceSpec.h"
#include "framework/Archive.h"
#include "framework/SalesRegion.h"
#include "model/DeviceFactory.h"
#include "model/DeviceVisitor2.h"
#include "model/IndoorAttribute.h"
#include "model/IndoorDevice.h"
#include "catalogue/ItemKind.h"
#include "model/ModelServices.h"
#include "model/OutdoorAttribute.h"
#include "model/OutdoorDeviceTidraNImpl.h"
#include "model/PipeDevice.h"
#include "model/PlacementHelpers.h"
#include "model/DeviceSystem.h"
#include "services/GraphicsContext.h"

namespace ds = model_services;

QUOR_IMPLEMENT_SERIAL(COutDoorDevice, CParentDevice, 1)

namespace {
constexpr COLORREF kBlack = 0x000000;
// COLORREF holds blue in the high byte and red in the low one, so 0xFF0000 is blue and 0x0000FF is
// red.
constexpr COLORREF kBlue = 0xFF0000;
constexpr COLORREF kRed = 0x0000FF;

// A true answer also means that the record exists, which lets the callers use it without a test of
// their own.
bool IsPackagedSeries(const CDeviceSpec* spec)
{
    if (!spec)
        return false;
    const QString s = spec->GetSeries();
    return s.compare(QLatin1String("LH"), Qt::CaseInsensitive) == 0 || s.compare(QLatin1String("LF"), Qt::CaseInsensitive) == 0;
}
} // namespace

// Looks from the given index to the end. A negative index counts from the start, an index past the
// end gives 0, empty places are passed over, and every selection other than 0 counts as marked.
int CountMarkedUnits(const CIndoorBox& units, int from)
{
    int n = 0;
    for (size_t i = size_t(std::max(from, 0)); i < units.size(); ++i)
        if (units[i] && units[i]->m_nBoxSelection != 0)
            ++n;
    return n;
}

COutDoorDevice::COutDoorDevice() = default;

COutDoorDevice::COutDoorDevice(CSystem* system, CDevice* parent, int itemKind, const CRect& rect, int branchCount)
    : CParentDevice(system, parent, itemKind, rect, branchCount)
{
    auto attribute = std::make_unique<COutDoorAttribute>();
    attribute->SetItemKind(itemKind);
    attribute->m_pSystem = system;
    m_pAttribute = std::move(attribute);
    // Within a constructor a derived class's own version cannot run, and the qualified name says
    // so; such a class has to set up different branches itself.
    COutDoorDevice::CreateInitialBranches();
}

COutDoorDevice::~COutDoorDevice() = default;

// Null when there is no attribute or when it is of another class, so callers test the result
// before use.
COutDoorAttribute* COutDoorDevice::OutdoorAttribute() const
{
    return dynamic_cast<COutDoorAttribute*>(m_pAttribute.get());
}

void COutDoorDevice::CreateInitialBranches()
{
    EnsureArrays();
    // The new unit gets one empty slot and one pipe leading to it. The slot spans 75 to 91 from
    // top to bottom, which puts the pipe at 83 in its middle, and slot and pipe are both 72 wide
    // (293 - 221).
    std::unique_ptr<CDevice> slot(NewEmptyDevice(m_pSystem, this, 0, CRect(221, 75, 293, 91)));
    auto pipe = std::make_unique<CPipeDevice>(m_pSystem, this, this, 0);
    pipe->m_seg2.Set(m_rect.right, 83, m_rect.right + 72, 83);
    m_pPipes->push_back(std::move(pipe));
    m_pChildren->push_back(slot.release());
    m_nBranchCount = int(m_pChildren->size());
}

int COutDoorDevice::GetDeviceType() const { return kDeviceTypeOutdoor; }
const char* COutDoorDevice::GetTypeName() const { return "Outdoor Device"; }
int COutDoorDevice::CanRemove() { return 0; }
int COutDoorDevice::HasDetail() { return 1; }
int COutDoorDevice::CanDrag() { return 0; }

// Only a flag of exactly 1 counts; the -1 given without an outdoor record answers 0, like a
// missing catalogue record.
int COutDoorDevice::HasOutdoorSpecFlag()
{
    CDeviceSpec* spec = GetSpec();
    return (spec && ds::OutdoorDlvFlag(spec) == 1) ? 1 : 0;
}

void COutDoorDevice::GetPairedOutdoorModel(QString& text)
{
    text.clear();
    CDeviceSpec* spec = GetSpec();
    if (IsPackagedSeries(spec))
        text = ds::PackagedFirstListName(ds::FindPackagedUnit(spec->GetModelName()), 0);
}

// Answers 0 outside the packaged series LH and LF, where GetPairedOutdoorModel likewise leaves its
// text empty.
int COutDoorDevice::GetPairedOutdoorCount()
{
    CDeviceSpec* spec = GetSpec();
    if (!IsPackagedSeries(spec))
        return 0;
    return ds::PackagedFirstListCount(ds::FindPackagedUnit(spec->GetModelName()));
}

void COutDoorDevice::Accept(CDeviceVisitor2& visitor)
{
    // The system's type picks the visit method, and for GUHU and DLV the unit's flag decides
    // between two; a unit without a catalogue record goes with those whose flag is not 1. A unit
    // without a system gets the general visit.
    if (m_pSystem && (DeviceSystem()->IsTypeName("GUHU") || DeviceSystem()->IsTypeName("DLV"))) {
        CDeviceSpec* spec = GetSpec();
        if (spec && ds::OutdoorDlvFlag(spec) == 1)
            visitor.VisitTenzaroOutdoor(this);
        else
            visitor.VisitRacHacOutdoor(this);
    } else if (m_pSystem && DeviceSystem()->IsTypeName("TU")) {
        visitor.VisitTuOutdoor(this);
    } else if (m_pSystem && (DeviceSystem()->IsTypeName("LH") || DeviceSystem()->IsTypeName("LF"))) {
        visitor.VisitSetsubiVuvOutdoor(this);
    } else {
        visitor.VisitOutdoor(this);
    }
    // Children are visited between the unit's visit and its leave call. The leave call is the same
    // for every series, so a visitor can close there whatever any of the visit methods opened.
    AcceptChildren(visitor);
    visitor.LeaveOutdoor(this);
}

// --- copying -----------------------------------------------------------------------

bool COutDoorDevice::PipesHangOnChildren()
{
    // Units of the DLV series without the outdoor flag feed their branches directly.
    if (!m_pSystem || !DeviceSystem()->IsTypeName("DLV"))
        return false;
    // The flag has to be exactly 0: the -1 that stands for no outdoor record keeps the pipes on
    // the unit.
    CDeviceSpec* spec = GetSpec();
    return spec && ds::OutdoorDlvFlag(spec) == 0;
}

void COutDoorDevice::CloneBranchesInto(COutDoorDevice* copy, CSystem* system, bool pipesOnChildren)
{
    // The copy has to come in without branches, as children and pipes are appended and then
    // matched by index. The choice of joint is handed in by the caller, which asks the source
    // unit.
    copy->EnsureArrays();
    copy->m_pSystem = system;
    for (int i = 0; i < ChildCount(); ++i)
        copy->m_pChildren->push_back(ChildAt(i)->Clone(system, copy));
    // Runs after all children are copied, because a pipe is attached to the copy's child and not
    // to the source's. With 3 pipes and 2 children, pipes 0 and 1 go to the children and pipe 2 to
    // the unit itself.
    for (int i = 0; i < PipeCount(); ++i) {
        std::unique_ptr<CPipeDevice> pipe(static_cast<CPipeDevice*>(PipeAt(i)->Clone(system, copy)));
        if (pipesOnChildren && i < copy->ChildCount())
            pipe->AttachToJoint(copy->ChildAt(i));
        else
            pipe->AttachToJoint(copy);
        copy->m_pPipes->push_back(std::move(pipe));
    }
    // The copy stands alone at first; Clone ignores the parent it is given.
    copy->m_pParent = nullptr;
    copy->m_rect = m_rect;
    if (m_pAttribute) {
        // The cloned attribute still points to the source's system, so the pointer is set to the
        // new one here.
        CDeviceAttribute* attribute = m_pAttribute->Clone();
        if (attribute) {
            copy->m_pAttribute.reset(attribute);
            if (auto* oa = copy->OutdoorAttribute())
                oa->m_pSystem = system;
        }
    }
    copy->m_nBranchCount = m_nBranchCount;
    copy->m_bSelected = m_bSelected;
}

CDevice* COutDoorDevice::Clone(CSystem* system, CDevice* /*parent*/)
{
    // Held by a smart pointer until complete, so that an exception while a branch is copied does
    // not leak the half-built unit.
    std::unique_ptr<COutDoorDevice> copy(new COutDoorDevice);
    CloneBranchesInto(copy.get(), system, PipesHangOnChildren());
    return copy.release();
}

// --- project file ------------------------------------------------------------------

void COutDoorDevice::WriteBranches(CArchive& ar)
{
    // Exactly as many objects follow as the count says, since the reader relies on it: a count of
    // 3 with 2 children writes the two and then a null.
    ar << std::int32_t(m_nBranchCount);
    for (int i = 0; i < m_nBranchCount; ++i)
        ar.WriteObject(i < ChildCount() ? ChildAt(i) : nullptr);
}

void COutDoorDevice::ReadBranches(CArchive& ar, bool allPipesOnSelf)
{
    m_pParent = nullptr;
    // Every child and pipe takes at least its two-byte tag.
    const int n = int(ar.ReadBoundedDword(2));
    // A number too large for an int turns negative in the cast and is refused here, before it is
    // used as a size.
    if (n < 0)
        ar.Fail(CArchiveException::genericException);
    if (m_pChildren || m_pPipes) {
        // Branches of a reused object go; the attribute just read stays.
        std::unique_ptr<CDeviceAttribute> attribute = std::move(m_pAttribute);
        DeleteContents();
        m_pAttribute = std::move(attribute);
    }
    EnsureArrays();
    m_nBranchCount = n;
    // Sized by the count only up to a bound: every nested device of a crafted
    // file could claim all the bytes left.
    m_pChildren->reserve(m_pChildren->size() + size_t(std::min(n, 4096)));
    // The children have to be complete before the pipes are read, as a pipe may be attached to one
    // of them.
    for (int i = 0; i < n; ++i)
        m_pChildren->push_back(placement::ReadChildDevice(ar, this));

    // The file holds no number of pipes, so it has to be worked out just as the pipes were
    // written: one per branch, or for a packaged unit the circuits of its record. Two branches on
    // a record with one circuit are followed by one pipe. With allPipesOnSelf the record is left
    // out, which turns off both the circuit rule and the DLV rule.
    int pipeCount = n;
    CDeviceSpec* spec = allPipesOnSelf ? nullptr : GetSpec();
    // A packaged unit has one pipe per refrigerant circuit; without its packaged
    // record it keeps one pipe per branch, as it was written.
    if (IsPackagedSeries(spec))
        if (CSetsubiVuvSpec* packaged = ds::FindPackagedUnit(spec->GetModelName())) {
            pipeCount = ds::PackagedCircuitCount(packaged);
            // The circuit count comes from the catalogue and not from the file, so it is held
            // against the bytes left at two per pipe; -1 means there is no record.
            if (pipeCount < 0 || pipeCount > ar.BytesLeft() / 2)
                ar.Fail(CArchiveException::endOfFile);
        }
    const bool onChildren = !allPipesOnSelf && spec && ds::SpecSeries(spec).compare(QLatin1String("DLV"), Qt::CaseInsensitive) == 0
                            && ds::OutdoorDlvFlag(spec) == 0;
    for (int i = 0; i < pipeCount; ++i) {
        std::unique_ptr<CPipeDevice> pipe = ar.ReadOwned<CPipeDevice>();
        // A null entry and an object of another device type are both refused, so the pipe list
        // holds no gaps.
        if (!pipe || pipe->GetDeviceType() != kDeviceTypePipe)
            ar.Fail(CArchiveException::badClass);
        pipe->SetParent(this);
        if (onChildren && i < n)
            pipe->AttachToJoint(ChildAt(i));
        else
            pipe->AttachToJoint(this);
        m_pPipes->push_back(std::move(pipe));
    }
}

void COutDoorDevice::Serialize(CArchive& ar)
{
    ar.GetObjectSchema(); // one schema so far; taken so that no nested record sees it
    // Goes straight to CDevice and past CParentDevice, because the branches are written and read
    // by this class itself.
    CDevice::Serialize(ar);
    if (ar.IsStoring()) {
        WriteBranches(ar);
        // The pipes follow the children without a count of their own; ReadBranches derives it.
        for (int i = 0; i < PipeCount(); ++i)
            ar.WriteObject(PipeAt(i));
        return;
    }
    // The attribute's system pointer is not in the file and has to be set again after each load.
    if (auto* oa = OutdoorAttribute())
        oa->m_pSystem = m_pSystem;
    ReadBranchesOrDropNewUnits([&] { ReadBranches(ar, false); });
}

// --- automatic piping ----------------------------------------------------------------

void COutDoorDevice::PlaceFirstBranch(CDevice* device, const CRect& rect)
{
    // The replacement exists before the old first branch goes, so the unit never
    // holds pipes without children.
    CDevice* old = ChildAt(0);
    (*m_pChildren)[0] = device;
    // There must be a first child, which AutoPipe makes sure of by returning early without one.
    // From here on the new device belongs to the child list.
    DisposeDevice(old);
    (void)rect;
}

// The index is the place in the box from which units are still to be taken. It is moved past the
// unit placed here, or handed on to the joint or controller, which goes on from there.
void COutDoorDevice::AutoPipe(CIndoorBox& units, int& index)
{
    if (ChildCount() == 0)
        return;
    // Taken as a copy, since the first child it comes from is disposed of before the rectangle's
    // last use.
    const CRect r0 = ChildAt(0)->Rect();
    const QString t = m_pSystem ? DeviceSystem()->GetTypeName() : QString();
    CDevice* placed = nullptr;

    if (ds::IsKFamily(t)) {
        // A single marked unit is connected directly, without a joint. Any other number, 0
        // included, goes through a joint that spreads the units further.
        if (CountMarkedUnits(units) == 1) {
            int i = std::max(index, 0);
            while (i < int(units.size()) && units[size_t(i)]->m_nBoxSelection != 1)
                ++i;
            if (i < int(units.size())) {
                index = i;
                CIndoorDevice* unit = units[size_t(i)].get();
                placement::PlaceUnit(unit, this, r0);
                PlaceFirstBranch(unit, r0);
                ++index;
                placed = unit;
            }
        } else {
            std::unique_ptr<CDevice> joint(CreateDevice(m_pSystem, this, kItemKindJoint, r0, QString()));
            if (joint) {
                const QString model = ds::FirstModelOfItemKind(t, kItemKindJoint);
                joint->GetAttribute()->SetModelName(model);
                joint->SetModel(model);
                // Noted before release() empties the smart pointer; the joint is in the tree by
                // the time it starts its own piping.
                placed = joint.get();
                PlaceFirstBranch(joint.release(), r0);
                placed->AutoPipe(units, index);
            }
        }
        if (t.compare(QLatin1String("N"), Qt::CaseInsensitive) == 0 && m_pSystem)
            if (auto* root = dynamic_cast<COutDoorDeviceTidraNImpl*>(DeviceSystem()->GetRoot()))
                root->HideAttachedPart();
    } else if (ds::IsQ3Family(t)) {
        int kind = 0;
        // ChooseHybridController returns only a name, so the kind for HVN is filled in afterwards,
        // while the other chooser sets it itself. An empty name leaves the first branch as it was.
        const QString model = (t == QLatin1String("HVN")) ? ChooseHybridController(units) : ChooseBranchController(units, &kind);
        if (t == QLatin1String("HVN"))
            kind = kItemKindHdv;
        if (!model.isEmpty()) {
            std::unique_ptr<CDevice> controller(CreateDevice(m_pSystem, this, kind, r0, model));
            if (controller) {
                controller->GetAttribute()->SetModelName(model);
                controller->SetModel(model);
                placed = controller.get();
                PlaceFirstBranch(controller.release(), r0);
                placed->AutoPipe(units, index);
            }
        }
    }
    // Done once, after all nested piping, and only if something was placed. ChildAt(0) is the new
    // device by now, not the one found on entry.
    if (placed)
        ds::Recalculate(m_pSystem, ChildAt(0));
}

// Takes the first available and released controller, in catalogue order, with enough ports for the
// marked units, otherwise the last one offered. If the list ran 8 ports, then 16, 10 units would
// take the 16, and 20 units would take it too. The name is empty if none is offered.
QString COutDoorDevice::ChooseHybridController(const CIndoorBox& units)
{
    const int marked = CountMarkedUnits(units);
    CDeviceSpec* first = nullptr;
    CDeviceSpec* last = nullptr;
    for (CDeviceSpec* s : ds::SpecsOfSeries(QStringLiteral("HVN"), 8)) {
        if (ds::SpecItemKind(s) != kItemKindHdv || ds::SpecAvailableInArea(s) != 1 || !ds::SpecReleased(s))
            continue;
        last = s;
        if (!first && ds::ControllerPortCount(s) >= marked)
            first = s;
    }
    CDeviceSpec* chosen = first ? first : last;
    return chosen ? chosen->GetModelName() : QString();
}

// Works in three steps: count the ports that the marked units need, narrow the catalogue to the
// controllers on offer, then choose by ports and capacity. An empty answer leaves the kind at 0,
// and AutoPipe then places nothing.
QString COutDoorDevice::ChooseBranchController(const CIndoorBox& units, int* kind)
{
    *kind = 0;
    const QString t = m_pSystem ? DeviceSystem()->GetTypeName() : QString();
    const QString area = ReadSalesRegion();
    const int ulFlag = m_pSystem ? DeviceSystem()->GetUlFlag() : -1;
    const bool ul = ulFlag == 1;

    CDeviceSpec* own = GetSpec();
    CDeviceSpec* reference = own;
    // A unit without a model of its own is judged by the model that would be selected for the
    // capacity sum of the marked units. The reference can still be null after this, and the
    // restrictions below then do not apply.
    if (!reference) {
        int sum = 0;
        for (const auto& u : units)
            if (u && u->m_nBoxSelection != 0)
                if (CDeviceSpec* s = u->GetSpec())
                    sum += ds::IndoorCapacityCode(s, ul);
        reference = ds::FindSpecOfKindAndSeries(ds::SelectOutdoorModel(m_pSystem, sum), t, 1);
    }
    // Both marks stay 0 unless the reference has a restricted code. Large is matched later against
    // the limited-port field of 16-port controllers. Without UL a capacity of 650 is not yet
    // large, 651 is, and WQ3 never is; with UL the USA region is always large and other regions
    // are from 235 on.
    int restricted = 0;
    int large = 0;
    if (reference && ds::IsRestrictedCode(ds::OutdoorCode(reference))) {
        restricted = 1;
        const bool usa = RegionIsUsa(area);
        if (ul)
            large = (usa || ds::OutdoorUlCapacity(reference) > 234) ? 1 : 0;
        else
            large = (t.compare(QLatin1String("WQ3"), Qt::CaseInsensitive) != 0 && ds::OutdoorStdCapacity(reference) > 650) ? 1 : 0;
    }

    // The capacity codes above which a unit takes more than one port. With 80 and 160, code 80
    // takes one port, 81 to 160 take two and 161 takes four. A twoPort of 0 turns the four-port
    // step off.
    int onePort, twoPort;
    if (ds::ProjectRefrigerantCode(m_pSystem) == 3) {
        onePort = ul ? 54 : (restricted ? 80 : 140);
        twoPort = 0;
    } else {
        onePort = ul ? 32 : 80;
        twoPort = ul ? 65 : 160;
    }

    int needed = 0;
    int capacitySum = 0;
    for (auto it = units.rbegin(); it != units.rend(); ++it) {
        const CIndoorDevice* u = it->get();
        if (!u || u->m_nBoxSelection == 0)
            continue;
        CDeviceSpec* s = const_cast<CIndoorDevice*>(u)->GetSpec();
        const int c = ds::IndoorCapacityCode(s, ul);
        // The sum for the controller's limit uses the code without UL in every case, while the
        // ports above go by the system's UL choice.
        capacitySum += ds::IndoorCapacityCode(s, false);
        int add = 1;
        if (twoPort && c > twoPort)
            add = 4;
        else if (c > onePort)
            add = 2;
        // A unit that takes several ports is not split across the 16-port boundary. With 15 ports
        // counted and a unit of two, the count first moves up to 16 and ends at 18; with 14 it
        // ends at 16 without a jump. The result thus depends on the order of the units, which are
        // taken from last to first.
        if (add > 1 && needed + add > 16)
            needed = 16;
        needed += add;
    }

    const int setting = ds::OuCapacitySetting();
    // The setting stretches a controller's capacity limit: under setting 1 a limit of 200 admits a
    // sum of 260. A limit of 0 means none, see capFits.
    const double factor = setting == 1 ? 1.30 : setting == 2 ? 1.50 : 1.00;
    // Goes by the unit's own record and not by the reference, so a unit without a model does not
    // rule singles out.
    const bool singleAllowed = !(own && ds::OutdoorStdCapacity(own) >= 400);

    const auto all = ds::SpecsOfSeries(QStringLiteral("Q3"), 8);
    std::vector<CDeviceSpec*> candidates;
    // The UL number has to match the system's flag only in regions that offer the choice;
    // elsewhere it is not looked at.
    const bool mixed = RegionHasUlChoice(area);
    for (CDeviceSpec* s : all) {
        const int k = ds::SpecItemKind(s);
        if ((k != kItemKindDvMain && k != kItemKindDvSingle) || ds::SpecAvailableInArea(s) != 1 || !ds::SpecReleased(s))
            continue;
        if (mixed && ds::SpecUlNumber(s) != ulFlag)
            continue;
        candidates.push_back(s);
    }
    auto capFits = [&](CDeviceSpec* s) {
        const int limit = ds::ControllerCapacityLimit(s);
        return limit == 0 || capacitySum <= limit * factor;
    };
    auto portsFit = [&](CDeviceSpec* s) { return ds::ControllerPortCount(s) >= needed; };
    // Only controllers with 16 ports are held to the large mark; every other port count passes.
    auto meets16 = [&](CDeviceSpec* s) { return ds::ControllerPortCount(s) != 16 || ds::ControllerLimitedPort(s) == large; };
    auto isMain = [](CDeviceSpec* s) { return ds::SpecItemKind(s) == kItemKindDvMain; };
    // Gives the first record of the last run of equal port counts: for 4, 8, 16, 16 the first of
    // the two 16s. It relies on the catalogue's order and gives null for an empty list.
    auto lastGroup = [](const std::vector<CDeviceSpec*>& list) {
        CDeviceSpec* taken = nullptr;
        for (CDeviceSpec* s : list)
            if (!taken || ds::ControllerPortCount(s) != ds::ControllerPortCount(taken))
                taken = s;
        return taken;
    };
    auto answer = [&](CDeviceSpec* s) {
        if (!s)
            return QString();
        *kind = ds::SpecItemKind(s);
        return s->GetModelName();
    };

    // Beyond 16 ports neither port count nor capacity is tested any more; the last group of mains
    // is taken, and singles only if no main passes the 16-port rule.
    if (needed > 16) {
        std::vector<CDeviceSpec*> mains, singles;
        for (CDeviceSpec* s : candidates)
            (isMain(s) ? mains : singles).push_back(s);
        std::vector<CDeviceSpec*> mains16;
        for (CDeviceSpec* s : mains)
            if (meets16(s))
                mains16.push_back(s);
        CDeviceSpec* pick = lastGroup(mains16);
        return answer(pick ? pick : lastGroup(singles));
    }

    CDeviceSpec* firstSingle = nullptr;
    CDeviceSpec* portsMain = nullptr;
    CDeviceSpec* fullMain = nullptr;
    bool singleCapacityMark = false;
    // A single that fits in ports and capacity ends the search at once, even if a fitting main
    // came earlier in the list. Mains are only remembered, the first by ports and the first by
    // ports and capacity.
    for (CDeviceSpec* s : candidates) {
        if (!isMain(s)) {
            const bool cap = capFits(s) && singleAllowed;
            // Set by a single within its capacity even if its ports are too few; the choice after
            // the loop depends on it.
            if (cap)
                singleCapacityMark = true;
            if (portsFit(s)) {
                if (!firstSingle)
                    firstSingle = s;
                if (cap)
                    return answer(s);
            }
        } else if (portsFit(s) && meets16(s)) {
            if (!portsMain)
                portsMain = s;
            if (!fullMain && capFits(s))
                fullMain = s;
        }
    }
    if (fullMain)
        return answer(fullMain);
    // No single fits both ways at this point, or the loop would have returned it. The one with
    // enough ports is kept if some single was within capacity; otherwise a main with enough ports
    // goes before it.
    if (firstSingle)
        return answer(singleCapacityMark ? firstSingle : (portsMain ? portsMain : firstSingle));
    if (portsMain)
        return answer(portsMain); // also when it heads the list: the controller that fits
    return answer(lastGroup(candidates));
}

// --- drawing -------------------------------------------------------------------------

QString COutDoorDevice::FormatDiameter(double mm) { return CPipeDevice::FormatDiameter(mm); }

void COutDoorDevice::DrawModelLabel(CGraphicsContext& gc)
{
    if (!m_pSystem || !DeviceSystem()->GetShowUnitName())
        return;
    CDeviceSpec* spec = GetSpec();
    QStringList lines;
    if (spec && (DeviceSystem()->IsTypeName("LH") || DeviceSystem()->IsTypeName("LF"))) {
        // A packaged unit is labelled with every name of its record's first list, one below the
        // other, in place of its own model name.
        CSetsubiVuvSpec* pkg = ds::FindPackagedUnit(spec->GetModelName());
        for (int i = 0; i < ds::PackagedFirstListCount(pkg); ++i)
            lines << ds::PackagedFirstListName(pkg, i);
    } else {
        QString text = spec ? spec->GetModelName() : QString();
        COutDoorAttribute* oa = OutdoorAttribute();
        if (oa && oa->m_bSeacoast)
            text += QLatin1String("-BS");
        lines << text;
    }
    CRect r = m_rect;
    // The label starts 20 to the left of the unit's right edge; each further line moves down by
    // the text height plus 5.
    r.OffsetRect(m_rect.Width() - 20, 0);
    for (const QString& line : lines) {
        // Selected anew for each line, because drawing a text puts the previous font back.
        gc.SelectFontOfType(kFontNormal2);
        CSize size;
        gc.MeasureText(&size, line);
        r.right = r.left + size.cx;
        gc.DrawColoredTextNoClip(r, line, kBlack, kTextCenter);
        r.OffsetRect(0, size.cy + 5);
    }
}

void COutDoorDevice::DrawSideLabels(CGraphicsContext& gc)
{
    if (!m_pSystem)
        return;
    const int font = (m_dwCalcFlags & kCalcBoldItalicLabels) ? kFontBoldItalic : kFontBold;
    // The text starts 125 to the right of the unit (65 + 60), 12 lower than a full text height
    // above its top edge, with 120 of room beyond its measured width.
    auto place = [&](const QString& text, int fontType) {
        CSize size;
        gc.MeasureTextInFont(&size, text, fontType);
        CRect r = m_rect;
        r.OffsetRect(m_rect.right - m_rect.left + 65, -size.cy);
        r.left += 60;
        r.top += 12;
        r.right = r.left + size.cx + 120;
        return r;
    };
    const bool capacities = !(m_dwCalcFlags & kCalcNoCapacityLabels)
                            && !(DeviceSystem()->IsTypeName("DLV") || DeviceSystem()->IsTypeName("TU") || DeviceSystem()->IsTypeName("GUHU"));
    COutDoorAttribute* oa = OutdoorAttribute();
    if (capacities && oa) {
        QString cooling, heating;
        oa->GetCoolingCapacityText(cooling);
        oa->FormatHeating(heating);
        if (DeviceSystem()->GetShowCapacityCooling()) {
            gc.SelectFontOfType(font);
            gc.DrawColoredTextNoClip(place(cooling, font), cooling, kBlue, kTextLeft);
        }
        if (DeviceSystem()->GetShowCapacityHeating()) {
            gc.SelectFontOfType(font);
            gc.DrawColoredTextNoClip(place(heating, font), heating, kRed, kTextLeft);
        }
        if (DeviceSystem()->GetShowCapacityBoth()) {
            const QString separator = QStringLiteral(" / ");
            // Placed by the width of the whole text; the left edge then moves on by the measured
            // width of each part, since the three parts are drawn in different colours.
            CRect r = place(cooling + separator + heating, font);
            CSize a, b;
            gc.MeasureTextInFont(&a, cooling, font);
            gc.MeasureTextInFont(&b, separator, font);
            // Each text call puts the previous font back: select before every part.
            gc.SelectFontOfType(font);
            gc.DrawColoredTextNoClip(r, cooling, kBlue, kTextLeft);
            r.left += a.cx;
            gc.SelectFontOfType(font);
            gc.DrawColoredTextNoClip(r, separator, kBlack, kTextLeft);
            r.left += b.cx;
            gc.SelectFontOfType(font);
            gc.DrawColoredTextNoClip(r, heating, kRed, kTextLeft);
        }
    }
    if (DeviceSystem()->GetShowAddresses()) {
        const int address = GetAddress(0);
        // An address of -1 means none and draws nothing; 7 is drawn as "007".
        if (address != -1) {
            const QString text = QString::asprintf("%03d", address);
            gc.SelectFontOfType(kFontBold);
            gc.DrawColoredTextNoClip(place(text, kFontBold), text, kBlack, kTextLeft);
        }
    }
}

void COutDoorDevice::DrawPipeSizeLabel(CGraphicsContext& gc)
{
    CDeviceSpec* spec = GetSpec();
    const int kind = m_pAttribute ? m_pAttribute->GetItemKind() : -1;
    if (!spec || !ds::OutdoorPipeSizeDisplay(spec) || kind == 80 || !m_pSystem || !DeviceSystem()->GetShowPipeSize())
        return;
    // Sizes come from the catalogue record, while DrawPipeLengthLabel takes its lengths from the
    // unit's attribute.
    auto L = [&](int n) { return FormatDiameter(ds::OutdoorLiquid(spec, n)); };
    auto G = [&](int n) { return FormatDiameter(ds::OutdoorGas(spec, n)); };
    const int h = m_rect.Height();
    QString text, second;
    // The usual place is 5 to the right and 17 below the unit; kinds 5, 47 and 68, which show one
    // group of sizes, use 20 and 5.
    int dx = 5, dy = h + 17;
    if (kind == 5) {
        text = L(1) + QLatin1String(" / ") + G(1);
        dx = 20;
        dy = h + 5;
    } else if (kind == 6) {
        text = L(1) + QLatin1String(" / ") + G(1) + QLatin1String(" : ") + L(2) + QLatin1String(" / ") + G(2);
    } else if (kind == 41) {
        text = L(1) + QLatin1String(" / ") + G(1) + QLatin1String(" : ") + L(2) + QLatin1String(" / -");
    } else if (kind == 47 || kind == 68) {
        text = L(1) + QLatin1String(" / ") + G(1) + QLatin1String(" / ") + FormatDiameter(ds::OutdoorThird(spec));
        dx = 20;
        dy = h + 5;
    } else if (IsTwoPipeOutdoorKind(kind)) {
        // On WQ3 the first pair of kind 86 shows a dash for its gas size.
        if (kind == 86 && DeviceSystem()->IsTypeName("WQ3"))
            text = L(1) + QLatin1String(" / - : ") + L(2) + QLatin1String(" / ") + G(2);
        else
            text = L(1) + QLatin1String(" / ") + G(1) + QLatin1String(" : ") + L(2) + QLatin1String(" / ") + G(2);
    } else if (IsFourPipeOutdoorKind(kind)) {
        text = L(1) + QLatin1String(" / ") + G(1) + QLatin1String(" : ") + L(2) + QLatin1String(" / ") + G(2);
        // Pair 4 stands before pair 3, as in the attribute's length text.
        second = L(4) + QLatin1String(" / ") + G(4) + QLatin1String(" : ") + L(3) + QLatin1String(" / ") + G(3);
    } else {
        return;
    }
    gc.SelectFontOfType(kFontNormal2);
    CSize size;
    gc.MeasureText(&size, text);
    CRect r = m_rect;
    r.OffsetRect(dx, dy);
    r.right = r.left + size.cx;
    r.bottom = r.top + size.cy;
    gc.DrawColoredTextNoClip(r, text, kBlack, kTextLeft);
    if (!second.isEmpty()) {
        gc.MeasureText(&size, second);
        r.OffsetRect(0, 12);
        r.right = r.left + size.cx;
        gc.DrawColoredTextNoClip(r, second, kBlack, kTextLeft);
    }
}

void COutDoorDevice::DrawPipeLengthLabel(CGraphicsContext& gc)
{
    CDeviceSpec* spec = GetSpec();
    COutDoorAttribute* oa = OutdoorAttribute();
    if (!spec || !ds::OutdoorPipeSizeDisplay(spec) || !oa || !m_pSystem || !DeviceSystem()->GetShowPipeLength())
        return;
    QString text;
    oa->GetPipeLengthText(text);
    gc.SelectFontOfType(kFontNormal2);
    CSize size;
    gc.MeasureText(&size, text);
    CRect r = m_rect;
    // Leaves one text height for the size label above it. The 29 for four-pipe kinds is 17 plus
    // the 12 by which that label's second line is set lower, so the two steps have to change
    // together.
    r.OffsetRect(5, m_rect.Height() + size.cy + (IsFourPipeOutdoorKind(oa->GetItemKind()) ? 29 : 17));
    r.right = r.left + size.cx;
    r.bottom = r.top + size.cy;
    gc.DrawColoredTextNoClip(r, text, kBlack, kTextLeft);
}

void COutDoorDevice::DrawSelf(CGraphicsContext& gc)
{
    // The bitmap goes first so that labels and pipes lie on top of it. The pipes are drawn here by
    // the unit, the branch devices are not.
    gc.DrawDeviceBitmap(m_rect, DiagramBitmapId());
    DrawModelLabel(gc);
    DrawSideLabels(gc);
    DrawPipeSizeLabel(gc);
    DrawPipeLengthLabel(gc);
    for (int i = 0; i < PipeCount(); ++i)
        PipeAt(i)->Draw(gc);
}
