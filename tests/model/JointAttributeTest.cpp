/*
 * Fixes the stored form of the five branch attributes: joint, header, controller, branch box and
 * distribution. They share their first eleven fields and differ in the order of the pipe sizes and
 * in what follows them. Filled gives each class the same values, Head holds the matching bytes,
 * Written serializes out, and ReadAt reads a record back under a chosen schema. The last tests
 * cover what a clone keeps and what a joint takes over from a replacement attribute.
 */
#include <gtest/gtest.h>

#include "ByteRecord.h"
#include "framework/Archive.h"
#include "model/BranchBoxAttribute.h"
#include "model/DistributionAttribute.h"
#include "model/DVControllerAttribute.h"
#include "model/HeaderAttribute.h"
#include "model/JointAttribute.h"
#include "model/JointDevice.h"

namespace {

template <class A>
A Filled()
{
    // The three sizes differ from one another, and so do the two given flags, so fields stored in
    // the wrong order change the bytes. The kind is 7 for every class because Head expects it.
    A a;
    a.m_dPipeLength = 4.5;
    a.m_nBends = 2;
    a.m_nCapacityCodeSum = 63;
    a.m_dCoolingCapacity = 7.1;
    a.m_dSensibleCapacity = 5.0;
    a.m_dHeatingCapacity = 8.0;
    a.m_nCounter = 1;
    a.m_nLayoutValue = 0;
    a.m_nItemKind = 7;
    a.m_dLiquidSize = 9.52;
    a.m_dGasSize = 15.88;
    a.m_dThirdSize = 12.7;
    a.m_bLiquidSizeGiven = 1;
    a.m_bGasSizeGiven = 0;
    a.m_addresses.Add(3);
    return a;
}

// Fields 1 to 11, shared by every branch attribute (empty model name).
ByteRecord Head()
{
    ByteRecord r;
    // The pipe length 4.5 stands here twice, as field 1 and as field 8. The last three are the
    // counter 1, the layout value 0 and the item kind 7.
    r.F64(4.5).I32(2).Str("").I32(63).F64(7.1).F64(5.0).F64(8.0).F64(4.5).I32(1).I32(0).I32(7);
    return r;
}

template <class A>
QByteArray Written(A& a)
{
    CArchive ar;
    a.Serialize(ar);
    return ar.Data();
}

template <class A>
A ReadAt(const QByteArray& bytes, UINT schema, qint64* left)
{
    CArchive ar(bytes);
    // The schema must be set before Serialize, which decides by it which fields to expect.
    ar.SetObjectSchema(schema);
    A a;
    a.Serialize(ar);
    *left = ar.BytesLeft();
    return a;
}

} // namespace

TEST(JointAttribute, StoredFormsOfTheBranchAttributes)
{
    auto joint = Filled<CJointAttribute>();
    // The joint writes gas 15.88, third 12.7, liquid 9.52, then the liquid flag before the gas
    // flag. The header puts liquid before third and the flags between them; the other three
    // classes store no flags.
    EXPECT_EQ(Written(joint).toHex(), Head().F64(15.88).F64(12.7).F64(9.52).I32(1).I32(0).Ints({3}).Bytes().toHex());

    auto header = Filled<CHeaderAttribute>();
    EXPECT_EQ(Written(header).toHex(), Head().F64(15.88).F64(9.52).I32(1).I32(0).F64(12.7).Ints({3}).Bytes().toHex());

    auto controller = Filled<CDVControllerAttribute>();
    controller.m_strRefText = QStringLiteral("Ref");
    EXPECT_EQ(Written(controller).toHex(), Head().F64(15.88).F64(12.7).F64(9.52).Ints({3}).Str("Ref").Bytes().toHex());

    auto box = Filled<CBranchBoxAttribute>();
    EXPECT_EQ(Written(box).toHex(), Head().F64(15.88).F64(9.52).F64(12.7).Ints({3}).Bytes().toHex());

    auto distribution = Filled<CDistributionAttribute>();
    EXPECT_EQ(Written(distribution).toHex(), Head().F64(15.88).F64(12.7).F64(9.52).Ints({3}).Bytes().toHex());
}

TEST(JointAttribute, OlderSchemasReadTheirPositionsOnly)
{
    // Starts at -1 so that a 0 can only come from a finished read.
    qint64 left = -1;
    // Joint schema 2: positions 1-14 and the address list, no given flags.
    auto j2 = ReadAt<CJointAttribute>(Head().F64(15.88).F64(12.7).F64(9.52).Ints({4, 5}).Bytes(), 2, &left);
    EXPECT_EQ(left, 0);
    EXPECT_EQ(j2.m_dLiquidSize, 9.52);
    EXPECT_EQ(j2.m_bLiquidSizeGiven, 0);
    EXPECT_EQ(j2.m_addresses.Values(), (std::vector<std::int32_t>{4, 5}));

    // Header schema 1: positions 1-13 only.
    auto h1 = ReadAt<CHeaderAttribute>(Head().F64(15.88).F64(9.52).Bytes(), 1, &left);
    EXPECT_EQ(left, 0);
    EXPECT_EQ(h1.m_dGasSize, 15.88);
    EXPECT_EQ(h1.m_dThirdSize, 0);
    // Header schema 3: positions 1-13, 16 and 17.
    auto h3 = ReadAt<CHeaderAttribute>(Head().F64(15.88).F64(9.52).F64(12.7).Ints({}).Bytes(), 3, &left);
    EXPECT_EQ(left, 0);
    EXPECT_EQ(h3.m_dThirdSize, 12.7);
    EXPECT_EQ(h3.m_bLiquidSizeGiven, 0);

    // Branch box schema 1 leaves the third size at 0 and no addresses.
    auto b1 = ReadAt<CBranchBoxAttribute>(Head().F64(15.88).F64(9.52).Bytes(), 1, &left);
    EXPECT_EQ(left, 0);
    EXPECT_EQ(b1.m_dThirdSize, 0);
    EXPECT_EQ(b1.m_addresses.GetSize(), 0);

    // Controller schema 2: no Ref. text; distribution schema 1: no addresses.
    auto c2 = ReadAt<CDVControllerAttribute>(Head().F64(1).F64(2).F64(3).Ints({7}).Bytes(), 2, &left);
    EXPECT_EQ(left, 0);
    EXPECT_TRUE(c2.m_strRefText.isEmpty());
    auto d1 = ReadAt<CDistributionAttribute>(Head().F64(1).F64(2).F64(3).Bytes(), 1, &left);
    EXPECT_EQ(left, 0);
    EXPECT_EQ(d1.m_dLiquidSize, 3);

    // The pipe length is stored twice; the second copy wins.
    ByteRecord twice;
    // Field 1 says 1.0 and field 8 says 2.0. Both go into the same member in stored order, so 2.0
    // remains.
    twice.F64(1.0).I32(0).Str("").I32(0).F64(0).F64(0).F64(0).F64(2.0).I32(0).I32(0).I32(7).F64(0).F64(0).F64(0).I32(0).I32(0).Ints({});
    auto j3 = ReadAt<CJointAttribute>(twice.Bytes(), 3, &left);
    EXPECT_EQ(j3.m_dPipeLength, 2.0);
}

TEST(JointAttribute, SchemaTheClassNeverHadAbandonsTheRead)
{
    CArchive ar(Head().Bytes());
    ar.SetObjectSchema(9);
    CJointAttribute a;
    // An unknown schema is reported by an exception out of Serialize, not by a return value, so
    // code that loads records has to be ready to catch it.
    EXPECT_THROW(a.Serialize(ar), CArchiveException);
}

TEST(JointAttribute, ClonesCarryTheirClassFields)
{
    auto joint = Filled<CJointAttribute>();
    std::unique_ptr<CDeviceAttribute> jc(joint.Clone());
    EXPECT_NE(dynamic_cast<CJointAttribute*>(jc.get()), nullptr);
    // What a clone keeps depends on the class: the joint's loses the addresses, while those of the
    // branch box and the controller keep them. The third size goes along.
    EXPECT_EQ(jc->m_addresses.GetSize(), 0);
    EXPECT_EQ(jc->m_dThirdSize, 12.7);
    EXPECT_EQ(jc->m_nOutdoorNumber, -1);

    auto box = Filled<CBranchBoxAttribute>();
    std::unique_ptr<CDeviceAttribute> bc(box.Clone());
    EXPECT_EQ(bc->m_addresses.Values(), std::vector<std::int32_t>{3});
    // The source had this flag set to 1; the clone starts without it.
    EXPECT_EQ(bc->m_bLiquidSizeGiven, 0);

    auto controller = Filled<CDVControllerAttribute>();
    controller.m_strRefText = QStringLiteral("R");
    std::unique_ptr<CDeviceAttribute> cc(controller.Clone());
    EXPECT_EQ(static_cast<CDVControllerAttribute*>(cc.get())->m_strRefText, QStringLiteral("R"));
    EXPECT_EQ(cc->m_addresses.Values(), std::vector<std::int32_t>{3});
}

TEST(JointAttribute, JointKeepsItsKindWhenItsAttributeIsReplaced)
{
    CJointDevice joint(nullptr, nullptr, 7, CRect(0, 0, 10, 10), 2);
    auto* given = new CHeaderAttribute;
    given->m_strModelName = QStringLiteral("HDR-8");
    given->m_nItemKind = 10;
    given->m_dLiquidSize = 9.52;
    given->m_dGasSize = 19.05;
    given->m_dThirdSize = 6.35;
    // The pointer is taken before the call to show that the joint keeps its own attribute object
    // and copies values into it, so pointers to that object stay good.
    CDeviceAttribute* kept = joint.Attribute();
    joint.SetAttribute(given);
    EXPECT_EQ(joint.Attribute(), kept);
    EXPECT_EQ(kept->GetItemKind(), 7);
    EXPECT_EQ(kept->m_strModelName, QStringLiteral("HDR-8"));
    EXPECT_EQ(kept->m_dGasSize, 19.05);
    // The third size 6.35 is not taken over, and neither is the header's kind 10: the joint stays
    // kind 7.
    EXPECT_EQ(kept->m_dThirdSize, 0);
}
