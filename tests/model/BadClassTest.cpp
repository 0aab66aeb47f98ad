// Reading refuses an object of the wrong class wherever a device record
// expects one: the file is abandoned with the archive exception.
#include <gtest/gtest.h>

#include "BaseTreeBuilder.h"
#include "framework/Archive.h"
#include "model/CapDevice.h"
#include "model/DVControllerSingleDevice.h"
#include "model/EmptyDevice.h"
#include "model/IndoorAttribute.h"
#include "model/OutdoorDeviceTidraNImpl.h"
#include "systems/System.h"
#include "systems/SystemFactory.h"

using namespace basetest;

namespace {

// The bytes with the first class tag of `from` (after `skip` earlier ones)
// naming `to` instead.
QByteArray SwapClass(QByteArray bytes, const char* from, const char* to, int skip = 0)
{
    const QByteArray name(from);
    int at = -1;
    for (int i = 0; i <= skip; ++i) {
        // A class tag: its two-byte name length directly before the name.
        do
            at = bytes.indexOf(name, at + 1);
        while (at >= 2 && (uchar(bytes[at - 2]) != name.size() || bytes[at - 1] != 0));
        if (at < 2)
            return {};
    }
    const QByteArray other(to);
    bytes.replace(at, name.size(), other);
    bytes[at - 2] = char(other.size());
    return bytes;
}

QByteArray Written(const CObject* object)
{
    CArchive out;
    out.WriteObject(object);
    return out.Data();
}

template <class T>
void ExpectRefused(const QByteArray& bytes)
{
    ASSERT_FALSE(bytes.isEmpty());
    CArchive in(bytes);
    EXPECT_THROW(in.ReadOwned<T>(), CArchiveException);
}

} // namespace

TEST(BadClass, ParentRecordChecksAttributeChildrenPipesAndJointPipes)
{
    AppScope app;
    app->ProjectFileMajorVersion = 7;
    app->ProjectFileSubVersion = 5;
    // A single controller with a unit on two ports: its record holds an
    // attribute, children, pipes and a two-way joint pipe.
    auto controller = std::make_unique<CDVControllerSingleDevice>(nullptr, nullptr, 25, CRect(10, 10, 24, 24), 4);
    controller->m_bDeleteUnits = 1; // no box owns the unit
    CIndoorDevice* unit = Unit();
    Place(controller.get(), 0, unit);
    ASSERT_EQ(controller->MakeTwoPortConnection(unit), 1);
    const QByteArray good = Written(controller.get());
    {
        CArchive in(good);
        std::unique_ptr<CDevice> read = in.ReadOwned<CDevice>();
        ASSERT_TRUE(read);
        read->m_bDeleteUnits = 1;
        EXPECT_EQ(in.BytesLeft(), 0);
    }

    struct Case {
        const char* what;
        const char* from;
        const char* to;
        int skip;
    };
    const Case cases[] = {
        {"attribute that is a device", "CDVControllerAttribute", "CCapDevice", 0},
        {"child that is an attribute", "CIndoorDevice", "CNullAttribute", 0},
        {"pipe that is another device", "CPipeDevice", "CEmptyDevice", 0},
        {"pipe that is a joint pipe", "CPipeDevice", "CPipeJointDevice", 0},
        {"two-way joint pipe that is a plain pipe", "CPipeJointDevice", "CPipeDevice", 0},
        {"two-way joint pipe that is a four-way one", "CPipeJointDevice", "CPipeJoint4Device", 0},
        {"unit attribute of another class", "CIndoorAttribute", "CNullAttribute", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ExpectRefused<CDevice>(SwapClass(good, c.from, c.to, c.skip));
    }
}

TEST(BadClass, OutdoorRecordsCheckTheirPipesAndTheAttachedPart)
{
    AppScope app;
    app->ProjectFileMajorVersion = 7;
    app->ProjectFileSubVersion = 5;
    COutDoorDeviceTidraNImpl root(nullptr, nullptr, 42, CRect(5, 15, 149, 85), 1);
    const QByteArray good = Written(&root);
    {
        CArchive in(good);
        EXPECT_TRUE(in.ReadOwned<CDevice>());
    }
    ExpectRefused<CDevice>(SwapClass(good, "CRootBranchEmptyDevice", "CEmptyDevice"));
    ExpectRefused<CDevice>(SwapClass(good, "CRootBranchEmptyDevice", "COutDoorAttribute"));
    ExpectRefused<CDevice>(SwapClass(good, "CPipeDevice", "CCapDevice"));
    ExpectRefused<CDevice>(SwapClass(good, "COutDoorAttribute", "CEmptyDevice"));
}

TEST(BadClass, SystemRecordChecksItsBoxUnitsAndRoot)
{
    AppScope app;
    app->ProjectFileMajorVersion = 7;
    app->ProjectFileSubVersion = 5;
    std::unique_ptr<CSystem> system = CreateSystemOfType(QStringLiteral("K"));
    ASSERT_TRUE(system);
    system->AppendToIndoorBox(std::make_unique<CIndoorDevice>(system.get(), nullptr, 12, CRect(0, 0, 72, 16)));
    const QByteArray good = Written(system.get());
    {
        CArchive in(good);
        EXPECT_TRUE(in.ReadOwned<CSystem>());
    }
    ExpectRefused<CSystem>(SwapClass(good, "CIndoorDevice", "CCapDevice"));
    ExpectRefused<CSystem>(SwapClass(good, "COutDoorDevice", "CIndoorDevice"));

    // A root that is not an outdoor unit, though a well-formed device.
    std::unique_ptr<CSystem> odd = CreateSystemOfType(QStringLiteral("K"));
    odd->SetRoot(std::unique_ptr<CDevice>(Joint()));
    ExpectRefused<CSystem>(Written(odd.get()));
}
