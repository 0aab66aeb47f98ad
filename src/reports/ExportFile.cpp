#include "reports/ExportFile.h"

#include <cerrno>
#include <filesystem>
#include <system_error>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include "framework/SaveFile.h"
#include "services/FileNameRequest.h"
#include "framework/Exceptions.h"
#include "framework/UiHooks.h"

namespace export_file {

QStringList CsvFilters()
{
    return {QStringLiteral("CSV Files (*.csv)|*.csv"), QStringLiteral("All Files (*.*)|*.*")};
}

QStringList ImageFilters()
{
    return {QStringLiteral("Bitmap Files (*.bmp)|*.bmp"), QStringLiteral("JPEG Files (*.jpg;*.jpeg)|*.jpg;*.jpeg")};
}

QStringList PdfFilters()
{
    return {QStringLiteral("PDF Files (*.pdf)|*.pdf")};
}

QString AskSaveFile(const QStringList& filters, const QString& defaultExtension, const QString& initialFolder,
                    DWORD flags)
{
    SFileNameRequest request;
    request.openDialog = false;
    request.flags = flags;
    request.initialFolder = initialFolder;
    request.filters = filters;
    request.defaultExtension = defaultExtension;
    if (QuorRunDialog(kFileNameDialogId, &request) != kIdOk)
        return {};
    return request.fileName;
}

QString FolderOf(const QString& path)
{
    return QFileInfo(path).absolutePath();
}

QString ExtensionOf(const QString& path)
{
    const QString name = QFileInfo(path).fileName();
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    return dot < 0 ? QString() : name.mid(dot + 1);
}

void OpenOrThrow(CTextFile& file, const QString& path)
{
    if (!file.Open(path, CTextFile::modeWrite))
        throw CFileException(file.LastErrorCause() ? file.LastErrorCause() : int(CFileException::accessDenied), path);
}

namespace {
const QLatin1String kPartialHead(".");
const QLatin1String kPartialTail(".part");
} // namespace

int WriterCause(const QString& path, int err)
{
    if (const int folder = CSaveFile::WriteErrnoOf(path))
        return CSaveFile::CauseOf(0, folder);
    switch (err) {
    case ENOSPC:
#ifdef EDQUOT
    case EDQUOT:
#endif
    case EFBIG:
    case EIO: return CSaveFile::CauseOf(0, err);
    default: return CFileException::none;
    }
}

bool WriteWhole(const QString& target, const std::function<bool(const QString& partial)>& write,
                CFileException* failure)
{
    const auto fail = [&](int cause) {
        if (failure)
            *failure = CFileException(cause, QDir::toNativeSeparators(target));
        return false;
    };
    // The rename would put the file in place of a FIFO or a device.
    if (CSaveFile::IsIrregularTarget(target))
        return fail(QFileInfo(target).isDir() ? CFileException::isAFolder : CFileException::notRegularFile);
    const QFileInfo info(target);
    const QString partial = info.absolutePath() + QLatin1Char('/') + kPartialHead + info.fileName() + kPartialTail;
    QFile::remove(partial);
    bool written = false;
    errno = 0;
    try {
        written = write(partial);
    } catch (const CFileException& e) {
        // A writer that saves through CSaveFile knows the cause; the user
        // is told it of the file he asked for, not of the part file.
        QFile::remove(partial);
        return fail(e.m_cause != CFileException::none ? e.m_cause : WriterCause(partial, 0));
    } catch (...) {
        // A cancel or a failure half-way leaves no part file behind.
        QFile::remove(partial);
        throw;
    }
    if (!written) {
        const int err = errno;
        QFile::remove(partial);
        return fail(WriterCause(partial, err));
    }
    // A rename within the folder replaces the old file in one step.
    std::error_code error;
    std::filesystem::rename(QFile::encodeName(partial).toStdString(), QFile::encodeName(target).toStdString(), error);
    if (error) {
        QFile::remove(partial);
        return fail(CSaveFile::CauseOf(0, error.value()));
    }
    return true;
}

bool MakeFolder(const QString& folder, CFileException* failure)
{
    if (QFileInfo(folder).isDir() || QDir().mkpath(folder))
        return true;
    // The folder nearest to it that is there says why: the new folder
    // below it is what could not be made.
    QString missing = QDir::cleanPath(QDir(folder).absolutePath());
    for (;;) {
        const QString above = QFileInfo(missing).absolutePath();
        if (above == missing || QFileInfo::exists(above))
            break;
        missing = above;
    }
    const int err = QFileInfo::exists(missing) ? ENOTDIR : CSaveFile::WriteErrnoOf(missing);
    if (failure)
        *failure = CFileException(err ? CSaveFile::CauseOf(0, err) : int(CFileException::genericException),
                                  QDir::toNativeSeparators(folder));
    return false;
}

void RemoveLeftoverPartials(const QString& folder)
{
    const QDir dir(folder);
    const QStringList names = dir.entryList({kPartialHead + QLatin1Char('*') + kPartialTail},
                                            QDir::Files | QDir::Hidden | QDir::NoSymLinks);
    for (const QString& name : names)
        if (name.size() > kPartialHead.size() + kPartialTail.size())
            QFile::remove(dir.filePath(name));
}

bool SaveImage(const QImage& image, const QString& path, const char* format, CFileException* failure)
{
    try {
        CSaveFile file(path);
        file.Open();
        errno = 0;
        if (!image.save(file.Device(), format)) {
            // The device's error and the system's number; without either the
            // picture writer failed, which is told as a file error.
            const int err = errno;
            const int cause = CSaveFile::CauseOf(int(static_cast<QFileDevice*>(file.Device())->error()), err);
            throw CFileException(cause, path);
        }
        file.Commit();
    } catch (const CFileException& e) {
        if (failure)
            *failure = e;
        return false;
    }
    return true;
}

} // namespace export_file
