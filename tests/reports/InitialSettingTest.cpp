// The controllers' initial-setting data: the three files of a control
// system against hand-worked bytes, the folders of the export and its reports.
#include <optional>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "document/EcController.h"
#include "framework/ScriptedUi.h"
#include "reports/InitialSettingExporter.h"
#include "support/ControlNetworkFixture.h"
#include "support/Fixtures.h"
#include "support/FullDisk.h"

using namespace netfix;

namespace {

// A golden file that can't be opened fails the check but does not stop the test: readAll then
// gives an empty array, and the comparison that follows fails as well.
QByteArray Golden(const char* name)
{
    QFile f(FixturePath(QStringLiteral("reports/initial/") + QLatin1String(name)));
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << name;
    return f.readAll();
}

// A file that is missing or can't be opened reads as empty, without a failure of its own. A file
// that was not exported therefore shows up as a difference from its golden bytes.
QByteArray ReadFile(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Bytes are compared as spaced hex text so that a failed check prints something readable, zero
// bytes included.
std::string Hex(const QByteArray& b)
{
    return b.toHex(' ').toStdString();
}

class InitialSetting : public ControlNetworkTest {
public:
    void SetUp() override
    {
        ControlNetworkTest::SetUp();
        CGeneralSpecCatalogue* c = GetGeneralSpecCatalogue();
        // The lookup comes first so that a catalogue already holding the model is not given a
        // second entry. The same holds for R-SC8 below.
        if (!c->FindSystemControllerSpec(QStringLiteral("R-SC7")))
            c->AddSystemControllerSpec(std::make_unique<CSystemControllerSpec>(
                CCsvRow(",syscon,Controller,R-SC7,ITEM_SC7,50,,,50,50,1")));
        if (!c->FindSystemControllerSpec(QStringLiteral("R-SC8")))
            c->AddSystemControllerSpec(std::make_unique<CSystemControllerSpec>(
                CCsvRow(",syscon,Controller,R-SC8,ITEM_SC8,50,,,50,50,1")));
    }

    // The control system the golden files describe.
    void BuildReference()
    {
        P().SetName(QStringLiteral("CC"));
        CSystem* s = AddSystem("K", "K-O1");
        std::vector<CIndoorDevice*> units = Units(s->GetRoot(), 0, 2, "K-I");
        units[0]->SetAddress(0, 3);
        units[1]->SetAddress(0, 12);
        // Lobby is made before Office, and tests rely on that order: the first record of the group
        // table is Lobby's, and GetGroup(1) is Office.
        CGroup* lobby = Group("Lobby", {});
        lobby->AddRemoteController(Remote("A-RC10", 101));
        CGroup* office = Group("Office", {units[0], units[1]}, {"A-RC1"});
        office->AddSystemController(ListController("A-SC1", {200}));
        // R-SC7 is the controller that makes a control system worth exporting: without one it gets
        // no folder, whatever other controllers it has.
        m_head = ListController("R-SC7", {201});
        // Kinds 79 and 82 take no place in the group table.
        lobby->AddSystemController(m_head);
        lobby->AddSystemController(ListController("R-SC8", {202}));
        CAerwyn* alone = Aerwyn("", 5);
        office->SetInterlockedAerwyn(units[0], alone);
        office->SetInterlockedAerwyn(units[1], alone);
        Aerwyn("Office", 7);
    }

    // Set by BuildReference and null before it. The LAN test gives this controller an address and
    // puts it in the slots of an EC controller.
    CSystemController* m_head = nullptr;
    // Records the messages the export shows. Each test has its own, so the message counts start
    // from zero.
    CScriptedUi m_ui;
};

} // namespace

TEST_F(InitialSetting, TheThreeFilesOfAControlSystem)
{
    BuildReference();
    CInitialSettingExporter exporter;
    EXPECT_EQ(Hex(exporter.GroupTable(P())), Hex(Golden("Tag1+0")));
    // Lobby: its KE remote controller at 101 alone, then present.
    EXPECT_EQ(Hex(exporter.GroupTable(P()).mid(1, 5)), "65 fe fe fe fc");
    EXPECT_EQ(Hex(exporter.InterlockTable(P())), Hex(Golden("Tag5+0")));
    EXPECT_EQ(Hex(exporter.GroupNames(P())), Hex(Golden("CG_ML")));
    // The two report lists are filled while the files' bytes are built, so they are checked after
    // all three calls.
    EXPECT_TRUE(exporter.UnconvertibleLines().isEmpty());
    EXPECT_TRUE(exporter.CutLines().isEmpty());
}

TEST_F(InitialSetting, AnEmptyControlSystem)
{
    CInitialSettingExporter exporter;
    const QByteArray tag1 = exporter.GroupTable(P());
    // One leading byte and 50 records of 18 bytes: 1 + 50 x 18 = 901. The size is asserted because
    // the loop below cuts records out of the array.
    ASSERT_EQ(tag1.size(), 901);
    // An unused record: four controller places holding fe, ff where a present group has fc, ten
    // blanks for the name, then 00 63 00. The 63 is decimal 99, which stands for no group.
    QByteArray record = QByteArray::fromHex("fefefefeff") + QByteArray(10, ' ') + QByteArray::fromHex("006300");
    for (int k = 0; k < 50; ++k)
        EXPECT_EQ(Hex(tag1.mid(1 + 18 * k, 18)), Hex(record)) << k;
    const QByteArray tag5 = exporter.InterlockTable(P());
    // One leading byte and records of 20 bytes: 1 + 25 x 20 = 501.
    EXPECT_EQ(tag5.size(), 501);
    EXPECT_TRUE(exporter.GroupNames(P()).isEmpty());
}

TEST_F(InitialSetting, APackagedTuSystemEntersItsFirstPlacedUnitUnderTheOutdoorAddress)
{
    CSystem* s = AddSystem("TU", "T-VUV");
    // The outdoor unit and the indoor unit get different addresses, 9 and 20, so the table shows
    // which of the two was entered.
    s->GetRoot()->SetAddress(0, 9);
    CIndoorDevice* u = Unit(s->GetRoot(), 0, "T-I");
    u->SetAddress(0, 20);
    Group("Shop", {u});
    CInitialSettingExporter exporter;
    const QByteArray tag1 = exporter.GroupTable(P());
    // Byte 16 of record k holds the group of the unit at address k + 1, counted from 1. Address 9
    // is record 8, so the byte is at 1 + 144 + 16 = 161.
    EXPECT_EQ(quint8(tag1[1 + 18 * 8 + 16]), 1);   // address 9: group 1
    // Address 20 is record 19, byte 1 + 342 + 16 = 359. It keeps the 99 of an address without a
    // group.
    EXPECT_EQ(quint8(tag1[1 + 18 * 19 + 16]), 99); // the unit's own address is not entered
}

TEST_F(InitialSetting, OverflowsKeepTheFirstAndAreReported)
{
    P().SetName(QStringLiteral("CC"));
    CSystem* s = AddSystem("K", "K-O1");
    std::vector<CIndoorDevice*> units = Units(s->GetRoot(), 0, 18, "K-I");
    // The addresses run downwards, 40 to 23, so the ascending order expected below can only come
    // from sorting and not from the order of adding.
    for (int i = 0; i < 18; ++i)
        units[size_t(i)]->SetAddress(0, 40 - i);
    CGroup* g = Group("G", {});
    // Five controllers for four places: 101 to 104 are 65 to 68 in hex, and 105 is left out and
    // counted in the first cut line.
    for (int a : {101, 102, 103, 104, 105})
        g->AddRemoteController(Remote("A-RC10", a));
    CAerwyn* v = Aerwyn("", 2);
    for (CIndoorDevice* u : units) {
        g->AddIndoorUnit(u);
        g->SetInterlockedAerwyn(u, v);
    }
    CInitialSettingExporter exporter;
    EXPECT_EQ(Hex(exporter.GroupTable(P()).mid(1, 5)), "65 66 67 68 fc");
    // The group table must be built before this one, because the cut lines are checked in that
    // order.
    const QByteArray tag5 = exporter.InterlockTable(P());
    // Addresses 23..40 sorted; the first sixteen stay.
    QByteArray expected = QByteArray::fromHex("02");
    // Sixteen addresses, 23 to 38. Those left out are 39 and 40, the two units of the second cut
    // line. With the ventilation unit's address in front and three bytes behind, the record is 1 +
    // 16 + 3 = 20 bytes.
    for (int a = 23; a <= 38; ++a)
        expected.append(char(a));
    expected += QByteArray::fromHex("fe0000");
    EXPECT_EQ(Hex(tag5.mid(1, 20)), Hex(expected));
    // Asserted, since the next checks index into the list.
    ASSERT_EQ(exporter.CutLines().size(), 2);
    EXPECT_EQ(exporter.CutLines()[0].toStdString(),
              "CC : group G : 1 controller address(es) beyond the first four\n");
    EXPECT_EQ(exporter.CutLines()[1].toStdString(),
              "CC : ventilation unit 2 : 2 interlocked unit(s) beyond the first sixteen\n");
}

// A false result does not mean there is no output: a character outside the code page becomes a
// question mark, and an undefined byte becomes ef bf bd, the UTF-8 form of U+FFFD. An empty name
// also counts as not convertible.
TEST_F(InitialSetting, GroupNamesInUtf8)
{
    struct Case {
        QString name;
        bool convertible;
        QByteArray utf8;
    };
    const Case cases[] = {
        {QStringLiteral("Office"), true, "Office"},
        {QString(), false, ""},
        {QStringLiteral("Caf\u00e9 \u20ac"), true, "Caf\xc3\xa9 \xe2\x82\xac"},
        {QStringLiteral("\u03a9X"), false, "?X"},                  // not in the code page
        {QStringLiteral("A\u0081"), false, "A\xef\xbf\xbd"},        // a byte the page leaves undefined
    };
    for (const Case& c : cases) {
        QByteArray utf8;
        EXPECT_EQ(CInitialSettingExporter::ConvertToUtf8(c.name, &utf8), c.convertible) << c.name.toStdString();
        EXPECT_EQ(Hex(utf8), Hex(c.utf8)) << c.name.toStdString();
    }
}

TEST_F(InitialSetting, ALongNameIsCutAtAWholeCharacterAndKeepsItsLength)
{
    CSystem* s = AddSystem("K", "K-O1");
    CIndoorDevice* u = Unit(s->GetRoot(), 0, "K-I");
    // 59 ASCII bytes, then a two-byte character across the limit.
    const QString name = QString(59, QLatin1Char('a')) + QStringLiteral("\u00e9b");
    Group("", {u})->SetName(name);
    CInitialSettingExporter exporter;
    const QByteArray cg = exporter.GroupNames(P());
    // Three bytes in front of a name field of 60.
    ASSERT_EQ(cg.size(), 63);
    // The length byte gives the full 62 bytes of the name, not the 59 that were kept.
    EXPECT_EQ(quint8(cg[2]), 62);
    EXPECT_EQ(cg.mid(3, 59), QByteArray(59, 'a'));
    // The last byte of the field is padded with zero, as half a character would not be valid
    // UTF-8.
    EXPECT_EQ(cg[62], '\0');
}

// Each separator, reserved character or control character becomes one underscore. Names made of
// dots alone, or of nothing, become a single underscore, while "../up" keeps its dots because
// without the slash it is an ordinary name.
TEST_F(InitialSetting, FolderNamesStayInsideTheDestination)
{
    const struct {
        const char* in;
        const char* out;
    } cases[] = {
        {"Centralized Control1", "Centralized Control1"}, {"..", "_"}, {".", "_"}, {"", "_"},
        {"../up", ".._up"}, {"a\\b/c:d*e?f\"g<h>i|j", "a_b_c_d_e_f_g_h_i_j"}, {"tab\there", "tab_here"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CInitialSettingExporter::SafeFolderName(QString::fromLatin1(c.in)).toStdString(), c.out) << c.in;
}

TEST_F(InitialSetting, ExportWithoutLanWritesOneFolderPerControlSystemWithAHeadController)
{
    BuildReference();
    // This control system has no R-SC7, so the folder listing below must show CC alone.
    m_doc->AddControlSystem(QStringLiteral("No head"));
    QTemporaryDir dir;
    CInitialSettingExporter exporter;
    // The result 1 means that the export ran, not that files were written: it is also 1 when
    // nothing qualifies or when writing fails. The messages tell these cases apart.
    ASSERT_EQ(exporter.Export(dir.path(), m_doc.get()), 1);
    const QString setup = dir.path() + QStringLiteral("/CC/SetupData/");
    EXPECT_EQ(ReadFile(setup + QStringLiteral("Tag1+0")), Golden("Tag1+0"));
    EXPECT_EQ(ReadFile(setup + QStringLiteral("Tag5+0")), Golden("Tag5+0"));
    EXPECT_EQ(ReadFile(setup + QStringLiteral("CG_ML")), Golden("CG_ML"));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Dirs | QDir::NoDotAndDotDot), QStringList{QStringLiteral("CC")});
    // The completion names the folder it made in the one the user chose.
    ASSERT_EQ(m_ui.messages.size(), 1u);
    EXPECT_EQ(m_ui.messages[0].text, QStringLiteral("Output is completed.\nThe setting data is in the folder:\n\n")
                                         + QDir::toNativeSeparators(dir.path() + QStringLiteral("/CC")));
    EXPECT_EQ(m_ui.messages[0].style, unsigned(kMbIconInformation));
}

TEST_F(InitialSetting, ExportWithLanNamesFoldersByAddressAndWritesTheEcSlots)
{
    BuildReference();
    // The first part of the address sits in the top byte, and the parts are joined with
    // underscores after the control system's name.
    m_head->m_nIPAddress = (192u << 24) | (168u << 16) | (1u << 8) | 1u;
    P().SetName(QStringLiteral("Centralized Control1"));
    // With the LAN connection on, folder names carry the address and EC controllers get folders
    // too.
    m_doc->GetProjectProperty()->m_lanConnection = 1;
    CEcController* central = m_doc->AddEcController();
    central->m_nKind = 0;
    // The slash must become an underscore in the folder name, or it would open a subfolder.
    central->SetName(QStringLiteral("EC/1"));
    central->SetIpAddress((10u << 24) | 5);
    // The same controller fills three slots, so Ec1, Ec2 and Ec3 must each hold the same group
    // table.
    for (int i = 0; i < 3; ++i)
        central->AddSystemController(m_head);
    CEcController* expansion = m_doc->AddEcController();
    expansion->m_nKind = 1;
    expansion->SetName(QStringLiteral("Other"));
    QTemporaryDir dir;
    CInitialSettingExporter exporter;
    ASSERT_EQ(exporter.Export(dir.path(), m_doc.get()), 1);
    const QString own = dir.path() + QStringLiteral("/Centralized Control1_192_168_1_1/SetupData/");
    // The control system was renamed above and the golden bytes still match, so its name does not
    // enter this file.
    EXPECT_EQ(ReadFile(own + QStringLiteral("CG_ML")), Golden("CG_ML"));
    const QString ec = dir.path() + QStringLiteral("/EC_1_10_0_0_5/SetupData/");
    for (const char* slot : {"Ec1", "Ec2", "Ec3"})
        EXPECT_EQ(ReadFile(ec + QLatin1String(slot) + QStringLiteral("/Tag1+0")), Golden("Tag1+0")) << slot;
    // One folder for the control system and one for the EC controller of kind 0. The controller of
    // kind 1 gets none.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Dirs | QDir::NoDotAndDotDot).size(), 2);
}

// A null document or an empty path returns 0 and ends without a message, unlike an export that
// finds nothing to write.
TEST_F(InitialSetting, NothingWrittenWithoutADocumentOrFolder)
{
    QTemporaryDir dir;
    CInitialSettingExporter exporter;
    EXPECT_EQ(exporter.Export(dir.path(), nullptr), 0);
    EXPECT_TRUE(QDir(dir.path()).isEmpty());
    EXPECT_EQ(exporter.Export(QString(), m_doc.get()), 0);
    EXPECT_TRUE(m_ui.messages.empty());
}

TEST_F(InitialSetting, UnwrittenFoldersAreListed)
{
    BuildReference();
    QTemporaryDir dir;
    // A file where the control system's folder would go.
    QFile blocker(dir.path() + QStringLiteral("/CC"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    CInitialSettingExporter exporter;
    // The folder can't be made where a file has its name, yet the result is still 1. Only the
    // error message shows the failure.
    ASSERT_EQ(exporter.Export(dir.path(), m_doc.get()), 1);
    ASSERT_EQ(m_ui.messages.size(), 1u);
    EXPECT_EQ(m_ui.messages[0].style, unsigned(kMbIconError));
    EXPECT_TRUE(m_ui.messages[0].text.startsWith(QStringLiteral("The following folders or files could not be written:")));
    EXPECT_TRUE(m_ui.messages[0].text.contains(QStringLiteral("CC")));
}

TEST_F(InitialSetting, UnconvertibleNamesFollowTheCompletion)
{
    BuildReference();
    // Omega is not in the code page. The export still completes with the information style, and
    // the message quotes the name as the user typed it, not with the question mark.
    P().GetGroup(1)->SetName(QStringLiteral("\u03a9ffice"));
    QTemporaryDir dir;
    CInitialSettingExporter exporter;
    ASSERT_EQ(exporter.Export(dir.path(), m_doc.get()), 1);
    ASSERT_EQ(m_ui.messages.size(), 1u);
    EXPECT_EQ(m_ui.messages[0].text, QStringLiteral("Output is completed.\nThe setting data is in the folder:\n\n")
                                         + QDir::toNativeSeparators(dir.path() + QStringLiteral("/CC"))
                                         + QStringLiteral("\nThe following groups could't be converted "
                                                          "to UTF-8.\n\nCC : \u03a9ffice\n"));
    EXPECT_EQ(m_ui.messages[0].style, unsigned(kMbIconInformation));
}

// Names are compared after their characters are replaced and without regard to case. The first
// keeps the plain name and later ones take the next free number: A_B clashes with a_b, 2 and 3 are
// taken, so it becomes A_B_4.
TEST_F(InitialSetting, NamesThatMakeOneFolderNameGetASuffixEach)
{
    const char* names[] = {"a/b", "a_b", "a:b", "..", ".", "*", "A_B"};
    for (size_t i = 0; i < std::size(names); ++i) {
        // The document starts with one control system, which takes the first name. The others are
        // added, and each needs its own R-SC7 to be exported.
        if (i == 0)
            P().SetName(QString::fromLatin1(names[i]));
        else
            m_doc->AddControlSystem(QString::fromLatin1(names[i]));
        // The group carries the control system's unaltered name, so every CG_ML differs and a
        // folder holding another system's data would be noticed.
        Group(names[i], {});
        ListController("R-SC7", {201});
    }
    QTemporaryDir dir;
    CInitialSettingExporter exporter;
    ASSERT_EQ(exporter.Export(dir.path(), m_doc.get()), 1);
    // In order of the control systems; a name told apart only by case is one folder too.
    const QStringList expected = {"a_b", "a_b_2", "a_b_3", "_", "__2", "__3", "A_B_4"};
    // Both lists are sorted before comparing, because the order of a folder listing differs from
    // that of the control systems. The loop below checks which folder belongs to which system.
    QStringList found = QDir(dir.path()).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    QStringList sorted = expected;
    sorted.sort();
    found.sort();
    EXPECT_EQ(found, sorted);
    for (int i = 0; i < expected.size(); ++i) {
        // A fresh exporter for each control system, so nothing gathered for an earlier one can
        // play a part.
        CInitialSettingExporter one;
        const QByteArray bytes = one.GroupNames(*m_doc->GetProject(i));
        EXPECT_EQ(ReadFile(dir.path() + QLatin1Char('/') + expected[i] + QStringLiteral("/SetupData/CG_ML")), bytes)
            << expected[i].toStdString();
    }
    // The message lists the folders in the order of the control systems, one per line, and says
    // "folders" when there are several.
    QStringList made;
    for (const QString& name : expected)
        made.append(QDir::toNativeSeparators(dir.path() + QLatin1Char('/') + name));
    ASSERT_EQ(m_ui.messages.size(), 1u);
    EXPECT_EQ(m_ui.messages[0].text, QStringLiteral("Output is completed.\nThe setting data is in the folders:\n\n")
                                         + made.join(QLatin1Char('\n')));
}

TEST_F(InitialSetting, NothingToWriteIsToldAsSuch)
{
    P().SetName(QStringLiteral("No head"));
    // A controller of another model, so the control system is not empty but still has nothing to
    // export.
    ListController("A-SC1", {200});
    QTemporaryDir dir;
    CInitialSettingExporter exporter;
    ASSERT_EQ(exporter.Export(dir.path(), m_doc.get()), 1);
    EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Dirs | QDir::Files | QDir::NoDotAndDotDot).isEmpty());
    ASSERT_EQ(m_ui.messages.size(), 1u);
    EXPECT_EQ(m_ui.messages[0].text.toStdString(),
              "Nothing was written: no centralized control system has a DI-150R, the controller this data sets up.");
    EXPECT_EQ(m_ui.messages[0].style, unsigned(kMbIconInformation));
}

TEST_F(InitialSetting, AFullDiskIsNamedAndThePreviousFilesStay)
{
    BuildReference();
    // Full at the first byte, and full only at the last flush of files the
    // write buffer holds whole.
    for (int lastFlush = 0; lastFlush < 2; ++lastFlush) {
        if (lastFlush && !tess_support::FullAtFlushFile::Available())
            continue;
        // Messages of the first pass would otherwise be counted in the second.
        m_ui.messages.clear();
        QTemporaryDir dir;
        const QString setup = dir.path() + QStringLiteral("/CC/SetupData/");
        ASSERT_TRUE(QDir().mkpath(setup));
        for (const char* name : {"Tag1+0", "Tag5+0", "CG_ML"}) {
            // The file is closed at the end of each turn, so the old content is on disk before the
            // disk is made to look full.
            QFile f(setup + QLatin1String(name));
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write("previous");
        }
        {
            // Only one of the two is set in each pass. The block ends the full-disk state before
            // the files are read back.
            std::optional<tess_support::ScopedFullDisk> first;
            std::optional<tess_support::ScopedFullAtFlush> last;
            if (lastFlush)
                last.emplace();
            else
                first.emplace();
            CInitialSettingExporter exporter;
            ASSERT_EQ(exporter.Export(dir.path(), m_doc.get()), 1);
        }
        // The old content can only survive if the export does not truncate a file before its new
        // data is completely written.
        for (const char* name : {"Tag1+0", "Tag5+0", "CG_ML"})
            EXPECT_EQ(ReadFile(setup + QLatin1String(name)), QByteArray("previous")) << name << lastFlush;
        ASSERT_EQ(m_ui.messages.size(), 1u);
        EXPECT_EQ(m_ui.messages[0].style, unsigned(kMbIconError));
        const QString native = QDir::toNativeSeparators(setup);
        // One failed file does not stop the next: all three are tried, and each is listed with its
        // path and cause.
        EXPECT_EQ(m_ui.messages[0].text,
                  QStringLiteral("The following folders or files could not be written:\n\n") + native +
                      QStringLiteral("Tag1+0: The disk is full.\n") + native + QStringLiteral("Tag5+0: The disk is full.\n") +
                      native + QStringLiteral("CG_ML: The disk is full."))
            << lastFlush;
    }
}
