// The project file's records, without the disk: what Save runs before it
// writes the file (the document serialised into an archive) and what Open
// runs once it has read the file's bytes (CQuorProjectDoc::OpenFromBytes: the
// archive read into a document, replacing its contents). The project is one
// Check System passes: piped K systems of 12 indoor units on the shipped
// catalogue, four to a control system, 1,600 and 6,400 units. Each run is
// checked: the bytes are those of a save, and an open gives back every unit.
// The whole of Open and Save, with the file, is timed by document_bench.
#include <benchmark/benchmark.h>
#include "ColdRun.h"
#include "PipedProject.h"
#include "ShippedCatalogue.h"
#include "SilentView.h"

#include <map>
#include <memory>
#include <string>

#include "document/Project.h"
#include "document/ProjectDoc.h"
#include "framework/Archive.h"
#include "framework/ScriptedUi.h"

namespace {

struct Records {
    CScriptedUi ui;
    tess_bench::SilentView view;
    CQuorProjectDoc doc{CQuorProjectDoc::NoCatalogue{}};
    QByteArray bytes;
    int units = 0;
    std::string refusal;

    explicit Records(int count)
    {
        SetupShippedCatalogue();
        QuorApp()->SetActiveProjectDoc(&doc);
        tess_bench::FillPipedProject(doc, count, tess_bench::kCheckedUnitsEach, tess_bench::kCheckedSystemsEach);
        units = tess_bench::CountPipedUnits(doc);
        // Check System over every control system, as its menu command runs
        // it; a system recalculates only while it has a view.
        for (int i = 0; i < doc.GetProjectCount() && refusal.empty(); ++i) {
            for (const auto& s : doc.GetProject(i)->m_systems)
                s->AttachView(&view);
            QString text;
            if (doc.CheckControlSystem(text, i) != 0)
                refusal = "Check System refuses the project: " + text.toStdString();
        }
        if (refusal.empty() && !ui.messages.empty())
            refusal = "a message was shown: " + ui.messages.front().text.toStdString();
        bytes = Store();
    }
    ~Records() { QuorApp()->SetActiveProjectDoc(nullptr); }

    QByteArray Store()
    {
        CArchive ar;
        doc.Serialize(ar);
        return ar.Data();
    }
};

// Made once per size and left to the operating system at exit, as the
// program's own objects are not torn down after the application object.
Records& RecordsOf(int units)
{
    static std::map<int, Records*> made;
    Records*& r = made[units];
    if (!r)
        r = new Records(units);
    return *r;
}

void BM_StoreProjectRecords(benchmark::State& state)
{
    Records& r = RecordsOf(int(state.range(0)));
    if (!r.refusal.empty()) {
        state.SkipWithError(r.refusal.c_str());
        return;
    }
    qsizetype size = 0;
    for (auto _ : state) {
        const QByteArray data = r.Store();
        size = data.size();
        benchmark::DoNotOptimize(data.constData());
    }
    // Each save moves the file's save counter, never its length.
    if (size != r.bytes.size() || !r.bytes.startsWith("VDZ7"))
        state.SkipWithError("the records were not those of a save");
    state.counters["bytes"] = double(r.bytes.size());
    state.counters["units"] = r.units;
}
BENCHMARK(BM_StoreProjectRecords)->Arg(1600)->Arg(6400)->Unit(benchmark::kMillisecond);

void BM_OpenProjectRecords(benchmark::State& state)
{
    Records& r = RecordsOf(int(state.range(0)));
    if (!r.refusal.empty()) {
        state.SkipWithError(r.refusal.c_str());
        return;
    }
    CScriptedUi ui;
    CQuorProjectDoc reader(CQuorProjectDoc::NoCatalogue{});
    QuorApp()->SetActiveProjectDoc(&reader);
    for (auto _ : state) {
        if (!reader.OpenFromBytes(r.bytes, QStringLiteral("records.vdz"))
            || tess_bench::CountPipedUnits(reader) != r.units) {
            state.SkipWithError("the records were not read back whole");
            break;
        }
    }
    if (!ui.messages.empty())
        state.SkipWithError(("a message was shown: " + ui.messages.front().text.toStdString()).c_str());
    QuorApp()->SetActiveProjectDoc(&r.doc);
    state.counters["units"] = r.units;
}
BENCHMARK(BM_OpenProjectRecords)->Arg(1600)->Arg(6400)->Unit(benchmark::kMillisecond);

} // namespace

// Devices measure their labels: the GUI application object gives them fonts.
TESS_BENCHMARK_MAIN()
