// Tasks 7 and 8 tried as a new user tries them. Task 7: the task selection,
// the property dialog, rooms typed through Room Input, their units chosen
// through the Single Input of a room (one of them a fresh-air unit), OK,
// the outdoor unit dialog, the main window with the room box, one unit
// dragged from its room into the diagram, Save As, and the project opened
// again with its rooms. Task 8: the room file chosen in the file dialog, the
// room list with its rooms. A screenshot of every step under
// <build>/screenshots/rooms_e2e_room_*.png.
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QGuiApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>
#include <gtest/gtest.h>

#include "support/Fixtures.h"
#include "support/ShellFixture.h"
#include "UserRouteFixture.h"
#include "app/CmdUI.h"
#include "app/ui/GuiHooks.h"
#include "app/ui/HiddenColumnListCtrl.h"
#include "control/Group.h"
#include "model/IndoorAttribute.h"
#include "model/IndoorDevice.h"
#include "document/Room.h"
#include "rooms/ui/IndoorRoomDlg.h"
#include "rooms/ui/RoomIndoorDlg.h"
#include "rooms/ui/RoomListDlg.h"
#include "views/ui/PipingViewWidget.h"

namespace {

using namespace userroute;

void ClickRow(QTreeWidget* list, int row)
{
    ASSERT_LT(row, list->topLevelItemCount());
    // Near the row's left end: a wide row's middle lies beyond the viewport.
    const QRect rect = list->visualItemRect(list->topLevelItem(row));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, QPoint(std::max(rect.left(), 0) + 10, rect.center().y()));
    ASSERT_TRUE(list->topLevelItem(row)->isSelected());
}

// One line per room with its loads and the units it still holds.
QString Rooms(CQuorProjectDoc& doc)
{
    QStringList lines;
    for (int r = 0; r < doc.GetRoomCount(); ++r) {
        const CRoom* room = doc.GetRoom(r);
        QString line = QStringLiteral("%1 %2/%3/%4:").arg(room->m_strName).arg(room->m_dCoolingTotal)
                           .arg(room->m_dCoolingSensible).arg(room->m_dHeating);
        for (int u = 0; u < room->GetUnitCount(); ++u) {
            const CIndoorAttribute* a = room->GetUnit(u)->IndoorAttribute();
            line += QStringLiteral(" %1[%2]").arg(a->m_strModelName, a->m_strGroupName);
        }
        lines << line;
    }
    return lines.join('\n');
}

// One line per indoor unit in a system's box.
QString SystemUnits(CQuorProjectDoc& doc)
{
    QStringList lines;
    for (int p = 0; p < doc.GetProjectCount(); ++p) {
        CProject* project = doc.GetProject(p);
        for (int s = 0; s < project->GetSystemCount(); ++s) {
            CSystem* system = project->GetSystem(s);
            for (const auto& unit : system->GetIndoorBox()) {
                const CIndoorAttribute* a = unit->IndoorAttribute();
                lines << QStringLiteral("%1/%2/%3/%4/placed %5")
                             .arg(system->GetName(), a->m_strModelName,
                                  unit->GetGroup() ? unit->GetGroup()->GetName() : QStringLiteral("-"),
                                  a->Description())
                             .arg(a->IsPlaced());
            }
        }
    }
    return lines.join('\n');
}

class RoomInputEndToEndTest : public UserRouteTest {
protected:
    RoomInputEndToEndTest()
        : UserRouteTest({"Area", "ou_select", "atselps", "appwinplace", "indoorplace", "indoorroomplace",
                         "roomlistwinplace", "roomlistsize", "roomindoorlistsize"})
    {
    }
    void SetUp() override
    {
        UserRouteTest::SetUp();
        StartProgram();
    }
    static ScopedModalAnswers::Answer Task(int button, const QString& shot)
    {
        return [=](QDialog* d) {
            d->show();
            FindChildNamed<QComboBox>(d, "ctl1007")->setCurrentText("Europe");
            SaveScreenshot(d, shot);
            Click(Ctl(d, button));
            return int(CModalSeam::kDialogResult);
        };
    }
    // Room Input: the rooms typed one after the other, then closed.
    static ScopedModalAnswers::Answer TypeRooms()
    {
        return [](QDialog* d) {
            EXPECT_EQ(d->objectName(), "dlg436");
            d->show();
            const struct {
                const char* name;
                const char* total;
                const char* sensible;
                const char* heating;
            } rooms[] = {{"Office", "10", "7", "11"}, {"Hall", "8", "6", "9"}, {"Lobby", "2.5", "2", "3"}};
            for (const auto& r : rooms) {
                Type(Ctl(d, 1001), r.name);
                Type(Ctl(d, 1002), r.total);
                Type(Ctl(d, 1003), r.sensible);
                Type(Ctl(d, 1004), r.heating);
                if (QByteArray(r.name) == "Hall")
                    SaveScreenshot(d, "rooms_e2e_room_04_room_input");
                Click(Ctl(d, 1)); // Add: the dialog stays for the next room
            }
            Click(Ctl(d, 2));
            return int(CModalSeam::kDialogResult);
        };
    }
    // Single Input of a room: the type, Select on the remaining load, the
    // entry starting with the model, the outdoor unit and the group.
    static ScopedModalAnswers::Answer ChooseUnits(const char* type, const char* model, const char* outdoor,
                                                  const char* group, const QString& shot)
    {
        return [=](QDialog* d) {
            EXPECT_EQ(d->objectName(), "dlg437");
            d->show();
            auto* types = FindChildNamed<QComboBox>(d, "ctl1434");
            types->setCurrentIndex(types->findText(QString::fromLatin1(type)));
            Click(Ctl(d, 1438));
            auto* models = FindChildNamed<QComboBox>(d, "ctl1016");
            const int entry = models->findText(QString::fromLatin1(model), Qt::MatchStartsWith);
            QStringList offered;
            for (int i = 0; i < models->count(); ++i)
                offered << models->itemText(i);
            EXPECT_GE(entry, 0) << model << " among " << offered.join(',').toStdString();
            models->setCurrentIndex(entry);
            Type(Ctl(d, 1446), QString::fromLatin1(outdoor));
            Type(Ctl(d, 1447), QString::fromLatin1(group));
            SaveScreenshot(d, shot);
            Click(Ctl(d, 1));
            Click(Ctl(d, 2));
            return int(CModalSeam::kDialogResult);
        };
    }
};

TEST_F(RoomInputEndToEndTest, RoomsTypedInToTheReopenedProject)
{
    {
        ScopedModalAnswers answers;
        answers.Add(Task(1001, "rooms_e2e_room_01_task_selection")); // " New Project ( &Room Input Dialog )"
        answers.Add(ShotAndOk("rooms_e2e_room_02_property"));
        answers.Add([](QDialog* d) {
            // 3. The empty room list; Room Input, then each room's units.
            auto* list = qobject_cast<CRoomListDlg*>(d);
            EXPECT_NE(list, nullptr);
            if (!list)
                return int(CModalSeam::kDialogResult);
            d->show();
            SaveScreenshot(d, "rooms_e2e_room_03_room_list");
            Click(list->RoomButtonAt(CRoomListDlg::kRoomInput)); // answered by TypeRooms
            EXPECT_EQ(list->RoomList()->GetItemCount(), 3);
            for (int room = 0; room < 3; ++room) {
                ClickRow(list->RoomList(), room);
                Click(list->UnitButtonAt(CRoomListDlg::kSingleInput)); // answered by ChooseUnits
            }
            ClickRow(list->RoomList(), 0);
            EXPECT_EQ(list->UnitList()->GetItemCount(), 2);
            SaveScreenshot(d, "rooms_e2e_room_07_room_list_filled");
            Click(Ctl(d, 1));
            return int(CModalSeam::kDialogResult);
        });
        answers.Add(TypeRooms());
        // Office: 10 kW in two units of 5.6 kW; Hall: one fresh-air unit of
        // 9 kW, both on SYS1; Lobby: one unit of 2.8 kW without an outdoor unit.
        answers.Add(ChooseUnits("Ceiling concealed type", "RONE-P50DKT-N * 2", "SYS1", "G1",
                                "rooms_e2e_room_05_single_input_office"));
        answers.Add(ChooseUnits("Fresh air intake type", "RONF-P80DKZ-N-R", "SYS1", "G2",
                                "rooms_e2e_room_06_single_input_fresh_air"));
        answers.Add(ChooseUnits("Ceiling concealed type", "RONE-P25DKT-N", "", "G3",
                                "rooms_e2e_room_06_single_input_lobby"));
        // The rooms gave SYS1 its series: its outdoor unit comes next.
        answers.Add(ShotAndOk("rooms_e2e_room_08_outdoor_unit"));
        ASSERT_TRUE(m_shell->Start({}));
        EXPECT_TRUE(answers.unanswered.isEmpty()) << answers.shown.join(' ').toStdString();
        EXPECT_EQ(answers.shown.join(' ').toStdString(), "dlg270 dlg168 dlg425 dlg436 dlg437 dlg437 dlg437 dlg132");
    }
    ASSERT_TRUE(Frame()->isVisible());
    EXPECT_EQ(Rooms(*m_doc).toStdString(), "Office 10/7/11:\nHall 8/6/9:\nLobby 2.5/2/3: RONE-P25DKT-N[G3]");
    EXPECT_EQ(SystemUnits(*m_doc).toStdString(), "SYS1/RONE-P50DKT-N/G1/Office/placed 0\n"
                                                 "SYS1/RONE-P50DKT-N/G1/Office/placed 0\n"
                                                 "SYS1/RONF-P80DKZ-N-R/G2/Hall/placed 0");
    CSystem* system = m_doc->GetCurrentProject()->GetSystem(0);
    ASSERT_TRUE(system);

    // 9. The main window with the room box: Lobby holds its unit.
    CIndoorRoomDlg* box = CIndoorRoomDlg::Of(Frame());
    ASSERT_TRUE(box);
    EXPECT_TRUE(box->isVisible());
    CCmdUI viewBox(CIndoorRoomDlg::kViewCommand); // View > Indoor Unit Box - each room: live and checked
    Frame()->Router().Update(viewBox);
    EXPECT_TRUE(viewBox.IsEnabled());
    EXPECT_EQ(viewBox.GetCheck(), 1);
    QTreeWidgetItem* root = box->Tree()->topLevelItem(0);
    ASSERT_TRUE(root);
    EXPECT_EQ(root->text(0), "Room Name");
    ASSERT_EQ(root->childCount(), 3);
    EXPECT_EQ(root->child(2)->text(0), "Lobby (1)");
    QTest::mouseClick(box->Tree()->viewport(), Qt::LeftButton, {}, box->Tree()->visualItemRect(root->child(2)).center());
    ASSERT_EQ(box->List()->count(), 1);
    EXPECT_EQ(box->List()->item(0)->text().toStdString(), "RONE-P25DKT-N");
    SaveScreen("rooms_e2e_room_09_main_window");

    // 10. Lobby's unit dragged into the diagram's empty slot.
    CPipingViewWidget* view = Frame()->PipingView();
    StartDragOfFirstItem(box->List(), view);
    if (HasFatalFailure())
        return;
    EXPECT_TRUE(view->BoxUnitFromRoom());
    DropOnLastPlace(view, system);
    if (HasFatalFailure())
        return;
    root = box->Tree()->topLevelItem(0);
    EXPECT_EQ(root->child(2)->text(0), "Lobby (0)");
    EXPECT_EQ(Rooms(*m_doc).toStdString(), "Office 10/7/11:\nHall 8/6/9:\nLobby 2.5/2/3:");
    ASSERT_EQ(system->GetIndoorBox().size(), 4u);
    CIndoorDevice* dropped = system->GetIndoorBox()[3].get();
    EXPECT_EQ(dropped->IndoorAttribute()->m_strModelName, "RONE-P25DKT-N");
    EXPECT_EQ(dropped->IndoorAttribute()->IsPlaced(), 1);
    ASSERT_TRUE(dropped->GetGroup());
    EXPECT_EQ(dropped->GetGroup()->GetName(), "G3");
    SaveScreen("rooms_e2e_room_10_unit_dropped");

    // 11. Save As, then New Project, "Open Project", the same file.
    const QString path = m_dir.filePath("rooms.vdz");
    {
        ScopedModalAnswers answers;
        answers.Add(ChooseFile(path, "rooms_e2e_room_11_save_as"));
        Run(57604);
    }
    EXPECT_EQ(m_doc->GetPathName(), path);
    const QString rooms = Rooms(*m_doc);
    const QString units = SystemUnits(*m_doc);
    {
        ScopedModalAnswers answers;
        answers.Add(Task(1005, "rooms_e2e_room_12_task_open"));
        answers.Add(ChooseFile(path, "rooms_e2e_room_13_open"));
        answers.Add(ShotAndOk("rooms_e2e_room_14_property_of_opened"));
        Run(57600);
        EXPECT_TRUE(answers.unanswered.isEmpty()) << answers.shown.join(' ').toStdString();
    }
    EXPECT_EQ(m_doc->GetPathName(), path);
    EXPECT_EQ(Rooms(*m_doc).toStdString(), rooms.toStdString());
    EXPECT_EQ(SystemUnits(*m_doc).toStdString(), units.toStdString());
    root = box->Tree()->topLevelItem(0);
    ASSERT_TRUE(root);
    EXPECT_EQ(root->text(0), "Room Name");
    SaveScreen("rooms_e2e_room_15_reopened");
}

TEST_F(RoomInputEndToEndTest, TheRoomFileEndsInTheRoomListWithItsRooms)
{
    ScopedModalAnswers answers;
    answers.Add(Task(1002, "rooms_e2e_csv_01_task_selection")); // " New Project ( Open &CSV )"
    answers.Add(ChooseFile(FixturePath("rooms/room-kw.csv"), "rooms_e2e_csv_02_file_dialog",
                           "VARENTO Ardentis Project Files (*.csv)"));
    answers.Add(ShotAndOk("rooms_e2e_csv_03_property"));
    QStringList names;
    answers.Add([&names](QDialog* d) {
        auto* list = qobject_cast<CRoomListDlg*>(d);
        EXPECT_NE(list, nullptr);
        if (list) {
            d->show();
            for (int r = 0; r < list->RoomList()->GetItemCount(); ++r)
                names << list->RoomList()->GetItemText(r, 0);
            SaveScreenshot(d, "rooms_e2e_csv_04_room_list");
        }
        Click(Ctl(d, 2)); // Cancel: no units, no question
        return int(CModalSeam::kDialogResult);
    });
    answers.Add([](QDialog* d) { // the task selection again; Escape ends the program
        d->reject();
        return int(CModalSeam::kDialogResult);
    });
    EXPECT_FALSE(m_shell->Start({}));
    EXPECT_EQ(names.join(',').toStdString(), "Office,Hall");
    EXPECT_EQ(answers.shown.join(' ').toStdString(), "dlg270 QFileDialog dlg168 dlg425 dlg270");
    EXPECT_EQ(m_doc->GetRoomCount(), 0);
}

// The room file, each room's unit chosen through its Single Input (Select,
// the first entry, Add), OK, the outdoor unit dialog's OK: the main window's
// each-room box lists the selected room's unit at once, and it drags into
// the system, without the project saved and opened again.
TEST_F(RoomInputEndToEndTest, TheRoomFilesUnitsWaitInTheBoxAfterTheBuild)
{
    const auto selectAndAdd = [](const QString& shot) {
        return [=](QDialog* d) {
            EXPECT_EQ(d->objectName(), "dlg437");
            d->show();
            Click(Ctl(d, 1438)); // Select: a model for the remaining load
            EXPECT_GE(FindChildNamed<QComboBox>(d, "ctl1016")->currentIndex(), 0);
            SaveScreenshot(d, shot);
            Click(Ctl(d, 1)); // Add
            Click(Ctl(d, 2));
            return int(CModalSeam::kDialogResult);
        };
    };
    {
        ScopedModalAnswers answers;
        answers.Add(Task(1002, "rooms_e2e_csvbuild_01_task_selection"));
        answers.Add(ChooseFile(FixturePath("rooms/room-kw.csv"), "rooms_e2e_csvbuild_02_file_dialog"));
        answers.Add(ShotAndOk("rooms_e2e_csvbuild_03_property"));
        answers.Add([](QDialog* d) {
            auto* list = qobject_cast<CRoomListDlg*>(d);
            EXPECT_NE(list, nullptr);
            if (!list)
                return int(CModalSeam::kDialogResult);
            d->show();
            EXPECT_EQ(list->RoomList()->GetItemCount(), 2);
            for (int room = 0; room < 2; ++room) {
                ClickRow(list->RoomList(), room);
                Click(list->UnitButtonAt(CRoomListDlg::kSingleInput));
            }
            SaveScreenshot(d, "rooms_e2e_csvbuild_05_room_list_filled");
            Click(Ctl(d, 1));
            return int(CModalSeam::kDialogResult);
        });
        answers.Add(selectAndAdd("rooms_e2e_csvbuild_04_single_input_office"));
        answers.Add(selectAndAdd("rooms_e2e_csvbuild_04_single_input_hall"));
        answers.Add(ShotAndOk("rooms_e2e_csvbuild_06_outdoor_unit"));
        ASSERT_TRUE(m_shell->Start({}));
        EXPECT_TRUE(answers.unanswered.isEmpty()) << answers.shown.join(' ').toStdString();
        EXPECT_EQ(answers.shown.join(' ').toStdString(),
                  "dlg270 QFileDialog dlg168 dlg425 dlg437 dlg437 dlg132");
    }
    ASSERT_TRUE(Frame()->isVisible());
    ASSERT_EQ(m_doc->GetRoomCount(), 2);
    CSystem* system = m_doc->GetCurrentProject() ? m_doc->GetCurrentProject()->GetCurrentSystem() : nullptr;
    ASSERT_TRUE(system);
    CIndoorRoomDlg* box = CIndoorRoomDlg::Of(Frame());
    ASSERT_TRUE(box);
    EXPECT_TRUE(box->isVisible());
    QTreeWidgetItem* root = box->Tree()->topLevelItem(0);
    ASSERT_TRUE(root);
    ASSERT_EQ(root->childCount(), 2);
    // Each room's units listed as it is clicked, the first room's as the box shows.
    for (int r : {0, 1, 0}) {
        QTest::mouseClick(box->Tree()->viewport(), Qt::LeftButton, {},
                          box->Tree()->visualItemRect(root->child(r)).center());
        EXPECT_EQ(box->List()->count(), m_doc->GetRoom(r)->GetUnitCount()) << r;
        EXPECT_GT(box->List()->count(), 0) << r;
    }
    SaveScreen("rooms_e2e_csvbuild_07_main_window");
    if (box->List()->count() == 0)
        return;
    const int before = m_doc->GetRoom(0)->GetUnitCount();
    const size_t boxed = system->GetIndoorBox().size();
    CPipingViewWidget* view = Frame()->PipingView();
    DragFirstItemToLastPlace(box->List(), view, system);
    if (HasFatalFailure())
        return;
    EXPECT_EQ(m_doc->GetRoom(0)->GetUnitCount(), before - 1);
    ASSERT_EQ(system->GetIndoorBox().size(), boxed + 1);
    EXPECT_EQ(system->GetIndoorBox().back()->IndoorAttribute()->IsPlaced(), 1);
    SaveScreen("rooms_e2e_csvbuild_08_unit_dropped");
}

} // namespace
