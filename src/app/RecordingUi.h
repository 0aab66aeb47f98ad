#pragma once
#include <vector>
#include <QString>
#include "framework/UiHooks.h"

// Leaves work on a worker where it asked to end the program; its code is kept.
struct ExitOfWorker {
    int code;
};

// A worker's user interface: keeps the messages for the calling thread to
// show later, in the same order. OK boxes are answered now as the user must
// answer them; anything else the user would have to decide is answered
// "cancel" and noted, so the caller can tell the answer was not theirs.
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
