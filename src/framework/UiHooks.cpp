/*
 * Routes messages, dialogs, file opening and process exit to one replaceable user-interface
 * object. QuorUi picks it per call: the calling thread's own implementation first, then the
 * process-wide one, then a console fallback that needs no setup. The free functions below go
 * through that choice, so code that reports something need not know whether a window exists.
 * Neither installed pointer is owned, so an implementation must stay alive until it is replaced or
 * removed.
 */
#include "framework/UiHooks.h"
#include "framework/StringTable.h"

#include <cstdio>
#include <cstdlib>
#include <QDir>
#include <QFileInfo>

IQuorUi::~IQuorUi() = default;

namespace {
// "FileNotFound Error\n\n%s"
constexpr UINT kMsgFileNotFoundAt = 40000;

// Without a GUI (command-line tools) messages go to stderr, questions answer
// with the default button and dialogs are cancelled.
class ConsoleUi final : public IQuorUi {
public:
    int ShowMessage(const QString& text, const QString& caption, unsigned style) override
    {
        std::fprintf(stderr, "%s%s%s\n", qPrintable(caption), caption.isEmpty() ? "" : ": ", qPrintable(text));
        // The low four bits hold the button set, so icon and default-button flags do not disturb
        // the choice: kMbYesNo | kMbDefButton2 is 0x104, masks to 4 and answers kIdNo.
        switch (style & kMbTypeMask) {
        case kMbYesNo:
        case kMbYesNoCancel:
            return (style & kMbDefButton2) ? kIdNo : kIdYes;
        case kMbRetryCancel:
            // Cancel, not Retry, so that a caller which repeats on kIdRetry leaves its loop when
            // nobody is there to answer.
            return kIdCancel;
        case kMbAbortRetryIgnore:
            return kIdAbort;
        default:
            return kIdOk;
        }
    }
    int RunDialog(int, void*) override { return kIdCancel; }
    [[noreturn]] void Exit(int code) override
    {
        std::fflush(nullptr);
        std::exit(code);
    }
    // A command-line tool has no desktop to hand files to.
    bool OpenWithAssociatedProgram(const QString&) override { return false; }
};

ConsoleUi g_console;
// A plain pointer without a lock: install the implementation while no other thread can be calling
// QuorUi.
IQuorUi* g_ui = nullptr;
thread_local IQuorUi* t_ui = nullptr;
} // namespace

IQuorUi* QuorUi()
{
    if (t_ui)
        return t_ui;
    return g_ui ? g_ui : &g_console;
}

void SetQuorUi(IQuorUi* ui)
{
    g_ui = ui;
}

void SetThreadQuorUi(IQuorUi* ui)
{
    t_ui = ui;
}

int QuorMessageBox(const QString& text, unsigned style, const QString& caption)
{
    // The argument order changes here: callers give style before caption, the interface takes
    // caption before style.
    return QuorUi()->ShowMessage(text, caption, style);
}

int QuorMessageBoxId(UINT stringId, unsigned style)
{
    return QuorUi()->ShowMessage(LoadQuorString(stringId), QString(), style);
}

int QuorRunDialog(int dialogId, void* data)
{
    return QuorUi()->RunDialog(dialogId, data);
}

bool QuorOpenWithAssociatedProgram(const QString& path)
{
    // An empty path counts as not opened and never reaches the implementation.
    if (path.isEmpty())
        return false;
    return QuorUi()->OpenWithAssociatedProgram(path);
}

bool QuorOpenOrTellWhere(const QString& path)
{
    // The file is examined only after opening failed, to choose between two messages. Both of
    // those paths return false, so false means not opened, and the user has already been told.
    if (QuorOpenWithAssociatedProgram(path))
        return true;
    const QFileInfo info(path);
    // isFile is false for a folder too, so a folder that could not be opened gets the not-found
    // message.
    if (!info.isFile()) {
        QuorMessageBox(LoadQuorString(kMsgFileNotFoundAt).replace(QLatin1String("%s"),
                                                                  QDir::toNativeSeparators(info.absoluteFilePath())),
                       kMbOk);
        return false;
    }
    // The two-argument arg fills both places in one pass, so a file name that itself contains "%1"
    // or "%2" is left as it is.
    QuorMessageBox(LoadQuorString(kMsgNothingOpenedFile)
                       .arg(info.fileName(), QDir::toNativeSeparators(info.absolutePath())),
                   kMbOk | kMbIconInformation);
    return false;
}

void QuorExit(int code)
{
    QuorUi()->Exit(code);
    std::abort(); // an implementation that returns breaks the contract
}
