#pragma once
#include <cstdint>
#include "model/DeviceIterator.h"

// Passes on the devices of an inner walk whose type has a bit of the mask.
// The inner iterator is not owned and must outlive the filter.
class QUORENGINE_API CDeviceFilter : public CDeviceIterator {
public:
    CDeviceFilter(int mask, CDeviceIterator* inner);
    ~CDeviceFilter() override;
    CDevice* Next() override;

private:
    CDeviceIterator* m_pInner;
    std::uint32_t m_mask;
};
