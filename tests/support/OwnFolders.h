#pragma once
// Settings and data folders of a test or fuzz run's own, and a watch on the
// user's real settings folder: no run may read or write a developer's own
// program settings.
#include <QByteArray>
#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QStandardPaths>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include "framework/QuorPaths.h"
#include "framework/SettingsStore.h"

namespace tess_support {

// Qt keeps settings of its own beside a program's (QtProject.conf: the file
// dialogs' history, shared by every Qt program) in the user's configuration
// folder. While this lives they go to the given folder; it is set before any
// Qt settings are read, since Qt fixes their folder at the first.
class OwnQtSettings {
public:
    explicit OwnQtSettings(const QString& folder)
        : m_had(qEnvironmentVariableIsSet(kVariable)), m_kept(qgetenv(kVariable))
    {
        QDir().mkpath(folder);
        qputenv(kVariable, QFile::encodeName(folder));
    }
    ~OwnQtSettings()
    {
        if (m_had)
            qputenv(kVariable, m_kept);
        else
            qunsetenv(kVariable);
    }
    OwnQtSettings(const OwnQtSettings&) = delete;
    OwnQtSettings& operator=(const OwnQtSettings&) = delete;

private:
    static constexpr const char* kVariable = "XDG_CONFIG_HOME";
    bool m_had;
    QByteArray m_kept;
};

class OwnFolders {
public:
    OwnFolders() : m_qt(m_home.filePath(QStringLiteral("config")))
    {
        CSettingsStore::Instance().UseFiles(m_home.filePath(QStringLiteral("user.ini")),
                                            m_home.filePath(QStringLiteral("machine.ini")));
        QuorPaths::SetSuiteDir(m_home.filePath(QStringLiteral("suite")));
        QuorPaths::SetDocumentsDir(m_home.filePath(QStringLiteral("documents")));
        QDir().mkpath(QuorPaths::SuiteDir());
        QDir().mkpath(QuorPaths::DocumentsDir());
    }
    ~OwnFolders()
    {
        // Close the settings file before its folder goes, or the last sync
        // writes it back into a folder nobody removes.
        CSettingsStore::Instance().UseNative();
    }
    OwnFolders(const OwnFolders&) = delete;
    OwnFolders& operator=(const OwnFolders&) = delete;
    QString Path() const { return m_home.path(); }

private:
    QTemporaryDir m_home;
    OwnQtSettings m_qt;
};

// The folders where the program keeps a user's settings ($HOME/.config/quor
// on Linux) and data (the suite folder, as it stands when the watch begins:
// made before a run's own folders, the user's), and Qt's own settings file
// beside them, as their names, sizes, times and contents stand.
class UserSettingsWatch {
public:
    UserSettingsWatch() : m_folders{Folder(), QtFile(), QuorPaths::SuiteDir()}, m_before(Take(m_folders)) {}
    static QString Folder()
    {
        return QDir(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation))
            .filePath(QStringLiteral("quor"));
    }
    static QString QtFile()
    {
        return QDir(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation))
            .filePath(QStringLiteral("QtProject.conf"));
    }
    // Empty when nothing changed; else what did, for the failure message.
    QString Changes() const
    {
        const QMap<QString, QByteArray> now = Take(m_folders);
        QStringList changed;
        for (auto it = now.cbegin(); it != now.cend(); ++it)
            if (m_before.value(it.key()) != it.value())
                changed << it.key();
        for (auto it = m_before.cbegin(); it != m_before.cend(); ++it)
            if (!now.contains(it.key()))
                changed << it.key();
        return changed.join(QStringLiteral(", "));
    }

private:
    static QMap<QString, QByteArray> Take(const QStringList& folders)
    {
        QMap<QString, QByteArray> state;
        for (const QString& folder : folders)
            TakeOne(folder, &state);
        return state;
    }
    static void TakeOne(const QString& folder, QMap<QString, QByteArray>* state)
    {
        const QFileInfo top(folder);
        if (!top.exists())
            return;
        if (!top.isDir()) {
            state->insert(folder, Mark(top));
            return;
        }
        state->insert(folder, QByteArrayLiteral("folder"));
        QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QFileInfo info(it.next());
            state->insert(info.filePath(), Mark(info));
        }
    }
    static QByteArray Mark(const QFileInfo& info)
    {
        QByteArray mark =
            QByteArray::number(info.size()) + ' ' + QByteArray::number(info.lastModified().toMSecsSinceEpoch());
        QFile f(info.filePath());
        if (info.isFile() && f.open(QIODevice::ReadOnly))
            mark += ' ' + QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256).toHex();
        return mark;
    }
    QStringList m_folders;
    QMap<QString, QByteArray> m_before;
};

} // namespace tess_support
