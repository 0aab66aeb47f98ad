/*
 * Stores a segment as four coordinates in the fixed order x1, y1, x2, y2, with the same bounds
 * check before writing and after reading.
 */
#include "services/TwoPoint.h"

#include "framework/Archive.h"
#include "framework/DesignLimits.h"

QUOR_IMPLEMENT_SERIAL(C2Point, CObject, 1)

C2Point::~C2Point() = default;

void C2Point::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        CheckPoints(ar);
        ar << x1 << y1 << x2 << y2;
    } else {
        ar.ReadFields(x1, y1, x2, y2);
        CheckPoints(ar);
    }
}

void C2Point::CheckPoints(const CArchive& ar) const
{
    for (const std::int32_t v : {x1, y1, x2, y2})
        ar.CheckField(field_limits::IsDiagramCoordinate(v), "pipe point", v);
}
