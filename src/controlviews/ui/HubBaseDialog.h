#pragma once
#include <cstdint>
#include <memory>
#include <QString>
#include "GuiExport.h"
#include "app/ui/QuorDialog.h"

namespace Ui {
class HubBaseDialog;
}
class CEcController;
class CProject;
class CQuorProjectDoc;

// One item of the LAN connection tree: PC, hub, system controller,
// expansion controller or JACE. The view fills the members, runs it and
// reads them back after OK; a hub's kind comes back as the chosen port count.
class QUORGUI_API CHubBaseDialog : public CQuorDialog {
    Q_OBJECT
public:
    enum : UINT { kNameExistsControlSystem = 580, kNameExists = 582, kNameEmpty = 572 };
    CHubBaseDialog(QWidget* parent, CQuorProjectDoc* doc);
    ~CHubBaseDialog() override;

    QString m_strSymbol;
    QString m_strName;
    std::uint32_t m_nIpAddress = 0;
    int m_nUseUps = 0;
    int m_nUsePrinter = 0;
    QString m_strModel;
    int m_nKind = 0;
    CProject* m_pControlSystem = nullptr;
    CEcController* m_pEcController = nullptr;
    int m_nToBms = 0;
    bool m_toBmsShown = false;

    void accept() override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void OnOpen();

    std::unique_ptr<Ui::HubBaseDialog> m_ui;
    CQuorProjectDoc* m_doc;
    bool m_opened = false;
};
