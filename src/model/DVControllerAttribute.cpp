/*
 * Extends the joint attribute with addresses and a text, and keeps older project files readable.
 * Schema 1 ends after the sizes, 2 adds the addresses and 3 the text.
 */
#include "model/DVControllerAttribute.h"

#include "framework/Archive.h"
#include "model/BranchAttributeRecord.h"
#include "model/ModelServices.h"

QUOR_IMPLEMENT_SERIAL(CDVControllerAttribute, CJointAttribute, 3)

CDVControllerAttribute::~CDVControllerAttribute() = default;

CDeviceAttribute* CDVControllerAttribute::Clone() const
{
    auto* c = new CDVControllerAttribute;
    // Copies what the joint attribute knows; the fields stored beyond it follow by hand.
    CopyJointFields(*this, *c);
    c->m_addresses = m_addresses;
    c->m_strRefText = m_strRefText;
    return c;
}

void CDVControllerAttribute::Serialize(CArchive& ar)
{
    const UINT schema = ar.GetObjectSchema();
    if (ar.IsStoring()) {
        branch_record::WriteHead(ar, *this);
        // The third size stands between gas and liquid here, unlike in the branch box record, so
        // the two sequences cannot be exchanged.
        ar << m_dGasSize << m_dThirdSize << m_dLiquidSize;
        m_addresses.Serialize(ar);
        ar << m_strRefText;
        return;
    }
    const UINT s = ar.EffectiveSchema(schema, kSchema);
    branch_record::ReadHead(ar, *this);
    ar >> m_dGasSize >> m_dThirdSize >> m_dLiquidSize;
    if (s >= 2)
        m_addresses.Serialize(ar);
    if (s >= 3)
        ar >> m_strRefText;
    // Schema 1 alone derives the kind from the model; later records keep the stored kind.
    if (s == 1 && !m_strModelName.isEmpty())
        m_nItemKind = model_services::ItemKindOfModel(m_strModelName);
}
