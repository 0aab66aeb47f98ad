/*
 * Holds the contents of one project: it owns the systems, the groups and the control lists, and
 * keeps the links between them valid while they are added, copied, replaced or taken out. Indoor
 * units belong to their system's indoor box, while group entries name them by raw pointer and each
 * unit names its group, so both sides must be kept in step. The current system is stored as an
 * index and a pointer, which SetCurrentSystem sets together. Replacing or removing a system clears
 * the undo data first and then rebinds the DCMC entries from their stored indices. GetSystemCount
 * and GetSystem can be narrowed to a page subset; the loops over m_systems are not.
 */
#include "document/Project.h"
#include "document/ControlPredicates.h"
#include "document/AddressAssigner.h"
#include <algorithm>
#include "services/QuorPipingApp.h"
#include "catalogue/SeriesPredicates.h"
#include "control/Aerwyn.h"
#include "control/DCMC.h"
#include "control/Group.h"
#include "control/ILMap.h"
#include "control/SystemController.h"
#include "control/VXC.h"
#include "document/DrawingPageSubset.h"
#include "document/ProjectDoc.h"
#include "document/ProjectProperty.h"
#include "framework/Exceptions.h"
#include "framework/SalesRegion.h"
#include "framework/StringTable.h"
#include "model/Device.h"
#include "model/DeviceAttribute.h"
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
    // Clone pairs this list by position with the cloned indoor box, so a change of order here
    // would link copied units to the wrong groups.
    std::vector<CIndoorDevice*> units;
    if (CDevice* root = s.GetRoot()) {
        CDeviceDepthPriIterator walk(root);
        CDeviceFilter filter(kDeviceTypeIndoor, &walk);
        for (CDevice* d = filter.Next(); d; d = filter.Next())
            units.push_back(static_cast<CIndoorDevice*>(d));
    }
    // The search keeps a unit found in the tree from being listed twice, even if it is not marked
    // as placed.
    for (const auto& u : s.GetIndoorBox())
        if (!u->IsPlaced() && std::find(units.begin(), units.end(), u.get()) == units.end())
            units.push_back(u.get());
    return units;
}
} // namespace

CProject::CProject()
{
    m_undo.SetOwner(this);
    // Without an application object the unit settings keep their member defaults.
    if (const CQuorPipingApp* app = QuorApp()) {
        app->GetUnitInch(&m_unitInch);
        app->GetUnitFeet(&m_unitFeet);
        app->GetUnitCal(&m_unitCal);
        app->GetUnitBtu(&m_unitBtu);
        app->GetUnitCelsius(&m_unitCelsius);
        app->GetUnitKg(&m_unitKg);
        int flow = 0;
        // The setting counts from 1 and the array from 0: a value of 3 sets m_waterFlowUnit[2]. A
        // value outside 1 to 4 sets no entry, which keeps the index inside the array.
        if (app->GetUnitWaterFlow(&flow) && flow >= 1 && flow <= 4)
            m_waterFlowUnit[flow - 1] = 1;
        int drop = 0;
        // Any stored value other than 1 gives 0.
        if (app->GetUnitWaterDrop(&drop))
            m_waterDropPsi = drop == 1 ? 1 : 0;
    }
}

CProject::~CProject()
{
    // Systems first: their units leave the groups while the groups still exist.
    m_systems.clear();
    // The undo data can hold on to groups (see KeepsGroup), so it is cleared before
    // DeleteControlLists frees them.
    m_undo.Clear();
    m_currentSystem = nullptr;
    m_currentIndex = -1;
    DeleteControlLists();
}

void CProject::DeleteControlLists()
{
    // Groups before what they refer to.
    m_groups.clear();
    m_aerwyns.clear();
    m_systemControllers.clear();
    m_dcmcs.clear();
    m_ownController.reset();
}

CQuorProjectDoc* CProject::GetDocument() const
{
    // A project without a document of its own uses the active one. The result can still be null,
    // which the two getters below pass on as null.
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
    // The systems are reached through GetSystem, so an active page subset limits the visit to that
    // page. With ventilationOnly set no system is visited.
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
    // Works in order of dependence: systems first, then controllers, Aerwyn units and DCMC
    // entries, then the groups that refer to them. The links between units and groups come last,
    // because they need both the cloned units and the finished groups.
    auto copy = std::make_unique<CProject>();
    copy->m_pDocument = m_pDocument;
    copy->m_name = m_name;
    copy->m_powerSupplyModel = m_powerSupplyModel;
    copy->m_aerwynWithoutQBus = m_aerwynWithoutQBus;
    if (m_hasWaterCooledSystem)
        copy->m_hasWaterCooledSystem = 1;

    // Holds each original at the same position as its clone in the copy, for the relinking at the
    // end.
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
    // SetCurrentSystem throws on an index out of range, so a project without systems must not
    // reach it.
    if (!copy->m_systems.empty())
        copy->SetCurrentSystem(0);

    CQuorProjectDoc* doc = GetDocument();
    // A copied controller gets a fresh default address of the document.
    auto copyController = [&](const CSystemController& source, bool own) {
        auto c = std::make_unique<CSystemController>();
        c->CopyFrom(source);
        c->m_pOwner = copy.get();
        const int kind = c->GetItemKind();
        int ipKind = -1;
        if (kind == 32 || kind == 33 || kind == 79 || kind == 105 || kind == 130 || kind == 218)
            ipKind = 0;
        else if (kind == 82 || kind == 219)
            ipKind = 1;
        else if (own && kind == 83)
            ipKind = 6;
        // Kinds not listed above get address 0, and so does every copy made without a document.
        // Kind 82 asks for default address 1; kind 83 asks for 6 as the project's own controller,
        // but keeps ipKind -1 and gets 0 when it comes from the list.
        c->m_nIPAddress = ipKind >= 0 && doc ? doc->GetDefaultIpAddress(ipKind) : 0;
        return c;
    };
    for (const CSystemController* c : m_systemControllers)
        copy->m_systemControllers.push_back(copyController(*c, false));
    for (const CAerwyn* a : m_aerwyns)
        copy->m_aerwyns.push_back(std::make_unique<CAerwyn>(*a));
    for (const CDCMC* d : m_dcmcs) {
        auto dcmc = std::make_unique<CDCMC>();
        dcmc->CopyFrom(*d);
        // The stored index picks the system, not the source's pointer, so the entry is bound to
        // one of the copy's systems.
        if (!copy->m_systems.empty() && d->m_nSystemIndex >= 0 && d->m_nSystemIndex < int(copy->m_systems.size()))
            dcmc->m_pSystem = copy->m_systems[size_t(d->m_nSystemIndex)].get();
        copy->m_dcmcs.push_back(std::move(dcmc));
    }

    for (const CGroup* g : m_groups) {
        auto group = std::make_unique<CGroup>();
        g->CopyNameAndNumber(*group);
        // New ids; the included flag goes with the copy, or a copied system
        // would order its lead units' remote controllers separately.
        for (const auto& rc : g->m_remoteControllers)
            group->AddRemoteController(std::make_unique<CRemoteController>(*rc));
        for (const auto& vxc : g->m_vxcs)
            group->AddVXC(std::make_unique<CVXC>(*vxc));
        for (const auto& entry : g->m_units) {
            auto e = std::make_unique<CILMap>(entry->m_pIndoor);
            // The Aerwyn list was copied in order, so a position in the source's list is also the
            // position in the copy's. A unit that is not in the list leaves the link null.
            const int d = m_aerwyns.indexOf(entry->m_pAerwyn);
            e->m_pAerwyn = d >= 0 ? copy->m_aerwyns[size_t(d)] : nullptr;
            group->m_units.push_back(std::move(e));
        }
        // Controllers are matched by position as well. One that this project's list does not hold
        // is left out of the copied group.
        for (const CSystemController* c : g->m_systemControllers)
            if (const int o = m_systemControllers.indexOf(c); o >= 0)
                group->AddSystemController(copy->m_systemControllers[size_t(o)]);
        for (const CAerwyn* a : g->m_aerwyns)
            if (const int d = m_aerwyns.indexOf(a); d >= 0)
                group->AddAerwyn(copy->m_aerwyns[size_t(d)]);
        copy->m_groups.push_back(std::move(group));
    }
    if (m_ownController)
        copy->m_ownController = copyController(*m_ownController, true);

    // The copy's entries still name the source's units: point them at the clones.
    for (size_t s = 0; s < sources.size(); ++s) {
        const std::vector<CIndoorDevice*> from = UnitsInCloneOrder(*sources[s]);
        const CIndoorBox& to = copy->m_systems[s]->GetIndoorBox();
        // Walks both lists in step and stops at the shorter one, so a difference in length cannot
        // index past either end.
        for (size_t w = 0; w < from.size() && w < to.size(); ++w) {
            CIndoorDevice* clone = to[w].get();
            auto* attribute = clone->IndoorAttribute();
            const int gi = IndexOfGroup(from[w]->GetGroup());
            if (!attribute)
                continue;
            // A null group, or one this project does not list, gives -1. The link is then cleared,
            // so that the clone does not name a group outside the copy.
            if (gi < 0) {
                attribute->SetGroup(nullptr);
                continue;
            }
            CGroup* group = copy->m_groups[size_t(gi)];
            attribute->SetGroup(group);
            // The source unit's pointer serves as the key here. Each entry that names it is
            // changed, so a unit listed twice is relinked twice.
            for (const auto& e : group->m_units)
                if (e->m_pIndoor == from[w])
                    e->m_pIndoor = clone;
        }
    }
    return copy;
}

CSystem* CProject::SetCurrentSystem(int i)
{
    // Checked against the full list, even while a page subset is active.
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
    // With an active subset, i is a position on the page and is translated first. The range check
    // then tests the translated index against the full list, so do not pass an index taken from
    // m_systems while a subset is active.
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
    // The subset is kept by pointer and not owned. It must stay alive until ClearPageSubset is
    // called.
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
    // The page's systems run from the end of the previous page up to, but not including, the end
    // of this one: page 2 covers GetPageEnd(1) to GetPageEnd(2) - 1. For page 0 both calls use 0,
    // so the range is empty and the answer is 0.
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
    // Numbering starts one above the count of systems. With base word W and two systems named W 1
    // and W 3, n starts at 3, W 3 is taken, and W 4 is returned.
    int n = int(m_systems.size()) + 1;
    QString candidate = QString::asprintf("%s %d", base.toUtf8().constData(), n);
    for (size_t i = 0; i < m_systems.size();) {
        if (m_systems[i]->GetName() == candidate) {
            candidate = QString::asprintf("%s %d", base.toUtf8().constData(), ++n);
            // A system already passed may bear the new candidate, so the search starts over. The
            // number only goes up, so the loop ends.
            i = 0;
        } else {
            ++i;
        }
    }
    return candidate;
}

CSystem* CProject::AppendSystem(std::unique_ptr<CSystem> system)
{
    // The pointer must not be null. The water-cooled flag is only raised here, and the current
    // system stays as it was.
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
    // Thrown before the list or the current system has changed, so a type name the factory refuses
    // leaves the project as it was.
    if (!system)
        throw CInvalidArgException(QStringLiteral("system type %1").arg(typeName));
    system->SetProject(this);
    system->SetName(name);
    system->InitRoot();
    // The system has to be in the list before SetCurrentSystem can select it by index.
    m_systems.push_back(std::move(system));
    CSystem* s = SetCurrentSystem(int(m_systems.size()) - 1);
    s->Relayout();
    return s;
}

namespace {
// The pipe that leaves the outdoor unit stays where it is drawn: the length
// and bends the user typed for it go to the new outdoor unit, whose dialog
// opens with them. Its sizes are the new series' to choose.
void CarryMainPipe(const CSystem& from, CSystem& to)
{
    const CDeviceAttribute* a = from.GetRoot() ? from.GetRoot()->Attribute() : nullptr;
    CDeviceAttribute* b = to.GetRoot() ? to.GetRoot()->Attribute() : nullptr;
    // Needs a root with an attribute on both sides, so the new system must have had InitRoot
    // called. Otherwise the new pipe keeps its own values.
    if (!a || !b)
        return;
    b->m_dPipeLength = a->m_dPipeLength;
    b->m_nBends = a->m_nBends;
}
} // namespace

CSystem* CProject::ReplaceCurrentSystem(const QString& typeName)
{
    // The new system is built beside the old one and takes over its list position, so indices
    // stored elsewhere keep their meaning. Both exceptions come before a unit has been moved.
    if (m_currentIndex < 0 || m_currentIndex >= int(m_systems.size()))
        throw CInvalidArgException(QStringLiteral("no current system"));
    CSystem* old = m_systems[size_t(m_currentIndex)].get();
    std::unique_ptr<CSystem> fresh = CreateSystemOfType(typeName);
    if (!fresh)
        throw CInvalidArgException(QStringLiteral("system type %1").arg(typeName));
    fresh->SetSeriesConfirmed(1);
    // The units are moved, not cloned, so group entries that point at them stay valid. Each one
    // must be told its new system, because the old one is destroyed below.
    for (auto& unit : old->GetIndoorBox()) {
        unit->SetSystem(fresh.get());
        fresh->GetIndoorBox().push_back(std::move(unit));
    }
    // What remains in the old box are emptied pointers. They go before the old system is used
    // again.
    old->GetIndoorBox().clear();
    fresh->SetProject(this);
    fresh->InitRoot();
    fresh->SetName(old->GetName());
    fresh->SetAutoPiping(old->GetAutoPiping());
    fresh->AttachView(old->GetView());
    CarryMainPipe(*old, *fresh);
    // For the series this test names, the flag is not taken over but worked out from the sales
    // region: it is 1 when the region is North American and also allows UL, else 0.
    if (!fresh->IsGuHuTuOrDlv()) {
        fresh->SetUlFlag(old->GetUlFlag());
    } else {
        const QString area = ReadSalesRegion();
        const bool ul = RegionIsNorthAmerica(area) && RegionAllowsUl(area);
        fresh->SetUlFlag(ul ? 1 : 0);
    }
    // The undo snapshot belongs to the system that is replaced.
    m_undo.Clear();
    // Kept alive past the exchange because its display options are still to be copied to the new
    // system.
    std::unique_ptr<CSystem> previous = std::move(m_systems[size_t(m_currentIndex)]);
    m_systems[size_t(m_currentIndex)] = std::move(fresh);
    CSystem* s = SetCurrentSystem(m_currentIndex);
    previous->CopyDisplayOptionsTo(*s);
    previous.reset();
    // The DCMC entries still point at the system just destroyed. Their indices are unchanged, so
    // rebinding finds the new one.
    RebindDcmcSystems();
    // Recounted over all systems, since the replaced one may have been the last that was
    // water-cooled, or the new one the first.
    UpdateWaterCooledFlag();
    s->Relayout();
    return s;
}

void CProject::RemoveCurrentSystem()
{
    if (m_systems.empty() || m_currentIndex < 0 || m_currentIndex >= int(m_systems.size()))
        return;
    int c = m_currentIndex;
    // Read before the erase, as the view passes to the system that becomes current.
    CQuorPipingView* view = m_systems[size_t(c)]->GetView();
    // The undo snapshot belongs to the system that goes.
    m_undo.Clear();
    m_currentSystem = nullptr;
    // PI/AI/DIDO controllers follow their systems' positions; one whose
    // system goes moves to the first, so that no pointer or index is left
    // naming a system that is no more.
    for (CDCMC* d : m_dcmcs) {
        if (d->m_nSystemIndex == c) {
            d->m_nSystemIndex = 0;
            d->m_pSystem = nullptr;
        } else if (d->m_nSystemIndex > c) {
            // Follows the shift that the erase causes: with c = 2, index 3 becomes 2 and index 1
            // stays.
            --d->m_nSystemIndex;
        }
    }
    m_systems.erase(m_systems.begin() + c);
    // Gives the entries moved to position 0 their new pointer. When no system is left the call
    // does nothing and the pointers cleared above stay null.
    RebindDcmcSystems();
    // The next system moves into the gap and becomes current. If the last was removed, the one
    // before it is taken: removing index 2 of three leaves two, so c becomes 1.
    if (c == int(m_systems.size()))
        --c;
    if (m_systems.empty()) {
        m_currentIndex = -1;
        m_currentSystem = nullptr;
        m_hasWaterCooledSystem = 0;
        // The view outlives the last system, so it is told to let go of the data.
        if (view)
            view->SetSystemData(nullptr, nullptr, nullptr);
        return;
    }
    CSystem* s = SetCurrentSystem(c);
    s->AttachView(view);
    s->Relayout();
    s->Recalculate(nullptr, 1);
    // Removing a system can lower the flag but not raise it, so the recount is skipped when it is
    // already 0.
    if (m_hasWaterCooledSystem)
        UpdateWaterCooledFlag();
}

CSystem* CProject::CopyCurrentSystem()
{
    if (!m_currentSystem)
        return nullptr;
    std::unique_ptr<CSystem> copy = m_currentSystem->Clone();
    // The name is made unique against the project while the copy is still outside the list. The
    // copy is then added at the end, and the original stays current.
    copy->SetName(CQuorProjectDoc::MakeUniqueSystemName(*this, m_currentSystem->GetName(), QStringLiteral(" - copy")));
    copy->SetProject(this);
    CSystem* s = copy.get();
    m_systems.push_back(std::move(copy));
    if (CDevice* root = s->GetRoot()) {
        CDeviceDepthPriIterator walk(root);
        CDeviceFilter filter(kAddressClearMask, &walk);
        // The copy must not claim the original's network addresses, so devices of the masked types
        // in its tree are set back to -1.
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
    // Runs on across systems: with three placed units in the first and two in the second, the
    // numbers are 0 to 2 and 3 to 4. Units outside the tree keep the number they had.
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
    // A TU system adds 1 whatever its number of units. One TU system with four units beside
    // another system with three gives 4, not 7.
    for (const auto& s : m_systems)
        n += s->IsTypeName("TU") ? 1 : s->CountIndoorUnits();
    return n;
}

int CProject::HasUnplacedIndoorUnits() const
{
    for (const auto& g : m_groups) {
        // A group's placed units are compared with its MemberCount, so an entry without a unit or
        // with an unplaced one can make the two differ. Units that belong to no group are not
        // looked at.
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
            // Unplaced units and those without an attribute do not count against the result.
            if (!a || !u->IsPlaced())
                continue;
            // A requirement of 0 or less counts as none. Capacity equal to the requirement passes:
            // 5.0 against 5.0 is met, while 5.1 against 5.0 returns 0.
            if (a->m_dRequiredCooling > 0 && a->m_dRequiredCooling > a->m_dCoolingCapacity)
                return 0;
        }
    return 1;
}

int CProject::HasWaterCooledSystem() const
{
    // Looks at the systems themselves. The stored flag m_hasWaterCooledSystem is a separate copy
    // that UpdateWaterCooledFlag refreshes from here.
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
    return m_groups[size_t(i)];
}

int CProject::IndexOfGroup(const CGroup* group) const
{
    return group ? m_groups.indexOf(group) : -1;
}

CGroup* CProject::InsertGroup(int index, std::unique_ptr<CGroup> group)
{
    // An index out of range is not an error here, unlike in GetGroup. With three groups, -1
    // inserts at the front and 7 becomes 3, which appends.
    index = std::clamp(index, 0, int(m_groups.size()));
    return m_groups.insert(size_t(index), std::move(group));
}

CGroup* CProject::AppendGroup(std::unique_ptr<CGroup> group)
{
    return m_groups.push_back(std::move(group));
}

CGroup* CProject::FindGroupByName(const QString& name, Qt::CaseSensitivity cs) const
{
    for (CGroup* g : m_groups)
        if (g->GetName().compare(name, cs) == 0)
            return g;
    return nullptr;
}

CGroup* CProject::FindOrAppendGroup(const QString& name)
{
    // Case matters in this search, so "a" and "A" end up as two groups.
    if (CGroup* group = FindGroupByName(name, Qt::CaseSensitive))
        return group;
    auto made = std::make_unique<CGroup>();
    made->SetName(name);
    return AppendGroup(std::move(made));
}

int CProject::IsAerwynGroup(const CGroup* group) const
{
    return CountAerwynsOfGroup(group) > 0 ? 1 : 0;
}

void CProject::PruneEmptyGroups(const std::vector<CGroup*>* among)
{
    // Goes backwards because an erase shifts the groups behind it; those still to be visited keep
    // their index.
    for (size_t i = m_groups.size(); i-- > 0;) {
        CGroup* group = m_groups[i];
        // A group without members still stays if an Aerwyn unit names it or the undo data holds
        // it. Erasing the latter would leave the undo data with a dangling pointer.
        if (group->MemberCount() != 0 || IsAerwynGroup(group) || m_undo.KeepsGroup(group))
            continue;
        // Without a list every empty group may go; with one, just those it names.
        if (among && std::find(among->begin(), among->end(), group) == among->end())
            continue;
        // A unit may still name a group that does not list it (a file can say
        // so): it must not keep pointing at the group once it is gone.
        for (const auto& s : m_systems)
            for (int u = 0; u < s->GetIndoorBoxCount(); ++u)
                if (auto* a = dynamic_cast<CIndoorAttribute*>(s->GetIndoorBoxUnit(u)->Attribute()))
                    if (a->GetGroup() == group)
                        a->SetGroup(nullptr);
        m_groups.erase(i);
    }
}

void CProject::ResetAddresses()
{
    AddressAssigner assigner;
    assigner.ResetAllAddresses(this);
    // The addresses must be set again before the next output.
    m_addressesPending = 1;
}

// --- control lists ---

namespace {
// Item kinds of the centralized controllers.
constexpr int kCentralKinds[] = {32, 33, 79, 82, 105, 130, 218, 219};
// Controllers with which PI controllers count their contacts.
constexpr int kPiCountingKinds[] = {32, 33, 79, 82, 92, 105, 116, 130, 218, 219};
constexpr int kItemKindDcmc2 = 75;

template <size_t N>
bool IsOneOf(int kind, const int (&kinds)[N])
{
    return std::find(std::begin(kinds), std::end(kinds), kind) != std::end(kinds);
}

// An interlocked unit (no group text) names no group.
bool Names(const CAerwyn* aerwyn, const CGroup* group)
{
    return aerwyn && group && aerwyn->HasGroupName() && aerwyn->IsGroupNamed(*group);
}
} // namespace

int CProject::CountAerwynsOfGroup(const CGroup* group) const
{
    int n = 0;
    // Found by comparing names, not through the group's own m_aerwyns list, so a unit counts even
    // if the group does not list it.
    for (const CAerwyn* a : m_aerwyns)
        if (Names(a, group))
            ++n;
    return n;
}

CGroup* CProject::GetGroupOfAerwyn(CAerwyn* aerwyn)
{
    // More than a lookup: a matching group is stripped of its indoor units before it is returned,
    // and a missing one is created and appended. Callers that merely want to ask should use a
    // query such as IsGroupOfAnyAerwyn.
    if (!aerwyn || !aerwyn->HasGroupName())
        return nullptr;
    for (CGroup* g : m_groups) {
        if (!Names(aerwyn, g))
            continue;
        // The entries go with their units' link to the group.
        while (!g->m_units.empty()) {
            // Taken out before pop_back destroys the entry. The unit's own link is cleared only if
            // it still names this group, so a unit that has moved to another group keeps that
            // link.
            CIndoorDevice* unit = g->m_units.back()->m_pIndoor;
            g->m_units.pop_back();
            if (CIndoorAttribute* a = unit ? unit->IndoorAttribute() : nullptr; a && a->GetGroup() == g)
                a->SetGroup(nullptr);
        }
        return g;
    }
    // Reached when no group bears the unit's text. The new group takes its name from the unit, so
    // that the next call can match it.
    auto group = std::make_unique<CGroup>();
    aerwyn->ApplyGroupNameTo(*group);
    return m_groups.push_back(std::move(group));
}

int CProject::IsGroupOfAnyAerwyn(const CGroup* group) const
{
    // Looked up, never made or emptied: asking must not change the groups.
    for (const CAerwyn* a : m_aerwyns)
        if (a->HasGroupName() && FindAerwynGroup(this, a) == group)
            return 1;
    return 0;
}

int CProject::HasAerwynWithGroupText() const
{
    for (const CAerwyn* a : m_aerwyns)
        if (a->HasGroupName() && a->m_nConnection != 0)
            return 1;
    return 0;
}

int CProject::IsAerwynGroupTextTaken(const QString& text, const CAerwyn* aerwyn) const
{
    // An empty text is free for any number of units.
    if (text.isEmpty())
        return 0;
    for (const CAerwyn* a : m_aerwyns) {
        // The unit being edited is skipped by its id, so it may keep its own text. With a null
        // aerwyn no unit is skipped.
        if (aerwyn && a->HasSameId(*aerwyn))
            continue;
        // A text blocks others only where m_nMain is set; the comparison is case-sensitive.
        if (a->m_strGroupName == text && a->m_nMain != 0)
            return 1;
    }
    return 0;
}

int CProject::AnyGroupCanUseRC8RemoteController() const
{
    for (const CGroup* g : m_groups)
        if (g->CanUseRC8RemoteController())
            return 1;
    return 0;
}

std::vector<CVXC*> CProject::CollectAllVxcs() const
{
    std::vector<CVXC*> vxcs;
    for (const CGroup* g : m_groups)
        for (const auto& v : g->m_vxcs)
            vxcs.push_back(v.get());
    return vxcs;
}

std::vector<CVXC*> CProject::CollectSystemVxcs(const CSystem* system) const
{
    std::vector<CVXC*> vxcs;
    for (const CGroup* g : m_groups) {
        // The group belongs to the first system, in list order, holding one of its units.
        const CSystem* owner = nullptr;
        for (const auto& s : m_systems) {
            for (const auto& e : g->m_units)
                if (e->m_pIndoor && e->m_pIndoor->GetSystem() == s.get()) {
                    owner = s.get();
                    break;
                }
            if (owner)
                break;
        }
        // A group with units in two systems is credited to the earlier one alone, so asking system
        // by system does not return its VXCs twice. A group with no unit in any system is skipped,
        // even when system is null.
        if (!owner || owner != system)
            continue;
        for (const auto& v : g->m_vxcs)
            if (v->m_nConnection != 0)
                vxcs.push_back(v.get());
    }
    return vxcs;
}

int CProject::CountVxcsOnFirstConnection() const
{
    int n = 0;
    // Counts over all groups, including those whose units are in no system, which
    // CollectSystemVxcs leaves out.
    for (const CVXC* v : CollectAllVxcs())
        if (v->m_nConnection == 0)
            ++n;
    return n;
}

void CProject::RebindDcmcSystems()
{
    if (m_systems.empty())
        return;
    // The index is the lasting link and the pointer is derived from it. Call this after the system
    // list changes; an entry with an index out of range keeps its pointer as it is.
    for (CDCMC* d : m_dcmcs)
        if (d->m_nSystemIndex >= 0 && d->m_nSystemIndex < int(m_systems.size()))
            d->m_pSystem = m_systems[size_t(d->m_nSystemIndex)].get();
}

int CProject::CountPiControllerUnits() const
{
    // Contacts matter only beside a listed controller of one of the counting kinds. Take two
    // entries, one of kind 75 with four contacts and one of another kind: the result is 2 without
    // such a controller and 4 + 1 = 5 with it.
    bool central = false;
    for (const CSystemController* c : m_systemControllers)
        if (IsOneOf(c->GetItemKind(), kPiCountingKinds))
            central = true;
    if (!central)
        return int(m_dcmcs.size());
    int n = 0;
    for (const CDCMC* d : m_dcmcs)
        n += d->GetItemKind() == kItemKindDcmc2 ? d->m_nContacts : 1;
    return n;
}

int CProject::CountNetworkDcmcs() const
{
    // Also stays true when there are no systems, so every DCMC is counted then. A single system of
    // another type switches to counting just the entries with a nonzero connection.
    bool allPackaged = true;
    for (const auto& s : m_systems)
        if (!s->IsGuHuTuOrDlv() && !s->IsTypeName("LH"))
            allPackaged = false;
    if (allPackaged)
        return int(m_dcmcs.size());
    int n = 0;
    for (const CDCMC* d : m_dcmcs)
        if (d->m_nConnection != 0)
            ++n;
    return n;
}

CSystemController* CProject::GetCentralController() const
{
    // The first match in list order wins. The project's own controller is held apart from this
    // list and is not considered.
    for (CSystemController* c : m_systemControllers)
        if (IsOneOf(c->GetItemKind(), kCentralKinds))
            return c;
    return nullptr;
}

void CProject::SetOwnController(std::unique_ptr<CSystemController> controller)
{
    // Any earlier own controller is destroyed by the assignment, and null just removes it.
    m_ownController = std::move(controller);
    if (m_ownController)
        m_ownController->m_pOwner = this;
}

CSystemController* CProject::AppendSystemController(std::unique_ptr<CSystemController> controller)
{
    if (!controller)
        return nullptr;
    // The back link marks the controller as held by a project.
    // CHubSkeleton::ReleaseLinkedControllerSlots tests it, and TakeSystemController clears it
    // again.
    controller->m_pOwner = this;
    return m_systemControllers.push_back(std::move(controller));
}

CAerwyn* CProject::AppendAerwyn(std::unique_ptr<CAerwyn> aerwyn)
{
    return aerwyn ? m_aerwyns.push_back(std::move(aerwyn)) : nullptr;
}

CDCMC* CProject::AppendDcmc(std::unique_ptr<CDCMC> dcmc)
{
    return dcmc ? m_dcmcs.push_back(std::move(dcmc)) : nullptr;
}

std::unique_ptr<CSystemController> CProject::TakeSystemController(const CSystemController* controller)
{
    // The groups drop it first, so none of them names it once the caller holds it. The caller
    // becomes the owner, and ignoring the result deletes the controller.
    for (CGroup* g : m_groups)
        g->RemoveSystemController(controller);
    if (const int i = m_systemControllers.indexOf(controller); i >= 0) {
        std::unique_ptr<CSystemController> taken = m_systemControllers.take(size_t(i));
        taken->m_pOwner = nullptr;
        return taken;
    }
    // The own controller is not in the list, so it is tested separately. Moving it out leaves
    // m_ownController null.
    if (controller && controller == m_ownController.get()) {
        m_ownController->m_pOwner = nullptr;
        return std::move(m_ownController);
    }
    return nullptr;
}

std::unique_ptr<CAerwyn> CProject::TakeAerwyn(const CAerwyn* aerwyn)
{
    // Looked up first, so a unit this project does not hold leaves the groups untouched.
    const int i = m_aerwyns.indexOf(aerwyn);
    if (i < 0)
        return nullptr;
    // By identity, every occurrence: a list or entry that kept it would
    // write a freed unit into the next file.
    for (CGroup* g : m_groups) {
        std::erase(g->m_aerwyns, aerwyn);
        for (const auto& e : g->m_units)
            if (e->m_pAerwyn == aerwyn)
                e->m_pAerwyn = nullptr;
    }
    // Taken last, when no group list or entry names the unit any more. The index is still right
    // because m_aerwyns itself has not changed since the lookup.
    return m_aerwyns.take(size_t(i));
}

std::unique_ptr<CDCMC> CProject::TakeDcmc(const CDCMC* dcmc)
{
    const int i = m_dcmcs.indexOf(dcmc);
    // Ownership passes to the caller; an entry that is not in the list gives null.
    return i < 0 ? nullptr : m_dcmcs.take(size_t(i));
}

bool CProject::OwnsController(const CSystemController* controller) const
{
    // The null test matters: without it, null would equal an unset own controller and count as
    // owned.
    return controller && (m_systemControllers.contains(controller) || controller == m_ownController.get());
}

QString CProject::GetSystemName(int i) const
{
    // Here i is a position in the full list, as in GetSystemTypeCode, and not one on the active
    // page as in GetSystem.
    if (i < 0 || i >= int(m_systems.size()))
        throw CInvalidArgException(QStringLiteral("system index"));
    return m_systems[size_t(i)]->GetName();
}

int CProject::GetSystemTypeCode(int i) const
{
    if (i < 0 || i >= int(m_systems.size()))
        throw CInvalidArgException(QStringLiteral("system index"));
    return m_systems[size_t(i)]->GetTypeCode();
}
