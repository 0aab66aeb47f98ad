#pragma once
#include <vector>
#include <QString>
#include "calclib/interface/ModelRows.h"

struct CRestrictTotalRow {
    QString model;
    double total = 0.0;
    double limit = 0.0;
};
struct CRestrictLimitRow {
    QString model;
    int threshold = 0;
    double first = 0.0;
    double second = 0.0;
    double third = 0.0;
};
struct CRestrictHeightRow {
    QString model;
    int kind = 0;
    double first = 0.0;
    double second = 0.0;
    double third = 0.0;
};
struct CRestrictTempRow {
    QString model;
    int kind = 0;
    double lowest = 0.0;
    double highest = 0.0;
};

// Per-model pipe restrictions the engine's series rules read.
class CRestrictPipeTable {
public:
    static constexpr const char* kFileName = "ENC_restrictpipe.csv";

    bool Load(const QString& folder = {});
    void Parse(QByteArrayView text);

    // The limit at a total (piecewise linear); -1.0 when the model has no total row.
    double GetLimitValue(double total, const QString& model) const;
    // The total at a limit, searched from the end; -1.0 when the model has no total row.
    double GetTotalValue(double limit, const QString& model) const;
    bool FindLimitRow(int capacityCode, const QString& model, double* first, double* second, double* third) const;
    bool FindHeightRow(const QString& model, int* kind, double* first, double* second, double* third) const;
    bool FindTempRow(const QString& model, int preferredKind, int baseKind, double* lowest, double* highest) const;

private:
    CModelRows<CRestrictTotalRow> m_totalRows;
    CModelRows<CRestrictLimitRow> m_limitRows;
    CModelRows<CRestrictHeightRow> m_highRows;
    CModelRows<CRestrictTempRow> m_tempRows;
};
