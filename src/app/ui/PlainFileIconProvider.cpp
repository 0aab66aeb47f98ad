/*
 * Sets up Qt file dialogs so that entries get their icons from the application style and their
 * type texts from the file name. PrepareFileDialog installs the icon provider together with a
 * proxy that keeps folders and regular files. ExistingFolderFor works apart from these and turns a
 * wanted path into a folder that exists.
 */
#include "app/ui/PlainFileIconProvider.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QMimeDatabase>
#include <QSortFilterProxyModel>
#include <QStyle>

namespace {
// Drops FIFOs, sockets and devices: they cannot be a project, an import or a
// picture, and listing them only invites opening them.
class CRegularEntriesProxy : public QSortFilterProxyModel {
public:
    using QSortFilterProxyModel::QSortFilterProxyModel;

protected:
    bool filterAcceptsRow(int row, const QModelIndex& parent) const override
    {
        const auto* model = qobject_cast<const QFileSystemModel*>(sourceModel());
        // With another kind of source model there is no file to judge, so the row is kept.
        if (!model)
            return true;
        const QFileInfo info = model->fileInfo(model->index(row, 0, parent));
        // Both tests follow symbolic links, so a link to a folder or a regular file stays listed.
        return info.isDir() || info.isFile();
    }
};
} // namespace

QIcon CPlainFileIconProvider::icon(IconType type) const
{
    QStyle* style = QApplication::style();
    switch (type) {
    case Computer: return style->standardIcon(QStyle::SP_ComputerIcon);
    case Desktop: return style->standardIcon(QStyle::SP_DesktopIcon);
    case Trashcan: return style->standardIcon(QStyle::SP_TrashIcon);
    case Network: return style->standardIcon(QStyle::SP_DriveNetIcon);
    case Drive: return style->standardIcon(QStyle::SP_DriveHDIcon);
    case Folder: return style->standardIcon(QStyle::SP_DirIcon);
    case File: return style->standardIcon(QStyle::SP_FileIcon);
    }
    return {};
}

QIcon CPlainFileIconProvider::icon(const QFileInfo& info) const
{
    // A root is a folder as well, so it has to be tested first.
    if (info.isRoot())
        return icon(Drive);
    if (info.isDir())
        return icon(Folder);
    return icon(File);
}

QString CPlainFileIconProvider::type(const QFileInfo& info) const
{
    // The context is that of Qt's own class, so Qt's translations apply where they are loaded.
    if (info.isRoot())
        return QApplication::translate("QAbstractFileIconProvider", "Drive");
    if (info.isDir())
        return QApplication::translate("QAbstractFileIconProvider", "Folder");
    if (!info.isFile())
        return QApplication::translate("QAbstractFileIconProvider", "File");
    // By the name only: the file is never opened.
    const QMimeType mime = QMimeDatabase().mimeTypeForFile(info, QMimeDatabase::MatchExtension);
    // The default type means that the extension is unknown.
    return mime.isDefault() ? QApplication::translate("QAbstractFileIconProvider", "File") : mime.comment();
}

void PrepareFileDialog(QFileDialog* dialog)
{
    if (!dialog)
        return;
    // Desktop dialogs of the platform have their own reading of folders; the
    // program's own dialog reads them through the provider.
    static CPlainFileIconProvider provider;
    // The dialog does not own its provider; the static one is shared and stays valid after this
    // call returns.
    dialog->setIconProvider(&provider);
    dialog->setFilter(dialog->filter() & ~QDir::System);
    // The dialog is the parent and deletes the proxy with itself.
    dialog->setProxyModel(new CRegularEntriesProxy(dialog));
}

QString ExistingFolderFor(const QString& wanted)
{
    QString folder = wanted.isEmpty() ? QString() : QDir::cleanPath(QDir::fromNativeSeparators(wanted));
    // Climbs until a folder exists: for /a/b/c with only /a present, it tries /a/b/c and /a/b,
    // then returns /a.
    while (!folder.isEmpty()) {
        if (QFileInfo(folder).isDir())
            return folder;
        const QString parent = QFileInfo(folder).path();
        // A root is its own parent and would loop forever; a bare relative name has "." as its
        // parent, which is not taken as an answer.
        if (parent == folder || parent == QStringLiteral("."))
            break;
        folder = parent;
    }
    // Also the answer for an empty path.
    return QDir::homePath();
}
