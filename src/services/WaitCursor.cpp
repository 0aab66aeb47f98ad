/*
 * Pushes an override cursor in each constructor and pops it in the destructor, so nested objects
 * must end in the reverse order of their creation.
 */
#include "services/WaitCursor.h"

#include <QCursor>
#include <QGuiApplication>

CWaitCursor::CWaitCursor() : m_shown(qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr)
{
    if (m_shown)
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
}

CWaitCursor::~CWaitCursor()
{
    // Pops only what this object pushed, and only while an application still exists.
    if (m_shown && QCoreApplication::instance())
        QGuiApplication::restoreOverrideCursor();
}

CModalCursor::CModalCursor()
    : m_shown(qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr
              && QGuiApplication::overrideCursor() != nullptr)
{
    if (m_shown)
        QGuiApplication::setOverrideCursor(Qt::ArrowCursor);
}

CModalCursor::~CModalCursor()
{
    if (m_shown && QCoreApplication::instance())
        QGuiApplication::restoreOverrideCursor();
}
