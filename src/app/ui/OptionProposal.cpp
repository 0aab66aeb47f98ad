/*
 * Passes one radio index and four on/off values between the opener's members and the controls;
 * they are read back only in accept, so Cancel leaves the members alone.
 */
#include "app/ui/OptionProposal.h"

#include <QCheckBox>
#include <QPushButton>
#include "app/ui/RadioGroups.h"
#include "ui_OptionProposal.h"

COptionProposal::COptionProposal(QWidget* parent) : CQuorDialog(parent), m_ui(std::make_unique<Ui::OptionProposal>())
{
    SetupForm(*m_ui);
    MakeExclusive(this, {1046, 1047});
    connect(m_ui->ctl1, &QPushButton::clicked, this, &COptionProposal::accept);
    connect(m_ui->ctl2, &QPushButton::clicked, this, &COptionProposal::reject);
}

COptionProposal::~COptionProposal() = default;

void COptionProposal::showEvent(QShowEvent* event)
{
    // Filled on show, because the opener sets the members after construction.
    SetRadioIndex({1046, 1047}, m_nProductFeature);
    m_ui->ctl1510->setChecked(m_nCatalog != 0);
    m_ui->ctl1511->setChecked(m_nSpec != 0);
    m_ui->ctl1512->setChecked(m_nExternal != 0);
    m_ui->ctl1513->setChecked(m_nElectrical != 0);
    CQuorDialog::showEvent(event);
}

void COptionProposal::accept()
{
    // A negative index becomes 0, the first button.
    m_nProductFeature = std::max(0, RadioIndex({1046, 1047}));
    m_nCatalog = m_ui->ctl1510->isChecked();
    m_nSpec = m_ui->ctl1511->isChecked();
    m_nExternal = m_ui->ctl1512->isChecked();
    m_nElectrical = m_ui->ctl1513->isChecked();
    CQuorDialog::accept();
}
