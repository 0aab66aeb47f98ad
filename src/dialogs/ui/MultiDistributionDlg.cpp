#include "dialogs/ui/MultiDistributionDlg.h"

#include <QComboBox>
#include <QPushButton>

#include "catalogue/CatalogueLookup.h"
#include "catalogue/DeviceSpec.h"
#include "dialogs/ui/ComponentDialogSupport.h"
#include "dialogs/ComponentOfferRules.h"
#include "framework/StringTable.h"
#include "framework/UiHooks.h"
#include "model/DeviceAttribute.h"
#include "ui_MultiDistributionDlg.h"

namespace {
enum : UINT { kTitleNew = 346, kTitleChange = 347, kTitleDetail = 348, kTitleInsert = 349, kNotAvailable = 239 };
using Support = CComponentDialogSupport;

UINT TitleOf(int mode)
{
    switch (mode) {
    case 0: return kTitleNew;
    case 1: case 4: return kTitleChange;
    case 2: case 5: return kTitleDetail;
    case 3: case 6: return kTitleInsert;
    default: return 0;
    }
}
} // namespace

CMultiDistributionDlg::CMultiDistributionDlg(QWidget* parent)
    : CQuorDialog(parent), m_ui(std::make_unique<Ui::MultiDistributionDlg>())
{
    SetupForm(*m_ui);
    connect(m_ui->ctl1, &QPushButton::clicked, this, &CMultiDistributionDlg::accept);
    connect(m_ui->ctl2, &QPushButton::clicked, this, &CMultiDistributionDlg::reject);
    connect(m_ui->ctl3, &QPushButton::clicked, this, [this] {
        m_strModel = m_ui->ctl1059->currentText();
        Support::OpenUnitData(m_strModel);
    });
}

CMultiDistributionDlg::~CMultiDistributionDlg() = default;

void CMultiDistributionDlg::Set(const QString& series, const QString& type, const QString& model, int mode)
{
    m_strSeries = series;
    m_strType = type;
    m_strModel = model;
    m_nMode = mode;
}

void CMultiDistributionDlg::SetNewUnit(const QString& series, int itemKind)
{
    QString type;
    LoadItemKindTypeName(itemKind, &type);
    Set(series, type, QString(), 0);
}

void CMultiDistributionDlg::SetAttribute(CDeviceAttribute* attribute)
{
    m_pAttribute = attribute;
    if (!attribute)
        return;
    m_strModel = attribute->GetModelName();
    if (m_strModel.isEmpty()) {
        SetNewUnit(QStringLiteral("K"), attribute->GetItemKind());
        return;
    }
    if (const CDeviceSpec* spec = FindDeviceSpec(m_strModel)) {
        m_strType = spec->GetTypeName();
        m_strSeries = spec->GetSeries();
    }
}

void CMultiDistributionDlg::OnInitDialog()
{
    if (m_initialised)
        return;
    m_initialised = true;
    m_ui->ctl1059->setEnabled(m_nMode != 2);
    m_ui->ctl1059->addItems(CComponentOfferRules::MultiDistributionModels(m_strSeries));
    const int found = m_ui->ctl1059->findText(m_strModel, Qt::MatchStartsWith);
    m_nSelection = found < 0 && m_ui->ctl1059->count() ? 0 : found;
    m_ui->ctl1059->setCurrentIndex(m_nSelection);
    const UINT title = TitleOf(m_nMode);
    setWindowTitle(title ? LoadQuorString(title) : QString());
    ShrinkToFit();
}

int CMultiDistributionDlg::DoModal()
{
    OnInitDialog();
    return CQuorDialog::DoModal();
}

void CMultiDistributionDlg::accept()
{
    const QString model = m_ui->ctl1059->currentText();
    if (model.isEmpty()) {
        QuorMessageBoxId(kNotAvailable, kMbOk | kMbIconError);
        return;
    }
    m_nSelection = m_ui->ctl1059->currentIndex();
    m_strModel = model;
    if (m_pAttribute)
        m_pAttribute->SetModelName(m_strModel);
    CQuorDialog::accept();
}
