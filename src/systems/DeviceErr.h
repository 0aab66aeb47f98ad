#pragma once
#include <QString>
#include "EngineExport.h"

class CDevice;

// One device mark of the automatic selection: the device that ends the
// furthest pipe run. The library appends them; the program applies them.
// The library makes these records without linking the engine, so the class
// itself stays inline; only the program's two operations are exported.
class CDeviceErr {
public:
    enum Code { kFurthestBoth = 0, kFurthestActual = 1, kFurthestEquivalent = 2 };
    CDeviceErr() = default;
    CDeviceErr(int code, CDevice* device) : m_code(code), m_device(device) {}
    virtual ~CDeviceErr() = default;

    QUORENGINE_API QString GetMarkText() const;
    // Gives the device its error code and mark text; nothing without a device.
    QUORENGINE_API void MarkDevice() const;

    int m_code = 0;
    CDevice* m_device = nullptr;   // not owned
};
