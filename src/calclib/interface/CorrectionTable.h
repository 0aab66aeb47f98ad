/*
 * Declares a table that keeps cooling and heating rows apart, with two subclasses that differ only
 * in the file names they pass up. Rows enter through Load or the two Parse functions, and the
 * const getters then read them.
 */
#pragma once
#include <vector>
#include <QString>
#include "calclib/interface/ModelRows.h"
#include "calclib/interface/TableRows.h"

// Capacity or power-input factors of a unit by its heat source: air, water
// temperature, water volume, and the two-value factors of air-to-water units.
// The capacity and the input tables share this layout; each names its files.
class CCorrectionTable {
public:
    CCorrectionTable(const char* coolFile, const char* heatFile);

    bool Load(const QString& folder = {});
    // Takes text that is already decrypted and adds its rows to those present; no file is touched.
    void ParseCool(QByteArrayView text);
    void ParseHeat(QByteArrayView text);

    double GetCoolAirFactor(const QString& model, double x, int kind) const;
    double GetHeatAirFactor(const QString& model, double x, int kind) const;
    double GetCoolWaterTempFactor(const QString& model, double x, int kind, int key) const;
    double GetHeatWaterTempFactor(const QString& model, double x, int kind, int key) const;
    double GetCoolWaterVolumeFactor(const QString& model, double x, int kind) const;
    double GetHeatWaterVolumeFactor(const QString& model, double x, int kind) const;
    double GetCoolRowaFactor(const QString& model, double v, double x, int kind, int key) const;
    double GetHeatRowaFactor(const QString& model, double v, double x, int kind, int key) const;

private:
    void Parse(QByteArrayView text, bool cool);

    // Only the pointers are kept, so the names must outlive the table; the subclasses pass string
    // literals, which do. The pointers themselves stay assignable because CCorvalisApp resets a
    // table by assigning a new one.
    const char* m_coolFile;
    const char* m_heatFile;
    CModelRows<CFormulaRow> m_coolAirRows;
    CModelRows<CFormulaRow> m_coolWaterTempRows;
    CModelRows<CFormulaRow> m_coolWaterVolumeRows;
    CModelRows<CFormulaRow> m_heatAirRows;
    CModelRows<CFormulaRow> m_heatWaterTempRows;
    CModelRows<CFormulaRow> m_heatWaterVolumeRows;
    CModelRows<CGridFormulaRow> m_coolRowaRows;
    CModelRows<CGridFormulaRow> m_heatRowaRows;
};

// Adds no state, so loading and lookup are entirely those of the base.
class CCapacityCorrectionTable : public CCorrectionTable {
public:
    CCapacityCorrectionTable() : CCorrectionTable("ENC_l.csv", "ENC_m.csv") {}
};

class CInputCorrectionTable : public CCorrectionTable {
public:
    CInputCorrectionTable() : CCorrectionTable("ENC_n.csv", "ENC_o.csv") {}
};
