#pragma once
#include "EngineExport.h"

class CDevice;

// A walk over devices; Next answers null at the end.
class QUORENGINE_API CDeviceIterator {
public:
    virtual CDevice* Next() = 0;
    virtual ~CDeviceIterator();
};
