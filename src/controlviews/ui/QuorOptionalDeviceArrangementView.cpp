/*
 * Shows a project's controllers and groups on a sheet and turns drops, mark clicks and commands
 * into changes of the project. Objects coming from the sheet are first matched to the project's
 * own by id or group name; a change is then validated, with a refusal thrown as CQuorError, and
 * made in the model. RebuildSheet tidies the model and fills the sheet anew, while
 * WriteAddressTexts walks the same lists in the same order and rewrites just the addresses. On
 * activation the address pools are set up again from the addresses the project already uses.
 */
#include "controlviews/ui/QuorOptionalDeviceArrangementView.h"
#include <QClipboard>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPainter>
#include <QResizeEvent>
#include <QScreen>
#include <QVBoxLayout>
#include "app/CmdUI.h"
#include "services/FileNameRequest.h"
#include "services/QuorError.h"
#include "services/QuorPipingApp.h"
#include "app/ui/DialogPlacement.h"
#include "services/WindowPlacement.h"
#include "catalogue/CatalogueArea.h"
#include "catalogue/ControlColumns.h"
#include "catalogue/RemoteControllerSpec.h"
#include "catalogue/GeneralSpecCatalogue.h"
#include "control/AddressManager.h"
#include "control/Aerwyn.h"
#include "control/DCMC.h"
#include "control/Group.h"
#include "control/ILMap.h"
#include "control/RemoteController.h"
#include "control/SystemController.h"
#include "control/VXC.h"
#include "controlviews/ui/ControllerToolbox.h"
#include "controlviews/ui/DescriptionBoxDlg.h"
#include "services/ToolWindowSettings.h"
#include "document/Project.h"
#include "document/ProjectDoc.h"
#include "framework/SafeFormat.h"
#include "framework/SaveFile.h"
#include "reports/ExportFile.h"
#include "document/ProjectProperty.h"
#include "framework/Exceptions.h"
#include "framework/StringTable.h"
#include "model/IndoorDevice.h"
#include "systems/System.h"

namespace {

// The table has no message for this limit; ours is shaped like 194.
constexpr UINT kDcmcLimitText = 99194;


// Keeps the order of the entries, because WriteAddressTexts uses the position in this list as the
// unit's index within its block. With entries 0 and 2 placed and entry 1 not, they get the indexes
// 0 and 1.
std::vector<CIndoorDevice*> PlacedMembers(const CGroup* group)
{
    std::vector<CIndoorDevice*> out;
    for (const auto& entry : group->m_units)
        if (entry && entry->m_pIndoor && entry->m_pIndoor->IsPlaced())
            out.push_back(entry->m_pIndoor);
    return out;
}

} // namespace

// ----------------------------------------------------------------- listeners ---

int CQuorOptionalDeviceArrangementView::CMyWinMessageListener::OnWindowNotice(QObject* window, int code, int, int)
{
    // Code 2 counts just when it comes from the view's own toolbox, so a notice from another
    // window doesn't store a placement.
    if (code == 2 && window && window == static_cast<QObject*>(m_view->m_toolbox.get()))
        m_view->SaveToolboxPlacement();
    return 0;
}

void CQuorOptionalDeviceArrangementView::CSpreadUIListener::OnSystemControllerDropped(CGeneralSpec* spec,
                                                                                     CSystemController*)
{
    m_view->DropSystemController(spec);
}

void CQuorOptionalDeviceArrangementView::CSpreadUIListener::OnDcmcDropped(CGeneralSpec* spec, CDCMC*)
{
    m_view->DropDcmc(spec);
}

void CQuorOptionalDeviceArrangementView::CSpreadUIListener::OnAerwynDropped(CGeneralSpec* spec, CAerwyn*)
{
    m_view->DropAerwyn(spec);
}

void CQuorOptionalDeviceArrangementView::CSpreadUIListener::OnRemoteControllerDropped(CGeneralSpec* spec, CGroup* group)
{
    m_view->DropRemoteController(spec, group);
}

void CQuorOptionalDeviceArrangementView::CSpreadUIListener::OnRemoteControllerDroppedOnHeader(CGeneralSpec* spec)
{
    m_view->DropRemoteControllerOnHeader(spec);
}

void CQuorOptionalDeviceArrangementView::CSpreadUIListener::OnInterfaceDropped(CGeneralSpec* spec, CSystemController*)
{
    m_view->DropInterface(spec);
}

void CQuorOptionalDeviceArrangementView::CSpreadUIListener::OnVxcDropped(CGeneralSpec* spec, CGroup* group)
{
    m_view->DropVxc(spec, group);
}

void CQuorOptionalDeviceArrangementView::CSpreadUIListener::OnSystemControllerMarkClicked(
    CGroup* group, CSystemController* controller, int wasTicked)
{
    try {
        // The model goes first: SetSystemControllerMark throws on a refusal, and the sheet's mark
        // then stays as it was. wasTicked is the state before the click, so a ticked mark asks for
        // 0.
        m_view->SetSystemControllerMark(group, controller, wasTicked ? 0 : 1);
        m_view->m_sheet->SetSystemControllerLink(group, controller, wasTicked ? 0 : 1);
    } catch (const std::exception& e) {
        ReportException(e);
    }
}

void CQuorOptionalDeviceArrangementView::CSpreadUIListener::OnAerwynMarkClicked(CGroup* group, CIndoorDevice* unit,
                                                                               CAerwyn* aerwyn, int wasTicked)
{
    try {
        const int on = wasTicked ? 0 : 1;
        CGroup* real = m_view->FindGroup(group);
        // An item naming a group is linked to whole groups, one without a group name to single
        // units. The group keeps the first kind through AddAerwyn, the unit's entry keeps the
        // second in m_pAerwyn.
        if (aerwyn->HasGroupName()) {
            m_view->SetAerwynGroupMark(group, aerwyn, on);
            // The same conditions under which SetAerwynGroupMark returns without a change. Without
            // this test the sheet would show a mark that the model doesn't hold.
            if (real && !m_view->GetProject()->IsAerwynGroup(real) && !real->HasAirToWaterUnit()
                && !real->HasCloseControlUnit())
                m_view->m_sheet->SetAerwynGroupLink(group, aerwyn, on);
            return;
        }
        m_view->SetAerwynInterlock(group, unit, aerwyn, on);
        if (!real)
            return;
        // The unit's marks are set again from the model: its row is emptied, then the link its
        // entry now holds is marked. When a tick moves the unit from one Aerwyn item to another,
        // the old mark disappears this way.
        for (const auto& entry : real->m_units) {
            if (!entry->m_pIndoor || !entry->m_pIndoor->GetUniqueId().IsEqual(unit->GetUniqueId())
                || !entry->m_pIndoor->AcceptsLocalRemoteController())
                continue;
            m_view->m_sheet->ClearAerwynUnitLinks(group, entry->m_pIndoor);
            if (entry->m_pAerwyn)
                m_view->m_sheet->SetAerwynUnitLink(group, entry->m_pIndoor, entry->m_pAerwyn, 1);
        }
    } catch (const std::exception& e) {
        ReportException(e);
    }
}

// Passes the verdict through and keeps the text of the first code for a refusal. m_refusal is
// emptied first, so an earlier reason can't stay for a later drop; a refusal without codes leaves
// it empty.
int CQuorOptionalDeviceArrangementView::CSpreadUIListener::Answer(int refused, const std::vector<int>& codes)
{
    m_refusal.clear();
    if (refused && !codes.empty())
        m_refusal = CProject::GetErrorText(codes.front());
    return refused;
}

int CQuorOptionalDeviceArrangementView::CSpreadUIListener::CanDropSystemController(CGeneralSpec* spec)
{
    std::vector<int> codes;
    // The catalogue's record is preferred; if the catalogue has none by this model name, the
    // dragged spec itself is checked.
    const CGeneralSpec* record = GetGeneralSpecCatalogue()->FindSystemControllerSpec(spec->GetModelName());
    if (!m_view->GetProject())
        return Answer(1, codes);
    return Answer(m_view->GetProject()->ValidateCentralControllerCount(record ? record : spec, 1, codes), codes);
}

int CQuorOptionalDeviceArrangementView::CSpreadUIListener::CanDropRemoteController(CGeneralSpec* spec, CGroup* group)
{
    std::vector<int> codes;
    CGroup* real = m_view->FindGroup(group);
    const CRemoteControllerSpec* record = GetGeneralSpecCatalogue()->FindRemoteControllerSpec(spec->GetModelName());
    // Without a matching group or a catalogue record there is nothing to check against, so the
    // drop is refused, and without a reason text because codes is empty.
    if (!real || !record || !m_view->GetProject())
        return Answer(1, codes);
    return Answer(m_view->GetProject()->ValidateGroupRemoteControllers(record, real, 1, codes), codes);
}

int CQuorOptionalDeviceArrangementView::CSpreadUIListener::CanDropAerwyn(CGeneralSpec* spec)
{
    std::vector<int> codes;
    // The validation takes an item and not a spec, so a temporary one is built; it is gone when
    // the check returns.
    CAerwyn item(spec);
    if (!m_view->GetProject())
        return Answer(1, codes);
    return Answer(m_view->GetProject()->ValidateUnitCount(&item, 1, codes), codes);
}

int CQuorOptionalDeviceArrangementView::CSpreadUIListener::CanDropInterface(CGeneralSpec* spec)
{
    std::vector<int> codes;
    CSystemController item(spec);
    if (!m_view->GetProject())
        return Answer(1, codes);
    return Answer(m_view->GetProject()->ValidateOwnController(&item, 1, codes), codes);
}

int CQuorOptionalDeviceArrangementView::CSpreadUIListener::CanDropVxc(CGeneralSpec* spec, CGroup* group)
{
    std::vector<int> codes;
    CGroup* real = m_view->FindGroup(group);
    if (!real || !m_view->GetProject())
        return Answer(1, codes);
    return Answer(m_view->GetProject()->CountVxcPlacementFaults(spec, real, 1, codes), codes);
}

// ---------------------------------------------------------------------- view ---

CQuorOptionalDeviceArrangementView::CQuorOptionalDeviceArrangementView(CQuorProjectDoc* doc, QWidget* parent)
    : QWidget(parent), m_doc(doc), m_messageListener(this), m_sheetListener(this)
{
    setObjectName(QStringLiteral("dlg101"));
    m_sheet = new CODAViewFpSpread(this);
    m_sheet->setObjectName(QStringLiteral("ctl1123"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_sheet);
    m_toolbox = std::make_unique<CControllerToolbox>(this);
    m_descriptionBox = std::make_unique<CDescriptionBoxDlg>(this);
    m_toolbox->SetDropSource(&m_dropSource);
    m_toolbox->SetListener(&m_messageListener);
    m_sheet->SetListener(&m_sheetListener);
    m_sheet->SetDropSource(&m_dropSource);
    // Keeps the flag in step when the box is closed from its own side. Otherwise command 20201
    // would first try to hide a box that is already gone.
    m_descriptionBox->SetOnClosed([this] { m_descriptionBoxShown = 0; });
    if (CQuorPipingApp* app = QuorApp()) {
        // v goes back to 1 before each query, so one answer can't carry over to the next. When a
        // query returns false, the member keeps its own default.
        int v = 1;
        if (app->GetDisplayUnitName(&v))
            m_showUnitName = v;
        v = 1;
        if (app->GetDisplayUnitDescription(&v))
            m_showUnitDescription = v;
        v = 1;
        if (app->GetDisplayUnitAddress(&v))
            m_showUnitAddress = v;
    }
    // The double click edits what its first click selected.
    connect(m_sheet, &CFpspread::cellDoubleClicked, this, [this](int, int) { EditActiveItem(kModeDetail); });
    connect(m_sheet, &CFpspread::contextMenuAt, this, [this](const QPoint& global) { ShowContextMenu(global); });
    RegisterCommands();
}

CQuorOptionalDeviceArrangementView::~CQuorOptionalDeviceArrangementView()
{
    // The toolbox tells its listener when it goes; the view is going too.
    // The legend box keeps its place for the next control view, also when
    // the main window closes while this one is shown.
    SaveDescriptionBoxPlacement();
    m_toolbox->SetListener(nullptr);
    // Destroyed here, while the listener objects and flags they refer to still exist.
    m_descriptionBox.reset();
    m_toolbox.reset();
}

CProject* CQuorOptionalDeviceArrangementView::GetProject() const
{
    // Null covers both a missing document and a document without a current project, so callers
    // need a single test.
    return m_doc ? m_doc->GetCurrentProject() : nullptr;
}

void CQuorOptionalDeviceArrangementView::RegisterCommands()
{
    OnCommand(20210, [this](int) { OnSetAddress(); });
    OnCommand(20188, [this](int) { OnExportImage(); });
    OnUpdateUI(20188, [](CCmdUI& ui) { ui.Enable(true); });
    OnCommand(20190, [this](int) { OnCopyToClipboard(); });
    OnCommand(20160, [this](int) { OnResetAddress(); });
    OnCommand(20211, [this](int) {
        // The flag is kept in the view as well as handed to the sheet, because RebuildSheet
        // applies it again after filling the sheet.
        m_showUnitName = m_showUnitName ? 0 : 1;
        m_sheet->SetShowUnitName(m_showUnitName);
    });
    OnCommand(20212, [this](int) {
        m_showUnitDescription = m_showUnitDescription ? 0 : 1;
        m_sheet->SetShowUnitDescription(m_showUnitDescription);
    });
    OnCommand(20213, [this](int) {
        m_showUnitAddress = m_showUnitAddress ? 0 : 1;
        m_sheet->SetShowUnitAddress(m_showUnitAddress);
    });
    OnUpdateUI(20211, [this](CCmdUI& ui) {
        ui.Enable(true);
        ui.SetCheck(m_showUnitName);
    });
    OnUpdateUI(20212, [this](CCmdUI& ui) {
        ui.Enable(true);
        ui.SetCheck(m_showUnitDescription);
    });
    OnUpdateUI(20213, [this](CCmdUI& ui) {
        ui.Enable(true);
        ui.SetCheck(m_showUnitAddress);
    });
    OnCommand(20201, [this](int) {
        m_descriptionBoxShown = m_descriptionBoxShown ? 0 : 1;
        m_descriptionBox->setVisible(m_descriptionBoxShown != 0);
    });
    OnUpdateUI(20201, [this](CCmdUI& ui) { ui.SetCheck(m_descriptionBoxShown); });
    OnCommand(20186, [this](int) { OnExportPdf(); });

    OnCommand(20155, [this](int) { EditActiveItem(kModeChange); });
    OnCommand(20157, [this](int) { EditActiveItem(kModeDetail); });
    OnCommand(20156, [this](int) { OnRemove(); });
    // The three edit commands share one rule, CanEditActiveItem, which gets the code paired with
    // the command id here.
    const std::pair<int, int> edits[] = {{20155, kEditChange}, {20157, kEditDetail}, {20156, kEditRemove}};
    for (const auto& [id, command] : edits) {
        // command is captured with an initialiser, because a structured binding can't be captured
        // by name before C++20.
        OnUpdateUI(id, [this, command = command](CCmdUI& ui) {
            // An exception is reported here instead of leaving through the code that asks for the
            // command's state.
            try {
                ui.Enable(CanEditActiveItem(command) != 0);
            } catch (const std::exception& e) {
                ReportException(e);
            }
        });
    }
    OnCommand(20355, [this](int) { OnSelectAllGroup(); });
    OnUpdateUI(20355, [this](CCmdUI& ui) { ui.Enable(CanSelectAllGroup()); });
    // One handler serves all six ids; the id handed on tells OnAllDelete and IsAllDeleteEnabled
    // which command is meant.
    OnCommand({20323, 20324, 20326, 20327, 20329, 20364}, [this](int id) { OnAllDelete(id); });
    OnUpdateUI({20323, 20324, 20326, 20327, 20329, 20364},
               [this](CCmdUI& ui) { ui.Enable(IsAllDeleteEnabled(ui.GetId())); });
}

void CQuorOptionalDeviceArrangementView::OnInitialUpdate()
{
    // A second call does nothing, so the specs aren't added to the sheet's categories twice. The
    // flag also tells SaveDescriptionBoxPlacement that the box has been given a place.
    if (m_initialised)
        return;
    m_initialised = true;
    m_sheet->SetDropSource(&m_dropSource);
    const CGeneralSpecCatalogue* c = GetGeneralSpecCatalogue();
    // Without a document or its property object 50 is taken. Aerwyn specs for a different
    // frequency aren't added to category 3.
    const int frequency = m_doc && m_doc->GetProjectProperty() ? m_doc->GetProjectProperty()->m_frequency : 50;
    for (int i = 0; i < c->GetSystemControllerCount(); ++i)
        m_sheet->AddCategorySpec(1, c->GetSystemController(i));
    for (int i = 0; i < c->GetRemoteControllerCount(); ++i)
        m_sheet->AddCategorySpec(2, c->GetRemoteController(i));
    for (int i = 0; i < c->GetAerwynCount(); ++i)
        if (c->GetAerwyn(i)->GetFrequency() == frequency)
            m_sheet->AddCategorySpec(3, c->GetAerwyn(i));
    for (int i = 0; i < c->GetPiAiDidoCount(); ++i)
        m_sheet->AddCategorySpec(4, c->GetPiAiDido(i));
    m_toolbox->UpdateForProject(GetProject());
    CWindowPlacement placement;
    QWidget* top = window();
    // A stored placement is tried first. The corner position below is the fallback when there is
    // no application object, nothing is stored or the placement can't be applied.
    if ((!QuorApp() || !QuorApp()->GetControllerToolboxPlacement(&placement)
         || !ApplyPlacementToWindow(m_toolbox.get(), placement, true))
        && top) {
        // By its frame, not its client area: the title bar and borders
        // would otherwise stand past the main window's corner.
        const QRect frame = top->frameGeometry();
        const QSize outer = WindowFrameRect(m_toolbox.get()).size();
        // QRect::right() is the last pixel inside the frame, hence the + 1. A frame starting at
        // 100 and 800 wide has right() = 899; a toolbox 300 wide then starts at 600 and ends flush
        // with it.
        const int x = frame.right() + 1 - outer.width();
        // At least 50, so a tall toolbox doesn't start too high: with bottom() = 599 and a height
        // of 580 the sum gives 20, which becomes 50.
        const int y = std::max(50, frame.bottom() + 1 - outer.height());
        MoveWindowFrameTo(m_toolbox.get(), QPoint(x, y));
    }
    // Where the user left it, as the toolbox; never placed, at the main
    // window's right edge, level with this view's top (its title bar must
    // stay on the screen to be dragged).
    CWindowPlacement boxPlace;
    if ((!QuorApp() || !GetDescriptionBoxPlacement(&boxPlace)
         || !ApplyPlacementToWindow(m_descriptionBox.get(), boxPlace, true))
        && top) {
        const int outer = WindowFrameRect(m_descriptionBox.get()).width();
        MoveWindowFrameTo(m_descriptionBox.get(),
                          QPoint(top->frameGeometry().right() + 1 - outer, mapToGlobal(QPoint(0, 0)).y()));
    }
    m_descriptionBox->show();
    RebuildSheet();
}

void CQuorOptionalDeviceArrangementView::OnUpdate(CObject*)
{
    RebuildSheet();
    // The address commands reach this view wherever the focus is: the pools
    // follow a control system picked in the list above without waiting for
    // the next activation.
    if (GetProject() != m_poolsOf)
        OnActivateView();
}

// Fills the sheet again from the project. The scroll position is read before the fill and put back
// after FinishLayout, when the new rows exist. The three display settings follow at the end, so
// that they act on the newly filled cells. Without a project the sheet stays as it is.
void CQuorOptionalDeviceArrangementView::RebuildSheet()
{
    CProject* project = GetProject();
    if (!project)
        return;
    m_sheet->setUpdatesEnabled(false);
    CODAViewFpSpread::ScrollPosition position;
    m_sheet->SaveScrollPosition(&position);
    // Has to come before the fill: it reorders the project's lists and removes groups, and
    // WriteAddressTexts later relies on the sheet having the same order as those lists.
    TidyControlModel();
    FillSheet();
    m_sheet->FinishLayout();
    m_sheet->RestoreScrollPosition(position);
    m_sheet->SetShowUnitName(m_showUnitName);
    m_sheet->SetShowUnitDescription(m_showUnitDescription);
    m_sheet->SetShowUnitAddress(m_showUnitAddress);
    m_sheet->setUpdatesEnabled(true);
    // The toolbox is updated when the document carries this flag, not on each rebuild. Clearing
    // the flag keeps the next rebuild from repeating the update.
    if (m_doc && (m_doc->GetChangeFlags() & 0x10000) && m_doc->GetProjectCount() > 0) {
        m_doc->ClearChangeFlags(0x10000);
        m_toolbox->UpdateForProject(project);
    }
}

void CQuorOptionalDeviceArrangementView::TidyControlModel()
{
    CProject* project = GetProject();
    if (!project)
        return;
    // Ventilation units naming a group go behind the others, each part in order.
    std::vector<CAerwyn*> named;
    // Noted before the list is taken apart. These plain pointers stay valid below, since the
    // objects change hands by unique_ptr and keep their addresses.
    for (CAerwyn* a : project->m_aerwyns)
        if (a->HasGroupName())
            named.push_back(a);
    {
        std::vector<std::unique_ptr<CAerwyn>> all;
        while (!project->m_aerwyns.empty())
            all.push_back(project->m_aerwyns.take(0));
        // The first pass moves back the items without a group name, the second whatever is left;
        // items already moved are null by then, which is what the test for a catches. With n for
        // named and u for unnamed, n1 u1 n2 u2 becomes u1 u2 n1 n2.
        for (auto& a : all)
            if (!a->HasGroupName())
                project->m_aerwyns.push_back(std::move(a));
        for (auto& a : all)
            if (a)
                project->m_aerwyns.push_back(std::move(a));
    }
    // Their groups, each once, move to the end of the group list.
    std::vector<QString> noted;
    for (CAerwyn* a : named) {
        CGroup* g = project->GetGroupOfAerwyn(a);
        if (g && std::find(noted.begin(), noted.end(), g->GetName()) == noted.end())
            noted.push_back(g->GetName());
    }
    // Names are noted rather than indexes, because a move shifts the groups behind it. A, B, C
    // with A noted becomes B, C, A. Without the break the inner loop would meet the moved group
    // again at the end.
    for (const QString& name : noted) {
        for (int i = 0; i < project->GetGroupCount(); ++i) {
            if (project->GetGroup(i)->GetName() == name) {
                project->m_groups.push_back(project->m_groups.take(size_t(i)));
                break;
            }
        }
    }
    // Groups without entries that no ventilation unit names go.
    std::vector<QString> empty;
    for (int i = 0; i < project->GetGroupCount(); ++i) {
        CGroup* g = project->GetGroup(i);
        if (!project->IsAerwynGroup(g) && g->MemberCount() == 0)
            empty.push_back(g->GetName());
    }
    // Collected first and erased by name afterwards, so the list isn't changed while it is being
    // scanned.
    for (const QString& name : empty) {
        for (int i = 0; i < project->GetGroupCount(); ++i) {
            if (project->GetGroup(i)->GetName() == name) {
                project->m_groups.erase(size_t(i));
                break;
            }
        }
    }
}

void CQuorOptionalDeviceArrangementView::FillSheet()
{
    m_sheet->FillFrom(m_doc, *GetProject());
}

// Walks the sheet's cells and the project's lists side by side without comparing ids, so both must
// still have the order and the groups of the last fill. With blank 1 the address texts are
// emptied, with 0 they show the model's present addresses. A walk ends when the sheet has no
// further cell.
void CQuorOptionalDeviceArrangementView::WriteAddressTexts(int blank)
{
    CProject* project = GetProject();
    if (!project)
        return;
    CODAViewFpSpread& s = *m_sheet;
    CSheetCell cell;
    if (s.GetFirstSystemControllerCell(&cell)) {
        for (CSystemController* c : project->m_systemControllers) {
            s.UpdateSystemControllerTexts(c, cell, blank);
            if (!s.GetNextSystemControllerCell(&cell))
                break;
        }
    }
    if (s.GetFirstAerwynCell(&cell)) {
        for (CAerwyn* a : project->m_aerwyns) {
            s.UpdateAerwynTexts(a, cell, blank);
            if (!s.GetNextAerwynCell(&cell))
                break;
        }
    }
    if (s.GetFirstDcmcCell(&cell)) {
        for (CDCMC* d : project->m_dcmcs) {
            s.UpdateDcmcTexts(d, cell, blank);
            if (!s.GetNextDcmcCell(&cell))
                break;
        }
    }
    if (project->GetOwnController() && s.GetFirstInterfaceCell(&cell))
        s.UpdateInterfaceTexts(project->GetOwnController(), cell, blank);
    CSheetCell block;
    bool first = true;
    for (int i = 0; i < project->GetGroupCount(); ++i) {
        CGroup* g = project->GetGroup(i);
        // Such a group has no block on the sheet. It must be skipped before the step to the next
        // block, or the addresses of the groups after it would go into the wrong blocks.
        if (g->GetConnectedUnitCount() == 0 && !project->IsAerwynGroup(g))
            continue;
        // The first shown group takes the first block, later ones the next. A flag is used instead
        // of i == 0, because group 0 may be one that was skipped.
        if (first ? !s.GetFirstBlockCell(&block) : !s.GetNextBlockCell(&block))
            break;
        first = false;
        CSheetCell out;
        int k = 0;
        for (CIndoorDevice* u : PlacedMembers(g))
            s.UpdateIndoorUnitTexts(u, block, &out, k++, blank);
        // j counts single rows from the top of the block, while k above counts units, which stand
        // three rows apart.
        int j = 0;
        for (const auto& rc : g->m_remoteControllers)
            s.UpdateRemoteControllerTexts(rc.get(), block, &out, j++, blank);
        for (const auto& v : g->m_vxcs)
            s.UpdateVxcTexts(v.get(), block, &out, 0, blank);
    }
}

void CQuorOptionalDeviceArrangementView::RefreshSheet()
{
    WriteAddressTexts(0);
}

void CQuorOptionalDeviceArrangementView::OnSetAddress()
{
    if (!m_doc)
        return;
    std::vector<int> codes;
    const int ok = m_doc->SetAddresses(codes);
    if (!ok && !codes.empty()) {
        // The assignment may have set some addresses: show the error, then
        // the labels as the model holds them.
        if (std::unique_ptr<CQuorError> error = CProject::CreateErrorFromCode(codes.front()))
            ReportException(*error);
    }
    WriteAddressTexts(0);
}

void CQuorOptionalDeviceArrangementView::OnResetAddress()
{
    CProject* project = GetProject();
    if (!m_doc || !project)
        return;
    // The document resets its addresses first; the loops after it set the control items of the
    // current project to -1, the value that OnActivateView treats as no address.
    m_doc->ResetAddresses();
    for (CSystemController* c : project->m_systemControllers)
        c->AssignAddresses(-1);
    for (CAerwyn* a : project->m_aerwyns)
        a->AssignAddresses(-1);
    for (CDCMC* d : project->m_dcmcs)
        d->SetAddress(0, -1);
    if (CSystemController* own = project->GetOwnController())
        own->SetAddress(0, -1);
    for (int i = 0; i < project->GetGroupCount(); ++i) {
        for (const auto& rc : project->GetGroup(i)->m_remoteControllers)
            rc->AssignAddresses(-1);
        for (const auto& v : project->GetGroup(i)->m_vxcs)
            v->AssignAddresses(-1);
    }
    WriteAddressTexts(1);
}

namespace {

// Passes addresses on to the manager and remembers the highest one per kind, which OnActivateView
// needs at the end to advance the pools. -1 in highest means that nothing was reserved for that
// kind.
struct PoolReservations {
    CAddressManager* manager;
    int highest[5] = {-1, -1, -1, -1, -1};
    // The kinds are the single bits 1, 2, 4, 8 and 16, mapped to the slots 0 to 4. Another value
    // would share slot 4 with 16, so callers have to keep to these five.
    static int Slot(int kind) { return kind == 1 ? 0 : kind == 2 ? 1 : kind == 4 ? 2 : kind == 8 ? 3 : 4; }
    void Reserve(int kind, int address)
    {
        // Negative addresses are dropped here, which is why some callers can pass GetAddress(0)
        // without testing for -1 first.
        if (address < 0)
            return;
        manager->ReserveAddress(kind, address);
        highest[Slot(kind)] = std::max(highest[Slot(kind)], address);
    }
};

bool TypeIs(const CSystem* system, const char* name)
{
    return system && system->GetTypeName().compare(QLatin1String(name), Qt::CaseInsensitive) == 0;
}

// Visits the tree below device but not device itself; the root's own addresses are reserved by the
// caller. A child that has no address or no matching type reserves nothing, but its children are
// still visited.
void ReserveBelow(CDevice* device, bool nSystem, PoolReservations& pools)
{
    const CDeviceArray* children = device ? device->GetChildren() : nullptr;
    if (!children)
        return;
    for (CDevice* child : *children) {
        if (!child)
            continue;
        const int type = child->GetDeviceType();
        // 0 means that nothing is reserved for this type. The test for kind 2 comes first, so a
        // type with bits from both tests counts as 2. The bit 0x8000 leads to kind 1 just in an
        // "N" system.
        int kind = 0;
        if (type & (0x80 | 0x100 | 0x200 | 0x20000 | 0x40000))
            kind = 2;
        else if (type & 0x8)
            kind = 1;
        else if (nSystem && (type & 0x8000))
            kind = 1;
        // The first address speaks for the whole device: when it is -1, the others aren't looked
        // at.
        if (kind && child->GetAddress(0) != -1)
            for (int i = 0; i < child->GetAddressCount(); ++i)
                pools.Reserve(kind, child->GetAddress(i));
        ReserveBelow(child, nSystem, pools);
    }
}

} // namespace

// Makes the address pools match the current project. The reset has to come first, since it would
// undo reservations made before it; then the addresses in use are reserved, and the pools are
// advanced at the end, when the highest ones are known.
void CQuorOptionalDeviceArrangementView::OnActivateView()
{
    CProject* project = GetProject();
    CAddressManager* manager = GetAddressManager();
    if (!project || !manager)
        return;
    // Noted so that OnUpdate can tell when the current project has changed. It is set after the
    // null tests, so if there is no manager the next update tries again.
    m_poolsOf = project;
    manager->ResetPools();
    PoolReservations pools{manager};
    for (int i = 0; i < project->GetSystemCount(); ++i) {
        CSystem* system = project->GetSystem(i);
        CDevice* root = system ? system->GetRoot() : nullptr;
        if (!root)
            continue;
        if (root->GetAddress(0) != -1)
            for (int a = 0; a < root->GetAddressCount(); ++a)
                pools.Reserve(TypeIs(system, "TU") ? 1 : 2, root->GetAddress(a));
        ReserveBelow(root, TypeIs(system, "N"), pools);
    }
    for (CAerwyn* a : project->m_aerwyns)
        if (a->GetAddress(0) != -1)
            for (int i = 0; i < a->m_addresses.GetSize(); ++i)
                pools.Reserve(1, a->GetAddress(i));
    // The same test as in WriteAddressTexts: remote controllers and VXC items of a group without a
    // block on the sheet reserve nothing.
    auto shown = [project](CGroup* g) { return g->GetConnectedUnitCount() > 0 || project->IsAerwynGroup(g); };
    for (int i = 0; i < project->GetGroupCount(); ++i) {
        CGroup* g = project->GetGroup(i);
        if (!shown(g))
            continue;
        int j = 0;
        // j goes up for a remote controller without an address too, so the kind follows from the
        // position: the first in the group reserves in kind 4, those after it in kind 8.
        for (const auto& rc : g->m_remoteControllers)
            pools.Reserve(j++ == 0 ? 4 : 8, rc->GetAddress(0));
    }
    for (CSystemController* c : project->m_systemControllers)
        if (c->GetAddress(0) != -1)
            for (int i = 0; i < c->m_addresses.GetSize(); ++i)
                pools.Reserve(16, c->GetAddress(i));
    for (CDCMC* d : project->m_dcmcs)
        pools.Reserve(1, d->GetAddress(0));
    for (int i = 0; i < project->GetGroupCount(); ++i) {
        CGroup* g = project->GetGroup(i);
        if (!shown(g))
            continue;
        for (const auto& v : g->m_vxcs)
            if (v->GetAddress(0) != -1)
                for (int a = 0; a < v->m_addresses.GetSize(); ++a)
                    pools.Reserve(16, v->GetAddress(a));
    }
    // Done once per kind with the highest address: 3, 7 and 5 reserved for kind 2 give
    // AdvancePool(2, 7). A kind still at -1 is left as ResetPools made it.
    for (int kind : {2, 1, 4, 8, 16})
        if (pools.highest[PoolReservations::Slot(kind)] >= 0)
            manager->AdvancePool(kind, pools.highest[PoolReservations::Slot(kind)]);
}

// ------------------------------------------------------------------ exports ---

void CQuorOptionalDeviceArrangementView::CheckControlNetwork()
{
    CProject* project = GetProject();
    if (!project)
        return;
    try {
        // Comes before the validation, so that the check sees the updated state.
        project->UpdatePowerSupplyUnit();
        std::vector<int> codes;
        // Reports the first code and goes on. The method returns nothing, so an export or a copy
        // continues after the message.
        if (project->ValidateControlNetwork(codes) && !codes.empty())
            if (std::unique_ptr<CQuorError> error = CProject::CreateErrorFromCode(codes.front()))
                ReportException(*error);
    } catch (const std::exception& e) {
        ReportException(e);
    }
}

QImage CQuorOptionalDeviceArrangementView::DrawFullPicture()
{
    return DrawPicture(m_sheet->GetPictureWidth(), m_sheet->GetPictureHeight());
}

QImage CQuorOptionalDeviceArrangementView::DrawPicture(int width, int height)
{
    // A null image is the failure result, here for an empty sheet and below when the image can't
    // be created. SaveArrangementImage and CopyArrangementToClipboard test for it.
    if (width <= 0 || height <= 0)
        return QImage();
    QImage image(width, height, QImage::Format_RGB888);
    if (image.isNull())
        return image;
    // A new QImage of a given size has uninitialised pixels, so without the fill the places that
    // DrawArrangement doesn't paint would show random content.
    image.fill(Qt::white);
    QPainter painter(&image);
    m_sheet->DrawArrangement(&painter);
    return image;
}

void CQuorOptionalDeviceArrangementView::ThrowFirstCode(const std::vector<int>& codes)
{
    // Returns normally when there is no code, or further down no error object for it, so the
    // caller then carries on with its next step.
    if (codes.empty())
        return;
    // A copy is thrown, so the unique_ptr can free its own object while the stack unwinds.
    if (std::unique_ptr<CQuorError> error = CProject::CreateErrorFromCode(codes.front()))
        throw *error;
}

// Gives 1 when the file was written and 0 otherwise. For an unknown extension or a null picture
// failure stays untouched, because it is handed to the write alone.
int CQuorOptionalDeviceArrangementView::SaveArrangementImage(const QString& path, CFileException* failure)
{
    const QString extension = QFileInfo(path).suffix().toLower();
    const char* format = extension == QLatin1String("bmp") ? "BMP"
                       : extension == QLatin1String("jpg") || extension == QLatin1String("jpeg") ? "JPEG" : nullptr;
    if (!format)
        return 0;
    const QImage image = DrawFullPicture();
    if (image.isNull())
        return 0;
    // Written whole or not at all.
    return export_file::SaveImage(image, path, format, failure) ? 1 : 0;
}

void CQuorOptionalDeviceArrangementView::OnExportImage()
{
    CheckControlNetwork();
    const QString path = AskExportPath(QStringLiteral("bmp"),
                                       QStringList{QStringLiteral("Bitmap Files (*.bmp)|*.bmp"),
                                                   QStringLiteral("JPEG Files (*.jpg;*.jpeg)|*.jpg;*.jpeg")});
    if (path.isEmpty())
        return;
    const QString extension = QFileInfo(path).suffix().toLower();
    // Tested here as well as in SaveArrangementImage, so that an unsupported extension gets
    // message 268 and not the write failure 267.
    if (extension != QLatin1String("jpg") && extension != QLatin1String("jpeg") && extension != QLatin1String("bmp")) {
        QuorMessageBox(LoadQuorString(268), kMbOk | kMbIconError);
        return;
    }
    CFileException failure;
    if (!SaveArrangementImage(path, &failure)) {
        QuorMessageBox(FailedWriteText(LoadQuorString(267), failure), kMbOk | kMbIconError);
        return;
    }
    // Reached after a successful write, so a cancelled or failed export leaves the remembered
    // folder as it was.
    if (QuorApp())
        QuorApp()->SetImageLastPath(QFileInfo(path).absolutePath());
}

// An empty result means that the dialog was cancelled or no name was given, and the caller then
// stops. The folder offered is the last image folder, whatever filters are passed in.
QString CQuorOptionalDeviceArrangementView::AskExportPath(const QString& extension, const QStringList& filters)
{
    SFileNameRequest request;
    request.openDialog = false;
    request.defaultExtension = extension;
    request.filters = filters;
    request.flags = kOfnOverwritePrompt | kOfnHideReadOnly;
    QString folder;
    if (QuorApp() && QuorApp()->GetImageLastPath(&folder))
        request.initialFolder = folder;
    if (QuorRunDialog(kFileNameDialogId, &request) != kIdOk)
        return QString();
    return request.fileName;
}

void CQuorOptionalDeviceArrangementView::OnCopyToClipboard()
{
    CheckControlNetwork();
    CopyArrangementToClipboard();
}

void CQuorOptionalDeviceArrangementView::CopyArrangementToClipboard()
{
    const QImage image = DrawFullPicture();
    if (image.isNull())
        return;
    if (QClipboard* clipboard = QGuiApplication::clipboard())
        clipboard->setImage(image);
}

QRect CQuorOptionalDeviceArrangementView::GetToolboxRect() const
{
    return m_toolbox ? m_toolbox->frameGeometry() : QRect();
}

// The visible state is stored together with the place. The description box is saved on the same
// occasion, though its own method checks first that it has been placed.
void CQuorOptionalDeviceArrangementView::SaveToolboxPlacement()
{
    if (!m_toolbox || !QuorApp())
        return;
    QuorApp()->SetControllerToolboxPlacement(PlacementOfWindow(m_toolbox.get(), m_toolbox->isVisible() ? 1 : 0));
    SaveDescriptionBoxPlacement();
}

void CQuorOptionalDeviceArrangementView::SaveDescriptionBoxPlacement()
{
    // Once it stood somewhere.
    if (m_descriptionBox && m_initialised && QuorApp())
        SetDescriptionBoxPlacement(PlacementOfWindow(m_descriptionBox.get(), m_descriptionBox->isVisible() ? 1 : 0));
}

void CQuorOptionalDeviceArrangementView::resizeEvent(QResizeEvent* event)
{
    // The sheet fills the view through the layout.
    QWidget::resizeEvent(event);
}

void CQuorOptionalDeviceArrangementView::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (m_toolbox) {
        // Has to be set before show(), so that the toolbox appears without taking the activation
        // from the window in use.
        m_toolbox->setAttribute(Qt::WA_ShowWithoutActivating);
        m_toolbox->show();
    }
}

void CQuorOptionalDeviceArrangementView::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    if (m_toolbox)
        m_toolbox->hide();
}

// ------------------------------------------------------------------ finders ---

CGroup* CQuorOptionalDeviceArrangementView::FindGroup(const CGroup* copy) const
{
    CProject* project = GetProject();
    if (!project || !copy)
        return nullptr;
    // Matched by name, as copy need not be the project's own object; changes have to be made on
    // the group returned here. A null copy gives null, so callers can pass on what the sheet gave
    // them.
    for (int i = 0; i < project->GetGroupCount(); ++i)
        if (project->GetGroup(i)->IsSameName(*copy))
            return project->GetGroup(i);
    return nullptr;
}

CIndoorDevice* CQuorOptionalDeviceArrangementView::FindGroupUnit(const CGroup* groupCopy,
                                                                 const CIndoorDevice* unitCopy) const
{
    CProject* project = GetProject();
    if (!project || !groupCopy || !unitCopy)
        return nullptr;
    for (int i = 0; i < project->GetGroupCount(); ++i) {
        CGroup* g = project->GetGroup(i);
        // The unit is matched by id inside groups of the same name. The search goes on if a group
        // has the name but not the unit.
        if (!g->IsSameName(*groupCopy))
            continue;
        for (const auto& e : g->m_units)
            if (e->m_pIndoor && e->m_pIndoor->GetUniqueId().IsEqual(unitCopy->GetUniqueId()))
                return e->m_pIndoor;
    }
    return nullptr;
}

// Matches by id and returns the project's own object. Groups keep plain pointers to their
// controllers, so linking a copy instead would leave a dangling pointer once the copy is gone.
CSystemController* CQuorOptionalDeviceArrangementView::FindSystemController(const CSystemController* copy) const
{
    CProject* project = GetProject();
    if (project && copy)
        for (CSystemController* c : project->m_systemControllers)
            if (c->m_id.IsEqual(copy->m_id))
                return c;
    return nullptr;
}

CAerwyn* CQuorOptionalDeviceArrangementView::FindAerwyn(const CAerwyn* copy) const
{
    CProject* project = GetProject();
    if (project && copy)
        for (CAerwyn* a : project->m_aerwyns)
            if (a->m_id.IsEqual(copy->m_id))
                return a;
    return nullptr;
}

CDCMC* CQuorOptionalDeviceArrangementView::FindDcmc(const CDCMC* copy) const
{
    CProject* project = GetProject();
    if (project && copy)
        for (CDCMC* d : project->m_dcmcs)
            if (d->m_id.IsEqual(copy->m_id))
                return d;
    return nullptr;
}

// ------------------------------------------------------------ model changes ---

void CQuorOptionalDeviceArrangementView::MarkModified()
{
    if (m_doc)
        m_doc->MarkEdited();
}

std::vector<const CGeneralSpec*> CQuorOptionalDeviceArrangementView::Candidates(const CGeneralSpec& dragged,
                                                                               int list) const
{
    std::vector<const CGeneralSpec*> out;
    const CGeneralSpecCatalogue* c = GetGeneralSpecCatalogue();
    // A spec is taken when it matches the dragged one, is released and the area check answers
    // exactly 1; another answer leaves it out.
    auto take = [&](const CGeneralSpec* s, bool matches) {
        if (matches && IsGeneralSpecAvailableInArea(s) == 1 && s->IsReleased())
            out.push_back(s);
    };
    // The list numbers agree with the sheet categories filled in OnInitialUpdate. List 1 compares
    // type names, list 4 kind texts, and another number gives an empty result.
    if (list == 1)
        for (int i = 0; i < c->GetSystemControllerCount(); ++i)
            take(c->GetSystemController(i), c->GetSystemController(i)->GetTypeName() == dragged.GetTypeName());
    if (list == 4)
        for (int i = 0; i < c->GetPiAiDidoCount(); ++i)
            take(c->GetPiAiDido(i), c->GetPiAiDido(i)->GetKindText() == dragged.GetKindText());
    return out;
}

// Adds a copy of item and returns the project's object, or null without a project. The checks
// throw before the copy is appended, so a refusal leaves the project unchanged.
CSystemController* CQuorOptionalDeviceArrangementView::AddSystemController(const CSystemController& item)
{
    CProject* project = GetProject();
    if (!project)
        return nullptr;
    std::vector<int> codes;
    const CGeneralSpec* record = GetGeneralSpecCatalogue()->FindSystemControllerSpec(item.GetModelName());
    // A model without a catalogue record passes over this check, but the count limit below still
    // holds for it.
    if (record && project->ValidateCentralControllerCount(record, 1, codes))
        ThrowFirstCode(codes);
    // The message gets the first number that is too many, hence the + 1.
    if (int(project->m_systemControllers.size()) >= kMaxSystemControllers)
        throw CQuorError(FormatQuorString(194, {kMaxSystemControllers + 1}));
    auto added = std::make_unique<CSystemController>(item);
    added->m_pOwner = project;
    // The project owns the object from here on. The links below must use this pointer, since added
    // is empty after the move.
    CSystemController* c = project->AppendSystemController(std::move(added));
    const CSystemControllerSpec* spec = c->FindSpec();
    if (spec && control_columns::MaxUnits(*spec) >= 50) {
        // Linked as a tick would link it, group by group: a group the tick
        // refuses (three controllers already, the controller's own limits)
        // stays unmarked, and the user is told which rule held.
        int shown = 0, linked = 0, firstRefusal = 0;
        for (int i = 0; i < project->GetGroupCount(); ++i) {
            CGroup* g = project->GetGroup(i);
            // Groups without a block on the sheet, and those for which IsAllPackagedWithoutQBus()
            // holds, aren't counted in shown, so they can't cause the note about partial linking.
            if ((g->GetConnectedUnitCount() == 0 && !project->IsAerwynGroup(g)) || g->IsAllPackagedWithoutQBus())
                continue;
            ++shown;
            std::vector<int> refused;
            if (project->ValidateSystemControllerTargets(c, g, 1, refused)) {
                if (firstRefusal == 0 && !refused.empty())
                    firstRefusal = refused.front();
                continue;
            }
            g->AddSystemController(c);
            ++linked;
        }
        // With 5 groups counted and 4 linked, the note gets 4 and 5 after the text of the first
        // refusal. It is stored and not thrown, because the controller has been added and the
        // links already made are kept.
        if (linked < shown)
            m_linkNote = FormatQuorString(kPartlyLinkedText, {CProject::GetErrorText(firstRefusal), linked, shown});
    }
    MarkModified();
    return c;
}

CDCMC* CQuorOptionalDeviceArrangementView::AddDcmc(const CDCMC& item)
{
    CProject* project = GetProject();
    if (!project)
        return nullptr;
    if (int(project->m_dcmcs.size()) >= kMaxDcmcs)
        throw CQuorError(FormatQuorString(kDcmcLimitText, {kMaxDcmcs + 1}));
    CDCMC* d = project->AppendDcmc(std::make_unique<CDCMC>(item));
    MarkModified();
    return d;
}

CRemoteController* CQuorOptionalDeviceArrangementView::AddRemoteController(const CGroup* groupCopy,
                                                                          const CRemoteController& item)
{
    CProject* project = GetProject();
    CGroup* group = FindGroup(groupCopy);
    if (!project || !group)
        return nullptr;
    std::vector<int> codes;
    const CRemoteControllerSpec* record = item.FindSpec();
    if (record && project->ValidateGroupRemoteControllers(record, group, 1, codes))
        ThrowFirstCode(codes);
    // A group takes two remote controllers at most, so the message names 3 as the first one too
    // many. This also covers a model without a catalogue record, for which the validation above is
    // skipped.
    if (group->GetRemoteControllers().size() >= 2)
        throw CQuorError(FormatQuorString(195, {3}));
    auto added = std::make_unique<CRemoteController>(item);
    // Taken before the move, which leaves added empty; the object itself keeps its address.
    CRemoteController* rc = added.get();
    group->AddRemoteController(std::move(added));
    MarkModified();
    return rc;
}

// Puts a copy of item in place as the project's own controller. Its owner is set before it is
// handed over, and the pointer returned is read back from the project because own is empty after
// the move.
CSystemController* CQuorOptionalDeviceArrangementView::SetInterface(const CSystemController& item)
{
    CProject* project = GetProject();
    if (!project)
        return nullptr;
    auto own = std::make_unique<CSystemController>(item);
    own->m_pOwner = project;
    project->SetOwnController(std::move(own));
    if (m_doc)
        m_doc->SetModifiedFlag(1);
    return project->GetOwnController();
}

// Changes the link in the model alone; the sheet's mark is up to the caller. Both checks come
// before the group's list is touched, so a refusal that throws leaves the list as it was.
void CQuorOptionalDeviceArrangementView::SetSystemControllerMark(const CGroup* groupCopy,
                                                                 const CSystemController* controller, int on)
{
    CProject* project = GetProject();
    CGroup* group = FindGroup(groupCopy);
    if (!project || !group || !controller)
        return;
    std::vector<int> codes;
    if (on && project->ValidateSystemControllerTargets(controller, group, 1, codes))
        ThrowFirstCode(codes);
    // Emptied so that ThrowFirstCode can't pick up a code left over from the check before.
    codes.clear();
    if (project->ValidateControllerTargets(controller, 1, codes))
        ThrowFirstCode(codes);
    // Compared by id, as controller may be a copy. A link that is already there isn't added a
    // second time, and clearing one that isn't there leaves the list alone.
    auto it = std::find_if(group->m_systemControllers.begin(), group->m_systemControllers.end(),
                           [controller](const CSystemController* c) { return c->m_id.IsEqual(controller->m_id); });
    if (it != group->m_systemControllers.end()) {
        if (!on)
            group->m_systemControllers.erase(it);
    } else if (on) {
        if (CSystemController* real = FindSystemController(controller))
            group->AddSystemController(real);
    }
    MarkModified();
}

// A group that belongs to an Aerwyn item, or has air-to-water or close control units, takes no
// such link and is left without an exception. OnAerwynMarkClicked repeats the test before it marks
// the sheet.
void CQuorOptionalDeviceArrangementView::SetAerwynGroupMark(const CGroup* groupCopy, const CAerwyn* aerwyn, int on)
{
    CProject* project = GetProject();
    CGroup* group = FindGroup(groupCopy);
    if (!project || !group || project->IsAerwynGroup(group) || group->HasAirToWaterUnit() || group->HasCloseControlUnit())
        return;
    std::vector<int> codes;
    if (project->ValidateStandAloneAerwyn(aerwyn, groupCopy, on, codes))
        ThrowFirstCode(codes);
    CAerwyn* real = FindAerwyn(aerwyn);
    if (!real)
        return;
    if (on)
        group->AddAerwyn(real);
    else
        group->RemoveAerwyn(real);
    MarkModified();
}

void CQuorOptionalDeviceArrangementView::SetAerwynInterlock(const CGroup* groupCopy, const CIndoorDevice* unit,
                                                            const CAerwyn* aerwyn, int on)
{
    CProject* project = GetProject();
    CGroup* group = FindGroup(groupCopy);
    CIndoorDevice* member = FindGroupUnit(groupCopy, unit);
    // member is the project's own unit, which matters because the entries below are compared with
    // it by pointer. A unit that doesn't accept a local remote controller is left without a
    // message.
    if (!project || !group || !member || !member->AcceptsLocalRemoteController())
        return;
    std::vector<int> codes;
    if (project->ValidateAerwynInterlock(aerwyn, group, member, 1, codes))
        ThrowFirstCode(codes);
    codes.clear();
    if (project->ValidateAerwynInterlockTargets(aerwyn, 1, codes))
        ThrowFirstCode(codes);
    CAerwyn* real = FindAerwyn(aerwyn);
    // The member's entries are emptied before its first one is set, so the unit ends up with one
    // link at most, and a tick on another Aerwyn item replaces the old link.
    if (on) {
        for (const auto& e : group->m_units)
            if (e->m_pIndoor == member)
                e->m_pAerwyn = nullptr;
        for (const auto& e : group->m_units) {
            if (e->m_pIndoor == member) {
                e->m_pAerwyn = real;
                break;
            }
        }
    } else {
        for (const auto& e : group->m_units) {
            // Clears a link to this very item, compared by id. If the unit is linked to a
            // different one, that link stays.
            if (e->m_pIndoor == member && e->m_pAerwyn && e->m_pAerwyn->m_id.IsEqual(aerwyn->m_id)) {
                e->m_pAerwyn = nullptr;
                break;
            }
        }
    }
    MarkModified();
}
