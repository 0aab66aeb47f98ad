/*
 * Holds the power-input temperature tables of both modes: the ordinary ones by model, and a
 * separate set of formula rows and peaks for all-fresh units. Load fills them all from files,
 * while the parse methods each fill their part from text. The getters are const and only read, so
 * filling has to come first.
 */
#pragma once
#include <vector>
#include <QString>
#include <QStringList>
#include "calclib/interface/ModelRows.h"
#include "calclib/interface/TableRows.h"

// Power-input temperature factors, and those of all-fresh units.
class CInputTempFactorTable {
public:
    bool Load(const QString& folder = {});
    void ParseCool(QByteArrayView text);
    void ParseHeat(QByteArrayView text);
    void ParsePeaks(QByteArrayView text);
    void ParseAllFreshCool(QByteArrayView text);
    void ParseAllFreshHeat(QByteArrayView text);
    void ParseAllFreshPeaks(QByteArrayView text);

    // v comes before x here but after it in the all-fresh getters; both are doubles, so the
    // compiler does not notice a swap.
    double GetCoolFactor(const QString& model, double v, double x, int kind, bool extrapolate, int key) const;
    double GetHeatFactor(const QString& model, double v, double x, int kind, bool extrapolate, int key) const;
    // The same for every model: v picks the group and the bracket, x the place in the group.
    double GetAllFreshCoolFactor(const QString& model, double x, double v, int kind, int unused) const;
    double GetAllFreshHeatFactor(const QString& model, double x, double v, int kind, int unused) const;

private:
    CModelRows<CGridRow> m_coolGridRows;
    CModelRows<CGridRow> m_heatGridRows;
    CModelRows<CGridFormulaRow> m_coolFormulaRows;
    CModelRows<CGridFormulaRow> m_heatFormulaRows;
    CModelRows<CLimitRow> m_coolPeakRows;
    CModelRows<CLimitRow> m_heatPeakRows;
    // Filled in the same pass as the grid and formula rows of its mode, and belongs with them.
    CModelNames m_coolFormulaModels;
    CModelNames m_heatFormulaModels;
    CModelRows<CGridFormulaRow> m_allFreshCoolRows;
    CModelRows<CGridFormulaRow> m_allFreshHeatRows;
    CModelRows<CLimitRow> m_allFreshCoolPeakRows;
    CModelRows<CLimitRow> m_allFreshHeatPeakRows;
};
