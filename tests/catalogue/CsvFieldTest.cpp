#include <gtest/gtest.h>

#include "CatalogueTestSupport.h"
#include "catalogue/CatalogueUtils.h"
#include "catalogue/CsvRow.h"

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
        while (lines.Next(&l))
            got.emplace_back(l);
        EXPECT_EQ(got, c.lines) << c.text;
    }
}
