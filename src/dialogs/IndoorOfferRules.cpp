/*
 * Decides which indoor unit types and models can be offered at a place in a system, and whether a
 * type is usable there. TypeList, ModelList and IsTypeUsable each build a Survey of the system,
 * fetch records and filter them. Three paths exist: units under a branch box draw on DLV and TU
 * records, compact systems go by matching rows or the combination map, and the others pass a chain
 * of series, UL and outdoor unit rules. The size radio functions narrow the model list by marks in
 * the model name and use one shared reading of the American area.
 */
#include "dialogs/IndoorOfferRules.h"

#include <QMap>

#include "services/QuorPipingApp.h"
#include "catalogue/BranchBoxSpec.h"
#include "catalogue/BranchSpec.h"
#include "catalogue/CatalogueArea.h"
#include "catalogue/CatalogueLookup.h"
#include "catalogue/DeviceSpecCatalogue.h"
#include "catalogue/InDoorSpec.h"
#include "catalogue/IuOuSetSpecList.h"
#include "catalogue/OutDoorSpec.h"
#include "catalogue/SeriesPredicates.h"
#include "catalogue/VuvMultiCatalogue.h"
#include "catalogue/VuvMultiChart.h"
#include "catalogue/VuvMultiSpec.h"
#include "dialogs/ComponentOfferRules.h"
#include "dialogs/TypeNameTable.h"
#include "document/Project.h"
#include "document/ProjectProperty.h"
#include "framework/SalesRegion.h"
#include "model/Device.h"
#include "systems/SystemInternal.h"
#include "model/DeviceAttribute.h"
#include "model/DeviceTypeCode.h"
#include "catalogue/ItemKind.h"
#include "systems/System.h"

namespace {

using SpecList = CDeviceSpecCatalogue::SpecList;
using ComboMap = QMap<QString, QString>;

// These are compared with the results of GetItemKind and ItemTypeNameToKind, so the numbers must
// agree with the catalogue's item kinds.
enum : int { kCassette4Way = 12, kConcealed = 15, kFreshAir = 20, kHex = 77, kBooster = 78 };

bool Same(const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) == 0; }
bool Same(const QString& a, const char* b) { return a.compare(QLatin1String(b), Qt::CaseInsensitive) == 0; }

// Both are compared with catalogue type names, not with the display names the lists may show.
const char* const kFreshAirType = "Fresh air intake type";
const char* const kOaUnitType = "OA Processing Unit";

QString SystemType(const CSystem* s) { return s ? s->GetTypeName() : QString(); }

int ChildCountOf(CDevice* d)
{
    CDeviceArray* c = d && d->HasChildren() ? d->GetChildren() : nullptr;
    return c ? int(c->size()) : 0;
}

CDevice* ChildOf(CDevice* d, int i)
{
    CDeviceArray* c = d && d->HasChildren() ? d->GetChildren() : nullptr;
    // A null parent or an index out of range gives null, so lookups can be chained without tests
    // in between.
    return c && i >= 0 && i < int(c->size()) ? (*c)[size_t(i)] : nullptr;
}

int TypeOf(const CDevice* d) { return d ? d->GetDeviceType() : 0; }

const COutDoorSpec* OutdoorOf(const CSystem* s)
{
    // The const_cast only suits the parameter type of OutdoorRecord, which does not change the
    // system. The result is null or an outdoor record, which makes the downcast hold.
    return static_cast<const COutDoorSpec*>(CComponentOfferRules::OutdoorRecord(const_cast<CSystem*>(s)));
}

QString OutdoorModel(const CSystem* s)
{
    // The name comes from the root's attribute, not from its catalogue record, so it does not
    // depend on OutdoorOf finding one.
    CDevice* root = s ? s->GetRoot() : nullptr;
    CDeviceAttribute* a = root ? root->Attribute() : nullptr;
    return a ? a->GetModelName() : QString();
}

int RefrigerantCode(const CSystem* s)
{
    CProject* p = s ? s->GetProject() : nullptr;
    CProjectProperty* property = p ? p->GetProjectProperty() : nullptr;
    // Without a project the code is 0, and both TypeList and IsTypeUsable then refuse the kinds
    // kHex and kBooster.
    return property ? property->m_refrigerant : 0;
}

int MetricCode(const CDeviceSpec* spec)
{
    // Records that are not indoor units count as 0 and so pass the upper limits on this code.
    return spec->GetSpecKind() == kSpecIndoor ? static_cast<const CInDoorSpec*>(spec)->m_capacityCode : 0;
}

int BranchBoxFlag(const CDeviceSpec* spec)
{
    return spec->GetSpecKind() == kSpecIndoor ? static_cast<const CInDoorSpec*>(spec)->GetBranchBoxFlag() : 0;
}

// Flags 1 and 3 allow the item; 0, 2 and other values do not.
bool HexOrBoosterAllowed(int flag) { return flag == 1 || flag == 3; }

// The leading integer of a text, as the combination codes are read.
int LeadInt(const QString& text)
{
    // Reading stops at the first character that is not a digit: "2/x" gives 2, "-1" gives -1, and
    // an empty text gives 0, which equals a network flag of 0.
    const QString t = text.trimmed();
    int i = 0;
    bool negative = false;
    if (i < t.size() && (t[i] == QLatin1Char('-') || t[i] == QLatin1Char('+')))
        negative = t[i++] == QLatin1Char('-');
    long long v = 0;
    for (; i < t.size() && t[i].isDigit() && v < 1000000000; ++i)
        v = v * 10 + t[i].digitValue();
    return int(negative ? -v : v);
}

// The values every list build works out first.
struct Survey {
    // The members are a snapshot taken in declaration order. The initialisers read only the
    // context; the body then uses outdoor and outdoorModel, which must be set by that point. The
    // three callers return early when there is no system, so the fallbacks of -1 matter only if
    // that changes.
    explicit Survey(const CIndoorOfferRules::Context& c)
        : system(c.system), systemType(SystemType(c.system)), branchBox(IsNSystemBranchBoxChild(c.target) != 0),
          singlePort(CIndoorOfferRules::IsOnSinglePortBranchBox(c)),
          rows(CIndoorOfferRules::SelectVuvMultiSpecs(c.system)), outdoor(OutdoorOf(c.system)),
          outdoorModel(OutdoorModel(c.system)), ul(c.system ? c.system->GetUlFlag() : -1),
          network(c.system ? c.system->GetNetworkFlag() : -1),
          compact(c.system && c.system->IsGuHuTuOrDlv() != 0), american(CIndoorOfferRules::IsAmericanArea(c.system))
    {
        restrictedOutdoor = IsOneOfNoCase(outdoorModel, {"TAVN-P48NHMU", "TAVN-P125VHM", "TAVN-P125YHM"}) != 0;
        const int code = outdoor ? outdoor->m_outdoorCode : 0;
        // Without an outdoor record the code is 0 and the restricted duct model is refused.
        ductOutdoor = code == 301 || code == 302 || code == 303;
        // Here the missing record works the other way: both flags become 1, so fresh air and OA
        // types are not refused for lack of an outdoor unit.
        freshFlag = outdoor ? outdoor->m_freshAirIntake : 1;
        oaFlag = outdoor ? outdoor->m_value111 : 1;
    }

    bool MapAllows(const ComboMap& map, const CDeviceSpec* spec) const
    {
        // The model must be a key of the map, and the number its value starts with must equal the
        // network flag: a value starting with 2 suits network 2 only.
        const auto it = map.constFind(spec->GetModelName());
        if (it == map.constEnd() || LeadInt(it.value()) != network)
            return false;
        // Under a single-port box the capacity code must stay below 100: 99 passes and 100 is
        // refused.
        return !singlePort || MetricCode(spec) < 100;
    }
    bool MatchesRows(const CDeviceSpec* spec) const
    {
        return CIndoorOfferRules::MatchesVuvMultiRows(spec, rows, system);
    }

    const CSystem* system;
    QString systemType;
    bool branchBox;
    bool singlePort;
    // Empty unless the outdoor unit's first child is a distribution pipe with a branch record.
    // When filled, these rows replace the combination map in compact systems.
    std::vector<const CVuvMultiSpec*> rows;
    const COutDoorSpec* outdoor;
    QString outdoorModel;
    int ul;
    int network;
    // Set for the series that are judged by rows or map instead of the chain of single rules.
    bool compact;
    bool american;
    bool restrictedOutdoor = false;
    bool ductOutdoor = false;
    int freshFlag = 1;
    int oaFlag = 1;
};

const CIuOuSetSpecList* Combinations()
{
    // Without the application object there are no combinations; the map stays empty, and a compact
    // system without rows then finds no match.
    CQuorPipingApp* app = QuorApp();
    return app ? app->GetIuOuSetSpecList() : nullptr;
}

} // namespace

// The list text may have lost its "_C", so the real name is taken from the record while there is
// one.
QString CIndoorOfferRules::ModelEntry::Model() const { return spec ? spec->GetModelName() : text; }

QString CIndoorOfferRules::ListText(const QString& model)
{
    // QString::remove changes the string in place, hence the copy. It takes out each "_C",
    // wherever it stands: "AB_C" becomes "AB" and "AB_C1" becomes "AB1".
    QString text = model;
    return text.remove(QStringLiteral("_C"));
}

bool CIndoorOfferRules::IsOffered(const CDeviceSpec* spec, int mode, const QString& reference)
{
    // Mode 0 is a new unit, which has no model to keep; in the other modes the reference model
    // stays on offer even when it is no longer sold as new.
    return CComponentOfferRules::IsModelAvailable(spec, mode != 0, reference);
}

bool CIndoorOfferRules::IsAmericanArea(const CSystem* system)
{
    const QString area = ReadSalesRegion();
    // A region that is UL only counts whatever the system says; the mixed region counts only for a
    // system with UL flag 1.
    if (RegionIsUlOnly(area))
        return true;
    return RegionIs(area, kAreaUsaUlAndNonUl) && system && system->GetUlFlag() == 1;
}

bool CIndoorOfferRules::IsOnSinglePortBranchBox(const Context& c)
{
    // Detail mode is left out, so a shown unit is not held to the capacity limit in MapAllows.
    if (c.mode == 2 || !Same(SystemType(c.system), "DLV") || !c.target)
        return false;
    CDevice* parent = c.target->GetParent();
    if (TypeOf(parent) != kDeviceTypeBranchBox)
        return false;
    const CDeviceSpec* spec = parent->GetSpec();
    if (!spec || spec->GetSpecKind() != kSpecBranchBox)
        return false;
    // A first value of 0 marks the single-port box, the reverse of the two-port test in the
    // component rules.
    return static_cast<const CBranchBoxSpec*>(spec)->m_values34[0] == 0.0;
}

std::vector<const CVuvMultiSpec*> CIndoorOfferRules::SelectVuvMultiSpecs(const CSystem* system)
{
    CDevice* root = system ? system->GetRoot() : nullptr;
    CDevice* first = ChildOf(root, 0);
    // The rows depend on the distribution pipe directly below the outdoor unit; any other first
    // child means there are none.
    if (TypeOf(first) != kDeviceTypeDistribution)
        return {};
    CQuorPipingApp* app = QuorApp();
    const CVuvMultiCatalogue* multis = app ? app->GetVuvMultiCatalogue() : nullptr;
    const CDeviceSpec* pipe = first->GetSpec();
    if (!multis || !pipe || pipe->GetSpecKind() != kSpecBranch)
        return {};
    // The outdoor model and the pipe's branch count together pick the rows.
    return multis->SelectSpecs(OutdoorModel(system), static_cast<const CBranchSpec*>(pipe)->m_branchCount);
}

bool CIndoorOfferRules::IsRestrictedDuctModel(const CDeviceSpec* spec)
{
    // One model is singled out by its full name; the lists drop it unless the outdoor unit is one
    // of the duct codes in Survey.
    return spec && Same(spec->GetModelName(), "RONE-P20VMA2-E");
}

bool CIndoorOfferRules::MatchesVuvMultiRows(const CDeviceSpec* spec, const std::vector<const CVuvMultiSpec*>& rows,
                                            const CSystem* system)
{
    if (!spec || spec->GetSpecKind() != kSpecIndoor || rows.empty())
        return false;
    const auto* indoor = static_cast<const CInDoorSpec*>(spec);
    // The UL flag selects which capacity code is read, and the same code is then looked up in the
    // rows.
    const int capacity = indoor->GetCapacityCode(system && system->GetUlFlag() == 1);
    CQuorPipingApp* app = QuorApp();
    const CVuvMultiCatalogue* multis = app ? app->GetVuvMultiCatalogue() : nullptr;
    const CVuvMultiChart* chart = multis ? multis->FindChart(spec->GetModelName()) : nullptr;
    const COutDoorSpec* outdoor = OutdoorOf(system);
    // The chart is a condition of its own: a unit without a chart, or not allowed at the outdoor
    // unit's index, fails even if its capacity stands in a row.
    if (!chart || !outdoor || !chart->IsAllowedAt(outdoor->m_chartIndex))
        return false;
    // One row with the capacity is enough; the function does not look at which other units are
    // already connected.
    for (const CVuvMultiSpec* row : rows)
        if (row->HasCapacity(capacity))
            return true;
    return false;
}

bool CIndoorOfferRules::IsOnWaterBoxSecondBranch(const CSystem* system, const CDevice* target)
{
    CDevice* root = system ? system->GetRoot() : nullptr;
    CDevice* box = ChildOf(root, 0);
    if (TypeOf(box) != kDeviceTypeWaterBox || ChildCountOf(box) < 2 || !target)
        return false;
    // Climbs from the target to the device directly below the box. With children A and B, and C
    // below B, target C climbs to B, which has index 1, so the answer is true; a target below A
    // gives false. A target outside the box, or the box itself, runs out of parents and gives
    // false.
    const CDevice* below = target;
    while (below && below->GetParent() != box)
        below = below->GetParent();
    return below && ChildOf(box, 1) == below;
}

namespace {
// The heat-recovery rules refuse at OK, without a word, a record of a
// refrigerant code other than the current (3) or the older (0) one
// (CRulesQ3::CanConnect): such a record is not offered. Detail runs no rules.
// The unit's own model stays listed, so the list never shows another model
// in its place; the rules still answer at OK.
bool RefusedByHeatRecoveryRules(const QString& systemType, const CDeviceSpec* spec, int mode, const QString& own)
{
    if (mode == 2 || !IsQ3FamilySeries(systemType))
        return false;
    // The exemption is for change mode only; a new unit has no own model to protect.
    if (mode == 1 && !own.isEmpty() && spec->GetModelName() == own)
        return false;
    const int code = system_detail::LeadingInt(spec->m_refrigerant);
    return code != 3 && code != 0;
}
} // namespace

QStringList CIndoorOfferRules::TypeList(const Context& c)
{
    QStringList types;
    const CDeviceSpecCatalogue* cat = GetAppDeviceSpecCatalogue();
    if (!cat || !c.system)
        return types;
    const Survey s(c);
    const CTypeNameTable names;

    // Both start at 0, so these kinds are refused unless the refrigerant code is 3 and the series
    // is one of those below. Without an outdoor record the K heat pump and Q3 families allow them,
    // but "N" does not.
    int hex = 0;
    int booster = 0;
    if (RefrigerantCode(c.system) == 3) {
        if (IsKHeatPumpSeries(s.systemType)) {
            hex = s.outdoor ? HexOrBoosterAllowed(s.outdoor->m_airToWaterHex) : 1;
        } else if (Same(s.systemType, "N")) {
            hex = s.outdoor && HexOrBoosterAllowed(s.outdoor->m_airToWaterHex);
        } else if (IsQ3FamilySeries(s.systemType)) {
            hex = s.outdoor ? HexOrBoosterAllowed(s.outdoor->m_airToWaterHex) : 1;
            booster = s.outdoor ? HexOrBoosterAllowed(s.outdoor->m_airToWaterBooster) : 1;
        }
    }
    const bool waterBranch = IsOnWaterBoxSecondBranch(c.system, c.target);
    ComboMap map;
    // The map is filled for all systems but read only for compact ones that have no rows.
    if (const CIuOuSetSpecList* sets = Combinations())
        sets->CollectBySeriesAndOutdoor(s.systemType, s.outdoorModel, s.network, &map);

    SpecList dlv;
    SpecList tu;
    SpecList records;
    if (s.branchBox)
        cat->FindDlvAndTuIndoorSpecs(c.series, &dlv, &tu);
    else
        records = cat->FindSpecsOfSeries(c.series, kSpecIndoor);

    QStringList shown; // display names, to compare as the list does
    // This is the last type added, not the last one seen, so a refused record does not hide a
    // later record of the same type that passes.
    QString lastType;
    auto add = [&](const CDeviceSpec* spec) {
        types << spec->GetTypeName();
        shown << names.ToDisplayName(spec->GetTypeName());
        lastType = spec->GetTypeName();
    };
    auto listed = [&](const CDeviceSpec* spec) { return shown.contains(names.ToDisplayName(spec->GetTypeName())); };

    auto consider = [&](const CDeviceSpec* spec, bool tuRun) {
        // TU records need only be on offer, suit a branch box and bring a new display name; the
        // UL, map and series rules below are not asked of them.
        if (tuRun) {
            if (IsOffered(spec, c.mode, c.model) && BranchBoxFlag(spec) != 0 && !listed(spec))
                add(spec);
            return;
        }
        if (Same(spec->GetTypeName(), lastType) || !IsOffered(spec, c.mode, c.model))
            return;
        // Types from a box can come from two series, so neighbours are not enough and the whole
        // list is searched, by display name.
        if (s.branchBox && (listed(spec) || BranchBoxFlag(spec) == 0))
            return;
        // Compact systems are settled here. Rows have priority over the map, and none of the
        // checks below, UL included, applies to them.
        if (s.compact) {
            if (!s.rows.empty() ? s.MatchesRows(spec) : s.MapAllows(map, spec))
                add(spec);
            return;
        }
        const QString type = spec->GetTypeName();
        const QString series = spec->GetSeries();
        const int kind = spec->GetItemKind();
        if (!CComponentOfferRules::PassesUlRule(spec, s.ul))
            return;
        // An outdoor flag of 0 rules the type out; any other value lets it through.
        if ((Same(type, kFreshAirType) && s.freshFlag == 0) || (Same(type, kOaUnitType) && s.oaFlag == 0))
            return;
        // The named outdoor models take fresh air units up to code 140: 140 passes and 141 is
        // refused.
        if (s.restrictedOutdoor && Same(type, kFreshAirType) && MetricCode(spec) > 140)
            return;
        if (!s.ductOutdoor && IsRestrictedDuctModel(spec))
            return;
        if ((kind == kHex && !hex) || (kind == kBooster && !booster))
            return;
        // "LH" and "LF" records belong to systems of the same name only.
        if ((Same(series, "LH") && !Same(s.systemType, "LH")) || (Same(series, "LF") && !Same(s.systemType, "LF")))
            return;
        // The second branch of the water connection box takes nothing but these two kinds.
        if (waterBranch && kind != kHex && kind != kBooster)
            return;
        // Comparing the two answers works both ways: an "HVN" system takes only "HVN" records, and
        // other systems take none of them.
        if (Same(series, "HVN") != Same(s.systemType, "HVN"))
            return;
        if (RefusedByHeatRecoveryRules(s.systemType, spec, c.mode, c.model))
            return;
        add(spec);
    };
    // DLV records must come first, as the TU run drops types that are already shown.
    if (s.branchBox) {
        for (const CDeviceSpec* spec : dlv)
            consider(spec, false);
        for (const CDeviceSpec* spec : tu)
            consider(spec, true);
    } else {
        for (const CDeviceSpec* spec : records)
            consider(spec, false);
    }
    return types;
}

// The unit type is taken as given, so the type checks of TypeList, such as the fresh air flag or
// the kHex and kBooster rules, are not repeated here. The own model is c.previousModel, where
// TypeList uses c.model.
std::vector<CIndoorOfferRules::ModelEntry> CIndoorOfferRules::ModelList(const Context& c)
{
    std::vector<ModelEntry> models;
    const CDeviceSpecCatalogue* cat = GetAppDeviceSpecCatalogue();
    if (!cat || !c.system)
        return models;
    const Survey s(c);
    ComboMap map;
    if (const CIuOuSetSpecList* sets = Combinations())
        sets->CollectBySeriesOutdoorAndType(s.systemType, s.outdoorModel, s.network, &map, c.unitType);

    auto listed = [&](const QString& text) {
        for (const ModelEntry& e : models)
            if (e.text == text)
                return true;
        return false;
    };
    auto sizeOk = [&](const QString& text) {
        return MatchesSizeRadios(s.american, c.unitType, text, c.panelRadio, c.staticRadio);
    };
    auto consider = [&](const CDeviceSpec* spec, int run) { // run: 0 plain, 1 DLV, 2 TU
        if (!IsOffered(spec, c.mode, c.previousModel))
            return;
        // Under a branch box the run decides alone: neither the map nor the UL rule is asked. A TU
        // model is dropped when a DLV model already has the same list text.
        if (run != 0) {
            const QString text = ListText(spec->GetModelName());
            if (BranchBoxFlag(spec) == 0 || !sizeOk(text) || (run == 2 && listed(text)))
                return;
            models.push_back({text, spec});
            return;
        }
        // These entries keep the full model name, "_C" included, and the size radios do not filter
        // them.
        if (s.compact) {
            if (!s.rows.empty() ? s.MatchesRows(spec) : s.MapAllows(map, spec))
                models.push_back({spec->GetModelName(), spec});
            return;
        }
        const QString series = spec->GetSeries();
        // Records without a series pass at first. "LH" and "LF" records need a system of the same
        // name, while "DOA" and "HVN" systems let every series through this step.
        const bool seriesOk = series.isEmpty() || (Same(series, "LH") && Same(s.systemType, "LH")) ||
                              (Same(series, "LF") && Same(s.systemType, "LF")) || Same(s.systemType, "DOA") ||
                              Same(s.systemType, "HVN");
        if (!seriesOk || !CComponentOfferRules::PassesUlRule(spec, s.ul))
            return;
        // The limit is the one in TypeList, but it is tested by item kind instead of type name.
        if (s.restrictedOutdoor && spec->GetItemKind() == kFreshAir && MetricCode(spec) > 140)
            return;
        if (IsRestrictedDuctModel(spec) && !s.ductOutdoor)
            return;
        // This narrows the wide pass given above: in an "HVN" system a record with an empty series
        // gets through seriesOk and is refused here.
        if (s.systemType == QLatin1String("HVN") && series != QLatin1String("HVN"))
            return;
        if (RefusedByHeatRecoveryRules(s.systemType, spec, c.mode, c.previousModel))
            return;
        // The radios are matched against the shortened text, the same text the entry will show.
        const QString text = ListText(spec->GetModelName());
        if (!sizeOk(text))
            return;
        models.push_back({text, spec});
    };
    if (s.branchBox) {
        SpecList dlv;
        SpecList tu;
        cat->FindDlvAndTuIndoorSpecsOfType(c.series, &dlv, &tu, c.unitType);
        for (const CDeviceSpec* spec : dlv)
            consider(spec, 1);
        for (const CDeviceSpec* spec : tu)
            consider(spec, 2);
    } else {
        for (const CDeviceSpec* spec : cat->FindSpecsOfSeriesAndType(c.series, kSpecIndoor, c.unitType))
            consider(spec, 0);
    }
    return models;
}

bool CIndoorOfferRules::IsTypeUsable(const Context& c)
{
    const CDeviceSpecCatalogue* cat = GetAppDeviceSpecCatalogue();
    if (!cat || !c.system)
        return false;
    const Survey s(c);
    // Change mode looks at all types of the series, since the user may pick another one; an empty
    // type has the same effect on the query.
    const bool ofType = !c.unitType.isEmpty() && c.mode != 1;
    SpecList records;
    if (s.branchBox) {
        SpecList tu;
        if (ofType)
            cat->FindDlvAndTuIndoorSpecsOfType(c.series, &records, &tu, c.unitType);
        else
            cat->FindDlvAndTuIndoorSpecs(c.series, &records, &tu);
        // The order of the two record sets does not matter here, because the first suitable record
        // ends the search.
        records.insert(records.end(), tu.begin(), tu.end());
    } else {
        records = ofType ? cat->FindSpecsOfSeriesAndType(c.series, kSpecIndoor, c.unitType)
                         : cat->FindSpecsOfSeries(c.series, kSpecIndoor);
    }
    ComboMap map;
    if (const CIuOuSetSpecList* sets = Combinations()) {
        // The map is chosen to match: all types for a change, one type otherwise. Unlike in the
        // lists, the system series is not a key.
        if (c.mode == 1)
            sets->CollectByOutdoor(s.outdoorModel, s.network, &map);
        else
            sets->CollectByOutdoorAndType(s.outdoorModel, s.network, &map, c.unitType);
    }
    const int refrigerant = RefrigerantCode(c.system);
    // Any non-zero area flag counts in this loop and the release state is not asked, so a positive
    // answer does not promise a filled model list.
    for (const CDeviceSpec* spec : records) {
        const int area = IsDeviceSpecAvailableInArea(spec);
        const bool typeOk = c.mode == 1 || Same(spec->GetTypeName(), c.unitType);
        if (s.compact) {
            // When there are rows they decide alone; the map, area and type tests below are not
            // reached.
            if (!s.rows.empty()) {
                if (s.MatchesRows(spec))
                    return true;
                continue;
            }
            const auto it = map.constFind(spec->GetModelName());
            // A network flag of 0 accepts any combination code here, whereas MapAllows requires
            // the two to be equal.
            if (it == map.constEnd() || (s.network != 0 && LeadInt(it.value()) != s.network))
                continue;
            if (area != 0 && typeOk)
                return true;
            continue;
        }
        if (s.branchBox) {
            if (area != 0 && BranchBoxFlag(spec) != 0 && typeOk)
                return true;
            continue;
        }
        const QString series = spec->GetSeries();
        // Records without a series and those of the five named series are general units; the rest
        // are passed over.
        if (!series.isEmpty() && !IsOneOfNoCase(series, {"LH", "LF", "VMQ", "VMK", "HVN"}))
            continue;
        if (!typeOk || area == 0 || !CComponentOfferRules::PassesUlRule(spec, s.ul))
            continue;
        const int kind = spec->GetItemKind();
        // Any refrigerant code but 0 will do at this point, while TypeList asks for 3.
        if (kind == kHex &&
            (refrigerant == 0 || !IsOneOfNoCase(s.systemType, {"K", "Q3", "WK", "WQ3", "ZV", "ZVQ3", "N"})))
            continue;
        if (kind == kBooster && (refrigerant == 0 || !IsQ3FamilySeries(s.systemType)))
            continue;
        // The remaining tests read flags of the outdoor record, so without one a record that got
        // this far is enough.
        if (!s.outdoor)
            return true;
        const QString type = spec->GetTypeName();
        if (Same(type, kFreshAirType) && s.outdoor->m_freshAirIntake == 0)
            continue;
        if (Same(type, kOaUnitType) && s.outdoor->m_value111 == 0)
            continue;
        if (kind == kHex && !HexOrBoosterAllowed(s.outdoor->m_airToWaterHex))
            continue;
        if (kind == kBooster && !HexOrBoosterAllowed(s.outdoor->m_airToWaterBooster))
            continue;
        return true;
    }
    return false;
}

int CIndoorOfferRules::SizeRadioGroup(const CSystem* system, const QString& unitType)
{
    // Both the area and a VRF series are needed; SizeRadiosFromModel and MatchesSizeRadios ask for
    // the area alone.
    if (!IsAmericanArea(system) || !IsVrfSeries(SystemType(system)))
        return kNoSizeRadios;
    switch (ItemTypeNameToKind(unitType)) {
    case kCassette4Way:
        return kPanelRadios;
    case kConcealed:
        return kStaticPressureRadios;
    default:
        return kNoSizeRadios;
    }
}

void CIndoorOfferRules::SizeRadiosFromModel(const CSystem* system, const QString& model, int* panel,
                                            int* staticPressure)
{
    // The outputs are written only when something is recognised, so the caller must set both
    // beforehand. A cassette model touches only the panel value, a concealed one only the static
    // pressure.
    if (!IsAmericanArea(system) || model.isEmpty())
        return;
    const int kind = GetItemKindOfModel(model);
    if (kind == kCassette4Way) {
        *panel = model.contains(QLatin1String("NCMU")) ? 1 : 0;
    } else if (kind == kConcealed) {
        // No mark is contained in another, so a name with "NMHSU" is not caught by "NMSU" and
        // gives 2. The marks and numbers must stay in step with MatchesSizeRadios, or a unit's own
        // radio would filter its model out.
        static const std::pair<const char*, int> marks[] = {{"NMLU", 0}, {"NMSU", 0}, {"NMHU", 2},
                                                            {"NMHSU", 2}, {"NMAU", 1}, {"NMU", 1}};
        for (const auto& [mark, radio] : marks)
            if (model.contains(QLatin1String(mark))) {
                *staticPressure = radio;
                return;
            }
    }
}

bool CIndoorOfferRules::MatchesSizeRadios(bool american, const QString& unitType, const QString& text, int panel,
                                          int staticPressure)
{
    if (!american)
        return true;
    auto has = [&](const char* mark) { return text.contains(QLatin1String(mark)); };
    switch (ItemTypeNameToKind(unitType)) {
    case kCassette4Way:
        // The two answers must agree: panel 1 wants the "NCMU" mark, and any other value wants
        // names without it.
        return has("NCMU") == (panel == 1);
    case kConcealed:
        switch (staticPressure) {
        case 0:
            return has("NMLU") || has("NMSU");
        case 1:
            return has("NMAU") || has("NMU");
        case 2:
            return has("NMHU") || has("NMHSU");
        // A value outside 0 to 2 means no choice, and all models of the type stay listed.
        default:
            return true;
        }
    default:
        return true;
    }
}
