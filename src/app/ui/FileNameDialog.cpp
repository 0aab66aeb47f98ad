/*
 * Carries out a file name request with Qt's file dialog. The request supplies title, folder,
 * filters and flags, and its fileName is both the proposal and the result. It is written only when
 * a name was chosen, so a cancel leaves the request as it was.
 */
#include "app/ui/FileNameDialog.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include "app/ui/PlainFileIconProvider.h"
#include "app/ui/ModalSeam.h"
#include "services/FileNameRequest.h"
#include "framework/UiHooks.h"

namespace {
// "Name (*.ext)|*.ext" to Qt's "Name (*.ext)"; "*.*" means every file.
QString NameFilterOf(const QString& entry)
{
    // "Data (old) (*.dat)|*.dat;*.bak" becomes "Data (old) (*.dat *.bak)": Qt separates patterns
    // by spaces, and only the last bracket is cut from the name. An entry without a bar loses its
    // bracketed pattern too and matches every file.
    const qsizetype bar = entry.indexOf(QLatin1Char('|'));
    QString name = (bar < 0 ? entry : entry.left(bar)).trimmed();
    QString patterns = bar < 0 ? QString() : entry.mid(bar + 1).trimmed();
    patterns.replace(QLatin1Char(';'), QLatin1Char(' '));
    patterns.replace(QStringLiteral("*.*"), QStringLiteral("*"));
    const qsizetype open = name.lastIndexOf(QLatin1Char('('));
    if (open >= 0)
        name = name.left(open).trimmed();
    if (patterns.isEmpty())
        patterns = QStringLiteral("*");
    return QStringLiteral("%1 (%2)").arg(name, patterns);
}
} // namespace

int RunFileNameDialog(void* data, QWidget* parent)
{
    auto* request = static_cast<SFileNameRequest*>(data);
    if (!request)
        return kIdCancel;
    // The folder is set after the dialog is prepared: reading it starts at once.
    QFileDialog dialog(parent, request->title);
    PrepareFileDialog(&dialog);
    const QFileInfo proposed(request->fileName);
    // A full path in an existing folder overrides the initial folder, and only its last part is
    // then selected; any other name is passed on whole.
    const bool nameHasFolder = !request->fileName.isEmpty() && proposed.isAbsolute() && proposed.dir().exists();
    dialog.setDirectory(nameHasFolder ? proposed.absolutePath() : ExistingFolderFor(request->initialFolder));
    dialog.setAcceptMode(request->openDialog ? QFileDialog::AcceptOpen : QFileDialog::AcceptSave);
    dialog.setFileMode(request->openDialog && (request->flags & kOfnFileMustExist) ? QFileDialog::ExistingFile
                                                                                   : QFileDialog::AnyFile);
    // Qt asks before overwriting by default, so the question is turned off unless the request
    // wants it.
    if (!(request->flags & kOfnOverwritePrompt))
        dialog.setOption(QFileDialog::DontConfirmOverwrite);
    QStringList filters;
    for (const QString& f : request->filters)
        filters.append(NameFilterOf(f));
    if (!filters.isEmpty()) {
        dialog.setNameFilters(filters);
        // The first filter of the request is the one active at the start.
        dialog.selectNameFilter(filters.front());
    }
    if (!request->defaultExtension.isEmpty())
        dialog.setDefaultSuffix(request->defaultExtension);
    if (!request->fileName.isEmpty())
        dialog.selectFile(nameHasFolder ? proposed.fileName() : request->fileName);
    if (QuorRunModal(&dialog) != QDialog::Accepted)
        return kIdCancel;
    const QStringList chosen = dialog.selectedFiles();
    if (chosen.isEmpty() || chosen.front().isEmpty())
        return kIdCancel;
    request->fileName = chosen.front();
    return kIdOk;
}
