/*
 * Fills a cooling and a heating table from two CSV files, or from text already in memory, and
 * answers factor look-ups from them. A model named in a mode's formula list is evaluated from that
 * mode's formula rows; any other model is interpolated in its point rows. Both ways are handed the
 * caller's flag along with the value.
 */
#include "calclib/interface/IndoorCapacityFactorTable.h"

#include "calclib/interface/CatalogueReader.h"
#include "calclib/interface/TableLookup.h"

bool CIndoorCapacityFactorTable::Load(const QString& folder)
{
    const QString dir = CatalogueFolder(folder);
    if (dir.isEmpty()) {
        ShowLoaderMessage("Read Error \n ");
        return false;
    }
    if (!ReadPointOrFormulaRows(dir, QStringLiteral("ENC_c.csv"), m_coolPointRows, m_coolFormulaRows,
                                m_coolFormulaModels)) {
        ShowLoaderMessage("Read Error :%s\n ", QStringLiteral("ENC_c.csv"));
        return false;
    }
    // Heating is read only after cooling has succeeded. If it fails, the cooling rows stay filled
    // although the result is false.
    if (!ReadPointOrFormulaRows(dir, QStringLiteral("ENC_d.csv"), m_heatPointRows, m_heatFormulaRows,
                                m_heatFormulaModels)) {
        ShowLoaderMessage("Read Error :%s\n ", QStringLiteral("ENC_d.csv"));
        return false;
    }
    return true;
}

void CIndoorCapacityFactorTable::ParseCool(QByteArrayView text)
{
    ParsePointOrFormulaRows(text, m_coolPointRows, m_coolFormulaRows, m_coolFormulaModels);
}

void CIndoorCapacityFactorTable::ParseHeat(QByteArrayView text)
{
    ParsePointOrFormulaRows(text, m_heatPointRows, m_heatFormulaRows, m_heatFormulaModels);
}

double CIndoorCapacityFactorTable::GetCoolFactor(const QString& model, double value, int kind, int& flag) const
{
    // This test is by exact name, case included, so a model spelled in another case than in the
    // list goes to the point rows.
    if (m_coolFormulaModels.Contains(model))
        return EvaluateFormulaRows(m_coolFormulaRows, model, value, kind, flag);
    return InterpolatePointsWithFlag(m_coolPointRows, model, value, kind, flag);
}

double CIndoorCapacityFactorTable::GetHeatFactor(const QString& model, double value, int kind, int& flag) const
{
    if (m_heatFormulaModels.Contains(model))
        return EvaluateFormulaRows(m_heatFormulaRows, model, value, kind, flag);
    return InterpolatePointsWithFlag(m_heatPointRows, model, value, kind, flag);
}
