#include "reports/ProposalCSVGenerator.h"

#include <cerrno>
#include <filesystem>
#include <system_error>
#include <utility>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QRegularExpression>
#include <QThread>

#include "services/QuorPipingApp.h"
#include "document/Project.h"
#include "document/ProjectDoc.h"
#include "document/ProjectProperty.h"
#include "framework/Exceptions.h"
#include "framework/QuorPaths.h"
#include "framework/SalesRegion.h"
#include "framework/SaveFile.h"
#include "framework/SettingsDefaults.h"
#include "framework/StringTable.h"
#include "framework/TextFile.h"
#include "framework/Progress.h"
#include "framework/UiHooks.h"
#include "reports/ExportFile.h"
#include "reports/ProposalStrings.h"
#include "reports/ProposalWorkbook.h"
#include "services/GraphicsContext.h"

CProposalCSVGenerator::CProposalCSVGenerator() = default;
CProposalCSVGenerator::~CProposalCSVGenerator() = default;

namespace {

// The pictures of an export wait in a folder of their own until "temp.csv"
// is whole; a failed or cancelled export drops them with the folder.
class CPendingPictures {
public:
    explicit CPendingPictures(const QString& work) : m_work(work), m_pending(work + QStringLiteral("/pending")) {}
    ~CPendingPictures() { QDir(m_pending).removeRecursively(); }
    CPendingPictures(const CPendingPictures&) = delete;
    CPendingPictures& operator=(const CPendingPictures&) = delete;
    // False, with the folder and the cause in failure, when the folder
    // cannot be made.
    bool Prepare(QString* failure)
    {
        QDir(m_pending).removeRecursively();
        CFileException e;
        if (export_file::MakeFolder(m_pending, &e))
            return true;
        *failure = e.GetErrorMessage();
        return false;
    }
    QString PendingPath(const QString& finalPath) const
    {
        return m_pending + QLatin1Char('/') + QFileInfo(finalPath).fileName();
    }
    // Each picture takes the place of the previous export's of its name.
    // The previous one goes first: a rename over a file makes the file
    // system write the new one out at once (so that a crash cannot leave it
    // empty), hundreds of megabytes for a large project, where a picture
    // that is no longer named is never written out at all. A crash on the
    // way leaves a mix of both exports' pictures, as the rename would.
    // False, with the failure as the user is told it, when a picture could
    // not take its place.
    bool Publish(QString* failure) const
    {
        const QDir pending(m_pending);
        for (const QString& name : pending.entryList(QDir::Files)) {
            const QString path = m_work + QLatin1Char('/') + name;
            const std::string target = QFile::encodeName(path).toStdString();
            std::error_code error;
            std::filesystem::remove(target, error);
            std::filesystem::rename(QFile::encodeName(pending.filePath(name)).toStdString(), target, error);
            if (error) {
                *failure = CFileException(CSaveFile::CauseOf(0, error.value()), QDir::toNativeSeparators(path))
                               .GetErrorMessage();
                return false;
            }
        }
        return true;
    }

private:
    QString m_work;
    QString m_pending;
};

} // namespace

int CProposalCSVGenerator::WriteProposalFile(CQuorProjectDoc* doc)
{
    m_doc = doc;
    m_capacityCorrect = ReadSettingIntOrDefault(QStringLiteral("capacitycorrect")) != 1;
    QString folder;
    GetAppDataFolder(folder);
    const QString path = folder + QStringLiteral("work") + QDir::separator() + QStringLiteral("temp.csv");
    QString picture;
    GetSystemBitmapPath(picture, 0);
    if (!EnsureFolderOf(picture, &m_writeError))
        return 0;
    const QString work = QFileInfo(picture).absolutePath();
    CPendingPictures pictures(work);
    if (!pictures.Prepare(&m_writeError))
        return 0;
    m_pendingPictures = [&pictures](const QString& finalPath) { return pictures.PendingPath(finalPath); };
    m_workbookPictures.clear();
    m_pictureError.clear();
    // Every picture is whole (or given up) before its folder is published or
    // dropped, however the export ends.
    struct CJoin {
        CProposalCSVGenerator* g;
        ~CJoin() { g->FinishPictures(0); }
    } join{this};
    int systems = 0;
    for (int i = 0; doc && i < doc->GetProjectCount(); ++i)
        systems += doc->GetProject(i)->GetSystemCount();
    // Each system drawn, each picture whole, and a last step before the new
    // files replace the old ones: a Cancel is heard until then.
    CQuorProgress progress(LoadQuorString(kMsgWritingProposal), 2 * systems + 1);
    m_progress = &progress;
    m_progressDone = 0;
    CTextFile file;
    if (!OpenDataFile(file, path))
        return 0;
    LoadProposalSpecs();
    int written = 1;
    try {
        WriteCommonSection(file);
        WriteModelSection(file);
        WriteControlConfigSection(file);
        WriteSystemDataSection(file);
        WriteSummaryListSection(file);
        FinishPictures(0, true);
        progress.Step(2 * systems + 1);
    } catch (const CFileException& e) {
        // A disk that fills up: the cut file is dropped, no template reads it.
        m_writeError = e.GetErrorMessage();
        written = 0;
    } catch (...) {
        m_progress = nullptr;
        m_pendingPictures = {};
        throw;
    }
    m_progress = nullptr;
    m_pendingPictures = {};
    FinishPictures(0);
    progress.Finishing(LoadQuorString(kMsgReplacingFiles));
    // A data file naming a picture the disk refused is no proposal file.
    if (written && !m_pictureError.isEmpty()) {
        m_writeError = m_pictureError;
        written = 0;
    }
    if (!FinishDataFile(file, written))
        return 0;
    if (!pictures.Publish(&m_writeError))
        return 0;
    RemoveStalePictures(work, m_pictureCounter);
    return 1;
}

namespace {

// A picture of the pending folder, written as it is encoded. The folder is
// what keeps an export whole (it is published only with a whole "temp.csv"
// and dropped otherwise), so each picture needs no save file of its own,
// whose flush to the disk cost more than its drawing; a picture that cannot
// be written is removed and its failure told (under the name it was to
// take), as for every file.
QString WritePendingPicture(const QImage& image, const QString& path, const QString& named)
{
    QFile file(path);
    errno = 0;
    if (file.open(QIODevice::WriteOnly) && image.save(&file, "BMP") && file.flush())
        return {};
    const int cause = CSaveFile::CauseOf(int(file.error()), errno);
    file.close();
    file.remove();
    return CFileException(cause, QDir::toNativeSeparators(named)).GetErrorMessage();
}

} // namespace

void CProposalCSVGenerator::SavePicture(const QImage& image, std::vector<QRect> labels, const QString& path,
                                        const QString& named)
{
    const bool pending = bool(m_pendingPictures);
    // The fonts are the drawing thread's to ask.
    const int textPixels = CGraphicsContext::DiagramFont(kFontNormal).pixelSize();
    auto job = [image, labels = std::move(labels), textPixels, path, named, pending]() mutable {
        // The diagram goes with the job's end, not with its collection: a
        // finished job waits to be collected while the next ones run.
        const QImage diagram = std::move(image);
        SavedPicture done{named, {}, {}};
        if (pending) {
            done.error = WritePendingPicture(diagram, path, named);
        } else {
            CFileException failure;
            if (!export_file::SaveImage(diagram, path, "BMP", &failure))
                done.error = failure.GetErrorMessage();
        }
        done.picture = MakeWorkbookPicture(diagram, labels, textPixels);
        return done;
    };
    try {
        m_pictureJobs.push_back(std::async(std::launch::async, job));
    } catch (const std::system_error&) {
        // No thread to be had: the picture is made here.
        TakePicture(job());
    }
    const size_t threads = size_t(std::max(2, QThread::idealThreadCount()));
    FinishPictures(threads, true);
}

void CProposalCSVGenerator::TakePicture(SavedPicture done)
{
    if (!done.error.isEmpty() && m_pictureError.isEmpty())
        m_pictureError = done.error;
    if (!done.picture.parts.empty())
        m_workbookPictures[done.named] = std::move(done.picture);
}

void CProposalCSVGenerator::FinishPictures(size_t keep, bool stepped)
{
    while (m_pictureJobs.size() > keep) {
        std::future<SavedPicture> job = std::move(m_pictureJobs.front());
        m_pictureJobs.pop_front();
        try {
            TakePicture(job.get());
        } catch (...) {
            // Out of memory while making it: told, not left out unsaid.
            if (m_pictureError.isEmpty())
                m_pictureError = CMemoryException().GetErrorMessage();
        }
        // Waiting for the pictures is a step each, where a Cancel is heard;
        // the join of an export that is ending steps nothing.
        if (stepped && m_progress)
            m_progress->Step(++m_progressDone);
    }
}

// The pictures of an earlier, larger export that this one did not replace:
// the work folder keeps only those its "temp.csv" names.
void CProposalCSVGenerator::RemoveStalePictures(const QString& folder, int firstUnused)
{
    static const QRegularExpression name(QStringLiteral("^System(\\d+)\\.bmp$"), QRegularExpression::CaseInsensitiveOption);
    const QDir dir(folder);
    for (const QString& file : dir.entryList({QStringLiteral("System*.bmp")}, QDir::Files)) {
        const QRegularExpressionMatch m = name.match(file);
        bool ok = false;
        const qint64 number = m.hasMatch() ? m.captured(1).toLongLong(&ok) : -1;
        if (ok && number >= firstUnused)
            QFile::remove(dir.filePath(file));
    }
}

bool CProposalCSVGenerator::OpenDataFile(CTextFile& file, const QString& path)
{
    m_writeError.clear();
    if (file.Open(path, CTextFile::modeWrite))
        return true;
    m_writeError = CFileException(file.LastErrorCause() ? file.LastErrorCause() : int(CFileException::genericException),
                                  QDir::toNativeSeparators(path))
                       .GetErrorMessage();
    return false;
}

int CProposalCSVGenerator::FinishDataFile(CTextFile& file, int written)
{
    if (!written)
        return 0;
    try {
        file.Close();
    } catch (const CFileException& e) {
        m_writeError = e.GetErrorMessage();
        return 0;
    }
    return 1;
}

void CProposalCSVGenerator::ReadUnitChoices()
{
    auto setting = [](const char* name) { return ReadSettingIntOrDefault(QString::fromLatin1(name)); };
    m_lengthUnit = setting("unit_feet") ? 2 : 1;
    m_pipeUnit = setting("unit_inch") ? 2 : 1;
    m_capacityUnit = setting("unit_btu") ? 2 : setting("unit_cal") ? 3 : 1;
    m_temperatureUnit = setting("unit_celsius") == 0 ? 2 : 1;
    // The charge unit the screens, the system CSV and the library show: a
    // missing "unit_kg" is kg there, so a design is proposed in the unit it
    // was made in.
    m_chargeUnit = setting("unit_kg") != 0 ? 1 : 2;
    m_waterFlowUnit = setting("unit_waterflow") + 1;
    m_waterDropUnit = setting("unit_waterdrop") + 1;
    m_airFlowUnit = setting("unit_airflow") + 1;
    m_productFeature = setting("productfeature") + 1;
    // The templates take the region only in the table's own spelling.
    const QString area = ReadSalesRegion();
    const bool asSpelled = area == SalesRegionName(FindSalesRegion(area));
    m_northAmerica = asSpelled && RegionIsNorthAmerica(area) ? 1 : 0;
    m_ulArea = m_northAmerica && RegionAllowsUl(area) ? 1 : 0;
    m_docCatalogue = setting("propout_catalog");
    m_docSpec = setting("propout_spec");
    m_docExternal = setting("propout_ex");
    m_docElectrical = setting("propout_el");
}

// "/" before the day and the month, each place cut to the length of the text
// at that moment.
QString CProposalCSVGenerator::FormatProposalDate(QString date)
{
    date.insert(std::min<qsizetype>(6, date.size()), QLatin1Char('/'));
    date.insert(std::min<qsizetype>(4, date.size()), QLatin1Char('/'));
    return date;
}

QPair<QString, QString> CProposalCSVGenerator::SplitPowerSupply(const QString& supply)
{
    const qsizetype tilde = supply.indexOf(QLatin1Char('~'));
    if (tilde < 0)
        return {supply, QString()};
    return {supply.left(tilde + 1), supply.mid(tilde + 1)};
}

void CProposalCSVGenerator::WriteCommonSection(CTextFile& file)
{
    const CProjectProperty* p = m_doc ? m_doc->GetProjectProperty() : nullptr;
    static const CProjectProperty empty;
    if (!p)
        p = &empty;
    auto line = [&file](const QString& text) { file.WriteString(text + QLatin1Char('\n')); };
    line(QStringLiteral("<common>"));
    line(p->GetContractNumber());
    line(p->GetCustomerName1());
    line(p->GetCustomerName2());
    line(p->GetComment1());
    line(p->GetComment2());
    line(p->GetComment3());
    line(p->GetComment4());
    line(p->GetComment5());
    line(p->GetComment6());
    line(p->GetIntroducer1());
    line(p->GetIntroducer2());
    line(FormatProposalDate(p->GetDate()));
    line(p->m_refrigerant == 3 ? QStringLiteral("R410A") : QStringLiteral("R22"));
    line(QString::asprintf("%d\t%d\t%d\t%d\t%d\t%d\t%d\t%d", m_lengthUnit, m_pipeUnit, m_capacityUnit,
                           m_temperatureUnit, m_chargeUnit, m_waterFlowUnit, m_waterDropUnit, m_airFlowUnit));
    QString folder;
    line(GetProposalDataFolder(folder) ? folder : QString());
    line(QString::asprintf("%d", m_productFeature));
    line(QString::asprintf("%d", m_northAmerica));
    line(QStringLiteral("</common>"));
}

// --- work folder and templates ---

int CProposalCSVGenerator::GetAppDataFolder(QString& folder)
{
    const QString suite = QDir::toNativeSeparators(QuorPaths::SuiteDir());
    folder = suite.endsWith(QDir::separator()) ? suite : suite + QDir::separator();
    if (QFileInfo(folder).isDir())
        return 1;
    return QDir().mkpath(folder) ? 1 : 0;
}

void CProposalCSVGenerator::GetSystemBitmapPath(QString& path, int number)
{
    GetAppDataFolder(path);
    path += QStringLiteral("work") + QDir::separator() + QString::asprintf("System%d.bmp", number);
}

int CProposalCSVGenerator::EnsureFolderOf(const QString& path, QString* failure)
{
    const QString native = QDir::toNativeSeparators(path);
    const qsizetype cut = native.lastIndexOf(QDir::separator());
    const QString folder = cut < 0 ? QString() : native.left(cut);
    CFileException e(CFileException::badPath, native);
    if (!folder.isEmpty() && export_file::MakeFolder(folder, &e))
        return 1;
    if (failure)
        *failure = e.GetErrorMessage();
    return 0;
}

void CProposalCSVGenerator::TellTemplateFailure(const CFileException& failure)
{
    QString text = LoadQuorString(kMsgProposalFailed);
    if (failure.m_cause != CFileException::none)
        text += QStringLiteral("\n\n") + failure.GetErrorMessage();
    QuorMessageBox(text, kMbOk | kMbIconError);
}

bool CProposalCSVGenerator::OpenTemplate(const QString& name, const QString& dataFile, DataWorkbookKind kind)
{
    QString suite;
    GetAppDataFolder(suite);
    const QString source = QuorPaths::ProgramDir() + QLatin1Char('/') + name;
    QString target = suite + name;
    const QString work = suite + QStringLiteral("work") + QDir::separator() + dataFile;
    const auto copyFailure = [&target] {
        const int err = CSaveFile::WriteErrnoOf(target);
        return CFileException(err ? CSaveFile::CauseOf(0, err) : int(CFileException::genericException),
                              QDir::toNativeSeparators(target));
    };
    if (QFileInfo::exists(source)) {
        if (QFileInfo::exists(target) && !QFile::remove(target)) {
            // Still open in the spreadsheet program: the copy cannot replace it.
            TellTemplateFailure(copyFailure());
            return false;
        }
        if (!QFile::copy(source, target)) {
            TellTemplateFailure(copyFailure());
            return false;
        }
        // The shipped template may be read-only; the next export must replace the copy.
        QFile::setPermissions(target, QFile::permissions(target) | QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    } else {
        target = suite + QFileInfo(name).completeBaseName() + QStringLiteral(".xlsx");
        const bool proposal = kind == DataWorkbookKind::Proposal;
        WorkbookPictures* pictures = proposal ? &m_workbookPictures : nullptr;
        const WorkbookUnitRows* unitRows = proposal ? &m_workbookUnitRows : nullptr;
        bool written = false;
        CFileException failure;
        try {
            written = export_file::WriteWhole(
                target,
                [&](const QString& partial) { return WriteDataWorkbook(work, partial, kind, pictures, unitRows); },
                &failure);
        } catch (const CUserException&) {
            TellWorkbookCancelled(target, work, pictures != nullptr);
            throw;
        }
        if (!written) {
            TellTemplateFailure(failure);
            return false;
        }
    }
    return HandOverWorkbook(target, work, kind == DataWorkbookKind::Proposal);
}

void CProposalCSVGenerator::TellWorkbookCancelled(const QString& workbook, const QString& dataFile, bool pictures)
{
    // The data file (and pictures) replaced the previous ones before the
    // workbook began: a Cancel there keeps only the workbook.
    const QFileInfo book(workbook);
    const QFileInfo data(dataFile);
    const QString text =
        LoadQuorString(book.exists() ? kMsgWorkbookCancelledKept : kMsgWorkbookCancelledNone)
            .arg(QDir::toNativeSeparators(book.absolutePath()), book.fileName())
        + QStringLiteral("\n\n")
        + LoadQuorString(pictures ? kMsgCancelledDataPicturesNew : kMsgCancelledDataNew)
              .arg(data.fileName(), QDir::toNativeSeparators(data.absolutePath()));
    QuorMessageBox(text, kMbOk | kMbIconInformation);
}

bool CProposalCSVGenerator::HandOverWorkbook(const QString& workbook, const QString& dataFile, bool pictures)
{
    if (QuorOpenWithAssociatedProgram(workbook))
        return true;
    // The files are there; only the hand-over failed.
    const QFileInfo info(workbook);
    const QFileInfo data(dataFile);
    const QString folder = QDir::toNativeSeparators(info.absolutePath());
    if (dataFile.isEmpty() || data.absolutePath() == info.absolutePath()) {
        QuorMessageBox(LoadQuorString(kMsgProposalWrittenNotOpened).arg(folder, info.fileName()),
                       kMbOk | kMbIconInformation);
        return false;
    }
    QuorMessageBox(LoadQuorString(pictures ? kMsgWorkbookDataPicturesNotOpened : kMsgWorkbookAndDataNotOpened)
                       .arg(folder, info.fileName(), data.fileName(), QDir::toNativeSeparators(data.absolutePath())),
                   kMbOk | kMbIconInformation);
    return false;
}

bool CProposalCSVGenerator::OpenProposalTemplate()
{
    return OpenTemplate(QStringLiteral("PipingFormat.xls"), QStringLiteral("temp.csv"), DataWorkbookKind::Proposal);
}

bool CProposalCSVGenerator::OpenLoadInfoTemplate()
{
    return OpenTemplate(QStringLiteral("PipingFormat2.xls"), QStringLiteral("temp2.csv"), DataWorkbookKind::LoadInfo);
}

bool CProposalCSVGenerator::OpenScheduleTemplate()
{
    return OpenTemplate(QStringLiteral("PipingFormat3.xls"), QStringLiteral("temp3.csv"), DataWorkbookKind::Schedule);
}
