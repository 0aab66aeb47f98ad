// Connection rules of the VRF series (all but the packaged, DLV and N
// branch-box systems, whose rules live in CalcEngineBranchBox.cpp).
#include <algorithm>
#include <cmath>
#include <initializer_list>

#include "calclib/engines/CalcEngine.h"
#include "calclib/engines/EngineModel.h"
#include "calclib/interface/CorvalisApp.h"
#include "calclib/interface/LibrarySettings.h"
#include "model/DeviceTotalStatus.h"
#include "model/IndoorDevice.h"

using namespace engine;

namespace {
bool In(int v, std::initializer_list<int> list)
{
    return std::find(list.begin(), list.end(), v) != list.end();
}
// Both ends belong to the range.
bool InRange(int v, int lo, int hi) { return v >= lo && v <= hi; }

// The codes here also stand in IsCombinedSumCode. A code added only to this list would have four
// pipes measured, but step 5 of CheckSeriesRules would compare just the first two.
bool IsCombinedAllPipes(int c) { return In(c, {63, 85, 133, 143, 185, 188, 193, 233, 303, 306}); }
bool IsCombinedSumCode(int c)
{
    return In(c, {28, 62, 63, 79, 84, 85, 132, 133, 137, 139, 142, 143, 147, 179, 184, 185, 187, 188, 192, 193,
                  232, 233, 279, 281, 302, 303, 305, 306, 315});
}

// Actual lengths in a, equivalent lengths with bends added in e. Entries start at zero, so a pipe
// that isn't measured adds nothing to a sum.
struct ModuleLengths {
    double a[4] = {};
    double e[4] = {};
};

// Measures the pipes between outdoor modules: four for the IsCombinedAllPipes codes, otherwise at
// most the first two, as the spec allows. A missing spec or attribute gives zero lengths.
ModuleLengths MeasureModules(const COutDoorSpec* spec, const COutDoorAttribute* attr)
{
    ModuleLengths m;
    if (!spec || !attr)
        return m;
    const double perBend = od::BendEquivalent(spec);
    auto take = [&](int i) {
        m.a[i] = oa::ModuleLength(attr, i);
        // With a length of 3, two bends and 0.5 per bend, the equivalent length is 4.
        m.e[i] = m.a[i] + oa::ModuleBends(attr, i) * perBend;
    };
    if (IsCombinedAllPipes(od::OutdoorCode(spec))) {
        for (int i = 0; i < 4; ++i)
            take(i);
    } else {
        if (od::HasModulePipe12(spec))
            take(0);
        if (od::HasModulePipe34(spec))
            take(1);
    }
    return m;
}
} // namespace

// Finds the total length limit for the current main pipe length. The table comes first and the
// outdoor spec is the fallback; without a spec or attributes the result is 0.
double CCalcEngine::CheckTotalPipeRows()
{
    COutDoorSpec* spec = OutdoorSpecOf(m_root);
    COutDoorAttribute* attr = OutdoorAttrOf(m_root);
    if (!spec || !attr)
        return 0.0;
    const int code = od::OutdoorCode(spec);
    // The model name takes part in the lookup only for code 31 and the restricted outdoor lines.
    const QString key = (code == 31 || IsRestrictedOutdoorLine(code)) ? spec->GetModelName() : QString();
    double length = attr->m_dPipeLength;
    // The two extra pipes are alternatives here, so just the longer one is added to the main pipe.
    if (od::ExtraPipe(spec))
        length += std::max(attr->m_dPipeLength1, attr->m_dPipeLength2);
    double value = CCorvalisApp::Current().m_restrictPipeTable.GetTotalValue(length, key);
    // A negative value means that the table has no answer. The spec limit is then turned from feet
    // into metres in American mode: 1000 becomes 304.8.
    if (value < 0.0)
        value = od::TotalLengthLimit(spec) * (m_american ? 0.3048 : 1.0);
    return value;
}

// Works like CheckTotalPipeRows, but for the pipe from outdoor unit to controller.
double CCalcEngine::CheckLimitPipeRows()
{
    COutDoorSpec* spec = OutdoorSpecOf(m_root);
    COutDoorAttribute* attr = OutdoorAttrOf(m_root);
    if (!spec || !attr)
        return 0.0;
    const QString key = IsRestrictedOutdoorLine(od::OutdoorCode(spec)) ? spec->GetModelName() : QString();
    // Both extra pipes are added here. m_totalPipeLength is read as it stands, and
    // CheckSeriesRules later adds the module pipes to it, so calling this before or after that
    // step gives different lengths.
    const double length = m_totalPipeLength + attr->m_dPipeLength1 + attr->m_dPipeLength2;
    double value = CCorvalisApp::Current().m_restrictPipeTable.GetLimitValue(length, key);
    if (value < 0.0)
        value = od::OutdoorToControllerLimit(spec) * (m_american ? 0.3048 : 1.0);
    return value;
}

// Runs the rules in numbered steps and clears a flag for a rule that fails. Returns 1 if something
// was cleared, and 0 if nothing was or if the outdoor spec or attributes are missing. The order
// matters: later steps use the module lengths, limit row and totals of earlier ones.
// m_totalPipeLength is added to in place, so it must be computed afresh before another call.
int CCalcEngine::CheckSeriesRules(int startType, int startCode, double startActual, double startEquivalent)
{
    COutDoorSpec* spec = OutdoorSpecOf(m_root);
    COutDoorAttribute* attr = OutdoorAttrOf(m_root);
    if (!spec || !attr)
        return 0;
    // The return value is read from this field, so a result left from an earlier run must not
    // remain in it.
    m_flagsCleared = 0;
    CSystem* system = m_root->m_pSystem;
    CDesignCondition* design = Design();
    const QString model = spec->GetModelName();
    const int outdoorCode = od::OutdoorCode(spec);
    const int metricCode = od::CapacityCode(spec);
    const double perBend = od::BendEquivalent(spec);
    const int firstType = TypeOf(m_firstBranch);
    const bool mdpFirst = firstType == kDeviceTypeRootBranch;
    const bool hvn = IsType("HVN");
    const bool q3Family = IsType("Q3") || IsType("WQ3") || IsType("ZVQ3");
    const int maxCapacity = ReadSettingMaxCapacity();
    // The two fresh-air models whose single unit has a limit of its own.
    const bool specialFresh =
        m_indoorCount == 1 && m_hasFreshAirIntake &&
        ((SameText(model, "TAVN-P48NHMU") && m_totalIndoorCodeImperial == 54) ||
         ((SameText(model, "TAVN-P125VHM") || SameText(model, "TAVN-P125YHM")) && m_totalIndoorCode == 140));

    // 1. Limit row of the restrict-pipe table.
    double t1 = 0.0, t2 = 0.0, t3 = 0.0;
    // When a row is found, its values t1, t2 and t3 replace the spec's limits in steps 7 and 9,
    // and lengths are compared with them without conversion.
    const bool limitRow =
        CCorvalisApp::Current().m_restrictPipeTable.FindLimitRow(m_totalIndoorCode, model, &t1, &t2, &t3);
    if (limitRow && system) {
        system->GetTotals().m_dOutdoorField19 = t1;
        system->GetTotals().m_dOutdoorField20 = t2;
    }

    // 2. Fresh block.
    ResetFlags();
    // Looks only at the root's first child. The answer changes how the capacity limit is chosen in
    // step 6 and matters again for the air-to-water and water box rules near the end.
    const bool waterBoxFirst = TypeOf(FirstChild(m_root)) == kDeviceTypeWaterBox;

    // 3. Pipes between the outdoor modules.
    const ModuleLengths mod = MeasureModules(spec, attr);
    // The module pipes belong to the total length, so they have to be added before step 4 checks
    // it.
    m_totalPipeLength += mod.a[3] + mod.a[2] + mod.a[1] + mod.a[0];

    // 4. Total length.
    if (IsType("Q3") || IsType("WQ3") || SameText(spec->GetSeries(), "VMQ")) {
        // Refrigerant 3 is checked against m_restrictTotal without conversion, so that field must
        // be set beforehand. Other refrigerants use the spec limit and the converted length.
        if (m_refrigerant == 3) {
            if (m_totalPipeLength > m_restrictTotal)
                ClearFlag(kRuleTotalPipeLength);
        } else if (Converted(m_totalPipeLength) > od::TotalLengthLimit(spec)) {
            ClearFlag(kRuleTotalPipeLength);
        }
    } else if (!hvn) {
        if (SameText(model, "TAVN-71VM") && mdpFirst) {
            if (m_totalPipeLength > 100.0)
                ClearFlag(kRuleTotalPipeLength);
        } else if (od::TotalLengthLimit(spec) > 0 && Converted(m_totalPipeLength) > od::TotalLengthLimit(spec)) {
            ClearFlag(kRuleTotalPipeLength);
        }
    }

    // 5. Between the outdoor modules: each length against its own limit.
    if (startType == 1) {
        // Combined units are judged by the sum of their module pipes, the rest by the first two
        // pipes one at a time. Lengths of 6 and 5 against a limit of 10 fail as a sum but pass
        // singly.
        const bool summed = IsCombinedSumCode(outdoorCode);
        auto over = [&](const double* lengths, double limit) {
            if (limit <= 0)
                return false;
            if (summed)
                return Converted(lengths[0] + lengths[1] + lengths[2] + lengths[3]) > limit;
            return Converted(lengths[0]) > limit || Converted(lengths[1]) > limit;
        };
        if (over(mod.e, od::BetweenModulesEquivalentLimit(spec)))
            ClearFlag(kRuleOutdoorModulesEquivalent);
        if (over(mod.a, od::BetweenModulesLimit(spec)))
            ClearFlag(kRuleOutdoorModulesActual);
    }

    // 6. Sizes, counts and capacity.
    const bool nWithBoxes = IsType("N") && system && system->GetTotals().m_nBranchBoxes > 0;
    // LH, LF and DOA systems skip this whole block, including the capacity check at its end.
    if (!IsType("LH") && !IsType("LF") && TypeName() != QLatin1String("DOA")) {
        if (m_indoorCount > 0) {
            // A start code below 1 means that no single unit is being checked, so the largest and
            // smallest codes of the system must both fit. Otherwise the start code alone has to
            // lie within the range.
            if (startCode < 1) {
                if (m_maxIndoorCode > od::MaxIndoorCode(spec) || m_minIndoorCode < od::MinIndoorCode(spec))
                    ClearFlag(kRuleIndoorSize);
            } else if (startCode > od::MaxIndoorCode(spec) || startCode < od::MinIndoorCode(spec)) {
                ClearFlag(kRuleIndoorSize);
            }
        }
        // N systems with branch boxes are not held to this count; CheckNBranchBoxCombination
        // covers N systems below.
        if (!nWithBoxes && m_indoorCount > od::MaxIndoorCount(spec))
            ClearFlag(kRuleIndoorQuantity);
        if (IsType("N")) {
            // Starts as passed, and the check reports a forbidden combination by setting it to 0.
            BYTE ok = 1;
            CheckNBranchBoxCombination(m_root, ok);
            if (!ok)
                ClearFlag(kRuleCombinationNotAllowed);
        }
        if (!IsType("GUHU") && !IsType("TU")) {
            const int code = OutdoorCode();
            const double heatOutDb = design ? design->m_heatOutdoorDb : 7.0;
            // The first matching case sets the limit, so the order of the chain is part of the
            // rule: the two special fresh-air models have to come before the general fresh-air
            // case, which would give them another limit.
            int limit = 0;
            if (specialFresh) {
                limit = m_american ? 54 : 140;
            } else if (((m_hasAtwHex || m_hasAtwBooster) && !m_hasOtherIndoor && !waterBoxFirst) ||
                       maxCapacity == 2) {
                limit = code;
            } else if (m_hasFreshAirIntake) {
                // At -5 degrees or warmer 110 percent is allowed, and the cast drops the fraction:
                // code 125 gives 137.5 and so 137. Below -5 the limit is the outdoor code itself.
                limit = heatOutDb >= -5.0 ? int(code * 1.1) : code;
            } else if (!waterBoxFirst || (maxCapacity == 1 && od::PercentLimit(spec) != 0)) {
                // The percentage limit takes precedence if there is one; otherwise the spec's
                // maximum total code applies. A system with a water box first gets here only under
                // maximum capacity setting 1 and with a nonzero percent limit in the spec.
                if (const std::optional<int> percent = PercentCapacityLimit(spec)) {
                    limit = *percent;
                } else {
                    limit = od::MaxTotalCode(spec);
                    const double inlet = design ? design->m_heatInletWater : 20.0;
                    // Both branches test the same temperature, since 15 degrees Celsius is 59
                    // Fahrenheit. Without a design condition the inlet counts as 20 degrees and is
                    // not cold.
                    const bool cold = m_american ? inlet * 1.8 + 32.0 < 59.0 : inlet < 15.0;
                    if (IsType("WQ3") && InRange(outdoorCode, 121, 123) && cold)
                        limit = int(code * 1.3);
                }
            } else {
                limit = int(code * 1.3);
            }
            CheckTotalCapacity(limit);
        }
    }

    // 7. Furthest lengths from the outdoor unit.
    const double startL = startActual;
    // The start lengths are kept apart from L, which grows below, because step 8 needs the
    // distance without the main and module pipes.
    const double startE = startEquivalent;
    double L = startActual;
    // Zero or less means that there is no such unit. The main and module lengths are therefore
    // added only to a positive value; otherwise they alone could reach the limit of 150.
    double x = m_furthestSpecialKind;
    m_furthestActualTotal = m_furthestActual;
    double mainLength = attr->m_dPipeLength;
    double mainEq = attr->m_dPipeLength + attr->m_nBends * perBend;
    if (IsType("LH")) {
        CSetsubiVuvSpec* vuv = m_root->GetVuvSpec();
        // With two circuits the longer one counts, and actual and equivalent lengths are compared
        // separately: many bends can make the shorter circuit the longer equivalent one.
        if (vuv && vuv->m_circuitCount >= 2) {
            mainLength = std::max(mainLength, attr->m_dCircuitLength);
            mainEq = std::max(mainEq, attr->m_dCircuitLength + attr->m_nCircuitBends * perBend);
        }
    }
    // With a root branch first, the main pipe is left out of the furthest lengths; P below does
    // the same for the equivalent length.
    if (!mdpFirst) {
        L += mainLength;
        m_furthestActualTotal += mainLength;
        if (x > 0)
            x += mainLength;
    }
    double moduleA = std::max(mod.a[0], mod.a[1]);
    double moduleE = std::max(mod.e[0], mod.e[1]);
    // The fourth pipe is added to the longer of the first two, and the third competes with that
    // sum. Lengths 3, 5, 4 and 2 give 5 + 2 = 7, and 7 stays because it is more than 4.
    if (IsCombinedAllPipes(outdoorCode)) {
        moduleA += mod.a[3];
        moduleE += mod.e[3];
    }
    moduleA = std::max(moduleA, mod.a[2]);
    moduleE = std::max(moduleE, mod.e[2]);
    L += moduleA;
    m_furthestActualTotal += moduleA;
    if (x > 0)
        x += moduleA;
    // N systems that start with a root branch skip the spec's furthest limits here. Step 8 then
    // uses the same two flags for the lengths after the first branch.
    const bool nMdp = IsType("N") && mdpFirst;
    if (!hvn) {
        if (limitRow) {
            if (L > t1)
                ClearFlag(kRuleFurthestActual);
        } else if (!nMdp && Converted(L) > od::FurthestActualLimit(spec)) {
            ClearFlag(kRuleFurthestActual);
        }
        // Reaching 150 already fails, unlike the other length limits, which must be exceeded. It
        // clears the same flag as the check above.
        if (x >= 150.0)
            ClearFlag(kRuleFurthestActual);
    }
    const double P = mdpFirst ? 0.0 : mainEq;
    // Two totals are built: eTotal from the start device's length for the rule below, and
    // m_furthestEquivalentTotal from the system's furthest length, which SizeMainPipes uses later
    // to choose the liquid pipe.
    const double eTotal = P + moduleE + startE;
    m_furthestEquivalentTotal = P + moduleE + m_furthestEquivalent;
    if (!hvn) {
        if (limitRow) {
            if (eTotal > t2)
                ClearFlag(kRuleFurthestEquivalent);
        } else if (!nMdp && od::FurthestEquivalentLimit(spec) != 0 &&
                   Converted(eTotal) > od::FurthestEquivalentLimit(spec)) {
            ClearFlag(kRuleFurthestEquivalent);
        }
    }

    // 8. After the first branch.
    if (m_firstBranch) {
        // The spec's limits are stored in the totals whether or not the checks below succeed.
        if (system) {
            system->GetTotals().m_dOutdoorField21 = od::AfterFirstBranchLimit(spec);
            system->GetTotals().m_dOutdoorField22 = od::AfterFirstBranchEquivalentLimit(spec);
        }
        const bool hr = q3Family || hvn;
        // The lengths are the same for all systems, but the flag differs: heat-recovery and HVN
        // systems report them as after the controller, N systems with a root branch as furthest
        // length, and the rest as after the first joint.
        const int actualByte = hr ? kRuleAfterControllerActual : (nMdp ? kRuleFurthestActual : kRuleAfterFirstJointActual);
        const int equivalentByte = hr ? kRuleAfterControllerEquivalent : (nMdp ? kRuleFurthestEquivalent : kRuleAfterFirstJointEquivalent);
        if (Converted(startL) > od::AfterFirstBranchLimit(spec))
            ClearFlag(actualByte);
        // An equivalent limit of 0 is not checked.
        if (od::AfterFirstBranchEquivalentLimit(spec) > 0 && Converted(startE) > od::AfterFirstBranchEquivalentLimit(spec))
            ClearFlag(equivalentByte);
    }

    // 9. Outdoor unit to the branch controller.
    if ((q3Family || hvn) && m_startDevice == m_root) {
        const double main = attr->m_dPipeLength;
        const double mainE = attr->m_dPipeLength + attr->m_nBends * perBend;
        // The row's single limit t3 serves for both the actual and the equivalent length, and the
        // module pipes are not added. Without a row, the longer of the first two module pipes is
        // added first.
        if (limitRow) {
            if (main > t3)
                ClearFlag(kRuleOutdoorToControllerActual);
            if (mainE > t3)
                ClearFlag(kRuleOutdoorToControllerEquivalent);
        } else {
            const double a = main + std::max(mod.a[0], mod.a[1]);
            const double b = mainE + std::max(mod.e[0], mod.e[1]);
            // m_restrictLimit is compared with the length as it is, while the spec limit needs the
            // converted length. The two must not be swapped without changing the conversion as
            // well.
            if (m_refrigerant == 3 && !IsType("ZVQ3") && !hvn) {
                if (a > m_restrictLimit)
                    ClearFlag(kRuleOutdoorToControllerActual);
                if (b > m_restrictLimit)
                    ClearFlag(kRuleOutdoorToControllerEquivalent);
            } else {
                if (Converted(a) > od::OutdoorToControllerLimit(spec))
                    ClearFlag(kRuleOutdoorToControllerActual);
                if (Converted(b) > od::OutdoorToControllerLimit(spec))
                    ClearFlag(kRuleOutdoorToControllerEquivalent);
            }
        }
    }

    // 10. Design temperatures.
    if (!m_individualDesign)
        CheckDesignTemperatures(spec);
    else
        CheckOutdoorModelRules(m_root, spec);

    // 11, 12, 13. Headers and single controllers.
    if (m_headerOverflow)
        ClearFlag(kRuleHeaderCapacity);
    // Capacity 350 itself still passes with a single controller.
    if (q3Family && m_refrigerant == 3 && metricCode > 350 &&
        TypeOf(FirstChild(m_root)) == kDeviceTypeSingleController)
        ClearFlag(kRuleSingleControllerSize);
    if (IsType("N") && m_refrigerant == 0) {
        BYTE ok = 1;
        CheckLargeUnitsOnHeaders(m_startDevice, ok);
        CheckLargeUnitsAbove(m_startDevice, ok);
        if (!ok)
            ClearFlag(kRuleJointKitUnitSize);
    }

    // 14. Oil balance pipe.
    if (od::OilBalancePresent(spec)) {
        const double length = attr->m_dOilBalanceLength;
        const double eq = length + attr->m_nOilBalanceBends * perBend;
        // A limit the record does not give (0) is not checked.
        const double limit = od::OilBalanceLimit(spec), eqLimit = od::OilBalanceEquivalentLimit(spec);
        // In American mode the length is turned from metres into feet to match the limit.
        if (limit > 0.0 && (m_american ? limit < length * 3.28084 : length > limit))
            ClearFlag(kRuleOilBalanceActual);
        if (eqLimit > 0.0 && (m_american ? eqLimit < eq * 3.28084 : eq > eqLimit))
            ClearFlag(kRuleOilBalanceEquivalent);
    }

    // 15. Fresh-air and outdoor-air units.
    if (m_hasFreshAirIntake && !od::AllowsFreshAir(spec))
        ClearFlag(kRuleFreshAirIntake);
    if (!od::AllowsOaUnit(spec) && HasOaProcessingUnit(m_root))
        ClearFlag(kRuleOutdoorAirProcessing);

    // 16. The two fresh-air models below -5 degrees.
    if (specialFresh && design && design->m_heatOutdoorDb < -5.0)
        ClearFlag(kRuleDesignCondition);

    // 17. Header at the first branch of a large outdoor unit.
    if ((IsType("K") || IsType("WK")) && firstType == kDeviceTypeHeader) {
        if (CBranchSpec* hs = BranchSpecOf(m_firstBranch)) {
            // The comparison uses the metric code in both unit systems. In American mode only the
            // number reported to the caller is exchanged for the other code.
            const int largest = br::LargestOutdoorCode(hs, false);
            if (largest > 0 && largest < metricCode) {
                const int number = m_american ? br::LargestOutdoorCode(hs, true) : largest;
                if (m_flags) {
                    // One little-endian int in bytes 36 to 39.
                    for (int i = 0; i < 4; ++i)
                        m_flags[kRuleHeaderSizeOffset + i] = BYTE((unsigned(number) >> (8 * i)) & 0xFF);
                    // The bytes are written directly and not through ClearFlag, so the failure has
                    // to be noted here for the return value.
                    m_flagsCleared = 1;
                }
            }
        }
    }

    // 18. Branch controllers of the heat-recovery series.
    if (q3Family && (firstType == kDeviceTypeMainController || firstType == kDeviceTypeSingleController)) {
        const bool restricted = IsRestrictedOutdoorLine(outdoorCode);
        const bool mainFirst = firstType == kDeviceTypeMainController;
        if (mainFirst && IsHaController(m_firstBranch)) {
            // On a restricted outdoor line an HA controller fails only outside American mode, and
            // there for WQ3 or for capacities up to 650. On other lines it fails regardless.
            if (restricted) {
                if (!m_american && (IsType("WQ3") || metricCode <= 650))
                    ClearFlag(kRuleHaController);
            } else {
                ClearFlag(kRuleHaController);
            }
        } else if (mainFirst && restricted) {
            // The threshold itself already fails: 264 in American mode, 700 otherwise.
            if (m_american ? od::CapacityCodeUl(spec) >= 264 : metricCode >= 700)
                ClearFlag(kRuleBqdControllerSize);
        }

        std::vector<CDevice*> subs;
        if (mainFirst) {
            // The sub port leads either straight to one sub controller or to a joint, where the
            // first two children are examined. With a single controller first, the list stays
            // empty.
            CDevice* at = ChildAt(m_firstBranch, ControllerInfoOf(m_firstBranch).subPort);
            if (TypeOf(at) == kDeviceTypeJoint) {
                for (int i = 0; i < 2; ++i)
                    if (TypeOf(ChildAt(at, i)) == kDeviceTypeSubController)
                        subs.push_back(ChildAt(at, i));
            } else if (TypeOf(at) == kDeviceTypeSubController) {
                subs.push_back(at);
            }
            bool ha = false;
            // One HA sub controller is enough to apply the HA limits to the whole group.
            for (CDevice* sub : subs)
                ha = ha || IsHaController(sub);
            int total = 0;
            for (CDevice* sub : subs) {
                int s = 0;
                SumIndoorCodes(sub, s);
                total += s;
                // With HA controllers two limits apply. Sums of 240 and 230 each stay within 350,
                // but their total of 470 exceeds 450 and fails below. Without HA controllers only
                // the total is checked, against 350.
                if (ha && s > (m_american ? 126 : 350)) {
                    ClearFlag(kRuleSubControllerCapacity);
                    // Leaves total incomplete, which does no harm, since the flag that the total
                    // check could clear is already cleared.
                    break;
                }
            }
            if (total > (ha ? (m_american ? 168 : 450) : (m_american ? 126 : 350)))
                ClearFlag(kRuleSubControllerCapacity);
            if (ha && IsType("WQ3") && !(InRange(outdoorCode, 136, 139) || outdoorCode == 146 || outdoorCode == 147))
                ClearFlag(kRuleControllerOutdoorMix);
        }

        std::vector<CDevice*> controllers = subs;
        // The port rules apply to the sub controllers and to the first branch alike, so they share
        // one loop.
        controllers.push_back(m_firstBranch);
        for (CDevice* controller : controllers) {
            int count = ChildCount(controller);
            // The last child position of a main controller is left out of the port checks.
            if (TypeOf(controller) == kDeviceTypeMainController)
                --count;
            // Counted afresh for each controller, so a conflict arises only between ports of the
            // same controller.
            int onePort = 0, twoPort = 0;
            for (int i = 0; i < count; ++i) {
                CDevice* child = ChildAt(controller, i);
                if (!child)
                    continue;
                int s = 0;
                SumIndoorCodes(child, s);
                // Sums from 81 to 140 can be connected to one port or two. Using both ways on one
                // controller clears the flag after the loop; American systems are not checked for
                // this.
                if (!m_american && s > 80 && s <= 140) {
                    if (child->HasTwoPortConnection())
                        ++twoPort;
                    else
                        ++onePort;
                }
                // A joint on a port may carry up to 80, or 54 in American mode; the limit itself
                // still passes.
                if (TypeOf(child) == kDeviceTypeJoint && s > (m_american ? 54 : 80))
                    ClearFlag(kRuleJointCapacity);
            }
            if (onePort > 0 && twoPort > 0)
                ClearFlag(kRulePortConnectionChoice);
        }
    }

    // 19. Air-to-water units.
    {
        int h = 0, b = 0;
        CountAtwUnits(h, b);
        const int n = CountPlacedUnits();
        // Codes 1 and 3 both permit the unit type together with other indoor units, but only 1
        // permits a system made up of that type alone. With two heat exchangers and no other
        // units, code 3 passes the first test and fails the one for h == n.
        const int hex = od::AtwHexCode(spec);
        const int boo = od::AtwBoosterCode(spec);
        const bool hexOk = hex == 1 || hex == 3;
        const bool booOk = boo == 1 || boo == 3;
        if (h > 0 && !hexOk)
            ClearFlag(kRuleAtwHeatExchanger);
        if (b > 0 && !booOk)
            ClearFlag(kRuleAtwBooster);
        if (h > 0 && b > 0 && h + b != n && !hexOk && !booOk) {
            ClearFlag(kRuleAtwHeatExchanger);
            ClearFlag(kRuleAtwBooster);
        }
        // When the system consists of both air-to-water types and nothing else, a code of 1 for
        // either type satisfies this test.
        if (h > 0 && b > 0 && h + b == n && hex != 1 && boo != 1) {
            ClearFlag(kRuleAtwHeatExchanger);
            ClearFlag(kRuleAtwBooster);
        }
        if (h > 0 && h == n && hex != 1)
            ClearFlag(kRuleAtwHeatExchanger);
        if (b > 0 && b == n && boo != 1)
            ClearFlag(kRuleAtwBooster);
        if (h > 0 && b == 0 && h < n && !hexOk)
            ClearFlag(kRuleAtwHeatExchanger);
        if (b > 0 && h == 0 && b < n && !booOk)
            ClearFlag(kRuleAtwBooster);
    }

    // 20 to 23. Particular models.
    if (model.contains(QLatin1String("TGMU")) && HasIndoorModelPrefix(m_root, QStringLiteral("RONE-P06NMSU"), 0))
        ClearFlag(kRuleSmallUnitOutdoor);
    // The outdoor code must cover the air-to-water code. The check is left out only if the
    // capacity setting is 1, a water box comes first and there are no other indoor units.
    if ((m_hasAtwHex || m_hasAtwBooster) && (maxCapacity != 1 || !waterBoxFirst || m_hasOtherIndoor) &&
        OutdoorCode() < m_atwCode)
        ClearFlag(kRuleAtwTotalCapacity);
    if (waterBoxFirst && !od::AllowsWaterBox(spec))
        ClearFlag(kRuleWaterConnectionBox);
    if (m_hasRacIndoor && !od::AllowsRacKit(spec))
        ClearFlag(kRuleConnectionKit);
    if (m_hasRestrictedSmallModel) {
        if (InRange(outdoorCode, 301, 303)) {
            if (design && design->m_coolOutdoorDb > 49.0)
                ClearFlag(kRuleDesignCondition);
        } else {
            ClearFlag(kRuleSmallUnitSeries);
        }
    }
    return m_flagsCleared ? 1 : 0;
}

// Searches the subtree for an indoor unit whose model begins with the prefix, ignoring case. A
// code of 0 matches whatever the unit's code is.
bool CCalcEngine::HasIndoorModelPrefix(CDevice* device, const QString& prefix, int code)
{
    if (!device)
        return false;
    if (device->GetDeviceType() == kDeviceTypeIndoor) {
        CInDoorSpec* spec = IndoorSpecOf(device);
        // Without a spec the device's own model name is used. A search for a nonzero code then
        // fails, because the code comes from the spec.
        const QString model = spec ? spec->GetModelName() : ModelOf(device);
        if (model.startsWith(prefix, Qt::CaseInsensitive) &&
            (code == 0 || (spec && id::Code(spec, m_american) == code)))
            return true;
    }
    if (CDeviceArray* children = ChildrenOf(device)) {
        for (CDevice* child : *children)
            if (HasIndoorModelPrefix(child, prefix, code))
                return true;
    }
    return false;
}

// Compares the full model name from the attributes, not a prefix and not the spec, and counts only
// units marked as placed. A unit of the right model that isn't placed doesn't end the search,
// which goes on below it.
bool CCalcEngine::HasPlacedIndoorModel(CDevice* device, const QString& model)
{
    if (!device)
        return false;
    if (CIndoorAttribute* ia = IndoorAttrOf(device)) {
        if (ia->m_bPlaced && ia->m_strModelName.compare(model, Qt::CaseInsensitive) == 0)
            return true;
    }
    if (CDeviceArray* children = ChildrenOf(device)) {
        for (CDevice* child : *children)
            if (HasPlacedIndoorModel(child, model))
                return true;
    }
    return false;
}

// Recognises the unit by the exact type name in its spec, including case; an indoor unit without a
// spec is passed over.
bool CCalcEngine::HasOaProcessingUnit(CDevice* device)
{
    if (!device)
        return false;
    if (device->GetDeviceType() == kDeviceTypeIndoor) {
        CInDoorSpec* spec = IndoorSpecOf(device);
        if (spec && spec->GetTypeName() == QLatin1String("OA Processing Unit"))
            return true;
    }
    if (CDeviceArray* children = ChildrenOf(device)) {
        for (CDevice* child : *children)
            if (HasOaProcessingUnit(child))
                return true;
    }
    return false;
}

// Returns the first row with this key and model name, or null if there is no list or no match. The
// pointer refers to the list's own row, so the caller must not delete it.
const CSeriesMixedSpec* CCalcEngine::GetSeriesMixRow(const QString& model, int key) const
{
    if (!m_seriesMix)
        return nullptr;
    for (const CSeriesMixedSpec* row : *m_seriesMix) {
        if (row && sm::Key(row) == key && row->m_modelName.compare(model, Qt::CaseInsensitive) == 0)
            return row;
    }
    return nullptr;
}

bool CCalcEngine::MatchSeriesMixRow(const QString& model, int key, int a, int b) const
{
    const CSeriesMixedSpec* row = GetSeriesMixRow(model, key);
    // The row's counts are upper limits, and reaching them is allowed: a row with 2 and 4 accepts
    // 2 and 3 but not 3 and 1. No row means no match.
    return row && sm::CountA(row) >= a && sm::CountB(row) >= b;
}
