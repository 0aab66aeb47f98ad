/*
 * Decides which catalogue records the controller, branch box and branch dialogs may offer for a
 * series and system. The controller and box lists fetch records by series or kind, pass them
 * through the shared availability and UL rules plus rules of their own, and collect names in the
 * order fetched. Branch types take two steps: MakeBranchContext reads the system once, then
 * IsBranchOffered judges records against that context. Nothing is kept between calls, so an answer
 * follows the catalogue and device tree as they are at that moment.
 */
#include "dialogs/ComponentOfferRules.h"

#include "catalogue/BranchBoxSpec.h"
#include "catalogue/BranchSpec.h"
#include "catalogue/CatalogueArea.h"
#include "catalogue/CatalogueLookup.h"
#include "catalogue/DVcontrollerParentSpec.h"
#include "catalogue/DVcontrollerSlaveSpec.h"
#include "catalogue/DeviceSpecCatalogue.h"
#include "catalogue/OutDoorSpec.h"
#include "catalogue/SeriesPredicates.h"
#include "model/Device.h"
#include "model/DeviceTypeCode.h"
#include "catalogue/ItemKind.h"
#include "systems/System.h"

namespace {

using SpecList = CDeviceSpecCatalogue::SpecList;

bool Same(const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) == 0; }
bool Same(const QString& a, const char* b) { return a.compare(QLatin1String(b), Qt::CaseInsensitive) == 0; }

// The UL text read as the number it starts with, as the catalogue compares it.
int UlNumber(const CDeviceSpec* spec)
{
    // Digits are read up to the first other character: "12A" gives 12, and a text without leading
    // digits gives 0, so a record with an empty text matches a system flag of 0. The bound on v
    // ends the loop long before a long digit string could overflow it.
    const QString t = spec->m_ulFlag.trimmed();
    int i = 0;
    bool negative = false;
    if (i < t.size() && (t[i] == QLatin1Char('-') || t[i] == QLatin1Char('+')))
        negative = t[i++] == QLatin1Char('-');
    long long v = 0;
    for (; i < t.size() && t[i].isDigit() && v < 1000000000; ++i)
        v = v * 10 + t[i].digitValue();
    return int(negative ? -v : v);
}

SpecList SeriesRecords(const QString& series, int specKind)
{
    const CDeviceSpecCatalogue* cat = GetAppDeviceSpecCatalogue();
    return cat ? cat->FindSpecsOfSeries(series, specKind) : SpecList();
}

SpecList SeriesTypeRecords(const QString& series, int specKind, const QString& unitType)
{
    const CDeviceSpecCatalogue* cat = GetAppDeviceSpecCatalogue();
    return cat ? cat->FindSpecsOfSeriesAndType(series, specKind, unitType) : SpecList();
}

int DoaFlag(const CDeviceSpec* spec)
{
    // The kind must be tested before the cast; records of other kinds count as not flagged.
    return spec->GetSpecKind() == kSpecDvParent ? static_cast<const CDVcontrollerParentSpec*>(spec)->m_outdoorAirLayout
                                                : 0;
}

// The cast is unchecked, so the record must be a branch box. Both callers take theirs from
// FindSpecsOfKind(kSpecBranchBox).
bool TwoPortBox(const CDeviceSpec* spec) { return static_cast<const CBranchBoxSpec*>(spec)->m_values34[0] != 0.0; }

// No system gives an empty name, which equals none of the series names tested below.
QString SystemSeries(CSystem* system) { return system ? system->GetTypeName() : QString(); }

} // namespace

bool CComponentOfferRules::IsModelAvailable(const CDeviceSpec* spec, bool ownModelAllowed, const QString& ownModel)
{
    if (!spec)
        return false;
    const int area = IsDeviceSpecAvailableInArea(spec);
    const bool released = CDeviceSpecCatalogue::IsReleased(spec) != 0;
    if (area == 1 && released)
        return true;
    // Area flag 1 gets here only when the record is not released. The own model is compared with
    // case, and an empty own model matches nothing, so a new unit without a model cannot pick up a
    // kept record.
    if (area == 2 || (area != 0 && !released))
        return ownModelAllowed && !ownModel.isEmpty() && spec->GetModelName() == ownModel;
    // Left over are area flag 0 and released records whose flag is neither 1 nor 2.
    return false;
}

bool CComponentOfferRules::PassesUlRule(const CDeviceSpec* spec, int systemUl)
{
    return spec && (systemUl == -1 || UlNumber(spec) == systemUl);
}

bool CComponentOfferRules::PassesParentSeriesFilter(const CDeviceSpec* spec, const QString& systemSeries)
{
    // The record must not be null. Each named series returns at once, so the exclusion of kind 129
    // at the end does not reach "DOA" or "ZVQ3" systems.
    const int kind = spec->GetItemKind();
    if (Same(systemSeries, "DOA"))
        return DoaFlag(spec) != 0;
    if (Same(systemSeries, "ZVQ3"))
        return kind != 89;
    if (Same(systemSeries, "HVN"))
        return kind == 129;
    return kind != 129;
}

QStringList CComponentOfferRules::ParentTypes(const QString& series, const QString& systemSeries, int ul,
                                              bool ownModelAllowed, const QString& ownModel)
{
    QStringList types;
    for (const CDeviceSpec* spec : SeriesRecords(series, kSpecDvParent)) {
        const QString type = spec->GetTypeName();
        // The comparison is with the last type accepted, not the last one seen: when the first
        // record of a type is refused, a later record of that type can still bring it into the
        // list. Equal types must be neighbours in the catalogue to be listed once.
        if (!types.isEmpty() && Same(type, types.last()))
            continue;
        if (IsModelAvailable(spec, ownModelAllowed, ownModel) && PassesUlRule(spec, ul) &&
            PassesParentSeriesFilter(spec, systemSeries))
            types.append(type);
    }
    return types;
}

QStringList CComponentOfferRules::ParentModels(const QString& series, const QString& unitType, int ul,
                                               bool ownModelAllowed, const QString& ownModel, bool doaOnly)
{
    QStringList models;
    // Here the DOA flag is asked for only on request; the other series filters of ParentTypes are
    // not applied, as the unit type is already given.
    for (const CDeviceSpec* spec : SeriesTypeRecords(series, kSpecDvParent, unitType))
        if (IsModelAvailable(spec, ownModelAllowed, ownModel) && PassesUlRule(spec, ul) && (!doaOnly || DoaFlag(spec)))
            models.append(spec->GetModelName());
    return models;
}

QString CComponentOfferRules::FirstParentType(const QString& series)
{
    const SpecList records = SeriesRecords(series, kSpecDvParent);
    return records.empty() ? QString() : records.front()->GetTypeName();
}

bool CComponentOfferRules::IsControllerTypeUnavailable(int specKind, const QString& series, const QString& unitType,
                                                       const QString& model, int ul)
{
    const SpecList records =
        unitType.isEmpty() ? SeriesRecords(series, specKind) : SeriesTypeRecords(series, specKind, unitType);
    // One passing record settles the answer. The own model is always allowed here, so a kept
    // record counts when it is the given model; with an empty model only released records of the
    // area count.
    for (const CDeviceSpec* spec : records)
        if (Same(spec->GetTypeName(), unitType) && IsModelAvailable(spec, true, model) && PassesUlRule(spec, ul))
            return false;
    return true;
}

const CDeviceSpec* CComponentOfferRules::OutdoorRecord(CSystem* system)
{
    CDevice* root = system ? system->GetRoot() : nullptr;
    CDeviceSpec* spec = root ? root->GetSpec() : nullptr;
    // The kind test is what lets callers cast the result to COutDoorSpec without a test of their
    // own.
    return spec && spec->GetSpecKind() == kSpecOutdoor ? spec : nullptr;
}

bool CComponentOfferRules::ExcludesRestrictedSubControllers(CSystem* system)
{
    if (!Same(SystemSeries(system), "WQ3"))
        return false;
    const CDeviceSpec* outdoor = OutdoorRecord(system);
    // Without an outdoor record there is nothing to judge by, so nothing is left out.
    if (!outdoor)
        return false;
    switch (outdoor->GetItemKind()) {
    case 136: case 137: case 138: case 139: case 146: case 147:
        return false;
    default:
        return true;
    }
}

QStringList CComponentOfferRules::SlaveModels(const QString& series, CSystem* system, int ul, bool ownModelAllowed,
                                              const QString& ownModel)
{
    // The system's answer is the same for the whole list, so it is worked out once before the
    // loop.
    const bool restrict = ExcludesRestrictedSubControllers(system);
    QStringList models;
    for (const CDeviceSpec* spec : SeriesRecords(series, kSpecDvSlave)) {
        if (!IsModelAvailable(spec, ownModelAllowed, ownModel) || !PassesUlRule(spec, ul))
            continue;
        // The cast holds because the records were fetched with kSpecDvSlave.
        if (restrict && static_cast<const CDVcontrollerSlaveSpec*>(spec)->m_outdoorRestriction != 0)
            continue;
        models.append(spec->GetModelName());
    }
    return models;
}

bool CComponentOfferRules::NeedsTwoPortBox(CDevice* box)
{
    // A missing box or child list means no two-port joint, so boxes of both sorts stay on offer.
    CDeviceArray* children = box ? box->GetChildren() : nullptr;
    if (!children)
        return false;
    for (CDevice* child : *children)
        if (child && child->GetTwoPortJoint())
            return true;
    return false;
}

bool CComponentOfferRules::IsBranchBoxUnavailable(CSystem* system, CDevice* box)
{
    const CDeviceSpecCatalogue* cat = GetAppDeviceSpecCatalogue();
    const QString series = SystemSeries(system);
    // An absent system has an empty series and leaves here, which is why system can be used
    // without a test below.
    if (!cat || !(Same(series, "N") || Same(series, "DLV")))
        return true;
    const int ul = system->GetUlFlag();
    const bool twoPort = NeedsTwoPortBox(box);
    for (const CDeviceSpec* spec : cat->FindSpecsOfKind(kSpecBranchBox)) {
        // This asks only for a non-zero area flag, while BranchBoxModels applies the full
        // availability rule. A record with area flag 2 therefore counts here, yet is listed there
        // only as the unit's own model.
        if (IsDeviceSpecAvailableInArea(spec) != 0 && PassesUlRule(spec, ul) && (!twoPort || TwoPortBox(spec)) &&
            Same(spec->GetSeries(), series))
            return false;
    }
    return true;
}

QStringList CComponentOfferRules::BranchBoxModels(CSystem* system, CDevice* box, bool ownModelAllowed,
                                                  const QString& ownModel)
{
    QStringList models;
    const CDeviceSpecCatalogue* cat = GetAppDeviceSpecCatalogue();
    if (!cat)
        return models;
    const QString series = SystemSeries(system);
    // The series has to match only in "N" and "DLV" systems; in other series, or without a system,
    // boxes of all series pass this test.
    const bool ownSeries = Same(series, "N") || Same(series, "DLV");
    // With no system the UL flag counts as unset, and PassesUlRule lets the records through.
    const int ul = system ? system->GetUlFlag() : -1;
    const bool twoPort = NeedsTwoPortBox(box);
    for (const CDeviceSpec* spec : cat->FindSpecsOfKind(kSpecBranchBox)) {
        if (IsModelAvailable(spec, ownModelAllowed, ownModel) && PassesUlRule(spec, ul) &&
            (!twoPort || TwoPortBox(spec)) && (!ownSeries || Same(spec->GetSeries(), series)))
            models.append(spec->GetModelName());
    }
    return models;
}

int CComponentOfferRules::BranchBoxLastAddress(const QString& model)
{
    const CDeviceSpecCatalogue* cat = GetAppDeviceSpecCatalogue();
    const CDeviceSpec* spec = cat ? cat->FindByModel(model) : nullptr;
    // An unknown model and a model of another kind both answer -1, which cannot be taken for an
    // address.
    if (!spec || spec->GetSpecKind() != kSpecBranchBox)
        return -1;
    // The result is the highest start address at which the whole block still ends at 50. A box
    // with 5 addresses gives 46 and then takes 46 to 50.
    return 51 - spec->GetAddressCount();
}

CComponentOfferRules::BranchContext CComponentOfferRules::MakeBranchContext(CSystem* system, const QString& series,
                                                                            int outdoorBranchLimit,
                                                                            int headerLimitCheck)
{
    BranchContext c;
    c.series = series;
    c.outdoorBranchLimit = outdoorBranchLimit;
    c.headerLimitCheck = headerLimitCheck;
    // OutdoorRecord yields null or an outdoor record, and IsBranchOffered relies on that for its
    // cast. A context filled by hand must keep the same rule.
    c.outdoor = OutdoorRecord(system);
    CDevice* root = system ? system->GetRoot() : nullptr;
    CDeviceArray* children = root ? root->GetChildren() : nullptr;
    // Only the first child is looked at; a water connection box in a later place does not set the
    // flag.
    c.waterBox = children && !children->empty() && children->front() &&
                 children->front()->GetDeviceType() == kDeviceTypeWaterBox;
    return c;
}

bool CComponentOfferRules::IsBranchOffered(const CDeviceSpec* spec, const BranchContext& c)
{
    if (!spec || spec->GetSpecKind() != kSpecBranch)
        return false;
    const int kind = spec->GetItemKind();
    const bool header = IsHeaderKind(kind) != 0;
    // Other items of the branch kind, neither joints nor headers, are refused before any series
    // rule.
    if (!IsBranchKind(kind) && !header)
        return false;
    const auto* branch = static_cast<const CBranchSpec*>(spec);
    // The limit holds for joints and headers alike. The context's default of -1 refuses any count
    // of 0 or more, so a "TU" caller has to set a real limit.
    if (Same(c.series, "TU"))
        return branch->m_branchCount <= c.outdoorBranchLimit;
    if (Same(c.series, "K") || Same(c.series, "WK")) {
        // The capacity rule touches headers only, and only when the caller asks for it and an
        // outdoor record is known; otherwise the record is offered.
        if (header && c.headerLimitCheck && c.outdoor) {
            const int limit = branch->m_jointValue3;
            const int capacity = static_cast<const COutDoorSpec*>(c.outdoor)->m_capacity;
            // A limit of 0 means no limit, and the limit itself is still allowed: with a limit of
            // 280, a capacity of 280 passes and 300 is refused.
            if (limit != 0 && capacity > limit)
                return false;
        }
        return true;
    }
    // In this family joints are offered freely, but headers need the water connection box at the
    // outdoor unit.
    if (IsQ3FamilySeries(c.series))
        return !header || c.waterBox;
    return true;
}

QStringList CComponentOfferRules::BranchTypes(const BranchContext& c)
{
    QStringList types;
    QString previous;
    bool first = true;
    for (const CDeviceSpec* spec : SeriesRecords(c.series, kSpecBranch)) {
        // Records outside the area are skipped before previous is set, so they do not take part in
        // the runs.
        if (IsDeviceSpecAvailableInArea(spec) == 0)
            continue;
        const QString type = spec->GetTypeName();
        const bool repeated = !first && Same(type, previous);
        // previous is set before the offer rules are asked, so the first record of the area speaks
        // for its whole run. If it is refused, later records of the same type are not tried,
        // unlike in ParentTypes.
        previous = type;
        first = false;
        if (!repeated && IsBranchOffered(spec, c))
            types.append(type);
    }
    return types;
}

int CComponentOfferRules::BranchUnavailableMessage(const BranchContext& c, int mode, const QString& unitType)
{
    QString previous;
    bool first = true;
    const bool tu = Same(c.series, "TU");
    for (const CDeviceSpec* spec : SeriesRecords(c.series, kSpecBranch)) {
        // The area is not asked here, so the first record of a run may be another one than in
        // BranchTypes.
        const QString type = spec->GetTypeName();
        const bool repeated = !first && Same(type, previous);
        previous = type;
        first = false;
        if (repeated)
            continue;
        // The check is cleared in a copy, which leaves the caller's context as it was. A header
        // too small for the outdoor capacity thus still counts as a qualifying type.
        BranchContext judged = c;
        judged.headerLimitCheck = 0; // rule 3 is not asked here
        if (!IsBranchOffered(spec, judged))
            continue;
        // In detail mode a "TU" unit needs its own type, compared with case; another qualifying
        // type does not help it.
        if (tu && mode == 2 && type != unitType)
            continue;
        return 0;
    }
    return mode == 2 ? 471 : 239;
}

QString CComponentOfferRules::FirstBranchModel(const QString& series, const QString& unitType)
{
    const SpecList records = SeriesTypeRecords(series, kSpecBranch, unitType);
    return records.empty() ? QString() : records.front()->GetModelName();
}

bool CComponentOfferRules::UsesReplacementPipeRows(CSystem* system)
{
    if (!IsZvFamilySeries(SystemSeries(system)))
        return false;
    const CDeviceSpec* outdoor = OutdoorRecord(system);
    // The cast rests on OutdoorRecord having tested the kind.
    return outdoor && static_cast<const COutDoorSpec*>(outdoor)->m_replacementPipeCheck != 0;
}

bool CComponentOfferRules::HidesBranchPipeRows(CSystem* system, const QString& series, CDevice* branch)
{
    // Rows of sizes that mean nothing without a system stay hidden.
    if (series.isEmpty() || !system)
        return true;
    // Both the series passed in and the system's own series must be of the ZV family, since
    // UsesReplacementPipeRows tests the latter itself.
    if (!IsZvFamilySeries(series) || !UsesReplacementPipeRows(system))
        return true;
    CDevice* parent = branch ? branch->GetParent() : nullptr;
    // A parent is found only through a branch, so branch is not null once parent is set. Without a
    // parent the rows are shown.
    return parent && parent->GetDeviceType() == kDeviceTypeMainController && branch->GetPortFlag() != 0;
}

QStringList CComponentOfferRules::SimpleBranchTypes(const QString& series)
{
    QStringList types;
    // No area, release or UL rule is applied: the chooser shows the types of all the series'
    // branch records.
    for (const CDeviceSpec* spec : SeriesRecords(series, kSpecBranch)) {
        const QString type = spec->GetTypeName();
        if (types.isEmpty() || !Same(type, types.last()))
            types.append(type);
    }
    return types;
}

QStringList CComponentOfferRules::MultiDistributionModels(const QString& series)
{
    QStringList models;
    // The type name is the catalogue's own text and must match it; a display name would find
    // nothing. Like SimpleBranchTypes, this list is unfiltered.
    for (const CDeviceSpec* spec :
         SeriesTypeRecords(series, kSpecBranch, QStringLiteral("Multi-distribution pipe")))
        models.append(spec->GetModelName());
    return models;
}
