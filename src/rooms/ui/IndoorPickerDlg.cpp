/*
 * Drives the shared controls of the indoor input dialogs as a chain: the series fills the types,
 * the type fills the models, and the model fills the capacity texts. A derived dialog must call
 * Bind first, since the other methods work on the controls stored there. While a list is refilled,
 * m_filling holds back the change handlers, and the filling method carries on the chain itself or
 * leaves that to its caller. For adding a row, ValidateAdd checks the fields, RowFromFields reads
 * them and UpdateFieldLists keeps their texts for the next entry.
 */
#include "rooms/ui/IndoorPickerDlg.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include "app/ui/EditFilter.h"
#include "app/ui/HistoryComboBox.h"
#include "catalogue/DeviceSpecCatalogue.h"
#include "catalogue/CatalogueLookup.h"
#include "dialogs/ui/ComponentDialogSupport.h"
#include "framework/StringTable.h"
#include "framework/UiHooks.h"
#include "rooms/IndoorModelPicker.h"
#include "rooms/RoomStrings.h"

namespace {
// The centralized-control name takes what a project file reads back and
// what the indoor list takes, as the group and outdoor names do: a change
// of a row read from a list must not cut its control system's name.
enum : int { kGroupLimit = 40, kOutdoorLimit = 40, kDescriptionLimit = 40, kControlLimit = 40 };
} // namespace

// The rows stay the caller's: the pointer is kept, not deleted here, and used without a null
// check, so the rows must outlive the dialog.
CIndoorPickerDlg::CIndoorPickerDlg(CInitIndoorRows* rows, QWidget* parent) : CQuorDialog(parent), m_rows(rows)
{
    m_unit = CIndoorModelPicker::UserCapacityUnit();
}

CIndoorPickerDlg::~CIndoorPickerDlg() = default;

int CIndoorPickerDlg::HasNoAvailableModel()
{
    return CIndoorModelPicker::HasNoAvailableModel();
}

// Call once, as a second call would connect every handler twice. All controls must be set except
// select, which may be null. The group, outdoor, description and control boxes must be editable,
// because lineEdit() returns null otherwise.
void CIndoorPickerDlg::Bind(const SControls& controls, int capacityDigits)
{
    m_c = controls;
    CEditFilter::InstallDecimal(m_c.capacity, capacityDigits, capacityDigits);
    // The length counts the decimal point too: with a limit of 5, "123.4" fills the field.
    m_c.capacity->setMaxLength(capacityDigits);
    m_c.group->lineEdit()->setMaxLength(kGroupLimit);
    m_c.outdoor->lineEdit()->setMaxLength(kOutdoorLimit);
    m_c.description->ReloadHistory();
    m_c.description->lineEdit()->setMaxLength(kDescriptionLimit);
    m_c.control->lineEdit()->setMaxLength(kControlLimit);
    for (QLineEdit* text : m_c.texts)
        text->setReadOnly(true);
    m_c.basis[0]->setChecked(true);
    // Clearing a box or adding its first item also changes the index. Without the m_filling check,
    // each refill would run the chain on a half-filled list.
    connect(m_c.series, &QComboBox::currentIndexChanged, this, [this] {
        if (!m_filling)
            OnSeriesChanged();
    });
    connect(m_c.type, &QComboBox::currentIndexChanged, this, [this] {
        if (!m_filling)
            OnTypeChanged();
    });
    connect(m_c.model, &QComboBox::currentIndexChanged, this, [this] {
        if (!m_filling)
            OnModelChanged();
    });
    connect(m_c.unitData, &QPushButton::clicked, this, &CIndoorPickerDlg::OnUnitDataPdf);
    m_c.unit->setText(CIndoorModelPicker::UnitCaption(m_unit));
}

// The list shows display names while the catalogue is searched by its own, so the shown text is
// translated back before use.
QString CIndoorPickerDlg::SelectedTypeName() const
{
    return m_typeNames.ToCatalogueName(m_c.type->currentText());
}

// Returns the position of the checked button, 0 to 2, and 0 when none is checked.
int CIndoorPickerDlg::CapacityBasis() const
{
    for (int i = 0; i < 3; ++i)
        if (m_c.basis[i]->isChecked())
            return i;
    return 0;
}

void CIndoorPickerDlg::FillSeriesList()
{
    m_filling = true;
    m_c.series->clear();
    for (const QString& code : CIndoorModelPicker::SeriesCodes())
        m_c.series->addItem(CIndoorModelPicker::SeriesText(code));
    m_c.series->setCurrentIndex(m_c.series->count() > 0 ? 0 : -1);
    m_filling = false;
    // Set by hand because the handler was held back. The type and model lists still belong to the
    // old series until the caller fills them.
    m_strSeries = CIndoorModelPicker::SeriesCodeOfText(m_c.series->currentText());
}

// Leaves the model list alone; OnTypeChanged has to follow, as it does in OnSeriesChanged.
void CIndoorPickerDlg::FillTypeList(bool skipAirToWater)
{
    m_filling = true;
    m_c.type->clear();
    for (const QString& type : CIndoorModelPicker::TypeList(m_strSeries, skipAirToWater))
        m_c.type->addItem(m_typeNames.ToDisplayName(type));
    m_c.type->setCurrentIndex(m_c.type->count() > 0 ? 0 : -1);
    m_filling = false;
}

void CIndoorPickerDlg::OnSeriesChanged()
{
    // The code must be current before the lists are filled, since both the type and the model
    // lookup read m_strSeries.
    m_strSeries = CIndoorModelPicker::SeriesCodeOfText(m_c.series->currentText());
    FillTypeList(SkipAirToWaterOnSeriesChange());
    OnTypeChanged();
}

// Puts back the full model list of the type, which also undoes an earlier narrowing by
// SelectForDemand.
void CIndoorPickerDlg::OnTypeChanged()
{
    m_filling = true;
    m_c.model->clear();
    m_c.model->addItems(CIndoorModelPicker::ModelList(m_strSeries, SelectedTypeName()));
    m_c.model->setCurrentIndex(m_c.model->count() > 0 ? 0 : -1);
    m_filling = false;
    ShowModelSpecification();
    if (m_c.select)
        m_c.select->setEnabled(true);
    m_c.add->setEnabled(true);
}

void CIndoorPickerDlg::OnModelChanged()
{
    ShowModelSpecification();
}

// Narrows the model list to those that meet the demand on the chosen basis and picks the first.
// When none does, the message appears and the list and its selection stay as they were.
void CIndoorPickerDlg::SelectForDemand(double demand)
{
    const QStringList models =
        CIndoorModelPicker::SelectByCapacity(m_strSeries, SelectedTypeName(), demand, CapacityBasis(), m_unit);
    if (models.isEmpty()) {
        QuorMessageBoxId(rooms_strings::kNoModelForDemand, kMbOk | kMbIconWarning);
    } else {
        m_filling = true;
        m_c.model->clear();
        m_c.model->addItems(models);
        m_c.model->setCurrentIndex(0);
        m_filling = false;
    }
    ShowModelSpecification();
}

void CIndoorPickerDlg::ShowModelSpecification()
{
    const CDeviceSpecCatalogue* catalogue = GetAppDeviceSpecCatalogue();
    // A model the catalogue does not know, or an empty list, gives a null spec. CapacityTexts is
    // still asked, and three texts are read from its answer.
    const CDeviceSpec* spec = catalogue ? catalogue->FindByModel(m_c.model->currentText()) : nullptr;
    const QStringList texts = CIndoorModelPicker::CapacityTexts(spec, m_unit);
    for (int i = 0; i < 3; ++i)
        m_c.texts[i]->setText(texts[i]);
}

void CIndoorPickerDlg::OnUnitDataPdf()
{
    CComponentDialogSupport::OpenUnitData(m_c.model->currentText());
}

void CIndoorPickerDlg::FillFieldLists()
{
    const std::pair<QComboBox*, QString CInitIndoorRow::*> lists[] = {
        {m_c.group, &CInitIndoorRow::m_strGroup},
        {m_c.outdoor, &CInitIndoorRow::m_strOutdoor},
        {m_c.control, &CInitIndoorRow::m_strControl},
    };
    // Index -1 and an empty edit text leave each field blank, so no existing name looks already
    // chosen.
    for (const auto& [box, field] : lists) {
        box->clear();
        box->addItems(CIndoorModelPicker::DistinctTexts(*m_rows, field));
        box->setCurrentIndex(-1);
        box->setEditText(QString());
    }
}

// Works from the entries now in the group box, so FillFieldLists must have run first.
void CIndoorPickerDlg::SetDefaultGroup()
{
    QStringList entries;
    for (int i = 0; i < m_c.group->count(); ++i)
        entries << m_c.group->itemText(i);
    m_c.group->setEditText(CIndoorModelPicker::DefaultGroup(entries));
}

void CIndoorPickerDlg::MakeLabelsBold()
{
    for (QLabel* label : m_c.boldLabels) {
        QFont font = label->font();
        font.setWeight(QFont::Bold);
        label->setFont(font);
    }
}

bool CIndoorPickerDlg::ValidateAdd(int skipRow)
{
    // The result is 0 when the row may be added, otherwise the string id of the message to show.
    const UINT id = CIndoorModelPicker::ValidateAdd(*m_rows, skipRow, m_strSeries, m_c.group->currentText(),
                                                    m_c.outdoor->currentText(), m_c.control->currentText());
    if (id == 0)
        return true;
    QuorMessageBoxId(id, kMbOk | kMbIconError);
    return false;
}

// With entries A and B, typing C gives C, A, B, while typing B leaves the order alone. The
// comparison is exact, so texts that differ only in case become separate entries.
void CIndoorPickerDlg::UpdateFieldLists()
{
    for (QComboBox* box : {m_c.group, m_c.outdoor, m_c.control}) {
        const QString text = box->currentText();
        bool found = false;
        for (int i = 0; i < box->count() && !found; ++i)
            found = box->itemText(i) == text;
        if (!found) {
            box->insertItem(0, text);
            box->setCurrentIndex(0);
        }
        box->setEditText(text);
    }
    // Read beforehand and put back afterwards, so the field shows the same text whatever the
    // history call does to the list.
    const QString description = m_c.description->currentText();
    m_c.description->AddCurrentTextToHistory();
    m_c.description->setEditText(description);
}

CInitIndoorRow CIndoorPickerDlg::RowFromFields() const
{
    CInitIndoorRow row;
    row.m_strSeries = m_strSeries;
    // The row stores the catalogue name, not the display name shown in the list.
    row.m_strType = SelectedTypeName();
    row.m_strModel = m_c.model->currentText();
    row.m_strGroup = m_c.group->currentText();
    row.m_strOutdoor = m_c.outdoor->currentText();
    row.m_strDescription = m_c.description->currentText();
    row.m_strControl = m_c.control->currentText();
    return row;
}

void CIndoorPickerDlg::SelectModel(const QString& model)
{
    // Matches the whole text but ignores case. A model not in the list leaves the selection alone;
    // a different one found triggers OnModelChanged and so refreshes the capacity texts.
    const int i = m_c.model->findText(model, Qt::MatchFixedString);
    if (i >= 0)
        m_c.model->setCurrentIndex(i);
}
