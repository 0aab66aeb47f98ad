/*
 * Adapts the Q3 system to the "HVN" type: the root's item kind is set on construction, and both
 * port checks answer 0 whatever the devices.
 */
#include "systems/SystemHOLV.h"
#include "model/DeviceAttribute.h"

QUOR_IMPLEMENT_SERIAL(CSystemHOLV, CSystem, CSystem::kSchema)

CSystemHOLV::CSystemHOLV()
{
    // The kind is set just when a root and its attribute already exist here.
    if (CDevice* root = GetRoot(); root && root->Attribute())
        root->Attribute()->SetItemKind(95);
}
CSystemHOLV::~CSystemHOLV() = default;

QString CSystemHOLV::GetTypeName() const
{
    return QStringLiteral("HVN");
}

int CSystemHOLV::GetTypeCode() const
{
    return kSystemHVN;
}

std::unique_ptr<CSystem> CSystemHOLV::Clone() const
{
    return CloneAs<CSystemHOLV>();
}

int CSystemHOLV::NeedsTwoPorts(CDevice*, CDevice*, int, int)
{
    return 0;
}

int CSystemHOLV::IsIndoorTooLargeForPort(CDevice*, CDevice*)
{
    return 0;
}
