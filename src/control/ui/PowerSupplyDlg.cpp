/*
 * Moves three integers between the caller and the radio buttons. They fill the controls once,
 * before the modal loop starts, and the model and use indexes are written back on OK alone, so
 * Cancel leaves the caller's values as they were.
 */
#include "control/ui/PowerSupplyDlg.h"

#include <QPushButton>
#include <QRadioButton>

#include "ui_PowerSupplyDlg.h"

CPowerSupplyDlg::CPowerSupplyDlg(QWidget* parent) : CQuorDialog(parent), m_ui(std::make_unique<Ui::PowerSupplyDlg>())
{
    SetupForm(*m_ui);
    connect(m_ui->ctl1496, &QRadioButton::clicked, this, [this] { EnableModels(true); });
    connect(m_ui->ctl1497, &QRadioButton::clicked, this, [this] { EnableModels(false); });
    connect(m_ui->ctl1, &QPushButton::clicked, this, &CPowerSupplyDlg::accept);
    connect(m_ui->ctl2, &QPushButton::clicked, this, &CPowerSupplyDlg::reject);
}

CPowerSupplyDlg::~CPowerSupplyDlg() = default;

void CPowerSupplyDlg::EnableModels(bool enable)
{
    m_ui->ctl1046->setEnabled(enable);
    m_ui->ctl1047->setEnabled(enable);
}

void CPowerSupplyDlg::OnInitDialog()
{
    // DoModal calls this again after a caller that already did; without the guard the second call
    // would put the buttons back to the field values and lose changes made in between.
    if (m_initialised)
        return;
    m_initialised = true;
    SetRadioIndex({1496, 1497}, m_nUse);
    SetRadioIndex({1046, 1047}, m_nModel);
    if (m_nOptional == 0) {
        m_ui->ctl1496->setEnabled(false);
        m_ui->ctl1497->setEnabled(false);
    } else if (m_nUse == 1) {
        EnableModels(false);
    }
}

int CPowerSupplyDlg::DoModal()
{
    OnInitDialog();
    return CQuorDialog::DoModal();
}

void CPowerSupplyDlg::accept()
{
    m_nUse = RadioIndex({1496, 1497});
    m_nModel = RadioIndex({1046, 1047});
    CQuorDialog::accept();
}
