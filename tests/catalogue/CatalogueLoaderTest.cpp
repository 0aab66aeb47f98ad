/*
 * Checks the catalogue loader by encrypting the plain fixtures into a temporary folder, loading
 * that folder and comparing the result with the same text given straight to the parsers.
 * CatalogueFolder keeps the data files and the key file in step, so a test starts from a sound
 * folder and then spoils one thing in it. LoadInto turns the loader's exit request into a number,
 * and Contents flattens the loaded records into lines that can be compared. Other tests feed the
 * parsers text directly, look records up through the application object, or load a reference
 * catalogue when one lies beside the test program.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include "CatalogueTestSupport.h"
#include "services/QuorPipingApp.h"
#include "catalogue/CatalogueLookup.h"
#include "catalogue/OutDoorSpec.h"
#include "framework/QuorPaths.h"
#include "framework/ScriptedUi.h"
#include "framework/crypto/CatalogueCrypto.h"
#include "catalogue/ItemKind.h"
#include "support/Fixtures.h"

namespace {
// Hex text of the key, 64 digits for 32 bytes; the initialisation vector below has 32 digits for
// 16 bytes. They encrypt nothing but the files these tests write.
const QByteArray kKeyHex = "00112233445566778899aabbccddeeff00112233445566778899aabbccddeeff";
const QByteArray kIvHex = "0f0e0d0c0b0a09080706050403020100";

// The ASSERT ends only this function, so after a failed open the caller runs on and the test is
// merely marked as failed. The file is closed when f goes out of scope, before any loader reads
// it.
void WriteFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// A program folder with the fixture catalogue encrypted under a key of its own.
class CatalogueFolder {
public:
    CatalogueFolder()
    {
        // The key must be parsed before the first WriteEncrypted, which encrypts with m_key and
        // adds to it. EXPECT is used because a constructor cannot hold an ASSERT, which returns
        // from its function.
        EXPECT_TRUE(ParseCatalogueKey(kKeyHex + "\n" + kIvHex + "\n", &m_key));
        WriteFile(Path("catalogue.key"), kKeyHex + "\r\n" + kIvHex + "\r\n");
        // Each pass also rewrites catalogue.key, so after the loop it names all five encrypted
        // files.
        for (const char* name : {"csvdata", "iuou_spec", "vuv_multi", "siz_iurcmap", "tavnbranchbox"})
            WriteEncrypted(QStringLiteral("ENC_%1.csv").arg(QLatin1String(name)),
                           ReadFixture((std::string(name) + ".csv").c_str()));
        // The two side files stay in plain text and get no digest in the key file, so a test can
        // remove them without upsetting the check of the others.
        WriteFile(Path("nonrelease.txt"), ReadFixture("nonrelease.txt"));
        WriteFile(Path("ikeilist.csv"), ReadFixture("ikeilist.csv"));
    }

    QString Path(const char* name) const { return m_dir.filePath(QLatin1String(name)); }
    QString Folder() const { return m_dir.path(); }
    // As the build does: the key file names each file with its head's digest.
    void WriteEncrypted(const QString& name, const QByteArray& plain)
    {
        QByteArray cipher;
        ASSERT_TRUE(EncryptCatalogueBytes(plain, m_key, &cipher));
        WriteFile(m_dir.filePath(name), cipher);
        // The digest is taken from the plain text, not the cipher. Writing a name a second time
        // replaces its digest, which lets a test swap in other content that still passes as
        // genuine; the key file has to be written after this step.
        m_key.heads.insert(name, CatalogueHeadDigest(plain));
        WriteFile(Path("catalogue.key"), CatalogueKeyText(m_key));
    }
    void FlipIvBitInKeyFile()
    {
        // Works on a copy, so m_key still matches the files already encrypted and only the key
        // file on disk is off by a bit. The flipped bit shows up in the first plain byte: 'K' is
        // 0x4B and becomes 0x4A, 'J'.
        CatalogueKey off = m_key;
        off.iv[0] = char(off.iv[0] ^ 0x01);
        WriteFile(Path("catalogue.key"), CatalogueKeyText(off));
    }
    void Remove(const char* name) { QFile::remove(Path(name)); }

private:
    // Deletes the folder with this object, so a CatalogueFolder must outlive every load that reads
    // from it.
    QTemporaryDir m_dir;
    // Gathers the head digests as files are written; the key file is always written out from the
    // whole of it, never patched.
    CatalogueKey m_key;
};

// Loads and answers the exit code (-1 when the loader returned).
int LoadInto(CatalogueContainers& c, const QString& folder, CScriptedUi& ui)
{
    // A failing load leaves by throwing CExitRequest, and whatever was parsed before that stays in
    // c. The function does not touch ui; the callers read its messages afterwards.
    try {
        LoadCatalogue(c.Set(), folder);
    } catch (const CExitRequest& e) {
        return e.m_code;
    }
    return -1;
}

// What a load gave, a line a record in each list's order.
QStringList Contents(const CatalogueContainers& c)
{
    // Two loads are equal when these lines are equal in content and order. Device records,
    // controls, packaged units and indoor/outdoor sets are written out field by field, while the
    // last line compares the remaining containers by their counts alone.
    QStringList out;
    const auto device = [](const CDeviceSpec* s) {
        QStringList f{s->m_series,
                      s->m_typeName,
                      s->m_modelName,
                      s->m_itemKey,
                      s->m_frequency,
                      s->m_refrigerant,
                      s->m_ulFlag,
                      QString::number(s->GetSpecKind()),
                      QString::number(s->GetAddressCount())};
        // The flags of all 18 areas go into the line, so a record offered in the wrong area makes
        // the comparison fail.
        for (int a = 0; a < 18; ++a)
            f << QString::number(s->GetAreaFlag(a));
        // The kind must be checked before the cast, since only outdoor records are COutDoorSpec.
        // One element of each of the two arrays stands as a sample for the rest.
        if (s->GetSpecKind() == kSpecOutdoor) {
            const auto* o = static_cast<const COutDoorSpec*>(s);
            f << QString::number(o->m_capacity) << QString::number(o->m_released) << QString::number(o->m_values135[1])
              << o->m_texts126[1];
        }
        return f.join(QLatin1Char('|'));
    };
    // Walks the four lists of refrigerant 3 and 0 at 50 and 60 Hz. The heading line keeps a record
    // that moved from one list to the next from going unnoticed.
    for (int r : {3, 0})
        for (int hz : {50, 60}) {
            out << QStringLiteral("list %1/%2").arg(r).arg(hz);
            for (const CDeviceSpec* s : *c.devices.GetList(r, hz))
                out << device(s);
        }
    const auto general = [](const CGeneralSpec* g) {
        return g->GetModelName() + QLatin1Char('|') + QString::number(g->IsReleased());
    };
    for (int i = 0; i < c.general.GetAerwynCount(); ++i)
        out << general(c.general.GetAerwyn(i));
    for (int i = 0; i < c.general.GetSystemControllerCount(); ++i)
        out << general(c.general.GetSystemController(i));
    for (int i = 0; i < c.general.GetRemoteControllerCount(); ++i)
        out << general(c.general.GetRemoteController(i));
    for (int i = 0; i < c.general.GetPiAiDidoCount(); ++i)
        out << general(c.general.GetPiAiDido(i));
    for (int i = 0; i < c.packaged.GetCount(); ++i)
        out << c.packaged.GetAt(i)->m_modelName + QLatin1Char('|') + QString::number(c.packaged.GetAt(i)->m_released);
    for (int i = 0; i < c.iuou.GetCount(); ++i) {
        const CIuOuSetSpec* r = c.iuou.GetAt(i);
        QStringList f{r->m_series, r->m_outdoorModel, r->m_indoorType, r->m_indoorModel, QString::number(r->m_code)};
        for (int flag : r->m_areaFlags)
            f << QString::number(flag);
        out << f.join(QLatin1Char('|'));
    }
    out << QStringLiteral("counts %1 %2 %3 %4 %5")
               .arg(c.vuv.GetSpecCount())
               .arg(c.vuv.GetChartCount())
               .arg(c.rcMap.GetCount())
               .arg(c.seriesMix.size())
               .arg(c.pipes.GetCount());
    return out;
}

// Counts the lines whose second field is exactly key, as an independent check on the parser:
// "K,outdoor,OD1" counts for "outdoor". A line with fewer than two fields gives an empty value and
// is not counted. Trimming drops the carriage return when the key ends the line. Unlike the
// parser, it tells upper from lower case and knows nothing of quotes.
int CountRows(const QByteArray& text, const char* key)
{
    int n = 0;
    for (const QByteArray& line : text.split('\n'))
        n += line.split(',').value(1).trimmed() == key;
    return n;
}
} // namespace

// Equality with the plain parse alone would also hold if both sides came out empty, so the counts
// are pinned as well. A row added to a fixture needs its number changed here.
TEST(CatalogueLoader, LoadsTheEncryptedFixtureLikeItsPlainText)
{
    CatalogueFolder folder;
    CScriptedUi ui;
    CatalogueContainers loaded;
    EXPECT_EQ(LoadInto(loaded, folder.Folder(), ui), -1);
    EXPECT_TRUE(ui.messages.empty());

    CatalogueContainers plain;
    plain.ParseFixtures();
    EXPECT_EQ(Contents(loaded), Contents(plain));
    EXPECT_EQ(loaded.devices.GetRecordCount(), plain.devices.GetRecordCount());
    EXPECT_EQ(loaded.devices.GetRecordCount(), 26);
    EXPECT_EQ(loaded.general.GetRemoteControllerCount(), 4);
    EXPECT_EQ(loaded.general.GetAerwynCount(), 3);
    EXPECT_EQ(loaded.general.GetSystemControllerCount(), 1);
    EXPECT_EQ(loaded.general.GetPiAiDidoCount(), 1);
    EXPECT_EQ(loaded.packaged.GetCount(), 3);
    EXPECT_EQ(loaded.iuou.GetCount(), 5);
    EXPECT_EQ(loaded.vuv.GetSpecCount(), 4);
    EXPECT_EQ(loaded.vuv.GetChartCount(), 2);
    EXPECT_EQ(loaded.rcMap.GetCount(), 3);
    EXPECT_EQ(loaded.seriesMix.size(), 3u);
    EXPECT_EQ(loaded.pipes.GetCount(), 5);
    // The non-release list reached all three catalogues.
    EXPECT_EQ(static_cast<const COutDoorSpec*>(loaded.devices.FindByModel("TAVK-P200B"))->m_released, 0);
    EXPECT_EQ(loaded.general.FindAerwynSpec("AW-500X")->IsReleased(), 0);
    EXPECT_EQ(loaded.packaged.FindByModel("LFD-P250")->m_released, 0);
}

// A catalogue file of every size, up to several hundred kilobytes, loads as
// its plain text parses.
TEST(CatalogueLoader, FilesOfEverySizeLoadLikeTheirPlainText)
{
    const QByteArray fixture = ReadFixture("csvdata.csv");
    ASSERT_FALSE(fixture.isEmpty());
    for (const int copies : {1, 17, 18, 40}) {
        QByteArray text;
        // The added line end keeps the last row of one copy from running into the first row of the
        // next.
        for (int i = 0; i < copies; ++i)
            text += fixture + "\n";
        CatalogueFolder folder;
        // Replaces the single copy written by the constructor, together with its digest in the key
        // file.
        folder.WriteEncrypted(QStringLiteral("ENC_csvdata.csv"), text);
        CScriptedUi ui;
        CatalogueContainers loaded;
        ASSERT_EQ(LoadInto(loaded, folder.Folder(), ui), -1) << copies;
        EXPECT_TRUE(ui.messages.empty());

        CatalogueContainers plain;
        // ParseFixtures would read just one copy, so the plain side is built by hand here, with
        // the other files taken unchanged from the fixtures.
        ParseDeviceCatalogueText(ViewOf(text), plain.Set());
        ParseIuOuSetText(ViewOf(ReadFixture("iuou_spec.csv")), plain.iuou);
        ParseVuvMultiText(ViewOf(ReadFixture("vuv_multi.csv")), plain.vuv);
        ParseSizUsableRCText(ViewOf(ReadFixture("siz_iurcmap.csv")), plain.rcMap);
        ParseSeriesMixedText(ViewOf(ReadFixture("tavnbranchbox.csv")), plain.seriesMix);
        // Comes after the device text is parsed, because it marks records that are already in the
        // containers.
        ApplyNonReleaseList(ParseNonReleaseText(ViewOf(ReadFixture("nonrelease.txt"))), plain.Set());
        plain.pipes.Load(folder.Path("ikeilist.csv"));
        EXPECT_EQ(Contents(loaded), Contents(plain)) << copies;
        // Repeated rows are kept as records of their own, not merged: 40 copies give 26 * 40 =
        // 1040. The header line repeated in each copy adds none.
        EXPECT_EQ(loaded.devices.GetRecordCount(), 26 * copies);
    }
}

// Without the non-release list TAVK-P200B keeps its released mark of 1, where the full folder
// gives 0, and without the pipe list there are simply no pipes.
TEST(CatalogueLoader, MissingSideFilesArePassedOverSilently)
{
    CatalogueFolder folder;
    folder.Remove("nonrelease.txt");
    folder.Remove("ikeilist.csv");
    CScriptedUi ui;
    CatalogueContainers c;
    EXPECT_EQ(LoadInto(c, folder.Folder(), ui), -1);
    EXPECT_TRUE(ui.messages.empty());
    EXPECT_EQ(static_cast<const COutDoorSpec*>(c.devices.FindByModel("TAVK-P200B"))->m_released, 1);
    EXPECT_EQ(c.pipes.GetCount(), 0);
}

TEST(CatalogueLoader, UnreadableFilesEndTheProgramWithTheirMessage)
{
    // One way to spoil a sound folder and the message it must lead to. A null file means that the
    // message names no path.
    struct Case {
        const char* what;
        std::function<void(CatalogueFolder&)> spoil;
        QString text; // "%s" stands for the native path of the file
        const char* file;
    };
    const QString notFound = QStringLiteral("FileNotFound Error\n\n%s");
    const QString decrypt = QStringLiteral("Failed to decrypt.");
    const Case cases[] = {
        {"missing second file", [](CatalogueFolder& f) { f.Remove("ENC_iuou_spec.csv"); }, notFound, "ENC_iuou_spec.csv"},
        {"missing first file", [](CatalogueFolder& f) { f.Remove("ENC_csvdata.csv"); }, notFound, "ENC_csvdata.csv"},
        {"folder in its place",
         [](CatalogueFolder& f) {
             // A folder of the same name exists but cannot be opened as a file, which must be told
             // apart from a missing file.
             f.Remove("ENC_vuv_multi.csv");
             QDir().mkdir(f.Path("ENC_vuv_multi.csv"));
         },
         QStringLiteral("AccessDenied Error\n\n%s"), "ENC_vuv_multi.csv"},
        {"missing key file", [](CatalogueFolder& f) { f.Remove("catalogue.key"); }, decrypt, nullptr},
        {"malformed key file", [](CatalogueFolder& f) { WriteFile(f.Path("catalogue.key"), "0011\n"); }, decrypt, nullptr},
        {"empty encrypted file", [](CatalogueFolder& f) { WriteFile(f.Path("ENC_tavnbranchbox.csv"), ""); }, decrypt, nullptr},
        {"truncated cipher",
         [](CatalogueFolder& f) {
             // One byte short, the cipher is no longer a whole number of 16-byte blocks.
             QFile file(f.Path("ENC_siz_iurcmap.csv"));
             file.open(QIODevice::ReadWrite);
             file.resize(file.size() - 1);
         },
         decrypt, nullptr},
        {"plain text in place of cipher",
         [](CatalogueFolder& f) { WriteFile(f.Path("ENC_csvdata.csv"), QByteArray(64, 'K')); }, decrypt, nullptr},
        // Only the first block garbles: the padding is sound, the first record is not.
        {"another initialisation vector",
         [](CatalogueFolder& f) {
             CatalogueKey other;
             // Same key, different vector, and written with WriteFile so that the key file keeps
             // its own vector and digest. The end of the file still decrypts properly, which
             // leaves the digest of the head to catch the change.
             ASSERT_TRUE(ParseCatalogueKey(kKeyHex + "\n" + "8e41d2c7a95b3f06e1d47c28b9a05f3d", &other));
             QByteArray cipher;
             ASSERT_TRUE(EncryptCatalogueBytes(ReadFixture("csvdata.csv"), other, &cipher));
             WriteFile(f.Path("ENC_csvdata.csv"), cipher);
         },
         decrypt, nullptr},
        // "K," of the first record turns into "J,": text still, a record lost.
        {"the key file's IV one bit off", [](CatalogueFolder& f) { f.FlipIvBitInKeyFile(); }, decrypt, nullptr},
        {"undecryptable file before a missing one",
         [](CatalogueFolder& f) {
             // ENC_vuv_multi.csv is read before ENC_siz_iurcmap.csv, so its decryption failure is
             // the one reported and the missing file is never reached.
             WriteFile(f.Path("ENC_vuv_multi.csv"), QByteArray(64, 'K'));
             f.Remove("ENC_siz_iurcmap.csv");
         },
         decrypt, nullptr},
    };
    for (const Case& k : cases) {
        // Each case gets a fresh folder, so one case's damage cannot reach the next.
        CatalogueFolder folder;
        k.spoil(folder);
        CScriptedUi ui;
        CatalogueContainers c;
        EXPECT_EQ(LoadInto(c, folder.Folder(), ui), 1) << k.what;
        ASSERT_EQ(ui.messages.size(), 1u) << k.what;
        QString text = k.text;
        if (k.file)
            text.replace(QLatin1String("%s"), QDir::toNativeSeparators(folder.Path(k.file)));
        EXPECT_EQ(ui.messages[0].text, text) << k.what;
        // Masks out the other bits of the style, such as the buttons, and compares the icon alone.
        EXPECT_EQ(ui.messages[0].style & kMbIconMask, unsigned(kMbIconError)) << k.what;
    }

    // The files before the failing one are loaded, the ones after it are not.
    {
        CatalogueFolder folder;
        // Goes through WriteEncrypted, so its digest matches and it loads; its single short row
        // still makes one record, against the four of the fixture. That count of 1 shows the
        // replaced file was parsed before the next one failed.
        folder.WriteEncrypted(QStringLiteral("ENC_vuv_multi.csv"), "spec,broken\r\n");
        folder.Remove("ENC_siz_iurcmap.csv");
        CScriptedUi ui;
        CatalogueContainers c;
        EXPECT_EQ(LoadInto(c, folder.Folder(), ui), 1);
        ASSERT_EQ(ui.messages.size(), 1u);
        EXPECT_TRUE(ui.messages[0].text.startsWith(QLatin1String("FileNotFound Error")));
        EXPECT_EQ(c.devices.GetRecordCount(), 26);
        EXPECT_EQ(c.iuou.GetCount(), 5);
        EXPECT_EQ(c.vuv.GetSpecCount(), 1);
        EXPECT_EQ(c.rcMap.GetCount(), 0);
        EXPECT_EQ(c.seriesMix.size(), 0u);
    }
}

// A missing folder gets a different message from a missing file, and it names the first file the
// loader asks for.
TEST(CatalogueLoader, AMissingFolderIsABadPath)
{
    QTemporaryDir dir;
    const QString folder = dir.filePath(QStringLiteral("gone"));
    CScriptedUi ui;
    CatalogueContainers c;
    EXPECT_EQ(LoadInto(c, folder, ui), 1);
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].text,
              QStringLiteral("BadPath Error\n\n") + QDir::toNativeSeparators(folder + QStringLiteral("/ENC_csvdata.csv")));
}

TEST(CatalogueLoader, ParsersTakeAnyBytes)
{
    // Random bytes, random catalogue-like lines, extreme numbers: no crash.
    QRandomGenerator rng(20240501);
    const char alphabet[] = "outdoor,indoor,branch,remcon,spec,chart,\"\r\n0123456789-.eE+ \0\xff";
    for (int round = 0; round < 300; ++round) {
        std::string text;
        const int n = int(rng.bounded(2000));
        // Odd rounds take any byte, even rounds draw from the alphabet, which yields text closer
        // to real rows. The alphabet holds a null byte, so its length comes from sizeof, less one
        // for the closing null, and not from strlen. A length of 0 can come up too, which tries
        // empty text.
        for (int i = 0; i < n; ++i)
            text += round % 2 ? char(rng.bounded(256)) : alphabet[rng.bounded(int(sizeof alphabet - 1))];
        CatalogueContainers c;
        ParseDeviceCatalogueText(text, c.Set());
        ParseIuOuSetText(text, c.iuou);
        ParseVuvMultiText(text, c.vuv);
        ParseSizUsableRCText(text, c.rcMap);
        ParseSeriesMixedText(text, c.seriesMix);
        ApplyNonReleaseList(ParseNonReleaseText(text), c.Set());
        c.pipes.LoadText(QByteArray::fromStdString(text));
        // Looks up each model that got into this list, so that records made from garbage are also
        // used, not just stored.
        for (const CDeviceSpec* s : *c.devices.GetList(3, 50))
            (void)c.devices.FindByModel(s->m_modelName);
    }
}

TEST(CatalogueLoader, KeysMatchInAnyCaseAndLineEndsDoNotChangeRecords)
{
    const std::string rows[] = {
        "K,outdoor,OD1,A1,ITEM_ODU1,50,3,0,1,0,100",
        "K,OUTDOOR,OD1,A2,ITEM_ODU1,50,3,0,1,0,100",
        "K,Outdoor,OD1,A3,ITEM_ODU1,50,3,0,1,0,100",
    };
    for (const char* end : {"\r\n", "\n"}) {
        // The header always ends in CRLF and yields no record; only the line ends of the rows
        // vary.
        std::string text = "header,line\r\n";
        for (const auto& r : rows)
            text += r + end;
        CatalogueContainers c;
        ParseDeviceCatalogueText(text, c.Set());
        EXPECT_EQ(c.devices.GetRecordCount(), 3) << end;
        // A bare LF keeps the last character of the line.
        EXPECT_EQ(static_cast<const COutDoorSpec*>(c.devices.FindByModel("A3"))->m_capacity, 100) << end;
    }
    // Key-less files: the final line end adds no record of empty texts.
    CIuOuSetSpecList iuou;
    // Two rows, each with a line end, must give 2 records and not a third, empty one.
    ParseIuOuSetText("K,O,T,I,1\r\nK,O,T,J,1\r\n", iuou);
    EXPECT_EQ(iuou.GetCount(), 2);
    CSeriesMixedSpecList mix;
    ParseSeriesMixedText("M,1,2,3,4", mix); // no line end at all: one record
    EXPECT_EQ(mix.size(), 1u);
}

TEST(CatalogueLoader, ApplicationObjectWrappers)
{
    // QuorApp() must answer this object, since the look-ups further down take no catalogue
    // argument and go through the application.
    CQuorPipingApp app;
    ASSERT_EQ(QuorApp(), &app);
    CatalogueFolder folder;
    CScriptedUi ui;
    CCatalogueSet set = AppCatalogueSet();
    ASSERT_NE(set.deviceSpecs, nullptr);
    // Load only the device catalogue of the app; the run's own control and packaged catalogues stay untouched.
    CatalogueContainers local;
    // The loader fills whatever the set points to, so local has to stay alive through the load and
    // the checks on it below.
    set.generalSpecs = &local.general;
    set.packagedUnits = &local.packaged;
    // Called without LoadInto, so an exit request would escape as an exception and fail the test.
    LoadCatalogue(set, folder.Folder());

    EXPECT_NE(FindDeviceSpec("TAVK-P200"), nullptr);
    // The series is matched in any case: "k" finds a record of series K.
    EXPECT_NE(FindDeviceSpecOfSeries("TAVK-P200", "k"), nullptr);
    EXPECT_EQ(FindDeviceSpecOfKind("TAVK-P200", kSpecIndoor), nullptr);
    EXPECT_NE(FindDeviceSpecOfKindAndSeries("ROLA-P32", "", kSpecIndoor), nullptr);
    EXPECT_EQ(GetItemKindOfModel("ROKA-P25"), ItemTypeNameToKind("Wall mounted type"));
    EXPECT_EQ(GetItemKindOfModel("TAV-M8"), 24);
    EXPECT_EQ(GetItemKindOfModel("NOPE"), -1);
    // TAV-M8 was found as kind 24 two lines above, but not among the dvslave records, so asking
    // with the wrong kind answers -1 just as an unknown model does.
    EXPECT_EQ(GetItemKindOfModelAndKind("TAV-M8", kSpecDvSlave), -1);

    // The packaged unit's pairing reads the outdoor records of the app's catalogue.
    EXPECT_EQ(local.packaged.FindByModel("LFD-P500")->IsPairedWithWaterCooled(), 1); // TAVW-P200 is "WK"
    EXPECT_EQ(local.packaged.FindByModel("LFD-P250")->IsPairedWithWaterCooled(), 0);

    // The marker text shows whether the call wrote to its output: a kind without a name returns 0
    // and leaves it as it was.
    QString name = QStringLiteral("unchanged");
    EXPECT_EQ(LoadItemKindTypeName(-1, &name), 0);
    EXPECT_EQ(name, QStringLiteral("unchanged"));
    EXPECT_EQ(LoadItemKindTypeName(7, &name), 1);
    EXPECT_EQ(name, QStringLiteral("Joint"));

    QString model = QStringLiteral("unchanged");
    GetFirstModelOfItemKind("K", 7, &model);
    EXPECT_EQ(model, QStringLiteral("TAV-J1")); // the empty-series joint sorts first
    GetFirstModelOfItemKind("K", ItemTypeNameToKind("Wall mounted type"), &model);
    EXPECT_EQ(model, QStringLiteral("ROKA-P25"));
    model = QStringLiteral("unchanged");
    GetFirstModelOfItemKind("Q3", 26, &model);
    EXPECT_EQ(model, QStringLiteral("TAV-S8"));
    model = QStringLiteral("unchanged");
    GetFirstModelOfItemKind("Q3", 2, &model); // an outdoor kind has no record family here
    EXPECT_EQ(model, QStringLiteral("unchanged"));
}

TEST(CatalogueLoader, ReferenceCatalogueBesideTheProgram)
{
    const QString bin = QuorPaths::ProgramDir();
    // The reference files are optional, so the test is skipped without them rather than failed.
    if (!QFile::exists(bin + QStringLiteral("/ENC_csvdata.csv")))
        GTEST_SKIP() << "no reference catalogue beside the test program";
    CScriptedUi ui;
    CatalogueContainers c;
    ASSERT_EQ(LoadInto(c, bin, ui), -1);
    EXPECT_TRUE(ui.messages.empty());

    QFile src(FixturePath(QStringLiteral("../../data/catalogue/csvdata.csv")));
    // Without the plain source there is nothing to count against, and the test ends having checked
    // only that the load succeeds silently.
    if (!src.open(QIODevice::ReadOnly))
        return;
    const QByteArray text = src.readAll();
    // The device container holds the records of these six keys together, so their row counts are
    // summed before comparing.
    int devices = 0;
    for (const char* key : {"outdoor", "indoor", "branch", "dvparent", "dvslave", "branchbox"})
        devices += CountRows(text, key);
    EXPECT_EQ(c.devices.GetRecordCount(), devices);
    EXPECT_EQ(c.general.GetAerwynCount(), CountRows(text, "aerwyn"));
    EXPECT_EQ(c.general.GetSystemControllerCount(), CountRows(text, "syscon"));
    EXPECT_EQ(c.general.GetRemoteControllerCount(), CountRows(text, "remcon"));
    EXPECT_EQ(c.general.GetPiAiDidoCount(), CountRows(text, "dcmc"));
    EXPECT_EQ(c.packaged.GetCount(), CountRows(text, "setsubipac"));
    // No source text is read for these files, so they are only required not to be empty.
    EXPECT_GT(c.iuou.GetCount(), 0);
    EXPECT_GT(c.vuv.GetSpecCount(), 0);
    EXPECT_GT(c.vuv.GetChartCount(), 0);
    EXPECT_GT(c.rcMap.GetCount(), 0);
    EXPECT_GT(c.seriesMix.size(), 0u);
    EXPECT_GT(c.pipes.GetCount(), 0);
    // Every list is in catalogue order.
    for (int r : {3, 0})
        for (int hz : {50, 60}) {
            const auto& list = *c.devices.GetList(r, hz);
            // Written as i + 1 < size because size() - 1 would wrap round to a huge number for an
            // empty list. Equal neighbours are allowed, so duplicates do not fail the check.
            for (size_t i = 0; i + 1 < list.size(); ++i)
                ASSERT_LE(CompareDeviceSpecs(list[i], list[i + 1]), 0) << r << "/" << hz << " at " << i;
        }
}
