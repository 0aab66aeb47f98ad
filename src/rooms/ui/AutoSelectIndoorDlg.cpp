/*
 * Takes a load list through automatic indoor selection to a built project. RunTask asks for the
 * series and ratio, reads the load list, opens the project properties and then runs the dialog
 * modally. The first show loads the data, selects the models and fills the list; OK builds the
 * project from the same m_selection object that the list and the export read. Series and ratio
 * must therefore be set before the dialog is shown, because the selection runs only once.
 */
#include "rooms/ui/AutoSelectIndoorDlg.h"

#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include "services/QuorPipingApp.h"
#include "app/ui/CustomMsgDialog.h"
#include "app/ui/InitListCtrl.h"
#include "app/ui/ModalSeam.h"
#include "document/ProjectDoc.h"
#include "framework/Exceptions.h"
#include "framework/QuorPaths.h"
#include "framework/StringTable.h"
#include "framework/UiHooks.h"
#include "reports/ExportFile.h"
#include "reports/ProposalCSVGenerator.h"
#include "reports/ProposalWorkbook.h"
#include "rooms/RoomStrings.h"
#include "ui_AutoSelectIndoorDlg.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {
// Starting widths in column order: description, model, required and actual total, required and
// actual sensible. FillResultList writes its texts by the same column numbers.
constexpr int kWidths[6] = {90, 110, 150, 140, 165, 155};

// Background and text get the same colour, so a swatch shows as a plain patch even if its label
// holds text.
void Paint(QWidget* swatch, const QColor& colour)
{
    QPalette p = swatch->palette();
    p.setColor(QPalette::Window, colour);
    p.setColor(QPalette::WindowText, colour);
    swatch->setPalette(p);
}
} // namespace

CAutoSelectIndoorDlg::CAutoSelectIndoorDlg(const QString& path, CQuorProjectDoc* doc, QWidget* parent)
    : CQuorDialog(parent), m_ui(std::make_unique<Ui::AutoSelectIndoorDlg>()), m_doc(doc)
{
    SetupForm(*m_ui);
    m_selection.m_path = path;
    CInitListCtrl* list = m_ui->ctl1104;
    list->setRootIsDecorated(false);
    list->setAllColumnsShowFocus(true);
    list->setMinimumSize(760, 380);
    // The six heading strings must have consecutive ids from kResultColumn0, as each is found by
    // adding the column number.
    for (int c = 0; c < 6; ++c)
        list->InsertColumn(c, LoadQuorString(rooms_strings::kResultColumn0 + UINT(c)), kWidths[c]);
    list->KeepColumnWhole(1);
    m_notes = new QLabel(this);
    m_notes->setWordWrap(true);
    // Stays hidden until FillResultList finds notes to show.
    m_notes->setVisible(false);
    m_ui->outer->insertWidget(1, m_notes);
    Paint(m_ui->ctl1533, CInitListCtrl::RedMarker());
    Paint(m_ui->ctl1534, CInitListCtrl::BlueMarker());
    connect(m_ui->ctl1, &QPushButton::clicked, this, &CAutoSelectIndoorDlg::accept);
    connect(m_ui->ctl2, &QPushButton::clicked, this, &CAutoSelectIndoorDlg::reject);
    connect(m_ui->ctl1535, &QPushButton::clicked, this, &CAutoSelectIndoorDlg::OnExport);
}

// Defined here, where the Ui class is complete: the header only declares it, and unique_ptr needs
// the full type to delete it.
CAutoSelectIndoorDlg::~CAutoSelectIndoorDlg() = default;

CInitListCtrl* CAutoSelectIndoorDlg::ResultList() const
{
    return m_ui->ctl1104;
}

void CAutoSelectIndoorDlg::showEvent(QShowEvent* event)
{
    // The result is filled before the base class handles the show. Later shows, such as after
    // hiding, keep the result as it stands.
    if (!m_initialised)
        OnInitDialog();
    CQuorDialog::showEvent(event);
}

void CAutoSelectIndoorDlg::OnInitDialog()
{
    if (m_initialised)
        return;
    // Set before loading starts, so a second call while the data loads returns at once, and a
    // cancelled load is not started again by another show.
    m_initialised = true;
    // K applies only when SetSeries gave no series; RunTask sets one each time.
    if (m_selection.m_series.isEmpty())
        m_selection.m_series = QStringLiteral("K");
    try {
        m_selection.LoadSelectionData();
        m_selection.SelectAll();
    } catch (const CUserException&) {
        // Cancelled while reading or selecting: the dialog closes as its
        // Cancel closes it, nothing built. The close waits for its event
        // loop (this runs as the dialog shows).
        m_selection.m_controls.clear();
        QMetaObject::invokeMethod(this, &CAutoSelectIndoorDlg::reject, Qt::QueuedConnection);
        return;
    }
    FillResultList();
}

// Rebuilds the whole list from m_selection, so it can be called again after the selection changes.
void CAutoSelectIndoorDlg::FillResultList()
{
    CInitListCtrl* list = m_ui->ctl1104;
    list->DeleteAllItems();
    // Both lists get one entry for each line of the list, blank lines included, since the marks
    // are matched by position. A line inserted without its two entries would shift the marks of
    // the lines after it.
    QList<int> red;
    QList<int> blue;
    auto number = [](double v) { return QString::asprintf("%.2f", v); };
    for (const auto& control : m_selection.m_controls) {
        for (const auto& system : control->systems) {
            const bool systemPassed = system->outdoor.passed != 0;
            for (const auto& row : system->rows) {
                const bool passed = row->passed != 0;
                const int i = list->InsertItem(list->GetItemCount(), row->description);
                // A row that did not pass shows N/A and empty actual values, but keeps its
                // required values so the unmet load can be read.
                list->SetItemText(i, 1, passed ? row->model : QStringLiteral("N/A"));
                list->SetItemText(i, 2, number(row->requiredTotal));
                list->SetItemText(i, 3, passed ? number(row->actualTotal) : QString());
                list->SetItemText(i, 4, number(row->requiredSensible));
                list->SetItemText(i, 5, passed ? number(row->actualSensible) : QString());
                // Marks appear only in a system that failed. There, a row with passed 0 is red and
                // a row with passed 1 is blue; in a passed system both entries are 0 whatever the
                // row says.
                red << (!systemPassed && !passed ? 1 : 0);
                blue << (!systemPassed && passed ? 1 : 0);
            }
            list->InsertItem(list->GetItemCount(), QString());
            red << 0;
            blue << 0;
        }
    }
    list->SetRedMarks(red);
    list->SetBlueMarks(blue);
    list->RefreshMarks();
    const QStringList notes = m_selection.ResultNotes();
    m_notes->setText(notes.join(QLatin1Char('\n')));
    m_notes->setVisible(!notes.isEmpty());
    // Every column whole at the first sight: the list is as wide as its
    // columns (its frame and the vertical scroll bar besides).
    int width = 2 * list->frameWidth() + list->verticalScrollBar()->sizeHint().width();
    for (int c = 0; c < list->columnCount(); ++c)
        width += list->columnWidth(c);
    // The starting widths alone add up to 810, more than the 760 minimum set in the constructor,
    // so the minimum is worked out again from the real columns.
    list->setMinimumWidth(width);
    // The dialog only grows here: expandedTo keeps the larger of the present size and the size
    // hint in each direction.
    if (width > list->width())
        resize(size().expandedTo(sizeHint()));
    if (list->GetItemCount() > 0) {
        list->SelectRow(0);
        list->scrollToItem(list->topLevelItem(0));
    }
}

void CAutoSelectIndoorDlg::OnExport()
{
    const QString suite = QuorPaths::SuiteDir();
    const QString work = QuorPaths::WorkDir();
    // The result file must be written first, since the workbook made below is built from the data
    // in the work folder. If the suite folder cannot be made, no result file is written.
    if (!QDir().mkpath(suite) || !m_selection.WriteResultFile(work)) {
        QuorMessageBoxId(rooms_strings::kFailedToCreate, kMbOk);
        return;
    }
    const QString source = QDir(QuorPaths::ProgramDir()).filePath(QStringLiteral("PipingFormat4.xls"));
    QString target = QDir(suite).filePath(QStringLiteral("PipingFormat4.xls"));
    if (QFileInfo::exists(source)) {
        // QFile::copy does not overwrite, so an earlier copy has to go first. If it cannot be
        // removed, for example because another program holds it open, the export stops with the
        // message.
        if ((QFileInfo::exists(target) && !QFile::remove(target)) || !QFile::copy(source, target)) {
            QuorMessageBoxId(rooms_strings::kFailedToCreate, kMbOk);
            return;
        }
        // The shipped template may be read-only; the next export must replace the copy.
        QFile::setPermissions(target, QFile::permissions(target) | QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    } else {
        // Without the template the data opens as a workbook of its own.
        target = QDir(suite).filePath(QStringLiteral("PipingFormat4.xlsx"));
        const QString data = QDir(work).filePath(QStringLiteral("temp4.csv"));
        // The lambda writes to the path WriteWhole passes in, not to target itself.
        if (!export_file::WriteWhole(target, [&](const QString& partial) {
                return WriteDataWorkbook(data, partial, DataWorkbookKind::Selection);
            })) {
            QuorMessageBoxId(rooms_strings::kFailedToCreate, kMbOk);
            return;
        }
    }
    CProposalCSVGenerator::HandOverWorkbook(target);
}

// Expects data to point to an SAutoSelectTask; the cast cannot check that. The return value says
// only OK or Cancel, while task->outcome tells the caller why the run ended.
int CAutoSelectIndoorDlg::RunTask(void* data, QWidget* parent)
{
    auto* task = static_cast<SAutoSelectTask*>(data);
    if (!task || !task->doc)
        return kIdCancel;
    // The outcome for an early end, so a load list that cannot be read returns with it unchanged.
    task->outcome = SAutoSelectTask::kBackToTasks;
    CQuorPipingApp* app = QuorApp();
    CCustomMsgDialog question(parent);
    question.m_mode = CCustomMsgDialog::kModeSeries;
    // Stays 0 when there is no application object to read the stored ratio from.
    int ratio = 0;
    if (app)
        app->GetAustOuCapa(&ratio);
    question.m_capacityIndex = ratio;
    question.DoModal();
    // The ratio is kept whatever the answer.
    if (app)
        app->SetAustOuCapa(question.m_capacityIndex);
    CAutoSelectIndoorDlg dlg(task->path, task->doc, parent);
    // Any answer other than heat pump selects Q3. Series and ratio go in before QuorRunModal shows
    // the dialog and starts the selection.
    dlg.SetSeries(question.m_seriesResult == CCustomMsgDialog::kSeriesHeatPump ? QStringLiteral("K")
                                                                               : QStringLiteral("Q3"));
    dlg.SetRatioChoice(question.m_capacityIndex);
    if (!dlg.ReadLoadCsv())
        return kIdCancel;
    task->doc->SetChangeFlags(kHintEditProperty | kHintPropertyFromStartFlow);
    if (!task->doc->EditProjectProperty()) {
        task->outcome = SAutoSelectTask::kStopped;
        return kIdCancel;
    }
    // The start-flow mark is meant for the property dialog only, so it is taken off before the
    // result dialog opens and the project is built.
    task->doc->ClearChangeFlags(kHintPropertyFromStartFlow);
    if (QuorRunModal(&dlg) != QDialog::Accepted) {
        task->outcome = SAutoSelectTask::kCancelled;
        return kIdCancel;
    }
    task->outcome = SAutoSelectTask::kBuilt;
    return kIdOk;
}

void CAutoSelectIndoorDlg::accept()
{
    // The base accept, which closes the dialog, is reached only after BuildProject has returned.
    // RunTask therefore reports kBuilt only after a build that was not cancelled. Without a
    // document the dialog just closes.
    try {
        if (m_doc)
            m_selection.BuildProject(*m_doc);
    } catch (const CUserException&) {
        // Cancelled while building: the project is as it was and the
        // result stays open for another OK or Cancel.
        return;
    }
    CQuorDialog::accept();
}
