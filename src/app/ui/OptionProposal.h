#pragma once
#include <memory>
#include "app/ui/QuorDialog.h"

namespace Ui {
class OptionProposal;
}
class QButtonGroup;

// "Option Proposal" (422): how product features are listed and which
// contents the proposal file holds.
class QUORGUI_API COptionProposal : public CQuorDialog {
    Q_OBJECT
public:
    explicit COptionProposal(QWidget* parent = nullptr);
    ~COptionProposal() override;

    int m_nProductFeature = 0; // 0 by each control system, 1 without duplicate equipment
    int m_nCatalog = 0;
    int m_nSpec = 0;
    int m_nExternal = 0;
    int m_nElectrical = 0;

    void accept() override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    std::unique_ptr<Ui::OptionProposal> m_ui;
};
