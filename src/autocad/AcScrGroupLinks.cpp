// The groups of packaged systems on a page: the links between members in
// different systems, and the unit letters of groups led by an RC8 remote
// controller with the group's controller symbol.
#include "autocad/AcScrGeneratorImpl.h"

#include <algorithm>
#include <map>
#include "document/AllSystemsInView.h"
#include "autocad/DrawingColumns.h"
#include "catalogue/GeneralSpecCatalogue.h"
#include "catalogue/OutDoorSpec.h"
#include "catalogue/SystemControllerSpec.h"
#include "control/Group.h"
#include "control/ILMap.h"
#include "control/RemoteController.h"
#include "document/Project.h"
#include "model/Device.h"
#include "model/DeviceTypeCode.h"
#include "model/IndoorDevice.h"
#include "systems/System.h"

namespace {

bool SameText(const QString& a, const char* b)
{
    return a.compare(QLatin1String(b), Qt::CaseInsensitive) == 0;
}

bool IsPackaged(const CSystem* s)
{
    const QString t = s->GetTypeName();
    return SameText(t, "GUHU") || SameText(t, "TU") || SameText(t, "DLV");
}

// Keeps the order CollectSystemIndoorUnits delivers. Both drawing methods step one column per
// entry of this list, so a change of order or filter here moves every letter and wire.
std::vector<CIndoorDevice*> PlacedUnits(CSystem* s)
{
    std::vector<CIndoorDevice*> all, out;
    CAcScrGenerator::CollectSystemIndoorUnits(s, all);
    for (CIndoorDevice* u : all)
        if (u->IsPlaced())
            out.push_back(u);
    return out;
}

// The units directly below the first child of the outdoor unit's first
// joint, when the system feeds branch units: after the last of them the
// second branch unit's units move right.
CIndoorDevice* LastOfFirstBranchUnit(CSystem* s, int* count)
{
    *count = 0;
    // Each failed condition returns null with the count still 0. The callers compare the result
    // with units they have already dereferenced, so null matches none of them and no gap is added.
    const COutDoorSpec* o = CAcScrGeneratorImpl::OutdoorSpecOf(s);
    CDevice* root = s->GetRoot();
    CDeviceArray* c = root && root->HasChildren() ? root->GetChildren() : nullptr;
    CDevice* joint = c && !c->empty() ? (*c)[0] : nullptr;
    if (!o || !drawing_columns::FeedsBranchUnits(*o) || !joint || joint->GetDeviceType() != kDeviceTypeJoint)
        return nullptr;
    CDeviceArray* jc = joint->HasChildren() ? joint->GetChildren() : nullptr;
    CDevice* first = jc && !jc->empty() ? (*jc)[0] : nullptr;
    if (!first)
        return nullptr;
    *count = first->CountIndoorUnits();
    CIndoorDevice* last = nullptr;
    // The count comes from CountIndoorUnits on the branch unit, while the search keeps only placed
    // units whose direct parent is that branch unit. The result can therefore be null although the
    // count is above 0.
    for (CIndoorDevice* u : PlacedUnits(s))
        if (u->GetParent() == first)
            last = u;
    return last;
}

// Looks for a placed member of the group in another system, with a lower or higher sequence number
// than the unit. It returns the first match in the group's own order, not the nearest one, which
// is enough for callers that only ask whether one exists.
CIndoorDevice* MemberElsewhere(CGroup* g, CIndoorDevice* unit, bool lower)
{
    for (const auto& e : g->m_units) {
        CIndoorDevice* m = e ? e->m_pIndoor : nullptr;
        if (!m || !m->IsPlaced() || m->GetSystem() == unit->GetSystem())
            continue;
        if (lower ? m->GetSequenceNumber() < unit->GetSequenceNumber()
                  : m->GetSequenceNumber() > unit->GetSequenceNumber())
            return m;
    }
    return nullptr;
}

} // namespace

// Works in two steps: first it fills groupUnitNumbers for the units of RC8-led groups, then it
// walks the packaged systems on the page and writes those numbers as letters. Groups without an
// RC8 lead are left to DrawGroupWiring.
void CAcScrGeneratorImpl::NumberGroupUnits(CProject* p)
{
    if (ventilationPage)
        return;
    {
        // The enclosing block ends this object's lifetime before the system count is read for
        // drawing. The numbering runs while it exists, the drawing loop after it is gone.
        CAllSystemsInView all(p);
        // One counter runs through all RC8 groups and does not restart: a first group of three
        // placed units takes 1 to 3, and the next group begins at 4.
        int counter = 1;
        for (int i = 0; i < p->GetGroupCount(); ++i) {
            CGroup* g = p->GetGroup(i);
            if (!g || !g->HasRC8LeadController())
                continue;
            for (const auto& e : g->m_units)
                if (e && e->m_pIndoor && e->m_pIndoor->IsPlaced())
                    groupUnitNumbers[e->m_pIndoor] = counter++;
        }
    }
    widthFactor = 0.6;
    AddSetLayer(kLayerControl);
    AddColor(5);
    AddLinetype(kLinetypeContinuous);
    auto letters = [this](const CDevice* d) {
        auto it = groupUnitNumbers.find(d);
        // A unit without a number is looked up as 0, so the lookup adds no entry to the map.
        return ToLetters(it == groupUnitNumbers.end() ? 0 : it->second);
    };
    const int t = p->GetSystemCount();
    for (int i = 0; i < t; ++i) {
        CSystem* s = p->GetSystem(i);
        if (!s || !IsPackaged(s))
            continue;
        const double d = SameText(s->GetTypeName(), "TU") ? kLayout9 : 7;
        const double x0 = size_t(i) < systemOriginX.size() ? systemOriginX[size_t(i)] : 0;
        double x = x0;
        int k = 0, m = 0;
        CIndoorDevice* lastFirst = SameText(s->GetTypeName(), "DLV") ? LastOfFirstBranchUnit(s, &m) : nullptr;
        for (CIndoorDevice* u : PlacedUnits(s)) {
            CGroup* g = u->GetGroup();
            if (g && g->HasRC8LeadController()) {
                // The member with the group's lowest indoor number stands for the group, so the
                // controller symbol is drawn at that unit's system and not repeated for the other
                // members.
                if (u->GetSequenceNumber() == g->GetMinIndoorNumber()) {
                    const CRemoteController* rc = g->GetRemoteControllers().front().get();
                    CGeneralSpecCatalogue* catalogue = GetGeneralSpecCatalogue();
                    const CSystemControllerSpec* spec =
                        catalogue && rc ? catalogue->FindSystemControllerSpec(rc->GetModelName()) : nullptr;
                    // The symbol needs a catalogue entry for the controller's model. Only a drawn
                    // symbol advances k, so the stack left of the system has no holes: the first
                    // sits at kUnitRowY + 2, the second at kUnitRowY + 17.
                    if (spec) {
                        AddInsert(x0 - 28, kUnitRowY + 15 * k + 2, drawing_columns::OutdoorLineSymbol(*spec));
                        AddText(x0 - 21, kUnitRowY + 15 * k + 4.5, 2.5,
                                letters(g->GetFirstIndoorUnit()) + QStringLiteral("-") + letters(g->GetLastIndoorUnit()));
                        ++k;
                    }
                }
                AddText(x + d + 3.5, kUnitRowY - 17, 2.5, letters(u));
                AddText(x + d + 3.5, kUnitRowY - 23.5, 2.5, letters(u));
            }
            x += kUnitPitch;
            // Pads the first branch unit to three columns, so the second one's units start at the
            // same place. With m = 1 two pitches are added, with m = 2 one, and from m = 3 on
            // none.
            if (u == lastFirst)
                x += std::max(0, 3 - m) * kUnitPitch;
            // An interlocked ventilation unit takes up a column of its own after its indoor unit.
            if (ventilationUnits.IsInterlockedIndoor(u))
                x += kUnitPitch;
        }
    }
    AddLinetype(kLinetypeContinuous);
}

// Runs two passes over the systems. The first gives each linkable unit a running index and notes
// each group's first and last index; the second uses them to tell whether a unit opens, continues
// or closes its group's line, or stands alone on the page.
void CAcScrGeneratorImpl::DrawGroupWiring(CProject* p)
{
    if (ventilationPage)
        return;
    AddSetLayer(kLayerControl);
    AddColor(5);
    AddLinetype(kLinetypeContinuous);
    const double yb = kUnitRowY - 21;
    const int t = p->GetSystemCount();
    auto considered = [](const CSystem* s) {
        const int c = drawing_columns::PageCode(s);
        return c == 11 || c == 23 || c == 25;
    };
    auto unitsOf = [](CSystem* s) {
        std::vector<CIndoorDevice*> u = PlacedUnits(s);
        return u;
    };
    // True for a system that gets no group links here. The network flag must be 1; code 25 then
    // needs just one placed unit, while the other codes need a unit whose group has a flagged
    // remote controller, or has no remote controller and is not a valid packaged Q-bus group with
    // an option unit.
    auto networked = [&](CSystem* s) {
        if (s->GetNetworkFlag() != 1)
            return false;
        const bool all = drawing_columns::PageCode(s) == 25;
        for (CIndoorDevice* u : unitsOf(s)) {
            if (all)
                return true;
            const CGroup* g = u->GetGroup();
            if (!g)
                continue;
            if (g->HasFlaggedRemoteController())
                return true;
            if (g->GetRemoteControllers().empty()
                && (!g->IsValidPackagedQBusGroup() || !g->HasUnitWithRemoteControllerOption()))
                return true;
        }
        return false;
    };
    // RC8-led groups are excluded because NumberGroupUnits marks their members with letters
    // instead.
    auto linked = [](const CGroup* g) { return g && !g->HasRC8LeadController(); };

    // First pass: the running index of every unit to link.
    std::map<const CGroup*, int> firstOf, lastOf;
    std::map<const CIndoorDevice*, int> indexOf;
    // Starts as true for all systems, so those passed over by the first pass stay out of the
    // second one too.
    std::vector<bool> skip(size_t(std::max(t, 0)), true);
    int index = 0;
    for (int i = 0; i < t; ++i) {
        CSystem* s = p->GetSystem(i);
        if (!s || !considered(s) || networked(s))
            continue;
        skip[size_t(i)] = false;
        std::vector<CIndoorDevice*> units = unitsOf(s);
        // Outside code 25 only the first placed unit of a system takes part in the links; the
        // second pass repeats this with its n == 0 test.
        if (drawing_columns::PageCode(s) != 25 && units.size() > 1)
            units.resize(1);
        for (CIndoorDevice* u : units) {
            CGroup* g = u->GetGroup();
            if (!linked(g))
                continue;
            // emplace keeps the index of the first member met, while the assignment after it
            // overwrites up to the last. Members at indices 0, 2 and 5 give first 0 and last 5.
            firstOf.emplace(g, index);
            lastOf[g] = index;
            indexOf[u] = index++;
        }
    }
    if (index == 0)
        return;

    // Second pass: rises, lanes and markers.
    widthFactor = 0.6;
    std::map<const CGroup*, int> laneOf;
    std::map<const CGroup*, double> openEnd;
    std::vector<int> lanes;
    // Lane 0 runs at yb and each further lane 0.75 lower, so lane 2 is at yb - 1.5. A negative
    // lane means the line is interrupted, and its markers sit at yb + 1.
    auto laneY = [yb](int lane) { return lane < 0 ? yb + 1 : yb - 0.75 * lane; };
    // Hands out the lowest free lane, so overlapping groups do not share a line. If A holds lane 0
    // and B lane 1, a group that starts after A has closed gets lane 0 again.
    auto takeLane = [&lanes]() {
        for (size_t k = 0; k < lanes.size(); ++k)
            if (!lanes[k]) {
                lanes[k] = 1;
                return int(k);
            }
        lanes.push_back(1);
        return int(lanes.size()) - 1;
    };
    auto toLower = [&](const CGroup* g, double xu, double yw, double y) {
        AddInsert(xu - 6, y, QStringLiteral("IREIGPL1"));
        AddLine(xu, yw, xu - 2, y);
        // The text starts further left the longer it is, to end near the marker: a four-character
        // label starts 6 units left of the marker's insertion point.
        const QString text = DrawnGroupLabel(g);
        AddText(xu - 6 - 1.5 * text.size(), y - 1.25, 2.5, text);
    };
    auto toHigher = [&](const CGroup* g, double xu, double yw, double y) {
        AddInsert(xu + 2, y, QStringLiteral("IREIGPL2"));
        AddLine(xu, yw, xu + 2, y);
        AddText(xu + 6, y - 1.25, 2.5, DrawnGroupLabel(g));
    };
    auto pageIndexOf = [&](const CSystem* s) {
        for (int i = 0; i < t; ++i)
            if (p->GetSystem(i) == s)
                return i;
        return -1;
    };
    for (int i = 0; i < t; ++i) {
        if (skip[size_t(i)])
            continue;
        CSystem* s = p->GetSystem(i);
        const int code = drawing_columns::PageCode(s);
        const double origin = size_t(i) < systemOriginX.size() ? systemOriginX[size_t(i)] : 0;
        double xu = origin + (code == 25 ? 7.5 : kLayout9);
        const COutDoorSpec* ospec = OutdoorSpecOf(s);
        const double yw = SameText(s->GetTypeName(), "TU") && ospec && SameText(drawing_columns::ClassText(*ospec), "KAX")
                              ? kUnitRowY
                              : 54.665;
        int m = 0;
        CIndoorDevice* lastFirst = code == 25 ? LastOfFirstBranchUnit(s, &m) : nullptr;
        std::vector<CIndoorDevice*> units = unitsOf(s);
        for (size_t n = 0; n < units.size(); ++n) {
            CIndoorDevice* u = units[n];
            CGroup* g = u->GetGroup();
            auto at = indexOf.find(u);
            // Only units indexed in the first pass get here, so the group is not null and has
            // entries in both firstOf and lastOf.
            if (at != indexOf.end() && (code == 25 || n == 0)) {
                const int ix = at->second, f = firstOf[g], l = lastOf[g];
                bool broken = false;
                if (f != l) {
                    CIndoorDevice* next = g->GetNextIndoorAfter(u->GetSequenceNumber());
                    if (next && next->GetSystem() != s) {
                        // If the next member's system is not on this page, pageIndexOf gives -1
                        // and the check covers all systems up to the end of the page. Otherwise it
                        // covers those after this one up to and including the next member's; one
                        // that is not packaged breaks the line.
                        const int to = pageIndexOf(next->GetSystem());
                        for (int k = i + 1; k <= (to < 0 ? t - 1 : to) && !broken; ++k)
                            broken = !IsPackaged(p->GetSystem(k));
                    }
                }
                // The group has a single linked unit on this page, so no lane is taken. Markers
                // point to members in other systems with lower or higher numbers.
                if (f == l) {
                    if (CIndoorDevice* lower = MemberElsewhere(g, u, true); lower)
                        toLower(g, xu, yw, yb + 2);
                    if (CIndoorDevice* higher = MemberElsewhere(g, u, false); higher)
                        toHigher(g, xu, yw, yb + 2);
                } else if (ix == f) {
                    // A broken start takes no lane and records no open end, so the next member
                    // finds no line to close and draws a marker on its left instead.
                    const int lane = broken ? -1 : takeLane();
                    laneOf[g] = lane;
                    if (!broken)
                        openEnd[g] = xu;
                    const double yl = laneY(lane);
                    AddLine(xu, yw, xu + 2, yl);
                    if (broken) {
                        AddInsert(xu + 2, yl, QStringLiteral("IREIGPL2"));
                        AddText(xu + 6, yl - 1.25, 2.5, DrawnGroupLabel(g));
                    }
                    if (MemberElsewhere(g, u, true))
                        toLower(g, xu, yw, yl);
                } else if (ix < l) {
                    const int old = laneOf.count(g) ? laneOf[g] : -1;
                    bool segment = false;
                    // The line from the previous member is closed on the old lane before a new
                    // lane is chosen. Erasing the open end keeps a later member from drawing
                    // across a break.
                    if (auto e = openEnd.find(g); e != openEnd.end()) {
                        AddLine(e->second + 2, laneY(old), xu - 2, laneY(old));
                        openEnd.erase(e);
                        segment = true;
                    }
                    int lane = old;
                    if (!broken) {
                        // After a break the group has lane -1, so it takes a fresh lane here; an
                        // unbroken group stays on the one it has.
                        if (lane < 0)
                            lane = takeLane();
                        openEnd[g] = xu;
                    } else {
                        // A line that breaks here gives its lane back for other groups, and the
                        // rest of this group has to take a new one.
                        if (lane >= 0)
                            lanes[size_t(lane)] = 0;
                        lane = -1;
                    }
                    laneOf[g] = lane;
                    const double yl = laneY(lane);
                    AddLine(xu, yw, xu + 2, yl);
                    // The left wire meets the line just closed, which may lie on another lane than
                    // the right wire. Without such a line it goes to the marker's height.
                    AddLine(xu, yw, xu - 2, segment ? laneY(old) : yl);
                    if (broken) {
                        AddInsert(xu + 2, yl, QStringLiteral("IREIGPL2"));
                        AddText(xu + 6, yl - 1.25, 2.5, DrawnGroupLabel(g));
                    }
                    if (!segment) {
                        AddInsert(xu - 6, yl, QStringLiteral("IREIGPL1"));
                        const QString text = DrawnGroupLabel(g);
                        AddText(xu - 6 - 1.5 * text.size(), yl - 1.25, 2.5, text);
                    }
                } else {
                    const int lane = laneOf.count(g) ? laneOf[g] : -1;
                    const double yl = laneY(lane);
                    bool segment = false;
                    if (auto e = openEnd.find(g); e != openEnd.end()) {
                        AddLine(e->second + 2, yl, xu - 2, yl);
                        e->second = xu;
                        segment = true;
                    }
                    AddLine(xu, yw, xu - 2, yl);
                    // The group ends on this page, so its lane becomes free for groups that start
                    // further right.
                    if (lane >= 0)
                        lanes[size_t(lane)] = 0;
                    if (!segment) {
                        AddInsert(xu - 6, yl, QStringLiteral("IREIGPL1"));
                        const QString text = DrawnGroupLabel(g);
                        AddText(xu - 6 - 1.5 * text.size(), yl - 1.25, 2.5, text);
                    }
                    if (MemberElsewhere(g, u, false))
                        toHigher(g, xu, yw, yl);
                }
            }
            // Advances for units without a link as well, since xu follows the drawn column and not
            // the link index.
            xu += kUnitPitch;
            if (u == lastFirst)
                xu += std::max(0, 3 - m) * kUnitPitch;
        }
    }
}
