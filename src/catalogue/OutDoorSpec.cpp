/*
 * Builds an outdoor record from one parsed catalogue row: the base class takes its part first,
 * then the constructor body copies the remaining columns into the members. Each read names its
 * column, so the order of the statements, which follows the member declarations, does not affect
 * the values.
 */
#include "catalogue/OutDoorSpec.h"
#include "catalogue/CsvRow.h"

COutDoorSpec::COutDoorSpec(const CCsvRow& r)
    : CDeviceSpec(r)
{
    m_outdoorCode = r.Int(8);
    m_coolingOnly = r.Int(9);
    m_capacity = r.Int(10);
    m_capacityUl = r.Int(11);
    // An array member takes consecutive columns from the given one on, one per element: seven
    // elements from 12 fill 12 to 18, and column 19 is read on its own further down. Changing an
    // array's length therefore changes the columns it covers.
    r.Reals(12, m_values12);
    m_minIndoorCode = r.Int(20);
    m_maxIndoorCode = r.Int(21);
    m_minIndoorCount = r.Int(22);
    m_maxIndoorCount = r.Int(23);
    m_minRequiredCapacity = r.Int(24);
    m_value25 = r.Int(25);
    r.Ints(26, m_ratedValues);
    r.Ints(32, m_values32);
    m_value39 = r.Int(39);
    r.Ints(41, m_values41);
    r.Reals(44, m_values44);
    m_liquid1 = r.Real(50);
    m_gas1 = r.Real(51);
    m_liquid2 = r.Real(53);
    m_gas2 = r.Real(54);
    r.Reals(59, m_values59);
    m_addressCount = r.Int(74);
    m_pipeSizeDisplay = r.Int(75);
    r.Texts(76, m_texts76);
    r.Texts(79, m_outputTexts);
    r.Ints(83, m_areaFlags);
    m_value19 = r.Real(19);
    m_thirdDiameter = r.Real(52);
    r.Reals(68, m_values68);
    m_dialogValue72 = r.Real(72);
    m_dialogValue73 = r.Real(73);
    r.Reals(101, m_values101);
    m_text105 = r.Text(105);
    m_maxDistributionBranches = r.Int(106);
    m_dlvFlag = r.Int(107);
    m_chartIndex = r.Int(108);
    m_value109 = r.Int(109);
    m_freshAirIntake = r.Int(110);
    m_liquid3 = r.Real(55);
    m_gas3 = r.Real(56);
    m_liquid4 = r.Real(57);
    m_gas4 = r.Real(58);
    m_value111 = r.Int(111);
    m_secondSortKey = r.Int(112);
    m_airToWaterHex = r.Int(113);
    m_airToWaterBooster = r.Int(114);
    r.Reals(48, m_values48);
    m_value38 = r.Real(38);
    m_value40 = r.Real(40);
    m_text115 = r.Text(115);
    m_released = r.Int(117);
    m_value116 = r.Int(116);
    r.Reals(118, m_values118);
    r.Ints(122, m_values122);
    m_quotationValue = r.Int(125);
    r.Texts(128, m_texts128);
    r.Texts(126, m_texts126);
    m_replacementPipeCheck = r.Int(130);
    r.Reals(131, m_values131);
    m_value134 = r.Int(134);
    r.Reals(135, m_values135);
}
