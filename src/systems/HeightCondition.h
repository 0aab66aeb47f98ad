#pragma once
#include "EngineExport.h"
#include "framework/Object.h"

// Heights above ground, in metres, entered in the height limitation check.
class QUORENGINE_API CHeightCondition : public CObject {
    QUOR_DECLARE_SERIAL(CHeightCondition)
public:
    CHeightCondition() = default;
    CHeightCondition(const CHeightCondition&) = default;
    CHeightCondition& operator=(const CHeightCondition&) = default;
    ~CHeightCondition() override;

    // int32 1, then the five heights.
    void Serialize(CArchive& ar) override;

    double m_outdoor = 0.0;
    double m_indoorHighest = 0.0;
    double m_indoorLowest = 0.0;
    double m_controllerMain = 0.0;   // single or main controller, or the higher branch box
    double m_controllerSub = 0.0;    // sub controller, or the lower branch box
};
