// The actual electric input of the outdoor unit at the design conditions and
// the connected indoor capacity: the rated inputs times the correction
// factors of the library's tables. The result word tells which input fell
// back to the rated value (bit 0 cooling, bit 1 heating).
#include <algorithm>
#include <cmath>

#include "calclib/engines/SystemReport.h"
#include "calclib/engines/EngineModel.h"
#include "calclib/interface/Corvalis.h"
#include "calclib/interface/CorvalisApp.h"
#include "model/IndoorDevice.h"

using namespace engine;

namespace {

// The bits are OR-ed into one result word: 0 means both inputs were worked out, and 3, as a
// missing outdoor spec returns, means neither was.
constexpr int kCoolBit = 1;
constexpr int kHeatBit = 2;

// Gives the mains frequency that the frequency-dependent table lookups below take as an argument.
// Without project properties it answers 50, so a lookup still has a usable value.
int Frequency(CDevice* outdoor)
{
    CProjectProperty* p = PropertyOf(ProjectOf(outdoor));
    return p ? p->m_frequency : 50;
}

// Both kinds send a system down the air-to-water path, but they are not treated alike afterwards:
// AirToWaterPowerInput counts only kind 77 on the cooling side, and CorrectUnitCapacities has a
// separate rule for 78.
bool IsAtwKind(int kind) { return kind == 77 || kind == 78; }

// The pump step of a water-cooled unit is its water-flow mode: it scales the inputs.
void ApplyPumpStep(int step, double& c, double& h)
{
    // Scales c and h in place, so call it once per pair of factors. A factor that is already 0
    // stays 0, and the callers' tests for a missing factor still work after this step.
    const WaterFlowModeScale f = WaterFlowModeFactors(step);
    c *= f.coolInput;
    h *= f.heatInput;
}

// Water-mode factors of water-source units: capacity cooling, heating, input cooling, heating.
void WaterModeFactors(int mode, double f[4])
{
    const WaterFlowModeScale m = WaterFlowModeFactors(mode);
    f[0] = m.coolCapacity;
    f[1] = m.heatCapacity;
    f[2] = m.coolInput;
    f[3] = m.heatInput;
}

} // namespace

QString CSystemReport::PowerInputModelKey() const { return CapacityModelKey(m_outdoor); }

// Entry point of the calculation. Devices are collected and pipes sized before CalcPowerInput
// runs, because the later steps read the capacity totals and m_pipeSizes and none of them fills
// these. The results stay in m_coolingInput and m_heatingInput as well as going to the caller.
int CSystemReport::GetActualPowerInput(double* cooling, double* heating)
{
    const QString t = TypeName();
    const int kind = SystemKindOfTypeName(t, false);
    m_kind = (kind == kKindLH || kind == kKindLF || kind == kKindDoa) ? kKindOther : kind;
    CollectDevices(m_outdoor);
    SizePipes(m_outdoor, 1);
    // These kinds leave before the output pointers are written, so the caller's variables keep
    // what they held. The 3 is both fallback bits together.
    if (m_kind == kKindGuHu || m_kind == kKindTu || m_kind == kKindDlv)
        return 3;
    const int result = CalcPowerInput();
    // Either pointer may be null when the caller wants just one of the two inputs.
    if (cooling)
        *cooling = m_coolingInput;
    if (heating)
        *heating = m_heatingInput;
    return result;
}

// Chooses one of three methods by the placed indoor units: a mix of air-to-water and other units
// goes through CalcActualCapacity, air-to-water units alone through AirToWaterPowerInput, and
// everything else, including a system with no placed unit, through RegularPowerInput. Without an
// outdoor spec there is not even a rated input to fall back to, so both bits are returned at once.
int CSystemReport::CalcPowerInput()
{
    COutDoorSpec* spec = OutdoorSpecOf(m_outdoor);
    if (!spec)
        return kCoolBit | kHeatBit;
    CDesignCondition* design = DesignOf(ProjectOf(m_outdoor));
    // Set before the branches below because all three methods read it to choose between the
    // temperatures stored with the units and those of the project. Only the value 1 switches it
    // on.
    m_perSystemConditions = design && design->m_perUnitTemperatures == 1 ? 1 : 0;

    bool atw = false, other = false;
    if (CSystem* system = SystemOf(m_outdoor)) {
        for (const auto& unit : system->GetIndoorBox()) {
            CIndoorAttribute* a = IndoorAttrOf(unit.get());
            // Units in the list that are not placed must not influence the choice. The conditional
            // expression below picks which flag to set: kinds 77 and 78 set atw and any other kind
            // sets other, so one unit of each sort makes both true.
            if (!a || !a->m_bPlaced)
                continue;
            (IsAtwKind(a->m_nItemKind) ? atw : other) = true;
        }
    }
    if (atw && other) {
        // The return value of this call is 0 on every path and says nothing about success; the
        // outcome is carried by m_actualCapacityValid.
        CalcActualCapacity(m_outdoor);
        // Invalid factors leave the inputs at 0: say so instead of reporting success.
        return m_actualCapacityValid ? 0 : kCoolBit | kHeatBit;
    }
    if (atw)
        return AirToWaterPowerInput();
    return RegularPowerInput(0);
}

// Works out each input as load ratio times water-volume factor times temperature factor times
// rated input. The indoor factors are averages weighted by capacity code, so large units count for
// more. Each side falls back to its rated input on its own.
int CSystemReport::AirToWaterPowerInput()
{
    COutDoorSpec* spec = OutdoorSpecOf(m_outdoor);
    COutDoorAttribute* oa = OutdoorAttrOf(m_outdoor);
    CDesignCondition* design = DesignOf(ProjectOf(m_outdoor));
    const CCorvalisApp& app = CCorvalisApp::Current();
    const int freq = Frequency(m_outdoor);
    const bool american = m_american != 0;
    const QString key = PowerInputModelKey();
    const QString type = TypeName();
    const bool water = Same(type, "WK") || Same(type, "WQ3");
    // A flag, not the step itself: 1 when a water-source unit can run a water-flow mode and has a
    // non-zero one set. It goes to the temperature lookups, while the step's own scaling is
    // applied later by ApplyPumpStep.
    const int pump = water && od::WaterFlowModeCapable(spec) && oa && oa->m_nBrine != 0 ? 1 : 0;

    const int cap = od::CapacityCode(spec, american);
    // Connected capacity over the outdoor unit's capacity code, for example 12 / 10 = 1.2. An
    // outdoor code of 0 gives 0.0, which avoids the division and later fails the r > 0.0 tests, so
    // both sides report the rated input.
    const double r = cap != 0 ? double(american ? m_capacityTotalUl : m_capacityTotal) / cap : 0.0;
    // The order of preference is the outdoor unit's own temperatures, then the project's design
    // condition, then the fixed defaults. The own values are taken only when the per-unit setting
    // is on and the attributes exist.
    const bool own = m_perSystemConditions && oa;
    const double coolWater = own ? oa->m_dCoolingInletWater : design ? design->m_coolInletWater : 30.0;
    const double heatWater = own ? oa->m_dHeatingInletWater : design ? design->m_heatInletWater : 20.0;
    const double coolOutDb = own ? oa->m_dCoolingDryBulb : design ? design->m_coolOutdoorDb : 35.0;
    const double heatOutWb = own ? oa->m_dHeatingWetBulb : design ? design->m_heatOutdoorWb : 6.0;

    double coolVol = 0, coolVolW = 0, heatVol = 0, heatVolW = 0, coolSum = 0, coolW = 0, heatSum = 0, heatW = 0;
    if (CSystem* system = SystemOf(m_outdoor)) {
        for (const auto& unit : system->GetIndoorBox()) {
            CDevice* d = unit.get();
            CIndoorAttribute* a = IndoorAttrOf(d);
            CInDoorSpec* is = IndoorSpecOf(d);
            if (!a || !a->m_bPlaced || !is)
                continue;
            const double w = id::Code(is, american);
            const QString unitModel = is->GetModelName();
            // Decides whether the unit enters the cooling averages. A unit of kind 78, or one
            // behind the water connection box, adds only to the heating sums.
            const bool coolingUnit = a->m_nItemKind == 77 && !IsBehindWaterConnectionBox(d);
            if (coolingUnit) {
                // Each factor is multiplied by the unit's capacity code and the codes are added up
                // beside it. Factors 0.9 and 1.0 on codes 10 and 30 give (9 + 30) / 40 = 0.975,
                // not the plain mean of 0.95.
                coolVol += app.m_inputCorrectionTable.GetCoolWaterVolumeFactor(unitModel, a->m_dCoolingWaterFlow, freq) * w;
                coolVolW += w;
            }
            heatVol += app.m_inputCorrectionTable.GetHeatWaterVolumeFactor(unitModel, a->m_dHeatingWaterFlow, freq) * w;
            heatVolW += w;
            if (water) {
                if (coolingUnit) {
                    // For a water-source outdoor unit the factor depends on two water
                    // temperatures, the indoor unit's and the outdoor unit's. The table key is the
                    // indoor model name followed by the outdoor key.
                    coolSum += app.m_inputCorrectionTable.GetCoolRowaFactor(unitModel + key, a->m_dCoolingInletWater,
                                                                             coolWater, freq, pump) * w;
                    coolW += w;
                }
                heatSum += app.m_inputCorrectionTable.GetHeatRowaFactor(unitModel + key, a->m_dHeatingInletWater,
                                                                         heatWater, freq, pump) * w;
                heatW += w;
            } else {
                const QString k = unitModel + (spec ? spec->GetModelName() : ModelOf(m_outdoor));
                if (coolingUnit) {
                    // For an air-source outdoor unit the second temperature is that of the outdoor
                    // air: dry bulb for cooling here, wet bulb for heating below.
                    coolSum += app.m_inputTempFactorTable.GetCoolFactor(k, a->m_dCoolingInletWater, coolOutDb, freq,
                                                                        false, 0) * w;
                    coolW += w;
                }
                heatSum += app.m_inputTempFactorTable.GetHeatFactor(k, a->m_dHeatingInletWater, heatOutWb, freq, false, 0) * w;
                heatW += w;
            }
        }
    }
    // Neutral starting values: a side to which no unit added weight keeps 1.0 and is never divided
    // by zero.
    double c = 1.0, h = 1.0;
    if (coolW > 0)
        c = coolSum / coolW;
    if (heatW > 0)
        h = heatSum / heatW;
    if (water && oa) {
        // The outdoor unit's own water flow corrects the averages once more. This is done after
        // averaging because it applies to the system as a whole, not to one indoor unit.
        const double flow = oa->m_dWaterFlow / od::WaterFlowDivisor(spec);
        c *= app.m_inputCorrectionTable.GetCoolWaterVolumeFactor(key, flow, freq);
        h *= app.m_inputCorrectionTable.GetHeatWaterVolumeFactor(key, flow, freq);
        if (od::WaterFlowModeCapable(spec))
            ApplyPumpStep(oa->m_nBrine, c, h);
    }
    const double coolVolume = coolVol != 0 && coolVolW != 0 ? coolVol / coolVolW : 1.0;
    const double heatVolume = heatVol != 0 && heatVolW != 0 ? heatVol / heatVolW : 1.0;

    // A missing factor falls back to the rated input and says so, as the regular rules do.
    int result = 0;
    // With r = 1.2, a volume factor of 0.98, c = 0.95 and a rated input of 10, the result is
    // 11.172. All three factors must be positive, since a single 0 would otherwise be reported as
    // an input of 0.
    if (c > 0.0 && coolVolume > 0.0 && r > 0.0) {
        m_coolingInput = r * coolVolume * c * od::CoolInput(spec);
    } else {
        m_coolingInput = od::CoolInput(spec);
        result |= kCoolBit;
    }
    if (h > 0.0 && heatVolume > 0.0 && r > 0.0) {
        m_heatingInput = r * heatVolume * h * od::HeatInput(spec);
    } else {
        m_heatingInput = od::HeatInput(spec);
        result |= kHeatBit;
    }
    return result;
}

int CSystemReport::RegularPowerInput(int result)
{
    COutDoorSpec* spec = OutdoorSpecOf(m_outdoor);
    COutDoorAttribute* oa = OutdoorAttrOf(m_outdoor);
    CDesignCondition* design = DesignOf(ProjectOf(m_outdoor));
    const CCorvalisApp& app = CCorvalisApp::Current();
    const int freq = Frequency(m_outdoor);
    const bool american = m_american != 0;
    const QString key = PowerInputModelKey();
    const QString type = TypeName();
    const bool coolingOnly = od::CoolingOnly(spec);
    const double ratedCool = od::CoolInput(spec), ratedHeat = od::HeatInput(spec);
    const bool lh = Same(type, "LH");
    const bool doa = type == QLatin1String("DOA");
    // Stores the rated value and sets the bit together, so the two cannot disagree. The last step
    // skips a side whose bit is set, which keeps the rated value from being overwritten; calling
    // this twice does no harm.
    auto coolRated = [&]() { m_coolingInput = ratedCool; result |= kCoolBit; };
    auto heatRated = [&]() { m_heatingInput = ratedHeat; result |= kHeatBit; };

    const double coolWb = design ? design->m_coolIndoorWb : 19.0;
    const double heatDb = design ? design->m_heatIndoorDb : 20.0;
    const double coolOutDb = design ? design->m_coolOutdoorDb : 35.0;
    const double coolOutWb = design ? design->m_coolOutdoorWb : 24.0;
    const double heatOutDb = design ? design->m_heatOutdoorDb : 7.0;
    const double heatOutWb = design ? design->m_heatOutdoorWb : 6.0;

    double c = 1.0, h = 1.0;
    if (m_perSystemConditions) {
        // Must start at zero because CalcUnitValues adds to slots 8 to 11. Slots 8 and 9 receive
        // the corrected capacities and 10 and 11 the matching inputs, so the quotients below are
        // mean input factors weighted by capacity. Capacities 5 and 3 with inputs 4.5 and 3.3 give
        // 7.8 / 8 = 0.975.
        double work[12] = {};
        CalcUnitValues(m_outdoor, work, &result);
        if ((result & kCoolBit) || work[8] <= 0.0)
            result |= kCoolBit;
        else
            c = work[10] / work[8];
        if ((result & kHeatBit) || work[9] <= 0.0)
            result |= kHeatBit;
        else
            h = work[11] / work[9];
    } else if (Same(type, "WK") || Same(type, "WQ3")) {
        const int pump = od::WaterFlowModeCapable(spec) && oa && oa->m_nBrine != 0 ? 1 : 0;
        const double flow = oa ? oa->m_dWaterFlow / od::WaterFlowDivisor(spec) : 0.0;
        const auto& t = app.m_inputCorrectionTable;
        // One product for the whole system, read at the project's conditions, so no walk over the
        // indoor units is needed. If any lookup gives 0 the product is 0, and the test after the
        // pump step turns that into the rated input.
        c = t.GetCoolAirFactor(key, coolWb, freq) *
            t.GetCoolWaterTempFactor(key, design ? design->m_coolInletWater : 30.0, freq, pump) *
            t.GetCoolWaterVolumeFactor(key, flow, freq);
        h = t.GetHeatAirFactor(key, heatDb, freq) *
            t.GetHeatWaterTempFactor(key, design ? design->m_heatInletWater : 20.0, freq, pump) *
            t.GetHeatWaterVolumeFactor(key, flow, freq);
        if (od::WaterFlowModeCapable(spec) && oa)
            ApplyPumpStep(oa->m_nBrine, c, h);
        if (c <= 0.0)
            coolRated();
        // A cooling-only unit has no heating data to find, so a heating factor of 0 is not treated
        // as a failure there.
        if (!coolingOnly && h <= 0.0)
            heatRated();
    } else if (lh) {
        // Only cooling is corrected for this type. Heating keeps h = 1.0 and later J = ratedHeat,
        // so it comes out at the rated input without its bit being set.
        c = app.m_inputTempFactorTable.GetCoolFactor(key, coolWb, coolOutDb, freq, false, 0);
        h = 1.0;
        if (c <= 0.0) {
            coolRated();
            m_heatingInput = ratedHeat;
        }
    } else if (doa) {
        c = app.m_doasTable.GetCoolInputFactor(key, oa ? oa->m_nCoolingHumidity : 0, coolOutDb, freq);
        h = app.m_doasTable.GetHeatInputFactor(key, oa ? oa->m_nHeatingHumidity : 0, heatOutDb, freq);
        if (c <= 0.0)
            coolRated();
        if (h <= 0.0)
            heatRated();
    } else {
        int m = 0;
        // Row choice for the heating lookups; it stays 0 unless the spec has a selector and a
        // heating mode is set. Selector 4 passes the mode itself through, any other selector is
        // used directly: with mode 2, selector 4 gives 2 and selector 3 gives 3.
        if (od::TempRowSelector(spec) != 0 && oa && oa->m_nHeatingMode != 0)
            m = od::TempRowSelector(spec) == 4 ? oa->m_nHeatingMode : od::TempRowSelector(spec);
        const auto& cap = app.m_capacityTempFactorTable;
        const auto& in = app.m_inputTempFactorTable;
        // The rated factors are read at the second (default) set of indoor conditions.
        const double refCoolWb = design ? design->m_defCoolIndoorWb : 19.0;
        const double refHeatDb = design ? design->m_defHeatIndoorDb : 20.0;
        // Layout shared with CalcUnitValues: 0 to 3 are capacity factors (cooling, all-fresh
        // cooling, heating, all-fresh heating), 4 to 7 the input factors in the same order, and 8
        // to 11 the sums of cooling capacity, heating capacity, cooling input and heating input.
        // Changing a slot here means changing it there too.
        double w[12] = {};
        w[0] = cap.GetCoolFactor(key, refCoolWb, coolOutDb, freq, false, 0);
        w[2] = cap.GetHeatFactor(key, refHeatDb, heatOutWb, freq, false, m);
        if (w[0] <= 0.0)
            coolRated();
        if (!coolingOnly && w[2] <= 0.0)
            heatRated();
        const int coolRh = design ? design->m_coolOutdoorRh : 40;
        const int heatRh = design ? design->m_heatOutdoorRh : 87;
        // When the humidity test fails the factor is 0, so all-fresh units add nothing to either
        // cooling sum and the other units decide the average. If no capacity is left at all, the
        // w[8] test below falls back to the rated input.
        w[1] = AllFreshCoolHumidityHolds(coolRh) ? cap.GetAllFreshCoolFactor(coolOutDb, coolOutWb) : 0.0;
        w[3] = AllFreshHeatHumidityHolds(heatRh) ? CalcAllFreshHeatFactor(heatOutDb, heatOutWb) : 0.0;
        w[4] = in.GetCoolFactor(key, refCoolWb, coolOutDb, freq, false, 0);
        w[5] = in.GetAllFreshCoolFactor(key, coolOutDb, coolOutWb, freq, 0);
        w[6] = in.GetHeatFactor(key, refHeatDb, heatOutWb, freq, false, m);
        // Mind the argument order: this lookup takes the wet bulb before the dry bulb, while
        // CalcAllFreshHeatFactor above takes the dry bulb first.
        w[7] = in.GetAllFreshHeatFactor(key, heatOutWb, heatOutDb, freq, 0);
        if (w[4] <= 0.0)
            coolRated();
        if (!coolingOnly && w[6] <= 0.0)
            heatRated();
        // Ordinary units read slots 0, 2, 4 and 6 again for themselves; all-fresh units use slots
        // 1, 3, 5 and 7 as filled above. The walk can also set bits in result, so they are tested
        // again before dividing.
        CalcUnitValues(m_outdoor, w, &result);
        if (w[8] > 0.0 && !(result & kCoolBit))
            c = w[10] / w[8];
        else
            coolRated();
        // A cooling-only unit with no heating capacity gets h = 0.0, and so a heating input of 0
        // without the heating bit. Any other unit in that position falls back to the rated input.
        if (!(result & kHeatBit) && (coolingOnly || w[9] > 0.0))
            h = w[9] > 0.0 ? w[11] / w[9] : 0.0;
        else
            heatRated();
    }

    // Final step: the over-connection factors.
    double I = 0.0, J = 0.0;
    int coolRelative = 0, heatRelative = 0;
    if (lh) {
        I = ratedCool;
        J = ratedHeat;
    } else if (doa) {
        I = 1.0;
        J = 1.0;
    } else {
        // Boosters have no cooling side, so they are taken off the load compared for cooling but
        // kept for heating. With a total of 300, boosters of 50 and an outdoor code of 280,
        // cooling sees 250 and keeps the rated input, while heating sees 300 and reads the
        // over-connection table.
        const int n = american ? m_capacityTotalUl - m_boosterTotalUl : m_capacityTotal - m_boosterTotal;
        const int k = american ? m_capacityTotalUl : m_capacityTotal;
        const int capIndex = od::CapacityCode(spec, american);
        I = capIndex < n ? app.m_indoorInputFactorTable.GetCoolFactor(key, n, freq, coolRelative) : ratedCool;
        J = capIndex < k ? app.m_indoorInputFactorTable.GetHeatFactor(key, k, freq, heatRelative) : ratedHeat;
        // Also catches a bit set earlier, so the rated value is stored even where the failing step
        // only set the bit. A relative factor of 1.05 on a rated input of 10 gives I = 10.5.
        if (I <= 0.0 || (result & kCoolBit))
            coolRated();
        else if (coolRelative)
            I *= ratedCool;
        if ((!coolingOnly && J <= 0.0) || (result & kHeatBit))
            heatRated();
        else if (heatRelative)
            J *= ratedHeat;
    }
    if (!(result & kCoolBit))
        m_coolingInput = I * c;
    if (!(result & kHeatBit))
        m_heatingInput = J * h;
    return result;
}

// Adds up the capacity codes of the indoor units in the subtree, the device itself included. The
// walk stops at an indoor unit, and one without a spec counts as 0. The code is the American one
// when m_american is set.
int CSystemReport::SumIndoorCodes(CDevice* device) const
{
    if (!device)
        return 0;
    if (device->GetDeviceType() == kDeviceTypeIndoor) {
        CInDoorSpec* s = IndoorSpecOf(device);
        return s ? id::Code(s, m_american != 0) : 0;
    }
    int sum = 0;
    const int n = ChildCount(device);
    for (int i = 0; i < n; ++i)
        sum += SumIndoorCodes(ChildAt(device, i));
    return sum;
}

// Searches depth first and stops at the first match. An indoor device answers for itself, and
// empty places and caps end their branch.
bool CSystemReport::HasAtwUnitBelow(CDevice* device) const
{
    if (!device)
        return false;
    const int type = device->GetDeviceType();
    if (type == kDeviceTypeIndoor)
        return IsAtwKind(ItemKindOf(device));
    if (type == kDeviceTypeEmpty || type == kDeviceTypeCap)
        return false;
    const int n = ChildCount(device);
    for (int i = 0; i < n; ++i)
        if (HasAtwUnitBelow(ChildAt(device, i)))
            return true;
    return false;
}

// True only for a kind 77 unit in the branch that starts at the second child of a water box, where
// that box is the first child of the outdoor unit. Callers use the answer to leave out the unit's
// cooling while keeping its heating.
bool CSystemReport::IsBehindWaterConnectionBox(CDevice* indoor) const
{
    if (ItemKindOf(indoor) != 77)
        return false;
    CDevice* box = ChildAt(m_outdoor, 0);
    if (TypeOf(box) != kDeviceTypeWaterBox)
        return false;
    CDevice* second = ChildAt(box, 1);
    if (!second)
        return false;
    // Climbs from the unit towards the root. The unit itself is tested first, so one fitted
    // directly as the second child counts; reaching the box means the unit hangs on another
    // branch.
    for (CDevice* p = indoor; p && p != box; p = p->m_pParent)
        if (p == second)
            return true;
    return false;
}

namespace {
constexpr int kControllerMask = kDeviceTypeMainController | kDeviceTypeSingleController | kDeviceTypeSubController;
} // namespace

// Returns 1.0, which leaves a capacity unchanged, for every case the port rule does not cover.
// Otherwise the factor depends on the whole load of the unit's controller port, not on the unit
// alone.
double CSystemReport::GetCapacityRatioFactor(CDevice* indoor) const
{
    COutDoorSpec* spec = OutdoorSpecOf(m_outdoor);
    const QString type = TypeName();
    if (!spec || !indoor || !(Same(type, "Q3") || Same(type, "WQ3") || Same(type, "ZVQ3")))
        return 1.0;
    if (RefrigerantCode() != CProjectProperty::kRefrigerantCurrent || TypeOf(ChildAt(m_outdoor, 0)) == kDeviceTypeWaterBox)
        return 1.0;
    // The load of the controller port the unit hangs on, as the engine weighs it.
    CDevice* onPort = indoor;
    // Stops with onPort directly below a controller, directly below the outdoor unit, or at the
    // root. If a controller port feeds a branch with three units, onPort becomes that branch and
    // all three are summed; in the other two cases the test below gives 1.0.
    while (onPort->m_pParent && onPort->m_pParent != m_outdoor && !HasType(onPort->m_pParent, kControllerMask))
        onPort = onPort->m_pParent;
    CDevice* controller = onPort->m_pParent;
    if (!HasType(controller, kControllerMask))
        return 1.0;
    if (!IsRestrictedOutdoorLine(od::OutdoorCode(spec)) && !IsHaController(controller))
        return 1.0;
    return PortLoadFactor(SumIndoorCodes(onPort), m_american != 0, indoor->HasTwoPortConnection() != 0);
}

double CSystemReport::GetMinCapacityRatioFactor() const
{
    CSystem* system = SystemOf(m_outdoor);
    if (!system)
        return 1.0;
    for (const auto& unit : system->GetIndoorBox()) {
        CIndoorAttribute* a = IndoorAttrOf(unit.get());
        if (!a || !a->m_bPlaced)
            continue;
        // The walk ends at the first placed unit, in list order, whose factor is below 1.0, and
        // that value is returned for the whole system.
        const double f = GetCapacityRatioFactor(unit.get());
        if (f < 1.0)
            return f;
    }
    return 1.0;
}

// Walks the subtree and adds each indoor unit's capacity at its working conditions. It only adds,
// so the caller must set cool and heat to zero first.
void CSystemReport::CorrectUnitCapacities(CDevice* device, double& cool, double& heat) const
{
    if (!device)
        return;
    const int n = ChildCount(device);
    for (int i = 0; i < n; ++i)
        CorrectUnitCapacities(ChildAt(device, i), cool, heat);
    if (device->GetDeviceType() != kDeviceTypeIndoor)
        return;
    CInDoorSpec* is = IndoorSpecOf(device);
    CIndoorAttribute* a = IndoorAttrOf(device);
    if (!is || !a)
        return;
    const double ratedCool = IsBehindWaterConnectionBox(device) ? 0.0 : id::CoolKw(is);
    const double ratedHeat = id::HeatKw(is);
    const int freq = Frequency(m_outdoor);
    const auto& table = CCorvalisApp::Current().m_capacityCorrectionTable;
    double c = 0.0, h = 0.0;
    if (a->m_nItemKind == 77) {
        // Straight lines that give the rated capacity at 23 degrees inlet water for cooling and at
        // 30 for heating, and nothing at 10 and 45. Cooling water at 16.5 gives 6.5 / 13 = 0.5 of
        // the rating, before the volume factor.
        c = ratedCool * (a->m_dCoolingInletWater - 10.0) / 13.0 *
            table.GetCoolWaterVolumeFactor(is->GetModelName(), a->m_dCoolingWaterFlow, freq);
        h = ratedHeat * (45.0 - a->m_dHeatingInletWater) / 15.0 *
            table.GetHeatWaterVolumeFactor(is->GetModelName(), a->m_dHeatingWaterFlow, freq);
    } else if (a->m_nItemKind == 78) {
        // A fixed heating amount whatever the unit's rating or water temperature; its cooling
        // stays 0.
        h = 10.02;
    } else {
        CDesignCondition* design = DesignOf(ProjectOf(m_outdoor));
        const bool own = m_perSystemConditions != 0;
        const double wb = own ? a->m_dIndoorCoolingWetBulb : design ? design->m_coolIndoorWb : 19.0;
        const double db = own ? a->m_dIndoorHeatingDryBulb : design ? design->m_heatIndoorDb : 20.0;
        // The same idea for room air: full cooling at 19 degrees wet bulb and full heating at 20
        // dry bulb, since 25 * 0.04 = 1. A wet bulb of 8 would give -2 / 9 of the rating, which
        // the limit below turns into 0 so that it cannot reduce the other units' sum.
        c = ratedCool * (wb - 10.0) / 9.0;
        h = ratedHeat * (45.0 - db) * 0.04;
    }
    // As the engine's: a capacity past the end of its line is none.
    cool += std::max(c, 0.0);
    heat += std::max(h, 0.0);
}

// Reads m_pipeSizes, so the pipes must have been sized before; with no rows the length is 0.
double CSystemReport::LiquidRunLength() const
{
    double sum = 0.0;
    for (const CPipeSizeRow& r : m_pipeSizes)
        sum += r.secondLength;
    return sum;
}

namespace {
bool IsWaterSource(const QString& type) { return Same(type, "WK") || Same(type, "WQ3"); }

// Water-mode flag and factors (capacity cooling, heating, input cooling,
// heating) of a water-source unit that can run a water-flow mode.
int WaterMode(CDevice* outdoor, const QString& type, double f[4])
{
    COutDoorSpec* spec = OutdoorSpecOf(outdoor);
    COutDoorAttribute* attr = OutdoorAttrOf(outdoor);
    const bool capable = IsWaterSource(type) && spec && attr && od::WaterFlowModeCapable(spec);
    // The factors are filled in even when the unit cannot run a mode, then for mode 0, because
    // callers multiply by all four without looking at the returned flag.
    WaterModeFactors(capable ? oa::WaterFlowMode(attr) : 0, f);
    return capable ? 1 : 0;
}
} // namespace

// Compares the outdoor unit's corrected capacity with the connected load and scales the input by
// the share in use. The return value is always 0. Success is told by m_actualCapacityValid, and
// the two input members are written only then.
int CSystemReport::CalcActualCapacity(CDevice* outdoor)
{
    // Cleared first so that an early return cannot be taken for the success of a previous call.
    m_actualCapacityValid = false;
    COutDoorSpec* spec = OutdoorSpecOf(outdoor);
    COutDoorAttribute* attr = OutdoorAttrOf(outdoor);
    if (TypeOf(outdoor) != kDeviceTypeOutdoor || !spec || !attr)
        return 0;
    const CCorvalisApp& app = CCorvalisApp::Current();
    CDesignCondition* design = DesignOf(ProjectOf(outdoor));
    const int freq = Frequency(outdoor);
    const QString key = CapacityModelKey(outdoor);
    const QString type = TypeName();
    const bool water = IsWaterSource(type);
    const bool own = m_perSystemConditions != 0;
    const int x = TempRowSelectorOf(outdoor);
    const double outCoolDb = own ? attr->m_dCoolingDryBulb : design ? design->m_coolOutdoorDb : 35.0;
    const double outHeatWb = own ? attr->m_dHeatingWetBulb : design ? design->m_heatOutdoorWb : 6.0;
    const double coolWater = own ? attr->m_dCoolingInletWater : design ? design->m_coolInletWater : 30.0;
    const double heatWater = own ? attr->m_dHeatingInletWater : design ? design->m_heatInletWater : 20.0;
    // The capacity tables are read at the rating's indoor air (the second set).
    const double coolWb = design ? design->m_defCoolIndoorWb : 19.0;
    const double heatDb = design ? design->m_defHeatIndoorDb : 20.0;
    double mode[4];
    const int modeFlag = WaterMode(outdoor, type, mode);
    const double flow = attr->m_dWaterFlow / od::WaterFlowDivisor(spec);
    bool valid = true;

    // 1. Temperature, or water temperature and volume.
    double temp[2] = {1.0, 1.0}, wt[2] = {1.0, 1.0}, wv[2] = {1.0, 1.0};
    // Only one group of factors is read, temperature for air-source or water temperature and
    // volume for water-source units. The other keeps its 1.0 values, which lets one capacity
    // formula below serve both.
    if (!water) {
        temp[0] = app.m_capacityTempFactorTable.GetCoolFactor(key, coolWb, outCoolDb, freq, false, x);
        temp[1] = app.m_capacityTempFactorTable.GetHeatFactor(key, heatDb, outHeatWb, freq, false, x);
        valid = temp[0] > 0.0 && temp[1] > 0.0;
    } else {
        const auto& t = app.m_capacityCorrectionTable;
        wt[0] = t.GetCoolWaterTempFactor(key, coolWater, freq, modeFlag);
        wt[1] = t.GetHeatWaterTempFactor(key, heatWater, freq, modeFlag);
        wv[0] = t.GetCoolWaterVolumeFactor(key, flow, freq);
        wv[1] = t.GetHeatWaterVolumeFactor(key, flow, freq);
    }
    // 2. Piping over the liquid runs, K factor, ratio factor.
    const double total = m_american ? m_capacityTotalUl : m_capacityTotal;
    const double length = LiquidRunLength();
    const double pipe[2] = {app.m_pipeFactorTable.GetCoolFactor(key, total, length, freq),
                            app.m_pipeFactorTable.GetHeatFactor(key, total, length, freq)};
    // A missing factor only clears the flag here. The work goes on, but the test after the inputs
    // returns before anything is stored.
    if (pipe[0] <= 0.0 || pipe[1] <= 0.0)
        valid = false;
    double k = 1.0;
    if (!water) {
        // Depends on the outdoor wet bulb and enters only the heating capacity; water-source units
        // keep 1.0.
        k = app.m_kFactorTable.GetFactor(key, outHeatWb, freq);
        if (k <= 0.0)
            valid = false;
    }
    const double r = GetMinCapacityRatioFactor();

    // 4. Outdoor capacities (kW).
    const double capCool = r * pipe[0] * mode[0] * wv[0] * wt[0] * temp[0] * od::CoolKw(spec);
    const double capHeat = r * k * pipe[1] * mode[1] * wv[1] * wt[1] * temp[1] * od::HeatKw(spec);

    // 5. Rated inputs at the same conditions.
    double inCool = od::CoolInput(spec) * od::CoolInputCoefficient(spec);
    double inHeat = od::HeatInput(spec) * od::HeatInputCoefficient(spec);
    if (water) {
        const auto& t = app.m_inputCorrectionTable;
        inCool *= t.GetCoolWaterTempFactor(key, coolWater, freq, modeFlag) * t.GetCoolWaterVolumeFactor(key, flow, freq) *
                  mode[2];
        inHeat *= t.GetHeatWaterTempFactor(key, heatWater, freq, modeFlag) * t.GetHeatWaterVolumeFactor(key, flow, freq) *
                  mode[3];
    } else {
        inCool *= app.m_inputTempFactorTable.GetCoolFactor(key, coolWb, outCoolDb, freq, false, x);
        inHeat *= app.m_inputTempFactorTable.GetHeatFactor(key, heatDb, outHeatWb, freq, false, x);
    }
    if (!valid)
        return 0;

    // 6. The connected load's share of the input; an overloaded unit runs at full input.
    double sumCool = 0.0, sumHeat = 0.0;
    CorrectUnitCapacities(outdoor, sumCool, sumHeat);
    // With an input of 10 at a capacity of 20, a load of 15 gives 7.5 and a load of 25 gives the
    // full 10. The test for a positive capacity comes first and prevents a division by zero.
    m_coolingInput = capCool > 0.0 && sumCool <= capCool ? inCool * sumCool / capCool : inCool;
    m_heatingInput = capHeat > 0.0 && sumHeat <= capHeat ? inHeat * sumHeat / capHeat : inHeat;
    m_actualCapacityValid = true;
    return 0;
}

// Walks the subtree and adds each indoor unit's corrected capacity to w[8] and w[9] and its input
// to w[10] and w[11]. Slots 0 to 7 are factors, partly supplied by the caller and partly
// overwritten for each unit. Failures are OR-ed into flags and never cleared, so one bad unit
// marks that side for the whole system.
void CSystemReport::CalcUnitValues(CDevice* device, double* w, int* flags)
{
    if (!device)
        return;
    const int n = ChildCount(device);
    for (int i = 0; i < n; ++i)
        CalcUnitValues(ChildAt(device, i), w, flags);
    if (device->GetDeviceType() != kDeviceTypeIndoor)
        return;
    CInDoorSpec* is = IndoorSpecOf(device);
    CIndoorAttribute* a = IndoorAttrOf(device);
    COutDoorSpec* os = OutdoorSpecOf(m_outdoor);
    COutDoorAttribute* oa = OutdoorAttrOf(m_outdoor);
    // A unit with missing data adds nothing and sets no bit.
    if (!is || !a || !os || !oa)
        return;
    const CCorvalisApp& app = CCorvalisApp::Current();
    CDesignCondition* design = DesignOf(ProjectOf(m_outdoor));
    const int freq = Frequency(m_outdoor);
    const QString type = TypeName();
    // The factor tables know the model without its salt-protection suffix.
    const QString model = CapacityModelKey(m_outdoor);
    const bool water = IsWaterSource(type);
    double mode[4];
    const int modeFlag = WaterMode(m_outdoor, type, mode);

    const bool own = m_perSystemConditions != 0;
    // 2. DOAS units: the table's input factors, nothing more, at the outdoor
    // air their capacity is worked at (the unit's own with per-unit design).
    if (type == QLatin1String("DOA")) {
        const double coolDb = own ? a->m_dOutdoorCoolingDryBulb : design ? design->m_coolOutdoorDb : 35.0;
        const double heatDb = own ? a->m_dOutdoorHeatingDryBulb : design ? design->m_heatOutdoorDb : 7.0;
        w[10] = app.m_doasTable.GetCoolInputFactor(ModelOf(m_outdoor), oa::DoasCoolValue(oa), coolDb, freq);
        w[11] = app.m_doasTable.GetHeatInputFactor(ModelOf(m_outdoor), oa::DoasHeatValue(oa), heatDb, freq);
        // With the capacities at 1.0, the caller's quotient of input over capacity is the table
        // value itself.
        w[8] = w[9] = 1.0;
        if (w[10] <= 0.0)
            *flags |= kCoolBit;
        if (w[11] <= 0.0)
            *flags |= kHeatBit;
        return;
    }
    // The outdoor temperatures in force: the outdoor unit's own with per-unit
    // design, else the displayed ones; never a value the user cannot see.
    const double outCoolDb = own ? oa->m_dCoolingDryBulb : design ? design->m_coolOutdoorDb : 35.0;
    const double outHeatWb = own ? oa->m_dHeatingWetBulb : design ? design->m_heatOutdoorWb : 6.0;
    // 3. Close control: cooling only, at the unit's air.
    if (Same(type, "LH")) {
        const double wb = own ? a->m_dIndoorCoolingWetBulb : design ? design->m_coolIndoorWb : 19.0;
        w[10] = app.m_inputTempFactorTable.GetCoolFactor(model, wb, outCoolDb, freq, true, 0);
        // Heating gets a quotient of 1 / 1, so it stays uncorrected and cannot set the heating
        // bit.
        w[11] = w[8] = w[9] = 1.0;
        if (w[10] <= 0.0)
            *flags |= kCoolBit;
        return;
    }
    // The unit chosen by m_btu has no effect on the final factor, since it enters both the
    // capacity and the input built from it and cancels in the caller's division.
    const double ratedCool = Rated(is, kRatedCool, m_btu);
    const double ratedHeat = Rated(is, kRatedHeat, m_btu);
    const double coolWb = own ? a->m_dIndoorCoolingWetBulb : design ? design->m_coolIndoorWb : 19.0;
    const double heatDb = own ? a->m_dIndoorHeatingDryBulb : design ? design->m_heatIndoorDb : 20.0;
    const double flow = oa->m_dWaterFlow / od::WaterFlowDivisor(os);

    double capCool = 0.0, capHeat = 0.0, inCool = 0.0, inHeat = 0.0;
    if (id::FreshAir(is)) {
        // 4. All-fresh units: the outdoor air they take in.
        if (own && water) {
            // With a water-source outdoor unit no outdoor air factor applies, so only the
            // water-mode factors remain.
            w[1] = w[3] = w[5] = w[7] = 1.0;
        } else if (own) {
            // Local copies, because the call below takes addresses and may change them; the input
            // lookups further down read the unit's own stored values. If the humidity test fails,
            // w[1] keeps its earlier value, which does no harm because the cooling bit makes the
            // caller discard the quotient.
            double db = a->m_dOutdoorCoolingDryBulb, wb = a->m_dOutdoorCoolingWetBulb;
            int rh = -1;
            GetCoolingWetBulb(&db, &rh, &wb, true, 1);
            if (AllFreshCoolHumidityHolds(rh))
                w[1] = app.m_capacityTempFactorTable.GetAllFreshCoolFactor(db, wb);
            else
                *flags |= kCoolBit;
            double hdb = a->m_dOutdoorHeatingDryBulb, hwb = a->m_dOutdoorHeatingWetBulb;
            int hrh = -1;
            GetCoolingWetBulb(&hdb, &hrh, &hwb, true, 1);
            if (AllFreshHeatHumidityHolds(hrh))
                w[3] = CalcAllFreshHeatFactor(hdb, hwb);
            else
                *flags |= kHeatBit;
            w[5] = app.m_inputTempFactorTable.GetAllFreshCoolFactor(ModelOf(m_outdoor), a->m_dOutdoorCoolingDryBulb,
                                                                    a->m_dOutdoorCoolingWetBulb, freq, 0);
            w[7] = app.m_inputTempFactorTable.GetAllFreshHeatFactor(ModelOf(m_outdoor), a->m_dOutdoorHeatingWetBulb,
                                                                    a->m_dOutdoorHeatingDryBulb, freq, 0);
        }
        // The input is built on the corrected capacity, not on the rating, so the final quotient
        // is a mean of the input factors weighted by what each unit delivers.
        capCool = ratedCool * w[1] * mode[0];
        capHeat = ratedHeat * w[3] * mode[1];
        inCool = capCool * w[5] * mode[2];
        inHeat = capHeat * w[7] * mode[3];
    } else if (Same(is->GetTypeName(), "Air to water Hex. unit") || Same(is->GetTypeName(), "Air to water Booster unit")) {
        // 5. Air-to-water units.
        const bool booster = Same(is->GetTypeName(), "Air to water Booster unit");
        const double cool0 = IsBehindWaterConnectionBox(device) ? 0.0 : ratedCool;
        if (water) {
            capCool = cool0;
            capHeat = ratedHeat;
            // Without per-unit conditions w[4] and w[6] are used as they stand on entry.
            if (own) {
                const auto& t = app.m_inputCorrectionTable;
                w[4] = t.GetCoolAirFactor(model, a->m_dIndoorCoolingWetBulb, freq) *
                       t.GetCoolWaterTempFactor(model, oa->m_dCoolingInletWater, freq, modeFlag) *
                       t.GetCoolWaterVolumeFactor(model, flow, freq);
                w[6] = t.GetHeatAirFactor(model, a->m_dIndoorHeatingDryBulb, freq) *
                       t.GetHeatWaterTempFactor(model, oa->m_dHeatingInletWater, freq, modeFlag) *
                       t.GetHeatWaterVolumeFactor(model, flow, freq);
            }
            if (w[4] <= 0.0 && !booster)
                *flags |= kCoolBit;
            if (w[6] <= 0.0)
                *flags |= kHeatBit;
            inCool = capCool * w[4];
            inHeat = capHeat * w[6];
        } else {
            const QString key = is->GetModelName() + os->GetModelName();
            const auto& cap = app.m_capacityTempFactorTable;
            const auto& in = app.m_inputTempFactorTable;
            const auto& cv = app.m_capacityCorrectionTable;
            const auto& iv = app.m_inputCorrectionTable;
            // A booster's zero makes both its cooling capacity and its cooling input 0, so it does
            // not shift the cooling average of the other units.
            const double tc = booster ? 0.0 : cap.GetCoolFactor(key, a->m_dCoolingInletWater, outCoolDb, freq, false, 0);
            const double th = cap.GetHeatFactor(key, a->m_dHeatingInletWater, outHeatWb, freq, false, 0);
            const double vc = cv.GetCoolWaterVolumeFactor(is->GetModelName(), a->m_dCoolingWaterFlow, freq);
            const double vh = cv.GetHeatWaterVolumeFactor(is->GetModelName(), a->m_dHeatingWaterFlow, freq);
            const double ic = booster ? 0.0 : in.GetCoolFactor(key, a->m_dCoolingInletWater, outCoolDb, freq, false, 0);
            const double ih = in.GetHeatFactor(key, a->m_dHeatingInletWater, outHeatWb, freq, false, 0);
            const double ivc = iv.GetCoolWaterVolumeFactor(is->GetModelName(), a->m_dCoolingWaterFlow, freq);
            const double ivh = iv.GetHeatWaterVolumeFactor(is->GetModelName(), a->m_dHeatingWaterFlow, freq);
            // A booster has no cooling side: its cooling factors of 0 are no failure.
            if (!booster && (tc <= 0.0 || vc <= 0.0 || ic <= 0.0 || ivc <= 0.0))
                *flags |= kCoolBit;
            if (th <= 0.0 || vh <= 0.0 || ih <= 0.0 || ivh <= 0.0)
                *flags |= kHeatBit;
            capCool = cool0 * vc * tc * mode[0];
            capHeat = ratedHeat * vh * th * mode[1];
            inCool = capCool * ic * ivc * mode[2];
            inHeat = capHeat * ih * ivh * mode[3];
        }
    } else {
        // 6. Ordinary indoor units.
        if (water) {
            // The water temperature belongs to the outdoor unit, so every ordinary indoor unit
            // gets the same one; only the room air differs from unit to unit.
            const double cw = own ? oa->m_dCoolingInletWater : design ? design->m_coolInletWater : 30.0;
            const double hw = own ? oa->m_dHeatingInletWater : design ? design->m_heatInletWater : 20.0;
            const auto& cap = app.m_capacityCorrectionTable;
            const auto& in = app.m_inputCorrectionTable;
            w[0] = cap.GetCoolAirFactor(model, coolWb, freq) * cap.GetCoolWaterTempFactor(model, cw, freq, modeFlag) *
                   cap.GetCoolWaterVolumeFactor(model, flow, freq);
            w[2] = cap.GetHeatAirFactor(model, heatDb, freq) * cap.GetHeatWaterTempFactor(model, hw, freq, modeFlag) *
                   cap.GetHeatWaterVolumeFactor(model, flow, freq);
            w[4] = in.GetCoolAirFactor(model, coolWb, freq) * in.GetCoolWaterTempFactor(model, cw, freq, modeFlag) *
                   in.GetCoolWaterVolumeFactor(model, flow, freq);
            w[6] = in.GetHeatAirFactor(model, heatDb, freq) * in.GetHeatWaterTempFactor(model, hw, freq, modeFlag) *
                   in.GetHeatWaterVolumeFactor(model, flow, freq);
        } else {
            const int x = TempRowSelectorOf(m_outdoor);
            w[0] = app.m_capacityTempFactorTable.GetCoolFactor(model, coolWb, outCoolDb, freq, false, x);
            w[2] = app.m_capacityTempFactorTable.GetHeatFactor(model, heatDb, outHeatWb, freq, false, x);
            w[4] = app.m_inputTempFactorTable.GetCoolFactor(model, coolWb, outCoolDb, freq, false, x);
            w[6] = app.m_inputTempFactorTable.GetHeatFactor(model, heatDb, outHeatWb, freq, false, x);
        }
        // A product is 0 as soon as one of its lookups is, so testing the finished factors covers
        // every table read above.
        if (w[0] <= 0.0 || w[4] <= 0.0)
            *flags |= kCoolBit;
        if ((w[2] <= 0.0 || w[6] <= 0.0) && !od::CoolingOnly(os))
            *flags |= kHeatBit;
        // A rated 5 with a capacity factor of 0.9 and an input factor of 0.95, in a mode with
        // factors of 1, adds 4.5 to the capacity sum and 4.275 to the input sum.
        capCool = ratedCool * w[0] * mode[0];
        capHeat = ratedHeat * w[2] * mode[1];
        inCool = capCool * w[4] * mode[2];
        inHeat = capHeat * w[6] * mode[3];
    }
    // All-fresh, air-to-water and ordinary units meet here and are summed. The two types handled
    // at the top have returned already, because they set these slots directly.
    w[8] += capCool;
    w[9] += capHeat;
    w[10] += inCool;
    w[11] += inHeat;
}
