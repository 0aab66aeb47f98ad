/*
 * Supplies the "LH" series' type name, type code, root and clone, and leaves the rest to CSystem.
 * Clone creates the root before CopyInto fills the copy.
 */
#include "systems/SystemLH.h"

QUOR_IMPLEMENT_SERIAL(CSystemLH, CSystem, CSystem::kSchema)

CSystemLH::CSystemLH() = default;
CSystemLH::~CSystemLH() = default;

QString CSystemLH::GetTypeName() const
{
    return QStringLiteral("LH");
}

int CSystemLH::GetTypeCode() const
{
    return kSystemLH;
}

std::unique_ptr<CSystem> CSystemLH::Clone() const
{
    auto copy = std::make_unique<CSystemLH>();
    copy->InitRoot();
    CopyInto(*copy);
    return copy;
}

void CSystemLH::CreateRoot()
{
    MakeRoot(1);
}
