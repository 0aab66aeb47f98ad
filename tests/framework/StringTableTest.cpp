#include <gtest/gtest.h>

#include "framework/StringTable.h"

TEST(StringTable, CompiledEnglishAndEscapes)
{
    EXPECT_EQ(LoadQuorString(149), QStringLiteral("software\\quor\\vdz"));
    EXPECT_TRUE(LoadQuorString(999999).isEmpty());
    const auto parsed = CStringTable::Parse("1\ta\\tb\\nc;d\r\n# note\n2\t\nx\ty\n");
    EXPECT_EQ(parsed.value(1), QStringLiteral("a\tb\nc;d"));
    EXPECT_TRUE(parsed.contains(2));
    EXPECT_EQ(parsed.size(), 2);
}
