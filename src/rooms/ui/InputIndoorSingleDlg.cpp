/*
 * Edits a single indoor-unit row: it either adds new rows to the caller's vector or rewrites an
 * existing one. Both constructors end in Init, which fills the lists and, for a change, restores
 * the row's series, type and model in that order, because each list depends on the choice before
 * it. Add validates the fields, builds a row from them and stores it according to the mode.
 * RowsChanged follows each stored row; a change then closes the dialog, while adding leaves it
 * open.
 */
#include "rooms/ui/InputIndoorSingleDlg.h"

#include <QPushButton>
#include "framework/StringTable.h"
#include "rooms/IndoorModelPicker.h"
#include "rooms/RoomStrings.h"
#include "ui_InputIndoorSingleDlg.h"

CInputIndoorSingleDlg::CInputIndoorSingleDlg(CInitIndoorRows* rows, QWidget* parent)
    : CInputIndoorSingleDlg(rows, -1, parent)
{
}

CInputIndoorSingleDlg::CInputIndoorSingleDlg(CInitIndoorRows* rows, int changeRow, QWidget* parent)
    : CIndoorPickerDlg(rows, parent), m_ui(std::make_unique<Ui::InputIndoorSingleDlg>()), m_nChangeRow(changeRow)
{
    SetupForm(*m_ui);
    m_nSkipRow = changeRow;
    SControls c;
    c.series = m_ui->ctl1017;
    c.type = m_ui->ctl1015;
    c.capacity = m_ui->ctl1115;
    c.unit = m_ui->ctl1226;
    c.select = m_ui->ctl1116;
    c.basis[0] = m_ui->ctl1234;
    c.basis[1] = m_ui->ctl1235;
    c.basis[2] = m_ui->ctl1236;
    c.model = m_ui->ctl1016;
    c.texts[0] = m_ui->ctl1001;
    c.texts[1] = m_ui->ctl1002;
    c.texts[2] = m_ui->ctl1013;
    c.control = m_ui->ctl1065;
    c.group = m_ui->ctl1062;
    c.outdoor = m_ui->ctl1063;
    c.description = m_ui->ctl1064;
    c.unitData = m_ui->ctl1233;
    c.add = m_ui->ctl1;
    c.boldLabels = {m_ui->ctl9011, m_ui->ctl9012, m_ui->ctl9010};
    Bind(c, 6);
    connect(m_ui->ctl1116, &QPushButton::clicked, this, &CInputIndoorSingleDlg::OnSelect);
    connect(m_ui->ctl1, &QPushButton::clicked, this, &CInputIndoorSingleDlg::OnAdd);
    connect(m_ui->ctl2, &QPushButton::clicked, this, &QDialog::reject);
    Init();
}

CInputIndoorSingleDlg::~CInputIndoorSingleDlg() = default;

void CInputIndoorSingleDlg::Init()
{
    // An index outside the rows falls back to add mode, so m_nChangeRow is afterwards either a
    // valid index or -1. OnAdd relies on this.
    const bool change = m_nChangeRow >= 0 && m_nChangeRow < int(m_rows->size());
    if (!change)
        m_nChangeRow = -1;
    FillFieldLists();
    FillSeriesList();
    if (change) {
        const QString text = CIndoorModelPicker::SeriesText((*m_rows)[size_t(m_nChangeRow)].m_strSeries);
        const int i = m_ui->ctl1017->findText(text, Qt::MatchFixedString | Qt::MatchCaseSensitive);
        // m_filling marks a selection made by code; the work that follows from it is done
        // explicitly below.
        m_filling = true;
        m_ui->ctl1017->setCurrentIndex(i >= 0 ? i : 0);
        m_filling = false;
        // Read back from the list and not from the row: if the row's series was not found, the
        // first entry is shown and the code has to match it.
        m_strSeries = CIndoorModelPicker::SeriesCodeOfText(m_ui->ctl1017->currentText());
    }
    FillTypeList(false);
    OnTypeChanged();
    QString type;
    if (change) {
        const CInitIndoorRow& row = (*m_rows)[size_t(m_nChangeRow)];
        m_ui->ctl1062->setEditText(row.m_strGroup);
        m_ui->ctl1063->setEditText(row.m_strOutdoor);
        m_ui->ctl1064->setEditText(row.m_strDescription);
        m_ui->ctl1065->setEditText(row.m_strControl);
        m_ui->ctl1115->setText(row.m_strCapacity);
        m_ui->ctl1->setText(LoadQuorString(rooms_strings::kApply));
        type = row.m_strType;
    } else {
        SetDefaultGroup();
        const QStringList types = CIndoorModelPicker::TypeList(m_strSeries, false);
        type = types.isEmpty() ? QString() : types.front();
    }
    // Rows and the catalogue list hold catalogue names, the combo box shows display names, so the
    // type is translated before the search. If it is not found, the selection made by FillTypeList
    // stays.
    const int t = m_ui->ctl1015->findText(m_typeNames.ToDisplayName(type), Qt::MatchFixedString);
    if (t >= 0) {
        m_filling = true;
        m_ui->ctl1015->setCurrentIndex(t);
        m_filling = false;
        // Refreshes what depends on the type, which has to happen before the model is looked up
        // below.
        OnTypeChanged();
    }
    if (change) {
        const QString model = (*m_rows)[size_t(m_nChangeRow)].m_strModel;
        int found = -1;
        // The first entry that begins with the row's model counts, ignoring case, so text after
        // the model name does not prevent a match.
        for (int i = 0; i < m_ui->ctl1016->count() && found < 0; ++i)
            if (m_ui->ctl1016->itemText(i).startsWith(model, Qt::CaseInsensitive))
                found = i;
        if (found < 0) {
            // With the row's model not in the list, Select and Apply are disabled so that the row
            // is not overwritten with a different model.
            m_ui->ctl1116->setEnabled(false);
            m_ui->ctl1->setEnabled(false);
            return;
        }
        m_filling = true;
        m_ui->ctl1016->setCurrentIndex(found);
        m_filling = false;
    }
    MakeLabelsBold();
    ShowModelSpecification();
}

void CInputIndoorSingleDlg::OnSelect()
{
    SelectForDemand(CIndoorModelPicker::LeadingNumber(m_ui->ctl1115->text()));
}

void CInputIndoorSingleDlg::OnAdd()
{
    if (!ValidateAdd(m_nChangeRow))
        return;
    UpdateFieldLists();
    CInitIndoorRow row = RowFromFields();
    row.m_strCapacity = QString::asprintf("%.1f", CIndoorModelPicker::LeadingNumber(m_ui->ctl1115->text()));
    // The row is replaced as a whole, and listeners hear of it before the dialog closes.
    if (m_nChangeRow >= 0) {
        (*m_rows)[size_t(m_nChangeRow)] = row;
        emit RowsChanged();
        accept();
        return;
    }
    // The position does not advance, so a later row lands before an earlier one: adding A and then
    // B at 2 leaves B at 2 and A at 3. A position equal to the row count appends.
    if (m_nInsertPosition >= 0 && m_nInsertPosition <= int(m_rows->size()))
        m_rows->insert(m_rows->begin() + m_nInsertPosition, row);
    else
        m_rows->push_back(row);
    emit RowsChanged();
}
