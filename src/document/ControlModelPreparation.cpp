/*
 * Brings each control system's groups into line with the piping trees. The placed indoor units are
 * numbered first, because the sorting of group members and then of groups works on those numbers.
 * Each group's remote controllers are then corrected by one of three routes: groups a ventilation
 * unit names, groups led by a packaged unit, and the rest. Changes are made in place on the
 * project's own groups.
 */
#include "document/ControlModelPreparation.h"

#include "services/QuorPipingApp.h"
#include "catalogue/ControlColumns.h"
#include "catalogue/GeneralSpecCatalogue.h"
#include "catalogue/InDoorSpec.h"
#include "document/AddressAssigner.h"
#include "document/ControlNetwork.h"
#include "control/Group.h"
#include "document/Project.h"
#include "document/ProjectDoc.h"
#include "framework/SalesRegion.h"
#include "model/IndoorDevice.h"
#include "systems/System.h"

namespace {

constexpr int kRc6 = 39;
constexpr int kRc9 = 118;

// Deletes, last first, the remote controllers the rule picks.
template <class Rule>
void DeleteRemoteControllers(CGroup* group, Rule rule)
{
    auto& rcs = group->m_remoteControllers;
    // Counting down keeps the indexes still to be visited valid after an erase, and the test
    // before the decrement ends the loop at once on an empty list.
    for (size_t i = rcs.size(); i-- > 0;)
        if (rule(*rcs[i]))
            rcs.erase(rcs.begin() + std::ptrdiff_t(i));
}

bool SameText(const QString& a, const QString& b, Qt::CaseSensitivity cs) { return a.compare(b, cs) == 0; }

// Works in three steps: choose the model to add, delete what the unit's record rules out, then
// append the chosen model. When controllers are sold separately nothing is chosen, so only the
// standard ones are removed.
void FixPackagedRemoteControllers(CGroup* group, const CInDoorSpec& spec, const QString& area)
{
    const bool soldSeparately = spec.GetRemoteControllerSupply() == QLatin1String("betsukon");
    const int option = spec.m_remoteControllerOption;
    const QString remocon = QStringLiteral("Remocon");
    QString add;      // the model to add
    QString included; // the model that comes with the unit
    if (!soldSeparately) {
        if (group->IsValidPackagedQBusGroup()) {
            add = spec.GetDefaultRemoteControllerModel();
            included = add;
            // An accessory controller replaces the default model, the first accessory before the
            // second. Clearing the included name makes the new controller count as an extra, with
            // m_nStandard 0.
            if (spec.GetAccessory1Kind() == remocon) {
                add = spec.GetAccessory1Model();
                included.clear();
            } else if (spec.GetAccessory2Kind() == remocon) {
                add = spec.GetAccessory2Model();
                included.clear();
            }
        } else if (option != 2) {
            add = RegionIsUlOnly(area) ? QStringLiteral("KIR-F27MEA-US")
                                                                                 : QStringLiteral("KIR-F27MEA");
        }
    }
    // Unless option is 2 or controllers are sold separately, the whole list goes, so a repeated
    // run does not pile up controllers. With option 2, a standard controller of the included model
    // stays.
    DeleteRemoteControllers(group, [&](const CRemoteController& rc) {
        if (!soldSeparately && option != 2)
            return true;
        return rc.m_nStandard == 1 && (soldSeparately || rc.GetModelName() != included);
    });
    // With option 2 a model is added only to a group left empty: one remaining controller is
    // enough to stop it.
    if (add.isEmpty() || (option == 2 && !group->m_remoteControllers.empty()))
        return;
    const CGeneralSpec* rcSpec = GetGeneralSpecCatalogue()->FindRemoteControllerSpec(add);
    auto rc = rcSpec ? std::make_unique<CRemoteController>(rcSpec) : std::make_unique<CRemoteController>();
    rc->SetModel(add);
    rc->m_nStandard = SameText(add, included, Qt::CaseInsensitive) ? 1 : 0;
    group->AddRemoteController(std::move(rc));
}

} // namespace

void PrepareControlSystem(CProject* project, const QString& area)
{
    if (!project)
        return;
    // Unit numbers; packaged units of a "VUV" outdoor unit use its addresses.
    const std::vector<CNetworkSystem> systems = control_network::Collect(project);
    control_network::NumberIndoorUnits(systems);
    for (const CNetworkSystem& s : systems)
        if (s.Is("TU") && s.IsVuv())
            for (CIndoorDevice* u : s.indoorUnits)
                u->SetAddress(0, -1);
    for (CGroup* g : project->m_groups)
        g->SortUnitsByNumber();
    AddressAssigner::SortGroups(project->m_groups);

    for (CGroup* g : project->m_groups) {
        if (project->IsAerwynGroup(g)) {
            const int wrongKind = project->m_aerwynWithoutQBus ? kRc6 : kRc9;
            DeleteRemoteControllers(g, [wrongKind](const CRemoteController& rc) { return rc.GetItemKind() == wrongKind; });
            continue;
        }
        CIndoorDevice* lead = g->GetFirstIndoorUnit();
        CSystem* system = lead ? lead->GetSystem() : nullptr;
        const bool packagedLead = lead && ((system && system->IsGuHuTuOrDlv()) || IsNSystemBranchBoxChild(lead));
        if (packagedLead) {
            // Without an indoor unit record there is nothing to decide by, and the group's
            // controllers stay as they are.
            if (auto* spec = dynamic_cast<const CInDoorSpec*>(lead->GetSpec()))
                FixPackagedRemoteControllers(g, *spec, area);
            continue;
        }
        // A controller without a catalogue record is removed only when it is marked standard.
        DeleteRemoteControllers(g, [](const CRemoteController& rc) {
            if (rc.m_nStandard == 1)
                return true;
            const CRemoteControllerSpec* spec = rc.FindSpec();
            return spec && control_columns::ApplicationClass(*spec) == 1;
        });
    }
}

int PrepareControlModel(CQuorProjectDoc* document)
{
    if (!document)
        return 1;
    const QString area = ReadSalesRegion();
    for (int i = 0; i < document->GetProjectCount(); ++i)
        PrepareControlSystem(document->GetProject(i), area);
    return 1;
}

int PrepareControlModel() { return PrepareControlModel(GetActiveProjectDoc()); }
