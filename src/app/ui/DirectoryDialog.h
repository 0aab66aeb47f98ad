#pragma once
#include <QPointer>
#include <QString>
#include "GuiExport.h"

class QWidget;

// Lets the user choose a folder. Set it up, run DoModal, read the path.
class QUORGUI_API CDirectoryDialog {
public:
    // Special folders as the callers number them.
    enum SpecialFolder : int {
        kDesktop = 0x0000, kDocuments = 0x0005, kComputer = 0x0011, kDesktopFolder = 0x0010,
        kAppData = 0x001a, kLocalAppData = 0x001c, kPictures = 0x0027,
    };

    // The owner is the given window, else the program's main window.
    explicit CDirectoryDialog(int flags = 0, const QString& title = {}, QWidget* owner = nullptr);
    virtual ~CDirectoryDialog();

    // 1 when a folder was chosen (GetPath), 2 when the user cancelled.
    virtual int DoModal();
    // The folder the browser starts from; an empty path clears it. 0 when
    // the path is not an existing folder.
    virtual int SetRootFolder(const QString& path);
    virtual int SetRootFolder(int specialFolder);
    // The folder selected when the browser opens; 0 as above.
    virtual int SetSelectedFolder(const QString& path);
    virtual int SetSelectedFolder(int specialFolder);
    virtual void SetTitle(const QString& title) { m_title = title; }
    virtual void SetFlags(int flags) { m_flags = flags; }

    const QString& GetPath() const { return m_path; }
    // The chosen folder's own name.
    const QString& GetDisplayName() const { return m_displayName; }
    int GetFlags() const { return m_flags; }
    const QString& GetTitle() const { return m_title; }
    QWidget* GetOwner() const { return m_owner; }

    // The folder of a special-folder number; empty when there is none here.
    static QString SpecialFolderPath(int specialFolder);

private:
    static int CheckFolder(const QString& path, QString* out);

    int m_flags = 0;
    QString m_title;
    QPointer<QWidget> m_owner;
    QString m_root;
    QString m_selected;
    QString m_path;
    QString m_displayName;
};
