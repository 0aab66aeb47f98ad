/*
 * Runs the modal dialog that edits the project's property record, design condition and capacity
 * choice. The constructor copies the condition into the working values m_t, builds the controls
 * and then fills them; m_t stays in degrees C whatever unit the texts show. Leaving a temperature
 * or humidity field takes its text into m_t, recomputes the value that depends on it and refills
 * the texts. OK and Apply first call Validate, and ApplyValues then writes m_t and the other
 * controls to the records. Code that changes the shown unit has to take the typed values first, or
 * they are lost.
 */
#include "document/ui/ProjectPropertyDlg.h"
#include <algorithm>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QVBoxLayout>
#include "services/QuorPipingApp.h"
#include "app/ui/PlainLabel.h"
#include "app/ui/QuorDialog.h"
#include "services/SharedTables.h"
#include "calclib/interface/Corvalis.h"
#include "catalogue/CatalogueAvailability.h"
#include "catalogue/CatalogueLookup.h"
#include "document/DocumentStrings.h"
#include "document/ProjectProperty.h"
#include "framework/DesignLimits.h"
#include "framework/SafeFormat.h"
#include "framework/SalesRegion.h"
#include "framework/StringTable.h"
#include "framework/UiHooks.h"
#include "systems/AreaDataList.h"
#include "systems/DesignCondition.h"
#include "systems/QuorPipingView.h"
#include "systems/System.h"

namespace {
// Control ids, by which reg files a widget and Ctl finds it. Some are reached by counting:
// kComment1 + i covers 1062 to 1067, kCad1 + i covers 1538 to 1543 and kCap100 + i covers 1215 to
// 1217, so no other control may take a number in those runs.
enum : int {
    kDate = 1069, kContract = 1060, kCustomer1 = 1061, kCustomer2 = 1102,
    kComment1 = 1062, kCad1 = 1538, kIntroducer1 = 1068, kIntroducer2 = 1082,
    kCap100 = 1215, kCap130 = 1216, kCap150 = 1217, kHz50 = 1046, kHz60 = 1047, kR410A = 1048, kR22 = 1049,
    kRegion = 1227, kLanWithout = 1383, kLanWith = 1384, kLanHelp = 1385, kArea = 1059,
    kCollective = 1450, kIndividual = 1451,
    kCoolInDb = 1083, kCoolInRh = 1084, kCoolInWb = 1085,
    kCoolOutDb = 1086, kCoolOutRh = 1091, kCoolOutWb = 1092,
    kHeatInDb = 1088, kHeatOutDb = 1087, kHeatOutRh = 1089, kHeatOutWb = 1090,
    kCoolWater = 1093, kHeatWater = 1101,
    kRegisterButton = 1300, kUnitButton = 1494, kDefaultButton = 3, kApplyButton = 4, kExitButton = 1299,
    kHeightNote = 1546,
    kLanHelpDialog = 421, kOptionDialog = 131,
    // The unit beside each temperature.
    kUnitCoolInDb = 1162, kUnitCoolInWb = 1163, kUnitCoolOutDb = 1164, kUnitCoolOutWb = 1165,
    kUnitHeatInDb = 1166, kUnitHeatOutDb = 1167, kUnitHeatOutWb = 1168, kUnitCoolWater = 1169, kUnitHeatWater = 1078,
};
// Each id here also needs a case in TakeTemperature, and the list decides which key pattern
// OnEdited applies.
constexpr int kTemperatureEdits[] = {kCoolInDb, kCoolInWb, kCoolOutDb, kHeatOutDb, kHeatInDb, kHeatOutWb, kCoolOutWb,
                                     kCoolWater, kHeatWater};
constexpr int kHumidityEdits[] = {kCoolInRh, kHeatOutRh, kCoolOutRh};
constexpr int kMaxContractChars = 10;

QString Text(UINT id)
{
    return LoadQuorString(id);
}

bool Contains(const int* first, const int* last, int id)
{
    return std::find(first, last, id) != last;
}

// Gives "**" for a humidity that cannot be shown, such as -1 or 101; 0 and 100 themselves are
// shown as numbers.
QString HumidityText(int rh)
{
    return (rh < 0 || rh > 100) ? QStringLiteral("**") : QString::number(rh);
}
} // namespace

CProjectPropertyDlg::CProjectPropertyDlg(CQuorProjectDoc::PropertyDialogData& data, QWidget* parent)
    : CQuorDialog(parent), m_data(data), m_areas(std::make_unique<CAreaDataList>())
{
    setObjectName(QStringLiteral("dlg168"));
    setWindowTitle(Text(168000));
    // Degrees F are used only when the application answers and says 0; without an application or a
    // setting the dialog shows degrees C.
    int celsius = 1;
    if (const CQuorPipingApp* app = QuorApp(); app && app->GetUnitCelsius(&celsius) && celsius == 0)
        m_fahrenheit = true;
    // The values must be in place before the controls are filled, and InitValues needs the
    // controls to exist.
    SetProjectProperty(data.property);
    SetDesignCondition(data.condition);
    BuildControls();
    InitValues();
}

CProjectPropertyDlg::~CProjectPropertyDlg()
{
    // The QWidget base deletes the child widgets after this class's members are gone. A field that
    // loses focus then could still call OnLeft, so the connections are cut first.
    DisconnectChildren(this);
}

void CProjectPropertyDlg::SetDesignCondition(CDesignCondition* condition)
{
    m_condition = condition;
    if (!condition)
        return;
    m_t.coolIndoorDb = condition->m_coolIndoorDb;
    m_t.coolIndoorWb = condition->m_coolIndoorWb;
    m_t.coolIndoorRh = condition->m_coolIndoorRh;
    m_t.coolOutdoorDb = condition->m_coolOutdoorDb;
    m_t.coolOutdoorWb = condition->m_coolOutdoorWb;
    m_t.coolOutdoorRh = condition->m_coolOutdoorRh;
    m_t.heatIndoorDb = condition->m_heatIndoorDb;
    m_t.heatOutdoorDb = condition->m_heatOutdoorDb;
    m_t.heatOutdoorWb = condition->m_heatOutdoorWb;
    m_t.heatOutdoorRh = condition->m_heatOutdoorRh;
    m_t.coolInlet = condition->m_coolInletWater;
    m_t.heatInlet = condition->m_heatInletWater;
    m_individual = condition->m_perUnitTemperatures;
}

void CProjectPropertyDlg::SetProjectProperty(CProjectProperty* property)
{
    m_property = property;
}

QLineEdit* CProjectPropertyDlg::Edit(int id) const
{
    return qobject_cast<QLineEdit*>(Ctl(id));
}

QWidget* CProjectPropertyDlg::Ctl(int id) const
{
    // The controls built here are kept by id; a search by name walks every child.
    const auto it = m_controls.find(id);
    return it != m_controls.end() ? it->second : Control(id);
}

double CProjectPropertyDlg::ShownToCelsius(double v) const
{
    // Inverse of CelsiusToShown: 80.6 shown in degrees F is (80.6 - 32) * 5 / 9 = 27.0 degrees C.
    return m_fahrenheit ? (v - 32.0) * 5.0 / 9.0 : v;
}

double CProjectPropertyDlg::CelsiusToShown(double v) const
{
    // Scale and offset for a temperature, not a difference: 19.0 degrees C shows as 19 * 1.8 + 32
    // = 66.2.
    return m_fahrenheit ? v * 1.8 + 32.0 : v;
}

// --- building ---

void CProjectPropertyDlg::BuildControls()
{
    auto reg = [this](int id, QWidget* w) {
        w->setObjectName(QStringLiteral("ctl%1").arg(id));
        m_controls[id] = w;
        return w;
    };
    // Captions are one line or two of plain text, measured once each.
    auto label = [this](const QString& text) {
        auto* l = new CPlainLabel(this);
        l->setText(text);
        return l;
    };
    auto emphasized = [&label](UINT text, Qt::GlobalColor colour) {
        QLabel* l = label(Text(text));
        SetWindowTextColour(l, colour);
        QFont f = l->font();
        f.setBold(true);
        l->setFont(f);
        return l;
    };
    auto edit = [this, &reg](int id) {
        auto* e = new QLineEdit(this);
        reg(id, e);
        // textEdited comes from the user's typing and not from setText, so refilling the fields
        // does not run OnEdited again.
        connect(e, &QLineEdit::textEdited, this, [this, id](const QString& t) { OnEdited(id, t); });
        // Comes on Enter as well as on loss of focus, so a value can be taken while the cursor
        // stays in its field.
        connect(e, &QLineEdit::editingFinished, this, [this, id]() { OnLeft(id); });
        return e;
    };
    auto* top = new QVBoxLayout(this);
    // Two columns, the project's data left and the system choices with the
    // design conditions right, keep the dialog and its buttons within a
    // 1024 x 768 screen.
    auto* columns = new QHBoxLayout;
    top->addLayout(columns);
    auto* left = new QVBoxLayout;
    columns->addLayout(left);
    auto* right = new QVBoxLayout;
    columns->addLayout(right);

    auto* header = new QGridLayout;
    left->addLayout(header);
    int row = 0;
    m_date = new QDateEdit(this);
    m_date->setCalendarPopup(true);
    m_date->setDisplayFormat(QStringLiteral("yyyy/MM/dd"));
    reg(kDate, m_date);
    header->addWidget(label(Text(168001)), row, 0);
    header->addWidget(m_date, row++, 1);
    header->addWidget(label(Text(168002)), row, 0);
    // The limit stops further keys, as the other limited fields do.
    edit(kContract)->setMaxLength(kMaxContractChars);
    header->addWidget(Edit(kContract), row++, 1);
    header->addWidget(label(Text(168003)), row, 0);
    header->addWidget(edit(kCustomer1), row++, 1);
    header->addWidget(edit(kCustomer2), row++, 1);
    for (int i = 0; i < 6; ++i) {
        header->addWidget(label(Text(168004)), row, 0);
        header->addWidget(edit(kComment1 + i), row, 1);
        m_cad[i] = new QCheckBox(this);
        m_cad[i]->setToolTip(Text(doc_strings::kCadOutputTip));
        reg(kCad1 + i, m_cad[i]);
        // clicked does not follow from setChecked, so InitValues calls UpdateCadBoxes itself.
        connect(m_cad[i], &QCheckBox::clicked, this, [this]() { UpdateCadBoxes(); });
        header->addWidget(m_cad[i], row++, 2);
    }
    header->addWidget(label(Text(168005)), row, 0);
    header->addWidget(edit(kIntroducer1), row++, 1);
    header->addWidget(edit(kIntroducer2), row++, 1);

    // Makes one exclusive group per call. The buttons carry their control ids in the group, which
    // is how idClicked delivers kCollective or kIndividual below.
    auto radios = [this, &reg](QBoxLayout* into, std::initializer_list<std::pair<int, UINT>> items) {
        auto* group = new QButtonGroup(this);
        for (const auto& [id, text] : items) {
            auto* r = new QRadioButton(Text(text), this);
            reg(id, r);
            group->addButton(r, id);
            into->addWidget(r);
        }
        return group;
    };
    auto* choices = new QHBoxLayout;
    right->addLayout(choices);
    auto* capacityBox = new QGroupBox(Text(168006), this);
    radios(new QHBoxLayout(capacityBox), {{kCap100, 168007}, {kCap130, 168008}, {kCap150, 168009}});
    choices->addWidget(capacityBox);
    auto* hzBox = new QGroupBox(Text(168010), this);
    radios(new QHBoxLayout(hzBox), {{kHz50, 168011}, {kHz60, 168012}});
    choices->addWidget(hzBox);
    auto* refBox = new QGroupBox(Text(168013), this);
    radios(new QHBoxLayout(refBox), {{kR410A, 168014}, {kR22, 168015}});
    choices->addWidget(refBox);

    auto* regionRow = new QHBoxLayout;
    left->addLayout(regionRow);
    regionRow->addWidget(label(Text(168016)));
    m_region = new QComboBox(this);
    reg(kRegion, m_region);
    for (const SalesRegionInfo& r : kSalesRegions)
        m_region->addItem(QString::fromLatin1(r.name));
    regionRow->addWidget(m_region);

    auto* lanBox = new QGroupBox(Text(168017), this);
    auto* lanLayout = new QHBoxLayout(lanBox);
    auto* lanChoices = new QVBoxLayout;
    lanLayout->addLayout(lanChoices);
    radios(lanChoices, {{kLanWithout, 168018}, {kLanWith, 168019}});
    auto* help = new QPushButton(Text(168020), this);
    reg(kLanHelp, help);
    connect(help, &QPushButton::clicked, this, [this]() {
        // The region now chosen in the box, which the application learns only when ApplyValues
        // runs.
        QString region = m_region->currentText();
        QuorRunDialog(kLanHelpDialog, &region);
    });
    lanLayout->addWidget(help);
    left->addWidget(lanBox);
    left->addStretch(1);

    auto* designBox = new QGroupBox(Text(168021), this);
    auto* design = new QGridLayout(designBox);
    right->addWidget(designBox);
    right->addStretch(1);
    auto* settingRow = new QVBoxLayout;
    design->addLayout(settingRow, 0, 0, 1, 6);
    auto* setting = radios(settingRow, {{kCollective, 168023}, {kIndividual, 168024}});
    // idClicked reports clicks alone; InitValues and OnDefault, which check a button in code, set
    // m_individual and call ShowDesignInputs on their own.
    connect(setting, &QButtonGroup::idClicked, this, [this](int id) {
        m_individual = id == kIndividual ? 1 : 0;
        ShowDesignInputs(m_individual == 0);
    });
    auto* areaLabel = label(Text(168022));
    m_area = new QComboBox(this);
    m_area->setEditable(true);
    reg(kArea, m_area);
    // activated comes from a choice by the user, not from setCurrentIndex. With
    // currentIndexChanged, showing the project's area on opening would replace its own
    // temperatures by those of the area list.
    connect(m_area, qOverload<int>(&QComboBox::activated), this, [this](int i) { LoadArea(m_area->itemText(i)); });
    auto* registerButton = new QPushButton(Text(168034), this);
    reg(kRegisterButton, registerButton);
    connect(registerButton, &QPushButton::clicked, this, [this]() { OnRegister(); });
    design->addWidget(areaLabel, 1, 0);
    design->addWidget(m_area, 1, 1, 1, 3);
    design->addWidget(registerButton, 1, 4);
    m_designWidgets = {areaLabel, m_area, registerButton};

    // Each column holds an indoor and an outdoor box (and a water box for
    // water-cooled systems); every temperature shows its unit beside it.
    auto box = [&](int r, int c, UINT title) {
        auto* g = new QGroupBox(Text(title), this);
        auto* l = new QGridLayout(g);
        design->addWidget(g, r, c, 1, 3);
        m_designWidgets.push_back(g);
        return std::pair<QGroupBox*, QGridLayout*>(g, l);
    };
    // Appends one row of caption, field and, for a temperature, unit label. A unitId of 0 leaves
    // the label out, as for humidity. The widgets are returned so that a caller can hide the row
    // on its own.
    auto cell = [&](QGridLayout* into, UINT caption, int id, int unitId) {
        QLabel* l = label(Text(caption));
        const int r = into->rowCount();
        into->addWidget(l, r, 0);
        QLineEdit* e = edit(id);
        // Room for "-000.0" only: the two columns must fit the screen's width.
        e->setMaximumWidth(e->fontMetrics().horizontalAdvance(QStringLiteral("-000.00")) + 12);
        into->addWidget(e, r, 1);
        std::vector<QWidget*> row{l, e};
        if (unitId) {
            QLabel* unit = label(QString());
            reg(unitId, unit);
            // Left empty here; FillTemperatureTexts writes the sign of the current unit into each.
            m_unitLabels.push_back(unit);
            into->addWidget(unit, r, 2);
            row.push_back(unit);
        }
        return row;
    };
    QLabel* cooling = emphasized(168025, Qt::blue);
    QLabel* heating = emphasized(168026, Qt::red);
    design->addWidget(cooling, 2, 0);
    design->addWidget(heating, 2, 3);
    m_designWidgets.push_back(cooling);
    m_designWidgets.push_back(heating);
    const auto coolIn = box(3, 0, 168027);
    cell(coolIn.second, 168029, kCoolInDb, kUnitCoolInDb);
    cell(coolIn.second, 168030, kCoolInRh, 0);
    cell(coolIn.second, 168031, kCoolInWb, kUnitCoolInWb);
    const auto coolOut = box(4, 0, 168028);
    cell(coolOut.second, 168029, kCoolOutDb, kUnitCoolOutDb);
    // Kept apart because these two rows depend on OutdoorPairShown as well as on the collective
    // setting.
    for (QWidget* w : cell(coolOut.second, 168030, kCoolOutRh, 0))
        m_outdoorPairWidgets.push_back(w);
    for (QWidget* w : cell(coolOut.second, 168031, kCoolOutWb, kUnitCoolOutWb))
        m_outdoorPairWidgets.push_back(w);
    // Alone, the dry bulb row stays level with the heating box's first row.
    coolOut.second->setRowStretch(coolOut.second->rowCount(), 1);
    const auto heatIn = box(3, 3, 168027);
    cell(heatIn.second, 168029, kHeatInDb, kUnitHeatInDb);
    heatIn.second->setRowStretch(heatIn.second->rowCount(), 1);
    const auto heatOut = box(4, 3, 168028);
    cell(heatOut.second, 168029, kHeatOutDb, kUnitHeatOutDb);
    cell(heatOut.second, 168030, kHeatOutRh, 0);
    cell(heatOut.second, 168031, kHeatOutWb, kUnitHeatOutWb);
    const auto coolWater = box(5, 0, 168032);
    cell(coolWater.second, 168033, kCoolWater, kUnitCoolWater);
    const auto heatWater = box(5, 3, 168032);
    cell(heatWater.second, 168033, kHeatWater, kUnitHeatWater);
    m_waterWidgets = {coolWater.first, heatWater.first};

    QLabel* note = emphasized(168041, Qt::red);
    reg(kHeightNote, note);
    top->addWidget(note);

    auto* buttons = new QHBoxLayout;
    top->addLayout(buttons);
    auto button = [&](int id, UINT text, auto handler) {
        auto* b = new QPushButton(Text(text), this);
        reg(id, b);
        // In a dialog an auto-default button takes over Enter when it has the focus; in this row
        // Enter stays with OK, set as default below.
        b->setAutoDefault(false);
        connect(b, &QPushButton::clicked, this, handler);
        buttons->addWidget(b);
        return b;
    };
    auto* unitButton = button(kUnitButton, 168035, [this]() {
        // Typed values are converted while m_fahrenheit still tells the unit they were typed in.
        // After a switch from F to C, a text of 80.6 would otherwise be taken as 80.6 degrees C
        // instead of 27.0.
        for (int id : kTemperatureEdits)
            TakeTemperature(id);
        QuorRunDialog(kOptionDialog, nullptr);
        int celsius = 1;
        const CQuorPipingApp* app = QuorApp();
        m_fahrenheit = app && app->GetUnitCelsius(&celsius) && celsius == 0;
        FillTemperatureTexts();
        if (m_data.currentSystem) {
            m_data.currentSystem->Recalculate(nullptr, 1);
            if (m_data.view)
                m_data.view->RefreshAfterEdit(1);
        }
    });
    (void)unitButton;
    // Id 1 matters: Validate looks OK up by it to move the focus.
    button(1, 168036, [this]() { OnOk(); })->setDefault(true);
    button(2, 168037, [this]() { reject(); });
    button(kDefaultButton, 168038, [this]() { OnDefault(); });
    button(kApplyButton, 168039, [this]() { OnApply(); });
    button(kExitButton, 168040, [this]() { OnExit(); });
}

void CProjectPropertyDlg::InitValues()
{
    // Written to the record at once, before any OK, so it matches the fields this dialog shows.
    if (m_condition)
        m_condition->m_outdoorWbAsked = OutdoorPairShown() ? 1 : 0;
    if (m_property) {
        const QString d = m_property->m_date;
        // Eight characters are cut into year 0 to 3, month 4 to 5 and day 6 to 7; a text of any
        // other length, an empty one included, shows today's date.
        if (d.size() == 8)
            m_date->setDate(QDate(d.left(4).toInt(), d.mid(4, 2).toInt(), d.mid(6, 2).toInt()));
        else
            m_date->setDate(QDate::currentDate());
        Edit(kContract)->setText(m_property->m_contractNo);
        Edit(kCustomer1)->setText(m_property->m_customerName1);
        Edit(kCustomer2)->setText(m_property->m_customerName2);
        for (int i = 0; i < 6; ++i) {
            Edit(kComment1 + i)->setText(m_property->GetComment(i + 1));
            m_cad[i]->setChecked(m_property->GetCadOutput(i + 1) != 0);
        }
        Edit(kIntroducer1)->setText(m_property->m_introducer1);
        Edit(kIntroducer2)->setText(m_property->m_introducer2);
        // A stored frequency other than 60 shows as 50 Hz, and a refrigerant other than 0 as
        // R410A.
        static_cast<QRadioButton*>(Ctl(m_property->m_frequency == 60 ? kHz60 : kHz50))->setChecked(true);
        static_cast<QRadioButton*>(Ctl(m_property->m_refrigerant == 0 ? kR22 : kR410A))->setChecked(true);
        static_cast<QRadioButton*>(Ctl(m_property->m_lanConnection ? kLanWith : kLanWithout))->setChecked(true);
    }
    // Clamped because the index is added to an id: 5 would give 1220, which no capacity button
    // has; it becomes 2 and chooses 1217.
    const int capacity = std::clamp(m_data.capacityIndex, 0, 2);
    static_cast<QRadioButton*>(Ctl(kCap100 + capacity))->setChecked(true);

    if (m_data.notNewProject)
        for (int id : {kHz50, kHz60, kR410A, kR22, kRegion})
            Ctl(id)->setEnabled(false);
    const QString area = ReadSalesRegion();
    // Without a configured area no region is chosen, as in the task
    // selection; OK then keeps the area unset instead of taking the first.
    m_region->setCurrentIndex(FindSalesRegion(area));
    if (!m_data.notNewProject) {
        // The frequency cannot change once the project has started: a new one
        // starts at its region's, as the region changes too.
        FollowRegionsFrequency();
        connect(m_region, &QComboBox::currentIndexChanged, this, [this] { FollowRegionsFrequency(); });
    }

    m_areas->Load();
    QStringList names;
    m_areas->FillCombo(names);
    m_area->addItems(names);
    if (m_condition && !m_condition->m_areaName.isEmpty()) {
        // An area that is not in the list still shows by name as edited text, so ApplyValues
        // writes it back unchanged.
        const int i = m_area->findText(m_condition->m_areaName, Qt::MatchStartsWith);
        if (i >= 0)
            m_area->setCurrentIndex(i);
        else
            m_area->setEditText(m_condition->m_areaName);
    } else {
        m_area->setEditText(QString());
    }

    FillTemperatureTexts();
    // These projects keep temperatures per unit: the choice is forced and locked, and ApplyValues
    // writes it to the condition.
    if (m_data.imported || m_data.startFlow) {
        m_individual = 1;
        Ctl(kCollective)->setEnabled(false);
        Ctl(kIndividual)->setEnabled(false);
    }
    static_cast<QRadioButton*>(Ctl(m_individual ? kIndividual : kCollective))->setChecked(true);
    if (m_data.startFlow)
        for (int id : {kArea, kR410A, kR22})
            Ctl(id)->setEnabled(false);
    ShowDesignInputs(m_individual == 0);
    UpdateCadBoxes();
}

void CProjectPropertyDlg::ShowDesignInputs(bool show)
{
    // Only the changes: a widget never hidden comes up with the dialog, and
    // showing it before would lay its box out once more for nothing.
    auto setShown = [](QWidget* w, bool shown) {
        // isHidden is the explicit state; isVisible would be false for everything while the dialog
        // itself is not yet shown. Widgets already in the wanted state are skipped.
        if (w->isHidden() == shown)
            w->setVisible(shown);
    };
    for (QWidget* w : m_designWidgets)
        setShown(w, show);
    for (QWidget* w : m_outdoorPairWidgets)
        setShown(w, show && OutdoorPairShown());
    for (QWidget* w : m_waterWidgets)
        setShown(w, show && m_data.hasWaterCooled);
}

void CProjectPropertyDlg::UpdateCadBoxes()
{
    int checked = 0;
    for (QCheckBox* b : m_cad)
        checked += b->isChecked() ? 1 : 0;
    // Two boxes at most can be checked by hand. With two checked the other four are disabled,
    // while the checked ones stay enabled so that one can be cleared to make room.
    for (QCheckBox* b : m_cad)
        b->setEnabled(checked < 2 || b->isChecked());
}

void CProjectPropertyDlg::FillTemperatureTexts()
{
    // One decimal is shown, so 27.04 becomes "27.0" while m_t keeps 27.04; TakeTemperature relies
    // on m_filledText to tell this from an edit.
    auto temp = [this](int id, double c) { Edit(id)->setText(QString::asprintf("%.1f", CelsiusToShown(c))); };
    const QString unit = QString(QChar(0x00B0)) + QLatin1Char(m_fahrenheit ? 'F' : 'C');
    for (QLabel* l : m_unitLabels)
        l->setText(unit);
    temp(kCoolInDb, m_t.coolIndoorDb);
    temp(kCoolInWb, m_t.coolIndoorWb);
    temp(kCoolOutDb, m_t.coolOutdoorDb);
    temp(kCoolOutWb, m_t.coolOutdoorWb);
    temp(kHeatInDb, m_t.heatIndoorDb);
    temp(kHeatOutDb, m_t.heatOutdoorDb);
    temp(kHeatOutWb, m_t.heatOutdoorWb);
    temp(kCoolWater, m_t.coolInlet);
    temp(kHeatWater, m_t.heatInlet);
    Edit(kCoolInRh)->setText(HumidityText(m_t.coolIndoorRh));
    Edit(kCoolOutRh)->setText(HumidityText(m_t.coolOutdoorRh));
    Edit(kHeatOutRh)->setText(HumidityText(m_t.heatOutdoorRh));
    for (const auto& [id, w] : m_controls)
        if (auto* e = qobject_cast<QLineEdit*>(w)) {
            // Two copies with separate uses: m_previousText moves with each accepted key and is
            // what a refused one falls back to, m_filledText stays at what the program wrote.
            m_previousText[id] = e->text();
            m_filledText[id] = e->text();
        }
}

// --- typing and leaving ---

void CProjectPropertyDlg::OnEdited(int id, const QString& text)
{
    // Matches half-typed input too, since it runs at each key: empty, "-", "12." and "-12.5" pass,
    // while "1234", "12.34" and "-.5" are refused. Ranges are left to Validate.
    static const QRegularExpression temperature(QStringLiteral("^(?:-(?:\\d{1,3}(?:\\.\\d?)?)?|\\d{0,3}(?:\\.\\d?)?)$"));
    static const QRegularExpression humidity(QStringLiteral("^\\d{0,3}$"));
    bool ok = true;
    if (Contains(std::begin(kTemperatureEdits), std::end(kTemperatureEdits), id))
        ok = temperature.match(text).hasMatch();
    else if (Contains(std::begin(kHumidityEdits), std::end(kHumidityEdits), id))
        ok = humidity.match(text).hasMatch();
    else if (id == kContract)
        ok = text.size() <= kMaxContractChars;
    QLineEdit* e = Edit(id);
    if (!ok) {
        e->setText(m_previousText[id]);
        // Only a refused temperature comes back selected; elsewhere the next
        // key would replace the whole text.
        if (Contains(std::begin(kTemperatureEdits), std::end(kTemperatureEdits), id))
            e->selectAll();
        return;
    }
    m_previousText[id] = text;
}

void CProjectPropertyDlg::TakeTemperature(int id)
{
    QLineEdit* e = Edit(id);
    if (!e)
        return;
    // An untouched text keeps the value it shows: its rounding to one place
    // (or the trip through degrees F) is no change of the design.
    if (const auto it = m_filledText.find(id); it != m_filledText.end() && it->second == e->text())
        return;
    // An empty text converts to 0 as shown, which is 0 degrees C or, with degrees F shown, about
    // -17.8 degrees C.
    const double c = ShownToCelsius(e->text().toDouble());
    // "**" gives -1, which the humidity cases below ignore, so the number kept in m_t survives.
    // For temperature ids rh is computed but not used.
    const int rh = e->text() == QLatin1String("**") ? -1 : e->text().toInt();
    switch (id) {
    case kCoolInDb: m_t.coolIndoorDb = c; break;
    case kCoolInWb: m_t.coolIndoorWb = c; break;
    case kCoolOutDb: m_t.coolOutdoorDb = c; break;
    case kCoolOutWb: m_t.coolOutdoorWb = c; break;
    case kHeatInDb: m_t.heatIndoorDb = c; break;
    case kHeatOutDb: m_t.heatOutdoorDb = c; break;
    case kHeatOutWb: m_t.heatOutdoorWb = c; break;
    case kCoolWater: m_t.coolInlet = c; break;
    case kHeatWater: m_t.heatInlet = c; break;
    case kCoolInRh: if (rh >= 0) m_t.coolIndoorRh = rh; break;
    case kCoolOutRh: if (rh >= 0) m_t.coolOutdoorRh = rh; break;
    case kHeatOutRh: if (rh >= 0) m_t.heatOutdoorRh = rh; break;
    default: break;
    }
}

void CProjectPropertyDlg::OnLeft(int id)
{
    const bool temperatureOrHumidity = Contains(std::begin(kTemperatureEdits), std::end(kTemperatureEdits), id)
        || Contains(std::begin(kHumidityEdits), std::end(kHumidityEdits), id);
    if (!temperatureOrHumidity)
        return;
    TakeTemperature(id);
    // A change of dry or wet bulb passes true and gets a new humidity; a change of humidity passes
    // false and gets a new wet bulb. The last argument is 1 for cooling indoor, 2 for cooling
    // outdoor and 3 for heating outdoor. Heating indoor and inlet water have no such partner and
    // fall to default.
    switch (id) {
    case kCoolInDb:
    case kCoolInWb: GetCoolingWetBulb(&m_t.coolIndoorDb, &m_t.coolIndoorRh, &m_t.coolIndoorWb, true, 1); break;
    case kCoolInRh: GetCoolingWetBulb(&m_t.coolIndoorDb, &m_t.coolIndoorRh, &m_t.coolIndoorWb, false, 1); break;
    case kCoolOutDb:
    case kCoolOutWb: GetCoolingWetBulb(&m_t.coolOutdoorDb, &m_t.coolOutdoorRh, &m_t.coolOutdoorWb, true, 2); break;
    case kCoolOutRh: GetCoolingWetBulb(&m_t.coolOutdoorDb, &m_t.coolOutdoorRh, &m_t.coolOutdoorWb, false, 2); break;
    case kHeatOutDb:
    case kHeatOutWb: GetCoolingWetBulb(&m_t.heatOutdoorDb, &m_t.heatOutdoorRh, &m_t.heatOutdoorWb, true, 3); break;
    case kHeatOutRh: GetCoolingWetBulb(&m_t.heatOutdoorDb, &m_t.heatOutdoorRh, &m_t.heatOutdoorWb, false, 3); break;
    default: break;
    }
    FillTemperatureTexts();
}

void CProjectPropertyDlg::LoadArea(const QString& name)
{
    const _area_data* a = m_areas->FindByName(name);
    // A name that is not in the list leaves the temperatures as they are.
    if (!a)
        return;
    m_t.coolIndoorDb = a->coolIndoorDb;
    m_t.coolIndoorRh = a->coolIndoorRh;
    m_t.coolIndoorWb = a->coolIndoorWb;
    m_t.coolOutdoorDb = a->coolOutdoorDb;
    m_t.coolOutdoorRh = a->coolOutdoorRh;
    m_t.coolOutdoorWb = a->coolOutdoorWb;
    m_t.heatIndoorDb = a->heatIndoorDb;
    m_t.heatOutdoorDb = a->heatOutdoorDb;
    m_t.heatOutdoorRh = a->heatOutdoorRh;
    m_t.heatOutdoorWb = a->heatOutdoorWb;
    FillTemperatureTexts();
}

// --- validation ---

bool CProjectPropertyDlg::CheckRange(int id, double shown, double minC, double maxC, double minF, double maxF)
{
    // Both pairs of limits are given in their own unit, so the value is compared as shown, without
    // a conversion whose rounding could refuse a limit typed exactly. The limits themselves are
    // accepted.
    const double lo = m_fahrenheit ? minF : minC;
    const double hi = m_fahrenheit ? maxF : maxC;
    if (shown >= lo && shown <= hi)
        return true;
    const QString text = FormatQuorString(doc_strings::kRangeError, {lo, hi});
    QuorMessageBox(text, kMbOk | kMbIconWarning);
    // The user lands on the refused field; Validate stops at the first false, so one message
    // appears at a time.
    QLineEdit* e = Edit(id);
    e->setFocus();
    e->selectAll();
    return false;
}

bool CProjectPropertyDlg::CheckHumidity(int id)
{
    const QString t = Edit(id)->text();
    // "**" stands for the number kept, which a pair of temperatures without
    // a humidity (the wet bulb far below the dry bulb) leaves beyond 0..100.
    int kept = 0;
    if (t == QLatin1String("**")) {
        // When the kept number is out of range it goes on to CheckRange, which refuses it: a kept
        // -1 brings the 0 to 100 message.
        kept = id == kCoolInRh ? m_t.coolIndoorRh : id == kCoolOutRh ? m_t.coolOutdoorRh : m_t.heatOutdoorRh;
        if (field_limits::IsHumidity(kept))
            return true;
    } else {
        kept = t.toInt();
    }
    return CheckRange(id, kept, 0, 100, 0, 100);
}

bool CProjectPropertyDlg::Validate()
{
    // When Enter presses OK the cursor can still be in a field. Moving the focus makes that field
    // finish editing, so OnLeft takes its value before the checks read the texts.
    if (QWidget* ok = Ctl(1))
        ok->setFocus();
    for (int id : kTemperatureEdits)
        if (Edit(id)->hasFocus())
            OnLeft(id);
    // With per-unit temperatures the collective fields are hidden, so a range message could not be
    // answered by correcting them.
    if (m_individual)
        return true;
    auto shown = [this](int id) { return Edit(id)->text().toDouble(); };
    using namespace field_limits;
    auto check = [&](int id, DesignValue value) {
        const DesignBounds& b = kDesignBounds[value];
        return CheckRange(id, shown(id), b.minC, b.maxC, b.minF, b.maxF);
    };
    // A wet bulb above its dry bulb has no humidity: past its own range, a
    // wet bulb's range ends at the dry bulb shown.
    auto checkWet = [&](int id, DesignValue value, int dryId) {
        const DesignBounds& b = kDesignBounds[value];
        const double dry = shown(dryId);
        // Tests the plain range first, then the one cut at the dry bulb: with 20.0 dry and 21.0
        // wet the second upper limit is at most 20.0, and the message names it. The shown unit is
        // used on both sides.
        return check(id, value)
            && CheckRange(id, shown(id), b.minC, std::min(b.maxC, dry), b.minF, std::min(b.maxF, dry));
    };
    // Each dry bulb is checked before its wet bulb, whose upper limit depends on it.
    if (!check(kCoolInDb, kCoolIndoorDryBulb) || !CheckHumidity(kCoolInRh)
        || !checkWet(kCoolInWb, kCoolIndoorWetBulb, kCoolInDb) || !check(kCoolOutDb, kCoolOutdoorDryBulb))
        return false;
    // Rows not shown are not checked, since the user could not correct them.
    if (OutdoorPairShown()
        && (!CheckHumidity(kCoolOutRh) || !checkWet(kCoolOutWb, kCoolOutdoorWetBulb, kCoolOutDb)))
        return false;
    if (!check(kHeatInDb, kHeatIndoorDryBulb) || !check(kHeatOutDb, kHeatOutdoorDryBulb) || !CheckHumidity(kHeatOutRh)
        || !checkWet(kHeatOutWb, kHeatOutdoorWetBulb, kHeatOutDb))
        return false;
    if (m_data.hasWaterCooled && (!check(kCoolWater, kInletWater) || !check(kHeatWater, kInletWater)))
        return false;
    if (m_data.outdoorWetBulbNeeded) {
        const int coolRh = m_t.coolOutdoorRh;
        const int heatRh = m_t.heatOutdoorRh;
        // Advice only: a cooling humidity of 85 brings the message, and the function still returns
        // true.
        if (coolRh < 30 || coolRh > 80 || heatRh < 30 || heatRh > 90)
            QuorMessageBox(Text(doc_strings::kOutdoorHumidityAdvice), kMbOk | kMbIconInformation);
    }
    return true;
}

// --- applying ---

void CProjectPropertyDlg::ApplyValues()
{
    // Apply and OK can come with texts not taken yet; untouched ones are skipped inside, so m_t
    // keeps its exact values.
    for (int id : kTemperatureEdits)
        TakeTemperature(id);
    for (int id : kHumidityEdits)
        TakeTemperature(id);
    // A humidity beyond 0..100 (typed, or of a pair without one, while the
    // values go per unit unchecked) is not written: the record keeps its own.
    auto setHumidity = [](int& stored, int value) {
        if (field_limits::IsHumidity(value))
            stored = value;
    };
    if (CDesignCondition* c = m_condition) {
        c->m_coolIndoorDb = m_t.coolIndoorDb;
        setHumidity(c->m_coolIndoorRh, m_t.coolIndoorRh);
        c->m_coolIndoorWb = m_t.coolIndoorWb;
        c->m_coolOutdoorDb = m_t.coolOutdoorDb;
        if (OutdoorPairShown()) {
            setHumidity(c->m_coolOutdoorRh, m_t.coolOutdoorRh);
            c->m_coolOutdoorWb = m_t.coolOutdoorWb;
        } else if (Edit(kCoolOutDb)->text().toDouble() <= 28.0) {
            double db = m_t.coolOutdoorDb, wb = m_t.coolOutdoorDb;
            int rh = m_t.coolOutdoorRh;
            GetCoolingWetBulb(&db, &rh, &wb, true, 2);
            c->m_coolOutdoorWb = wb;
            setHumidity(c->m_coolOutdoorRh, rh);
        } else {
            // A kept wet bulb above the new dry bulb comes down to it.
            double db = m_t.coolOutdoorDb, wb = std::min(c->m_coolOutdoorWb, m_t.coolOutdoorDb);
            int rh = m_t.coolOutdoorRh;
            GetCoolingWetBulb(&db, &rh, &wb, true, 2);
            c->m_coolOutdoorWb = wb;
            setHumidity(c->m_coolOutdoorRh, rh);
        }
        c->m_heatIndoorDb = m_t.heatIndoorDb;
        c->m_heatOutdoorDb = m_t.heatOutdoorDb;
        setHumidity(c->m_heatOutdoorRh, m_t.heatOutdoorRh);
        c->m_heatOutdoorWb = m_t.heatOutdoorWb;
        c->m_areaName = m_area->currentText();
        c->m_outdoorWbAsked = OutdoorPairShown() ? 1 : 0;
        c->m_perUnitTemperatures = m_individual;
        // Without water-cooled systems the fields are hidden, and the record keeps its own inlet
        // temperatures.
        if (m_data.hasWaterCooled) {
            c->m_coolInletWater = m_t.coolInlet;
            c->m_heatInletWater = m_t.heatInlet;
        }
    }
    if (CProjectProperty* p = m_property) {
        const QDate d = m_date->date();
        // Zero padding keeps the text at eight characters, the length InitValues requires to read
        // it back.
        p->SetDate(QString::asprintf("%04d%02d%02d", d.year(), d.month(), d.day()));
        p->SetContractNumber(Edit(kContract)->text());
        p->SetCustomerName1(Edit(kCustomer1)->text());
        p->SetCustomerName2(Edit(kCustomer2)->text());
        for (int i = 0; i < 6; ++i) {
            p->SetComment(i + 1, Edit(kComment1 + i)->text());
            p->SetCadOutput(i + 1, m_cad[i]->isChecked() ? 1 : 0);
        }
        p->m_frequency = static_cast<QRadioButton*>(Ctl(kHz60))->isChecked() ? 60 : 50;
        p->m_refrigerant = static_cast<QRadioButton*>(Ctl(kR22))->isChecked() ? CProjectProperty::kRefrigerantOlder
                                                                                    : CProjectProperty::kRefrigerantCurrent;
        p->SetIntroducer1(Edit(kIntroducer1)->text());
        p->SetIntroducer2(Edit(kIntroducer2)->text());
        p->m_lanConnection = static_cast<QRadioButton*>(Ctl(kLanWith))->isChecked() ? 1 : 0;
    }
    // Reverses the choice made in InitValues: button 1216 gives index 1. The index goes back
    // through the caller's data, not through the records.
    for (int i = 0; i < 3; ++i)
        if (static_cast<QRadioButton*>(Ctl(kCap100 + i))->isChecked())
            m_data.capacityIndex = i;
    if (CQuorPipingApp* app = QuorApp())
        app->SetArea(m_region->currentIndex() >= 0 ? m_region->currentText() : QStringLiteral(""));
}

void CProjectPropertyDlg::FollowRegionsFrequency()
{
    const CDeviceSpecCatalogue* devices = GetAppDeviceSpecCatalogue();
    if (!devices)
        return;
    const int refrigerant = static_cast<QRadioButton*>(Ctl(kR22))->isChecked() ? CProjectProperty::kRefrigerantOlder
                                                                                 : CProjectProperty::kRefrigerantCurrent;
    const int sold = NewProjectFrequency(*devices, refrigerant, m_region->currentIndex());
    static_cast<QRadioButton*>(Ctl(sold == 60 ? kHz60 : kHz50))->setChecked(true);
}

void CProjectPropertyDlg::OnOk()
{
    if (!Validate())
        return;
    const bool withoutLan = static_cast<QRadioButton*>(Ctl(kLanWithout))->isChecked();
    // Asked only when the record still has the LAN connection and the choice now drops it, which
    // must be tested before ApplyValues overwrites m_lanConnection. Refusing returns to the open
    // dialog with nothing written.
    if (withoutLan && m_property && m_property->m_lanConnection && m_data.doc && m_data.doc->HasLanCentralController()) {
        if (QuorMessageBoxId(doc_strings::kRemoveExpansionControllers, kMbOkCancel | kMbIconInformation) != kIdOk)
            return;
        m_data.doc->RemoveLanControllers();
    }
    ApplyValues();
    // The next new project in this region starts where this one did.
    if (!m_data.notNewProject && m_property)
        WriteRegionLastFrequency(m_region->currentText(), m_property->m_frequency);
    accept();
}

void CProjectPropertyDlg::OnApply()
{
    if (!Validate())
        return;
    // The dialog stays open. Values written here are not taken back by a later Cancel, whose
    // button just calls reject.
    ApplyValues();
    if (m_data.currentSystem) {
        // The system is recalculated from the condition just written, and the view is refreshed
        // after that to show the results.
        m_data.currentSystem->Recalculate(nullptr, 1);
        if (m_data.view)
            m_data.view->RefreshAfterEdit(1);
    }
}

void CProjectPropertyDlg::OnDefault()
{
    if (m_condition) {
        // Loads the working values alone; the condition changes when OK or Apply follows.
        m_t.coolIndoorDb = m_condition->m_defCoolIndoorDb;
        m_t.coolIndoorWb = m_condition->m_defCoolIndoorWb;
        m_t.coolIndoorRh = m_condition->m_defCoolIndoorRh;
        m_t.coolOutdoorDb = m_condition->m_defCoolOutdoorDb;
        m_t.coolOutdoorWb = m_condition->m_defCoolOutdoorWb;
        m_t.coolOutdoorRh = m_condition->m_defCoolOutdoorRh;
        m_t.heatIndoorDb = m_condition->m_defHeatIndoorDb;
        m_t.heatOutdoorDb = m_condition->m_defHeatOutdoorDb;
        m_t.heatOutdoorWb = m_condition->m_defHeatOutdoorWb;
        m_t.heatOutdoorRh = m_condition->m_defHeatOutdoorRh;
        m_t.coolInlet = m_condition->m_defCoolInletWater;
        m_t.heatInlet = m_condition->m_defHeatInletWater;
    }
    // setCurrentIndex does not raise activated, so the first area's temperatures do not replace
    // the defaults just set.
    if (m_area->count() > 0)
        m_area->setCurrentIndex(0);
    // The collective setting returns only for a new project whose setting buttons are not locked;
    // otherwise the present choice stays.
    if (!m_data.notNewProject && !m_data.imported && !m_data.startFlow) {
        m_individual = 0;
        static_cast<QRadioButton*>(Ctl(kCollective))->setChecked(true);
        ShowDesignInputs(true);
    }
    FillTemperatureTexts();
}

void CProjectPropertyDlg::OnExit()
{
    if (QuorMessageBoxId(doc_strings::kAreYouSure, kMbYesNo | kMbIconQuestion) != kIdYes)
        return;
    // Both the flag and the result code tell the caller of the exit; nothing in the fields is
    // checked or applied.
    m_data.exitPressed = 1;
    done(CQuorProjectDoc::kPropertyExitButton);
}

void CProjectPropertyDlg::OnRegister()
{
    const QString name = m_area->currentText();
    if (name.isEmpty())
        return;
    // Registering works on the current texts, which may not have been taken into m_t yet.
    for (int id : kTemperatureEdits)
        TakeTemperature(id);
    _area_data a;
    a.name = name;
    a.coolIndoorDb = m_t.coolIndoorDb;
    a.coolIndoorWb = m_t.coolIndoorWb;
    a.coolOutdoorDb = m_t.coolOutdoorDb;
    // A hidden field may hold a value the user never saw, so fixed values stand in for it, here
    // and for the two water temperatures: 24.0, 30.0 and 20.0 degrees C.
    a.coolOutdoorWb = OutdoorPairShown() ? m_t.coolOutdoorWb : 24.0;
    a.heatIndoorDb = m_t.heatIndoorDb;
    a.heatOutdoorDb = m_t.heatOutdoorDb;
    a.heatOutdoorWb = m_t.heatOutdoorWb;
    a.coolInletWater = m_data.hasWaterCooled ? m_t.coolInlet : 30.0;
    a.heatInletWater = m_data.hasWaterCooled ? m_t.heatInlet : 20.0;
    // The humidities are not copied from m_t but worked out from each dry and wet bulb pair, so
    // the stored triple agrees.
    GetCoolingWetBulb(&a.coolIndoorDb, &a.coolIndoorRh, &a.coolIndoorWb, true, 1);
    GetCoolingWetBulb(&a.coolOutdoorDb, &a.coolOutdoorRh, &a.coolOutdoorWb, true, 2);
    GetCoolingWetBulb(&a.heatOutdoorDb, &a.heatOutdoorRh, &a.heatOutdoorWb, true, 3);
    m_areas->SetArea(a);
    // A name already in the list is not added a second time.
    if (m_area->findText(name, Qt::MatchExactly) < 0)
        m_area->addItem(name);
}

int RunProjectPropertyDialog(void* data, QWidget* parent)
{
    if (!data)
        return kIdCancel;
    // The data is used by reference and written while the dialog runs, so the caller's structure
    // must live until this returns.
    CProjectPropertyDlg dialog(*static_cast<CQuorProjectDoc::PropertyDialogData*>(data), parent);
    return dialog.DoModal();
}
