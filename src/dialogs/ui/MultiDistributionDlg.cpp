/*
 * Offers the multi-distribution models of the series in the base class's single list and, on OK,
 * writes the chosen one to the attribute if there is one.
 */
#include "dialogs/ui/MultiDistributionDlg.h"

#include <QComboBox>
#include <QPushButton>

#include "catalogue/CatalogueLookup.h"
#include "dialogs/ui/ComponentDialogSupport.h"
#include "dialogs/ComponentOfferRules.h"
#include "model/DeviceAttribute.h"
#include "ui_MultiDistributionDlg.h"

namespace {
// FillChooser adds 0 to 3 to this, so texts 346 to 349 must stay consecutive.
enum : UINT { kTitleNew = 346 };
} // namespace

CMultiDistributionDlg::CMultiDistributionDlg(QWidget* parent)
    : CModelChooserDlg(parent), m_ui(std::make_unique<Ui::MultiDistributionDlg>())
{
    SetupForm(*m_ui);
    connect(m_ui->ctl1, &QPushButton::clicked, this, &CMultiDistributionDlg::accept);
    connect(m_ui->ctl2, &QPushButton::clicked, this, &CMultiDistributionDlg::reject);
    connect(m_ui->ctl3, &QPushButton::clicked, this, [this] {
        m_strModel = m_ui->ctl1059->currentText();
        CComponentDialogSupport::OpenUnitData(m_strModel);
    });
}

CMultiDistributionDlg::~CMultiDistributionDlg() = default;

// Mode 0 also leaves the list enabled in OnInitDialog. The type is only recorded; the models
// offered depend on the series.
void CMultiDistributionDlg::SetNewUnit(const QString& series, int itemKind)
{
    QString type;
    LoadItemKindTypeName(itemKind, &type);
    Set(series, type, QString(), 0);
}

void CMultiDistributionDlg::OnInitDialog()
{
    FillChooser(m_ui->ctl1059, m_nMode != 2, CComponentOfferRules::MultiDistributionModels(m_strSeries), m_strModel,
                kTitleNew);
}

void CMultiDistributionDlg::accept()
{
    // Must come before the write below, since it is what puts the list's text into m_strModel.
    if (!TakeChoice(m_ui->ctl1059, m_ui->ctl1059->currentText()))
        return;
    if (m_pAttribute)
        m_pAttribute->SetModelName(m_strModel);
    CQuorDialog::accept();
}
