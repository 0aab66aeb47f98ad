// Routines that look at single indoor units and at the air-to-water units.
#include <algorithm>

#include "calclib/engines/CalcEngine.h"
#include "calclib/engines/EngineModel.h"
#include "calclib/engines/PlacedUnits.h"
#include "calclib/interface/CorvalisApp.h"
#include "framework/CapacityUnits.h"

using namespace engine;

namespace {
// The types are combined as bits, so one HasType call matches any of the three controllers.
constexpr int kControllerMask = kDeviceTypeMainController | kDeviceTypeSingleController | kDeviceTypeSubController;
} // namespace

// Works out the capacities of the indoor units in the tree below device and adds them to the two
// sums. The sums are never reset here, because the recursion shares them, so the caller must set
// their starting values.
void CCalcEngine::CorrectUnitCapacities(double& sumCool, CDevice* device, double& sumHeat)
{
    if (!device)
        return;
    if (CDeviceArray* children = ChildrenOf(device))
        for (CDevice* child : *children)
            CorrectUnitCapacities(sumCool, child, sumHeat);
    if (device->GetDeviceType() != kDeviceTypeIndoor)
        return;
    CInDoorSpec* spec = IndoorSpecOf(device);
    CIndoorAttribute* ia = IndoorAttrOf(device);
    if (!spec || !ia)
        return;
    const bool btu = m_unitBtu == 1;
    const double rc = Rated(spec, kRatedCool, btu);
    const double rh = Rated(spec, kRatedHeat, btu);
    const int kind = ia->m_nItemKind;
    const bool behind = IsBehindWaterConnectionBox(device);
    // A unit of kind 77 behind the water connection box gets no cooling capacity, though its
    // heating is still computed.
    const double e = kind == 77 && behind ? 0.0 : rc;
    const CCapacityCorrectionTable& table = CCorvalisApp::Current().m_capacityCorrectionTable;
    const int frequency = Frequency();
    CDesignCondition* design = Design();
    double cooling = 0.0;
    double heating = 0.0;
    // The lines are scaled to give the rated capacity at one water temperature: cooling at 23
    // degrees, (23 - 10) / 13 = 1, and heating at 30 degrees, (45 - 30) / 15 = 1. The flow factor
    // from the table is applied on top.
    if (kind == 77) {
        if (!behind)
            cooling = (ia->m_dCoolingInletWater - 10.0) * e / 13.0 *
                      table.GetCoolWaterVolumeFactor(spec->GetModelName(), ia->m_dCoolingWaterFlow, frequency);
        heating = (45.0 - ia->m_dHeatingInletWater) * rh / 15.0 *
                  table.GetHeatWaterVolumeFactor(spec->GetModelName(), ia->m_dHeatingWaterFlow, frequency);
    } else if (kind == 78) {
        heating = KwToRated(10.02, btu); // 34188.24 BTU/h
    } else {
        // The fallbacks are the points at which the rated capacity results: (19 - 10) / 9 = 1 for
        // cooling and (45 - 20) * 0.04 = 1 for heating. A unit's own temperatures count only under
        // individual design.
        const double wb = m_individualDesign ? ia->m_dIndoorCoolingWetBulb : (design ? design->m_coolIndoorWb : 19.0);
        const double db = m_individualDesign ? ia->m_dIndoorHeatingDryBulb : (design ? design->m_heatIndoorDb : 20.0);
        cooling = e * (wb - 10.0) / 9.0;
        heating = rh * (45.0 - db) * 0.04;
    }
    // The straight lines reach zero at the ends of the water ranges (cooling
    // 10 degrees, heating 45); a capacity past them is none, never negative.
    cooling = std::max(cooling, 0.0);
    heating = std::max(heating, 0.0);
    // The unit stores kilowatts, while the sums below stay in the rated unit, which is BTU/h when
    // btu is set. A caller must not mix the two.
    ia->m_dCoolingCapacity = RatedToKw(cooling, btu);
    ia->m_dHeatingCapacity = RatedToKw(heating, btu);
    sumCool += cooling;
    sumHeat += heating;
}

double CCalcEngine::GetCapacityRatioFactor(CDevice* unit)
{
    COutDoorSpec* spec = OutdoorSpecOf(m_root);
    if (!spec || !(IsType("Q3") || IsType("WQ3") || IsType("ZVQ3")))
        return 1.0;
    if (TypeOf(FirstChild(m_root)) == kDeviceTypeWaterBox)
        return 1.0;
    // On a line that is not restricted, the factor applies only when the nearest controller above
    // the unit is an HA one. A restricted line skips this test.
    if (!IsRestrictedOutdoorLine(od::OutdoorCode(spec))) {
        CDevice* controller = nullptr;
        for (CDevice* d = unit ? unit->m_pParent : nullptr; d && d != m_root; d = d->m_pParent) {
            if (HasType(d, kControllerMask)) {
                controller = d;
                break;
            }
        }
        if (!controller || !IsHaController(controller))
            return 1.0;
    }
    // Climbs to the device that sits directly under a controller. If the climb ends at the root
    // instead, there is no port to load and the factor stays 1.0.
    CDevice* onPort = unit;
    while (onPort && onPort->m_pParent && !HasType(onPort->m_pParent, kControllerMask) && onPort->m_pParent != m_root)
        onPort = onPort->m_pParent;
    if (!onPort || !HasType(onPort->m_pParent, kControllerMask))
        return 1.0;
    // The load is the code sum of everything on that port, not of this unit alone, so a unit's
    // factor changes when a neighbour on its port does.
    int s = 0;
    SumIndoorCodes(onPort, s);
    return PortLoadFactor(s, m_american != 0, unit->HasTwoPortConnection() != 0);
}

double CCalcEngine::GetMinCapacityRatioFactor()
{
    double result = 1.0;
    // Keeps the first factor under 1.0 in visiting order; units after it return at once without
    // being computed.
    ForEachPlacedUnit(m_root, [&](CDevice* unit) {
        if (result < 1.0)
            return;
        const double f = GetCapacityRatioFactor(unit);
        if (f < 1.0)
            result = f;
    });
    return result;
}

void GetWaterFlowModeFactors(CDevice* outdoor, double* cooling, double* heating)
{
    *cooling = 1.0;
    *heating = 1.0;
    // Both outputs already hold 1.0 at this point, so each early return leaves the caller with
    // neutral factors.
    CSystem* system = outdoor ? outdoor->m_pSystem : nullptr;
    COutDoorSpec* spec = OutdoorSpecOf(outdoor);
    COutDoorAttribute* attr = OutdoorAttrOf(outdoor);
    if (!system || !spec || !attr)
        return;
    const QString type = system->GetTypeName();
    if (!(SameText(type, "WK") || SameText(type, "WQ3")) || !od::WaterFlowModeCapable(spec))
        return;
    // The table alone knows the modes: one outside them scales nothing.
    const WaterFlowModeScale f = WaterFlowModeFactors(oa::WaterFlowMode(attr));
    *cooling = f.coolCapacity;
    *heating = f.heatCapacity;
}

double CCalcEngine::GetRatedComboFactor(CDevice* unit)
{
    CInDoorSpec* spec = IndoorSpecOf(unit);
    CIndoorAttribute* ia = IndoorAttrOf(unit);
    double r = 0.0;
    // A missing record or table row marks the unit with flag 4 and gives 0.0, which also skips the
    // temperature correction below.
    if (!spec || !CCorvalisApp::Current().m_ratingDataTable.GetMaxRowValue(spec->GetModelName(), r)) {
        SetDeviceFlag(unit, 4);
        r = 0.0;
    }
    if (r > 0.0) {
        CDesignCondition* design = Design();
        const double db = m_individualDesign && ia ? ia->m_dIndoorCoolingDryBulb : (design ? design->m_coolIndoorDb : 27.0);
        const double wb = m_individualDesign && ia ? ia->m_dIndoorCoolingWetBulb : (design ? design->m_coolIndoorWb : 19.0);
        // At 27/19 degrees the table value is unchanged. With 0.75 at 29 dry and 20 wet it becomes
        // 0.75 + 0.08 - 0.06 = 0.77. The result is capped at 1.0.
        r = std::min(1.0, r + (db - 27.0) * 0.04 - (wb - 19.0) * 0.06);
    }
    return r;
}

int CCalcEngine::CountAtwUnits(int& hex, int& booster)
{
    hex = 0;
    booster = 0;
    ForEachPlacedUnit(m_root, [&](CDevice* unit) {
        const int kind = ItemKindOf(unit);
        hex += kind == 77 ? 1 : 0;
        booster += kind == 78 ? 1 : 0;
    });
    return hex + booster;
}

int CCalcEngine::CountPlacedUnits()
{
    int n = 0;
    ForEachPlacedUnit(m_root, [&](CDevice*) { ++n; });
    return n;
}

// The device itself counts too: an indoor unit answers by its own kind and its children are not
// searched. Empty places and caps end the search on their branch.
bool CCalcEngine::HasAtwUnitBelow(CDevice* device)
{
    if (!device)
        return false;
    const int type = device->GetDeviceType();
    if (type == kDeviceTypeIndoor) {
        const int kind = ItemKindOf(device);
        return kind == 77 || kind == 78;
    }
    if (type == kDeviceTypeEmpty || type == kDeviceTypeCap)
        return false;
    if (CDeviceArray* children = ChildrenOf(device))
        for (CDevice* child : *children)
            if (HasAtwUnitBelow(child))
                return true;
    return false;
}

bool HasMixedAtwUnits(CDevice* outdoor)
{
    bool atw = false, other = false;
    ForEachPlacedUnit(outdoor, [&](CDevice* unit) {
        const int kind = ItemKindOf(unit);
        if (kind == 77 || kind == 78)
            atw = true;
        else
            other = true;
    });
    // Both kinds of unit must be present, so an outdoor unit with nothing placed gives false.
    return atw && other;
}

bool CCalcEngine::IsBehindWaterConnectionBox(CDevice* unit)
{
    if (ItemKindOf(unit) != 77)
        return false;
    CDevice* box = FirstChild(m_root);
    if (TypeOf(box) != kDeviceTypeWaterBox)
        return false;
    CDevice* second = ChildAt(box, 1);
    if (!second)
        return false;
    // Climbs from the unit towards the root; meeting the box's second child on the way means the
    // unit hangs on that side. Reaching the box or the root first means it does not.
    for (CDevice* d = unit; d && d != box && d != m_root; d = d->m_pParent)
        if (d == second)
            return true;
    return false;
}

bool CCalcEngine::AreAtwUnitsBehindWaterConnectionBox()
{
    CDevice* box = FirstChild(m_root);
    CDevice* second = TypeOf(box) == kDeviceTypeWaterBox ? ChildAt(box, 1) : nullptr;
    bool any = false;
    bool all = true;
    ForEachPlacedUnit(m_root, [&](CDevice* unit) {
        any = true;
        // Units of kind 78 may sit anywhere, yet they have already set any, so a system made up of
        // them alone gives true even without a box.
        if (ItemKindOf(unit) == 78)
            return;
        bool below = false;
        for (CDevice* d = unit; d && second; d = d->m_pParent)
            if (d == second) {
                below = true;
                break;
            }
        if (!below || ItemKindOf(unit) != 77)
            all = false;
    });
    // Without any, a system with no placed units would pass, since nothing would have cleared all.
    return any && all;
}

void CCalcEngine::GetLongestPaths(double& notVia, double& via)
{
    notVia = 0.0;
    via = 0.0;
    for (const PathRecord& rec : m_pathList) {
        // A path counts as via when its end device hangs directly on a branch box. A record
        // without an end goes to the other group, and a group without paths stays at 0.0.
        if (rec.end && TypeOf(rec.end->m_pParent) == kDeviceTypeBranchBox)
            via = std::max(via, rec.actual);
        else
            notVia = std::max(notVia, rec.actual);
    }
}
