/*
 * Picks an outdoor unit model for a required indoor capacity. The indoor box is surveyed first,
 * then the catalogue's outdoor records of the system's series are tried in their given order, by
 * one of three searches: heat pump, heat recovery or packaged single split. The first record that
 * passes its tests wins. Records that fail leave fallback candidates, so a search with records
 * still names a model when none fits. Other systems keep the root's present model.
 */
#include "systems/System.h"
#include "services/QuorPipingApp.h"
#include "catalogue/CatalogueArea.h"
#include "catalogue/DeviceSpecCatalogue.h"
#include "catalogue/InDoorSpec.h"
#include "catalogue/OutDoorSpec.h"
#include "catalogue/SeriesPredicates.h"
#include "framework/SalesRegion.h"
#include "model/DeviceAttribute.h"
#include "model/DeviceTotalStatus.h"
#include "model/IndoorDevice.h"
#include "systems/SystemInternal.h"

using namespace system_detail;

namespace {

// What the selection needs to know about the considered indoor units. The predicates compare the
// two air-to-water counts with the total and are false for an empty survey. With hex 2 and booster
// 1, a total of 3 is AirToWaterOnly and a total of 5 is AirToWaterMixed.
struct UnitSurvey {
    int largest = 0;
    int smallest = 0;
    int hex = 0;        // item kind 77
    int booster = 0;    // item kind 78
    int total = 0;
    bool freshAir = false;

    bool AllHex() const { return hex > 0 && hex == total; }
    bool AllBoosters() const { return booster > 0 && booster == total; }
    bool AirToWaterOnly() const { return hex > 0 && booster > 0 && hex + booster == total; }
    bool AirToWaterMixed() const { return total > 0 && hex + booster > 0 && hex + booster != total; }
    bool HexMixed() const { return total > 0 && hex > 0 && booster == 0 && hex != total; }
    bool BoostersMixed() const { return total > 0 && hex == 0 && booster > 0 && booster != total; }
    bool PureAirToWater() const { return AllHex() || AllBoosters() || AirToWaterOnly(); }
};

bool OneOrThree(int v)
{
    return v == 1 || v == 3;
}

// With 130 and 150, setting 0 gives 100, setting 1 gives 130 and setting 2 gives 150.
int Percent(int setting, int p1, int p2)
{
    return setting == 1 ? p1 : setting == 2 ? p2 : 100;
}

} // namespace

// The result goes into model, which stays empty without a catalogue or without outdoor records for
// the series. A nonzero placedOnly surveys the placed units, 0 those selected in the box.
void CSystem::SelectOutdoorModel(QString& model, int required, int placedOnly) const
{
    model.clear();
    CDeviceSpecCatalogue* catalogue = Catalogue();
    if (!catalogue)
        return;

    UnitSurvey survey;
    for (const auto& unit : m_indoorBox) {
        const bool considered = placedOnly ? unit->IsPlaced() != 0 : unit->m_nBoxSelection != 0;
        if (!considered)
            continue;
        CDeviceSpec* spec = unit->GetSpec();
        const int code = IndoorCode(spec, m_ulFlag);
        survey.largest = std::max(survey.largest, code);
        // Keeps the smallest nonzero code. Codes 50, 0 and 25 leave 50, 50 and 25 in turn; the
        // result is 0 only when no unit has a code.
        if (survey.smallest == 0 || (code != 0 && code < survey.smallest))
            survey.smallest = code;
        const int kind = spec ? spec->GetItemKind() : -1;
        if (kind == 77)
            ++survey.hex;
        if (kind == 78)
            ++survey.booster;
        ++survey.total;
        if (spec && spec->GetSpecKind() == kSpecIndoor
            && static_cast<CInDoorSpec*>(spec)->m_freshAirIntake.trimmed().compare(QLatin1String("TRUE"), Qt::CaseInsensitive) == 0)
            survey.freshAir = true;
    }

    const bool waterBox = TypeOf(FirstChild(m_root.get())) == kDeviceTypeWaterBox;
    const bool boxMark = IsTypeName("N") && m_totals->m_nBranchBoxes >= 1;
    int setting = 0;
    if (const CQuorPipingApp* app = QuorApp())
        app->GetOuCapacity(&setting);
    // The setting comes from the application, so a value outside 0 to 2 is pulled to the nearer
    // end.
    setting = std::clamp(setting, 0, 2);
    const QString area = ReadSalesRegion();
    const bool mixedArea = RegionHasUlChoice(area) != 0;
    // An unset flag (-1) is not UL: the required capacity is a sum of
    // standard codes, so it must meet the standard capacities.
    const bool ul = m_ulFlag == 1;

    const std::vector<CDeviceSpec*> records = catalogue->FindSpecsOfSeries(GetTypeName(), kSpecOutdoor);
    // Past this point records.front() is valid, which the last fallbacks below depend on.
    if (records.empty())
        return;
    auto out = [](CDeviceSpec* s) { return static_cast<COutDoorSpec*>(s); };
    const bool packaged = IsTypeName("GUHU") || IsTypeName("TU");
    auto available = [&](COutDoorSpec* r, bool withUl) {
        if (!IsDeviceSpecAvailableInArea(r) || r->m_released == 0)
            return false;
        // The UL column separates records only in regions that offer the choice; elsewhere it is
        // ignored.
        if (withUl && mixedArea) {
            const int recordUl = UlNumber(r);
            return ul ? recordUl != 0 : recordUl == 0;
        }
        return true;
    };
    // Packaged series are compared by the standard capacity even when the system is UL.
    auto capacity = [&](COutDoorSpec* r) { return ul && !packaged ? r->m_capacityUl : r->m_capacity; };
    const int units = CountPlacedBoxUnits();
    // True when the record's range excludes the survey's smallest or largest code, the unit count
    // or the required capacity. The count comes from CountPlacedBoxUnits, not from survey.total.
    auto limitsFail = [&](COutDoorSpec* r) {
        return r->m_minIndoorCode > survey.smallest || r->m_maxIndoorCode < survey.largest || r->m_minIndoorCount > units
            || r->m_maxIndoorCount < units || r->m_minRequiredCapacity > required;
    };
    auto name = [](COutDoorSpec* r) { return r ? r->GetModelName() : QString(); };

    const bool heatPump = IsKFamilySeries(GetTypeName()) || IsTypeName("HVN");
    // "HVN" is searched as a heat pump, although its class derives from the Q3 system.
    const bool heatRecovery = IsQ3FamilySeries(GetTypeName()) && !IsTypeName("HVN");
    const bool singleSplit = packaged && TypeOf(FirstChild(m_root.get())) == kDeviceTypeIndoor;

    if (heatPump) {
        // The percentage is how far indoor capacity may exceed the outdoor unit's. Air-to-water
        // units alone allow 100; otherwise fresh air caps it at 110, and the setting decides the
        // rest.
        int p = 100;
        if (survey.PureAirToWater())
            p = 100;
        else if (survey.freshAir)
            p = setting > 0 ? 110 : 100;
        else
            p = IsTypeName("HVN") ? Percent(setting, 130, 150) : Percent(setting, 130, 130);
        COutDoorSpec *chosen = nullptr, *boxCandidate = nullptr, *limitCandidate = nullptr, *freshCandidate = nullptr,
                     *lastCandidate = nullptr;
        // Later calls overwrite earlier ones, so each of these two fallbacks ends as the last
        // record remembered, while the limit and fresh-air candidates keep the first.
        auto remember = [&](COutDoorSpec* r) {
            if (boxMark && r->m_dlvFlag == 2)
                boxCandidate = r;
            else
                lastCandidate = r;
        };
        for (CDeviceSpec* spec : records) {
            COutDoorSpec* r = out(spec);
            const bool avail = available(r, true);
            // Integer division rounds down: capacity 125 at 130 percent gives 162, so a
            // requirement of 162 passes and 163 fails. Too small or cooling-only records can't be
            // chosen here but may remain as fallbacks.
            if (capacity(r) * p / 100 < required || r->m_coolingOnly != 0) {
                if (avail)
                    remember(r);
                continue;
            }
            if (!avail)
                continue;
            // With a branch box, records whose flag is not 2 are skipped outright. One with 2
            // becomes the box candidate before the other tests, so it outranks the limit and
            // fresh-air candidates.
            if (boxMark) {
                if (r->m_dlvFlag != 2)
                    continue;
                boxCandidate = r;
            }
            if (limitsFail(r)) {
                if (!limitCandidate)
                    limitCandidate = r;
                remember(r);
                continue;
            }
            if (survey.freshAir && r->m_freshAirIntake == 0) {
                if (!freshCandidate)
                    freshCandidate = r;
                remember(r);
                continue;
            }
            // Hex units mixed with others accept a record value of 1 or 3, hex units alone need 1.
            // Boosters are not tested in this search.
            bool atwOk = true;
            if (survey.HexMixed())
                atwOk = OneOrThree(r->m_airToWaterHex);
            else if (survey.AllHex())
                atwOk = r->m_airToWaterHex == 1;
            if (!atwOk) {
                remember(r);
                continue;
            }
            chosen = r;
            break;
        }
        COutDoorSpec* result = chosen ? chosen
            : boxCandidate          ? boxCandidate
            : limitCandidate        ? limitCandidate
            : freshCandidate        ? freshCandidate
            : lastCandidate         ? lastCandidate
                                    : out(records.front());
        model = name(result);
        return;
    }

    if (heatRecovery) {
        int p = 100;
        // A water box lifts the 100 percent cap on pure air-to-water systems, which then follow
        // the fresh-air rule or the setting.
        if (survey.PureAirToWater() && !waterBox)
            p = 100;
        else if (survey.freshAir && setting > 0)
            p = 110;
        else
            p = Percent(setting, 130, 150);
        const bool singleController = TypeOf(FirstChild(m_root.get())) == kDeviceTypeSingleController;
        COutDoorSpec *chosen = nullptr, *limitCandidate = nullptr, *freshCandidate = nullptr;
        COutDoorSpec* lastCandidate = out(records.front());
        // Unlike the heat-pump search, this keeps the largest standard capacity, and the earlier
        // record on a tie.
        auto remember = [&](COutDoorSpec* r) {
            if (r->m_capacity > lastCandidate->m_capacity)
                lastCandidate = r;
        };
        bool stopped = false;
        for (CDeviceSpec* spec : records) {
            COutDoorSpec* r = out(spec);
            // Under a single controller, the first record of 400 or more ends the whole search,
            // even if smaller ones follow.
            if (singleController && r->m_capacity >= 400) {
                stopped = true;
                break;
            }
            const bool avail = available(r, true);
            if (capacity(r) * p / 100 < required) {
                if (avail)
                    remember(r);
                continue;
            }
            if (!avail)
                continue;
            if (limitsFail(r)) {
                if (!limitCandidate)
                    limitCandidate = r;
                remember(r);
                continue;
            }
            if (survey.freshAir && r->m_freshAirIntake == 0) {
                if (!freshCandidate)
                    freshCandidate = r;
                remember(r);
                continue;
            }
            const int hex = r->m_airToWaterHex, booster = r->m_airToWaterBooster;
            // Each mix needs matching support: units mixed with ordinary ones accept 1 or 3,
            // purely air-to-water systems need exactly 1 for the kinds they contain. Without
            // air-to-water units the record passes.
            bool ok = false;
            if (survey.AirToWaterMixed() && survey.hex > 0 && survey.booster > 0 && OneOrThree(hex) && OneOrThree(booster))
                ok = true;
            else if (survey.HexMixed() && OneOrThree(hex))
                ok = true;
            else if (survey.BoostersMixed() && OneOrThree(booster))
                ok = true;
            else if (survey.AirToWaterOnly() && hex == 1 && booster == 1)
                ok = true;
            else if (survey.AllHex() && hex == 1)
                ok = true;
            else if (survey.AllBoosters() && booster == 1)
                ok = true;
            else if (survey.hex + survey.booster == 0)
                ok = true;
            if (!ok) {
                remember(r);
                continue;
            }
            chosen = r;
            break;
        }
        // After an early stop the largest remembered record wins, ahead of any limit or fresh-air
        // candidate.
        COutDoorSpec* result = stopped ? lastCandidate
            : chosen                   ? chosen
            : limitCandidate           ? limitCandidate
            : freshCandidate           ? freshCandidate
                                       : lastCandidate;
        model = name(result);
        return;
    }

    if (singleSplit) {
        const int p = Percent(setting, 130, 150);
        COutDoorSpec *chosen = nullptr, *limitCandidate = nullptr, *lastCandidate = nullptr;
        for (CDeviceSpec* spec : records) {
            COutDoorSpec* r = out(spec);
            // The UL column is not consulted for packaged units, even in regions with the choice.
            const bool avail = available(r, false);
            if (capacity(r) * p / 100 < required) {
                if (avail)
                    lastCandidate = r;
                continue;
            }
            if (!avail)
                continue;
            // Narrower than limitsFail: neither the smallest indoor code nor the minimum required
            // capacity is checked here.
            if (r->m_maxIndoorCode < survey.largest || r->m_minIndoorCount > units || r->m_maxIndoorCount < units) {
                if (!limitCandidate)
                    limitCandidate = r;
                lastCandidate = r;
                continue;
            }
            chosen = r;
            break;
        }
        COutDoorSpec* result = chosen ? chosen : limitCandidate ? limitCandidate : lastCandidate ? lastCandidate : out(records.front());
        model = name(result);
        return;
    }

    // "DLV" keeps its model, and so do the series without a selection of their own.
    if (IsTypeName("DLV")) {
        const COutDoorSpec* spec = RootOutdoorSpec(*this);
        model = spec ? spec->GetModelName() : QString();
        return;
    }
    // Packaged systems whose first child is not an indoor unit also end here and keep the root's
    // model name, or get an empty one without an attribute.
    const CDeviceAttribute* a = m_root ? m_root->Attribute() : nullptr;
    model = a ? a->GetModelName() : QString();
}
