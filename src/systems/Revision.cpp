/*
 * Stores and loads the seven factors in array order, testing each just before it is written or
 * just after it is read; loading leaves m_working as it was.
 */
#include "systems/Revision.h"
#include "framework/Archive.h"
#include "framework/DesignLimits.h"

QUOR_IMPLEMENT_SERIAL(CRevision, CObject, 1)

CRevision::~CRevision() = default;

void CRevision::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        for (double v : m_stored) {
            ar.CheckField(field_limits::IsCorrectionFactor(v), "correction factor", v);
            ar << v;
        }
    } else {
        for (double& v : m_stored) {
            ar >> v;
            ar.CheckField(field_limits::IsCorrectionFactor(v), "correction factor", v);
        }
    }
}
