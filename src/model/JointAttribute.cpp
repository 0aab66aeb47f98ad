/*
 * Stores, loads and copies the attribute of a joint. The branch_record functions handle the
 * leading fields, and the class adds pipe sizes, given flags and network addresses around them.
 * Loading goes by schema, since older records lack the later fields, and ends by looking up an
 * item kind that is still unknown.
 */
#include "model/JointAttribute.h"

#include "framework/Archive.h"
#include "model/BranchAttributeRecord.h"
#include "model/ModelServices.h"

namespace ds = model_services;

QUOR_IMPLEMENT_SERIAL(CJointAttribute, CDeviceAttribute, 3)

namespace branch_record {

void WriteHead(CArchive& ar, const CDeviceAttribute& a)
{
    ar << a.m_dPipeLength << std::int32_t(a.m_nBends) << a.m_strModelName << std::int32_t(a.m_nCapacityCodeSum);
    ar << a.m_dCoolingCapacity << a.m_dSensibleCapacity << a.m_dHeatingCapacity;
    ar << a.m_dPipeLength; // stored twice; the second copy wins on reading
    ar << std::int32_t(a.m_nCounter) << std::int32_t(a.m_nLayoutValue) << std::int32_t(a.m_nItemKind);
}

// Must read in exactly the order WriteHead writes, including the second pipe length; a field added
// to one needs the same place in the other.
void ReadHead(CArchive& ar, CDeviceAttribute& a)
{
    ar.ReadFields(a.m_dPipeLength, a.m_nBends);
    ar >> a.m_strModelName;
    ar.ReadFields(a.m_nCapacityCodeSum, a.m_dCoolingCapacity, a.m_dSensibleCapacity, a.m_dHeatingCapacity, a.m_dPipeLength,
                  a.m_nCounter, a.m_nLayoutValue, a.m_nItemKind);
    a.CheckCommonQuantities(ar);
}

void CopyHead(const CDeviceAttribute& s, CDeviceAttribute& t)
{
    t.m_dPipeLength = s.m_dPipeLength;
    t.m_nBends = s.m_nBends;
    t.m_strModelName = s.m_strModelName;
    t.m_nCapacityCodeSum = s.m_nCapacityCodeSum;
    t.m_dCoolingCapacity = s.m_dCoolingCapacity;
    t.m_dSensibleCapacity = s.m_dSensibleCapacity;
    t.m_dHeatingCapacity = s.m_dHeatingCapacity;
    t.m_nCounter = s.m_nCounter;
    t.m_nLayoutValue = s.m_nLayoutValue;
    t.m_nItemKind = s.m_nItemKind;
    // The three pipe sizes are copied here although WriteHead does not store them; Serialize
    // writes them itself after the head.
    t.m_dLiquidSize = s.m_dLiquidSize;
    t.m_dGasSize = s.m_dGasSize;
    t.m_dThirdSize = s.m_dThirdSize;
}
} // namespace branch_record

CJointAttribute::~CJointAttribute() = default;

void CJointAttribute::CopyJointFields(const CDeviceAttribute& s, CDeviceAttribute& t)
{
    branch_record::CopyHead(s, t);
    t.m_bLiquidSizeGiven = s.m_bLiquidSizeGiven;
    t.m_bGasSizeGiven = s.m_bGasSizeGiven;
    t.m_nLiquidMark = s.m_nLiquidMark;
    t.m_nGasMark = s.m_nGasMark;
}

CDeviceAttribute* CJointAttribute::Clone() const
{
    // The caller receives a newly allocated object and has to take ownership of it.
    auto* c = new CJointAttribute;
    CopyJointFields(*this, *c);
    return c;
}

void CJointAttribute::ResolveKindThroughSelections(CDeviceAttribute& a)
{
    if (a.m_strModelName.isEmpty() || a.m_nItemKind != -1)
        return;
    // Tries the selections that older files were written under, then puts the
    // catalogue's own selection back: reading must not change it.
    const int refrigerant = ds::CatalogueRefrigerant();
    const int frequency = ds::CatalogueFrequency();
    // The tries build on each other: refrigerant 0 first, then 3, then 50 Hz with refrigerant 3
    // still set. Each one runs only while the kind is -1, and if the last fails too the kind stays
    // -1.
    ds::SetCatalogueRefrigerant(0);
    int kind = ds::ItemKindOfModel(a.m_strModelName);
    if (kind == -1) {
        ds::SetCatalogueRefrigerant(3);
        kind = ds::ItemKindOfModel(a.m_strModelName);
    }
    if (kind == -1) {
        ds::SetCatalogueFrequency(50);
        kind = ds::ItemKindOfModel(a.m_strModelName);
    }
    a.m_nItemKind = kind;
    // Both selections are put back whichever try succeeded, because the catalogue is shared and
    // later lookups depend on them.
    ds::SetCatalogueRefrigerant(refrigerant);
    ds::SetCatalogueFrequency(frequency);
}

void CJointAttribute::Serialize(CArchive& ar)
{
    const UINT schema = ar.GetObjectSchema();
    if (ar.IsStoring()) {
        branch_record::WriteHead(ar, *this);
        ar << m_dGasSize << m_dThirdSize << m_dLiquidSize << std::int32_t(m_bLiquidSizeGiven) << std::int32_t(m_bGasSizeGiven);
        m_addresses.Serialize(ar);
        return;
    }
    const UINT s = ar.EffectiveSchema(schema, kSchema);
    branch_record::ReadHead(ar, *this);
    // The two given flags came with schema 3 and the addresses with schema 2. A schema 1 record
    // therefore ends after the three sizes, and reading more would run into the next object's
    // data.
    if (s >= 3) {
        ar.ReadFields(m_dGasSize, m_dThirdSize, m_dLiquidSize, m_bLiquidSizeGiven, m_bGasSizeGiven);
    } else {
        ar.ReadFields(m_dGasSize, m_dThirdSize, m_dLiquidSize);
    }
    if (s >= 2)
        m_addresses.Serialize(ar);
    // Has to come last, as it needs the model name and item kind that ReadHead has just loaded.
    ResolveKindThroughSelections(*this);
}
