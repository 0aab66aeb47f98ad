#include <gtest/gtest.h>
#include "model/UniqueId.h"
#include "framework/Archive.h"

TEST(UniqueId, CounterTextAndFileForm)
{
    const std::uint64_t saved = CUniqueId::PeekCounter();
    CUniqueId::ResetCounterForTests(0x8000000000000000ull);
    CUniqueId a, b;
    EXPECT_EQ(a.Value(), 0x8000000000000000ull);
    EXPECT_EQ(b.Value(), 0x8000000000000001ull);
    QString text;
    a.AppendText(text);
    EXPECT_EQ(text, QStringLiteral("-9223372036854775808"));
    CUniqueId copy(a);
    EXPECT_EQ(copy.IsEqual(a), 1);
    EXPECT_EQ(CUniqueId::PeekCounter(), 0x8000000000000002ull); // copying draws nothing

    CUniqueId c;
    EXPECT_EQ(c.FromText(QStringLiteral("xx") + text, 2), 22);
    EXPECT_EQ(c.IsEqual(a), 1);
    c.SetValue(1);
    QString shortText;
    c.AppendText(shortText);
    EXPECT_EQ(shortText, QStringLiteral("1                   "));
    QString at40 = QString(40, QLatin1Char('x')) + shortText;
    CUniqueId d;
    EXPECT_EQ(d.FromText(at40, 40), 60);
    EXPECT_EQ(d.Value(), 1u);

    CArchive out;
    b.Serialize(out);
    EXPECT_EQ(out.Data().toHex(), QByteArray("0100000000000080"));
    const std::uint64_t before = CUniqueId::PeekCounter();
    CArchive in(out.Data());
    CUniqueId e;
    const std::uint64_t afterConstruct = CUniqueId::PeekCounter();
    e.Serialize(in);
    EXPECT_EQ(e.IsEqual(b), 1);
    EXPECT_EQ(CUniqueId::PeekCounter(), afterConstruct); // reading leaves the counter
    EXPECT_EQ(afterConstruct, before + 1);
    CUniqueId::ResetCounterForTests(saved);
}

// The counter stops at the largest id a file may hold (0x7FFFFFFF00000000),
// whichever way it gets there: counting up from below it, or moved past the
// largest id of a file read. The ids made after it repeat it.
TEST(UniqueId, TheCounterStopsAtTheLargestIdAFileHolds)
{
    constexpr std::uint64_t kLargest = 0x7FFFFFFF00000000ull;
    const std::uint64_t saved = CUniqueId::PeekCounter();
    CUniqueId::ResetCounterForTests(kLargest - 1);
    {
        CUniqueId below, at, again;
        EXPECT_EQ(below.Value(), kLargest - 1);
        EXPECT_EQ(at.Value(), kLargest);
        EXPECT_EQ(again.Value(), kLargest);
        EXPECT_EQ(CUniqueId::PeekCounter(), kLargest);
    }
    const struct {
        std::uint64_t read;  // the largest id of the file
        std::uint64_t first; // the first id made after it
    } reads[] = {
        {kLargest - 1, kLargest},
        {kLargest, kLargest},
    };
    for (const auto& r : reads) {
        CUniqueId::ResetCounterForTests(0x8000000000000000ull);
        CArchive out;
        CUniqueId stored;
        stored.SetValue(r.read);
        stored.Serialize(out);
        CUniqueId::BeginLoad();
        CArchive in(out.Data());
        CUniqueId read;
        read.Serialize(in);
        CUniqueId::EndLoad();
        CUniqueId first, second;
        EXPECT_EQ(first.Value(), r.first) << std::hex << r.read;
        EXPECT_EQ(second.Value(), kLargest) << std::hex << r.read;
    }
    CUniqueId::ResetCounterForTests(saved);
}
