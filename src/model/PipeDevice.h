#pragma once
#include <cstdint>
#include "model/ChildDevice.h"
#include "services/TwoPoint.h"

class CPipeJointDevice;

// The drawn refrigerant line from a parent to one of its branches. Its data
// (length, bends, sizes) lives in the attribute of the fed device. A pipe may
// hang on a joint pipe that joins neighbouring ports; the pipes that hang on
// one joint pipe share it, and the first of them to go deletes it.
class QUORENGINE_API CPipeDevice : public CChildDevice {
    QUOR_DECLARE_SERIAL(CPipeDevice)
public:
    static constexpr UINT kSchema = 3;

    CPipeDevice();
    CPipeDevice(CSystem* system, CDevice* parent, CDevice* fed, int portFlag);
    ~CPipeDevice() override;

    void Serialize(CArchive& ar) override;                          // 2
    CDevice* Clone(CSystem* system, CDevice* parent) override;      // 3
    void Draw(CGraphicsContext& gc) override;                       // 4
    int HitTest(const CRect& rect, CDevice** hit) override;         // 9
    int GetDeviceType() const override;                             // 11
    const char* GetTypeName() const override;                       // 12
    void MoveToTop(int y) override;                                 // 13
    void Offset(int dx, int dy) override;                           // 14
    CRect GetRect() override;                                       // 15
    CRect GetConnectRect() override;                                // 16
    int CanInsertComponent() override;                              // 19
    CDeviceSpec* GetSpec() override;                                // 24
    void SetSystem(CSystem* system) override;                       // 27
    CDeviceAttribute* GetAttribute() override;                      // 28
    int CanDrag() override;                                         // 29
    int GetPortFlag() override;                                     // 35

    // Slots 70 and 71 of the pipe family.
    virtual void AttachToJoint(CDevice* device);                                  // 70
    virtual void DrawLabels(CGraphicsContext& gc, CPoint p1, CPoint p2);          // 71

    void DetachJoint();
    void MoveVertically(int dy);
    int HasThirdSize();
    void GetLengthText(QString& text);
    void GetPipeSizeText(QString& text);
    void GetOutdoorPipeSizeText(QString& text);
    void GetOutdoorLiquidSizeText(QString& text);
    void GetOutdoorGasSizeText(QString& text);
    void GetOutdoorLiquidSizeText2(QString& text);
    void GetOutdoorGasSizeText2(QString& text);
    void GetOutdoorLiquidSizeText3(QString& text);
    void GetOutdoorGasSizeText3(QString& text);
    void GetOutdoorLiquidSizeText4(QString& text);
    void GetOutdoorGasSizeText4(QString& text);
    void FormatPipeSizes(double liquid, double gas, double third, QString& text);
    static void FormatThreeSizes(double a, double b, double c, QString& text);
    // One diameter by the user's inch setting ("%.2f"/"%.1f" in millimetres otherwise).
    static QString FormatDiameter(double mm);
    // One diameter by the project's inch setting.
    void FormatDiameterText(double mm, QString& text);

    CDevice* GetFedDevice() const { return m_pFed; }
    void SetFedDevice(CDevice* fed)
    {
        m_pFed = fed;
        ForgetPortFlags();
    }
    CDevice* GetRememberedDevice() const { return m_pRemembered; }
    void SetRememberedDevice(CDevice* device) { m_pRemembered = device; }
    CPipeDevice* GetJointPipe() const;
    CDevice* GetJointPipeDevice() const;

    C2Point m_seg1;                        // 1 leaves the parent
    C2Point m_seg2;                        // 2 reaches the fed device
    CDevice* m_pFed = nullptr;             // 3 not owned
    CDevice* m_pRemembered = nullptr;      // 4 not owned
    CPipeJointDevice* m_pJoint = nullptr;  // 5 shared by the pipes on it
    std::int32_t m_bTwoPort = 0;           // 6
    std::int32_t m_bFourPort = 0;          // 7
    std::int32_t m_nPortFlag = 0;          // 8
    std::int32_t m_bDotted = 0;            // 9

protected:
    // The fed device's data as the labels show it.
    void LabelLengthAndBends(double* length, int* bends);
    void LabelSizes(bool circuitRule, double* liquid, double* gas, double* third);
    bool IsFedEmptyOrCap() const;
    bool IsOutdoorCircuitPipe();
    // Hands the shared joint pipe over before this pipe goes (no device is touched).
    void ReleaseJointOnDestroy();
};
