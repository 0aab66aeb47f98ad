// The network addresses of a page, each level with the symbol it belongs
// to: the system-controller column, outdoor units and the controllers on
// their lines, branch controllers, indoor units, VXC items and PI/AI/DIDO
// controllers, ventilation units and the remote controllers of groups.
#include "autocad/AcScrGeneratorImpl.h"

#include <algorithm>
#include "autocad/AcNetworkLine.h"
#include "document/AcSysConWithOutDoorParser.h"
#include "document/ControlPredicates.h"
#include "autocad/DrawingColumns.h"
#include "catalogue/InDoorSpec.h"
#include "catalogue/OutDoorSpec.h"
#include "catalogue/PackagedUnitCatalogue.h"
#include "catalogue/SetsubiVuvSpec.h"
#include "control/Aerwyn.h"
#include "control/DCMC.h"
#include "control/Group.h"
#include "control/RemoteController.h"
#include "control/SystemController.h"
#include "control/VXC.h"
#include "document/Project.h"
#include "model/Device.h"
#include "model/DeviceTypeCode.h"
#include "model/IndoorDevice.h"
#include "systems/System.h"

namespace {

bool In(int code, std::initializer_list<int> list)
{
    return std::find(list.begin(), list.end(), code) != list.end();
}

bool SameText(const QString& a, const char* b)
{
    return a.compare(QLatin1String(b), Qt::CaseInsensitive) == 0;
}

// Pads with zeros to three digits, so 7 becomes "007"; a number above 999 keeps all its digits and
// is then wider than AddCentredText allows for.
QString Address(int a)
{
    return QString::asprintf("%03d", a);
}

// A null controller gets kind -1, which matches none of the kinds, so callers may pass list
// entries unchecked.
bool IsKe(const CRemoteController* rc)
{
    const int k = rc ? rc->GetItemKind() : -1;
    return k == 35 || k == 36 || k == 39 || k == 190;
}

// Walks the tree depth first and appends a controller before those below it. The vector is not
// cleared here, so a caller that wants one system's controllers must hand in an empty one.
void CollectControllers(CDevice* d, std::vector<CDevice*>& out)
{
    CDeviceArray* c = d && d->HasChildren() ? d->GetChildren() : nullptr;
    if (!c)
        return;
    for (CDevice* k : *c) {
        if (!k)
            continue;
        if (k->GetDeviceType() & kMaskControllers)
            out.push_back(k);
        CollectControllers(k, out);
    }
}

// Uses the same filter as the loop in DrawAddressLabels that writes these controllers beside their
// system, so the result is the number of columns they take there. VentilationStartX depends on the
// two agreeing.
int CountSystemDcmcsOnTb5(const CProject* p, const CSystem* s)
{
    int n = 0;
    for (const CDCMC* d : p->m_dcmcs)
        if (d->m_nConnection == 0 && d->m_pSystem == s)
            ++n;
    return n;
}

// Such a system leaves one more pitch free after its indoor units. Both the VXC loop and
// VentilationStartX add that pitch, so the test is kept in one place.
bool IsDoaVmq(const CSystem* s)
{
    const COutDoorSpec* o = CAcScrGeneratorImpl::OutdoorSpecOf(s);
    return SameText(s->GetTypeName(), "DOA") && o && SameText(o->GetSeries(), "VMQ");
}

// The first child of the outdoor unit, when it is a joint: the branch-unit
// layout moves the second branch unit's units right.
CDevice* FirstJoint(CSystem* s)
{
    CDevice* root = s ? s->GetRoot() : nullptr;
    CDeviceArray* c = root && root->HasChildren() ? root->GetChildren() : nullptr;
    CDevice* j = c && !c->empty() ? (*c)[0] : nullptr;
    return j && j->GetDeviceType() == kDeviceTypeJoint ? j : nullptr;
}

} // namespace

// Moves the start left by one and a half character widths, which centres a text of exactly three
// characters, the length Address normally gives. With w = 2 the text starts at x - 3 and ends at x
// + 3.
void CAcScrGeneratorImpl::AddCentredText(double x, double y, double h, double w, const QString& text)
{
    AddText(x - 1.5 * w, y, h, text);
}

// Writes the system controllers' addresses from the bottom up: the shared central label, the
// project's own controller, then the others kind by kind. The steps in y have to match those of
// the symbol column, or the addresses drift away from their symbols.
void CAcScrGeneratorImpl::DrawAddressColumn(CProject* p, const AcNetworkPages& pages)
{
    double h = 0, w = 0;
    SelectTextSize(17, 17, &h, &w);
    double y = kLayout36 + 10;
    const int breakIndex = FindLineBreakIndex(p);
    // Controllers with connection 1 belong to this column only when noPageLeft is set. The same
    // test is used for the central flag, the count and the drawing, so that all three speak of the
    // same controllers.
    auto onColumn = [&](const CSystemController* c) { return c->m_nConnection != 1 || pages.noPageLeft; };
    bool central = false;
    for (const CSystemController* c : p->m_systemControllers)
        central |= onColumn(c) && IsCentralControllerKind(c->GetItemKind());
    int l = 0;
    // The central controllers share one "000" label here, and l starts at their count so that the
    // later comparison with breakIndex goes on numbering after them. Without the central line l
    // starts at 0.
    if (central && hasCentralControlLine) {
        AddText(kLeftMargin - 35, y - h / 2, h, QStringLiteral("000"));
        y += 13;
        l = CountIndexedCentralControllers(p, pages.noPageLeft != 0);
    }
    if (CSystemController* own = p->GetOwnController()) {
        // The own controller stands 8 further up when the "000" label is below it. It does not
        // raise l, so it is not counted towards the line break.
        if (central && hasCentralControlLine)
            y += 8;
        AddText(kLeftMargin - 35, y - h / 2, h, Address(own->GetAddress(0)));
        y += 13;
    }
    // The order of this list is the order in the column. l runs on from one kind to the next and
    // is not restarted.
    for (int kind : {92, 116, 29, 30, 28, 31}) {
        int count = 0;
        for (const CSystemController* c : p->m_systemControllers)
            count += onColumn(c) && c->GetItemKind() == kind;
        // Six or more kind-28 controllers stand 7 apart in the symbol column.
        const double step = kind == 28 && count >= 6 ? 7 : 13;
        for (const CSystemController* c : p->m_systemControllers) {
            if (!onColumn(c) || c->GetItemKind() != kind)
                continue;
            // l grows with every controller written, so this matches at most once. With breakIndex
            // 4 and l starting at 0, the fifth controller and all after it stand 21 higher.
            if (l == breakIndex)
                y += 21;
            const QString a = Address(c->GetAddress(0));
            if (kind == 92 || kind == 116) {
                AddText(kLeftMargin - 29, y - h / 2, h, a);
            } else if (kind == 28) {
                AddText(kLeftMargin - 24, y - h / 2, h, a);
            } else {
                AddText(kLeftMargin - 24, y - h / 2 + 2, h, a);
                const CGroup* g = FindGroupOfSystemController(p, c);
                // The narrow factor is meant for the group label alone. SelectTextSize follows at
                // once, so the next address is written with the column's own size again.
                widthFactor = 0.625;
                AddText(kLeftMargin - 24, y - 3.0, 2.4, DrawnGroupLabel(g));
                SelectTextSize(17, 17, &h, &w);
            }
            y += step;
            ++l;
        }
    }
}

// Goes over the systems once for each sort of symbol, choosing layer and text size before each
// pass. It reads systemOriginX, connectionX and ventilationUnits, which have to be filled for the
// current page before the call. Each pass works out its x positions anew, so a change in how one
// sort is spaced must be repeated in the passes that stand to its right.
void CAcScrGeneratorImpl::DrawAddressLabels(CProject* p)
{
    AddSetLayer(kLayerControl);
    const AcNetworkPages pages = AcNetworkPages::Of(p);
    // The controller column is written on one page only, the one right after pages.first.
    if (AcNetworkPages::CurrentPage(p) == pages.first + 1)
        DrawAddressColumn(p, pages);

    AddSetLayer(1);
    double h = 0, w = 0;
    SelectTextSize(13, 13, &h, &w);
    const int t = p->GetSystemCount();
    // The ventilation page shows no systems, so none of the passes below apply to it. Layer 1 is
    // set again, as at the normal end.
    if (ventilationPage) {
        DrawVentilationPageAddresses(p);
        AddSetLayer(1);
        return;
    }
    // An index past the end gives 0.0 instead of reading outside the vector. The centralized items
    // ask for index t, one past the last system, so they stand at 0 unless the vector has an entry
    // for that end position.
    auto originOf = [&](int i) {
        return size_t(i) < systemOriginX.size() ? systemOriginX[size_t(i)] : 0.0;
    };

    // Outdoor units.
    for (int i = 0; i < t; ++i) {
        CSystem* s = p->GetSystem(i);
        CDevice* o = s ? s->GetRoot() : nullptr;
        if (!o)
            continue;
        const int code = drawing_columns::PageCode(s);
        // The connection x is the reference for most outdoor labels; a system without an entry
        // falls back to 0.
        const double a = size_t(i) < connectionX.size() ? connectionX[size_t(i)] : 0;
        auto centred = [&](int k, double x, double y) { AddCentredText(x, y, h, w, Address(o->GetAddress(k))); };
        if (In(code, {11, 23})) {
            // These codes show the two-digit outdoor number in place of an address. A missing
            // attribute gives -1 and writes nothing, while the real address is added in small type
            // only with network flag 1 and a value above 0.
            const int refrigerant = o->Attribute() ? o->Attribute()->m_nOutdoorNumber : -1;
            if (refrigerant >= 0)
                AddText(a - w, kOutdoorRowY + 7, h, QString::asprintf("%02d", refrigerant));
            if (s->GetNetworkFlag() == 1 && o->GetAddress(0) > 0) {
                widthFactor = 0.5;
                AddText(a + 3, kOutdoorRowY + 16, 4.0, Address(o->GetAddress(0)));
                SelectTextSize(13, 13, &h, &w);
            }
        } else if (In(code, {13, 52})) {
            // Two modules 24 apart: address 0 stands at the connection and address 1 to its left.
            // The next group of codes has the two the other way round.
            centred(0, a, kLayout193 + 6);
            centred(1, a - 24, kLayout193 + 6);
        } else if (In(code, {53, 62, 84, 132, 142, 184, 187, 192, 232, 302, 305})) {
            centred(1, a, kLayout193 + 6);
            centred(0, a - 24, kLayout193 + 6);
        } else if (In(code, {63, 85, 133, 143, 185, 188, 193, 233, 303, 306})) {
            // Three addresses run from left to right, and the last one stands at the connection x.
            centred(0, a - 48, kLayout193 + 6.5);
            centred(1, a - 24, kLayout193 + 6.5);
            centred(2, a, kLayout193 + 6.5);
        } else if (In(code, {79, 137, 139, 147, 179, 279, 281, 315})) {
            centred(0, a - 24, kLayout193 + 6);
            centred(1, a, kLayout193 + 6);
        } else if (In(code, {122, 127})) {
            centred(0, a, kOutdoorRowY + 6);
        } else if (In(code, {121, 123, 126, 128})) {
            centred(0, a, kOutdoorRowY + 3);
        } else if (code == 25) {
        } else if (code == 28) {
            // Writes as many addresses as the specification counts, 24 apart from 5 right of the
            // origin. Without a specification the count is 0 and nothing is written.
            double x = originOf(i) + 5;
            const COutDoorSpec* spec = OutdoorSpecOf(s);
            const int count = spec ? spec->GetAddressCount() : 0;
            CPackagedUnitCatalogue* packaged = GetPackagedUnitCatalogue();
            const CSetsubiVuvSpec* set = packaged && spec ? packaged->FindByModel(spec->GetModelName()) : nullptr;
            for (int k = 0; k < count; ++k) {
                AddText(x, kOutdoorRowY + 6.5, h, Address(o->GetAddress(k)));
                x += 24;
                // Layout 4 has a wider gap after its second address. The labels then stand at 5,
                // 29 and 74.2 from the origin, since 53 is raised by 21.2.
                if (k == 1 && set && drawing_columns::SetLayout(*set) == 4)
                    x += 21.2;
            }
        } else {
            // All codes not named above have their first address alone, 9 above the outdoor row.
            centred(0, a, kOutdoorRowY + 9);
        }
    }

    // System controllers on the outdoor units' lines.
    AddSetLayer(kLayerControl);
    SelectTextSize(17, 17, &h, &w);
    for (int i = 0; i < t; ++i) {
        CSystem* s = p->GetSystem(i);
        CDevice* o = s ? s->GetRoot() : nullptr;
        if (!o)
            continue;
        const int code = drawing_columns::PageCode(s);
        const double a = size_t(i) < connectionX.size() ? connectionX[size_t(i)] : 0;
        // dx is how far left of the connection the controllers stand. It grows by 24 for each
        // further module, from 47 to 71 for two and 95 for three, so that the labels stay left of
        // the whole unit.
        double dx = 47, base = kOutdoorRowY;
        if (In(code, {13, 52, 53, 62, 79, 84, 132, 137, 139, 142, 147, 179, 184, 187, 192, 232, 279, 281, 302, 305,
                      315})) {
            dx = 71;
            base = kLayout193;
        } else if (In(code, {63, 85, 133, 143, 185, 188, 193, 233, 303, 306})) {
            dx = 95;
            base = kLayout193;
        } else if (In(code, {121, 123, 126, 128})) {
            base = kLayout193;
        } else if (In(code, {122, 127})) {
            dx = 86;
        }
        CAcSysConWithOutDoorParser parser;
        parser.Parse(o);
        // k rises only for a controller that is written, so those skipped by the test leave no gap
        // in the stack.
        int k = 0;
        for (CSystemController* c : parser.m_controllers) {
            if (!IsSystemControllerOfSystem(p, c, o))
                continue;
            AddText(a - dx, base + 1 + k, h, Address(c->GetAddress(0)));
            k += 11;
        }
    }

    // Branch controllers.
    AddSetLayer(1);
    SelectTextSize(14, 14, &h, &w);
    for (int i = 0; i < t; ++i) {
        CSystem* s = p->GetSystem(i);
        // A fresh vector for each system, because CollectControllers only appends.
        std::vector<CDevice*> controllers;
        CollectControllers(s ? s->GetRoot() : nullptr, controllers);
        for (CDevice* c : controllers) {
            const int type = c->GetDeviceType();
            const QString a = Address(c->GetAddress(0));
            if (type == kDeviceTypeSubController) {
                const int sub = c->GetSubType();
                if (sub != 0 && sub != 1)
                    continue;
                // Subtype 0 is placed by the first unit found for port 17 and subtype 1 by that
                // for port 33. The label goes over position n - 1, and the lower limit makes n = 0
                // use position 0 as n = 1 does.
                const int n = FindFirstUnitAtPort(i, sub == 0 ? 17 : 33);
                AddText(GetIndoorUnitX(s, i, std::max(n - 1, 0)) + 38, kLayout149 + 9, h, a);
            } else {
                // Every other controller stands at a fixed distance from the system's origin.
                AddText(originOf(i) + 38, kLayout149 + 9, h, a);
            }
        }
    }

    // Indoor units.
    SelectTextSize(15, 15, &h, &w);
    for (int i = 0; i < t; ++i) {
        CSystem* s = p->GetSystem(i);
        if (!s)
            continue;
        const COutDoorSpec* ospec = OutdoorSpecOf(s);
        const QString type = s->GetTypeName();
        const bool packaged = s->IsGuHuTuOrDlv() != 0;
        // For a TU system of another class than RAC no indoor unit is labelled. A missing outdoor
        // specification counts as not RAC.
        const bool tuNotRac = SameText(type, "TU") && !(ospec && SameText(drawing_columns::ClassText(*ospec), "RAC"));
        std::vector<CIndoorDevice*> units;
        CollectSystemIndoorUnits(s, units);
        double x = originOf(i);
        int n = 0, c = 1;
        // The joint is looked up only for the branch-unit layout; otherwise m stays 0 and the
        // shift at the end of the loop is never applied.
        CDevice* joint = drawing_columns::IsBranchUnitSystem(s) ? FirstJoint(s) : nullptr;
        CDeviceArray* jc = joint && joint->HasChildren() ? joint->GetChildren() : nullptr;
        const int m = jc && !jc->empty() && (*jc)[0] ? (*jc)[0]->CountIndoorUnits() : 0;
        for (CIndoorDevice* u : units) {
            if (!u->IsPlaced())
                continue;
            if (tuNotRac)
                continue;
            // A unit without a specification has count 0 and gets no address, but it still takes
            // its place in the row.
            const int count = u->GetSpec() ? u->GetSpec()->GetAddressCount() : 0;
            if (SameText(type, "DOA")) {
                // The addresses of a DOA unit stand side by side, 28 apart on one row, and are not
                // limited to three.
                for (int k = 0; k < count; ++k)
                    AddText(x + 16 + 28 * k - 3 * w, kUnitRowY + 5, h, Address(u->GetAddress(k)));
            } else if (!packaged || s->GetNetworkFlag() == 1) {
                // Addresses are stacked downwards from y0. Above the unit row one stands at 7, two
                // stand at 8.1 and 5.0, and three stand at 13.5, 10.0 and 6.5.
                double y0 = kUnitRowY + 7, step = 0;
                if (count == 2) {
                    y0 = kUnitRowY + 8.1;
                    step = 3.1;
                } else if (count >= 3) {
                    y0 = kUnitRowY + 13.5;
                    step = 3.5;
                }
                // A unit of more addresses labels its first three.
                for (int k = 0; k < std::min(count, 3); ++k)
                    AddText(x + 16 - 3 * w, y0 - k * step, h, Address(u->GetAddress(k)));
            } else {
                CGroup* g = u->GetGroup();
                // The cast gives null for a specification of another type, and wired is then
                // false.
                const auto* spec = dynamic_cast<const CInDoorSpec*>(u->GetSpec());
                const bool wired = spec && SameText(drawing_columns::ClassText(*spec), "RAC")
                                   && SameText(drawing_columns::StandardRemoteText(*spec), "Wired");
                // Without a network address the outdoor number tells which units belong together.
                // It is written when the group connects more than one unit or the unit is a wired
                // RAC, but not when the group has an RC8 lead controller.
                if (!(g && g->HasRC8LeadController()) && ((g && g->GetConnectedUnitCount() > 1) || wired)) {
                    widthFactor = 0.5;
                    AddText(x, kUnitRowY - 6, 4.0, QString::asprintf("%02d", u->Attribute()->m_nOutdoorNumber));
                    SelectTextSize(15, 15, &h, &w);
                }
            }
            ++n;
            // The pass ends by finding the x of the next unit: n units have been handled, so n is
            // the next index, and after the last unit it is the position behind the row.
            const int placed = int(std::count_if(units.begin(), units.end(), [](CIndoorDevice* d) { return d->IsPlaced(); }));
            const int q = std::min(n, placed);
            if (joint && m > 0) {
                // The first m units belong to the first branch and keep their normal place; those
                // after them move right by the places the first branch leaves free of three. With
                // m = 2 the third unit moves one pitch, with m = 3 none.
                if (c < m) {
                    ++c;
                    x = GetIndoorUnitX(s, i, q);
                } else {
                    ++c;
                    x = GetIndoorUnitX(s, i, q) + std::max(0, 3 - m) * kUnitPitch;
                }
            } else {
                x = GetIndoorUnitX(s, i, q);
            }
        }
    }

    // VXC items and PI/AI/DIDO controllers of each system.
    bool anySystemItems = false;
    for (int i = 0; i < t; ++i) {
        CSystem* s = p->GetSystem(i);
        if (!s || s->IsGuHuTuOrDlv() || SameText(s->GetTypeName(), "LH"))
            continue;
        // Set for any system that can carry such items, even if it has none. The pass for the
        // centralized line uses it to decide where controllers with connection 0 belong.
        anySystemItems = true;
        // The items follow the last placed unit, VXC items first and then the controllers, one
        // pitch each. VentilationStartX adds up the same columns, so both must change together.
        double x = GetIndoorUnitX(s, i, PlacedUnitCount(s)) + (IsDoaVmq(s) ? kUnitPitch : 0);
        for (const CVXC* v : p->CollectSystemVxcs(s)) {
            AddCentredText(x + kLayout9, kUnitRowY + 3, h, w, Address(v->GetAddress(0)));
            x += kUnitPitch;
        }
        for (const CDCMC* d : p->m_dcmcs) {
            if (d->m_nConnection != 0 || d->m_pSystem != s)
                continue;
            AddCentredText(x + kLayout9, kUnitRowY + 3, h, w, Address(d->GetAddress(0)));
            x += kUnitPitch;
        }
    }

    // The items on the centralized line, after the last system.
    const AcNetworkPages& np = pages;
    // Items of the centralized line are written on the last page only.
    if (AcNetworkPages::CurrentPage(p) == np.pageCount) {
        double x = originOf(t);
        for (const CVXC* v : p->CollectAllVxcs()) {
            if (v->m_nConnection != 0)
                continue;
            AddCentredText(x + kLayout9, kUnitRowY + 3, h, w, Address(v->GetAddress(0)));
            x += kUnitPitch;
        }
        if (p->CountNetworkDcmcs() > 0)
            for (const CDCMC* d : p->m_dcmcs) {
                // Controllers with connection 0 are left to their systems' own pass. When no
                // system on the page can carry items, they are written here instead.
                if (d->m_nConnection == 0 && anySystemItems)
                    continue;
                AddCentredText(x + kLayout9, kUnitRowY + 3, h, w, Address(d->GetAddress(0)));
                x += kUnitPitch;
            }
    }

    // Ventilation units of each system.
    for (int i = 0; i < t; ++i) {
        CSystem* s = p->GetSystem(i);
        if (!s || In(drawing_columns::PageCode(s), {11, 23}))
            continue;
        double x = VentilationStartX(p, s, i);
        // Two indices are in use: i is the system's place for the position arrays, while
        // ventilationUnits is keyed by the index IndexOfSystem gives.
        const int k = p->IndexOfSystem(s);
        for (int r = 0; r < ventilationUnits.CountOfSystem(k); ++r) {
            const CAcAerwyn* rec = ventilationUnits.GetNthOfSystem(k, r);
            AddSetLayer(1);
            DrawVentilationAddress(rec ? rec->m_unit : nullptr, x, h, w);
            // A unit without a group name shows the address of the device in its record, in small
            // type on the control layer. The text size is then chosen again for the next unit, and
            // x moves on even for an empty record.
            if (rec && rec->m_unit && !rec->m_unit->HasGroupName() && rec->m_device) {
                AddSetLayer(kLayerControl);
                widthFactor = 0.6;
                AddText(x + 19, kUnitSymbolY - 6.5, 2.0, Address(rec->m_device->GetAddress(0)));
                SelectTextSize(15, 15, &h, &w);
            }
            x += kUnitPitch;
            AddSetLayer(1);
        }
    }

    // Remote controllers of groups.
    AddSetLayer(kLayerControl);
    SelectTextSize(16, 16, &h, &w);
    for (int i = 0; i < t; ++i) {
        CSystem* s = p->GetSystem(i);
        if (!s)
            continue;
        const COutDoorSpec* ospec = OutdoorSpecOf(s);
        const int code = drawing_columns::PageCode(s);
        // Systems with these codes have remote controller addresses only when their outdoor class
        // is RAC.
        if (In(code, {11, 23}) && !(ospec && SameText(drawing_columns::ClassText(*ospec), "RAC")))
            continue;
        const bool branchUnits = code == 25 && ospec && drawing_columns::FeedsBranchUnits(*ospec);
        std::vector<CIndoorDevice*> units;
        CollectSystemIndoorUnits(s, units);
        double x = originOf(i);
        int n = 0;
        const int all = s->CountIndoorUnits();
        CDevice* root = s->GetRoot();
        CDeviceArray* rc = root && root->HasChildren() ? root->GetChildren() : nullptr;
        CDevice* firstChild = rc && !rc->empty() ? (*rc)[0] : nullptr;
        for (CIndoorDevice* u : units) {
            if (!u->IsPlaced())
                continue;
            CGroup* g = u->GetGroup();
            QString name;
            int builtIn = 0, count = 0;
            // A group is written once, at its unit with the lowest number, and only when
            // GetRemoteControllerSymbol answers 2. That call also sets count, which limits the
            // addresses written below.
            if (g && u->GetSequenceNumber() == g->GetMinIndoorNumber()
                && GetRemoteControllerSymbol(g, &name, &builtIn, &count) == 2) {
                CDevice* parent = u->GetParent();
                CDevice* grand = parent ? parent->GetParent() : nullptr;
                if (branchUnits && grand && grand->GetDeviceType() == kDeviceTypeJoint && firstChild
                    && firstChild->HasChildren() && firstChild->GetChildren()->size() > 0
                    && parent != (*firstChild->GetChildren())[0]) {
                    // all less this parent's units is the number of units in the other branch, and
                    // the shift fills that up to three places. With 5 units, 3 of them here, the
                    // other branch has 2 and x moves one pitch. The end of the pass sets x anew,
                    // so the shift does not add up.
                    const int d = 3 - (all - parent->CountIndoorUnits());
                    if (d > 0)
                        x += d * kUnitPitch;
                }
                int j = 0;
                for (const auto& r : g->GetRemoteControllers()) {
                    if (j >= count)
                        break;
                    // Controllers of one group stand 7 apart; an empty entry is written as "000"
                    // and keeps its place.
                    AddCentredText(x + kWireOffset + 7 * j, kLayout52_5 - 13 - 1 - h + 3.5, h, w,
                                   Address(r ? r->GetAddress(0) : 0));
                    ++j;
                }
            }
            ++n;
            x = GetIndoorUnitX(s, i, std::min(n, PlacedUnitCount(s)));
        }
    }

    // Remote controllers of ventilation groups.
    CAcUniqueGroup drawn;
    // The set lasts over all systems of the page and starts with the groups of earlier pages, so a
    // group's controllers are addressed once and not again for each of its units.
    CollectEarlierPageGroups(p, drawn);
    for (int i = 0; i < t; ++i) {
        CSystem* s = p->GetSystem(i);
        if (!s || In(drawing_columns::PageCode(s), {11, 23}))
            continue;
        double x = VentilationStartX(p, s, i);
        const int k = p->IndexOfSystem(s);
        for (int r = 0; r < ventilationUnits.CountOfSystem(k); ++r) {
            const CAcAerwyn* rec = ventilationUnits.GetNthOfSystem(k, r);
            if (rec && rec->m_unit && rec->m_unit->HasGroupName()) {
                const CRemoteControllerList* list = AddAerwynGroupOnce(p, rec->m_unit, drawn);
                // Nothing is written when the group was handled before or has no controllers, or
                // when its first controller is not of the kinds IsKe accepts.
                if (list && !list->empty() && IsKe((*list)[0].get())) {
                    const double y = kLayout52_5 - 13 - 1 - h + 3.5;
                    AddCentredText(x + kLayout9, y, h, w, Address((*list)[0]->GetAddress(0)));
                    if (list->size() >= 2 && (*list)[1])
                        AddCentredText(x + kLayout9 + 7, y, h, w, Address((*list)[1]->GetAddress(0)));
                }
            }
            x += kUnitPitch;
        }
    }
    AddSetLayer(1);
}

// Counts only units that are placed, since the others take no room in the row. As an index for
// GetIndoorUnitX the result means the position just after the last unit.
int CAcScrGeneratorImpl::PlacedUnitCount(CSystem* s)
{
    std::vector<CIndoorDevice*> units;
    CollectSystemIndoorUnits(s, units);
    return int(std::count_if(units.begin(), units.end(), [](CIndoorDevice* u) { return u->IsPlaced(); }));
}

// Adds up the columns in the order the passes draw them. A system with 2 VXC items and 1
// controller of its own starts its ventilation units 3 pitches after its last indoor unit, and 4
// when IsDoaVmq holds.
double CAcScrGeneratorImpl::VentilationStartX(CProject* p, CSystem* s, int i)
{
    // Where the ventilation units of a system stand: after its units, its
    // VXC items and its PI/AI/DIDO controllers on the unit line.
    return GetIndoorUnitX(s, i, PlacedUnitCount(s)) + double(p->CollectSystemVxcs(s).size()) * kUnitPitch
           + CountSystemDcmcsOnTb5(p, s) * kUnitPitch + (IsDoaVmq(s) ? kUnitPitch : 0);
}

// Two addresses are stacked 4 apart, while a single one stands between them at 5. More than two
// are not shown, and a null unit writes nothing.
void CAcScrGeneratorImpl::DrawVentilationAddress(const CAerwyn* a, double x, double h, double w)
{
    if (!a)
        return;
    if (a->GetAddressCount() > 1) {
        AddCentredText(x + kLayout9, kUnitRowY + 6, h, w, Address(a->GetAddress(0)));
        AddCentredText(x + kLayout9, kUnitRowY + 2, h, w, Address(a->GetAddress(1)));
    } else {
        AddCentredText(x + kLayout9, kUnitRowY + 5, h, w, Address(a->GetAddress(0)));
    }
}

void CAcScrGeneratorImpl::DrawVentilationPageAddresses(CProject* p)
{
    // Units of a ventilation-only project are off the Q-BUS: no addresses.
    if (p->m_aerwynWithoutQBus != 0)
        return;
    // The start x, the pitch and the order of units are those CAcScrAerwynDrawer::Draw uses for
    // the symbols, so each address lands on its own unit. A change to one needs the same change in
    // the other.
    double x = kLeftMargin + 32;
    CAcUniqueGroup groups;
    // Groups that also have a unit with connection 0 are entered beforehand, so that
    // AddAerwynGroupOnce treats their controllers as already drawn.
    for (const CAerwyn* a : p->m_aerwyns)
        if (a->HasGroupName() && a->m_nConnection == 0)
            if (CGroup* g = FindAerwynGroup(p, a); g && !groups.Contains(g))
                groups.push_back(g);
    double h = 0, w = 0;
    for (const CAerwyn* a : p->m_aerwyns) {
        if (!a->HasGroupName() || a->m_nConnection == 0)
            continue;
        AddSetLayer(1);
        // Chosen again for each unit, because the remote controller part below changes h and w.
        SelectTextSize(15, 15, &h, &w);
        DrawVentilationAddress(a, x, h, w);
        AddSetLayer(kLayerControl);
        const CRemoteControllerList* list = AddAerwynGroupOnce(p, a, groups);
        if (list && !list->empty()) {
            SelectTextSize(16, 16, &h, &w);
            const double y = kLayout52_5 - 13 - 1 - h + 2.5;
            if (IsKe((*list)[0].get()))
                AddCentredText(x + kLayout9, y, h, w, Address((*list)[0]->GetAddress(0)));
            // The second controller is tested by itself, so it can be addressed even when the
            // first is not of the accepted kinds.
            if (list->size() >= 2 && IsKe((*list)[1].get()))
                AddCentredText(x + kLayout9 + 7, y, h, w, Address((*list)[1]->GetAddress(0)));
        }
        x += kUnitPitch;
    }
}
