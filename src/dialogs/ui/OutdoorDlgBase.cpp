/*
 * Carries what the outdoor unit dialogs share, from copying the attribute into members to filling
 * controls, reading them back and storing the result. SetAttribute comes first, then OnInitDialog
 * lets the derived class fill its controls once, and only after that do combo signals reach the
 * handlers. The m_initialised flag separates filling by code from choices by the user. Design
 * conditions are delegated to m_design, which learns through the event filter that one of its
 * edits was left. The remaining helpers take control ids or array slots from the derived dialog,
 * so each can keep its own layout.
 */
#include "dialogs/ui/OutdoorDlgBase.h"

#include <QComboBox>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>

#include "services/DisplayUnits.h"
#include "app/ui/EditFilter.h"
#include "calclib/engines/EngineModel.h"
#include "catalogue/CatalogueArea.h"
#include "catalogue/OutDoorSpec.h"
#include "dialogs/OutdoorUnitRules.h"
#include "dialogs/ui/ComponentDialogSupport.h"
#include "framework/SafeFormat.h"
#include "framework/SalesRegion.h"
#include "framework/StringTable.h"
#include "framework/UiHooks.h"
#include "model/OutdoorAttribute.h"
#include "services/GraphicsContext.h"
#include "model/RefText.h"

namespace {
namespace od = engine::od;
enum : UINT { kUnavailableText = 239, kFlowRangeText = 417, kAddressRangeText = 473 };
} // namespace

// Needs the controls to exist already, because the edits, combos and buttons are used without a
// null test.
void COutdoorDlgBase::WireCommonControls(int conditionDigits, int conditionDecimals)
{
    for (int id : {1467, 1243, 1245, 1246, 1247}) {
        CEditFilter::InstallDecimal(Edit(id), conditionDigits, conditionDecimals, true);
        Edit(id)->setMaxLength(6);
    }
    CEditFilter::InstallInteger(Edit(1244), 3);
    Edit(1386)->setMaxLength(kRefTextLimit);
    for (int id : COutdoorDesignPanel::kEdits)
        Edit(id)->installEventFilter(this);

    // Filling a combo also emits currentIndexChanged, so the signal is ignored until the dialog is
    // initialised. The area combo below has the same guard.
    connect(ControlAs<QComboBox>(1000), &QComboBox::currentIndexChanged, this, [this]() {
        if (m_initialised)
            OnModelChanged();
    });
    connect(ControlAs<QComboBox>(1059), &QComboBox::currentIndexChanged, this, [this]() {
        if (m_initialised)
            OnAreaChanged();
    });
    // The lambdas make virtual calls, so a derived dialog's overrides run without any wiring of
    // their own.
    connect(ControlAs<QPushButton>(1053), &QPushButton::clicked, this, [this]() { OnUnitDataPdf(); });
    connect(ControlAs<QPushButton>(1), &QPushButton::clicked, this, [this]() { accept(); });
    connect(ControlAs<QPushButton>(2), &QPushButton::clicked, this, [this]() { reject(); });
}

QLineEdit* COutdoorDlgBase::Edit(int id) const { return ControlAs<QLineEdit>(id); }

// Copies the shared values and keeps the pointer, so the attribute must outlive its use by the
// dialog. LoadUnit runs last and finds the shared members already set. A null attribute leaves the
// members unchanged.
void COutdoorDlgBase::SetAttribute(COutDoorAttribute* a)
{
    m_pAttribute = a;
    if (!a)
        return;
    m_model = a->GetModelName();
    m_address = a->GetAddress(0);
    m_reference = a->GetRefText();
    m_design.Load(*a);
    m_waterFlow = a->m_dWaterFlow;
    m_brine = a->m_nBrine;
    LoadUnit(a);
}

// Runs its work once, however often it is called. The flag is set after InitControls, so signals
// sent while filling do not reach the handlers.
void COutdoorDlgBase::OnInitDialog()
{
    if (m_initialised)
        return;
    InitControls(CDisplayUnits::FromSettings());
    m_initialised = true;
}

int COutdoorDlgBase::DoModal()
{
    OnInitDialog();
    return CQuorDialog::DoModal();
}

void COutdoorDlgBase::reject()
{
    // While Cancel is disabled, Escape and the close button do not cancel either.
    if (!Control(2)->isEnabled())
        return;
    CQuorDialog::reject();
}

// The event is always passed on, so the edit still does its own focus handling.
bool COutdoorDlgBase::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusOut)
        if (const int id = m_design.EditOf(watched))
            OnDesignEditLeft(id);
    return CQuorDialog::eventFilter(watched, event);
}

void COutdoorDlgBase::OnDesignEditLeft(int id) { m_design.OnEditLeft(id, m_keepInletText); }

void COutdoorDlgBase::OnAreaChanged() { m_design.OnAreaChanged(ControlAs<QComboBox>(1059)->currentText()); }

// Replaces the list without triggering OnModelChanged, so the caller has to refresh whatever
// depends on the model. The flag is restored rather than set to true because the list may be
// filled before initialisation has ended. A selection of -1 leaves no line chosen and m_model as
// it was.
void COutdoorDlgBase::FillModelList(const QStringList& texts, int selection)
{
    auto* list = ControlAs<QComboBox>(1000);
    const bool was = m_initialised;
    m_initialised = false;
    list->clear();
    list->addItems(texts);
    list->setCurrentIndex(selection);
    m_initialised = was;
    if (selection >= 0)
        m_model = list->currentText();
}

// value() gives an empty string for a missing entry, so a short list clears the edit instead of
// failing.
void COutdoorDlgBase::ShowCapacities(const COutDoorSpec* spec, bool packaged, int ul)
{
    const QStringList capacities = COutdoorUnitRules::CapacityTexts(spec, packaged, ul);
    Edit(1014)->setText(capacities.value(0));
    Edit(1013)->setText(capacities.value(1));
}

void COutdoorDlgBase::ShowPicture(int id)
{
    m_pictureId = id;
    ControlAs<QLabel>(1012)->setPixmap(QPixmap(BitmapResourcePath(id)));
}

void COutdoorDlgBase::ShowBrineRows(const COutDoorSpec* spec)
{
    // Without a record the brine rows are hidden. The last choice also needs a North American
    // sales region.
    const bool brine = spec && od::SupportsBrine(spec);
    for (int id : {1499, 1497, 1498, 1500})
        Control(id)->setVisible(brine);
    Control(1501)->setVisible(brine && RegionIsNorthAmerica(ReadSalesRegion()));
}

void COutdoorDlgBase::ShowBrineChoice()
{
    // m_brine is a position in this id list, so ChosenBrine must use the same order.
    SetRadioIndex({1497, 1498, 1500, 1501}, m_brine);
}

int COutdoorDlgBase::ChosenBrine() const
{
    // A negative index, meaning no button is checked, becomes 0, the first choice.
    return qMax(0, RadioIndex({1497, 1498, 1500, 1501}));
}

void COutdoorDlgBase::SayUnavailable()
{
    QuorMessageBox(LoadQuorString(kUnavailableText), kMbOk | kMbIconError);
}

void COutdoorDlgBase::ShowAddressAndReference()
{
    Edit(1054)->setText(CComponentDialogSupport::AddressText(m_address));
    Edit(1386)->setText(m_reference);
}

// The arrays run in parallel: entry i of each belongs to the same pipe, and the other three need
// at least as many entries as lengthIds.
void COutdoorDlgBase::ShowRuns(std::span<const int> lengthIds, std::span<const int> bendIds, const double* metres,
                               const int* bends, const CDisplayUnits& units)
{
    for (size_t i = 0; i < lengthIds.size(); ++i) {
        Edit(lengthIds[i])->setText(units.FormatLength(metres[i]));
        Edit(bendIds[i])->setText(QString::number(bends[i]));
    }
}

// Reverses ShowRuns. With hiddenAsNone, a pipe whose length edit is hidden gives 0 metres and 0
// bends, so old text in a hidden row does not count. The length edit decides for the bends too.
void COutdoorDlgBase::ReadRuns(std::span<const int> lengthIds, std::span<const int> bendIds, bool hiddenAsNone,
                               double* metres, int* bends) const
{
    const CDisplayUnits units = CDisplayUnits::FromSettings();
    for (size_t i = 0; i < lengthIds.size(); ++i) {
        const bool read = !hiddenAsNone || !Edit(lengthIds[i])->isHidden();
        metres[i] = read ? units.LengthFromShown(Edit(lengthIds[i])->text().toDouble()) : 0.0;
        bends[i] = read ? Edit(bendIds[i])->text().toInt() : 0;
    }
}

// The slots in at say where each run goes in the dialog's arrays. With main 0, a 1 and b 2,
// m_dPipeLength1 lands in metres[1]. Other slots are not touched, and StoreMainRuns must get the
// same slots.
void COutdoorDlgBase::LoadMainRuns(const COutDoorAttribute& a, MainRuns at, double* metres, int* bends)
{
    metres[at.main] = a.m_dPipeLength;
    bends[at.main] = a.m_nBends;
    metres[at.a] = a.m_dPipeLength1;
    bends[at.a] = a.m_nPipeBends1;
    metres[at.b] = a.m_dPipeLength2;
    bends[at.b] = a.m_nPipeBends2;
}

void COutdoorDlgBase::StoreMainRuns(COutDoorAttribute& a, MainRuns at, const double* metres, const int* bends)
{
    a.m_dPipeLength = metres[at.main];
    a.m_nBends = bends[at.main];
    a.m_dPipeLength1 = metres[at.a];
    a.m_nPipeBends1 = bends[at.a];
    a.m_dPipeLength2 = metres[at.b];
    a.m_nPipeBends2 = bends[at.b];
}

// Returns -1 for a hidden or empty edit, which keeps it distinct from a typed 0.
int COutdoorDlgBase::TypedAddress() const
{
    const QLineEdit* edit = Edit(1054);
    if (edit->isHidden() || edit->text().isEmpty())
        return -1;
    return edit->text().toInt();
}

void COutdoorDlgBase::RefuseAddress(int lo, int hi)
{
    QuorMessageBox(FormatQuorString(kAddressRangeText, {lo, hi}), kMbOk);
    FocusControl(1054);
}

// Expects a record; TakeShownFlow skips the call without one. The small margin absorbs rounding
// from unit conversion, and the limits are worded by the dialog's own FlowLimitTexts.
bool COutdoorDlgBase::IsFlowAccepted(const COutDoorSpec* spec, double flow)
{
    const double lo = od::WaterFlowMin(spec);
    const double hi = od::WaterFlowMax(spec);
    // Compared at the precision the edit shows, so a limit shown and typed back passes.
    if (flow < lo - 1e-9 || flow > hi + 1e-9) {
        const QStringList limits = FlowLimitTexts(lo, hi);
        QuorMessageBox(FormatQuorString(kFlowRangeText, {limits.value(0), limits.value(1)}), kMbOk);
        FocusControl(1052);
        return false;
    }
    return true;
}

// A hidden edit yields the loaded flow, accepted without a range check. The result is written even
// when the flow is refused, so use it only after true.
bool COutdoorDlgBase::TakeShownFlow(const COutDoorSpec* spec, double* flow)
{
    *flow = m_waterFlow;
    if (Edit(1052)->isHidden())
        return true;
    *flow = FlowFromText(Edit(1052)->text());
    return !spec || IsFlowAccepted(spec, *flow);
}

// Writes only addresses, reference text and design conditions; water flow, brine and pipe runs are
// left to the caller. The reference comes straight from its edit, the conditions from the panel's
// members.
void COutdoorDlgBase::StoreShared(COutDoorAttribute& a, int address, const QString& model, bool inlet)
{
    a.AssignAddresses(address, model, kSpecOutdoor);
    a.SetRefText(Edit(1386)->text());
    m_design.Store(a, inlet);
}
