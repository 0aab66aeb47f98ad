#pragma once
#include <QAbstractScrollArea>
#include <QBasicTimer>
#include <QImage>
#include "GuiExport.h"
#include "app/CmdTarget.h"
#include "app/ui/MenuNode.h"
#include "framework/Geometry.h"

class CQuorProjectDoc;

// What the EC and LAN views share: a white scrolling picture of the
// document, drags from a floating toolbox with a drag cursor and
// auto-scroll, a press held to pick up what it is on, the picture commands
// and the popup of their menu's Component entry.
class QUORGUI_API CDragScrollView : public QAbstractScrollArea, public CCmdTarget {
    Q_OBJECT
public:
    enum : int { kHoldTimer = 0xFFFE, kScrollTimer = 0xFFFF };
    enum : int { kComponentPopup = 2 };

    // A tick of the hold (0xFFFE) or auto-scroll (0xFFFF) timer.
    void OnTimerTick(int id);

    // --- commands ---
    // Checks the document and says so when it passes.
    void OnCheckSystem();
    // The picture to a file or the clipboard, after the document's check;
    // a view with nothing to show says so and writes nothing.
    void OnExportImage();
    void OnCopy();
    // The picture of the exports; null when it cannot be made.
    virtual QImage CreatePicture() = 0;
    // Whether the picture would show anything of the document.
    virtual bool HasPicture() const { return true; }

    // --- state ---
    bool IsDragging() const { return m_dragging; }
    bool IsHoldTimerActive() const { return m_holdTimer.isActive(); }
    bool IsAutoScrolling() const { return m_autoScroll; }
    QSize ScrollSize() const { return m_total; }
    // The id of the cursor the last mouse move showed (0: the arrow).
    int CursorId() const { return m_cursorId; }

protected:
    CDragScrollView(CQuorProjectDoc* doc, QWidget* parent);

    // The check of the picture commands; false when the document fails it.
    virtual bool ValidateDocument() = 0;
    // The press was held: the view may pick up what it is on.
    virtual void OnHold() = 0;
    // The drag cursor for the pointer at the client point.
    virtual void ShowDragCursorAt(QPoint client) = 0;
    // The view's floating toolbox; null when it has none.
    virtual QWidget* FloatingToolbox() const { return nullptr; }
    // Whether the client point lies on the shown toolbox, which floats over
    // the view: a drag let go there was taken back.
    bool OverToolbox(QPoint client) const;

    void mouseMoveEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void timerEvent(QTimerEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;

    CPoint ToView(QPoint client) const;
    void SetScrollSize(int width, int height);
    void UpdateScrollBars();
    // The view cursor of the id (0: the arrow).
    void SetDragCursor(int id, bool allowed);
    void UpdateAutoScroll();
    void StopAutoScroll();
    void MarkModified();
    // The Component popup of the menu bar of the id, empty when it has none.
    static CMenuNode ComponentPopupOf(int menuId);
    // Shows the popup and runs the command chosen.
    void RunPopup(const CMenuNode& node, QPoint global);

    CQuorProjectDoc* m_doc;
    bool m_dragging = false;
    bool m_autoScroll = false;
    int m_cursorId = 0;
    QPoint m_lastClient;
    QSize m_total{100, 100};
    QBasicTimer m_holdTimer;
    QBasicTimer m_scrollTimer;
};
