// The documents of a model in the unit-data collection's list file, and
// which of them may be opened.
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "services/QuorPipingApp.h"
#include "framework/QuorPaths.h"
#include "framework/SettingsStore.h"
#include "reports/UnitDataPdfList.h"

namespace {

// The first column names the model; after it come pairs of a caption and its version, three pairs
// here. A data row puts a file name and a version in the same places, so fields 2 and 3 belong to
// Specification and fields 6 and 7 to Wiring.
const QString kHeader = QStringLiteral("Model\tSpecification\tVer\tDimensions\tVer\tWiring\tVer\n");

// Creates the parent folders first, so a test can name a nested path directly. ASSERT_TRUE needs a
// function returning void and leaves only this helper when it fails. The file closes as f goes out
// of scope, so the bytes are on disk when the caller reads them.
void Write(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// The type held by the variant picks the kind of setting: an int is written as a DWORD, other
// valid values as a string, and an invalid QVariant() removes the entry, which is how a test makes
// a setting absent.
void SetUserValue(const char* name, const QVariant& v)
{
    const QString key = QString::fromLatin1(CSettingsStore::kUserKey);
    if (!v.isValid())
        CSettingsStore::Instance().Remove(key, QString::fromLatin1(name));
    else if (v.typeId() == QMetaType::Int)
        CSettingsStore::Instance().WriteDword(key, QString::fromLatin1(name), v.toInt());
    else
        CSettingsStore::Instance().WriteString(key, QString::fromLatin1(name), v.toString());
}

} // namespace

TEST(UnitDataPdfList, LookupNamesAndLanguageCodes)
{
    // The name is cut at the bracket but keeps the blank before it, because the list file writes
    // such models with that blank. A bracket at the very start cuts nothing, or the name would
    // become empty.
    EXPECT_EQ(CUnitDataPdfList::LookupName(QStringLiteral("ROLA-P50 (BS)")), QStringLiteral("ROLA-P50 "));
    EXPECT_EQ(CUnitDataPdfList::LookupName(QStringLiteral("(X)A")), QStringLiteral("(X)A"));
    EXPECT_EQ(CUnitDataPdfList::LookupName(QStringLiteral("ROLA")), QStringLiteral("ROLA"));
    EXPECT_EQ(CUnitDataPdfList::LanguageCode(0), QStringLiteral("EN"));
    EXPECT_EQ(CUnitDataPdfList::LanguageCode(5), QStringLiteral("CN"));
    EXPECT_EQ(CUnitDataPdfList::LanguageCode(12), QStringLiteral("HU"));
    CUnitDataPdfList list;
    list.m_languageIndex = 5;
    EXPECT_TRUE(list.ListFile().endsWith(QStringLiteral("LIST/pdflist_CN.csv")));
}

TEST(UnitDataPdfList, EmptyDocumentsAreDroppedAndTheFirstLineOfAModelCounts)
{
    CUnitDataPdfList list;
    // Row A has an empty second pair, so Dimensions vanishes from the captions, files and versions
    // together and the three lists keep matching indexes. The later row for A, with other.pdf,
    // adds nothing.
    list.ReadText(kHeader + QStringLiteral("A\ta1.pdf\t1.0\t\t\ta3.pdf\t3.0\n"
                                           "ROLA-P50 \tr1.pdf\t2.0\n"
                                           "A\tother.pdf\t9\n"),
                  QStringLiteral("A"));
    EXPECT_EQ(list.Captions(), (QStringList{"Specification", "Wiring"}));
    EXPECT_EQ(list.Files(), (QStringList{"a1.pdf", "a3.pdf"}));
    EXPECT_EQ(list.Versions(), (QStringList{"1.0", "3.0"}));
    // A suffixed name matches the line with the blank.
    list.ReadText(kHeader + QStringLiteral("ROLA-P50 \tr1.pdf\t2.0\n"), QStringLiteral("ROLA-P50 (BS)"));
    EXPECT_EQ(list.Files(), QStringList{"r1.pdf"});
    // More pairs than captions: kept, not offered; quoted fields hold tabs.
    list.ReadText(QStringLiteral("Model\tSpec\tVer\r\nB\t\"b\t1.pdf\"\t1\tb2.pdf\t2\r\n"), QStringLiteral("B"));
    // One caption stands against two files here, so Files() can be longer than EntryCount(); an
    // index meant for the user has to stay below EntryCount().
    EXPECT_EQ(list.Files(), (QStringList{"b\t1.pdf", "b2.pdf"}));
    EXPECT_EQ(list.EntryCount(), 1);
    // Unknown model, empty text, a header alone.
    for (const QString& text : {kHeader, QString(), QStringLiteral("\t\t\t")}) {
        // The list still holds an entry from model B, so a count of 0 also shows that an
        // unsuccessful read clears the earlier result.
        list.ReadText(text, QStringLiteral("Z"));
        EXPECT_EQ(list.EntryCount(), 0);
    }
}

// Gives each test a chosen collection in a temporary folder: the list under LIST, the documents
// under UnitDataPDF. Tests call FindCollection to settle the folder, then Read for a model, then
// DocumentPath with an index into the entries read.
class UnitDataPdfFolder : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_app = std::make_unique<CQuorPipingApp>();
        SetUserValue("pdf_select", 1);
        SetUserValue("pdf_path", m_dir.path());
        // Row A mixes a file that exists, one that does not and has no version, and one that
        // climbs out with "..". Row B holds an absolute path, a wrong extension and a file in a
        // subfolder.
        Write(m_dir.filePath(QStringLiteral("LIST/pdflist_EN.csv")),
              (kHeader + QStringLiteral("A\ta1.pdf\t1.0\tmissing.pdf\t\t..\\..\\etc\\x.pdf\t3\n"
                                        "B\t/etc/passwd\t1\tb.txt\t1\tsub/b.pdf\t2\n"))
                  .toLatin1());
        Write(m_dir.filePath(QStringLiteral("UnitDataPDF/a1.pdf")), "%PDF-1.4\n");
        Write(m_dir.filePath(QStringLiteral("UnitDataPDF/sub/b.pdf")), "%PDF-1.4\n");
    }
    void TearDown() override
    {
        // The settings live outside m_dir, so they are removed here; otherwise pdf_path would go
        // on naming a deleted folder.
        SetUserValue("pdf_select", QVariant());
        SetUserValue("pdf_path", QVariant());
    }
    std::unique_ptr<CQuorPipingApp> m_app;
    QTemporaryDir m_dir;
};

TEST_F(UnitDataPdfFolder, OnlyPdfFilesInsideTheDocumentFolderOpen)
{
    CUnitDataPdfList list;
    UINT message = 0;
    ASSERT_EQ(list.FindCollection(&message), 1);
    ASSERT_EQ(list.Read(QStringLiteral("A"), &message), 1);
    QString text;
    EXPECT_EQ(list.DocumentPath(0, &text), m_dir.filePath(QStringLiteral("UnitDataPDF/a1.pdf")));
    EXPECT_EQ(list.DocumentPath(1, &text), QString());
    // A well-formed name whose file is absent gets the message with the version, "unknown" since
    // that field is empty. A name that is refused gets the FileNotFound text instead.
    EXPECT_EQ(text.toStdString(), "The correspondence file is in Ver. unknown. Please install the file.");
    EXPECT_EQ(list.DocumentPath(2, &text), QString());
    EXPECT_TRUE(text.startsWith(QStringLiteral("FileNotFound Error\n\n"))) << text.toStdString();

    ASSERT_EQ(list.Read(QStringLiteral("B"), &message), 1);
    for (int i : {0, 1}) {
        // Cleared so that the message of the previous index cannot satisfy the check.
        text.clear();
        EXPECT_EQ(list.DocumentPath(i, &text), QString()) << i;
        EXPECT_TRUE(text.startsWith(QStringLiteral("FileNotFound Error"))) << i;
    }
    EXPECT_EQ(list.DocumentPath(2, &text), m_dir.filePath(QStringLiteral("UnitDataPDF/sub/b.pdf")));
}

TEST_F(UnitDataPdfFolder, WhereTheCollectionIsAndWhatEndsTheDialog)
{
    CUnitDataPdfList list;
    UINT message = 0;
    // An absent selection is the automatic folder: without an installed
    // collection, the one shipped beside the program; without that either,
    // nothing is installed.
    SetUserValue("pdf_select", QVariant());
    QTemporaryDir program;
    // Moves the program folder for the whole process, so it is set back to an empty string before
    // the chosen folder is tested.
    QuorPaths::SetProgramDir(program.path());
    EXPECT_EQ(list.FindCollection(&message), 0);
    EXPECT_EQ(message, CUnitDataPdfList::kMsgNotInstalled);
    Write(program.filePath(QStringLiteral("UnitData/LIST/pdflist_EN.csv")), (kHeader + "A\ta1.pdf\t1.0\n").toLatin1());
    message = 0;
    ASSERT_EQ(list.FindCollection(&message), 1);
    EXPECT_EQ(list.Read(QStringLiteral("A"), &message), 1);
    EXPECT_EQ(list.Files(), QStringList{"a1.pdf"});
    QuorPaths::SetProgramDir(QString());
    SetUserValue("pdf_select", 1);
    SetUserValue("pdf_path", QString());
    EXPECT_EQ(list.FindCollection(&message), 0);
    EXPECT_EQ(message, CUnitDataPdfList::kMsgFolderIncorrect);
    // A chosen folder without a list file.
    SetUserValue("pdf_path", m_dir.filePath(QStringLiteral("LIST")));
    // FindCollection accepts a folder without looking for the list, so the missing file only shows
    // up in Read. An empty path, as above, already stops at FindCollection.
    ASSERT_EQ(list.FindCollection(&message), 1);
    EXPECT_EQ(list.Read(QStringLiteral("A"), &message), 0);
    EXPECT_EQ(message, CUnitDataPdfList::kMsgFolderIncorrect);
    // A model the list lacks; a list too large to read.
    SetUserValue("pdf_path", m_dir.path());
    ASSERT_EQ(list.FindCollection(&message), 1);
    EXPECT_EQ(list.Read(QStringLiteral("Nope"), &message), 0);
    EXPECT_EQ(message, CUnitDataPdfList::kMsgNoUnitData);
    QFile big(m_dir.filePath(QStringLiteral("LIST/pdflist_EN.csv")));
    // ReadWrite keeps the existing text, so the row for A is still in the file and only its
    // length, one byte over the limit, can cause the refusal.
    ASSERT_TRUE(big.open(QIODevice::ReadWrite));
    ASSERT_TRUE(big.resize(CUnitDataPdfList::kMaxListBytes + 1));
    big.close();
    EXPECT_EQ(list.Read(QStringLiteral("A"), &message), 0);
    EXPECT_EQ(message, CUnitDataPdfList::kMsgNoUnitData);
}
