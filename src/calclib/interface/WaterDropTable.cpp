/*
 * Fills the formula rows from a catalogue folder or from text in memory, and answers a pressure
 * drop by evaluating the model's piece that holds the flow.
 */
#include "calclib/interface/WaterDropTable.h"

#include "calclib/interface/CatalogueReader.h"
#include "calclib/interface/TableLookup.h"

bool CWaterDropTable::Load(const QString& folder)
{
    const QString dir = CatalogueFolder(folder);
    if (dir.isEmpty()) {
        ShowLoaderMessage("Read Error \n %s", QStringLiteral("ENC_wdrop.csv"));
        return false;
    }
    if (!ReadFormulaRows(dir, QStringLiteral("ENC_wdrop.csv"), m_rows)) {
        ShowLoaderMessage("Read Error :%s\n ", QStringLiteral("ENC_wdrop.csv"));
        return false;
    }
    return true;
}

void CWaterDropTable::Parse(QByteArrayView text) { ParseFormulaRows(text, m_rows); }

double CWaterDropTable::GetPressureDrop(const QString& model, double flow, int kind) const
{
    // Key -1 takes rows whatever their flag; flows beyond the end pieces are held at their bounds.
    return EvaluateFormulaRowsByKey(m_rows, model, flow, kind, -1);
}
