#include <gtest/gtest.h>
#include "control/AddressManager.h"
#include "framework/Archive.h"

namespace {
int Next(CAddressManager& m, int kind)
{
    int n = 0;
    m.AllocateAddress(kind, &n);
    return n;
}
} // namespace

TEST(AddressManager, PoolsCountFromTheirBases)
{
    CAddressManager m;
    EXPECT_EQ(Next(m, 2), 51);
    EXPECT_EQ(Next(m, 2), 52);
    EXPECT_EQ(Next(m, 1), 1);
    EXPECT_EQ(Next(m, 16), 201);
    int out = 0;
    EXPECT_EQ(m.AllocateAddress(3, &out), -1);
    EXPECT_EQ(m.IsAddressRunFree(3, 1, 1), 0);

    m.ResetPools();
    m.ReserveAddress(2, 51);
    m.ReserveAddress(2, 52);
    EXPECT_EQ(Next(m, 2), 53);
}

TEST(AddressManager, ReleasedNumbersComeBack)
{
    CAddressManager m;
    const int a = Next(m, 1);
    m.ReleaseAddress(1, a);
    EXPECT_EQ(Next(m, 1), a);

    // A reserved number that is released is not queued.
    m.ReserveAddress(1, 5);
    m.ReleaseAddress(1, 5);
    EXPECT_TRUE(m.Pool(1)->Queue().empty());

    m.ResetPools();
    m.ReserveReusableAddress(2, 55);
    EXPECT_EQ(Next(m, 2), 51); // 55 is dropped from the queue while reserved

    m.ResetPools();
    m.ReserveReusableAddress(2, 55);
    m.ReleaseAddress(2, 55);
    EXPECT_EQ(Next(m, 2), 55);
}

TEST(AddressManager, RunsAndAdvance)
{
    CAddressManager m;
    m.ReserveAddress(2, 52);
    int first = 0;
    m.AllocateAddressRun(2, &first, 3);
    EXPECT_EQ(first, 53);
    EXPECT_EQ(m.Pool(2)->Counter(), 53);
    EXPECT_EQ(m.Pool(2)->Queue(), (CSerialNo::CSortQueue{51}));

    // A run of one never hands out a number that was reserved after it was queued.
    m.ClaimAddress(2, 51);
    m.ReleaseAddress(2, 60);
    m.ReserveAddress(2, 60);
    m.AllocateAddressRun(2, &first, 1);
    EXPECT_EQ(first, 54);

    CAddressManager a;
    a.ReserveAddress(2, 55);
    a.AdvancePool(2, 60);
    EXPECT_EQ(a.Pool(2)->Counter(), 60);
    EXPECT_EQ(a.Pool(2)->Queue(), (CSerialNo::CSortQueue{{51, 52, 53, 54, 56, 57, 58, 59}}));

    a.ReserveAddress(16, 248);
    EXPECT_EQ(a.IsAddressRunFree(16, 247, 2), 0);
    EXPECT_EQ(a.IsAddressRunFree(16, 249, 2), 1);
}

TEST(AddressManager, RecordIsByteExactAndReadingAddsUp)
{
    CAddressManager m;
    m.ReserveAddress(1, 3);
    m.ReleaseAddress(1, 7);
    CArchive out;
    m.Serialize(out);
    QByteArray want;
    auto i32 = [&want](qint32 v) { for (int k = 0; k < 4; ++k) want.append(char((quint32(v) >> (8 * k)) & 0xFF)); };
    i32(2147483647); i32(0); i32(0); i32(1); i32(3); i32(3); i32(1); i32(7);
    for (int base : {50, 100, 150, 200}) {
        i32(2147483647); i32(base); i32(base); i32(0); i32(0);
    }
    EXPECT_EQ(out.Data().toHex(), want.toHex());

    CAddressManager n;
    n.ReserveAddress(1, 9);
    CArchive in(out.Data());
    n.Serialize(in);
    EXPECT_TRUE(n.Pool(1)->IsReserved(3));
    EXPECT_TRUE(n.Pool(1)->IsReserved(9)); // not emptied first
    EXPECT_EQ(n.Pool(1)->Queue(), (CSerialNo::CSortQueue{7}));

    // A count beyond the bytes left abandons the read.
    QByteArray bad = out.Data().left(12);
    bad.append(QByteArray::fromHex("ffffff7f"));
    CArchive damaged(bad);
    CAddressManager o;
    EXPECT_THROW(o.Serialize(damaged), CArchiveException);
}

// Each control system of a file stores the same pools, and a file may be
// read again over pools holding its numbers: a queued number is kept once,
// so that reading and saving do not multiply the queue.
TEST(AddressManager, ReadingTheRecordAgainQueuesEachNumberOnce)
{
    CAddressManager m;
    m.ReleaseAddress(1, 9);
    m.ReleaseAddress(1, 7);
    m.ReleaseAddress(4, 104);
    CArchive out;
    m.Serialize(out);
    CAddressManager n;
    n.ReleaseAddress(1, 8);
    for (int pass = 0; pass < 3; ++pass) {
        CArchive in(out.Data());
        n.Serialize(in);
    }
    EXPECT_EQ(n.Pool(1)->Queue(), (CSerialNo::CSortQueue{{7, 8, 9}}));
    EXPECT_EQ(n.Pool(4)->Queue(), (CSerialNo::CSortQueue{104}));
}
