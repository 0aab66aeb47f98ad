#include "app/LibraryTableLoad.h"

#include <exception>
#include <thread>
#include <QString>
#include "app/RecordingUi.h"
#include "calclib/interface/Corvalis.h"
#include "framework/UiHooks.h"

struct CLibraryTableLoad::Worker {
    std::function<void()> load;
    std::thread thread;
    CRecordingUi ui;
    bool exitAsked = false;
    int exitCode = 0;
    std::exception_ptr failure;
    bool joined = false;

    void Run()
    {
        SetThreadQuorUi(&ui);
        try {
            load();
        } catch (const ExitOfWorker& e) {
            exitAsked = true;
            exitCode = e.code;
        } catch (...) {
            failure = std::current_exception();
        }
        SetThreadQuorUi(nullptr);
    }
};

CLibraryTableLoad::CLibraryTableLoad(std::function<void()> load) : m_worker(std::make_unique<Worker>())
{
    m_worker->load = load ? std::move(load) : [] { GetTwinningKitCount(QString()); };
}

CLibraryTableLoad::~CLibraryTableLoad()
{
    if (m_worker->thread.joinable())
        m_worker->thread.join();
}

void CLibraryTableLoad::Start()
{
    if (!m_worker->thread.joinable() && !m_worker->joined)
        m_worker->thread = std::thread([w = m_worker.get()] { w->Run(); });
}

void CLibraryTableLoad::Join()
{
    Worker& w = *m_worker;
    if (w.joined)
        return;
    w.joined = true;
    if (w.thread.joinable())
        w.thread.join();
    else
        w.Run(); // never started: load here
    w.ui.Show();
    if (w.exitAsked)
        QuorExit(w.exitCode);
    if (w.failure)
        std::rethrow_exception(w.failure);
}

bool CLibraryTableLoad::IsJoined() const
{
    return m_worker->joined;
}
