#pragma once
#include <unordered_map>

#include "model/Device.h"
#include "model/DeviceTypeCode.h"

namespace engine {

// The main controller port flags (GetPortFlag) of one pass that moves no
// device, each found once: every answer is a walk towards the root, so a
// sizing step per joint is quadratic on a chain. A device below a plain
// parent shares its parent's answer.
class PortFlags {
public:
    // Answers are kept while at least one pass lives.
    struct Pass {
        explicit Pass(PortFlags& flags) : m_flags(flags)
        {
            if (m_flags.m_passes++ == 0)
                m_flags.m_known.clear();
        }
        ~Pass() { --m_flags.m_passes; }
        Pass(const Pass&) = delete;
        Pass& operator=(const Pass&) = delete;
        PortFlags& m_flags;
    };

    int Of(CDevice* device)
    {
        if (m_passes == 0 || !device || device->GetDeviceType() == kDeviceTypePipe)
            return device ? device->GetPortFlag() : 0;
        if (auto it = m_known.find(device); it != m_known.end())
            return it->second;
        CDevice* top = device;
        int flag = 0;
        for (;;) {
            CDevice* parent = top->m_pParent;
            if (!parent || !parent->HasChildren() || parent->GetDeviceType() == kDeviceTypeMainController) {
                flag = top->GetPortFlag();
                break;
            }
            if (auto it = m_known.find(parent); it != m_known.end()) {
                flag = it->second;
                break;
            }
            top = parent;
        }
        for (CDevice* d = device;; d = d->m_pParent) {
            m_known.emplace(d, flag);
            if (d == top)
                break;
        }
        return flag;
    }

private:
    std::unordered_map<const CDevice*, int> m_known;
    int m_passes = 0;
};

} // namespace engine
