#include "app/LibraryTableLoad.h"

#include <exception>
#include <thread>
#include <vector>
#include <QString>
#include "calclib/interface/Corvalis.h"
#include "framework/UiHooks.h"

namespace {
// Leaves the load where a loader ends the program; its code is kept.
struct ExitOfLoad {
    int code;
};

// The worker's user interface: keeps the messages for later. A loader shows
// only OK boxes, so the answer given now is the one the user would give.
class CRecordingUi final : public IQuorUi {
public:
    struct Message {
        QString text;
        QString caption;
        unsigned style;
    };

    int ShowMessage(const QString& text, const QString& caption, unsigned style) override
    {
        messages.push_back({text, caption, style});
        return kIdOk;
    }
    int RunDialog(int, void*) override { return kIdCancel; }
    [[noreturn]] void Exit(int code) override { throw ExitOfLoad{code}; }
    bool OpenWithAssociatedProgram(const QString&) override { return false; }

    std::vector<Message> messages;
};
} // namespace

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
        } catch (const ExitOfLoad& e) {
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
    for (const CRecordingUi::Message& m : w.ui.messages)
        QuorMessageBox(m.text, m.style, m.caption);
    if (w.exitAsked)
        QuorExit(w.exitCode);
    if (w.failure)
        std::rethrow_exception(w.failure);
}

bool CLibraryTableLoad::IsJoined() const
{
    return m_worker->joined;
}
