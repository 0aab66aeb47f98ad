// The room input's speed on the reference catalogue: the build of 20
// centralized-control systems of 50 rows each from the input grid, and the
// grid's refresh of 1,000 rows.
#include <memory>
#include <QApplication>
#include <benchmark/benchmark.h>

#include "app/QuorPipingApp.h"
#include "catalogue/CatalogueLoader.h"
#include "document/ProjectDoc.h"
#include "framework/QuorPaths.h"
#include "framework/ScriptedUi.h"
#include "rooms/IndoorListReader.h"
#include "rooms/InitIndoorBuild.h"
#include "rooms/ui/InitIndoorDlg.h"
#include "GuiBenchMain.h"

namespace {

CQuorPipingApp& App()
{
    static CQuorPipingApp* app = [] {
        auto* a = new CQuorPipingApp;
        LoadCatalogue(a->CatalogueSet(), QuorPaths::ProgramDir());
        return a;
    }();
    return *app;
}

CInitIndoorRows MakeRows(int controls, int perControl)
{
    const char* models[] = {"RONE-P25DKT-N", "RONE-P32DKT-N", "ROLA-P40DGQ-N", "RONE-P50DKT-N"};
    CInitIndoorRows rows;
    for (int c = 0; c < controls; ++c) {
        for (int r = 0; r < perControl; ++r) {
            CInitIndoorRow row = CIndoorListReader::MakeRow(QString::fromLatin1(models[r % 4]));
            row.m_strGroup = QString::number(r / 4 + 1);
            row.m_strOutdoor = QStringLiteral("S%1").arg(r / 10 + 1);
            row.m_strControl = QStringLiteral("CC%1").arg(c + 1);
            rows.push_back(row);
        }
    }
    return rows;
}

void BM_BuildTwentyControlSystems(benchmark::State& state)
{
    App();
    CScriptedUi ui;
    const CInitIndoorRows rows = MakeRows(20, 50);
    for (auto _ : state) {
        state.PauseTiming();
        CQuorProjectDoc doc(CQuorProjectDoc::NoCatalogue{});
        doc.OnNewDocument();
        state.ResumeTiming();
        if (!CInitIndoorBuild::Run(doc, rows, 1))
            state.SkipWithError("refused");
        state.PauseTiming();
    }
}
BENCHMARK(BM_BuildTwentyControlSystems)->Unit(benchmark::kMillisecond);

void BM_GridRefreshThousandRows(benchmark::State& state)
{
    App();
    CScriptedUi ui;
    CQuorProjectDoc doc(CQuorProjectDoc::NoCatalogue{});
    doc.OnNewDocument();
    CInitIndoorDlg dlg(&doc);
    dlg.Rows() = MakeRows(20, 50);
    dlg.show();
    for (auto _ : state)
        dlg.RefreshList();
}
BENCHMARK(BM_GridRefreshThousandRows)->Unit(benchmark::kMillisecond);

} // namespace

TESS_GUI_BENCHMARK_MAIN()
