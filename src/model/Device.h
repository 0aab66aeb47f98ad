#pragma once
#include <cstdint>
#include <memory>
#include <vector>
#include <QString>
#include "EngineExport.h"
#include "framework/Geometry.h"
#include "framework/Object.h"
#include "framework/Types.h"
#include "model/DeviceTypeCode.h"
#include "model/Ints.h"

class CSystem;
class CDevice;
class CDeviceAttribute;
class CDeviceSystem;
class CDeviceSpec;
class CDeviceTotalStatus;
class CDeviceVisitor2;
class CGraphicsContext;
class CGroup;
class CIndoorDevice;
class CPipeDevice;
class CPipeJointDevice;
class CSetsubiVuvSpec;

// Children of a parent. Every child is owned by its parent except indoor
// units: the system's indoor-unit box owns those, placed or waiting, and the
// tree only refers to them (disposal and deletion follow those rules).
using CDeviceArray = std::vector<CDevice*>;
// Pipes of a parent: pipe i feeds child i; always owned by the parent.
using CPipeArray = std::vector<std::unique_ptr<CPipeDevice>>;
// The indoor-unit box of a system: every indoor unit of the system, owned.
using CIndoorBox = std::vector<std::unique_ptr<CIndoorDevice>>;

// A device's system as the model sees it (null for null). Defined beside
// CSystem, the one class that derives from CDeviceSystem.
QUORENGINE_API CDeviceSystem* DeviceSystemOf(CSystem* system);
QUORENGINE_API const CDeviceSystem* DeviceSystemOf(const CSystem* system);

// Base of every element of a piping diagram. The calculation library calls
// the virtual operations and reads the data members; it is compiled from this
// declaration in the same build and ships with the program, so neither order
// is held by an assertion (docs/DESIGN.md, "One layout").
class QUORENGINE_API CDevice : public CObject {
    QUOR_DECLARE_SERIAL(CDevice)
public:
    CDevice();
    CDevice(CSystem* system, CDevice* parent);
    CDevice(CSystem* system, CDevice* parent, int itemKind, const CRect& rect);
    CDevice(const CDevice&) = delete;
    CDevice& operator=(const CDevice&) = delete;

    // --- virtual operations in slot order (0 to 2 come from CObject) ---
    ~CDevice() override;                                               // 1
    void Serialize(CArchive& ar) override;                             // 2
    virtual CDevice* Clone(CSystem* system, CDevice* parent);          // 3
    virtual void Draw(CGraphicsContext& gc);                           // 4
    virtual int HasChildren() const;                                   // 5
    virtual CDeviceArray* GetChildren();                               // 6
    virtual void AddAttributeCounts(CDeviceAttribute* sum);            // 7
    virtual void DeleteAllChildren();                                  // 8
    virtual int HitTest(const CRect& rect, CDevice** hit);             // 9
    virtual void AddToExtent(CRect* rect, CRect* extent);              // 10
    virtual int GetDeviceType() const;                                 // 11
    virtual const char* GetTypeName() const;                           // 12
    virtual void MoveToTop(int y);                                     // 13
    virtual void Offset(int dx, int dy);                               // 14
    virtual CRect GetRect();                                           // 15
    virtual CRect GetConnectRect();                                    // 16
    virtual void AttachPipeToJoint(int branch, CDevice* jointPipe);    // 17
    virtual void ReplaceChild(int branch, CDevice* device);            // 18
    virtual int CanInsertComponent();                                  // 19
    virtual int CanChange();                                           // 20
    virtual int CanRemove();                                           // 21
    virtual int HasDetail();                                           // 22
    virtual void SetModel(const QString& model);                       // 23
    virtual CDeviceSpec* GetSpec();                                    // 24
    virtual void AddToTotalStatus(CDeviceTotalStatus& totals);         // 25
    virtual int IsDescendantOf(const CDevice* device) const;           // 26
    virtual void SetSystem(CSystem* system);                           // 27
    virtual CDeviceAttribute* GetAttribute();                          // 28
    virtual int CanDrag();                                             // 29
    virtual void SetAttribute(CDeviceAttribute* attribute);            // 30 takes ownership
    virtual CDevice* FindSelected();                                   // 31
    virtual void ClearSelection();                                     // 32
    virtual int CountIndoorUnits();                                    // 33
    virtual int CountUsedBranches();                                   // 34
    virtual int GetPortFlag();                                         // 35
    // Takes the branches of the device this one replaces: they come over
    // themselves, and the replaced device still lists them until
    // TakeOverBranchesOf takes them out of it.
    virtual void TakeChildrenFrom(CDevice* source);                    // 36
    virtual void ClearErrorText();                                     // 37
    virtual int GetTailPortSpan();                                     // 38
    virtual void Accept(CDeviceVisitor2& visitor);                     // 39
    virtual CPipeArray* GetPipes();                                    // 40
    virtual CGroup* GetGroup();                                        // 41
    virtual void SetRect(int left, int top, int right, int bottom);    // 42
    virtual int HasTwoPortConnection();                                // 43
    virtual CPipeJointDevice* GetTwoPortJoint();                       // 44
    virtual int HasAncestorOfType(int mask);                           // 45
    virtual int HasSameAttribute(CDevice* other);                      // 46
    virtual int DiffersFrom(CDevice* other);                           // 47
    virtual void GetBranchNumberText(QString& text);                   // 48
    virtual void NumberBranches();                                     // 49
    virtual void ClearBranchNumbers();                                 // 50
    virtual void StartBranchNumber();                                  // 51
    virtual void SetUnitNumber(int index);                             // 52
    virtual void InheritBranchNumber();                                // 53
    virtual int GetBranchCounter();                                    // 54
    virtual int GetSubType();                                          // 55
    virtual void SetSubType(int value);                                // 56
    virtual void AutoPipe(CIndoorBox& units, int& index);              // 57
    virtual void GetNameLabelRect(CGraphicsContext& gc, CRect* rect);          // 58
    virtual void GetDescriptionLabelRect(CGraphicsContext& gc, CRect* rect);   // 59
    virtual void GetCoolingLabelRect(CGraphicsContext& gc, CRect* rect);       // 60
    virtual void GetHeatingLabelRect(CGraphicsContext& gc, CRect* rect);       // 61
    virtual void GetCoolingHeatingLabelRect(CGraphicsContext& gc, CRect* rect);// 62
    virtual void GetErrorLabelRect(CGraphicsContext& gc, CRect* rect);         // 63
    virtual void DeleteContents();                                     // 64
    virtual CDeviceSpec* LookupSpec();                                 // 65
    virtual int HasOutdoorSpecFlag();                                  // 66
    virtual CSetsubiVuvSpec* GetVuvSpec();                             // 67
    virtual int IsCoolingShort();                                      // 68
    virtual int IsSensibleShort();                                     // 69
    // Slots 70 to 75 belong to the subclass families.

    // --- non-virtual operations ---
    void SetPlacement(CSystem* system, CDevice* parent, const CRect& rect);
    void SetTwoPortJoint(CPipeJointDevice* joint) { m_pTwoPortJoint = joint; }
    // Replacing `replaced`: takes its branches over (TakeChildrenFrom), after
    // which `replaced` lists none of them, so deleting it deletes none.
    void TakeOverBranchesOf(CDevice* replaced);
    void SetErrorMark(int code, const QString& text);

    int GetAddressCount();
    int GetAddress(int i) const;
    // How the branch-controller port the device hangs on joins the next
    // one, found below the nearest main controller above: 1 a two-way
    // joint pipe, 2 a four-way one, 0 none or no main controller above.
    int GetPortMergeKind();
    void SetAddress(int i, int value);

    int IsActiveEmptySlot() const;
    CDevice* FindNearestController();
    int IsOnSameControllerPort(CDevice* other);
    int CheckAdjacentPorts();
    CPipeDevice* GetUpstreamPipe();
    int SumCapacityBelowController();
    int SumCapacityBelowType(int type);

    // Capacity in kW as text in the user's capacity unit.
    static void FormatCapacity(QString& text, double kw);

    void DrawNameLabel(CGraphicsContext& gc);
    void DrawDescriptionLabel(CGraphicsContext& gc);
    void DrawErrorLabel(CGraphicsContext& gc);
    void DrawAddressLabel(CGraphicsContext& gc);
    void DrawCoolingLabel(CGraphicsContext& gc);
    void DrawHeatingLabel(CGraphicsContext& gc);
    void DrawCoolingHeatingLabel(CGraphicsContext& gc);

    // Plain accessors.
    CSystem* GetSystem() const { return m_pSystem; }
    // The same system, as what the model declares of it (model/DeviceSystem.h).
    CDeviceSystem* DeviceSystem() const { return DeviceSystemOf(m_pSystem); }
    CDevice* GetParent() const { return m_pParent; }
    void SetParent(CDevice* parent)
    {
        m_pParent = parent;
        ForgetPortFlags();
    }
    CDeviceAttribute* Attribute() const { return m_pAttribute.get(); }
    // Gives the attribute up without deleting it (the caller owns it then).
    CDeviceAttribute* ReleaseAttribute() { return m_pAttribute.release(); }
    const CRect& Rect() const { return m_rect; }
    bool IsActive() const { return m_bActive != 0; }
    void SetActive(int active) { m_bActive = active; }
    bool IsSelected() const { return m_bSelected != 0; }
    void SetSelected(int selected) { m_bSelected = selected; }
    const QString& GetErrorText() const { return m_strErrorText; }
    int GetErrorCode() const { return m_nErrorCode; }
    CPipeJointDevice* TwoPortJointMember() const { return m_pTwoPortJoint; }
    int GetSequenceNumber() const { return m_nSequenceNumber; }
    void SetSequenceNumber(int n) { m_nSequenceNumber = n; }
    // The label rectangle right of the device (label offset or width + 65).
    CRect RightLabelOrigin() const;
    // The top a move to y gives the device: the layout keeps both its edges
    // within the bound the reader takes.
    int TopWithinDiagram(int y) const;
    // Places the device, kept within that bound as every placing is.
    void SetRect(const CRect& r) { SetRect(r.left, r.top, r.right, r.bottom); }
    // The device's own width from its left edge, placed the same way.
    void SetWidth(int width) { SetRect(m_rect.left, m_rect.top, m_rect.left + width, m_rect.bottom); }

    // --- data members: order and widths are shared with the library ---
    CSystem* m_pSystem = nullptr;                       // 1 not owned
    CDevice* m_pParent = nullptr;                       // 2 not owned
    std::unique_ptr<CDeviceAttribute> m_pAttribute;     // 3 owned
    std::int32_t m_nReplaceMark = 0;                    // 4
    CRect m_rect{0, 0, 1, 1};                           // 5
    std::int32_t m_bSelected = 0;                       // 6
    std::int32_t m_bActive = 1;                         // 7
    std::int32_t m_nErrorCode = 0;                      // 8
    QString m_strErrorText;                             // 9
    CIntArray m_branchPath;                             // 10
    std::int32_t m_nBranchCounter = 0;                  // 11
    std::int32_t m_bDeleteUnits = 0;                    // 12
    CPipeJointDevice* m_pTwoPortJoint = nullptr;        // 13 not owned
    DWORD m_dwCalcFlags = 0;                            // 14
    std::int32_t m_nLabelOffset = 0;                    // 15
    std::int32_t m_nSequenceNumber = -1;                // 16
    std::int32_t m_nStoredTwoPort = 0;                  // 17

    // Bits of m_dwCalcFlags the library sets.
    static constexpr DWORD kCalcBoldItalicLabels = 0x1;
    static constexpr DWORD kCalcNoCapacityLabels = 0x2;
    static constexpr DWORD kCalcNoSensibleText = 0x4;

    // Every port flag kept by a CPortFlagScope is asked again: called when a
    // device moves or a pipe feeds another device.
    static void ForgetPortFlags() { ++s_portFlagEpoch; }

private:
    friend class CPortFlagScope;
    int WalkPortFlag();
    CDeviceSpec* FindOwnSpec(const QString& model, const QString& systemType);
    // The record LookupSpec found and what it was found from: every label,
    // sizing step and total asks for it, and each look-up hashes the model
    // name and walks the series rules.
    struct SpecMemo {
        bool valid = false;
        CDeviceSpec* spec = nullptr;
        const CSystem* system = nullptr;
        QString model;
        QString systemType;
        std::uint64_t catalogue[3] = {};
    };
    SpecMemo m_specMemo;
    // The port flag found while a scope of this epoch lives (after the
    // members the library reads).
    std::uint64_t m_portFlagEpoch = 0;
    std::int32_t m_portFlag = 0;
    static std::uint64_t s_portFlagEpoch;
    static int s_portFlagScopes;
};

// While one lives, each device keeps the port flag it found. A paint, a
// recalculation and a report's sizing ask for it at every joint and pipe,
// and each answer is a walk towards the root: quadratic on a chain of
// joints. Nothing of the tree may change under a scope except through
// SetParent, SetPlacement or a pipe's fed device, which forget the answers.
// Scopes nest; only the outermost starts afresh.
class QUORENGINE_API CPortFlagScope {
public:
    CPortFlagScope();
    ~CPortFlagScope();
    CPortFlagScope(const CPortFlagScope&) = delete;
    CPortFlagScope& operator=(const CPortFlagScope&) = delete;
};
