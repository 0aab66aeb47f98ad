/*
 * Answers catalogue lookups from rows kept in file order. The value lookups first narrow the rows
 * to one contiguous run for a model and kind, then pass it to a core that reads points, formula
 * pieces or groups of equal grid value. FindLimitBracket fills the record that the two limit
 * lookups use to shift their search keys between groups. The cores read the run's first or last
 * row without checking, so their callers answer 0.0 for an empty run first. Nothing is sorted
 * here: the scans stop at the first x or grid value past the one asked for, so they rely on
 * ascending rows.
 */
#include "calclib/interface/TableLookup.h"

#include <cstddef>

namespace {

// A row of kind 0 serves every requested kind, but a request for kind 0 finds only rows of kind 0.
bool KindMatches(int rowKind, int kind) { return rowKind == 0 || rowKind == kind; }

// Row indexes from begin up to but not including end; a search that finds nothing gives begin and
// end both equal to the row count.
struct Run {
    std::size_t begin = 0;
    std::size_t end = 0;
    bool Empty() const { return begin == end; }
};

// The model's run: from the first row of the model that satisfies start, on
// while the rows are the model's and satisfy extend (start implies extend).
// The index tells which rows are the model's, so no name is compared.
template <class Row, class Start, class Extend>
Run FindModelRun(const CModelRows<Row>& rows, const QString& model, Start start, Extend extend)
{
    const std::size_t n = rows.size();
    const CModelIndex::Candidates c = rows.Index().Find(model);
    // The index cannot narrow this name down, so the rows are compared by name from the top.
    if (c.everyRow) {
        auto named = [&](std::size_t i) { return SameModel(rows[i].model, model); };
        std::size_t i = 0;
        while (i < n && !(named(i) && start(rows[i])))
            ++i;
        // Without a match i equals n, and the run must stay {n, n} to count as empty instead of
        // reaching one past the rows.
        Run run{i, i < n ? i + 1 : n};
        while (run.end < n && named(run.end) && extend(rows[run.end]))
            ++run.end;
        return run;
    }
    if (!c.positions)
        return {n, n};
    const std::vector<std::uint32_t>& p = *c.positions;
    std::size_t k = 0;
    while (k < p.size() && !start(rows[p[k]]))
        ++k;
    if (k == p.size())
        return {n, n};
    Run run{p[k], p[k] + std::size_t(1)};
    // A gap in the positions means another model's row lies between and ends the run: positions 4,
    // 5, 9 starting at 4 give rows 4 and 5 only.
    for (++k; k < p.size() && p[k] == run.end && extend(rows[run.end]); ++k)
        ++run.end;
    return run;
}

template <class Row, class Match>
Run FindRun(const CModelRows<Row>& rows, const QString& model, Match match)
{
    return FindModelRun(rows, model, match, match);
}

// The first row that matches among the rows of model and the rows without
// a model (which serve every model), in file order.
template <class Row, class Match>
std::size_t FindModelOrBlankRow(const CModelRows<Row>& rows, const QString& model, Match match)
{
    const CModelIndex::Candidates named = rows.Index().Find(model);
    // A blank model, or an index that cannot be trusted for it, leaves one list to read.
    if (model.isEmpty() || named.everyRow)
        return FindModelRow(rows, model, [&](std::size_t at) { return match(rows[at]); });
    const CModelIndex::Candidates blank = rows.Index().Find(QString());
    // Stands in for a missing position list, so the merge below can treat both sides alike.
    static const std::vector<std::uint32_t> none;
    const std::vector<std::uint32_t>& a = named.positions ? *named.positions : none;
    const std::vector<std::uint32_t>& b = blank.positions ? *blank.positions : none;
    std::size_t ia = 0;
    std::size_t ib = 0;
    // Merges the two ascending lists to visit rows in file order: named rows 2 and 7 with blank
    // row 3 are tried as 2, 3, 7.
    while (ia < a.size() || ib < b.size()) {
        const bool takeA = ib == b.size() || (ia < a.size() && a[ia] < b[ib]);
        const std::size_t at = takeA ? a[ia++] : b[ib++];
        if (match(rows[at]))
            return at;
    }
    return rows.size();
}

template <class Row>
auto KindMatch(int kind)
{
    // The kind is captured by value because the predicate outlives this call.
    return [kind](const Row& r) { return KindMatches(r.kind, kind); };
}

// Straight line through two points: (10, 2) and (20, 4) give 3 at x = 15. The divisor is x1 - x0,
// so callers must pass two different x values.
double Interpolate(double x, double x0, double y0, double x1, double y1)
{
    return y0 + (x - x0) * (y1 - y0) / (x1 - x0);
}

// For points (10, 2) and (20, 4), x = 5 gives 2, x = 15 gives 3, and x = 25 gives 4 with above
// set. Between two points the flag is that of the upper one.
double PointsCore(const CModelRows<CPointRow>& rows, const Run& run, double x, int& flag, bool& above)
{
    above = false;
    for (std::size_t i = run.begin; i < run.end; ++i) {
        const CPointRow& r = rows[i];
        if (r.x == x) {
            flag = r.flag;
            return r.y;
        }
        if (r.x > x) {
            flag = r.flag;
            if (i == run.begin)
                return r.y;
            // The previous row passed both tests above, so its x is below the x sought and the
            // interpolation cannot divide by zero.
            const CPointRow& p = rows[i - 1];
            return Interpolate(x, p.x, p.y, r.x, r.y);
        }
    }
    above = true;
    flag = rows[run.end - 1].flag;
    return rows[run.end - 1].y;
}

double FormulaCore(const CModelRows<CFormulaRow>& rows, const Run& run, double x, int& flag)
{
    for (std::size_t i = run.begin; i < run.end; ++i) {
        const CFormulaRow& r = rows[i];
        // Both bounds are inclusive, so a bound shared by two pieces belongs to the earlier one.
        if (r.low <= x && x <= r.high) {
            flag = r.flag;
            return r.Evaluate(x);
        }
    }
    const CFormulaRow& first = rows[run.begin];
    flag = first.flag;
    // Below the first piece the curve is held at its value at low, because the quadratic is valid
    // only inside its bounds.
    if (x < first.low)
        return first.Evaluate(first.low);
    const CFormulaRow& last = rows[run.end - 1];
    return last.Evaluate(last.high);
}

// One group of a two-dimensional run: rows [begin, end) with one grid value.
struct Group {
    std::size_t begin = 0;
    std::size_t end = 0;
    double grid = 0.0;
};

template <class Row>
Group GroupAt(const CModelRows<Row>& rows, std::size_t i, std::size_t runEnd)
{
    // Only neighbouring rows with exactly the same grid value join; the same value further down,
    // after a different one, starts a new group.
    Group g{i, i + 1, rows[i].grid};
    while (g.end < runEnd && rows[g.end].grid == g.grid)
        ++g.end;
    return g;
}

// Formula group value at x, the piece chosen by key k; reached tells whether a piece held k.
double FormulaGroupValue(const CModelRows<CGridFormulaRow>& rows, const Group& g, double x, double k, bool hasDefault,
                         double def, bool* reached = nullptr)
{
    // The key k selects the piece but x is what gets evaluated, so when the two differ the piece
    // may be evaluated outside its own bounds.
    for (std::size_t i = g.begin; i < g.end; ++i) {
        const CGridFormulaRow& r = rows[i];
        if (r.low <= k && k <= r.high) {
            if (reached)
                *reached = true;
            return r.Evaluate(x);
        }
    }
    if (reached)
        *reached = false;
    const CGridFormulaRow& first = rows[g.begin];
    // A negative def means no default, so the first piece is then held at its lower bound.
    if (x < first.low)
        return (hasDefault && def >= 0.0) ? def : first.Evaluate(first.low);
    const CGridFormulaRow& last = rows[g.end - 1];
    return last.Evaluate(last.high);
}

// Point group value at x, the segment chosen by key k.
double PointGroupValue(const CModelRows<CGridRow>& rows, const Group& g, double x, double k, bool* reached = nullptr)
{
    for (std::size_t i = g.begin; i < g.end; ++i) {
        const CGridRow& r = rows[i];
        // The segment is chosen by k but evaluated at x, which can continue its line past an end:
        // with points (20, 4) and (30, 6), k = 20.1 and x = 18 give 3.6.
        if (r.x >= k) {
            if (reached)
                *reached = true;
            if (i == g.begin)
                return r.y;
            const CGridRow& p = rows[i - 1];
            return Interpolate(x, p.x, p.y, r.x, r.y);
        }
    }
    if (reached)
        *reached = false;
    return rows[g.end - 1].y;
}

// The group scan shared by the two-dimensional lookups. value(group, key,
// reached) gives a group's value; between two groups the limit keys pick the
// search keys of the lower and upper group.
template <class Row, class Value>
double ScanGroups(const CModelRows<Row>& rows, const Run& run, double v, double x, bool zeroGridServesAll,
                  bool useLimits, bool bracketFound, const CLimitBracket& bracket, Value value)
{
    Group previous;
    bool havePrevious = false;
    std::size_t i = run.begin;
    while (i < run.end) {
        const Group g = GroupAt(rows, i, run.end);
        // An exact grid hit needs no neighbour. With zeroGridServesAll, a group at grid 0 answers
        // for whatever v is asked as soon as the scan reaches it.
        if ((zeroGridServesAll && g.grid == 0.0) || g.grid == v)
            return value(g, x, nullptr);
        if (g.grid > v) {
            // A v below the first group is served by that group alone, without extrapolation.
            if (!havePrevious)
                return value(g, x, nullptr);
            double kL = x;
            double kU = x;
            // The keys move only when x lies strictly between the limits of the two bracketing
            // rows; otherwise both groups are searched at x itself.
            if (useLimits && bracketFound) {
                const double a = bracket.lowerFirstLimit;
                const double b = bracket.upperFirstLimit;
                const double m = bracket.firstLimit;
                // Keeps both groups on the same side of the limit line. With a = 30, b = 20 and m
                // = 25, x = 22 searches the upper group at 20 and the lower at 22, while x = 28
                // searches the lower group at 30.1, just past its limit, and the upper at 28.
                if (b < x && x < a) {
                    if (x <= m)
                        kU = b;
                    else
                        kL = a + 0.1;
                } else if (a < x && x < b) {
                    if (x <= m)
                        kL = b;
                    else
                        kU = a + 0.1;
                }
            }
            // The upper group must be read first: if it has no piece or point for its key, the
            // lower group goes back to plain x.
            bool reached = true;
            const double yU = value(g, kU, &reached);
            const double yL = value(previous, reached ? kL : x, nullptr);
            // The previous group's grid is below v and this one's above it, so the divisor is not
            // zero.
            return Interpolate(v, previous.grid, yL, g.grid, yU);
        }
        previous = g;
        havePrevious = true;
        i = g.end;
    }
    // Here v is above the last group, which answers alone. A non-empty run guarantees that
    // previous has been set.
    return value(previous, x, nullptr);
}

} // namespace

bool SameModel(const QString& a, const QString& b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

double InterpolatePoints(const CModelRows<CPointRow>& rows, const QString& model, double x, int kind, double def)
{
    const Run run = FindRun(rows, model, KindMatch<CPointRow>(kind));
    if (run.Empty())
        return 0.0;
    int flag = 0;
    bool above = false;
    const double y = PointsCore(rows, run, x, flag, above);
    // A def of 0.0 counts as a default. It replaces the value only above the last point; a model
    // without rows answers 0.0 whatever def is.
    if (above && def >= 0.0)
        return def;
    return y;
}

double InterpolatePointsWithFlag(const CModelRows<CPointRow>& rows, const QString& model, double x, int kind,
                                 int& flag)
{
    // For an empty run flag is not written and keeps the caller's value.
    const Run run = FindRun(rows, model, KindMatch<CPointRow>(kind));
    if (run.Empty())
        return 0.0;
    bool above = false;
    return PointsCore(rows, run, x, flag, above);
}

double EvaluateFormulaRows(const CModelRows<CFormulaRow>& rows, const QString& model, double x, int kind, int& flag)
{
    const Run run = FindRun(rows, model, KindMatch<CFormulaRow>(kind));
    if (run.Empty())
        return 0.0;
    return FormulaCore(rows, run, x, flag);
}

double EvaluateFormulaRowsByKey(const CModelRows<CFormulaRow>& rows, const QString& model, double x, int kind,
                                int key)
{
    // The flag test is part of the run's match, so a row with another flag ends the run instead of
    // being skipped: flags 0, 2, 3, 2 with key 2 use only the first two rows.
    const Run run = FindRun(rows, model, [&](const CFormulaRow& r) {
        return KindMatches(r.kind, kind) && (key == -1 || r.flag == 0 || r.flag == key);
    });
    if (run.Empty())
        return 0.0;
    int flag = 0;
    return FormulaCore(rows, run, x, flag);
}

namespace {
double GridFormula(const CModelRows<CGridFormulaRow>& rows, const Run& run, double v, double x, double def)
{
    if (run.Empty())
        return 0.0;
    // With limits switched off the empty bracket is never read, and both groups are searched at x.
    return ScanGroups(rows, run, v, x, true, false, false, CLimitBracket{},
                      [&](const Group& g, double k, bool* reached) {
                          return FormulaGroupValue(rows, g, x, k, true, def, reached);
                      });
}
} // namespace

double EvaluateGridFormula(const CModelRows<CGridFormulaRow>& rows, const QString& model, double v, double x,
                           int kind, double def)
{
    return GridFormula(rows, FindRun(rows, model, KindMatch<CGridFormulaRow>(kind)), v, x, def);
}

double EvaluateGridFormulaByKey(const CModelRows<CGridFormulaRow>& rows, const QString& model, double v, double x,
                                int kind, int key, double def)
{
    // Rows with key 0 serve every key, and a requested key of -1 takes all rows; a row that fits
    // neither ends the run.
    const Run run = FindRun(rows, model, [&](const CGridFormulaRow& r) {
        return KindMatches(r.kind, kind) && (key == -1 || r.key == 0 || r.key == key);
    });
    return GridFormula(rows, run, v, x, def);
}

bool FindLimitBracket(const CModelRows<CLimitRow>& rows, const QString& model, int kind, CLimitBracket& bracket,
                      int key)
{
    auto firstMatch = [&](const CLimitRow& r) {
        return r.key == key && KindMatches(r.kind, kind) && (r.model.isEmpty() || SameModel(r.model, model));
    };
    std::size_t i = FindModelOrBlankRow(rows, model, firstMatch);
    if (i == rows.size())
        return false;
    // When the first row names a model, the rows after it must name the same one. When it is
    // blank, blank rows and rows of the requested model may both follow.
    const QString firstModel = rows[i].model;
    auto follows = [&](const CLimitRow& r) {
        if (!firstModel.isEmpty())
            return r.key == key && KindMatches(r.kind, kind) && SameModel(r.model, firstModel);
        return firstMatch(r);
    };
    const std::size_t start = i;
    for (; i < rows.size(); ++i) {
        const CLimitRow& r = rows[i];
        // The bracket is written only just before returning true, so on every false its other
        // fields keep their old contents.
        if (!follows(r) || r.x == bracket.x)
            return false;
        if (r.x > bracket.x) {
            if (i == start)
                return false;
            // Row i - 1 belongs to the same stretch because i is past start. Limits of 30 at x =
            // 10 and 20 at x = 20 give a firstLimit of 25 at x = 15.
            const CLimitRow& p = rows[i - 1];
            bracket.upperX = r.x;
            bracket.upperFirstLimit = r.firstLimit;
            bracket.upperSecondLimit = r.secondLimit;
            bracket.lowerX = p.x;
            bracket.lowerFirstLimit = p.firstLimit;
            bracket.lowerSecondLimit = p.secondLimit;
            bracket.firstLimit = Interpolate(bracket.x, p.x, p.firstLimit, r.x, r.firstLimit);
            bracket.secondLimit = Interpolate(bracket.x, p.x, p.secondLimit, r.x, r.secondLimit);
            return true;
        }
    }
    return false;
}

double InterpolateGridWithLimits(const CModelRows<CGridRow>& rows, const QString& model, double v, double x, int kind,
                                 bool bracketFound, const CLimitBracket& bracket, int key)
{
    // The key must match exactly here: neither 0 nor -1 acts as a wildcard. A group at grid 0 is
    // likewise an ordinary group in this scan.
    const Run run = FindRun(rows, model, [&](const CGridRow& r) {
        return r.key == key && KindMatches(r.kind, kind);
    });
    if (run.Empty())
        return 0.0;
    return ScanGroups(rows, run, v, x, false, true, bracketFound, bracket,
                      [&](const Group& g, double k, bool* reached) { return PointGroupValue(rows, g, x, k, reached); });
}

double EvaluateGridFormulaWithLimits(const CModelRows<CGridFormulaRow>& rows, const QString& model, double v,
                                     double x, int kind, bool bracketFound, const CLimitBracket& bracket, int key,
                                     double)
{
    // The key decides only where the run starts; an empty model takes every model's rows.
    auto kindOnly = [&](const CGridFormulaRow& r) { return KindMatches(r.kind, kind); };
    auto starts = [&](const CGridFormulaRow& r) { return kindOnly(r) && r.key == key; };
    Run run;
    // This run may cross from one model to the next, so the rows are walked directly instead of
    // through the index.
    if (model.isEmpty()) {
        std::size_t i = 0;
        while (i < rows.size() && !starts(rows[i]))
            ++i;
        run = Run{i, i};
        while (run.end < rows.size() && kindOnly(rows[run.end]))
            ++run.end;
    } else {
        // Every row that satisfies starts also satisfies kindOnly, as FindModelRun requires of its
        // two conditions.
        run = FindModelRun(rows, model, starts, kindOnly);
    }
    if (run.Empty())
        return 0.0;
    return ScanGroups(rows, run, v, x, false, true, bracketFound, bracket,
                      [&](const Group& g, double k, bool* reached) {
                          return FormulaGroupValue(rows, g, x, k, false, -1.0, reached);
                      });
}
