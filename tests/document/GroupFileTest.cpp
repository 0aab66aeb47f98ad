/*
 * Saves a document with groups, opens it again and checks that names, numbers, members and remote
 * controllers come back. The fixture builds one known set of groups over two systems, and the
 * tests either round-trip it, bend it into a shape the reader must refuse, or patch the saved
 * bytes. A successful open replaces the objects behind the fixture's pointers, so tests fetch them
 * again afterwards. A refused one must leave the open document and its pointers as they were.
 * Copying a control system and pruning its groups are covered as well.
 */
#include <QFile>
#include <QTemporaryDir>
#include "DocumentTestSupport.h"
#include "catalogue/CsvRow.h"
#include "catalogue/GeneralSpecCatalogue.h"
#include "model/UniqueId.h"
#include "support/FuzzCorpus.h"
#include "framework/StringTable.h"

using namespace doctest;

namespace {

// Remote-controller records in the process-wide control catalogue, added once.
void AddRemoteControllerRecords()
{
    CGeneralSpecCatalogue* catalogue = GetGeneralSpecCatalogue();
    for (const char* line : {",remcon,Remote controller,T-RC-A,ITEM_RC2,50", ",remcon,Remote controller,T-RC-B,ITEM_RC5,50"}) {
        // Field 3 is the model, counting the empty text before the first comma as field 0. The
        // reader refuses a remote controller whose model has no record, so these must exist before
        // any file is opened.
        const CCsvRow row(line);
        if (!catalogue->FindRemoteControllerSpec(row.Text(3)))
            catalogue->AddRemoteControllerSpec(std::make_unique<CRemoteControllerSpec>(row));
    }
}

// The included argument lands in m_nStandard, and the addresses are added in the order given,
// which the round trip compares.
std::unique_ptr<CRemoteController> Remote(const char* model, const char* linked, int included, std::vector<int> addresses)
{
    auto rc = std::make_unique<CRemoteController>();
    rc->m_strModel = QLatin1String(model);
    rc->m_strLinkedModel = QLatin1String(linked);
    rc->m_nStandard = included;
    for (int a : addresses)
        rc->m_addresses.Add(a);
    return rc;
}

std::unique_ptr<CGroup> Group(const char* name, int number)
{
    auto g = std::make_unique<CGroup>();
    g->SetName(QLatin1String(name));
    g->m_nNumber = number;
    return g;
}

// A file that cannot be opened gives an empty array rather than a test failure.
QByteArray ReadFile(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

// Two systems of the current control system; the first holds two units, the
// second one; groups North (units 1 and 3, a remote controller) and South
// (unit 2), and Spare (no unit, a remote controller).
class GroupFileTest : public DocumentTest {
protected:
    void SetUp() override
    {
        DocumentTest::SetUp();
        AddRemoteControllerRecords();
        LoadCatalogue(CatalogueText().Outdoor("K", "TAVK-P200").Indoor("K", "RONE-P36", 36).Indoor("K", "RONE-P56", 56));
        // The document is started again after the catalogue is loaded, so its first system is made
        // with these models present.
        ASSERT_EQ(m_doc->OnNewDocument(), 1);
        CSystem* k = Project().GetCurrentSystem();
        u1 = BoxUnit(k, "RONE-P36");
        u2 = BoxUnit(k, "RONE-P56");
        // Adding a system makes it current, so the next unit goes into the second system. That
        // lets North span two systems, and its members must be found again across both.
        m_doc->AddNewSystem(QStringLiteral("Q3"), 1);
        u3 = BoxUnit(Project().GetCurrentSystem(), "RONE-P56");
        north = Project().AppendGroup(Group("North", 1));
        north->AddIndoorUnit(u1);
        north->AddIndoorUnit(u3);
        // Every field gets a distinct value, including a negative address, so that a field skipped
        // or swapped in the file shows up in the comparison.
        north->AddRemoteController(Remote("T-RC-A", "T-SC", 1, {3, -1}));
        south = Project().AppendGroup(Group("South", 2));
        south->AddIndoorUnit(u2);
        spare = Project().AppendGroup(Group("Spare", 3));
        spare->AddRemoteController(Remote("T-RC-B", "", 0, {}));
        for (const auto& s : Project().m_systems)
            s->SetUlFlag(0);
    }
    // Uses EXPECT because the function returns a value: an ASSERT returns from its function
    // without one and is limited to void functions.
    QString SaveTo(const char* name)
    {
        const QString path = m_dir.filePath(QLatin1String(name));
        EXPECT_EQ(m_doc->OnSaveDocument(path), 1);
        return path;
    }
    // Opening must fail with one message and keep the document as it was.
    void ExpectRefused(const QString& path, const char* what)
    {
        const int projects = m_doc->GetProjectCount();
        // Comparing the address, not just the count, catches an open that fails after swapping in
        // an equal number of new control systems.
        CProject* before = &Project();
        m_ui.messages.clear();
        // An open that succeeds has replaced the units the later cases use.
        ASSERT_EQ(m_doc->OnOpenDocument(path), 0) << what;
        EXPECT_EQ(m_ui.messages.size(), 1u) << what;
        EXPECT_EQ(m_doc->GetProjectCount(), projects) << what;
        EXPECT_EQ(&Project(), before) << what;
    }

    QTemporaryDir m_dir;
    CIndoorDevice* u1 = nullptr;
    CIndoorDevice* u2 = nullptr;
    CIndoorDevice* u3 = nullptr;
    CGroup* north = nullptr;
    CGroup* south = nullptr;
    CGroup* spare = nullptr;
};

TEST_F(GroupFileTest, GroupsKeepNamesNumbersMembersAndRemoteControllers)
{
    // The id is copied out before the open, because north and its remote controller belong to the
    // document that the open replaces.
    const std::uint64_t northId = north->m_remoteControllers[0]->m_id.Value();
    // The undo copy of the current system is private: no group lists it.
    Project().SaveUndo();
    ASSERT_EQ(north->MemberCount(), 2);
    const QString first = SaveTo("a.vdz");
    ASSERT_EQ(m_doc->OnOpenDocument(first), 1) << m_doc->GetLastFileError().toStdString();

    CProject& p = *m_doc->GetProject(0);
    ASSERT_EQ(p.GetAllSystemCount(), 2);
    ASSERT_EQ(p.GetGroupCount(), 3);
    const CIndoorBox& box1 = p.m_systems[0]->GetIndoorBox();
    const CIndoorBox& box2 = p.m_systems[1]->GetIndoorBox();
    ASSERT_EQ(box1.size(), 2u);
    ASSERT_EQ(box2.size(), 1u);
    // The units are expected in box order: u1 and u2 in the first system, u3 in the second. North
    // therefore holds box1[0] and box2[0], and South holds box1[1].
    const struct {
        const char* name;
        int number;
        std::vector<CIndoorDevice*> members;
    } expected[] = {
        {"North", 1, {box1[0].get(), box2[0].get()}},
        {"South", 2, {box1[1].get()}},
        {"Spare", 3, {}},
    };
    for (int i = 0; i < 3; ++i) {
        CGroup* g = p.GetGroup(i);
        EXPECT_EQ(g->GetName(), QLatin1String(expected[i].name));
        EXPECT_EQ(g->m_nNumber, expected[i].number);
        ASSERT_EQ(g->MemberCount(), int(expected[i].members.size())) << expected[i].name;
        for (size_t m = 0; m < expected[i].members.size(); ++m) {
            // Membership is stored on both sides, so the group's list and the unit's own group are
            // checked separately.
            EXPECT_EQ(g->m_units[m]->m_pIndoor, expected[i].members[m]) << expected[i].name << m;
            EXPECT_EQ(expected[i].members[m]->GetGroup(), g) << expected[i].name << m;
        }
    }
    EXPECT_EQ(box2[0]->GetSystem(), p.m_systems[1].get());

    ASSERT_EQ(p.GetGroup(0)->m_remoteControllers.size(), 1u);
    const CRemoteController& rc = *p.GetGroup(0)->m_remoteControllers[0];
    EXPECT_EQ(rc.m_strModel, QStringLiteral("T-RC-A"));
    EXPECT_EQ(rc.m_id.Value(), northId);
    EXPECT_EQ(rc.m_addresses.Values(), (CIntArray{3, -1}));
    EXPECT_EQ(rc.m_strLinkedModel, QStringLiteral("T-SC"));
    EXPECT_EQ(rc.m_nStandard, 1);
    ASSERT_EQ(p.GetGroup(2)->m_remoteControllers.size(), 1u);
    EXPECT_EQ(p.GetGroup(2)->m_remoteControllers[0]->m_strModel, QStringLiteral("T-RC-B"));

    // Saved again, the file is the same but for the counter.
    const QString second = SaveTo("b.vdz");
    const QByteArray a = ReadFile(first);
    const QByteArray b = ReadFile(second);
    ASSERT_EQ(a.size(), b.size());
    // Bytes 16 to 19 hold the counter and are left out: the first comparison covers 0 to 15, the
    // second everything from 20 on.
    EXPECT_EQ(a.left(16), b.left(16));
    EXPECT_EQ(a.mid(20), b.mid(20));
}

TEST_F(GroupFileTest, AFileCutShortNeverOpens)
{
    Project().SetName(QStringLiteral("Keep me"));
    const QByteArray bytes = ReadFile(SaveTo("good.vdz"));
    const QString path = m_dir.filePath(QStringLiteral("cut.vdz"));
    // Tries lengths 4, 7, 10 and so on, always short of the full size, since the complete file
    // would open.
    for (qsizetype n = 4; n < bytes.size(); n += 3) {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes.left(n));
        f.close();
        m_ui.messages.clear();
        // Asserting stops at the first length that opens and prints it; by then the document would
        // no longer be the one the later rounds compare with.
        ASSERT_EQ(m_doc->OnOpenDocument(path), 0) << n;
        ASSERT_EQ(Project().GetName(), QStringLiteral("Keep me"));
        ASSERT_EQ(Project().GetGroupCount(), 3);
    }
}

TEST_F(GroupFileTest, AnUnknownRemoteControllerModelRefusesTheFile)
{
    // Saving accepts any model text; the catalogue lookup that refuses it happens on reading.
    north->m_remoteControllers[0]->m_strModel = QStringLiteral("RC-GONE");
    const QString path = SaveTo("u.vdz");
    m_ui.messages.clear();
    EXPECT_EQ(m_doc->OnOpenDocument(path), 0);
    ASSERT_EQ(m_ui.messages.size(), 1u);
    EXPECT_EQ(m_ui.messages[0].text, QStringLiteral("File contains unknown model (RC-GONE) data. The project is not opened."));
}

TEST_F(GroupFileTest, MembersThatDisagreeWithTheirUnitsAreRefused)
{
    // A unit listed twice.
    north->AddIndoorUnit(u1);
    ASSERT_NO_FATAL_FAILURE(ExpectRefused(SaveTo("twice.vdz"), "listed twice"));
    north->RemoveIndoorUnit(u1);

    // A unit listed by one group that names another.
    south->AddIndoorUnit(u1);
    ASSERT_NO_FATAL_FAILURE(ExpectRefused(SaveTo("other.vdz"), "names another group"));
    south->RemoveIndoorUnit(u1);
    // The unit's own group is restored by hand, because the steps above changed it and the later
    // files must be wrong in one respect only.
    u1->IndoorAttribute()->SetGroup(north);

    // A group listing a unit of another control system.
    CGroup* home = north;
    // From here Project() means the new control system, while home still points at the group in
    // the first one.
    m_doc->AddNumberedControlSystem();
    m_doc->AddNewSystem(QStringLiteral("Q3"), 1);
    CIndoorDevice* foreign = BoxUnit(Project().GetCurrentSystem(), "RONE-P36");
    home->AddIndoorUnit(foreign);
    ASSERT_NO_FATAL_FAILURE(ExpectRefused(SaveTo("foreign.vdz"), "another control system"));
    home->RemoveIndoorUnit(foreign);
    // Both sides of the membership are undone, or the last file of this test would be refused for
    // this reason too.
    foreign->IndoorAttribute()->SetGroup(nullptr);

    // A listed unit whose group was kept as text is given the group.
    u2->IndoorAttribute()->SetGroupName(QStringLiteral("South"));
    ASSERT_EQ(m_doc->OnOpenDocument(SaveTo("text.vdz")), 1) << m_doc->GetLastFileError().toStdString();
    CGroup* g = m_doc->GetProject(0)->GetGroup(1);
    ASSERT_EQ(g->MemberCount(), 1);
    EXPECT_EQ(g->m_units[0]->m_pIndoor->GetGroup(), g);
}

// A unit of the second control system that names a group of the first is
// refused; the half-read control systems go, the later before the earlier
// one whose group the unit names.
TEST_F(GroupFileTest, AUnitNamingAGroupOfAnEarlierControlSystemIsRefused)
{
    m_doc->AddNumberedControlSystem();
    m_doc->AddNewSystem(QStringLiteral("K"), 1);
    CIndoorDevice* foreign = BoxUnit(Project().GetCurrentSystem(), "RONE-P36");
    Project().GetCurrentSystem()->SetUlFlag(0);
    // Only the unit's side is set and North does not list it, so the reader has to notice the
    // mismatch from the unit alone.
    foreign->IndoorAttribute()->SetGroup(north);
    const QString path = SaveTo("earlier.vdz");
    // The saved file already carries the wrong link. The document in memory drops it, since that
    // document stays in use after the refusal.
    foreign->IndoorAttribute()->SetGroup(nullptr);
    ASSERT_NO_FATAL_FAILURE(ExpectRefused(path, "names a group of the first control system"));
}

TEST_F(GroupFileTest, ACopiedControlSystemCopiesTheRemoteControllers)
{
    std::unique_ptr<CProject> copy = Project().Clone();
    ASSERT_EQ(copy->GetGroupCount(), 3);
    for (int i = 0; i < 3; ++i) {
        const CRemoteControllerList& from = Project().GetGroup(i)->m_remoteControllers;
        const CRemoteControllerList& to = copy->GetGroup(i)->m_remoteControllers;
        ASSERT_EQ(to.size(), from.size()) << i;
        for (size_t r = 0; r < from.size(); ++r) {
            EXPECT_NE(to[r].get(), from[r].get());
            // A copy gets an id of its own while model, addresses, linked model and flag are
            // carried over.
            EXPECT_FALSE(to[r]->HasSameId(*from[r]));
            EXPECT_EQ(to[r]->m_strModel, from[r]->m_strModel);
            EXPECT_EQ(to[r]->m_addresses.Values(), from[r]->m_addresses.Values());
            EXPECT_EQ(to[r]->m_strLinkedModel, from[r]->m_strLinkedModel);
            EXPECT_EQ(to[r]->m_nStandard, from[r]->m_nStandard);
        }
    }
    // The copied group must point at the copied unit; a pointer to the source's unit would tie the
    // two control systems together.
    EXPECT_EQ(copy->GetGroup(0)->m_units[0]->m_pIndoor, copy->m_systems[0]->GetIndoorBox()[0].get());
}

// A unit that names a group not listing it (a file can say so) must not
// point at the group once pruning has deleted it.
TEST_F(GroupFileTest, PruningAGroupClearsEveryUnitStillNamingIt)
{
    CGroup* empty = Project().AppendGroup(Group("Empty", 4));
    // The group itself has no member, so pruning deletes it and cannot find this unit through the
    // group's list. It has to look at the units' own group pointers.
    u2->IndoorAttribute()->SetGroup(empty);
    Project().PruneEmptyGroups();
    // The group is looked up by name because the pointer to it must not be used after the pruning.
    EXPECT_EQ(Project().FindGroupByName(QStringLiteral("Empty"), Qt::CaseSensitive), nullptr);
    EXPECT_EQ(u2->GetGroup(), nullptr);
    EXPECT_EQ(u1->GetGroup(), north);
}

// An id at the top of its range would let the counter wrap to ids in use.
TEST_F(GroupFileTest, AnIdNearTheTopOfItsRangeRefusesTheFile)
{
    const std::uint64_t id = north->m_remoteControllers[0]->m_id.Value();
    const QString good = SaveTo("ids.vdz");
    QByteArray bytes = ReadFile(good);
    QByteArray stored(8, 0);
    for (int i = 0; i < 8; ++i)
        stored[i] = char((id >> (8 * i)) & 0xFF);
    const qsizetype at = bytes.indexOf(stored);
    ASSERT_GE(at, 0);
    // This is 15 below the largest signed 64-bit value, so a few more ids counted on from it would
    // leave the range.
    const std::uint64_t top = 0x7FFFFFFFFFFFFFF0ull;
    for (int i = 0; i < 8; ++i)
        bytes[at + i] = char((top >> (8 * i)) & 0xFF);
    KeepForFuzzing(QStringLiteral("unique-id-near-the-top"), bytes);
    m_ui.messages.clear();
    EXPECT_EQ(m_doc->OpenFromBytes(bytes, QStringLiteral("ids.vdz")), 0);
    ASSERT_EQ(m_ui.messages.size(), 1u);
    EXPECT_TRUE(m_ui.messages[0].text.contains(QLatin1String("out of range"))) << m_ui.messages[0].text.toStdString();
    // The refused id must not have moved the process-wide counter, or ids made later in this run
    // would start near the top.
    EXPECT_LT(std::int64_t(CUniqueId::PeekCounter()), CUniqueId::kLargestStored);
    EXPECT_EQ(Project().GetGroupCount(), 3);
    EXPECT_EQ(north->m_remoteControllers[0]->m_id.Value(), id);
}

// Whatever ids the reader takes, the ids made after it are ones it takes
// again: at the largest a file may hold, two new remote controllers' ids are
// saved and read back; one past it is refused.
TEST_F(GroupFileTest, AnIdAtTheLargestAFileHoldsSavesWithNewIdsAndOpensAgain)
{
    const std::uint64_t id = north->m_remoteControllers[0]->m_id.Value();
    QByteArray stored(8, 0);
    for (int i = 0; i < 8; ++i)
        stored[i] = char((id >> (8 * i)) & 0xFF);
    const QByteArray good = ReadFile(SaveTo("ids.vdz"));
    const qsizetype at = good.indexOf(stored);
    ASSERT_GE(at, 0);
    // The accepted id drives the process-wide counter up to its limit. The earlier value is kept
    // and put back at the end so that later tests get ordinary ids.
    const std::uint64_t saved = CUniqueId::PeekCounter();
    // The two values differ by one and mark the border: the first is the largest accepted, the
    // second the smallest refused.
    for (const auto& [value, opens] : {std::pair{std::uint64_t(0x7FFFFFFF00000000ull), true},
                                       std::pair{std::uint64_t(0x7FFFFFFF00000001ull), false}}) {
        QByteArray bytes = good;
        for (int i = 0; i < 8; ++i)
            bytes[at + i] = char((value >> (8 * i)) & 0xFF);
        m_ui.messages.clear();
        ASSERT_EQ(m_doc->OpenFromBytes(bytes, QStringLiteral("ids.vdz")), opens ? 1 : 0) << std::hex << value;
        if (!opens) {
            ASSERT_EQ(m_ui.messages.size(), 1u);
            EXPECT_TRUE(m_ui.messages[0].text.contains(QLatin1String("out of range")));
            continue;
        }
        // The open replaced the document, so the group is fetched again instead of using north.
        CGroup* first = Project().GetGroup(0);
        ASSERT_NE(first, nullptr);
        for (int made = 0; made < 2; ++made) {
            first->AddRemoteController(Remote("T-RC-B", "", 0, {}));
            // At the limit the counter stays put, so both new remote controllers get the same id
            // as the stored one. Counting on would produce 0x7FFFFFFF00000001, which the reader
            // refuses.
            EXPECT_EQ(first->m_remoteControllers.back()->m_id.Value(), value) << made;
        }
        const QByteArray again = ReadFile(SaveTo("ids-again.vdz"));
        m_ui.messages.clear();
        EXPECT_EQ(m_doc->OpenFromBytes(again, QStringLiteral("ids-again.vdz")), 1)
            << (m_ui.messages.empty() ? std::string() : m_ui.messages[0].text.toStdString());
        // One remote controller from the file plus the two made above; all three share an id and
        // must still be read back.
        EXPECT_EQ(Project().GetGroup(0)->m_remoteControllers.size(), 3u);
    }
    CUniqueId::ResetCounterForTests(saved);
}
