/*
 * Lets the user choose a branch box model with its pipe length, bends and, in an "N" system, its
 * address. The caller sets the system and device and fills the members through SetAttribute or
 * SetModel; IsTypeUnavailable and DoModal rely on them, so they come afterwards. OnInitDialog
 * copies the members into the widgets, and accept copies the widgets back into the members and on
 * into the attribute, if there is one.
 */
#include "dialogs/ui/BranchBoxDlg.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

#include "catalogue/CatalogueLookup.h"
#include "dialogs/ui/ComponentDialogSupport.h"
#include "dialogs/ComponentOfferRules.h"
#include "framework/StringTable.h"
#include "framework/UiHooks.h"
#include "model/BranchBoxAttribute.h"
#include "systems/System.h"
#include "ui_BranchBoxDlg.h"

namespace {
enum : UINT { kTitleNew = 449, kTitleChange = 450, kTitleDetail = 451, kNotAvailable = 239 };
enum : int { kBranchBoxKind = 0x20 };
using Support = CComponentDialogSupport;
using Rules = CComponentOfferRules;
} // namespace

CBranchBoxDlg::CBranchBoxDlg(QWidget* parent) : CQuorDialog(parent), m_ui(std::make_unique<Ui::BranchBoxDlg>())
{
    SetupForm(*m_ui);
    Support::FilterLengthAndBends(m_ui->ctl1045, m_ui->ctl1044);
    Support::FilterAddress(m_ui->ctl1054);
    connect(m_ui->ctl1, &QPushButton::clicked, this, &CBranchBoxDlg::accept);
    connect(m_ui->ctl2, &QPushButton::clicked, this, &CBranchBoxDlg::reject);
    connect(m_ui->ctl1053, &QPushButton::clicked, this, [this] {
        m_strModel = m_ui->ctl1016->currentText();
        Support::OpenUnitData(m_strModel);
    });
}

CBranchBoxDlg::~CBranchBoxDlg() = default;

void CBranchBoxDlg::SetAttribute(CBranchBoxAttribute* attribute)
{
    // The attribute is not owned. A null one only clears the pointer and leaves the other members
    // as they were.
    m_pAttribute = attribute;
    if (!attribute)
        return;
    m_dPipeLength = attribute->m_dPipeLength;
    m_nBends = attribute->m_nBends;
    m_strModel = attribute->GetModelName();
    // An empty name does not count as unknown, because it stands for a box that has no model yet.
    m_unknownModel = !m_strModel.isEmpty() && !FindDeviceSpec(m_strModel);
    // This also sets the mode to 0, whatever mode the caller had set before.
    if (m_strModel.isEmpty())
        SetModel(QString(), 0);
    m_nAddress = attribute->GetAddress(0);
}

void CBranchBoxDlg::SetModel(const QString& model, int mode)
{
    m_strModel = model;
    m_nMode = mode;
}

bool CBranchBoxDlg::ShowsAddress() const
{
    // OnInitDialog and accept both ask this, so an address is read only when its row is visible.
    // Without a system the answer is false.
    return m_pSystem && m_pSystem->IsTypeName("N");
}

bool CBranchBoxDlg::IsTypeUnavailable()
{
    // An unknown model is refused at once, without asking the offer rules.
    if (!m_unknownModel && !Rules::IsBranchBoxUnavailable(m_pSystem, m_pDevice))
        return false;
    QuorMessageBoxId(kNotAvailable, kMbOk | kMbIconError);
    return true;
}

void CBranchBoxDlg::OnInitDialog()
{
    // DoModal calls this again even if the caller already has; a second pass would add every model
    // to the list twice.
    if (m_initialised)
        return;
    m_initialised = true;
    m_ui->ctl1016->setEnabled(m_nMode != 2);
    SetRowVisible(m_ui->ctl1054, ShowsAddress());
    m_strInitialModel = m_strModel;
    const bool own = m_nMode == 1 || m_nMode == 2;
    m_ui->ctl1016->addItems(Rules::BranchBoxModels(m_pSystem, m_pDevice, own, m_strInitialModel));
    // The first entry that begins with the stored name is selected. If none does, the first entry
    // is taken, and an empty list keeps index -1.
    const int model = m_ui->ctl1016->findText(m_strModel, Qt::MatchStartsWith);
    m_ui->ctl1016->setCurrentIndex(model < 0 && m_ui->ctl1016->count() ? 0 : model);
    Support::ShowLength(m_ui->ctl1045, m_ui->ctl1009, m_dPipeLength);
    Support::ShowBends(m_ui->ctl1044, m_nBends);
    m_ui->ctl1054->setText(Support::AddressText(m_nAddress));
    const UINT title = m_nMode == 0 ? kTitleNew : m_nMode == 1 ? kTitleChange : kTitleDetail;
    setWindowTitle(LoadQuorString(title));
    ShrinkToFit();
}

int CBranchBoxDlg::DoModal()
{
    OnInitDialog();
    return CQuorDialog::DoModal();
}

void CBranchBoxDlg::accept()
{
    const QString chosen = m_ui->ctl1016->currentText();
    // The text is empty when the rules offered no model.
    if (chosen.isEmpty()) {
        QuorMessageBoxId(kNotAvailable, kMbOk | kMbIconError);
        return;
    }
    // Stays -1, meaning no address, when the system shows no address row.
    int address = -1;
    if (ShowsAddress()) {
        const int last = Rules::BranchBoxLastAddress(chosen);
        bool ok = true;
        // A negative last address means no limit from the model, so 1 to 999 is accepted. A blank
        // field passes as -1.
        address = Support::ReadAddress(m_ui->ctl1054, 1, last < 0 ? 999 : last, &ok);
        if (!ok) {
            m_ui->ctl1054->setFocus();
            return;
        }
    }
    // Written only once the address is accepted, so a refused address
    // followed by Cancel leaves the attribute as it was.
    m_strModel = chosen;
    m_nBends = m_ui->ctl1044->text().toInt();
    m_dPipeLength = Support::ReadLength(m_ui->ctl1045);
    m_nAddress = address;
    // Without an attribute the caller takes the results from the public members.
    if (m_pAttribute) {
        m_pAttribute->m_dPipeLength = m_dPipeLength;
        m_pAttribute->m_nBends = m_nBends;
        m_pAttribute->SetModelName(m_strModel);
        m_pAttribute->AssignAddresses(address, m_strModel, kBranchBoxKind);
    }
    CQuorDialog::accept();
}
