#pragma once
#include "catalogue/DeviceSpec.h"

// Catalogue record of a sub branch controller ("dvslave" rows, columns 8 to
// 38): the members of the main controller's record without the last one,
// then the outdoor-restriction flag.
class QUORENGINE_API CDVcontrollerSlaveSpec final : public CDeviceSpec {
public:
    explicit CDVcontrollerSlaveSpec(const CCsvRow& row);

    int GetSpecKind() const override { return kSpecDvSlave; }
    int GetAddressCount() const override { return m_addressCount; }
    QString GetNameText() const override { return m_nameText; }
    QString GetText1() const override { return m_outputTexts[0]; }
    QString GetText2() const override { return m_outputTexts[1]; }
    QString GetText3() const override { return m_outputTexts[2]; }
    QUOR_DEVICE_SPEC_AREA_OPERATIONS(m_areaFlags)

    double m_value1 = 0.0;    // 9
    double m_value2 = 0.0;    // 10
    int m_portCount = 0;      // 8: sort key
    int m_addressCount = 0;   // 11
    QString m_nameText;       // 12
    QString m_outputTexts[3]; // 13-15
    int m_areaFlags[18] = {}; // 18-35
    int m_capacityLimit = 0;  // 16
    int m_limitedPort = 0;    // 17
    QString m_text5;          // 36
    int m_released = 0;       // 37
    // 38: non-zero for a model that only the restricted outdoor lines take.
    int m_outdoorRestriction = 0;
};

// Columns 8 to 37, which the records of main and sub controllers share.
template <class Row, class Spec>
void ReadBranchControllerColumns(const Row& r, Spec& s)
{
    s.m_value1 = r.Real(9);
    s.m_value2 = r.Real(10);
    s.m_portCount = r.Int(8);
    s.m_addressCount = r.Int(11);
    s.m_nameText = r.Text(12);
    r.Texts(13, s.m_outputTexts);
    r.Ints(18, s.m_areaFlags);
    s.m_capacityLimit = r.Int(16);
    s.m_limitedPort = r.Int(17);
    s.m_text5 = r.Text(36);
    s.m_released = r.Int(37);
}
