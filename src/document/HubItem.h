#pragma once
#include <cstdint>
#include <memory>
#include <vector>
#include <QString>
#include "EngineExport.h"
#include "control/SystemController.h"
#include "framework/Geometry.h"
#include "framework/Object.h"

class CEcController;
class CGraphicsContext;
class CHubSkeleton;
class CSystemController;

// Kinds of the items of the LAN connection tree (stored as 32-bit integers).
enum HubItemKind : int {
    kHubEmpty = 0, kHubSystemController = 1, kHubEcController = 2, kHubPc = 3, kHubHub5 = 4, kHubHub8 = 5,
    kHubHub16 = 6, kHubHub24 = 7, kHubJace = 8,
};

// One node of the LAN connection tree: an occupied item or an empty slot.
// Hubs and PCs own one child per free port.
class QUORENGINE_API CHubItem : public CObject {
    QUOR_DECLARE_SERIAL(CHubItem)
public:
    static constexpr UINT kSchema = 1;
    static constexpr int kMaxSlots = 24;

    CHubItem();
    explicit CHubItem(CHubSkeleton* owner);
    CHubItem(int kind, CHubItem* parent, CHubSkeleton* owner);
    // Deletes the children, depth first.
    ~CHubItem() override;
    CHubItem(const CHubItem&) = delete;
    CHubItem& operator=(const CHubItem&) = delete;
    void Serialize(CArchive& ar) override;
    // Draws the item and its subtree with its box at *rect; *rect ends on the
    // lowest box of the subtree and *extent grows by all that was drawn.
    // Printing leaves out the hints and the selection outline.
    virtual void Draw(CGraphicsContext* gc, CRect* rect, CRect* extent, int printing);
    // 1 and *found when the probe touches this item or one of its subtree,
    // walked as Draw places them.
    int HitTest(const CRect& probe, CHubItem** found, CRect* rect);

    // Geometry of the tree: every box is 80 x 40; a first child sits 130
    // right of and 55 below its parent, a next one 55 below the previous subtree.
    static constexpr int kBoxWidth = 80;
    static constexpr int kBoxHeight = 40;
    static constexpr int kChildOffsetX = 130;
    static constexpr int kRowHeight = 55;

    // The child slots an item of the kind has, at the root or below a parent.
    static int SlotCountOf(int kind, bool hasParent);
    int SetKind(int kind, CSystemController* controller, CEcController* ecController);

    int GetKind() const { return m_nKind; }
    CHubItem* GetParent() const { return m_pParent; }
    int GetSlotCount() const { return int(m_children.size()); }
    CHubItem* GetChild(int i) const;
    CSystemController* GetSystemController() const { return m_pSystemController; }
    CEcController* GetEcController() const { return m_pEcController; }
    // Whether the item itself owns its controller (one no control system or
    // entry holds).
    bool OwnsController() const { return m_ownedController != nullptr; }

    // --- texts, read and written where they live ---
    std::uint32_t GetIpAddress() const;
    void SetIpAddress(std::uint32_t ip);
    QString GetSymbol() const;
    void SetSymbol(const QString& symbol);
    QString GetName() const;
    void SetName(const QString& name);
    QString GetModel() const;
    int GetBitmapId() const;

    // --- depth measures ---
    int CountHubsAbove() const;
    int GetMaxHubDepth(int count) const;
    int ContainsLeaf(const CHubItem* item) const;

    // --- finds and collects ---
    void ClearSelection();
    CHubItem* FindSelected();
    CHubItem* FindControllerItem(const CSystemController* controller);
    CHubItem* FindEcItem(const CEcController* ecController);
    void CollectSystemControllers(std::vector<CSystemController*>& list) const;
    void CollectEcControllers(std::vector<CEcController*>& list) const;
    // Kind-8 items below this one (this one is not tested).
    void CollectJaceItems(std::vector<CHubItem*>& list);
    void CollectDescendants(std::vector<CHubItem*>& list);
    void SetOwner(CHubSkeleton* owner);

    // Exchanges the child at slot with item (which takes its place); for the skeleton.
    std::unique_ptr<CHubItem>& SlotOf(const CHubItem* child);

    std::int32_t m_nKind = kHubEmpty;
    CHubItem* m_pParent = nullptr; // not owned
    std::vector<std::unique_ptr<CHubItem>> m_children;
    CSystemController* m_pSystemController = nullptr; // not owned unless m_ownedController
    CEcController* m_pEcController = nullptr;         // not owned
    CHubSkeleton* m_pOwner = nullptr;                  // not owned
    int m_bSelected = 0;
    QString m_strSymbol;
    QString m_strName;
    std::uint32_t m_nIpAddress = 0;
    std::int32_t m_nUseUps = 0;
    std::int32_t m_nUsePrinter = 0;

private:
    void SetController(CSystemController* controller);
    std::unique_ptr<CSystemController> m_ownedController;
};
