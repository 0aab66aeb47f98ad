/*
 * Declares the class for one indoor unit: it overrides the hooks the tree calls for drawing,
 * extents, label rectangles, counting and visiting, and adds queries about where the unit hangs.
 * Automatic piping reads the selection flag kept here while it walks the system's box of units.
 * The unit and its attribute are separate objects, so placement and identity are asked through the
 * methods and not through the tree alone.
 */
#pragma once
#include <cstdint>
#include "model/ChildDevice.h"
#include "model/UniqueId.h"

class CIndoorAttribute;

// One indoor unit: a leaf of the tree, always held by its system's indoor-unit
// box; the attribute's placed flag says whether it is also in the diagram.
class QUORENGINE_API CIndoorDevice : public CChildDevice {
    QUOR_DECLARE_SERIAL(CIndoorDevice)
public:
    CIndoorDevice();
    CIndoorDevice(CSystem* system, CDevice* parent, int itemKind, const CRect& rect);
    ~CIndoorDevice() override;

    CDevice* Clone(CSystem* system, CDevice* parent) override;          // 3
    void Draw(CGraphicsContext& gc) override;                           // 4
    void AddToExtent(CRect* rect, CRect* extent) override;              // 10
    int GetDeviceType() const override;                                 // 11
    const char* GetTypeName() const override;                           // 12
    int CanInsertComponent() override;                                  // 19
    int CountIndoorUnits() override;                                    // 33
    void Accept(CDeviceVisitor2& visitor) override;                     // 39
    CGroup* GetGroup() override;                                        // 41
    void GetBranchNumberText(QString& text) override;                   // 48
    void ClearBranchNumbers() override;                                 // 50
    void SetUnitNumber(int index) override;                             // 52
    void GetNameLabelRect(CGraphicsContext& gc, CRect* rect) override;          // 58
    void GetDescriptionLabelRect(CGraphicsContext& gc, CRect* rect) override;   // 59
    void GetCoolingLabelRect(CGraphicsContext& gc, CRect* rect) override;       // 60
    void GetHeatingLabelRect(CGraphicsContext& gc, CRect* rect) override;       // 61
    void GetCoolingHeatingLabelRect(CGraphicsContext& gc, CRect* rect) override;// 62
    void GetErrorLabelRect(CGraphicsContext& gc, CRect* rect) override;         // 63
    int IsCoolingShort() override;                                      // 68
    int IsSensibleShort() override;                                     // 69

    CIndoorAttribute* IndoorAttribute() const;
    int IsPlaced() const;
    int HasSameId(const CIndoorDevice* other) const;
    int IsUnderMainController();
    int IsUnderSubControllerType0();
    int IsUnderSubControllerType1();
    void GetPipeSizeText(QString& text);
    int AcceptsLocalRemoteController();
    // Returns a reference into the device, so it is valid only as long as the unit lives; copy the
    // id to keep it longer.
    const CUniqueId& GetUniqueId() const { return m_id; }
    // The bitmap id the diagram draws for the unit (view and item kind by series).
    int GetBitmapId();

    CUniqueId m_id;                         // not stored
    // Zero takes the unit out: CJointDevice::AutoPipe skips such units both when it sums capacity
    // codes to pick an outdoor model and when it counts the ports still needed. With the default
    // of 1 a new unit takes part until someone clears the flag.
    std::int32_t m_nBoxSelection = 1;       // takes part in automatic piping

private:
    int IsUnderSubControllerOfType(int type);
};
