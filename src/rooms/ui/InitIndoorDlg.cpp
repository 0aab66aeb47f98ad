/*
 * Lets the user build a table of indoor units by hand or from a CSV file, then hands it to the
 * build that puts it into the document. The rows vector is the data and the grid only a picture of
 * it, redrawn after each change, with grid row i showing vector row i. The input dialogs work on
 * the same vector through a pointer and signal each change so that the grid follows. Accepting
 * closes the dialog only if the build succeeds, while skipping asks before rows are lost; both
 * ways store the window placement as the dialog finishes.
 */
#include "rooms/ui/InitIndoorDlg.h"

#include <QApplication>
#include <QCheckBox>
#include <QHeaderView>
#include <QPushButton>
#include <QToolButton>
#include <algorithm>
#include "services/FileNameRequest.h"
#include "services/QuorPipingApp.h"
#include "app/ui/DialogPlacement.h"
#include "services/WindowPlacement.h"
#include "app/ui/InitListCtrl.h"
#include "app/ui/ModalSeam.h"
#include "catalogue/NameCollation.h"
#include "document/Project.h"
#include "document/ProjectDoc.h"
#include "framework/SafeFormat.h"
#include "framework/StringTable.h"
#include "framework/UiHooks.h"
#include "rooms/IndoorListReader.h"
#include "rooms/InitIndoorBuild.h"
#include "rooms/RoomStrings.h"
#include "rooms/ui/InputIndoorMultiDlg.h"
#include "rooms/ui/InputIndoorSingleDlg.h"
#include "systems/System.h"
#include "services/GraphicsContext.h"
#include "ui_InitIndoorDlg.h"

namespace {
constexpr std::array<int, 7> kDefaultWidths = {150, 50, 100, 120, 120, 120, 150};
// The button pictures have consecutive ids in the order of the button numbers, so button 2 takes
// 2203. The tooltips and menu texts are counted from their first id in the same way.
constexpr int kFirstPicture = 2201;
} // namespace

CInitIndoorDlg::CInitIndoorDlg(CQuorProjectDoc* doc, QWidget* parent)
    : CQuorDialog(parent), m_ui(std::make_unique<Ui::InitIndoorDlg>()), m_doc(doc)
{
    SetupForm(*m_ui);
    // A sizing frame, no system menu.
    setWindowFlags((windowFlags() | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowMaximizeButtonHint) &
                   ~(Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint | Qt::WindowContextHelpButtonHint));
    setSizeGripEnabled(true);
    setMinimumSize(600, 350);
    // Set before the connection below, and clicked is not emitted by setChecked in any case, so
    // this does not flip m_nAutoPiping.
    m_ui->ctl1018->setChecked(true);

    // The defaults stay in force unless there is an application object and it reports stored
    // widths.
    std::array<int, 7> widths = kDefaultWidths;
    if (CQuorPipingApp* app = QuorApp()) {
        std::array<int, 7> stored{};
        if (app->GetInitListSize(&stored))
            widths = stored;
    }
    CInitListCtrl* grid = m_ui->ctl1010;
    grid->setRootIsDecorated(false);
    grid->setAllColumnsShowFocus(true);
    for (int c = 0; c < 7; ++c)
        grid->InsertColumn(c, LoadQuorString(rooms_strings::kGridColumn0 + UINT(c)), widths[size_t(c)]);
    // A model name or type cut short reads as another one; the stored
    // widths stay the starting point.
    grid->KeepColumnWhole(0);
    grid->KeepColumnWhole(2);
    grid->header()->setSectionsClickable(true);
    // Without this policy the grid would not emit customContextMenuRequested, to which
    // ShowContextMenu is connected.
    grid->setContextMenuPolicy(Qt::CustomContextMenu);

    for (int b = kSingle; b <= kDelete; ++b) {
        QToolButton* button = SmallButton(b);
        button->setIcon(QIcon(BitmapResourcePath(kFirstPicture + b)));
        button->setToolTip(LoadQuorString(rooms_strings::kGridTip0 + UINT(b)));
    }
    // These need a selected row, and the grid starts empty; UpdateButtons takes over from the
    // first selection or refresh.
    for (int b : {kUp, kDown, kInsert, kDelete})
        SmallButton(b)->setEnabled(false);

    connect(m_ui->ctl1011, &QToolButton::clicked, this, &CInitIndoorDlg::OnSingleInput);
    connect(m_ui->ctl1012, &QToolButton::clicked, this, &CInitIndoorDlg::OnMultiInput);
    connect(m_ui->ctl1013, &QToolButton::clicked, this, &CInitIndoorDlg::OnUp);
    connect(m_ui->ctl1014, &QToolButton::clicked, this, &CInitIndoorDlg::OnDown);
    connect(m_ui->ctl1015, &QToolButton::clicked, this, &CInitIndoorDlg::OnInsert);
    connect(m_ui->ctl1016, &QToolButton::clicked, this, &CInitIndoorDlg::OnDelete);
    connect(m_ui->ctl1017, &QPushButton::clicked, this, &CInitIndoorDlg::OnOpenCsvFile);
    connect(m_ui->ctl1018, &QCheckBox::clicked, this, [this] { m_nAutoPiping = m_nAutoPiping ? 0 : 1; });
    connect(m_ui->ctl1, &QPushButton::clicked, this, &CInitIndoorDlg::accept);
    connect(m_ui->ctl2, &QPushButton::clicked, this, &CInitIndoorDlg::reject);
    connect(grid, &QTreeWidget::itemSelectionChanged, this, &CInitIndoorDlg::UpdateButtons);
    connect(grid, &QTreeWidget::itemDoubleClicked, this, [this] { OnDoubleClick(); });
    connect(grid->header(), &QHeaderView::sectionClicked, this, &CInitIndoorDlg::OnHeaderClick);
    connect(grid, &QWidget::customContextMenuRequested, this, &CInitIndoorDlg::ShowContextMenu);

    // The default size comes first, so it holds when no placement is stored.
    resize(800, 500);
    RestorePlacement();
}

CInitIndoorDlg::~CInitIndoorDlg() = default;

// The pointer comes untyped and is cast without a check: it must be a CQuorProjectDoc or null.
// With null the dialog opens, but accept cannot succeed.
int CInitIndoorDlg::Run(void* doc, QWidget* parent)
{
    CInitIndoorDlg dlg(static_cast<CQuorProjectDoc*>(doc), parent);
    return QuorRunModal(&dlg) == QDialog::Accepted ? kIdOk : kIdCancel;
}

CInitListCtrl* CInitIndoorDlg::Grid() const
{
    return m_ui->ctl1010;
}

// The array order has to match the button numbers from kSingle to kDelete, since the pictures,
// tooltips and menu entries are assigned by number. Null outside 0 to 5.
QToolButton* CInitIndoorDlg::SmallButton(int button) const
{
    QToolButton* const buttons[] = {m_ui->ctl1011, m_ui->ctl1012, m_ui->ctl1013,
                                    m_ui->ctl1014, m_ui->ctl1015, m_ui->ctl1016};
    return button >= 0 && button < 6 ? buttons[button] : nullptr;
}

// Always in ascending order; OnDelete relies on this to erase from the back and to take the last
// entry as the highest row.
QList<int> CInitIndoorDlg::SelectedRows() const
{
    QList<int> rows;
    CInitListCtrl* grid = m_ui->ctl1010;
    for (int r = 0; r < grid->GetItemCount(); ++r)
        if (grid->topLevelItem(r)->isSelected())
            rows << r;
    return rows;
}

// Rebuilds the grid from m_rows, then restores the selection by position, not by content. A caller
// that moved a row therefore has to select its new position afterwards.
void CInitIndoorDlg::RefreshList()
{
    CInitListCtrl* grid = m_ui->ctl1010;
    const int remembered = grid->GetSelectedRow();
    // Keeps UpdateButtons from running for each step of the rebuild; it is called once at the end
    // instead.
    const QSignalBlocker block(grid);
    grid->DeleteAllItems();
    QList<int> red;
    for (const CInitIndoorRow& row : m_rows) {
        // Only the grid gets the display name; the row keeps its stored type.
        const int i = grid->InsertItem(grid->GetItemCount(), m_typeNames.ToDisplayName(row.m_strType));
        grid->SetItemText(i, 1, row.m_strCapacity);
        grid->SetItemText(i, 2, row.m_strModel);
        grid->SetItemText(i, 3, row.m_strGroup);
        grid->SetItemText(i, 4, row.m_strOutdoor);
        grid->SetItemText(i, 5, row.m_strControl);
        grid->SetItemText(i, 6, row.m_strDescription);
        // A row without a type is marked red; the list holds one entry for each row, in row order.
        red << (row.m_strType.isEmpty() ? 1 : 0);
    }
    grid->SetRedMarks(red);
    int select = remembered;
    // Only a count above the highest so far moves the selection to the last row. Going from 4 rows
    // to 5 for the first time selects row 4; after a deletion back to 4, the next refresh at 5
    // rows keeps the remembered position.
    if (int(m_rows.size()) > m_nHighestCount) {
        m_nHighestCount = int(m_rows.size());
        select = int(m_rows.size()) - 1;
    }
    if (select >= 0 && select < grid->GetItemCount()) {
        grid->SelectRow(select);
        grid->setFocus();
        grid->scrollToItem(grid->topLevelItem(select));
    }
    grid->viewport()->update();
    UpdateButtons();
}

void CInitIndoorDlg::UpdateButtons()
{
    const qsizetype selected = SelectedRows().size();
    for (int b : {kUp, kDown, kInsert})
        SmallButton(b)->setEnabled(selected == 1);
    SmallButton(kDelete)->setEnabled(selected >= 1);
}

void CInitIndoorDlg::OnSingleInput()
{
    if (CIndoorPickerDlg::HasNoAvailableModel()) {
        QuorMessageBoxId(rooms_strings::kTypeNotAvailable, kMbOk | kMbIconError);
        return;
    }
    RunSingle(-1);
}

// The input dialog changes m_rows itself, and RowsChanged redraws the grid behind it while it is
// still open. A position of -1 means that no row was chosen to insert at.
void CInitIndoorDlg::RunSingle(int insertPosition)
{
    CInputIndoorSingleDlg dlg(&m_rows, this);
    dlg.m_nInsertPosition = insertPosition;
    connect(&dlg, &CIndoorPickerDlg::RowsChanged, this, &CInitIndoorDlg::RefreshList);
    QuorRunModal(&dlg);
}

void CInitIndoorDlg::OnMultiInput()
{
    if (CIndoorPickerDlg::HasNoAvailableModel()) {
        QuorMessageBoxId(rooms_strings::kTypeNotAvailable, kMbOk | kMbIconError);
        return;
    }
    CInputIndoorMultiDlg dlg(&m_rows, this);
    connect(&dlg, &CIndoorPickerDlg::RowsChanged, this, &CInitIndoorDlg::RefreshList);
    QuorRunModal(&dlg);
}

void CInitIndoorDlg::OnInsert()
{
    const QList<int> selected = SelectedRows();
    if (selected.size() > 1)
        return;
    // The same message as Single input (the insert had none).
    if (CIndoorPickerDlg::HasNoAvailableModel()) {
        QuorMessageBoxId(rooms_strings::kTypeNotAvailable, kMbOk | kMbIconError);
        return;
    }
    // The button is enabled for exactly one row, but without a selection this still works, like
    // Single input.
    RunSingle(selected.isEmpty() ? -1 : selected.front());
}

void CInitIndoorDlg::OnDoubleClick()
{
    const QList<int> selected = SelectedRows();
    // Guards the row index handed to the dialog, which has to exist in m_rows.
    if (selected.isEmpty() || selected.front() >= int(m_rows.size()))
        return;
    CInputIndoorSingleDlg dlg(&m_rows, selected.front(), this);
    connect(&dlg, &CIndoorPickerDlg::RowsChanged, this, &CInitIndoorDlg::RefreshList);
    QuorRunModal(&dlg);
}

void CInitIndoorDlg::OnDelete()
{
    if (QuorMessageBoxId(rooms_strings::kDeleteSelected, kMbOkCancel | kMbIconInformation) != kIdOk)
        return;
    QList<int> selected = SelectedRows();
    if (selected.isEmpty())
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The first selected row goes each time: the last one deleted sits at
    // the highest index less the rows deleted before it.
    for (qsizetype i = selected.size(); i-- > 0;)
        m_rows.erase(m_rows.begin() + selected[i]);
    // The place where the row after the last deleted one now stands. With rows 2, 4 and 5 of 0 to
    // 6 deleted, 5 - 3 + 1 gives 3, and row 3 is the former row 6.
    const int lastDeleted = selected.back() - int(selected.size()) + 1;
    QApplication::restoreOverrideCursor();
    // Cleared first, so that RefreshList does not restore a position that belonged to a deleted
    // row.
    m_ui->ctl1010->clearSelection();
    RefreshList();
    CInitListCtrl* grid = m_ui->ctl1010;
    // If the deletion reached the end of the table, the new last row is taken; an empty table
    // gives -1 and selects nothing.
    const int select = std::min(lastDeleted, grid->GetItemCount() - 1);
    if (select >= 0)
        grid->SelectRow(select);
    grid->setFocus();
}

// Swaps the row with the one above and lets the selection follow it. RefreshList restores the old
// position, so the new one is selected after it: moving row 3 up ends with row 2 selected. The
// first row stays where it is.
void CInitIndoorDlg::OnUp()
{
    const QList<int> selected = SelectedRows();
    if (selected.isEmpty())
        return;
    const int row = selected.front();
    int select = row;
    if (row > 0) {
        std::swap(m_rows[size_t(row - 1)], m_rows[size_t(row)]);
        select = row - 1;
        RefreshList();
    }
    m_ui->ctl1010->SelectRow(select);
    m_ui->ctl1010->setFocus();
}

void CInitIndoorDlg::OnDown()
{
    const QList<int> selected = SelectedRows();
    if (selected.isEmpty())
        return;
    const int row = selected.front();
    int select = row;
    // The last row has no neighbour below and only keeps its selection.
    if (row + 1 < int(m_rows.size())) {
        std::swap(m_rows[size_t(row)], m_rows[size_t(row + 1)]);
        select = row + 1;
        RefreshList();
    }
    m_ui->ctl1010->SelectRow(select);
    m_ui->ctl1010->setFocus();
}

// Sorts m_rows itself, so the order carries over to the build. Only the group, outdoor and control
// columns sort; a click on another header just redraws the grid.
void CInitIndoorDlg::OnHeaderClick(int column)
{
    using Field = QString CInitIndoorRow::*;
    std::vector<Field> keys;
    int direction = 0;
    switch (column) {
    case 3:
        // The stored direction is used for this click and then flipped for the next: 0 sorts
        // ascending, 1 descending. Clearing the outdoor direction makes that column start
        // ascending when it is clicked next.
        direction = m_sortDirections[kSortGroup];
        m_sortDirections[kSortGroup] ^= 1;
        m_sortDirections[kSortOutdoor] = 0;
        keys = {&CInitIndoorRow::m_strGroup, &CInitIndoorRow::m_strOutdoor};
        break;
    case 4:
        direction = m_sortDirections[kSortOutdoor];
        m_sortDirections[kSortOutdoor] ^= 1;
        m_sortDirections[kSortGroup] = 0;
        keys = {&CInitIndoorRow::m_strOutdoor, &CInitIndoorRow::m_strGroup};
        break;
    case 5:
        direction = m_sortDirections[kSortControl];
        m_sortDirections[kSortControl] ^= 1;
        m_sortDirections[kSortGroup] = 0;
        m_sortDirections[kSortOutdoor] = 0;
        // Later keys decide only between rows equal in the earlier ones: rows of the same control
        // are ordered by outdoor, then by group. The direction applies to all the keys.
        keys = {&CInitIndoorRow::m_strControl, &CInitIndoorRow::m_strOutdoor, &CInitIndoorRow::m_strGroup};
        break;
    default:
        RefreshList();
        return;
    }
    // Rows equal in all keys keep their present order; for them the comparison must return false
    // both ways, as the sort requires a strict order.
    std::stable_sort(m_rows.begin(), m_rows.end(), [&](const CInitIndoorRow& a, const CInitIndoorRow& b) {
        for (Field key : keys) {
            const int c = CompareCatalogueNames(a.*key, b.*key);
            if (c != 0)
                return direction == 0 ? c < 0 : c > 0;
        }
        return false;
    });
    RefreshList();
}

void CInitIndoorDlg::OnOpenCsvFile()
{
    if (!m_rows.empty() && QuorMessageBoxId(rooms_strings::kInputDataDeleted, kMbOkCancel) != kIdOk)
        return;
    SFileNameRequest request;
    request.openDialog = true;
    request.filters = {QStringLiteral("CSV Files (*.csv)|*.csv"), QStringLiteral("All Files (*.*)|*.*")};
    request.defaultExtension = QStringLiteral("csv");
    if (QuorRunDialog(kFileNameDialogId, &request) != kIdOk || request.fileName.isEmpty())
        return;
    // Read into a separate vector, so m_rows changes only once the result is known: kept if the
    // file is unreadable, emptied if its content is refused, replaced otherwise.
    CInitIndoorRows rows;
    CIndoorListReader::SRefusal refusal;
    RegularRead why = RegularRead::failed;
    switch (CIndoorListReader::ReadFile(request.fileName, &rows, &refusal, &why)) {
    case CIndoorListReader::kUnreadable:
        // Read first: a file that cannot be read leaves the rows as they are.
        QuorMessageBox(CIndoorListReader::UnreadableText(request.fileName, why), kMbOk | kMbIconError);
        return;
    case CIndoorListReader::kInvalid:
        // The grid is emptied before the message appears, so the user sees the result behind it.
        m_rows.clear();
        RefreshList();
        QuorMessageBoxId(rooms_strings::kInvalidCsv, kMbOk | kMbIconError);
        return;
    case CIndoorListReader::kNameTooLong:
        m_rows.clear();
        RefreshList();
        QuorMessageBox(CIndoorListReader::NameTooLongText(refusal), kMbOk | kMbIconError);
        return;
    case CIndoorListReader::kUnstorableText:
        m_rows.clear();
        RefreshList();
        QuorMessageBox(CIndoorListReader::UnstorableText(refusal), kMbOk | kMbIconError);
        return;
    default:
        m_rows = std::move(rows);
        RefreshList();
        return;
    }
}

std::unique_ptr<QMenu> CInitIndoorDlg::MakeContextMenu(bool onItem)
{
    auto menu = std::make_unique<QMenu>(this);
    const qsizetype selected = SelectedRows().size();
    for (int b = kSingle; b <= kDelete; ++b) {
        QAction* action = menu->addAction(LoadQuorString(rooms_strings::kGridMenu0 + UINT(b)));
        action->setData(b);
        // The conditions depend on where the click fell. On an item with 3 rows selected, Up, Down
        // and Insert are disabled and Delete stays; on empty space with nothing selected, all from
        // Up onwards are disabled.
        const bool noneSelected = !onItem && selected == 0;
        const bool many = onItem && selected > 1;
        if ((noneSelected && b >= kUp) || (many && b >= kUp && b <= kInsert))
            action->setEnabled(false);
        // Goes through the button, and click() does nothing on a disabled one, so the state set by
        // UpdateButtons holds for the menu as well.
        connect(action, &QAction::triggered, this, [this, b] { SmallButton(b)->click(); });
    }
    return menu;
}

void CInitIndoorDlg::ShowContextMenu(const QPoint& pos)
{
    CInitListCtrl* grid = m_ui->ctl1010;
    std::unique_ptr<QMenu> menu = MakeContextMenu(grid->itemAt(pos) != nullptr);
    // The grid is a scroll area, so the position comes in viewport coordinates; itemAt expects
    // those too, and the mapping has to start from the viewport.
    menu->exec(grid->viewport()->mapToGlobal(pos));
}

void CInitIndoorDlg::accept()
{
    // If the build fails, or there is no document, the dialog stays open.
    if (!m_doc || !CInitIndoorBuild::Run(*m_doc, m_rows, m_nAutoPiping))
        return;
    CQuorDialog::accept();
}

void CInitIndoorDlg::reject()
{
    OnSkip();
}

void CInitIndoorDlg::OnSkip()
{
    if (!m_rows.empty() && QuorMessageBoxId(rooms_strings::kInputDataDeleted, kMbOkCancel | kMbIconInformation) != kIdOk)
        return;
    // The piping view asks for the first system's series and outdoor unit next.
    CProject* project = m_doc ? m_doc->GetCurrentProject() : nullptr;
    if (project && project->GetSystemCount() > 0)
        project->GetSystem(0)->SetSeriesConfirmed(0);
    // Calls the base class directly, because this class's reject() leads back here.
    CQuorDialog::reject();
}

// Both accept and reject end here, which makes it the one place to store the placement, while the
// window still has its size and column widths.
void CInitIndoorDlg::done(int result)
{
    StorePlacement();
    CQuorDialog::done(result);
}

void CInitIndoorDlg::RestorePlacement()
{
    CQuorPipingApp* app = QuorApp();
    CWindowPlacement wp;
    if (app && app->GetInitWindowPlacement(&wp))
        ApplyPlacementToWindow(this, wp);
}

void CInitIndoorDlg::StorePlacement()
{
    CQuorPipingApp* app = QuorApp();
    // Stored at most once per dialog; without an application object nothing is written and the
    // flag stays clear.
    if (!app || m_stored)
        return;
    m_stored = true;
    app->SetInitWindowPlacement(PlacementOfWindow(this));
    std::array<int, 7> widths{};
    for (int c = 0; c < 7; ++c)
        widths[size_t(c)] = m_ui->ctl1010->GetColumnWidth(c);
    app->SetInitListSize(widths);
}
