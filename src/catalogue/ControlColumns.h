#pragma once
// What the control rules read of the control-equipment records. The records
// keep most columns as numbered members; this header is the one place that
// says which column carries which value, with the column meanings of
// tools/catalogue/gen_catalogue.py (the catalogue's documented source).
// Everything is inline and reads data members only, so the calculation
// library may use it too; no virtual slot of the records changes.
#include "catalogue/AerwynSpec.h"
#include "catalogue/DCMCSpec.h"
#include "catalogue/RemoteControllerSpec.h"
#include "catalogue/SystemControllerSpec.h"

namespace control_columns {

// ------------------------------------------------- system controllers ---
// Column 8: the most groups the controller controls.
inline int MaxGroups(const CSystemControllerSpec& s) { return s.m_values8[0]; }
// Column 9: the most indoor units it controls.
inline int MaxUnits(const CSystemControllerSpec& s) { return s.m_values8[1]; }
// Column 10: network addresses it takes.
inline int AddressCount(const CSystemControllerSpec& s) { return s.m_values8[2]; }
// Column 13: 1 = wired to the centralized control transmission line only.
inline bool IsCentralizedLineOnly(const CSystemControllerSpec& s) { return s.m_value13 == 1; }
// Column 15: 2 = interface (TW and RZ adapters; one per control system; the
// VXC adapter is 0, since it sits in a group and not in the interface column),
// 4 = named only by an RC8 remote controller, never placed on the sheet.
inline int Category(const CSystemControllerSpec& s) { return s.m_value15; }
inline constexpr int kCategoryInterface = 2;
inline constexpr int kCategoryRc8Only = 4;
// Column 38: can control air-to-water units.
inline bool HasAirToWaterCapability(const CSystemControllerSpec& s) { return s.m_flags[0] != 0; }
// Column 39: can control DOAS units.
inline bool HasDoasCapability(const CSystemControllerSpec& s) { return s.m_flags[1] != 0; }
// Column 40: can control a group of ventilation units (0 = cannot).
inline bool CanControlVentilationGroup(const CSystemControllerSpec& s) { return s.m_flags[2] != 0; }

// --------------------------------------------------- remote controllers ---
// Column 9: 0 the KA family, 1 the KE family, 2 remote controllers of
// ventilation groups; the group rules call it the group class.
inline int Family(const CRemoteControllerSpec& s) { return s.m_familyCode; }
inline constexpr int kFamilyKa = 0;
inline constexpr int kFamilyKe = 1;
inline constexpr int kFamilyVentilation = 2;
// Column 10: application class; 1 = removed from groups whose lead unit is
// not of a packaged series.
inline int ApplicationClass(const CRemoteControllerSpec& s) { return s.m_classValue; }
// Column 36: unit family; 1 standard, 2 air-to-water units, 3 close control.
inline int UnitFamily(const CRemoteControllerSpec& s) { return s.m_values[0]; }
inline constexpr int kUnitFamilyAirToWater = 2;
inline constexpr int kUnitFamilyCloseControl = 3;
// Column 37: nonzero = a simple remote controller.
inline bool IsSimple(const CRemoteControllerSpec& s) { return s.m_values[1] != 0; }
// Column 39: network addresses it takes.
inline int AddressCount(const CRemoteControllerSpec& s) { return s.m_addressCount; }

// ---------------------------------------------------- ventilation units ---
// Column 35: 0 = a unit of the QX7 generation or before (no XN-60DR-E).
inline bool TakesXn60(const CAerwynSpec& s) { return s.m_values[0] != 0; }
// Column 36: 0 = connection disabled.
inline bool IsConnectionEnabled(const CAerwynSpec& s) { return s.m_values[1] != 0; }
// Column 37: priority; smaller = higher.
inline int Priority(const CAerwynSpec& s) { return s.m_values[2]; }
// Column 39: network addresses it takes.
inline int AddressCount(const CAerwynSpec& s) { return s.m_addressCount; }

// -------------------------------------------- PI/AI/DIDO controllers ---
// Column 30: network addresses it takes.
inline int AddressCount(const CDCMCSpec& s) { return s.m_addressCount; }

} // namespace control_columns
