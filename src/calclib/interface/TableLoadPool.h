#pragma once
#include <condition_variable>
#include <deque>
#include <exception>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>
#include <QString>
#include "calclib/interface/CatalogueReader.h"
#include "framework/KeptWork.h"

// The tables load on a few threads but behave as one load after another:
// what a piece of work would show, its end of the program and what it
// throws are kept and given out on the thread that waits for it, in the
// order the pieces would have run one after another.

// One piece of work and how it ended.
struct CLoadJob {
    enum State { Pending, Running, Done, Dropped };
    std::function<void()> run;
    // Loaders show only OK boxes, so the answer given now is the one the user would give.
    CKeptWork kept;
    State state = Pending; // guarded by the pool's lock
};

// A few threads taking the queued work in turn, the parts that loaders hand
// ahead before the loaders still waiting.
class CTableLoadPool {
public:
    // The threads start on nothing until Open; a failure to start one
    // throws std::system_error with none left running.
    CTableLoadPool(unsigned threads, CCatalogueKeyOnce& key);
    ~CTableLoadPool();
    CTableLoadPool(const CTableLoadPool&) = delete;
    CTableLoadPool& operator=(const CTableLoadPool&) = delete;

    // Queued in this order; Open lets the threads take them.
    void Add(CLoadJob* job);
    void Open();
    // Waits until a thread has done the job.
    void WaitFor(const CLoadJob& job);
    // Starts nothing more and waits for the running work.
    void Stop();

    // The pool whose thread calls, else null.
    static CTableLoadPool* OfThisThread();
    // Queues a part ahead of the waiting loaders.
    void AddAhead(CLoadJob* job);
    // True when the job had not started: the caller then does it itself.
    bool Claim(CLoadJob& job);
    // A job no longer wanted: off the queue, or waited for when running.
    void Drop(CLoadJob& job);

private:
    void Work();

    CCatalogueKeyOnce& m_key;
    std::deque<CLoadJob*> m_queue;
    bool m_open = false;
    bool m_stopped = false;
    std::mutex m_lock;
    std::condition_variable m_changed;
    std::vector<std::thread> m_threads;
};

// A part of a loader, such as one of its large files read and parsed into
// the loader's own locals, done by another load thread while the loader goes
// on. Outside a threaded load, or when no thread took it, it runs in Take.
class CLoadAhead {
public:
    explicit CLoadAhead(std::function<bool()> part);
    // Not taken: the part is forgotten, with whatever it would have shown.
    ~CLoadAhead();
    CLoadAhead(const CLoadAhead&) = delete;
    CLoadAhead& operator=(const CLoadAhead&) = delete;

    // The part's answer as if it ran now: its messages are shown, its end of
    // the program ends, its exception is thrown.
    bool Take();

private:
    std::function<bool()> m_part;
    bool m_result = false;
    CLoadJob m_job;
    CTableLoadPool* m_pool;
    bool m_taken = false;
};

// The three lists a grid-or-formula file fills.
struct CGridOrFormulaLists {
    CModelRows<CGridRow>& grid;
    CModelRows<CGridFormulaRow>& formula;
    CModelNames& formulaModels;
};

// Reads a temperature table's cool file, and its heat file beside it when
// the load has threads, as reading one after the other would; the name of
// the first file that could not be read, else empty.
QString ReadCoolAndHeatGridOrFormulaRows(const QString& folder, const QString& coolFile, CGridOrFormulaLists cool,
                                         const QString& heatFile, CGridOrFormulaLists heat);

// One table's loader, how to undo it, and what it costs (the costliest start first).
struct CTableLoader {
    CLoadJob job;
    std::function<void()> reset; // back to a table never loaded
    int weight = 0;
};

// Runs the loaders of the tables of folder on up to the given number of
// threads, as one after another in their order would: their messages come
// out on the calling thread in that order, and the first end of the program
// or exception in that order ends the load there, with the tables after it
// left unloaded. With one thread they simply run here one after another.
void LoadInOrder(std::deque<CTableLoader>& loaders, const QString& folder, unsigned threads);
