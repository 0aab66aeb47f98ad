/*
 * Writes the CSV and the unit-quantity file, each either for the current control system or for all
 * projects of the document. An export first runs its control checks, then asks for a path, and
 * only then hands one open text file to the library's writers in turn. CExportFile holds that file
 * and the progress, and Commit must come last. The CSV exports make one system after another
 * current, so they remember the index and set it back; the quantity exports reach the systems by
 * index and need no such step.
 */
#include "reports/ProjectExport.h"

#include <memory>
#include "services/FileNameRequest.h"
#include "services/QuorPipingApp.h"
#include "calclib/interface/Corvalis.h"
#include "catalogue/GeneralSpecCatalogue.h"
#include "catalogue/SystemControllerSpec.h"
#include "control/Aerwyn.h"
#include "control/DCMC.h"
#include "control/Group.h"
#include "control/SystemController.h"
#include "document/EcController.h"
#include "document/Project.h"
#include "document/ProjectDoc.h"
#include "document/ProjectProperty.h"
#include "framework/CsvField.h"
#include "framework/Exceptions.h"
#include "framework/Progress.h"
#include "framework/QuorLocale.h"
#include "framework/StringTable.h"
#include "framework/UiHooks.h"
#include "catalogue/ItemKind.h"
#include "reports/ExportFile.h"
#include "systems/QuorPipingView.h"
#include "systems/System.h"

namespace {

constexpr UINT kMsgWritingCsv = 1371021; // "Writing the CSV file..."

// The getter passed in decides which remembered folder the dialog starts in; without an
// application object the folder stays empty. The exports take an empty path as the sign to stop
// without writing.
QString AskFile(int (CQuorPipingApp::*getFolder)(QString*) const)
{
    QString folder;
    if (CQuorPipingApp* app = QuorApp())
        (app->*getFolder)(&folder);
    return export_file::AskSaveFile(export_file::CsvFilters(), QStringLiteral("csv"), folder, kOfnOverwritePrompt);
}

// Called after Commit, so an export that fails or is cancelled leaves the remembered folder as it
// was.
void StoreFolder(int (CQuorPipingApp::*set)(const QString&), const QString& path)
{
    if (CQuorPipingApp* app = QuorApp())
        (app->*set)(export_file::FolderOf(path));
}

// The library's writers and the program's own lines go in turn to one save
// file, which takes the target's place only when the export is whole: a
// failure or a kill on the way leaves the previous file as it was.
// With many systems it shows its progress, one step per system, and a
// Cancel drops the file.
class CExportFile {
public:
    // The number of systems is the number of progress steps, so it has to match the Step calls of
    // the export's loops.
    CExportFile(const QString& path, int systems) : m_progress(LoadQuorString(kMsgWritingCsv), systems)
    {
        export_file::OpenOrThrow(m_file, path);
    }
    // Gives the same file on each call, and Close does nothing, so the Open and Close pairs in the
    // exports keep appending to one file.
    CTextFile* Open() { return &m_file; }
    void Close() {}
    // Closing is what completes the save, so an exception that leaves the export earlier must not
    // pass through here.
    void Commit() { m_file.Close(); }
    void Step() { m_progress.Step(++m_done); }

private:
    CQuorProgress m_progress;
    int m_done = 0;
    // Declared after the progress, so it is destroyed first: on an early exit the uncommitted file
    // goes before the progress does.
    CTextFile m_file;
};

// The steps for a whole document: projects with 2, 0 and 3 systems give 5.
int SystemCount(const CQuorProjectDoc& doc)
{
    int n = 0;
    for (int k = 0; k < doc.GetProjectCount(); ++k)
        n += doc.GetProject(k)->GetSystemCount();
    return n;
}

int WaterCooledFlag(const CProject& p)
{
    return p.HasWaterCooledSystem() ? 1 : 0;
}

void WriteControlInformation(CQuorProjectDoc& doc, CProject& p, CTextFile* file, int choice)
{
    OutputControlInformation(&p.m_aerwyns.List(), &p.m_systemControllers.List(), &p.m_groups.List(),
                             &p.m_dcmcs.List(), file, 0, doc.CountPowerSupplies(&p), choice);
}

// The remembered current system made current again; null when there was none.
CSystem* Restore(CProject& p, int index)
{
    // The upper bound matters as much as the negative index: with 3 systems only 0 to 2 are
    // accepted.
    return index >= 0 && index < p.GetSystemCount() ? p.SetCurrentSystem(index) : nullptr;
}

// Every system of the control system written with OutputCSV, each
// recalculated on the piping view first; the current system is remembered
// by the caller.
void WriteSystemsCsv(CQuorProjectDoc& doc, CProject& p, CExportFile& out, QStringList& comments)
{
    CQuorPipingView* view = doc.GetPipingView();
    for (int i = 0; i < p.GetSystemCount(); ++i) {
        CTextFile* file = out.Open();
        CSystem* s = p.SetCurrentSystem(i);
        // A system that cannot be made current is left out, and its progress step with it.
        if (!s)
            continue;
        // The view is attached first because the recalculation below runs only for a system that
        // has one; otherwise the system is written with the figures it holds.
        if (view)
            s->AttachView(view);
        if (s->GetView())
            s->Recalculate(nullptr, 0);
        // The one comments list passes through all systems and later goes to
        // OutputSettingInfomation, so it belongs to the caller.
        OutputCSV(s->GetRoot(), file, p.GetName(), &comments, &p.m_groups.List());
        file->WriteString(QStringLiteral("\n"));
        out.Close();
        out.Step();
    }
}

// The systems written, with the remembered current system made current again
// when the user cancels on the way.
void WriteSystemsCsvOrRestore(CQuorProjectDoc& doc, CProject& p, CExportFile& out, QStringList& comments,
                              int remembered)
{
    try {
        WriteSystemsCsv(doc, p, out, comments);
    } catch (const CUserException&) {
        Restore(p, remembered);
        // Thrown on so that the export ends before Commit.
        throw;
    }
}

// Each adapter found overwrites lastModel, so one model stands for the whole count: adapters on
// the first and third of three controllers give 2 and the third's model. With no adapter lastModel
// is untouched.
int CountAdapters(const CQuorProjectDoc& doc, QString* lastModel)
{
    int n = 0;
    for (int i = 0; i < doc.GetEcControllerCount(); ++i) {
        if (const CSystemController* a = doc.GetEcController(i)->GetAdapter()) {
            ++n;
            *lastModel = a->m_strModel;
        }
    }
    return n;
}

bool HasUpperControllers(const CQuorProjectDoc& doc)
{
    // The count is part of the test because the exports read controller 0 without a check of their
    // own once this is true.
    return doc.GetProjectProperty() && doc.GetProjectProperty()->m_lanConnection && doc.GetEcControllerCount() > 0;
}

QString ProjectLine(const CQuorProjectDoc& doc)
{
    const CProjectProperty* prop = doc.GetProjectProperty();
    const QString sep = QuorLocale::ListSeparator();
    // The two customer names are joined with nothing between them, and a missing property gives an
    // empty field. One arg call fills both places, so a "%1" inside a name is not taken for a
    // place marker.
    return QStringLiteral("<Project>%1%2\n")
        .arg(sep, CsvField(prop ? prop->m_customerName1 + prop->m_customerName2 : QString(), sep));
}

// The shown system laid out again as the export ends. A relayout alone
// leaves the rated sums of the indoor units and a catalogue limit where the
// library's corrected figures were, so the diagram and the panel would differ
// from the file just written; the recalculation puts them back, without the
// check messages the export has shown already.
void RelayoutShown(CSystem& s)
{
    s.Relayout();
    if (s.GetView())
        s.Recalculate(nullptr, 0);
}

} // namespace

// The first controller in list order with a deciding kind settles the choice: kinds 32 then 79
// give 2, and 79 then 32 give 1. When none decides, a nonzero m_powerSupplyModel gives 2 and zero
// gives 1.
int CProjectExport::PowerSupplyUnitChoice(CProject& p)
{
    // Brings the unit up to date before its applicability and model are read below.
    p.UpdatePowerSupplyUnit();
    if (!p.IsPowerSupplyUnitApplicable() || p.m_powerSupplyNotUsed != 0)
        return 0;
    const CGeneralSpecCatalogue* catalogue = GetGeneralSpecCatalogue();
    for (const CSystemController* c : p.m_systemControllers.List()) {
        const CSystemControllerSpec* spec = catalogue ? catalogue->FindSystemControllerSpec(c->m_strModel) : nullptr;
        // A controller without a catalogue entry gets -1, which matches no kind, so the search
        // goes on to the next one.
        const int kind = spec ? int(ItemKeyToKind(spec->GetItemKey())) : -1;
        if (kind == 79 || kind == 130)
            return 1;
        if (kind == 32)
            return 2;
    }
    return p.m_powerSupplyModel ? 2 : 1;
}

void CProjectExport::ExportCsvCentralControl(CQuorProjectDoc& doc)
{
    CProject* p = doc.GetCurrentProject();
    if (!p)
        return;
    // Read before the loop over the systems changes the current one.
    const int remembered = p->GetCurrentIndex();
    QString text;
    // Nonzero means the check failed, and text then holds the message. It runs before the path is
    // asked for, so a refused control system costs the user no dialog.
    if (doc.CheckControlSystem(text, -1) != 0) {
        QuorMessageBox(text, kMbOk | kMbIconError);
        return;
    }
    p->NumberIndoorUnits();
    const QString path = AskFile(&CQuorPipingApp::GetCsvLastPath);
    if (path.isEmpty())
        return;
    QStringList comments;
    CExportFile out(path, p->GetSystemCount());
    const bool hasSystems = p->GetSystemCount() > 0;
    if (hasSystems)
        WriteSystemsCsvOrRestore(doc, *p, out, comments, remembered);
    const int choice = PowerSupplyUnitChoice(*p);
    CTextFile* file = out.Open();
    // OutputCSV, which is given the project's name, does not run without a system, so the name is
    // written here.
    if (!hasSystems)
        file->WriteString(QStringLiteral("<Project>%1%2\n")
                              .arg(QuorLocale::ListSeparator(), CsvField(p->GetName(), QuorLocale::ListSeparator())));
    WriteControlInformation(doc, *p, file, choice);
    OutputSettingInfomation(p, file, p->HasUnitNeedingOutdoorWetBulb(), &comments, WaterCooledFlag(*p));
    out.Commit();
    // Has to follow OutputSettingInfomation, the last to use the comments.
    RemoveCommentMessage(&comments);
    if (hasSystems) {
        // The loop left its last system current; the one the user had is set back before it is
        // recalculated, this time with 1 where the runs during writing passed 0.
        CSystem* s = Restore(*p, remembered);
        if (s && s->GetView())
            s->Recalculate(nullptr, 1);
    }
    StoreFolder(&CQuorPipingApp::SetCsvLastPath, path);
    if (CSystem* s = p->GetCurrentSystem())
        RelayoutShown(*s);
}

void CProjectExport::ExportCsvProject(CQuorProjectDoc& doc)
{
    // Here 0 is the failure, the reverse of CheckControlSystem.
    if (doc.CheckAllControlSystems() == 0)
        return;
    const QString path = AskFile(&CQuorPipingApp::GetCsvLastPath);
    if (path.isEmpty())
        return;
    QStringList comments;
    CExportFile out(path, SystemCount(doc));
    // Gathered over all projects because the setting information is written once, at the end. The
    // first nonzero value stays: projects giving 0, 1, 0 leave 1.
    int wetBulb = 0, water = 0;
    for (int k = 0; k < doc.GetProjectCount(); ++k) {
        CProject& p = *doc.GetProject(k);
        const bool hasSystems = p.GetSystemCount() > 0;
        const int remembered = p.GetCurrentIndex();
        if (hasSystems) {
            p.NumberIndoorUnits();
            WriteSystemsCsvOrRestore(doc, p, out, comments, remembered);
        }
        const int choice = PowerSupplyUnitChoice(p);
        CTextFile* file = out.Open();
        if (!hasSystems)
            file->WriteString(QStringLiteral("<Project>%1%2\n")
                              .arg(QuorLocale::ListSeparator(), CsvField(p.GetName(), QuorLocale::ListSeparator())));
        WriteControlInformation(doc, p, file, choice);
        out.Close();
        if (hasSystems) {
            CSystem* s = Restore(p, remembered);
            // Each project gets its remembered system back, but only the first project's is
            // recalculated here.
            if (s && k == 0 && s->GetView())
                s->Recalculate(nullptr, 1);
        }
        if (wetBulb == 0)
            wetBulb = p.HasUnitNeedingOutdoorWetBulb();
        if (water == 0)
            water = WaterCooledFlag(p);
    }
    CTextFile* file = out.Open();
    if (HasUpperControllers(doc)) {
        const QString sep = QuorLocale::ListSeparator();
        const int n = doc.GetEcControllerCount();
        file->WriteString(QStringLiteral("<Upper Controller Title>%1Model%1Quantity\n").arg(sep));
        // The first controller's model stands for all of them, with their number as the quantity;
        // the fixed model on the next line gets the same quantity.
        file->WriteString(
            QStringLiteral("<Upper Controller>%1%2%1%3\n").arg(sep, doc.GetEcController(0)->GetModel()).arg(n));
        file->WriteString(QStringLiteral("<Upper Controller>%1KAX-SC51KUA%1%2\n").arg(sep).arg(n));
        QString adapter;
        if (const int adapters = CountAdapters(doc, &adapter))
            file->WriteString(QStringLiteral("<Upper Controller>%1%2%1%3\n").arg(sep, adapter).arg(adapters));
        file->WriteString(QStringLiteral("\n"));
    }
    // Outside the loop, so it appears once: the project passed is the current one, while the two
    // flags speak for the whole document.
    OutputSettingInfomation(doc.GetCurrentProject(), file, wetBulb, &comments, water);
    out.Commit();
    RemoveCommentMessage(&comments);
    StoreFolder(&CQuorPipingApp::SetCsvLastPath, path);
    // Runs after Commit, so the relayout cannot alter figures that are still to be written.
    if (CProject* current = doc.GetCurrentProject())
        if (CSystem* s = current->GetCurrentSystem())
            RelayoutShown(*s);
}

void CProjectExport::ExportUnitQtyCentralControl(CQuorProjectDoc& doc)
{
    CProject* p = doc.GetCurrentProject();
    if (!p)
        return;
    QString text;
    if (doc.CheckControlSystem(text, -1) != 0) {
        QuorMessageBox(text, kMbOk | kMbIconError);
        return;
    }
    // The units are numbered before any writer runs.
    p->NumberIndoorUnits();
    const QString path = AskFile(&CQuorPipingApp::GetUnitQtyLastPath);
    if (path.isEmpty())
        return;
    const int n = p->GetSystemCount();
    CExportFile out(path, n);
    const int load = doc.CountPowerSupplies(p);
    const int choice = PowerSupplyUnitChoice(*p);
    out.Open()->WriteString(ProjectLine(doc));
    OutputControlInformationQty(&p->m_aerwyns.List(), &p->m_systemControllers.List(), &p->m_groups.List(),
                                &p->m_dcmcs.List(), out.Open(), p->GetName(), 0, load, choice);
    // Taken from the current system and shared with the others; when it is null, no view is
    // attached and the quantities are still written.
    CQuorPipingView* view = p->GetCurrentSystem() ? p->GetCurrentSystem()->GetView() : nullptr;
    for (int i = 0; i < n; ++i) {
        CSystem* s = p->GetSystem(i);
        if (view)
            s->AttachView(view);
        OutputUnitQty(s->GetRoot(), out.Open(), p->GetName(), i, &p->m_groups.List());
        out.Close();
        out.Step();
    }
    out.Commit();
    StoreFolder(&CQuorPipingApp::SetUnitQtyLastPath, path);
}

void CProjectExport::ExportUnitQtyProject(CQuorProjectDoc& doc)
{
    if (doc.CheckAllControlSystems() == 0)
        return;
    const QString path = AskFile(&CQuorPipingApp::GetUnitQtyLastPath);
    if (path.isEmpty())
        return;
    CExportFile out(path, SystemCount(doc));
    // The reference stays good through the whole export, since Open returns this same file each
    // time.
    CTextFile& file = *out.Open();
    file.WriteString(ProjectLine(doc));
    if (HasUpperControllers(doc)) {
        const QString sep = QuorLocale::ListSeparator();
        const int n = doc.GetEcControllerCount();
        // The same quantities as in the CSV export, but without a title line or a tag in front.
        file.WriteString(QStringLiteral("%1%2%3\n").arg(doc.GetEcController(0)->GetModel(), sep).arg(n));
        file.WriteString(QStringLiteral("KAX-SC51KUA%1%2\n").arg(sep).arg(n));
        QString adapter;
        if (const int adapters = CountAdapters(doc, &adapter))
            file.WriteString(QStringLiteral("%1%2%3\n").arg(adapter, sep).arg(adapters));
    }
    CQuorPipingView* view = doc.GetPipingView();
    for (int k = 0; k < doc.GetProjectCount(); ++k) {
        CProject& p = *doc.GetProject(k);
        p.NumberIndoorUnits();
        const int n = p.GetSystemCount();
        const int load = doc.CountPowerSupplies(&p);
        const int choice = PowerSupplyUnitChoice(p);
        OutputControlInformationQty(&p.m_aerwyns.List(), &p.m_systemControllers.List(), &p.m_groups.List(),
                                    &p.m_dcmcs.List(), out.Open(), p.GetName(), 0, load, choice);
        out.Close();
        // The index given to OutputUnitQty starts at 0 again in each project, while the progress
        // counts on across them.
        for (int i = 0; i < n; ++i) {
            CSystem* s = p.GetSystem(i);
            if (view)
                s->AttachView(view);
            OutputUnitQty(s->GetRoot(), out.Open(), p.GetName(), i, &p.m_groups.List());
            out.Close();
            out.Step();
        }
    }
    // Reached only when all projects are written; a Cancel in a step leaves before it and the
    // previous file stays.
    out.Commit();
    StoreFolder(&CQuorPipingApp::SetUnitQtyLastPath, path);
}
