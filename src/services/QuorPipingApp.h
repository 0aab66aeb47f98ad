#pragma once
#include <array>
#include <memory>
#include <QString>
#include "EngineExport.h"
#include "services/WindowPlacement.h"
#include "services/CatalogueSet.h"
#include "framework/Types.h"

class CDeviceSpecCatalogue;
class CGeneralSpecCatalogue;
class CIuOuSetSpecList;
class CVuvMultiCatalogue;
class CSeriesMixedSpecList;
class CSizUsableRCMap;
class CReplacePipeSizeMap;
class CQuorProjectDoc;
class CQuorProjectView;

// What the piping view does with the document at its next update; also the
// task chosen in the task selection.
enum StartModeValue : int {
    kStartTaskSelection = 0,
    kStartNothingPending = 1,
    kStartIndoorInput = 2,
    kStartMainView = 3,
    kStartOpenProject = 4,
    kStartProjectOpened = 5,
    kStartQuotationImport = 6,
    kStartRoomInput = 7,
    kStartRoomCsv = 8,
    kStartAutoIndoorSelection = 9,
};

// The one application object: the catalogue containers that every subsystem
// reads, the process-wide values other subsystems read directly, and one read
// and one write operation per user setting. It holds no widget: the GUI's
// start-up creates it first, and tests create it without a GUI.
//
// Settings getters follow one rule: 1 and *out set when the value was read;
// 0 and *out untouched when it is missing, of the wrong type or size, so the
// caller's prepared value stands (the shared defaults are in
// framework/SettingsDefaults.h). Nothing is cached.
class QUORENGINE_API CQuorPipingApp {
public:
    CQuorPipingApp();
    virtual ~CQuorPipingApp();
    CQuorPipingApp(const CQuorPipingApp&) = delete;
    CQuorPipingApp& operator=(const CQuorPipingApp&) = delete;

    // --- catalogue containers, filled once by the document's catalogue loader ---
    std::unique_ptr<CDeviceSpecCatalogue> DeviceSpecs;
    CGeneralSpecCatalogue* GeneralSpecs = nullptr; // the process-wide catalogue; not owned
    std::unique_ptr<CIuOuSetSpecList> IuOuSets;
    std::unique_ptr<CVuvMultiCatalogue> VuvMultis;
    std::unique_ptr<CSeriesMixedSpecList> SeriesMixedSpecs;

    // --- process-wide values read and written directly ---
    int MainWindowShown = 0;
    int ProjectFileMajorVersion = 2; // of the project file being read (1 to 7)
    int SaveCounter = 0;
    int LanguageIndex = 0;           // row of UiLanguage; fixed after start-up
    int StartMode = kStartTaskSelection;
    int ProjectFileSubVersion = 0;   // of a version-7 project file being read
    int SequenceCounter = 0;         // a new indoor attribute takes it raised by one

    std::unique_ptr<CSizUsableRCMap> SizUsableRCs;
    std::unique_ptr<CReplacePipeSizeMap> ReplacePipeSizes;

    CDeviceSpecCatalogue* GetDeviceSpecCatalogue() const { return DeviceSpecs.get(); }
    CGeneralSpecCatalogue* GetGeneralSpecCatalogue() const { return GeneralSpecs; }
    CIuOuSetSpecList* GetIuOuSetSpecList() const { return IuOuSets.get(); }
    CVuvMultiCatalogue* GetVuvMultiCatalogue() const { return VuvMultis.get(); }
    CSeriesMixedSpecList* GetSeriesMixedSpecList() const { return SeriesMixedSpecs.get(); }
    CSizUsableRCMap* GetSizUsableRCMap() const { return SizUsableRCs.get(); }
    CReplacePipeSizeMap* GetReplacePipeSizeMap() const { return ReplacePipeSizes.get(); }

    // The containers as the catalogue loader fills them (packaged units: the
    // process-wide catalogue).
    CCatalogueSet CatalogueSet() const;

    int IsMainWindowShown() const { return MainWindowShown; }

    // Series availability on the application's catalogue (see CatalogueAvailability.h).
    int IsSeriesAvailable(const QString& series) const;
    int IsSeriesVariantAvailable(const QString& series, int ulCode) const;
    // The frequency the project would need for the series, 0 when the set one serves.
    int OtherFrequencyOfSeries(const QString& series, int ulCode) const;

    // The text of a failed-rule record of the system check (one line per
    // failed rule) and that text in a message box with the error icon.
    int FormatCheckSystemMessages(QString* out, const BYTE* record, int ulFlag) const;
    void ShowCheckSystemErrors(const BYTE* record, int ulFlag) const;

    // The open or save dialog of project files (title from the string table,
    // flags added to hide-read-only and overwrite-prompt). It starts in the
    // folder of "appopenlastpath", else the Documents folder, and on OK
    // remembers the chosen file's folder there. 1 for OK, 0 otherwise.
    int PromptOpenFileName(QString* fileName, UINT titleId, DWORD flags, int openDialog, void* docTemplate = nullptr);

    // The program's single document and its list of refrigerant systems; the
    // document and the GUI register them (null to unregister).
    CQuorProjectDoc* GetActiveProjectDoc() const { return m_activeDoc; }
    void SetActiveProjectDoc(CQuorProjectDoc* doc) { m_activeDoc = doc; }
    CQuorProjectView* FindProjectView() const { return m_projectView; }
    void SetProjectView(CQuorProjectView* view) { m_projectView = view; }
    // The room list of the load-calculation software as the start of a
    // project: read into the document and start mode 7 when the file is
    // accepted (true); start mode 0 and nothing changed otherwise.
    bool ImportDesignCsvProject(const QString& path, CQuorProjectDoc& doc);
    // The quotation as a new project: a fresh document (after the question
    // to save a modified one; false and nothing changed on Cancel), the file
    // read and, when read, the project built (automatic piping as asked) and
    // the refused rows shown in the import error box; start mode 6. True
    // when the file was read. No menu reaches it.
    bool ImportQuotationCsvProject(const QString& path, CQuorProjectDoc& doc, int autoPiping);

    // --- units of measurement ---
    int GetUnitFeet(int* out) const;
    int SetUnitFeet(int value);
    int GetUnitInch(int* out) const;
    int SetUnitInch(int value);
    int GetUnitCal(int* out) const;
    int SetUnitCal(int value);
    int GetUnitBtu(int* out) const;
    int SetUnitBtu(int value);
    int GetUnitCelsius(int* out) const;
    int SetUnitCelsius(int value);
    int GetUnitKg(int* out) const;
    int SetUnitKg(int value);
    int GetUnitWaterFlow(int* out) const;
    int SetUnitWaterFlow(int value);
    int GetUnitWaterDrop(int* out) const;
    int SetUnitWaterDrop(int value);
    int GetUnitAirFlow(int* out) const;
    int SetUnitAirFlow(int value);
    int GetUnitAerwynFlow(int* out) const;
    int SetUnitAerwynFlow(int value);

    // --- capacity setting ---
    int GetOuCapacity(int* out) const;
    int SetOuCapacity(int value);
    int GetCapacityCorrect(int* out) const;
    int SetCapacityCorrect(int value);
    int GetCorrectPresence(int* out) const;
    int SetCorrectPresence(int value);
    int GetMaxCapacity(int* out) const;
    int SetMaxCapacity(int value);

    // --- project defaults and sales area ---
    // A stored 0 is no frequency and reads as absent.
    int GetHz(int* out) const;
    int SetHz(int value);
    int GetRefrigerant(int* out) const;
    int SetRefrigerant(int value);
    // The region as ReadSalesRegion reads it (framework/SalesRegion.h), the
    // one reader of the setting; 0 and *out untouched when unset.
    int GetArea(QString* out) const;
    int SetArea(const QString& name);
    // Position 0..17 of the stored region in kSalesRegions (FindSalesRegion); -1 when none.
    int GetAreaIndex() const;

    // --- folders remembered between runs: an absent one gives the Documents folder ---
    int GetCsvLastPath(QString* out) const;
    int SetCsvLastPath(const QString& folder);
    int GetUnitQtyLastPath(QString* out) const;
    int SetUnitQtyLastPath(const QString& folder);
    int GetImageLastPath(QString* out) const;
    int SetImageLastPath(const QString& folder);
    int GetAppOpenLastPath(QString* out) const;
    int SetAppOpenLastPath(const QString& folder);
    int GetAutoCadPath(QString* out) const;
    int SetAutoCadPath(const QString& path);

    // --- AutoCAD output ---
    int GetAutoCadVersion(int* out) const;
    int SetAutoCadVersion(int value);
    int GetAutoCadPipeListType(int* out) const;
    int SetAutoCadPipeListType(int value);
    int GetCadReplace(int* out) const;
    int SetCadReplace(int value);
    int GetCadPowerSource(int* out) const;
    int SetCadPowerSource(int value);
    int GetCadIkei(int* out) const;
    int SetCadIkei(int value);

    // --- pipe size options ---
    int GetPipeSizeSelect1(int* out) const;
    int SetPipeSizeSelect1(int value);
    int GetPipeSizeSelect2(int* out) const;
    int SetPipeSizeSelect2(int value);
    int GetPipeSizeSelect3(int* out) const;
    int SetPipeSizeSelect3(int value);
    int GetPipeSizeSelect4(int* out) const;
    int SetPipeSizeSelect4(int value);
    int GetPipeSizeSelect5(int* out) const;
    int SetPipeSizeSelect5(int value);
    int GetPipeSizeQ3Hi(int* out) const;
    int SetPipeSizeQ3Hi(int value);
    int GetPipeSizeQ3Lo(int* out) const;
    int SetPipeSizeQ3Lo(int value);
    int GetPipeSizeQ3Hi2(int* out) const;
    int SetPipeSizeQ3Hi2(int value);

    // --- PDF output ---
    int GetPdfContNo(int* out) const;
    int SetPdfContNo(int value);
    int GetPdfCustomer(int* out) const;
    int SetPdfCustomer(int value);
    int GetPdfPrepared(int* out) const;
    int SetPdfPrepared(int value);
    int GetPdfLogoMark(int* out) const;
    int SetPdfLogoMark(int value);

    // --- proposal options ---
    int GetProductFeature(int* out) const;
    int SetProductFeature(int value);
    int GetPropOutCatalog(int* out) const;
    int SetPropOutCatalog(int value);
    int GetPropOutSpec(int* out) const;
    int SetPropOutSpec(int value);
    int GetPropOutEx(int* out) const;
    int SetPropOutEx(int value);
    int GetPropOutEl(int* out) const;
    int SetPropOutEl(int value);

    // --- user setting ---
    int GetOuSelect(int* out) const;
    int SetOuSelect(int value);
    int GetPdfSelect(int* out) const;
    int SetPdfSelect(int value);
    int GetPdfPath(QString* out) const;
    int SetPdfPath(const QString& folder);
    int GetPlanSelect(int* out) const;
    int SetPlanSelect(int value);
    int GetPlanPath(QString* out) const;
    int SetPlanPath(const QString& folder);

    // --- display flags of the control views ---
    int GetDisplayUnitName(int* out) const;
    int SetDisplayUnitName(int value);
    int GetDisplayUnitDescription(int* out) const;
    int SetDisplayUnitDescription(int value);
    int GetDisplayUnitAddress(int* out) const;
    int SetDisplayUnitAddress(int value);
    // The EC assignment view's flags set *out to 0 when absent.
    int GetEcDisplaySymbol(int* out) const;
    int SetEcDisplaySymbol(int value);
    int GetEcDisplayModel(int* out) const;
    int SetEcDisplayModel(int value);
    int GetEcDisplayName(int* out) const;
    int SetEcDisplayName(int value);
    int GetEcDisplayIp(int* out) const;
    int SetEcDisplayIp(int value);
    int SetHubDisplaySymbol(int value);
    int SetHubDisplayModel(int value);
    int SetHubDisplayName(int value);
    int SetHubDisplayIp(int value);

    // --- other values ---
    int GetAustOuCapa(int* out) const;
    int SetAustOuCapa(int value);

    // The regional-selection unlock ("atselps") holds a salted digest of the
    // access code, never the code. GetSelectionUnlock gives the stored record
    // as it is; IsSelectionUnlocked is the test every reader uses (it also
    // accepts a record that holds the code itself, as older versions wrote).
    int GetSelectionUnlock(QString* out) const;
    int GetStoredAccessCode(QString* out) const { return GetSelectionUnlock(out); }
    // Records the unlock for the code just accepted by the code prompt; 0
    // (nothing stored) when the code is not the access code.
    int SetSelectionUnlock(const QString& code);
    bool IsSelectionUnlocked() const;
    // The prompt's test of a typed code.
    static bool IsSelectionAccessCode(const QString& typed);
    // The access code: a setting of the build (TESSARINE_SELECTION_CODE),
    // or the one a deployment or a test sets; empty when there is none.
    static QString SelectionAccessCode();
    static void SetSelectionAccessCode(const QString& code);
    // The code that unlocks the 200% maximum connection: a setting of the
    // build (TESSARINE_MAX_CONNECTION_CODE), never stored; compared exactly.
    static bool IsMaxConnectionCode(const QString& typed);
    static QString MaxConnectionCode();
    static void SetMaxConnectionCode(const QString& code);

    // --- window placements (44-byte records) and column widths ---
    int GetAppWindowPlacement(CWindowPlacement* out) const;
    int SetAppWindowPlacement(const CWindowPlacement& placement);
    int GetIndoorBoxPlacement(CWindowPlacement* out) const;
    int SetIndoorBoxPlacement(const CWindowPlacement& placement);
    int GetIndoorRoomPlacement(CWindowPlacement* out) const;
    int SetIndoorRoomPlacement(const CWindowPlacement& placement);
    int GetToolboxWindowPlacement(CWindowPlacement* out) const;
    int SetToolboxWindowPlacement(const CWindowPlacement& placement);
    int GetCheckBoxPlacement(CWindowPlacement* out) const;
    int SetCheckBoxPlacement(const CWindowPlacement& placement);
    int GetInitWindowPlacement(CWindowPlacement* out) const;
    int SetInitWindowPlacement(const CWindowPlacement& placement);
    int GetRoomListWindowPlacement(CWindowPlacement* out) const;
    int SetRoomListWindowPlacement(const CWindowPlacement& placement);
    int GetControllerToolboxPlacement(CWindowPlacement* out) const;
    int SetControllerToolboxPlacement(const CWindowPlacement& placement);
    int GetEcToolboxPlacement(CWindowPlacement* out) const;
    int SetEcToolboxPlacement(const CWindowPlacement& placement);
    int GetHubToolboxPlacement(CWindowPlacement* out) const;
    int SetHubToolboxPlacement(const CWindowPlacement& placement);
    int GetInitListSize(std::array<int, 7>* out) const;
    int SetInitListSize(const std::array<int, 7>& widths);
    int GetRoomListSize(std::array<int, 10>* out) const;
    int SetRoomListSize(const std::array<int, 10>& widths);
    int GetRoomIndoorListSize(std::array<int, 14>* out) const;
    int SetRoomIndoorListSize(const std::array<int, 14>& widths);

    // --- machine-wide values, read only ---
    int GetUnitPdfDataPath(QString* out) const;
    int GetUnitPdfDataVersion(QString* out) const;
    int GetPlanDataPath(QString* out) const;
    int GetPlanDataVersion(QString* out) const;
    int GetUiLanguageName(QString* out) const;
    // Sets LanguageIndex from the machine-wide "Language" (English when absent
    // or unknown) and answers it.
    int SelectLanguageFromSettings();

private:
    CQuorProjectDoc* m_activeDoc = nullptr;
    CQuorProjectView* m_projectView = nullptr;
};

// The one application object, or null before it is created and after it is gone.
QUORENGINE_API CQuorPipingApp* QuorApp();
// The program's single document, or null.
QUORENGINE_API CQuorProjectDoc* GetActiveProjectDoc();
// The stored sales area's index (see CQuorPipingApp::GetAreaIndex).
QUORENGINE_API int GetAreaIndex();
// Sets out to the user's Documents folder; always 1.
QUORENGINE_API int GetDocumentsFolder(QString* out);
