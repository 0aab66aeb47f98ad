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
#include <cstdio>
#include <gtest/gtest.h>

#include "support/OwnFolders.h"

// Every test program runs with settings and data folders of its own, so no
// test reads or writes the developer's real settings.
int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    const tess_support::UserSettingsWatch userSettings;
    int status = 0;
    {
        // The folders outlive the application object: what its end writes
        // (window places, the settings' last sync) goes there too.
        const tess_support::OwnFolders home;
        TestApplication app(argc, argv);
        // Nothing a test hands to the desktop opens on the developer's
        // screen: an opener that opens nothing stands in, unless a test
        // names its own.
        qputenv("TESSARINE_OPENER", "false");
#ifdef TESS_GUI_TESTS
        // A modal dialog no test answers would wait for a user forever: it
        // fails the test and is cancelled instead (ScopedModalAnswers takes
        // over while it lives).
        CModalSeam::SetHandler([](QDialog* d) {
            ADD_FAILURE() << "modal dialog \"" << qPrintable(d->objectName()) << "\" (" << qPrintable(d->windowTitle())
                          << ") shown with no answer";
            return int(QDialog::Rejected);
        });
#endif
        status = RUN_ALL_TESTS();
    }
    // A run that touched the user's own settings fails, whatever its tests said.
    const QString changed = userSettings.Changes();
    if (!changed.isEmpty()) {
        std::fprintf(stderr, "FAILED: the run changed the user's settings: %s\n", qPrintable(changed));
        status = 1;
    }
    return status;
}
