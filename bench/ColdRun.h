#pragma once
// The cold figure of a load: its first run in a fresh process, the way a
// user meets it at start, beside the warm loop of the same load.
//
// A cold case is a function registered under a name. Its benchmark starts
// the benchmark program itself again with --tess_cold=<name>; that process
// sets up what the case needs (outside the time), runs the case once and
// prints the nanoseconds it took. The benchmark reports the child's own
// figure (manual time), so process start and exit are not counted.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <map>
#include <string>
#include <benchmark/benchmark.h>
#include <QCoreApplication>
#include <QProcess>
#include <QStringList>

namespace tess_bench {

// prepare() runs before the clock starts and hands back the timed part.
using ColdCase = std::function<std::function<void()>()>;

inline std::map<std::string, ColdCase>& ColdCases()
{
    static std::map<std::string, ColdCase> cases;
    return cases;
}

inline const char* const kColdFlag = "--tess_cold=";

// The child's side: runs the named case once and prints its time. Answers
// false when the program was not started as a cold child.
inline bool RunColdChild(int argc, char** argv, int* exitCode)
{
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], kColdFlag, std::strlen(kColdFlag)) != 0)
            continue;
        const auto it = ColdCases().find(argv[i] + std::strlen(kColdFlag));
        if (it == ColdCases().end()) {
            std::fprintf(stderr, "no cold case %s\n", argv[i]);
            *exitCode = 2;
            return true;
        }
        std::function<void()> timed = it->second();
        const auto start = std::chrono::steady_clock::now();
        timed();
        const auto ns = std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now() - start);
        std::printf("tess_cold_ns %lld\n", static_cast<long long>(ns.count()));
        std::fflush(stdout);
        // What the case built is left to the operating system: its teardown
        // is no part of the figure and needs no particular order.
        std::_Exit(0);
    }
    return false;
}

// The parent's side: one fresh process per iteration.
inline void RunColdCase(benchmark::State& state, const std::string& name)
{
    const QString program = QCoreApplication::applicationFilePath();
    for (auto _ : state) {
        QProcess child;
        child.setProcessChannelMode(QProcess::SeparateChannels);
        child.start(program, {QString::fromLatin1(kColdFlag) + QString::fromStdString(name)});
        if (!child.waitForFinished(120000) || child.exitCode() != 0) {
            state.SkipWithError(("cold case failed: " + name).c_str());
            return;
        }
        const QByteArray out = child.readAllStandardOutput();
        const qsizetype at = out.lastIndexOf("tess_cold_ns ");
        if (at < 0) {
            state.SkipWithError(("cold case printed no time: " + name).c_str());
            return;
        }
        const long long ns = std::atoll(out.constData() + at + 13);
        state.SetIterationTime(double(ns) * 1e-9);
    }
}

// Registers a case and its benchmark "<name>/cold".
inline int RegisterCold(const char* name, ColdCase prepare)
{
    ColdCases()[name] = std::move(prepare);
    const std::string n = name;
    benchmark::RegisterBenchmark((n + "/cold").c_str(), [n](benchmark::State& s) { RunColdCase(s, n); })
        ->UseManualTime()
        ->Iterations(5)
        ->Unit(benchmark::kMillisecond);
    return 0;
}

} // namespace tess_bench

#define TESS_COLD_CONCAT2(a, b) a##b
#define TESS_COLD_CONCAT(a, b) TESS_COLD_CONCAT2(a, b)
// TESS_COLD_CASE("name", [] { setup; return [..] { timed }; });
#define TESS_COLD_CASE(name, prepare)                                                                                \
    static const int TESS_COLD_CONCAT(tess_cold_case_, __LINE__) = ::tess_bench::RegisterCold(name, prepare)

// The body of a benchmark main once the application object exists.
#define TESS_BENCHMARK_RUN(argc, argv)                                                                               \
    do {                                                                                                             \
        int coldExit = 0;                                                                                            \
        if (::tess_bench::RunColdChild(argc, argv, &coldExit))                                                       \
            return coldExit;                                                                                         \
        ::benchmark::Initialize(&argc, argv);                                                                        \
        ::benchmark::RunSpecifiedBenchmarks();                                                                       \
        ::benchmark::Shutdown();                                                                                     \
        return 0;                                                                                                    \
    } while (0)
