/*
 * Runs loader jobs on worker threads and gives their outcomes back in the order of a sequential
 * load. LoadInOrder queues the jobs, opens the pool, then waits for them in table order and calls
 * GiveOut for each. A loader on a worker can pass part of its work on through CLoadAhead, which
 * finds the pool by a thread-local pointer. One lock guards the queue, the two flags and the job
 * states, and one condition variable wakes workers and waiters alike, so a wait must recheck its
 * own condition.
 */
#include "calclib/interface/TableLoadPool.h"

#include <algorithm>
#include <optional>
#include <system_error>

#include "framework/crypto/CatalogueCrypto.h"

namespace {
thread_local CTableLoadPool* t_pool = nullptr;
} // namespace

CTableLoadPool::CTableLoadPool(unsigned threads, CCatalogueKeyOnce& key) : m_key(key)
{
    // The destructor does not run when the constructor throws, so threads already started are
    // joined here; destroying a joinable std::thread would terminate the program.
    try {
        for (unsigned i = 0; i < threads; ++i)
            m_threads.emplace_back([this] { Work(); });
    } catch (...) {
        Stop();
        throw;
    }
}

CTableLoadPool::~CTableLoadPool()
{
    Stop();
}

void CTableLoadPool::Add(CLoadJob* job)
{
    std::lock_guard<std::mutex> hold(m_lock);
    m_queue.push_back(job);
}

void CTableLoadPool::AddAhead(CLoadJob* job)
{
    {
        std::lock_guard<std::mutex> hold(m_lock);
        m_queue.push_front(job);
    }
    // Idle workers and threads waiting for a finished job share m_changed, so waking just one
    // could pick a thread that cannot use the news.
    m_changed.notify_all();
}

void CTableLoadPool::Open()
{
    {
        std::lock_guard<std::mutex> hold(m_lock);
        m_open = true;
    }
    m_changed.notify_all();
}

void CTableLoadPool::WaitFor(const CLoadJob& job)
{
    std::unique_lock<std::mutex> hold(m_lock);
    m_changed.wait(hold, [&] { return job.state == CLoadJob::Done; });
}

void CTableLoadPool::Stop()
{
    {
        std::lock_guard<std::mutex> hold(m_lock);
        m_stopped = true;
    }
    m_changed.notify_all();
    for (std::thread& t : m_threads)
        if (t.joinable())
            t.join();
}

CTableLoadPool* CTableLoadPool::OfThisThread()
{
    return t_pool;
}

bool CTableLoadPool::Claim(CLoadJob& job)
{
    std::lock_guard<std::mutex> hold(m_lock);
    if (job.state != CLoadJob::Pending)
        return false;
    // A Pending job is still queued, and Work pops under this same lock, so only one thread gets
    // to run it.
    m_queue.erase(std::find(m_queue.begin(), m_queue.end(), &job));
    job.state = CLoadJob::Running;
    return true;
}

void CTableLoadPool::Drop(CLoadJob& job)
{
    std::unique_lock<std::mutex> hold(m_lock);
    if (job.state == CLoadJob::Pending) {
        m_queue.erase(std::find(m_queue.begin(), m_queue.end(), &job));
        job.state = CLoadJob::Dropped;
        return;
    }
    // The running job still uses its owner's members and captured locals, which must outlive it.
    m_changed.wait(hold, [&] { return job.state == CLoadJob::Done; });
}

void CTableLoadPool::Work()
{
    t_pool = this;
    CCatalogueKeyScope keyScope(&m_key);
    for (;;) {
        CLoadJob* job = nullptr;
        {
            std::unique_lock<std::mutex> hold(m_lock);
            m_changed.wait(hold, [&] { return m_stopped || (m_open && !m_queue.empty()); });
            if (m_stopped)
                break;
            job = m_queue.front();
            m_queue.pop_front();
            job->state = CLoadJob::Running;
        }
        // Run without the lock, because the job may itself call AddAhead or Claim, which take it.
        job->kept.Run(job->run);
        {
            // Once Done is visible the waiter may destroy the job, so nothing touches it after
            // this block.
            std::lock_guard<std::mutex> hold(m_lock);
            job->state = CLoadJob::Done;
        }
        m_changed.notify_all();
    }
    t_pool = nullptr;
}

CLoadAhead::CLoadAhead(std::function<bool()> part) : m_part(std::move(part)), m_pool(CTableLoadPool::OfThisThread())
{
    if (!m_pool)
        return;
    m_job.run = [this] { m_result = m_part(); };
    m_pool->AddAhead(&m_job);
}

CLoadAhead::~CLoadAhead()
{
    if (m_pool && !m_taken)
        m_pool->Drop(m_job);
}

bool CLoadAhead::Take()
{
    // Set before the part runs: a claimed job stays Running, so if the part threw, Drop in the
    // destructor would wait forever.
    m_taken = true;
    if (!m_pool || m_pool->Claim(m_job))
        return m_part();
    m_pool->WaitFor(m_job);
    m_job.kept.GiveOut();
    return m_result;
}

QString ReadCoolAndHeatGridOrFormulaRows(const QString& folder, const QString& coolFile, CGridOrFormulaLists cool,
                                         const QString& heatFile, CGridOrFormulaLists heat)
{
    // The heat rows go to locals so that a failed cool file leaves the caller's heat lists
    // untouched. They are declared before ahead, whose destructor then finishes with them before
    // they go.
    CModelRows<CGridRow> heatGrid;
    CModelRows<CGridFormulaRow> heatFormula;
    CModelNames heatModels;
    CLoadAhead ahead([&] { return ReadGridOrFormulaRows(folder, heatFile, heatGrid, heatFormula, heatModels); });
    if (!ReadGridOrFormulaRows(folder, coolFile, cool.grid, cool.formula, cool.formulaModels))
        return coolFile;
    if (!ahead.Take())
        return heatFile;
    heat.grid.Append(std::move(heatGrid));
    heat.formula.Append(std::move(heatFormula));
    heat.formulaModels.AddAll(std::move(heatModels));
    return {};
}

void LoadInOrder(std::deque<CTableLoader>& runs, const QString& folder, unsigned threads)
{
    threads = std::min(threads, unsigned(runs.size()));
    CCatalogueKeyOnce key(folder);
    auto oneAfterAnother = [&] {
        CCatalogueKeyScope keyScope(&key);
        for (CTableLoader& r : runs)
            r.job.run();
    };
    if (threads <= 1) {
        oneAfterAnother();
        return;
    }
    PrepareCatalogueCrypto();
    // Declared after key, so the workers are joined before the key they refer to is destroyed.
    std::optional<CTableLoadPool> pool;
    try {
        pool.emplace(threads, key);
    } catch (const std::system_error&) {
        oneAfterAnother();
        return;
    }
    std::vector<CTableLoader*> costliestFirst;
    for (CTableLoader& r : runs)
        costliestFirst.push_back(&r);
    // Equal weights keep table order: weights 3, 5, 3 start as second, first, third.
    std::stable_sort(costliestFirst.begin(), costliestFirst.end(),
                     [](const CTableLoader* a, const CTableLoader* b) { return a->weight > b->weight; });
    for (CTableLoader* r : costliestFirst)
        pool->Add(&r->job);
    pool->Open();
    std::size_t i = 0;
    // Stopping comes first, so that no worker is still filling a table while it is reset. Table i
    // keeps what it loaded; those after it are undone, even if already complete.
    auto abandon = [&] {
        pool->Stop();
        for (std::size_t j = i + 1; j < runs.size(); ++j)
            runs[j].reset();
    };
    try {
        for (; i < runs.size(); ++i) {
            const CLoadJob& job = runs[i].job;
            pool->WaitFor(job);
            // The end of the program may come without a return: nothing
            // may still be loading then.
            if (job.kept.Ended())
                abandon();
            job.kept.GiveOut();
        }
    } catch (...) {
        abandon();
        throw;
    }
}
