#pragma once
#include <deque>
#include "model/DeviceIterator.h"

// The ancestors of a device: parent first, root last; not the device itself.
class QUORENGINE_API CDevicePathToRootIterator : public CDeviceIterator {
public:
    using CQueue = std::deque<CDevice*>;
    explicit CDevicePathToRootIterator(CDevice* device);
    ~CDevicePathToRootIterator() override;
    CDevice* Next() override;

private:
    CQueue m_queue;
};
