#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>
#include <QByteArray>
#include <QString>
#include <QStringList>
#include "EngineExport.h"
#include "control/ControlList.h"
#include "document/EcController.h"
#include "document/HubSkeleton.h"
#include "framework/Object.h"
#include "document/Room.h"

class CAerwyn;
class CArchive;
class CDCMC;
class CDesignCondition;
class CDevice;
class CProject;
class CProjectProperty;
class CQuorPipingView;
class CRemoteController;
class CSystem;
class CSystemController;
class CVXC;
struct SBuildSnapshot;
struct SDocState;

// Change bits the document sets for its views.
enum DocUpdateHint : unsigned {
    kHintSystemAdded = 0x1, kHintRebuildSystemList = 0x2, kHintChanged = 0x4, kHintContentsDeleted = 0x8,
    kHintCurrentSystem = 0x10, kHintStartFlow = 0x20, kHintOpenedFromFile = 0x40, kHintNotPainted = 0x80,
    kHintEditProperty = 0x100, kHintSeriesChanged = 0x200, kHintControlSystemList = 0x400,
    kHintOpenedNoReader = 0x800, kHintControlSystemAdded = 0x1000, kHintCurrentControlSystem = 0x2000,
    kHintNumberedControlSystem = 0x4000, kHintCsvImport = 0x8000, kHintDeferredControlSystem = 0x10000,
    kHintSuppressNotify = 0x20000, kHintPropertyFromStartFlow = 0x40000,
};

// Codes of the main window's error channel.
enum AppErrorCode : int {
    kAppErrorOutOfMemory = 1, kAppErrorFileNotFound = 2, kAppErrorBadPath = 3, kAppErrorTooManyOpenFiles = 4,
    kAppErrorAccessDenied = 5, kAppErrorInvalidFile = 6, kAppErrorHardIo = 8, kAppErrorSharingViolation = 9,
    kAppErrorDiskFull = 10, kAppErrorOther = 11,
    // Our own: the path names a folder; a FIFO, a device or a socket; a
    // folder that does not exist; a name or path longer than the system takes.
    kAppErrorIsFolder = 12, kAppErrorNotRegular = 13, kAppErrorNoFolder = 14, kAppErrorNameTooLong = 15,
};

// The project file's version words: four magic bytes, then for version 7 a
// sub-version. Files are always written as version 7, sub-version 5.
namespace project_file {
inline constexpr int kNewestMajor = 7;
inline constexpr int kNewestSubVersion = 5;
// Larger files are refused before they are read: reading one takes several
// times its size in memory.
inline constexpr qint64 kMaxFileBytes = qint64(256) << 20;
// The reason shown for a failed save: a file error of the device, errno.
QUORENGINE_API QString SaveFailureText(int fileError, int err, const QString& path, const QString& errorString = {});
// The major version of a magic ("VDZ " is 1, "VDZ2".."VDZ7" are 2..7); 0 for none.
QUORENGINE_API int MajorVersionOfMagic(const QByteArray& first4);
} // namespace project_file

// The single document: the centralized-control systems of one project, the
// project-wide records, which control system and system are current, the
// modified flag and the word of change bits the views read.
class QUORENGINE_API CQuorProjectDoc : public CObject {
    QUOR_DECLARE_DYNAMIC(CQuorProjectDoc)
public:
    static constexpr int kPropertyDialogId = 168;
    static constexpr int kPropertyExitButton = 1299;

    // Loads the equipment catalogue, then makes the first centralized-control system.
    CQuorProjectDoc();
    struct NoCatalogue {};
    // For callers whose catalogue is already in place (tests, tools).
    explicit CQuorProjectDoc(NoCatalogue);
    ~CQuorProjectDoc() override;
    CQuorProjectDoc(const CQuorProjectDoc&) = delete;
    CQuorProjectDoc& operator=(const CQuorProjectDoc&) = delete;

    // --- the framework's document operations ---
    void Serialize(CArchive& ar) override;
    void SetModifiedFlag(int modified = 1)
    {
        m_modified = modified != 0;
        m_refreshed = false;
        ModifiedMayHaveChanged();
    }
    virtual void DeleteContents();
    virtual int OnNewDocument();
    virtual int OnOpenDocument(const QString& path);
    // Opening from the bytes of a project file (path names it in messages);
    // a failure reports itself and keeps the document as it was.
    int OpenFromBytes(const QByteArray& bytes, const QString& path);
    virtual int SaveModified();
    virtual int DoSave(const QString& path, int replace = 1);
    // Writes the project to the path through a temporary file renamed over it
    // after a complete write; on failure the old file and the modified flag stay.
    virtual int OnSaveDocument(const QString& path);
    // 1 when the file starts with one of the seven magics; else reports and answers 0.
    static int IsProjectFile(const QString& path);

    // --- views ---
    // Called with the object of the update (null for none) for every update of all views.
    void SetUpdateHandler(std::function<void(CObject*)> handler) { m_updateHandler = std::move(handler); }
    // Called whenever `IsModified` may answer otherwise: an edit's mark, a
    // save, New and Open (the main window's title follows it).
    void SetModifiedHandler(std::function<void()> handler) { m_modifiedHandler = std::move(handler); }
    // The main frame's reload of its main menu for the configured area,
    // after the property dialog (its series and Switch entries follow it).
    void SetMenuReloadHandler(std::function<void()> handler) { m_menuReloadHandler = std::move(handler); }
    void UpdateAllViews(CObject* object = nullptr);
    // The main frame's piping view, which systems are attached to; null without one.
    void SetPipingView(CQuorPipingView* view) { m_pipingView = view; }
    CQuorPipingView* GetPipingView() const { return m_pipingView; }
    // Whether the main frame shows its main splitter view (else a control view).
    void SetMainViewShown(int shown) { m_mainViewShown = shown; }
    int IsMainViewShown() const { return m_mainViewShown; }
    // The main window's error channel; without a receiver the code's text is
    // shown. With a path, the path and the cause follow the code's message.
    static void SetAppErrorSink(std::function<void(int, const QString& detail)> sink);
    static void SendAppError(int code, const QString& path = {});
    // A file error's message: the text, then the detail (the path and the
    // cause) on a line of its own, or the detail alone when it ends in the
    // same words.
    static QString FileErrorMessage(const QString& text, const QString& detail);
    static int AppErrorOfFileCause(int cause);

    // --- builds of many systems at once (the imports) ---
    // While one is open, what the views refresh from the whole project (the
    // unit boxes) waits for the one update of all views that closes the
    // build, instead of following each system the build adds and pipes: a
    // build stays linear in what it builds. A build may show progress with
    // Cancel: the outermost one keeps the project as its file would hold it
    // and, when the build ends by an exception (a cancel among them), reads
    // it back in place of what was built, so the project is as it was; a
    // read that fails leaves what was built.
    class QUORENGINE_API CBulkBuild {
    public:
        explicit CBulkBuild(CQuorProjectDoc& doc);
        ~CBulkBuild();
        CBulkBuild(const CBulkBuild&) = delete;
        CBulkBuild& operator=(const CBulkBuild&) = delete;

    private:
        CQuorProjectDoc& m_doc;
        int m_exceptions;
        std::unique_ptr<SBuildSnapshot> m_before;
    };
    int IsInBulkBuild() const { return m_bulkBuilds > 0 ? 1 : 0; }
    // Tests damage the bytes a refused change or a cancelled build reads
    // back, so that the read fails; empty for none.
    static void SetReadBackDamageForTests(std::function<void(QByteArray&)> damage);

    // --- a change made whole or not at all (a switch to a control view,
    // whose checks write the control model before a later step may refuse) ---
    // Keeps the project as its file would hold it, with the Undo offered
    // then. Unless kept, it ends by putting that back: what the steps wrote
    // goes and the Undo offered is the one offered before. When the steps
    // changed nothing the file holds, every object stays where it is.
    class QUORENGINE_API CTentativeChange {
    public:
        explicit CTentativeChange(CQuorProjectDoc* doc);
        ~CTentativeChange();
        CTentativeChange(const CTentativeChange&) = delete;
        CTentativeChange& operator=(const CTentativeChange&) = delete;
        void Keep();
        // Answers whether the project was read back: its objects are all new.
        bool PutBack();

    private:
        CQuorProjectDoc* m_doc;
        std::unique_ptr<SBuildSnapshot> m_before;
    };

    // --- change protocol ---
    void MarkModified(int modified, int discardUndo);
    // A view refreshed after what may have been an edit: the project counts
    // as changed only if what the file stores changed (a view, the selected
    // system or a panel's button leave it as it was).
    void MarkRefreshed(int discardUndo);
    // A view's edit, whatever it wrote back: the project is marked, and the
    // undo dropped, only when what the file stores changed.
    void MarkEdited();
    // An edit of the current system alone starts (a command of the diagram):
    // its refreshes, until the mark next asks, are answered from that
    // system's record before and after it instead of the whole project.
    void BeginCurrentSystemEdit();
    // Something the file stores may have changed anywhere, without an edit's
    // mark or a view's refresh (a switch's steps kept, groups an undo kept
    // pruned): the next question compares the whole project.
    void NoteAnyChange() { ModifiedMayHaveChanged(ChangeReach::anything); }
    void NotifyChanged();
    void SetChangeFlags(unsigned bits) { m_changeFlags |= bits; }
    void ClearChangeFlags(unsigned bits) { m_changeFlags &= ~bits; }
    unsigned GetChangeFlags() const { return m_changeFlags; }

    // --- control systems and systems ---
    int GetProjectCount() const { return int(m_projects.size()); }
    CProject* GetProject(int i) const;
    CProject* GetCurrentProject() const { return m_currentProject; }
    int GetCurrentProjectIndex() const { return m_currentProjectIndex; }
    CProject* AppendProject(std::unique_ptr<CProject> project);
    void SelectControlSystem(int index);
    void SelectSystem(int index, int force);
    QString GetSystemName(int index) const;
    int GetSystemTypeCode(int index) const;

    // --- undo of the current control system ---
    int CanUndo() const;
    void SaveUndoSnapshot();
    void Undo();
    void DiscardAllUndo();

    // --- project-wide records ---
    CProjectProperty* GetProjectProperty() const { return m_property.get(); }
    CDesignCondition* GetDesignCondition() const { return m_designCondition.get(); }
    void ResetProjectProperty();
    void ResetDesignCondition();
    // Sets the catalogue filters from the project property.
    void ApplyCatalogueFilters() const;

    // The data handed to the property dialog (168).
    struct PropertyDialogData {
        CQuorProjectDoc* doc = nullptr;
        CProjectProperty* property = nullptr;
        CDesignCondition* condition = nullptr;
        CSystem* currentSystem = nullptr;
        CQuorPipingView* view = nullptr;
        int notNewProject = 1;
        int outdoorWetBulbNeeded = 0;
        int hasDoa = 0;
        int hasWaterCooled = 0;
        int imported = 0;
        int startFlow = 0;
        int capacityIndex = 0;     // in: the setting; out: the chosen index
        int exitPressed = 0;
    };
    // Runs the property dialog; 0 only when the user left it through Exit.
    int EditProjectProperty();

    // --- expansion controllers, LAN and All Delete ---
    CEcController* AddEcController();
    QString MakeUniqueUnitName() const;
    void RemoveEcController(CEcController* entry);
    int FindEcControllerIndex(const CEcController* entry) const;
    CEcController* FindEcControllerOf(const CSystemController* controller) const;
    void RemoveRzAdapter(const CSystemController* adapter);
    int IsLinkedByEcController(const CSystemController* controller) const;
    void DetachSystemController(const CSystemController* controller);
    void DropUnusedEcControllers();
    int HasLanCentralController() const;
    void RemoveLanControllers();
    std::uint32_t GetDefaultIpAddress(int kind) const;
    int IsLanConnectable(const CProject* controlSystem) const;
    int HasControllerOfKind84() const;
    // Checks the active control system's branching depth and sets its
    // addresses, then runs the page-setting dialog; 1 when the dialog
    // closed, 0 with the codes of a failed check in the list.
    int OutputToAutoCad(std::vector<int>& codes);
    int AnyControllerOfKind(int kind) const;
    // 1 when the EC toolbox leaves the control system out: it has a
    // controller of its own kind of central control, an adapter of its own
    // without a centralized controller, its expansion controller is taken
    // by an entry, or all its systems are off the Q-BUS.
    int IsExcludedFromEcToolbox(const CProject* controlSystem) const;
    static int ControlSystemHasControllerOfKind(const CProject* controlSystem, int kind);
    static int ControlSystemHasLanCentralController(const CProject* controlSystem);
    // Removing one control item: each forgets the item wherever the
    // document refers to it (groups, member entries, expansion controllers,
    // the LAN tree), deletes it and marks the document modified with the
    // undo dropped; 1 when some control system held it, else 0. A system
    // controller may be a control system's own controller.
    int DeleteSystemController(const CSystemController* controller);
    int DeleteAerwyn(const CAerwyn* aerwyn);
    int DeleteDcmc(const CDCMC* dcmc);
    int DeleteRemoteController(const CRemoteController* controller);
    int DeleteVxc(const CVXC* vxc);
    void DeleteAllLocalRemoteControllers();
    // 1 when another unit than the given one is the main ventilation unit
    // of the named group in the current control system; 0 without one.
    int HasOtherMainAerwyn(const QString& groupName, const CAerwyn* aerwyn) const;
    void DeleteAllVxcs();
    void DeleteAllAerwyns();
    void DeleteAllDcmcs();
    void DeleteAllSystemControllers();

    // --- checks of the whole project ---
    // The status of the first failing system of control system index (the
    // current one when negative): 0 passed, 1 incomplete, 2 a rule failed,
    // 3 unexpected error, 4 grouping of a control system without systems;
    // the text names the failure.
    // A passed check drops the undo of the current control system; a
    // refused one leaves it.
    int CheckControlSystem(QString& text, int index);
    // The next ones show their first failure and answer 0, else 1.
    // A passed check drops the undo of the current control system unless
    // the caller keeps it (a switch of views drops it only once it happens).
    int CheckAllControlSystems(int discardUndo = 1);
    int ValidateAllControlSystems(int flag);
    int ValidateExpansionControllers();
    int ValidateLanTree();
    int AllIndoorUnitsMeetCapacity() const;
    int HasDesignConditionWarning() const;
    int HasThickerLowerPiping() const;
    // The power supplies the control system's lines need (the current one for null).
    int CountPowerSupplies(CProject* controlSystem) const;

    // Proposal > Export Proposal File: writes "temp.csv" and hands its
    // workbook over; message 494 and 0 on failure.
    int ExportProposalFile();
    // Proposal > C/H load and model information: sets the addresses of the
    // current control system (their codes in the list and 0 when the rules
    // fail), writes "temp2.csv" and hands its workbook over.
    int ExportLoadAndModelInfo(std::vector<int>& codes);
    // Proposal > Actual Cooling Heating Schedule: asks first when there is no
    // proposal data, writes "temp3.csv" and hands its workbook over; 0 when
    // declined or failed.
    int ExportCoolingHeatingSchedule();

    // --- commands on systems of the current control system ---
    int AddNewSystem(const QString& code, int networkFlag);
    int ChangeSystemType(const QString& code, int networkFlag);
    int ChangeSystemTypeUl(const QString& code, int nonUl, int networkFlag);
    void CopyCurrentSystem();
    void RemoveCurrentSystem();
    void RenameCurrentSystem(const QString& name);
    void MoveSystemToControlSystem(int from, int to, int systemIndex);
    static QString MakeUniqueSystemName(const CProject& controlSystem, const QString& base, const QString& suffix);
    void AddDeviceToNamedGroup(CDevice* device, const QString& groupName);

    // --- commands on control systems ---
    int AddControlSystem(const QString& name);
    int AddNumberedControlSystem();
    void CopyCurrentControlSystem();
    void RemoveCurrentControlSystem();
    int IsNameUnique(const QString& name, int kind, const CProject* excludedControlSystem,
                     const CEcController* excludedEcController, const CSystemController* excludedAdapter) const;
    void ResetAddresses();
    // Set Address on the current control system, the duplicate check
    // skipped; 0 with the codes in the list when the rules fail.
    int SetAddresses(std::vector<int>& errors);

    // --- file ---
    const QString& GetPathName() const { return m_pathName; }
    void SetPathName(const QString& path);
    const QString& GetTitle() const { return m_title; }
    // The name the user knows the project by: its title, else its file's
    // name, else "Untitled" (the window's caption and the save question).
    QString DisplayName() const;
    void SetTitle(const QString& title) { m_title = title; }
    // Changed since last read or written: marked so by an edit, or, after a
    // view's refresh, what the file stores differs from then.
    bool IsModified() const;
    // The same for the window's mark, which asks at every update: answered
    // from what the last comparison found until a change; after a change of
    // one system whose answer before is known (a click on it in the list,
    // a removal, an Undo) from that system's record before and after it;
    // else by comparing the whole project once.
    bool ModifiedMark() const;
    // What the file stores now, the save counter left out.
    QByteArray StoredContent();
    // The LAN tree: one empty root, or none after the contents were deleted.
    int HasLanRoot() const { return m_lanTree.GetRoot() ? 1 : 0; }
    CHubSkeleton& GetLanTree() { return m_lanTree; }
    const CHubSkeleton& GetLanTree() const { return m_lanTree; }
    int GetEcControllerCount() const { return int(m_ecControllers.size()); }
    CEcController* GetEcController(int i) const;
    int GetRoomCount() const { return int(m_rooms.size()); }
    CRoom* GetRoom(int i) const;
    CRoom* AppendRoom(std::unique_ptr<CRoom> room);
    // Deletes every room with the units waiting in it.
    void DeleteRooms() { m_rooms.clear(); }
    // The message of the last failed open or save; empty after a success.
    const QString& GetLastFileError() const { return m_lastFileError; }

    std::vector<std::unique_ptr<CProject>> m_projects;
    CProject* m_currentProject = nullptr;
    int m_currentProjectIndex = -1;
    int m_layoutDirty = 0;
    unsigned m_changeFlags = kHintNotPainted;
    int m_pendingChange = 1;
    std::unique_ptr<CProjectProperty> m_property;
    std::unique_ptr<CDesignCondition> m_designCondition;
    CControlList<CEcController> m_ecControllers;
    std::vector<std::unique_ptr<CRoom>> m_rooms;

private:
    // The checks of CheckControlSystem, leaving the undo alone.
    int CheckControlSystemDesign(QString& text, int index);
    struct Contents;
    void Init();
    void CreateDefaultLanRoot() { m_lanTree.CreateDefaultRoot(); }
    // Every reference of the entries and the LAN tree names an object of the
    // right owner; otherwise the file is refused.
    void CheckLanReferences() const;
    // The controller leaves every entry slot and LAN item; it stays alive.
    void ForgetController(const CSystemController* controller);
    // Forgets the controller everywhere, then deletes it.
    void DestroyController(CProject& owner, const CSystemController* controller);
    void DropControlLanContents();
    // Every control system goes, the last first: a unit may name a group of
    // an earlier one.
    void DropAllProjects();
    // The document's own state beside its stored objects, one list both
    // ways: the contents and the snapshot below keep it through here.
    enum class StateWay { take, putBack };
    void CarryState(SDocState& kept, StateWay way);
    std::unique_ptr<Contents> TakeContents();
    void RestoreContents(std::unique_ptr<Contents> saved);
    // ownBytes: the project's own, read back; its models are not looked up again.
    void LoadFromBytes(const QByteArray& bytes, const QString& path, bool ownBytes = false);
    std::unique_ptr<SBuildSnapshot> TakeBuildSnapshot();
    // Lays out every system that has a view, the current one last.
    void LayOutShownSystems();
    // The one read back of a refused change and a cancelled build: the
    // snapshot's project in place of what the steps left, which stays when
    // the read fails. Answers whether it was read back (its objects new).
    bool ReadBack(SBuildSnapshot& before);
    void StoreProject(CArchive& ar, bool advanceCounter = true);
    // The content last read or written, the save counter zeroed; empty
    // before the first.
    void RememberStoredContent(const QByteArray& written = {});
    // Every change of what the file would store passes here: the answer of
    // the last comparison is dropped and the handler told. A change that
    // reaches only the current system (a view's refresh, an update of the
    // views) leaves an open change of that system to answer for it.
    enum class ChangeReach { currentSystem, anything };
    void ModifiedMayHaveChanged(ChangeReach reach = ChangeReach::anything);
    std::function<void()> m_modifiedHandler;
    QByteArray m_storedContent;
    // The size of the last store of the project: the next one's room.
    qint64 m_lastStoreBytes = 0;
    bool m_refreshed = false;
    // What the last comparison with the stored content found: 1 differs,
    // 0 the same, -1 not compared since the last change.
    mutable int m_differsFromStored = -1;
    // A change of the current system alone, opened before it with the
    // system's record and what around it an edit of it may touch: compared
    // after it, the answer before carries over.
    struct SSystemChange {
        const CProject* project = nullptr;
        const CSystem* system = nullptr;
        QByteArray before;
        int differs = 0;
    };
    mutable std::optional<SSystemChange> m_systemChange;
    // Changes no open change of one system answered for, counted: an Undo
    // with none since its snapshot puts the project back as it was then.
    std::uint64_t m_otherChanges = 0;
    struct SUndoMark {
        bool modified = false;
        bool refreshed = false;
        int differs = -1;
        std::uint64_t otherChanges = 0;
        QByteArray before;
    };
    std::optional<SUndoMark> m_undoMark;
    // What a change of one system is compared by.
    QByteArray SystemChangeBytes(const CSystem& system, const QByteArray& record = {}) const;
    void BeginSystemChange(const CSystem* system, const QByteArray& record = {}) const;
    // Settles the answer from the open change when it can; either way the change is over.
    void ResolveSystemChange() const;
    CSystem* CurrentSystemOrNull() const;
    void LoadProject(CArchive& ar);
    void CreateSystemInCurrent(const QString& code, int networkFlag);
    int AskForDesignValue(unsigned messageId);
    // Adding a system and changing the current one's type: the same steps
    // around a new system or a replaced current one.
    int PutSystemOfType(const QString& code, int networkFlag, bool replaceCurrent);
    void ReportFileFailure(const QString& text);

    // The file as this copy last read or wrote it, to notice another writer.
    struct SFileStamp {
        QString path;
        qint64 size = -1;
        QByteArray hash;
    };
    static SFileStamp StampOf(const QString& path, const QByteArray& bytes);
    // 1 to write on, 0 to stop; asks when the file changed since the stamp.
    int ConfirmReplacingChangedFile(QString* name, int replace);
    SFileStamp m_fileStamp;
    SFileStamp m_writtenStamp;
    // The sales area the file being read was saved under; -1 for none.
    int m_loadedFileArea = -1;
public:
    // The region index the last file read stored (-1: none).
    int LoadedFileArea() const { return m_loadedFileArea; }
private:

    QString m_pathName;
    QString m_title;
    bool m_modified = false;
    CHubSkeleton m_lanTree;
    int m_mainViewShown = 1;
    CQuorPipingView* m_pipingView = nullptr;
    std::function<void(CObject*)> m_updateHandler;
    std::function<void()> m_menuReloadHandler;
    QString m_lastFileError;
    int m_bulkBuilds = 0;
};
