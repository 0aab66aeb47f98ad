/*
 * Collects a model, a total capacity and a quantity, and turns them into that many equal grid
 * rows. The constructor hands the form's widgets to the picker base class through SControls, fills
 * the lists and leaves the fields ready for input. Select divides the total by the quantity and
 * looks for models that meet one unit's share. Add validates the fields, appends the rows to the
 * caller's vector and emits RowsChanged, so that vector has to outlive the dialog.
 */
#include "rooms/ui/InputIndoorMultiDlg.h"

#include <QPushButton>
#include <algorithm>
#include "app/ui/EditFilter.h"
#include "catalogue/NameCollation.h"
#include "rooms/IndoorModelPicker.h"
#include "ui_InputIndoorMultiDlg.h"

CInputIndoorMultiDlg::CInputIndoorMultiDlg(CInitIndoorRows* rows, QWidget* parent)
    : CIndoorPickerDlg(rows, parent), m_ui(std::make_unique<Ui::InputIndoorMultiDlg>())
{
    SetupForm(*m_ui);
    SControls c;
    c.series = m_ui->ctl1017;
    c.type = m_ui->ctl1015;
    c.capacity = m_ui->ctl1109;
    c.unit = m_ui->ctl1226;
    c.select = m_ui->ctl5;
    c.basis[0] = m_ui->ctl1234;
    c.basis[1] = m_ui->ctl1235;
    c.basis[2] = m_ui->ctl1236;
    c.model = m_ui->ctl1163;
    c.texts[0] = m_ui->ctl1001;
    c.texts[1] = m_ui->ctl1002;
    c.texts[2] = m_ui->ctl1013;
    c.control = m_ui->ctl1367;
    c.group = m_ui->ctl1112;
    c.outdoor = m_ui->ctl1113;
    c.description = m_ui->ctl1114;
    c.unitData = m_ui->ctl1233;
    c.add = m_ui->ctl1;
    c.boldLabels = {m_ui->ctl9011, m_ui->ctl9012, m_ui->ctl9014, m_ui->ctl9010};
    Bind(c, 10);
    CEditFilter::InstallInteger(m_ui->ctl1110, 2);
    m_ui->ctl1110->setMaxLength(2);
    connect(m_ui->ctl5, &QPushButton::clicked, this, &CInputIndoorMultiDlg::OnSelect);
    connect(m_ui->ctl1, &QPushButton::clicked, this, &CInputIndoorMultiDlg::OnAdd);
    connect(m_ui->ctl2, &QPushButton::clicked, this, &QDialog::reject);

    FillFieldLists();
    // The centralized-control list is sorted.
    QStringList controls;
    for (int i = 0; i < m_ui->ctl1367->count(); ++i)
        controls << m_ui->ctl1367->itemText(i);
    // A stable sort keeps names that compare equal in the order in which they were filled in.
    std::stable_sort(controls.begin(), controls.end(),
                     [](const QString& a, const QString& b) { return CompareCatalogueNamesNoCase(a, b) < 0; });
    m_ui->ctl1367->clear();
    m_ui->ctl1367->addItems(controls);
    // Adding items to an empty combo box makes the first one current, so the selection and the
    // edit text are reset to start with no control chosen.
    m_ui->ctl1367->setCurrentIndex(-1);
    m_ui->ctl1367->setEditText(QString());
    FillSeriesList();
    FillTypeList(false);
    OnTypeChanged();
    SetDefaultGroup();
    MakeLabelsBold();
}

CInputIndoorMultiDlg::~CInputIndoorMultiDlg() = default;

void CInputIndoorMultiDlg::OnSelect()
{
    const int quantity = CIndoorModelPicker::LeadingInteger(m_ui->ctl1110->text());
    const double total = CIndoorModelPicker::LeadingNumber(m_ui->ctl1109->text());
    // A zero quantity would divide by zero below, and a zero total gives no demand to select for.
    if (quantity == 0 || total == 0.0)
        return;
    // The demand is per unit: a total of 30 for 4 units looks for a model of 7.5.
    SelectForDemand(total / quantity);
}

void CInputIndoorMultiDlg::OnAdd()
{
    if (!ValidateAdd(-1))
        return;
    const int quantity = CIndoorModelPicker::LeadingInteger(m_ui->ctl1110->text());
    // Also keeps a negative number from becoming a huge count in the size_t conversion below.
    if (quantity < 1)
        return;
    UpdateFieldLists();
    CInitIndoorRow row = RowFromFields();
    // Each row stores its share and not the total, rounded to one decimal: 10 over 3 units gives
    // three rows of "3.3".
    row.m_strCapacity = QString::asprintf("%.1f", CIndoorModelPicker::LeadingNumber(m_ui->ctl1109->text()) / quantity);
    m_rows->insert(m_rows->end(), size_t(quantity), row);
    emit RowsChanged();
}
