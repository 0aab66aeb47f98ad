/*
 * Turns mouse input on the piping view into selection, drags and edits of the current system's
 * device tree. A press starts a timer; when it fires, the device hit is selected and a drag may
 * begin. OnDragMove keeps the cursor in step with the drop rules, and OnDrop asks them again
 * before it changes the tree. New devices mostly come from a modal dialog, and a null result means
 * that nothing is to be placed. Finish then selects the result and recalculates. m_current is both
 * the selection and, while m_deviceDrag is set, the device being dragged.
 */
#include "views/ui/MouseUI.h"
#include "document/Room.h"
#include "control/Group.h"

#include <new>
#include <QGuiApplication>
#include <QPainter>
#include "catalogue/CatalogueLookup.h"
#include "catalogue/DeviceSpecCatalogue.h"
#include "catalogue/OutDoorSpec.h"
#include "control/AddressManager.h"
#include "catalogue/SeriesPredicates.h"
#include "dialogs/ui/BranchBoxDlg.h"
#include "dialogs/ui/BranchUnitDlg.h"
#include "dialogs/ui/DVParentUnitDlg.h"
#include "dialogs/ui/DVSlaveUnitDlg.h"
#include "dialogs/ui/InDoorUnitDlg.h"
#include "dialogs/ui/MultiDistributionDlg.h"
#include "document/Project.h"
#include "document/ProjectDoc.h"
#include "document/ProjectProperty.h"
#include "framework/UiHooks.h"
#include "model/Device.h"
#include "model/DeviceAttribute.h"
#include "model/DeviceFactory.h"
#include "model/DeviceTypeCode.h"
#include "model/DVControllerAttribute.h"
#include "model/IndoorAttribute.h"
#include "model/IndoorDevice.h"
#include "catalogue/ItemKind.h"
#include "systems/DesignCondition.h"
#include "systems/System.h"
#include "systems/SystemQ3.h"
#include "systems/UnitEditing.h"
#include "services/GraphicsContext.h"
#include "views/ui/PipingViewWidget.h"
#include "app/ui/MainFrame.h"
#include "views/DropRules.h"

namespace {

// One source for the whole process, shared by every handler. While it is empty, ModifierFlags asks
// Qt instead.
std::function<Qt::KeyboardModifiers()>& ModifierSource()
{
    static std::function<Qt::KeyboardModifiers()> source;
    return source;
}

// Unit kinds whose dialog takes other data: outdoor-air conditions, water data.
enum : int { kFreshAirKind = 20, kWaterHexKind = 77, kWaterBoosterKind = 78 };

// True if the type has at least one bit of the mask. A null device gives false, so callers may
// pass a parent or root they have not tested.
bool Is(const CDevice* d, int mask)
{
    return d && (d->GetDeviceType() & mask) != 0;
}

// The largest distribution pipe the outdoor unit takes; -1 without its record.
int OutdoorBranchLimit(CSystem* system)
{
    CDevice* root = system ? system->GetRoot() : nullptr;
    CDeviceSpec* spec = root ? root->LookupSpec() : nullptr;
    // The record comes back as its base type, so its kind is checked before the cast.
    return spec && spec->GetSpecKind() == kSpecOutdoor ? static_cast<COutDoorSpec*>(spec)->m_maxDistributionBranches : -1;
}

void PrefillExistingPipe(CInDoorUnitDlg& dlg, const CDeviceAttribute& from)
{
    dlg.m_dExistingLiquidDiameter = ChosenLiquidSize(from);
    dlg.m_dExistingGasDiameter = ChosenGasSize(from);
    dlg.m_nLiquidReuseStatus = from.m_nLiquidMark;
    dlg.m_nGasReuseStatus = from.m_nGasMark;
}

// Falls back to kRefrigerantCurrent when the system has no project or the project has no
// properties.
int Refrigerant(CSystem* system)
{
    CProject* project = system ? system->GetProject() : nullptr;
    CProjectProperty* property = project ? project->GetProjectProperty() : nullptr;
    return property ? property->m_refrigerant : CProjectProperty::kRefrigerantCurrent;
}

// Out of memory goes to the main frame's file-error channel, after the
// handler that ran into it has returned.
void ReportOutOfMemory(QWidget* view)
{
    // A view outside a main frame reports nothing. With the frame as context, the queued call is
    // dropped if the frame is destroyed first.
    if (auto* frame = qobject_cast<CMainFrame*>(view ? view->window() : nullptr))
        QMetaObject::invokeMethod(frame, [frame] { frame->OnFileErrorMessage(1); }, Qt::QueuedConnection);
}

} // namespace

// The palette stays in the signature its callers use; the handler itself
// needs nothing of it.
CMouseUI::CMouseUI(CToolBox*) {}

CMouseUI::~CMouseUI() = default;

void CMouseUI::Init(CPipingViewWidget* view)
{
    m_view = view;
    // Needs m_view already set, since the current system is reached through the view.
    ClearSelection();
    m_deviceDrag = 0;
}

int CMouseUI::FlagsOf(Qt::KeyboardModifiers m)
{
    return (m & Qt::ControlModifier ? kControl : 0) | (m & Qt::ShiftModifier ? kShift : 0);
}

// For callers without a mouse event, such as the drag timer: it reads the keys as they are now,
// not as the last event left them.
int CMouseUI::ModifierFlags()
{
    const auto& source = ModifierSource();
    return FlagsOf(source ? source() : QGuiApplication::queryKeyboardModifiers());
}

void CMouseUI::SetModifierSource(std::function<Qt::KeyboardModifiers()> source)
{
    ModifierSource() = std::move(source);
}

CSystem* CMouseUI::GetCurrentSystem() const
{
    return m_view ? m_view->CurrentSystem() : nullptr;
}

// Tests a rectangle made from the point rather than the point itself. Null means either no system
// or nothing hit.
CDevice* CMouseUI::HitAt(CPoint point) const
{
    CSystem* system = GetCurrentSystem();
    if (!system)
        return nullptr;
    CRect hit;
    MakeHitRect(point, &hit);
    CDevice* found = nullptr;
    system->HitTest(hit, found);
    return found;
}

// --- mouse ---

void CMouseUI::OnLButtonDown(int, CPoint point)
{
    // Nothing is selected yet: OnPressHoldTimer does the hit test later, at this stored point.
    m_press = point;
    if (m_view)
        m_view->StartPressTimer();
}

// Selects the device under the stored press point, and starts dragging it if the button is still
// down and the device allows it. A press on empty space only clears the selection.
void CMouseUI::OnPressHoldTimer()
{
    CDevice* hit = HitAt(m_press);
    if (!hit) {
        ClearSelection();
        return;
    }
    // Has to come before the assignment below, because ClearSelection also sets m_current to null.
    ClearSelection();
    m_current = hit;
    if (m_view && m_view->IsButtonDown() && hit->CanDrag()) {
        const CDeviceAttribute* a = hit->GetAttribute();
        m_view->BeginExternalDrag(a ? a->GetItemKind() : -1, 1);
        // Tells CanDrop, OnDrop and CreateDropDevice that the drag carries m_current and not a new
        // unit.
        m_deviceDrag = 1;
    }
    hit->SetSelected(1);
    if (m_view)
        m_view->viewport()->update();
}

void CMouseUI::OnLButtonDblClk(int, CPoint point)
{
    // Otherwise the press that began the double click could still run out its timer and start a
    // drag.
    if (m_view)
        m_view->StopPressTimer();
    CDevice* hit = HitAt(point);
    if (!hit) {
        ClearSelection();
        return;
    }
    ClearSelection();
    m_current = hit;
    hit->SetSelected(1);
    // Set before the command goes out, so that the command finds the device clicked as its target.
    if (CSystem* system = GetCurrentSystem())
        system->SetCommandTarget(hit);
    if (m_view)
        m_view->PostCommand(20088);
}

void CMouseUI::OnRButtonDown(int, CPoint point)
{
    CDevice* hit = HitAt(point);
    if (!hit) {
        ClearSelection();
        return;
    }
    // DrawSelection frames whatever m_current points to, so this is enough to show the frame; the
    // device's own selected mark is left alone.
    m_current = hit;
    if (m_view)
        m_view->viewport()->update();
}

// Gathers the state of the drag for the drop rules; without a system, target or view the answer is
// no. The reason is optional, and OnDragMove does not ask for it.
int CMouseUI::CanDrop(CDevice* target, int flags, QString* reason)
{
    CSystem* system = GetCurrentSystem();
    if (!system || !target || !m_view)
        return 0;
    SDropQuery q;
    q.system = system;
    q.target = target;
    q.kind = m_view->DraggedKind();
    q.flags = flags;
    // Null when the drag brings in something new; the rules then have only its kind and the box
    // unit to go by.
    q.dragged = m_deviceDrag ? m_current : nullptr;
    q.boxUnit = m_view->BoxUnit();
    q.reason = reason;
    return CDropRules::CanDrop(q);
}

void CMouseUI::OnDragMove(int flags, CPoint point)
{
    m_lastDrag = point;
    CDevice* target = HitAt(point);
    // A dragged device with a two-port connection is refused on top of the rules. OnDrop makes the
    // same test, so the cursor and the outcome agree.
    const bool allowed = target && CanDrop(target, flags)
                         && !(m_deviceDrag && m_current && m_current->HasTwoPortConnection());
    m_lastAllowed = allowed;
    if (m_view) {
        m_view->ShowDragCursor(allowed);
        m_view->UpdateAutoScroll();
    }
}

// Repeats the last move with the current keys, so pressing or releasing Control or Shift changes
// the cursor even while the mouse rests.
void CMouseUI::OnDragTimer()
{
    OnDragMove(ModifierFlags(), m_lastDrag);
}

// Ends a drag in one of four ways: Control inserts a branch above the target, a device dragged
// onto its like replaces it, another dragged device is moved, and a new one replaces the target.
// Finish is reached only if the edit went through.
void CMouseUI::OnDrop(int flags, CPoint point)
{
    if (m_view)
        m_view->StopAutoScroll();
    CSystem* system = GetCurrentSystem();
    CDevice* target = HitAt(point);
    if (!system || !target) {
        m_deviceDrag = 0;
        return;
    }
    system->SetCommandTarget(target);
    QString reason;
    // Asked again with the point and keys of the release, which may differ from those of the last
    // drag move.
    if (!CanDrop(target, flags, &reason)) {
        // Let go where a series rule refused it: the view shows the rule's
        // reason once the drag is over. A device let go on itself was not dropped.
        if (!(m_deviceDrag && m_current == target))
            m_dropRefusal = reason;
        m_deviceDrag = 0;
        return;
    }
    if (m_deviceDrag && m_current && m_current->HasTwoPortConnection()) {
        m_deviceDrag = 0;
        return;
    }
    CDevice* created = nullptr;
    try {
        // Control is tested first, so it inserts a branch even when an existing device is being
        // dragged.
        if (flags & kControl) {
            created = CreateInsertedBranch(target);
            if (!created)
                return;
            system->InsertAbove(created, target);
        } else if (m_deviceDrag && m_current) {
            CDevice* dragged = m_current;
            if (dragged == target) {
                m_deviceDrag = 0;
                return;
            }
            // A joint or header on a joint or header, or a sub controller on a sub controller,
            // goes through replacement; other pairs are moved.
            const bool branches = Is(dragged, kDeviceTypeJoint | kDeviceTypeHeader) && Is(target, kDeviceTypeJoint | kDeviceTypeHeader);
            const bool subs = Is(dragged, kDeviceTypeSubController) && Is(target, kDeviceTypeSubController);
            if (branches || subs) {
                created = CreateDropDevice(target);
                if (!created)
                    return;
                // CreateDropDevice copied only the model of the dragged device, so the pipe length
                // and bends are taken from the target whose place it fills.
                if (CDeviceAttribute* na = created->GetAttribute(); na && target->GetAttribute()) {
                    na->m_dPipeLength = target->GetAttribute()->m_dPipeLength;
                    na->m_nBends = target->GetAttribute()->m_nBends;
                }
                system->ReplaceDevice(created, target, 1, 0);
            } else {
                // Shift changes only this kind of drop; it is handed on to MoveDevice.
                created = system->MoveDevice(dragged, target, (flags & kShift) ? 1 : 0, 1);
            }
        } else {
            created = CreateDropDevice(target);
            if (!created)
                return;
            system->ReplaceDevice(created, target, 1, 1);
            system->SetCommandTarget(created);
        }
    } catch (const std::bad_alloc&) {
        // Finish is skipped, so the selection is not moved to a device that may not have been
        // placed.
        ReportOutOfMemory(m_view);
        return;
    }
    Finish(created);
}

// Closes a successful drop: the drag state goes first, then the new device is selected, the view
// refreshed and the system recalculated. A null device leaves nothing selected and skips the
// recalculation.
void CMouseUI::Finish(CDevice* created)
{
    m_deviceDrag = 0;
    ClearSelection();
    m_current = created;
    if (created)
        created->SetSelected(1);
    CSystem* system = GetCurrentSystem();
    if (m_view) {
        m_view->RefreshAfterEdit(1);
        m_view->EndExternalDrag();
        m_view->setFocus();
    }
    if (system && created) {
        system->Recalculate(created, 1);
        // Systems for which IsGuHuTuOrDlv holds keep the outdoor unit they have; for the others it
        // is selected anew after the recalculation.
        if (!system->IsGuHuTuOrDlv())
            system->AutoSelectOutdoorUnit();
        // The parent is tested because the renumbering works on it and not on the new unit.
        if (Is(created, kDeviceTypeIndoor) && created->GetParent() && IsNSystemBranchBoxChild(created))
            if (CAddressManager* manager = GetAddressManager())
                system->RenumberBranchBoxAddresses(*manager, created->GetParent());
    }
}

// Inserts a branch above the selected device as a Control drop does, but without a drag to end. It
// recalculates, yet does not select the outdoor unit again.
void CMouseUI::InsertComponent()
{
    CSystem* system = GetCurrentSystem();
    if (!system || !m_current)
        return;
    CDevice* target = m_current;
    try {
        CDevice* created = CreateInsertedBranch(target);
        if (!created)
            return;
        system->InsertAbove(created, target);
        ClearSelection();
        m_current = created;
        created->SetSelected(1);
        if (m_view)
            m_view->RefreshAfterEdit(1);
        system->Recalculate(created, 1);
    } catch (const std::bad_alloc&) {
        ReportOutOfMemory(m_view);
    }
}

// --- building devices ---

CDevice* CMouseUI::CreateJointFor(CDevice* target, bool narrow)
{
    CSystem* system = GetCurrentSystem();
    CRect r = target->Rect();
    // Keeps the left edge and fixes the width at 72: a target from 100 to 260 gives a joint from
    // 100 to 172.
    if (narrow)
        r.right = r.left + 72;
    CDevice* joint = CreateDevice(system, target->GetParent(), kItemKindJoint, r, QString());
    QString model;
    // A joint made without a dialog gets the first model its series offers, written to both the
    // attribute and the device.
    GetFirstModelOfItemKind(system->GetTypeName(), kItemKindJoint, &model);
    if (CDeviceAttribute* a = joint->GetAttribute())
        a->SetModelName(model);
    joint->SetModel(model);
    return joint;
}

// Makes the branch but leaves inserting it to the caller. Either the branch dialog is shown or a
// joint with the default model is made; null means that the dialog was cancelled or there was
// nothing to work on.
CDevice* CMouseUI::CreateInsertedBranch(CDevice* target)
{
    CSystem* system = GetCurrentSystem();
    if (!system || !target)
        return nullptr;
    const int dragged = m_view ? m_view->DraggedKind() : -1;
    // Without a drag, as when InsertComponent calls, the kind is negative and a joint is used.
    const int kind = dragged >= 0 ? dragged : kItemKindJoint;
    // The target's pipe becomes the new branch's only once it is inserted.
    bool dialog = Is(dragged >= 0 ? target : m_current, kDeviceTypeIndoor | kDeviceTypeCap);
    const QString series = system->GetTypeName();
    const bool hr = IsQ3FamilySeries(series) || system->GetTypeCode() == kSystemDlvNet || system->GetTypeCode() == kSystemDlvNoNet;
    if (hr) {
        CDevice* root = system->GetRoot();
        CDeviceArray* rc = root && root->HasChildren() ? root->GetChildren() : nullptr;
        // In these series the dialog also needs a water box as the first child of the root. A root
        // without children gives a plain joint.
        dialog = dialog && rc && !rc->empty() && Is(rc->front(), kDeviceTypeWaterBox);
    }
    CDevice* created = dialog ? RunBranchDialog(target, kind, 3)
                              : CreateJointFor(target, hr && Is(target, kDeviceTypeSubController));
    // Done only after the branch exists, so a cancelled dialog leaves the target's pipe as it was.
    // Directly below an outdoor unit, a target with 12.5 of pipe and 3 bends goes to 0 and 0.
    if (created && Is(target->GetParent(), kDeviceTypeOutdoor))
        if (CDeviceAttribute* a = target->GetAttribute()) {
            a->m_dPipeLength = 0.0;
            a->m_nBends = 0;
        }
    return created;
}

// Mode 3 is an insert, 1 a drop on a header or joint, and 0 a drop on another device. Nothing in
// the system is written before the dialog is accepted.
CDevice* CMouseUI::RunBranchDialog(CDevice* target, int kind, int mode)
{
    CSystem* system = GetCurrentSystem();
    CBranchUnitDlg dlg(m_view ? m_view->window() : nullptr);
    dlg.SetNewUnit(system->GetTypeName(), Refrigerant(system), kind);
    dlg.m_pSystem = system;
    dlg.m_pDevice = target;
    dlg.m_nMode = mode;
    // An insert keeps the heat-recovery family's and DLV's pipes off the outdoor unit.
    const bool ownPipes = mode == 3
                          && (IsQ3FamilySeries(system->GetTypeName()) || system->GetTypeCode() == kSystemDlvNet
                              || system->GetTypeCode() == kSystemDlvNoNet);
    CDeviceAttribute* main = ownPipes ? nullptr : MainPipeAttribute(*system, target);
    // Starting values come from the main pipe if there is one, else from the branch being replaced
    // in mode 1. In the other modes the dialog keeps its own defaults.
    const CDeviceAttribute* from = main ? main : (mode == 1 ? target->GetAttribute() : nullptr);
    if (from) {
        dlg.m_dPipeLength = from->m_dPipeLength;
        dlg.m_nBends = from->m_nBends;
        dlg.m_dLiquidSize = ChosenLiquidSize(*from);
        dlg.m_dGasSize = ChosenGasSize(*from);
        dlg.m_nLiquidStatus = from->m_nLiquidMark;
        dlg.m_nGasStatus = from->m_nGasMark;
    }
    if (main) {
        dlg.m_nHeaderLimitCheck = 1;
        if (system->IsTypeName("TU"))
            dlg.m_nOutdoorBranchLimit = OutdoorBranchLimit(system);
    }
    if (m_view)
        m_view->EndExternalDrag();
    if (dlg.IsTypeUnavailable() || dlg.DoModal() != kIdOk)
        return nullptr;
    const QString model = dlg.GetModelName();
    // The model chosen may belong to another kind than the one dragged, so the device is made by
    // the model's kind; the dragged kind serves only if the lookup gives a negative number.
    const int newKind = GetItemKindOfModel(model);
    CDevice* created = CreateDevice(system, target->GetParent(), newKind >= 0 ? newKind : kind, target->Rect(), model);
    if (CDeviceAttribute* a = created->GetAttribute()) {
        a->SetModelName(model);
        a->m_dPipeLength = dlg.m_dPipeLength;
        a->m_nBends = dlg.m_nBends;
        // The pipe from the outdoor unit is drawn and counted from the outdoor unit.
        if (main) {
            main->m_dPipeLength = dlg.m_dPipeLength;
            main->m_nBends = dlg.m_nBends;
        }
        // Length and bends go to both pipes, but sizes to one only: the main pipe in modes 0 and
        // 1, and the new branch on an insert or when there is no main pipe.
        WriteChosenPipeSizes(main && mode != 3 ? main : a, dlg.m_dLiquidSize, dlg.m_dGasSize);
    }
    created->SetModel(model);
    return created;
}

// Asks for an indoor unit and creates it in the target's place. Dropped on an indoor unit, the
// dialog starts from that unit's data; elsewhere only the pipe is filled in. On acceptance the
// system's box takes ownership before the unit is returned.
CDevice* CMouseUI::RunIndoorDialog(CDevice* target, int kind)
{
    CSystem* system = GetCurrentSystem();
    CInDoorUnitDlg dlg(m_view ? m_view->window() : nullptr);
    if (system->IsNWithBranchBoxes())
        dlg.SetNewUnitEx(system->GetTypeName(), kind, target);
    else
        dlg.SetNewUnit(system->GetTypeName(), kind);
    dlg.m_pSystem = system;
    dlg.m_pTargetDevice = target;
    if (CProject* project = system->GetProject())
        if (const CDesignCondition* c = project->GetDesignCondition())
            dlg.DesignConditionMode = c->m_perUnitTemperatures;
    dlg.m_nMode = Is(target, kDeviceTypeIndoor) ? 1 : 0;
    CDeviceAttribute* main = MainPipeAttribute(*system, target);
    // Length and bends are taken from a target of whatever type, whereas the sizes below come only
    // from a main pipe or from a replaced indoor unit.
    if (const CDeviceAttribute* from = main ? main : target->GetAttribute()) {
        dlg.m_dLength = from->m_dPipeLength;
        dlg.m_nBends = from->m_nBends;
    }
    // The existing pipe's sizes: the main pipe's, else those of the unit replaced.
    if (const CDeviceAttribute* sizes = main ? main : (Is(target, kDeviceTypeIndoor) ? target->GetAttribute() : nullptr))
        PrefillExistingPipe(dlg, *sizes);
    // A unit dropped on a unit starts from the data of the one it replaces.
    if (auto* old = Is(target, kDeviceTypeIndoor) ? dynamic_cast<CIndoorAttribute*>(target->GetAttribute()) : nullptr) {
        dlg.SetDescription(old->Description());
        dlg.SetGroupName(old->GetGroup() ? old->GetGroup()->GetName() : QString());
        dlg.SetRefText(old->AreaName());
        // A fresh-air unit is rated by outdoor-air temperatures, so those fields are loaded in
        // place of the indoor ones; the values are split the same way when they are written back.
        if (GetItemKindOfModel(old->GetModelName()) == kFreshAirKind) {
            dlg.OutdoorAirConditions = true;
            dlg.SetOutdoorAirCoolingCondition(old->m_dOutdoorCoolingDryBulb, old->m_dOutdoorCoolingWetBulb);
            dlg.SetOutdoorAirHeatingCondition(old->m_dOutdoorHeatingDryBulb, old->m_dOutdoorHeatingWetBulb);
        } else {
            dlg.SetCoolingCondition(old->m_dIndoorCoolingDryBulb, old->m_dIndoorCoolingWetBulb);
            dlg.SetHeatingDryBulb(old->m_dIndoorHeatingDryBulb);
        }
        dlg.m_nAirVolumeControl = old->m_bAirVolumeControl;
        dlg.m_nCN105 = old->m_bCN105;
        dlg.m_nCN2A = old->m_bCN2A;
        dlg.m_nRemoteSensor = old->HasRemoteSensor();
    }
    if (m_view)
        m_view->EndExternalDrag();
    if (dlg.IsTypeUnavailable() || dlg.DoModal() != kIdOk)
        return nullptr;
    const QString model = dlg.GetModelName();
    const int newKind = GetItemKindOfModel(model);
    CDevice* created = CreateDevice(system, target->GetParent(), newKind >= 0 ? newKind : kind, target->Rect(), model);
    if (CDeviceAttribute* a = created->GetAttribute()) {
        a->SetModelName(model);
        // Unlike a branch, the pipe data is written once: to the main pipe if there is one,
        // otherwise to the new unit.
        CDeviceAttribute* pipe = main ? main : a;
        pipe->m_dPipeLength = dlg.m_dLength;
        pipe->m_nBends = dlg.m_nBends;
        WriteChosenPipeSizes(pipe, dlg.m_dExistingLiquidDiameter, dlg.m_dExistingGasDiameter);
    }
    created->SetModel(model);
    // An exact comparison and not a mask test, since the casts below to the indoor attribute and
    // indoor device depend on it.
    if (created->GetDeviceType() == kDeviceTypeIndoor) {
        auto* ia = static_cast<CIndoorAttribute*>(created->GetAttribute());
        ia->SetDescription(dlg.GetDescription());
        ia->SetPlaced(1);
        ia->AssignAddresses(dlg.m_nAddress, model, 4, system->GetTypeName());
        // Every field the dialog took in goes onto the unit, as its Change writes them.
        const int unitKind = GetItemKindOfModel(model);
        // Kind 77 has cooling and heating water, kind 78 heating water only, so the cooling values
        // are written for the first alone.
        if (unitKind == kWaterHexKind) {
            ia->m_dCoolingWaterFlow = dlg.m_dCoolingWaterFlow;
            ia->m_dCoolingInletWater = dlg.m_dCoolingInletWater;
        }
        if (unitKind == kWaterHexKind || unitKind == kWaterBoosterKind) {
            ia->m_dHeatingWaterFlow = dlg.m_dHeatingWaterFlow;
            ia->m_dHeatingInletWater = dlg.m_dHeatingInletWater;
        }
        ia->SetAreaName(dlg.GetRefText());
        if (dlg.IsFreshAirIntakeType()) {
            ia->m_dOutdoorCoolingDryBulb = dlg.m_dCoolingDryBulb;
            ia->m_dOutdoorCoolingWetBulb = dlg.m_dCoolingWetBulb;
            ia->m_dOutdoorHeatingDryBulb = dlg.m_dHeatingDryBulb;
            ia->m_dOutdoorHeatingWetBulb = dlg.m_dHeatingWetBulb;
        } else {
            ia->m_dIndoorCoolingDryBulb = dlg.m_dCoolingDryBulb;
            ia->m_dIndoorCoolingWetBulb = dlg.m_dCoolingWetBulb;
            ia->m_dIndoorHeatingDryBulb = dlg.m_dHeatingDryBulb;
        }
        ia->m_bAirVolumeControl = dlg.m_nAirVolumeControl;
        // With air volume control off, the two connector settings are not copied and the unit
        // keeps the values it was created with.
        if (dlg.m_nAirVolumeControl) {
            ia->m_bCN105 = dlg.m_nCN105;
            ia->m_bCN2A = dlg.m_nCN2A;
        }
        ia->SetRemoteSensor(dlg.m_nRemoteSensor);
        // The system's box owns every indoor unit, placed or not; a unit
        // outside it would be neither saved nor freed with the system.
        system->AppendToIndoorBox(std::unique_ptr<CIndoorDevice>(static_cast<CIndoorDevice*>(created)));
        // The box owns the unit by now, and the pointer used here stays valid because only
        // ownership moved. Without a document the unit joins no group here.
        if (CQuorProjectDoc* doc = m_view ? m_view->GetDocument() : nullptr)
            doc->AddDeviceToNamedGroup(created, dlg.GetGroupName());
    }
    return created;
}

// Moves a unit that comes from a room into this system's box and sees that it has a group. True
// means that the box holds the unit; false means that it must not be placed.
bool CMouseUI::TakeUnitFromRoom(CSystem* system, CDevice* device)
{
    // Cleared at once, whatever the outcome. The view needs no test here, since the caller got the
    // unit from it.
    m_view->SetBoxUnitFromRoom(false);
    CQuorProjectDoc* doc = m_view->GetDocument();
    auto* unit = dynamic_cast<CIndoorDevice*>(device);
    CProject* project = doc ? doc->GetCurrentProject() : nullptr;
    if (!unit || !project)
        return false;
    // The room owns the unit until the system's box takes it.
    std::unique_ptr<CIndoorDevice> owned;
    // The search stops at the first room that gives the unit up; the rooms after it are not asked.
    for (int r = 0; r < doc->GetRoomCount() && !owned; ++r)
        owned = doc->GetRoom(r)->DetachIndoorUnit(unit);
    const bool listed = owned != nullptr;
    // A unit no room lists is placed from the box that holds it; one that
    // nothing holds, or one already placed, could be neither saved nor freed.
    if (!listed) {
        if (unit->IsPlaced())
            return false;
        // Other systems are searched only if this system's box does not hold the unit already. The
        // one that does hold it gives up ownership.
        for (int i = 0; i < project->GetSystemCount() && !owned && system->FindInIndoorBox(unit) < 0; ++i)
            if (CSystem* other = project->GetSystem(i); other != system && other->FindInIndoorBox(unit) >= 0)
                owned = other->DetachFromIndoorBox(unit);
        if (!owned && system->FindInIndoorBox(unit) < 0)
            return false;
    }
    CIndoorAttribute* a = unit->IndoorAttribute();
    // A unit that left its room before keeps the group it joined then.
    if (listed || !unit->GetGroup()) {
        // The group is found by the name stored on the unit, or created. The name is then emptied,
        // as membership now says the same.
        project->FindOrAppendGroup(a ? a->m_strGroupName : QString())->AddIndoorUnit(unit);
        if (a)
            a->SetGroupName(QString());
    }
    // Nothing is owned here when the unit was in this system's box from the start, and it must not
    // be added a second time.
    if (owned)
        system->AppendToIndoorBox(std::move(owned));
    return true;
}

// Chooses how to make the device by what is dragged, and leaves putting it into the tree to
// OnDrop. Null comes back for a cancelled dialog, a refused unit or a kind that has no case here.
CDevice* CMouseUI::CreateDropDevice(CDevice* target)
{
    CSystem* system = GetCurrentSystem();
    if (!system || !target)
        return nullptr;
    const int kind = m_view ? m_view->DraggedKind() : -1;
    if (m_deviceDrag) {
        // Of the devices already in the tree, only a sub controller is made anew; its model is
        // copied and no dialog is shown.
        if (!Is(m_current, kDeviceTypeSubController))
            return nullptr;
        const QString model = m_current->GetAttribute() ? m_current->GetAttribute()->m_strModelName : QString();
        CDevice* created = CreateDevice(system, target->GetParent(), kind, target->Rect(), model);
        created->SetModel(model);
        return created;
    }
    // Mode 1 lets the dialog start from the header or joint it replaces; any other target gives
    // mode 0.
    if (IsBranchKind(kind))
        return RunBranchDialog(target, kind, Is(target, kDeviceTypeHeader | kDeviceTypeJoint) ? 1 : 0);
    if (kind == kItemKindCap)
        return CreateDevice(system, target->GetParent(), kItemKindCap, target->Rect(), QString());
    // A unit waiting in the box is placed as it is, so this comes before the kinds that would open
    // a dialog for a new one.
    if (CDevice* unit = m_view ? m_view->BoxUnit() : nullptr) {
        if (m_view->BoxUnitFromRoom() && !TakeUnitFromRoom(system, unit))
            return nullptr;
        unit->SetPlacement(system, target->GetParent(), target->Rect());
        if (unit->GetDeviceType() == kDeviceTypeIndoor)
            static_cast<CIndoorAttribute*>(unit->GetAttribute())->SetPlaced(1);
        // The view lets go of the unit once it is placed, so the next drop cannot place it again.
        m_view->SetBoxUnit(nullptr);
        return unit;
    }
    if (IsMainControllerKind(ItemKind(kind)))
        return RunMainControllerDialog(target, kind);
    if (IsSubControllerKind(ItemKind(kind)))
        return RunSubControllerDialog(target, kind);
    if (IsBranchBoxItemKind(kind))
        return RunBranchBoxDialog(target, kind);
    if (kind == kItemKindMultiDistribution)
        return RunMultiDistributionDialog(target, kind);
    if (IsIndoorKind(kind, 1))
        return RunIndoorDialog(target, kind);
    return nullptr;
}

// Asks for a main controller and creates it in the target's place. The pipe shown and changed is
// that of the target's parent, which feeds the controller, and not that of the target.
CDevice* CMouseUI::RunMainControllerDialog(CDevice* target, int kind)
{
    CSystem* system = GetCurrentSystem();
    CDVParentUnitDlg dlg(m_view ? m_view->window() : nullptr);
    dlg.SetNewUnit(system->GetTypeName(), kind);
    dlg.m_pSystem = system;
    CDevice* parent = target->GetParent();
    CDeviceAttribute* pipe = parent ? parent->GetAttribute() : nullptr;
    if (pipe) {
        dlg.m_dPipeLength = pipe->m_dPipeLength;
        dlg.m_nBends = pipe->m_nBends;
        dlg.m_dLiquidSize = ChosenLiquidSize(*pipe);
        dlg.m_dGasSize = ChosenGasSize(*pipe);
        dlg.m_nLiquidStatus = pipe->m_nLiquidMark;
        dlg.m_nGasStatus = pipe->m_nGasMark;
    }
    // On another controller or a water box the dialog works as a replacement and takes over the
    // reference text, if the target's attribute is of the controller type.
    if (Is(target, kDeviceTypeMainController | kDeviceTypeSingleController | kDeviceTypeWaterBox | kDeviceTypeHybridController)) {
        dlg.m_nMode = 1;
        if (auto* ta = dynamic_cast<CDVControllerAttribute*>(target->GetAttribute()))
            ta->GetRefText(dlg.m_strRefText);
    } else {
        dlg.m_nMode = 0;
    }
    if (m_view)
        m_view->EndExternalDrag();
    if (dlg.IsTypeUnavailable() || dlg.DoModal() != kIdOk)
        return nullptr;
    const QString model = dlg.GetModelName();
    const int newKind = GetItemKindOfModel(model);
    CDevice* created = CreateDevice(system, parent, newKind >= 0 ? newKind : kind, target->Rect(), model);
    if (CDeviceAttribute* a = created->GetAttribute()) {
        // The accepted length and bends are kept on the new controller and, further down, on the
        // parent's pipe as well; the chosen sizes go only to the parent's.
        a->m_dPipeLength = dlg.m_dPipeLength;
        a->m_nBends = dlg.m_nBends;
        a->AssignAddresses(dlg.m_nAddress, model, -1, system->GetTypeName());
        a->SetModelName(model);
    }
    if (pipe) {
        pipe->m_dPipeLength = dlg.m_dPipeLength;
        pipe->m_nBends = dlg.m_nBends;
        WriteChosenPipeSizes(pipe, dlg.m_dLiquidSize, dlg.m_dGasSize);
    }
    created->SetModel(model);
    if (auto* ca = dynamic_cast<CDVControllerAttribute*>(created->GetAttribute()))
        ca->SetRefText(dlg.m_strRefText);
    ReselectOutdoorForSingleController(*system, created);
    return created;
}

// Works as the main controller's dialog does, except that the pipe belongs to the sub controller
// itself. It is taken from the target only when that is a sub controller, and no other device is
// written to.
CDevice* CMouseUI::RunSubControllerDialog(CDevice* target, int kind)
{
    CSystem* system = GetCurrentSystem();
    CDVSlaveUnitDlg dlg(m_view ? m_view->window() : nullptr);
    dlg.SetNewUnit(system->GetTypeName(), kind);
    dlg.m_pSystem = system;
    dlg.m_nMode = 0;
    if (Is(target, kDeviceTypeSubController)) {
        dlg.m_nMode = 1;
        if (const CDeviceAttribute* ta = target->GetAttribute()) {
            dlg.m_dPipeLength = ta->m_dPipeLength;
            dlg.m_nBends = ta->m_nBends;
        }
        if (auto* ta = dynamic_cast<CDVControllerAttribute*>(target->GetAttribute()))
            ta->GetRefText(dlg.m_strRefText);
    }
    if (m_view)
        m_view->EndExternalDrag();
    if (dlg.IsTypeUnavailable() || dlg.DoModal() != kIdOk)
        return nullptr;
    const QString model = dlg.GetModelName();
    // The dragged kind is used directly; the chosen model does not change it.
    CDevice* created = CreateDevice(system, target->GetParent(), kind, target->Rect(), model);
    if (CDeviceAttribute* a = created->GetAttribute()) {
        a->m_dPipeLength = dlg.m_dPipeLength;
        a->m_nBends = dlg.m_nBends;
        a->AssignAddresses(dlg.m_nAddress, model, -1, system->GetTypeName());
        a->SetModelName(model);
    }
    created->SetModel(model);
    if (auto* ca = dynamic_cast<CDVControllerAttribute*>(created->GetAttribute()))
        ca->SetRefText(dlg.m_strRefText);
    return created;
}

CDevice* CMouseUI::RunMultiDistributionDialog(CDevice* target, int kind)
{
    CSystem* system = GetCurrentSystem();
    CMultiDistributionDlg dlg(m_view ? m_view->window() : nullptr);
    dlg.SetNewUnit(system->GetTypeName(), kind);
    // On a pipe of its kind the dialog starts from that pipe's model; a copy,
    // since the dialog writes its choice into what it is given.
    std::unique_ptr<CDeviceAttribute> replaced;
    if (Is(target, kDeviceTypeRootBranch) && target->GetAttribute()) {
        replaced.reset(target->GetAttribute()->Clone());
        dlg.SetAttribute(replaced.get());
        dlg.m_nMode = 1;
        dlg.m_nReplace = 1;
    }
    if (m_view)
        m_view->EndExternalDrag();
    if (dlg.DoModal() != kIdOk)
        return nullptr;
    // The model chosen, as the other drops take theirs.
    QString model = dlg.GetModelName();
    // If the dialog returns no model, the first one the series has for this kind is used, so the
    // pipe does not depend on a choice having been made.
    if (model.isEmpty())
        GetFirstModelOfItemKind(system->GetTypeName(), kind, &model);
    CDevice* created = CreateDevice(system, target->GetParent(), kind, target->Rect(), QString());
    if (CDeviceAttribute* a = created->GetAttribute())
        a->SetModelName(model);
    created->SetModel(model);
    return created;
}

// Asks for a branch box and creates it in the target's place. Replacing a box starts from that
// box's own pipe, while any other target starts from the main pipe if there is one.
CDevice* CMouseUI::RunBranchBoxDialog(CDevice* target, int kind)
{
    CSystem* system = GetCurrentSystem();
    CBranchBoxDlg dlg(m_view ? m_view->window() : nullptr);
    dlg.m_pSystem = system;
    CDeviceAttribute* main = MainPipeAttribute(*system, target);
    if (Is(target, kDeviceTypeBranchBox)) {
        dlg.SetModel(QString(), 1);
        dlg.m_nMode = 1;
        dlg.m_pDevice = target;
        if (const CDeviceAttribute* ta = target->GetAttribute()) {
            dlg.m_dPipeLength = ta->m_dPipeLength;
            dlg.m_nBends = ta->m_nBends;
        }
    } else {
        dlg.SetModel(QString(), 0);
        dlg.m_nMode = 0;
        if (main) {
            dlg.m_dPipeLength = main->m_dPipeLength;
            dlg.m_nBends = main->m_nBends;
        }
    }
    if (m_view)
        m_view->EndExternalDrag();
    if (dlg.IsTypeUnavailable() || dlg.DoModal() != kIdOk)
        return nullptr;
    const QString model = dlg.GetModelName();
    CDevice* created = CreateDevice(system, target->GetParent(), kind, target->Rect(), model);
    if (CDeviceAttribute* a = created->GetAttribute()) {
        a->m_dPipeLength = dlg.m_dPipeLength;
        a->m_nBends = dlg.m_nBends;
        a->SetModelName(model);
    }
    // The main pipe gets the accepted values even when the dialog was filled from the replaced
    // box, so both carry the same length and bends.
    if (main) {
        main->m_dPipeLength = dlg.m_dPipeLength;
        main->m_nBends = dlg.m_nBends;
    }
    created->SetModel(model);
    if (CDeviceAttribute* a = created->GetAttribute())
        a->AssignAddresses(dlg.m_nAddress, model, 32, system->GetTypeName());
    // Only the series named exactly N, in either case, renumbers. The target is still in the tree
    // here, because OnDrop replaces it after this returns, so both boxes can be passed.
    if (system->GetTypeName().compare(QLatin1String("N"), Qt::CaseInsensitive) == 0)
        if (CAddressManager* manager = GetAddressManager())
            system->RenumberDroppedBranchBoxAddresses(*manager, created, target);
    return created;
}

// --- selection and frames ---

void CMouseUI::Select(CDevice* device)
{
    // Comes first because it empties m_current. A null device therefore simply clears the
    // selection.
    ClearSelection();
    m_current = device;
    if (device)
        device->SetSelected(1);
}

void CMouseUI::SelectRoot()
{
    CSystem* system = GetCurrentSystem();
    Select(system ? system->GetRoot() : nullptr);
    if (m_view)
        m_view->viewport()->update();
}

// Clears through the root of the current system and forgets m_current even if there is no system.
// It does not repaint; callers that need it do so themselves.
void CMouseUI::ClearSelection()
{
    if (CSystem* system = GetCurrentSystem())
        if (CDevice* root = system->GetRoot())
            root->ClearSelection();
    m_current = nullptr;
}

// Removes nothing: the flag only switches the painting from DrawSelection to DrawRemovalFrame,
// which draw at opposite values of it.
void CMouseUI::ShowRemovalFrame()
{
    m_removalPreview = 1;
    if (m_view)
        m_view->RefreshAfterEdit(0);
}

void CMouseUI::HideRemovalFrame()
{
    // m_current is kept, so the ordinary selection frame comes back with the refresh.
    m_removalPreview = 0;
    if (m_view)
        m_view->RefreshAfterEdit(0);
}

void CMouseUI::RemoveCurrent()
{
    CSystem* system = GetCurrentSystem();
    CDevice* device = m_current;
    // Forgotten before the removal, so nothing that runs meanwhile can reach the device through
    // m_current.
    m_current = nullptr;
    if (system && device)
        system->RemoveDevice(device, 1, 0, 0);
    ClearSelection();
    if (m_view)
        m_view->RefreshAfterEdit(0);
}

void CMouseUI::DrawSelection(QPainter& painter, CPoint offset)
{
    if (!m_current || m_removalPreview)
        return;
    const CRect r = m_current->GetConnectRect();
    painter.save();
    painter.setPen(QPen(QColor(0, 0, 255), 1));
    painter.setBrush(Qt::NoBrush);
    // Right and bottom lie just outside the rectangle, hence the -1. With a left of 100, a right
    // of 172 and an offset of 40, the frame runs from 60 to 131.
    const int l = r.left - offset.x, t = r.top - offset.y, rr = r.right - 1 - offset.x, b = r.bottom - 1 - offset.y;
    painter.drawLine(l, t, l, b);
    painter.drawLine(l, b, rr, b);
    painter.drawLine(rr, b, rr, t);
    painter.drawLine(rr, t, l, t);
    painter.restore();
}

// Frames what a removal concerns, and draws only while the preview flag is set and a device is
// selected.
void CMouseUI::DrawRemovalFrame(QPainter& painter, CPoint offset)
{
    if (!m_current || !m_removalPreview)
        return;
    CRect r = m_current->GetRect();
    // A device with exactly one used branch, no two-port connection and none of these type bits is
    // framed alone. For the rest the frame starts from the device's rectangle and is passed to
    // AddToExtent.
    if (m_current->HasTwoPortConnection() || m_current->CountUsedBranches() != 1
        || Is(m_current, 0x200 | 0x80 | 0x100 | 0x8000 | 0x40000 | 0x20000)) {
        // A copy, so that the device's own rectangle and the extent being built are separate
        // arguments.
        CRect own = r;
        m_current->AddToExtent(&own, &r);
    }
    r.left -= offset.x;
    r.right -= offset.x;
    r.top -= offset.y;
    r.bottom -= offset.y;
    CGraphicsContext gc(&painter);
    gc.DrawDottedFrame(r, 0, 0x0000FF);
}
