/*
 * Runs a load on a worker through CKeptWork and gives out what was kept on the thread that calls
 * Join.
 */
#include "app/LibraryTableLoad.h"

#include <QString>
#include "framework/KeptWork.h"
#include "calclib/interface/Corvalis.h"

struct CLibraryTableLoad::Worker {
    std::function<void()> load;
    CKeptWork kept;
    // Declared last, so destroyed first: the thread goes while load and kept, which it uses, still
    // exist.
    CStartWorker thread{[this] { kept.Run(load); }};
};

CLibraryTableLoad::CLibraryTableLoad(std::function<void()> load) : m_worker(std::make_unique<Worker>())
{
    m_worker->load = load ? std::move(load) : [] { GetTwinningKitCount(QString()); };
}

CLibraryTableLoad::~CLibraryTableLoad() = default;

void CLibraryTableLoad::Start()
{
    m_worker->thread.Start();
}

void CLibraryTableLoad::Join()
{
    if (m_worker->thread.Join())
        m_worker->kept.GiveOut();
}

bool CLibraryTableLoad::IsJoined() const
{
    return m_worker->thread.IsJoined();
}
