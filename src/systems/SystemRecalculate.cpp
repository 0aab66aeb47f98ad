/*
 * Brings a system's results up to date after an edit and runs the full system check on request.
 * Recalculate gathers totals from the device tree, lets the calculation library select and judge,
 * then carries the marks back to the devices and refreshes the view. RunCheckRules applies the
 * same combination checks and adds one for groups on branch boxes. Both use a record with one byte
 * per rule, in which a failed rule is set to 0. AutoSelectOutdoorUnit works from totals already
 * gathered and ends in a new Recalculate.
 */
#include "systems/System.h"
#include "services/GraphicsContext.h"
#include <algorithm>
#include <QMap>
#include "services/QuorPipingApp.h"
#include "calclib/interface/Corvalis.h"
#include "catalogue/BranchSpec.h"
#include "catalogue/CatalogueArea.h"
#include "catalogue/DeviceSpecCatalogue.h"
#include "catalogue/IuOuSetSpecList.h"
#include "catalogue/OutDoorSpec.h"
#include "catalogue/SeriesPredicates.h"
#include "catalogue/VuvMultiCatalogue.h"
#include "framework/StringTable.h"
#include "framework/UiHooks.h"
#include "model/DeviceAttribute.h"
#include "model/DeviceDepthPriIterator.h"
#include "model/DeviceFilter.h"
#include "model/DeviceTotalStatus.h"
#include "model/IndoorDevice.h"
#include "model/OutdoorAttribute.h"
#include "model/DeviceGroup.h"
#include "model/SystemProject.h"
#include "systems/CheckSystemMessages.h"
#include "systems/DesignCondition.h"
#include "systems/DeviceErr.h"
#include "systems/HeightLimitationCheck.h"
#include "systems/LibraryCalls.h"
#include "systems/QuorPipingView.h"
#include "systems/SystemInternal.h"

using namespace system_detail;

namespace {

constexpr UINT kMsgFreshAir = 183;
constexpr UINT kMsgHeightQuestion = 266;
constexpr UINT kMsgCompleted = 3000;
constexpr UINT kMsgIncomplete = 2002;
constexpr UINT kMsgUnexpected = 2003;

QString ModelOf(CDevice* device)
{
    const CDeviceAttribute* a = device ? device->Attribute() : nullptr;
    return a ? a->GetModelName() : QString();
}

// The view's document comes first, then the project's, and the active document is the last resort.
// A system without a view can therefore still reach a document.
CQuorProjectDoc* DocumentOf(const CSystem& system)
{
    if (CQuorPipingView* view = system.GetView())
        if (CQuorProjectDoc* doc = view->GetDocument())
            return doc;
    if (const CSystemProject* project = CSystemProject::Of(system.GetProject()))
        return project->ProjectDocument();
    return GetActiveProjectDoc();
}

// Indoor models that the combination list allows with the system's outdoor unit.
QMap<QString, QString> AllowedIndoorModels(const CSystem& system)
{
    QMap<QString, QString> map;
    const CQuorPipingApp* app = QuorApp();
    // Without the application or its list the map stays empty, and the callers then treat an
    // indoor unit as not allowed.
    if (app && app->GetIuOuSetSpecList())
        app->GetIuOuSetSpecList()->CollectBySeriesAndOutdoor(system.GetTypeName(), ModelOf(system.GetRoot()),
                                                             system.GetNetworkFlag(), &map);
    return map;
}

} // namespace

CDevice* CSystem::FindDisallowedDlvIndoor() const
{
    if (!m_root)
        return nullptr;
    const QMap<QString, QString> allowed = AllowedIndoorModels(*this);
    CDeviceDepthPriIterator walk(m_root.get());
    CDeviceFilter units(kDeviceTypeIndoor, &walk);
    for (CDevice* d = units.Next(); d; d = units.Next())
        if (!allowed.contains(ModelOf(d)))
            return d;
    return nullptr;
}

// Returns 1 when the combination is allowed or cannot be judged yet, and 0 when it is not allowed.
// Other series also get 0, so callers must test the type name first, as Recalculate and
// RunCheckRules do; otherwise that 0 would read as an error.
int CSystem::CheckPackagedCombination() const
{
    if (!IsTypeName("GUHU") && !IsTypeName("TU"))
        return 0;
    CDevice* first = FirstChild(m_root.get());
    if (!first)
        return 1;
    const int type = TypeOf(first);
    if (type == kDeviceTypeIndoor)
        return AllowedIndoorModels(*this).contains(ModelOf(first)) ? 1 : 0;
    if (type != kDeviceTypeDistribution || ChildCount(first) == 0)
        return 1;
    CDeviceSpec* branch = first->GetSpec();
    if (!branch || branch->GetSpecKind() != kSpecBranch)
        return 1;
    const CQuorPipingApp* app = QuorApp();
    const CVuvMultiCatalogue* multis = app ? app->GetVuvMultiCatalogue() : nullptr;
    const int branchCount = static_cast<CBranchSpec*>(branch)->m_branchCount;
    int codes[4] = {};
    int count = 0;
    for (int i = 0, n = ChildCount(first); i < n && count < 4; ++i) {
        CDevice* child = ChildAt(first, i);
        const int t = TypeOf(child);
        // An open slot means the combination is unfinished, so it is not reported as wrong.
        if (t == kDeviceTypeEmpty)
            return 1;
        if (t == kDeviceTypeIndoor)
            codes[count++] = IndoorCodeOfUnit(child, m_ulFlag);
    }
    // Just the filled part is sorted, which keeps the unused zeros at the end: units of 35 and 20
    // become 20, 35, 0, 0. Sorting makes the match independent of the order in which the units are
    // connected.
    std::sort(codes, codes + count);
    bool match = false;
    if (multis)
        for (const CVuvMultiSpec* spec : multis->SelectSpecs(ModelOf(m_root.get()), branchCount))
            if (spec->MatchesCombination(codes, branchCount)) {
                match = true;
                break;
            }
    if (!match)
        return 0;
    const COutDoorSpec* outdoor = RootOutdoorSpec(*this);
    const int column = outdoor ? outdoor->m_chartIndex : -1;
    for (int i = 0, n = ChildCount(first); i < n; ++i) {
        CDevice* child = ChildAt(first, i);
        if (TypeOf(child) != kDeviceTypeIndoor)
            continue;
        // multis cannot be null here, because match is set inside the loop that requires it. A
        // model without a chart is accepted; one with a chart must allow the outdoor unit's
        // column.
        const CVuvMultiChart* chart = multis->FindChart(ModelOf(child));
        if (chart && !chart->IsAllowedAt(column))
            return 0;
    }
    return 1;
}

// Visits the children first and collects group names in two lists, one for units on branch boxes
// and one for the others. The verdict is in ok, which is cleared on a conflict and not set again,
// so the caller starts with ok at 1 and both lists empty. The return value is not the verdict.
int CSystem::CheckBranchBoxGroupMixing(CDevice* device, QStringList& direct, QStringList& onBranchBox, int& ok) const
{
    if (!device)
        return 0;
    for (int i = 0, n = ChildCount(device); i < n; ++i)
        CheckBranchBoxGroupMixing(ChildAt(device, i), direct, onBranchBox, ok);
    if (TypeOf(device) != kDeviceTypeIndoor || !static_cast<CIndoorDevice*>(device)->IsPlaced())
        return 1;
    // A unit outside every group has nothing to mix.
    const CGroup* group = device->GetGroup();
    if (!group)
        return 1;
    const QString name = GroupLabel(group);
    auto intersects = [&]() {
        for (const QString& a : direct)
            if (onBranchBox.contains(a, Qt::CaseInsensitive))
                return true;
        return false;
    };
    // A group may appear once on branch boxes, so a second unit of the same group there fails at
    // once. Units elsewhere may share a group, but a name found in both lists fails, whichever
    // side came first. Case is ignored, so "A" and "a" are one group.
    if (IsTypeName("N") && TypeOf(device->GetParent()) == kDeviceTypeBranchBox) {
        if (onBranchBox.contains(name, Qt::CaseInsensitive)) {
            ok = 0;
        } else {
            onBranchBox << name;
            if (intersects())
                ok = 0;
        }
    } else if (!direct.contains(name, Qt::CaseInsensitive)) {
        direct << name;
        if (intersects())
            ok = 0;
    }
    return 1;
}

// Works from the leaves up and gives each header the first catalogue record of its type that is
// available in the area. Recalculate calls it before AutoSelect, so the library starts from these
// models. Series outside the K family are left alone.
void CSystem::ResetHeaderModels(CDevice* device)
{
    if (!device || !IsKFamilySeries(GetTypeName()))
        return;
    for (int i = 0, n = ChildCount(device); i < n; ++i) {
        CDevice* child = ChildAt(device, i);
        if (child && !child->IsActiveEmptySlot())
            ResetHeaderModels(child);
    }
    if (TypeOf(device) != kDeviceTypeHeader)
        return;
    CDeviceSpec* spec = device->GetSpec();
    CDeviceSpecCatalogue* catalogue = Catalogue();
    if (!spec || !catalogue)
        return;
    for (CDeviceSpec* header : catalogue->FindSpecsOfSeriesAndType(GetTypeName(), kSpecBranch, spec->m_typeName)) {
        if (IsDeviceSpecAvailableInArea(header)) {
            if (header->m_modelName != ModelOf(device))
                device->SetModel(header->m_modelName);
            return;
        }
    }
}

// Without a view this stops after forgetting the drawn boxes, and the totals keep their old
// values. The device in changed is handed to the library, and a null there also skips the view
// refresh at the end.
void CSystem::Recalculate(CDevice* changed, int showMessages)
{
    CGraphicsContext::ForgetDrawnBoxes();
    if (!m_pView)
        return;
    const CSystemProject* project = CSystemProject::Of(m_pProject);
    CDesignCondition* condition = project ? project->ProjectDesignCondition() : nullptr;

    const int wetBulb = m_root ? HasIndoorNeedingWetBulb(FirstChild(m_root.get())) : 0;
    // m_freshAirFlag remembers that the notice was given, so it appears when the first unit
    // needing a wet bulb arrives and not on later runs. Once no such unit is left the flag drops
    // to 0, and adding one asks again.
    if (!wetBulb) {
        m_freshAirFlag = 0;
    } else if (m_freshAirFlag == 0) {
        m_freshAirFlag = 1;
        // A DOA system's outdoor wet bulb was asked for when it was added.
        if (condition && condition->m_perUnitTemperatures == 0 && !IsTypeName("DOA")) {
            QuorMessageBoxId(kMsgFreshAir, kMbOk);
            CQuorProjectDoc* doc = DocumentOf(*this);
            // If the property edit is not confirmed, the calculation is skipped for this call. The
            // flag is already 1, so the next call goes ahead without asking.
            if (doc && !CSystemProject::EditDocumentProperty(doc))
                return;
        }
    }

    bool combinationError = false;
    if (IsTypeName("GUHU") || IsTypeName("TU"))
        combinationError = CheckPackagedCombination() == 0;
    else if (IsTypeName("DLV"))
        combinationError = FindDisallowedDlvIndoor() != nullptr;

    ResetHeaderModels(m_root.get());

    BYTE record[kCheckResultFlagCount] = {};
    // This byte starts at 1 because a 0 is read below as being outside the design range.
    record[kRuleDesignCondition] = 1;
    library_calls::DeviceMarks marks;

    // The totals are cleared before the tree adds itself, or the sums of the previous run would be
    // counted again.
    m_totals->Reset();
    m_openBranch = 0;
    if (m_root)
        m_root->AddToTotalStatus(*m_totals);

    const int answer = library_calls::AutoSelect(m_root.get(), changed, record, marks, &m_revision, IsNWithBranchBoxes() != 0);
    // Drag handling is ended even when messages are off. A combination error counts although the
    // library itself may have answered 0, and its byte is cleared so that the message names it.
    if (answer != 0 || combinationError) {
        m_pView->EndExternalDrag();
        m_pView->IgnoreNextSystemListDrag();
        if (showMessages) {
            if (combinationError)
                record[kRuleCombination] = 0;
            ShowCheckSystemErrors(record, m_ulFlag);
        }
    }
    // Old error texts go first, then the new marks are applied, so a device that is in order again
    // loses its text. The marks are handed to RemoveDeviceErrorInfo last, after their final use
    // here.
    if (m_root)
        m_root->ClearErrorText();
    for (const auto& mark : marks)
        if (mark)
            mark->MarkDevice();
    library_calls::RemoveDeviceErrorInfo(marks);
    if (condition)
        condition->m_outOfDesignRange = record[kRuleDesignCondition] == 0 ? 1 : 0;
    if (changed) {
        m_pView->RefreshAfterEdit(0);
        UpdateExtent();
        ScrollViewToExtent();
    }
}

// Chooses the outdoor model from the capacity sum in m_totals, which must therefore be current. It
// acts on a pending request with no open branch, and clears the request before recalculating so
// that a repeated call does nothing until it is set again.
void CSystem::AutoSelectOutdoorUnit()
{
    if (m_autoSelectRequest != 1 || m_openBranch != 0 || !HasOutdoorModelInArea() || !m_root)
        return;
    QString model;
    SelectOutdoorModel(model, m_totals->m_nCapacityCodeSum, 1);
    m_root->SetModel(model);
    // The water flow is read after SetModel, so that it comes from the record of the newly chosen
    // model.
    if (auto* attribute = dynamic_cast<COutDoorAttribute*>(m_root->Attribute()))
        if (const COutDoorSpec* spec = RootOutdoorSpec(*this))
            attribute->m_dWaterFlow = spec->m_dialogValue72;
    LoadOutdoorTotals();
    m_autoSelectRequest = 0;
    Recalculate(m_root.get(), 1);
}

// record must hold kCheckResultFlagCount bytes. The library's result is extended with checks that
// depend on the series, and CheckSystem turns the returned number into a message.
int CSystem::RunCheckRules(BYTE* record)
{
    std::fill(record, record + kCheckResultFlagCount, BYTE(0));
    int result = library_calls::CheckSystem(m_root.get(), record, IsNWithBranchBoxes() != 0);
    // A failure here raises a clean result of 0 to 2, the value for which CheckSystem lists the
    // failed rules. Another result from the library is kept, so a 1 stays a 1 even if the
    // combination fails as well.
    auto fail = [&record, &result](int byte) {
        record[byte] = 0;
        if (result == 0)
            result = 2;
    };
    if (IsTypeName("GUHU") || IsTypeName("TU")) {
        if (CheckPackagedCombination() == 0)
            fail(kRuleCombination);
    } else if (IsTypeName("DLV")) {
        if (FindDisallowedDlvIndoor())
            fail(kRuleCombination);
    } else if (IsTypeName("N")) {
        if (RootOutdoorSpec(*this) && RootDlvFlag(*this) == 2) {
            QStringList direct, onBranchBox;
            int ok = 1;
            CheckBranchBoxGroupMixing(m_root.get(), direct, onBranchBox, ok);
            if (!ok)
                fail(kRuleBranchBoxGrouping);
        }
    }
    return result;
}

// Reports the result of the rules and offers the height check in the same message box. Results 0,
// 1 and 2 carry the question; the height dialog opens on Yes, even when rules have failed.
void CSystem::CheckSystem()
{
    BYTE record[kCheckResultFlagCount] = {};
    const int result = RunCheckRules(record);
    int answer = 0;
    const QString question = LoadQuorString(kMsgHeightQuestion);
    switch (result) {
    case 0:
        answer = QuorMessageBox(LoadQuorString(kMsgCompleted) + question, kMbYesNo | kMbIconInformation);
        break;
    case 1:
        answer = QuorMessageBox(LoadQuorString(kMsgIncomplete) + question, kMbYesNo | kMbIconError);
        break;
    case 2:
        answer = QuorMessageBox(FormatCheckSystemMessages(record, m_ulFlag) + question, kMbYesNo | kMbIconError);
        break;
    // This result, like an unknown one, ends the check without offering the height dialog.
    case 3:
        QuorMessageBoxId(kMsgUnexpected, kMbOk | kMbIconError);
        return;
    default:
        return;
    }
    if (answer != kIdYes)
        return;
    CHeightLimitationCheck check;
    check.SetOutdoor(m_root.get());
    check.SetCondition(&m_heightCondition);
    QuorRunDialog(CHeightLimitationCheck::kDialogId, &check);
}
