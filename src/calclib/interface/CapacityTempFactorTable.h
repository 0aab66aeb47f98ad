#pragma once
#include <memory>
#include <vector>
#include <QString>
#include <QStringList>
#include "calclib/interface/ModelRows.h"
#include "calclib/interface/TableRows.h"

// A quadratic of the all-fresh cooling factor that holds at one key.
struct CAllFreshFormulaRow {
    double key = 0.0;
    double a = 0.0;
    double b = 0.0;
    double c = 0.0;
};

// Capacity temperature factors: grid or formula families bounded by peak
// limit lines, and the cooling factor of all-fresh units.
class CCapacityTempFactorTable {
public:
    CCapacityTempFactorTable();

    // Ends the program when the program folder is unknown; false after a reported read error.
    bool Load(const QString& folder = {});
    void ParseCool(QByteArrayView text);
    void ParseHeat(QByteArrayView text);
    void ParsePeaks(QByteArrayView text);
    void ParseAllFresh(QByteArrayView text);

    // The key argument is not used for cooling.
    double GetCoolFactor(const QString& model, double v, double x, int kind, bool extrapolate, int key) const;
    double GetHeatFactor(const QString& model, double v, double x, int kind, bool extrapolate, int key) const;
    double GetAllFreshCoolFactor(double x, double key) const;
    bool FindAllFreshPeakBracket(CLimitBracket& bracket) const;

private:
    struct Memo;
    double Factor(bool heat, const QString& model, double v, double x, int kind, bool extrapolate, int key) const;
    void ForgetFactors();

    CModelRows<CGridRow> m_coolGridRows;
    CModelRows<CGridRow> m_heatGridRows;
    CModelRows<CGridFormulaRow> m_coolFormulaRows;
    CModelRows<CGridFormulaRow> m_heatFormulaRows;
    CModelRows<CLimitRow> m_coolPeakRows;
    CModelRows<CLimitRow> m_heatPeakRows;
    CModelNames m_coolFormulaModels;
    CModelNames m_heatFormulaModels;
    std::vector<CAllFreshFormulaRow> m_allFreshFormulaRows;
    CModelRows<CLimitRow> m_allFreshPeakRows;
    // Every unit of a system asks with the same few models and
    // temperatures on each recalculation: each answer is kept until the
    // rows are read again. A copy shares the answers of the same rows.
    std::shared_ptr<Memo> m_memo;
};

// The heating factor of all-fresh units; no table.
double CalcAllFreshHeatFactor(double a, double b);

// The all-fresh factors hold for outdoor air of 30 to 80 % relative humidity
// in cooling and 30 to 90 % in heating; outside them a unit gets none.
inline bool AllFreshCoolHumidityHolds(double rh) { return rh >= 30.0 && rh <= 80.0; }
inline bool AllFreshHeatHumidityHolds(double rh) { return rh >= 30.0 && rh <= 90.0; }

// The shared lookup of both temperature tables: the formula rows for models
// listed by a formula line, else the grid rows, each bounded by the peak rows.
double TempFactor(const CModelRows<CLimitRow>& peaks, const CModelNames& formulaModels,
                  const CModelRows<CGridFormulaRow>& formulas, const CModelRows<CGridRow>& grid,
                  const QString& model, double v, double x, int kind, bool extrapolate, int key);
