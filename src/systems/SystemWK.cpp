/*
 * Supplies what sets a WK system apart from CSystem: its name, type code and root, and copies
 * filled through CopyInto.
 */
#include "systems/SystemWK.h"

QUOR_IMPLEMENT_SERIAL(CSystemWK, CSystem, CSystem::kSchema)

CSystemWK::CSystemWK() = default;
CSystemWK::~CSystemWK() = default;

QString CSystemWK::GetTypeName() const
{
    return QStringLiteral("WK");
}

int CSystemWK::GetTypeCode() const
{
    return kSystemWK;
}

std::unique_ptr<CSystem> CSystemWK::Clone() const
{
    auto copy = std::make_unique<CSystemWK>();
    CopyInto(*copy);
    return copy;
}

void CSystemWK::CreateRoot()
{
    MakeRoot(46);
}
