#pragma once
#include <vector>
#include "model/DeviceIterator.h"

// Pre-order walk below a device in child order; the start device itself and
// pipes are not returned. The tree must not change during the walk.
class QUORENGINE_API CDeviceDepthPriIterator : public CDeviceIterator {
public:
    using CStack = std::vector<CDevice*>;
    explicit CDeviceDepthPriIterator(CDevice* start);
    ~CDeviceDepthPriIterator() override;
    CDevice* Next() override;

private:
    void PushChildren(CDevice* device);
    CDevice* m_pStart;
    CStack m_stack;
};
