/*
 * Loads per-model pipe restrictions from a CSV text and answers lookups on them. Parse appends
 * each line to the row set of its section, and the const lookups search those sets by model.
 * GetLimitValue and GetTotalValue read the same total rows as a curve in opposite directions,
 * which needs a model's rows to stand together, with totals rising and limits falling. The Find
 * methods report a miss with false, leave the outputs untouched then, and skip null outputs.
 */
#include "calclib/interface/RestrictPipeTable.h"

#include "calclib/interface/CatalogueReader.h"
#include "calclib/interface/TableLookup.h"

bool CRestrictPipeTable::Load(const QString& folder)
{
    QByteArray text;
    if (!LoadTableFile(folder, QString::fromLatin1(kFileName), "Read Error :%s\n ",
                       {"%s FileNotFound \n ", "TooManyOpenFiles \n %s ", "%s Read Error \n ", "%s Read Error \n "}, text))
        return false;
    Parse(text);
    return true;
}

void CRestrictPipeTable::Parse(QByteArrayView text)
{
    ForEachSectionLine(text, [&](QByteArrayView section, CCsvFields& f) {
        if (CCsvFields::IsWord(section, "total")) {
            CRestrictTotalRow r;
            r.model = f.Text();
            r.total = f.Real();
            r.limit = f.Real();
            m_totalRows.push_back(std::move(r));
        } else if (CCsvFields::IsWord(section, "limit")) {
            CRestrictLimitRow r;
            r.model = f.Text();
            r.threshold = f.Int();
            r.first = f.Real();
            r.second = f.Real();
            r.third = f.Real();
            m_limitRows.push_back(std::move(r));
        } else if (CCsvFields::IsWord(section, "high")) {
            CRestrictHeightRow r;
            r.model = f.Text();
            r.kind = f.Int();
            r.first = f.Real();
            r.second = f.Real();
            r.third = f.Real();
            m_highRows.push_back(std::move(r));
        } else if (CCsvFields::IsWord(section, "temp")) {
            CRestrictTempRow r;
            r.model = f.Text();
            r.kind = f.Int();
            r.lowest = f.Real();
            r.highest = f.Real();
            m_tempRows.push_back(std::move(r));
        }
        // Lines of any other section are dropped and answered with true like the rest.
        return true;
    });
    m_totalRows.shrink_to_fit();
    m_limitRows.shrink_to_fit();
    m_highRows.shrink_to_fit();
    m_tempRows.shrink_to_fit();
}

double CRestrictPipeTable::GetLimitValue(double total, const QString& model) const
{
    const CRestrictTotalRow* previous = nullptr;
    const std::size_t start =
        FindModelRow(m_totalRows, model, [&](std::size_t i) { return SameModel(m_totalRows[i].model, model); });
    for (std::size_t i = start; i < m_totalRows.size(); ++i) {
        const CRestrictTotalRow& r = m_totalRows[i];
        if (!SameModel(r.model, model)) {
            // The model's run ended with each of its totals below the one asked, so its last limit
            // holds.
            if (previous)
                return previous->limit;
            continue;
        }
        if (r.total == total)
            return r.limit;
        if (r.total > total) {
            // Below the first row the curve stays flat instead of being extended.
            if (!previous)
                return r.limit;
            // The previous row was passed because its total is smaller, so the divisor is above
            // zero. With rows (10, 50) and (20, 40), a total of 15 gives 50 + (40 - 50) * 5 / 10 =
            // 45.
            return previous->limit + (r.limit - previous->limit) * (total - previous->total) / (r.total - previous->total);
        }
        previous = &r;
    }
    return previous ? previous->limit : -1.0;
}

double CRestrictPipeTable::GetTotalValue(double limit, const QString& model) const
{
    const CRestrictTotalRow* previous = nullptr;
    // Searched from the end: the run starts at the model's last row.
    const std::size_t last =
        FindLastModelRow(m_totalRows, model, [&](std::size_t i) { return SameModel(m_totalRows[i].model, model); });
    // The index starts one past the last row and is lowered before the body runs, so the unsigned
    // value cannot wrap inside the loop. A model without rows starts at 0 and skips it.
    for (std::size_t i = last == m_totalRows.size() ? 0 : last + 1; i-- > 0;) {
        const CRestrictTotalRow& r = m_totalRows[i];
        if (!SameModel(r.model, model)) {
            if (previous)
                return previous->total;
            continue;
        }
        if (r.limit == limit)
            return r.total;
        if (r.limit > limit) {
            if (!previous)
                return r.total;
            // The reverse of GetLimitValue: limit 45 between (20, 40) and (10, 50) gives 20 + (10
            // - 20) * 5 / 10 = 15.
            return previous->total + (r.total - previous->total) * (limit - previous->limit) / (r.limit - previous->limit);
        }
        previous = &r;
    }
    return previous ? previous->total : -1.0;
}

bool CRestrictPipeTable::FindLimitRow(int capacityCode, const QString& model, double* first, double* second,
                                      double* third) const
{
    // The first row whose threshold is not above capacityCode wins, so a model's rows need falling
    // thresholds: with 100 before 50, code 120 takes the first, 60 the second, and 40 finds none.
    const std::size_t at = FindModelRow(m_limitRows, model, [&](std::size_t i) {
        return m_limitRows[i].threshold <= capacityCode && SameModel(m_limitRows[i].model, model);
    });
    if (at == m_limitRows.size())
        return false;
    const CRestrictLimitRow& r = m_limitRows[at];
    if (first)
        *first = r.first;
    if (second)
        *second = r.second;
    if (third)
        *third = r.third;
    return true;
}

bool CRestrictPipeTable::FindHeightRow(const QString& model, int* kind, double* first, double* second,
                                       double* third) const
{
    // Names are compared with == here, so case counts, and the spelling must equal the one in the
    // file.
    const std::size_t at = FindModelRow(m_highRows, model, [&](std::size_t i) { return m_highRows[i].model == model; });
    if (at == m_highRows.size())
        return false;
    const CRestrictHeightRow& r = m_highRows[at];
    if (kind)
        *kind = r.kind;
    if (first)
        *first = r.first;
    if (second)
        *second = r.second;
    if (third)
        *third = r.third;
    return true;
}

bool CRestrictPipeTable::FindTempRow(const QString& model, int preferredKind, int baseKind, double* lowest,
                                     double* highest) const
{
    const CRestrictTempRow* base = nullptr;
    const CRestrictTempRow* preferred = nullptr;
    FindModelRow(m_tempRows, model, [&](std::size_t i) {
        const CRestrictTempRow& r = m_tempRows[i];
        if (SameModel(r.model, model)) {
            if (r.kind == baseKind)
                base = &r;
            if (r.kind == preferredKind)
                preferred = &r;
        }
        return false; // every row of the model counts: the last of a kind wins
    });
    // A base row is required even when a preferred one was found; the preferred row only replaces
    // its values.
    if (!base)
        return false;
    const CRestrictTempRow* use = preferred ? preferred : base;
    if (lowest)
        *lowest = use->lowest;
    if (highest)
        *highest = use->highest;
    return true;
}
