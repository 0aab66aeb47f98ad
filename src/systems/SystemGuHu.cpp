/*
 * Implements the "GUHU" series on top of CSystem, with its own rules object and a network flag
 * that decides which of two type codes the system reports.
 */
#include "systems/SystemGuHu.h"
#include "systems/RulesGuHu.h"

QUOR_IMPLEMENT_SERIAL(CSystemGuHu, CSystem, CSystem::kSchema)

CSystemGuHu::CSystemGuHu(int networkFlag)
{
    m_rules = std::make_unique<CRulesGuHu>(this);
    m_networkFlag = networkFlag;
}

CSystemGuHu::~CSystemGuHu() = default;

QString CSystemGuHu::GetTypeName() const
{
    return QStringLiteral("GUHU");
}

int CSystemGuHu::GetTypeCode() const
{
    return m_networkFlag != 0 ? kSystemGuHuNet : kSystemGuHuNoNet;
}

std::unique_ptr<CSystem> CSystemGuHu::Clone() const
{
    auto copy = std::make_unique<CSystemGuHu>(1);
    copy->InitRoot();
    CopyInto(*copy);
    // The copy is built with flag 1, so the source's flag must follow or GetTypeCode could differ.
    copy->m_networkFlag = m_networkFlag;
    return copy;
}

void CSystemGuHu::CreateRoot()
{
    MakeRoot(55);
}
