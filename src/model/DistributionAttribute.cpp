/*
 * Stores, loads and copies the attribute of a distribution pipe. Reading must follow the order of
 * writing exactly: head, gas size, third size, liquid size, addresses.
 */
#include "model/DistributionAttribute.h"

#include "framework/Archive.h"
#include "model/BranchAttributeRecord.h"
#include "model/JointAttribute.h"

QUOR_IMPLEMENT_SERIAL(CDistributionAttribute, CDeviceAttribute, 2)

CDistributionAttribute::~CDistributionAttribute() = default;

CDeviceAttribute* CDistributionAttribute::Clone() const
{
    auto* c = new CDistributionAttribute;
    branch_record::CopyHead(*this, *c);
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
    // Records of schema 1 end after the three sizes; reading addresses there would take in data
    // that belongs to whatever follows.
    if (s >= 2)
        m_addresses.Serialize(ar);
    CJointAttribute::ResolveKindThroughSelections(*this);
}
