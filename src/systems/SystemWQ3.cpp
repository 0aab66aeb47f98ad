/*
 * Supplies the WQ3 name, type code and root on top of the CSystemQ3 behaviour, and leaves copying
 * to the CloneAs template.
 */
#include "systems/SystemWQ3.h"
#include "model/DeviceAttribute.h"

QUOR_IMPLEMENT_SERIAL(CSystemWQ3, CSystem, CSystem::kSchema)

CSystemWQ3::CSystemWQ3() = default;
CSystemWQ3::~CSystemWQ3() = default;

QString CSystemWQ3::GetTypeName() const
{
    return QStringLiteral("WQ3");
}

int CSystemWQ3::GetTypeCode() const
{
    return kSystemWQ3;
}

std::unique_ptr<CSystem> CSystemWQ3::Clone() const
{
    return CloneAs<CSystemWQ3>();
}

void CSystemWQ3::CreateRoot()
{
    MakeRoot(46);
}
