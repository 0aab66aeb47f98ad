#include "control/RemoteController.h"

#include "catalogue/GeneralSpecCatalogue.h"
#include "framework/Archive.h"
#include "model/ItemKind.h"

QUOR_IMPLEMENT_SERIAL(CRemoteController, CObject, 3)

namespace {
constexpr UINT kSchema = 3;
// Item kinds ITEM_RC2, ITEM_RC3, ITEM_RC6 and ITEM_RC10.
constexpr int kKeKinds[] = {35, 36, 39, 190};
} // namespace

CRemoteController::CRemoteController() = default;

CRemoteController::CRemoteController(const CGeneralSpec* spec)
{
    if (spec)
        m_strModel = spec->GetModelName();
}

CRemoteController::CRemoteController(const CRemoteController& other)
    : CObject(other),
      m_strModel(other.m_strModel),
      m_addresses(other.m_addresses),
      m_strLinkedModel(other.m_strLinkedModel),
      m_nStandard(other.m_nStandard)
{
}

CRemoteController::~CRemoteController() = default;

void CRemoteController::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << m_strModel;
        m_id.Serialize(ar);
        m_addresses.Serialize(ar);
        ar << m_strLinkedModel << std::int32_t(m_nStandard);
        return;
    }
    const UINT schema = ar.EffectiveSchema(ar.GetObjectSchema(), kSchema);
    ar >> m_strModel;
    m_id.Serialize(ar);
    m_addresses.Serialize(ar);
    if (schema >= 2)
        ar >> m_strLinkedModel;
    if (schema >= 3)
        ar >> m_nStandard;
}

QString CRemoteController::GetModelName() const { return m_strModel; }

const CRemoteControllerSpec* CRemoteController::FindSpec() const
{
    const CGeneralSpecCatalogue* catalogue = GetGeneralSpecCatalogue();
    return catalogue ? catalogue->FindRemoteControllerSpec(m_strModel) : nullptr;
}

int CRemoteController::GetItemKind() const
{
    const CRemoteControllerSpec* spec = FindSpec();
    return spec ? spec->GetItemKind() : kItemKindNone;
}

bool CRemoteController::IsKE() const
{
    const int kind = GetItemKind();
    for (int k : kKeKinds)
        if (kind == k)
            return true;
    return false;
}

CRemoteController& CRemoteController::CopyFrom(const CRemoteController& other)
{
    if (&other == this)
        return *this;
    m_strModel = other.m_strModel;
    m_addresses = other.m_addresses;
    m_strLinkedModel = other.m_strLinkedModel;
    return *this;
}
