// Reading settings the way the calculation does: the sales area on every
// catalogue hit, numbers with their shared defaults on every table look-up.
#include <benchmark/benchmark.h>
#include "ColdRun.h"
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
        if (area != QLatin1String("Europe")) {
            state.SkipWithError("the area was not read");
            return;
        }
    }
}
BENCHMARK(BM_ReadArea);

void BM_ReadNumberWithDefault(benchmark::State& state)
{
    Store s;
    for (auto _ : state)
        benchmark::DoNotOptimize(ReadSettingIntOrDefault(QStringLiteral("pipesizeselect3")));
    // Nothing is stored: the shared default answers.
    int fixed = -1;
    if (!SettingDefaultInt(QStringLiteral("pipesizeselect3"), &fixed)
        || ReadSettingIntOrDefault(QStringLiteral("pipesizeselect3")) != fixed)
        state.SkipWithError("the default did not answer");
}
BENCHMARK(BM_ReadNumberWithDefault);

} // namespace

TESS_BENCHMARK_MAIN()
