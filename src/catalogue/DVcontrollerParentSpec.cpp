#include "catalogue/DVcontrollerParentSpec.h"
#include "catalogue/CsvRow.h"

CDVcontrollerParentSpec::CDVcontrollerParentSpec(const CCsvRow& r)
    : CDeviceSpec(r)
{
    m_value1 = r.Real(9);
    m_value2 = r.Real(10);
    m_portCount = r.Int(8);
    m_addressCount = r.Int(11);
    m_nameText = r.Text(12);
    r.Texts(13, m_outputTexts);
    r.Ints(18, m_areaFlags);
    m_capacityLimit = r.Int(16);
    m_limitedPort = r.Int(17);
    m_text5 = r.Text(36);
    m_released = r.Int(37);
    m_outdoorAirLayout = r.Int(38);
}
