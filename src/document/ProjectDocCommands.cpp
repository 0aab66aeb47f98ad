// The document's commands on systems and control systems, and the naming
// rules that keep their names unique.
#include "document/ProjectDoc.h"
#include "control/SystemController.h"
#include <new>
#include "services/QuorPipingApp.h"
#include "catalogue/SeriesPredicates.h"
#include "document/AddressAssigner.h"
#include "control/Group.h"
#include "document/DocumentStrings.h"
#include "document/Project.h"
#include "framework/Exceptions.h"
#include "framework/StringTable.h"
#include "framework/UiHooks.h"
#include "model/Device.h"
#include "model/DeviceDepthPriIterator.h"
#include "model/DeviceFilter.h"
#include "model/IndoorAttribute.h"
#include "model/IndoorDevice.h"
#include "systems/DesignCondition.h"
#include "systems/QuorPipingView.h"
#include "systems/System.h"

namespace {
// Selects, through CDeviceFilter, the devices whose addresses are cleared when a system moves to
// another control system.
constexpr int kAddressClearMask = 0x60388;

bool SameCode(const QString& code, const char* series)
{
    return code.compare(QLatin1String(series), Qt::CaseInsensitive) == 0;
}

// PutSystemOfType hands the network flag to these series only; for other codes the argument has no
// effect.
bool TakesNetworkFlag(const QString& code)
{
    return SameCode(code, "DLV") || SameCode(code, "GUHU") || SameCode(code, "TU");
}

// Drops the device the piping view holds in a mouse operation.
void CancelMouseOperation(CQuorPipingView* view)
{
    if (view)
        view->EndExternalDrag();
}
} // namespace

// Shows the message, then lets the user edit the project properties. A result of 0 makes
// PutSystemOfType stop with 0.
int CQuorProjectDoc::AskForDesignValue(unsigned messageId)
{
    QuorMessageBoxId(messageId, kMbOk);
    return EditProjectProperty();
}

// --- systems ---

int CQuorProjectDoc::AddNewSystem(const QString& code, int networkFlag)
{
    return PutSystemOfType(code, networkFlag, false);
}

int CQuorProjectDoc::ChangeSystemType(const QString& code, int networkFlag)
{
    return PutSystemOfType(code, networkFlag, true);
}

// Shared by AddNewSystem and ChangeSystemType. It returns 0 if a design value asked for was not
// given, but by then the system is already in place, so 0 does not mean that nothing changed.
int CQuorProjectDoc::PutSystemOfType(const QString& code, int networkFlag, bool replaceCurrent)
{
    if (!m_currentProject)
        throw CInvalidArgException(QStringLiteral("no current control system"));
    // The view may hold a device of the system about to be replaced, so the mouse operation has to
    // end first.
    if (replaceCurrent)
        CancelMouseOperation(m_pipingView);
    m_changeFlags |= kHintCurrentSystem;
    m_layoutDirty = 1;
    // Worked out before the system goes in, because HasDoaSystem must answer for the systems that
    // were there earlier. Asked afterwards, it could find the new one and suppress the question.
    const bool askWetBulb = SameCode(code, "DOA") && m_designCondition->m_perUnitTemperatures == 0
        && !m_currentProject->HasUnitNeedingOutdoorWetBulb() && !m_currentProject->HasDoaSystem();
    CSystem* system =
        replaceCurrent ? m_currentProject->ReplaceCurrentSystem(code) : m_currentProject->AddSystemOfType(code);
    if (TakesNetworkFlag(code))
        system->SetNetworkFlag(networkFlag);
    m_changeFlags |= replaceCurrent ? kHintSeriesChanged : kHintSystemAdded;
    // The inlet water value is asked for once per control system. If the user declines, the mark
    // stays unset and the next water-cooled system asks again. With per-unit temperatures there is
    // no question, but the mark is still set.
    if (IsWaterCooledSeries(code) && !m_currentProject->m_hasWaterCooledSystem) {
        if (m_designCondition->m_perUnitTemperatures == 0 && !AskForDesignValue(doc_strings::kSetInletWater))
            return 0;
        m_currentProject->m_hasWaterCooledSystem = 1;
    }
    if (askWetBulb && !AskForDesignValue(doc_strings::kSetOutdoorWetBulb))
        return 0;
    UpdateAllViews(system);
    return 1;
}

int CQuorProjectDoc::ChangeSystemTypeUl(const QString& code, int nonUl, int networkFlag)
{
    const int result = ChangeSystemType(code, networkFlag);
    // The flag is stored inverted: nonUl 0 sets the UL flag to 1, and any other value sets it to
    // 0. After a result of 0 the flag is left alone.
    if (result == 1)
        if (CSystem* s = m_currentProject->GetCurrentSystem())
            s->SetUlFlag(nonUl == 0 ? 1 : 0);
    return result;
}

void CQuorProjectDoc::CopyCurrentSystem()
{
    if (!m_currentProject)
        return;
    CSystem* copy = m_currentProject->CopyCurrentSystem();
    m_layoutDirty = 1;
    m_changeFlags |= kHintSystemAdded;
    UpdateAllViews(copy);
}

void CQuorProjectDoc::RemoveCurrentSystem()
{
    if (!m_currentProject)
        return;
    m_currentProject->RemoveCurrentSystem();
    m_layoutDirty = 1;
    m_changeFlags |= kHintCurrentSystem;
    UpdateAllViews();
}

void CQuorProjectDoc::RenameCurrentSystem(const QString& name)
{
    // The comparison respects case, so a change from "a" to "A" counts as a rename, while entering
    // the same name does not mark the document as modified.
    if (m_currentProject)
        if (CSystem* s = m_currentProject->GetCurrentSystem(); s && s->GetName() != name) {
            s->SetName(name);
            // The file stores the name: New, Open and Exit ask before dropping it.
            SetModifiedFlag(1);
        }
}

// Ignores case when it compares names. With the suffix " - move", a base "A" stays "A" if free,
// then becomes "A - move", then "A - move (2)", "A - move (3)" and so on.
QString CQuorProjectDoc::MakeUniqueSystemName(const CProject& controlSystem, const QString& base, const QString& suffix)
{
    auto taken = [&controlSystem](const QString& name) {
        for (const auto& s : controlSystem.m_systems)
            if (s->GetName().compare(name, Qt::CaseInsensitive) == 0)
                return true;
        return false;
    };
    if (!taken(base))
        return base;
    QString candidate = base + suffix;
    for (int n = 2; taken(candidate); ++n)
        candidate = QStringLiteral("%1%2 (%3)").arg(base, suffix).arg(n);
    return candidate;
}

// Moves by cloning: the clone is fitted to the target's names and groups, stripped of its
// addresses and appended, and only then is the original removed. The three indexes must be valid,
// as the pointers they give are used at once.
void CQuorProjectDoc::MoveSystemToControlSystem(int from, int to, int systemIndex)
{
    CProject* source = GetProject(from);
    CProject* target = GetProject(to);
    CSystem* original = source->GetSystem(systemIndex);
    std::unique_ptr<CSystem> clone = original->Clone();
    clone->SetProject(target);
    // A pending request of 1 becomes -1 in the clone; other values stay as cloned.
    if (original->GetAutoSelectRequest() == 1)
        clone->SetAutoSelectRequest(-1);
    // Done before the clone is appended, since otherwise it would find its own name taken.
    clone->SetName(MakeUniqueSystemName(*target, clone->GetName(), QStringLiteral(" - move")));

    for (const auto& unit : clone->GetIndoorBox()) {
        CGroup* old = unit->GetGroup();
        if (!old)
            continue;
        // Takes the unit out of the group it came with, so that it ends up only in a group of the
        // target.
        old->RemoveIndoorUnit(unit.get());
        const QString name = old->GetName();
        CGroup* group = target->FindGroupByName(name, Qt::CaseInsensitive);
        // A group of the same name is not joined if IsAerwynGroup holds for it. The unit goes to a
        // new numbered group instead: with three groups in the target the search starts at "4" and
        // moves on to "5" if that name exists.
        if (group && target->IsAerwynGroup(group)) {
            int n = target->GetGroupCount() + 1;
            while (target->FindGroupByName(QString::number(n), Qt::CaseSensitive))
                ++n;
            auto fresh = std::make_unique<CGroup>();
            fresh->SetName(QString::number(n));
            group = target->AppendGroup(std::move(fresh));
        } else if (!group) {
            // The first unit creates the missing group under its old name, and later units of that
            // group then find it by name.
            auto fresh = std::make_unique<CGroup>();
            fresh->SetName(name);
            group = target->AppendGroup(std::move(fresh));
        }
        group->AddIndoorUnit(unit.get());
    }

    // Addresses and sequence numbers were given within the source control system, so they are
    // reset to -1, one reset for each address a device has.
    if (CDevice* root = clone->GetRoot()) {
        CDeviceDepthPriIterator walk(root);
        CDeviceFilter filter(kAddressClearMask, &walk);
        for (CDevice* d = filter.Next(); d; d = filter.Next()) {
            for (int i = 0, n = d->GetAddressCount(); i < n; ++i)
                d->SetAddress(i, -1);
            d->SetSequenceNumber(-1);
        }
    }
    // Goes through the indoor box itself, which covers units that the filtered walk from the root
    // does not return.
    for (const auto& unit : clone->GetIndoorBox())
        unit->SetSequenceNumber(-1);

    clone->Relayout();
    // Ownership passes to the target here and clone is null afterwards, so all work on it has to
    // come earlier.
    target->AppendSystem(std::move(clone));
    // A target that had no current system gets its first one; otherwise its selection is kept.
    if (target->GetCurrentIndex() < 0)
        target->SetCurrentSystem(0);
    // RemoveCurrentSystem acts on the selected system, so the original must be selected first.
    source->SetCurrentSystem(systemIndex);
    source->RemoveCurrentSystem();
    m_layoutDirty = 1;
    m_changeFlags |= kHintCurrentSystem;
    UpdateAllViews();
}

void CQuorProjectDoc::AddDeviceToNamedGroup(CDevice* device, const QString& groupName)
{
    if (!m_currentProject || !device)
        return;
    // Creates the group if the project has none of that name.
    m_currentProject->FindOrAppendGroup(groupName)->AddIndoorUnit(device);
    auto* unit = dynamic_cast<CIndoorDevice*>(device);
    CSystem* system = m_currentProject->GetCurrentSystem();
    // The indoor box becomes the owner of the unit. The search beforehand keeps a unit already in
    // the box from getting a second owner, which would delete it twice. Other devices join the
    // group only, and their ownership does not change.
    if (unit && system && system->FindInIndoorBox(unit) < 0)
        system->AppendToIndoorBox(std::unique_ptr<CIndoorDevice>(unit));
}

// --- control systems ---

int CQuorProjectDoc::AddControlSystem(const QString& name)
{
    // Running out of memory is reported and gives 0, whichever of the two exception types signals
    // it. The name is used as given, with no test for duplicates.
    try {
        auto project = std::make_unique<CProject>();
        project->SetName(name);
        CProject* p = AppendProject(std::move(project));
        // The pointer and the index describe the same control system and have to change together.
        m_currentProject = p;
        m_currentProjectIndex = int(m_projects.size()) - 1;
        m_changeFlags |= kHintControlSystemAdded | kHintContentsDeleted;
        UpdateAllViews(p);
        return 1;
    } catch (const CMemoryException&) {
    } catch (const std::bad_alloc&) {
    }
    SendAppError(kAppErrorOutOfMemory);
    return 0;
}

int CQuorProjectDoc::AddNumberedControlSystem()
{
    const QString base = LoadQuorString(doc_strings::kCentralizedControl);
    int n = 1;
    // The first control system gets number 1. Otherwise the search starts one above the count:
    // with two present it tries 3, then 4 if 3 is taken, so gaps left by removed ones are not
    // filled.
    if (!m_projects.empty()) {
        n = int(m_projects.size()) + 1;
        auto taken = [this](const QString& name) {
            for (const auto& p : m_projects)
                if (p->GetName() == name)
                    return true;
            return false;
        };
        while (taken(base + QString::number(n)))
            ++n;
    }
    auto project = std::make_unique<CProject>();
    project->SetName(base + QString::number(n));
    CProject* p = AppendProject(std::move(project));
    m_currentProject = p;
    m_currentProjectIndex = int(m_projects.size()) - 1;
    m_changeFlags |= kHintControlSystemAdded | kHintContentsDeleted;
    UpdateAllViews();
    // Covers only the starting system. If memory runs out here the result is 0, but the control
    // system appended above stays in the document.
    try {
        AddNewSystem(QStringLiteral("K"), 1);
        CSystem* system = p->GetCurrentSystem();
        if (system)
            system->SetSeriesConfirmed(1);
        m_changeFlags |= kHintControlSystemAdded;
        UpdateAllViews(system);
        m_changeFlags |= kHintNumberedControlSystem;
        UpdateAllViews();
        NotifyChanged();
    } catch (const CMemoryException&) {
        SendAppError(kAppErrorOutOfMemory);
        return 0;
    } catch (const std::bad_alloc&) {
        SendAppError(kAppErrorOutOfMemory);
        return 0;
    }
    return 1;
}

void CQuorProjectDoc::CopyCurrentControlSystem()
{
    if (!m_currentProject)
        return;
    std::unique_ptr<CProject> copy = m_currentProject->Clone();
    // Yields "A - copy", then "A - copy(2)", "A - copy(3)", ignoring case. The copy is appended,
    // but the original remains the current control system.
    const QString base = m_currentProject->GetName() + QStringLiteral(" - copy");
    auto taken = [this](const QString& name) {
        for (const auto& p : m_projects)
            if (p->GetName().compare(name, Qt::CaseInsensitive) == 0)
                return true;
        return false;
    };
    QString candidate = base;
    for (int n = 2; taken(candidate); ++n)
        candidate = QStringLiteral("%1(%2)").arg(base).arg(n);
    copy->SetName(candidate);
    CProject* p = AppendProject(std::move(copy));
    m_changeFlags |= kHintControlSystemList;
    UpdateAllViews(p);
}

void CQuorProjectDoc::RemoveCurrentControlSystem()
{
    if (m_projects.empty() || m_currentProjectIndex < 0)
        return;
    // Every controller it owns leaves the expansion controllers and the LAN tree.
    const int index = m_currentProjectIndex;
    CProject* leaving = m_projects[size_t(index)].get();
    // Collected while the project still exists, because erasing it destroys the object.
    // ForgetController must therefore run for each of them before the erase.
    std::vector<const CSystemController*> controllers(leaving->m_systemControllers.begin(),
                                                      leaving->m_systemControllers.end());
    if (leaving->GetOwnController())
        controllers.push_back(leaving->GetOwnController());
    for (const CSystemController* c : controllers)
        ForgetController(c);
    // Cleared before the erase so that the member never points at a destroyed project.
    m_currentProject = nullptr;
    m_projects.erase(m_projects.begin() + index);
    // Entries whose partner went with it go too.
    DropUnusedEcControllers();
    CancelMouseOperation(m_pipingView);
    if (m_projects.empty()) {
        m_currentProjectIndex = -1;
        return;
    }
    // The next control system moves into the freed place, or the previous one if the last was
    // removed. Of three, removing index 1 leaves index 1 current, and removing index 2 also gives
    // 1.
    m_currentProjectIndex = index < int(m_projects.size()) ? index : int(m_projects.size()) - 1;
    m_currentProject = m_projects[size_t(m_currentProjectIndex)].get();
    if (CSystem* s = m_currentProject->GetCurrentSystem()) {
        // The newly current system may not have been on display, so it gets the view before it is
        // laid out and recalculated.
        s->AttachView(m_pipingView);
        s->Relayout();
        s->Recalculate(nullptr, 1);
    }
}

// Kind 1 compares control systems, 0 expansion controllers and 2 their adapters; any other kind
// counts as unique. Case matters here, unlike in MakeUniqueSystemName. The object being renamed is
// passed as the excluded one, so that its own name does not count against it.
int CQuorProjectDoc::IsNameUnique(const QString& name, int kind, const CProject* excludedControlSystem,
                                  const CEcController* excludedEcController,
                                  const CSystemController* excludedAdapter) const
{
    if (kind == 1) {
        for (const auto& p : m_projects)
            if (p.get() != excludedControlSystem && p->GetName() == name)
                return 0;
    } else if (kind == 0) {
        for (const CEcController* e : m_ecControllers)
            if (e != excludedEcController && e->GetName() == name)
                return 0;
    } else if (kind == 2) {
        for (const CEcController* e : m_ecControllers)
            if (const CSystemController* a = e->GetAdapter(); a && a != excludedAdapter && a->GetName() == name)
                return 0;
    }
    return 1;
}

// Returns 1 on success and also when there is no current control system. The error list is filled
// only when 0 is returned.
int CQuorProjectDoc::SetAddresses(std::vector<int>& errors)
{
    if (!m_currentProject)
        return 1;
    AddressAssigner assigner;
    if (assigner.SetAddresses(m_currentProject, 1))
        return 1;
    assigner.GetErrors(errors);
    return 0;
}

void CQuorProjectDoc::ResetAddresses()
{
    if (m_currentProject)
        m_currentProject->ResetAddresses();
}
