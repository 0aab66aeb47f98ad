// The ventilation units recorded for a system, right of its units, VXC
// items and PI/AI/DIDO controllers: symbol, power supply and phase,
// remote controllers of their group, transmission line, model text, and
// the buses of groups with KA remote controllers.
#include "autocad/AcScrGeneratorImpl.h"

#include <map>
#include "autocad/AcDrawingPages.h"
#include "document/AllSystemsInView.h"
#include "document/ControlPredicates.h"
#include "autocad/DrawingColumns.h"
#include "catalogue/AerwynSpec.h"
#include "catalogue/GeneralSpecCatalogue.h"
#include "catalogue/OutDoorSpec.h"
#include "control/Aerwyn.h"
#include "control/Group.h"
#include "control/RemoteController.h"
#include "document/Project.h"
#include "systems/System.h"

namespace {

bool SameText(const QString& a, const char* b)
{
    return a.compare(QLatin1String(b), Qt::CaseInsensitive) == 0;
}

// The units of one KA group in this system. xs and texts run in step, one entry per unit from left
// to right; first tells that the group's remote controllers were returned for drawing at its first
// unit here.
struct Bus {
    CGroup* group = nullptr;
    bool first = false;
    std::vector<double> xs;
    QStringList texts;
};

} // namespace

// Works in three steps: find the column after what already stands in the row, draw each unit while
// collecting its group in buses, then draw the buses, which need the x of the group's last unit.
void CAcScrGeneratorImpl::DrawVentilationUnits(CSystem* system)
{
    if (!project || SameText(system->GetTypeName(), "LH"))
        return;
    CProject* p = project;
    // systemIndex starts at 1, page at 0. page is used for positions, while a looks up the unit
    // records; they can differ only when active drawing pages map one to the other.
    const int page = systemIndex - 1;
    const auto* pages = p->m_pagesActive ? dynamic_cast<const CAcDrawingPages*>(p->m_pages) : nullptr;
    const int a = pages ? pages->GetSystemIndex(page) : page;
    const int n = ventilationUnits.CountOfSystem(a);
    if (n == 0)
        return;
    const int u = system->CountIndoorUnits();
    // Unit indexes start at 0, so u is the first free column. z is the wire position of the last
    // indoor unit, where the transmission line to the ventilation units begins; max covers a
    // system with no indoor units.
    double x = GetIndoorUnitX(system, page, u);
    double z = GetIndoorUnitX(system, page, std::max(u - 1, 0)) + kWireOffset;
    const COutDoorSpec* o = OutdoorSpecOf(system);
    if (SameText(system->GetTypeName(), "DOA") && o && SameText(o->GetSeries(), "VMQ"))
        x += kUnitPitch;
    const int v = int(p->CollectSystemVxcs(system).size());
    const int d = CountSystemDcmcs(system);
    x += kUnitPitch * (v + d);
    // The line now starts from the last VXC item or controller instead. With u = 3, v = 1 and d =
    // 1, columns 3 and 4 are taken, x stands at column 5 and z belongs to column 4.
    if (v > 0 || d > 0)
        z = x - kUnitPitch + kWireOffset;
    double prevPowerX = 0;
    QString powerBlock;
    bool keLabel = false, kaLabel = false;
    std::vector<Bus> buses;
    std::map<QString, size_t> busOf;
    CGeneralSpecCatalogue* catalogue = GetGeneralSpecCatalogue();
    const bool feet = feetUnits != 0;

    for (int i = 0; i < n; ++i) {
        const CAcAerwyn* r = ventilationUnits.GetNthOfSystem(a, i);
        CAerwyn* unit = r ? r->m_unit : nullptr;
        const CAerwynSpec* spec = unit && catalogue ? catalogue->FindAerwynSpec(unit->m_strModel) : nullptr;
        const QString b = spec ? drawing_columns::SymbolName(*spec) : QString();
        if (!b.isEmpty()) {
            AddSetLayer(1);
            AddInsert(x, kUnitRowY, b + QStringLiteral("_0"));
            AddSetLayer(kLayerControl);
            AddInsert(x, kUnitRowY, b + QStringLiteral("_2"));
            AddSetLayer(kLayerElectricity);
            AddInsert(x, kUnitRowY, b + QStringLiteral("_3"));
        }
        const bool single = IsSinglePhase(spec) != 0;
        const QString junction = single ? QStringLiteral("FP-CHON1") : QStringLiteral("FP-CHON2");
        const QString drop = single ? QStringLiteral("FP-CHON3") : QStringLiteral("FP-CHON4");
        AddLinetype(kLinetypeContinuous);
        AddColor(7);
        const double px = x + 3;
        const QString power = spec ? drawing_columns::PowerBlockName(*spec) : QString();
        // With daisyChain, units in a row that share a power block hang on one supply. Blocks A,
        // A, B, B put supplies at the first and third unit, and the second and fourth are joined
        // to their left neighbour. The system's last unit gets no junction.
        if (!(daisyChain && i != 0 && power == powerBlock)) {
            AddInsert(px, kUnitSymbolY, power);
            AddLine(px, kUnitSymbolY, px, 82);
            AddInsert(px, 85.5, drop);
            powerBlock = power;
        } else {
            AddLine(prevPowerX, kUnitSymbolY, px, kUnitSymbolY);
            TerminalMark(prevPowerX, kUnitSymbolY);
            AddLine(px, kUnitSymbolY, px, 82);
            AddInsert(px, 85.5, drop);
            if (i != n - 1)
                AddInsert((prevPowerX + x) / 2, kUnitSymbolY, junction);
        }
        AddLinetype(kLinetypeContinuous);
        AddColor(5);
        prevPowerX = px;
        AddSetLayer(kLayerControl);

        if (unit && unit->HasGroupName()) {
            const CRemoteControllerList* list = AddAerwynGroupOnce(p, unit, uniqueGroups);
            // A null list, as well as an empty one, draws no controllers at this unit. The first
            // controller alone decides between the KE and the KA place for the group.
            const int c = list ? int(list->size()) : 0;
            if (c >= 1) {
                const QString symbol = c == 1 ? QStringLiteral("FP-LR1") : QStringLiteral("FP-LR2");
                const double dx = c == 1 ? 0 : 7;
                const CRemoteController* rc = (*list)[0].get();
                if (rc && rc->IsKE()) {
                    AddInsert(x + kLayout9, kControlLineY, symbol);
                    TerminalMark(x + kLayout9, kControlLineY);
                    // Both labels appear at most once per system, at the first unit that draws its
                    // kind; dx shifts them for the symbol of several controllers.
                    if (!keLabel) {
                        AddInsert(x + kLayout9 + dx, 51.5, feet ? QStringLiteral("E-L75US") : QStringLiteral("E-L75"));
                        keLabel = true;
                    }
                } else {
                    AddInsert(x + 11.5, kLayout52_5, symbol);
                    AddLine(x + 11.5, kLayout52_5, x + 11.5, kUnitRowY);
                    if (!kaLabel) {
                        AddInsert(x + 11.5 + dx, 47.5, feet ? QStringLiteral("FP-AS03YU") : QStringLiteral("FP-AS03Y"));
                        kaLabel = true;
                    }
                }
            }
            CGroup* g = FindAerwynGroup(p, unit);
            const CRemoteControllerList* rcs = g ? &g->GetRemoteControllers() : nullptr;
            if (g && !rcs->empty() && (*rcs)[0] && !(*rcs)[0]->IsKE()) {
                const QString key = unit->m_strGroupName;
                auto it = busOf.find(key);
                // busOf keeps an index, as buses may move its elements when it grows. New buses
                // are appended as x rises, so they end up sorted by their first unit.
                if (it == busOf.end()) {
                    it = busOf.emplace(key, buses.size()).first;
                    buses.push_back(Bus{g, list != nullptr, {}, {}});
                }
                buses[it->second].xs.push_back(x + 11.5);
                buses[it->second].texts << (spec ? drawing_columns::ShortText(*spec) : QString());
            }
        }

        const double x1 = i == 0 ? z : x - kUnitPitch + kLayout9;
        AddLine(x1, kControlLineY, x + kLayout9, kControlLineY);
        if (i != 0 || d + u > 1)
            TerminalMark(x1, kControlLineY);

        AddSetLayer(1);
        double h = 0, w = 0;
        SelectTextSize(7, 7, &h, &w);
        QString head, tail;
        SplitAtHyphen(spec ? spec->GetModelName() : QString(), &head, &tail);
        AddText(x + 12, 66.5, h, head);
        AddText(x + 12, 63, h, tail);
        if (unit && !unit->HasGroupName()) {
            AddSetLayer(kLayerControl);
            widthFactor = 0.6;
            AddText(x + 16.5 - 9, 82.5, 2.0, QStringLiteral("Interlock"));
        }
        x += kUnitPitch;
        AddSetLayer(1);
    }

    if (buses.empty())
        return;
    AddSetLayer(kLayerControl);
    CAllSystemsInView all(p);
    AddStyle(kStyleRomans, 2.0 / 2.5, 0);
    widthFactor = 0.8;
    // Right end of the last bus in each of the five lanes, 0 while a lane is free.
    double rightEnd[5] = {};
    // Records of units of the group in systems before and after this one.
    auto groupElsewhere = [&](const CGroup* g, bool before) {
        for (int k = 0; k < ventilationUnits.GetSize(); ++k) {
            const CAcAerwyn* rec = ventilationUnits.GetAt(k);
            if (!rec || !rec->m_unit || !rec->m_unit->HasGroupName() || rec->m_unit->m_strGroupName != g->GetName())
                continue;
            if (before ? rec->m_systemIndex < a : rec->m_systemIndex > a)
                return true;
        }
        return false;
    };
    for (Bus& bus : buses) {
        const CGroup* g = bus.group;
        const QString name = GroupLabel(g);
        const QString label = DrawnGroupLabel(name);
        const double left = GroupLabelLeft(name);
        const double x0 = bus.xs.front();
        int k = 5;
        double yTop = kUnitRowY;
        if (bus.xs.size() > 1) {
            // Takes the first lane whose last bus ends left of this one, which works because buses
            // are sorted by x0. Buses over units 1 to 3 and 2 to 4 get lanes 0 and 1, and one over
            // 5 and 6 is back in lane 0. k stays 5 when all lanes are taken, as it does for a
            // single unit.
            for (int t = 0; t < 5 && k == 5; ++t)
                if (rightEnd[t] < x0)
                    k = t;
            if (k < 5) {
                rightEnd[k] = bus.xs.back();
                yTop = kLayout52_5 - 0.75 * k;
            }
        }
        double prev = 0;
        for (size_t j = 0; j < bus.xs.size(); ++j) {
            const double bx = bus.xs[j];
            AddText(bx + 1.5, 70.15, 1.6, bus.texts.value(int(j)));
            if (k < 5) {
                AddLine(bx, yTop, bx, kUnitRowY);
                if (j > 0) {
                    AddLine(prev, yTop, bx, yTop);
                    // The bus's left end gets a mark only if the remote controllers join there;
                    // otherwise the line merely turns a corner. The right end is never marked.
                    if (!(j == 1 && !bus.first))
                        TerminalMark(prev, yTop);
                }
            } else {
                // Without a lane, neighbouring units are tied by matching group labels: one on the
                // right of each unit but the last, one on the left of each but the first. A single
                // unit gets neither here.
                if (j + 1 < bus.xs.size()) {
                    AddInsert(bx, kUnitRowY, QStringLiteral("KAGPL2i"));
                    AddText(bx + 3.5, 55, 2.5, label);
                }
                if (j > 0) {
                    AddInsert(bx, kUnitRowY, QStringLiteral("KAGPL1i"));
                    AddText(bx - left, 55, 2.5, label);
                }
            }
            prev = bx;
        }
        if (groupElsewhere(g, true)) {
            AddInsert(x0, kUnitRowY, QStringLiteral("KAGPL1i"));
            AddText(x0 - left, 55, 2.5, label);
        }
        bool later = groupElsewhere(g, false);
        // A unit of the same group in the project with a nonzero m_nConnection also counts as a
        // continuation, even if no later system has a record of it.
        if (!later)
            for (const CAerwyn* w : p->m_aerwyns)
                if (w->HasGroupName() && w->m_strGroupName == g->GetName() && w->m_nConnection != 0)
                    later = true;
        if (later) {
            AddInsert(bus.xs.back(), kUnitRowY, QStringLiteral("KAGPL2i"));
            AddText(bus.xs.back() + 4.5, 55, 2.5, label);
        }
        bus.xs.clear();
    }
}
