#pragma once
// How the calculation engine and the system report read the program's
// objects. The library does not link the engine, so everything here is
// inline: virtual calls, data members and inline accessors of the shared
// declarations. Catalogue records keep most of their columns as numbered
// members; this header is the one place that says which column carries which
// limit, range, size or flag, with the column meanings of
// tools/catalogue/gen_catalogue.py (the catalogue's documented source).
#include <type_traits>

#include <QString>

#include "catalogue/BranchBoxSpec.h"
#include "catalogue/BranchSpec.h"
#include "catalogue/DVcontrollerParentSpec.h"
#include "catalogue/DVcontrollerSlaveSpec.h"
#include "catalogue/DeviceSpec.h"
#include "catalogue/InDoorSpec.h"
#include "catalogue/OutDoorSpec.h"
#include "catalogue/SeriesMixedSpec.h"
#include "catalogue/SetsubiVuvSpec.h"
#include "document/Project.h"
#include "framework/CapacityUnits.h"
#include "document/ProjectProperty.h"
#include "model/Device.h"
#include "model/DeviceAttribute.h"
#include "model/DeviceTypeCode.h"
#include "model/IndoorAttribute.h"
#include "model/OutdoorAttribute.h"
#include "systems/DesignCondition.h"
#include "systems/Revision.h"
#include "systems/System.h"

namespace engine {

// ---------------------------------------------------------------- devices ---

inline int TypeOf(CDevice* d) { return d ? d->GetDeviceType() : 0; }
inline bool HasType(CDevice* d, int mask) { return d && (d->GetDeviceType() & mask) != 0; }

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
// The child at i, or null when the device has no such child.
inline CDevice* ChildAt(CDevice* d, int i)
{
    CDeviceArray* c = ChildrenOf(d);
    if (!c || i < 0 || i >= int(c->size()))
        return nullptr;
    return (*c)[size_t(i)];
}
inline CDevice* FirstChild(CDevice* d) { return ChildAt(d, 0); }

inline CDeviceAttribute* AttrOf(CDevice* d) { return d ? d->m_pAttribute.get() : nullptr; }
// The record kind is a data member, since the library cannot ask the class;
// a device holding another record answers as one without an attribute.
inline CIndoorAttribute* AsIndoorAttr(CDeviceAttribute* a)
{
    return a && a->m_nRecordKind == kAttributeRecordIndoor ? static_cast<CIndoorAttribute*>(a) : nullptr;
}
inline COutDoorAttribute* AsOutdoorAttr(CDeviceAttribute* a)
{
    return a && a->m_nRecordKind == kAttributeRecordOutdoor ? static_cast<COutDoorAttribute*>(a) : nullptr;
}
inline CIndoorAttribute* IndoorAttrOf(CDevice* d)
{
    return TypeOf(d) == kDeviceTypeIndoor ? AsIndoorAttr(AttrOf(d)) : nullptr;
}
inline COutDoorAttribute* OutdoorAttrOf(CDevice* d)
{
    return TypeOf(d) == kDeviceTypeOutdoor ? AsOutdoorAttr(AttrOf(d)) : nullptr;
}
inline double PipeLengthOf(CDevice* d)
{
    CDeviceAttribute* a = AttrOf(d);
    return a ? a->m_dPipeLength : 0.0;
}
inline int BendsOf(CDevice* d)
{
    CDeviceAttribute* a = AttrOf(d);
    return a ? a->m_nBends : 0;
}
inline int ItemKindOf(CDevice* d)
{
    CDeviceAttribute* a = AttrOf(d);
    return a ? a->m_nItemKind : -1;
}
inline QString ModelOf(CDevice* d)
{
    CDeviceAttribute* a = AttrOf(d);
    return a ? a->m_strModelName : QString();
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
inline CBranchSpec* BranchSpecOf(CDevice* d)
{
    CDeviceSpec* s = d ? d->GetSpec() : nullptr;
    return s && s->GetSpecKind() == kSpecBranch ? static_cast<CBranchSpec*>(s) : nullptr;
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

// Branch controllers: the type mark of column 15 names the kind ("HA",
// "GA", "GB", ...); column 36 the port at which sub controllers hang.
struct ControllerInfo {
    bool found = false;
    QString mark;
    int subPort = 0;
};
inline ControllerInfo ControllerInfoOf(CDevice* d)
{
    ControllerInfo info;
    CDeviceSpec* s = d ? d->GetSpec() : nullptr;
    if (!s)
        return info;
    if (s->GetSpecKind() == kSpecDvParent) {
        auto* p = static_cast<CDVcontrollerParentSpec*>(s);
        info.found = true;
        info.mark = p->m_outputTexts[2];
        info.subPort = p->m_text5.toInt();
    } else if (s->GetSpecKind() == kSpecDvSlave) {
        auto* p = static_cast<CDVcontrollerSlaveSpec*>(s);
        info.found = true;
        info.mark = p->m_outputTexts[2];
        info.subPort = p->m_text5.toInt();
    }
    return info;
}
inline bool IsHaController(CDevice* d) { return ControllerInfoOf(d).mark.compare(QLatin1String("HA"), Qt::CaseInsensitive) == 0; }
inline bool HasPortFactor(CDevice* d)
{
    const QString m = ControllerInfoOf(d).mark;
    return m.compare(QLatin1String("GA"), Qt::CaseInsensitive) == 0 || m.compare(QLatin1String("GB"), Qt::CaseInsensitive) == 0;
}

// Outdoor record, by meaning (column in brackets).
namespace od {
inline int OutdoorCode(const COutDoorSpec* s) { return s->m_outdoorCode; }                 // 8
inline bool CoolingOnly(const COutDoorSpec* s) { return s->m_coolingOnly != 0; }           // 9
inline int CapacityCode(const COutDoorSpec* s) { return s->m_capacity; }                   // 10
inline int CapacityCodeUl(const COutDoorSpec* s) { return s->m_capacityUl; }               // 11
inline int CapacityCode(const COutDoorSpec* s, bool american) { return american ? s->m_capacityUl : s->m_capacity; }
inline double CoolKw(const COutDoorSpec* s) { return s->m_values12[0]; }                   // 12
inline double HeatKw(const COutDoorSpec* s) { return s->m_values12[1]; }                   // 13
inline double CoolBtu(const COutDoorSpec* s) { return s->m_values12[2]; }                  // 14
inline double HeatBtu(const COutDoorSpec* s) { return s->m_values12[3]; }                  // 15
inline double CoolInput(const COutDoorSpec* s) { return s->m_values12[4]; }                // 16
inline double HeatInput(const COutDoorSpec* s) { return s->m_values12[5]; }                // 17
// The catalogue carries no input coefficients: the rated inputs stand as they are.
inline double CoolInputCoefficient(const COutDoorSpec*) { return 1.0; }
inline double HeatInputCoefficient(const COutDoorSpec*) { return 1.0; }
inline double Horsepower(const COutDoorSpec* s) { return s->m_values12[6]; }               // 18
inline int MinIndoorCode(const COutDoorSpec* s) { return s->m_minIndoorCode; }             // 20
inline int MaxIndoorCode(const COutDoorSpec* s) { return s->m_maxIndoorCode; }             // 21
inline int MinIndoorCount(const COutDoorSpec* s) { return s->m_minIndoorCount; }           // 22
inline int MaxIndoorCount(const COutDoorSpec* s) { return s->m_maxIndoorCount; }           // 23
inline int MinTotalCode(const COutDoorSpec* s) { return s->m_minRequiredCapacity; }        // 24
inline int MaxTotalCode(const COutDoorSpec* s) { return s->m_value25; }                    // 25
inline double TotalLengthLimit(const COutDoorSpec* s) { return s->m_ratedValues[0]; }      // 26
inline double FurthestActualLimit(const COutDoorSpec* s) { return s->m_ratedValues[1]; }   // 27
inline double FurthestEquivalentLimit(const COutDoorSpec* s) { return s->m_ratedValues[2]; } // 28
inline double AfterFirstBranchLimit(const COutDoorSpec* s) { return s->m_ratedValues[3]; } // 29
// Height limits: outdoor above, outdoor below, between indoor units, indoor to controller.
inline int UpLimit(const COutDoorSpec* s) { return s->m_ratedValues[4]; }                  // 30
inline int DownLimit(const COutDoorSpec* s) { return s->m_ratedValues[5]; }                // 31
inline int SpreadLimit(const COutDoorSpec* s) { return s->m_values32[0]; }                 // 32
inline int ControllerLimit(const COutDoorSpec* s) { return s->m_values32[1]; }             // 33
// The extended limit after the first branch serves as its equivalent limit.
inline double AfterFirstBranchEquivalentLimit(const COutDoorSpec* s) { return s->m_values32[2]; } // 34
// Between the modules the catalogue names one limit, the actual length; it
// has no equivalent-length column (0: not checked), so bends on a module pipe
// never refuse a unit whose pipe is within its actual limit.
inline double BetweenModulesLimit(const COutDoorSpec* s) { return s->m_values32[3]; }      // 35
inline double BetweenModulesEquivalentLimit(const COutDoorSpec*) { return 0.0; }
inline double OutdoorToControllerLimit(const COutDoorSpec* s) { return s->m_values32[4]; } // 36
inline int PercentLimit(const COutDoorSpec* s) { return s->m_values32[5]; }                // 37
inline double BendEquivalent(const COutDoorSpec* s) { return s->m_value38; }               // 38
inline int ModuleCount(const COutDoorSpec* s) { return s->m_value39; }                     // 39
inline double ExtendedUpLimit(const COutDoorSpec* s) { return s->m_value40; }              // 40
inline int CombinationFlag(const COutDoorSpec* s) { return s->m_values41[0]; }             // 41
inline int TempRowSelector(const COutDoorSpec* s) { return s->m_values41[1]; }             // 42
inline double ExtendedDownLimit(const COutDoorSpec* s) { return s->m_values44[0]; }        // 44
// Height limits of units on branch boxes: outdoor unit to box, box to indoor unit.
inline double OutdoorToBranchBoxHeightLimit(const COutDoorSpec* s) { return s->m_values44[1]; } // 45
inline double BranchBoxToIndoorHeightLimit(const COutDoorSpec* s) { return s->m_values44[2]; }  // 46
// The catalogue carries no pipe-length limits for branch-box connections
// yet (0: not checked); columns 45 and 46 are heights, not lengths.
inline double OutdoorToBranchBoxLimit(const COutDoorSpec*) { return 0.0; }
inline double BranchBoxToIndoorLimit(const COutDoorSpec*) { return 0.0; }
inline double BranchBoxToIndoorTotalLimit(const COutDoorSpec*) { return 0.0; }
// The oil-balance pipe's diameter: above 0 when the unit has that pipe.
inline double OilBalancePipe(const COutDoorSpec* s) { return s->m_values44[3]; }           // 47
// The catalogue carries no length limits for the oil-balance pipe yet (0:
// not checked); a diameter read as a length would fail any pipe of 10 m.
inline double OilBalanceLimit(const COutDoorSpec*) { return 0.0; }
inline double OilBalanceEquivalentLimit(const COutDoorSpec*) { return 0.0; }
inline double Liquid1(const COutDoorSpec* s) { return s->m_liquid1; }                      // 50
inline double Gas1(const COutDoorSpec* s) { return s->m_gas1; }                            // 51
// The three connections between the modules: liquid and gas of pipes 2 to 4.
inline double Liquid2(const COutDoorSpec* s) { return s->m_liquid2; }                      // 53
inline double Gas2(const COutDoorSpec* s) { return s->m_gas2; }                            // 54
inline double Liquid3(const COutDoorSpec* s) { return s->m_liquid3; }                      // 55
inline double Gas3(const COutDoorSpec* s) { return s->m_gas3; }                            // 56
inline double Liquid4(const COutDoorSpec* s) { return s->m_liquid4; }                      // 57
inline double Gas4(const COutDoorSpec* s) { return s->m_gas4; }                            // 58
inline double ConnectionLiquid(const COutDoorSpec* s, int i) { return i == 0 ? Liquid2(s) : i == 1 ? Liquid3(s) : Liquid4(s); }
// The catalogue carries no bypass section and no fourth connection (all 0).
inline double Connection1Bypass(const COutDoorSpec*) { return 0.0; }
inline double Connection4Liquid(const COutDoorSpec*) { return 0.0; }
inline double Connection4Gas(const COutDoorSpec*) { return 0.0; }
inline double BypassLiquid(const COutDoorSpec*) { return 0.0; }
inline double BypassGas(const COutDoorSpec*) { return 0.0; }
inline double BypassPipe(const COutDoorSpec*) { return 0.0; }
inline double AlternativeGas1(const COutDoorSpec* s) { return s->m_values59[0]; }          // 59
// Operating ranges, each (min, max).
inline double CoolOutdoorMin(const COutDoorSpec* s) { return s->m_values59[1]; }           // 60
inline double CoolOutdoorMax(const COutDoorSpec* s) { return s->m_values59[2]; }           // 61
inline double HeatOutdoorMin(const COutDoorSpec* s) { return s->m_values59[3]; }           // 62
inline double HeatOutdoorMax(const COutDoorSpec* s) { return s->m_values59[4]; }           // 63
inline double CoolIndoorMin(const COutDoorSpec* s) { return s->m_values59[5]; }            // 64
inline double CoolIndoorMax(const COutDoorSpec* s) { return s->m_values59[6]; }            // 65
inline double HeatIndoorMin(const COutDoorSpec* s) { return s->m_values59[7]; }            // 66
inline double HeatIndoorMax(const COutDoorSpec* s) { return s->m_values59[8]; }            // 67
inline double CoolWaterMin(const COutDoorSpec* s) { return s->m_values68[0]; }             // 68
inline double CoolWaterMax(const COutDoorSpec* s) { return s->m_values68[1]; }             // 69
inline double HeatWaterMin(const COutDoorSpec* s) { return s->m_values68[2]; }             // 70
inline double HeatWaterMax(const COutDoorSpec* s) { return s->m_values68[3]; }             // 71
inline QString ClassText(const COutDoorSpec* s) { return s->m_texts76[2]; }                // 78
inline QString ModuleModel(const COutDoorSpec* s, int i) { return s->m_outputTexts[i]; }   // 79-81
inline int MaxDistributionCode(const COutDoorSpec* s) { return s->m_maxDistributionBranches; } // 106
// DLV: 0 multi, other values tenzaro; N: 2 with branch boxes (also the series-mix mode).
inline int ConnectionMode(const COutDoorSpec* s) { return s->m_dlvFlag; }                  // 107
inline bool AllowsFreshAir(const COutDoorSpec* s) { return s->m_freshAirIntake != 0; }     // 110
inline bool AllowsOaUnit(const COutDoorSpec* s) { return s->m_value111 != 0; }             // 111
inline int AtwHexCode(const COutDoorSpec* s) { return s->m_airToWaterHex; }                // 113
inline int AtwBoosterCode(const COutDoorSpec* s) { return s->m_airToWaterBooster; }        // 114
inline bool AllowsWaterBox(const COutDoorSpec* s) { return s->m_value116 != 0; }           // 116
// LH: above 0 for units with a second circuit (extra main pipe).
inline double SecondCircuit(const COutDoorSpec* s) { return s->m_values118[0]; }           // 118
inline bool ExtraPipe(const COutDoorSpec* s) { return s->m_values118[0] > 0.0; }           // 118
inline bool AllowsRacKit(const COutDoorSpec* s) { return s->m_values122[2] != 0; }         // 124
// Glycol-capable units are the ones with a water-flow mode.
inline bool WaterFlowModeCapable(const COutDoorSpec* s) { return s->m_values131[2] > 0.0; } // 133
// Existing-pipe reuse: the models of the replacement lines whose existing
// pipes may be reused. The pipe dialogs offer the existing sizes only for
// them, so the sizes the user fixed stay; and only they have reducer-chart
// rows, so the reducer check judges their pipes.
inline bool ReusesExistingPipes(const COutDoorSpec* s) { return s->m_replacementPipeCheck != 0; } // 130
inline bool AllowsUserDiameters(const COutDoorSpec* s) { return ReusesExistingPipes(s); }
inline bool HasReducerChart(const COutDoorSpec* s) { return ReusesExistingPipes(s); }
// What the outdoor unit dialogs show and offer.
inline QString UnitTypeCode(const COutDoorSpec* s) { return s->m_typeName; }              // 2
inline int ModelClassCode(const COutDoorSpec* s) { return s->m_coolingOnly; }            // 9
inline int OperationModeType(const COutDoorSpec* s) { return TempRowSelector(s); }       // 42
inline bool SupportsBrine(const COutDoorSpec* s) { return WaterFlowModeCapable(s); }     // 133
inline bool HasSeacoastVariant(const COutDoorSpec* s) { return s->m_value109 != 0; }     // 109
inline double RatedWaterFlow(const COutDoorSpec* s) { return s->m_value19; }             // 19
inline double WaterFlowMin(const COutDoorSpec* s) { return s->m_dialogValue72; }         // 72
inline double WaterFlowMax(const COutDoorSpec* s) { return s->m_dialogValue73; }         // 73
inline QString UnitCategory(const COutDoorSpec* s) { return ClassText(s); }              // 78
// The module pipes exist by the number of modules.
inline bool HasModulePipe12(const COutDoorSpec* s) { return s->m_value39 >= 2; }
inline bool HasModulePipe34(const COutDoorSpec* s) { return s->m_value39 >= 3; }
inline bool OilBalancePresent(const COutDoorSpec* s) { return s->m_values44[3] > 0.0; }
// Water flow per module: the record's first count operation.
inline int WaterFlowDivisor(const COutDoorSpec* s)
{
    const int n = s->GetAddressCount();
    return n == 0 ? 1 : n;
}
} // namespace od

// Indoor record, by meaning.
namespace id {
inline int Code(const CInDoorSpec* s, bool american) { return american ? s->m_capacityCodeUl : s->m_capacityCode; }
inline double CoolKw(const CInDoorSpec* s) { return s->m_ratedValues[0]; }                 // 10
inline double SensibleKw(const CInDoorSpec* s) { return s->m_ratedValues[1]; }             // 11
inline double HeatKw(const CInDoorSpec* s) { return s->m_ratedValues[2]; }                 // 12
inline double CoolBtu(const CInDoorSpec* s) { return s->m_values13[0]; }                   // 13
inline double SensibleBtu(const CInDoorSpec* s) { return s->m_values13[1]; }               // 14
inline double HeatBtu(const CInDoorSpec* s) { return s->m_values13[2]; }                   // 15
inline double CoolInput(const CInDoorSpec* s) { return s->m_values13[3]; }                 // 16
inline double HeatInput(const CInDoorSpec* s) { return s->m_values13[4]; }                 // 17
inline double Current(const CInDoorSpec* s) { return s->m_values18[0]; }                   // 18
inline double AirFlow(const CInDoorSpec* s) { return s->m_values18[1]; }                   // 19
inline double BypassFactor(const CInDoorSpec* s) { return s->m_values21[0]; }              // 21
inline QString ClassText(const CInDoorSpec* s) { return s->m_outputTexts[0]; }             // 25
inline QString PanelText(const CInDoorSpec* s) { return s->m_outputTexts[1]; }             // 26
inline QString WiringText(const CInDoorSpec* s) { return s->m_outputTexts[2]; }            // 27
inline int Damper(const CInDoorSpec* s) { return s->m_value53; }                           // 53
inline bool FreshAir(const CInDoorSpec* s) { return s->GetFreshAirIntakeFlag() == QLatin1String("TRUE"); }
inline double Liquid(const CInDoorSpec* s) { return s->m_liquidDiameter; }                 // 67
inline double Gas(const CInDoorSpec* s) { return s->m_gasDiameter; }                       // 68
inline double LiquidReplacement(const CInDoorSpec* s) { return s->m_values54[0]; }         // 54
inline double GasReplacement(const CInDoorSpec* s) { return s->m_values54[1]; }            // 55
inline double SensibleData1(const CInDoorSpec* s) { return s->m_values73[0]; }             // 73
inline double SensibleData2(const CInDoorSpec* s) { return s->m_values73[1]; }             // 74
inline bool AllowsBranchBox(const CInDoorSpec* s) { return s->m_value76 != 0; }            // 76
// The catalogue carries no capacity-limit column yet.
inline bool CapacityLimited(const CInDoorSpec*) { return false; }
inline bool IsOneOnlyWaterUnit(const CInDoorSpec* s) { return s->m_modelName == QLatin1String("ROWA-P100VM-E1-AU"); }
inline bool IsRestrictedSmallModel(const CInDoorSpec* s) { return s->m_modelName == QLatin1String("RONE-P20VMA2-E"); }
// The catalogue carries no second pipe pair.
inline double SecondLiquid(const CInDoorSpec*) { return 0.0; }
inline double SecondGas(const CInDoorSpec*) { return 0.0; }
} // namespace id

// A record rates in kW and again, in columns of its own, in the tables'
// whole BTU/h: the unit the engine works in (BTU/h in the American form)
// picks the column, never a conversion of the other one. An outdoor record
// rates no sensible figure.
enum RatedFigure : int { kRatedCool = 0, kRatedSensible = 1, kRatedHeat = 2 };
inline double Rated(const CInDoorSpec* s, RatedFigure f, bool btu)
{
    return btu ? s->m_values13[f] : s->m_ratedValues[f]; // 13-15 : 10-12
}
inline double Rated(const COutDoorSpec* s, RatedFigure f, bool btu)
{
    return s->m_values12[(btu ? 2 : 0) + (f == kRatedHeat ? 1 : 0)]; // 14-15 : 12-13
}
// The same figure in kW, as the library keeps capacities.
template <class Spec>
double RatedKw(const Spec* s, RatedFigure f, bool btu)
{
    return RatedToKw(Rated(s, f, btu), btu);
}

// Branch (joint, header, distribution pipe) record.
namespace br {
inline int FirstValue(const CBranchSpec* s) { return s->m_jointValue1; }                   // 8
inline int BranchCount(const CBranchSpec* s) { return s->m_branchCount; }                  // 10
inline int LargestOutdoorCode(const CBranchSpec* s, bool american) { return american ? s->m_jointValue4 : s->m_jointValue3; }
// The capacity code of a distribution pipe is its branch count (2, 3, 4).
inline int DistributionCode(const CBranchSpec* s) { return s->m_branchCount; }
} // namespace br

namespace bb {
inline bool AllowsJointPipes(const CBranchBoxSpec* s) { return s->m_values34[0] != 0.0; }  // 34
// Ports 0 to 4: liquid and gas (columns 35 to 44); port 0 is the box's own pipe.
inline double PortLiquid(const CBranchBoxSpec* s, int port) { return port >= 0 && port < 5 ? s->m_values34[1 + 2 * port] : 0.0; }
inline double PortGas(const CBranchBoxSpec* s, int port) { return port >= 0 && port < 5 ? s->m_values34[2 + 2 * port] : 0.0; }
inline double Liquid(const CBranchBoxSpec* s) { return PortLiquid(s, 0); }                 // 35
inline double Gas(const CBranchBoxSpec* s) { return PortGas(s, 0); }                       // 36
} // namespace bb

// Branch controller records: rated inputs (columns 9, 10).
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
// The limited-port column (17) marks the main controllers that carry refrigerant of their own.
inline bool ControllerChargeFlag(CDevice* d)
{
    CDeviceSpec* s = d ? d->GetSpec() : nullptr;
    return s && s->GetSpecKind() == kSpecDvParent && static_cast<CDVcontrollerParentSpec*>(s)->m_limitedPort != 0;
}

// The damper options of the indoor unit dialog: the air-volume-control
// (damper) check box, and its first connection, CN105, through which the
// damper system controller needs a KA interface.
inline int DamperFlag(const CIndoorAttribute* a) { return a->m_bAirVolumeControl; }    // member 19
inline int InterfaceFlag(const CIndoorAttribute* a) { return a->m_bCN105; }            // member 20

// Series-mix row (N systems with branch boxes): key = number of branch boxes.
namespace sm {
inline int Key(const CSeriesMixedSpec* r) { return r->m_kind; }                            // 1
// Both unit-count limits are the row's most indoor units.
inline int CountA(const CSeriesMixedSpec* r) { return r->m_value; }                        // 2
inline int CountB(const CSeriesMixedSpec* r) { return r->m_value; }                        // 2
inline double TotalLength(const CSeriesMixedSpec* r) { return r->m_decimals[5]; }          // 11
inline double BoxToIndoorTotal(const CSeriesMixedSpec* r) { return r->m_decimals[6]; }     // 12
inline double ToBoxTotal(const CSeriesMixedSpec* r) { return r->m_decimals[7]; }           // 13
inline double Furthest(const CSeriesMixedSpec* r) { return r->m_decimals[8]; }             // 14
inline double FurthestViaBox(const CSeriesMixedSpec* r) { return r->m_decimals[9]; }       // 15
inline double FurthestNotViaBox(const CSeriesMixedSpec* r) { return r->m_decimals[10]; }   // 16
inline double LongestBoxToIndoor(const CSeriesMixedSpec* r) { return r->m_decimals[11]; }  // 17
inline double LongestBoxToOutdoor(const CSeriesMixedSpec* r) { return r->m_decimals[12]; } // 18
inline double MaxBends(const CSeriesMixedSpec* r) { return r->m_decimals[13]; }            // 19
// The distribution-pipe limit of the summary: the ports of one box.
inline int PortsPerBox(const CSeriesMixedSpec* r) { return r->m_extra; }                   // 5
} // namespace sm


// Packaged-unit record (LH, LF): the first names of its two lists, its circuits
// and whether its paired outdoor unit is water-cooled.
namespace vuv {
inline QString FirstListName(const CSetsubiVuvSpec* s) { return s->m_pairedCount > 0 ? s->m_pairedOutdoors[0] : QString(); }
inline QString SecondListName(const CSetsubiVuvSpec* s) { return s->m_secondCount > 0 ? s->m_secondNames[0] : QString(); }
inline int FirstListCount(const CSetsubiVuvSpec* s) { return s->m_pairedCount; }
inline int CircuitCount(const CSetsubiVuvSpec* s) { return s->m_circuitCount; }
// A final record class would turn the virtual call into a direct one the
// library cannot link.
static_assert(!std::is_final_v<CSetsubiVuvSpec>, "the library calls the packaged record through its table");
inline bool PairedWithWaterCooled(const CSetsubiVuvSpec* s) { return s->IsPairedWithWaterCooled() != 0; }
} // namespace vuv

// ---------------------------------------------------------------- outdoor ---
// Outdoor attribute members by meaning.
namespace oa {
inline double ModuleLength(const COutDoorAttribute* a, int i)
{
    switch (i) {
    case 0: return a->m_dPipeLength1;
    case 1: return a->m_dPipeLength2;
    case 2: return a->m_dPipeLength3;
    default: return a->m_dPipeLength4;
    }
}
inline int ModuleBends(const COutDoorAttribute* a, int i)
{
    switch (i) {
    case 0: return a->m_nPipeBends1;
    case 1: return a->m_nPipeBends2;
    case 2: return a->m_nPipeBends3;
    default: return a->m_nPipeBends4;
    }
}
// The brine choice decides the water-flow mode (0 none, 1 to 3).
inline int WaterFlowMode(const COutDoorAttribute* a) { return a->m_nBrine; }
inline int TempRowSelector(const COutDoorAttribute* a) { return a->m_nHeatingMode; }
// LH: the extra main length is the first connection pipe.
inline double LhExtraLength(const COutDoorAttribute* a) { return a->m_dPipeLength1; }
// The DOAS supply-air settings are kept in the humidity members.
inline int DoasCoolValue(const COutDoorAttribute* a) { return a->m_nCoolingHumidity; }
inline int DoasHeatValue(const COutDoorAttribute* a) { return a->m_nHeatingHumidity; }
} // namespace oa

// The water-flow mode of a water-source unit that can run one scales its
// capacities and inputs; one table serves the capacity correction and the
// power input. Modes outside 1 to 3 scale nothing.
struct WaterFlowModeScale {
    double coolCapacity, heatCapacity, coolInput, heatInput;
};
inline WaterFlowModeScale WaterFlowModeFactors(int mode)
{
    static constexpr WaterFlowModeScale kModes[3] = {
        {0.99, 0.98, 1.02, 0.99}, {0.98, 0.94, 1.05, 0.97}, {1.0, 1.0, 1.005, 0.995}};
    return mode >= 1 && mode <= 3 ? kModes[mode - 1] : WaterFlowModeScale{1.0, 1.0, 1.0, 1.0};
}

// Close-control units hold their capacity for indoor air of 30 to 80 %
// relative humidity, each end included.
inline bool CloseControlHumidityHolds(double rh) { return rh >= 30.0 && rh <= 80.0; }

// The restricted heat-recovery and combined outdoor lines, by record code:
// their units are weighed by their port load on any branch controller, not
// only on an HA one, and their pipe limits and liquid charge go by model.
inline bool IsRestrictedOutdoorLine(int c)
{
    return c == 78 || c == 79 || c == 91 || (c >= 136 && c <= 139) || c == 146 || c == 147 || c == 178 ||
           c == 179 || (c >= 278 && c <= 281) || c == 314 || c == 315;
}

// A unit on a branch-controller port whose units' capacity codes sum to
// more than 80 and at most 140 gets 97 % of its capacity, unless it has a
// two-port connection. Imperial codes: 30 and 54 stand where 80 and 140 do.
inline double PortLoadFactor(int sum, bool american, bool twoPort)
{
    const int lo = american ? 30 : 80;
    const int hi = american ? 54 : 140;
    return sum > lo && sum <= hi && !twoPort ? 0.97 : 1.0;
}

// ---------------------------------------------------------------- revision ---
// The correction record: seven stored values, then the working ones.
struct RevisionRef {
    CRevision* r;
    double& ConnectionCool() { return r->m_stored[0]; }
    double& ConnectionHeat() { return r->m_stored[1]; }
    double& TempCool() { return r->m_stored[2]; }
    double& TempHeat() { return r->m_stored[3]; }
    double& PipeCool() { return r->m_stored[4]; }
    double& PipeHeat() { return r->m_stored[5]; }
    double& KFactor() { return r->m_stored[6]; }
    double& WaterTempCool() { return r->m_working[0]; }
    double& WaterTempHeat() { return r->m_working[1]; }
    double& WaterVolumeCool() { return r->m_working[2]; }
    double& WaterVolumeHeat() { return r->m_working[3]; }
    double& CoolRatio() { return r->m_working[4]; }
    double& HeatRatio() { return r->m_working[5]; }
    double& WaterPressureDrop() { return r->m_working[6]; }
    void SetAllFactors(double v)
    {
        for (double& x : r->m_stored)
            x = v;
        for (int i = 0; i < 4; ++i)
            r->m_working[i] = v;
    }
};

inline bool SameText(const QString& a, const char* b) { return a.compare(QLatin1String(b), Qt::CaseInsensitive) == 0; }
inline bool Same(const QString& a, const char* b) { return SameText(a, b); }

// ------------------------------------------------------ capacity factors ---
// The key of the factor tables: the outdoor model without its "-BS"
// (salt-protection) suffix; for LH the packaged unit's second and first list
// names, with "x<count>" for two or more units of the first list.
inline QString CapacityModelKey(CDevice* outdoor)
{
    CSystem* system = outdoor ? outdoor->m_pSystem : nullptr;
    if (system && SameText(system->GetTypeName(), "LH")) {
        CSetsubiVuvSpec* s = outdoor->GetVuvSpec();
        if (!s)
            return QString();
        QString key = vuv::SecondListName(s) + vuv::FirstListName(s);
        if (vuv::FirstListCount(s) >= 2)
            key += QString::asprintf("x%d", vuv::FirstListCount(s));
        return key;
    }
    COutDoorSpec* spec = OutdoorSpecOf(outdoor);
    QString key = spec ? spec->GetModelName() : QString();
    key.remove(QStringLiteral("-BS"));
    return key;
}
// The temperature-table row: 0 unless record and attribute both name one;
// the record's 4 defers to the attribute's choice.
inline int TempRowSelectorOf(CDevice* outdoor)
{
    COutDoorSpec* spec = OutdoorSpecOf(outdoor);
    COutDoorAttribute* attr = OutdoorAttrOf(outdoor);
    if (!spec || !attr)
        return 0;
    const int record = od::TempRowSelector(spec);
    const int own = oa::TempRowSelector(attr);
    if (record == 0 || own == 0)
        return 0;
    return record == 4 ? own : record;
}

} // namespace engine
