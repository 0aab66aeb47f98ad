#include "app/ui/QuorApplication.h"

#include <atomic>
#include <QtDebug>
#include "app/QuorError.h"
#include "views/GraphicsContext.h"

namespace {
std::atomic<int> g_reported{0};
} // namespace

CQuorApplication::CQuorApplication(int& argc, char** argv) : QApplication(argc, argv)
{
    // Dialogs and diagrams share one face, chosen by name: the layouts and
    // label offsets assume its metrics.
    setFont(CGraphicsContext::DialogFont());
}

CQuorApplication::~CQuorApplication() = default;

bool CQuorApplication::notify(QObject* receiver, QEvent* event)
{
    try {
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
