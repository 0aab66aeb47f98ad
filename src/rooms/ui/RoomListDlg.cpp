/*
 * Edits a list of rooms and the indoor units of the selected room, and on OK hands both to
 * CRoomListBuild. All changes are made in m_rows; the two list controls are only views, rebuilt
 * from it by RefreshRoomList and RefreshUnitList, with list row i standing for element i. A
 * handler therefore reads the selection, changes m_rows and then refreshes. The room list comes
 * first, because its selection decides which units the second list shows. The input dialogs write
 * into m_rows through a pointer and report back by signal while they are still open.
 */
#include "rooms/ui/RoomListDlg.h"

#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <algorithm>
#include "services/QuorPipingApp.h"
#include "app/ui/DialogPlacement.h"
#include "services/UnitConversion.h"
#include "services/WindowPlacement.h"
#include "app/ui/EditFilter.h"
#include "app/ui/HiddenColumnListCtrl.h"
#include "app/ui/ModalSeam.h"
#include "catalogue/NameCollation.h"
#include "document/Project.h"
#include "document/ProjectDoc.h"
#include "framework/StringTable.h"
#include "framework/TextCodec.h"
#include "framework/UiHooks.h"
#include "rooms/IndoorModelPicker.h"
#include "document/Room.h"
#include "rooms/RoomListBuild.h"
#include "rooms/RoomStrings.h"
#include "rooms/ui/RoomIndoorDlg.h"
#include "rooms/ui/RoomInputDlg.h"
#include "systems/DesignCondition.h"
#include "services/GraphicsContext.h"
#include "ui_RoomListDlg.h"

namespace {
constexpr int kFirstPicture = 2201; // single, multi, up, down, insert, delete
} // namespace

CRoomListDlg::CRoomListDlg(CQuorProjectDoc* doc, QWidget* parent)
    : CQuorDialog(parent), m_ui(std::make_unique<Ui::RoomListDlg>()), m_doc(doc)
{
    SetupForm(*m_ui);
    setSizeGripEnabled(true);
    setMinimumSize(600, 450);
    m_unit = CIndoorModelPicker::UserCapacityUnit();
    // Celsius stays in force when there is no application object to ask; a stored 0 means
    // Fahrenheit.
    int celsius = 1;
    if (QuorApp())
        QuorApp()->GetUnitCelsius(&celsius);
    m_fahrenheit = celsius == 0;

    // The default size goes first, so a stored placement can override it.
    resize(800, 600);
    CQuorPipingApp* app = QuorApp();
    CWindowPlacement wp;
    if (app && app->GetRoomListWindowPlacement(&wp))
        ApplyPlacementToWindow(this, wp);
    CEditFilter::InstallDecimal(m_ui->ctl1001, 5, 5);
    m_ui->ctl1001->setMaxLength(5);
    // Set before textChanged is connected below, so this first text does not start a refresh while
    // the lists still have no columns.
    m_ui->ctl1001->setText(QStringLiteral("0.0"));
    m_ui->ctl1020->clear();

    std::array<int, 10> roomWidths;
    roomWidths.fill(150);
    std::array<int, 14> unitWidths = {150, 100, 150, 150, 150, 100, 100, 100, 100, 100, 100, 100, 100, 100};
    if (app) {
        std::array<int, 10> stored{};
        if (app->GetRoomListSize(&stored))
            roomWidths = stored;
        std::array<int, 14> storedUnits{};
        if (app->GetRoomIndoorListSize(&storedUnits)) {
            unitWidths = storedUnits;
            // A stored width below 1 would leave a unit column invisible, so it gets 100 instead.
            for (int& w : unitWidths)
                if (w < 1)
                    w = 100;
        }
    }
    for (CHiddenColumnListCtrl* list : {m_ui->ctl1010, m_ui->ctl1021}) {
        list->setRootIsDecorated(false);
        list->setAllColumnsShowFocus(true);
        list->setContextMenuPolicy(Qt::CustomContextMenu);
        list->header()->setSectionsClickable(true);
    }
    for (int c = 0; c < 10; ++c)
        m_ui->ctl1010->InsertColumn(c, LoadQuorString(rooms_strings::kRoomColumn0 + UINT(c)), roomWidths[size_t(c)]);
    for (int c = 0; c < 14; ++c)
        m_ui->ctl1021->InsertColumn(c, LoadQuorString(rooms_strings::kUnitColumn0 + UINT(c)), unitWidths[size_t(c)]);
    // A model name cut short reads as another model; a type cut short
    // ("Ceiling cassette(4way air flo") as no type at all.
    m_ui->ctl1021->KeepColumnWhole(0);
    m_ui->ctl1021->KeepColumnWhole(1);
    // A room's name cut short ("Buero 2.0 Besprechung No") reads as
    // another room.
    m_ui->ctl1010->KeepColumnWhole(0);

    // Pictures and tips: room input and single input, then up, down, insert, delete.
    const int pictures[] = {kFirstPicture, kFirstPicture + 2, kFirstPicture + 3, kFirstPicture + 4, kFirstPicture + 5};
    for (int b = 0; b < 5; ++b) {
        // The two button rows share pictures and tips except for their first button. For example,
        // button 1 (up) takes picture 2201 + 2 = 2203 and tip kGridTip0 + 2 in both rows, while
        // button 0 has picture 2202 for rooms and 2201 for units.
        RoomButtonAt(b)->setIcon(QIcon(BitmapResourcePath(b == 0 ? kFirstPicture + 1 : pictures[b])));
        UnitButtonAt(b)->setIcon(QIcon(BitmapResourcePath(pictures[b])));
        const UINT tip = b == 0 ? 0 : rooms_strings::kGridTip0 + UINT(b + 1);
        RoomButtonAt(b)->setToolTip(b == 0 ? LoadQuorString(rooms_strings::kRoomInputTip) : LoadQuorString(tip));
        UnitButtonAt(b)->setToolTip(b == 0 ? LoadQuorString(rooms_strings::kGridTip0) : LoadQuorString(tip));
        // Nothing is selected yet, so room input is the one button that can work; the selection
        // handlers switch the others on.
        if (b > 0)
            RoomButtonAt(b)->setEnabled(false);
        UnitButtonAt(b)->setEnabled(false);
    }

    connect(m_ui->ctl1011, &QToolButton::clicked, this, &CRoomListDlg::OnRoomInput);
    connect(m_ui->ctl1012, &QToolButton::clicked, this, &CRoomListDlg::OnRoomUp);
    connect(m_ui->ctl1013, &QToolButton::clicked, this, &CRoomListDlg::OnRoomDown);
    connect(m_ui->ctl1014, &QToolButton::clicked, this, &CRoomListDlg::OnRoomInsert);
    connect(m_ui->ctl1015, &QToolButton::clicked, this, &CRoomListDlg::OnRoomDelete);
    connect(m_ui->ctl1022, &QToolButton::clicked, this, &CRoomListDlg::OnSingleInput);
    connect(m_ui->ctl1023, &QToolButton::clicked, this, &CRoomListDlg::OnUnitUp);
    connect(m_ui->ctl1024, &QToolButton::clicked, this, &CRoomListDlg::OnUnitDown);
    connect(m_ui->ctl1025, &QToolButton::clicked, this, &CRoomListDlg::OnUnitInsert);
    connect(m_ui->ctl1026, &QToolButton::clicked, this, &CRoomListDlg::OnUnitDelete);
    connect(m_ui->ctl1, &QPushButton::clicked, this, &CRoomListDlg::accept);
    connect(m_ui->ctl2, &QPushButton::clicked, this, &CRoomListDlg::reject);
    connect(m_ui->ctl1010, &QTreeWidget::itemSelectionChanged, this, &CRoomListDlg::OnRoomSelectionChanged);
    connect(m_ui->ctl1021, &QTreeWidget::itemSelectionChanged, this, &CRoomListDlg::OnUnitSelectionChanged);
    connect(m_ui->ctl1010, &QTreeWidget::itemDoubleClicked, this, [this] { OnRoomEdit(); });
    connect(m_ui->ctl1021, &QTreeWidget::itemDoubleClicked, this, [this] { OnUnitEdit(); });
    connect(m_ui->ctl1010->header(), &QHeaderView::sectionClicked, this, &CRoomListDlg::OnRoomHeaderClick);
    connect(m_ui->ctl1021->header(), &QHeaderView::sectionClicked, this, &CRoomListDlg::OnUnitHeaderClick);
    connect(m_ui->ctl1010, &QWidget::customContextMenuRequested, this, [this](const QPoint& pos) {
        // The menu is a temporary that lives until exec returns, which is after the chosen action
        // has run. The position is in viewport coordinates, for itemAt as well as for mapToGlobal.
        MakeRoomMenu(m_ui->ctl1010->itemAt(pos) != nullptr)->exec(m_ui->ctl1010->viewport()->mapToGlobal(pos));
    });
    connect(m_ui->ctl1021, &QWidget::customContextMenuRequested, this, [this](const QPoint& pos) {
        MakeUnitMenu(m_ui->ctl1021->itemAt(pos) != nullptr)->exec(m_ui->ctl1021->viewport()->mapToGlobal(pos));
    });
    connect(m_ui->ctl1001, &QLineEdit::textChanged, this, [this] {
        const QList<int> rooms = SelectedRooms();
        // Each keystroke in the factor recalculates all rooms. The refresh moves the focus to the
        // room list, so it is given back afterwards; otherwise the next character typed would miss
        // the field.
        RefreshRoomList(rooms.isEmpty() ? -1 : rooms.front());
        m_ui->ctl1001->setFocus();
    });

    // The document's rooms (a room CSV import) start the list; their units are not taken over.
    if (m_doc) {
        for (int i = 0; i < m_doc->GetRoomCount(); ++i) {
            const CRoom* room = m_doc->GetRoom(i);
            CRoomListRow row;
            row.m_strName = room->m_strName;
            row.m_dLoad[0] = room->m_dCoolingTotal;
            row.m_dLoad[1] = room->m_dCoolingSensible;
            row.m_dLoad[2] = room->m_dHeating;
            row.m_dLoadBtu[0] = room->m_dCoolingTotalBtu;
            row.m_dLoadBtu[1] = room->m_dCoolingSensibleBtu;
            row.m_dLoadBtu[2] = room->m_dHeatingBtu;
            row.m_dCoolingDryBulb = room->m_dCoolingDryBulb;
            row.m_nCoolingHumidity = room->m_nCoolingHumidity;
            row.m_dCoolingWetBulb = room->m_dCoolingWetBulb;
            row.m_dHeatingDryBulb = room->m_dHeatingDryBulb;
            m_rows.push_back(std::move(row));
        }
    }
    // The list was empty before, so with imported rooms this selects the last one (see the growth
    // rule in RefreshRoomList).
    RefreshRoomList(-1);
}

CRoomListDlg::~CRoomListDlg() = default;

// The pointer must have been a CQuorProjectDoc* when it was turned into void*, since the cast back
// checks nothing. Null is accepted: the list then starts empty and OK does not close the dialog.
int CRoomListDlg::Run(void* doc, QWidget* parent)
{
    CRoomListDlg dlg(static_cast<CQuorProjectDoc*>(doc), parent);
    return QuorRunModal(&dlg) == QDialog::Accepted ? kIdOk : kIdCancel;
}

CHiddenColumnListCtrl* CRoomListDlg::RoomList() const
{
    return m_ui->ctl1010;
}

CHiddenColumnListCtrl* CRoomListDlg::UnitList() const
{
    return m_ui->ctl1021;
}

// Buttons are numbered from left to right as in the array: input, up, down, insert, delete. An
// index outside 0 to 4 gives null.
QToolButton* CRoomListDlg::RoomButtonAt(int button) const
{
    QToolButton* const buttons[] = {m_ui->ctl1011, m_ui->ctl1012, m_ui->ctl1013, m_ui->ctl1014, m_ui->ctl1015};
    return button >= 0 && button < 5 ? buttons[button] : nullptr;
}

QToolButton* CRoomListDlg::UnitButtonAt(int button) const
{
    QToolButton* const buttons[] = {m_ui->ctl1022, m_ui->ctl1023, m_ui->ctl1024, m_ui->ctl1025, m_ui->ctl1026};
    return button >= 0 && button < 5 ? buttons[button] : nullptr;
}

QString CRoomListDlg::RoomLabel() const
{
    return m_ui->ctl1020->text();
}

// Returns the indices in ascending order, so front() is the topmost selected room. They are also
// indices into m_rows, but only until the rows are next moved or erased.
QList<int> CRoomListDlg::SelectedRooms() const
{
    QList<int> rows;
    for (int r = 0; r < m_ui->ctl1010->GetItemCount(); ++r)
        if (m_ui->ctl1010->topLevelItem(r)->isSelected())
            rows << r;
    return rows;
}

// Ascending order matters here as well: OnUnitDelete erases from the back of this list and
// computes the next selection from its last entry.
QList<int> CRoomListDlg::SelectedUnits() const
{
    QList<int> rows;
    for (int r = 0; r < m_ui->ctl1021->GetItemCount(); ++r)
        if (m_ui->ctl1021->topLevelItem(r)->isSelected())
            rows << r;
    return rows;
}

// kcal/h is derived from the kW value, but Btu/h has its own stored figure, so callers must pass
// both values of the same quantity.
QString CRoomListDlg::FormatCapacity(double kw, double btu) const
{
    switch (m_unit) {
    case CIndoorModelPicker::kKcalH: return FormatThousands(ConvertCapacityUnit(kw, 0));
    case CIndoorModelPicker::kBtuH: return FormatThousands(btu);
    default: return QString::asprintf("%.1f", kw);
    }
}

QString CRoomListDlg::FormatTemperature(double celsius) const
{
    // Values are kept in Celsius and converted for display alone: 27 becomes 27 * 1.8 + 32 = 80.6.
    return QString::asprintf("%.1f", m_fahrenheit ? celsius * 1.8 + 32 : celsius);
}

// Rebuilds the room list from m_rows and selects a row. An index selects that row, -1 keeps the
// present selection, or takes the last row if the list has grown, and another value outside the
// list, such as -2, selects nothing. Handlers that change loads or units must come through here,
// because the raised loads and the totals are worked out along the way.
void CRoomListDlg::RefreshRoomList(int select)
{
    CHiddenColumnListCtrl* list = m_ui->ctl1010;
    const bool keep = select == -1;
    // Read before DeleteAllItems, which removes the selection together with the items.
    if (keep)
        select = list->GetSelectedRow();
    const int before = list->GetItemCount();
    const double factor = CIndoorModelPicker::LeadingNumber(m_ui->ctl1001->text());
    {
        // Without the blocker, clearing the list would run OnRoomSelectionChanged while the list
        // and m_rows do not match. It ends with this block, so the SelectRow below can signal
        // again.
        const QSignalBlocker block(list);
        list->DeleteAllItems();
        for (CRoomListRow& row : m_rows) {
            // Raise and SumTotals change the row itself, so they have to run before its texts are
            // written. Columns 1 to 3 show the loads, 4 to 6 the raised loads and 7 to 9 the
            // selected capacity.
            row.Raise(factor, m_unit == CIndoorModelPicker::kBtuH);
            row.SumTotals();
            const int i = list->InsertItem(list->GetItemCount(), row.m_strName);
            for (int k = 0; k < 3; ++k) {
                list->SetItemText(i, 1 + k, FormatCapacity(row.m_dLoad[k], row.m_dLoadBtu[k]));
                list->SetItemText(i, 4 + k, FormatCapacity(row.m_dRaised[k], row.m_dRaisedBtu[k]));
                list->SetItemText(i, 7 + k, FormatCapacity(row.m_dSelected[k], row.m_dSelectedBtu[k]));
            }
        }
    }
    // Growth means a room was appended: going from 3 to 4 rows selects index 3, the new one. An
    // insert passes its own index and does not get here.
    if (keep && list->GetItemCount() > before)
        select = list->GetItemCount() - 1;
    if (select >= 0 && select < list->GetItemCount()) {
        list->SelectRow(select);
        list->setFocus();
        list->scrollToItem(list->topLevelItem(select));
    }
    // Called directly because no signal is certain to come, for example when the list is now
    // empty; the unit list and the buttons would then still show the old room.
    OnRoomSelectionChanged();
}

// Shows the units of the topmost selected room, and follows the same rules for select as
// RefreshRoomList. It does not recalculate totals, so after units are added or removed the room
// list has to be refreshed too.
void CRoomListDlg::RefreshUnitList(int select)
{
    CHiddenColumnListCtrl* list = m_ui->ctl1021;
    const bool keep = select == -1;
    if (keep)
        select = list->GetSelectedRow();
    const int before = list->GetItemCount();
    const QList<int> rooms = SelectedRooms();
    {
        const QSignalBlocker block(list);
        list->DeleteAllItems();
        if (!rooms.isEmpty()) {
            for (const CRoomListIndoorRow& u : m_rows[size_t(rooms.front())].m_units) {
                const int i = list->InsertItem(list->GetItemCount(), u.m_strType);
                list->SetItemText(i, 1, u.m_strModel);
                for (int k = 0; k < 3; ++k)
                    list->SetItemText(i, 2 + k, FormatCapacity(u.m_dCapacity[k], u.m_dCapacityBtu[k]));
                list->SetItemText(i, 5, u.m_strOutdoor);
                list->SetItemText(i, 6, u.m_strGroup);
                list->SetItemText(i, 7, u.m_strRef);
                // A fresh-air unit shows its six outdoor-air values. The others show four room-air
                // values and leave columns 12 and 13 empty, as they have no heating humidity or
                // heating wet bulb here.
                if (u.m_bFreshAir) {
                    list->SetItemText(i, 8, FormatTemperature(u.m_dOaCoolingDryBulb));
                    list->SetItemText(i, 9, QString::number(u.m_nOaCoolingHumidity));
                    list->SetItemText(i, 10, FormatTemperature(u.m_dOaCoolingWetBulb));
                    list->SetItemText(i, 11, FormatTemperature(u.m_dOaHeatingDryBulb));
                    list->SetItemText(i, 12, QString::number(u.m_nOaHeatingHumidity));
                    list->SetItemText(i, 13, FormatTemperature(u.m_dOaHeatingWetBulb));
                } else {
                    list->SetItemText(i, 8, FormatTemperature(u.m_dCoolingDryBulb));
                    list->SetItemText(i, 9, QString::number(u.m_nCoolingHumidity));
                    list->SetItemText(i, 10, FormatTemperature(u.m_dCoolingWetBulb));
                    list->SetItemText(i, 11, FormatTemperature(u.m_dHeatingDryBulb));
                }
            }
        }
    }
    if (keep && list->GetItemCount() > before)
        select = list->GetItemCount() - 1;
    if (select >= 0 && select < list->GetItemCount()) {
        list->SelectRow(select);
        list->setFocus();
        list->scrollToItem(list->topLevelItem(select));
    }
    UnitButtonAt(kSingleInput)->setEnabled(!rooms.isEmpty());
    OnUnitSelectionChanged();
}

// Puts the unit side in step with the room selection. Exactly one room shows its name and units;
// with none or several there is no single owner for the units, so the label and unit list are
// emptied and all unit buttons go off. Room input stays enabled throughout.
void CRoomListDlg::OnRoomSelectionChanged()
{
    const QList<int> rooms = SelectedRooms();
    for (int b : {kRoomUp, kRoomDown, kRoomInsert, kRoomDelete})
        RoomButtonAt(b)->setEnabled(rooms.size() == 1);
    if (rooms.size() == 1) {
        m_ui->ctl1020->setText(m_rows[size_t(rooms.front())].m_strName);
        RefreshUnitList(-1);
        UnitButtonAt(kSingleInput)->setEnabled(true);
    } else {
        m_ui->ctl1020->clear();
        // The signal is blocked while clearing, so the buttons are switched off by hand below.
        const QSignalBlocker block(m_ui->ctl1021);
        m_ui->ctl1021->DeleteAllItems();
        for (int b = 0; b < 5; ++b)
            UnitButtonAt(b)->setEnabled(false);
    }
    m_ui->ctl1020->setToolTip(m_ui->ctl1020->text());
}

// Moving and inserting need one clear position, so they require exactly one unit, while delete
// accepts several. Unless one room is selected, OnRoomSelectionChanged has already set the
// buttons.
void CRoomListDlg::OnUnitSelectionChanged()
{
    if (SelectedRooms().size() != 1)
        return;
    const qsizetype n = SelectedUnits().size();
    for (int b : {kUnitUp, kUnitDown, kUnitInsert})
        UnitButtonAt(b)->setEnabled(n == 1);
    UnitButtonAt(kUnitDelete)->setEnabled(n >= 1);
}

// Takes the mode pair of CRoomInputDlg: (-1, -1) adds, (-1, i) inserts before i, (i, -1) edits i.
// The design values reach new rooms alone, since an edit keeps those of its row; without a project
// the dialog's own defaults apply.
void CRoomListDlg::RunRoomInput(int editRow, int insertBefore)
{
    CRoomInputDlg dlg(&m_rows, editRow, insertBefore, this);
    if (m_doc && m_doc->GetCurrentProject())
        if (const CDesignCondition* d = m_doc->GetCurrentProject()->GetDesignCondition())
            dlg.SetDesignValues(d->m_defCoolIndoorDb, d->m_defCoolIndoorRh, d->m_defCoolIndoorWb,
                                d->m_defHeatIndoorDb);
    // The signal can come several times before the dialog closes, so each added room appears in
    // the list at once.
    connect(&dlg, &CRoomInputDlg::RowsChanged, this, &CRoomListDlg::RefreshRoomList);
    QuorRunModal(&dlg);
}

void CRoomListDlg::OnRoomInput()
{
    RunRoomInput(-1, -1);
}

void CRoomListDlg::OnRoomEdit()
{
    const QList<int> rooms = SelectedRooms();
    if (!rooms.isEmpty())
        RunRoomInput(rooms.front(), -1);
}

void CRoomListDlg::OnRoomInsert()
{
    const QList<int> rooms = SelectedRooms();
    if (!rooms.isEmpty())
        RunRoomInput(-1, rooms.front());
}

// Swaps whole rows, so the units travel with their room, and selects the new index so that
// repeated clicks keep moving the same room. The first row stays where it is.
void CRoomListDlg::OnRoomUp()
{
    const QList<int> rooms = SelectedRooms();
    if (rooms.isEmpty() || rooms.front() == 0)
        return;
    const int r = rooms.front();
    std::swap(m_rows[size_t(r - 1)], m_rows[size_t(r)]);
    RefreshRoomList(r - 1);
}

void CRoomListDlg::OnRoomDown()
{
    const QList<int> rooms = SelectedRooms();
    if (rooms.isEmpty() || rooms.front() + 1 >= int(m_rows.size()))
        return;
    const int r = rooms.front();
    std::swap(m_rows[size_t(r)], m_rows[size_t(r + 1)]);
    RefreshRoomList(r + 1);
}

// Asks first, then removes the topmost selected room together with its units.
void CRoomListDlg::OnRoomDelete()
{
    if (QuorMessageBoxId(rooms_strings::kDeleteRoom, kMbOkCancel | kMbIconInformation) != kIdOk)
        return;
    const QList<int> rooms = SelectedRooms();
    if (rooms.isEmpty())
        return;
    const int r = rooms.front();
    m_rows.erase(m_rows.begin() + r);
    m_ui->ctl1010->clearSelection();
    // The room that moves up into the gap is selected, or the new last one: deleting index 2 of 3
    // gives min(2, 1) = 1. After the last room is gone the result is -1, which would mean "keep",
    // so -2 is passed to select nothing.
    const int select = std::min(r, int(m_rows.size()) - 1);
    RefreshRoomList(select < 0 ? -2 : select);
}

// A negative unit means a new one, placed before insertBefore or, with -1, given no position. Only
// a new unit is handed the project's design condition. Returns kIdCancel without opening the
// dialog if no room is selected.
int CRoomListDlg::RunUnitDialog(int unit, int insertBefore)
{
    const QList<int> rooms = SelectedRooms();
    if (rooms.isEmpty())
        return kIdCancel;
    const int room = rooms.front();
    CRoomIndoorDlg dlg(&m_rows, room, unit, insertBefore, this);
    if (unit < 0 && m_doc && m_doc->GetCurrentProject())
        dlg.SetDesignCondition(m_doc->GetCurrentProject()->GetDesignCondition());
    connect(&dlg, &CRoomIndoorDlg::RowsChanged, this, [this](int changedRoom, int selectUnit) {
        // The order matters: the unit list is filled from the selected room, so that room must be
        // selected again before selectUnit can be applied. Refreshing the room first also brings
        // its totals up to date.
        RefreshRoomList(changedRoom);
        RefreshUnitList(selectUnit);
    });
    return QuorRunModal(&dlg) == QDialog::Accepted ? kIdOk : kIdCancel;
}

void CRoomListDlg::OnSingleInput()
{
    if (SelectedRooms().isEmpty())
        return;
    if (CRoomIndoorDlg::HasNoAvailableUnitType()) {
        QuorMessageBoxId(rooms_strings::kTypeNotAvailable, kMbOk | kMbIconError);
        return;
    }
    RunUnitDialog(-1, -1);
}

void CRoomListDlg::OnUnitEdit()
{
    const QList<int> units = SelectedUnits();
    if (SelectedRooms().isEmpty() || units.isEmpty())
        return;
    // An edit passes the same index as unit and as position, unlike an insert, whose unit is -1.
    RunUnitDialog(units.front(), units.front());
}

void CRoomListDlg::OnUnitInsert()
{
    const QList<int> units = SelectedUnits();
    if (SelectedRooms().isEmpty() || units.isEmpty())
        return;
    RunUnitDialog(-1, units.front());
}

// The order of units does not change the room's totals, so refreshing the unit list is enough here
// and in OnUnitDown.
void CRoomListDlg::OnUnitUp()
{
    const QList<int> rooms = SelectedRooms();
    const QList<int> units = SelectedUnits();
    if (rooms.isEmpty() || units.isEmpty() || units.front() == 0)
        return;
    auto& list = m_rows[size_t(rooms.front())].m_units;
    std::swap(list[size_t(units.front() - 1)], list[size_t(units.front())]);
    RefreshUnitList(units.front() - 1);
}

void CRoomListDlg::OnUnitDown()
{
    const QList<int> rooms = SelectedRooms();
    const QList<int> units = SelectedUnits();
    if (rooms.isEmpty() || units.isEmpty())
        return;
    auto& list = m_rows[size_t(rooms.front())].m_units;
    if (units.front() + 1 >= int(list.size()))
        return;
    std::swap(list[size_t(units.front())], list[size_t(units.front() + 1)]);
    RefreshUnitList(units.front() + 1);
}

void CRoomListDlg::OnUnitDelete()
{
    if (QuorMessageBoxId(rooms_strings::kDeleteSelected, kMbOkCancel | kMbIconInformation) != kIdOk)
        return;
    const QList<int> rooms = SelectedRooms();
    const QList<int> units = SelectedUnits();
    if (rooms.isEmpty() || units.isEmpty())
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    CRoomListRow& row = m_rows[size_t(rooms.front())];
    // Erasing from the highest index down keeps the remaining indices valid; going upwards, each
    // erase would shift the units still to be removed.
    for (qsizetype i = units.size(); i-- > 0;)
        row.m_units.erase(row.m_units.begin() + units[i]);
    // Must be set before the refresh below, where SumTotals runs.
    row.m_bTotalsStale = true;
    // Index, after the erase, of the unit that followed the last removed one. With units 1 and 3
    // of five deleted, 3 - 2 + 1 = 2, and index 2 now holds the former unit 4.
    const int lastRemoved = units.back() - int(units.size()) + 1;
    QApplication::restoreOverrideCursor();
    RefreshRoomList(rooms.front());
    m_ui->ctl1021->clearSelection();
    // If the end of the list was deleted, the new last unit is taken. The reference to the row is
    // still valid, since a refresh neither adds nor moves rows. An empty list gives -1, again
    // turned into -2.
    const int select = std::min(lastRemoved, int(row.m_units.size()) - 1);
    RefreshUnitList(select < 0 ? -2 : select);
}

// Sorts m_rows itself by room name, so the new order is also the one passed on at OK. The
// direction flips with each click, starting from the m_roomSort value, where 0 is ascending; rooms
// that compare equal keep their order.
void CRoomListDlg::OnRoomHeaderClick(int column)
{
    if (column != 0)
        return;
    const int direction = m_roomSort;
    m_roomSort ^= 1;
    std::stable_sort(m_rows.begin(), m_rows.end(), [direction](const CRoomListRow& a, const CRoomListRow& b) {
        const int c = CompareCatalogueNames(a.m_strName, b.m_strName);
        return direction == 0 ? c < 0 : c > 0;
    });
    // The refresh keeps a selection by index, and after sorting that index may belong to another
    // room, so the selection is dropped first.
    m_ui->ctl1010->clearSelection();
    RefreshRoomList(-1);
}

// Sorts the selected room's units by the text of column 7, m_strRef, with m_strGroup to decide
// between equal ones. The direction flag is shared by all rooms, so a click made in one room also
// turns the direction for the next.
void CRoomListDlg::OnUnitHeaderClick(int column)
{
    const QList<int> rooms = SelectedRooms();
    if (column != 7 || rooms.isEmpty())
        return;
    const int direction = m_refSort;
    m_refSort ^= 1;
    auto& units = m_rows[size_t(rooms.front())].m_units;
    const CTextCodec& codec = CTextCodec::Current();
    std::stable_sort(units.begin(), units.end(), [&](const CRoomListIndoorRow& a, const CRoomListIndoorRow& b) {
        if (direction == 0) {
            const int c = CompareCatalogueNames(a.m_strRef, b.m_strRef);
            return c != 0 ? c < 0 : CompareCatalogueNames(a.m_strGroup, b.m_strGroup) < 0;
        }
        // Descending: the encoded bytes unsigned, larger first.
        const QByteArray x = codec.Encode(a.m_strRef);
        const QByteArray y = codec.Encode(b.m_strRef);
        // Compares y with x, so -1 means that x is the larger and goes first. Bytes count as
        // unsigned: one of 0xE4 goes before one of 0x7A, which a signed char would reverse.
        const int c = std::lexicographical_compare(y.begin(), y.end(), x.begin(), x.end(),
                                                   [](char p, char q) { return uchar(p) < uchar(q); })
                          ? -1
                          : (x == y ? 0 : 1);
        return c != 0 ? c < 0 : CompareCatalogueNames(a.m_strGroup, b.m_strGroup) > 0;
    });
    m_ui->ctl1021->clearSelection();
    RefreshUnitList(-1);
}

// Builds the context menu in the order of the room buttons, so entry b stands for button b. Off an
// item with nothing selected, only input is enabled; on an item, moving and inserting need exactly
// one selected room.
std::unique_ptr<QMenu> CRoomListDlg::MakeRoomMenu(bool onItem)
{
    auto menu = std::make_unique<QMenu>(this);
    const qsizetype n = SelectedRooms().size();
    const UINT texts[] = {rooms_strings::kRoomInputMenu, rooms_strings::kGridMenu0 + 2, rooms_strings::kGridMenu0 + 3,
                          rooms_strings::kGridMenu0 + 4, rooms_strings::kGridMenu0 + 5};
    for (int b = 0; b < 5; ++b) {
        QAction* a = menu->addAction(LoadQuorString(texts[b]));
        if ((!onItem && n == 0 && b > 0) || (onItem && n != 1 && b >= kRoomUp && b <= kRoomInsert))
            a->setEnabled(false);
        // click() does nothing on a disabled button, so the button's own state still decides, even
        // where the entry looks enabled.
        connect(a, &QAction::triggered, this, [this, b] { RoomButtonAt(b)->click(); });
    }
    return menu;
}

std::unique_ptr<QMenu> CRoomListDlg::MakeUnitMenu(bool onItem)
{
    auto menu = std::make_unique<QMenu>(this);
    const qsizetype n = SelectedUnits().size();
    const UINT texts[] = {rooms_strings::kGridMenu0, rooms_strings::kGridMenu0 + 2, rooms_strings::kGridMenu0 + 3,
                          rooms_strings::kGridMenu0 + 4, rooms_strings::kGridMenu0 + 5};
    for (int b = 0; b < 5; ++b) {
        QAction* a = menu->addAction(LoadQuorString(texts[b]));
        if ((!onItem && n == 0 && b > 0) || (onItem && n > 1 && b >= kUnitUp && b <= kUnitInsert))
            a->setEnabled(false);
        // The handlers are called directly, so a disabled button does not stop them; each one
        // checks the selection itself before it changes a unit.
        connect(a, &QAction::triggered, this, [this, b] {
            // The menu works like the buttons, also where a button waits for a selection.
            switch (b) {
            case kSingleInput: OnSingleInput(); break;
            case kUnitUp: OnUnitUp(); break;
            case kUnitDown: OnUnitDown(); break;
            case kUnitInsert: OnUnitInsert(); break;
            default: OnUnitDelete(); break;
            }
        });
    }
    return menu;
}

// The dialog closes only after the rooms have been built into the document. If there is no
// document or Run returns false, it stays open with m_rows as it was passed on.
void CRoomListDlg::accept()
{
    if (!m_doc || !CRoomListBuild::Run(*m_doc, m_rows))
        return;
    CQuorDialog::accept();
}

// Asks for confirmation only if at least one room has units; a list of bare rooms is dropped
// without a question. Going on also deletes the document's own rooms, including the imported ones
// the list started from.
void CRoomListDlg::reject()
{
    bool units = false;
    for (const CRoomListRow& row : m_rows)
        units = units || !row.m_units.empty();
    if (units && QuorMessageBoxId(rooms_strings::kInputDataDeleted, kMbOkCancel | kMbIconInformation) != kIdOk)
        return;
    if (m_doc)
        m_doc->DeleteRooms();
    CQuorDialog::reject();
}

// The base class accept and reject both end in done, so the layout is saved here for either
// result, before the dialog closes.
void CRoomListDlg::done(int result)
{
    StorePlacement();
    CQuorDialog::done(result);
}

void CRoomListDlg::StorePlacement()
{
    CQuorPipingApp* app = QuorApp();
    if (!app || m_stored)
        return;
    // Makes a repeated done harmless to the stored values. It is set only when there is an
    // application object to store into.
    m_stored = true;
    app->SetRoomListWindowPlacement(PlacementOfWindow(this));
    // The counts of 10 and 14 must match the columns inserted in the constructor, which reads
    // these same arrays back by index.
    std::array<int, 10> rooms{};
    for (int c = 0; c < 10; ++c)
        rooms[size_t(c)] = m_ui->ctl1010->GetColumnWidth(c);
    app->SetRoomListSize(rooms);
    std::array<int, 14> units{};
    for (int c = 0; c < 14; ++c)
        units[size_t(c)] = m_ui->ctl1021->GetColumnWidth(c);
    app->SetRoomIndoorListSize(units);
}
