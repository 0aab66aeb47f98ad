// Named to run after the sheet tests, since the reference catalogue it
// loads stays for the rest of the program.
// The control view as a user reaches it: the main window's menus over a
// placed K system of the reference catalogue, a system controller dropped
// and linked, addresses set, a picture exported, the project saved and read
// back; and the frame's own control-view commands.
#include <set>
#include <QComboBox>
#include <QCoreApplication>
#include <QFile>
#include <QGuiApplication>
#include <QStyleHints>
#include <QImageReader>
#include <QTemporaryDir>
#include <QTest>

#include "app/CmdUI.h"
#include "services/FileNameRequest.h"
#include "catalogue/CatalogueArea.h"
#include "catalogue/CatalogueLookup.h"
#include "catalogue/ControlColumns.h"
#include "catalogue/GeneralSpecCatalogue.h"
#include "control/AddressManager.h"
#include "control/DCMC.h"
#include "control/Group.h"
#include "control/RemoteController.h"
#include "controlviews/ui/ControllerToolbox.h"
#include "control/SystemController.h"
#include "controlviews/SheetClock.h"
#include "controlviews/ui/ControlViewCommands.h"
#include "controlviews/ui/QuorOptionalDeviceArrangementView.h"
#include "model/Device.h"
#include "rooms/ui/IndoorPlaceDlg.h"
#include "document/Room.h"
#include "rooms/ui/IndoorRoomDlg.h"
#include "support/PassingSystem.h"
#include "support/ShellFixture.h"
#include "views/ui/EcListView.h"
#include "views/ui/QuorProjectView.h"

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

// The palette's first controller, the KA remote controller, dropped on the
// "Choose R/C" cell of a group of a K system: the dialog offers the wired KA
// models and the drop adds the one chosen. A type no model of which fits
// the group names itself, the group and why.
TEST_F(ArrangementRouteTest, ThePalettesFirstRemoteControllerGoesOnAGroupOfAVrfSystem)
{
    PassingSystem();
    CQuorOptionalDeviceArrangementView* view = EnterControlView();
    ASSERT_NE(view, nullptr);
    CProject* p = ControlSystem();
    ASSERT_GE(p->GetGroupCount(), 1);
    CGroup* group = p->GetGroup(0);
    group->DeleteRemoteControllers();
    view->RebuildSheet();
    // The first area of the reference catalogue (a suite run before may have
    // added records of its own to the process-wide catalogue).
    const CGeneralSpec* ka = nullptr;
    for (const CODAToolbox::CArea* a : view->Toolbox()->Areas())
        if (!ka && a->Spec().GetTypeName() == QLatin1String("KA remote controller"))
            ka = &a->Spec();
    ASSERT_NE(ka, nullptr);
    const CGeneralSpec& first = *ka;
    CGroup copy;
    group->CopyNameAndNumber(copy);
    QStringList offered;
    m_dialogs.Accept([&offered](QDialog* d) {
        for (QComboBox* box : d->findChildren<QComboBox*>())
            for (int i = 0; i < box->count(); ++i)
                offered << box->itemText(i);
        SaveScreenshot(d, QStringLiteral("route_arrangement_first_remote"));
    });
    m_ui.messages.clear();
    view->Sheet()->GetListener()->OnRemoteControllerDropped(const_cast<CGeneralSpec*>(&first), &copy);
    ASSERT_EQ(group->GetRemoteControllers().size(), 1u) << LastMessage();
    // The dialog's choice, never the RAC units' own (packaged-only) model.
    const CRemoteControllerSpec* added =
        GetGeneralSpecCatalogue()->FindRemoteControllerSpec(group->GetRemoteControllers()[0]->m_strModel);
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(control_columns::ApplicationClass(*added), 0);
    EXPECT_FALSE(offered.contains(QStringLiteral("KIR-F27MEA")));
    EXPECT_TRUE(m_ui.messages.empty()) << LastMessage();

    // A ventilation unit's remote controller on the same group.
    const CRemoteControllerSpec* ventilation =
        GetGeneralSpecCatalogue()->FindRemoteControllerSpec(QStringLiteral("XN-52SF-E"));
    ASSERT_NE(ventilation, nullptr);
    group->DeleteRemoteControllers();
    view->RebuildSheet();
    m_ui.messages.clear();
    view->Sheet()->GetListener()->OnRemoteControllerDropped(const_cast<CRemoteControllerSpec*>(ventilation), &copy);
    EXPECT_TRUE(group->GetRemoteControllers().empty());
    ASSERT_EQ(m_ui.messages.size(), 1u);
    EXPECT_EQ(m_ui.messages[0].text, "AERWYN remote controller cannot be placed in the group \"" + group->GetName()
                                         + "\".\nThis type serves ventilation (Aerwyn) groups only.");
    EXPECT_EQ(m_ui.messages[0].style, unsigned(kMbOk | kMbIconError));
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

namespace {

QByteArray FileBytes(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

qint32 Int32At(const QByteArray& b, qsizetype at)
{
    quint32 v = 0;
    for (int k = 3; k >= 0; --k)
        v = (v << 8) | quint8(b[at + k]);
    return qint32(v);
}

// The address pools' record: five pools of limit, base, counter, the
// reserved pairs and the queue, with the bases 0, 50, 100, 150 and 200.
struct PoolsRecord {
    qsizetype at = -1;
    qsizetype size = 0;
    std::set<qint32> reserved;
};

PoolsRecord FindPools(const QByteArray& b)
{
    for (qsizetype at = 20; at + 20 <= b.size(); ++at) {
        PoolsRecord r;
        qsizetype p = at;
        bool ok = true;
        for (int pool = 0; pool < 5 && ok; ++pool) {
            ok = p + 16 <= b.size() && Int32At(b, p) == 2147483647 && Int32At(b, p + 4) == 50 * pool;
            if (!ok)
                break;
            const qint32 pairs = Int32At(b, p + 12);
            ok = pairs >= 0 && p + 16 + 8 * qsizetype(pairs) + 4 <= b.size();
            if (!ok)
                break;
            for (qint32 i = 0; i < pairs; ++i)
                r.reserved.insert(Int32At(b, p + 16 + 8 * i));
            p += 16 + 8 * qsizetype(pairs);
            const qint32 queued = Int32At(b, p);
            ok = queued >= 0 && p + 4 + 4 * qsizetype(queued) <= b.size();
            p += 4 + 4 * qsizetype(queued);
        }
        if (ok) {
            r.at = at;
            r.size = p - at;
            return r;
        }
    }
    return {};
}

QString Differences(const QByteArray& a, const QByteArray& b)
{
    QStringList out;
    out << QStringLiteral("sizes %1 %2").arg(a.size()).arg(b.size());
    const qsizetype n = std::min(a.size(), b.size());
    for (qsizetype i = 0; i < n && out.size() < 20; ++i)
        if (a[i] != b[i]) {
            qsizetype j = i;
            while (j < n && a[j] != b[j])
                ++j;
            out << QStringLiteral("@%1: %2 | %3").arg(i).arg(QString::fromLatin1(a.mid(i, j - i + 8).toHex(' ')),
                                                             QString::fromLatin1(b.mid(i, j - i + 8).toHex(' ')));
            i = j;
        }
    return out.join(QLatin1Char('\n'));
}

} // namespace

// A project opened and saved again is the file read, but for what the
// program changes by design: the header's sequence counter (raised by every
// save and by every indoor attribute made or copied) and, once the control
// view has been shown, the address pools it rebuilds from the addresses each
// time it becomes active. Neither the pools of a project open before nor the
// reading itself, the views, nor OK in the property dialog change a byte: the
// diagram's extent, measured with the mark of the furthest unit that no file
// keeps, stays as it was saved after the last edit.
TEST_F(ArrangementRouteTest, AReopenedProjectSavesAsItWasRead)
{
    PassingSystem();
    // A second system with other labels shown, and a room with its unit.
    ASSERT_TRUE(m_doc->AddNewSystem(QStringLiteral("K"), 1));
    ASSERT_EQ(ControlSystem()->GetSystemCount(), 2);
    BuildPassingKSystem(Current());
    Current()->SetShowCapacityBoth(1);
    Current()->SetShowPipeSize(1);
    Current()->SetShowUnitDescription(0);
    {
        auto room = std::make_unique<CRoom>();
        room->m_strName = QStringLiteral("Office 2");
        room->m_dCoolingTotal = 2.5;
        room->m_dHeating = 3.0;
        room->AddIndoorUnit(std::make_unique<CIndoorDevice>(nullptr, nullptr, 12, CRect(0, 0, 72, 16)));
        m_doc->AppendRoom(std::move(room));
    }
    // Shown, a diagram measures its labels: the recalculation that ends an
    // edit lays it out with the mark of the furthest unit beside that unit.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(Frame()));
    for (int i : {1, 0}) {
        Frame()->ProjectView()->setCurrentRow(i);
        QCoreApplication::processEvents();
        ASSERT_EQ(Current(), ControlSystem()->GetSystem(i));
        ASSERT_NE(Current()->GetView(), nullptr);
        CIndoorDevice* edited = ControlSystem()->GetGroup(i == 0 ? 0 : 2)->GetFirstIndoorUnit();
        ASSERT_NE(edited, nullptr);
        ASSERT_EQ(edited->GetSystem(), Current());
        Current()->Recalculate(edited, 1);
    }
    CQuorOptionalDeviceArrangementView* view = EnterControlView();
    ASSERT_NE(view, nullptr);
    CSystemControllerSpec* controller = PlainController();
    ASSERT_NE(controller, nullptr);
    m_dialogs.Accept();
    view->Sheet()->GetListener()->OnSystemControllerDropped(controller, nullptr);
    ASSERT_EQ(ControlSystem()->m_systemControllers.size(), 1u) << LastMessage();
    CRemoteControllerSpec* remote = GetGeneralSpecCatalogue()->FindRemoteControllerSpec(QStringLiteral("KIR-E30MAA"));
    ASSERT_NE(remote, nullptr);
    m_dialogs.Accept();
    view->Sheet()->GetListener()->OnRemoteControllerDroppedOnHeader(remote);
    CSystemController* linked = ControlSystem()->m_systemControllers[0];
    for (int i = 0; i < ControlSystem()->GetGroupCount(); ++i) {
        CGroup* g = ControlSystem()->GetGroup(i);
        if (std::find(g->m_systemControllers.begin(), g->m_systemControllers.end(), linked) != g->m_systemControllers.end())
            continue;
        CGroup copy;
        g->CopyNameAndNumber(copy);
        view->Sheet()->GetListener()->OnSystemControllerMarkClicked(&copy, linked, 0);
    }
    ASSERT_TRUE(Frame()->Router().Execute(20210));
    QCoreApplication::processEvents();
    ASSERT_TRUE(Frame()->Router().Execute(20152));
    // A number given back for reuse is queued in the pools the file stores.
    GetAddressManager()->ReleaseAddress(CAddressManager::kIndoor, 45);
    const QString read = m_dir.filePath(QStringLiteral("read.vdz"));
    ASSERT_TRUE(m_doc->OnSaveDocument(read));
    const QByteArray before = FileBytes(read);
    const PoolsRecord readPools = FindPools(before);
    ASSERT_GE(readPools.at, 0);

    struct Route {
        const char* what;
        bool shown;    // every view shown first
        bool property; // then OK in the property dialog
    };
    for (const Route& route : {Route{"opened and saved", false, false}, Route{"OK in the property dialog", false, true},
                               Route{"every view shown", true, true}}) {
        SCOPED_TRACE(route.what);
        // Numbers of the project open before.
        GetAddressManager()->ReserveAddress(CAddressManager::kIndoor, 40);
        m_doc->SetPathName(QString());
        m_doc->SetModifiedFlag(0);
        ASSERT_TRUE(m_shell->OpenDocumentFile(read)) << LastMessage();
        if (route.shown) {
            // Each diagram, the control view, the EC and LAN views, and back.
            for (int i : {1, 0}) {
                Frame()->ProjectView()->setCurrentRow(i);
                QCoreApplication::processEvents();
                ASSERT_EQ(Current(), ControlSystem()->GetSystem(i));
            }
            ASSERT_TRUE(EnterControlView());
            ASSERT_TRUE(Frame()->Router().Execute(20152));
            ASSERT_TRUE(Frame()->Router().Execute(20292));
            ASSERT_EQ(Frame()->Mode(), IFrameModes::kEcAssignmentView) << LastMessage();
            ASSERT_TRUE(Frame()->Router().Execute(20277));
            ASSERT_EQ(Frame()->Mode(), IFrameModes::kLanConnectionView) << LastMessage();
            ASSERT_TRUE(Frame()->Router().Execute(20289));
            ASSERT_EQ(Frame()->Mode(), IFrameModes::kMainView) << LastMessage();
        }
        if (route.property) {
            m_dialogs.Accept();
            ASSERT_TRUE(Frame()->Router().Execute(20122));
        }
        m_answer = m_dir.filePath(QStringLiteral("saved.vdz"));
        ASSERT_TRUE(Frame()->Router().Execute(57604));
        QByteArray after = FileBytes(m_answer);
        ASSERT_EQ(after.left(16), before.left(16));
        EXPECT_GT(Int32At(after, 16), Int32At(before, 16));
        QByteArray expected = before;
        expected.replace(16, 4, after.mid(16, 4));
        if (route.shown) {
            // Rebuilt from the addresses, which are as they were read.
            const PoolsRecord rebuilt = FindPools(after);
            ASSERT_EQ(rebuilt.at, readPools.at);
            EXPECT_EQ(rebuilt.reserved, readPools.reserved);
            expected.replace(readPools.at, readPools.size, after.mid(rebuilt.at, rebuilt.size));
        }
        EXPECT_EQ(after, expected) << Differences(expected, after).toStdString();
    }
}

// A PI/AI/DIDO controller brought from the toolbox and dropped through its
// dialog, then Set Address from the menu: a sheet that fits still starts at
// its first row under the frozen header and at its first column,
// and the View options stay live, though the dialog gave the focus back to
// the list of control systems.
TEST_F(ArrangementRouteTest, ViewOptionsAndTheTopRowAfterAPiControllerAndSetAddress)
{
    PassingSystem();
    CQuorOptionalDeviceArrangementView* view = EnterControlView();
    ASSERT_NE(view, nullptr);
    CODAViewFpSpread* sheet = view->Sheet();
    CGeneralSpecCatalogue* c = GetGeneralSpecCatalogue();
    CDCMCSpec* pi = nullptr;
    for (int i = 0; i < c->GetPiAiDidoCount() && !pi; ++i)
        if (IsGeneralSpecAvailableInArea(c->GetPiAiDido(i)) == 1 && c->GetPiAiDido(i)->IsReleased())
            pi = c->GetPiAiDido(i);
    ASSERT_NE(pi, nullptr);
    // On its way from the toolbox the controller passes near the sheet's
    // bottom and right edges: a sheet with all in view stays where it is.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(Frame()));
    int width = 0, height = 0;
    sheet->GetClientArea(&width, &height);
    int cx = 0, cy = 0, cw = 0, ch = 0;
    ASSERT_TRUE(sheet->GetCellPos(7, 3, &cx, &cy, &cw, &ch));
    const QPoint middle((cx + cw + width) / 2, (cy + ch + height) / 2);
    for (const QPoint& p : {QPoint(middle.x(), height - 100), QPoint(width - 100, middle.y())}) {
        CSheetClock::s_lastScrollTime = -1;
        sheet->OnDragOver(nullptr, p.x(), p.y(), 2);
    }
    EXPECT_EQ(sheet->GetTopRow(), 4);
    EXPECT_EQ(sheet->GetLeftCol(), 8);
    m_dialogs.Accept();
    sheet->GetListener()->OnDcmcDropped(pi, nullptr);
    ASSERT_EQ(ControlSystem()->m_dcmcs.size(), 1u) << LastMessage();
    Frame()->SetActiveView(Frame()->EcListView());
    Frame()->EcListView()->setFocus();
    ASSERT_TRUE(Frame()->Router().Execute(20210));
    QCoreApplication::processEvents();
    EXPECT_NE(ControlSystem()->m_dcmcs[0]->GetAddress(0), -1) << LastMessage();
    EXPECT_EQ(sheet->GetTopRow(), 4);
    EXPECT_EQ(sheet->GetLeftCol(), 8);
    for (int id : {20211, 20212, 20213, 20201}) {
        SCOPED_TRACE(id);
        EXPECT_TRUE(Frame()->Router().IsEnabled(id));
    }
    // They act on the sheet and show its state.
    const double nameRow = sheet->GetRowHeight(2);
    CCmdUI shown(20211);
    Frame()->Router().Update(shown);
    ASSERT_TRUE(Frame()->Router().Execute(20211));
    CCmdUI toggled(20211);
    Frame()->Router().Update(toggled);
    EXPECT_EQ(toggled.GetCheck(), 1 - shown.GetCheck());
    EXPECT_NE(sheet->GetRowHeight(2), nameRow);
    ASSERT_TRUE(Frame()->Router().Execute(20211));
    EXPECT_EQ(sheet->GetRowHeight(2), nameRow);
}
