/*
 * Keeps one ventilation row as plain values. The constructor fills the fields from the parsed row,
 * and the overrides answer from them without going back to it.
 */
#pragma once
#include "catalogue/GeneralSpec.h"

// Ventilation unit ("aerwyn" rows, columns 8 to 39; their meanings are
// named in catalogue/ControlColumns.h).
class QUORENGINE_API CAerwynSpec final : public CGeneralSpec {
public:
    explicit CAerwynSpec(const CCsvRow& row);

    int ReadClassValue() const override { return m_classValue; }
    // m_texts starts at column 13, so the three texts are columns 13, 14 and 15.
    QString GetText1() const override { return m_texts[0]; }
    QString GetText2() const override { return m_texts[1]; }
    QString GetText3() const override { return m_texts[2]; }

    double m_airflowM3h = 0.0; // 8
    double m_airflowLs = 0.0;  // 9
    double m_airflowCfm = 0.0; // 10
    QString m_text11;          // 11
    int m_classValue = 0;      // 12
    QString m_texts[3];        // 13-15
    int m_values[3] = {};      // 35-37 (35 and 36 are 0/1 flags)
    QString m_text38;          // 38
};
