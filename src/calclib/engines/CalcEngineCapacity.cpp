// The general capacity correction: system factors into the correction record
// and the corrected indoor capacities into the capacity result.
#include <algorithm>

#include "calclib/engines/CalcEngine.h"
#include "calclib/engines/EngineModel.h"
#include "calclib/engines/PlacedUnits.h"
#include "calclib/interface/CorvalisApp.h"

using namespace engine;

namespace {
// Corrects the capacity of a system by looking up factors for connection, piping, temperature and
// water, and summing the corrected indoor units. CalcActualCapacity is the entry: it works out the
// system factors, lets AccumulateUnitFactors walk the tree and call UnitOwnCapacity for each
// indoor unit, then fills the correction record. Systems with mixed air-to-water units go to
// CalcCoolHeatCapacity instead, which writes capacities straight into the device attributes. A
// missing table row shows up as a factor of 0 or less and turns the validity false. The piping
// factors read m_furthestEquivalentTotal, so that total must be set first.
bool IsAtwType(const CInDoorSpec* spec)
{
    const QString t = spec->GetTypeName();
    return t == QLatin1String("Air to water Hex. unit") || t == QLatin1String("Air to water Booster unit");
}
} // namespace

QString CCalcEngine::ModelKey() const { return CapacityModelKey(m_root); }

int CCalcEngine::RowSelector() const { return TempRowSelectorOf(m_root); }

// Chooses where a condition is read: the outdoor unit's own attribute with individual design, else
// the project design, else the fallback. With individual design but no attributes it still goes on
// to the design; OutdoorCoolTemp without either gives 35.0.
double CCalcEngine::OwnOrDesign(double COutDoorAttribute::*own, double CDesignCondition::*design, double fallback) const
{
    COutDoorAttribute* attr = OutdoorAttrOf(m_root);
    if (m_individualDesign && attr)
        return attr->*own;
    CDesignCondition* d = Design();
    return d ? d->*design : fallback;
}

double CCalcEngine::OutdoorCoolTemp() const
{
    return OwnOrDesign(&COutDoorAttribute::m_dCoolingDryBulb, &CDesignCondition::m_coolOutdoorDb, 35.0);
}

// Heating is looked up at the outdoor wet bulb, whereas cooling uses the dry bulb, so the two
// values are not interchangeable.
double CCalcEngine::OutdoorHeatTemp() const
{
    return OwnOrDesign(&COutDoorAttribute::m_dHeatingWetBulb, &CDesignCondition::m_heatOutdoorWb, 6.0);
}

double CCalcEngine::CoolInletWater() const
{
    return OwnOrDesign(&COutDoorAttribute::m_dCoolingInletWater, &CDesignCondition::m_coolInletWater, 30.0);
}

double CCalcEngine::HeatInletWater() const
{
    return OwnOrDesign(&COutDoorAttribute::m_dHeatingInletWater, &CDesignCondition::m_heatInletWater, 20.0);
}

bool CCalcEngine::IsWaterSource() const { return IsType("WQ3") || IsType("WK"); }

// Returns true only if the factors the system needs were found. The record is filled at the end
// even when one was missing, so callers must go by the return value. The sums in result are added
// to and not cleared here, so they have to come in as 0.
bool CCalcEngine::CalcActualCapacity(CapacityResult& result)
{
    COutDoorSpec* spec = OutdoorSpecOf(m_root);
    COutDoorAttribute* attr = OutdoorAttrOf(m_root);
    CDesignCondition* design = Design();
    if (!spec || !attr || !m_revision)
        return false;
    RevisionRef rev{m_revision};
    const CCorvalisApp& app = CCorvalisApp::Current();
    const QString key = ModelKey();
    const int frequency = Frequency();
    CSetsubiVuvSpec* vuv = m_root->GetVuvSpec();
    const bool lh = IsType("LH");
    const bool lf = IsType("LF");
    const bool packagedWater = lh && vuv && vuv::PairedWithWaterCooled(vuv);
    const bool waterSource = IsWaterSource() || packagedWater;
    const bool coolingOnly = od::CoolingOnly(spec);

    // Floor-standing units, and close-control units paired with a water-cooled
    // unit, are never corrected: every factor stays neutral. This is the one
    // place that decides it; nothing below sees such a unit.
    bool valid = !(lf || packagedWater);
    // Two different cases leave with neutral factors: correction switched off returns true, while
    // a unit type that is never corrected returns false. The sums in result are untouched in both.
    if (m_capacityCorrect != 0 || !valid) {
        rev.SetAllFactors(1.0);
        return valid;
    }
    // This has to come before the factors below, because the other method works out its own and
    // writes the record itself.
    if (HasMixedAtwUnits(m_root))
        return CalcCoolHeatCapacity(m_root);

    const double L = TotalCode();
    const double outdoorCode = OutdoorCode();
    const int divisor = od::WaterFlowDivisor(spec);
    const double flow = attr->m_dWaterFlow / divisor;
    // The mode is 1 only if the outdoor model is capable of it and the placed unit has it switched
    // on; a setting on an incapable model is ignored.
    const int waterMode = od::WaterFlowModeCapable(spec) && oa::WaterFlowMode(attr) != 0 ? 1 : 0;

    // 5. Connection factors.
    // The close-control series has no connection factors: both stay neutral,
    // also for a cooling-only unit.
    double connCool = 1.0, connHeat = coolingOnly && !lh ? 0.0 : 1.0;
    // The table is consulted only when the connected total exceeds the outdoor code. At or below
    // it, cooling stays 1.0, and heating stays 1.0 or, for a cooling-only unit, 0.0.
    if (!lh && outdoorCode < L) {
        int flag = 0;
        connCool = app.m_indoorCapacityFactorTable.GetCoolFactor(key, L, frequency, flag);
        if (connCool <= 0.0)
            valid = false;
        else if (!flag)
            connCool = od::CoolKw(spec) != 0.0 ? connCool / od::CoolKw(spec) : 0.0;
        // With flag left at 0, the table value is a capacity and is divided by the rated kW: 26.6
        // for a unit rated 28.0 gives 0.95. With flag set, it is already a ratio.
        if (coolingOnly) {
            connHeat = 0.0;
        } else {
            // The variable is shared by both lookups, so it is cleared to keep the cooling answer
            // from deciding how the heating value is read.
            flag = 0;
            connHeat = app.m_indoorCapacityFactorTable.GetHeatFactor(key, L, frequency, flag);
            if (connHeat <= 0.0)
                valid = false;
            else if (!flag)
                connHeat = od::HeatKw(spec) != 0.0 ? connHeat / od::HeatKw(spec) : 0.0;
        }
    }

    // 6. Air-to-water averages.
    const bool atwBelow = HasAtwUnitBelow(m_root);
    double volCool = 0.0, volHeat = 0.0, rowaCool = 1.0, rowaHeat = 1.0;
    if (atwBelow) {
        // With air-to-water units the table factors above are replaced by the plain code ratio, in
        // both directions: a connected total of 12 on outdoor code 10 gives 1.2, and 8 gives 0.8.
        connCool = connHeat = outdoorCode != 0.0 ? L / outdoorCode : 0.0;
        double rowaCoolSum = 0.0, rowaHeatSum = 0.0;
        ForEachPlacedUnit(m_root, [&](CDevice* unit) {
            CInDoorSpec* is = IndoorSpecOf(unit);
            CIndoorAttribute* ia = IndoorAttrOf(unit);
            if (!is || !ia)
                return;
            const double i = id::Code(is, m_american);
            // Cooling counts only units of kind 77 that are not behind a water connection box,
            // while heating counts every unit with spec and attributes. That is why the two sums
            // get different divisors below.
            const bool hexOutside = ia->m_nItemKind == 77 && !IsBehindWaterConnectionBox(unit);
            if (hexOutside)
                volCool += app.m_capacityCorrectionTable.GetCoolWaterVolumeFactor(is->GetModelName(),
                                                                                   ia->m_dCoolingWaterFlow, frequency) * i;
            volHeat += app.m_capacityCorrectionTable.GetHeatWaterVolumeFactor(is->GetModelName(), ia->m_dHeatingWaterFlow,
                                                                              frequency) * i;
            if (waterSource) {
                const QString rowaKey = is->GetModelName() + key;
                if (hexOutside)
                    rowaCoolSum += app.m_capacityCorrectionTable.GetCoolRowaFactor(
                                       rowaKey, ia->m_dCoolingInletWater, CoolInletWater(), frequency, waterMode) * i;
                rowaHeatSum += app.m_capacityCorrectionTable.GetHeatRowaFactor(rowaKey, ia->m_dHeatingInletWater,
                                                                               HeatInletWater(), frequency, waterMode) * i;
            }
        });
        // The sums become averages weighted by unit code. Codes 5 and 10 with factors 1.0 and 0.9
        // give (5 + 9) / 15 = 0.933. The divisor must be in the same unit system as id::Code,
        // hence the choice by m_american.
        const double atwCode = m_american ? m_atwCodeOutsideWcbImperial : m_atwCodeOutsideWcb;
        if (atwCode != 0.0) {
            volCool /= atwCode;
            rowaCoolSum /= atwCode;
        }
        if (L != 0.0) {
            volHeat /= L;
            rowaHeatSum /= L;
        }
        if (waterSource) {
            rowaCool = rowaCoolSum;
            rowaHeat = rowaHeatSum;
        }
    }

    // 7. Piping factors.
    double pipeCool = 1.0, pipeHeat = 1.0;
    // Outside HVN one lookup at the furthest equivalent run is enough. LH has no heating lookup
    // and keeps pipeHeat at 1.0.
    if (!IsType("HVN")) {
        pipeCool = app.m_pipeFactorTable.GetCoolFactor(key, L, m_furthestEquivalentTotal, frequency);
        if (!lh)
            pipeHeat = app.m_pipeFactorTable.GetHeatFactor(key, L, m_furthestEquivalentTotal, frequency);
        if (pipeCool <= 0.0 || (!coolingOnly && pipeHeat <= 0.0))
            valid = false;
    } else {
        // For HVN the piping has two parts with a factor each: the run from the outdoor unit and
        // the run behind it. A main pipe of 20 with 4 bends at 0.5 gives e = 22; factors 0.95 and
        // 0.98 multiply to 0.931.
        const double e = attr->m_dPipeLength + od::BendEquivalent(spec) * attr->m_nBends;
        pipeCool = app.m_pipeFactorTable.GetCoolFactor(key, L, e, frequency) *
                   app.m_pipeFactorTable.GetCoolWaterFactor(key, m_furthestEquivalent, frequency);
        pipeHeat = app.m_pipeFactorTable.GetHeatFactor(key, L, e, frequency) *
                   app.m_pipeFactorTable.GetHeatWaterFactor(key, m_furthestEquivalent, frequency);
    }

    // 8. K factor.
    double k = 1.0;
    // This factor depends on the outdoor heating temperature, so water-source systems keep 1.0, as
    // does LH. A missing row is harmless for a cooling-only unit.
    if (!waterSource && !lh) {
        k = app.m_kFactorTable.GetFactor(key, OutdoorHeatTemp(), frequency);
        if (!coolingOnly && k <= 0.0)
            valid = false;
    }

    // 9. Counts.
    int hex = 0, booster = 0;
    CountAtwUnits(hex, booster);
    const int placed = CountPlacedUnits();
    // This is also true when nothing is placed, since 0 equals 0; the cooling check further down
    // is then skipped.
    const bool allBoosters = placed == booster;

    // 10, 11. Temperature factors.
    double waterTempCool = 1.0, waterTempHeat = 1.0, waterVolCool = 1.0, waterVolHeat = 1.0;
    if (waterSource) {
        double airCool = 1.0, airHeat = 1.0;
        waterVolCool = app.m_capacityCorrectionTable.GetCoolWaterVolumeFactor(key, flow, frequency);
        waterVolHeat = app.m_capacityCorrectionTable.GetHeatWaterVolumeFactor(key, flow, frequency);
        if (atwBelow) {
            // The averages over the units stand in for the system lookup. An average that is not
            // positive is taken as 1.0 here and does not make the result invalid.
            waterTempCool = rowaCool > 0.0 ? rowaCool : 1.0;
            waterTempHeat = rowaHeat > 0.0 ? rowaHeat : 1.0;
            if (volCool != 0.0)
                waterVolCool *= volCool;
            if (volHeat != 0.0)
                waterVolHeat *= volHeat;
        } else {
            waterTempCool = app.m_capacityCorrectionTable.GetCoolWaterTempFactor(key, CoolInletWater(), frequency, waterMode);
            waterTempHeat = app.m_capacityCorrectionTable.GetHeatWaterTempFactor(key, HeatInletWater(), frequency, waterMode);
            // With individual design the indoor air differs from unit to unit, so the system's air
            // factors stay 1.0 and UnitOwnCapacity looks up each unit's own.
            if (!m_individualDesign && design) {
                airCool = app.m_capacityCorrectionTable.GetCoolAirFactor(key, design->m_coolIndoorWb, frequency);
                airHeat = app.m_capacityCorrectionTable.GetHeatAirFactor(key, design->m_heatIndoorDb, frequency);
            }
        }
        // One missing factor is enough to bring the product to 0, so a single test covers all
        // three. Either failure zeroes both directions, which makes the ordinary units' capacities
        // come out as 0 too.
        double cooling = waterTempCool * waterVolCool * airCool;
        double heating = waterTempHeat * waterVolHeat * airHeat;
        if (cooling <= 0.0 || (!coolingOnly && heating <= 0.0)) {
            valid = false;
            cooling = heating = 0.0;
        }
        result.tempCool = cooling;
        result.tempHeat = heating;
        result.freshCool = result.freshHeat = 1.0;
        result.airCool = airCool;
        result.airHeat = airHeat;
    } else {
        const int x = RowSelector();
        double cooling = 1.0, heating = 1.0;
        if (lh) {
            // A close-control system is one set: with per-unit design it is
            // worked at the indoor air of its unit, as its unit and its power
            // input are, so the system shows one capacity.
            double wb = !design ? 19.0 : m_individualDesign ? design->m_defCoolIndoorWb : design->m_coolIndoorWb;
            if (m_individualDesign) {
                // ForEachPlacedUnit runs on to the end, so this flag is what keeps the first
                // unit's wet bulb from being overwritten by a later one.
                bool first = true;
                ForEachPlacedUnit(m_root, [&](CDevice* unit) {
                    if (CIndoorAttribute* ia = IndoorAttrOf(unit); ia && first) {
                        wb = ia->m_dIndoorCoolingWetBulb;
                        first = false;
                    }
                });
            }
            cooling = app.m_capacityTempFactorTable.GetCoolFactor(key, wb, OutdoorCoolTemp(), frequency, true, 0);
        } else if (atwBelow) {
            // Averages over units weighted by code, with cooling and heating keeping separate
            // weights because fewer units count for cooling. Codes 8 and 4 at 0.9 and 1.05 give
            // (7.2 + 4.2) / 12 = 0.95. With no counting unit the factor is 1.0.
            double cs = 0.0, cc = 0.0, hs = 0.0, hc = 0.0;
            ForEachPlacedUnit(m_root, [&](CDevice* unit) {
                CInDoorSpec* is = IndoorSpecOf(unit);
                CIndoorAttribute* ia = IndoorAttrOf(unit);
                if (!is || !ia)
                    return;
                const double i = id::Code(is, m_american);
                const QString unitKey = ia->m_strModelName + attr->m_strModelName;
                if (ia->m_nItemKind == 77 && !IsBehindWaterConnectionBox(unit)) {
                    cs += app.m_capacityTempFactorTable.GetCoolFactor(unitKey, ia->m_dCoolingInletWater,
                                                                      OutdoorCoolTemp(), frequency, false, 0) * i;
                    cc += i;
                }
                hs += app.m_capacityTempFactorTable.GetHeatFactor(unitKey, ia->m_dHeatingInletWater, OutdoorHeatTemp(),
                                                                  frequency, false, 0) * i;
                hc += i;
            });
            cooling = cc != 0.0 ? cs / cc : 1.0;
            heating = hc != 0.0 ? hs / hc : 1.0;
        } else {
            // The system factor is read at the m_def indoor conditions, whereas UnitOwnCapacity
            // reads the units at m_coolIndoorWb and m_heatIndoorDb. The two can differ, so one
            // cannot be used in place of the other.
            cooling = app.m_capacityTempFactorTable.GetCoolFactor(key, design ? design->m_defCoolIndoorWb : 19.0,
                                                                  OutdoorCoolTemp(), frequency, false, x);
            heating = app.m_capacityTempFactorTable.GetHeatFactor(key, design ? design->m_defHeatIndoorDb : 20.0,
                                                                  OutdoorHeatTemp(), frequency, false, x);
        }
        if (!lh) {
            // A missing cooling factor is tolerated where cooling does not count: when the placed
            // units are all boosters, or when, without individual design, the air-to-water units
            // are behind a water connection box.
            bool coolCheck = !allBoosters;
            if (!m_individualDesign && AreAtwUnitsBehindWaterConnectionBox())
                coolCheck = false;
            if ((coolCheck && cooling <= 0.0) || (!coolingOnly && heating <= 0.0))
                valid = false;
        }
        result.tempCool = cooling;
        result.tempHeat = heating;
        // The fresh-air factors start at 0, so fresh-air units contribute nothing unless the
        // design exists and its outdoor humidity passes the check. With individual design
        // UnitOwnCapacity replaces them per unit.
        result.freshCool = 0.0;
        result.freshHeat = 0.0;
        if (design) {
            const double coolDb = m_individualDesign ? attr->m_dCoolingDryBulb : design->m_coolOutdoorDb;
            const double coolWb = m_individualDesign ? attr->m_dCoolingWetBulb : design->m_coolOutdoorWb;
            const double heatDb = m_individualDesign ? attr->m_dHeatingDryBulb : design->m_heatOutdoorDb;
            const double heatWb = m_individualDesign ? attr->m_dHeatingWetBulb : design->m_heatOutdoorWb;
            if (AllFreshCoolHumidityHolds(design->m_coolOutdoorRh))
                result.freshCool = app.m_capacityTempFactorTable.GetAllFreshCoolFactor(coolDb, coolWb);
            if (AllFreshHeatHumidityHolds(design->m_heatOutdoorRh))
                result.freshHeat = CalcAllFreshHeatFactor(heatDb, heatWb);
        }
        // A value of 0 means that no unit contributed a water volume factor, and it is recorded as
        // the neutral 1.0.
        waterVolCool = volCool != 0.0 ? volCool : 1.0;
        waterVolHeat = volHeat != 0.0 ? volHeat : 1.0;
    }

    // 12. The units.
    AccumulateUnitFactors(m_root, result, valid, waterSource ? 1 : 0);

    // 13. The correction record.
    rev.ConnectionCool() = connCool;
    rev.ConnectionHeat() = connHeat;
    rev.PipeCool() = pipeCool;
    rev.PipeHeat() = pipeHeat;
    rev.KFactor() = k;
    rev.WaterVolumeCool() = waterVolCool;
    rev.WaterVolumeHeat() = waterVolHeat;
    // For a water source result.tempCool holds the product of water temperature, water volume and
    // air factor, for example 0.98 * 0.95 * 1.02 = 0.950. The record keeps these parts separately,
    // so only the air part goes into TempCool; the product there would count the water factors
    // twice.
    if (waterSource) {
        rev.TempCool() = result.airCool;
        rev.TempHeat() = result.airHeat;
        rev.WaterTempCool() = waterTempCool;
        rev.WaterTempHeat() = waterTempHeat;
    } else {
        rev.TempCool() = result.tempCool;
        rev.TempHeat() = result.tempHeat;
    }
    return valid;
}

// Compares what the outdoor unit can deliver with the sum of its corrected indoor units and stores
// the lower as actual capacity, separately for cooling and heating. On a missing factor it returns
// false before any capacity attribute is written.
bool CCalcEngine::CalcCoolHeatCapacity(CDevice* outdoor)
{
    if (TypeOf(outdoor) != kDeviceTypeOutdoor)
        return false;
    COutDoorSpec* spec = OutdoorSpecOf(outdoor);
    COutDoorAttribute* attr = OutdoorAttrOf(outdoor);
    CDesignCondition* design = Design();
    if (!spec || !attr)
        return false;
    const CCorvalisApp& app = CCorvalisApp::Current();
    const QString key = ModelKey();
    const int frequency = Frequency();
    const bool waterSource = IsWaterSource();
    const bool btu = m_unitBtu == 1;
    const double ratedCool = Rated(spec, kRatedCool, btu);
    const double ratedHeat = Rated(spec, kRatedHeat, btu);
    const int waterMode = od::WaterFlowModeCapable(spec) && oa::WaterFlowMode(attr) != 0 ? 1 : 0;
    const double flow = attr->m_dWaterFlow / od::WaterFlowDivisor(spec);
    const int x = RowSelector();
    const double L = TotalCode();
    double tempCool = 1.0, tempHeat = 1.0, wtCool = 1.0, wtHeat = 1.0, wvCool = 1.0, wvHeat = 1.0;
    bool valid = true;

    if (!waterSource) {
        tempCool = app.m_capacityTempFactorTable.GetCoolFactor(key, design ? design->m_defCoolIndoorWb : 19.0,
                                                               OutdoorCoolTemp(), frequency, false, x);
        tempHeat = app.m_capacityTempFactorTable.GetHeatFactor(key, design ? design->m_defHeatIndoorDb : 20.0,
                                                               OutdoorHeatTemp(), frequency, false, x);
        if (tempCool <= 0.0 || tempHeat <= 0.0)
            valid = false;
    } else {
        wtCool = app.m_capacityCorrectionTable.GetCoolWaterTempFactor(key, CoolInletWater(), frequency, waterMode);
        wtHeat = app.m_capacityCorrectionTable.GetHeatWaterTempFactor(key, HeatInletWater(), frequency, waterMode);
        wvCool = app.m_capacityCorrectionTable.GetCoolWaterVolumeFactor(key, flow, frequency);
        wvHeat = app.m_capacityCorrectionTable.GetHeatWaterVolumeFactor(key, flow, frequency);
        // A missing water row is no factor, as for the other water-source
        // systems: taken as 0 it gave the outdoor unit no capacity and still
        // counted the system corrected.
        if (wtCool * wvCool <= 0.0 || (!od::CoolingOnly(spec) && wtHeat * wvHeat <= 0.0))
            valid = false;
    }
    const double pipeCool = app.m_pipeFactorTable.GetCoolFactor(key, L, m_furthestEquivalentTotal, frequency);
    const double pipeHeat = app.m_pipeFactorTable.GetHeatFactor(key, L, m_furthestEquivalentTotal, frequency);
    if (pipeCool <= 0.0 || pipeHeat <= 0.0)
        valid = false;
    const double r = GetMinCapacityRatioFactor();
    double k = 1.0;
    if (!waterSource) {
        k = app.m_kFactorTable.GetFactor(key, OutdoorHeatTemp(), frequency);
        if (k <= 0.0)
            valid = false;
    }
    // Both start neutral and are handed over by pointer; a applies to cooling and b to heating.
    double a = 1.0, b = 1.0;
    GetWaterFlowModeFactors(outdoor, &a, &b);

    RevisionRef rev{m_revision};
    // The record is set to neutral so that factors from an earlier run do not remain in it. It may
    // be absent, hence the test before each use of rev.
    if (!valid) {
        if (m_revision)
            rev.SetAllFactors(1.0);
        return false;
    }
    // The two directions do not take the same factors: r enters only cooling and k only heating.
    // With a, r and the water factors at 1, pipeCool 0.95, tempCool 1.02 and a rating of 28,
    // outCool is 27.132.
    const double outCool = a * r * pipeCool * wvCool * wtCool * tempCool * ratedCool;
    const double outHeat = b * k * pipeHeat * wvHeat * wtHeat * tempHeat * ratedHeat;
    double sumCool = 0.0, sumHeat = 0.0;
    // The sums must be complete before scale runs, because scale compares them with the outdoor
    // values and divides by them.
    CorrectUnitCapacities(sumCool, outdoor, sumHeat);
    if (m_revision) {
        rev.ConnectionCool() = 1.0;
        rev.ConnectionHeat() = 1.0;
        rev.PipeCool() = pipeCool;
        rev.PipeHeat() = pipeHeat;
        rev.KFactor() = k;
        rev.TempCool() = tempCool;
        rev.TempHeat() = tempHeat;
        if (waterSource) {
            rev.WaterTempCool() = wtCool;
            rev.WaterTempHeat() = wtHeat;
            rev.WaterVolumeCool() = wvCool;
            rev.WaterVolumeHeat() = wvHeat;
        }
    }
    auto scale = [&](bool cooling, double outdoorValue, double sum) {
        double& actual = cooling ? attr->m_dCoolingCapacity : attr->m_dHeatingCapacity;
        // The indoor units set the limit here: the outdoor unit delivers just their sum and their
        // own capacities stay as they are.
        if (outdoorValue >= sum) {
            actual = RatedToKw(sum, btu);
            return;
        }
        actual = RatedToKw(outdoorValue, btu);
        // Sharing the shortfall among the units is optional, and the zero test guards the division
        // by sum below.
        if (m_correctPresence != 1 || sum == 0.0)
            return;
        ForEachPlacedUnit(outdoor, [&](CDevice* unit) {
            CDeviceAttribute* ua = AttrOf(unit);
            // Each unit keeps its share of the total. If the outdoor unit gives 27 against a sum
            // of 30, a unit at 10 drops to 10 / 30 * 27 = 9. The attribute is held in kW while sum
            // and outdoorValue follow the unit of the ratings, so the value is converted there and
            // back.
            double& v = cooling ? ua->m_dCoolingCapacity : ua->m_dHeatingCapacity;
            v = RatedToKw(KwToRated(v, btu) / sum * outdoorValue, btu);
        });
    };
    scale(true, outCool, sumCool);
    scale(false, outHeat, sumHeat);
    // This runs after scaling, so the addition is neither reduced with the units nor included in
    // the outdoor unit's heating capacity. An inlet of 65 adds the full 2.48; an inlet of 40 adds
    // 2.48 * (1 - 25 * 0.016) = 1.488.
    ForEachPlacedUnit(outdoor, [&](CDevice* unit) {
        CIndoorAttribute* ia = IndoorAttrOf(unit);
        if (ia && ia->m_nItemKind == 78)
            ia->m_dHeatingCapacity += 2.48 * (1.0 - (65.0 - ia->m_dHeatingInletWater) * 0.016);
    });
    return true;
}

// Walks children before the device itself and adds each indoor unit to the running sums. mode is 1
// for a water-source system and is handed on unchanged; valid can only go from true to false on
// the way.
void CCalcEngine::AccumulateUnitFactors(CDevice* device, CapacityResult& result, bool& valid, int mode)
{
    if (!device)
        return;
    if (CDeviceArray* children = ChildrenOf(device))
        for (CDevice* child : *children)
            AccumulateUnitFactors(child, result, valid, mode);
    if (device->GetDeviceType() != kDeviceTypeIndoor)
        return;
    double cooling = 0.0, heating = 0.0;
    bool atw = false;
    // A unit's own factors are its own: the system's stay in the result, so
    // that the record does not depend on which unit came last.
    CapacityResult own = result;
    UnitOwnCapacity(device, own, valid, mode, cooling, heating, atw);
    // own began as a copy of result, so its sums already contain the earlier units. They are
    // assigned back, not added, or those units would be counted twice.
    result.sumCool = own.sumCool;
    result.sumHeat = own.sumHeat;
    result.weightedCool = own.weightedCool;
    result.weightedHeat = own.weightedHeat;
}

// Works out one unit by one of three routes: fresh air, air-to-water or ordinary. It gives back
// the unit's capacity and also adds it to the sums in result, whose incoming factors are the
// system's. Without a spec or attributes on either side the capacity is 0 and valid is left alone.
void CCalcEngine::UnitOwnCapacity(CDevice* unit, CapacityResult& result, bool& valid, int mode, double& cooling,
                                  double& heating, bool& atw)
{
    CInDoorSpec* is = IndoorSpecOf(unit);
    CIndoorAttribute* ia = IndoorAttrOf(unit);
    COutDoorSpec* spec = OutdoorSpecOf(m_root);
    COutDoorAttribute* attr = OutdoorAttrOf(m_root);
    CDesignCondition* design = Design();
    cooling = heating = 0.0;
    atw = false;
    if (!is || !ia || !spec || !attr)
        return;
    const CCorvalisApp& app = CCorvalisApp::Current();
    const int frequency = Frequency();
    const bool waterSource = IsWaterSource();
    const double r = GetCapacityRatioFactor(unit);
    double a = 1.0, b = 1.0;
    GetWaterFlowModeFactors(m_root, &a, &b);
    const bool btu = m_unitBtu == 1;
    const double rc = Rated(is, kRatedCool, btu);
    const double rh = Rated(is, kRatedHeat, btu);

    if (id::FreshAir(is)) {
        // With individual design the unit's own outdoor air replaces the system's fresh-air
        // factors. In mode 1 they stay at the neutral 1.0 set for water sources.
        if (m_individualDesign && mode == 0) {
            result.freshCool = app.m_capacityTempFactorTable.GetAllFreshCoolFactor(ia->m_dOutdoorCoolingDryBulb,
                                                                                    ia->m_dOutdoorCoolingWetBulb);
            result.freshHeat = CalcAllFreshHeatFactor(ia->m_dOutdoorHeatingDryBulb, ia->m_dOutdoorHeatingWetBulb);
        }
        cooling = rc * a * r * result.freshCool;
        heating = rh * b * r * result.freshHeat;
        result.sumCool += cooling;
        result.sumHeat += heating;
        // The capacity already contains the factor and is multiplied by it once more, so that
        // weighted divided by sum is an average factor. Corrected capacities 5 and 10 at 0.9 and
        // 1.05 give (4.5 + 10.5) / 15 = 1.0.
        result.weightedCool += cooling * result.freshCool;
        result.weightedHeat += heating * result.freshHeat;
        return;
    }
    if (IsAtwType(is)) {
        atw = true;
        // The temperature row belongs to the pairing of this unit with this outdoor unit, so the
        // key joins both model names. The indoor side of the lookup is the inlet water, not room
        // air.
        const QString key = ia->m_strModelName + attr->m_strModelName;
        const CCapacityCorrectionTable& corr = app.m_capacityCorrectionTable;
        const double unitVolCool = corr.GetCoolWaterVolumeFactor(is->GetModelName(), ia->m_dCoolingWaterFlow, frequency);
        const double unitVolHeat = corr.GetHeatWaterVolumeFactor(is->GetModelName(), ia->m_dHeatingWaterFlow, frequency);
        if (!waterSource) {
            cooling = app.m_capacityTempFactorTable.GetCoolFactor(key, ia->m_dCoolingInletWater, OutdoorCoolTemp(),
                                                                  frequency, false, 0) * unitVolCool * rc;
            heating = app.m_capacityTempFactorTable.GetHeatFactor(key, ia->m_dHeatingInletWater, OutdoorHeatTemp(),
                                                                  frequency, false, 0) * unitVolHeat * rh;
        } else {
            const double flow = attr->m_dWaterFlow / od::WaterFlowDivisor(spec);
            const int waterMode = od::WaterFlowModeCapable(spec) && oa::WaterFlowMode(attr) != 0 ? 1 : 0;
            const QString rowaKey = is->GetModelName() + ModelKey();
            // Two water circuits are corrected here: the unit's own flow and the outdoor unit's
            // flow. The rowa factor then joins both inlet temperatures.
            cooling = unitVolCool * corr.GetCoolWaterVolumeFactor(ModelKey(), flow, frequency) *
                      corr.GetCoolRowaFactor(rowaKey, ia->m_dCoolingInletWater, CoolInletWater(), frequency, waterMode) * rc;
            heating = unitVolHeat * corr.GetHeatWaterVolumeFactor(ModelKey(), flow, frequency) *
                      corr.GetHeatRowaFactor(rowaKey, ia->m_dHeatingInletWater, HeatInletWater(), frequency, waterMode) * rh;
        }
        // Behind a water connection box the unit only heats. The reset must precede the addition
        // to the sums, or its cooling would still be counted.
        if (IsBehindWaterConnectionBox(unit))
            cooling = 0.0;
        // These units add to the sums but not to the weighted values, and the a, b and r factors
        // are not applied to them.
        result.sumCool += cooling;
        result.sumHeat += heating;
        return;
    }

    const int x = RowSelector();
    const bool coolingOnly = od::CoolingOnly(spec);
    // The unit is worked at the outdoor temperature in force, the one the
    // system's own factor is worked at.
    auto recompute = [&](double wb, double db) {
        // Overwrites the temperature factors in result with the unit's own; the caller's copy in
        // AccumulateUnitFactors keeps the system's values intact. A missing heating row matters
        // only if the outdoor unit can heat.
        result.tempCool = app.m_capacityTempFactorTable.GetCoolFactor(attr->m_strModelName, wb, OutdoorCoolTemp(),
                                                                      frequency, false, x);
        result.tempHeat = app.m_capacityTempFactorTable.GetHeatFactor(attr->m_strModelName, db, OutdoorHeatTemp(),
                                                                      frequency, false, x);
        if (result.tempCool == 0.0 || (!coolingOnly && result.tempHeat == 0.0))
            valid = false;
    };
    if (m_individualDesign) {
        if (waterSource) {
            result.airCool = app.m_capacityCorrectionTable.GetCoolAirFactor(attr->m_strModelName,
                                                                            ia->m_dIndoorCoolingWetBulb, frequency);
            result.airHeat = app.m_capacityCorrectionTable.GetHeatAirFactor(attr->m_strModelName,
                                                                            ia->m_dIndoorHeatingDryBulb, frequency);
            if (result.airCool == 0.0 || result.airHeat == 0.0)
                valid = false;
        } else if (IsType("LH")) {
            // The same table flags and kind of wet bulb are used as for the LH system factor in
            // CalcActualCapacity. Changing one alone would make unit and system disagree.
            result.tempCool = app.m_capacityTempFactorTable.GetCoolFactor(ModelKey(), ia->m_dIndoorCoolingWetBulb,
                                                                          attr->m_dCoolingDryBulb, frequency, true, 0);
            result.tempHeat = 1.0;
            if (result.tempCool == 0.0)
                valid = false;
        } else {
            recompute(ia->m_dIndoorCoolingWetBulb, ia->m_dIndoorHeatingDryBulb);
        }
    } else if (!waterSource && !IsType("LH")) {
        // Water-source and LH systems do not come here without individual design: they keep the
        // system factor that came in with result.
        recompute(design ? design->m_coolIndoorWb : 19.0, design ? design->m_heatIndoorDb : 20.0);
    }
    // With a rating of 5.6, a temperature factor of 0.95, a = 1 and r = 0.9, cooling is 4.788.
    cooling = rc * result.tempCool * a * r;
    heating = rh * result.tempHeat * b * r;
    // Without individual design the air factor is already part of result.tempCool. With it, the
    // system product was built with air factors of 1.0, so the unit's own are applied here;
    // dropping the condition would apply them twice in the first case.
    if (waterSource && m_individualDesign) {
        cooling *= result.airCool;
        heating *= result.airHeat;
    }
    result.sumCool += cooling;
    result.sumHeat += heating;
    // The weight is the factor that varies with the air: the air factor for water sources, the
    // temperature factor otherwise.
    if (waterSource) {
        result.weightedCool += cooling * result.airCool;
        result.weightedHeat += heating * result.airHeat;
    } else {
        result.weightedCool += cooling * result.tempCool;
        result.weightedHeat += heating * result.tempHeat;
    }
}
