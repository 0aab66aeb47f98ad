// Capacities of the packaged multi-split series (GUHU, TU, DLV) and of the
// dedicated outdoor-air systems, from their combination tables.
#include <algorithm>
#include <cmath>

#include "calclib/engines/CalcEngine.h"
#include "calclib/engines/EngineModel.h"
#include "calclib/interface/CorvalisApp.h"
#include "framework/CapacityUnits.h"
#include "calclib/interface/LibrarySettings.h"

using namespace engine;

namespace {

// Straight line through lower at lowerW and upper at lowerW + width. It does not clamp, so a w
// outside that span extrapolates; callers that want a flat end must test for it first.
double Lerp(double lower, double upper, double w, double lowerW, double width)
{
    return lower + (upper - lower) * (w - lowerW) / width;
}
} // namespace

// ---------------------------------------------------------------- formulas ---

double DlvMultiCoolTempFactor(double t, double w)
{
    // Up to 18 outdoors the factor depends on w alone: w = 19 gives 0.975 + 0.025 = 1.0.
    if (t <= 18.0)
        return 0.975 + 0.025 * (w - 18.0);
    // Only an upper limit is needed here, since t is already above 18. Each cNN below is the
    // factor at wet bulb NN, and w picks the two neighbours to blend. For t = 35 and w = 19, c18 =
    // 0.9759 and c20 = 1.0259, which gives 1.0009.
    t = std::min(t, 46.0);
    const double c18 = 1.4379 - 0.0132 * t;
    const double c20 = 1.4879 - 0.0132 * t;
    const double c22 = 1.5379 - 0.0132 * t;
    const double c24 = 1.5814 - 0.0129 * t;
    const double c26 = 1.6329 - 0.0129 * t;
    if (w <= 20.0)
        return Lerp(c18, c20, w, 18.0, 2.0);
    if (w <= 22.0)
        return Lerp(c20, c22, w, 20.0, 2.0);
    if (w <= 24.0)
        return Lerp(c22, c24, w, 22.0, 2.0);
    // The outer segments also serve w below 18 and above 26, where they extrapolate.
    return Lerp(c24, c26, w, 24.0, 2.0);
}

double DlvMultiHeatTempFactor(double t, double w)
{
    // The three values are the factors at w = 15, 20 and 26 for this t, and the coefficients
    // change at t = 4.5. Neither t nor w is clamped. For t = 6 and w = 20 the last line reduces to
    // g20 = 0.1512 + 0.8514 = 1.0026.
    double g15, g20, g26;
    if (t > 4.5) {
        g15 = 0.0257 * t + 0.8843;
        g20 = 0.0252 * t + 0.8514;
        g26 = 0.0262 * t + 0.7971;
    } else {
        g15 = 0.011 * t + 0.7403;
        g20 = 0.0124 * t + 0.7141;
        g26 = 0.0141 * t + 0.6814;
    }
    if (w < 20.0)
        return g20 + (g15 - g20) * (20.0 - w) * 0.2;
    return g26 + (g20 - g26) * (26.0 - w) / 6.0;
}

double DlvMultiCoolPipeFactor(int k, double l, bool american)
{
    // k is the indoor unit's code, and the two regions use different code sets, so k and american
    // must come from the same region setting. A k in neither list leaves f at 0, which makes the
    // corrected capacity 0.
    double f = 0.0;
    if (american) {
        const double e = 0.0027 * l;
        if (k == 6 || k == 9)
            f = 1.0204 - e;
        else if (k == 12 || k == 15 || k == 18)
            f = 1.0192 - e;
        else if (k == 24)
            f = 1.0158 - 0.0021 * l;
    } else if (k == 15 || k == 20 || k == 22 || k == 25) {
        f = 1e-6 * l * l * l - 8e-5 * l * l - 0.0015 * l + 1.0094;
    } else if (k == 35 || k == 42 || k == 50) {
        f = 4e-7 * l * l * l - 9e-6 * l * l - 0.0029 * l + 1.0143;
    } else if (k == 60) {
        f = 2e-7 * l * l * l - 5e-6 * l * l - 0.0016 * l + 1.008;
    } else if (k == 71) {
        f = 7e-7 * l * l * l - 3e-5 * l * l - 0.0019 * l + 1.01;
    }
    // The curves start slightly above 1 at short lengths, for example 1.0094 at l = 0 for k = 25.
    // The cap keeps a short pipe from raising the capacity.
    return std::min(f, 1.0);
}

double DlvMultiHeatPipeFactor(double l, bool american)
{
    // Linear in the American form: l = 50 gives 1.0046 - 0.03 = 0.9746. The other form is a cubic
    // that starts at 1.003, so both need the cap below.
    const double f = american ? 1.0046 - 0.0006 * l : -4.6e-10 * l * l * l + 1.408e-7 * l * l - 0.0006106 * l + 1.003;
    return std::min(f, 1.0);
}

double TenzaroCoolTempFactor(double t, double w)
{
    // Unlike the DLV multi curves, t is held at both ends, so colder or hotter air gives the
    // factor of the limit. For t = 35 and w = 19, c18 = 0.9881 and c20 = 1.0686 blend to about
    // 1.028.
    t = std::clamp(t, -5.0, 46.0);
    const double c16 = 1.0575 - 0.0012 * t - 0.0001 * t * t;
    const double c18 = 1.1211 - 0.0003 * t - 0.0001 * t * t;
    const double c20 = 1.1946 - 0.0001 * t - 0.0001 * t * t;
    const double c22 = 1.2709 - 0.0009 * t - 0.0001 * t * t;
    // Flat at and below 16, while w above 22 runs on along the last segment.
    if (w <= 16.0)
        return c16;
    if (w <= 18.0)
        return Lerp(c16, c18, w, 16.0, 2.0);
    if (w <= 20.0)
        return Lerp(c18, c20, w, 18.0, 2.0);
    return Lerp(c20, c22, w, 20.0, 2.0);
}

double TenzaroHeatTempFactor(double t, double w)
{
    // After the clamp the three ranges of t cover -15 to 16, and each range sets all three values
    // for w = 15, 20 and 25.
    t = std::clamp(t, -15.0, 16.0);
    double h15, h20, h25;
    const double t2 = t * t, t3 = t2 * t, t4 = t3 * t;
    if (t <= 0.0) {
        h15 = 0.7732 + 0.0168 * t + 0.0004 * t2;
        h20 = 0.7392 + 0.0136 * t + 0.0002 * t2;
        h25 = 0.699 + 0.0122 * t + 0.0002 * t2;
    } else if (t <= 5.0) {
        h15 = 0.7759 + 0.0048 * t + 0.0143 * t2 + 0.0014 * t3 - 0.0005 * t4;
        h20 = 0.7395 + 0.0525 * t - 0.0479 * t2 + 0.0204 * t3 - 0.0022 * t4;
        h25 = 0.6993 + 0.0337 * t - 0.0246 * t2 + 0.0101 * t3 - 0.0009 * t4;
    } else {
        h15 = 0.87 + 0.0275 * t - 0.0001 * t2;
        h20 = 0.84 + 0.0265 * t - 0.0001 * t2;
        h25 = 0.765 + 0.033 * t - 0.0004 * t2;
    }
    // Both lines divide by a span of 5, written as * 0.2, and meet at w = 20, where the second one
    // yields h20. Outside 15 to 25 they extrapolate.
    if (w < 20.0)
        return h20 + (h15 - h20) * (20.0 - w) * 0.2;
    return h25 + (h20 - h25) * (25.0 - w) * 0.2;
}

double TenzaroCoolPipeFactor(int a, double l, int c)
{
    // a is the total indoor code, c the outdoor capacity code and l the equivalent length. Code
    // 140 has its own set of five length curves, belonging to a = 22, 70, 105, 140 and 185;
    // between them the factor is interpolated over a. With a = 46 and l = 50, m[0] = 0.92475 and
    // m[1] = 0.9137 are met halfway, 24 of 48, giving about 0.919.
    double f;
    if (c == 140) {
        const double m[5] = {3.9e-6 * l * l - 0.002 * l + 1.015, 5e-6 * l * l - 0.0023 * l + 1.0162,
                             6e-6 * l * l - 0.0026 * l + 1.0172, 7e-6 * l * l - 0.003 * l + 1.02,
                             9e-6 * l * l - 0.0033 * l + 1.0217};
        if (a <= 22)
            f = m[0];
        else if (a >= 185)
            f = m[4];
        else if (a < 70)
            f = Lerp(m[0], m[1], a, 22, 48);
        else if (a < 105)
            f = Lerp(m[1], m[2], a, 70, 35);
        else if (a < 140)
            f = Lerp(m[2], m[3], a, 105, 35);
        else
            f = Lerp(m[3], m[4], a, 140, 45);
    } else {
        // The set for the other outdoor codes belongs to a = 25, 78, 116, 155 and 202. The widths
        // passed to Lerp are the gaps between these points, so a changed point means changing its
        // comparison and both adjoining widths.
        const double g[5] = {3e-6 * l * l - 0.002 * l + 1.0149, 6e-6 * l * l - 0.0024 * l + 1.0171,
                             2e-6 * l * l - 0.0025 * l + 1.0165, 6e-6 * l * l - 0.0034 * l + 1.0244,
                             6e-6 * l * l - 0.0036 * l + 1.0271};
        if (a <= 25)
            f = g[0];
        else if (a >= 202)
            f = g[4];
        else if (a < 78)
            f = Lerp(g[0], g[1], a, 25, 53);
        else if (a < 116)
            f = Lerp(g[1], g[2], a, 78, 38);
        else if (a < 155)
            f = Lerp(g[2], g[3], a, 116, 39);
        else
            f = Lerp(g[3], g[4], a, 155, 47);
    }
    return std::min(f, 1.0);
}

// The cap holds the factor at 1 up to a length of about 6.8; l = 50 gives 0.9741.
double TenzaroHeatPipeFactor(double l) { return std::min(1.0041 - 0.0006 * l, 1.0); }

// --------------------------------------------------------- GUHU and TU ---

bool CCalcEngine::CalcMultiSplitTempCorrection()
{
    // Finds a rated base, then temperature and pipe factors, then writes each unit's capacities.
    // m_furthestEquivalent must already be computed. A false return comes before any unit or
    // revision value is written.
    COutDoorSpec* spec = OutdoorSpecOf(m_root);
    COutDoorAttribute* attr = OutdoorAttrOf(m_root);
    CDesignCondition* design = Design();
    if (!spec || !attr)
        return false;
    const CRatingDataTable& rating = CCorvalisApp::Current().m_ratingDataTable;
    const QString model = spec->GetModelName();
    const QString type = TypeName();
    CDevice* first = FirstChild(m_root);
    const bool distribution = TypeOf(first) == kDeviceTypeDistribution;

    double rc = 0.0, rh = 0.0;
    // An indoor unit directly on the outdoor unit is rated as a pair by model names, and a missing
    // pair ends the calculation. TU with a distribution pipe starts from the outdoor unit's own
    // rating, which is shared out by code further down.
    if (TypeOf(first) == kDeviceTypeIndoor) {
        CInDoorSpec* is = IndoorSpecOf(first);
        if (!is || !rating.GetRatedCapacity(model, is->GetModelName(), rc, rh))
            return false;
    } else if (IsType("TU") && distribution) {
        rc = Rated(spec, kRatedCool, m_american);
        rh = Rated(spec, kRatedHeat, m_american);
    }

    double tfC = 1.0, tfH = 1.0, pfC = 1.0, pfH = 1.0;
    const bool correct = m_capacityCorrect == 0;
    if (correct) {
        // With individual design conditions these stay at 1 here, and the loop below looks them up
        // for each unit instead.
        if (!m_individualDesign && design) {
            tfC = rating.GetCoolTempCorrection(type, design->m_coolIndoorWb, design->m_coolOutdoorDb, model);
            tfH = rating.GetHeatTempCorrection(type, design->m_heatIndoorDb, design->m_heatOutdoorWb, model);
        }
        // Adds the outdoor unit's own pipe and bends to the furthest length. The pipe factors
        // below read this total, not m_furthestEquivalent.
        m_furthestEquivalentTotal = m_furthestEquivalent + attr->m_dPipeLength + attr->m_nBends * od::BendEquivalent(spec);
        const double r = m_furthestEquivalentTotal;
        // At r = 5 this is practically 1, so the step from the uncorrected range causes no visible
        // jump; at r = 50 it is about 0.973.
        auto heatPipe = [r] { return 5.153e-8 * r * r - 0.0006059 * r + 1.003; };
        if (IsType("GUHU")) {
            if (r > 5.0) {
                // Reaches exactly 1 at r = 5 and falls by 0.01 per unit of length, so r = 25 gives
                // 0.8.
                pfC = (105.0 - r) * 0.01;
                pfH = heatPipe();
            }
        } else if (SameText(model, "TAZL-RP250YHM-A")) {
            // This one model has its own curves, and its cooling and heating corrections start at
            // different lengths, 7.5 and 10.
            if (r > 7.5)
                pfC = 2.37e-6 * r * r - 0.00187 * r + 1.02;
            if (r > 10.0)
                pfH = 1.24e-6 * r * r - 0.000709 * r + 1.01;
        } else if (r > 5.0) {
            int k = od::CapacityCode(spec);
            // In the American form some models borrow the curve of code 50 or 71 by a fragment of
            // their name; the rest keep their own capacity code.
            if (m_american) {
                if (model.contains(QLatin1String("-A12")) || model.contains(QLatin1String("-A18")) ||
                    model.contains(QLatin1String("-A42")) || model.contains(QLatin1String("-HA30")) ||
                    model.contains(QLatin1String("-HA36")))
                    k = 50;
                else if (model.contains(QLatin1String("-A24")) || model.contains(QLatin1String("-A30")) ||
                         model.contains(QLatin1String("A36")))
                    k = 71;
            }
            // c doubles as the marker for a code without a curve: every listed curve has a nonzero
            // c, so c = 0 means pfC stays 1. A new curve must keep c nonzero. For k = 71 and r =
            // 30 the result is 0.0009 - 0.07512 + 1.013 = 0.93878.
            double a = 0.0, b = 0.0, c = 0.0;
            switch (k) {
            case 35: case 60: a = 4.522e-6; b = 0.001666; c = 1.008; break;
            case 50: a = 1.114e-5; b = 0.003136; c = 1.015; break;
            case 71: a = 1e-6; b = 0.002504; c = 1.013; break;
            case 100: a = 8.754e-6; b = 0.003005; c = 1.014; break;
            case 125: a = 1.282e-5; b = 0.003846; c = 1.018; break;
            case 140: a = 1.872e-5; b = 0.004842; c = 1.022; break;
            case 170: case 200: case 250: a = 8.983e-6; b = 0.003026; c = 1.014; break;
            default: break;
            }
            pfC = c != 0.0 ? a * r * r - b * r + c : 1.0;
            pfH = heatPipe();
        }
    }

    double sumC = 0.0, sumC2 = 0.0, sumH = 0.0, sumH2 = 0.0;
    // The units hang one level lower when a distribution pipe is present. Only direct children of
    // this parent are visited.
    CDevice* parent = distribution ? first : m_root;
    if (CDeviceArray* units = ChildrenOf(parent)) {
        for (CDevice* unit : *units) {
            CIndoorAttribute* ia = IndoorAttrOf(unit);
            CInDoorSpec* is = IndoorSpecOf(unit);
            if (!ia || !is)
                continue;
            double r = 0.0;
            const bool rated = rating.GetCombinationValue(model, is->GetModelName(), r);
            if (rated && r > 0.0) {
                const double db = m_individualDesign ? ia->m_dIndoorCoolingDryBulb : (design ? design->m_coolIndoorDb : 27.0);
                const double wb = m_individualDesign ? ia->m_dIndoorCoolingWetBulb : (design ? design->m_coolIndoorWb : 19.0);
                // The table ratio holds for 27 dry bulb and 19 wet bulb. Each degree of dry bulb
                // adds 0.04 and each degree of wet bulb takes 0.06, with a cap so that sensible
                // never exceeds total cooling. A ratio of 0.75 at 26 and 18 becomes 0.75 - 0.04 +
                // 0.06 = 0.77.
                r = std::min(1.0, r + (db - 27.0) * 0.04 - (wb - 19.0) * 0.06);
            } else {
                r = 0.0;
            }
            // A unit without a rating row has no sensible share: it says so,
            // as a DLV unit does.
            if (!rated)
                unit->m_dwCalcFlags |= 4;
            // Overwrites the shared tfC and tfH, so after the loop they hold the last unit's
            // factors unless the distribution mean below replaces them.
            if (correct && m_individualDesign) {
                tfC = rating.GetCoolTempCorrection(type, ia->m_dIndoorCoolingWetBulb, attr->m_dCoolingDryBulb, model);
                tfH = rating.GetHeatTempCorrection(type, ia->m_dIndoorHeatingDryBulb, attr->m_dHeatingWetBulb, model);
            }
            double cooling, heating;
            if (distribution) {
                // A unit with code 50 in a total of 125 gets 0.4 of the corrected outdoor rating.
                // The test avoids dividing by a zero total.
                const double share = m_totalIndoorCode > 0 ? double(is->m_capacityCode) / m_totalIndoorCode : 0.0;
                cooling = rc * tfC * pfC * share;
                heating = rh * tfH * pfH * share;
                unit->m_dwCalcFlags |= 4;
                if (m_individualDesign) {
                    sumC += tfC;
                    sumC2 += tfC * tfC;
                    sumH += tfH;
                    sumH2 += tfH * tfH;
                }
            } else {
                cooling = pfC * tfC * rc;
                heating = pfH * tfH * rh;
            }
            ia->m_dCoolingCapacity = RatedToKw(cooling, m_american);
            ia->m_dSensibleCapacity = RatedToKw(cooling * r, m_american);
            ia->m_dHeatingCapacity = RatedToKw(heating, m_american);
        }
    }
    // The revision has room for one factor per mode, so the units' factors are merged into a mean
    // weighted by the factors themselves: 0.9 and 1.1 give (0.81 + 1.21) / 2 = 1.01. The zero
    // tests keep the factor as it is when no unit was counted.
    if (correct && m_individualDesign && distribution) {
        if (sumC != 0.0)
            tfC = sumC2 / sumC;
        if (sumH != 0.0)
            tfH = sumH2 / sumH;
    }
    if (m_revision) {
        RevisionRef rev{m_revision};
        rev.TempCool() = tfC;
        rev.TempHeat() = tfH;
        rev.PipeCool() = pfC;
        rev.PipeHeat() = pfH;
    }
    return true;
}

// ------------------------------------------------------------------ DLV ---

int CCalcEngine::CalcDlvCorrection()
{
    // Relies on m_furthestEquivalentTotal being set beforehand, since the Tenzaro pipe factors
    // read it and nothing here computes it. Returns 0 without a spec or when existing units match
    // no table row, otherwise 1.
    COutDoorSpec* spec = OutdoorSpecOf(m_root);
    CDesignCondition* design = Design();
    if (!spec)
        return 0;
    int codes[8] = {};
    const int count = SortedIndoorCodes(codes);
    const CDlvMultiTable& table = CCorvalisApp::Current().m_dlvMultiTable;
    const QString model = spec->GetModelName();
    const bool correct = m_capacityCorrect == 0;
    double tfC = 1.0, tfH = 1.0;
    // Filled by CorrectMultiSplitUnit: 0 and 1 collect cooling rating times factor squared and
    // times factor, 2 and 3 the same for heating.
    double sums[4] = {};
    CDlvMultiRow row;
    bool found;
    if (od::ConnectionMode(spec) != 0) {
        found = table.FindTenzaroRow(model, count, codes, &row);
        if (!m_individualDesign && design) {
            tfC = TenzaroCoolTempFactor(design->m_coolOutdoorDb, design->m_coolIndoorWb);
            tfH = TenzaroHeatTempFactor(design->m_heatOutdoorWb, design->m_heatIndoorDb);
        }
        // One pipe factor for the whole system, from the furthest length and the total indoor
        // code, is applied to each unit alike.
        const double pfC = TenzaroCoolPipeFactor(m_totalIndoorCode, m_furthestEquivalentTotal, od::CapacityCode(spec));
        const double pfH = TenzaroHeatPipeFactor(m_furthestEquivalentTotal);
        if (m_revision) {
            RevisionRef rev{m_revision};
            rev.PipeCool() = correct ? pfC : 1.0;
            rev.PipeHeat() = correct ? pfH : 1.0;
        }
        CorrectTenzaroUnits(m_root, row, found, tfC, tfH, pfC, pfH, sums);
    } else {
        found = table.FindMultiRow(model, count, codes, &row);
        if (!m_individualDesign && design) {
            tfC = DlvMultiCoolTempFactor(design->m_coolOutdoorDb, design->m_coolIndoorWb);
            tfH = DlvMultiHeatTempFactor(design->m_heatOutdoorWb, design->m_heatIndoorDb);
        }
        // The two 1.0 pipe factors are only fillers: on this route each unit works out its own
        // from its path to the outdoor unit. For that reason no system pipe factor is written to
        // the revision here.
        CorrectDlvMultiUnits(m_root, row, found, tfC, tfH, 1.0, 1.0, sums);
    }
    // Turns the sums into one mean factor per mode. Ratings 2 and 3 with factors 0.9 and 1.1 give
    // 5.25 / 5.1, about 1.029. The sums stay 0 when no row was found or correction is off, and the
    // factor then keeps its value of 1.
    if (m_individualDesign) {
        if (sums[1] > 0.0)
            tfC = sums[0] / sums[1];
        if (sums[3] > 0.0)
            tfH = sums[2] / sums[3];
    }
    if (!found && count > 0)
        ClearFlag(kRuleCombinationNotAllowed);
    if (m_revision) {
        RevisionRef rev{m_revision};
        rev.TempCool() = correct ? tfC : 1.0;
        rev.TempHeat() = correct ? tfH : 1.0;
    }
    return found || count == 0 ? 1 : 0;
}

// Writes one indoor unit's capacities from the table row and adds its weights to sums. perUnitPipe
// decides whether pfC and pfH are used as passed or replaced by factors for this unit's own pipe
// run.
void CCalcEngine::CorrectMultiSplitUnit(CDevice* unit, const CDlvMultiRow& row, bool found, double tfC, double tfH,
                                        double pfC, double pfH, double* sums, bool perUnitPipe)
{
    CIndoorAttribute* ia = IndoorAttrOf(unit);
    CInDoorSpec* is = IndoorSpecOf(unit);
    if (!ia)
        return;
    if (!found) {
        // Without a matching row old results must not survive, so the capacities are zeroed and
        // the unit is marked. It adds nothing to sums.
        ia->m_dCoolingCapacity = 0.0;
        ia->m_dSensibleCapacity = 0.0;
        ia->m_dHeatingCapacity = 0.0;
        unit->m_dwCalcFlags |= 2;
        return;
    }
    const int code = is ? id::Code(is, m_american) : 0;
    double ratedC = 0.0, ratedH = 0.0;
    // The row is matched by code, not by position, so units with equal codes all take the first
    // matching entry. A code that is not in the row leaves both ratings at 0.
    for (int i = 0; i < row.count && i < CDlvMultiRow::kMaxUnits; ++i) {
        if (row.codes[i] == code) {
            ratedC = row.cooling[i];
            ratedH = row.heating[i];
            break;
        }
    }
    double cooling = ratedC, heating = ratedH;
    if (m_capacityCorrect == 0) {
        if (m_individualDesign) {
            COutDoorAttribute* oattr = OutdoorAttrOf(m_root);
            // 35 and 6 stand in when the outdoor unit carries no attributes.
            const double outDb = oattr ? oattr->m_dCoolingDryBulb : 35.0;
            const double outWb = oattr ? oattr->m_dHeatingWetBulb : 6.0;
            tfC = DlvMultiCoolTempFactor(outDb, ia->m_dIndoorCoolingWetBulb);
            tfH = DlvMultiHeatTempFactor(outWb, ia->m_dIndoorHeatingDryBulb);
        }
        sums[0] += ratedC * tfC * tfC;
        sums[1] += ratedC * tfC;
        sums[2] += ratedH * tfH * tfH;
        sums[3] += ratedH * tfH;
        if (perUnitPipe) {
            double l = 0.0;
            int bends = 0;
            // Adds up the path from the unit to the outdoor unit, leaving out the outdoor unit's
            // own pipe. Lengths 4 and 6 with 1 and 2 bends give 10 plus 3 times the bend
            // equivalent.
            for (CDevice* d = unit; d && d != m_root; d = d->m_pParent) {
                l += PipeLengthOf(d);
                bends += BendsOf(d);
            }
            l += bends * BendEquivalent();
            pfC = DlvMultiCoolPipeFactor(code, l, m_american);
            pfH = DlvMultiHeatPipeFactor(l, m_american);
        }
        cooling = ratedC * tfC * pfC;
        heating = tfH * ratedH * pfH;
    }
    // The combination factor is applied to the corrected cooling, so the sensible share follows
    // the temperature and pipe corrections.
    const double r = GetRatedComboFactor(unit);
    ia->m_dCoolingCapacity = RatedToKw(cooling, m_american);
    ia->m_dSensibleCapacity = RatedToKw(cooling * r, m_american);
    ia->m_dHeatingCapacity = RatedToKw(heating, m_american);
}

// Visits the whole tree, children first, and corrects the indoor units with a pipe factor for each
// one. The same sums array is passed down so that it covers the full system.
void CCalcEngine::CorrectDlvMultiUnits(CDevice* device, const CDlvMultiRow& row, bool found, double tfC, double tfH,
                                       double pfC, double pfH, double* sums)
{
    if (!device)
        return;
    if (CDeviceArray* children = ChildrenOf(device))
        for (CDevice* child : *children)
            CorrectDlvMultiUnits(child, row, found, tfC, tfH, pfC, pfH, sums);
    if (device->GetDeviceType() == kDeviceTypeIndoor)
        CorrectMultiSplitUnit(device, row, found, tfC, tfH, pfC, pfH, sums, true);
}

// Same walk as CorrectDlvMultiUnits, but the final false keeps the system-wide pipe factors passed
// in.
void CCalcEngine::CorrectTenzaroUnits(CDevice* device, const CDlvMultiRow& row, bool found, double tfC, double tfH,
                                      double pfC, double pfH, double* sums)
{
    if (!device)
        return;
    if (CDeviceArray* children = ChildrenOf(device))
        for (CDevice* child : *children)
            CorrectTenzaroUnits(child, row, found, tfC, tfH, pfC, pfH, sums);
    if (device->GetDeviceType() == kDeviceTypeIndoor)
        CorrectMultiSplitUnit(device, row, found, tfC, tfH, pfC, pfH, sums, false);
}

// Looks up the uncorrected rating of one unit within the current combination. On 0 the outputs are
// untouched; either pointer may be null.
int CCalcEngine::GetDlvIndoorRatedCapacity(CDevice* indoor, double* cooling, double* heating)
{
    // Must come before id::Code below, which picks the code by m_american. RatedCapacityOfUnit
    // calls this on an engine it has just created.
    UpdateAmericanRegionFlag();
    int codes[8] = {};
    const int count = SortedIndoorCodes(codes);
    COutDoorSpec* spec = OutdoorSpecOf(m_root);
    const QString model = spec ? spec->GetModelName() : ModelOf(m_root);
    const CDlvMultiTable& table = CCorvalisApp::Current().m_dlvMultiTable;
    CDlvMultiRow row;
    const bool found = spec && od::ConnectionMode(spec) == 0 ? table.FindMultiRow(model, count, codes, &row)
                                                              : table.FindTenzaroRow(model, count, codes, &row);
    CInDoorSpec* is = IndoorSpecOf(indoor);
    if (!found || !is)
        return 0;
    const int code = id::Code(is, m_american);
    for (int i = 0; i < row.count && i < CDlvMultiRow::kMaxUnits; ++i) {
        if (row.codes[i] == code) {
            if (cooling)
                *cooling = row.cooling[i];
            if (heating)
                *heating = row.heating[i];
            return 1;
        }
    }
    return 0;
}

// Tells the caller where the rating came from: Pair for a table value, UnitOwn for the unit's own
// record, None when nothing applies. With None the outputs are not written.
IndoorRatingKind RatedCapacityOfUnit(CDevice* root, CDevice* indoor, double* cooling, double* heating)
{
    const QString type = SystemTypeOf(root);
    const bool guhuOrTu = SameText(type, "GUHU") || SameText(type, "TU");
    if (!root || !indoor || !(guhuOrTu || SameText(type, "DLV")))
        return IndoorRatingKind::None;
    CInDoorSpec* is = IndoorSpecOf(indoor);
    if (!is)
        return IndoorRatingKind::None;
    double c = 0.0, h = 0.0;
    bool pair = false;
    if (guhuOrTu) {
        // Only a unit on the outdoor unit itself forms a rated pair; one on a
        // distribution pipe shares the outdoor unit's rating by capacity code.
        COutDoorSpec* os = OutdoorSpecOf(root);
        const QString outdoorModel = os ? os->GetModelName() : ModelOf(root);
        pair = indoor->m_pParent == root &&
               CCorvalisApp::Current().m_ratingDataTable.GetRatedCapacity(outdoorModel, is->GetModelName(), c, h);
    } else {
        // This temporary engine serves only the table lookup, which needs the codes of all indoor
        // units under root.
        CCalcEngine engine(root);
        pair = engine.GetDlvIndoorRatedCapacity(indoor, &c, &h) != 0;
    }
    // The tables and the records rate in BTU/h in the American form.
    QString area;
    ReadSettingArea(area);
    CSystem* system = SystemOf(root);
    // The same region decision must be used for reading the records and for the conversion to kW,
    // or the two would disagree on the unit. -1 is passed when the device has no system.
    const bool american = IsAmericanEngineForm(area, system ? system->GetUlFlag() : -1);
    if (!pair) {
        // Replaces whatever the failed lookup left in c and h.
        c = Rated(is, kRatedCool, american);
        h = Rated(is, kRatedHeat, american);
    }
    if (cooling)
        *cooling = RatedToKw(c, american);
    if (heating)
        *heating = RatedToKw(h, american);
    return pair ? IndoorRatingKind::Pair : IndoorRatingKind::UnitOwn;
}

// ----------------------------------------------------------------- DOAS ---

void CCalcEngine::CalcDoasCapacity(CDevice* outdoor)
{
    // Handles a system with one indoor unit: the outdoor and indoor sides receive the same cooling
    // and heating. m_furthestEquivalentTotal must be set before the call.
    COutDoorSpec* spec = OutdoorSpecOf(outdoor);
    COutDoorAttribute* attr = OutdoorAttrOf(outdoor);
    CDesignCondition* design = Design();
    if (!spec || !attr)
        return;
    CDevice* unit = FirstChild(outdoor);
    // A single controller may sit between the two, in which case the unit is its first child.
    if (TypeOf(unit) == kDeviceTypeSingleController)
        unit = FirstChild(unit);
    CIndoorAttribute* ia = IndoorAttrOf(unit);
    CInDoorSpec* is = IndoorSpecOf(unit);
    const CDoasTable& doas = CCorvalisApp::Current().m_doasTable;
    const QString model = spec->GetModelName();
    const int frequency = Frequency();

    double pfC = 1.0, pfH = 1.0, k = 1.0, capC = 0.0, capH = 0.0;
    bool failed = false;
    const bool correct = m_capacityCorrect == 0;
    if (correct) {
        pfC = doas.GetCoolPipeFactor(model, m_furthestEquivalentTotal, frequency);
        pfH = doas.GetHeatPipeFactor(model, m_furthestEquivalentTotal, frequency);
        const double heatWb = m_individualDesign ? attr->m_dHeatingWetBulb : (design ? design->m_heatOutdoorWb : 6.0);
        k = doas.GetPlainFactor(model, heatWb, frequency);
        // A factor of zero or less counts as a failed lookup and sends the whole calculation to
        // the rated values below.
        failed = pfC <= 0.0 || pfH <= 0.0 || k <= 0.0;
        if (ia && is) {
            const double coolDb = m_individualDesign ? ia->m_dOutdoorCoolingDryBulb : (design ? design->m_coolOutdoorDb : 35.0);
            const double heatDb = m_individualDesign ? ia->m_dOutdoorHeatingDryBulb : (design ? design->m_heatOutdoorDb : 7.0);
            // Despite the method names these are capacities, not multipliers: they are divided by
            // the unit's rated kW to get the temperature factors for the revision. A zero rating
            // gives a factor of 0 instead of a division by zero.
            capC = doas.GetCoolCapacityFactor(model, oa::DoasCoolValue(attr), coolDb, frequency);
            capH = doas.GetHeatCapacityFactor(model, oa::DoasHeatValue(attr), heatDb, frequency);
            if (m_revision) {
                RevisionRef rev{m_revision};
                rev.TempCool() = id::CoolKw(is) != 0.0 ? capC / id::CoolKw(is) : 0.0;
                rev.TempHeat() = id::HeatKw(is) != 0.0 ? capH / id::HeatKw(is) : 0.0;
                rev.PipeCool() = pfC;
                rev.PipeHeat() = pfH;
            }
        } else {
            failed = true;
        }
    }
    if (m_revision)
        RevisionRef{m_revision}.KFactor() = correct ? k : 1.0;

    // Rated values are used both when correction is off and when a lookup failed, but only the
    // failure marks the unit, its parent and the outdoor unit.
    if (!correct || failed) {
        const bool btu = m_unitBtu == 1;
        if (ia && is) {
            ia->m_dCoolingCapacity = RatedKw(is, kRatedCool, btu);
            ia->m_dSensibleCapacity = RatedKw(is, kRatedSensible, btu);
            ia->m_dHeatingCapacity = RatedKw(is, kRatedHeat, btu);
        }
        attr->m_dCoolingCapacity = RatedKw(spec, kRatedCool, btu);
        attr->m_dHeatingCapacity = RatedKw(spec, kRatedHeat, btu);
        if (failed) {
            SetDeviceFlag(unit, 1);
            SetDeviceFlag(unit ? unit->m_pParent : nullptr, 1);
            SetDeviceFlag(outdoor, 1);
        }
    } else {
        // This branch uses ia and is without a test, which holds because a missing one has set
        // failed above. k corrects heating alone.
        const double cooling = capC * pfC;
        const double heating = capH * k * pfH;
        attr->m_dCoolingCapacity = cooling;
        attr->m_dHeatingCapacity = heating;
        ia->m_dCoolingCapacity = cooling;
        ia->m_dHeatingCapacity = heating;
        const double coolDb = m_individualDesign ? ia->m_dOutdoorCoolingDryBulb : (design ? design->m_coolOutdoorDb : 35.0);
        const double coolWb = m_individualDesign ? ia->m_dOutdoorCoolingWetBulb : (design ? design->m_coolOutdoorWb : 24.0);
        const double shf = CalculateSensibleHeatFactor(coolDb, coolWb, id::BypassFactor(is), cooling, id::AirFlow(is));
        // The cap keeps sensible cooling from exceeding the total when the calculated heat factor
        // is above 1.
        ia->m_dSensibleCapacity = cooling * std::min(1.0, shf);
    }
    // Has to stay last, after either path has written the unit's capacities.
    SumBranchCapacities(outdoor);
}
