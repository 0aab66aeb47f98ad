/*
 * Shows the entries of the EC assignment and lets the user place, move, edit and remove their
 * controllers and adapters. A drag starts either in the toolbox, through BeginDrag, or with a held
 * press on an expansion controller, through OnHold; both fill the same drag members and grab the
 * mouse. While it lasts, the cursor follows RefusalAt, and the release asks RefusalAt once more
 * before it moves the controller or opens the dialog for a new placement. Hit tests and painting
 * build their layout from the document's current entry list on each call. Changes go straight into
 * the document objects and are followed by MarkModified.
 */
#include "controlviews/ui/EcPlaceView.h"

#include <QClipboard>
#include <QContextMenuEvent>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>

#include "app/DialogRegistry.h"
#include "services/FileNameRequest.h"
#include "services/QuorPipingApp.h"
#include "control/SystemController.h"
#include "document/EcController.h"
#include "document/HubSkeleton.h"
#include "controlviews/ui/EcBaseDialog.h"
#include "controlviews/ui/EcToolBoxDlg.h"
#include "controlviews/ui/ToolboxPictures.h"
#include "document/Project.h"
#include "document/ProjectDoc.h"
#include "framework/StringTable.h"
#include "framework/UiHooks.h"
#include "services/GraphicsContext.h"
#include "views/ui/ScrollAreaSupport.h"

namespace {
// The last two stand in for a model name in the new-entry refusal when no listed controller is
// being dragged.
enum : UINT { kRemoveQuestion = 182, kNoQBusName = 103921544, kCentralName = 103930000 };
// Why a drop is refused, one text for each rule.
enum : UINT {
    // kNewEntryText, kFreeSlotText and kAdapterKindText are filled with one argument and
    // kEntryKindText with two, so a changed text must keep its place markers. The last two are not
    // refusals themselves but the words put into the kind texts.
    kNewEntryText = 99372, kFreeSlotText = 99373, kEntryKindText = 99374, kFullEntryText = 99375,
    kTakenAdapterText = 99376, kAdapterKindText = 99377, kAdapterPlaceText = 99378, kNoQBusEntryText = 99379,
    kSystemEntryText = 99380,
};
// The last four must stay consecutive and in this order: the update handler indexes its flag array
// with the id minus kCmdSymbol. kCmdName, for instance, gives 20273 - 20271 = 2, the name flag.
enum : int {
    kCmdExport = 20266, kCmdCopy = 20267, kCmdCheck = 20268, kCmdRemove = 20269, kCmdDetail = 20270,
    kCmdSymbol = 20271, kCmdModel = 20272, kCmdName = 20273, kCmdIp = 20274,
};

int KindOf(const QString& model) { return CEcAssignmentLayout::CatalogueKindOf(model); }
} // namespace

CECPlaceView::CECPlaceView(CQuorProjectDoc* doc, QWidget* parent) : CDragScrollView(doc, parent)
{
    setObjectName(QStringLiteral("ecPlaceView"));
    // paintEvent fills the whole viewport white itself, so a background fill by Qt would be
    // painted over anyway.
    viewport()->setAutoFillBackground(false);
    RegisterCommands();
    // The toolbox floats beside the main window and lives as long as the view.
    m_toolBox = new CEcToolBoxDlg(this);
    // Both pointers must be set before the first Refresh, which lists nothing while either is
    // missing.
    m_toolBox->SetView(this);
    m_toolBox->SetDocument(doc);
}

CECPlaceView::~CECPlaceView()
{
    // A drag may still be running when the view goes; its mouse grab must not outlive it.
    ReleaseDragMouse(this);
    // Deleting a QObject also takes it off its parent's child list, so the base destructor cannot
    // delete the toolbox a second time.
    delete m_toolBox;
}

const std::vector<CEcController*>& CECPlaceView::Entries() const
{
    // The static empty list lets the method return a reference even without a document.
    static const std::vector<CEcController*> none;
    return m_doc ? m_doc->m_ecControllers.List() : none;
}

CEcAssignmentLayout CECPlaceView::Layout() const
{
    CEcAssignmentLayout layout(Entries());
    layout.SetExpansionControllerMissing(IsExpansionControllerMissing());
    return layout;
}

bool CECPlaceView::IsExpansionControllerMissing() const
{
    // One controller of either kind is enough, the same pair of kinds the toolbox tests for its
    // notice. Without a document nothing counts as missing.
    return m_doc && !m_doc->AnyControllerOfKind(82) && !m_doc->AnyControllerOfKind(219);
}

void CECPlaceView::RegisterCommands()
{
    OnCommand(kCmdExport, [this](int) { OnExportImage(); });
    OnCommand(kCmdCopy, [this](int) { OnCopy(); });
    OnCommand(kCmdCheck, [this](int) { OnCheckSystem(); });
    OnCommand(kCmdRemove, [this](int) { OnRemove(); });
    OnCommand(kCmdDetail, [this](int) { OnDetail(); });
    // The handlers test the selection again themselves, so a command that arrives by another way
    // with nothing selected does no harm to the document.
    OnUpdateUI({kCmdRemove, kCmdDetail}, [this](CCmdUI& ui) { ui.Enable(HasSelection()); });
    OnCommand({kCmdSymbol, kCmdModel, kCmdName, kCmdIp}, [this](int id) { ToggleFlag(id); });
    OnUpdateUI({kCmdSymbol, kCmdModel, kCmdName, kCmdIp}, [this](CCmdUI& ui) {
        const int* flag[] = {&m_flags.symbol, &m_flags.model, &m_flags.name, &m_flags.ip};
        ui.Enable(true);
        ui.SetCheck(*flag[ui.GetId() - kCmdSymbol] ? 1 : 0);
    });
}

// --- updates ---

void CECPlaceView::OnInitialUpdate()
{
    if (CQuorPipingApp* app = QuorApp()) {
        // A getter that returns false leaves the flag at its default, since v is copied only after
        // success.
        int v = 0;
        if (app->GetEcDisplaySymbol(&v))
            m_flags.symbol = v;
        if (app->GetEcDisplayModel(&v))
            m_flags.model = v;
        if (app->GetEcDisplayName(&v))
            m_flags.name = v;
        if (app->GetEcDisplayIp(&v))
            m_flags.ip = v;
    }
    const int n = int(Entries().size());
    // Without entries this is a provisional size; the first paint replaces it with the size Draw
    // reports, if that differs.
    const CSize size = n ? CEcAssignmentLayout::PictureSize(n) : CSize(100, 100);
    SetScrollSize(size.cx, size.cy);
    m_toolBox->Refresh();
    m_toolBox->RestorePlacementAndShow();
}

void CECPlaceView::OnUpdate(CObject*)
{
    if (m_toolBox)
        m_toolBox->Refresh();
    viewport()->update();
}

// --- drawing ---

void CECPlaceView::paintEvent(QPaintEvent*)
{
    QPainter painter(viewport());
    painter.fillRect(viewport()->rect(), Qt::white);
    // The layout draws in coordinates of the whole picture, so the painter is shifted by the
    // scroll offsets to bring the visible part into the viewport.
    painter.translate(-horizontalScrollBar()->value(), -verticalScrollBar()->value());
    CGraphicsContext gc(&painter);
    CEcAssignmentLayout::Selection selection{m_selEntry, m_selExpansion, m_selAdapter};
    const CSize size = Layout().Draw(&gc, m_flags, selection, 0);
    // Entries added or removed since the last paint change the size that Draw returns. The
    // comparison keeps an unchanged size from setting up the scroll area with each paint.
    if (QSize(size.cx, size.cy) != m_total)
        SetScrollSize(size.cx, size.cy);
}

QImage CECPlaceView::CreatePicture()
{
    const CSize size = CEcAssignmentLayout::PictureSize(int(Entries().size()));
    QImage image(size.cx, size.cy, QImage::Format_RGB888);
    // QImage is null when its memory cannot be had; the caller gets that null image and nothing is
    // painted.
    if (image.isNull())
        return image;
    // A new QImage has undefined pixels, so it must be filled before anything is drawn on it.
    image.fill(Qt::white);
    QPainter painter(&image);
    CGraphicsContext gc(&painter);
    // The empty selection keeps highlights out of the picture, and the 1 replaces the 0 that
    // screen painting passes.
    Layout().Draw(&gc, m_flags, {}, 1);
    return image;
}

// --- selection and the mouse ---

void CECPlaceView::ClearSelection()
{
    m_selEntry = nullptr;
    m_selExpansion = nullptr;
    m_selAdapter = nullptr;
}

// Clears the old selection and then tries entry, adapter and expansion controller in that order,
// stopping at the first hit, so at most one of the three pointers is set afterwards.
bool CECPlaceView::SelectAt(QPoint client, bool ownerOnly)
{
    ClearSelection();
    const CPoint p = ToView(client);
    const CEcAssignmentLayout layout = Layout();
    if ((m_selEntry = layout.HitEcController(p)))
        return true;
    CEcController* entry = nullptr;
    // The 0 asks for taken slots; the drop code passes 1 to find free ones.
    if (layout.HitAdapterSlot(p, 0, &entry, &m_selAdapter))
        return true;
    const int slot = layout.HitSystemControllerSlot(p, 0, &entry);
    if (slot >= 0) {
        CSystemController* c = entry->GetSystemController(slot);
        // With ownerOnly an ownerless controller stays unselected, because its name would have to
        // come from the owner.
        if (!ownerOnly || c->m_pOwner)
            m_selExpansion = c;
    }
    return HasSelection();
}

void CECPlaceView::mousePressEvent(QMouseEvent* event)
{
    m_lastClient = event->position().toPoint();
    // A press of another button during a drag must not change the selection or start the hold
    // timer.
    if (m_dragging)
        return;
    if (event->button() != Qt::LeftButton) {
        if (SelectAt(m_lastClient))
            viewport()->update();
        return;
    }
    SelectAt(m_lastClient);
    viewport()->update();
    if (m_selEntry || m_selAdapter)
        return;
    // A press held on an expansion controller picks it up.
    m_pendingMove = true;
    // The timer runs even when the press hit nothing; OnHold then finds no expansion controller
    // and starts no drag.
    m_holdTimer.start(200, this);
}

void CECPlaceView::OnHold()
{
    if (m_selExpansion && m_pendingMove) {
        m_pendingMove = false;
        m_dragKind = m_selExpansion->GetItemKind() == 219 ? 4 : 1;
        m_dragged = m_selExpansion;
        m_dragging = true;
        // This flag makes the release move the controller between slots without opening the
        // dialog.
        m_moving = true;
        GrabDragMouse(this);
        ShowDragCursorAt(m_lastClient);
    }
}

// Starts a drag from the toolbox. A null controller means that a new item is wanted. The view
// grabs the mouse because the press happened in another window, yet the release has to arrive
// here.
void CECPlaceView::BeginDrag(int kind, CSystemController* controller)
{
    m_dragging = true;
    m_dragKind = kind;
    m_dragged = controller;
    m_moving = false;
    GrabDragMouse(this);
}

int CECPlaceView::CanDropAt(QPoint client) const
{
    // Null and empty differ here: the empty text that an unknown kind gets is still a refusal.
    return RefusalAt(client).isNull() ? 1 : 0;
}

QString CECPlaceView::RefusalAt(QPoint client) const
{
    const CPoint p = ToView(client);
    const CEcAssignmentLayout layout = Layout();
    CEcController* entry = nullptr;
    const QString allowed;
    const QString dragged = m_dragged ? m_dragged->GetModelName() : QString();
    // The entry of the kind an expansion controller or an adapter depends on, in words.
    const auto entryKind = [](int kind) { return LoadQuorString(kind == 79 ? kNoQBusEntryText : kSystemEntryText); };
    switch (m_dragKind) {
    case 0:
    case 3:
        // Kinds 0 and 3 make a new entry, so just the trailing box takes them. Kind 3 may carry a
        // listed controller; kind 0 with one is refused.
        if ((m_dragKind == 3 || !m_dragged) && layout.HitTrailingBox(p))
            return allowed;
        return LoadQuorString(kNewEntryText)
            .arg(m_dragKind == 0 ? LoadQuorString(kNoQBusName) : (m_dragged ? dragged : LoadQuorString(kCentralName)));
    case 1:
    case 4: {
        if (!m_dragged)
            return LoadQuorString(kFreeSlotText).arg(QString());
        // Kind 1 belongs in entries whose model is of kind 79, kind 4 in those of kind 218. A kind
        // 4 controller over a free slot of a kind 79 entry is refused with its model name and
        // kSystemEntryText.
        const int wanted = m_dragKind == 1 ? 79 : 218;
        if (layout.HitSystemControllerSlot(p, 1, &entry) >= 0)
            return KindOf(entry->GetModel()) == wanted ? allowed : LoadQuorString(kEntryKindText).arg(dragged, entryKind(wanted));
        // Reached when no free slot was hit: over a taken slot of a full entry the text says so,
        // anywhere else it asks for a free slot.
        if (layout.HitSystemControllerSlot(p, 0, &entry) >= 0 && entry->GetSystemControllerCount() >= CEcController::kMaxSlots)
            return LoadQuorString(kFullEntryText);
        return LoadQuorString(kFreeSlotText).arg(dragged);
    }
    case 2:
        // An adapter needs a free adapter slot in an entry whose model is not of kind 218. The
        // taken slot is tested afterwards just to choose the better text.
        if (!m_dragged && layout.HitAdapterSlot(p, 1, &entry, nullptr)) {
            if (KindOf(entry->GetModel()) != 218)
                return allowed;
            return LoadQuorString(kAdapterKindText).arg(entryKind(218));
        }
        if (layout.HitAdapterSlot(p, 0, nullptr, nullptr))
            return LoadQuorString(kTakenAdapterText);
        return LoadQuorString(kAdapterPlaceText);
    default:
        // Not null, so the drop is refused, but empty, so the release shows no message.
        return QStringLiteral("");
    }
}

QWidget* CECPlaceView::FloatingToolbox() const
{
    return m_toolBox;
}

void CECPlaceView::ShowDragCursorAt(QPoint client)
{
    const bool allowed = CanDropAt(client) != 0;
    int id = 0;
    // Each kind has a pair of cursor ids, the first where the drop is allowed. Kinds 1 and 4
    // without a controller get 0, the id EndDrag passes too.
    switch (m_dragKind) {
    case 0: id = allowed ? 379 : 380; break;
    case 2: id = allowed ? 429 : 427; break;
    case 3: id = allowed ? 115 : 116; break;
    case 1: id = m_dragged ? (allowed ? 416 : 415) : 0; break;
    case 4: id = m_dragged ? (allowed ? 115 : 116) : 0; break;
    default: break;
    }
    SetDragCursor(id, allowed);
}

void CECPlaceView::EndDrag()
{
    // Resets what a drag has set except m_dragKind, which keeps its last value until the next
    // drag.
    ReleaseDragMouse(this);
    m_dragging = false;
    m_dragged = nullptr;
    m_moving = false;
    SetDragCursor(0, false);
}

void CECPlaceView::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    m_lastClient = event->position().toPoint();
    if (m_autoScroll)
        StopAutoScroll();
    if (!m_dragging) {
        // Let go before the hold time is over, the press was a plain click and just selects.
        m_pendingMove = false;
    } else {
        // Let go inside the view where a rule refuses: the rule says why,
        // once. Let go outside it, on the toolbox or back on the controller
        // picked up: nothing.
        CEcController* entry = nullptr;
        // Found out while m_dragged and m_moving still hold; EndDrag below resets both.
        const int slot = Layout().HitSystemControllerSlot(ToView(m_lastClient), 0, &entry);
        const bool onItself = m_moving && slot >= 0 && entry->GetSystemController(slot) == m_dragged;
        const QString refusal = RefusalAt(m_lastClient);
        ClearSelection();
        if (!refusal.isNull()) {
            // The drag ends before the message box opens, as the box needs the mouse that the view
            // has grabbed.
            EndDrag();
            viewport()->update();
            if (!refusal.isEmpty() && !onItself && viewport()->rect().contains(m_lastClient) &&
                !OverToolbox(m_lastClient))
                QuorMessageBox(refusal, kMbOk | kMbIconWarning);
            return;
        }
        if (m_moving) {
            m_moving = false;
            CEcController* entry = nullptr;
            if (Layout().HitSystemControllerSlot(ToView(m_lastClient), 1, &entry) >= 0) {
                CSystemController* moved = m_dragged;
                m_doc->DetachSystemController(moved);
                // Detaching changes the document, so the target entry is looked up again before
                // the controller is added to it. If it is gone, the controller stays detached and
                // the document still counts as modified.
                if (m_doc->FindEcControllerIndex(entry) >= 0) {
                    entry->AddSystemController(moved);
                    m_selExpansion = moved;
                }
                MarkModified();
            }
        } else {
            DropFromToolbox(m_lastClient);
        }
    }
    // Must come after the drop, which reads the dragged controller and the kind from the members.
    EndDrag();
    setFocus();
    if (m_toolBox)
        m_toolBox->Refresh();
    viewport()->update();
}

void CECPlaceView::DropFromToolbox(QPoint client)
{
    // Point, controller and kind are taken before the dialog runs its own event loop, so scrolling
    // or other events meanwhile cannot change what is dropped where.
    const CPoint p = ToView(client);
    CSystemController* dragged = m_dragged;
    const int kind = m_dragKind;
    CEcBaseDialog dlg(window(), m_doc);
    dlg.m_nKind = kind;
    if ((kind == 1 || kind == 4) && dragged) {
        CProject* owner = dragged->m_pOwner;
        dlg.SetName(owner ? owner->GetName() : QString());
        dlg.m_nIpAddress = dragged->m_nIPAddress;
        dlg.SetSymbol(dragged->GetSymbol());
        dlg.m_pControlSystem = owner;
        // The dialog would get no mouse input while the view holds the grab.
        ReleaseDragMouse(this);
        if (dlg.DoModal() != kIdOk)
            return;
        CEcController* entry = nullptr;
        // Nothing has been changed up to here, so Cancel or a slot that is no longer free leaves
        // the document as it was.
        if (Layout().HitSystemControllerSlot(p, 1, &entry) < 0)
            return;
        entry->AddSystemController(dragged);
        m_selExpansion = dragged;
        dragged->m_nIPAddress = dlg.m_nIpAddress;
        dragged->SetSymbol(dlg.GetSymbol());
        // The name shown for an expansion controller is that of its control system, so editing it
        // renames the project.
        if (owner)
            owner->m_name = dlg.GetName();
        MarkModified();
        return;
    }
    // Turns away kinds 1 and 4 that came without a controller, as well as unknown kinds.
    if (kind != 0 && kind != 2 && kind != 3)
        return;
    QString name = m_doc->MakeUniqueUnitName();
    std::uint32_t ip = m_doc->GetDefaultIpAddress(kind == 2 ? 6 : 0);
    // An entry made from a listed controller starts with that controller's address and its owner's
    // name in place of the generated ones.
    if (kind == 3 && dragged) {
        ip = dragged->m_nIPAddress;
        name = dragged->m_pOwner ? dragged->m_pOwner->GetName() : name;
    }
    dlg.SetName(name);
    dlg.m_nIpAddress = ip;
    ReleaseDragMouse(this);
    if (dlg.DoModal() != kIdOk)
        return;
    if (kind == 2) {
        auto adapter = std::make_unique<CSystemController>();
        adapter->m_nIPAddress = dlg.m_nIpAddress;
        adapter->m_strName = dlg.GetName();
        adapter->m_strModel = dlg.GetModelName();
        adapter->SetSymbol(dlg.GetSymbol());
        adapter->m_nToBMS = dlg.m_nToBms;
        CEcController* entry = nullptr;
        // The entry takes ownership of the adapter. If the slot is not hit, the unique_ptr frees
        // it on return.
        if (Layout().HitAdapterSlot(p, 1, &entry, nullptr)) {
            entry->SetAdapter(std::move(adapter));
            MarkModified();
        }
        return;
    }
    CEcController* entry = m_doc->AddEcController();
    m_selEntry = entry;
    entry->SetModel(dlg.GetModelName());
    entry->SetSymbol(dlg.GetSymbol());
    entry->m_nKind = kind;
    // The layout is built again with the new entry in the list, so the drop point can now hit an
    // entry; if it hits none, the new entry itself is used.
    CEcController* under = Layout().HitEcController(p);
    if (!under)
        under = entry;
    under->m_pLinked = dragged;
    under->SetIpAddress(dlg.m_nIpAddress);
    under->SetName(dlg.GetName());
    if (dragged) {
        // The LAN tree item that stood for the dragged controller is turned into an item for the
        // entry, so the controller keeps its place in the tree.
        if (CHubItem* root = m_doc->GetLanTree().GetRoot())
            if (CHubItem* item = root->FindControllerItem(dragged))
                item->SetKind(kHubEcController, dragged, under);
    }
    MarkModified();
}

void CECPlaceView::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    // The first press of the double-click started the hold timer; left running, it could begin a
    // drag while the dialog is open.
    m_holdTimer.stop();
    m_pendingMove = false;
    m_lastClient = event->position().toPoint();
    if (SelectAt(m_lastClient, true))
        EditSelection(false);
    viewport()->update();
}

void CECPlaceView::OnDetail()
{
    if (!HasSelection())
        return;
    EditSelection(true);
    viewport()->update();
}

// Fills the dialog from the selected object and writes back after OK, so Cancel changes nothing.
// The two ways in differ: Detail takes an entry's stored kind and leaves an expansion controller's
// model unset, a double-click derives the kind from the model and presets the model.
void CECPlaceView::EditSelection(bool fromDetail)
{
    if (CEcController* entry = m_selEntry) {
        CEcBaseDialog dlg(window(), m_doc);
        dlg.m_nKind = fromDetail ? entry->m_nKind : (KindOf(entry->GetModel()) == 218 ? 3 : 0);
        dlg.SetName(entry->GetName());
        dlg.m_nIpAddress = entry->GetIpAddress();
        dlg.SetSymbol(entry->GetSymbol());
        dlg.SetModelName(entry->GetModel());
        dlg.m_pEntry = entry;
        if (dlg.DoModal() != kIdOk)
            return;
        entry->SetName(dlg.GetName());
        entry->SetIpAddress(dlg.m_nIpAddress);
        entry->SetSymbol(dlg.GetSymbol());
        entry->SetModel(dlg.GetModelName());
        MarkModified();
    } else if (CSystemController* c = m_selExpansion) {
        CProject* owner = c->m_pOwner;
        if (!owner)
            return;
        CEcBaseDialog dlg(window(), m_doc);
        dlg.m_nKind = c->GetItemKind() == 219 ? 4 : 1;
        dlg.SetName(owner->GetName());
        dlg.m_nIpAddress = c->m_nIPAddress;
        dlg.SetSymbol(c->GetSymbol());
        if (!fromDetail)
            dlg.SetModelName(c->m_strModel);
        dlg.m_pControlSystem = owner;
        if (dlg.DoModal() != kIdOk)
            return;
        // Name, address and symbol are written back, but not the model, which the dialog cannot
        // change for an expansion controller.
        owner->m_name = dlg.GetName();
        c->m_nIPAddress = dlg.m_nIpAddress;
        c->SetSymbol(dlg.GetSymbol());
        MarkModified();
    } else if (CSystemController* a = m_selAdapter) {
        CEcBaseDialog dlg(window(), m_doc);
        dlg.m_nKind = 2;
        dlg.SetName(a->GetName());
        dlg.m_nIpAddress = a->m_nIPAddress;
        dlg.SetSymbol(a->GetSymbol());
        dlg.SetModelName(a->m_strModel);
        dlg.m_nToBms = a->m_nToBMS;
        dlg.m_pAdapter = a;
        if (dlg.DoModal() != kIdOk)
            return;
        a->m_strName = dlg.GetName();
        a->m_nIPAddress = dlg.m_nIpAddress;
        a->SetSymbol(dlg.GetSymbol());
        a->m_strModel = dlg.GetModelName();
        a->m_nToBMS = dlg.m_nToBms;
        MarkModified();
    }
}

CMenuNode CECPlaceView::ComponentMenu()
{
    return ComponentPopupOf(kMenuId);
}

void CECPlaceView::contextMenuEvent(QContextMenuEvent* event)
{
    const QPoint client = viewport()->mapFrom(this, event->pos());
    // The click selects first because Remove and Detail act on the selection. A miss clears it and
    // opens no menu.
    const bool hit = SelectAt(client);
    viewport()->update();
    if (!hit)
        return;
    RunPopup(ComponentMenu(), event->globalPos());
}

// --- commands ---

void CECPlaceView::OnRemove()
{
    if (!HasSelection() || !m_doc)
        return;
    // The second button is the default, so a hasty Enter removes nothing.
    if (QuorMessageBoxId(kRemoveQuestion, kMbYesNo | kMbIconQuestion | kMbDefButton2) != kIdYes)
        return;
    if (m_selEntry)
        m_doc->RemoveEcController(m_selEntry);
    else if (m_selExpansion)
        m_doc->DetachSystemController(m_selExpansion);
    else if (m_selAdapter)
        m_doc->RemoveRzAdapter(m_selAdapter);
    // The pointers may refer to objects that are gone now, so they are cleared before anything
    // paints or refreshes.
    ClearSelection();
    MarkModified();
    viewport()->update();
    if (m_toolBox)
        m_toolBox->Refresh();
}

bool CECPlaceView::ValidateDocument()
{
    return m_doc->ValidateExpansionControllers();
}

void CECPlaceView::ToggleFlag(int id)
{
    // Without an application object the flag still changes the view but is not stored in the
    // settings.
    CQuorPipingApp* app = QuorApp();
    switch (id) {
    case kCmdSymbol:
        m_flags.symbol = !m_flags.symbol;
        if (app)
            app->SetEcDisplaySymbol(m_flags.symbol);
        break;
    case kCmdModel:
        m_flags.model = !m_flags.model;
        if (app)
            app->SetEcDisplayModel(m_flags.model);
        break;
    case kCmdName:
        m_flags.name = !m_flags.name;
        if (app)
            app->SetEcDisplayName(m_flags.name);
        break;
    case kCmdIp:
        m_flags.ip = !m_flags.ip;
        if (app)
            app->SetEcDisplayIp(m_flags.ip);
        break;
    default: return;
    }
    viewport()->update();
}
