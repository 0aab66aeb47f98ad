/*
 * Edits a copy of a VXC item and keeps its power source in step with the AI/AO box. The radio
 * indexes are translated to stored values on OK, and GetResult passes the copy on.
 */
#include "control/ui/VXCPropertyDlg.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QRadioButton>

#include "services/QuorPipingApp.h"
#include "framework/SalesRegion.h"
#include "ui_VXCPropertyDlg.h"

CVXCPropertyDlg::CVXCPropertyDlg(QWidget* parent, const CVXC& vxc)
    : CODADlgBase(parent), m_ui(std::make_unique<Ui::VXCPropertyDlg>()), m_item(vxc)
{
    SetupForm(*m_ui);
    BindBase();
    connect(m_ui->ctl1042, &QCheckBox::clicked, this, [this] { UpdatePowerSourceChoice(); });
}

CVXCPropertyDlg::~CVXCPropertyDlg() = default;

void CVXCPropertyDlg::UpdatePowerSourceChoice()
{
    const bool aiAo = m_ui->ctl1042->isChecked();
    // With AI/AO ticked the first source is forced and the second locked; unticking frees the
    // second but leaves the first selected.
    if (aiAo)
        SetRadioIndex({1043, 1044}, 0);
    m_ui->ctl1043->setEnabled(true);
    m_ui->ctl1044->setEnabled(!aiAo);
}

bool CVXCPropertyDlg::OnOpen()
{
    AddressEdit()->setText(AddressText(m_item.GetAddress(0)));
    SetRadioIndex({1040, 1041}, m_item.m_nConnection == 0 ? 1 : 0);
    SetRadioIndex({1043, 1044}, m_item.m_nPowerSource == 1 ? 0 : 1);
    const QString area = ReadSalesRegion();
    if (RegionIsUsa(area))
        SetRowVisible(m_ui->ctl1042, false);
    // The box is loaded even where its row is hidden, so OK writes the stored flag back unchanged.
    m_ui->ctl1042->setChecked(m_item.m_nAiAo != 0);
    // setChecked does not emit clicked, so the dependent buttons must be updated by hand here,
    // after both the source and the box are set.
    UpdatePowerSourceChoice();
    return true;
}

int CVXCPropertyDlg::GetResult(CVXC& target) const
{
    target.CopyFrom(m_item);
    return 1;
}

void CVXCPropertyDlg::accept()
{
    if (IsAddressShown()) {
        int address = -1;
        if (!CheckAddress(201, 250, false, &address))
            return;
        m_item.SetAddress(0, address);
    }
    m_item.m_nConnection = RadioIndex({1040, 1041}) == 0 ? 1 : 0;
    m_item.m_nAiAo = m_ui->ctl1042->isChecked() ? 1 : 0;
    m_item.m_nPowerSource = RadioIndex({1043, 1044}) == 0 ? 1 : 2;
    BaseOK();
}
