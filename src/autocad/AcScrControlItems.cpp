// VXC items and PI/AI/DIDO controllers in the unit row: those of one
// system right of its units, those on the centralized line right of the
// last system of the last page; each with its symbol, tap, texts and, where
// a further power supply starts, the power-supply unit.
#include "autocad/AcScrGeneratorImpl.h"

#include "document/ACPowerSupplyParser.h"
#include "autocad/AcNetworkLine.h"
#include "document/AllSystemsInView.h"
#include "autocad/DrawingColumns.h"
#include "catalogue/DCMCSpec.h"
#include "catalogue/GeneralSpecCatalogue.h"
#include "catalogue/OutDoorSpec.h"
#include "catalogue/SystemControllerSpec.h"
#include "control/DCMC.h"
#include "control/Group.h"
#include "control/SystemController.h"
#include "control/VXC.h"
#include "document/Project.h"
#include "systems/System.h"

namespace {

bool SameText(const QString& a, const char* b)
{
    return a.compare(QLatin1String(b), Qt::CaseInsensitive) == 0;
}

// A system without an outdoor spec counts as not being one. The callers move their items one pitch
// further right when this holds.
bool IsDoaVmq(const CSystem* s)
{
    const COutDoorSpec* o = CAcScrGeneratorImpl::OutdoorSpecOf(s);
    return SameText(s->GetTypeName(), "DOA") && o && SameText(o->GetSeries(), "VMQ");
}

QString VxcBase(const CVXC* v)
{
    // Every power source other than 1 gets the AC symbol.
    return v->m_nPowerSource == 1 ? QStringLiteral("E-VXC_DC24V") : QStringLiteral("E-VXC_AC100-240V");
}

// Bit 0: a central controller; bit 1: a kind-116 controller.
int ControllerFlags(const CProject* p)
{
    int f = 0;
    // The two tests are independent, so a project can yield 3. DrawDcmcTexts relies on the
    // difference: kind 75 reacts to either bit, other kinds to bit 0 alone.
    for (const CSystemController* c : p->m_systemControllers) {
        const int k = c->GetItemKind();
        if (IsCentralControllerKind(k))
            f |= 1;
        if (k == 116)
            f |= 2;
    }
    return f;
}

int FirstLineBreak(CProject* p)
{
    // Only the first break is used, so the centralized line shows at most one further supply. -1
    // equals no item position, since these count from 0.
    CACPowerSupplyParser parser;
    parser.CountControlLineSupplies(p);
    return parser.m_lineBreaks.empty() ? -1 : parser.m_lineBreaks.front();
}

} // namespace

// Draws the next power-supply unit of the system left of the item at x and hands back the label
// that goes into the item's control symbol name. supplyCounter carries over between calls and is
// not reset here: the first supply gives K and the symbol passed in, later ones K2 and e-sykdn2.
void CAcScrGeneratorImpl::DrawSystemSupply(double x, const QString& first, QString* label)
{
    *label = supplyCounter < 1 ? QStringLiteral("K") : QStringLiteral("K2");
    // The label tests the counter before this step and the symbol after it, so < 1 above and == 1
    // below mean the same supply.
    ++supplyCounter;
    const double ys = powerSupplyBreaks.size() <= 1 ? 182 : 187;
    const QString p = supplyCounter == 1 ? first : QStringLiteral("e-sykdn2");
    AddSetLayer(kLayerControl);
    AddInsert(x - 16, ys, p + QStringLiteral("_2"));
    AddSetLayer(kLayerElectricity);
    AddInsert(x - 16, ys, p + QStringLiteral("_3"));
    AddSetLayer(kLayerEarth);
    AddInsert(x - 16, ys, p + QStringLiteral("_4"));
    AddSetLayer(1);
    // Holds while another supply is still to come. With two breaks, the first call compares 1 < 2
    // and adds the symbol, the second compares 2 < 2 and does not.
    if (supplyCounter < int(powerSupplyBreaks.size())) {
        AddSetLayer(kLayerControl);
        AddInsert(x - 16, ys, QStringLiteral("e-syk-op"));
    }
}

// Ties an item to the control line. The first drawn item needs a line back to the tap of the last
// indoor unit, with the mark at that tap; later items just get a mark 21 left of their own origin.
void CAcScrGeneratorImpl::DrawItemTap(double x, double tapX, bool first)
{
    AddLinetype(kLinetypeContinuous);
    AddColor(5);
    if (first) {
        AddLine(tapX, kControlLineY, x - 21, kControlLineY);
        TerminalMark(tapX, kControlLineY);
    } else {
        AddSetLayer(kLayerControl);
        TerminalMark(x - 21, kControlLineY);
    }
}

void CAcScrGeneratorImpl::DrawModelLines(const QString& model, double x, double h)
{
    QString head, tail;
    SplitAtHyphen(model, &head, &tail);
    // The lines lie h + 1 apart below the unit row: for h = 4 the head is 5 below it and the tail
    // 10.
    AddText(x + 12, kUnitRowY - 1 - h, h, head);
    AddText(x + 12, kUnitRowY - 2 * (h + 1), h, tail);
}

// Writes the model, the contact count and the names of the monitored devices. Without a spec the
// kind is -1, so model and count are left out but device names still appear. The style is set back
// to romans at the end for whatever is drawn next.
void CAcScrGeneratorImpl::DrawDcmcTexts(const CDCMC* d, const CDCMCSpec* spec, int flags, double x)
{
    AddSetLayer(1);
    double h = 0, w = 0;
    SelectTextSize(7, 7, &h, &w);
    const int kind = spec ? spec->GetItemKind() : -1;
    if (spec) {
        DrawModelLines(spec->GetModelName(), x, h);
        if (kind == 75)
            AddText(x + 19, 72, h, flags != 0 ? QString::number(d->m_nContacts) : QStringLiteral("1"));
    }
    AddStyle(kStyleYourfont, 1.0, 0);
    // Decides how many channels are listed. With flags 2 and 8 contacts, kind 75 lists 8 channels
    // while another kind lists 1; with bit 0 set both list 8.
    const int n = (kind == 75 && flags != 0) || (kind != 75 && (flags & 1)) ? d->m_nContacts : 1;
    double y = kUnitRowY + 20;
    // Runs from the highest channel down while y grows, so the lowest channel ends up on top. A
    // channel without a device takes no row. For h = 3 the rows lie at 20, 27 and 34 above the
    // unit row.
    for (int ch = n - 1; ch >= 0; --ch) {
        const QString text = d->GetMonitoredDevice(ch);
        if (text.isEmpty())
            continue;
        AddTextBetween(x - 2, y, x + 1.5, y, h, QStringLiteral("Ch%1").arg(ch + 1));
        // 20 is the room between x + 3 and x + 23. With w = 2.5, 10 bytes need 25 and are squeezed
        // into it, while 8 bytes need exactly 20 and keep their natural width.
        if (ByteLength(text) * w > 20)
            AddTextBetween(x + 3, y, x + 23, y, h, text);
        else
            AddText(x + 3, y, h, text);
        y += h + 4;
    }
    AddStyle(kStyleRomans, 1.0, 0);
}

// Places the VXC items that sit on the system's own line in the slots after its indoor units.
// Items with connection 0 are skipped here; DrawAllVxcUnits draws those on the centralized line.
void CAcScrGeneratorImpl::DrawVxcUnits(CSystem* system)
{
    if (!project)
        return;
    const std::vector<CVXC*> list = project->CollectSystemVxcs(system);
    const int u = system->CountIndoorUnits();
    double x = GetIndoorUnitX(system, systemIndex - 1, u);
    // The tap belongs to the last indoor unit; max keeps the index at 0 for a system without
    // units.
    const double tapX = GetIndoorUnitX(system, systemIndex - 1, std::max(u - 1, 0)) + kWireOffset;
    if (IsDoaVmq(system))
        x += kUnitPitch;
    int k = 0;
    // The supply count numbers every VXC item of the system, on either line.
    int position = u;
    CGeneralSpecCatalogue* catalogue = GetGeneralSpecCatalogue();
    for (const CVXC* v : list) {
        // Taken before the skip, so numbering and drawing slots can differ: with 4 units and a
        // first item on the other line, the second item has position 5 but stands in the first
        // slot.
        const int at = position++;
        if (v->m_nConnection == 0)
            continue;
        const CSystemControllerSpec* spec = catalogue ? catalogue->FindSystemControllerSpec(v->m_strModel) : nullptr;
        const QString b = VxcBase(v);
        QString label;
        if (IsPowerSupplyBreak(at))
            DrawSystemSupply(x, QStringLiteral("e-shkdn"), &label);
        AddSetLayer(1);
        AddInsert(x, kUnitRowY, b + QStringLiteral("_0"));
        AddSetLayer(kLayerControl);
        // The label is empty unless a supply starts here, giving E-VXC_DC24V_2 without one and
        // E-VXC_DC24VK_2 with the first.
        AddInsert(x, kUnitRowY, b + label + QStringLiteral("_2"));
        AddSetLayer(kLayerElectricity);
        AddInsert(x, kUnitRowY, b + QStringLiteral("_3"));
        // k counts drawn items, so the line back to the units is drawn even when earlier items
        // were skipped.
        DrawItemTap(x, tapX, k == 0);
        AddSetLayer(1);
        double h = 0, w = 0;
        SelectTextSize(7, 7, &h, &w);
        if (spec)
            DrawModelLines(spec->GetModelName(), x, h);
        AddText(x + 19, 72, h, DrawnGroupLabel(v->m_strText));
        AddStyle(kStyleRomans, 1.0, 0);
        x += kUnitPitch;
        ++k;
    }
}

// Places the controllers on the system's own line after its units and VXC items. Connection 0
// means this line here, the opposite of its meaning for VXC items. The system types turned away at
// the start get no controllers here; DrawAllDcmcUnits can take up theirs.
void CAcScrGeneratorImpl::DrawDcmcUnits(CSystem* system)
{
    if (!project || SameText(system->GetTypeName(), "LH") || system->IsGuHuTuOrDlv())
        return;
    const int u = system->CountIndoorUnits();
    double x = GetIndoorUnitX(system, systemIndex - 1, u);
    const double tapX = GetIndoorUnitX(system, systemIndex - 1, std::max(u - 1, 0)) + kWireOffset;
    if (IsDoaVmq(system))
        x += kUnitPitch;
    const int v = int(project->CollectSystemVxcs(system).size());
    x += kUnitPitch * v;
    const int flags = ControllerFlags(project);
    CGeneralSpecCatalogue* catalogue = GetGeneralSpecCatalogue();
    int k = 0;
    // Continues the numbering of DrawVxcUnits, which gives the VXC items positions u to u + v - 1.
    int position = u + v;
    for (const CDCMC* d : project->m_dcmcs) {
        if (d->m_pSystem != system)
            continue;
        // Every controller of the system takes a position in the supply
        // count, whichever line it is on.
        const int at = position++;
        if (d->m_nConnection != 0)
            continue;
        const CDCMCSpec* spec = catalogue ? catalogue->FindPiAiDidoSpec(d->m_strModel) : nullptr;
        const QString b = spec ? drawing_columns::SymbolName(*spec) : QString();
        QString label;
        // supplyCounter is shared with DrawVxcUnits: if that has already placed a supply for this
        // system, this one becomes K2.
        if (IsPowerSupplyBreak(at))
            DrawSystemSupply(x, QStringLiteral("e-sykdn"), &label);
        // Without a symbol name the item still gets its tap and texts and keeps its slot.
        if (!b.isEmpty()) {
            AddSetLayer(1);
            AddInsert(x, kUnitRowY, b + QStringLiteral("_0"));
            AddSetLayer(kLayerControl);
            AddInsert(x, kUnitRowY, b + label + QStringLiteral("_2"));
            AddSetLayer(kLayerElectricity);
            AddInsert(x, kUnitRowY, b + QStringLiteral("_3"));
        }
        DrawItemTap(x, tapX, k == 0);
        DrawDcmcTexts(d, spec, flags, x);
        x += kUnitPitch;
        ++k;
    }
}

// Draws the connection 0 items of all groups as one row on the centralized line. t runs on across
// the groups, because both the supply break and the special first symbol refer to the position in
// the whole row.
void CAcScrGeneratorImpl::DrawAllVxcUnits(CProject* p)
{
    if (!AcNetworkPages::IsLastPageOfSystems(p))
        return;
    const int t0 = p->GetSystemCount();
    // The entry after the last system's origin marks the free space to its right; x falls back to
    // 0 when that entry is missing.
    double x = size_t(t0) < systemOriginX.size() ? systemOriginX[size_t(t0)] : 0;
    const int b = FirstLineBreak(p);
    int t = 0;
    CGeneralSpecCatalogue* catalogue = GetGeneralSpecCatalogue();
    for (int i = 0; i < p->GetGroupCount(); ++i) {
        CGroup* g = p->GetGroup(i);
        if (!g)
            continue;
        for (const auto& item : g->m_vxcs) {
            const CVXC* v = item.get();
            if (!v || v->m_nConnection != 0)
                continue;
            const CSystemControllerSpec* spec = catalogue ? catalogue->FindSystemControllerSpec(v->m_strModel) : nullptr;
            const QString base = VxcBase(v);
            AddSetLayer(1);
            AddInsert(x, kUnitRowY, base + QStringLiteral("_0"));
            AddSetLayer(kLayerControl);
            const QString label = t == b ? QStringLiteral("K") : QString();
            if (t == b)
                AddInsert(x, 110, QStringLiteral("e-sykdn_2"));
            // The first item of the row takes the S variant and gets no terminal mark below. If
            // the supply also starts there, the name ends in KS_2.
            AddInsert(x, kUnitRowY, base + label + (t == 0 ? QStringLiteral("S_2") : QStringLiteral("_2")));
            AddSetLayer(kLayerElectricity);
            AddInsert(x, kUnitRowY, base + QStringLiteral("_3"));
            if (t == b) {
                AddInsert(x, 110, QStringLiteral("e-sykdn_3"));
                AddSetLayer(kLayerEarth);
                AddInsert(x, 110, QStringLiteral("e-sykdn_4"));
            }
            AddLinetype(kLinetypeContinuous);
            AddColor(5);
            if (t > 0) {
                AddSetLayer(kLayerControl);
                TerminalMark(x - 21, kControlLineY);
            }
            double h = 0, w = 0;
            SelectTextSize(7, 7, &h, &w);
            if (spec)
                DrawModelLines(spec->GetModelName(), x, h);
            AddText(x + 19, 72, h, DrawnGroupLabel(g));
            AddStyle(kStyleRomans, 1.0, 0);
            x += kUnitPitch;
            ++t;
        }
    }
}

void CAcScrGeneratorImpl::DrawAllDcmcUnits(CProject* p)
{
    if (!AcNetworkPages::IsLastPageOfSystems(p))
        return;
    const int t0 = p->GetSystemCount();
    double x = size_t(t0) < systemOriginX.size() ? systemOriginX[size_t(t0)] : 0;
    // Must agree with the number of items DrawAllVxcUnits draws, since both the starting x and the
    // position t continue from it; a difference would leave a gap or overlap and shift the supply
    // break.
    const int v = p->CountVxcsOnFirstConnection();
    x += kUnitPitch * v;
    const int flags = ControllerFlags(p);
    // Stays true when each system is one that DrawDcmcUnits turns away, and also when the project
    // has no systems.
    bool allPackaged = true;
    {
        CAllSystemsInView all(p);
        for (int i = 0; i < p->GetSystemCount() && allPackaged; ++i) {
            const CSystem* s = p->GetSystem(i);
            if (s && !s->IsGuHuTuOrDlv() && !SameText(s->GetTypeName(), "LH"))
                allPackaged = false;
        }
    }
    const int b = FirstLineBreak(p);
    int t = v;
    CGeneralSpecCatalogue* catalogue = GetGeneralSpecCatalogue();
    for (const CDCMC* d : p->m_dcmcs) {
        // Connection 0 normally belongs to DrawDcmcUnits. When all systems are of the types it
        // turns away, those controllers are drawn here instead of being lost.
        if (!allPackaged && d->m_nConnection == 0)
            continue;
        const CDCMCSpec* spec = catalogue ? catalogue->FindPiAiDidoSpec(d->m_strModel) : nullptr;
        const QString base = spec ? drawing_columns::SymbolName(*spec) : QString();
        const QString label = t == b ? QStringLiteral("K") : QString();
        AddSetLayer(1);
        if (!base.isEmpty())
            AddInsert(x, kUnitRowY, base + QStringLiteral("_0"));
        AddSetLayer(kLayerControl);
        if (t == b)
            AddInsert(x, 110, QStringLiteral("e-sykdn_2"));
        // t starts at v, so a controller takes the S variant only when no VXC item precedes it on
        // the line.
        if (!base.isEmpty())
            AddInsert(x, kUnitRowY, base + label + (t == 0 ? QStringLiteral("S_2") : QStringLiteral("_2")));
        AddSetLayer(kLayerElectricity);
        if (!base.isEmpty())
            AddInsert(x, kUnitRowY, base + QStringLiteral("_3"));
        if (t == b) {
            AddInsert(x, 110, QStringLiteral("e-sykdn_3"));
            AddSetLayer(kLayerEarth);
            AddInsert(x, 110, QStringLiteral("e-sykdn_4"));
        }
        AddLinetype(kLinetypeContinuous);
        AddColor(7);
        AddColor(5);
        if (t > 0) {
            AddSetLayer(kLayerControl);
            TerminalMark(x - 21, kControlLineY);
        }
        DrawDcmcTexts(d, spec, flags, x);
        x += kUnitPitch;
        ++t;
    }
}
