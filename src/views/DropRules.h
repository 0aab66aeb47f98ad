#pragma once
#include <QString>
#include "EngineExport.h"

class CDevice;
class CSystem;

// What is being dropped where: the item or device in hand, the device under
// the cursor and the modifier keys. The answer depends on the engine objects
// alone, so the cursor while dragging and the drop itself agree.
struct SDropQuery {
    CSystem* system = nullptr;   // the current system
    CDevice* target = nullptr;   // the device under the cursor
    int kind = 0;                // the dragged item kind
    int flags = 0;               // modifier bits: kDropControl, kDropShift
    CDevice* dragged = nullptr;  // the device picked up in the diagram; null for an item drag
    CDevice* boxUnit = nullptr;  // the unit the indoor-unit or room box drags; null from the palette
    QString* reason = nullptr;   // when set, receives the refusing series rule's message, if it gives one
};

class QUORENGINE_API CDropRules {
public:
    enum : int { kDropShift = 4, kDropControl = 8 };

    // 1 when the drop is accepted, 0 when refused. While dragging only the
    // cursor tells; the message of a refusing series rule goes to q.reason
    // for the let-go to show.
    static int CanDrop(const SDropQuery& q);
};
