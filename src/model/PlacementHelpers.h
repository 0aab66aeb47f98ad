#pragma once
#include "framework/Geometry.h"

#include <optional>
#include <vector>
#include <QString>
#include "model/Device.h"

class CArchive;
class CDeviceSpec;
class CParentDevice;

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

// The next box unit marked for piping (selection flag 1), from the index on;
// null when none is left.
CIndoorDevice* NextMarkedUnit(CIndoorBox& units, int& index);
// Puts the device on the parent's branch and hangs it on the branch's pipe;
// the old occupant goes only then, so children and pipes stay paired.
void ReplaceBranch(CParentDevice* parent, int branch, CDevice* device);
// A new device of the item kind and model on the parent's branch, which
// then pipes on from the box. Nothing changes when it cannot be made.
void ForkBranch(CParentDevice* parent, int branch, int itemKind, const CRect& rect, const QString& model,
                CIndoorBox& units, int& index);
// How the K family fills a two-way branch: the next marked unit on the
// first branch, then on the second the last marked unit or a joint that
// takes the rest.
void AutoPipeTwoWayK(CParentDevice* parent, CIndoorBox& units, int& index, const CRect& r0, const CRect& r1);

// What a joint or a distribution pipe of the Q3 family forks its first two
// branches into: sub controllers of the series, placed where the branches'
// devices stood before either fork.
struct SubControllerFork {
    CRect first;
    CRect second;
    std::vector<CDeviceSpec*> all;
    // Without the other UL variant's, in an area that mixes them.
    std::vector<CDeviceSpec*> qualifying;
};
// The automatic piping of a joint or a distribution pipe as far as they go
// alike: with fewer than two branches nothing; the K family fills the two
// (AutoPipeTwoWayK); the Q3 family is answered what it forks them into, and
// each device picks its own; any other family leaves them as they are.
std::optional<SubControllerFork> AutoPipeTwoBranches(CParentDevice* parent, CIndoorBox& units, int& index);
} // namespace placement
