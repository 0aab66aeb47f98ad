/*
 * Chooses an indoor unit for one room, from its design temperatures and the load still to be
 * covered, and writes it into the caller's room rows. Ten design values are held in Celsius in
 * m_values, in one fixed order that the edit fields, the range checks and the stored unit share.
 * Select checks these values and lists models with the count needed for the demand; the chosen
 * entry fills m_spec, which OK copies into the unit. OK repeats the check, refuses mixed series in
 * an outdoor unit or group, and then replaces, inserts or appends. After a new unit the dialog
 * stays open with the remaining load.
 */
#include "rooms/ui/RoomIndoorDlg.h"

#include <algorithm>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionComboBox>
#include "services/QuorPipingApp.h"
#include "app/ui/EditFilter.h"
#include "framework/FieldLimits.h"
#include "app/ui/ModalSeam.h"
#include "calclib/interface/Corvalis.h"
#include "catalogue/CatalogueLookup.h"
#include "catalogue/DeviceSpec.h"
#include "catalogue/DeviceSpecCatalogue.h"
#include "dialogs/ui/ComponentDialogSupport.h"
#include "framework/SafeFormat.h"
#include "framework/StringTable.h"
#include "framework/UiHooks.h"
#include "catalogue/ItemKind.h"
#include "rooms/IndoorModelPicker.h"
#include "rooms/RoomStrings.h"
#include "rooms/RoomUnitPicker.h"
#include "systems/AreaDataList.h"
#include "systems/DesignCondition.h"
#include "ui_RoomIndoorDlg.h"
#include "model/RefText.h"

namespace {
using Picker = CIndoorModelPicker;

// The closed list shows its longest entry whole, so that "... * 5" reads as
// five units. The list's own size hint follows its entries only late and
// never raises its minimum, which is what an open dialog keeps to.
void FitToLongestEntry(QComboBox* list)
{
    int text = 0;
    for (int i = 0; i < list->count(); ++i)
        text = std::max(text, list->fontMetrics().horizontalAdvance(list->itemText(i)));
    QStyleOptionComboBox option;
    option.initFrom(list);
    option.editable = list->isEditable();
    // The style adds its frame and arrow to the bare text size, so the width fits whichever style
    // is in use.
    const QSize need = list->style()->sizeFromContents(QStyle::CT_ComboBox, &option,
                                                        QSize(text, list->fontMetrics().height()), list);
    list->setMinimumWidth(need.width());
}
using Unit = CRoomUnitPicker;
// The message text takes the lower and the upper limit as arguments.
constexpr UINT kRangeError = 359;
constexpr int kComboLimit = 40;

// Red marks a shortfall, green a covered load. Both roles are set because line edits draw with
// Text and labels with WindowText.
void SetTextColour(QWidget* w, bool red)
{
    QPalette p = w->palette();
    const QColor colour = red ? QColor(255, 0, 0) : QColor(0, 192, 0);
    p.setColor(QPalette::Text, colour);
    p.setColor(QPalette::WindowText, colour);
    w->setPalette(p);
}
} // namespace

// The room index has to be valid and the rows have to outlive the dialog, as the pointer is kept
// and written through. A negative unit means a new one; insertBefore matters only for a new unit.
CRoomIndoorDlg::CRoomIndoorDlg(CRoomListRows* rows, int room, int unit, int insertBefore, QWidget* parent)
    : CQuorDialog(parent), m_ui(std::make_unique<Ui::RoomIndoorDlg>()), m_rows(rows), m_room(room), m_unit(unit),
      m_insertBefore(insertBefore), m_areas(std::make_unique<CAreaDataList>())
{
    SetupForm(*m_ui);
    CRoomListRow& row = (*m_rows)[size_t(m_room)];
    // A unit index past the end is treated as a new unit.
    if (m_unit >= int(row.m_units.size()))
        m_unit = -1;
    m_capUnit = Picker::UserCapacityUnit();
    int celsius = 1;
    if (QuorApp())
        QuorApp()->GetUnitCelsius(&celsius);
    // Affects display and input only; m_values stays in Celsius. Without an application object
    // Celsius is assumed.
    m_fahrenheit = celsius == 0;

    // 1. Fonts, unit captions, limits.
    QFont big = m_ui->ctl9001->font();
    big.setWeight(QFont::Bold);
    big.setPointSizeF(big.pointSizeF() * 1.25);
    m_ui->ctl9001->setFont(big);
    m_ui->ctl1307->setFont(big);
    QFont bold = m_ui->ctl9018->font();
    bold.setWeight(QFont::Bold);
    m_ui->ctl9018->setFont(bold);
    const QString unitText = Picker::UnitCaption(m_capUnit);
    m_ui->ctl1436->setText(unitText + QStringLiteral(" [Total]"));
    m_ui->ctl1227->setText(unitText + QStringLiteral(" [Sensible]"));
    m_ui->ctl1228->setText(unitText);
    // The entries end in their unit count ("... * 5"): the list shows each whole.
    m_ui->ctl1016->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    // lineEdit() is null for a combo box that is not editable, so these lists have to stay
    // editable in the form.
    for (QComboBox* c : {m_ui->ctl1446, m_ui->ctl1447})
        c->lineEdit()->setMaxLength(kComboLimit);
    // The reference becomes the indoor unit's "Ref.", which holds no more.
    m_ui->ctl1448->lineEdit()->setMaxLength(kRefTextLimit);
    for (QLineEdit* e : {m_ui->ctl1435, m_ui->ctl1117, m_ui->ctl1118}) {
        CEditFilter::InstallDecimal(e, field_limits::kLoadDigits, field_limits::kLoadDigits);
        e->setMaxLength(field_limits::kLoadDigits);
    }
    for (QLineEdit* e : {m_ui->ctl1120, m_ui->ctl1127, m_ui->ctl1124}) {
        CEditFilter::InstallInteger(e, 3);
        e->setMaxLength(3);
    }
    for (QLineEdit* e : {m_ui->ctl1119, m_ui->ctl1121, m_ui->ctl1123, m_ui->ctl1128})
        CEditFilter::InstallDecimal(e, 6, 6), e->setMaxLength(6);
    for (QLineEdit* e : {m_ui->ctl1126, m_ui->ctl1129, m_ui->ctl1125})
        CEditFilter::InstallDecimal(e, 6, 6, true), e->setMaxLength(6);
    // Beside the unit's choice the capacities and temperatures keep room
    // for their longest texts: a selected / required pair with its unit,
    // a temperature of six characters.
    for (QLineEdit* e : {m_ui->ctl1003, m_ui->ctl1004, m_ui->ctl1014})
        e->setMinimumWidth(e->fontMetrics().horizontalAdvance(QStringLiteral("000,000 / 000,000kcal/h [Sensible]")) + 12);
    for (QLineEdit* e : {m_ui->ctl1119, m_ui->ctl1120, m_ui->ctl1121, m_ui->ctl1123, m_ui->ctl1126, m_ui->ctl1127,
                         m_ui->ctl1128, m_ui->ctl1129, m_ui->ctl1124, m_ui->ctl1125})
        e->setMinimumWidth(e->fontMetrics().horizontalAdvance(QStringLiteral("-000.0")) + 12);
    const QString degree = m_fahrenheit ? QStringLiteral("°F") : QStringLiteral("°C");
    for (QLabel* l : {m_ui->ctl1421, m_ui->ctl1423, m_ui->ctl1428, m_ui->ctl1430})
        l->setText(degree);
    m_ui->ctl1234->setChecked(true);

    // 3., 4. Room texts and design values.
    m_ui->ctl1307->setText(row.m_strName);
    // A name longer than its field shows its start (the field scrolls to
    // its end as it is set, hiding the first letters); the whole on hover.
    m_ui->ctl1307->setCursorPosition(0);
    m_ui->ctl1307->setToolTip(row.m_strName);
    if (m_unit >= 0) {
        const CRoomListIndoorRow& u = row.m_units[size_t(m_unit)];
        // This order defines m_values: 0 to 3 are the room's cooling dry bulb, humidity, wet bulb
        // and heating dry bulb; 4 to 6 are outdoor cooling and 7 to 9 outdoor heating, each as dry
        // bulb, humidity, wet bulb. Any change has to be made in every array and copy of ten in
        // this class.
        const double own[10] = {u.m_dCoolingDryBulb, double(u.m_nCoolingHumidity), u.m_dCoolingWetBulb,
                                u.m_dHeatingDryBulb, u.m_dOaCoolingDryBulb, double(u.m_nOaCoolingHumidity),
                                u.m_dOaCoolingWetBulb, u.m_dOaHeatingDryBulb, double(u.m_nOaHeatingHumidity),
                                u.m_dOaHeatingWetBulb};
        std::copy(std::begin(own), std::end(own), m_values);
    } else {
        // A new unit takes its indoor values from the room; the outdoor ones are supplied through
        // SetDesignCondition after construction.
        m_values[0] = row.m_dCoolingDryBulb;
        m_values[1] = row.m_nCoolingHumidity;
        m_values[2] = row.m_dCoolingWetBulb;
        m_values[3] = row.m_dHeatingDryBulb;
    }
    ShowRoomTexts();

    // 5. Families.
    for (const QString& code : Picker::SeriesCodes())
        m_ui->ctl1017->addItem(Picker::SeriesText(code));
    int family = 0;
    if (m_unit >= 0) {
        // A series that is no longer listed falls back to the first family.
        const int i = m_ui->ctl1017->findText(Picker::SeriesText(row.m_units[size_t(m_unit)].m_strSeries));
        family = i >= 0 ? i : 0;
    }
    m_ui->ctl1017->setCurrentIndex(m_ui->ctl1017->count() ? family : -1);
    // 7. Types.
    FillTypeList();
    // 8. The outdoor, group and reference lists from every unit of every room.
    QStringList outdoors, groups, refs;
    for (const CRoomListRow& r : *m_rows)
        for (const CRoomListIndoorRow& u : r.m_units) {
            // This comparison is case-sensitive, so "G1" and "g1" are both listed, although OnOK
            // treats them as the same group.
            if (!outdoors.contains(u.m_strOutdoor))
                outdoors << u.m_strOutdoor;
            if (!groups.contains(u.m_strGroup))
                groups << u.m_strGroup;
            if (!refs.contains(u.m_strRef))
                refs << u.m_strRef;
        }
    m_ui->ctl1446->addItems(outdoors);
    m_ui->ctl1447->addItems(groups);
    m_ui->ctl1448->addItems(refs);
    for (QComboBox* c : {m_ui->ctl1446, m_ui->ctl1447, m_ui->ctl1448}) {
        // Filling an empty list selects its first entry; this takes the selection back so that no
        // name is preset.
        c->setCurrentIndex(-1);
        c->setEditText(QString());
    }
    // 9. Group of a new unit; an edited unit's own entries.
    if (m_unit < 0) {
        m_ui->ctl1447->setEditText(Picker::DefaultGroup(groups));
    } else {
        const CRoomListIndoorRow& u = row.m_units[size_t(m_unit)];
        const int t = m_ui->ctl1434->findText(m_typeNames.ToDisplayName(u.m_strType), Qt::MatchFixedString);
        m_ui->ctl1434->setCurrentIndex(t >= 0 ? t : 0);
        // The list holds just the stored model until Select is pressed, so an edited unit can be
        // confirmed without a new selection.
        m_ui->ctl1016->clear();
        m_ui->ctl1016->addItem(u.m_strModel);
        m_ui->ctl1016->setCurrentIndex(0);
        m_ui->ctl1446->setEditText(u.m_strOutdoor);
        m_ui->ctl1447->setEditText(u.m_strGroup);
        m_ui->ctl1448->setEditText(u.m_strRef);
        m_ui->ctl1->setText(LoadQuorString(rooms_strings::kApply));
        // Called directly because the list's signal is not connected yet.
        ShowSpecification();
    }
    // 10. The panel for the type; 11. areas.
    ShowPanel();
    // The blank first entry stands for no area; OnAreaChanged leaves the values alone for it.
    QStringList areas{QString()};
    m_areas->Load();
    m_areas->FillCombo(areas);
    m_ui->ctl1059->addItems(areas);
    m_ui->ctl1059->setCurrentIndex(0);
    ShowDesignTexts();

    // Connected only after everything is filled: an earlier connection would let OnTypeChanged
    // clear the edited unit's model while the type is being set.
    connect(m_ui->ctl1017, &QComboBox::currentIndexChanged, this, &CRoomIndoorDlg::OnFamilyChanged);
    connect(m_ui->ctl1434, &QComboBox::currentIndexChanged, this, &CRoomIndoorDlg::OnTypeChanged);
    connect(m_ui->ctl1016, &QComboBox::currentIndexChanged, this, &CRoomIndoorDlg::ShowSpecification);
    connect(m_ui->ctl1059, &QComboBox::currentIndexChanged, this, &CRoomIndoorDlg::OnAreaChanged);
    connect(m_ui->ctl1438, &QPushButton::clicked, this, &CRoomIndoorDlg::OnSelect);
    connect(m_ui->ctl1, &QPushButton::clicked, this, &CRoomIndoorDlg::OnOK);
    connect(m_ui->ctl2, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_ui->ctl1053, &QPushButton::clicked, this, [this] {
        // The entry may carry a unit count, so the bare model is extracted before its data is
        // opened.
        if (!m_ui->ctl1016->currentText().isEmpty())
            CComponentDialogSupport::OpenUnitData(Unit::EntryModel(m_ui->ctl1016->currentText()));
    });
    for (QLineEdit* e : {m_ui->ctl1119, m_ui->ctl1120, m_ui->ctl1121, m_ui->ctl1123, m_ui->ctl1126, m_ui->ctl1127,
                         m_ui->ctl1128, m_ui->ctl1129, m_ui->ctl1124, m_ui->ctl1125})
        connect(e, &QLineEdit::editingFinished, this, [this, e] { ReadDesignValue(e); });
}

CRoomIndoorDlg::~CRoomIndoorDlg()
{
    // The child widgets are deleted by the QWidget base after this class's members are gone. A
    // late signal, such as editingFinished on loss of focus, must not reach a handler that uses
    // them.
    DisconnectChildren(this);
}

bool CRoomIndoorDlg::HasNoAvailableUnitType()
{
    return Unit::HasNoAvailableUnitType();
}

void CRoomIndoorDlg::SetDesignCondition(const CDesignCondition* d)
{
    // An edited unit keeps its own outdoor values. For a new one the condition is copied, in
    // Celsius, and the pointer is not kept.
    if (!d || m_unit >= 0)
        return;
    m_values[Unit::kOaCoolingDryBulb] = d->m_defCoolOutdoorDb;
    m_values[Unit::kOaCoolingHumidity] = d->m_defCoolOutdoorRh;
    m_values[Unit::kOaCoolingWetBulb] = d->m_defCoolOutdoorWb;
    m_values[Unit::kOaHeatingDryBulb] = d->m_defHeatOutdoorDb;
    m_values[Unit::kOaHeatingHumidity] = d->m_defHeatOutdoorRh;
    m_values[Unit::kOaHeatingWetBulb] = d->m_defHeatOutdoorWb;
    ShowDesignTexts();
}

QString CRoomIndoorDlg::SeriesCode() const
{
    return Picker::SeriesCodeOfText(m_ui->ctl1017->currentText());
}

QString CRoomIndoorDlg::TypeName() const
{
    return m_typeNames.ToCatalogueName(m_ui->ctl1434->currentText());
}

void CRoomIndoorDlg::FillTypeList()
{
    // Keeps clear and addItem from running OnTypeChanged for a half-filled list; OnFamilyChanged
    // calls it once afterwards.
    const QSignalBlocker block(m_ui->ctl1434);
    m_ui->ctl1434->clear();
    for (const QString& type : Unit::TypeList(SeriesCode()))
        m_ui->ctl1434->addItem(m_typeNames.ToDisplayName(type));
    m_ui->ctl1434->setCurrentIndex(m_ui->ctl1434->count() ? 0 : -1);
}

void CRoomIndoorDlg::OnFamilyChanged()
{
    // The types have to be refilled first, since OnTypeChanged reads the current type to choose
    // the panel.
    FillTypeList();
    OnTypeChanged();
}

void CRoomIndoorDlg::OnTypeChanged()
{
    // A model chosen for the previous type no longer applies, so the list, the capacities and
    // their texts are emptied. OnOK then refuses to continue until Select has produced a new
    // entry.
    ShowPanel();
    m_ui->ctl1016->clear();
    std::fill(std::begin(m_spec), std::end(m_spec), 0.0);
    for (QLineEdit* e : {m_ui->ctl1441, m_ui->ctl1442, m_ui->ctl1444})
        e->clear();
}

void CRoomIndoorDlg::ShowPanel()
{
    const bool outdoor = Unit::IsFreshAirType(TypeName());
    // Remembered because ShownDesignEdits and CheckDesignCondition use it to pick the fields, and
    // with them the range of m_values to check.
    m_outdoorAir = outdoor;
    m_ui->ctl1415->setTitle(LoadQuorString(DialogTextId(437, outdoor ? 9901 : 1415)));
    m_ui->ctl1416->setTitle(LoadQuorString(DialogTextId(437, outdoor ? 9902 : 1416)));
    for (QLineEdit* e : {m_ui->ctl1119, m_ui->ctl1120, m_ui->ctl1121, m_ui->ctl1123})
        e->setVisible(!outdoor);
    for (QLineEdit* e : {m_ui->ctl1126, m_ui->ctl1127, m_ui->ctl1128, m_ui->ctl1129})
        e->setVisible(outdoor);
    // The two heating rows of outdoor air come and go through the layout.
    SetRowVisible(m_ui->ctl9011, outdoor);
    SetRowVisible(m_ui->ctl9012, outdoor);
    // Comes last, when the visible rows are settled.
    ShrinkToFit();
}

void CRoomIndoorDlg::ShowRoomTexts()
{
    const CRoomListRow& row = (*m_rows)[size_t(m_room)];
    QLineEdit* texts[] = {m_ui->ctl1003, m_ui->ctl1004, m_ui->ctl1014};
    QLineEdit* demands[] = {m_ui->ctl1435, m_ui->ctl1117, m_ui->ctl1118};
    bool coolingShort = false;
    bool heatingShort = false;
    // The index is the basis used throughout: 0 total cooling, 1 sensible cooling, 2 heating.
    for (int i = 0; i < 3; ++i) {
        bool isShort = false;
        texts[i]->setText(Unit::SelectedRequiredText(row, i, m_capUnit, &isShort));
        SetTextColour(texts[i], isShort);
        (i < 2 ? coolingShort : heatingShort) |= isShort;
        // The demand field is overwritten with the load still uncovered, so after a unit is added
        // the next Select starts from what remains.
        demands[i]->setText(Unit::DemandText(Unit::RemainingLoad(row, i, m_capUnit), m_capUnit));
    }
    // The cooling caption turns red if either the total or the sensible capacity falls short.
    SetTextColour(m_ui->ctl9003, coolingShort);
    SetTextColour(m_ui->ctl9004, heatingShort);
}

void CRoomIndoorDlg::ShowDesignTexts()
{
    QLineEdit* edits[10] = {m_ui->ctl1119, m_ui->ctl1120, m_ui->ctl1121, m_ui->ctl1123, m_ui->ctl1126,
                            m_ui->ctl1127, m_ui->ctl1128, m_ui->ctl1129, m_ui->ctl1124, m_ui->ctl1125};
    for (int i = 0; i < 10; ++i) {
        // Whether a value is a humidity does not depend on the temperature unit, so the Celsius
        // ranges serve for the question.
        const bool humidity = Unit::Range(i, false).humidity;
        if (humidity) {
            const int h = int(m_values[i]);
            // A humidity outside 0 to 100, such as the -1 set by ReadDesignValue, has no
            // meaningful number to show.
            edits[i]->setText(h >= 0 && h <= 100 ? QString::number(h) : QStringLiteral("**"));
        } else {
            // Converted for display only: 27 °C appears as 80.6 °F.
            edits[i]->setText(QString::asprintf("%.1f", m_fahrenheit ? m_values[i] * 1.8 + 32 : m_values[i]));
        }
    }
}

void CRoomIndoorDlg::ReadDesignValue(QLineEdit* edit)
{
    QLineEdit* edits[10] = {m_ui->ctl1119, m_ui->ctl1120, m_ui->ctl1121, m_ui->ctl1123, m_ui->ctl1126,
                            m_ui->ctl1127, m_ui->ctl1128, m_ui->ctl1129, m_ui->ctl1124, m_ui->ctl1125};
    // The position of the field is the index into m_values, so this array has to match the one in
    // ShowDesignTexts. An unknown field is ignored.
    int i = 0;
    while (i < 10 && edits[i] != edit)
        ++i;
    if (i == 10)
        return;
    if (Unit::Range(i, false).humidity) {
        // The placeholder is not a number; the stored humidity is kept when it is still there.
        if (edit->text() != QStringLiteral("**"))
            m_values[i] = Picker::LeadingInteger(edit->text());
    } else {
        const double shown = Picker::LeadingNumber(edit->text());
        // The value takes on the precision of the text: a stored 26.34 °C is shown as 26.3 and is
        // 26.3 once read back.
        m_values[i] = m_fahrenheit ? (shown - 32) * 5 / 9 : shown;
    }
    // Room heating has a dry bulb alone, with no humidity or wet bulb to derive.
    if (i == Unit::kRoomHeatingDryBulb) {
        ShowDesignTexts();
        return;
    }
    // The set's humidity from its dry and wet bulb, or its wet bulb from the humidity.
    const int first = i < 3 ? 0 : (i < 7 ? 4 : 7);
    const int range = i < 3 ? 1 : (i < 7 ? 2 : 3);
    double dry = m_values[first];
    const int humidityIndex = first == 7 ? 8 : first + 1;
    const int wetIndex = first == 7 ? 9 : first + 2;
    int humidity = int(m_values[humidityIndex]);
    double wet = m_values[wetIndex];
    // Editing the humidity recalculates the wet bulb; editing either temperature recalculates the
    // humidity. The flag passed to the library selects the direction, and the same function serves
    // the heating set.
    const bool fromHumidity = i == humidityIndex;
    // A wet bulb above the dry bulb has no humidity: the library writes none,
    // and the old one would stand beside a pair it does not belong to. Out of
    // range, it shows "**" and fails the range check.
    if (!fromHumidity && wet > dry)
        humidity = -1;
    else
        GetCoolingWetBulb(&dry, &humidity, &wet, !fromHumidity, range);
    m_values[humidityIndex] = humidity;
    m_values[wetIndex] = wet;
    // All texts are redrawn, because the edit may have changed a second value of the set.
    ShowDesignTexts();
}

void CRoomIndoorDlg::OnAreaChanged()
{
    const _area_data* area = m_areas->FindByName(m_ui->ctl1059->currentText());
    // The blank entry or an unknown name leaves the current values as they are.
    if (m_ui->ctl1059->currentText().isEmpty() || !area)
        return;
    const double values[10] = {area->coolIndoorDb, double(area->coolIndoorRh), area->coolIndoorWb,
                               area->heatIndoorDb, area->coolOutdoorDb, double(area->coolOutdoorRh),
                               area->coolOutdoorWb, area->heatOutdoorDb, double(area->heatOutdoorRh),
                               area->heatOutdoorWb};
    // Replaces all ten values, including those of the panel that is hidden at the moment.
    std::copy(std::begin(values), std::end(values), m_values);
    ShowDesignTexts();
}

QList<QLineEdit*> CRoomIndoorDlg::ShownDesignEdits() const
{
    // The order follows m_values, from index 4 here and from index 0 below; CheckDesignCondition
    // counts on it.
    if (m_outdoorAir)
        return {m_ui->ctl1126, m_ui->ctl1127, m_ui->ctl1128, m_ui->ctl1129, m_ui->ctl1124, m_ui->ctl1125};
    return {m_ui->ctl1119, m_ui->ctl1120, m_ui->ctl1121, m_ui->ctl1123};
}

bool CRoomIndoorDlg::CheckDesignCondition()
{
    // Picks up texts not yet read. Each call redraws the fields, so the next one reads updated
    // texts; the wet bulb comes last in its set, and the humidity finally checked is the one
    // derived from it.
    for (QLineEdit* e : ShownDesignEdits())
        ReadDesignValue(e);
    const QList<QLineEdit*> edits = ShownDesignEdits();
    const int first = m_outdoorAir ? 4 : 0;
    for (int k = 0; k < edits.size(); ++k) {
        const int i = first + k;
        const Unit::SRange r = Unit::Range(i, m_fahrenheit);
        // The limits come in the displayed unit, so a temperature is converted before comparing
        // and the message shows the numbers the user sees. Humidity is the same in both.
        const double v = r.humidity || !m_fahrenheit ? m_values[i] : m_values[i] * 1.8 + 32;
        if (v < r.min || v > r.max) {
            QuorMessageBox(FormatQuorString(kRangeError, {r.min, r.max}), kMbOk | kMbIconError);
            // Checking stops at the first value out of range and selects it for retyping.
            edits[k]->setFocus();
            edits[k]->selectAll();
            return false;
        }
    }
    return true;
}

void CRoomIndoorDlg::OnSelect()
{
    // Taking the focus away makes a field still being edited emit editingFinished, so its value is
    // read before the check.
    m_ui->ctl1->setFocus();
    if (!CheckDesignCondition())
        return;
    // The basis picks both the demand field and the capacity that the models are compared by.
    const int basis = m_ui->ctl1234->isChecked() ? 0 : (m_ui->ctl1235->isChecked() ? 1 : 2);
    QLineEdit* demands[] = {m_ui->ctl1435, m_ui->ctl1117, m_ui->ctl1118};
    const QStringList entries = Unit::CountedEntries(SeriesCode(), TypeName(),
                                                     Picker::LeadingNumber(demands[basis]->text()), basis, m_capUnit);
    {
        // Blocks the signal so that the specification is refreshed once, after the list is
        // complete.
        const QSignalBlocker block(m_ui->ctl1016);
        m_ui->ctl1016->clear();
        m_ui->ctl1016->addItems(entries);
        m_ui->ctl1016->setCurrentIndex(entries.isEmpty() ? -1 : 0);
    }
    FitToLongestEntry(m_ui->ctl1016);
    ShowSpecification();
    // Shown after the refresh, so the capacities of the former entry are already gone when the
    // message appears.
    if (entries.isEmpty())
        QuorMessageBoxId(rooms_strings::kNoModelForDemand, kMbOk | kMbIconWarning);
}

void CRoomIndoorDlg::ShowSpecification()
{
    const QString entry = m_ui->ctl1016->currentText();
    // Looked up by model and series together; an empty entry gives a null spec.
    const CDeviceSpec* spec = entry.isEmpty() ? nullptr : FindDeviceSpecOfSeries(Unit::EntryModel(entry), SeriesCode());
    for (int i = 0; i < 3; ++i) {
        // The first three places hold the capacities by basis, the last three the same in the
        // second unit, which OnOK stores as m_dCapacityBtu.
        m_spec[i] = Picker::CapacityOf(spec, i, false);
        m_spec[3 + i] = Picker::CapacityOf(spec, i, true);
    }
    const QStringList texts = Picker::CapacityTexts(spec, m_capUnit);
    m_ui->ctl1441->setText(texts[0]);
    m_ui->ctl1442->setText(texts[1]);
    m_ui->ctl1444->setText(texts[2]);
}

void CRoomIndoorDlg::OnOK()
{
    // Commits a field still being edited, as in OnSelect. Up to the last check below nothing is
    // written to the rows, so a refusal leaves them unchanged.
    m_ui->ctl1->setFocus();
    if (!CheckDesignCondition())
        return;
    const QString entry = m_ui->ctl1016->currentText();
    if (entry.isEmpty()) {
        QuorMessageBoxId(rooms_strings::kNoIndoorUnit, kMbOk | kMbIconError);
        return;
    }
    if (m_ui->ctl1447->currentText().isEmpty()) {
        QuorMessageBoxId(rooms_strings::kGroupEmpty, kMbOk | kMbIconError);
        return;
    }
    const QString model = Unit::EntryModel(entry);
    const CDeviceSpec* spec = FindDeviceSpecOfSeries(model, SeriesCode());
    // The series of the spec found takes precedence over the one chosen in the list.
    const QString series = spec ? spec->m_series : SeriesCode();
    auto same = [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) == 0; };
    // Units of different series may not share an outdoor unit or a group, in any room. Names are
    // compared without case: a unit of another series in "g1" blocks a new one in "G1". The
    // outdoor unit is tested first, so its message wins if both clash.
    for (int r = 0; r < int(m_rows->size()); ++r) {
        const auto& units = (*m_rows)[size_t(r)].m_units;
        for (int u = 0; u < int(units.size()); ++u) {
            // The edited unit is about to be replaced, so its old series does not count.
            if (r == m_room && u == m_unit)
                continue;
            if (same(units[size_t(u)].m_strSeries, series))
                continue;
            UINT mix = 0;
            if (same(units[size_t(u)].m_strOutdoor, m_ui->ctl1446->currentText()))
                mix = rooms_strings::kMixInOutdoorUnit;
            else if (same(units[size_t(u)].m_strGroup, m_ui->ctl1447->currentText()))
                mix = rooms_strings::kMixInGroup;
            if (mix) {
                QuorMessageBoxId(mix, kMbOk | kMbIconError);
                return;
            }
        }
    }
    const int count = Unit::EntryCount(entry);
    // A demand far above the model would add more units than a group takes.
    if (count > Unit::kMaxUnitsPerEntry) {
        QuorMessageBoxId(rooms_strings::kGroupTooLarge, kMbOk | kMbIconError);
        return;
    }
    CRoomListRow& row = (*m_rows)[size_t(m_room)];
    // An edited unit starts from its stored copy, so fields not set here survive.
    CRoomListIndoorRow unit = m_unit >= 0 ? row.m_units[size_t(m_unit)] : CRoomListIndoorRow();
    unit.m_strModel = model;
    unit.m_strSeries = series;
    unit.m_strType = spec ? spec->m_typeName : TypeName();
    for (int i = 0; i < 3; ++i) {
        unit.m_dCapacity[i] = m_spec[i];
        unit.m_dCapacityBtu[i] = m_spec[3 + i];
    }
    unit.m_strOutdoor = m_ui->ctl1446->currentText();
    unit.m_strGroup = m_ui->ctl1447->currentText();
    unit.m_strRef = m_ui->ctl1448->currentText();
    unit.m_dCoolingDryBulb = m_values[0];
    unit.m_nCoolingHumidity = int(m_values[1]);
    unit.m_dCoolingWetBulb = m_values[2];
    unit.m_dHeatingDryBulb = m_values[3];
    unit.m_dOaCoolingDryBulb = m_values[4];
    unit.m_nOaCoolingHumidity = int(m_values[5]);
    unit.m_dOaCoolingWetBulb = m_values[6];
    unit.m_dOaHeatingDryBulb = m_values[7];
    unit.m_nOaHeatingHumidity = int(m_values[8]);
    unit.m_dOaHeatingWetBulb = m_values[9];
    unit.m_bFreshAir = spec && spec->GetItemKind() == 20;
    // At least one unit is written, which also keeps n - 1 from wrapping around in size_t.
    const int n = std::max(count, 1);
    auto& units = row.m_units;
    if (m_unit >= 0) {
        // An entry counted as 3 replaces the edited unit and inserts two equal copies before it.
        units[size_t(m_unit)] = unit;
        units.insert(units.begin() + m_unit, size_t(n - 1), unit);
    } else if (m_insertBefore >= 0 && m_insertBefore <= int(units.size())) {
        // The insert position stays the same for later units, which therefore go before those
        // added earlier. Any position outside the list appends.
        units.insert(units.begin() + m_insertBefore, size_t(n), unit);
    } else {
        units.insert(units.end(), size_t(n), unit);
    }
    // Set before the signal and ShowRoomTexts, since both lead to the room being read again.
    row.m_bTotalsStale = true;
    emit RowsChanged(m_room, m_insertBefore);
    ShowRoomTexts();
    if (m_unit >= 0) {
        accept();
        return;
    }
    // The dialog stays open for another unit, so the names just used are offered at the top of the
    // lists unless already there, ignoring case.
    for (QComboBox* c : {m_ui->ctl1446, m_ui->ctl1447, m_ui->ctl1448}) {
        const QString text = c->currentText();
        if (c->findText(text, Qt::MatchFixedString) < 0)
            c->insertItem(0, text);
        // Inserting into an empty list can change the current entry, so the typed text is put
        // back.
        c->setEditText(text);
    }
}
