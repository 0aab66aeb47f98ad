/*
 * Wraps Qt's file dialog as a folder chooser. The setters check a folder and store it as a
 * starting point, DoModal opens the browser there, and only a confirmed choice replaces the path
 * and display name. After a cancel the getters therefore still give the result of an earlier run.
 */
#include "app/ui/DirectoryDialog.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMainWindow>
#include <QStandardPaths>

#include "app/ui/ModalSeam.h"
#include "app/ui/PlainFileIconProvider.h"

namespace {
// Takes a main window even while it is hidden; without one the active window serves, which may be
// null.
QWidget* MainWindow()
{
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (qobject_cast<QMainWindow*>(w))
            return w;
    }
    return QApplication::activeWindow();
}
} // namespace

CDirectoryDialog::CDirectoryDialog(int flags, const QString& title, QWidget* owner)
    : m_flags(flags), m_title(title), m_owner(owner ? owner : MainWindow())
{
}

CDirectoryDialog::~CDirectoryDialog() = default;

QString CDirectoryDialog::SpecialFolderPath(int specialFolder)
{
    switch (specialFolder) {
    case kDesktop:
    case kDesktopFolder: return QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
    case kDocuments: return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    case kComputer: return QDir::rootPath();
    case kAppData:
    case kLocalAppData: return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    case kPictures: return QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
    default: return {};
    }
}

int CDirectoryDialog::CheckFolder(const QString& path, QString* out)
{
    // An empty path counts as success and clears the stored folder. The overloads taking a number
    // must therefore catch an empty lookup themselves, or an unknown number would clear the folder
    // and return 1.
    if (path.isEmpty()) {
        out->clear();
        return 1;
    }
    const QFileInfo info(path);
    // On failure the folder stored before stays in force.
    if (!info.isDir())
        return 0;
    *out = info.absoluteFilePath();
    return 1;
}

int CDirectoryDialog::SetRootFolder(const QString& path)
{
    return CheckFolder(path, &m_root);
}

int CDirectoryDialog::SetRootFolder(int specialFolder)
{
    const QString path = SpecialFolderPath(specialFolder);
    return path.isEmpty() ? 0 : CheckFolder(path, &m_root);
}

int CDirectoryDialog::SetSelectedFolder(const QString& path)
{
    return CheckFolder(path, &m_selected);
}

int CDirectoryDialog::SetSelectedFolder(int specialFolder)
{
    const QString path = SpecialFolderPath(specialFolder);
    return path.isEmpty() ? 0 : CheckFolder(path, &m_selected);
}

int CDirectoryDialog::DoModal()
{
    // The selected folder wins over the root, which is only a fallback start and does not confine
    // the browser to its subtree.
    const QString start = !m_selected.isEmpty() ? m_selected : m_root;
    QFileDialog dlg(m_owner, m_title);
    PrepareFileDialog(&dlg);
    dlg.setDirectory(ExistingFolderFor(start));
    dlg.setObjectName(QStringLiteral("dlgDirectory"));
    dlg.setFileMode(QFileDialog::Directory);
    dlg.setOption(QFileDialog::ShowDirsOnly, true);
    dlg.setAcceptMode(QFileDialog::AcceptOpen);
    if (QuorRunModal(&dlg) != QDialog::Accepted)
        return 2;
    const QStringList chosen = dlg.selectedFiles();
    if (chosen.isEmpty() || chosen.first().isEmpty())
        return 2;
    m_path = QDir::cleanPath(chosen.first());
    m_displayName = QFileInfo(m_path).fileName();
    // A file system root has no last component: for "/" fileName() is empty, so the path itself
    // becomes the name.
    if (m_displayName.isEmpty())
        m_displayName = m_path;
    return 1;
}
