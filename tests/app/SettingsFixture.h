#pragma once
#include <gtest/gtest.h>
#include <QSettings>
#include <QTemporaryDir>

#include "services/QuorPipingApp.h"
#include "framework/QuorPaths.h"
#include "framework/SettingsStore.h"
#include "support/ScopedSettingsFiles.h"

// Each test starts from an empty settings file (a first start) and its own
// machine-wide file, and puts them back afterwards.
class SettingsFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        userIni = dir.filePath(QStringLiteral("user.ini"));
        machineIni = dir.filePath(QStringLiteral("machine.ini"));
        settings.emplace(dir.path());
        previousDocuments = QuorPaths::DocumentsDir();
        QuorPaths::SetDocumentsDir(dir.filePath(QStringLiteral("documents")));
    }
    void TearDown() override
    {
        QuorPaths::SetDocumentsDir(previousDocuments);
        CQuorPipingApp::SetSelectionAccessCode({});
    }

    // A machine-wide value as an installer would have left it.
    void PutMachineValue(const QString& key, const QString& name, const QString& value)
    {
        QSettings s(machineIni, QSettings::IniFormat);
        QString group = key;
        group.replace(QLatin1Char('\\'), QLatin1Char('/'));
        s.beginGroup(group);
        s.setValue(name, value);
        s.endGroup();
        s.sync();
    }

    const QString key = QString::fromLatin1(CSettingsStore::kUserKey);
    CSettingsStore& store = CSettingsStore::Instance();
    QTemporaryDir dir;
    QString userIni;
    QString machineIni;
    QString previousDocuments;
    std::optional<ScopedSettingsFiles> settings;
    CQuorPipingApp app;
};
