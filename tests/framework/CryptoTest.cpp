/*
 * Checks the catalogue cipher from key text to decrypted bytes: a key is parsed, bytes are
 * encrypted and decrypted under it, and padding and digests decide whether a result is accepted.
 * The parsed CatalogueKey carries the key, the IV and a digest for each listed file name, and goes
 * into both directions. Tests that need a key parse it afresh from the same two constants, so they
 * share no changing state and need no order. The last test holds the cipher to an outside
 * implementation, the openssl program.
 */
#include <gtest/gtest.h>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include "framework/crypto/CatalogueCrypto.h"

namespace {
// 64 hex digits give the 32 key bytes of AES-256; the 32 digits of the IV give one 16-byte block.
const QByteArray kKeyHex = "00112233445566778899aabbccddeeff00112233445566778899aabbccddeeff";
const QByteArray kIvHex = "0f0e0d0c0b0a09080706050403020100";
} // namespace

TEST(CatalogueCrypto, KeyFileFormat)
{
    CatalogueKey key;
    EXPECT_TRUE(ParseCatalogueKey(kKeyHex + "\r\n" + kIvHex + "\r\n", &key));
    EXPECT_EQ(key.key.size(), 32);
    EXPECT_FALSE(ParseCatalogueKey(kKeyHex, &key));
    // The "zz" keeps the line at 64 characters, so its length is right and only the check of the
    // digits can refuse it.
    EXPECT_FALSE(ParseCatalogueKey(kKeyHex.left(62) + "zz\n" + kIvHex, &key));
    EXPECT_FALSE(ParseCatalogueKey(kKeyHex + "\n" + kIvHex + "\nextra", &key));
}

TEST(CatalogueCrypto, RoundTripAndRefusals)
{
    CatalogueKey key;
    ASSERT_TRUE(ParseCatalogueKey(kKeyHex + "\n" + kIvHex, &key));
    // Lengths on both sides of a block edge. A full block still gets padding: 15 bytes become 16,
    // 16 become 32, and 1000 become (62 + 1) * 16 = 1008.
    for (int n : {0, 1, 15, 16, 17, 1000}) {
        const QByteArray plain(n, 'x');
        QByteArray cipher, back;
        ASSERT_TRUE(EncryptCatalogueBytes(plain, key, &cipher));
        EXPECT_EQ(cipher.size(), (n / 16 + 1) * 16);
        ASSERT_TRUE(DecryptCatalogueBytes(cipher, key, &back));
        EXPECT_EQ(back, plain);
    }
    QByteArray cipher, back;
    ASSERT_TRUE(EncryptCatalogueBytes("model,data\r\n", key, &cipher));
    EXPECT_FALSE(DecryptCatalogueBytes(cipher.left(cipher.size() - 1), key, &back));
    // Whole blocks whose last one is not padding.
    ASSERT_TRUE(EncryptCatalogueBytes(QByteArray(16, 'x'), key, &cipher));
    // The 16 x's fill the first block and the padding sits alone in the second. Cut to the first,
    // the text ends in 'x' (120), which is no pad length from 1 to 16.
    EXPECT_FALSE(DecryptCatalogueBytes(cipher.left(16), key, &back));
    CatalogueKey wrong = key;
    wrong.key[0] = char(wrong.key[0] ^ 0x55);
    // A wrong key almost always breaks the padding; it must never crash.
    (void)DecryptCatalogueBytes(cipher, wrong, &back);
}

// The digests come from sha256sum over the same bytes.
TEST(CatalogueCrypto, HeadDigestsInTheKeyFileTellAnIvOneBitOff)
{
    struct Head {
        QByteArray plain;
        const char* digest;
    };
    // The digest covers the first line, but at least 16 bytes where the text has them. CBC mixes
    // the IV into the whole first block, so stopping at a short line would miss an error behind
    // it.
    const Head heads[] = {
        // the first line with its line end
        {"GUHU,GUZ-GE25VA,Wall mounted type,ROKA-P25VGA\r\nGUHU,GUZ-GE35VA\r\n",
         "e7f486af3ea7e27449bce6bcd5f5f8a453143c00c940a7a82f1ea8bd4e3d8277"},
        // a short first line: the whole first block
        {"a\r\nbcdefghijklmnopq\r\n", "51a01f20c0b9545d8966ab10866260b6d8092222aa8ac97219f0b21866201673"},
        // no line end, shorter than a block: all of it
        {"short", "f9b0078b5df596d2ea19010c001bbd009e651de2c57e8fb7e355f31eb9d3f739"},
    };
    for (const Head& h : heads)
        EXPECT_EQ(CatalogueHeadDigest(h.plain).toHex(), QByteArray(h.digest)) << h.plain.constData();

    CatalogueKey key;
    ASSERT_TRUE(ParseCatalogueKey(kKeyHex + "\n" + kIvHex, &key));
    // Inserted against the order of the names; the text expected below is sorted by name.
    key.heads.insert(QStringLiteral("ENC_iuou_spec.csv"), CatalogueHeadDigest(heads[0].plain));
    key.heads.insert(QStringLiteral("ENC_a.csv"), CatalogueHeadDigest(heads[1].plain));
    const QByteArray text = CatalogueKeyText(key);
    EXPECT_EQ(text, kKeyHex + "\r\n" + kIvHex + "\r\n" + "ENC_a.csv " + heads[1].digest + "\r\n" +
                        "ENC_iuou_spec.csv " + heads[0].digest + "\r\n");
    CatalogueKey back;
    ASSERT_TRUE(ParseCatalogueKey(text, &back));
    EXPECT_EQ(back.heads, key.heads);
    const QByteArray base = kKeyHex + "\n" + kIvHex + "\n";
    // In turn: no digest, a digest too short, a third field, and a name listed twice.
    for (const QByteArray& bad : {base + "ENC_a.csv\n", base + "ENC_a.csv 00\n", base + "ENC_a.csv " + heads[2].digest + " x\n",
                                  base + "ENC_a.csv " + heads[2].digest + "\nENC_a.csv " + heads[1].digest + "\n"})
        EXPECT_FALSE(ParseCatalogueKey(bad, &back)) << bad.constData();

    // Flipping the IV's lowest bit turns the first "G" into "F": still text.
    QByteArray cipher, plain;
    ASSERT_TRUE(EncryptCatalogueBytes(heads[0].plain, key, &cipher));
    CatalogueKey off = key;
    // In CBC a flipped IV bit flips the same bit of the first plain block and nothing else. The
    // padding stays right, so decrypting without a file name succeeds; only the digest looked up
    // by name shows the difference.
    off.iv[0] = char(off.iv[0] ^ 0x01);
    ASSERT_TRUE(DecryptCatalogueBytes(cipher, off, &plain));
    EXPECT_TRUE(plain.startsWith("FUHU,"));
    EXPECT_FALSE(DecryptCatalogueBytes(cipher, off, &plain, QStringLiteral("ENC_iuou_spec.csv")));
    EXPECT_TRUE(DecryptCatalogueBytes(cipher, key, &plain, QStringLiteral("ENC_iuou_spec.csv")));
    EXPECT_EQ(plain, heads[0].plain);
    // A file the key file does not list is only checked for text.
    EXPECT_TRUE(DecryptCatalogueBytes(cipher, off, &plain, QStringLiteral("ENC_other.csv")));
}

TEST(CatalogueCrypto, PaddingIsCheckedWhole)
{
    const QByteArray body(16, 'a');
    struct Case {
        QByteArray text;
        bool ok;
        qsizetype left;
    };
    // The last byte gives the pad length, and that many bytes must all hold it: 13 a's and three
    // 0x03 leave 13.
    const Case cases[] = {
        {body + QByteArray(16, '\x10'), true, 16},
        {body.left(15) + "\x01", true, 15},
        {body.left(13) + "\x03\x03\x03", true, 13},
        {body.left(13) + "\x02\x03\x03", false, 0}, // a pad byte that differs
        {body.left(15) + QByteArray(1, '\0'), false, 0},
        {body.left(15) + "\x11", false, 0}, // longer than a block
        {QByteArray(), false, 0},
        {QByteArray(15, '\x01'), false, 0}, // not whole blocks
    };
    for (const Case& c : cases) {
        // Stripping shortens the array in place, so it gets a copy.
        QByteArray t = c.text;
        EXPECT_EQ(StripCataloguePadding(&t), c.ok) << c.text.toHex().constData();
        if (c.ok) {
            EXPECT_EQ(t.size(), c.left);
        }
    }
}

TEST(CatalogueCrypto, OpensslDecryptsWhatTheToolEncrypts)
{
    const QString openssl = QStandardPaths::findExecutable(QStringLiteral("openssl"));
    if (openssl.isEmpty())
        GTEST_SKIP() << "openssl not installed";
    CatalogueKey key;
    ASSERT_TRUE(ParseCatalogueKey(kKeyHex + "\n" + kIvHex, &key));
    QByteArray plain;
    for (int i = 0; i < 300; ++i)
        plain += "VARENTO," + QByteArray::number(i) + ",\xe9\r\n";
    QByteArray cipher;
    ASSERT_TRUE(EncryptCatalogueBytes(plain, key, &cipher));

    QProcess p;
    // -K and -iv pass the values themselves in hex, so openssl derives nothing from a password and
    // expects no salt header.
    p.start(openssl, {QStringLiteral("enc"), QStringLiteral("-d"), QStringLiteral("-aes-256-cbc"), QStringLiteral("-K"),
                      QString::fromLatin1(kKeyHex), QStringLiteral("-iv"), QString::fromLatin1(kIvHex)});
    ASSERT_TRUE(p.waitForStarted());
    p.write(cipher);
    // openssl reads to the end of its input; with the channel left open it would wait for more and
    // never finish.
    p.closeWriteChannel();
    ASSERT_TRUE(p.waitForFinished());
    EXPECT_EQ(p.exitCode(), 0);
    EXPECT_EQ(p.readAllStandardOutput(), plain);
}
