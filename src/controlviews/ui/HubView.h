#pragma once
#include <QAbstractScrollArea>
#include <QBasicTimer>
#include <QImage>
#include <QPointer>
#include "GuiExport.h"
#include "app/CmdTarget.h"
#include "app/ui/MenuNode.h"
#include "framework/Geometry.h"

class CEcController;
class CHubItem;
class CHubSkeleton;
class CHubToolbox;
class CObject;
class CQuorProjectDoc;
class CSystemController;

// The LAN connection view: the document's LAN tree, built by drag and drop
// from its floating toolbox and edited with the mouse.
class QUORGUI_API CHUBView : public QAbstractScrollArea, public CCmdTarget {
    Q_OBJECT
public:
    enum : int { kHoldTimer = 0xFFFE, kScrollTimer = 0xFFFF };
    enum : int { kMenuId = 398, kComponentPopup = 2 };
    // The dialogs of the AutoCAD commands, registered by the AutoCAD output.
    enum : int { kAutoCadOutputDialog = 396, kAutoCadOptionDialog = 229 };

    explicit CHUBView(CQuorProjectDoc* doc, QWidget* parent = nullptr);
    ~CHUBView() override;

    void OnInitialUpdate();
    // The view repaints itself after its own changes; document updates are ignored.
    void OnUpdate(CObject*) {}

    void StartDrag(int kind, CSystemController* controller, CEcController* ecController);
    int CanDrop(QPoint client);
    void OnTimerTick(int id);

    // --- commands ---
    void OnCheckSystem();
    void OnExportImage();
    void OnCopy();
    void OnRemove();
    void OnDetail();
    void OnOutputAutoCad();
    void OnOptionAutoCad();
    void ToggleFlag(int id);
    // The tree as a picture of its extent, white, without hints and selection; null when it cannot be made.
    QImage CreatePicture();
    static CMenuNode ComponentMenu();

    // --- state ---
    CHubToolbox* ToolBox() const { return m_toolBox; }
    CHubSkeleton* Tree() const;
    CHubItem* ItemAt(QPoint client) const;
    bool IsDragging() const { return m_dragging; }
    int DraggedKind() const { return m_draggedKind; }
    bool IsMoveMode() const { return m_moveMode; }
    bool IsPressed() const { return m_pressed; }
    bool IsHoldTimerActive() const { return m_holdTimer.isActive(); }
    bool IsAutoScrolling() const { return m_autoScroll; }
    int JaceLimit() const { return m_jaceLimit; }
    int CursorId() const { return m_cursorId; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void timerEvent(QTimerEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    CPoint ToView(QPoint client) const;
    void UpdateScrollBars();
    void SetScrollSize(int width, int height);
    void ShowDragCursor(bool allowed);
    void UpdateAutoScroll();
    void StopAutoScroll();
    void ResetDrag();
    void DropNewItem(CHubItem* target);
    // The item dialog for a placed item; true when its edits were written back.
    bool EditItem(CHubItem* item);
    // Before a hub is given fewer ports: asks when an occupied port would go.
    bool ConfirmPortCut(const CHubItem* hub, int newKind) const;
    void MarkModified();
    void RegisterCommands();

    CQuorProjectDoc* m_doc;
    bool m_dragging = false;
    bool m_autoScroll = false;
    bool m_pressed = false;
    bool m_moveMode = false;
    int m_draggedKind = -1;
    int m_jaceLimit = -1;
    CHubToolbox* m_toolBox = nullptr; // owned
    CSystemController* m_draggedController = nullptr;
    CEcController* m_draggedEc = nullptr;
    CHubItem* m_movingItem = nullptr;
    int m_cursorId = 0;
    QPoint m_lastClient;
    QSize m_total{100, 100};
    QBasicTimer m_holdTimer;
    QBasicTimer m_scrollTimer;
};
