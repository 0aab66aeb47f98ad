/*
 * Loads the power-input temperature tables and answers factors from them in two separate ways. The
 * ordinary factors hand a mode's peaks, formula models, formula rows and grid rows to TempFactor
 * together with the model. The all-fresh factors use their own peaks and formula rows and share
 * one helper that leaves the caller's model out. Load reads its files in a fixed order and stops
 * at the first failure, keeping what earlier steps filled.
 */
#include "calclib/interface/InputTempFactorTable.h"

#include "calclib/interface/CapacityTempFactorTable.h"
#include "calclib/interface/CatalogueReader.h"
#include "calclib/interface/TableLoadPool.h"
#include "calclib/interface/TableLookup.h"

namespace {
// Finds the peak limits around v first, then evaluates the formula rows with that bracket and with
// the answer whether one was found. Both steps get the same blank model name, so the result
// depends only on the rows, x, v and kind.
double AllFreshInput(const CModelRows<CLimitRow>& peaks, const CModelRows<CGridFormulaRow>& rows, double x, double v,
                     int kind)
{
    const QString anyModel;
    CLimitBracket bracket;
    bracket.x = v;
    const bool found = FindLimitBracket(peaks, anyModel, kind, bracket, 0);
    // The order turns here: this helper takes x before v, the evaluation takes v before x.
    return EvaluateGridFormulaWithLimits(rows, anyModel, v, x, kind, found, bracket, 0, -1.0);
}
} // namespace

bool CInputTempFactorTable::Load(const QString& folder)
{
    const QString dir = CatalogueFolder(folder);
    if (dir.isEmpty()) {
        ShowLoaderMessage("Read Error \n");
        return false;
    }
    // The readers below ask for more row sets than this table keeps; what lands in these two is
    // dropped when Load returns.
    CModelRows<CLimitRow> unusedPeaks;
    CModelRows<CGridFormulaRow> unusedRows;
    auto fail = [](const char* file) {
        ShowLoaderMessage("Read Error :%s\n ", QString::fromLatin1(file));
        return false;
    };
    // One call reads both files and answers the name of the one that failed, or an empty name when
    // both were read, so the message can tell which it was.
    const QString failed = ReadCoolAndHeatGridOrFormulaRows(
        dir, QStringLiteral("ENC_g.csv"), {m_coolGridRows, m_coolFormulaRows, m_coolFormulaModels},
        QStringLiteral("ENC_h.csv"), {m_heatGridRows, m_heatFormulaRows, m_heatFormulaModels});
    if (!failed.isEmpty()) {
        ShowLoaderMessage("Read Error :%s\n ", failed);
        return false;
    }
    if (!ReadCoolHeatGridRows(dir, QStringLiteral("ENC_TIpeak.csv"), 0, m_coolPeakRows, unusedPeaks, m_heatPeakRows,
                              unusedPeaks))
        return fail("ENC_TIpeak.csv");
    if (!ReadGridFormulaRows(dir, QStringLiteral("ENC_CTIAF.csv"), 0, m_allFreshCoolRows, unusedRows, {}))
        return fail("ENC_CTIAF.csv");
    if (!ReadGridFormulaRows(dir, QStringLiteral("ENC_HTIAF.csv"), 0, m_allFreshHeatRows, unusedRows, {}))
        return fail("ENC_HTIAF.csv");
    if (!ReadCoolHeatGridRows(dir, QStringLiteral("ENC_TIpeakAF.csv"), 0, m_allFreshCoolPeakRows, unusedPeaks,
                              m_allFreshHeatPeakRows, unusedPeaks))
        return fail("ENC_TIpeakAF.csv");
    return true;
}

void CInputTempFactorTable::ParseCool(QByteArrayView text)
{
    ParseGridOrFormulaRows(text, m_coolGridRows, m_coolFormulaRows, m_coolFormulaModels);
}

void CInputTempFactorTable::ParseHeat(QByteArrayView text)
{
    ParseGridOrFormulaRows(text, m_heatGridRows, m_heatFormulaRows, m_heatFormulaModels);
}

// One text carries the peaks of both modes, so this single call serves cooling and heating, unlike
// the factor rows, which have a text for each mode.
void CInputTempFactorTable::ParsePeaks(QByteArrayView text)
{
    CModelRows<CLimitRow> unused;
    ParseCoolHeatGridRows(text, 0, m_coolPeakRows, unused, m_heatPeakRows, unused);
}

void CInputTempFactorTable::ParseAllFreshCool(QByteArrayView text)
{
    CModelRows<CGridFormulaRow> unused;
    ParseGridFormulaRows(text, 0, m_allFreshCoolRows, unused, {});
}

void CInputTempFactorTable::ParseAllFreshHeat(QByteArrayView text)
{
    CModelRows<CGridFormulaRow> unused;
    ParseGridFormulaRows(text, 0, m_allFreshHeatRows, unused, {});
}

void CInputTempFactorTable::ParseAllFreshPeaks(QByteArrayView text)
{
    CModelRows<CLimitRow> unused;
    ParseCoolHeatGridRows(text, 0, m_allFreshCoolPeakRows, unused, m_allFreshHeatPeakRows, unused);
}

double CInputTempFactorTable::GetCoolFactor(const QString& model, double v, double x, int kind, bool extrapolate,
                                            int key) const
{
    // All four tables must be of the same mode. Cooling and heating tables have the same types, so
    // a mixed-up argument would still compile and give a wrong factor.
    return TempFactor(m_coolPeakRows, m_coolFormulaModels, m_coolFormulaRows, m_coolGridRows, model, v, x, kind,
                      extrapolate, key);
}

double CInputTempFactorTable::GetHeatFactor(const QString& model, double v, double x, int kind, bool extrapolate,
                                            int key) const
{
    return TempFactor(m_heatPeakRows, m_heatFormulaModels, m_heatFormulaRows, m_heatGridRows, model, v, x, kind,
                      extrapolate, key);
}

double CInputTempFactorTable::GetAllFreshCoolFactor(const QString&, double x, double v, int kind, int) const
{
    return AllFreshInput(m_allFreshCoolPeakRows, m_allFreshCoolRows, x, v, kind);
}

double CInputTempFactorTable::GetAllFreshHeatFactor(const QString&, double x, double v, int kind, int) const
{
    return AllFreshInput(m_allFreshHeatPeakRows, m_allFreshHeatRows, x, v, kind);
}
