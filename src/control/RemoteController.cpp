/*
 * Keeps a remote controller's model name, id, addresses and linked model, and moves them to and
 * from an archive or a text form. Only the model name ties the object to the catalogue: item kind,
 * address count and picture are looked up through FindSpec on each call, so they follow a change
 * of model at once. The archive and the text form each have their own fixed field order, which
 * writer and reader must share.
 */
#include "control/RemoteController.h"

#include "catalogue/ControlColumns.h"
#include "catalogue/GeneralSpecCatalogue.h"
#include "control/ControlItemText.h"
#include "framework/Archive.h"
#include "catalogue/ItemKind.h"

QUOR_IMPLEMENT_SERIAL(CRemoteController, CObject, CRemoteController::kSchema)

namespace {
// Item kinds ITEM_RC2, ITEM_RC3, ITEM_RC6 and ITEM_RC10.
constexpr int kKeKinds[] = {35, 36, 39, 190};
// Item kinds ITEM_RC6, ITEM_RC7 and ITEM_RC9.
constexpr int kAerwynKinds[] = {39, 93, 118};
} // namespace

CRemoteController::CRemoteController() = default;

CRemoteController::CRemoteController(const CGeneralSpec* spec)
{
    if (spec)
        m_strModel = spec->GetModelName();
}

// m_id is left to its default constructor, which gives the copy its own id. A field added to the
// class must be added to this list by hand, or copies silently lose it.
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
    using namespace control_text;
    // The reader's checks, before storing too: the file never holds what it refuses.
    auto check = [this] {
        CheckStoredAddresses(m_addresses);
        CheckStoredText(m_strModel);
        CheckStoredText(m_strLinkedModel);
        CheckStoredNumber(m_nStandard, 1);
    };
    if (ar.IsStoring()) {
        // Runs before the first field is written, so a refused value does not leave part of a
        // record behind.
        check();
        ar << m_strModel;
        m_id.Serialize(ar);
        m_addresses.Serialize(ar);
        ar << m_strLinkedModel << m_nStandard;
        return;
    }
    const UINT schema = ar.EffectiveSchema(ar.GetObjectSchema(), kSchema);
    ar >> m_strModel;
    m_id.Serialize(ar);
    m_addresses.Serialize(ar);
    // A schema 1 record ends after the addresses and a schema 2 record after the linked model.
    // Reading past that would take bytes of the next object, so missing fields keep the value they
    // had.
    if (schema >= 2)
        ar >> m_strLinkedModel;
    if (schema >= 3)
        ar >> m_nStandard;
    check();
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

// Kind 39 is in both kind lists, so such a model passes this test and IsAerwynRemoteController. An
// unknown model gives -1, which is in neither.
bool CRemoteController::IsKE() const
{
    const int kind = GetItemKind();
    for (int k : kKeKinds)
        if (kind == k)
            return true;
    return false;
}

// m_nStandard is copied by the copy constructor but not here: taking back a copy that holds 1 into
// a controller that holds 0 leaves 0.
CRemoteController& CRemoteController::CopyFrom(const CRemoteController& other)
{
    if (&other == this)
        return *this;
    m_strModel = other.m_strModel;
    m_addresses = other.m_addresses;
    m_strLinkedModel = other.m_strLinkedModel;
    return *this;
}

bool CRemoteController::IsAerwynRemoteController() const
{
    const int kind = GetItemKind();
    for (int k : kAerwynKinds)
        if (kind == k)
            return true;
    return false;
}

int CRemoteController::GetAddressCount() const
{
    const CRemoteControllerSpec* spec = FindSpec();
    return spec ? control_columns::AddressCount(*spec) : 0;
}

int CRemoteController::LoadPicture(QImage* picture) const
{
    const CRemoteControllerSpec* spec = FindSpec();
    return spec ? control_text::LoadBitmapPicture(spec->GetBitmapId(), picture) : 0;
}

int CRemoteController::GetAddress(int i) const { return control_text::GetAddressAt(m_addresses, i); }
void CRemoteController::SetAddress(int i, int value) { control_text::SetAddressAt(m_addresses, i, value); }
// The run length comes from the catalogue, so the model must be set first; an unknown model asks
// for a run of 0.
void CRemoteController::AssignAddresses(int first) { control_text::AssignAddressRun(m_addresses, first, GetAddressCount()); }

void CRemoteController::ToText(QString& text) const
{
    using namespace control_text;
    QString out;
    m_id.AppendText(out);
    AppendL4(out, m_strModel);
    AppendL4(out, m_strLinkedModel);
    AppendNumber(out, m_nStandard, 1);
    AppendAddresses(out, m_addresses);
    text += out;
}

// Reads in the order ToText writes: id, model, linked model, standard flag, addresses. The result
// is that of ReadAddresses, so the addresses stay last.
int CRemoteController::FromText(const QString& text, int position)
{
    control_text::CTextReader r(text, position);
    r.ReadId(m_id);
    m_strModel = r.ReadL4();
    m_strLinkedModel = r.ReadL4();
    m_nStandard = r.ReadNumber(1);
    return r.ReadAddresses(m_addresses);
}
