#pragma once
#include <QString>
#include "GuiExport.h"
#include "framework/UiHooks.h"

class QFontMetrics;
class QMessageBox;

// The user interface the program installs at start (InstallGuiHooks):
//   ShowMessage  a QMessageBox with the style's buttons (in the order OK,
//                Cancel / Abort, Retry, Ignore / Yes, No, Cancel / Retry,
//                Cancel), icon and default button (kMbDefButton2/3 pick the
//                second/third), run through QuorRunModal; answers kIdOk...
//                kIdNo. Closing without a button answers Cancel where the
//                style has it, else No, else Abort, else OK. An empty
//                caption shows the application's display name.
//   RunDialog    CDialogRegistry::Run with the active window as parent.
//   Exit         flushes the standard streams and ends the process with the
//                code at once (no close handlers, no static destructors).
//   OpenWithAssociatedProgram  hands the file to the desktop's opener
//                (RunOpener) and answers what the opener answered.
class QUORGUI_API CQuorGuiUi : public IQuorUi {
public:
    int ShowMessage(const QString& text, const QString& caption, unsigned style) override;
    int RunDialog(int dialogId, void* data) override;
    [[noreturn]] void Exit(int code) override;
    bool OpenWithAssociatedProgram(const QString& path) override;

    // The message box as ShowMessage builds it, for tests and for callers
    // that show it themselves; AnswerOf maps its outcome to kIdOk...kIdNo.
    static void SetUpMessageBox(QMessageBox& box, const QString& text, const QString& caption, unsigned style);
    // The text with every word wider than `width` pixels in `metrics` shown
    // with its middle elided. A message box wraps only between words (a path
    // also after each separator) and cut the rest of a longer one at its
    // edge: a long file name keeps its beginning and its end.
    static QString FitLongWords(const QString& text, const QFontMetrics& metrics, int width);
    // The widest a message box's text may be on the box's screen.
    static int MessageTextWidthLimit(const QMessageBox& box);
    static int AnswerOf(const QMessageBox& box, unsigned style);

    // The desktop's opener: the program named by TESSARINE_OPENER when set,
    // else xdg-open (open on macOS). It takes the file as its one argument.
    static QString OpenerProgram();
    // Starts the opener with the file as its argument (no shell between) and
    // waits at most waitMs for its exit, events still painting but no input
    // taken. Opened means it ended with status 0, or is still running when
    // the wait ends: an opener that runs the viewer in its own place ends
    // only when the viewer does. An opener that cannot start, crashes or
    // ends with another status opened nothing.
    static bool RunOpener(const QString& opener, const QString& path, int waitMs);
    static constexpr int kOpenerWaitMs = 5000;
    // Openers let go still running; each frees itself when it ends.
    static int OpenersStillRunning();
};
