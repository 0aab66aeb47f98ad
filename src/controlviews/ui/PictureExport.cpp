/*
 * Writes a picture to an image file chosen by the user, or puts it on the clipboard. The export
 * takes the format from the file extension and calls make() after that test, so nothing is drawn
 * after a cancel or for an unsupported extension. A null picture or a failed write ends with a
 * message, and the folder is remembered only once the write has succeeded.
 */
#include "controlviews/ui/PictureExport.h"

#include <QClipboard>
#include <QFileInfo>
#include <QGuiApplication>

#include "services/FileNameRequest.h"
#include "services/QuorPipingApp.h"
#include "framework/Exceptions.h"
#include "framework/SaveFile.h"
#include "framework/StringTable.h"
#include "framework/UiHooks.h"
#include "reports/ExportFile.h"

namespace {
enum : UINT { kCannotCreate = 267, kNotSupported = 268 };
}

QString ImageFormatOf(const QString& path)
{
    // suffix() takes the part after the last dot, so "plan.v2.JPG" gives "jpg".
    const QString ext = QFileInfo(path).suffix().toLower();
    if (ext == QLatin1String("bmp"))
        return QStringLiteral("BMP");
    if (ext == QLatin1String("jpg") || ext == QLatin1String("jpeg"))
        return QStringLiteral("JPG");
    return {};
}

void ExportPicture(QWidget*, const std::function<QImage()>& make)
{
    SFileNameRequest request;
    request.openDialog = false;
    request.flags = kOfnOverwritePrompt | kOfnHideReadOnly;
    request.filters = {QStringLiteral("Bitmap Files (*.bmp)|*.bmp"),
                       QStringLiteral("JPEG Files (*.jpg;*.jpeg)|*.jpg;*.jpeg")};
    request.defaultExtension = QStringLiteral("bmp");
    QString folder;
    if (QuorApp() && QuorApp()->GetImageLastPath(&folder))
        request.initialFolder = folder;
    if (QuorRunDialog(kFileNameDialogId, &request) != kIdOk || request.fileName.isEmpty())
        return;
    const QString path = request.fileName;
    const QString format = ImageFormatOf(path);
    if (format.isEmpty()) {
        QuorMessageBoxId(kNotSupported, kMbOk | kMbIconInformation);
        return;
    }
    const QImage image = make();
    CFileException failure;
    if (image.isNull() || !export_file::SaveImage(image, path, format.toLatin1().constData(), &failure)) {
        QuorMessageBox(FailedWriteText(LoadQuorString(kCannotCreate), failure), kMbOk | kMbIconInformation);
        return;
    }
    // For a bare file name QFileInfo::path() would give ".", so an empty folder is stored instead;
    // "C:/plans/a.bmp" stores "C:/plans".
    const bool hasFolder = path.contains(QLatin1Char('/')) || path.contains(QLatin1Char('\\'));
    if (QuorApp())
        QuorApp()->SetImageLastPath(hasFolder ? QFileInfo(path).path() : QString());
}

void CopyPicture(const QImage& image)
{
    if (image.isNull())
        return;
    if (QClipboard* clipboard = QGuiApplication::clipboard())
        clipboard->setImage(image);
}
