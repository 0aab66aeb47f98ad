#include "control/ILMap.h"

#include "control/Aerwyn.h"
#include "framework/Archive.h"
#include "model/IndoorDevice.h"

QUOR_IMPLEMENT_SERIAL(CILMap, CObject, 1)

CILMap::~CILMap() = default;

void CILMap::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar.WriteObject(m_pAerwyn);
        ar.WriteObject(m_pIndoor);
        return;
    }
    ar.EffectiveSchema(ar.GetObjectSchema(), 1);
    // Both are references: the control system checks after reading that
    // they name its own ventilation unit and indoor unit.
    m_pAerwyn = ar.ReadRef<CAerwyn>();
    m_pIndoor = ar.ReadRef<CIndoorDevice>();
    if (!m_pIndoor)
        ar.Fail(CArchiveException::badClass);
}
