#pragma once
#include "EngineExport.h"
#include "framework/Object.h"

class CAerwyn;
class CArchive;
class CIndoorDevice;

// A group member: an indoor unit and the ventilation unit interlocked with it.
class QUORENGINE_API CILMap : public CObject {
    QUOR_DECLARE_SERIAL(CILMap)
public:
    CILMap() = default;
    explicit CILMap(CIndoorDevice* unit) : m_pIndoor(unit) {}
    ~CILMap() override;
    void Serialize(CArchive& ar) override;

    CAerwyn* m_pAerwyn = nullptr;       // not owned
    CIndoorDevice* m_pIndoor = nullptr; // not owned
};
