/*
 * Draws the page of ventilation units with connection 1, as block inserts and lines given to the
 * script generator. Draw first collects the units and works out where the control line needs a
 * further supply, then walks the units from left to right with a running x. During that walk it
 * gathers the groups whose units are to be joined, and draws the joining lines afterwards, when
 * both ends are known. In a project without systems the PI/AI/DIDO controllers follow in the same
 * row, continuing the same x and the same numbering for supplies.
 */
#include "autocad/AcScrAerwynDrawer.h"

#include <algorithm>
#include <map>
#include "document/ACPowerSupplyParser.h"
#include "autocad/AcNetworkLine.h"
#include "autocad/AcScrGeneratorImpl.h"
#include "control/AcUniqueGroup.h"
#include "document/AllSystemsInView.h"
#include "document/ControlPredicates.h"
#include "autocad/DrawingColumns.h"
#include "catalogue/AerwynSpec.h"
#include "catalogue/DCMCSpec.h"
#include "catalogue/GeneralSpecCatalogue.h"
#include "control/Aerwyn.h"
#include "control/DCMC.h"
#include "control/Group.h"
#include "control/RemoteController.h"
#include "control/SystemController.h"
#include "document/Project.h"
#include "systems/System.h"

namespace {

// The units of one group name that are joined on this page. xs and texts are filled together, so
// one index serves both, and xs rises because units are visited from left to right: front is the
// left end and back the right end.
struct Bus {
    CGroup* group = nullptr;
    bool first = false;
    std::vector<double> xs;
    QStringList texts;
};

} // namespace

// Starts from an empty list, so Draw can run again. The order of the project's list becomes the
// order on the page.
void CAcScrAerwynDrawer::CollectUnits(CProject* p)
{
    m_units.clear();
    for (CAerwyn* a : p->m_aerwyns)
        if (a->HasGroupName() && a->m_nConnection == 1)
            m_units.push_back(a);
}

void CAcScrAerwynDrawer::Draw(CProject* p)
{
    CAcScrGeneratorImpl& g = *m_generator;
    CollectUnits(p);
    CACPowerSupplyParser parser;
    // Has to come before m_lineBreaks is read. The breaks are copied because nextBreak uses its
    // list up.
    parser.CountControlLineSupplies(p);
    std::vector<int> breaks = parser.m_lineBreaks;
    int off = 0;
    bool noLine = true;
    bool anySystem = false;
    {
        CAllSystemsInView all(p);
        anySystem = p->GetSystemCount() > 0;
        if (anySystem) {
            const int v = p->CountVxcsOnFirstConnection();
            off = p->CountNetworkDcmcs() + v;
            // Breaks are counted along the whole line, on which off items come before the
            // ventilation units. With off = 3 and breaks 2 and 7, the 2 is dropped and the 7
            // becomes index 4, the fifth unit.
            breaks.erase(std::remove_if(breaks.begin(), breaks.end(), [off](int b) { return b < off; }), breaks.end());
        }
        for (int i = 0; i < p->GetSystemCount(); ++i) {
            const CSystem* s = p->GetSystem(i);
            if (s && (!s->IsGuHuTuOrDlv() || s->GetNetworkFlag() == 1))
                noLine = false;
        }
        // With every system off the line, a system controller, the own controller or a load on the
        // control line still means that there is a line to draw.
        if (noLine && (!p->m_systemControllers.empty() || p->GetOwnController() || parser.GetControlLineLoad(p) > 0))
            noLine = false;
    }
    // Hands out the next break as an index into this page's units. The -1 at the end matches no
    // index, so no further supply is drawn.
    auto nextBreak = [&]() {
        if (breaks.empty())
            return -1;
        const int b = breaks.front() - off;
        breaks.erase(breaks.begin());
        return b;
    };
    int b = nextBreak();
    const bool ventilationOnly = p->m_aerwynWithoutQBus != 0;
    const bool feet = g.feetUnits != 0;
    CGeneralSpecCatalogue* catalogue = GetGeneralSpecCatalogue();
    double x = CAcScrGenerator::kLeftMargin + 32;
    const double x0 = x;
    CAcUniqueGroup groups;
    for (const CAerwyn* a : p->m_aerwyns)
        if (a->HasGroupName() && a->m_nConnection == 0)
            if (CGroup* grp = FindAerwynGroup(p, a); grp && !groups.Contains(grp))
                groups.push_back(grp);
    bool keLabel = false, kaLabel = false;
    std::vector<Bus> buses;
    // Keeps an index and not a pointer, because buses may move its elements when it grows.
    std::map<QString, size_t> busOf;
    const int n = int(m_units.size());
    for (int i = 0; i < n; ++i) {
        CAerwyn* unit = m_units[size_t(i)];
        const CAerwynSpec* spec = catalogue ? catalogue->FindAerwynSpec(unit->m_strModel) : nullptr;
        const QString phase = spec ? drawing_columns::PhaseText(*spec) : QString();
        const double px = x + 3;
        QString name = QStringLiteral("FP-LS") + (ventilationOnly ? QStringLiteral("5") : i == 0 ? QStringLiteral("1")
                                                                                                : QStringLiteral("2"));
        g.AddSetLayer(1);
        g.AddInsert(x, 70, name + QStringLiteral("_0"));
        g.AddSetLayer(kLayerElectricity);
        g.AddInsert(x, 70, name + QStringLiteral("_3"));
        g.AddSetLayer(kLayerControl);
        // The supply unit stands at the same x whether or not the control
        // side is drawn.
        const double xs = i > 0 ? x - 16 : x + 28 - 16;
        if (!ventilationOnly) {
            // The unit at a break takes the block with K, such as "FP-LS2K_2". The letter is added
            // only now because the "_0" and "_3" blocks above use the plain name.
            if (i == b)
                name += QStringLiteral("K");
            // Only the first unit has a block without the incoming line; later units are still
            // joined to the one before.
            g.AddInsert(x, 70, name + (noLine && i == 0 ? QStringLiteral("_2_NoLine") : QStringLiteral("_2")));
            if (i == b)
                g.AddInsert(xs, 110, QStringLiteral("e-sykdn_2"));
        }
        g.AddLinetype(kLinetypeContinuous);
        g.AddColor(5);
        g.AddSetLayer(kLayerElectricity);
        if (i == b) {
            g.AddInsert(xs, 110, QStringLiteral("e-sykdn_3"));
            g.AddSetLayer(kLayerEarth);
            g.AddInsert(xs, 110, QStringLiteral("e-sykdn_4"));
        }
        g.AddColor(7);
        // A phase text containing a 3 takes the four-wire mark; all others, an empty text
        // included, take FP-CHON3.
        const QString drop = phase.contains(QLatin1Char('3')) ? QStringLiteral("FP-CHON4") : QStringLiteral("FP-CHON3");
        g.AddSetLayer(kLayerElectricity);
        g.AddInsert(px, 89, spec ? drawing_columns::PowerBlockName(*spec) : QString());
        g.AddLine(px, 89, px, 82);
        g.AddInsert(px, 85.5, drop);
        g.AddColor(5);
        g.AddSetLayer(kLayerControl);

        const CRemoteControllerList* list = AddAerwynGroupOnce(p, unit, groups);
        const int c = list ? int(list->size()) : 0;
        // The list is null once a group's controllers have been drawn, so they hang on the group's
        // first unit here.
        if (c >= 1) {
            const QString symbol = c == 1 ? QStringLiteral("FP-LR1") : QStringLiteral("FP-LR2");
            const double dx = c == 1 ? 0 : 7;
            const CRemoteController* rc = (*list)[0].get();
            const double at = rc && rc->IsKE() ? x + 9 : x + 11.5;
            g.AddInsert(at, 55, symbol);
            g.AddLine(at, 70, at, 52.5);
            // The cable label is written once for each of the two controller types on the page. A
            // null controller counts as not KE.
            if (rc && rc->IsKE() && !keLabel) {
                g.AddInsert(at + dx, 50, feet ? QStringLiteral("E-L75US") : QStringLiteral("E-L75"));
                keLabel = true;
            } else if (!(rc && rc->IsKE()) && !kaLabel) {
                g.AddInsert(at + dx, 50, feet ? QStringLiteral("FP-AS03YU") : QStringLiteral("FP-AS03Y"));
                kaLabel = true;
            }
        }
        // The group is looked up again because list is null for its later units, which still have
        // to join the bus.
        CGroup* grp = FindAerwynGroup(p, unit);
        if (grp && !grp->GetRemoteControllers().empty() && grp->GetRemoteControllers().front()
            && !grp->GetRemoteControllers().front()->IsKE()) {
            auto it = busOf.find(unit->m_strGroupName);
            if (it == busOf.end()) {
                it = busOf.emplace(unit->m_strGroupName, buses.size()).first;
                buses.push_back(Bus{grp, list != nullptr, {}, {}});
            }
            buses[it->second].xs.push_back(x + 11.5);
            buses[it->second].texts << (spec ? drawing_columns::ShortText(*spec) : QString());
        }

        g.AddSetLayer(1);
        double h = 0, w = 0;
        g.SelectTextSize(7, 7, &h, &w);
        QString head, tail;
        CAcScrGenerator::SplitAtHyphen(spec ? spec->GetModelName() : unit->m_strModel, &head, &tail);
        g.AddText(x + 12, 66.5, 2.5, head);
        g.AddText(x + 12, 63, 2.5, tail);
        if (ventilationOnly) {
            g.widthFactor = 0.6;
            // The start moves left by one for each letter: "Main" begins at x + 12.5 and "Sub" at
            // x + 13.5.
            const QString t = unit->m_nMain ? QStringLiteral("Main") : QStringLiteral("Sub");
            g.AddText(x + 16.5 - t.size(), 82.5, 2.0, t);
        }
        x += CAcScrGenerator::kUnitPitch;
        // Moves on only after a match, so the breaks have to be in rising order. What is left in b
        // is used again for the controllers below.
        if (i == b)
            b = nextBreak();
    }

    g.AddSetLayer(kLayerControl);
    if (n >= 2)
        g.AddInsert(x0 + 9 + 4, 57.5, feet ? QStringLiteral("E-L125SUS") : QStringLiteral("E-L125S"));

    if (!buses.empty()) {
        g.AddStyle(kStyleRomans, 1.0, 0);
        g.widthFactor = 1.0;
        double rightEnd[5] = {};
        auto arrow = [&](double ax, int sign, const QString& label) {
            g.AddLine(ax, 70, ax + sign * 1.6, 62);
            g.AddLine(ax + sign * 1.6, 62, ax + sign * 2.6, 62);
            g.AddLine(ax + sign * 2.6, 62, ax + sign * 2, 62.5);
            g.AddLine(ax + sign * 2.6, 62, ax + sign * 2, 61.5);
            g.AddText(sign > 0 ? ax + 2.6 : ax - 2.6 - 2 * label.size(), 61, 2.0, label);
        };
        for (Bus& bus : buses) {
            const QString label = CAcScrGeneratorImpl::DrawnGroupLabel(bus.group);
            // Takes the lowest of five levels whose last bus ends left of this one; 5 means none
            // is free. If one bus spans 50 to 150 and the next starts at 100, the second goes to
            // level 1, at 60.25 instead of 61. This relies on buses being ordered by their left
            // end.
            int k = 5;
            for (int t = 0; t < 5 && k == 5; ++t)
                if (rightEnd[t] < bus.xs.front())
                    k = t;
            double yTop = 0;
            if (k < 5) {
                rightEnd[k] = bus.xs.back();
                yTop = 57 + 4 - 0.75 * k;
            }
            double prev = 0;
            for (size_t j = 0; j < bus.xs.size(); ++j) {
                const double bx = bus.xs[j];
                g.AddText(bx + 1.5, 70.15, 1.6, bus.texts.value(int(j)));
                if (k < 5) {
                    if (j > 0) {
                        // Each level draws its slanted sides a little further in, so that the
                        // lines of overlapping buses do not fall on each other.
                        const double m = 0.16 * k;
                        const double a = prev + 1.8 + m, e = bx - 1.8 - m;
                        g.AddLine(prev, 70, a, yTop);
                        g.AddLine(a, yTop, e, yTop);
                        g.AddLine(e, yTop, bx, 70);
                    }
                } else {
                    // Without a free level the units are joined by labelled arrows: one to the
                    // right except at the last unit, one to the left except at the first.
                    if (j + 1 < bus.xs.size())
                        arrow(bx, 1, label);
                    if (j > 0)
                        arrow(bx, -1, label);
                }
                prev = bx;
            }
            for (const CAerwyn* a : p->m_aerwyns)
                if (a->HasGroupName() && a->m_strGroupName == bus.group->GetName() && a->m_nConnection == 0) {
                    // The group goes on at a unit with connection 0, which is not on this page.
                    // One arrow is enough, so the search stops at the first.
                    arrow(bus.xs.front(), -1, label);
                    break;
                }
        }
    }

    CAllSystemsInView all(p);
    if (p->GetSystemCount() == 0 && !p->m_dcmcs.empty()) {
        x += 2;
        // Bit 1 stands for a central controller and bit 2 for kind 116, so both together give 3.
        int flags = 0;
        for (const CSystemController* sc : p->m_systemControllers) {
            if (IsCentralControllerKind(sc->GetItemKind()))
                flags |= 1;
            if (sc->GetItemKind() == 116)
                flags |= 2;
        }
        int j = 0;
        for (const CDCMC* d : p->m_dcmcs) {
            const CDCMCSpec* spec = catalogue ? catalogue->FindPiAiDidoSpec(d->m_strModel) : nullptr;
            const QString base = spec ? drawing_columns::SymbolName(*spec) : QString();
            // Numbering goes on after the n ventilation units: with n = 3 the second controller
            // has index 4.
            const bool at = n + j == b;
            g.AddSetLayer(1);
            if (!base.isEmpty())
                g.AddInsert(x, 70, base + QStringLiteral("_0"));
            g.AddSetLayer(kLayerControl);
            if (at)
                g.AddInsert(x - 16, 110, QStringLiteral("e-sykdn_2"));
            if (!base.isEmpty())
                g.AddInsert(x, 70, base + (at ? QStringLiteral("K_2") : QStringLiteral("_2")));
            g.AddLinetype(kLinetypeContinuous);
            g.AddColor(5);
            // The first controller has no neighbour to its left, so it gets a plain line up to the
            // symbol instead of a terminal mark.
            if (j > 0)
                g.TerminalMark(x - 21, 57);
            else
                g.AddLine(x - 21, 57, x - 21, 70);
            g.AddSetLayer(kLayerElectricity);
            if (!base.isEmpty())
                g.AddInsert(x, 70, base + QStringLiteral("_3"));
            if (at) {
                g.AddInsert(x - 16, 110, QStringLiteral("e-sykdn_3"));
                g.AddSetLayer(kLayerEarth);
                g.AddInsert(x - 16, 110, QStringLiteral("e-sykdn_4"));
            }
            g.DrawDcmcTexts(d, spec, flags, x);
            double h = 0, w = 0;
            g.SelectTextSize(15, 15, &h, &w);
            g.AddText(x + 11 - 3 * 2.4, 73, 3.0, QString::asprintf("%03d", d->GetAddress(0)));
            x += CAcScrGenerator::kUnitPitch;
            ++j;
        }
    }
    g.AddSetLayer(1);
}
