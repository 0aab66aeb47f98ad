#pragma once
#include <QString>
#include "model/Device.h"

class CDeviceSpec;
class CDeviceSpecCatalogue;
class CSystem;

// Small helpers the system sources share.
namespace system_detail {
CDeviceSpecCatalogue* Catalogue();
// The number a record's UL text reads as (leading digits; 0 without).
int UlNumber(const CDeviceSpec* spec);
int LeadingInt(const QString& text);
int TypeOf(const CDevice* device);
CDevice* ChildAt(CDevice* parent, int i);
int ChildCount(CDevice* parent);
CDevice* FirstChild(CDevice* parent);
// The index of a child found through the replace mark, as the edits do; -1 when absent.
int FindByReplaceMark(CDevice* parent, CDevice* device);
int IndexByIdentity(CDevice* parent, CDevice* device);
// The project's refrigerant code; 3 when the system has no project property.
int RefrigerantCode(const CSystem& system);
} // namespace system_detail

class COutDoorSpec;
class CInDoorSpec;
class CPipeJointDevice;

namespace system_detail {
// The root outdoor unit's record, or null.
COutDoorSpec* RootOutdoorSpec(const CSystem& system);
// The DLV outdoor flag of the root's record; 0 without a record.
int RootDlvFlag(const CSystem& system);
// The capacity code of an indoor record in the column the system's UL flag picks.
int IndoorCode(const CDeviceSpec* record, int ulFlag);
int IndoorCodeOfUnit(CDevice* unit, int ulFlag);
int MetricCode(const CDeviceSpec* record);
// The sum of the capacity codes below a device (an indoor unit counts itself), 0 for null.
int SumBelow(CDevice* device);
// The limited-port flag of a controller's record (sub or main/single); 0 without one.
int LimitedPortFlag(CDevice* controller);
// The nearest main, sub or single controller above the device.
CDevice* NearestController(CDevice* device);
// The port reference value of the heat-recovery family for a device.
// byTypeName: the availability test asks for the system's own series, else for "Q3" and "WQ3".
int PortReference(const CSystem& system, CDevice* device, bool lookAtControllers = true, bool byTypeName = false);
// Range tests of the application's series-mix table.
int SeriesMixHasRangeAbove(const QString& model, int kind, int x, int y);
int SeriesMixHasRangeBelow(const QString& model, int kind, int x, int y);
// Deletes a joint pipe that an edit gives up; no device of the system keeps
// pointing at it as its two-port joint.
void DeleteJointPipe(CSystem& system, CPipeJointDevice* joint);
// Re-hangs a joint pipe on the device an edit left in its place and deletes
// it. Pipes that still remember the device the edit removed (gone, possibly
// deleted already: only its address is compared) remember the new one.
void RehangJointPipe(CSystem& system, CPipeJointDevice* joint, CDevice* device, const CDevice* gone);
} // namespace system_detail
