#include "app/ui/QuorApplication.h"

#include <atomic>
#include <QDialog>
#include <QPointer>
#include <QtDebug>
#include "services/QuorError.h"
#include "app/ui/CodePageGuard.h"
#include "app/ui/DialogPlacement.h"
#include "app/ui/QuorDialog.h"
#include "services/GraphicsContext.h"

namespace {
std::atomic<int> g_reported{0};
} // namespace

CQuorApplication::CQuorApplication(int& argc, char** argv, const std::function<void()>& beforeFirstFont)
    : QApplication(argc, argv)
{
    if (beforeFirstFont)
        beforeFirstFont();
    // Dialogs and diagrams share one face, chosen by name: the layouts and
    // label offsets assume its metrics.
    setFont(CGraphicsContext::DialogFont());
}

CQuorApplication::~CQuorApplication() = default;

bool CQuorApplication::notify(QObject* receiver, QEvent* event)
{
    try {
        // After the dialog's own show handling (a message box takes its size
        // there) and before its window is mapped.
        if (event->type() == QEvent::Show && receiver->isWidgetType() && !event->spontaneous()) {
            if (auto* dialog = qobject_cast<QDialog*>(receiver); dialog && dialog->isWindow()) {
                if (qobject_cast<CQuorDialog*>(dialog))
                    CCodePageGuard::Ensure(dialog);
                const bool placedItself = dialog->testAttribute(Qt::WA_Moved);
                QPointer<QDialog> guard(dialog);
                const bool done = QApplication::notify(receiver, event);
                if (guard)
                    PlaceDialogOnScreen(dialog, placedItself);
                return done;
            }
        }
        return QApplication::notify(receiver, event);
    } catch (...) {
        ++g_reported;
        // A handler that throws again while its message box is up (a paint
        // handler, say) must not stack one box on another.
        static bool reporting = false;
        if (reporting) {
            qWarning("an exception escaped a handler while another was being reported");
            return false;
        }
        reporting = true;
        // The reporter swallows its own failures; the guard is for the
        // impossible, since nothing may leave this function.
        try {
            ReportCurrentException();
        } catch (...) {
        }
        reporting = false;
        return false;
    }
}

int CQuorApplication::ReportedCount()
{
    return g_reported;
}
