#pragma once
#include <functional>
#include "model/Device.h"

// Base of every device with branches. Owns the children (indoor units aside,
// see CDeviceArray) and one pipe per child; pipe i feeds child i, or a joint
// pipe that leads to it. Branch count, children and pipes always agree.
class QUORENGINE_API CParentDevice : public CDevice {
    QUOR_DECLARE_SERIAL(CParentDevice)
public:
    CParentDevice();
    CParentDevice(CSystem* system, CDevice* parent, int itemKind, const CRect& rect, int branchCount);
    ~CParentDevice() override;

    void Serialize(CArchive& ar) override;
    void Draw(CGraphicsContext& gc) override;
    int HasChildren() const override;
    CDeviceArray* GetChildren() override;
    void AddAttributeCounts(CDeviceAttribute* sum) override;
    void DeleteAllChildren() override;
    int HitTest(const CRect& rect, CDevice** hit) override;
    void AddToExtent(CRect* rect, CRect* extent) override;
    void MoveToTop(int y) override;
    void Offset(int dx, int dy) override;
    void AttachPipeToJoint(int branch, CDevice* jointPipe) override;
    void ReplaceChild(int branch, CDevice* device) override;
    int CanInsertComponent() override;
    int CanChange() override;
    void SetModel(const QString& model) override;
    void AddToTotalStatus(CDeviceTotalStatus& totals) override;
    void SetSystem(CSystem* system) override;
    CDevice* FindSelected() override;
    void ClearSelection() override;
    int CountIndoorUnits() override;
    int CountUsedBranches() override;
    void TakeChildrenFrom(CDevice* source) override;
    CPipeArray* GetPipes() override;
    void NumberBranches() override;
    void ClearBranchNumbers() override;
    void StartBranchNumber() override;
    void InheritBranchNumber() override;
    void DeleteContents() override;

    virtual int HitTestSelf(const CRect& rect);                        // 70
    virtual void CreateInitialBranches();                              // 71
    virtual void DrawSelf(CGraphicsContext& gc);                       // 72

    void AcceptChildren(CDeviceVisitor2& visitor);
    // What a new joint, header, distribution pipe or branch box starts with:
    // its attribute, of its item kind, and its first branches.
    void StartBranches(std::unique_ptr<CDeviceAttribute> attribute, int itemKind);
    // The device's picture and its pipes.
    void DrawPictureAndPipes(CGraphicsContext& gc);
    // The picture the diagram draws the device with.
    int DiagramBitmapId() const;
    int PortFlagOf(CDevice* child);
    int HasChildOfType(int mask);
    // Only the direct children.
    int HasChildOfTypeDirect(int mask) const;
    // Fills a freshly constructed device of the concrete class with copies of
    // this device's data and subtree; deletes it and rethrows on failure.
    CDevice* CloneInto(CSystem* system, CDevice* parent, CParentDevice* copy);

    // Helpers for the concrete classes; each index is checked.
    int GetBranchCount() const { return m_nBranchCount; }
    int ChildCount() const { return m_pChildren ? int(m_pChildren->size()) : 0; }
    int PipeCount() const { return m_pPipes ? int(m_pPipes->size()) : 0; }
    CDevice* ChildAt(int i) const;     // CInvalidArgException outside the array
    CPipeDevice* PipeAt(int i) const;  // CInvalidArgException outside the array
    int IndexOfChild(const CDevice* child) const; // -1 when not a child
    // Creates both arrays (empty) when they are missing.
    void EnsureArrays();
    // Deletes a device taken out of this parent: an indoor unit leaves its
    // system's box and group first (the box owned it).
    void DisposeDevice(CDevice* device);

    // Runs a read of this device's branches. When it fails, the indoor units
    // that it made itself are deleted: no box took them, and the parent
    // leaves its units to the box.
    // A template, not a std::function: it runs for every parent of a file.
    template <class Read>
    void ReadBranchesOrDropNewUnits(Read&& read)
    {
        const std::uint64_t firstId = UnitIdCounter();
        try {
            read();
        } catch (...) {
            DropUnitsMadeSince(firstId);
            throw;
        }
    }
    // The unit id counter, and the units of the subtree with ids from firstId
    // on taken out and deleted (where this parent would not delete them).
    static std::uint64_t UnitIdCounter();
    void DropUnitsMadeSince(std::uint64_t firstId);

    // Grows or shrinks the branches to n (joints, headers, the DLV outdoor unit).
    void Reshape(int n, bool dlvOutdoor);

    // --- data members: order shared with the library ---
    std::unique_ptr<CDeviceArray> m_pChildren;
    std::unique_ptr<CPipeArray> m_pPipes;
    std::int32_t m_nBranchCount = 0;

private:
    void ReadParentBranches(CArchive& ar);
};
