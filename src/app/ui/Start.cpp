#include "app/ui/Start.h"
#include <cstdio>

#ifdef __GLIBC__
#include <malloc.h>
#endif
#ifdef TESSARINE_HAVE_FONTCONFIG
#include <fontconfig/fontconfig.h>
#endif
#ifdef TESSARINE_HAVE_QTDBUS
#include <QDBusConnection>
#endif
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QEvent>
#include <QIcon>
#include <QImageReader>
#include <QMessageBox>
#include <QScopeGuard>
#include <QThread>
#include <QTimer>
#include "app/ui/ApplicationShell.h"
#include "app/ui/GuiHooks.h"
#include "app/ui/MainFrame.h"
#include "app/ui/ProgramTitle.h"
#include "app/ui/QuorApplication.h"
#include "app/DocumentPreload.h"
#include "app/LibraryTableLoad.h"
#include "app/QuorPipingCommandLineInfo.h"
#include "app/SingleInstance.h"
#include "services/QuorPipingApp.h"
#include "services/SharedTables.h"
#include "document/ProjectDoc.h"
#include "framework/FirstPaintProbe.h"
#include "framework/KeptWork.h"
#include "framework/PictureFile.h"
#include "framework/RegularFile.h"
#include "framework/QuorPaths.h"
#include "framework/SettingsStore.h"
#include "framework/StringTable.h"
#include "framework/UiHooks.h"
#include "services/GraphicsContext.h"
#include "views/ui/ToolBox.h"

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
    // Read through the one opener of side files: a FIFO or a device at the
    // table's name must not hold up the start, nor a huge file fill memory.
    QByteArray bytes;
    if (!ReadRegularFile(path, kMaxSideFileBytes, &bytes))
        return false;
    if (CStringTable::Parse(bytes).isEmpty())
        return false; // not a language table
    return CStringTable::Instance().LoadLanguage(path);
}

namespace {
// glibc gives each thread that allocates a heap of its own and grows it a
// page at a time, each growth a change of the memory map that holds up every
// other thread's page faults: thousands of them while the project is read
// beside the application object and the tables load. With a large pad each
// heap is made at its full start size at once. Any pad fixes the thresholds
// glibc would otherwise move, so they are set where its own rule ends; the
// pad goes back to glibc's once the start's threads have their heaps.
void PadTheStartsHeaps(bool pad)
{
#ifdef __GLIBC__
    constexpr int kStartPad = 32 << 20;
    constexpr int kDefaultPad = 128 << 10;
    if (pad) {
        mallopt(M_MMAP_THRESHOLD, 32 << 20);
        mallopt(M_TRIM_THRESHOLD, 64 << 20);
    }
    mallopt(M_TOP_PAD, pad ? kStartPad : kDefaultPad);
#else
    Q_UNUSED(pad);
#endif
}

// The system's font configuration (its files parsed, its font caches
// mapped) is the larger part of the process's first font use. Loaded
// beside the application object's construction, the first font finds it
// ready.
void LoadFontConfiguration()
{
#ifdef TESSARINE_HAVE_FONTCONFIG
    FcInit();
#endif
}

// The file the command line names, read before the application object
// exists. Qt's own options all begin with '-' and it takes them out of the
// arguments: with one on the line the file is left to the ordinary start.
QString FileNamedBeforeTheApplication(int argc, char** argv)
{
    QStringList arguments;
    for (int i = 1; i < argc; ++i) {
        if (argv[i][0] == '-')
            return {};
        arguments << FileNameFromArgument(argv[i]);
    }
    return CQuorPipingCommandLineInfo::FileToOpen(arguments);
}
} // namespace

int RunTessarine(int argc, char** argv)
{
    PadTheStartsHeaps(true);
    // Qt takes the first thread that asks for its thread data as its main
    // thread: this one, before any worker asks.
    QThread::currentThread();
    QCoreApplication::setOrganizationName(QStringLiteral("quor"));
    QCoreApplication::setApplicationName(QStringLiteral("vdz"));

    // The lock file is written through to the disk. That wait, and then the
    // font configuration's load, run beside the start's first steps, which
    // write nothing and show nothing: a second copy still ends without a
    // window or message.
    CSingleInstance instance;
    bool locked = false;
    CStartWorker locking([&instance, &locked] {
        locked = instance.TryLock();
        if (locked)
            LoadFontConfiguration();
    });
    locking.Start();
    CSettingsStore::Instance().OpenOnThisThread();

    // The folder is fixed before the workers ask for it: once the
    // application object exists Qt would fill its own cache of it unguarded.
    const QString programFolder = QuorPaths::ProgramDir();
    QuorPaths::SetProgramDir(programFolder);

    CQuorPipingApp app;
    LoadUiLanguageTable(app.SelectLanguageFromSettings(), programFolder);

    // The document (the catalogue) and the project named on the command line
    // are read while the application object is made.
    const QString named = FileNamedBeforeTheApplication(argc, argv);
    if (!named.isEmpty())
        app.StartMode = kStartProjectOpened;
    CDocumentPreload preload(named);
    preload.Start();

    // The accessibility bridge's first use waits for the session bus (without
    // one, for libdbus's failed start of another process), and the first
    // picture read loads every image plugin: both are Qt's own shared state,
    // made ready on workers from the moment Qt's object exists while the main
    // thread goes on to build the window.
    CStartWorker busWarmUp([] {
#ifdef TESSARINE_HAVE_QTDBUS
        QDBusConnection::sessionBus();
#endif
    });
    CStartWorker pluginWarmUp([] { QImageReader::supportedImageFormats(); });
    CQuorApplication qtApp(argc, argv, [&] {
        // Before the program's font is chosen, the font configuration's first use.
        locking.Join();
        if (locked) {
            busWarmUp.Start();
            pluginWarmUp.Start();
        }
    });
    // Qt's object outlives the work on its shared state.
    const auto warmedUp = qScopeGuard([&] {
        busWarmUp.Wait();
        pluginWarmUp.Wait();
    });
    if (!locked) {
        // Another copy runs.
        preload.Abandon();
        InstallGuiHooks();
        QStringList given = QApplication::arguments();
        if (!given.isEmpty())
            given.removeFirst();
        return EndSecondCopy(given);
    }
    // The tables load beside the main frame's construction: on their
    // threads beside the application object's they only slowed it down.
    CLibraryTableLoad tables;
    tables.Start();
    InstallFirstPaintProbe();
    QApplication::setApplicationVersion(QStringLiteral(TESSARINE_VERSION));
    // The program's picture is the heat-pump system's until it has one of its own.
    // Read as the PNG it is: probing the image plugins would wait for their load.
    QApplication::setWindowIcon(QPixmap::fromImage(ReadPictureFile(QStringLiteral(":/bitmaps/159.png"))));
    InstallGuiHooks();

    QStringList arguments = QApplication::arguments();
    if (!arguments.isEmpty())
        arguments.removeFirst();
    // What the main frame needs first and needs no document, made while the
    // project may still be read.
    CMainFrame::PrepareWithoutDocument();
    const std::unique_ptr<CQuorProjectDoc> doc = preload.Join(CQuorPipingCommandLineInfo::FileToOpen(arguments));
    // The palette's pictures are read beside the frame's making.
    CGraphicsContext::PrepareBitmaps(CToolBox::PictureIdsFor(doc.get()));
    CApplicationShell shell(doc.get());
    const bool started = StartWithTables(shell, tables, arguments, preload.Opened());
    PadTheStartsHeaps(false);
    if (!started)
        return shell.ExitRequested() ? 0 : 1;
    return QApplication::exec();
}

int EndSecondCopy(const QStringList& arguments)
{
    const QString file = CQuorPipingCommandLineInfo::FileToOpen(arguments);
    if (file.isEmpty())
        return 0;
    const QString text = QStringLiteral("%1 is running already.\nThe file \"%2\" was not opened: open it there with "
                                        "File > Open, or drop it on its window.")
                             .arg(ProgramTitle(), QDir::toNativeSeparators(QFileInfo(file).absoluteFilePath()));
    // Also where a start from a terminal reads it.
    std::fputs(qPrintable(text + QLatin1Char('\n')), stderr);
    std::fflush(stderr);
    QuorMessageBox(text, kMbOk | kMbIconWarning);
    return 1;
}

bool StartWithTables(CApplicationShell& shell, CLibraryTableLoad& tables, const QStringList& arguments, bool fileOpened)
{
    // A project named on the command line is read while the tables load
    // (a library call on the way waits for them); they are joined before
    // the main window shows. Without one the task selection comes first and
    // takes no input before the join.
    if (arguments.isEmpty())
        new CJoinAfterFirstPaint(&tables, QCoreApplication::instance());
    return shell.Start(arguments, [&tables] { tables.Join(); }, fileOpened);
}
