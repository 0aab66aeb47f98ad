/*
 * Supplies the ZVQ3 name and type code and clones through CloneAs; root creation stays the one
 * inherited through CSystemQ3.
 */
#include "systems/SystemZVQ3.h"
#include "model/DeviceAttribute.h"

QUOR_IMPLEMENT_SERIAL(CSystemZVQ3, CSystem, CSystem::kSchema)

CSystemZVQ3::CSystemZVQ3() = default;
CSystemZVQ3::~CSystemZVQ3() = default;

QString CSystemZVQ3::GetTypeName() const
{
    return QStringLiteral("ZVQ3");
}

int CSystemZVQ3::GetTypeCode() const
{
    return kSystemZVQ3;
}

std::unique_ptr<CSystem> CSystemZVQ3::Clone() const
{
    return CloneAs<CSystemZVQ3>();
}
