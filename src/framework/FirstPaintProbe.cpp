#include "framework/FirstPaintProbe.h"

#include <cstdio>
#include <QByteArray>
#include <QCoreApplication>
#include <QVariant>
#include <QEvent>

namespace {
// A window paints inside the delivery of its expose or update request, and
// its pixels go to the screen before that delivery returns. The probe
// delivers those events itself to see the return: a posted call queued
// before the paint (a dialog the start opens, say) would otherwise hold the
// line back past the moment the window was on the screen.
class CFirstPaintProbe : public QObject {
public:
    using QObject::QObject;

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (m_delivering) {
            if (event->type() == QEvent::Paint)
                m_painted = true;
            return false;
        }
        if (!watched->isWindowType() || (event->type() != QEvent::Expose && event->type() != QEvent::UpdateRequest))
            return false;
        m_delivering = true;
        QCoreApplication::sendEvent(watched, event);
        m_delivering = false;
        if (m_painted) {
            // The painted window's title: the measurement checks that it is
            // the window it means to time (the project it named, say). Read
            // as a property, since this library has no GUI classes.
            const QByteArray title = watched->property("title").toString().simplified().toUtf8();
            std::printf("first-paint %s\n", title.constData());
            std::fflush(stdout);
            QCoreApplication::instance()->removeEventFilter(this);
        }
        return true;
    }

private:
    bool m_delivering = false;
    bool m_painted = false;
};
} // namespace

void InstallFirstPaintProbe()
{
    QCoreApplication* app = QCoreApplication::instance();
    if (!app || qEnvironmentVariableIsEmpty("TESSARINE_FIRST_PAINT_PROBE"))
        return;
    app->installEventFilter(new CFirstPaintProbe(app));
}
