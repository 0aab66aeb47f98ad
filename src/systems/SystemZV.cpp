/*
 * Supplies the ZV name and type code and copies filled through CopyInto; root creation stays the
 * one inherited from CSystem.
 */
#include "systems/SystemZV.h"

QUOR_IMPLEMENT_SERIAL(CSystemZV, CSystem, CSystem::kSchema)

CSystemZV::CSystemZV() = default;
CSystemZV::~CSystemZV() = default;

QString CSystemZV::GetTypeName() const
{
    return QStringLiteral("ZV");
}

int CSystemZV::GetTypeCode() const
{
    return kSystemZV;
}

std::unique_ptr<CSystem> CSystemZV::Clone() const
{
    auto copy = std::make_unique<CSystemZV>();
    CopyInto(*copy);
    return copy;
}
