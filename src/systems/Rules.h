#pragma once
#include <QString>
#include "EngineExport.h"

class CDevice;
class CDeviceSpec;
class CSystem;

// Mouse-key bits the diagram view passes with a drop.
inline constexpr int kRulesShiftKey = 0x4;
inline constexpr int kRulesControlKey = 0x8;

// Whether a component may go to a place of a system's tree. Every answer is
// computed afresh; a rules object has no state and never changes the tree.
// A refusal may put its message into the message text.
class QUORENGINE_API CRules {
public:
    explicit CRules(CSystem* system) : m_pSystem(system) {}
    virtual ~CRules();
    CRules(const CRules&) = delete;
    CRules& operator=(const CRules&) = delete;

    virtual int CanInsertItem(int itemKind, CDevice* place, QString& message, int flags);                // 0
    virtual int CanConnect(CDevice* place, CDeviceSpec* record, QString& message, CDevice* unit, int flags) = 0; // 1
    virtual int CanConnectForward(CDevice* place, CDeviceSpec* record, QString& message, CDevice* unit, int flags); // 2

    CSystem* GetSystem() const { return m_pSystem; }

protected:
    CSystem* m_pSystem;   // the owner; not owned
};
