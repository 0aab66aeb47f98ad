/*
 * Draws a system with one or two branch units: boxes, pipes to the indoor units, then the feed
 * pipes and wiring. Draw finds the units and shares them through members, DrawBranchUnits sets the
 * text size and spacings and draws the boxes, and DrawPipingAndWiring comes last because it reads
 * those spacings. RunsOf works out the pipe geometry for both steps, so wires are placed against
 * the very lines the pipes took; the box and unit positions passed to it have to agree in both.
 */
#include "autocad/AcScrTenzaroDrawer.h"

#include "autocad/AcScrDrawerSupport.h"
#include "catalogue/BranchBoxSpec.h"
#include "model/IndoorDevice.h"

using namespace acdraw;

namespace {

struct BranchUnitRecord {
    int ports = 0;
    QString symbol, model;
};

// Without a branch box spec only the model is filled, through ModelOf; ports stays 0 and symbol
// stays empty.
BranchUnitRecord RecordOf(CDevice* d)
{
    BranchUnitRecord r;
    if (auto* spec = dynamic_cast<CBranchBoxSpec*>(d ? d->GetSpec() : nullptr)) {
        r.ports = spec->m_branchCount;
        r.symbol = spec->m_nameText;
        r.model = spec->GetModelName();
    } else {
        r.model = ModelOf(d);
    }
    return r;
}

} // namespace

void CAcScrTenzaroDrawer::Prepare(CSystem* s)
{
    system = s;
    CollectIndoorUnits();
    PlaceOf(*generator, &originX, &connectionX);
}

// A joint directly under the root means that its first two children are the branch units;
// otherwise the root's first child is the only one. The root must have that child, since
// firstBranchUnit is used at once.
void CAcScrTenzaroDrawer::Draw(CSystem* s)
{
    system = s;
    Prepare(s);
    CDevice* first = ChildAt(s->GetRoot(), 0);
    joint = nullptr;
    if (Is(first, kDeviceTypeJoint)) {
        joint = first;
        firstBranchUnit = ChildAt(first, 0);
        secondBranchUnit = ChildAt(first, 1);
    } else {
        firstBranchUnit = first;
        secondBranchUnit = nullptr;
    }
    const int c1 = firstBranchUnit->CountIndoorUnits();
    // Set before DrawBranchUnits, which leads to the second unit's runs being laid out from it.
    secondUnits = secondBranchUnit ? secondBranchUnit->CountIndoorUnits() : 0;
    // Room left over from the three columns kept for the first branch unit. It is negative when
    // that unit feeds more than three, so its users clamp it at 0.
    const int spare = 3 - c1;
    DrawBranchUnits(spare);
    DrawPipingAndWiring(c1, spare, secondBranchUnit != nullptr);
}

void CAcScrTenzaroDrawer::DrawBranchUnits(int spare)
{
    CAcScrGeneratorImpl& g = *generator;
    g.SelectTextSize(8, 8, &textHeight, &textWidth);
    portPitch = 5;
    runStep = 3;
    const double level = CAcScrGenerator::kLayout149;
    g.AddLinetype(kLinetypeContinuous);
    g.AddColor(5);
    DrawFirstBranchUnit(level);
    if (secondBranchUnit)
        DrawSecondBranchUnit(level, spare, firstBranchUnit->CountIndoorUnits());
}

std::vector<CAcScrTenzaroDrawer::UnitRun> CAcScrTenzaroDrawer::RunsOf(CDevice* unit, double boxX, double firstUnitX,
                                                                      int total, bool second) const
{
    std::vector<UnitRun> runs;
    const CDeviceArray& ports = Children(unit);
    int u = 0;
    double xu = firstUnitX;
    for (size_t k = 0; k < ports.size(); ++k) {
        CDevice* child = ports[k];
        // k counts each port while u counts only indoor units, so an unused port leaves a gap
        // under the box but not in the row of units, which stand 28 apart.
        if (!Is(child, kDeviceTypeIndoor))
            continue;
        UnitRun r;
        r.unit = child;
        r.port = boxX + portPitch * double(k);
        r.twoPort = child->GetTwoPortJoint() != nullptr;
        // A two-port joint hangs below its port, so the pipe starts 2.5 to the right, midway to
        // the next port, and at 139 instead of 149.
        r.x = r.twoPort ? r.port + 2.5 : r.port;
        r.top = r.twoPort ? 139 : 149;
        // After the first unit, later units run higher, one runStep apart. A pipe going right thus
        // passes under the next port's pipe, which has already turned off above it. With three
        // units the first box uses 136, 129 and 132; the second uses 136, 126 and 129.
        r.run = u == 0 ? 136 : second ? 132 - runStep * (total - u) : 132 - runStep * (total - u - 1);
        r.unitX = xu;
        runs.push_back(r);
        ++u;
        xu += 28;
    }
    return runs;
}

void CAcScrTenzaroDrawer::DrawUnitsOf(CDevice* unit, double boxX, double firstUnitX, int total, bool second)
{
    CAcScrGeneratorImpl& g = *generator;
    for (const UnitRun& r : RunsOf(unit, boxX, firstUnitX, total, second)) {
        g.AddColor(5);
        QString size;
        // The cast relies on RunsOf keeping only indoor devices.
        static_cast<CIndoorDevice*>(r.unit)->GetPipeSizeText(size);
        g.AddText(r.unitX + 0.5, 104, 2.5, Numbered("P%d", g.pipingList.GetPipeSymbol(size)));
        g.AddLinetype(kLinetypeHidden);
        g.AddColor(1);
        if (r.twoPort) {
            g.AddInsert(r.port, 149, QStringLiteral("E-RJ1"));
            g.AddColor(5);
            const auto symbol = g.pipingList.GetJointSymbol(QStringLiteral("KAX-AK52YP-E"));
            g.AddText(r.port + 4, 140, 2.5, Numbered("J%d", symbol));
            g.AddColor(1);
        }
        g.AddLine(r.x, r.top, r.x, r.run);
        g.AddLine(r.x, r.run, r.unitX, r.run);
        g.AddLine(r.unitX, r.run, r.unitX, 82);
    }
    g.AddLinetype(kLinetypeContinuous);
    g.AddColor(5);
    g.AddSetLayer(1);
}

// The first unit's wire leaves the branch unit's terminal on its left and
// runs down left of every pipe. Every other unit's terminal lies between its
// own pipe and the previous unit's, which close that room up to the branch
// unit's bottom: its wire leaves the branch unit there, half a port left of
// the unit's port, and turns to the unit midway between two runs. A unit
// whose pipe turns right is reached under that run and over the previous
// unit's run, which lies one step lower; one whose pipe turns left (or runs
// straight) is reached over its own run, left of its pipe's drop.
void CAcScrTenzaroDrawer::WireUnits(int m, const std::vector<UnitRun>& runs, double start, double firstWireX,
                                    double firstTurnX)
{
    CAcScrGeneratorImpl& g = *generator;
    double yH = 160, yL = 91, xU = firstWireX, xV = firstTurnX;
    for (int k = 0; k < m; ++k) {
        for (int layer : {kLayerControl, kLayerElectricity}) {
            g.AddSetLayer(layer);
            // The first unit, and a unit with no entry in runs, is reached round the left side.
            // The steps at the end of the loop are taken for every k, so each such wire gets its
            // own lane.
            if (k == 0 || size_t(k) >= runs.size()) {
                g.AddLine(start, yH, xV, yH);
                g.AddLine(xV, yH, xV, yL);
                g.AddLine(xV, yL, xU, yL);
                g.AddLine(xU, yL, xU, 82);
            } else {
                const UnitRun& r = runs[size_t(k)];
                const double xs = r.port - portPitch / 2;
                // In a first box with units on its first three ports, the third has its port at
                // originX + 40 and its run at 132. Its wire leaves the box at originX + 37.5 and
                // crosses at 130.5, between that run and the second unit's at 129.
                const double y = r.unitX > r.x ? r.run - runStep / 2 : r.run + runStep / 2;
                g.AddLine(xs, 149, xs, y);
                g.AddLine(xs, y, xU, y);
                g.AddLine(xU, y, xU, 82);
            }
        }
        yH -= 2;
        yL += 2;
        xV += 2;
        xU += 28;
    }
}

void CAcScrTenzaroDrawer::DrawFirstBranchUnit(double level)
{
    CAcScrGeneratorImpl& g = *generator;
    const BranchUnitRecord r = RecordOf(firstBranchUnit);
    const double x = originX + 30;
    g.AddSetLayer(kLayerCooling);
    g.AddInsert(x, level, r.symbol + QLatin1String("_1"));
    g.AddSetLayer(1);
    g.AddInsert(x, level, r.symbol + QLatin1String("_0"));
    double h = 0, w = 0;
    g.SelectTextSize(7, 7, &h, &w);
    g.AddText(originX + 32 + 2.5 * (r.ports - 1), 165, 2.5, r.model);
    g.SelectTextSize(8, 8, &textHeight, &textWidth);
    g.AddSetLayer(kLayerCooling);
    DrawUnitsOf(firstBranchUnit, x, originX + 7, firstBranchUnit->CountIndoorUnits(), false);
}

void CAcScrTenzaroDrawer::DrawSecondBranchUnit(double level, int spare, int firstUnits)
{
    CAcScrGeneratorImpl& g = *generator;
    const BranchUnitRecord r = RecordOf(secondBranchUnit);
    // Equals the larger of firstUnits and 3. With two units on the first box, spare is 1 and s is
    // 3, so this box starts at originX + 114.
    const int s = firstUnits + std::max(spare, 0);
    const double x = originX + 30 + 28.0 * s;
    g.AddSetLayer(kLayerCooling);
    g.AddInsert(x, level, r.symbol + QLatin1String("_1"));
    g.AddSetLayer(1);
    g.AddInsert(x, level, r.symbol + QLatin1String("_0"));
    double h = 0, w = 0;
    g.SelectTextSize(7, 7, &h, &w);
    g.AddText(originX + 32 + 28.0 * s + 2.5 * r.ports, 165, 2.5, r.model);
    g.SelectTextSize(8, 8, &textHeight, &textWidth);
    g.AddSetLayer(kLayerCooling);
    DrawUnitsOf(secondBranchUnit, x, originX + 7 + 28.0 * s, secondUnits, true);
}

void CAcScrTenzaroDrawer::DrawPipingAndWiring(int c1, int spare, bool second)
{
    CAcScrGeneratorImpl& g = *generator;
    const double o = originX, j = connectionX;
    const int s = c1 + std::max(spare, 0);
    const double x5 = o + 28.0 * s + 5, x27 = o + 28.0 * s + 27;
    g.AddSetLayer(kLayerControl);
    g.AddLinetype(kLinetypeContinuous);
    g.AddColor(7);
    // Both layers get the same line, so the path shows with either one switched on.
    for (int layer : {kLayerControl, kLayerElectricity}) {
        if (layer != kLayerControl)
            g.AddSetLayer(layer);
        g.AddLine(j - 8, 200, j - 8, 186);
        g.AddLine(j - 8, 186, o + 3, 186);
        g.AddLine(o + 3, 186, o + 3, 162);
        g.AddLine(o + 3, 162, o + 27, 162);
    }
    const int p = RecordOf(firstBranchUnit).ports;
    // Middle of the box's ports: 3 ports give originX + 35, over the second one. The division is
    // on integers and drops a half, so 2 ports give originX + 32.
    const double xc1 = o + 30 + (5 * p - 5) / 2;
    if (second) {
        // The first box's pipes close it in from the next box on every side
        // but the room under the joint: between its feed pipe (and the
        // model text right of it) and the next box's feed pipe, below both
        // pipes' runs from the joint. The wire leaves the box's top there.
        const double out = xc1 + 1, lane = 172;
        for (int layer : {kLayerControl, kLayerElectricity}) {
            g.AddSetLayer(layer);
            g.AddLine(out, 163, out, lane);
            g.AddLine(out, lane, x5, lane);
            g.AddLine(x5, lane, x5, 162);
            g.AddLine(x5, 162, x27, 162);
        }
    }

    g.SelectTextSize(8, 8, &textHeight, &textWidth);
    g.AddSetLayer(kLayerCooling);
    g.AddLinetype(kLinetypeHidden);
    const QString p0 = Numbered("P%d", g.pipingList.GetPipeSymbol(SizeText(PipeAt(system->GetRoot(), 0))));
    if (!second) {
        g.AddColor(5);
        g.AddText(xc1 + 0.5, 175, 2.5, p0);
        g.AddColor(1);
        g.AddLine(j, 200, j, 181);
        g.AddLine(j, 181, xc1, 181);
        g.AddLine(xc1, 181, xc1, 163);
    } else {
        g.AddInsert(j, 183, QStringLiteral("E-JNT1"));
        g.AddColor(5);
        g.AddText(j + 0.5, 195, 2.5, p0);
        CDeviceAttribute* a = joint ? joint->Attribute() : nullptr;
        g.AddText(j + 4.5, 188, 2.5, Numbered("J%d", g.pipingList.GetJointSymbol(a ? a->GetModelName() : QString())));
        g.AddText(xc1 + 0.5, 175, 2.5, Numbered("P%d", g.pipingList.GetPipeSymbol(SizeText(PipeAt(joint, 0)))));
        g.AddColor(1);
        g.AddLine(j, 200, j, 195);
        g.AddLine(j, 181, xc1, 181);
        g.AddLine(xc1, 181, xc1, 163);
        const int p2 = RecordOf(secondBranchUnit).ports;
        const double xc2 = o + 27 + 28.0 * s + (5 * p2) / 2 + 0.6;
        g.AddLine(j + 2, 186, xc2, 186);
        g.AddLine(xc2, 186, xc2, 163);
        g.AddColor(5);
        // The second unit is only set when the units came from a joint, so joint is set here. Its
        // second pipe is checked separately before its size is read.
        CPipeArray* pipes = joint->GetPipes();
        if (pipes && pipes->size() > 1 && (*pipes)[1])
            g.AddText(xc2 + 0.5, 175, 2.5, Numbered("P%d", g.pipingList.GetPipeSymbol(SizeText((*pipes)[1].get()))));
    }

    g.AddLinetype(kLinetypeContinuous);
    g.AddColor(7);
    // The turn moves 2 left for each further unit: one unit gives originX + 3, the same x as the
    // wire's end, and three give originX - 1.
    WireUnits(c1, RunsOf(firstBranchUnit, o + 30, o + 7, c1, false), o + 27, o + 3, o + 5 - 2.0 * c1);
    if (second) {
        const double xU = o + 28.0 * s + 3;
        const double box = o + 30 + 28.0 * s, firstUnit = o + 7 + 28.0 * s;
        WireUnits(secondUnits, RunsOf(secondBranchUnit, box, firstUnit, secondUnits, true), x27, xU,
                  xU - (2.0 * secondUnits - 2));
    }
}
