#include "app/ui/Start.h"

#include <QDir>
#include <QFile>
#include <QIcon>
#include "app/ui/ApplicationShell.h"
#include "app/ui/GuiHooks.h"
#include "app/ui/QuorApplication.h"
#include "app/SingleInstance.h"
#include "app/QuorPipingApp.h"
#include "app/SharedTables.h"
#include "calclib/interface/Corvalis.h"
#include "framework/FirstPaintProbe.h"
#include "framework/QuorPaths.h"
#include "framework/StringTable.h"

bool LoadUiLanguageTable(int languageIndex, const QString& programFolder)
{
    const QString library = QString::fromLatin1(UiLanguageAt(languageIndex).library);
    if (library.isEmpty())
        return false;
    const QString base = library.left(library.lastIndexOf(QLatin1Char('.')));
    const QString path = QDir(programFolder).absoluteFilePath(base + QStringLiteral(".tsv"));
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    if (CStringTable::Parse(f.readAll()).isEmpty())
        return false; // not a language table
    return CStringTable::Instance().LoadLanguage(path);
}

int RunTessarine(int argc, char** argv)
{
    CQuorApplication qtApp(argc, argv);
    InstallFirstPaintProbe();
    QApplication::setOrganizationName(QStringLiteral("quor"));
    QApplication::setApplicationName(QStringLiteral("vdz"));
    QApplication::setApplicationDisplayName(QStringLiteral("VARENTO Ardentis"));
    QApplication::setApplicationVersion(QStringLiteral(TESSARINE_VERSION));
    // The program's picture is the heat-pump system's until it has one of its own.
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/bitmaps/159.png")));

    CSingleInstance instance;
    if (!instance.TryLock())
        return 0; // another copy runs: end without a window or message

    CQuorPipingApp app;
    InstallGuiHooks();
    LoadUiLanguageTable(app.SelectLanguageFromSettings(), QuorPaths::ProgramDir());

    // The document loads the catalogue; the library's tables load on its
    // first call, made here, so a bad data file ends the program before any
    // work is entered.
    CApplicationShell shell;
    GetTwinningKitCount(QString());

    QStringList arguments = QApplication::arguments();
    if (!arguments.isEmpty())
        arguments.removeFirst();
    if (!shell.Start(arguments))
        return shell.ExitRequested() ? 0 : 1;
    return QApplication::exec();
}
