/*
 * Draws the piping and wiring diagram of one air-conditioning system as CAD lines, inserted blocks
 * and text, all sent to the shared generator. Draw resets the per-drawing state, derives the
 * display flags in Prepare, then either walks the device tree or draws a single distribution
 * block, and finally adds the control line. The tree walk is recursive: LayoutUnits dispatches on
 * device type, and unitColumn moves rightwards as indoor units are placed, so visiting order
 * decides horizontal position. Branch boxes leave wiring coordinates behind that the control line
 * reads, so it must come last. CAcScrNKDrawer supplies its own outdoor connection and control
 * line, chosen by outdoor code.
 */
#include "autocad/AcScrKDrawer.h"

#include <cmath>
#include "autocad/AcScrDrawerSupport.h"
#include "autocad/DrawingColumns.h"
#include "calclib/interface/Corvalis.h"
#include "systems/SystemFamily.h"
#include "catalogue/InDoorSpec.h"
#include "catalogue/OutDoorSpec.h"
#include "model/BranchBoxAttribute.h"
#include "model/IndoorDevice.h"

using namespace acdraw;

namespace {

int BranchLevel(CDevice* d) { return int(d->m_branchPath.size()); }

// Each branch level down to the third sits 17.5 units below the one before (153.5, 136, 118.5).
// Any other depth gives 0, the bottom of the coordinate range, so deeper joints have no row of
// their own.
double JointLevelY(CDevice* d)
{
    switch (BranchLevel(d)) {
    case 1: return 153.5;
    case 2: return 136;
    case 3: return 118.5;
    default: return 0;
    }
}

// Boxes may sit two levels deeper than joints and headers; levels 4 and 5 are only 10 units apart.
// Shallower boxes share the joint rows.
double BoxLevelY(CDevice* d)
{
    switch (BranchLevel(d)) {
    case 4: return 108.5;
    case 5: return 98.5;
    default: return JointLevelY(d);
    }
}

bool IsCode(int code, std::initializer_list<int> codes)
{
    for (int c : codes)
        if (c == code)
            return true;
    return false;
}

// Rounds up, so the middle item of an odd count belongs to the left half: 5 gives 3, 4 gives 2.
int Half(int n) { return (n + 1) / 2; }

} // namespace

// Both the refrigerant drop and the control trunk start at this height, so the two stay level when
// an outdoor code uses the other layout.
double CAcScrKDrawer::OutdoorTop() const
{
    return IsCode(generator->outdoorCode, {26, 126, 128}) ? CAcScrGenerator::kLayout193 : CAcScrGenerator::kOutdoorRowY;
}

// The number comes from looking up the size text in the generator's piping list, so the label on
// the drawing refers to that list.
QString CAcScrKDrawer::PipeSymbol(CDevice* device) const
{
    return Numbered("P%d", generator->pipingList.GetPipeSymbol(SizeText(device->GetUpstreamPipe())));
}

QString CAcScrKDrawer::JointSymbol(CDevice* device) const
{
    return Numbered("J%d", generator->pipingList.GetJointSymbol(ModelOf(device)));
}

// Shifts the marks 7 units right when a pipe symbol already occupies (x, y). When it writes, it
// leaves the colour at 7 and the layer on cooling, while the early return changes nothing; callers
// must therefore set the colour again before drawing lines.
void CAcScrKDrawer::WriteMarks(CDeviceAttribute* attribute, double x, double y)
{
    if (!drawReplacementMarks || !attribute)
        return;
    CAcScrGeneratorImpl& g = *generator;
    g.AddSetLayer(kLayerDifferentDiameter);
    g.AddColor(7);
    g.AddText(x + (drawPipeSymbols ? 7 : 0), y, textHeight, ReuseMarks(attribute));
    g.AddSetLayer(kLayerCooling);
}

void CAcScrKDrawer::Draw(CSystem* s)
{
    system = s;
    Prepare(s);
    double o = 0, j = 0;
    PlaceOf(*generator, &o, &j);
    originX = o;
    junctionX = j;
    branchBoxPresent = 0;
    // Zero in both lastWiring coordinates means that no branch box has been wired yet;
    // LayoutBranchBox tests for exactly that. Without this reset a second drawing would link its
    // first box to one from the previous system.
    firstWiringX = firstWiringY = lastWiringX = lastWiringY = 0;
    generator->anchors = TransmissionAnchors();
    if (s->HasSingleDistributionPipe())
        DrawMultiDistribution();
    else
        DrawPipingTree();
    // Has to follow the layout, because it reads branchBoxPresent and the first box's wiring
    // point.
    DrawTransmissionLine(j, o);
}

// Sets the flags that the layout methods read, so it must run before any of them. A system without
// a root device is rejected here with an exception, which is why later code uses GetRoot
// unchecked.
void CAcScrKDrawer::Prepare(CSystem* s)
{
    CDevice* root = s->GetRoot();
    if (!root)
        throw CInvalidArgException(QStringLiteral("a system without its outdoor unit"));
    root->ClearBranchNumbers();
    root->NumberBranches();
    CollectIndoorUnits();
    zvFamily = IsZvFamilySystem(s) ? 1 : 0;
    const COutDoorSpec* outdoor = CAcScrGeneratorImpl::OutdoorSpecOf(s);
    const bool reuse = outdoor && drawing_columns::ReusesExistingPipes(*outdoor);
    reducerRequired = 0;
    // A reducer is considered only for a lone indoor unit connected straight to the outdoor unit.
    // It is needed when either the liquid or the gas diameter differs from the outdoor side; the
    // comparison is exact, with no tolerance.
    if (indoorUnits.size() == 1 && indoorUnits.front()->GetParent() == root) {
        const auto* unit = dynamic_cast<const CInDoorSpec*>(indoorUnits.front()->GetSpec());
        const CDeviceAttribute* a = root->Attribute();
        const bool existing = a && (a->m_nLiquidMark != 0 || a->m_nGasMark != 0);
        // In this family, when existing pipes are reused and the root carries a liquid or gas
        // mark, the sizes are not compared and no reducer is drawn.
        if (unit && a && !(zvFamily && reuse && existing)) {
            const double liquid = zvFamily ? drawing_columns::AlternativeLiquid(*unit) : unit->m_liquidDiameter;
            const double gas = zvFamily ? drawing_columns::AlternativeGas(*unit) : unit->m_gasDiameter;
            reducerRequired = liquid != a->m_dLiquidSize || gas != a->m_dGasSize ? 1 : 0;
        }
    }
    drawPipeSymbols = generator->replacePipeListChoice == 1 && zvFamily ? 0 : 1;
    drawReplacementMarks = generator->replaceSymbolChoice == 0 && reuse ? 1 : 0;
}

void CAcScrKDrawer::DrawPipingTree()
{
    CAcScrGeneratorImpl& g = *generator;
    DrawPowerSupply(originX);
    unitColumn = 0;
    g.SelectTextSize(8, 8, &textHeight, &textWidth);
    g.AddSetLayer(kLayerCooling);
    CDevice* root = system->GetRoot();
    if (Children(root).empty())
        throw CInvalidArgException(QStringLiteral("an outdoor unit without branches"));
    CDevice* first = ChildAt(root, 0);
    // Only the root's first child is laid out; everything else is reached through it. The start
    // point (originX + 7, 169) is also where DrawUnitConnection ends its plain run, so the two
    // must change together.
    LayoutUnits(first, 0, originX + 7, 169);
    DrawUnitConnection(junctionX, originX, first);
}

// Joins the outdoor unit to the first device. Plain systems get a drop to 169 and a run to the
// tree's start point. A branch box directly below the outdoor unit gets its inlet line here, since
// LayoutBranchBox draws one only under a joint or header.
void CAcScrKDrawer::DrawUnitConnection(double j, double o, CDevice* first)
{
    CAcScrGeneratorImpl& g = *generator;
    g.AddSetLayer(kLayerCooling);
    g.AddLinetype(kLinetypeHidden);
    g.AddColor(1);
    g.SelectTextSize(8, 8, &textHeight, &textWidth);
    if (IsCode(g.outdoorCode, {26, 126, 128}) || !Is(first, kDeviceTypeBranchBox)) {
        g.AddLine(j, OutdoorTop(), j, 169);
        g.AddLine(j, 169, o + 7, 169);
    } else {
        const int m = first->CountIndoorUnits();
        const int ports = int(Children(first).size());
        // The offset s repeats the inlet position computed in LayoutBranchBox, measured from the
        // box's first column. With five ports and four units the centre is 28 + 14 = 42, and the
        // inlet is 42 - 1 + 5 = 46. With three ports and two units it is 14 - 1 = 13. Changing the
        // centring there means changing this table too.
        double s = 27;
        if (ports == 3)
            s = m == 2 ? 13 : m == 1 ? 9 : 27;
        else if (ports == 5)
            s = m == 4 ? 46 : m == 3 ? 32 : m == 2 ? 18 : m == 1 ? 14 : 60;
        g.AddLine(j, 200, j, 158);
        g.AddLine(j, 158, o + 7 + s, 158);
        g.AddLine(o + 7 + s, 158, o + 7 + s, 155);
    }
    g.AddLinetype(kLinetypeContinuous);
    g.AddColor(5);
    g.AddSetLayer(1);
}

// Dispatches by device type and is called again by joints, headers and boxes for their children.
// Null devices and other types are ignored and take up no column.
void CAcScrKDrawer::LayoutUnits(CDevice* device, int index, double x, double y)
{
    if (!device)
        return;
    switch (device->GetDeviceType()) {
    case kDeviceTypeIndoor: LayoutIndoor(device, x, y); break;
    case kDeviceTypeJoint: LayoutJoint(device, index, x, y); break;
    case kDeviceTypeHeader: LayoutHeader(device, x, y); break;
    case kDeviceTypeBranchBox: LayoutBranchBox(device, index, x, y); break;
    default: break;
    }
}

// Runs the pipe across from the parent's outlet to the unit's column and down to 82, then advances
// unitColumn by the unit's width. It leaves its own colour and possibly another layer set, so
// callers restore theirs afterwards.
void CAcScrKDrawer::LayoutIndoor(CDevice* unit, double x, double y)
{
    CAcScrGeneratorImpl& g = *generator;
    CDevice* root = system->GetRoot();
    const double ux = ColumnX(unitColumn);
    g.AddLinetype(kLinetypeHidden);
    g.AddColor(1);
    double feed = y;
    if (reducerRequired) {
        g.AddInsert(originX + 7, 153.5, QStringLiteral("E-JNT3"));
        g.AddLine(x, y, x, 163.5);
        g.AddColor(5);
        DrawReducerLabel(originX + 10.5, 156.5, textHeight);
        if (drawPipeSymbols)
            g.AddText(x + 1, 169.5, textHeight, PipeSymbol(unit));
        WriteMarks(root->Attribute(), x + 1, 169.5);
        g.AddColor(1);
        // The reducer sits at 153.5, so the rest of the run continues from there instead of from
        // the parent's outlet height.
        feed = 153.5;
    }
    g.AddLine(x, feed, ux, feed);
    g.AddLine(ux, feed, ux, 82);
    if (drawPipeSymbols) {
        g.AddColor(5);
        QString size;
        if (reducerRequired) {
            // The unit side of the reducer: the size the unit itself takes.
            CPipeDevice pipe(system, root, unit, 0);
            pipe.GetPipeSizeText(size);
        } else {
            size = SizeText(unit->GetUpstreamPipe());
        }
        g.AddText(ux + 1, 102, textHeight, Numbered("P%d", g.pipingList.GetPipeSymbol(size)));
    }
    // With a reducer the marks were already written on the outdoor side above. A unit directly
    // under the root takes the root's attribute, any other unit its own.
    if (!reducerRequired)
        WriteMarks(unit->GetParent() == root ? root->Attribute() : unit->Attribute(), ux + 1, 102);
    // Units inside a branch box do not move this anchor; it keeps the column of the last unit
    // placed outside one.
    if (!insideBranchBox)
        g.anchors.lastUnitColumn = unitColumn;
    unitColumn += Columns(unit);
}

// A first child (index 0) is entered from above, 12 units over the joint; later children are
// entered from the left, 10 units beside it. The column is read before the children are laid out,
// so the joint stands over its leftmost unit.
void CAcScrKDrawer::LayoutJoint(CDevice* joint, int index, double x, double y)
{
    CAcScrGeneratorImpl& g = *generator;
    const double jx = ColumnX(unitColumn);
    const double jy = JointLevelY(joint);
    if (index == 0) {
        g.AddInsert(jx, jy, QStringLiteral("E-JNT1"));
        // Remembered for LayoutBranchBox, which routes a box's inlet differently depending on the
        // joint laid out last.
        g.lastJointKind = 0;
    } else {
        g.AddInsert(jx, jy, QStringLiteral("E-JNT2"));
        g.lastJointKind = 1;
    }
    g.AddColor(5);
    if (index > 0) {
        if (!zvFamily)
            g.AddText(jx - 5, jy + 2, textHeight, JointSymbol(joint));
        if (drawPipeSymbols)
            g.AddText(jx - 13.5, jy + 1.5, textHeight, PipeSymbol(joint));
        WriteMarks(joint->GetAttribute(), jx - 13.5, jy + 1.5);
    } else {
        if (!zvFamily)
            g.AddText(jx + 4, jy + 4, textHeight, JointSymbol(joint));
        if (drawPipeSymbols)
            g.AddText(jx + 2, jy + 10, textHeight, PipeSymbol(joint));
        WriteMarks(joint->GetAttribute(), jx + 2, jy + 10);
    }
    g.AddLinetype(kLinetypeHidden);
    g.AddColor(1);
    if (index == 0)
        g.AddLine(x, y, jx, jy + 12);
    else
        g.AddLine(x, y, jx - 10, jy);
    const CDeviceArray children = Children(joint);
    double cx = jx;
    // Children need separate start points so their runs do not coincide: under a first-child joint
    // they step 2 units to the right, under the others the first child starts 2 units lower.
    for (size_t i = 0; i < children.size(); ++i) {
        if (index == 0) {
            LayoutUnits(children[i], int(i), cx, jy);
            cx += 2;
        } else {
            LayoutUnits(children[i], int(i), jx, i == 0 ? jy - 2 : jy);
        }
    }
}

// Centres the header over its units, then gives each unit its own outlet. Columns are assigned
// while the children are laid out, so the centre must be worked out beforehand from unit counts
// and widths.
void CAcScrKDrawer::LayoutHeader(CDevice* header, double x, double y)
{
    CAcScrGeneratorImpl& g = *generator;
    const double hy = JointLevelY(header);
    const int n = header->CountIndoorUnits();
    const double x0 = ColumnX(unitColumn);
    const int h = Half(n);
    const CDeviceArray children = Children(header);
    double c = x0;
    int k = 1;
    // Walks to the middle unit, adding one 28-unit column each, or 56 for a double-width unit. An
    // even count ends half a column further on: four normal units give 28 + 14 = 42, midway
    // between the second and third columns. Five give 56, exactly the third column.
    for (CDevice* child : children) {
        if (Is(child, kDeviceTypeBranchBox)) {
            const int units = child->CountIndoorUnits();
            c += 28.0 * units;
            k += units;
            if (k >= h)
                break;
        } else if (Is(child, kDeviceTypeIndoor)) {
            const bool wide = CAcScrGenerator::IsDoubleWidth(child);
            if (k >= h) {
                if (n % 2 == 0)
                    c += wide ? 28 : 14;
                break;
            }
            c += wide ? 56 : 28;
            ++k;
        }
    }
    if (n == 1)
        c += 10;
    g.AddLinetype(kLinetypeContinuous);
    g.AddColor(5);
    g.AddRectangle(c - n - 1, hy - 2, c + n + 1, hy + 2);
    if (!zvFamily)
        g.AddText(c, hy + 3, textHeight, Numbered("H%d", g.pipingList.GetHeaderSymbol(ModelOf(header))));
    if (drawPipeSymbols)
        g.AddText(x0 + 2, hy + 3, textHeight, PipeSymbol(header));
    WriteMarks(header->GetAttribute(), x0 + 2, hy + 3);
    g.AddLinetype(kLinetypeHidden);
    g.AddColor(1);
    g.AddLine(x, y, x0, hy);
    g.AddLine(x0, hy, c - n - 1, hy);
    k = 1;
    for (size_t i = 0; i < children.size(); ++i) {
        CDevice* child = children[i];
        const bool box = Is(child, kDeviceTypeBranchBox);
        if (!box && !Is(child, kDeviceTypeIndoor))
            continue;
        // Outlets near the centre drop further before turning, so that inner runs pass beneath the
        // outer ones without crossing them. For four units q is 2, 4, 4, 2; for five it is 2, 4,
        // 6, 4, 2.
        const int q = k <= h ? 2 * k : 2 * (n - k + 1);
        double ox;
        // Outlets are 2 units apart and symmetric about c. Five units give c - 4, c - 2, c, c + 2,
        // c + 4; four give c - 3, c - 1, c + 1, c + 3.
        if (n % 2 == 1)
            ox = c - 2.0 * (h - k);
        else
            ox = k <= h ? c - 1 - 2.0 * (h - k) : c + 1 + 2.0 * (k - h - 1);
        const double oy = hy - 2 - q;
        LayoutUnits(child, box ? int(i) : k, ox, oy);
        // The recursive call has changed linetype and colour, so both are set again before the
        // outlet stub is drawn.
        g.AddLinetype(kLinetypeHidden);
        g.AddColor(1);
        g.AddLine(ox, hy - 2, ox, oy);
        // A box uses as many outlet positions as it has units, which keeps k in step with n, the
        // total unit count.
        k += box ? child->CountIndoorUnits() : 1;
    }
}

// Places the box over the centre of its units, draws its inlet, then handles each port's pipe and
// power wire. The first port also links this box to the previously drawn one. A box without ports
// therefore adds nothing to the wiring state.
void CAcScrKDrawer::LayoutBranchBox(CDevice* box, int index, double xIn, double yIn)
{
    CAcScrGeneratorImpl& g = *generator;
    double by = BoxLevelY(box);
    const double x0 = ColumnX(unitColumn);
    const int n = box->CountIndoorUnits();
    const CDeviceArray ports = Children(box);
    double c = x0;
    int before = 0;
    for (CDevice* child : ports)
        if (Is(child, kDeviceTypeIndoor) && ++before < Half(n))
            c += 28;
    if (n % 2 == 0)
        c += 14;
    if (n == 1)
        c += 10;
    g.AddLinetype(kLinetypeContinuous);
    g.AddColor(5);
    auto* attribute = dynamic_cast<CBranchBoxAttribute*>(box->Attribute());
    const QString block = attribute && attribute->GetModelName() == QLatin1String("KAX-MK30") ? QStringLiteral("FP-BB3")
                                                                                             : QStringLiteral("FP-BB5");
    CDevice* parent = box->GetParent();
    const bool onJoint = Is(parent, kDeviceTypeJoint | kDeviceTypeHeader);
    // A box that is not the first child drops one full branch level, leaving room for its
    // siblings' runs.
    if (onJoint && index > 0)
        by -= 17.5;
    g.AddSetLayer(kLayerCooling);
    g.AddInsert(c - 6, by - 12, block + QLatin1String("_1"));
    g.AddSetLayer(1);
    g.AddInsert(c - 6, by - 12, block + QLatin1String("_0"));
    g.AddColor(5);
    if (!zvFamily)
        g.AddText(c + 8, by + 2, textHeight, ModelOf(box));
    if (drawPipeSymbols)
        g.AddText(c - 1, onJoint ? by + 3 : 159, textHeight, PipeSymbol(box));
    WriteMarks(box->GetAttribute(), x0 + 2, by + 3);
    g.AddLinetype(kLinetypeHidden);
    g.AddColor(1);
    const int p = int(ports.size());
    if (onJoint) {
        const double inlet = c - 1 + (p == 5 ? 5 : 0);
        // Matches the separate child outlets of the parent: index 0 feeds 2 units below yIn, index
        // 1 at yIn, and index 2 at 2 units above it.
        const double feed = yIn - (2 - 2.0 * index);
        // When the box top is not below the feed, the pipe must go right, rise above the box and
        // come down into the inlet. Otherwise a horizontal run and a drop are enough.
        if (by + 2 >= feed) {
            g.AddLine(xIn, feed, xIn + 10, feed);
            g.AddLine(xIn + 10, feed, xIn + 10, by + 4);
            g.AddLine(xIn + 10, by + 4, inlet, by + 4);
            g.AddLine(inlet, by - 24, inlet, by + 2);
        } else if (Is(parent, kDeviceTypeJoint) && g.lastJointKind == 0) {
            g.AddLine(xIn, feed, inlet, feed);
            g.AddLine(inlet, feed, inlet, by + 2);
        } else {
            g.AddLine(xIn, yIn, inlet, yIn);
            g.AddLine(inlet, yIn, inlet, by + 2);
        }
    }
    const int hp = Half(p);
    double d = p == 5 ? 2.2 : p <= 2 ? -2.2 : 0;
    insideBranchBox = 1;
    int w = 0;
    for (int j = 0; j < p; ++j) {
        const int k = j + 1;
        const double mj = 2 + 2.0 * j;
        const double tj = 5 + 5.0 * j;
        const double zj = c - 2.0 * hp + 2 + 2.0 * j;
        CDevice* child = ports[size_t(j)];
        if (Is(child, kDeviceTypeIndoor)) {
            // Same staggering as in the header: with five ports the outlets lie 4, 6, 8, 6 and 4
            // units below by, so the runs do not cross.
            const double outletY = k <= hp ? by - 2 - mj : by - 2 - 2.0 * (p - j);
            const double fx = d + zj - 4, fy = outletY - 10;
            g.AddSetLayer(1);
            g.AddLinetype(kLinetypeHidden);
            g.AddColor(1);
            LayoutUnits(child, k, fx, fy);
            g.AddSetLayer(1);
            g.AddLinetype(kLinetypeHidden);
            g.AddColor(1);
            g.AddLine(fx, by - 12, fx, fy);
            // Added to the 2 units in zj, this makes the port pitch 4.85. Ports without an indoor
            // unit add it as well, so later ports keep their places.
            d += 2.85;
            g.AddSetLayer(kLayerElectricity);
            g.AddLinetype(kLinetypeContinuous);
            g.AddColor(7);
            // Read after LayoutUnits has advanced unitColumn, so it belongs to the unit just
            // placed: a value of 1 gives originX + 3.
            const double u = originX - 25 + 28.0 * unitColumn;
            // Taken once from the box's first wired port and then reused, so that the vertical
            // wire runs keep an even spacing instead of each following its own unit.
            if (w == 0)
                w = int(std::trunc(d + zj - 5 - u));
            const double gx = d + zj - 5 - tj;
            const double e = mj + gx - w;
            // From one port to the next, gx falls by 0.15 (2.85 + 2 - 5), and the 0.15 * k term
            // cancels this, so all wires of a box start at the same x. Their vertical parts move
            // 1.85 right per port.
            g.AddLine(gx + 0.15 * k, by - 1 - mj, e, by - 1 - mj);
            g.AddLine(e, by - 1 - mj, e, 89 + mj);
            g.AddLine(e, 89 + mj, u, 89 + mj);
            g.AddLine(u, 89 + mj, u, 82);
        } else {
            d += 2.85;
        }
        if (j != 0)
            continue;
        const double z0 = zj;
        // A box has been wired before, so the power wire continues from its point to this one. If
        // the new box is not high enough above that point, the wire first rises 12 units and comes
        // down on it; otherwise it climbs straight to the new level.
        if (lastWiringX != 0 || lastWiringY != 0) {
            g.AddSetLayer(kLayerElectricity);
            g.AddLinetype(kLinetypeContinuous);
            g.AddColor(7);
            const double a = lastWiringX, b = lastWiringY;
            const double cx = z0 - 15 + d - 5;
            g.AddLine(a, b, a - 4, b + 4);
            if (b + 12 >= by - 1) {
                g.AddLine(a - 4, b + 4, a - 4, b + 12);
                g.AddLine(a - 4, b + 12, cx, b + 12);
                g.AddLine(cx, b + 12, cx, by - 1);
            } else {
                g.AddLine(a - 4, b + 4, a - 4, by - 1);
                g.AddLine(a - 4, by - 1, cx, by - 1);
            }
            g.AddLine(cx, by - 1, z0 - 10 + d, by - 1);
            lastWiringX = z0 - 10 + d;
            // Stored 4 units below the arrival point, so the next link leaves lower than this one
            // came in. The control tick adds 6 to it and lands at by + 1, the same height that
            // firstWiringY + 2 gives on the first box.
            lastWiringY = by - 5;
            g.AddSetLayer(kLayerControl);
            g.AddColor(5);
            const double f = firstWiringX, fy = firstWiringY;
            g.AddLine(f, fy + 2, f - 3, fy + 5);
            g.AddLine(f - 3, fy + 5, f - 3, fy + 4);
            g.AddLine(f - 3, fy + 5, f - 2, fy + 5);
            const double la = lastWiringX, lb = lastWiringY;
            g.AddLine(la, lb + 6, la - 3, lb + 9);
            g.AddLine(la - 3, lb + 9, la - 3, lb + 8);
            g.AddLine(la - 3, lb + 9, la - 2, lb + 9);
        } else {
            branchBoxPresent = 1;
            firstWiringX = lastWiringX = z0 + d - 10;
            firstWiringY = lastWiringY = by - 1;
        }
    }
    insideBranchBox = 0;
}

// Used instead of the tree walk when one distribution pipe serves the system. The number of indoor
// units selects the block, for example E-NB3 for three, and the size labels follow at the 28-unit
// column pitch.
void CAcScrKDrawer::DrawMultiDistribution()
{
    CAcScrGeneratorImpl& g = *generator;
    g.AddSetLayer(kLayerCooling);
    g.AddLinetype(kLinetypeHidden);
    g.AddColor(5);
    g.SelectTextSize(8, 8, &textHeight, &textWidth);
    const int n = int(indoorUnits.size());
    g.AddInsert(junctionX, 200, Numbered("E-NB%d", n));
    for (int i = 0; i < n; ++i) {
        QString size;
        indoorUnits[size_t(i)]->GetPipeSizeText(size);
        g.AddText(originX + 8 + 28.0 * i, 104, textHeight, Numbered("P%d", g.pipingList.GetPipeSymbol(size)));
    }
    g.AddText(junctionX + 14, 213, textHeight,
              Numbered("J%d", g.pipingList.GetJointSymbol(QStringLiteral("BQJ-S65"))));
    g.AddSetLayer(1);
}

void CAcScrKDrawer::DrawPowerSupply(double o)
{
    DrawSupplyBlocks(*generator, system, indoorUnits, o, junctionX, true);
}

// Draws only the trunk and, if a branch box exists, its power feed. The remaining control line
// points are stored in the generator's anchors. Without a box the wiring point is still (0, 0), so
// boxFeed becomes (0, 2) and the tap fields keep their reset values.
void CAcScrKDrawer::DrawTransmissionLine(double j, double o)
{
    CAcScrGeneratorImpl& g = *generator;
    g.AddSetLayer(kLayerControl);
    g.AddLinetype(kLinetypeContinuous);
    g.AddColor(5);
    double h = 0, w = 0;
    g.SelectTextSize(10, 10, &h, &w);
    const double lx = CAcScrGenerator::GetLabelStart(j - 6, o - 2, QStringLiteral("1.25mmx2(S)"), 1.9);
    g.AddInsert(lx, 184.5, g.feetUnits ? QStringLiteral("E-L125SUS") : QStringLiteral("E-L125S"));
    g.AddLine(j - 6, OutdoorTop(), j - 6, 184);
    TransmissionAnchors& a = g.anchors;
    a.trunkX = j - 6;
    a.trunkBottomY = 184;
    a.riserX = o - 2;
    a.boxFeedX = firstWiringX;
    a.boxFeedY = firstWiringY + 2;
    a.lineEndX = o - 2;
    a.lineEndY = CAcScrGenerator::kUnitRowY - 5;
    if (branchBoxPresent) {
        g.AddSetLayer(kLayerElectricity);
        g.AddLinetype(kLinetypeContinuous);
        g.AddColor(7);
        g.AddLine(j - 8, 200, j - 8, 189);
        g.AddLine(j - 8, 189, o - 5, 189);
        g.AddLine(o - 5, 189, o - 5, firstWiringY);
        g.AddLine(o - 5, firstWiringY, firstWiringX, firstWiringY);
        g.AddSetLayer(kLayerControl);
        g.AddLinetype(kLinetypeContinuous);
        g.AddColor(5);
        a.tapX = o - 2;
        a.tapY = firstWiringY + 2;
        a.tapEndX = firstWiringX;
    }
    g.AddSetLayer(1);
}

// --- modules joined by a distributor ---

namespace {

enum class ModuleGroup { kDistributor, kTwo, kThree, kSinglePair, kCombined, kOther };

// Sorts outdoor codes by how their modules are labelled; a code not listed here falls into kOther.
// Both drawing methods below depend on it, so a new code affects pipe labels and cable position
// together.
ModuleGroup GroupOf(int code)
{
    if (IsCode(code, {13, 22, 53}))
        return ModuleGroup::kDistributor;
    if (IsCode(code, {62, 71, 84, 132, 142, 184, 187, 192, 232, 302, 305}))
        return ModuleGroup::kTwo;
    if (IsCode(code, {63, 85, 133, 143, 185, 188, 193, 233, 303, 306}))
        return ModuleGroup::kThree;
    if (code == 52)
        return ModuleGroup::kSinglePair;
    if (code == 127)
        return ModuleGroup::kCombined;
    return ModuleGroup::kOther;
}

// Takes the getter as a member pointer so one helper serves all size columns. The pipe must not be
// null.
QString Size(CPipeDevice* pipe, void (CPipeDevice::*column)(QString&))
{
    QString text;
    (pipe->*column)(text);
    return text;
}

} // namespace

// Ends at the same (o + 7, 169) point where the device tree begins. The device argument is unused,
// because the route depends only on the outdoor code.
void CAcScrNKDrawer::DrawUnitConnection(double j, double o, CDevice*)
{
    CAcScrGeneratorImpl& g = *generator;
    const int code = g.outdoorCode;
    g.AddSetLayer(kLayerCooling);
    g.AddLinetype(kLinetypeHidden);
    g.AddColor(1);
    g.SelectTextSize(8, 8, &textHeight, &textWidth);
    if (code == 127) {
        g.AddLine(j - 28, 200, j - 28, 169);
        g.AddLine(j - 28, 169, o + 7, 169);
    } else {
        g.AddLine(j, 175, j, 169);
        g.AddLine(j, 169, o + 7, 169);
    }
    g.AddLinetype(kLinetypeContinuous);
    g.AddColor(5);
    CPipeDevice* pipe = PipeAt(system->GetRoot(), 0);
    auto symbol = [&](void (CPipeDevice::*column)(QString&)) {
        return Numbered("P%d", g.pipingList.GetPipeSymbol(Size(pipe, column)));
    };
    // Right-aligns by estimating the width as characters times textWidth, so it relies on the
    // SelectTextSize call above.
    auto right = [&](const QString& text, double x, double y) {
        g.AddText(x - text.size() * textWidth, y, textHeight, text);
    };
    auto kitSymbol = [&](const QString& kit) { return Numbered("J%d", g.pipingList.GetJointSymbol(kit)); };
    // The same condition under which Prepare turns off the pipe symbols. It hides the module sizes
    // of most groups, but kit symbols, the single pair and the combined pipe are still labelled.
    const bool hideModules = g.replacePipeListChoice == 1 && zvFamily;
    const QString model = ModelOf(system->GetRoot());
    auto other = [&] {
        if (hideModules)
            return;
        right(symbol(&CPipeDevice::GetOutdoorGasSizeText), j - 30, 187);
        right(symbol(&CPipeDevice::GetOutdoorLiquidSizeText), j - 21, 179);
        g.AddText(j + 1, 182.2, textHeight, symbol(&CPipeDevice::GetOutdoorLiquidSizeText2));
    };
    switch (GroupOf(code)) {
    case ModuleGroup::kDistributor:
        g.AddText(j + 2, 177, textHeight, kitSymbol(QStringLiteral("Distributor")));
        other();
        break;
    case ModuleGroup::kTwo: {
        QString kit;
        if (code == 71)
            kit = QStringLiteral("BQJ-RP400BK");
        else
            GetTwinningKitModel(model, &kit, 1);
        g.AddText(j + 2, 177, textHeight, kitSymbol(kit));
        if (!hideModules) {
            right(symbol(&CPipeDevice::GetOutdoorGasSizeText), j - 28, 187);
            right(symbol(&CPipeDevice::GetOutdoorLiquidSizeText), j - 20, 188);
            g.AddText(j - 6, 187, textHeight, symbol(&CPipeDevice::GetOutdoorGasSizeText2));
            g.AddText(j + 1, 182.2, textHeight, symbol(&CPipeDevice::GetOutdoorLiquidSizeText2));
        }
        break;
    }
    case ModuleGroup::kThree: {
        QString kit;
        GetTwinningKitModel(model, &kit, 1);
        g.AddText(j + 2, 177, textHeight, kitSymbol(kit));
        g.AddText(j - 20, 177, textHeight, kitSymbol(kit));
        if (!hideModules) {
            right(symbol(&CPipeDevice::GetOutdoorGasSizeText), j - 52, 187);
            right(symbol(&CPipeDevice::GetOutdoorLiquidSizeText), j - 44, 188);
            g.AddText(j - 30, 188, textHeight, symbol(&CPipeDevice::GetOutdoorGasSizeText2));
            g.AddText(j - 23, 188, textHeight, symbol(&CPipeDevice::GetOutdoorLiquidSizeText2));
            g.AddText(j - 12, 179.2, textHeight, symbol(&CPipeDevice::GetOutdoorGasSizeText4));
            g.AddText(j - 10, 182.2, textHeight, symbol(&CPipeDevice::GetOutdoorLiquidSizeText4));
            g.AddText(j - 6, 187, textHeight, symbol(&CPipeDevice::GetOutdoorGasSizeText3));
            g.AddText(j + 1, 187, textHeight, symbol(&CPipeDevice::GetOutdoorLiquidSizeText3));
        }
        break;
    }
    case ModuleGroup::kSinglePair:
        right(symbol(&CPipeDevice::GetOutdoorGasSizeText), j - 30, 187);
        right(symbol(&CPipeDevice::GetOutdoorLiquidSizeText), j - 21, 179);
        break;
    case ModuleGroup::kCombined:
        right(symbol(&CPipeDevice::GetOutdoorPipeSizeText), j - 18, 187);
        break;
    case ModuleGroup::kOther:
        other();
        break;
    }
    g.AddSetLayer(1);
}

void CAcScrNKDrawer::DrawTransmissionLine(double j, double o)
{
    CAcScrGeneratorImpl& g = *generator;
    const int code = g.outdoorCode;
    g.AddSetLayer(kLayerControl);
    g.AddLinetype(kLinetypeContinuous);
    g.AddColor(5);
    double h = 0, w = 0;
    g.SelectTextSize(10, 10, &h, &w);
    const ModuleGroup group = GroupOf(code);
    double lx = j - 8;
    // The cable starts further left for wider module groups. Code 53 takes the two-module offset
    // here although its pipe labels follow the distributor group.
    if (group == ModuleGroup::kTwo || code == 53)
        lx = j - 32;
    else if (group == ModuleGroup::kThree)
        lx = j - 56;
    const double label = CAcScrGenerator::GetLabelStart(lx, o - 2, QStringLiteral("1.25mmx2(S)"), 1.9);
    g.AddInsert(label, 175.5, g.feetUnits ? QStringLiteral("E-L125SUS") : QStringLiteral("E-L125S"));
    if (code == 127) {
        g.AddLine(lx + 2, 200, lx + 2, 175);
        g.AddLine(lx + 2, 175, o - 2, 175);
    } else {
        g.AddLine(lx, 193, lx, 175);
        g.AddLine(lx, 175, o - 2, 175);
    }
    g.AddLine(o - 2, 175, o - 2, CAcScrGenerator::kUnitRowY - 5);
    g.AddSetLayer(1);
}
