/*
 * Defines one row type for each kind of charge line kept as rows, and the table class that stores
 * them. Load or Parse fills the members, and the const lookups then only read them. Two line kinds
 * need just a key and a value and go into hashes instead of rows.
 */
#pragma once
#include <vector>
#include <QHash>
#include <QString>
#include "calclib/interface/ModelRows.h"

struct CChargePipeRow {
    int refrigerant = 0;
    QString systemType;
    // A lookup with a non-zero kind tries this before systemType; a lookup with kind 0 ignores it.
    int outdoorKind = 0;
    double diameter = 0.0;
    double perMetre = 0.0;
};
struct CAddChargeRow {
    // Matched against the code that m_chargeCodes gives for the outdoor kind.
    int code = 0;
    int american = 0;
    int lower = 0;
    int upper = 0; // 0: no upper bound
    double charge = 0.0;
};
struct CSubUnitChargeRow {
    int refrigerant = 0;
    int count = 0;
    double charge = 0.0;
};
struct COutdoorChargeRow {
    QString model;
    double charge = 0.0;
};
struct CMaxChargeRow {
    int refrigerant = 0;
    QString model;
    // 0 marks the general row, used when no row fits the caller's kind and option.
    int outdoorKind = 0;
    int option = 0;
    int capacity = 0;
    double maxCharge = 0.0;
};
struct CSeriesChargeRow {
    int refrigerant = 0;
    int capacity = 0;
    double charge = 0.0;
};
struct CLengthChargeRow {
    QString model;
    // Exclusive, while toLength is inclusive, so adjoining bands can share a limit.
    double fromLength = 0.0;
    double toLength = 0.0; // 0: no upper bound
    double charge = 0.0;
};

// The figures of the additional refrigerant charge. Every lookup answers 0.0
// when nothing applies.
class CRefrigerantChargeTable {
public:
    static constexpr const char* kFileName = "ENC_refrigerantcharge.csv";

    bool Load(const QString& folder = {});
    void Parse(QByteArrayView text);

    double GetListedCharge(double diameter, const QString& systemType, int refrigerant, int outdoorKind) const;
    double GetAddCharge(int amount, int refrigerant, int systemKind, int capacity, int american, int outdoorKind) const;
    double GetSubUnitCharge(int count, int refrigerant) const;
    double FindChargeByCodes(int refrigerant, int capacity) const;
    double GetFactoryCharge(const QString& model) const;
    double GetMaxTotalCharge(const QString& model, int capacity, int refrigerant, int outdoorKind, int option) const;
    double GetChargeByName(const QString& model) const;
    double GetLengthBandCharge(const QString& model, double length) const;
    static double GetTuCharge(int capacityCode, double length, int simpleRule, const QString& model);
    static double GetGuHuCharge(int capacityCode, double length, const QString& model, bool american);

private:
    std::vector<CChargePipeRow> m_pipeRows;
    std::vector<CAddChargeRow> m_addRows;
    std::vector<CSubUnitChargeRow> m_subUnitRows;
    CModelRows<COutdoorChargeRow> m_outdoorRows;
    CModelRows<CMaxChargeRow> m_maxRows;
    std::vector<CSeriesChargeRow> m_seriesRows;
    // Rows of one model must be adjacent, because GetLengthBandCharge reads a single unbroken run.
    CModelRows<CLengthChargeRow> m_lengthRows;
    QHash<int, int> m_chargeCodes;
    QHash<QString, double> m_modelCharges;
};

// The charge step of outdoor units of kind code 80, by pipe length in metres.
double CalcChargeStep(double length, int capacity);
