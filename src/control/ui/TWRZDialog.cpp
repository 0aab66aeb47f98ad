/*
 * Edits a copy of the control system's adapter, where the kind of the selected model decides
 * between two rows: the symbol for kTwKind, the check box for the rest. UpdateKindControls and
 * accept both ask SelectedKind, so the row shown is also the one stored.
 */
#include "control/ui/TWRZDialog.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>

#include "catalogue/CatalogueArea.h"
#include "catalogue/GeneralSpecCatalogue.h"
#include "ui_TWRZDialog.h"

CTWRZDialog::CTWRZDialog(QWidget* parent, const CSystemController& adapter)
    : CODADlgBase(parent), m_ui(std::make_unique<Ui::TWRZDialog>()), m_item(adapter)
{
    SetupForm(*m_ui);
    BindBase();
    m_ui->ctl1030->setText(adapter.GetSymbol());
}

CTWRZDialog::~CTWRZDialog() = default;

bool CTWRZDialog::ValidateModels()
{
    const CGeneralSpecCatalogue* catalogue = GetGeneralSpecCatalogue();
    const CSystemControllerSpec* own = catalogue->FindSystemControllerSpec(m_item.m_strModel);
    const QString type = own ? own->GetTypeName() : QString();
    // A single available record of the same type makes the item editable; true is returned when
    // the loop finds none.
    for (const CGeneralSpec& listed : Specs()) {
        if (listed.GetTypeName().compare(type, Qt::CaseInsensitive) != 0)
            continue;
        const CSystemControllerSpec* spec = catalogue->FindSystemControllerSpec(listed.GetModelName());
        if (spec && IsGeneralSpecAvailableInArea(spec) != 0)
            return false;
    }
    return true;
}

int CTWRZDialog::SelectedKind() const
{
    const CSystemControllerSpec* spec = GetGeneralSpecCatalogue()->FindSystemControllerSpec(GetSelectedModel());
    // The -1 for an unknown or missing model equals neither kind, so such a selection is treated
    // like the non-TW case.
    return spec ? spec->GetItemKind() : -1;
}

void CTWRZDialog::UpdateKindControls()
{
    const bool tw = SelectedKind() == kTwKind;
    SetRowVisible(m_ui->ctl1030, tw);
    SetRowVisible(m_ui->ctl1031, !tw);
    // QLineEdit cuts text that is already longer, so a symbol of 25 characters set in the
    // constructor is shown with 20.
    m_ui->ctl1030->setMaxLength(20);
}

bool CTWRZDialog::OnOpen()
{
    UpdateKindControls();
    AddressEdit()->setText(AddressText(m_item.GetAddress(0)));
    m_ui->ctl1031->setChecked(m_item.m_nToBMS != 0);
    return true;
}

void CTWRZDialog::OnTypeChanged()
{
    UpdateKindControls();
    ShrinkToFit();
}

int CTWRZDialog::GetResult(CSystemController& target) const
{
    target.CopyFrom(m_item);
    return 1;
}

void CTWRZDialog::accept()
{
    const QString model = GetSelectedModel();
    if (IsAddressShown()) {
        int address = -1;
        // Address 0 passes for kind 83 and is refused for kind 84.
        if (!CheckAddress(201, 250, GetItemKindOfListedModel(model) == kRzKind, &address))
            return;
        AssignAddressesFor(m_item, model, address);
    }
    // The field of the hidden row keeps the value it had in the copy.
    if (SelectedKind() == kTwKind)
        m_item.SetSymbol(m_ui->ctl1030->text());
    else
        m_item.m_nToBMS = m_ui->ctl1031->isChecked() ? 1 : 0;
    BaseOK();
}
