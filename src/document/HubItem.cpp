/*
 * Keeps the tree of LAN items: each item owns its slots as children and, according to its kind,
 * takes its texts and picture from itself or from the controller or expansion controller it refers
 * to. SetKind turns an item into something else and makes or cuts its slots. Serialize restores
 * the tree but sets only the parent links, so SetOwner has to follow for Draw to obey the
 * skeleton's display flags. Draw and HitTest walk the same layout, one row per item, and have to
 * be changed together.
 */
#include "document/HubItem.h"

#include <algorithm>
#include "control/SystemController.h"
#include "document/EcController.h"
#include "document/HubSkeleton.h"
#include "document/Project.h"
#include "framework/Archive.h"
#include "framework/Exceptions.h"
#include "framework/StringTable.h"
#include "services/TwoPoint.h"
#include "services/GraphicsContext.h"

QUOR_IMPLEMENT_SERIAL(CHubItem, CObject, CHubItem::kSchema)

namespace {
constexpr UINT kJaceModelText = 857; // "ZA-600D"

// Relies on the hub kinds being consecutive enumerators; a new hub size has to go between these
// two ends.
bool IsHub(int kind) { return kind >= kHubHub5 && kind <= kHubHub24; }

constexpr COLORREF kBlack = QuorRgb(0, 0, 0);
constexpr COLORREF kSelectionBlue = QuorRgb(0, 0, 255);

// The hint inside an empty slot: the root's, a PC port's, none for a hub port.
QString EmptySlotHint(const CHubItem* item)
{
    if (!item->m_pParent)
        return QStringLiteral("Drag&Drop\n a PC \nor HUB");
    if (item->m_pParent->m_nKind == kHubPc)
        return QStringLiteral("Drag&Drop\n a HUB");
    return {};
}

// After the children: the item's box stands on the lowest box of its subtree.
void MoveToLowestBox(CRect* rect, const CRect& nextChild)
{
    const int height = rect->Height();
    // nextChild already stands one row past the last box, hence one row back: with childless
    // children at rows 1 and 2 it stands at row 3, and the item's box ends at row 2. Left and
    // right stay, which keeps the caller's column.
    rect->top = nextChild.top - CHubItem::kRowHeight;
    rect->bottom = rect->top + height;
}
} // namespace

CHubItem::CHubItem() = default;

CHubItem::CHubItem(CHubSkeleton* owner) : m_pOwner(owner) {}

// Makes no slots, even for a hub or PC; SetKind does that.
CHubItem::CHubItem(int kind, CHubItem* parent, CHubSkeleton* owner) : m_nKind(kind), m_pParent(parent), m_pOwner(owner) {}

CHubItem::~CHubItem()
{
    // Depth first, the last child first.
    while (!m_children.empty())
        m_children.pop_back();
}

// A hub below another item gives one port to the cable leading up, so an 8-port hub has 8 slots as
// the root and 7 elsewhere. Zero means that the kind takes no children.
int CHubItem::SlotCountOf(int kind, bool hasParent)
{
    switch (kind) {
    case kHubPc: return 1;
    case kHubHub5: return hasParent ? 4 : 5;
    case kHubHub8: return hasParent ? 7 : 8;
    case kHubHub16: return hasParent ? 15 : 16;
    case kHubHub24: return hasParent ? 23 : 24;
    default: return 0;
    }
}

void CHubItem::SetController(CSystemController* controller)
{
    // Naming the same controller again must not free it, as this item may be its owner; any other
    // value, null included, frees an owned one.
    if (controller != m_pSystemController)
        m_ownedController.reset();
    m_pSystemController = controller;
}

// Slots are cut or added at the end, so the first ones keep their contents: a root going from 8
// ports to 5 loses slots 6 to 8 with everything below them, and going back adds three empty ones.
// A caller that wants to keep those subtrees has to move them out first.
int CHubItem::SetKind(int kind, CSystemController* controller, CEcController* ecController)
{
    const size_t wanted = size_t(SlotCountOf(kind, m_pParent != nullptr));
    while (m_children.size() > wanted)
        m_children.pop_back();
    while (m_children.size() < wanted)
        m_children.push_back(std::make_unique<CHubItem>(kHubEmpty, this, m_pOwner));
    m_nKind = kind;
    SetController(controller);
    m_pEcController = ecController;
    // A comparison by enumerator order: moving a kind in the enum changes which items lose their
    // own texts here.
    if (kind <= kHubEcController) {
        m_strSymbol.clear();
        m_strName.clear();
    }
    // The address goes for every kind but a PC, a kHubJace item included, so such an item needs
    // SetIpAddress after this call.
    if (kind != kHubPc) {
        m_nIpAddress = 0;
        m_nUseUps = 0;
        m_nUsePrinter = 0;
    }
    return 1;
}

CHubItem* CHubItem::GetChild(int i) const
{
    return i >= 0 && i < int(m_children.size()) ? m_children[size_t(i)].get() : nullptr;
}

void CHubItem::Serialize(CArchive& ar)
{
    // Expansion controllers are filed as positions in this list, so it has to be set, and in the
    // same order, both when saving and when loading.
    const std::vector<CEcController*>* ecList = CHubSkeleton::CurrentEcControllers();
    if (ar.IsStoring()) {
        ar << m_nKind << m_strSymbol << m_strName << DWORD(m_nIpAddress) << m_nUseUps << m_nUsePrinter;
        ar << std::int32_t(m_children.size());
        for (const auto& child : m_children)
            ar.WriteObject(child.get());
        ar << std::int32_t(m_pSystemController ? 1 : 0);
        if (m_pSystemController)
            ar.WriteObject(m_pSystemController);
        int index = -1;
        if (m_pEcController && ecList) {
            auto it = std::find(ecList->begin(), ecList->end(), m_pEcController);
            if (it != ecList->end())
                index = int(it - ecList->begin());
        }
        ar << std::int32_t(index);
        return;
    }
    ar.EffectiveSchema(ar.GetObjectSchema(), kSchema);
    DWORD ip = 0;
    ar >> m_nKind >> m_strSymbol >> m_strName >> ip >> m_nUseUps >> m_nUsePrinter;
    m_nIpAddress = ip;
    // Holds only while kHubEmpty is the lowest and kHubJace the highest enumerator.
    if (m_nKind < kHubEmpty || m_nKind > kHubJace)
        throw CInvalidArgException(QStringLiteral("LAN item of kind %1").arg(m_nKind));
    const quint32 slotCount = ar.ReadBoundedDword(2);
    if (slotCount > quint32(kMaxSlots))
        throw CInvalidArgException(QStringLiteral("LAN item with %1 slots").arg(slotCount));
    // Only hubs and PCs have ports; the program never puts anything below
    // another kind, so such a child comes from a damaged or forged file.
    if (slotCount > 0 && SlotCountOf(m_nKind, true) == 0)
        throw CInvalidArgException(QStringLiteral("LAN item of kind %1 with children").arg(m_nKind));
    for (quint32 i = 0; i < slotCount; ++i) {
        std::unique_ptr<CHubItem> child = ar.ReadOwned<CHubItem>();
        if (!child)
            ar.Fail(CArchiveException::badClass);
        // Set only after the child has read its whole subtree, so an item does not know its parent
        // while loading. The check above therefore passes a fixed true, which cannot change
        // whether the count is zero.
        child->m_pParent = this;
        m_children.push_back(std::move(child));
    }
    std::int32_t present = 0;
    ar >> present;
    // A count of controllers: none or one.
    if (present != 0 && present != 1)
        throw CInvalidArgException(QStringLiteral("LAN item with %1 controllers").arg(present));
    if (present == 1) {
        bool isNew = false;
        auto* c = static_cast<CSystemController*>(
            ar.ReadObjectOrShared(CSystemController::StaticRuntimeClass(), &isNew));
        if (!c)
            ar.Fail(CArchiveException::badClass);
        // A controller no control system or entry holds (left behind by an
        // older program) stays with the item that names it.
        if (isNew)
            m_ownedController.reset(c);
        // Set directly, not through SetController, which would free the controller just taken
        // over.
        m_pSystemController = c;
    }
    std::int32_t index = -1;
    ar >> index;
    const int count = ecList ? int(ecList->size()) : 0;
    // With two entries in the list, -1, 0 and 1 pass; without a list only -1 does.
    if (index != -1 && (index < 0 || index >= count))
        throw CInvalidArgException(QStringLiteral("LAN item names expansion controller %1 of %2").arg(index).arg(count));
    m_pEcController = index >= 0 ? (*ecList)[size_t(index)] : nullptr;
}

// --- texts ---

std::uint32_t CHubItem::GetIpAddress() const
{
    switch (m_nKind) {
    case kHubSystemController: return m_pSystemController ? m_pSystemController->m_nIPAddress : 0;
    case kHubEcController: return m_pEcController ? m_pEcController->GetIpAddress() : 0;
    case kHubPc:
    case kHubJace: return m_nIpAddress;
    default: return 0;
    }
}

void CHubItem::SetIpAddress(std::uint32_t ip)
{
    switch (m_nKind) {
    case kHubEmpty: break;
    case kHubSystemController:
        if (m_pSystemController)
            m_pSystemController->m_nIPAddress = ip;
        break;
    case kHubEcController:
        if (m_pEcController) {
            m_pEcController->SetIpAddress(ip);
            // Tests the entry's kind and pointer, not IsLinked, so the item's controller takes the
            // address even while the linked one belongs to no control system.
            if (m_pEcController->m_nKind == CEcController::kKindLinked && m_pEcController->m_pLinked &&
                m_pSystemController)
                m_pSystemController->m_nIPAddress = ip;
        }
        break;
    default: m_nIpAddress = ip; break;
    }
}

QString CHubItem::GetSymbol() const
{
    switch (m_nKind) {
    case kHubEmpty: return {};
    case kHubSystemController: return m_pSystemController ? m_pSystemController->GetSymbol() : QString();
    case kHubEcController: return m_pEcController ? m_pEcController->GetSymbol() : QString();
    default: return m_strSymbol;
    }
}

void CHubItem::SetSymbol(const QString& symbol)
{
    switch (m_nKind) {
    case kHubEmpty: break;
    case kHubSystemController:
        if (m_pSystemController)
            m_pSystemController->SetSymbol(symbol);
        break;
    case kHubEcController:
        if (m_pEcController)
            m_pEcController->SetSymbol(symbol);
        break;
    default: m_strSymbol = symbol; break;
    }
}

QString CHubItem::GetName() const
{
    switch (m_nKind) {
    case kHubEmpty: return {};
    case kHubSystemController:
        if (!m_pSystemController)
            return {};
        // The control system's name wins over the controller's own; SetName writes to the same
        // place this reads from.
        return m_pSystemController->m_pOwner ? m_pSystemController->m_pOwner->GetName() : m_pSystemController->GetName();
    case kHubEcController: return m_pEcController ? m_pEcController->GetName() : QString();
    default: return m_strName;
    }
}

void CHubItem::SetName(const QString& name)
{
    switch (m_nKind) {
    case kHubEmpty: break;
    case kHubSystemController:
        if (!m_pSystemController)
            break;
        if (m_pSystemController->m_pOwner)
            m_pSystemController->m_pOwner->SetName(name);
        else
            m_pSystemController->m_strName = name;
        break;
    case kHubEcController:
        if (m_pEcController) {
            m_pEcController->SetName(name);
            if (m_pEcController->m_nKind == CEcController::kKindLinked && m_pSystemController &&
                m_pSystemController->m_pOwner)
                m_pSystemController->m_pOwner->SetName(name);
        }
        break;
    default: m_strName = name; break;
    }
}

QString CHubItem::GetModel() const
{
    switch (m_nKind) {
    case kHubSystemController: return m_pSystemController ? m_pSystemController->GetModelName() : QString();
    case kHubEcController: return m_pEcController ? m_pEcController->GetModel() : QString();
    case kHubJace: return LoadQuorString(kJaceModelText);
    default: return {};
    }
}

int CHubItem::GetBitmapId() const
{
    switch (m_nKind) {
    case kHubSystemController:
        switch (m_pSystemController ? m_pSystemController->GetItemKind() : -1) {
        case 32: return 219;
        case 33: return 287;
        case 79: return 378;
        case 83: return 424;
        case 105: return 467;
        case 130: return 500;
        case 218: return 111;
        case 219: return 112;
        default: return 405;
        }
    case kHubEcController:
        if (!m_pEcController)
            return 406;
        return m_pEcController->m_nKind == 0 ? 378 : m_pEcController->m_nKind == CEcController::kKindLinked ? 111 : 406;
    case kHubPc: return 400;
    case kHubHub5: return 401;
    case kHubHub8: return 402;
    case kHubHub16: return 403;
    case kHubHub24: return 404;
    case kHubJace: return 570;
    default: return 0;
    }
}

// --- depth measures ---

int CHubItem::CountHubsAbove() const
{
    // Starts at the item itself, so a hub counts as well: a hub plugged into a root hub gives 2,
    // and so does a slot of that inner hub.
    int n = 0;
    for (const CHubItem* item = this; item; item = item->m_pParent)
        if (IsHub(item->m_nKind))
            ++n;
    return n;
}

// The count travels down each path and is answered at the leaves. Called with 0 on a PC whose hub
// has one further hub plugged in, the paths end with 1 or 2 and the larger, 2, comes back.
int CHubItem::GetMaxHubDepth(int count) const
{
    if (IsHub(m_nKind))
        ++count;
    if (m_children.empty())
        return count;
    int deepest = 0;
    for (const auto& child : m_children)
        deepest = std::max(deepest, child->GetMaxHubDepth(count));
    return deepest;
}

// Compares only at items without slots, so a hub or PC that has slots gives 0 even if it lies in
// the tree. The item asked may itself be the leaf.
int CHubItem::ContainsLeaf(const CHubItem* item) const
{
    if (m_children.empty())
        return item == this ? 1 : 0;
    for (const auto& child : m_children)
        if (child->ContainsLeaf(item))
            return 1;
    return 0;
}

// --- finds and collects ---

void CHubItem::ClearSelection()
{
    m_bSelected = 0;
    for (const auto& child : m_children)
        child->ClearSelection();
}

CHubItem* CHubItem::FindSelected()
{
    if (m_bSelected)
        return this;
    for (const auto& child : m_children)
        if (CHubItem* found = child->FindSelected())
            return found;
    return nullptr;
}

// Null as the argument would match the first item of these two kinds that has no controller, so
// pass a real one.
CHubItem* CHubItem::FindControllerItem(const CSystemController* controller)
{
    // Every item is looked at, whatever its kind: an item missed here would
    // keep a controller that is being deleted.
    if ((m_nKind == kHubSystemController || m_nKind == kHubEcController) && m_pSystemController == controller)
        return this;
    for (const auto& child : m_children)
        if (CHubItem* found = child->FindControllerItem(controller))
            return found;
    return nullptr;
}

CHubItem* CHubItem::FindEcItem(const CEcController* ecController)
{
    if (m_nKind == kHubEcController && m_pEcController == ecController)
        return this;
    for (const auto& child : m_children)
        if (CHubItem* found = child->FindEcItem(ecController))
            return found;
    return nullptr;
}

void CHubItem::CollectSystemControllers(std::vector<CSystemController*>& list) const
{
    // Unlike FindControllerItem, leaves out the controller held by an expansion controller item;
    // CollectEcControllers gathers the entry of such an item.
    if (m_nKind == kHubSystemController && m_pSystemController)
        list.push_back(m_pSystemController);
    for (const auto& child : m_children)
        child->CollectSystemControllers(list);
}

void CHubItem::CollectEcControllers(std::vector<CEcController*>& list) const
{
    if (m_nKind == kHubEcController && m_pEcController)
        list.push_back(m_pEcController);
    for (const auto& child : m_children)
        child->CollectEcControllers(list);
}

void CHubItem::CollectJaceItems(std::vector<CHubItem*>& list)
{
    for (const auto& child : m_children) {
        if (child->m_nKind == kHubJace)
            list.push_back(child.get());
        child->CollectJaceItems(list);
    }
}

// Parents come before their children. The pointers hold only until a slot is cut or replaced, for
// instance by SetKind.
void CHubItem::CollectDescendants(std::vector<CHubItem*>& list)
{
    for (const auto& child : m_children) {
        list.push_back(child.get());
        child->CollectDescendants(list);
    }
}

void CHubItem::SetOwner(CHubSkeleton* owner)
{
    m_pOwner = owner;
    for (const auto& child : m_children)
        child->SetOwner(owner);
}

// Hands out the owning pointer itself, so a caller can swap or replace a subtree in place. The
// reference must not be kept once m_children changes size, and the parent link of an item moved
// this way is the caller's to set.
std::unique_ptr<CHubItem>& CHubItem::SlotOf(const CHubItem* child)
{
    auto it = std::find_if(m_children.begin(), m_children.end(), [child](const auto& c) { return c.get() == child; });
    if (it == m_children.end())
        throw CInvalidArgException(QStringLiteral("LAN item is not a child"));
    return *it;
}

// --- drawing and hit testing ---

void CHubItem::Draw(CGraphicsContext* gc, CRect* rect, CRect* extent, int printing)
{
    const CRect r = *rect;
    if (const int bitmap = GetBitmapId())
        gc->DrawBitmap(r.TopLeft(), bitmap);
    if (m_nKind == kHubEmpty && !printing) {
        gc->DrawDottedFrame(r, 1, kBlack);
        const QString hint = EmptySlotHint(this);
        if (!printing && !hint.isEmpty()) {
            gc->SelectFontOfType(kFontNormal2);
            gc->DrawColoredTextNoClip(CRect(r.left + 2, r.top + 2, r.right - 2, r.bottom - 2), hint, kBlack, kTextLeft);
        }
    }
    if (m_bSelected && !printing)
        gc->DrawSolidFrame(r, 1, kSelectionBlue);
    extent->UnionRect(*extent, r);

    // Text rows beside the box, one per display flag that is on.
    const CHubSkeleton* owner = m_pOwner;
    const bool showSymbol = !owner || owner->m_showSymbol;
    const bool showModel = !owner || owner->m_showModel;
    const bool showName = !owner || owner->m_showName;
    const bool showIp = !owner || owner->m_showIp;
    CSize rowSize;
    gc->MeasureTextInFont(&rowSize, QStringLiteral("dummy"), kFontNormal2);
    int y = r.top;
    const auto row = [&](const QString& text) {
        if (!text.isEmpty()) {
            CSize size;
            gc->MeasureTextInFont(&size, text, kFontNormal2);
            const CRect textRect(r.right + 5, y, r.right + 5 + size.cx, y + rowSize.cy);
            gc->SelectFontOfType(kFontNormal2);
            gc->DrawColoredTextNoClip(textRect, text, kBlack, kTextLeft);
            extent->UnionRect(*extent, textRect);
        }
        // Moves on even for an empty text, so the rows below keep their places.
        y += rowSize.cy;
    };
    const bool occupied = m_nKind != kHubEmpty;
    if (showSymbol)
        row(occupied ? GetSymbol() : QString());
    if (showModel)
        row(GetModel());
    if (showName)
        row(occupied ? GetName() : QString());
    const bool hasIpRow = m_nKind == kHubSystemController || m_nKind == kHubEcController || m_nKind == kHubPc ||
                          m_nKind == kHubJace;
    if (showIp && hasIpRow)
        row(FormatIpAddress(GetIpAddress()));

    // A picture shows the cabling: free ports are an editing aid and are
    // left out, with their rows.
    std::vector<CHubItem*> shown;
    for (const auto& c : m_children)
        if (!printing || c->m_nKind != kHubEmpty)
            shown.push_back(c.get());
    // rect stays at the item's own box here, which tells the parent that the subtree takes one
    // row.
    if (shown.empty())
        return;
    const int n = int(shown.size());
    CRect child = r;
    child.OffsetRect(kChildOffsetX, kRowHeight);
    for (int i = 0; i < n; ++i) {
        // Each child has its own vertical line, the first child's farthest right: with three
        // children they stand 9, 6 and 3 units from the left edge. A later, longer line thus
        // passes left of the earlier children's horizontal runs and crosses none.
        const int x = r.left + 3 * (n - i);
        // Has to be taken before the child is drawn, since that call moves the rectangle down to
        // the lowest box of the child's subtree.
        const int middle = child.top + (child.bottom - child.top) / 2;
        gc->DrawLine(C2Point(x, r.bottom, x, middle));
        gc->DrawLine(C2Point(x, middle, child.left, middle));
        shown[size_t(i)]->Draw(gc, &child, extent, printing);
        child.OffsetRect(0, kRowHeight);
    }
    MoveToLowestBox(rect, child);
}

// Follows the steps of Draw but gives every slot a row, empty ones too, so it matches the layout
// on screen and not the printed one. On a miss rect moves down to the lowest box, as the next
// sibling needs; on a hit it stays as passed in. The texts beside a box do not count.
int CHubItem::HitTest(const CRect& probe, CHubItem** found, CRect* rect)
{
    CRect overlap;
    if (overlap.IntersectRect(probe, *rect)) {
        if (found)
            *found = this;
        return 1;
    }
    if (m_children.empty())
        return 0;
    CRect child = *rect;
    child.OffsetRect(kChildOffsetX, kRowHeight);
    for (const auto& c : m_children) {
        if (c->HitTest(probe, found, &child))
            return 1;
        child.OffsetRect(0, kRowHeight);
    }
    MoveToLowestBox(rect, child);
    return 0;
}
