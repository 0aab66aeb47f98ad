#pragma once
#include <vector>
#include "EngineExport.h"

class CDCMC;
class CIndoorDevice;
class CProject;
class CSystem;
class CSystemController;

// Where the Q-BUS transmission lines of a centralized-control system need
// further power supplies: the indoor/outdoor line of one system, powered by
// its outdoor unit, and the centralized-control line of the control system.
// The drawings, the project check and the quantity exports all count with
// it. It changes nothing in the model; one parser serves one command.
class QUORENGINE_API CACPowerSupplyParser {
public:
    CACPowerSupplyParser() = default;
    CACPowerSupplyParser(const CACPowerSupplyParser&) = delete;
    CACPowerSupplyParser& operator=(const CACPowerSupplyParser&) = delete;

    // Appends the positions at which a new supply starts on the system's
    // line: indoor units 0 .. u-1, then the system's VXC items, then its
    // PI/AI/DIDO controllers. Returns the list's size.
    virtual int ParseSystem(CSystem* system, std::vector<int>& breaks);
    // The load units drawn from the centralized-control line.
    virtual int GetControlLineLoad(CProject* project);
    // The supplies the centralized-control line needs beyond the first.
    virtual int CountControlLineSupplies(CProject* project);
    virtual void SumOutdoorControllerLoad();
    virtual void SplitIndoorUnits(std::vector<int>& breaks);

    void CollectUnits();
    // The system whose outdoor unit powers the centralized-control line;
    // null when none may.
    static CSystem* GetSupplyingSystem(const CProject* project);

    static constexpr int kDevicesPerSupply = 40;

    std::vector<CIndoorDevice*> m_indoorUnits;
    CSystem* m_system = nullptr;
    double m_outdoorLineLoad = 0.0;
    int m_breakCount = 0;
    int m_outdoorLineControllerCount = 0;
    std::vector<CDCMC*> m_dcmcs;
    CSystem* m_lineBreakSystem = nullptr;
    CSystemController* m_lineBreakController = nullptr;
    int m_lineBreakControllerIndex = -1;
    std::vector<int> m_lineBreaks;
};
