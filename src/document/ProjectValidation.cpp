// The rule check of a centralized-control system's control network.
#include "document/Project.h"

#include <algorithm>
#include <map>
#include "services/QuorPipingApp.h"
#include "document/ACPowerSupplyParser.h"
#include "control/AcValidator.h"
#include "document/ControlPredicates.h"
#include "catalogue/AerwynSpec.h"
#include "catalogue/SeriesPredicates.h"
#include "catalogue/SizUsableRCMap.h"
#include "document/AcAddressValidator.h"
#include "control/Aerwyn.h"
#include "control/DCMC.h"
#include "control/VXC.h"
#include "document/ControlCheckCodes.h"
#include "document/ControlRuleSupport.h"
#include "framework/SalesRegion.h"
#include "model/DeviceAttribute.h"
#include "model/DeviceDepthPriIterator.h"
#include "model/DeviceFilter.h"
#include "model/DeviceTypeCode.h"

using namespace control_rules;

namespace {
constexpr int kCodeBranchBoxGrouping = 902;

// The device types that step 5 expects to have an indoor unit somewhere beneath them.
constexpr int kDvControllerMask = kDeviceTypeMainController | kDeviceTypeSubController | kDeviceTypeSingleController |
                                  kDeviceTypeWaterBox | kDeviceTypeHybridController;

// Step 3 uses these kinds in two opposite ways: with more than one connected unit they rule out a
// remote that is not KE, and with exactly one they excuse a group from having a remote.
bool IsDoubleWidthKind(int kind) { return kind == 145 || kind == 217; }

bool HasIndoorBelow(CDevice* device)
{
    // The filter passes only indoor units from the depth-first walk, so the first hit settles the
    // answer.
    CDeviceDepthPriIterator walk(device);
    CDeviceFilter units(kDeviceTypeIndoor, &walk);
    return units.Next() != nullptr;
}

// Whether the remote controller may serve the packaged lead unit without
// being its standard one.
bool IsUsableWithLead(const CRemoteController* rc, CIndoorDevice* lead)
{
    const CInDoorSpec* spec = IndoorSpec(lead);
    const QString leadModel = lead->Attribute() ? lead->Attribute()->GetModelName() : QString();
    // The map is keyed by the system's type name, except for a branch-box child of an N system,
    // where the unit's own series takes its place.
    QString key = lead->GetSystem() ? lead->GetSystem()->GetTypeName() : QString();
    if (IsNSystemBranchBoxChild(lead) && spec)
        key = spec->GetSeries();
    const CQuorPipingApp* app = QuorApp();
    const CSizUsableRCMap* map = app ? app->GetSizUsableRCMap() : nullptr;
    // A miss in the map is not final: the models named in the unit's spec are tried next.
    if (map && map->IsUsable(key, leadModel, rc->m_strModel))
        return true;
    if (!spec)
        return false;
    // Empty entries are skipped, so an unset accessory cannot match a remote controller that has
    // no model name.
    for (const QString& model : {spec->GetDefaultRemoteControllerModel(), spec->GetAccessory1Model(),
                                 spec->GetAccessory2Model()})
        if (!model.isEmpty() && model.compare(rc->m_strModel, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

// Facts about one group, gathered before its rules run in step 3. A fresh set is made for each
// group, so nothing carries over to the next.
struct GroupFlags {
    bool airToWater = false, closeControl = false, largeFloor = false, forbiddenMix = false, doas = false;
    bool packagedLead = false, packagedNoStandard = false, oaProcessing = false, ventilation = false, option = false;
};
} // namespace

int CProject::GroupHasSystemController(const CGroup* group, const CSystemController* controller) const
{
    return group && ListsController(group, controller) ? 1 : 0;
}

int CProject::HasPlacedUnitInterlockedWith(const CGroup* group, const CAerwyn* aerwyn) const
{
    if (!group || !aerwyn)
        return 0;
    // Ventilation units are matched by id, not by pointer, and an interlock on an unplaced unit
    // does not count.
    for (const auto& e : group->m_units)
        if (PlacedUnit(e) && e->m_pAerwyn && e->m_pAerwyn->HasSameId(*aerwyn))
            return 1;
    return 0;
}

// Gathers the families over the whole system, not per group: one group with a Ka remote and
// another with a KE remote already give 1. Units that are unplaced or without a group are passed
// over.
int CProject::SystemMixesKaAndKe(const CSystem* system) const
{
    bool ka = false, ke = false;
    for (const auto& unit : system->GetIndoorBox()) {
        if (!unit->IsPlaced())
            continue;
        const CGroup* group = unit->GetGroup();
        if (!group)
            continue;
        for (const auto& rc : group->m_remoteControllers) {
            const int family = Family(rc.get());
            ka = ka || family == control_columns::kFamilyKa;
            ke = ke || family == control_columns::kFamilyKe;
        }
        // The group's ventilation units are looked at only from its lowest-numbered unit, so a
        // group of several units has that list walked once. This relies on the sequence numbers
        // being up to date, which is why the network check numbers the units first.
        if (unit->GetSequenceNumber() == group->GetMinIndoorNumber())
            for (const CAerwyn* a : group->m_aerwyns) {
                // Only connection 0 takes part. The remotes of such a ventilation unit are sorted
                // by IsKE alone, so one that is not KE counts as Ka, while the loop above tests
                // for each family separately.
                if (!a || a->m_nConnection != 0)
                    continue;
                // Looked up, never made: a check must not change the groups.
                if (const CGroup* own = FindAerwynGroup(this, a))
                    for (const auto& rc : own->m_remoteControllers)
                        (rc->IsKE() ? ke : ka) = true;
            }
        if (ka && ke)
            return 1;
    }
    return 0;
}

int CProject::HasKaRemoteOnPortFlaggedUnit(const CSystem* system) const
{
    // Needs both the port flag and a Ka remote in the same unit's group; a Ka remote reached only
    // through unflagged units does not count.
    for (const auto& unit : system->GetIndoorBox()) {
        if (!unit->IsPlaced() || !unit->GetPortFlag())
            continue;
        if (const CGroup* group = unit->GetGroup())
            for (const auto& rc : group->m_remoteControllers)
                if (Family(rc.get()) == control_columns::kFamilyKa)
                    return 1;
    }
    return 0;
}

// Counts the system's controllers on connection 1. The caller passes the same shared list for one
// system after another, so a controller already gathered for an earlier system is not counted
// again. The four type names below return 0 without touching that list.
int CProject::CountTb3ControllersOfSystem(const CSystem* system, std::vector<CSystemController*>& shared) const
{
    if (system->IsTypeName("N") || system->IsTypeName("TU") || system->IsTypeName("GUHU") ||
        system->IsTypeName("DLV"))
        return 0;
    std::vector<const CGroup*> groups;
    for (const auto& unit : system->GetIndoorBox()) {
        const CGroup* g = unit->IsPlaced() ? unit->GetGroup() : nullptr;
        if (!g)
            continue;
        // Groups are told apart by name, so several units of one group contribute its controllers
        // once.
        if (std::none_of(groups.begin(), groups.end(), [g](const CGroup* x) { return x->GetName() == g->GetName(); }))
            groups.push_back(g);
    }
    std::vector<CSystemController*> gathered;
    for (const CGroup* g : groups)
        for (CSystemController* c : g->m_systemControllers) {
            // Connection 2 is left out altogether. Other connections are gathered and marked as
            // shared, but only connection 1 enters the count returned at the end.
            if (!c || c->m_nConnection == 2)
                continue;
            if (std::find(shared.begin(), shared.end(), c) != shared.end())
                break;
            if (std::find(gathered.begin(), gathered.end(), c) == gathered.end()) {
                shared.push_back(c);
                gathered.push_back(c);
            }
        }
    return int(std::count_if(gathered.begin(), gathered.end(), [](const CSystemController* c) { return c->m_nConnection == 1; }));
}

// Returns 1 as soon as one controller, connection 2 aside, has no acceptable group among those
// that list it. A controller that no group lists therefore also gives 1.
int CProject::HasTb3ControllerOnPackagedGroupsOnly() const
{
    for (const CSystemController* c : m_systemControllers) {
        if (c->m_nConnection == 2)
            continue;
        bool acceptable = false;
        for (const CGroup* g : m_groups) {
            if (!ListsController(g, c))
                continue;
            bool restricted = false, other = false;
            for (const auto& e : g->m_units) {
                const CIndoorDevice* unit = PlacedUnit(e);
                const CSystem* s = unit ? unit->GetSystem() : nullptr;
                if (!s)
                    continue;
                // A placed unit without a system has no type to judge and has already been
                // skipped, so it sets neither mark.
                if (IsOneOfNoCase(s->GetTypeName(), {"N", "GUHU", "TU", "DLV", "LH", "LF"}))
                    restricted = true;
                else
                    other = true;
            }
            // A group with only N and TU units is restricted and does not help; one unit of a type
            // outside the list makes it acceptable. A group where no unit could be judged is
            // acceptable too.
            if (!restricted || other) {
                acceptable = true;
                break;
            }
        }
        if (!acceptable)
            return 1;
    }
    return 0;
}

// Names the first group that meets the condition under which step 3 reports
// kCheckFreshAirWithoutRemote. An empty string means there is none.
QString CProject::FreshAirGroupWithoutRemote() const
{
    for (const CGroup* g : m_groups)
        if (g->m_remoteControllers.empty() && !g->CheckWirelessWithFreshAirIntake())
            return g->GetName();
    return {};
}

// Runs the numbered steps in order, puts the findings into codes and returns how many were added.
// A break ends at most the step it stands in, so later steps still run; only step 16 returns
// early. The project is not left untouched, since the indoor units are numbered at the start.
int CProject::ValidateControlNetwork(std::vector<int>& codes)
{
    int added = 0;
    // Keeps the list and the returned count in step. Steps 8 and 14 obtain codes by other ways and
    // add to the count themselves.
    auto report = [&](quint32 code) { added += AddUniqueErrorCode(codes, int(code)); };

    // 1. Numbering and emptiness.
    NumberIndoorUnits();
    if (m_systems.empty() && m_aerwyns.empty())
        report(kCheckNoAerwynSystem);

    // 2. Branch-box grouping.
    for (const auto& s : m_systems) {
        // The lists and the flag are made anew for each system, so a finding in one does not
        // affect the next. Only the flag is read here; the lists are there for the call.
        QStringList direct, onBranchBox;
        int ok = 1;
        s->CheckBranchBoxGroupMixing(s->GetRoot(), direct, onBranchBox, ok);
        if (!ok)
            report(kCodeBranchBoxGrouping);
    }

    // 3. Groups.
    for (const CGroup* g : m_groups) {
        GroupFlags f;
        f.ventilation = IsAerwynGroup(g) != 0;
        const int connected = g->GetConnectedUnitCount();
        // A group without connected units has nothing to check, unless it is a ventilation group,
        // whose remotes and controllers still matter.
        if (connected == 0 && !f.ventilation)
            continue;
        CIndoorDevice* first = g->GetFirstIndoorUnit();
        const int firstKind = IndoorRecordKind(first);
        f.airToWater = g->HasAirToWaterUnit();
        f.closeControl = g->HasCloseControlUnit();
        f.largeFloor = g->HasLargeFloorPackagedUnit();
        f.forbiddenMix = g->HasForbiddenSeriesMix();
        f.doas = g->HasDOASUnit();
        f.packagedLead = g->IsLeadUnitPackagedSeries();
        // A packaged lead unit without a standard remote controller is the case that most of the
        // packaged rules below turn on.
        f.packagedNoStandard = f.packagedLead && !g->HasStandardRemoteController();
        f.oaProcessing = g->HasOAProcessingUnit();
        for (const auto& e : g->m_units) {
            CIndoorDevice* unit = PlacedUnit(e);
            const CInDoorSpec* spec = IndoorSpec(unit);
            // Option 0 never sets the mark, and option 2 does not set it on the lead unit. With
            // option 2 on both the lead and a second unit, it is the second that sets it.
            if (!spec || spec->m_remoteControllerOption == 0)
                continue;
            if (unit == first && spec->m_remoteControllerOption == 2)
                continue;
            f.option = true;
        }

        const CRemoteControllerList& rcs = g->m_remoteControllers;
        // These rules compare a pair and run only for exactly two remotes. They are independent,
        // so one pair can raise several codes.
        if (rcs.size() == 2) {
            const CRemoteControllerSpec* s0 = rcs[0]->FindSpec();
            const CRemoteControllerSpec* s1 = rcs[1]->FindSpec();
            // Without both specs the families cannot be compared, and the rule is passed over.
            if (s0 && s1 && s0->IsOtherFamily(s1))
                report(kCheckKaWithKe);
            if (f.ventilation && rcs[0]->GetItemKind() != rcs[1]->GetItemKind())
                report(kCheckAerwynModelsMixed);
            if (IsRefusedKir3Pair(rcs[0]->m_strModel, rcs[1]->m_strModel, first))
                report(kCheckKir30TwoRemotes);
        }

        bool fullRemote = false;
        // The else-if chain yields the first matching code, so its order is the priority of the
        // rules. The first remote with a code ends this loop, and the group adds at most one code
        // here.
        for (const auto& rc : rcs) {
            const int cls = UnitFamily(rc.get());
            const int family = Family(rc.get());
            quint32 code = 0;
            if (f.airToWater && cls != control_columns::kUnitFamilyAirToWater)
                code = kCheckAtwRemoteOutsideAtwGroup;
            else if (!f.airToWater && cls == control_columns::kUnitFamilyAirToWater)
                code = kCheckAtwRemoteOnlyForAtw;
            else if (f.closeControl && cls != control_columns::kUnitFamilyCloseControl)
                code = kCheckCloseControlRemote;
            else if (f.forbiddenMix && family == control_columns::kFamilyKa)
                code = kCheckKaOverSystems;
            else if (f.packagedNoStandard && rc->m_nStandard == 0 && first) {
                // A remote usable with the lead still needs a valid packaged Q-BUS group. One that
                // is not usable is accepted only if it is of the Ke family and the lead's system
                // has network flag 1.
                if (IsUsableWithLead(rc.get(), first)) {
                    if (!g->IsValidPackagedQBusGroup())
                        code = kCheckControllerOnRacHacDlv;
                } else if (!(first->GetSystem() && first->GetSystem()->GetNetworkFlag() == 1 &&
                             family == control_columns::kFamilyKe)) {
                    code = kCheckControllerOnRacHacDlv;
                }
            }
            // The two rules from here on apply only while no code is set, so they never replace an
            // earlier finding. For example, a lead of kind 145 with two connected units refuses a
            // remote that is not KE.
            if (code == 0 && !f.ventilation && IsDoubleWidthKind(firstKind) && connected > 1 && !rc->IsKE())
                code = kCheckConnectionKitWithKa;
            if (code == 0 && f.oaProcessing && rc->GetItemKind() == 38)
                code = kCheckWirelessOaUnit;
            if (code != 0) {
                report(code);
                break;
            }
            // A remote without a spec does not count as a full one, so it cannot by itself satisfy
            // the rule against simple remotes alone.
            if (const CRemoteControllerSpec* spec = rc->FindSpec(); spec && !control_columns::IsSimple(*spec))
                fullRemote = true;
        }

        // Without any remote controller nothing wireless is there: what the
        // group lacks is a wired one (or the unit's remote sensor).
        if (!g->CheckWirelessWithFreshAirIntake()) {
            // Unlike the break in the remote loop above, this one leaves the loop over the groups:
            // the groups after this one are not examined in step 3. The same holds for the breaks
            // below, apart from those in the controller loop.
            report(rcs.empty() ? kCheckFreshAirWithoutRemote : kCheckWirelessFreshAir);
            break;
        }
        // With no system controller, the group must be operable through its own remotes: either
        // one of them is a full one, or there is none and the group is exempt.
        if (g->m_systemControllers.empty()) {
            if (!rcs.empty()) {
                if (!fullRemote) {
                    report(kCheckSimpleRemoteAlone);
                    break;
                }
            } else {
                // A double-width lead is exempt only as the single connected unit of a group that
                // is not a ventilation group. With two units of kind 217 this part is false and
                // another exemption must apply.
                const bool exempt = f.packagedLead || f.closeControl || f.largeFloor ||
                                    (!f.ventilation && IsDoubleWidthKind(firstKind) && connected == 1);
                if (!exempt) {
                    report(kCheckGroupWithoutLocalRemote);
                    break;
                }
                // The exemption is withdrawn from a packaged lead without a standard remote unless
                // the group is a valid packaged Q-BUS group and some unit set the option mark.
                // Both are required.
                if (f.packagedNoStandard && (!g->IsValidPackagedQBusGroup() || !f.option)) {
                    report(kCheckGroupWithoutLocalRemote);
                    break;
                }
            }
        } else if (f.packagedNoStandard && rcs.empty() && !f.option && g->IsOffQBus()) {
            report(kCheckGroupWithoutLocalRemote);
            break;
        }
        // Three controllers pass; the fourth is reported.
        if (g->m_systemControllers.size() > 3) {
            report(kCheckThreeSystemControllersPerGroup);
            break;
        }
        if (f.airToWater && rcs.empty()) {
            report(kCheckAtwRemoteMissing);
            break;
        }
        // The breaks in this loop leave only the controllers, so the group still goes on to the
        // VXC rule. A controller without a spec cannot be judged and is skipped.
        if (f.airToWater || f.doas)
            for (const CSystemController* c : g->m_systemControllers) {
                const CSystemControllerSpec* spec = c ? c->FindSpec() : nullptr;
                if (!spec)
                    continue;
                if (f.airToWater && !control_columns::HasAirToWaterCapability(*spec)) {
                    report(kCheckControllerWithoutAtw);
                    break;
                }
                if (f.doas && !control_columns::HasDoasCapability(*spec)) {
                    report(kCheckControllerWithoutDoas);
                    break;
                }
            }
        // One remote of kind 190, or one system controller of kind 130, 218 or 219, is enough. A
        // null entry becomes kind -1 and matches none of them.
        if (!g->m_vxcs.empty()) {
            bool served = HasRemoteOfKind(g, 190);
            for (const CSystemController* c : g->m_systemControllers) {
                const int kind = c ? c->GetItemKind() : -1;
                served = served || kind == 130 || kind == 218 || kind == 219;
            }
            if (!served)
                report(kCheckVxcController);
        }
    }

    // 4. Q-BUS for system controllers.
    if (!m_systemControllers.empty() && !HasAerwynWithGroupText()) {
        // One system that is outside the packaged types, or has network flag 1, satisfies the
        // rule. With no systems at all any_of is false, so the code is reported as well.
        const bool networked = std::any_of(m_systems.begin(), m_systems.end(), [](const auto& s) {
            return !s->IsGuHuTuOrDlv() || s->GetNetworkFlag() == 1;
        });
        if (!networked)
            report(kCheckSystemControllerNeedsQBus);
    }

    // 5. Systems.
    std::vector<CSystemController*> shared;
    // The shared list is declared outside this loop on purpose: it carries the controllers already
    // gathered from system to system. Making it anew for each one would count a common controller
    // several times.
    for (const auto& sp : m_systems) {
        const CSystem* s = sp.get();
        const bool q3 = IsQ3FamilySeries(s->GetTypeName()) != 0;
        // Worked out once because two rules need it. The first also asks for a Q3 series and a
        // flagged unit, the second only for the absence of system controllers, so one system can
        // raise both.
        const bool mixes = SystemMixesKaAndKe(s) != 0;
        if (q3 && mixes && HasKaRemoteOnPortFlaggedUnit(s))
            report(kCheckKaKeGroupOrder);
        if (mixes && m_systemControllers.empty())
            report(kCheckKaKeWithoutSystemController);
        if (CountTb3ControllersOfSystem(s, shared) >= 4)
            report(kCheckSystemControllersPerSystem);
        if (q3 && s->GetRoot()) {
            CDeviceDepthPriIterator walk(s->GetRoot());
            CDeviceFilter controllers(kDvControllerMask, &walk);
            // Each masked device is tested for an indoor unit of its own below it; the first one
            // without is enough for this system.
            for (CDevice* d = controllers.Next(); d; d = controllers.Next())
                if (!HasIndoorBelow(d)) {
                    report(kCheckDvWithoutIndoor);
                    break;
                }
        }
        if (s->IsGuHuTuOrDlv() && s->GetRoot()) {
            // Reports a system where kind 115 is used in part only. A group without remotes counts
            // as other, so one group with kind 115 beside one with no remote is already a mix.
            bool rc8 = false, other = false;
            CDeviceDepthPriIterator walk(s->GetRoot());
            CDeviceFilter units(kDeviceTypeIndoor, &walk);
            for (CDevice* d = units.Next(); d; d = units.Next()) {
                // A unit outside every group has no remote controller to compare.
                const CGroup* g = d->GetGroup();
                if (!g)
                    continue;
                if (g->m_remoteControllers.empty())
                    other = true;
                for (const auto& rc : g->m_remoteControllers)
                    (rc->GetItemKind() == 115 ? rc8 : other) = true;
            }
            if (rc8 && other)
                report(kCheckHoneywellMixed);
        }
    }

    // 6. Ventilation units beside packaged systems only.
    const bool tb5Aerwyn = std::any_of(m_aerwyns.begin(), m_aerwyns.end(),
                                       [](const CAerwyn* a) { return !a->HasGroupName() || a->m_nConnection == 0; });
    if (tb5Aerwyn && std::all_of(m_systems.begin(), m_systems.end(), [](const auto& s) {
            return s->IsTypeName("GUHU") || s->IsTypeName("DLV");
        }))
        report(kCheckAerwynOnPackaged);

    // 7. Central controller and PI/AI/DIDO controllers.
    const CSystemController* central = GetCentralController();
    const int centralKind = central ? central->GetItemKind() : -1;
    // The limit is 5 without a central controller or with kind 32 or 33, and 15 with another
    // central controller.
    const int piLimit = centralKind == 32 || centralKind == 33 || !central ? 5 : 15;
    if (!central)
        for (const CDCMC* d : m_dcmcs)
            if (const int kind = d->GetItemKind(); kind == 74 || kind == 76) {
                report(kCheckPiAiNeedsCentral);
                break;
            }
    if (!m_dcmcs.empty() && m_systemControllers.empty())
        report(kCheckDcmcNeedsSystemRemote);
    int piCount = 0;
    for (const CDCMC* d : m_dcmcs) {
        // The count is raised before the comparison, so with a limit of 5 the sixth controller of
        // kind 74 is reported.
        if (d->GetItemKind() == 74 && ++piCount > piLimit) {
            report(kCheckPiCount);
            break;
        }
        if (d->m_nConnection == 0) {
            const int i = d->m_nSystemIndex;
            // The range test must come first, since it guards the subscript. An index that points
            // to no system is reported like one that points to a packaged system.
            if (i < 0 || i >= int(m_systems.size()) || m_systems[size_t(i)]->IsGuHuTuOrDlv()) {
                report(kCheckDcmcOnUnitLineOfSystem);
                break;
            }
        }
    }

    // 8. System controllers.
    bool adapter = false;
    int adapterModels = 0;
    // Stops at the first controller that fails, so the adapter marks used in step 10 cover only
    // the controllers passed before that.
    for (CSystemController* c : m_systemControllers) {
        const bool listed = std::any_of(m_groups.begin(), m_groups.end(), [&](const CGroup* g) {
            return (g->GetConnectedUnitCount() > 0 || IsAerwynGroup(g)) && GroupHasSystemController(g, c);
        });
        if (!listed) {
            report(kCheckSystemControllerWithoutGroup);
            break;
        }
        // The call receives the code list itself, so only its count is added here.
        if (const int n = ValidateSystemControllerTargets(c, nullptr, 1, codes); n > 0) {
            added += n;
            break;
        }
        if (c->m_strModel == QLatin1String("XC-24A") || c->m_strModel == QLatin1String("DE-24Z")) {
            adapter = true;
            ++adapterModels;
        }
    }

    // 9. Power supply of the centralized-control line.
    {
        CACPowerSupplyParser parser;
        const int n = parser.CountControlLineSupplies(this);
        // With the setting at 0 one supply on the line is accepted and two are reported; with the
        // setting at 1 even a single supply is reported.
        if ((m_powerSupplyNotUsed == 0 && n > 1) || (m_powerSupplyNotUsed == 1 && n > 0))
            report(kCheckCentralLineControllers);
    }

    // 10. Adapter.
    if ((centralKind == 82 || adapter) && m_ownController && m_ownController->GetItemKind() == 83) {
        // Kind 82 is reported whatever the region. Otherwise an adapter model brought us here, and
        // it is accepted only in the Canadian region and only once: a second one is reported there
        // too.
        if (centralKind == 82)
            report(kCheckExpansionWithRzAdapter);
        else if (!RegionIs(ReadSalesRegion(), kAreaCanada) || adapterModels > 1)
            report(kCheckSystemRemoteSetting);
    }

    // 11. Interlocked ventilation units without a unit.
    for (const CAerwyn* a : m_aerwyns) {
        // Units with a group text stand alone and are handled in step 13; only interlocked ones
        // are checked here.
        if (a->HasGroupName())
            continue;
        const bool tied = std::any_of(m_groups.begin(), m_groups.end(), [&](const CGroup* g) {
            return (g->GetConnectedUnitCount() > 0 || IsAerwynGroup(g)) && HasPlacedUnitInterlockedWith(g, a);
        });
        if (!tied) {
            report(kCheckAerwynWithoutInterlock);
            break;
        }
    }

    // 12. Interlock counts.
    [&] {
        // These loops sit in a lambda called on the spot, so that a return from the innermost one
        // ends the whole step after its first report.
        for (const CAerwyn* a : m_aerwyns) {
            if (a->HasGroupName())
                continue;
            // Both values start again for each ventilation unit, and then run on over the groups,
            // because its interlocked units may lie in several of them.
            int count = 0;
            bool tu = false;
            for (const CGroup* g : m_groups) {
                if (g->GetConnectedUnitCount() == 0)
                    continue;
                for (const auto& e : g->m_units) {
                    if (const CIndoorDevice* unit = PlacedUnit(e); unit && e->m_pAerwyn && e->m_pAerwyn->HasSameId(*a)) {
                        ++count;
                        tu = tu || (unit->GetSystem() && unit->GetSystem()->IsTypeName("TU"));
                    }
                    // The mark stays set once a TU unit is seen, so the order does not matter: a
                    // TU unit followed by another, or the reverse, gives count 2 and the report.
                    if (tu && count > 1) {
                        report(kCheckTidraInterlock);
                        return;
                    }
                    // Sixteen interlocked units pass; the seventeenth is reported.
                    if (count > 16) {
                        report(kCheckAerwynSixteenIndoors);
                        return;
                    }
                }
            }
        }
    }();

    // 13. Stand-alone ventilation units, by group text.
    struct TextEntry {
        QString text;
        int count = 0;
        // Bit 1: some unit does not take Xn60. Bit 2: some unit's connection is not enabled. Bit
        // 4: the group has a remote of kind 93. Bit 8: it has one of kind 118.
        int flags = 0;
        int lowestPriority = 0;
        // Needed because lowestPriority starts at 0, which would otherwise be taken for a priority
        // already seen.
        bool hasPriority = false;
        int mainPriority = 0;
        bool hasMain = false;
    };
    std::vector<TextEntry> texts;
    // Shared by the two connection rules below, so that together they report once for the whole
    // step rather than per text.
    bool listRuleDone = false;
    for (const CAerwyn* a : m_aerwyns) {
        if (!a->HasGroupName())
            continue;
        auto it = std::find_if(texts.begin(), texts.end(), [a](const TextEntry& t) { return t.text == a->m_strGroupName; });
        if (it == texts.end()) {
            TextEntry t;
            t.text = a->m_strGroupName;
            if (const CGroup* named = FindAerwynGroup(this, a)) {
                // The remote bits are read only when the entry is made, since units with the same
                // text share them.
                if (HasRemoteOfKind(named, 93))
                    t.flags |= 4;
                if (HasRemoteOfKind(named, 118))
                    t.flags |= 8;
            }
            texts.push_back(t);
            // push_back can move the entries and invalidate the iterator, so it is taken again
            // from the end.
            it = texts.end() - 1;
        }
        ++it->count;
        if (const CAerwynSpec* spec = a->FindSpec()) {
            if (!control_columns::TakesXn60(*spec))
                it->flags |= 1;
            if (!control_columns::IsConnectionEnabled(*spec))
                it->flags |= 2;
            if (m_aerwynWithoutQBus == 1) {
                const int priority = control_columns::Priority(*spec);
                // Keeps the smallest priority among the units with this text. The first one is
                // taken as it is.
                if (!it->hasPriority || priority < it->lowestPriority)
                    it->lowestPriority = priority;
                it->hasPriority = true;
                if (a->m_nMain != 0) {
                    it->mainPriority = priority;
                    it->hasMain = true;
                }
            }
        } else if (m_aerwynWithoutQBus == 1 && a->m_nMain != 0) {
            // A main unit without a spec still satisfies the rule that a main must be set, but
            // contributes no priority.
            it->hasMain = true;
        }
        if (!listRuleDone && a->m_nConnection == 0) {
            // Looks for the first group that lists this unit by id. No such group and a group of
            // packaged series only are two different findings.
            const CGroup* lister = nullptr;
            for (const CGroup* g : m_groups)
                if (std::any_of(g->m_aerwyns.begin(), g->m_aerwyns.end(),
                                [a](const CAerwyn* x) { return x && x->HasSameId(*a); })) {
                    lister = g;
                    break;
                }
            if (!lister) {
                report(kCheckStandAloneAerwynConnection);
                listRuleDone = true;
            } else if (lister->IsAllPackagedSeries()) {
                report(kCheckStandAloneAerwynOnPackaged);
                listRuleDone = true;
            }
        }
    }
    for (const TextEntry& t : texts) {
        // The limit is 16 units per text, or 15 once a remote of kind 93 or 118 is present.
        // Sixteen units therefore pass without such a remote and are reported with one.
        if (t.count > 16 || (t.count > 15 && (t.flags & (4 | 8))))
            report(kCheckAerwynsPerGroup);
        // 5 is bits 1 and 4 together: a remote of kind 93 beside a unit that does not take Xn60.
        // The next test, 10, pairs bits 2 and 8 in the same way for kind 118.
        if ((t.flags & 5) == 5)
            report(kCheckXn60OnOldAerwyn);
        if ((t.flags & 10) == 10)
            report(kCheckXn41DisabledAerwyn);
        if (m_aerwynWithoutQBus == 1) {
            // The priority is compared only if a main is set. With a lowest priority of 1, a main
            // of 3 is reported and a main of 1 passes.
            if (!t.hasMain)
                report(kCheckMainSettingUnit);
            else if (t.hasPriority && t.mainPriority > t.lowestPriority)
                report(kCheckMainSettingPriority);
        }
    }

    // 14. Addresses.
    if (m_aerwynWithoutQBus != 1) {
        // The validator gathers its own codes, which are merged one by one so that the list stays
        // without duplicates and the count stays right.
        CAcAddressValidator validator;
        if (!validator.Validate(this))
            for (int code : validator.m_errors)
                added += AddUniqueErrorCode(codes, code);
    }

    // 15. Indoor-outdoor line controllers.
    if (HasTb3ControllerOnPackagedGroupsOnly())
        report(kCheckSystemControllerOnPackagedLine);

    // 16. Shared system controllers.
    if (m_systemControllers.empty())
        return added;
    for (const CGroup* g : m_groups) {
        // Gathers the groups that share at least one system controller with g. Only direct sharing
        // counts: a group linked merely through a third one is not included. A group without
        // controllers leaves the set empty.
        std::vector<const CGroup*> set;
        for (const CGroup* other : m_groups)
            if (std::any_of(g->m_systemControllers.begin(), g->m_systemControllers.end(),
                            [&](const CSystemController* c) { return ListsController(other, c); }))
                set.push_back(other);
        if (set.empty())
            continue;
        std::vector<const CSystemController*> full, partial;
        int centralCount = 0, centralFull = 0;
        for (const CSystemController* c : m_systemControllers) {
            const auto listing = std::count_if(set.begin(), set.end(), [c](const CGroup* x) { return ListsController(x, c); });
            if (listing == 0)
                continue;
            // For a set of groups A and B, a controller listed by both is full and one listed by A
            // alone is partial.
            const bool isFull = size_t(listing) == set.size();
            (isFull ? full : partial).push_back(c);
            if (c->IsCentralController()) {
                ++centralCount;
                centralFull += isFull ? 1 : 0;
            }
        }
        // The set needs one controller common to all its groups, at most three central ones, and
        // at most two central ones that are full. A failure ends the whole check, which is
        // possible here because no step follows.
        if (full.empty() || centralCount > 3 || centralFull > 2) {
            report(kCheckSystemRemoteSetting);
            return added;
        }
        bool failed = false;
        for (const CSystemController* p : partial) {
            if (!p->IsCentralController())
                continue;
            // A partial central controller is tolerated only if it is of kind 92 and the full ones
            // are all DE-24Z.
            const bool fullNotDe24z = std::any_of(full.begin(), full.end(), [](const CSystemController* c) {
                return c->m_strModel != QLatin1String("DE-24Z");
            });
            if (p->GetItemKind() != 92 || fullNotDe24z) {
                report(kCheckSystemRemoteSetting);
                return added;
            }
            bool pWithoutOther = false;
            for (const CSystemController* o : partial) {
                if (o == p)
                    continue;
                // True if some group lists p without o. This looks at the project's groups, not
                // only at the set.
                pWithoutOther = std::any_of(m_groups.begin(), m_groups.end(), [&](const CGroup* x) {
                    return ListsController(x, p) && !ListsController(x, o);
                });
                bool bad = false;
                for (const CGroup* x : m_groups) {
                    const bool both = ListsController(x, p) && ListsController(x, o);
                    if (both && o->m_strModel == QLatin1String("XC-24A"))
                        bad = true;
                    // Refuses o when it reaches beyond p while p has no group of its own. With p
                    // in A and o in A and B, group B fails; with p in A and C instead, this test
                    // passes.
                    if (ListsController(x, o) && !ListsController(x, p) && !pWithoutOther)
                        bad = true;
                }
                // The break ends only the comparison for this p. The mark carries the result out
                // of both loops, so the check returns after the partial controllers are done.
                if (bad) {
                    report(kCheckSystemRemoteSetting);
                    failed = true;
                    break;
                }
            }
        }
        if (failed)
            return added;
    }
    return added;
}
