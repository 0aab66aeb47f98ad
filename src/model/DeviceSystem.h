#pragma once
#include <memory>
#include <QString>
#include "EngineExport.h"
#include "framework/Object.h"
#include "model/Device.h"

class CProject;
class CQuorPipingView;

// What a device reads of its refrigerant system and asks it to do. CSystem
// derives from it: the members here are CSystem's own, declared where the
// devices can see them. What devices read every paint and recalculation is
// a data member with an inline getter; what they ask the system to do is a
// virtual operation CSystem implements.
class QUORENGINE_API CDeviceSystem : public CObject {
public:
    CDeviceSystem(const CDeviceSystem&) = delete;
    CDeviceSystem& operator=(const CDeviceSystem&) = delete;

    // --- virtual operations CSystem implements, in slot order after the CObject three ---
    virtual QString GetTypeName() const = 0;                                                       // 3
    virtual CDevice* RemoveDevice(CDevice* device, int recalculate, int keepSlot, int forceSlot) = 0; // 4
    virtual int GetUlFlag() const = 0;                                                             // 5
    // Gives up ownership of the unit, out of its group and out of the box.
    virtual std::unique_ptr<CIndoorDevice> DetachFromIndoorBox(CDevice* device) = 0;               // 6

    // Levels of devices a tree may have: the project file nests the system,
    // its devices and, inside the deepest, a pipe, an attribute and its
    // addresses, and the file's reader stops at its nesting limit.
    static constexpr int kMaxTreeLevels = 248;

    // --- owner, view, tree ---
    CProject* GetProject() const { return m_pProject; }
    void SetProject(CProject* project) { m_pProject = project; }
    CQuorPipingView* GetView() const { return m_pView; }
    CDevice* GetRoot() const { return m_root.get(); }

    // --- display switches ---
    int GetShowUnitName() const { return m_showUnitName; }
    int GetShowUnitDescription() const { return m_showUnitDescription; }
    int GetShowPipeLength() const { return m_showPipeLength; }
    int GetShowPipeSize() const { return m_showPipeSize; }
    int GetShowCapacityCooling() const { return m_showCapacityCooling; }
    int GetShowCapacityHeating() const { return m_showCapacityHeating; }
    int GetShowCapacityBoth() const { return m_showCapacityBoth; }
    int GetShowDescriptionBox() const { return m_showDescriptionBox; }
    int GetOption20130() const { return m_option20130; }
    int GetShowErrorMessage() const { return m_showErrorMessage; }
    int GetShowPipeBends() const { return m_showPipeBends; }
    int GetShowAddresses() const { return m_showAddresses; }
    int GetShowGroup() const { return m_showGroup; }

    int GetOpenBranchFlag() const { return m_openBranch; }
    void SetOpenBranchFlag(int v) { m_openBranch = v; }

    // --- indoor-unit box (owns every indoor unit of the system) ---
    CIndoorBox& GetIndoorBox() { return m_indoorBox; }
    const CIndoorBox& GetIndoorBox() const { return m_indoorBox; }
    int GetIndoorBoxCount() const { return int(m_indoorBox.size()); }
    CIndoorDevice* GetIndoorBoxUnit(int i) const;
    int FindInIndoorBox(const CDevice* device) const;
    // Takes ownership; the unit's system is not changed here.
    void AppendToIndoorBox(std::unique_ptr<CIndoorDevice> unit);

    int IsGuHuTuOrDlv() const;
    bool IsTypeName(const char* name) const;

protected:
    CDeviceSystem();
    ~CDeviceSystem() override;

    // The owner project must stay the first data member: the library reads it.
    CProject* m_pProject = nullptr;
    CQuorPipingView* m_pView = nullptr;
    std::unique_ptr<CDevice> m_root;
    int m_showUnitName = 1;
    int m_showUnitDescription = 1;
    int m_showPipeLength = 1;
    int m_showPipeSize = 1;
    int m_showCapacityCooling = 1;
    int m_showCapacityHeating = 0;
    int m_showCapacityBoth = 0;
    int m_showDescriptionBox = 1;
    int m_option20130 = 1;
    int m_showErrorMessage = 1;
    int m_showPipeBends = 1;
    int m_showAddresses = 0;
    int m_showGroup = 1;
    CIndoorBox m_indoorBox;
    int m_openBranch = 0;
};

// 1 when the device's system is "N" and its parent is a branch box.
QUORENGINE_API int IsNSystemBranchBoxChild(const CDevice* device);
