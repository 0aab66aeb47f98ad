// The control side of a VRF or DOA indoor unit on the page: its layered
// symbol, power chain, remote controllers with their wiring, the run of
// the transmission line to the unit row, model texts and options; and the
// lanes that join the units of groups with KA-family remote controllers.
#include "autocad/AcScrGeneratorImpl.h"

#include <map>
#include "document/ControlPredicates.h"
#include "autocad/DrawingColumns.h"
#include "catalogue/DVcontrollerParentSpec.h"
#include "catalogue/DVcontrollerSlaveSpec.h"
#include "catalogue/InDoorSpec.h"
#include "catalogue/SeriesPredicates.h"
#include "control/Group.h"
#include "control/RemoteController.h"
#include "document/Project.h"
#include "framework/Exceptions.h"
#include "model/Device.h"
#include "model/DeviceTypeCode.h"
#include "model/IndoorAttribute.h"
#include "model/IndoorDevice.h"
#include "systems/System.h"

namespace {

bool SameText(const QString& a, const char* b)
{
    return a.compare(QLatin1String(b), Qt::CaseInsensitive) == 0;
}

// Returns -1 for a null device or one without a spec, so comparisons with real kinds simply fail.
int KindOf(CDevice* d)
{
    const CDeviceSpec* s = d ? d->GetSpec() : nullptr;
    return s ? s->GetItemKind() : -1;
}

bool IsWide(CDevice* d)
{
    const int k = KindOf(d);
    return k == 145 || k == 217;
}

// A null group has no kinds, and a null remote controller counts as kind -1, so neither matches a
// listed kind.
bool GroupHasKind(const CGroup* g, std::initializer_list<int> kinds)
{
    if (!g)
        return false;
    for (const auto& rc : g->GetRemoteControllers()) {
        const int k = rc ? rc->GetItemKind() : -1;
        for (int want : kinds)
            if (k == want)
                return true;
    }
    return false;
}

int RemoteCount(const CGroup* g)
{
    return g ? int(g->GetRemoteControllers().size()) : 0;
}

// The unit with the group's lowest indoor number carries the group's remote controller symbol, so
// each group is drawn once. Without a group, or for a device that is no indoor unit, the answer is
// false.
bool IsLeadUnit(const CGroup* g, CDevice* unit)
{
    const auto* u = dynamic_cast<const CIndoorDevice*>(unit);
    return g && u && u->GetSequenceNumber() == g->GetMinIndoorNumber();
}

// The model split for the labels under a unit: the tail stops before its
// first bracket when the model has a hyphen.
void SplitModel(const QString& model, QString* head, QString* tail, bool cutBracket)
{
    CAcScrGenerator::SplitAtHyphen(model, head, tail);
    if (cutBracket && model.contains(QLatin1Char('-'))) {
        const qsizetype b = tail->indexOf(QLatin1Char('('));
        if (b >= 0)
            tail->truncate(b);
    }
}

// The power block of the branch controller a unit hangs below, with the
// offset the water connection box keeps.
QString ControllerPowerBlock(CDevice* unit, double* offset)
{
    *offset = 0;
    const int mask = kDeviceTypeMainController | kDeviceTypeSingleController | kDeviceTypeSubController
                     | kDeviceTypeWaterBox | kDeviceTypeHybridController;
    // The search starts at the parent and climbs to the nearest device with a type in the mask.
    // The unit itself is never tested, and an empty name is returned when the root is passed
    // without a match.
    for (CDevice* d = unit ? unit->GetParent() : nullptr; d; d = d->GetParent()) {
        if (!(d->GetDeviceType() & mask))
            continue;
        if (d->GetDeviceType() == kDeviceTypeWaterBox)
            *offset = 5;
        return drawing_columns::PowerBlockOfDevice(d);
    }
    return {};
}

} // namespace

void CAcScrGeneratorImpl::TerminalMark(double x, double y)
{
    AddCircle(x, y, 0.25);
    AddCircle(x, y, 0.5);
}

// Each part goes on its own layer as the block name plus suffix, in list order. The last part's
// layer stays current, so callers must set the layer again before drawing anything else.
void CAcScrGeneratorImpl::InsertParts(double x, double y, const QString& name,
                                      std::initializer_list<std::pair<int, const char*>> parts)
{
    for (const auto& [layer, suffix] : parts) {
        AddSetLayer(layer);
        AddInsert(x, y, name + QLatin1String(suffix));
    }
}

// Draws one unit in column unitIndex and advances the index at the end, so units must be visited
// from left to right. Column 0 resets the control wire's start and junction in wiring; later
// columns continue from what earlier ones left there and in lastPowerBlock. The remote controller
// result r steers the middle part: 1 puts the symbol on its own short wire, 2 puts it on the
// control line.
void CAcScrGeneratorImpl::VisitIndoor(CDevice* device)
{
    CSystem* system = device->GetSystem() ? device->GetSystem() : currentSystem;
    const auto* spec = dynamic_cast<const CInDoorSpec*>(device->GetSpec());
    const auto* attribute = dynamic_cast<const CIndoorAttribute*>(device->Attribute());
    CGroup* group = device->GetGroup();
    double h = 0, w = 0;
    SelectTextSize(7, 7, &h, &w);
    const double x = GetIndoorUnitX(system, systemIndex - 1, unitIndex);
    // The power position of the unit to the left, 3 from its origin, used below to centre the
    // switch between two units; column 0 takes its own.
    const double xa = (unitIndex > 0 ? GetIndoorUnitX(system, systemIndex - 1, unitIndex - 1) : x) + 3;
    const int n = system ? system->CountIndoorUnits() : 0;
    const bool first = unitIndex == 0;
    CDevice* parent = device->GetParent();
    const bool onBox = parent && parent->GetDeviceType() == kDeviceTypeBranchBox;
    const int kind = KindOf(device);
    const bool wide = kind == 145 || kind == 217;
    const bool feet = feetUnits != 0;

    QString name = spec ? drawing_columns::BlockName(*spec) : QString();
    if (IsPowerSupplyBreak(unitIndex)) {
        // The first supply break counted gets K and later ones K2. Breaks at columns 3, 6 and 9
        // therefore give K, K2 and K2.
        name += supplyCounter < 1 ? QStringLiteral("K") : QStringLiteral("K2");
        ++supplyCounter;
    }
    wiring.eim = 0;
    // A branch box unit whose remote controller result is 2 is drawn as E-IM. The name is replaced
    // as a whole, dropping a break suffix, before A or B is appended. The eim flag also keeps the
    // unit from counting as a plain box unit further down.
    if (onBox) {
        QString rcName;
        int builtIn = 0, count = 0;
        if (GetRemoteControllerSymbol(group, &rcName, &builtIn, &count) == 2) {
            wiring.eim = 1;
            name = QStringLiteral("E-IM");
        }
    }
    if (first) {
        name += QStringLiteral("A");
        supplyCounter = 0;
    } else {
        name += QStringLiteral("B");
    }

    // A unit on a branch box has no electricity part and skips the whole power chain below.
    if (!onBox)
        InsertParts(x, kUnitRowY, name, {{kLayerElectricity, "_3"}});
    InsertParts(x, kUnitRowY, name, {{1, "_0"}, {kLayerCooling, "_1"}, {kLayerEarth, "_4"}, {kLayerControl, "_2"}});
    if (IsBuiltInWaDevice(device))
        AddInsert(x + kLayout14_5, kUnitRowY, QStringLiteral("BUILTIN-WA"));
    AddSetLayer(kLayerControl);

    if (!onBox) {
        AddSetLayer(kLayerElectricity);
        const QString power = spec ? drawing_columns::PowerBlockName(*spec) : QString();
        QString switchBlock = QStringLiteral("E-CHON1");
        if (SameText(power, "E-IPW3") || SameText(power, "E-IPW4"))
            switchBlock = QStringLiteral("E-CHON3");
        else if (SameText(power, "E-IPWU3"))
            switchBlock = QStringLiteral("E-CHON2");
        // A unit with the same power block as the last one drawn joins its chain instead of
        // getting a block of its own. A different block, or daisy chaining switched off, starts a
        // new chain in the else branch.
        if (unitIndex > 0 && daisyChain == 1 && power.compare(lastPowerBlock, Qt::CaseInsensitive) == 0) {
            AddLinetype(kLinetypeContinuous);
            AddColor(7);
            AddLine(wiring.chainStartX, kUnitSymbolY, x + 3, kUnitSymbolY);
            // The mark goes on the previous link, not on this one, so the chain's last unit stays
            // unmarked. With three equal units, the second marks the first and the third marks the
            // second.
            TerminalMark(wiring.chainX, kUnitSymbolY);
            wiring.chainX = x + 3;
            AddLinetype(kLinetypeContinuous);
            AddColor(5);
            if (unitIndex < n - 1) {
                // With c at 3 the switch stands midway between the two power positions: units at
                // 100 and 128 have them at 103 and 131, and the switch lands at 117. With outdoor
                // code 6 it moves 6 to the right.
                const double c = outdoorCode == 6 ? 15 : 3;
                AddInsert((x + xa + c) / 2, kUnitSymbolY, switchBlock);
            }
        } else {
            if (first) {
                AddLinetype(kLinetypeContinuous);
                AddColor(5);
            }
            AddInsert(x + 3, kUnitSymbolY, power);
            lastPowerBlock = power;
            wiring.chainStartX = wiring.chainX = x + 3;
        }
        // In these series the first unit's supply is tied to the branch controller above it. Equal
        // blocks under daisy chaining are joined by a line; otherwise the controller's block is
        // inserted separately. A water box shifts either one up by 5.
        if (first && system && IsQ3FamilySeries(system->GetTypeName())) {
            AddLinetype(kLinetypeContinuous);
            AddColor(7);
            double o = 0;
            const QString b = ControllerPowerBlock(device, &o);
            if (daisyChain == 1 && b.compare(power, Qt::CaseInsensitive) == 0) {
                AddLine(x + 3, kUnitSymbolY, x + 3, 100 + o);
                TerminalMark(x + 3, kUnitSymbolY);
            } else {
                AddInsert(x + 3, 99 + o, b);
            }
            AddLinetype(kLinetypeContinuous);
            AddColor(5);
        }
    }

    AddSetLayer(kLayerControl);
    if (wide && GroupHasKind(group, {34, 37, 38}))
        AddInsert(x + 39, kUnitRowY, QStringLiteral("RAC_333"));

    QString rcName;
    int builtIn = 0, count = 0;
    const int r = GetRemoteControllerSymbol(group, &rcName, &builtIn, &count);
    CIndoorDevice* nonWa = FindNonWaUnitOfWaGroup(group);
    // Column 0 fixes the point from which later units draw their control line. A junction of 0, 0
    // means that none is pending.
    if (first) {
        wiring.controlStartX = x + kWireOffset;
        wiring.controlStartY = kControlLineY;
        wiring.junctionX = wiring.junctionY = 0;
    }
    int wired = 0;
    // A mark where this unit's wire meets the control line, except at the
    // line's ends.
    const bool midLine = n > 1 && unitIndex != anchors.lastUnitColumn + 1 && unitIndex > 0;
    // This test comes before the lead unit test, so the non-WA unit of a WA group gets the ONLY_WA
    // symbol even when it also has the lowest number.
    if (nonWa && nonWa == device) {
        if (r == 1) {
            AddLine(x + kLayout11, kUnitRowY, x + kLayout11, kLayout52_5);
            TerminalMark(x + kLayout11, kLayout52_5);
            AddInsert(x + kLayout11, kLayout52_5, QStringLiteral("ONLY_WA"));
            if (!onBox) {
                wired = 1;
                if (midLine)
                    TerminalMark(x + kWireOffset, kControlLineY);
            }
        }
    } else if (IsLeadUnit(group, device) && !rcName.isEmpty()) {
        double ytop = kUnitRowY, xo = 0, yo = 0;
        // The cable label moves 7 to the right when a group has several remote controllers, except
        // in a built-in WA group, where it stays in place.
        const double of = IsBuiltInWaGroup(group) || RemoteCount(group) == 1 ? 0 : 7;
        if (r == 1) {
            xo = kLayout11;
            yo = kLayout52_5;
            // A wide unit has its remote controller terminal at 39 and at height 57.5, so both the
            // wire and the symbol start from there.
            if (wide) {
                xo = 39;
                ytop = 57.5;
            }
            if (!builtIn) {
                AddLine(x + xo, ytop, x + xo, kLayout52_5);
                if (RemoteCount(group) != 1)
                    TerminalMark(x + xo, kLayout52_5);
            }
            const bool ca = IsCaSymbol(rcName) != 0;
            // Flags 2 and 1 keep each cable label from being repeated on every unit: one is for CA
            // symbols, the other for the rest. A built-in remote controller has no cable, so it
            // neither draws a label nor sets a flag.
            if (indoorFlags[2] == 0 && ca && !builtIn) {
                AddInsert(x + of + xo, 47.5, feet ? QStringLiteral("Fp-as03yu-s") : QStringLiteral("FP-AS03Y-S"));
                indoorFlags[2] = 1;
            }
            if (indoorFlags[1] == 0 && !ca && !builtIn) {
                AddInsert(x + of + xo, 47.5, feet ? QStringLiteral("FP-AS03YU") : QStringLiteral("FP-AS03Y"));
                indoorFlags[1] = 1;
            }
            if (!onBox) {
                wired = 1;
                if (midLine)
                    TerminalMark(x + kWireOffset, kControlLineY);
            }
        } else if (r == 2) {
            xo = kWireOffset;
            yo = kControlLineY;
            AddLine(wiring.controlStartX, wiring.controlStartY, x + kWireOffset, kControlLineY);
            if (unitIndex > 0)
                TerminalMark(x + kWireOffset, kControlLineY);
            // The junction remembered from an earlier unit is marked only now, when the line is
            // known to run on past it. This unit's position then becomes the pending one.
            if (wiring.junctionX != 0 || wiring.junctionY != 0)
                TerminalMark(wiring.junctionX, wiring.junctionY);
            wiring.junctionX = x + kWireOffset;
            wiring.junctionY = kControlLineY;
            if (indoorFlags[0] == 0) {
                AddInsert(x + of + kWireOffset, 51.5, feet ? QStringLiteral("E-L75US") : QStringLiteral("E-L75"));
                indoorFlags[0] = 1;
            }
            if (!onBox)
                wired = 1;
        }
        // Other results have no position set in xo and yo, so no symbol is inserted for them.
        if (r == 1 || r == 2)
            AddInsert(x + xo, yo, rcName);
    } else {
        // This branch also takes lead units whose symbol name is empty. A wide one with no remote
        // controller gets the RAC_WARC01 block, but only if the project has no system controllers
        // at all.
        if (IsLeadUnit(group, device) && wide && RemoteCount(group) == 0 && project
            && project->m_systemControllers.empty())
            AddInsert(x + kUnitPitch, kUnitRowY, QStringLiteral("RAC_WARC01"));
        if (!onBox) {
            // The line is drawn from the start of the control line each time, so it overlaps the
            // earlier pieces and reaches as far as the last unit that needs it.
            AddLine(wiring.controlStartX, wiring.controlStartY, x + kWireOffset, kControlLineY);
            if (midLine) {
                if (wiring.junctionX != 0 || wiring.junctionY != 0)
                    TerminalMark(wiring.junctionX, wiring.junctionY);
                wiring.junctionX = x + kWireOffset;
                wiring.junctionY = kControlLineY;
            }
            wired = 1;
        }
    }

    // The transmission line the heat-pump drawer left, on to this unit.
    const TransmissionAnchors& t = anchors;
    // The line normally ends at lineEnd. With a tap present, a box unit is fed at the box feed
    // point instead, unless its remote controller result is 2.
    double ex = t.lineEndX, ey = t.lineEndY;
    if ((t.tapX != 0 || t.tapY != 0) && onBox && r != 2) {
        ex = t.boxFeedX;
        ey = t.boxFeedY;
    }
    // All three values at zero mean that no trunk was left to continue. Otherwise the line runs
    // across at the trunk's bottom, along the riser to the target height, and across to the end
    // point.
    if (t.trunkX != 0 || t.trunkBottomY != 0 || t.riserX != 0) {
        AddLine(t.trunkX, t.trunkBottomY, t.riserX, t.trunkBottomY);
        AddLine(t.riserX, t.trunkBottomY, t.riserX, ey);
        AddLine(t.riserX, ey, ex, ey);
        if (r == 2 && t.tapX != 0 && t.tapY != 0 && !onBox) {
            AddLine(t.tapX, t.tapY, t.tapEndX, t.tapY);
            TerminalMark(t.tapX, t.tapY);
        }
    }
    // A plain box unit is one on a branch box that was not turned into E-IM. If column 0 was one,
    // a later unit that is not still needs the control line, so a wire runs down the riser to the
    // control line's height and across to it.
    const int boxUnit = onBox && wiring.eim == 0 ? 1 : 0;
    bool drop = false;
    if (first) {
        wiring.firstOnBox = boxUnit;
        drop = boxUnit == 1 && wired == 1;
    } else {
        drop = wiring.firstOnBox == 1 && (boxUnit == 0 || wired == 1);
    }
    if (drop) {
        AddLine(t.riserX, t.lineEndY, t.riserX, kControlLineY);
        AddLine(t.riserX, kControlLineY, x + kWireOffset, kControlLineY);
    }

    AddSetLayer(1);
    QString head, tail;
    SplitModel(spec ? spec->GetModelName() : QString(), &head, &tail, true);
    double xt = x + 12;
    // A wide unit carries two labels: the fixed KAX- LV11M-J pair first, then its own model one
    // pitch further right.
    if (wide) {
        AddText(xt, 69 - h, h, QStringLiteral("KAX-"));
        AddText(xt, 70 - 2 * (h + 1), h, QStringLiteral("LV11M-J"));
        xt += kUnitPitch;
    }
    AddText(xt, 69 - h, h, head);
    // The second row lies h + 1 below the first: with h at 3 the rows are at 66 and 62.
    AddText(xt, 70 - 2 * (h + 1), h, tail);

    // The label for the line between units is needed once per system, and only when there are at
    // least two units to join.
    if (!onBox && n >= 2 && first) {
        AddSetLayer(kLayerControl);
        AddInsert(x + 12, 57.5, feet ? QStringLiteral("E-L125SUS") : QStringLiteral("E-L125S"));
    }
    DrawVavOptions(spec, attribute, x);
    if (system && system->IsVrfType() && attribute && attribute->HasRemoteSensor()) {
        AddSetLayer(kLayerControl);
        AddInsert(x, kUnitRowY, QStringLiteral("41TS"));
    }
    // Advanced last, because the positions and first-column tests above all refer to this unit's
    // column.
    ++unitIndex;
    AddSetLayer(1);
    if (kind == 88)
        unitNoteFlag = 1;
}

// Draws nothing unless the spec has VAV and option 0 is set; null arguments are accepted. On an
// early return the layer is left unchanged, otherwise the control layer stays current.
void CAcScrGeneratorImpl::DrawVavOptions(const CInDoorSpec* spec, const CIndoorAttribute* attribute, double x)
{
    // The two further options only count on a unit whose damper is in use.
    if (!spec || !attribute || !drawing_columns::HasVav(*spec) || !drawing_columns::VavOption(*attribute, 0))
        return;
    AddSetLayer(1);
    AddInsert(x, kUnitRowY, QStringLiteral("FP-VAV_0"));
    lowerSpanLabels = 1;
    AddSetLayer(kLayerControl);
    if (drawing_columns::VavOption(*attribute, 1))
        AddInsert(x, kUnitRowY, QStringLiteral("FP-VAV_1"));
    if (drawing_columns::VavOption(*attribute, 2))
        AddInsert(x, kUnitRowY, QStringLiteral("FP-VAV_2"));
}

// Draws one DOA unit per call and advances unitIndex. Unlike VisitIndoor it inserts a power block
// for every unit and takes x from the system's origin.
void CAcScrGeneratorImpl::VisitDoasIndoor(CDevice* device)
{
    const auto* spec = dynamic_cast<const CInDoorSpec*>(device->GetSpec());
    if (spec && SameText(spec->GetSeries(), "VMK")) {
        // VisitIndoor advances unitIndex itself, so returning here keeps the count at one per
        // unit.
        VisitIndoor(device);
        return;
    }
    CSystem* system = device->GetSystem() ? device->GetSystem() : currentSystem;
    const int i = systemIndex - 1;
    // systemIndex counts from 1, so an index of 0 or one beyond the recorded origins is refused
    // before the vector is read.
    if (i < 0 || i >= int(systemOriginX.size()))
        throw CInvalidArgException(QStringLiteral("system index"));
    // The drawer ends the first unit's pipe at O + 7 and the second's at
    // O + 35: each unit stands one pitch further, at the end of its pipe.
    const double x = systemOriginX[size_t(i)] + kUnitPitch * unitIndex;
    if (unitIndex == 0) {
        // A VMK unit later in the system runs its wire from here.
        wiring = IndoorWiringState();
        wiring.controlStartX = x + kWireOffset;
        wiring.controlStartY = kControlLineY;
    }
    const QString name = spec ? drawing_columns::BlockName(*spec) : QString();
    InsertParts(x, kUnitRowY, name,
                {{1, "_0"}, {kLayerCooling, "_1"}, {kLayerElectricity, "_3"}, {kLayerEarth, "_4"}, {kLayerControl, "_2"}});
    if (IsBuiltInWaDevice(device))
        AddInsert(x + kLayout14_5, kUnitRowY, QStringLiteral("BUILTIN-WA"));

    AddSetLayer(kLayerElectricity);
    const QString power = spec ? drawing_columns::PowerBlockName(*spec) : QString();
    AddInsert(x + 3, kUnitSymbolY, power);
    AddLinetype(kLinetypeContinuous);
    AddColor(7);
    CDevice* root = system ? system->GetRoot() : nullptr;
    CDeviceArray* below = root && root->HasChildren() ? root->GetChildren() : nullptr;
    // The supply is compared with the first device under the outdoor unit, so a system without one
    // cannot be drawn and the call throws.
    if (!below || below->empty() || !(*below)[0])
        throw CInvalidArgException(QStringLiteral("first device below the outdoor unit"));
    const QString b = drawing_columns::PowerBlockOfDevice((*below)[0]);
    // Equal power blocks share one supply, shown by a line up to 100 with a mark; different ones
    // get the other device's block at 99.
    if (b.compare(power, Qt::CaseInsensitive) == 0) {
        AddLine(x + 3, kUnitSymbolY, x + 3, 100);
        TerminalMark(x + 3, kUnitSymbolY);
    } else {
        AddInsert(x, 99, b);
    }
    AddColor(5);
    AddSetLayer(kLayerControl);

    CGroup* group = device->GetGroup();
    QString rcName;
    int builtIn = 0, count = 0;
    const int r = GetRemoteControllerSymbol(group, &rcName, &builtIn, &count);
    const bool feet = feetUnits != 0;
    if (IsLeadUnit(group, device) && !rcName.isEmpty()) {
        const double of = RemoteCount(group) == 1 ? 0 : 7;
        AddLine(x + kWireOffset, kUnitRowY, x + kWireOffset, kControlLineY);
        if (r == 1) {
            AddLine(x + kLayout11, kUnitRowY, x + kLayout11, kLayout52_5);
            if (RemoteCount(group) != 1)
                TerminalMark(x + kLayout11, kLayout52_5);
            const bool ca = IsCaSymbol(rcName) != 0;
            const QString sign = ca ? (feet ? QStringLiteral("Fp-as03yu-s") : QStringLiteral("FP-AS03Y-S"))
                                    : (feet ? QStringLiteral("FP-AS03YU") : QStringLiteral("FP-AS03Y"));
            // Each lead unit gets its own label here; the once-only flags of VisitIndoor are
            // neither read nor set.
            AddInsert(x + of + kLayout11, 47.5, sign);
            AddInsert(x + kLayout11, kLayout52_5, rcName);
        } else if (r == 2) {
            TerminalMark(x + kWireOffset, kControlLineY);
            AddInsert(x + of + kWireOffset, 51.5, feet ? QStringLiteral("E-L75US") : QStringLiteral("E-L75"));
            AddInsert(x + kWireOffset, kControlLineY, rcName);
        }
    }
    const int k = project && system ? project->IndexOfSystem(system) : -1;
    // The wire down to the control line is also needed without a remote controller, when the
    // system has DCMCs or ventilation units.
    if ((system && CountSystemDcmcs(system) > 0) || ventilationUnits.CountOfSystem(k) > 0)
        AddLine(x + kWireOffset, kUnitRowY, x + kWireOffset, kControlLineY);

    AddSetLayer(1);
    AddLinetype(kLinetypeContinuous);
    AddColor(5);
    double h = 0, w = 0;
    SelectTextSize(7, 7, &h, &w);
    QString head, tail;
    // The bracket is kept in this label, while VisitIndoor cuts it off.
    SplitModel(spec ? spec->GetModelName() : QString(), &head, &tail, false);
    AddText(x + 12, 69 - h, h, head);
    AddText(x + 12, 70 - 2 * (h + 1), h, tail);
    AddSetLayer(1);
    ++unitIndex;
}

// Joins the units of each KA group inside one system by a horizontal lane, with at most five lanes
// in use at a time. The group's first unit takes a lane, units in between drop a wire to it, and
// the last draws the lane and frees it. Arrow blocks with the group's label stand in where no lane
// was free or where the group has numbers outside this system's range. The index in units is also
// used as the column, so both must follow the same order.
void CAcScrGeneratorImpl::DrawKaGroupLanes(CSystem* system)
{
    AddSetLayer(kLayerControl);
    double h = 0, w = 0;
    SelectTextSize(7, 7, &h, &w);
    AddStyle(kStyleRomans, widthFactor, 0);
    std::vector<CIndoorDevice*> units;
    CollectSystemIndoorUnits(system, units);
    auto numberOf = [](CIndoorDevice* u) { return u->GetSequenceNumber(); };
    auto kaGroup = [](CGroup* g) { return g && g->GetConnectedUnitCount() > 1 && GroupHasKind(g, {34, 37, 38}); };

    std::map<int, int> firstOf, lastOf;
    for (CIndoorDevice* u : units) {
        CGroup* g = u->GetGroup();
        if (!kaGroup(g))
            continue;
        // emplace keeps the first number seen while the assignment overwrites: units 2, 5 and 7 of
        // a group give first 2 and last 7.
        firstOf.emplace(g->m_nNumber, numberOf(u));
        lastOf[g->m_nNumber] = numberOf(u);
    }

    const bool feet = feetUnits != 0;
    bool taken[5] = {};
    std::map<int, int> laneOf;
    std::map<int, double> laneX;
    for (size_t e = 0; e < units.size(); ++e) {
        CIndoorDevice* u = units[e];
        CGroup* g = u->GetGroup();
        // Only groups accepted in the first pass are in firstOf, so other units are skipped here
        // but still count as a column.
        if (!g || !firstOf.count(g->m_nNumber))
            continue;
        const int gn = g->m_nNumber;
        const bool wide = IsWide(u);
        const QString prefix = wide ? QStringLiteral("LEV") : QString();
        const double yb = wide ? 57.5 : kUnitRowY;
        const double xs = wide ? kUnitPitch : 0;
        const int n = numberOf(u), first = firstOf[gn], last = lastOf[gn];
        const int gmin = g->GetMinIndoorNumber(), gmax = g->GetMaxIndoorNumber();
        const double xu = GetIndoorUnitX(system, systemIndex - 1, int(e)) + kLayout11;
        const QString name = GroupLabel(g);
        const QString label = DrawnGroupLabel(name);
        auto toLower = [&] {
            AddInsert(xu + xs, yb, QStringLiteral("KAGPL1i") + prefix);
            AddText(xu - GroupLabelLeft(name) + xs, 55, h, label);
        };
        auto toHigher = [&](double dx) {
            AddInsert(xu + xs, yb, QStringLiteral("KAGPL2i") + prefix);
            AddText(xu + xs + dx, 55, h, label);
        };
        const int lane = laneOf.count(gn) ? laneOf[gn] : -1;
        // Lanes lie 0.75 apart downwards. This height is used only in branches where the lane is
        // not negative.
        const double yl = kLayout52_5 - 0.75 * lane;
        // A group with a single unit here needs no lane, only arrows to its members elsewhere. If
        // the group spans 3 to 9 and the unit is 9, only the lower arrow is drawn.
        if (first == last) {
            if (gmin < first)
                toLower();
            if (last < gmax)
                toHigher(5);
        } else if (n == first) {
            int l = -1;
            // Takes the lowest free lane: with 0 and 1 taken, l becomes 2 and the lane lies 1.5
            // below the top one. If all five are taken l stays -1, which is stored so that the
            // group's later units use arrows too.
            for (int k = 0; k < 5 && l < 0; ++k)
                if (!taken[k])
                    l = k;
            if (l >= 0)
                taken[l] = true;
            laneOf[gn] = l;
            laneX[gn] = xu;
            if (l < 0) {
                toHigher(3.5);
            } else {
                const double y = kLayout52_5 - 0.75 * l;
                if (IsLeadUnit(g, u))
                    TerminalMark(xu + xs, y);
                AddInsert(xu + xs + 1, 52, feet ? QStringLiteral("FP-AS03U") : QStringLiteral("FP-AS03"));
                AddLine(xu + xs, yb, xu + xs, y);
            }
            if (gmin < n)
                toLower();
        } else if (n > first && n < last) {
            if (lane < 0) {
                toLower();
                toHigher(5);
            } else {
                AddLine(xu + xs, yb, xu + xs, yl);
                TerminalMark(xu + xs, yl);
            }
        } else if (n == last) {
            if (lane < 0) {
                toLower();
            } else {
                AddLine(xu + xs, yb, xu + xs, yl);
                AddLine(laneX[gn] + xs, yl, xu + xs, yl);
                // The lane is free from here on, so a group that starts further right can use the
                // same height without crossing this one.
                taken[lane] = false;
            }
            if (last < gmax)
                toHigher(5);
        }
    }
    AddSetLayer(1);
}
