// The room list with its Room Input and the Single Input of a room, on real
// widgets and the reference catalogue.
#include <array>
#include <QApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QComboBox>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

#include "support/ShellFixture.h"
#include "support/StoredPlacementCases.h"
#include "services/UnitConversion.h"
#include "app/ui/HiddenColumnListCtrl.h"
#include "document/Room.h"
#include "rooms/ui/RoomIndoorDlg.h"
#include "rooms/ui/RoomInputDlg.h"
#include "rooms/ui/RoomListDlg.h"
#include "services/WindowPlacement.h"

namespace {

// Builds room rows in memory and drives three dialogs over them: the room list, the Room Input and
// the Single Input of a room. The tests reach widgets through numeric control ids, type or click
// as a user does, then compare the grid texts, the rows behind them and the recorded messages. The
// room list works on its own copy of the rows, while the two input dialogs get a pointer and
// change the caller's rows in place. User settings outlive a dialog, so the fixture resets them
// around each test, and a setting has to be written before the dialog that shall read it is built.
CRoomListRow RoomRow(const char* name, double cooling)
{
    CRoomListRow row;
    row.m_strName = QString::fromLatin1(name);
    row.m_dLoad[0] = cooling;
    row.m_dLoadBtu[0] = ConvertCapacityUnit(cooling, 1);
    row.m_dCoolingDryBulb = 27;
    row.m_nCoolingHumidity = 47;
    row.m_dCoolingWetBulb = 19;
    row.m_dHeatingDryBulb = 20;
    return row;
}

// Gives each test a new document and a scripted user interface. Dialogs made in a test body are
// locals, so they are gone before the document they point to is destroyed with the fixture.
class RoomListDlgTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_app = ShellTestApp();
        m_doc = std::make_unique<CQuorProjectDoc>(CQuorProjectDoc::NoCatalogue{});
        m_doc->OnNewDocument();
        Clear();
    }
    void TearDown() override { Clear(); }
    // Runs before and after each test, because several tests leave a setting behind:
    // RoomInputAddsInsertsAndEdits, for one, ends with unit_btu still "1". A test that writes
    // another setting has to add its name here, or later tests run with the changed value.
    static void Clear()
    {
        for (const char* name : {"roomlistwinplace", "roomlistsize", "roomindoorlistsize", "unit_cal", "unit_btu",
                                 "unit_celsius", "Area"})
            SetUserSetting(name, QString());
    }
    // Copies the rows into the dialog, so a test must look at d->Rows() afterwards and not at the
    // vector it passed in. The rows are replaced behind the dialog's back; the refresh brings the
    // grid in line with them.
    std::unique_ptr<CRoomListDlg> List(const CRoomListRows& rows)
    {
        auto d = std::make_unique<CRoomListDlg>(m_doc.get());
        d->Rows() = rows;
        d->RefreshRoomList(-1);
        return d;
    }
    // Clears first, so that exactly the given rows are selected and an empty list leaves none.
    // Each number must be an existing row, since topLevelItem() gives null for others and the
    // result is used unchecked.
    static void SelectRooms(CRoomListDlg& d, std::initializer_list<int> rows)
    {
        d.RoomList()->clearSelection();
        for (int r : rows)
            d.RoomList()->topLevelItem(r)->setSelected(true);
    }

    // Borrowed from ShellTestApp() and not deleted here.
    CQuorPipingApp* m_app = nullptr;
    std::unique_ptr<CQuorProjectDoc> m_doc;
    // Stands in for the user at message boxes. An answer has to be queued before the call that
    // asks, and the texts shown are kept in messages, the newest at the back.
    CScriptedUi m_ui;
};

// Types a safety factor and reads the raised load from column 4. The keys go in one by one and the
// grid is read while the edit still has the focus, so the list must follow the typing itself and
// not wait until the edit is left.
TEST_F(RoomListDlgTest, RaisedLoadsFollowTheSafetyFactor)
{
    auto d = List({RoomRow("Office", 5.0), RoomRow("Hall", 2.0)});
    EXPECT_TRUE(d->MissingTexts().isEmpty()) << d->MissingTexts().join(',').toStdString();
    ASSERT_EQ(d->RoomList()->GetColumnCount(), 10);
    EXPECT_EQ(d->RoomList()->headerItem()->text(4), "CoolingCapacity (Total) * Safety Factor");
    EXPECT_EQ(d->UnitList()->GetColumnCount(), 14);
    auto* factor = static_cast<QLineEdit*>(Ctl(d.get(), 1001));
    factor->clear();
    factor->setFocus();
    QTest::keyClicks(factor, "10");
    // 5.0 kW raised by 10 percent is 5.5.
    EXPECT_EQ(d->RoomList()->GetItemText(0, 4), "5.5");
    // The Btu figure has to agree with the raised kW value, so it is compared with the conversion
    // of 5.5 and not of 5.0.
    EXPECT_DOUBLE_EQ(d->Rows()[0].m_dRaisedBtu[0], ConvertCapacityUnit(5.5, 1));
    // The edit holds "10" already. The first point and the 5 are taken and the second point is
    // refused, which leaves "10.5".
    QTest::keyClicks(factor, ".5.");
    EXPECT_EQ(factor->text(), "10.5");
    d->show();
    SaveScreenshot(d.get(), "rooms-room-list");
}

// kcal/h: the kW values shown converted (x 860) with thousands separators;
// Room Input reads kcal/h back into kW.
TEST_F(RoomListDlgTest, KilocaloriesShownAndTyped)
{
    SetUserSetting("unit_cal", "1");
    auto d = List({RoomRow("Office", 5.0)});
    // 5.0 x 860 = 4300. Column 4 shows the same figure because no safety factor has been typed.
    EXPECT_EQ(d->RoomList()->GetItemText(0, 1).toStdString(), "4,300");
    EXPECT_EQ(d->RoomList()->GetItemText(0, 4).toStdString(), "4,300");
    CRoomListRows rows;
    // The two numbers are the row to edit and the row to insert before. With -1 for both, the new
    // room goes to the end of the list.
    CRoomInputDlg add(&rows, -1, -1);
    EXPECT_EQ(Ctl(&add, 1005)->property("text").toString().toStdString(), "kcal/h [Total]");
    EXPECT_EQ(Ctl(&add, 1007)->property("text").toString().toStdString(), "kcal/h");
    static_cast<QLineEdit*>(Ctl(&add, 1001))->setText("Hall");
    static_cast<QLineEdit*>(Ctl(&add, 1002))->setText("8600");
    add.OnOK();
    ASSERT_EQ(rows.size(), 1u);
    // 8600 / 860 = 10.0 kW. The value comes out of a conversion, hence the tolerance.
    EXPECT_NEAR(rows[0].m_dLoad[0], 10.0, 1e-9);
    // Btu is held to the kW value as stored, so the two loads of a row cannot drift apart through
    // separate rounding of the typed kcal/h.
    EXPECT_DOUBLE_EQ(rows[0].m_dLoadBtu[0], ConvertCapacityUnit(rows[0].m_dLoad[0], 1));
}

// Follows one list through a move, a delete and two sorts. Each step starts from the order the
// previous one left, so a step put in between changes the row numbers further down.
TEST_F(RoomListDlgTest, ButtonsFollowTheSelectionAndRoomsMove)
{
    auto d = List({RoomRow("A", 1), RoomRow("B", 2), RoomRow("C", 3)});
    SelectRooms(*d, {0, 1});
    // Starts at 1 because the first button does not depend on the selection; it stays enabled with
    // several rooms selected.
    for (int b = 1; b < 5; ++b)
        EXPECT_FALSE(d->RoomButtonAt(b)->isEnabled()) << b;
    EXPECT_TRUE(d->RoomLabel().isEmpty());
    EXPECT_FALSE(d->UnitButtonAt(CRoomListDlg::kSingleInput)->isEnabled());
    SelectRooms(*d, {1});
    EXPECT_TRUE(d->RoomButtonAt(CRoomListDlg::kRoomUp)->isEnabled());
    EXPECT_EQ(d->RoomLabel(), "B");
    EXPECT_TRUE(d->UnitButtonAt(CRoomListDlg::kSingleInput)->isEnabled());
    // A, B, C becomes B, A, C, and the selection goes with the moved room from row 1 to row 0.
    d->OnRoomUp();
    EXPECT_EQ(d->Rows()[0].m_strName, "B");
    EXPECT_EQ(d->SelectedRooms(), QList<int>{0});
    m_ui.QueueAnswer(kIdOk);
    // Row 2 is C. Once it is deleted, row 2 no longer exists and the selection falls back to the
    // new last row, 1.
    SelectRooms(*d, {2});
    d->OnRoomDelete();
    ASSERT_EQ(d->Rows().size(), 2u);
    EXPECT_EQ(d->SelectedRooms(), QList<int>{1});
    // The order is B, A at this point. The first click sorts it to A, B and the second turns it
    // round again.
    d->OnRoomHeaderClick(0);
    d->OnRoomHeaderClick(0); // descending
    EXPECT_EQ(d->Rows()[0].m_strName, "B");
}

// Buttons and context-menu entries for none, one and two selected rows, in
// both lists.
TEST_F(RoomListDlgTest, ButtonAndMenuStatesForNoneOneAndTwoRows)
{
    // Two units in each room, so that none, one and two selected units can be tried as well.
    CRoomListRows rows = {RoomRow("A", 1), RoomRow("B", 2), RoomRow("C", 3)};
    for (CRoomListRow& row : rows)
        row.m_units.resize(2);
    auto d = List(rows);
    d->show();
    // Takes a function from index to button, so the same loop reads the room buttons and the unit
    // buttons.
    auto buttons = [](auto at) {
        QList<bool> states;
        for (int b = 0; b < 5; ++b)
            states << at(b)->isEnabled();
        return states;
    };
    // Owns the menu and destroys it on return; only the states leave the function. As the expected
    // lists have five entries, a menu with a sixth action, even a separator, would not compare
    // equal.
    auto entries = [](std::unique_ptr<QMenu> menu) {
        QList<bool> states;
        for (QAction* a : menu->actions())
            states << a->isEnabled();
        return states;
    };
    // The states in button order, with delete in the last place.
    const QList<bool> all(5, true), first = {true, false, false, false, false},
                                    firstAndDelete = {true, false, false, false, true};
    // One selection with the states expected for it. The menu is asked for twice: opened beside
    // the items and opened on one of them. The two may differ, as with two rooms selected, where
    // all five entries are enabled beside the items but only the first and delete on one.
    struct Case {
        std::initializer_list<int> rows;
        QList<bool> buttons, unitButtons, menuOffItem, menuOnItem;
    };
    const Case rooms[] = {
        {{}, first, QList<bool>(5, false), first, firstAndDelete},
        {{1}, all, all, all, all}, // the room's last unit is selected with it
        {{0, 2}, first, QList<bool>(5, false), all, firstAndDelete},
    };
    for (const Case& c : rooms) {
        SelectRooms(*d, c.rows);
        EXPECT_EQ(buttons([&](int b) { return d->RoomButtonAt(b); }), c.buttons) << c.rows.size();
        EXPECT_EQ(buttons([&](int b) { return d->UnitButtonAt(b); }), c.unitButtons) << c.rows.size();
        EXPECT_EQ(entries(d->MakeRoomMenu(false)), c.menuOffItem) << c.rows.size();
        EXPECT_EQ(entries(d->MakeRoomMenu(true)), c.menuOnItem) << c.rows.size();
    }
    // The loop above ended with rooms 0 and 2 selected, which leaves the unit side without a
    // single room. Selecting room 1 alone puts its two units in the unit list.
    SelectRooms(*d, {1});
    // The unitButtons column stays empty here, since the loop below does not compare it.
    const Case units[] = {
        {{}, first, {}, first, all},
        {{0}, all, {}, all, all},
        {{0, 1}, firstAndDelete, {}, all, firstAndDelete},
    };
    for (const Case& c : units) {
        // Needed because selecting a room also selects its last unit, which would otherwise count
        // as one more row in each case.
        d->UnitList()->clearSelection();
        for (int r : c.rows)
            d->UnitList()->topLevelItem(r)->setSelected(true);
        EXPECT_EQ(buttons([&](int b) { return d->UnitButtonAt(b); }), c.buttons) << c.rows.size();
        EXPECT_EQ(entries(d->MakeUnitMenu(false)), c.menuOffItem) << c.rows.size();
        EXPECT_EQ(entries(d->MakeUnitMenu(true)), c.menuOnItem) << c.rows.size();
    }
}

// Up, down, insert and delete of rooms and units with the selection each leaves.
TEST_F(RoomListDlgTest, MovesInsertAndDeleteWithTheirSelections)
{
    auto d = List({RoomRow("A", 1), RoomRow("B", 2), RoomRow("C", 3), RoomRow("D", 4)});
    auto names = [&] {
        QStringList n;
        for (const CRoomListRow& row : d->Rows())
            n << row.m_strName;
        return n.join(',').toStdString();
    };
    SelectRooms(*d, {1});
    // B moves from row 1 to row 2 and stays selected.
    d->OnRoomDown();
    EXPECT_EQ(names(), "A,C,B,D");
    EXPECT_EQ(d->SelectedRooms(), QList<int>{2});
    SelectRooms(*d, {3});
    d->OnRoomDown(); // the last place: nothing moves
    EXPECT_EQ(names(), "A,C,B,D");
    SelectRooms(*d, {0});
    d->OnRoomUp();
    EXPECT_EQ(names(), "A,C,B,D");
    SelectRooms(*d, {2});
    {
        ScopedModalAnswers answers;
        // The OK click puts the room into the list, and the reject then ends the dialog. The
        // expected order below shows that the inserted room is kept although the dialog was left
        // by reject.
        answers.Add([](QDialog* dlg) {
            static_cast<QLineEdit*>(Ctl(dlg, 1001))->setText("N");
            static_cast<QPushButton*>(Ctl(dlg, 1))->click();
            dlg->reject();
            return int(CModalSeam::kDialogResult);
        });
        d->OnRoomInsert();
    }
    // B at row 2 was selected, so N goes in before it, takes row 2 itself and is the selected room
    // afterwards.
    EXPECT_EQ(names(), "A,C,N,B,D");
    EXPECT_EQ(d->SelectedRooms(), QList<int>{2});
    m_ui.QueueAnswer(kIdOk);
    SelectRooms(*d, {4});
    d->OnRoomDelete();
    EXPECT_EQ(m_ui.messages.back().text, "Are you sure to delete the selected room?");
    EXPECT_EQ(names(), "A,C,N,B");
    EXPECT_EQ(d->SelectedRooms(), QList<int>{3}); // the new last row

    // Units: up, the last place, and the menu's "&Up" as the button.
    for (const char* ref : {"u0", "u1", "u2"}) {
        // These units are put straight into the row, past the dialog. The room is selected only
        // afterwards, so that the unit list is filled with them.
        CRoomListIndoorRow unit;
        unit.m_strRef = QString::fromLatin1(ref);
        d->Rows()[0].m_units.push_back(unit);
    }
    SelectRooms(*d, {0});
    auto refs = [&] {
        QStringList r;
        for (const CRoomListIndoorRow& unit : d->Rows()[0].m_units)
            r << unit.m_strRef;
        return r.join(',').toStdString();
    };
    // Replaces the unit selection, for the same reason as in SelectRooms: a move acts on the one
    // selected row.
    auto selectUnit = [&](int u) {
        d->UnitList()->clearSelection();
        d->UnitList()->topLevelItem(u)->setSelected(true);
    };
    selectUnit(1);
    d->OnUnitUp();
    EXPECT_EQ(refs(), "u1,u0,u2");
    EXPECT_EQ(d->SelectedUnits(), QList<int>{0});
    // u2 is in the last place, so moving it down changes nothing.
    selectUnit(2);
    d->OnUnitDown();
    EXPECT_EQ(refs(), "u1,u0,u2");
    selectUnit(2);
    // The menu is a temporary that lives until the end of this statement, so the action has run
    // before it is destroyed. u2 moves from row 2 to row 1.
    d->MakeUnitMenu(true)->actions()[1]->trigger();
    EXPECT_EQ(refs(), "u1,u2,u0");
    EXPECT_EQ(d->SelectedUnits(), QList<int>{1});

    // Deleting the only row leaves nothing selected.
    auto single = List({RoomRow("Only", 1)});
    SelectRooms(*single, {0});
    m_ui.QueueAnswer(kIdOk);
    single->OnRoomDelete();
    EXPECT_TRUE(single->Rows().empty());
    EXPECT_TRUE(single->SelectedRooms().isEmpty());
}

// Goes through the three modes of Room Input on one vector: add, insert and edit. The blocks end
// each dialog before the next one opens on the changed rows.
TEST_F(RoomListDlgTest, RoomInputAddsInsertsAndEdits)
{
    CRoomListRows rows = {RoomRow("A", 1)};
    {
        CRoomInputDlg add(&rows, -1, -1);
        EXPECT_TRUE(add.MissingTexts().isEmpty()) << add.MissingTexts().join(',').toStdString();
        static_cast<QLineEdit*>(Ctl(&add, 1001))->setText("Office");
        static_cast<QLineEdit*>(Ctl(&add, 1002))->setText("5");
        add.OnOK();
        add.OnOK(); // the same name again
        EXPECT_EQ(m_ui.messages.back().text, "Room has already been input.");
        // The list holds "A". Names are compared without regard to case, so "a" is a duplicate
        // too.
        static_cast<QLineEdit*>(Ctl(&add, 1001))->setText("a");
        add.OnOK();
        EXPECT_EQ(m_ui.messages.back().text, "Room has already been input.");
        static_cast<QLineEdit*>(Ctl(&add, 1001))->clear();
        add.OnOK();
        EXPECT_EQ(m_ui.messages.back().text, "Room is empty.");
    }
    // Four presses of OK have added one room; the three refused ones left the rows alone.
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_DOUBLE_EQ(rows[1].m_dLoad[0], 5.0);
    EXPECT_DOUBLE_EQ(rows[1].m_dLoadBtu[0], ConvertCapacityUnit(5.0, 1));
    EXPECT_DOUBLE_EQ(rows[1].m_dCoolingDryBulb, 27.0);
    {
        // A row number in the last argument inserts before that row, which makes the list First,
        // A, Office.
        CRoomInputDlg insert(&rows, -1, 0);
        static_cast<QLineEdit*>(Ctl(&insert, 1001))->setText("First");
        insert.OnOK();
    }
    EXPECT_EQ(rows[0].m_strName, "First");
    // Set only now, so the loads above were read as kW and the dialog below reads Btu. The fixture
    // resets it.
    SetUserSetting("unit_btu", "1");
    {
        // Edits Office, at row 2 since the insertion. The duplicate check must leave out the
        // edited row, or no room could keep its own name, and a change of case such as "OFFICE"
        // would be refused.
        CRoomInputDlg edit(&rows, 2, -1);
        EXPECT_EQ(static_cast<QPushButton*>(Ctl(&edit, 1))->text(), "Apply");
        static_cast<QLineEdit*>(Ctl(&edit, 1001))->setText("OFFICE"); // its own name in another case
        static_cast<QLineEdit*>(Ctl(&edit, 1002))->setText("12000");
        edit.OnOK();
        // Unlike adding, editing closes the dialog once the row is stored.
        EXPECT_EQ(edit.result(), QDialog::Accepted);
    }
    EXPECT_EQ(rows[2].m_strName, "OFFICE");
    // The typed Btu value is stored as it is and the kW value is derived from it. Conversion 1
    // goes from kW to Btu and conversion 3 goes back.
    EXPECT_DOUBLE_EQ(rows[2].m_dLoadBtu[0], 12000.0);
    EXPECT_DOUBLE_EQ(rows[2].m_dLoad[0], ConvertCapacityUnit(12000.0, 3));
}

// Picks an entry for several units and checks that it turns into separate units in the room, then
// asks for far too many.
TEST_F(RoomListDlgTest, SingleInputOfARoomCountsUnitsAndAddsThem)
{
    CRoomListRows rows = {RoomRow("Office", 10.0)};
    // No room list runs in this test, so the raised loads are worked out here before Single Input
    // opens on the row.
    rows[0].Raise(0, false);
    // The numbers after the rows are the room and the unit to edit; -1 as the unit means that new
    // units are added.
    CRoomIndoorDlg d(&rows, 0, -1, -1);
    EXPECT_TRUE(d.MissingTexts().isEmpty()) << d.MissingTexts().join(',').toStdString();
    EXPECT_EQ(static_cast<QLineEdit*>(Ctl(&d, 1435))->text(), "10.0"); // the remaining load
    auto* type = static_cast<QComboBox*>(Ctl(&d, 1434));
    type->setCurrentIndex(type->findText("Ceiling concealed type"));
    d.OnSelect();
    auto* model = static_cast<QComboBox*>(Ctl(&d, 1016));
    ASSERT_GT(model->count(), 0);
    const int i = model->findText("RONE-P25DKT-N * 4");
    ASSERT_GE(i, 0); // 10 / 2.8 raised to 4
    model->setCurrentIndex(i);
    static_cast<QComboBox*>(Ctl(&d, 1446))->setEditText("A");
    d.OnOK();
    // An entry "* 4" is stored as four units of one each, and each carries the capacity of a
    // single unit, 2.8 kW, not the sum.
    ASSERT_EQ(rows[0].m_units.size(), 4u);
    EXPECT_EQ(rows[0].m_units[0].m_strModel, "RONE-P25DKT-N");
    EXPECT_EQ(rows[0].m_units[0].m_strGroup, "1");
    EXPECT_DOUBLE_EQ(rows[0].m_units[0].m_dCapacity[0], 2.8);
    // A demand far above the model is refused past 16 units.
    auto* demand = static_cast<QLineEdit*>(Ctl(&d, 1435));
    demand->setText("999999");
    // The counts in the model list belong to the demand at the last Select, so a new demand needs
    // another one.
    d.OnSelect();
    // Matched by its beginning, because the count behind the name is no longer 4: 999999 / 2.8
    // comes to more than 357,000 units.
    model->setCurrentIndex(model->findText("RONE-P25DKT-N", Qt::MatchStartsWith));
    d.OnOK();
    EXPECT_EQ(m_ui.messages.back().text, "A group cannot have more than 16 indoor units.");
    // The entry is refused as a whole. The list is not filled up to 16 units.
    EXPECT_EQ(rows[0].m_units.size(), 4u);
    SaveScreenshot(&d, "rooms-room-single-input");
    // Every entry of the model list shows whole, its count too.
    d.show();
    QApplication::processEvents();
    // initFrom() takes over only what any widget has, such as its rectangle and font. Whether the
    // box is editable must be set by hand, since the style lays out the text field differently for
    // the two kinds.
    QStyleOptionComboBox option;
    option.initFrom(model);
    option.editable = model->isEditable();
    const int field = model->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, model).width();
    ASSERT_GT(model->count(), 1);
    for (int e = 0; e < model->count(); ++e)
        EXPECT_GE(field, model->fontMetrics().horizontalAdvance(model->itemText(e))) << qPrintable(model->itemText(e));
    d.hide();
    // A fresh-air intake type shows the outdoor-air panel.
    type->setCurrentIndex(type->findText("Fresh air intake type"));
    // Choosing the type is enough to switch the panel; Select has not been pressed again.
    EXPECT_TRUE(d.IsOutdoorAirPanel());
    d.show();
    SaveScreenshot(&d, "rooms-room-single-input-outdoor-air");
}

// Each text of a unit typed one character past its limit: the field keeps
// the limit, OK stores what it shows, and the unit opened again shows the
// stored texts whole. The reference becomes the indoor unit's "Ref.",
// which every unit dialog holds to 20 characters.
TEST_F(RoomListDlgTest, SingleInputTextsStopAtTheirLimitsAndShowWholeAgain)
{
    // Ties each control to its limit and to the member its text is stored in, so the typing,
    // storing and reopening checks run over the same table.
    const struct {
        int id;
        int limit;
        QString CRoomListIndoorRow::*stored;
    } fields[] = {
        {1446, 40, &CRoomListIndoorRow::m_strOutdoor},
        {1447, 40, &CRoomListIndoorRow::m_strGroup},
        {1448, 20, &CRoomListIndoorRow::m_strRef},
    };
    CRoomListRows rows = {RoomRow("Office", 10.0)};
    rows[0].Raise(0, false);
    {
        CRoomIndoorDlg d(&rows, 0, -1, -1);
        auto* type = static_cast<QComboBox*>(Ctl(&d, 1434));
        type->setCurrentIndex(type->findText("Ceiling concealed type"));
        d.OnSelect();
        auto* model = static_cast<QComboBox*>(Ctl(&d, 1016));
        model->setCurrentIndex(model->findText("RONE-P25DKT-N * 4"));
        ASSERT_GE(model->currentIndex(), 0);
        for (const auto& f : fields) {
            auto* combo = static_cast<QComboBox*>(Ctl(&d, f.id));
            combo->setEditText(QString());
            // The letter comes from the control id, so each field gets its own: 1446 % 26 = 16
            // gives 'q', 1447 gives 'r' and 1448 gives 's'. A text stored in the wrong member
            // would therefore show up.
            QTest::keyClicks(combo->lineEdit(), QString(f.limit + 1, QLatin1Char(char('a' + f.id % 26))));
            EXPECT_EQ(combo->currentText(), QString(f.limit, QLatin1Char(char('a' + f.id % 26)))) << f.id;
        }
        d.OnOK();
    }
    // If OK was refused, the last message is printed, which tells why the units are missing.
    ASSERT_EQ(rows[0].m_units.size(), 4u) << (m_ui.messages.empty() ? "" : m_ui.messages.back().text.toStdString());
    for (const auto& f : fields)
        EXPECT_EQ(rows[0].m_units[0].*f.stored, QString(f.limit, QLatin1Char(char('a' + f.id % 26)))) << f.id;
    // Opened on unit 0 to edit it, so the fields are filled from the stored texts.
    CRoomIndoorDlg again(&rows, 0, 0, -1);
    for (const auto& f : fields)
        EXPECT_EQ(static_cast<QComboBox*>(Ctl(&again, f.id))->currentText(), rows[0].m_units[0].*f.stored) << f.id;
}

// As a user meets it: the dialog is open before Select fills the model
// list, and the chosen entry still shows whole, its count too.
TEST_F(RoomListDlgTest, ModelListFilledWhileOpenShowsItsEntriesWhole)
{
    CRoomListRows rows = {RoomRow("Office", 10.0)};
    rows[0].Raise(0, false);
    QDialog list; // the room list it opens from
    list.resize(800, 600);
    list.show();
    CRoomIndoorDlg d(&rows, 0, -1, -1, &list);
    d.show();
    // Lets the layout settle while the model list is still empty. The room for the long entries
    // must then be made in the open window.
    QApplication::processEvents();
    auto* type = static_cast<QComboBox*>(Ctl(&d, 1434));
    type->setCurrentIndex(type->findText("Ceiling concealed type"));
    QTest::mouseClick(static_cast<QPushButton*>(Ctl(&d, 1438)), Qt::LeftButton); // Select
    QApplication::processEvents();
    auto* model = static_cast<QComboBox*>(Ctl(&d, 1016));
    ASSERT_GT(model->count(), 1);
    // However narrow the user makes the window.
    d.resize(d.minimumSize());
    QApplication::processEvents();
    QStyleOptionComboBox option;
    option.initFrom(model);
    option.editable = model->isEditable();
    const int field = model->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, model).width();
    for (int e = 0; e < model->count(); ++e)
        EXPECT_GE(field, model->fontMetrics().horizontalAdvance(model->itemText(e))) << qPrintable(model->itemText(e));
    // The window's geometry is in screen coordinates and the box's is relative to its parent, so
    // the box is moved by the window's corner before the two are compared. A box wide enough but
    // pushed past the window's edge would fail here.
    EXPECT_TRUE(d.geometry().contains(model->geometry().translated(d.geometry().topLeft())));
}

// The Single Input of a room: family and type lists, its texts and their
// colours, the edits' filters under real keys, "**", the range messages in
// degrees C and F, both series messages and an edited unit replaced by n.
TEST_F(RoomListDlgTest, SingleInputOfARoomChecksItsInput)
{
    CRoomListRows rows = {RoomRow("Office", 10.0)};
    rows[0].Raise(0, false);
    // The unit already in the room. Its outdoor name S and group 1 are what the two series checks
    // further down run into.
    CRoomListIndoorRow varento;
    varento.m_strModel = QStringLiteral("RONE-P25DKT-N");
    varento.m_strOutdoor = QStringLiteral("S");
    varento.m_strGroup = QStringLiteral("1");
    varento.m_dCapacity[0] = 2.8;
    varento.m_dCoolingDryBulb = 27;
    varento.m_nCoolingHumidity = 47;
    varento.m_dCoolingWetBulb = 19;
    varento.m_dHeatingDryBulb = 20;
    rows[0].m_units = {varento};
    // The units were assigned directly, so the totals are marked as out of date by hand before
    // they are summed.
    rows[0].m_bTotalsStale = true;
    rows[0].SumTotals(); // as the room list does before it opens the dialog
    CRoomIndoorDlg d(&rows, 0, -1, -1);
    // The room list sums the room's totals again on every change.
    QObject::connect(&d, &CRoomIndoorDlg::RowsChanged, [&rows] { rows[0].SumTotals(); });
    d.show();
    d.activateWindow();
    // Focus changes and keys reach the edits as they do for a user only while the window is
    // active, and the checks on leaving an edit depend on that.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&d));
    auto* family = static_cast<QComboBox*>(Ctl(&d, 1017));
    auto* type = static_cast<QComboBox*>(Ctl(&d, 1434));
    QStringList families;
    for (int i = 0; i < family->count(); ++i)
        families << family->itemText(i);
    // The order matters too: the steps below choose Hybrid Varento as index 1 and Varento as index
    // 0.
    EXPECT_EQ(families.join(',').toStdString(), "Varento,Hybrid Varento");
    EXPECT_GE(type->findText("Ceiling concealed type"), 0);
    // findText() gives -1 for a text that is not in the list, so this type must not be offered.
    EXPECT_LT(type->findText("Air to water Hex. unit"), 0);

    // 2.8 of 10.0 kW chosen: red, the remaining 7.2 kW offered.
    auto* total = static_cast<QLineEdit*>(Ctl(&d, 1003));
    EXPECT_EQ(total->text().toStdString(), "2.8 / 10.0kW [Total]");
    EXPECT_EQ(total->palette().color(QPalette::Text), QColor(255, 0, 0));
    EXPECT_EQ(Ctl(&d, 9003)->palette().color(QPalette::WindowText), QColor(255, 0, 0));
    EXPECT_EQ(static_cast<QLineEdit*>(Ctl(&d, 1435))->text().toStdString(), "7.2");

    // Filters: a second point is refused; a minus sign only where outdoor air may be below zero.
    auto* dry = static_cast<QLineEdit*>(Ctl(&d, 1119));
    auto* humidity = static_cast<QLineEdit*>(Ctl(&d, 1120));
    auto* wet = static_cast<QLineEdit*>(Ctl(&d, 1121));
    // Selects the old text so that the keys replace it, then moves the focus to OK. Leaving the
    // edit is what makes it write its value back in its own format.
    auto typeInto = [&](QLineEdit* e, const char* keys) {
        e->setFocus();
        e->selectAll();
        QTest::keyClicks(e, QString::fromLatin1(keys));
        Ctl(&d, 1)->setFocus(); // leaving the edit
    };
    dry->setFocus();
    dry->selectAll();
    QTest::keyClicks(dry, "1.2.3");
    EXPECT_EQ(dry->text().toStdString(), "1.23");
    Ctl(&d, 1)->setFocus();
    EXPECT_EQ(dry->text().toStdString(), "1.2"); // written back with one decimal
    typeInto(dry, "-20");
    // The minus sign is dropped without a message and the digits are kept, so "-20" ends as 20.0.
    EXPECT_EQ(dry->text().toStdString(), "20.0");
    auto* outdoorHeatingWet = static_cast<QLineEdit*>(Ctl(&d, 1125));
    outdoorHeatingWet->setFocus();
    outdoorHeatingWet->selectAll();
    QTest::keyClicks(outdoorHeatingWet, "-5");
    // Read while the edit still has the focus, so the text is as typed, without a decimal.
    EXPECT_EQ(outdoorHeatingWet->text().toStdString(), "-5");
    // A wet bulb above the dry bulb: the humidity cannot be, "**".
    typeInto(wet, "24");
    // The dry bulb is still 20.0 from the step above, and 24 lies over it.
    EXPECT_EQ(humidity->text().toStdString(), "**");
    EXPECT_EQ(rows[0].m_units.size(), 1u);

    // Range messages, the first value out of range deciding.
    typeInto(dry, "36");
    typeInto(wet, "19");
    // 36 is above the upper limit of 35.0 for the dry bulb, so Select stops with the message.
    static_cast<QPushButton*>(Ctl(&d, 1438))->click();
    EXPECT_EQ(m_ui.messages.back().text.toStdString(), "Range Error  Min=15.0 Max=35.0");
    EXPECT_EQ(m_ui.messages.back().style, unsigned(kMbOk | kMbIconError));
    // Back to values within their ranges, so that the next Select is not stopped by the range
    // check.
    typeInto(dry, "27");
    typeInto(wet, "19");

    // Both series messages against the Varento unit of outdoor unit S and group 1.
    family->setCurrentIndex(1);
    static_cast<QPushButton*>(Ctl(&d, 1438))->click();
    ASSERT_GT(static_cast<QComboBox*>(Ctl(&d, 1016))->count(), 0);
    // S is the outdoor name of the existing Varento unit, while group 9 is free. Only the outdoor
    // unit can be the reason for the refusal.
    static_cast<QComboBox*>(Ctl(&d, 1446))->setEditText("S");
    static_cast<QComboBox*>(Ctl(&d, 1447))->setEditText("9");
    static_cast<QPushButton*>(Ctl(&d, 1))->click();
    EXPECT_EQ(m_ui.messages.back().text.toStdString(), "VARENTO and HYBRID VARENTO cannot be used in the same outdoor unit.");
    // The other way round: T is a new outdoor name and group 1 is taken by the Varento unit, so
    // only the grouping can be refused.
    static_cast<QComboBox*>(Ctl(&d, 1446))->setEditText("T");
    static_cast<QComboBox*>(Ctl(&d, 1447))->setEditText("1");
    static_cast<QPushButton*>(Ctl(&d, 1))->click();
    EXPECT_EQ(m_ui.messages.back().text.toStdString(),
              "HYBRID VARENTO indoor units and other types of indoor units cannot be grouped.");
    EXPECT_EQ(rows[0].m_units.size(), 1u);

    // Three units of 2.8 kW for 7.2 kW: the texts turn green.
    family->setCurrentIndex(0);
    type->setCurrentIndex(type->findText("Ceiling concealed type"));
    static_cast<QPushButton*>(Ctl(&d, 1438))->click();
    auto* model = static_cast<QComboBox*>(Ctl(&d, 1016));
    // 7.2 / 2.8 is about 2.57, raised to 3. This time OK is accepted for S and group 1, because
    // both sides are Varento.
    model->setCurrentIndex(model->findText("RONE-P25DKT-N * 3"));
    ASSERT_GE(model->currentIndex(), 0);
    static_cast<QComboBox*>(Ctl(&d, 1446))->setEditText("S");
    static_cast<QPushButton*>(Ctl(&d, 1))->click();
    ASSERT_EQ(rows[0].m_units.size(), 4u);
    // Four units of 2.8 kW make 11.2 kW, which covers the 10.0 kW of the room.
    EXPECT_EQ(total->text().toStdString(), "11.2 / 10.0kW [Total]");
    EXPECT_EQ(total->palette().color(QPalette::Text), QColor(0, 192, 0));
    EXPECT_TRUE(d.isVisible()); // add mode stays open

    // In degrees F a room cooling dry bulb of 96 is out of 59.0 .. 95.0.
    SetUserSetting("unit_celsius", "0");
    // Built after the setting was changed. The limits are the same as before, 15 and 35 degrees C,
    // shown as 59.0 and 95.0.
    CRoomIndoorDlg fahrenheit(&rows, 0, -1, -1);
    fahrenheit.show();
    fahrenheit.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&fahrenheit));
    auto* dryF = static_cast<QLineEdit*>(Ctl(&fahrenheit, 1119));
    dryF->setFocus();
    dryF->selectAll();
    QTest::keyClicks(dryF, "96");
    Ctl(&fahrenheit, 1)->setFocus();
    static_cast<QPushButton*>(Ctl(&fahrenheit, 1438))->click();
    EXPECT_EQ(m_ui.messages.back().text.toStdString(), "Range Error  Min=59.0 Max=95.0");
    // Reset here and not left to TearDown, because the edit dialog below shall work in degrees C
    // again.
    SetUserSetting("unit_celsius", QString());

    // Editing the first unit with an entry of three: it and two copies stand at its place.
    CRoomIndoorDlg edit(&rows, 0, 0, -1);
    static_cast<QLineEdit*>(Ctl(&edit, 1435))->setText("9");
    auto* editType = static_cast<QComboBox*>(Ctl(&edit, 1434));
    editType->setCurrentIndex(editType->findText("Ceiling concealed type"));
    edit.OnSelect();
    auto* editModel = static_cast<QComboBox*>(Ctl(&edit, 1016));
    editModel->setCurrentIndex(editModel->findText("RONE-P32DKT-N * 3"));
    ASSERT_GE(editModel->currentIndex(), 0);
    edit.OnOK();
    EXPECT_EQ(edit.result(), QDialog::Accepted);
    QStringList models;
    for (const CRoomListIndoorRow& unit : rows[0].m_units)
        models << unit.m_strModel;
    // The first of four units gave way to three, and the other three keep their order behind them:
    // six in all.
    EXPECT_EQ(models.join(',').toStdString(),
              "RONE-P32DKT-N,RONE-P32DKT-N,RONE-P32DKT-N,RONE-P25DKT-N,RONE-P25DKT-N,RONE-P25DKT-N");
}

// Cancel asks only when a room holds units, and then deletes the
// document's rooms; the widths and the placement come back next time.
TEST_F(RoomListDlgTest, CancelAndTheStoredLayout)
{
    // A room in the document, so that the two answers to the question can be told apart by the
    // room count.
    m_doc->AppendRoom(std::make_unique<CRoom>());
    CRoomListRows rows = {RoomRow("A", 1)};
    rows[0].m_units.push_back(CRoomListIndoorRow());
    {
        auto d = List(rows);
        m_ui.QueueAnswer(kIdCancel);
        d->reject();
        EXPECT_EQ(m_ui.messages.back().text, "All the input model data will be deleted.");
        EXPECT_EQ(d->result(), 0);
        EXPECT_EQ(m_doc->GetRoomCount(), 1); // still open, nothing deleted
        // Wider than their headings, which a column never goes below.
        d->RoomList()->SetColumnWidth(3, 277);
        // The layout is changed after the refused Cancel and before the one that closes the
        // dialog, so it is the closing that has to store it.
        d->UnitList()->SetColumnWidth(5, 166);
        d->resize(700, 500);
        m_ui.QueueAnswer(kIdOk);
        d->reject();
        EXPECT_EQ(m_doc->GetRoomCount(), 0);
    }
    // The number of messages so far; the second dialog must not add to it.
    const size_t asked = m_ui.messages.size();
    {
        auto d = List({RoomRow("B", 1)});
        EXPECT_EQ(d->RoomList()->GetColumnWidth(3), 277);
        EXPECT_EQ(d->UnitList()->GetColumnWidth(5), 166);
        EXPECT_EQ(d->size(), QSize(700, 500));
        d->reject(); // no units: no question
        EXPECT_EQ(m_ui.messages.size(), asked);
    }
}

// The room dialog's unit grid shows every model name whole, whatever width
// its column was left at.
TEST_F(RoomListDlgTest, TheUnitGridShowsEachModelNameWhole)
{
    const char* const models[] = {"ROLA-P18NCMU-E", "ROWA-P100VM-E1-AU"};
    // One width too small for the names and one larger than they need.
    for (const int stored : {60, 400}) {
        SCOPED_TRACE(stored);
        // One width for each of the 14 columns of the unit grid; column 1 holds the model.
        std::array<int, 14> widths;
        widths.fill(100);
        widths[1] = stored;
        // Stored before List() builds the dialog, which takes its column widths from there.
        m_app->SetRoomIndoorListSize(widths);
        CRoomListRows rows = {RoomRow("A", 1)};
        for (const char* model : models) {
            CRoomListIndoorRow unit;
            unit.m_strModel = QString::fromLatin1(model);
            rows[0].m_units.push_back(unit);
        }
        auto d = List(rows);
        SelectRooms(*d, {0});
        const CHiddenColumnListCtrl* grid = d->UnitList();
        ASSERT_EQ(grid->GetItemText(0, 1), QString::fromLatin1(models[0]));
        // The name needs its own width plus 5 pixels on either side, and the column must hold the
        // longer of the two.
        for (const char* model : models)
            EXPECT_GE(grid->GetColumnWidth(1), 5 + grid->fontMetrics().horizontalAdvance(QString::fromLatin1(model)) + 5)
                << model;
        // A column that is wide enough keeps its stored width: it is widened for the names but not
        // shrunk to them.
        if (stored == 400) {
            EXPECT_EQ(grid->GetColumnWidth(1), 400);
        }
        // 100, or its heading's width where that is wider.
        const QHeaderView* h = grid->header();
        // The heading's text, the style's header margin on both sides and one pixel more.
        const int heading = h->fontMetrics().horizontalAdvance(grid->headerItem()->text(2)) +
                            2 * h->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, h) + 1;
        EXPECT_EQ(grid->GetColumnWidth(2), std::max(100, heading));
        // Closes without going through reject(), which would ask about the unit data because the
        // room holds units.
        d->done(0);
    }
}

// Stored placements that are too narrow, too large or damaged.
TEST_F(RoomListDlgTest, AStoredPlacementOpensWholeOnTheScreen)
{
    // The shared cases get two callbacks, one that stores a placement and one that opens a new
    // room list after it.
    ExpectStoredPlacementsOpenWholeOnTheScreen([this](const CWindowPlacement& wp) { return m_app->SetRoomListWindowPlacement(wp); },
                                               [this] { return List({RoomRow("A", 1)}); }, QSize(800, 600));
}

// Deleting units updates the totals at once; "Ref" sorts ascending first;
// temperatures follow the user's unit.
TEST_F(RoomListDlgTest, UnitDeleteSortAndFahrenheit)
{
    SetUserSetting("unit_celsius", "0");
    CRoomListRows rows = {RoomRow("A", 10)};
    for (const char* ref : {"c", "a", "e", "b", "d"}) {
        CRoomListIndoorRow unit;
        unit.m_strRef = QString::fromLatin1(ref);
        unit.m_dCapacity[0] = 1.0;
        unit.m_dCoolingDryBulb = 27.0;
        rows[0].m_units.push_back(unit);
    }
    auto d = List(rows);
    SelectRooms(*d, {0});
    // 27.0 x 9 / 5 + 32 = 80.6.
    EXPECT_EQ(d->UnitList()->GetItemText(0, 8), "80.6");
    EXPECT_EQ(d->UnitList()->GetItemText(0, 12), ""); // an ordinary unit
    // Five units of 1.0 kW each.
    EXPECT_EQ(d->RoomList()->GetItemText(0, 7), "5.0");
    d->OnUnitHeaderClick(7);
    EXPECT_EQ(d->UnitList()->GetItemText(0, 7), "a");
    EXPECT_EQ(d->UnitList()->GetItemText(4, 7), "e");
    d->OnUnitHeaderClick(7);
    EXPECT_EQ(d->UnitList()->GetItemText(0, 7), "e");
    d->UnitList()->clearSelection();
    // The order is now e, d, c, b, a, so rows 1 to 3 are d, c and b.
    for (int r : {1, 2, 3})
        d->UnitList()->topLevelItem(r)->setSelected(true);
    m_ui.QueueAnswer(kIdOk);
    d->OnUnitDelete();
    EXPECT_EQ(m_ui.messages.back().text, "Are you sure to delete the selected indoor unit?");
    ASSERT_EQ(d->Rows()[0].m_units.size(), 2u);
    // Only e and a are left, 1.0 kW each. The room's total has to be right at once, without the
    // room being selected again.
    EXPECT_EQ(d->RoomList()->GetItemText(0, 7), "2.0");
    EXPECT_EQ(d->SelectedUnits(), QList<int>{1});
}

// The room grid's first column shows each room's name whole, as the unit
// grid shows each model: a name cut short reads as another room.
TEST_F(RoomListDlgTest, TheRoomGridShowsEachRoomNameWhole)
{
    const char* const names[] = {"Buero 2.0 Besprechung Nordseite", "Konferenzraum Erdgeschoss West"};
    auto d = List({RoomRow(names[0], 5), RoomRow(names[1], 4)});
    const auto* grid = d->RoomList();
    // Makes sure that the first column really holds the name before its width is measured.
    ASSERT_EQ(grid->topLevelItem(0)->text(0), QString::fromLatin1(names[0]));
    for (const char* name : names)
        EXPECT_GE(grid->columnWidth(0), 5 + grid->fontMetrics().horizontalAdvance(QString::fromLatin1(name)) + 5)
            << name;
    d->done(0);
}

} // namespace
