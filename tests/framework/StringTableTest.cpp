#include <gtest/gtest.h>

#include <algorithm>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include "support/Fixtures.h"
#include "framework/RegularFile.h"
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

TEST(StringTable, ParsesEveryLineShape)
{
    struct Case {
        const char* bytes;
        UINT id;
        const char16_t* text; // nullptr: the id is absent
    };
    const Case cases[] = {
        {"7\tplain", 7, u"plain"},                              // last line without a newline
        {"7\ta\\\\b\n", 7, u"a\\b"},                            // an escaped backslash
        {"7\tend\\", 7, u"end\\"},                              // a backslash that ends the text stays
        {"7\t\\q\\r\\n\n", 7, u"q\r\n"},                        // an unknown escape keeps its letter
        {"7\tfirst\n7\tsecond\n", 7, u"second"},                // a later line wins
        {"7\tcrlf\r\n8\tnext\r\n", 8, u"next"},
        {"\t7\tno id\n", 7, nullptr},                            // the tab starts the line
        {"7x\tbad id\n", 7, nullptr},
        {"# 7\tcomment\n", 7, nullptr},
        {"7\t\xc2\xb0""C \xe2\x80\x94 \\tx\n", 7, u"\u00b0C \u2014 \tx"}, // UTF-8 around an escape
    };
    for (const Case& c : cases) {
        const auto parsed = CStringTable::Parse(c.bytes);
        SCOPED_TRACE(c.bytes);
        if (!c.text) {
            EXPECT_FALSE(parsed.contains(c.id));
            continue;
        }
        ASSERT_TRUE(parsed.contains(c.id));
        EXPECT_EQ(parsed.value(c.id), QString::fromUtf16(c.text));
    }
}

// The tables are joined into one, where a later file silently wins: an id
// edited in one table could be overridden by its copy in another. Each id is
// defined once, in one line of one table.
TEST(StringTable, NoIdIsDefinedTwice)
{
    const QDir root(FixturePath(QStringLiteral("../../data/strings")));
    const QStringList languages = root.entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    ASSERT_FALSE(languages.isEmpty()) << root.path().toStdString();
    for (const QString& language : languages) {
        const QDir folder(root.filePath(language));
        QHash<QByteArray, QString> firstPlace;
        QStringList twice;
        int ids = 0;
        for (const QString& name : folder.entryList({QStringLiteral("*.tsv")}, QDir::Files, QDir::Name)) {
            QFile file(folder.filePath(name));
            ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << name.toStdString();
            int lineNo = 0;
            for (const QByteArray& line : file.readAll().split('\n')) {
                ++lineNo;
                const qsizetype tab = line.indexOf('\t');
                if (line.startsWith('#') || tab <= 0)
                    continue;
                const QByteArray id = line.left(tab);
                if (!std::all_of(id.begin(), id.end(), [](char c) { return c >= '0' && c <= '9'; }))
                    continue;
                ++ids;
                const QString place = language + u'/' + name + u':' + QString::number(lineNo);
                const auto seen = firstPlace.constFind(id);
                if (seen != firstPlace.constEnd())
                    twice << QString::fromLatin1(id) + QStringLiteral(" in ") + *seen + QStringLiteral(" and ") + place;
                else
                    firstPlace.insert(id, place);
            }
        }
        EXPECT_GT(ids, 1000) << language.toStdString();
        EXPECT_TRUE(twice.isEmpty()) << twice.join(u'\n').toStdString();
    }
}

// A language file is read like every side file: one over the side-file limit
// is refused and English stays.
TEST(StringTable, ALanguageFileOverTheSideFileLimitIsRefused)
{
    QTemporaryDir dir;
    QFile big(dir.filePath(QStringLiteral("LANGXX.tsv")));
    ASSERT_TRUE(big.open(QIODevice::WriteOnly) && big.write("149\tanders\n") > 0 && big.resize(kMaxSideFileBytes + 1));
    big.close();
    EXPECT_FALSE(CStringTable::Instance().LoadLanguage(big.fileName()));
    EXPECT_EQ(LoadQuorString(149), QStringLiteral("software\\quor\\vdz"));
    CStringTable::Instance().ResetToEnglish();
}
