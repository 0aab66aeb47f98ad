#pragma once
#include <memory>
#include "model/OutdoorDevice.h"

// The outdoor unit of the "N" series: carries an attached empty slot beside it
// where a multi-distribution pipe can become its first branch.
class QUORENGINE_API COutDoorDeviceTidraNImpl : public COutDoorDevice {
    QUOR_DECLARE_SERIAL(COutDoorDeviceTidraNImpl)
public:
    COutDoorDeviceTidraNImpl();
    COutDoorDeviceTidraNImpl(CSystem* system, CDevice* parent, int itemKind, const CRect& rect, int branchCount);
    ~COutDoorDeviceTidraNImpl() override;

    void Serialize(CArchive& ar) override;
    CDevice* Clone(CSystem* system, CDevice* parent) override;
    int HitTest(const CRect& rect, CDevice** hit) override;
    void SetSystem(CSystem* system) override;
    void DrawSelf(CGraphicsContext& gc) override;

    void CreateAttachedPart();
    void HideAttachedPart();
    void ShowAttachedPart();
    void AttachMultiDistribution(CDevice* device);
    CDevice* DetachMultiDistribution(int show);
    CDevice* GetAttachedPart() const { return m_pAttachedPart.get(); }

    std::unique_ptr<CDevice> m_pAttachedPart;
};
