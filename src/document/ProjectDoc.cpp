#include "document/ProjectDoc.h"

#include <exception>
#include <utility>
#include "services/QuorPipingApp.h"
#include "catalogue/CatalogueArea.h"
#include "catalogue/CatalogueAvailability.h"
#include "catalogue/CatalogueLoader.h"
#include "catalogue/DeviceSpecCatalogue.h"
#include "catalogue/GeneralSpecCatalogue.h"
#include "catalogue/SeriesPredicates.h"
#include "control/AddressManager.h"
#include "control/Group.h"
#include "control/ILMap.h"
#include "document/DocumentStrings.h"
#include "document/Project.h"
#include "document/ProjectProperty.h"
#include "framework/Archive.h"
#include "framework/Exceptions.h"
#include "framework/SettingsStore.h"
#include "framework/StringTable.h"
#include "framework/UiHooks.h"
#include "model/IndoorDevice.h"
#include "systems/DesignCondition.h"
#include "systems/QuorPipingView.h"
#include "systems/System.h"

QUOR_IMPLEMENT_DYNAMIC(CQuorProjectDoc, CObject)

namespace {
// The bytes the project file keeps of the property and the design condition.
QByteArray PropertyRecordBytes(CProjectProperty& property, CDesignCondition& condition)
{
    CArchive ar;
    property.Serialize(ar);
    condition.Serialize(ar);
    return ar.Data();
}

std::function<void(int, const QString&)>& AppErrorSink()
{
    static std::function<void(int, const QString&)> sink;
    return sink;
}

UINT AppErrorText(int code)
{
    switch (code) {
    case kAppErrorOutOfMemory: return 40020;
    case kAppErrorFileNotFound: return 40021;
    case kAppErrorBadPath: return 40022;
    case kAppErrorTooManyOpenFiles: return 40023;
    case kAppErrorAccessDenied: return 40024;
    case kAppErrorInvalidFile: return 40025;
    case kAppErrorHardIo: return 40026;
    case kAppErrorSharingViolation: return 40027;
    case kAppErrorDiskFull: return 40028;
    case kAppErrorIsFolder: return 40030;
    case kAppErrorNotRegular: return 40036;
    case kAppErrorNoFolder: return 40035;
    case kAppErrorNameTooLong: return 40033;
    default: return 40029;
    }
}
} // namespace

CQuorProjectDoc::CQuorProjectDoc()
{
    LoadCatalogue();
    Init();
}

CQuorProjectDoc::CQuorProjectDoc(NoCatalogue)
{
    Init();
}

void CQuorProjectDoc::Init()
{
    m_changeFlags = kHintNotPainted;
    m_pendingChange = 1;
    m_layoutDirty = 0;
    m_lanTree.SetEcControllers(&m_ecControllers.List());
    m_lanTree.CreateDefaultRoot();
    auto project = std::make_unique<CProject>();
    project->SetDocument(this);
    m_projects.push_back(std::move(project));
    m_currentProject = m_projects.front().get();
    m_currentProjectIndex = 0;
    m_property = std::make_unique<CProjectProperty>();
    m_designCondition = std::make_unique<CDesignCondition>();
}

CQuorProjectDoc::~CQuorProjectDoc()
{
    // Systems reach the design condition while they go; control systems go first.
    // The tree and the entries only point at their controllers.
    m_currentProject = nullptr;
    m_projects.clear();
    if (CQuorPipingApp* app = QuorApp(); app && app->GetActiveProjectDoc() == this)
        app->SetActiveProjectDoc(nullptr);
}

// --- views and the error channel ---

void CQuorProjectDoc::UpdateAllViews(CObject* object)
{
    // The views are updated after a change: of the current system when an
    // open change of it answers for it, else of anything.
    ModifiedMayHaveChanged(ChangeReach::currentSystem);
    if (m_updateHandler)
        m_updateHandler(object);
}


void CQuorProjectDoc::SetAppErrorSink(std::function<void(int, const QString&)> sink)
{
    AppErrorSink() = std::move(sink);
}

QString CQuorProjectDoc::FileErrorMessage(const QString& text, const QString& detail)
{
    // A detail that ends in the same words says them once.
    if (detail.isEmpty())
        return text;
    if (detail.endsWith(text))
        return detail;
    return text + QLatin1Char('\n') + detail;
}

void CQuorProjectDoc::SendAppError(int code, const QString& path)
{
    // Named as a file exception names its file.
    const QString detail = path.isEmpty() ? QString() : path + QStringLiteral(": ") + LoadQuorString(AppErrorText(code));
    if (AppErrorSink()) {
        AppErrorSink()(code, detail);
        return;
    }
    const QString text = LoadQuorString(AppErrorText(code));
    QuorMessageBox(FileErrorMessage(text, detail), kMbOk | kMbIconError);
}

int CQuorProjectDoc::AppErrorOfFileCause(int cause)
{
    switch (cause) {
    case CFileException::fileNotFound:
    case CFileException::badPath:
    case CFileException::tooManyOpenFiles:
    case CFileException::accessDenied:
    case CFileException::invalidFile:
        return cause;
    case CFileException::hardIO: return kAppErrorHardIo;
    case CFileException::sharingViolation: return kAppErrorSharingViolation;
    case CFileException::diskFull: return kAppErrorDiskFull;
    case CFileException::isAFolder: return kAppErrorIsFolder;
    case CFileException::notRegularFile: return kAppErrorNotRegular;
    case CFileException::folderMissing: return kAppErrorNoFolder;
    case CFileException::readOnlyDisk: return kAppErrorAccessDenied;
    case CFileException::nameTooLong: return kAppErrorNameTooLong;
    case CFileException::notAFolder: return kAppErrorBadPath;
    default: return kAppErrorOther;
    }
}

// --- change protocol ---

void CQuorProjectDoc::MarkModified(int modified, int discardUndo)
{
    if (discardUndo)
        DiscardAllUndo();
    m_modified = modified != 0;
    if (!m_modified)
        m_refreshed = false;
    ModifiedMayHaveChanged();
}

void CQuorProjectDoc::MarkRefreshed(int discardUndo)
{
    if (discardUndo)
        DiscardAllUndo();
    m_refreshed = true;
    // The diagram's refresh: of the system it shows.
    ModifiedMayHaveChanged(ChangeReach::currentSystem);
}

void CQuorProjectDoc::MarkEdited()
{
    // A control view's edit may reach anything the file stores.
    m_refreshed = true;
    ModifiedMayHaveChanged();
    if (IsModified())
        DiscardAllUndo();
}

void CQuorProjectDoc::ModifiedMayHaveChanged(ChangeReach reach)
{
    m_differsFromStored = -1;
    const bool answered = reach == ChangeReach::currentSystem && m_systemChange &&
                          m_systemChange->project == m_currentProject && m_systemChange->system == CurrentSystemOrNull();
    if (!answered) {
        m_systemChange.reset();
        ++m_otherChanges;
    }
    if (m_modifiedHandler)
        m_modifiedHandler();
}

namespace {
// The answer the save question and the mark both give without comparing,
// where there is one.
std::optional<bool> KnownModified(bool marked, bool refreshed, bool neverStored)
{
    if (marked)
        return true;
    if (!refreshed)
        return false;
    // Never read or written: every refresh counts, as an edit would.
    if (neverStored)
        return true;
    return std::nullopt;
}
} // namespace

bool CQuorProjectDoc::IsModified() const
{
    if (const std::optional<bool> known = KnownModified(m_modified, m_refreshed, m_storedContent.isEmpty()))
        return *known;
    m_differsFromStored = const_cast<CQuorProjectDoc*>(this)->StoredContent() != m_storedContent ? 1 : 0;
    // An open change of one system goes on from what was just found.
    if (m_systemChange) {
        const bool current = m_systemChange->project == m_currentProject && m_systemChange->system == CurrentSystemOrNull();
        m_systemChange.reset();
        if (current)
            BeginSystemChange(CurrentSystemOrNull());
    }
    return m_differsFromStored == 1;
}

bool CQuorProjectDoc::ModifiedMark() const
{
    if (const std::optional<bool> known = KnownModified(m_modified, m_refreshed, m_storedContent.isEmpty()))
        return *known;
    if (m_differsFromStored < 0)
        ResolveSystemChange();
    if (m_differsFromStored < 0)
        return IsModified();
    return m_differsFromStored == 1;
}

CSystem* CQuorProjectDoc::CurrentSystemOrNull() const
{
    return m_currentProject ? m_currentProject->GetCurrentSystem() : nullptr;
}

QByteArray CQuorProjectDoc::SystemChangeBytes(const CSystem& system, const QByteArray& record) const
{
    if (!m_currentProject)
        return {};
    QByteArray bytes = record.isEmpty() ? CUndoManager::RecordOf(*m_currentProject, system) : record;
    if (bytes.isEmpty())
        return {};
    // What around the system an edit of it may touch: the project's own
    // records (a calculation marks the design condition), the address pools
    // and the control system's groups with their members in order (a
    // refresh prunes the empty ones, a unit joins or leaves one).
    try {
        bytes += PropertyRecordBytes(*m_property, *m_designCondition);
        CArchive ar;
        GetAddressManager()->Serialize(ar);
        ar << DWORD(m_currentProject->m_groups.size());
        for (const CGroup* g : m_currentProject->m_groups) {
            ar << QWORD(quintptr(g)) << DWORD(g->m_units.size());
            for (const auto& member : g->m_units)
                ar << std::int32_t(member->m_pIndoor ? member->m_pIndoor->GetSequenceNumber() : -2)
                   << QWORD(quintptr(member->m_pAerwyn));
        }
        bytes += ar.Data();
    } catch (const CException&) {
        return {};
    }
    return bytes;
}

void CQuorProjectDoc::BeginSystemChange(const CSystem* system, const QByteArray& record) const
{
    m_systemChange.reset();
    // Only a known answer carries over; a marked or never stored project
    // needs none.
    if (!system || m_differsFromStored < 0 || m_modified || m_storedContent.isEmpty())
        return;
    QByteArray before = SystemChangeBytes(*system, record);
    if (!before.isEmpty())
        m_systemChange = SSystemChange{m_currentProject, system, std::move(before), m_differsFromStored};
}

void CQuorProjectDoc::BeginCurrentSystemEdit()
{
    ResolveSystemChange();
    BeginSystemChange(CurrentSystemOrNull());
}

void CQuorProjectDoc::ResolveSystemChange() const
{
    if (!m_systemChange)
        return;
    const SSystemChange change = std::move(*m_systemChange);
    m_systemChange.reset();
    const CSystem* current = CurrentSystemOrNull();
    if (m_differsFromStored >= 0 || change.project != m_currentProject || change.system != current || !current)
        return;
    const QByteArray after = SystemChangeBytes(*current);
    if (after.isEmpty())
        return;
    if (after == change.before)
        m_differsFromStored = change.differs;
    else if (change.differs == 0)
        m_differsFromStored = 1;
    // A changed system of a project that differed already may have put it
    // back: only the whole project tells.
}

void CQuorProjectDoc::NotifyChanged()
{
    if (m_changeFlags & kHintSuppressNotify)
        return;
    m_changeFlags |= kHintChanged;
    UpdateAllViews();
    m_pendingChange = 0;
}

// --- control systems and systems ---

CProject* CQuorProjectDoc::GetProject(int i) const
{
    if (i < 0 || i >= int(m_projects.size()))
        throw CInvalidArgException(QStringLiteral("control system index"));
    return m_projects[size_t(i)].get();
}

CProject* CQuorProjectDoc::AppendProject(std::unique_ptr<CProject> project)
{
    project->SetDocument(this);
    m_projects.push_back(std::move(project));
    return m_projects.back().get();
}

void CQuorProjectDoc::SelectControlSystem(int index)
{
    if (index == m_currentProjectIndex)
        return;
    m_currentProject = GetProject(index);
    m_currentProjectIndex = index;
    if (!m_mainViewShown) {
        // The arrangement view refreshes when it sees the bit.
        m_changeFlags |= kHintDeferredControlSystem;
        UpdateAllViews();
        return;
    }
    m_changeFlags |= kHintCurrentControlSystem;
    UpdateAllViews();
    if (m_currentProject->GetAllSystemCount() > 0) {
        const int current = m_currentProject->GetCurrentIndex();
        SelectSystem(current < 0 ? 0 : current, 1);
        CSystem* system = m_currentProject->GetCurrentSystem();
        if (system && system->GetView()) {
            system->GetView()->RefreshAfterEdit(1);
            UpdateAllViews();
        }
    }
    m_layoutDirty = 1;
    m_changeFlags |= kHintCurrentSystem;
    UpdateAllViews();
}

void CQuorProjectDoc::SelectSystem(int index, int force)
{
    if (!m_currentProject)
        throw CInvalidArgException(QStringLiteral("no current control system"));
    if (index == m_currentProject->GetCurrentIndex() && !force)
        return;
    m_layoutDirty = 1;
    CSystem* previous = m_currentProject->GetCurrentSystem();
    CQuorPipingView* view = previous ? previous->GetView() : nullptr;
    ResolveSystemChange();
    CSystem* system = m_currentProject->SetCurrentSystem(index);
    // Showing it lays it out and calculates it: a showing that leaves its
    // record as it was leaves the mark.
    BeginSystemChange(system);
    system->AttachView(view);
    system->LoadOutdoorTotals();
    m_changeFlags |= kHintCurrentSystem;
    if (view)
        UpdateAllViews();
    system->Recalculate(nullptr, 1);
    system->Relayout();
    system->Recalculate(nullptr, 0);
    if (view)
        UpdateAllViews();
    if (system->GetAutoSelectRequest() == -1)
        NotifyChanged();
}

QString CQuorProjectDoc::GetSystemName(int index) const
{
    if (!m_currentProject)
        return {};
    return m_currentProject->GetSystem(index)->GetName();
}

int CQuorProjectDoc::GetSystemTypeCode(int index) const
{
    if (!m_currentProject)
        return -1;
    return m_currentProject->GetSystem(index)->GetTypeCode();
}

// --- undo ---

int CQuorProjectDoc::CanUndo() const
{
    return m_currentProject && m_currentProject->CanUndo() ? 1 : 0;
}

void CQuorProjectDoc::SaveUndoSnapshot()
{
    if (!m_currentProject)
        return;
    ResolveSystemChange();
    m_undoMark.reset();
    m_currentProject->SaveUndo();
    // The edit the snapshot is taken for is a change of the current system,
    // its record before being the snapshot's.
    BeginSystemChange(CurrentSystemOrNull(), m_currentProject->m_undo.Record());
    if (m_systemChange)
        m_undoMark = SUndoMark{m_modified, m_refreshed, m_systemChange->differs, m_otherChanges, m_systemChange->before};
}

void CQuorProjectDoc::Undo()
{
    if (!m_currentProject)
        return;
    ResolveSystemChange();
    // With nothing but the current system changed since the snapshot, the
    // Undo puts the project back as it was then, and its mark with it; the
    // system read back is compared with the snapshot to be sure.
    std::optional<SUndoMark> back;
    if (m_undoMark && m_undoMark->otherChanges == m_otherChanges && m_currentProject->CanUndo())
        back = std::move(m_undoMark);
    m_undoMark.reset();
    m_currentProject->Undo();
    m_layoutDirty = 1;
    const CSystem* restored = CurrentSystemOrNull();
    if (back && restored) {
        m_modified = back->modified;
        m_refreshed = back->refreshed;
        m_differsFromStored = back->differs;
        m_systemChange = SSystemChange{m_currentProject, restored, std::move(back->before), back->differs};
        ModifiedMayHaveChanged(ChangeReach::currentSystem);
    } else {
        ModifiedMayHaveChanged();
    }
    UpdateAllViews();
}

void CQuorProjectDoc::DiscardAllUndo()
{
    for (const auto& p : m_projects)
        p->DiscardUndo();
}

// --- project-wide records ---

void CQuorProjectDoc::ResetProjectProperty()
{
    m_property = std::make_unique<CProjectProperty>();
}

void CQuorProjectDoc::ResetDesignCondition()
{
    m_designCondition = std::make_unique<CDesignCondition>();
}

void CQuorProjectDoc::ApplyCatalogueFilters() const
{
    if (!m_property)
        return;
    if (CQuorPipingApp* app = QuorApp(); app && app->GetDeviceSpecCatalogue()) {
        app->GetDeviceSpecCatalogue()->SetFrequency(m_property->m_frequency);
        app->GetDeviceSpecCatalogue()->SetRefrigerant(m_property->m_refrigerant);
    }
    if (CGeneralSpecCatalogue* general = GetGeneralSpecCatalogue())
        general->SetFrequency(m_property->m_frequency);
}

int CQuorProjectDoc::EditProjectProperty()
{
    CSystem* system = m_currentProject ? m_currentProject->GetCurrentSystem() : nullptr;
    const bool startFlow = (m_changeFlags & kHintPropertyFromStartFlow) != 0;
    if (startFlow)
        m_property->m_refrigerant = CProjectProperty::kRefrigerantCurrent;
    // A new project is at its region's frequency before the dialog runs, so a
    // cancelled dialog leaves it there and not at a mains its region sells nothing at.
    if (m_changeFlags & kHintEditProperty)
        if (const CDeviceSpecCatalogue* devices = QuorApp() ? QuorApp()->GetDeviceSpecCatalogue() : nullptr)
            m_property->m_frequency =
                NewProjectFrequency(*devices, m_property->m_refrigerant, ReadConfiguredAreaIndex());

    PropertyDialogData data;
    data.doc = this;
    data.property = m_property.get();
    data.condition = m_designCondition.get();
    data.currentSystem = system;
    data.view = m_pipingView;
    data.notNewProject = (m_changeFlags & kHintEditProperty) ? 0 : 1;
    data.outdoorWetBulbNeeded = m_currentProject ? m_currentProject->HasUnitNeedingOutdoorWetBulb() : 0;
    data.hasDoa = m_currentProject ? m_currentProject->HasDoaSystem() : 0;
    data.hasWaterCooled = m_currentProject ? m_currentProject->HasWaterCooledSystem() : 0;
    data.imported = (m_changeFlags & kHintCsvImport) ? 1 : 0;
    data.startFlow = startFlow ? 1 : 0;
    if (CQuorPipingApp* app = QuorApp())
        app->GetOuCapacity(&data.capacityIndex);
    if (startFlow || data.imported)
        m_designCondition->m_perUnitTemperatures = 1;

    const bool wasModified = IsModified();
    const QByteArray recordsBefore = PropertyRecordBytes(*m_property, *m_designCondition);
    const bool newProject = (m_changeFlags & kHintEditProperty) != 0;
    const int startHz = m_property->m_frequency, startRefrigerant = m_property->m_refrigerant;
    const int answer = QuorRunDialog(kPropertyDialogId, &data);
    if (answer == kPropertyExitButton || data.exitPressed) {
        if (CQuorPipingApp* app = QuorApp())
            app->StartMode = kStartNothingPending;
        MarkModified(0, 1);
        return 0;
    }
    if (answer == kIdOk) {
        if (CQuorPipingApp* app = QuorApp()) {
            if (m_changeFlags & kHintEditProperty) {
                app->SetHz(m_property->m_frequency == 60 ? 60 : 50);
                app->SetRefrigerant(m_property->m_refrigerant);
            }
            app->SetOuCapacity(data.capacityIndex);
        }
    }
    m_changeFlags &= ~unsigned(kHintEditProperty);
    ApplyCatalogueFilters();
    if (system) {
        m_changeFlags |= kHintCurrentSystem;
        system->LoadOutdoorTotals();
        if (!system->GetView() && m_pipingView)
            system->AttachView(m_pipingView);
        system->Relayout();
        system->Recalculate(nullptr, 1);
        if (system->GetView()) {
            // The layout above measured the labels before the recalculation
            // marked the furthest units again (a file keeps no marks): measured
            // once more, the diagram reaches them, as after an edit, and a file
            // opened and confirmed here keeps its extent.
            system->UpdateExtent();
            system->ScrollViewToExtent();
            system->GetView()->RefreshAfterEdit(1);
        }
    }
    // The refresh marks the project changed; a dialog that left the records
    // as they were leaves nothing to save. A new project's frequency and
    // refrigerant are where it starts, chosen here: no change made in it.
    const auto recordsNow = [&] {
        if (!newProject)
            return PropertyRecordBytes(*m_property, *m_designCondition);
        const int hz = std::exchange(m_property->m_frequency, startHz);
        const int refrigerant = std::exchange(m_property->m_refrigerant, startRefrigerant);
        QByteArray bytes = PropertyRecordBytes(*m_property, *m_designCondition);
        m_property->m_frequency = hz;
        m_property->m_refrigerant = refrigerant;
        return bytes;
    };
    if (!wasModified && recordsNow() == recordsBefore)
        MarkModified(0, 0);
    if (m_menuReloadHandler)
        m_menuReloadHandler();
    return 1;
}
