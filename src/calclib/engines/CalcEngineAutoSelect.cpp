// The auto selection after an edit, and what it leaves on the units and in
// the system's totals.
#include <algorithm>
#include <cmath>

#include "calclib/engines/CalcEngine.h"
#include "calclib/engines/EngineModel.h"
#include "calclib/engines/PlacedUnits.h"
#include "calclib/interface/Corvalis.h"
#include "calclib/interface/CorvalisApp.h"
#include "framework/CapacityUnits.h"
#include "model/DeviceTotalStatus.h"
#include "systems/DeviceErr.h"

using namespace engine;

namespace {
// When the changed device is one of these kinds, AutoSelect also collects the paths below it and
// adds their maxima to the start lengths. For other kinds only MeasureStartToFirstBranch supplies
// the start lengths.
constexpr int kStartPathMask = kDeviceTypeHeader | kDeviceTypeJoint | kDeviceTypeRootBranch |
                               kDeviceTypeMainController | kDeviceTypeSubController | kDeviceTypeSingleController |
                               kDeviceTypeWaterBox | kDeviceTypeHybridController;

// The match is exact and case-sensitive. A unit whose type name differs in any character is
// treated as an ordinary unit in the capacity sharing below.
bool IsAtwType(const CInDoorSpec* spec)
{
    const QString t = spec->GetTypeName();
    return t == QLatin1String("Air to water Hex. unit") || t == QLatin1String("Air to water Booster unit");
}

// Takes degrees Celsius and gives pascals, about 2339 at 20 °C. The unit matters because the
// caller sets the result against a total pressure of 101325 Pa.
double SaturationPressure(double t)
{
    const double k = t + 273.15;
    return std::exp(-6096.9385 / k + 21.2409642 - 2.71119e-2 * k + 1.67395e-5 * k * k + 2.4335 * std::log(k));
}

} // namespace

// Takes the saturated humidity ratio at the wet bulb, lowers it by the heat balance between the
// two bulbs, turns it back into a vapour pressure and divides by saturation at the dry bulb. Equal
// bulbs make the correction term vanish and give 100. The result is not cut, so a wet bulb above
// the dry bulb gives more than 100.
double RelativeHumidityFromBulbs(double db, double wb)
{
    const double pw = SaturationPressure(wb);
    const double ws = 0.622 * pw / (101325.0 - pw);
    // Enthalpy of the water on the wet bulb in kJ/kg: liquid above zero, ice at or below it, where
    // the 334 is the heat of fusion. At exactly 0 °C the ice branch applies.
    const double h = wb > 0.0 ? 4.186 * wb : 2.093 * wb - 334.0;
    const double w = ws - (db - wb) * (1.846 * ws + 1.005) / (1.846 * db + 2501.0 - h);
    return w * 101325.0 / (w + 0.622) / SaturationPressure(db) * 100.0;
}

// ----------------------------------------------------------- auto selection ---

int CCalcEngine::AutoSelect()
{
    // An engine that is not valid leaves here with 1, before anything has been surveyed or
    // written.
    if (m_valid != 1)
        return 1;
    // The pass lasts as long as this local object, up to the return. It needs its name: an unnamed
    // temporary would be destroyed at the end of this statement.
    const engine::PortFlags::Pass portFlags(m_portFlags);
    UpdateAmericanRegionFlag();
    const int startType = TypeOf(m_startDevice);
    COutDoorSpec* spec = OutdoorSpecOf(m_root);
    CDesignCondition* design = Design();
    // Decides in the capacity steps whether a unit's own temperatures or the shared design
    // condition count, so it must be set before them. A missing design condition means shared.
    m_individualDesign = design && design->m_perUnitTemperatures == 1 ? 1 : 0;
    FindFirstBranch(m_root);
    // The cached sums are keyed by device pointer and hold for one survey only. Keeping them
    // across an edit would return the old pipe lengths for devices that still exist.
    m_upSums.clear();
    CheckDeviceKinds(m_root);
    ComputeFurthestLengths();

    int result = 0;
    // These series take a route of their own, without joint selection, series rules or
    // ApplyRevision. Without an outdoor record nothing is calculated here and the result stays 0,
    // but the summary at the end is still written.
    if (IsType("GUHU") || IsType("TU") || IsType("DLV")) {
        if (spec) {
            result = CheckMultiSplitRules();
            if (IsType("DLV")) {
                // A failed DLV correction replaces the outcome of the rule check with 1. For the
                // other two series a failed correction only marks the units and leaves the outcome
                // as it was.
                if (CalcDlvCorrection() == 0)
                    result = 1;
            } else if (!CalcMultiSplitTempCorrection()) {
                MarkUncorrectedUnits(m_root);
            }
            if (TypeOf(m_firstBranch) == kDeviceTypeDistribution)
                SetDistributionPipeModel(m_firstBranch);
            SetMultiSplitPipeSizes(m_root);
            // Has to follow the correction, because it adds up the corrected capacities of the
            // units.
            SumUnitsIntoOutdoor();
        }
    } else {
        const bool doa = TypeName() == QLatin1String("DOA");
        // StoreSystemSummary later shows m_restrictTotal as the allowed pipe length for the same
        // series and refrigerant, so it has to be filled before that call.
        if (spec && (IsType("Q3") || IsType("WQ3") || SameText(spec->GetSeries(), "VMQ")) && m_refrigerant == 3) {
            m_restrictTotal = CheckTotalPipeRows();
            m_restrictLimit = CheckLimitPipeRows();
        }
        // When the run starts at the outdoor unit, the rules use the whole system's furthest
        // lengths, so no separate start lengths are measured.
        if (m_startDevice != m_root && spec) {
            MeasureStartToFirstBranch(m_startDevice);
            if (startType & kStartPathMask) {
                CollectStartPaths(m_startDevice);
                AddStartPathMaxima();
            }
        }
        CheckHeaders(m_startDevice);
        CheckHeadersUpward(m_startDevice);
        if (spec) {
            CSystem* system = m_root->m_pSystem;
            const int boxes = system ? system->GetTotals().m_nBranchBoxes : 0;
            // With at least one branch box and this connection mode, the branch-box rules replace
            // the series rules; the two are not combined.
            if (IsType("N") && boxes >= 1 && od::ConnectionMode(spec) == 2) {
                result = CheckCapacityRules();
            } else if (m_startDevice == m_root) {
                result = CheckSeriesRules(1, 0, m_furthestActual, m_furthestEquivalent);
            } else {
                CInDoorSpec* is = startType == kDeviceTypeIndoor ? IndoorSpecOf(m_startDevice) : nullptr;
                // The capacity code is passed only when the changed device is an indoor unit with
                // a record; other kinds pass 0. The lengths are those measured from the changed
                // device, not the system's maxima.
                result = CheckSeriesRules(startType, is ? id::Code(is, m_american) : 0, m_startActual,
                                          m_startEquivalent);
            }
        }
        // Stays false for DOA systems and without an outdoor record. In the latter case
        // UpdateUnitCapacities then falls back to rated values.
        bool corrected = false;
        CapacityResult capacity;
        if (m_firstBranch) {
            if (!spec) {
                SelectJoints(m_firstBranch);
            } else {
                // Fixed diameters are dropped only on a run from the outdoor unit. A run from a
                // changed device keeps them, and they then also prevent the capping further down.
                if (m_startDevice == m_root && !od::AllowsUserDiameters(spec))
                    ClearFixedDiameters(m_root);
                // A joint at the first branch is chosen from the outdoor code and the total indoor
                // code. The general selection follows in either case.
                if (TypeOf(m_firstBranch) == kDeviceTypeJoint)
                    SelectFirstJoint(m_firstBranch, OutdoorCode(), TotalCode());
                SelectJoints(m_firstBranch);
            }
        }
        if (spec) {
            SizeMainPipes(m_root, m_refrigerant);
            if (!HasFixedDiameters(m_root))
                CapPipeDiameters(m_root);
            if (od::AfterFirstBranchLimit(spec) > 0 && m_firstBranch)
                EnlargeLongBranchPipes(m_firstBranch);
            // Runs after sizing, capping and enlarging, so it sees the diameters this run ends
            // with. A failure clears its own rule flag and forces the result to 1, whatever the
            // earlier rules returned.
            if (RunEngineReducerCheck(m_root) == 0) {
                ClearFlag(kRuleReducerParts);
                result = 1;
            }
            if (!doa)
                corrected = CalcActualCapacity(capacity);
        } else {
            result = CheckWithoutOutdoorModel() ? 1 : 0;
        }
        // Called even when the correction failed, so that the units receive rated capacities
        // instead of keeping those of an earlier run.
        if (!doa)
            UpdateUnitCapacities(capacity, corrected);
        else
            CalcDoasCapacity(m_root);
    }

    if (!IsType("GUHU"))
        MarkFurthestDevices();
    StoreSystemSummary();
    if (IsType("WK") || IsType("WQ3"))
        SetWaterPressureDrop();
    // An empty slot as the changed device reports 0 whatever the rules found, although the
    // selection and the summary have been carried out in full.
    return startType == kDeviceTypeEmpty ? 0 : result;
}

// Adds a mark for each path end that reaches a system maximum, so ties give several marks. With
// ends of 40 m actual and 52 m equivalent, and 45 m and 50 m, the first is marked for equivalent
// and the second for actual length. The exact comparison works only while the maxima are unrounded
// values from these same records.
void CCalcEngine::MarkFurthestDevices()
{
    if (!m_errors)
        return;
    const bool full = AttrOf(m_root) && OutdoorSpecOf(m_root);
    for (const PathRecord& rec : m_pathList) {
        const bool a = rec.actual == m_furthestActual;
        const bool e = rec.equivalent == m_furthestEquivalent;
        int code = -1;
        if (full) {
            if (a && e)
                code = CDeviceErr::kFurthestBoth;
            else if (e)
                code = CDeviceErr::kFurthestEquivalent;
            else if (a)
                code = CDeviceErr::kFurthestActual;
        } else if (a) {
            // Without a complete outdoor unit only the actual length counts, in line with the
            // summary, which then shows the actual length in place of the equivalent one.
            code = CDeviceErr::kFurthestActual;
        }
        if (code < 0)
            continue;
        // The element's class is the program's: built here from its inline
        // members only, and destroyed by the program's own export.
        auto mark = std::make_unique<CDeviceErr>();
        mark->m_code = code;
        mark->m_device = rec.end;
        // The list takes over the mark; the device it points to remains owned by the tree.
        m_errors->push_back(std::move(mark));
    }
}

void CCalcEngine::SetWaterPressureDrop()
{
    COutDoorSpec* spec = OutdoorSpecOf(m_root);
    COutDoorAttribute* attr = OutdoorAttrOf(m_root);
    // If the outdoor record, its attributes or the correction record is missing, the pressure drop
    // already in the record is left untouched.
    if (!spec || !attr || !m_revision)
        return;
    const double flow = attr->m_dWaterFlow / od::WaterFlowDivisor(spec);
    RevisionRef{m_revision}.WaterPressureDrop() =
        CCorvalisApp::Current().m_waterDropTable.GetPressureDrop(spec->GetModelName(), flow, Frequency());
}

// ---------------------------------------------------------- unit capacities ---

bool CCalcEngine::UpdateUnitCapacities(CapacityResult& result, bool valid)
{
    // The order matters: this writes the outdoor capacity, the next step shares it among the
    // units, and the last sums the units into the branches. The returned value is the caller's
    // own, since a unit that falls back to rated values changes only its copy.
    ApplyRevision(result, valid);
    CalcUnitCapacities(m_root, result, valid);
    SumBranchCapacities(m_root);
    return valid;
}

void CCalcEngine::ApplyRevision(CapacityResult&, bool valid)
{
    COutDoorSpec* spec = OutdoorSpecOf(m_root);
    COutDoorAttribute* attr = OutdoorAttrOf(m_root);
    if (!m_revision)
        return;
    RevisionRef rev{m_revision};
    const bool btu = m_unitBtu == 1;
    const double ratedCool = spec ? RatedKw(spec, kRatedCool, btu) : 0.0;
    const double ratedHeat = spec ? RatedKw(spec, kRatedHeat, btu) : 0.0;
    // With correction switched off or failed, the outdoor unit gets its rated capacities and
    // ratios of 1.0. If its record or attributes are missing, the ratios become 0.
    if (m_capacityCorrect != 0 || !valid) {
        if (spec && attr) {
            attr->m_dCoolingCapacity = ratedCool;
            attr->m_dHeatingCapacity = ratedHeat;
            rev.CoolRatio() = rev.HeatRatio() = 1.0;
        } else {
            rev.CoolRatio() = rev.HeatRatio() = 0.0;
        }
        // Marks the outdoor unit only when a correction was wanted and could not be made.
        // Correction switched off leaves no mark.
        if (m_capacityCorrect == 0)
            SetDeviceFlag(m_root, 1);
        return;
    }
    if (!attr)
        return;
    // In a mixed system the outdoor capacities already stored are kept, and only the ratios below
    // are derived from them.
    if (!HasMixedAtwUnits(m_root)) {
        double c = 1.0, h = 1.0;
        // A factor of zero counts as not given and is skipped, since multiplying by it would wipe
        // out the capacity. Connection 0.98, pipe 0.95 and temperature 0 give 0.931.
        auto use = [](double& x, double f) {
            if (f != 0.0)
                x *= f;
        };
        use(c, rev.ConnectionCool());
        use(h, rev.ConnectionHeat());
        use(c, rev.PipeCool());
        use(h, rev.PipeHeat());
        use(c, rev.TempCool());
        use(h, rev.TempHeat());
        if (HasAtwUnitBelow(m_root))
            use(c, GetMinCapacityRatioFactor());
        if (!IsType("WK") && !IsType("WQ3") && !IsType("LH"))
            use(h, rev.KFactor());
        use(c, rev.WaterVolumeCool());
        use(h, rev.WaterVolumeHeat());
        if (IsType("WK") || IsType("WQ3")) {
            use(c, rev.WaterTempCool());
            use(h, rev.WaterTempHeat());
            double a = 1.0, b = 1.0;
            // Both start at 1.0 and are multiplied in directly, because a system without a flow
            // mode leaves them neutral.
            GetWaterFlowModeFactors(m_root, &a, &b);
            c *= a;
            h *= b;
        }
        attr->m_dCoolingCapacity = spec ? c * ratedCool : 0.0;
        attr->m_dHeatingCapacity = spec ? h * ratedHeat : 0.0;
    }
    const double kwCool = spec ? od::CoolKw(spec) : 0.0;
    const double kwHeat = spec ? od::HeatKw(spec) : 0.0;
    // The base is the record's kW figure, while the capacity above was built from RatedKw, which
    // depends on the unit setting. The ratio therefore need not equal the factor product exactly.
    // A zero base gives 0 instead of a division by zero.
    rev.CoolRatio() = kwCool != 0.0 ? attr->m_dCoolingCapacity / kwCool : 0.0;
    rev.HeatRatio() = kwHeat != 0.0 ? attr->m_dHeatingCapacity / kwHeat : 0.0;
}

void CCalcEngine::CalcUnitCapacities(CDevice* device, CapacityResult& result, bool valid)
{
    // Whether the system mixes air-to-water and other units is asked once,
    // not once per unit (a walk of the whole system each).
    CalcUnitCapacities(device, result, valid, HasMixedAtwUnits(m_root));
}

void CCalcEngine::CalcUnitCapacities(CDevice* device, CapacityResult& result, bool valid, bool mixed)
{
    if (!device)
        return;
    // The whole subtree is walked, but only indoor units with both record and attributes are
    // calculated.
    if (CDeviceArray* children = ChildrenOf(device))
        for (CDevice* child : *children)
            CalcUnitCapacities(child, result, valid, mixed);
    if (device->GetDeviceType() != kDeviceTypeIndoor)
        return;
    CInDoorSpec* is = IndoorSpecOf(device);
    CIndoorAttribute* ia = IndoorAttrOf(device);
    if (!is || !ia)
        return;
    COutDoorSpec* spec = OutdoorSpecOf(m_root);
    COutDoorAttribute* attr = OutdoorAttrOf(m_root);
    CDesignCondition* design = Design();
    const CCorvalisApp& app = CCorvalisApp::Current();
    const bool btu = m_unitBtu == 1;
    const bool atw = IsAtwType(is);
    const bool lh = IsType("LH");
    const bool waterSource = IsWaterSource();
    const bool fresh = id::FreshAir(is);

    // A unit without sensible heat data cannot be corrected and takes the rated branch. The flag
    // is passed by value, so its siblings are not affected. The exempted kinds get their factor by
    // another route or end with a factor of 0.
    if (!SameText(is->GetSeries(), "DLV") && id::SensibleData1(is) <= 0.0 && id::SensibleData2(is) <= 0.0 && !lh &&
        !atw)
        valid = false;
    const double r = GetCapacityRatioFactor(device);
    const bool behind = IsBehindWaterConnectionBox(device);
    // Used only in the rated branch. In the corrected branch a unit behind a water connection box
    // loses its cooling share through outCool instead.
    const bool noCooling = (ia->m_nItemKind == 77 && behind) || ia->m_nItemKind == 78;

    if (spec && attr && m_capacityCorrect == 0 && valid) {
        double cooling = 0.0, heating = 0.0;
        // In a mixed system the unit's capacities are already stored; they are read here to derive
        // the sensible part and are not written back.
        if (mixed) {
            cooling = ia->m_dCoolingCapacity;
            heating = ia->m_dHeatingCapacity;
        } else {
            CapacityResult scratch = result;
            bool unitValid = true;
            bool isAtw = false;
            // The unit's own factors stay with the unit: the next one starts
            // from the system's again.
            UnitOwnCapacity(device, scratch, unitValid, waterSource ? 1 : 0, cooling, heating, isAtw);
            // Brings the outdoor capacity from kW into the rating unit, so that it can be compared
            // with the sums in the result. The unit's figures return to kW after the sharing.
            const double outCool = behind ? 0.0 : KwToRated(attr->m_dCoolingCapacity, btu);
            const double outHeat = KwToRated(attr->m_dHeatingCapacity, btu);
            if (atw) {
                if (m_correctPresence == 1) {
                    // Air-to-water units share by capacity code, not by their own capacity. A code
                    // of 50 out of 100 with 20 available gives 10. Cooling divides by the codes
                    // outside the water connection box, heating by the total code of the system.
                    const double atwCode = m_american ? m_atwCodeOutsideWcbImperial : m_atwCodeOutsideWcb;
                    const double code = id::Code(is, m_american);
                    if (outCool < result.sumCool && atwCode != 0.0)
                        cooling = code * outCool / atwCode;
                    if (result.sumHeat > outHeat && TotalCode() != 0)
                        heating = code * outHeat / TotalCode();
                }
            } else if (m_correctPresence == 1) {
                // Every unit's own capacity is shared out, all-fresh units of water-source systems too.
                if (outCool < result.sumCool && result.sumCool != 0.0)
                    cooling = cooling / result.sumCool * outCool;
                if (outHeat < result.sumHeat && result.sumHeat != 0.0)
                    heating = heating / result.sumHeat * outHeat;
            } else if (fresh && waterSource) {
                cooling = Rated(is, kRatedCool, btu);
                heating = Rated(is, kRatedHeat, btu);
            } else if (m_revision) {
                RevisionRef rev{m_revision};
                // Without sharing, the pipe losses have not yet reached the unit through the
                // outdoor capacity, so they are applied to it directly. The K factor affects
                // heating only, and not in water-source systems.
                cooling *= rev.PipeCool();
                heating *= rev.PipeHeat();
                if (!waterSource)
                    heating *= rev.KFactor();
            }
            cooling = RatedToKw(cooling, btu);
            heating = RatedToKw(heating, btu);
        }

        double factor = 0.0;
        if (lh) {
            const double db = m_individualDesign ? ia->m_dIndoorCoolingDryBulb : (design ? design->m_coolIndoorDb : 27.0);
            const double wb = m_individualDesign ? ia->m_dIndoorCoolingWetBulb : (design ? design->m_coolIndoorWb : 19.0);
            const double rh = RelativeHumidityFromBulbs(db, wb);
            CSetsubiVuvSpec* vuv = m_root->GetVuvSpec();
            // The factor stays 0 unless the humidity is in the permitted range, the second outdoor
            // record exists and the rated cooling is not zero. The table is read with the ratio of
            // corrected to rated cooling.
            if (CloseControlHumidityHolds(rh) && vuv && id::CoolKw(is) != 0.0)
                factor = app.m_humidityFactorTable.GetFactor(vuv::SecondListName(vuv), db, cooling / id::CoolKw(is), rh);
        } else if (SameText(is->GetSeries(), "DLV")) {
            factor = GetRatedComboFactor(device);
        } else if (cooling == 0.0 || id::SensibleData1(is) == 0.0) {
            factor = 0.0;
        } else if (fresh && waterSource) {
            factor = cooling != 0.0 ? id::SensibleKw(is) / cooling : 0.0;
        } else {
            double db, wb;
            // A fresh-air unit draws in outdoor air, so its sensible heat follows from the outdoor
            // bulbs. The fixed temperatures serve only when there is no design condition.
            if (fresh) {
                db = m_individualDesign ? ia->m_dOutdoorCoolingDryBulb : (design ? design->m_coolOutdoorDb : 35.0);
                wb = m_individualDesign ? ia->m_dOutdoorCoolingWetBulb : (design ? design->m_coolOutdoorWb : 24.0);
            } else {
                db = m_individualDesign ? ia->m_dIndoorCoolingDryBulb : (design ? design->m_coolIndoorDb : 27.0);
                wb = m_individualDesign ? ia->m_dIndoorCoolingWetBulb : (design ? design->m_coolIndoorWb : 19.0);
            }
            factor = CalculateSensibleHeatFactor(db, wb, id::SensibleData1(is), cooling, id::SensibleData2(is));
        }
        // CalculateSensibleHeatFactor does not cut its result, and the sensible part cannot exceed
        // the total cooling.
        factor = std::min(factor, 1.0);
        if (!mixed) {
            ia->m_dCoolingCapacity = cooling;
            ia->m_dHeatingCapacity = heating;
        }
        // All-fresh units of water-source systems outside LH keep their catalogue sensible
        // capacity, independent of the factor and its limit.
        ia->m_dSensibleCapacity = fresh && waterSource && !lh ? id::SensibleKw(is) : factor * cooling;
        if (fresh && waterSource)
            MarkUpToOutdoor(device, 1, true);
    } else {
        // Rated fallback: the catalogue values times the capacity ratio factor. Units that give no
        // cooling get 0 for both cooling and sensible capacity but keep their heating.
        const double rc = noCooling ? 0.0 : RatedKw(is, kRatedCool, btu);
        const double rs = noCooling ? 0.0 : RatedKw(is, kRatedSensible, btu);
        const double rh = RatedKw(is, kRatedHeat, btu);
        ia->m_dCoolingCapacity = r * rc;
        ia->m_dSensibleCapacity = r * rs;
        ia->m_dHeatingCapacity = r * rh;
        // Marks the path up to the outdoor unit only if a correction was wanted; rated values by
        // choice are not marked.
        if (m_capacityCorrect == 0 && !valid)
            MarkUpToOutdoor(device, 1, true);
    }

    // Checked after both branches, so rated and corrected LH units are both covered. Humidity
    // outside the range marks the unit and the outdoor unit.
    if (lh) {
        double humidity = design ? design->m_coolIndoorRh : 47;
        if (m_individualDesign) {
            // Working copies, because the conversion takes pointers to the temperatures and the
            // unit's own settings must not change. The humidity comes back as a whole number.
            double db = ia->m_dIndoorCoolingDryBulb, wb = ia->m_dIndoorCoolingWetBulb;
            int rh = 0;
            GetCoolingWetBulb(&db, &rh, &wb, true, 1);
            humidity = rh;
        }
        if (!CloseControlHumidityHolds(humidity)) {
            SetDeviceFlag(device, 2);
            SetDeviceFlag(m_root, 2);
        }
    }
}

// ----------------------------------------------------------------- summary ---

bool CCalcEngine::StoreSystemSummary()
{
    CSystem* system = m_root ? m_root->m_pSystem : nullptr;
    if (!system)
        return false;
    CDeviceTotalStatus& totals = system->GetTotals();
    COutDoorSpec* spec = OutdoorSpecOf(m_root);
    totals.m_nIndoorCount = m_indoorCount;
    totals.m_dPipeLengthSum = m_totalPipeLength;
    totals.m_nCapacityCodeSum = TotalCode();
    totals.m_dFurthestActual = m_furthestActual;
    // Without an outdoor model nothing past the first branch is measured.
    totals.m_dFurthestEquivalent = spec ? m_furthestEquivalent : m_furthestActual;
    totals.m_dFurthestActualTotal = spec ? m_furthestActualTotal : m_furthestActual;
    totals.m_dFurthestEquivalentTotal = spec ? m_furthestEquivalentTotal : m_furthestActual;
    // Every summary value is written on every run, so that none is left
    // over from an earlier outdoor model or an earlier series-mix row; a
    // ratio without an outdoor model is unknown (negative), which the check
    // panel shows as an empty cell.
    const int outdoorCode = OutdoorCode();
    // Both codes are in the active code system, so the ratio has no unit: 90 on an outdoor code of
    // 100 gives 0.9.
    totals.m_dConnectionRatio = spec && outdoorCode != 0 ? double(TotalCode()) / outdoorCode : -1.0;

    double allowed = spec ? od::TotalLengthLimit(spec) : 0.0;
    // The row limit is held in metres and is shown in feet for the American region: 100 m becomes
    // 328.084 ft.
    if ((IsType("Q3") || IsType("WQ3") || (spec && SameText(spec->GetSeries(), "VMQ"))) && m_refrigerant == 3)
        allowed = m_restrictTotal * (m_american ? 3.28084 : 1.0);
    const bool mdpFirst = TypeOf(m_firstBranch) == kDeviceTypeRootBranch;
    double distribution = mdpFirst && spec ? double(od::MaxDistributionCode(spec)) : 0.0;
    // Comes after the series limits so that it overrides them for this model with this kind of
    // first branch.
    if (spec && SameText(spec->GetModelName(), "TAVN-71VM") && mdpFirst)
        allowed = m_american ? 328.084 : 100.0;
    double branches = 0.0, combined = 0.0;
    // The series-mix rows are keyed by the number of branch boxes, here as
    // in the branch-box rules and the height check.
    const int boxes = totals.m_nBranchBoxes;
    if (IsType("N") && spec && od::ConnectionMode(spec) == 2 && boxes > 0) {
        // A matching row has the last word on the allowed length and the distribution limit.
        // Without one the values found above stay, and the branch count and combined length remain
        // 0.
        if (const CSeriesMixedSpec* row = GetSeriesMixRow(spec->GetModelName(), boxes)) {
            branches = sm::CountA(row) + sm::CountB(row);
            allowed = sm::TotalLength(row);
            combined = sm::BoxToIndoorTotal(row) + sm::ToBoxTotal(row);
            distribution = sm::PortsPerBox(row);
        }
    }
    totals.m_dAllowedPipeLength = allowed;
    totals.m_dCapacityLimit = m_capacityLimit;
    totals.m_dDistributionLimit = distribution;
    totals.m_dBranchCount = branches;
    totals.m_dCombinedLengthLimit = combined;
    return true;
}

// True means only that the device is a distribution pipe, not that a model was found.
bool CCalcEngine::SetDistributionPipeModel(CDevice* device)
{
    if (TypeOf(device) != kDeviceTypeDistribution)
        return false;
    COutDoorSpec* spec = OutdoorSpecOf(m_root);
    CBranchSpec* ds = BranchSpecOf(device);
    const QString model = CCorvalisApp::Current().m_firstBranchTable.GetBranchJointModel(
        spec ? od::CapacityCode(spec) : 0, TypeName(), ds ? br::DistributionCode(ds) : 0);
    // An empty answer from the table keeps the model already set instead of blanking it.
    if (AttrOf(device) && !model.isEmpty())
        device->SetModel(model);
    return true;
}
