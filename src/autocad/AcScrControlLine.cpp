// The centralized-control line of a page: the system-controller column
// with the power-supply unit and its tap, the LAN and BMS connections, the
// line through the systems with their taps and drops, its end toward the
// VXC and PI/AI/DIDO row, and the connectors between pages.
#include "autocad/AcScrGeneratorImpl.h"

#include "services/QuorPipingApp.h"
#include "document/ACPowerSupplyParser.h"
#include "autocad/AcNetworkLine.h"
#include "document/AllSystemsInView.h"
#include "autocad/DrawingColumns.h"
#include "catalogue/GeneralSpecCatalogue.h"
#include "catalogue/OutDoorSpec.h"
#include "catalogue/SystemControllerSpec.h"
#include "control/SystemController.h"
#include "document/Project.h"
#include "framework/SalesRegion.h"
#include "systems/System.h"

namespace {

bool In(int code, std::initializer_list<int> list)
{
    for (int c : list)
        if (c == code)
            return true;
    return false;
}

bool SameText(const QString& a, const char* b)
{
    return a.compare(QLatin1String(b), Qt::CaseInsensitive) == 0;
}

QString BlockOf(const CSystemController* c)
{
    CGeneralSpecCatalogue* catalogue = GetGeneralSpecCatalogue();
    const CSystemControllerSpec* s = catalogue && c ? catalogue->FindSystemControllerSpec(c->m_strModel) : nullptr;
    return s ? drawing_columns::OutdoorLineSymbol(*s) : QString();
}

// The North American regions whose systems may be UL.
bool IsUlArea()
{
    const QString area = ReadSalesRegion();
    return RegionIsNorthAmerica(area) && RegionAllowsUl(area);
}

bool IsNetworked(const CSystem* s)
{
    return !(s->IsGuHuTuOrDlv() && s->GetNetworkFlag() == 0);
}

} // namespace

void CAcScrGeneratorImpl::DrawArrowLabel(double y, double fromX, const QString& label)
{
    AddLine(fromX, y - 3, kLeftMargin - 33, y - 3);
    AddLine(kLeftMargin - 33, y - 3, kLeftMargin - 32, y - 2);
    AddLine(kLeftMargin - 33, y - 3, kLeftMargin - 32, y - 4);
    AddStyle(kStyleRomans, 25.0 / 18.0, 0);
    widthFactor = 0.72;
    AddText(kLeftMargin - 45, y - 4.2, 2.5, label);
}

void CAcScrGeneratorImpl::DrawSystemControllers(CProject* p)
{
    // Step 1: the load and where the line's further supply goes.
    CACPowerSupplyParser parser;
    const int load = parser.GetControlLineLoad(p);
    parser.CountControlLineSupplies(p);
    const int breakIndex = parser.m_lineBreakControllerIndex;
    const bool supplyInUse = p->m_powerSupplyNotUsed == 0;
    CSystem* breakSystem = supplyInUse ? parser.m_lineBreakSystem : nullptr;

    // Step 2: the pages the line runs over.
    const AcNetworkPages pages = AcNetworkPages::Of(p);
    const int current = AcNetworkPages::CurrentPage(p);
    const int v = pages.itemsOnLine;
    if (current > pages.last + 1 || (!hasCentralControlLine && current < pages.first + 1))
        return;

    // Step 3: the first and last networked systems of the whole control system.
    const CSystem* firstNet = nullptr;
    const CSystem* lastNet = nullptr;
    {
        CAllSystemsInView all(p);
        for (int i = 0; i < p->GetSystemCount(); ++i) {
            const CSystem* s = p->GetSystem(i);
            if (s && IsNetworked(s)) {
                if (!firstNet)
                    firstNet = s;
                lastNet = s;
            }
        }
    }
    const bool feet = feetUnits != 0;
    const QString l125 = feet ? QStringLiteral("E-L125SUS") : QStringLiteral("E-L125S");
    const bool applicable = p->IsPowerSupplyUnitApplicable() != 0;
    double h = 0, w = 0;

    // Step 4: the column of system controllers.
    if (hasCentralControlLine) {
        SelectTextSize(5, 5, &h, &w);
        h -= 1;
        AddColor(5);
        AddLinetype(kLinetypeContinuous);
        AddSetLayer(kLayerControl);
        if (current == pages.first + 1) {
            struct Kind {
                int kind;
                int count = 0;
                QString name;
            };
            Kind kinds[] = {{92, 0, {}}, {116, 0, {}}, {29, 0, {}}, {30, 0, {}}, {28, 0, {}}, {31, 0, {}}};
            int nc = 0;
            QString central;
            bool has79or130 = false, has32or33 = false, has218or219 = false;
            for (const CSystemController* c : p->m_systemControllers) {
                if (c->m_nConnection == 1 && !pages.noPageLeft)
                    continue;
                const int k = c->GetItemKind();
                for (Kind& e : kinds) {
                    if (e.kind != k)
                        continue;
                    // The last name of kinds 92 and 116, the first of the others.
                    if (e.count == 0 || k == 92 || k == 116)
                        e.name = BlockOf(c);
                    ++e.count;
                }
                if (IsCentralControllerKind(k)) {
                    ++nc;
                    central = BlockOf(c);
                    has79or130 |= k == 79 || k == 130;
                    has32or33 |= k == 32 || k == 33;
                    has218or219 |= k == 218 || k == 219;
                }
            }
            if (applicable && supplyInUse) {
                const QString base =
                    !has79or130 && p->m_powerSupplyModel != 0 ? QStringLiteral("FP-PS50") : QStringLiteral("FP-PS51");
                AddInsert(kLeftMargin, kLayout36, base + QStringLiteral("_2"));
                AddSetLayer(kLayerElectricity);
                AddInsert(kLeftMargin, kLayout36, base + (IsUlArea() ? QStringLiteral("_3UL") : QStringLiteral("_3")));
                AddSetLayer(kLayerEarth);
                AddInsert(kLeftMargin, kLayout36, base + QStringLiteral("_4"));
                AddSetLayer(kLayerControl);
            }
            double y = kLayout36 + 10;
            int r = CountIndexedCentralControllers(p, pages.noPageLeft != 0);
            if (nc > 0) {
                AddInsert(kLeftMargin, y, central);
                if (applicable && supplyInUse && has218or219)
                    TerminalMark(kLeftMargin, y);
                if (lanConnection == 1 || lanConnection == 2) {
                    const QString name = QStringLiteral("*") + p->GetName();
                    widthFactor = 0.75;
                    if (name.size() * 1.5 > 20)
                        AddTextBetween(kLeftMargin - 25, y - 7, kLeftMargin - 5.4, y - 7, 2, name);
                    else
                        AddText(kLeftMargin - 25, y - 7, 2, name);
                    DrawArrowLabel(y, has32or33 ? kLeftMargin - 27.1 : kLeftMargin - 20.8, QStringLiteral("LAN"));
                }
                y += 13;
            }
            if (CSystemController* own = p->GetOwnController()) {
                const double yo = y + (nc > 0 ? 8 : 0);
                AddInsert(kLeftMargin, yo, BlockOf(own));
                if (applicable || has218or219)
                    TerminalMark(kLeftMargin, yo);
                if (!(own->GetItemKind() == 83 && own->m_nToBMS == 0))
                    DrawArrowLabel(yo, kLeftMargin - 20.8, QStringLiteral("To BMS"));
                y = yo + 13;
            }
            double tapY = -1;
            for (const Kind& e : kinds) {
                for (int j = 0; j < e.count; ++j) {
                    const bool many28 = e.kind == 28 && e.count >= 6;
                    if (r == breakIndex) {
                        const double at = many28 && j > 0 && j % 2 == 0 ? y + 4 : y;
                        AddInsert(kLeftMargin, at, QStringLiteral("FP-SYKDNS"));
                        tapY = at;
                        y += 21;
                    }
                    QString name = e.name;
                    if (e.kind == 28)
                        name += many28 && j % 2 == 0 ? QStringLiteral("B") : QStringLiteral("A");
                    AddInsert(kLeftMargin, y, name);
                    y += many28 ? 7 : 13;
                    ++r;
                }
            }
            const double y0 = applicable && supplyInUse ? kLayout36 : kLayout36 + 10;
            if (tapY >= 0) {
                AddLine(kLeftMargin, y0, kLeftMargin, tapY);
                AddInsert(kLeftMargin, tapY, QStringLiteral("E-SYKDNS_LN"));
                AddLine(kLeftMargin, tapY + 10, kLeftMargin, kLayout238);
            } else {
                AddLine(kLeftMargin, y0, kLeftMargin, kLayout228);
            }
            AddLine(kLeftMargin, kLayout228, kLeftMargin, kLayout238);
            AddLine(kLeftMargin, kLayout238, kLeftMargin + 18, kLayout238);
            AddInsert(kLeftMargin + 1, kLayout238 + 1, l125);
        }
    }

    // Step 5: the line's left end.
    AddSetLayer(kLayerControl);
    double x = hasCentralControlLine || current != pages.first + 1 ? kLeftMargin + 18 : 0;

    // Step 6: through the systems of the page.
    int taps = 0;
    bool lastPassed = false, doubleTap = false;
    const bool lastNetworkPage = current == pages.last + 1;
    if (!ventilationPage && current >= pages.first + 1) {
        QString label = QStringLiteral("TB7");
        const int single = pages.first == pages.last && firstNet == lastNet && !(lastNetworkPage && v > 0) ? 1 : 0;
        const int t = p->GetSystemCount();
        for (int i = 0; i < t; ++i) {
            CSystem* s = p->GetSystem(i);
            if (!s)
                continue;
            const COutDoorSpec* spec = OutdoorSpecOf(s);
            const int code = drawing_columns::PageCode(s);
            const double a = size_t(i) < connectionX.size() ? connectionX[size_t(i)] : 0;
            const double q = size_t(i) < systemOriginX.size() ? systemOriginX[size_t(i)] : 0;
            const bool branchUnits = spec && drawing_columns::FeedsBranchUnits(*spec);
            const QString cls = spec ? drawing_columns::ClassText(*spec) : QString();
            const int n = s->CountIndoorUnits();
            const QString type = s->GetTypeName();
            double tx = a + 6;
            if (In(code, {53, 62, 71, 79, 84, 132, 137, 139, 142, 147, 179, 184, 187, 192, 232, 279, 281, 302, 305, 315})) {
                tx = a - 18;
            } else if (In(code, {63, 85, 133, 143, 185, 188, 193, 233, 303, 306})) {
                tx = a - 42;
                label.clear();
            } else if (code == 25 && branchUnits) {
                tx = q - (2 * n - 2) - 6;
            } else if (code == 25) {
                tx = n == 1 ? q - 20.08 : n == 2 ? q - 11.84 : (n == 3 || n == 4) ? q - 16.52
                     : (n == 5 || n == 6) ? q - 19.5 : a + 6;
            } else if (code == 23) {
                tx = SameText(cls, "KAX") ? a + 6 : q - 20.08;
            } else if (code == 28) {
                tx = q + 15;
            }

            const bool tu = SameText(type, "TU");
            const bool guhuTu = tu || SameText(type, "GUHU");
            if (x != 0 && (!lastPassed || v > 0)) {
                if (s == breakSystem && tu && SameText(cls, "KAX")) {
                    AddInsert(a - 12, kLayout238, QStringLiteral("FP-SYKDNTD"));
                    AddLine(a - 12, kLayout238, tx, kLayout238);
                    AddLine(x, kLayout238, a - 23.5, kLayout238);
                } else if (s == breakSystem && guhuTu) {
                    AddInsert(tx - 30, kLayout238, QStringLiteral("FP-SYKDNTU"));
                    AddLine(x, kLayout238, tx - 35.5, kLayout238);
                    AddLine(tx - 30, kLayout238, tx, kLayout238);
                } else if (s == breakSystem) {
                    AddInsert(tx, kLayout238, QStringLiteral("FP-SYKDNTU"));
                    AddLine(x, kLayout238, tx - 5.5, kLayout238);
                } else {
                    AddLine(x, kLayout238, tx, kLayout238);
                }
            }
            if (s == lastNet)
                lastPassed = true;
            if (x == 0 && single == 0)
                AddInsert(tx, kLayout238 + 1, l125);

            if (!hasCentralControlLine && single == 1) {
                x = tx;
                continue;
            }
            doubleTap = false;
            double d = kLayout238 - 14;
            bool dropped = true;
            if (SameText(type, "GUHU") || SameText(type, "DLV")) {
                if (s->GetNetworkFlag() == 0) {
                    dropped = false;
                } else if (branchUnits) {
                    AddLine(tx, kLayout238, tx, kLayout52_5);
                    AddLine(tx, kLayout52_5, q + kLayout9 - 1, kLayout52_5);
                } else {
                    const char* block = n == 1 ? "RAC1_CC_2" : n == 2 ? "RAC2_CC_2" : (n == 3 || n == 4) ? "RAC3_CC_2"
                                        : (n == 5 || n == 6) ? "RAC5_CC_2" : nullptr;
                    if (block)
                        AddInsert(q, kUnitRowY, QString::fromLatin1(block));
                }
            } else if (tu && !SameText(cls, "KAX")) {
                if (s->GetNetworkFlag() == 0)
                    dropped = false;
                else
                    AddInsert(q, kUnitRowY, QStringLiteral("RAC1_CC_2"));
            } else if (SameText(type, "LH") || SameText(type, "LF")) {
                if (spec && drawing_columns::HasSecondLine(*spec)) {
                    if (x != 0)
                        AddLine(tx, kLayout238, tx, d);
                    tx += 24;
                    doubleTap = true;
                } else {
                    AddLine(tx, kLayout238, tx, d);
                }
            } else if (tu && s->GetNetworkFlag() == 0) {
                dropped = false;
            } else {
                static const std::initializer_list<int> low = {13,  52,  53,  62,  63,  79,  84,  85,  132, 133, 137,
                                                               139, 142, 143, 147, 179, 184, 185, 187, 188, 192, 193,
                                                               232, 233, 279, 281, 302, 303, 305, 306, 315};
                if (In(code, low))
                    d = kLayout238 - 21;
                const bool quiet = code == 23 || (In(code, low) && code != 13 && code != 52) || code == 71;
                if (!quiet && !label.isEmpty()) {
                    widthFactor = 1;
                    AddText(tx - 3, d - 3, 2, label);
                }
                AddLine(tx, kLayout238, tx, d);
            }
            if (!dropped) {
                x = tx;
                continue;
            }
            // The line's end at the last networked system is a corner, not a junction.
            if (!(lastNetworkPage && lastPassed)) {
                if (doubleTap)
                    AddLine(tx, kLayout238, tx, d);
                else if (!(current == pages.first + 1 && s == firstNet && !hasCentralControlLine))
                    TerminalMark(tx, kLayout238);
            }
            if (lastNetworkPage && s == lastNet && v > 0 && doubleTap)
                AddLine(tx, kLayout238, tx, d);
            ++taps;
            x = tx;
        }
    }

    // Step 7: on to the VXC and PI/AI/DIDO row.
    const int t = p->GetSystemCount();
    if (v > 0 && current == pages.last + 1 - (p->HasAerwynWithGroupText() ? 1 : 0) && !ventilationPage) {
        if (current == 1)
            --taps;
        if (taps > 0 && !doubleTap)
            TerminalMark(x, kLayout238);
        const double e = (size_t(t) < systemOriginX.size() ? systemOriginX[size_t(t)] : 0) - 2;
        AddLine(x, kLayout238, e, kLayout238);
        AddLine(e, kLayout238, e, kControlLineY);
    }

    // Step 8: the ventilation page.
    if (ventilationPage) {
        x = kLeftMargin + 32 - 2;
        const bool nothing = pages.first == pages.last && !(load > 0) && p->m_systemControllers.empty()
                             && !p->GetOwnController();
        if (!nothing) {
            AddLine(x, kLayout238, x, kUnitRowY - 5);
            AddLine(kLeftMargin + 18, kLayout238, x, kLayout238);
        }
    }

    // Step 9: connectors to the neighbouring pages.
    AddColor(5);
    AddLinetype(kLinetypeContinuous);
    SelectTextSize(5, 5, &h, &w);
    h -= 1;
    auto connectorText = [&](double tx, double ty, int page) {
        const QString text = QStringLiteral("M%1").arg(page);
        widthFactor = (w / h) / double(text.size());
        AddText(tx, ty, h, text);
    };
    if (current > pages.first + 1 && current <= pages.last + 1) {
        AddCircle(kLeftMargin + 3, kLayout238, 4);
        connectorText(kLeftMargin + 1, kLayout238 - 1.5, current - 1);
        AddLine(kLeftMargin + 7, kLayout238, kLeftMargin + 18, kLayout238);
        AddInsert(kLeftMargin + 10, kLayout238 + 1, l125);
    }
    if (current >= pages.first + 1 && current < pages.last + 1) {
        if (p->HasAerwynWithGroupText() && v > 0 && current == pages.last) {
            const double x0 = (size_t(t) < systemOriginX.size() ? systemOriginX[size_t(t)] : 0) - 2
                              + (v - 1) * kUnitPitch + kWireOffset;
            AddLine(x0, kControlLineY, x0 + 25, kControlLineY);
            AddCircle(x0 + 29, kControlLineY, 4);
            connectorText(x0 + 27, kControlLineY - 1.5, current);
        } else {
            AddCircle(x + 24, kLayout238, 4);
            connectorText(x + 22, kLayout238 - 1.5, current);
            AddLine(x, kLayout238, x + 20, kLayout238);
        }
    }
    AddSetLayer(1);
}
