#pragma once
#include <memory>
#include <vector>
#include <QString>
#include "EngineExport.h"
#include "control/ControlList.h"
#include "control/SystemController.h"
#include "document/UndoManager.h"
#include "framework/Object.h"
#include "model/SystemProject.h"

class CAerwyn;
class CGeneralSpec;
class CIndoorDevice;
class CRemoteControllerSpec;
class CDCMC;
class CDesignCondition;
class CDeviceVisitor2;
class CDrawingPageSubset;
class CGroup;
class CProjectProperty;
class CQuorError;
class CQuorProjectDoc;
class CSystem;
class CSystemController;
class CVXC;

// One centralized-control system: the refrigerant systems that share one
// centralized control and the control equipment laid out for them, with a
// one-level undo of the current system. The calculation library calls the
// virtual operations, compiled from this declaration in the same build
// (docs/DESIGN.md, "One layout").
class QUORENGINE_API CProject : public CObject, public CSystemProject {
    QUOR_DECLARE_SERIAL(CProject)
public:
    static constexpr int kSchema = 2;

    CProject();
    ~CProject() override;
    CProject(const CProject&) = delete;
    CProject& operator=(const CProject&) = delete;

    // --- virtual operations in their fixed order (after the CObject three) ---
    void Serialize(CArchive& ar) override;                              // 2
    virtual void Accept(CDeviceVisitor2& visitor, int ventilationOnly); // 3
    virtual CProjectProperty* GetProjectProperty() const;               // 4
    virtual CDesignCondition* GetDesignCondition() const;               // 5
    virtual std::unique_ptr<CProject> Clone() const;                    // 6

    // --- what its systems ask (CSystemProject, defined in ProjectForSystems.cpp) ---
    int ProjectRefrigerant() const override;
    int ProjectUnitInch() const override;
    int ProjectUnitFeet() const override;
    CDesignCondition* ProjectDesignCondition() const override;
    CQuorProjectDoc* ProjectDocument() const override;
    CSystem* ProjectCurrentSystem() const override;
    CGroup* FirstGroup() const override;
    CGroup* GroupNamed(const QString& name) override;
    CGroup* AppendNumberedGroup() override;
    CGroup* InsertNumberedGroup() override;
    void PruneProjectGroups() override;

    // --- refrigerant systems ---
    CSystem* GetCurrentSystem() const { return m_currentSystem; }
    int GetCurrentIndex() const { return m_currentIndex; }
    CSystem* SetCurrentSystem(int i);
    // With a drawing-page subset active, the systems of the current page.
    int GetSystemCount() const;
    CSystem* GetSystem(int i) const;
    // Every system, whatever page subset is active.
    int GetAllSystemCount() const { return int(m_systems.size()); }
    int IndexOfSystem(const CSystem* system) const;
    CSystem* AddSystemOfType(const QString& typeName);
    CSystem* ReplaceCurrentSystem(const QString& typeName);
    void RemoveCurrentSystem();
    CSystem* CopyCurrentSystem();
    // Takes ownership of a system made elsewhere (a file, a move between control systems).
    CSystem* AppendSystem(std::unique_ptr<CSystem> system);
    QString MakeDefaultSystemName() const;

    void SetPageSubset(CDrawingPageSubset* pages);
    void ClearPageSubset();
    int PageHasNetworkSystem(int page) const;

    // --- numbering, counts and project-wide questions ---
    void NumberIndoorUnits();
    int CountIndoorUnits() const;
    int CountIndoorUnitsTuAsOne() const;
    int HasUnplacedIndoorUnits() const;
    int HasUnitNeedingOutdoorWetBulb() const;
    int HasDoaSystem() const;
    int HasDesignConditionMarks() const;
    int HasThickerLowerPipingInZv() const;
    int AllIndoorUnitsMeetCapacity() const;
    int HasWaterCooledSystem() const;

    // --- undo of the current system ---
    void SaveUndo() { m_undo.Save(); }
    void Undo() { m_undo.Undo(); }
    void DiscardUndo() { m_undo.Clear(); }
    int CanUndo() const { return m_undo.CanUndo(); }

    // --- control groups ---
    int GetGroupCount() const { return int(m_groups.size()); }
    CGroup* GetGroup(int i) const;
    int IndexOfGroup(const CGroup* group) const;
    CGroup* InsertGroup(int index, std::unique_ptr<CGroup> group);
    CGroup* AppendGroup(std::unique_ptr<CGroup> group);
    CGroup* FindGroupByName(const QString& name, Qt::CaseSensitivity cs) const;
    // The group of exactly this name, appended when there is none.
    CGroup* FindOrAppendGroup(const QString& name);
    int IsAerwynGroup(const CGroup* group) const;
    // Deletes the groups without members (of the given ones only, when
    // given), except ventilation groups and those the undo brings back.
    void PruneEmptyGroups(const std::vector<CGroup*>* among = nullptr);

    // --- control lists ---
    int CountAerwynsOfGroup(const CGroup* group) const;
    // The group a stand-alone ventilation unit forms (made when missing);
    // its member entries are deleted. Null for an interlocked unit.
    CGroup* GetGroupOfAerwyn(CAerwyn* aerwyn);
    int IsGroupOfAnyAerwyn(const CGroup* group) const;
    int HasAerwynWithGroupText() const;
    int IsAerwynGroupTextTaken(const QString& text, const CAerwyn* aerwyn) const;
    int AnyGroupCanUseRC8RemoteController() const;
    // Fresh lists of the groups' VXC items; nothing keeps them.
    std::vector<CVXC*> CollectAllVxcs() const;
    std::vector<CVXC*> CollectSystemVxcs(const CSystem* system) const;
    int CountVxcsOnFirstConnection() const;
    void RebindDcmcSystems();
    int CountPiControllerUnits() const;
    int CountNetworkDcmcs() const;
    CSystemController* GetCentralController() const;
    CSystemController* GetOwnController() const { return m_ownController.get(); }
    void SetOwnController(std::unique_ptr<CSystemController> controller);
    CSystemController* AppendSystemController(std::unique_ptr<CSystemController> controller);
    CAerwyn* AppendAerwyn(std::unique_ptr<CAerwyn> aerwyn);
    CDCMC* AppendDcmc(std::unique_ptr<CDCMC> dcmc);
    // Takes the controller out of the list and out of every group.
    std::unique_ptr<CSystemController> TakeSystemController(const CSystemController* controller);
    // Takes the unit out of the list, out of every group's list and out of
    // every member entry it is interlocked with.
    std::unique_ptr<CAerwyn> TakeAerwyn(const CAerwyn* aerwyn);
    // Nothing else refers to a PI/AI/DIDO controller.
    std::unique_ptr<CDCMC> TakeDcmc(const CDCMC* dcmc);
    // Whether the controller is one of this control system's (its own controller too).
    bool OwnsController(const CSystemController* controller) const;
    QString GetSystemName(int i) const;
    int GetSystemTypeCode(int i) const;
    void ResetAddresses();

    // --- power-supply unit of the centralized-control line ---
    int IsPowerSupplyUnitApplicable();
    // Recomputes the model and use words from the controllers and the line's load.
    void UpdatePowerSupplyUnit();

    // --- rule checks (codes go into a duplicate-free list; each answers
    // the number of codes it added, 0 when every rule passed) ---
    // Renumbers the indoor units; changes nothing else.
    int ValidateControlNetwork(std::vector<int>& codes);
    int SystemMixesKaAndKe(const CSystem* system) const;
    int HasKaRemoteOnPortFlaggedUnit(const CSystem* system) const;
    // Controllers already in the shared list are not counted again.
    int CountTb3ControllersOfSystem(const CSystem* system, std::vector<CSystemController*>& shared) const;
    int HasTb3ControllerOnPackagedGroupsOnly() const;
    int GroupHasSystemController(const CGroup* group, const CSystemController* controller) const;
    int HasPlacedUnitInterlockedWith(const CGroup* group, const CAerwyn* aerwyn) const;
    // The checks of a proposed change on the arrangement view.
    int ValidateControllerTargets(const CSystemController* controller, int flag, std::vector<int>& codes) const;
    int ValidateAerwynInterlockTargets(const CAerwyn* aerwyn, int adding, std::vector<int>& codes) const;
    int ValidateOwnController(const CSystemController* candidate, int adding, std::vector<int>& codes) const;
    int ValidateCentralControllerCount(const CGeneralSpec* candidate, int adding, std::vector<int>& codes) const;
    int ValidateAerwynInterlock(const CAerwyn* aerwyn, const CGroup* group, const CIndoorDevice* unit, int adding,
                                std::vector<int>& codes) const;
    int ValidateUnitCount(const CObject* item, int adding, std::vector<int>& codes) const;
    int ValidateSystemControllerTargets(const CSystemController* controller, const CGroup* newGroup, int unused,
                                        std::vector<int>& codes) const;
    int ValidateStandAloneAerwyn(const CAerwyn* aerwyn, const CGroup* group, int adding, std::vector<int>& codes) const;
    int ValidateGroupRemoteControllers(const CRemoteControllerSpec* candidate, const CGroup* group, int adding,
                                       std::vector<int>& codes) const;
    // The number of conditions that forbid a VXC item on the group; adds no code.
    int CountVxcPlacementFaults(const CGeneralSpec* candidate, const CGroup* group, int adding,
                                std::vector<int>& codes) const;
    int ValidateAlwaysOk(const CObject* item, std::vector<int>& codes) const;
    int IsCloseControlGroup(const CGroup* group) const;
    // The string id of the first failed grouping rule; 0 when all pass.
    int CheckGroupComposition() const;

    // --- unit flags copied from the user's settings ---
    int GetUnitInch() const { return m_unitInch; }
    int GetUnitFeet() const { return m_unitFeet; }

    const QString& GetName() const { return m_name; }
    void SetName(const QString& name) { m_name = name; }
    // The document the control system belongs to; the active document when unset.
    void SetDocument(CQuorProjectDoc* doc) { m_pDocument = doc; }
    CQuorProjectDoc* GetDocument() const;

    // Checks after loading that every model is known and sold in the area;
    // shows message 254 with the unknown names and answers 0 otherwise.
    int CheckModelsExist();
    // The model names CheckModelsExist would report, without a message.
    QStringList CollectUnknownModels() const;

    // --- error codes of the rule checks ---
    static void BuildErrorCodeTable();
    static int ErrorCodeTableSize();
    // The string id of a code's message; 0 for a code without an entry.
    static UINT ErrorStringId(int code);
    // Null for a code without an entry.
    static std::unique_ptr<CQuorError> CreateErrorFromCode(int code);
    // Empty for a code without an entry.
    static QString GetErrorText(int code);
    // The first group whose fresh air intake unit has no remote controller
    // and no remote sensor; empty when none.
    QString FreshAirGroupWithoutRemote() const;

    std::vector<std::unique_ptr<CSystem>> m_systems;
    CSystem* m_currentSystem = nullptr;
    int m_currentIndex = -1;
    int m_unitInch = 0;
    int m_unitFeet = 0;
    int m_unitCal = 0;
    int m_unitBtu = 0;
    int m_unitCelsius = 1;
    int m_unitKg = 1;
    CUndoManager m_undo;
    CControlList<CSystemController> m_systemControllers;
    CControlList<CAerwyn> m_aerwyns;
    CControlList<CGroup> m_groups;
    int m_addressesPending = 1;
    CDrawingPageSubset* m_pages = nullptr; // not owned
    int m_pagesActive = 0;
    CControlList<CDCMC> m_dcmcs;
    int m_waterFlowUnit[4] = {};
    int m_waterDropPsi = 0;
    int m_hasWaterCooledSystem = 0;
    int m_powerSupplyModel = 0;
    QString m_name;
    std::unique_ptr<CSystemController> m_ownController;
    int m_powerSupplyNotUsed = 0;
    int m_aerwynWithoutQBus = 0;

private:
    void UpdateWaterCooledFlag();
    void LoadRecord(CArchive& ar);
    void CheckControlReferences() const;
    void DeleteControlLists();
    // The units a group takes of a controller's unit limit.
    int CountGroupUnitsForController(const CGroup* group) const;
    CQuorProjectDoc* m_pDocument = nullptr;
};
