/*
 * Turns a typed name and three loads into one row of the room list's shared rows. The constructor
 * settles between add, insert and edit and, for an edit, fills the fields in the user's capacity
 * unit; OnOK checks the name, builds the complete row, stores it and only then emits RowsChanged,
 * so a listener finds the rows already up to date. The rows belong to the caller and change at
 * each accepted OK, so cancelling later takes nothing back.
 */
#include "rooms/ui/RoomInputDlg.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include "services/UnitConversion.h"
#include "app/ui/EditFilter.h"
#include "framework/FieldLimits.h"
#include "framework/StringTable.h"
#include "framework/UiHooks.h"
#include "rooms/IndoorModelPicker.h"
#include "document/Room.h"
#include "rooms/RoomStrings.h"
#include "ui_RoomInputDlg.h"

namespace {
constexpr int kLoadLimit = field_limits::kLoadDigits;
} // namespace

CRoomInputDlg::CRoomInputDlg(CRoomListRows* rows, int editRow, int insertBefore, QWidget* parent)
    : CQuorDialog(parent), m_ui(std::make_unique<Ui::RoomInputDlg>()), m_rows(rows), m_nEditRow(editRow),
      m_nInsertBefore(insertBefore)
{
    SetupForm(*m_ui);
    // An index past the end falls back to adding, so the later tests for m_nEditRow >= 0 also
    // prove that the index is valid.
    if (m_nEditRow >= int(m_rows->size()))
        m_nEditRow = -1;
    QFont bold = m_ui->ctl9001->font();
    bold.setWeight(QFont::Bold);
    m_ui->ctl9001->setFont(bold);
    m_unit = CIndoorModelPicker::UserCapacityUnit();
    const QString unit = CIndoorModelPicker::UnitCaption(m_unit);
    m_ui->ctl1005->setText(unit + QStringLiteral(" [Total]"));
    m_ui->ctl1006->setText(unit + QStringLiteral(" [Sensible]"));
    m_ui->ctl1007->setText(unit);
    for (QLineEdit* e : {m_ui->ctl1002, m_ui->ctl1003, m_ui->ctl1004}) {
        CEditFilter::InstallDecimal(e, kLoadLimit, kLoadLimit);
        e->setMaxLength(kLoadLimit);
    }
    if (m_nEditRow >= 0) {
        const CRoomListRow& row = (*m_rows)[size_t(m_nEditRow)];
        m_ui->ctl1001->setText(row.m_strName);
        QLineEdit* edits[] = {m_ui->ctl1002, m_ui->ctl1003, m_ui->ctl1004};
        for (int i = 0; i < 3; ++i) {
            double v = row.m_dLoad[i];
            // The row holds kW: code 0 converts it to kcal/h and code 1 to Btu/h. OnOK goes back
            // with codes 2 and 3.
            if (m_unit == CIndoorModelPicker::kKcalH)
                v = ConvertCapacityUnit(v, 0);
            else if (m_unit == CIndoorModelPicker::kBtuH)
                v = ConvertCapacityUnit(v, 1);
            edits[i]->setText(QString::asprintf("%.1f", v));
        }
        m_ui->ctl1->setText(LoadQuorString(rooms_strings::kApply));
    }
    connect(m_ui->ctl1, &QPushButton::clicked, this, &CRoomInputDlg::OnOK);
    connect(m_ui->ctl2, &QPushButton::clicked, this, &QDialog::reject);
}

CRoomInputDlg::~CRoomInputDlg() = default;

void CRoomInputDlg::SetDesignValues(double coolingDryBulb, int coolingHumidity, double coolingWetBulb,
                                    double heatingDryBulb)
{
    m_design[0] = coolingDryBulb;
    m_design[1] = coolingHumidity;
    m_design[2] = coolingWetBulb;
    m_design[3] = heatingDryBulb;
}

// Leaves out the edited row, so that Apply with an unchanged name does not clash with itself. With
// m_nEditRow at -1 the names of all rows count.
QStringList CRoomInputDlg::OtherNames() const
{
    QStringList names;
    for (int i = 0; i < int(m_rows->size()); ++i)
        if (i != m_nEditRow)
            names << (*m_rows)[size_t(i)].m_strName;
    return names;
}

void CRoomInputDlg::OnOK()
{
    const QString name = m_ui->ctl1001->text();
    const UINT refusal = CRoom::NameRefusal(name, OtherNames());
    if (refusal) {
        QuorMessageBoxId(refusal, kMbOk | kMbIconError);
        m_ui->ctl1001->setFocus();
        m_ui->ctl1001->selectAll();
        return;
    }
    CRoomListRow row;
    if (m_nEditRow >= 0) {
        // Starting from a copy keeps what the dialog does not show, such as the room's units and
        // its design values.
        row = (*m_rows)[size_t(m_nEditRow)];
    } else {
        row.m_dCoolingDryBulb = m_design[0];
        row.m_nCoolingHumidity = int(m_design[1]);
        row.m_dCoolingWetBulb = m_design[2];
        row.m_dHeatingDryBulb = m_design[3];
        row.m_bTotalsStale = true;
    }
    row.m_strName = name;
    const QLineEdit* edits[] = {m_ui->ctl1002, m_ui->ctl1003, m_ui->ctl1004};
    for (int i = 0; i < 3; ++i) {
        const double value = CIndoorModelPicker::LeadingNumber(edits[i]->text());
        switch (m_unit) {
        case CIndoorModelPicker::kKcalH:
            row.m_dLoad[i] = ConvertCapacityUnit(value, 2);
            row.m_dLoadBtu[i] = ConvertCapacityUnit(row.m_dLoad[i], 1);
            break;
        case CIndoorModelPicker::kBtuH:
            // The typed Btu/h figure is stored as it stands, so the list can show it without a
            // round trip through kW.
            row.m_dLoadBtu[i] = value;
            row.m_dLoad[i] = ConvertCapacityUnit(value, 3);
            break;
        default:
            row.m_dLoad[i] = value;
            row.m_dLoadBtu[i] = ConvertCapacityUnit(value, 1);
            break;
        }
    }
    if (m_nEditRow >= 0)
        (*m_rows)[size_t(m_nEditRow)] = std::move(row);
    else if (m_nInsertBefore >= 0 && m_nInsertBefore <= int(m_rows->size()))
        m_rows->insert(m_rows->begin() + m_nInsertBefore, std::move(row));
    else
        m_rows->push_back(std::move(row));
    // For an insert this is the new row's index; for add and edit it is -1. The index stays fixed
    // while the dialog is open, so a second insert lands above the first.
    emit RowsChanged(m_nInsertBefore);
    if (m_nEditRow >= 0) {
        accept();
        return;
    }
    m_ui->ctl1001->setFocus();
    m_ui->ctl1001->selectAll();
}
