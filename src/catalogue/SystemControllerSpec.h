#pragma once
#include "catalogue/GeneralSpec.h"

// System controller ("syscon" rows, columns 8 to 40; their meanings are
// named in catalogue/ControlColumns.h).
class QUORENGINE_API CSystemControllerSpec final : public CGeneralSpec {
public:
    explicit CSystemControllerSpec(const CCsvRow& row);

    int ReadClassValue() const override { return m_classValue; }
    QString GetBlockName() const { return m_blockName; }

    int m_values8[3] = {};          // 8-10
    double m_centralLineLoad = 0.0; // 11: drawn from the centralized-control line
    double m_outdoorLineLoad = 0.0; // 12: drawn from an outdoor unit's line
    int m_value13 = 0;              // 13
    int m_classValue = 0;           // 14
    int m_value15 = 0;              // 15
    QString m_texts[2];             // 35-36
    QString m_blockName;            // 37: drawing block of the AutoCAD output
    int m_flags[3] = {};            // 38-40
};
