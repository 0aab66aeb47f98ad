/*
 * Shows one placed indoor unit's model and lets its description and address be edited.
 * OnInitDialog copies the attribute into the controls once, and accept carries the entries back.
 * The address is read from and written to m_pAddressDevice when the caller set one, otherwise the
 * unit's own attribute, so the caller sets that pointer and m_nShowAddress before DoModal.
 */
#include "dialogs/ui/IndoorUnitOptionalDlg.h"

#include <QLineEdit>
#include <QPushButton>

#include "app/ui/HistoryComboBox.h"
#include "catalogue/DeviceSpec.h"
#include "dialogs/ui/ComponentDialogSupport.h"
#include "model/Device.h"
#include "model/IndoorAttribute.h"
#include "ui_IndoorUnitOptionalDlg.h"

namespace {
using Support = CComponentDialogSupport;
// The first two are the last argument of AssignAddresses and must match the attribute being
// written.
enum : int { kOutdoorKind = 1, kIndoorKind = 4, kDescriptionLength = 40 };

// The indoor unit's description is the text its diagram label shows.
CIndoorAttribute* IndoorOf(CDeviceAttribute* a) { return dynamic_cast<CIndoorAttribute*>(a); }
} // namespace

CIndoorUnitOptionalDlg::CIndoorUnitOptionalDlg(QWidget* parent, CDeviceAttribute* attribute)
    : CQuorDialog(parent), m_ui(std::make_unique<Ui::IndoorUnitOptionalDlg>()), m_pAttribute(attribute)
{
    SetupForm(*m_ui);
    m_ui->ctl1298->setEditable(true);
    Support::FilterAddress(m_ui->ctl1054);
    connect(m_ui->ctl1, &QPushButton::clicked, this, &CIndoorUnitOptionalDlg::accept);
    connect(m_ui->ctl2, &QPushButton::clicked, this, &CIndoorUnitOptionalDlg::reject);
}

// Defined here because the header only forward-declares the Ui class, and unique_ptr needs the
// complete type to delete it.
CIndoorUnitOptionalDlg::~CIndoorUnitOptionalDlg() = default;

void CIndoorUnitOptionalDlg::OnInitDialog()
{
    // DoModal calls this again if the caller already did; a second fill would overwrite values
    // changed in between.
    if (m_initialised)
        return;
    m_initialised = true;
    m_ui->ctl1298->ReloadHistory();
    if (QLineEdit* edit = m_ui->ctl1298->lineEdit())
        edit->setMaxLength(kDescriptionLength);
    m_strModel = m_pAttribute ? m_pAttribute->GetModelName() : QString();
    m_ui->ctl1297->setText(m_strModel);
    if (CIndoorAttribute* indoor = IndoorOf(m_pAttribute))
        m_strDescription = indoor->Description();
    const int entry = m_ui->ctl1298->findText(m_strDescription, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (entry >= 0)
        m_ui->ctl1298->setCurrentIndex(entry);
    // Set in either case, so a description that the history lacks still shows.
    m_ui->ctl1298->setEditText(m_strDescription);

    const bool show = m_nShowAddress != 0;
    if (show) {
        CDeviceAttribute* holder = m_pAddressDevice ? m_pAddressDevice->Attribute() : m_pAttribute;
        m_nAddress = holder ? holder->GetAddress(0) : -1;
        m_ui->ctl1054->setText(Support::AddressText(m_nAddress));
    }
    SetRowVisible(m_ui->ctl1054, show);
    ShrinkToFit();
}

int CIndoorUnitOptionalDlg::DoModal()
{
    OnInitDialog();
    return CQuorDialog::DoModal();
}

void CIndoorUnitOptionalDlg::accept()
{
    const QString description = m_ui->ctl1298->currentText();
    // The history may keep what was typed; the unit takes it only once the
    // address is accepted, so Cancel after a refused address changes nothing.
    m_ui->ctl1298->setEditText(description);
    m_ui->ctl1298->AddCurrentTextToHistory();
    const bool show = m_nShowAddress != 0;
    int address = m_nAddress;
    if (show) {
        bool ok = false;
        // Only 1 to 50 is accepted. A refusal returns before the base accept, which keeps the
        // dialog open with the attribute untouched.
        address = Support::ReadAddress(m_ui->ctl1054, 1, 50, &ok);
        if (!ok) {
            m_ui->ctl1054->setFocus();
            return;
        }
    }
    m_strDescription = description;
    if (CIndoorAttribute* indoor = IndoorOf(m_pAttribute))
        indoor->SetDescription(description);
    if (show) {
        m_nAddress = address;
        // The address device goes first, named by its catalogue record or, without one, by its
        // attribute's model. If it has no attribute, the address is not put on the indoor unit
        // instead.
        if (m_pAddressDevice) {
            CDeviceSpec* spec = m_pAddressDevice->GetSpec();
            if (CDeviceAttribute* a = m_pAddressDevice->Attribute())
                a->AssignAddresses(address, spec ? spec->GetModelName() : a->GetModelName(), kOutdoorKind);
        } else if (m_pAttribute) {
            m_pAttribute->AssignAddresses(address, m_pAttribute->GetModelName(), kIndoorKind);
        }
    }
    CQuorDialog::accept();
}
