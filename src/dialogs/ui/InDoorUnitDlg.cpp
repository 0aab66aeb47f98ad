/*
 * Lets the user insert, change or view one indoor unit, and keeps type, model, capacities, water
 * data and design conditions in step. The caller prepares the members with SetAttribute or one of
 * the new-unit methods, asks IsTypeUnavailable and runs DoModal. OnInitDialog then fills the lists
 * from type to size radios to model, since each step narrows the next, and the reactions repeat
 * part of that chain. Temperatures, lengths and flows are held in metric units and converted for
 * display. accept validates in a fixed order and writes to the attribute, the project's groups and
 * the addresses after the last check.
 */
#include "dialogs/ui/InDoorUnitDlg.h"

#include <cmath>
#include <QEvent>
#include <QFont>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>

#include "app/ui/EditFilter.h"
#include "services/QuorPipingApp.h"
#include "services/UnitConversion.h"
#include "calclib/interface/Corvalis.h"
#include "catalogue/CatalogueLookup.h"
#include "catalogue/DeviceSpecCatalogue.h"
#include "catalogue/InDoorSpec.h"
#include "catalogue/OutDoorSpec.h"
#include "catalogue/PackagedUnitCatalogue.h"
#include "catalogue/SeriesPredicates.h"
#include "catalogue/SetsubiVuvSpec.h"
#include "systems/SystemFamily.h"
#include "control/Group.h"
#include "dialogs/ui/ComponentDialogSupport.h"
#include "dialogs/ComponentOfferRules.h"
#include "document/Project.h"
#include "document/ProjectDoc.h"
#include "framework/DecimalCut.h"
#include "framework/SafeFormat.h"
#include "framework/StringTable.h"
#include "framework/UiHooks.h"
#include "model/Device.h"
#include "model/DeviceTypeCode.h"
#include "model/IndoorAttribute.h"
#include "catalogue/ItemKind.h"
#include "systems/AreaDataList.h"
#include "systems/DesignCondition.h"
#include "systems/Rules.h"
#include "systems/System.h"
#include "ui_InDoorUnitDlg.h"
#include "services/GraphicsContext.h"
#include "model/RefText.h"

namespace {

using R = CIndoorOfferRules;
using Support = CComponentDialogSupport;

// Three item kinds get their own treatment: the first switches the design conditions to outdoor
// air, and the other two bring up the water rows, the second of them with both cooling and heating
// and the third with heating alone.
enum : int { kFreshAirKind = 20, kHexKind = 77, kBoosterKind = 78 };
// The capacity captions are used as runs of three from their base: the first cooling figure, the
// second figure at +1 and heating at +2. For kilowatts that is 317, 318 and 319, so the ids of a
// run must stay consecutive.
enum : UINT {
    kTitleNew = 142, kTitleChange = 143, kTitleDetail = 144, kTypeUnavailable = 239, kGroupEmpty = 261,
    kGroupDuplicated = 263, kKcalTotal = 311, kBtuTotal = 314, kKwTotal = 317, kRangeError = 359, kFeet = 380,
    kMetres = 381, kM3h = 414, kLmin = 415, kCfm = 416, kAddressRange = 473, kGph = 495, kGpm = 535,
    kWaterFlowRange = 553, kConnectionMissing = 662, kWaterCooledNote = 679, kDesignCondition = 746,
    kAirOnCondition = 747, kOwnModelNotOffered = 40690, kPairKwTotal = 40751, kPairKw = 40752,
    kUnitOwnRating = 40753,
};
enum : int { kCelsiusBitmap = 183, kFahrenheitBitmap = 240 };
enum : int { kDescriptionLimit = 40, kTemperatureLimit = 6, kHumidityLimit = 3 };
// Limits compare values that went through a unit conversion.
constexpr double kTolerance = 1e-6;

bool Same(const QString& a, const char* b) { return a.compare(QLatin1String(b), Qt::CaseInsensitive) == 0; }

int KindOfType(const QString& type) { return ItemTypeNameToKind(type); }

// A missing record gives -1, which matches none of the kinds tested here, so callers need no null
// check of their own.
int KindOf(const CDeviceSpec* spec) { return spec ? spec->GetItemKind() : -1; }

// The kind is tested before the static_cast, because a record of another kind is not a
// CInDoorSpec. Callers treat null as having no indoor data to show.
const CInDoorSpec* Indoor(const CDeviceSpec* spec)
{
    return spec && spec->GetSpecKind() == kSpecIndoor ? static_cast<const CInDoorSpec*>(spec) : nullptr;
}

CDeviceSpec* FindIndoorRecord(const QString& model)
{
    const CDeviceSpecCatalogue* cat = GetAppDeviceSpecCatalogue();
    return cat && !model.isEmpty() ? cat->FindByModelAndKind(model, kSpecIndoor) : nullptr;
}

// A value outside 0 to 100 is shown as "**", so 104 does not appear as a number.
// OnDesignValueKillFocus knows this text and does not read it back as a humidity.
QString HumidityText(int humidity) { return humidity >= 0 && humidity <= 100 ? QString::number(humidity) : QStringLiteral("**"); }

void SetRows(std::initializer_list<QWidget*> widgets, bool visible)
{
    for (QWidget* w : widgets)
        CQuorDialog::SetRowVisible(w, visible);
}

} // namespace

CInDoorUnitDlg::CInDoorUnitDlg(QWidget* parent)
    : CQuorDialog(parent), m_ui(std::make_unique<Ui::InDoorUnitDlg>()), m_units(CDisplayUnits::FromSettings())
{
    SetupForm(*m_ui);
    // The activated signal comes from the user's choice and not from setCurrentIndex, and clicked
    // is likewise not emitted by setChecked. The lists and radios can therefore be filled from
    // code without running these reactions, and no fill flag is needed as in the main controller's
    // dialog.
    connect(ui().ctl1015, &QComboBox::activated, this, [this] { OnSelChangeType(); });
    connect(ui().ctl1016, &QComboBox::activated, this, [this] { OnSelChangeModel(); });
    connect(ui().ctl1061, &QComboBox::activated, this, [this] { OnSelChangeArea(); });
    for (QRadioButton* r : {ui().ctl1522, ui().ctl1523})
        connect(r, &QRadioButton::clicked, this, [this] { OnSizeRadio(); });
    for (QRadioButton* r : {ui().ctl1524, ui().ctl1525, ui().ctl1526})
        connect(r, &QRadioButton::clicked, this, [this] { OnStaticPressureRadio(); });
    connect(ui().ctl1495, &QCheckBox::clicked, this, [this] { OnAirVolumeControl(); });
    connect(ui().ctl1053, &QPushButton::clicked, this, [this] { OnUnitDataPdf(); });
    connect(ui().ctl1, &QPushButton::clicked, this, &CInDoorUnitDlg::accept);
    connect(ui().ctl2, &QPushButton::clicked, this, &CInDoorUnitDlg::reject);
    // These six design fields report loss of focus through eventFilter, which works out the
    // dependent values when the user leaves one of them.
    for (QLineEdit* e : {ui().ctl1467, ui().ctl1246, ui().ctl1247, ui().ctl1243, ui().ctl1244, ui().ctl1245})
        e->installEventFilter(this);

    CEditFilter::InstallDecimal(ui().ctl1055, 3, 2);
    CEditFilter::InstallDecimal(ui().ctl1056, 3, 2);
    for (QLineEdit* e : {ui().ctl1017, ui().ctl1018, ui().ctl1057, ui().ctl1058})
        CEditFilter::InstallDecimal(e, 3, 1);
    for (QLineEdit* e : {ui().ctl1246, ui().ctl1244, ui().ctl1054})
        CEditFilter::InstallInteger(e, 3);
    CEditFilter::InstallInteger(ui().ctl1019, 2);
    CEditFilter::InstallInteger(ui().ctl1020, 2);
    CEditFilter::InstallDecimal(ui().ctl1245, 3, 1, true);
    ui().ctl1060->setInsertPolicy(QComboBox::NoInsert);
}

CInDoorUnitDlg::~CInDoorUnitDlg() = default;

// ---------------------------------------------------------------------------
// Preparation

void CInDoorUnitDlg::SetUnitInfo(const QString& series, const QString& unitType, const QString& model, int mode)
{
    m_strSeriesTypeName = series;
    m_strUnitTypeName = unitType;
    m_strModelName = model;
    m_nMode = mode;
    OutdoorAirConditions = KindOfType(unitType) == kFreshAirKind;
}

void CInDoorUnitDlg::SetNewUnit(const QString& series, int itemKind)
{
    // The kind's name may come as the user sees it; the lists want the catalogue's.
    const QString name = LoadQuorString(UINT(GetItemBitmapId(itemKind, 4)));
    // A new unit starts in mode 0 with an empty model name, which makes FillModelList fall back to
    // the first model offered.
    SetUnitInfo(series, m_typeNames.ToCatalogueName(name), QString(), 0);
}

void CInDoorUnitDlg::SetNewUnitEx(const QString& series, int itemKind, CDevice* target)
{
    SetNewUnit(series, itemKind);
    // This device takes precedence over the system's command target when RuleContext is built.
    m_pTargetDevice = target;
}

void CInDoorUnitDlg::SetAttribute(CDeviceAttribute* attribute)
{
    m_pAttribute = attribute;
    if (!attribute)
        return;
    // With an attribute of another class the cast gives null. Pipe data, model name, type and
    // address are still loaded, and the method returns before the indoor values.
    auto* indoor = dynamic_cast<CIndoorAttribute*>(attribute);
    m_dLength = attribute->m_dPipeLength;
    m_nBends = attribute->m_nBends;
    m_strModelName = attribute->GetModelName();
    if (indoor) {
        m_strDescription = indoor->Description();
        m_strGroupName = indoor->GetGroup() ? indoor->GetGroup()->GetName() : QString();
    }
    // An attribute without a model becomes a new unit. SetNewUnit also sets the mode to 0, so a
    // mode set before this call is lost.
    if (m_strModelName.isEmpty()) {
        SetNewUnit(QStringLiteral("K"), attribute->GetItemKind());
    } else if (const CDeviceSpec* spec = FindDeviceSpecOfKind(m_strModelName, kSpecIndoor)) {
        m_strUnitTypeName = spec->GetTypeName();
        // In a DOA system the unit keeps the series of its own record; elsewhere the series is the
        // system's type name.
        m_strSeriesTypeName = IsDoaSystem() ? spec->GetSeries() : SystemType();
    } else {
        // A model the catalogue no longer holds: IsTypeUnavailable refuses it.
        m_strUnitTypeName.clear();
        m_strSeriesTypeName = SystemType();
    }
    m_nAddress = attribute->GetAddress(0);
    if (!indoor)
        return;
    m_dCoolingWaterFlow = indoor->m_dCoolingWaterFlow;
    m_dHeatingWaterFlow = indoor->m_dHeatingWaterFlow;
    m_dCoolingInletWater = indoor->m_dCoolingInletWater;
    m_dHeatingInletWater = indoor->m_dHeatingInletWater;
    m_strRefText = indoor->AreaName();
    // The unit type is known by now, so the flag is settled before the stored conditions are
    // loaded. The outdoor set has a heating wet bulb, while the indoor set has just a heating dry
    // bulb.
    OutdoorAirConditions = KindOfType(m_strUnitTypeName) == kFreshAirKind;
    if (OutdoorSet()) {
        SetOutdoorAirCoolingCondition(indoor->m_dOutdoorCoolingDryBulb, indoor->m_dOutdoorCoolingWetBulb);
        SetOutdoorAirHeatingCondition(indoor->m_dOutdoorHeatingDryBulb, indoor->m_dOutdoorHeatingWetBulb);
    } else {
        SetCoolingCondition(indoor->m_dIndoorCoolingDryBulb, indoor->m_dIndoorCoolingWetBulb);
        SetHeatingDryBulb(indoor->m_dIndoorHeatingDryBulb);
    }
    m_nAirVolumeControl = indoor->m_bAirVolumeControl;
    m_nCN105 = indoor->m_bCN105;
    m_nCN2A = indoor->m_bCN2A;
    m_dSecondLength = indoor->m_dJointPipeLength;
    m_nSecondBends = indoor->m_nJointPipeBends;
    // This is the model the unit had on opening. LooksForOwnModel and the message about a model
    // not offered depend on it, while m_strModelName moves on with the list.
    m_strPreviousModelName = m_strModelName;
    m_nRemoteSensor = indoor->HasRemoteSensor();
}

int CInDoorUnitDlg::SetCoolingCondition(double dryBulb, double wetBulb)
{
    m_dCoolingDryBulb = dryBulb;
    m_dCoolingWetBulb = wetBulb;
    // The two temperatures are given, and the call completes the humidity through the pointers.
    // The last argument selects the range: 1 for this indoor set, 2 for outdoor cooling and 3 for
    // outdoor heating.
    return GetCoolingWetBulb(&m_dCoolingDryBulb, &m_nCoolingHumidity, &m_dCoolingWetBulb, true, 1);
}

int CInDoorUnitDlg::SetOutdoorAirCoolingCondition(double dryBulb, double wetBulb)
{
    m_dCoolingDryBulb = dryBulb;
    m_dCoolingWetBulb = wetBulb;
    return GetCoolingWetBulb(&m_dCoolingDryBulb, &m_nCoolingHumidity, &m_dCoolingWetBulb, true, 2);
}

int CInDoorUnitDlg::SetOutdoorAirHeatingCondition(double dryBulb, double wetBulb)
{
    m_dHeatingDryBulb = dryBulb;
    m_dHeatingWetBulb = wetBulb;
    return GetCoolingWetBulb(&m_dHeatingDryBulb, &m_nHeatingHumidity, &m_dHeatingWetBulb, true, 3);
}

bool CInDoorUnitDlg::IsTypeUnavailable()
{
    // A model name with an empty type name marks a model that SetAttribute did not find in the
    // catalogue. Such a unit is refused even in Detail, whereas a known model may be viewed there
    // although its type is not usable in this system.
    const bool missingRecord = !m_strModelName.isEmpty() && m_strUnitTypeName.isEmpty();
    if (!missingRecord && R::IsTypeUsable(RuleContext()))
        return false;
    // Detail shows a unit whose model the catalogue holds, offered here or not.
    if (!missingRecord && m_nMode == 2 && !m_strModelName.isEmpty())
        return false;
    QuorMessageBoxId(kTypeUnavailable, kMbOk | kMbIconError);
    return true;
}

bool CInDoorUnitDlg::IsFreshAirIntakeType() const { return KindOfType(m_strUnitTypeName) == kFreshAirKind; }

// ---------------------------------------------------------------------------
// Small helpers

CProject* CInDoorUnitDlg::Project() const
{
    // The active document's current project comes first; the system's own project serves when
    // there is no document or it has no current project.
    if (CQuorProjectDoc* doc = GetActiveProjectDoc(); doc && doc->GetCurrentProject())
        return doc->GetCurrentProject();
    return m_pSystem ? m_pSystem->GetProject() : nullptr;
}

QString CInDoorUnitDlg::SystemType() const { return m_pSystem ? m_pSystem->GetTypeName() : QString(); }

bool CInDoorUnitDlg::IsDoaSystem() const { return Same(SystemType(), "DOA"); }

CIndoorOfferRules::Context CInDoorUnitDlg::RuleContext() const
{
    // The context is built afresh from the members on every call, so a method must update the
    // type, model or radio members before it asks the rules for a list.
    R::Context c;
    c.system = m_pSystem;
    c.target = m_pTargetDevice ? m_pTargetDevice : (m_pSystem ? m_pSystem->GetCommandTarget() : nullptr);
    c.series = m_strSeriesTypeName;
    c.unitType = m_strUnitTypeName;
    c.model = m_strModelName;
    c.previousModel = m_strPreviousModelName;
    c.mode = m_nMode;
    c.panelRadio = m_nPanelRadio;
    c.staticRadio = m_nStaticPressureRadio;
    return c;
}

// The map holds just the entries whose list text differs from the model name; any other text is
// its own model name.
QString CInDoorUnitDlg::CatalogueModelOf(const QString& listText) const { return m_modelMap.value(listText, listText); }

QStringList CInDoorUnitDlg::TypeTexts() const
{
    QStringList out;
    for (int i = 0; i < ui().ctl1015->count(); ++i)
        out << ui().ctl1015->itemText(i);
    return out;
}

QStringList CInDoorUnitDlg::ModelTexts() const
{
    QStringList out;
    for (int i = 0; i < ui().ctl1016->count(); ++i)
        out << ui().ctl1016->itemText(i);
    return out;
}

bool CInDoorUnitDlg::IsOnSinglePortBranchBox() const { return R::IsOnSinglePortBranchBox(RuleContext()); }

std::vector<const CVuvMultiSpec*> CInDoorUnitDlg::SelectVuvMultiSpecs() const
{
    return R::SelectVuvMultiSpecs(m_pSystem);
}

bool CInDoorUnitDlg::IsRestrictedDuctModel(const CDeviceSpec* spec) { return R::IsRestrictedDuctModel(spec); }

double CInDoorUnitDlg::TextToCelsius(const QString& text) const
{
    return m_units.TemperatureFromShown(text.toDouble());
}

QString CInDoorUnitDlg::FormatWaterFlow(double m3h) const
{
    // The figure is cut and not rounded, so 1.239 is shown as "1.23". CheckWaterFlow allows for
    // this by comparing texts before it reads the number back.
    return QString::asprintf("%.2f", FloorToDecimals(m_units.WaterFlowToShown(m3h), 2));
}

QString CInDoorUnitDlg::FormatInlet(double celsius) const { return m_units.FormatTemperature(celsius); }

// ---------------------------------------------------------------------------
// Initialisation

int CInDoorUnitDlg::DoModal()
{
    OnInitDialog();
    return CQuorDialog::DoModal();
}

void CInDoorUnitDlg::OnInitDialog()
{
    if (m_initialised)
        return;
    m_initialised = true;
    // The units are read again at opening, because the settings may have changed since the
    // constructor took its copy.
    m_units = CDisplayUnits::FromSettings();
    ui().ctl1059->ReloadHistory();
    ui().ctl1059->lineEdit()->setMaxLength(kDescriptionLimit);
    ui().ctl1060->lineEdit()->setMaxLength(kDescriptionLimit);
    ui().ctl1386->setMaxLength(kRefTextLimit);
    for (QLineEdit* e : {ui().ctl1467, ui().ctl1247, ui().ctl1243, ui().ctl1245})
        e->setMaxLength(kTemperatureLimit);
    ui().ctl1246->setMaxLength(kHumidityLimit);
    ui().ctl1244->setMaxLength(kHumidityLimit);
    // The capacities keep room for their longest texts in any unit setting
    // (six digits with their separator, the longest caption): a field at its
    // hint shows the end of a five-digit figure and cuts its first digit.
    int widest = 0;
    const QFontMetrics metrics = ui().ctl1001->fontMetrics();
    for (UINT i = 0; i < 3; ++i) {
        for (UINT first : {UINT(kKcalTotal), UINT(kBtuTotal)})
            widest = std::max(widest, metrics.horizontalAdvance(FormatQuorString(first + i, {QStringLiteral("000,000")})));
        widest = std::max(widest, metrics.horizontalAdvance(FormatQuorString(kKwTotal + i, {9999.9})));
    }
    widest = std::max(widest, metrics.horizontalAdvance(FormatQuorString(kPairKwTotal, {9999.99})));
    for (QLineEdit* e : {ui().ctl1001, ui().ctl1002, ui().ctl1013})
        e->setMinimumWidth(widest + 12);

    // Groups for which IsAerwynGroup holds are left out of the choice, and accept refuses their
    // names when they are typed.
    if (CProject* project = Project())
        for (int i = 0; i < project->GetGroupCount(); ++i)
            if (CGroup* g = project->GetGroup(i); g && !project->IsAerwynGroup(g))
                ui().ctl1060->addItem(g->GetName());

    const bool lists = m_nMode != 2;
    for (QWidget* w : std::initializer_list<QWidget*>{ui().ctl1015, ui().ctl1016, ui().ctl1522, ui().ctl1523,
                                                      ui().ctl1524, ui().ctl1525, ui().ctl1526})
        w->setEnabled(lists);

    // The order matters: the type decides which radios are shown, the model sets the radio
    // positions, and the rule context passes both to the model list. While m_firstFill is set, a
    // unit's own type and model may be kept although they are not offered; later refills start
    // from the offered entries. Water temperature defaults are applied for a new unit alone, so an
    // existing unit keeps its stored ones.
    m_firstFill = true;
    BuildTypeList();
    ShowSizeRadios();
    SetSizeRadiosFromModel(m_strModelName);
    m_pSpec = FillModelList(m_nMode == 0);
    m_firstFill = false;

    ui().ctl1019->setText(QString::number(m_nBends));
    ui().ctl1017->setText(m_units.FormatLength(m_dLength));
    ui().ctl1018->setText(m_units.FormatLength(m_dSecondLength));
    ui().ctl1020->setText(QString::number(m_nSecondBends));
    ui().ctl1009->setText(LoadQuorString(m_units.feet ? kFeet : kMetres));

    const UINT title = m_nMode == 0 ? kTitleNew : m_nMode == 1 ? kTitleChange : m_nMode == 2 ? kTitleDetail : UINT(0);
    setWindowTitle(title ? LoadQuorString(title) : QString());
    ui().ctl1059->setEditText(m_strDescription);
    // An existing unit keeps its group; just a new one gets a proposed name.
    if (m_nMode == 0)
        m_strGroupName = ProposeGroupName();
    ui().ctl1054->setText(Support::AddressText(m_nAddress));
    ui().ctl1060->setEditText(m_strGroupName);
    QFont bold = ui().ctl1294->font();
    bold.setWeight(QFont::Bold);
    ui().ctl1294->setFont(bold);
    ui().ctl1386->setText(m_strRefText);

    const QPixmap degree(BitmapResourcePath(m_units.fahrenheit ? kFahrenheitBitmap : kCelsiusBitmap));
    for (QLabel* l : {ui().ctl1340, ui().ctl1341, ui().ctl1466, ui().ctl1424, ui().ctl1422, ui().ctl1423})
        l->setPixmap(degree);
    UINT flowUnit = kM3h;
    switch (m_units.waterFlow) {
    case CDisplayUnits::kLmin: flowUnit = kLmin; break;
    case CDisplayUnits::kCfm: flowUnit = kCfm; break;
    case CDisplayUnits::kGph: flowUnit = kGph; break;
    case CDisplayUnits::kGpm: flowUnit = kGpm; break;
    default: break;
    }
    ui().ctl1279->setText(LoadQuorString(flowUnit));
    ui().ctl1280->setText(LoadQuorString(flowUnit));
    // FillModelList has just shown the rated flows of the record. This call has to follow it to
    // put the unit's stored flows and inlet temperatures in their place.
    ApplyWaterDefaults(m_pSpec);

    if (m_nMode == 0)
        LoadDefaultDesignConditions(OutdoorAirConditions);
    HideDesignConditions();
    ShowOutdoorAirRows();
    FormatDesignConditions();
    // The list starts with an empty entry, which OnSelChangeArea ignores, so opening the dialog
    // does not replace the unit's conditions with those of an area.
    if (DesignConditionMode == 1) {
        m_areas = std::make_unique<CAreaDataList>();
        m_areas->Load();
        QStringList names;
        m_areas->FillCombo(names);
        ui().ctl1061->addItem(QString());
        ui().ctl1061->addItems(names);
        ui().ctl1061->setCurrentIndex(0);
    }
    const bool second = m_pSpec && Same(m_pSpec->GetSeries(), "VMQ");
    ui().ctl1018->setVisible(second);
    ui().ctl1020->setVisible(second);
    if (IsDoaSystem())
        OutdoorAirConditions = true;
    FillPipeSizeRows();
    ArrangeControls();

    ui().ctl1495->setChecked(m_nAirVolumeControl != 0);
    ui().ctl1498->setChecked(m_nCN105 != 0);
    ui().ctl1499->setChecked(m_nCN2A != 0);
    ui().ctl1500->setChecked(m_nRemoteSensor != 0);
    // setChecked emits no clicked signal, so the boxes that depend on air volume control are
    // updated by hand.
    OnAirVolumeControl();
    for (QLineEdit* e : {ui().ctl1467, ui().ctl1247, ui().ctl1243})
        CEditFilter::InstallDecimal(e, 3, 1, OutdoorAirConditions);
    adjustSize();
    if (m_bOwnModelNotOffered)
        QuorMessageBox(FormatQuorString(kOwnModelNotOffered, {m_strPreviousModelName, SystemType(), m_strPreviousModelName}),
                       kMbOk | kMbIconInformation);
}

QString CInDoorUnitDlg::ProposeGroupName() const
{
    CProject* project = Project();
    const int n = project ? project->GetGroupCount() : 0;
    // The search starts at the group count plus one and goes up to the first free number. With
    // four groups it tries "5", and if that name is taken, "6". Without a project the answer is
    // "1".
    for (int candidate = n + 1;; ++candidate) {
        const QString name = QString::number(candidate);
        if (!project || !project->FindGroupByName(name, Qt::CaseSensitive))
            return name;
    }
}

// True during the first fill for an existing unit whose opening model is still in the catalogue.
// Later fills follow a choice by the user, and then the old model gets no special place.
bool CInDoorUnitDlg::LooksForOwnModel() const
{
    return m_firstFill && m_nMode != 0 && !m_strPreviousModelName.isEmpty()
        && FindIndoorRecord(m_strPreviousModelName) != nullptr;
}

void CInDoorUnitDlg::BuildTypeList()
{
    ui().ctl1015->clear();
    const QStringList types = R::TypeList(RuleContext());
    for (const QString& t : types)
        ui().ctl1015->addItem(m_typeNames.ToDisplayName(t));
    // A unit's own type that this system does not offer: Detail shows it,
    // Change chooses no type for the user.
    const QString own = m_typeNames.ToDisplayName(m_strUnitTypeName);
    if (LooksForOwnModel() && !m_strUnitTypeName.isEmpty() && !TypeTexts().contains(own)) {
        if (m_nMode == 2)
            ui().ctl1015->addItem(own);
        // In Change the type was not added, so indexOf gives -1 and the box stays empty.
        // m_strUnitTypeName keeps the unit's own type, which the radios and the model list still
        // use.
        m_nTypeIndex = int(TypeTexts().indexOf(own));
        ui().ctl1015->setCurrentIndex(m_nTypeIndex);
        return;
    }
    if (types.isEmpty()) {
        m_nTypeIndex = -1;
        return;
    }
    if (m_strUnitTypeName.isEmpty()) {
        m_strUnitTypeName = types.first();
        OutdoorAirConditions = KindOfType(m_strUnitTypeName) == kFreshAirKind;
    }
    const QStringList shown = TypeTexts();
    // A type that is not offered gives way to the first entry. The list holds display names, so
    // the entry is turned back into the catalogue name before it is stored.
    if (!shown.contains(m_typeNames.ToDisplayName(m_strUnitTypeName)))
        m_strUnitTypeName = m_typeNames.ToCatalogueName(shown.first());
    m_nTypeIndex = int(shown.indexOf(m_typeNames.ToDisplayName(m_strUnitTypeName)));
    ui().ctl1015->setCurrentIndex(m_nTypeIndex);
}

// The rules name one radio group for the type, so at most one of the two sets is visible.
void CInDoorUnitDlg::ShowSizeRadios()
{
    const int group = R::SizeRadioGroup(m_pSystem, m_strUnitTypeName);
    for (QRadioButton* r : {ui().ctl1522, ui().ctl1523})
        r->setVisible(group == R::kPanelRadios);
    for (QRadioButton* r : {ui().ctl1524, ui().ctl1525, ui().ctl1526})
        r->setVisible(group == R::kStaticPressureRadios);
}

void CInDoorUnitDlg::SetSizeRadiosFromModel(const QString& model)
{
    // The positions go into the members as well as the buttons, because RuleContext reads the
    // members. FillModelList must therefore run after this.
    R::SizeRadiosFromModel(m_pSystem, model, &m_nPanelRadio, &m_nStaticPressureRadio);
    SetRadioIndex({1522, 1523}, m_nPanelRadio);
    SetRadioIndex({1524, 1525, 1526}, m_nStaticPressureRadio);
}

bool CInDoorUnitDlg::MatchesSizeRadios(const QString& unitType, const QString& text) const
{
    return R::MatchesSizeRadios(R::IsAmericanArea(m_pSystem), unitType, text, m_nPanelRadio, m_nStaticPressureRadio);
}

// Rebuilds the model list for the current type and radios, selects an entry and returns its
// catalogue record, or null when nothing is selected or found. The current model stays selected if
// the new list still has it; otherwise the first entry is taken. applyDefaults replaces the inlet
// water temperatures and is meant for a new unit or a change of type or size.
const CDeviceSpec* CInDoorUnitDlg::FillModelList(bool applyDefaults)
{
    ui().ctl1016->clear();
    m_modelMap.clear();
    for (const R::ModelEntry& e : R::ModelList(RuleContext())) {
        ui().ctl1016->addItem(e.text);
        if (e.text != e.Model())
            m_modelMap.insert(e.text, e.Model());
    }
    const CDeviceSpec* spec = nullptr;
    int at = ui().ctl1016->findText(R::ListText(m_strModelName), Qt::MatchExactly | Qt::MatchCaseSensitive);
    // The unit's own model stands for itself where the system offers it not:
    // Detail shows it (and OK keeps it), Change chooses none for the user.
    bool ownNotOffered = false;
    // This covers the opening model alone. Detail adds it to the list, with a map entry if its
    // list text differs, so that accept can find the record again; Change leaves the list without
    // a selection and lets OnInitDialog show the message.
    if (at < 0 && LooksForOwnModel() && m_strModelName == m_strPreviousModelName) {
        if (m_nMode == 2) {
            const QString text = R::ListText(m_strModelName);
            ui().ctl1016->addItem(text);
            if (text != m_strModelName)
                m_modelMap.insert(text, m_strModelName);
            at = ui().ctl1016->count() - 1;
        } else {
            ownNotOffered = true;
            m_bOwnModelNotOffered = true;
        }
    }
    if (at < 0 && !ownNotOffered && ui().ctl1016->count() > 0)
        at = 0;
    m_nModelIndex = at;
    ui().ctl1016->setCurrentIndex(at);
    // With nothing selected m_strModelName keeps its old value. A filled name is therefore no
    // proof of a choice, and accept looks at the list index instead.
    if (at >= 0) {
        m_strModelName = CatalogueModelOf(ui().ctl1016->itemText(at));
        spec = FindIndoorRecord(m_strModelName);
    }

    const int kind = KindOf(spec);
    const bool water = kind == kHexKind || kind == kBoosterKind;
    // The water rows are hidden first and then shown by kind, so that those of the previous model
    // do not stay behind.
    SetRows({ui().ctl1055, ui().ctl1056, ui().ctl1057, ui().ctl1058, ui().ctl1273, ui().ctl1274, ui().ctl1501},
            false);
    if (water) {
        // The heating inlet starts at 30 or 65 degrees Celsius depending on the kind. When an
        // existing unit is opened applyDefaults is false, and the stored temperature is shown
        // instead.
        if (applyDefaults)
            m_dHeatingInletWater = kind == kHexKind ? 30.0 : 65.0;
        ui().ctl1058->setText(FormatInlet(m_dHeatingInletWater));
        SetRows({ui().ctl1056, ui().ctl1058, ui().ctl1273, ui().ctl1274}, true);
        const bool note = IsWaterCooledSystem(m_pSystem) != 0;
        SetRowVisible(ui().ctl1501, note);
        ui().ctl1501->setText(note ? LoadQuorString(kWaterCooledNote) : QString());
        if (kind == kHexKind) {
            if (applyDefaults)
                m_dCoolingInletWater = 23.0;
            ui().ctl1057->setText(FormatInlet(m_dCoolingInletWater));
            SetRows({ui().ctl1055, ui().ctl1057}, true);
        }
    }
    ShowSpecCapacities(spec);
    return spec;
}

// The packaged rating is a matter of Detail: it needs a placed indoor device, which a unit still
// being inserted or exchanged does not offer.
bool CInDoorUnitDlg::ShowsPackagedRating() const
{
    return m_nMode == 2 && m_pSystem && m_pSystem->IsGuHuTuOrDlv() && m_pTargetDevice &&
           m_pTargetDevice->GetDeviceType() == kDeviceTypeIndoor;
}

void CInDoorUnitDlg::ShowPackagedRating()
{
    for (QLineEdit* e : {ui().ctl1001, ui().ctl1002, ui().ctl1013})
        e->clear();
    CDevice* root = m_pSystem->GetRoot();
    double cool = 0.0, heat = 0.0;
    const int rated = root ? GetIndoorRatedCapacity(root, m_pTargetDevice, &cool, &heat) : 0;
    // The fields were cleared above, so a result of 0 leaves them empty and shows no figure from
    // an earlier record. A result of 2 also puts the outdoor model's name in the frame title
    // below.
    if (rated == 0)
        return;
    if (m_units.capacity == CDisplayUnits::kKcalH) {
        auto kcal = [](double kw) { return FormatThousands(ConvertCapacityUnit(kw, kCapKwToKcal)); };
        ui().ctl1001->setText(FormatQuorString(kKcalTotal, {kcal(cool)}));
        ui().ctl1013->setText(FormatQuorString(kKcalTotal + 2, {kcal(heat)}));
    } else if (m_units.capacity == CDisplayUnits::kBtuH) {
        auto btu = [](double kw) { return FormatThousands(ConvertCapacityUnit(kw, kCapKwToBtu)); };
        ui().ctl1001->setText(FormatQuorString(kBtuTotal, {btu(cool)}));
        ui().ctl1013->setText(FormatQuorString(kBtuTotal + 2, {btu(heat)}));
    } else {
        // Two decimals, as the files print the rating.
        ui().ctl1001->setText(FormatQuorString(kPairKwTotal, {cool}));
        ui().ctl1013->setText(FormatQuorString(kPairKw, {heat}));
    }
    if (rated == 2) {
        CDeviceSpec* outdoor = root->GetSpec();
        ui().ctl1289->setTitle(FormatQuorString(kUnitOwnRating, {outdoor ? outdoor->GetModelName() : QString()}));
    }
}

void CInDoorUnitDlg::ShowSpecCapacities(const CDeviceSpec* spec)
{
    ui().ctl1002->clear();
    const CInDoorSpec* indoor = Indoor(spec);
    // The packaged rating takes precedence over the record's own figures. After it come the empty
    // display for a missing record and then the three capacity units. The second figure is left
    // blank when it is 0, which is why its field is cleared at the start.
    if (ShowsPackagedRating()) {
        ShowPackagedRating();
    } else if (!indoor) {
        ui().ctl1001->clear();
        ui().ctl1013->clear();
    } else if (m_units.capacity == CDisplayUnits::kKcalH) {
        auto kcal = [](double kw) { return ConvertCapacityUnit(kw, 0); };
        ui().ctl1001->setText(FormatQuorString(kKcalTotal, {FormatThousands(kcal(indoor->m_ratedValues[0]))}));
        if (kcal(indoor->m_ratedValues[1]) != 0.0)
            ui().ctl1002->setText(FormatQuorString(kKcalTotal + 1, {FormatThousands(kcal(indoor->m_ratedValues[1]))}));
        ui().ctl1013->setText(FormatQuorString(kKcalTotal + 2, {FormatThousands(kcal(indoor->m_ratedValues[2]))}));
    } else if (m_units.capacity == CDisplayUnits::kBtuH) {
        auto btu = [](double v) { return v * 0.1 * 10; };
        ui().ctl1001->setText(FormatQuorString(kBtuTotal, {FormatThousands(btu(indoor->m_values13[0]))}));
        if (indoor->m_values13[1] != 0.0)
            ui().ctl1002->setText(FormatQuorString(kBtuTotal + 1, {FormatThousands(btu(indoor->m_values13[1]))}));
        ui().ctl1013->setText(FormatQuorString(kBtuTotal + 2, {FormatThousands(btu(indoor->m_values13[2]))}));
    } else {
        ui().ctl1001->setText(FormatQuorString(kKwTotal, {indoor->m_ratedValues[0]}));
        if (indoor->m_ratedValues[1] != 0.0)
            ui().ctl1002->setText(FormatQuorString(kKwTotal + 1, {indoor->m_ratedValues[1]}));
        ui().ctl1013->setText(FormatQuorString(kKwTotal + 2, {indoor->m_ratedValues[2]}));
    }
    const int kind = KindOf(spec);
    if (indoor && kind == kHexKind)
        ShowWaterFlows(spec, true, true);
    else if (indoor && kind == kBoosterKind)
        ShowWaterFlows(spec, false, true);

    // The row's visibility is set first because OnAirVolumeControl derives the two connection
    // boxes from it.
    const bool control = indoor && indoor->GetAirVolumeControlOption() != 0;
    SetRowVisible(ui().ctl1495, control);
    OnAirVolumeControl();
    ShowRemoteSensor();
}

void CInDoorUnitDlg::ShowWaterFlows(const CDeviceSpec* spec, bool cooling, bool heating)
{
    // The record must be an indoor one, since the pointer is used below without a test;
    // ShowSpecCapacities checks that before it calls.
    const CInDoorSpec* indoor = Indoor(spec);
    if (cooling)
        ui().ctl1055->setText(FormatWaterFlow(indoor->GetRatedCoolingWaterFlow()));
    if (heating)
        ui().ctl1056->setText(FormatWaterFlow(indoor->GetRatedHeatingWaterFlow()));
}

void CInDoorUnitDlg::ApplyWaterDefaults(const CDeviceSpec* spec)
{
    const CInDoorSpec* indoor = Indoor(spec);
    const int kind = KindOf(spec);
    // Other kinds have no water data, so their stored values and fields are left alone.
    if (!indoor || (kind != kHexKind && kind != kBoosterKind))
        return;
    if (kind == kHexKind) {
        // A negative value means that nothing has been stored yet, while 0 counts as a stored
        // value and is kept. A flow of -1 is thus replaced by the rated flow of the record, and an
        // inlet temperature below 0 by the default of the kind.
        if (m_dCoolingWaterFlow < 0)
            m_dCoolingWaterFlow = indoor->GetRatedCoolingWaterFlow();
        if (m_dCoolingInletWater < 0)
            m_dCoolingInletWater = 23.0;
        ui().ctl1055->setText(FormatWaterFlow(m_dCoolingWaterFlow));
        ui().ctl1057->setText(FormatInlet(m_dCoolingInletWater));
    }
    if (m_dHeatingWaterFlow < 0)
        m_dHeatingWaterFlow = indoor->GetRatedHeatingWaterFlow();
    if (m_dHeatingInletWater < 0)
        m_dHeatingInletWater = kind == kHexKind ? 30.0 : 65.0;
    ui().ctl1056->setText(FormatWaterFlow(m_dHeatingWaterFlow));
    ui().ctl1058->setText(FormatInlet(m_dHeatingInletWater));
}

void CInDoorUnitDlg::ShowRemoteSensor()
{
    CDevice* target = RuleContext().target;
    // The sensor row depends on the address row, so this has to run again after ArrangeControls
    // has hidden that row. isHidden is used because it reports an explicit hide even before the
    // dialog is on screen, when isVisible would be false for every control.
    const bool show = m_pSystem && m_pSystem->IsVrfType() &&
                      !(Same(SystemType(), "N") && target && IsNSystemBranchBoxChild(target)) &&
                      !ui().ctl1054->isHidden();
    ui().ctl1500->setVisible(show);
    ui().ctl1281->setVisible(show);
}

void CInDoorUnitDlg::LoadDefaultDesignConditions(bool outdoor)
{
    const CDesignCondition defaults;
    if (outdoor) {
        m_dCoolingDryBulb = defaults.m_coolOutdoorDb;
        m_nCoolingHumidity = defaults.m_coolOutdoorRh;
        m_dCoolingWetBulb = defaults.m_coolOutdoorWb;
        m_dHeatingDryBulb = defaults.m_heatOutdoorDb;
        m_nHeatingHumidity = defaults.m_heatOutdoorRh;
        m_dHeatingWetBulb = defaults.m_heatOutdoorWb;
    } else {
        // The indoor set has no heating humidity or heating wet bulb, so those two members keep
        // their values.
        m_dCoolingDryBulb = defaults.m_coolIndoorDb;
        m_nCoolingHumidity = defaults.m_coolIndoorRh;
        m_dCoolingWetBulb = defaults.m_coolIndoorWb;
        m_dHeatingDryBulb = defaults.m_heatIndoorDb;
    }
}

void CInDoorUnitDlg::FormatDesignConditions()
{
    // All six fields are written from the Celsius members, so a typed text is replaced by its
    // formatted form and the dependent values appear with it.
    ui().ctl1467->setText(m_units.FormatTemperature(m_dCoolingDryBulb));
    ui().ctl1246->setText(HumidityText(m_nCoolingHumidity));
    ui().ctl1247->setText(m_units.FormatTemperature(m_dCoolingWetBulb));
    ui().ctl1243->setText(m_units.FormatTemperature(m_dHeatingDryBulb));
    ui().ctl1244->setText(HumidityText(m_nHeatingHumidity));
    ui().ctl1245->setText(m_units.FormatTemperature(m_dHeatingWetBulb));
}

void CInDoorUnitDlg::HideDesignConditions()
{
    // The whole right column: the frames, the six fields and the area list.
    ui().ctl1461->setVisible(DesignConditionMode != 0);
}

void CInDoorUnitDlg::ShowOutdoorAirRows()
{
    // In mode 0 the whole frame is already hidden, and showing single rows or setting the title
    // would have no use.
    if (DesignConditionMode == 0)
        return;
    const bool show = KindOfType(m_strUnitTypeName) == kFreshAirKind || IsDoaSystem();
    SetRows({ui().ctl1244, ui().ctl1490, ui().ctl1245}, show);
    ui().ctl1461->setTitle(LoadQuorString(show ? kAirOnCondition : kDesignCondition));
}

void CInDoorUnitDlg::ArrangeControls()
{
    if (m_strSeriesTypeName.isEmpty() || !m_pSystem)
        return;
    const QString type = SystemType();
    CDevice* target = RuleContext().target;
    // These systems may lose the address row or the pipe rows, and they do not get the replacement
    // pipe rows, which are considered for the remaining systems alone.
    const bool compact =
        m_pSystem->IsGuHuTuOrDlv() != 0 || Same(type, "LH") || Same(type, "LF") || Same(type, "N");
    bool pipeRows = false;
    if (compact) {
        SetRowVisible(ui().ctl1289, ShowsPackagedRating());
        const int network = m_pSystem->GetNetworkFlag();
        const CDeviceSpec* outdoor = CComponentOfferRules::OutdoorRecord(m_pSystem);
        // the connection class text of the outdoor record
        const bool kaxOutdoor = outdoor && Same(static_cast<const COutDoorSpec*>(outdoor)->m_texts76[2], "KAX");
        // The address row goes for GUHU, DLV and TU without the network flag, for TU with the flag
        // if the outdoor record has the class KAX, and for N units below a branch box. The hidden
        // state then steers accept, which skips reading the address, and AssignAddress.
        const bool hideAddress = ((Same(type, "GUHU") || Same(type, "DLV")) && network == 0) ||
                                 (Same(type, "TU") && network == 0) ||
                                 (Same(type, "TU") && network != 0 && kaxOutdoor) ||
                                 (Same(type, "N") && target && IsNSystemBranchBoxChild(target));
        if (hideAddress)
            SetRowVisible(ui().ctl1054, false);
        if (Same(type, "LH") || Same(type, "LF")) {
            CDevice* root = m_pSystem->GetRoot();
            const CSetsubiVuvSpec* packaged =
                root && root->Attribute() ? GetPackagedUnitCatalogue()->FindByModel(root->Attribute()->GetModelName())
                                          : nullptr;
            // With more than one circuit the pipe length and bends rows are hidden; accept still
            // reads their texts, which hold the values set on opening.
            if (packaged && packaged->m_circuitCount > 1)
                SetRows({ui().ctl1017, ui().ctl1019}, false);
        }
    } else {
        pipeRows = IsZvFamilySeries(type) && CComponentOfferRules::UsesReplacementPipeRows(m_pSystem);
    }
    SetRows({ui().ctl1537, ui().ctl1083}, pipeRows);
    // Comes last because it looks at whether the address row is hidden.
    ShowRemoteSensor();
}

void CInDoorUnitDlg::FillPipeSizeRows()
{
    if (!IsZvFamilySeries(SystemType()))
        return;
    // The position handed to FillPipeSizes is 1 when there is no existing pipe data and 0
    // otherwise, the same for liquid and gas.
    const int noData = m_nExistingPipeData == 0 ? 1 : 0;
    Support::FillPipeSizes(ui().ctl1537, m_pSystem, SystemType(), noData, 0, m_dExistingLiquidDiameter);
    Support::FillPipeSizes(ui().ctl1538, m_pSystem, SystemType(), noData, 1, m_dExistingGasDiameter);
    ui().ctl1083->setPlainText(Support::ReuseResult(m_nLiquidReuseStatus, m_nGasReuseStatus));
}

// ---------------------------------------------------------------------------
// Reactions

bool CInDoorUnitDlg::eventFilter(QObject* watched, QEvent* event)
{
    // The control number is taken from the object name, so "ctl1467" gives 1467. The event is
    // passed on to the base class afterwards, because the edit needs its own focus handling as
    // well.
    if (event->type() == QEvent::FocusOut) {
        const QString name = watched->objectName();
        if (name.startsWith(QLatin1String("ctl")))
            OnDesignValueKillFocus(name.mid(3).toInt());
    }
    return CQuorDialog::eventFilter(watched, event);
}

void CInDoorUnitDlg::OnDesignValueKillFocus(int controlId)
{
    // The range follows the current set of conditions, so that the same cooling fields work for
    // indoor and outdoor air.
    const int coolingRange = CoolingRangeKind();
    switch (controlId) {
    case 1467:
        m_dCoolingDryBulb = TextToCelsius(ui().ctl1467->text());
        GetCoolingWetBulb(&m_dCoolingDryBulb, &m_nCoolingHumidity, &m_dCoolingWetBulb, true, coolingRange);
        break;
    case 1246:
        // The text "**" stands for a humidity that cannot be shown. Reading it as a number would
        // give 0, so the stored value is kept. The false argument goes with an edited humidity,
        // and true with an edited temperature.
        if (ui().ctl1246->text() != QLatin1String("**"))
            m_nCoolingHumidity = ui().ctl1246->text().toInt();
        GetCoolingWetBulb(&m_dCoolingDryBulb, &m_nCoolingHumidity, &m_dCoolingWetBulb, false, coolingRange);
        break;
    case 1247:
        m_dCoolingWetBulb = TextToCelsius(ui().ctl1247->text());
        GetCoolingWetBulb(&m_dCoolingDryBulb, &m_nCoolingHumidity, &m_dCoolingWetBulb, true, coolingRange);
        break;
    case 1243:
        m_dHeatingDryBulb = TextToCelsius(ui().ctl1243->text());
        // For indoor air the heating dry bulb has no dependent values, so the method ends here and
        // the typed text stays as it is.
        if (!OutdoorAirConditions)
            return;
        GetCoolingWetBulb(&m_dHeatingDryBulb, &m_nHeatingHumidity, &m_dHeatingWetBulb, true, 3);
        break;
    case 1244:
        if (ui().ctl1244->text() != QLatin1String("**"))
            m_nHeatingHumidity = ui().ctl1244->text().toInt();
        GetCoolingWetBulb(&m_dHeatingDryBulb, &m_nHeatingHumidity, &m_dHeatingWetBulb, false, 3);
        break;
    case 1245:
        m_dHeatingWetBulb = TextToCelsius(ui().ctl1245->text());
        GetCoolingWetBulb(&m_dHeatingDryBulb, &m_nHeatingHumidity, &m_dHeatingWetBulb, true, 3);
        break;
    default:
        return;
    }
    FormatDesignConditions();
}

void CInDoorUnitDlg::OnSelChangeType()
{
    const int index = ui().ctl1015->currentIndex();
    if (index < 0)
        return;
    m_strUnitTypeName = m_typeNames.ToCatalogueName(ui().ctl1015->itemText(index));
    m_nTypeIndex = index;
    ShowSizeRadios();
    m_pSpec = FillModelList(true);
    const bool fresh = KindOfType(m_strUnitTypeName) == kFreshAirKind;
    // Default conditions are loaded when the change crosses between indoor and outdoor air.
    // Between two types on the same side the values already entered are kept, so the old flag must
    // be compared before it is overwritten below.
    if (OutdoorAirConditions != fresh) {
        LoadDefaultDesignConditions(fresh);
        FormatDesignConditions();
    }
    ShowOutdoorAirRows();
    OutdoorAirConditions = fresh;
    // The filters of these three fields depend on the flag and have to be installed again after it
    // changes.
    for (QLineEdit* e : {ui().ctl1467, ui().ctl1247, ui().ctl1243})
        CEditFilter::InstallDecimal(e, 3, 1, OutdoorAirConditions);
    adjustSize();
}

void CInDoorUnitDlg::OnSelChangeModel()
{
    const int index = ui().ctl1016->currentIndex();
    if (index < 0)
        return;
    m_nModelIndex = index;
    m_strModelName = CatalogueModelOf(ui().ctl1016->itemText(index));
    m_pSpec = FindIndoorRecord(m_strModelName);
    ShowSpecCapacities(m_pSpec);
}

void CInDoorUnitDlg::OnSizeRadio()
{
    const int radio = RadioIndex({1522, 1523});
    // A click on the radio that is already active changes nothing. Refilling would apply the
    // default water temperatures again and overwrite what the user entered.
    if (radio == m_nPanelRadio)
        return;
    m_nPanelRadio = radio;
    m_pSpec = FillModelList(true);
}

void CInDoorUnitDlg::OnStaticPressureRadio()
{
    const int radio = RadioIndex({1524, 1525, 1526});
    if (radio == m_nStaticPressureRadio)
        return;
    m_nStaticPressureRadio = radio;
    m_pSpec = FillModelList(true);
}

void CInDoorUnitDlg::OnSelChangeArea()
{
    const QString name = ui().ctl1061->currentText();
    const _area_data* area = m_areas && !name.isEmpty() ? m_areas->FindByName(name) : nullptr;
    // The empty first entry and an unknown name leave the conditions as they are.
    if (!area)
        return;
    if (OutdoorSet()) {
        m_dCoolingDryBulb = area->coolOutdoorDb;
        m_nCoolingHumidity = area->coolOutdoorRh;
        m_dCoolingWetBulb = area->coolOutdoorWb;
        m_dHeatingDryBulb = area->heatOutdoorDb;
        m_nHeatingHumidity = area->heatOutdoorRh;
        m_dHeatingWetBulb = area->heatOutdoorWb;
    } else {
        m_dCoolingDryBulb = area->coolIndoorDb;
        m_nCoolingHumidity = area->coolIndoorRh;
        m_dCoolingWetBulb = area->coolIndoorWb;
        m_dHeatingDryBulb = area->heatIndoorDb;
    }
    FormatDesignConditions();
}

void CInDoorUnitDlg::OnAirVolumeControl()
{
    // isHidden tells whether the box itself was hidden, also before the dialog is shown. A box
    // that is ticked but hidden must not bring up the two connection boxes.
    const bool show = !ui().ctl1495->isHidden() && ui().ctl1495->isChecked();
    ui().ctl1498->setVisible(show);
    ui().ctl1499->setVisible(show);
}

void CInDoorUnitDlg::OnUnitDataPdf()
{
    if (ui().ctl1016->currentIndex() >= 0)
        m_strModelName = CatalogueModelOf(ui().ctl1016->currentText());
    QString name = m_strModelName;
    // The data sheet is looked up by the name before the bracket: "ABC(X)" becomes "ABC". A
    // bracket in first place is not cut, as that would leave an empty name.
    const int bracket = int(name.indexOf(QLatin1Char('(')));
    if (bracket > 0)
        name.truncate(bracket);
    Support::OpenUnitData(name);
}

// ---------------------------------------------------------------------------
// OK

bool CInDoorUnitDlg::CheckRange(int controlId, double value, double lo, double hi)
{
    // Value and limits must be in the same unit. The tolerance accepts a limit that moved slightly
    // in conversion, so 35.0000001 still passes an upper limit of 35.
    if (value >= lo - kTolerance && value <= hi + kTolerance)
        return true;
    QuorMessageBox(FormatQuorString(kRangeError, {lo, hi}), kMbOk | kMbIconError);
    FocusControl(controlId);
    return false;
}

bool CInDoorUnitDlg::ValidateDesignConditions()
{
    const bool outdoor = OutdoorSet();
    const bool f = m_units.fahrenheit;
    // The comparison is made in the unit on display because the Fahrenheit limits are partly
    // rounded: 43 degrees Celsius would be 109.4, but the limit is 109.0. Converting the entry to
    // Celsius first would accept values above the limit named in the message.
    auto shown = [&](double c) { return m_units.TemperatureToShown(c); };
    struct Limit {
        double lo, hi;
    };
    // Celsius, then Fahrenheit; the Fahrenheit wet-bulb rows use the limits
    // the project property dialog uses for the same quantities.
    const Limit coolDry = outdoor ? (f ? Limit{14.0, 125.6} : Limit{-10.0, 52.0})
                                  : (f ? Limit{59.0, 95.0} : Limit{15.0, 35.0});
    const Limit coolWet = outdoor ? (f ? Limit{50.0, 95.0} : Limit{10.0, 35.0})
                                  : (f ? Limit{59.0, 75.0} : Limit{15.0, 24.0});
    const Limit heatDry = outdoor ? (f ? Limit{-13.0, 109.0} : Limit{-25.0, 43.0})
                                  : (f ? Limit{59.0, 80.0} : Limit{15.0, 27.0});
    const Limit heatWet = f ? Limit{-13.0, 60.0} : Limit{-25.0, 15.6};
    // The checks stop at the first failure, so the user gets one message and the focus goes to
    // that field. A humidity shown as "**" lies outside 0 to 100 and is refused here.
    if (!CheckRange(1467, shown(m_dCoolingDryBulb), coolDry.lo, coolDry.hi) ||
        !CheckRange(1246, m_nCoolingHumidity, 0.0, 100.0) ||
        !CheckRange(1247, shown(m_dCoolingWetBulb), coolWet.lo, coolWet.hi) ||
        !CheckRange(1243, shown(m_dHeatingDryBulb), heatDry.lo, heatDry.hi))
        return false;
    // Heating humidity and wet bulb belong to outdoor air and are not checked for the indoor set.
    if (!outdoor)
        return true;
    return CheckRange(1244, m_nHeatingHumidity, 0.0, 100.0) &&
           CheckRange(1245, shown(m_dHeatingWetBulb), heatWet.lo, heatWet.hi);
}

bool CInDoorUnitDlg::CheckWaterFlow(QLineEdit* edit, const CDeviceSpec* spec, double* flow)
{
    // Without an indoor record both limits are 0, so no flow other than 0 would pass.
    const CInDoorSpec* indoor = Indoor(spec);
    const double lo = indoor ? indoor->GetMinWaterFlow() : 0.0;
    const double hi = indoor ? indoor->GetMaxWaterFlow() : 0.0;
    // The text shown for the stored flow stands for that flow, so an
    // unchanged OK keeps it exactly.
    const double value = edit->text() == FormatWaterFlow(*flow) && *flow >= 0
                             ? *flow
                             : m_units.WaterFlowFromShown(edit->text().toDouble());
    // The flow is written back on success alone; after a refusal the caller's value is unchanged
    // and the next OK compares with the same text.
    if (value >= lo - kTolerance && value <= hi + kTolerance) {
        *flow = value;
        return true;
    }
    double shownLo = lo;
    double shownHi = hi;
    if (m_units.waterFlow == CDisplayUnits::kLmin) {
        shownLo = m_units.WaterFlowToShown(lo);
        shownHi = m_units.WaterFlowToShown(hi);
    } else if (m_units.waterFlow != CDisplayUnits::kM3h) {
        // The limits are rounded inwards, so that a limit typed in from the message is accepted:
        // 5.283 is shown as 5.29 for the lower one and 10.567 as 10.56 for the upper one.
        shownLo = CeilToDecimals(m_units.WaterFlowToShown(lo), 2);
        shownHi = FloorToDecimals(m_units.WaterFlowToShown(hi), 2);
    }
    QuorMessageBox(FormatQuorString(kWaterFlowRange, {shownLo, shownHi}), kMbOk);
    edit->setFocus();
    edit->selectAll();
    return false;
}

bool CInDoorUnitDlg::CheckInlet(QLineEdit* edit, double lo, double hi, double* celsius)
{
    const bool ul = m_pSystem && m_pSystem->GetUlFlag() == 1;
    // The record's limits are taken as Fahrenheit when the system's UL flag is 1 and as Celsius
    // otherwise, and are brought to the unit on display. A limit of 50 becomes 10 for a Celsius
    // display, and one of 30 becomes 86 the other way round. If both agree nothing is converted.
    if (!m_units.fahrenheit && ul) {
        lo = (lo - 32) * 5 / 9;
        hi = (hi - 32) * 5 / 9;
    } else if (m_units.fahrenheit && !ul) {
        lo = lo * 1.8 + 32;
        hi = hi * 1.8 + 32;
    }
    // As with the flows, an untouched text stands for the stored value, so repeated OKs do not
    // shift it by the rounding of the display. A negative stored value counts as not set, and the
    // text is read instead.
    const bool unchanged = *celsius >= 0 && edit->text() == FormatInlet(*celsius);
    const double value = unchanged ? m_units.TemperatureToShown(*celsius) : edit->text().toDouble();
    if (value < lo - kTolerance || value > hi + kTolerance) {
        QuorMessageBox(FormatQuorString(kRangeError, {lo, hi}), kMbOk);
        edit->setFocus();
        edit->selectAll();
        return false;
    }
    if (!unchanged)
        *celsius = m_units.TemperatureFromShown(value);
    return true;
}

void CInDoorUnitDlg::accept()
{
    // 1. controls into members
    if (ui().ctl1015->currentIndex() >= 0)
        m_strUnitTypeName = m_typeNames.ToCatalogueName(ui().ctl1015->currentText());
    if (ui().ctl1016->currentIndex() >= 0)
        m_strModelName = CatalogueModelOf(ui().ctl1016->currentText());
    // The index is tested because the model name can still hold the old model while nothing is
    // selected in the list.
    CDeviceSpec* spec = ui().ctl1016->currentIndex() >= 0 ? FindDeviceSpecOfKind(m_strModelName, kSpecIndoor) : nullptr;
    if (!spec) {
        // No model to choose: nothing can be accepted.
        QuorMessageBoxId(kTypeUnavailable, kMbOk | kMbIconError);
        return;
    }
    m_strRefText = ui().ctl1386->text();
    m_nAirVolumeControl = ui().ctl1495->isChecked() ? 1 : 0;
    m_nCN105 = ui().ctl1498->isChecked() ? 1 : 0;
    m_nCN2A = ui().ctl1499->isChecked() ? 1 : 0;
    m_nRemoteSensor = ui().ctl1500->isChecked() ? 1 : 0;

    // 2. the system's rules
    const QString type = SystemType();
    // Detail skips the rules, so a unit that is already placed can be confirmed as it is. The
    // question is put for the Q3 family and DLV alone.
    if (m_nMode != 2 && (IsQ3FamilySeries(type) || Same(type, "DLV")) && m_pSystem && m_pSystem->GetRules()) {
        QString message;
        if (!m_pSystem->GetRules()->CanConnect(RuleContext().target, spec, message, nullptr, 0)) {
            // Some refusals carry no text; an empty box would tell nothing.
            QuorMessageBox(message.isEmpty() ? LoadQuorString(kTypeUnavailable) : message, kMbOk);
            return;
        }
    }
    // 3. lengths and bends
    m_nBends = ui().ctl1019->text().toInt();
    m_nSecondBends = ui().ctl1020->text().toInt();
    m_dLength = m_units.LengthFromShown(ui().ctl1017->text().toDouble());
    m_dSecondLength = m_units.LengthFromShown(ui().ctl1018->text().toDouble());
    // 4.-6. description and group
    m_strDescription = ui().ctl1059->currentText();
    m_strGroupName = ui().ctl1060->currentText();
    CProject* project = Project();
    if (project)
        for (int i = 0; i < project->GetGroupCount(); ++i) {
            // The comparison is exact, including case. These groups are missing from the list, so
            // their names can get here by typing or from the unit's own stored group.
            CGroup* g = project->GetGroup(i);
            if (g && project->IsAerwynGroup(g) && g->GetName() == m_strGroupName) {
                QuorMessageBoxId(kGroupDuplicated, kMbOk | kMbIconError);
                return;
            }
        }
    if (m_strGroupName.isEmpty()) {
        QuorMessageBoxId(kGroupEmpty, kMbOk | kMbIconError);
        return;
    }
    // 7.
    ui().ctl1059->setEditText(m_strDescription);
    ui().ctl1059->AddCurrentTextToHistory();
    // 8. address
    const bool address = !ui().ctl1054->isHidden();
    // A hidden address row is not read, and m_nAddress keeps its value. Indoor units take 1 to 50,
    // below the controllers' 51 to 100, and an empty edit gives -1.
    if (address) {
        bool ok = false;
        const int value = Support::ReadAddress(ui().ctl1054, 1, 50, &ok);
        if (!ok) {
            FocusControl(1054);
            return;
        }
        m_nAddress = value;
    }
    // 9. water flow, 10. inlet water temperature
    double coolingFlow = m_dCoolingWaterFlow;
    double heatingFlow = m_dHeatingWaterFlow;
    double coolingInlet = m_dCoolingInletWater;
    double heatingInlet = m_dHeatingInletWater;
    const CInDoorSpec* indoor = Indoor(spec);
    if (!ui().ctl1055->isHidden() && !CheckWaterFlow(ui().ctl1055, spec, &coolingFlow))
        return;
    if (!ui().ctl1056->isHidden() && !CheckWaterFlow(ui().ctl1056, spec, &heatingFlow))
        return;
    if (!ui().ctl1057->isHidden() &&
        !CheckInlet(ui().ctl1057, indoor->m_coolingInletMin, indoor->m_coolingInletMax, &coolingInlet))
        return;
    if (!ui().ctl1058->isHidden() &&
        !CheckInlet(ui().ctl1058, indoor->m_heatingInletMin, indoor->m_heatingInletMax, &heatingInlet))
        return;
    // The four values are copied together after the last water check. Had the cooling flow been
    // stored before a refused inlet temperature, the members would hold a mixture of old and new
    // values while the dialog stays open.
    m_dCoolingWaterFlow = coolingFlow;
    m_dHeatingWaterFlow = heatingFlow;
    m_dCoolingInletWater = coolingInlet;
    m_dHeatingInletWater = heatingInlet;
    // 11. a design field being left runs its reaction first
    if (QWidget* focus = focusWidget(); focus && focus->objectName().startsWith(QLatin1String("ctl")))
        OnDesignValueKillFocus(focus->objectName().mid(3).toInt());
    // With the Enter key a design field can still have the focus at OK, so its text was taken over
    // just above. Moving the focus to the button ends the editing before the values are checked.
    ui().ctl1->setFocus();
    // 12., 13.
    if (DesignConditionMode == 1 && !ValidateDesignConditions())
        return;
    // Air volume control needs at least one of the two connections. A hidden box is left out of
    // the test, since the user could not correct it.
    if (!ui().ctl1495->isHidden() && m_nAirVolumeControl && !m_nCN105 && !m_nCN2A) {
        QuorMessageBoxId(kConnectionMissing, kMbOk | kMbIconError);
        return;
    }
    // 14.-17. every check has passed
    if (auto* attribute = dynamic_cast<CIndoorAttribute*>(m_pAttribute))
        WriteBack(attribute);
    InsertNewGroup();
    AssignAddress();
    // The chosen diameters are kept in the members for the caller; WriteBack does not pass them to
    // the attribute.
    if (IsZvFamilySeries(type)) {
        m_dExistingLiquidDiameter = Support::ReadPipeSize(ui().ctl1537, m_pSystem);
        m_dExistingGasDiameter = Support::ReadPipeSize(ui().ctl1538, m_pSystem);
    }
    CQuorDialog::accept();
}

void CInDoorUnitDlg::WriteBack(CIndoorAttribute* a)
{
    a->m_dPipeLength = m_dLength;
    a->m_nBends = m_nBends;
    a->m_dJointPipeLength = m_dSecondLength;
    a->m_nJointPipeBends = m_nSecondBends;
    a->SetModelName(m_strModelName);
    a->SetDescription(m_strDescription);
    // Values whose rows are hidden are not written, so the attribute keeps the water data it had
    // when the chosen model does not use them.
    if (!ui().ctl1055->isHidden())
        a->m_dCoolingWaterFlow = m_dCoolingWaterFlow;
    if (!ui().ctl1056->isHidden())
        a->m_dHeatingWaterFlow = m_dHeatingWaterFlow;
    if (!ui().ctl1057->isHidden())
        a->m_dCoolingInletWater = m_dCoolingInletWater;
    if (!ui().ctl1058->isHidden())
        a->m_dHeatingInletWater = m_dHeatingInletWater;
    a->SetAreaName(m_strRefText);
    // One set of conditions is written, and the other stays in the attribute as it was.
    if (OutdoorSet()) {
        a->m_dOutdoorCoolingDryBulb = m_dCoolingDryBulb;
        a->m_dOutdoorCoolingWetBulb = m_dCoolingWetBulb;
        a->m_dOutdoorHeatingDryBulb = m_dHeatingDryBulb;
        a->m_dOutdoorHeatingWetBulb = m_dHeatingWetBulb;
    } else {
        a->m_dIndoorCoolingDryBulb = m_dCoolingDryBulb;
        a->m_dIndoorCoolingWetBulb = m_dCoolingWetBulb;
        a->m_dIndoorHeatingDryBulb = m_dHeatingDryBulb;
    }
    a->m_bAirVolumeControl = m_nAirVolumeControl;
    // When air volume control is off the connection choices stored in the attribute are left as
    // they were.
    if (m_nAirVolumeControl) {
        a->m_bCN105 = m_nCN105;
        a->m_bCN2A = m_nCN2A;
    }
    a->SetRemoteSensor(m_nRemoteSensor);
}

void CInDoorUnitDlg::InsertNewGroup()
{
    CProject* project = Project();
    // A name that already exists needs no new group. The search respects case, so "a" and "A" are
    // two groups.
    if (!project || project->FindGroupByName(m_strGroupName, Qt::CaseSensitive))
        return;
    auto group = std::make_unique<CGroup>();
    group->SetName(m_strGroupName);
    int last = -1;
    // The new group goes behind the last ordinary one: with ordinary groups at 0 and 1 and an
    // IsAerwynGroup one at 2, last is 1 and the new group is inserted at 2, before it. With no
    // ordinary group it is appended at the end.
    for (int i = 0; i < project->GetGroupCount(); ++i)
        if (!project->IsAerwynGroup(project->GetGroup(i)))
            last = i;
    if (last < 0)
        project->AppendGroup(std::move(group));
    else
        project->InsertGroup(last + 1, std::move(group));
}

void CInDoorUnitDlg::AssignAddress()
{
    if (!m_pAttribute)
        return;
    if (!ui().ctl1054->isHidden()) {
        m_pAttribute->AssignAddresses(m_nAddress, m_strModelName, kSpecIndoor);
        return;
    }
    CDevice* target = RuleContext().target;
    // With the address row hidden the addresses are normally reset by assigning -1. In an N system
    // they are left alone if the unit sits directly below a branch box or if there is no target to
    // tell.
    const bool keep = Same(SystemType(), "N") &&
                      (!target || (target->GetParent() && target->GetParent()->GetDeviceType() == kDeviceTypeBranchBox));
    if (!keep)
        m_pAttribute->AssignAddresses(-1, m_strModelName, kSpecIndoor);
}
