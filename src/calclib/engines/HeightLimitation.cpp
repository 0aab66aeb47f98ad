/*
 * Tests the heights of one system against the limits of its outdoor model and writes the verdict
 * into the caller's ten-byte flag array. Check sets every flag to 1, reads the settings, the model
 * limits and an optional table row, then takes one branch by system type and clears the flags that
 * fail. F and FA convert and truncate a height before it is compared, and depend on m_american,
 * which Check must set first. StandardExtended splits a failure between a hard flag and a range
 * flag. The return value sums up the flags at the end.
 */
#include "calclib/engines/HeightLimitation.h"

#include <cmath>

#include "calclib/engines/EngineModel.h"
#include "calclib/interface/CorvalisApp.h"
#include "calclib/interface/LibrarySettings.h"
#include "catalogue/SeriesMixedSpec.h"
#include "catalogue/SeriesMixedSpecList.h"
#include "model/DeviceTotalStatus.h"
#include "systems/HeightCondition.h"

using namespace engine;

CHeightLimitCheck::CHeightLimitCheck(CDevice* outdoor, CHeightCondition* heights, BYTE* flags,
                                     const CSeriesMixedSpecList* seriesMix)
    : m_outdoor(outdoor), m_heights(heights), m_flags(flags), m_seriesMix(seriesMix)
{
}

// Feet truncated to hundredths (floor, so negative values go further down),
// divided rather than scaled so that a height at its limit stays at it.
double CHeightLimitCheck::F(double d) const { return m_american ? std::floor(d * 328.084) / 100.0 : d; }
// The sign is dropped before truncating, so both directions give the same figure: 15 m and -15 m
// both become 49.21 ft, whereas F turns -15 m into -49.22.
double CHeightLimitCheck::FA(double d) const
{
    return m_american ? std::floor(std::fabs(d) * 3.28084 * 100.0) / 100.0 : std::fabs(d);
}

// Clears at most one of the two flags. With limits 50 and 90, a height of 60 clears only rangeFlag
// and 95 clears only flag, so rangeFlag stays 1 on a hard failure. A height equal to a limit
// passes it.
void CHeightLimitCheck::StandardExtended(double v, double standard, double extended, int flag, int rangeFlag)
{
    const double x = F(v);
    if (x > extended)
        Clear(flag);
    else if (x > standard)
        Clear(rangeFlag);
}

int CHeightLimitCheck::Check()
{
    if (!m_flags)
        return 2;
    // Done before the remaining early returns, so a result of 2 can come with all ten flags at 1.
    // Callers must look at the return value before the flags.
    for (int i = 0; i < 10; ++i)
        m_flags[i] = 1;
    if (!m_outdoor || !m_heights)
        return 2;
    CSystem* system = SystemOf(m_outdoor);
    QString area;
    ReadSettingArea(area);
    m_american = IsAmericanHeightCheckForm(area, system ? system->GetUlFlag() : 0) ? 1 : 0;
    const QString type = system ? system->GetTypeName() : QString();
    COutDoorSpec* spec = OutdoorSpecOf(m_outdoor);
    COutDoorAttribute* attr = OutdoorAttrOf(m_outdoor);
    if (!spec || !attr)
        return 2;
    CProject* project = ProjectOf(m_outdoor);
    CProjectProperty* property = PropertyOf(project);
    CDesignCondition* design = DesignOf(project);
    const int refrigerant = property ? property->m_refrigerant : CProjectProperty::kRefrigerantCurrent;
    // Without a design condition 35.0 stands in, which leads to the branches for temperatures
    // above 10.
    const double t = design ? design->m_coolOutdoorDb : 35.0;

    int rowThreshold = 0;
    double rowSpread = 0.0, rowController = 0.0, rowBetween = 0.0;
    const bool rowFound = CCorvalisApp::Current().m_restrictPipeTable.FindHeightRow(
        spec->GetModelName(), &rowThreshold, &rowSpread, &rowController, &rowBetween);

    const double O = m_heights->m_outdoor, Hi = m_heights->m_indoorHighest, Lo = m_heights->m_indoorLowest;
    const double C1 = m_heights->m_controllerMain, C2 = m_heights->m_controllerSub;
    const double up = od::UpLimit(spec), down = od::DownLimit(spec);
    const double upExt = od::ExtendedUpLimit(spec), downExt = od::ExtendedDownLimit(spec);
    const double spread = od::SpreadLimit(spec);
    const int code = od::OutdoorCode(spec);
    // Converts without truncating, unlike F. Against a limit of 49.21 ft, 15 m is 49.2126 here and
    // fails, while F gives 49.21 and passes.
    auto feetRaw = [this](double d) { return m_american ? d * 3.28084 : d; };

    if (Same(type, "K") || Same(type, "WK") || Same(type, "ZV")) {
        // A positive spread in the table row takes precedence over the limit of the model.
        const double limit = rowFound && rowSpread > 0.0 ? rowSpread : spread;
        if (feetRaw(Hi - Lo) > limit)
            Clear(0);
        StandardExtended(O - Lo, up, upExt, 1, 7);
        // Compares in metres even under the American flag, and touches flag 2 only, so this case
        // has no extended range.
        auto fourMetres = [&]() {
            if (Hi - O > 4.0)
                Clear(2);
        };
        // A temperature of 0 or below fails this test and the two after it, so it ends at the four
        // metre limit whatever the refrigerant and code.
        if (refrigerant == CProjectProperty::kRefrigerantCurrent && t > 0.0) {
            if ((code == 151 || code == 83 || code == 84 || code == 85) && t <= 10.0)
                fourMetres();
            else
                StandardExtended(Hi - O, down, downExt, 2, 8);
        } else if (refrigerant == 0 && t > 10.0) {
            StandardExtended(Hi - O, down, downExt, 2, 8);
        } else if (code == 101 && t > 0.0) {
            // Code 101 needs only a temperature above 0. At 5 with refrigerant 0 it still gets the
            // model limits, where other codes get four metres.
            StandardExtended(Hi - O, down, downExt, 2, 8);
        } else {
            fourMetres();
        }
    } else if (Same(type, "Q3") || Same(type, "WQ3") || Same(type, "ZVQ3") || type == QLatin1String("HVN")) {
        if (rowFound && rowSpread > 0.0 && rowThreshold <= 0) {
            if (feetRaw(Hi - Lo) > rowSpread)
                Clear(0);
        } else if (F(Hi - Lo) > spread) {
            Clear(0);
        }
        StandardExtended(O - Lo, up, upExt, 1, 7);
        StandardExtended(Hi - O, down, downExt, 2, 8);
        // This limit is held in metres because the differences below are not converted. The
        // model's value is therefore multiplied by 0.3048 under the American flag: 50 becomes
        // 15.24.
        double limit = 0.0;
        if (refrigerant == CProjectProperty::kRefrigerantCurrent)
            limit = 15.0;
        else if (rowFound && rowController > 0.0 && rowThreshold <= 0)
            limit = rowController;
        else
            limit = od::ControllerLimit(spec) * (m_american ? 0.3048 : 1.0);
        // Testing the highest and the lowest unit is enough, since a unit between them cannot be
        // further from C1 than both.
        if (std::fabs(Hi - C1) > limit || std::fabs(Lo - C1) > limit)
            Clear(3);
    } else if (Same(type, "GUHU") || Same(type, "TU")) {
        if (F(O - Hi) > up)
            Clear(1);
        // An indoor unit connected straight to the outdoor unit leaves no height spread to judge,
        // so flag 0 is tested only when the first child is something else.
        if (Same(type, "TU")) {
            CDevice* first = ChildAt(m_outdoor, 0);
            if (first && TypeOf(first) != kDeviceTypeIndoor && F(Hi - Lo) > spread)
                Clear(0);
        }
    } else if (Same(type, "DLV")) {
        const int k = od::ConnectionMode(spec);
        // In mode 0 the outdoor position picks the limit: with Hi 5 and Lo 2, an outdoor height of
        // 0 uses the down limit and one of 3 the up limit.
        const double limit = k != 0 ? spread : (O <= Hi && O <= Lo ? down : up);
        if (F(Hi - Lo) > limit)
            Clear(0);
        if (F(O - Lo) > up)
            Clear(1);
        if (F(Hi - O) > down)
            Clear(2);
        if (k != 0) {
            // Without a first child there is no second branch box to test.
            const bool joint = TypeOf(ChildAt(m_outdoor, 0)) == kDeviceTypeJoint;
            // In this branch C1 and C2 carry the heights of the first and second branch box, and
            // FA makes both limits apply upwards and downwards.
            const double toBox = od::OutdoorToBranchBoxHeightLimit(spec), boxIndoor = od::BranchBoxToIndoorHeightLimit(spec);
            if (FA(O - C1) > toBox)
                Clear(5);
            else if (joint && FA(O - C2) > toBox)
                Clear(5);
            if (FA(Hi - C1) > boxIndoor || FA(Lo - C1) > boxIndoor ||
                (joint && (FA(Hi - C2) > boxIndoor || FA(Lo - C2) > boxIndoor)))
                Clear(6);
        }
    } else if (Same(type, "LH")) {
        // At 10 or below a single limit of 15 m replaces the model limits in both directions, and
        // the range flags 7 and 8 stay set.
        if (t <= 10.0) {
            // Under the American flag the feet are compared with the limit in feet.
            const double limit = F(15.0);
            if (F(O - Hi) > limit)
                Clear(1);
            if (F(Hi - O) > limit)
                Clear(2);
        } else {
            StandardExtended(O - Hi, up, upExt, 1, 7);
            StandardExtended(Hi - O, down, downExt, 2, 8);
        }
    } else if (Same(type, "LF")) {
        StandardExtended(O - Hi, up, upExt, 1, 7);
        StandardExtended(Hi - O, down, downExt, 2, 8);
    } else {
        const int boxes = system ? system->GetTotals().m_nBranchBoxes : 0;
        const CSeriesMixedSpec* row = nullptr;
        if (Same(type, "N") && od::ConnectionMode(spec) == 2 && boxes >= 1 && m_seriesMix) {
            for (size_t i = 0; i < m_seriesMix->size(); ++i) {
                // In these rows m_kind is matched with the number of branch boxes. The loop runs
                // to the end, so the last matching row is used.
                const CSeriesMixedSpec* r = (*m_seriesMix)[i];
                if (r && r->m_kind == boxes && r->m_modelName.compare(spec->GetModelName(), Qt::CaseInsensitive) == 0)
                    row = r;
            }
        }
        if (row) {
            const double rUp = row->m_decimals[0], rDown = row->m_decimals[1], rBox = row->m_decimals[2];
            const double rBetween = row->m_decimals[3], rSpread = row->m_decimals[4];
            if (F(Hi - Lo) > rSpread)
                Clear(0);
            if (F(O - Lo) > rUp)
                Clear(1);
            if (F(Hi - O) > rDown)
                Clear(2);
            // C2 is read only with two or more boxes, here and in the test of flag 6.
            if (boxes >= 2 && FA(C1 - C2) > rBetween)
                Clear(9);
            if (FA(Hi - C1) > rBox || FA(Lo - C1) > rBox || (boxes >= 2 && (FA(Hi - C2) > rBox || FA(Lo - C2) > rBox)))
                Clear(6);
        } else {
            // N systems with branch boxes but no series-mix row keep the general rules.
            const double limit = rowFound && rowSpread > 0.0 ? rowSpread : spread;
            if (F(Hi - Lo) > limit)
                Clear(0);
            StandardExtended(O - Lo, up, upExt, 1, 7);
            StandardExtended(Hi - O, down, downExt, 2, 8);
        }
    }

    // The range flags count too, so a height that is merely in the extended range also returns 1.
    for (int i = 0; i < 10; ++i)
        if (m_flags[i] == 0)
            return 1;
    return 0;
}
