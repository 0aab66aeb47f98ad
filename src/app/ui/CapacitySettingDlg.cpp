/*
 * Moves four radio choices between the form and public index members. The members are copied to
 * the buttons on each show and read back on accept, so a caller sets them beforehand and reads
 * them afterwards. Picking the middle maximum runs a nested modal prompt that decides whether the
 * choice stands.
 */
#include "app/ui/CapacitySettingDlg.h"

#include <QPushButton>
#include "app/ui/ModalSeam.h"
#include "app/ui/GeneralInputDlg.h"
#include "app/ui/RadioGroups.h"
#include "ui_CapacitySettingDlg.h"

CCapacitySettingDlg::CCapacitySettingDlg(QWidget* parent)
    : CQuorDialog(parent), m_ui(std::make_unique<Ui::CapacitySettingDlg>())
{
    SetupForm(*m_ui);
    MakeExclusive(this, {1215, 1216, 1217});
    MakeExclusive(this, {1218, 1219});
    MakeExclusive(this, {1246, 1247});
    MakeExclusive(this, {1335, 1336, 1337});
    connect(m_ui->ctl1336, &QRadioButton::clicked, this, &CCapacitySettingDlg::OnMaxConnection200);
    // Reading back at once takes m_nMaxCapacity off 1, so a later click on ctl1336 prompts again.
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
    SetRadioIndex({1215, 1216, 1217}, m_nOuCapacity);
    SetRadioIndex({1218, 1219}, m_nCapacityCorrect);
    SetRadioIndex({1246, 1247}, m_nCorrectPresence);
    SetRadioIndex({1335, 1336, 1337}, m_nMaxCapacity);
}

void CCapacitySettingDlg::FromControls()
{
    // A negative index is stored as 0, the first choice.
    m_nOuCapacity = std::max(0, RadioIndex({1215, 1216, 1217}));
    m_nCapacityCorrect = std::max(0, RadioIndex({1218, 1219}));
    m_nCorrectPresence = std::max(0, RadioIndex({1246, 1247}));
    m_nMaxCapacity = std::max(0, RadioIndex({1335, 1336, 1337}));
}

void CCapacitySettingDlg::OnMaxConnection200()
{
    // An index of 1 was already accepted, so clicking it again does not prompt.
    if (!m_ui->ctl1336->isChecked() || m_nMaxCapacity == 1)
        return;
    CGeneralInputDlg prompt(this);
    prompt.m_nMode = 0;
    const bool accepted = QuorRunModal(&prompt) == QDialog::Accepted;
    // Keeps the other groups' unsaved choices, which ToControls would otherwise overwrite; a
    // refusal gives 0 even if 2 was chosen before.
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
