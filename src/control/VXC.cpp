/*
 * Holds one controller item and moves it through two stored forms, the archive in Serialize and a
 * text in ToText and FromText, each with its own field order. Nothing from the catalogue is kept
 * in the item: kind, address count and picture are looked up through FindSpec at each call, by
 * m_strModel. A changed model name therefore changes their answers at once, and without a
 * catalogue or a record they fall back to kItemKindNone or 0.
 */
#include "control/VXC.h"

#include <algorithm>
#include "catalogue/ControlColumns.h"
#include "catalogue/GeneralSpecCatalogue.h"
#include "control/ControlItemText.h"
#include "framework/Archive.h"
#include "catalogue/ItemKind.h"

QUOR_IMPLEMENT_SERIAL(CVXC, CObject, CVXC::kSchema)

CVXC::CVXC() = default;

CVXC::CVXC(const CGeneralSpec* spec)
{
    if (spec)
        m_strModel = spec->GetModelName();
}

// The fields are listed by hand here, in CopyFrom, in Serialize and in the two text methods; a new
// field has to be added to each. m_id is left to its default constructor.
CVXC::CVXC(const CVXC& other)
    : CObject(other),
      m_strModel(other.m_strModel),
      m_addresses(other.m_addresses),
      m_nConnection(other.m_nConnection),
      m_nPowerSource(other.m_nPowerSource),
      m_strText(other.m_strText),
      m_nAiAo(other.m_nAiAo)
{
}

CVXC::~CVXC() = default;

void CVXC::Serialize(CArchive& ar)
{
    using namespace control_text;
    // The reader's checks, before storing too: the file never holds what it refuses.
    auto check = [this] {
        CheckStoredAddresses(m_addresses);
        CheckStoredText(m_strModel);
        CheckStoredText(m_strText);
        CheckStoredNumber(m_nConnection, 1);
        CheckStoredNumber(m_nAiAo, 1);
        CheckStoredNumber(m_nPowerSource, 2);
    };
    if (ar.IsStoring()) {
        check();
        ar << m_strModel;
        m_id.Serialize(ar);
        m_addresses.Serialize(ar);
        ar << m_nConnection << m_nPowerSource << m_strText << m_nAiAo;
        return;
    }
    // Schema 1 archives hold no m_nAiAo. For them nothing is read and the member keeps the value
    // it had, 1 in a newly constructed object.
    const UINT schema = ar.EffectiveSchema(ar.GetObjectSchema(), kSchema);
    ar >> m_strModel;
    m_id.Serialize(ar);
    m_addresses.Serialize(ar);
    ar >> m_nConnection >> m_nPowerSource >> m_strText;
    if (schema >= 2)
        ar >> m_nAiAo;
    check();
}

QString CVXC::GetModelName() const { return m_strModel; }

CVXC& CVXC::CopyFrom(const CVXC& other)
{
    if (&other == this)
        return *this;
    m_strModel = other.m_strModel;
    m_addresses = other.m_addresses;
    m_nConnection = other.m_nConnection;
    m_nPowerSource = other.m_nPowerSource;
    m_strText = other.m_strText;
    m_nAiAo = other.m_nAiAo;
    return *this;
}

const CSystemControllerSpec* CVXC::FindSpec() const
{
    const CGeneralSpecCatalogue* catalogue = GetGeneralSpecCatalogue();
    return catalogue ? catalogue->FindSystemControllerSpec(m_strModel) : nullptr;
}

int CVXC::GetItemKind() const
{
    const CSystemControllerSpec* spec = FindSpec();
    return spec ? spec->GetItemKind() : kItemKindNone;
}

// A unit without a record has 0 addresses, and AssignAddresses then passes a run length of 0.
int CVXC::GetAddressCount() const
{
    const CSystemControllerSpec* spec = FindSpec();
    return spec ? std::max(1, control_columns::AddressCount(*spec)) : 0;
}

int CVXC::LoadPicture(QImage* picture) const
{
    const CSystemControllerSpec* spec = FindSpec();
    return spec ? control_text::LoadBitmapPicture(spec->GetAlternateBitmapId(), picture) : 0;
}

int CVXC::GetAddress(int i) const { return control_text::GetAddressAt(m_addresses, i); }
void CVXC::SetAddress(int i, int value) { control_text::SetAddressAt(m_addresses, i, value); }
void CVXC::AssignAddresses(int first) { control_text::AssignAddressRun(m_addresses, first, GetAddressCount()); }

// Unlike the archive, the text puts m_nAiAo before m_nPowerSource. FromText reads the fields in
// this same order and with the same number arguments (1, 1, 2), so both must change together.
void CVXC::ToText(QString& text) const
{
    using namespace control_text;
    QString out;
    m_id.AppendText(out);
    AppendL4(out, m_strModel);
    AppendNumber(out, m_nConnection, 1);
    AppendNumber(out, m_nAiAo, 1);
    AppendNumber(out, m_nPowerSource, 2);
    AppendL4(out, m_strText);
    AppendAddresses(out, m_addresses);
    text += out;
}

int CVXC::FromText(const QString& text, int position)
{
    control_text::CTextReader r(text, position);
    r.ReadId(m_id);
    m_strModel = r.ReadL4();
    m_nConnection = r.ReadNumber(1);
    m_nAiAo = r.ReadNumber(1);
    m_nPowerSource = r.ReadNumber(2);
    m_strText = r.ReadL4();
    return r.ReadAddresses(m_addresses);
}
