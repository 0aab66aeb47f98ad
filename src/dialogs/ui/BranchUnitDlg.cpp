/*
 * Lets the user choose a branch type and derives the catalogue model from it on OK. SetAttribute
 * or SetNewUnit supplies the type and series; these, the system and the limit members must be set
 * before IsTypeUnavailable and DoModal, since both build the branch context from them. The list
 * shows display names, and m_typeNames translates them on the way in and back on the way out. The
 * reused pipe sizes are filled and read only while m_nRowsHidden is 0.
 */
#include "dialogs/ui/BranchUnitDlg.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include "catalogue/CatalogueLookup.h"
#include "catalogue/DeviceSpec.h"
#include "dialogs/ui/ComponentDialogSupport.h"
#include "dialogs/ComponentOfferRules.h"
#include "framework/StringTable.h"
#include "framework/UiHooks.h"
#include "model/Device.h"
#include "model/DeviceAttribute.h"
#include "model/DeviceTypeCode.h"
#include "systems/System.h"
#include "ui_BranchUnitDlg.h"

namespace {
enum : UINT { kTitleNew = 145, kNotAvailable = 239 };
using Support = CComponentDialogSupport;
using Rules = CComponentOfferRules;
} // namespace

CBranchUnitDlg::CBranchUnitDlg(QWidget* parent) : CQuorDialog(parent), m_ui(std::make_unique<Ui::BranchUnitDlg>())
{
    SetupForm(*m_ui);
    Support::FilterLengthAndBends(m_ui->ctl1045, m_ui->ctl1044);
    connect(m_ui->ctl1, &QPushButton::clicked, this, &CBranchUnitDlg::accept);
    connect(m_ui->ctl2, &QPushButton::clicked, this, &CBranchUnitDlg::reject);
    connect(m_ui->ctl1065, &QPushButton::clicked, this, &CBranchUnitDlg::OnUnitDataPdf);
}

CBranchUnitDlg::~CBranchUnitDlg() = default;

void CBranchUnitDlg::SetAttribute(CDeviceAttribute* attribute)
{
    m_pAttribute = attribute;
    if (!attribute)
        return;
    m_dPipeLength = attribute->m_dPipeLength;
    m_nBends = attribute->m_nBends;
    m_strModel = attribute->GetModelName();
    if (m_strModel.isEmpty()) {
        // SetNewUnit sets the mode to 0, so the caller's mode is kept aside and put back: an
        // attribute without a model opened with mode 3 stays an insert.
        const int mode = m_nMode;
        // The series becomes "K" here, so a caller that needs another one must set it after
        // SetAttribute.
        SetNewUnit(QStringLiteral("K"), attribute->GetItemKind());
        m_nMode = mode;
        return;
    }
    const CDeviceSpec* spec = FindDeviceSpec(m_strModel);
    // With no record, the type and series keep their earlier values and IsTypeUnavailable refuses
    // the dialog.
    m_unknownModel = spec == nullptr;
    if (spec) {
        m_strUnitType = spec->GetTypeName();
        m_strSeries = spec->GetSeries();
    }
}

void CBranchUnitDlg::SetNewUnit(const QString& series, int itemKind)
{
    m_strSeries = series;
    // Cleared first, so that no earlier type can remain if the load leaves the string alone.
    m_strUnitType.clear();
    LoadItemKindTypeName(itemKind, &m_strUnitType);
    m_strModel.clear();
    m_nMode = 0;
}

void CBranchUnitDlg::SetNewUnit(const QString& series, int refrigerant, int itemKind)
{
    SetNewUnit(series, itemKind);
    // The refrigerant only enters the key that OnUnitDataPdf builds.
    m_nRefrigerant = refrigerant;
}

bool CBranchUnitDlg::IsTypeUnavailable()
{
    const auto context = Rules::MakeBranchContext(m_pSystem, m_strSeries, m_nOutdoorBranchLimit, m_nHeaderLimitCheck);
    // An attribute whose model the catalogue lacks is refused before the dialog opens.
    const int message = m_unknownModel ? 239 : Rules::BranchUnavailableMessage(context, m_nMode, m_strUnitType);
    // 0 means that a type can be offered; any other value is the id of the message to show.
    if (message == 0)
        return false;
    QuorMessageBoxId(UINT(message), kMbOk | kMbIconError);
    return true;
}

void CBranchUnitDlg::OnInitDialog()
{
    // DoModal calls this again even if the caller already has; a second pass would add the types
    // twice.
    if (m_initialised)
        return;
    m_initialised = true;
    // Kept in a member because accept must know whether the size lists were filled.
    m_nRowsHidden = Rules::HidesBranchPipeRows(m_pSystem, m_strSeries, m_pDevice) ? 1 : 0;
    SetRowVisible(m_ui->ctl1537, m_nRowsHidden == 0);
    SetRowVisible(m_ui->ctl1083, m_nRowsHidden == 0);
    m_ui->ctl1015->setEnabled(m_nMode != 2);

    const auto context = Rules::MakeBranchContext(m_pSystem, m_strSeries, m_nOutdoorBranchLimit, m_nHeaderLimitCheck);
    for (const QString& type : Rules::BranchTypes(context))
        m_ui->ctl1015->addItem(m_typeNames.ToDisplayName(type));
    // The stored type is a catalogue name, so it is translated before the search in a list of
    // display names. Without a match the first entry is chosen; an empty list keeps index -1.
    const int type = m_ui->ctl1015->findText(m_typeNames.ToDisplayName(m_strUnitType), Qt::MatchStartsWith);
    m_ui->ctl1015->setCurrentIndex(type < 0 && m_ui->ctl1015->count() ? 0 : type);

    Support::ShowLength(m_ui->ctl1045, m_ui->ctl1009, m_dPipeLength);
    Support::ShowBends(m_ui->ctl1044, m_nBends);
    // The four titles have consecutive ids in mode order, so mode 2 loads 145 + 2 = 147. Any other
    // mode gets an empty title.
    setWindowTitle(m_nMode >= 0 && m_nMode <= 3 ? LoadQuorString(kTitleNew + UINT(m_nMode)) : QString());

    if (m_nRowsHidden == 0) {
        CDevice* parent = m_pDevice ? m_pDevice->GetParent() : nullptr;
        // Position 0 is for a branch directly below the outdoor unit. Any other parent, or no
        // device at all, gives 2.
        const int position = parent && parent->GetDeviceType() == kDeviceTypeOutdoor ? 0 : 2;
        Support::FillPipeSizes(m_ui->ctl1537, m_pSystem, m_strSeries, position, 0, m_dLiquidSize);
        Support::FillPipeSizes(m_ui->ctl1538, m_pSystem, m_strSeries, position, 1, m_dGasSize);
        m_ui->ctl1083->setPlainText(Support::ReuseResult(m_nLiquidStatus, m_nGasStatus));
    }
    ShrinkToFit();
}

int CBranchUnitDlg::DoModal()
{
    OnInitDialog();
    return CQuorDialog::DoModal();
}

void CBranchUnitDlg::OnUnitDataPdf()
{
    // The key is the catalogue type followed directly by the refrigerant number: type "X" with
    // refrigerant 2 gives "X2". A "DLV" system adds its type name at the end.
    QString key = m_typeNames.ToCatalogueName(m_ui->ctl1015->currentText()) + QString::number(m_nRefrigerant);
    if (m_pSystem && m_pSystem->IsTypeName("DLV"))
        key += m_pSystem->GetTypeName();
    Support::OpenUnitData(key);
}

void CBranchUnitDlg::accept()
{
    const QString type = m_typeNames.ToCatalogueName(m_ui->ctl1015->currentText());
    // The model is looked up afresh from the type, so a stored model is replaced by the first one
    // of its type even if the user changed nothing.
    const QString model = type.isEmpty() ? QString() : Rules::FirstBranchModel(m_strSeries, type);
    // The type list only offers types of the series, but nothing empty is stored.
    if (model.isEmpty()) {
        QuorMessageBoxId(kNotAvailable, kMbOk | kMbIconError);
        return;
    }
    m_strUnitType = type;
    m_strModel = model;
    m_nBends = m_ui->ctl1044->text().toInt();
    m_dPipeLength = Support::ReadLength(m_ui->ctl1045);
    if (m_pAttribute) {
        m_pAttribute->m_dPipeLength = m_dPipeLength;
        m_pAttribute->m_nBends = m_nBends;
        m_pAttribute->SetModelName(m_strModel);
    }
    // The sizes go into the members only, not into the attribute, so the caller must fetch them
    // from there. With the rows hidden they keep the values the caller set.
    if (m_nRowsHidden == 0) {
        m_dLiquidSize = Support::ReadPipeSize(m_ui->ctl1537, m_pSystem);
        m_dGasSize = Support::ReadPipeSize(m_ui->ctl1538, m_pSystem);
    }
    CQuorDialog::accept();
}
