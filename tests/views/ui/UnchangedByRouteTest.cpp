// Every dialog of a component or a control item, accepted with nothing
// changed or cancelled, leaves the saved project byte for byte as it was
// and unmarked, on projects built by each route a user takes: the palette,
// the room list, the indoor-unit list, the load list, the quotation and
// Change System.
#include <QAbstractButton>
#include <QCoreApplication>
#include <QListWidget>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <algorithm>
#include <functional>
#include <gtest/gtest.h>

#include "app/CmdUI.h"
#include "catalogue/SeriesPredicates.h"
#include "control/Group.h"
#include "control/SystemController.h"
#include "controlviews/ui/ODAViewFpSpread.h"
#include "controlviews/ui/QuorOptionalDeviceArrangementView.h"
#include "document/Project.h"
#include "model/Device.h"
#include "model/DeviceTypeCode.h"
#include "model/IndoorAttribute.h"
#include "model/IndoorDevice.h"
#include "model/PipeDevice.h"
#include "model/PipeJointDevice.h"
#include "reports/VQParser.h"
#include "rooms/AutoIndoorSelection.h"
#include "rooms/InitIndoorBuild.h"
#include "rooms/RoomListBuild.h"
#include "rooms/ui/IndoorPlaceDlg.h"
#include "rooms/ui/UserRouteFixture.h"
#include "support/ByteDifference.h"
#include "support/DiagramShellFixture.h"
#include "support/PassingSystem.h"
#include "support/RouteRows.h"
#include "systems/System.h"
#include "systems/SystemDOA.h"
#include "views/ui/MouseUI.h"
#include "views/ui/QuorProjectView.h"

namespace {

enum Route { kPalette, kRoomList, kIndoorList, kLoadList, kQuotation, kChangeSystem };

const char* RouteName(Route r)
{
    static const char* const names[] = {"palette", "room list", "indoor list", "load list", "quotation", "Change System"};
    return names[r];
}

CInitIndoorRow ListRow(const char* model, const char* outdoor, const char* group)
{
    return routerows::ListRow(QString::fromLatin1(model), QString::fromLatin1(outdoor), QString::fromLatin1(group),
                              QStringLiteral("CC"));
}

using routerows::Room;
using routerows::Unit;

// A device by the branch indexes from its system's outdoor unit: a device an
// OK replaced is found again at its place.
struct SPlace {
    int system = 0;
    std::vector<int> path;
    QString what;
    int type = 0;
    int pipe = -1;      // else the device's pipe of this index
    bool joint = false; // that pipe's joint pipe
};

class UnchangedByRouteTest : public EuropeRouteShellTest, public ::testing::WithParamInterface<Route> {
protected:
    // The project as the route leaves it, every system shown once in the
    // list (so that its automatic piping runs, after the outdoor unit's
    // dialog, accepted as it opens), then saved.
    void Build(Route route)
    {
        switch (route) {
        case kPalette:
            // The starting system, as the palette's drops leave it.
            BuildPassingKSystem(Current());
            m_doc->NotifyChanged();
            break;
        case kRoomList: {
            CRoomListRows rows = {
                Room("Office", {Unit("ROLA-P40DGQ-N", "S", "1"), Unit("ROLA-P50DGQ-N", "S", "1"),
                                Unit("RONE-P50DKT-N", "S", "1")}),
                Room("Hall", {Unit("RONH-P40DKT-H", "H", "2", "HVN"), Unit("RONH-P50DKT-H", "H", "2", "HVN"),
                              Unit("RONH-P63DKT-H", "H", "2", "HVN")}),
            };
            ASSERT_TRUE(CRoomListBuild::Run(*m_doc, rows)) << Messages();
            break;
        }
        case kIndoorList:
            ASSERT_TRUE(CInitIndoorBuild::Run(*m_doc,
                                              {ListRow("ROLA-P50DGQ-N", "K-1", "1"), ListRow("RONE-P50DKT-N", "K-1", "2"),
                                               ListRow("ROLA-P63DGQ-N", "K-1", "2"), ListRow("RONH-P40DKT-H", "H-1", "3"),
                                               ListRow("RONH-P50DKT-H", "H-1", "3"), ListRow("RONH-P63DKT-H", "H-1", "3"),
                                               ListRow("ROLA-P71VKM", "T-1", "4"), ListRow("ROXD-P200DOAS-K", "D-1", "5")},
                                              1))
                << Messages();
            break;
        case kLoadList: {
            // Fixed correction factors: the selection's figures are not what is tested here.
            CAutoIndoorSelection s = routerows::FixedLoadSelection(routerows::LoadList(
                "27,19,35,10,Ducted DKT-N,5.6,2.8,,A,D1,R1,CC\r\n"
                "27,19,35,10,Ducted DKT-N,5.6,2.8,,A,D2,R2,CC\r\n"
                "27,19,35,10,Ducted DKT-N,5.6,2.8,,A,D3,R3,CC\r\n"));
            s.SelectAll();
            s.BuildProject(*m_doc);
            break;
        }
        case kQuotation: {
            CVQParser parser;
            ASSERT_EQ(parser.ReadQuotationBytes("R410A,50,Europe\n"
                                                "TAVK-P200YHM-A,K-1\n"
                                                "ROLA-P50DGQ-N,1,G1,K-1,,,KIR-30MA\n"
                                                "RONE-P50DKT-N,1,G2,K-1\n"
                                                "ROLA-P63DGQ-N,1,G2,K-1\n"
                                                "TAVQ-P200YGM-A,Q-1\n"
                                                "ROLA-P50DGQ-N,1,G3,Q-1\n"
                                                "RONE-P50DKT-N,1,G3,Q-1\n"
                                                "ROLA-P63DGQ-N,1,G3,Q-1\n"
                                                "R-50E,201\n"),
                      1);
            ASSERT_TRUE(parser.m_errors.isEmpty()) << parser.m_errors.join(QLatin1Char('|')).toStdString();
            parser.BuildProject(*m_doc, 1);
            break;
        }
        case kChangeSystem:
            ASSERT_TRUE(CInitIndoorBuild::Run(*m_doc,
                                              {ListRow("ROLA-P50DGQ-N", "S", "1"), ListRow("RONE-P50DKT-N", "S", "2"),
                                               ListRow("ROLA-P63DGQ-N", "S", "2")},
                                              1))
                << Messages();
            break;
        }
        // Each system shown once: its outdoor unit chosen as the dialog's OK
        // leaves it, then its automatic piping.
        View()->GetHooks().openOutdoorDetail = [](CSystem* s) {
            static const char* const models[][2] = {{"K", "TAVK-P200YHM-A"},
                                                    {"Q3", "TAVQ-P200YGM-A"},
                                                    {"HVN", "TAVH-P200YNM-A"},
                                                    {"TU", "TAZL-ZRP71VKA"},
                                                    {"DOA", "TADK-P200YHM-ZRNP-C"}};
            if (s->GetRoot()->GetAttribute()->GetModelName().isEmpty())
                for (const auto& m : models)
                    if (s->GetTypeName() == QLatin1String(m[0])) {
                        s->GetRoot()->SetModel(QString::fromLatin1(m[1]));
                        // The outdoor-air set's unit hangs from its outdoor unit's model.
                        if (auto* doa = dynamic_cast<CSystemDOA*>(s))
                            doa->BuildFromOutdoorModel();
                    }
            return 1;
        };
        Frame()->ProjectView()->SetSeriesOffer(1);
        m_doc->UpdateAllViews();
        QCoreApplication::processEvents();
        for (int i = 0; i < ControlSystem()->GetSystemCount(); ++i)
            ShowSystem(i);
        if (route == kChangeSystem) {
            // The K system of the list becomes a heat-recovery one, as System > Change System does.
            ASSERT_EQ(m_doc->ChangeSystemTypeUl(QStringLiteral("Q3"), 1, 1), 1) << Messages();
            m_doc->UpdateAllViews();
            ShowSystem(0);
            ASSERT_EQ(Current()->GetTypeName(), "Q3");
        }
        // A main pipe of 10 m with 2 bends, as typed in the outdoor unit's
        // dialog: a device below it that took the main pipe's figures as its
        // own would show in the bytes.
        for (int i = 0; i < ControlSystem()->GetSystemCount(); ++i) {
            CSystem* s = ControlSystem()->GetSystem(i);
            s->GetRoot()->GetAttribute()->m_dPipeLength = 10;
            s->GetRoot()->GetAttribute()->m_nBends = 2;
            s->Recalculate(nullptr, 1);
        }
        // The rows open the outdoor unit's own dialog.
        View()->GetHooks().openOutdoorDetail = {};
        m_ui.messages.clear();
        m_path = m_dir.filePath(QStringLiteral("route.vdz"));
        Save();
    }
    void ShowSystem(int i)
    {
        Frame()->ProjectView()->setCurrentRow(i);
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
        ASSERT_EQ(ControlSystem()->GetCurrentSystem(), ControlSystem()->GetSystem(i));
        // A changed system asks for its outdoor unit; then its units are piped.
        m_doc->NotifyChanged();
        // Auto Piping places what waits once the outdoor unit is chosen.
        CSystem* s = Current();
        if (s->GetIndoorBoxCount() > 0) {
            s->SetAutoPiping(1);
            s->SetAutoPipingPending(1);
        }
        Frame()->ProjectView()->OfferSeriesSelection();
        QCoreApplication::processEvents();
        // Auto Piping places units of the main and the heat-recovery lines
        // only: the user drags a packaged set's unit from the box.
        if (s->GetIndoorBoxCount() > 0 && !s->GetIndoorBoxUnit(0)->IndoorAttribute()->IsPlaced()) {
            CIndoorPlaceDlg* box = CIndoorPlaceDlg::Of(Frame());
            ASSERT_NE(box, nullptr);
            box->show();
            box->Refresh();
            QTreeWidgetItem* system = box->Tree()->topLevelItem(0);
            ASSERT_NE(system, nullptr);
            // The unit's group, chosen in the tree, lists it.
            const QString group = s->GetIndoorBoxUnit(0)->GetGroup()->GetName() + QStringLiteral(" (");
            for (int g = 0; g < system->childCount(); ++g)
                if (system->child(g)->text(0).startsWith(group))
                    box->Tree()->setCurrentItem(system->child(g));
            QCoreApplication::processEvents();
            ASSERT_GT(box->List()->count(), 0);
            userroute::DragFirstItemToLastPlace(box->List(), View(), s);
            ASSERT_TRUE(s->GetIndoorBoxUnit(0)->IndoorAttribute()->IsPlaced());
        }
    }
    void Save()
    {
        ASSERT_EQ(m_doc->OnSaveDocument(m_path), 1);
        ASSERT_FALSE(m_doc->IsModified());
        m_saved = m_doc->StoredContent();
    }
    std::string Messages() const
    {
        std::string out;
        for (const auto& m : m_ui.messages)
            out += m.text.toStdString() + "|";
        return out;
    }

    static CDevice* At(CSystem* s, const std::vector<int>& path)
    {
        CDevice* d = s->GetRoot();
        for (int i : path) {
            CDeviceArray* c = d ? d->GetChildren() : nullptr;
            if (!c || size_t(i) >= c->size())
                return nullptr;
            d = (*c)[size_t(i)];
        }
        return d;
    }
    // The device of the place, or its pipe or joint pipe.
    static CDevice* Resolve(CSystem* s, const SPlace& p)
    {
        CDevice* d = At(s, p.path);
        if (!d || p.pipe < 0)
            return d;
        CPipeArray* pipes = d->GetPipes();
        if (!pipes || size_t(p.pipe) >= pipes->size())
            return nullptr;
        CPipeDevice* pipe = (*pipes)[size_t(p.pipe)].get();
        return p.joint ? static_cast<CDevice*>(pipe->m_pJoint) : pipe;
    }
    // The first device of each kind in each system, outdoor unit first;
    // with `pipes`, every pipe and joint pipe of the systems too.
    std::vector<SPlace> Places(bool pipes = false) const
    {
        std::vector<SPlace> out;
        for (int i = 0; i < ControlSystem()->GetSystemCount(); ++i) {
            CSystem* s = ControlSystem()->GetSystem(i);
            std::vector<int> seen;
            std::function<void(CDevice*, std::vector<int>)> walk = [&](CDevice* d, std::vector<int> path) {
                if (!d)
                    return;
                const int type = d->GetDeviceType();
                const bool skip = type & (kDeviceTypeEmpty | kDeviceTypePipe | kDeviceTypeCap | kDeviceTypeRootBranchEmpty);
                const QString model = d->GetAttribute() ? d->GetAttribute()->GetModelName() : QString();
                const QString what = s->GetTypeName() + QLatin1Char(' ') + model;
                if (!skip && std::find(seen.begin(), seen.end(), type) == seen.end()) {
                    seen.push_back(type);
                    out.push_back({i, path, what, type});
                }
                if (CPipeArray* own = pipes ? d->GetPipes() : nullptr) {
                    std::vector<const CDevice*> joints;
                    for (size_t k = 0; k < own->size(); ++k) {
                        const CPipeDevice* pipe = (*own)[k].get();
                        const QString name = what + QStringLiteral(" pipe %1").arg(k);
                        out.push_back({i, path, name, kDeviceTypePipe, int(k)});
                        if (pipe->m_pJoint && std::find(joints.begin(), joints.end(), pipe->m_pJoint) == joints.end()) {
                            joints.push_back(pipe->m_pJoint);
                            out.push_back({i, path, name + QStringLiteral(" joint"), pipe->m_pJoint->GetDeviceType(),
                                           int(k), true});
                        }
                    }
                }
                if (CDeviceArray* c = d->GetChildren())
                    for (size_t k = 0; k < c->size(); ++k) {
                        std::vector<int> next = path;
                        next.push_back(int(k));
                        walk((*c)[k], next);
                    }
            };
            walk(s->GetRoot(), {});
        }
        return out;
    }
    bool Enabled(int command)
    {
        CCmdUI ui(command);
        View()->OnUpdateCmdUI(ui);
        return ui.IsEnabled();
    }
    // The dialog of the command on the device, OK or Cancel pressed as a
    // user presses them: a dialog that refuses OK stays open and is then
    // cancelled, which the byte check shows.
    void Press(int command, bool ok, QString* shown, bool* refused)
    {
        // Answers of this dialog alone: one no dialog took goes with them.
        ScopedModalAnswers answers;
        answers.Add([shown, ok, refused](QDialog* dlg) {
            *shown = dlg->objectName();
            auto* button = qobject_cast<QAbstractButton*>(Ctl(dlg, ok ? 1 : 2));
            // A packaged set's outdoor unit offers no Cancel: OK is the way out.
            if (button && !button->isEnabled())
                button = qobject_cast<QAbstractButton*>(Ctl(dlg, 1));
            if (button)
                button->click();
            *refused = dlg->isVisible();
            if (dlg->isVisible())
                dlg->reject();
            return CModalSeam::kDialogResult;
        });
        View()->OnCmdMsg(command);
    }
    // The saved project again when the row before left a change, so that
    // each row starts from a saved project of its own.
    void FromSaved()
    {
        if (m_doc->IsModified() || m_doc->StoredContent() != m_saved)
            Save();
    }
    void ExpectAsSaved()
    {
        for (const auto& m : m_ui.messages)
            ADD_FAILURE() << "message: " << m.text.toStdString();
        m_ui.messages.clear();
        EXPECT_EQ(ByteDifference(m_doc->StoredContent(), m_saved), "");
        EXPECT_FALSE(m_doc->IsModified());
    }

    CQuorOptionalDeviceArrangementView* EnterControlView()
    {
        m_ui.SetDefaultAnswer(kIdYes);
        Frame()->Router().Execute(20146);
        QCoreApplication::processEvents();
        m_ui.SetDefaultAnswer(kIdOk);
        return qobject_cast<CQuorOptionalDeviceArrangementView*>(Frame()->ModeView());
    }

    QTemporaryDir m_dir;
    QString m_path;
    QByteArray m_saved;
};

} // namespace

// For each device kind of the route's systems: Detail and Change Component,
// each with OK and with Cancel; then the control view's group, remote
// controller and system controller dialogs where the project has them.
TEST_P(UnchangedByRouteTest, EveryDialogWithNothingChangedLeavesTheProjectAsItWas)
{
    Build(GetParam());
    if (HasFatalFailure())
        return;
    const std::vector<SPlace> places = Places();
    // Nothing left out: each system has its outdoor unit and a placed unit,
    // and each system of the lines that branch its branch device.
    for (int i = 0; i < ControlSystem()->GetSystemCount(); ++i) {
        SCOPED_TRACE(ControlSystem()->GetSystem(i)->GetName().toStdString());
        std::vector<int> kinds;
        for (const SPlace& p : places)
            if (p.system == i)
                kinds.push_back(p.type);
        auto has = [&kinds](int mask) {
            return std::any_of(kinds.begin(), kinds.end(), [mask](int t) { return (t & mask) != 0; });
        };
        EXPECT_TRUE(has(kDeviceTypeOutdoor));
        EXPECT_TRUE(has(kDeviceTypeIndoor));
        const QString series = ControlSystem()->GetSystem(i)->GetTypeName();
        if (IsKFamilySeries(series) || IsQ3FamilySeries(series)) {
            EXPECT_TRUE(has(kDeviceTypeJoint | kDeviceTypeHeader | kDeviceTypeMainController | kDeviceTypeSubController
                            | kDeviceTypeSingleController | kDeviceTypeHybridController | kDeviceTypeBranchBox
                            | kDeviceTypeDistribution));
        }
    }
    for (const SPlace& p : places) {
        for (int command : {20088, 20080}) {
            for (bool ok : {true, false}) {
                SCOPED_TRACE(p.what.toStdString() + (command == 20088 ? " Detail" : " Change") + (ok ? " OK" : " Cancel"));
                if (Current() != ControlSystem()->GetSystem(p.system)) {
                    Frame()->ProjectView()->setCurrentRow(p.system);
                    QCoreApplication::processEvents();
                    ASSERT_EQ(Current(), ControlSystem()->GetSystem(p.system));
                }
                FromSaved();
                CDevice* d = At(Current(), p.path);
                ASSERT_NE(d, nullptr);
                View()->MouseUI()->Select(d);
                if (!Enabled(command))
                    continue;
                const int type = d->GetDeviceType(); // an OK may replace the device
                QString shown;
                bool refused = false;
                Press(command, ok, &shown, &refused);
                EXPECT_FALSE(shown.isEmpty());
                // A heat-recovery system's rules refuse a unit of another
                // refrigerant code at Change's OK (the lists still show its
                // own model); the unit keeps its model, and Cancel follows.
                const bool ruled = command == 20080 && ok && IsQ3FamilySeries(Current()->GetTypeName())
                                   && (type & kDeviceTypeIndoor) && m_ui.messages.size() == 1
                                   && m_ui.messages[0].text == QLatin1String("The specified unit type is not available.");
                if (refused && ruled)
                    m_ui.messages.clear();
                else
                    EXPECT_FALSE(refused) << shown.toStdString();
                ExpectAsSaved();
            }
        }
    }

    // The control view's dialogs.
    CQuorOptionalDeviceArrangementView* view = EnterControlView();
    ASSERT_NE(view, nullptr) << Messages();
    m_ui.messages.clear();
    FromSaved();
    CODAViewFpSpread* sheet = view->Sheet();
    CProject* project = ControlSystem();
    struct SControl {
        std::string what;
        std::function<void()> open;
    };
    std::vector<SControl> controls;
    for (int g = 0; g < project->GetGroupCount(); ++g) {
        CGroup* group = project->GetGroup(g);
        CSheetCell block;
        if (!sheet->FindGroupBlock(group, &block))
            continue;
        if (g == 0)
            controls.push_back({"group " + group->GetName().toStdString(), [=] {
                                    CSheetCell anchor;
                                    CSheetRange range;
                                    ASSERT_NE(sheet->HitTest(CSheetCell(block.row, 1), &anchor, &range), CODAViewFpSpread::kHitNone);
                                    sheet->SelectItem(anchor, range);
                                    view->EditActiveItem(CQuorOptionalDeviceArrangementView::kModeDetail);
                                }});
        if (!group->GetRemoteControllers().empty())
            controls.push_back({"remote controller of " + group->GetName().toStdString(), [=] {
                                    CSheetCell anchor;
                                    CSheetRange range;
                                    ASSERT_EQ(sheet->HitTest(CSheetCell(block.row, 7), &anchor, &range),
                                              CODAViewFpSpread::kHitRemoteController);
                                    sheet->SelectItem(anchor, range);
                                    view->OnCmdMsg(20157);
                                }});
    }
    for (CSystemController* sc : project->m_systemControllers)
        controls.push_back({"system controller " + sc->GetModelName().toStdString(), [=] {
                                sheet->SelectSystemControllerItem(sc);
                                view->OnCmdMsg(20157);
                            }});
    // Every group's name, and the quotation's remote and system controllers.
    EXPECT_EQ(controls.size(), GetParam() == kQuotation ? 3u : 1u);
    for (const SControl& c : controls) {
        for (bool ok : {true, false}) {
            SCOPED_TRACE(c.what + (ok ? " OK" : " Cancel"));
            FromSaved();
            ScopedModalAnswers answers;
            if (ok)
                answers.Accept();
            else
                answers.Reject();
            c.open();
            EXPECT_TRUE(answers.Done());
            ExpectAsSaved();
        }
    }
}

// The project each route saved, opened again as a user opens it: Detail OK
// with nothing changed on every pipe and joint pipe and on the first device
// of each kind, each selected and drawn as a click leaves it, keeps every
// byte the file was opened with and leaves the project unmarked.
TEST_P(UnchangedByRouteTest, DetailOkOnTheReopenedProjectLeavesItAsItWas)
{
    Build(GetParam());
    if (HasFatalFailure())
        return;
    ASSERT_EQ(m_doc->OnOpenDocument(m_path), 1);
    m_doc->UpdateAllViews();
    QCoreApplication::processEvents();
    ASSERT_FALSE(m_doc->IsModified());
    m_saved = m_doc->StoredContent();
    int pipes = 0;
    for (const SPlace& p : Places(true)) {
        SCOPED_TRACE(p.what.toStdString() + " Detail OK");
        if (Current() != ControlSystem()->GetSystem(p.system)) {
            Frame()->ProjectView()->setCurrentRow(p.system);
            QCoreApplication::processEvents();
            ASSERT_EQ(Current(), ControlSystem()->GetSystem(p.system));
        }
        FromSaved();
        CDevice* d = Resolve(Current(), p);
        ASSERT_NE(d, nullptr);
        View()->MouseUI()->Select(d);
        View()->viewport()->repaint();
        if (!Enabled(20088))
            continue;
        if (p.pipe >= 0)
            ++pipes;
        QString shown;
        bool refused = false;
        Press(20088, true, &shown, &refused);
        EXPECT_FALSE(shown.isEmpty());
        EXPECT_FALSE(refused) << shown.toStdString();
        ExpectAsSaved();
    }
    EXPECT_GT(pipes, 0);
}

INSTANTIATE_TEST_SUITE_P(Routes, UnchangedByRouteTest,
                         ::testing::Values(kPalette, kRoomList, kIndoorList, kLoadList, kQuotation, kChangeSystem),
                         [](const ::testing::TestParamInfo<Route>& info) {
                             std::string name = RouteName(info.param);
                             std::replace(name.begin(), name.end(), ' ', '_');
                             return name;
                         });
