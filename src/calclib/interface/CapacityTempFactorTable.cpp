/*
 * Gives the factors that correct a unit's capacity for temperature, worked out from rows read from
 * catalogue files. Loading or parsing the cooling, heating or peak rows drops the remembered
 * answers; a lookup then tries the memo first and computes from the rows only on a miss. The memo
 * has a lock but the rows have none, so reading rows must be finished before other threads ask for
 * factors. All-fresh cooling goes its own way, through a built-in formula and its own rows,
 * without the memo.
 */
#include "calclib/interface/CapacityTempFactorTable.h"

#include <bit>
#include <mutex>
#include <QHash>

#include "calclib/interface/CatalogueReader.h"
#include "calclib/interface/TableLoadPool.h"
#include "calclib/interface/TableLookup.h"
#include "framework/UiHooks.h"

namespace {
// The built-in all-fresh cooling formula.
double AllFresh(double x, double k)
{
    // A quadratic in x whose three coefficients each depend on k. For x = 40 and k = 30 the terms
    // are -0.0965, 1.2243 and -0.112, about 1.016 together.
    return x * (6.5e-6 * k * k - 0.0004875 * k + 0.006362) + (0.07196 * k - 0.0005 * k * k - 0.4845)
           + (5e-5 - 4e-6 * k) * x * x;
}
} // namespace

double TempFactor(const CModelRows<CLimitRow>& peaks, const CModelNames& formulaModels,
                  const CModelRows<CGridFormulaRow>& formulas, const CModelRows<CGridRow>& grid,
                  const QString& model, double v, double x, int kind, bool extrapolate, int key)
{
    CLimitBracket bracket;
    bracket.x = v;
    // A failed search is not an error here: the flag goes along with the bracket, and the
    // evaluator deals with it.
    const bool found = FindLimitBracket(peaks, model, kind, bracket, 0);
    // A model listed by a formula line uses the formula even if it also has grid rows. Only this
    // path receives the extrapolate choice, as 1.0 or -1.0; the grid path does not take it.
    if (formulaModels.Contains(model))
        return EvaluateGridFormulaWithLimits(formulas, model, v, x, kind, found, bracket, key,
                                             extrapolate ? 1.0 : -1.0);
    return InterpolateGridWithLimits(grid, model, v, x, kind, found, bracket, key);
}

namespace {

struct FactorKey {
    QString model;
    // v and x are kept as the bit patterns of the doubles, so a hit needs exactly the same input.
    // 0.0 and -0.0 count as different keys, which costs one more calculation but does not change
    // an answer.
    quint64 v = 0;
    quint64 x = 0;
    int kind = 0;
    int key = 0;
    // Cooling and heating share one memo, so the key must tell them apart.
    bool heat = false;
    bool extrapolate = false;
    bool operator==(const FactorKey&) const = default;
};
size_t qHash(const FactorKey& k, size_t seed = 0)
{
    // Covers the same fields as operator==; a field added to the key belongs here too, or keys
    // differing only in it will collide.
    return qHashMulti(seed, k.model, k.v, k.x, k.kind, k.key, k.heat, k.extrapolate);
}
} // namespace

// Shared by the threads that read the tables (the GUI and report workers).
struct CCapacityTempFactorTable::Memo {
    std::mutex lock;
    QHash<FactorKey, double> factors;
};

CCapacityTempFactorTable::CCapacityTempFactorTable() : m_memo(std::make_shared<Memo>()) {}

// Rows are read only before the tables are shared between threads.
void CCapacityTempFactorTable::ForgetFactors()
{
    // A new memo is made instead of clearing the old one, because a copy of this table may still
    // share the old one, and its answers remain right for that copy's rows.
    m_memo = std::make_shared<Memo>();
}

double CCapacityTempFactorTable::Factor(bool heat, const QString& model, double v, double x, int kind,
                                        bool extrapolate, int key) const
{
    auto compute = [&] {
        return heat ? TempFactor(m_heatPeakRows, m_heatFormulaModels, m_heatFormulaRows, m_heatGridRows, model, v, x,
                                 kind, extrapolate, key)
                    : TempFactor(m_coolPeakRows, m_coolFormulaModels, m_coolFormulaRows, m_coolGridRows, model, v, x,
                                 kind, extrapolate, key);
    };
    Memo* memo = m_memo.get();
    if (!memo) // moved from
        return compute();
    const FactorKey k{model, std::bit_cast<quint64>(v), std::bit_cast<quint64>(x), kind, key, heat, extrapolate};
    {
        // The lock covers the search only, so a slow calculation does not hold up other threads.
        // Two threads may then compute the same factor at once; the second insert just replaces an
        // equal value.
        std::lock_guard<std::mutex> hold(memo->lock);
        if (const auto it = memo->factors.constFind(k); it != memo->factors.cend())
            return *it;
    }
    const double factor = compute();
    std::lock_guard<std::mutex> hold(memo->lock);
    // Bounds the memory: at 4096 entries the whole memo is emptied and filling starts again with
    // this answer.
    if (memo->factors.size() >= 4096)
        memo->factors.clear();
    memo->factors.insert(k, factor);
    return factor;
}

bool CCapacityTempFactorTable::Load(const QString& folder)
{
    ForgetFactors();
    const QString dir = CatalogueFolder(folder);
    if (dir.isEmpty()) {
        ShowLoaderMessage("Read Error \n ");
        QuorExit(1);
    }
    const QString failed = ReadCoolAndHeatGridOrFormulaRows(
        dir, QStringLiteral("ENC_a.csv"), {m_coolGridRows, m_coolFormulaRows, m_coolFormulaModels},
        QStringLiteral("ENC_b.csv"), {m_heatGridRows, m_heatFormulaRows, m_heatFormulaModels});
    // The reader returns the name of the file that failed, or an empty string on success.
    if (!failed.isEmpty()) {
        ShowLoaderMessage("Read Error :%s\n ", failed);
        return false;
    }
    // The reader also delivers a second set of rows for cooling and for heating; neither is
    // needed, so both go into this throwaway container.
    CModelRows<CLimitRow> unused;
    if (!ReadCoolHeatGridRows(dir, QStringLiteral("ENC_TCpeak.csv"), 0, m_coolPeakRows, unused, m_heatPeakRows,
                              unused)) {
        ShowLoaderMessage("Read Error :%s\n ", QStringLiteral("ENC_TCpeak.csv"));
        return false;
    }
    QByteArray text;
    // A failure here returns false with the grid, formula and peak rows already loaded.
    if (!ReadDecryptedFile(dir, QStringLiteral("ENC_AFTC.csv"), text)) {
        ShowLoaderMessage("Read Error :%s\n ", QStringLiteral("ENC_AFTC.csv"));
        return false;
    }
    ParseAllFresh(text);
    return true;
}

void CCapacityTempFactorTable::ParseCool(QByteArrayView text)
{
    ForgetFactors();
    ParseGridOrFormulaRows(text, m_coolGridRows, m_coolFormulaRows, m_coolFormulaModels);
}

void CCapacityTempFactorTable::ParseHeat(QByteArrayView text)
{
    ForgetFactors();
    ParseGridOrFormulaRows(text, m_heatGridRows, m_heatFormulaRows, m_heatFormulaModels);
}

void CCapacityTempFactorTable::ParsePeaks(QByteArrayView text)
{
    ForgetFactors();
    CModelRows<CLimitRow> unused;
    ParseCoolHeatGridRows(text, 0, m_coolPeakRows, unused, m_heatPeakRows, unused);
}

void CCapacityTempFactorTable::ParseAllFresh(QByteArrayView text)
{
    // Rows are appended in file order, and the lookups below rely on keys rising from row to row.
    // Lines with another section word are ignored. No ForgetFactors is needed, as all-fresh
    // factors are not remembered.
    ForEachCatalogueLine(text, [&](QByteArrayView line) {
        CCsvFields f(line);
        const QByteArrayView section = f.Next();
        if (CCsvFields::IsWord(section, "formula")) {
            CAllFreshFormulaRow r;
            // Each Real() takes the next field, so the order of these statements is the column
            // order of the file.
            r.key = f.Real();
            r.a = f.Real();
            r.b = f.Real();
            r.c = f.Real();
            m_allFreshFormulaRows.push_back(r);
        } else if (CCsvFields::IsWord(section, "peak")) {
            CLimitRow r;
            r.x = f.Real();
            r.firstLimit = f.Real();
            r.secondLimit = f.Real();
            m_allFreshPeakRows.push_back(r);
        }
    });
    m_allFreshFormulaRows.shrink_to_fit();
    m_allFreshPeakRows.shrink_to_fit();
}

double CCapacityTempFactorTable::GetCoolFactor(const QString& model, double v, double x, int kind, bool extrapolate,
                                               int) const
{
    // The caller's key is replaced by 0, so calls that differ only in it share one remembered
    // answer.
    return Factor(false, model, v, x, kind, extrapolate, 0);
}

double CCapacityTempFactorTable::GetHeatFactor(const QString& model, double v, double x, int kind, bool extrapolate,
                                               int key) const
{
    return Factor(true, model, v, x, kind, extrapolate, key);
}

// Succeeds only when b.x lies strictly between two neighbouring rows. An exact hit, a value
// outside the rows or an empty table returns false and leaves the bracket's limits as they were.
bool CCapacityTempFactorTable::FindAllFreshPeakBracket(CLimitBracket& b) const
{
    for (std::size_t i = 0; i < m_allFreshPeakRows.size(); ++i) {
        const CLimitRow& r = m_allFreshPeakRows[i];
        if (r.x == b.x)
            return false;
        if (r.x > b.x) {
            if (i == 0)
                return false;
            const CLimitRow& p = m_allFreshPeakRows[i - 1];
            b.lowerX = p.x;
            b.lowerFirstLimit = p.firstLimit;
            b.lowerSecondLimit = p.secondLimit;
            b.upperX = r.x;
            b.upperFirstLimit = r.firstLimit;
            b.upperSecondLimit = r.secondLimit;
            // The share of the way from the lower to the upper row: between 30 and 35, a value of
            // 32 gives 0.4, so first limits of 45 and 40 yield 43.
            const double t = (b.x - p.x) / (r.x - p.x);
            b.firstLimit = p.firstLimit + t * (r.firstLimit - p.firstLimit);
            b.secondLimit = p.secondLimit + t * (r.secondLimit - p.secondLimit);
            return true;
        }
    }
    return false;
}

double CCapacityTempFactorTable::GetAllFreshCoolFactor(double x, double key) const
{
    // Up to 40 the built-in formula answers alone; the rows matter only above that.
    if (x <= 40.0)
        return AllFresh(x, key);
    CLimitBracket b;
    b.x = key;
    const bool found = FindAllFreshPeakBracket(b);
    for (std::size_t i = 0; i < m_allFreshFormulaRows.size(); ++i) {
        const CAllFreshFormulaRow& r = m_allFreshFormulaRows[i];
        if (r.key == key) {
            // With a row for exactly this key, its own quadratic applies only above key 30; at 30
            // or below the loop ends and the built-in formula answers.
            if (key > 30.0)
                return r.a * x * x + r.b * x + r.c;
            break;
        }
        // Goes on to the first row above the key. Without a bracket no such row can be used, so
        // only an exact key still counts.
        if (r.key < key || !found)
            continue;
        if (x <= b.firstLimit) {
            const double w = b.upperFirstLimit;
            const double fw = AllFresh(w, key);
            // A straight line in x through the built-in value at the upper row's first limit and
            // the interpolated peak point. At x = b.firstLimit it gives b.secondLimit, so it meets
            // the line used beyond the peak.
            return fw + (b.secondLimit - fw) * (x - w) / (b.firstLimit - w);
        }
        // Needs the formula row below the bracketing one; without it the built-in formula answers.
        if (i == 0)
            break;
        const CAllFreshFormulaRow& p = m_allFreshFormulaRows[i - 1];
        const double wL = b.lowerFirstLimit;
        const double K = r.a * wL * wL + r.b * wL + r.c;
        const double O = AllFresh(wL, p.key);
        // Estimates the factor at x = wL for a key between the rows, from the built-in formula at
        // the lower key and the row's quadratic at the upper one. With key 32 between 30 and 35, O
        // = 1.00 and K = 0.90 give V = 0.96.
        const double V = O + (K - O) * (key - b.lowerX) / (b.upperX - b.lowerX);
        // Beyond the peak the line runs from the peak point through V at wL, and continues at the
        // same slope past wL.
        return b.secondLimit + (V - b.secondLimit) * (x - b.firstLimit) / (wL - b.firstLimit);
    }
    return AllFresh(x, key);
}

double CalcAllFreshHeatFactor(double a, double b)
{
    // Above -5 only a counts, for example a = -4 gives 1.0928. At -5 and below only b counts, for
    // example b = -10 gives about 0.948.
    if (a > -5.0)
        return 1.0 - 0.0232 * a;
    return 0.02453 * b + 0.0002149 * b * b + 1.172;
}
