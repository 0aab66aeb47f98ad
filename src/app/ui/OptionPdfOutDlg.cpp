/*
 * Carries four on/off values between int members and check boxes: showEvent sets the boxes from
 * what the opener stored, and accept writes 0 or 1 back.
 */
#include "app/ui/OptionPdfOutDlg.h"

#include <QCheckBox>
#include <QPushButton>
#include "ui_OptionPdfOutDlg.h"

COptionPDFOutDlg::COptionPDFOutDlg(QWidget* parent) : CQuorDialog(parent), m_ui(std::make_unique<Ui::OptionPdfOutDlg>())
{
    SetupForm(*m_ui);
    connect(m_ui->ctl1, &QPushButton::clicked, this, &COptionPDFOutDlg::accept);
    connect(m_ui->ctl2, &QPushButton::clicked, this, &COptionPDFOutDlg::reject);
}

COptionPDFOutDlg::~COptionPDFOutDlg() = default;

void COptionPDFOutDlg::showEvent(QShowEvent* event)
{
    // Any nonzero value checks the box, so a 2 comes back as 1 after OK.
    m_ui->ctl1042->setChecked(m_nContNo != 0);
    m_ui->ctl1268->setChecked(m_nCustomer != 0);
    m_ui->ctl1269->setChecked(m_nPrepared != 0);
    m_ui->ctl1270->setChecked(m_nLogoMark != 0);
    CQuorDialog::showEvent(event);
}

void COptionPDFOutDlg::accept()
{
    m_nContNo = m_ui->ctl1042->isChecked();
    m_nCustomer = m_ui->ctl1268->isChecked();
    m_nPrepared = m_ui->ctl1269->isChecked();
    m_nLogoMark = m_ui->ctl1270->isChecked();
    CQuorDialog::accept();
}
