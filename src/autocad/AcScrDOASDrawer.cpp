#include "autocad/AcScrDOASDrawer.h"

#include "autocad/AcScrGeneratorImpl.h"
#include "autocad/DrawingColumns.h"
#include "catalogue/DVcontrollerParentSpec.h"
#include "catalogue/InDoorSpec.h"
#include "catalogue/OutDoorSpec.h"
#include "framework/Exceptions.h"
#include "model/DeviceTypeCode.h"
#include "model/ModelServices.h"
#include "model/PipeDevice.h"
#include "systems/System.h"

namespace {

CPipeDevice* FirstPipe(CDevice* device)
{
    CPipeArray* pipes = device ? device->GetPipes() : nullptr;
    if (!pipes || pipes->empty() || !pipes->front())
        throw CInvalidArgException(QStringLiteral("a device without its pipe"));
    return pipes->front().get();
}

QString SizeText(CPipeDevice* pipe)
{
    QString text;
    pipe->GetPipeSizeText(text);
    return text;
}

} // namespace

void CAcScrDOASDrawer::Draw(CSystem* s)
{
    system = s;
    const COutDoorSpec* spec = CAcScrGeneratorImpl::OutdoorSpecOf(s);
    if (spec && spec->GetSeries().compare(QLatin1String("VMQ"), Qt::CaseInsensitive) == 0)
        DrawControllerLayout();
    else
        DrawDirectLayout();
}

void CAcScrDOASDrawer::Place(double* origin, double* junction) const
{
    const int i = generator->systemIndex;
    if (i < 0 || size_t(i) >= generator->systemOriginX.size() || size_t(i) >= generator->connectionX.size())
        throw CInvalidArgException(QStringLiteral("system index"));
    *origin = generator->systemOriginX[size_t(i)];
    *junction = generator->connectionX[size_t(i)];
}

CDevice* CAcScrDOASDrawer::FirstChild() const
{
    CDevice* root = system->GetRoot();
    CDeviceArray* children = root && root->HasChildren() ? root->GetChildren() : nullptr;
    if (!children || children->empty() || !children->front())
        throw CInvalidArgException(QStringLiteral("an outdoor unit without its first branch"));
    return children->front();
}

QString CAcScrDOASDrawer::PipeSymbol(CDevice* parent, CDevice* fed) const
{
    CPipeDevice pipe(system, parent, fed, 0);
    return QString::asprintf("P%d", generator->pipingList.GetPipeSymbol(SizeText(&pipe)));
}

void CAcScrDOASDrawer::DrawTransmissionLine(double o, double j)
{
    CAcScrGeneratorImpl& g = *generator;
    g.AddSetLayer(kLayerControl);
    const QString label = QStringLiteral("1.25mmx2(S)");
    const double x = CAcScrGenerator::GetLabelStart(j - 6, o - 2, label, 1.9);
    g.AddInsert(x, 184.5, g.feetUnits ? QStringLiteral("E-L125SUS") : QStringLiteral("E-L125S"));
    g.AddLine(j - 6, 200, j - 6, 184);
    g.AddLine(j - 6, 184, o - 2, 184);
    g.AddLine(o - 2, 184, o - 2, 65);
}

void CAcScrDOASDrawer::DrawControllerLayout()
{
    CAcScrGeneratorImpl& g = *generator;
    double o = 0, j = 0, h = 0, w = 0;
    Place(&o, &j);
    CDevice* controller = FirstChild();
    const auto* spec = dynamic_cast<const CDVcontrollerParentSpec*>(controller->GetSpec());
    const QString block = spec ? drawing_columns::ControllerBlockName(*spec) : QString();
    const QString model = spec ? spec->GetModelName() : QString();
    const int ports = spec ? spec->m_portCount : 0;
    const double x = o + 30;
    const struct {
        int layer;
        const char* part;
    } parts[] = {{kLayerControl, "_2"}, {kLayerElectricity, "_3"}, {kLayerEarth, "_4"}, {1, "_0"}};
    for (const auto& part : parts) {
        g.AddSetLayer(part.layer);
        g.AddInsert(x, 149, block + QLatin1String(part.part));
    }
    g.SelectTextSize(7, 7, &h, &w);
    g.AddText(x + 2 + 2.5 * (ports - 1), 165, h, model);
    g.AddSetLayer(kLayerControl);
    g.AddInsert(o, 160.5, g.feetUnits ? QStringLiteral("E-L125SUS") : QStringLiteral("E-L125S"));
    g.SelectTextSize(8, 8, &h, &w);
    g.AddSetLayer(kLayerCooling);
    g.AddInsert(j + 28, 170, QStringLiteral("DOAGORYU"));
    const QString joint = QString::asprintf("J%d", g.pipingList.GetJointSymbol(QStringLiteral("BQJ-R160-J")));
    for (double d : {0.0, 10.0, 20.0}) {
        g.AddInsert(x + d, 149, QStringLiteral("E-RJ1"));
        g.AddText(x + d + 4, 140, h, joint);
    }
    g.AddLinetype(kLinetypeContinuous);
    g.AddColor(5);
    g.AddLine(o + 31.5, 139, o + 43.5, 139);
    g.AddLine(o + 31.5, 139, o + 37.5, 133);
    g.AddLine(o + 43.5, 139, o + 37.5, 133);
    g.AddText(o + 42.5, 135, h, QStringLiteral("A1"));
    g.AddLinetype(kLinetypeHidden);
    g.AddColor(1);
    g.AddLine(o + 37.5, 133, o + 37.5, 128);
    g.AddLine(o + 37.5, 128, o + 7, 128);
    g.AddLine(o + 7, 128, o + 7, 82);
    g.AddLine(o + 52.5, 139, o + 52.5, 125);
    g.AddLine(o + 52.5, 125, o + 35, 125);
    g.AddLine(o + 35, 125, o + 35, 82);
    const double xp = x + 2.5 * (ports - 1);
    g.AddLine(j, 200, j, 179);
    g.AddLine(j, 179, xp, 179);
    g.AddLine(xp, 179, xp, 163);
    g.AddColor(5);
    g.AddLinetype(kLinetypeContinuous);
    // The two units' pipes leave the controller through its joint pipes.
    const double at[2] = {o + 7.5, o + 35.5};
    int found = 0;
    if (CPipeArray* pipes = controller->GetPipes())
        for (const auto& pipe : *pipes) {
            CDevice* end = pipe ? pipe->GetFedDevice() : nullptr;
            if (found >= 2 || !end || !(end->GetDeviceType() & (kDeviceTypePipeJoint | kDeviceTypePipeJoint4)))
                continue;
            auto* jointPipe = dynamic_cast<CPipeDevice*>(end);
            const QString text = jointPipe ? SizeText(jointPipe) : QString();
            g.AddText(at[found], 102, h, QString::asprintf("P%d", g.pipingList.GetPipeSymbol(text)));
            ++found;
        }
    g.AddText(xp + 0.5, 173, h,
              QString::asprintf("P%d", g.pipingList.GetPipeSymbol(SizeText(FirstPipe(system->GetRoot())))));
    DrawTransmissionLine(o, j);
}

void CAcScrDOASDrawer::DrawDirectLayout()
{
    CAcScrGeneratorImpl& g = *generator;
    double o = 0, j = 0, h = 0, w = 0;
    Place(&o, &j);
    CDevice* unit = FirstChild();
    g.SelectTextSize(8, 8, &h, &w);
    g.AddSetLayer(kLayerCooling);
    const COutDoorSpec* outdoor = CAcScrGeneratorImpl::OutdoorSpecOf(system);
    const auto* indoor = dynamic_cast<const CInDoorSpec*>(unit->GetSpec());
    const bool reducer = outdoor && indoor
                         && (outdoor->m_liquid1 != indoor->m_liquidDiameter || outdoor->m_gas1 != indoor->m_gasDiameter);
    if (reducer) {
        g.AddInsert(o + 7, 153.5, QStringLiteral("E-JNT3"));
        DrawReducerLabel(o + 9, 156.5, h);
    }
    g.AddLinetype(kLinetypeHidden);
    g.AddColor(1);
    g.AddLine(j, 200, j, 169);
    g.AddLine(j, 169, o + 7, 169);
    g.AddLine(o + 7, 169, o + 7, reducer ? 163.5 : 153.5);
    g.AddLine(o + 7, 82, o + 7, 153.5);
    g.AddLinetype(kLinetypeContinuous);
    g.AddColor(5);
    CPipeDevice* main = FirstPipe(system->GetRoot());
    if (reducer)
        g.AddText(o + 10, 169.5, h, QString::asprintf("P%d", g.pipingList.GetPipeSymbol(SizeText(main))));
    g.AddText(o + 8, 104, h, PipeSymbol(system->GetRoot(), unit));
    g.SelectTextSize(10, 10, &h, &w);
    DrawTransmissionLine(o, j);
    g.AddSetLayer(1);
}
