// The units of packaged and residential systems (GUHU, DLV, TU and the
// systems on branch units): what each unit adds beside its drawer's
// layout, and the remote-controller names of their two tables.
#include "autocad/AcScrGeneratorImpl.h"

#include <algorithm>
#include "document/ControlPredicates.h"
#include "autocad/DrawingColumns.h"
#include "catalogue/AerwynSpec.h"
#include "catalogue/GeneralSpecCatalogue.h"
#include "catalogue/InDoorSpec.h"
#include "catalogue/OutDoorSpec.h"
#include "control/Aerwyn.h"
#include "control/Group.h"
#include "control/RemoteController.h"
#include "document/Project.h"
#include "framework/Exceptions.h"
#include "model/Device.h"
#include "model/DeviceTypeCode.h"
#include "model/IndoorAttribute.h"
#include "model/IndoorDevice.h"
#include "model/OutdoorAttribute.h"
#include "systems/System.h"

namespace {

bool SameText(const QString& a, const char* b)
{
    return a.compare(QLatin1String(b), Qt::CaseInsensitive) == 0;
}

// The rows the remote-controller tables share: what a group's one or two
// controllers are, before a table names them.
enum class RcRow {
    // kNone covers an empty group, three or more controllers, and a single controller of a kind
    // without a row.
    kNone, kOne34, kOne35, kOne37, kOne38Receiver, kOne38Bare, kTwo34, kTwo37, kTwo38Bare, kTwo38Receivers,
    kTwo38Mixed, kTwoEqualOther, kMixedBare, kMixedReceiver, kWith37, kWith37And38Bare, kWith37And38Receiver,
};

// An empty result can mean no controller, no spec or a spec without receiver text. The callers
// treat all three alike, as a controller without a receiver.
QString ReceiverOf(const CRemoteController* rc)
{
    const CRemoteControllerSpec* spec = rc ? rc->FindSpec() : nullptr;
    return spec ? drawing_columns::ReceiverText(*spec) : QString();
}

// mixed37: a pair with one kind-37 controller has rows of its own; without
// them it is decided like any two different kinds.
RcRow ClassifyRemotes(const CGroup* group, bool mixed37)
{
    if (!group)
        return RcRow::kNone;
    const CRemoteControllerList& list = group->GetRemoteControllers();
    if (list.size() == 1) {
        // A null entry becomes -1 and falls to the default. Kind 190 shares the row of kind 35.
        switch (list[0] ? list[0]->GetItemKind() : -1) {
        case 34: return RcRow::kOne34;
        case 35:
        case 190: return RcRow::kOne35;
        case 37: return RcRow::kOne37;
        case 38: return ReceiverOf(list[0].get()).isEmpty() ? RcRow::kOne38Bare : RcRow::kOne38Receiver;
        default: return RcRow::kNone;
        }
    }
    if (list.size() != 2)
        return RcRow::kNone;
    auto kind = [](const CRemoteController* rc) {
        // Kind 190 is turned into 35 before the comparison, so a 35 with a 190 counts as two equal
        // controllers and not as a mixed pair.
        const int k = rc ? rc->GetItemKind() : -1;
        return k == 190 ? 35 : k;
    };
    const int k1 = kind(list[0].get()), k2 = kind(list[1].get());
    if (k1 == k2) {
        if (k1 == 34)
            return RcRow::kTwo34;
        if (k1 == 37)
            return RcRow::kTwo37;
        if (k1 == 38) {
            const bool e1 = ReceiverOf(list[0].get()).isEmpty(), e2 = ReceiverOf(list[1].get()).isEmpty();
            // Mixed means that exactly one of the two has receiver text.
            return e1 && e2 ? RcRow::kTwo38Bare : !e1 && !e2 ? RcRow::kTwo38Receivers : RcRow::kTwo38Mixed;
        }
        return RcRow::kTwoEqualOther;
    }
    // The kind-38 controller decides; the second one when the first is not
    // of that kind.
    const bool bare = ReceiverOf(k1 == 38 ? list[0].get() : list[1].get()).isEmpty();
    // This test must come before the general one below. With mixed37 set, 34 with 37 gives
    // kWith37, and 37 with 38 gives one of the two kWith37And38 rows. Without it, the same pairs
    // end as kMixedBare or kMixedReceiver.
    if (mixed37 && (k1 == 37 || k2 == 37)) {
        if (k1 != 38 && k2 != 38)
            return RcRow::kWith37;
        return bare ? RcRow::kWith37And38Bare : RcRow::kWith37And38Receiver;
    }
    return bare ? RcRow::kMixedBare : RcRow::kMixedReceiver;
}

// A row's block name and how to use it; a null name means that nothing is drawn for the row.
struct RcName {
    const char* name = nullptr;
    // The name takes an "L" when the unit's interface block was not drawn.
    bool withL = false;
    // The name takes "-RvBI" when the group also passes IsBuiltInWaGroup.
    bool rvbi = false;
    // The block goes in without the line that otherwise joins it to the unit row.
    bool noWire = false;
};

// Table R: residential units connected directly or through branch units.
RcName TableR(RcRow row, bool tenzaro)
{
    // The values in braces fill name, withL and rvbi in that order. For the mixed pair of kind 38,
    // tenzaro switches only the "-RvBI" suffix off; the block name stays the same.
    switch (row) {
    case RcRow::kOne34: return {"RAC_KARC01", true};
    case RcRow::kOne35: return {"RAC_KERC01"};
    case RcRow::kOne37: return {"RAC_CRRC01", true};
    case RcRow::kOne38Receiver: return {"RAC_WRRC01", true, true};
    case RcRow::kOne38Bare: return {"RAC_WARC01"};
    case RcRow::kTwo34: return {"RAC_KARC02", true};
    case RcRow::kTwo37: return {"RAC_CRRC02", true};
    case RcRow::kTwo38Bare: return {"RAC_WARC02"};
    case RcRow::kTwo38Receivers: return {"RAC_WRRC02", true, true};
    case RcRow::kTwo38Mixed: return {"RAC_WAWR", true, !tenzaro};
    case RcRow::kTwoEqualOther: return {"RAC_KERC02"};
    case RcRow::kMixedBare: return {"RAC_KAWA", true};
    case RcRow::kMixedReceiver: return {"RAC_KAWR", true, true};
    case RcRow::kWith37: return {"RAC_KACRRC02", true};
    case RcRow::kWith37And38Bare: return {"RAC_CRWA", true};
    case RcRow::kWith37And38Receiver: return {"RAC_CRWR", true, true};
    case RcRow::kNone: break;
    }
    return {};
}

// Table T: units of TU systems, by the residential or packaged column.
RcName TableT(RcRow row, bool residential)
{
    // withL is false for every row here, because the caller of this table does not add an "L".
    // noWire matters only for the packaged names, as the residential ones are inserted without a
    // line of their own.
    auto pick = [residential](const char* r, const char* p, bool rvbi = false, bool noWire = false) {
        return RcName{residential ? r : p, false, rvbi, noWire};
    };
    switch (row) {
    case RcRow::kOne34: return pick("RAC_KARC01", "FP-RC1");
    case RcRow::kOne35: return pick("RAC_KERC01", "RAC_KERC01");
    case RcRow::kOne37: return pick("RAC_CRRC01", "FP-CRRC01");
    case RcRow::kOne38Receiver: return pick("RAC_WRRC01", "FP-SWR", true);
    case RcRow::kOne38Bare: return pick("RAC_WARC01", "FP-ASWR1", false, true);
    case RcRow::kTwo34: return pick("RAC_KARC02", "FP-RC2");
    case RcRow::kTwo37: return pick("RAC_CRRC02", "FP-CRRC02");
    case RcRow::kTwo38Bare: return pick("RAC_WARC02", "FP-ASWR2", false, true);
    case RcRow::kTwo38Receivers: return pick("RAC_WRRC2", "FP-SWR2", true);
    case RcRow::kTwo38Mixed: return pick("RAC_WAWR", "FP-SWASW", true);
    case RcRow::kTwoEqualOther: return pick("RAC_KERC02", "RAC_KERC02");
    case RcRow::kMixedBare: return pick("RAC_KAWA", "FP-RCASW");
    case RcRow::kMixedReceiver: return pick("RAC_KAWR", "FP-RCSW", true);
    case RcRow::kWith37: return pick("RAC_KACRRC02", "FP-KACRRC02");
    case RcRow::kWith37And38Bare: return pick("RAC_CRWA", "FP-CRASW");
    case RcRow::kWith37And38Receiver: return pick("RAC_CRWR", "FP-CRSW", true);
    case RcRow::kNone: break;
    }
    return {};
}

QString WithRvbi(const RcName& n, const CGroup* group)
{
    // The suffix is added only to a name that exists, so a row without a name stays empty and
    // callers can test for that.
    QString name = n.name ? QString::fromLatin1(n.name) : QString();
    if (!name.isEmpty() && n.rvbi && IsBuiltInWaGroup(group))
        name += QStringLiteral("-RvBI");
    return name;
}

// The unit with the lowest number stands for its group, which lets callers draw the group's
// controllers once. A unit without a group is not a lead unit.
bool IsLeadUnit(const CGroup* g, CDevice* unit)
{
    return g && unit && unit->GetSequenceNumber() == g->GetMinIndoorNumber();
}

int RemoteCount(const CGroup* g)
{
    return g ? int(g->GetRemoteControllers().size()) : 0;
}

const CInDoorSpec* IndoorSpec(CDevice* d)
{
    return d ? dynamic_cast<const CInDoorSpec*>(d->GetSpec()) : nullptr;
}

// A system without an outdoor spec gives an empty text, which equals none of the class names
// compared with it.
QString OutdoorClass(const CSystem* s)
{
    const COutDoorSpec* o = CAcScrGeneratorImpl::OutdoorSpecOf(s);
    return o ? drawing_columns::ClassText(*o) : QString();
}

// For a model with a hyphen, the second line is cut at the first "(", so a bracketed ending is not
// drawn. A model without a hyphen keeps its brackets.
void SplitIndoorModel(const QString& model, QString* head, QString* tail)
{
    CAcScrGenerator::SplitAtHyphen(model, head, tail);
    if (model.contains(QLatin1Char('-'))) {
        const qsizetype b = tail->indexOf(QLatin1Char('('));
        if (b >= 0)
            tail->truncate(b);
    }
}

} // namespace

// Draws the group's controller block at its lead unit, with the name taken from table R.
// interfaceDrawn must be the result of DrawRacInterfaceAt for the same unit, as it decides the "L"
// form and the position.
void CAcScrGeneratorImpl::DrawTableRController(CDevice* unit, double x, bool interfaceDrawn, bool tenzaro)
{
    CGroup* group = unit->GetGroup();
    // This comes before the lead-unit test, so the "FP-SHR" block appears at each unit of such a
    // group, not only at the first.
    if (group && group->HasRC8LeadController()) {
        AddInsert(x + kWireOffset, kUnitRowY, QStringLiteral("FP-SHR"));
        return;
    }
    const int count = RemoteCount(group);
    if (!IsLeadUnit(group, unit) || count < 1 || count > 2)
        return;
    // Pairs with one kind-37 controller have their own rows only when tenzaro is false. For a
    // Tenzaro unit, 34 with 37 is therefore named as an ordinary mixed pair.
    const RcName n = TableR(ClassifyRemotes(group, !tenzaro), tenzaro);
    QString name = WithRvbi(n, group);
    if (name.isEmpty())
        return;
    // Without an interface, "RAC_KARC01" becomes "RAC_KARC01L" and "RAC_WRRC01-RvBI" becomes
    // "RAC_WRRC01L-RvBI". The 5 is the length of "-RvBI". These names also go in 2 further right
    // than the plain ones.
    if (n.withL && !interfaceDrawn) {
        // The name ends in "L", before a "-RvBI".
        const qsizetype at = name.endsWith(QLatin1String("-RvBI")) ? name.size() - 5 : name.size();
        name.insert(at, QLatin1Char('L'));
        AddInsert(x + 2, kUnitRowY, name);
    } else {
        AddInsert(x, kUnitRowY, name);
    }
}

void CAcScrGeneratorImpl::VisitRacHacIndoor(CDevice* device)
{
    CSystem* system = device->GetSystem() ? device->GetSystem() : currentSystem;
    // The outdoor visit has already moved systemIndex on and set unitIndex to 0, so the current
    // system is at systemIndex - 1. The outdoor unit must be visited before its indoor units.
    const double x = GetIndoorUnitX(system, systemIndex - 1, unitIndex);
    AddSetLayer(kLayerControl);
    // The interface comes first because its result decides which controller name is used.
    const bool iface = DrawRacInterfaceAt(device, x, true);
    DrawTableRController(device, x, iface, false);
    double h = 0, w = 0;
    SelectTextSize(7, 7, &h, &w);
    AddSetLayer(1);
    const CInDoorSpec* spec = IndoorSpec(device);
    QString head, tail;
    SplitIndoorModel(spec ? spec->GetModelName() : QString(), &head, &tail);
    // The lines lie one and two steps of h + 0.5 below the unit row: with h = 2, at 2.5 and 5.
    AddText(x + 11, kUnitRowY - 0.5 - h, h, head);
    AddText(x + 12, kUnitRowY - 2 * (h + 0.5), h, tail);
    AddSetLayer(kLayerElectricity);
    const QString power = spec ? drawing_columns::PowerBlockName(*spec) : QString();
    if (!power.isEmpty()) {
        // The suffix chooses the "R" form of the power block; VisitTuIndoor uses the "L" form. The
        // earth block goes in only together with a power block.
        AddInsert(x, kUnitRowY, power + QStringLiteral("R"));
        AddSetLayer(kLayerEarth);
        AddInsert(x, kUnitRowY, QStringLiteral("FP-ASID-earth"));
    }
    // Raised last, since both the column and the interface block above depend on the index of this
    // unit.
    ++unitIndex;
}

// Draws one Tenzaro unit and, when the system splits at a joint, moves the units of the second
// branch to the right so that the first branch has room for at least three columns.
void CAcScrGeneratorImpl::VisitTenzaroIndoor(CDevice* device)
{
    CSystem* system = device->GetSystem() ? device->GetSystem() : currentSystem;
    double h = 0, w = 0;
    SelectTextSize(7, 7, &h, &w);
    double x = GetIndoorUnitX(system, systemIndex - 1, unitIndex);
    int shift = 0, firstCount = 0;
    CDevice* root = system ? system->GetRoot() : nullptr;
    CDeviceArray* below = root && root->HasChildren() ? root->GetChildren() : nullptr;
    CDevice* joint = below && !below->empty() ? (*below)[0] : nullptr;
    if (joint && joint->GetDeviceType() == kDeviceTypeJoint) {
        CDeviceArray* branches = joint->HasChildren() ? joint->GetChildren() : nullptr;
        // The code below reads the first two branches by index, so a joint with fewer is refused
        // here.
        if (!branches || branches->size() < 2)
            throw CInvalidArgException(QStringLiteral("second branch of the joint"));
        // Only units directly below the second branch move; shift stays 0 for the others.
        if (device->GetParent() && device->GetParent() == (*branches)[1]) {
            firstCount = (*branches)[0] ? (*branches)[0]->CountIndoorUnits() : 0;
            // With one unit on the first branch the shift is 2, so the second branch moves two
            // pitches right. With three or more it is 0 and the columns simply follow on.
            shift = std::max(0, 3 - firstCount);
            x += shift * kUnitPitch;
        }
    }
    const CInDoorSpec* spec = IndoorSpec(device);
    const QString name = spec ? drawing_columns::BlockName(*spec) : QString();
    InsertParts(x, kUnitRowY, name,
                {{1, "_0"}, {kLayerCooling, "_1"}, {kLayerElectricity, "_3"}, {kLayerEarth, "_4"}, {kLayerControl, "_2"}});
    if (IsBuiltInWaDevice(device))
        AddInsert(x + kLayout14_5, kUnitRowY, QStringLiteral("BUILTIN-WA"));
    AddSetLayer(kLayerControl);
    const bool iface = DrawRacInterfaceAt(device, x, false);
    DrawTableRController(device, x, iface, true);
    // The shift leaves empty columns in the network line. The first unit of the second branch,
    // whose index equals firstCount, fills them: with a shift of 2 the line runs from three
    // pitches left of this unit to one pitch left of it.
    if (shift > 0 && system && system->GetNetworkFlag() == 1 && unitIndex == firstCount) {
        AddColor(5);
        AddLine(x - (shift + 1) * kUnitPitch + kWireOffset, kLayout52_5, x + kWireOffset - kUnitPitch, kLayout52_5);
        AddColor(7);
    }
    AddSetLayer(kLayerElectricity);
    const QString power = spec ? drawing_columns::PowerBlockName(*spec) : QString();
    if (!power.isEmpty()) {
        AddInsert(x, kUnitRowY, power + QStringLiteral("R"));
        AddSetLayer(kLayerEarth);
        AddInsert(x, kUnitRowY, QStringLiteral("FP-ASID-earth"));
    }
    AddSetLayer(1);
    AddColor(5);
    QString head, tail;
    SplitIndoorModel(spec ? spec->GetModelName() : QString(), &head, &tail);
    AddText(x + 12, kUnitRowY - 0.5 - h, h, head);
    AddText(x + 12, kUnitRowY - 2 * (h + 0.5), h, tail);
    ++unitIndex;
    AddSetLayer(1);
}

// The interface of a residential unit's group; true when "RAC_397S_2" went
// in. A lone unit's own controllers decide, or else its catalogue says
// whether a wired one comes with it.
bool CAcScrGeneratorImpl::DrawRacInterfaceAt(CDevice* unit, double x, bool examineControllers)
{
    // The tests run in order: a networked system takes its own blocks, then a group with an RC8
    // lead controller takes none, and only then do the number of connected units and the catalogue
    // count.
    CSystem* system = unit->GetSystem() ? unit->GetSystem() : currentSystem;
    CGroup* group = unit->GetGroup();
    if (system && system->GetNetworkFlag() == 1) {
        // The first unit takes the "S" block and later ones the "D" block. The result is still
        // false, so DrawTableRController uses the "L" names in a networked system.
        AddInsert(x, kUnitRowY, unitIndex == 0 ? QStringLiteral("RAC_399S_2") : QStringLiteral("RAC_399D_2"));
        return false;
    }
    if (group && group->HasRC8LeadController())
        return false;
    const int connected = group ? group->GetConnectedUnitCount() : 0;
    const CInDoorSpec* spec = IndoorSpec(unit);
    // Two or more connected units need the interface whatever their class or controllers.
    bool draw = connected >= 2;
    if (connected < 2 && spec && SameText(drawing_columns::ClassText(*spec), "RAC")) {
        // For a lone unit of class RAC, the residential visit looks for a kind-34 controller or a
        // kind-38 one with receiver text, so no group means no interface. The Tenzaro visit goes
        // by the catalogue's standard remote instead.
        if (examineControllers) {
            if (group)
                for (const auto& rc : group->GetRemoteControllers()) {
                    const int k = rc ? rc->GetItemKind() : -1;
                    if (k == 34 || (k == 38 && !ReceiverOf(rc.get()).isEmpty())) {
                        draw = true;
                        break;
                    }
                }
        } else {
            draw = SameText(drawing_columns::StandardRemoteText(*spec), "Wired");
        }
    }
    if (draw)
        AddInsert(x, kUnitRowY, QStringLiteral("RAC_397S_2"));
    return draw;
}

// Draws one TU unit in layers: its symbol, power, the link to the unit before, the controllers,
// the interface, names, dampers and an interlocked ventilation unit. The outdoor class decides
// between the residential and packaged controller forms.
void CAcScrGeneratorImpl::VisitTuIndoor(CDevice* device)
{
    CSystem* system = device->GetSystem() ? device->GetSystem() : currentSystem;
    double h = 0, w = 0;
    SelectTextSize(7, 7, &h, &w);
    // Kept so that the model name is written with the width factor in force here, whatever the
    // calls in between set.
    const double w0 = widthFactor;
    const double x = GetIndoorUnitX(system, systemIndex - 1, unitIndex);
    const CInDoorSpec* spec = IndoorSpec(device);
    const QString block = spec ? drawing_columns::BlockName(*spec) : QString();
    InsertParts(x, kUnitRowY, block,
                {{1, "_0"}, {kLayerCooling, "_1"}, {kLayerElectricity, "_3"}, {kLayerEarth, "_4"}, {kLayerControl, "_2"}});
    if (IsBuiltInWaDevice(device))
        AddInsert(x + kLayout14_5, kUnitRowY, QStringLiteral("BUILTIN-WA"));
    AddSetLayer(kLayerElectricity);
    const QString power = spec ? drawing_columns::PowerBlockName(*spec) : QString();
    if (!power.isEmpty()) {
        AddInsert(x, kUnitRowY, power + QStringLiteral("L"));
        AddSetLayer(kLayerEarth);
        AddInsert(x, kUnitRowY, QStringLiteral("FP-ASID-earth"));
        AddSetLayer(kLayerElectricity);
    }
    if (unitIndex > 0) {
        // The link reaches back to the unit before. If that one is interlocked, a ventilation unit
        // stands in the column between, and the "fp-aswt2" form is used. The link goes on both the
        // electricity and the control layer.
        const QString link = IsIndoorInterlocked(unitIndex - 1) > 0 ? QStringLiteral("fp-aswt2") : QStringLiteral("fp-aswt1");
        AddSetLayer(kLayerElectricity);
        AddInsert(x + 3, kUnitSymbolY, link);
        AddSetLayer(kLayerControl);
        AddInsert(x + 3, kUnitSymbolY, link);
    }
    CGroup* group = device->GetGroup();
    const QString outdoorClass = OutdoorClass(system);
    if (group && group->HasRC8LeadController()) {
        AddSetLayer(kLayerControl);
        AddInsert(x + kLayout9, kUnitRowY, QStringLiteral("FP-SHR"));
    } else if (IsLeadUnit(group, device)) {
        AddSetLayer(kLayerControl);
        const bool flagged = group->HasFlaggedRemoteController();
        // A group with a flagged controller gets no controller block on a KAX outdoor unit.
        if (RemoteCount(group) >= 1 && !(flagged && SameText(outdoorClass, "KAX"))) {
            // The residential names need an outdoor unit of class RAC, and either a group of
            // several units or a flagged controller. A lone unit without a flagged controller uses
            // the packaged names even there.
            const bool residential = (group->GetConnectedUnitCount() > 1 || flagged) && SameText(outdoorClass, "RAC");
            const RcName n = TableT(ClassifyRemotes(group, true), residential);
            const QString name = WithRvbi(n, group);
            // A residential block is placed at the unit's own origin. A packaged one hangs at
            // kLayout56, so it needs the line up to the unit row unless its row says noWire.
            if (residential) {
                AddInsert(x, kUnitRowY, name);
            } else if (!name.isEmpty()) {
                if (!n.noWire) {
                    AddLinetype(kLinetypeContinuous);
                    AddLine(x + kLayout9, kLayout56, x + kLayout9, kUnitRowY);
                }
                AddInsert(x + kLayout9, kLayout56, name);
            }
        }
    }
    if (SameText(outdoorClass, "RAC")) {
        AddSetLayer(kLayerControl);
        // A networked system takes the "S" block at every unit, unlike DrawRacInterfaceAt, which
        // changes to another block after the first.
        if (system && system->GetNetworkFlag() == 1) {
            AddInsert(x, kUnitRowY, QStringLiteral("RAC_399S_2"));
        } else {
            const int connected = group ? group->GetConnectedUnitCount() : 0;
            const bool wiredUnit = spec && SameText(drawing_columns::ClassText(*spec), "RAC")
                                   && SameText(drawing_columns::StandardRemoteText(*spec), "Wired");
            // Several connected units are enough by themselves; a lone unit must be of class RAC
            // with a wired standard remote.
            if ((connected < 2 && wiredUnit) || connected >= 2)
                AddInsert(x, kUnitRowY, QStringLiteral("RAC_397S_2"));
        }
    }
    AddSetLayer(1);
    widthFactor = w0;
    QString head, tail;
    SplitIndoorModel(spec ? spec->GetModelName() : QString(), &head, &tail);
    AddText(x + 11, kUnitRowY - 1 - h - 1, h, head);
    AddText(x + 12, kUnitRowY - 2 * (h + 1) - 1, h, tail);
    const auto* attribute = dynamic_cast<const CIndoorAttribute*>(device->Attribute());
    // Option 0 is the condition for the whole group: without it, options 1 and 2 are not looked
    // at. Each of those adds a part on the control layer.
    if (spec && attribute && drawing_columns::HasVav(*spec) && drawing_columns::VavOption(*attribute, 0)) {
        AddInsert(x, kUnitRowY, QStringLiteral("FP-VAV_0"));
        lowerSpanLabels = 1;
        AddSetLayer(kLayerControl);
        if (drawing_columns::VavOption(*attribute, 1))
            AddInsert(x, kUnitRowY, QStringLiteral("FP-VAV_1"));
        if (drawing_columns::VavOption(*attribute, 2))
            AddInsert(x, kUnitRowY, QStringLiteral("FP-VAV_2"));
        AddSetLayer(1);
    }
    // Must run before unitIndex is raised, because the interlock is looked up by this unit's
    // index.
    if (IsIndoorInterlocked(unitIndex) > 0)
        DrawTuVentilationUnit(device, x, h);
    ++unitIndex;
}

// Draws the ventilation unit tied to an indoor unit, one column to its right. The record is found
// by the device pointer among the records of the same system.
void CAcScrGeneratorImpl::DrawTuVentilationUnit(CDevice* device, double x, double h)
{
    CSystem* system = device->GetSystem() ? device->GetSystem() : currentSystem;
    // Without a project, the index comes from systemIndex, which the outdoor visit has already
    // moved on by one.
    const int k = project && system ? project->IndexOfSystem(system) : systemIndex - 1;
    const CAcAerwyn* record = nullptr;
    // The loop ends at the first record for this device, so a second one would not be drawn.
    for (int n = 0; n < ventilationUnits.CountOfSystem(k) && !record; ++n) {
        const CAcAerwyn* r = ventilationUnits.GetNthOfSystem(k, n);
        if (r && r->m_device == device)
            record = r;
    }
    CGeneralSpecCatalogue* catalogue = GetGeneralSpecCatalogue();
    const CAerwynSpec* spec = record && record->m_unit && catalogue ? catalogue->FindAerwynSpec(record->m_unit->m_strModel)
                                                                    : nullptr;
    // Nothing is drawn when there is no record, unit or catalogue, or when the catalogue does not
    // know the model.
    if (!spec)
        return;
    const double xv = x + kUnitPitch;
    AddInsert(xv, kUnitRowY, QStringLiteral("FP-ASLS_0"));
    AddSetLayer(kLayerControl);
    AddInsert(xv, kUnitRowY, QStringLiteral("FP-ASLS_2"));
    AddSetLayer(kLayerElectricity);
    AddInsert(xv, kUnitRowY, QStringLiteral("FP-ASLS_3"));
    const QString phase = drawing_columns::PhaseText(*spec);
    // A phase text containing "3" selects "FP-ASLP2"; an empty text falls to "FP-ASLP1".
    AddInsert(xv, kUnitRowY,
              !phase.isEmpty() && phase.contains(QLatin1Char('3')) ? QStringLiteral("FP-ASLP2") : QStringLiteral("FP-ASLP1"));
    AddInsert(xv + 3, 104, drawing_columns::SwitchBlockName(*spec));
    AddSetLayer(1);
    QString head, tail;
    SplitAtHyphen(spec->GetModelName(), &head, &tail);
    AddText(xv + 11, 68 - h, h, head);
    AddText(xv + 12, 67 - 2 * h, h, tail);
}

// Writes the reference text and the system name beside an outdoor unit, for all three outdoor
// visits in the same place. The style is set back to kStyleRomans at the end, so later texts do
// not keep the other one.
void CAcScrGeneratorImpl::DrawPackagedOutdoorLabels(CDevice* device, double xo, double h)
{
    CSystem* system = device->GetSystem() ? device->GetSystem() : currentSystem;
    const auto* attribute = dynamic_cast<const COutDoorAttribute*>(device->Attribute());
    AddStyle(kStyleYourfont, widthFactor, 0);
    AddText(xo - 4, 252, h, attribute ? attribute->GetRefText() : QString());
    // Placed from the text height so that it clears the line at 252: with h = 3 it stands at 257.
    AddText(xo - 4, 250 + h + 4, h, system ? system->GetName() : QString());
    AddStyle(kStyleRomans, widthFactor, 0);
}

double CAcScrGeneratorImpl::OutdoorX() const
{
    // connectionX must hold an entry for the system before its outdoor unit is visited. The
    // negative test comes first, because a negative index would turn into a huge one in the cast.
    if (systemIndex < 0 || size_t(systemIndex) >= connectionX.size())
        throw CInvalidArgException(QStringLiteral("system index"));
    return connectionX[size_t(systemIndex)];
}

void CAcScrGeneratorImpl::VisitRacHacOutdoor(CDevice* device)
{
    // Starts the column count for the indoor units that are visited after this outdoor unit.
    unitIndex = 0;
    const double xo = OutdoorX();
    const auto* spec = dynamic_cast<const COutDoorSpec*>(device->GetSpec());
    const QString power = spec ? drawing_columns::PowerBlockName(*spec) : QString();
    AddSetLayer(kLayerElectricity);
    // Only the power block "E-PW1", in upper or lower case, selects "FP-CHON1"; an outdoor unit
    // without a spec gets "FP-CHON2".
    AddInsert(xo - 13, 250, SameText(power, "E-PW1") ? QStringLiteral("FP-CHON1") : QStringLiteral("FP-CHON2"));
    AddInsert(xo - 42, 250, power);
    AddSetLayer(1);
    AddColor(5);
    double h = 0, w = 0;
    SelectTextSize(6, 6, &h, &w);
    QString head, tail;
    SplitAtHyphen(spec ? spec->GetModelName() : QString(), &head, &tail);
    // These lines hang seven and eight text heights below 250, lower than in the other outdoor
    // visits: with h = 3 they stand at 229 and 225.
    AddText(xo - 4, 250 - 7 * h, h, head);
    AddText(xo - 4, 250 - 8 * h - 1, h, tail);
    DrawPackagedOutdoorLabels(device, xo, h);
    // Raised only after OutdoorX has been read; the indoor visits that follow subtract one to get
    // back to this system.
    ++systemIndex;
}

void CAcScrGeneratorImpl::VisitTuOutdoor(CDevice* device)
{
    unitIndex = 0;
    // Read before systemIndex is raised at the end, so it is still the place of this system.
    const double xo = OutdoorX();
    CSystem* system = device->GetSystem() ? device->GetSystem() : currentSystem;
    const auto* spec = dynamic_cast<const COutDoorSpec*>(device->GetSpec());
    const QString block = spec ? drawing_columns::BlockName(*spec) : QString();
    InsertParts(xo, kOutdoorRowY, block, {{1, "_0"}, {kLayerEarth, "_4"}, {kLayerElectricity, "_3"}});
    AddInsert(xo - 6, 250, spec ? drawing_columns::PowerBlockName(*spec) : QString());
    widthFactor = 0.8;
    AddColor(5);
    AddSetLayer(kLayerEarth);
    AddText(xo + 5.3, 201, 2, QStringLiteral("E"));
    AddSetLayer(kLayerCooling);
    AddColor(1);
    TerminalMark(xo, kOutdoorRowY);
    AddColor(5);
    double h = 0, w = 0;
    SelectTextSize(6, 6, &h, &w);
    AddSetLayer(1);
    QString head, tail;
    SplitAtHyphen(spec ? spec->GetModelName() : QString(), &head, &tail);
    AddText(xo - 4, 250 - h, h, head);
    AddText(xo - 4, 250 - 2 * h - 1, h, tail);
    DrawPackagedOutdoorLabels(device, xo, h);

    // In a networked system whose outdoor class is not RAC, the addresses of one controller group
    // are written beside the outdoor unit. The group is the first one found that has a KE
    // controller.
    if (system && system->GetNetworkFlag() == 1 && !SameText(OutdoorClass(system), "RAC")) {
        std::vector<CIndoorDevice*> units;
        CollectSystemIndoorUnits(system, units);
        for (CIndoorDevice* u : units) {
            CGroup* g = u->GetGroup();
            bool ke = false;
            if (g)
                for (const auto& rc : g->GetRemoteControllers())
                    if (rc && rc->IsKE()) {
                        ke = true;
                        break;
                    }
            // A unit that is not the lead of its group is passed over, so the search goes on until
            // it reaches a lead unit.
            if (!ke || !IsLeadUnit(g, u))
                continue;
            AddSetLayer(kLayerControl);
            AddInsert(xo + 17, 208.5, RemoteCount(g) < 2 ? QStringLiteral("FP-SAME1") : QStringLiteral("FP-SAME2"));
            int j = 0;
            // Lists every controller of the group, not only the KE ones, each 7 to the right of
            // the one before. Addresses have three digits: 5 is written as "005", and an absent
            // controller as "000".
            for (const auto& rc : g->GetRemoteControllers()) {
                AddText(xo + 15 + 7 * j, 208 - h, h, QString::asprintf("%03d", rc ? rc->GetAddress(0) : 0));
                ++j;
            }
            // One group is enough: the search stops after the first one drawn, so later groups
            // cannot write over the same place.
            break;
        }
    }
    ++systemIndex;
}

void CAcScrGeneratorImpl::VisitTenzaroOutdoor(CDevice* device)
{
    unitIndex = 0;
    const double xo = OutdoorX();
    const auto* spec = dynamic_cast<const COutDoorSpec*>(device->GetSpec());
    const QString block = spec ? drawing_columns::BlockName(*spec) : QString();
    // The parts share one insertion point and differ only in layer. The control and cooling parts
    // are included here, which VisitTuOutdoor leaves out.
    InsertParts(xo, kOutdoorRowY, block,
                {{kLayerEarth, "_4"}, {kLayerElectricity, "_3"}, {kLayerControl, "_2"}, {kLayerCooling, "_1"}, {1, "_0"}});
    AddSetLayer(kLayerElectricity);
    AddInsert(xo - 6, 250, spec ? drawing_columns::PowerBlockName(*spec) : QString());
    AddSetLayer(1);
    double h = 0, w = 0;
    SelectTextSize(6, 6, &h, &w);
    AddColor(5);
    QString head, tail;
    SplitAtHyphen(spec ? spec->GetModelName() : QString(), &head, &tail);
    AddText(xo - 4, 250 - h, h, head);
    AddText(xo - 4, 250 - 2 * h - 1, h, tail);
    DrawPackagedOutdoorLabels(device, xo, h);
    // The last step of the visit, as the position above was read with the old value and the indoor
    // units expect the raised one.
    ++systemIndex;
}
