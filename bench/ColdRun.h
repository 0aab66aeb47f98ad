#pragma once
// The cold figure of a load: its first run in a fresh process, the way a
// user meets it at start, beside the warm loop of the same load.
//
// A cold case is a function registered under a name. Its benchmark starts
// the benchmark program itself again with --tess_cold=<name>; that process
// sets up what the case needs (outside the time), runs the case once and
// prints the nanoseconds it took. The benchmark reports the child's own
// figure (manual time), so process start and exit are not counted.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <iostream>
#include <memory>
#include <map>
#include <optional>
#include <string>
#include <sys/resource.h>
#include <benchmark/benchmark.h>
#include <QCoreApplication>
#include <QDir>
#include <QGuiApplication>
#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>
#include "framework/QuorPaths.h"
#include "framework/SettingsStore.h"
#include "support/OwnFolders.h"

namespace tess_bench {

// prepare() runs before the clock starts and hands back the timed part.
using ColdCase = std::function<std::function<void()>()>;

inline std::map<std::string, ColdCase>& ColdCases()
{
    static std::map<std::string, ColdCase> cases;
    return cases;
}

inline const char* const kColdFlag = "--tess_cold=";
// The run's own settings folder, handed down to its cold children.
inline const char* const kSettingsFolderVariable = "TESS_BENCH_SETTINGS";

// What a cold case leaves on disk, removed after its time is taken: the
// child ends with std::_Exit, which runs no destructor.
inline std::function<void()>& ColdCleanup()
{
    static std::function<void()> cleanup;
    return cleanup;
}

// What a cold case checks of its work once its time is taken: empty when the
// work was done, else what is missing. The command a case times reads
// nothing back, so its figure does not count the reading either.
inline std::function<std::string()>& ColdCheck()
{
    static std::function<std::string()> check;
    return check;
}

inline long long ProcessCpuNs()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const auto ns = [](const timeval& t) { return static_cast<long long>(t.tv_sec) * 1000000000LL + t.tv_usec * 1000LL; };
    return ns(usage.ru_utime) + ns(usage.ru_stime);
}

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
        const long long cpuBefore = ProcessCpuNs();
        const auto start = std::chrono::steady_clock::now();
        timed();
        const auto ns = std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now() - start);
        const long long cpuNs = ProcessCpuNs() - cpuBefore;
        rusage usage{};
        getrusage(RUSAGE_SELF, &usage);
        const std::string error = ColdCheck() ? ColdCheck()() : std::string();
        if (!error.empty()) {
            std::fprintf(stderr, "%s\n", error.c_str());
            if (ColdCleanup())
                ColdCleanup()();
            std::_Exit(3); // the parent fails the case
        }
        // The CPU of every thread of the process over the case, and the
        // process's peak memory (its set-up included).
        std::printf("tess_cold_cpu_ns %lld\n", cpuNs);
        std::printf("tess_cold_peak_kb %ld\n", usage.ru_maxrss);
        std::printf("tess_cold_ns %lld\n", static_cast<long long>(ns.count()));
        std::fflush(stdout);
        if (ColdCleanup())
            ColdCleanup()();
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
    double cpuSeconds = 0, peakMb = 0;
    for (auto _ : state) {
        QProcess child;
        child.setProcessChannelMode(QProcess::SeparateChannels);
        // A child ends without its clean-up: its temporary files go into the
        // run's own folder, which the run removes.
        const QString settings = qEnvironmentVariable(kSettingsFolderVariable);
        if (!settings.isEmpty()) {
            const QString temp = QDir(settings).filePath(QStringLiteral("temp"));
            QDir().mkpath(temp);
            QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
            env.insert(QStringLiteral("TMPDIR"), temp);
            child.setProcessEnvironment(env);
        }
        child.start(program, {QString::fromLatin1(kColdFlag) + QString::fromStdString(name)});
        // A guard against a hung child, not a limit on its time: the largest
        // cases take minutes on two busy cores (the test command's run).
        if (!child.waitForFinished(15 * 60 * 1000) || child.exitCode() != 0) {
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
        const qsizetype cpu = out.lastIndexOf("tess_cold_cpu_ns "), peak = out.lastIndexOf("tess_cold_peak_kb ");
        if (cpu >= 0)
            cpuSeconds += double(std::atoll(out.constData() + cpu + 17)) * 1e-9;
        if (peak >= 0)
            peakMb = std::max(peakMb, double(std::atoll(out.constData() + peak + 18)) / 1024);
    }
    // The process's CPU over the case (all its threads) and its peak memory.
    state.counters["cpu_s"] = benchmark::Counter(cpuSeconds, benchmark::Counter::kAvgIterations);
    state.counters["peak_MB"] = peakMb;
}

// The variable that asks for the short run of the test command: every
// benchmark once, its checks on, for the figures of no one.
inline const char* const kShortRunVariable = "TESS_BENCH_SHORT";

// The rounds of a benchmark that sets its own: one in a short run.
inline int Rounds(int rounds)
{
    const char* value = std::getenv(kShortRunVariable);
    return value && *value && std::strcmp(value, "0") != 0 ? 1 : rounds;
}

// Registers a case and its benchmark "<name>/cold".
inline int RegisterCold(const char* name, ColdCase prepare)
{
    ColdCases()[name] = std::move(prepare);
    const std::string n = name;
    benchmark::RegisterBenchmark((n + "/cold").c_str(), [n](benchmark::State& s) { RunColdCase(s, n); })
        ->UseManualTime()
        ->Iterations(Rounds(5))
        ->Unit(benchmark::kMillisecond);
    return 0;
}

} // namespace tess_bench

#define TESS_COLD_CONCAT2(a, b) a##b
#define TESS_COLD_CONCAT(a, b) TESS_COLD_CONCAT2(a, b)
// TESS_COLD_CASE("name", [] { setup; return [..] { timed }; });
#define TESS_COLD_CASE(name, prepare)                                                                                \
    static const int TESS_COLD_CONCAT(tess_cold_case_, __LINE__) = ::tess_bench::RegisterCold(name, prepare)

namespace tess_bench {

// Notes whether any run reported an error, passing every report on.
class ErrorNotingReporter : public benchmark::BenchmarkReporter {
public:
    explicit ErrorNotingReporter(std::unique_ptr<benchmark::BenchmarkReporter> shown) : m_shown(std::move(shown))
    {
        m_shown->SetOutputStream(&std::cout);
        m_shown->SetErrorStream(&std::cerr);
    }
    bool ReportContext(const Context& context) override { return m_shown->ReportContext(context); }
    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& r : runs)
            if (r.error_occurred)
                errors = true;
        m_shown->ReportRuns(runs);
    }
    void Finalize() override { m_shown->Finalize(); }

    bool errors = false;

private:
    std::unique_ptr<benchmark::BenchmarkReporter> m_shown;
};

// Settings and data folders of the benchmark's own, as the tests have: no
// benchmark reads or writes the user's settings, and a cold child uses the
// folder of the benchmark that started it. A benchmark that needs a setting
// writes it.
class OwnSettings {
public:
    OwnSettings()
    {
        QString folder = qEnvironmentVariable(kSettingsFolderVariable);
        if (folder.isEmpty()) {
            m_owned = std::make_unique<QTemporaryDir>();
            folder = m_owned->path();
            qputenv(kSettingsFolderVariable, folder.toLocal8Bit());
        }
        const QDir dir(folder);
        m_qt.emplace(dir.filePath(QStringLiteral("config")));
        CSettingsStore::Instance().UseFiles(dir.filePath(QStringLiteral("user.ini")),
                                            dir.filePath(QStringLiteral("machine.ini")));
        QuorPaths::SetSuiteDir(dir.filePath(QStringLiteral("suite")));
        QuorPaths::SetDocumentsDir(dir.filePath(QStringLiteral("documents")));
        QDir().mkpath(QuorPaths::SuiteDir());
        QDir().mkpath(QuorPaths::DocumentsDir());
    }
    ~OwnSettings()
    {
        // The settings file is closed before its folder goes.
        CSettingsStore::Instance().UseNative();
    }

private:
    std::unique_ptr<QTemporaryDir> m_owned;
    std::optional<tess_support::OwnQtSettings> m_qt;
};

// Every benchmark in the run's own folders: a cold child runs its case;
// else every benchmark runs, and the program ends with 1 when any reported
// an error (a benchmark that finds its work undone reports one), so a script
// can tell.
inline int RunBenchmarksInOwnFolders(int argc, char** argv)
{
    const OwnSettings settings;
    int coldExit = 0;
    if (RunColdChild(argc, argv, &coldExit))
        return coldExit;
    std::string format = "console";
    for (int i = 1; i < argc; ++i)
        if (std::strncmp(argv[i], "--benchmark_format=", 19) == 0)
            format = argv[i] + 19;
    // The library deprecates its CSV reporter; the JSON one says as much.
    if (format != "console" && format != "json") {
        std::fprintf(stderr, "--benchmark_format=%s: only console and json are offered\n", format.c_str());
        return 1;
    }
    std::unique_ptr<benchmark::BenchmarkReporter> shown;
    if (format == "json")
        shown = std::make_unique<benchmark::JSONReporter>();
    else
        shown = std::make_unique<benchmark::ConsoleReporter>();
    ::benchmark::Initialize(&argc, argv);
    if (::benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    ErrorNotingReporter reporter(std::move(shown));
    ::benchmark::RunSpecifiedBenchmarks(&reporter);
    ::benchmark::Shutdown();
    return reporter.errors ? 1 : 0;
}

// The body of a benchmark main once the application object exists. The run
// that starts the cold children watches the user's settings as every test
// run does, and ends with 1 when they changed; a child writes into its
// parent's folders.
inline int RunBenchmarks(int argc, char** argv)
{
    std::optional<tess_support::UserSettingsWatch> userSettings;
    if (qEnvironmentVariableIsEmpty(kSettingsFolderVariable))
        userSettings.emplace();
    const int status = RunBenchmarksInOwnFolders(argc, argv);
    const QString changed = userSettings ? userSettings->Changes() : QString();
    if (!changed.isEmpty()) {
        std::fprintf(stderr, "FAILED: the run changed the user's settings: %s\n", qPrintable(changed));
        return 1;
    }
    return status;
}

} // namespace tess_bench

// The body of a benchmark main once the application object exists.
#define TESS_BENCHMARK_RUN(argc, argv) return ::tess_bench::RunBenchmarks(argc, argv)

// The main of a benchmark that needs no widgets: the offscreen platform's
// application object, as the engine tests have (devices measure text).
#define TESS_BENCHMARK_MAIN()                                                                                          \
    int main(int argc, char** argv)                                                                                    \
    {                                                                                                                  \
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))                                                            \
            qputenv("QT_QPA_PLATFORM", "offscreen");                                                                   \
        QGuiApplication app(argc, argv);                                                                               \
        TESS_BENCHMARK_RUN(argc, argv);                                                                                \
    }
