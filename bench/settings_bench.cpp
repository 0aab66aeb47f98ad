// Reading settings the way the calculation does: the sales area on every
// catalogue hit, numbers with their shared defaults on every table look-up.
#include <benchmark/benchmark.h>
#include <QTemporaryDir>

#include "framework/SettingsDefaults.h"
#include "framework/SettingsStore.h"

namespace {

struct Store {
    QTemporaryDir dir;
    CSettingsStore& store = CSettingsStore::Instance();
    Store()
    {
        store.UseFiles(dir.filePath(QStringLiteral("user.ini")), dir.filePath(QStringLiteral("machine.ini")));
        store.WriteString(QLatin1String(CSettingsStore::kUserKey), QStringLiteral("Area"), QStringLiteral("Europe"));
    }
};

void BM_ReadArea(benchmark::State& state)
{
    Store s;
    for (auto _ : state) {
        QString area;
        s.store.ReadString(QLatin1String(CSettingsStore::kUserKey), QStringLiteral("Area"), &area);
        benchmark::DoNotOptimize(area);
    }
}
BENCHMARK(BM_ReadArea);

void BM_ReadNumberWithDefault(benchmark::State& state)
{
    Store s;
    for (auto _ : state)
        benchmark::DoNotOptimize(ReadSettingIntOrDefault(QStringLiteral("pipesizeselect3")));
}
BENCHMARK(BM_ReadNumberWithDefault);

} // namespace

BENCHMARK_MAIN();
