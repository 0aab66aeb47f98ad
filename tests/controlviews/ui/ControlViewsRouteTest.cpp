// The route through the main window's menus: a LAN project whose control
// systems have central controllers of kinds 218 and 219 is assigned in the
// EC view, cabled in the LAN view, checked, saved and read back unchanged.
#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QMenu>
#include <QMenuBar>
#include <QListWidget>
#include <QTemporaryDir>

#include "ControlViewsTestSupport.h"
#include "document/EcController.h"
#include "document/HubSkeleton.h"
#include "controlviews/ui/EcPlaceView.h"
#include "controlviews/ui/EcToolBoxDlg.h"
#include "controlviews/ui/HubBmpButton.h"
#include "controlviews/ui/HubToolbox.h"
#include "controlviews/ui/HubView.h"
#include "document/ProjectProperty.h"
#include "rooms/ui/IndoorPlaceDlg.h"
#include "rooms/ui/IndoorRoomDlg.h"

using namespace cvtest;

namespace {

QByteArray ReadAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

int RowOf(QListWidget* list, const QString& text)
{
    for (int i = 0; i < list->count(); ++i)
        if (list->item(i)->text() == text)
            return i;
    return -1;
}

TEST_F(ShellTest, EcAndLanViewsThroughTheMenusSaveAndReadBack)
{
    SetUserSetting("Area", QStringLiteral("Europe"));
    m_doc->GetProjectProperty()->m_lanConnection = 1;
    AddControlSystem(m_doc.get(), "North", 218)->m_nIPAddress = 0xC0A8010Bu;
    AddControlSystem(m_doc.get(), "South", 219)->m_nIPAddress = 0xC0A8010Cu;
    Frame()->show();

    // Switch > EC Assignment view. The main view's switch first runs the
    // control-network checks, which this bare project does not pass; the
    // LAN view's switch to the EC view runs none.
    ASSERT_TRUE(Frame()->Router().IsEnabled(20292));
    ASSERT_TRUE(Frame()->Router().Execute(20291));
    ASSERT_EQ(Frame()->Mode(), IFrameModes::kEcAssignmentView)
        << (m_ui.messages.empty() ? std::string() : m_ui.messages.back().text.toStdString());
    auto* ec = qobject_cast<CECPlaceView*>(Frame()->ModeView());
    ASSERT_NE(ec, nullptr);
    // The unit boxes of the main view are not over it.
    for (QWidget* box : {static_cast<QWidget*>(CIndoorPlaceDlg::Of(Frame())), static_cast<QWidget*>(CIndoorRoomDlg::Of(Frame()))}) {
        ASSERT_NE(box, nullptr);
        EXPECT_FALSE(box->isVisible()) << box->objectName().toStdString();
    }
    QListWidget* list = ec->ToolBox()->List();
    ASSERT_GE(RowOf(list, QStringLiteral("North")), 0);
    list->setCurrentRow(RowOf(list, QStringLiteral("North")));
    ec->ToolBox()->BeginListDrag();
    m_dialogs.Accept();
    Move(ec->viewport(), QPoint(80, 40));
    Release(ec->viewport(), QPoint(80, 40));
    ASSERT_EQ(m_doc->GetEcControllerCount(), 1);
    list->setCurrentRow(RowOf(list, QStringLiteral("South")));
    ec->ToolBox()->BeginListDrag();
    m_dialogs.Accept();
    Release(ec->viewport(), QPoint(370, 40));
    CEcController* entry = m_doc->GetEcController(0);
    ASSERT_EQ(entry->GetSystemControllerCount(), 1);
    SaveScreenshot(Frame(), QStringLiteral("route_ec_view"));

    // File > Export Image... and Copy to Clipboard reach the view's picture.
    QMenu* file = nullptr;
    for (QAction* a : Frame()->menuBar()->actions())
        if (a->menu() && a->text().remove(QLatin1Char('&')) == QStringLiteral("File"))
            file = a->menu();
    ASSERT_NE(file, nullptr);
    QStringList items;
    for (QAction* a : file->actions())
        if (!a->isSeparator())
            items << a->text().remove(QLatin1Char('&'));
    EXPECT_EQ(items, (QStringList{"Save Project", "Save Project As...", "Export Image...", "Copy to Clipboard", "Exit"}));
    ASSERT_TRUE(Frame()->Router().IsEnabled(20267));
    QGuiApplication::clipboard()->clear();
    ASSERT_TRUE(Frame()->Router().Execute(20267));
    EXPECT_FALSE(QGuiApplication::clipboard()->image().isNull());
    ASSERT_TRUE(Frame()->Router().IsEnabled(20266));

    // Switch > LAN Connection view: a PC, a hub below it, the entry into the hub.
    ASSERT_TRUE(Frame()->Router().Execute(20277));
    ASSERT_EQ(Frame()->Mode(), IFrameModes::kLanConnectionView)
        << (m_ui.messages.empty() ? std::string() : m_ui.messages.back().text.toStdString());
    auto* lan = qobject_cast<CHUBView*>(Frame()->ModeView());
    ASSERT_NE(lan, nullptr);
    Press(lan->ToolBox()->Button(1369), QPoint(5, 5));
    m_dialogs.Accept();
    Release(lan->viewport(), QPoint(60, 40));
    Press(lan->ToolBox()->Button(1370), QPoint(5, 5));
    m_dialogs.Accept();
    Release(lan->viewport(), QPoint(190, 95));
    CHubItem* hub = m_doc->GetLanTree().GetRoot()->GetChild(0);
    ASSERT_EQ(hub->GetKind(), int(kHubHub5));
    QListWidget* rows = lan->ToolBox()->List();
    const int row = RowOf(rows, entry->GetName());
    ASSERT_GE(row, 0);
    rows->setCurrentRow(row);
    lan->ToolBox()->BeginListDrag();
    m_dialogs.Accept();
    Release(lan->viewport(), QPoint(320, 150));
    ASSERT_EQ(hub->GetChild(0)->GetEcController(), entry);
    EXPECT_TRUE(m_doc->IsModified());
    m_ui.messages.clear();
    ASSERT_TRUE(Frame()->Router().Execute(20280));
    ASSERT_FALSE(m_ui.messages.empty());
    EXPECT_EQ(m_ui.messages.back().text, QStringLiteral("System check is completed."));
    SaveScreenshot(Frame(), QStringLiteral("route_lan_view"));

    // Save, read back, save again: only the save counter differs.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("lan.vdz"));
    ASSERT_TRUE(m_doc->OnSaveDocument(path));
    const QByteArray first = ReadAll(path);
    Frame()->Router().Execute(20289); // back to the main view before reading
    m_doc->SetPathName(QString());
    m_doc->SetModifiedFlag(0);
    m_ui.messages.clear();
    ASSERT_TRUE(m_shell->OpenDocumentFile(path))
        << (m_ui.messages.empty() ? std::string() : m_ui.messages.back().text.toStdString());
    ASSERT_EQ(m_doc->GetEcControllerCount(), 1);
    CEcController* read = m_doc->GetEcController(0);
    EXPECT_EQ(read->GetSystemControllerCount(), 1);
    EXPECT_NE(read->m_pLinked, nullptr);
    CHubItem* root = m_doc->GetLanTree().GetRoot();
    ASSERT_EQ(root->GetKind(), int(kHubPc));
    ASSERT_EQ(root->GetChild(0)->GetKind(), int(kHubHub5));
    EXPECT_EQ(root->GetChild(0)->GetChild(0)->GetEcController(), read);
    ASSERT_TRUE(m_doc->OnSaveDocument(path));
    const QByteArray second = ReadAll(path);
    ASSERT_EQ(first.size(), second.size());
    int differing = 0;
    for (qsizetype i = 0; i < first.size(); ++i)
        differing += first[i] != second[i];
    EXPECT_LE(differing, 1);
}

} // namespace
