#pragma once
#include <functional>
#include <QListWidget>
#include "GuiExport.h"
#include "app/CmdTarget.h"
#include "app/ui/MenuNode.h"

class CObject;
class CQuorProjectDoc;

// The list of centralized-control systems in the top row of the main
// window: one item per control system, in document order. Selecting an
// item makes its control system current; its commands are those of the
// "Centralized Control" menu, which is also its context menu.
class QUORGUI_API CEcListView : public QListWidget, public CCmdTarget {
    Q_OBJECT
public:
    explicit CEcListView(CQuorProjectDoc* doc, QWidget* parent = nullptr);

    // Whether the main frame shows its control view (no context menu then).
    void SetControlViewShown(std::function<bool()> shown) { m_controlViewShown = std::move(shown); }

    void OnUpdate(CObject* hint);
    CMenuNode BuildContextMenu() const;
    bool RenameItem(int index, const QString& text);
    void RemoveSelected();
    // The item under a point of the main window, for a system dragged over it; -1 for none.
    int ItemAtGlobal(const QPoint& globalPos) const;
    // Marks the item a dragged system would drop on (-1: none).
    void SetDropHighlight(int index);
    int DropHighlight() const { return m_dropHighlight; }

protected:
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    void RegisterCommands();
    void Fill(bool select);
    void OnSelectionChanged();
    void OnItemEdited(QListWidgetItem* item);
    bool ExactlyOneSelected() const { return selectedItems().size() == 1; }

    CQuorProjectDoc* m_doc;
    std::function<bool()> m_controlViewShown;
    bool m_filling = false;
    int m_dropHighlight = -1;
};
