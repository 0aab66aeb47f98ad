#include "framework/FirstPaintProbe.h"

#include <cstdio>
#include <QCoreApplication>
#include <QEvent>
#include <QTimer>

namespace {
class CFirstPaintProbe : public QObject {
public:
    using QObject::QObject;

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && !m_seen) {
            m_seen = true;
            // After the paint pass that carries this event, flush included.
            QTimer::singleShot(0, [] {
                std::fputs("first-paint\n", stdout);
                std::fflush(stdout);
            });
            QCoreApplication::instance()->removeEventFilter(this);
        }
        return QObject::eventFilter(watched, event);
    }

private:
    bool m_seen = false;
};
} // namespace

void InstallFirstPaintProbe()
{
    QCoreApplication* app = QCoreApplication::instance();
    if (!app || qEnvironmentVariableIsEmpty("TESSARINE_FIRST_PAINT_PROBE"))
        return;
    app->installEventFilter(new CFirstPaintProbe(app));
}
