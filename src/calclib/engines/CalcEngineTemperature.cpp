// Design temperatures against the outdoor unit's operating ranges
// (kRuleDesignCondition) and the indoor humidity of close-control systems
// (kRuleCloseControlHumidity).
#include <cmath>

#include "calclib/engines/CalcEngine.h"
#include "calclib/engines/EngineModel.h"
#include "calclib/interface/Corvalis.h"
#include "calclib/interface/CorvalisApp.h"
#include "calclib/interface/LibrarySettings.h"
#include "framework/DecimalCut.h"

using namespace engine;

namespace {
// Tenths, down; a value a conversion left a binary step under a tenth stays
// at that tenth.
double Cut(double t) { return FloorToDecimals(t, 1); }

// Prefix (before the first digit) and letters (non-digits after it, up to the first "-").
void SplitModel(const QString& model, QString& prefix, QString& letters)
{
    // Digits after the first one are skipped, not kept, and a "-" ends only the second loop.
    // "TAVN-P48NHMU" gives "TAVN-P" and "NHMU"; "RONE-P20VMA2-E" gives "RONE-P" and "VMA". A model
    // without a digit lands whole in prefix and leaves letters empty.
    int i = 0;
    while (i < model.size() && !model[i].isDigit())
        ++i;
    prefix = model.left(i);
    letters.clear();
    for (; i < model.size() && model[i] != QLatin1Char('-'); ++i) {
        if (!model[i].isDigit())
            letters += model[i];
    }
}

// The humidity comes back through the pointer argument as a whole number. The two temperatures are
// by-value copies, so the pointers passed on never reach the caller's fields.
int RelativeHumidityByRoutine(double dryBulb, double wetBulb)
{
    int humidity = 0;
    GetCoolingWetBulb(&dryBulb, &humidity, &wetBulb, true, 1);
    return humidity;
}
} // namespace

// A bound is inside the range. Values typed in the other unit reach here
// through a conversion to degrees Celsius and back (59.9 F is stored as
// 15.5 C and comes back as 59.900000000000006): within the tolerance of the
// decimal cuts a value is at the bound it equals in decimal.
bool CCalcEngine::TempOutside(double value, double lo, double hi) const
{
    return value < lo - kDecimalCutTolerance || value > hi + kDecimalCutTolerance;
}

namespace {
// Converts a Celsius design value into the unit of the record's bounds. The bounds themselves are
// compared as they stand, so a value tested against them must pass through F() first: 19 C becomes
// 19 * 1.8 + 32 = 66.2 on an American system and stays 19 otherwise.
struct TempContext {
    bool american;
    double F(double t) const { return american ? t * 1.8 + 32.0 : t; }
};

// A WQ3 unit of the lines 121 to 123 connected past 130 % of its code heats
// only from water of 15 degrees (59 F) up, whatever its record allows.
double HeatingWaterMinimum(bool wq3, const COutDoorSpec* spec, int outdoorCode, int totalCode, bool american)
{
    // The comparison is strict: with an outdoor code of 200 the limit is 260, so a total code of
    // 260 still uses the record's minimum and 261 switches to 15 (or 59) degrees.
    const int line = od::OutdoorCode(spec);
    if (wq3 && line >= 121 && line <= 123 && outdoorCode * 1.3 < totalCode)
        return american ? 59.0 : 15.0;
    return od::HeatWaterMin(spec);
}
} // namespace

// Tests the system-wide design values in seven steps and does not stop at the first failure, so
// one call can clear both the temperature flag and the humidity flag. Without a record or a design
// condition nothing is tested, no flag is touched and the result is 0.
int CCalcEngine::CheckDesignTemperatures(const COutDoorSpec* spec)
{
    CDesignCondition* design = Design();
    if (!spec || !design)
        return 0;
    const TempContext tc{m_american != 0};
    const bool doa = TypeName() == QLatin1String("DOA");
    const bool lf = IsType("LF");
    CSetsubiVuvSpec* vuv = m_root->GetVuvSpec();
    // This type counts as water-cooled only when its vuv record exists and says so. The null test
    // must stay ahead of the call that takes the pointer.
    const bool lhWater = IsType("LH") && vuv && vuv::PairedWithWaterCooled(vuv);
    const bool water = IsType("WQ3") || IsType("WK") || lhWater;
    const QString model = spec->GetModelName();
    bool failed = false;
    // Clears the flag and remembers the failure but does not leave the method, so the later steps
    // still run. Clearing the same byte twice is harmless.
    auto fail = [&](int byte) {
        ClearFlag(byte);
        failed = true;
    };

    // 1. Cooling indoor.
    const double coolIndoor = tc.F(doa ? design->m_coolOutdoorWb : design->m_coolIndoorWb);
    // Under DOA coolIndoor holds the outdoor wet bulb, so there the record's indoor range bounds
    // outdoor air. CheckOutdoorModelRules pairs the values with the ranges in the same way for its
    // DOA units.
    if (TempOutside(coolIndoor, od::CoolIndoorMin(spec), od::CoolIndoorMax(spec)))
        fail(14);

    // 2. Cooling outdoor.
    if (!water) {
        const double ts = tc.F(design->m_coolOutdoorDb);
        if (m_hasFreshAirIntake && !lf) {
            // These limits are fixed in Celsius, so the stored field is compared and not ts. On an
            // American system 30 C would otherwise be tested as 86 and fail against 43.
            if (TempOutside(design->m_coolOutdoorDb, 21.0, 43.0))
                fail(14);
        } else if (SameText(model, "TAVN-P48NHMU") && (HasIndoorModelPrefix(m_root, QStringLiteral("ROKA-P"), 6) ||
                                                       HasIndoorModelPrefix(m_root, QStringLiteral("ROKA-P"), 8))) {
            // Only the lower bound is replaced by a literal; the upper one still comes from the
            // record. With ts in Fahrenheit, 50.0 is the same temperature as the 10 degrees
            // Celsius of the next branch: 10 * 1.8 + 32 = 50.
            if (TempOutside(ts, 50.0, od::CoolOutdoorMax(spec)))
                fail(14);
        } else if ((SameText(model, "TAVN-P100VHM") || SameText(model, "TAVN-P125VHM") ||
                    SameText(model, "TAVN-P140VHM") || SameText(model, "TAVN-P112YHM")) &&
                   (HasIndoorModelPrefix(m_root, QStringLiteral("ROKA-P"), 20) ||
                    HasIndoorModelPrefix(m_root, QStringLiteral("ROKA-P"), 25))) {
            if (TempOutside(ts, 10.0, od::CoolOutdoorMax(spec)))
                fail(14);
        } else {
            // The general case works on model families, so the name is split and the capacity
            // digits drop out of the comparison. The exact model names above must be tried first,
            // because the first matching branch decides alone.
            QString prefix, letters;
            SplitModel(model, prefix, letters);
            QString area;
            ReadSettingArea(area);
            if ((SameText(prefix, "TAVK-P") || SameText(prefix, "TAVK-EP")) &&
                (SameText(letters, "YHM") || SameText(letters, "YSHM")) && SameText(area, "Middle East")) {
                // The record's lower bound stays and only the upper one is replaced. Both literals
                // are one temperature: 52 * 1.8 + 32 = 125.6.
                if (TempOutside(ts, od::CoolOutdoorMin(spec), m_american ? 125.6 : 52.0))
                    fail(14);
            } else if (SameText(prefix, "TAVC-P") && SameText(letters, "YKA")) {
                if (TempOutside(ts, od::CoolOutdoorMin(spec), od::CoolOutdoorMax(spec)))
                    fail(14);
                if (HasPlacedIndoorModel(m_root, QStringLiteral("RONE-P20VMA2-E")) &&
                    (od::CoolOutdoorMin(spec) < 10.0 || design->m_coolOutdoorDb > 49.0))
                    fail(14);
            } else if (TempOutside(Cut(ts), od::CoolOutdoorMin(spec), od::CoolOutdoorMax(spec))) {
                fail(14);
            }
        }
    }

    // 3. Heating indoor.
    if (!od::CoolingOnly(spec)) {
        // Cutting to tenths works downwards, so it helps at the upper bound and not at the lower
        // one. Against a maximum of 27.0 a value of 27.06 becomes 27.0 and passes; against a
        // minimum of 15.0 a value of 14.97 becomes 14.9 and fails.
        const double t = Cut(tc.F(doa ? design->m_heatOutdoorDb : design->m_heatIndoorDb));
        if (TempOutside(t, od::HeatIndoorMin(spec), od::HeatIndoorMax(spec)))
            fail(14);
    }

    // 4. Water temperatures.
    if (water) {
        // Water-cooled systems are judged by their inlet water here instead of by outdoor air,
        // which steps 2 and 5 skip for them. The minimum may be stricter than the record's, since
        // it depends on the connected codes as well.
        const double heatMin = HeatingWaterMinimum(IsType("WQ3"), spec, OutdoorCode(), TotalCode(), m_american);
        if (TempOutside(Cut(tc.F(design->m_coolInletWater)), od::CoolWaterMin(spec), od::CoolWaterMax(spec)))
            fail(14);
        if (TempOutside(Cut(tc.F(design->m_heatInletWater)), heatMin, od::HeatWaterMax(spec)))
            fail(14);
    }

    // 5. Heating outdoor.
    if (!water && !od::CoolingOnly(spec)) {
        const double t = tc.F(design->m_heatOutdoorWb);
        double lo = 0.0, hi = 0.0;
        // A row found for this model and this span of indoor codes takes the place of the record's
        // heating range. lo and hi are read only after a hit, and the value is then compared
        // without being cut to tenths.
        if (CCorvalisApp::Current().m_restrictPipeTable.FindTempRow(model, m_minIndoorCode, m_maxIndoorCode, &lo, &hi)) {
            if (TempOutside(t, lo, hi))
                fail(14);
        } else if (TempOutside(Cut(t), od::HeatOutdoorMin(spec), od::HeatOutdoorMax(spec))) {
            fail(14);
        }
    }

    // 6. Fresh-air units in heating.
    if (m_hasFreshAirIntake && !lf && TempOutside(design->m_heatOutdoorDb, -10.0, 20.0))
        fail(14);

    // 7. Close control humidity.
    if (IsType("LH") && !CloseControlHumidityHolds(design->m_coolIndoorRh))
        fail(47);
    // The result only says that something failed; which rule it was can be read from the flags
    // alone.
    return failed ? 1 : 0;
}

// Applies the rules to the values stored on the devices themselves, not to the shared design
// condition. The walk is depth first with children ahead of their parent, and the first failure
// ends it, so at most one flag is cleared per call and a failing indoor unit hides a failing
// outdoor unit above it.
int CCalcEngine::CheckOutdoorModelRules(CDevice* device, const COutDoorSpec* spec)
{
    if (!device || !spec)
        return 0;
    if (CDeviceArray* children = ChildrenOf(device)) {
        for (CDevice* child : *children)
            if (CheckOutdoorModelRules(child, spec))
                return 1;
    }
    const TempContext tc{m_american != 0};
    const QString model = spec->GetModelName();
    const int type = device->GetDeviceType();
    const bool lf = IsType("LF");

    if (type == kDeviceTypeOutdoor) {
        COutDoorAttribute* attr = OutdoorAttrOf(device);
        if (!attr)
            return 0;
        CSetsubiVuvSpec* vuv = device->GetVuvSpec();
        const bool water = IsType("WQ3") || IsType("WK") || (IsType("LH") && vuv && vuv::PairedWithWaterCooled(vuv));
        if (!water) {
            // Values are compared here without the cut to tenths, so only the tolerance inside
            // TempOutside absorbs what a unit conversion leaves behind.
            const double ts = tc.F(attr->m_dCoolingDryBulb);
            bool bad = false;
            if (SameText(model, "TAVN-P48NHMU") && (HasIndoorModelPrefix(m_root, QStringLiteral("ROKA-P"), 6) ||
                                                    HasIndoorModelPrefix(m_root, QStringLiteral("ROKA-P"), 8))) {
                bad = TempOutside(ts, 50.0, od::CoolOutdoorMax(spec));
            } else if ((SameText(model, "TAVN-P100VHM") || SameText(model, "TAVN-P125VHM") ||
                        SameText(model, "TAVN-P140VHM") || SameText(model, "TAVN-P112YHM")) &&
                       (HasIndoorModelPrefix(m_root, QStringLiteral("ROKA-P"), 20) ||
                        HasIndoorModelPrefix(m_root, QStringLiteral("ROKA-P"), 25))) {
                bad = TempOutside(ts, 10.0, od::CoolOutdoorMax(spec));
            } else {
                QString prefix, letters, area;
                SplitModel(model, prefix, letters);
                ReadSettingArea(area);
                if ((SameText(prefix, "TAVK-P") || SameText(prefix, "TAVK-EP")) &&
                    (SameText(letters, "YHM") || SameText(letters, "YSHM")) && SameText(area, "Middle East"))
                    bad = TempOutside(ts, od::CoolOutdoorMin(spec), m_american ? 125.6 : 52.0);
                else
                    bad = TempOutside(ts, od::CoolOutdoorMin(spec), od::CoolOutdoorMax(spec));
            }
            // Heating is looked at only if cooling has passed and the record can heat. As in the
            // system-wide check, a table row takes precedence over the record's own range.
            if (!bad && !od::CoolingOnly(spec)) {
                const double t = tc.F(attr->m_dHeatingWetBulb);
                double lo = 0.0, hi = 0.0;
                if (CCorvalisApp::Current().m_restrictPipeTable.FindTempRow(model, m_minIndoorCode, m_maxIndoorCode,
                                                                            &lo, &hi))
                    bad = TempOutside(t, lo, hi);
                else
                    bad = TempOutside(t, od::HeatOutdoorMin(spec), od::HeatOutdoorMax(spec));
            }
            if (bad) {
                ClearFlag(kRuleDesignCondition);
                return 1;
            }
        } else {
            const double heatMin = HeatingWaterMinimum(IsType("WQ3"), spec, OutdoorCode(), TotalCode(), m_american);
            if (TempOutside(tc.F(attr->m_dCoolingInletWater), od::CoolWaterMin(spec), od::CoolWaterMax(spec)) ||
                TempOutside(tc.F(attr->m_dHeatingInletWater), heatMin, od::HeatWaterMax(spec))) {
                ClearFlag(kRuleDesignCondition);
                return 1;
            }
        }
        return 0;
    }

    // Other device types carry no temperatures to test; their children have already been visited
    // above.
    if (type != kDeviceTypeIndoor)
        return 0;
    CIndoorAttribute* ia = IndoorAttrOf(device);
    CInDoorSpec* ispec = IndoorSpecOf(device);
    if (!ia)
        return 0;
    // Without an indoor record a unit cannot be recognised as fresh air and falls through to the
    // ordinary tests below.
    if (ispec && id::FreshAir(ispec) && !lf) {
        // Fixed Celsius limits again, so the stored values are compared unconverted. A fresh-air
        // unit leaves through this block and is never tested against the record's indoor ranges.
        if (TempOutside(ia->m_dOutdoorCoolingDryBulb, 21.0, 43.0) ||
            TempOutside(ia->m_dOutdoorHeatingDryBulb, -10.0, 20.0)) {
            ClearFlag(kRuleDesignCondition);
            return 1;
        }
        const bool single = m_indoorCount == 1;
        // A sole indoor unit with one of these pairings of model and code has a tighter heating
        // limit. At -7 degrees it passes the -10 to 20 range above and fails here, while exactly
        // -5 still passes.
        const bool special = single && ((SameText(model, "TAVN-P48NHMU") && m_totalIndoorCodeImperial == 54) ||
                                         ((SameText(model, "TAVN-P125VHM") || SameText(model, "TAVN-P125YHM")) &&
                                          m_totalIndoorCode == 140));
        if (special && ia->m_dOutdoorHeatingDryBulb < -5.0) {
            ClearFlag(kRuleDesignCondition);
            return 1;
        }
        return 0;
    }
    if (TypeName() == QLatin1String("DOA")) {
        // Four values are tested because both the dry and the wet bulb of the outdoor air matter:
        // cooling wet bulb and heating dry bulb go against the record's indoor ranges, the other
        // two against its outdoor ranges.
        if (TempOutside(tc.F(ia->m_dOutdoorCoolingDryBulb), od::CoolOutdoorMin(spec), od::CoolOutdoorMax(spec)) ||
            TempOutside(tc.F(ia->m_dOutdoorCoolingWetBulb), od::CoolIndoorMin(spec), od::CoolIndoorMax(spec)) ||
            TempOutside(tc.F(ia->m_dOutdoorHeatingWetBulb), od::HeatOutdoorMin(spec), od::HeatOutdoorMax(spec)) ||
            TempOutside(tc.F(ia->m_dOutdoorHeatingDryBulb), od::HeatIndoorMin(spec), od::HeatIndoorMax(spec))) {
            ClearFlag(kRuleDesignCondition);
            return 1;
        }
        return 0;
    }
    if (TempOutside(tc.F(ia->m_dIndoorCoolingWetBulb), od::CoolIndoorMin(spec), od::CoolIndoorMax(spec)) ||
        (!od::CoolingOnly(spec) &&
         TempOutside(tc.F(ia->m_dIndoorHeatingDryBulb), od::HeatIndoorMin(spec), od::HeatIndoorMax(spec)))) {
        ClearFlag(kRuleDesignCondition);
        return 1;
    }
    if (IsType("LH")) {
        // The humidity is derived from the unit's own dry and wet bulb, whereas the system-wide
        // check reads a stored humidity. The temperatures are passed on unconverted. This point is
        // reached only after the temperature test has passed, so a unit clears one flag or the
        // other, not both.
        const int rh = RelativeHumidityByRoutine(ia->m_dIndoorCoolingDryBulb, ia->m_dIndoorCoolingWetBulb);
        if (!CloseControlHumidityHolds(rh)) {
            ClearFlag(kRuleCloseControlHumidity);
            return 1;
        }
    }
    return 0;
}

// The plain form of the check: it uses the record's ranges alone, with no exceptions by model,
// table or system type. The device is tested before its children and the first failure ends the
// walk. A device without attributes is passed over, but its children are still visited.
int CCalcEngine::CheckTemperatureRange(CDevice* device, const COutDoorSpec* spec)
{
    if (!device || !spec)
        return 0;
    const TempContext tc{m_american != 0};
    if (device->GetDeviceType() == kDeviceTypeOutdoor) {
        if (COutDoorAttribute* attr = OutdoorAttrOf(device)) {
            if (TempOutside(tc.F(attr->m_dCoolingDryBulb), od::CoolOutdoorMin(spec), od::CoolOutdoorMax(spec)) ||
                TempOutside(tc.F(attr->m_dHeatingWetBulb), od::HeatOutdoorMin(spec), od::HeatOutdoorMax(spec))) {
                ClearFlag(kRuleDesignCondition);
                return 1;
            }
        }
    } else if (CIndoorAttribute* ia = IndoorAttrOf(device)) {
        if (TempOutside(tc.F(ia->m_dIndoorCoolingWetBulb), od::CoolIndoorMin(spec), od::CoolIndoorMax(spec)) ||
            TempOutside(tc.F(ia->m_dIndoorHeatingDryBulb), od::HeatIndoorMin(spec), od::HeatIndoorMax(spec))) {
            ClearFlag(kRuleDesignCondition);
            return 1;
        }
    }
    if (CDeviceArray* children = ChildrenOf(device)) {
        for (CDevice* child : *children)
            if (CheckTemperatureRange(child, spec))
                return 1;
    }
    return 0;
}

int CCalcEngine::CheckMultiSplitDesignTemperatures(const COutDoorSpec* spec)
{
    CDesignCondition* design = Design();
    if (!spec || !design)
        return 0;
    const TempContext tc{m_american != 0};
    bool bad = TempOutside(tc.F(design->m_coolOutdoorDb), od::CoolOutdoorMin(spec), od::CoolOutdoorMax(spec)) ||
               TempOutside(tc.F(design->m_coolIndoorWb), od::CoolIndoorMin(spec), od::CoolIndoorMax(spec));
    // A range with both bounds at zero is skipped, since testing it would fail practically any
    // temperature. One zero bound is not enough to skip: a range of 0 to 20 is still tested.
    if (od::HeatOutdoorMin(spec) != 0.0 || od::HeatOutdoorMax(spec) != 0.0)
        bad = bad || TempOutside(tc.F(design->m_heatOutdoorWb), od::HeatOutdoorMin(spec), od::HeatOutdoorMax(spec));
    if (od::HeatIndoorMin(spec) != 0.0 || od::HeatIndoorMax(spec) != 0.0)
        bad = bad || TempOutside(tc.F(design->m_heatIndoorDb), od::HeatIndoorMin(spec), od::HeatIndoorMax(spec));
    if (bad) {
        ClearFlag(kRuleDesignCondition);
        return 1;
    }
    return 0;
}
