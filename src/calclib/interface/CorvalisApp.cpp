#include "calclib/interface/CorvalisApp.h"

#include <algorithm>
#include <deque>
#include <thread>

#include "calclib/interface/CatalogueReader.h"
#include "calclib/interface/TableLoadPool.h"

namespace {
CCorvalisApp* g_installed = nullptr;

// More threads than this gain nothing: two loaders hold most of the work,
// each in two large files.
constexpr unsigned kMaxLoadThreads = 4;

template <class Table>
void AddLoader(std::deque<CTableLoader>& runs, Table& table, const QString& folder, int weight)
{
    CTableLoader& run = runs.emplace_back();
    run.job.run = [&table, folder] { table.Load(folder); };
    run.reset = [&table] { table = Table(); };
    run.weight = weight;
}
} // namespace

bool CCorvalisApp::InitInstance(const QString& folder)
{
    // The program's folder is found here once: the loaders run on several
    // threads, and finding it reads the application's lazily kept path.
    const QString dir = CatalogueFolder(folder);
    // The weights are the kilobytes each loader parses, as shipped.
    std::deque<CTableLoader> runs;
    AddLoader(runs, m_capacityTempFactorTable, dir, 1560);
    AddLoader(runs, m_indoorCapacityFactorTable, dir, 100);
    AddLoader(runs, m_indoorInputFactorTable, dir, 63);
    AddLoader(runs, m_inputTempFactorTable, dir, 1813);
    AddLoader(runs, m_pipeFactorTable, dir, 560);
    AddLoader(runs, m_kFactorTable, dir, 61);
    AddLoader(runs, m_firstBranchTable, dir, 34);
    AddLoader(runs, m_diameterForBranchTable, dir, 25);
    AddLoader(runs, m_refrigerantChargeTable, dir, 29);
    AddLoader(runs, m_restrictPipeTable, dir, 39);
    AddLoader(runs, m_capacityCorrectionTable, dir, 72);
    AddLoader(runs, m_inputCorrectionTable, dir, 71);
    AddLoader(runs, m_waterDropTable, dir, 6);
    AddLoader(runs, m_dlvMultiTable, dir, 67);
    AddLoader(runs, m_ratingDataTable, dir, 89);
    AddLoader(runs, m_humidityFactorTable, dir, 10);
    AddLoader(runs, m_doasTable, dir, 25);
    AddLoader(runs, m_ikeiChartTable, dir, 38);
    // Without a folder every loader reports it in its own way, one after another.
    if (dir.isEmpty()) {
        for (CTableLoader& r : runs)
            r.job.run();
        return true;
    }
    // The loaders report their own failures; their results change nothing here.
    LoadInOrder(runs, dir, std::min(std::max(1u, std::thread::hardware_concurrency()), kMaxLoadThreads));
    return true;
}

CCorvalisApp& CCorvalisApp::Current()
{
    if (g_installed)
        return *g_installed;
    static CCorvalisApp* const app = [] {
        static CCorvalisApp instance;
        instance.InitInstance();
        return &instance;
    }();
    return *app;
}

void CCorvalisApp::SetCurrent(CCorvalisApp* app)
{
    g_installed = app;
}
