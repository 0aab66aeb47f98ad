#pragma once
#include <functional>
#include <initializer_list>
#include <QHash>
#include "EngineExport.h"
#include "app/CmdUI.h"

// A command target: command handlers and update handlers by command id, as
// one message map. The router asks the targets in order; later issues add
// handlers to ids the menus already list.
class QUORENGINE_API CCmdTarget {
public:
    using Handler = std::function<void(int id)>;
    using UpdateHandler = std::function<void(CCmdUI&)>;

    virtual ~CCmdTarget();

    // Runs the handler of the id; false when this target has none.
    bool OnCmdMsg(int id);
    // Runs the update handler of the id; false when this target has none.
    bool OnUpdateCmdUI(CCmdUI& ui);
    bool HasCommandHandler(int id) const { return m_handlers.contains(id); }
    bool HasUpdateHandler(int id) const { return m_updates.contains(id); }

    void OnCommand(int id, Handler handler);
    void OnCommand(std::initializer_list<int> ids, const Handler& handler);
    void OnUpdateUI(int id, UpdateHandler handler);
    void OnUpdateUI(std::initializer_list<int> ids, const UpdateHandler& handler);
    void RemoveCommand(int id);

private:
    QHash<int, Handler> m_handlers;
    QHash<int, UpdateHandler> m_updates;
};
