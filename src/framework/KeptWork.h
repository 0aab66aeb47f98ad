#pragma once
#include <exception>
#include <functional>
#include <thread>
#include <vector>
#include <QString>
#include "framework/UiHooks.h"

// Work done on a worker for the start: what it would show is kept and shown
// later by the thread that waits for it, in the same order, and its end of
// the program and its exception come out there too.

// Leaves work on a worker where it asked to end the program; its code is kept.
struct ExitOfWorker {
    int code;
};

// A worker's user interface: keeps the messages. OK boxes are answered now
// as the user must answer them; anything else the user would have to decide
// is answered "cancel" and noted, so the caller can tell the answer was not
// theirs.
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
        if ((style & kMbTypeMask) == kMbOk)
            return kIdOk;
        askedUser = true;
        return kIdCancel;
    }
    int RunDialog(int, void*) override
    {
        askedUser = true;
        return kIdCancel;
    }
    [[noreturn]] void Exit(int code) override { throw ExitOfWorker{code}; }
    bool OpenWithAssociatedProgram(const QString&) override { return false; }

    // Shows the kept messages through the calling thread's interface.
    void Show() const
    {
        for (const Message& m : messages)
            QuorMessageBox(m.text, m.style, m.caption);
    }

    std::vector<Message> messages;
    bool askedUser = false;
};

// One piece of work run under a recording interface, and how it ended.
struct CKeptWork {
    CRecordingUi ui;
    bool exitAsked = false;
    int exitCode = 0;
    std::exception_ptr failure;

    // Runs work with the calling thread's interface set to ui.
    void Run(const std::function<void()>& work)
    {
        SetThreadQuorUi(&ui);
        try {
            work();
        } catch (const ExitOfWorker& e) {
            exitAsked = true;
            exitCode = e.code;
        } catch (...) {
            failure = std::current_exception();
        }
        SetThreadQuorUi(nullptr);
    }
    bool Ended() const { return exitAsked || failure; }
    // On the waiting thread: shows the kept messages, then ends the program
    // or throws as the work did.
    void GiveOut() const
    {
        ui.Show();
        if (exitAsked)
            QuorExit(exitCode);
        if (failure)
            std::rethrow_exception(failure);
    }
};

// A worker thread started at most once. Its join waits for it, or does the
// work on the joining thread when it never started.
class CStartWorker {
public:
    explicit CStartWorker(std::function<void()> work) : m_work(std::move(work)) {}
    ~CStartWorker()
    {
        if (m_thread.joinable())
            m_thread.join();
    }
    CStartWorker(const CStartWorker&) = delete;
    CStartWorker& operator=(const CStartWorker&) = delete;

    void Start()
    {
        if (!m_thread.joinable() && !m_joined)
            m_thread = std::thread(m_work);
    }
    // True on the first call only.
    bool Join()
    {
        if (m_joined)
            return false;
        m_joined = true;
        if (m_thread.joinable())
            m_thread.join();
        else
            m_work();
        return true;
    }
    bool IsJoined() const { return m_joined; }
    // Waits for the thread if it was started; never runs the work.
    void Wait()
    {
        if (m_thread.joinable())
            m_thread.join();
    }

private:
    std::function<void()> m_work;
    std::thread m_thread;
    bool m_joined = false;
};
