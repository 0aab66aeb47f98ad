// Loading the reference catalogue beside the program (decrypt, parse, sort,
// non-release marks) against decrypting the same five files alone. The
// catalogue is read once per run; the aim is a load of at most three times
// the bare decryption. The ratio hangs on the processor: with AES
// instructions the decryption is some 40 times faster than without, and
// the parse is not. Run from <build>/bin after building tess_catalogue.
#include <cstdlib>
#include <benchmark/benchmark.h>
#include <memory>
#include <vector>

#include <QCoreApplication>
#include <QFile>

#include "catalogue/CatalogueLoader.h"
#include "catalogue/DeviceSpec.h"
#include "catalogue/DeviceSpecCatalogue.h"
#include "catalogue/GeneralSpecCatalogue.h"
#include "catalogue/IuOuSetSpecList.h"
#include "catalogue/PackagedUnitCatalogue.h"
#include "catalogue/ReplacePipeSizeMap.h"
#include "catalogue/SeriesMixedSpecList.h"
#include "catalogue/SizUsableRCMap.h"
#include "catalogue/VuvMultiCatalogue.h"
#include "framework/QuorPaths.h"
#include "framework/crypto/CatalogueCrypto.h"
#include "ColdRun.h"

namespace {
struct Containers {
    CDeviceSpecCatalogue devices;
    CGeneralSpecCatalogue general;
    CPackagedUnitCatalogue packaged;
    CIuOuSetSpecList iuou;
    CVuvMultiCatalogue vuv;
    CSeriesMixedSpecList seriesMix;
    CSizUsableRCMap rcMap;
    CReplacePipeSizeMap pipes;

    CCatalogueSet Set()
    {
        return CCatalogueSet{&devices, &general, &packaged, &iuou, &vuv, &seriesMix, &rcMap, &pipes};
    }
};

bool HaveCatalogue(benchmark::State& state)
{
    if (QFile::exists(QuorPaths::ProgramDir() + QStringLiteral("/ENC_csvdata.csv")))
        return true;
    state.SkipWithError("no reference catalogue beside the program");
    return false;
}
} // namespace

static void BM_CatalogueLoad(benchmark::State& state)
{
    if (!HaveCatalogue(state))
        return;
    const QString folder = QuorPaths::ProgramDir();
    for (auto _ : state) {
        auto c = std::make_unique<Containers>();
        LoadCatalogue(c->Set(), folder);
        if (c->devices.GetRecordCount() == 0) {
            state.SkipWithError("no record was loaded");
            return;
        }
        state.PauseTiming();
        c.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_CatalogueLoad)->Unit(benchmark::kMillisecond);
// The load a start meets: the first in a fresh process.
TESS_COLD_CASE("BM_CatalogueLoad", [] {
    return std::function<void()>([] {
        auto* c = new Containers;
        LoadCatalogue(c->Set(), QuorPaths::ProgramDir());
        if (c->devices.GetRecordCount() == 0)
            std::_Exit(3); // the parent fails the case
    });
});

static void BM_CatalogueDecryptOnly(benchmark::State& state)
{
    if (!HaveCatalogue(state))
        return;
    const QString folder = QuorPaths::ProgramDir();
    for (auto _ : state) {
        CatalogueKey key;
        ReadCatalogueKey(&key, folder);
        size_t bytes = 0;
        for (const char* name : kEncryptedCatalogueFiles) {
            QFile f(folder + QLatin1Char('/') + QLatin1String(name));
            f.open(QIODevice::ReadOnly);
            QByteArray plain;
            DecryptCatalogueBytes(f.readAll(), key, &plain);
            bytes += size_t(plain.size());
        }
        if (bytes == 0) {
            state.SkipWithError("nothing was decrypted");
            return;
        }
    }
}
BENCHMARK(BM_CatalogueDecryptOnly)->Unit(benchmark::kMillisecond);

// Each file's parse alone, from its plaintext: where a load goes.
static void BM_CatalogueParseFile(benchmark::State& state)
{
    if (!HaveCatalogue(state))
        return;
    const QString folder = QuorPaths::ProgramDir();
    CatalogueKey key;
    ReadCatalogueKey(&key, folder);
    const int index = int(state.range(0));
    QFile f(folder + QLatin1Char('/') + QLatin1String(kEncryptedCatalogueFiles[index]));
    f.open(QIODevice::ReadOnly);
    QByteArray plain;
    DecryptCatalogueBytes(f.readAll(), key, &plain);
    const std::string_view text(plain.constData(), size_t(plain.size()));
    state.SetLabel(kEncryptedCatalogueFiles[index]);
    for (auto _ : state) {
        auto c = std::make_unique<Containers>();
        switch (index) {
        case 0: ParseDeviceCatalogueText(text, c->Set()); break;
        case 1: ParseIuOuSetText(text, c->iuou); break;
        case 2: ParseVuvMultiText(text, c->vuv); break;
        case 3: ParseSizUsableRCText(text, c->rcMap); break;
        default: ParseSeriesMixedText(text, c->seriesMix); break;
        }
        // A file that gave no record was not parsed.
        int records = 0;
        switch (index) {
        case 0: records = c->devices.GetRecordCount(); break;
        case 1: records = c->iuou.GetCount(); break;
        case 2: records = c->vuv.GetSpecCount() + c->vuv.GetChartCount(); break;
        case 3: records = c->rcMap.GetCount(); break;
        default: records = int(c->seriesMix.size()); break;
        }
        const bool parsed = records > 0;
        if (!parsed) {
            state.SkipWithError("nothing was parsed");
            return;
        }
        state.PauseTiming();
        c.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_CatalogueParseFile)->DenseRange(0, 4)->Unit(benchmark::kMicrosecond);

// The look-ups a project's read makes by the thousand: every record's
// model, as written and in other cases, by model alone and with its kind.
static void BM_CatalogueModelLookups(benchmark::State& state)
{
    if (!HaveCatalogue(state))
        return;
    auto c = std::make_unique<Containers>();
    LoadCatalogue(c->Set(), QuorPaths::ProgramDir());
    struct Question {
        QString model;
        int kind;
    };
    std::vector<Question> questions;
    for (const CDeviceSpec* spec : *c->devices.GetActiveList())
        for (const QString& model : {spec->m_modelName, spec->m_modelName.toLower()}) {
            questions.push_back({model, -1});
            questions.push_back({model, spec->GetSpecKind()});
        }
    // Built before the timing, as a read's first look-up would.
    c->devices.FindByModel(QStringLiteral("x"));
    for (auto _ : state) {
        size_t found = 0;
        for (const Question& q : questions)
            found += (q.kind < 0 ? c->devices.FindByModel(q.model) : c->devices.FindByModelAndKind(q.model, q.kind)) != nullptr;
        benchmark::DoNotOptimize(found);
        // Every record answers for its own model, in any case, with its kind or without.
        if (found != questions.size()) {
            state.SkipWithError("a record's model was not found");
            return;
        }
    }
    state.SetItemsProcessed(std::int64_t(state.iterations()) * std::int64_t(questions.size()));
}
BENCHMARK(BM_CatalogueModelLookups)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv); // the program folder comes from it
    TESS_BENCHMARK_RUN(argc, argv);
}
