// Tasks 7 and 8 of a new project: the property dialog, the room list (typed
// in, or read from the load-calculation software's room file) and the built
// project with its units waiting in the rooms.
#include <QPushButton>
#include <QTreeWidget>
#include <gtest/gtest.h>

#include "support/Fixtures.h"
#include "support/ShellFixture.h"
#include "services/FileNameRequest.h"
#include "document/Room.h"
#include "rooms/RoomListBuild.h"
#include "rooms/ui/IndoorRoomDlg.h"
#include "rooms/ui/RoomListDlg.h"
#include "dialogs/ui/OutDoorUnitDlg.h"
#include "dialogs/ui/SeriesSelectDlg.h"
#include "views/ui/QuorProjectView.h"
#include <QListWidget>
#include <QTest>

namespace {

// An office of 5.6 kW with two units of group 1, RONE-P25DKT-N on the first
// outdoor name and RONE-P32DKT-N on the second (an empty name: the unit
// waits in the room).
CRoomListRow Office(const QString& firstOutdoor, const QString& secondOutdoor)
{
    CRoomListRow office;
    office.m_strName = QStringLiteral("Office");
    office.m_dLoad[0] = 5.6;
    CRoomListIndoorRow first;
    first.m_strModel = QStringLiteral("RONE-P25DKT-N");
    first.m_strGroup = QStringLiteral("1");
    first.m_strOutdoor = firstOutdoor;
    CRoomListIndoorRow second = first;
    second.m_strModel = QStringLiteral("RONE-P32DKT-N");
    second.m_strOutdoor = secondOutdoor;
    office.m_units = {first, second};
    return office;
}

class RoomInputFlowTest : public ShellTest {
protected:
    void StartTask(int task)
    {
        m_ui.OnDialog(CRoomListBuild::kDialogId, [](void* doc) { return CRoomListDlg::Run(doc, nullptr); });
        m_app->StartMode = task;
        m_doc->ClearChangeFlags(kHintNotPainted | kHintOpenedFromFile);
        m_doc->SetChangeFlags(kHintStartFlow);
        m_doc->UpdateAllViews();
    }
};

TEST_F(RoomInputFlowTest, TheRoomListBuildsTheProjectAndTheBoxListsTheRooms)
{
    ScopedModalAnswers answers;
    answers.Add([](QDialog* d) {
        auto* list = static_cast<CRoomListDlg*>(d);
        // One unit waits in the room, one is on SYS1.
        list->Rows().push_back(Office(QString(), QStringLiteral("SYS1")));
        list->RefreshRoomList(0);
        SaveScreenshot(d, "rooms-flow-room-list");
        static_cast<QPushButton*>(Ctl(d, 1))->click();
        return CModalSeam::kDialogResult;
    });
    answers.Reject(); // what follows the build (the outdoor unit of the first system)
    StartTask(kStartRoomInput);
    ASSERT_GE(answers.shown.size(), 1);
    EXPECT_EQ(answers.shown[0], "dlg425");
    ASSERT_EQ(m_doc->GetRoomCount(), 1);
    EXPECT_EQ(m_doc->GetRoom(0)->GetUnitCount(), 1);
    ASSERT_EQ(ControlSystem()->GetSystemCount(), 1);
    EXPECT_EQ(ControlSystem()->GetSystem(0)->GetName(), "SYS1");
    EXPECT_EQ(ControlSystem()->GetSystem(0)->GetIndoorBoxCount(), 1);
    CIndoorRoomDlg* box = CIndoorRoomDlg::Of(Frame());
    ASSERT_TRUE(box);
    QTreeWidgetItem* root = box->Tree()->topLevelItem(0);
    ASSERT_TRUE(root);
    EXPECT_EQ(root->text(0), "Room Name");
    ASSERT_EQ(root->childCount(), 1);
    EXPECT_EQ(root->child(0)->text(0), "Office (1)");
}

// The rooms give each system its series (the main line's units a K system
// per outdoor unit): the series selection never opens for them, neither after
// the build nor when a system is picked in the list. What follows the build
// is the first system's outdoor unit.
TEST_F(RoomInputFlowTest, BuiltSystemsAreNotOfferedTheSeriesSelection)
{
    ScopedModalAnswers answers;
    answers.Add([](QDialog* d) {
        auto* list = static_cast<CRoomListDlg*>(d);
        list->Rows().push_back(Office(QStringLiteral("SYS1"), QStringLiteral("SYS2")));
        list->RefreshRoomList(0);
        static_cast<QPushButton*>(Ctl(d, 1))->click();
        return CModalSeam::kDialogResult;
    });
    for (int i = 0; i < 4; ++i)
        answers.Reject();
    StartTask(kStartRoomInput);
    ASSERT_EQ(ControlSystem()->GetSystemCount(), 2);
    const QString series = QStringLiteral("dlg%1").arg(CSeriesSelectDlg::kDialogId);
    EXPECT_FALSE(answers.shown.contains(series)) << answers.shown.join(' ').toStdString();
    ASSERT_GE(answers.shown.size(), 2);
    EXPECT_EQ(answers.shown[1], QStringLiteral("dlg%1").arg(COutDoorUnitDlg::kDialogId));

    // The user picks the second system, then the first again, in the list.
    QListWidget* list = Frame()->ProjectView();
    Frame()->show();
    for (int row : {1, 0}) {
        QListWidgetItem* it = list->item(row);
        ASSERT_NE(it, nullptr);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(it).center());
        QCoreApplication::processEvents();
        EXPECT_EQ(ControlSystem()->GetCurrentIndex(), row);
    }
    EXPECT_FALSE(answers.shown.contains(series)) << answers.shown.join(' ').toStdString();
}

TEST_F(RoomInputFlowTest, TheRoomFileFillsTheListAndCancelStartsAgain)
{
    m_ui.OnDialog(kFileNameDialogId, [](void* data) {
        auto* request = static_cast<SFileNameRequest*>(data);
        EXPECT_TRUE(request->openDialog);
        EXPECT_EQ(request->filters.value(0), "VARENTO Ardentis Project Files (*.csv)|*.csv");
        request->fileName = FixturePath("rooms/room-kw.csv");
        return kIdOk;
    });
    ScopedModalAnswers answers;
    QStringList names;
    answers.Add([&names](QDialog* d) {
        auto* list = static_cast<CRoomListDlg*>(d);
        for (const CRoomListRow& row : list->Rows())
            names << row.m_strName;
        SaveScreenshot(d, "rooms-flow-room-file");
        static_cast<QPushButton*>(Ctl(d, 2))->click(); // no units: no question
        return CModalSeam::kDialogResult;
    });
    answers.Reject(); // the task selection shown again: the program closes
    StartTask(kStartRoomCsv);
    EXPECT_EQ(names, (QStringList{"Office", "Hall"}));
    ASSERT_GE(answers.shown.size(), 2);
    EXPECT_EQ(answers.shown[0], "dlg425");
    EXPECT_EQ(answers.shown[1], "dlg270");
    EXPECT_EQ(m_doc->GetRoomCount(), 0); // Cancel deleted them
    EXPECT_FALSE(m_doc->IsModified());
}

} // namespace
