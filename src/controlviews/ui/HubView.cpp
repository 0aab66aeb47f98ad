/*
 * Draws the document's LAN tree and lets the user build it with the mouse. A drag begins in
 * StartDrag, called by the toolbox for a new item or by OnHold when the left button is held on a
 * filled item. CanDrop decides whether a point accepts the dragged item, both for the cursor and
 * for the release, and keeps the reason of a refusal. The release swaps a moved item with the
 * empty target or hands a new one to DropNewItem, and ResetDrag then clears the drag state. The
 * tree belongs to the document; the view holds only pointers into it.
 */
#include "controlviews/ui/HubView.h"

#include <algorithm>
#include <QContextMenuEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>

#include "app/DialogRegistry.h"
#include "services/QuorPipingApp.h"
#include "autocad/AcPrint.h"
#include "control/SystemController.h"
#include "controlviews/EcAssignmentLayout.h"
#include "document/EcController.h"
#include "document/HubSkeleton.h"
#include "controlviews/ui/HubBaseDialog.h"
#include "controlviews/ui/HubToolbox.h"
#include "controlviews/ui/ToolboxPictures.h"
#include "document/Project.h"
#include "document/ProjectDoc.h"
#include "framework/StringTable.h"
#include "framework/UiHooks.h"
#include "catalogue/ItemKind.h"
#include "services/GraphicsContext.h"
#include "views/ui/ScrollAreaSupport.h"

namespace {
enum : UINT { kRemoveQuestion = 151, kJaceName = 854, kJaceModel = 857, kHubName = 103949002 };
// Why a drop is refused, one text for each rule.
enum : UINT {
    kEmptySlotText = 99362, kBelowPcText = 99363, kPcPlaceText = 99364, kPcMovedText = 99365, kHubChainText = 99366,
    kHubPlaceText = 99367, kMoveToEmptyText = 99368, kOwnBranchText = 99369, kMovedChainText = 99370,
    kJaceLimitText = 99371,
};
enum : int {
    kCmdExport = 20278, kCmdCopy = 20279, kCmdCheck = 20280, kCmdRemove = 20281, kCmdDetail = 20282,
    kCmdSymbol = 20283, kCmdModel = 20284, kCmdName = 20285, kCmdIp = 20286, kCmdOutput = 20287, kCmdOption = 20288,
};

// Relies on the four hub kinds being consecutive, from 5 ports to 24.
bool IsHub(int kind) { return kind >= kHubHub5 && kind <= kHubHub24; }
} // namespace

CHUBView::CHUBView(CQuorProjectDoc* doc, QWidget* parent) : CDragScrollView(doc, parent)
{
    setObjectName(QStringLiteral("hubView"));
    RegisterCommands();
    m_toolBox = new CHubToolbox(this);
    // The document has to be set before RefreshList, which does nothing without one.
    m_toolBox->SetDocument(doc);
    m_toolBox->SetView(this);
    m_toolBox->RefreshList();
}

CHUBView::~CHUBView()
{
    ReleaseDragMouse(this);
    // Deleting a child widget also takes it off its parent's list, so the base class does not
    // delete the toolbox a second time.
    delete m_toolBox;
}

CHubSkeleton* CHUBView::Tree() const
{
    return m_doc ? &m_doc->GetLanTree() : nullptr;
}

void CHUBView::RegisterCommands()
{
    OnCommand(kCmdExport, [this](int) { OnExportImage(); });
    OnCommand(kCmdCopy, [this](int) { OnCopy(); });
    OnCommand(kCmdCheck, [this](int) { OnCheckSystem(); });
    OnCommand(kCmdRemove, [this](int) { OnRemove(); });
    OnCommand(kCmdDetail, [this](int) { OnDetail(); });
    OnUpdateUI({kCmdRemove, kCmdDetail}, [this](CCmdUI& ui) { ui.Enable(Tree() && Tree()->GetSelected()); });
    OnCommand({kCmdSymbol, kCmdModel, kCmdName, kCmdIp}, [this](int id) { ToggleFlag(id); });
    OnUpdateUI({kCmdSymbol, kCmdModel, kCmdName, kCmdIp}, [this](CCmdUI& ui) {
        const CHubSkeleton* t = Tree();
        ui.Enable(t != nullptr);
        if (t) {
            const int flags[] = {t->m_showSymbol, t->m_showModel, t->m_showName, t->m_showIp};
            // The flags stand in the order of the command ids, which must stay consecutive:
            // kCmdName is kCmdSymbol + 2 and so reads m_showName.
            ui.SetCheck(flags[ui.GetId() - kCmdSymbol] ? 1 : 0);
        }
    });
    // Grey until the AutoCAD output registers its dialogs.
    OnCommand(kCmdOutput, [this](int) { OnOutputAutoCad(); });
    OnUpdateUI(kCmdOutput, [](CCmdUI& ui) { ui.Enable(CDialogRegistry::Contains(kAutoCadOutputDialog)); });
    OnCommand(kCmdOption, [this](int) { OnOptionAutoCad(); });
    OnUpdateUI(kCmdOption, [](CCmdUI& ui) { ui.Enable(CDialogRegistry::Contains(kAutoCadOptionDialog)); });
}

void CHUBView::OnInitialUpdate()
{
    // A provisional size. The first paint replaces it with the extent of the tree.
    SetScrollSize(100, 100);
    m_toolBox->RestorePlacementAndShow();
}

// --- drawing ---

void CHUBView::paintEvent(QPaintEvent*)
{
    QPainter painter(viewport());
    painter.fillRect(viewport()->rect(), Qt::white);
    CHubSkeleton* tree = Tree();
    if (!tree)
        return;
    painter.translate(-horizontalScrollBar()->value(), -verticalScrollBar()->value());
    tree->Draw(&painter, 0);
    // Draw works out the extent, so it is known only afterwards. The comparison keeps a paint that
    // changed nothing from setting the scroll size again.
    if (QSize(tree->m_extent.right, tree->m_extent.bottom) != m_total)
        SetScrollSize(tree->m_extent.right, tree->m_extent.bottom);
}

QImage CHUBView::CreatePicture()
{
    CHubSkeleton* tree = Tree();
    if (!tree)
        return {};
    {
        // The extent of the picture as drawn on one.
        QImage probe(1, 1, QImage::Format_RGB888);
        QPainter painter(&probe);
        tree->Draw(&painter, 1);
    }
    // The labels end exactly at the extent: the picture leaves the root's
    // distance from its top left corner on the right and below as well.
    const CRect e = tree->m_extent;
    const int margin = std::max(CHubSkeleton::kRootRect.left, CHubSkeleton::kRootRect.top);
    // The tree is drawn twice: once on the one-pixel probe to learn the extent, then here on an
    // image of the right size. With an extent from 10 to 300 and a margin of 20 the image is 310
    // pixels wide. It is null when its size is not positive or memory runs out, and the caller
    // then gets the null image.
    QImage image(e.right - e.left + margin, e.bottom - e.top + margin, QImage::Format_RGB888);
    if (image.isNull())
        return image;
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.translate(-e.left, -e.top);
    tree->Draw(&painter, 1);
    return image;
}

// --- the mouse ---

CHubItem* CHUBView::ItemAt(QPoint client) const
{
    CHubSkeleton* tree = Tree();
    if (!tree)
        return nullptr;
    CRect probe;
    MakeHitRect(ToView(client), &probe);
    CHubItem* found = nullptr;
    tree->HitTest(probe.left, probe.top, probe.right, probe.bottom, &found);
    return found;
}

void CHUBView::mousePressEvent(QMouseEvent* event)
{
    m_lastClient = event->position().toPoint();
    CHubSkeleton* tree = Tree();
    // During a drag the selection must survive further presses, because it is the release of the
    // left button that ends the drag.
    if (!tree || m_dragging)
        return;
    tree->ClearSelection();
    if (event->button() == Qt::LeftButton) {
        CHubItem* item = ItemAt(m_lastClient);
        if (item && item->GetKind() != kHubEmpty) {
            item->m_bSelected = 1;
            m_pressed = true;
            // A press becomes a move only after 200 ms, so a plain click just selects. The release
            // clears m_pressed, and OnHold then does nothing even if the timer still fires.
            m_holdTimer.start(200, this);
        }
    }
    viewport()->update();
}

void CHUBView::OnHold()
{
    CHubItem* selected = Tree() ? Tree()->GetSelected() : nullptr;
    if (selected && m_pressed) {
        StartDrag(selected->GetKind(), selected->GetSystemController(), selected->GetEcController());
        // The moving item and the mode are set before the cursor is shown, because CanDrop applies
        // different rules to a move than to a new item.
        m_movingItem = selected;
        m_moveMode = true;
        ShowDragCursorAt(m_lastClient);
    }
}

void CHUBView::StartDrag(int kind, CSystemController* controller, CEcController* ecController)
{
    // Used for both new and moved items; the two controller pointers are null for a PC, hub or
    // JACE taken from the toolbox. The view grabs the mouse so that the release arrives here even
    // when the press was on a toolbox button.
    m_draggedKind = kind;
    m_draggedController = controller;
    m_draggedEc = ecController;
    m_dragging = true;
    GrabDragMouse(this);
}

int CHUBView::CanDrop(QPoint client)
{
    // Cleared on each call, so the text always belongs to the point tested last and a permitted
    // drop leaves none.
    m_refusal.clear();
    CHubItem* target = ItemAt(client);
    if (!m_dragging)
        return 0;
    const bool empty = target && target->GetKind() == kHubEmpty;
    const CHubItem* parent = target ? target->GetParent() : nullptr;
    const bool underPc = parent && parent->GetKind() == kHubPc;
    // Each refusal keeps the rule's words for the release (RefusalText).
    const auto refuse = [this](UINT id, const QString& arg = {}) {
        // A null argument means that the text has no placeholder to fill.
        m_refusal = arg.isNull() ? LoadQuorString(id) : LoadQuorString(id).arg(arg);
        return 0;
    };
    // The common rule for controllers and new JACE units: the target must be an empty slot with a
    // parent, and the parent must not be a PC. The empty root has no parent and is therefore
    // refused.
    const auto inSlot = [&](const QString& name) {
        if (empty && parent && underPc)
            return refuse(kBelowPcText, name);
        if (empty && parent)
            return 1;
        return refuse(m_moveMode && target != m_movingItem ? kMoveToEmptyText : kEmptySlotText, name);
    };
    switch (m_draggedKind) {
    case kHubSystemController: {
        const CSystemController* c = m_moveMode && m_movingItem ? m_movingItem->GetSystemController() : m_draggedController;
        return inSlot(c ? c->GetModelName() : QString(""));
    }
    case kHubEcController:
        return inSlot(m_draggedEc ? m_draggedEc->GetModel() : QString(""));
    case kHubPc:
        if (m_moveMode)
            return refuse(kPcMovedText);
        // A PC fits only into the empty root, the one place without a parent, and cannot be moved
        // from there.
        return empty && !parent ? 1 : refuse(kPcPlaceText);
    case kHubHub5:
    case kHubHub8:
    case kHubHub16:
    case kHubHub24:
        if (m_moveMode) {
            if (!empty || !m_movingItem)
                return refuse(kMoveToEmptyText, LoadQuorString(kHubName));
            // Swapping a hub with a slot of its own branch would hang the branch below itself.
            if (m_movingItem->ContainsLeaf(target))
                return refuse(kOwnBranchText);
            // The hubs in a chain after the move: the deepest run within the moved branch plus
            // those above the target. A branch two hubs deep fits below one hub, since 2 + 1 = 3,
            // but not below two, since 2 + 2 = 4.
            const int chain = m_movingItem->GetMaxHubDepth(0) + target->CountHubsAbove();
            return chain <= 3 ? 1 : refuse(kMovedChainText, QString::number(chain));
        }
        // The new hub itself counts as one, so two hubs above the slot are allowed and three are
        // not.
        if (empty)
            return target->CountHubsAbove() < 3 ? 1 : refuse(kHubChainText);
        // A new hub may also land on an existing hub or JACE, which DropNewItem then converts in
        // place.
        if (target && (IsHub(target->GetKind()) || target->GetKind() == kHubJace))
            return 1;
        return refuse(kHubPlaceText);
    case kHubJace: {
        if (m_moveMode)
            return empty ? 1 : refuse(kMoveToEmptyText, LoadQuorString(kJaceName));
        // Under this condition inSlot cannot answer 1; it is called to choose the refusal text.
        if (!empty || !parent || underPc)
            return inSlot(LoadQuorString(kJaceName));
        // A negative limit means not counted yet. The controllers of item kind 130 are counted
        // once and the number is kept, as CanDrop can run many times in one drag.
        if (m_jaceLimit < 0) {
            m_jaceLimit = 0;
            for (int i = 0; i < m_doc->GetProjectCount(); ++i)
                for (const CSystemController* c : m_doc->GetProject(i)->m_systemControllers.List())
                    if (c->GetItemKind() == 130)
                        ++m_jaceLimit;
        }
        std::vector<CHubItem*> jaces;
        Tree()->CollectJaceItems(jaces);
        // The limit is checked for new units only, since a move leaves the number unchanged. With
        // a limit of 2 and one JACE placed a second is allowed, and a third is refused.
        if (int(jaces.size()) < m_jaceLimit)
            return 1;
        m_refusal = LoadQuorString(kJaceLimitText).arg(m_jaceLimit).arg(int(jaces.size()));
        return 0;
    }
    default:
        return 0;
    }
}

QWidget* CHUBView::FloatingToolbox() const
{
    return m_toolBox;
}

void CHUBView::ShowDragCursorAt(QPoint client)
{
    ShowDragCursor(CanDrop(client) != 0);
}

void CHUBView::ShowDragCursor(bool allowed)
{
    int id = 0;
    switch (m_draggedKind) {
    case kHubSystemController: {
        const CSystemController* c = m_moveMode && m_movingItem ? m_movingItem->GetSystemController() : m_draggedController;
        const int kind = c ? c->GetItemKind() : -1;
        // A system controller takes its cursor from the picture of its item kind, so this case
        // sets the cursor itself and returns. The other kinds only choose a pair of fixed ids for
        // SetDragCursor below.
        id = kind >= 0 ? GetItemBitmapId(ItemKind(kind), allowed ? kViewCursorDrop : kViewCursorNo) : 0;
        m_cursorId = id;
        if (id > 0)
            viewport()->setCursor(ItemKindDragCursor(kind, allowed));
        else
            viewport()->unsetCursor();
        return;
    }
    case kHubEcController: {
        const int ecKind = m_draggedEc ? m_draggedEc->m_nKind : -1;
        if (ecKind == 0)
            id = allowed ? 379 : 380;
        else if (ecKind == CEcController::kKindLinked)
            id = allowed ? 115 : 116;
        break;
    }
    case kHubPc: id = allowed ? 419 : 420; break;
    case kHubHub5:
    case kHubHub8:
    case kHubHub16:
    case kHubHub24: id = allowed ? 417 : 418; break;
    case kHubJace: id = allowed ? 1063 : 1062; break;
    default: break;
    }
    SetDragCursor(id, allowed);
}

void CHUBView::ResetDrag()
{
    // The grab is released along with the state. This may run after DropNewItem has already
    // released it for the dialog.
    ReleaseDragMouse(this);
    m_dragging = false;
    m_draggedKind = -1;
    m_draggedController = nullptr;
    m_draggedEc = nullptr;
    m_movingItem = nullptr;
    m_moveMode = false;
    SetDragCursor(0, false);
}

void CHUBView::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    m_lastClient = event->position().toPoint();
    StopAutoScroll();
    CHubSkeleton* tree = Tree();
    if (!m_dragging) {
        m_pressed = false;
        m_movingItem = nullptr;
    } else if (!CanDrop(m_lastClient)) {
        // Let go inside the view where a rule refuses: the rule says why,
        // once. Let go outside it, on the toolbox or back on the item picked
        // up: nothing.
        const bool said = viewport()->rect().contains(m_lastClient) && !OverToolbox(m_lastClient) &&
                          !(m_moveMode && ItemAt(m_lastClient) == m_movingItem);
        // The text and the decision to show it are taken before ResetDrag, which clears the move
        // state they depend on. The message comes last, when the mouse is free again and the view
        // no longer holds a drag.
        const QString refusal = said ? m_refusal : QString();
        ResetDrag();
        if (tree)
            tree->ClearSelection();
        viewport()->update();
        if (!refusal.isEmpty())
            QuorMessageBox(refusal, kMbOk | kMbIconWarning);
        return;
    } else {
        // Neither the target nor the tree can be null here, because CanDrop answers 1 only for a
        // point with an item.
        CHubItem* target = ItemAt(m_lastClient);
        if (m_moveMode) {
            m_moveMode = false;
            CHubItem* moved = m_movingItem;
            // The empty slot goes to where the moved item was. No controller enters or leaves the
            // tree, so the toolbox list needs no refresh.
            tree->SwapItems(target, moved);
            tree->ClearSelection();
            moved->m_bSelected = 1;
            MarkModified();
        } else {
            tree->ClearSelection();
            // DropNewItem reads the dragged kind and controllers, so ResetDrag has to wait until
            // it has returned.
            DropNewItem(target);
        }
    }
    m_pressed = false;
    ResetDrag();
    setFocus();
    viewport()->update();
}

bool CHUBView::ConfirmPortCut(const CHubItem* hub, int newKind) const
{
    if (!IsHub(hub->GetKind()))
        return true;
    // The slots from this number on are lost by the change; a kind that is not a hub keeps none.
    // The user is asked once, at the first lost slot that is filled, and not at all when the hub
    // grows or only empty slots go.
    const int keep = IsHub(newKind) ? CHubItem::SlotCountOf(newKind, hub->GetParent() != nullptr) : 0;
    for (int i = keep; i < hub->GetSlotCount(); ++i)
        if (hub->GetChild(i)->GetKind() != kHubEmpty)
            return QuorMessageBoxId(kRemoveQuestion, kMbYesNo | kMbIconQuestion | kMbDefButton2) == kIdYes;
    return true;
}

void CHUBView::DropNewItem(CHubItem* target)
{
    // Copied first, so that events handled while the dialog runs cannot change what is being
    // placed.
    const int kind = m_draggedKind;
    CSystemController* controller = m_draggedController;
    CEcController* ec = m_draggedEc;
    CHubBaseDialog dlg(window(), m_doc);
    dlg.m_nKind = kind;
    switch (kind) {
    case kHubSystemController:
        if (!controller)
            return;
        dlg.m_nIpAddress = controller->m_nIPAddress;
        dlg.m_strSymbol = controller->GetSymbol();
        dlg.m_strModel = controller->GetModelName();
        // A controller owned by a project goes by the project's name. One without an owner uses
        // its own name and shows the BMS option, which is stored below under the same condition.
        if (CProject* owner = controller->m_pOwner) {
            dlg.m_strName = owner->GetName();
            dlg.m_pControlSystem = owner;
        } else {
            dlg.m_strName = controller->GetName();
            dlg.m_nToBms = controller->m_nToBMS;
            dlg.m_toBmsShown = true;
        }
        break;
    case kHubEcController:
        if (!ec)
            return;
        dlg.m_nIpAddress = ec->GetIpAddress();
        dlg.m_strSymbol = ec->GetSymbol();
        dlg.m_strModel = ec->GetModel();
        dlg.m_strName = ec->GetName();
        dlg.m_pEcController = ec;
        break;
    case kHubPc: dlg.m_nIpAddress = m_doc->GetDefaultIpAddress(kHubPc); break;
    case kHubJace:
        dlg.m_nIpAddress = m_doc->GetDefaultIpAddress(kHubJace);
        dlg.m_strName = LoadQuorString(kJaceName);
        dlg.m_strModel = LoadQuorString(kJaceModel);
        break;
    default:
        // A hub dropped on a hub or JACE proposes the symbol and name already there, so converting
        // an item does not lose them.
        if (IsHub(target->GetKind()) || target->GetKind() == kHubJace) {
            dlg.m_strSymbol = target->GetSymbol();
            dlg.m_strName = target->GetName();
        }
        break;
    }
    // The modal dialog needs the mouse, which the view would otherwise still hold.
    ReleaseDragMouse(this);
    if (dlg.DoModal() != kIdOk)
        return;
    // Only a hub can leave the dialog as another kind, through the port count. Neither the tree
    // nor the controller is changed until the dialog and the port question have both been answered
    // with consent.
    const int newKind = IsHub(kind) ? dlg.m_nKind : kind;
    if (!ConfirmPortCut(target, newKind))
        return;
    target->SetKind(newKind, controller, ec);
    target->SetIpAddress(dlg.m_nIpAddress);
    target->SetName(dlg.m_strName);
    target->SetSymbol(dlg.m_strSymbol);
    if (newKind == kHubPc) {
        target->m_nUseUps = dlg.m_nUseUps;
        target->m_nUsePrinter = dlg.m_nUsePrinter;
    }
    if (newKind == kHubSystemController && controller && !controller->m_pOwner)
        controller->m_nToBMS = dlg.m_nToBms;
    target->m_bSelected = 1;
    // A controller just placed has to disappear from the list, or it could be dragged in a second
    // time.
    if (m_toolBox)
        m_toolBox->RefreshList();
    MarkModified();
}

bool CHUBView::EditItem(CHubItem* item)
{
    // Answers true only when the changes were stored, which the callers take as the sign to
    // refresh the toolbox.
    if (!item || item->GetKind() == kHubEmpty)
        return false;
    CHubBaseDialog dlg(window(), m_doc);
    dlg.m_nKind = item->GetKind();
    dlg.m_nIpAddress = item->GetIpAddress();
    dlg.m_strSymbol = item->GetSymbol();
    dlg.m_strName = item->GetName();
    CSystemController* controller = item->GetSystemController();
    switch (item->GetKind()) {
    case kHubSystemController:
        if (controller) {
            dlg.m_strModel = controller->GetModelName();
            dlg.m_pControlSystem = controller->m_pOwner;
            if (controller->GetItemKind() == 83) {
                dlg.m_nToBms = controller->m_nToBMS;
                dlg.m_toBmsShown = true;
            }
        }
        break;
    case kHubEcController:
        if (item->GetEcController())
            dlg.m_strModel = item->GetEcController()->GetModel();
        dlg.m_pEcController = item->GetEcController();
        break;
    case kHubPc:
        dlg.m_nUseUps = item->m_nUseUps;
        dlg.m_nUsePrinter = item->m_nUsePrinter;
        break;
    case kHubJace: dlg.m_strModel = LoadQuorString(kJaceModel); break;
    default: break;
    }
    if (dlg.DoModal() != kIdOk)
        return false;
    if (IsHub(item->GetKind())) {
        // Asked before anything is written, so answering No also discards the new name, symbol and
        // address.
        if (!ConfirmPortCut(item, dlg.m_nKind))
            return false;
        item->SetKind(dlg.m_nKind, nullptr, nullptr);
    }
    item->SetIpAddress(dlg.m_nIpAddress);
    item->SetName(dlg.m_strName);
    item->SetSymbol(dlg.m_strSymbol);
    if (item->GetKind() == kHubPc) {
        item->m_nUseUps = dlg.m_nUseUps;
        item->m_nUsePrinter = dlg.m_nUsePrinter;
    }
    if (item->GetKind() == kHubSystemController && controller && controller->GetItemKind() == 83)
        controller->m_nToBMS = dlg.m_nToBms;
    MarkModified();
    return true;
}

void CHUBView::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    // The first press of the double click may have left the timer running. It must not start a
    // drag while the dialog is open.
    m_holdTimer.stop();
    m_pressed = false;
    CHubItem* item = ItemAt(event->position().toPoint());
    if (item && item->GetKind() != kHubEmpty && EditItem(item) && m_toolBox)
        m_toolBox->RefreshList();
    viewport()->update();
}

void CHUBView::OnDetail()
{
    CHubItem* item = Tree() ? Tree()->GetSelected() : nullptr;
    if (item && EditItem(item) && m_toolBox)
        m_toolBox->RefreshList();
    viewport()->update();
}

CMenuNode CHUBView::ComponentMenu()
{
    return ComponentPopupOf(kMenuId);
}

void CHUBView::contextMenuEvent(QContextMenuEvent* event)
{
    CHubSkeleton* tree = Tree();
    if (!tree)
        return;
    tree->ClearSelection();
    CHubItem* item = ItemAt(viewport()->mapFrom(this, event->pos()));
    if (!item || item->GetKind() == kHubEmpty) {
        viewport()->update();
        return;
    }
    // The menu commands work on the selected item and are enabled by it, so the selection has to
    // be set before the menu opens.
    item->m_bSelected = 1;
    viewport()->update();
    RunPopup(ComponentMenu(), event->globalPos());
}

// --- commands ---

void CHUBView::OnRemove()
{
    CHubSkeleton* tree = Tree();
    if (!tree || !tree->GetSelected())
        return;
    if (QuorMessageBoxId(kRemoveQuestion, kMbYesNo | kMbIconQuestion | kMbDefButton2) != kIdYes)
        return;
    tree->RemoveSelected();
    MarkModified();
    viewport()->update();
    // Controllers that left the tree with the removed branch can now be offered again.
    if (m_toolBox)
        m_toolBox->RefreshList();
}

bool CHUBView::ValidateDocument()
{
    return m_doc->ValidateLanTree();
}

void CHUBView::ToggleFlag(int id)
{
    CHubSkeleton* tree = Tree();
    if (!tree)
        return;
    CQuorPipingApp* app = QuorApp();
    switch (id) {
    case kCmdSymbol:
        // Each switch lives in the tree, where Draw finds it, and is also passed to the
        // application object if there is one. The document is not marked as modified.
        tree->m_showSymbol = !tree->m_showSymbol;
        if (app)
            app->SetHubDisplaySymbol(tree->m_showSymbol);
        break;
    case kCmdModel:
        tree->m_showModel = !tree->m_showModel;
        if (app)
            app->SetHubDisplayModel(tree->m_showModel);
        break;
    case kCmdName:
        tree->m_showName = !tree->m_showName;
        if (app)
            app->SetHubDisplayName(tree->m_showName);
        break;
    case kCmdIp:
        tree->m_showIp = !tree->m_showIp;
        if (app)
            app->SetHubDisplayIp(tree->m_showIp);
        break;
    default: return;
    }
    viewport()->update();
}

void CHUBView::OnOutputAutoCad()
{
    // The dialog is looked up before the tree is validated, so no validation runs for an output
    // that cannot open.
    if (!m_doc || !CDialogRegistry::Contains(kAutoCadOutputDialog) || !m_doc->ValidateLanTree())
        return;
    QuorRunDialog(kAutoCadOutputDialog, m_doc);
}

void CHUBView::OnOptionAutoCad()
{
    // On OK the path, version and pipe-list type are stored, as by the frame's command.
    if (CDialogRegistry::Contains(kAutoCadOptionDialog))
        CAcPrint::RunOptionDialog();
}
