#pragma once
#include <memory>
#include <vector>
#include "GuiExport.h"
#include "controlviews/ui/ListToolbox.h"

namespace Ui {
class HubToolbox;
}
class CEcController;
class CHUBView;
class CHubBmpButton;
class CQuorProjectDoc;
class CSystemController;
class QListWidget;

// The floating toolbox of the LAN connection view: buttons for new PCs,
// hubs and JACE units, and the controllers not yet placed in the tree.
class QUORGUI_API CHubToolbox : public CListToolbox {
    Q_OBJECT
public:
    // What one row of the list places.
    struct CHubListItem {
        int kind = 0;
        CSystemController* systemController = nullptr;
        CEcController* ecController = nullptr;
    };

    explicit CHubToolbox(QWidget* parent = nullptr);
    ~CHubToolbox() override;

    void SetView(CHUBView* view);
    void SetDocument(CQuorProjectDoc* doc) { m_pDoc = doc; }
    void RefreshList();
    void BeginListDrag() override;

    QListWidget* List() const;
    CHubBmpButton* Button(int id) const;
    const std::vector<CHubListItem>& Items() const { return m_items; }
    // The list image of a controller's catalogue kind.
    static int ImageOfKind(int itemKind);

private:
    std::unique_ptr<Ui::HubToolbox> m_ui;
    CHUBView* m_pView = nullptr;
    CQuorProjectDoc* m_pDoc = nullptr;
    std::vector<CHubListItem> m_items;
};
