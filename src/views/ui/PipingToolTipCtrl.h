#pragma once
#include <QPointer>
#include <QRect>
#include <QString>
#include "GuiExport.h"

class QWidget;

// A tooltip with one tool whose rectangle and text follow the device under
// the mouse: the piping diagram names the device there.
class QUORGUI_API CPipingToolTipCtrl {
public:
    // Covers the rectangle of the window (client coordinates) with the
    // text; a tip already showing is only moved and renamed, not re-triggered.
    void ShowTip(QWidget* window, const QRect& rect, const QString& text);
    // A button press hides the tip.
    void RelayButtonDown();

    const QString& GetText() const { return m_text; }
    const QRect& GetRect() const { return m_rect; }
    QWidget* GetOwner() const { return m_owner; }
    bool HasTool() const { return m_hasTool; }
    // How many times the tip was brought up (not counting moves while shown).
    int ShowCount() const { return m_shows; }

private:
    QString m_text;
    QRect m_rect;
    QPointer<QWidget> m_owner;
    bool m_hasTool = false;
    int m_shows = 0;
};
