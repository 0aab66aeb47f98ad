// The workbook laid out from a proposal file ("temp.csv") and from a load
// file ("temp2.csv") of 1,600 and 6,400 units, as the program writes them:
// one model line of 125 fields and one control-configuration row per unit,
// a system of 10 units with 5 pipe runs and 4 diameter totals, 50 units per
// control system. The time should grow with the units, not faster. The
// first workbook of a fresh process is measured beside the warm ones; each
// run checks that the workbook was written.
#include <benchmark/benchmark.h>

#include "ColdRun.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "reports/ProposalWorkbook.h"

namespace {

QByteArray ProposalData(int units)
{
    QByteArray d;
    d += "<common>\r\nC-100\r\nCustomer\r\n\r\n";
    d += "</common>\r\n<model>\r\n";
    for (int u = 0; u < units; ++u) {
        QByteArray line = "IC\tROLA-P20DGQ-N\tS" + QByteArray::number(u / 10) + "\tIndoor Unit\tR" +
                          QByteArray::number(u) + "\t" + QString::asprintf("%03d", u % 50 + 1).toLatin1() +
                          "\t\t\tRoom\tG1\t-\t2.20\t2.50\t-\t2.07\t2.45\t-\t0.03\t0.03\t-\t-\t-\t-\t-\t-\t27.0\t19.0\t50"
                          "\t20.0\t14.5\t60\t-\t-\t250x800x570\t20\t-\t-\t0.07";
        for (int f = 39; f <= 125; ++f)
            line += f == 54 ? "\t1" : "\t-";
        d += line + "\r\n";
    }
    d += "</model>\r\n<csconf>\r\n";
    const int centrals = (units + 49) / 50;
    for (int c = 0; c < centrals; ++c) {
        d += "<header>\t1\r\nCC-50\t000\t192.168.1.1\r\n</header>\r\n<indoor>\r\n";
        for (int u = c * 50; u < std::min(units, c * 50 + 50); ++u)
            d += "R" + QByteArray::number(u) + "\tRC-1\t\t\t\tv\r\n";
        d += "</indoor>\r\n";
    }
    d += "</csconf>\r\n<systemdata>\r\n";
    for (int c = 0; c < centrals; ++c) {
        d += "<central>\tCC " + QByteArray::number(c + 1) + "\r\n";
        for (int s = c * 5; s < std::min((units + 9) / 10, c * 5 + 5); ++s) {
            d += "<system>\tS" + QByteArray::number(s) + "\t/nowhere/System" + QByteArray::number(s + 1) +
                 ".bmp\t3.2\t11.2\t-\t-\r\n<piping>\r\n";
            for (int r = 0; r < 5; ++r)
                d += "Outdoor unit to branch\t9.52\t15.88\t-\t12.5\t3\r\n";
            d += "</piping>\r\n<pipingwater>\r\n</pipingwater>\r\n<pipingsummary>\r\n";
            for (int r = 0; r < 4; ++r)
                d += "9.52\t62.5\t15\r\n";
            d += "</pipingsummary>\r\n<pipingsummarywater>\r\n</pipingsummarywater>\r\n</system>\r\n";
        }
        d += "</central>\r\n";
    }
    d += "</systemdata>\r\n<summarylist>\r\n<electrical>\r\n<power>\r\nCV 2.0\tP1\tROLA-P20DGQ-N\r\n</power>\r\n"
         "<trans>\r\n</trans>\r\n</electrical>\r\n</summarylist>\r\n";
    return d;
}

QByteArray LoadData(int units)
{
    QByteArray d;
    for (int c = 0; c < (units + 49) / 50; ++c) {
        d += "<room>\n<projectname>,\"CC " + QByteArray::number(c + 1) + "\",</projectname>\n";
        for (int u = c * 50; u < std::min(units, c * 50 + 50); ++u)
            d += "\"Room " + QByteArray::number(u) + "\",2.00,1.50,2.20,\"R" + QByteArray::number(u) +
                 "\",\"ROLA-P20DGQ-N\",2.20,2.50,2.07,1.60,2.45,2.07,1.60,2.45,\"a\",\"b\",\"230V\",27.0,50,19.0,"
                 "20.0,,,\"S1\",20.70,24.50,\"R0\",\"TAVK-P200YHM-A\",22.40,25.00,20.70,24.50,\"c\",\"d\",\"400V\","
                 "35.0,,7.0,6.0,87,\n";
        d += "</room>\n";
    }
    return d;
}

struct Files {
    QTemporaryDir dir;
    QString data;
    QString book;
    DataWorkbookKind kind;

    Files(const QByteArray& bytes, DataWorkbookKind k) : kind(k)
    {
        data = dir.filePath(QStringLiteral("data.csv"));
        book = dir.filePath(QStringLiteral("book.xlsx"));
        QFile f(data);
        if (f.open(QIODevice::WriteOnly))
            f.write(bytes);
    }
    bool Write() const
    {
        QFile::remove(book);
        return WriteDataWorkbook(data, book, kind) && QFileInfo(book).size() > 0;
    }
};

void Warm(benchmark::State& state, const QByteArray& bytes, DataWorkbookKind kind)
{
    const Files files(bytes, kind);
    for (auto _ : state)
        if (!files.Write()) {
            state.SkipWithError("the workbook was not written");
            return;
        }
}

void ProposalWarm(benchmark::State& state)
{
    Warm(state, ProposalData(int(state.range(0))), DataWorkbookKind::Proposal);
}

void LoadWarm(benchmark::State& state)
{
    Warm(state, LoadData(int(state.range(0))), DataWorkbookKind::LoadInfo);
}

std::function<std::function<void()>()> Cold(QByteArray (*make)(int), int units, DataWorkbookKind kind)
{
    return [make, units, kind] {
        auto files = std::make_shared<Files>(make(units), kind);
        return [files] {
            if (!files->Write())
                std::_Exit(3); // the parent reports the case as failed
        };
    };
}

} // namespace

TESS_COLD_CASE("ProposalWorkbook1600", Cold(ProposalData, 1600, DataWorkbookKind::Proposal));
TESS_COLD_CASE("ProposalWorkbook6400", Cold(ProposalData, 6400, DataWorkbookKind::Proposal));
TESS_COLD_CASE("LoadWorkbook1600", Cold(LoadData, 1600, DataWorkbookKind::LoadInfo));
TESS_COLD_CASE("LoadWorkbook6400", Cold(LoadData, 6400, DataWorkbookKind::LoadInfo));
BENCHMARK(ProposalWarm)->Name("ProposalWorkbook/warm")->Arg(1600)->Arg(6400)->Unit(benchmark::kMillisecond);
BENCHMARK(LoadWarm)->Name("LoadWorkbook/warm")->Arg(1600)->Arg(6400)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    TESS_BENCHMARK_RUN(argc, argv);
}
