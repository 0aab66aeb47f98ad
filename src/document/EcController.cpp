/*
 * Implements an entry of the EC assignment: its archive form, its slots of attached controllers,
 * and a name and address that come from one of two places. While a linked controller has an owning
 * control system, reads and writes of both go through to that side and the entry's own fields rest
 * untouched; otherwise those fields serve. The getters and setters ask IsLinked on each call, so
 * gaining or losing the link needs no notification. Attached and linked controllers are plain
 * references, while the adapter is owned.
 */
#include "document/EcController.h"

#include <algorithm>
#include "control/SystemController.h"
#include "document/Project.h"
#include "framework/Archive.h"
#include "framework/Exceptions.h"

QUOR_IMPLEMENT_SERIAL(CEcController, CObject, CEcController::kSchema)

CEcController::CEcController() = default;
CEcController::~CEcController() = default;

void CEcController::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        // Writes the entry's own name and address, not the results of GetName and GetIpAddress, so
        // a linked entry files its resting values.
        ar << m_strSymbol << m_strName << m_strModel << DWORD(m_nIpAddress);
        ar << std::int32_t(m_systemControllers.size());
        for (const CSystemController* c : m_systemControllers)
            ar.WriteObject(c);
        m_numbers.Serialize(ar);
        ar.WriteObject(m_adapter.get());
        ar.WriteObject(m_pLinked);
        ar << m_nKind;
        return;
    }
    const UINT schema = ar.EffectiveSchema(ar.GetObjectSchema(), kSchema);
    DWORD ip = 0;
    ar >> m_strSymbol >> m_strName >> m_strModel >> ip;
    m_nIpAddress = ip;
    const quint32 n = ar.ReadBoundedDword(2);
    if (n > quint32(kMaxSlots))
        throw CInvalidArgException(QStringLiteral("an expansion controller holds %1 controllers").arg(n));
    // References: the document checks that each belongs to a control system.
    for (quint32 i = 0; i < n; ++i) {
        CSystemController* c = ar.ReadRef<CSystemController>();
        if (!c)
            ar.Fail(CArchiveException::badClass);
        m_systemControllers.push_back(c);
    }
    m_numbers.Serialize(ar);
    // Schema 1 ends at the numbers, schema 2 adds the adapter and schema 3 the link and kind;
    // fields an older file lacks keep their initial values.
    if (schema >= 2)
        m_adapter = ar.ReadOwned<CSystemController>();
    if (schema >= 3) {
        m_pLinked = ar.ReadRef<CSystemController>();
        ar >> m_nKind;
    }
}

// Looks at the pointers alone: m_nKind plays no part, so kKindLinked by itself does not make an
// entry linked.
bool CEcController::IsLinked() const { return m_pLinked && m_pLinked->m_pOwner; }

QString CEcController::GetName() const { return IsLinked() ? m_pLinked->m_pOwner->GetName() : m_strName; }

void CEcController::SetName(const QString& name)
{
    if (IsLinked())
        m_pLinked->m_pOwner->SetName(name);
    else
        m_strName = name;
}

std::uint32_t CEcController::GetIpAddress() const { return IsLinked() ? m_pLinked->m_nIPAddress : m_nIpAddress; }

void CEcController::SetIpAddress(std::uint32_t ip)
{
    if (IsLinked())
        m_pLinked->m_nIPAddress = ip;
    else
        m_nIpAddress = ip;
}

CSystemController* CEcController::GetSystemController(int i) const
{
    return i >= 0 && i < int(m_systemControllers.size()) ? m_systemControllers[size_t(i)] : nullptr;
}

void CEcController::AddSystemController(CSystemController* controller)
{
    if (controller && m_systemControllers.size() < size_t(kMaxSlots))
        m_systemControllers.push_back(controller);
}

void CEcController::RemoveSystemControllerAt(int i)
{
    // Throws on a bad index, where GetSystemController answers null.
    if (i < 0 || i >= int(m_systemControllers.size()))
        throw CInvalidArgException(QStringLiteral("expansion controller slot"));
    m_systemControllers.erase(m_systemControllers.begin() + i);
}

int CEcController::FindSystemController(const CSystemController* controller) const
{
    auto it = std::find(m_systemControllers.begin(), m_systemControllers.end(), controller);
    return it == m_systemControllers.end() ? -1 : int(it - m_systemControllers.begin());
}

void CEcController::SetAdapter(std::unique_ptr<CSystemController> adapter)
{
    m_adapter = std::move(adapter);
}

QString FormatIpAddress(std::uint32_t ip)
{
    // 0x0A000102 gives the parts 10, 0, 1 and 2.
    return QStringLiteral("%1.%2.%3.%4").arg((ip >> 24) & 0xFF).arg((ip >> 16) & 0xFF).arg((ip >> 8) & 0xFF).arg(ip & 0xFF);
}
