/*
 * Holds one PI, AI or DIDO controller and carries it in two forms, the binary archive and a
 * one-line text. What depends on the model, such as item kind, address count and picture, is not
 * stored: FindSpec looks the catalogue record up by model name at each call, and the getters fall
 * back to a neutral value when it finds none. Serialize applies the limits of the text form to
 * archived records as well, so fields that passed it also fit ToText.
 */
#include "control/DCMC.h"

#include <algorithm>
#include "catalogue/ControlColumns.h"
#include "catalogue/GeneralSpecCatalogue.h"
#include "control/ControlItemText.h"
#include "framework/Archive.h"
#include "framework/Exceptions.h"
#include "catalogue/ItemKind.h"

QUOR_IMPLEMENT_SERIAL(CDCMC, CObject, CDCMC::kSchema)

CDCMC::CDCMC() = default;

CDCMC::CDCMC(const CGeneralSpec* spec)
{
    if (spec)
        m_strModel = spec->GetModelName();
}

// A field added to the class has to be added here, in CopyFrom, in Serialize and in both text
// methods. m_id is in neither copy path, so HasSameId can tell a copy from its source.
CDCMC::CDCMC(const CDCMC& other)
    : CObject(other),
      m_strModel(other.m_strModel),
      m_addresses(other.m_addresses),
      m_pSystem(other.m_pSystem),
      m_nSystemIndex(other.m_nSystemIndex),
      m_nContacts(other.m_nContacts),
      m_nConnection(other.m_nConnection),
      m_monitoredDevices(other.m_monitoredDevices)
{
}

CDCMC::~CDCMC() = default;

void CDCMC::Serialize(CArchive& ar)
{
    using namespace control_text;
    // The reader's checks, before storing too: the file never holds what it refuses.
    auto check = [this] {
        CheckStoredAddresses(m_addresses);
        CheckStoredText(m_strModel);
        for (const QString& t : m_monitoredDevices)
            CheckStoredText(t);
        // The text form writes this count as a single digit, so a record holds at most 9 devices.
        CheckStoredNumber(int(m_monitoredDevices.size()), 1);
        CheckStoredNumber(m_nSystemIndex, 2);
        CheckStoredNumber(m_nContacts, 2);
        CheckStoredNumber(m_nConnection, 1);
    };
    if (ar.IsStoring()) {
        check();
        ar << m_strModel << m_nContacts << m_nSystemIndex;
        m_id.Serialize(ar);
        m_addresses.Serialize(ar);
        ar << m_nConnection << std::int32_t(m_monitoredDevices.size());
        for (const QString& t : m_monitoredDevices)
            ar << t;
        return;
    }
    // A schema 1 record ends after the addresses; connection and devices then keep their earlier
    // values, 0 and an empty list in a fresh object.
    const UINT schema = ar.EffectiveSchema(ar.GetObjectSchema(), kSchema);
    ar >> m_strModel >> m_nContacts >> m_nSystemIndex;
    m_id.Serialize(ar);
    m_addresses.Serialize(ar);
    if (schema >= 2) {
        ar >> m_nConnection;
        // Each text is at least its length byte.
        const quint32 n = ar.ReadBoundedDword(1);
        if (n > 9)
            throw CInvalidArgException(QStringLiteral("more than 9 monitored devices of a PI/AI/DIDO controller"));
        m_monitoredDevices.clear();
        for (quint32 i = 0; i < n; ++i)
            m_monitoredDevices.push_back(ar.ReadString());
    }
    // Runs once the fields are filled, so a refused record throws with the object already changed.
    check();
}

QString CDCMC::GetModelName() const { return m_strModel; }

QString CDCMC::GetAdapterModel() const
{
    const CDCMCSpec* spec = FindSpec();
    return spec ? spec->GetAdapterModel() : QString();
}

CDCMC& CDCMC::CopyFrom(const CDCMC& other)
{
    if (&other == this)
        return *this;
    m_strModel = other.m_strModel;
    m_addresses = other.m_addresses;
    m_pSystem = other.m_pSystem;
    m_nSystemIndex = other.m_nSystemIndex;
    m_nContacts = other.m_nContacts;
    m_nConnection = other.m_nConnection;
    m_monitoredDevices = other.m_monitoredDevices;
    return *this;
}

const CDCMCSpec* CDCMC::FindSpec() const
{
    const CGeneralSpecCatalogue* catalogue = GetGeneralSpecCatalogue();
    return catalogue ? catalogue->FindPiAiDidoSpec(m_strModel) : nullptr;
}

int CDCMC::GetItemKind() const
{
    const CDCMCSpec* spec = FindSpec();
    return spec ? spec->GetItemKind() : kItemKindNone;
}

int CDCMC::GetAddressCount() const
{
    const CDCMCSpec* spec = FindSpec();
    return spec ? control_columns::AddressCount(*spec) : 0;
}

int CDCMC::LoadPicture(QImage* picture) const
{
    const CDCMCSpec* spec = FindSpec();
    return spec ? control_text::LoadBitmapPicture(spec->GetBitmapId(), picture) : 0;
}

int CDCMC::GetAddress(int i) const { return control_text::GetAddressAt(m_addresses, i); }
void CDCMC::SetAddress(int i, int value) { control_text::SetAddressAt(m_addresses, i, value); }
// The run's length comes from the catalogue, so a model it lacks asks for a run of 0 entries.
void CDCMC::AssignAddresses(int first) { control_text::AssignAddressRun(m_addresses, first, GetAddressCount()); }

QString CDCMC::GetMonitoredDevice(int i) const
{
    if (i < 0)
        throw CInvalidArgException(QStringLiteral("monitored device index"));
    return i < m_monitoredDevices.size() ? m_monitoredDevices.at(i) : QString();
}

void CDCMC::SetMonitoredDevice(int i, const QString& text)
{
    if (i < 0)
        throw CInvalidArgException(QStringLiteral("monitored device index"));
    // Setting entry 3 of an empty list adds four empty texts, then replaces the last of them.
    while (m_monitoredDevices.size() <= i)
        m_monitoredDevices.push_back(QString());
    m_monitoredDevices[i] = text;
}

void CDCMC::ToText(QString& text) const
{
    using namespace control_text;
    // Built apart and appended at the end, so an exception from one of the fields leaves the
    // caller's text as it was. Index 5, 2 contacts, connection 0 and no devices give the digits
    // 050200.
    QString out;
    m_id.AppendText(out);
    AppendL4(out, m_strModel);
    AppendNumber(out, m_nSystemIndex, 2);
    AppendNumber(out, m_nContacts, 2);
    AppendNumber(out, m_nConnection, 1);
    AppendNumber(out, int(m_monitoredDevices.size()), 1);
    for (const QString& t : m_monitoredDevices)
        AppendL4(out, t);
    // Last, because the reader takes the whole rest of the text as addresses.
    AppendAddresses(out, m_addresses);
    text += out;
}

int CDCMC::FromText(const QString& text, int position)
{
    control_text::CTextReader r(text, position);
    // The fields carry no names, only their order, so this method and ToText must change together.
    r.ReadId(m_id);
    m_strModel = r.ReadL4();
    m_nSystemIndex = r.ReadNumber(2);
    m_nContacts = r.ReadNumber(2);
    m_nConnection = r.ReadNumber(1);
    // A text cut short before this digit gives 0 and so no devices.
    const int n = std::clamp(r.ReadNumber(1), 0, 9);
    for (int i = 0; i < n; ++i)
        m_monitoredDevices.push_back(r.ReadL4());
    // The text carries only the system's index, not the system itself.
    m_pSystem = nullptr;
    return r.ReadAddresses(m_addresses);
}
