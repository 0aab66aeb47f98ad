/*
 * Checks the table that turns the catalogue's names of unit kinds into the names a user sees, and
 * back. kPairs holds the expected content in order; the first test compares it by index, by id and
 * by lookup both ways, and the others cover case, unknown names, translations and the kinds of the
 * reference catalogue. The table takes its texts from the shared string table when it is built and
 * keeps them, so a test must load its language first.
 */
#include <gtest/gtest.h>
#include <QFile>
#include <QSet>
#include <QTemporaryDir>

#include "dialogs/TypeNameTable.h"
#include "framework/StringTable.h"
#include "support/Fixtures.h"

namespace {
// The 69 pairs in lookup order, display name then catalogue name.
const char* const kPairs[][2] = {
    {"Ceiling cassette(4way air flow) type", "Ceiling cassette(4way air flow) type"},
    {"Ceiling cassette(2way air flow) type", "Ceiling cassette(2way air flow) type"},
    {"Ceiling cassette(1way air flow) type", "Ceiling cassette(1way air flow) type"},
    {"Ceiling concealed type", "Ceiling concealed type"},
    {"Ceiling suspended type", "Ceiling suspended type"},
    {"Wall mounted type", "Wall mounted type"},
    {"Floor standing type Exposed", "Floor standing type Exposed"},
    {"Floor standing type Concealed", "Floor standing type Concealed"},
    {"Fresh air intake type", "Fresh air intake type"},
    {"Ceiling mounted built-in", "Ceiling mounted built-in"},
    {"OA Processing Unit", "OA Processing Unit"},
    {"Joint", "Joint"},
    {"Header for 4 branches", "Header for 4 branches"},
    {"Header for 7 branches", "Header for 7 branches"},
    {"Header for 8 branches", "Header for 8 branches"},
    {"Header for 10 branches", "Header for 10 branches"},
    {"DV controller single", "DV controller single"},
    {"DV controller main", "DV controller main"},
    {"DV controller sub", "DV controller sub"},
    {"KA remote controller", "KA remote controller"},
    {"KE remote controller", "KE remote controller"},
    {"Simple KE controller", "Simple KE controller"},
    {"Simple KA controller", "Simple KA controller"},
    {"Wireless remote controller", "Wireless remote controller"},
    {"AERWYN remote controller", "AERWYN remote controller"},
    {"Group remote controller", "Group remote controller"},
    {"System remote controller", "System remote controller"},
    {"Schedule timer", "Schedule timer"},
    {"ON/OFF remote controller", "ON/OFF remote controller"},
    {"Central controller", "Central controller"},
    {"Aerwyn", "Aerwyn"},
    {"Specifications", "Specifications"},
    {"External Dimension", "External Dimension"},
    {"Electrical Wiring Diagram", "Electrical Wiring Diagram"},
    {"Document1", "Document1"},
    {"Document2", "Document2"},
    {"Document3", "Document3"},
    // The one kind whose catalogue name differs from what the user sees.
    {"Compact floor type", "Compact floor standing type"},
    {"Compact Ceiling Concealed", "Compact Ceiling Concealed"},
    {"Floor standing type", "Floor standing type"},
    {"Distribution pipe (Twin)", "Distribution pipe (Twin)"},
    {"Distribution pipe (Triple)", "Distribution pipe (Triple)"},
    {"Distribution pipe (Quadruple)", "Distribution pipe (Quadruple)"},
    {"Branch Box", "Branch Box"},
    {"Twinning kit", "Twinning kit"},
    {"PI controller", "PI controller"},
    {"DIDO controller", "DIDO controller"},
    {"AI controller", "AI controller"},
    {"Air to water Hex. unit", "Air to water Hex. unit"},
    {"Air to water Booster unit", "Air to water Booster unit"},
    {"Close control", "Close control"},
    {"Expansion controller", "Expansion controller"},
    {"RZ Adapter", "RZ Adapter"},
    {"TW Adapter", "TW Adapter"},
    {"Vertical concealed type", "Vertical concealed type"},
    {"Large capacity floor standing VUV_standard", "Large capacity floor standing VUV_standard"},
    {"Large capacity floor standing VUV_fresh air intake", "Large capacity floor standing VUV_fresh air intake"},
    {"Water system Connection Box", "Water system Connection Box"},
    {"TOUCH CONTROLLER", "TOUCH CONTROLLER"},
    {"DOAS Ceiling concealed", "DOAS Ceiling concealed"},
    {"Honeywell remote controller", "Honeywell remote controller"},
    {"Advanced Touch Controller", "Advanced Touch Controller"},
    {"Honeywell central controller", "Honeywell central controller"},
    {"HDV controller", "HDV controller"},
    {"Wall mounted type (RAC)", "Wall mounted type (RAC)"},
    {"Compact floor type (RAC)", "Compact floor type (RAC)"},
    {"Central controller", "Central controller"},
    {"VXC Adapter", "VXC Adapter"},
    {"JACE", "JACE"},
};

// A language file over English for the length of one test.
class ScopedLanguage {
public:
    // Writes the rows, each a string id, a tab and the text, to a file in a directory of its own
    // and loads it into the shared string table.
    explicit ScopedLanguage(const QByteArray& tsv)
    {
        const QString path = m_dir.filePath(QStringLiteral("xx.tsv"));
        QFile f(path);
        f.open(QIODevice::WriteOnly);
        f.write(tsv);
        // The file must be closed before the load, or rows still in the write buffer would be
        // missing when the path is read.
        f.close();
        CStringTable::Instance().LoadLanguage(path);
    }
    // The string table is shared by the whole process, so without this reset later tests would see
    // the translated words. As a destructor it also runs when a failed ASSERT leaves the test
    // early.
    ~ScopedLanguage() { CStringTable::Instance().ResetToEnglish(); }

private:
    QTemporaryDir m_dir;
};
} // namespace

TEST(TypeNameTableTest, EnglishPairsInLookupOrderBothWays)
{
    // A pair added to the table but not here stops the build, so the loop can neither run past
    // kPairs nor leave a new pair untested.
    static_assert(std::size(kPairs) == CTypeNameTable::kPairCount);
    const CTypeNameTable table;
    for (int i = 0; i < CTypeNameTable::kPairCount; ++i) {
        // The trace counts from 1 while the table's index counts from 0: a failure traced as 38 is
        // index 37.
        SCOPED_TRACE(i + 1);
        EXPECT_EQ(table.DisplayName(i), QLatin1String(kPairs[i][0]));
        EXPECT_EQ(table.CatalogueName(i), QLatin1String(kPairs[i][1]));
        EXPECT_EQ(table.ToDisplayName(QLatin1String(kPairs[i][1])), QLatin1String(kPairs[i][0]));
        EXPECT_EQ(table.ToCatalogueName(QLatin1String(kPairs[i][0])), QLatin1String(kPairs[i][1]));
    }
    // The repeated central controller has the ids of its first copy.
    EXPECT_EQ(CTypeNameTable::DisplayId(66), CTypeNameTable::DisplayId(29));
    EXPECT_EQ(CTypeNameTable::CatalogueId(66), 4304);
    EXPECT_EQ(CTypeNameTable::DisplayId(37), 422);
    EXPECT_EQ(CTypeNameTable::CatalogueId(37), 425);
    EXPECT_EQ(CTypeNameTable::CatalogueId(68), 853);
}

// A match needs the whole name and ignores only case: "Joint " with its trailing space is not
// trimmed and matches nothing. "compact floor STANDING type" is the catalogue name of pair 37, so
// it has a display name, but it is no display name itself and ToCatalogueName hands it back with
// the caller's own capitals.
TEST(TypeNameTableTest, CaseBlindAndUnknownNamesComeBackUnchanged)
{
    const CTypeNameTable table;
    const struct {
        const char* in;
        const char* display;
        const char* catalogue;
    } kCases[] = {
        {"joint", "Joint", "Joint"},
        {"JOINT", "Joint", "Joint"},
        {"touch controller", "TOUCH CONTROLLER", "TOUCH CONTROLLER"},
        {"wall MOUNTED type (rac)", "Wall mounted type (RAC)", "Wall mounted type (RAC)"},
        // Names in no pair, including near misses.
        {"Joint ", "Joint ", "Joint "},
        {"Multi-distribution pipe", "Multi-distribution pipe", "Multi-distribution pipe"},
        {"Main", "Main", "Main"},
        {"compact floor STANDING type", "Compact floor type", "compact floor STANDING type"},
        {"Compact floor type (RAC)", "Compact floor type (RAC)", "Compact floor type (RAC)"},
        {"", "", ""},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.in);
        EXPECT_EQ(table.ToDisplayName(QString::fromUtf8(c.in)), QString::fromUtf8(c.display));
        EXPECT_EQ(table.ToCatalogueName(QString::fromUtf8(c.in)), QString::fromUtf8(c.catalogue));
    }
}

TEST(TypeNameTableTest, TranslatedDisplayNamesAndFirstMatch)
{
    // Two display names translate to one word: the first pair answers.
    // Catalogue ids keep their English texts in every language.
    const ScopedLanguage lang("133\tKassette\n134\tKassette\n129\tAbzweig\n4100\tJoint\n");
    // Must come after lang, since a table keeps the texts it was built with.
    const CTypeNameTable table;
    const struct {
        const char* in;
        const char* display;
        const char* catalogue;
    } kCases[] = {
        {"Joint", "Abzweig", "Joint"},
        {"abzweig", "abzweig", "Joint"},
        {"KASSETTE", "KASSETTE", "Ceiling cassette(4way air flow) type"},
        {"Ceiling cassette(2way air flow) type", "Kassette", "Ceiling cassette(2way air flow) type"},
        // A display name of another language is no display name here.
        {"Header for 4 branches", "Header for 4 branches", "Header for 4 branches"},
    };
    // ToDisplayName finds "Joint" among the catalogue names and gives Abzweig, while
    // ToCatalogueName finds no such display name any more and returns its input. The 2way cassette
    // shows as Kassette, but Kassette turns back into the 4way one, the first pair with that word,
    // so kinds that share a translation do not survive the round trip.
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.in);
        EXPECT_EQ(table.ToDisplayName(QString::fromUtf8(c.in)), QString::fromUtf8(c.display));
        EXPECT_EQ(table.ToCatalogueName(QString::fromUtf8(c.in)), QString::fromUtf8(c.catalogue));
    }
    // A table built before the language changed keeps its texts.
    CStringTable::Instance().ResetToEnglish();
    EXPECT_EQ(table.ToDisplayName(QStringLiteral("Joint")), QStringLiteral("Abzweig"));
}

TEST(TypeNameTableTest, EveryKindOfTheReferenceCatalogueSurvivesTheRoundTrip)
{
    // A dialog lists display names and looks models up by the name it turns
    // the choice back into: that must be the catalogue's own spelling.
    QFile f(FixturePath(QStringLiteral("../../data/catalogue/csvdata.csv")));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    QSet<QString> kinds;
    while (!f.atEnd()) {
        // The split knows nothing of quotes, so it relies on the first three fields holding no
        // comma. The size check guards fields[2], the kind.
        const QList<QByteArray> fields = f.readLine().split(',');
        if (fields.size() > 2 && fields[1] != "outdoor")
            kinds.insert(QString::fromLatin1(fields[2]));
    }
    // Guards against an empty pass: if the columns moved or the file were cut short, the loop
    // below would have little to check and still succeed.
    ASSERT_GT(kinds.size(), 40);
    const CTypeNameTable table;
    for (const QString& kind : kinds) {
        SCOPED_TRACE(kind.toStdString());
        // Compact floor standing type goes to Compact floor type and back. A kind in no pair
        // passes too, since both lookups return unknown names unchanged. One that differed from
        // its pair only in case would fail, because the table answers in its own spelling.
        EXPECT_EQ(table.ToCatalogueName(table.ToDisplayName(kind)), kind);
    }
}
