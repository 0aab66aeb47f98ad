/*
 * Stores, loads and clones the attribute of a branch box. Loading follows the schema number: 1 has
 * the head and two sizes, 2 adds the addresses, 3 adds the third size.
 */
#include "model/BranchBoxAttribute.h"

#include "framework/Archive.h"
#include "model/BranchAttributeRecord.h"
#include "model/ModelServices.h"

QUOR_IMPLEMENT_SERIAL(CBranchBoxAttribute, CDeviceAttribute, 3)

CBranchBoxAttribute::~CBranchBoxAttribute() = default;

CDeviceAttribute* CBranchBoxAttribute::Clone() const
{
    auto* c = new CBranchBoxAttribute;
    branch_record::CopyHead(*this, *c);
    c->m_addresses = m_addresses;
    return c;
}

void CBranchBoxAttribute::Serialize(CArchive& ar)
{
    const UINT schema = ar.GetObjectSchema();
    if (ar.IsStoring()) {
        branch_record::WriteHead(ar, *this);
        // The third size stands before the addresses although a later schema added it, so reading
        // must keep this order.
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
    // The kind read with the head is replaced by the one that belongs to the model, whatever the
    // schema.
    if (!m_strModelName.isEmpty())
        m_nItemKind = model_services::ItemKindOfModel(m_strModelName);
}
