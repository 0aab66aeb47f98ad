/*
 * Exercises the outdoor device at the root of a system: its starting branch, automatic piping from
 * the indoor box, saving, cloning and pairing with another model. Apart from the packaged-unit
 * test, which uses a catalogue fixture, the tests open an AppScope before they build a system, so
 * the application object is there first and is destroyed last. Units enter through the indoor box,
 * and AutoPipe moves them onto the root's branches. The archive tests write a root to bytes and
 * read it again, once unchanged and twice with edited bytes that the reader has to refuse.
 */
#include <gtest/gtest.h>

#include "ReferenceCatalogue.h"
#include "services/QuorPipingApp.h"
#include "catalogue/DeviceSpecCatalogue.h"
#include "framework/Archive.h"
#include "framework/SettingsStore.h"
#include "model/CapDevice.h"
#include "model/EmptyDevice.h"
#include "model/IndoorAttribute.h"
#include "model/IndoorDevice.h"
#include "model/OutdoorAttribute.h"
#include "model/OutdoorDevice.h"
#include "model/OutdoorDeviceTidraNImpl.h"
#include "model/PipeDevice.h"
#include "systems/System.h"
#include "systems/SystemFactory.h"

namespace {

// An application object reading files of the current major version.
struct AppScope {
    // Creates an application only when none exists. An object that is already there is used but
    // not owned, so it outlives the scope.
    std::unique_ptr<CQuorPipingApp> app = QuorApp() ? nullptr : std::make_unique<CQuorPipingApp>();
    AppScope()
    {
        // The member above is initialised before this body runs, so QuorApp() has to give an
        // object by now, whether new or already there.
        QuorApp()->ProjectFileMajorVersion = 7;
        QuorApp()->ProjectFileSubVersion = 5;
    }
};

// Uses EXPECT_NE because the ASSERT macros only work in functions returning void. A root of
// another class is reported as a failure and null still goes back to the caller.
COutDoorDevice* RootOf(CSystem& system)
{
    auto* root = dynamic_cast<COutDoorDevice*>(system.GetRoot());
    EXPECT_NE(root, nullptr);
    return root;
}

// Moving the unique_ptr hands the unit to the box without moving the unit itself, so the raw
// pointer still names it. The caller must not delete it.
CIndoorDevice* AddBoxUnit(CSystem& system, int selection = 1)
{
    auto unit = std::make_unique<CIndoorDevice>(&system, nullptr, 12, CRect(0, 0, 72, 16));
    unit->m_nBoxSelection = selection;
    CIndoorDevice* raw = unit.get();
    system.AppendToIndoorBox(std::move(unit));
    return raw;
}

} // namespace

TEST(OutdoorDevice, NewRootHasOneSlotAndAPipeItFeedsItself)
{
    AppScope scope;
    CSystem system;
    COutDoorDevice* root = RootOf(system);
    ASSERT_EQ(root->ChildCount(), 1);
    ASSERT_EQ(root->PipeCount(), 1);
    EXPECT_EQ(root->GetBranchCount(), 1);
    EXPECT_EQ(root->ChildAt(0)->GetDeviceType(), kDeviceTypeEmpty);
    // The slot is 72 wide and 16 high. Its middle, (75 + 91) / 2 = 83, is the height at which the
    // pipe below runs, and the pipe ends at the slot's left edge, 221.
    EXPECT_EQ(root->ChildAt(0)->Rect(), CRect(221, 75, 293, 91));
    // The root's pipe names the root as its fed device, not the slot at its end.
    EXPECT_EQ(root->PipeAt(0)->GetFedDevice(), root);
    EXPECT_EQ(root->PipeAt(0)->m_seg2, C2Point(149, 83, 221, 83));
    // The pipe and the root point at one attribute object, so a change made through either shows
    // in both.
    EXPECT_EQ(root->GetAttribute(), root->PipeAt(0)->GetAttribute());
    EXPECT_EQ(root->CanRemove(), 0);
    EXPECT_EQ(root->CanDrag(), 0);
    EXPECT_STREQ(root->GetTypeName(), "Outdoor Device");
    // Starts with text in it, so the empty result proves that the call cleared the string.
    QString paired = QStringLiteral("x");
    root->GetPairedOutdoorModel(paired);
    EXPECT_TRUE(paired.isEmpty());
    EXPECT_EQ(root->GetPairedOutdoorCount(), 0);
}

// The distribution outdoor unit's place for the older refrigerant's pipe
// starts open in a project of that refrigerant (0) and closed in one of the
// current refrigerant (3), whatever the user's last new project left in the
// setting "refrigerant".
TEST(OutdoorDevice, TheOlderRefrigerantsPlaceFollowsTheProjectsRefrigerant)
{
    AppScope scope;
    CDeviceSpecCatalogue* devices = QuorApp()->GetDeviceSpecCatalogue();
    ASSERT_NE(devices, nullptr);
    const QString key = QLatin1String(CSettingsStore::kUserKey);
    // The refrigerant belongs to the application's catalogue, which later tests may share, so it
    // is put back at the end.
    const int before = devices->GetRefrigerant();
    // Crosses both project refrigerants with a missing, an equal and a differing setting. The
    // expected result follows the first column alone: 0 gives open, 3 gives closed.
    const struct {
        int project;
        int setting; // -1: none stored
        int open;
    } cases[] = {{0, -1, 1}, {0, 0, 1}, {0, 3, 1}, {3, -1, 0}, {3, 0, 0}, {3, 3, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "project " << c.project << ", setting " << c.setting);
        devices->SetRefrigerant(c.project);
        // A missing key is a case of its own, different from a stored 0, hence the removal.
        if (c.setting < 0)
            CSettingsStore::Instance().Remove(key, QStringLiteral("refrigerant"));
        else
            CSettingsStore::Instance().WriteDword(key, QStringLiteral("refrigerant"), c.setting);
        // Built anew for each row after both inputs are set, because the check looks at the state
        // the constructor leaves.
        COutDoorDeviceTidraNImpl root(nullptr, nullptr, 42, CRect(5, 15, 149, 85), 1);
        ASSERT_NE(root.GetAttachedPart(), nullptr);
        EXPECT_EQ(root.GetAttachedPart()->IsActive(), c.open != 0);
    }
    CSettingsStore::Instance().Remove(key, QStringLiteral("refrigerant"));
    devices->SetRefrigerant(before);
}

TEST(OutdoorDevice, HeatPumpAutoPipingPutsASingleMarkedUnitOnTheFirstBranch)
{
    AppScope scope;
    CSystem system;
    AddBoxUnit(system, 0);
    CIndoorDevice* unit = AddBoxUnit(system, 1);
    COutDoorDevice* root = RootOf(system);
    int index = 0;
    // The box holds an unmarked unit at 0 and a marked one at 1. The scan passes the first, takes
    // the second and leaves index at 2, one past the unit taken.
    root->AutoPipe(system.GetIndoorBox(), index);
    ASSERT_EQ(root->ChildCount(), 1);
    EXPECT_EQ(root->ChildAt(0), unit);
    EXPECT_EQ(unit->GetParent(), root);
    // The unit takes over the rectangle of the empty slot it replaces. Nothing is appended, so
    // there is still one child and one pipe.
    EXPECT_EQ(unit->Rect(), CRect(221, 75, 293, 91));
    EXPECT_EQ(unit->IsPlaced(), 1);
    EXPECT_EQ(index, 2);
    EXPECT_EQ(root->PipeCount(), 1);
}

TEST(OutdoorDevice, AutoPipingThatCannotChooseKeepsTheFirstBranch)
{
    // A heat-recovery system with an empty catalogue has no controller to choose:
    // the unit keeps its slot, so children and pipes stay paired.
    AppScope scope;
    std::unique_ptr<CSystem> system = CreateSystemOfType(QStringLiteral("Q3"));
    ASSERT_TRUE(system);
    // The unit is marked, so its selection cannot be the reason it stays in the box.
    AddBoxUnit(*system, 1);
    COutDoorDevice* root = RootOf(*system);
    int index = 0;
    root->AutoPipe(system->GetIndoorBox(), index);
    ASSERT_EQ(root->ChildCount(), 1);
    EXPECT_EQ(root->PipeCount(), 1);
    EXPECT_EQ(root->ChildAt(0)->GetDeviceType(), kDeviceTypeEmpty);
    // An index still at 0 tells the caller that no unit was used up.
    EXPECT_EQ(index, 0);
}

TEST(OutdoorDevice, RecordRoundTripAndClone)
{
    AppScope scope;
    CSystem system;
    COutDoorDevice* root = RootOf(system);
    // Values set by hand, so a reader or a clone that dropped them would show. 12.5 is exact in
    // binary and can be compared with ==.
    root->OutdoorAttribute()->m_strRefText = QStringLiteral("Roof");
    root->OutdoorAttribute()->m_dPipeLength1 = 12.5;

    CArchive out;
    out.WriteObject(root);
    CArchive in(out.Data());
    std::unique_ptr<COutDoorDevice> read = in.ReadOwned<COutDoorDevice>();
    ASSERT_TRUE(read);
    // Zero bytes left means the reader took exactly the fields the writer stored.
    EXPECT_EQ(in.BytesLeft(), 0);
    ASSERT_EQ(read->ChildCount(), 1);
    ASSERT_EQ(read->PipeCount(), 1);
    // Parent and fed-device links must lead into the tree just read, not back to the source.
    EXPECT_EQ(read->ChildAt(0)->GetParent(), read.get());
    EXPECT_EQ(read->PipeAt(0)->GetFedDevice(), read.get());
    EXPECT_EQ(read->PipeAt(0)->m_seg2, root->PipeAt(0)->m_seg2);
    EXPECT_EQ(read->OutdoorAttribute()->m_strRefText, QStringLiteral("Roof"));
    EXPECT_EQ(read->Rect(), root->Rect());

    CSystem other;
    // Clone returns a raw pointer that the caller owns. The copy is declared after its system and
    // so is destroyed before it.
    std::unique_ptr<CDevice> copy(root->Clone(&other, nullptr));
    auto* oc = dynamic_cast<COutDoorDevice*>(copy.get());
    ASSERT_NE(oc, nullptr);
    EXPECT_EQ(oc->GetSystem(), &other);
    // The attribute keeps its own system pointer, which has to be switched along with the
    // device's.
    EXPECT_EQ(oc->OutdoorAttribute()->m_pSystem, &other);
    EXPECT_EQ(oc->OutdoorAttribute()->m_dPipeLength1, 12.5);
    ASSERT_EQ(oc->ChildCount(), 1);
    // The branches are copied too; a shared child would have two parents.
    EXPECT_NE(oc->ChildAt(0), root->ChildAt(0));
    EXPECT_EQ(oc->ChildAt(0)->GetParent(), oc);
    EXPECT_EQ(oc->PipeAt(0)->GetFedDevice(), oc);
}

TEST(OutdoorDevice, ReadingRefusesAPipeOfTheWrongClassAndASecondParent)
{
    AppScope scope;
    CSystem system;
    COutDoorDevice* root = RootOf(system);
    CArchive out;
    out.WriteObject(root);
    QByteArray bytes = out.Data();
    // The pipe's class name: make it a class that is a device but not a pipe.
    const int at = bytes.indexOf("CPipeDevice");
    // indexOf gives -1 when the name is absent, which would send the edits below to the wrong
    // bytes.
    ASSERT_GT(at, 0);
    QByteArray wrong = bytes;
    // The new name has 10 letters against 11, so a zero byte pads it. The length stored before the
    // name is then lowered to 10 and the padding removed, which leaves a well-formed record whose
    // only oddity is the class.
    wrong.replace(at, 11, "CCapDevice\0", 11);
    wrong[at - 2] = char(10); // name length
    wrong.remove(at + 10, 1);
    CArchive in(wrong);
    EXPECT_THROW(in.ReadOwned<COutDoorDevice>(), CArchiveException);

    // A branch count larger than the bytes left is refused before anything is read.
    const int count = bytes.indexOf(QByteArray::fromHex("01000000ffff"));
    // The pattern is a four-byte count of 1, low byte first, followed by the ff ff that opens a
    // class tag.
    ASSERT_GT(count, 0);
    QByteArray huge = bytes;
    // These bytes are 0x7fffffff, the largest positive 32-bit value, so a test for negative counts
    // alone would let it through.
    huge.replace(count, 4, QByteArray::fromHex("ffffff7f"));
    CArchive in2(huge);
    EXPECT_THROW(in2.ReadOwned<COutDoorDevice>(), CArchiveException);
}

TEST_F(ReferenceCatalogueTest, PackagedOutdoorUnitHasOnePipePerCircuitAndNamesItsPair)
{
    CSystem* s = AddSystem("LH", "QDHN-P500VM-E");
    ASSERT_NE(s, nullptr);
    auto* root = RootOf(*s);
    // Two pipes stand beside a single child here, so the child count cannot serve as the bound for
    // a loop over pipes.
    EXPECT_EQ(root->PipeCount(), 2);
    EXPECT_EQ(root->ChildCount(), 1);
    QString paired;
    root->GetPairedOutdoorModel(paired);
    EXPECT_EQ(paired, QStringLiteral("TAVK-P250YHM-A"));
    EXPECT_EQ(root->GetPairedOutdoorCount(), 2);

    // The record holds both pipes, and the reader takes both again.
    CArchive out;
    out.WriteObject(root);
    CArchive in(out.Data());
    std::unique_ptr<COutDoorDevice> read = in.ReadOwned<COutDoorDevice>();
    ASSERT_TRUE(read);
    EXPECT_EQ(in.BytesLeft(), 0);
    EXPECT_EQ(read->PipeCount(), 2);
    // The second pipe has no child of its own and must also be tied to the root that was read.
    EXPECT_EQ(read->PipeAt(1)->GetFedDevice(), read.get());
}
