#pragma once
#include <QAbstractFileIconProvider>
#include "GuiExport.h"

class QFileDialog;

// Icons and type names of a file dialog's entries from the entry's kind and
// name alone. Qt's own provider reads a file's first bytes to guess its type,
// and opening a FIFO, a device or some /proc files waits for ever: the dialog
// would never paint.
class QUORGUI_API CPlainFileIconProvider : public QAbstractFileIconProvider {
public:
    QIcon icon(IconType type) const override;
    QIcon icon(const QFileInfo& info) const override;
    QString type(const QFileInfo& info) const override;
};

// Every file dialog of the program goes through this before it is shown:
// the provider above, and only folders and regular files listed.
QUORGUI_API void PrepareFileDialog(QFileDialog* dialog);

// The folder a file dialog starts in: the wanted one when it exists, else
// its nearest existing parent, else the home folder. A name such as
// "Documents" of a folder not made yet must not become the proposed file name.
QUORGUI_API QString ExistingFolderFor(const QString& wanted);
