#include "control/ILMap.h"

#include "framework/Archive.h"
#include "model/IndoorDevice.h"

QUOR_IMPLEMENT_SERIAL(CILMap, CObject, 1)

CILMap::~CILMap() = default;

void CILMap::Serialize(CArchive& ar)
{
    // The ventilation unit is written by its control system; until that
    // class exists here, an entry carries none.
    if (ar.IsStoring()) {
        ar.WriteObject(nullptr);
        ar.WriteObject(m_pIndoor);
    } else {
        if (ar.ReadReference(nullptr))
            ar.Fail(CArchiveException::badClass);
        m_pIndoor = ar.ReadRef<CIndoorDevice>();
    }
}
