/*
 * Turns the mark's code into its string-table text and hands both to the device; a code outside
 * the three yields an empty text.
 */
#include "systems/DeviceErr.h"
#include "framework/StringTable.h"
#include "model/Device.h"

QString CDeviceErr::GetMarkText() const
{
    switch (m_code) {
    case kFurthestBoth: return LoadQuorString(332);
    case kFurthestActual: return LoadQuorString(330);
    case kFurthestEquivalent: return LoadQuorString(331);
    default: return QString();
    }
}

void CDeviceErr::MarkDevice() const
{
    if (m_device)
        m_device->SetErrorMark(m_code, GetMarkText());
}
