/*
 * Walks over a device tree that hand out one device per Next. The depth-first walk leaves out its
 * start device and reads the children of each device as it goes, while the walk to the root
 * gathers its whole chain when it is built. The filter pulls devices from another walk, which it
 * uses up as it goes.
 */
#include "model/DeviceDepthPriIterator.h"
#include "model/DeviceFilter.h"
#include "model/DevicePathToRootIterator.h"

#include "model/Device.h"

CDeviceIterator::~CDeviceIterator() = default;

CDeviceDepthPriIterator::CDeviceDepthPriIterator(CDevice* start) : m_pStart(start)
{
    if (start)
        PushChildren(start);
}

CDeviceDepthPriIterator::~CDeviceDepthPriIterator() = default;

void CDeviceDepthPriIterator::PushChildren(CDevice* device)
{
    if (!device->HasChildren())
        return;
    const CDeviceArray* children = device->GetChildren();
    if (!children)
        return;
    // Pushed last to first so that the first child comes out next.
    for (auto it = children->rbegin(); it != children->rend(); ++it)
        if (*it)
            m_stack.push_back(*it);
}

CDevice* CDeviceDepthPriIterator::Next()
{
    if (m_stack.empty())
        return nullptr;
    CDevice* d = m_stack.back();
    m_stack.pop_back();
    // Children are read just before their parent is handed out. With A holding A1 and A2, and B
    // beside A, the order is A, A1, A2, B. Devices still waiting are plain pointers, so they must
    // stay alive until their turn.
    PushChildren(d);
    return d;
}

CDevicePathToRootIterator::CDevicePathToRootIterator(CDevice* device)
{
    // A parent chain is never cyclic in a sound tree; the bound keeps a broken
    // one from hanging the walk.
    constexpr size_t kMaxDepth = 100000;
    for (CDevice* p = device ? device->GetParent() : nullptr; p && m_queue.size() < kMaxDepth; p = p->GetParent())
        m_queue.push_back(p);
}

CDevicePathToRootIterator::~CDevicePathToRootIterator() = default;

CDevice* CDevicePathToRootIterator::Next()
{
    if (m_queue.empty())
        return nullptr;
    CDevice* d = m_queue.front();
    m_queue.pop_front();
    return d;
}

CDeviceFilter::CDeviceFilter(int mask, CDeviceIterator* inner) : m_pInner(inner), m_mask(std::uint32_t(mask)) {}

CDeviceFilter::~CDeviceFilter() = default;

CDevice* CDeviceFilter::Next()
{
    if (!m_pInner)
        return nullptr;
    while (CDevice* d = m_pInner->Next())
        if (std::uint32_t(d->GetDeviceType()) & m_mask)
            return d;
    return nullptr;
}
