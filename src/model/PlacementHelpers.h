#pragma once
#include "framework/Geometry.h"

class CArchive;
class CDevice;
class CIndoorDevice;

// Small steps that automatic piping and the branch readers of several device
// classes share.
namespace placement {
// Puts a box unit on a branch of the parent: its rectangle, its parent, its
// placed flag, and the parent's system when it has none.
void PlaceUnit(CIndoorDevice* unit, CDevice* parent, const CRect& rect);
// Reads one child of a parent record: a new device, or a back reference to an
// indoor unit that its system's box owns and that has no parent yet; anything
// else abandons the read.
CDevice* ReadChildDevice(CArchive& ar, CDevice* parent);
} // namespace placement
