#ifdef TESS_GUI_TESTS
// The program's own application object, so an exception escaping a handler
// is reported in tests as it is in the program.
#include <QDialog>
#include "app/ui/ModalSeam.h"
#include "app/ui/QuorApplication.h"
using TestApplication = CQuorApplication;
#else
// Engine code measures text and draws into images: it needs fonts, so the
// GUI application object, on the offscreen platform.
#include <QGuiApplication>
using TestApplication = QGuiApplication;
#endif
#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "framework/QuorPaths.h"
#include "framework/SettingsStore.h"

// Every test program runs with settings and data folders of its own, so no
// test reads or writes the developer's real settings.
int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    TestApplication app(argc, argv);
    // Nothing a test hands to the desktop opens on the developer's screen:
    // an opener that opens nothing stands in, unless a test names its own.
    qputenv("TESSARINE_OPENER", "false");
    QTemporaryDir home;
    CSettingsStore::Instance().UseFiles(home.filePath(QStringLiteral("user.ini")), home.filePath(QStringLiteral("machine.ini")));
    QuorPaths::SetSuiteDir(home.filePath(QStringLiteral("suite")));
    QuorPaths::SetDocumentsDir(home.filePath(QStringLiteral("documents")));
    QDir().mkpath(QuorPaths::SuiteDir());
    QDir().mkpath(QuorPaths::DocumentsDir());
#ifdef TESS_GUI_TESTS
    // A modal dialog no test answers would wait for a user forever: it
    // fails the test and is cancelled instead (ScopedModalAnswers takes over
    // while it lives).
    CModalSeam::SetHandler([](QDialog* d) {
        ADD_FAILURE() << "modal dialog \"" << qPrintable(d->objectName()) << "\" (" << qPrintable(d->windowTitle())
                      << ") shown with no answer";
        return int(QDialog::Rejected);
    });
#endif
    const int status = RUN_ALL_TESTS();
    // Close the settings file before its folder goes, or the last sync
    // writes it back into a folder nobody removes.
    CSettingsStore::Instance().UseNative();
    return status;
}
