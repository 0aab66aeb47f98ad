// Export Proposal File as the menu command runs it for a user
// (RunExportProposalFile): the check of every control system, the proposal
// options (answered OK) on the shipped proposal data, "temp.csv" with the
// picture of every laid-out system, then the workbook with the diagrams,
// handed to a scripted desktop. As in the program's window, the document
// has its piping view, hidden as the control view (whose menu holds the
// command) hides it, and is as entering that view leaves it: every system
// has the view and is calculated, the control model is up to date (the
// data file is then the menu's but for the program's folder). The progress
// box is the program's own. The time is the
// command's alone: the library's tables are loaded before it, as the
// program's start loads them, and its files are checked after it. Projects of piped systems of
// 12 indoor units on the shipped catalogue and tables: 1,600 and 6,400
// units. The first export of a fresh process (library tables loaded on
// first use) is measured beside the warm ones. Each export is checked: no
// message, a data file naming every picture, every picture a drawn diagram
// of real size, and a workbook with a diagram sheet showing each system's picture; a
// run that finds its work undone fails. The 1,600 units run once more with
// the unlock record a user of the automatic indoor selection has stored,
// which every unit's check reads.
#include <cstdlib>
#include <functional>
#include <memory>
#include <optional>

#include "ShippedCatalogue.h"
#include "GuiBenchMain.h"
#include "PipedProject.h"
#include "UnlockedSelection.h"
#include "ZipEntry.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>

#include "app/LibraryTableLoad.h"
#include "services/QuorPipingApp.h"
#include "app/ui/ModalSeam.h"
#include "app/ui/ProgressBox.h"
#include "document/ControlModelPreparation.h"
#include "framework/Progress.h"
#include "framework/ScriptedUi.h"
#include "framework/SettingsStore.h"
#include "reports/ui/ProposalCommands.h"
#include "views/ui/PipingViewWidget.h"

namespace {

void Setup()
{
    SetupShippedCatalogue();
    // The shipped proposal data: the options are asked, as on a fresh install.
    const QString key = QString::fromLatin1(CSettingsStore::kUserKey);
    CSettingsStore::Instance().WriteDword(key, QStringLiteral("plan_select"), 1);
    CSettingsStore::Instance().WriteString(key, QStringLiteral("plan_path"),
                                           QuorPaths::ProgramDir() + QStringLiteral("/proposal"));
    CModalSeam::SetHandler([](QDialog*) { return 1; }); // OK in Option Proposal
}

struct Project {
    CQuorProjectDoc doc{CQuorProjectDoc::NoCatalogue{}};
    std::unique_ptr<CPipingViewWidget> view;
    CProgressBox progress;
    int systems = 0;
    // The control view entered, whose menu holds the command.
    bool controlView = false;
    explicit Project(int units)
    {
        QuorApp()->SetActiveProjectDoc(&doc);
        tess_bench::FillPipedProject(doc, units, tess_bench::kCheckedUnitsEach, tess_bench::kCheckedSystemsEach);
        systems = units / tess_bench::kCheckedUnitsEach;
        view = std::make_unique<CPipingViewWidget>(&doc);
        view->resize(1200, 900);
        view->show();
        SetQuorProgressUi(&progress);
        for (int i = 0; i < 5; ++i)
            QApplication::processEvents();
        // The command is on the control view's menu, and the control view
        // hides the diagram: the export's steps paint no diagram.
        view->hide();
        QApplication::processEvents();
        // Entering it checks every control system, which gives each system
        // the piping view and calculates it, and brings the control model up
        // to date: the export finds the document so.
        controlView = doc.CheckAllControlSystems(0) && PrepareControlModel(&doc);
    }
    ~Project()
    {
        SetQuorProgressUi(nullptr);
        view.reset();
        QuorApp()->SetActiveProjectDoc(nullptr);
    }
};

QString Work()
{
    return QDir(QuorPaths::SuiteDir()).filePath(QStringLiteral("work"));
}

// Clears what the exports write.
void Clear()
{
    QDir(Work()).removeRecursively();
    QFile::remove(QDir(QuorPaths::SuiteDir()).filePath(QStringLiteral("PipingFormat.xlsx")));
}

// Empty when the export did its work (its files written since `start`),
// else what is missing.
std::string Checked(const Project& project, const CScriptedUi& ui, const QDateTime& start)
{
    const auto stale = [&start](const QString& path) { return QFileInfo(path).lastModified() < start; };
    if (!ui.messages.empty())
        return "a message was shown: " + ui.messages.front().text.toStdString();
    QFile data(QDir(Work()).filePath(QStringLiteral("temp.csv")));
    if (!data.open(QIODevice::ReadOnly))
        return "no temp.csv";
    const QByteArray bytes = data.readAll();
    if (stale(data.fileName()))
        return "temp.csv was not written again";
    for (int n = 1; n <= project.systems; ++n) {
        const QString name = QStringLiteral("System%1.bmp").arg(n);
        if (!bytes.contains(name.toLatin1()))
            return "temp.csv does not name " + name.toStdString();
        // A diagram of a laid-out system of 12 units is hundreds of pixels each way.
        const QSize size = QImageReader(QDir(Work()).filePath(name)).size();
        if (size.width() < 300 || size.height() < 200)
            return name.toStdString() + " is no drawn diagram (" + std::to_string(size.width()) + " x "
                   + std::to_string(size.height()) + ")";
        if (stale(QDir(Work()).filePath(name)))
            return name.toStdString() + " was not written again";
    }
    if (QFileInfo::exists(QDir(Work()).filePath(QStringLiteral("System%1.bmp").arg(project.systems + 1))))
        return "a picture too many";
    if (ui.filesOpened.size() != 1 || !ui.filesOpened[0].endsWith(QStringLiteral("PipingFormat.xlsx")))
        return "no workbook handed over";
    // Each system's diagram sheet shows its picture, and the workbook holds
    // them packed.
    if (stale(ui.filesOpened[0]))
        return "the workbook was not written again";
    const int shown = tess_bench::DrawingsWithPictures(ui.filesOpened[0]);
    if (shown != project.systems)
        return std::to_string(shown) + " diagram sheets show a picture, of " + std::to_string(project.systems);
    if (QFileInfo(ui.filesOpened[0]).size() > qint64(project.systems) * 3 * 1024 * 1024)
        return "the workbook's pictures are not packed";
    return {};
}

// One export, the menu command's work and nothing else: what it wrote is
// checked apart (Verified), outside the time. As a user's do, each replaces
// the files of the one before (a run that deleted them first would spare the
// disk the writing of the pictures it replaces); the check takes only files
// written by this one.
struct ExportRun {
    QDateTime start;
    bool ok = false;
};

ExportRun ExportOnly(Project& project, CScriptedUi& ui)
{
    ui.messages.clear();
    ui.filesOpened.clear();
    ExportRun run;
    // File times may lag the clock by a tick of the file system's.
    run.start = QDateTime::currentDateTime().addMSecs(-20);
    run.ok = RunExportProposalFile(nullptr, &project.doc);
    return run;
}

// Empty when the export did its work.
std::string Verified(const Project& project, const CScriptedUi& ui, const ExportRun& run)
{
    if (!run.ok)
        return "the command answered false" +
               (ui.messages.empty() ? std::string() : ": " + ui.messages.front().text.toStdString());
    return Checked(project, ui, run.start);
}

void Export(benchmark::State& state)
{
    Setup();
    std::optional<tess_bench::UnlockedSelection> record;
    if (state.range(1) != 0 && !record.emplace().Stored()) {
        state.SkipWithError("the unlock record was not stored");
        return;
    }
    CScriptedUi ui;
    Project project(int(state.range(0)));
    if (!project.controlView) {
        state.SkipWithError("the control view refuses the project");
        return;
    }
    std::string error;
    Clear();
    for (auto _ : state) {
        const ExportRun run = ExportOnly(project, ui);
        state.PauseTiming();
        error = Verified(project, ui, run);
        state.ResumeTiming();
        if (!error.empty()) {
            state.SkipWithError(error.c_str());
            break;
        }
    }
    Clear();
    state.counters["units"] = double(state.range(0));
}

// The first export of a fresh process, as the user's first after the
// program's start: the start has loaded the library's tables and the fonts.
std::function<std::function<void()>()> Cold(int units, bool record = false)
{
    return [units, record] {
        // The child ends without its clean-up: the record goes into a
        // settings file of its own.
        if (record && !(new tess_bench::UnlockedSelection(true))->Stored()) {
            std::fputs("the unlock record was not stored\n", stderr);
            std::_Exit(3);
        }
        Setup();
        {
            // The start's load, run as the program runs it beside its main window.
            CLibraryTableLoad tables;
            tables.Start();
            tables.Join();
        }
        auto* ui = new CScriptedUi;
        auto* project = new Project(units);
        if (!project->controlView) {
            std::fputs("the control view refuses the project\n", stderr);
            std::_Exit(3);
        }
        auto* run = new ExportRun;
        // The process ends without its clean-up: the files go first.
        tess_bench::ColdCleanup() = Clear;
        tess_bench::ColdCheck() = [project, ui, run] { return Verified(*project, *ui, *run); };
        Clear();
        return std::function<void()>([project, ui, run] { *run = ExportOnly(*project, *ui); });
    };
}

} // namespace

TESS_COLD_CASE("ProposalFile/1600units", Cold(1600));
TESS_COLD_CASE("ProposalFile/6400units", Cold(6400));
TESS_COLD_CASE("ProposalFile/1600units/record", Cold(1600, true));
BENCHMARK(Export)
    ->Name("ProposalFile/warm")
    ->ArgNames({"units", "record"})
    ->Args({1600, 0})
    ->Args({6400, 0})
    ->Args({1600, 1})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(tess_bench::Rounds(2));

TESS_GUI_BENCHMARK_MAIN()
