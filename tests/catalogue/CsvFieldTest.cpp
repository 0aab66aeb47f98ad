#include <gtest/gtest.h>
#include <algorithm>
#include <cstring>
#include <string>

#include "CatalogueTestSupport.h"
#include "catalogue/CatalogueUtils.h"
#include "catalogue/CsvRow.h"
#include "catalogue/CsvScan.h"

namespace {
// Every field of the line, and the positions after each call.
std::vector<QString> Fields(const QString& line, std::vector<int>* positions = nullptr, int calls = -1)
{
    const QString comma = QStringLiteral(",");
    std::vector<QString> out;
    int pos = 0;
    for (int i = 0; calls < 0 ? pos >= 0 : i < calls; ++i) {
        QString f = QStringLiteral("junk");
        ExtractCsvField(f, line, &comma, pos);
        out.push_back(f);
        if (positions)
            positions->push_back(pos);
    }
    return out;
}

// The row's fields as texts.
std::vector<QString> RowFields(const CCsvRow& row)
{
    std::vector<QString> out;
    for (int i = 0; i < row.GetCount(); ++i)
        out.push_back(QString::fromLatin1(row.Bytes(i).data(), qsizetype(row.Bytes(i).size())));
    return out;
}
} // namespace

TEST(ExtractCsvField, QuotingRules)
{
    // a, "b,c", (empty), "d""e"
    std::vector<int> pos;
    const auto f = Fields(QStringLiteral("a,\"b,c\",,\"d\"\"e\""), &pos, 5);
    EXPECT_EQ(f, (std::vector<QString>{"a", "b,c", "", "d\"e", ""}));
    EXPECT_EQ(pos, (std::vector<int>{2, 8, 9, -1, -1}));

    struct Case {
        const char* line;
        std::vector<QString> fields;
    } cases[] = {
        {"x\"y\"z", {"xyz"}},                 // a quote pair inside a field
        {"a,", {"a", ""}},                    // a trailing separator gives one more empty field
        {",,", {"", "", ""}},
        {"", {""}},
        {" a , b ", {" a ", " b "}},          // nothing is trimmed
        {"\"a", {"a"}},                       // an unclosed quote runs to the end
        {"\"a\"\"", {"a\""}},
        {"\"\"", {""}},
        {"a\"\"b", {"ab"}},                   // outside quotes a doubled quote opens and closes
        {"\"x\"y,z", {"xy", "z"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Fields(QString::fromLatin1(c.line)), c.fields) << c.line;
}

TEST(ExtractCsvField, PositionAndSeparatorEdges)
{
    QString out = QStringLiteral("junk");
    int pos = -1;
    const QString comma = QStringLiteral(",");
    ExtractCsvField(out, QStringLiteral("a,b"), &comma, pos);
    EXPECT_TRUE(out.isEmpty());
    EXPECT_EQ(pos, -1);

    pos = 0;
    ExtractCsvField(out, QStringLiteral("a,b"), nullptr, pos);
    EXPECT_EQ(out, QStringLiteral("a,b"));
    EXPECT_EQ(pos, -1);

    pos = 99; // beyond the end: an empty field, then the end
    ExtractCsvField(out, QStringLiteral("a,b"), &comma, pos);
    EXPECT_TRUE(out.isEmpty());
    EXPECT_EQ(pos, -1);

    const QString semicolon = QStringLiteral(";x"); // only the first character separates
    pos = 0;
    ExtractCsvField(out, QStringLiteral("a;b,c"), &semicolon, pos);
    EXPECT_EQ(out, QStringLiteral("a"));
    ExtractCsvField(out, QStringLiteral("a;b,c"), &semicolon, pos);
    EXPECT_EQ(out, QStringLiteral("b,c"));
}

TEST(CsvRow, SplitsLikeExtractCsvFieldAndReadsNumbersLeniently)
{
    const CCsvRow row("K,\"x,y\",,  42abc,-7,3.25e1,.5,abc,99999999999,-99999999999,1e999, +8");
    EXPECT_EQ(row.GetCount(), 12);
    EXPECT_EQ(row.Text(0), QStringLiteral("K"));
    EXPECT_EQ(row.Text(1), QStringLiteral("x,y"));
    EXPECT_EQ(row.Text(2), QString());
    EXPECT_EQ(row.Int(3), 42);
    EXPECT_EQ(row.Int(4), -7);
    EXPECT_DOUBLE_EQ(row.Real(5), 32.5);
    EXPECT_EQ(row.Int(5), 3);
    EXPECT_DOUBLE_EQ(row.Real(6), 0.5);
    EXPECT_EQ(row.Int(7), 0);
    EXPECT_DOUBLE_EQ(row.Real(7), 0.0);
    EXPECT_EQ(row.Int(8), INT_MAX);
    EXPECT_EQ(row.Int(9), INT_MIN);
    EXPECT_DOUBLE_EQ(row.Real(10), 0.0);
    EXPECT_EQ(row.Int(11), 8);
    // Columns after the last read as empty.
    EXPECT_EQ(row.Text(12), QString());
    EXPECT_EQ(row.Int(500), 0);
    EXPECT_EQ(row.Text(-1), QString());

    for (const char* t : {"nan", "inf", "-inf", "+-1", "", "   "})
        EXPECT_DOUBLE_EQ(ParseCatalogueReal(std::string_view(t)), 0.0) << t;
}

TEST(CsvRow, DecodesTextsInTheProgramCodePage)
{
    const CCsvRow row("caf\xe9,\x80");
    EXPECT_EQ(row.Text(0), QString::fromUtf8("caf\xc3\xa9"));
    EXPECT_EQ(row.Text(1), QString(QChar(0x20AC)));
}

TEST(CatalogueLines, LineEndsNeitherAddNorDropLines)
{
    struct Case {
        std::string text;
        std::vector<std::string> lines;
    } cases[] = {
        {"a\r\nb\r\n", {"a", "b"}},
        {"a\nb\n", {"a", "b"}},   // a bare LF keeps the last character
        {"a\r\nb", {"a", "b"}},
        {"a\r\n\r\n\nb\r\n", {"a", "b"}},
        {"abc", {"abc"}},
        {"", {}},
        {"\r\n", {}},
        {"a\r\r\nb", {"a\r", "b"}},  // only the CR before the LF goes
        {std::string("a\r\nb\0c\r\nd", 9), {"a", "b"}},  // the text ends at a zero byte
        {"x\r", {"x"}},
    };
    for (const Case& c : cases) {
        CCatalogueLines lines(c.text);
        std::vector<std::string> got;
        std::string_view l;
        // The bound the parsers reserve by never falls short of the lines to come.
        EXPECT_GE(lines.CountUpperBound(), c.lines.size()) << c.text;
        while (lines.Next(&l)) {
            got.emplace_back(l);
            EXPECT_GE(lines.CountUpperBound(), c.lines.size() - std::min(got.size(), c.lines.size())) << c.text;
        }
        EXPECT_EQ(got, c.lines) << c.text;
    }
}

// The bound is the line ends still to come plus one, the text ending at its
// zero byte; nothing once the text is read.
TEST(CatalogueLines, UpperBoundCountsTheLineEndsLeft)
{
    struct Case {
        std::string text;
        int read; // lines taken first
        size_t bound;
    } cases[] = {
        {"", 0, 0},          {"a", 0, 1},         {"a\n", 0, 2},         {"a\r\nb\n\nc", 0, 4},
        {"a\r\nb\n\nc", 1, 3}, {"a\r\nb\n\nc", 2, 2}, {"a\r\nb\n\nc", 3, 0}, {std::string("a\nb\0c\nd", 7), 0, 2},
        {"a\nb", 2, 0},
    };
    for (const Case& c : cases) {
        CCatalogueLines lines(c.text);
        std::string_view l;
        for (int i = 0; i < c.read; ++i)
            ASSERT_TRUE(lines.Next(&l));
        EXPECT_EQ(lines.CountUpperBound(), c.bound) << c.text << " after " << c.read;
    }
}

TEST(CsvRow, AgreesWithExtractCsvFieldOnEveryLine)
{
    // Short and long plain lines, runs of commas, fields longer than a
    // vector of bytes, and quotes in every place the rules know.
    const char* lines[] = {
        "a,b", "", ",", "abcdefg,", "abcdefgh,", ",abcdefgh", "abcdefg,abcdefgh,abcdefghi,",
        ",,,,,,,,,,,,,,,,,,", "1234567,1234567,1234567,1234567", "a,very long field without commas at all,b",
        "K,outdoor,OD18,TAVK-P200YHM-A,ITEM_ODU18,50/60,3,0,61,0,200,72,22.4,25,,,1", "x\ry,z\t,\x80\xff,",
        // Quotes anywhere switch to the quoting rules for the line.
        "abcdefgh,\"ij,kl\",mn", "abcdefghijklmnop,q\"r\"s,\"\"\"\",tail,", "a,b,c,d,e,f,g,h,\"i", "\"",
        "x\"y\"z,abcdefgh,\"a\"\"b\",,", ",\"\",", "1,2,3,4,5,6,7,8,9,\"10,11\",12",
    };
    for (const char* text : lines)
        EXPECT_EQ(RowFields(CCsvRow{std::string_view(text)}), Fields(QString::fromLatin1(text))) << text;

    // Plain lines of every length around the block sizes of the splitter,
    // with commas at the first and last bytes of the blocks and in runs.
    std::string pattern;
    for (int i = 0; i < 140; ++i)
        pattern += (i % 16 == 0 || i % 16 == 15 || i % 64 == 63 || (i >= 40 && i < 52)) ? ',' : char('a' + i % 26);
    for (size_t n = 1; n <= pattern.size(); ++n) {
        const std::string text = pattern.substr(0, n);
        // The line sits in a larger buffer: bytes after it must not count.
        const std::string padded = text + ",,,,,,,,,,,,,,,,";
        const CCsvRow row{std::string_view(padded.data(), n)};
        std::vector<std::string> expected;
        size_t start = 0;
        for (size_t i = 0; i <= n; ++i) {
            if (i == n || text[i] == ',') {
                expected.push_back(text.substr(start, i - start));
                start = i + 1;
            }
        }
        std::vector<std::string> got;
        for (int i = 0; i < row.GetCount(); ++i)
            got.emplace_back(row.Bytes(i));
        ASSERT_EQ(got, expected) << n;

        // A quote anywhere, the last byte too, turns the quoting rules on.
        std::string quoted = text;
        quoted[n - 1] = '"';
        ASSERT_EQ(RowFields(CCsvRow{std::string_view(quoted)}), Fields(QString::fromLatin1(quoted.data(), qsizetype(n))))
            << n;
    }

    // One row reused for lines of different widths keeps no field of the last.
    CCsvRow row;
    row.Parse("a,b,c,d,e,f,g,h,i,j");
    row.Parse("x,y");
    EXPECT_EQ(row.GetCount(), 2);
    EXPECT_EQ(row.Text(2), QString());
    row.Parse("\"q\"");
    EXPECT_EQ(row.GetCount(), 1);
    EXPECT_EQ(row.Text(0), QStringLiteral("q"));
}

TEST(CsvRow, NumbersReadLikeTheFullConversions)
{
    const char* texts[] = {
        "0", "7", "-7", "-0", "123456789", "1234567890", "-2147483648", "2147483647", "2147483648", "9.52",
        "-5.5", "0.125", ".5", "-.5", "5.", "-", ".", "1.2.3", "12abc", " 12", "+12", "1e3", "1E-2",
        "123456789012345", "1234567890123456", "0.000000000000001", "99999999999999999999", "inf", "-nan",
        "0x10", "3,5", "\x80", "--1", "9", " ", "+", "/", ":", "a", "\xff",
    };
    for (const char* t : texts) {
        const std::string line = std::string("x,") + t;
        const CCsvRow row{std::string_view(line)};
        EXPECT_EQ(row.Int(1), ParseCatalogueInt(row.Bytes(1))) << t;
        const double real = row.Real(1);
        const double full = ParseCatalogueReal(row.Bytes(1));
        EXPECT_EQ(std::memcmp(&real, &full, sizeof real), 0) << t << " " << real << " " << full; // -0.0 too
    }
}

TEST(CsvRow, EqualTextsOfManyRowsComeOutEqual)
{
    // Enough distinct texts to outgrow the first table of decoded texts.
    CCsvRow row;
    std::vector<QString> texts;
    for (int i = 0; i < 3000; ++i) {
        const std::string line = "K,m" + std::to_string(i) + ",caf\xe9," + std::to_string(i % 7);
        row.Parse(line);
        EXPECT_EQ(row.Text(0), QStringLiteral("K"));
        EXPECT_EQ(row.Text(2), QString::fromUtf8("caf\xc3\xa9"));
        texts.push_back(row.Text(1));
        texts.push_back(row.Text(3));
    }
    for (int i = 0; i < 3000; ++i) {
        ASSERT_EQ(texts[size_t(2 * i)], QStringLiteral("m%1").arg(i));
        ASSERT_EQ(texts[size_t(2 * i + 1)], QString::number(i % 7));
    }
    // Texts of one column alike in their first sixteen bytes, one after
    // the other, come out as they are.
    for (const char* line : {"abcdefghijklmnopX", "abcdefghijklmnopY", "abcdefghijklmnopX", "abcdefghijklmnop",
                             "abcdefghijklmnopXY", "abcdefghijklmnopXY"}) {
        row.Parse(line);
        EXPECT_EQ(row.Text(0), QString::fromLatin1(line));
    }

    // A text kept by a record stays its own when changed.
    row.Parse("K");
    QString k = row.Text(0);
    k.append(QLatin1Char('!'));
    EXPECT_EQ(row.Text(0), QStringLiteral("K"));
}

TEST(CsvScan, VectorByteMaskAgreesWithThePortableOne)
{
    // Every byte value at every place, beside commas and not.
    char block[16];
    for (int value = 0; value < 256; ++value) {
        for (int at = 0; at < 16; ++at) {
            for (int i = 0; i < 16; ++i)
                block[i] = (i + value) % 3 == 0 ? ',' : 'x';
            block[at] = char(value);
            for (char c : {',', '"', char(value)})
                ASSERT_EQ(CsvByteMask16(block, c), CsvByteMask16Portable(block, c)) << value << " " << at;
        }
    }
    std::memset(block, ',', sizeof block);
    EXPECT_EQ(CsvByteMask16(block, ','), 0xFFFFu);
}

// The text readers take their texts as constants: a text of the program's
// own (a literal, whose characters lie in the program) is read where it is,
// neither copied nor changed, so that threads may read the same text at once.
TEST(CatalogueTexts, ConstantTextsAreReadInPlace)
{
    const QString main = QStringLiteral("Main");
    const QString number = QStringLiteral(" 42x");
    const QString line = QStringLiteral("a,b");
    const QChar* const at[] = {main.constData(), number.constData(), line.constData()};

    EXPECT_TRUE(EqualsAsciiNoCase(main, "main"));
    EXPECT_FALSE(EqualsAsciiNoCase(main, "mains"));
    EXPECT_EQ(ParseCatalogueInt(number), 42);
    QString field;
    const QString comma = QStringLiteral(",");
    int pos = 0;
    ExtractCsvField(field, line, &comma, pos);
    EXPECT_EQ(field, QStringLiteral("a"));
    EXPECT_EQ(pos, 2);

    EXPECT_EQ(main.constData(), at[0]);
    EXPECT_EQ(number.constData(), at[1]);
    EXPECT_EQ(line.constData(), at[2]);
}
