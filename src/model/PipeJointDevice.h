#pragma once
#include "model/PipeDevice.h"

// A joint pipe: joins the pipes of two neighbouring ports into one connection
// that leads to the unit on the first of them. Its first pipe is its parent.
class QUORENGINE_API CPipeJointDevice : public CPipeDevice {
    QUOR_DECLARE_SERIAL(CPipeJointDevice)
public:
    CPipeJointDevice();
    CPipeJointDevice(CSystem* system, CPipeDevice* first, CPipeDevice* second, CDevice* fed);
    ~CPipeJointDevice() override;

    CDevice* Clone(CSystem* system, CDevice* parent) override;
    void Draw(CGraphicsContext& gc) override;
    int HitTest(const CRect& rect, CDevice** hit) override;
    int GetDeviceType() const override;
    const char* GetTypeName() const override;
    void Offset(int dx, int dy) override;
    CRect GetRect() override;
    CRect GetConnectRect() override;
    int CanInsertComponent() override;
    int CanChange() override;
    int CanRemove() override;
    CDeviceSpec* GetSpec() override;
    virtual void ReplaceEndDevice(CDevice* device);                   // 72

    void SetPipes(CPipeDevice* first, CPipeDevice* second);
    static CPipeJointDevice* CreateFromPipe(CPipeDevice* pipe, CSystem* system, CPipeDevice* first, CPipeDevice* second, CDevice* fed);

    CPipeDevice* FirstPipe() const;
    CPipeDevice* SecondPipe() const { return m_pSecond; }
    // Every pipe that hangs on this joint pipe (two or four).
    virtual int PipeLinkCount() const { return 2; }
    virtual CPipeDevice* PipeLink(int i) const;
    // Clears the links of every pipe without touching the devices (teardown).
    void ForgetPipes();

    // Recomputes the two segments and the connect rectangle.
    virtual void ComputeGeometry();
    // Stands just below where the pipe leaves its device, as every joint
    // pipe made on a port does.
    void PlaceOn(const CPipeDevice* pipe);

    CPipeDevice* m_pSecond = nullptr;   // not owned
    CRect m_connectRect;

protected:
    // A clone takes the parent and this joint pipe's drawing.
    CDevice* FinishClone(CPipeJointDevice* clone, CDevice* parent) const;

    bool m_bForgotten = false;
};
