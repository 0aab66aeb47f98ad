// The workbook step of the proposal exports, as the menu commands run it
// after their data file (CProposalCSVGenerator::OpenProposalTemplate and
// OpenLoadInfoTemplate with no template beside the program): the workbook
// laid out from "temp.csv" with the diagram of every system, and from
// "temp2.csv", handed to a scripted desktop. The data files and pictures
// are a real export's, of projects of laid-out piped systems of 16 indoor
// units on the shipped catalogue and tables: 1,600 and 6,400 units. The
// time should grow with the units, not faster. The first workbook of a
// fresh process is measured beside the warm ones; each run checks that the
// workbook was written with its pictures and handed over, and fails
// otherwise.
#include <cstdlib>
#include <functional>
#include <memory>

#include "ShippedCatalogue.h"
#include "GuiBenchMain.h"
#include "PipedProject.h"
#include "ZipEntry.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>

#include "app/QuorPipingApp.h"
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
    CQuorProjectDoc doc{CQuorProjectDoc::NoCatalogue{}};
    CProposalCSVGenerator generator;
    CScriptedUi ui;
    DataWorkbookKind kind;
    int systems;
    bool written = false;

    Exported(int units, DataWorkbookKind k) : kind(k), systems(units / tess_bench::kPipedUnitsEach)
    {
        QuorApp()->SetActiveProjectDoc(&doc);
        tess_bench::FillPipedProject(doc, units);
        written = kind == DataWorkbookKind::Proposal ? generator.WriteProposalFile(&doc) == 1
                                                     : generator.WriteLoadInfoFile(&doc) == 1;
    }

    ~Exported() { QuorApp()->SetActiveProjectDoc(nullptr); }
    Exported(const Exported&) = delete;
    Exported& operator=(const Exported&) = delete;

    // Empty when the workbook was written and handed over, else what is wrong.
    std::string Run()
    {
        if (!written)
            return "the data file was not written";
        QFile::remove(Book(kind));
        ui.filesOpened.clear();
        ui.messages.clear();
        const bool opened =
            kind == DataWorkbookKind::Proposal ? generator.OpenProposalTemplate() : generator.OpenLoadInfoTemplate();
        if (!opened || !ui.messages.empty())
            return "the workbook was not handed over";
        if (ui.filesOpened.size() != 1 || QDir::fromNativeSeparators(ui.filesOpened[0]) != Book(kind))
            return "another file was handed over";
        if (kind == DataWorkbookKind::Proposal) {
            // A drawn diagram for each system, shown on the diagram sheet
            // (the same diagram is stored once).
            const QString first = QDir(QuorPaths::SuiteDir()).filePath(QStringLiteral("work/System1.bmp"));
            const QSize size = QImageReader(first).size();
            if (size.width() < 300 || size.height() < 200)
                return "the first picture is no drawn diagram";
            const QByteArray drawing = tess_bench::ZipEntry(Book(kind), "xl/drawings/drawing1.xml");
            if (drawing.count("<xdr:pic>") != systems)
                return "the diagram sheet does not show a picture for each system";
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
    for (auto _ : state) {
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

TESS_COLD_CASE("ProposalWorkbook1600", Cold(1600, DataWorkbookKind::Proposal));
TESS_COLD_CASE("ProposalWorkbook6400", Cold(6400, DataWorkbookKind::Proposal));
TESS_COLD_CASE("LoadWorkbook1600", Cold(1600, DataWorkbookKind::LoadInfo));
TESS_COLD_CASE("LoadWorkbook6400", Cold(6400, DataWorkbookKind::LoadInfo));
BENCHMARK(ProposalWarm)->Name("ProposalWorkbook/warm")->Arg(1600)->Arg(6400)->Unit(benchmark::kMillisecond);
BENCHMARK(LoadWarm)->Name("LoadWorkbook/warm")->Arg(1600)->Arg(6400)->Unit(benchmark::kMillisecond);

TESS_GUI_BENCHMARK_MAIN()
