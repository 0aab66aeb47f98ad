/*
 * Keeps the LAN tree behind one owning root pointer and hands selection, collecting, drawing and
 * hit testing down to it. The root is null after Clear or after a read that yields no object, so
 * the methods that walk the tree test it first. Removing an item means emptying it in place: the
 * object stays in its parent's slot while its subtree and links go, so pointers collected earlier
 * from that subtree must not be used again. While the tree is read or written, a file-level
 * pointer lends the expansion-controller list to the items.
 */
#include "document/HubSkeleton.h"

#include "control/SystemController.h"
#include "framework/Archive.h"
#include "services/GraphicsContext.h"

QUOR_IMPLEMENT_SERIAL(CHubSkeleton, CObject, CHubSkeleton::kSchema)

namespace {
// Items read and write their expansion controller as a position in the
// document's list; the skeleton lends it for the time of its record.
const std::vector<CEcController*>* g_currentEcControllers = nullptr;

// Restores the earlier list on every way out, including an exception, so one record inside another
// gets its own list back.
class CEcListScope {
public:
    explicit CEcListScope(const std::vector<CEcController*>* list) : m_saved(g_currentEcControllers)
    {
        g_currentEcControllers = list;
    }
    ~CEcListScope() { g_currentEcControllers = m_saved; }
    CEcListScope(const CEcListScope&) = delete;
    CEcListScope& operator=(const CEcListScope&) = delete;

private:
    const std::vector<CEcController*>* m_saved;
};

// Empties the item: its subtree and links go.
void MakeEmpty(CHubItem* item)
{
    // Null is accepted, so the result of a find can be passed in untested.
    if (item) {
        item->SetKind(kHubEmpty, nullptr, nullptr);
        item->m_bSelected = 0;
    }
}

// Kind-1 items of catalogue kind 83 that belong to a control system, children first.
void ReleaseLinked(CHubItem* item)
{
    // Emptying a child alters that child's own slots, not the vector walked here. The item itself
    // is emptied after this loop has ended.
    for (const auto& child : item->m_children)
        ReleaseLinked(child.get());
    const CSystemController* c = item->m_pSystemController;
    // A controller with a null m_pOwner, as CProject::TakeSystemController leaves it, does not
    // match and stays in its item.
    if (item->m_nKind == kHubSystemController && c && c->m_pOwner && c->GetItemKind() == 83)
        MakeEmpty(item);
}
} // namespace

const std::vector<CEcController*>* CHubSkeleton::CurrentEcControllers() { return g_currentEcControllers; }

CHubSkeleton::CHubSkeleton() : m_root(std::make_unique<CHubItem>(this)) {}

CHubSkeleton::~CHubSkeleton() = default;

void CHubSkeleton::Serialize(CArchive& ar)
{
    // Must stand before both branches, since items look the list up through CurrentEcControllers.
    // SetEcControllers has to be called beforehand, or the items see a null list.
    CEcListScope scope(m_ecControllers);
    if (ar.IsStoring()) {
        ar.WriteObject(m_root.get());
        return;
    }
    // The old tree is destroyed here. The new root then gets its links to this skeleton, as a root
    // has no parent.
    m_root = ar.ReadOwned<CHubItem>();
    if (m_root) {
        m_root->m_pParent = nullptr;
        m_root->SetOwner(this);
    }
}

void CHubSkeleton::Clear()
{
    // Leaves no root at all, unlike CreateDefaultRoot, which puts one empty item there and resets
    // the extent.
    m_root.reset();
}

void CHubSkeleton::CreateDefaultRoot()
{
    m_root = std::make_unique<CHubItem>(this);
    m_extent = CRect();
}

void CHubSkeleton::ClearSelection()
{
    if (m_root)
        m_root->ClearSelection();
}

CHubItem* CHubSkeleton::GetSelected() const { return m_root ? m_root->FindSelected() : nullptr; }

void CHubSkeleton::RemoveSelected()
{
    MakeEmpty(GetSelected());
}

void CHubSkeleton::CollectSystemControllers(std::vector<CSystemController*>& list) const
{
    if (m_root)
        m_root->CollectSystemControllers(list);
}

void CHubSkeleton::CollectEcControllers(std::vector<CEcController*>& list) const
{
    if (m_root)
        m_root->CollectEcControllers(list);
}

void CHubSkeleton::CollectJaceItems(std::vector<CHubItem*>& list) const
{
    if (m_root)
        m_root->CollectJaceItems(list);
}

void CHubSkeleton::CollectItems(std::vector<CHubItem*>& list) const
{
    if (!m_root)
        return;
    list.push_back(m_root.get());
    m_root->CollectDescendants(list);
}

void CHubSkeleton::RemoveEcController(const CEcController* ecController)
{
    if (m_root)
        MakeEmpty(m_root->FindEcItem(ecController));
}

void CHubSkeleton::RemoveSystemController(const CSystemController* controller)
{
    if (!m_root || !controller)
        return;
    CHubItem* item = m_root->FindControllerItem(controller);
    if (!item)
        return;
    // Read before the loop, because an item can own its controller and emptying that item may
    // delete it.
    const int kind = controller->GetItemKind();
    // Every item naming it: none may keep a controller that is going.
    for (; item; item = m_root->FindControllerItem(controller))
        MakeEmpty(item);
    if (kind == 130) {
        std::vector<CHubItem*> items;
        CollectItems(items);
        for (CHubItem* i : items)
            if (i->m_nKind == kHubJace) {
                // Stops at the first match in pre-order. Emptying an item destroys its subtree, so
                // later pointers in the list may no longer be valid.
                MakeEmpty(i);
                break;
            }
    }
}

void CHubSkeleton::ReleaseLinkedControllerSlots()
{
    if (m_root)
        ReleaseLinked(m_root.get());
}

void CHubSkeleton::SwapItems(CHubItem* a, CHubItem* b)
{
    if (!a || !b || a == b || !a->m_pParent || !b->m_pParent)
        return;
    // An item swapped into its own subtree would own itself.
    for (const CHubItem* p = a->m_pParent; p; p = p->m_pParent)
        if (p == b)
            return;
    for (const CHubItem* p = b->m_pParent; p; p = p->m_pParent)
        if (p == a)
            return;
    CHubItem* pa = a->m_pParent;
    CHubItem* pb = b->m_pParent;
    // Both slots are looked up while each parent still holds its own child. The swap exchanges
    // pointers without resizing a vector, so the references hold even when both items share one
    // parent.
    std::unique_ptr<CHubItem>& slotA = pa->SlotOf(a);
    std::unique_ptr<CHubItem>& slotB = pb->SlotOf(b);
    slotA.swap(slotB);
    a->m_pParent = pb;
    b->m_pParent = pa;
}

// --- drawing and hit testing ---

int CHubSkeleton::HitTest(int x1, int y1, int x2, int y2, CHubItem** found) const
{
    if (found)
        *found = nullptr;
    if (!m_root)
        return 0;
    // A working copy, because the walk moves the rectangle from box to box.
    CRect rect = kRootRect;
    return m_root->HitTest(CRect(x1, y1, x2, y2), found, &rect);
}

void CHubSkeleton::Draw(QPainter* painter, int printing)
{
    CGraphicsContext gc(painter);
    Draw(&gc, printing);
}

void CHubSkeleton::Draw(CGraphicsContext* gc, int printing)
{
    gc->CreateFonts();
    // Starts as one unit at the origin, so the extent is not empty even when there is no root.
    m_extent = CRect(0, 0, 1, 1);
    if (!m_root)
        return;
    CRect rect = kRootRect;
    m_root->Draw(gc, &rect, &m_extent, printing);
}
