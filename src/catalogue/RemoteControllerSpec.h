#pragma once
#include "catalogue/GeneralSpec.h"

// Remote controller ("remcon" rows, columns 8 to 39; their meanings are
// named in catalogue/ControlColumns.h).
class QUORENGINE_API CRemoteControllerSpec final : public CGeneralSpec {
public:
    explicit CRemoteControllerSpec(const CCsvRow& row);

    int ReadClassValue() const override { return m_classValue; }
    // 1 when one record is of the KA family (0) and the other of the KE family (1).
    int IsOtherFamily(const CRemoteControllerSpec* other) const;

    QString m_extraText;    // 8
    int m_familyCode = 0;   // 9: 0 KA family, 1 KE family
    int m_classValue = 0;   // 10
    QString m_texts[7];     // 11-17
    int m_values[2] = {};   // 36-37
};
