#pragma once
// Control systems with controllers of the reference catalogue, and mouse
// events sent straight to a view's viewport (a drag holds the mouse there,
// so its moves may lie outside the client area).
#include <memory>
#include <QCoreApplication>
#include <QMouseEvent>
#include <QStringList>
#include <QWidget>

#include "support/ShellFixture.h"
#include "control/SystemController.h"

namespace cvtest {

// The texts of the messages shown so far, in order.
inline QStringList Said(const CScriptedUi& ui)
{
    QStringList said;
    for (const auto& m : ui.messages)
        said << m.text;
    return said;
}

// Models of the reference catalogue by catalogue kind.
inline const char* ModelOfKind(int kind)
{
    switch (kind) {
    case 32: return "R-50E";
    case 33: return "RA-50D";
    case 79: return "DI-150R";
    case 82: return "DE-50";
    case 83: return "ZI-50VIR";
    case 105: return "DE-200";
    case 130: return "RE-50";
    case 218: return "DE-200A";
    case 219: return "KAX-YG50ECA";
    default: return "";
    }
}

inline std::unique_ptr<CSystemController> Controller(int kind)
{
    auto c = std::make_unique<CSystemController>();
    c->m_strModel = QLatin1String(ModelOfKind(kind));
    return c;
}

// A new control system of the name whose one controller is of the kind.
inline CSystemController* AddControlSystem(CQuorProjectDoc* doc, const char* name, int kind)
{
    doc->AddControlSystem(QLatin1String(name));
    CProject* p = doc->GetCurrentProject();
    p->m_systems.clear();
    return p->AppendSystemController(Controller(kind));
}

inline void SendMouse(QWidget* w, QEvent::Type type, QPoint pos, Qt::MouseButton button = Qt::LeftButton)
{
    const Qt::MouseButtons buttons = type == QEvent::MouseButtonRelease || type == QEvent::MouseMove
                                         ? Qt::MouseButtons(type == QEvent::MouseMove ? button : Qt::NoButton)
                                         : Qt::MouseButtons(button);
    QMouseEvent e(type, QPointF(pos), w->mapToGlobal(QPointF(pos)), type == QEvent::MouseMove ? Qt::NoButton : button,
                  buttons, Qt::NoModifier);
    QCoreApplication::sendEvent(w, &e);
}

inline void Press(QWidget* w, QPoint p, Qt::MouseButton b = Qt::LeftButton) { SendMouse(w, QEvent::MouseButtonPress, p, b); }
inline void Move(QWidget* w, QPoint p) { SendMouse(w, QEvent::MouseMove, p); }
inline void Release(QWidget* w, QPoint p) { SendMouse(w, QEvent::MouseButtonRelease, p); }
inline void DoubleClick(QWidget* w, QPoint p)
{
    SendMouse(w, QEvent::MouseButtonPress, p);
    SendMouse(w, QEvent::MouseButtonRelease, p);
    SendMouse(w, QEvent::MouseButtonDblClick, p);
    SendMouse(w, QEvent::MouseButtonRelease, p);
}

} // namespace cvtest
