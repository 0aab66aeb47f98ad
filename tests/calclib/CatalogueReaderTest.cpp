#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cstring>
#include <random>

#include "calclib/interface/CatalogueReader.h"
#include "framework/RegularFile.h"
#include "framework/ScriptedUi.h"
#include "CalclibFixture.h"

namespace {
QList<QByteArray> Lines(const QByteArray& text)
{
    QList<QByteArray> lines;
    ForEachCatalogueLine(text, [&](QByteArrayView l) { lines.push_back(l.toByteArray()); });
    return lines;
}
} // namespace

TEST(CatalogueReader, LineWalk)
{
    using L = QList<QByteArray>;
    EXPECT_EQ(Lines("a,1\r\nb,2"), (L{"a,1", "b,2"}));
    EXPECT_EQ(Lines("a,1\r\nb,2\r\n"), (L{"a,1", "b,2", ""}));
    EXPECT_EQ(Lines("abc"), (L{"", "abc"}));
    EXPECT_EQ(Lines(""), (L{"", ""}));
    EXPECT_EQ(Lines("a\r\n\r\nb"), (L{"a", "", "b"}));
    // Bare line feeds keep every character of their lines, empty lines included.
    EXPECT_EQ(Lines("ab\ncd\n"), (L{"ab", "cd", ""}));
    EXPECT_EQ(Lines("ab\n\ncd\n"), (L{"ab", "", "cd", ""}));
    EXPECT_EQ(Lines("\nab"), (L{"", "ab"}));
    EXPECT_EQ(Lines("x\r\ny\nz\r"), (L{"x", "y", "z\r"}));
}

TEST(CatalogueReader, Fields)
{
    const QByteArray line = "a,,b";
    int pos = 0;
    EXPECT_EQ(NextCsvField(line, pos), QByteArrayView("a"));
    EXPECT_EQ(pos, 2);
    EXPECT_EQ(NextCsvField(line, pos), QByteArrayView(""));
    EXPECT_EQ(NextCsvField(line, pos), QByteArrayView("b"));
    EXPECT_EQ(pos, -1);
    EXPECT_TRUE(NextCsvField(line, pos).isEmpty());
    CCsvFields f(QByteArrayView("7"));
    EXPECT_EQ(f.Int(), 7);
    EXPECT_EQ(f.Int(), 0);
    EXPECT_EQ(f.Real(), 0.0);
    EXPECT_EQ(f.Text(), QString());
}

TEST(CatalogueReader, Numbers)
{
    struct IntCase {
        const char* text;
        int value;
    } ints[] = {{"  12abc", 12}, {"-7", -7}, {"+3", 3}, {"abc", 0}, {"", 0}, {"1.9", 1},
                {"99999999999999", 2147483647}, {"-99999999999999", -2147483647 - 1}};
    for (const IntCase& c : ints)
        EXPECT_EQ(CsvInt(c.text), c.value) << c.text;
    struct RealCase {
        const char* text;
        double value;
    } reals[] = {{" 1.5e1", 15.0}, {"-2.5x", -2.5}, {".5", 0.5}, {"3.", 3.0}, {"1e", 1.0},
                 {"1e+", 1.0}, {"abc", 0.0}, {"", 0.0}, {"-", 0.0}, {"2E-1", 0.2}, {"nan", 0.0}};
    for (const RealCase& c : reals)
        EXPECT_DOUBLE_EQ(CsvReal(c.text), c.value) << c.text;
    EXPECT_TRUE(std::isinf(CsvReal("1e999")));
}

// Every real is the double nearest its decimal, bit for bit: the short
// decimals the tables hold and the edges past which they are read the long
// way (more than 2^53, more than 19 digits, more than 22 after the point, an
// exponent). The sign only flips the bits.
TEST(CatalogueReader, RealsAreTheNearestDouble)
{
    EXPECT_EQ(std::bit_cast<quint64>(CsvReal("0.1")), 0x3FB999999999999Aull);
    EXPECT_EQ(std::bit_cast<quint64>(CsvReal("2.675")), 0x4005666666666666ull);
    EXPECT_EQ(std::bit_cast<quint64>(CsvReal("-0")), 0x8000000000000000ull);

    std::vector<std::string> texts = {"0", "12.5", "99.99", "4.35", "0.000123", "123456.789", "5.", ".25",
                                      "9007199254740992", "9007199254740993", "0.9007199254740993",
                                      "900719925474099.3", "1234567890123456789", "12345678901234567890",
                                      "1.0000000000000000000001", "0.00000000000000000000001",
                                      "000000000000000000000012.5", "1e-5", "2.5E3", "0.30000000000000004"};
    std::mt19937_64 random(56);
    for (int n = 0; n < 20000; ++n) {
        const quint64 whole = random() % (quint64(1) << (1 + n % 60));
        std::string text = std::to_string(whole);
        const int point = int(random() % (text.size() + 1));
        text.insert(text.size() - point, ".");
        texts.push_back(text);
    }
    for (const std::string& text : texts) {
        double nearest = 0;
        std::from_chars(text.data(), text.data() + text.size(), nearest);
        EXPECT_EQ(std::bit_cast<quint64>(CsvReal(QByteArrayView(text.data(), qsizetype(text.size())))),
                  std::bit_cast<quint64>(nearest))
            << text;
        const std::string negative = "-" + text;
        EXPECT_EQ(std::bit_cast<quint64>(CsvReal(QByteArrayView(negative.data(), qsizetype(negative.size())))),
                  std::bit_cast<quint64>(-nearest))
            << negative;
    }
}

TEST(CatalogueReader, RowReadersKeepFileOrderAndChooseArrays)
{
    std::vector<CPointRow> a, b;
    ParsePointRows(CrLf("3,M,5,1,2\n0,N,0,3,4\n1,O,0,5,6"), 1, a, b);
    ASSERT_EQ(a.size(), 1u);
    ASSERT_EQ(b.size(), 2u);
    EXPECT_EQ(a[0].model, QStringLiteral("M"));
    EXPECT_EQ(a[0].kind, 5);
    EXPECT_EQ(b[1].model, QStringLiteral("O"));

    std::vector<CFormulaRow> formulas;
    ParseFormulaRows(CrLf("M,0,0,10,1,2,3,4\n"), formulas);
    ASSERT_EQ(formulas.size(), 2u); // the trailing CR LF gives an empty row
    EXPECT_EQ(formulas[0].flag, 4);
    EXPECT_TRUE(formulas[1].model.isEmpty());

    std::vector<CGridFormulaRow> ga, gb;
    ParseGridFormulaRows(CrLf("water,M,0,1,2,3,4,5,6,7\nWATER,N,0,1,2,3,4,5,6,7\nref,O"), 0, ga, gb, "water");
    ASSERT_EQ(ga.size(), 1u);
    EXPECT_EQ(ga[0].model, QStringLiteral("M"));
    EXPECT_EQ(ga[0].key, 7);
    EXPECT_EQ(ga[0].c, 6.0);

    std::vector<CGridRow> grid;
    std::vector<CGridFormulaRow> gf;
    CModelNames models;
    ParseGridOrFormulaRows(CrLf("0,G,0,1,2,3,4\n1,F,0,1,2,3,4,5,6,7\n2,F,0,1,2,3,4,5,6,7\n1,f,0"), grid, gf, models);
    EXPECT_EQ(grid.size(), 1u);
    EXPECT_EQ(gf.size(), 3u);
    EXPECT_EQ(models.List(), (QStringList{QStringLiteral("F"), QStringLiteral("f")}));
    EXPECT_TRUE(models.Contains(QStringLiteral("f")));
    EXPECT_FALSE(models.Contains(QStringLiteral("G")));

    std::vector<CLimitRow> ca, cb, ha, hb;
    ParseCoolHeatGridRows(CrLf("Cool,M,0,1,2,3\nheat,3,N,0,1,2,3\nheat,0,O,0,1,2,3\nwarm,P"), 1, ca, cb, ha, hb);
    EXPECT_EQ(cb.size(), 1u); // without a selector field the model reads as selector 0
    EXPECT_EQ(ha.size(), 1u);
    EXPECT_EQ(ha[0].model, QStringLiteral("N"));
    EXPECT_EQ(hb.size(), 1u);
}

TEST(CatalogueReader, ReadsDecryptsAndCutsAtZero)
{
    CScriptedUi ui;
    CCalclibFolder folder;
    folder.Put(QStringLiteral("t.csv"), QByteArray("a,1\r\nb", 6) + QByteArray(1, '\0') + "hidden");
    QByteArray text;
    ASSERT_TRUE(ReadDecryptedFile(folder.Path(), QStringLiteral("ENC_t.csv"), text));
    EXPECT_EQ(text, QByteArray("a,1\r\nb"));
    // A missing file: false and no message of its own.
    EXPECT_FALSE(ReadDecryptedFile(folder.Path(), QStringLiteral("ENC_none.csv"), text));
    EXPECT_TRUE(ui.messages.empty());
}

// The library's tables share the program's catalogue limit: a larger file
// is refused before it is read or decrypted, and the program goes on.
TEST(CatalogueReader, AFileOverTheCatalogueLimitIsRefusedUnread)
{
    CScriptedUi ui;
    CCalclibFolder folder;
    folder.PutRaw(QStringLiteral("ENC_big.csv"), QByteArray(16, 'x'));
    QFile big(folder.Path() + QStringLiteral("/ENC_big.csv"));
    ASSERT_TRUE(big.resize(kMaxCatalogueFileBytes + 1));
    try {
        const CatalogueFileRead read = ReadCatalogueFile(folder.Path(), QStringLiteral("ENC_big.csv"));
        EXPECT_EQ(read.status, CatalogueFileRead::ReadFailed);
        EXPECT_TRUE(read.text.isEmpty());
    } catch (const CExitRequest&) {
        ADD_FAILURE() << "the file was read and decrypted";
    }
    EXPECT_TRUE(ui.messages.empty());
}

TEST(CatalogueReader, UndecryptableFileEndsTheProgramNamingIt)
{
    struct Case {
        const char* what;
        QByteArray bytes;
        bool removeKey;
    } cases[] = {{"garbage", QByteArray(32, 'x'), false}, {"empty", QByteArray(), false},
                 {"odd length", QByteArray(17, 'x'), false}, {"no key", QByteArray(16, 'x'), true}};
    for (const Case& c : cases) {
        CScriptedUi ui;
        CCalclibFolder folder;
        folder.PutRaw(QStringLiteral("ENC_k.csv"), c.bytes);
        if (c.removeKey)
            QFile::remove(folder.Path() + QStringLiteral("/catalogue.key"));
        QByteArray text;
        try {
            ReadDecryptedFile(folder.Path(), QStringLiteral("ENC_k.csv"), text);
            ADD_FAILURE() << c.what << ": no exit";
        } catch (const CExitRequest& e) {
            EXPECT_EQ(e.m_code, 1) << c.what;
        }
        ASSERT_EQ(ui.messages.size(), 1u) << c.what;
        EXPECT_TRUE(ui.messages[0].text.contains(QStringLiteral("ENC_k.csv"))) << c.what;
    }
}

// A table encrypted under another initialisation vector decrypts with only
// its first block garbled: it is refused as undecryptable, like a wrong key,
// and junk that happens to decrypt is refused the same way.
TEST(CatalogueReader, AWrongInitialisationVectorOrJunkIsUndecryptable)
{
    CCalclibFolder folder;
    CatalogueKey other;
    ASSERT_TRUE(ParseCatalogueKey(QByteArray(CCalclibFolder::kKeyHex) + "\n" + "8e41d2c7a95b3f06e1d47c28b9a05f3d", &other));
    const QByteArray table = "model,kind,x,y\r\nTAVK-P200,0,-20,0.95\r\nTAVK-P250,0,-20,0.97\r\n";
    QByteArray wrongIv, junk;
    ASSERT_TRUE(EncryptCatalogueBytes(table, other, &wrongIv));
    QByteArray binary(64, '\0');
    for (int i = 0; i < binary.size(); ++i)
        binary[i] = char(i * 37 + 11);
    CatalogueKey right;
    ASSERT_TRUE(ParseCatalogueKey(QByteArray(CCalclibFolder::kKeyHex) + "\n" + CCalclibFolder::kIvHex, &right));
    ASSERT_TRUE(EncryptCatalogueBytes(binary, right, &junk));
    for (const auto& [what, bytes] : {std::pair{"wrong initialisation vector", wrongIv}, std::pair{"junk", junk}}) {
        CScriptedUi ui;
        folder.PutRaw(QStringLiteral("ENC_k.csv"), bytes);
        QByteArray text;
        int code = -1;
        try {
            ReadDecryptedFile(folder.Path(), QStringLiteral("ENC_k.csv"), text);
        } catch (const CExitRequest& e) {
            code = e.m_code;
        }
        EXPECT_EQ(code, 1) << what;
        ASSERT_EQ(ui.messages.size(), 1u) << what;
        EXPECT_EQ(ui.messages[0].text, QStringLiteral("Failed to decrypt.\n\nENC_k.csv")) << what;
    }

    // A key file whose IV is one bit off turns "model" into "lodel": only
    // the head's digest in the key file tells.
    folder.Put(QStringLiteral("k.csv"), table);
    CatalogueKey off = right;
    off.iv[0] = char(off.iv[0] ^ 0x01);
    off.heads.insert(QStringLiteral("ENC_k.csv"), CatalogueHeadDigest(table));
    folder.WriteKey(off);
    CScriptedUi ui;
    QByteArray text;
    int code = -1;
    try {
        ReadDecryptedFile(folder.Path(), QStringLiteral("ENC_k.csv"), text);
    } catch (const CExitRequest& e) {
        code = e.m_code;
    }
    EXPECT_EQ(code, 1);
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].text, QStringLiteral("Failed to decrypt.\n\nENC_k.csv"));
}

// A table that decrypts to no row at all (one line of 10 MB, lines without
// fields, a heading alone) is not read as an empty table: it fails as a
// missing one does, and the loaders name it as empty or damaged.
TEST(CatalogueReader, ATableWithoutRowsFailsAndIsNamedAsEmpty)
{
    CCalclibFolder folder;
    folder.Put(QStringLiteral("long.csv"), QByteArray(10 * 1024 * 1024, 'a') + "," + "\r\n");
    folder.Put(QStringLiteral("words.csv"), "no fields here\r\nnor here\r\n");
    folder.Put(QStringLiteral("short.csv"), "x,1");
    folder.Put(QStringLiteral("heading.csv"), "section,model,kind,low,high,a,b,c,flag\r\n");
    folder.Put(QStringLiteral("negative.csv"), "section,model\r\nair,M,-0.5\r\n");
    CScriptedUi ui;
    QByteArray text;
    EXPECT_FALSE(ReadDecryptedFile(folder.Path(), QStringLiteral("ENC_long.csv"), text));
    EXPECT_FALSE(ReadDecryptedFile(folder.Path(), QStringLiteral("ENC_words.csv"), text));
    EXPECT_TRUE(ReadDecryptedFile(folder.Path(), QStringLiteral("ENC_short.csv"), text));
    EXPECT_FALSE(ReadDecryptedFile(folder.Path(), QStringLiteral("ENC_heading.csv"), text));
    EXPECT_TRUE(ReadDecryptedFile(folder.Path(), QStringLiteral("ENC_negative.csv"), text));
    EXPECT_TRUE(ui.messages.empty()); // its loader tells
    EXPECT_FALSE(ReadTableFile(folder.Path(), QStringLiteral("ENC_words.csv"), {"a", "b", "c", "d"}, text));
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].text, QStringLiteral("The table ENC_words.csv is empty or damaged: it holds no row."));
    // A table the program cannot run without ends it, naming the table the same way.
    int code = -1;
    try {
        ReadRequiredTableFile(folder.Path(), QStringLiteral("ENC_heading.csv"), text);
    } catch (const CExitRequest& e) {
        code = e.m_code;
    }
    EXPECT_EQ(code, 1);
    ASSERT_EQ(ui.messages.size(), 2u);
    EXPECT_EQ(ui.messages[1].text, QStringLiteral("The table ENC_heading.csv is empty or damaged: it holds no row."));
}
