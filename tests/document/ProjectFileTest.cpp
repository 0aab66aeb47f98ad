/*
 * Checks the project file format from both sides: the bytes a save writes, and what an open makes
 * of files built by hand, word by word. Expected bytes come from a small byte builder whose
 * helpers give the header, the control-system record and the trailer, so a layout change shows up
 * in one of these and in the files assembled inside the tests. A save raises a program-wide
 * counter and stores it in the header, so tests either set that counter first or leave its four
 * bytes out of the comparison. The failure tests open, save or cut files and then check that the
 * document, the old file and the modified flag are as they were. Messages, queued answers and
 * dialog replies pass through the recorded user interface of the fixture, which is cleared before
 * each step whose messages are counted.
 */
#include <QDir>
#include <QFile>
#include <QCursor>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <QDateTime>
#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <unistd.h>
#endif
#include "DocumentTestSupport.h"
#include "services/SharedTables.h"
#include "services/FileNameRequest.h"
#include "model/UniqueId.h"
#include "framework/RegularFile.h"
#include "framework/SalesRegion.h"
#include "framework/StringTable.h"

using namespace doctest;

namespace {

// Five four-byte words: the mark, sub-version 5, the region index, -1 and the save counter. The
// counter therefore sits at offset 16 and the header ends at 20, the offsets on which the
// comparisons of saved files rest.
QByteArray Header(qint32 areaIndex, qint32 counter)
{
    return Bytes().raw("VDZ7").dword(5).i32(areaIndex).i32(-1).i32(counter);
}

// OwnBody gives the object's fields without a class tag, so the tag with its name and schema 3 has
// to come first, as it does when the object is written as a record.
QByteArray ConditionRecord(CDesignCondition& c)
{
    return Bytes().newClass("CDesignCondition", 3).raw(OwnBody(c));
}

// The record of a control system without systems and control items.
QByteArray EmptyControlSystem(const char* name)
{
    // The leading word is the number of systems. After the address manager, the first word counts
    // system controllers, the third counts groups and the fifth is the power supply model. Of the
    // three words behind the name, the last two are the flags that sub-versions 3 and 4 added.
    return Bytes().dword(0).raw(AddressManagerBody()).dword(0).dword(0).dword(0).dword(0).dword(0).str(name)
        .dword(0).dword(0).dword(0);
}

// The count of expansion controllers, the LAN tree and the count of rooms, which follow the last
// control system.
QByteArray Trailer()
{
    return Bytes().dword(0).raw(EmptyLanTree()).dword(0);
}

bool WriteFile(const QString& path, const QByteArray& bytes)
{
    // A short write counts as failure. The file is closed when f goes out of scope, so the bytes
    // are on disk by the time the caller opens the path.
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

QByteArray ReadFile(const QString& path)
{
    // A file that cannot be opened gives the same empty array as an empty file, so compare the
    // result with known content.
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

class ProjectFileTest : public DocumentTest {};

TEST_F(ProjectFileTest, DocumentWithItsFirstControlSystemIsWrittenByteForByte)
{
    // The date is part of the property record, so it is pinned to keep the expected bytes
    // constant.
    m_doc->GetProjectProperty()->SetDate(QStringLiteral("20150206"));
    // Saving raises the counter before it writes the header: 40 here becomes 41 in the file and in
    // memory.
    CIndoorAttribute::SetSequenceCounter(40);
    const QByteArray bytes = Save();

    Bytes expected;
    expected.raw(Header(-1, 41));
    // Date, contract number, first customer name and the first two comments, then frequency 50 and
    // refrigerant 3. These are the fields of schemas 1 and 2; the later schemas append theirs
    // behind them.
    expected.newClass("CProjectProperty", 4).str("20150206").str("").str("").str("").str("").i32(50).i32(3);
    // Both introducer lines, the second customer name and comments 3 to 6, then the LAN
    // connection. A new property stores its introducer lines as empty strings, not as the default
    // texts.
    expected.str("").str("").str("").str("").str("").str("").str("").i32(0);
    expected.i32(0).i32(0).i32(0).i32(0).i32(0).i32(0);
    expected.raw(ConditionRecord(*m_doc->GetDesignCondition()));
    // The 1 is the number of control systems, and it stands directly before their records.
    expected.dword(1).raw(EmptyControlSystem(""));
    expected.raw(Trailer());
    // Compared as spaced hex so that a failure prints readable bytes.
    EXPECT_EQ(bytes.toHex(' '), expected.data().toHex(' '));
    EXPECT_EQ(CIndoorAttribute::GetSequenceCounter(), 41);
}

// A new project, saved with the settings that shape its header and property.
TEST_F(ProjectFileTest, NewProjectWithAndWithoutSettings)
{
    // The frequency is the one a new project in the region starts at: its
    // own, else the region's last new project's, else 50; the user's last
    // new project elsewhere ("hz") presets none.
    struct Case {
        const char* area;  // null: the setting is missing
        int hz;            // 0: missing
        int refrigerant;   // -1: missing
        // -1 expects a header without a region, as for a missing or unknown area name. -2 means
        // the index that GetAreaIndex reports once the area is set.
        qint32 areaIndex;
        qint32 frequency;
        qint32 refrigerantCode;
        int regionLast = 0; // the region's last new project's frequency, 0 none
    };
    // The two Europe rows show the order of choice: with hz 60 and no last project in the region
    // the result is 50, while with hz 50 and a last project at 60 it is 60. "USA (UL)" has 60 of
    // its own, so hz 50 changes nothing there.
    const Case cases[] = {
        {nullptr, 0, -1, -1, 50, 3},
        {"Canada", 60, 0, -2, 60, 0},
        {"Nowhere", 0, 3, -1, 50, 3},
        {"Europe", 60, -1, -2, 50, 3},
        {"Europe", 50, -1, -2, 60, 3, 60},
        {"USA (UL)", 50, -1, -2, 60, 3},
    };
    const QString key = QString::fromLatin1(CSettingsStore::kUserKey);
    for (const Case& c : cases) {
        // Each row writes just the settings it has, so without this a value from the row before
        // would pass for one of its own.
        ClearSettings();
        if (c.area)
            CSettingsStore::Instance().WriteString(key, QStringLiteral("Area"), QString::fromLatin1(c.area));
        if (c.hz)
            CSettingsStore::Instance().WriteDword(key, QStringLiteral("hz"), c.hz);
        // 0 is a real refrigerant code, as in the Canada row, so a missing one is marked by -1 and
        // the test is for >= 0.
        if (c.refrigerant >= 0)
            CSettingsStore::Instance().WriteDword(key, QStringLiteral("refrigerant"), c.refrigerant);
        if (c.regionLast)
            WriteRegionLastFrequency(QString::fromLatin1(c.area), c.regionLast);
        const qint32 areaIndex = c.areaIndex == -2 ? GetAreaIndex() : c.areaIndex;
        if (c.area && c.areaIndex == -2) {
            // Without this check an area name that is not recognised would give -1 on both sides,
            // and the row would pass without testing a region.
            ASSERT_GE(areaIndex, 0);
        }

        // The settings must be in place by now, because the new document takes its frequency and
        // refrigerant from them.
        ASSERT_EQ(m_doc->OnNewDocument(), 1);
        m_doc->GetProjectProperty()->SetDate(QStringLiteral("20240131"));
        // Set after the project is made, just before saving, so the header holds 8 whatever
        // numbers the new project used up.
        CIndoorAttribute::SetSequenceCounter(7);
        const QByteArray bytes = Save();

        Bytes head;
        head.raw(Header(areaIndex, 8));
        head.newClass("CProjectProperty", 4).str("20240131").str("").str("").str("").str("").i32(c.frequency)
            .i32(c.refrigerantCode);
        head.str("").str("").str("").str("").str("").str("").str("").i32(0).i32(0).i32(0).i32(0).i32(0).i32(0).i32(0);
        head.raw(ConditionRecord(*m_doc->GetDesignCondition()));
        // One control system, and one system inside it.
        head.dword(1).dword(1);
        ASSERT_TRUE(bytes.startsWith(head.data())) << c.area;

        // The system's record is its own; it sits in the same index space.
        CSystem* system = Project().GetSystem(0);
        // Class tags and object references in an archive are numbered in the order of writing. The
        // property and condition go in first so that the system's record gets the same numbers
        // here as in the real file; written alone, its references would differ.
        CArchive parallel;
        parallel.WriteObject(m_doc->GetProjectProperty());
        parallel.WriteObject(m_doc->GetDesignCondition());
        // The record is cut out by position: what was written before this offset belongs to the
        // two objects that only serve the numbering.
        const qsizetype before = parallel.Data().size();
        parallel.WriteObject(system);
        const QByteArray systemRecord = parallel.Data().mid(before);

        Bytes tail;
        tail.raw(systemRecord).raw(AddressManagerBody()).dword(0).dword(0).dword(DWORD(Project().GetGroupCount()));
        ASSERT_EQ(Project().GetGroupCount(), 0);
        // A new project's control system is called "Centralized Control1" without a space, while
        // files of versions 1 to 6 open as "Centralized Control 1". Both spellings are expected,
        // each in its place.
        tail.dword(0).dword(0).str("Centralized Control1").dword(0).dword(0).dword(0);
        tail.raw(Trailer());
        EXPECT_EQ(bytes.mid(head.data().size()).toHex(' '), tail.data().toHex(' ')) << c.area;
    }
}

TEST_F(ProjectFileTest, StringLengthFormsAndCodePageBytes)
{
    CProjectProperty p;
    p.SetDate(QStringLiteral("20150206"));
    // The three lengths sit on the borders of the length forms. 254 still fits the single byte,
    // 255 needs the mark 0xFF and a word, and 65534 already takes the double word although a word
    // could hold it.
    const QString len254(254, QLatin1Char('a'));
    const QString len255(255, QLatin1Char('b'));
    const QString len65534(65534, QLatin1Char('c'));
    p.SetComment1(len254);
    p.SetComment2(len255);
    p.SetComment3(len65534);
    p.SetCustomerName1(QString::fromUtf8("Caf\xc3\xa9")); // one byte per character in the code page
    CArchive ar;
    ar.WriteObject(&p);

    Bytes expected;
    expected.newClass("CProjectProperty", 4).str("20150206").str("");
    // The length counts bytes in the code page: é is two bytes in UTF-8 but the single byte E9
    // here, so the prefix is 4, not 5.
    expected.byte(4).raw("Caf").byte(0xE9);
    expected.byte(254).raw(QByteArray(254, 'a'));
    expected.byte(0xFF).word(255).raw(QByteArray(255, 'b'));
    // The frequency and refrigerant are taken from the object, so this test does not depend on
    // their defaults. The three empty strings are the introducer lines and the second customer
    // name, which stand between comments 2 and 3.
    expected.i32(p.m_frequency).i32(p.m_refrigerant).str("").str("").str("");
    expected.byte(0xFF).word(0xFFFF).dword(65534).raw(QByteArray(65534, 'c'));
    expected.str("").str("").str("").i32(0).i32(0).i32(0).i32(0).i32(0).i32(0).i32(0);
    EXPECT_EQ(ar.Data(), expected.data());

    // Reading back proves that the reader knows the same three length forms and turns the code
    // page byte back into é.
    CArchive in(ar.Data());
    std::unique_ptr<CProjectProperty> back = in.ReadOwned<CProjectProperty>();
    ASSERT_TRUE(back);
    EXPECT_EQ(back->m_comment1, len254);
    EXPECT_EQ(back->m_comment2, len255);
    EXPECT_EQ(back->m_comment3, len65534);
    EXPECT_EQ(back->m_customerName1, QString::fromUtf8("Caf\xc3\xa9"));
}

TEST_F(ProjectFileTest, SavingTwiceRaisesTheCounterByOne)
{
    CIndoorAttribute::SetSequenceCounter(10);
    const QByteArray a = Save();
    const QByteArray b = Save();
    // Bytes 16 to 19 are the counter: 10 becomes 11 with the first save and 12 with the second.
    // The rest of both files must agree, so a save may not change the document in a way that shows
    // in the next one.
    EXPECT_EQ(a.mid(16, 4), Bytes().i32(11).data());
    EXPECT_EQ(b.mid(16, 4), Bytes().i32(12).data());
    EXPECT_EQ(a.left(16), b.left(16));
    EXPECT_EQ(a.mid(20), b.mid(20));
}

// Version 1: no header words, the property and condition inside the control
// system's record without tags, nothing after them.
TEST_F(ProjectFileTest, Version1FileYieldsOneControlSystemWithTheDefaultGroup)
{
    CProjectProperty property;
    property.SetDate(QStringLiteral("19990102"));
    property.SetContractNumber(QStringLiteral("K-17"));
    property.m_frequency = 60;
    property.SetIntroducer1(QStringLiteral("A"));
    CDesignCondition condition;
    condition.m_coolIndoorDb = 26.5;
    // An odd value, not written into the file, so that finding it unchanged after the open shows
    // that version 1 leaves the counter alone.
    CIndoorAttribute::SetSequenceCounter(123);

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("v1.vdz"));
    // The mark of version 1 ends in a space, not a digit. The word behind it is the count of
    // systems, and the property and condition follow as bare bodies. Here the file ends, so the
    // name, the group and the LAN root checked below must be supplied by the open.
    ASSERT_TRUE(WriteFile(path, Bytes().raw("VDZ ").dword(0).raw(OwnBody(property)).raw(OwnBody(condition))));
    ASSERT_EQ(m_doc->OnOpenDocument(path), 1) << m_doc->GetLastFileError().toStdString();

    ASSERT_EQ(m_doc->GetProjectCount(), 1);
    CProject& p = Project();
    EXPECT_EQ(p.GetName(), QStringLiteral("Centralized Control 1"));
    ASSERT_EQ(p.GetGroupCount(), 1);
    EXPECT_EQ(p.GetGroup(0)->GetName(), QStringLiteral("ver.1 Group"));
    // The control system holds no system, so none can be current.
    EXPECT_EQ(p.GetCurrentIndex(), -1);
    EXPECT_EQ(m_doc->GetProjectProperty()->GetContractNumber(), QStringLiteral("K-17"));
    EXPECT_EQ(m_doc->GetProjectProperty()->m_frequency, 60);
    EXPECT_EQ(m_doc->GetProjectProperty()->GetIntroducer1(), QStringLiteral("A"));
    EXPECT_DOUBLE_EQ(m_doc->GetDesignCondition()->m_coolIndoorDb, 26.5);
    EXPECT_EQ(m_app->ProjectFileMajorVersion, 1);
    EXPECT_EQ(CIndoorAttribute::GetSequenceCounter(), 123); // not stored in version 1
    EXPECT_EQ(m_doc->HasLanRoot(), 1);
}

// Versions 2 to 6: the header words, then one control-system record that
// carries the property and condition as object records.
TEST_F(ProjectFileTest, Versions2To6ReadByTheirRules)
{
    struct Case {
        char digit;
        bool introducers;
        bool dcmcCount;
        bool powerSupply;
    };
    const Case cases[] = {
        {'2', false, false, false}, {'3', false, false, false}, {'4', true, false, false},
        {'5', true, true, false},   {'6', true, true, true},
    };
    for (const Case& c : cases) {
        CDesignCondition condition;
        condition.m_heatIndoorDb = 21.5;
        Bytes file;
        // These versions have no sub-version word, so the counter is at offset 12 and the header
        // is 16 bytes long. The digit is a character, so version '2' stores 300 + 50 = 350 and
        // each version gets its own number.
        file.raw(QByteArray("VDZ") + c.digit).i32(4).i32(-1).i32(300 + c.digit);
        file.dword(0); // systems
        // A schema-2 property: five strings, frequency and refrigerant.
        file.newClass("CProjectProperty", 2).str("20010203").str("C-9").str("Customer").str("one").str("two").i32(60).i32(0);
        file.newClass("CDesignCondition", 3).raw(OwnBody(condition));
        file.raw(AddressManagerBody()).dword(0).dword(0).dword(0);
        // A schema 2 property has no room for the introducer lines, so from version 4 on they
        // stand behind the control system's other fields. Versions 2 and 3 fall back to the
        // default texts.
        if (c.introducers)
            file.str("INTRO ONE").str("INTRO TWO");
        if (c.dcmcCount)
            file.dword(0);
        // The last word of a version 6 file. Without it the power supply model stays at 0, so the
        // stored 1 shows that the word was read.
        if (c.powerSupply)
            file.dword(1);

        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("old.vdz"));
        ASSERT_TRUE(WriteFile(path, file));
        ASSERT_EQ(m_doc->OnOpenDocument(path), 1) << c.digit << " " << m_doc->GetLastFileError().toStdString();

        const CProjectProperty& p = *m_doc->GetProjectProperty();
        EXPECT_EQ(m_app->ProjectFileMajorVersion, c.digit - '0');
        EXPECT_EQ(CIndoorAttribute::GetSequenceCounter(), 300 + c.digit);
        EXPECT_EQ(p.GetContractNumber(), QStringLiteral("C-9"));
        EXPECT_EQ(p.m_frequency, 60);
        EXPECT_EQ(p.m_refrigerant, 0);
        EXPECT_EQ(p.GetIntroducer1(), c.introducers ? QStringLiteral("INTRO ONE") : QStringLiteral("OMBRELIS AIR SYSTEMS"));
        EXPECT_EQ(p.GetIntroducer2(), c.introducers ? QStringLiteral("INTRO TWO") : QStringLiteral("CORPORATION"));
        EXPECT_DOUBLE_EQ(m_doc->GetDesignCondition()->m_heatIndoorDb, 21.5);
        ASSERT_EQ(m_doc->GetProjectCount(), 1);
        EXPECT_EQ(Project().GetName(), QStringLiteral("Centralized Control 1"));
        EXPECT_EQ(Project().m_powerSupplyModel, c.powerSupply ? 1 : 0);
        EXPECT_EQ(m_doc->HasLanRoot(), 1);
    }
}

TEST_F(ProjectFileTest, Version7SubVersionsDecideTheTrailingFields)
{
    struct Case {
        quint32 sub;
        bool supplyNotUsed;
        bool withoutQBus;
        bool rooms;
    };
    // The sub-versions add up: rooms from 2, the unused supply flag from 3 and the flag for
    // working without the Q bus from 4. In this table 5 has the same fields as 4.
    const Case cases[] = {{1, false, false, false}, {2, false, false, true}, {3, true, false, true}, {4, true, true, true},
                          {5, true, true, true}};
    for (const Case& c : cases) {
        CProjectProperty property;
        CDesignCondition condition;
        Bytes file;
        file.raw("VDZ7").dword(c.sub).i32(0).i32(-1).i32(5);
        file.newClass("CProjectProperty", 4).raw(OwnBody(property));
        file.newClass("CDesignCondition", 3).raw(OwnBody(condition));
        // One control system with no systems. The 2 before the name is the power supply model, and
        // the word after the name is present in each of the five sub-versions.
        file.dword(1).dword(0).raw(AddressManagerBody()).dword(0).dword(0).dword(0).dword(0).dword(2).str("Plant").dword(0);
        // Both flags belong to the control system's record and so come before the count of
        // expansion controllers. They are written as 1: a reader that skipped one would take the 1
        // for that count and look for a controller.
        if (c.supplyNotUsed)
            file.dword(1);
        if (c.withoutQBus)
            file.dword(1);
        file.dword(0).raw(EmptyLanTree());
        // A sub-version 1 file ends with the LAN tree, so a reader that asked for the rooms there
        // would run into the end of the file.
        if (c.rooms)
            file.dword(0);

        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("v7.vdz"));
        ASSERT_TRUE(WriteFile(path, file));
        ASSERT_EQ(m_doc->OnOpenDocument(path), 1) << c.sub << " " << m_doc->GetLastFileError().toStdString();
        EXPECT_EQ(m_app->ProjectFileSubVersion, int(c.sub));
        EXPECT_EQ(Project().GetName(), QStringLiteral("Plant"));
        EXPECT_EQ(Project().m_powerSupplyModel, 2);
        EXPECT_EQ(Project().m_powerSupplyNotUsed, c.supplyNotUsed ? 1 : 0);
        EXPECT_EQ(Project().m_aerwynWithoutQBus, c.withoutQBus ? 1 : 0);
    }
}

class ProjectRoundTripTest : public DocumentTest {};

TEST_F(ProjectRoundTripTest, OpenSaveOpenGivesTheSameBytesButTheCounter)
{
    // Each model put in a box below has to be in the catalogue, because an open refuses a file
    // with an unknown model.
    LoadCatalogue(CatalogueText().Outdoor("K", "TAVK-P200").Indoor("K", "RONE-P36", 36).Indoor("K", "RONE-P56", 56));
    ASSERT_EQ(m_doc->OnNewDocument(), 1);
    CSystem* k = Project().GetCurrentSystem();
    BoxUnit(k, "RONE-P36");
    BoxUnit(k, "RONE-P56");
    // The new system becomes the current one, so the next unit goes into its box and not into the
    // first system's.
    m_doc->AddNewSystem(QStringLiteral("Q3"), 1);
    BoxUnit(Project().GetCurrentSystem(), "RONE-P56");
    m_doc->AddNumberedControlSystem();
    m_doc->GetProjectProperty()->SetComment4(QStringLiteral("fourth"));
    m_doc->GetProjectProperty()->SetCadOutput(4, 1);
    // A new system's UL flag is settled when it is first read; settle it here.
    for (const auto& p : m_doc->m_projects)
        for (const auto& s : p->m_systems)
            s->SetUlFlag(0);

    QTemporaryDir dir;
    const QString first = dir.filePath(QStringLiteral("a.vdz"));
    const QString second = dir.filePath(QStringLiteral("b.vdz"));
    ASSERT_EQ(m_doc->OnSaveDocument(first), 1);
    ASSERT_EQ(m_doc->OnOpenDocument(first), 1) << m_doc->GetLastFileError().toStdString();
    ASSERT_EQ(m_doc->GetProjectCount(), 2);
    EXPECT_EQ(m_doc->GetProject(0)->GetAllSystemCount(), 2);
    EXPECT_EQ(m_doc->GetProject(0)->GetSystem(0)->GetIndoorBoxCount(), 2);
    EXPECT_EQ(m_doc->GetProjectProperty()->GetComment4(), QStringLiteral("fourth"));
    ASSERT_EQ(m_doc->OnSaveDocument(second), 1);

    const QByteArray a = ReadFile(first);
    const QByteArray b = ReadFile(second);
    // Must stop the test on a difference, since the loop below indexes both arrays by the size of
    // the first.
    ASSERT_EQ(a.size(), b.size());
    EXPECT_EQ(a.left(16), b.left(16));
    // Starts behind the header, so the counter at offset 16 is skipped; the 16 bytes before it
    // were compared above.
    qsizetype diff = 20;
    while (diff < a.size() && a[diff] == b[diff])
        ++diff;
    // Prints up to 24 bytes on each side of the difference. Near the start the position may be
    // negative, for instance 20 - 24 = -4; QByteArray::mid then begins at 0 and returns fewer
    // bytes.
    EXPECT_EQ(diff, a.size()) << "first difference at " << diff << ": " << a.mid(diff - 24, 48).toHex(' ').toStdString()
                              << " / " << b.mid(diff - 24, 48).toHex(' ').toStdString();
    EXPECT_NE(a.mid(16, 4), b.mid(16, 4));
    // Units made after opening continue above the stored counter.
    const int stored = CIndoorAttribute::GetSequenceCounter();
    // Constructing an attribute takes the next number from the shared counter, so this shows that
    // the open restored the counter and did not just read past it.
    CIndoorAttribute fresh;
    EXPECT_EQ(fresh.m_nSequence, stored + 1);
}

TEST_F(ProjectRoundTripTest, OpeningSetsTheChangeBitsAndDropsUndo)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("p.vdz"));
    ASSERT_EQ(m_doc->OnSaveDocument(path), 1);
    // Clears each bit first, so the ones found afterwards were set by the open itself.
    m_doc->ClearChangeFlags(~0u);
    ASSERT_EQ(m_doc->OnOpenDocument(path), 1);
    // 0x872 is 0x812 plus 0x60. An ordinary open sets both parts; the start mode tested below
    // leaves out 0x60.
    EXPECT_EQ(m_doc->GetChangeFlags() & 0x872u, 0x872u);
    EXPECT_EQ(m_doc->GetPathName(), path);
    EXPECT_FALSE(m_doc->IsModified());

    m_app->StartMode = kStartOpenProject;
    m_doc->ClearChangeFlags(~0u);
    ASSERT_EQ(m_doc->OnOpenDocument(path), 1);
    EXPECT_EQ(m_doc->GetChangeFlags() & 0x60u, 0u);
    EXPECT_EQ(m_doc->GetChangeFlags() & 0x812u, 0x812u);
}

class ProjectFileFailureTest : public DocumentTest {};

// The message names the file, however it was chosen.
TEST_F(ProjectFileFailureTest, FilesOfAnotherKindAreRefusedNamingTheFile)
{
    QTemporaryDir dir;
    // Nothing at all, marks that are too short, a version digit 8 above the known ones, the digit
    // 1, which is refused because version 1 writes a space, and a file that begins quite
    // differently.
    const char* const contents[] = {"", "VD", "VDZ", "VDZ8....", "VDZ1abcd", "PK\x03\x04zip"};
    for (const char* c : contents) {
        const QString path = dir.filePath(QStringLiteral("x.vdz"));
        ASSERT_TRUE(WriteFile(path, QByteArray(c)));
        // Also drops what OnOpenDocument may have shown at the end of the pass before, so the
        // count below belongs to IsProjectFile alone.
        m_ui.messages.clear();
        EXPECT_EQ(CQuorProjectDoc::IsProjectFile(path), 0) << c;
        ASSERT_EQ(m_ui.messages.size(), 1u);
        EXPECT_EQ(m_ui.messages[0].text, "This file is not a project file (.vdz):\n" + QDir::toNativeSeparators(path));
        EXPECT_EQ(m_ui.messages[0].style & kMbIconMask, unsigned(kMbIconError));
        EXPECT_EQ(m_doc->OnOpenDocument(path), 0);
    }
    // Four bytes are enough for this check, which looks at the mark and not at what follows.
    // Whether the file can be read is decided by the open: a VDZ7 file cut to its mark is refused
    // in the next test.
    for (const char* magic : {"VDZ ", "VDZ2", "VDZ3", "VDZ4", "VDZ5", "VDZ6", "VDZ7"}) {
        const QString path = dir.filePath(QStringLiteral("y.vdz"));
        ASSERT_TRUE(WriteFile(path, QByteArray(magic)));
        EXPECT_EQ(CQuorProjectDoc::IsProjectFile(path), 1) << magic;
    }
    // A file that is not there is reported as an application error and not as a file of the wrong
    // kind, hence the other list.
    EXPECT_EQ(CQuorProjectDoc::IsProjectFile(dir.filePath(QStringLiteral("missing.vdz"))), 0);
    ASSERT_FALSE(appErrors.empty());
    EXPECT_EQ(appErrors.back(), kAppErrorFileNotFound);
}

TEST_F(ProjectFileFailureTest, AFailedOpenKeepsThePreviousProject)
{
    m_doc->OnNewDocument();
    Project().SetName(QStringLiteral("Keep me"));
    // The save below raises this to 78, which each failed open must leave in place even when the
    // cut file still contains the header with its counter.
    CIndoorAttribute::SetSequenceCounter(77);
    m_app->ProjectFileMajorVersion = 7;
    QTemporaryDir dir;
    const QString good = dir.filePath(QStringLiteral("good.vdz"));
    ASSERT_EQ(m_doc->OnSaveDocument(good), 1);
    const QByteArray bytes = ReadFile(good);

    // Cut short at every length: none opens, none changes the document.
    for (qsizetype n = 4; n < bytes.size(); n += 7) {
        const QString path = dir.filePath(QStringLiteral("cut.vdz"));
        ASSERT_TRUE(WriteFile(path, bytes.left(n)));
        m_ui.messages.clear();
        EXPECT_EQ(m_doc->OnOpenDocument(path), 0) << n;
        EXPECT_EQ(m_doc->GetProjectCount(), 1);
        EXPECT_EQ(Project().GetName(), QStringLiteral("Keep me"));
        EXPECT_EQ(Project().GetAllSystemCount(), 1);
        EXPECT_EQ(CIndoorAttribute::GetSequenceCounter(), 78);
        EXPECT_FALSE(m_ui.messages.empty());
    }
}

TEST_F(ProjectFileFailureTest, ControlRecordsThatDoNotReadRefuseTheFile)
{
    CProjectProperty property;
    CDesignCondition condition;
    // Writes a valid start up to the point where the count of control systems follows. Each case
    // then appends a tail that promises more than it holds.
    auto head = [&](Bytes& b) {
        b.raw("VDZ7").dword(5).i32(0).i32(-1).i32(1);
        b.newClass("CProjectProperty", 4).raw(OwnBody(property));
        b.newClass("CDesignCondition", 3).raw(OwnBody(condition));
    };
    struct Case {
        const char* what;
        QByteArray bytes;
        const char* reason;
    };
    std::vector<Case> cases;
    {
        Bytes b;
        head(b);
        // The count announces three records but the file stops there, so reading the first one
        // meets the end of the file.
        b.dword(1).dword(0).raw(AddressManagerBody()).dword(3); // three system controllers
        cases.push_back({"controllers", b, "end of file"});
    }
    {
        Bytes b;
        head(b);
        b.dword(1).dword(0).raw(AddressManagerBody()).dword(0).dword(0).dword(1); // one group
        b.newClass("CGroup", 2).str("G").i32(1).i32(0).i32(0).i32(1).newClass("CSystemController", 3).str("SC");
        cases.push_back({"group naming a system controller", b, "end of file"});
    }
    {
        Bytes b;
        head(b);
        // No control system, so the next word is the count of expansion controllers.
        b.dword(0).dword(2); // two expansion controllers
        cases.push_back({"expansion controllers", b, "end of file"});
    }
    {
        Bytes b;
        head(b);
        b.dword(0).dword(0).newClass("CHubItem", 1).i32(4).str("H").str("Hub").dword(0).i32(0).i32(0).i32(5);
        cases.push_back({"LAN tree", b, "end of file"});
    }
    {
        Bytes b;
        head(b);
        // The tail is complete up to the last word, which announces one room that does not follow.
        b.dword(0).dword(0).raw(EmptyLanTree()).dword(1);
        cases.push_back({"rooms", b, "end of file"});
    }
    QTemporaryDir dir;
    for (const Case& c : cases) {
        const QString path = dir.filePath(QStringLiteral("c.vdz"));
        ASSERT_TRUE(WriteFile(path, c.bytes));
        m_ui.messages.clear();
        EXPECT_EQ(m_doc->OnOpenDocument(path), 0) << c.what;
        ASSERT_EQ(m_ui.messages.size(), 1u) << c.what;
        // Just the part of string 40014 before its first line break is compared here; the reason
        // is looked for separately below.
        EXPECT_TRUE(m_ui.messages[0].text.startsWith(LoadQuorString(40014).section(QLatin1Char('\n'), 0, 0)))
            << c.what;
        EXPECT_TRUE(m_ui.messages[0].text.contains(QLatin1String(c.reason))) << c.what << m_ui.messages[0].text.toStdString();
        // The fixture's document starts with one control system. The last three files hold none,
        // so a count of 1 shows that they did not replace it.
        EXPECT_EQ(m_doc->GetProjectCount(), 1);
    }
}

TEST_F(ProjectFileFailureTest, AnUnknownModelRefusesTheFileWithMessage254)
{
    LoadCatalogue(CatalogueText().Indoor("K", "RONE-P36", 36));
    m_doc->OnNewDocument();
    CSystem* k = Project().GetCurrentSystem();
    BoxUnit(k, "RONE-P36");
    BoxUnit(k, "XYZ-9");
    // Differs from the unit before in case alone. The message below names the model once, so the
    // two spellings must count as the same model.
    BoxUnit(k, "xyz-9");
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("u.vdz"));
    ASSERT_EQ(m_doc->OnSaveDocument(path), 1);
    // Renamed after the save, so the name tells the open document from the one in the file.
    Project().SetName(QStringLiteral("Before"));
    m_ui.messages.clear();
    EXPECT_EQ(m_doc->OnOpenDocument(path), 0);
    ASSERT_EQ(m_ui.messages.size(), 1u);
    EXPECT_EQ(m_ui.messages[0].text, QStringLiteral("File contains unknown model (XYZ-9) data. The project is not opened."));
    EXPECT_EQ(Project().GetName(), QStringLiteral("Before"));
    EXPECT_EQ(Project().GetCurrentSystem()->GetIndoorBoxCount(), 3);
}

// The tree of a system only points at units of that system's box. Files are
// made by saving a tree whose first branch holds a unit for a moment.
TEST_F(ProjectFileFailureTest, ATreeUnitOutsideItsSystemsBoxRefusesTheFile)
{
    LoadCatalogue(CatalogueText().Outdoor("K", "TAVK-P200").Indoor("K", "RONE-P36", 36));
    ASSERT_EQ(m_doc->OnNewDocument(), 1);
    CSystem* first = Project().GetCurrentSystem();
    CIndoorDevice* boxed = BoxUnit(first, "RONE-P36");
    ASSERT_EQ(m_doc->AddNewSystem(QStringLiteral("K"), 1), 1);
    CSystem* second = Project().GetCurrentSystem();
    CIndoorDevice* other = BoxUnit(second, "RONE-P36");
    // A save stores a settled UL flag even when a system has none yet, working it out from the box
    // or the tree. Setting it here keeps the altered trees below out of that.
    for (const auto& s : Project().m_systems)
        s->SetUlFlag(0);
    // The group is stored with the first unit, and with it the second
    // system's unit, before any tree or the second box is read.
    CGroup* group = Project().AppendGroup(std::make_unique<CGroup>());
    group->AddIndoorUnit(boxed);
    group->AddIndoorUnit(other);
    // Puts the unit in the first branch, saves, and takes it out again. The old branch must come
    // back, because the tree would otherwise keep pointing at a unit that has its owner elsewhere.
    // The parent goes back to null, so call this just with units that have no parent, and with a
    // root that has at least one branch.
    auto saveWithBranch = [this](CSystem* system, CDevice* unit) {
        CDeviceArray& branches = *system->GetRoot()->GetChildren();
        CDevice* slot = branches.at(0);
        branches[0] = unit;
        unit->SetParent(system->GetRoot());
        const QByteArray bytes = Save();
        branches[0] = slot;
        unit->SetParent(nullptr);
        return bytes;
    };
    // Owned by the test and placed in no box, so the archive meets it for the first time in the
    // tree and stores it there as a new object.
    std::unique_ptr<CDevice> loose(
        CreateDevice(first, nullptr, 17, CRect(0, 0, 72, 16), QStringLiteral("RONE-P36")));
    // The three saves run while this array is built, so each file is ready before the first open.
    // In the last two cases the group has already stored the unit, so the tree refers to an object
    // that was read without trouble but belongs to the other system's box.
    const struct {
        const char* what;
        QByteArray bytes;
    } refused[] = {
        {"a unit stored new in the tree", saveWithBranch(first, loose.get())},
        {"a unit of the first system's box", saveWithBranch(second, boxed)},
        {"a unit of the second system's box", saveWithBranch(first, other)},
    };
    Project().SetName(QStringLiteral("Before"));
    for (const auto& c : refused) {
        m_ui.messages.clear();
        EXPECT_EQ(m_doc->OpenFromBytes(c.bytes, QStringLiteral("t.vdz")), 0) << c.what;
        EXPECT_EQ(m_ui.messages.size(), 1u) << c.what;
        EXPECT_EQ(Project().GetName(), QStringLiteral("Before")) << c.what;
        ASSERT_EQ(Project().GetAllSystemCount(), 2) << c.what;
        EXPECT_EQ(first->GetIndoorBoxCount(), 1) << c.what;
        EXPECT_EQ(second->GetIndoorBoxCount(), 1) << c.what;
        EXPECT_EQ(group->MemberCount(), 2) << c.what;
    }

    // Placed in its own system's tree, the unit is read back there.
    boxed->IndoorAttribute()->SetPlaced(1);
    const QByteArray placed = saveWithBranch(first, boxed);
    boxed->IndoorAttribute()->SetPlaced(0);
    // This open succeeds and replaces the project, so the pointers first, second, boxed, other and
    // group must not be used from here on. The checks fetch the systems and units anew.
    ASSERT_EQ(m_doc->OpenFromBytes(placed, QStringLiteral("p.vdz")), 1) << m_doc->GetLastFileError().toStdString();
    CSystem* back = Project().m_systems.at(0).get();
    ASSERT_EQ(back->GetIndoorBoxCount(), 1);
    CIndoorDevice* unit = back->GetIndoorBoxUnit(0);
    EXPECT_EQ(back->GetRoot()->GetChildren()->at(0), unit);
    EXPECT_EQ(unit->GetParent(), back->GetRoot());
    EXPECT_EQ(unit->IsPlaced(), 1);
    // The second system's unit was in its box and in no branch, so it must come back without a
    // parent.
    EXPECT_EQ(Project().m_systems.at(1)->GetIndoorBoxUnit(0)->GetParent(), nullptr);
}

TEST_F(ProjectFileFailureTest, AFailedSaveKeepsTheOldFileAndTheModifiedFlag)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("keep.vdz"));
    ASSERT_TRUE(WriteFile(path, QByteArray("old contents")));
    m_doc->SetModifiedFlag(1);
    // A folder that cannot be written keeps the temporary file from being made.
    QFile::setPermissions(dir.path(), QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    // Root may write in spite of the permission bits, so the bits alone do not prove that the save
    // will fail. A trial file decides whether the test can say anything.
    if (QFile(dir.filePath(QStringLiteral("probe"))).open(QIODevice::WriteOnly))
        GTEST_SKIP() << "the folder stays writable (running as root)";
    m_ui.messages.clear();
    EXPECT_EQ(m_doc->OnSaveDocument(path), 0);
    // Write permission is needed again so that QTemporaryDir can remove the folder's content at
    // the end.
    QFile::setPermissions(dir.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    EXPECT_EQ(ReadFile(path), QByteArray("old contents"));
    EXPECT_TRUE(m_doc->IsModified());
    EXPECT_EQ(m_ui.messages.size(), 1u);

    EXPECT_EQ(m_doc->OnSaveDocument(dir.filePath(QStringLiteral("no/such/folder/x.vdz"))), 0);
    EXPECT_TRUE(m_doc->IsModified());
}

// A document whose writing fails half-way, as a full disk or exhausted memory would.
class FailingDoc : public CQuorProjectDoc {
public:
    FailingDoc() : CQuorProjectDoc(NoCatalogue{}) {}
    int cause = 0; // 0 archive error, 1 out of memory
    // Writes the mark first, so some output exists when the error strikes. With cause 1 the
    // exception leaves before the archive error is reached.
    void Serialize(CArchive& ar) override
    {
        ar.Write("VDZ7", 4);
        if (cause == 1)
            throw CMemoryException();
        ar.Fail(CArchiveException::genericException);
    }
};

TEST_F(ProjectFileFailureTest, AnErrorWhileWritingKeepsTheOldFile)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("keep.vdz"));
    ASSERT_TRUE(WriteFile(path, QByteArray("old contents")));
    for (int cause : {0, 1}) {
        FailingDoc doc;
        doc.cause = cause;
        doc.SetModifiedFlag(1);
        m_ui.messages.clear();
        // Cleared in each pass, so after the loop the list holds what the out-of-memory pass
        // reported and nothing from the archive error.
        appErrors.clear();
        EXPECT_EQ(doc.OnSaveDocument(path), 0);
        EXPECT_EQ(ReadFile(path), QByteArray("old contents"));
        EXPECT_TRUE(doc.IsModified());
        // One report for each failed save, whichever of the two ways it takes: a message or an
        // application error.
        EXPECT_EQ(m_ui.messages.size() + appErrors.size(), 1u);
        EXPECT_EQ(doc.DoSave(path, 1), 0);
        EXPECT_EQ(ReadFile(path), QByteArray("old contents")); // the failed save deletes nothing
    }
    // Both entries come from the last pass, one from OnSaveDocument and one from DoSave.
    ASSERT_EQ(appErrors.size(), 2u);
    EXPECT_EQ(appErrors[0], kAppErrorOutOfMemory);
    // No temporary file may be left behind by the four failed saves.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("keep.vdz")});
}

// Notes the cursor shown while the project is written.
class CursorNotingDoc : public CQuorProjectDoc {
public:
    CursorNotingDoc() : CQuorProjectDoc(NoCatalogue{}) {}
    std::vector<int> shapes; // -1: no cursor of the program's own
    // Runs in the middle of the save, which is the moment the cursor matters. The mark alone is
    // enough content for the save to succeed.
    void Serialize(CArchive& ar) override
    {
        const QCursor* c = QGuiApplication::overrideCursor();
        shapes.push_back(c ? int(c->shape()) : -1);
        ar.Write("VDZ7", 4);
    }
};

TEST_F(ProjectFileFailureTest, TheWaitCursorShowsWhileAProjectIsWrittenOnEveryRouteToTheSave)
{
    QTemporaryDir dir;
    CursorNotingDoc doc;
    // Save As with a name, and the save prompt of a close or an open (no command runs there).
    EXPECT_EQ(doc.DoSave(dir.filePath(QStringLiteral("a.vdz")), 1), 1);
    // SaveModified asks only about a changed document. The first save gave it a path, so the
    // answer Yes leads to a save without a question for a name.
    doc.SetModifiedFlag(1);
    m_ui.QueueAnswer(kIdYes);
    EXPECT_EQ(doc.SaveModified(), 1);
    EXPECT_EQ(doc.shapes, (std::vector<int>{Qt::WaitCursor, Qt::WaitCursor}));
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr); // and it goes again
}

TEST(UniqueIdLoad, CounterContinuesAboveTheLargestIdRead)
{
    // The counter is shared by the whole process, so the ids are chosen relative to where it
    // stands now.
    const std::uint64_t start = CUniqueId::PeekCounter();
    CUniqueId high;
    high.SetValue(start + 1000);
    CUniqueId low;
    low.SetValue(start + 3);
    CArchive out;
    high.Serialize(out);
    low.Serialize(out);

    CUniqueId::BeginLoad();
    CArchive in(out.Data());
    CUniqueId a, b;
    // Taken after a and b exist, because constructing an id moves the counter as well.
    const std::uint64_t afterConstruct = CUniqueId::PeekCounter();
    a.Serialize(in);
    b.Serialize(in);
    EXPECT_EQ(CUniqueId::PeekCounter(), afterConstruct); // reading alone moves nothing
    CUniqueId::EndLoad();
    // The largest id read was start + 1000, so counting goes on at start + 1001. The lower id,
    // start + 3, plays no part, although it was read last.
    EXPECT_EQ(CUniqueId::PeekCounter(), start + 1001);
    CUniqueId next;
    EXPECT_EQ(next.Value(), start + 1001);

    // Ids count up through the negative values first: 5 comes after them all.
    CUniqueId::BeginLoad();
    CUniqueId five;
    five.SetValue(5);
    CArchive fiveOut;
    five.Serialize(fiveOut);
    CArchive fiveIn(fiveOut.Data());
    CUniqueId read;
    read.Serialize(fiveIn);
    CUniqueId::EndLoad();
    // In signed order 5 is above the negative ids handed out so far, so the counter jumps to 6.
    // This test does not put the counter back; what runs later in the process counts on from here.
    EXPECT_EQ(CUniqueId::PeekCounter(), 6u);

    // A failed read forgets what it saw.
    CUniqueId::BeginLoad();
    CArchive again(Bytes().dword(0).dword(0x90000000u).data());
    CUniqueId c;
    c.Serialize(again);
    // Noted after c is constructed and read, so the comparison shows the effect of ending the load
    // and nothing else.
    const std::uint64_t before = CUniqueId::PeekCounter();
    CUniqueId::EndLoad(false);
    EXPECT_EQ(CUniqueId::PeekCounter(), before);
}

// A property record of every schema: each reads its own fields and leaves
// the later ones at their defaults, the introducer lines at their default
// texts before schema 3; the word after the record is read as the next.
TEST(ProjectPropertyRecord, EverySchemaReadsItsOwnFields)
{
    const CProjectProperty fresh;
    for (UINT schema = 1; schema <= 4; ++schema) {
        SCOPED_TRACE(schema);
        Bytes b;
        b.newClass("CProjectProperty", schema).str("20150206").str("K-1").str("Cust A").str("c1").str("c2").i32(60);
        // Each schema appends fields to those of the one before, so the blocks build on each other
        // and the record grows without changing its start.
        if (schema >= 2)
            b.i32(0);
        if (schema >= 3)
            b.str("Intro 1").str("Intro 2").str("Cust B").str("c3").str("c4").str("c5").str("c6").i32(1);
        // The six CAD outputs. The first and last are 1 and those between are 0, so reading them
        // shifted or in the wrong order shows in outputs 1, 2 and 6.
        if (schema >= 4)
            b.i32(1).i32(0).i32(0).i32(0).i32(0).i32(1);
        // A mark behind the record. If the reader took one field too few, for instance the last
        // CAD output of schema 4, next would be that field's 1 instead.
        b.i32(0x5A5A5A5A);

        CArchive in(b.data());
        std::unique_ptr<CProjectProperty> p = in.ReadOwned<CProjectProperty>();
        ASSERT_TRUE(p);
        std::int32_t next = 0;
        in >> next;
        EXPECT_EQ(next, 0x5A5A5A5A);

        EXPECT_EQ(p->GetDate(), QStringLiteral("20150206"));
        EXPECT_EQ(p->GetContractNumber(), QStringLiteral("K-1"));
        EXPECT_EQ(p->m_customerName1, QStringLiteral("Cust A"));
        EXPECT_EQ(p->m_comment1, QStringLiteral("c1"));
        EXPECT_EQ(p->m_comment2, QStringLiteral("c2"));
        EXPECT_EQ(p->m_frequency, 60);
        EXPECT_EQ(p->m_refrigerant, schema >= 2 ? 0 : fresh.m_refrigerant);
        EXPECT_EQ(p->GetIntroducer1(), schema >= 3 ? QStringLiteral("Intro 1") : QString::fromLatin1(CProjectProperty::DefaultIntroducer1()));
        EXPECT_EQ(p->GetIntroducer2(), schema >= 3 ? QStringLiteral("Intro 2") : QStringLiteral("CORPORATION"));
        EXPECT_EQ(p->m_customerName2, schema >= 3 ? QStringLiteral("Cust B") : QString());
        EXPECT_EQ(p->m_comment3, schema >= 3 ? QStringLiteral("c3") : QString());
        EXPECT_EQ(p->m_comment6, schema >= 3 ? QStringLiteral("c6") : QString());
        EXPECT_EQ(p->m_lanConnection, schema >= 3 ? 1 : 0);
        EXPECT_EQ(p->GetCadOutput(1), schema >= 4 ? 1 : 0);
        EXPECT_EQ(p->GetCadOutput(2), 0);
        EXPECT_EQ(p->GetCadOutput(6), schema >= 4 ? 1 : 0);
    }
}

// A new system's UL flag is unset until a file settles it; the first save
// already stores it settled, without settling the running system.
TEST_F(ProjectRoundTripTest, NewProjectSavedOpenedAndSavedAgainKeepsItsBytes)
{
    LoadCatalogue(CatalogueText()
                      .Outdoor("K", "TAVK-P200")
                      .Indoor("K", "RONE-P36", 36)
                      .Indoor("Q3", "RONE-U36", 36, {}, "ITEM_IDU6", "1"));
    ASSERT_EQ(m_doc->OnNewDocument(), 1);
    BoxUnit(Project().GetCurrentSystem(), "RONE-P36");
    m_doc->AddNewSystem(QStringLiteral("Q3"), 1);
    BoxUnit(Project().GetCurrentSystem(), "RONE-U36");
    m_doc->AddNewSystem(QStringLiteral("K"), 1);
    // The first system's box holds RONE-P36 and gives 0, the second holds RONE-U36 and gives 1.
    // The third has an empty box, so its 0 comes from the tree.
    const int settled[] = {0, 1, 0}; // from the box's records, else from the tree
    ASSERT_EQ(Project().GetAllSystemCount(), 3);

    QTemporaryDir dir;
    const QString first = dir.filePath(QStringLiteral("a.vdz"));
    const QString second = dir.filePath(QStringLiteral("b.vdz"));
    ASSERT_EQ(m_doc->OnSaveDocument(first), 1);
    // -1 means unset. The file already holds the settled values, as the open below shows, but the
    // save must leave the running systems as they were.
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(Project().GetSystem(i)->GetUlFlag(), -1) << i;
    ASSERT_EQ(m_doc->OnOpenDocument(first), 1) << m_doc->GetLastFileError().toStdString();
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(Project().GetSystem(i)->GetUlFlag(), settled[i]) << i;
    ASSERT_EQ(m_doc->OnSaveDocument(second), 1);

    QByteArray a = ReadFile(first);
    QByteArray b = ReadFile(second);
    ASSERT_GT(a.size(), 20);
    EXPECT_NE(a.mid(16, 4), b.mid(16, 4));
    // The save counter aside, byte for byte.
    a.replace(16, 4, QByteArray(4, '\0'));
    b.replace(16, 4, QByteArray(4, '\0'));
    qsizetype diff = 0;
    // Bounded by both sizes, because a difference in size is reported further down without
    // stopping the test. It can start at 0 since the counter bytes were blanked in both arrays.
    while (diff < a.size() && diff < b.size() && a[diff] == b[diff])
        ++diff;
    EXPECT_EQ(a.size(), b.size());
    EXPECT_EQ(diff, a.size()) << "first difference at " << diff << ": " << a.mid(diff - 24, 48).toHex(' ').toStdString()
                              << " / " << b.mid(diff - 24, 48).toHex(' ').toStdString();
}

// Another copy of the program (another login), or another project window
// of this one, saved the file this one has open.
TEST_F(ProjectFileFailureTest, AFileChangedSinceThisCopyOpenedItIsNotReplacedUnasked)
{
    enum Change { kNone, kTouched, kRewritten, kSavedByAnotherProject };
    // otherKept tells whether the file at the original path equals the other content at the end.
    // In the unchanged and touched rows that content was not written to disk, so false is the
    // right answer there.
    const struct {
        const char* what;
        Change change;
        int answer; // 0: not asked
        bool saved;
        bool otherKept;
    } cases[] = {
        {"unchanged", kNone, 0, true, false},
        {"touched, same bytes", kTouched, 0, true, false},
        {"rewritten, replace", kRewritten, kIdYes, true, false},
        {"rewritten, another name", kRewritten, kIdNo, true, true},
        {"rewritten, cancel", kRewritten, kIdCancel, false, true},
        {"opened and saved by another project, cancel", kSavedByAnotherProject, kIdCancel, false, true},
        {"opened and saved by another project, replace", kSavedByAnotherProject, kIdYes, true, false},
    };
    for (const auto& c : cases) {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("shared.vdz"));
        const QString elsewhere = dir.filePath(QStringLiteral("mine.vdz"));
        ASSERT_EQ(m_doc->DoSave(path, 1), 1) << c.what;
        const QByteArray mine = ReadFile(path);
        QByteArray other("VDZ7 the other copy's work");
        if (c.change == kTouched) {
            QFile f(path);
            ASSERT_TRUE(f.open(QIODevice::ReadWrite));
            // The time moves an hour ahead while the bytes stay the same. No question may follow,
            // so a new time alone does not count as a change.
            ASSERT_TRUE(f.setFileTime(QDateTime::currentDateTimeUtc().addSecs(3600), QFileDevice::FileModificationTime));
        } else if (c.change == kRewritten) {
            ASSERT_TRUE(WriteFile(path, other));
        } else if (c.change == kSavedByAnotherProject) {
            // This document has to be the active one while it opens and saves. The fixture's
            // document is made active again before this block ends, because another is destroyed
            // there.
            CQuorProjectDoc another(CQuorProjectDoc::NoCatalogue{});
            m_app->SetActiveProjectDoc(&another);
            ASSERT_EQ(another.OnOpenDocument(path), 1) << c.what;
            ASSERT_EQ(another.DoSave(path, 1), 1) << c.what;
            m_app->SetActiveProjectDoc(m_doc.get());
            other = ReadFile(path);
            // Opening and saving changes no project data, yet the save raises the counter, which
            // is enough to make the bytes differ.
            ASSERT_NE(other, mine) << c.what; // the save counter moved
        }
        m_ui.messages.clear();
        if (c.answer)
            m_ui.QueueAnswer(c.answer);
        // Answers the request for a file name, which comes up in the row that answers No. It is
        // registered in each pass because it refers to the elsewhere of that pass, which is gone
        // afterwards.
        m_ui.OnDialog(kFileNameDialogId, [&](void* data) {
            static_cast<SFileNameRequest*>(data)->fileName = elsewhere;
            return int(kIdOk);
        });
        m_doc->SetModifiedFlag(1);
        EXPECT_EQ(m_doc->DoSave(m_doc->GetPathName(), 1), c.saved ? 1 : 0) << c.what;
        if (c.answer) {
            ASSERT_EQ(m_ui.messages.size(), 1u) << c.what;
            EXPECT_EQ(m_ui.messages[0].text,
                      path + QStringLiteral("\n\nThis project file was changed on disk after this copy of the program opened or "
                                            "last saved it, perhaps by another user or program.\n\nYes: replace the file "
                                            "with this project (the other changes are lost).\nNo: save this project under "
                                            "another name.\nCancel: do not save."))
                << c.what;
        } else {
            EXPECT_TRUE(m_ui.messages.empty()) << c.what;
        }
        EXPECT_EQ(ReadFile(path) == other, c.otherKept) << c.what;
        // The flag goes off in the rows that save, under either name, and stays on after Cancel.
        EXPECT_EQ(m_doc->IsModified(), !c.saved) << c.what;
        if (c.answer == kIdNo) {
            // Compared up to the counter at offset 16, which has moved on since the first save.
            EXPECT_EQ(ReadFile(elsewhere).left(16), mine.left(16)) << c.what;
            EXPECT_EQ(m_doc->GetPathName(), elsewhere) << c.what;
        }
    }
}

#ifdef Q_OS_UNIX
// A file whose name is no UTF-8 text (as the command line hands it over) is
// compared by the bytes of its name: when another program rewrote it, Save
// asks, and Cancel keeps the other program's content; unchanged, it saves
// without a word.
TEST_F(ProjectFileFailureTest, AChangedFileWhoseNameIsNotUtf8IsNotReplacedUnasked)
{
    QTemporaryDir dir;
    // A lone E9 byte is not valid UTF-8, so the name is built from bytes; a plain QString
    // conversion would not keep it.
    const QByteArray raw = QFile::encodeName(dir.path()) + "/caf\xe9.vdz";
    const QString name = FileNameFromArgument(raw.constData());
    // The system calls take the name's bytes as they stand, so the other program's write does not
    // depend on the name conversion that is being tested.
    auto rawWrite = [&raw](const QByteArray& bytes) {
        const int fd = ::open(raw.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        const bool ok = fd >= 0 && ::write(fd, bytes.constData(), size_t(bytes.size())) == bytes.size();
        if (fd >= 0)
            ::close(fd);
        return ok;
    };
    auto rawRead = [&raw] {
        QFile f;
        const int fd = ::open(raw.constData(), O_RDONLY);
        QByteArray bytes;
        // AutoCloseHandle makes QFile close the descriptor, which it otherwise leaves to whoever
        // opened it.
        if (fd >= 0 && f.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle))
            bytes = f.readAll();
        return bytes;
    };
    ASSERT_EQ(m_doc->DoSave(name, 1), 1);
    ASSERT_EQ(m_doc->OnOpenDocument(name), 1) << m_doc->GetLastFileError().toStdString();
    m_ui.messages.clear();
    m_doc->SetModifiedFlag(1);
    ASSERT_EQ(m_doc->DoSave(m_doc->GetPathName(), 1), 1);
    // The streamed text is evaluated when the check fails, so reading the first message does no
    // harm while the list is empty.
    EXPECT_TRUE(m_ui.messages.empty()) << m_ui.messages[0].text.toStdString();

    const QByteArray other("VDZ7 the other program's work");
    ASSERT_TRUE(rawWrite(other));
    m_ui.QueueAnswer(kIdCancel);
    m_doc->SetModifiedFlag(1);
    EXPECT_EQ(m_doc->DoSave(m_doc->GetPathName(), 1), 0);
    ASSERT_EQ(m_ui.messages.size(), 1u);
    EXPECT_TRUE(m_ui.messages[0].text.startsWith(name + QStringLiteral("\n\nThis project file was changed on disk")))
        << m_ui.messages[0].text.toStdString();
    EXPECT_EQ(rawRead(), other);
    EXPECT_TRUE(m_doc->IsModified());
    ::unlink(raw.constData());
}
#endif

// A project saved with no region may hold models of any region: it reopens
// where they are sold, and elsewhere the user is told how to open it.
TEST_F(ProjectFileFailureTest, AProjectSavedWithNoRegionReopensWhereItsModelsAreSold)
{
    // Sold in Europe (column 28) and Oceania (column 29) only.
    LoadCatalogue(CatalogueText().Indoor("K", "RONE-EO", 36, {{28, "1"}, {29, "1"}}));
    QTemporaryDir dir;
    const QString noRegion = dir.filePath(QStringLiteral("first-start.vdz"));
    const QString europe = dir.filePath(QStringLiteral("europe.vdz"));
    m_doc->OnNewDocument();
    BoxUnit(Project().GetCurrentSystem(), "RONE-EO");
    // No region has been chosen yet, so this file names none. The next save writes the same
    // project under Europe, and the two files are told apart below by the message that follows a
    // refusal.
    ASSERT_EQ(m_doc->OnSaveDocument(noRegion), 1);
    m_app->SetArea(QStringLiteral("Europe"));
    ASSERT_EQ(m_doc->OnSaveDocument(europe), 1);
    const QString unknown = QStringLiteral("File contains unknown model (RONE-EO) data. The project is not opened.");
    for (int area = 0; area < kSalesAreaCount; ++area) {
        const QString name = SalesRegionName(area);
        m_app->SetArea(name);
        m_ui.messages.clear();
        // The two regions with a filled column in the catalogue. The model is known there, so the
        // file opens without a message.
        if (area == kAreaEurope || area == kAreaOceania) {
            EXPECT_EQ(m_doc->OnOpenDocument(noRegion), 1) << name.toStdString();
            EXPECT_TRUE(m_ui.messages.empty()) << name.toStdString();
            continue;
        }
        EXPECT_EQ(m_doc->OnOpenDocument(noRegion), 0) << name.toStdString();
        ASSERT_EQ(m_ui.messages.size(), 2u) << name.toStdString();
        EXPECT_EQ(m_ui.messages[0].text, unknown);
        EXPECT_EQ(m_ui.messages[1].text,
                  QStringLiteral("This project was saved with no region chosen, and some of its models are not sold in \"")
                      + name
                      + QStringLiteral("\".\nTo open it, choose File > New Project, select under \"Region:\" the region "
                                       "its models are sold in, and press \"Open Project\"."));
        // Saved under a region, the file names it: no such advice.
        m_ui.messages.clear();
        EXPECT_EQ(m_doc->OnOpenDocument(europe), 0) << name.toStdString();
        ASSERT_EQ(m_ui.messages.size(), 1u) << name.toStdString();
        EXPECT_EQ(m_ui.messages[0].text, unknown);
    }
}

// A file opened where no region is chosen (a first start with a file named on
// the command line) and saved again keeps the region it was read with, so it
// reopens wherever it did before.
TEST_F(ProjectFileFailureTest, AFileSavedWhereNoRegionIsChosenKeepsItsOwn)
{
    LoadCatalogue(CatalogueText().Indoor("K", "RONE-EO", 36, {{28, "1"}, {29, "1"}}));
    QTemporaryDir dir;
    const QString europe = dir.filePath(QStringLiteral("europe.vdz"));
    const QString again = dir.filePath(QStringLiteral("again.vdz"));
    // The whole test rests on this: with a region chosen, the saves below would have that one to
    // write.
    ASSERT_EQ(m_app->GetAreaIndex(), kAreaNone);
    m_doc->OnNewDocument();
    BoxUnit(Project().GetCurrentSystem(), "RONE-EO");
    ASSERT_EQ(m_doc->OnSaveDocument(europe), 1);
    // "VDZ7", the sub-version, then the region's index as a little-endian int32.
    const auto areaOf = [](const QString& path) {
        QFile file(path);
        const QByteArray head = file.open(QIODevice::ReadOnly) ? file.read(12) : QByteArray();
        return head.size() < 12 ? -2
                                : std::int32_t(quint32(quint8(head[8])) | quint32(quint8(head[9])) << 8
                                               | quint32(quint8(head[10])) << 16 | quint32(quint8(head[11])) << 24);
    };
    ASSERT_EQ(areaOf(europe), kAreaNone);
    // The same file as saved where Europe is the region.
    {
        // ReadWrite keeps the existing content, and position 8 lies behind the mark and the
        // sub-version, so just the region word changes. The inner block closes the file before
        // areaOf reads it again.
        QFile file(europe);
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_TRUE(file.seek(8));
        ASSERT_EQ(file.write(QByteArray(4, '\0')), 4);
    }
    ASSERT_EQ(areaOf(europe), kAreaEurope);
    // Opened with no region chosen, the document still remembers index 0 from the file, and the
    // next save writes it.
    ASSERT_EQ(m_doc->OnOpenDocument(europe), 1);
    ASSERT_EQ(m_doc->OnSaveDocument(again), 1);
    EXPECT_EQ(areaOf(again), kAreaEurope);
    // A new project where no region is chosen has none of its own.
    m_doc->OnNewDocument();
    // Saved over the same path, so the region word must now go back from Europe to none: a new
    // document may not inherit the region of the file opened before it.
    ASSERT_EQ(m_doc->OnSaveDocument(again), 1);
    EXPECT_EQ(areaOf(again), kAreaNone);
}
