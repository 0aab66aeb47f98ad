// The room input's speed on the reference catalogue: the build of 20
// centralized-control systems of 50 rows each from the input grid, the
// grid's refresh of 1,000 rows, and the room list's refresh and build with
// 200 rooms of 8 units; the load list with a system per row, checked,
// selected and built in the program's window at 10,000 and 150,000 rows.
#include <chrono>
#include <ctime>
#include <cstdlib>
#include <functional>
#include <memory>
#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QMouseEvent>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <benchmark/benchmark.h>

#include "services/QuorPipingApp.h"
#include "catalogue/CatalogueLoader.h"
#include "document/ProjectDoc.h"
#include "framework/QuorPaths.h"
#include "framework/ScriptedUi.h"
#include "framework/SettingsStore.h"
#include "app/ui/ApplicationShell.h"
#include "app/ui/GuiHooks.h"
#include "app/ui/MainFrame.h"
#include "app/ui/InitListCtrl.h"
#include "app/ui/ModalSeam.h"
#include "rooms/IndoorListReader.h"
#include "rooms/InitIndoorBuild.h"
#include "rooms/AutoIndoorSelection.h"
#include "rooms/RoomListBuild.h"
#include "views/ui/QuorProjectView.h"
#include "document/Project.h"
#include "systems/System.h"
#include "rooms/ui/AutoSelectIndoorDlg.h"
#include "rooms/ui/InitIndoorDlg.h"
#include "rooms/ui/RoomListDlg.h"
#include "GuiBenchMain.h"
#include "support/OwnSystemsLoadList.h"

namespace {

// The market the benchmark selects in, written to the run's own settings:
// what is offered, and so what a selection finds, depends on it.
constexpr const char* kArea = "Asia (50Hz)";

CQuorPipingApp& App()
{
    static CQuorPipingApp* app = [] {
        CSettingsStore::Instance().WriteString(QLatin1String(CSettingsStore::kUserKey), QStringLiteral("Area"),
                                               QString::fromLatin1(kArea));
        auto* a = new CQuorPipingApp;
        LoadCatalogue(a->CatalogueSet(), QuorPaths::ProgramDir());
        return a;
    }();
    return *app;
}

// The rows of a selection that found a unit that passes.
int PassedRows(const CAutoIndoorSelection& selection)
{
    int n = 0;
    for (const auto& c : selection.m_controls)
        for (const auto& s : c->systems)
            for (const auto& r : s->rows)
                n += r->passed ? 1 : 0;
    return n;
}

// The indoor units the project holds, over every system.
int BuiltUnits(CQuorProjectDoc& doc)
{
    int n = 0;
    for (int p = 0; p < doc.GetProjectCount(); ++p)
        for (const auto& s : doc.GetProject(p)->m_systems)
            n += int(s->GetIndoorBox().size());
    return n;
}

CInitIndoorRows MakeRows(int controls, int perControl)
{
    const char* models[] = {"RONE-P25DKT-N", "RONE-P32DKT-N", "ROLA-P40DGQ-N", "RONE-P50DKT-N"};
    CInitIndoorRows rows;
    for (int c = 0; c < controls; ++c) {
        for (int r = 0; r < perControl; ++r) {
            CInitIndoorRow row = CIndoorListReader::MakeRow(QString::fromLatin1(models[r % 4]));
            row.m_strGroup = QString::number(r / 4 + 1);
            row.m_strOutdoor = QStringLiteral("S%1").arg(r / 10 + 1);
            row.m_strControl = QStringLiteral("CC%1").arg(c + 1);
            rows.push_back(row);
        }
    }
    return rows;
}

void BM_BuildTwentyControlSystems(benchmark::State& state)
{
    App();
    CScriptedUi ui;
    const CInitIndoorRows rows = MakeRows(20, 50);
    for (auto _ : state) {
        state.PauseTiming();
        auto doc = std::make_unique<CQuorProjectDoc>(CQuorProjectDoc::NoCatalogue{});
        doc->OnNewDocument();
        state.ResumeTiming();
        if (!CInitIndoorBuild::Run(*doc, rows, 1) || doc->m_projects.size() != 20) {
            state.SkipWithError("refused, or not twenty control systems");
            return;
        }
        // The document goes outside the time.
        state.PauseTiming();
        doc.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_BuildTwentyControlSystems)->Name("BuildTwentyControlSystems/warm")->Unit(benchmark::kMillisecond);

void BM_GridRefreshThousandRows(benchmark::State& state)
{
    App();
    CScriptedUi ui;
    CQuorProjectDoc doc(CQuorProjectDoc::NoCatalogue{});
    doc.OnNewDocument();
    CInitIndoorDlg dlg(&doc);
    dlg.Rows() = MakeRows(20, 50);
    dlg.show();
    for (auto _ : state)
        dlg.RefreshList();
    if (dlg.findChild<CInitListCtrl*>() && dlg.findChild<CInitListCtrl*>()->GetItemCount() != 1000)
        state.SkipWithError("the grid does not show the thousand rows");
}
BENCHMARK(BM_GridRefreshThousandRows)->Unit(benchmark::kMillisecond);

CRoomListRows MakeRooms(int rooms, int perRoom)
{
    const char* models[] = {"RONE-P25DKT-N", "RONE-P32DKT-N", "ROLA-P40DGQ-N", "RONE-P50DKT-N"};
    CRoomListRows rows;
    int unitNumber = 0;
    for (int r = 0; r < rooms; ++r) {
        CRoomListRow row;
        row.m_strName = QStringLiteral("Room %1").arg(r + 1);
        row.m_dLoad[0] = 12.0;
        row.m_dLoad[1] = 9.0;
        row.m_dLoad[2] = 14.0;
        for (int u = 0; u < perRoom; ++u, ++unitNumber) {
            CRoomListIndoorRow unit;
            unit.m_strModel = QString::fromLatin1(models[u % 4]);
            unit.m_strType = QStringLiteral("Ceiling concealed type");
            unit.m_dCapacity[0] = 2.8;
            unit.m_dCapacityBtu[0] = 9600;
            unit.m_strOutdoor = QStringLiteral("S%1").arg(unitNumber / 40 + 1);
            unit.m_strGroup = QString::number(unitNumber / 8 + 1);
            unit.m_strRef = QStringLiteral("R%1").arg(u);
            row.m_units.push_back(unit);
        }
        rows.push_back(std::move(row));
    }
    return rows;
}

void BM_RoomListRefreshTwoHundredRooms(benchmark::State& state)
{
    App();
    CScriptedUi ui;
    CQuorProjectDoc doc(CQuorProjectDoc::NoCatalogue{});
    doc.OnNewDocument();
    CRoomListDlg dlg(&doc);
    dlg.Rows() = MakeRooms(200, 8);
    dlg.show();
    for (auto _ : state) {
        for (CRoomListRow& row : dlg.Rows())
            row.m_bTotalsStale = true;
        dlg.RefreshRoomList(0);
    }
    const auto* list = dlg.findChild<QTreeWidget*>(QStringLiteral("ctl1010"));
    if (!list || list->topLevelItemCount() != 200)
        state.SkipWithError("the list does not show the two hundred rooms");
}
BENCHMARK(BM_RoomListRefreshTwoHundredRooms)->Unit(benchmark::kMillisecond);

void BM_BuildFromTwoHundredRooms(benchmark::State& state)
{
    App();
    CScriptedUi ui;
    const CRoomListRows rooms = MakeRooms(200, 8);
    for (auto _ : state) {
        state.PauseTiming();
        auto doc = std::make_unique<CQuorProjectDoc>(CQuorProjectDoc::NoCatalogue{});
        doc->OnNewDocument();
        auto rows = std::make_unique<CRoomListRows>(rooms);
        state.ResumeTiming();
        if (!CRoomListBuild::Run(*doc, *rows) || BuiltUnits(*doc) != 1600) {
            state.SkipWithError("refused, or not a unit for every row");
            return;
        }
        state.PauseTiming();
        rows.reset();
        doc.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_BuildFromTwoHundredRooms)->Name("BuildFromTwoHundredRooms/warm")->Unit(benchmark::kMillisecond);

// A load list of 1,000 rows in 40 systems.
QByteArray ThousandRowLoadList()
{
    QByteArray list = "Air On Coil (Entering) DB Temp.,Air On Coil (Entering) WB Temp.,Ambient Temp.,Pipe Length,"
                      "Required Model-Type,Required Total Capacity,Required Sensible Capacity,Group,Outdoor,"
                      "Description,Room Name,Centralized Control\r\n";
    const char* types[] = {"Ducted DKT-N", "Wall Mounted", "4-Way Cassette DGQ-N", "Ceiling Suspended"};
    for (int r = 0; r < 1000; ++r)
        list += QStringLiteral("27,19,35,%1,%2,%3,%4,,S%5,D%6,R%6,CC%7\r\n")
                    .arg(10 + r % 30)
                    .arg(QLatin1String(types[r % 4]))
                    .arg(1.5 + (r % 7) * 0.8)
                    .arg(1.0 + (r % 7) * 0.5)
                    .arg(r % 40)
                    .arg(r)
                    .arg(r % 40 / 10)
                    .toLatin1();
    return list;
}

// The automatic selection of that list, with the library's own factors.
void BM_AutoSelectThousandRows(benchmark::State& state)
{
    App();
    const QByteArray list = ThousandRowLoadList();
    for (auto _ : state) {
        CAutoIndoorSelection selection;
        selection.LoadSelectionBytes(list);
        selection.SelectAll();
        state.counters["passed"] = PassedRows(selection);
        if (PassedRows(selection) != 1000) {
            state.SkipWithError("not every row found a unit");
            return;
        }
    }
}
BENCHMARK(BM_AutoSelectThousandRows)->Name("AutoSelectThousandRows/warm")->Unit(benchmark::kMillisecond);

// The first selection of a fresh process: the library's tables meet their
// first look-ups (the catalogue is loaded before the clock starts).
TESS_COLD_CASE("AutoSelectThousandRows", [] {
    App();
    auto* list = new QByteArray(ThousandRowLoadList());
    return [list] {
        CAutoIndoorSelection selection;
        selection.LoadSelectionBytes(*list);
        selection.SelectAll();
        if (PassedRows(selection) != 1000)
            std::_Exit(3); // the parent fails the case
    };
});

// The first build from the input grid in a fresh process.
TESS_COLD_CASE("BuildTwentyControlSystems", [] {
    App();
    struct Input {
        CScriptedUi ui;
        CInitIndoorRows rows = MakeRows(20, 50);
        CQuorProjectDoc doc{CQuorProjectDoc::NoCatalogue{}};
    };
    auto* in = new Input;
    in->doc.OnNewDocument();
    return [in] {
        if (!CInitIndoorBuild::Run(in->doc, in->rows, 1) || in->doc.m_projects.size() != 20)
            std::_Exit(3);
    };
});

// The load list of task 9 of a new project as a user meets it, on the
// shipped catalogue and the library's own tables, through the program's own
// start: the task selection with the task revealed, the file dialog, the
// series question, then the list's check before the property dialog, its
// reading and selection as the result dialog opens (shown with its list
// filled), and OK's build with the progress box, the end of the start flow,
// the main window's show and its first paint with the update that follows it.
// Every row names its own system, 50 rows to a control system. The stages are
// counted beside the whole; 10,000 and 150,000 rows show that it stays linear.
struct LoadListTimes {
    double check = 0;
    double select = 0;
    double build = 0;
    // The process's processor time from the check to the end of the build:
    // on a shared machine it moves less than the stages' wall time.
    double cpu = 0;
};

double ProcessSeconds()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

double SecondsSince(const std::chrono::steady_clock::time_point& start)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// The settings the task's dialogs store, put back after the run.
struct KeptSettings {
    static constexpr const char* kNames[] = {"Area", "ou_select", "atselps", "aust_oucapa"};
    QString values[4];
    bool had[4] = {};
    KeptSettings()
    {
        const QString user = QLatin1String(CSettingsStore::kUserKey);
        for (int i = 0; i < 4; ++i)
            had[i] = CSettingsStore::Instance().ReadString(user, QLatin1String(kNames[i]), &values[i]);
    }
    ~KeptSettings()
    {
        const QString user = QLatin1String(CSettingsStore::kUserKey);
        for (int i = 0; i < 4; ++i) {
            if (had[i])
                CSettingsStore::Instance().WriteString(user, QLatin1String(kNames[i]), values[i]);
            else
                CSettingsStore::Instance().Remove(user, QLatin1String(kNames[i]));
        }
        CQuorPipingApp::SetSelectionAccessCode(QString());
    }
};

void ClickControl(QWidget* dialog, int id)
{
    if (auto* button = dialog->findChild<QAbstractButton*>(QStringLiteral("ctl%1").arg(id)))
        button->click();
}

// One run on a new document through the start; empty when everything was
// done, else what was not.
QString RunLoadList(const QString& path, int rows, LoadListTimes* times)
{
    const KeptSettings kept;
    CQuorPipingApp::SetSelectionAccessCode(QStringLiteral("bench"));
    App().StartMode = kStartTaskSelection;
    App().MainWindowShown = 0;
    // The program's own messages, dialogs and progress box.
    InstallGuiHooks();
    QStringList unexpected;
    QString failure;
    int results = 0;
    std::chrono::steady_clock::time_point clock;
    double cpuStart = 0;
    auto doc = std::make_unique<CQuorProjectDoc>(CQuorProjectDoc::NoCatalogue{});
    auto shell = std::make_unique<CApplicationShell>(doc.get());
    CModalSeam::SetHandler([&](QDialog* d) {
        const QString name = d->objectName();
        if (name == QLatin1String("dlg270")) {
            // The task selection: Oceania, the hidden task revealed by its code.
            if (auto* region = d->findChild<QComboBox*>(QStringLiteral("ctl1007")))
                region->setCurrentText(QStringLiteral("Oceania"));
            QWidget* task = d->findChild<QWidget*>(QStringLiteral("ctl1006"));
            QWidget* label = d->findChild<QWidget*>(QStringLiteral("ctl9001"));
            if (task && label && !task->isVisibleTo(d)) {
                QMouseEvent click(QEvent::MouseButtonDblClick, QPointF(2, 2), label->mapToGlobal(QPointF(2, 2)),
                                  Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
                QApplication::sendEvent(label, &click);
            }
            ClickControl(d, 1006);
        } else if (name == QLatin1String("dlg365")) {
            if (auto* code = d->findChild<QLineEdit*>(QStringLiteral("ctl1337")))
                code->setText(QStringLiteral("bench"));
            ClickControl(d, 1);
        } else if (auto* files = qobject_cast<QFileDialog*>(d)) {
            files->selectFile(path);
            d->accept();
        } else if (name == QLatin1String("dlg391")) {
            // Heat pump; the list is checked before the property dialog.
            cpuStart = ProcessSeconds();
            ClickControl(d, 1);
            clock = std::chrono::steady_clock::now();
        } else if (name == QLatin1String("dlg168")) {
            times->check += SecondsSince(clock);
            ClickControl(d, 1);
            clock = std::chrono::steady_clock::now();
        } else if (auto* result = qobject_cast<CAutoSelectIndoorDlg*>(d)) {
            ++results;
            d->show(); // reads and selects as it opens
            QApplication::processEvents();
            times->select += SecondsSince(clock);
            if (result->ResultList()->GetItemCount() != 2 * rows) // each row and its system's blank line
                failure = QStringLiteral("the result does not list every row");
            clock = std::chrono::steady_clock::now();
            ClickControl(d, 1);
            if (d->isVisible())
                failure = QStringLiteral("the build did not close the result");
        } else {
            unexpected << name;
            d->reject();
        }
        return int(CModalSeam::kDialogResult);
    });
    struct ClearSeam {
        ~ClearSeam() { CModalSeam::ClearHandler(); }
    } clearSeam;
    if (!shell->Start({}))
        return QStringLiteral("the start ended without its window");
    // The first paint, and the update it posts.
    for (int i = 0; i < 3; ++i) {
        QApplication::sendPostedEvents();
        QApplication::processEvents();
    }
    times->build += SecondsSince(clock);
    times->cpu += ProcessSeconds() - cpuStart;
    if (results != 1)
        failure = QStringLiteral("the result dialog was not shown once");
    if (failure.isEmpty() && (doc->GetProjectCount() != rows / 50 || BuiltUnits(*doc) != rows))
        failure = QStringLiteral("not a control system for every 50 rows, or not a unit for every row");
    if (failure.isEmpty() && shell->Frame()->ProjectView()->count() != 50)
        failure = QStringLiteral("the system list does not show the first control system");
    if (failure.isEmpty() && !unexpected.isEmpty())
        failure = QStringLiteral("a message or another dialog was shown: ") + unexpected.join(QLatin1Char(' '));
    shell.reset();
    doc.reset();
    return failure;
}

void BM_LoadListInTheWindow(benchmark::State& state)
{
    App();
    const int rows = int(state.range(0));
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("load-list.csv"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(OwnSystemsLoadList(rows)) < 0) {
        state.SkipWithError("the list could not be written");
        return;
    }
    file.close();
    LoadListTimes times;
    for (auto _ : state) {
        LoadListTimes run;
        const QString failure = RunLoadList(path, rows, &run);
        if (!failure.isEmpty()) {
            state.SkipWithError(failure.toStdString().c_str());
            return;
        }
        state.SetIterationTime(run.check + run.select + run.build);
        times.check += run.check;
        times.select += run.select;
        times.build += run.build;
        times.cpu += run.cpu;
    }
    using C = benchmark::Counter;
    state.counters["check_s"] = C(times.check, C::kAvgIterations);
    state.counters["select_s"] = C(times.select, C::kAvgIterations);
    state.counters["build_s"] = C(times.build, C::kAvgIterations);
    state.counters["cpu_s"] = C(times.cpu, C::kAvgIterations);
}
// The document and the window are made and dropped outside the time, and
// so are the task selection and the file dialog.
BENCHMARK(BM_LoadListInTheWindow)
    ->Name("LoadListInTheWindow/warm")
    ->Arg(10000)
    ->Arg(150000)
    ->UseManualTime()
    ->Iterations(tess_bench::Rounds(2))
    ->Unit(benchmark::kMillisecond);

// The first run of a fresh process at 10,000 rows: the library's tables
// meet their first look-ups.
TESS_COLD_CASE("LoadListInTheWindow/10000", [] {
    App();
    struct Input {
        QTemporaryDir dir;
        QString path;
    };
    auto* in = new Input;
    in->path = in->dir.filePath(QStringLiteral("load-list.csv"));
    QFile file(in->path);
    if (!file.open(QIODevice::WriteOnly) || file.write(OwnSystemsLoadList(10000)) < 0)
        std::_Exit(3);
    file.close();
    return std::function<void()>([in] {
        LoadListTimes times;
        if (!RunLoadList(in->path, 10000, &times).isEmpty())
            std::_Exit(3); // the parent fails the case
    });
});

} // namespace

TESS_GUI_BENCHMARK_MAIN()
