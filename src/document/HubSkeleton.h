#pragma once
#include <memory>
#include <vector>
#include "EngineExport.h"
#include "document/HubItem.h"
#include "framework/Object.h"
#include "framework/Geometry.h"

class CEcController;
class CGraphicsContext;
class CSystemController;
class QPainter;

// The LAN connection tree of a document: its root and display options.
class QUORENGINE_API CHubSkeleton : public CObject {
    QUOR_DECLARE_SERIAL(CHubSkeleton)
public:
    static constexpr UINT kSchema = 1;

    // One empty root, every display flag on.
    CHubSkeleton();
    ~CHubSkeleton() override;
    CHubSkeleton(const CHubSkeleton&) = delete;
    CHubSkeleton& operator=(const CHubSkeleton&) = delete;
    // Items name their expansion controller by its position in this list.
    void SetEcControllers(const std::vector<CEcController*>* list) { m_ecControllers = list; }
    void Serialize(CArchive& ar) override;

    CHubItem* GetRoot() const { return m_root.get(); }
    void Clear();
    void CreateDefaultRoot();

    // The hit item of the tree for the probe (x1, y1)-(x2, y2); 0 when none.
    int HitTest(int x1, int y1, int x2, int y2, CHubItem** found) const;
    // Draws the whole tree and sets the extent; printing (pictures,
    // clipboard) leaves out the hints and the selection outline.
    void Draw(QPainter* painter, int printing);
    void Draw(CGraphicsContext* gc, int printing);
    static constexpr CRect kRootRect{20, 20, 100, 60};

    void ClearSelection();
    CHubItem* GetSelected() const;
    void RemoveSelected();

    void CollectSystemControllers(std::vector<CSystemController*>& list) const;
    void CollectEcControllers(std::vector<CEcController*>& list) const;
    void CollectJaceItems(std::vector<CHubItem*>& list) const;
    // The root, then every item in pre-order.
    void CollectItems(std::vector<CHubItem*>& list) const;

    void RemoveEcController(const CEcController* ecController);
    void RemoveSystemController(const CSystemController* controller);
    void ReleaseLinkedControllerSlots();
    // Exchanges two items between their parents' slots; nothing unless both
    // have a parent and neither holds the other.
    void SwapItems(CHubItem* a, CHubItem* b);

    // The expansion-controller list in use while the tree is read or written.
    static const std::vector<CEcController*>* CurrentEcControllers();

    std::unique_ptr<CHubItem> m_root;
    CRect m_extent;
    int m_showSymbol = 1;
    int m_showModel = 1;
    int m_showName = 1;
    int m_showIp = 1;

private:
    const std::vector<CEcController*>* m_ecControllers = nullptr;
};
