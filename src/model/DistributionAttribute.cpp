#include "model/DistributionAttribute.h"

#include "framework/Archive.h"
#include "model/BranchAttributeRecord.h"
#include "model/JointAttribute.h"

QUOR_IMPLEMENT_SERIAL(CDistributionAttribute, CDeviceAttribute, 2)

CDistributionAttribute::~CDistributionAttribute() = default;

CDeviceAttribute* CDistributionAttribute::Clone() const
{
    auto* c = new CDistributionAttribute;
    c->m_dPipeLength = m_dPipeLength;
    c->m_nBends = m_nBends;
    c->m_strModelName = m_strModelName;
    c->m_nCapacityCodeSum = m_nCapacityCodeSum;
    c->m_dCoolingCapacity = m_dCoolingCapacity;
    c->m_dSensibleCapacity = m_dSensibleCapacity;
    c->m_dHeatingCapacity = m_dHeatingCapacity;
    c->m_nCounter = m_nCounter;
    c->m_nLayoutValue = m_nLayoutValue;
    c->m_nItemKind = m_nItemKind;
    c->m_dLiquidSize = m_dLiquidSize;
    c->m_dGasSize = m_dGasSize;
    c->m_dThirdSize = m_dThirdSize;
    return c;
}

void CDistributionAttribute::Serialize(CArchive& ar)
{
    const UINT schema = ar.GetObjectSchema();
    if (ar.IsStoring()) {
        branch_record::WriteHead(ar, *this);
        ar << m_dGasSize << m_dThirdSize << m_dLiquidSize;
        m_addresses.Serialize(ar);
        return;
    }
    const UINT s = ar.EffectiveSchema(schema, kSchema);
    branch_record::ReadHead(ar, *this);
    ar >> m_dGasSize >> m_dThirdSize >> m_dLiquidSize;
    if (s >= 2)
        m_addresses.Serialize(ar);
    CJointAttribute::ResolveKindThroughSelections(*this);
}
