/*
 * Copies one remote controller row into its members after the base class has taken its part, and
 * compares the families of two records.
 */
#include "catalogue/RemoteControllerSpec.h"
#include "catalogue/CsvRow.h"

CRemoteControllerSpec::CRemoteControllerSpec(const CCsvRow& r)
    : CGeneralSpec(r, 18, 38)
{
    m_extraText = r.Text(8);
    m_familyCode = r.Int(9);
    m_classValue = r.Int(10);
    r.Texts(11, m_texts);
    r.Ints(36, m_values);
    m_addressCount = r.Int(39);
}

int CRemoteControllerSpec::IsOtherFamily(const CRemoteControllerSpec* other) const
{
    if (!other)
        return 0;
    // Any code other than 0 and 1 answers 0, as do equal codes.
    return (m_familyCode == 1 && other->m_familyCode == 0) || (m_familyCode == 0 && other->m_familyCode == 1) ? 1 : 0;
}
