/*
 * Exercises the document's commands on control systems and systems: creating, naming, copying,
 * moving, removing and undoing, along with the lookup of error messages. The tests call the
 * document held by the fixture, then read the outcome from the projects, the change flags and the
 * messages of the scripted user interface. Most commands work on the current control system, so
 * selecting, adding or removing one decides what the next call acts on. Pointers to systems do not
 * outlast every command: after a move or an undo the tests fetch the system again from its
 * project.
 */
#include "DocumentTestSupport.h"
#include "services/QuorError.h"
#include "control/Group.h"
#include "framework/StringTable.h"
#include "model/ParentDevice.h"

using namespace doctest;

class DocumentCommandsTest : public DocumentTest {
protected:
    QStringList SystemNames(const CProject& p) const
    {
        QStringList names;
        for (const auto& s : p.m_systems)
            names << s->GetName();
        return names;
    }
    // Adds one K system per name, in the order given. The naming tests depend on that order,
    // because it decides whether a clash is met before or after the scan has passed it.
    void NameSystems(CProject& p, const QStringList& names)
    {
        for (const QString& n : names)
            p.AddSystemOfType(QStringLiteral("K"))->SetName(n);
    }
};

TEST_F(DocumentCommandsTest, NewDocumentHasOneNumberedControlSystemWithAKSystem)
{
    // Set beforehand, so the flag test below starts from a document with old flags in it rather
    // than from a clean one.
    m_doc->SetChangeFlags(kHintOpenedFromFile);
    ASSERT_EQ(m_doc->OnNewDocument(), 1);
    ASSERT_EQ(m_doc->GetProjectCount(), 1);
    EXPECT_EQ(Project().GetName(), QStringLiteral("Centralized Control1"));
    ASSERT_EQ(Project().GetAllSystemCount(), 1);
    EXPECT_EQ(Project().GetSystem(0)->GetTypeName(), QStringLiteral("K"));
    EXPECT_EQ(Project().GetCurrentIndex(), 0);
    // The mask 0x540 picks the bits 0x400, 0x100 and 0x40. Expecting 0x500 requires the first two
    // to be set and 0x40 to be clear.
    EXPECT_EQ(m_doc->GetChangeFlags() & 0x540u, 0x500u);
    EXPECT_EQ(m_doc->HasLanRoot(), 1);
}

// The expected numbers start at the count of systems plus one and rise until a name is free; lower
// gaps are not filled. With systems 1, 3 and 4 the count is 3, so 4 is tried, found taken, and 5
// is used although 2 is free.
TEST_F(DocumentCommandsTest, DefaultSystemNamesSkipTakenNumbers)
{
    struct Case {
        QStringList existing;
        const char* expected;
    };
    const Case cases[] = {
        {{}, "System 1"},
        {{"System 1", "System 3", "System 4"}, "System 5"},
        {{"System 2", "System 3"}, "System 4"},
        {{"system 3", "Other"}, "System 3"}, // exact comparison
        // Unsorted: each clash restarts the scan from the first system.
        {{"System 5", "System 4", "Other"}, "System 6"},
        {{"System 6", "System 5", "System 4"}, "System 7"},
        {{"System 4", "System 3", "Other"}, "System 5"},
    };
    for (const Case& c : cases) {
        CProject p;
        p.SetDocument(m_doc.get());
        NameSystems(p, c.existing);
        EXPECT_EQ(p.MakeDefaultSystemName(), QString::fromLatin1(c.expected)) << c.existing.join(',').toStdString();
    }
}

// A free name is kept as it is. A taken one gets the suffix, and if that is taken too, a number
// from 2 upwards in brackets after a space. Names differing only in case count as taken, unlike in
// the default names.
TEST_F(DocumentCommandsTest, UniqueSystemNamesCompareWithoutCase)
{
    CProject p;
    p.SetDocument(m_doc.get());
    NameSystems(p, {"Plant", "PLANT - move", "plant - move (2)", "Other"});
    EXPECT_EQ(CQuorProjectDoc::MakeUniqueSystemName(p, QStringLiteral("Free"), QStringLiteral(" - move")), QStringLiteral("Free"));
    EXPECT_EQ(CQuorProjectDoc::MakeUniqueSystemName(p, QStringLiteral("Other"), QStringLiteral(" - copy")),
              QStringLiteral("Other - copy"));
    // "Plant", "Plant - move" and "Plant - move (2)" are all taken when case is ignored, which
    // leaves number 3.
    EXPECT_EQ(CQuorProjectDoc::MakeUniqueSystemName(p, QStringLiteral("Plant"), QStringLiteral(" - move")),
              QStringLiteral("Plant - move (3)"));
    // Taken numbers in falling order.
    CProject q;
    q.SetDocument(m_doc.get());
    // A scan that did not start over after each clash would miss names here: "Hall - copy" clashes
    // at the fourth entry, and by then the entry with number 2 has already been passed.
    NameSystems(q, {"Hall - copy (4)", "Hall - copy (3)", "Hall - copy (2)", "Hall - copy", "Hall"});
    EXPECT_EQ(CQuorProjectDoc::MakeUniqueSystemName(q, QStringLiteral("Hall"), QStringLiteral(" - copy")),
              QStringLiteral("Hall - copy (5)"));
}

TEST_F(DocumentCommandsTest, MovedSystemTakesAUniqueNameAndLeavesItsSource)
{
    m_doc->OnNewDocument();
    CProject* source = m_doc->GetProject(0);
    source->GetSystem(0)->SetName(QStringLiteral("Plant"));
    CSystem* moved = source->GetSystem(0);
    BoxUnit(moved, "RONE-P36");
    auto group = std::make_unique<CGroup>();
    group->SetName(QStringLiteral("Office"));
    source->AppendGroup(std::move(group))->AddIndoorUnit(moved->GetIndoorBoxUnit(0));
    // A second system in the source makes it visible that only the moved one leaves: two systems
    // before, one after.
    source->AddSystemOfType(QStringLiteral("K"));

    m_doc->AddNumberedControlSystem();
    CProject* target = m_doc->GetProject(1);
    // Both "Plant" and "Plant - move" are taken in the target, so the arriving system has to end
    // in "(2)".
    target->GetSystem(0)->SetName(QStringLiteral("Plant"));
    target->AddSystemOfType(QStringLiteral("K"))->SetName(QStringLiteral("Plant - move"));
    auto office = std::make_unique<CGroup>();
    // Differs from the source group only in case. The moved unit must join this existing group
    // instead of bringing a second one along.
    office->SetName(QStringLiteral("OFFICE"));
    CGroup* targetOffice = target->AppendGroup(std::move(office));

    m_doc->MoveSystemToControlSystem(0, 1, 0);
    ASSERT_EQ(target->GetAllSystemCount(), 3);
    // The moved system is added at the end, after the two already in the target. It is fetched
    // anew rather than reached through the old pointer.
    CSystem* arrived = target->GetSystem(2);
    EXPECT_EQ(arrived->GetName(), QStringLiteral("Plant - move (2)"));
    ASSERT_EQ(arrived->GetIndoorBoxCount(), 1);
    EXPECT_EQ(arrived->GetIndoorBoxUnit(0)->GetGroup(), targetOffice);
    // The unit arrives without a sequence number; -1 marks it as not numbered.
    EXPECT_EQ(arrived->GetIndoorBoxUnit(0)->GetSequenceNumber(), -1);
    EXPECT_EQ(source->GetAllSystemCount(), 1);
    // The source keeps its group, now without members.
    EXPECT_EQ(source->GetGroup(0)->MemberCount(), 0);
}

// As with the default system names, numbering begins at the count plus one. For 1, 2 and 4 the
// count is 3, so 4 is tried first, is taken, and 5 results; for a lone 3 the first try, 2, is
// already free.
TEST_F(DocumentCommandsTest, NumberedControlSystemsTakeTheFirstFreeNumber)
{
    const QString base = LoadQuorString(568);
    struct Case {
        std::vector<int> existing;
        int expected;
    };
    const Case cases[] = {{{}, 1}, {{1, 2}, 3}, {{1, 2, 4}, 5}, {{3}, 2}};
    for (const Case& c : cases) {
        // The projects are cleared directly, so the current pointer and index are reset with them
        // to keep each case independent.
        m_doc->m_projects.clear();
        m_doc->m_currentProject = nullptr;
        m_doc->m_currentProjectIndex = -1;
        for (int n : c.existing)
            m_doc->AddControlSystem(base + QString::number(n));
        // Adding the existing control systems may have set flags. Clearing them all means the
        // flags checked below come from the one command under test.
        m_doc->ClearChangeFlags(~0u);
        ASSERT_EQ(m_doc->AddNumberedControlSystem(), 1);
        EXPECT_EQ(Project().GetName(), base + QString::number(c.expected));
        EXPECT_EQ(Project().GetAllSystemCount(), 1);
        EXPECT_EQ(m_doc->GetCurrentProjectIndex(), int(c.existing.size()));
        EXPECT_EQ(m_doc->GetChangeFlags() & 0x500Cu, 0x500Cu);
    }
}

// Copying leaves the original current, so all three calls copy "Tower" and not the copy made
// before. Here the number follows the suffix without a space, unlike in system names.
TEST_F(DocumentCommandsTest, CopiedControlSystemsAreNamedAndNotCurrent)
{
    Project().SetName(QStringLiteral("Tower"));
    Project().AddSystemOfType(QStringLiteral("K"));
    m_doc->CopyCurrentControlSystem();
    m_doc->CopyCurrentControlSystem();
    m_doc->CopyCurrentControlSystem();
    ASSERT_EQ(m_doc->GetProjectCount(), 4);
    EXPECT_EQ(m_doc->GetProject(1)->GetName(), QStringLiteral("Tower - copy"));
    EXPECT_EQ(m_doc->GetProject(2)->GetName(), QStringLiteral("Tower - copy(2)"));
    EXPECT_EQ(m_doc->GetProject(3)->GetName(), QStringLiteral("Tower - copy(3)"));
    EXPECT_EQ(m_doc->GetCurrentProjectIndex(), 0);
    EXPECT_EQ(m_doc->GetProject(1)->GetAllSystemCount(), 1);
    EXPECT_EQ(m_doc->GetProject(1)->GetCurrentIndex(), 0);
}

// After a removal the control system that moves up to the same index becomes current, or the last
// one if there is none. From A, B, C with B current this gives C, then A, then a null pointer with
// index -1.
TEST_F(DocumentCommandsTest, RemovingControlSystemsMovesTheCurrentOne)
{
    m_doc->AddControlSystem(QStringLiteral("B"));
    m_doc->AddControlSystem(QStringLiteral("C"));
    m_doc->GetProject(0)->SetName(QStringLiteral("A"));
    m_doc->SelectControlSystem(1);
    m_doc->RemoveCurrentControlSystem();
    EXPECT_EQ(Project().GetName(), QStringLiteral("C"));
    m_doc->RemoveCurrentControlSystem();
    EXPECT_EQ(Project().GetName(), QStringLiteral("A"));
    m_doc->RemoveCurrentControlSystem();
    EXPECT_EQ(m_doc->GetCurrentProject(), nullptr);
    EXPECT_EQ(m_doc->GetCurrentProjectIndex(), -1);
    m_doc->RemoveCurrentControlSystem(); // nothing left: nothing happens
}

// Kind 1 compares with the control systems, and case matters. The object passed as third argument
// is left out, so something can keep its own name. For a kind such as 7 the name counts as unique.
TEST_F(DocumentCommandsTest, NamesAreUniqueByKindWithCase)
{
    m_doc->GetProject(0)->SetName(QStringLiteral("North"));
    m_doc->AddControlSystem(QStringLiteral("South"));
    EXPECT_EQ(m_doc->IsNameUnique(QStringLiteral("North"), 1, nullptr, nullptr, nullptr), 0);
    EXPECT_EQ(m_doc->IsNameUnique(QStringLiteral("north"), 1, nullptr, nullptr, nullptr), 1);
    EXPECT_EQ(m_doc->IsNameUnique(QStringLiteral("North"), 1, m_doc->GetProject(0), nullptr, nullptr), 1);
    EXPECT_EQ(m_doc->IsNameUnique(QStringLiteral("North"), 7, nullptr, nullptr, nullptr), 1);
}

// The two water-cooled types share one question and the DOA systems have another, so four added
// systems open two dialogs with one message each.
TEST_F(DocumentCommandsTest, WaterCooledAndDoaSystemsAskOnlyOnce)
{
    int dialogs = 0;
    m_ui.OnDialog(CQuorProjectDoc::kPropertyDialogId, [&dialogs](void*) {
        ++dialogs;
        return int(kIdOk);
    });
    EXPECT_EQ(m_doc->AddNewSystem(QStringLiteral("WK"), 0), 1);
    EXPECT_EQ(m_doc->AddNewSystem(QStringLiteral("WQ3"), 0), 1);
    EXPECT_EQ(m_doc->AddNewSystem(QStringLiteral("DOA"), 0), 1);
    EXPECT_EQ(m_doc->AddNewSystem(QStringLiteral("DOA"), 0), 1);
    EXPECT_EQ(dialogs, 2);
    ASSERT_EQ(m_ui.messages.size(), 2u);
    EXPECT_EQ(m_ui.messages[0].text, QStringLiteral("Please set the inlet water temperature."));
    EXPECT_EQ(m_ui.messages[1].text, QStringLiteral("Please set the Outdoor \"Wet bulb temperature\" in Cooling."));

    // Exit in the dialog ends the command with 0; the system stays.
    m_ui.OnDialog(CQuorProjectDoc::kPropertyDialogId, [](void*) { return CQuorProjectDoc::kPropertyExitButton; });
    // The question is remembered for each control system, so a fresh one is needed to make the
    // dialog open again.
    m_doc->AddControlSystem(QStringLiteral("Second"));
    EXPECT_EQ(m_doc->AddNewSystem(QStringLiteral("WK"), 0), 0);
    EXPECT_EQ(Project().GetAllSystemCount(), 1);
}

class UndoTest : public DocumentTest {};

TEST_F(UndoTest, UndoRestoresTheSystemBeforeTheLastRemoval)
{
    CSystem* system = Project().AddSystemOfType(QStringLiteral("K"));
    BoxUnit(system, "RONE-P36");
    BoxUnit(system, "RONE-P56");
    EXPECT_EQ(m_doc->CanUndo(), 0);

    // The snapshot must be taken before the change, as undo can only go back to what it holds.
    m_doc->SaveUndoSnapshot();
    ASSERT_EQ(m_doc->CanUndo(), 1);
    system->DeleteFromIndoorBox(system->GetIndoorBoxUnit(0));
    ASSERT_EQ(Project().GetCurrentSystem()->GetIndoorBoxCount(), 1);

    m_doc->Undo();
    CSystem* restored = Project().GetCurrentSystem();
    // Undo puts a new system object in place of the old one. Pointers to the earlier system or its
    // units must not be used afterwards, and the project's list and its current system must both
    // lead to the new object.
    EXPECT_NE(restored, system);
    EXPECT_EQ(restored->GetIndoorBoxCount(), 2);
    EXPECT_EQ(restored->GetIndoorBoxUnit(0)->Attribute()->GetModelName(), QStringLiteral("RONE-P36"));
    EXPECT_EQ(Project().GetSystem(0), restored);
    EXPECT_EQ(m_doc->CanUndo(), 0);
    m_doc->Undo(); // a second undo does nothing
    EXPECT_EQ(Project().GetCurrentSystem(), restored);
}

// A second snapshot replaces the first, so the one read back has both units. Saving drops it, and
// so does MarkModified with these arguments, while the document stays marked as modified.
TEST_F(UndoTest, OnlyTheLatestSnapshotIsKeptAndSavingDropsIt)
{
    CSystem* system = Project().AddSystemOfType(QStringLiteral("K"));
    BoxUnit(system, "A-1");
    m_doc->SaveUndoSnapshot();
    BoxUnit(system, "A-2");
    m_doc->SaveUndoSnapshot();
    EXPECT_EQ(Project().m_undo.ReadSnapshot()->GetIndoorBoxCount(), 2);
    Save();
    EXPECT_EQ(m_doc->CanUndo(), 0);
    m_doc->SaveUndoSnapshot();
    m_doc->MarkModified(1, 1);
    EXPECT_EQ(m_doc->CanUndo(), 0);
    EXPECT_TRUE(m_doc->IsModified());
}

TEST(ErrorTable, CodesMapToTheirMessages)
{
    CProject::BuildErrorCodeTable();
    EXPECT_EQ(CProject::ErrorCodeTableSize(), 85); // 80 codes of the checks and our five
    // Building a second time must not add the entries again. The 85 are the 84 codes from
    // 0x80010001 to 0x80010054 and the code 902.
    CProject::BuildErrorCodeTable();
    EXPECT_EQ(CProject::ErrorCodeTableSize(), 85);
    EXPECT_EQ(CProject::GetErrorText(int(0x80010001u)), QStringLiteral("Upto 2 Remote controllers can be used in one Group."));
    EXPECT_EQ(CProject::GetErrorText(int(0x8001002fu)), QStringLiteral("Q-BUS address is duplicated in a project."));
    EXPECT_EQ(CProject::GetErrorText(int(0x80010033u)), CProject::GetErrorText(int(0x80010034u)));
    EXPECT_EQ(CProject::GetErrorText(int(0x80010029u)),
              QStringLiteral("Please limit the branch within three levels to right direction in this tool."));
    for (quint32 code : {0x8001002au, 0x80010052u, 0x80010053u, 0x80010054u, 902u}) {
        EXPECT_FALSE(CProject::GetErrorText(int(code)).isEmpty()) << code;
        std::unique_ptr<CQuorError> e = CProject::CreateErrorFromCode(int(code));
        ASSERT_TRUE(e);
        EXPECT_FALSE(e->Text().isEmpty());
    }
    EXPECT_EQ(CProject::GetErrorText(902), QStringLiteral("Indoor units on branch box cannot be grouped."));
    EXPECT_TRUE(CProject::GetErrorText(0).isEmpty());
    // A code without a message yields no error object. 0x80010055 is the first value past the end
    // of the range.
    EXPECT_FALSE(CProject::CreateErrorFromCode(0));
    EXPECT_FALSE(CProject::CreateErrorFromCode(int(0x80010055u)));
    // Every code of the checks has a message.
    for (quint32 code = 0x80010001u; code <= 0x80010054u; ++code)
        EXPECT_FALSE(CProject::GetErrorText(int(code)).isEmpty()) << std::hex << code;
}
