/*
 * Fills a cooling and a heating set of formula rows from two CSV files or from text, and evaluates
 * the set of the asked mode for a model. Unlike the capacity table there are no point rows to
 * choose between, so both getters go straight to the formula evaluation and pass the caller's flag
 * along.
 */
#include "calclib/interface/IndoorInputFactorTable.h"

#include "calclib/interface/CatalogueReader.h"
#include "calclib/interface/TableLookup.h"

bool CIndoorInputFactorTable::Load(const QString& folder)
{
    const QString dir = CatalogueFolder(folder);
    if (dir.isEmpty()) {
        ShowLoaderMessage("Read Error \n ");
        return false;
    }
    if (!ReadFormulaRows(dir, QStringLiteral("ENC_e.csv"), m_coolRows)) {
        ShowLoaderMessage("Read Error :%s\n ", QStringLiteral("ENC_e.csv"));
        return false;
    }
    // Runs only once the cooling rows are in; a failure here leaves them filled and still answers
    // false.
    if (!ReadFormulaRows(dir, QStringLiteral("ENC_f.csv"), m_heatRows)) {
        ShowLoaderMessage("Read Error :%s\n ", QStringLiteral("ENC_f.csv"));
        return false;
    }
    return true;
}

void CIndoorInputFactorTable::ParseCool(QByteArrayView text) { ParseFormulaRows(text, m_coolRows); }
void CIndoorInputFactorTable::ParseHeat(QByteArrayView text) { ParseFormulaRows(text, m_heatRows); }

double CIndoorInputFactorTable::GetCoolFactor(const QString& model, double value, int kind, int& flag) const
{
    return EvaluateFormulaRows(m_coolRows, model, value, kind, flag);
}

double CIndoorInputFactorTable::GetHeatFactor(const QString& model, double value, int kind, int& flag) const
{
    return EvaluateFormulaRows(m_heatRows, model, value, kind, flag);
}
