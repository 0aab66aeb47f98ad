/*
 * Answers what devices ask about the indoor box and the type name of their system. The type tests
 * go through the virtual GetTypeName, so they need a fully built derived system.
 */
#include "model/DeviceSystem.h"
#include "model/IndoorDevice.h"

CDeviceSystem::CDeviceSystem() = default;
CDeviceSystem::~CDeviceSystem() = default;

CIndoorDevice* CDeviceSystem::GetIndoorBoxUnit(int i) const
{
    // An index outside the box gives null, so the -1 from FindInIndoorBox for an unknown device
    // can be passed in directly.
    return i >= 0 && i < int(m_indoorBox.size()) ? m_indoorBox[size_t(i)].get() : nullptr;
}

int CDeviceSystem::FindInIndoorBox(const CDevice* device) const
{
    for (size_t i = 0; i < m_indoorBox.size(); ++i)
        if (m_indoorBox[i].get() == device)
            return int(i);
    return -1;
}

void CDeviceSystem::AppendToIndoorBox(std::unique_ptr<CIndoorDevice> unit)
{
    if (unit && FindInIndoorBox(unit.get()) < 0)
        m_indoorBox.push_back(std::move(unit));
}

bool CDeviceSystem::IsTypeName(const char* name) const
{
    return GetTypeName().compare(QLatin1String(name), Qt::CaseInsensitive) == 0;
}

int IsNSystemBranchBoxChild(const CDevice* device)
{
    // The system must be checked first, because the type test is called through it.
    if (!device || !device->GetSystem() || !device->DeviceSystem()->IsTypeName("N"))
        return 0;
    const CDevice* parent = device->GetParent();
    return parent && parent->GetDeviceType() == kDeviceTypeBranchBox ? 1 : 0;
}

int CDeviceSystem::IsGuHuTuOrDlv() const
{
    return IsTypeName("GUHU") || IsTypeName("TU") || IsTypeName("DLV") ? 1 : 0;
}
