#include <benchmark/benchmark.h>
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
    for (auto _ : state)
        benchmark::DoNotOptimize(Store(int(state.range(0))));
}
BENCHMARK(BM_ArchiveStore)->Arg(10000);

static void BM_ArchiveLoad(benchmark::State& state)
{
    const QByteArray data = Store(int(state.range(0)));
    for (auto _ : state) {
        CArchive ar(data);
        for (int i = 0; i < state.range(0); ++i)
            delete ar.ReadObject(QUOR_RUNTIME_CLASS(CBenchRecord));
    }
}
BENCHMARK(BM_ArchiveLoad)->Arg(10000);

BENCHMARK_MAIN();
