// The Indoor Unit (each room) box beside the diagram, on real widgets and
// the reference catalogue.
#include <QListWidget>
#include <QMenu>
#include <QTest>
#include <QTreeWidget>
#include <gtest/gtest.h>

#include "support/ShellFixture.h"
#include "control/Group.h"
#include "model/IndoorAttribute.h"
#include "model/IndoorDevice.h"
#include "document/Room.h"
#include "rooms/RoomListBuild.h"
#include "rooms/ui/IndoorRoomDlg.h"
#include "views/ui/MouseUI.h"
#include "views/ui/PipingViewWidget.h"

namespace {

CRoomListIndoorRow Unit(const char* model, const char* group, const char* outdoor = "", const char* series = "")
{
    CRoomListIndoorRow unit;
    unit.m_strModel = QString::fromLatin1(model);
    unit.m_strSeries = QString::fromLatin1(series);
    unit.m_strOutdoor = QString::fromLatin1(outdoor);
    unit.m_strGroup = QString::fromLatin1(group);
    unit.m_strRef = QStringLiteral("R");
    return unit;
}

CRoomListRow Room(const char* name, std::vector<CRoomListIndoorRow> units)
{
    CRoomListRow row;
    row.m_strName = QString::fromLatin1(name);
    row.m_units = std::move(units);
    return row;
}

QStringList Texts(QTreeWidgetItem* root)
{
    QStringList texts;
    for (int i = 0; root && i < root->childCount(); ++i)
        texts << root->child(i)->text(0);
    return texts;
}

QStringList Texts(QListWidget* list)
{
    QStringList texts;
    for (int i = 0; i < list->count(); ++i)
        texts << list->item(i)->text();
    return texts;
}

class IndoorRoomDlgTest : public ShellTest {
protected:
    void Build(CRoomListRows rows)
    {
        CScriptedUi ui;
        ASSERT_TRUE(CRoomListBuild::Run(*m_doc, rows));
    }
    CIndoorRoomDlg* Box() { return CIndoorRoomDlg::Of(Frame()); }
    void SelectRoom(int i)
    {
        QTreeWidgetItem* root = Box()->Tree()->topLevelItem(0);
        Box()->Tree()->clearSelection();
        root->child(i)->setSelected(true);
    }
    CPipingViewWidget* View() const { return Frame()->PipingView(); }
    // The Office and Hall rooms, Hall's unit on its own system "A", whose one
    // unit in the box is placed with a description that names no room.
    CSystem* BuildWithAForeignRoom()
    {
        Build({Room("Office", {Unit("RONE-P25DKT-N", "1"), Unit("RONE-P32DKT-N", "1")}),
               Room("Hall", {Unit("RONE-P40DKT-N", "2", "A")})});
        CSystem* a = nullptr;
        for (int i = 0; i < ControlSystem()->GetSystemCount(); ++i)
            if (ControlSystem()->GetSystem(i)->GetName() == "A")
                a = ControlSystem()->GetSystem(i);
        if (!a || a->GetIndoorBoxCount() != 1)
            return nullptr;
        a->GetIndoorBoxUnit(0)->IndoorAttribute()->SetPlaced(1);
        a->GetIndoorBoxUnit(0)->IndoorAttribute()->SetDescription(QStringLiteral("Lobby"));
        return a;
    }
};

TEST_F(IndoorRoomDlgTest, RoomsCountsAndTheUnitsOfTheCurrentLine)
{
    CIndoorRoomDlg* box = Box();
    ASSERT_TRUE(box);
    EXPECT_TRUE(box->MissingTexts().isEmpty()) << box->MissingTexts().join(',').toStdString();
    box->FillRoomTree();
    EXPECT_EQ(box->Tree()->topLevelItem(0)->text(0), "No Room");

    // Two units of the main line wait in "Office"; "Hall" places its unit.
    Build({Room("Office", {Unit("RONE-P25DKT-N", "1"), Unit("RONE-P32DKT-N", "1")}),
           Room("Hall", {Unit("RONE-P40DKT-N", "2", "A")})});
    box->FillRoomTree();
    QTreeWidgetItem* root = box->Tree()->topLevelItem(0);
    EXPECT_EQ(root->text(0), "Room Name");
    EXPECT_EQ(Texts(root), (QStringList{"Office (2)", "Hall (0)"}));
    EXPECT_EQ(root->child(0)->data(0, Qt::UserRole).toInt(), 1);

    CSystem* k = ControlSystem()->GetSystem(0);
    ControlSystem()->SetCurrentSystem(0);
    SelectRoom(0);
    k->SetUlFlag(-1); // a system whose UL kind is not set yet lists nothing
    box->FillUnitList();
    EXPECT_TRUE(Texts(box->List()).isEmpty());
    k->SetUlFlag(0);
    box->FillUnitList();
    EXPECT_EQ(Texts(box->List()), (QStringList{"RONE-P25DKT-N", "RONE-P32DKT-N"}));
    EXPECT_FALSE(box->List()->item(0)->icon().isNull());
    // The listed unit becomes the room's current unit.
    box->OnUnitChanged(1);
    EXPECT_EQ(m_doc->GetRoom(0)->m_nCurrentUnit, 1);
    box->show();
    SaveScreenshot(box, "rooms-room-box");

    // A hybrid system lists nothing of a room whose first unit is of the main
    // line; nor do the packaged TU and GUHU systems, for any room.
    for (const char* type : {"HVN", "TU", "GUHU"}) {
        m_doc->AddNewSystem(QString::fromLatin1(type), 1);
        Current()->SetUlFlag(0);
        box->FillUnitList();
        EXPECT_TRUE(Texts(box->List()).isEmpty()) << type;
    }
}

TEST_F(IndoorRoomDlgTest, ForeignNamesAndRemoveAll)
{
    // A placed unit whose description names no room is listed as a room with no units.
    CSystem* a = BuildWithAForeignRoom();
    ASSERT_TRUE(a);
    CIndoorRoomDlg* box = Box();
    EXPECT_EQ(box->CollectForeignRoomNames(), QStringList{"Lobby"});
    box->FillRoomTree();
    QTreeWidgetItem* root = box->Tree()->topLevelItem(0);
    EXPECT_EQ(Texts(root), (QStringList{"Office (2)", "Hall (0)", "Lobby (0)"}));
    EXPECT_EQ(root->child(2)->data(0, Qt::UserRole).toInt(), 3);

    // The root offers "Remove all" while a room holds a unit; no question is asked.
    box->Tree()->clearSelection();
    root->setSelected(true);
    std::unique_ptr<QMenu> menu = box->MakeTreeMenu();
    ASSERT_TRUE(menu);
    EXPECT_EQ(menu->actions()[0]->text(), "&Remove all components");
    menu->actions()[0]->trigger();
    EXPECT_TRUE(m_ui.messages.empty());
    EXPECT_EQ(m_doc->GetRoom(0)->GetUnitCount(), 0);
    EXPECT_EQ(Texts(box->Tree()->topLevelItem(0)), (QStringList{"Office (0)", "Hall (0)", "Lobby (0)"}));
    EXPECT_EQ(box->MakeTreeMenu(), nullptr);

    const int shown = box->IsShownFlag();
    Frame()->Router().Execute(CIndoorRoomDlg::kViewCommand);
    EXPECT_EQ(box->IsShownFlag(), shown ? 0 : 1);
    box->SetShown(true);
    box->close();
    EXPECT_FALSE(box->isVisible());
    EXPECT_EQ(box->IsShownFlag(), 0);
}

TEST_F(IndoorRoomDlgTest, RemoveComponentDeletesTheListedUnit)
{
    Build({Room("Office", {Unit("RONE-P25DKT-N", "1"), Unit("RONE-P32DKT-N", "1")})});
    ControlSystem()->GetSystem(0)->SetUlFlag(0);
    CIndoorRoomDlg* box = Box();
    box->FillRoomTree();
    SelectRoom(0);
    box->FillUnitList();
    EXPECT_EQ(box->MakeListMenu(), nullptr); // nothing chosen
    box->List()->setCurrentRow(1);
    std::unique_ptr<QMenu> menu = box->MakeListMenu();
    ASSERT_TRUE(menu);
    EXPECT_EQ(menu->actions()[0]->text(), "&Remove Component");
    menu->actions()[0]->trigger();
    ASSERT_EQ(m_doc->GetRoom(0)->GetUnitCount(), 1);
    EXPECT_EQ(m_doc->GetRoom(0)->GetUnit(0)->IndoorAttribute()->m_strModelName, "RONE-P25DKT-N");
    EXPECT_EQ(Texts(box->Tree()->topLevelItem(0)), QStringList{"Office (1)"});
}

// A unit dragged from a room into the diagram leaves the room, joins its
// group (made for it) and the system's box, and loses its group text.
// The box comes up with the project as it is when the main window first
// shows, whatever the document's updates before: the rooms and the placed
// units' foreign names, the first room chosen and its units listed, whether
// a name changed after an earlier update or not.
TEST_F(IndoorRoomDlgTest, TheFirstShowListsTheProjectAsItIsThen)
{
    struct Case {
        const char* name;
        const char* renamedAfterUpdate; // the placed unit's new description; null: none
        QStringList rooms;
    };
    const Case cases[] = {
        {"unchanged since the update", nullptr, {"Office (2)", "Hall (0)", "Lobby (0)"}},
        {"renamed after the update", "Atrium", {"Office (2)", "Hall (0)", "Atrium (0)"}},
    };
    bool first = true;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (!first) {
            TearDown();
            SetUp();
        }
        first = false;
        CSystem* a = BuildWithAForeignRoom();
        ASSERT_TRUE(a);
        CIndoorAttribute* placed = a->GetIndoorBoxUnit(0)->IndoorAttribute();
        CSystem* k = ControlSystem()->GetSystem(0);
        ControlSystem()->SetCurrentSystem(0);
        k->SetUlFlag(0);
        k->SetSeriesConfirmed(1);

        // The document's updates while the main window is not up yet: one
        // of its contents and the one of a document just opened.
        m_doc->UpdateAllViews();
        m_shell->InitialUpdate();
        if (c.renamedAfterUpdate)
            placed->SetDescription(QString::fromLatin1(c.renamedAfterUpdate));
        Frame()->resize(1000, 700);
        Frame()->show();
        QTest::qWait(10);

        CIndoorRoomDlg* box = Box();
        ASSERT_TRUE(box);
        EXPECT_TRUE(box->isVisible());
        QTreeWidgetItem* root = box->Tree()->topLevelItem(0);
        ASSERT_TRUE(root);
        EXPECT_EQ(root->text(0), "Room Name");
        EXPECT_EQ(Texts(root), c.rooms);
        ASSERT_GE(root->childCount(), 1);
        EXPECT_TRUE(root->child(0)->isSelected());
        EXPECT_EQ(Texts(box->List()), (QStringList{"RONE-P25DKT-N", "RONE-P32DKT-N"}));
        Frame()->hide();
    }
}

TEST_F(IndoorRoomDlgTest, ADropMovesTheUnitOutOfItsRoom)
{
    Build({Room("Office", {Unit("RONE-P25DKT-N", "G7"), Unit("RONE-P32DKT-N", "G7")})});
    CSystem* k = ControlSystem()->GetSystem(0);
    ControlSystem()->SetCurrentSystem(0);
    View()->GetHooks().openOutdoorDetail = [](CSystem*) { return 1; };
    k->SetSeriesConfirmed(1);
    k->SetUlFlag(0);
    k->GetRoot()->SetModel(QStringLiteral("TAVK-P200YHM-A"));
    m_doc->NotifyChanged();
    Frame()->resize(1000, 700);
    Frame()->show();
    QTest::qWait(10);
    EXPECT_EQ(ControlSystem()->FindGroupByName(QStringLiteral("G7"), Qt::CaseSensitive), nullptr);

    CIndoorRoomDlg* box = Box();
    box->FillRoomTree();
    SelectRoom(0);
    box->FillUnitList();
    ASSERT_EQ(box->List()->count(), 2);
    box->List()->setCurrentRow(0);
    box->OnUnitChanged(0);
    CIndoorDevice* unit = m_doc->GetRoom(0)->GetUnit(0);
    box->OnBeginDrag(0);
    ASSERT_TRUE(View()->IsExternalDrag());
    EXPECT_EQ(View()->BoxUnit(), unit);
    EXPECT_TRUE(View()->BoxUnitFromRoom());

    CDevice* slot = (*k->GetRoot()->GetChildren())[0];
    const CRect r = slot->GetConnectRect();
    const CPoint o = View()->ScrollOffset();
    const QPoint at((r.left + r.right) / 2 - o.x, (r.top + r.bottom) / 2 - o.y);
    QTest::mouseMove(View()->viewport(), at);
    QTest::mouseRelease(View()->viewport(), Qt::LeftButton, {}, at);
    EXPECT_FALSE(View()->IsExternalDrag());
    EXPECT_FALSE(View()->BoxUnitFromRoom());
    EXPECT_EQ(m_doc->GetRoom(0)->GetUnitCount(), 1);
    EXPECT_GE(k->FindInIndoorBox(unit), 0);
    CGroup* group = ControlSystem()->FindGroupByName(QStringLiteral("G7"), Qt::CaseSensitive);
    ASSERT_TRUE(group);
    EXPECT_EQ(unit->GetGroup(), group);
    EXPECT_TRUE(unit->IndoorAttribute()->m_strGroupName.isEmpty());
    box->FillRoomTree();
    EXPECT_EQ(Texts(box->Tree()->topLevelItem(0)), QStringList{"Office (1)"});
    SaveScreenshot(Frame(), "rooms-room-box-after-drop");
}

} // namespace
