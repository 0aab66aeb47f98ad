/*
 * Keeps two independent tables by command id, one for running a command and one for updating its
 * menu item. A look-up that finds nothing answers false, which lets the caller try another target.
 * Registering an id again replaces its earlier handler.
 */
#include "app/CmdTarget.h"

#include "services/WaitCursor.h"

CCmdTarget::~CCmdTarget() = default;

bool CCmdTarget::OnCmdMsg(int id)
{
    const auto it = m_handlers.constFind(id);
    if (it == m_handlers.constEnd())
        return false;
    // A copy: the handler may replace its own entry.
    const Handler handler = it.value();
    // Lives until the handler has returned, so the wait cursor covers the whole command.
    const CWaitCursor busy;
    handler(id);
    return true;
}

bool CCmdTarget::OnUpdateCmdUI(CCmdUI& ui)
{
    const auto it = m_updates.constFind(ui.GetId());
    if (it == m_updates.constEnd())
        return false;
    // Copied for the same reason as the command handler: the entry may change during the call.
    const UpdateHandler handler = it.value();
    handler(ui);
    return true;
}

void CCmdTarget::OnCommand(int id, Handler handler)
{
    m_handlers.insert(id, std::move(handler));
}

void CCmdTarget::OnCommand(std::initializer_list<int> ids, const Handler& handler)
{
    for (int id : ids)
        m_handlers.insert(id, handler);
}

void CCmdTarget::OnUpdateUI(int id, UpdateHandler handler)
{
    m_updates.insert(id, std::move(handler));
}

void CCmdTarget::OnUpdateUI(std::initializer_list<int> ids, const UpdateHandler& handler)
{
    for (int id : ids)
        m_updates.insert(id, handler);
}

void CCmdTarget::RemoveCommand(int id)
{
    m_handlers.remove(id);
    m_updates.remove(id);
}
