/*
 * Works out where transmission lines run out of load units or pass 40 devices. For a system's own
 * line, ParseSystem collects the units, sums the outdoor controllers and lets SplitIndoorUnits
 * walk the line, spending a budget and noting each position where it overflows. GetControlLineLoad
 * and CountControlLineSupplies handle the project's central line and need no earlier ParseSystem.
 * The two lines meet in SplitIndoorUnits, where the supplying system may carry the central line's
 * load as well. Results stay in the members until the next call overwrites them.
 */
#include "document/ACPowerSupplyParser.h"
#include "document/AllSystemsInView.h"

#include <algorithm>
#include "services/QuorPipingApp.h"
#include "document/AcSysConWithOutDoorParser.h"
#include "control/AcUniqueGroup.h"
#include "document/ControlPredicates.h"
#include "catalogue/DeviceSpec.h"
#include "catalogue/GeneralSpecCatalogue.h"
#include "catalogue/InDoorSpec.h"
#include "catalogue/RemoteControllerSpec.h"
#include "catalogue/SeriesMixedSpecList.h"
#include "catalogue/SystemControllerSpec.h"
#include "control/Aerwyn.h"
#include "control/DCMC.h"
#include "control/Group.h"
#include "control/RemoteController.h"
#include "control/SystemController.h"
#include "control/VXC.h"
#include "document/Project.h"
#include "model/DeviceAttribute.h"
#include "model/DeviceDepthPriIterator.h"
#include "model/DeviceFilter.h"
#include "model/DeviceTotalStatus.h"
#include "model/DeviceTypeCode.h"
#include "model/IndoorDevice.h"
#include "systems/System.h"

namespace {
constexpr int kControllerMask = kDeviceTypeMainController | kDeviceTypeSubController | kDeviceTypeSingleController |
                                kDeviceTypeWaterBox | kDeviceTypeHybridController;
constexpr int kTb7 = 1;  // connection of ventilation units and PI/AI/DIDO controllers
constexpr int kVxcTb7 = 0;
constexpr int kCentralLine = 2;

double CentralLineLoad(const CSystemController* c)
{
    // A controller without a catalogue record draws nothing.
    const CSystemControllerSpec* spec = c ? c->FindSpec() : nullptr;
    return spec ? spec->m_centralLineLoad : 0.0;
}

bool IsRc10(const CRemoteController* rc)
{
    const CRemoteControllerSpec* spec = rc ? rc->FindSpec() : nullptr;
    return spec && spec->GetItemKey().compare(QLatin1String("ITEM_RC10"), Qt::CaseInsensitive) == 0;
}

// The remote controllers of a ventilation group count on the line only when
// the first is of the RC6 kind.
int AerwynGroupLoad(const CRemoteControllerList* rcs)
{
    if (!rcs || rcs->empty() || !rcs->front() || rcs->front()->GetItemKind() != 39)
        return 0;
    // Once the first controller has kind 39, the whole list counts, whatever the kinds of the
    // others.
    return int(rcs->size());
}

bool IsConsidered(const CProject* project, const CGroup* g)
{
    return g->GetConnectedUnitCount() > 0 || project->IsAerwynGroup(g);
}

QString OutdoorModel(const CSystem* s)
{
    const CDevice* root = s ? s->GetRoot() : nullptr;
    return root && root->Attribute() ? root->Attribute()->GetModelName() : QString();
}

bool IsLineLessType(const CSystem* s)
{
    return s->IsTypeName("N") || s->IsTypeName("TU") || s->IsTypeName("GUHU") || s->IsTypeName("DLV");
}

} // namespace

void CACPowerSupplyParser::CollectUnits()
{
    // Everything is reset before the null test, so a parser given a null system does not keep the
    // units of the previous one.
    m_outdoorLineLoad = 0.0;
    m_breakCount = 0;
    m_indoorUnits.clear();
    m_dcmcs.clear();
    if (!m_system)
        return;
    if (CDevice* root = m_system->GetRoot()) {
        CDeviceDepthPriIterator walk(root);
        CDeviceFilter units(kDeviceTypeIndoor, &walk);
        // Depth-first order matters: the index in this list is the break position SplitIndoorUnits
        // reports.
        for (CDevice* d = units.Next(); d; d = units.Next())
            m_indoorUnits.push_back(static_cast<CIndoorDevice*>(d));
    }
    if (CProject* project = m_system->GetProject())
        for (CDCMC* d : project->m_dcmcs)
            if (d->m_pSystem == m_system)
                m_dcmcs.push_back(d);
}

void CACPowerSupplyParser::SumOutdoorControllerLoad()
{
    m_outdoorLineLoad = 0.0;
    m_outdoorLineControllerCount = 0;
    if (!m_system || !m_system->GetRoot())
        return;
    CAcSysConWithOutDoorParser controllers;
    controllers.Parse(m_system->GetRoot());
    for (const CSystemController* c : controllers.m_controllers) {
        const CSystemControllerSpec* spec = GetGeneralSpecCatalogue()->FindSystemControllerSpec(c->m_strModel);
        // A model missing from the catalogue adds no load, yet it still counts as a device below.
        m_outdoorLineLoad += spec ? spec->m_outdoorLineLoad : 0.0;
    }
    m_outdoorLineControllerCount = int(controllers.m_controllers.size());
}

// Collecting and summing must come before the split, which reads their members. The vector is not
// cleared, so the returned size includes entries the caller left in it; a null system appends
// nothing.
int CACPowerSupplyParser::ParseSystem(CSystem* system, std::vector<int>& breaks)
{
    m_system = system;
    CollectUnits();
    SumOutdoorControllerLoad();
    if (system)
        SplitIndoorUnits(breaks);
    m_breakCount = int(breaks.size());
    return m_breakCount;
}

void CACPowerSupplyParser::SplitIndoorUnits(std::vector<int>& breaks)
{
    CSystem* system = m_system;
    CProject* project = system->GetProject();
    int budget = 128;
    // The first supply has 128 units. If the project runs without a separate supply and this
    // system feeds the central line, that line's load comes off first: a central load of 20 leaves
    // 108.
    if (project && project->m_powerSupplyNotUsed == 1 && GetSupplyingSystem(project) == system)
        budget = 128 - GetControlLineLoad(project);
    // The cast drops the fraction, so a partial unit of load costs a whole one: 108 less 2.5 gives
    // 105.
    budget = int(double(budget) - m_outdoorLineLoad);
    int devices = m_outdoorLineControllerCount;

    if (CDevice* root = system->GetRoot()) {
        CDeviceDepthPriIterator walk(root);
        CDeviceFilter controllers(kControllerMask, &walk);
        int n = 0;
        while (controllers.Next())
            ++n;
        // Each controller in the tree costs 8 load units and one device place.
        budget -= 8 * n;
        devices += n;
    }
    const bool onBranchBoxes = system->IsNWithBranchBoxes() != 0;
    if (onBranchBoxes) {
        // A model/count pair the series-mix table lacks draws nothing rather
        // than lending the line a unit.
        const CSeriesMixedSpecList* mix = QuorApp() ? QuorApp()->GetSeriesMixedSpecList() : nullptr;
        const int value = mix ? mix->GetValue(OutdoorModel(system), system->GetTotals().m_nBranchBoxes) : -1;
        budget -= std::max(value, 0);
    }

    // Exactly 40 devices and a budget of exactly 0 still fit; the next device or unit of load
    // overflows.
    auto overflow = [&]() { return devices > kDevicesPerSupply || budget < 0; };
    for (int i = 0; i < int(m_indoorUnits.size()); ++i) {
        CIndoorDevice* unit = m_indoorUnits[size_t(i)];
        // Skipped units draw nothing here but keep their index, so break positions still match
        // m_indoorUnits.
        if (onBranchBoxes && IsNSystemBranchBoxChild(unit))
            continue;
        int load = 0;
        int count = 0;
        const CDeviceSpec* record = unit->GetSpec();
        // Load depends on the item kind and on whether the capacity code is below 200. For
        // example, a unit of kind 77 with code 250 draws 20, while one of a kind other than 77 and
        // 78 draws 28. A unit without an indoor record costs nothing itself, but can still bring
        // its group's remote controllers.
        if (const auto* spec = record && record->GetSpecKind() == kSpecIndoor ? static_cast<const CInDoorSpec*>(record) : nullptr) {
            const int kind = spec->GetItemKind();
            const bool small = spec->m_capacityCode < 200;
            if (kind == 77) {
                load = small ? 4 : 20;
                count = 1;
            } else if (kind == 78) {
                load = 24;
                count = 1;
            } else {
                load = small ? 4 : 28;
                count = spec->m_addressCount == 0 ? 1 : spec->m_addressCount;
            }
        }
        // A unit outside every group has no remote controller to feed.
        const CGroup* group = unit->GetGroup();
        // The group's remote controllers are charged once, at the unit with the group's lowest
        // number. Load comes from the slots, the device count from the list, so the two can
        // differ.
        if (group && group->HasFlaggedRemoteController() && unit->GetSequenceNumber() == group->GetMinIndoorNumber()) {
            load += group->CountRemoteControllerSlots();
            count += int(group->m_remoteControllers.size());
        }
        budget -= load;
        devices += count;
        if (overflow()) {
            // The unit that overflows becomes the first on the new supply. With 10 left and a load
            // of 28 the budget falls to -18, the break goes in at i, and the new supply starts at
            // 100 - 28 = 72 with only this unit's devices.
            breaks.push_back(i);
            budget = 100 - load;
            devices = count;
        }
    }

    // Positions after the indoor units continue from this count: with 12 units and 2 VXC items,
    // the items are 12 and 13 and the first DCMC is 14.
    const int units = system->CountIndoorUnits();
    int vxcCount = 0;
    if (project) {
        const std::vector<CVXC*> vxcs = project->CollectSystemVxcs(system);
        vxcCount = int(vxcs.size());
        for (int k = 0; k < vxcCount; ++k) {
            budget -= 2;
            devices += 1;
            if (overflow()) {
                breaks.push_back(units + k);
                // A fresh supply of 100 less the 2 units of the item that caused the break.
                budget = 98;
                devices = 1;
            }
        }
    }
    for (int k = 0; k < int(m_dcmcs.size()); ++k) {
        // Those connected this way belong to the central line, where CountControlLineSupplies
        // picks them up. The index k still advances, so later positions do not shift.
        if (m_dcmcs[size_t(k)]->m_nConnection == kTb7)
            continue;
        budget -= 1;
        devices += 1;
        if (overflow()) {
            breaks.push_back(units + vxcCount + k);
            budget = 99;
            devices = 1;
        }
    }
}

// Adds up controllers, VXC items, DCMCs, remote controllers of packaged groups and those of
// ventilation groups. SplitIndoorUnits subtracts the result from the supplying system's budget.
int CACPowerSupplyParser::GetControlLineLoad(CProject* project)
{
    if (!project)
        return 0;
    int total = 0;
    for (const CSystemController* c : project->m_systemControllers)
        if (c->m_nConnection == kCentralLine)
            total = int(double(total) + CentralLineLoad(c));
    total += 2 * project->CountVxcsOnFirstConnection();
    total += project->CountNetworkDcmcs();
    for (const CGroup* g : project->m_groups)
        if (IsConsidered(project, g) && g->IsLeadUnitPackagedSeries() && g->HasFlaggedRemoteController())
            total += g->CountRemoteControllerSlots();
    // Must outlive the loop, since it carries the groups already met from one ventilation unit to
    // the next.
    CAcUniqueGroup seen;
    for (const CAerwyn* a : project->m_aerwyns)
        if (a->HasGroupName() && a->m_nConnection == kTb7)
            total += AerwynGroupLoad(AddAerwynGroupOnce(project, a, seen));
    return total;
}

int CACPowerSupplyParser::CountControlLineSupplies(CProject* project)
{
    // Results are cleared before the null test, so a call without a project leaves no old break
    // behind.
    m_lineBreakSystem = nullptr;
    m_lineBreakController = nullptr;
    m_lineBreakControllerIndex = -1;
    m_lineBreaks.clear();
    if (!project)
        return 0;

    // Centralized controllers first (in reverse order), then the kind-92
    // ones, then the others kind by kind.
    std::vector<CSystemController*> line;
    std::vector<CSystemController*> tail;
    // The order of the line decides which controller lands on a new supply. A kind named neither
    // here nor in the list below does not enter the line and draws nothing in this count.
    for (CSystemController* c : project->m_systemControllers) {
        if (c->m_nConnection != kCentralLine)
            continue;
        const int kind = c->GetItemKind();
        if (kind == 32 || kind == 33 || kind == 79 || kind == 82 || kind == 105 || kind == 130)
            line.insert(line.begin(), c);
        else if (kind == 92)
            tail.push_back(c);
    }
    line.insert(line.end(), tail.begin(), tail.end());
    for (int kind : {116, 29, 30, 28, 31})
        for (CSystemController* c : project->m_systemControllers)
            if (c->m_nConnection == kCentralLine && c->GetItemKind() == kind)
                line.push_back(c);

    auto onLine = [&line](std::initializer_list<int> kinds) {
        for (const CSystemController* c : line)
            if (std::find(kinds.begin(), kinds.end(), c->GetItemKind()) != kinds.end())
                return true;
        return false;
    };
    // Units available on the first supply. The tests run in order of precedence: the flag wins
    // over any controller, and kinds 79 and 130 keep the budget at 20 even when a kind that would
    // give 24 is also on the line.
    int budget = 20;
    if (project->m_powerSupplyNotUsed == 1)
        budget = 30;
    else if (onLine({79, 130}))
        budget = 20;
    else if (onLine({32, 82, 105}) || (project->m_ownController && project->m_ownController->GetItemKind() == 83) ||
             project->m_powerSupplyModel == 1)
        budget = 24;
    int devices = 0;
    int added = 0;
    int firstKinds = 0;
    int kind31 = 0;

    for (int p = 0; p < int(line.size()); ++p) {
        CSystemController* c = line[size_t(p)];
        const double load = CentralLineLoad(c);
        auto newSupply = [&]() {
            // Each new supply overwrites the controller and index, so they name the last break
            // among the controllers, while added counts them all.
            m_lineBreakController = c;
            m_lineBreakControllerIndex = p;
            budget = 100;
            devices = 0;
            firstKinds = 0;
            kind31 = 0;
            ++added;
        };
        // Tested before the load is taken, so a load equal to the budget still fits. With 20 left,
        // a load of 24 opens a new supply and leaves 76.
        if (double(budget) < load || devices == kDevicesPerSupply)
            newSupply();
        const int kind = c->GetItemKind();
        // One supply takes at most 12 controllers of kinds 28 to 30 together and 6 of kind 31. The
        // thirteenth, or the seventh, opens a new supply. As newSupply clears both counters, one
        // controller cannot open two.
        if (kind >= 28 && kind <= 30) {
            if (firstKinds == 12)
                newSupply();
            ++firstKinds;
        } else if (kind == 31) {
            if (kind31 == 6)
                newSupply();
            ++kind31;
        }
        budget = int(double(budget) - load);
        ++devices;
    }

    CAllSystemsInView allSystems(project);
    const int systemCount = project->GetSystemCount();
    for (int i = 0; i < systemCount; ++i) {
        CSystem* s = project->GetSystem(i);
        if (!s->IsGuHuTuOrDlv() || !s->GetRoot())
            continue;
        int x = 0;
        CDeviceDepthPriIterator walk(s->GetRoot());
        CDeviceFilter units(kDeviceTypeIndoor, &walk);
        for (CDevice* d = units.Next(); d; d = units.Next()) {
            const CGroup* g = d->GetGroup();
            // Only the group's first indoor unit adds its remote controllers, so a group with
            // several units is counted once.
            if (!g || !g->HasFlaggedRemoteController() || g->GetFirstIndoorUnit() != d)
                continue;
            for (const auto& rc : g->m_remoteControllers)
                x += IsRc10(rc.get()) ? 2 : 1;
        }
        // A system's remote controllers are not split between supplies. If they do not all fit,
        // the new supply starts at this system and its x is then taken from the fresh 100.
        if (budget < x || devices + x > kDevicesPerSupply) {
            m_lineBreakSystem = s;
            budget = 100;
            devices = 0;
            ++added;
        }
        budget -= x;
        devices += x;
    }

    // Running position shared by the VXC, DCMC and ventilation loops; m_lineBreaks holds values of
    // it.
    int t = 0;
    auto countDcmcs = [&]() {
        for (const CDCMC* d : project->m_dcmcs) {
            if (d->m_nConnection != kTb7)
                continue;
            if (--budget < 0) {
                m_lineBreaks.push_back(t);
                budget = 99;
            }
            ++t;
        }
    };
    // With systems the order is VXC items, DCMCs, ventilation units. Without any, VXC items are
    // left out and the DCMCs follow the ventilation units, so the same position can mean a
    // different item.
    if (systemCount > 0) {
        for (const CVXC* v : project->CollectAllVxcs()) {
            if (v->m_nConnection != kVxcTb7)
                continue;
            budget -= 2;
            if (budget < 0) {
                m_lineBreaks.push_back(t);
                budget = 99;
            }
            ++t;
        }
        countDcmcs();
    }
    CAcUniqueGroup seen;
    for (const CAerwyn* a : project->m_aerwyns) {
        if (!a->HasGroupName() || a->m_nConnection != kTb7)
            continue;
        if (const int n = AerwynGroupLoad(AddAerwynGroupOnce(project, a, seen)); n > 0) {
            budget -= n;
            devices += n;
            if (budget < 0 || devices > kDevicesPerSupply) {
                m_lineBreaks.push_back(t);
                // The whole group moves to the new supply: with 3 units left and a group of 5, the
                // new budget is 95 and the device count 5.
                budget = 100 - n;
                devices = n;
            }
        }
        // Advances even when the group adds no load, so positions follow the connected ventilation
        // units, not the charged groups.
        ++t;
    }
    if (systemCount == 0)
        countDcmcs();
    return added + int(m_lineBreaks.size());
}

// Takes the first system if its type and outdoor model allow it, otherwise the first later one
// that qualifies. The model texts ruled out differ between the first system and the others, so the
// two tests cannot simply be merged.
CSystem* CACPowerSupplyParser::GetSupplyingSystem(const CProject* project)
{
    if (!project || project->m_systems.empty())
        return nullptr;
    CSystem* first = project->m_systems.front().get();
    if (!first)
        return nullptr;
    const QString firstModel = OutdoorModel(first);
    if (!IsLineLessType(first) && !firstModel.contains(QLatin1String("ZRNP-C")) &&
        !firstModel.contains(QLatin1String("ZXRNP-C")))
        return first;
    for (size_t i = 1; i < project->m_systems.size(); ++i) {
        CSystem* s = project->m_systems[i].get();
        const QString model = OutdoorModel(s);
        if (s && !IsLineLessType(s) && !model.contains(QLatin1String("ZRNP-C")) &&
            !model.contains(QLatin1String("SKMU-A")))
            return s;
    }
    return nullptr;
}
