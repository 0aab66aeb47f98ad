/*
 * Runs the sub controller dialog, a smaller relative of the main controller's: one model list,
 * pipe length, bends, address and reference text. OnInitDialog fills the controls once from the
 * shared members, and accept reads the model straight from the list, so no reaction to list
 * changes is needed. The checks for an empty model, an exchange the rules refuse and the address
 * come before StoreAccepted, which writes to the attribute.
 */
#include "dialogs/ui/DVSlaveUnitDlg.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

#include "catalogue/CatalogueLookup.h"
#include "catalogue/DeviceSpec.h"
#include "dialogs/ui/ComponentDialogSupport.h"
#include "dialogs/ComponentOfferRules.h"
#include "framework/StringTable.h"
#include "framework/UiHooks.h"
#include "model/DVControllerAttribute.h"
#include "model/Device.h"
#include "systems/RulesQ3.h"
#include "systems/System.h"
#include "ui_DVSlaveUnitDlg.h"
#include "model/RefText.h"

namespace {
enum : UINT { kTitleNew = 171, kTitleChange = 173, kTitleDetail = 175, kNotAvailable = 239, kCannotChange = 520 };
using Support = CComponentDialogSupport;
using Rules = CComponentOfferRules;
} // namespace

CDVSlaveUnitDlg::CDVSlaveUnitDlg(QWidget* parent) : CDVControllerDlgBase(parent), m_ui(std::make_unique<Ui::DVSlaveUnitDlg>())
{
    SetupForm(*m_ui);
    Support::FilterLengthAndBends(m_ui->ctl1045, m_ui->ctl1044);
    Support::FilterAddress(m_ui->ctl1054);
    m_ui->ctl1386->setMaxLength(kRefTextLimit);
    connect(m_ui->ctl1, &QPushButton::clicked, this, &CDVSlaveUnitDlg::accept);
    connect(m_ui->ctl2, &QPushButton::clicked, this, &CDVSlaveUnitDlg::reject);
    connect(m_ui->ctl1053, &QPushButton::clicked, this,
            [this] { Support::OpenUnitData(m_ui->ctl1016->currentText()); });
}

// The Ui class is complete in this file alone, and the unique_ptr member needs that to delete it.
CDVSlaveUnitDlg::~CDVSlaveUnitDlg() = default;

bool CDVSlaveUnitDlg::IsTypeUnavailable()
{
    return IsTypeUnavailableOf(kSpecDvSlave);
}

void CDVSlaveUnitDlg::OnInitDialog()
{
    if (m_initialised)
        return;
    m_initialised = true;
    m_ui->ctl1016->setEnabled(m_nMode != 2);
    // Kept for the model rules in the call below, which receive the opening model in Change and
    // Detail together with the own flag.
    m_strInitialModel = m_strModel;
    const bool own = m_nMode == 1 || m_nMode == 2;
    m_ui->ctl1016->addItems(Rules::SlaveModels(m_strSeries, m_pSystem, SystemUl(), own, m_strInitialModel));
    // The search takes the first entry starting with the model name. If none is found the first
    // entry is chosen, and with an empty list the index stays -1, so that accept refuses.
    const int model = m_ui->ctl1016->findText(m_strModel, Qt::MatchStartsWith);
    m_ui->ctl1016->setCurrentIndex(model < 0 && m_ui->ctl1016->count() ? 0 : model);
    Support::ShowBends(m_ui->ctl1044, m_nBends);
    Support::ShowLength(m_ui->ctl1045, m_ui->ctl1009, m_dPipeLength);
    const UINT title = m_nMode == 0 ? kTitleNew : m_nMode == 1 ? kTitleChange : kTitleDetail;
    setWindowTitle(LoadQuorString(title));
    m_ui->ctl1054->setText(Support::AddressText(m_nAddress));
    m_ui->ctl1386->setText(m_strRefText.left(20));
    ShrinkToFit();
}

int CDVSlaveUnitDlg::DoModal()
{
    OnInitDialog();
    return CQuorDialog::DoModal();
}

void CDVSlaveUnitDlg::accept()
{
    const QString chosen = m_ui->ctl1016->currentText();
    if (chosen.isEmpty()) {
        QuorMessageBoxId(kNotAvailable, kMbOk | kMbIconError);
        return;
    }
    auto* rules = m_pSystem ? dynamic_cast<CRulesQ3*>(m_pSystem->GetRules()) : nullptr;
    // Unlike the main controller's dialog this check excludes no series: it depends on Change
    // mode, Q3 rules and both records being found.
    if (m_nMode == 1 && rules) {
        CDevice* target = m_pSystem->GetCommandTarget();
        CDeviceSpec* oldRecord = target ? target->GetSpec() : nullptr;
        CDeviceSpec* newRecord = FindDeviceSpec(chosen);
        if (oldRecord && newRecord && rules->CanChangeController(target, newRecord) == 0) {
            QuorMessageBoxId(kCannotChange, kMbOk | kMbIconInformation);
            return;
        }
    }
    bool ok = false;
    // The same range as for main controllers, 51 to 100, with -1 for an empty edit.
    const int address = Support::ReadAddress(m_ui->ctl1054, 51, 100, &ok);
    if (!ok) {
        m_ui->ctl1054->setFocus();
        return;
    }
    StoreAccepted(address, chosen, m_ui->ctl1045, m_ui->ctl1044, m_ui->ctl1386);
    CQuorDialog::accept();
}
