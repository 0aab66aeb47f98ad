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
    secondUnits = secondBranchUnit ? secondBranchUnit->CountIndoorUnits() : 0;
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

void CAcScrTenzaroDrawer::DrawUnitsOf(CDevice* unit, double boxX, double firstUnitX, int total, bool second)
{
    CAcScrGeneratorImpl& g = *generator;
    const CDeviceArray& ports = Children(unit);
    int u = 0;
    double xu = firstUnitX;
    for (size_t k = 0; k < ports.size(); ++k) {
        CDevice* child = ports[k];
        if (!Is(child, kDeviceTypeIndoor))
            continue;
        g.AddColor(5);
        QString size;
        static_cast<CIndoorDevice*>(child)->GetPipeSizeText(size);
        g.AddText(xu + 0.5, 104, 2.5, Numbered("P%d", g.pipingList.GetPipeSymbol(size)));
        g.AddLinetype(kLinetypeHidden);
        g.AddColor(1);
        double xa = boxX + portPitch * double(k);
        const double yb = u == 0 ? 136 : second ? 132 - runStep * (total - u) : 132 - runStep * (total - u - 1);
        double yt = 149;
        if (child->GetTwoPortJoint()) {
            g.AddInsert(xa, 149, QStringLiteral("E-RJ1"));
            g.AddColor(5);
            g.AddText(xa + 4, 140, 2.5, Numbered("J%d", g.pipingList.GetJointSymbol(QStringLiteral("KAX-AK52YP-E"))));
            g.AddColor(1);
            xa += 2.5;
            yt = 139;
        }
        g.AddLine(xa, yt, xa, yb);
        g.AddLine(xa, yb, xu, yb);
        g.AddLine(xu, yb, xu, 82);
        ++u;
        xu += 28;
    }
    g.AddLinetype(kLinetypeContinuous);
    g.AddColor(5);
    g.AddSetLayer(1);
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
    for (int layer : {kLayerControl, kLayerElectricity}) {
        if (layer != kLayerControl)
            g.AddSetLayer(layer);
        g.AddLine(j - 8, 200, j - 8, 186);
        g.AddLine(j - 8, 186, o + 3, 186);
        g.AddLine(o + 3, 186, o + 3, 162);
        g.AddLine(o + 3, 162, o + 27, 162);
    }
    if (second) {
        for (int layer : {kLayerControl, kLayerElectricity}) {
            g.AddSetLayer(layer);
            g.AddLine(o + 27, 162, o + 23, 164);
            g.AddLine(o + 23, 164, o + 23, 172);
            g.AddLine(o + 23, 172, x5, 172);
            g.AddLine(x5, 172, x5, 162);
            g.AddLine(x5, 162, x27, 162);
        }
    }

    g.SelectTextSize(8, 8, &textHeight, &textWidth);
    const int p = RecordOf(firstBranchUnit).ports;
    const double xc1 = o + 30 + (5 * p - 5) / 2;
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
        CPipeArray* pipes = joint->GetPipes();
        if (pipes && pipes->size() > 1 && (*pipes)[1])
            g.AddText(xc2 + 0.5, 175, 2.5, Numbered("P%d", g.pipingList.GetPipeSymbol(SizeText((*pipes)[1].get()))));
    }

    g.AddLinetype(kLinetypeContinuous);
    g.AddColor(7);
    auto wire = [&](int m, double start, double xU, double xV) {
        double yH = 160, yL = 91;
        for (int k = 0; k < m; ++k) {
            for (int layer : {kLayerControl, kLayerElectricity}) {
                g.AddSetLayer(layer);
                g.AddLine(start, yH, xV, yH);
                g.AddLine(xV, yH, xV, yL);
                g.AddLine(xV, yL, xU, yL);
                g.AddLine(xU, yL, xU, 82);
            }
            yH -= 2;
            yL += 2;
            xV += 2;
            xU += 28;
        }
    };
    wire(c1, o + 27, o + 3, o + 5 - 2.0 * c1);
    if (second) {
        const double xU = o + 28.0 * s + 3;
        wire(secondUnits, x27, xU, xU - (2.0 * secondUnits - 2));
    }
}
