// The room list with its Room Input and the Single Input of a room, on real
// widgets and the reference catalogue.
#include <QComboBox>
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
#include "app/UnitConversion.h"
#include "app/ui/HiddenColumnListCtrl.h"
#include "rooms/Room.h"
#include "rooms/ui/RoomIndoorDlg.h"
#include "rooms/ui/RoomInputDlg.h"
#include "rooms/ui/RoomListDlg.h"

namespace {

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
    static void Clear()
    {
        for (const char* name : {"roomlistwinplace", "roomlistsize", "roomindoorlistsize", "unit_cal", "unit_btu",
                                 "unit_celsius", "Area"})
            SetUserSetting(name, QString());
    }
    std::unique_ptr<CRoomListDlg> List(const CRoomListRows& rows)
    {
        auto d = std::make_unique<CRoomListDlg>(m_doc.get());
        d->Rows() = rows;
        d->RefreshRoomList(-1);
        return d;
    }
    static void SelectRooms(CRoomListDlg& d, std::initializer_list<int> rows)
    {
        d.RoomList()->clearSelection();
        for (int r : rows)
            d.RoomList()->topLevelItem(r)->setSelected(true);
    }

    CQuorPipingApp* m_app = nullptr;
    std::unique_ptr<CQuorProjectDoc> m_doc;
    CScriptedUi m_ui;
};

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
    EXPECT_EQ(d->RoomList()->GetItemText(0, 4), "5.5");
    EXPECT_DOUBLE_EQ(d->Rows()[0].m_dRaisedBtu[0], ConvertCapacityUnit(5.5, 1));
    QTest::keyClicks(factor, ".5.");
    EXPECT_EQ(factor->text(), "10.5");
    d->show();
    SaveScreenshot(d.get(), "rooms-room-list");
}

TEST_F(RoomListDlgTest, ButtonsFollowTheSelectionAndRoomsMove)
{
    auto d = List({RoomRow("A", 1), RoomRow("B", 2), RoomRow("C", 3)});
    SelectRooms(*d, {0, 1});
    for (int b = 1; b < 5; ++b)
        EXPECT_FALSE(d->RoomButtonAt(b)->isEnabled()) << b;
    EXPECT_TRUE(d->RoomLabel().isEmpty());
    EXPECT_FALSE(d->UnitButtonAt(CRoomListDlg::kSingleInput)->isEnabled());
    SelectRooms(*d, {1});
    EXPECT_TRUE(d->RoomButtonAt(CRoomListDlg::kRoomUp)->isEnabled());
    EXPECT_EQ(d->RoomLabel(), "B");
    EXPECT_TRUE(d->UnitButtonAt(CRoomListDlg::kSingleInput)->isEnabled());
    d->OnRoomUp();
    EXPECT_EQ(d->Rows()[0].m_strName, "B");
    EXPECT_EQ(d->SelectedRooms(), QList<int>{0});
    m_ui.QueueAnswer(kIdOk);
    SelectRooms(*d, {2});
    d->OnRoomDelete();
    ASSERT_EQ(d->Rows().size(), 2u);
    EXPECT_EQ(d->SelectedRooms(), QList<int>{1});
    d->OnRoomHeaderClick(0);
    d->OnRoomHeaderClick(0); // descending
    EXPECT_EQ(d->Rows()[0].m_strName, "B");
}

// Buttons and context-menu entries for none, one and two selected rows, in
// both lists.
TEST_F(RoomListDlgTest, ButtonAndMenuStatesForNoneOneAndTwoRows)
{
    CRoomListRows rows = {RoomRow("A", 1), RoomRow("B", 2), RoomRow("C", 3)};
    for (CRoomListRow& row : rows)
        row.m_units.resize(2);
    auto d = List(rows);
    d->show();
    auto buttons = [](auto at) {
        QList<bool> states;
        for (int b = 0; b < 5; ++b)
            states << at(b)->isEnabled();
        return states;
    };
    auto entries = [](std::unique_ptr<QMenu> menu) {
        QList<bool> states;
        for (QAction* a : menu->actions())
            states << a->isEnabled();
        return states;
    };
    const QList<bool> all(5, true), first = {true, false, false, false, false},
                                    firstAndDelete = {true, false, false, false, true};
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
    SelectRooms(*d, {1});
    const Case units[] = {
        {{}, first, {}, first, all},
        {{0}, all, {}, all, all},
        {{0, 1}, firstAndDelete, {}, all, firstAndDelete},
    };
    for (const Case& c : units) {
        d->UnitList()->clearSelection();
        for (int r : c.rows)
            d->UnitList()->topLevelItem(r)->setSelected(true);
        EXPECT_EQ(buttons([&](int b) { return d->UnitButtonAt(b); }), c.buttons) << c.rows.size();
        EXPECT_EQ(entries(d->MakeUnitMenu(false)), c.menuOffItem) << c.rows.size();
        EXPECT_EQ(entries(d->MakeUnitMenu(true)), c.menuOnItem) << c.rows.size();
    }
}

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
        static_cast<QLineEdit*>(Ctl(&add, 1001))->setText("a");
        add.OnOK();
        EXPECT_EQ(m_ui.messages.back().text, "Room has already been input.");
        static_cast<QLineEdit*>(Ctl(&add, 1001))->clear();
        add.OnOK();
        EXPECT_EQ(m_ui.messages.back().text, "Room is empty.");
    }
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_DOUBLE_EQ(rows[1].m_dLoad[0], 5.0);
    EXPECT_DOUBLE_EQ(rows[1].m_dLoadBtu[0], ConvertCapacityUnit(5.0, 1));
    EXPECT_DOUBLE_EQ(rows[1].m_dCoolingDryBulb, 27.0);
    {
        CRoomInputDlg insert(&rows, -1, 0);
        static_cast<QLineEdit*>(Ctl(&insert, 1001))->setText("First");
        insert.OnOK();
    }
    EXPECT_EQ(rows[0].m_strName, "First");
    SetUserSetting("unit_btu", "1");
    {
        CRoomInputDlg edit(&rows, 2, -1);
        EXPECT_EQ(static_cast<QPushButton*>(Ctl(&edit, 1))->text(), "Apply");
        static_cast<QLineEdit*>(Ctl(&edit, 1001))->setText("OFFICE"); // its own name in another case
        static_cast<QLineEdit*>(Ctl(&edit, 1002))->setText("12000");
        edit.OnOK();
        EXPECT_EQ(edit.result(), QDialog::Accepted);
    }
    EXPECT_EQ(rows[2].m_strName, "OFFICE");
    EXPECT_DOUBLE_EQ(rows[2].m_dLoadBtu[0], 12000.0);
    EXPECT_DOUBLE_EQ(rows[2].m_dLoad[0], ConvertCapacityUnit(12000.0, 3));
}

TEST_F(RoomListDlgTest, SingleInputOfARoomCountsUnitsAndAddsThem)
{
    CRoomListRows rows = {RoomRow("Office", 10.0)};
    rows[0].Raise(0, false);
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
    ASSERT_EQ(rows[0].m_units.size(), 4u);
    EXPECT_EQ(rows[0].m_units[0].m_strModel, "RONE-P25DKT-N");
    EXPECT_EQ(rows[0].m_units[0].m_strGroup, "1");
    EXPECT_DOUBLE_EQ(rows[0].m_units[0].m_dCapacity[0], 2.8);
    // A demand far above the model is refused past 16 units.
    auto* demand = static_cast<QLineEdit*>(Ctl(&d, 1435));
    demand->setText("999999");
    d.OnSelect();
    model->setCurrentIndex(model->findText("RONE-P25DKT-N", Qt::MatchStartsWith));
    d.OnOK();
    EXPECT_EQ(m_ui.messages.back().text, "A group cannot have more than 16 indoor units.");
    EXPECT_EQ(rows[0].m_units.size(), 4u);
    SaveScreenshot(&d, "rooms-room-single-input");
    // A fresh-air intake type shows the outdoor-air panel.
    type->setCurrentIndex(type->findText("Fresh air intake type"));
    EXPECT_TRUE(d.IsOutdoorAirPanel());
    d.show();
    SaveScreenshot(&d, "rooms-room-single-input-outdoor-air");
}

// Cancel asks only when a room holds units, and then deletes the
// document's rooms; the widths and the placement come back next time.
TEST_F(RoomListDlgTest, CancelAndTheStoredLayout)
{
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
        d->RoomList()->SetColumnWidth(3, 77);
        d->UnitList()->SetColumnWidth(5, 66);
        d->resize(700, 500);
        m_ui.QueueAnswer(kIdOk);
        d->reject();
        EXPECT_EQ(m_doc->GetRoomCount(), 0);
    }
    const size_t asked = m_ui.messages.size();
    {
        auto d = List({RoomRow("B", 1)});
        EXPECT_EQ(d->RoomList()->GetColumnWidth(3), 77);
        EXPECT_EQ(d->UnitList()->GetColumnWidth(5), 66);
        EXPECT_EQ(d->size(), QSize(700, 500));
        d->reject(); // no units: no question
        EXPECT_EQ(m_ui.messages.size(), asked);
    }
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
    EXPECT_EQ(d->UnitList()->GetItemText(0, 8), "80.6");
    EXPECT_EQ(d->UnitList()->GetItemText(0, 12), ""); // an ordinary unit
    EXPECT_EQ(d->RoomList()->GetItemText(0, 7), "5.0");
    d->OnUnitHeaderClick(7);
    EXPECT_EQ(d->UnitList()->GetItemText(0, 7), "a");
    EXPECT_EQ(d->UnitList()->GetItemText(4, 7), "e");
    d->OnUnitHeaderClick(7);
    EXPECT_EQ(d->UnitList()->GetItemText(0, 7), "e");
    d->UnitList()->clearSelection();
    for (int r : {1, 2, 3})
        d->UnitList()->topLevelItem(r)->setSelected(true);
    m_ui.QueueAnswer(kIdOk);
    d->OnUnitDelete();
    EXPECT_EQ(m_ui.messages.back().text, "Are you sure to delete the selected indoor unit?");
    ASSERT_EQ(d->Rows()[0].m_units.size(), 2u);
    EXPECT_EQ(d->RoomList()->GetItemText(0, 7), "2.0");
    EXPECT_EQ(d->SelectedUnits(), QList<int>{1});
}

} // namespace
