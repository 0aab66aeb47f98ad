// The indoor-unit input: the picker rules, the indoor-list reader and the
// build from the grid's rows, on the reference catalogue.
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include "framework/TextCodec.h"

#include "model/ReferenceCatalogue.h"
#include "support/LateWriterFifo.h"
#include "support/Fixtures.h"
#include "support/UnstorableNames.h"
#include "catalogue/DeviceSpecCatalogue.h"
#include "catalogue/CatalogueLookup.h"
#include "control/Group.h"
#include "framework/Archive.h"
#include "framework/ScriptedUi.h"
#include "framework/StringTable.h"
#include "rooms/IndoorListReader.h"
#include "rooms/IndoorModelPicker.h"
#include "rooms/InitIndoorBuild.h"
#include "systems/System.h"

namespace {

using Picker = CIndoorModelPicker;

// A null value removes the entry, while an empty but non-null string is stored as a value. The
// fixture passes QString() for a setting that must not exist at all.
void SetSetting(const char* name, const QString& value)
{
    const QString key = QLatin1String(CSettingsStore::kUserKey);
    if (value.isNull())
        CSettingsStore::Instance().Remove(key, QString::fromLatin1(name));
    else
        CSettingsStore::Instance().WriteString(key, QString::fromLatin1(name), value);
}

// MakeRow starts the row from the model alone; the four fields after it are then overwritten. The
// series is overwritten too, so a hybrid row has to pass "HVN" itself: left out, it becomes the
// empty code of the main line, whatever the model is.
CInitIndoorRow Row(const char* model, const char* group, const char* outdoor, const char* control,
                   const char* series = "")
{
    CInitIndoorRow row = CIndoorListReader::MakeRow(QString::fromLatin1(model));
    row.m_strSeries = QString::fromLatin1(series);
    row.m_strGroup = QString::fromLatin1(group);
    row.m_strOutdoor = QString::fromLatin1(outdoor);
    row.m_strControl = QString::fromLatin1(control);
    return row;
}

// Each test starts on a new document with neither capacity-unit setting stored. A test may
// therefore change the document or the unit without putting it back.
class InitIndoorTest : public ReferenceCatalogueTest {
protected:
    void SetUp() override
    {
        // The base class comes first, because m_doc and the catalogue the tests query are its
        // business; TearDown runs in the reverse order.
        ReferenceCatalogueTest::SetUp();
        m_doc->OnNewDocument();
        SetSetting("unit_cal", QString());
        SetSetting("unit_btu", QString());
    }
    void TearDown() override
    {
        // The settings store is a single instance shared by the whole process, so a unit set in
        // one test would otherwise still be there in the next.
        SetSetting("unit_cal", QString());
        SetSetting("unit_btu", QString());
        ReferenceCatalogueTest::TearDown();
    }
    // The saved bytes without the save counter.
    QByteArray Saved() const
    {
        CArchive ar;
        m_doc->Serialize(ar);
        QByteArray bytes = ar.Data();
        // Offsets 16 to 19 are overwritten with four zero bytes, which keeps the length and every
        // other offset. The size test keeps the replacement inside the data for a very short
        // archive.
        if (bytes.size() > 20)
            bytes.replace(16, 4, QByteArray(4, '\0'));
        return bytes;
    }
    CScriptedUi m_ui;
};

// --- picker rules ---

TEST_F(InitIndoorTest, SeriesTypesAndModelsPerLine)
{
    // The empty code is the main line and comes first; "HVN" is the hybrid line. The lookups below
    // go both ways between code and text and ignore case.
    EXPECT_EQ(Picker::SeriesCodes(), (QStringList{QString(), QStringLiteral("HVN")}));
    EXPECT_EQ(Picker::SeriesText(QString()), "Varento");
    EXPECT_EQ(Picker::SeriesText("hvn"), "Hybrid Varento");
    EXPECT_EQ(Picker::SeriesCodeOfText("HYBRID VARENTO"), "HVN");
    EXPECT_EQ(Picker::SeriesCodeOfText("Varento"), "");

    // The second argument set to true leaves the air-to-water types out and false keeps them in,
    // as the two checks on the main line further down show.
    EXPECT_EQ(Picker::TypeList("HVN", false),
              (QStringList{"Ceiling concealed type", "Floor standing type Concealed"}));
    const QStringList hybrid = Picker::ModelList("HVN", "Ceiling concealed type");
    // The capacity test below counts on these same nine models, so a change in the catalogue data
    // shows up here first.
    EXPECT_EQ(hybrid.size(), 9);
    for (const QString& model : hybrid)
        EXPECT_TRUE(model.startsWith("RONH-")) << model.toStdString();
    // The main line lists no hybrid record, and the air-to-water types only on request.
    const QStringList main = Picker::TypeList(QString(), false);
    EXPECT_FALSE(Picker::ModelList(QString(), "Ceiling concealed type").contains("RONH-P25DKT-H"));
    EXPECT_TRUE(main.contains("Air to water Hex. unit"));
    EXPECT_FALSE(Picker::TypeList(QString(), true).contains("Air to water Hex. unit"));
    // A model listed as not released is not offered.
    EXPECT_FALSE(Picker::ModelList(QString(), "Ceiling cassette(2way air flow) type").contains("ROLB-P125DWFT-N"));
}

TEST_F(InitIndoorTest, CapacitySelectionByBasisAndUnit)
{
    // The demand is given in the unit named beside it, and the basis chooses which of a model's
    // three capacities it is compared with.
    struct Case {
        double demand;
        int basis;
        int unit;
        const char* first;
        int count; // of the nine hybrid ceiling concealed models
    };
    // Capacities of the nine: total 2.2 2.8 3.6 4.5 5.6 7.1 9 11.2 14 kW,
    // sensible 1.6 2 2.6 3.2 4 5.1 6.5 8.1 10.1, heating 2.5 ... 16;
    // BTU/h total 7500 ... 47800.
    const Case cases[] = {
        {3.6, Picker::kCoolingTotal, Picker::kKw, "RONH-P32DKT-H", 7},     // equality qualifies
        {3.61, Picker::kCoolingTotal, Picker::kKw, "RONH-P40DKT-H", 6},
        {2.0, Picker::kCoolingSensible, Picker::kKw, "RONH-P25DKT-H", 8},
        {6.3, Picker::kHeating, Picker::kKw, "RONH-P50DKT-H", 5},
        {0.0, Picker::kCoolingTotal, Picker::kKw, "RONH-P20DKT-H", 9},
        {12300, Picker::kCoolingTotal, Picker::kBtuH, "RONH-P32DKT-H", 7}, // BTU/h values, no conversion
        {3096, Picker::kCoolingTotal, Picker::kKcalH, "RONH-P32DKT-H", 7},  // 3096 kcal/h = 3.6 kW
        {14.01, Picker::kCoolingTotal, Picker::kKw, nullptr, 0},
    };
    // A model qualifies when its capacity is at least the demand. Of the totals, 3.6 leaves 3.6,
    // 4.5, 5.6, 7.1, 9, 11.2 and 14, which is seven; 3.61 drops the first and leaves six. The
    // BTU/h case tells stored values from converted ones: 12300 BTU/h is about 3.605 kW, so a
    // conversion would lose the 3.6 kW model and give six.
    for (const Case& c : cases) {
        const QStringList models = Picker::SelectByCapacity("HVN", "Ceiling concealed type", c.demand, c.basis, c.unit);
        // An assertion rather than an expectation: with a wrong count the list could be empty, and
        // front() below must not be called on an empty list.
        ASSERT_EQ(models.size(), c.count) << c.demand;
        // A null name marks the case where nothing is large enough, so there is no first model to
        // compare.
        if (c.first) {
            EXPECT_EQ(models.front(), QString::fromLatin1(c.first)) << c.demand;
        }
    }
}

TEST_F(InitIndoorTest, CapacityTextsInEachUnit)
{
    const CDeviceSpec* spec = FindDeviceSpec("RONH-P32DKT-H");
    ASSERT_TRUE(spec);
    // The order is total cooling, sensible cooling, heating, and only the two cooling texts carry
    // a label. One decimal is kept even for a whole number, as in 4.0kW.
    EXPECT_EQ(Picker::CapacityTexts(spec, Picker::kKw), (QStringList{"3.6kW [Total]", "2.6kW [Sensible]", "4.0kW"}));
    EXPECT_EQ(Picker::CapacityTexts(spec, Picker::kBtuH),
              (QStringList{"12,300BTU/h [Total]", "8,900BTU/h [Sensible]", "13,600BTU/h"}));
    // Only the ending is checked here, not the converted figure. The capacity test above covers
    // the conversion, where 3096 kcal/h meets 3.6 kW.
    EXPECT_TRUE(Picker::CapacityTexts(spec, Picker::kKcalH)[0].endsWith("kcal/h [Total]"));
    EXPECT_EQ(Picker::UnitCaption(Picker::kKcalH), "kcal/h");
    // The user's unit is read from the settings, so this one entry is enough to switch it.
    // TearDown removes it again.
    SetSetting("unit_btu", "1");
    EXPECT_EQ(Picker::UserCapacityUnit(), Picker::kBtuH);
}

TEST_F(InitIndoorTest, AvailabilityPreCheckFollowsTheArea)
{
    // Asked before and after the area is changed; the answer has to be 0 both times.
    EXPECT_EQ(Picker::HasNoAvailableModel(), 0);
    s_app->SetArea("Europe");
    EXPECT_EQ(Picker::HasNoAvailableModel(), 0);
}

TEST_F(InitIndoorTest, SeriesMixAndAddChecks)
{
    // One main-line row and one hybrid row, each with its own outdoor unit and group but under the
    // same control. Each call below describes a candidate row by series, outdoor unit, control and
    // group; the index before them names a row to leave out, and -1 leaves out none.
    const CInitIndoorRows rows = {Row("RONE-P25DKT-N", "1", "S1", "CC"), Row("RONH-P25DKT-H", "2", "S2", "CC", "HVN")};
    // Same outdoor unit and control (any case) wins over the group.
    EXPECT_EQ(Picker::CheckSeriesMix(rows, -1, "HVN", "s1", "cc", "1"), Picker::kMixInOutdoorUnit);
    // S9 matches no row's outdoor unit, so the group decides: group 1 already holds a main-line
    // unit.
    EXPECT_EQ(Picker::CheckSeriesMix(rows, -1, "HVN", "S9", "CC", "1"), Picker::kMixInGroup);
    // Outdoor unit and group both match the first row, yet there is no mix, because names are only
    // compared within the same centralized control.
    EXPECT_EQ(Picker::CheckSeriesMix(rows, -1, "HVN", "S1", "other", "1"), Picker::kNoMix);
    // With row 0 left out, only the hybrid row remains, and it shares neither S1 nor group 1.
    // Without the index, a row being changed would collide with its own old series.
    EXPECT_EQ(Picker::CheckSeriesMix(rows, 0, "HVN", "S1", "CC", "1"), Picker::kNoMix); // the changed row itself
    // The rule works in the other direction too: a main-line unit may not join the outdoor unit of
    // a hybrid one.
    EXPECT_EQ(Picker::CheckSeriesMix(rows, -1, "", "S2", "CC", "9"), Picker::kMixInOutdoorUnit);

    struct Case {
        const char* group;
        const char* outdoor;
        const char* control;
        const char* message;
    };
    // The candidate is a main-line unit each time, so only the hybrid row can cause a mix. The
    // cases with an empty field use names that match no row, which leaves the empty field as the
    // one thing to report. The last case shows that a single blank counts as a name: nothing is
    // trimmed.
    const Case cases[] = {
        {"1", "S2", "CC", "VARENTO and HYBRID VARENTO cannot be used in the same outdoor unit."},
        {"2", "S9", "CC", "HYBRID VARENTO indoor units and other types of indoor units cannot be grouped."},
        {"", "S9", "X", "Group Description is empty."},
        {"g", "", "X", "Outdoor Unit is empty."},
        {"g", "S9", "", "Centralized Control is empty."},
        {" ", " ", " ", ""},
    };
    for (const Case& c : cases) {
        // The result is a string-table id, and 0 means the row may be added. It is turned into
        // text so that the table's wording is tested as well.
        const UINT id = Picker::ValidateAdd(rows, -1, QString(), c.group, c.outdoor, c.control);
        EXPECT_EQ(id ? LoadQuorString(id) : QString(), QString::fromLatin1(c.message)) << c.group;
    }
}

// A plain TEST without the fixture: these rules work on their arguments alone and need no document
// or catalogue.
TEST(IndoorModelPickerRules, DefaultGroupAndLeadingNumbers)
{
    // The results fit one rule: begin at the number of names plus one and step past names already
    // taken. Two names "4" and "x" give 3, which is free; with "2" and "3" the start value 3 is
    // taken, so the answer is 4.
    EXPECT_EQ(CIndoorModelPicker::DefaultGroup({}), "1");
    EXPECT_EQ(CIndoorModelPicker::DefaultGroup({"1", "2", "3"}), "4");
    EXPECT_EQ(CIndoorModelPicker::DefaultGroup({"4", "x"}), "3");
    EXPECT_EQ(CIndoorModelPicker::DefaultGroup({"2", "3"}), "4");
    // The number at the front counts and the rest is ignored, so "1.2.3" stops at its second
    // point. Leading blanks and a sign are accepted, and text without a number in front gives 0.
    const std::pair<const char*, double> numbers[] = {{"", 0}, {"3.25kW", 3.25}, {" -2", -2}, {"abc", 0}, {"1.2.3", 1.2},
                                                      {".5", 0.5}};
    for (const auto& [text, value] : numbers)
        EXPECT_DOUBLE_EQ(CIndoorModelPicker::LeadingNumber(QString::fromLatin1(text)), value) << text;
    // Same reading for whole numbers, with an upper stop at 1,000,000,000, which still fits an
    // int. A long run of digits therefore cannot overflow into a small or negative quantity.
    const std::pair<const char*, int> integers[] = {{"2", 2}, {" +3x", 3}, {"-1", -1}, {"", 0}, {"x1", 0},
                                                    {"99999999999999", 1000000000}};
    for (const auto& [text, value] : integers)
        EXPECT_EQ(CIndoorModelPicker::LeadingInteger(QString::fromLatin1(text)), value) << text;
}

// --- indoor-list reader ---

TEST_F(InitIndoorTest, ReaderTurnsLinesIntoRows)
{
    struct Case {
        const char* text;
        int result;
        int rows;
    };
    // A line holds model, quantity, group and outdoor unit, optionally followed by description and
    // control. A quantity that is zero, negative, empty or not a number makes no rows but leaves
    // the list valid; fewer than four fields, or a quantity above 99, refuses the whole list.
    const Case cases[] = {
        {"", CIndoorListReader::kRead, 0},
        {"RONE-P25DKT-N,2,g,s\r\n", CIndoorListReader::kRead, 2},
        {"RONE-P25DKT-N,2,g,s", CIndoorListReader::kRead, 2},      // no final line end
        {"RONE-P25DKT-N,0,g,s\nRONE-P25DKT-N,-3,g,s\nRONE-P25DKT-N,x,g,s\nRONE-P25DKT-N,,g,s\n", CIndoorListReader::kRead, 0},
        {"RONE-P25DKT-N,1,g,s\n\n", CIndoorListReader::kInvalid, 0}, // a blank line
        {"RONE-P25DKT-N\n", CIndoorListReader::kInvalid, 0},
        {"\"RONE,P25\"\n", CIndoorListReader::kInvalid, 0},         // the separator quoted
        {"RONE-P25DKT-N,99,g,s\n", CIndoorListReader::kRead, 99},
        {"RONE-P25DKT-N,100,g,s\n", CIndoorListReader::kInvalid, 0}, // above the multi input's limit
    };
    for (const Case& c : cases) {
        // The row put in beforehand tells the two outcomes apart: a successful read replaces the
        // vector's contents, even with nothing, and a refusal leaves them alone.
        CInitIndoorRows rows = {Row("RONE-P25DKT-N", "kept", "kept", "kept")};
        const auto result = CIndoorListReader::ReadBytes(QByteArray(c.text), ",", &rows);
        EXPECT_EQ(result, c.result) << c.text;
        if (result == CIndoorListReader::kRead) {
            EXPECT_EQ(int(rows.size()), c.rows) << c.text;
        } else {
            EXPECT_EQ(rows.size(), 1u) << c.text; // the caller decides what a refusal empties
        }
    }
    // More than 10,000 rows in all.
    QByteArray many;
    // 102 lines of 99 units make 10,098 rows; 101 lines would make 9,999 and stay below the limit.
    // Each line is valid by itself, so only the sum can refuse the list.
    for (int i = 0; i < 102; ++i)
        many += "RONE-P25DKT-N,99,g,s\n";
    CInitIndoorRows rows;
    EXPECT_EQ(CIndoorListReader::ReadBytes(many, ",", &rows), CIndoorListReader::kInvalid);
}

TEST_F(InitIndoorTest, ReaderFillsTheFieldsAndMovesUnusableRowsBehind)
{
    CInitIndoorRows rows;
    ASSERT_EQ(CIndoorListReader::ReadFile(FixturePath("rooms/indoor-list.csv"), &rows), CIndoorListReader::kRead);
    ASSERT_EQ(rows.size(), 4u);
    // The fields stand in the order series, type, capacity, model, group, outdoor unit,
    // description, control. Type and capacity are not columns of the list; they are looked up from
    // the model.
    const CInitIndoorRow first = {"", "Ceiling concealed type", "2.8", "RONE-P25DKT-N", "grp1", "sys1", "Office", "cc1"};
    EXPECT_EQ(rows[0], first);
    EXPECT_EQ(rows[1], first);
    EXPECT_EQ(rows[2].m_strModel, "RONE-P40DKT-N");
    // The separator inside a name survives the split and does not start a new field.
    EXPECT_EQ(rows[2].m_strGroup, "grp,2");
    EXPECT_EQ(rows[2].m_strCapacity, "4.5");
    EXPECT_EQ(rows[2].m_strControl, "Centralized Control");
    // An unknown model does not refuse the list. The row keeps its model and names, but type and
    // capacity stay empty, and the build's own check stops it later.
    const CInitIndoorRow unknown = {"", "", "", "NOSUCH-MODEL", "grp1", "sys1", "", "cc1"};
    EXPECT_EQ(rows[3], unknown);

    // Two unusable lines end in the order B, A; a non-indoor model is unusable.
    ASSERT_EQ(CIndoorListReader::ReadBytes("A,1,g,s\nRONE-P25DKT-N,1,g,s\nB,1,g,s\nTAVK-P200YHM-A,1,g,s\n", ",", &rows),
              CIndoorListReader::kRead);
    // The order follows from putting each unusable row directly behind the usable ones: A; then
    // P25, A; then P25, B, A; then P25, TAVK, B, A. Usable rows keep the file's order and unusable
    // ones end up reversed.
    QStringList order;
    for (const auto& row : rows)
        order << row.m_strModel;
    EXPECT_EQ(order, (QStringList{"RONE-P25DKT-N", "TAVK-P200YHM-A", "B", "A"}));

    // The user's separator; an unreadable or oversized file.
    ASSERT_EQ(CIndoorListReader::ReadBytes("RONE-P25DKT-N;3;g;s;d;c\n", ";", &rows), CIndoorListReader::kRead);
    // Three rows from one line of quantity 3, and the four rows of the previous read are gone.
    EXPECT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].m_strControl, "c");
    // A file that cannot be read and one that is read but malformed give different results.
    EXPECT_EQ(CIndoorListReader::ReadFile(FixturePath("rooms/no-such-file.csv"), &rows), CIndoorListReader::kUnreadable);
    EXPECT_EQ(CIndoorListReader::ReadFile(FixturePath("rooms/indoor-list-invalid.csv"), &rows),
              CIndoorListReader::kInvalid);
#ifdef Q_OS_UNIX
    // A FIFO at the chosen name is no list: refused at once, not waited on.
    QTemporaryDir dir;
    // The writer offers a valid list, so a reader that waited for it would return kRead and fail
    // the check. Declared after dir, the FIFO is gone before the directory is removed.
    const tess_support::LateWriterFifo fifo(dir.filePath(QStringLiteral("list.csv")), "RONE-P25DKT-N,1,g,s,d,c\n");
    ASSERT_TRUE(fifo.Made());
    EXPECT_EQ(CIndoorListReader::ReadFile(dir.filePath(QStringLiteral("list.csv")), &rows),
              CIndoorListReader::kUnreadable);
    // Refused at once: the writer, 300 ms later, found no reader waiting.
    EXPECT_FALSE(fifo.WriterFoundReader());
#endif
}

// Names the project file reads back: a group, outdoor-unit or centralized-
// control name of 41 characters refuses the list at its line; 40 are read,
// and neither a description nor a line that makes no row is held to it.
TEST_F(InitIndoorTest, ReaderRefusesNamesLongerThanTheDialogsTake)
{
    const QByteArray n40(40, 'n');
    const QByteArray n41(41, 'n');
    struct Case {
        QByteArray line;
        int result;
        int field;
    };
    // The field is the column counted from 1: model 1, quantity 2, group 3, outdoor unit 4,
    // description 5, control 6. It stays 0 when the list is read. The last case has an overlong
    // group but a quantity of 0, so no row and no name comes of it.
    const Case cases[] = {
        {"RONE-P25DKT-N,1," + n40 + "," + n40 + ",d," + n40, CIndoorListReader::kRead, 0},
        {"RONE-P25DKT-N,1," + n41 + ",s,d,c", CIndoorListReader::kNameTooLong, 3},
        {"RONE-P25DKT-N,1,g," + n41 + ",d,c", CIndoorListReader::kNameTooLong, 4},
        {"RONE-P25DKT-N,1,g,s,d," + n41, CIndoorListReader::kNameTooLong, 6},
        {"RONE-P25DKT-N,1,g,s," + n41 + ",c", CIndoorListReader::kRead, 0},
        {"RONE-P25DKT-N,0," + n41 + ",s,d,c", CIndoorListReader::kRead, 0},
    };
    for (const Case& c : cases) {
        CInitIndoorRows rows;
        CIndoorListReader::SRefusal refusal;
        EXPECT_EQ(CIndoorListReader::ReadBytes("RONE-P25DKT-N,1,g,s\n" + c.line, ",", &rows, &refusal), c.result)
            << c.line.constData();
        EXPECT_EQ(refusal.field, c.field) << c.line.constData();
        if (c.result != CIndoorListReader::kRead) {
            EXPECT_EQ(refusal.line, 2);
        }
    }
    CInitIndoorRows rows;
    CIndoorListReader::SRefusal refusal;
    // The same refusal details have to come through when reading from a file, and NameTooLongText
    // turns field 3 into the column title "Group".
    ASSERT_EQ(CIndoorListReader::ReadFile(FixturePath("rooms/indoor-list-long-name.csv"), &rows, &refusal),
              CIndoorListReader::kNameTooLong);
    EXPECT_TRUE(rows.empty());
    EXPECT_EQ(CIndoorListReader::NameTooLongText(refusal),
              "Selected file is not valid CSV format to this tool.\n"
              "Line 2, column \"Group\": the name is longer than 40 characters.");
}

// A list saved as UTF-8 (with or without its mark) reads its accents as
// written: a 40-character group name of four accented letters (44 bytes)
// is taken whole, one of 41 refused; a Windows-1252 list reads as before.
TEST_F(InitIndoorTest, Utf8ListKeepsItsAccentsAndItsCharacterCount)
{
    // The current code page is shared state and must be set before reading: it decides how bytes
    // that are not UTF-8 are decoded.
    CTextCodec::SetCurrent("WINDOWS-1252");
    const QString accents = QString::fromUtf8("\xC3\xA9\xC3\xA8\xC3\xBC\xC3\xB1"); // é è ü ñ
    const QString g40 = accents + QString(36, QLatin1Char('g'));
    const QString g41 = g40 + QLatin1Char('g');
    ASSERT_EQ(g40.size(), 40);
    // Four letters of two bytes each plus 36 of one byte make 44 bytes for 40 characters. A limit
    // counted in bytes would refuse this name.
    ASSERT_EQ(g40.toUtf8().size(), 44);
    struct Case {
        QByteArray bytes;
        int result;
        QString group;
    };
    // In the last case the byte E9 is followed by a comma, which is not valid UTF-8, so the list
    // is decoded with the code page instead and still gives the accented letter.
    const Case cases[] = {
        {"RONE-P25DKT-N,1," + g40.toUtf8() + ",s,d,c\n", CIndoorListReader::kRead, g40},
        {"\xEF\xBB\xBFRONE-P25DKT-N,1," + g40.toUtf8() + ",s,d,c\n", CIndoorListReader::kRead, g40},
        {"RONE-P25DKT-N,1," + g41.toUtf8() + ",s,d,c\n", CIndoorListReader::kNameTooLong, QString()},
        {"RONE-P25DKT-N,1,Caf\xE9,s,d,c\n", CIndoorListReader::kRead, QString::fromUtf8("Caf\xC3\xA9")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bytes.constData());
        CInitIndoorRows rows;
        CIndoorListReader::SRefusal refusal;
        ASSERT_EQ(CIndoorListReader::ReadBytes(c.bytes, ",", &rows, &refusal), c.result);
        if (c.result == CIndoorListReader::kRead) {
            ASSERT_EQ(rows.size(), 1u);
            EXPECT_EQ(rows[0].m_strModel, "RONE-P25DKT-N"); // the mark is no part of the first field
            EXPECT_EQ(rows[0].m_strGroup, c.group);
        } else {
            EXPECT_EQ(refusal.line, 1);
            EXPECT_EQ(refusal.field, 3);
        }
    }
}

// A name or description the project's code page cannot store (Polish and
// Russian letters of a UTF-8 list) is refused by its line and column, naming
// the characters, as a typed one is; the rows given stay as they were. A
// line of no units is skipped as before, whatever it holds.
TEST_F(InitIndoorTest, TextsTheCodePageCannotStoreAreRefusedByLineAndColumn)
{
    CTextCodec::SetCurrent("WINDOWS-1252");
    const QByteArray& lodz = tess_support::kLodzUtf8;
    const QByteArray& centre = tess_support::kCentreUtf8;
    const QString& missing = tess_support::kLodzMissing;
    const QString& cyrillic = tess_support::kCentreMissing;
    const QByteArray first = "RONE-P25DKT-N,1,g,s,d,c\n";
    struct Case {
        QByteArray line;
        int result;
        int field;
        QString characters;
        const char* column;
    };
    // All four text columns are checked, the description included, although the length limit does
    // not apply to it. The line of quantity 0 is passed over before its text is looked at, and the
    // accented letter is read because Windows-1252 has it.
    const Case cases[] = {
        {"RONE-P25DKT-N,1," + lodz + ",s,d,c\n", CIndoorListReader::kUnstorableText, 3, missing, "Group"},
        {"RONE-P25DKT-N,1,g," + centre + ",d,c\n", CIndoorListReader::kUnstorableText, 4, cyrillic, "Outdoor Unit"},
        {"RONE-P25DKT-N,1,g,s," + lodz + ",c\n", CIndoorListReader::kUnstorableText, 5, missing, "Description"},
        {"RONE-P25DKT-N,2,g,s,d," + lodz + " " + centre + "\n", CIndoorListReader::kUnstorableText, 6,
         missing + " " + cyrillic, "Centralized Control"},
        {"RONE-P25DKT-N,0,g,s,d," + centre + "\n", CIndoorListReader::kRead, 0, QString(), nullptr},
        {"RONE-P25DKT-N,1,Caf\xC3\xA9,s,d,c\n", CIndoorListReader::kRead, 0, QString(), nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line.constData());
        // The vector starts with one marked row, so the checks below can tell an untouched vector
        // from one that was cleared or refilled.
        CInitIndoorRows rows(1);
        rows[0].m_strModel = QStringLiteral("kept");
        CIndoorListReader::SRefusal refusal;
        ASSERT_EQ(CIndoorListReader::ReadBytes(first + c.line, ",", &rows, &refusal), c.result);
        // The cases that are read have no column title and no refusal to compare, and their rows
        // have rightly replaced the marked one.
        if (c.result == CIndoorListReader::kRead)
            continue;
        ASSERT_EQ(rows.size(), 1u);
        EXPECT_EQ(rows[0].m_strModel, "kept");
        EXPECT_EQ(refusal.line, 2);
        EXPECT_EQ(refusal.field, c.field);
        // The two-argument form of arg() fills both places in one pass, so a percent sign in the
        // characters listed could not be taken for another placeholder.
        EXPECT_EQ(CIndoorListReader::UnstorableText(refusal),
                  QStringLiteral("The file cannot be imported.\nLine 2, column \"%1\": these "
                                 "characters cannot be stored in the project (code page WINDOWS-1252): %2")
                      .arg(QLatin1String(c.column), c.characters));
    }
    // Under the Central European code page the Polish letters are kept.
    CTextCodec::SetCurrent("WINDOWS-1250");
    CInitIndoorRows rows;
    ASSERT_EQ(CIndoorListReader::ReadBytes("RONE-P25DKT-N,1," + lodz + ",s,d,c\n", ",", &rows), CIndoorListReader::kRead);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].m_strGroup, QString::fromUtf8(lodz));
    // The code page is set back because it outlives this test.
    CTextCodec::SetCurrent("WINDOWS-1252");
}

// The largest project the import and the grid's OK make: one control system
// of 50 units in one system and four groups, every name 40 characters;
// piped automatically, it saves and opens again with its names.
TEST_F(InitIndoorTest, LargestImportedProjectSavesAndOpensAgain)
{
    const QByteArray control(40, 'c');
    const QByteArray system(40, 's');
    QByteArray list;
    // i / 16 picks the last letter of the group name: 16 units each in A, B and C, and the last
    // two in D. With 39 letters in front, every group name is exactly 40 characters long.
    for (int i = 0; i < 50; ++i)
        list += "RONE-P25DKT-N,1," + QByteArray(39, 'g') + char('A' + i / 16) + "," + system + ","
                + QByteArray(40, 'd') + "," + control + "\r\n";
    CInitIndoorRows rows;
    ASSERT_EQ(CIndoorListReader::ReadBytes(list, ",", &rows), CIndoorListReader::kRead);
    ASSERT_TRUE(CInitIndoorBuild::Run(*m_doc, rows, 1));
    CSystem* s = m_doc->GetProject(0)->GetSystem(0);
    // The list names an outdoor unit but has no column for its model, so the test sets one before
    // the piping is worked out.
    s->GetRoot()->SetModel(QStringLiteral("TAVK-P200YHM-A"));
    s->AutoPipeAndRecalculate();
    // The box holds a system's units whether they are placed or not, so the placed ones are
    // counted by their flag and not by the size of the box.
    auto placed = [](const CSystem* system) {
        int n = 0;
        for (const auto& unit : system->GetIndoorBox())
            n += unit->IsPlaced();
        return n;
    };
    // All 50 must be placed before saving; otherwise the same count after opening would prove
    // nothing.
    ASSERT_EQ(placed(s), 50);

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("largest.vdz"));
    ASSERT_EQ(m_doc->OnSaveDocument(path), 1) << m_doc->GetLastFileError().toStdString();
    ASSERT_EQ(m_doc->OnOpenDocument(path), 1) << m_doc->GetLastFileError().toStdString();
    ASSERT_EQ(m_doc->GetProjectCount(), 1);
    // Project and system are fetched again after opening. The pointer s belongs to the project as
    // it was before and is not used from here on.
    CProject* p = m_doc->GetProject(0);
    EXPECT_EQ(p->GetName(), QString::fromLatin1(control));
    ASSERT_EQ(p->GetSystemCount(), 1);
    EXPECT_EQ(p->GetSystem(0)->GetName(), QString::fromLatin1(system));
    EXPECT_EQ(placed(p->GetSystem(0)), 50);
    ASSERT_EQ(p->GetGroupCount(), 4);
    EXPECT_EQ(p->GetGroup(3)->GetName(), QString(39, QLatin1Char('g')) + QLatin1Char('D'));
}

// --- build ---

TEST_F(InitIndoorTest, ChecksInOrderTheFirstFailingRowDeciding)
{
    // An empty text means the rows pass.
    auto message = [](const CInitIndoorRows& rows) { return CInitIndoorBuild::Validate(rows).Text(); };
    EXPECT_EQ(message({}), "No indoor unit is selected.");
    CInitIndoorRows fifty(50, Row("RONE-P25DKT-N", "1", "S", "A"));
    EXPECT_EQ(message(fifty), "");
    fifty.insert(fifty.begin() + 3, Row("RONE-P25DKT-N", "1", "S", "B"));
    fifty.push_back(Row("RONE-P25DKT-N", "1", "S", "A"));
    EXPECT_EQ(message(fifty), "Maximum quantity of Indoor unit is 50 units.\n"
                              "Centralized Control \"A\": line 52 is its 51st indoor unit.");
    // The same two faults appear in both orders here and in the next check. The message follows
    // the row that comes first, so all checks are made on one row before the next is looked at.
    EXPECT_EQ(message({Row("RONE-P25DKT-N", "", "S", "A"), Row("NOSUCH", "1", "S", "A")}),
              "Empty Group Description exists. Project file cannot be created.");
    EXPECT_EQ(message({Row("NOSUCH", "1", "S", "A"), Row("RONE-P25DKT-N", "", "S", "A")}),
              "File contains unknown model (NOSUCH) data. Project file cannot be created.");
    EXPECT_EQ(message({Row("RONE-P25DKT-N", "1", "", "A")}), "Empty Outdoor Unit exists. Project file cannot be created.");
    // A catalogue model that is no indoor unit is unknown too.
    EXPECT_EQ(message({Row("TAVK-P200YHM-A", "1", "S", "A")}),
              "File contains unknown model (TAVK-P200YHM-A) data. Project file cannot be created.");
}

TEST_F(InitIndoorTest, RefusalChangesNothing)
{
    // Saved() blanks the save counter, so the comparison at the end sees only real changes to the
    // document.
    const QByteArray before = Saved();
    EXPECT_FALSE(CInitIndoorBuild::Run(*m_doc, {Row("RONE-P25DKT-N", "", "S", "A")}, 1));
    // Run reports the failure itself, in a single message. The count is asserted first because the
    // next line reads the message at index 0.
    ASSERT_EQ(m_ui.messages.size(), 1u);
    EXPECT_EQ(m_ui.messages[0].style, unsigned(kMbOk | kMbIconError));
    EXPECT_EQ(Saved(), before);
}

TEST_F(InitIndoorTest, BuildMakesControlSystemsSystemsGroupsAndWaitingUnits)
{
    // Names differing only in case (S1 and s1, g1 and G1) are there on purpose. Control A gets
    // systems S1, S2 and s1 and groups g1, h and G1; control B gets a system S1 of its own from
    // the second row.
    const CInitIndoorRows rows = {
        Row("RONE-P25DKT-N", "g1", "S1", "A"), Row("RONE-P40DKT-N", "g2", "S1", "B"),
        Row("RONH-P25DKT-H", "h", "S2", "A", "HVN"), Row("RONH-P32DKT-H", "g1", "S2", "A", "HVN"),
        Row("RONE-P50DKT-N", "G1", "s1", "A"),
    };
    ASSERT_TRUE(CInitIndoorBuild::Run(*m_doc, rows, 0));
    ASSERT_EQ(m_doc->GetProjectCount(), 2);
    EXPECT_EQ(m_doc->GetCurrentProjectIndex(), 0);
    CProject* a = m_doc->GetProject(0);
    CProject* b = m_doc->GetProject(1);
    EXPECT_EQ(a->GetName(), "A");
    EXPECT_EQ(b->GetName(), "B");
    // Systems per control system by exact name; the type from the units' series.
    ASSERT_EQ(a->GetSystemCount(), 3);
    EXPECT_EQ(a->GetSystem(0)->GetName(), "S1");
    EXPECT_EQ(a->GetSystem(1)->GetName(), "S2");
    EXPECT_EQ(a->GetSystem(2)->GetName(), "s1");
    // Main-line units make a system of type "K", hybrid ones a system of type "HVN".
    EXPECT_EQ(a->GetSystem(0)->GetTypeName(), "K");
    EXPECT_EQ(a->GetSystem(1)->GetTypeName(), "HVN");
    ASSERT_EQ(b->GetSystemCount(), 1);
    EXPECT_EQ(b->GetSystem(0)->GetName(), "S1");
    // The shared name S1 does not join the two: a system belongs to its control system, so equal
    // names under A and B are separate objects.
    EXPECT_NE(b->GetSystem(0), a->GetSystem(0));
    EXPECT_EQ(a->GetCurrentSystem(), a->GetSystem(0));
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(a->GetSystem(i)->GetAutoPiping(), 0);
        // Outside the UL regions the units settle the flag: non-UL models.
        EXPECT_EQ(a->GetSystem(i)->GetUlFlag(), 0);
    }
    // Groups by exact text in order of first appearance.
    ASSERT_EQ(a->GetGroupCount(), 3);
    EXPECT_EQ(a->GetGroup(0)->GetName(), "g1");
    EXPECT_EQ(a->GetGroup(1)->GetName(), "h");
    EXPECT_EQ(a->GetGroup(2)->GetName(), "G1");
    // Units wait in their system's box in row order, in their groups.
    ASSERT_EQ(a->GetSystem(1)->GetIndoorBoxCount(), 2);
    EXPECT_EQ(a->GetSystem(1)->GetIndoorBoxUnit(0)->GetAttribute()->m_strModelName, "RONH-P25DKT-H");
    EXPECT_EQ(a->GetSystem(1)->GetIndoorBoxUnit(1)->GetAttribute()->m_strModelName, "RONH-P32DKT-H");
    // A group may span systems. The fourth row sits in S2 but joins g1, which the first row opened
    // from S1.
    EXPECT_EQ(a->GetSystem(1)->GetIndoorBoxUnit(1)->GetGroup(), a->GetGroup(0));
    EXPECT_EQ(a->GetSystem(1)->GetIndoorBoxUnit(0)->IndoorAttribute()->IsPlaced(), 0);
    EXPECT_EQ(a->GetSystem(2)->GetIndoorBoxUnit(0)->GetGroup(), a->GetGroup(2));
}

// Automatic piping asked for: every system with waiting units places them
// when the system list shows it; without the tick no system waits for it.
TEST_F(InitIndoorTest, AutoPipingLeavesEverySystemWithUnitsPendingForItsShow)
{
    const CInitIndoorRows rows = {
        Row("RONE-P25DKT-N", "g1", "S1", "A"), Row("RONE-P40DKT-N", "g2", "S2", "A"),
        Row("RONE-P32DKT-N", "g1", "S1", "B"),
    };
    for (int tick : {1, 0}) {
        SCOPED_TRACE(tick);
        // Each pass gets a new document, so the flags left by the pass with the tick cannot be
        // mistaken for results of the pass without it.
        m_doc->OnNewDocument();
        ASSERT_TRUE(CInitIndoorBuild::Run(*m_doc, rows, tick));
        ASSERT_EQ(m_doc->GetProjectCount(), 2);
        for (int p = 0; p < m_doc->GetProjectCount(); ++p) {
            CProject* project = m_doc->GetProject(p);
            for (int s = 0; s < project->GetSystemCount(); ++s) {
                EXPECT_EQ(project->GetSystem(s)->GetAutoPiping(), tick);
                // Two separate flags: one holds the choice of automatic piping, the other that the
                // piping is still to be done. The build sets both from the same argument.
                EXPECT_EQ(project->GetSystem(s)->GetAutoPipingPending(), tick);
            }
        }
    }
}

TEST_F(InitIndoorTest, UlCodeByArea)
{
    // The UL models are 60 Hz models.
    GetAppDeviceSpecCatalogue()->SetFrequency(60);
    // The catalogue's frequency is shared state. Putting it back in a destructor also covers an
    // early return from a failed assertion.
    struct Restore {
        ~Restore() { GetAppDeviceSpecCatalogue()->SetFrequency(50); }
    } restore;
    // -1 means the area does not settle the matter and the units do. In the areas where it does,
    // the model gives 1 for UL and 0 for not; Brazil counts as one of these, since it returns 0
    // and not -1.
    EXPECT_EQ(CInitIndoorBuild::UlCodeOf("ROLA-P06NCMU-E", "Europe"), -1);
    s_app->SetArea("canada");
    EXPECT_EQ(CInitIndoorBuild::UlCodeOf("ROLA-P06NCMU-E", "canada"), 1);
    EXPECT_EQ(CInitIndoorBuild::UlCodeOf("RONE-P25DKT-N", "Brazil"), 0);
    // Run takes no area argument, so the area set above has to be in force before the build; the
    // new system's flag follows from it.
    ASSERT_TRUE(CInitIndoorBuild::Run(*m_doc, {Row("ROLA-P06NCMU-E", "1", "S", "A")}, 1));
    EXPECT_EQ(m_doc->GetProject(0)->GetSystem(0)->GetUlFlag(), 1);
    EXPECT_EQ(m_doc->GetProject(0)->GetSystem(0)->GetAutoPiping(), 1);

}

TEST_F(InitIndoorTest, AirToWaterUnitsGetTheirWaterValues)
{
    // Both units go into one system and stand in its box in row order, so index 0 is the first
    // model and index 1 the second.
    ASSERT_TRUE(CInitIndoorBuild::Run(*m_doc, {Row("ROWA-P100VM-E1", "1", "S", "A"), Row("ROWB-P125VM-E1", "1", "S", "A")}, 1));
    CSystem* s = m_doc->GetProject(0)->GetSystem(0);
    const CIndoorAttribute* hex = s->GetIndoorBoxUnit(0)->IndoorAttribute();
    EXPECT_DOUBLE_EQ(hex->m_dCoolingWaterFlow, 1.72);
    EXPECT_DOUBLE_EQ(hex->m_dHeatingWaterFlow, 1.72);
    EXPECT_DOUBLE_EQ(hex->m_dCoolingInletWater, 23.0);
    EXPECT_DOUBLE_EQ(hex->m_dHeatingInletWater, 30.0);
    const CIndoorAttribute* booster = s->GetIndoorBoxUnit(1)->IndoorAttribute();
    // -1 fills the cooling values of a unit that only heats water. Code reading these fields has
    // to test for it before using them as a flow or a temperature.
    EXPECT_DOUBLE_EQ(booster->m_dCoolingWaterFlow, -1.0);
    EXPECT_DOUBLE_EQ(booster->m_dHeatingWaterFlow, 2.15);
    EXPECT_DOUBLE_EQ(booster->m_dCoolingInletWater, -1.0);
    EXPECT_DOUBLE_EQ(booster->m_dHeatingInletWater, 65.0);
}

} // namespace
