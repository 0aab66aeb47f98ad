/*
 * Runs a dialog either through its own event loop or through a replaceable handler kept in one
 * function-local static.
 */
#include "app/ui/ModalSeam.h"

#include <QDialog>
#include <QPointer>
#include "services/WaitCursor.h"

namespace {
CModalSeam::Handler& SeamHandler()
{
    static CModalSeam::Handler handler;
    return handler;
}
} // namespace

CModalSeam::Handler CModalSeam::SetHandler(Handler handler)
{
    Handler previous = std::move(SeamHandler());
    SeamHandler() = std::move(handler);
    return previous;
}

void CModalSeam::ClearHandler()
{
    SeamHandler() = nullptr;
}

bool CModalSeam::HasHandler()
{
    return bool(SeamHandler());
}

int QuorRunModal(QDialog* dlg)
{
    if (!dlg)
        return QDialog::Rejected;
    const CModalCursor arrow;
    if (!SeamHandler())
        return dlg->exec();
    // A copy: the handler may replace itself while it runs.
    const CModalSeam::Handler handler = SeamHandler();
    // The handler may delete the dialog; the guard then turns null and the dialog is not touched
    // again.
    QPointer<QDialog> guard(dlg);
    // Clears a result left from an earlier run, so a handler that ends nothing yields Rejected.
    dlg->setResult(QDialog::Rejected);
    dlg->show();
    int answer = handler(dlg);
    if (!guard)
        return answer == CModalSeam::kDialogResult ? int(QDialog::Rejected) : answer;
    if (answer == CModalSeam::kDialogResult)
        answer = dlg->result();
    dlg->hide();
    return answer;
}
