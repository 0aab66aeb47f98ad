#pragma once
#include <memory>
#include <vector>
#include "GuiExport.h"
#include "controlviews/ui/ListToolbox.h"

namespace Ui {
class EcToolBoxDlg;
}
class CECPlaceView;
class CEcToolboxBmpButton;
class CQuorProjectDoc;
class CSystemController;
class QLabel;
class QListWidget;

// The floating toolbox of the EC assignment view: buttons for new central
// controllers and RZ adapters, and the control systems whose central
// controller can still be assigned.
class QUORGUI_API CEcToolBoxDlg : public CListToolbox {
    Q_OBJECT
public:
    explicit CEcToolBoxDlg(QWidget* parent = nullptr);
    ~CEcToolBoxDlg() override;

    void SetView(CECPlaceView* view);
    void SetDocument(CQuorProjectDoc* doc) { m_pDoc = doc; }
    // Rebuilds the list and hides the buttons the project has no use for.
    void Refresh();
    void BeginListDrag() override;

    QListWidget* List() const;
    CEcToolboxBmpButton* Button(int id) const;
    const std::vector<CSystemController*>& Controllers() const { return m_controllers; }

    static constexpr unsigned kExpansionNeededText = 99402;

private:
    std::unique_ptr<Ui::EcToolBoxDlg> m_ui;
    CECPlaceView* m_pView = nullptr;
    CQuorProjectDoc* m_pDoc = nullptr;
    std::vector<CSystemController*> m_controllers;
    QLabel* m_needed = nullptr;
};
