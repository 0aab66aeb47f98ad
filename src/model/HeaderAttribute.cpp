/*
 * Copies a header's attribute and stores or loads it; the loader follows the writer's field order
 * and skips fields that an older schema lacks.
 */
#include "model/HeaderAttribute.h"

#include "framework/Archive.h"
#include "model/BranchAttributeRecord.h"
#include "model/JointAttribute.h"
#include "model/ModelServices.h"

QUOR_IMPLEMENT_SERIAL(CHeaderAttribute, CDeviceAttribute, 4)

CHeaderAttribute::~CHeaderAttribute() = default;

CDeviceAttribute* CHeaderAttribute::Clone() const
{
    auto* c = new CHeaderAttribute;
    CJointAttribute::CopyJointFields(*this, *c);
    return c;
}

void CHeaderAttribute::Serialize(CArchive& ar)
{
    const UINT schema = ar.GetObjectSchema();
    if (ar.IsStoring()) {
        branch_record::WriteHead(ar, *this);
        ar << m_dGasSize << m_dLiquidSize << std::int32_t(m_bLiquidSizeGiven) << std::int32_t(m_bGasSizeGiven) << m_dThirdSize;
        m_addresses.Serialize(ar);
        return;
    }
    const UINT s = ar.EffectiveSchema(schema, kSchema);
    branch_record::ReadHead(ar, *this);
    ar >> m_dGasSize >> m_dLiquidSize;
    // A schema 2 record, for example, skips both flags and the third size but still reads the
    // addresses.
    if (s >= 4)
        ar >> m_bLiquidSizeGiven >> m_bGasSizeGiven;
    if (s >= 3)
        ar >> m_dThirdSize;
    if (s >= 2)
        m_addresses.Serialize(ar);
    // The kind follows from the model name; with an empty name it stays as it was.
    if (!m_strModelName.isEmpty())
        m_nItemKind = model_services::ItemKindOfModel(m_strModelName);
}
