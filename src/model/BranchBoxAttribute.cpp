#include "model/BranchBoxAttribute.h"

#include "framework/Archive.h"
#include "model/BranchAttributeRecord.h"
#include "model/ModelServices.h"

QUOR_IMPLEMENT_SERIAL(CBranchBoxAttribute, CDeviceAttribute, 3)

CBranchBoxAttribute::~CBranchBoxAttribute() = default;

CDeviceAttribute* CBranchBoxAttribute::Clone() const
{
    auto* c = new CBranchBoxAttribute;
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
    c->m_addresses = m_addresses;
    return c;
}

void CBranchBoxAttribute::Serialize(CArchive& ar)
{
    const UINT schema = ar.GetObjectSchema();
    if (ar.IsStoring()) {
        branch_record::WriteHead(ar, *this);
        ar << m_dGasSize << m_dLiquidSize << m_dThirdSize;
        m_addresses.Serialize(ar);
        return;
    }
    const UINT s = ar.EffectiveSchema(schema, kSchema);
    branch_record::ReadHead(ar, *this);
    ar >> m_dGasSize >> m_dLiquidSize;
    if (s >= 3)
        ar >> m_dThirdSize;
    if (s >= 2)
        m_addresses.Serialize(ar);
    if (!m_strModelName.isEmpty())
        m_nItemKind = model_services::ItemKindOfModel(m_strModelName);
}
