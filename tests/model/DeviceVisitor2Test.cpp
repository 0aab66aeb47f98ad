/*
 * Runs Accept on small trees and compares the names of the visitor calls, in order, with the
 * expected list. The enter and leave calls of a controller or joint enclose those of its children,
 * and an indoor unit gives a visit followed by a leave. The branch box adds no recorded call of
 * its own.
 */
#include <gtest/gtest.h>
#include <QStringList>
#include "BaseTreeBuilder.h"
#include "model/BranchBoxDevice.h"
#include "model/DVControllerSingleDevice.h"
#include "model/DeviceVisitor2.h"

using namespace basetest;

namespace {
// Only the hooks overridden here leave a name in the list.
struct Recorder : CDeviceVisitor2 {
    QStringList calls;
    void EnterMainController(CDevice*) override { calls << "enterMain"; }
    void LeaveMainController(CDevice*) override { calls << "leaveMain"; }
    void EnterJoint(CDevice*) override { calls << "enterJoint"; }
    void LeaveJoint(CDevice*) override { calls << "leaveJoint"; }
    void VisitIndoor(CDevice*) override { calls << "indoor"; }
    void LeaveIndoor(CDevice*) override { calls << "leaveIndoor"; }
};
} // namespace

TEST(DeviceVisitor2, SingleControllerIsEnteredAndLeftAroundItsChildren)
{
    AppScope app;
    // Two branches, of which the second stays empty; no entry in the expected list stands for it.
    auto single = std::make_unique<CDVControllerSingleDevice>(nullptr, nullptr, 25, CRect(0, 0, 110, 30), 2);
    auto* joint = static_cast<CJointDevice*>(Place(single.get(), 0, Joint(single.get())));
    Place(joint, 0, Unit());
    Recorder r;
    single->Accept(r);
    EXPECT_EQ(r.calls, (QStringList{"enterMain", "enterJoint", "indoor", "leaveIndoor", "leaveJoint", "leaveMain"}));
    single->m_bDeleteUnits = 1;
}

TEST(DeviceVisitor2, BranchBoxVisitsOnlyItsChildren)
{
    AppScope app;
    auto box = std::make_unique<CBranchBoxDevice>(nullptr, nullptr, 48, CRect(0, 0, 60, 26), 2);
    Place(box.get(), 1, Unit());
    Recorder r;
    box->Accept(r);
    EXPECT_EQ(r.calls, (QStringList{"indoor", "leaveIndoor"}));
    box->m_bDeleteUnits = 1;
}
