#include <benchmark/benchmark.h>
#include "ColdRun.h"
#include <memory>
#include <vector>

#include "framework/Archive.h"

namespace {
class CBenchRecord : public CObject {
    QUOR_DECLARE_SERIAL(CBenchRecord)
public:
    QString name = QStringLiteral("PQRY-P250YLM-A");
    double values[8] = {1, 2, 3, 4, 5, 6, 7, 8};
    void Serialize(CArchive& ar) override
    {
        if (ar.IsStoring()) {
            ar << name;
            for (double v : values) ar << v;
        } else {
            ar.GetObjectSchema();
            ar >> name;
            for (double& v : values) ar >> v;
        }
    }
};
QUOR_IMPLEMENT_SERIAL(CBenchRecord, CObject, 1)

QByteArray Store(int n)
{
    std::vector<std::unique_ptr<CBenchRecord>> recs(static_cast<size_t>(n));
    CArchive ar;
    for (auto& r : recs) {
        r = std::make_unique<CBenchRecord>();
        ar.WriteObject(r.get());
    }
    return ar.Data();
}
} // namespace

static void BM_ArchiveStore(benchmark::State& state)
{
    qsizetype bytes = 0;
    for (auto _ : state) {
        const QByteArray data = Store(int(state.range(0)));
        bytes = data.size();
        benchmark::DoNotOptimize(data.constData());
    }
    // Every record holds its name and eight numbers.
    if (bytes < state.range(0) * 8 * 8)
        state.SkipWithError("the records were not written");
}
BENCHMARK(BM_ArchiveStore)->Arg(10000);

static void BM_ArchiveLoad(benchmark::State& state)
{
    const QByteArray data = Store(int(state.range(0)));
    for (auto _ : state) {
        CArchive ar(data);
        for (int i = 0; i < state.range(0); ++i) {
            std::unique_ptr<CObject> r(ar.ReadObject(QUOR_RUNTIME_CLASS(CBenchRecord)));
            const auto* rec = dynamic_cast<CBenchRecord*>(r.get());
            if (!rec || rec->values[7] != 8) {
                state.SkipWithError("a record was not read back");
                return;
            }
        }
    }
}
BENCHMARK(BM_ArchiveLoad)->Arg(10000);

TESS_BENCHMARK_MAIN()
