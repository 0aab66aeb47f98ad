/*
 * Checks how an indoor unit gets its branch numbers, its identity and its clones, and how its
 * attribute is copied and stored. The device tests build units without a system, with a parent
 * joint only where a path has to be inherited. The attribute tests run Serialize on an in-memory
 * CArchive and use byte records put together by hand, so both the order and the width of the
 * fields are fixed.
 */
#include <gtest/gtest.h>

#include "ByteRecord.h"
#include "services/QuorPipingApp.h"
#include "framework/Archive.h"
#include "model/IndoorAttribute.h"
#include "model/IndoorDevice.h"
#include "model/JointDevice.h"

TEST(IndoorDevice, BranchNumbersAndTheirText)
{
    CJointDevice joint(nullptr, nullptr, 7, CRect(0, 0, 10, 10), 2);
    // The unit takes over the joint's path {1, 0, 0}; with the joint's counter at 2, its number 3
    // lands in the second entry, which gives {1, 3, 0}. The text writes each entry as two digits:
    // 01, 03, 00.
    joint.m_branchPath = {1, 0, 0};
    joint.m_nBranchCounter = 2;
    CIndoorDevice unit(nullptr, &joint, 12, CRect(0, 0, 72, 16));
    unit.SetUnitNumber(3);
    EXPECT_EQ(unit.m_branchPath, (CIntArray{1, 3, 0}));
    QString text;
    unit.GetBranchNumberText(text);
    EXPECT_EQ(text, QStringLiteral("010300"));

    // Without a parent there is no path to extend, so the number 5 does not show up in it.
    CIndoorDevice loose(nullptr, nullptr, 12, CRect());
    loose.SetUnitNumber(5);
    EXPECT_EQ(loose.m_branchPath, (CIntArray{1, 0, 0}));

    unit.m_branchPath = {1, 2, 3, 4};
    unit.GetBranchNumberText(text);
    EXPECT_EQ(text, QStringLiteral("01020304"));
    // Clearing also drops the fourth level: the text is back to three entries, six zeros.
    unit.ClearBranchNumbers();
    unit.GetBranchNumberText(text);
    EXPECT_EQ(text, QStringLiteral("000000"));
}

TEST(IndoorDevice, UnitsHaveTheirOwnIdentity)
{
    CIndoorDevice a(nullptr, nullptr, 12, CRect());
    CIndoorDevice b(nullptr, nullptr, 12, CRect());
    EXPECT_EQ(a.HasSameId(&a), 1);
    EXPECT_EQ(a.HasSameId(&b), 0);
    EXPECT_EQ(a.m_nBoxSelection, 1);
    EXPECT_EQ(a.GetDeviceType(), kDeviceTypeIndoor);
    EXPECT_STREQ(a.GetTypeName(), "InDoorDevice");
}

TEST(IndoorDevice, CloneWithoutSystemCopiesDataAndDrawsANewNumber)
{
    CIndoorDevice a(nullptr, nullptr, 14, CRect(1, 2, 73, 18));
    a.IndoorAttribute()->m_strRefText = QStringLiteral("Office");
    a.IndoorAttribute()->m_dRequiredCooling = 3.2;
    a.SetSelected(1);
    // Clone returns a new object that the caller must delete, hence the unique_ptr. The selection
    // goes along with the data.
    std::unique_ptr<CDevice> copy(a.Clone(nullptr, nullptr));
    auto* c = static_cast<CIndoorDevice*>(copy.get());
    EXPECT_EQ(c->Rect(), a.Rect());
    EXPECT_EQ(c->IndoorAttribute()->m_strRefText, QStringLiteral("Office"));
    EXPECT_EQ(c->IndoorAttribute()->m_dRequiredCooling, 3.2);
    EXPECT_EQ(c->Attribute()->GetItemKind(), 14);
    EXPECT_TRUE(c->IsSelected());
    EXPECT_EQ(c->HasSameId(&a), 0);
    EXPECT_NE(c->IndoorAttribute()->m_nSequence, a.IndoorAttribute()->m_nSequence);
}

TEST(IndoorAttribute, SequenceNumbersAndCopies)
{
    CIndoorAttribute a;
    CIndoorAttribute b;
    // Numbers come from a running count, so this holds only while no other attribute is created
    // between a and b.
    EXPECT_EQ(b.m_nSequence, a.m_nSequence + 1);
    a.m_dJointPipeLength = 2;
    a.m_nJointPipeBends = 1;
    a.m_dRequiredSensible = 4;
    a.m_strAreaName = QStringLiteral("Paris");
    // Copy construction keeps the sequence number and the area name but leaves the joint pipe and
    // the required sensible capacity at 0. The assignment below carries these over, so the two are
    // not interchangeable.
    CIndoorAttribute copy(a);
    EXPECT_EQ(copy.m_nSequence, a.m_nSequence);
    EXPECT_EQ(copy.m_dJointPipeLength, 0);
    EXPECT_EQ(copy.m_nJointPipeBends, 0);
    EXPECT_EQ(copy.m_dRequiredSensible, 0);
    EXPECT_EQ(copy.m_strAreaName, QStringLiteral("Paris"));
    CIndoorAttribute assigned;
    assigned = a;
    EXPECT_EQ(assigned.m_dJointPipeLength, 2);
    EXPECT_EQ(assigned.m_dRequiredSensible, 4);
}

namespace {
// The common attribute record of a version-7 file of sub-version 0: items 1 to 7 and 9.
ByteRecord Common()
{
    ByteRecord r;
    r.I32(0).F64(0).F64(0).F64(0).F64(0).F64(0).I32(0).Str("").I32(0).I32(12).I32(0).Ints({});
    return r;
}
// The same as written by the program: with the pipe sizes (item 8).
ByteRecord WrittenCommon()
{
    ByteRecord r;
    r.I32(0).F64(0).F64(0).F64(0).F64(0).F64(0).I32(0).Str("").I32(0).I32(12).I32(0);
    r.I32(0).I32(0).F64(0).F64(0).F64(0).Ints({});
    return r;
}
} // namespace

TEST(IndoorAttribute, OlderSchemasAddTheirGroupsAtTheFront)
{
    CQuorPipingApp app; // a file of major version 2: no pipe sizes in the common record
    app.ProjectFileMajorVersion = 2;
    // Schema 1: the Ref. text alone.
    CArchive a1(Common().Str("R").Bytes());
    a1.SetObjectSchema(1);
    CIndoorAttribute r1;
    r1.Serialize(a1);
    // No bytes left over: the reader stops after the Ref. text and leaves the later fields at
    // their defaults.
    EXPECT_EQ(a1.BytesLeft(), 0);
    EXPECT_EQ(r1.Description(), QStringLiteral("R"));
    EXPECT_EQ(r1.IsPlaced(), 0);
    EXPECT_EQ(r1.GetGroup(), nullptr);

    // Schema 5: temperatures, area, water data, outdoor number, then as schema 2 (group: null object).
    ByteRecord v5 = Common();
    // Seven temperatures, from indoor cooling dry bulb 26 to outdoor heating wet bulb 5, then the
    // area, four water values ending with the heating inlet 4, and the outdoor number. The older
    // part follows: Ref. text, sequence number 77, placed flag 1 and a 16-bit 0 for the null
    // group.
    v5.F64(26).F64(18).F64(33).F64(23).F64(21).F64(6).F64(5).Str("Lyon").F64(1).F64(2).F64(3).F64(4).I32(-1);
    v5.Str("R5").I32(77).I32(1).U16(0);
    CArchive a5(v5.Bytes());
    a5.SetObjectSchema(5);
    CIndoorAttribute r5;
    r5.Serialize(a5);
    EXPECT_EQ(a5.BytesLeft(), 0);
    EXPECT_EQ(r5.m_dIndoorCoolingDryBulb, 26);
    EXPECT_EQ(r5.m_dOutdoorHeatingWetBulb, 5);
    EXPECT_EQ(r5.m_strAreaName, QStringLiteral("Lyon"));
    EXPECT_EQ(r5.m_dHeatingInletWater, 4);
    EXPECT_EQ(r5.m_nSequence, 77);
    EXPECT_EQ(r5.IsPlaced(), 1);
    EXPECT_TRUE(r5.m_strGroupName.isEmpty());
}

TEST(IndoorAttribute, CurrentRecordWithAGroupNameWritesNoGroup)
{
    CIndoorAttribute a;
    a.m_nItemKind = 12;
    a.m_strGroupName = QStringLiteral("G1");
    a.m_nSequence = 4;
    a.m_bAccessory = 1;
    CArchive out;
    a.Serialize(out);
    ByteRecord r = WrittenCommon();
    r.I32(1).F64(0).F64(0).F64(0).I32(0).I32(0).I32(1).I32(1).Str("G1");
    // From here the order is that of schema 5, with the values of a fresh attribute except for
    // sequence number 4. The record ends at the placed flag 0, without the group's 16-bit tag.
    r.F64(27).F64(19).F64(35).F64(24).F64(20).F64(7).F64(6).Str("");
    r.F64(-1).F64(-1).F64(-1).F64(-1).I32(-1).Str("").I32(4).I32(0);
    EXPECT_EQ(out.Data().toHex(), r.Bytes().toHex());
}
