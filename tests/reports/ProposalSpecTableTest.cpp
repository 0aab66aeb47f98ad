// The proposal spec table and the plain text rules of the proposal file.
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "framework/SettingsStore.h"
#include "framework/TextFile.h"
#include "reports/ProposalCSVGenerator.h"

namespace {

using Gen = CProposalCSVGenerator;

// A null QString removes the setting, which is how the tests bring back the "not set" state. An
// empty string that is not null is stored as a value, so pass QString() to clear a setting.
void SetSetting(const char* name, const QString& value)
{
    const QString key = QLatin1String(CSettingsStore::kUserKey);
    if (value.isNull())
        CSettingsStore::Instance().Remove(key, QString::fromLatin1(name));
    else
        CSettingsStore::Instance().WriteString(key, QString::fromLatin1(name), value);
}

// Storing 0 is not the same as leaving the setting absent: unit_celsius at 0 selects Fahrenheit
// below, while without the setting Celsius is used. Clear a number through SetSetting with a null
// value.
void SetDword(const char* name, int value)
{
    CSettingsStore::Instance().WriteDword(QLatin1String(CSettingsStore::kUserKey), QString::fromLatin1(name), value);
}

// A spec line: kind key, then the 45 values; fields not given are empty.
QByteArray SpecLine(const char* key, const char* model, const char* ul, std::map<int, const char*> fields = {})
{
    // All 47 fields exist from the start, so a line has its full width whatever the caller gives.
    QList<QByteArray> f(47);
    f[0] = "x";
    f[1] = key;
    f[2] = model;
    f[3] = ul;
    // Field numbers count from 1, as in the table: {5, "dim"} goes to f[4] and 47 is the last one
    // allowed. The numbers 1 to 4 would overwrite the key, model and UL choice set above.
    for (const auto& [n, v] : fields)
        f[size_t(n - 1)] = v;
    // Nothing is quoted here. A value that holds a tab must bring its own quotes, or it would
    // shift the fields after it.
    return f.join('\t') + "\r\n";
}

} // namespace

// Row numbers follow the order of the spec lines: OUT-A is 0, IN-A 1, IN-B 2, the two SC-A rows 3
// and 4, SC-BS-BS 5 and SHORT 6. A line added in between moves the expected rows further down.
TEST(ProposalSpecTable, ReadsRowsKindsAndIrregularSizes)
{
    QByteArray table;
    table += SpecLine("", "OUT-A", "0", {{5, "dim"}, {13, ""}, {14, ""}, {18, "G1"}, {47, "0"}});
    // This record goes into the list of irregular sizes and takes no spec row number, so IN-A is
    // still row 1. It is found by its second and third fields together.
    table += "IRR\tCOMBO-A\tMOD-1\t\ta2\ta3\ta4\tw5\ti6\t12.5kg\tcur7\r\n";
    // The outer quotes are dropped, the doubled quotes become single ones and the tab inside stays
    // part of the value instead of ending the field.
    table += SpecLine("indoor", "IN-A", "-1", {{5, "\"quoted\ttab \"\"x\"\"\""}});
    table += SpecLine("INDOOR", "IN-B", "0");
    table += SpecLine("sc", "SC-A", "0", {{47, "0"}});
    table += SpecLine("sc", "SC-A", "1", {{47, "0"}});
    table += SpecLine("sc", "SC-BS-BS", "0");
    table += "\r\n\n"; // empty lines hold no record
    // The line ends after its fourth field, "abc", which is read as the number 0. Fields it lacks
    // are treated like empty ones, so text[10] is "-" here too.
    table += "only\tsc\tSHORT\tabc\r\n";

    Gen g;
    g.ParseProposalSpecs(table);
    // Nine lines with content would be wrong here: of the eight written, one is irregular, and the
    // empty ones count for nothing, which leaves seven.
    ASSERT_EQ(g.SpecCount(), 7);
    ASSERT_EQ(g.IrregularSizeCount(), 1);
    EXPECT_EQ(g.FirstRowOfKind(Gen::kSpecOutdoorKind), 0);
    EXPECT_EQ(g.FirstRowOfKind(Gen::kSpecIndoorKind), 1);
    EXPECT_EQ(g.FirstRowOfKind(Gen::kSpecScKind), 3);
    // No "bccon" and no "aerwyn" rows: their look-ups start at the first row.
    EXPECT_EQ(g.FirstRowOfKind(Gen::kSpecBcconKind), 0);
    EXPECT_EQ(g.FirstRowOfKind(Gen::kSpecAerwynKind), 0);

    const Gen::CProposalSpec* out = g.SpecAt(0);
    EXPECT_EQ(out->text[1], QStringLiteral("dim"));
    EXPECT_EQ(out->text[9], QString());               // field 13 stays empty
    EXPECT_EQ(out->text[10], QStringLiteral("-"));    // field 14 empty becomes "-"
    EXPECT_EQ(out->PowerGroup(), QStringLiteral("G1"));
    EXPECT_EQ(out->trans[0], QStringLiteral("-"));
    EXPECT_EQ(out->text[17], QStringLiteral("-"));
    EXPECT_EQ(g.SpecAt(1)->text[1], QStringLiteral("quoted\ttab \"x\""));
    EXPECT_EQ(g.SpecAt(1)->ulChoice, -1);
    // A short line whose number field reads 0.
    EXPECT_EQ(g.SpecAt(6)->model, QStringLiteral("SHORT"));
    EXPECT_EQ(g.SpecAt(6)->ulChoice, 0);
    EXPECT_EQ(g.SpecAt(6)->text[10], QStringLiteral("-"));

    // The look-up ignores case and takes "-BS" off the combination name, so "combo-a-BS" with
    // "mod-1" finds COMBO-A with MOD-1.
    const Gen::CIrregularSize* irr = g.FindIrregularSize(QStringLiteral("combo-a-BS"), QStringLiteral("mod-1"));
    ASSERT_NE(irr, nullptr);
    EXPECT_EQ(irr->text[1], QStringLiteral("-"));
    EXPECT_EQ(irr->text[2], QStringLiteral("a2"));
    EXPECT_EQ(irr->text[5], QStringLiteral("w5"));
    // Only the leading number of "12.5kg" is kept. It has a member of its own, yet the next field,
    // "cur7", is text[7].
    EXPECT_DOUBLE_EQ(irr->number, 12.5);
    EXPECT_EQ(irr->text[7], QStringLiteral("cur7"));
    EXPECT_EQ(g.FindIrregularSize(QStringLiteral("COMBO-A"), QStringLiteral("MOD-2")), nullptr);

    struct Case {
        const char* model;
        int kind;
        int ul;
        int expectedRow; // -1: none
    };
    // A kind only sets the row where the search starts; rows of other kinds after it can still
    // match, as IN-A under the bccon kind shows. A UL choice of -1 in the look-up accepts either
    // SC-A row, so the first one, row 3, is returned, while choice 1 passes over it to row 4.
    const Case cases[] = {
        {"OUT-A", Gen::kSpecOutdoorKind, -1, 0},
        {"OUT-A-BS", Gen::kSpecOutdoorKind, 0, 0},     // "-BS" is taken off the name looked up
        {"in-b", Gen::kSpecIndoorKind, 0, 2},
        {"IN-A", Gen::kSpecIndoorKind, 1, 1},          // a row of UL choice -1 fits every choice
        {"OUT-A", Gen::kSpecIndoorKind, -1, -1},       // indoor look-ups start at the first indoor row
        {"IN-A", Gen::kSpecBcconKind, -1, 1},          // no bccon rows: from the first row
        {"SC-A", Gen::kSpecScKind, 1, 4},
        {"SC-A", Gen::kSpecScKind, 0, 3},
        {"SC-A", Gen::kSpecScKind, -1, 3},
        {"SC-BS", Gen::kSpecScKind, -1, -1},           // a stored "-BS" is never matched
        {"SC-A", 9, 0, 3},                             // other kinds search from the "sc" rows
    };
    // The result is compared by address with SpecAt, so the two SC-A rows count as different even
    // though they share a model name.
    for (const Case& c : cases) {
        const Gen::CProposalSpec* s = g.FindProposalSpec(QString::fromLatin1(c.model), c.kind, 0, c.ul);
        if (c.expectedRow < 0)
            EXPECT_EQ(s, nullptr) << c.model;
        else
            EXPECT_EQ(s, g.SpecAt(c.expectedRow)) << c.model << " " << c.kind << " " << c.ul;
    }
    EXPECT_EQ(g.FindProposalSpec(QStringLiteral("SC-A"), Gen::kSpecScKind, 1, -1), nullptr); // variant 1
}

// A table of line ends holds nothing; a table of more records than it can
// be keeps the first 20,000 of each kind and ignores the rest.
TEST(ProposalSpecTable, EmptyLinesHoldNothingAndTheRecordsAreBounded)
{
    Gen g;
    g.ParseProposalSpecs(QByteArray(64 * 1024, '\n'));
    EXPECT_EQ(g.SpecCount(), 0);
    g.ParseProposalSpecs(QByteArray("\r\n").repeated(1000) + SpecLine("indoor", "IN-A", "0"));
    ASSERT_EQ(g.SpecCount(), 1);
    EXPECT_EQ(g.FirstRowOfKind(Gen::kSpecIndoorKind), 0);

    const QByteArray spec = "x\tsc\tM\n";
    const QByteArray irr = "irr\tK1\tK2\n";
    // One record more than the limit of each kind, then one more spec. The irregular records come
    // after the specs are already full and still reach their own limit, so a full list does not
    // end the parse.
    g.ParseProposalSpecs(spec.repeated(20001) + irr.repeated(20001) + "x\tsc\tLAST\n");
    EXPECT_EQ(g.SpecCount(), Gen::kMaxSpecRecords);
    EXPECT_EQ(g.IrregularSizeCount(), Gen::kMaxSpecRecords);
    // The checks above follow the constant; this one fixes its value, so changing the limit has to
    // be done here as well.
    EXPECT_EQ(Gen::kMaxSpecRecords, 20000);
    // UL choice -1 fits any row, so nothing but the missing record can make this look-up fail.
    EXPECT_EQ(g.FindProposalSpec(QStringLiteral("LAST"), Gen::kSpecScKind, 0, -1), nullptr);
}

// The columns are four groups of a number and two texts, each value followed by a tab. The group
// from fields 42 to 44 is written first, then 33 to 35, 36 to 38 and 39 to 41.
TEST(ProposalSpecTable, DocumentColumnsFollowTheOptions)
{
    Gen g;
    g.ParseProposalSpecs(SpecLine("", "M", "0",
                                  {{33, "1"}, {34, "s1"}, {35, "s2"}, {36, "2"}, {37, "e1"}, {38, "e2"}, {39, "3"},
                                   {40, "w1"}, {41, "w2"}, {42, "4"}, {43, "c1"}, {44, "c2"}}));
    const Gen::CProposalSpec* s = g.SpecAt(0);
    // Without a spec row each group is written as 0 and two empty texts, which keeps the twelve
    // columns in place.
    EXPECT_EQ(g.FormatDocumentColumns(nullptr), QStringLiteral("0\t\t\t0\t\t\t0\t\t\t0\t\t\t"));
    EXPECT_EQ(g.FormatDocumentColumns(s), QStringLiteral("4\tc1\tc2\t1\ts1\ts2\t2\te1\te2\t3\tw1\tw2\t"));
    // Switching the catalogue off blanks its group but does not drop it, so "1 s1 s2" still starts
    // at the fourth column.
    g.m_docCatalogue = 0;
    EXPECT_EQ(g.FormatDocumentColumns(s), QStringLiteral("0\t\t\t1\ts1\ts2\t2\te1\te2\t3\tw1\tw2\t"));
}

TEST(ProposalSpecTable, TheTablePathAndItsFolderSettings)
{
    QTemporaryDir dir;
    QDir().mkpath(dir.filePath(QStringLiteral("CSV")));
    QFile f(dir.filePath(QStringLiteral("CSV/propspec.csv")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(SpecLine("", "OUT-A", "0"));
    f.close();

    SetSetting("plan_select", QString());
    SetSetting("plan_path", dir.path());
    // An absent folder mode is the companion installation, which is not here.
    EXPECT_EQ(Gen::HasProposalSpecFile(), 0);
    // With mode 1 the table is looked for as CSV/propspec.csv below the plan_path folder.
    SetDword("plan_select", 1);
    QString a, b;
    ASSERT_EQ(Gen::GetProposalSpecFilePath(a), 1);
    // A trailing slash on the folder must not change the resulting path, so both forms are
    // compared as text.
    SetSetting("plan_path", dir.path() + QLatin1Char('/'));
    ASSERT_EQ(Gen::GetProposalSpecFilePath(b), 1);
    EXPECT_EQ(a, b);
    Gen g;
    g.LoadProposalSpecs();
    EXPECT_EQ(g.SpecCount(), 1);

    // A table over 16 MB counts as missing.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // Opening with WriteOnly empties the file first, so its size is exactly one byte over the
    // limit.
    f.write(QByteArray(int(Gen::kMaxSpecFileBytes) + 1, 'a'));
    f.close();
    EXPECT_EQ(Gen::HasProposalSpecFile(), 0);
    // The same generator held one row from the load above. A load that finds no usable table must
    // leave it empty, not with the old rows.
    g.LoadProposalSpecs();
    EXPECT_EQ(g.SpecCount(), 0);
    // The settings store is shared by the whole process, so what was set here is removed again
    // before other tests read it.
    SetSetting("plan_select", QString());
    SetSetting("plan_path", QString());
}

TEST(ProposalSpecTable, UnitChoicesAndAreaFlags)
{
    SetDword("unit_feet", 1);
    SetDword("unit_inch", 0);
    SetDword("unit_btu", 1);
    SetDword("unit_celsius", 0);
    SetDword("unit_kg", 1);
    Gen g;
    g.ReadUnitChoices();
    const int got[8] = {g.m_lengthUnit, g.m_pipeUnit, g.m_capacityUnit, g.m_temperatureUnit,
                        g.m_chargeUnit, g.m_waterFlowUnit, g.m_waterDropUnit, g.m_airFlowUnit};
    // In the order of got: feet 2, pipe size 1 as inch is off, BTU/h 2, Fahrenheit 2 as Celsius is
    // off, kg 1. The water flow, water drop and air flow units have no setting here and stay 1.
    const int want[8] = {2, 1, 2, 2, 1, 1, 1, 1};
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(got[i], want[i]) << i;
    // With no unit settings at all: Celsius and kg, as the program shows them.
    for (const char* n : {"unit_feet", "unit_inch", "unit_btu", "unit_celsius", "unit_kg"})
        SetSetting(n, QString());
    Gen d;
    d.ReadUnitChoices();
    EXPECT_EQ(d.m_chargeUnit, 1);
    EXPECT_EQ(d.m_temperatureUnit, 1);

    struct Area {
        const char* name;
        int ul, na;
    };
    // The names are compared with their case, so "usa (ul)" is no known area. "USA (non UL)"
    // counts as North America without being a UL area.
    for (const Area& a : {Area{"USA (UL)", 1, 1}, Area{"USA (UL & non UL)", 1, 1}, Area{"Canada", 1, 1},
                          Area{"USA (non UL)", 0, 1}, Area{"usa (ul)", 0, 0}, Area{"Europe", 0, 0}}) {
        SetSetting("Area", QString::fromLatin1(a.name));
        Gen x;
        x.ReadUnitChoices();
        EXPECT_EQ(x.m_ulArea, a.ul) << a.name;
        EXPECT_EQ(x.m_northAmerica, a.na) << a.name;
    }
    SetSetting("Area", QString());
}

TEST(ProposalNumbers, PipeSplitCapacityAndCategoryTexts)
{
    Gen g;
    struct Pipe {
        double d;
        const char* text;
    };
    for (const Pipe& p : {Pipe{0, ""}, Pipe{9.52, "9.52"}, Pipe{15.88, "15.88"}, Pipe{12.7, "12.7"},
                          Pipe{22.2, "22.2"}, Pipe{6.35, "6.35"}, Pipe{28.58, "28.58"}, Pipe{19.05, "19.05"}})
        EXPECT_EQ(g.FormatPipeSize(p.d), QLatin1String(p.text)) << p.d;

    // The value is shared equally among the count: 5.0 over 2 gives 2.50 twice, joined by "+". A
    // count of 0 gives an empty text.
    EXPECT_EQ(Gen::FormatSplitValue(5.0, 2), QStringLiteral("2.50+2.50"));
    EXPECT_EQ(Gen::FormatSplitValue(10.0, 1), QStringLiteral("10.00"));
    EXPECT_EQ(Gen::FormatSplitValue(10.0, 0), QString());

    struct Cap {
        int unit;
        double value;
        bool convert;
        const char* text;
    };
    // 12.5 kW is 10750 kcal/h (x 860).
    for (const Cap& c : {Cap{1, 0, true, "-"}, Cap{2, 0, false, "-"}, Cap{3, 0, true, "-"}, Cap{1, 12.5, true, "12.50"},
                         Cap{2, 42651.0, false, "42651"}, Cap{3, 12.5, true, "10750"}, Cap{4, 12.5, true, ""}}) {
        g.m_capacityUnit = c.unit;
        EXPECT_EQ(g.FormatCapacity(c.value, c.convert), QLatin1String(c.text)) << c.unit << " " << c.value;
    }
    // A corrected capacity in kW shown in BTU/h: 12.5 x 3412.
    g.m_capacityUnit = 2;
    // The figure 42651 in the cases above was printed unchanged because convert was false. Here
    // the kW value is multiplied, and the result of 42650 tells the two paths apart.
    EXPECT_EQ(g.FormatCapacity(12.5, true), QStringLiteral("42650"));

    g.m_temperatureUnit = 2;
    EXPECT_EQ(g.FormatTemperature(35.0), QStringLiteral("95.0"));
    g.m_temperatureUnit = 1;
    EXPECT_EQ(g.FormatTemperature(35.0), QStringLiteral("35.0"));

    struct Category {
        const char* model;
        int code, mode, category;
    };
    // The model name can outweigh the code: 178 in mode 1 gives 104 for TAVK-P200KMU but 101 for
    // X. Code 281 is special in mode 1 only; in mode 2 it falls back to 100 plus the mode, 102.
    // That rule covers modes 1 to 3, and code 61 gives 0 outside them.
    for (const Category& c : {Category{"TAVK-P200KMU", 178, 1, 104}, Category{"X", 178, 1, 101},
                              Category{"X", 188, 0, 105}, Category{"X", 77, 2, 106}, Category{"X", 280, 0, 107},
                              Category{"X", 281, 1, 108}, Category{"X", 281, 2, 102}, Category{"X", 61, 3, 103},
                              Category{"X", 61, 4, 0}, Category{"X", 61, 0, 0}})
        EXPECT_EQ(Gen::GetModelCategory(QLatin1String(c.model), c.code, c.mode), c.category)
            << c.model << " " << c.code << " " << c.mode;
    // The highest byte comes first: C0 is 192, A8 is 168, 0A is 10 and 01 is 1.
    EXPECT_EQ(Gen::FormatIpAddress(0xC0A80A01u), QStringLiteral("192.168.10.1"));
}

TEST(ProposalNumbers, WiringRegistrationAndSummaryOrder)
{
    Gen g;
    // Power wiring 20, group 18, item 21, order 22; transmission parts 24-26, wiring 30, item 31, order 32.
    g.ParseProposalSpecs(SpecLine("", "A", "0", {{18, "G"}, {20, "Cable 2C"}, {21, "A-item"}, {22, "2"},
                                                 {24, "p1"}, {25, "p2"}, {26, "-"}, {30, "T-wire"}, {31, "t-a"},
                                                 {32, "1"}}) +
                         SpecLine("", "B", "0", {{18, "G"}, {20, "Cable 2C"}, {21, "B-item"}, {22, "9"}}) +
                         SpecLine("", "C", "0", {{18, "G"}, {20, "Metal conduit wire 3C"}, {21, "C-item"}, {22, "1"},
                                                 {24, "p1"}, {30, "Metal conduit wire"}, {31, "t-c"}, {32, "1"}}) +
                         SpecLine("", "D", "0", {{18, "H"}, {20, "Cable 2C"}, {21, "D-item"}, {22, "2"}}) +
                         SpecLine("", "E", "0", {{18, "-"}, {20, "Cable 2C"}, {21, "E-item"}, {22, "0"}}));
    // Only D, at index 3, is registered with the flag set, and its power line is the one that gets
    // the "*4" mark.
    for (int i = 0; i < 5; ++i)
        g.RegisterWiringItems(g.SpecAt(i), i == 3, nullptr);
    g.RegisterWiringItems(g.SpecAt(0), 0, nullptr); // the same item again changes nothing

    struct StringFile : CTextFile {
        void WriteString(const QString& text) override { m_text += text; }
        QString m_text;
    } file;
    g.WriteSummaryListSection(file);
    // A and B share cable and group, so their items merge into one line that keeps A's order 2;
    // with B's 9 it would come after D. C has order 1 and leads although it was registered third.
    // E's group is "-", so it has no power line despite order 0. In the transmission part both
    // orders are 1 and the order of registration decides; A's third part, "-", is written empty.
    EXPECT_EQ(file.m_text.toStdString(), "<summarylist>\n"
                                         "<electrical>\n"
                                         "<power>\n"
                                         "Metal conduit wire 3C\tG *1 *2 *3\tC-item\n"
                                         "Cable 2C\tG\tA-item\tB-item\n"
                                         "Cable 2C *4\tH\tD-item\n"
                                         "</power>\n"
                                         "<trans>\n"
                                         "T-wire\tp1\tp2\t\tt-a\n"
                                         "Metal conduit wire\tp1\t\t\tt-c\n"
                                         "</trans>\n"
                                         "</electrical>\n"
                                         "</summarylist>\n");
}
