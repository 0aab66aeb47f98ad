#pragma once
#include <QAbstractScrollArea>
#include <QBasicTimer>
#include <QImage>
#include <QPointer>
#include "GuiExport.h"
#include "app/CmdTarget.h"
#include "app/ui/MenuNode.h"
#include "controlviews/EcAssignmentLayout.h"

class CEcController;
class CEcToolBoxDlg;
class CObject;
class CQuorProjectDoc;
class CSystemController;

// The EC assignment view: one row per entry of the document with its RZ
// adapter and expansion controllers, edited with the mouse and from its
// floating toolbox.
class QUORGUI_API CECPlaceView : public QAbstractScrollArea, public CCmdTarget {
    Q_OBJECT
public:
    enum : int { kHoldTimer = 0xFFFE, kScrollTimer = 0xFFFF };
    enum : int { kMenuId = 397, kComponentPopup = 2 };

    explicit CECPlaceView(CQuorProjectDoc* doc, QWidget* parent = nullptr);
    ~CECPlaceView() override;

    // Display flags from the settings, scroll size, toolbox placed and shown.
    void OnInitialUpdate();
    // Every document update rebuilds the toolbox list.
    void OnUpdate(CObject* hint);

    // A drag from the toolbox: kind 0 to 4, the listed controller or none.
    void BeginDrag(int kind, CSystemController* controller);
    int CanDropAt(QPoint client) const;
    // A tick of the hold (0xFFFE) or auto-scroll (0xFFFF) timer.
    void OnTimerTick(int id);

    // --- commands ---
    void OnCheckSystem();
    void OnExportImage();
    void OnCopy();
    void OnRemove();
    void OnDetail();
    void ToggleFlag(int id);
    // The picture of the exports (685 x 105 n + 65, white, no drop boxes); null when it cannot be made.
    QImage CreatePicture() const;
    // The Component popup of the view's menu.
    static CMenuNode ComponentMenu();

    // --- state ---
    CEcToolBoxDlg* ToolBox() const { return m_toolBox; }
    CEcController* SelectedEntry() const { return m_selEntry; }
    CSystemController* SelectedExpansion() const { return m_selExpansion; }
    CSystemController* SelectedAdapter() const { return m_selAdapter; }
    bool HasSelection() const { return m_selEntry || m_selExpansion || m_selAdapter; }
    bool IsDragging() const { return m_dragging; }
    int DragKind() const { return m_dragKind; }
    CSystemController* DraggedController() const { return m_dragged; }
    bool IsMoving() const { return m_moving; }
    bool IsPendingMove() const { return m_pendingMove; }
    bool IsHoldTimerActive() const { return m_holdTimer.isActive(); }
    bool IsAutoScrolling() const { return m_autoScroll; }
    const CEcAssignmentLayout::Flags& Flags() const { return m_flags; }
    QSize ScrollSize() const { return m_total; }
    // The id of the cursor the last mouse move showed (0: the arrow).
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
    const std::vector<CEcController*>& Entries() const;
    CEcAssignmentLayout Layout() const { return CEcAssignmentLayout(Entries()); }
    CPoint ToView(QPoint client) const;
    void ClearSelection();
    // Selects the first hit at the point; ownerOnly leaves out expansion controllers without an owner.
    bool SelectAt(QPoint client, bool ownerOnly = false);
    void SetScrollSize(CSize size);
    void UpdateScrollBars();
    void ShowDragCursor(QPoint client);
    void UpdateAutoScroll();
    void StopAutoScroll();
    void EndDrag();
    void DropFromToolbox(QPoint client);
    // The dialogs of a double-click and of Detail on the selection.
    void EditSelection(bool fromDetail);
    void MarkModified();
    void RegisterCommands();

    CQuorProjectDoc* m_doc;
    CEcController* m_selEntry = nullptr;
    CSystemController* m_selExpansion = nullptr;
    CSystemController* m_selAdapter = nullptr;
    CEcAssignmentLayout::Flags m_flags;
    bool m_dragging = false;
    int m_dragKind = 0;
    CSystemController* m_dragged = nullptr;
    bool m_moving = false;
    bool m_pendingMove = false;
    bool m_autoScroll = false;
    int m_cursorId = 0;
    QPoint m_lastClient;
    QSize m_total{100, 100};
    QBasicTimer m_holdTimer;
    QBasicTimer m_scrollTimer;
    CEcToolBoxDlg* m_toolBox = nullptr; // owned
};
