// Named to run after the sheet tests, since the reference catalogue it
// loads stays for the rest of the program.
// The control view as a user reaches it: the main window's menus over a
// placed K system of the reference catalogue, a system controller dropped
// and linked, addresses set, a picture exported, the project saved and read
// back; and the frame's own control-view commands.
#include <QCoreApplication>
#include <QFile>
#include <QGuiApplication>
#include <QStyleHints>
#include <QImageReader>
#include <QTemporaryDir>
#include <QTest>

#include "app/FileNameRequest.h"
#include "catalogue/CatalogueArea.h"
#include "catalogue/CatalogueLookup.h"
#include "catalogue/ControlColumns.h"
#include "catalogue/GeneralSpecCatalogue.h"
#include "control/AddressManager.h"
#include "control/Group.h"
#include "control/SystemController.h"
#include "controlviews/ui/ControlViewCommands.h"
#include "controlviews/ui/QuorOptionalDeviceArrangementView.h"
#include "model/Device.h"
#include "rooms/ui/IndoorPlaceDlg.h"
#include "rooms/ui/IndoorRoomDlg.h"
#include "support/PassingSystem.h"
#include "support/ShellFixture.h"
#include "views/ui/EcListView.h"

namespace {

class ArrangementRouteTest : public ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        m_ui.OnDialog(kFileNameDialogId, [this](void* data) {
            static_cast<SFileNameRequest*>(data)->fileName = m_answer;
            return m_answer.isEmpty() ? int(kIdCancel) : int(kIdOk);
        });
    }
    void PassingSystem()
    {
        BuildPassingKSystem(Current());
        m_shell->InitialUpdate();
        Frame()->resize(1100, 750);
        Frame()->show();
    }
    // A plain system controller of the reference catalogue sold here.
    static CSystemControllerSpec* PlainController()
    {
        CGeneralSpecCatalogue* c = GetGeneralSpecCatalogue();
        for (int i = 0; i < c->GetSystemControllerCount(); ++i) {
            CSystemControllerSpec* s = c->GetSystemController(i);
            if (s->GetItemKind() == 28 && IsGeneralSpecAvailableInArea(s) == 1 && s->IsReleased()
                && control_columns::Category(*s) == 0)
                return s;
        }
        return nullptr;
    }
    std::string LastMessage() const
    {
        return m_ui.messages.empty() ? std::string() : m_ui.messages.back().text.toStdString();
    }
    CQuorOptionalDeviceArrangementView* EnterControlView()
    {
        m_ui.SetDefaultAnswer(kIdYes);
        EXPECT_TRUE(Frame()->Router().IsEnabled(20146));
        Frame()->Router().Execute(20146);
        EXPECT_EQ(Frame()->Mode(), IFrameModes::kControlView) << LastMessage();
        return qobject_cast<CQuorOptionalDeviceArrangementView*>(Frame()->ModeView());
    }

    QTemporaryDir m_dir;
    QString m_answer;
};

} // namespace

TEST_F(ArrangementRouteTest, DropLinkAddressExportSaveAndReadBack)
{
    PassingSystem();
    CQuorOptionalDeviceArrangementView* view = EnterControlView();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(Frame()->MenuId(), 221);
    CProject* p = ControlSystem();
    ASSERT_GE(p->GetGroupCount(), 1);
    CGroup* group = p->GetGroup(0);
    const QString groupName = group->GetName();

    CSystemControllerSpec* spec = PlainController();
    ASSERT_NE(spec, nullptr);
    m_dialogs.Accept([](QDialog* d) { SaveScreenshot(d, QStringLiteral("route_arrangement_dialog")); });
    view->Sheet()->GetListener()->OnSystemControllerDropped(spec, nullptr);
    ASSERT_EQ(p->m_systemControllers.size(), 1u) << LastMessage();
    CSystemController* controller = p->m_systemControllers[0];

    // The group's box in the controller's column: a click toggles the link.
    CODAViewFpSpread* sheet = view->Sheet();
    CSheetCell column, block;
    ASSERT_TRUE(sheet->FindSystemControllerColumn(controller, &column));
    ASSERT_TRUE(sheet->FindGroupBlock(group, &block));
    const bool linkedBefore = std::find(group->m_systemControllers.begin(), group->m_systemControllers.end(),
                                        controller) != group->m_systemControllers.end();
    int x = 0, y = 0, w = 0, h = 0;
    ASSERT_TRUE(sheet->GetCellPos(column.col, block.row, &x, &y, &w, &h));
    const QPoint box(sheet->TwipsToPixelsX(x + w / 2), sheet->TwipsToPixelsY(y + h / 2));
    QTest::mouseClick(sheet->viewport(), Qt::LeftButton, {}, box);
    const bool linkedAfter = std::find(group->m_systemControllers.begin(), group->m_systemControllers.end(),
                                       controller) != group->m_systemControllers.end();
    EXPECT_NE(linkedBefore, linkedAfter) << LastMessage();
    if (!linkedAfter) {
        // Not so soon that the two clicks make a double click.
        QTest::qWait(QGuiApplication::styleHints()->mouseDoubleClickInterval() + 50);
        QTest::mouseClick(sheet->viewport(), Qt::LeftButton, {}, box);
    }
    ASSERT_EQ(std::count(group->m_systemControllers.begin(), group->m_systemControllers.end(), controller), 1);

    // AutoCAD > Set Address, then Export Image.
    ASSERT_TRUE(Frame()->Router().Execute(20210));
    // The one plain controller of the list, in a free pool: 201.
    EXPECT_EQ(controller->GetAddress(0), 201) << LastMessage();
    m_answer = m_dir.filePath(QStringLiteral("arrangement.bmp"));
    ASSERT_TRUE(Frame()->Router().Execute(20188));
    EXPECT_EQ(QImageReader(m_answer).format(), QByteArray("bmp"));
    SaveScreenshot(Frame(), QStringLiteral("route_arrangement_view"));
    const int address = controller->GetAddress(0);
    const QString model = controller->GetModelName();

    // Switch > MainView, save, read back.
    ASSERT_TRUE(Frame()->Router().Execute(20152));
    ASSERT_EQ(Frame()->Mode(), IFrameModes::kMainView);
    const QString path = m_dir.filePath(QStringLiteral("control.vdz"));
    ASSERT_TRUE(m_doc->OnSaveDocument(path));
    m_doc->SetPathName(QString());
    m_doc->SetModifiedFlag(0);
    ASSERT_TRUE(m_shell->OpenDocumentFile(path)) << LastMessage();
    CProject* read = ControlSystem();
    ASSERT_EQ(read->m_systemControllers.size(), 1u);
    CSystemController* again = read->m_systemControllers[0];
    EXPECT_EQ(again->GetModelName(), model);
    EXPECT_EQ(again->GetAddress(0), address);
    CGroup* readGroup = read->FindGroupByName(groupName, Qt::CaseSensitive);
    ASSERT_NE(readGroup, nullptr);
    const auto& links = readGroup->m_systemControllers;
    EXPECT_EQ(std::count(links.begin(), links.end(), again), 1);
}

TEST_F(ArrangementRouteTest, FrameCommandsOfTheControlView)
{
    PassingSystem();
    // The unit boxes of the main view are up (their View toggles start on).
    QWidget* boxes[] = {CIndoorPlaceDlg::Of(Frame()), CIndoorRoomDlg::Of(Frame())};
    for (QWidget* box : boxes) {
        ASSERT_NE(box, nullptr);
        EXPECT_TRUE(box->isVisible());
    }
    CQuorOptionalDeviceArrangementView* view = EnterControlView();
    ASSERT_NE(view, nullptr);
    // The control view hides them; the main view brings them back.
    for (QWidget* box : boxes)
        EXPECT_FALSE(box->isVisible()) << box->objectName().toStdString();
    ASSERT_TRUE(Frame()->Router().Execute(20152));
    for (QWidget* box : boxes)
        EXPECT_TRUE(box->isVisible()) << box->objectName().toStdString();
    view = EnterControlView();
    ASSERT_NE(view, nullptr);
    // A remote controller dropped on the header goes to every group; then
    // Check System of the control view passes.
    CRemoteControllerSpec* remote = GetGeneralSpecCatalogue()->FindRemoteControllerSpec(QStringLiteral("KIR-E30MAA"));
    ASSERT_NE(remote, nullptr);
    // The type has several models: the New dialog for no group chooses.
    m_dialogs.Accept([](QDialog* d) { SaveScreenshot(d, QStringLiteral("route_remote_controller_dialog")); });
    view->Sheet()->GetListener()->OnRemoteControllerDroppedOnHeader(remote);
    for (int i = 0; i < ControlSystem()->GetGroupCount(); ++i)
        EXPECT_EQ(ControlSystem()->GetGroup(i)->GetRemoteControllers().size(), 1u) << LastMessage();
    m_ui.messages.clear();
    ASSERT_TRUE(Frame()->Router().Execute(20169));
    ASSERT_FALSE(m_ui.messages.empty());
    EXPECT_EQ(m_ui.messages.back().text, QStringLiteral("System check is completed."));

    // With the focus in the list of control systems the address commands
    // still reach the arrangement view, after the frame's handler.
    ASSERT_TRUE(Frame()->Router().Execute(20210));
    CIndoorDevice* unit = ControlSystem()->GetGroup(0)->GetFirstIndoorUnit();
    ASSERT_NE(unit, nullptr);
    ASSERT_NE(unit->Attribute()->GetAddress(0), -1);
    Frame()->SetActiveView(Frame()->EcListView());
    Frame()->EcListView()->setFocus();
    ASSERT_TRUE(Frame()->Router().Execute(20160));
    EXPECT_NE(unit->Attribute()->GetAddress(0), -1); // not yet: posted
    QCoreApplication::processEvents();
    EXPECT_EQ(unit->Attribute()->GetAddress(0), -1);

    // Power supply unit follows its rule; when live, its dialog sets the model.
    const bool live = Frame()->Router().IsEnabled(20263);
    EXPECT_EQ(live, IsPowerSupplyCommandEnabled(m_doc.get()));
    if (live) {
        m_dialogs.Accept([](QDialog* d) { SaveScreenshot(d, QStringLiteral("route_power_supply")); });
        ASSERT_TRUE(Frame()->Router().Execute(20263));
        EXPECT_EQ(m_dialogs.shown.size(), 1);
    }
}

// The address pools follow the control system the view shows: rebuilt when
// the view becomes the active view again and when another control system
// is picked in the list above it.
TEST_F(ArrangementRouteTest, AddressPoolsFollowTheControlSystemShown)
{
    PassingSystem();
    ASSERT_TRUE(Frame()->Router().Execute(20296));
    QCoreApplication::sendPostedEvents(Frame());
    ASSERT_EQ(m_doc->GetProjectCount(), 2);
    m_doc->SelectControlSystem(1);
    ASSERT_GE(ControlSystem()->GetSystemCount(), 1);
    BuildPassingKSystem(ControlSystem()->GetSystem(0));
    // Units 1 and 2 in the first control system, 7 and 8 in the second.
    const int first[] = {1, 2}, second[] = {7, 8};
    for (int cs = 0; cs < 2; ++cs) {
        CProject* p = m_doc->GetProject(cs);
        for (int g = 0; g < p->GetGroupCount() && g < 2; ++g)
            if (CIndoorDevice* u = p->GetGroup(g)->GetFirstIndoorUnit())
                u->Attribute()->SetAddress(0, (cs == 0 ? first : second)[g]);
    }
    m_doc->SelectControlSystem(0);
    CQuorOptionalDeviceArrangementView* view = EnterControlView();
    ASSERT_NE(view, nullptr);
    CAddressManager* pools = GetAddressManager();
    auto nextIndoor = [pools] {
        int a = -1;
        pools->AllocateAddress(CAddressManager::kIndoor, &a);
        return a;
    };
    EXPECT_EQ(nextIndoor(), 3);

    // Picked in the list of control systems: the second one's units count.
    Frame()->EcListView()->setCurrentRow(1);
    Frame()->EcListView()->item(1)->setSelected(true);
    ASSERT_EQ(m_doc->GetCurrentProjectIndex(), 1);
    EXPECT_EQ(nextIndoor(), 1);
    EXPECT_EQ(nextIndoor(), 2);

    // Into the list and back into the sheet: the view is activated again and
    // what was taken since without a unit to hold it is free again.
    QFocusEvent out(QEvent::FocusIn, Qt::MouseFocusReason);
    QCoreApplication::sendEvent(Frame()->EcListView()->viewport(), &out);
    QFocusEvent in(QEvent::FocusIn, Qt::MouseFocusReason);
    QCoreApplication::sendEvent(view->Sheet()->viewport(), &in);
    EXPECT_EQ(nextIndoor(), 1);
    // A focus change inside the view is no activation.
    EXPECT_EQ(nextIndoor(), 2);
    QCoreApplication::sendEvent(view->Sheet()->viewport(), &in);
    EXPECT_EQ(nextIndoor(), 3);
}
