/*
 * Implements a ventilation unit that keeps its model name rather than a catalogue record, and
 * looks the record up whenever the kind, address count or picture is needed. Its fields can be
 * written as a versioned binary archive or as text, and the two forms use different field orders.
 * The work on addresses and text fields is left to the control_text helpers, whose exceptions pass
 * through to the caller.
 */
#include "control/Aerwyn.h"

#include "catalogue/ControlColumns.h"
#include "catalogue/GeneralSpecCatalogue.h"
#include "control/ControlItemText.h"
#include "control/Group.h"
#include "framework/Archive.h"
#include "catalogue/ItemKind.h"

QUOR_IMPLEMENT_SERIAL(CAerwyn, CObject, CAerwyn::kSchema)

CAerwyn::CAerwyn() = default;

CAerwyn::CAerwyn(const CGeneralSpec* spec)
{
    // Only the name is taken and the pointer is not kept; a null record leaves the model empty.
    if (spec)
        m_strModel = spec->GetModelName();
}

// A new field must be added to this list and to CopyFrom by hand, or copies will silently lose it.
CAerwyn::CAerwyn(const CAerwyn& other)
    : CObject(other),
      m_strModel(other.m_strModel),
      m_id(other.m_id),
      m_strGroupName(other.m_strGroupName),
      m_strDescription(other.m_strDescription),
      m_addresses(other.m_addresses),
      m_nConnection(other.m_nConnection),
      m_strReference(other.m_strReference),
      m_nMain(other.m_nMain)
{
}

CAerwyn::~CAerwyn() = default;

void CAerwyn::Serialize(CArchive& ar)
{
    using namespace control_text;
    // The reader's checks, before storing too: the file never holds what it refuses.
    auto check = [this] {
        CheckStoredAddresses(m_addresses);
        for (const QString* t : {&m_strModel, &m_strGroupName, &m_strDescription, &m_strReference})
            CheckStoredText(*t);
        // The width is one digit, so 0 to 9 pass and 10 throws.
        CheckStoredNumber(m_nConnection, 1);
        CheckStoredNumber(m_nMain, 1);
    };
    if (ar.IsStoring()) {
        // Runs ahead of the first write, so a refused value throws before any of these fields
        // reaches the archive.
        check();
        ar << m_strModel << m_strGroupName << m_strDescription;
        m_id.Serialize(ar);
        m_addresses.Serialize(ar);
        ar << m_nConnection << m_strReference << m_nMain;
        return;
    }
    const UINT schema = ar.EffectiveSchema(ar.GetObjectSchema(), kSchema);
    ar >> m_strModel >> m_strGroupName >> m_strDescription;
    m_id.Serialize(ar);
    m_addresses.Serialize(ar);
    // Schema 1 data ends after the addresses and schema 2 data after the reference. Fields that
    // are not read keep the values the object already has, which are the defaults on a new one.
    if (schema >= 2)
        ar >> m_nConnection >> m_strReference;
    if (schema >= 3)
        ar >> m_nMain;
    // The fields are already overwritten when this throws, so the object then holds the refused
    // values.
    check();
}

CAerwyn& CAerwyn::CopyFrom(const CAerwyn& other)
{
    if (&other == this)
        return *this;
    m_strModel = other.m_strModel;
    m_id = other.m_id;
    m_strGroupName = other.m_strGroupName;
    m_strDescription = other.m_strDescription;
    m_addresses = other.m_addresses;
    m_nConnection = other.m_nConnection;
    m_strReference = other.m_strReference;
    m_nMain = other.m_nMain;
    return *this;
}

bool CAerwyn::IsSameModel(const CAerwyn& other) const
{
    return m_strModel.compare(other.m_strModel, Qt::CaseInsensitive) == 0;
}

bool CAerwyn::IsOtherModel(const CAerwyn& other) const { return !IsSameModel(other); }
QString CAerwyn::GetModelName() const { return m_strModel; }
QString CAerwyn::GetDescription() const { return m_strDescription; }
int CAerwyn::GetConnection() const { return m_nConnection; }

bool CAerwyn::IsGroupNamed(const CGroup& group) const { return m_strGroupName == group.GetName(); }
void CAerwyn::ApplyGroupNameTo(CGroup& group) const { group.SetName(m_strGroupName); }

const CAerwynSpec* CAerwyn::FindSpec() const
{
    const CGeneralSpecCatalogue* catalogue = GetGeneralSpecCatalogue();
    // A null result here makes the item kind kItemKindNone, the address count 0 and the picture
    // load fail.
    return catalogue ? catalogue->FindAerwynSpec(m_strModel) : nullptr;
}

int CAerwyn::GetItemKind() const
{
    const CAerwynSpec* spec = FindSpec();
    return spec ? spec->GetItemKind() : kItemKindNone;
}

int CAerwyn::GetAddressCount() const
{
    const CAerwynSpec* spec = FindSpec();
    return spec ? control_columns::AddressCount(*spec) : 0;
}

int CAerwyn::LoadPicture(QImage* picture, bool alternate) const
{
    const CAerwynSpec* spec = FindSpec();
    if (!spec)
        return 0;
    // Only a main value of exactly 1 selects the alternate; any other falls back to the normal
    // picture even when the alternate is asked for.
    const int id = alternate && m_nMain == 1 ? spec->GetAlternateBitmapId() : spec->GetBitmapId();
    return control_text::LoadBitmapPicture(id, picture);
}

int CAerwyn::GetAddress(int i) const { return control_text::GetAddressAt(m_addresses, i); }
void CAerwyn::SetAddress(int i, int value) { control_text::SetAddressAt(m_addresses, i, value); }
// The count comes from the catalogue record. For a model without one it is 0, which empties the
// list if it names an address.
void CAerwyn::AssignAddresses(int first) { control_text::AssignAddressRun(m_addresses, first, GetAddressCount()); }

void CAerwyn::ToText(QString& text) const
{
    using namespace control_text;
    // Built apart and appended at the end, so a field that throws leaves the caller's text
    // unchanged.
    QString out;
    m_id.AppendText(out);
    AppendL4(out, m_strModel);
    AppendL4(out, m_strGroupName);
    AppendL4(out, m_strDescription);
    AppendNumber(out, m_nConnection, 1);
    AppendL4(out, m_strReference);
    AppendNumber(out, m_nMain, 1);
    // The addresses must stay last: they carry no count, and the reader takes everything up to the
    // end of the text as theirs.
    AppendAddresses(out, m_addresses);
    text += out;
}

int CAerwyn::FromText(const QString& text, int position)
{
    // The reads must follow the order and widths of ToText, since the fields carry no names. Each
    // field is overwritten as it is read, without the checks Serialize makes.
    control_text::CTextReader r(text, position);
    r.ReadId(m_id);
    m_strModel = r.ReadL4();
    m_strGroupName = r.ReadL4();
    m_strDescription = r.ReadL4();
    m_nConnection = r.ReadNumber(1);
    m_strReference = r.ReadL4();
    m_nMain = r.ReadNumber(1);
    return r.ReadAddresses(m_addresses);
}
