/*
 * Stores and copies the plain common attribute: its file record is exactly what SerializeCommon
 * handles, while Clone copies a list of fields by hand, so a new common field has to be added to
 * that list.
 */
#include "model/NullAttribute.h"

QUOR_IMPLEMENT_SERIAL(CNullAttribute, CDeviceAttribute, 1)

CNullAttribute::~CNullAttribute() = default;

void CNullAttribute::Serialize(CArchive& ar)
{
    SerializeCommon(ar);
}

CDeviceAttribute* CNullAttribute::Clone() const
{
    auto* a = new CNullAttribute;
    a->m_nCapacityCodeSum = m_nCapacityCodeSum;
    a->m_dCoolingCapacity = m_dCoolingCapacity;
    a->m_dSensibleCapacity = m_dSensibleCapacity;
    a->m_dHeatingCapacity = m_dHeatingCapacity;
    a->m_dPipeLength = m_dPipeLength;
    a->m_nBends = m_nBends;
    a->m_nCounter = m_nCounter;
    a->m_strModelName = m_strModelName;
    a->m_nLayoutValue = m_nLayoutValue;
    a->m_nItemKind = m_nItemKind;
    return a;
}
