#pragma once
#include <vector>
#include <QString>
#include "calclib/interface/ModelRows.h"

// Rated capacities of the indoor units of one DLV multi combination.
struct CDlvMultiRow {
    static constexpr int kMaxUnits = 8;
    QString model;
    int count = 0;
    int codes[kMaxUnits] = {};
    double cooling[kMaxUnits] = {};
    double heating[kMaxUnits] = {};
};

// The "multi" rows serve units connected directly, the "tenzaro" rows units
// connected through branch units.
class CDlvMultiTable {
public:
    static constexpr const char* kFileName = "ENC_dlvmulcc.csv";

    bool Load(const QString& folder = {});
    void Parse(QByteArrayView text);

    // codes: count capacity codes in ascending order. A count outside 0..8 finds nothing.
    bool FindMultiRow(const QString& model, int count, const int* codes, CDlvMultiRow* out) const;
    bool FindTenzaroRow(const QString& model, int count, const int* codes, CDlvMultiRow* out) const;

private:
    CModelRows<CDlvMultiRow> m_multiRows;
    CModelRows<CDlvMultiRow> m_tenzaroRows;
};
