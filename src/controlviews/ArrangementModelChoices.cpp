/*
 * Decides which catalogue records can be chosen for each sort of control item, given what the
 * control system and the group already hold. The list methods walk the catalogue in its order,
 * apply the type filter and their own rules, and return pointers to the catalogue's records. For
 * remote controllers the group is first condensed into RemoteGroupFacts, which the rule for one
 * record and the refusal text both use. Sales-area availability and release are left out of the
 * lists; the refusal text is where they are checked.
 */
#include "controlviews/ArrangementModelChoices.h"
#include "catalogue/CatalogueArea.h"
#include "catalogue/ControlColumns.h"
#include "catalogue/GeneralSpecCatalogue.h"
#include "catalogue/InDoorSpec.h"
#include "catalogue/SizUsableRCMap.h"
#include "control/Aerwyn.h"
#include "control/Group.h"
#include "control/RemoteController.h"
#include "control/SystemController.h"
#include "document/Project.h"
#include "framework/StringTable.h"
#include "model/IndoorAttribute.h"
#include "model/IndoorDevice.h"
#include "systems/System.h"

namespace {

constexpr int kItemKindVentilationOnlyRemote = 39;
constexpr int kItemKindVentilationRemote = 118;
constexpr int kItemKindXn60 = 93;
constexpr int kItemKindRc8 = 115;
constexpr int kItemKindDe24z = 92;
constexpr int kItemKindVxc = 191;

bool PassesFilter(const CGeneralSpec& record, const QString& filter)
{
    // The type name must match exactly, including case; an empty filter lets every record through.
    return filter.isEmpty() || record.GetTypeName() == filter;
}

int KindOfController(const CGeneralSpecCatalogue& catalogue, const CSystemController* controller)
{
    // A null controller or a model the catalogue does not know counts as kind 0, which none of the
    // rules here test for.
    const CSystemControllerSpec* spec = controller ? catalogue.FindSystemControllerSpec(controller->m_strModel) : nullptr;
    return spec ? spec->GetItemKind() : 0;
}

bool SameText(const QString& a, const char* b)
{
    return a.compare(QLatin1String(b), Qt::CaseInsensitive) == 0;
}

// Ventilation-group remote controllers: the kind reserved for the other
// sort of control system and, where a unit of the group cannot take it,
// the XN-60 kind are left out.
bool IsVentilationRemoteListed(int kind, bool ventilationOnly, bool xn60Allowed)
{
    // With ventilationOnly set, kind 39 is dropped and 118 stays; without it, 118 is dropped and
    // 39 stays.
    if (kind == (ventilationOnly ? kItemKindVentilationOnlyRemote : kItemKindVentilationRemote))
        return false;
    return xn60Allowed || kind != kItemKindXn60;
}

} // namespace

bool CArrangementModelChoices::IsCentralizedKind(int itemKind)
{
    switch (itemKind) {
    // Kind 92 is missing on purpose of the callers: they count it apart and give it rules of its
    // own.
    case 32: case 33: case 79: case 82: case 105: case 130: case 218: case 219: return true;
    default: return false;
    }
}

// Offers system controllers so that centralized ones and those of kind 92 are not mixed or
// doubled. The placed controllers are summed up first, then each record is tested against that
// summary. The item being edited is itself among the placed ones, which is why editedKind loosens
// several tests.
std::vector<const CGeneralSpec*> CArrangementModelChoices::SystemControllers(const CGeneralSpecCatalogue& catalogue,
                                                                             const CProject* controlSystem,
                                                                             int lanConnection, const QString& filter,
                                                                             int mode, int editedKind)
{
    bool hasCentral = false;
    bool hasCentralOtherThanDe24z = false;
    int de24zCount = 0;
    if (controlSystem) {
        for (const CSystemController* c : controlSystem->m_systemControllers) {
            const int kind = KindOfController(catalogue, c);
            if (IsCentralizedKind(kind)) {
                hasCentral = true;
                if (!SameText(c->m_strModel, "DE-24Z"))
                    hasCentralOtherThanDe24z = true;
            }
            if (kind == kItemKindDe24z)
                ++de24zCount;
        }
    }
    const bool editedCentral = IsCentralizedKind(editedKind);
    std::vector<const CGeneralSpec*> out;
    for (int i = 0; i < catalogue.GetSystemControllerCount(); ++i) {
        const CSystemControllerSpec* r = catalogue.GetSystemController(i);
        if (!PassesFilter(*r, filter))
            continue;
        const int category = control_columns::Category(*r);
        const int kind = r->GetItemKind();
        // These records belong to other lists: Interfaces collects the interface category, and the
        // RC8-only category fills the link list of the remote controller dialog.
        if (category == control_columns::kCategoryInterface || category == control_columns::kCategoryRc8Only
            || kind == kItemKindVxc)
            continue;
        const bool central = IsCentralizedKind(kind);
        // Once a centralized controller is placed, another is offered only in exchange for one.
        // With kind 32 placed, a record of kind 79 is dropped while a kind 116 item is edited, but
        // stays while the kind 32 item is.
        if (central && hasCentral && !editedCentral)
            continue;
        // A placed kind 92 controller shuts out the centralized models other than DE-24Z. The
        // exception is changing the sole one: with a count of 1 and editedKind 92 they remain,
        // with a count of 2 they are dropped, since one would be left beside the new model.
        if (de24zCount > 0 && central && !SameText(r->GetModelName(), "DE-24Z")
            && (mode == kNew || de24zCount != 1 || editedKind != kItemKindDe24z))
            continue;
        // The same exclusion from the other side: a kind 92 record stays beside such a centralized
        // controller only when a centralized item is being edited and could be replaced by it.
        if (hasCentralOtherThanDe24z && kind == kItemKindDe24z && (mode == kNew || !editedCentral))
            continue;
        // Kinds 82 and 219 need a LAN connection, but an item already of that kind keeps its own
        // kind in the list without one.
        if (kind == 82 && !lanConnection && editedKind != 82)
            continue;
        if (kind == 219 && !lanConnection && editedKind != 219)
            continue;
        out.push_back(r);
    }
    return out;
}

CArrangementModelChoices::RemoteGroupFacts CArrangementModelChoices::FactsOfGroup(
    const CGeneralSpecCatalogue& catalogue, const CProject* controlSystem, const CGroup* group)
{
    RemoteGroupFacts f;
    // Without a group the facts keep their defaults, and hasGroup tells the listing rule that no
    // group limits apply.
    if (!group)
        return f;
    f.hasGroup = true;
    f.airToWater = group->HasAirToWaterUnit();
    f.closeControl = group->HasCloseControlUnit();
    f.ventilation = controlSystem && controlSystem->IsAerwynGroup(group);
    f.remoteCount = int(group->m_remoteControllers.size());
    if (f.ventilation) {
        // controlSystem cannot be null here, because f.ventilation is true only with one. Units
        // belong to the group by name, ignoring case, and a single unit that does not take the
        // XN-60 bars it for the whole group.
        for (const CAerwyn* a : controlSystem->m_aerwyns) {
            if (a->m_strGroupName.compare(group->GetName(), Qt::CaseInsensitive) != 0)
                continue;
            const CAerwynSpec* spec = catalogue.FindAerwynSpec(a->m_strModel);
            if (spec && !control_columns::TakesXn60(*spec))
                f.ventilationRemotesAllowed = false;
        }
    }
    f.packagedLed = group->IsLeadUnitPackagedSeries();
    if (f.packagedLed) {
        CIndoorDevice* lead = group->GetFirstIndoorUnit();
        CSystem* system = lead ? lead->GetSystem() : nullptr;
        const bool behindBox = lead && IsNSystemBranchBoxChild(lead);
        if (system && system->GetNetworkFlag()) {
            // A lead unit behind a branch box does not count as networked even when its system has
            // the network flag. Without the flag the group needs no network check and is taken as
            // valid.
            f.leadNetworked = !behindBox;
            f.validNetworkGroup = group->IsValidPackagedQBusGroup();
        } else {
            f.leadNetworked = false;
            f.validNetworkGroup = true;
        }
        f.rc8Allowed = group->CanUseRC8RemoteController();
        if (lead) {
            f.leadSeriesKey = system ? system->GetTypeName() : QString();
            // The key for the usability map is normally the system's type name; for a unit behind
            // a branch box it is the series from the unit's own specification, if that is an
            // indoor one.
            if (behindBox)
                if (const auto* spec = dynamic_cast<const CInDoorSpec*>(lead->GetSpec()))
                    f.leadSeriesKey = spec->GetSeries();
            f.leadModel = lead->Attribute() ? lead->Attribute()->GetModelName() : QString();
        }
    }
    return f;
}

bool CArrangementModelChoices::IsRemoteControllerListed(const CRemoteControllerSpec& record,
                                                        const RemoteGroupFacts& facts, bool ventilationOnly, int mode,
                                                        const CRemoteController* edited,
                                                        const CSizUsableRCMap* usable)
{
    // The order of the tests matters: a ventilation group is settled first, then a group led by a
    // packaged unit, and the general rules below see only what is left. Each of these two branches
    // returns for every record.
    const int groupClass = control_columns::Family(record);
    const int unitFamily = control_columns::UnitFamily(record);
    const int kind = record.GetItemKind();
    if (facts.hasGroup && facts.ventilation)
        return groupClass == control_columns::kFamilyVentilation
            && IsVentilationRemoteListed(kind, ventilationOnly, facts.ventilationRemotesAllowed);
    if (facts.hasGroup && facts.packagedLed) {
        // KE records depend on the networked lead alone and skip the usability map, so this test
        // has to come before it.
        if (groupClass == control_columns::kFamilyKe)
            return facts.leadNetworked && kind != 36;
        bool isUsable = usable && usable->IsUsable(facts.leadSeriesKey, facts.leadModel, record.GetModelName());
        // An edited item with m_nStandard 0 keeps its own model in the list although the map does
        // not name it; otherwise the model could not be shown as the current choice. A missing map
        // makes every other record unusable at this point.
        if (!isUsable && mode != kNew && edited && edited->m_nStandard == 0
            && record.GetModelName().compare(edited->m_strModel, Qt::CaseInsensitive) == 0)
            isUsable = true;
        if (!isUsable)
            return false;
        if (kind == kItemKindRc8) {
            if (facts.leadNetworked || !facts.rc8Allowed)
                return false;
            // This kind has to be the group's sole remote controller. A new one needs a count of
            // 0; a change allows 1, the item being replaced, and refuses 2. Other modes do not
            // look at the count.
            if (mode == kNew)
                return facts.remoteCount == 0;
            if (mode == kChange)
                return facts.remoteCount <= 1;
            return true;
        }
        if (groupClass == control_columns::kFamilyVentilation)
            return true;
        // KA records need a valid network group, and any remaining family is refused.
        return groupClass == control_columns::kFamilyKa && facts.validNetworkGroup;
    }
    if (!facts.hasGroup && groupClass == control_columns::kFamilyVentilation)
        return IsVentilationRemoteListed(kind, ventilationOnly, true);
    // The packaged-only remote controllers never serve the other groups.
    if (groupClass == control_columns::kFamilyVentilation || control_columns::ApplicationClass(record) == 1)
        return false;
    // Ventilation records have all been settled above, so a project for ventilation only has
    // nothing more to offer.
    if (ventilationOnly)
        return false;
    // Air-to-water is tested before close control, so a group with both sorts of unit gets the
    // air-to-water records.
    if (facts.airToWater)
        return unitFamily == control_columns::kUnitFamilyAirToWater;
    if (facts.closeControl)
        return unitFamily == control_columns::kUnitFamilyCloseControl;
    // An ordinary group refuses only the air-to-water family; without a group the unit family sets
    // no limit.
    if (facts.hasGroup)
        return unitFamily != control_columns::kUnitFamilyAirToWater;
    return true;
}

std::vector<const CGeneralSpec*> CArrangementModelChoices::RemoteControllers(const CGeneralSpecCatalogue& catalogue,
                                                                             const CProject* controlSystem,
                                                                             const CGroup* group,
                                                                             const QString& filter, int mode,
                                                                             const CRemoteController* edited,
                                                                             const CSizUsableRCMap* usable)
{
    // The facts are the same for every record, so the group is examined once, before the loop.
    const RemoteGroupFacts facts = FactsOfGroup(catalogue, controlSystem, group);
    const bool ventilationOnly = controlSystem && controlSystem->m_aerwynWithoutQBus == 1;
    std::vector<const CGeneralSpec*> out;
    for (int i = 0; i < catalogue.GetRemoteControllerCount(); ++i) {
        const CRemoteControllerSpec* r = catalogue.GetRemoteController(i);
        if (PassesFilter(*r, filter) && IsRemoteControllerListed(*r, facts, ventilationOnly, mode, edited, usable))
            out.push_back(r);
    }
    return out;
}

// Explains why no remote controller of a type can be placed, as a heading line and one reason. The
// first circumstance that applies wins, so the order of the branches decides which text the user
// sees when several hold; kNoFit remains when none does.
QString CArrangementModelChoices::RemoteControllerRefusal(const CGeneralSpecCatalogue& catalogue,
                                                         const CProject* controlSystem, const CGroup* group,
                                                         const QString& typeName)
{
    enum : UINT {
        kHead = 99390,           // "%1 cannot be placed in the group "%2"."
        kNotSold = 99391,
        kVentilationGroup = 99392,
        kVentilationType = 99393,
        kVentilationProject = 99394,
        kLeadUnit = 99395,       // the lead unit's model as %1
        kPackagedOnly = 99396,
        kAirToWaterGroup = 99397,
        kCloseControlGroup = 99398,
        kAirToWaterType = 99399,
        kNoFit = 99400,
    };
    std::vector<const CRemoteControllerSpec*> sold;
    for (int i = 0; i < catalogue.GetRemoteControllerCount(); ++i) {
        const CRemoteControllerSpec* r = catalogue.GetRemoteController(i);
        // The reasons are judged on the records that can be bought: available with the value 1 and
        // released.
        if (r->GetTypeName() == typeName && IsGeneralSpecAvailableInArea(r) == 1 && r->IsReleased())
            sold.push_back(r);
    }
    // True for an empty list as well, so the branches must test sold.empty() first; otherwise a
    // type that is not sold would be reported as a ventilation type.
    const auto all = [&sold](auto test) {
        for (const CRemoteControllerSpec* r : sold)
            if (!test(*r))
                return false;
        return true;
    };
    const RemoteGroupFacts facts = FactsOfGroup(catalogue, controlSystem, group);
    const bool ventilationType = all([](const CRemoteControllerSpec& r) {
        return control_columns::Family(r) == control_columns::kFamilyVentilation;
    });
    UINT why = kNoFit;
    QString detail;
    if (sold.empty()) {
        why = kNotSold;
    } else if (facts.ventilation) {
        why = kVentilationGroup;
    } else if (ventilationType) {
        why = kVentilationType;
    } else if (controlSystem && controlSystem->m_aerwynWithoutQBus == 1) {
        why = kVentilationProject;
    } else if (facts.packagedLed) {
        why = kLeadUnit;
        detail = facts.leadModel;
    } else if (all([](const CRemoteControllerSpec& r) { return control_columns::ApplicationClass(r) == 1; })) {
        why = kPackagedOnly;
    } else if (facts.airToWater) {
        why = kAirToWaterGroup;
    } else if (facts.closeControl) {
        why = kCloseControlGroup;
    } else if (all([](const CRemoteControllerSpec& r) {
                   return control_columns::UnitFamily(r) == control_columns::kUnitFamilyAirToWater;
               })) {
        why = kAirToWaterType;
    }
    // The lead unit's text is the one reason with a placeholder, so arg is applied to it alone.
    const QString reason = why == kLeadUnit ? LoadQuorString(why).arg(detail) : LoadQuorString(why);
    // The two-argument form of arg fills both places in one pass, so a "%2" inside the type name
    // is not replaced by the group label.
    return LoadQuorString(kHead).arg(typeName, GroupLabel(group)) + QLatin1Char('\n') + reason;
}

std::vector<const CGeneralSpec*> CArrangementModelChoices::Aerwyns(const CGeneralSpecCatalogue& catalogue,
                                                                   const QString& filter, int frequency)
{
    std::vector<const CGeneralSpec*> out;
    for (int i = 0; i < catalogue.GetAerwynCount(); ++i) {
        const CAerwynSpec* r = catalogue.GetAerwyn(i);
        // The frequency has to match exactly; a record with another value is left out even if its
        // type fits.
        if (PassesFilter(*r, filter) && r->GetFrequency() == frequency)
            out.push_back(r);
    }
    return out;
}

std::vector<const CGeneralSpec*> CArrangementModelChoices::Dcmcs(const CGeneralSpecCatalogue& catalogue,
                                                                 const QString& filter)
{
    std::vector<const CGeneralSpec*> out;
    for (int i = 0; i < catalogue.GetPiAiDidoCount(); ++i)
        if (PassesFilter(*catalogue.GetPiAiDido(i), filter))
            out.push_back(catalogue.GetPiAiDido(i));
    return out;
}

// Sums up the placed controllers as bits: 1 for a centralized or kind 92 controller, 2 for kind
// 116. Kinds 32 and 116 together give 3, two of kind 32 still give 1, and a null control system
// gives 0.
int CArrangementModelChoices::DcmcControllerFlags(const CGeneralSpecCatalogue& catalogue,
                                                  const CProject* controlSystem)
{
    int flags = 0;
    if (!controlSystem)
        return flags;
    for (const CSystemController* c : controlSystem->m_systemControllers) {
        const int kind = KindOfController(catalogue, c);
        if (IsCentralizedKind(kind) || kind == kItemKindDe24z)
            flags |= 1;
        if (kind == 116)
            flags |= 2;
    }
    return flags;
}

std::vector<const CGeneralSpec*> CArrangementModelChoices::Interfaces(const CGeneralSpecCatalogue& catalogue,
                                                                      const QString& filter)
{
    std::vector<const CGeneralSpec*> out;
    for (int i = 0; i < catalogue.GetSystemControllerCount(); ++i) {
        const CSystemControllerSpec* r = catalogue.GetSystemController(i);
        // Takes exactly the category that SystemControllers leaves out, so an interface appears in
        // one of the two lists.
        if (PassesFilter(*r, filter) && control_columns::Category(*r) == control_columns::kCategoryInterface)
            out.push_back(r);
    }
    return out;
}

std::vector<const CGeneralSpec*> CArrangementModelChoices::Vxcs(const CGeneralSpecCatalogue& catalogue,
                                                                const QString& filter)
{
    std::vector<const CGeneralSpec*> out;
    for (int i = 0; i < catalogue.GetSystemControllerCount(); ++i) {
        const CSystemControllerSpec* r = catalogue.GetSystemController(i);
        // Unlike in the other lists, an empty filter does not let every record through: it selects
        // by item key, ignoring case. A given type name replaces the key test, so the caller must
        // pass a type that belongs to this list.
        if (filter.isEmpty() ? r->GetItemKey().compare(QLatin1String("ITEM_SC16"), Qt::CaseInsensitive) == 0
                             : r->GetTypeName() == filter)
            out.push_back(r);
    }
    return out;
}
