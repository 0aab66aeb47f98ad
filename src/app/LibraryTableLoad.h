#pragma once
#include <functional>
#include <memory>
#include "EngineExport.h"

// Loads the calculation library's tables on a worker thread while the start
// goes on (they are a third of it). The worker shows nothing: what a loader
// would show is kept and shown by Join on the calling thread in the same
// order, and a loader's exit then ends the program there, so a bad table
// still ends it before any work. A library call made before Join waits for
// the load: the library loads its tables once, in a static initialisation.
class QUORENGINE_API CLibraryTableLoad {
public:
    // Without a load: the library's first call, which loads its tables.
    explicit CLibraryTableLoad(std::function<void()> load = {});
    // Waits for the worker; shows nothing.
    ~CLibraryTableLoad();
    CLibraryTableLoad(const CLibraryTableLoad&) = delete;
    CLibraryTableLoad& operator=(const CLibraryTableLoad&) = delete;

    void Start();
    // Waits for the load, shows its messages, ends the program when the load
    // asked to, and throws what the load threw. Only the first call does.
    void Join();
    bool IsJoined() const;

private:
    struct Worker;
    std::unique_ptr<Worker> m_worker;
};
