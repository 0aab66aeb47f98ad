#include "app/QuorApplication.h"

#include <atomic>
#include "app/engine/QuorError.h"

namespace {
std::atomic<int> g_reported{0};
} // namespace

CQuorApplication::CQuorApplication(int& argc, char** argv) : QApplication(argc, argv)
{
}

CQuorApplication::~CQuorApplication() = default;

bool CQuorApplication::notify(QObject* receiver, QEvent* event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        ++g_reported;
        // The reporter swallows its own failures; the guard is for the
        // impossible, since nothing may leave this function.
        try {
            ReportCurrentException();
        } catch (...) {
        }
        return false;
    }
}

int CQuorApplication::ReportedCount()
{
    return g_reported;
}
