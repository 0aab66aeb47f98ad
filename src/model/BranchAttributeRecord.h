#pragma once
#include "framework/Types.h"

class CArchive;
class CDeviceAttribute;

// The head that the joint, header, controller, branch box and distribution
// attributes share in the project file (model, capacities, pipe, kind).
namespace branch_record {
void WriteHead(CArchive& ar, const CDeviceAttribute& a);
void ReadHead(CArchive& ar, CDeviceAttribute& a);
} // namespace branch_record
