// The project read back from its own bytes, by a refused change and by a
// cancelled build alike: the project before the steps comes back with its
// current control system and systems and its mark, no check of its models
// speaks, and a read that fails leaves what the steps left, never an empty
// document.
#include "DocumentTestSupport.h"
#include "support/ScopedReadBacks.h"
#include "framework/Exceptions.h"
#include "model/OutdoorAttribute.h"
#include "model/OutdoorDevice.h"

using namespace doctest;

namespace {

enum class Route { refusedChange, cancelledBuild };

const char* NameOf(Route route)
{
    return route == Route::refusedChange ? "refused change" : "cancelled build";
}

constexpr Route kRoutes[] = {Route::refusedChange, Route::cancelledBuild};

} // namespace

class ReadBackTest : public DocumentTest {
protected:
    void SetUp() override
    {
        DocumentTest::SetUp();
        // The outdoor unit of a palette name, whose kind a read looks up.
        LoadCatalogue(CatalogueText()
                          .Any(137, "K", "outdoor", "OD18", "TAVK-P200", "ITEM_ODU18", "0", {{8, "63"}, {74, "3"}, {117, "1"}})
                          .Indoor("K", "RONE-P36", 36));
        ASSERT_EQ(m_doc->OnNewDocument(), 1);
        // Two control systems of two and three systems, each with an
        // outdoor unit and a unit waiting in its box.
        m_doc->AddNewSystem(QStringLiteral("K"), 1);
        m_doc->AddNumberedControlSystem();
        m_doc->AddNewSystem(QStringLiteral("K"), 1);
        m_doc->AddNewSystem(QStringLiteral("K"), 1);
        ASSERT_EQ(m_doc->GetProjectCount(), 2);
        ASSERT_EQ(m_doc->GetProject(0)->GetAllSystemCount(), 2);
        ASSERT_EQ(m_doc->GetProject(1)->GetAllSystemCount(), 3);
        for (const auto& p : m_doc->m_projects)
            for (const auto& s : p->m_systems) {
                s->GetRoot()->SetModel(QStringLiteral("TAVK-P200"));
                BoxUnit(s.get(), "RONE-P36");
            }
        // Neither the first control system nor the first systems current.
        m_doc->SelectControlSystem(0);
        m_doc->SelectSystem(1, 1);
        m_doc->SelectControlSystem(1);
        m_doc->SelectSystem(1, 1);
    }
    // The steps a switch's checks or a build take: a control system added,
    // which becomes current, a system renamed and the project marked. The
    // route then ends them unkept: a refusal, or the user's Cancel. Answers
    // how often the project was read back; the messages are those shown.
    int Run(Route route, std::function<void(QByteArray&)> damage = {})
    {
        const ScopedReadBacks readBacks(std::move(damage));
        m_ui.messages.clear();
        const auto steps = [this] {
            m_doc->AddNumberedControlSystem();
            m_doc->GetProject(0)->GetSystem(0)->SetName(QStringLiteral("Renamed"));
            m_doc->MarkModified(1, 0);
            leftBySteps = m_doc->StoredContent();
        };
        if (route == Route::refusedChange) {
            CQuorProjectDoc::CTentativeChange change(m_doc.get());
            steps();
            change.PutBack();
        } else {
            try {
                const CQuorProjectDoc::CBulkBuild build(*m_doc);
                steps();
                throw CUserException();
            } catch (const CUserException&) {
            }
        }
        return readBacks.reads;
    }

    // The current control system's index, then each control system's current system.
    std::vector<int> CurrentOnes() const
    {
        std::vector<int> current{m_doc->GetCurrentProjectIndex()};
        for (const auto& p : m_doc->m_projects)
            current.push_back(p->GetCurrentIndex());
        return current;
    }

    QByteArray leftBySteps;
};

TEST_F(ReadBackTest, TheProjectComesBackWithItsCurrentOnesAndItsMark)
{
    for (const Route route : kRoutes)
        for (const bool marked : {false, true}) {
            SCOPED_TRACE(std::string(NameOf(route)) + (marked ? ", marked before" : ", unmarked before"));
            m_doc->MarkModified(marked ? 1 : 0, 0);
            const QByteArray before = m_doc->StoredContent();
            EXPECT_EQ(Run(route), 1);
            EXPECT_EQ(m_doc->StoredContent(), before);
            EXPECT_EQ(m_doc->GetProjectCount(), 2);
            EXPECT_EQ(CurrentOnes(), (std::vector<int>{1, 1, 1}));
            EXPECT_EQ(m_doc->GetCurrentProject(), m_doc->GetProject(1));
            EXPECT_EQ(m_doc->GetCurrentProject()->GetCurrentSystem(), m_doc->GetCurrentProject()->GetSystem(1));
            EXPECT_EQ(m_doc->IsModified(), marked);
            EXPECT_TRUE(m_ui.messages.empty());
        }
}

TEST_F(ReadBackTest, AReadThatFailsLeavesWhatTheStepsLeft)
{
    for (const Route route : kRoutes) {
        SCOPED_TRACE(NameOf(route));
        ASSERT_EQ(m_doc->GetProjectCount(), 2);
        EXPECT_EQ(Run(route, [](QByteArray& bytes) { bytes.truncate(bytes.size() / 2); }), 1);
        ASSERT_EQ(m_doc->GetProjectCount(), 3);
        EXPECT_EQ(m_doc->StoredContent(), leftBySteps);
        EXPECT_EQ(m_doc->GetProject(0)->GetSystem(0)->GetName(), QStringLiteral("Renamed"));
        // The control system the steps added is current, with its system.
        EXPECT_EQ(CurrentOnes(), (std::vector<int>{2, 1, 1, 0}));
        EXPECT_EQ(m_doc->GetCurrentProject(), m_doc->GetProject(2));
        EXPECT_TRUE(m_doc->IsModified());
        EXPECT_TRUE(m_ui.messages.empty());
        // The next route starts from the two control systems again.
        m_doc->SelectControlSystem(2);
        m_doc->RemoveCurrentControlSystem();
        m_doc->SelectControlSystem(1);
    }
}

// A model the catalogue no longer holds (another catalogue's project, a
// region changed since it was opened) is read back as the project held it,
// without the message an opened file gets.
TEST_F(ReadBackTest, AModelTheCatalogueLacksIsReadBackWithoutAMessage)
{
    enum Unit { kOutdoor, kIndoor };
    for (const Route route : kRoutes)
        for (const Unit unit : {kOutdoor, kIndoor}) {
            SCOPED_TRACE(std::string(NameOf(route)) + (unit == kOutdoor ? ", outdoor unit" : ", indoor unit"));
            CSystem* s = m_doc->GetProject(0)->GetSystem(1);
            auto* outdoor = static_cast<COutDoorDevice*>(s->GetRoot());
            const int outdoorKind = outdoor->OutdoorAttribute()->GetItemKind();
            if (unit == kOutdoor) {
                outdoor->OutdoorAttribute()->m_strModelName = QStringLiteral("TAVK-GONE");
            } else {
                BoxUnit(s, "RONE-GONE");
            }
            const QByteArray before = m_doc->StoredContent();
            EXPECT_EQ(Run(route), 1);
            for (const auto& m : m_ui.messages)
                ADD_FAILURE() << m.text.toStdString();
            ASSERT_EQ(m_doc->GetProjectCount(), 2);
            EXPECT_EQ(m_doc->StoredContent(), before);
            s = m_doc->GetProject(0)->GetSystem(1);
            outdoor = static_cast<COutDoorDevice*>(s->GetRoot());
            EXPECT_EQ(outdoor->OutdoorAttribute()->GetItemKind(), outdoorKind);
            // The next case starts from the catalogue's models again.
            if (unit == kOutdoor) {
                EXPECT_EQ(outdoor->OutdoorAttribute()->m_strModelName, QStringLiteral("TAVK-GONE"));
                outdoor->OutdoorAttribute()->m_strModelName = QStringLiteral("TAVK-P200");
            } else {
                ASSERT_EQ(s->GetIndoorBoxCount(), 2);
                EXPECT_EQ(s->GetIndoorBoxUnit(1)->Attribute()->m_strModelName, QStringLiteral("RONE-GONE"));
                s->DeleteFromIndoorBox(s->GetIndoorBoxUnit(1));
            }
        }
}
