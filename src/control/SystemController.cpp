/*
 * Keeps the model, line connection, addresses, IP address, symbol and name of a system controller,
 * and moves them to and from an archive or a text form. What the catalogue knows, such as item
 * kind, address count and picture, is not stored but looked up by model name through FindSpec on
 * each call. Without a catalogue or a matching entry those answers fall back to -1, 0 or false.
 * The kind tests build on GetItemKind.
 */
#include "control/SystemController.h"

#include "catalogue/ControlColumns.h"
#include "catalogue/GeneralSpecCatalogue.h"
#include "control/ControlItemText.h"
#include "control/ControllerKinds.h"
#include "framework/Archive.h"
#include "catalogue/ItemKind.h"

QUOR_IMPLEMENT_SERIAL(CSystemController, CObject, CSystemController::kSchema)

namespace {
// ITEM_SC5, SC6, SC7, SC8, SC11, SC12, SC15, SC17, SC18.
constexpr int kCentralKinds[] = {32, 33, 79, 82, 92, 105, 130, 218, 219};
} // namespace

bool IsCentralizedControllerKind(int itemKind)
{
    // The same kinds as kCentralKinds except 92: a controller of kind 92 is central for
    // IsCentralController, while this function returns false for 92. A new kind has to be
    // considered for both lists.
    static constexpr int kKinds[] = {32, 33, 79, 82, 105, 130, 218, 219};
    for (int k : kKinds)
        if (itemKind == k)
            return true;
    return false;
}

CSystemController::CSystemController() = default;

CSystemController::CSystemController(const CGeneralSpec* spec)
{
    if (spec)
        m_strModel = spec->GetModelName();
}

// m_id and m_pOwner are left out, so the copy gets its own id and a null owner. Any other new
// field must be added here and in CopyFrom.
CSystemController::CSystemController(const CSystemController& other)
    : CObject(other),
      m_strModel(other.m_strModel),
      m_nConnection(other.m_nConnection),
      m_addresses(other.m_addresses),
      m_nIPAddress(other.m_nIPAddress),
      m_strSymbol(other.m_strSymbol),
      m_strName(other.m_strName),
      m_nToBMS(other.m_nToBMS)
{
}

CSystemController::~CSystemController() = default;

void CSystemController::Serialize(CArchive& ar)
{
    using namespace control_text;
    // The reader's checks, before storing too: the file never holds what it refuses.
    auto check = [this] {
        CheckStoredName(m_strName);
        CheckStoredAddresses(m_addresses);
        CheckStoredText(m_strModel);
        CheckStoredText(m_strSymbol);
        CheckStoredNumber(m_nConnection, 2);
        CheckStoredNumber(m_nToBMS, 2);
    };
    if (ar.IsStoring()) {
        // Checks before anything is written, so a refused name, text, number or address list does
        // not leave part of a record in the archive.
        check();
        ar << m_strModel << m_nConnection;
        m_id.Serialize(ar);
        m_addresses.Serialize(ar);
        // The cast fixes the stored type to the DWORD that the reader extracts; the two sides must
        // keep the same width.
        ar << DWORD(m_nIPAddress) << m_strSymbol << m_strName << m_nToBMS;
        return;
    }
    const UINT schema = ar.EffectiveSchema(ar.GetObjectSchema(), kSchema);
    ar >> m_strModel >> m_nConnection;
    m_id.Serialize(ar);
    m_addresses.Serialize(ar);
    // Schema 1 records end after the addresses. Schema 2 adds the IP address and symbol, schema 3
    // the name and m_nToBMS. For an older record the absent fields keep their present values, in a
    // new object the defaults from the header.
    if (schema >= 2) {
        DWORD ip = 0;
        ar >> ip >> m_strSymbol;
        m_nIPAddress = ip;
    }
    if (schema >= 3)
        ar >> m_strName >> m_nToBMS;
    // Runs after the last field, whatever the schema, so defaults left by an older record pass
    // through the same checks as values read.
    check();
}

QString CSystemController::GetModelName() const { return m_strModel; }
int CSystemController::GetConnection() const { return m_nConnection; }

// Copies the same fields as the copy constructor, but into an object that keeps its id and owner,
// so HasSameId still matches it with its earlier self.
CSystemController& CSystemController::CopyFrom(const CSystemController& other)
{
    if (&other == this)
        return *this;
    m_strModel = other.m_strModel;
    m_nConnection = other.m_nConnection;
    m_addresses = other.m_addresses;
    m_nIPAddress = other.m_nIPAddress;
    m_strSymbol = other.m_strSymbol;
    m_strName = other.m_strName;
    m_nToBMS = other.m_nToBMS;
    return *this;
}

const CSystemControllerSpec* CSystemController::FindSpec() const
{
    const CGeneralSpecCatalogue* catalogue = GetGeneralSpecCatalogue();
    return catalogue ? catalogue->FindSystemControllerSpec(m_strModel) : nullptr;
}

int CSystemController::GetItemKind() const
{
    const CSystemControllerSpec* spec = FindSpec();
    return spec ? spec->GetItemKind() : kItemKindNone;
}

int CSystemController::GetAddressCount() const
{
    const CSystemControllerSpec* spec = FindSpec();
    return spec ? control_columns::AddressCount(*spec) : 0;
}

bool CSystemController::IsCentralController() const
{
    const int kind = GetItemKind();
    for (int k : kCentralKinds)
        if (kind == k)
            return true;
    return false;
}

int CSystemController::LoadPicture(QImage* picture) const
{
    const CSystemControllerSpec* spec = FindSpec();
    return spec ? control_text::LoadBitmapPicture(spec->GetBitmapId(), picture) : 0;
}

int CSystemController::GetAddress(int i) const { return control_text::GetAddressAt(m_addresses, i); }
void CSystemController::SetAddress(int i, int value) { control_text::SetAddressAt(m_addresses, i, value); }
// The model decides how many addresses are assigned, so set it before calling; a model the
// catalogue lacks gives a count of 0.
void CSystemController::AssignAddresses(int first) { control_text::AssignAddressRun(m_addresses, first, GetAddressCount()); }

// The order is the format: id, model, connection, IP address, symbol, m_nToBMS, addresses. It
// differs from the archive, where the model comes first. m_strName is not part of the text.
void CSystemController::ToText(QString& text) const
{
    using namespace control_text;
    QString out;
    m_id.AppendText(out);
    AppendL4(out, m_strModel);
    AppendNumber(out, m_nConnection, 2);
    AppendIp(out, m_nIPAddress);
    AppendL4(out, m_strSymbol);
    AppendNumber(out, m_nToBMS, 2);
    AppendAddresses(out, m_addresses);
    text += out;
}

// Must read in the order ToText writes. m_strName keeps its value, and the result is that of
// ReadAddresses, the last field.
int CSystemController::FromText(const QString& text, int position)
{
    control_text::CTextReader r(text, position);
    r.ReadId(m_id);
    m_strModel = r.ReadL4();
    m_nConnection = r.ReadNumber(2);
    m_nIPAddress = r.ReadIp();
    m_strSymbol = r.ReadL4();
    m_nToBMS = r.ReadNumber(2);
    return r.ReadAddresses(m_addresses);
}
