#pragma once
#include <functional>
#include "GuiExport.h"

class QDialog;

// Every modal dialog of the GUI (our forms, message boxes, file dialogs) is
// run through QuorRunModal, never through QDialog::exec directly, so tests
// can answer it without an event loop blocking.
//
//   int QuorRunModal(QDialog* dlg);
//     Without a handler: dlg->exec(). With a handler: the dialog is shown,
//     the handler runs (it may fill widgets and click buttons), the dialog
//     is hidden again and the handler's answer is returned; an answer of
//     CModalSeam::kDialogResult returns what the dialog itself ended with
//     (dlg->result(), e.g. after the handler clicked OK).
//   CModalSeam::Handler CModalSeam::SetHandler(std::function<int(QDialog*)>)
//     installs the test handler and returns the one it replaces (to restore);
//   CModalSeam::ClearHandler()  back to exec(). A handler may run nested
//     dialogs, which reach the handler again.
class QUORGUI_API CModalSeam {
public:
    using Handler = std::function<int(QDialog*)>;
    static constexpr int kDialogResult = -0x7fff0000;

    static Handler SetHandler(Handler handler);
    static void ClearHandler();
    static bool HasHandler();
};

QUORGUI_API int QuorRunModal(QDialog* dlg);
