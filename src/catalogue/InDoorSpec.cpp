/*
 * Turns one "indoor" catalogue row into a record. The base class constructor takes the row first,
 * then the members are assigned by absolute column number, so the statements may change places but
 * a column number must not drift from the one noted in the header.
 */
#include "catalogue/InDoorSpec.h"
#include "catalogue/CsvRow.h"

CInDoorSpec::CInDoorSpec(const CCsvRow& r)
    : CDeviceSpec(r)
{
    m_capacityCode = r.Int(8);
    m_capacityCodeUl = r.Int(9);
    r.Reals(10, m_ratedValues);
    r.Reals(13, m_values13);
    m_value75 = r.Real(75);
    r.Reals(18, m_values18);
    m_freshAirIntake = r.Text(20);
    r.Reals(21, m_values21);
    m_addressCount = r.Int(24);
    m_nameText = r.Text(23);
    r.Texts(25, m_outputTexts);
    r.Ints(28, m_areaFlags);
    m_remoteControllerSupply = r.Text(46);
    m_text47 = r.Text(47);
    m_accessory1Kind = r.Text(48);
    m_accessory1Model = r.Text(49);
    m_accessory2Kind = r.Text(50);
    m_accessory2Model = r.Text(51);
    m_text52 = r.Text(52);
    m_value53 = r.Int(53);
    // Eight values from column 54 on, so index 2 is column 56; the water flow getters rely on that
    // offset.
    r.Reals(54, m_values54);
    r.Texts(62, m_texts62);
    m_released = r.Int(66);
    m_autocadValue = r.Int(65);
    m_liquidDiameter = r.Real(67);
    m_gasDiameter = r.Real(68);
    m_remoteControllerOption = r.Int(69);
    r.Texts(70, m_texts70);
    m_defaultRemoteController = r.Text(72);
    r.Reals(73, m_values73);
    m_value76 = r.Int(76);
    m_packagedConnection = r.Int(77);
    m_coolingInletMin = r.Real(78);
    m_coolingInletMax = r.Real(79);
    m_heatingInletMin = r.Real(80);
    m_heatingInletMax = r.Real(81);
}
