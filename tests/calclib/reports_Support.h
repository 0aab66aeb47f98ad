/*
 * Prepares the state that report code reaches through static calls (settings store, separators,
 * current app) before each test, and clears the app and separators afterwards. Tests then adjust
 * settings, parse table text into m_app and compare the report text with golden files. A derived
 * SetUp must call this one before it relies on any of that.
 */
#pragma once
// The fixture of the report tests: settings of their own, the library's
// tables from text, plain separators.
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "calclib/interface/CorvalisApp.h"
#include "framework/QuorLocale.h"
#include "framework/SettingsStore.h"
#include "reports_Fakes.h"
#include "support/ScopedSettingsFiles.h"
#include "support/Fixtures.h"

namespace reports_test {

// Settings of their own, the library's tables from text, plain separators.
class ReportsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        // Must precede the Set calls, so that they write while the scoped settings are in place.
        m_settings.emplace(m_dir.path());
        Set("unit_celsius", 1);
        Set("unit_kg", 1);
        QuorLocale::SetOverride(QStringLiteral("."), QStringLiteral(","), QStringLiteral(","));
        CCorvalisApp::SetCurrent(&m_app);
    }
    void TearDown() override
    {
        CCorvalisApp::SetCurrent(nullptr);
        QuorLocale::ClearOverride();
    }
    void Set(const char* name, int value)
    {
        CSettingsStore::Instance().WriteDword(QString::fromLatin1(CSettingsStore::kUserKey), QString::fromLatin1(name),
                                              value);
    }
    void SetArea(const char* area)
    {
        CSettingsStore::Instance().WriteString(QString::fromLatin1(CSettingsStore::kUserKey), QStringLiteral("Area"),
                                               QString::fromLatin1(area));
    }
    // Expects bare "\n" input; an existing "\r\n" would become "\r\r\n".
    static QByteArray CrLf(const char* text) { return QByteArray(text).replace("\n", "\r\n"); }

    QTemporaryDir m_dir;
    // Declared after m_dir, so it is destroyed while the directory still exists.
    std::optional<ScopedSettingsFiles> m_settings;
    CCorvalisApp m_app;
};

inline QString ReadGolden(const char* name)
{
    QFile f(FixturePath(QStringLiteral("reports/") + QLatin1String(name)));
    // A marker instead of an empty string, so that an empty report cannot match a missing file.
    if (!f.open(QIODevice::ReadOnly))
        return QStringLiteral("<missing golden file %1>").arg(QLatin1String(name));
    return QString::fromUtf8(f.readAll());
}

} // namespace reports_test
