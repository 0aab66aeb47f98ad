#pragma once
// Small look-ups the control-model rule checks of the control system share.
#include <QString>
#include "catalogue/ControlColumns.h"
#include "catalogue/InDoorSpec.h"
#include "control/Group.h"
#include "control/ILMap.h"
#include "control/RemoteController.h"
#include "control/SystemController.h"
#include "model/IndoorDevice.h"
#include "systems/System.h"

namespace control_rules {

inline bool Same(const QString& a, const char* b) { return a.compare(QLatin1String(b), Qt::CaseInsensitive) == 0; }

inline CIndoorDevice* PlacedUnit(const std::unique_ptr<CILMap>& entry)
{
    return entry && entry->m_pIndoor && entry->m_pIndoor->IsPlaced() ? entry->m_pIndoor : nullptr;
}

inline const CInDoorSpec* IndoorSpec(CDevice* unit)
{
    const CDeviceSpec* spec = unit ? unit->GetSpec() : nullptr;
    return spec && spec->GetSpecKind() == kSpecIndoor ? static_cast<const CInDoorSpec*>(spec) : nullptr;
}

inline int IndoorRecordKind(CDevice* unit)
{
    const CInDoorSpec* spec = IndoorSpec(unit);
    return spec ? spec->GetItemKind() : -1;
}

// -1 for a model the catalogue lacks.
inline int Family(const CRemoteController* rc)
{
    const CRemoteControllerSpec* spec = rc ? rc->FindSpec() : nullptr;
    return spec ? control_columns::Family(*spec) : -1;
}

// The rules' "class": air-to-water (2) or close control (3).
inline int UnitFamily(const CRemoteController* rc)
{
    const CRemoteControllerSpec* spec = rc ? rc->FindSpec() : nullptr;
    return spec ? control_columns::UnitFamily(*spec) : -1;
}

// Two remote controllers in one group where one is a KIR-30MA or KIR-31MA:
// the pair is refused except in a TU system's group. The network check and
// the arrangement's drops both ask this.
inline bool IsRefusedKir3Pair(const QString& modelA, const QString& modelB, const CIndoorDevice* first)
{
    const bool kir3 = modelA.contains(QLatin1String("KIR-3")) || modelB.contains(QLatin1String("KIR-3"));
    return kir3 && first && first->GetSystem() && !first->GetSystem()->IsTypeName("TU");
}

inline bool IsPackaged(const CSystem* s) { return s && s->IsGuHuTuOrDlv(); }

inline bool HasRemoteOfKind(const CGroup* g, int kind)
{
    for (const auto& rc : g->m_remoteControllers)
        if (rc && rc->GetItemKind() == kind)
            return true;
    return false;
}

inline bool ListsController(const CGroup* g, const CSystemController* c)
{
    for (const CSystemController* x : g->m_systemControllers)
        if (x && c && (x == c || x->HasSameId(*c)))
            return true;
    return false;
}

} // namespace control_rules
