#include "app/Start.h"

#include <QDir>
#include <QFile>
#include <QIcon>
#include "app/ApplicationShell.h"
#include "app/GuiHooks.h"
#include "app/QuorApplication.h"
#include "app/SingleInstance.h"
#include "app/engine/QuorPipingApp.h"
#include "app/engine/SharedTables.h"
#include "calclib/interface/Corvalis.h"
#include "framework/QuorPaths.h"
#include "framework/StringTable.h"

namespace {
// The language table of a UiLanguage row: the row's library name with the
// extension ".tsv", by absolute path in the program's folder. A missing or
// empty table leaves English; the language index stays that of the row.
void LoadLanguageTable(int languageIndex)
{
    const QString library = QString::fromLatin1(UiLanguageAt(languageIndex).library);
    if (library.isEmpty())
        return;
    const QString base = library.left(library.lastIndexOf(QLatin1Char('.')));
    const QString path = QDir(QuorPaths::ProgramDir()).absoluteFilePath(base + QStringLiteral(".tsv"));
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return;
    if (CStringTable::Parse(f.readAll()).isEmpty())
        return; // not a language table
    CStringTable::Instance().LoadLanguage(path);
}
} // namespace

int RunTessarine(int argc, char** argv)
{
    CQuorApplication qtApp(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("quor"));
    QApplication::setApplicationName(QStringLiteral("vdz"));
    QApplication::setApplicationDisplayName(QStringLiteral("VARENTO Ardentis"));
    // The program's picture is the heat-pump system's until it has one of its own.
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/bitmaps/159.png")));

    CSingleInstance instance;
    if (!instance.TryLock())
        return 0; // another copy runs: end without a window or message

    CQuorPipingApp app;
    InstallGuiHooks();
    LoadLanguageTable(app.SelectLanguageFromSettings());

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
