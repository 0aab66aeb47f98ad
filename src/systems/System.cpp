#include "systems/System.h"
#include "framework/SalesRegion.h"
#include "services/GraphicsContext.h"
#include <algorithm>
#include <unordered_set>
#include "services/QuorPipingApp.h"
#include "catalogue/CatalogueArea.h"
#include "catalogue/CatalogueLookup.h"
#include "catalogue/DeviceSpecCatalogue.h"
#include "catalogue/InDoorSpec.h"
#include "catalogue/OutDoorSpec.h"
#include "catalogue/SeriesPredicates.h"
#include "model/UniqueId.h"
#include "framework/Archive.h"
#include "framework/DesignLimits.h"
#include "model/DeviceAttribute.h"
#include "model/DeviceDepthPriIterator.h"
#include "model/DeviceFactory.h"
#include "model/DeviceFilter.h"
#include "model/DeviceTotalStatus.h"
#include "model/DeviceVisitor2.h"
#include "model/IndoorAttribute.h"
#include "model/IndoorDevice.h"
#include "model/ExtentMeasure.h"
#include "model/ModelServices.h"
#include "model/OutdoorAttribute.h"
#include "model/OutdoorDevice.h"
#include "model/DeviceGroup.h"
#include "model/SystemProject.h"
#include "systems/DesignCondition.h"
#include "systems/QuorPipingView.h"
#include "systems/Rules.h"
#include "systems/SystemSeriesUnits.h"
#include "systems/SystemUlFlag.h"
#include "systems/SystemInternal.h"

using namespace system_detail;

QUOR_IMPLEMENT_RUNTIMECLASS_(CSystem, CObject, CSystem::kSchema, true, CSystem::CreateObject)

CDeviceSystem* DeviceSystemOf(CSystem* system) { return system; }
const CDeviceSystem* DeviceSystemOf(const CSystem* system) { return system; }

namespace {
constexpr CRect kRootRect(5, 15, 149, 85);
constexpr int kOutdoorItemKind = 1;
} // namespace

namespace {
// Set while the archive makes a system: its record brings the tree, so the
// default one would only be built to be dropped.
thread_local bool t_madeForReading = false;
} // namespace

CObject* CSystem::CreateObject()
{
    t_madeForReading = true;
    CSystem* made = nullptr;
    try {
        made = new CSystem;
    } catch (...) {
        t_madeForReading = false;
        throw;
    }
    t_madeForReading = false;
    return made;
}

CSystem::CSystem() : m_totals(std::make_unique<CDeviceTotalStatus>())
{
    m_totals->m_pSystem = this;
    if (!t_madeForReading)
        m_root.reset(CreateDevice(this, nullptr, kOutdoorItemKind, kRootRect, QString()));
}

CSystem::~CSystem()
{
    // Deleting the tree leaves its indoor units in the box; the box goes next.
    m_root.reset();
    for (auto& unit : m_indoorBox)
        if (CGroup* group = unit->GetGroup())
            RemoveUnitFromGroup(*group, unit.get());
    m_indoorBox.clear();
}

// --- virtual operations ---

void CSystem::InitRoot()
{
    CreateRoot();
}

QString CSystem::GetTypeName() const
{
    return QStringLiteral("K");
}

int CSystem::GetTypeCode() const
{
    return kSystemK;
}

CRules* CSystem::GetRules() const
{
    return m_rules.get();
}

void CSystem::Accept(CDeviceVisitor2& visitor)
{
    visitor.EnterSystem(this);
    if (m_root)
        m_root->Accept(visitor);
    visitor.LeaveSystem(this);
}

std::unique_ptr<CSystem> CSystem::Clone() const
{
    auto copy = std::make_unique<CSystem>();
    CopyInto(*copy);
    return copy;
}

int CSystem::NeedsTwoPorts(CDevice*, CDevice*, int, int) { return 0; }
int CSystem::IsIndoorTooLargeForPort(CDevice*, CDevice*) { return 0; }
int CSystem::HasSingleDistributionPipe() const { return 0; }
int CSystem::IsSingleBranch() const { return 1; }
int CSystem::GetUlFlag() const { return m_ulFlag; }
void CSystem::ResetTwoPortJoints(CDevice*) {}
int CSystem::GetNetworkFlag() const { return m_networkFlag; }
void CSystem::SetNetworkFlag(int value) { m_networkFlag = value; }
void CSystem::CreateRoot() {}
void CSystem::RebuildControllers(int) {}

void CSystem::GetDefaultTitle(QString& title) const
{
    QString name;
    const QString path = CSystemProject::DocumentPathName(m_pView ? m_pView->GetDocument() : nullptr);
    if (!path.isEmpty()) {
        name = path;
        const int slash = int(std::max(name.lastIndexOf(QLatin1Char('/')), name.lastIndexOf(QLatin1Char('\\'))));
        name = name.mid(slash + 1);
    } else {
        name = QStringLiteral("Project1.");
    }
    const int dot = int(name.lastIndexOf(QLatin1Char('.')));
    title = dot < 0 ? QString() : name.left(dot);
}

// --- the tree ---

void CSystem::MakeRoot(int itemKind)
{
    m_commandTarget = nullptr;
    m_root.reset();
    m_root.reset(CreateDevice(this, nullptr, itemKind, kRootRect, QString()));
}

void CSystem::SetRoot(std::unique_ptr<CDevice> root)
{
    m_commandTarget = nullptr;
    m_root = std::move(root);
}

std::unique_ptr<CDevice> CSystem::ReleaseRoot()
{
    m_commandTarget = nullptr;
    return std::move(m_root);
}

void CSystem::AttachView(CQuorPipingView* view)
{
    m_pView = view;
    m_descriptionBox.SetView(view);
    m_totals->m_pView = view;
    m_totals->m_pSystem = this;
    const CSystemProject* project = CSystemProject::Of(m_pProject);
    CDesignCondition* condition = project ? project->ProjectDesignCondition() : nullptr;
    if (condition)
        condition->m_pView = view;
    if (view)
        view->SetSystemData(m_totals.get(), &m_revision, condition);
}

void CSystem::ScrollViewToExtent()
{
    if (m_pView)
        m_pView->SetScrollSizes(CSize(m_extent.Width(), m_extent.Height()));
}

void CSystem::Relayout()
{
    CGraphicsContext::ForgetDrawnBoxes();
    m_totals->Reset();
    m_openBranch = 0;
    if (m_root)
        m_root->AddToTotalStatus(*m_totals);
    if (m_pView) {
        AttachView(m_pView);
        m_pView->RefreshAfterEdit(0);
        UpdateExtent();
        ScrollViewToExtent();
    }
    m_layoutFlag = 1;
}

void CSystem::UpdateExtent()
{
    m_extent = CRect(0, 0, 1, 1);
    if (m_root) {
        const CExtentMeasureScope measure;
        CRect rect;
        m_root->AddToExtent(&rect, &m_extent);
    }
    // The devices stay within their bound, but the labels measured beside
    // them reach further: every side is held within the extent's own bound,
    // the margin added in 64 bits.
    using namespace field_limits;
    m_extent.left = ClampedCoordinate(m_extent.left, kMaxDiagramCoordinate);
    m_extent.top = ClampedCoordinate(m_extent.top, kMaxDiagramCoordinate);
    m_extent.right = ClampedCoordinate(std::int64_t(m_extent.right) + kExtentMargin, kMaxDiagramCoordinate);
    m_extent.bottom = ClampedCoordinate(std::int64_t(m_extent.bottom) + kExtentMargin, kMaxDiagramCoordinate);
}

int CSystem::HitTest(const CRect& rect, CDevice*& found) const
{
    found = nullptr;
    return m_root ? m_root->HitTest(rect, &found) : 0;
}

// --- display switches ---

void CSystem::SwitchChanged(int& member, int v, bool relayout)
{
    if (member == v)
        return;
    member = v;
    CGraphicsContext::ForgetDrawnBoxes();
    if (relayout)
        Relayout();
    if (m_pView)
        m_pView->RefreshAfterEdit(1);
}

void CSystem::SetExclusiveLabel(int& member, int v)
{
    if (member == v)
        return;
    member = v;
    CGraphicsContext::ForgetDrawnBoxes();
    if (v == 1) {
        for (int* other : {&m_showCapacityCooling, &m_showCapacityHeating, &m_showCapacityBoth, &m_showAddresses})
            if (other != &member)
                *other = 0;
    }
    Relayout();
    if (m_pView)
        m_pView->RefreshAfterEdit(1);
}

void CSystem::SetShowUnitName(int v) { SwitchChanged(m_showUnitName, v, true); }
void CSystem::SetShowUnitDescription(int v) { SwitchChanged(m_showUnitDescription, v, true); }
void CSystem::SetShowGroup(int v) { SwitchChanged(m_showGroup, v, true); }
void CSystem::SetShowPipeLength(int v) { SwitchChanged(m_showPipeLength, v, true); }
void CSystem::SetShowPipeSize(int v) { SwitchChanged(m_showPipeSize, v, true); }
void CSystem::SetShowPipeBends(int v) { SwitchChanged(m_showPipeBends, v, false); }
void CSystem::SetShowErrorMessage(int v) { SwitchChanged(m_showErrorMessage, v, true); }
void CSystem::SetOption20130(int v) { SwitchChanged(m_option20130, v, true); }
void CSystem::SetShowDescriptionBox(int v) { SwitchChanged(m_showDescriptionBox, v, false); }
void CSystem::SetShowCapacityCooling(int v) { SetExclusiveLabel(m_showCapacityCooling, v); }
void CSystem::SetShowCapacityHeating(int v) { SetExclusiveLabel(m_showCapacityHeating, v); }
void CSystem::SetShowCapacityBoth(int v) { SetExclusiveLabel(m_showCapacityBoth, v); }
void CSystem::SetShowAddresses(int v) { SetExclusiveLabel(m_showAddresses, v); }

void CSystem::CopyDisplayOptionsTo(CSystem& other) const
{
    other.SetShowErrorMessage(m_showErrorMessage);
    other.SetShowGroup(m_showGroup);
    other.SetShowAddresses(m_showAddresses);
    other.SetShowPipeBends(m_showPipeBends);
    other.SetShowCapacityCooling(m_showCapacityCooling);
    other.SetShowCapacityBoth(m_showCapacityBoth);
    other.SetShowUnitDescription(m_showUnitDescription);
    other.SetShowCapacityHeating(m_showCapacityHeating);
    other.SetShowUnitName(m_showUnitName);
    other.SetShowPipeLength(m_showPipeLength);
    other.SetShowPipeSize(m_showPipeSize);
    auto* from = dynamic_cast<COutDoorAttribute*>(m_root ? m_root->Attribute() : nullptr);
    auto* to = dynamic_cast<COutDoorAttribute*>(other.m_root ? other.m_root->Attribute() : nullptr);
    if (from && to)
        to->m_strRefText = from->m_strRefText;
}

// --- copy ---

void CSystem::CopyInto(CSystem& t) const
{
    t.m_pView = m_pView;
    t.m_descriptionBox.SetView(m_pView);
    t.m_pProject = m_pProject;
    if (m_root)
        t.m_root.reset(m_root->Clone(&t, nullptr));
    else
        t.m_root.reset();
    // Placed units come with the tree; the box owns them in tree order.
    if (t.m_root) {
        CDeviceDepthPriIterator walk(t.m_root.get());
        CDeviceFilter units(kDeviceTypeIndoor, &walk);
        for (CDevice* d = units.Next(); d; d = units.Next())
            if (t.FindInIndoorBox(d) < 0)
                t.m_indoorBox.emplace_back(static_cast<CIndoorDevice*>(d));
    }
    for (const auto& unit : m_indoorBox) {
        if (unit->IsPlaced())
            continue;
        CDevice* copy = unit->Clone(&t, nullptr);
        if (copy && t.FindInIndoorBox(copy) < 0)
            t.m_indoorBox.emplace_back(static_cast<CIndoorDevice*>(copy));
    }
    CopySessionStateInto(t);
}

void CSystem::CopySessionStateInto(CSystem& t) const
{
    t.m_extent = m_extent;
    *t.m_totals = *m_totals;
    t.m_totals->m_pSystem = &t;
    t.m_name = m_name;
    t.m_showUnitName = m_showUnitName;
    t.m_showUnitDescription = m_showUnitDescription;
    t.m_showPipeLength = m_showPipeLength;
    t.m_showPipeSize = m_showPipeSize;
    t.m_showCapacityCooling = m_showCapacityCooling;
    t.m_showCapacityHeating = m_showCapacityHeating;
    t.m_showCapacityBoth = m_showCapacityBoth;
    t.m_showDescriptionBox = m_showDescriptionBox;
    t.m_showAddresses = m_showAddresses;
    // Undo and Copy System give back the diagram as the user left it.
    t.m_option20130 = m_option20130;
    t.m_showErrorMessage = m_showErrorMessage;
    t.m_showPipeBends = m_showPipeBends;
    t.m_showGroup = m_showGroup;
    t.m_layoutFlag = m_layoutFlag;
    t.m_autoSelectRequest = m_autoSelectRequest;
    t.m_freshAirFlag = m_freshAirFlag;
    t.m_seriesConfirmed = m_seriesConfirmed;
    t.m_boxSelection = m_boxSelection;
    t.m_autoPiping = m_autoPiping;
    t.m_ulFlag = m_ulFlag;
    t.m_autoPipingPending = m_autoPipingPending;
    // Undo snapshots and copies keep the heights the user entered.
    t.m_heightCondition = m_heightCondition;
}

// --- indoor-unit box ---

std::unique_ptr<CIndoorDevice> CSystem::DetachFromIndoorBox(CDevice* device)
{
    const int i = FindInIndoorBox(device);
    if (i < 0)
        return nullptr;
    if (CGroup* group = device->GetGroup())
        RemoveUnitFromGroup(*group, device);
    std::unique_ptr<CIndoorDevice> unit = std::move(m_indoorBox[size_t(i)]);
    m_indoorBox.erase(m_indoorBox.begin() + i);
    return unit;
}

void CSystem::DeleteFromIndoorBox(CDevice* device)
{
    DetachFromIndoorBox(device);
}

int CSystem::CountPlacedBoxUnits() const
{
    int n = 0;
    for (const auto& unit : m_indoorBox)
        if (unit->IsPlaced())
            ++n;
    return n;
}

void CSystem::PurgeIndoorBox()
{
    for (size_t i = m_indoorBox.size(); i-- > 0;) {
        CIndoorDevice* unit = m_indoorBox[i].get();
        if (unit->IsPlaced())
            continue;
        if (CGroup* group = unit->GetGroup())
            RemoveUnitFromGroup(*group, unit);
        m_indoorBox.erase(m_indoorBox.begin() + std::ptrdiff_t(i));
    }
}

int CSystem::SelectIndoorBoxItem(int mode, const CGroup* group, int n)
{
    if (mode != 0 && mode != 1)
        return -1;
    int seen = 0;
    for (size_t i = 0; i < m_indoorBox.size(); ++i) {
        CIndoorDevice* unit = m_indoorBox[i].get();
        const bool match = mode == 0 ? (!unit->IsPlaced() && unit->GetGroup() == group) : unit->IsPlaced() != 0;
        if (match && seen++ == n) {
            m_boxSelection = int(i);
            return int(i);
        }
    }
    return -1;
}

// --- queries ---

int CSystem::CountIndoorUnits() const
{
    return m_root ? m_root->CountIndoorUnits() : 0;
}

int CSystem::GetOutdoorCode() const
{
    auto* spec = m_root ? dynamic_cast<COutDoorSpec*>(m_root->GetSpec()) : nullptr;
    return spec ? spec->m_outdoorCode : 0;
}

void CSystem::LoadOutdoorTotals()
{
    model_services::OutdoorTotals t;
    CDeviceSpec* spec = m_root ? m_root->GetSpec() : nullptr;
    if (!spec || !model_services::OutdoorRecordTotals(spec, &t))
        t = model_services::OutdoorTotals();
    m_totals->m_nMostIndoorUnits = t.most;
    m_totals->m_nFewestIndoorUnits = t.fewest;
    m_totals->m_dOutdoorField19 = t.field19;
    m_totals->m_dOutdoorField20 = t.field20;
    m_totals->m_dOutdoorField21 = t.field21;
    m_totals->m_dOutdoorField22 = t.field22;
    m_totals->m_dOutdoorField23 = t.field23;
    m_totals->m_nOutdoorField18 = t.field18;
    m_totals->m_nSmallestRequired = t.smallestRequired;
}

int CSystem::HasOutdoorModelInArea() const
{
    CDeviceSpecCatalogue* catalogue = Catalogue();
    if (!catalogue)
        return 0;
    const QString area = ReadSalesRegion();
    const bool mixed = RegionHasUlChoice(area) != 0;
    for (CDeviceSpec* spec : catalogue->FindSpecsOfSeries(GetTypeName(), kSpecOutdoor)) {
        if (!IsDeviceSpecAvailableInArea(spec))
            continue;
        if (!mixed)
            return 1;
        const bool ulRecord = UlNumber(spec) == 1;
        if (m_ulFlag == 1 ? ulRecord : !ulRecord)
            return 1;
    }
    return 0;
}

int CSystem::IsVrfType() const
{
    for (const char* t : {"K", "Q3", "WK", "WQ3", "ZV", "ZVQ3", "N"})
        if (IsTypeName(t))
            return 1;
    return 0;
}

int CSystem::IsNWithBranchBoxes() const
{
    return IsTypeName("N") && m_totals->m_nBranchBoxes >= 1 ? 1 : 0;
}

int CSystem::GetDlvOutdoorFlag() const
{
    if (!IsTypeName("DLV") || !m_root)
        return 0;
    return m_root->HasOutdoorSpecFlag();
}

namespace {

bool StopsWalk(int type)
{
    return type == kDeviceTypeIndoor || type == kDeviceTypeEmpty || type == kDeviceTypeCap;
}

// Walks the subtree below (and including) the device, not descending below
// indoor units, empty slots and caps; true when pred holds for an indoor unit.
template <class Pred>
bool AnyIndoorBelow(CDevice* device, Pred pred)
{
    if (!device)
        return false;
    const int type = TypeOf(device);
    if (type == kDeviceTypeIndoor)
        return pred(device);
    if (StopsWalk(type))
        return false;
    const int n = ChildCount(device);
    for (int i = 0; i < n; ++i)
        if (AnyIndoorBelow(ChildAt(device, i), pred))
            return true;
    return false;
}

bool NeedsWetBulb(CDevice* unit)
{
    auto* spec = dynamic_cast<CInDoorSpec*>(unit->GetSpec());
    return spec && spec->m_freshAirIntake.trimmed().compare(QLatin1String("TRUE"), Qt::CaseInsensitive) == 0;
}

} // namespace

int HasIndoorNeedingWetBulb(CDevice* device)
{
    return AnyIndoorBelow(device, NeedsWetBulb) ? 1 : 0;
}

int CSystem::HasIndoorKind78() const
{
    return AnyIndoorBelow(FirstChild(m_root.get()), [](CDevice* unit) {
        CDeviceSpec* spec = unit->GetSpec();
        return spec && spec->GetItemKind() == 78;
    }) ? 1 : 0;
}

int CSystem::NeedsOutdoorWetBulb() const
{
    return HasIndoorNeedingWetBulb(FirstChild(m_root.get()));
}

int CSystem::HasDesignConditionMarks() const
{
    auto marked = [](CDevice* d) {
        const CDeviceAttribute* a = d ? d->Attribute() : nullptr;
        return a && (((a->m_nLiquidMark | a->m_nGasMark) & 0x44) != 0);
    };
    if (!m_root)
        return 0;
    if (marked(m_root.get()))
        return 1;
    CDeviceDepthPriIterator walk(m_root.get());
    for (CDevice* d = walk.Next(); d; d = walk.Next())
        if (marked(d))
            return 1;
    return 0;
}

int CSystem::HasThickerLowerPiping() const
{
    if (IsTypeName("HVN") || !m_root)
        return 0;
    auto attributeOf = [this](CDevice* d) {
        return d->GetParent() == m_root.get() ? m_root->Attribute() : d->Attribute();
    };
    for (const auto& unit : m_indoorBox) {
        if (!unit->IsPlaced() || unit->GetParent() == m_root.get())
            continue;
        const CDeviceAttribute* lower = attributeOf(unit.get());
        for (CDevice* d = unit->GetParent(); d && d != m_root.get(); d = d->GetParent()) {
            const int type = TypeOf(d);
            if (type == kDeviceTypeMainController || type == kDeviceTypeSubController || type == kDeviceTypeSingleController)
                break;
            const CDeviceAttribute* upper = attributeOf(d);
            if (upper && lower && (upper->m_dLiquidSize < lower->m_dLiquidSize || upper->m_dGasSize < lower->m_dGasSize))
                return 1;
            lower = upper;
        }
    }
    return 0;
}

// --- project file ---

namespace {
// -1 (unset), 0 and 1 are all a system writes.
void CheckUlFlag(const CArchive& ar, int ulFlag)
{
    ar.CheckField(ulFlag >= -1 && ulFlag <= 1, "system UL flag", ulFlag);
}
} // namespace

void CSystem::CheckStoredFields(const CArchive& ar) const
{
    // Each switch and flag holds what the program sets: 0 or 1; the network
    // flag and the auto-select request also -1 (unset). The extent is the
    // diagram's bounding box and stays within its coordinates, so its width
    // and height are never an overflowed difference.
    for (const int v : {m_autoPiping, m_autoPipingPending, m_showAddresses, m_showGroup, m_seriesConfirmed,
                        m_showUnitName, m_showUnitDescription, m_showPipeLength, m_showPipeSize, m_showCapacityCooling,
                        m_showCapacityHeating, m_layoutFlag, m_freshAirFlag})
        ar.CheckField(v == 0 || v == 1, "system switch", v);
    for (const int v : {m_networkFlag, m_autoSelectRequest})
        ar.CheckField(v >= -1 && v <= 1, "system flag", v);
    for (const int v : {m_extent.left, m_extent.top, m_extent.right, m_extent.bottom})
        ar.CheckField(field_limits::IsDiagramCoordinate(v), "system extent", v);
}

void CSystem::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        // An unset flag is stored as the reader would settle it, so that a
        // file reads back to the same bytes; the system itself stays unset.
        const int ulFlag = m_ulFlag == -1 ? SettledUlFlag(*this) : m_ulFlag;
        CheckUlFlag(ar, ulFlag);
        CheckStoredFields(ar);
        m_heightCondition.Serialize(ar);
        ar << std::int32_t(m_autoPiping) << std::int32_t(m_autoPipingPending) << std::int32_t(m_networkFlag)
           << std::int32_t(m_showAddresses) << std::int32_t(m_showGroup);
        ar << std::int32_t(ulFlag);
        ar << std::int32_t(m_indoorBox.size());
        for (const auto& unit : m_indoorBox)
            ar.WriteObject(unit.get());
        ar << std::int32_t(m_seriesConfirmed);
        ar << std::int32_t(m_extent.left) << std::int32_t(m_extent.top) << std::int32_t(m_extent.right)
           << std::int32_t(m_extent.bottom);
        ar << std::int32_t(m_showUnitName) << std::int32_t(m_showUnitDescription) << std::int32_t(m_showPipeLength)
           << std::int32_t(m_showPipeSize) << std::int32_t(m_showCapacityCooling) << std::int32_t(m_showCapacityHeating);
        ar << m_name;
        ar.WriteObject(m_root.get());
        ar << std::int32_t(m_autoSelectRequest) << std::int32_t(m_layoutFlag) << std::int32_t(m_freshAirFlag);
        m_revision.Serialize(ar);
        return;
    }

    UINT schema = ar.GetObjectSchema();
    if (schema == CArchive::kUnknownSchema)
        schema = kSchema;
    if (schema < 2 || schema > 6)
        schema = 1;
    InitRoot();
    auto readInt = [&ar]() {
        std::int32_t v = 0;
        ar >> v;
        return int(v);
    };
    if (schema >= 6) {
        m_heightCondition.Serialize(ar);
    }
    if (schema >= 5) {
        m_autoPiping = readInt();
        m_autoPipingPending = readInt();
    }
    if (schema >= 4) {
        m_networkFlag = readInt();
        m_showAddresses = readInt();
        m_showGroup = readInt();
    }
    if (schema >= 3) {
        m_ulFlag = readInt();
        CheckUlFlag(ar, m_ulFlag);
    }
    if (schema >= 2) {
        // Every unit record takes at least a class tag of two bytes.
        const quint32 count = ar.ReadBoundedDword(2);
        for (quint32 i = 0; i < count; ++i) {
            std::unique_ptr<CIndoorDevice> unit = ar.ReadOwned<CIndoorDevice>();
            if (!unit)
                ar.Fail(CArchiveException::badClass);
            unit->SetSystem(this);
            m_indoorBox.push_back(std::move(unit));
        }
        m_seriesConfirmed = readInt();
    } else {
        m_seriesConfirmed = 1;
    }
    m_root.reset();
    m_extent.left = readInt();
    m_extent.top = readInt();
    m_extent.right = readInt();
    m_extent.bottom = readInt();
    m_showUnitName = readInt();
    m_showUnitDescription = readInt();
    m_showPipeLength = readInt();
    m_showPipeSize = readInt();
    m_showCapacityCooling = readInt();
    m_showCapacityHeating = readInt();
    ar >> m_name;
    // Every unit constructed while the tree is read takes the next id.
    const std::uint64_t firstTreeId = CUniqueId::PeekCounter();
    m_root = ar.ReadOwned<CDevice>();
    const std::uint64_t treeIds = CUniqueId::PeekCounter() - firstTreeId;
    // Files of the first version, and records older than the box, keep no box.
    const bool withoutBox = model_services::FileMajorVersion() == 1 || schema < 2;
    // Sorted pointers, not a hash set: one allocation instead of one a unit.
    std::vector<const CDevice*> boxed;
    boxed.reserve(m_indoorBox.size());
    for (const auto& unit : m_indoorBox)
        boxed.push_back(unit.get());
    std::sort(boxed.begin(), boxed.end(), std::less<>());
    std::vector<CIndoorDevice*> treeOnly;
    bool foreign = false;
    if (m_root) {
        // Depth first, each device before its children, the root left out:
        // the order of CDeviceDepthPriIterator, on one stack of a size a tree
        // rarely outgrows.
        std::vector<CDevice*> stack;
        stack.reserve(64);
        auto pushChildren = [&stack](CDevice* parent) {
            if (!parent->HasChildren())
                return;
            if (const CDeviceArray* children = parent->GetChildren())
                for (auto it = children->rbegin(); it != children->rend(); ++it)
                    if (*it)
                        stack.push_back(*it);
        };
        pushChildren(m_root.get());
        while (!stack.empty()) {
            CDevice* d = stack.back();
            stack.pop_back();
            pushChildren(d);
            if (d->GetDeviceType() != kDeviceTypeIndoor || std::binary_search(boxed.begin(), boxed.end(), d, std::less<>()))
                continue;
            auto* unit = dynamic_cast<CIndoorDevice*>(d);
            if (unit && unit->GetUniqueId().Value() - firstTreeId < treeIds)
                treeOnly.push_back(unit);
            else
                foreign = true;
        }
    }
    // The tree only points at units of this box. A unit the tree read as a
    // new object has no other owner: without a box in the file it joins this
    // one, else the file is refused. A unit of another system's box is
    // refused too: a replaced parent here would delete it while that box
    // still holds it. On refusal the box takes the tree's own units, so that
    // they go with the system, and other owners keep theirs.
    int refusal = 0;
    if (foreign || (!treeOnly.empty() && !withoutBox))
        refusal = CArchiveException::badIndex;
    // Everything that works on a system takes its root for an outdoor unit.
    else if (m_root && m_root->GetDeviceType() != kDeviceTypeOutdoor)
        refusal = CArchiveException::badClass;
    if (refusal != 0) {
        for (CIndoorDevice* unit : treeOnly)
            AppendToIndoorBox(std::unique_ptr<CIndoorDevice>(unit));
        ar.Fail(refusal);
    }
    if (m_root)
        m_root->SetSystem(this);
    // Units of the first version with an indoor model joined the box as the
    // root gave them the system; every other unit of a file without a box
    // joins it here.
    for (CIndoorDevice* unit : treeOnly) {
        if (FindInIndoorBox(unit) >= 0)
            continue;
        if (CIndoorAttribute* a = unit->IndoorAttribute())
            a->SetPlaced(1);
        AppendToIndoorBox(std::unique_ptr<CIndoorDevice>(unit));
    }
    m_autoSelectRequest = readInt();
    m_layoutFlag = readInt();
    m_freshAirFlag = readInt();
    m_revision.Serialize(ar);
    CheckStoredFields(ar);

    // A UL flag where the region sells no UL system cannot be served: no
    // outdoor or indoor model would be offered. It is settled again.
    if (m_ulFlag == 1 && !RegionAllowsUl(ReadSalesRegion()))
        m_ulFlag = -1;
    if (m_ulFlag == -1)
        m_ulFlag = SettledUlFlag(*this);
}

QStringList ModelsOfAnotherSeries(const CSystem& system, QHash<QString, QString>* seriesOfModel)
{
    QHash<QString, QString> own;
    QHash<QString, QString>& known = seriesOfModel ? *seriesOfModel : own;
    QStringList models;
    for (const auto& unit : system.GetIndoorBox()) {
        const CDeviceAttribute* a = unit->GetAttribute();
        if (!a)
            continue;
        const QString& model = a->GetModelName();
        auto it = known.find(model);
        if (it == known.end()) {
            // A null series: no indoor record, nothing to say.
            const CDeviceSpec* spec = FindDeviceSpecOfKind(model, kSpecIndoor);
            it = known.insert(model, spec && spec->GetSpecKind() == kSpecIndoor
                                         ? (spec->GetSeries().isNull() ? QStringLiteral("") : spec->GetSeries())
                                         : QString());
        }
        if (!it->isNull() && !SystemTakesIndoorSeries(system.GetTypeName(), *it) && !models.contains(model))
            models << model;
    }
    return models;
}

int UlFlagOfBox(const CSystem& system)
{
    for (const auto& unit : system.GetIndoorBox())
        if (CDeviceSpec* spec = unit->GetSpec()) {
            const int ul = UlNumber(spec);
            if (ul != -1)
                return ul;
        }
    return -1;
}

int UlFlagOfTree(const CSystem& system)
{
    CDevice* root = system.GetRoot();
    if (CDeviceSpec* spec = root ? root->GetSpec() : nullptr)
        return UlNumber(spec);
    CDevice* first = FirstChild(root);
    const int type = TypeOf(first);
    if (type == kDeviceTypeMainController || type == kDeviceTypeSingleController || type == kDeviceTypeWaterBox
        || type == kDeviceTypeHybridController) {
        if (CDeviceSpec* spec = first->GetSpec())
            return UlNumber(spec);
    }
    return -1;
}

int UlFlagOfUnits(const CSystem& system)
{
    const int boxed = UlFlagOfBox(system);
    return boxed != -1 ? boxed : UlFlagOfTree(system);
}

int SettledUlFlag(const CSystem& system)
{
    // The outdoor-air series is UL-listed wherever it is sold: its system is
    // UL (as the series selection makes it), or none of its models is offered.
    if (system.IsTypeName("DOA"))
        return 1;
    // A region that sells no UL system offers no model to a UL one, whatever
    // its units are marked. Without a region the units decide.
    const QString region = ReadSalesRegion();
    if (FindSalesRegion(region) != kAreaNone && !RegionAllowsUl(region))
        return 0;
    const int boxed = UlFlagOfBox(system);
    if (boxed != -1)
        return boxed;
    if (RegionIsUlOnly(region))
        return 1;
    const int tree = UlFlagOfTree(system);
    return tree != -1 ? tree : 0;
}
