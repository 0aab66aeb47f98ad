/*
 * Draws a branch-controller piping page as CAD commands: indoor unit columns, the controllers
 * above them, and the joints, pipe runs, cables and labels between them. Draw first runs Prepare,
 * which sets the origins, port table and flags that later steps read, then fills the capacity
 * table. RunLayout sorts one controller's units into port groups, labels them and routes them as
 * polylines, which EndLayout turns into lines. CAcScrBIGQ3Drawer repeats RunLayout for up to two
 * sub controllers, main one first, because the port count and port totals it leaves behind feed
 * the outdoor connections drawn afterwards.
 */
#include "autocad/AcScrQ3Drawer.h"

#include <algorithm>
#include "services/QuorPipingApp.h"
#include "autocad/AcScrDrawerSupport.h"
#include "document/ControlPredicates.h"
#include "calclib/interface/Corvalis.h"
#include "catalogue/InDoorSpec.h"
#include "catalogue/SeriesPredicates.h"
#include "model/JointDevice.h"
#include "model/PipeJointDevice.h"
#include "autocad/DVControllerArray.h"
#include "autocad/DrawingColumns.h"
#include "systems/SystemFamily.h"
#include "catalogue/DVcontrollerSlaveSpec.h"
#include "catalogue/OutDoorSpec.h"
#include "document/Project.h"
#include "document/ProjectProperty.h"
#include "model/DeviceFilter.h"
#include "model/DeviceDepthPriIterator.h"
#include "model/IndoorDevice.h"

using namespace acdraw;

namespace {

bool InCodes(int code, std::initializer_list<int> codes)
{
    return std::find(codes.begin(), codes.end(), code) != codes.end();
}

// Port numbers run on across controllers: 1 to 16 on the first, 17 to 32 on the second, from 33 on
// the third. This gives the number within one controller, so 16 stays 16, 20 becomes 4 and 33
// becomes 1. The test against 32 has to come first, or 33 would come out as 17.
int NormalizedPort(int port)
{
    if (port > 32)
        return port - 32;
    if (port > 16)
        return port - 16;
    return port;
}

QString BlockNameOf(CDevice* controller)
{
    // A null controller gives a null spec, both casts then yield null, and the caller gets an
    // empty name.
    CDeviceSpec* spec = controller ? controller->GetSpec() : nullptr;
    if (auto* p = dynamic_cast<CDVcontrollerParentSpec*>(spec))
        return drawing_columns::ControllerBlockName(*p);
    if (auto* s = dynamic_cast<CDVcontrollerSlaveSpec*>(spec))
        return drawing_columns::ControllerBlockName(*s);
    return QString();
}

int SpecPortCount(CDevice* controller)
{
    CDeviceSpec* spec = controller ? controller->GetSpec() : nullptr;
    if (auto* p = dynamic_cast<CDVcontrollerParentSpec*>(spec))
        return p->m_portCount;
    if (auto* s = dynamic_cast<CDVcontrollerSlaveSpec*>(spec))
        return s->m_portCount;
    // Zero covers both a missing controller and a spec of some other kind.
    return 0;
}

} // namespace

// --- tables ---

std::vector<CAcScrQ3Drawer::Point>& CAcScrQ3Drawer::Poly(int i)
{
    // The table grows on demand, so an index not used before yields an empty polyline, while a
    // negative one throws. The returned reference holds only until a call with a larger index
    // resizes the vector, so don't keep it across other Poly calls.
    if (i < 0)
        throw CInvalidArgException(QStringLiteral("polyline index"));
    if (size_t(i) >= polylines.size())
        polylines.resize(size_t(i) + 1);
    return polylines[size_t(i)];
}

CAcScrQ3Drawer::PortGroup& CAcScrQ3Drawer::Group(int k)
{
    // Grows like Poly, with the same limit on how long the reference lasts: asking for Group(k +
    // 1) can invalidate a reference to Group(k).
    if (k < 0)
        throw CInvalidArgException(QStringLiteral("port group index"));
    if (size_t(k) >= groups.size())
        groups.resize(size_t(k) + 1);
    return groups[size_t(k)];
}

double& CAcScrQ3Drawer::PortTotal(int port)
{
    // Negative ports share slot 0. New slots start at -1, below the limits the totals are compared
    // with, so a port without units can't trigger the merge symbol.
    port = std::max(port, 0);
    if (size_t(port) >= portTotals.size())
        portTotals.resize(size_t(port) + 1, -1);
    return portTotals[size_t(port)];
}

int& CAcScrQ3Drawer::MergeKind(int port)
{
    // A slot is 0 until RunLayout finds a two-port connection on that port; it then holds 2 for a
    // kDeviceTypePipeJoint4 joint and 1 for the others.
    port = std::max(port, 0);
    if (size_t(port) >= mergeKinds.size())
        mergeKinds.resize(size_t(port) + 1, 0);
    return mergeKinds[size_t(port)];
}

QString& CAcScrQ3Drawer::Label(int i)
{
    i = std::max(i, 0);
    if (size_t(i) >= portLabels.size())
        portLabels.resize(size_t(i) + 1);
    return portLabels[size_t(i)];
}

QString& CAcScrQ3Drawer::Reuse(int i)
{
    i = std::max(i, 0);
    if (size_t(i) >= reuseMarks.size())
        reuseMarks.resize(size_t(i) + 1);
    return reuseMarks[size_t(i)];
}

// Units are numbered from 1 in the layout code while the vector starts at 0, so unit 1 is element
// 0. Both 0 and a number past the end throw.
CIndoorDevice* CAcScrQ3Drawer::UnitAt(int i) const
{
    if (i < 1 || size_t(i) > indoorUnits.size())
        throw CInvalidArgException(QStringLiteral("indoor unit index"));
    return indoorUnits[size_t(i) - 1];
}

// Falls back to 3 when there is no system, project or property. RunLayout picks its capacity
// limits and joint models by this code.
int CAcScrQ3Drawer::RefrigerantCode() const
{
    const CProject* p = system ? system->GetProject() : nullptr;
    const CProjectProperty* property = p ? p->GetProjectProperty() : nullptr;
    return property ? property->m_refrigerant : 3;
}

CDevice* CAcScrQ3Drawer::MainController() const { return ChildAt(system->GetRoot(), 0); }

// --- the drawing ---

void CAcScrQ3Drawer::Draw(CSystem* s)
{
    // Has to come first: it sets system, the x origins, the port table and the unit list that the
    // calls below read.
    Prepare(s);
    const int n = s->CountIndoorUnits();
    // One slot more than there are units, so the table can be indexed by unit number and slot 0
    // stays unused. It must be filled before DrawUnits, because RunLayout adds these values up per
    // port.
    capacityIndexes.assign(size_t(std::max(n, 0)) + 1, 0);
    for (int i = 1; i <= n; ++i)
        capacityIndexes[size_t(i)] = GetCapacityIndex(i);
    DrawPowerSupply(unitOriginX);
    DrawUnits(n, 0);
    // Runs last because it centres the main pipe on the controller using portCount, which
    // RunLayout sets.
    Finish();
}

void CAcScrQ3Drawer::Prepare(CSystem* s)
{
    system = s;
    PlaceOf(*generator, &unitOriginX, &outdoorOriginX);
    outdoorCode = generator->outdoorCode;
    // The generator's map owns one table per system index, and portTable is a bare pointer into
    // it, valid as long as that entry isn't replaced. A missing or null entry gets a new table
    // here, so the parser has something to fill.
    auto it = generator->portTables.find(generator->systemIndex);
    if (it == generator->portTables.end() || !it->second)
        it = generator->portTables.emplace(generator->systemIndex, std::make_unique<CDVControllerArray>()).first;
    portTable = it->second.get();
    const COutDoorSpec* outdoor = CAcScrGeneratorImpl::OutdoorSpecOf(s);
    outdoorUlFlag = outdoor && outdoor->m_ulFlag.toInt() != 0 ? 1 : 0;
    CQ3Parser().Parse(s, *portTable);
    int feet = 0;
    // Non-zero only when the application exists, the setting could be read and it isn't 0. It
    // selects the SUS variant of the cable block.
    feetFlag = QuorApp() && QuorApp()->GetUnitFeet(&feet) && feet != 0 ? -1 : 0;
    CollectIndoorUnits();
    pipeLabelsOff = IsZvFamilySystem(s) && generator->replacePipeListChoice != 0 ? 1 : 0;
    // Marks are written only when replaceSymbolChoice is 0 and the outdoor spec says existing
    // pipes are reused; a missing outdoor spec turns them off.
    reuseMarksOff = generator->replaceSymbolChoice == 0 && outdoor && drawing_columns::ReusesExistingPipes(*outdoor) ? 0 : 1;
}

void CAcScrQ3Drawer::DrawUnits(int n, int m)
{
    CAcScrGeneratorImpl& g = *generator;
    // Text size, port pitch and row step are shared fields that RunLayout and the joint methods
    // read, so they are set before the layout starts.
    g.SelectTextSize(8, 8, &textHeight, &charWidth);
    portPitch = 5.0;
    rowStep = 3.0;
    g.AddLinetype(kLinetypeContinuous);
    g.AddColor(5);
    LayoutUnits(n, m, 16, 139);
}

void CAcScrQ3Drawer::LayoutUnits(int n, int, int rowLimit, double baseY)
{
    Layout l;
    l.lastUnit = n;
    // Unit 1 stands 7 to the right of the origin and the controller block 30, so the leftmost unit
    // lies left of the ports. The joint and label offsets further down count on these distances.
    l.firstColumnX = unitOriginX + 7;
    l.controller = MainController();
    l.controllerX = unitOriginX + 30;
    RunLayout(l, n, rowLimit, baseY);
}

QString CAcScrQ3Drawer::PortJointLabelFor(int k)
{
    // A label preset by RunLayout for this group wins; otherwise the joint model is looked up from
    // the port. Kind 2 asks for the joint below the port, the other kinds for the device directly
    // on it.
    auto preset = presetLabels.find(k);
    if (preset != presetLabels.end())
        return portJointLabel = preset->second;
    const PortGroup grp = Group(k);
    portJointLabel = Numbered("J%d", GetJointSymbol(GetPortJointModel(grp.port, grp.kind == 2 ? 2 : 1)));
    return portJointLabel;
}

void CAcScrQ3Drawer::WriteJointLabel(double x, double y, int k)
{
    // The label is worked out before the hidden test, so without a preset the piping list is asked
    // for a joint symbol even when no text is drawn.
    const QString label = PortJointLabelFor(k);
    // ZVQ3 systems show no joint labels in either class. HVN systems lose theirs only while
    // reducerJointLabelAlways is off; CAcScrBIGQ3Drawer turns it on.
    const bool hidden = reducerJointLabelAlways ? IsType(system, "ZVQ3") : IsType(system, "ZVQ3") || IsType(system, "HVN");
    if (!hidden)
        generator->AddText(x, y, 2.5, label);
}

void CAcScrQ3Drawer::InsertControllerBlock(CDevice* controller, double x, bool cableLabel)
{
    CAcScrGeneratorImpl& g = *generator;
    const QString base = BlockNameOf(controller);
    // The controller drawing is split into four blocks that share a base name and an insertion
    // point, each on its own layer, so the layers can be handled separately.
    const struct {
        int layer;
        const char* part;
    } parts[] = {{kLayerControl, "_2"}, {kLayerElectricity, "_3"}, {kLayerEarth, "_4"}, {1, "_0"}};
    for (const auto& part : parts) {
        g.AddSetLayer(part.layer);
        g.AddInsert(x, CAcScrGenerator::kLayout149, base + QLatin1String(part.part));
    }
    // Local variables take the smaller size here so that textHeight and charWidth keep their
    // values for the pipe labels; size 8 is selected again right after the text.
    double h = 0, w = 0;
    g.SelectTextSize(7, 7, &h, &w);
    // (ports - 1) * 2.5 is half the width of a port row with a pitch of 5. Eight ports span 35, so
    // the text starts 17.5 + 2 to the right of the block.
    g.AddText((SpecPortCount(controller) - 1) * 2.5 + x + 2, 165, h, ModelOf(controller));
    g.SelectTextSize(8, 8, &textHeight, &charWidth);
    // The sub controller layouts switch this off, so the cable block at the unit origin is
    // inserted once, with the main controller.
    if (cableLabel) {
        g.AddSetLayer(kLayerControl);
        g.AddInsert(unitOriginX, 160.5, feetFlag ? QStringLiteral("E-L125SUS") : QStringLiteral("E-L125S"));
    }
}

// Works in passes whose order matters: group the units by port, fetch the labels, place columns
// and turning rows, then draw the ports from left to right. Polylines 1 to n belong to the units
// and those from n + 1 to the joints. Group kinds are -1 for a lone unit, 1 for a pair, 3 for a
// joint followed by another one and 2 for the last joint of a chain.
void CAcScrQ3Drawer::RunLayout(const Layout& l, int n, int rowLimit, double y0)
{
    CAcScrGeneratorImpl& g = *generator;
    const int code = RefrigerantCode();
    const bool ul = system->GetUlFlag() == 1;
    const double bigPort = code == 3 ? 0 : (ul ? 65 : 160);
    // Largest capacity at which a lone unit still gets a reducer at its port. With code 3 that is
    // 50, or 18 when the UL flag is set; with other codes it is 40 or 16.
    const double smallUnit = code == 3 ? (ul ? 18 : 50) : (ul ? 16 : 40);
    const bool hvn = IsType(system, "HVN");

    polylines.clear();
    groups.clear();
    portLabels.clear();
    reuseMarks.clear();
    // Port totals and merge kinds survive into the sub controller layouts, whose ports have other
    // numbers, so that the totals of the whole system can be tested at the end. The main layout
    // therefore has to run first.
    if (l.main) {
        portTotals.clear();
        mergeKinds.clear();
    }
    presetLabels.clear();

    // Port groups: units on one port form a pair or a chain of joints.
    int k = 0, j = n, q = 0;
    for (int i = l.firstUnit; i <= l.lastUnit; ++i) {
        const int p = GetPortValue(i);
        if (i == l.firstUnit || p != q) {
            // The previous unit takes up port q and the one after it, so q + 1 gets a total of 0
            // and no later unit may sit on it.
            if (i > l.firstUnit && UnitAt(i - 1)->HasTwoPortConnection()) {
                PortTotal(q + 1) = 0;
                if (p <= q + 1)
                    return; // a unit on the second port of a joined pair: nothing to draw
            }
            ++k;
            PortGroup& grp = Group(k);
            // A lone unit's line is its own polyline, so the polyline number, first and last all
            // start as i.
            grp = PortGroup{l.sequenceBase + k, i, i, i, p, -1};
            PortTotal(p) = Capacity(i);
        } else {
            PortTotal(p) += Capacity(i);
            ++j;
            // Example with five units, 1 to 3 on one port: unit 2 makes group 1 a pair on polyline
            // 6. Unit 3 adds group 2 on polyline 7, joining units 2 and 3, while group 1 becomes
            // kind 3 and its last changes from unit 2 to polyline 7. For kind 3, last is thus a
            // joint's polyline and not a unit.
            if (Group(k).kind == -1) {
                Group(k).kind = 1;
                Group(k).polyline = j;
                Group(k).last = i;
            } else {
                // Taken as a copy because Group(k + 1) may resize the vector, and because last is
                // still needed as a unit number before it is overwritten below.
                const PortGroup previous = Group(k);
                Group(k + 1) = PortGroup{previous.sequence, j, previous.last, i, p, 2};
                Group(k).last = j;
                Group(k).kind = 3;
                ++k;
            }
        }
        if (UnitAt(i)->HasTwoPortConnection()) {
            CDevice* joint = UnitAt(i)->GetTwoPortJoint();
            MergeKind(p) = joint && joint->GetDeviceType() == kDeviceTypePipeJoint4 ? 2 : 1;
        }
        // Units on one port must follow each other directly, since a new group starts whenever the
        // port differs from that of the unit before.
        q = p;
    }

    // The joint labels of joined port pairs.
    const CDeviceArray& ports = Children(l.controller);
    // The last port has no neighbour to join with, so the loop stops one short. Writing c + 1 on
    // the left avoids wrapping below zero when the list is empty.
    for (size_t c = 0; c + 1 < ports.size(); ++c) {
        CDevice* child = ports[c];
        if (!child || !child->HasTwoPortConnection())
            continue;
        // With code 3 the joint model follows the ending of the controller's model name; with
        // other codes it follows the joint type found on the port. The labels are kept in fields
        // and written later, when the port itself is drawn.
        if (code == 3) {
            CDeviceAttribute* a = l.controller->Attribute();
            const bool one = a && a->GetModelName().endsWith(QLatin1Char('1'));
            twoPortJointLabel = Numbered("J%d", GetJointSymbol(one ? QStringLiteral("BQJ-R160-J1") : QStringLiteral("BQJ-R160-J")));
        } else {
            CDevice* joint = child->GetTwoPortJoint();
            if (joint && joint->GetDeviceType() == kDeviceTypePipeJoint4)
                fourWayJointLabel = Numbered("J%d", GetJointSymbol(QStringLiteral("BQJ-R160-HA")));
            else
                twoPortJointLabel = Numbered("J%d", GetJointSymbol(QStringLiteral("BQJ-R160-H")));
        }
    }

    // Only the main controller sets these, because the pipe from the outdoor unit ends at the
    // middle of its port row.
    if (l.main) {
        portCount = CAcScrGenerator::GetControllerBranchCount(system->GetRoot());
        controllerX = l.controllerX;
    }
    InsertControllerBlock(l.controller, l.controllerX, l.cableLabel);
    g.AddSetLayer(kLayerCooling);

    // One symbol is enough for the drawing, hence the break at the first port above the limit.
    if (l.mergeSymbol && code == 0) {
        for (int i = l.firstUnit; i <= l.lastUnit; ++i)
            if (PortTotal(GetPortValue(i)) > bigPort) {
                g.AddInsert(outdoorOriginX + 26, 180, QStringLiteral("Q3GORYU"));
                break;
            }
    }

    const char* format = l.waterLabels && hvn ? "W%d" : "P%d";
    for (int gk = k; gk >= 1; --gk) {
        const PortGroup grp = Group(gk);
        const int kindArg = grp.kind == 2 ? 2 : 1;
        // A lone unit is left out because its polyline number is its unit number, and the next
        // loop labels that one. Joint polylines lie above n, so the two loops don't overwrite each
        // other.
        if (grp.kind == 1 || grp.kind == 3 || grp.kind == 2) {
            Label(grp.polyline) = Numbered(format, GetPortPipeSymbol(l.selector, grp.port, kindArg));
            Reuse(grp.polyline) = DrawPortPipeSizes(l.selector, grp.port, kindArg);
        }
    }
    for (int i = l.firstUnit; i <= l.lastUnit; ++i) {
        Label(i) = Numbered(format, GetIndoorPipeSymbol(i));
        Reuse(i) = ReuseMarks(UnitAt(i)->Attribute());
    }
    // For the outdoor codes that ask for it, the label comes from the joint directly above the
    // group's first unit instead of from the port. PortJointLabelFor finds it here before trying
    // its own look-up.
    if (l.presetPortJoints) {
        for (int gk = 1; gk <= k; ++gk) {
            const PortGroup grp = Group(gk);
            if (grp.kind == -1 || grp.first < 1)
                continue;
            CDevice* above = UnitAt(std::min(grp.first, l.lastUnit))->GetParent();
            if (Is(above, kDeviceTypeJoint))
                presetLabels[gk] = Numbered("J%d", GetJointSymbol(ModelOf(above)));
        }
    }

    // Unit columns, then the rows where the branch lines turn.
    double x = l.firstColumnX;
    // Indexed by unit number like the polylines; the row pass below needs the x of each unit
    // again.
    std::vector<double> columnX(size_t(l.lastUnit) + 2, 0);
    for (int i = l.firstUnit; i <= l.lastUnit; ++i) {
        columnX[size_t(i)] = x;
        // Each unit's line begins at the top of its column and is extended upwards from there, so
        // the last point is the end that still has to be connected.
        Poly(i) = {Point{x, 82}};
        // A double-width unit takes two columns. With units 1 to 3 and only unit 2 double, the
        // columns start at 0, 28 and 84 from the first one.
        x += CAcScrGenerator::IsDoubleWidth(UnitAt(i)) ? 56 : 28;
    }
    // A controller without units still gets its block and its closing step, but the rows below
    // need a last group to start from.
    if (k == 0) {
        g.AddSetLayer(1);
        EndLayout(l, j);
        return;
    }
    // With a base of 139 and a row limit of 16, up to 15 units start from 136 and 16 or more from
    // 139.
    const double y0p = n <= rowLimit - 1 ? y0 - 3 : y0;
    const int f = Group(k).first;
    const double lastKind = Group(k).kind;
    // The starting row depends on the first unit and the kind of the last group. A lone last unit
    // starts 7 below y0p, a pair beginning at unit 3 starts 5 below and a pair beginning at unit 2
    // starts 9 below.
    double r;
    if (lastKind == -1 || f >= 7 || (f == 6 && lastKind == 3))
        r = y0p - 7;
    else if (f == 6 || f == 4 || f == 5 || (f == 3 && lastKind == 1))
        r = y0p - 5;
    else
        r = y0p - 9;
    // Goes from right to left and steps down at each change of port, so units on one port share a
    // row and lines of different ports don't run over each other. Take five units with 3 and 4
    // sharing a port, a base of 139 and a row step of 3: unit 5 gets 129, units 4 and 3 get 126,
    // unit 2 gets 123 and unit 1 gets 120.
    for (int i = l.lastUnit; i >= l.firstUnit; --i) {
        if (i < l.lastUnit && GetPortValue(i) != GetPortValue(i + 1))
            r -= rowStep;
        Poly(i).push_back(Point{columnX[size_t(i)], r});
    }
    // Upper limit for the unit labels; PairOrChainHead lowers it when it moves a line down.
    lowestLabelRow = r;
    // Unit 1 leaves the staircase and turns in a row of its own near the top, which is 136 in the
    // example above. ReducerJoint1 relies on that row.
    if (l.firstUnit == 1)
        Poly(1).back().y = y0 - 3;

    // The ports, left to right.
    double gx = 0, gy = 0;
    for (int gk = 1; gk <= k; ++gk) {
        const PortGroup grp = Group(gk);
        // The last joint of a chain has no port to start from. It continues the polyline that the
        // joint before it has begun, so groups must be drawn in ascending order.
        if (grp.kind == 2) {
            DrawReducerJoint3(grp.polyline, grp.first, grp.last, gk);
            continue;
        }
        // Ports are spaced by portPitch, counted from the controller's first port number. On the
        // first sub controller, whose base is 17, port 19 lies 10 to the right of controllerX.
        const double baseX = l.controllerX + portPitch * (grp.port - l.portBase);
        gx = baseX;
        const int merge = MergeKind(grp.port);
        if (merge == 1 || merge == 2) {
            g.AddInsert(gx, CAcScrGenerator::kLayout149, merge == 1 ? QStringLiteral("E-RJ1") : QStringLiteral("FP-JR1-4"));
            g.AddText(gx + 4, 140, textHeight, merge == 1 ? twoPortJointLabel : fourWayJointLabel);
            // The line starts midway between the two joined ports, which are 5 apart.
            gx += 2.5;
            gy = 139;
        } else {
            gy = 149;
            // A small lone unit gets a reducer below its port, and its line then ends at the
            // reducer (139) instead of at the port (149).
            if (grp.kind == -1 && (!hvn || l.hvnReducer) && Capacity(grp.first) <= smallUnit) {
                g.AddInsert(gx, 139, QStringLiteral("E-JNT3"));
                DrawReducerLabel(gx + 0.5, 139, textHeight);
                gy = 139;
            }
        }
        // A lone unit 2 gets a row just under that of unit 1, unless its port is exactly one pitch
        // right of the controller's usual x; there it keeps its place in the staircase.
        if (grp.first == 2 && baseX != unitOriginX + 35 && grp.kind == -1 && !Poly(2).empty())
            Poly(2).back().y = y0p - 3;
        if (grp.kind == -1) {
            DrawUnitTextRow1(gx, gy, grp.polyline, 1);
        } else if (grp.first == 1) {
            DrawReducerJoint1(gx, gy, grp.polyline, 1, grp.last, gk);
            // For a chain, DrawReducerJoint1 has already drawn the next group as well, so the loop
            // has to pass over it.
            if (grp.kind != 1)
                ++gk;
        } else if (grp.kind == 1) {
            DrawReducerJoint2(gx, gy, grp.polyline, grp.first, grp.last, gk);
        } else {
            DrawReducerJoint4(gx, gy, grp.polyline, grp.first, grp.last, gk);
        }
    }
    g.AddSetLayer(1);
    EndLayout(l, j);
}

void CAcScrQ3Drawer::EndLayout(const Layout&, int count) { DrawPortLines(count); }

double CAcScrQ3Drawer::Capacity(int i) const
{
    // An unknown unit counts as 0 here, unlike in UnitAt, which throws.
    return i >= 1 && size_t(i) < capacityIndexes.size() ? capacityIndexes[size_t(i)] : 0;
}

CAcScrQ3Drawer::Point CAcScrQ3Drawer::LastPoint(int i)
{
    // Returns a copy, so callers can go on extending or resizing polylines while they use the
    // point. A line that hasn't been started throws.
    std::vector<Point>& p = Poly(i);
    if (p.empty())
        throw CInvalidArgException(QStringLiteral("empty polyline"));
    return p.back();
}

void CAcScrQ3Drawer::WritePolylineLabels(int e, double x, double y)
{
    CAcScrGeneratorImpl& g = *generator;
    if (!pipeLabelsOff)
        g.AddText(x, y, textHeight, Label(e));
    if (!reuseMarksOff) {
        g.AddSetLayer(kLayerDifferentDiameter);
        g.AddColor(7);
        // The mark sits 7 to the right of the pipe label, or takes the label's place when labels
        // are off. Layer and colour are then put back for the pipe drawing that follows.
        g.AddText(x + (pipeLabelsOff ? 0 : 7), y, textHeight, Reuse(e));
        g.AddSetLayer(kLayerCooling);
        g.AddColor(5);
    }
}

// Joint for a group that begins at unit 1. The piece from unit 1 and the run up to the port are
// drawn as lines at once and polyline a stays empty, so DrawPortLines doesn't draw them a second
// time.
void CAcScrQ3Drawer::ReducerJoint1(double x, double y, int a, int last, int k, bool big)
{
    CAcScrGeneratorImpl& g = *generator;
    const Point p = LastPoint(1);
    const double xL = p.x, yL = p.y;
    g.AddInsert(xL + 21, yL, QStringLiteral("E-RJ3"));
    WriteJointLabel(xL + 17, yL + 2, k);
    // When unit 1 stands 7 from the origin both forms give the same x. Going by xL keeps the label
    // at the column if the layout starts further right.
    const double x1 = big ? xL + 0.5 : unitOriginX + 7.5;
    if (!pipeLabelsOff) {
        g.AddText(x1, 94, textHeight, Label(1));
        g.AddText(x + 0.5, yL + 1, textHeight, Label(a));
    }
    if (!reuseMarksOff) {
        const double shift = pipeLabelsOff ? 0 : 7;
        g.AddSetLayer(kLayerDifferentDiameter);
        g.AddColor(7);
        g.AddText(x1 + shift, 94, textHeight, Reuse(1));
        g.AddText(x + 0.5 + shift, yL + 1, textHeight, Reuse(a));
        g.AddSetLayer(kLayerCooling);
        if (!big)
            g.AddColor(5);
    }
    g.AddLinetype(kLinetypeHidden);
    g.AddColor(1);
    g.AddLine(xL + 21, yL, x, yL);
    g.AddLine(x, yL, x, y);
    g.AddLine(xL + 13, yL, xL, yL);
    g.AddLinetype(kLinetypeContinuous);
    g.AddColor(5);
    // The second branch leaves the joint at xL + 13, just below the row. For a pair it goes to the
    // other unit; for a chain that point serves as the port from which the next joint is drawn.
    if (Group(k).kind == 1) {
        DrawUnitTextRow1(xL + 13, yL - 2, last, 1);
    } else {
        const PortGroup next = Group(k + 1);
        DrawReducerJoint2(xL + 13, yL - 2, next.polyline, next.first, next.last, k + 1);
    }
}

void CAcScrQ3Drawer::DrawReducerJoint1(double x, double y, int a, int, int last, int k)
{
    ReducerJoint1(x, y, a, last, k, false);
}

// Draws the joint of a pair, or the first joint of a chain when head is set. The joint connects
// upwards to the port, down to the first unit and sideways to last, which is a unit for a pair but
// may be the next joint's polyline for a chain.
void CAcScrQ3Drawer::PairOrChainHead(double x, double y, int a, int first, int last, int k, bool head)
{
    CAcScrGeneratorImpl& g = *generator;
    const Point p = LastPoint(first);
    const double xL = p.x, yL = p.y, d = xL - x;
    Point joint, branch;
    double second;
    // When the first unit's column is left of the port or at most 10 to its right, there is no
    // room for a joint lying along the row, so an upright one is placed directly under the port.
    if (d <= 10) {
        g.AddInsert(x, yL + 8, QStringLiteral("E-RJ2"));
        WriteJointLabel(x + 3, yL + 5, k);
        joint = {x, yL + 8};
        branch = {x, yL + 3};
        second = x + 2;
    } else {
        // A near column puts the joint 2 right of the port, a far one 23 left of the column. For a
        // pair, d = 30 gives x + 2 and d = 50 gives xL - 23, which is x + 27.
        const double jx = (head ? d < 38 : d < 35) ? x + 2 : xL - 23;
        g.AddInsert(jx, yL, QStringLiteral("E-RJ4"));
        WriteJointLabel(jx + 1, yL - 6, k);
        joint = {jx, yL};
        branch = {jx + 8, yL - 2};
        second = jx + 5;
    }
    // The first unit's line moves one row step down, because the other branch runs along the old
    // row. This must happen before DrawUnitTextRow1 reads the last point to route the line.
    Point& dropped = Poly(first).back();
    dropped.y -= rowStep;
    lowestLabelRow = std::min(lowestLabelRow, dropped.y);
    DrawUnitTextRow2(joint.x, joint.y, x, y, a);
    DrawUnitTextRow1(branch.x, branch.y, first, 1);
    // A chain head has to start the next joint's polyline, which is still empty, while in a pair
    // the other unit's line already exists and is led to the joint.
    if (head)
        DrawUnitTextRow3(last, second, yL);
    else
        DrawUnitTextRow1(second, yL, last, 2);
}

void CAcScrQ3Drawer::DrawReducerJoint2(double x, double y, int a, int first, int last, int k)
{
    PairOrChainHead(x, y, a, first, last, k, false);
}

void CAcScrQ3Drawer::DrawReducerJoint4(double x, double y, int a, int first, int last, int k)
{
    PairOrChainHead(x, y, a, first, last, k, true);
}

void CAcScrQ3Drawer::DrawReducerJoint3(int a, int first, int last, int k)
{
    CAcScrGeneratorImpl& g = *generator;
    const double xF = LastPoint(first).x;
    // A link whose joint polyline was never started (a chain that began at
    // unit 1) starts at its first member's row.
    if (Poly(a).empty())
        Poly(a).push_back(LastPoint(first));
    const Point pa = LastPoint(a);
    const double d = xF - pa.x;
    // Keeps the joint between the end of the incoming line and the column of the first unit. With
    // d = 10 it lies 8 left of the column, with d = 40 it lies 23 left and from 61 on it stays 33
    // left.
    const double jx = d <= 15 ? xF - 8 : d < 61 ? xF - (d - 10) * 0.5 - 8 : xF - 33;
    g.AddInsert(jx, pa.y, QStringLiteral("E-RJ4"));
    WriteJointLabel(jx + 1, pa.y - 6, k);
    // Closes the incoming joint line at this joint; its label was written when the line was
    // started.
    Poly(a).push_back(Point{jx, pa.y});
    Poly(first).back().y -= rowStep;
    DrawUnitTextRow1(jx + 8, pa.y - 2, first, 1);
    DrawUnitTextRow1(jx + 5, pa.y, last, 2);
}

void CAcScrQ3Drawer::DrawUnitTextRow1(double x, double y, int e, int mode)
{
    // A chain of four or more from unit 1 reaches a joint whose line no
    // one started: it starts here, as a chain head starts the next one's.
    if (Poly(e).empty()) {
        DrawUnitTextRow3(e, x, y);
        return;
    }
    const Point p = LastPoint(e);
    // If the line runs to the right from a row below 94, the label goes beside the rising part at
    // x; otherwise it stays in the unit's own column.
    const double labelX = p.x < x && p.y < 94 ? x : p.x;
    WritePolylineLabels(e, labelX + 0.5, std::min(94.0, lowestLabelRow));
    Poly(e).push_back(Point{x, p.y});
    // Mode 1 adds the rise to the joint or port; mode 2 ends in the row itself, where the joint
    // lies at the same height. From (7, 126) to (30, 149), mode 1 adds (30, 126) and (30, 149).
    if (mode == 1)
        Poly(e).push_back(Point{x, y});
}

void CAcScrQ3Drawer::DrawUnitTextRow2(double x1, double y1, double x2, double y2, int e)
{
    std::vector<Point>& p = Poly(e);
    // The exact comparison works because PairOrChainHead passes the very same x for an upright
    // joint; the line is then straight and needs no corner.
    if (x1 == x2) {
        p.push_back(Point{x1, y1});
        p.push_back(Point{x2, y2});
        WritePolylineLabels(e, x2 + 0.5, y1 + 4);
        return;
    }
    p.push_back(Point{x1, y1});
    p.push_back(Point{x2, y1});
    p.push_back(Point{x2, y2});
    // Estimated text width, used to place the label so that it ends before the given point. A run
    // of more than 60 is labelled left of the joint, a rise of more than 10 beside the rise, and
    // anything else left of the port.
    const double w = Label(e).size() * charWidth;
    if (x1 - x2 > 60)
        WritePolylineLabels(e, x1 - w - 2, y1);
    else if (y2 - y1 > 10)
        WritePolylineLabels(e, x2 + 0.5, y1 + 2);
    else
        WritePolylineLabels(e, x2 - w - 1, y1);
}

void CAcScrQ3Drawer::DrawUnitTextRow3(int e, double x, double y)
{
    // Gives a joint's polyline its first point, from which DrawReducerJoint3 later carries on.
    Poly(e).push_back(Point{x, y});
    WritePolylineLabels(e, x + 2, y + 0.5);
}

void CAcScrQ3Drawer::DrawPortLines(int count)
{
    CAcScrGeneratorImpl& g = *generator;
    g.AddSetLayer(kLayerCooling);
    g.AddLinetype(kLinetypeHidden);
    g.AddColor(1);
    // count is the highest polyline number in use. Polylines with fewer than two points draw
    // nothing, which also covers units that belong to another controller's layout.
    for (int i = 1; i <= count; ++i) {
        const std::vector<Point>& p = Poly(i);
        for (size_t s = 1; s < p.size(); ++s)
            g.AddLine(p[s - 1].x, p[s - 1].y, p[s].x, p[s].y);
    }
    g.AddLinetype(kLinetypeContinuous);
    g.AddColor(5);
    g.AddSetLayer(1);
}

void CAcScrQ3Drawer::Finish()
{
    CAcScrGeneratorImpl& g = *generator;
    const double xo = outdoorOriginX, xu = unitOriginX;
    g.AddSetLayer(kLayerControl);
    g.AddLinetype(kLinetypeContinuous);
    g.AddColor(5);
    // For the listed outdoor codes the cable and the pipe start at a different height.
    const double top = InCodes(outdoorCode, {3, 58, 78, 91, 103, 104, 122, 136, 138, 146, 158, 178, 200, 278, 280, 314})
                           ? CAcScrGenerator::kOutdoorRowY
                           : CAcScrGenerator::kLayout193;
    g.AddInsert(CAcScrGenerator::GetLabelStart(xo - 6, xu - 2, QStringLiteral("1.25mmx2(S)"), 1.9), 184.5,
                feetFlag ? QStringLiteral("E-L125SUS") : QStringLiteral("E-L125S"));
    g.AddLine(xo - 6, top, xo - 6, 184);
    g.AddLine(xo - 6, 184, xu - 2, 184);
    g.AddLine(xu - 2, 184, xu - 2, CAcScrGenerator::kUnitRowY - 5);
    g.SelectTextSize(8, 8, &textHeight, &charWidth);
    g.AddSetLayer(1);
    g.AddSetLayer(kLayerCooling);
    g.AddLinetype(kLinetypeHidden);
    g.AddColor(1);
    // Middle of the main controller's port row: with 8 ports it is 17.5 right of the controller,
    // which itself stands 30 right of the unit origin.
    const double xm = (portCount - 1) * 2.5 + xu + 30;
    const double xs = outdoorCode == 122 ? xo - 28 : xo;
    g.AddLine(xs, top, xs, 179);
    g.AddLine(xs, 179, xm, 179);
    g.AddLine(xm, 179, xm, 163);
    g.AddLinetype(kLinetypeContinuous);
    g.AddColor(5);
    AddMainPipeLabels(xo, top, xm);
    g.AddSetLayer(1);
}

void CAcScrQ3Drawer::AddMainPipeLabels(double xo, double yo, double xm)
{
    CAcScrGeneratorImpl& g = *generator;
    // The outdoor pipe symbol is requested even when labels are off; the pipe it returns gives the
    // size for the label at the controller.
    CPipeDevice* pipe = AddOutdoorPipeSymbol(g, system, outdoorCode, xo, yo, textHeight);
    if (!pipeLabelsOff)
        g.AddText(xm + 0.5, 173, textHeight, Numbered("P%d", g.pipingList.GetPipeSymbol(SizeText(pipe))));
    if (!reuseMarksOff) {
        g.AddSetLayer(kLayerDifferentDiameter);
        g.AddColor(7);
        g.AddText(xm + 0.5 + (pipeLabelsOff ? 0 : 7), 173, textHeight, ReuseMarks(system->GetRoot()->Attribute()));
        g.AddColor(5);
    }
}

void CAcScrQ3Drawer::DrawPowerSupply(double x)
{
    DrawSupplyBlocks(*generator, system, indoorUnits, x, outdoorOriginX, true);
}

// --- look-ups ---

int CAcScrQ3Drawer::GetCapacityIndex(int i) { return GetIndoorCapacityIndex(UnitAt(i)); }

int CAcScrQ3Drawer::GetPortValue(int i)
{
    // Fails when Prepare hasn't set the table or when the parser recorded fewer ports than there
    // are units. Units count from 1 and the table from 0.
    if (!portTable || i < 1 || size_t(i) > portTable->size())
        throw CInvalidArgException(QStringLiteral("port table index"));
    return (*portTable)[size_t(i) - 1];
}

int CAcScrQ3Drawer::GetJointSymbol(const QString& model) { return generator->pipingList.GetJointSymbol(model); }

int CAcScrQ3Drawer::GetIndoorPipeSymbol(int i)
{
    const QString text = SizeText(OwnPipe(UnitAt(i)->GetUpstreamPipe()));
    return IsType(system, "HVN") ? generator->pipingList.GetWaterPipeSymbol(text) : generator->pipingList.GetPipeSymbol(text);
}

// Kind 1 is the pipe on the controller's port itself. Otherwise it is the pipe one level further
// down, leading to the first joint beneath the device on that port, and a port without such a
// joint throws. The port must already be counted within its controller.
CPipeDevice* CAcScrQ3Drawer::FindPortPipe(CDevice* controller, int port, int kind)
{
    if (kind == 1)
        return PipeAt(controller, port - 1);
    CDevice* onPort = ChildAt(controller, port - 1);
    const CDeviceArray& children = Children(onPort);
    for (size_t c = 0; c < children.size(); ++c)
        if (Is(children[c], kDeviceTypeJoint))
            return PipeAt(onPort, int(c));
    throw CInvalidArgException(QStringLiteral("a port without its joint"));
}

int CAcScrQ3Drawer::GetPortPipeSymbol(int selector, int port, int kind)
{
    // Selector 1 is the main controller, while 2 and 3 are sub controllers 0 and 1 of the port
    // table. Other values return -1, but a listed controller that can't be found throws.
    CDevice* controller = nullptr;
    if (selector == 1)
        controller = MainController();
    else if (selector == 2 || selector == 3)
        controller = portTable ? portTable->GetSubController(selector - 2) : nullptr;
    else
        return -1;
    if (!controller)
        throw CInvalidArgException(QStringLiteral("sub controller index"));
    CPipeDevice* pipe = OwnPipe(FindPortPipe(controller, NormalizedPort(port), kind));
    const QString text = SizeText(pipe);
    CDevice* far = pipe->GetFedDevice();
    // In an HVN system pipes are numbered in the water list, except the one whose fed device is
    // the outdoor unit.
    if (IsType(system, "HVN") && !Is(far, kDeviceTypeOutdoor))
        return generator->pipingList.GetWaterPipeSymbol(text);
    return generator->pipingList.GetPipeSymbol(text);
}

QString CAcScrQ3Drawer::DrawPortPipeSizes(int selector, int port, int kind)
{
    CDevice* controller = nullptr;
    if (selector == 1)
        controller = MainController();
    else if (selector == 2 || selector == 3)
        controller = portTable ? portTable->GetSubController(selector - 2) : nullptr;
    else
        return QString();
    if (!controller)
        throw CInvalidArgException(QStringLiteral("sub controller index"));
    CPipeDevice* pipe = OwnPipe(FindPortPipe(controller, NormalizedPort(port), kind));
    return ReuseMarks(pipe->GetAttribute());
}

QString CAcScrQ3Drawer::GetPortJointModel(int port, int kind)
{
    std::vector<CDevice*> controllers;
    CDeviceDepthPriIterator walk(system->GetRoot());
    CDeviceFilter filter(kDeviceTypeMainController | kDeviceTypeSubController | kDeviceTypeSingleController
                             | kDeviceTypeHybridController,
                         &walk);
    while (CDevice* c = filter.Next())
        controllers.push_back(c);
    // The controllers are expected in the walk in the same order as the port numbering. Port 20
    // thus takes the second controller found and its port 4.
    const size_t which = port > 32 ? 2 : port > 16 ? 1 : 0;
    if (which >= controllers.size())
        throw CInvalidArgException(QStringLiteral("controller of a port"));
    CDevice* onPort = ChildAt(controllers[which], NormalizedPort(port) - 1);
    if (kind == 1)
        return ModelOf(onPort);
    // Keeps the last joint the walk meets below the port, so for a chain of several joints the
    // earlier ones are passed over.
    CDevice* lastJoint = nullptr;
    CDeviceDepthPriIterator below(onPort);
    CDeviceFilter joints(kDeviceTypeJoint, &below);
    while (CDevice* d = joints.Next())
        lastJoint = d;
    return ModelOf(lastJoint);
}

int CAcScrQ3Drawer::GetPortCount() { return CAcScrGenerator::GetControllerBranchCount(system->GetRoot()); }

// --- main and sub branch controllers ---

namespace {

const std::initializer_list<int> kTwinCodes = {79, 137, 139, 147, 179, 279, 281, 315};

} // namespace

CAcScrBIGQ3Drawer::CAcScrBIGQ3Drawer(CAcScrGeneratorImpl* g) : CAcScrQ3Drawer(g)
{
    spare1 = 0;
    spare2 = 1;
    reducerJointLabelAlways = true;
}

int CAcScrBIGQ3Drawer::MinimumColumns(bool main, int ports)
{
    // Smallest number of columns a controller drawing needs for its port row. -1 means no minimum
    // is set for that port count, and Draw then adds no padding.
    if (main) {
        switch (ports) {
        case 8: return 3;
        case 10: case 13: return 4;
        case 16: return 5;
        default: return -1;
        }
    }
    switch (ports) {
    case 4: return 2;
    case 8: return 3;
    case 16: return 5;
    default: return -1;
    }
}

// The range excludes from and includes to: ColumnsOf(0, 3) covers units 1 to 3 and ColumnsOf(3, 5)
// units 4 and 5. An empty range gives 0.
int CAcScrBIGQ3Drawer::ColumnsOf(int from, int to) const
{
    int columns = 0;
    for (int i = from; i < to; ++i)
        columns += Columns(UnitAt(i + 1));
    return columns;
}

int CAcScrBIGQ3Drawer::OutdoorLevel() const
{
    return InCodes(outdoorCode, {3, 58, 78, 91, 103, 104, 122, 136, 138, 146, 158, 178, 278, 280, 314}) ? 200 : 193;
}

bool CAcScrBIGQ3Drawer::IsTwinCode() const { return InCodes(outdoorCode, kTwinCodes); }

void CAcScrBIGQ3Drawer::Prepare(CSystem* s)
{
    system = s;
    PlaceOf(*generator, &unitOriginX, &outdoorOriginX);
    outdoorCode = generator->outdoorCode;
    auto it = generator->portTables.find(generator->systemIndex);
    if (it == generator->portTables.end() || !it->second) {
        // A page analysis that left the system out: number the ports here.
        it = generator->portTables.emplace(generator->systemIndex, std::make_unique<CDVControllerArray>()).first;
        CQ3Parser().Parse(s, *it->second);
    }
    portTable = it->second.get();
    int feet = 0;
    feetFlag = QuorApp() && QuorApp()->GetUnitFeet(&feet) && feet != 0 ? -1 : 0;
    // Read only after a missing table has been parsed, since the count comes from the table. These
    // flags decide how many layouts run and where each of them ends.
    hasSubController = portTable->subControllerCount >= 1 ? 1 : 0;
    hasSecondSubController = portTable->subControllerCount >= 2 ? 1 : 0;
    CollectIndoorUnits();
    hasGroupRemoteControllers = HasGroupRemoteControllers();
    const COutDoorSpec* outdoor = CAcScrGeneratorImpl::OutdoorSpecOf(s);
    pipeLabelsOff = IsZvFamilySystem(s) && generator->replacePipeListChoice != 0 ? 1 : 0;
    reuseMarksOff = generator->replaceSymbolChoice == 0 && outdoor && drawing_columns::ReusesExistingPipes(*outdoor) ? 0 : 1;
}

void CAcScrBIGQ3Drawer::Draw(CSystem* s)
{
    Prepare(s);
    const int n = s->CountIndoorUnits();
    const QString outdoorModel = ModelOf(s->GetRoot());
    sub1ConnectionX = 0;
    int m = 0, w1 = 0, w2 = 0, e = 0, mainPorts = 0, sub1Ports = 0, u1 = 0;
    CDeviceDepthPriIterator walk(s->GetRoot());
    CDeviceFilter filter(kDeviceTypeMainController | kDeviceTypeSubController | kDeviceTypeSingleController, &walk);
    CDevice* main = filter.Next();
    CDevice* sub = main ? filter.Next() : nullptr;
    if (main) {
        const CDeviceArray& ports = Children(main);
        // The sub controllers hang on the last port of the main one, so its units are taken off
        // the main controller's share. Without a sub controller LayoutUnits ignores m and runs to
        // n.
        m = main->CountIndoorUnits() - (ports.empty() || !ports.back() ? 0 : ports.back()->CountIndoorUnits());
        u1 = ColumnsOf(0, m);
        auto* spec = dynamic_cast<CDVcontrollerParentSpec*>(main->GetSpec());
        mainPorts = spec ? spec->m_portCount : 0;
        const int minimum = MinimumColumns(true, mainPorts);
        // Columns still lacking for the main controller's width, negative when the units already
        // take more. 10 ports need 4 columns, so 3 columns of units give 1 and 6 columns give -2.
        w1 = minimum >= 0 ? minimum - u1 : 0;
    }
    int u2 = 0;
    if (sub) {
        e = m + sub->CountIndoorUnits();
        u2 = ColumnsOf(m, e);
        auto* spec = dynamic_cast<CDVcontrollerSlaveSpec*>(sub->GetSpec());
        sub1Ports = spec ? spec->m_portCount : 0;
        const int minimum = MinimumColumns(false, sub1Ports);
        w2 = minimum >= 0 ? minimum - u2 : 0;
    }
    // c1 and c2 are the column offsets of the first and second sub controller. Say the main one
    // has 3 unit columns and 10 ports, and the first sub controller 1 unit column and 4 ports: w1
    // and w2 are both 1, so c1 is 4 and c2 is 4 + 1 + 1 = 6.
    c1 = w1 > 0 ? u1 + w1 : u1;
    c2 = (e > 0 ? ColumnsOf(0, e) : 0) + std::max(w1, 0) + std::max(w2, 0);
    capacityIndexes.assign(size_t(std::max(n, 0)) + 1, 0);
    for (int i = 1; i <= n; ++i)
        capacityIndexes[size_t(i)] = GetCapacityIndex(i);
    DrawPowerSupply(unitOriginX);
    DrawControllerUnits(outdoorModel, n, m, w1, w2, e, sub1Ports);
    LayoutMainAndSubs(outdoorModel, n, m, w1, w2, e, mainPorts);
    DrawOutdoorTwinning(outdoorOriginX, unitOriginX);
}

void CAcScrBIGQ3Drawer::DrawControllerUnits(const QString&, int n, int m, int w1, int w2, int e, int sub1Ports)
{
    CAcScrGeneratorImpl& g = *generator;
    g.SelectTextSize(8, 8, &textHeight, &charWidth);
    portPitch = 5;
    rowStep = 3;
    const double y = CAcScrGenerator::kLayout149 - 10;
    g.AddLinetype(kLinetypeContinuous);
    g.AddColor(5);
    PipeAt(system->GetRoot(), 0);
    // The main layout comes first because it clears the port totals and sets portCount,
    // controllerX and mainUnitLimit, which the sub layouts and LayoutMainAndSubs use.
    LayoutUnits(n, m, 16, y);
    if (hasSubController)
        LayoutSub1Units(n, m, 16, y, w1, e, sub1Ports);
    if (hasSecondSubController)
        LayoutSub2Units(n, e, 16, y, w1, w2);
}

void CAcScrBIGQ3Drawer::LayoutUnits(int n, int m, int rowLimit, double y)
{
    Layout l;
    l.lastUnit = hasSubController ? m : n;
    l.firstColumnX = unitOriginX + 7;
    l.controller = MainController();
    l.controllerX = unitOriginX + 30;
    // The merge symbol is left to LayoutMainAndSubs, which tests the ports of all controllers
    // together and inserts it once.
    l.mergeSymbol = false;
    l.waterLabels = false;
    l.hvnReducer = true;
    l.presetPortJoints = InCodes(outdoorCode, {58, 78, 79, 91, 121, 122, 123, 136, 137, 138, 139, 146, 147, 158, 178,
                                                179, 278, 279, 280, 281, 314, 315});
    mainUnitLimit = l.lastUnit;
    RunLayout(l, n, rowLimit, y);
}

void CAcScrBIGQ3Drawer::LayoutSub1Units(int n, int m, int rowLimit, double y, int w1, int e, int)
{
    CDevice* controller = portTable->GetSubController(0);
    if (!controller)
        throw CInvalidArgException(QStringLiteral("sub controller index"));
    if (w1 > 0 && sub1ConnectionX == 0)
        sub1ConnectionX = unitOriginX + 28.0 * c1 - 10;
    Layout l;
    // Unit numbers run on from the main controller's share, and the layout starts c1 columns
    // further right. With c1 = 4 the first unit stands at the origin + 119.
    l.firstUnit = m + 1;
    l.lastUnit = hasSecondSubController ? e : n;
    l.firstColumnX = unitOriginX + 7 + 28.0 * c1;
    l.controller = controller;
    l.portBase = 17;
    l.controllerX = unitOriginX + 30 + 28.0 * c1;
    l.cableLabel = false;
    l.selector = 2;
    l.sequenceBase = mainUnitLimit;
    // Keeps the main controller's port totals, port count and position from being overwritten.
    l.main = false;
    l.mergeSymbol = false;
    l.waterLabels = false;
    l.hvnReducer = true;
    l.onControlLayer = true;
    RunLayout(l, n, rowLimit, y);
}

void CAcScrBIGQ3Drawer::LayoutSub2Units(int n, int e, int rowLimit, double y, int, int)
{
    CDevice* controller = portTable->GetSubController(1);
    if (!controller)
        throw CInvalidArgException(QStringLiteral("sub controller index"));
    Layout l;
    // Takes the units left after the first sub controller, on ports counted from 33, and starts c2
    // columns right of the origin.
    l.firstUnit = e + 1;
    l.lastUnit = n;
    l.firstColumnX = unitOriginX + 7 + 28.0 * c2;
    l.controller = controller;
    l.portBase = 33;
    l.controllerX = unitOriginX + 30 + 28.0 * c2;
    l.cableLabel = false;
    l.selector = 3;
    l.sequenceBase = mainUnitLimit;
    l.main = false;
    l.mergeSymbol = false;
    l.waterLabels = false;
    l.hvnReducer = true;
    l.onControlLayer = true;
    RunLayout(l, n, rowLimit, y);
}

void CAcScrBIGQ3Drawer::EndLayout(const Layout& l, int count)
{
    if (l.onControlLayer)
        DrawPortLinesOnControlLayer(count);
    else
        DrawPortLines(count);
}

void CAcScrBIGQ3Drawer::DrawPortLinesOnControlLayer(int count)
{
    generator->AddSetLayer(kLayerControl);
    DrawPortLines(count);
    generator->AddSetLayer(1);
}

void CAcScrBIGQ3Drawer::DrawReducerJoint1(double x, double y, int a, int, int last, int k)
{
    ReducerJoint1(x, y, a, last, k, true);
}

void CAcScrBIGQ3Drawer::LayoutMainAndSubs(const QString&, int n, int, int, int, int, int mainPorts)
{
    CAcScrGeneratorImpl& g = *generator;
    const double xo = outdoorOriginX, xu = unitOriginX;
    const double yo = OutdoorLevel();
    g.AddSetLayer(kLayerControl);
    g.AddLinetype(kLinetypeContinuous);
    g.AddColor(5);
    g.AddInsert(CAcScrGenerator::GetLabelStart(xo - 6, xu - 2, QStringLiteral("1.25mmx2(S)"), 1.9), 184.5,
                feetFlag ? QStringLiteral("E-L125SUS") : QStringLiteral("E-L125S"));
    const double xt = IsTwinCode() ? xo - 32 : xo - 6;
    g.AddLine(xt, yo, xt, 184);
    g.AddLine(xt, 184, xu - 2, 184);
    g.AddLine(xu - 2, 184, xu - 2, CAcScrGenerator::kUnitRowY - 5);

    g.SelectTextSize(8, 8, &textHeight, &charWidth);
    g.AddSetLayer(kLayerCooling);
    g.AddLinetype(kLinetypeHidden);
    g.AddColor(1);
    // Middle of the main controller's port row, taken from values that the main layout stored.
    const double xm = (portCount - 1) * 2.5 + controllerX;
    const double drop = CAcScrGenerator::kLayout149 + 14;
    if (outdoorCode == 122) {
        g.AddLine(xo - 28, yo, xo - 28, 179);
        g.AddLine(xo - 28, 179, xm, 179);
        g.AddLine(xm, 179, xm, drop);
    } else if (IsTwinCode()) {
        // Twin codes get two pipes running side by side, 1.5 apart, instead of one; the two
        // circles mark the end of the left pipe.
        g.AddLine(xo, yo - 21, xo, 171);
        g.AddLine(xo, 171, xm, 171);
        g.AddLine(xo - 26.5, yo - 20.5, xo - 26.5, 172.5);
        g.AddLine(xo - 26.5, 172.5, xm - 1.5, 172.5);
        g.AddLine(xm, 171, xm, drop);
        g.AddLine(xm - 1.5, 172.5, xm - 1.5, drop);
        g.AddLinetype(kLinetypeContinuous);
        g.AddColor(5);
        g.AddCircle(xm - 1.5, drop, 0.25);
        g.AddCircle(xm - 1.5, drop, 0.5);
    } else {
        g.AddLine(xo, yo, xo, 179);
        g.AddLine(xo, 179, xm, 179);
        g.AddLine(xm, 179, xm, drop);
    }
    g.AddLinetype(kLinetypeContinuous);
    g.AddColor(5);

    AddMainPipeLabels(xo, yo, xm);

    auto column = [xu](int c) { return xu + 28.0 * c; };
    const double markY = CAcScrGenerator::kLayout149 + 11;
    if (hasSubController) {
        g.AddSetLayer(kLayerControl);
        g.AddInsert(column(0) + 27, markY, QStringLiteral("FP-DV-OYA"));
        g.AddInsert(column(c1) + 27, markY, QStringLiteral("FP-PGB-2Oya"));
        if (hasSecondSubController) {
            g.AddInsert(column(c1) + 27, markY, QStringLiteral("FP-PGB-2Ani"));
            g.AddInsert(column(c2) + 27, markY, QStringLiteral("FP-DV-OYA"));
        }
        g.AddSetLayer(1);
        g.AddSetLayer(kLayerCooling);

        g.AddLinetype(kLinetypeHidden);
        g.AddColor(1);
        const double xa = column(c1) - 4;
        // Brings the start of the connecting pipe to 3 right of the main controller's last port.
        // With 8 ports the last one is at xu + 65 and the pipe starts at xu + 68; with 16 ports
        // those are xu + 105 and xu + 108.
        const double k = mainPorts == 8 ? 40 : mainPorts == 10 ? 30 : mainPorts == 13 ? 15 : 0;
        CDevice* sub1 = portTable->GetSubController(0);
        CDevice* sub2 = portTable->GetSubController(1);
        auto upstream = [&](CDevice* d) {
            return Numbered("P%d", g.pipingList.GetPipeSymbol(SizeText(d ? d->GetUpstreamPipe() : nullptr)));
        };
        if (hasSecondSubController) {
            g.AddLine(xu + 108 - k, 157, xa, 157);
            g.AddInsert(xa, CAcScrGenerator::kLayout149 + 6.5, QStringLiteral("FP-BRGP"));
            if ((IsType(system, "Q3") || IsType(system, "WQ3")) && IsRestrictedOutdoorCode(outdoorCode)) {
                CDevice* joint = sub1 ? sub1->GetParent() : nullptr;
                QString kit;
                // If the device above the first sub controller isn't a joint, the cast yields null
                // and the kit name stays empty.
                if (auto* j = dynamic_cast<CJointDevice*>(joint))
                    kit = j->GetJointKitModels();
                g.AddColor(5);
                g.AddText(xa, CAcScrGenerator::kLayout149 + 6.5 - textHeight - 1, textHeight,
                          Numbered("J%d", GetJointSymbol(kit)));
                g.AddColor(1);
            }
            // The pipe to the second sub controller climbs from the joint to 173, crosses above
            // the first sub controller and comes down again at x2.
            const double x2 = column(c2) + 12;
            g.AddLine(xa + 6, 157, column(c1) + 27, 157);
            g.AddLine(xa + 3, 158.5, xa + 3, 173);
            g.AddLine(xa + 3, 173, x2, 173);
            g.AddLine(x2, 173, x2, 157);
            if (!pipeLabelsOff) {
                g.AddLinetype(kLinetypeContinuous);
                g.AddColor(5);
                g.AddText(xa + 8, 157.5, textHeight, upstream(sub1));
                g.AddText(xa + 8, 173.5, textHeight, upstream(sub2));
            }
            // The labels changed line type and colour, so both are set back before the last
            // stretch of pipe.
            g.AddLinetype(kLinetypeHidden);
            g.AddColor(1);
            g.AddLine(x2, 157, column(c2) + 27, 157);
            g.AddCircle(column(c2) + 27, 157, 0.25);
            g.AddCircle(column(c2) + 27, 157, 0.5);
        } else {
            g.AddLine(xu + 108 - k, 157, column(c1) + 27, 157);
        }

        g.AddSetLayer(1);
        for (const double x : {xu + 108 - k, column(c1) + 27}) {
            g.AddCircle(x, 157, 0.25);
            g.AddCircle(x, 157, 0.5);
        }
        if (!pipeLabelsOff) {
            g.AddLinetype(kLinetypeContinuous);
            g.AddColor(5);
            g.AddSetLayer(kLayerCooling);
            // When the first sub controller hangs on a joint, the pipe coming from the main
            // controller ends at that joint, so the joint's upstream pipe gives the size for this
            // label.
            CDevice* fed = sub1 && Is(sub1->GetParent(), kDeviceTypeJoint) ? sub1->GetParent() : sub1;
            g.AddText(column(c1) - 10, 157, textHeight, upstream(fed));
        }
        g.AddSetLayer(kLayerElectricity);
        g.AddLinetype(kLinetypeContinuous);
        g.AddColor(7);
        const std::pair<CDevice*, int> subs[] = {{sub1, c1}, {hasSecondSubController ? sub2 : nullptr, c2}};
        for (const auto& [controller, c] : subs) {
            // A sub controller that is missing or feeds no indoor unit gets no power symbol.
            CIndoorDevice* unit = controller ? FindFirstIndoorUnit(controller) : nullptr;
            if (!unit)
                continue;
            auto* spec = dynamic_cast<CDVcontrollerSlaveSpec*>(controller->GetSpec());
            auto* unitSpec = dynamic_cast<CInDoorSpec*>(unit->GetSpec());
            const QString block = spec ? drawing_columns::PowerBlockName(*spec) : QString();
            const QString unitBlock = unitSpec ? drawing_columns::PowerBlockName(*unitSpec) : QString();
            const double x = xu + 3 + 28.0 * c;
            // With daisy chaining on and the same power block for controller and first unit, a
            // line and circles tie it to the unit's supply instead of adding a second block.
            if (g.daisyChain && block.compare(unitBlock, Qt::CaseInsensitive) == 0) {
                g.AddLine(x, CAcScrGenerator::kUnitSymbolY, x, CAcScrGenerator::kUnitSymbolY + 11);
                g.AddCircle(x, CAcScrGenerator::kUnitSymbolY, 0.25);
                g.AddCircle(x, CAcScrGenerator::kUnitSymbolY, 0.5);
            } else {
                g.AddInsert(x, CAcScrGenerator::kUnitSymbolY + 10, block);
            }
        }
        g.AddLinetype(kLinetypeContinuous);
        g.AddColor(5);
    }

    g.AddSetLayer(kLayerCooling);
    const double threshold = system->GetUlFlag() == 1 ? 65 : 160;
    // Must come after the controller layouts have run, because they fill the port totals. The
    // break keeps it to one symbol for the whole system.
    if (RefrigerantCode() == 0) {
        for (int i = 1; i <= n; ++i)
            if (PortTotal(GetPortValue(i)) > threshold) {
                g.AddInsert(xo + 26, CAcScrGenerator::kLayout149 + 50, QStringLiteral("Q3GORYU"));
                break;
            }
    }
    g.AddSetLayer(1);
}

void CAcScrBIGQ3Drawer::DrawOutdoorTwinning(double xo, double)
{
    if (!IsTwinCode())
        return;
    CAcScrGeneratorImpl& g = *generator;
    g.AddSetLayer(kLayerCooling);
    g.SelectTextSize(8, 8, &textHeight, &charWidth);
    g.AddLinetype(kLinetypeContinuous);
    g.AddColor(5);
    CPipeDevice* pipe = PipeAt(system->GetRoot(), 0);
    const QString model = ModelOf(system->GetRoot());
    QString kit;
    // Without a twinning kit for this model the name stays empty, and the joint symbol is
    // requested for that.
    if (GetTwinningKitCount(model) > 0)
        GetTwinningKitModel(model, &kit, 1);
    const QString t = Numbered("J%d", GetJointSymbol(kit));
    const double top = CAcScrGenerator::kLayout193;
    g.AddText(xo + 2, top - 16, textHeight, t);
    g.widthFactor = 0.6;
    g.AddText(xo - 26.9, top + 2.4, 2, t);
    g.SelectTextSize(8, 8, &textHeight, &charWidth);
    if (!pipeLabelsOff) {
        // Takes a pointer to one of the pipe's size getters, so the four labels below share the
        // steps of reading the text and looking up its number.
        auto symbol = [&](void (CPipeDevice::*column)(QString&)) {
            QString text;
            (pipe->*column)(text);
            return Numbered("P%d", g.pipingList.GetPipeSymbol(text));
        };
        // These three codes leave out the first gas pipe label; the other three labels are written
        // for each twin code.
        if (!InCodes(outdoorCode, {137, 139, 147}))
            g.AddText(xo - 22.8, top + 3.1, textHeight, symbol(&CPipeDevice::GetOutdoorGasSizeText));
        g.AddText(xo - 20, top - 14, textHeight, symbol(&CPipeDevice::GetOutdoorLiquidSizeText));
        g.AddText(xo - 6, top - 6, textHeight, symbol(&CPipeDevice::GetOutdoorGasSizeText2));
        g.AddText(xo + 1, top - 10.8, textHeight, symbol(&CPipeDevice::GetOutdoorLiquidSizeText2));
    }
    g.AddSetLayer(1);
}
