// The workbook step of the proposal exports, as the menu commands run it
// right after their data file (CProposalCSVGenerator::OpenProposalTemplate
// and OpenLoadInfoTemplate with no template beside the program): the
// workbook laid out from "temp.csv" with the diagram of every system, and
// from "temp2.csv", handed to a scripted desktop. Before each proposal
// workbook, outside the time, the export writes its data file again, which
// draws every system and makes its picture ready for the workbook while it
// is saved; the workbook takes the pictures from there, never from the
// files, as after a user's export. Projects Check System passes, of
// laid-out piped systems of 12 indoor units on the shipped catalogue and
// tables: 1,600 and 6,400 units. The time should grow with the units, not
// faster. The first workbook of a fresh process is measured beside the warm
// ones; each run checks that the workbook was written with its pictures and
// handed over, and fails otherwise.
#include <cstdlib>
#include <functional>
#include <memory>

#include "ShippedCatalogue.h"
#include "GuiBenchMain.h"
#include "PipedProject.h"
#include "SilentView.h"
#include "ZipEntry.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>

#include "services/QuorPipingApp.h"
#include "framework/ScriptedUi.h"
#include "reports/ProposalCSVGenerator.h"

namespace {

QString Book(DataWorkbookKind kind)
{
    return QDir(QuorPaths::SuiteDir())
        .filePath(kind == DataWorkbookKind::Proposal ? QStringLiteral("PipingFormat.xlsx")
                                                     : QStringLiteral("PipingFormat2.xlsx"));
}

void Clear()
{
    QDir(QDir(QuorPaths::SuiteDir()).filePath(QStringLiteral("work"))).removeRecursively();
    QFile::remove(Book(DataWorkbookKind::Proposal));
    QFile::remove(Book(DataWorkbookKind::LoadInfo));
}

// A project and its data file, written once; the workbook is the timed step.
struct Exported {
    // Before the document, whose systems it is attached to.
    tess_bench::SilentView view;
    CQuorProjectDoc doc{CQuorProjectDoc::NoCatalogue{}};
    // One per export, as the menu command makes it: its pictures are numbered from 1.
    std::unique_ptr<CProposalCSVGenerator> generator;
    CScriptedUi ui;
    DataWorkbookKind kind;
    int systems;
    bool written = false;
    std::string refusal;

    Exported(int units, DataWorkbookKind k) : kind(k), systems(units / tess_bench::kCheckedUnitsEach)
    {
        QuorApp()->SetActiveProjectDoc(&doc);
        tess_bench::FillPipedProject(doc, units, tess_bench::kCheckedUnitsEach, tess_bench::kCheckedSystemsEach);
        // As the export's own check runs it.
        refusal = tess_bench::CheckEveryControlSystem(doc, &view);
        WriteData();
    }

    // The export's data file, and for the proposal the pictures.
    void WriteData()
    {
        generator = std::make_unique<CProposalCSVGenerator>();
        written = kind == DataWorkbookKind::Proposal ? generator->WriteProposalFile(&doc) == 1
                                                     : generator->WriteLoadInfoFile(&doc) == 1;
    }

    ~Exported() { QuorApp()->SetActiveProjectDoc(nullptr); }
    Exported(const Exported&) = delete;
    Exported& operator=(const Exported&) = delete;

    // Empty when the workbook was written and handed over, else what is wrong.
    std::string Run()
    {
        if (!refusal.empty())
            return refusal;
        if (!written)
            return "the data file was not written";
        QFile::remove(Book(kind));
        ui.filesOpened.clear();
        ui.messages.clear();
        const bool opened =
            kind == DataWorkbookKind::Proposal ? generator->OpenProposalTemplate() : generator->OpenLoadInfoTemplate();
        if (!opened || !ui.messages.empty())
            return "the workbook was not handed over";
        if (ui.filesOpened.size() != 1 || QDir::fromNativeSeparators(ui.filesOpened[0]) != Book(kind))
            return "another file was handed over";
        if (kind == DataWorkbookKind::Proposal) {
            // A drawn diagram for each system, shown on its own diagram sheet.
            const QString first = QDir(QuorPaths::SuiteDir()).filePath(QStringLiteral("work/System1.bmp"));
            const QSize size = QImageReader(first).size();
            if (size.width() < 300 || size.height() < 200)
                return "the first picture is no drawn diagram";
            if (tess_bench::DrawingsWithPictures(Book(kind)) != systems)
                return "the diagram sheets do not show a picture for each system";
            // The export's pictures are numbered from 1, one for each system.
            if (QFileInfo::exists(QDir(QuorPaths::SuiteDir()).filePath(QStringLiteral("work/System%1.bmp").arg(systems + 1))))
                return "a picture too many";
        } else if (QFileInfo(Book(kind)).size() < qint64(systems) * 512) {
            return "the workbook is too small for its data"; // rows of the load file
        }
        return {};
    }
};

void Warm(benchmark::State& state, DataWorkbookKind kind)
{
    SetupShippedCatalogue();
    Exported e(int(state.range(0)), kind);
    bool first = true;
    for (auto _ : state) {
        // The proposal's data file and pictures come again before each
        // workbook, as in the export; the load list's data file is read only.
        if (kind == DataWorkbookKind::Proposal && !first) {
            state.PauseTiming();
            e.WriteData();
            state.ResumeTiming();
        }
        first = false;
        const std::string error = e.Run();
        if (!error.empty()) {
            state.SkipWithError(error.c_str());
            break;
        }
    }
    Clear();
    state.counters["units"] = double(state.range(0));
}

void ProposalWarm(benchmark::State& state)
{
    Warm(state, DataWorkbookKind::Proposal);
}

void LoadWarm(benchmark::State& state)
{
    Warm(state, DataWorkbookKind::LoadInfo);
}

std::function<std::function<void()>()> Cold(int units, DataWorkbookKind kind)
{
    return [units, kind] {
        SetupShippedCatalogue();
        auto* e = new Exported(units, kind);
        // The process ends without its clean-up: the files go after the time is taken.
        tess_bench::ColdCleanup() = Clear;
        return std::function<void()>([e] {
            const std::string error = e->Run();
            if (!error.empty()) {
                Clear();
                std::fprintf(stderr, "%s\n", error.c_str());
                std::_Exit(3); // the parent reports the case as failed
            }
        });
    };
}

} // namespace

TESS_COLD_CASE("ProposalWorkbookAfterItsDataFile1600", Cold(1600, DataWorkbookKind::Proposal));
TESS_COLD_CASE("ProposalWorkbookAfterItsDataFile6400", Cold(6400, DataWorkbookKind::Proposal));
TESS_COLD_CASE("LoadWorkbook1600", Cold(1600, DataWorkbookKind::LoadInfo));
TESS_COLD_CASE("LoadWorkbook6400", Cold(6400, DataWorkbookKind::LoadInfo));
// Each proposal round writes the data file and its pictures outside the
// time (seconds at 6,400 units): a few rounds are enough.
BENCHMARK(ProposalWarm)
    ->Name("ProposalWorkbookAfterItsDataFile/warm")
    ->Arg(1600)
    ->Arg(6400)
    ->Iterations(tess_bench::Rounds(4))
    ->Unit(benchmark::kMillisecond);
BENCHMARK(LoadWarm)->Name("LoadWorkbook/warm")->Arg(1600)->Arg(6400)->Unit(benchmark::kMillisecond);

TESS_GUI_BENCHMARK_MAIN()
