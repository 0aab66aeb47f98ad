/*
 * Reads refrigerant charge figures from a CSV text into one container per stored line kind and
 * answers charge questions from them. Parse must run before the member lookups, which fall back to
 * 0.0, so a caller cannot tell a missing entry from a listed zero. The row lookups compare model
 * and system type without regard to case. GetTuCharge, GetGuHuCharge and CalcChargeStep use
 * thresholds written into the code and work without a loaded table.
 */
#include "calclib/interface/RefrigerantChargeTable.h"

#include <cmath>
#include <limits>

#include "calclib/interface/CatalogueReader.h"

namespace {
bool SameText(const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) == 0; }
} // namespace

bool CRefrigerantChargeTable::Load(const QString& folder)
{
    QByteArray text;
    if (!LoadTableFile(folder, QString::fromLatin1(kFileName), "Read Error \n ",
                       {"FileNotFound Error \n ", "TooManyOpenFiles \n", "HardIO Error\n", "Read Error \n "}, text))
        return false;
    Parse(text);
    return true;
}

// Appends to what is already stored, so a second call adds rows instead of replacing them; in the
// two hashes a repeated key takes the later value.
void CRefrigerantChargeTable::Parse(QByteArrayView text)
{
    // Each read from f takes the next field, so the order of the assignments below is the column
    // order of the file and must not be rearranged.
    ForEachSectionLine(text, [&](QByteArrayView kind, CCsvFields& f) {
        if (CCsvFields::IsWord(kind, "add")) {
            CAddChargeRow r;
            r.code = f.Int();
            r.american = f.Int();
            r.lower = f.Int();
            r.upper = f.Int();
            r.charge = f.Real();
            m_addRows.push_back(r);
        } else if (CCsvFields::IsWord(kind, "pipefactor")) {
            CChargePipeRow r;
            r.refrigerant = f.Int();
            r.systemType = f.Text();
            r.outdoorKind = f.Int();
            r.diameter = f.Real();
            r.perMetre = f.Real();
            m_pipeRows.push_back(std::move(r));
        } else if (CCsvFields::IsWord(kind, "slave")) {
            CSubUnitChargeRow r;
            r.refrigerant = f.Int();
            r.count = f.Int();
            r.charge = f.Real();
            m_subUnitRows.push_back(r);
        } else if (CCsvFields::IsWord(kind, "outdoor")) {
            COutdoorChargeRow r;
            r.model = f.Text();
            r.charge = f.Real();
            m_outdoorRows.push_back(std::move(r));
        } else if (CCsvFields::IsWord(kind, "max")) {
            CMaxChargeRow r;
            r.refrigerant = f.Int();
            r.model = f.Text();
            r.outdoorKind = f.Int();
            r.option = f.Int();
            r.capacity = f.Int();
            r.maxCharge = f.Real();
            m_maxRows.push_back(std::move(r));
        } else if (CCsvFields::IsWord(kind, "nseries")) {
            CSeriesChargeRow r;
            r.refrigerant = f.Int();
            r.capacity = f.Int();
            r.charge = f.Real();
            m_seriesRows.push_back(r);
        } else if (CCsvFields::IsWord(kind, "tucharge")) {
            CLengthChargeRow r;
            r.model = f.Text();
            r.fromLength = f.Real();
            r.toLength = f.Real();
            r.charge = f.Real();
            m_lengthRows.push_back(std::move(r));
        } else if (CCsvFields::IsWord(kind, "siztucharge")) {
            // Carried by the file for another tool; no lookup reads it.
        } else if (CCsvFields::IsWord(kind, "sc2c")) {
            // Read into a local first: C++ leaves the order of argument evaluation open, so two
            // field reads inside one insert call could swap key and value.
            const int outdoorKind = f.Int();
            m_chargeCodes.insert(outdoorKind, f.Int());
        } else if (CCsvFields::IsWord(kind, "ou2dvm")) {
            const QString model = f.Text();
            m_modelCharges.insert(model, f.Real());
        } else {
            // An unlisted kind answers false, unlike siztucharge, which is accepted with true and
            // stored nowhere.
            return false;
        }
        return true;
    });
    m_pipeRows.shrink_to_fit();
    m_addRows.shrink_to_fit();
    m_subUnitRows.shrink_to_fit();
    m_outdoorRows.shrink_to_fit();
    m_maxRows.shrink_to_fit();
    m_seriesRows.shrink_to_fit();
    m_lengthRows.shrink_to_fit();
}

// Tries the rows of the outdoor kind first, ignoring systemType, and then the rows of the system
// type, ignoring outdoorKind. Kind 0 skips the first pass. The diameter is compared exactly in
// both, so it must be the very value the table holds; a slightly different one ends in 0.0.
double CRefrigerantChargeTable::GetListedCharge(double diameter, const QString& systemType, int refrigerant,
                                                int outdoorKind) const
{
    if (outdoorKind != 0) {
        for (const CChargePipeRow& r : m_pipeRows) {
            if (r.refrigerant == refrigerant && r.outdoorKind == outdoorKind && r.diameter == diameter)
                return r.perMetre;
        }
    }
    for (const CChargePipeRow& r : m_pipeRows) {
        if (r.refrigerant == refrigerant && SameText(r.systemType, systemType) && r.diameter == diameter)
            return r.perMetre;
    }
    return 0.0;
}

// Fixed figures for refrigerant 0 come first, and what they leave open goes to the bands in
// m_addRows. For example, refrigerant 0, system kind 1, capacity 200 and american 0 give 1.5 at
// amount 160 and 2.0 at 161; american 1 moves that change to 64.
double CRefrigerantChargeTable::GetAddCharge(int amount, int refrigerant, int systemKind, int capacity, int american,
                                             int outdoorKind) const
{
    if (refrigerant == 0 && systemKind == 1) {
        if (capacity == 200 || capacity == 250) {
            if (american != 0)
                return amount <= 64 ? 1.5 : 2.0;
            return amount <= 160 ? 1.5 : 2.0;
        }
        // Amounts above 330 fall through to the table, as do the remaining capacities below 400.
        if (capacity >= 400 && amount <= 330)
            return 2.0;
    } else if (refrigerant == 0 && systemKind == 0) {
        if (american != 0)
            return amount > 64 ? 2.0 : 1.5;
    } else if (systemKind == 2 && outdoorKind != 76 && outdoorKind != 77) {
        // System kind 2 gets no added charge here; only outdoor kinds 76 and 77 go on to the
        // table.
        return 0.0;
    }
    // An outdoor kind without an sc2c line gets code 0, so rows of code 0 serve as its default.
    const int code = m_chargeCodes.value(outdoorKind, 0);
    for (const CAddChargeRow& r : m_addRows) {
        // Both bounds are inclusive and the first fitting row wins, so where bands overlap the row
        // order decides.
        if (r.american == american && r.code == code && amount >= r.lower && (r.upper == 0 || amount <= r.upper))
            return r.charge;
    }
    return 0.0;
}

double CRefrigerantChargeTable::GetSubUnitCharge(int count, int refrigerant) const
{
    // Needs a row for the exact count; nothing is interpolated or multiplied.
    for (const CSubUnitChargeRow& r : m_subUnitRows) {
        if (r.refrigerant == refrigerant && r.count == count)
            return r.charge;
    }
    return 0.0;
}

double CRefrigerantChargeTable::FindChargeByCodes(int refrigerant, int capacity) const
{
    for (const CSeriesChargeRow& r : m_seriesRows) {
        if (r.refrigerant == refrigerant && r.capacity == capacity)
            return r.charge;
    }
    return 0.0;
}

double CRefrigerantChargeTable::GetFactoryCharge(const QString& model) const
{
    const std::size_t at =
        FindModelRow(m_outdoorRows, model, [&](std::size_t i) { return SameText(m_outdoorRows[i].model, model); });
    return at < m_outdoorRows.size() ? m_outdoorRows[at].charge : 0.0;
}

double CRefrigerantChargeTable::GetMaxTotalCharge(const QString& model, int capacity, int refrigerant,
                                                  int outdoorKind, int option) const
{
    // Holds the tests both searches share; the matches argument adds the one that differs.
    auto find = [&](auto matches) {
        return FindModelRow(m_maxRows, model, [&](std::size_t i) {
            const CMaxChargeRow& r = m_maxRows[i];
            return r.refrigerant == refrigerant && SameText(r.model, model) && r.capacity == capacity && matches(r);
        });
    };
    if (outdoorKind != 0) {
        const std::size_t at =
            find([&](const CMaxChargeRow& r) { return r.outdoorKind == outdoorKind && r.option == option; });
        if (at < m_maxRows.size())
            return m_maxRows[at].maxCharge;
    }
    // The fallback takes rows of outdoor kind 0 and leaves option out, so an unmatched option can
    // still find the general row of the same model, capacity and refrigerant.
    const std::size_t at = find([](const CMaxChargeRow& r) { return r.outdoorKind == 0; });
    return at < m_maxRows.size() ? m_maxRows[at].maxCharge : 0.0;
}

double CRefrigerantChargeTable::GetChargeByName(const QString& model) const
{
    // Hash keys compare with case, so the model must be spelled just as in its ou2dvm line.
    return m_modelCharges.value(model, 0.0);
}

double CRefrigerantChargeTable::GetLengthBandCharge(const QString& model, double length) const
{
    std::size_t i =
        FindModelRow(m_lengthRows, model, [&](std::size_t at) { return SameText(m_lengthRows[at].model, model); });
    // Stops at the first row of another model. With bands 0 to 10 and 10 to 20, a length of 10
    // takes the first band, and a length of 0 fits neither and gets 0.0.
    for (; i < m_lengthRows.size() && SameText(m_lengthRows[i].model, model); ++i) {
        const CLengthChargeRow& r = m_lengthRows[i];
        if (r.fromLength < length && (length <= r.toLength || r.toLength == 0.0))
            return r.charge;
    }
    return 0.0;
}

double CRefrigerantChargeTable::GetTuCharge(int capacityCode, double length, int simpleRule, const QString& model)
{
    // A non-zero simpleRule overrides both capacityCode and model: length 60 gives (60 - 40) *
    // 0.02 = 0.4.
    if (simpleRule != 0)
        return length >= 40.0 ? (length - 40.0) * 0.02 : 0.0;
    switch (capacityCode) {
    case 30:
        return 0.0;
    case 40:
    case 52:
        return length >= 20.0 ? (length - 20.0) * 0.02 : 0.0;
    case 120:
        return length >= 60.0 ? (length - 60.0) * 0.02 : 0.0;
    case 140:
    case 160: {
        // The letter after the first digit tells the model line.
        qsizetype digit = 0;
        while (digit < model.size() && !model.at(digit).isDigit())
            ++digit;
        // A model without a digit has its first character tested instead; the size check below
        // keeps an empty name from being indexed.
        const qsizetype at = digit < model.size() ? digit + 1 : 0;
        const bool lineB = at < model.size() && model.at(at) == QLatin1Char('B');
        // These are fixed steps, not rates: length 60 falls in the band up to 70 and gives 1.4 for
        // line B, 1.7 otherwise.
        const double bands[4] = {lineB ? 0.6 : 0.9, lineB ? 1.4 : 1.7, lineB ? 2.2 : 2.5, lineB ? 3.2 : 3.5};
        if (length <= 40.0)
            return 0.0;
        if (length <= 50.0)
            return bands[0];
        if (length <= 70.0)
            return bands[1];
        if (length <= 90.0)
            return bands[2];
        return bands[3];
    }
    default:
        return length >= 40.0 ? (length - 40.0) * 0.02 : 0.0;
    }
}

double CRefrigerantChargeTable::GetGuHuCharge(int capacityCode, double length, const QString& model, bool american)
{
    auto begins = [&model](const char* text) { return model.startsWith(QLatin1String(text), Qt::CaseSensitive); };
    if (american) {
        constexpr double kOunce = 0.028349523125;
        // Limits and rates of this branch are in feet and ounces, so the metres are converted
        // first and kOunce turns the result into kilograms. A length of 10 is 32.8084 feet; code
        // 12 with a GU- model then gives 7.8084 * 0.216 * kOunce, about 0.048.
        const double feet = length * 3.28084;
        const bool longFree = begins("GUZ-FE18") || begins("GUZ-GE24") || begins("GUY-GE24");
        if (feet <= (longFree ? 33.0 : 25.0))
            return 0.0;
        switch (capacityCode) {
        case 9:
        case 12:
        case 15:
        case 17:
            return (feet - 25.0) * (begins("GU-") ? 0.216 : 0.324) * kOunce;
        case 18:
        case 24:
            return (longFree ? (feet - 33.0) * 0.592 : (feet - 25.0) * 0.216) * kOunce;
        case 30:
        case 36:
            return (feet - 25.0) * (begins("GUZ") ? 0.592 : 0.216) * kOunce;
        default:
            return 0.0;
        }
    }
    switch (capacityCode) {
    case 25:
    case 33:
    case 35:
        if (length <= 7.0)
            return 0.0;
        return (begins("GUZ-GE") || begins("GUZ-EF")) ? (length - 7.0) * 0.03 : (length - 5.0) * 0.03;
    case 42:
        return length > 7.0 ? (length - 7.0) * 0.03 : 0.0;
    case 50:
        if (length <= 7.0)
            return 0.0;
        // Length 12 gives 5 * 0.03 = 0.15 for GUZ-F models and 5 * 0.02 = 0.10 for the others.
        return begins("GUZ-F") ? (length - 7.0) * 0.03 : (length - 7.0) * 0.02;
    case 60:
        if (begins("GUZ-GE"))
            return length > 10.0 ? (length - 10.0) * 0.02 : 0.0;
        return length > 7.0 ? (length - 7.0) * 0.02 : 0.0;
    case 71:
    case 80:
        if (begins("GUZ-GE"))
            return length > 10.0 ? (length - 10.0) * 0.055 : 0.0;
        return length > 7.0 ? (length - 7.0) * 0.055 : 0.0;
    default:
        return 0.0;
    }
}

// Compares whole hundredths of the length and drops the rest, so 8.004 counts as 800: that gives
// 1.5 below capacity 175 and 2.5 from 175 on.
double CalcChargeStep(double length, int capacity)
{
    // The range test has to precede the cast, since converting a double that does not fit the
    // integer type is undefined. Not-a-number also ends in the top step, negative infinity in the
    // lowest.
    const double scaled = std::trunc(length * 100.0);
    // Lengths beyond any int fall in the top step, as the largest int would.
    const long long n = std::isfinite(scaled) && std::fabs(scaled) < 2e9 ? (long long)scaled
                                                                          : (scaled < 0 ? std::numeric_limits<int>::min()
                                                                                        : std::numeric_limits<int>::max());
    if (capacity < 175) {
        if (n <= 800)
            return 1.5;
        return n <= 1600 ? 2.5 : 3.0;
    }
    if (n <= 1600)
        return 2.5;
    return n <= 2500 ? 3.0 : 3.5;
}
