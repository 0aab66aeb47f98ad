/*
 * Builds the fixed device tree of an outdoor-air system from the catalogue record of its outdoor
 * unit, and closes ports that carry nothing. The rebuild notes which indoor model and group to
 * keep, removes the old branches, then creates one indoor unit that the indoor box owns and the
 * tree merely points to. That unit hangs directly under the root or on port 0 of a branch
 * controller. Both the rebuild and the separate capping pass close a port by swapping its device
 * for a cap. The notes must be taken before the removal, because the box is purged on the way.
 */
#include "systems/SystemDOA.h"
#include <vector>
#include "catalogue/DVcontrollerParentSpec.h"
#include "catalogue/DeviceSpecCatalogue.h"
#include "catalogue/OutDoorSpec.h"
#include "model/DVControllerMasterDevice.h"
#include "model/DeviceAttribute.h"
#include "model/DeviceDepthPriIterator.h"
#include "model/DeviceFactory.h"
#include "model/DeviceFilter.h"
#include "model/IndoorAttribute.h"
#include "model/IndoorDevice.h"
#include "model/ModelServices.h"
#include "model/DeviceGroup.h"
#include "model/SystemProject.h"
#include "systems/SystemInternal.h"

using namespace system_detail;

QUOR_IMPLEMENT_SERIAL(CSystemDOA, CSystem, CSystem::kSchema)

namespace {
constexpr int kCapItemKind = 23;
constexpr CRect kUnitRect(221, 75, 293, 91);
} // namespace

CSystemDOA::CSystemDOA() = default;
CSystemDOA::~CSystemDOA() = default;

QString CSystemDOA::GetTypeName() const
{
    return QStringLiteral("DOA");
}

int CSystemDOA::GetTypeCode() const
{
    return kSystemDOA;
}

std::unique_ptr<CSystem> CSystemDOA::Clone() const
{
    auto copy = std::make_unique<CSystemDOA>();
    CopyInto(*copy);
    return copy;
}

// The old device is disposed of only once a cap exists, so a failed creation leaves the port as it
// was. The cap takes over the rectangle of the device it replaces.
void CSystemDOA::CapPort(CDevice* controller, int port)
{
    CDevice* slot = ChildAt(controller, port);
    if (!slot)
        return;
    const CRect rect = slot->Rect();
    CDevice* cap = CreateDevice(this, controller, kCapItemKind, rect, QString());
    if (!cap)
        return;
    (*controller->GetChildren())[size_t(port)] = cap;
    // By now the array entry names the cap, so no entry of the controller is left pointing at the
    // deleted slot.
    delete slot;
    controller->AttachPipeToJoint(port, cap);
}

void CSystemDOA::CapEmptyPorts()
{
    if (!GetRoot())
        return;
    // Only the first single controller the walk meets is handled; a tree without one is left
    // alone.
    CDeviceDepthPriIterator walk(GetRoot());
    CDeviceFilter singles(kDeviceTypeSingleController, &walk);
    CDevice* controller = singles.Next();
    if (!controller)
        return;
    // The count can be read once, since capping overwrites an entry in place and shifts no port.
    for (int i = 0, n = ChildCount(controller); i < n; ++i)
        if (ChildAt(controller, i)->IsActiveEmptySlot())
            CapPort(controller, i);
}

void CSystemDOA::BuildFromOutdoorModel()
{
    CDevice* root = GetRoot();
    const COutDoorSpec* outdoor = RootOutdoorSpec(*this);
    CDeviceSpecCatalogue* catalogue = Catalogue();
    if (!root || !outdoor || !catalogue)
        return;

    // A unit of the outdoor unit's series waiting in the box (the indoor list
    // puts it there) keeps its model and its group: the rebuild must not
    // put the series' first model in place of the one the user chose.
    QString keptModel;
    // The label is kept as text, not the group itself, because the groups are pruned before the
    // new unit is assigned.
    QString keptGroup;
    for (const auto& unit : GetIndoorBox()) {
        const CDeviceAttribute* a = unit->GetAttribute();
        const CDeviceSpec* spec = a ? catalogue->FindByModelAndKind(a->GetModelName(), kSpecIndoor) : nullptr;
        // A compare result of 0 means equal, here ignoring case. The first matching unit in the
        // box wins.
        if (spec && spec->GetSeries().compare(outdoor->m_series, Qt::CaseInsensitive) == 0) {
            keptModel = spec->GetModelName();
            keptGroup = GroupLabel(unit->GetGroup());
            break;
        }
    }

    // The pointers are copied first because RemoveDevice writes an empty slot into the root's own
    // array for each child it takes out.
    std::vector<CDevice*> children;
    for (int i = 0, n = ChildCount(root); i < n; ++i)
        children.push_back(ChildAt(root, i));
    // With the slot kept, an indoor unit directly below the root goes back to the box instead of
    // being deleted, and an empty slot takes its place.
    for (CDevice* child : children)
        RemoveDevice(child, 1, 1, 0);
    CSystemProject* project = CSystemProject::Of(GetProject());
    if (CQuorProjectDoc* doc = project ? project->ProjectDocument() : nullptr)
        if (CSystemProject* current = CSystemProject::CurrentProjectOf(doc)) {
            if (CSystem* system = current->ProjectCurrentSystem())
                system->PurgeIndoorBox();
            current->PruneProjectGroups();
        }

    // The root keeps its pipes; only the branches go.
    if (CDeviceArray* list = root->GetChildren()) {
        for (CDevice* child : *list)
            delete child;
        // With the list empty, the device pushed further down becomes entry 0 of the root.
        list->clear();
    }

    const std::vector<CDeviceSpec*> indoorRecords = catalogue->FindSpecsOfSeries(outdoor->m_series, kSpecIndoor);
    if (indoorRecords.empty())
        return;
    // The first record of the series is the default; a kept model replaces it only if the series
    // still lists that name.
    CDeviceSpec* indoor = indoorRecords.front();
    for (CDeviceSpec* record : indoorRecords)
        if (!keptModel.isEmpty() && record->GetModelName() == keptModel) {
            indoor = record;
            break;
        }
    CDevice* unit = CreateDevice(this, nullptr, indoor->GetItemKind(), CRect(), QString());
    if (!unit)
        return;
    unit->Attribute()->SetModelName(indoor->GetModelName());
    unit->SetSystem(this);
    // The unit is going into the tree, so it is marked placed; RemoveDevice sets the same mark
    // back to 0.
    if (auto* attribute = dynamic_cast<CIndoorAttribute*>(unit->Attribute()))
        attribute->SetPlaced(1);
    if (project && !keptGroup.isEmpty())
        AddUnitToGroup(*project->GroupNamed(keptGroup), unit);
    else if (project)
        AddUnitToGroup(*project->AppendNumberedGroup(), unit);
    // From here the box owns the unit and the raw pointer only refers to it, so the early returns
    // below need not delete it.
    AppendToIndoorBox(std::unique_ptr<CIndoorDevice>(static_cast<CIndoorDevice*>(unit)));

    // Units of this series hang directly under the root, and no controller is created.
    if (outdoor->m_series.compare(QLatin1String("VMK"), Qt::CaseInsensitive) == 0) {
        unit->SetRect(kUnitRect.left, kUnitRect.top, kUnitRect.right, kUnitRect.bottom);
        unit->SetParent(root);
        root->GetChildren()->push_back(unit);
        return;
    }

    const std::vector<CDeviceSpec*> controllers = catalogue->FindSpecsOfSeries(QStringLiteral("Q3"), kSpecDvParent);
    if (controllers.empty())
        return;
    // The first record with item kind 25 and a non-zero outdoor-air layout is preferred; failing
    // that, the last record of the list is taken.
    CDVcontrollerParentSpec* record = nullptr;
    for (CDeviceSpec* spec : controllers) {
        auto* c = static_cast<CDVcontrollerParentSpec*>(spec);
        if (c->GetItemKind() == 25 && c->m_outdoorAirLayout != 0) {
            record = c;
            break;
        }
    }
    if (!record)
        record = static_cast<CDVcontrollerParentSpec*>(controllers.back());
    CDevice* controller = CreateDevice(this, nullptr, record->GetItemKind(), kUnitRect, record->GetModelName());
    if (!controller)
        return;
    controller->SetModel(record->GetModelName());
    controller->SetParent(root);
    root->GetChildren()->push_back(controller);

    CDevice* slot = ChildAt(controller, 0);
    if (!slot)
        return;
    // The rectangle is copied before the slot is deleted. The unit keeps the slot's top and gets
    // 41 more in height: a slot from 75 to 91 gives a unit from 75 to 132.
    CRect rect = slot->Rect();
    (*controller->GetChildren())[0] = unit;
    delete slot;
    rect.bottom += 41;
    unit->Attribute()->m_nLayoutValue = 466;
    unit->SetRect(rect.left, rect.top, rect.right, rect.bottom);
    unit->SetParent(controller);
    controller->AttachPipeToJoint(0, unit);
    if (TypeOf(controller) & (kDeviceTypeMainController | kDeviceTypeSubController | kDeviceTypeSingleController))
        static_cast<CDVControllerMasterDevice*>(controller)->MakeSixPortConnection(unit);
    // Ports 0 to 5 are left to the unit. With eight children, ports 6 and 7 are capped.
    if (record->m_portCount >= 7)
        for (int port = 6, n = ChildCount(controller); port < n; ++port)
            CapPort(controller, port);
}
