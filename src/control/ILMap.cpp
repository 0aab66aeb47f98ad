#include "control/ILMap.h"

#include "app/engine/QuorError.h"
#include "document/DocumentStrings.h"
#include "framework/Archive.h"
#include "framework/StringTable.h"
#include "model/IndoorDevice.h"

QUOR_IMPLEMENT_SERIAL(CILMap, CObject, 1)

CILMap::~CILMap() = default;

void CILMap::Serialize(CArchive& ar)
{
    // Ventilation units are not kept by the control system yet, so an entry
    // never carries one.
    if (ar.IsStoring()) {
        ar.WriteObject(nullptr);
        ar.WriteObject(m_pIndoor);
        return;
    }
    ar.EffectiveSchema(ar.GetObjectSchema(), 1);
    // A ventilation unit cannot be read yet: refuse the file at its tag
    // rather than misread the bytes after it.
    WORD tag = 0;
    ar >> tag;
    if (tag != 0)
        RefuseControlItems();
    m_pIndoor = ar.ReadRef<CIndoorDevice>();
    if (!m_pIndoor)
        ar.Fail(CArchiveException::badClass);
}

void RefuseControlItems()
{
    throw CQuorError(LoadQuorString(doc_strings::kFileHoldsControlItems), kMbIconError);
}

void ExpectNoControlItems(CArchive& ar)
{
    DWORD count = 0;
    ar >> count;
    if (count != 0)
        RefuseControlItems();
}
