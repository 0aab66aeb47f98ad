#pragma once
#include <vector>
#include <QString>
#include "calclib/interface/ModelRows.h"

// One humidity segment of a model at one temperature and load ratio.
struct CHumidityFactorRow {
    int code = 0;
    QString model;
    double temperature = 0.0;
    double loadRatio = 0.0;
    double extra = 0.0;
    double humidityLimit = 0.0;
    double coefA = 0.0;
    double coefB = 0.0;
    double coefC = 0.0;

    double Value(double rh) const { return coefA * rh * rh + coefB * rh + coefC; }
};

// The correction factor for the indoor relative humidity, by temperature and
// load ratio blocks. The file's first line is a heading: row 0 never answers.
class CHumidityFactorTable {
public:
    bool Load(const QString& folder = {});
    void Parse(QByteArrayView text);
    // Interpolated between the blocks around the temperature and load ratio,
    // each held within the model's first and last blocks; -1.0 without rows.
    double GetFactor(const QString& model, double temperature, double loadRatio, double humidity) const;

private:
    CModelRows<CHumidityFactorRow> m_rows;
};
