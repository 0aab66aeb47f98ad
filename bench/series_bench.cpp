// What a project's series and frequency cost a user: the questions the New
// System menu asks at each update (every series, and the frequency a grey one
// is sold at), and a new project's property record (its preset frequency), on
// the shipped catalogue in Europe. Warm loops beside the first time in a fresh
// process.
#include <benchmark/benchmark.h>
#include "ColdRun.h"
#include "ShippedCatalogue.h"

#include "catalogue/DeviceSpecCatalogue.h"
#include "document/ProjectProperty.h"
#include "framework/SettingsStore.h"

namespace {

// The New System menu's entries, as its update asks them: the series, the
// one tried when it is not sold, the UL code (-1: any).
struct MenuEntry {
    const char* series;
    const char* orSeries;
    int ul;
};
constexpr MenuEntry kMenu[] = {
    {"K", nullptr, -1},    {"Q3", nullptr, -1},   {"N", nullptr, -1},    {"WK", nullptr, -1},   {"WQ3", nullptr, -1},
    {"ZV", nullptr, -1},   {"ZVQ3", nullptr, -1}, {"HVN", nullptr, -1},  {"VMQ", "VMK", -1},    {"VMQ", "VMK", -1},
    {"LH", nullptr, -1},   {"LF", nullptr, -1},   {"GUHU", nullptr, -1}, {"GUHU", nullptr, -1}, {"TU", nullptr, -1},
    {"TU", nullptr, -1},   {"DLV", nullptr, -1},  {"DLV", nullptr, -1},  {"K", nullptr, 1},     {"K", nullptr, 0},
    {"Q3", nullptr, 1},    {"Q3", nullptr, 0},    {"N", nullptr, 1},     {"N", nullptr, 0},     {"ZV", nullptr, 1},
    {"ZV", nullptr, 0},    {"ZVQ3", nullptr, 1},  {"ZVQ3", nullptr, 0},  {"WK", nullptr, 1},    {"WK", nullptr, 0},
    {"WQ3", nullptr, 1},   {"WQ3", nullptr, 0},
};

void InEurope(int hz)
{
    SetupShippedCatalogue();
    CSettingsStore::Instance().WriteString(QLatin1String(CSettingsStore::kUserKey), QStringLiteral("Area"),
                                           QStringLiteral("Europe"));
    QuorApp()->GetDeviceSpecCatalogue()->SetFrequency(hz);
    // The user's last new project at the same frequency, as after its OK.
    CSettingsStore::Instance().WriteDword(QLatin1String(CSettingsStore::kUserKey), QStringLiteral("hz"), hz);
}

// One update of the menu; whether it offered LH and LF.
bool MenuUpdate()
{
    const CQuorPipingApp* app = QuorApp();
    int packaged = 0;
    for (const MenuEntry& e : kMenu) {
        const QString code = QString::fromLatin1(e.series);
        bool on = e.ul < 0 ? app->IsSeriesAvailable(code) : app->IsSeriesVariantAvailable(code, e.ul);
        if (!on && e.orSeries)
            on = app->IsSeriesAvailable(QString::fromLatin1(e.orSeries));
        if (!on)
            benchmark::DoNotOptimize(app->OtherFrequencyOfSeries(code, e.ul));
        else if (code == QLatin1String("LH") || code == QLatin1String("LF"))
            ++packaged;
    }
    return packaged == 2;
}

// Europe is sold LH and LF at 50 Hz only.
void BM_NewSystemMenuUpdate(benchmark::State& state)
{
    const int hz = int(state.range(0));
    InEurope(hz);
    for (auto _ : state) {
        if (MenuUpdate() != (hz == 50)) {
            state.SkipWithError("LH and LF not offered as sold");
            return;
        }
    }
}
BENCHMARK(BM_NewSystemMenuUpdate)->ArgName("hz")->Arg(50)->Arg(60)->Unit(benchmark::kMicrosecond);
TESS_COLD_CASE("BM_NewSystemMenuUpdate", [] {
    InEurope(60);
    return std::function<void()>([] {
        if (MenuUpdate())
            std::_Exit(3);
    });
});

// A new project's property: its date, refrigerant and preset frequency.
void BM_NewProjectProperty(benchmark::State& state)
{
    InEurope(50);
    for (auto _ : state) {
        CProjectProperty property;
        if (property.m_frequency != 50) {
            state.SkipWithError("a new project in Europe did not start at 50 Hz");
            return;
        }
    }
}
BENCHMARK(BM_NewProjectProperty)->Unit(benchmark::kMicrosecond);
TESS_COLD_CASE("BM_NewProjectProperty", [] {
    InEurope(50);
    return std::function<void()>([] {
        CProjectProperty property;
        if (property.m_frequency != 50)
            std::_Exit(3);
    });
});

} // namespace

TESS_BENCHMARK_MAIN()
