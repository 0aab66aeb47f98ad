/*
 * Widens the two-pipe joint to four pipes. The base class walks its pipes through the virtual
 * PipeLinkCount and PipeLink, so overriding those two lets shared code such as ForgetPipes reach
 * the two extra pointers held here.
 */
#pragma once
#include "model/PipeJointDevice.h"

// A four-way joint pipe: joins the pipes of four neighbouring ports.
class QUORENGINE_API CPipeJoint4Device : public CPipeJointDevice {
    QUOR_DECLARE_SERIAL(CPipeJoint4Device)
public:
    CPipeJoint4Device();
    CPipeJoint4Device(CSystem* system, CPipeDevice* p1, CPipeDevice* p2, CPipeDevice* p3, CPipeDevice* p4, CDevice* fed);
    // Once the base destructor runs, its virtual calls answer for the base class, so its loop
    // covers pipes 0 and 1 only.
    ~CPipeJoint4Device() override;

    CDevice* Clone(CSystem* system, CDevice* parent) override;
    void Draw(CGraphicsContext& gc) override;
    int GetDeviceType() const override;
    const char* GetTypeName() const override;
    void ReplaceEndDevice(CDevice* device) override;

    void SetPipes(CPipeDevice* p1, CPipeDevice* p2, CPipeDevice* p3, CPipeDevice* p4);
    static CPipeJoint4Device* CreateFromPipe(CPipeDevice* pipe, CSystem* system, CPipeDevice* p1, CPipeDevice* p2, CPipeDevice* p3, CPipeDevice* p4, CDevice* fed);

    // Loops run i from 0 to 3 on this count.
    int PipeLinkCount() const override { return 4; }
    CPipeDevice* PipeLink(int i) const override;
    void ComputeGeometry() override;

    CPipeDevice* m_pThird = nullptr;    // not owned
    CPipeDevice* m_pFourth = nullptr;   // not owned
};
