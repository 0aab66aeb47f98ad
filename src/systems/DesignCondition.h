#pragma once
#include <QString>
#include "EngineExport.h"
#include "framework/Geometry.h"
#include "framework/Object.h"

class CGraphicsContext;
class CQuorPipingView;

// The design temperatures of a project, in degrees Celsius. The calculation
// library reads the fields, compiled from this declaration in the same build
// (docs/DESIGN.md, "One layout").
class QUORENGINE_API CDesignCondition : public CObject {
    QUOR_DECLARE_SERIAL(CDesignCondition)
public:
    static constexpr int kSchema = 3;

    CDesignCondition();
    ~CDesignCondition() override;
    CDesignCondition(const CDesignCondition&) = delete;
    CDesignCondition& operator=(const CDesignCondition&) = delete;

    void Serialize(CArchive& ar) override;
    // The reader's bounds of the record, which a save keeps too.
    void CheckQuantities(const CArchive& ar) const;
    virtual void* GetReservedBlock();

    // Copies the ten design values, the asked flag and the water temperatures.
    void CopyValues(const CDesignCondition& other);
    void GetUnitTitle(QString& title) const;
    void DrawBox(CGraphicsContext& gc) const;
    // Restores the ten design values from the defaults.
    void LoadDefaults();

    CQuorPipingView* m_pView = nullptr;
    unsigned char m_reserved[16] = {};
    unsigned char m_outOfDesignRange = 0;
    double m_coolIndoorWb = 19.0;
    int m_coolIndoorRh = 47;
    double m_coolIndoorDb = 27.0;
    double m_coolOutdoorDb = 35.0;
    double m_coolOutdoorWb = 24.0;
    int m_coolOutdoorRh = 40;
    double m_heatIndoorDb = 20.0;
    double m_heatOutdoorWb = 6.0;
    int m_heatOutdoorRh = 87;
    double m_heatOutdoorDb = 7.0;
    double m_defCoolIndoorWb = 19.0;
    int m_defCoolIndoorRh = 47;
    double m_defCoolIndoorDb = 27.0;
    double m_defCoolOutdoorDb = 35.0;
    double m_defCoolOutdoorWb = 24.0;
    int m_defCoolOutdoorRh = 40;
    double m_defHeatIndoorDb = 20.0;
    double m_defHeatOutdoorWb = 6.0;
    int m_defHeatOutdoorRh = 87;
    double m_defHeatOutdoorDb = 7.0;
    int m_outdoorWbAsked = 0;
    QString m_areaName;
    double m_coolInletWater = 30.0;
    double m_heatInletWater = 20.0;
    double m_defCoolInletWater = 30.0;
    double m_defHeatInletWater = 20.0;
    CRect m_boxRect;
    int m_showWater = 0;
    int m_showOutdoorHumidity = 0;
    int m_perUnitTemperatures = 0;
};
