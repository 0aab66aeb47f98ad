#pragma once
#include "controlviews/ui/DragScrollView.h"

class CEcController;
class CHubItem;
class CHubSkeleton;
class CHubToolbox;
class CObject;
class CSystemController;

// The LAN connection view: the document's LAN tree, built by drag and drop
// from its floating toolbox and edited with the mouse.
class QUORGUI_API CHUBView : public CDragScrollView {
    Q_OBJECT
public:
    enum : int { kMenuId = 398 };
    // The dialogs of the AutoCAD commands, registered by the AutoCAD output.
    enum : int { kAutoCadOutputDialog = 396, kAutoCadOptionDialog = 229 };

    explicit CHUBView(CQuorProjectDoc* doc, QWidget* parent = nullptr);
    ~CHUBView() override;

    void OnInitialUpdate();
    // The view repaints itself after its own changes; document updates are ignored.
    void OnUpdate(CObject*) {}

    void StartDrag(int kind, CSystemController* controller, CEcController* ecController);
    int CanDrop(QPoint client);
    // Why the last CanDrop refused; empty when it allowed the drop.
    const QString& RefusalText() const { return m_refusal; }

    // --- commands ---
    void OnRemove();
    void OnDetail();
    void OnOutputAutoCad();
    void OnOptionAutoCad();
    void ToggleFlag(int id);
    // The tree as a picture of its extent, white, without hints and selection; null when it cannot be made.
    QImage CreatePicture() override;
    static CMenuNode ComponentMenu();

    // --- state ---
    CHubToolbox* ToolBox() const { return m_toolBox; }
    CHubSkeleton* Tree() const;
    CHubItem* ItemAt(QPoint client) const;
    int DraggedKind() const { return m_draggedKind; }
    bool IsMoveMode() const { return m_moveMode; }
    bool IsPressed() const { return m_pressed; }
    int JaceLimit() const { return m_jaceLimit; }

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
    void ShowDragCursor(bool allowed);
    void ResetDrag();
    void DropNewItem(CHubItem* target);
    // The item dialog for a placed item; true when its edits were written back.
    bool EditItem(CHubItem* item);
    // Before a hub is given fewer ports: asks when an occupied port would go.
    bool ConfirmPortCut(const CHubItem* hub, int newKind) const;
    void RegisterCommands();

    bool m_pressed = false;
    bool m_moveMode = false;
    int m_draggedKind = -1;
    int m_jaceLimit = -1;
    CHubToolbox* m_toolBox = nullptr; // owned
    CSystemController* m_draggedController = nullptr;
    CEcController* m_draggedEc = nullptr;
    CHubItem* m_movingItem = nullptr;
    QString m_refusal;
};
