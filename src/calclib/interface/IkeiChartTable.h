#pragma once
#include <vector>
#include <QHash>
#include <QString>

// One "chart" line of the reducer chart.
struct CIkeiChartRow {
    QString name;
    int outdoorCode = 0;
    int category = 0; // 0 outdoor unit, 1 indoor unit, 2 joint or header
    int capacityLimit = 0;
    int pipe = 0;     // 0 liquid, 1 gas
    double diameter = 0.0;
    int judgement = 0;
    double value = 0.0;
};

// How reused pipes are judged when an outdoor model is replaced.
class CIkeiChartTable {
public:
    static constexpr const char* kFileName = "ENC_ikeichart.csv";

    bool Load(const QString& folder = {});
    void Parse(QByteArrayView text);

    // The judgement of the first matching row, or -1 (value untouched).
    int FindChartRow(int outdoorCode, int category, int pipe, int capacity, double diameter,
                     const QString& outdoorModel, double* value) const;
    int FindOutdoorRow(int outdoorCode, int pipe, int capacity, double diameter, const QString& outdoorModel,
                       double* value) const;
    int FindIndoorRow(int outdoorCode, int pipe, int capacity, double diameter, const QString& outdoorModel,
                      double* value) const;
    int FindBranchRow(int outdoorCode, int pipe, int capacity, double diameter, const QString& outdoorModel,
                      double* value) const;

private:
    std::vector<CIkeiChartRow> m_chartRows;
    QHash<QString, double> m_refValues;
};
