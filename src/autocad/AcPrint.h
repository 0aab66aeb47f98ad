#pragma once
#include <QString>
#include <QStringList>
#include <vector>
#include "EngineExport.h"

class CAcDrawingPages;
class CProject;
class CQuorProjectDoc;

// The choices of the page-setting dialogs that a print reads.
struct SAcPageChoices {
    int powerSource = 0;     // 0 "KAX-SC51KUA", 1 "KAX-SC50KUA"
    int replacePipeList = 0; // 0 "Output", 1 "Not output"
    int powerSupplyDiagram = 0; // 0 "Individual Wiring", 1 "Daisy Chain"
    int replaceSymbol = 0;   // 0 "Output", 1 "Not output"
};

// What dialog 229 edits; the dialog fills it from the settings.
struct SAcOptionData {
    QString path;
    int version = -1;
    int pipeListMethod = -1;
};

// The three prints of the AutoCAD output and the option dialog, shared by
// the main frame, the page-setting dialogs and the LAN view. Every print
// writes tmp.scr and starts AutoCAD on it; a failure is shown, never thrown.
class QUORENGINE_API CAcPrint {
public:
    static constexpr int kOptionDialogId = 229;
    static constexpr int kPageSettingDialogId = 276;
    static constexpr int kOutputDialogId = 396;
    static constexpr unsigned kSelectPathStringId = 326;
    static constexpr unsigned kScriptPathStringId = 140001;
    static constexpr unsigned kProgramMissingStringId = 140003;
    static constexpr unsigned kAutoCadPathNameId = 221; // "autocadpath"
    static constexpr unsigned kProgramFolderStringId = 140002;

    // Prints the current page of pages of the control system. lanConnection
    // -1 takes it from the project property. Answers 1 when a script was
    // written (whether AutoCAD started or not), 0 when the print stopped
    // with a message; the page restriction is lifted on every way out.
    static int PrintDrawing(CProject* project, CAcDrawingPages& pages, const SAcPageChoices& choices, int ventilationPage,
                            int lanConnection, bool reportStartFailure);
    static int PrintAdapterSheet(CQuorProjectDoc* document);
    static int PrintLanSheet(CQuorProjectDoc* document);
    // Writes the lines to tmp.scr and starts AutoCAD on it: a failed write
    // shows its file error and starts nothing; a failed start shows 326 with
    // the script's path when asked to.
    static int WriteAndStart(const QStringList& lines, bool reportStartFailure);
    // The main frame's "Output to AutoCAD": the active control system's
    // power-supply unit and network check (the first failure thrown as its
    // error), then the document's output. True when the view is to be refreshed.
    static bool OutputToAutoCad(CQuorProjectDoc* document);
    // Runs dialog 229 and stores its choices on OK; kIdOk or kIdCancel.
    static int RunOptionDialog();
    // The stored page-setting choices ("cad_replace", "cad_powersource", "cad_ikei").
    static void LoadChoices(SAcPageChoices& choices);
    static void StoreChoices(const SAcPageChoices& choices);
    // Throws the error of the first code.
    [[noreturn]] static void ThrowFirst(const std::vector<int>& codes);
};
