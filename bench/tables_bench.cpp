// One temperature factor look-up on the real tables: for a model the table
// lists (the last of the cooling table) and for a model it does not list
// (the case of an outdoor unit missing from the tables, which used to read
// the whole file).
#include <QCoreApplication>
#include <cstdlib>
#include <benchmark/benchmark.h>

#include "calclib/interface/CorvalisApp.h"
#include "ColdRun.h"

namespace {

CCorvalisApp& Tables()
{
    static CCorvalisApp app;
    static const bool loaded = app.InitInstance();
    (void)loaded;
    return app;
}

// A listed model has a factor; a model the table lacks has none.
void CheckFactor(benchmark::State& state, const char* model, double factor)
{
    const bool listed = QLatin1String(model) != QLatin1String("TAVQ-P800");
    if (listed != (factor > 0))
        state.SkipWithError(listed ? "the listed model has no factor" : "the absent model has a factor");
}

void BM_CoolFactor(benchmark::State& state, const char* model)
{
    const CCapacityTempFactorTable& t = Tables().m_capacityTempFactorTable;
    const QString m = QString::fromLatin1(model);
    double f = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(f = t.GetCoolFactor(m, 19.0, 30.0, 0, false, 0));
    CheckFactor(state, model, f);
}
BENCHMARK_CAPTURE(BM_CoolFactor, listed, "QDCC-P500VM-ETAVK-P250YHM-Ax2");
BENCHMARK_CAPTURE(BM_CoolFactor, absent, "TAVQ-P800");

void BM_HeatFactor(benchmark::State& state, const char* model)
{
    const CCapacityTempFactorTable& t = Tables().m_capacityTempFactorTable;
    const QString m = QString::fromLatin1(model);
    double f = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(f = t.GetHeatFactor(m, 20.0, 5.0, 0, false, 0));
    CheckFactor(state, model, f);
}
// The last model of the cooling table cools only: the heating case asks for
// a heat pump's outdoor unit.
BENCHMARK_CAPTURE(BM_HeatFactor, listed, "TAVK-P250YHM-A");
BENCHMARK_CAPTURE(BM_HeatFactor, absent, "TAVQ-P800");

// Loading every table, the model indexes included.
void BM_LoadTables(benchmark::State& state)
{
    for (auto _ : state) {
        CCorvalisApp app;
        if (!app.InitInstance()) {
            state.SkipWithError("a table was not loaded");
            return;
        }
    }
}
BENCHMARK(BM_LoadTables)->Unit(benchmark::kMillisecond);
// The load a start meets: the first in a fresh process.
TESS_COLD_CASE("BM_LoadTables", [] {
    return std::function<void()>([] {
        auto* app = new CCorvalisApp;
        if (!app->InitInstance())
            std::_Exit(3); // the parent fails the case
    });
});

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    TESS_BENCHMARK_RUN(argc, argv);
}
