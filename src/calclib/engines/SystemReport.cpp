/*
 * Gives the refrigerant system report its common base: the unit settings, the kind of system, the
 * first branching device, the running lists of pipes and parts, and the text form of capacities,
 * lengths and sizes. The constructor reads the settings once, and the formatters then work from
 * the stored flags. The kind must be determined before pipes are added or formatted, because water
 * pipes of a kKindHvn system are kept and shown differently. The Add methods merge equal entries
 * as they arrive, so the lists can be written out as totals. The last part copies control groups
 * into plain records and translates number separators for a finished line of text.
 */
#include "calclib/engines/SystemReport.h"

#include <cmath>

#include "calclib/engines/EngineModel.h"
#include "calclib/interface/CorvalisApp.h"
#include "calclib/interface/LibrarySettings.h"
#include "control/Group.h"
#include "control/ILMap.h"
#include "framework/CapacityUnits.h"
#include "framework/QuorLocale.h"
#include "model/IndoorDevice.h"

using namespace engine;

CSystemReport::CSystemReport(CDevice* outdoor, const QString& name) : m_outdoor(outdoor), m_name(name)
{
    m_kcal = ReadSettingUnitCal();
    m_btu = ReadSettingUnitBtu();
    // kW is the unit only when neither of the other two is set. Should both be set, FormatCapacity
    // lets BTU win.
    m_kw = (m_kcal == 0 && m_btu == 0) ? 1 : 0;
    m_inch = ReadSettingUnitInch();
    m_feet = ReadSettingUnitFeet();
    m_kg = ReadSettingUnitKg();
    m_celsius = ReadSettingUnitCelsius();
    QString area;
    ReadSettingArea(area);
    // Both flags below depend on the outdoor unit's system or project; without an outdoor unit
    // they keep their initial values.
    if (outdoor) {
        CSystem* system = SystemOf(outdoor);
        m_american = IsAmericanReportForm(true, area, system ? system->GetUlFlag() : 0) ? 1 : 0;
        CDesignCondition* design = DesignOf(ProjectOf(outdoor));
        m_perSystemConditions = design && design->m_perUnitTemperatures == 1 ? 1 : 0;
    }
}

CSystemReport::~CSystemReport() = default;

// Maps a type name to a kind; a name that matches nothing, an empty one included, becomes
// kKindOther rather than an error. The flag affects only "HVN", which is then compared exactly
// instead of through Same().
int SystemKindOfTypeName(const QString& t, bool caseSensitiveHvn)
{
    if (Same(t, "K") || Same(t, "ZV"))
        return kKindK;
    if (Same(t, "Q3") || Same(t, "ZVQ3"))
        return kKindQ3;
    if (Same(t, "N"))
        return kKindN;
    if (Same(t, "WK"))
        return kKindWK;
    if (Same(t, "TU"))
        return kKindTu;
    if (Same(t, "GUHU"))
        return kKindGuHu;
    if (Same(t, "DLV"))
        return kKindDlv;
    if (Same(t, "LH"))
        return kKindLH;
    if (Same(t, "LF"))
        return kKindLF;
    if (Same(t, "DOA"))
        return kKindDoa;
    if (caseSensitiveHvn ? t == QLatin1String("HVN") : Same(t, "HVN"))
        return kKindHvn;
    return kKindOther;
}

QString CSystemReport::TypeName() const { return SystemTypeOf(m_outdoor); }

void CSystemReport::DetermineSystemKind() { m_kind = SystemKindOfTypeName(TypeName(), false); }

// Differs from DetermineSystemKind only in the exact match for "HVN". Both set m_kind, so the one
// called last decides.
void CSystemReport::DetermineReportKind() { m_kind = SystemKindOfTypeName(TypeName(), true); }

// Without a project the current refrigerant is assumed, so callers always get a usable code.
int CSystemReport::RefrigerantCode() const
{
    CProjectProperty* p = PropertyOf(ProjectOf(m_outdoor));
    return p ? p->m_refrigerant : CProjectProperty::kRefrigerantCurrent;
}

namespace {
// The device types are combined as bits, so a single & tests for all of them.
constexpr int kFirstBranchTypes = kDeviceTypeHeader | kDeviceTypeJoint | kDeviceTypeMainController |
                                  kDeviceTypeSingleController | kDeviceTypeRootBranch | kDeviceTypeBranchBox |
                                  kDeviceTypeDistribution | kDeviceTypeWaterBox | kDeviceTypeHybridController;

// Searches depth first, the device itself before its children. A branch anywhere below the first
// child is therefore found before the second child is looked at. Returns null if there is none.
CDevice* FindFirstBranch(CDevice* device)
{
    if (!device)
        return nullptr;
    if (device->GetDeviceType() & kFirstBranchTypes)
        return device;
    const int n = ChildCount(device);
    for (int i = 0; i < n; ++i)
        if (CDevice* found = FindFirstBranch(ChildAt(device, i)))
            return found;
    return nullptr;
}
} // namespace

void CSystemReport::CollectDevices(CDevice* device)
{
    // A branch already found is kept, so a repeated call changes nothing until m_firstBranch is
    // reset.
    if (m_firstBranch || !device)
        return;
    if (device->GetDeviceType() & kFirstBranchTypes) {
        m_firstBranch = device;
        return;
    }
    const int n = ChildCount(device);
    for (int i = 0; i < n && !m_firstBranch; ++i)
        m_firstBranch = FindFirstBranch(ChildAt(device, i));
}

// Adds a run to the row with the same two sizes, or starts a new row. Sizes are compared exactly,
// so equal pipes must come with identical values. Runs of 10 m with 2 bends and 5 m with 1 bend
// become one row of 15 m and 3 bends. The arguments are liquid, gas, but the row holds gas first.
void CSystemReport::AddPipeRun(double liquid, double gas, double length, int bends)
{
    for (CPipePairRow& r : m_pipePairs) {
        if (r.first == gas && r.second == liquid) {
            r.length += length;
            r.bends += bends;
            return;
        }
    }
    m_pipePairs.push_back({gas, liquid, length, bends, 0});
}

// Works as AddPipeRun does, but all three sizes must match; the row is stored as low, high,
// liquid.
void CSystemReport::AddTriplePipeRun(double liquid, double high, double low, double length, int bends)
{
    for (CPipeTripleRow& r : m_pipeTriples) {
        if (r.low == low && r.high == high && r.liquid == liquid) {
            r.length += length;
            r.bends += bends;
            return;
        }
    }
    m_pipeTriples.push_back({low, high, liquid, length, bends, 0});
}

void CSystemReport::AddPipeSize(double size, double length, int bends, int side, int lineFlag)
{
    // A size of zero or less means there is no pipe, so it makes no row in the totals.
    if (size <= 0.0)
        return;
    // A hybrid system's water pipes are stored in the refrigerant pipes'
    // millimetres (10A as 9.52): a water size is a row of its own, never
    // added to the refrigerant main pipe of the same number.
    auto water = [this](std::int32_t flag) { return m_kind == kKindHvn && flag != 0; };
    CPipeSizeRow* row = nullptr;
    for (CPipeSizeRow& r : m_pipeSizes) {
        // Outside kKindHvn the flag is not compared: runs of one size share a row, which keeps the
        // flag of the run that created it.
        if (r.size == size && water(r.lineFlag) == water(lineFlag)) {
            row = &r;
            break;
        }
    }
    if (!row) {
        m_pipeSizes.push_back({});
        // The pointer goes into the vector's storage, so nothing may be added to m_pipeSizes
        // between here and its last use below.
        row = &m_pipeSizes.back();
        row->size = size;
        row->lineFlag = lineFlag;
    }
    // Side 0 is counted in the first pair of totals and any other value in the second.
    if (side == 0) {
        row->firstLength += length;
        row->firstBends += bends;
    } else {
        row->secondLength += length;
        row->secondBends += bends;
    }
}

void CSystemReport::AddLiquidRun(double size, double length, int bends, int lineFlag)
{
    AddPipeSize(size, length, bends, 1, lineFlag);
}

void CSystemReport::AddOptionPart(QString model, int kind)
{
    for (COptionPartRow& r : m_optionParts) {
        // Models that differ only in upper and lower case are one part. The row keeps the spelling
        // and the kind of its first entry.
        if (r.model.compare(model, Qt::CaseInsensitive) == 0) {
            ++r.count;
            return;
        }
    }
    m_optionParts.push_back({std::move(model), 1, kind});
}

namespace {
// Two decimals when the hundredths digit is set, else one.
QString SizeDecimals(double size)
{
    // In floating point: a size from a file may lie far outside any int.
    const double hundredths = std::fmod(std::trunc(size * 100.0), 10.0);
    // 9.52 gives 952, whose last digit 2 is not zero, so it prints "9.52"; 12.7 gives 1270 and
    // prints "12.7".
    return QString::asprintf(hundredths != 0 ? "%.2f" : "%.1f", size);
}
} // namespace

QString CSystemReport::GetOptionPartForSize(double portSize, double unitSize)
{
    static const struct {
        const char* port;
        const char* unit;
        const char* model;
    } kAdapters[] = {
        {"9.52", "12.7", "DAX-A454JP"},   {"12.7", "9.52", "DAX-A455JP"},  {"12.7", "15.88", "DAX-A456JP"},
        {"6.35", "9.52", "KAX-493PI"},    {"9.52", "15.88", "KAX-SG76RJ-E"},
    };
    // Both sizes are compared as text in the form SizeDecimals gives, so a tiny floating-point
    // difference does not matter, and the table's strings must be written in that form. The
    // direction counts: port 9.52 with unit 12.7 gives another adapter than the reverse. An empty
    // result means no adapter is listed.
    const QString p = SizeDecimals(portSize);
    const QString u = SizeDecimals(unitSize);
    for (const auto& a : kAdapters)
        if (p == QLatin1String(a.port) && u == QLatin1String(a.unit))
            return QString::fromLatin1(a.model);
    return QString();
}

QString FormatInchFraction(double size)
{
    // The key is the size in hundredths of a millimetre with the rest cut off: 12.7 gives 1270 and
    // " 1/2". Only listed sizes match, and anything else gives " 0".
    switch (int(size * 100.0)) {
    case 635: return QStringLiteral(" 1/4");
    case 952: return QStringLiteral(" 3/8");
    case 1270: return QStringLiteral(" 1/2");
    case 1588: return QStringLiteral(" 5/8");
    case 1905: return QStringLiteral(" 3/4");
    case 2220: return QStringLiteral(" 7/8");
    case 2540: return QStringLiteral("1");
    case 2858: return QStringLiteral("1 1/8");
    case 3175: return QStringLiteral("1 1/4");
    case 3493: return QStringLiteral("1 3/8");
    case 3810: return QStringLiteral("1 1/2");
    case 4128: return QStringLiteral("1 5/8");
    default: return QStringLiteral(" 0");
    }
}

QString CSystemReport::FormatPipeSize(double size, int inch, int refrigerantPipe) const
{
    if (size == 0.0)
        return QString();
    // Tested before the inch setting, so a water pipe keeps its nominal form in either unit: 9.52
    // rounds to "10A".
    if (m_kind == kKindHvn && refrigerantPipe == 0)
        return QString::asprintf("%.0fA", size);
    if (inch)
        return FormatInchFraction(size);
    return SizeDecimals(size);
}

// Replaces each character of from by the one at the same position in to. Each input character is
// looked up once, so swaps do not interfere: with ".," to ",;" the text "1.5,2" becomes "1,5;2". A
// character with no partner in to is dropped.
QString TranslateChars(QString text, QString from, QString to)
{
    QString out;
    out.reserve(text.size());
    for (QChar c : text) {
        const qsizetype j = from.indexOf(c);
        if (j < 0)
            out += c;
        else if (j < to.size())
            out += to[j];
    }
    return out;
}

double LengthToFeet(double metres, int flag)
{
    if (!flag)
        return metres;
    // MulDiv(n, 1, 3048): the quotient rounded to the nearest integer, halves away from zero.
    const std::int64_t n = std::int64_t(std::trunc(metres * 100000.0));
    // n is in hundredths of a millimetre and q in tenths of a foot: 10 m gives 1000000 / 3048 =
    // 328.08, so q is 328 and the result 32.8.
    const std::int64_t q = n >= 0 ? (n * 2 + 3048) / (2 * 3048) : -((-n * 2 + 3048) / (2 * 3048));
    return double(q) * 0.1;
}

// Appends the separator and returns true only when it differs from "."; otherwise out is left
// alone. FromLocale relies on the appending.
bool CSystemReport::GetDecimalSeparator(QString& out)
{
    const QString s = QuorLocale::DecimalSeparator();
    if (s.isEmpty() || s == QLatin1String("."))
        return false;
    out += s;
    return true;
}

bool CSystemReport::GetListSeparator(QString& out)
{
    const QString s = QuorLocale::ListSeparator();
    if (s.isEmpty() || s == QLatin1String(","))
        return false;
    out += s;
    return true;
}

namespace {
// Half up at the third decimal, as the reports round.
double Round2(double v)
{
    // A damaged project can give a capacity of NaN: shown as it is, never cast.
    if (!std::isfinite(v))
        return v;
    // Splits off the third decimal to decide: 1.236 gives 123.6, the digit 6 raises 123 to 124,
    // and the result is 1.24.
    const double x = v * 100.0;
    double ip = 0.0;
    const double frac = std::modf(x, &ip);
    if (int(frac * 10.0) >= 5)
        ip += 1.0;
    return ip / 100.0;
}
double CutToTen(double v)
{
    const double t = std::trunc(v);
    return std::trunc(t - std::fmod(t, 10.0));
}
} // namespace

// With convert set, value is in kW and is turned into the chosen unit. Otherwise it is taken as
// already in that unit, and only the cut to tens is applied in BTU mode: 9553 prints as "9550.00".
QString CSystemReport::FormatCapacity(double value, bool convert) const
{
    double v = value;
    if (convert) {
        if (m_btu)
            v = CutToTen(KwToBtuH(v));
        else if (m_kcal)
            v = KwToKcalH(v);
    } else if (m_btu) {
        v = CutToTen(v);
    }
    return QString::asprintf("%.2f", Round2(v));
}

QString CSystemReport::FormatLength(double metres) const
{
    return QString::asprintf("%.1f", LengthToFeet(metres, m_feet > 0 ? 1 : 0));
}

// Sets *total to the factory charge plus charge, or to -1 when the table holds no positive factory
// charge for the model. Without a spec *total is not touched, so the caller must initialise it.
void CSystemReport::GetFactoryChargeTotal(double charge, double* total)
{
    COutDoorSpec* spec = OutdoorSpecOf(m_outdoor);
    if (!spec || !total)
        return;
    const double f = CCorvalisApp::Current().m_refrigerantChargeTable.GetFactoryCharge(spec->GetModelName());
    *total = f > 0.0 ? f + charge : -1.0;
}

namespace {
CReportGroup ReadGroup(CGroup* g)
{
    CReportGroup out;
    for (const auto& member : g->m_units) {
        // A missing member is kept as a null entry, so readers of members must test for it;
        // missing remote controllers are skipped instead. The device pointers are borrowed from
        // the group.
        CDevice* d = member ? static_cast<CDevice*>(member->m_pIndoor) : nullptr;
        out.members.push_back(d);
    }
    for (const auto& rc : g->m_remoteControllers) {
        if (!rc)
            continue;
        CReportRemoteController r;
        r.model = rc->m_strModel;
        r.standard = rc->m_nStandard;
        r.ke = rc->IsKE();
        out.remoteControllers.push_back(r);
    }
    out.rc8Lead = g->HasRC8LeadController();
    return out;
}
} // namespace

CReportGroup ReadReportGroup(CGroup* group) { return group ? ReadGroup(group) : CReportGroup(); }

// Null groups are left out, so a position in the result can differ from the position in the list.
std::vector<CReportGroup> ReadReportGroups(const CGroupList* groups)
{
    std::vector<CReportGroup> out;
    if (!groups)
        return out;
    for (CGroup* g : *groups)
        if (g)
            out.push_back(ReadGroup(g));
    return out;
}

// Builds from and to so that equal positions belong together. The decimal sign must be handled
// first in both strings: a German-style locale gives from ".," and to ",;".
CReportTranslation CReportTranslation::FromLocale()
{
    CReportTranslation t;
    t.decimal = CSystemReport::GetDecimalSeparator(t.to);
    t.list = CSystemReport::GetListSeparator(t.to);
    if (t.decimal)
        t.from += QLatin1Char('.');
    if (t.list)
        t.from += QLatin1Char(',');
    return t;
}

QString CReportTranslation::Apply(const QString& text) const
{
    return Active() ? TranslateChars(text, from, to) : text;
}

// The separator a translated line really uses, for deciding on quotes. When both signs change, it
// is the last character of to, because the list separator was appended second. When only the
// decimal sign changes, to holds that sign alone and the comma still separates the fields.
QString CReportTranslation::FieldSeparator() const
{
    if (decimal && list)
        return to.right(1);
    if (list)
        return to;
    return QStringLiteral(",");
}
