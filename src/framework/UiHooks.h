#pragma once
#include <QString>
#include "framework/QuorBaseExport.h"
#include "framework/Types.h"

// Message-box styles and answers; callers combine and compare these values, so they never move.
enum : unsigned {
    kMbOk = 0x0, kMbOkCancel = 0x1, kMbAbortRetryIgnore = 0x2, kMbYesNoCancel = 0x3, kMbYesNo = 0x4, kMbRetryCancel = 0x5,
    kMbIconError = 0x10, kMbIconQuestion = 0x20, kMbIconWarning = 0x30, kMbIconInformation = 0x40,
    kMbDefButton2 = 0x100, kMbDefButton3 = 0x200,
    kMbTypeMask = 0xF, kMbIconMask = 0xF0,
};
enum : int { kIdOk = 1, kIdCancel = 2, kIdAbort = 3, kIdRetry = 4, kIdIgnore = 5, kIdYes = 6, kIdNo = 7 };

// What engine code needs of the user interface. The GUI installs the real
// implementation at start; tests install a scripted one.
class QUORBASE_API IQuorUi {
public:
    virtual ~IQuorUi();
    // Shows a message box and answers the button pressed.
    virtual int ShowMessage(const QString& text, const QString& caption, unsigned style) = 0;
    // Runs the modal dialog with the given resource id on the caller's data
    // (each dialog documents its data type); answers kIdOk or kIdCancel.
    virtual int RunDialog(int dialogId, void* data) = 0;
    // Ends the process; must not return.
    [[noreturn]] virtual void Exit(int code) = 0;
    // Opens an existing file with the program the desktop associates with
    // its kind and returns at once; false when nothing could be started.
    // The path is only ever handed over as a file, never as a command line.
    virtual bool OpenWithAssociatedProgram(const QString& path) = 0;
};

QUORBASE_API IQuorUi* QuorUi();
// Installs an implementation (not owned); null restores the console fallback.
QUORBASE_API void SetQuorUi(IQuorUi* ui);
// Installs an implementation for the calling thread alone, ahead of the
// process's (not owned); null removes it. A worker thread, which must not
// open a window, records what it would show through one.
QUORBASE_API void SetThreadQuorUi(IQuorUi* ui);

QUORBASE_API int QuorMessageBox(const QString& text, unsigned style = kMbOk, const QString& caption = {});
QUORBASE_API int QuorMessageBoxId(UINT stringId, unsigned style = kMbOk);
QUORBASE_API int QuorRunDialog(int dialogId, void* data);
// Help, data sheets, templates and exports open through this, never
// through a command line built from data.
QUORBASE_API bool QuorOpenWithAssociatedProgram(const QString& path);
// The same, and when nothing opened the file the user is told its name and
// its folder, so it can be found by hand (or, when it is not there, its path).
QUORBASE_API bool QuorOpenOrTellWhere(const QString& path);
inline constexpr UINT kMsgNothingOpenedFile = 40091;
// The one way the program ends itself outside the normal close.
[[noreturn]] QUORBASE_API void QuorExit(int code);
