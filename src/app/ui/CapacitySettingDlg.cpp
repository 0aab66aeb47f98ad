#include "app/ui/CapacitySettingDlg.h"

#include <QPushButton>
#include "app/ModalSeam.h"
#include "app/ui/GeneralInputDlg.h"
#include "app/ui/RadioGroups.h"
#include "ui_CapacitySettingDlg.h"

CCapacitySettingDlg::CCapacitySettingDlg(QWidget* parent)
    : CQuorDialog(parent), m_ui(std::make_unique<Ui::CapacitySettingDlg>())
{
    SetupForm(*m_ui);
    m_groups[0] = MakeRadioGroup(this, {1215, 1216, 1217});
    m_groups[1] = MakeRadioGroup(this, {1218, 1219});
    m_groups[2] = MakeRadioGroup(this, {1246, 1247});
    m_groups[3] = MakeRadioGroup(this, {1335, 1336, 1337});
    connect(m_ui->ctl1336, &QRadioButton::clicked, this, &CCapacitySettingDlg::OnMaxConnection200);
    connect(m_ui->ctl1335, &QRadioButton::clicked, this, &CCapacitySettingDlg::FromControls);
    connect(m_ui->ctl1337, &QRadioButton::clicked, this, &CCapacitySettingDlg::FromControls);
    connect(m_ui->ctl1, &QPushButton::clicked, this, &CCapacitySettingDlg::accept);
    connect(m_ui->ctl2, &QPushButton::clicked, this, &CCapacitySettingDlg::reject);
}

CCapacitySettingDlg::~CCapacitySettingDlg() = default;

void CCapacitySettingDlg::showEvent(QShowEvent* event)
{
    ToControls();
    CQuorDialog::showEvent(event);
}

void CCapacitySettingDlg::ToControls()
{
    SetRadioIndex(m_groups[0], m_nOuCapacity);
    SetRadioIndex(m_groups[1], m_nCapacityCorrect);
    SetRadioIndex(m_groups[2], m_nCorrectPresence);
    SetRadioIndex(m_groups[3], m_nMaxCapacity);
}

void CCapacitySettingDlg::FromControls()
{
    m_nOuCapacity = RadioIndex(m_groups[0]);
    m_nCapacityCorrect = RadioIndex(m_groups[1]);
    m_nCorrectPresence = RadioIndex(m_groups[2]);
    m_nMaxCapacity = RadioIndex(m_groups[3]);
}

void CCapacitySettingDlg::OnMaxConnection200()
{
    if (!m_ui->ctl1336->isChecked() || m_nMaxCapacity == 1)
        return;
    CGeneralInputDlg prompt(this);
    prompt.m_nMode = 0;
    const bool accepted = QuorRunModal(&prompt) == QDialog::Accepted;
    FromControls();
    m_nMaxCapacity = accepted ? 1 : 0;
    ToControls();
    (accepted ? m_ui->ctl1336 : m_ui->ctl1335)->setFocus();
}

void CCapacitySettingDlg::accept()
{
    FromControls();
    CQuorDialog::accept();
}
