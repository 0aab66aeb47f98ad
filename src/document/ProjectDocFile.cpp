// The project file: writing, reading every older version, the check of a
// file's first bytes, opening, saving and the save-as step.
#include "document/ProjectDoc.h"
#include <algorithm>
#include <cerrno>
#include <exception>
#include <new>
#include <QFile>
#include <QDir>
#include <QCryptographicHash>
#include <QFileInfo>
#include <QRegularExpression>
#include "services/FileNameRequest.h"
#include "services/QuorError.h"
#include "services/QuorPipingApp.h"
#include "services/SharedTables.h"
#include "services/WaitCursor.h"
#include "catalogue/CatalogueArea.h"
#include "control/AddressManager.h"
#include "document/DocumentStrings.h"
#include "document/Project.h"
#include "document/ProjectProperty.h"
#include "model/UniqueId.h"
#include "framework/Archive.h"
#include "framework/Exceptions.h"
#include "framework/RegularFile.h"
#include "framework/SalesRegion.h"
#include "framework/SafeFormat.h"
#include "framework/SaveFile.h"
#include "framework/StringTable.h"
#include "framework/UiHooks.h"
#include "model/IndoorAttribute.h"
#include "systems/DesignCondition.h"
#include "systems/System.h"
#include "systems/SystemSeriesUnits.h"

#include <cstring>

namespace {
constexpr char kMagicPrefix[] = "VDZ";
// A control-system record holds at least its fixed words.
constexpr qint64 kMinProjectRecordBytes = 4 * 8;

CQuorPipingApp* App()
{
    return QuorApp();
}

int SequenceCounter()
{
    return CIndoorAttribute::GetSequenceCounter();
}

void SetSequenceCounter(int value)
{
    CIndoorAttribute::SetSequenceCounter(value);
    if (CQuorPipingApp* app = App())
        app->SaveCounter = value;
}

void CheckSequenceCounter(int counter)
{
    if (counter < 0 || counter > CIndoorAttribute::kLargestStoredSequence)
        throw CInvalidArgException(QStringLiteral("sequence counter %1 out of range").arg(counter));
}

QString FileNameOf(const QString& path)
{
    return QFileInfo(path).fileName();
}

// Only regular files are opened: a FIFO or a device would make the open or
// the read wait for ever. Answers 0 or the code of the main window's error.
int RefuseIrregularFile(const QString& path)
{
    const QFileInfo info(path);
    if (info.isDir())
        return kAppErrorIsFolder;
    if (info.exists() && !info.isFile())
        return kAppErrorNotRegular;
    return 0;
}

// Opens a regular file for reading; on a refusal *code is the main window's
// error, else 0 and the caller's own open tells why.
bool OpenRegularFile(QFile& file, const QString& path, int* code)
{
    *code = RefuseIrregularFile(path);
    if (*code != 0)
        return false;
    switch (::OpenRegularFile(file, path)) {
    case RegularOpen::opened: return true;
    case RegularOpen::folder: *code = kAppErrorIsFolder; return false;
    case RegularOpen::notRegular: *code = kAppErrorNotRegular; return false;
    case RegularOpen::failed:
        // Told as such: a name too long is not one that does not exist.
        if (errno == ENAMETOOLONG)
            *code = kAppErrorNameTooLong;
        break;
    }
    return false;
}

} // namespace

// What to tell about a save that failed: the program's text for every cause
// the system names, the system's own words for anything else.
QString project_file::SaveFailureText(int fileError, int err, const QString& path, const QString& errorString)
{
    const int cause = CSaveFile::CauseOf(fileError, err);
    if (cause != CFileException::genericException)
        return CFileException(cause, path).GetErrorMessage();
    QString why = errorString;
    if (why.isEmpty() || why == QLatin1String("Unknown error"))
        why = err != 0 ? QString::fromLocal8Bit(std::strerror(err)) : QString();
    return why.isEmpty() ? path : path + QStringLiteral(": ") + why;
}

int project_file::MajorVersionOfMagic(const QByteArray& first4)
{
    if (first4.size() < 4 || !first4.startsWith(kMagicPrefix))
        return 0;
    const char c = first4.at(3);
    if (c == ' ')
        return 1;
    if (c >= '2' && c <= '7')
        return c - '0';
    return 0;
}

// --- Serialize ---

void CQuorProjectDoc::Serialize(CArchive& ar)
{
    // A save stores before the Undo goes, so that one the reader would
    // refuse leaves the Undo offered: the user can take the edit back and
    // save. Dropping the Undo prunes the groups only it kept; when it does,
    // the project is stored again without them.
    if (ar.IsStoring() && ar.ChecksStored()
        && std::any_of(m_projects.begin(), m_projects.end(), [](const auto& p) { return p->CanUndo(); })) {
        auto groups = [this] {
            int n = 0;
            for (const auto& p : m_projects)
                n += p->GetGroupCount();
            return n;
        };
        const int counter = SequenceCounter();
        CArchive first;
        first.SetFileName(ar.FileName());
        first.SetCheckStored(true);
        StoreProject(first);
        const int kept = groups();
        DiscardAllUndo();
        if (groups() == kept) {
            ar.Write(first.Data().constData(), first.Data().size());
            return;
        }
        SetSequenceCounter(counter);
        StoreProject(ar);
        return;
    }
    DiscardAllUndo();
    if (ar.IsStoring())
        StoreProject(ar);
    else
        LoadProject(ar);
}

void CQuorProjectDoc::StoreProject(CArchive& ar, bool advanceCounter)
{
    // As large as the last store or the file read, give or take: its room
    // made at once.
    const qint64 start = ar.Position();
    const qint64 expected = std::max<qint64>(m_lastStoreBytes, m_storedContent.size());
    if (expected > 0)
        ar.Reserve(start + expected + expected / 8 + 4096);
    const QByteArray magic("VDZ7");
    ar.Write(magic.constData(), 4);
    ar << DWORD(project_file::kNewestSubVersion);
    // With no region chosen the file keeps the one it was read with: saved
    // without one, it would open only where every model is sold.
    int area = GetAreaIndex();
    if (area == kAreaNone && m_loadedFileArea != kAreaNone)
        area = m_loadedFileArea;
    ar << std::int32_t(area);
    ar << std::int32_t(-1);
    const int counter = advanceCounter ? CIndoorAttribute::NextSequenceNumber() : 0;
    if (advanceCounter)
        SetSequenceCounter(counter);
    if (ar.ChecksStored())
        CheckSequenceCounter(counter);
    ar << std::int32_t(counter);
    ar.WriteObject(m_property.get());
    ar.WriteObject(m_designCondition.get());
    ar << DWORD(m_projects.size());
    for (const auto& p : m_projects)
        p->Serialize(ar);
    ar << DWORD(m_ecControllers.size());
    for (const CEcController* e : m_ecControllers)
        ar.WriteObject(e);
    if (m_lanTree.GetRoot())
        m_lanTree.Serialize(ar);
    else
        ar.WriteObject(nullptr);
    ar << DWORD(m_rooms.size());
    for (const auto& room : m_rooms)
        ar.WriteObject(room.get());
    m_lastStoreBytes = ar.Position() - start;
}

namespace {
// The save counter's place in the file: after the magic, the version, the
// area and one reserved word.
constexpr int kCounterOffset = 16;
} // namespace

QByteArray CQuorProjectDoc::StoredContent()
{
    CArchive ar;
    StoreProject(ar, false);
    return ar.Data();
}

void CQuorProjectDoc::RememberStoredContent(const QByteArray& written)
{
    m_refreshed = false;
    if (written.size() < kCounterOffset + 4) {
        m_storedContent = StoredContent();
    } else {
        m_storedContent = written;
        m_storedContent.replace(kCounterOffset, 4, QByteArray(4, '\0'));
    }
    ModifiedMayHaveChanged();
    // What was just read or written is what the file holds.
    m_differsFromStored = 0;
}

void CQuorProjectDoc::LoadProject(CArchive& ar)
{
    const QByteArray magic = ar.ReadBytes(4);
    const int major = project_file::MajorVersionOfMagic(magic);
    if (major == 0)
        throw CQuorError(LoadQuorString(doc_strings::kNotProjectFile), kMbIconError);
    CQuorPipingApp* app = App();
    if (app)
        app->ProjectFileMajorVersion = major;
    if (major == 7) {
        DWORD sub = 0;
        ar >> sub;
        if (app)
            app->ProjectFileSubVersion = int(sub);
    }
    m_loadedFileArea = kAreaNone;
    if (major >= 2) {
        std::int32_t area = 0, minusOne = 0, counter = 0;
        ar >> area >> minusOne >> counter;
        m_loadedFileArea = area;
        CheckSequenceCounter(counter);
        SetSequenceCounter(counter);
    }
    const int sub = app ? app->ProjectFileSubVersion : project_file::kNewestSubVersion;
    // Devices are read under the file's own frequency and refrigerant, never
    // under those of the project opened before: a version 7 file stores them
    // first; older ones after their devices, which read under a new project's.
    ApplyCatalogueFilters();

    auto readProject = [this, &ar]() {
        auto project = std::make_unique<CProject>();
        project->SetDocument(this);
        CProject* p = project.get();
        m_projects.push_back(std::move(project));
        // Readers of old records look up the control system being read.
        m_currentProject = p;
        m_currentProjectIndex = int(m_projects.size()) - 1;
        p->Serialize(ar);
    };

    if (major == 7) {
        m_property = ar.ReadOwned<CProjectProperty>();
        m_designCondition = ar.ReadOwned<CDesignCondition>();
        if (!m_property || !m_designCondition)
            ar.Fail(CArchiveException::badClass);
        ApplyCatalogueFilters();
        const quint32 count = ar.ReadBoundedDword(kMinProjectRecordBytes);
        for (quint32 i = 0; i < count; ++i)
            readProject();
        // Each entry, tree item and room is at least a two-byte tag.
        const quint32 entries = ar.ReadBoundedDword(2);
        for (quint32 i = 0; i < entries; ++i) {
            std::unique_ptr<CEcController> e = ar.ReadOwned<CEcController>();
            if (!e)
                ar.Fail(CArchiveException::badClass);
            m_ecControllers.push_back(std::move(e));
        }
        m_lanTree.Serialize(ar);
        if (sub >= 2) {
            const quint32 rooms = ar.ReadBoundedDword(2);
            for (quint32 i = 0; i < rooms; ++i) {
                std::unique_ptr<CRoom> room = ar.ReadOwned<CRoom>();
                if (!room)
                    ar.Fail(CArchiveException::badClass);
                m_rooms.push_back(std::move(room));
            }
        }
        CheckLanReferences();
    } else {
        readProject();
        CreateDefaultLanRoot();
    }
    // Bytes left over mean the file was read out of line somewhere: what was
    // read is not what the file holds.
    if (ar.BytesLeft() != 0)
        ar.Fail(CArchiveException::genericException);
    ar.CheckAllOwned();

    if (m_projects.empty()) {
        m_currentProject = nullptr;
        m_currentProjectIndex = -1;
    } else {
        m_currentProject = m_projects.front().get();
        m_currentProjectIndex = 0;
    }
    ApplyCatalogueFilters();
    m_lanTree.ReleaseLinkedControllerSlots();
}

// --- the document's own state: one list, taken and put back ---

// What the document holds beside the objects its file stores, and what a
// read of a file or the steps of a change move outside them: the current
// control system, the file's words, name and mark, the counters and the
// address pools. The contents kept while a file is read and the snapshot a
// change or a build goes back to both carry it through CarryState, a line a
// member, so that neither can forget one.
struct SDocState {
    int currentProjectIndex = -1;
    int loadedFileArea = -1;
    bool modified = false;
    QString path;
    QString title;
    int major = 0;
    int sub = 0;
    int saveCounter = 0;
    int sequence = 0;
    CSerialNo pools[5];
};

namespace {
template <class T>
void Carry(bool take, T& live, T& kept)
{
    if (take)
        kept = live;
    else
        live = kept;
}
} // namespace

void CQuorProjectDoc::CarryState(SDocState& kept, StateWay way)
{
    const bool take = way == StateWay::take;
    Carry(take, m_currentProjectIndex, kept.currentProjectIndex);
    Carry(take, m_loadedFileArea, kept.loadedFileArea);
    Carry(take, m_modified, kept.modified);
    Carry(take, m_pathName, kept.path);
    Carry(take, m_title, kept.title);
    if (CQuorPipingApp* app = App()) {
        Carry(take, app->ProjectFileMajorVersion, kept.major);
        Carry(take, app->ProjectFileSubVersion, kept.sub);
        Carry(take, app->SaveCounter, kept.saveCounter);
    }
    int sequence = SequenceCounter();
    Carry(take, sequence, kept.sequence);
    for (int i = 0; i < 5; ++i)
        Carry(take, GetAddressManager()->m_pools[i], kept.pools[i]);
    if (take)
        return;
    CIndoorAttribute::SetSequenceCounter(sequence);
    if (m_currentProjectIndex < 0 || m_currentProjectIndex >= int(m_projects.size()))
        m_currentProjectIndex = -1;
    m_currentProject = m_currentProjectIndex < 0 ? nullptr : m_projects[size_t(m_currentProjectIndex)].get();
}

// --- contents kept while a file is read ---

struct CQuorProjectDoc::Contents {
    std::vector<std::unique_ptr<CProject>> projects;
    std::unique_ptr<CProjectProperty> property;
    std::unique_ptr<CDesignCondition> condition;
    CControlList<CEcController> ecControllers;
    std::unique_ptr<CHubItem> lanRoot;
    std::vector<std::unique_ptr<CRoom>> rooms;
    SDocState state;

    Contents() = default;
    Contents(const Contents&) = delete;
    Contents& operator=(const Contents&) = delete;
    // Dropped as the document drops its own: what points at the controllers
    // first, then the control systems, the last first.
    ~Contents()
    {
        rooms.clear();
        lanRoot.reset();
        ecControllers.clear();
        while (!projects.empty())
            projects.pop_back();
    }
    // The objects the file stores, one list: a swap takes them out of the
    // document and, once more, puts them back.
    void SwapObjects(CQuorProjectDoc& doc)
    {
        projects.swap(doc.m_projects);
        property.swap(doc.m_property);
        condition.swap(doc.m_designCondition);
        ecControllers.swap(doc.m_ecControllers);
        lanRoot.swap(doc.m_lanTree.m_root);
        rooms.swap(doc.m_rooms);
    }
};

std::unique_ptr<CQuorProjectDoc::Contents> CQuorProjectDoc::TakeContents()
{
    // The document's place is made first: nothing is taken unless all of it can be.
    auto saved = std::make_unique<Contents>();
    saved->property = std::make_unique<CProjectProperty>();
    saved->condition = std::make_unique<CDesignCondition>();
    CarryState(saved->state, StateWay::take);
    saved->SwapObjects(*this);
    m_currentProject = nullptr;
    m_currentProjectIndex = -1;
    return saved;
}

void CQuorProjectDoc::RestoreContents(std::unique_ptr<Contents> saved)
{
    DropAllProjects();
    saved->SwapObjects(*this);
    CarryState(saved->state, StateWay::putBack);
    ApplyCatalogueFilters();
}

// --- the project before a build or a change, put back from its bytes ---

struct SBuildSnapshot {
    QByteArray bytes;
    SDocState state;
    // The views' bits, put back under those a read back sets.
    unsigned changeFlags = 0;
    int pendingChange = 0;
    // Each control system's Undo, by places (the objects read back are new),
    // and its current system, which the file does not keep.
    std::vector<std::shared_ptr<const CUndoManager::Places>> undo;
    std::vector<int> currentSystems;
};

std::unique_ptr<SBuildSnapshot> CQuorProjectDoc::TakeBuildSnapshot()
{
    auto before = std::make_unique<SBuildSnapshot>();
    CarryState(before->state, StateWay::take);
    before->changeFlags = m_changeFlags;
    before->pendingChange = m_pendingChange;
    try {
        CArchive ar;
        StoreProject(ar);
        before->bytes = ar.Data();
    } catch (const CException&) {
        // A project its own file cannot hold: a cancelled build cannot go back.
        before->bytes.clear();
    }
    // Taking it is no save: the counters stay as they were.
    CIndoorAttribute::SetSequenceCounter(before->state.sequence);
    if (CQuorPipingApp* app = App())
        app->SaveCounter = before->state.saveCounter;
    if (before->bytes.isEmpty()) {
        before.reset();
        return before;
    }
    for (const auto& p : m_projects) {
        before->undo.push_back(p->m_undo.TakePlaces());
        before->currentSystems.push_back(p->GetCurrentIndex());
    }
    return before;
}

namespace {
std::function<void(QByteArray&)> g_readBackDamage;
} // namespace

void CQuorProjectDoc::SetReadBackDamageForTests(std::function<void(QByteArray&)> damage)
{
    g_readBackDamage = std::move(damage);
}

bool CQuorProjectDoc::ReadBack(SBuildSnapshot& before)
{
    QByteArray bytes = before.bytes;
    if (g_readBackDamage)
        g_readBackDamage(bytes);
    // What the steps left stays until the project is read back: a read that
    // fails leaves it, not an empty document.
    std::unique_ptr<Contents> left = TakeContents();
    try {
        LoadFromBytes(bytes, before.state.path, true);
    } catch (...) {
        CUniqueId::EndLoad(false);
        RestoreContents(std::move(left));
        m_changeFlags |= kHintControlSystemList | kHintRebuildSystemList | kHintCurrentSystem;
        ModifiedMayHaveChanged();
        UpdateAllViews();
        return false;
    }
    // What the steps made goes.
    left.reset();
    for (size_t i = 0; i < before.undo.size() && i < m_projects.size(); ++i) {
        CProject& p = *m_projects[i];
        if (const int current = before.currentSystems[i]; current >= 0 && current < p.GetAllSystemCount())
            p.SetCurrentSystem(current);
        if (before.undo[i])
            p.m_undo.PutPlaces(*before.undo[i]);
    }
    CarryState(before.state, StateWay::putBack);
    m_layoutDirty = 1;
    m_pendingChange = before.pendingChange;
    ApplyCatalogueFilters();
    if (m_currentProject && m_pipingView)
        for (const auto& s : m_currentProject->m_systems)
            s->AttachView(m_pipingView);
    // The lists are rebuilt from the project read back.
    m_changeFlags = before.changeFlags | kHintControlSystemList | kHintRebuildSystemList | kHintCurrentSystem;
    ModifiedMayHaveChanged();
    UpdateAllViews();
    return true;
}

CQuorProjectDoc::CBulkBuild::CBulkBuild(CQuorProjectDoc& doc) : m_doc(doc), m_exceptions(std::uncaught_exceptions())
{
    if (m_doc.m_bulkBuilds == 0)
        m_before = m_doc.TakeBuildSnapshot();
    ++m_doc.m_bulkBuilds;
}

CQuorProjectDoc::CBulkBuild::~CBulkBuild()
{
    if (m_doc.m_bulkBuilds > 1) {
        --m_doc.m_bulkBuilds;
        return;
    }
    if (std::uncaught_exceptions() == m_exceptions) {
        // Still inside the build: the refreshes of the layout wait for the
        // one update below.
        m_doc.LayOutShownSystems();
        --m_doc.m_bulkBuilds;
        m_doc.UpdateAllViews();
        return;
    }
    --m_doc.m_bulkBuilds;
    if (!m_before)
        return;
    try {
        m_doc.ReadBack(*m_before);
    } catch (...) {
        // Not even what the build left could be put back: nothing is left to try.
    }
}

void CQuorProjectDoc::LayOutShownSystems()
{
    // A built system is stored as the view leaves it when it first shows
    // it, laid out and calculated (its extent and its figures): a file saved
    // straight after a build then reads back unchanged by the showing. The
    // current system goes last, so that the view's scroll range is its own.
    const auto asShown = [](CSystem& s) {
        s.LoadOutdoorTotals();
        s.Recalculate(nullptr, 0);
        s.Relayout();
        s.Recalculate(nullptr, 0);
    };
    CSystem* current = m_currentProject ? m_currentProject->GetCurrentSystem() : nullptr;
    for (const auto& p : m_projects)
        for (const auto& s : p->m_systems)
            if (s->GetView() && s.get() != current)
                asShown(*s);
    if (current && current->GetView())
        asShown(*current);
}

// --- a change made whole or not at all ---

CQuorProjectDoc::CTentativeChange::CTentativeChange(CQuorProjectDoc* doc) : m_doc(doc)
{
    if (m_doc)
        m_before = m_doc->TakeBuildSnapshot();
}

CQuorProjectDoc::CTentativeChange::~CTentativeChange()
{
    try {
        PutBack();
    } catch (...) {
        // Not even what the steps left could be put back: nothing is left to try.
    }
}

void CQuorProjectDoc::CTentativeChange::Keep()
{
    m_before.reset();
}

bool CQuorProjectDoc::CTentativeChange::PutBack()
{
    const std::unique_ptr<SBuildSnapshot> before = std::move(m_before);
    if (!before)
        return false;
    const std::unique_ptr<SBuildSnapshot> now = m_doc->TakeBuildSnapshot();
    if (now && now->bytes == before->bytes) {
        m_doc->CarryState(before->state, StateWay::putBack);
        m_doc->ModifiedMayHaveChanged();
        return false;
    }
    return m_doc->ReadBack(*before);
}

void CQuorProjectDoc::DropAllProjects()
{
    m_currentProject = nullptr;
    m_currentProjectIndex = -1;
    DropControlLanContents();
    while (!m_projects.empty())
        m_projects.pop_back();
}

void CQuorProjectDoc::LoadFromBytes(const QByteArray& bytes, const QString& path, bool ownBytes)
{
    CArchive ar(bytes);
    ar.SetFileName(path);
    // The project's own bytes hold what it held a moment ago: no check
    // looks its models up again under the catalogue of now, or speaks.
    ar.SetOwnRecord(ownBytes);
    // The pools read are the file's own: none of the numbers of a project
    // open before reach this one, nor its next save.
    GetAddressManager()->ResetPools();
    CUniqueId::BeginLoad();
    try {
        Serialize(ar);
    } catch (...) {
        // The half-read control systems go while the archive still holds
        // what it read only by reference: a deleted unit leaves its group.
        DropAllProjects();
        throw;
    }
    // Ids made from now on continue above every id of the file.
    CUniqueId::EndLoad();
}

// --- the magic check ---

int CQuorProjectDoc::IsProjectFile(const QString& path)
{
    QFile file;
    int refused = 0;
    if (!OpenRegularFile(file, path, &refused) && refused != 0) {
        SendAppError(refused, path);
        return 0;
    }
    if (!file.isOpen())
        file.setFileName(path);
    if (!file.isOpen() && !file.open(QIODevice::ReadOnly)) {
        int code = kAppErrorOther;
        switch (file.error()) {
        case QFileDevice::OpenError:
            code = QFileInfo::exists(path) ? kAppErrorSharingViolation : kAppErrorFileNotFound;
            if (!QFileInfo(path).absoluteDir().exists())
                code = kAppErrorNoFolder;
            break;
        case QFileDevice::PermissionsError: code = kAppErrorAccessDenied; break;
        case QFileDevice::ResourceError: code = kAppErrorTooManyOpenFiles; break;
        case QFileDevice::ReadError: code = kAppErrorHardIo; break;
        default: break;
        }
        if (QFileInfo::exists(path) && !QFileInfo(path).isReadable())
            code = kAppErrorAccessDenied;
        SendAppError(code, path);
        return 0;
    }
    const QByteArray head = file.read(8);
    file.close();
    if (project_file::MajorVersionOfMagic(head.left(4)) != 0)
        return 1;
    QuorMessageBox(FormatQuorString(doc_strings::kNotProjectFileNamed, {QDir::toNativeSeparators(path)}),
                   kMbOk | kMbIconError);
    return 0;
}

// --- open ---

void CQuorProjectDoc::ReportFileFailure(const QString& text)
{
    m_lastFileError = text;
    QuorMessageBox(text, kMbOk | kMbIconError);
}

int CQuorProjectDoc::OnOpenDocument(const QString& path)
{
    m_lastFileError.clear();
    if (!IsProjectFile(path))
        return 0;
    QFile file;
    int refused = 0;
    if (!OpenRegularFile(file, path, &refused)) {
        if (refused == 0) {
            file.setFileName(path);
            if (!file.open(QIODevice::ReadOnly))
                refused = QFileInfo(path).isReadable() ? kAppErrorSharingViolation : kAppErrorAccessDenied;
        }
        if (refused != 0) {
            SendAppError(refused, path);
            return 0;
        }
    }
    if (file.size() > project_file::kMaxFileBytes) {
        const QString limit = QString::number(project_file::kMaxFileBytes >> 20);
        ReportFileFailure(LoadQuorString(doc_strings::kFileUnreadable)
                              .replace(QLatin1String("%s"), path + QStringLiteral(": ")
                                  + LoadQuorString(doc_strings::kFileTooLarge).replace(QLatin1String("%s"), limit)));
        return 0;
    }
    QByteArray bytes;
    try {
        bytes = file.readAll();
    } catch (const std::bad_alloc&) {
        SendAppError(kAppErrorOutOfMemory);
        return 0;
    }
    if (file.error() != QFileDevice::NoError) {
        SendAppError(kAppErrorHardIo, path);
        return 0;
    }
    file.close();

    if (!OpenFromBytes(bytes, path))
        return 0;
    m_fileStamp = StampOf(path, bytes);
    return 1;
}

int CQuorProjectDoc::OpenFromBytes(const QByteArray& bytes, const QString& path)
{
    m_lastFileError.clear();
    std::unique_ptr<Contents> saved = TakeContents();
    try {
        LoadFromBytes(bytes, path);
    } catch (const CUserException&) {
        // Its message has been shown.
        CUniqueId::EndLoad(false);
        const int fileArea = m_loadedFileArea;
        RestoreContents(std::move(saved));
        m_lastFileError = LoadQuorString(doc_strings::kUnknownModel);
        // Saved with no region, it offered models of every region: the user
        // learns how to open it where they are sold.
        const QString area = ReadSalesRegion();
        if (fileArea == kAreaNone && FindSalesRegion(area) != kAreaNone)
            QuorMessageBox(LoadQuorString(doc_strings::kSavedWithoutRegion).replace(QLatin1String("%s"), area),
                           kMbOk | kMbIconInformation);
        return 0;
    } catch (const CQuorError& e) {
        CUniqueId::EndLoad(false);
        RestoreContents(std::move(saved));
        ReportFileFailure(e.Text());
        return 0;
    } catch (const CMemoryException&) {
        CUniqueId::EndLoad(false);
        RestoreContents(std::move(saved));
        SendAppError(kAppErrorOutOfMemory);
        m_lastFileError = LoadQuorString(40020);
        return 0;
    } catch (const std::bad_alloc&) {
        CUniqueId::EndLoad(false);
        RestoreContents(std::move(saved));
        SendAppError(kAppErrorOutOfMemory);
        m_lastFileError = LoadQuorString(40020);
        return 0;
    } catch (const CException& e) {
        CUniqueId::EndLoad(false);
        RestoreContents(std::move(saved));
        ReportFileFailure(LoadQuorString(doc_strings::kFileUnreadable).replace(QLatin1String("%s"), e.GetErrorMessage()));
        return 0;
    }

    // The file is in: what the document held goes now, as deleting the contents does.
    saved.reset();
    m_layoutDirty = 1;
    m_changeFlags = (m_changeFlags | kHintContentsDeleted) & ~unsigned(kHintSuppressNotify);
    m_pendingChange = 1;

    for (const auto& p : m_projects)
        for (const auto& s : p->m_systems)
            if (s->GetTypeName().compare(QLatin1String("Q3"), Qt::CaseInsensitive) == 0 && s->GetUlFlag() == 1)
                s->RebuildControllers(1);

    const int startMode = App() ? App()->StartMode : kStartTaskSelection;
    if (startMode != kStartOpenProject)
        m_changeFlags |= kHintStartFlow | kHintOpenedFromFile;
    m_changeFlags |= kHintOpenedNoReader | kHintCurrentSystem | kHintRebuildSystemList;
    m_layoutDirty = 1;
    const int mainShown = App() ? App()->IsMainWindowShown() : 0;
    if (mainShown && startMode != kStartOpenProject) {
        if (m_currentProject) {
            for (const auto& s : m_currentProject->m_systems)
                s->AttachView(m_pipingView);
            if (CSystem* s = m_currentProject->GetCurrentSystem())
                s->AttachView(m_pipingView);
        }
        UpdateAllViews();
    }
    SetPathName(path);
    m_modified = false;
    RememberStoredContent();
    // Opened as saved, the units of another series than their system say so,
    // and how the system is changed; nothing is changed unasked.
    QStringList foreign;
    QHash<QString, QString> seriesOfModel;
    for (const auto& p : m_projects)
        for (const auto& s : p->m_systems)
            if (const QStringList models = ModelsOfAnotherSeries(*s, &seriesOfModel); !models.isEmpty())
                foreign << FormatQuorString(doc_strings::kUnitsOfAnotherSeriesLine,
                                            {s->GetName(), s->GetTypeName(), models.join(QStringLiteral(", "))});
    if (!foreign.isEmpty())
        QuorMessageBox(FormatQuorString(doc_strings::kUnitsOfAnotherSeries, {foreign.join(QLatin1Char('\n'))}),
                       kMbOk | kMbIconInformation);
    return 1;
}

// --- save ---

void CQuorProjectDoc::SetPathName(const QString& path)
{
    m_pathName = path;
    if (!path.isEmpty())
        m_title = FileNameOf(path);
}

int CQuorProjectDoc::OnSaveDocument(const QString& path)
{
    m_lastFileError.clear();
    QByteArray bytes;
    try {
        CArchive ar;
        ar.SetFileName(path);
        // Refused here, nothing is written: the file stays as it was.
        ar.SetCheckStored(true);
        Serialize(ar);
        bytes = ar.Data();
    } catch (const CMemoryException&) {
        SendAppError(kAppErrorOutOfMemory);
        m_lastFileError = LoadQuorString(40020);
        return 0;
    } catch (const std::bad_alloc&) {
        SendAppError(kAppErrorOutOfMemory);
        m_lastFileError = LoadQuorString(40020);
        return 0;
    } catch (const CException& e) {
        ReportFileFailure(LoadQuorString(doc_strings::kFileNotSaved).replace(QLatin1String("%s"), e.GetErrorMessage()));
        return 0;
    }

    // A temporary file beside the target replaces it only once it is complete.
    if (QFileInfo(path).isDir()) {
        SendAppError(kAppErrorIsFolder, path);
        m_lastFileError = LoadQuorString(40030);
        return 0;
    }
    // The rename at the end would put the file in place of a FIFO or a
    // device standing at that name; a link to a regular file is followed.
    if (RefuseIrregularFile(path) == kAppErrorNotRegular) {
        SendAppError(kAppErrorNotRegular, path);
        m_lastFileError = LoadQuorString(40036);
        return 0;
    }
    CSaveFile file(path);
    try {
        file.Open();
        file.Write(bytes);
        file.Commit();
    } catch (const CFileException& e) {
        // Without the system's words the cause names the path.
        const QString reason = file.FileError() == 0 && file.SystemError() == 0
            ? e.GetErrorMessage()
            : project_file::SaveFailureText(file.FileError(), file.SystemError(), path, file.ErrorString());
        ReportFileFailure(LoadQuorString(doc_strings::kFileNotSaved).replace(QLatin1String("%s"), reason));
        return 0;
    }
    m_writtenStamp = StampOf(path, bytes);
    m_modified = false;
    RememberStoredContent(bytes);
    return 1;
}

CQuorProjectDoc::SFileStamp CQuorProjectDoc::StampOf(const QString& path, const QByteArray& bytes)
{
    SFileStamp stamp;
    stamp.path = QFileInfo(path).absoluteFilePath();
    stamp.size = bytes.size();
    stamp.hash = QCryptographicHash::hash(bytes, QCryptographicHash::Sha256);
    return stamp;
}

int CQuorProjectDoc::ConfirmReplacingChangedFile(QString* name, int replace)
{
    const QFileInfo info(*name);
    if (m_fileStamp.path.isEmpty() || info.absoluteFilePath() != m_fileStamp.path)
        return 1;
    // The bytes, not the time: two saves within one clock tick keep the time,
    // and a file touched but not changed holds nobody's work. Read by the
    // bytes of its name, as it was opened: a name that is no text of the
    // system's encoding decodes to one no file has. A file larger than the
    // one opened is another.
    QByteArray now;
    RegularRead why = RegularRead::failed;
    if (ReadRegularFile(*name, m_fileStamp.size, &now, &why)) {
        if (QCryptographicHash::hash(now, QCryptographicHash::Sha256) == m_fileStamp.hash)
            return 1;
    } else if (why == RegularRead::notFound) {
        return 1;
    }
    const QString question = LoadQuorString(doc_strings::kFileChangedOnDisk).replace(QLatin1String("%s"), *name);
    switch (QuorMessageBox(question, kMbYesNoCancel | kMbIconWarning | kMbDefButton2)) {
    case kIdYes:
        return 1;
    case kIdNo: {
        CQuorPipingApp* app = App();
        QString other = *name;
        const UINT title = replace ? doc_strings::kSaveAsTitle : doc_strings::kSaveCopyAsTitle;
        if (!app || !app->PromptOpenFileName(&other, title, kOfnHideReadOnly | kOfnPathMustExist, 0))
            return 0;
        // The other name may be this file again: asked once more.
        *name = other;
        return ConfirmReplacingChangedFile(name, replace);
    }
    default:
        return 0;
    }
}

int CQuorProjectDoc::DoSave(const QString& path, int replace)
{
    QString name = path;
    if (name.isEmpty()) {
        name = m_pathName;
        if (name.isEmpty()) {
            // A new project is "Project1" until it is saved under a name.
            name = m_title.isEmpty() ? QStringLiteral("Project1") : m_title;
            const qsizetype cut = name.indexOf(QRegularExpression(QStringLiteral("[ #%;/\\\\]")));
            if (cut >= 0)
                name.truncate(cut);
            name += QStringLiteral(".vdz");
        }
        CQuorPipingApp* app = App();
        if (!app)
            return 0;
        const UINT title = replace ? doc_strings::kSaveAsTitle : doc_strings::kSaveCopyAsTitle;
        if (!app->PromptOpenFileName(&name, title, kOfnHideReadOnly | kOfnPathMustExist, 0))
            return 0;
    }
    // Another copy of the program may have saved this file since: never replaced unasked.
    if (!ConfirmReplacingChangedFile(&name, replace))
        return 0;
    // The failed save left any older file of that name as it was; nothing is deleted.
    {
        // Also when the save prompt of a close or an open asks for it, outside any command.
        const CWaitCursor busy;
        if (!OnSaveDocument(name))
            return 0;
    }
    // Only a folder that took the file is offered again.
    if (CQuorPipingApp* app = App(); app && path.isEmpty())
        app->SetAppOpenLastPath(QFileInfo(name).absolutePath());
    if (replace)
        SetPathName(name);
    if (replace || m_writtenStamp.path == m_fileStamp.path)
        m_fileStamp = m_writtenStamp;
    return 1;
}

QString CQuorProjectDoc::DisplayName() const
{
    if (!m_title.isEmpty())
        return m_title;
    if (!m_pathName.isEmpty())
        return FileNameOf(m_pathName);
    return QStringLiteral("Untitled");
}

int CQuorProjectDoc::SaveModified()
{
    if (!IsModified())
        return 1;
    const QString question = LoadQuorString(doc_strings::kSaveChanges).replace(QLatin1String("%s"), DisplayName());
    switch (QuorMessageBox(question, kMbYesNoCancel | kMbIconWarning)) {
    case kIdYes:
        if (DoSave(m_pathName, 1))
            return 1;
        break;
    case kIdNo:
        return 1;
    default:
        break;
    }
    if (CQuorPipingApp* app = App())
        app->StartMode = kStartNothingPending;
    return 0;
}

// --- new and delete ---

void CQuorProjectDoc::DeleteContents()
{
    m_currentProject = nullptr;
    m_currentProjectIndex = -1;
    DropControlLanContents();
    m_projects.clear();
    if (m_property)
        m_property = std::make_unique<CProjectProperty>();
    if (m_designCondition)
        m_designCondition = std::make_unique<CDesignCondition>();
    m_layoutDirty = 1;
    // A start left unfinished (its series selection cancelled) silenced the
    // old contents' updates; the new ones are heard again.
    m_changeFlags = (m_changeFlags | kHintContentsDeleted) & ~unsigned(kHintSuppressNotify);
    UpdateAllViews();
    m_pendingChange = 1;
}

int CQuorProjectDoc::OnNewDocument()
{
    DeleteContents();
    m_pathName.clear();
    m_fileStamp = SFileStamp();
    m_loadedFileArea = kAreaNone;
    m_title.clear();
    m_modified = false;
    m_refreshed = false;
    m_storedContent.clear();
    ModifiedMayHaveChanged();
    try {
        auto project = std::make_unique<CProject>();
        project->SetName(LoadQuorString(doc_strings::kCentralizedControl) + QStringLiteral("1"));
        AppendProject(std::move(project));
        m_currentProject = m_projects.front().get();
        m_currentProjectIndex = 0;
        CreateDefaultLanRoot();
        AddNewSystem(QStringLiteral("K"), 1);
        if (CSystem* s = m_currentProject->SetCurrentSystem(0))
            s->SetSeriesConfirmed(1);
    } catch (const CMemoryException&) {
        SendAppError(kAppErrorOutOfMemory);
        return 0;
    } catch (const std::bad_alloc&) {
        SendAppError(kAppErrorOutOfMemory);
        return 0;
    }
    m_changeFlags &= ~unsigned(kHintOpenedFromFile);
    m_changeFlags |= kHintControlSystemList | kHintEditProperty;
    return 1;
}

void CQuorProjectDoc::DropControlLanContents()
{
    // What points at the control systems' controllers goes first.
    m_rooms.clear();
    m_lanTree.Clear();
    m_ecControllers.clear();
}
