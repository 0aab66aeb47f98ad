#pragma once
#include "controlviews/EcAssignmentLayout.h"
#include "controlviews/ui/DragScrollView.h"

class CEcController;
class CEcToolBoxDlg;
class CObject;
class CSystemController;

// The EC assignment view: one row per entry of the document with its RZ
// adapter and expansion controllers, edited with the mouse and from its
// floating toolbox.
class QUORGUI_API CECPlaceView : public CDragScrollView {
    Q_OBJECT
public:
    enum : int { kMenuId = 397 };

    explicit CECPlaceView(CQuorProjectDoc* doc, QWidget* parent = nullptr);
    ~CECPlaceView() override;

    // Display flags from the settings, scroll size, toolbox placed and shown.
    void OnInitialUpdate();
    // Every document update rebuilds the toolbox list.
    void OnUpdate(CObject* hint);

    // A drag from the toolbox: kind 0 to 4, the listed controller or none.
    void BeginDrag(int kind, CSystemController* controller);
    int CanDropAt(QPoint client) const;
    // Why a drop at the point is refused; null where it is allowed, empty
    // where no rule has words for it.
    QString RefusalAt(QPoint client) const;

    // --- commands ---
    void OnRemove();
    void OnDetail();
    void ToggleFlag(int id);
    // The picture of the exports (685 x 105 n + 65, white, no drop boxes); null when it cannot be made.
    QImage CreatePicture() override;
    // Only the drop hint without entries: nothing to export.
    bool HasPicture() const override { return !Entries().empty(); }
    // No control system of the document has an expansion controller: the
    // view says one is needed where it would ask for a drop.
    bool IsExpansionControllerMissing() const;
    // The Component popup of the view's menu.
    static CMenuNode ComponentMenu();

    // --- state ---
    CEcToolBoxDlg* ToolBox() const { return m_toolBox; }
    CEcController* SelectedEntry() const { return m_selEntry; }
    CSystemController* SelectedExpansion() const { return m_selExpansion; }
    CSystemController* SelectedAdapter() const { return m_selAdapter; }
    bool HasSelection() const { return m_selEntry || m_selExpansion || m_selAdapter; }
    int DragKind() const { return m_dragKind; }
    CSystemController* DraggedController() const { return m_dragged; }
    bool IsMoving() const { return m_moving; }
    bool IsPendingMove() const { return m_pendingMove; }
    const CEcAssignmentLayout::Flags& Flags() const { return m_flags; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    bool ValidateDocument() override;
    void OnHold() override;
    void ShowDragCursorAt(QPoint client) override;
    QWidget* FloatingToolbox() const override;

private:
    const std::vector<CEcController*>& Entries() const;
    CEcAssignmentLayout Layout() const;
    void ClearSelection();
    // Selects the first hit at the point; ownerOnly leaves out expansion controllers without an owner.
    bool SelectAt(QPoint client, bool ownerOnly = false);
    void EndDrag();
    void DropFromToolbox(QPoint client);
    // The dialogs of a double-click and of Detail on the selection.
    void EditSelection(bool fromDetail);
    void RegisterCommands();

    CEcController* m_selEntry = nullptr;
    CSystemController* m_selExpansion = nullptr;
    CSystemController* m_selAdapter = nullptr;
    CEcAssignmentLayout::Flags m_flags;
    int m_dragKind = 0;
    CSystemController* m_dragged = nullptr;
    bool m_moving = false;
    bool m_pendingMove = false;
    CEcToolBoxDlg* m_toolBox = nullptr; // owned
};
