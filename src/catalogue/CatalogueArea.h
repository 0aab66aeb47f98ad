#pragma once
#include <QString>
#include "EngineExport.h"

class CDeviceSpec;
class CGeneralSpec;

// Availability of catalogue records in the configured sales area (setting
// "Area"). Read the area once per query and pass its index down; -1 stands
// for no area or a name the area table lacks, where every record counts as
// available.

// Its position in the area table, or -1.
QUORENGINE_API int ReadConfiguredAreaIndex();

// The record's flag for the area (its area operation), 1 for area -1.
QUORENGINE_API int DeviceSpecAreaFlag(const CDeviceSpec* spec, int areaIndex);
QUORENGINE_API int GeneralSpecAreaFlag(const CGeneralSpec* spec, int areaIndex);
// The same for the configured area.
QUORENGINE_API int IsDeviceSpecAvailableInArea(const CDeviceSpec* spec);
QUORENGINE_API int IsGeneralSpecAvailableInArea(const CGeneralSpec* spec);

// Flag of a record that keeps 18 flags in area table order; 1 for area -1.
inline int AreaFlagOf(const int (&flags)[18], int areaIndex)
{
    return areaIndex < 0 || areaIndex >= 18 ? 1 : flags[areaIndex];
}
