/*
 * Edits a private copy of a remote controller, m_item, which reaches the opener through GetResult
 * after OK. Address visibility and the RC8 link controls are worked out from the model in that
 * copy, not from the combo box, so each selection handler must store the selected model before it
 * refreshes them. The base class calls OnOpen and the change handlers; accept writes addresses and
 * linked model and leaves the closing to BaseOK.
 */
#include "control/ui/RemoteControllerPropertyDlg.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>

#include "catalogue/CatalogueArea.h"
#include "catalogue/ControlColumns.h"
#include "catalogue/GeneralSpecCatalogue.h"
#include "ui_RemoteControllerPropertyDlg.h"

CRemoteControllerPropertyDlg::CRemoteControllerPropertyDlg(QWidget* parent, const CRemoteController& controller)
    : CODADlgBase(parent), m_ui(std::make_unique<Ui::RemoteControllerPropertyDlg>()), m_item(controller)
{
    SetupForm(*m_ui);
    BindBase();
    connect(m_ui->ctl1020, &QCheckBox::clicked, this, [this] {
        m_ui->ctl1021->setVisible(m_ui->ctl1020->isChecked());
        ShrinkToFit();
    });
}

CRemoteControllerPropertyDlg::~CRemoteControllerPropertyDlg() = default;

bool CRemoteControllerPropertyDlg::ValidateModels()
{
    const CGeneralSpecCatalogue* catalogue = GetGeneralSpecCatalogue();
    const CRemoteControllerSpec* own = catalogue->FindRemoteControllerSpec(m_item.m_strModel);
    const QString type = own ? own->GetTypeName() : QString();
    // One available record of the item's own type is enough to allow editing, even when the item's
    // own model is not available. A model missing from the catalogue gives an empty type, which
    // matches only records with an empty type name.
    for (const CGeneralSpec& listed : Specs()) {
        if (listed.GetTypeName().compare(type, Qt::CaseInsensitive) != 0)
            continue;
        const CRemoteControllerSpec* spec = catalogue->FindRemoteControllerSpec(listed.GetModelName());
        if (spec && IsGeneralSpecAvailableInArea(spec) != 0)
            return false;
    }
    return true;
}

bool CRemoteControllerPropertyDlg::IsRc8Model() const
{
    const CRemoteControllerSpec* spec = GetGeneralSpecCatalogue()->FindRemoteControllerSpec(m_item.m_strModel);
    return spec && spec->GetItemKind() == kRc8Kind;
}

void CRemoteControllerPropertyDlg::UpdateAddressVisibility()
{
    SetAddressShown(m_item.IsKE() && !m_addressHidden);
}

void CRemoteControllerPropertyDlg::ShowLinkControls()
{
    const bool rc8 = IsRc8Model();
    m_ui->ctl1020->setVisible(rc8);
    m_ui->ctl1021->setVisible(rc8 && m_ui->ctl1020->isChecked());
}

bool CRemoteControllerPropertyDlg::OnOpen()
{
    // With nothing selected there is no model to edit, and false keeps the dialog from opening.
    if (GetSelectedModel().isEmpty())
        return false;
    m_item.m_strModel = GetSelectedModel();
    UpdateAddressVisibility();
    AddressEdit()->setText(AddressText(m_item.GetAddress(0)));
    const CGeneralSpecCatalogue* catalogue = GetGeneralSpecCatalogue();
    for (int i = 0, n = catalogue->GetSystemControllerCount(); i < n; ++i) {
        const CSystemControllerSpec* spec = catalogue->GetSystemController(i);
        if (control_columns::Category(*spec) != control_columns::kCategoryRc8Only
            || IsGeneralSpecAvailableInArea(spec) == 0)
            continue;
        // Records may share a model name; the exact, case-sensitive search keeps each name in the
        // list once.
        if (m_ui->ctl1021->findText(spec->GetModelName(), Qt::MatchExactly | Qt::MatchCaseSensitive) < 0)
            m_ui->ctl1021->addItem(spec->GetModelName());
    }
    m_ui->ctl1020->setChecked(!m_item.m_strLinkedModel.isEmpty());
    const int linked = m_ui->ctl1021->findText(m_item.m_strLinkedModel, Qt::MatchExactly | Qt::MatchCaseSensitive);
    // Without a link, or with a linked model that is not listed, the first entry is preselected,
    // so that ticking the box shows a usable choice at once; an empty list gets -1.
    m_ui->ctl1021->setCurrentIndex(m_ui->ctl1020->isChecked() && linked >= 0 ? linked : (m_ui->ctl1021->count() ? 0 : -1));
    ShowLinkControls();
    return true;
}

void CRemoteControllerPropertyDlg::OnTypeChanged()
{
    m_item.m_strModel = GetSelectedModel();
    UpdateAddressVisibility();
    ShowLinkControls();
    ShrinkToFit();
}

void CRemoteControllerPropertyDlg::OnModelChanged()
{
    m_item.m_strModel = GetSelectedModel();
    UpdateAddressVisibility();
    ShrinkToFit();
}

int CRemoteControllerPropertyDlg::GetResult(CRemoteController& target) const
{
    target.CopyFrom(m_item);
    return 1;
}

void CRemoteControllerPropertyDlg::accept()
{
    const QString model = GetSelectedModel();
    if (IsAddressShown()) {
        int address = -1;
        // A refused value returns before the copy's addresses or link are touched, and the dialog
        // stays open. An empty text passes as -1; 100 or 0 is refused.
        if (!CheckAddress(101, 200, false, &address))
            return;
        AssignAddressesFor(m_item, model, address);
    } else {
        AssignAddressesFor(m_item, model, -1);
    }
    // A visible list without entries names no controller.
    m_item.m_strLinkedModel = !m_ui->ctl1021->isHidden() ? m_ui->ctl1021->currentText() : QString();
    BaseOK();
}
