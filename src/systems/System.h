#pragma once
#include <memory>
#include <vector>
#include <QString>
#include <QStringList>
#include "EngineExport.h"
#include "framework/Geometry.h"
#include "framework/Object.h"
#include "model/Device.h"
#include "model/DeviceSystem.h"
#include "systems/DescriptionBox.h"
#include "systems/HeightCondition.h"
#include "systems/Revision.h"

class CAddressManager;
class CDevice;
class CDeviceTotalStatus;
class CDeviceVisitor2;
class CGroup;
class CIndoorDevice;
class CQuorProjectDoc;
class QPainter;
class CRules;
class CQuorPipingView;

// Series type codes answered by CSystem::GetTypeCode.
enum SystemTypeCode : int {
    kSystemK = 0, kSystemQ3 = 1, kSystemN = 2, kSystemWK = 3, kSystemWQ3 = 4,
    kSystemDlvNet = 5, kSystemDlvNoNet = 6, kSystemGuHuNet = 7, kSystemGuHuNoNet = 8,
    kSystemTuNet = 9, kSystemTuNoNet = 10, kSystemLH = 11, kSystemLF = 12, kSystemZV = 13,
    kSystemZVQ3 = 14, kSystemDOA = 15, kSystemHVN = 16,
};

// One refrigerant system: the device tree under one outdoor unit, the box of
// its indoor units, the display switches of its diagram, its totals, rules,
// correction record and height condition. The base class is the "K" series.
//
// The calculation library reads the owner project and calls GetTypeName,
// GetUlFlag and GetNetworkFlag; it is compiled from this declaration in the
// same build (docs/DESIGN.md, "One layout"). What the devices read and ask
// of it is declared by CDeviceSystem.
class QUORENGINE_API CSystem : public CDeviceSystem {
    QUOR_DECLARE_SERIAL(CSystem)
public:
    static constexpr int kSchema = 6;

    CSystem();
    ~CSystem() override;
    CSystem(const CSystem&) = delete;
    CSystem& operator=(const CSystem&) = delete;

    // --- virtual operations, in their fixed order (after the CObject three and
    // the four of CDeviceSystem) ---
    void Serialize(CArchive& ar) override;                                          // 2
    virtual void InitRoot();                                                        // 7
    QString GetTypeName() const override;
    virtual int GetTypeCode() const;                                                // 8
    // Whether a subtree of the given height fits below the parent; otherwise
    // says so to the user. The edits below check this themselves and refuse
    // (deleting a new device they were given that no box holds).
    int FitsBelow(const CDevice* parent, int height) const;
    static int TreeHeight(CDevice* device);
    int RefusesInsertAbove(CDevice* newDevice, CDevice* existing);
    int RefusesReplace(CDevice* newDevice, CDevice* oldDevice);
    virtual void InsertAbove(CDevice* newDevice, CDevice* existing);                // 9
    virtual CDevice* ReplaceDevice(CDevice* newDevice, CDevice* oldDevice, int relayout, int portFlag); // 10
    virtual CDevice* MoveDevice(CDevice* moved, CDevice* target, int swap, int relayout);             // 11
    CDevice* RemoveDevice(CDevice* device, int recalculate, int keepSlot, int forceSlot) override;
    virtual CRules* GetRules() const;                                               // 12
    virtual void Accept(CDeviceVisitor2& visitor);                                  // 13
    virtual std::unique_ptr<CSystem> Clone() const;                                 // 14
    virtual int NeedsTwoPorts(CDevice* place, CDevice* unit, int countFromPlace, int samePort); // 15
    virtual int IsIndoorTooLargeForPort(CDevice* place, CDevice* unit);             // 16
    virtual int HasSingleDistributionPipe() const;                                  // 17
    virtual int IsSingleBranch() const;                                             // 18
    virtual void GetDefaultTitle(QString& title) const;                             // 19
    virtual void AutoSelectOutdoorUnit();                                           // 20
    virtual void SelectOutdoorModel(QString& model, int requiredCapacity, int placedOnly) const; // 21
    int GetUlFlag() const override;
    virtual void ResetTwoPortJoints(CDevice* device);                               // 22
    virtual int GetNetworkFlag() const;                                             // 23
    virtual void SetNetworkFlag(int value);                                         // 24
    virtual void CreateRoot();                                                      // 25
    virtual void RebuildControllers(int force);                                     // 26

    // --- owner, view, tree ---
    void AttachView(CQuorPipingView* view);
    // Replaces the root (the old one is deleted); the system takes ownership.
    void SetRoot(std::unique_ptr<CDevice> root);
    std::unique_ptr<CDevice> ReleaseRoot();
    CDeviceTotalStatus& GetTotals() { return *m_totals; }
    const CDeviceTotalStatus& GetTotals() const { return *m_totals; }
    CRevision& GetRevision() { return m_revision; }
    const CRevision& GetRevision() const { return m_revision; }
    CHeightCondition& GetHeightCondition() { return m_heightCondition; }
    const CHeightCondition& GetHeightCondition() const { return m_heightCondition; }
    CDescriptionBox& GetDescriptionBox() { return m_descriptionBox; }

    void Relayout();
    void UpdateExtent();
    void ScrollViewToExtent();
    const CRect& GetExtent() const { return m_extent; }
    void SetExtent(const CRect& r) { m_extent = r; }
    int HitTest(const CRect& rect, CDevice*& found) const;
    // Draws the diagram for an image export: white ground, the tree, the legend.
    void DrawTo(QPainter& painter, const CRect& rect, const CPoint& offset);

    // --- recalculation and checks ---
    void Recalculate(CDevice* changed, int showMessages);
    void CheckSystem();
    // The library's rule check and the program's own rules into the 64
    // result bytes (cleared first); the status: 0 passed, 1 incomplete,
    // 2 a rule failed, 3 unexpected error.
    int RunCheckRules(BYTE* record);
    int CheckPackagedCombination() const;
    int CheckBranchBoxGroupMixing(CDevice* device, QStringList& direct, QStringList& onBranchBox, int& ok) const;
    void ResetHeaderModels(CDevice* device);
    // The first indoor unit below the root whose model the combination list
    // does not allow with the outdoor model; null when all are allowed.
    CDevice* FindDisallowedDlvIndoor() const;

    // --- editing helpers ---
    void AutoPipeAndRecalculate();
    // Whether a port of a main, single or sub branch controller holds a
    // two-port connection that may go back to one port (Q3 family, R410A).
    int CanReleaseTwoPort(CDevice* controller);
    // Turns the releasable two-port connections under the controller back
    // into single-port ones and lays the diagram out again; the count released.
    int ReleaseTwoPortConnections(CDevice* controller);
    void PutInNewGroup(CDevice* unit);
    void GroupWith(CDevice* unit, CDevice* target);
    void RenumberBranchBoxAddresses(CAddressManager& manager, CDevice* branchBox);
    void RenumberDroppedBranchBoxAddresses(CAddressManager& manager, CDevice* branchBox, CDevice* receiver);

    // --- display switches ---
    void SetShowUnitName(int v);
    void SetShowUnitDescription(int v);
    void SetShowGroup(int v);
    void SetShowPipeLength(int v);
    void SetShowPipeSize(int v);
    void SetShowPipeBends(int v);
    void SetShowErrorMessage(int v);
    void SetOption20130(int v);
    void SetShowDescriptionBox(int v);
    void SetShowCapacityCooling(int v);
    void SetShowCapacityHeating(int v);
    void SetShowCapacityBoth(int v);
    void SetShowAddresses(int v);
    void CopyDisplayOptionsTo(CSystem& other) const;

    // --- plain members ---
    const QString& GetName() const { return m_name; }
    void SetName(const QString& name) { m_name = name; }
    int GetAutoSelectRequest() const { return m_autoSelectRequest; }
    void SetAutoSelectRequest(int v) { m_autoSelectRequest = v; }
    int GetLayoutFlag() const { return m_layoutFlag; }
    void SetLayoutFlag(int v) { m_layoutFlag = v; }
    int GetFreshAirFlag() const { return m_freshAirFlag; }
    void SetFreshAirFlag(int v) { m_freshAirFlag = v; }
    int GetSeriesConfirmed() const { return m_seriesConfirmed; }
    void SetSeriesConfirmed(int v) { m_seriesConfirmed = v; }
    int GetBoxSelection() const { return m_boxSelection; }
    void SetBoxSelection(int v) { m_boxSelection = v; }
    int GetAutoPiping() const { return m_autoPiping; }
    void SetAutoPiping(int v) { m_autoPiping = v; }
    void SetUlFlag(int v) { m_ulFlag = v; }
    int GetAutoPipingPending() const { return m_autoPipingPending; }
    void SetAutoPipingPending(int v) { m_autoPipingPending = v; }
    // The device on which the current command, double click or drop acts;
    // the piping view sets it before a component dialog opens. Not owned:
    // every edit of the tree through the system, and a new root, forget it.
    CDevice* GetCommandTarget() const { return m_commandTarget; }
    void SetCommandTarget(CDevice* device) { m_commandTarget = device; }

    // --- indoor-unit box (owns every indoor unit of the system) ---
    std::unique_ptr<CIndoorDevice> DetachFromIndoorBox(CDevice* device) override;
    void DeleteFromIndoorBox(CDevice* device);
    int CountPlacedBoxUnits() const;
    void PurgeIndoorBox();
    int SelectIndoorBoxItem(int mode, const CGroup* group, int n);

    // --- queries ---
    int CountIndoorUnits() const;
    int GetOutdoorCode() const;
    void LoadOutdoorTotals();
    int HasOutdoorModelInArea() const;
    int IsVrfType() const;
    int IsNWithBranchBoxes() const;
    int GetDlvOutdoorFlag() const;
    int HasIndoorKind78() const;
    int NeedsOutdoorWetBulb() const;
    int HasDesignConditionMarks() const;
    int HasThickerLowerPiping() const;

    // The members the project file does not keep (display switches, the
    // choices of the session) and the unsettled UL flag, onto another system.
    void CopySessionStateInto(CSystem& target) const;

protected:
    // Deep copy of the members into a freshly made object of the same class.
    void CopyInto(CSystem& target) const;
    // Deletes the current root and makes one of the item kind at the standard place.
    void MakeRoot(int itemKind);
    void SwitchChanged(int& member, int v, bool relayout);
    void SetExclusiveLabel(int& member, int v);
    // The reader's bounds of the system's own switches, flags and extent,
    // which a save keeps too.
    void CheckStoredFields(const CArchive& ar) const;

    CDescriptionBox m_descriptionBox;
    int m_autoSelectRequest = -1;
    int m_layoutFlag = 1;
    int m_freshAirFlag = 0;
    CRect m_extent{0, 0, 1, 1};
    std::unique_ptr<CDeviceTotalStatus> m_totals;
    QString m_name;
    std::unique_ptr<CRules> m_rules;
    int m_seriesConfirmed = 0;
    int m_boxSelection = -1;
    int m_autoPiping = 0;
    int m_ulFlag = -1;
    int m_networkFlag = -1;
    int m_autoPipingPending = 0;
    CRevision m_revision;
    CHeightCondition m_heightCondition;
    CDevice* m_commandTarget = nullptr;
};

// 1 when the device is, or has below it (not below indoor units, empty slots
// and caps), an indoor unit whose record asks for the outdoor wet bulb.
QUORENGINE_API int HasIndoorNeedingWetBulb(CDevice* device);
