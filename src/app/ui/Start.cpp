#include "app/ui/Start.h"

#include <QDir>
#include <QFile>
#include <QEvent>
#include <QIcon>
#include <QMessageBox>
#include <QTimer>
#include "app/ui/ApplicationShell.h"
#include "app/ui/GuiHooks.h"
#include "app/ui/QuorApplication.h"
#include "app/LibraryTableLoad.h"
#include "app/SingleInstance.h"
#include "app/QuorPipingApp.h"
#include "app/SharedTables.h"
#include "framework/FirstPaintProbe.h"
#include "framework/QuorPaths.h"
#include "framework/StringTable.h"

namespace {
// Joins the table load once the first window other than a message box is on
// the screen, before the event loop hands it any input. Two turns of the
// posted calls: the paint pass ends and what it posted runs first.
class CJoinAfterFirstPaint : public QObject {
public:
    CJoinAfterFirstPaint(CLibraryTableLoad* load, QObject* parent) : QObject(parent), m_load(load)
    {
        QCoreApplication::instance()->installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && watched->isWidgetType()
            && !qobject_cast<QMessageBox*>(static_cast<QWidget*>(watched)->window())) {
            QCoreApplication::instance()->removeEventFilter(this);
            QTimer::singleShot(0, this, [this] {
                QTimer::singleShot(0, this, [this] {
                    deleteLater();
                    m_load->Join();
                });
            });
        }
        return QObject::eventFilter(watched, event);
    }

private:
    CLibraryTableLoad* m_load;
};
} // namespace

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

    // The library's tables load beside the main frame's construction (the
    // folder is asked here first: Qt fills its cache of it unguarded).
    const QString programFolder = QuorPaths::ProgramDir();
    CLibraryTableLoad tables;
    tables.Start();

    CQuorPipingApp app;
    InstallGuiHooks();
    LoadUiLanguageTable(app.SelectLanguageFromSettings(), programFolder);

    // The document loads the catalogue.
    CApplicationShell shell;

    QStringList arguments = QApplication::arguments();
    if (!arguments.isEmpty())
        arguments.removeFirst();
    if (!StartWithTables(shell, tables, arguments))
        return shell.ExitRequested() ? 0 : 1;
    return QApplication::exec();
}

bool StartWithTables(CApplicationShell& shell, CLibraryTableLoad& tables, const QStringList& arguments)
{
    // A project named on the command line is read while the tables load
    // (a library call on the way waits for them); they are joined before
    // the main window shows. Without one the task selection comes first and
    // takes no input before the join.
    if (arguments.isEmpty())
        new CJoinAfterFirstPaint(&tables, QCoreApplication::instance());
    return shell.Start(arguments, [&tables] { tables.Join(); });
}
