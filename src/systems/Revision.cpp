#include "systems/Revision.h"
#include "framework/Archive.h"
#include "framework/DesignLimits.h"

QUOR_IMPLEMENT_SERIAL(CRevision, CObject, 1)

CRevision::~CRevision() = default;

void CRevision::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        for (double v : m_stored)
            ar << v;
    } else {
        for (double& v : m_stored) {
            ar >> v;
            ar.Check(field_limits::IsCorrectionFactor(v));
        }
    }
}
