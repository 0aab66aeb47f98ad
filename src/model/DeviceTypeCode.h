#pragma once

// Run-time class codes of the devices (CDevice::GetDeviceType), one bit per
// concrete class, so that a set of classes is a mask. Stored nowhere, but the
// calculation library compares them.
enum : int {
    kDeviceTypeOutdoor = 0x1,
    kDeviceTypeHeader = 0x2,
    kDeviceTypeJoint = 0x4,
    kDeviceTypeIndoor = 0x8,
    kDeviceTypeEmpty = 0x10,
    kDeviceTypePipe = 0x20,
    kDeviceTypeCap = 0x40,
    kDeviceTypeMainController = 0x80,
    kDeviceTypeSubController = 0x100,
    kDeviceTypeSingleController = 0x200,
    kDeviceTypePipeJoint = 0x400,
    kDeviceTypePipeJoint4 = 0x1000,
    kDeviceTypeRootBranchEmpty = 0x2000,
    kDeviceTypeRootBranch = 0x4000,
    kDeviceTypeBranchBox = 0x8000,
    kDeviceTypeDistribution = 0x10000,
    kDeviceTypeWaterBox = 0x20000,
    kDeviceTypeHybridController = 0x40000,
    kDeviceTypeAbstract = -1,
};

// Masks the rules and walks use.
enum : int {
    kMaskControllers = 0x60380,           // main, sub, single, water box, hybrid
    kMaskControllersAndOutdoor = 0x60381,
    kMaskHasChildren = 0x7C387,
    kMaskPortOwnersAndJoint = 0x8384,     // joint, main, sub, single, branch box
    // Branching devices whose capacities are the sums of what the units below
    // them hold, which the recalculation stores: header, joint, main, sub and
    // single controller, multi-distribution pipe, water box, hybrid controller.
    kMaskCalculatedCapacitySums = 0x64386,
};
