/*
 * Reads a catalogue whose lines are sorted by their first word into rated rows, curve kinds, grid
 * points and limits, then answers look-ups from them. Rated values come from rows that match the
 * models and are flagged for the stored sales region. A temperature correction tries the outdoor
 * model's grid first and, when that gives nothing above zero, falls back on built-in formulas
 * chosen by outdoor name or system type. The TU formulas also need the curve kind from the
 * catalogue, so parsing must come before the look-ups.
 */
#include "calclib/interface/RatingDataTable.h"

#include "calclib/interface/CatalogueReader.h"
#include "calclib/interface/TableLookup.h"
#include "framework/SalesRegion.h"

namespace {
// The indoor key: the name cut before its first "(" (unless that is its first character).
QString IndoorKey(const QString& indoorModel)
{
    // indexOf gives -1 when there is no parenthesis, and both -1 and 0 fail the test below:
    // "AB(2)" becomes "AB", while "(2)AB" and "AB" stay whole.
    const qsizetype paren = indoorModel.indexOf(QLatin1Char('('));
    return paren > 0 ? indoorModel.left(paren) : indoorModel;
}

bool TypeIs(const QString& type, const char* name)
{
    return type.compare(QLatin1String(name), Qt::CaseInsensitive) == 0;
}

enum class Series { None, GuHu, Tu };

// The outdoor name is tested before the system type, so an "HVZ" model counts as TU even in a GUHU
// system. The prefix is case-sensitive, the type is not.
Series SeriesOf(const QString& systemType, const QString& outdoorModel)
{
    if (outdoorModel.startsWith(QLatin1String("HVZ")))
        return Series::Tu;
    if (TypeIs(systemType, "GUHU"))
        return Series::GuHu;
    if (TypeIs(systemType, "TU"))
        return Series::Tu;
    return Series::None;
}

double Hold(double g, double low, double high) { return g < low ? low : (g > high ? high : g); }

double GuHuCool(double h, double g)
{
    // Up to g = 18 the result depends on h alone: 0.975 up to h = 18, 1.0 at 19, 1.025 at 20. The
    // pieces meet at 20, 22 and 24, and above 24 the last one runs on without a cap.
    if (g <= 18.0) {
        if (h <= 18.0)
            return 0.975;
        if (h < 20.0)
            return 1.0 + 0.025 * (h - 19.0);
        if (h < 22.0)
            return 1.05 + 0.025 * (h - 21.0);
        if (h < 24.0)
            return 1.1 + 0.025 * (h - 23.0);
        return 1.15 + 0.025 * (h - 25.0);
    }
    if (g > 46.0)
        g = 46.0;
    // One line in g for each h named in the variable. Between two of them the blend is written
    // around the midpoint: with g = 30, l18 is 1.0473 and l20 is 1.1009, so h = 19 gives their
    // mean, 1.0741.
    const double l18 = 1.4643 - 0.0139 * g;
    const double l20 = 1.5089 - 0.0136 * g;
    const double l22 = 1.553 - 0.0132 * g;
    const double l24 = 1.6145 - 0.0131 * g;
    const double l26 = 1.6516 - 0.0125 * g;
    if (h <= 18.0)
        return l18;
    if (h < 20.0)
        return ((l20 - l18) * (h - 19.0) + l20 + l18) * 0.5;
    if (h < 22.0)
        return ((l22 - l20) * (h - 21.0) + l22 + l20) * 0.5;
    if (h < 24.0)
        return ((l24 - l22) * (h - 23.0) + l24 + l22) * 0.5;
    // Also serves h above 26, continuing the slope from l24 to l26.
    return ((l26 - l24) * (h - 25.0) + l26 + l24) * 0.5;
}

// TU cooling by curve kind; false for a kind without formula.
bool TuCool(int kind, double h, double g, double& out)
{
    g = Hold(g, -5.0, 46.0);
    if (kind == 1) {
        // The four curves share the square term and belong to h = 16, 18, 20 and 22. With g = 35,
        // p is 0.1225, k18 is 0.9881 and k20 is 1.0686, so h = 19 gives about 1.0284. Outside 16
        // to 22 the end pairs are extended.
        const double p = 0.0001 * (g * g);
        const double k16 = 1.0575 - (0.0012 * g + p);
        const double k18 = 1.1211 - (0.0003 * g + p);
        const double k20 = 1.1946 - (0.0001 * g + p);
        const double k22 = 1.2709 - (0.0009 * g + p);
        if (h <= 18.0)
            out = k16 + (k18 - k16) * (h - 16.0) * 0.5;
        else if (h <= 20.0)
            out = k18 + (k20 - k18) * (h - 18.0) * 0.5;
        else
            out = k20 + (k22 - k20) * (h - 20.0) * 0.5;
        return true;
    }
    // Kind 0, which the callers use for a model without a curve kind, ends here with out
    // untouched.
    if (kind < 2 || kind > 4)
        return false;
    // Like the flat part of GuHuCool from h = 18 up, but without its floor: h = 16 gives 0.925
    // here and 0.975 there.
    if (g <= 18.0) {
        if (h <= 20.0)
            out = 0.975 + 0.025 * (h - 18.0);
        else if (h <= 22.0)
            out = 1.025 + 0.025 * (h - 20.0);
        else if (h <= 24.0)
            out = 1.075 + 0.025 * (h - 22.0);
        else
            out = 1.125 + 0.025 * (h - 24.0);
        return true;
    }
    const double m18 = 1.4379 - 0.0132 * g;
    const double m20 = 1.4879 - 0.0132 * g;
    const double m22 = 1.5379 - 0.0132 * g;
    const double m24 = 1.5814 - 0.0129 * g;
    // The only place where kinds 2 to 4 differ, and it matters only for h above 24. Kinds 3 and 4
    // give the same result throughout.
    const double m26 = kind == 2 ? 1.62 - 0.0122 * g : 1.6329 - 0.0129 * g;
    if (h <= 20.0)
        out = m18 + (m20 - m18) * (h - 18.0) * 0.5;
    else if (h <= 22.0)
        out = m20 + (m22 - m20) * (h - 20.0) * 0.5;
    else if (h <= 24.0)
        out = m22 + (m24 - m22) * (h - 22.0) * 0.5;
    else
        out = m24 + (m26 - m24) * (h - 24.0) * 0.5;
    return true;
}

// Picks the curves by the range of g, then blends them by h. Below -20 g is held, but it has no
// upper limit. Only the coldest range has a third curve, at h = 26; the other two extend the line
// through h = 15 and h = 20 in both directions.
double GuHuHeat(double h, double g)
{
    if (g <= -10.0) {
        if (g < -20.0)
            g = -20.0;
        const double a15 = 0.8715 + 0.0236 * g - 0.00006 * (g * g);
        const double b20 = 0.8555 + 0.0258 * g + 0.00003 * (g * g);
        const double c26 = 0.79 + 0.0249 * g - 0.00001 * (g * g);
        if (h <= 20.0)
            return b20 + (b20 - a15) * (h - 20.0) * 0.2;
        return c26 + (c26 - b20) * (h - 26.0) / 6.0;
    }
    if (g <= 4.5) {
        const double x15 = 0.7374 + 0.0109 * g;
        const double y20 = 0.7133 + 0.013 * g;
        // At h = 15 the factor (h - 20) * 0.2 is -1 and leaves x15; at h = 20 it is 0 and leaves
        // y20. With g = 0, h = 25 gives 0.7133 - 0.0241 = 0.6892.
        return y20 + (y20 - x15) * (h - 20.0) * 0.2;
    }
    const double x15 = 0.8889 + 0.0256 * g;
    const double y20 = 0.8477 + 0.0249 * g;
    return y20 + (y20 - x15) * (h - 20.0) * 0.2;
}

// P at 15, Q at 20, R at 25 (r26 false) or 26 (r26 true).
double TuHeatBlend(double h, double p, double q, double r, bool r26)
{
    // Both sides give q at h = 20, so the blend has no step there. Below 15 and above the r point
    // the same lines are extended.
    if (h < 20.0)
        return q + (p - q) * (20.0 - h) * 0.2;
    return r26 ? r + (q - r) * (26.0 - h) / 6.0 : r + (q - r) * (25.0 - h) * 0.2;
}

// Sets out and answers true for kinds 1 to 3; any other kind answers false and leaves out alone.
// Kinds 1 and 2 hold g within their own limits, while kind 3 uses it as given.
bool TuHeat(int kind, double h, double g, double& out)
{
    if (kind == 1) {
        g = Hold(g, -15.0, 16.0);
        const double g2 = g * g;
        const double g3 = g2 * g;
        const double g4 = g3 * g;
        double p, q, r;
        if (g <= 0.0) {
            p = 0.7732 + 0.0168 * g + 0.0004 * g2;
            q = 0.7392 + 0.0136 * g + 0.0002 * g2;
            r = 0.699 + 0.0122 * g + 0.0002 * g2;
        } else if (g <= 5.0) {
            p = 0.7759 + 0.0048 * g + 0.0143 * g2 + 0.0014 * g3 - 0.0005 * g4;
            q = 0.7395 + 0.0525 * g - 0.0479 * g2 + 0.0204 * g3 - 0.0022 * g4;
            r = 0.6993 + 0.0337 * g - 0.0246 * g2 + 0.0101 * g3 - 0.0009 * g4;
        } else {
            p = 0.87 + 0.0275 * g - 0.0001 * g2;
            q = 0.84 + 0.0265 * g - 0.0001 * g2;
            r = 0.765 + 0.033 * g - 0.0004 * g2;
        }
        out = TuHeatBlend(h, p, q, r, false);
        return true;
    }
    if (kind == 2) {
        g = Hold(g, -25.0, 16.0);
        if (g <= -14.75) {
            out = TuHeatBlend(h, 1.3278 + 0.0195 * g, 1.2684 + 0.0185 * g, 1.2478 + 0.0195 * g, false);
        } else if (g <= 5.5) {
            // In this middle band g has no influence. Both expressions give 0.995 at h = 20, so
            // they join there.
            out = h < 20.0 ? 0.995 + 0.009 * (20.0 - h) : 0.96 + 0.007 * (25.0 - h);
        } else {
            out = TuHeatBlend(h, 0.9143 + 0.0229 * g, 0.8667 + 0.0233 * g, 0.8343 + 0.0229 * g, false);
        }
        return true;
    }
    if (kind == 3) {
        if (g <= 4.5)
            out = TuHeatBlend(h, 0.7403 + 0.011 * g, 0.7141 + 0.0124 * g, 0.6814 + 0.0141 * g, true);
        else
            out = TuHeatBlend(h, 0.8843 + 0.0257 * g, 0.8514 + 0.0252 * g, 0.7971 + 0.0262 * g, true);
        return true;
    }
    return false;
}
} // namespace

bool CRatingDataTable::Load(const QString& folder)
{
    QByteArray text;
    if (!ReadRequiredTableFile(folder, QString::fromLatin1(kFileName), text))
        return false;
    Parse(text);
    return true;
}

// Appends to the rows already held, so parsing a second text adds to the first instead of
// replacing it. Each field call takes the next column, which makes the order of the assignments
// the column order. Lines starting with any other word are skipped.
void CRatingDataTable::Parse(QByteArrayView text)
{
    ForEachCatalogueLine(text, [&](QByteArrayView line) {
        CCsvFields f(line);
        const QByteArrayView kind = f.Next();
        if (CCsvFields::IsWord(kind, "rated")) {
            CRatedRow r;
            r.indoorModel = f.Text();
            r.outdoorModel = f.Text();
            r.cooling = f.Real();
            r.heating = f.Real();
            r.combination = f.Real();
            // The flag columns must stand in the order of the indices FindSalesRegion answers,
            // because GetRegionFlag uses that index on this array.
            for (int& flag : r.regionFlags)
                flag = f.Int();
            m_ratedRows.push_back(std::move(r));
        } else if (CCsvFields::IsWord(kind, "graph")) {
            const QString model = f.Text();
            // insert replaces an earlier entry, so the last "graph" line of a model counts. The
            // cooling kind comes before the heating kind in the line.
            m_coolCurveKind.insert(model, f.Int());
            m_heatCurveKind.insert(model, f.Int());
        } else if (CCsvFields::IsWord(kind, "reiclrt") || CCsvFields::IsWord(kind, "reihtrt")) {
            CGridRow r;
            r.model = f.Text();
            r.grid = f.Real();
            r.x = f.Real();
            r.y = f.Real();
            (CCsvFields::IsWord(kind, "reiclrt") ? m_coolGridRows : m_heatGridRows).push_back(std::move(r));
        } else if (CCsvFields::IsWord(kind, "reiclpk") || CCsvFields::IsWord(kind, "reihtpk")) {
            CLimitRow r;
            r.model = f.Text();
            r.x = f.Real();
            r.firstLimit = f.Real();
            r.secondLimit = f.Real();
            (CCsvFields::IsWord(kind, "reiclpk") ? m_coolLimitRows : m_heatLimitRows).push_back(std::move(r));
        }
    });
}

int CRatingDataTable::GetRegionFlag(const CRatedRow& row, const QString& region)
{
    // The last region's flag also stands for a name outside the table.
    const int i = FindSalesRegion(region);
    return row.regionFlags[i >= 0 ? i : kSalesAreaCount - 1];
}

// Answers the first matching row in file order, or nullptr. The region is read on each call, so a
// changed setting takes effect at once. The pointer leads into m_ratedRows and should not be kept
// across another Parse.
const CRatedRow* CRatingDataTable::FindRated(const QString& outdoorModel, const QString& indoorModel) const
{
    QString region;
    ReadSettingArea(region);
    const QString key = IndoorKey(indoorModel);
    for (const CRatedRow& r : m_ratedRows) {
        if (r.indoorModel == key && r.outdoorModel == outdoorModel && GetRegionFlag(r, region) != 0)
            return &r;
    }
    return nullptr;
}

bool CRatingDataTable::GetRatedCapacity(const QString& outdoorModel, const QString& indoorModel, double& cooling,
                                        double& heating) const
{
    const CRatedRow* r = FindRated(outdoorModel, indoorModel);
    // On false both outputs keep what the caller had in them.
    if (!r)
        return false;
    cooling = r->cooling;
    heating = r->heating;
    return true;
}

bool CRatingDataTable::GetCombinationValue(const QString& outdoorModel, const QString& indoorModel,
                                           double& value) const
{
    const CRatedRow* r = FindRated(outdoorModel, indoorModel);
    if (!r)
        return false;
    value = r->combination;
    return true;
}

bool CRatingDataTable::GetMaxRowValue(const QString& indoorModel, double& value) const
{
    QString region;
    ReadSettingArea(region);
    const QString key = IndoorKey(indoorModel);
    // Unlike the other rated look-ups this one overwrites value even when it answers false,
    // leaving -1.0. found is kept apart, so a matching row counts whatever its combination value
    // is.
    value = -1.0;
    bool found = false;
    for (const CRatedRow& r : m_ratedRows) {
        if (r.indoorModel == key && GetRegionFlag(r, region) != 0) {
            found = true;
            if (value < r.combination)
                value = r.combination;
        }
    }
    return found;
}

double CRatingDataTable::GetCoolCurveValue(const QString& outdoorModel, double indoor, double outdoor) const
{
    CLimitBracket bracket;
    // The indoor temperature selects the limits, and the bracket then goes into the grid
    // interpolation together with the answer whether it was found.
    bracket.x = indoor;
    const bool found = FindLimitBracket(m_coolLimitRows, outdoorModel, 0, bracket, 0);
    return InterpolateGridWithLimits(m_coolGridRows, outdoorModel, indoor, outdoor, 0, found, bracket, 0);
}

double CRatingDataTable::GetHeatCurveValue(const QString& outdoorModel, double indoor, double outdoor) const
{
    CLimitBracket bracket;
    bracket.x = indoor;
    const bool found = FindLimitBracket(m_heatLimitRows, outdoorModel, 0, bracket, 0);
    return InterpolateGridWithLimits(m_heatGridRows, outdoorModel, indoor, outdoor, 0, found, bracket, 0);
}

double CRatingDataTable::GetCoolTempCorrection(const QString& systemType, double indoorWetBulb,
                                               double outdoorDryBulb, const QString& outdoorModel) const
{
    const double curve = GetCoolCurveValue(outdoorModel, indoorWetBulb, outdoorDryBulb);
    // A positive catalogue value wins over the formulas; zero or a negative one counts as no
    // value.
    if (curve > 0.0)
        return curve;
    switch (SeriesOf(systemType, outdoorModel)) {
    case Series::GuHu:
        return GuHuCool(indoorWetBulb, outdoorDryBulb);
    case Series::Tu: {
        double out = 0.0;
        // A model without a "graph" line reads as kind 0, for which TuCool has no formula, so the
        // caller gets the curve value that failed the test above.
        return TuCool(m_coolCurveKind.value(outdoorModel, 0), indoorWetBulb, outdoorDryBulb, out) ? out : curve;
    }
    case Series::None:
        break;
    }
    return curve;
}

double CRatingDataTable::GetHeatTempCorrection(const QString& systemType, double indoorDryBulb,
                                               double outdoorWetBulb, const QString& outdoorModel) const
{
    const double curve = GetHeatCurveValue(outdoorModel, indoorDryBulb, outdoorWetBulb);
    if (curve > 0.0)
        return curve;
    switch (SeriesOf(systemType, outdoorModel)) {
    case Series::GuHu:
        return GuHuHeat(indoorDryBulb, outdoorWetBulb);
    case Series::Tu: {
        double out = 0.0;
        // Works as in cooling but with the heating kind, so a model can have a formula in one mode
        // and none in the other: kind 4 exists only for cooling.
        return TuHeat(m_heatCurveKind.value(outdoorModel, 0), indoorDryBulb, outdoorWetBulb, out) ? out : curve;
    }
    case Series::None:
        break;
    }
    return curve;
}
