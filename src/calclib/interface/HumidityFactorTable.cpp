/*
 * Computes a humidity correction factor from rows grouped by model, then temperature, then load
 * ratio, then humidity limit. GetFactor narrows the rows to one model, cuts them into blocks of
 * equal temperature and each of those into blocks of equal load ratio, and picks a humidity
 * segment in each. It then interpolates linearly, first over load ratio and then over temperature.
 * The grouping relies on file order, because nothing here sorts the rows.
 */
#include "calclib/interface/HumidityFactorTable.h"

#include <algorithm>
#include <cstddef>

#include "calclib/interface/CatalogueReader.h"
#include "calclib/interface/TableLookup.h"

namespace {
// A half-open range of row indices: end is one past the last row.
struct Block {
    std::size_t begin = 0;
    std::size_t end = 0;
};

// The largest size_t value, which cannot be a real row index.
constexpr std::size_t kNone = std::size_t(-1);

// Splits [begin, end) into runs of equal key.
template <class Key>
std::vector<Block> Blocks(const std::vector<CHumidityFactorRow>& rows, std::size_t begin, std::size_t end, Key key)
{
    std::vector<Block> blocks;
    for (std::size_t i = begin; i < end;) {
        Block b{i, i + 1};
        // Only neighbouring rows are joined: temperatures 20, 20, 25 give two blocks, while 20,
        // 25, 20 would give three. Equal keys must therefore be adjacent in the file.
        while (b.end < end && key(rows[b.end]) == key(rows[i]))
            ++b.end;
        blocks.push_back(b);
        i = b.end;
    }
    return blocks;
}

// The value held between the first and last block's keys.
template <class Key>
double Clamp(const std::vector<CHumidityFactorRow>& rows, const std::vector<Block>& blocks, double value, Key key)
{
    // Needs at least one block, and keys that rise from the first block to the last, since those
    // two are taken as the limits.
    const double lo = key(rows[blocks.front().begin]);
    const double hi = key(rows[blocks.back().begin]);
    if (value < lo)
        return lo;
    if (value > hi)
        return hi;
    return value;
}

// Index of the first block reaching value (the last when none does).
template <class Key>
std::size_t UpperBlock(const std::vector<CHumidityFactorRow>& rows, const std::vector<Block>& blocks, double value,
                       Key key)
{
    for (std::size_t k = 0; k < blocks.size(); ++k) {
        if (key(rows[blocks[k].begin]) >= value)
            return k;
    }
    return blocks.size() - 1;
}

// The humidity row of a ratio block; kNone for the heading row 0.
std::size_t HumidityRow(const std::vector<CHumidityFactorRow>& rows, const Block& b, double humidity)
{
    // Starts at the last row, so a humidity above every limit uses the last segment. With limits
    // 50, 70 and 100, a humidity of 60 picks the 70 row and 110 picks the 100 row.
    std::size_t found = b.end - 1;
    for (std::size_t i = b.begin; i < b.end; ++i) {
        if (rows[i].humidityLimit >= humidity) {
            found = i;
            break;
        }
    }
    return found == 0 ? kNone : found;
}

double Ratio(const CHumidityFactorRow& r) { return r.loadRatio; }
double Temperature(const CHumidityFactorRow& r) { return r.temperature; }
} // namespace

bool CHumidityFactorTable::Load(const QString& folder)
{
    const QString dir = CatalogueFolder(folder);
    if (dir.isEmpty()) {
        ShowLoaderMessage("Read Error \n ");
        return false;
    }
    QByteArray text;
    if (!ReadDecryptedFile(dir, QStringLiteral("ENC_ph.csv"), text)) {
        ShowLoaderMessage("Read Error :%s\n ", QStringLiteral("ENC_ph.csv"));
        return false;
    }
    Parse(text);
    return true;
}

void CHumidityFactorTable::Parse(QByteArrayView text)
{
    ForEachCatalogueLine(text, [&](QByteArrayView line) {
        CCsvFields f(line);
        CHumidityFactorRow r;
        r.model = f.Text();
        r.code = f.Int();
        r.temperature = f.Real();
        r.loadRatio = f.Real();
        r.extra = f.Real();
        r.humidityLimit = f.Real();
        r.coefA = f.Real();
        r.coefB = f.Real();
        r.coefC = f.Real();
        m_rows.push_back(std::move(r));
    });
    // Releases spare capacity once the file has been read.
    m_rows.shrink_to_fit();
}

double CHumidityFactorTable::GetFactor(const QString& model, double temperature, double loadRatio,
                                       double humidity) const
{
    const std::vector<CHumidityFactorRow>& rows = m_rows.Rows();
    const std::size_t first =
        FindModelRow(m_rows, model, [&](std::size_t i) { return SameModel(rows[i].model, model); });
    std::size_t last = first;
    // Extends the range while the model stays the same, so the rows of one model must be
    // contiguous. Without a match, first is already the row count and the range stays empty.
    while (last < rows.size() && SameModel(rows[last].model, model))
        ++last;
    if (first == last)
        return -1.0;

    // Outside the model's blocks the nearest block answers; nothing is extrapolated.
    const std::vector<Block> temps = Blocks(rows, first, last, Temperature);
    const double t = Clamp(rows, temps, temperature, Temperature);
    const std::size_t upper = UpperBlock(rows, temps, t, Temperature);
    // An exact hit on a block's temperature, or a position in the first block, needs no second
    // block. This also keeps upper - 1 from wrapping below zero.
    const bool interpolate = upper > 0 && rows[temps[upper].begin].temperature != t;

    // Gives the factor of one temperature block at the requested load ratio and humidity. It
    // returns false, with out untouched, when the upper ratio block has no usable humidity row.
    auto blockValue = [&](const Block& tb, double& out) {
        const std::vector<Block> ratios = Blocks(rows, tb.begin, tb.end, Ratio);
        const double r = Clamp(rows, ratios, loadRatio, Ratio);
        const std::size_t u = UpperBlock(rows, ratios, r, Ratio);
        const std::size_t hu = HumidityRow(rows, ratios[u], humidity);
        if (hu == kNone)
            return false;
        // Each segment value is capped at 1.0 before interpolation, so the blended result cannot
        // exceed 1.0 either.
        out = std::min(rows[hu].Value(humidity), 1.0);
        if (u > 0 && rows[hu].loadRatio != r) {
            // The humidity segment is chosen anew in the lower ratio block, whose limits may
            // differ. If that block has no usable row, the upper value stands alone.
            const std::size_t hl = HumidityRow(rows, ratios[u - 1], humidity);
            if (hl != kNone) {
                const double low = std::min(rows[hl].Value(humidity), 1.0);
                // With 0.90 at ratio 50 and 0.98 at ratio 100, a ratio of 75 gives 0.90 + 0.08 *
                // 25 / 50 = 0.94.
                out = low + (out - low) * (r - rows[hl].loadRatio) / (rows[hu].loadRatio - rows[hl].loadRatio);
            }
        }
        return true;
    };

    double fU = 0.0;
    if (!blockValue(temps[upper], fU))
        return -1.0;
    double fL = 0.0;
    // When the lower temperature block gives no value, the upper one answers by itself.
    if (!interpolate || !blockValue(temps[upper - 1], fL))
        return fU;
    const double tU = rows[temps[upper].begin].temperature;
    const double tL = rows[temps[upper - 1].begin].temperature;
    // With 0.90 at 20 degrees and 0.95 at 25, a temperature of 22 gives 0.90 + 0.05 * 2 / 5 =
    // 0.92.
    return fL + (fU - fL) * (t - tL) / (tU - tL);
}
