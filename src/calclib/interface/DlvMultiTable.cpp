/*
 * Reads a table of indoor-unit combinations into two row sets, one from "multi" lines and one from
 * "tenzaro" lines, and finds a combination by model and exact list of capacity codes. Load fetches
 * the text and Parse fills the sets. Both public finders go through FindRow and differ only in the
 * set they search.
 */
#include "calclib/interface/DlvMultiTable.h"

#include "calclib/interface/CatalogueReader.h"
#include "calclib/interface/TableLookup.h"

namespace {
bool FindRow(const CModelRows<CDlvMultiRow>& rows, const QString& model, int count, const int* codes,
             CDlvMultiRow* out)
{
    // The bound on count keeps the comparison below inside the eight-element codes array. A null
    // codes pointer is accepted only with count 0.
    if (count < 0 || count > CDlvMultiRow::kMaxUnits || (count > 0 && !codes))
        return false;
    const std::size_t at = FindModelRow(rows, model, [&](std::size_t i) {
        const CDlvMultiRow& r = rows[i];
        if (r.count != count || !SameModel(r.model, model))
            return false;
        // Codes are compared position by position, so 9,12 does not match a stored 12,9.
        for (int k = 0; k < count; ++k)
            if (r.codes[k] != codes[k])
                return false;
        return true;
    });
    if (at == rows.size())
        return false;
    // A null out turns the lookup into an existence test.
    if (out)
        *out = rows[at];
    return true;
}
} // namespace

bool CDlvMultiTable::Load(const QString& folder)
{
    QByteArray text;
    if (!LoadTableFile(folder, QString::fromLatin1(kFileName), nullptr,
                       {"FileNotFound Error \n ", "TooManyOpenFiles \n", "HardIO Error\n", "Read Error \n "}, text))
        return false;
    Parse(text);
    return true;
}

void CDlvMultiTable::Parse(QByteArrayView text)
{
    ForEachCatalogueLine(text, [&](QByteArrayView line) {
        CCsvFields f(line);
        const QByteArrayView section = f.Next();
        const bool multi = CCsvFields::IsWord(section, "multi");
        if (!multi && !CCsvFields::IsWord(section, "tenzaro"))
            return;
        CDlvMultiRow r;
        r.model = f.Text();
        r.count = f.Int();
        // All eight code columns are read whatever the count, so that the cooling and heating
        // columns after them stay aligned.
        for (int& c : r.codes)
            c = f.Int();
        for (double& c : r.cooling)
            c = f.Real();
        for (double& h : r.heating)
            h = f.Real();
        // A combination wider than the eight code columns cannot be matched: skip it.
        if (r.count < 0 || r.count > CDlvMultiRow::kMaxUnits)
            return;
        (multi ? m_multiRows : m_tenzaroRows).push_back(std::move(r));
    });
    m_multiRows.shrink_to_fit();
    m_tenzaroRows.shrink_to_fit();
}

bool CDlvMultiTable::FindMultiRow(const QString& model, int count, const int* codes, CDlvMultiRow* out) const
{
    return FindRow(m_multiRows, model, count, codes, out);
}

bool CDlvMultiTable::FindTenzaroRow(const QString& model, int count, const int* codes, CDlvMultiRow* out) const
{
    return FindRow(m_tenzaroRows, model, count, codes, out);
}
