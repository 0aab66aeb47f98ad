#pragma once
#include <cstdint>
#include "model/DeviceAttribute.h"

class CSystem;

// Attribute of every outdoor unit: module connection pipes, oil balance, water
// flow, the second circuit of packaged units, outdoor design conditions and the
// options of the outdoor unit's detail dialog. Writes its whole record itself.
class QUORENGINE_API COutDoorAttribute : public CDeviceAttribute {
    QUOR_DECLARE_SERIAL(COutDoorAttribute)
public:
    static constexpr UINT kSchema = 12;

    COutDoorAttribute();
    ~COutDoorAttribute() override;

    void Serialize(CArchive& ar) override;                  // 2
    CDeviceAttribute* Clone() const override;               // 3
    void SetItemKind(int kind) override;                    // 8
    virtual void GetPipeLengthText(QString& text) const;    // 10

    void GetCoolingCapacityText(QString& text) const;
    void SetRefText(const QString& text) { m_strRefText = text; }
    const QString& GetRefText() const { return m_strRefText; }
    // Brings old model names and the item kind in line with the catalogue after
    // a read; throws CUserException after message 254 for an unknown model.
    void CheckModel();
    // The reader's bounds of the record's quantities, which a save keeps too.
    void CheckQuantities(const CArchive& ar) const;

    double m_dPipeLength1 = 0;          // 1
    double m_dPipeLength2 = 0;          // 2
    std::int32_t m_nPipeBends1 = 0;     // 3
    std::int32_t m_nPipeBends2 = 0;     // 4
    double m_dOilBalanceLength = 0;     // 5
    std::int32_t m_nOilBalanceBends = 0;// 6
    CSystem* m_pSystem = nullptr;       // 7 not owned, not stored
    double m_dWaterFlow = 0;            // 8
    double m_dPipeLength3 = 0;          // 9
    double m_dPipeLength4 = 0;          // 10
    std::int32_t m_nPipeBends3 = 0;     // 11
    std::int32_t m_nPipeBends4 = 0;     // 12
    double m_dCircuitLength = 0;        // 13
    std::int32_t m_nCircuitBends = 0;   // 14
    QString m_strRefText;               // 15
    double m_dCoolingDryBulb = 35.0;    // 16
    double m_dCoolingWetBulb = 24.0;    // 17
    double m_dHeatingDryBulb = 7.0;     // 18
    double m_dHeatingWetBulb = 6.0;     // 19
    double m_dCoolingInletWater = 30.0; // 20
    double m_dHeatingInletWater = 20.0; // 21
    std::int32_t m_nBrine = 0;          // 22
    std::int32_t m_nHeatingMode = 0;    // 23
    std::int32_t m_bSeacoast = 0;       // 24
    std::int32_t m_nCoolingHumidity = 60; // 25
    std::int32_t m_nHeatingHumidity = 60; // 26
    double m_dCircuitLiquidSize = 0;    // 27
    double m_dCircuitGasSize = 0;       // 28
    double m_dExtraSize1 = 0;           // 29
    double m_dExtraSize2 = 0;           // 30
};

// Outdoor item kinds whose unit has two, resp. four, connection pipes.
QUORENGINE_API bool IsTwoPipeOutdoorKind(int kind);
QUORENGINE_API bool IsFourPipeOutdoorKind(int kind);
