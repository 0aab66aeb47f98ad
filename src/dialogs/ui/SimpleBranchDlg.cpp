/*
 * Turns a joint or header type picked from a combo box into a branch model name. SetNewUnit
 * supplies the type text for an item kind, OnInitDialog fills the box from the series, so the
 * series must be set first, and accept looks up the model and hands it to the attribute.
 */
#include "dialogs/ui/SimpleBranchDlg.h"

#include <QComboBox>
#include <QPushButton>

#include "dialogs/ComponentOfferRules.h"
#include "framework/StringTable.h"
#include "model/DeviceAttribute.h"
#include "ui_SimpleBranchDlg.h"

namespace {
enum : UINT { kTitleNew = 145 };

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
    : CModelChooserDlg(parent), m_ui(std::make_unique<Ui::SimpleBranchDlg>())
{
    SetupForm(*m_ui);
    connect(m_ui->ctl1, &QPushButton::clicked, this, &CSimpleBranchDlg::accept);
    connect(m_ui->ctl2, &QPushButton::clicked, this, &CSimpleBranchDlg::reject);
}

CSimpleBranchDlg::~CSimpleBranchDlg() = default;

void CSimpleBranchDlg::SetNewUnit(const QString& series, int itemKind)
{
    // A kind outside the four gives id 0 and so an empty type text, with no string lookup.
    const UINT id = TypeTextOf(itemKind);
    Set(series, id ? LoadQuorString(id) : QString(), QString(), 0);
}

void CSimpleBranchDlg::OnInitDialog()
{
    FillChooser(m_ui->ctl1015, m_nMode != 2 && m_nMode != 5, CComponentOfferRules::SimpleBranchTypes(m_strSeries),
                m_strType, kTitleNew);
}

void CSimpleBranchDlg::accept()
{
    const QString type = m_ui->ctl1015->currentText();
    const QString model = type.isEmpty() ? QString() : CComponentOfferRules::FirstBranchModel(m_strSeries, type);
    // A refused choice returns before m_strType or the attribute changes, and the dialog stays
    // open.
    if (!TakeChoice(m_ui->ctl1015, model))
        return;
    m_strType = type;
    CQuorDialog::accept();
    if (m_pAttribute)
        m_pAttribute->SetModelName(m_strModel);
}
