/*
 * Edits a copy of a system controller: its connection line, address and IP address. The selected
 * type and model decide which rows are shown and whether the line can be chosen, so OnOpen and
 * OnTypeChanged both run the two update methods. On OK, accept checks the address first, then
 * fills the copy and ends in BaseOK; GetResult copies it to the opener's object.
 */
#include "control/ui/SystemControllerPropertyDlg.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QRadioButton>

#include "app/ui/IPAddressCtrl.h"
#include "catalogue/CatalogueArea.h"
#include "catalogue/ControlColumns.h"
#include "catalogue/GeneralSpecCatalogue.h"
#include "document/Project.h"
#include "framework/StringTable.h"
#include "ui_SystemControllerPropertyDlg.h"

namespace {
enum : UINT { kCentralControllerText = 4304, kExpansionControllerText = 571 };
}

CSystemControllerPropertyDlg::CSystemControllerPropertyDlg(QWidget* parent, const CSystemController& controller,
                                                           int lanConnection)
    : CODADlgBase(parent), m_ui(std::make_unique<Ui::SystemControllerPropertyDlg>()), m_item(controller),
      m_lanConnection(lanConnection)
{
    SetupForm(*m_ui);
    BindBase();
    // The buttons know two states: connection 1 selects the first, any other value the second. OK
    // maps them back to 1 or 2, so an item that came with 0 is stored with 2.
    SetRadioIndex({1010, 1011}, controller.m_nConnection == 1 ? 0 : 1);
    m_ui->ctl1012->SetAddress(controller.m_nIPAddress);
}

CSystemControllerPropertyDlg::~CSystemControllerPropertyDlg() = default;

bool CSystemControllerPropertyDlg::AcceptsAddressZero(int itemKind)
{
    // These kinds make CheckAddress let 0 through although it lies below the normal range of 201
    // to 250.
    for (int k : {32, 33, 79, 82, 92, 105, 116, 130, 218, 219})
        if (itemKind == k)
            return true;
    return false;
}

bool CSystemControllerPropertyDlg::ValidateModels()
{
    // Judges the item's own model and ignores the list the opener added. A model the catalogue
    // does not know returns false, so the item can still be opened.
    const CSystemControllerSpec* spec = GetGeneralSpecCatalogue()->FindSystemControllerSpec(m_item.m_strModel);
    return spec && IsGeneralSpecAvailableInArea(spec) == 0;
}

QString CSystemControllerPropertyDlg::GetTypeNameOfModel() const
{
    if (const CSystemControllerSpec* spec = GetGeneralSpecCatalogue()->FindSystemControllerSpec(m_item.m_strModel))
        if (!spec->GetTypeName().isEmpty())
            return spec->GetTypeName();
    return CODADlgBase::GetTypeNameOfModel();
}

bool CSystemControllerPropertyDlg::OnOpen()
{
    UpdateConnectionChoice();
    UpdateIpAddressRow();
    AddressEdit()->setText(AddressText(m_item.GetAddress(0)));
    return true;
}

void CSystemControllerPropertyDlg::OnTypeChanged()
{
    UpdateConnectionChoice();
    UpdateIpAddressRow();
    ShrinkToFit();
}

void CSystemControllerPropertyDlg::UpdateConnectionChoice()
{
    CProject* controlSystem = GetControlSystem();
    // Without a control system, or with one that holds no systems, there is no line to choose: the
    // second button is set and the row hidden, and accept then stores connection 2.
    if (!controlSystem || controlSystem->GetSystemCount() == 0) {
        SetRadioIndex({1010, 1011}, 1);
        SetRowVisible(m_ui->ctl9004, false);
        return;
    }
    SetRowVisible(m_ui->ctl9004, true);
    const CSystemControllerSpec* spec = GetGeneralSpecCatalogue()->FindSystemControllerSpec(GetSelectedModel());
    const bool lineOnly = spec && control_columns::IsCentralizedLineOnly(*spec);
    // A model for the centralized line alone forces the second button and locks both, so the
    // choice cannot contradict the model.
    if (lineOnly)
        SetRadioIndex({1010, 1011}, 1);
    m_ui->ctl1010->setEnabled(!lineOnly);
    m_ui->ctl1011->setEnabled(!lineOnly);
}

void CSystemControllerPropertyDlg::UpdateIpAddressRow()
{
    const QString type = GetSelectedTypeName();
    // Both texts from the string table are turned into catalogue names before the comparison,
    // since the selected type is held against them in that form.
    const bool shown = m_lanConnection != 0 && !type.isEmpty()
                       && (type == TypeNames().ToCatalogueName(LoadQuorString(kCentralControllerText))
                           || type == TypeNames().ToCatalogueName(LoadQuorString(kExpansionControllerText)));
    SetRowVisible(m_ui->ctl1012, shown);
}

int CSystemControllerPropertyDlg::GetResult(CSystemController& target) const
{
    target.CopyFrom(m_item);
    return 1;
}

void CSystemControllerPropertyDlg::accept()
{
    const int line = RadioIndex({1010, 1011}) == 0 ? 1 : 2;
    // With the address hidden, the addresses in the copy stay as they were.
    if (IsAddressShown()) {
        const QString model = GetSelectedModel();
        int address = -1;
        if (!CheckAddress(201, 250, AcceptsAddressZero(GetItemKindOfListedModel(model)), &address))
            return;
        AssignAddressesFor(m_item, model, address);
    }
    m_item.m_nConnection = line;
    m_item.m_nIPAddress = m_ui->ctl1012->GetAddress();
    BaseOK();
}
