// The room input's speed on the reference catalogue: the build of 20
// centralized-control systems of 50 rows each from the input grid, the
// grid's refresh of 1,000 rows, and the room list's refresh and build with
// 200 rooms of 8 units; the load list with a system per row, loaded and
// built at 2,500 and 10,000 rows (also at 150,000, the largest list), and
// built in the program's window (the piping view, the unit boxes) at 2,500
// and 10,000 rows.
#include <cstdlib>
#include <functional>
#include <memory>
#include <QApplication>
#include <benchmark/benchmark.h>

#include "app/QuorPipingApp.h"
#include "catalogue/CatalogueLoader.h"
#include "document/ProjectDoc.h"
#include "framework/QuorPaths.h"
#include "framework/ScriptedUi.h"
#include "framework/SettingsStore.h"
#include "app/ui/ApplicationShell.h"
#include "app/ui/InitListCtrl.h"
#include "app/ui/ModalSeam.h"
#include "rooms/IndoorListReader.h"
#include "rooms/InitIndoorBuild.h"
#include "rooms/AutoIndoorSelection.h"
#include "rooms/RoomListBuild.h"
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
        if (!CRoomListBuild::Run(*doc, *rows)) {
            state.SkipWithError("refused");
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

// Loading and building a list of own systems stay linear in the rows, so
// 10,000 rows take four times what 2,500 take.

double FixedFactor(const QString&, double, double)
{
    return 1.0;
}
double FixedShf(double, double, double, double, double)
{
    return 0.5;
}

// The selection the build starts from, with fixed factors (the library's
// tables are not what is measured here).
std::unique_ptr<CAutoIndoorSelection> SelectedOwnSystems(int rows)
{
    auto selection = std::make_unique<CAutoIndoorSelection>();
    selection->m_library.tempFactorCool = &FixedFactor;
    selection->m_library.pipeFactorCool = &FixedFactor;
    selection->m_library.calculateShf = &FixedShf;
    selection->LoadSelectionBytes(OwnSystemsLoadList(rows));
    selection->SelectAll();
    return selection;
}

void BM_LoadOwnSystems(benchmark::State& state)
{
    App();
    const QByteArray list = OwnSystemsLoadList(int(state.range(0)));
    for (auto _ : state) {
        CAutoIndoorSelection selection;
        selection.LoadSelectionBytes(list);
        benchmark::DoNotOptimize(selection.m_controls.size());
    }
}
BENCHMARK(BM_LoadOwnSystems)->Name("LoadOwnSystems/warm")->Arg(2500)->Arg(10000)->Arg(150000)->Unit(benchmark::kMillisecond);

void BM_BuildOwnSystems(benchmark::State& state)
{
    App();
    CScriptedUi ui;
    const auto selection = SelectedOwnSystems(int(state.range(0)));
    for (auto _ : state) {
        state.PauseTiming();
        auto doc = std::make_unique<CQuorProjectDoc>(CQuorProjectDoc::NoCatalogue{});
        doc->OnNewDocument();
        state.ResumeTiming();
        selection->BuildProject(*doc);
        state.PauseTiming();
        doc.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_BuildOwnSystems)->Name("BuildOwnSystems/warm")->Arg(2500)->Arg(10000)->Arg(150000)->Unit(benchmark::kMillisecond);

// The same build as OK of the result dialog makes it: into a document shown
// in the program's window, whose piping view recalculates each piped system
// and whose unit boxes list what the project holds.
void BM_BuildOwnSystemsInTheWindow(benchmark::State& state)
{
    App();
    CScriptedUi ui;
    ui.SetDefaultAnswer(kIdCancel);
    int dialogs = 0;
    CModalSeam::SetHandler([&dialogs](QDialog*) {
        ++dialogs;
        return int(QDialog::Rejected);
    });
    const auto selection = SelectedOwnSystems(int(state.range(0)));
    for (auto _ : state) {
        state.PauseTiming();
        auto doc = std::make_unique<CQuorProjectDoc>(CQuorProjectDoc::NoCatalogue{});
        doc->OnNewDocument();
        auto shell = std::make_unique<CApplicationShell>(doc.get());
        shell->InitialUpdate();
        state.ResumeTiming();
        selection->BuildProject(*doc);
        state.PauseTiming();
        if (doc->GetProjectCount() != int(state.range(0)) / 50) {
            state.SkipWithError("not a control system for every 50 rows");
            break;
        }
        shell.reset();
        doc.reset();
        state.ResumeTiming();
    }
    CModalSeam::ClearHandler();
    if (dialogs != 0)
        state.SkipWithError("a dialog was opened");
}
BENCHMARK(BM_BuildOwnSystemsInTheWindow)
    ->Name("BuildOwnSystemsInTheWindow/warm")
    ->Arg(2500)
    ->Arg(10000)
    ->Unit(benchmark::kMillisecond);

// The first load and the first build of a fresh process, at both sizes.
std::function<void()> ColdLoad(int rows)
{
    App();
    auto* list = new QByteArray(OwnSystemsLoadList(rows));
    return [list] {
        CAutoIndoorSelection selection;
        selection.LoadSelectionBytes(*list);
        benchmark::DoNotOptimize(selection.m_controls.size());
    };
}
std::function<void()> ColdBuild(int rows)
{
    App();
    struct Input {
        CScriptedUi ui;
        std::unique_ptr<CAutoIndoorSelection> selection;
        CQuorProjectDoc doc{CQuorProjectDoc::NoCatalogue{}};
    };
    auto* in = new Input;
    in->selection = SelectedOwnSystems(rows);
    in->doc.OnNewDocument();
    return [in] { in->selection->BuildProject(in->doc); };
}
TESS_COLD_CASE("LoadOwnSystems/2500", [] { return ColdLoad(2500); });
TESS_COLD_CASE("LoadOwnSystems/10000", [] { return ColdLoad(10000); });
TESS_COLD_CASE("BuildOwnSystems/2500", [] { return ColdBuild(2500); });
TESS_COLD_CASE("BuildOwnSystems/10000", [] { return ColdBuild(10000); });

} // namespace

TESS_GUI_BENCHMARK_MAIN()
