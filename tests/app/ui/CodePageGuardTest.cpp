/*
 * Checks which characters of a text a code page cannot hold, by comparing the returned string with
 * the expected one.
 */
#include <gtest/gtest.h>

#include "app/ui/CodePageGuard.h"
#include "framework/TextCodec.h"

// The characters a text loses in the code page, named once each in order.
TEST(CodePageGuardTest, UnencodableCharactersAreNamed)
{
    const struct {
        const char* codePage;
        const char16_t* text;
        const char16_t* missing;
    } cases[] = {
        {"WINDOWS-1252", u"Caf\u00e9 \u65e5\u672c Ltd", u"\u65e5\u672c"},
        {"WINDOWS-1252", u"Caf\u00e9 \u20ac5", u""},
        {"WINDOWS-1252", u"\u0141\u00f3d\u017a \u0141", u"\u0141\u017a"},
        {"WINDOWS-1250", u"\u0141\u00f3d\u017a", u""},
        {"WINDOWS-1252", u"a\U0001F600b\u65e5\U0001F600", u"\U0001F600\u65e5"},
        {"GBK", u"\u65e5\u672c \u00e9", u""},
        {"WINDOWS-1251", u"\u041c\u043e\u0441\u043a\u0432\u0430 \u00e9", u"\u00e9"},
    };
    for (const auto& c : cases) {
        CTextCodec codec(c.codePage);
        ASSERT_TRUE(codec.IsValid()) << c.codePage;
        EXPECT_EQ(CCodePageGuard::Unencodable(codec, QString::fromUtf16(c.text)), QString::fromUtf16(c.missing))
            << c.codePage << " " << qPrintable(QString::fromUtf16(c.text));
    }
}
