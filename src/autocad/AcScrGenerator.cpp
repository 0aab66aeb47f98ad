/*
 * Supplies what the drawing code of a page shares: measuring and placing texts, finding the indoor
 * units of a system and their x positions, choosing symbols and model names from device records,
 * and gathering groups and pipe sizes. InitLayout has to run before drawing or SelectTextSize,
 * because it makes the formatter and fills the size tables. AnalyzeProject is left to a derived
 * class. Layout data is kept per system index; a missing reserve entry reads as 0, but a missing
 * system origin makes GetIndoorUnitX throw.
 */
#include "autocad/AcScrGenerator.h"

#include <algorithm>
#include <QDir>
#include <QFileInfo>
#include "document/AllSystemsInView.h"
#include "document/ControlPredicates.h"
#include "autocad/DrawingColumns.h"
#include "catalogue/DeviceSpec.h"
#include "control/Aerwyn.h"
#include "control/DCMC.h"
#include "control/Group.h"
#include "control/ILMap.h"
#include "document/Project.h"
#include "framework/Exceptions.h"
#include "framework/QuorPaths.h"
#include "framework/TextCodec.h"
#include "model/Device.h"
#include "model/DeviceAttribute.h"
#include "model/DeviceTypeCode.h"
#include "model/IndoorDevice.h"
#include "model/OutdoorAttribute.h"
#include "systems/System.h"

CAcScrGenerator::CAcScrGenerator(int version, int systems, int indoorUnits, int ventilation)
    : autocadVersion(version), systemCount(systems), indoorUnitCount(indoorUnits), ventilationPage(ventilation)
{
}

CAcScrGenerator::~CAcScrGenerator() = default;

// Each table packs 19 sizes of two digits, in tenths of a drawing unit, which SelectTextSize reads
// by a one-based index. Both strings must keep two digits per entry, or all later entries shift.
void CAcScrGenerator::InitLayout()
{
    formatter = std::make_unique<CAcScrCommandFormatter>();
    textHeightDigits = QStringLiteral("30505030503025253025252550303030305050");
    textWidthDigits = QStringLiteral("20404025402520202420202032242420244050");
}

// Draws a bracket with 2-unit ticks upwards and the text 1 unit above its line. The line lies at y
// 30 with placement set and 35 without; lowerSpanLabels moves these to 20 and 25. The w argument
// only centres the text, while AddText takes the drawn width from widthFactor, so both should come
// from the same SelectTextSize call.
void CAcScrGenerator::DrawSpanLabel(const QString& text, double x1, double x2, double h, double w, int placement)
{
    const double base = kSpanLabelY;
    const double s = lowerSpanLabels ? 10.0 : 0.0;
    const double l = placement ? s : s - 5.0;
    AddLine(x1, base + 2 - l, x1, base - l);
    AddLine(x1, base - l, x2, base - l);
    AddLine(x2, base - l, x2, base + 2 - l);
    const qsizetype n = ByteLength(text);
    const double d = x2 - x1;
    const qsizetype t = n / 10;
    // Texts over 10 bytes are fitted to the span when it is at most 24 units per full ten bytes:
    // 25 bytes give t = 2, so a span up to 48 is fitted and a wider one gets centred text.
    if (n > 10 && d <= double(t) * (kUnitPitch - 4))
        AddTextBetween(x1 + 2, base + 1 - l, x2 - 2, base + 1 - l, h, text);
    else
        AddText(x1 + d / 2 - 0.45 * double(n) * w, base + 1 - l, h, text);
}

// Returns the left edge of a label that ends at b when coming from the left, or starts at b when
// coming from the right. If the gap is too small it starts 1 past a, or ends 1 before it. With a
// text 20 wide, a = 10 and b = 50 give 30; a text 45 wide gives 11.
double CAcScrGenerator::GetLabelStart(double a, double b, const QString& text, double w)
{
    const double f = double(ByteLength(text)) * w;
    if (a <= b)
        return b - a > f ? b - f : a + 1;
    return a - b > f ? b : a - f - 1;
}





void CAcScrGenerator::SelectTextSize(int hi, int wi, double* height, double* width)
{
    auto digits = [](const QString& s, int i) {
        const int at = 2 * i - 2;
        return at >= 0 && at + 2 <= s.size() ? s.mid(at, 2).toInt() : 0;
    };
    *height = digits(textHeightDigits, hi) * 0.1;
    *width = digits(textWidthDigits, wi) * 0.1;
    widthFactor = *height != 0.0 ? *width / *height : 0.0;
}

int CAcScrGenerator::IsPowerSupplyBreak(int value) const
{
    return std::find(powerSupplyBreaks.begin(), powerSupplyBreaks.end(), value) != powerSupplyBreaks.end() ? 1 : 0;
}

int CAcScrGenerator::IsIndoorInterlocked(int index) const
{
    return index >= 0 && index < int(interlockFlags.size()) ? interlockFlags[size_t(index)] : 0;
}

// Counts the DCMCs assigned to this system whose connection is 0; without a system or project
// there are none.
int CAcScrGenerator::CountSystemDcmcs(const CSystem* system) const
{
    const CProject* project = system ? system->GetProject() : nullptr;
    if (!project)
        return 0;
    int n = 0;
    for (const CDCMC* d : project->m_dcmcs)
        n += d->m_pSystem == system && d->m_nConnection == 0;
    return n;
}

// Returns a shared empty array for a null or childless device, so the tree walks below can loop
// without checks of their own.
static const CDeviceArray& Children(CDevice* d)
{
    static const CDeviceArray none;
    CDeviceArray* c = d && d->HasChildren() ? d->GetChildren() : nullptr;
    return c ? *c : none;
}

// Searches depth first: a child is tested before its own descendants, and its whole branch before
// the next sibling. The starting device itself is not tested.
static CDevice* FirstBelow(CDevice* d, int mask)
{
    for (CDevice* c : Children(d)) {
        if (!c)
            continue;
        if (c->GetDeviceType() & mask)
            return c;
        if (CDevice* f = FirstBelow(c, mask))
            return f;
    }
    return nullptr;
}

int CAcScrGenerator::GetControllerBranchCount(CDevice* device)
{
    CDevice* c = FirstBelow(device, 0x60280);
    if (!c)
        return 0;
    const int n = int(Children(c).size());
    // Only the first device matching the mask is counted. A main controller leaves one child out,
    // so four children count as 3 there and as 4 for the other types.
    return c->GetDeviceType() == kDeviceTypeMainController ? n - 1 : n;
}

int CAcScrGenerator::IsCaSymbol(const QString& name)
{
    for (const char* s : {"FP-CA1", "FP-CA2", "FP-KACA", "FP-CAWR"})
        if (name.compare(QLatin1String(s), Qt::CaseInsensitive) == 0)
            return 1;
    return 0;
}

// Lists a parent unit before the units below it, since the walk goes on beneath an indoor unit
// too. The type test is what makes the static_cast valid.
static void WalkIndoor(CDevice* d, std::vector<CIndoorDevice*>& out)
{
    for (CDevice* c : Children(d)) {
        if (!c)
            continue;
        if (c->GetDeviceType() == kDeviceTypeIndoor)
            out.push_back(static_cast<CIndoorDevice*>(c));
        WalkIndoor(c, out);
    }
}

// Replaces the contents of out. Units that are not placed are included, so callers that lay out
// the sheet filter with IsPlaced.
void CAcScrGenerator::CollectSystemIndoorUnits(CSystem* system, std::vector<CIndoorDevice*>& out)
{
    out.clear();
    if (system && system->GetRoot())
        WalkIndoor(system->GetRoot(), out);
}

int CAcScrGenerator::HasTrailingZero(double value)
{
    return QString::asprintf("%.2f", value).endsWith(QLatin1Char('0')) ? 1 : 0;
}

// The hyphen stays with the tail: "AB-12-C" gives "AB" and "-12-C". Without a hyphen everything
// goes to the tail. Head is written before text is read again, so it must not point to the same
// string.
void CAcScrGenerator::SplitAtHyphen(const QString& text, QString* head, QString* tail)
{
    const qsizetype at = text.indexOf(QLatin1Char('-'));
    if (at < 0) {
        head->clear();
        *tail = text;
        return;
    }
    *head = text.left(at);
    *tail = text.mid(at);
}

QString CAcScrGenerator::ToLetters(int number)
{
    QString s;
    while (number > 0) {
        // These letters have no zero digit, so the number is lowered by one before each division:
        // 26 gives Z, 27 gives AA and 28 gives AB. Zero and negative numbers give an empty string.
        --number;
        s.prepend(QChar(u'A' + number % 26));
        number /= 26;
    }
    return s;
}

int CAcScrGenerator::IsDoubleWidth(CDevice* device)
{
    CDeviceSpec* spec = device ? device->GetSpec() : nullptr;
    const int kind = spec ? spec->GetItemKind() : -1;
    return kind == 145 || kind == 217 ? 1 : 0;
}

// Returns the one-based position of the first entry at or above the port, so 0 can mean that there
// is none or that the system has no table. With entries 1, 1, 3, port 2 gives 3.
int CAcScrGenerator::FindFirstUnitAtPort(int i, int port) const
{
    auto it = portTables.find(i);
    if (it == portTables.end() || !it->second)
        return 0;
    const CDVControllerArray& t = *it->second;
    for (size_t k = 0; k < t.size(); ++k)
        if (t[k] >= port)
            return int(k) + 1;
    return 0;
}

// Reads a missing entry as 0; for a reserve that means no gap is added in GetIndoorUnitX.
static int At(const std::vector<int>& v, int i)
{
    return i >= 0 && i < int(v.size()) ? v[size_t(i)] : 0;
}

// Walks from the system's origin to place q, adding one pitch of 28 per unit plus any gaps. With
// origin 58, main last index 2 and main reserve 2, places 0 to 3 stand at 58, 86, 170 and 198. The
// system must not be null, and systemOriginX must already hold entry i.
double CAcScrGenerator::GetIndoorUnitX(CSystem* system, int i, int q)
{
    std::vector<CIndoorDevice*> all;
    CollectSystemIndoorUnits(system, all);
    std::vector<CIndoorDevice*> units;
    for (CIndoorDevice* u : all)
        if (u->IsPlaced())
            units.push_back(u);
    // q may name the place after the last unit, where what follows the
    // units stands.
    if (q < 0 || q > int(units.size()))
        throw CInvalidArgException(QStringLiteral("indoor unit index"));
    if (i < 0 || i >= int(systemOriginX.size()))
        throw CInvalidArgException(QStringLiteral("system index"));
    // In a "TU" system the ordinary step widens after an interlocked indoor unit; in the others a
    // double-width unit takes the extra pitch.
    const bool tu = system->GetTypeName().compare(QLatin1String("TU"), Qt::CaseInsensitive) == 0;
    double x = 0;
    for (int b = 0; b <= q; ++b) {
        CIndoorDevice* u = b < int(units.size()) ? units[size_t(b)] : nullptr;
        const bool wide = u && IsDoubleWidth(u);
        if (b == 0) {
            x = systemOriginX[size_t(i)];
            if (wide && q != 0)
                x += kUnitPitch;
        } else if (b == At(mainLastIndex, i) && At(mainReserve, i) >= 1) {
            // The reserved places come before the unit at this index, so the step is the reserve
            // plus the usual one.
            x += (At(mainReserve, i) + 1) * kUnitPitch;
            if (wide && b != q)
                x += kUnitPitch;
        } else if (b == At(sub1LastIndex, i) && At(sub1Reserve, i) >= 1) {
            x += (At(sub1Reserve, i) + 1) * kUnitPitch;
            if (wide && b != q)
                x += kUnitPitch;
        } else {
            x += kUnitPitch;
            if (tu) {
                if (ventilationUnits.IsInterlockedIndoor(units[size_t(b - 1)]))
                    x += kUnitPitch;
            } else if (wide && b != q) {
                // The extra pitch of a wide unit is added only when the walk goes on past it, so
                // it moves the units after it and not its own position.
                x += kUnitPitch;
            }
        }
    }
    return x;
}

void CAcScrGenerator::CollectEarlierPageGroups(CProject* project, CAcUniqueGroup& list)
{
    if (project->GetSystemCount() == 0)
        return;
    // Must be read before CAllSystemsInView is made. The loop below stops at this system, and
    // taken afterwards it would be the loop's own first entry, ending the loop at once.
    CSystem* first = project->GetSystem(0);
    CAllSystemsInView all(project);
    for (int i = 0, n = project->GetSystemCount(); i < n; ++i) {
        CSystem* s = project->GetSystem(i);
        if (s == first)
            break;
        std::vector<CIndoorDevice*> units;
        CollectSystemIndoorUnits(s, units);
        for (CIndoorDevice* u : units) {
            CGroup* g = u->GetGroup();
            // A group is handled through its unit with the lowest indoor number, so its other
            // units do not repeat the work.
            if (!u->IsPlaced() || !g || u->GetSequenceNumber() != g->GetMinIndoorNumber())
                continue;
            for (CAerwyn* a : g->m_aerwyns) {
                if (!a || a->m_nConnection != 0)
                    continue;
                // A look-up that changes nothing: the group's own look-up
                // empties its member list, and a drawing leaves the project as it is.
                if (CGroup* ag = FindAerwynGroup(project, a))
                    if (!list.Contains(ag))
                        list.push_back(ag);
            }
        }
    }
}

// Adds to differentDiameters without clearing it or dropping repeated sizes, so several calls
// build up one list.
void CAcScrGenerator::CollectDifferentDiameters(CDevice* device)
{
    if (!device)
        return;
    if (device->HasChildren())
        if (CDeviceArray* children = device->GetChildren())
            for (CDevice* c : *children)
                CollectDifferentDiameters(c);
    const int type = device->GetDeviceType();
    if (type != kDeviceTypeJoint && type != kDeviceTypeHeader)
        return;
    CDevice* parent = device->GetParent();
    // A joint or header at the top of the tree or directly below the outdoor unit adds no size,
    // though its children have already been visited.
    if (!parent || parent->GetDeviceType() == kDeviceTypeOutdoor)
        return;
    const CDeviceAttribute* a = device->Attribute();
    const double size = a ? a->m_dSpare : 0.0;
    if (size <= 0)
        return;
    if (type == kDeviceTypeJoint && device->GetPortMergeKind() == 1)
        return;
    differentDiameters.push_back(size);
}

int CAcScrGenerator::IsSinglePhase(const CAerwynSpec* record)
{
    return record && drawing_columns::PhaseText(*record).compare(QLatin1String("1-phase"), Qt::CaseInsensitive) == 0
               ? 1
               : 0;
}

QString CAcScrGenerator::GetModelText(CDevice* device)
{
    const CDeviceSpec* spec = device ? device->GetSpec() : nullptr;
    return spec ? spec->GetModelName() : QString();
}

QString CAcScrGenerator::GetSymbolText(CDevice* device)
{
    const CDeviceSpec* spec = device ? device->GetSpec() : nullptr;
    const QString text = spec ? spec->GetText2() : QString();
    // An outdoor record writes "-" in its module columns for none: no symbol.
    return text == QLatin1String("-") ? QString() : text;
}

// With no controllers or more than two, blockName and count are left untouched, and a single
// controller of an unlisted kind sets only count. Callers should therefore give both a value
// beforehand.
int CAcScrGenerator::GetRemoteControllerSymbol(const CGroup* group, QString* blockName, int* builtIn, int* count)
{
    *builtIn = 0;
    if (!group)
        return 0;
    const CRemoteControllerList& list = group->GetRemoteControllers();
    const bool wireless = IsBuiltInWaGroup(group) != 0;
    if (list.size() == 1) {
        *count = 1;
        switch (list[0] ? list[0]->GetItemKind() : -1) {
        case 34: *blockName = QStringLiteral("FP-KA1"); return 1;
        case 35: *blockName = QStringLiteral("FP-NR1"); return 2;
        case 36: *blockName = QStringLiteral("FP-CR1"); return 2;
        case 37: *blockName = QStringLiteral("FP-CA1"); return 1;
        case 38:
            *blockName = QStringLiteral("FP-WR1");
            if (wireless) {
                *blockName += QStringLiteral("-RvBI");
                *builtIn = 1;
            }
            return 1;
        case 39: *blockName = QStringLiteral("FP-LR1"); return 2;
        case 93:
        case 118: *blockName = QStringLiteral("FP-LR1"); return 1;
        // This kind returns a wiring kind with an empty block name, so the result alone does not
        // show that there is a block to insert.
        case 115: blockName->clear(); return 1;
        case 190: *blockName = QStringLiteral("FP-NR1"); return 2;
        default: return 0;
        }
    }
    if (list.size() != 2)
        return 0;
    *count = 2;
    const int k1 = list[0] ? list[0]->GetItemKind() : -1;
    const int k2 = list[1] ? list[1]->GetItemKind() : -1;
    auto pair = [&](int a, int b) { return (k1 == a && k2 == b) || (k1 == b && k2 == a); };
    auto nr = [](int k) { return k == 35 || k == 190; };
    // Used where one controller of the pair is kind 38: a wireless group gets the name suffix, but
    // builtIn stays 0, unlike a group with only kind 38 controllers.
    auto wired = [&](const char* name) {
        *blockName = QString::fromLatin1(name);
        if (wireless)
            *blockName += QStringLiteral("-RvBI");
        return 1;
    };
    if (k1 == 34 && k2 == 34) {
        *blockName = QStringLiteral("FP-KA2");
        return 1;
    }
    if (pair(34, 37)) {
        *blockName = QStringLiteral("FP-KACA");
        return 1;
    }
    if (pair(34, 38))
        return wired("FP-KAWR");
    if (k1 == 37 && k2 == 37) {
        *blockName = QStringLiteral("FP-CA2");
        return 1;
    }
    if (pair(37, 38))
        return wired("FP-CAWR");
    if (k1 == 38 && k2 == 38) {
        *blockName = QStringLiteral("FP-WR2");
        if (wireless) {
            *blockName += QStringLiteral("-RvBI");
            *builtIn = 1;
        }
        return 1;
    }
    if (nr(k1) && nr(k2)) {
        *blockName = QStringLiteral("FP-NR2");
        return 2;
    }
    if ((nr(k1) && k2 == 36) || (k1 == 36 && nr(k2))) {
        *blockName = QStringLiteral("FP-NRCR");
        return 2;
    }
    if (k1 == 36 && k2 == 36) {
        *blockName = QStringLiteral("FP-CR2");
        return 2;
    }
    *blockName = QStringLiteral("FP-LR2");
    // Pairs not matched above, including those with a null entry, share this block. The first
    // controller alone decides the wiring: 39 then 93 gives 2, 93 then 39 gives 1.
    return k1 == 39 ? 2 : 1;
}

// "AB-12CD" gives "AB-12" and "CD". Without a digit the whole name becomes the tail; without a
// capital A to Z after the digit it becomes the head, and lower-case letters do not end the head.
void CAcScrGenerator::SplitModuleName(const QString& name, QString* head, QString* tail)
{
    const int digit = int(std::find_if(name.begin(), name.end(), [](QChar c) { return c.isDigit(); }) - name.begin());
    if (digit >= name.size()) {
        head->clear();
        *tail = name;
        return;
    }
    int k = digit;
    while (k < name.size() && !(name[k] >= QLatin1Char('A') && name[k] <= QLatin1Char('Z')))
        ++k;
    *head = name.left(k);
    *tail = name.mid(k);
}

namespace {

QString ModuleNameOf(CDevice* outdoor, int i)
{
    const auto* spec = outdoor ? dynamic_cast<const COutDoorSpec*>(outdoor->GetSpec()) : nullptr;
    QString name = spec ? drawing_columns::ModuleName(*spec, i) : QString();
    const auto* a = outdoor ? dynamic_cast<const COutDoorAttribute*>(outdoor->Attribute()) : nullptr;
    // The suffix is added before the name is split, so it follows the split rule too: "AB-12CD"
    // becomes "AB-12" and "CD-BS".
    if (a && a->m_bSeacoast)
        name += QStringLiteral("-BS");
    return name;
}

} // namespace

void CAcScrGenerator::SplitOutdoorModelNames(CDevice* outdoor, QString* head1, QString* tail1, QString* head2,
                                             QString* tail2)
{
    SplitModuleName(ModuleNameOf(outdoor, 0), head1, tail1);
    SplitModuleName(ModuleNameOf(outdoor, 1), head2, tail2);
}

// Modules are numbered from 0, so the third name is index 2; the first two come from the
// two-module split.
void CAcScrGenerator::SplitOutdoorModelNames3(CDevice* outdoor, QString* head1, QString* tail1, QString* head2,
                                              QString* tail2, QString* head3, QString* tail3)
{
    SplitOutdoorModelNames(outdoor, head1, tail1, head2, tail2);
    SplitModuleName(ModuleNameOf(outdoor, 2), head3, tail3);
}
