/*
 * Fills the refrigerant and water curves of both modes and evaluates them as grid formulas. Each
 * mode has one text with two sections, told apart by the words "ref" and "water", so a text is
 * parsed twice, once for each section. The getters differ in the table they use, in whether v
 * matters, and in the last value they pass to the evaluation.
 */
#include "calclib/interface/PipeFactorTable.h"

#include "calclib/interface/CatalogueReader.h"
#include "calclib/interface/TableLookup.h"

bool CPipeFactorTable::Load(const QString& folder)
{
    const QString dir = CatalogueFolder(folder);
    if (dir.isEmpty()) {
        ShowLoaderMessage("Read Error \n");
        return false;
    }
    CModelRows<CGridFormulaRow> unused;
    // Each entry ties a file to the two members it fills. They are held by reference, so the loop
    // writes straight into the table.
    const struct {
        const char* name;
        CModelRows<CGridFormulaRow>& ref;
        CModelRows<CGridFormulaRow>& water;
    } files[] = {{"ENC_i.csv", m_refCoolRows, m_waterCoolRows}, {"ENC_j.csv", m_refHeatRows, m_waterHeatRows}};
    for (const auto& f : files) {
        const QString name = QString::fromLatin1(f.name);
        // Both sections come from one reading; a failing reading is tried
        // once more and reported by that second attempt, as it always was.
        QByteArray text;
        if (ReadDecryptedFile(dir, name, text)) {
            ParseGridFormulaRows(text, 0, f.ref, unused, "ref");
            ParseGridFormulaRows(text, 0, f.water, unused, "water");
            continue;
        }
        if (!ReadGridFormulaRows(dir, name, 0, f.water, unused, "water")) {
            ShowLoaderMessage("Read Error :%s\n ", name);
            return false;
        }
    }
    return true;
}

void CPipeFactorTable::ParseCool(QByteArrayView text)
{
    CModelRows<CGridFormulaRow> unused;
    // The same text goes through the parser twice, and the section word selects the rows that each
    // pass keeps.
    ParseGridFormulaRows(text, 0, m_refCoolRows, unused, "ref");
    ParseGridFormulaRows(text, 0, m_waterCoolRows, unused, "water");
}

void CPipeFactorTable::ParseHeat(QByteArrayView text)
{
    CModelRows<CGridFormulaRow> unused;
    ParseGridFormulaRows(text, 0, m_refHeatRows, unused, "ref");
    ParseGridFormulaRows(text, 0, m_waterHeatRows, unused, "water");
}

double CPipeFactorTable::GetCoolFactor(const QString& model, double v, double x, int kind) const
{
    // The refrigerant getters pass 1.0 as the last argument and the water getters -1.0, so the two
    // pairs are not interchangeable.
    return EvaluateGridFormula(m_refCoolRows, model, v, x, kind, 1.0);
}

double CPipeFactorTable::GetHeatFactor(const QString& model, double v, double x, int kind) const
{
    return EvaluateGridFormula(m_refHeatRows, model, v, x, kind, 1.0);
}

double CPipeFactorTable::GetCoolWaterFactor(const QString& model, double x, int kind) const
{
    // Water curves have no v of their own, so the group value is fixed at 0.0 and only x moves
    // along the curve.
    return EvaluateGridFormula(m_waterCoolRows, model, 0.0, x, kind, -1.0);
}

double CPipeFactorTable::GetHeatWaterFactor(const QString& model, double x, int kind) const
{
    return EvaluateGridFormula(m_waterHeatRows, model, 0.0, x, kind, -1.0);
}
