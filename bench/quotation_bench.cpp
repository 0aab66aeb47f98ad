// The quotation import on the reference catalogue: reading a file and
// building the project from it. A file brings 1,000 units at most (rows of
// outdoor units and controllers count one): the largest file the bound
// takes whole, 900 indoor unit rows with their outdoor and ventilation units
// and the controller, and a tenth of it. Every import is checked: no row
// refused, every indoor unit built. The first import of a fresh process is
// measured beside the warm ones.
#include <cstdlib>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include "ColdRun.h"

#include "services/QuorPipingApp.h"
#include "catalogue/CatalogueLoader.h"
#include "document/Project.h"
#include "document/ProjectDoc.h"
#include "systems/System.h"
#include "framework/QuorPaths.h"
#include "framework/SettingsStore.h"
#include "framework/ScriptedUi.h"
#include "reports/VQParser.h"

namespace {

std::unique_ptr<CQuorPipingApp>& AppSlot()
{
    static std::unique_ptr<CQuorPipingApp> app;
    return app;
}

CQuorPipingApp& App()
{
    if (!AppSlot()) {
        AppSlot() = std::make_unique<CQuorPipingApp>();
        LoadCatalogue(AppSlot()->CatalogueSet(), QuorPaths::ProgramDir());
    }
    return *AppSlot();
}

// Rows of one unit each in systems of 20 units and groups of 4, an outdoor
// unit per system, a remote controller per group, a ventilation unit per 50
// rows.
QByteArray Quotation(int rows)
{
    const char* models[] = {"ROLA-P20DGQ-N", "ROLA-P25DGQ-N", "ROLA-P32DGQ-N", "ROLA-P40DGQ-N"};
    QByteArray text = "R410A,50,Europe\r\n<Cont No.>,B-1\r\nR-50E,201\r\n";
    for (int r = 0; r < rows; ++r) {
        if (r % 20 == 0)
            text += QStringLiteral("TAVK-P250YHM-A,S%1,%2\r\n").arg(r / 20).arg(r / 20 + 51).toLatin1();
        // One remote controller to a group, on its first row: a group takes
        // no second one of this model.
        text += QStringLiteral("%1,1,G%2,S%3,Room %4,,%5\r\n")
                    .arg(QLatin1String(models[r % 4]))
                    .arg(r / 4)
                    .arg(r / 20)
                    .arg(r)
                    .arg(QLatin1String(r % 4 == 0 ? "KIR-30MA" : ""))
                    .toLatin1();
        if (r % 50 == 49)
            text += QStringLiteral("AWX-250RX-E,1,,Fresh,,,,interlock\r\n<target>,G%1\r\n").arg(r / 4).toLatin1();
    }
    return text;
}

// The indoor units the import built, over every system.
int IndoorUnits(CQuorProjectDoc& doc)
{
    int n = 0;
    for (const auto& p : doc.m_projects)
        for (const auto& s : p->m_systems)
            n += int(s->GetIndoorBox().size());
    return n;
}

// Reads and builds; false when a row was refused or a unit is missing.
bool Import(CQuorProjectDoc& doc, const QByteArray& text, int rows)
{
    CVQParser parser;
    if (parser.ReadQuotationBytes(text) != 1)
        return false;
    parser.BuildProject(doc, 1);
    return parser.m_errors.empty() && IndoorUnits(doc) == rows;
}

void ReadAndBuild(benchmark::State& state, int rows)
{
    const QByteArray text = Quotation(rows);
    CScriptedUi ui;
    for (auto _ : state) {
        state.PauseTiming();
        auto doc = std::make_unique<CQuorProjectDoc>(CQuorProjectDoc::NoCatalogue{});
        App().SetActiveProjectDoc(doc.get());
        doc->OnNewDocument();
        state.ResumeTiming();
        if (!Import(*doc, text, rows)) {
            state.SkipWithError("rows were refused or units are missing");
            App().SetActiveProjectDoc(nullptr);
            return;
        }
        // The document goes outside the time.
        state.PauseTiming();
        App().SetActiveProjectDoc(nullptr);
        doc.reset();
        state.ResumeTiming();
    }
}

// The first import of a fresh process: the catalogue is loaded before the
// clock starts, the look-ups and the library meet the file for the first time.
TESS_COLD_CASE("QuotationOf900Rows", [] {
    App();
    struct Input {
        QByteArray text = Quotation(900);
        CScriptedUi ui;
        CQuorProjectDoc doc{CQuorProjectDoc::NoCatalogue{}};
    };
    auto* in = new Input;
    App().SetActiveProjectDoc(&in->doc);
    in->doc.OnNewDocument();
    return [in] {
        if (!Import(in->doc, in->text, 900))
            std::_Exit(3); // the parent fails the case
    };
});

// 900 indoor rows, their outdoor and ventilation units and the controller:
// the bound, every row taken.
void BM_QuotationOf900Rows(benchmark::State& state)
{
    App();
    ReadAndBuild(state, 900);
}
BENCHMARK(BM_QuotationOf900Rows)->Name("QuotationOf900Rows/warm")->Unit(benchmark::kMillisecond);

void BM_QuotationOf90Rows(benchmark::State& state)
{
    App();
    ReadAndBuild(state, 90);
}
BENCHMARK(BM_QuotationOf90Rows)->Unit(benchmark::kMillisecond);

} // namespace

// Devices measure their labels: a GUI application, off screen. The
// settings the reader writes (refrigerant, frequency, area) go to the run's
// own folder.
TESS_BENCHMARK_MAIN()
