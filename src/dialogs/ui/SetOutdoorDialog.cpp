/*
 * Edits a packaged set's outdoor unit: its model, pipe runs, water flow, brine, address and design
 * conditions. LoadUnit takes the pipe runs from the attribute, InitControls fills the list and
 * controls, and UpdateForModel refreshes all that depends on the model, both then and after each
 * change of the list. The list shows display names while the catalogues are searched by catalogue
 * name, so texts are converted through m_entries first. On OK every check runs before the members
 * and the attribute are written.
 */
#include "dialogs/ui/SetOutdoorDialog.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "app/ui/EditFilter.h"
#include "framework/FieldLimits.h"
#include "services/DisplayUnits.h"
#include "calclib/engines/EngineModel.h"
#include "calclib/interface/Corvalis.h"
#include "catalogue/CatalogueLookup.h"
#include "catalogue/OutDoorSpec.h"
#include "catalogue/PackagedUnitCatalogue.h"
#include "catalogue/SetsubiVuvSpec.h"
#include "dialogs/ui/ComponentDialogSupport.h"
#include "dialogs/ui/OutdoorDesignPanel.h"
#include "dialogs/OutdoorUnitRules.h"
#include "document/Project.h"
#include "document/ProjectProperty.h"
#include "framework/SafeFormat.h"
#include "framework/SalesRegion.h"
#include "framework/SettingsDefaults.h"
#include "framework/StringTable.h"
#include "framework/UiHooks.h"
#include "model/OutdoorAttribute.h"
#include "systems/System.h"
#include "ui_SetOutdoorDialog.h"

namespace {
namespace od = engine::od;
using Packaged = CPackagedOutdoorRules;
using Support = CComponentDialogSupport;

enum : UINT {
    kFlowM3hText = 414, kFlowLminText = 415, kFlowCfmText = 416, kFlowGphText = 495,
    kFlowGpmText = 535, kLfNoteText = 666,
};
enum : int { kRunA = 0, kRunB, kMainRun };
enum : UINT { kNotSoldAtFrequency = 40522 };

// Gives 0 when the system, its project or the project's properties are missing.
int ProjectFrequency(const CSystem* system)
{
    const CProject* project = system ? system->GetProject() : nullptr;
    return project && project->GetProjectProperty() ? project->GetProjectProperty()->m_frequency : 0;
}

// A list left empty by the project's frequency says where the series is sold
// instead; false when it is sold at neither.
bool SayOnlyAtOtherFrequency(const QString& series, int hz, const QString& ownModel)
{
    // 60 turns to 50, and anything else to 60, including the 0 that ProjectFrequency gives without
    // a project.
    const int other = hz == 60 ? 50 : 60;
    if (Packaged::Models(series, other, ownModel).empty())
        return false;
    QuorMessageBox(FormatQuorString(kNotSoldAtFrequency, {series, ReadSalesRegion(), hz, other, other}),
                   kMbOk | kMbIconInformation);
    return true;
}
constexpr COutdoorDlgBase::MainRuns kRuns{kMainRun, kRunA, kRunB};
// Both id tables are indexed by kRunA, kRunB and kMainRun: run A is 1006 with 1021, run B is 1007
// with 1020, and the main pipe is 1008 with 1049. Reordering one without the others would pair a
// length with another run's bends.
constexpr int kLengthIds[3] = {1006, 1007, 1008};
constexpr int kBendIds[3] = {1021, 1020, 1049};

bool Same(const QString& a, const char* b) { return a.compare(QLatin1String(b), Qt::CaseInsensitive) == 0; }

int FlowSetting() { return CDisplayUnits::FromSettings().waterFlow; }

// Null when the model is unknown or its record is not an outdoor one; the kind is checked before
// the downcast.
const COutDoorSpec* OutdoorSpec(const QString& model)
{
    const CDeviceSpec* s = FindDeviceSpecOfKind(model, kSpecOutdoor);
    return s && s->GetSpecKind() == kSpecOutdoor ? static_cast<const COutDoorSpec*>(s) : nullptr;
}

QString CountLine(const std::pair<QString, int>& p)
{
    return FormatPrintf(QStringLiteral("%s x %d"), {p.first, p.second});
}
} // namespace

CSetOutdoorDialog::CSetOutdoorDialog(QWidget* parent)
    : COutdoorDlgBase(parent), m_ui(std::make_unique<Ui::SetOutdoorDialog>())
{
    SetupForm(*m_ui);
    // The inlet boxes keep the typed text.
    m_keepInletText = true;
    m_pictureId = 160;
    WireCommonControls(6, 6);
    for (int i = 0; i < 3; ++i) {
        CEditFilter::InstallDecimal(Edit(kLengthIds[i]), field_limits::kLengthDigits, field_limits::kLengthDecimals);
        CEditFilter::InstallInteger(Edit(kBendIds[i]), field_limits::kBendDigits);
    }
    CEditFilter::InstallDecimal(m_ui->ctl1052, 9, 9);
    CEditFilter::InstallInteger(m_ui->ctl1054, 9);
}

// Defined here, where the form class is complete, because the unique_ptr has to delete it.
CSetOutdoorDialog::~CSetOutdoorDialog() = default;

QString CSetOutdoorDialog::SeriesCode() const { return m_pSystem ? m_pSystem->GetTypeName() : QString(); }

// A unit setting outside 0 to 4 gives an empty text.
QString CSetOutdoorDialog::FormatFlow(double m3h)
{
    const int unit = ReadSettingIntOrDefault(QStringLiteral("unit_waterflow"));
    if (unit < 0 || unit > 4)
        return QString();
    return FormatPrintf(QStringLiteral("%.2f"), {COutdoorUnitRules::FlowToShown(m3h, unit)});
}

double CSetOutdoorDialog::ParseFlow(const QString& text)
{
    return COutdoorUnitRules::FlowFromShown(text.toDouble(), FlowSetting());
}

QStringList CSetOutdoorDialog::FlowLimitTexts(double lo, double hi) const { return {FormatFlow(lo), FormatFlow(hi)}; }

void CSetOutdoorDialog::LoadUnit(const COutDoorAttribute* a)
{
    const COutDoorSpec* spec = OutdoorSpec(a->GetModelName());
    // These LH units have two runs and no main pipe: run A is kept in the device's own pipe fields
    // and run B in the circuit fields. accept writes them back the same way when the main row is
    // hidden.
    const bool closeControl = spec && Same(spec->GetSeries(), "LH") && spec->GetItemKind() != 70;
    if (closeControl) {
        m_runs[kRunA] = a->m_dPipeLength;
        m_runBends[kRunA] = a->m_nBends;
        m_runs[kRunB] = a->m_dCircuitLength;
        m_runBends[kRunB] = a->m_nCircuitBends;
        m_runs[kMainRun] = 0.0;
        m_runBends[kMainRun] = 0;
    } else {
        LoadMainRuns(*a, kRuns, m_runs, m_runBends);
    }
}

void CSetOutdoorDialog::InitControls(const CDisplayUnits& units)
{
    // Taken before FillModelList, which makes the selected row the model; later on m_model no
    // longer tells whether the unit came with one.
    const bool noModel = m_model.isEmpty();
    m_entries = Packaged::Models(SeriesCode(), ProjectFrequency(m_pSystem), m_model);
    QStringList texts;
    for (const auto& e : m_entries)
        texts << e.text;
    // A unit without a set must choose one; with nothing to choose the
    // dialog can still be left.
    m_ui->ctl2->setEnabled(!noModel || m_entries.empty());

    QString name = noModel && !texts.isEmpty() ? texts.front() : m_model;
    name = Packaged::DisplayName(name);
    int index = -1;
    for (int i = 0; i < texts.size(); ++i)
        if (texts[i].compare(name, Qt::CaseInsensitive) == 0) {
            index = i;
            break;
        }
    // A stored model that is not in the list falls back to the first row. The index stays -1 only
    // when the list is empty.
    if (index < 0 && !texts.isEmpty())
        index = 0;
    FillModelList(texts, index);
    ShowPicture(m_pictureId); // the default until the kind names its own
    UpdateForModel(m_model);

    ShowRuns(kLengthIds, kBendIds, m_runs, m_runBends, units);
    m_ui->ctl1009->setText(units.LengthUnit());
    m_design.FormatTexts();
    ShowAddressAndReference();
    // UpdateForModel has just put the record's rated flow in the edit. A unit that came with a
    // model gets its stored flow back, and a new one keeps the rated value.
    if (!noModel)
        m_ui->ctl1052->setText(FormatFlow(m_waterFlow));
    static const UINT kUnitTexts[] = {kFlowM3hText, kFlowLminText, kFlowCfmText, kFlowGphText, kFlowGpmText};
    const int flowUnit = ReadSettingIntOrDefault(QStringLiteral("unit_waterflow"));
    // Setting 0 and any value outside 1 to 4 show the m3/h text.
    m_ui->ctl1011->setText(LoadQuorString(flowUnit >= 1 && flowUnit <= 4 ? kUnitTexts[flowUnit] : kFlowM3hText));

    m_design.Setup(m_nDesignPanel, m_ui->ctl1059);
    if (Same(SeriesCode(), "LF"))
        m_ui->ctl1070->setText(LoadQuorString(kLfNoteText));
    ShowBrineChoice();
    ShrinkToFit();
    if (m_nDesignPanel == 0)
        resize(minimumSizeHint().width(), height());
}

// Either lookup may find nothing: without an outdoor record the horsepower is blank and the flow
// text stays, and without a set the water row is hidden.
void CSetOutdoorDialog::UpdateForModel(const QString& displayName)
{
    const QString model = Packaged::CatalogueName(m_entries, displayName);
    const CPackagedUnitCatalogue* catalogue = GetPackagedUnitCatalogue();
    const CSetsubiVuvSpec* set = catalogue ? catalogue->FindByModel(model) : nullptr;
    const COutDoorSpec* spec = OutdoorSpec(model);

    // Composition.
    const auto outdoors = Packaged::Composition(Packaged::OutdoorNames(set), false);
    m_ui->ctl1001->setText(outdoors.empty() ? QString() : CountLine(outdoors[0]));
    // At most two lines of outdoor units are shown; the second row disappears when the set has a
    // single kind.
    const bool second = outdoors.size() >= 2;
    m_ui->ctl1003->setText(second ? CountLine(outdoors[1]) : QString());
    SetRowVisible(m_ui->ctl1003, second);
    const auto indoors = Packaged::Composition(Packaged::IndoorNames(set), true);
    m_ui->ctl1004->setText(indoors.empty() ? QString() : CountLine(indoors[0]));

    // Specification.
    m_ui->ctl1043->setText(spec ? FormatPrintf(QStringLiteral("%.0fHP"), {od::Horsepower(spec)}) : QString());
    ShowCapacities(spec, false, 0);

    // Pipe table.
    m_ui->ctl1230->setVisible(false);
    m_ui->ctl1231->setVisible(false);
    m_ui->ctl1007->setVisible(false);
    m_ui->ctl1020->setVisible(false);
    const int kind = spec ? spec->GetItemKind() : -1;
    const Packaged::PipeRows rows =
        Packaged::PipeTable(SeriesCode(), kind, set ? int(Packaged::OutdoorNames(set).size()) : 0);
    // A negative state leaves the widgets as they are, 0 hides them and a positive one shows them.
    // The labels and run B were hidden above, so a negative state keeps them hidden, while run A
    // and the main pipe keep what the previous model left.
    const auto apply = [](int state, std::initializer_list<QWidget*> widgets) {
        if (state >= 0)
            for (QWidget* w : widgets)
                w->setVisible(state != 0);
    };
    apply(rows.labels, {m_ui->ctl1230, m_ui->ctl1231});
    apply(rows.runA, {m_ui->ctl1006, m_ui->ctl1021});
    apply(rows.runB, {m_ui->ctl1007, m_ui->ctl1020});
    apply(rows.main, {m_ui->ctl1008, m_ui->ctl1049});

    // Picture.
    if (const int picture = Packaged::PictureId(kind, set ? int(Packaged::OutdoorNames(set).size()) : 0))
        ShowPicture(picture);

    // Water rows.
    const bool water = set && set->IsPairedWithWaterCooled();
    SetRowVisible(m_ui->ctl1052, water);
    m_ui->ctl1464->setVisible(water && m_nDesignPanel != 0);
    // Picking another model replaces a flow the user has typed with the new record's rated flow.
    if (spec)
        m_ui->ctl1052->setText(FormatFlow(od::RatedWaterFlow(spec)));

    ShowBrineRows(spec);
}

void CSetOutdoorDialog::OnModelChanged()
{
    // Between changes the member holds the list's display text; accept replaces it with the
    // catalogue name.
    m_model = m_ui->ctl1000->currentText();
    UpdateForModel(m_model);
}

bool CSetOutdoorDialog::InletRowsShown() const
{
    return !m_ui->ctl1246->isHidden() && !m_ui->ctl1464->isHidden() && !m_ui->ctl1461->isHidden();
}

void CSetOutdoorDialog::OnUnitDataPdf()
{
    m_model = m_ui->ctl1000->currentText();
    Support::OpenUnitData(Packaged::CatalogueName(m_entries, m_model));
}

void CSetOutdoorDialog::accept()
{
    if (m_ui->ctl1000->currentIndex() < 0) {
        // With nothing selected, the other-frequency message is tried only for an empty list; if
        // the series is not sold there either, or the list has rows, the general message appears.
        if (!m_entries.empty() || !SayOnlyAtOtherFrequency(SeriesCode(), ProjectFrequency(m_pSystem), m_model))
            SayUnavailable();
        return;
    }
    const QString model = Packaged::CatalogueName(m_entries, m_ui->ctl1000->currentText());
    // An edit that still has the focus has not been through its leave handling, so its text is
    // taken before the ranges are checked.
    m_design.TakeFocusedEdit(m_keepInletText);

    const int address = TypedAddress();
    if (!Packaged::IsAddressAccepted(address)) {
        RefuseAddress(51, 100);
        return;
    }
    if (!m_design.CheckRanges(InletRowsShown()))
        return;
    double flow = 0.0;
    if (!TakeShownFlow(OutdoorSpec(model), &flow))
        return;
    const bool water = !m_ui->ctl1052->isHidden();
    // Each refusal above returns before this point, so a refused OK leaves the stored model,
    // address and flow and the whole attribute unchanged.
    m_model = model;
    m_address = address;
    m_waterFlow = flow;
    if (COutDoorAttribute* a = m_pAttribute) {
        double runs[3];
        int bends[3];
        ReadRuns(kLengthIds, kBendIds, true, runs, bends);
        // The visible main row decides the layout, and the fields of the other layout are zeroed
        // so no old run remains. With it hidden, runs A and B of 10 m and 5 m become the own
        // pipe's 10 and the circuit's 5, with both branch lengths 0.
        if (!m_ui->ctl1008->isHidden()) {
            StoreMainRuns(*a, kRuns, runs, bends);
            a->m_dCircuitLength = 0.0;
            a->m_nCircuitBends = 0;
        } else {
            a->m_dPipeLength = runs[kRunA];
            a->m_nBends = bends[kRunA];
            a->m_dCircuitLength = runs[kRunB];
            a->m_nCircuitBends = bends[kRunB];
            a->m_dPipeLength1 = a->m_dPipeLength2 = 0.0;
            a->m_nPipeBends1 = a->m_nPipeBends2 = 0;
        }
        // Flow and brine are written only while their rows are shown, so a model without them
        // leaves the attribute's earlier values alone.
        if (water)
            a->m_dWaterFlow = flow;
        if (!m_ui->ctl1497->isHidden())
            a->m_nBrine = ChosenBrine();
        StoreShared(*a, address, model, InletRowsShown());
    }
    CQuorDialog::accept();
}
