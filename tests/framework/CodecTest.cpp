#include <gtest/gtest.h>

#include "framework/TextCodec.h"

TEST(TextCodec, RoundTripsAndByteLengths)
{
    struct Case {
        const char* codePage;
        const char16_t* text;
        const char* hex;
    } cases[] = {
        {"WINDOWS-1252", u"Caf\u00e9 \u20ac5", "436166E92080 35"},
        {"WINDOWS-1250", u"\u0141\u00f3d\u017a", "A3F364 9F"},
        {"GBK", u"\u7a7a\u8c03A", "BFD5B5F741"},
    };
    for (const Case& c : cases) {
        CTextCodec codec(c.codePage);
        ASSERT_TRUE(codec.IsValid()) << c.codePage;
        const QString text = QString::fromUtf16(c.text);
        const QByteArray bytes = QByteArray::fromHex(QByteArray(c.hex).replace(' ', ""));
        EXPECT_EQ(codec.Encode(text), bytes) << c.codePage;
        EXPECT_EQ(codec.Decode(bytes), text) << c.codePage;
        EXPECT_EQ(codec.ByteLength(text), bytes.size()) << c.codePage;
    }
}

TEST(TextCodec, UnmappableCharactersAndUndefinedBytes)
{
    CTextCodec cp1252("WINDOWS-1252");
    EXPECT_EQ(cp1252.Encode(QString::fromUtf16(u"a\u4e2db")), QByteArray("a?b"));
    // 0x81 is undefined in the code page; it must survive a round trip.
    const QByteArray odd("\x81x\x8d", 3);
    EXPECT_EQ(cp1252.Encode(cp1252.Decode(odd)), odd);
    CTextCodec cp1250("WINDOWS-1250");
    EXPECT_EQ(cp1250.Encode(cp1250.Decode(QByteArray("\x98", 1))), QByteArray("\x98", 1));
}

// A text made from a literal is encoded where it lies: the encoder neither
// copies it nor writes to the caller's constant string (which another thread
// may be reading).
TEST(TextCodec, ConstantTextsAreEncodedInPlace)
{
    CTextCodec cp1252("WINDOWS-1252");
    const QString text = QStringLiteral(u"Caf\u00e9");
    const QChar* const at = text.constData();
    EXPECT_EQ(cp1252.Encode(text), QByteArray("Caf\xe9"));
    EXPECT_EQ(text.constData(), at);
}

TEST(TextCodec, CodePageFollowsTheLanguage)
{
    EXPECT_EQ(CTextCodec::CodePageForLanguage(QStringLiteral("English")), "WINDOWS-1252");
    EXPECT_EQ(CTextCodec::CodePageForLanguage(QStringLiteral("Polish")), "WINDOWS-1250");
    EXPECT_EQ(CTextCodec::CodePageForLanguage(QStringLiteral("Hungarian")), "WINDOWS-1250");
    EXPECT_EQ(CTextCodec::CodePageForLanguage(QStringLiteral("Russian")), "WINDOWS-1251");
    EXPECT_EQ(CTextCodec::CodePageForLanguage(QStringLiteral("Chinese")), "GBK");
}

// A list another program wrote: UTF-8 with or without its mark reads as
// UTF-8; bytes that are no UTF-8 (a Windows-1252 "é" is the lone byte E9)
// read in the code page, as before.
TEST(TextCodec, ImportedTextsReadAsUtf8WhereTheyAreIt)
{
    CTextCodec::SetCurrent("WINDOWS-1252");
    const QString accented = QString::fromUtf8("Caf\xC3\xA9 \xC3\xA0 Br\xC3\xBC" "ck");
    EXPECT_EQ(CTextCodec::DecodeImported(accented.toUtf8()), accented);
    EXPECT_EQ(CTextCodec::DecodeImported("\xEF\xBB\xBF" + accented.toUtf8()), accented);
    EXPECT_EQ(CTextCodec::DecodeImported("Caf\xE9"), QString::fromUtf8("Caf\xC3\xA9"));
    // The 1252 bytes of "Â©" (C2 A9) are also the UTF-8 of "©": valid
    // UTF-8 wins, as a file of this system's programs means it.
    EXPECT_EQ(CTextCodec::DecodeImported("\xC2\xA9"), QString::fromUtf8("\xC2\xA9"));
    EXPECT_EQ(CTextCodec::DecodeImported("plain"), "plain");
    EXPECT_EQ(CTextCodec::DecodeImported("\xEF\xBB\xBF"), "");
}
