#pragma once
#include "framework/Types.h"

class CArchive;
class CDeviceAttribute;

// The head that the joint, header, controller, branch box and distribution
// attributes share in the project file (model, capacities, pipe, kind).
namespace branch_record {
void WriteHead(CArchive& ar, const CDeviceAttribute& a);
void ReadHead(CArchive& ar, CDeviceAttribute& a);
// The values a clone of any of them takes: model, capacities, pipe, kind and sizes.
void CopyHead(const CDeviceAttribute& source, CDeviceAttribute& target);
} // namespace branch_record
