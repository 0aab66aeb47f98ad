#pragma once
// Small questions the system drawers ask of the tree, the page and the
// piping list. Every index outside its list throws, so that a damaged
// tree ends the print instead of reading past an array.
#include <algorithm>
#include <vector>
#include <QString>
#include "document/ACPowerSupplyParser.h"
#include "autocad/AcScrGeneratorImpl.h"
#include "catalogue/CatalogueUtils.h"
#include "catalogue/DeviceSpec.h"
#include "framework/Exceptions.h"
#include "model/Device.h"
#include "model/DeviceAttribute.h"
#include "model/DeviceTypeCode.h"
#include "model/PipeDevice.h"
#include "systems/System.h"

namespace acdraw {

inline const CDeviceArray& Children(CDevice* d)
{
    static const CDeviceArray none;
    CDeviceArray* c = d && d->HasChildren() ? d->GetChildren() : nullptr;
    return c ? *c : none;
}

inline CDevice* ChildAt(CDevice* d, int i)
{
    const CDeviceArray& c = Children(d);
    if (i < 0 || size_t(i) >= c.size() || !c[size_t(i)])
        throw CInvalidArgException(QStringLiteral("child index"));
    return c[size_t(i)];
}

inline CPipeDevice* PipeAt(CDevice* d, int i)
{
    CPipeArray* pipes = d ? d->GetPipes() : nullptr;
    if (!pipes || i < 0 || size_t(i) >= pipes->size() || !(*pipes)[size_t(i)])
        throw CInvalidArgException(QStringLiteral("pipe index"));
    return (*pipes)[size_t(i)].get();
}

inline bool Is(CDevice* d, int mask) { return d && (d->GetDeviceType() & mask) != 0; }

// The system's place on the page: its unit-area origin and the x at which
// its outdoor unit joins the shared lines.
inline void PlaceOf(const CAcScrGenerator& g, double* origin, double* junction)
{
    const int i = g.systemIndex;
    if (i < 0 || size_t(i) >= g.systemOriginX.size() || size_t(i) >= g.connectionX.size())
        throw CInvalidArgException(QStringLiteral("system index"));
    *origin = g.systemOriginX[size_t(i)];
    *junction = g.connectionX[size_t(i)];
}

inline QString SizeText(CPipeDevice* pipe)
{
    QString text;
    if (pipe)
        pipe->GetPipeSizeText(text);
    return text;
}

inline QString ModelOf(CDevice* d)
{
    if (CDeviceSpec* s = d ? d->GetSpec() : nullptr)
        return s->GetModelName();
    CDeviceAttribute* a = d ? d->Attribute() : nullptr;
    return a ? a->GetModelName() : QString();
}

// Liquid and gas marks of the existing pipes, "#n/#m".
inline QString ReuseMarks(CDeviceAttribute* a)
{
    if (!a)
        return QStringLiteral("/");
    return FormatErrorMark(a->m_nLiquidMark) + QLatin1Char('/') + FormatErrorMark(a->m_nGasMark);
}

inline int Columns(CDevice* d) { return CAcScrGenerator::IsDoubleWidth(d) ? 2 : 1; }

inline QString Numbered(const char* format, int n) { return QString::asprintf(format, n); }

// The system's main pipe. Beside an outdoor unit of code 122, whose pipe
// leaves 28 to its left, its symbol stands at (xo - 23, yo - 13).
inline CPipeDevice* AddOutdoorPipeSymbol(CAcScrGeneratorImpl& g, CSystem* system, int outdoorCode, double xo, double yo,
                                         double textHeight)
{
    CPipeDevice* pipe = PipeAt(system->GetRoot(), 0);
    if (outdoorCode == 122) {
        QString text;
        pipe->GetOutdoorPipeSizeText(text);
        g.AddText(xo - 23, yo - 13, textHeight, Numbered("P%d", g.pipingList.GetPipeSymbol(text)));
    }
    return pipe;
}

// A pipe whose far end is a joint pipe stands for that joint pipe, which
// carries the size of the two joined ports.
inline CPipeDevice* OwnPipe(CPipeDevice* pipe)
{
    CDevice* fed = pipe ? pipe->GetFedDevice() : nullptr;
    if (fed && (fed->GetDeviceType() & (kDeviceTypePipeJoint | kDeviceTypePipeJoint4)))
        return static_cast<CPipeDevice*>(fed);
    return pipe;
}

// The supply blocks of a system's line where a further power supply
// starts. A break beyond the units (a load other than a unit) draws
// nothing. unitColumns: the units before the break decide the x, each one
// or two columns wide; otherwise the break's value itself counts.
template <class Unit>
void DrawSupplyBlocks(CAcScrGeneratorImpl& g, CSystem* system, const std::vector<Unit*>& units, double x,
                      double junction, bool unitColumns)
{
    g.powerSupplyBreaks.clear();
    CACPowerSupplyParser parser;
    parser.ParseSystem(system, g.powerSupplyBreaks);
    const std::vector<int> breaks = g.powerSupplyBreaks;
    const double row = breaks.size() < 2 ? 182 : 187;
    for (size_t i = 0; i < breaks.size(); ++i) {
        const int e = breaks[i];
        if (e < 0 || e > int(units.size()))
            continue;
        int columns = e;
        if (unitColumns) {
            columns = 0;
            for (int u = 0; u < e; ++u)
                columns += Columns(units[size_t(u)]);
        }
        const double px = std::max(28.0 * columns + x - 16, junction + 36);
        const QString name = i == 0 ? QStringLiteral("e-sykdn") : QStringLiteral("e-sykdn2");
        g.AddSetLayer(kLayerControl);
        g.AddInsert(px, row, name + QLatin1String("_2"));
        if (i + 1 != breaks.size())
            g.AddInsert(px, row, QStringLiteral("e-syk-op"));
        g.AddSetLayer(kLayerElectricity);
        g.AddInsert(px, row, name + QLatin1String("_3"));
        g.AddSetLayer(kLayerEarth);
        g.AddInsert(px, row, name + QLatin1String("_4"));
        g.AddSetLayer(1);
    }
}

inline bool IsType(const CSystem* s, const char* type)
{
    return s && s->GetTypeName().compare(QLatin1String(type), Qt::CaseInsensitive) == 0;
}

} // namespace acdraw
