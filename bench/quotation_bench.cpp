// The quotation import on the reference catalogue: reading a file of 5,000
// unit rows and building the project from it. The file brings 1,000 units
// at most (rows of outdoor units and controllers count one), so most of the
// 5,000 rows are refused with an error line; the second figure is a file the
// bound takes whole. The first import of a fresh process is measured beside
// the warm ones.
#include <QGuiApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include "ColdRun.h"

#include "app/QuorPipingApp.h"
#include "catalogue/CatalogueLoader.h"
#include "document/ProjectDoc.h"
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
// unit per system, a ventilation unit per 50 rows.
QByteArray Quotation(int rows)
{
    const char* models[] = {"ROLA-P20DGQ-N", "ROLA-P25DGQ-N", "ROLA-P32DGQ-N", "ROLA-P40DGQ-N"};
    QByteArray text = "R410A,50,Europe\r\n<Cont No.>,B-1\r\nR-50E,201\r\n";
    for (int r = 0; r < rows; ++r) {
        if (r % 20 == 0)
            text += QStringLiteral("TAVK-P250YHM-A,S%1,%2\r\n").arg(r / 20).arg(r / 20 + 51).toLatin1();
        text += QStringLiteral("%1,1,G%2,S%3,Room %4,,KIR-30MA\r\n")
                    .arg(QLatin1String(models[r % 4]))
                    .arg(r / 4)
                    .arg(r / 20)
                    .arg(r)
                    .toLatin1();
        if (r % 50 == 49)
            text += QStringLiteral("AWX-250RX-E,1,,Fresh,,,,interlock\r\n<target>,G%1\r\n").arg(r / 4).toLatin1();
    }
    return text;
}

void ReadAndBuild(benchmark::State& state, const QByteArray& text)
{
    CScriptedUi ui;
    for (auto _ : state) {
        state.PauseTiming();
        auto doc = std::make_unique<CQuorProjectDoc>(CQuorProjectDoc::NoCatalogue{});
        App().SetActiveProjectDoc(doc.get());
        doc->OnNewDocument();
        state.ResumeTiming();
        {
            CVQParser parser;
            if (parser.ReadQuotationBytes(text) != 1)
                state.SkipWithError("refused");
            parser.BuildProject(*doc, 1);
            benchmark::DoNotOptimize(parser.m_errors.size());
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
TESS_COLD_CASE("QuotationOf5000Rows", [] {
    App();
    struct Input {
        QByteArray text = Quotation(5000);
        CScriptedUi ui;
        CQuorProjectDoc doc{CQuorProjectDoc::NoCatalogue{}};
    };
    auto* in = new Input;
    App().SetActiveProjectDoc(&in->doc);
    in->doc.OnNewDocument();
    return [in] {
        CVQParser parser;
        if (parser.ReadQuotationBytes(in->text) == 1)
            parser.BuildProject(in->doc, 1);
        benchmark::DoNotOptimize(parser.m_errors.size());
    };
});

void BM_QuotationOf5000Rows(benchmark::State& state)
{
    App();
    ReadAndBuild(state, Quotation(5000));
}
BENCHMARK(BM_QuotationOf5000Rows)->Name("QuotationOf5000Rows/warm")->Unit(benchmark::kMillisecond);

// 900 indoor rows, their outdoor and ventilation units and the controller:
// under the bound, every row taken.
void BM_QuotationUnderTheBound(benchmark::State& state)
{
    App();
    ReadAndBuild(state, Quotation(900));
}
BENCHMARK(BM_QuotationUnderTheBound)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    // Devices measure their labels: a GUI application, off screen.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    // The settings the reader writes (refrigerant, frequency, area) go to a
    // folder of the run, not to the user's.
    QTemporaryDir home;
    CSettingsStore::Instance().UseFiles(home.filePath(QStringLiteral("user.ini")),
                                        home.filePath(QStringLiteral("machine.ini")));
    TESS_BENCHMARK_RUN(argc, argv);
}
