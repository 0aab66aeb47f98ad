#include "dialogs/ui/SimpleBranchDlg.h"

#include <QComboBox>
#include <QPushButton>

#include "catalogue/CatalogueLookup.h"
#include "catalogue/DeviceSpec.h"
#include "dialogs/ui/ComponentDialogSupport.h"
#include "dialogs/ComponentOfferRules.h"
#include "framework/StringTable.h"
#include "framework/UiHooks.h"
#include "model/DeviceAttribute.h"
#include "ui_SimpleBranchDlg.h"

namespace {
enum : UINT { kTitleNew = 145, kTitleChange = 146, kTitleDetail = 147, kTitleInsert = 148, kNotAvailable = 239 };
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

// The kinds the chooser names: joint and the headers for 4, 8 and 10 branches.
UINT TypeTextOf(int itemKind)
{
    switch (itemKind) {
    case 7: return 129;
    case 8: return 130;
    case 10: return 131;
    case 11: return 132;
    default: return 0;
    }
}
} // namespace

CSimpleBranchDlg::CSimpleBranchDlg(QWidget* parent)
    : CQuorDialog(parent), m_ui(std::make_unique<Ui::SimpleBranchDlg>())
{
    SetupForm(*m_ui);
    connect(m_ui->ctl1, &QPushButton::clicked, this, &CSimpleBranchDlg::accept);
    connect(m_ui->ctl2, &QPushButton::clicked, this, &CSimpleBranchDlg::reject);
}

CSimpleBranchDlg::~CSimpleBranchDlg() = default;

void CSimpleBranchDlg::Set(const QString& series, const QString& type, const QString& model, int mode)
{
    m_strSeries = series;
    m_strType = type;
    m_strModel = model;
    m_nMode = mode;
}

void CSimpleBranchDlg::SetNewUnit(const QString& series, int itemKind)
{
    const UINT id = TypeTextOf(itemKind);
    Set(series, id ? LoadQuorString(id) : QString(), QString(), 0);
}

void CSimpleBranchDlg::SetAttribute(CDeviceAttribute* attribute)
{
    m_pAttribute = attribute;
    if (!attribute)
        return;
    m_strModel = attribute->GetModelName();
    if (m_strModel.isEmpty()) {
        SetNewUnit(QStringLiteral("K"), attribute->GetItemKind());
        return;
    }
    // A model the catalogue lacks keeps the series and selects the first type.
    if (const CDeviceSpec* spec = FindDeviceSpec(m_strModel)) {
        m_strType = spec->GetTypeName();
        m_strSeries = spec->GetSeries();
    }
}

void CSimpleBranchDlg::OnInitDialog()
{
    if (m_initialised)
        return;
    m_initialised = true;
    m_ui->ctl1015->setEnabled(m_nMode != 2 && m_nMode != 5);
    m_ui->ctl1015->addItems(CComponentOfferRules::SimpleBranchTypes(m_strSeries));
    const int found = m_ui->ctl1015->findText(m_strType, Qt::MatchStartsWith);
    m_nSelection = found < 0 && m_ui->ctl1015->count() ? 0 : found;
    m_ui->ctl1015->setCurrentIndex(m_nSelection);
    const UINT title = TitleOf(m_nMode);
    setWindowTitle(title ? LoadQuorString(title) : QString());
    ShrinkToFit();
}

int CSimpleBranchDlg::DoModal()
{
    OnInitDialog();
    return CQuorDialog::DoModal();
}

void CSimpleBranchDlg::accept()
{
    const QString type = m_ui->ctl1015->currentText();
    const QString model = type.isEmpty() ? QString() : CComponentOfferRules::FirstBranchModel(m_strSeries, type);
    if (model.isEmpty()) {
        QuorMessageBoxId(kNotAvailable, kMbOk | kMbIconError);
        return;
    }
    m_nSelection = m_ui->ctl1015->currentIndex();
    m_strType = type;
    m_strModel = model;
    CQuorDialog::accept();
    if (m_pAttribute)
        m_pAttribute->SetModelName(m_strModel);
}
