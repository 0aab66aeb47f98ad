#pragma once
#include <QString>
#include "EngineExport.h"

class CArchive;
class CDevice;
class CGroup;

// What a device asks of its control group. The group belongs to the control
// system, above the model, so these are defined beside CGroup.

// What names a group to the reader wherever it is shown (a unit's label,
// the control views, the drawing's "Gp" labels, the proposal workbook): its
// name as it stands, "007" and "LH" alike. The group's number is only its
// place in the list, which Set Address sorts again, so it names no group to
// a reader. A missing group (a unit in none, a ventilation unit's group text
// no group bears, a controller no group holds) has the empty label: any
// text would name a group that is not there, or a real group "0".
QUORENGINE_API QString GroupLabel(const CGroup* group);
// Appends a member entry and records the group in the unit's attribute.
QUORENGINE_API void AddUnitToGroup(CGroup& group, CDevice* unit);
// Deletes the unit's member entry; the unit then names no group.
QUORENGINE_API void RemoveUnitFromGroup(CGroup& group, CDevice* unit);
// A copied unit joins the group of the unit it was copied from, interlocked
// with the same ventilation unit: a copy serves the same room as its source.
QUORENGINE_API void AddCopyToGroup(CGroup& group, CDevice* copy, CDevice* source);
// A unit's reference to its group in the project file.
QUORENGINE_API void WriteGroupReference(CArchive& ar, const CGroup* group);
QUORENGINE_API CGroup* ReadGroupReference(CArchive& ar);
