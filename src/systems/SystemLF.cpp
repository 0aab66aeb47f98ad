/*
 * Supplies the "LF" series' type name, type code, root and clone, and leaves the rest to CSystem.
 * Clone creates the root before CopyInto fills the copy.
 */
#include "systems/SystemLF.h"

QUOR_IMPLEMENT_SERIAL(CSystemLF, CSystem, CSystem::kSchema)

CSystemLF::CSystemLF() = default;
CSystemLF::~CSystemLF() = default;

QString CSystemLF::GetTypeName() const
{
    return QStringLiteral("LF");
}

int CSystemLF::GetTypeCode() const
{
    return kSystemLF;
}

std::unique_ptr<CSystem> CSystemLF::Clone() const
{
    auto copy = std::make_unique<CSystemLF>();
    copy->InitRoot();
    CopyInto(*copy);
    return copy;
}

void CSystemLF::CreateRoot()
{
    MakeRoot(1);
}
