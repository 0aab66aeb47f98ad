/*
 * Gives TU systems their name, root and copies, and picks one of two type codes by the network
 * flag set at construction.
 */
#include "systems/SystemTu.h"
#include "systems/RulesTu.h"

QUOR_IMPLEMENT_SERIAL(CSystemTu, CSystem, CSystem::kSchema)

CSystemTu::CSystemTu(int networkFlag)
{
    m_rules = std::make_unique<CRulesTu>(this);
    m_networkFlag = networkFlag;
}

CSystemTu::~CSystemTu() = default;

QString CSystemTu::GetTypeName() const
{
    return QStringLiteral("TU");
}

int CSystemTu::GetTypeCode() const
{
    return m_networkFlag != 0 ? kSystemTuNet : kSystemTuNoNet;
}

std::unique_ptr<CSystem> CSystemTu::Clone() const
{
    auto copy = std::make_unique<CSystemTu>(1);
    copy->InitRoot();
    CopyInto(*copy);
    // Set after CopyInto, so the copy ends with the source's flag and type code.
    copy->m_networkFlag = m_networkFlag;
    return copy;
}

void CSystemTu::CreateRoot()
{
    MakeRoot(57);
}
