#pragma once
#include <QString>
#include "EngineExport.h"

// What an update handler decides for one command's menu item or button:
// enabled and checked. A record that no target touched stays unhandled, and
// the router then greys the item unless some target handles the command.
class QUORENGINE_API CCmdUI {
public:
    explicit CCmdUI(int id) : m_id(id) {}

    int GetId() const { return m_id; }
    void Enable(bool on = true)
    {
        m_enabled = on;
        m_touched = true;
    }
    // 0 unchecked, 1 checked.
    void SetCheck(int check = 1)
    {
        m_checked = check;
        m_touched = true;
    }
    // Why the item is grey, where the user looks (the status bar as the
    // pointer rests on it); empty for none.
    void SetStatusTip(const QString& text) { m_statusTip = text; }
    const QString& StatusTip() const { return m_statusTip; }
    bool IsEnabled() const { return m_enabled; }
    int GetCheck() const { return m_checked; }
    bool WasTouched() const { return m_touched; }

private:
    int m_id;
    bool m_enabled = true;
    int m_checked = 0;
    bool m_touched = false;
    QString m_statusTip;
};
