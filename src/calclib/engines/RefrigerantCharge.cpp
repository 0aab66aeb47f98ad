// The additional refrigerant charge of one system: the amount the installer
// adds on site on top of the outdoor unit's factory charge, one rule set per
// system kind over the pipe runs the sizing walk gathered.
#include <cmath>

#include "calclib/engines/SystemReport.h"
#include "calclib/engines/EngineModel.h"
#include "calclib/interface/CorvalisApp.h"
#include "framework/DecimalCut.h"
#include "model/DeviceTotalStatus.h"

using namespace engine;

namespace {

// Half up at the third decimal.
double Round2(double x)
{
    double ip = 0.0;
    // modf splits the scaled value and the first digit of the fraction decides: 1.236 becomes
    // 123.6, the digit 6 lifts 123 to 124, and 1.24 comes back. A negative x has a negative
    // fraction, so it is cut toward zero instead.
    const double frac = std::modf(x * 100.0, &ip);
    if (int(frac * 10.0) >= 5)
        ip += 1.0;
    return ip * 0.01;
}
// Up to the next tenth; a sum that is a tenth already (within the noise of
// the additions) stays.
double Ceil1(double x) { return CeilToDecimals(x, 1); }

bool InList(int v, std::initializer_list<int> set)
{
    for (int s : set)
        if (s == v)
            return true;
    return false;
}

// The longest run from the outdoor unit, as the last auto selection left it.
double FurthestActualLength(CSystem* system) { return system ? system->GetTotals().m_dFurthestActualTotal : 0.0; }

// Walks the tree below the device depth first. An indoor unit ends its branch and yields 0.28 only
// when it is placed and its model name matches exactly; other devices yield the sum of their
// children, and null yields 0.
double SmallModelCharge(CDevice* device)
{
    if (!device)
        return 0.0;
    if (device->GetDeviceType() == kDeviceTypeIndoor) {
        CIndoorAttribute* a = IndoorAttrOf(device);
        CInDoorSpec* s = IndoorSpecOf(device);
        return a && a->m_bPlaced && s && s->GetModelName() == QLatin1String("RONE-P20VMA2-E") ? 0.28 : 0.0;
    }
    double sum = 0.0;
    const int n = ChildCount(device);
    for (int i = 0; i < n; ++i)
        sum += SmallModelCharge(ChildAt(device, i));
    return sum;
}

} // namespace

// The charge rules switch on m_kind and read m_pipeSizes and m_controllerRows, so the kind, the
// device walk and the pipe sizing must be done before CalcAdditionalCharge. The return value is
// the additional charge alone; total is only handed on to GetFactoryChargeTotal.
double CSystemReport::GetRefrigerantCharge(double* total)
{
    DetermineSystemKind();
    CollectDevices(m_outdoor);
    SizePipes(m_outdoor, 1);
    const double charge = CalcAdditionalCharge();
    GetFactoryChargeTotal(charge, total);
    return charge;
}

// Applies to outdoor codes 301 to 303 inclusive; without an outdoor spec or with another code the
// tree is not walked at all.
double CSystemReport::GetSmallModelExtraCharge(CDevice* device)
{
    COutDoorSpec* spec = OutdoorSpecOf(m_outdoor);
    if (!spec || od::OutdoorCode(spec) < 301 || od::OutdoorCode(spec) > 303)
        return 0.0;
    return SmallModelCharge(device);
}

// Sums length times listed charge over the pipe rows, with a supplement for 15.88 pipe on
// restricted outdoor lines. Bends do not count here, unlike in the equivalent length of
// CalcAdditionalCharge.
double CSystemReport::CalcLiquidPipeCharge()
{
    COutDoorSpec* spec = OutdoorSpecOf(m_outdoor);
    const CRefrigerantChargeTable& table = CCorvalisApp::Current().m_refrigerantChargeTable;
    const int code = spec ? od::OutdoorCode(spec) : 0;
    // Collects the outdoor unit's own pipe lengths whose liquid size is 15.88. It stays 0 for
    // other outdoor lines, which switches off the supplement in the loop below.
    double base = 0.0;
    if (spec && IsRestrictedOutdoorLine(code)) {
        if (COutDoorAttribute* a = OutdoorAttrOf(m_outdoor)) {
            if (std::fabs(od::Liquid2(spec) - 15.88) < 0.005)
                base += a->m_dPipeLength1;
            if (std::fabs(od::Liquid3(spec) - 15.88) < 0.005)
                base += a->m_dPipeLength2;
            if (std::fabs(od::Liquid4(spec) - 15.88) < 0.005)
                base += a->m_dPipeLength3;
        }
    }
    // The outdoor code reaches the table lookup only for these models and only when the longest
    // run exceeds 30.5; a run of exactly 30.5 still looks up with 0.
    const int special = InList(code, {280, 281, 304, 305, 306, 314, 315}) &&
                                FurthestActualLength(SystemOf(m_outdoor)) > 30.5
                            ? code
                            : 0;
    // Code 101 is looked up under the current refrigerant whatever RefrigerantCode returns.
    const int refrigerant = code == 101 ? CProjectProperty::kRefrigerantCurrent : RefrigerantCode();
    const QString type = TypeName();
    double sum = 0.0;
    for (const CPipeSizeRow& r : m_pipeSizes) {
        sum += table.GetListedCharge(r.size, type, refrigerant, special) * r.secondLength;
        // Comes on top of the listed charge: with a base of 10 and a 15.88 row of 30, (30 - 10) *
        // 0.2 adds 4.0. Sizes are compared within 0.005 because they are floating-point values.
        if (std::fabs(r.size - 15.88) < 0.005 && r.secondLength > 0.0 && base > 0.0)
            sum += (r.secondLength - base) * 0.2;
    }
    return sum;
}

// Adds a fixed amount per outdoor module, read from the module names, for codes 186 to 188. A pair
// of one EP250 and one EP300 module gives 2.0 + 8.0 = 10.0.
double CSystemReport::CalcModuleChargeExtra()
{
    COutDoorSpec* spec = OutdoorSpecOf(m_outdoor);
    if (!spec || od::OutdoorCode(spec) < 186 || od::OutdoorCode(spec) > 188)
        return 0.0;
    // A module count of 0 is treated as a single unit, whose own model name is then examined.
    int n = od::ModuleCount(spec);
    if (n == 0)
        n = 1;
    double extra = 0.0;
    QString text;
    for (int i = 1; i <= n; ++i) {
        // i counts from 1 while ModuleModel takes an index from 0. When no module name is found,
        // text keeps its previous value, so that module counts like the one before it.
        if (n == 1)
            text = spec->GetModelName();
        else if (i <= 3 && !od::ModuleModel(spec, i - 1).isEmpty())
            text = od::ModuleModel(spec, i - 1);
        if (text.contains(QLatin1String("EP250")))
            extra += 2.0;
        else if (text.contains(QLatin1String("EP300")) || text.contains(QLatin1String("EP350")) ||
                 text.contains(QLatin1String("EP400")) || text.contains(QLatin1String("EP450")))
            extra += 8.0;
    }
    return extra;
}

// Picks the rule set by m_kind. The cases of the switch return on their own; kinds that fall to
// default share the sum of partial charges and the limits at the end.
double CSystemReport::CalcAdditionalCharge()
{
    COutDoorSpec* spec = OutdoorSpecOf(m_outdoor);
    const CRefrigerantChargeTable& table = CCorvalisApp::Current().m_refrigerantChargeTable;
    const QString type = TypeName();
    const int refrigerant = RefrigerantCode();
    const QString model = spec ? spec->GetModelName() : ModelOf(m_outdoor);
    const int code = spec ? od::OutdoorCode(spec) : 0;
    const int capacity = spec ? od::CapacityCode(spec, false) : 0;
    // index follows the American setting while capacity never does, so the fixed capacity
    // comparisons below use capacity.
    const int index = spec ? od::CapacityCode(spec, m_american != 0) : 0;
    const double bendEq = spec ? od::BendEquivalent(spec) : 0.0;

    double liquidLength = 0.0;
    int liquidBends = 0;
    for (const CPipeSizeRow& r : m_pipeSizes) {
        liquidLength += r.secondLength;
        liquidBends += r.secondBends;
    }
    // Each bend counts as bendEq of straight pipe: a length of 60 with 10 bends at 0.3 each would
    // give 63.
    const double equivalent = liquidLength + bendEq * liquidBends;
    // The plain listed charge over actual lengths. Unlike CalcLiquidPipeCharge it passes no
    // outdoor code and adds no 15.88 supplement.
    auto listed = [&]() {
        double s = 0.0;
        for (const CPipeSizeRow& r : m_pipeSizes)
            s += table.GetListedCharge(r.size, type, refrigerant, 0) * r.secondLength;
        return s;
    };

    switch (m_kind) {
    case kKindGuHu:
        return Round2(CRefrigerantChargeTable::GetGuHuCharge(index, equivalent, model, m_american != 0));

    case kKindTu: {
        double v = 0.0;
        const double L = equivalent;
        static const char* const kFlat[] = {"TAZL-ZRP100VKA", "TAZL-ZRP100YKA", "TAZL-ZRP100YKAR1",
                                            "TAZL-ZRP125VKA", "TAZL-ZRP125YKA", "TAZL-ZRP125YKAR1",
                                            "TAZL-ZRP140VKA", "TAZL-ZRP140YKA", "TAZL-ZRP140YKAR1"};
        bool flat = false;
        for (const char* m : kFlat)
            flat = flat || Same(model, m);
        // Tested first, so this model takes the linear rule at every length and capacity: 50 gives
        // 50 * 0.06 + 3.0 = 6.0.
        if (Same(model, "TAZL-RP250YHM-A")) {
            v = L * 0.06 + 3.0;
        } else if (capacity < 200 || L <= 70.0) {
            v = model.startsWith(QLatin1String("HVZ"), Qt::CaseInsensitive)
                    ? CRefrigerantChargeTable::GetGuHuCharge(capacity, L, model, m_american != 0)
                    : table.GetLengthBandCharge(model, L);
        } else if (L <= 75.0 && flat) {
            v = 2.4;
        } else {
            CDevice* first = ChildAt(m_outdoor, 0);
            const int firstType = TypeOf(first);
            CDeviceAttribute* oa = AttrOf(m_outdoor);
            // d stays 0 unless the first child is a distribution or an indoor unit; with 0 neither
            // main pipe rule below applies and only the minimum by capacity can add charge.
            double d = 0.0;
            if (oa && (firstType == kDeviceTypeDistribution || firstType == kDeviceTypeIndoor))
                d = oa->m_dLiquidSize;
            if (firstType == kDeviceTypeDistribution) {
                const int n = ChildCount(first);
                for (int i = 0; i < n; ++i) {
                    CDevice* unit = ChildAt(first, i);
                    CDeviceAttribute* ua = AttrOf(unit);
                    if (TypeOf(unit) != kDeviceTypeIndoor || !IndoorSpecOf(unit) || !ua)
                        continue;
                    // Branch pipes to indoor units are charged by their own size, bends included:
                    // a run of 10 adds 0.2 at 6.35 and 0.6 at 9.52. Other sizes add nothing.
                    const double run = ua->m_dPipeLength + bendEq * ua->m_nBends;
                    if (std::fabs(ua->m_dLiquidSize - 6.35) < 0.005)
                        v += run * 0.02;
                    else if (std::fabs(ua->m_dLiquidSize - 9.52) < 0.005)
                        v += run * 0.06;
                }
            }
            const double main = oa ? oa->m_dPipeLength + bendEq * oa->m_nBends : 0.0;
            // The main pipe is charged per length less 3.6. A main run of 80 gives 7.2 - 3.6 = 3.6
            // at 9.52, and at 12.7 it gives 6.0, or 5.2 for the models with the lower rate.
            if (std::fabs(d - 9.52) < 0.005) {
                v += main * 0.09 - 3.6;
            } else if (std::fabs(d - 12.7) < 0.005) {
                const bool lower = Same(model, "TAZL-ZRP200YKA") || Same(model, "TAZL-RP200YKAR1") ||
                                   Same(model, "TAZL-RP250YKA");
                v += main * (lower ? 0.11 : 0.12) - 3.6;
            }
            // Capacities 200 and 250 have a minimum: the 3.6 of the 9.52 example stays at 200 but
            // is raised to 4.8 at 250.
            if (capacity == 200)
                v = std::max(v, 3.6);
            else if (capacity == 250)
                v = std::max(v, 4.8);
        }
        return Round2(v);
    }

    case kKindDlv: {
        const int ul = spec ? spec->m_ulFlag.toInt() : 0;
        double v = CRefrigerantChargeTable::GetTuCharge(index, equivalent, ul, model);
        // The extra below depends on the character right after the first digit of the model name.
        // A name starting "AB2B" qualifies, one starting "AB20B" does not.
        int firstDigit = -1;
        for (int i = 0; i < model.size(); ++i) {
            if (model[i].isDigit()) {
                firstDigit = i;
                break;
            }
        }
        if (spec && od::ConnectionMode(spec) == 1 && m_firstBranch && firstDigit >= 0 &&
            firstDigit + 1 < model.size() && model[firstDigit + 1] == QLatin1Char('B')) {
            std::vector<CDevice*> units;
            auto take = [&](CDevice* parent) {
                const int n = ChildCount(parent);
                for (int i = 0; i < n; ++i)
                    units.push_back(ChildAt(parent, i));
            };
            // Behind a joint the units are the children of its first two children; otherwise they
            // are the direct children of the first branch. Deeper levels are not searched.
            if (TypeOf(m_firstBranch) == kDeviceTypeJoint) {
                take(ChildAt(m_firstBranch, 0));
                take(ChildAt(m_firstBranch, 1));
            } else {
                take(m_firstBranch);
            }
            for (CDevice* u : units) {
                CDeviceAttribute* a = AttrOf(u);
                // The size is compared in whole hundredths, so an inexactly stored 9.52 still
                // matches. A pipe of 20 adds 0.2; its bends are ignored.
                if (TypeOf(u) == kDeviceTypeIndoor && a && std::lround(a->m_dLiquidSize * 100.0) == 952)
                    v += a->m_dPipeLength * 0.01;
            }
        }
        return Round2(v);
    }

    case kKindLH:
    case kKindLF: {
        // A fixed amount by capacity joins the listed charge before the rounding: for kKindLF at
        // 500, 3.42 + 5.0 = 8.42 becomes 8.5. Without a spec, or at a capacity kKindLF does not
        // name, it stays 0.
        double b = 0.0;
        if (spec) {
            if (m_kind == kKindLH)
                b = capacity == 250 ? 2.0 : 4.0;
            else if (capacity == 250 || capacity == 300)
                b = 3.0;
            else if (capacity == 500 || capacity == 600)
                b = 5.0;
            else if (capacity == 750 || capacity == 900)
                b = 8.0;
        }
        return Ceil1(listed() + b);
    }

    case kKindDoa: {
        // The charge by model name counts only for the VMQ series; the 3.0 is added in every case.
        const double r = spec && Same(spec->GetSeries(), "VMQ") ? table.GetChargeByName(model) : 0.0;
        return Ceil1(r + listed() + 3.0);
    }

    case kKindHvn: {
        // Uses the outdoor unit's own pipe rather than the gathered rows, and returns the result
        // unrounded. Without attributes only the fixed 3.0 remains.
        CDeviceAttribute* oa = AttrOf(m_outdoor);
        if (!oa)
            return 3.0;
        return oa->m_dPipeLength * table.GetListedCharge(oa->m_dLiquidSize, type, refrigerant, 0) + 3.0;
    }

    default:
        break;
    }

    // K, ZV, Q3, ZVQ3, N, WK and the other VRF kinds.
    double a = 0.0;
    // The American setting is tested before code 80, so the step rule on rated cooling capacity is
    // used only outside it.
    if (m_american)
        a = table.GetAddCharge(m_capacityTotalUl, refrigerant, m_kind, capacity, 1, code);
    else if (code == 80)
        a = CalcChargeStep(m_ratedCoolingTotal, capacity);
    else
        a = table.GetAddCharge(m_capacityTotal, refrigerant, m_kind, capacity, 0, code);
    const double lp = CalcLiquidPipeCharge();
    const double em = CalcModuleChargeExtra();

    // Adds up the row counts, since one report row can stand for several sub controllers.
    int subs = 0;
    for (const CReportRow& r : m_controllerRows)
        if (TypeOf(r.device) == kDeviceTypeSubController)
            subs += r.count;
    double sc = 0.0;
    if (subs > 0) {
        // The table is asked either once for the whole number or for one unit multiplied by the
        // number: three sub controllers mean one lookup for 3, or three times the entry for 1.
        if (refrigerant == CProjectProperty::kRefrigerantCurrent || code == 101)
            sc = table.GetSubUnitCharge(subs, refrigerant);
        else
            sc = subs * table.GetSubUnitCharge(1, refrigerant);
    }

    const double wk = (Same(type, "WK") || Same(type, "WQ3")) &&
                              !InList(code, {133, 136, 137, 138, 139, 146, 147, 231, 232, 233}) && capacity >= 500
                          ? 2.0
                          : 0.0;
    CDevice* first = ChildAt(m_outdoor, 0);
    const double dv = (m_kind == kKindQ3 || code == 146 || code == 147) &&
                              TypeOf(first) == kDeviceTypeMainController && ControllerChargeFlag(first)
                          ? 2.0
                          : 0.0;
    const double mc = table.GetChargeByName(model);
    const double x = GetSmallModelExtraCharge(m_outdoor);
    // Rounded up once, on the sum. Parts of 0.24 and 0.24 give 0.5, whereas rounding each part
    // first would give 0.6.
    const double charge = Ceil1(x + mc + dv + wk + sc + em + lp + a);

    // For this kind only the part above the table value is added on site: 12.5 against 10 gives
    // 2.5, and a charge at or below the table value gives 0.
    if (m_kind == kKindN && code != 80) {
        const double cap = table.FindChargeByCodes(refrigerant, capacity);
        return charge > cap ? charge - cap : 0.0;
    }
    const double f = table.GetFactoryCharge(model);
    // These codes leave before the maximum is looked up, so their charge is not limited.
    if (InList(code, {78, 79, 136, 137, 138, 139, 146, 147, 178, 179}))
        return charge;
    int variant = 0;
    if (!m_american && (code == 304 || code == 305 || code == 306)) {
        // The longer names must be tested first, because a model containing "ZUD-A1" also contains
        // "ZUD-A" and would otherwise get variant 1.
        if (model.contains(QLatin1String("ZUD-A1")) || model.contains(QLatin1String("VUDA-A1")))
            variant = 2;
        else if (model.contains(QLatin1String("ZUD-A")) || model.contains(QLatin1String("VUDA-A")))
            variant = 1;
    }
    const double m = table.GetMaxTotalCharge(type, index, refrigerant, code, variant);
    // Factory and additional charge together may not exceed the maximum: with 10 in the unit, 8
    // calculated and a maximum of 15, 5 is returned. A maximum of 0 or less means no limit.
    if (m > 0.0 && f + charge > m)
        return m - f;
    return charge;
}
