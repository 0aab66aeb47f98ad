/*
 * Turns a project or a stand-alone sheet into an AutoCAD script and starts AutoCAD on it. A
 * generator builds all command lines in memory first; only when that succeeds does WriteAndStart
 * write the script file and launch the program, so a failed drawing leaves no new script.
 * OutputToAutoCad checks the control network before handing over to the document, and reports
 * errors by throwing, whereas the print functions show them and return 0. The remaining functions
 * carry the options between dialog, choices and application settings.
 */
#include "autocad/AcPrint.h"

#include <QDir>
#include "services/QuorError.h"
#include "services/QuorPipingApp.h"
#include "services/UserRegistry.h"
#include "autocad/AcDrawingPages.h"
#include "document/AllSystemsInView.h"
#include "autocad/AcScrFileOutputImpl.h"
#include "autocad/AcScrGeneratorImpl.h"
#include "autocad/AcScrHubGenerator.h"
#include "autocad/AcScrTWAPGenerator.h"
#include "document/Project.h"
#include "document/ProjectDoc.h"
#include "document/ProjectProperty.h"
#include "framework/QuorPaths.h"
#include "framework/SettingsDefaults.h"
#include "framework/StringTable.h"
#include "framework/UiHooks.h"

namespace {

int Version()
{
    int v = 0;
    // Reset so that nothing left behind by a failed read is used; 0 stands for an unknown version.
    if (!QuorApp() || !QuorApp()->GetAutoCadVersion(&v))
        v = 0;
    return v;
}

QString ProgramPath()
{
    QString path;
    if (QuorApp())
        QuorApp()->GetAutoCadPath(&path);
    return path;
}

// The program the user chose in Option AutoCAD; empty when none was chosen
// (the setting's fallback is a folder, no choice).
QString ChosenProgram()
{
    QString path;
    if (!ReadUserRegistryString(kSettingsKeyId, CAcPrint::kAutoCadPathNameId, &path))
        path.clear();
    return path;
}

// A program folder a script line cannot name stops every print.
bool CheckProgramFolder()
{
    if (CAcScrGenerator::IsUsableProgramFolder(QuorPaths::ProgramDir()))
        return true;
    QuorMessageBox(LoadQuorString(CAcPrint::kProgramFolderStringId).arg(QDir::toNativeSeparators(QuorPaths::ProgramDir())),
                   kMbOk | kMbIconWarning);
    return false;
}

// Lifts the page restriction when the print leaves, however it leaves.
class PageSubset {
public:
    // The project gets the address of the caller's pages, so they must outlive this object.
    PageSubset(CProject* p, CAcDrawingPages& pages) : m_project(p) { p->SetPageSubset(&pages); }
    ~PageSubset() { m_project->ClearPageSubset(); }
    PageSubset(const PageSubset&) = delete;
    PageSubset& operator=(const PageSubset&) = delete;

private:
    CProject* m_project;
};

} // namespace

// Returns 0 only when the script cannot be written. Once the file exists the result is 1, even if
// AutoCAD does not start, and the messages name the script's path so that the user can run it by
// hand.
int CAcPrint::WriteAndStart(const QStringList& lines, bool reportStartFailure)
{
    const QString script = CAcScrGenerator::GetScriptPath();
    CAcScrFileOutputImpl out(script);
    if (!out.WriteLines(lines)) {
        try {
            // Raises the stored write error as an exception so that it is shown the same way as
            // other errors.
            out.ThrowError();
        } catch (const std::exception& e) {
            ReportException(e);
        }
        return 0;
    }
    // A chosen program that is gone is said, not replaced by the desktop's.
    const QString chosen = ChosenProgram();
    if (!chosen.isEmpty() && !CAcScrOutput::IsProgram(chosen)) {
        if (reportStartFailure)
            QuorMessageBox(LoadQuorString(kProgramMissingStringId).arg(QDir::toNativeSeparators(chosen))
                               + QStringLiteral("\n\n") + LoadQuorString(kScriptPathStringId).arg(script),
                           kMbOk | kMbIconWarning);
        return 1;
    }
    if (!CAcScrOutput::StartAutoCad(Version(), ProgramPath(), script) && reportStartFailure)
        QuorMessageBox(LoadQuorString(kSelectPathStringId) + QStringLiteral("\n\n")
                           + LoadQuorString(kScriptPathStringId).arg(script),
                       kMbOk | kMbIconInformation);
    return 1;
}

// Draws the project's pages with the page restriction set, then writes and starts the script. A
// negative LAN value means that the project's own setting is used.
int CAcPrint::PrintDrawing(CProject* project, CAcDrawingPages& pages, const SAcPageChoices& choices, int ventilationPage,
                           int lanConnection, bool reportStartFailure)
{
    if (!CheckProgramFolder())
        return 0;
    QStringList lines;
    try {
        // Declared first in the block, so it goes last, after the generator. On an exception the
        // restriction is already lifted when the error is shown.
        PageSubset subset(project, pages);
        int method = 1;
        if (!QuorApp() || !QuorApp()->GetAutoCadPipeListType(&method))
            method = 1;
        // The lambda limits the view object's life to this count; it is gone before the generator
        // is built and visits the project.
        const int indoorUnits = [&] {
            CAllSystemsInView all(project);
            return project->CountIndoorUnits();
        }();
        CAcScrGeneratorImpl g(Version(), project->GetSystemCount(), indoorUnits, ventilationPage);
        // Any stored value other than 2 becomes method 1.
        g.SetPipeListMethod(method == 2 ? 2 : 1);
        if (lanConnection < 0) {
            const CProjectProperty* property = project->GetProjectProperty();
            lanConnection = property && property->m_lanConnection ? 1 : 0;
        }
        g.lanConnection = lanConnection;
        g.replacePipeListChoice = choices.replacePipeList;
        g.replaceSymbolChoice = choices.replaceSymbol;
        g.daisyChain = choices.powerSupplyDiagram == 1 ? 1 : 0;
        project->Accept(g, ventilationPage);
        // Copied out because the generator ends with this block, while writing happens after the
        // restriction is lifted.
        lines = g.GetCommandLines();
    } catch (const std::exception& e) {
        // Nothing of a failed drawing is written or started.
        ReportException(e);
        return 0;
    }
    return WriteAndStart(lines, reportStartFailure);
}


namespace {

// Generates a stand-alone sheet, writes it and starts AutoCAD on it; an
// error of the sheet is shown and nothing is written.
template <typename Generator>
int PrintSheet(Generator& g, const CQuorProjectDoc* document)
{
    if (!CheckProgramFolder())
        return 0;
    QStringList lines;
    try {
        // The property must be set before Generate runs; without a document it is null.
        g.SetProjectProperty(document ? document->GetProjectProperty() : nullptr);
        g.Generate();
        lines = g.GetCommandLines();
    } catch (const std::exception& e) {
        ReportException(e);
        return 0;
    }
    return CAcPrint::WriteAndStart(lines, true);
}

} // namespace

int CAcPrint::PrintAdapterSheet(CQuorProjectDoc* document)
{
    CAcScrTWAPGenerator g(Version(), document);
    return PrintSheet(g, document);
}

int CAcPrint::PrintLanSheet(CQuorProjectDoc* document)
{
    // The LAN tree is part of the document, so this sheet cannot be drawn without one.
    if (!document)
        return 0;
    CAcScrHubGenerator g(&document->GetLanTree(), Version(), document);
    return PrintSheet(g, document);
}

bool CAcPrint::OutputToAutoCad(CQuorProjectDoc* document)
{
    CProject* project = document ? document->GetCurrentProject() : nullptr;
    if (!project)
        return false;
    // The power supply unit is brought up to date before the network is checked.
    project->UpdatePowerSupplyUnit();
    std::vector<int> codes;
    if (project->ValidateControlNetwork(codes) && !codes.empty())
        ThrowFirst(codes);
    // Codes left by the check must not be mistaken for errors of the output.
    codes.clear();
    if (document->OutputToAutoCad(codes) == 1)
        return true;
    if (!codes.empty())
        ThrowFirst(codes);
    return false;
}

// Expects at least one code. Throws a copy, since the created error is destroyed on leaving; a
// code without an error of its own is shown in hexadecimal, so 26 gives "1a".
void CAcPrint::ThrowFirst(const std::vector<int>& codes)
{
    std::unique_ptr<CQuorError> error = CProject::CreateErrorFromCode(codes.front());
    if (error)
        throw CQuorError(*error);
    throw CQuorError(QString::number(unsigned(codes.front()), 16));
}

int CAcPrint::RunOptionDialog()
{
    SAcOptionData data;
    const int answer = QuorRunDialog(kOptionDialogId, &data);
    // Settings are stored only after OK; the caller gets the dialog's answer in either case.
    if (answer == kIdOk && QuorApp()) {
        QuorApp()->SetAutoCadPath(data.path);
        QuorApp()->SetAutoCadVersion(data.version);
        QuorApp()->SetAutoCadPipeListType(data.pipeListMethod);
    }
    return answer;
}

// A choice that cannot be read keeps the value the caller put in, so the structure should come
// with its defaults set.
void CAcPrint::LoadChoices(SAcPageChoices& c)
{
    if (!QuorApp())
        return;
    int v = 0;
    if (QuorApp()->GetCadReplace(&v))
        c.replacePipeList = v;
    if (QuorApp()->GetCadPowerSource(&v))
        c.powerSupplyDiagram = v;
    if (QuorApp()->GetCadIkei(&v))
        c.replaceSymbol = v;
}

// Writes the same three settings that LoadChoices reads; a choice added to one has to be added to
// the other.
void CAcPrint::StoreChoices(const SAcPageChoices& c)
{
    if (!QuorApp())
        return;
    QuorApp()->SetCadReplace(c.replacePipeList);
    QuorApp()->SetCadPowerSource(c.powerSupplyDiagram);
    QuorApp()->SetCadIkei(c.replaceSymbol);
}
