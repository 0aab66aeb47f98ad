// The result dialog of the automatic indoor selection and task 9 of a new
// project, on real widgets and the reference catalogue, with fixed factors.
#include <algorithm>
#include <QDir>
#include <QFile>
#include <QMap>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <QHeaderView>
#include <QLabel>
#include <QTest>
#include <QStyle>
#include <gtest/gtest.h>

#include "support/Fixtures.h"
#include "support/OwnSystemsLoadList.h"
#include "support/ShellFixture.h"
#include "services/FileNameRequest.h"
#include "app/ui/InitListCtrl.h"
#include "framework/Archive.h"
#include "framework/Progress.h"
#include "framework/QuorPaths.h"
#include "model/IndoorAttribute.h"
#include "rooms/ui/AutoSelectIndoorDlg.h"
#include "rooms/ui/IndoorRoomDlg.h"
#include "systems/System.h"
#include "views/ui/CheckBoxDlg.h"
#include "views/ui/EcListView.h"
#include "views/ui/PipingViewWidget.h"
#include "views/ui/QuorProjectView.h"

namespace {

double Unity(const QString&, double, double)
{
    return 1.0;
}
double UnityFresh(double, double)
{
    return 1.0;
}
double Shf(double, double, double, double, double)
{
    return 0.5;
}

void FixFactors(CAutoIndoorSelection& s)
{
    s.m_library.tempFactorCool = &Unity;
    s.m_library.allfreshFactorCool = &UnityFresh;
    s.m_library.pipeFactorCool = &Unity;
    s.m_library.calculateShf = &Shf;
}

class AutoSelectIndoorDlgTest : public ShellTest {
protected:
    // The start flow of a new project running the automatic selection task.
    void StartTaskNine()
    {
        m_app->StartMode = kStartAutoIndoorSelection;
        m_doc->ClearChangeFlags(kHintNotPainted | kHintOpenedFromFile);
        m_doc->SetChangeFlags(kHintStartFlow);
        m_doc->UpdateAllViews();
    }
    void TearDown() override
    {
        // The run's own folder again, never the user's.
        QuorPaths::SetSuiteDir(m_keptSuite);
        QuorPaths::SetProgramDir(QString());
        ShellTest::TearDown();
    }
    const QString m_keptSuite = QuorPaths::SuiteDir();
};

TEST_F(AutoSelectIndoorDlgTest, ResultListColoursAndExport)
{
    CAutoSelectIndoorDlg d(FixturePath("rooms/load-list.csv"), m_doc.get());
    EXPECT_TRUE(d.MissingTexts().isEmpty()) << d.MissingTexts().join(',').toStdString();
    FixFactors(d.Selection());
    ASSERT_EQ(d.ReadLoadCsv(), 1);
    d.OnInitDialog();
    CInitListCtrl* list = d.ResultList();
    ASSERT_EQ(list->GetColumnCount(), 6);
    EXPECT_EQ(list->headerItem()->text(2), "Required Total Capacity(kW)");
    // 165, or its heading's width where that is wider: a heading is never cut.
    const int heading = list->header()->fontMetrics().horizontalAdvance(list->headerItem()->text(4)) +
                        2 * list->header()->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, list->header()) + 1;
    EXPECT_EQ(list->GetColumnWidth(4), std::max(165, heading));
    // System A passes, system B fails on its second row: five items with two blanks.
    ASSERT_EQ(list->GetItemCount(), 6);
    EXPECT_EQ(list->GetItemText(0, 1), "RONE-P25DKT-N");
    EXPECT_EQ(list->GetItemText(0, 2), "2.80");
    EXPECT_FALSE(list->IsRedMarked(0));
    EXPECT_FALSE(list->IsBlueMarked(0));
    EXPECT_EQ(list->GetItemText(2, 0), "");
    EXPECT_TRUE(list->IsBlueMarked(3));
    EXPECT_TRUE(list->IsRedMarked(4));
    EXPECT_EQ(list->GetItemText(4, 1), "N/A");
    EXPECT_EQ(list->GetItemText(4, 3), "");
    d.show();
    SaveScreenshot(&d, "rooms-auto-select-result");

    // Export: temp4.csv in the work folder, then the workbook in place of a missing template.
    QTemporaryDir dir;
    QuorPaths::SetSuiteDir(dir.filePath("Ombrelis"));
    QuorPaths::SetProgramDir(dir.filePath("program"));
    d.OnExport();
    QFile golden(FixturePath("rooms/temp4-golden.csv"));
    ASSERT_TRUE(golden.open(QIODevice::ReadOnly));
    QFile written(QDir(QuorPaths::WorkDir()).filePath("temp4.csv"));
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    EXPECT_EQ(written.readAll(), golden.readAll());
    ASSERT_EQ(m_ui.filesOpened.size(), 1);
    EXPECT_TRUE(m_ui.filesOpened[0].endsWith("PipingFormat4.xlsx"));
    // A refused hand-over is one message, saying where the written files are.
    m_ui.SetOpenResult(false);
    d.OnExport();
    ASSERT_FALSE(m_ui.messages.empty());
    EXPECT_TRUE(m_ui.messages.back().text.startsWith("The files were written to the folder")) << qPrintable(m_ui.messages.back().text);
}

TEST_F(AutoSelectIndoorDlgTest, TaskNineBuildsThePipedProject)
{
    m_ui.OnDialog(kFileNameDialogId, [](void* data) {
        auto* request = static_cast<SFileNameRequest*>(data);
        EXPECT_EQ(request->filters.value(0), "Auto Select Indoor by Ardentis CSV File (*.csv)|*.csv");
        request->fileName = FixturePath("rooms/load-list.csv");
        return kIdOk;
    });
    m_ui.OnDialog(SAutoSelectTask::kDialogId, [](void* data) { return CAutoSelectIndoorDlg::RunTask(data, nullptr); });
    ScopedModalAnswers answers;
    answers.Add([](QDialog* d) { // heat pump at 130 %
        SaveScreenshot(d, "rooms-auto-select-question");
        static_cast<QPushButton*>(Ctl(d, 1))->click();
        return CModalSeam::kDialogResult;
    });
    answers.Add([](QDialog* d) {
        auto* result = static_cast<CAutoSelectIndoorDlg*>(d);
        FixFactors(result->Selection());
        result->OnInitDialog();
        SaveScreenshot(d, "rooms-flow-auto-select");
        static_cast<QPushButton*>(Ctl(d, 1))->click();
        return CModalSeam::kDialogResult;
    });
    StartTaskNine();
    ASSERT_GE(answers.shown.size(), 2);
    EXPECT_EQ(answers.shown[0], "dlg391");
    EXPECT_EQ(answers.shown[1], "dlg490");
    int stored = -1;
    m_app->GetAustOuCapa(&stored);
    EXPECT_EQ(stored, 0);
    ASSERT_EQ(m_doc->GetProjectCount(), 1);
    ASSERT_EQ(ControlSystem()->GetSystemCount(), 2);
    EXPECT_EQ(ControlSystem()->GetSystem(0)->GetName(), "A");
    EXPECT_EQ(ControlSystem()->GetSystem(0)->GetTypeName(), "K");
    // The passed system is piped: its units left the box for the diagram.
    CDevice* root = ControlSystem()->GetSystem(0)->GetRoot();
    ASSERT_TRUE(root && root->GetChildren());
    EXPECT_EQ(ControlSystem()->GetSystem(1)->GetAutoSelectRequest(), -1);
    // The room box lists the room of the piped units, filled as the build closed.
    CIndoorRoomDlg* rooms = CIndoorRoomDlg::Of(Frame());
    ASSERT_NE(rooms, nullptr);
    auto* tree = FindChildNamed<QTreeWidget>(rooms, QStringLiteral("ctl1031"));
    ASSERT_TRUE(tree && tree->topLevelItem(0) && tree->topLevelItem(0)->childCount() == 1);
    EXPECT_TRUE(tree->topLevelItem(0)->child(0)->text(0).startsWith("Office"))
        << qPrintable(tree->topLevelItem(0)->child(0)->text(0));
}

} // namespace

namespace {

// The result opens with every column whole, and says what its colours
// cannot: a fresh-air row no selectable outdoor model takes is named with
// its system under the list (hidden while there is none).
TEST_F(AutoSelectIndoorDlgTest, ResultShowsEveryColumnAndNamesARowNoOutdoorModelTakes)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("fresh.csv"));
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        QFile header(FixturePath("rooms/load-list.csv"));
        ASSERT_TRUE(header.open(QIODevice::ReadOnly));
        f.write(header.readLine());
        f.write("27,19,35,10,Ducted DKT-N,2.8,1.4,G1,OU-1,Office,Office,CC\r\n"
                "33,26,35,12,Ducted DKZ-N-R,7,3,G2,OU-1,Lobby fresh air,Lobby,CC\r\n");
    }
    CAutoSelectIndoorDlg d(path, m_doc.get());
    FixFactors(d.Selection());
    ASSERT_EQ(d.ReadLoadCsv(), 1);
    d.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&d));
    CInitListCtrl* list = d.ResultList();
    int columns = 0;
    for (int c = 0; c < list->GetColumnCount(); ++c)
        columns += list->GetColumnWidth(c);
    EXPECT_GE(list->viewport()->width(), columns);
    EXPECT_TRUE(list->IsRedMarked(1));
    ASSERT_NE(d.NotesLabel(), nullptr);
    EXPECT_TRUE(d.NotesLabel()->isVisible());
    EXPECT_EQ(d.NotesLabel()->text(), "\"Lobby fresh air\" is not selected: no outdoor unit the selection offers for "
                                      "system \"OU-1\" takes a fresh air intake type indoor unit.");
    SaveScreenshot(&d, "rooms-auto-select-fresh-air");

    CAutoSelectIndoorDlg plain(FixturePath("rooms/load-list.csv"), m_doc.get());
    FixFactors(plain.Selection());
    plain.OnInitDialog();
    EXPECT_TRUE(plain.NotesLabel()->text().isEmpty());
    EXPECT_TRUE(plain.NotesLabel()->isHidden());
}

// The legend's swatches, in the list's own marker colours (a lighter blue,
// under black text); Export's steps each end in one "Failed to create"
// and leave temp4.csv; a shipped template is copied owner-writable and
// handed over.
TEST_F(AutoSelectIndoorDlgTest, SwatchesAndExportFailures)
{
    CAutoSelectIndoorDlg d(FixturePath("rooms/load-list.csv"), m_doc.get());
    FixFactors(d.Selection());
    ASSERT_EQ(d.ReadLoadCsv(), 1);
    d.OnInitDialog();
    EXPECT_EQ(Ctl(&d, 1533)->palette().color(QPalette::Window), QColor(255, 0, 0));
    EXPECT_EQ(Ctl(&d, 1534)->palette().color(QPalette::Window), QColor(80, 80, 255));
    EXPECT_EQ(Ctl(&d, 1534)->palette().color(QPalette::Window), CInitListCtrl::BlueMarker());

    QTemporaryDir dir;
    auto write = [](const QString& path, const QByteArray& bytes) {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    };
    auto failures = [this] {
        int n = 0;
        for (const auto& m : m_ui.messages)
            n += m.text == "Failed to create";
        return n;
    };
    // A file where the suite folder belongs: nothing written, one message.
    write(dir.filePath("blocked"), "x");
    QuorPaths::SetSuiteDir(dir.filePath("blocked"));
    QuorPaths::SetProgramDir(dir.filePath("program"));
    d.OnExport();
    EXPECT_EQ(failures(), 1);
    EXPECT_TRUE(m_ui.filesOpened.isEmpty());

    // The template shipped read-only, its copy blocked by a folder of its name.
    ASSERT_TRUE(QDir().mkpath(dir.filePath("program")));
    const QString shipped = dir.filePath("program/PipingFormat4.xls");
    write(shipped, "template");
    QFile::setPermissions(shipped, QFileDevice::ReadOwner);
    QuorPaths::SetSuiteDir(dir.filePath("Ombrelis"));
    ASSERT_TRUE(QDir().mkpath(dir.filePath("Ombrelis/PipingFormat4.xls/inside")));
    d.OnExport();
    EXPECT_EQ(failures(), 2);
    EXPECT_TRUE(QFile::exists(QDir(QuorPaths::WorkDir()).filePath("temp4.csv")));
    EXPECT_TRUE(m_ui.filesOpened.isEmpty());

    // Unblocked: copied, writable by its owner, handed over.
    ASSERT_TRUE(QDir(dir.filePath("Ombrelis/PipingFormat4.xls")).removeRecursively());
    d.OnExport();
    EXPECT_EQ(failures(), 2);
    ASSERT_EQ(m_ui.filesOpened.size(), 1);
    EXPECT_EQ(m_ui.filesOpened[0], dir.filePath("Ombrelis/PipingFormat4.xls"));
    EXPECT_TRUE(QFile::permissions(m_ui.filesOpened[0]) & QFileDevice::WriteOwner);
    // A second export replaces the copy.
    d.OnExport();
    EXPECT_EQ(failures(), 2);
    EXPECT_EQ(m_ui.filesOpened.size(), 2);
}

} // namespace

namespace {

// The project as its file holds it. A save counts itself in the units'
// sequence counter: the count is put back, so that a second look sees the same.
QByteArray Saved(CQuorProjectDoc& doc)
{
    const int counter = CIndoorAttribute::GetSequenceCounter();
    CArchive ar;
    doc.Serialize(ar);
    CIndoorAttribute::SetSequenceCounter(counter);
    return ar.Data();
}

bool WriteFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

// OK with a large list, cancelled while the project is built: the project
// is as it was, the system list shows it again, and the result stays open;
// a second OK builds the project.
TEST_F(AutoSelectIndoorDlgTest, ABuildCancelledHalfWayLeavesTheProjectAsItWas)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("load-list.csv");
    ASSERT_TRUE(WriteFile(path, OwnSystemsLoadList(6000)));
    SetUserSetting("Area", QStringLiteral("Asia (50Hz)"));
    CAutoSelectIndoorDlg d(path, m_doc.get());
    FixFactors(d.Selection());
    ASSERT_EQ(d.ReadLoadCsv(), 1);
    d.OnInitDialog();
    ControlSystem()->GetSystem(0)->SetName(QStringLiteral("Kept"));
    const QByteArray before = Saved(*m_doc);

    CScriptedProgress progress;
    progress.CancelAt(3000);
    d.accept();
    ASSERT_EQ(progress.shown.size(), 1u);
    EXPECT_EQ(progress.shown[0].text.toStdString(), "Building the project...");
    EXPECT_EQ(progress.shown[0].total, 6000);
    EXPECT_EQ(progress.shown[0].steps.back(), 3000);
    EXPECT_NE(d.result(), int(QDialog::Accepted));
    EXPECT_EQ(Saved(*m_doc), before);
    ASSERT_EQ(m_doc->GetProjectCount(), 1);
    EXPECT_EQ(ControlSystem()->GetSystem(0)->GetName(), "Kept");
    EXPECT_EQ(Frame()->ProjectView()->count(), 1);
    EXPECT_TRUE(m_ui.messages.empty());

    progress.CancelAt(-1);
    d.accept();
    EXPECT_EQ(m_doc->GetProjectCount(), 120);
    EXPECT_EQ(Frame()->ProjectView()->count(), 50);
    // The control systems' list shows them all, the first one current.
    ASSERT_EQ(Frame()->EcListView()->count(), 120);
    EXPECT_EQ(Frame()->EcListView()->currentRow(), 0);
    EXPECT_EQ(Frame()->EcListView()->item(119)->text(), "CC119");
}

// Task 9 with a large list, cancelled in each of its long steps (the
// list's check before the property dialog, its reading and the selection as
// the result dialog opens, and the build OK starts, after which the result's
// own Cancel closes it): the start flow goes back to the task selection with
// the project as it was, and no message. A first run left
// by the result dialog's own Cancel lets the flow settle what showing the
// project records (the drawn extent of its system).
TEST_F(AutoSelectIndoorDlgTest, ALargeLoadListCancelledInEachStepLeavesTheProjectAsItWas)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("load-list.csv");
    ASSERT_TRUE(WriteFile(path, OwnSystemsLoadList(6000)));
    SetUserSetting("Area", QStringLiteral("Asia (50Hz)"));
    m_ui.OnDialog(kFileNameDialogId, [path](void* data) {
        static_cast<SFileNameRequest*>(data)->fileName = path;
        return kIdOk;
    });
    m_ui.OnDialog(SAutoSelectTask::kDialogId, [](void* data) { return CAutoSelectIndoorDlg::RunTask(data, nullptr); });
    // The question and the result dialog answered (the result dialog opened,
    // unless the check was cancelled, then left); the task selection that
    // follows is left too.
    enum Answer { kLeave, kOpen, kOpenAndOk };
    auto runTaskNine = [this](Answer answer) {
        ScopedModalAnswers answers;
        answers.Add([](QDialog* d) { // heat pump at 100 %
            static_cast<QPushButton*>(Ctl(d, 1))->click();
            return CModalSeam::kDialogResult;
        });
        answers.Add([answer](QDialog* d) {
            auto* result = dynamic_cast<CAutoSelectIndoorDlg*>(d);
            if (!result)
                return int(QDialog::Rejected);
            if (answer != kLeave)
                result->OnInitDialog();
            if (answer == kOpenAndOk)
                static_cast<QPushButton*>(Ctl(result, 1))->click();
            return result->result() == QDialog::Accepted ? int(QDialog::Accepted) : int(QDialog::Rejected);
        });
        StartTaskNine();
        return int(std::count(answers.shown.begin(), answers.shown.end(), "dlg490"));
    };
    ASSERT_EQ(runTaskNine(kLeave), 1);
    struct Case {
        int progress; // the place of the cancelled progress in the run
        const char* text;
        int resultDialogs;
        Answer answer;
    };
    const Case cases[] = {{0, "Reading the load list...", 0, kOpen},
                          {1, "Reading the load list...", 1, kOpen},
                          {2, "Selecting the indoor units...", 1, kOpen},
                          {3, "Building the project...", 1, kOpenAndOk}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.progress);
        const QByteArray before = Saved(*m_doc);
        CScriptedProgress progress;
        progress.CancelAt(3000, c.progress);
        EXPECT_EQ(runTaskNine(c.answer), c.resultDialogs);
        ASSERT_EQ(int(progress.shown.size()), c.progress + 1);
        EXPECT_EQ(progress.shown.back().text.toStdString(), c.text);
        EXPECT_EQ(progress.shown.back().total, 6000);
        EXPECT_EQ(progress.shown.back().steps.back(), 3000);
        EXPECT_TRUE(progress.shown.back().ended);
        EXPECT_TRUE(m_ui.messages.empty()) << qPrintable(m_ui.messages.front().text);
        EXPECT_EQ(Saved(*m_doc), before);
        EXPECT_EQ(m_doc->GetProjectCount(), 1);
        EXPECT_EQ(ControlSystem()->GetSystemCount(), 1);
    }
}

} // namespace

namespace {

// The outdoor unit's line of a CSV export, split at its commas (the tag first).
QStringList OutdoorLine(const QByteArray& file)
{
    for (const QByteArray& line : file.split('\n'))
        if (line.startsWith("<Outdoor Unit Model>"))
            return QString::fromLatin1(line).trimmed().split(QLatin1Char(','));
    return {};
}

// A project built from a load list, then File > Export CSV > Project and
// the control system's CSV export: the panel shows after each what it showed
// before, the figures the file holds. The export's last step lays the diagram out again, which puts the
// rated sums of the indoor units and a catalogue figure in place of the
// library's corrected capacity and its limit after the first branch.
TEST_F(AutoSelectIndoorDlgTest, ExportingTheBuiltProjectLeavesThePanelAsTheFileHasIt)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("load-list.csv");
    {
        // Two systems of four 2.8 kW rows each, one control system.
        QByteArray list = "Air On Coil (Entering) DB Temp.,Air On Coil (Entering) WB Temp.,Ambient Temp.,Pipe Length,"
                          "Required Model-Type,Required Total Capacity,Required Sensible Capacity,Group,Outdoor,"
                          "Description,Room Name,Centralized Control\r\n";
        for (int r = 0; r < 8; ++r)
            list += QStringLiteral("27,19,35,10,Ducted DKT-N,2.8,1.4,,S%1,D%2,R%2,CC0\r\n").arg(r / 4).arg(r).toLatin1();
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(list);
    }
    m_ui.OnDialog(kFileNameDialogId, [path](void* data) {
        static_cast<SFileNameRequest*>(data)->fileName = path;
        return kIdOk;
    });
    m_ui.OnDialog(SAutoSelectTask::kDialogId, [](void* data) { return CAutoSelectIndoorDlg::RunTask(data, nullptr); });
    {
        ScopedModalAnswers answers;
        answers.Add([](QDialog* d) { // heat pump at 100 %
            static_cast<QPushButton*>(Ctl(d, 1))->click();
            return CModalSeam::kDialogResult;
        });
        answers.Add([](QDialog* d) {
            static_cast<CAutoSelectIndoorDlg*>(d)->OnInitDialog();
            static_cast<QPushButton*>(Ctl(d, 1))->click();
            return CModalSeam::kDialogResult;
        });
        StartTaskNine();
    }
    auto settle = [] {
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
    };
    settle();
    ASSERT_EQ(ControlSystem()->GetSystemCount(), 2);
    CSystem* shown = Current();
    ASSERT_EQ(shown, ControlSystem()->GetSystem(0));
    ASSERT_EQ(shown->GetRoot()->GetAttribute()->GetModelName(), "TAVK-P200GWD");
    CCheckBoxDlg* panel = Frame()->PipingView()->CheckBoxPanel();
    ASSERT_NE(panel, nullptr);
    Frame()->PipingView()->RefreshCheckBox();
    settle();
    const int cells[] = {1173, 1175, 1181, 1176, 1177, 1178, 1179, 1180, 1182, 1183, 1184, 1185, 1186, 1221, 1222};
    QMap<int, QString> before;
    for (int id : cells)
        before[id] = panel->CellText(id);
    // The model's limit after the first branch (equivalent), catalogue column 34.
    EXPECT_EQ(before[1186].toStdString(), "90.0");
    // Four rows of the load list make the system's four indoor units.
    EXPECT_EQ(before[1173].toStdString(), "4");

    // File > Export CSV > Project, then the same for the control system.
    for (int command : {20107, 20304}) {
        SCOPED_TRACE(command);
        const QString out = dir.filePath(QStringLiteral("export-%1.csv").arg(command));
        m_ui.OnDialog(kFileNameDialogId, [out](void* data) {
            static_cast<SFileNameRequest*>(data)->fileName = out;
            return kIdOk;
        });
        ASSERT_TRUE(Frame()->Router().Execute(command));
        settle();
        QFile written(out);
        ASSERT_TRUE(written.open(QIODevice::ReadOnly));
        const QStringList outdoor = OutdoorLine(written.readAll());
        ASSERT_GT(outdoor.size(), 9) << qPrintable(outdoor.join(','));
        EXPECT_EQ(outdoor[1], "TAVK-P200GWD");

        ASSERT_EQ(Current(), shown);
        Frame()->PipingView()->RefreshCheckBox();
        settle();
        for (int id : cells) {
            SCOPED_TRACE(id);
            EXPECT_EQ(panel->CellText(id).toStdString(), before[id].toStdString());
        }
        EXPECT_EQ(panel->CellText(1173).toStdString(), "4");
        EXPECT_EQ(panel->CellText(1186).toStdString(), "90.0");
        // Cooling capacity (actual) and heating capacity (actual) of the file.
        EXPECT_EQ(panel->CellText(1221).toStdString(), outdoor[6].toStdString());
        EXPECT_EQ(panel->CellText(1222).toStdString(), outdoor[9].toStdString());
    }
}

} // namespace
