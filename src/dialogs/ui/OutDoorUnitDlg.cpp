/*
 * Edits one outdoor unit: its model, voltage, pipe runs, address, water flow, operation mode and
 * design conditions. LoadUnit turns the attribute into members, InitControls shows them, and the
 * selected entry of ctl1000 then drives the specification panel and the optional rows. m_list is
 * the shared state: it must hold the same entries in the same order as ctl1000, so both are
 * renewed together. accept runs every check first and only then changes the members and the
 * attribute through WriteAttribute.
 */
#include "dialogs/ui/OutDoorUnitDlg.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>

#include "app/ui/EditFilter.h"
#include "services/DisplayUnits.h"
#include "calclib/engines/EngineModel.h"
#include "calclib/interface/Corvalis.h"
#include "catalogue/CatalogueLookup.h"
#include "catalogue/OutDoorSpec.h"
#include "catalogue/SeriesPredicates.h"
#include "dialogs/ui/ComponentDialogSupport.h"
#include "dialogs/ui/OutdoorDesignPanel.h"
#include "framework/SafeFormat.h"
#include "framework/StringTable.h"
#include "framework/UiHooks.h"
#include "model/Device.h"
#include "model/ModelServices.h"
#include "model/OutdoorAttribute.h"
#include "systems/RulesQ3.h"
#include "systems/System.h"
#include "ui_OutDoorUnitDlg.h"

namespace {
namespace od = engine::od;
using Rules = COutdoorUnitRules;
using Support = CComponentDialogSupport;

enum : UINT {
    kRangeText = 359, kConnectionText = 520, kHighHeatingText = 701, kCopPriorityText = 702,
};
// These index kLengthIds, kBendIds, m_lengths and m_bends alike, so a new or moved run must be
// changed in all of them. For example, kC is 3, which pairs length edit 1017 with bend edit 1055.
enum : int { kMain = 0, kA, kB, kC, kD, kOil };
// Only main, A and B go through the base class's LoadMainRuns and StoreMainRuns; C, D and the oil
// balance are copied by hand in LoadUnit and WriteAttribute.
constexpr COutdoorDlgBase::MainRuns kRuns{kMain, kA, kB};
// Length and bend edits of main, A, B, C, D and oil balance.
constexpr int kLengthIds[6] = {1008, 1006, 1007, 1017, 1018, 1010};
constexpr int kBendIds[6] = {1049, 1021, 1020, 1055, 1056, 1051};
const QString kSeacoastSuffix = QStringLiteral("-BS");

bool Same(const QString& a, const char* b) { return a.compare(QLatin1String(b), Qt::CaseInsensitive) == 0; }
} // namespace

COutDoorUnitDlg::COutDoorUnitDlg(QWidget* parent)
    : COutdoorDlgBase(parent), m_ui(std::make_unique<Ui::OutDoorUnitDlg>())
{
    // The form comes first because everything below works on its controls.
    SetupForm(*m_ui);
    WireCommonControls(3, 1);
    for (int i = 0; i < 6; ++i)
        Support::FilterLengthAndBends(Edit(kLengthIds[i]), Edit(kBendIds[i]));
    CEditFilter::InstallDecimal(m_ui->ctl1052, 3, 2);
    Support::FilterAddress(m_ui->ctl1054);
    m_ui->ctl1244->setMaxLength(3);
    CEditFilter::InstallInteger(m_ui->ctl1525, 2);
    CEditFilter::InstallInteger(m_ui->ctl1526, 2);
    m_ui->ctl1503->setText(LoadQuorString(kHighHeatingText));

    // Qt emits clicked for a user's click but not for setChecked, so checking a button that way
    // does not rebuild the model list.
    connect(m_ui->ctl1514, &QRadioButton::clicked, this, [this]() { OnVoltageClicked(0); });
    connect(m_ui->ctl1515, &QRadioButton::clicked, this, [this]() { OnVoltageClicked(1); });
    connect(m_ui->ctl1517, &QRadioButton::clicked, this, [this]() { OnVoltageClicked(2); });
}

COutDoorUnitDlg::~COutDoorUnitDlg() = default;

bool COutDoorUnitDlg::IsDoa() const { return Same(m_series, "DOA"); }

bool COutDoorUnitDlg::IsWaterCooled() const { return IsWaterCooledSeries(m_series) != 0; }

// --- opener ---

void COutDoorUnitDlg::LoadUnit(const COutDoorAttribute* a)
{
    LoadMainRuns(*a, kRuns, m_lengths, m_bends);
    m_lengths[kC] = a->m_dPipeLength3;
    m_bends[kC] = a->m_nPipeBends3;
    m_lengths[kD] = a->m_dPipeLength4;
    m_bends[kD] = a->m_nPipeBends4;
    m_lengths[kOil] = a->m_dOilBalanceLength;
    m_bends[kOil] = a->m_nOilBalanceBends;
    // The attribute stores the third choice as 4 while the radio buttons count 0, 1, 2.
    // WriteAttribute turns 2 back into 4, and both places must change together.
    m_mode = a->m_nHeatingMode == 4 ? 2 : a->m_nHeatingMode;
    m_coolCapacityHumidity = a->m_nCoolingHumidity;
    m_heatCapacityHumidity = a->m_nHeatingHumidity;
    m_seacoast = a->m_bSeacoast != 0;
    // A size of 0.0 stands for "not given" from here on; a number left in the attribute is ignored
    // while its flag is 0.
    m_existingLiquid = a->m_bLiquidSizeGiven ? a->m_dLiquidSize : 0.0;
    m_existingGas = a->m_bGasSizeGiven ? a->m_dGasSize : 0.0;
    if (!m_model.isEmpty())
        if (const CDeviceSpec* spec = FindDeviceSpecOfKind(m_model, kSpecOutdoor)) {
            m_kind = spec->GetTypeName();
            // The system's own type name wins over the catalogue. Without a system, a VMK or VMQ
            // record is treated as DOA, which makes IsDoa() true and brings up the humidity rows;
            // other records keep their own series.
            if (m_pSystem)
                m_series = m_pSystem->GetTypeName();
            else if (Same(spec->GetSeries(), "VMK") || Same(spec->GetSeries(), "VMQ"))
                m_series = QStringLiteral("DOA");
            else
                m_series = spec->GetSeries();
        }
    // Reached with an empty model or one the catalogue lacks; a series that is already set is
    // kept.
    if (m_series.isEmpty() && m_pSystem)
        m_series = m_pSystem->GetTypeName();
}

void COutDoorUnitDlg::SetInitialSelection(const QString& series, const QString& kind, const QString& model)
{
    m_series = series;
    m_kind = kind;
    m_model = model;
}

bool COutDoorUnitDlg::IsModelUnavailable()
{
    // -1 stands for the UL flag when there is no system. The message is shown here, so the caller
    // need not add its own.
    if (!Rules::IsModelUnavailable(m_series, m_pSystem ? m_pSystem->GetUlFlag() : -1, m_model))
        return false;
    SayUnavailable();
    return true;
}

// --- opening ---

void COutDoorUnitDlg::InitControls(const CDisplayUnits& units)
{
    // Kept for the later conversions between stored and shown flow, so it must be set before the
    // first flow is formatted below.
    m_waterUnit = int(units.waterFlow);

    // Voltage, list and selection of the unit's model.
    m_voltageMode = Rules::GetVoltageMode(m_pSystem, m_series);
    // The choice follows the unit's own model before the filter runs; otherwise the filter could
    // drop that model and the dialog would open on another one.
    if (m_voltageMode != 0 && !m_model.isEmpty() && !Rules::ModelMatchesVoltage(m_model, m_voltageChoice))
        m_voltageChoice = Rules::VoltageIndexOfModel(m_model);
    m_list = Rules::BuildModelList(Rules::MakeContext(m_pSystem, m_series, m_model));
    if (m_voltageMode != 0)
        Rules::ApplyVoltageFilter(m_list, m_voltageChoice);
    QString wanted = m_model;
    // Seacoast variants are looked up under the suffixed text: a seacoast unit of model "X" is
    // searched as "X-BS".
    if (m_seacoast)
        wanted += kSeacoastSuffix;
    int index = m_list.IndexOf(wanted);
    // The unit's model is not offered, so the first entry stands in. For a water-cooled series the
    // flow changes with it, because the stored flow belonged to the other model.
    if (index < 0 && !m_list.entries.empty()) {
        index = 0;
        if (IsWaterCooled())
            m_waterFlow = m_list.entries[0].waterFlow;
    }
    FillModelList(m_list.Texts(), index);
    SetRadioIndex({1514, 1515, 1517}, m_voltageChoice);

    // accept() refuses when the list is empty, so ctl2 stays enabled then, whatever the system.
    // With entries, it is disabled for DOA and for the systems IsGuHuTuOrDlv() names.
    m_ui->ctl2->setEnabled(!(m_pSystem && (m_pSystem->IsGuHuTuOrDlv() || IsDoa())) || m_list.entries.empty());

    // Lengths and bends.
    ShowRuns(kLengthIds, kBendIds, m_lengths, m_bends, units);
    for (QLabel* l : {m_ui->ctl1015, m_ui->ctl1009, m_ui->ctl1016})
        l->setText(units.LengthUnit());

    // Read only after FillModelList, since the record is found through the current entry of
    // ctl1000.
    const COutDoorSpec* spec = SelectedRecord();
    ShowAddressRow(spec);
    ShowAddressAndReference();
    m_ui->ctl1525->setText(QString::number(m_coolCapacityHumidity));
    m_ui->ctl1526->setText(QString::number(m_heatCapacityHumidity));
    m_ui->ctl1042->setVisible(false);

    // Water flow.
    const bool water = IsWaterCooled();
    if (water) {
        m_ui->ctl1011->setText(units.WaterFlowUnit());
        m_ui->ctl1052->setText(FormatPrintf(QStringLiteral("%.2f"), {Rules::FlowToShown(m_waterFlow, m_waterUnit)}));
    }
    SetRowVisible(m_ui->ctl1052, water);

    SetupDesignConditionGroup();
    ShowBrineChoice();
    // Set before ShowOperationModes, which with opening true leaves the stored choice alone.
    SetRadioIndex({1502, 1503, 1505}, m_mode);
    if (spec) {
        ShowModelSpecification(spec);
        ShowBrineRows(spec);
        ShowOperationModes(spec, true);
    } else {
        ClearPanel();
    }
    SetupExistingPipes();
    // Comes last: it hides rows the steps above may have shown, then shrinks the dialog to what
    // remains.
    LayoutOptionalRows();
}

const COutDoorSpec* COutDoorUnitDlg::SelectedRecord()
{
    // Null when nothing is selected or no record is found, so callers must be ready for it. The
    // shown text goes through ModelOf first because it can differ from the catalogue name.
    if (m_ui->ctl1000->currentIndex() < 0)
        return nullptr;
    return Rules::FindRecord(m_list.ModelOf(m_ui->ctl1000->currentText()), m_series);
}

void COutDoorUnitDlg::ShowAddressRow(const COutDoorSpec* spec)
{
    // Without a system the row always shows. GUHU and DLV hide it; TU shows it only with the
    // network flag set and a unit that is not RAC, where a missing record counts as not RAC.
    bool shown = true;
    if (m_pSystem && (Same(m_series, "GUHU") || Same(m_series, "DLV")))
        shown = false;
    else if (m_pSystem && Same(m_series, "TU"))
        shown = m_pSystem->GetNetworkFlag() != 0 && !(spec && Same(od::UnitCategory(spec), "RAC"));
    SetRowVisible(m_ui->ctl1054, shown);
}

void COutDoorUnitDlg::LayoutOptionalRows()
{
    SetRowVisible(m_ui->ctl1513, m_list.HasSeacoastEntry());
    SetRowVisible(m_ui->ctl1514, m_voltageMode != 0);
    m_ui->ctl1517->setVisible(m_voltageMode == 2);
    // These two only hide. When some model in the list has the feature, visibility is left to the
    // code that handles the selected model, such as ShowOperationModes.
    if (!m_list.anyBrine)
        m_ui->ctl1499->setVisible(false);
    if (!m_list.anyModes)
        m_ui->ctl1504->setVisible(false);
    const bool doa = IsDoa();
    SetRowVisible(m_ui->ctl1527, doa);
    SetRowVisible(m_ui->ctl1525, doa);
    const bool zv = IsZvFamilySeries(m_series) != 0;
    // For the ZV family the rows are left as ShowModelSpecification set them, which depends on
    // whether the model reuses existing pipes.
    if (!zv) {
        SetRowVisible(m_ui->ctl1537, false);
        SetRowVisible(m_ui->ctl1540, false);
        SetRowVisible(m_ui->ctl1083, false);
    }
    ShrinkToFit();
}

// --- specification panel ---

void COutDoorUnitDlg::ClearPanel()
{
    for (QLineEdit* e : {m_ui->ctl1043, m_ui->ctl1014, m_ui->ctl1013, m_ui->ctl1002})
        e->clear();
    m_ui->ctl1012->clear();
    m_pictureId = 0;
}

void COutDoorUnitDlg::ShowModelSpecification(const COutDoorSpec* spec)
{
    if (!spec) {
        ClearPanel();
        return;
    }
    m_ui->ctl1043->setText(Rules::HorsepowerText(spec, m_series));
    m_ui->ctl1002->setText(QString::number(model_services::OutdoorMostIndoorUnits(spec)));
    ShowCapacities(spec, m_pSystem && m_pSystem->IsGuHuTuOrDlv(), m_pSystem ? m_pSystem->GetUlFlag() : -1);
    ArrangePipeRows(spec);
    ShowPicture(Rules::PictureId(spec));
    m_design.FormatTexts();
    if (IsZvFamilySeries(m_series)) {
        const bool reuse = od::ReusesExistingPipes(spec);
        SetRowVisible(m_ui->ctl1537, reuse);
        SetRowVisible(m_ui->ctl1540, reuse);
        SetRowVisible(m_ui->ctl1083, reuse);
    }
}

void COutDoorUnitDlg::ArrangePipeRows(const COutDoorSpec* spec)
{
    auto* grid = qobject_cast<QGridLayout*>(m_ui->pipeGrid);
    // The main pipe's edits change column between models, so a widget is taken out of the grid
    // before it is placed again.
    const auto place = [grid](QWidget* w, int row, int column) {
        grid->removeWidget(w);
        grid->addWidget(w, row, column);
    };
    // True when the first child below the system's root has item kind 44. Each pointer on the way
    // is checked, so an empty system simply gives false.
    bool packagedSingle = false;
    if (m_pSystem && m_pSystem->GetRoot())
        if (CDeviceArray* children = m_pSystem->GetRoot()->GetChildren(); children && !children->empty())
            packagedSingle = children->front() && children->front()->m_pAttribute &&
                             children->front()->m_pAttribute->GetItemKind() == 44;
    m_layout = Rules::OutdoorPipeLayout(od::UnitTypeCode(spec), packagedSingle);

    // Reset, then the layout's rows.
    for (QWidget* w : {static_cast<QWidget*>(m_ui->ctl1230), static_cast<QWidget*>(m_ui->ctl1231),
                       static_cast<QWidget*>(m_ui->ctl1232), static_cast<QWidget*>(m_ui->ctl1234),
                       static_cast<QWidget*>(m_ui->ctl1235), static_cast<QWidget*>(m_ui->ctl1228),
                       static_cast<QWidget*>(m_ui->ctl1016), static_cast<QWidget*>(m_ui->ctl1233),
                       static_cast<QWidget*>(m_ui->ctl1015), static_cast<QWidget*>(m_ui->ctl1050),
                       static_cast<QWidget*>(m_ui->modulePipeCaption), static_cast<QWidget*>(m_ui->mainPipeCaption)})
        w->setVisible(false);
    // Everything beyond the main pipe starts hidden and the switch only adds, so changing from a
    // five-pipe model to a two-pipe one leaves no C or D edits behind.
    for (int i : {kA, kB, kC, kD, kOil}) {
        Edit(kLengthIds[i])->setVisible(false);
        Edit(kBendIds[i])->setVisible(false);
    }
    const bool mainShown = m_layout != Rules::kNoPipes;
    for (QWidget* w : {static_cast<QWidget*>(m_ui->ctl1008), static_cast<QWidget*>(m_ui->ctl1049),
                       static_cast<QWidget*>(m_ui->ctl1009), static_cast<QWidget*>(m_ui->ctl1229)})
        w->setVisible(mainShown);
    const auto showPipe = [this](int i) {
        Edit(kLengthIds[i])->setVisible(true);
        Edit(kBendIds[i])->setVisible(true);
    };
    // The main pipe stands at its own place, except as E of five pipes.
    const bool five = m_layout == Rules::kFivePipes;
    // With five pipes the main edits move to column 7 and ctl1232 to column 3; in the other
    // layouts all three stand in column 5.
    place(m_ui->ctl1008, 1, five ? 7 : 5);
    place(m_ui->ctl1049, 2, five ? 7 : 5);
    place(m_ui->ctl1232, 0, five ? 3 : 5);
    switch (m_layout) {
    case Rules::kTwoPipes:
        showPipe(kA);
        m_ui->ctl1015->setVisible(true);
        m_ui->ctl1050->setVisible(true);
        break;
    case Rules::kThreePipes:
    case Rules::kThreePipesOilBalance:
        for (QWidget* w : {m_ui->ctl1230, m_ui->ctl1231, m_ui->ctl1232})
            w->setVisible(true);
        showPipe(kA);
        showPipe(kB);
        if (m_layout == Rules::kThreePipesOilBalance) {
            showPipe(kOil);
            m_ui->ctl1228->setVisible(true);
        }
        break;
    case Rules::kFivePipes:
        for (QWidget* w : {m_ui->ctl1230, m_ui->ctl1231, m_ui->ctl1232, m_ui->ctl1234, m_ui->ctl1235, m_ui->ctl1016,
                           m_ui->ctl1233})
            w->setVisible(true);
        for (int i : {kA, kB, kC, kD})
            showPipe(i);
        // These were made visible with the main pipe above and have to be hidden again for this
        // layout.
        m_ui->ctl1009->setVisible(false);
        m_ui->ctl1229->setVisible(false);
        break;
    default:
        break;
    }
    // Without the letters the length and bend boxes are captioned: "0.0 m"
    // and "0 bend" alone name no pipe.
    const bool lettered = m_layout == Rules::kThreePipes || m_layout == Rules::kThreePipesOilBalance || five;
    m_ui->mainPipeCaption->setVisible(mainShown && !lettered);
    m_ui->modulePipeCaption->setVisible(m_layout == Rules::kTwoPipes);
}

void COutDoorUnitDlg::ShowOperationModes(const COutDoorSpec* spec, bool opening)
{
    // No record counts as type 0, which hides the whole group. Type 2 changes the second button's
    // text, and only type 4 shows the third button.
    const int type = spec ? od::OperationModeType(spec) : 0;
    if (type == 0) {
        m_ui->ctl1504->setVisible(false);
        return;
    }
    m_ui->ctl1504->setVisible(true);
    m_ui->ctl1502->setVisible(true);
    m_ui->ctl1503->setVisible(true);
    m_ui->ctl1503->setText(LoadQuorString(type == 2 ? kCopPriorityText : kHighHeatingText));
    m_ui->ctl1505->setVisible(type == 4);
    if (opening)
        return;
    // The third choice goes with type 4 alone. Moving to a type 4 model always selects 2; moving
    // away turns 2 into 0, while a choice of 1 is kept.
    int choice = RadioIndex({1502, 1503, 1505});
    if (type == 4 && choice != 2)
        choice = 2;
    else if (type != 4 && choice == 2)
        choice = 0;
    SetRadioIndex({1502, 1503, 1505}, choice);
}

void COutDoorUnitDlg::UpdateWaterFlowFromModel()
{
    const int i = m_ui->ctl1000->currentIndex();
    // The combo's index is used directly on the entries. Only the edit changes here; m_waterFlow
    // takes its new value on OK.
    if (i < 0 || size_t(i) >= m_list.entries.size())
        return;
    m_ui->ctl1052->setText(
        FormatPrintf(QStringLiteral("%.2f"), {Rules::FlowToShown(m_list.entries[size_t(i)].waterFlow, m_waterUnit)}));
}

void COutDoorUnitDlg::SetupExistingPipes()
{
    if (!IsZvFamilySeries(m_series))
        return;
    // The two lists differ in the argument 0 for liquid and 1 for gas. WriteAttribute reads an
    // index above 0 as a given size.
    Support::FillPipeSizes(m_ui->ctl1537, m_pSystem, m_series, 0, 0, m_existingLiquid, Qt::CaseInsensitive);
    Support::FillPipeSizes(m_ui->ctl1538, m_pSystem, m_series, 0, 1, m_existingGas, Qt::CaseInsensitive);
    if (m_pAttribute)
        m_ui->ctl1083->setPlainText(Support::ReuseResult(m_pAttribute->m_nLiquidMark, m_pAttribute->m_nGasMark));
}

// --- model and voltage ---

void COutDoorUnitDlg::OnModelChanged()
{
    m_model = m_ui->ctl1000->currentText();
    const COutDoorSpec* spec = SelectedRecord();
    ShowModelSpecification(spec);
    // Of the address rules only the one for networked TU systems looks at the model, so the row is
    // refreshed for that case alone.
    if (IsWaterCooled())
        UpdateWaterFlowFromModel();
    else if (m_pSystem && Same(m_series, "TU") && m_pSystem->GetNetworkFlag() != 0)
        ShowAddressRow(spec);
    ShowBrineRows(spec);
    ShowOperationModes(spec, false);
}

void COutDoorUnitDlg::OnVoltageClicked(int choice)
{
    // A click on the voltage already chosen must not rebuild the list, because rebuilding moves
    // the selection back to the first entry.
    if (choice == m_voltageChoice)
        return;
    m_voltageChoice = choice;
    RebuildModelList(true);
}

void COutDoorUnitDlg::RebuildModelList(bool voltageFilter)
{
    m_list = Rules::BuildModelList(Rules::MakeContext(m_pSystem, m_series, m_model));
    if (voltageFilter)
        Rules::ApplyVoltageFilter(m_list, m_voltageChoice);
    if (m_list.entries.empty()) {
        // Nothing to select: the flow stays, the panel is empty, OK refuses.
        FillModelList(m_list.Texts(), -1);
        ClearPanel();
        return;
    }
    // The earlier selection is not looked for again. The panel, flow, brine rows and modes are
    // therefore all refreshed for entry 0, as after a change of model.
    FillModelList(m_list.Texts(), 0);
    const COutDoorSpec* spec = SelectedRecord();
    ShowModelSpecification(spec);
    if (IsWaterCooled())
        UpdateWaterFlowFromModel();
    ShowBrineRows(spec);
    ShowOperationModes(spec, false);
}

// --- design conditions ---

void COutDoorUnitDlg::SetupDesignConditionGroup()
{
    m_design.Setup(m_nDesignConditionFlag, m_ui->ctl1059);
    if (m_nDesignConditionFlag != 0 && !IsWaterCooled())
        m_ui->ctl1464->setVisible(false);
    m_design.FormatTexts();
}

bool COutDoorUnitDlg::CheckDoaHumidities()
{
    for (int id : {1525, 1526}) {
        // toInt gives 0 for text that is not a whole number, so an empty box is refused like 59,
        // while 60 and 80 pass. The first box that fails gets the focus.
        const int value = Edit(id)->text().toInt();
        if (value >= 60 && value <= 80)
            continue;
        QuorMessageBox(FormatQuorString(kRangeText, {60.0, 80.0}), kMbOk);
        FocusControl(id);
        return false;
    }
    return true;
}

// --- buttons ---

void COutDoorUnitDlg::OnUnitDataPdf()
{
    QString model = m_ui->ctl1000->currentText();
    // The data sheet is opened under the base model's name, so "X-BS" asks for "X".
    Support::OpenUnitData(model.remove(kSeacoastSuffix));
}

void COutDoorUnitDlg::accept()
{
    const int index = m_ui->ctl1000->currentIndex();
    const COutDoorSpec* spec = index >= 0 ? SelectedRecord() : nullptr;
    if (!spec) {
        SayUnavailable();
        return;
    }
    const QString text = m_ui->ctl1000->currentText();
    const QString model = m_list.ModelOf(text);
    // The index is valid because a record was found for the current entry and the combo mirrors
    // m_list.
    const bool seacoast = m_list.entries[size_t(index)].seacoast;

    // Kept in a local until every later check has passed, so a refusal further down leaves
    // m_waterFlow as it was.
    double flow = 0.0;
    if (!TakeShownFlow(spec, &flow))
        return;

    // Address.
    const int address = TypedAddress();
    if (!Rules::IsAddressAccepted(m_series, address)) {
        const Rules::Range r = Rules::AddressRange(m_series);
        RefuseAddress(int(r.lo), int(r.hi));
        return;
    }

    // Connection rules of the Q3 family.
    if (m_pSystem && (Same(m_series, "Q3") || Same(m_series, "WQ3") || Same(m_series, "ZVQ3"))) {
        auto* rules = dynamic_cast<CRulesQ3*>(m_pSystem->GetRules());
        // The check is skipped if the system's rules are not a CRulesQ3. The record is const here,
        // while CanChangeOutdoor takes a plain pointer, hence the cast.
        if (rules && !rules->CanChangeOutdoor(m_pSystem->GetRoot(), const_cast<COutDoorSpec*>(spec))) {
            QuorMessageBox(LoadQuorString(kConnectionText), kMbOk);
            return;
        }
    }

    // A design value still being typed is taken over first.
    m_design.TakeFocusedEdit(m_keepInletText);
    m_ui->ctl1->setFocus();
    if (!m_design.CheckRanges(true))
        return;
    if (IsDoa() && !CheckDoaHumidities())
        return;

    // From here on nothing refuses. WriteAttribute reads m_waterFlow and m_address, so they are
    // set before it is called.
    m_model = model;
    m_waterFlow = flow;
    m_address = address;
    WriteAttribute(model, seacoast);
    CQuorDialog::accept();
}

double COutDoorUnitDlg::FlowFromText(const QString& text) const
{
    return Rules::FlowFromShown(text.toDouble(), m_waterUnit);
}

QStringList COutDoorUnitDlg::FlowLimitTexts(double lo, double hi) const
{
    return Rules::WaterFlowLimitTexts(lo, hi, m_waterUnit);
}

void COutDoorUnitDlg::WriteAttribute(const QString& model, bool seacoast)
{
    COutDoorAttribute* a = m_pAttribute;
    // Without an attribute the results stay in the members for the caller to read.
    if (!a)
        return;
    double lengths[6];
    int bends[6];
    ReadRuns(kLengthIds, kBendIds, false, lengths, bends);
    StoreMainRuns(*a, kRuns, lengths, bends);
    a->m_dPipeLength3 = lengths[kC];
    a->m_nPipeBends3 = bends[kC];
    a->m_dPipeLength4 = lengths[kD];
    a->m_nPipeBends4 = bends[kD];
    a->m_dOilBalanceLength = lengths[kOil];
    a->m_nOilBalanceBends = bends[kOil];
    a->SetModelName(model);
    a->m_bSeacoast = seacoast ? 1 : 0;
    // Other series leave the stored flow untouched.
    if (IsWaterCooled())
        a->m_dWaterFlow = m_waterFlow;
    StoreShared(*a, m_address, model, true);
    a->m_nBrine = ChosenBrine();
    // No button checked gives -1, which is stored as 0; the third button, 2, is stored as 4.
    const int mode = qMax(0, RadioIndex({1502, 1503, 1505}));
    a->m_nHeatingMode = mode == 2 ? 4 : mode;
    if (IsDoa()) {
        a->m_nCoolingHumidity = m_ui->ctl1525->text().toInt();
        a->m_nHeatingHumidity = m_ui->ctl1526->text().toInt();
    }
    if (IsZvFamilySeries(m_series)) {
        // Index 0 or no selection means not given. The old size then stays in the attribute, but
        // the cleared flag makes LoadUnit read it as 0.0.
        a->m_bLiquidSizeGiven = m_ui->ctl1537->currentIndex() > 0 ? 1 : 0;
        if (a->m_bLiquidSizeGiven)
            a->m_dLiquidSize = Support::ReadPipeSize(m_ui->ctl1537, m_pSystem);
        a->m_bGasSizeGiven = m_ui->ctl1538->currentIndex() > 0 ? 1 : 0;
        if (a->m_bGasSizeGiven)
            a->m_dGasSize = Support::ReadPipeSize(m_ui->ctl1538, m_pSystem);
    } else {
        // Clears the flags so that sizes given earlier do not count for a series without these
        // rows.
        a->m_bLiquidSizeGiven = 0;
        a->m_bGasSizeGiven = 0;
    }
}
