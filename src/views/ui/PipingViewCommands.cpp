/*
 * Binds numeric command ids to pairs of handlers: one acts on the current system or on the device
 * selected through the mouse object, the other sets the enabled and checked state. Handlers look
 * up the system and the selection when they run, so neither is held between calls. Display changes
 * recalculate the system before the viewport is repainted. The context menu selects at the click,
 * builds a menu tree according to the system's series, and passes the chosen id to OnCmdMsg.
 */
#include "views/ui/PipingViewWidget.h"

#include "app/CmdUI.h"
#include "calclib/interface/Corvalis.h"
#include "catalogue/OutDoorSpec.h"
#include "catalogue/SeriesPredicates.h"
#include "document/Project.h"
#include "document/ProjectDoc.h"
#include "framework/UiHooks.h"
#include "model/Device.h"
#include "model/DeviceTypeCode.h"
#include "reports/ui/ReportCommands.h"
#include "systems/System.h"
#include <QContextMenuEvent>
#include <QMenu>
#include "views/ui/MouseUI.h"

// The diagram editor's component and display commands.

namespace {

// True when the device's type shares at least one bit with the mask, so several types fit in one
// call; a null device matches none.
bool Is(const CDevice* d, int mask)
{
    return d && (d->GetDeviceType() & mask) != 0;
}

// Compares the whole type name, ignoring case: "lh" matches "LH", "LH2" does not. Without a system
// the name is null and matches none of the listed ones.
bool SameSeries(const CSystem* s, std::initializer_list<const char*> names)
{
    const QString t = s ? s->GetTypeName() : QString();
    for (const char* n : names)
        if (t.compare(QLatin1String(n), Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

// The kind test must come before the cast, which is valid only for an outdoor spec. A missing
// system, root or spec gives false.
bool CoolingOnly(CSystem* s)
{
    CDevice* root = s ? s->GetRoot() : nullptr;
    const CDeviceSpec* spec = root ? root->GetSpec() : nullptr;
    return spec && spec->GetSpecKind() == kSpecOutdoor && static_cast<const COutDoorSpec*>(spec)->m_coolingOnly == 1;
}

} // namespace

int CPipingViewWidget::SystemCount() const
{
    CProject* p = m_doc ? m_doc->GetCurrentProject() : nullptr;
    return p ? p->GetSystemCount() : 0;
}

void CPipingViewWidget::RegisterEditorCommands()
{
    // Captures only this, so the copies stored for several ids count the systems anew at each
    // update.
    auto systems = [this](CCmdUI& ui) { ui.Enable(SystemCount() > 0); };

    // --- components ---
    OnCommand(20099, [this](int) { m_mouse->InsertComponent(); });
    // The additional refrigerant charge, always in kilograms.
    OnCommand(20144, [this](int) {
        CSystem* s = CurrentSystem();
        if (!s || !s->GetRoot())
            return;
        double total = 0;
        const double charge = GetRefrigerantCharge(s->GetRoot(), &total);
        QuorMessageBox(QString::asprintf("The amount of additional refrigerant charge is %.1f kg.", charge),
                       kMbOk | kMbIconInformation);
    });
    OnUpdateUI(20144, systems);
    OnUpdateUI(20099, [this](CCmdUI& ui) {
        CDevice* d = m_mouse->GetCurrent();
        ui.Enable(d && !Is(d, kDeviceTypeEmpty | kDeviceTypePipe) && d->CanInsertComponent());
    });
    OnCommand(20081, [this](int) { RemoveComponent(); });
    OnUpdateUI(20081, [this](CCmdUI& ui) {
        CDevice* d = m_mouse->GetCurrent();
        // The test of d comes first: Is gives false for null, so !Is alone would let the call on d
        // through.
        ui.Enable(d && !SameSeries(CurrentSystem(), {"LH", "LF", "DOA"}) && !Is(d, kDeviceTypePipe) && d->CanRemove());
    });
    OnCommand(20262, [this](int) {
        CSystem* s = CurrentSystem();
        CDevice* d = m_mouse->GetCurrent();
        if (!s || !d)
            return;
        // Asked before anything changes, so any answer but OK leaves the connections alone and
        // skips the recalculation.
        if (QuorMessageBoxId(524, kMbOkCancel | kMbIconQuestion) != kIdOk)
            return;
        s->ReleaseTwoPortConnections(d);
        RefreshAfterEdit(1);
        s->Recalculate(d, 0);
        viewport()->update();
    });
    OnUpdateUI(20262, [this](CCmdUI& ui) {
        CSystem* s = CurrentSystem();
        CDevice* d = m_mouse->GetCurrent();
        ui.Enable(s && d && s->CanReleaseTwoPort(d));
    });
    OnCommand(20080, [this](int) { OpenComponentDialog(1); });
    OnUpdateUI(20080, [this](CCmdUI& ui) {
        CDevice* d = m_mouse->GetCurrent();
        bool on = d && !Is(d, kDeviceTypeEmpty | kDeviceTypeRootBranchEmpty | kDeviceTypePipe | kDeviceTypeCap | kDeviceTypeOutdoor)
                  && d->CanChange();
        // Agrees with the context menu, where indoor units of these two series go through noEdit
        // and lose 20080.
        if (on && SameSeries(CurrentSystem(), {"LH", "LF"}) && Is(d, kDeviceTypeIndoor))
            on = false;
        ui.Enable(on);
    });
    OnCommand(20088, [this](int) { OpenComponentDialog(2); });
    OnUpdateUI(20088, [this](CCmdUI& ui) {
        CDevice* d = m_mouse->GetCurrent();
        ui.Enable(d && d->HasDetail());
    });
    OnCommand(20125, [this](int) {
        m_doc->Undo();
        if (CSystem* s = CurrentSystem())
            s->Recalculate(nullptr, 1);
        // The selection is a raw pointer; it is dropped so that no later command uses a device the
        // undo may have replaced.
        m_mouse->ForgetCurrent();
        viewport()->update();
    });
    OnUpdateUI(20125, [this](CCmdUI& ui) { ui.Enable(m_doc && m_doc->CanUndo()); });

    // --- display switches ---
    // Every switch ends in the recalculation, Show Error Message and 20130
    // too: their setters lay the system out again, which sums the rated
    // capacities and loads the catalogue limits over the library's figures,
    // and one diagram must show one set of results.
    struct Toggle {
        int id;
        int (CSystem::*get)() const;
        void (CSystem::*set)(int);
    };
    // One row ties a command id to the getter and setter it flips; the loop below makes both
    // handlers from it.
    static const Toggle toggles[] = {
        {20083, &CSystem::GetShowUnitName, &CSystem::SetShowUnitName},
        {20084, &CSystem::GetShowUnitDescription, &CSystem::SetShowUnitDescription},
        {20237, &CSystem::GetShowGroup, &CSystem::SetShowGroup},
        {20085, &CSystem::GetShowPipeLength, &CSystem::SetShowPipeLength},
        {20086, &CSystem::GetShowPipeSize, &CSystem::SetShowPipeSize},
        {20114, &CSystem::GetShowPipeBends, &CSystem::SetShowPipeBends},
        {20138, &CSystem::GetShowErrorMessage, &CSystem::SetShowErrorMessage},
        {20130, &CSystem::GetOption20130, &CSystem::SetOption20130},
        {20111, &CSystem::GetShowDescriptionBox, &CSystem::SetShowDescriptionBox},
    };
    // The setter receives the opposite of the getter: 0 becomes 1, and any other value becomes 0.
    // The check mark reads the same getter.
    for (const Toggle& t : toggles) {
        OnCommand(t.id, [this, t](int) {
            CSystem* s = CurrentSystem();
            if (!s)
                return;
            (s->*t.set)((s->*t.get)() ? 0 : 1);
            s->Recalculate(nullptr, 1);
            viewport()->update();
        });
        OnUpdateUI(t.id, [this, t](CCmdUI& ui) {
            CSystem* s = CurrentSystem();
            ui.Enable(SystemCount() > 0 && s);
            ui.SetCheck(s && (s->*t.get)() ? 1 : 0);
        });
    }

    // The panel is the view's own: toggling it leaves the document alone.
    OnCommand(20112, [this](int) {
        // The flag flips even without a current system; only the recalculation needs one.
        SetCheckBoxShown(!m_checkBoxShown);
        if (CSystem* s = CurrentSystem())
            s->Recalculate(nullptr, 1);
        RefreshCheckBox();
        viewport()->update();
    });
    OnUpdateUI(20112, [this](CCmdUI& ui) {
        ui.Enable(SystemCount() > 0);
        ui.SetCheck(m_checkBoxShown ? 1 : 0);
    });

    // --- label modes: one at a time ---
    OnCommand({20101, 20102, 20110, 20221}, [this](int id) { SetLabelMode(id); });
    OnUpdateUI(20101, [this](CCmdUI& ui) {
        CSystem* s = CurrentSystem();
        ui.Enable(SystemCount() > 0 && s);
        ui.SetCheck(s && s->GetShowCapacityCooling() ? 1 : 0);
    });
    // Heating and combined capacities are disabled when the root's outdoor spec is cooling only;
    // the cooling label, 20101, stays available.
    for (int id : {20102, 20110}) {
        OnUpdateUI(id, [this, id](CCmdUI& ui) {
            CSystem* s = CurrentSystem();
            ui.Enable(SystemCount() > 0 && s && !CoolingOnly(s));
            ui.SetCheck(s && (id == 20102 ? s->GetShowCapacityHeating() : s->GetShowCapacityBoth()) ? 1 : 0);
        });
    }
    OnUpdateUI(20221, [this](CCmdUI& ui) {
        CSystem* s = CurrentSystem();
        // Addresses are withheld only when both conditions hold; a system passing the series test
        // with a network flag of 1 keeps the command.
        ui.Enable(SystemCount() > 0 && s && !(s->IsGuHuTuOrDlv() && s->GetNetworkFlag() == 0));
        ui.SetCheck(s && s->GetShowAddresses() ? 1 : 0);
    });
    for (int id : {20107, 20167})
        OnUpdateUI(id, systems);
    // The exports get a callback instead of a system, so they ask for the current one when needed
    // and receive null while there are no systems.
    report_commands::AddSystemExports(*this, [this] { return SystemCount() > 0 ? CurrentSystem() : nullptr; });
}

// All four flags start at 0 and only the one for id can become 1, so at most one label mode is on.
// With cooling shown, 20101 yields four zeros and turns labels off, while 20102 sets heating and
// clears cooling.
void CPipingViewWidget::SetLabelMode(int id)
{
    CSystem* s = CurrentSystem();
    if (!s)
        return;
    int cooling = 0, heating = 0, both = 0, addresses = 0;
    switch (id) {
    case 20101: cooling = s->GetShowCapacityCooling() ? 0 : 1; break;
    case 20102: heating = s->GetShowCapacityHeating() ? 0 : 1; break;
    case 20110: both = s->GetShowCapacityBoth() ? 0 : 1; break;
    // Of the four registered ids, only 20221 arrives here.
    default: addresses = s->GetShowAddresses() ? 0 : 1; break;
    }
    if (id == 20221) {
        s->SetShowCapacityHeating(heating);
        s->SetShowCapacityCooling(cooling);
        s->SetShowCapacityBoth(both);
    } else {
        s->SetShowCapacityCooling(cooling);
        s->SetShowCapacityHeating(heating);
        s->SetShowCapacityBoth(both);
    }
    s->SetShowAddresses(addresses);
    s->Recalculate(nullptr, 1);
    viewport()->update();
}

// The frame stays up while the question is open and is hidden after either answer. The undo
// snapshot is taken only on Yes and before the removal, so it holds the state with the component
// still in place. Nothing reads d once RemoveCurrent has run.
void CPipingViewWidget::RemoveComponent()
{
    CDevice* d = m_mouse->GetCurrent();
    if (!d)
        return;
    // The frame, the question and the removal change the current system alone.
    m_doc->BeginCurrentSystemEdit();
    m_mouse->ShowRemovalFrame();
    const int used = d->CountUsedBranches();
    // Chooses between two questions. Two used branches on a device that is neither indoor unit nor
    // cap give 151; one used branch gives 182, unless a two-port connection or one of the listed
    // type bits applies.
    const bool all = d->HasTwoPortConnection() || (used != 0 && used != 1 && !Is(d, kDeviceTypeIndoor | kDeviceTypeCap))
                     || Is(d, 0x80 | 0x100 | 0x200 | 0x20000 | 0x40000 | 0x8000);
    // No is the default button, so a hasty Enter removes nothing.
    const int answer = QuorMessageBoxId(all ? 151 : 182, kMbYesNo | kMbIconQuestion | kMbDefButton2);
    if (answer == kIdYes) {
        m_doc->SaveUndoSnapshot();
        m_mouse->RemoveCurrent();
    }
    m_mouse->HideRemovalFrame();
}

// An empty node means no menu, and contextMenuEvent then shows nothing. That is the result without
// a system or device, for a type outside the mask, or for a series no branch below accepts.
CMenuNode CPipingViewWidget::BuildContextMenu(CDevice* d) const
{
    CSystem* s = CurrentSystem();
    if (!s || !d)
        return CMenuNode();
    const int type = d->GetDeviceType();
    constexpr int kMenuTypes = 0x2 | 0x4 | 0x8 | 0x10 | 0x20 | 0x40 | 0x80 | 0x100 | 0x200 | 0x400 | 0x1000 | 0x4000
                               | 0x8000 | 0x10000 | 0x20000 | 0x40000;
    if (!(type & kMenuTypes))
        return CMenuNode();
    const CMenuNode main = CMenuNode::Load(128);
    const CMenuNode* found = main.At(4);
    if (!found)
        return CMenuNode();
    // Enabling works on a copy, since found is a pointer to const.
    CMenuNode menu = *found;
    auto standard = [&] {
        menu.Enable(20099, d->CanInsertComponent() != 0);
        menu.Enable(20080, d->CanChange() != 0 && !Is(d, kDeviceTypeCap));
        menu.Enable(20081, d->CanRemove() != 0);
        menu.Enable(20088, d->HasDetail() != 0);
    };
    // Detail is the one entry that may stay on: pipes pass true, empty places false, and LH or LF
    // indoor units whatever HasDetail reports.
    auto noEdit = [&](bool detail) {
        menu.Enable(20099, false);
        menu.Enable(20080, false);
        menu.Enable(20081, false);
        menu.Enable(20088, detail);
    };
    const QString series = s->GetTypeName();
    // Off by default; only the last branch of the Q3 family can turn it on again, so not for
    // pipes, empty places or joints.
    menu.Enable(20262, false);
    if (IsKFamilySeries(series) || SameSeries(s, {"GUHU", "TU", "DLV"})) {
        if (Is(d, kDeviceTypePipe))
            noEdit(true);
        else if (Is(d, kDeviceTypeEmpty))
            noEdit(false);
        else
            standard();
    } else if (IsQ3FamilySeries(series)) {
        if (Is(d, kDeviceTypePipe)) {
            noEdit(true);
        } else if (Is(d, kDeviceTypeEmpty)) {
            noEdit(false);
        } else if (Is(d, kDeviceTypeJoint)) {
            standard();
            // Overrides the 20080 state set by standard: a joint may be changed only when the
            // root's first child is a water box. No root, no children or an empty array all count
            // as no.
            CDevice* root = s->GetRoot();
            CDeviceArray* rc = root && root->HasChildren() ? root->GetChildren() : nullptr;
            const bool wbc = rc && !rc->empty() && Is(rc->front(), kDeviceTypeWaterBox);
            menu.Enable(20080, wbc && d->CanChange());
        } else {
            standard();
            menu.Enable(20262, s->CanReleaseTwoPort(d) != 0);
        }
    } else if (SameSeries(s, {"DOA"})) {
        menu.Enable(20099, false);
        menu.Enable(20081, false);
        menu.Enable(20080, Is(d, 0x200 | kDeviceTypeIndoor));
        menu.Enable(20088, d->HasDetail() != 0);
    } else if (SameSeries(s, {"LH", "LF"})) {
        if (Is(d, kDeviceTypePipe))
            noEdit(true);
        else if (Is(d, kDeviceTypeEmpty))
            noEdit(false);
        else if (Is(d, kDeviceTypeIndoor))
            noEdit(d->HasDetail() != 0);
        else
            standard();
    } else {
        return CMenuNode();
    }
    menu.Enable(20125, m_doc && m_doc->CanUndo());
    return menu;
}

void CPipingViewWidget::contextMenuEvent(QContextMenuEvent* event)
{
    CSystem* s = CurrentSystem();
    if (!s)
        return;
    // Maps the event position into the viewport and adds the scroll to get diagram coordinates: x
    // 30 with a scroll of 200 becomes 230.
    const QPoint c = viewport()->mapFrom(this, event->pos());
    const CPoint p(c.x() + ScrollOffset().x, c.y() + ScrollOffset().y);
    // Must run before GetCurrent, so that the menu is built for the device at this click; the
    // command handlers later read the same selection.
    m_mouse->OnRButtonDown(0, p);
    CDevice* d = m_mouse->GetCurrent();
    const CMenuNode node = BuildContextMenu(d);
    if (node.Count() == 0)
        return;
    s->SetCommandTarget(d);
    QMenu menu(this);
    node.FillMenu(&menu, nullptr);
    // exec blocks until the menu closes and returns null when it is dismissed. An action whose
    // data is not a positive number sends no command.
    if (QAction* chosen = menu.exec(event->globalPos())) {
        bool ok = false;
        const int id = chosen->data().toInt(&ok);
        if (ok && id > 0)
            OnCmdMsg(id);
    }
}
