// A project built by a list or a quotation, saved before any of its systems
// was shown, then opened again: showing each of its systems in turn, with
// nothing edited, leaves it unmarked and its stored bytes as saved.
#include <QCoreApplication>
#include <QTemporaryDir>
#include <QWindow>
#include <gtest/gtest.h>

#include "reports/VQParser.h"
#include "rooms/AutoIndoorSelection.h"
#include "rooms/InitIndoorBuild.h"
#include "support/ByteDifference.h"
#include "support/DiagramShellFixture.h"
#include "support/RouteRows.h"
#include "model/Device.h"
#include "model/DeviceAttribute.h"
#include "views/ui/QuorProjectView.h"

namespace {

const char* const kOutdoorModels[][2] = {
    {"K", "TAVK-P200YHM-A"}, {"Q3", "TAVQ-P200YGM-A"}, {"HVN", "TAVH-P200YNM-A"}, {"TU", "TAZL-ZRP71VKA"}};

enum Route { kIndoorList, kIndoorListPiped, kLoadList, kQuotation, kQuotationPiped };

class ShownUnmarkedTest : public EuropeRouteShellTest, public ::testing::WithParamInterface<Route> {
protected:
    void Build(Route route)
    {
        const auto row = [](const char* model, const char* outdoor, const char* group) {
            return routerows::ListRow(QString::fromLatin1(model), QString::fromLatin1(outdoor),
                                      QString::fromLatin1(group), QStringLiteral("CC"));
        };
        switch (route) {
        case kIndoorList:
        case kIndoorListPiped:
            ASSERT_TRUE(CInitIndoorBuild::Run(*m_doc,
                                              {row("ROLA-P50DGQ-N", "K-1", "1"), row("RONE-P50DKT-N", "K-1", "2"),
                                               row("RONH-P40DKT-H", "H-1", "3"), row("ROLA-P71VKM", "T-1", "4")},
                                              route == kIndoorListPiped ? 1 : 0));
            break;
        case kLoadList: {
            CAutoIndoorSelection s = routerows::FixedLoadSelection(routerows::LoadList(
                "27,19,35,10,Ducted DKT-N,5.6,2.8,,A,D1,R1,CC\r\n"
                "27,19,35,10,Ducted DKT-N,5.6,2.8,,A,D2,R2,CC\r\n"));
            s.SelectAll();
            s.BuildProject(*m_doc);
            break;
        }
        case kQuotation:
        case kQuotationPiped: {
            CVQParser parser;
            ASSERT_EQ(parser.ReadQuotationBytes("R410A,50,Europe\n"
                                                "TAVK-P200YHM-A,K-1\n"
                                                "ROLA-P50DGQ-N,1,G1,K-1\n"
                                                "RONE-P50DKT-N,1,G2,K-1\n"
                                                "TAVQ-P200YGM-A,Q-1\n"
                                                "ROLA-P50DGQ-N,1,G3,Q-1\n"),
                      1);
            ASSERT_TRUE(parser.m_errors.isEmpty());
            parser.BuildProject(*m_doc, route == kQuotationPiped ? 1 : 0);
            break;
        }
        }
    }
    // A click on the system's row of the list; a dialog the showing asks
    // for (the outdoor unit of a system that has none) is closed unanswered.
    void Show(int row)
    {
        Frame()->ProjectView()->setCurrentRow(row);
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }
    QTemporaryDir m_dir;
};

TEST_P(ShownUnmarkedTest, ShowingEachSystemOfTheSavedProjectLeavesItUnmarked)
{
    Build(GetParam());
    int dialogs = 0;
    View()->GetHooks().openOutdoorDetail = [&dialogs](CSystem*) {
        ++dialogs;
        return 0;
    };
    // A system still without its outdoor unit asks for it when shown, and
    // the answer is the user's edit: each has its unit, as the outdoor
    // unit's dialog leaves it, before the save.
    for (int i = 0; i < ControlSystem()->GetSystemCount(); ++i) {
        CSystem* s = ControlSystem()->GetSystem(i);
        if (!s->GetRoot()->GetAttribute()->GetModelName().isEmpty())
            continue;
        for (const auto& m : kOutdoorModels)
            if (s->GetTypeName() == QLatin1String(m[0]))
                s->GetRoot()->SetModel(QString::fromLatin1(m[1]));
        s->SetAutoSelectRequest(0);
        s->LoadOutdoorTotals();
        s->Recalculate(s->GetRoot(), 0);
    }
    const QString path = m_dir.filePath(QStringLiteral("built.vdz"));
    ASSERT_EQ(m_doc->DoSave(path, 1), 1);
    m_ui.QueueAnswer(kIdNo);
    ASSERT_TRUE(m_shell->OpenDocumentFile(path));
    const QByteArray saved = m_doc->StoredContent();
    const int systems = ControlSystem()->GetSystemCount();
    ASSERT_GE(systems, 1);
    Frame()->winId();
    for (int pass = 0; pass < 2; ++pass)
        for (int i = systems - 1; i >= 0; --i) {
            Show(i);
            ASSERT_EQ(Current(), ControlSystem()->GetSystem(i));
            EXPECT_FALSE(m_doc->IsModified()) << "system " << i << ": " << ByteDifference(m_doc->StoredContent(), saved);
            EXPECT_FALSE(Frame()->isWindowModified()) << "system " << i;
        }
    EXPECT_EQ(m_doc->StoredContent(), saved);
    EXPECT_EQ(dialogs, 0);
}

INSTANTIATE_TEST_SUITE_P(Routes, ShownUnmarkedTest,
                         ::testing::Values(kIndoorList, kIndoorListPiped, kLoadList, kQuotation, kQuotationPiped));

} // namespace
