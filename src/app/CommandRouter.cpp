/*
 * Turns a command id into a call on one of several targets. Every request first resolves the
 * sources to the targets present at that moment, in the order they were added, and the first match
 * wins. Posted commands take the same path, but only when the event loop reaches them.
 */
#include "app/CommandRouter.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QPointer>
#include "app/CmdTarget.h"

void CCommandRouter::AddTarget(TargetSource source)
{
    m_sources.push_back(std::move(source));
}

void CCommandRouter::AddTarget(CCmdTarget* target)
{
    // Only the pointer is kept, so the target must outlive the router's use of it.
    m_sources.push_back([target] { return target; });
}

std::vector<CCmdTarget*> CCommandRouter::CurrentTargets() const
{
    std::vector<CCmdTarget*> targets;
    for (const TargetSource& source : m_sources) {
        if (CCmdTarget* t = source())
            targets.push_back(t);
    }
    return targets;
}

bool CCommandRouter::Execute(int id)
{
    for (CCmdTarget* t : CurrentTargets()) {
        if (t->HasCommandHandler(id))
            return t->OnCmdMsg(id);
    }
    return false;
}

void CCommandRouter::Update(CCmdUI& ui)
{
    // Resolved once, so both passes below see the same targets.
    const std::vector<CCmdTarget*> targets = CurrentTargets();
    bool handled = false;
    for (CCmdTarget* t : targets)
        handled = handled || t->HasCommandHandler(ui.GetId());
    if (!handled) {
        // An update handler can enable only what something runs: never a dead item.
        ui.Enable(false);
        return;
    }
    for (CCmdTarget* t : targets) {
        // An update handler that ran without setting a state leaves the item enabled, and later
        // targets are not asked.
        if (t->OnUpdateCmdUI(ui)) {
            if (!ui.WasTouched())
                ui.Enable(true);
            return;
        }
    }
    ui.Enable(true);
}

bool CCommandRouter::IsEnabled(int id)
{
    CCmdUI ui(id);
    Update(ui);
    return ui.IsEnabled();
}

bool CCommandRouter::IsHandled(int id)
{
    for (CCmdTarget* t : CurrentTargets()) {
        if (t->HasCommandHandler(id))
            return true;
    }
    return false;
}

void CCommandRouter::Post(int id)
{
    // The target is chosen when the call runs, not now. The router itself is captured unguarded
    // and must still exist then.
    QuorPostCall(m_receiver ? m_receiver : QCoreApplication::instance(), [this, id] { Execute(id); });
}

void QuorPostCall(QObject* receiver, std::function<void()> call)
{
    if (!receiver)
        return;
    // The guard turns null if the receiver is destroyed before the call runs.
    QPointer<QObject> guard(receiver);
    QMetaObject::invokeMethod(
        receiver,
        [guard, call = std::move(call)] {
            if (guard)
                call();
        },
        Qt::QueuedConnection);
}
