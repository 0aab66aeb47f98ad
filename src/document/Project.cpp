#include "document/Project.h"
#include <algorithm>
#include "app/engine/QuorPipingApp.h"
#include "catalogue/SeriesPredicates.h"
#include "control/Group.h"
#include "control/ILMap.h"
#include "document/DrawingPageSubset.h"
#include "document/ProjectDoc.h"
#include "document/ProjectProperty.h"
#include "framework/Exceptions.h"
#include "framework/StringTable.h"
#include "model/Device.h"
#include "model/DeviceDepthPriIterator.h"
#include "model/DeviceFilter.h"
#include "model/DeviceTypeCode.h"
#include "model/DeviceVisitor2.h"
#include "model/IndoorAttribute.h"
#include "model/IndoorDevice.h"
#include "systems/DesignCondition.h"
#include "systems/QuorPipingView.h"
#include "systems/System.h"
#include "systems/SystemFactory.h"

QUOR_IMPLEMENT_SERIAL(CProject, CObject, CProject::kSchema)

CDrawingPageSubset::~CDrawingPageSubset() = default;

namespace {
constexpr UINT kSystemWordId = 385;
constexpr int kAddressClearMask = 0x60388; // indoor units, branch controllers, water connection boxes

bool IsWaterCooled(const CSystem& s)
{
    return IsWaterCooledSeries(s.GetTypeName()) != 0;
}

// Every network address of the device becomes -1.
void ClearAddresses(CDevice* d)
{
    for (int i = 0, n = d->GetAddressCount(); i < n; ++i)
        d->SetAddress(i, -1);
}

// Indoor units in the order a system's clone lists them: the tree depth
// first, then the box units that are not placed.
std::vector<CIndoorDevice*> UnitsInCloneOrder(const CSystem& s)
{
    std::vector<CIndoorDevice*> units;
    if (CDevice* root = s.GetRoot()) {
        CDeviceDepthPriIterator walk(root);
        CDeviceFilter filter(kDeviceTypeIndoor, &walk);
        for (CDevice* d = filter.Next(); d; d = filter.Next())
            units.push_back(static_cast<CIndoorDevice*>(d));
    }
    for (const auto& u : s.GetIndoorBox())
        if (!u->IsPlaced() && std::find(units.begin(), units.end(), u.get()) == units.end())
            units.push_back(u.get());
    return units;
}
} // namespace

CProject::CProject()
{
    m_undo.SetOwner(this);
    if (const CQuorPipingApp* app = QuorApp()) {
        app->GetUnitInch(&m_unitInch);
        app->GetUnitFeet(&m_unitFeet);
        app->GetUnitCal(&m_unitCal);
        app->GetUnitBtu(&m_unitBtu);
        app->GetUnitCelsius(&m_unitCelsius);
        app->GetUnitKg(&m_unitKg);
        int flow = 0;
        if (app->GetUnitWaterFlow(&flow) && flow >= 1 && flow <= 4)
            m_waterFlowUnit[flow - 1] = 1;
        int drop = 0;
        if (app->GetUnitWaterDrop(&drop))
            m_waterDropPsi = drop == 1 ? 1 : 0;
    }
}

CProject::~CProject()
{
    // Systems first: their units leave the groups while the groups still exist.
    m_systems.clear();
    m_undo.Clear();
    m_currentSystem = nullptr;
    m_currentIndex = -1;
    m_groups.clear();
}

CQuorProjectDoc* CProject::GetDocument() const
{
    return m_pDocument ? m_pDocument : GetActiveProjectDoc();
}

CProjectProperty* CProject::GetProjectProperty() const
{
    const CQuorProjectDoc* doc = GetDocument();
    return doc ? doc->GetProjectProperty() : nullptr;
}

CDesignCondition* CProject::GetDesignCondition() const
{
    const CQuorProjectDoc* doc = GetDocument();
    return doc ? doc->GetDesignCondition() : nullptr;
}

void CProject::Accept(CDeviceVisitor2& visitor, int ventilationOnly)
{
    visitor.EnterProject(this);
    if (ventilationOnly) {
        visitor.VisitAerwynUnits(this);
    } else {
        for (int i = 0, n = GetSystemCount(); i < n; ++i)
            GetSystem(i)->Accept(visitor);
    }
    visitor.LeaveProject(this);
}

std::unique_ptr<CProject> CProject::Clone() const
{
    auto copy = std::make_unique<CProject>();
    copy->m_pDocument = m_pDocument;
    copy->m_name = m_name;
    copy->m_powerSupplyModel = m_powerSupplyModel;
    copy->m_aerwynWithoutQBus = m_aerwynWithoutQBus;
    if (m_hasWaterCooledSystem)
        copy->m_hasWaterCooledSystem = 1;

    std::vector<const CSystem*> sources;
    for (int i = 0, n = GetSystemCount(); i < n; ++i) {
        const CSystem* source = GetSystem(i);
        std::unique_ptr<CSystem> clone = source->Clone();
        clone->SetProject(copy.get());
        // The source's groups keep only the source's units.
        for (const auto& unit : clone->GetIndoorBox())
            if (CGroup* g = unit->GetGroup())
                g->RemoveIndoorUnit(unit.get());
        copy->m_systems.push_back(std::move(clone));
        sources.push_back(source);
    }
    if (!copy->m_systems.empty())
        copy->SetCurrentSystem(0);

    for (const auto& g : m_groups) {
        auto group = std::make_unique<CGroup>();
        group->m_strName = g->m_strName;
        group->m_nNumber = g->m_nNumber;
        // New ids; the included flag goes with the copy, or a copied system
        // would order its lead units' remote controllers separately.
        for (const auto& rc : g->m_remoteControllers)
            group->AddRemoteController(std::make_unique<CRemoteController>(*rc));
        for (const auto& entry : g->m_units) {
            auto e = std::make_unique<CILMap>(entry->m_pIndoor);
            e->m_pAerwyn = entry->m_pAerwyn;
            group->m_units.push_back(std::move(e));
        }
        copy->m_groups.push_back(std::move(group));
    }

    // The copy's entries still name the source's units: point them at the clones.
    for (size_t s = 0; s < sources.size(); ++s) {
        const std::vector<CIndoorDevice*> from = UnitsInCloneOrder(*sources[s]);
        const CIndoorBox& to = copy->m_systems[s]->GetIndoorBox();
        for (size_t w = 0; w < from.size() && w < to.size(); ++w) {
            CIndoorDevice* clone = to[w].get();
            auto* attribute = clone->IndoorAttribute();
            const int gi = IndexOfGroup(from[w]->GetGroup());
            if (!attribute)
                continue;
            if (gi < 0) {
                attribute->SetGroup(nullptr);
                continue;
            }
            CGroup* group = copy->m_groups[size_t(gi)].get();
            attribute->SetGroup(group);
            for (const auto& e : group->m_units)
                if (e->m_pIndoor == from[w])
                    e->m_pIndoor = clone;
        }
    }
    return copy;
}

CSystem* CProject::SetCurrentSystem(int i)
{
    if (i < 0 || i >= int(m_systems.size()))
        throw CInvalidArgException(QStringLiteral("system index"));
    m_currentIndex = i;
    m_currentSystem = m_systems[size_t(i)].get();
    return m_currentSystem;
}

int CProject::GetSystemCount() const
{
    if (m_pages && m_pagesActive)
        return m_pages->GetSystemCountOnPage();
    return int(m_systems.size());
}

CSystem* CProject::GetSystem(int i) const
{
    if (m_pages && m_pagesActive)
        i = m_pages->GetSystemIndex(i);
    if (i < 0 || i >= int(m_systems.size()))
        throw CInvalidArgException(QStringLiteral("system index"));
    return m_systems[size_t(i)].get();
}

int CProject::IndexOfSystem(const CSystem* system) const
{
    for (size_t i = 0; i < m_systems.size(); ++i)
        if (m_systems[i].get() == system)
            return int(i);
    return -1;
}

void CProject::SetPageSubset(CDrawingPageSubset* pages)
{
    m_pages = pages;
    m_pagesActive = 1;
}

void CProject::ClearPageSubset()
{
    m_pages = nullptr;
    m_pagesActive = 0;
}

int CProject::PageHasNetworkSystem(int page) const
{
    if (!m_pages)
        return 0;
    const int first = m_pages->GetPageEnd(page - 1 < 0 ? 0 : page - 1);
    const int end = m_pages->GetPageEnd(page);
    for (int i = std::max(first, 0); i < end && i < int(m_systems.size()); ++i) {
        const CSystem& s = *m_systems[size_t(i)];
        const QString type = s.GetTypeName();
        if (IsVrfSeries(type) || type.compare(QLatin1String("LH"), Qt::CaseInsensitive) == 0
            || type.compare(QLatin1String("LF"), Qt::CaseInsensitive) == 0
            || type.compare(QLatin1String("DOA"), Qt::CaseInsensitive) == 0 || s.GetNetworkFlag() == 1)
            return 1;
    }
    return 0;
}

QString CProject::MakeDefaultSystemName() const
{
    const QString base = LoadQuorString(kSystemWordId);
    int n = int(m_systems.size()) + 1;
    QString candidate = QString::asprintf("%s %d", base.toUtf8().constData(), n);
    for (size_t i = 0; i < m_systems.size();) {
        if (m_systems[i]->GetName() == candidate) {
            candidate = QString::asprintf("%s %d", base.toUtf8().constData(), ++n);
            i = 0;
        } else {
            ++i;
        }
    }
    return candidate;
}

CSystem* CProject::AppendSystem(std::unique_ptr<CSystem> system)
{
    system->SetProject(this);
    if (IsWaterCooled(*system))
        m_hasWaterCooledSystem = 1;
    m_systems.push_back(std::move(system));
    return m_systems.back().get();
}

CSystem* CProject::AddSystemOfType(const QString& typeName)
{
    const QString name = MakeDefaultSystemName();
    std::unique_ptr<CSystem> system = CreateSystemOfType(typeName);
    if (!system)
        throw CInvalidArgException(QStringLiteral("system type %1").arg(typeName));
    system->SetProject(this);
    system->SetName(name);
    system->InitRoot();
    m_systems.push_back(std::move(system));
    CSystem* s = SetCurrentSystem(int(m_systems.size()) - 1);
    s->Relayout();
    return s;
}

CSystem* CProject::ReplaceCurrentSystem(const QString& typeName)
{
    if (m_currentIndex < 0 || m_currentIndex >= int(m_systems.size()))
        throw CInvalidArgException(QStringLiteral("no current system"));
    CSystem* old = m_systems[size_t(m_currentIndex)].get();
    std::unique_ptr<CSystem> fresh = CreateSystemOfType(typeName);
    if (!fresh)
        throw CInvalidArgException(QStringLiteral("system type %1").arg(typeName));
    fresh->SetSeriesConfirmed(1);
    for (auto& unit : old->GetIndoorBox()) {
        unit->SetSystem(fresh.get());
        fresh->GetIndoorBox().push_back(std::move(unit));
    }
    old->GetIndoorBox().clear();
    fresh->SetProject(this);
    fresh->InitRoot();
    fresh->SetName(old->GetName());
    fresh->SetAutoPiping(old->GetAutoPiping());
    fresh->AttachView(old->GetView());
    if (!fresh->IsGuHuTuOrDlv()) {
        fresh->SetUlFlag(old->GetUlFlag());
    } else {
        QString area;
        if (const CQuorPipingApp* app = QuorApp())
            app->GetArea(&area);
        const bool ul = area.compare(QLatin1String("USA (UL)"), Qt::CaseInsensitive) == 0
            || area.compare(QLatin1String("Canada"), Qt::CaseInsensitive) == 0
            || area.compare(QLatin1String("USA (UL & non UL)"), Qt::CaseInsensitive) == 0;
        fresh->SetUlFlag(ul ? 1 : 0);
    }
    std::unique_ptr<CSystem> previous = std::move(m_systems[size_t(m_currentIndex)]);
    m_systems[size_t(m_currentIndex)] = std::move(fresh);
    CSystem* s = SetCurrentSystem(m_currentIndex);
    previous->CopyDisplayOptionsTo(*s);
    previous.reset();
    UpdateWaterCooledFlag();
    s->Relayout();
    return s;
}

void CProject::RemoveCurrentSystem()
{
    if (m_systems.empty() || m_currentIndex < 0 || m_currentIndex >= int(m_systems.size()))
        return;
    int c = m_currentIndex;
    CQuorPipingView* view = m_systems[size_t(c)]->GetView();
    // The undo snapshot belongs to the system that goes.
    m_undo.Clear();
    m_currentSystem = nullptr;
    m_systems.erase(m_systems.begin() + c);
    if (c == int(m_systems.size()))
        --c;
    if (m_systems.empty()) {
        m_currentIndex = -1;
        m_currentSystem = nullptr;
        m_hasWaterCooledSystem = 0;
        if (view)
            view->SetSystemData(nullptr, nullptr, nullptr);
        return;
    }
    CSystem* s = SetCurrentSystem(c);
    s->AttachView(view);
    s->Relayout();
    s->Recalculate(nullptr, 1);
    if (m_hasWaterCooledSystem)
        UpdateWaterCooledFlag();
}

CSystem* CProject::CopyCurrentSystem()
{
    if (!m_currentSystem)
        return nullptr;
    std::unique_ptr<CSystem> copy = m_currentSystem->Clone();
    copy->SetName(CQuorProjectDoc::MakeUniqueSystemName(*this, m_currentSystem->GetName(), QStringLiteral(" - copy")));
    copy->SetProject(this);
    CSystem* s = copy.get();
    m_systems.push_back(std::move(copy));
    if (CDevice* root = s->GetRoot()) {
        CDeviceDepthPriIterator walk(root);
        CDeviceFilter filter(kAddressClearMask, &walk);
        for (CDevice* d = filter.Next(); d; d = filter.Next()) {
            ClearAddresses(d);
            if (d->GetDeviceType() == kDeviceTypeIndoor)
                if (auto* a = static_cast<CIndoorDevice*>(d)->IndoorAttribute())
                    a->m_nOutdoorNumber = -1; // the refrigerant address within its group
        }
    }
    s->Relayout();
    return s;
}

void CProject::NumberIndoorUnits()
{
    int counter = 0;
    for (const auto& s : m_systems) {
        if (!s->GetRoot())
            continue;
        CDeviceDepthPriIterator walk(s->GetRoot());
        CDeviceFilter filter(kDeviceTypeIndoor, &walk);
        for (CDevice* d = filter.Next(); d; d = filter.Next())
            d->SetSequenceNumber(counter++);
    }
}

int CProject::CountIndoorUnits() const
{
    int n = 0;
    for (const auto& s : m_systems)
        n += s->CountIndoorUnits();
    return n;
}

int CProject::CountIndoorUnitsTuAsOne() const
{
    int n = 0;
    for (const auto& s : m_systems)
        n += s->IsTypeName("TU") ? 1 : s->CountIndoorUnits();
    return n;
}

int CProject::HasUnplacedIndoorUnits() const
{
    for (const auto& g : m_groups) {
        int connected = 0;
        for (const auto& e : g->m_units)
            if (e->m_pIndoor && e->m_pIndoor->IsPlaced())
                ++connected;
        if (connected != g->MemberCount())
            return 1;
    }
    return 0;
}

int CProject::HasUnitNeedingOutdoorWetBulb() const
{
    for (const auto& s : m_systems)
        if (s->NeedsOutdoorWetBulb())
            return 1;
    return 0;
}

int CProject::HasDoaSystem() const
{
    for (const auto& s : m_systems)
        if (s->GetTypeName().compare(QLatin1String("DOA"), Qt::CaseInsensitive) == 0)
            return 1;
    return 0;
}

int CProject::HasDesignConditionMarks() const
{
    for (const auto& s : m_systems)
        if (s->HasDesignConditionMarks())
            return 1;
    return 0;
}

int CProject::HasThickerLowerPipingInZv() const
{
    for (const auto& s : m_systems)
        if ((s->IsTypeName("ZV") || s->IsTypeName("ZVQ3")) && s->HasThickerLowerPiping())
            return 1;
    return 0;
}

int CProject::AllIndoorUnitsMeetCapacity() const
{
    for (const auto& s : m_systems)
        for (const auto& u : s->GetIndoorBox()) {
            const CIndoorAttribute* a = u->IndoorAttribute();
            if (!a || !u->IsPlaced())
                continue;
            if (a->m_dRequiredCooling > 0 && a->m_dRequiredCooling > a->m_dCoolingCapacity)
                return 0;
        }
    return 1;
}

int CProject::HasWaterCooledSystem() const
{
    for (const auto& s : m_systems)
        if (IsWaterCooled(*s))
            return 1;
    return 0;
}

void CProject::UpdateWaterCooledFlag()
{
    m_hasWaterCooledSystem = HasWaterCooledSystem();
}

CGroup* CProject::GetGroup(int i) const
{
    if (i < 0 || i >= int(m_groups.size()))
        throw CInvalidArgException(QStringLiteral("group index"));
    return m_groups[size_t(i)].get();
}

int CProject::IndexOfGroup(const CGroup* group) const
{
    if (!group)
        return -1;
    for (size_t i = 0; i < m_groups.size(); ++i)
        if (m_groups[i].get() == group)
            return int(i);
    return -1;
}

CGroup* CProject::InsertGroup(int index, std::unique_ptr<CGroup> group)
{
    index = std::clamp(index, 0, int(m_groups.size()));
    CGroup* g = group.get();
    m_groups.insert(m_groups.begin() + index, std::move(group));
    return g;
}

CGroup* CProject::AppendGroup(std::unique_ptr<CGroup> group)
{
    m_groups.push_back(std::move(group));
    return m_groups.back().get();
}

CGroup* CProject::FindGroupByName(const QString& name, Qt::CaseSensitivity cs) const
{
    for (const auto& g : m_groups)
        if (g->GetName().compare(name, cs) == 0)
            return g.get();
    return nullptr;
}

int CProject::IsAerwynGroup(const CGroup*) const
{
    // Ventilation units come with the control model; until then none names a group.
    return 0;
}

void CProject::PruneEmptyGroups()
{
    for (size_t i = m_groups.size(); i-- > 0;) {
        CGroup* group = m_groups[i].get();
        if (group->MemberCount() != 0 || IsAerwynGroup(group))
            continue;
        // A unit may still name a group that does not list it (a file can say
        // so): it must not keep pointing at the group once it is gone.
        for (const auto& s : m_systems)
            for (int u = 0; u < s->GetIndoorBoxCount(); ++u)
                if (auto* a = dynamic_cast<CIndoorAttribute*>(s->GetIndoorBoxUnit(u)->Attribute()))
                    if (a->GetGroup() == group)
                        a->SetGroup(nullptr);
        m_groups.erase(m_groups.begin() + std::ptrdiff_t(i));
    }
}

void CProject::ResetAddresses()
{
    for (const auto& s : m_systems) {
        if (!s->GetRoot())
            continue;
        CDeviceDepthPriIterator walk(s->GetRoot());
        for (CDevice* d = walk.Next(); d; d = walk.Next())
            ClearAddresses(d);
    }
    m_addressesPending = 1;
}
