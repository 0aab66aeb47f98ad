/*
 * Decides whether an item or device may be dropped on a target, as a chain of refusals in which
 * the first that applies ends the check. The series' own rules come first, then limits by target
 * and item kind, then the heat-recovery family's. Ctrl and Shift drops get their final answer in
 * their own blocks, so whatever follows those holds for drops without a key. Refusals by a series
 * rule carry a text to the caller, while most others are silent.
 */
#include "views/DropRules.h"

#include "catalogue/BranchSpec.h"
#include "catalogue/CatalogueLookup.h"
#include "catalogue/DeviceSpec.h"
#include "catalogue/OutDoorSpec.h"
#include "catalogue/SeriesPredicates.h"
#include "model/Device.h"
#include "model/DeviceTotalStatus.h"
#include "model/DeviceTypeCode.h"
#include "framework/StringTable.h"
#include "catalogue/ItemKind.h"
#include "systems/Rules.h"
#include "systems/System.h"

namespace {
// Said where a waiting unit is let go on a pipe without a joint, or on the
// outdoor unit, whose frame reaches over the first pipe.
constexpr UINT kMsgPipeWithoutJoint = 40537;
constexpr UINT kMsgOutdoorUnit = 40538;

bool Is(const CDevice* d, int typeMask)
{
    // A null device matches nothing, so parents and grandparents can be passed without a check;
    // one common bit of the mask is enough.
    return d && (d->GetDeviceType() & typeMask) != 0;
}

bool SameSeries(const QString& series, const char* name)
{
    return series.compare(QLatin1String(name), Qt::CaseInsensitive) == 0;
}

bool HasJointChild(CDevice* d)
{
    if (!d || !d->HasChildren())
        return false;
    // Looks at direct children only, not further down.
    if (CDeviceArray* children = d->GetChildren())
        for (CDevice* c : *children)
            if (Is(c, kDeviceTypeJoint))
                return true;
    return false;
}

// The port-flag refusals the move and the copy of a device share.
bool PortRulesRefuse(CDevice* target, CDevice* parent, CDevice* dragged, bool wbc)
{
    // A joint on a port right below the main controller cannot be taken from there. dragged is
    // used unchecked here and must not be null.
    if (dragged->GetPortFlag() && Is(dragged, kDeviceTypeJoint) && Is(dragged->GetParent(), kDeviceTypeMainController))
        return true;
    // A port place at the main controller, or one joint below it, takes nothing but a sub
    // controller.
    if (target->GetPortFlag() && !Is(dragged, kDeviceTypeSubController)) {
        if (Is(parent, kDeviceTypeMainController))
            return true;
        if (Is(parent, kDeviceTypeJoint) && Is(parent->GetParent(), kDeviceTypeMainController))
            return true;
    }
    // Without a water box joints may not be chained further: a joint that carries another is
    // refused.
    if (!wbc && Is(dragged, kDeviceTypeJoint) && Is(parent, kDeviceTypeJoint)) {
        if (HasJointChild(dragged))
            return true;
        // Within its own parent the joint found there may be the dragged one itself, so only a
        // different parent is checked for an existing joint.
        if (parent != dragged->GetParent() && HasJointChild(parent))
            return true;
    }
    return false;
}

// The header's upper outdoor capacity is below the outdoor unit's capacity.
bool HeaderTooSmallForOutdoor(const QString& series, int kind, CDevice* outdoor)
{
    QString model;
    GetFirstModelOfItemKind(series, kind, &model);
    // Without a model or the expected specs there is nothing to compare, and the header is not
    // refused here.
    if (model.isEmpty())
        return false;
    const CDeviceSpec* header = FindDeviceSpecOfSeries(model, series);
    const CDeviceSpec* od = outdoor->GetSpec();
    // The kind check makes the two static casts below valid.
    if (!header || !od || header->GetSpecKind() != kSpecBranch || od->GetSpecKind() != kSpecOutdoor)
        return false;
    const int limit = static_cast<const CBranchSpec*>(header)->m_jointValue3;
    // A limit of 0 means no limit. With a limit of 200 an outdoor capacity of 250 is too much,
    // while 200 still fits.
    return limit != 0 && limit < static_cast<const COutDoorSpec*>(od)->m_capacity;
}

int SubtreeIndoorCount(CDevice* d)
{
    return d ? d->CountIndoorUnits() : 0;
}

} // namespace

int CDropRules::CanDrop(const SDropQuery& q)
{
    CSystem* system = q.system;
    CDevice* target = q.target;
    if (!system || !target)
        return 0;
    const int kind = q.kind;
    const int flags = q.flags;
    CDevice* dragged = q.dragged;
    const bool deviceDrag = dragged != nullptr;
    CDevice* parent = target->GetParent();
    CDevice* grandparent = parent ? parent->GetParent() : nullptr;
    const QString series = system->GetTypeName();
    const int typeCode = system->GetTypeCode();
    const bool dlv = typeCode == kSystemDlvNet || typeCode == kSystemDlvNoNet;
    const bool seriesN = SameSeries(series, "N");
    const bool lhOrLf = SameSeries(series, "LH") || SameSeries(series, "LF");
    const bool hr = IsQ3FamilySeries(series) != 0;
    CRules* rules = system->GetRules();
    QString message;
    // A series rule's refusal, with its text for whoever asked for it.
    auto refusedBy = [&q, &message] {
        // message is captured by reference, so this hands on the text of the rule call just made;
        // a caller without interest leaves reason null.
        if (q.reason)
            *q.reason = message;
        return 0;
    };

    // 1. The series' own rules.
    if (rules) {
        // Dragged devices are asked about here only for these series and not on pipes;
        // heat-recovery systems ask the same rule near the end, after the modifier keys.
        if (deviceDrag) {
            if ((system->IsGuHuTuOrDlv() || lhOrLf || seriesN) && !Is(target, kDeviceTypePipe)
                && !rules->CanConnect(target, dragged->GetSpec(), message, dragged, flags))
                return refusedBy();
        } else if (!rules->CanInsertItem(kind, target, message, flags)) {
            return refusedBy();
        }
    }

    // 2. Outdoor units and pipes take nothing. A waiting unit let go on a
    // bare pipe, or on the outdoor unit's frame beside that pipe, looks
    // connected to the user: the refusal says why.
    if (Is(target, kDeviceTypeOutdoor | kDeviceTypePipe | kDeviceTypePipeJoint | kDeviceTypePipeJoint4 | 0x800)) {
        if (q.boxUnit && !deviceDrag && Is(target, kDeviceTypePipe | kDeviceTypeOutdoor)) {
            message = LoadQuorString(Is(target, kDeviceTypePipe) ? kMsgPipeWithoutJoint : kMsgOutdoorUnit);
            return refusedBy();
        }
        return 0;
    }

    // 3-7. Caps, branches and headers.
    if (kind == 23 && parent && !parent->GetParent()) {
        bool allowed = false;
        if (dlv) {
            const CDeviceSpec* od = parent->GetSpec();
            // Directly below the root, kind 23 is accepted in DLV systems only, and there not when
            // the outdoor unit's m_dlvFlag is 1. A parent without an outdoor spec does not block
            // it.
            allowed = !od || od->GetSpecKind() != kSpecOutdoor || static_cast<const COutDoorSpec*>(od)->m_dlvFlag != 1;
        }
        if (!allowed)
            return 0;
    }
    if (IsBranchKind(kind) && Is(parent, kDeviceTypeHeader))
        return 0;
    if (kind == 23 && Is(target, 0x60386))
        return 0;
    if (kind == 23 && Is(parent, kDeviceTypeJoint))
        return 0;
    if (IsHeaderKind(kind) && !seriesN && Is(parent, kDeviceTypeOutdoor) && HeaderTooSmallForOutdoor(series, kind, parent))
        return 0;

    // 8-17. The heat-recovery family.
    bool wbc = false;
    if (hr) {
        CDevice* root = system->GetRoot();
        CDeviceArray* rootChildren = root && root->HasChildren() ? root->GetChildren() : nullptr;
        // A root without children cannot be dropped on (an error here would
        // leave the drag in the middle of an event).
        if (!rootChildren || rootChildren->empty())
            return 0;
        // The first child of the root stands for the system's box; a water box there switches off
        // several of the joint and header refusals below.
        CDevice* box = rootChildren->front();
        wbc = Is(box, kDeviceTypeWaterBox);
        const bool parentIsOutdoor = Is(parent, kDeviceTypeOutdoor);
        const bool control = (flags & kDropControl) != 0;
        const bool shift = (flags & kDropShift) != 0;
        // Together with the next check: main controllers go directly below the outdoor unit and
        // nowhere else, and nothing else goes there.
        if (IsMainControllerKind(kind) && !parentIsOutdoor)
            return 0;
        if (parentIsOutdoor && !IsMainControllerKind(kind))
            return 0;
        bool skipToRule13 = false;
        if (Is(target, kDeviceTypeJoint) && kind == 7 && !control) {
            if (!wbc)
                return 0;
            skipToRule13 = true;
        }
        // The two refusals inside limit how kind 7 is chained with joints and hold only without a
        // water box. Shift lifts the second one.
        if (!skipToRule13 && !wbc) {
            if (!parentIsOutdoor && Is(grandparent, kDeviceTypeJoint) && !Is(parent, kDeviceTypeSubController) && kind == 7)
                return 0;
            if (Is(parent, kDeviceTypeJoint) && kind == 7 && !shift && HasJointChild(parent))
                return 0;
        }
        const bool port = target->GetPortFlag() != 0;
        // Kind 26 needs a port; the block below then narrows down which ports take it.
        if (kind == 26 && !port)
            return 0;
        if (port) {
            if (Is(parent, kDeviceTypeMainController)) {
                if (kind != 26 && kind != 7 && kind != 23)
                    return 0;
                if (Is(target, kDeviceTypeJoint) && kind == 7 && control)
                    return 0;
            }
            // One joint below the main controller a port takes kinds 26 and 23 only; directly
            // below it kind 7 is possible too.
            if (Is(grandparent, kDeviceTypeMainController) && Is(parent, kDeviceTypeJoint) && kind != 26 && kind != 23)
                return 0;
            if (kind == 26) {
                // The port must belong to the main controller, directly or through one parent in
                // between, and the target must be a sub controller, a cap or an empty place.
                if (!Is(parent, kDeviceTypeMainController) && !Is(grandparent, kDeviceTypeMainController))
                    return 0;
                if (!Is(target, kDeviceTypeSubController | kDeviceTypeEmpty | kDeviceTypeCap))
                    return 0;
                if (Is(parent, kDeviceTypeSubController))
                    return 0;
            }
            // Kind 7 cannot replace a sub controller; with Ctrl it goes on to the insertion rules
            // below.
            if (kind == 7 && Is(target, kDeviceTypeSubController) && !control)
                return 0;
        }
        if (IsHeaderKind(kind) && !wbc)
            return 0;
        if (kind == 89) {
            const CDeviceSpec* ps = parent ? parent->GetSpec() : nullptr;
            if (ps && ps->GetSpecKind() == kSpecOutdoor && static_cast<const COutDoorSpec*>(ps)->m_value116 == 0)
                return 0;
            if (SameSeries(series, "ZVQ3"))
                return 0;
        }
        // Climbs from the target to the branch directly below the water box. Indoor kinds other
        // than 77 and 78 are refused when that branch is the box's second child; under the first
        // child they pass on to the later rules.
        if (wbc && IsIndoorKind(kind, 0) && kind != 77 && kind != 78) {
            CDevice* below = target;
            // Ends with null when the target does not lie below the box, and the refusal is then
            // skipped.
            while (below && below->GetParent() != box)
                below = below->GetParent();
            CDeviceArray* boxChildren = box->HasChildren() ? box->GetChildren() : nullptr;
            if (below && boxChildren && boxChildren->size() >= 2 && (*boxChildren)[1] == below)
                return 0;
        }
    }

    // 18-21. Modifier keys.
    const bool control = (flags & kDropControl) != 0;
    const bool shift = (flags & kDropShift) != 0;
    // The two keys ask for different operations, so both together are refused.
    if (control && shift)
        return 0;
    // Ctrl inserts a component at the target. Indoor and sub controller kinds cannot be inserted,
    // and headers go only before an indoor unit or a cap. The answer is final, so the unit limit
    // below is not applied.
    if (control) {
        if (Is(target, kDeviceTypeEmpty) || IsSubControllerKind(kind) || IsIndoorKind(kind, 1) || !target->CanInsertComponent())
            return 0;
        if (IsHeaderKind(kind))
            return Is(target, kDeviceTypeIndoor | kDeviceTypeCap) ? 1 : 0;
        return 1;
    }
    // Shift works only for a device of the diagram and only onto an empty place. A place below the
    // dragged device is refused, as the device would end up under itself.
    if (shift) {
        if (!deviceDrag || !Is(target, kDeviceTypeEmpty) || target->IsDescendantOf(dragged))
            return 0;
        // A dragged cap needs neither the series rule nor the port rules.
        if (!Is(dragged, kDeviceTypeCap)) {
            if (rules && !rules->CanConnectForward(target, dragged->GetSpec(), message, dragged, flags))
                return refusedBy();
            if (hr && PortRulesRefuse(target, parent, dragged, wbc))
                return 0;
        }
        return 1;
    }

    if (!target->CanChange())
        return 0;
    if (Is(target, kDeviceTypeHeader | kDeviceTypeJoint) && IsIndoorKind(kind, 1))
        return 0;
    // In series N a branch box counts like an indoor unit or a cap here: no branch can take its
    // place.
    const bool branchBoxOfN = seriesN && Is(target, kDeviceTypeBranchBox);
    if ((Is(target, kDeviceTypeIndoor | kDeviceTypeCap) || branchBoxOfN) && IsBranchKind(kind))
        return 0;
    if (deviceDrag) {
        if (Is(target, kDeviceTypeSubController))
            return 0;
        // A device with real units below it needs an empty place; onto an occupied one it may
        // bring only caps and empty places.
        if (dragged->HasChildren() && !Is(target, kDeviceTypeEmpty)) {
            if (CDeviceArray* children = dragged->GetChildren())
                for (CDevice* c : *children)
                    if (!Is(c, kDeviceTypeEmpty | kDeviceTypeCap))
                        return 0;
        }
    }
    // The unit limit is skipped during an automatic selection request and for the LH and LF
    // series.
    if (system->GetAutoSelectRequest() == 0 && !lhOrLf) {
        const CDeviceTotalStatus& t = system->GetTotals();
        if (deviceDrag) {
            // The whole dragged subtree is counted on top of the present units. With 10 units and
            // a limit of 12, dragging 3 gives 13 and is refused, while 2 just fit.
            if (t.m_nIndoorCount + SubtreeIndoorCount(dragged) > t.m_nMostIndoorUnits)
                return 0;
        } else if (IsIndoorKind(kind, 0) && t.m_nIndoorCount + 1 > t.m_nMostIndoorUnits) {
            return 0;
        }
    }
    // The series rule left out at the start for heat-recovery devices; it runs here because Shift
    // drops use CanConnectForward instead.
    if (deviceDrag && hr && !Is(dragged, kDeviceTypeCap)) {
        if (rules && !rules->CanConnect(target, dragged->GetSpec(), message, dragged, flags))
            return refusedBy();
        if (PortRulesRefuse(target, parent, dragged, wbc))
            return 0;
        if (!wbc && Is(dragged, kDeviceTypeJoint) && HasJointChild(dragged) && Is(parent, kDeviceTypeJoint))
            return 0;
    }
    // A unit from a box has settings of its own, so the rule is asked about its actual spec and
    // not only its kind.
    if (!deviceDrag && q.boxUnit && IsIndoorKind(kind, 1) && (hr || dlv || seriesN) && rules
        && !rules->CanConnect(target, q.boxUnit->GetSpec(), message, q.boxUnit, flags))
        return refusedBy();
    // A target joined over two ports cannot be replaced on its own; an empty place is exempt.
    if (target->HasTwoPortConnection() && !Is(target, kDeviceTypeEmpty))
        return 0;
    return 1;
}
