#pragma once
// How the report object reads the program's objects. The library does not
// link the engine: only virtual calls, data members and inline accessors are
// used here. Catalogue records keep most columns as numbered members; this
// header says which column carries what the reports print.
#include <QString>

#include "catalogue/BranchBoxSpec.h"
#include "catalogue/DVcontrollerParentSpec.h"
#include "catalogue/DVcontrollerSlaveSpec.h"
#include "catalogue/DeviceSpec.h"
#include "catalogue/InDoorSpec.h"
#include "catalogue/OutDoorSpec.h"
#include "catalogue/SetsubiVuvSpec.h"
#include "document/Project.h"
#include "document/ProjectProperty.h"
#include "model/Device.h"
#include "model/DeviceAttribute.h"
#include "model/DeviceTypeCode.h"
#include "model/IndoorAttribute.h"
#include "model/OutdoorAttribute.h"
#include "systems/DesignCondition.h"
#include "systems/System.h"

namespace rpt {

inline int TypeOf(CDevice* d) { return d ? d->GetDeviceType() : 0; }

inline CDeviceArray* ChildrenOf(CDevice* d)
{
    if (!d || !d->HasChildren())
        return nullptr;
    return d->GetChildren();
}
inline int ChildCount(CDevice* d)
{
    CDeviceArray* c = ChildrenOf(d);
    return c ? int(c->size()) : 0;
}
// The child at i, or null when there is no such child.
inline CDevice* ChildAt(CDevice* d, int i)
{
    CDeviceArray* c = ChildrenOf(d);
    if (!c || i < 0 || i >= int(c->size()))
        return nullptr;
    return (*c)[size_t(i)];
}

inline CDeviceAttribute* AttrOf(CDevice* d) { return d ? d->m_pAttribute.get() : nullptr; }
inline CIndoorAttribute* IndoorAttrOf(CDevice* d)
{
    return TypeOf(d) == kDeviceTypeIndoor ? static_cast<CIndoorAttribute*>(AttrOf(d)) : nullptr;
}
inline COutDoorAttribute* OutdoorAttrOf(CDevice* d)
{
    return TypeOf(d) == kDeviceTypeOutdoor ? static_cast<COutDoorAttribute*>(AttrOf(d)) : nullptr;
}
inline QString ModelOf(CDevice* d)
{
    CDeviceAttribute* a = AttrOf(d);
    return a ? a->m_strModelName : QString();
}
inline int ItemKindOf(CDevice* d)
{
    CDeviceAttribute* a = AttrOf(d);
    return a ? a->m_nItemKind : -1;
}
inline CSystem* SystemOf(CDevice* d) { return d ? d->m_pSystem : nullptr; }
inline CProject* ProjectOf(CDevice* d)
{
    CSystem* s = SystemOf(d);
    return s ? s->GetProject() : nullptr;
}
inline QString SystemTypeOf(CDevice* d)
{
    CSystem* s = SystemOf(d);
    return s ? s->GetTypeName() : QString();
}
inline QString SystemNameOf(CDevice* d)
{
    CSystem* s = SystemOf(d);
    return s ? s->GetName() : QString();
}
inline CProjectProperty* PropertyOf(CProject* p) { return p ? p->GetProjectProperty() : nullptr; }
inline CDesignCondition* DesignOf(CProject* p) { return p ? p->GetDesignCondition() : nullptr; }

inline bool Same(const QString& a, const char* b) { return a.compare(QLatin1String(b), Qt::CaseInsensitive) == 0; }

// ------------------------------------------------------- catalogue records ---

inline COutDoorSpec* OutdoorSpecOf(CDevice* d)
{
    CDeviceSpec* s = d ? d->GetSpec() : nullptr;
    return s && s->GetSpecKind() == kSpecOutdoor ? static_cast<COutDoorSpec*>(s) : nullptr;
}
inline CInDoorSpec* IndoorSpecOf(CDevice* d)
{
    CDeviceSpec* s = d ? d->GetSpec() : nullptr;
    return s && s->GetSpecKind() == kSpecIndoor ? static_cast<CInDoorSpec*>(s) : nullptr;
}
inline CBranchBoxSpec* BranchBoxSpecOf(CDevice* d)
{
    CDeviceSpec* s = d ? d->GetSpec() : nullptr;
    return s && s->GetSpecKind() == kSpecBranchBox ? static_cast<CBranchBoxSpec*>(s) : nullptr;
}
inline QString SpecModelOf(CDevice* d)
{
    CDeviceSpec* s = d ? d->GetSpec() : nullptr;
    return s ? s->GetModelName() : QString();
}

// Outdoor record by meaning (column in brackets).
namespace od {
inline int Code(const COutDoorSpec* s) { return s->m_outdoorCode; }                   // 8
inline bool CoolingOnly(const COutDoorSpec* s) { return s->m_coolingOnly != 0; }     // 9
inline int Capacity(const COutDoorSpec* s, bool american) { return american ? s->m_capacityUl : s->m_capacity; } // 10, 11
inline double CoolKw(const COutDoorSpec* s) { return s->m_values12[0]; }             // 12
inline double HeatKw(const COutDoorSpec* s) { return s->m_values12[1]; }             // 13
inline double CoolBtu(const COutDoorSpec* s) { return s->m_values12[2]; }            // 14
inline double HeatBtu(const COutDoorSpec* s) { return s->m_values12[3]; }            // 15
inline double CoolInput(const COutDoorSpec* s) { return s->m_values12[4]; }          // 16
inline double HeatInput(const COutDoorSpec* s) { return s->m_values12[5]; }          // 17
inline double Horsepower(const COutDoorSpec* s) { return s->m_values12[6]; }         // 18
inline int UpLimit(const COutDoorSpec* s) { return s->m_ratedValues[4]; }            // 30
inline int DownLimit(const COutDoorSpec* s) { return s->m_ratedValues[5]; }          // 31
inline int SpreadLimit(const COutDoorSpec* s) { return s->m_values32[0]; }           // 32
inline int ControllerLimit(const COutDoorSpec* s) { return s->m_values32[1]; }       // 33
inline double BendEquivalent(const COutDoorSpec* s) { return s->m_value38; }         // 38
inline int ModuleCount(const COutDoorSpec* s) { return s->m_value39; }               // 39
inline double ExtendedUpLimit(const COutDoorSpec* s) { return s->m_value40; }        // 40
inline int CombinationFlag(const COutDoorSpec* s) { return s->m_values41[0]; }       // 41
inline int HeatingModeCode(const COutDoorSpec* s) { return s->m_values41[1]; }       // 42
inline double ExtendedDownLimit(const COutDoorSpec* s) { return s->m_values44[0]; }  // 44
inline double OutdoorToBoxLimit(const COutDoorSpec* s) { return s->m_values44[1]; }  // 45
inline double IndoorToBoxLimit(const COutDoorSpec* s) { return s->m_values44[2]; }   // 46
inline double OilBalance(const COutDoorSpec* s) { return s->m_values44[3]; }         // 47
// The main pipe's default and alternative gas sizes.
inline double MainGas(const COutDoorSpec* s) { return s->m_gas1; }                   // 51
inline double MainGasAlternative(const COutDoorSpec* s) { return s->m_values59[0]; } // 59
// Module connections: the module pipes 2 to 4 of the record; the catalogue
// carries no bypass section and no fourth connection (both read as 0).
inline double Connection1Liquid(const COutDoorSpec* s) { return s->m_liquid2; }      // 53
inline double Connection1Gas(const COutDoorSpec* s) { return s->m_gas2; }            // 54
inline double Connection1Bypass(const COutDoorSpec*) { return 0.0; }
inline double Connection2Liquid(const COutDoorSpec* s) { return s->m_liquid3; }      // 55
inline double Connection2Gas(const COutDoorSpec* s) { return s->m_gas3; }            // 56
inline double Connection3Liquid(const COutDoorSpec* s) { return s->m_liquid4; }      // 57
inline double Connection3Gas(const COutDoorSpec* s) { return s->m_gas4; }            // 58
inline double Connection4Liquid(const COutDoorSpec*) { return 0.0; }
inline double Connection4Gas(const COutDoorSpec*) { return 0.0; }
inline double BypassLiquid(const COutDoorSpec*) { return 0.0; }
inline double BypassGas(const COutDoorSpec*) { return 0.0; }
inline double BypassPipe(const COutDoorSpec*) { return 0.0; }
inline QString ClassText(const COutDoorSpec* s) { return s->m_texts76[2]; }          // 78
inline QString ModuleModel(const COutDoorSpec* s, int i) { return s->m_outputTexts[i]; } // 79-81
inline int MultiSplitKind(const COutDoorSpec* s) { return s->m_dlvFlag; }            // 107
inline bool MultiRoom(const COutDoorSpec* s) { return s->m_dlvFlag != 0; }
inline double SecondCircuit(const COutDoorSpec* s) { return s->m_values118[0]; }     // 118
inline bool WaterPumpSwitch(const COutDoorSpec* s) { return s->m_values131[2] > 0.0; } // 133
} // namespace od

// Indoor record by meaning.
namespace id {
inline int Code(const CInDoorSpec* s, bool american) { return american ? s->m_capacityCodeUl : s->m_capacityCode; }
inline double CoolKw(const CInDoorSpec* s) { return s->m_ratedValues[0]; }           // 10
inline double SensibleKw(const CInDoorSpec* s) { return s->m_ratedValues[1]; }       // 11
inline double HeatKw(const CInDoorSpec* s) { return s->m_ratedValues[2]; }           // 12
inline double CoolBtu(const CInDoorSpec* s) { return s->m_values13[0]; }             // 13
inline double SensibleBtu(const CInDoorSpec* s) { return s->m_values13[1]; }         // 14
inline double HeatBtu(const CInDoorSpec* s) { return s->m_values13[2]; }             // 15
inline double CoolInput(const CInDoorSpec* s) { return s->m_values13[3]; }           // 16
inline double HeatInput(const CInDoorSpec* s) { return s->m_values13[4]; }           // 17
inline bool FreshAir(const CInDoorSpec* s) { return s->m_freshAirIntake.compare(QLatin1String("TRUE"), Qt::CaseInsensitive) == 0; }
inline QString ClassText(const CInDoorSpec* s) { return s->m_outputTexts[0]; }       // 25
inline QString PanelText(const CInDoorSpec* s) { return s->m_outputTexts[1]; }       // 26
inline QString WiringText(const CInDoorSpec* s) { return s->m_outputTexts[2]; }      // 27
inline int Damper(const CInDoorSpec* s) { return s->m_value53; }                     // 53
// The catalogue carries no second pipe pair.
inline double SecondLiquid(const CInDoorSpec*) { return 0.0; }
inline double SecondGas(const CInDoorSpec*) { return 0.0; }
} // namespace id

// Indoor attribute flags the catalogue dialog sets; read when the attribute has them.
template <class A>
int DamperFlag(const A* a)
{
    if constexpr (requires { a->m_bDamper; })
        return a->m_bDamper;
    else
        return 0;
}
template <class A>
int InterfaceFlag(const A* a)
{
    if constexpr (requires { a->m_bInterface; })
        return a->m_bInterface;
    else
        return 0;
}

// Branch box ports 0 to 4 (columns 35 to 44).
inline double BoxPortLiquid(const CBranchBoxSpec* s, int port) { return port < 5 ? s->m_values34[1 + 2 * port] : 0.0; }
inline double BoxPortGas(const CBranchBoxSpec* s, int port) { return port < 5 ? s->m_values34[2 + 2 * port] : 0.0; }

// Branch controller records: rated inputs (columns 9, 10) and the charge flag.
inline bool ControllerInputs(CDevice* d, double* cooling, double* heating)
{
    CDeviceSpec* s = d ? d->GetSpec() : nullptr;
    if (s && s->GetSpecKind() == kSpecDvParent) {
        auto* p = static_cast<CDVcontrollerParentSpec*>(s);
        *cooling = p->m_value1;
        *heating = p->m_value2;
        return true;
    }
    if (s && s->GetSpecKind() == kSpecDvSlave) {
        auto* p = static_cast<CDVcontrollerSlaveSpec*>(s);
        *cooling = p->m_value1;
        *heating = p->m_value2;
        return true;
    }
    return false;
}
// The limited-port column marks the controllers that carry refrigerant of their own.
inline bool ControllerChargeFlag(CDevice* d)
{
    CDeviceSpec* s = d ? d->GetSpec() : nullptr;
    return s && s->GetSpecKind() == kSpecDvParent && static_cast<CDVcontrollerParentSpec*>(s)->m_limitedPort != 0;
}

} // namespace rpt
