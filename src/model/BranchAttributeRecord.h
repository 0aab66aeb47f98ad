#pragma once
#include "framework/Types.h"

class CArchive;
class CDeviceAttribute;

// The head that the joint, header, controller, branch box and distribution
// attributes share in the project file (model, capacities, pipe, kind).
namespace branch_record {
void WriteHead(CArchive& ar, const CDeviceAttribute& a);
void ReadHead(CArchive& ar, CDeviceAttribute& a);
// The stored schema, the newest for a record without one; any schema the
// class never had fails the read.
UINT EffectiveSchema(CArchive& ar, UINT schema, UINT newest);
} // namespace branch_record
