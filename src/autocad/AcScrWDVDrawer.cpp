/*
 * Draws a system in which one box under the root feeds the indoor units through ports, joints and
 * headers. Prepare has to come first, as it sets the origins, branch numbers and flags the rest
 * reads. DrawBoxBranches then walks the tree below the box depth first, and unitColumns advances
 * at each indoor unit, so units take their columns from left to right. DrawBoxAndMainPipe adds the
 * box itself, the pipe and wire from the outdoor unit, and the supply blocks.
 */
#include "autocad/AcScrWDVDrawer.h"

#include "services/QuorPipingApp.h"
#include "autocad/AcScrDrawerSupport.h"
#include "autocad/DrawingColumns.h"
#include "systems/SystemFamily.h"
#include "catalogue/DVcontrollerParentSpec.h"
#include "catalogue/OutDoorSpec.h"
#include "model/IndoorDevice.h"

using namespace acdraw;

namespace {

// The level depends on the length of the branch path: each further step is 14.5 lower, and a
// length outside 1 to 3 gives 0.
double LevelY(CDevice* d)
{
    switch (int(d->m_branchPath.size())) {
    case 1: return 137;
    case 2: return 122.5;
    case 3: return 108;
    default: return 0;
    }
}

} // namespace

void CAcScrWDVDrawer::Draw(CSystem* s)
{
    Prepare(s);
    DrawBoxBranches();
    DrawBoxAndMainPipe();
}

void CAcScrWDVDrawer::Prepare(CSystem* s)
{
    system = s;
    PlaceOf(*generator, &unitOriginX, &outdoorOriginX);
    outdoorCode = generator->outdoorCode;
    CollectIndoorUnits();
    CDevice* root = s->GetRoot();
    // Old numbers are cleared first so that a repeated draw does not build on them.
    root->ClearBranchNumbers();
    root->NumberBranches();
    zvFamily = IsZvFamilySystem(s) ? 1 : 0;
    replacementModeOff = generator->replacePipeListChoice && zvFamily ? 0 : 1;
    const COutDoorSpec* outdoor = CAcScrGeneratorImpl::OutdoorSpecOf(s);
    reuseMarksShown = generator->replaceSymbolChoice == 0 && outdoor && drawing_columns::ReusesExistingPipes(*outdoor) ? 1 : 0;
}

// Does nothing unless Prepare turned the marks on. Otherwise it ends on the cooling layer with
// colour 7 still current, so the branch lines drawn next set their own colour.
void CAcScrWDVDrawer::WriteMarks(CDevice* device, double x, double y)
{
    if (!reuseMarksShown)
        return;
    CAcScrGeneratorImpl& g = *generator;
    g.AddSetLayer(kLayerDifferentDiameter);
    g.AddColor(7);
    g.AddText(x + (replacementModeOff ? 7 : 0), y, textHeight, ReuseMarks(device->GetAttribute()));
    g.AddSetLayer(kLayerCooling);
}

void CAcScrWDVDrawer::DrawBoxBranches()
{
    CAcScrGeneratorImpl& g = *generator;
    unitColumns = 0;
    g.AddSetLayer(kLayerCooling);
    CDevice* box = ChildAt(system->GetRoot(), 0);
    const CDeviceArray ports = Children(box);
    for (size_t i = 0; i < ports.size(); ++i) {
        const double px = unitOriginX + 30 + 5.0 * double(i);
        DrawBranch(ports[i], 0, px, CAcScrGenerator::kLayout149);
        // A cap closes its port, so it gets no pipe. Other ports get a stub up to the box, which
        // DrawBoxAndMainPipe inserts 5 above kLayout149.
        if (!Is(ports[i], kDeviceTypeCap)) {
            g.AddLinetype(kLinetypeHidden);
            g.AddColor(1);
            g.AddLine(px, 149, px, 154);
        }
    }
}

// x and y are where the parent's pipe ends, and b is the place of d under its parent. For a joint
// b also picks the form: 0 is entered from above, any other from the left.
void CAcScrWDVDrawer::DrawBranch(CDevice* d, int b, double x, double y)
{
    if (!d)
        return;
    CAcScrGeneratorImpl& g = *generator;
    double w = 0;
    auto pipeSymbol = [&](CDevice* device) {
        return Numbered("P%d", g.pipingList.GetPipeSymbol(SizeText(device->GetUpstreamPipe())));
    };
    switch (d->GetDeviceType()) {
    case kDeviceTypeIndoor: {
        const double ux = ColumnX();
        g.AddLinetype(kLinetypeHidden);
        g.AddColor(1);
        g.AddLine(x, y, ux, y);
        g.AddLine(ux, y, ux, CAcScrGenerator::kUnitRowY + 12);
        g.SelectTextSize(8, 8, &textHeight, &w);
        g.AddColor(5);
        g.AddText(ux + 1, CAcScrGenerator::kUnitRowY + 22, textHeight, pipeSymbol(d));
        WriteMarks(d, ux + 1, CAcScrGenerator::kUnitRowY + 22);
        unitColumns += Columns(d);
        break;
    }
    case kDeviceTypeJoint: {
        const double xj = ColumnX(), yj = LevelY(d);
        g.AddInsert(xj, yj, b == 0 ? QStringLiteral("E-JNT1") : QStringLiteral("E-JNT2"));
        g.SelectTextSize(8, 8, &textHeight, &w);
        g.AddColor(5);
        const QString p = pipeSymbol(d);
        const QString j = Numbered("J%d", g.pipingList.GetJointSymbol(ModelOf(d)));
        if (b != 0) {
            g.AddText(xj - 5, yj + 3, textHeight, j);
            g.AddText(xj - 13, yj + 1.5, textHeight, p);
            WriteMarks(d, xj - 13, yj + 1.5);
        } else {
            const double py = Is(d->GetParent(), kDeviceTypeWaterBox) ? yj + 12.5 : yj + 10;
            g.AddText(xj + 4, yj + 4, textHeight, j);
            g.AddText(xj + 2, py, textHeight, p);
            WriteMarks(d, xj + 2, py);
        }
        g.AddLinetype(kLinetypeHidden);
        g.AddColor(1);
        if (b != 0)
            g.AddLine(x, y, xj - 10, yj);
        else
            g.AddLine(x, y, xj, yj + 12);
        const CDeviceArray children = Children(d);
        double cx = xj;
        for (size_t i = 0; i < children.size(); ++i) {
            // A joint entered from above lets its children out side by side, at xj and xj + 2. One
            // entered from the left lets the first out 2 below and the second level with it, so
            // the two pipes do not start on one point.
            const double cy = b != 0 && i == 0 ? yj - 2 : yj;
            DrawBranch(children[i], int(i), cx, cy);
            if (b == 0)
                cx += 2;
        }
        break;
    }
    case kDeviceTypeHeader: {
        const double xh = ColumnX(), yh = LevelY(d);
        const int l = d->CountIndoorUnits();
        // half is the unit at or just left of the middle of the row, and the loop moves v to that
        // middle. Four units of width 28 add one full width and half of the next, giving xh + 42;
        // three add one width and end on the second unit, xh + 28.
        const int half = l / 2 + l % 2;
        const CDeviceArray children = Children(d);
        double v = xh;
        int met = 0;
        for (CDevice* c : children) {
            if (!Is(c, kDeviceTypeIndoor))
                continue;
            const double width = Columns(c) == 2 ? 56 : 28;
            if (++met < half) {
                v += width;
            } else {
                if (l % 2 == 0)
                    v += width / 2;
                break;
            }
        }
        // A lone unit would put the header on top of its own feed pipe, so it is moved right; its
        // left edge then lies at xh + 8.
        if (l == 1)
            v += 10;
        g.AddLinetype(kLinetypeContinuous);
        g.AddColor(5);
        g.AddRectangle(v - l - 1, yh - 2, v + l + 1, yh + 2);
        g.SelectTextSize(8, 8, &textHeight, &w);
        g.AddColor(5);
        g.AddText(v, yh + 3, textHeight, Numbered("H%d", g.pipingList.GetHeaderSymbol(ModelOf(d))));
        g.AddText(xh + 2, yh + 3, textHeight, pipeSymbol(d));
        WriteMarks(d, xh + 2, yh + 3);
        g.AddLinetype(kLinetypeHidden);
        g.AddColor(1);
        if (Is(d->GetParent(), kDeviceTypeWaterBox)) {
            g.AddLine(x, y, xh, y);
            g.AddLine(xh, y, xh, yh);
        } else {
            g.AddLine(x, y, xh, yh);
        }
        g.AddLine(xh, yh, v - l - 1, yh);
        const double t = yh - 2;
        int k = 0;
        for (CDevice* c : children) {
            if (!Is(c, kDeviceTypeIndoor))
                continue;
            ++k;
            const double dx = v - l - 1 + 2.0 * k;
            // Outer pipes turn off higher than inner ones, so they do not cross on their way to
            // the columns. Four units get depths 2, 4, 4 and 2.
            const double depth = 2.0 * std::min(k, l + 1 - k);
            DrawBranch(c, k, dx, t - depth);
            // DrawBranch left another colour set for its text, so the one for pipes is chosen
            // again.
            g.AddLinetype(kLinetypeHidden);
            g.AddColor(1);
            g.AddLine(dx, t, dx, t - depth);
        }
        break;
    }
    default:
        break;
    }
}

void CAcScrWDVDrawer::DrawBoxAndMainPipe()
{
    CAcScrGeneratorImpl& g = *generator;
    const double xu = unitOriginX, xo = outdoorOriginX;
    CDevice* box = ChildAt(system->GetRoot(), 0);
    auto* spec = dynamic_cast<CDVcontrollerParentSpec*>(box->GetSpec());
    const QString name = spec ? drawing_columns::WaterBoxBlockName(*spec) : QString();
    const double top = CAcScrGenerator::kLayout149 + 5;
    const struct {
        int layer;
        const char* part;
    } parts[] = {{kLayerControl, "_2"}, {kLayerElectricity, "_3"}, {kLayerEarth, "_4"}, {1, "_0"}};
    for (const auto& part : parts) {
        g.AddSetLayer(part.layer);
        g.AddInsert(xu + 30, top, name + QLatin1String(part.part));
    }
    double h = 0, w = 0;
    g.SelectTextSize(7, 7, &h, &w);
    g.AddColor(5);
    const int p = spec ? spec->m_portCount : 0;
    // Centres the model over the ports from four up: 6 ports give xu + 44.5. Smaller boxes, or one
    // without a spec, use the position for 4, xu + 39.5.
    g.AddText(p >= 4 ? xu + 32 + (p - 1) * 2.5 : xu + 39.5, CAcScrGenerator::kLayout149 + 21, h, ModelOf(box));
    g.AddSetLayer(kLayerControl);
    int feet = 0;
    const bool us = QuorApp() && QuorApp()->GetUnitFeet(&feet) && feet != 0;
    const QString cable = us ? QStringLiteral("E-L125SUS") : QStringLiteral("E-L125S");
    g.AddInsert(xu, CAcScrGenerator::kLayout149 + 16.5, cable);
    g.AddSetLayer(kLayerControl);
    g.AddLinetype(kLinetypeContinuous);
    g.AddColor(5);
    const COutDoorSpec* outdoor = CAcScrGeneratorImpl::OutdoorSpecOf(system);
    const int flag = outdoor ? outdoor->m_dlvFlag : 0;
    // A missing spec counts as flag 0. Flag 0 with code 121 or 123 starts at kLayout193 and with
    // other codes at kOutdoorRowY; under flag 1 only 122 starts at kOutdoorRowY. The wire and the
    // pipe both begin at this height.
    const double yo = (flag == 0 && outdoorCode != 121 && outdoorCode != 123) || (flag == 1 && outdoorCode == 122)
                          ? CAcScrGenerator::kOutdoorRowY
                          : CAcScrGenerator::kLayout193;
    g.AddInsert(CAcScrGenerator::GetLabelStart(xo - 6, xu - 2, QStringLiteral("1.25mmx2(S)"), 1.9),
                CAcScrGenerator::kOutdoorRowY - 16 + 0.5, cable);
    g.AddLine(xo - 6, yo, xo - 6, 184);
    g.AddLine(xo - 6, 184, xu - 2, 184);
    g.AddLine(xu - 2, 184, xu - 2, CAcScrGenerator::kUnitRowY - 5);
    g.SelectTextSize(8, 8, &textHeight, &w);
    g.AddSetLayer(kLayerCooling);
    g.AddLinetype(kLinetypeHidden);
    g.AddColor(1);
    const double xs = outdoorCode == 122 ? xo - 28 : xo;
    g.AddLine(xs, yo, xs, 179);
    g.AddLine(xs, 179, xu + 32.5, 179);
    g.AddLine(xu + 32.5, 179, xu + 32.5, CAcScrGenerator::kLayout149 + 19);
    g.AddColor(5);
    CPipeDevice* pipe = AddOutdoorPipeSymbol(g, system, outdoorCode, xo, yo, textHeight);
    g.AddText(xu + 33, 173, textHeight, Numbered("P%d", g.pipingList.GetPipeSymbol(SizeText(pipe))));
    WriteMarks(system->GetRoot(), xu + 33, yo - 13);
    DrawPowerSupplyBlocks(xu);
    g.AddSetLayer(1);
}

void CAcScrWDVDrawer::DrawPowerSupplyBlocks(double x)
{
    DrawSupplyBlocks(*generator, system, indoorUnits, x, outdoorOriginX, false);
}
