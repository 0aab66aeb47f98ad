/*
 * Reads the catalogue files of a folder and turns their rows into records in the containers of a
 * set. LoadCatalogue decrypts five files in a fixed order and hands each plain text to its parser,
 * which walks the lines, parses each into a row object and builds a record from it. The device
 * file comes first so that the later ones can share its texts, and the non-release list is applied
 * once the records it marks exist. An encrypted file that fails ends the program with a message.
 */
#include "catalogue/CatalogueLoader.h"
#include "services/QuorPipingApp.h"
#include "catalogue/BranchBoxSpec.h"
#include "catalogue/BranchSpec.h"
#include "catalogue/CsvRow.h"
#include "catalogue/DVcontrollerParentSpec.h"
#include "catalogue/DVcontrollerSlaveSpec.h"
#include "catalogue/DeviceSpecCatalogue.h"
#include "catalogue/GeneralSpecCatalogue.h"
#include "catalogue/InDoorSpec.h"
#include "catalogue/IuOuSetSpecList.h"
#include "catalogue/OutDoorSpec.h"
#include "catalogue/PackagedUnitCatalogue.h"
#include "catalogue/ReplacePipeSizeMap.h"
#include "catalogue/SeriesMixedSpecList.h"
#include "catalogue/SizUsableRCMap.h"
#include "catalogue/VuvMultiCatalogue.h"
#include "framework/Exceptions.h"
#include "framework/QuorPaths.h"
#include "framework/RegularFile.h"
#include "framework/StringTable.h"
#include "framework/UiHooks.h"
#include "framework/crypto/CatalogueCrypto.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {
constexpr UINT kIdsFailedToDecrypt = 152;

// Ignores ASCII case in the field only, so the key must be given in lower case: "Outdoor" matches
// "outdoor", but a key written "Outdoor" would match nothing. Comparing the lengths first keeps
// "branchbox" from matching "branch".
bool KeyIs(std::string_view field, std::string_view key)
{
    if (field.size() != key.size())
        return false;
    for (size_t i = 0; i < key.size(); ++i) {
        char c = field[i];
        if (c >= 'A' && c <= 'Z')
            c = char(c - 'A' + 'a');
        if (c != key[i])
            return false;
    }
    return true;
}

template <class T>
DeviceSpecPtr MakeDeviceSpec(const CCsvRow& row)
{
    return DeviceSpecPtr(new T(row));
}

// The strings stay the record's own: the catalogue keeps the record, so they
// outlive the call without copies.
void FileDeviceSpec(CDeviceSpecCatalogue* catalogue, DeviceSpecPtr spec)
{
    // Taken before the move: function arguments are evaluated in no fixed order, so reading the
    // refrigerant and frequency through spec in the call itself could find it already emptied.
    const CDeviceSpec* record = spec.get();
    catalogue->AddSpec(record->m_refrigerant, record->m_frequency, std::move(spec));
}

// The "%s" only marks the place of the path; FailFile fills it in by text replacement. A cause
// without a case of its own, such as genericException, reads as "Read Error".
QString FileErrorText(int cause)
{
    switch (cause) {
    case CFileException::fileNotFound: return QStringLiteral("FileNotFound Error\n\n%s");
    case CFileException::badPath: return QStringLiteral("BadPath Error\n\n%s");
    case CFileException::tooManyOpenFiles: return QStringLiteral("TooManyOpenFiles Error\n\n%s");
    case CFileException::accessDenied: return QStringLiteral("AccessDenied Error\n\n%s");
    case CFileException::invalidFile: return QStringLiteral("InvalidFile Error\n\n%s");
    case CFileException::badSeek: return QStringLiteral("BadSeek Error\n\n%s");
    case CFileException::hardIO: return QStringLiteral("HardIO Error\n\n%s");
    case CFileException::sharingViolation: return QStringLiteral("SharingViolation Error\n\n%s");
    default: return QStringLiteral("Read Error\n\n%s");
    }
}

[[noreturn]] void FailFile(int cause, const QString& path)
{
    // The path goes in as text, never as a format.
    QString text = FileErrorText(cause);
    text.replace(QLatin1String("%s"), QDir::toNativeSeparators(path));
    QuorMessageBox(text, kMbOk | kMbIconError);
    // The function is declared as not returning, so QuorExit has to end the run: the callers have
    // no path for carrying on after a failure.
    QuorExit(1);
}

[[noreturn]] void FailDecrypt()
{
    QuorMessageBox(LoadQuorString(kIdsFailedToDecrypt), kMbOk | kMbIconError);
    QuorExit(1);
}

int OpenFailureCause(const QString& path, const QFile& file)
{
    const QFileInfo info(path);
    // The folder is tested before the file: in a missing folder the file is missing too, and would
    // otherwise be reported as not found instead of as a bad path.
    if (!info.dir().exists())
        return CFileException::badPath;
    if (!info.exists())
        return CFileException::fileNotFound;
    // A folder that bears the file's name also counts as access denied.
    if (info.isDir() || file.error() == QFileDevice::PermissionsError)
        return CFileException::accessDenied;
    return CFileException::genericException;
}

// The whole file, or the message and the end of the program.
class CWholeFile {
public:
    explicit CWholeFile(const QString& path)
        : m_file(path)
    {
        if (!m_file.open(QIODevice::ReadOnly))
            FailFile(OpenFailureCause(path, m_file), path);
        const qint64 size = m_file.size();
        // The size is checked before the read, so a file over the limit is refused without a
        // buffer being made for it.
        if (size < 0 || size > kMaxCatalogueFileBytes)
            FailFile(CFileException::genericException, path);
        m_bytes = m_file.read(size);
        // A read that comes back short, say because the file shrank after its size was taken, is
        // refused here and never reaches the decryption as a partial text.
        if (m_bytes.size() != size || m_file.error() != QFileDevice::NoError)
            FailFile(CFileException::genericException, path);
    }
    CWholeFile(const CWholeFile&) = delete;
    CWholeFile& operator=(const CWholeFile&) = delete;

    // The reference is good only while this object lives; Decrypted keeps the object until the
    // decryption is done.
    const QByteArray& Bytes() const { return m_bytes; }

private:
    QFile m_file;
    QByteArray m_bytes;
};

// Decrypts the files of one folder with a key that is read once and kept for the later files. The
// key is fetched only after the first file has been read, so a missing first file is reported by
// its own name and not as a failed decryption.
class CCatalogueReader {
public:
    explicit CCatalogueReader(const QString& folder)
        : m_folder(folder)
    {
    }

    // The plaintext of one encrypted file.
    QByteArray Decrypted(const char* name)
    {
        const QString path = m_folder + QLatin1Char('/') + QLatin1String(name);
        const CWholeFile file(path);
        const QByteArray& cipher = file.Bytes();
        if (!m_keyRead) {
            // Set before the attempt, so the key file is tried once whatever comes of it;
            // m_keyValid holds the outcome.
            m_keyRead = true;
            m_keyValid = ReadCatalogueKey(&m_key, m_folder);
        }
        QByteArray plain;
        // The key is tested first, so one that was not read properly is never used for decryption.
        // Both failures end in the same message.
        if (!m_keyValid || !DecryptCatalogueBytes(cipher, m_key, &plain, QLatin1String(name)))
            FailDecrypt();
        return plain;
    }

private:
    QString m_folder;
    CatalogueKey m_key;
    bool m_keyRead = false;
    bool m_keyValid = false;
};

// Points into the array without copying, so the array must outlive the view. LoadCatalogue keeps
// each text in a local for the whole parse.
std::string_view View(const QByteArray& bytes)
{
    return std::string_view(bytes.constData(), size_t(bytes.size()));
}
} // namespace

static void ParseDeviceCatalogueText(std::string_view text, const CCatalogueSet& into, CCsvRow& row)
{
    CCatalogueLines lines(text);
    std::string_view line;
    CDeviceSpecCatalogue* devices = into.deviceSpecs;
    CGeneralSpecCatalogue* general = into.generalSpecs;
    CPackagedUnitCatalogue* packaged = into.packagedUnits;
    // The number of lines is only an upper bound on the records, since other keys share the file;
    // it serves to reserve room, not to count.
    if (devices)
        devices->Reserve(lines.CountUpperBound());
    while (lines.Next(&line)) {
        row.Parse(line);
        // The key stands in field 1 here, but in field 0 in the text that ParseVuvMultiText reads.
        const std::string_view key = row.Bytes(1);
        if (KeyIs(key, "outdoor")) {
            // Here and in the branches below, a null container drops the row once its key has
            // matched, and no record is built.
            if (devices)
                FileDeviceSpec(devices, MakeDeviceSpec<COutDoorSpec>(row));
        } else if (KeyIs(key, "indoor")) {
            if (devices)
                FileDeviceSpec(devices, MakeDeviceSpec<CInDoorSpec>(row));
        } else if (KeyIs(key, "branch")) {
            if (devices)
                FileDeviceSpec(devices, MakeDeviceSpec<CBranchSpec>(row));
        } else if (KeyIs(key, "dvparent")) {
            if (devices)
                FileDeviceSpec(devices, MakeDeviceSpec<CDVcontrollerParentSpec>(row));
        } else if (KeyIs(key, "dvslave")) {
            if (devices)
                FileDeviceSpec(devices, MakeDeviceSpec<CDVcontrollerSlaveSpec>(row));
        } else if (KeyIs(key, "aerwyn")) {
            if (general)
                general->AddAerwynSpec(std::make_unique<CAerwynSpec>(row));
        } else if (KeyIs(key, "syscon")) {
            if (general)
                general->AddSystemControllerSpec(std::make_unique<CSystemControllerSpec>(row));
        } else if (KeyIs(key, "remcon")) {
            if (general)
                general->AddRemoteControllerSpec(std::make_unique<CRemoteControllerSpec>(row));
        } else if (KeyIs(key, "branchbox")) {
            if (devices)
                FileDeviceSpec(devices, MakeDeviceSpec<CBranchBoxSpec>(row));
        } else if (KeyIs(key, "dcmc")) {
            if (general)
                general->AddPiAiDidoSpec(std::make_unique<CDCMCSpec>(row));
        } else if (KeyIs(key, "setsubipac")) {
            if (packaged)
                packaged->Add(CPackagedUnitCatalogue::SpecPtr(new CSetsubiVuvSpec(row)));
        }
        // Any other key (a header line, say) is passed over; the rows after it still count.
    }
    // Sorting waits until the last row is in. The control-equipment records are not sorted here
    // and stay as their catalogue filed them.
    if (devices)
        devices->SortAll();
    if (packaged)
        packaged->Sort();
}

static void ParseIuOuSetText(std::string_view text, CIuOuSetSpecList& into, CCsvRow& row)
{
    CCatalogueLines lines(text);
    std::string_view line;
    into.Reserve(lines.CountUpperBound());
    while (lines.Next(&line)) {
        // No key is tested: every line the reader yields becomes a record, so a header line would
        // become one too.
        row.Parse(line);
        into.Add(std::make_unique<CIuOuSetSpec>(row));
    }
}

static void ParseVuvMultiText(std::string_view text, CVuvMultiCatalogue& into, CCsvRow& row)
{
    CCatalogueLines lines(text);
    std::string_view line;
    while (lines.Next(&line)) {
        row.Parse(line);
        // Specs and charts share this file, and the key sends each row to its own list. A row with
        // neither key is left out.
        if (KeyIs(row.Bytes(0), "spec"))
            into.AddSpec(std::make_unique<CVuvMultiSpec>(row));
        else if (KeyIs(row.Bytes(0), "chart"))
            into.AddChart(std::make_unique<CVuvMultiChart>(row));
    }
}

static void ParseSizUsableRCText(std::string_view text, CSizUsableRCMap& into, CCsvRow& row)
{
    CCatalogueLines lines(text);
    std::string_view line;
    while (lines.Next(&line)) {
        row.Parse(line);
        into.AddRow(row); // a line of 20 fields or fewer is passed over
    }
}

static void ParseSeriesMixedText(std::string_view text, CSeriesMixedSpecList& into, CCsvRow& row)
{
    CCatalogueLines lines(text);
    std::string_view line;
    while (lines.Next(&line)) {
        // As in the set list, each line becomes a record without a test of its key.
        row.Parse(line);
        into.Add(std::make_unique<CSeriesMixedSpec>(row));
    }
}

namespace {
// A file parsed alone makes its own row.
template <class Into>
void ParseWithOwnRow(void (*parse)(std::string_view, Into&, CCsvRow&), std::string_view text, Into& into)
{
    // The row lives for this one parse, so texts are shared within the file but not with other
    // files, unlike in LoadCatalogue.
    CCsvRow row;
    parse(text, into, row);
}
} // namespace

void ParseDeviceCatalogueText(std::string_view text, const CCatalogueSet& into)
{
    // ParseWithOwnRow takes a pointer to a function with a row parameter, so the name resolves to
    // the static overload above and the call does not come back to this function. The four
    // wrappers below work the same way.
    ParseWithOwnRow(ParseDeviceCatalogueText, text, into);
}

void ParseIuOuSetText(std::string_view text, CIuOuSetSpecList& into)
{
    ParseWithOwnRow(ParseIuOuSetText, text, into);
}

void ParseVuvMultiText(std::string_view text, CVuvMultiCatalogue& into)
{
    ParseWithOwnRow(ParseVuvMultiText, text, into);
}

void ParseSizUsableRCText(std::string_view text, CSizUsableRCMap& into)
{
    ParseWithOwnRow(ParseSizUsableRCText, text, into);
}

void ParseSeriesMixedText(std::string_view text, CSeriesMixedSpecList& into)
{
    ParseWithOwnRow(ParseSeriesMixedText, text, into);
}

QStringList ParseNonReleaseText(std::string_view text)
{
    QStringList names;
    CCatalogueLines lines(text);
    std::string_view line;
    while (lines.Next(&line))
        names.append(DecodeCatalogueText(line));
    return names;
}

void ApplyNonReleaseList(const QStringList& models, const CCatalogueSet& into)
{
    // An empty list leaves the three catalogues untouched.
    if (models.isEmpty())
        return;
    if (into.deviceSpecs)
        into.deviceSpecs->ApplyNonReleaseList(models);
    if (into.generalSpecs)
        into.generalSpecs->ApplyNonReleaseList(models);
    if (into.packagedUnits)
        into.packagedUnits->ApplyNonReleaseList(models);
}

void LoadCatalogue(const CCatalogueSet& into, const QString& folder)
{
    CCatalogueReader reader(folder);
    // One row for every file: its texts met in the device file (the models,
    // series and types the other files name again) are shared, not made anew.
    CCsvRow row;
    {
        // Each text sits in a block of its own, so its plaintext is released before the next file
        // is decrypted.
        const QByteArray text = reader.Decrypted(kEncryptedCatalogueFiles[0]);
        ParseDeviceCatalogueText(View(text), into, row);
    }
    {
        // Decrypted before the container is tested: a missing or damaged file ends the program
        // even when the set has no container for its records. The same holds for the three files
        // after it.
        const QByteArray text = reader.Decrypted(kEncryptedCatalogueFiles[1]);
        if (into.iuOuSets)
            ParseIuOuSetText(View(text), *into.iuOuSets, row);
    }
    {
        const QByteArray text = reader.Decrypted(kEncryptedCatalogueFiles[2]);
        if (into.vuvMultis)
            ParseVuvMultiText(View(text), *into.vuvMultis, row);
    }
    {
        const QByteArray text = reader.Decrypted(kEncryptedCatalogueFiles[3]);
        if (into.sizUsableRCs)
            ParseSizUsableRCText(View(text), *into.sizUsableRCs, row);
    }
    {
        const QByteArray text = reader.Decrypted(kEncryptedCatalogueFiles[4]);
        if (into.seriesMixedSpecs)
            ParseSeriesMixedText(View(text), *into.seriesMixedSpecs, row);
    }
    {
        QByteArray text;
        // Runs after the device file has been parsed, as the names can only mark records already
        // filed. If the read fails the list is skipped and the load goes on.
        if (ReadRegularFile(folder + QLatin1Char('/') + QLatin1String(kNonReleaseFile), kMaxSideFileBytes, &text))
            ApplyNonReleaseList(ParseNonReleaseText(View(text)), into);
    }
    // This file does not pass through the reader: the container gets the path and loads it itself.
    if (into.replacePipeSizes)
        into.replacePipeSizes->Load(folder + QLatin1Char('/') + QLatin1String(kReplacePipeFile));
}

CCatalogueSet AppCatalogueSet()
{
    CCatalogueSet set;
    // Without an application object these pointers keep their defaults, and the parsers pass over
    // the rows of a null container.
    if (CQuorPipingApp* app = QuorApp()) {
        set.deviceSpecs = app->GetDeviceSpecCatalogue();
        set.generalSpecs = app->GetGeneralSpecCatalogue();
        set.iuOuSets = app->GetIuOuSetSpecList();
        set.vuvMultis = app->GetVuvMultiCatalogue();
        set.seriesMixedSpecs = app->GetSeriesMixedSpecList();
        set.sizUsableRCs = app->GetSizUsableRCMap();
        set.replacePipeSizes = app->GetReplacePipeSizeMap();
    }
    // The run's own control-equipment catalogue steps in only where the application object gave
    // none, while the packaged-unit catalogue is taken from the run in every case.
    if (!set.generalSpecs)
        set.generalSpecs = GetGeneralSpecCatalogue();
    set.packagedUnits = GetPackagedUnitCatalogue();
    return set;
}

void LoadCatalogue()
{
    LoadCatalogue(AppCatalogueSet(), QuorPaths::ProgramDir());
}
