#pragma once
#include <optional>
#include <QDir>
#include <QString>
#include <QTemporaryDir>

#include "framework/SettingsStore.h"

// Points the settings store at files in a folder for the life of a fixture,
// then back at the files it used before, so later tests never write into a
// folder that is already gone.
class ScopedSettingsFiles {
public:
    explicit ScopedSettingsFiles(const QString& folder)
        : m_user(CSettingsStore::Instance().UserFile()), m_machine(CSettingsStore::Instance().MachineFile())
    {
        const QDir dir(folder);
        CSettingsStore::Instance().UseFiles(dir.filePath(QStringLiteral("user.ini")),
                                            dir.filePath(QStringLiteral("machine.ini")));
    }
    ~ScopedSettingsFiles()
    {
        if (m_user.isEmpty())
            CSettingsStore::Instance().UseNative();
        else
            CSettingsStore::Instance().UseFiles(m_user, m_machine);
    }
    ScopedSettingsFiles(const ScopedSettingsFiles&) = delete;
    ScopedSettingsFiles& operator=(const ScopedSettingsFiles&) = delete;

private:
    QString m_user;
    QString m_machine;
};

// A new user's settings for the life of a fixture, in files of its own that
// go with it: a test reads no choice a test before it stored, and leaves none.
class ScopedNewUserSettings {
private:
    QTemporaryDir m_folder;
    ScopedSettingsFiles m_files{m_folder.path()};
};
