// Task 2 tried as a new user tries it: the task selection, the property
// dialog, units typed through Multi and Single Input, OK, the outdoor unit
// dialog, the main window with the Indoor Unit box, one unit dragged from
// the box into the diagram, Save As, and the project opened again through
// the task selection with every unit as it was. A screenshot of every step
// under <build>/screenshots/rooms_e2e_indoor_*.png.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QGuiApplication>
#include <QHeaderView>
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

#include "support/ShellFixture.h"
#include "UserRouteFixture.h"
#include "app/CmdUI.h"
#include "app/ui/GuiHooks.h"
#include "app/ui/InitListCtrl.h"
#include "control/Group.h"
#include "model/IndoorAttribute.h"
#include "model/IndoorDevice.h"
#include "rooms/ui/IndoorPlaceDlg.h"
#include "rooms/ui/InitIndoorDlg.h"
#include "views/ui/PipingViewWidget.h"

namespace {

using namespace userroute;

// One line per indoor unit of every system: what the file must keep.
QStringList Units(CQuorProjectDoc& doc)
{
    QStringList lines;
    for (int p = 0; p < doc.GetProjectCount(); ++p) {
        CProject* project = doc.GetProject(p);
        for (int s = 0; s < project->GetSystemCount(); ++s) {
            CSystem* system = project->GetSystem(s);
            for (const auto& unit : system->GetIndoorBox()) {
                const CIndoorAttribute* a = unit->IndoorAttribute();
                lines << QStringLiteral("%1/%2/%3/%4/%5/placed %6")
                             .arg(project->GetName(), system->GetName(), a->m_strModelName,
                                  unit->GetGroup() ? unit->GetGroup()->GetName() : QStringLiteral("-"),
                                  a->Description())
                             .arg(a->IsPlaced());
            }
        }
    }
    return lines;
}

class IndoorInputEndToEndTest : public UserRouteTest {
protected:
    IndoorInputEndToEndTest()
        : UserRouteTest({"Area", "ou_select", "atselps", "appwinplace", "indoorplace", "indoorroomplace",
                         "initwinplace", "initlistsize"})
    {
    }
};

TEST_F(IndoorInputEndToEndTest, FromTheTaskSelectionToTheReopenedProject)
{
    StartProgram();
    {
        ScopedModalAnswers answers;
        answers.Add([](QDialog* d) {
            // 1. The task selection: Europe, then the indoor unit input task.
            d->show();
            FindChildNamed<QComboBox>(d, "ctl1007")->setCurrentText("Europe");
            EXPECT_EQ(Ctl(d, 1003)->property("text").toString(), " &New Project ( Indoor Unit Input Dialog )");
            SaveScreenshot(d, "rooms_e2e_indoor_01_task_selection");
            Click(Ctl(d, 1003));
            return int(CModalSeam::kDialogResult);
        });
        answers.Add(ShotAndOk("rooms_e2e_indoor_02_property")); // 2.
        answers.Add([](QDialog* d) {
            // 3. The empty grid; Auto Piping off, so the units wait in the box.
            auto* grid = qobject_cast<CInitIndoorDlg*>(d);
            EXPECT_NE(grid, nullptr);
            if (!grid)
                return int(CModalSeam::kDialogResult);
            d->show();
            SaveScreenshot(d, "rooms_e2e_indoor_03_grid");
            auto* autoPiping = FindChildNamed<QCheckBox>(d, "ctl1018");
            EXPECT_TRUE(autoPiping->isChecked());
            QTest::mouseClick(autoPiping, Qt::LeftButton, {}, QPoint(8, autoPiping->height() / 2));
            EXPECT_FALSE(autoPiping->isChecked());
            Click(grid->SmallButton(CInitIndoorDlg::kMulti));  // answered by 4.
            Click(grid->SmallButton(CInitIndoorDlg::kSingle)); // answered by 5.
            EXPECT_EQ(grid->Grid()->GetItemCount(), 3);
            // Group sorted descending by two clicks on its header: the box
            // keeps the units in the grid's order after sorting.
            QHeaderView* header = grid->Grid()->header();
            const QPoint group(header->sectionViewportPosition(3) + 10, header->height() / 2);
            QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, group);
            QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, group, 600);
            QStringList groups;
            for (const CInitIndoorRow& row : grid->Rows())
                groups << row.m_strGroup;
            EXPECT_EQ(groups.join(',').toStdString(), "G2,G1,G1");
            SaveScreenshot(d, "rooms_e2e_indoor_06_grid_filled");
            Click(Ctl(d, 1));
            return int(CModalSeam::kDialogResult);
        });
        answers.Add([](QDialog* d) {
            // 4. Multi Input: 10 kW in two units for group G1 of SYS1 in CC1.
            EXPECT_EQ(d->objectName(), "dlg199");
            d->show();
            auto* type = FindChildNamed<QComboBox>(d, "ctl1015");
            type->setCurrentIndex(type->findText("Ceiling concealed type"));
            Type(Ctl(d, 1110), "2");
            Type(Ctl(d, 1109), "10");
            Click(Ctl(d, 5)); // 5 kW a unit: 4.5 kW falls short, 5.6 kW is the first to reach it
            EXPECT_EQ(FindChildNamed<QComboBox>(d, "ctl1163")->currentText().toStdString(), "RONE-P50DKT-N");
            Type(Ctl(d, 1367), "CC1");
            Type(Ctl(d, 1112), "G1");
            Type(Ctl(d, 1113), "SYS1");
            Type(Ctl(d, 1114), "Office");
            SaveScreenshot(d, "rooms_e2e_indoor_04_multi_input");
            Click(Ctl(d, 1)); // Add
            Click(Ctl(d, 2)); // and close
            return int(CModalSeam::kDialogResult);
        });
        answers.Add([](QDialog* d) {
            // 5. Single Input: one unit of 2.8 kW for group G2 of SYS1.
            EXPECT_EQ(d->objectName(), "dlg198");
            d->show();
            auto* type = FindChildNamed<QComboBox>(d, "ctl1015");
            type->setCurrentIndex(type->findText("Ceiling concealed type"));
            Type(Ctl(d, 1115), "2.8");
            Click(Ctl(d, 1116));
            EXPECT_EQ(FindChildNamed<QComboBox>(d, "ctl1016")->currentText(), "RONE-P25DKT-N");
            Type(Ctl(d, 1065), "CC1");
            Type(Ctl(d, 1062), "G2");
            Type(Ctl(d, 1063), "SYS1");
            Type(Ctl(d, 1064), "Hall");
            SaveScreenshot(d, "rooms_e2e_indoor_05_single_input");
            Click(Ctl(d, 1));
            Click(Ctl(d, 2));
            return int(CModalSeam::kDialogResult);
        });
        answers.Add(ShotAndOk("rooms_e2e_indoor_07_outdoor_unit")); // 6. the built system's outdoor unit
        ASSERT_TRUE(m_shell->Start({}));
        EXPECT_TRUE(answers.unanswered.isEmpty()) << answers.shown.join(' ').toStdString();
        EXPECT_EQ(answers.shown.join(' ').toStdString(), "dlg270 dlg168 dlg197 dlg199 dlg198 dlg132");
    }
    ASSERT_TRUE(Frame()->isVisible());
    ASSERT_EQ(m_doc->GetProjectCount(), 1);
    CProject* project = m_doc->GetCurrentProject();
    EXPECT_EQ(project->GetName(), "CC1");
    ASSERT_EQ(project->GetSystemCount(), 1);
    CSystem* system = project->GetSystem(0);
    EXPECT_EQ(system->GetName(), "SYS1");
    EXPECT_EQ(Units(*m_doc).join('\n').toStdString(), "CC1/SYS1/RONE-P25DKT-N/G2/Hall/placed 0\n"
                                                       "CC1/SYS1/RONE-P50DKT-N/G1/Office/placed 0\n"
                                                       "CC1/SYS1/RONE-P50DKT-N/G1/Office/placed 0");

    // 7. The main window: the Indoor Unit box lists the groups of SYS1.
    CIndoorPlaceDlg* box = CIndoorPlaceDlg::Of(Frame());
    ASSERT_TRUE(box);
    EXPECT_TRUE(box->isVisible());
    QTreeWidgetItem* root = box->Tree()->topLevelItem(0);
    ASSERT_TRUE(root);
    EXPECT_EQ(root->text(0), "SYS1");
    ASSERT_EQ(root->childCount(), 2);
    EXPECT_EQ(root->child(0)->text(0), "G2 (1)");
    EXPECT_EQ(root->child(1)->text(0), "G1 (2)");
    CCmdUI viewBox(CIndoorPlaceDlg::kViewCommand); // View > Indoor Unit Box: live and checked
    Frame()->Router().Update(viewBox);
    EXPECT_TRUE(viewBox.IsEnabled());
    EXPECT_EQ(viewBox.GetCheck(), 1);
    QTest::mouseClick(box->Tree()->viewport(), Qt::LeftButton, {},
                      box->Tree()->visualItemRect(root->child(1)).center());
    ASSERT_EQ(box->List()->count(), 2);
    EXPECT_EQ(box->List()->item(0)->text().toStdString(), "RONE-P50DKT-N");
    SaveScreen("rooms_e2e_indoor_08_main_window");

    // 8. The first listed unit dragged into the diagram's empty slot.
    CPipingViewWidget* view = Frame()->PipingView();
    DragFirstItemToLastPlace(box->List(), view, system);
    if (HasFatalFailure())
        return;
    EXPECT_EQ(root->child(1)->text(0), "G1 (1)");
    EXPECT_EQ(box->List()->count(), 1);
    EXPECT_EQ(Units(*m_doc).join('\n').toStdString(), "CC1/SYS1/RONE-P25DKT-N/G2/Hall/placed 0\n"
                                                       "CC1/SYS1/RONE-P50DKT-N/G1/Office/placed 0\n"
                                                       "CC1/SYS1/RONE-P50DKT-N/G1/Office/placed 1");
    SaveScreen("rooms_e2e_indoor_09_unit_dropped");

    // 9. Save As.
    const QString path = m_dir.filePath("indoor.vdz");
    {
        ScopedModalAnswers answers;
        answers.Add(ChooseFile(path, "rooms_e2e_indoor_10_save_as"));
        Run(57604);
    }
    EXPECT_EQ(m_doc->GetPathName(), path);
    EXPECT_FALSE(m_doc->IsModified());
    const QStringList saved = Units(*m_doc);

    // 10. New Project, "Open Project", the same file.
    {
        ScopedModalAnswers answers;
        answers.Add([](QDialog* d) {
            d->show();
            SaveScreenshot(d, "rooms_e2e_indoor_11_task_open");
            Click(Ctl(d, 1005));
            return int(CModalSeam::kDialogResult);
        });
        answers.Add(ChooseFile(path, "rooms_e2e_indoor_12_open"));
        answers.Add(ShotAndOk("rooms_e2e_indoor_13_property_of_opened"));
        Run(57600);
        EXPECT_TRUE(answers.unanswered.isEmpty()) << answers.shown.join(' ').toStdString();
    }
    EXPECT_EQ(m_doc->GetPathName(), path);
    EXPECT_EQ(Units(*m_doc).join('\n').toStdString(), saved.join('\n').toStdString());
    root = box->Tree()->topLevelItem(0);
    ASSERT_TRUE(root);
    EXPECT_EQ(root->text(0), "SYS1");
    ASSERT_EQ(root->childCount(), 2);
    EXPECT_EQ(root->child(0)->text(0), "G2 (1)");
    EXPECT_EQ(root->child(1)->text(0), "G1 (1)");
    SaveScreen("rooms_e2e_indoor_14_reopened");
}

} // namespace
