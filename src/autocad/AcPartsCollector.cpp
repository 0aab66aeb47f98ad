/*
 * Gathers the texts that the piping list numbers, by walking the project's systems and adding each
 * text to the table. Collect empties the table and then runs four passes: parts at the outdoor
 * units, the reducer, the device trees, and the joints at branch controllers. The table gives a
 * text its number when it first arrives and ignores repeats, so the order of the passes and of the
 * walk inside them decides the symbols. Pipe sizes are held back for replacement systems, while
 * joints are still listed.
 */
#include "autocad/AcPartsCollector.h"

#include "services/QuorPipingApp.h"
#include "autocad/AcPipingListTable.h"
#include "document/AllSystemsInView.h"
#include "document/ControlPredicates.h"
#include "autocad/DrawingColumns.h"
#include "calclib/interface/Corvalis.h"
#include "systems/SystemFamily.h"
#include "catalogue/CatalogueLookup.h"
#include "catalogue/InDoorSpec.h"
#include "catalogue/OutDoorSpec.h"
#include "catalogue/PackagedUnitCatalogue.h"
#include "catalogue/SeriesPredicates.h"
#include "catalogue/SetsubiVuvSpec.h"
#include "document/Project.h"
#include "document/ProjectProperty.h"
#include "framework/Exceptions.h"
#include "model/Device.h"
#include "model/DeviceDepthPriIterator.h"
#include "model/DeviceFilter.h"
#include "model/DeviceTypeCode.h"
#include "model/IndoorDevice.h"
#include "model/JointDevice.h"
#include "model/ModelServices.h"
#include "model/OutdoorAttribute.h"
#include "model/PipeDevice.h"
#include "model/PipeJointDevice.h"
#include "systems/System.h"

namespace {

bool InList(int code, std::initializer_list<int> list)
{
    return std::find(list.begin(), list.end(), code) != list.end();
}

// Compares the whole name without regard to case, so "ZV" does not match "ZVQ3"; each family has
// to be named on its own.
bool TypeIs(const CSystem* s, const char* name)
{
    return s->GetTypeName().compare(QLatin1String(name), Qt::CaseInsensitive) == 0;
}

// Null for a missing system or root, and for a root whose specification is not an outdoor record;
// callers test for it.
const COutDoorSpec* OutdoorSpec(CSystem* s)
{
    CDevice* root = s ? s->GetRoot() : nullptr;
    return root ? dynamic_cast<const COutDoorSpec*>(root->GetSpec()) : nullptr;
}

const CSetsubiVuvSpec* SetOf(const QString& model)
{
    CPackagedUnitCatalogue* c = GetPackagedUnitCatalogue();
    return c ? c->FindByModel(model) : nullptr;
}

// Empty when the device or its specification is missing; the table drops empty texts, so such a
// device gets no symbol.
QString ModelOf(CDevice* d)
{
    const CDeviceSpec* spec = d ? d->GetSpec() : nullptr;
    return spec ? spec->GetModelName() : QString();
}

// Without the application, or when the setting cannot be read, sizes are metric.
bool InchSetting()
{
    int inch = 0;
    return QuorApp() && QuorApp()->GetUnitInch(&inch) && inch != 0;
}

// In metric, 9.52 and 15.88 give "9.52 / 15.88", and 12.7 and 28.58 give "12.7 / 28.58". The whole
// pair is one text and so takes one symbol.
QString PairText(double a, double b)
{
    const bool inch = InchSetting();
    auto one = [inch](double v) { return inch ? model_services::FormatPipeSizeInch(v) : CAcPartsCollector::FormatTrimmed(v); };
    return one(a) + QStringLiteral(" / ") + one(b);
}

using SizeText = void (CPipeDevice::*)(QString&);

// The member pointer lets the caller pick which of the pipe's size texts to read, and turns the
// output parameter into a return value.
QString Size(CPipeDevice* pipe, SizeText f)
{
    QString text;
    (pipe->*f)(text);
    return text;
}

} // namespace

QString CAcPartsCollector::FormatTrimmed(double value)
{
    QString text = QString::asprintf("%.2f", value);
    // At most one zero goes, so 6.35 stays as it is and one decimal is left in any case.
    if (text.endsWith(QLatin1Char('0')))
        text.chop(1);
    return text;
}

bool CAcPartsCollector::SkipsSizes(const CSystem* system) const
{
    return replacement && IsZvFamilySystem(system);
}

void CAcPartsCollector::AddReducer(CAcPipingListTable* table)
{
    table->AddJoint(QStringLiteral("Reducer"));
}

void CAcPartsCollector::AddPipeSize(CAcPipingListTable* table, const QString& text)
{
    table->AddPipeSize(text);
}

void CAcPartsCollector::Collect(CProject* project, CAcPipingListTable* table)
{
    // Numbering starts afresh with each call; symbols read from an earlier filling no longer hold.
    table->Reset();
    // The outdoor parts go in first and so take the lowest numbers. Moving a pass renumbers the
    // list.
    CollectOutdoorParts(project, table);
    CollectReducer(project, table);
    for (int i = 0, n = project->GetSystemCount(); i < n; ++i) {
        CSystem* s = project->GetSystem(i);
        s->Recalculate(nullptr, 0);
        // A variable is needed because the walk takes the flag by reference and hands the same one
        // down to all levels.
        int sizes = SkipsSizes(s) ? 0 : 1;
        CollectDeviceParts(s->GetRoot(), table, sizes);
    }
    CollectBranchControllerJoints(project, table);
}

void CAcPartsCollector::CollectOutdoorParts(CProject* project, CAcPipingListTable* table)
{
    for (int i = 0, n = project->GetSystemCount(); i < n; ++i) {
        CSystem* s = project->GetSystem(i);
        CDevice* root = s->GetRoot();
        const COutDoorSpec* spec = OutdoorSpec(s);
        if (!root || !spec || !drawing_columns::HasDistributor(*spec))
            continue;
        const int code = drawing_columns::PageCode(s);
        QString kitModel = spec->GetModelName();
        if (code == 28) {
            // For code 28 the set's first component stands in for the set, both in the distributor
            // test and in the kit lookup below. When no outdoor record is found for the component,
            // the system is still listed.
            const CSetsubiVuvSpec* set = SetOf(spec->GetModelName());
            const QString component = set ? set->GetFirstListName(0) : QString();
            const auto* part = dynamic_cast<const COutDoorSpec*>(FindDeviceSpecOfKind(component, kSpecOutdoor));
            if (part && !drawing_columns::HasDistributor(*part))
                continue;
            kitModel = component;
        }
        CPipeArray* pipes = root->GetPipes();
        // The size texts below are read from the first pipe, so a unit without one stops the whole
        // collection with an exception; the table then keeps what was added so far.
        if (!pipes || pipes->empty() || !pipes->front())
            throw CInvalidArgException(QStringLiteral("outdoor unit without a pipe"));
        CPipeDevice* pipe = pipes->front().get();
        // These two codes have a single combined size text and list neither separate sizes nor
        // kits.
        if (code == 122 || code == 127) {
            AddPipeSize(table, Size(pipe, &CPipeDevice::GetOutdoorPipeSizeText));
            continue;
        }
        const bool sizes = !SkipsSizes(s);
        if (sizes) {
            // Codes 137, 139 and 147 give no gas size here; their gas text comes from the second
            // pair further down.
            if (!InList(code, {137, 139, 147}))
                AddPipeSize(table, Size(pipe, &CPipeDevice::GetOutdoorGasSizeText));
            AddPipeSize(table, Size(pipe, &CPipeDevice::GetOutdoorLiquidSizeText));
        }
        // These codes take a plain distributor instead of twinning kits, so they leave before the
        // kit lookup.
        if (code == 13 || code == 53) {
            AddPipeSize(table, Size(pipe, &CPipeDevice::GetOutdoorLiquidSizeText2));
            table->AddJoint(QStringLiteral("Distributor"));
            continue;
        }
        // Other codes are done after their first pair of sizes.
        if (!InList(code, {28, 62, 63, 79, 84, 85, 132, 133, 137, 139, 142, 143, 147, 179, 184, 185, 187, 188, 192,
                           193, 232, 233, 279, 281, 302, 303, 305, 306, 315}))
            continue;
        if (sizes) {
            AddPipeSize(table, Size(pipe, &CPipeDevice::GetOutdoorLiquidSizeText2));
            AddPipeSize(table, Size(pipe, &CPipeDevice::GetOutdoorGasSizeText2));
            // These codes have a third and a fourth pair of sizes besides the second.
            if (InList(code, {63, 85, 133, 143, 185, 188, 193, 233, 303, 306})) {
                AddPipeSize(table, Size(pipe, &CPipeDevice::GetOutdoorLiquidSizeText3));
                AddPipeSize(table, Size(pipe, &CPipeDevice::GetOutdoorGasSizeText3));
                AddPipeSize(table, Size(pipe, &CPipeDevice::GetOutdoorLiquidSizeText4));
                AddPipeSize(table, Size(pipe, &CPipeDevice::GetOutdoorGasSizeText4));
            }
        }
        // Kit columns count from 1, and a column without a model is passed over. Kits are joints,
        // so they are listed even when the sizes are skipped.
        for (int column = 1, kits = GetTwinningKitCount(kitModel); column <= kits; ++column) {
            QString kit;
            if (GetTwinningKitModel(kitModel, &kit, column))
                table->AddJoint(kit);
        }
    }
}

void CAcPartsCollector::CollectReducer(CProject* project, CAcPipingListTable* table)
{
    for (int i = 0, n = project->GetSystemCount(); i < n; ++i) {
        CSystem* s = project->GetSystem(i);
        const QString type = s->GetTypeName();
        const COutDoorSpec* spec = OutdoorSpec(s);
        int needs = 0;
        if (IsKFamilySeries(type))
            needs = NeedsReducerForSingleUnit(s, table);
        else if (IsQ3FamilySeries(type))
            needs = NeedsReducerAtPort(s);
        else if (TypeIs(s, "DOA") && spec && spec->GetSeries() == QLatin1String("VMK"))
            needs = NeedsReducerForSingleUnit(s, table);
        // The reducer has one symbol for the whole project, so the search ends at the first system
        // that needs it and later systems are not tested.
        if (needs) {
            AddReducer(table);
            return;
        }
    }
}

// Looks for a branch controller port whose load is small enough to need a reducer. The limit
// depends on the refrigerant setting and the UL flag, and the limit itself still counts: with 50,
// a port summing to 50 needs a reducer and one summing to 51 does not.
int CAcPartsCollector::NeedsReducerAtPort(CSystem* system)
{
    const CProject* project = system->GetProject();
    const CProjectProperty* property = project ? project->GetProjectProperty() : nullptr;
    const bool ul = system->GetUlFlag() == 1;
    const int limit = property && property->m_refrigerant == 3 ? (ul ? 18 : 50) : (ul ? 16 : 40);
    CDeviceDepthPriIterator walk(system->GetRoot());
    // The type codes are single bits, so one mask selects all three kinds of controller.
    CDeviceFilter controllers(kDeviceTypeMainController | kDeviceTypeSubController | kDeviceTypeSingleController,
                              &walk);
    while (CDevice* c = controllers.Next()) {
        if (!c->HasChildren() || !c->GetChildren())
            continue;
        for (CDevice* child : *c->GetChildren()) {
            // Caps and empty ports carry no unit and must not ask for a reducer.
            if (!child || (child->GetDeviceType() & (kDeviceTypeCap | kDeviceTypeEmpty)))
                continue;
            if (SumCapacityIndex(child) <= limit)
                return 1;
        }
    }
    return 0;
}

// Returns 1 when the system's only indoor unit has other connection diameters than the outdoor
// unit. It may also add a pipe size to the table, so it is more than a test and its place in the
// order of calls matters.
int CAcPartsCollector::NeedsReducerForSingleUnit(CSystem* system, CAcPipingListTable* table)
{
    if (system->HasSingleDistributionPipe() || system->CountIndoorUnits() != 1)
        return 0;
    CDeviceDepthPriIterator walk(system->GetRoot());
    CDeviceFilter indoor(kDeviceTypeIndoor, &walk);
    CDevice* unit = indoor.Next();
    const COutDoorSpec* outdoor = OutdoorSpec(system);
    const auto* spec = unit ? dynamic_cast<const CInDoorSpec*>(unit->GetSpec()) : nullptr;
    if (!outdoor || !spec)
        return 0;
    // The indoor record holds one pair of connection diameters, read for
    // the replacement line too.
    if (outdoor->m_liquid1 == spec->m_liquidDiameter && outdoor->m_gas1 == spec->m_gasDiameter)
        return 0;
    if (!SkipsSizes(system) && unit->GetParent()) {
        // A temporary pipe from the parent to the unit serves only to work out the size text; it
        // goes away with this block.
        CPipeDevice pipe(system, unit->GetParent(), unit, 0);
        QString text;
        pipe.GetPipeSizeText(text);
        AddPipeSize(table, text);
    }
    return 1;
}

// Lists the device's own part, then the sizes of its outgoing pipes, then does the same for its
// children. Devices without children return at once, since the pipe that feeds them was listed at
// their parent.
void CAcPartsCollector::CollectDeviceParts(CDevice* device, CAcPipingListTable* table, int& pipeSizes)
{
    if (!device || !device->HasChildren() || !device->GetChildren())
        return;
    CSystem* system = device->GetSystem();
    const int type = device->GetDeviceType();
    switch (type) {
    case kDeviceTypeHeader:
        // Only the exact type ZV is left out; headers of ZVQ3 systems are listed.
        if (system && !TypeIs(system, "ZV"))
            table->AddHeader(ModelOf(device));
        break;
    case kDeviceTypeJoint: {
        CPipeDevice* feed = device->GetUpstreamPipe();
        // A joint whose feeding pipe carries the port flag is listed by its kit models, and only
        // in Q3 or WQ3 systems with a restricted outdoor code. Otherwise the joint's own model is
        // used, except in the three types named below.
        if (feed && feed->m_nPortFlag) {
            if (system && (TypeIs(system, "Q3") || TypeIs(system, "WQ3"))
                && IsRestrictedOutdoorCode(drawing_columns::PageCode(system)))
                if (auto* joint = dynamic_cast<CJointDevice*>(device))
                    table->AddJoint(joint->GetJointKitModels());
        } else if (system && !TypeIs(system, "ZV") && !TypeIs(system, "ZVQ3") && !TypeIs(system, "HVN")) {
            table->AddJoint(ModelOf(device));
        }
        break;
    }
    case kDeviceTypeRootBranch:
        table->AddJoint(QStringLiteral("BQJ-S65"));
        break;
    case kDeviceTypeDistribution:
        table->AddJoint(ModelOf(device));
        break;
    default:
        break;
    }
    CDeviceArray& children = *device->GetChildren();
    if (pipeSizes) {
        const CSetsubiVuvSpec* set = type == kDeviceTypeOutdoor ? SetOf(ModelOf(device)) : nullptr;
        // A set of layout 2 takes its sizes from the outdoor attributes, one pair for the main
        // line and one for the circuit, instead of from its pipes. The return also ends the walk
        // here, so its children are not visited.
        if (set && drawing_columns::SetLayout(*set) == 2) {
            const CDeviceAttribute* a = device->Attribute();
            const auto* oa = dynamic_cast<const COutDoorAttribute*>(a);
            if (a)
                AddPipeSize(table, PairText(a->m_dLiquidSize, a->m_dGasSize));
            if (oa)
                AddPipeSize(table, PairText(oa->m_dCircuitLiquidSize, oa->m_dCircuitGasSize));
            return;
        }
        CPipeArray* pipes = device->GetPipes();
        // In HVN systems the pipes beyond the outdoor unit carry water and get "W" symbols, while
        // the outdoor unit's own pipes stay among the "P" sizes.
        const bool water = system && TypeIs(system, "HVN") && type != kDeviceTypeOutdoor;
        for (size_t i = 0; pipes && i < pipes->size(); ++i) {
            CPipeDevice* pipe = (*pipes)[i].get();
            if (!pipe || pipe->m_bDotted)
                continue;
            CDevice* end = pipe->GetFedDevice();
            CPipeDevice* sized = pipe;
            // A pipe joint is itself a pipe device; when the pipe ends in one, the size text is
            // taken from the joint.
            if (end && (end->GetDeviceType() & (kDeviceTypePipeJoint | kDeviceTypePipeJoint4)))
                if (auto* jointPipe = dynamic_cast<CPipeDevice*>(end))
                    sized = jointPipe;
            QString text;
            sized->GetPipeSizeText(text);
            if (text.isEmpty())
                continue;
            if (water)
                table->AddWaterPipe(text);
            else
                AddPipeSize(table, text);
        }
    }
    // Children follow in port order after the device's own pipes, so numbers run depth first from
    // the root. Null children are caught by the check at the top.
    for (CDevice* c : children)
        CollectDeviceParts(c, table, pipeSizes);
}

// Adds the fixed joint models for two-port connections, which the tree walk does not list. The
// system type decides the rule: DOA looks at the outdoor series, DLV at its box units, and the Q3
// family at the ports of each branch controller.
void CAcPartsCollector::CollectBranchControllerJoints(CProject* project, CAcPipingListTable* table)
{
    const CProjectProperty* property = project->GetProjectProperty();
    // A project without properties is treated as refrigerant 3.
    const int refrigerant = property ? property->m_refrigerant : 3;
    for (int i = 0, n = project->GetSystemCount(); i < n; ++i) {
        CSystem* s = project->GetSystem(i);
        const COutDoorSpec* spec = OutdoorSpec(s);
        if (TypeIs(s, "DOA")) {
            if (spec && spec->GetSeries() == QLatin1String("VMQ"))
                table->AddJoint(QStringLiteral("BQJ-R160-J"));
            continue;
        }
        if (s->GetTypeName() == QLatin1String("DLV")) {
            if (!spec || !drawing_columns::FeedsBranchUnits(*spec))
                continue;
            // One placed box unit with a two-port joint is enough, as the kit model is the same
            // for all of them and would take no second symbol.
            for (int k = 0, m = s->GetIndoorBoxCount(); k < m; ++k)
                if (CIndoorDevice* u = s->GetIndoorBoxUnit(k); u && u->IsPlaced() && u->GetTwoPortJoint()) {
                    table->AddJoint(QStringLiteral("KAX-AK52YP-E"));
                    break;
                }
            continue;
        }
        if (!IsQ3FamilySeries(s->GetTypeName()))
            continue;
        CDeviceDepthPriIterator walk(s->GetRoot());
        CDeviceFilter controllers(kDeviceTypeMainController | kDeviceTypeSubController | kDeviceTypeSingleController,
                                  &walk);
        while (CDevice* c = controllers.Next()) {
            if (!c->HasChildren() || !c->GetChildren())
                continue;
            const QString model = ModelOf(c);
            for (CDevice* child : *c->GetChildren()) {
                if (!child || !child->HasTwoPortConnection())
                    continue;
                // With refrigerant 3 the controller's model decides: one ending in "1" takes the
                // J1 joint, any other the J joint. With other refrigerants the type of the child's
                // joint decides between HA and H.
                if (refrigerant == 3) {
                    table->AddJoint(model.endsWith(QLatin1Char('1')) ? QStringLiteral("BQJ-R160-J1")
                                                                    : QStringLiteral("BQJ-R160-J"));
                } else {
                    const CDevice* joint = child->GetTwoPortJoint();
                    table->AddJoint(joint && joint->GetDeviceType() == kDeviceTypePipeJoint4
                                        ? QStringLiteral("BQJ-R160-HA")
                                        : QStringLiteral("BQJ-R160-H"));
                }
            }
        }
    }
}
