/*
 * Fills one set of point rows from a CSV file or from text and interpolates a model's K factor in
 * them.
 */
#include "calclib/interface/KFactorTable.h"

#include "calclib/interface/CatalogueReader.h"
#include "calclib/interface/TableLookup.h"

bool CKFactorTable::Load(const QString& folder)
{
    const QString dir = CatalogueFolder(folder);
    if (dir.isEmpty()) {
        ShowLoaderMessage("Read Error \n %s", QStringLiteral("ENC_k.csv"));
        return false;
    }
    // The reader fills two row sets; this table keeps the first and lets the second go.
    CModelRows<CPointRow> unused;
    if (!ReadPointRows(dir, QStringLiteral("ENC_k.csv"), 0, m_rows, unused)) {
        ShowLoaderMessage("Read Error :%s\n ", QStringLiteral("ENC_k.csv"));
        return false;
    }
    return true;
}

void CKFactorTable::Parse(QByteArrayView text)
{
    CModelRows<CPointRow> unused;
    ParsePointRows(text, 0, m_rows, unused);
}

double CKFactorTable::GetFactor(const QString& model, double value, int kind) const
{
    // The 1.0 is the answer for a value above the table.
    return InterpolatePoints(m_rows, model, value, kind, 1.0);
}
