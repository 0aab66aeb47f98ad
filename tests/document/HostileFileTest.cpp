// Project files made to break the reader, and files that are no files.
#include <cmath>
#include <climits>
#include <limits>
#include <utility>
#include <vector>
#include <functional>
#include <iterator>
#include <string>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include "DocumentTestSupport.h"
#include "catalogue/DeviceSpecCatalogue.h"
#include "control/Group.h"
#include "control/SystemController.h"
#include "document/ProjectProperty.h"
#include "document/HubItem.h"
#include "document/HubSkeleton.h"
#include "framework/StringTable.h"
#include "model/NullAttribute.h"
#include "model/JointAttribute.h"
#include "model/OutdoorAttribute.h"
#include "model/OutdoorDeviceTidraNImpl.h"
#include "model/PipeDevice.h"
#include "document/Room.h"
#include "systems/DesignCondition.h"
#include "systems/HeightCondition.h"
#include "support/FuzzCorpus.h"
#include "support/HangDevice.h"
#ifdef Q_OS_UNIX
#include <sys/resource.h>
#include <sys/stat.h>
#endif

using namespace doctest;

namespace {
bool WriteFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

QByteArray ReadFile(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}
} // namespace

class HostileFileTest : public DocumentTest {
protected:
    void SetUp() override
    {
        DocumentTest::SetUp();
        LoadCatalogue(CatalogueText()
                          .Outdoor("K", "TAVK-P200")
                          .Indoor("K", "RONE-P36", 36)
                          .Branch("K", "TAV-J2", "ITEM_JOINT", 2));
        ASSERT_EQ(m_doc->OnNewDocument(), 1);
        for (const auto& s : Project().m_systems)
            s->SetUlFlag(0);
    }
    // Opening fails with one message and leaves the document as it was.
    void ExpectRefused(const QByteArray& bytes, const char* what, const char* words = nullptr)
    {
        Project().SetName(QStringLiteral("Before"));
        CProject* before = &Project();
        const int sequence = CIndoorAttribute::GetSequenceCounter();
        m_ui.messages.clear();
        EXPECT_EQ(m_doc->OpenFromBytes(bytes, QStringLiteral("h.vdz")), 0) << what;
        ASSERT_EQ(m_ui.messages.size(), 1u) << what;
        if (words) {
            EXPECT_TRUE(m_ui.messages[0].text.contains(QLatin1String(words))) << what << ": " << m_ui.messages[0].text.toStdString();
        }
        EXPECT_EQ(&Project(), before) << what;
        EXPECT_EQ(Project().GetName(), QStringLiteral("Before")) << what;
        EXPECT_EQ(CIndoorAttribute::GetSequenceCounter(), sequence) << what;
    }
    QTemporaryDir m_dir;
};

// A device record holds only the attribute class of its own kind: the
// library reads an outdoor or indoor record by position.
TEST_F(HostileFileTest, ADeviceWithAnotherKindsAttributeRefusesTheFile)
{
    CSystem* s = Project().GetCurrentSystem();
    CDevice* root = s->GetRoot();
    ASSERT_EQ(root->GetDeviceType(), int(kDeviceTypeOutdoor));
    CIndoorDevice* unit = BoxUnit(s, "RONE-P36");

    std::unique_ptr<CDeviceAttribute> outdoor(root->ReleaseAttribute());
    root->SetAttribute(new CNullAttribute);
    const QByteArray nullOnOutdoor = Save();
    root->SetAttribute(new CJointAttribute);
    const QByteArray jointOnOutdoor = Save();
    root->SetAttribute(outdoor.release());

    std::unique_ptr<CDeviceAttribute> indoor(unit->ReleaseAttribute());
    unit->SetAttribute(new CNullAttribute);
    const QByteArray nullOnIndoor = Save();
    unit->SetAttribute(indoor.release());

    KeepForFuzzing(QStringLiteral("null-attribute-on-outdoor"), nullOnOutdoor);
    KeepForFuzzing(QStringLiteral("joint-attribute-on-outdoor"), jointOnOutdoor);
    KeepForFuzzing(QStringLiteral("null-attribute-on-indoor"), nullOnIndoor);
    ExpectRefused(nullOnOutdoor, "a null attribute on the outdoor unit", "bad class");
    ExpectRefused(jointOnOutdoor, "a joint attribute on the outdoor unit", "bad class");
    ExpectRefused(nullOnIndoor, "a null attribute on an indoor unit", "bad class");
    EXPECT_EQ(Project().GetCurrentSystem()->GetIndoorBoxCount(), 1);
    EXPECT_EQ(m_doc->OpenFromBytes(Save(), QStringLiteral("ok.vdz")), 1) << m_doc->GetLastFileError().toStdString();
}

TEST_F(HostileFileTest, CountersOutsideTheirRangeRefuseTheFile)
{
    const QByteArray good = Save();
    auto withCounter = [&](qint32 v) {
        QByteArray b = good;
        for (int i = 0; i < 4; ++i)
            b[16 + i] = char((quint32(v) >> (8 * i)) & 0xFF);
        return b;
    };
    KeepForFuzzing(QStringLiteral("sequence-counter-at-int-max"), withCounter(INT_MAX));
    ExpectRefused(withCounter(INT_MAX), "the largest counter", "out of range");
    ExpectRefused(withCounter(-5), "a negative counter", "out of range");

    // The largest one a file may hold opens, and counting on from there stops
    // at it: it never wraps, nor passes what a file holds.
    ASSERT_EQ(m_doc->OpenFromBytes(withCounter(CIndoorAttribute::kLargestStoredSequence), QStringLiteral("c.vdz")), 1);
    CIndoorAttribute next;
    EXPECT_EQ(next.m_nSequence, 1000000000);
    CIndoorAttribute::SetSequenceCounter(INT_MAX);
    CIndoorAttribute top;
    EXPECT_EQ(top.m_nSequence, 1000000000);
    CIndoorAttribute::SetSequenceCounter(0);
}

// A project whose counter stands at the largest a file holds saves, with
// units made since, and opens again; the counter one below counts up to it.
TEST_F(HostileFileTest, AProjectAtTheLargestCounterSavesAndOpensAgain)
{
    BoxUnit(Project().GetCurrentSystem(), "RONE-P36");
    const QByteArray good = Save();
    const QString path = m_dir.filePath(QStringLiteral("counter.vdz"));
    const struct {
        qint32 stored;
        QByteArray saved; // the counter's four bytes after a save, little-endian
    } cases[] = {
        // 1,000,000,000 = 0x3B9ACA00.
        {1000000000, QByteArray("\x00\xCA\x9A\x3B", 4)},
        // One unit is read (999,999,999 -> 1,000,000,000), the save counts one more: it stays.
        {999999999, QByteArray("\x00\xCA\x9A\x3B", 4)},
        // Read: 999,999,998 -> 999,999,999; saved: 1,000,000,000.
        {999999998, QByteArray("\x00\xCA\x9A\x3B", 4)},
        // Read: 999,999,997 -> 999,999,998; saved: 999,999,999 = 0x3B9AC9FF.
        {999999997, QByteArray("\xFF\xC9\x9A\x3B", 4)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        QByteArray bytes = good;
        for (int i = 0; i < 4; ++i)
            bytes[16 + i] = char((quint32(c.stored) >> (8 * i)) & 0xFF);
        ASSERT_TRUE(WriteFile(path, bytes));
        ASSERT_EQ(m_doc->OnOpenDocument(path), 1) << m_doc->GetLastFileError().toStdString();
        m_doc->SetModifiedFlag(1);
        ASSERT_EQ(m_doc->OnSaveDocument(path), 1);
        EXPECT_EQ(ReadFile(path).mid(16, 4).toHex(), c.saved.toHex());
        ASSERT_EQ(m_doc->OnOpenDocument(path), 1) << m_doc->GetLastFileError().toStdString();
        // Units made after it take the top again, as the next save does.
        BoxUnit(Project().GetCurrentSystem(), "RONE-P36");
        BoxUnit(Project().GetCurrentSystem(), "RONE-P36");
        ASSERT_EQ(m_doc->OnSaveDocument(path), 1);
        ASSERT_EQ(m_doc->OnOpenDocument(path), 1) << m_doc->GetLastFileError().toStdString();
        EXPECT_EQ(Project().GetCurrentSystem()->GetIndoorBoxCount(), 3);
    }
    CIndoorAttribute::SetSequenceCounter(0);
}

// A device's rectangle is read within the diagram's bound less the extent's
// margin (999,980 either way), for every kind of device the tree stores: at
// the limit the project opens, is laid out, saves and opens again; one past,
// it is refused as damaged.
TEST_F(HostileFileTest, EveryDevicesRectangleAtItsLimitSavesAndOpensAgain)
{
    constexpr int kLimit = 999980;
    auto hung = [](int kind, const char* model) {
        return [kind, model](CSystem* s) { return HangDevice(s->GetRoot(), 0, kind, QString::fromLatin1(model)); };
    };
    auto tidraRoot = [](CSystem* s) {
        s->SetRoot(std::unique_ptr<CDevice>(CreateDevice(s, nullptr, 42, CRect(30, 30, 102, 80), QString())));
        s->GetRoot()->SetSystem(s);
        return s->GetRoot();
    };
    const struct {
        const char* what;
        std::function<CDevice*(CSystem*)> device;
    } kinds[] = {
        {"outdoor unit", [](CSystem* s) { return s->GetRoot(); }},
        {"outdoor unit's empty branch", [](CSystem* s) { return static_cast<CParentDevice*>(s->GetRoot())->ChildAt(0); }},
        {"outdoor unit's pipe", [](CSystem* s) { return static_cast<CDevice*>(static_cast<CParentDevice*>(s->GetRoot())->PipeAt(0)); }},
        {"distribution outdoor unit", tidraRoot},
        {"distribution outdoor unit's attached part",
         [tidraRoot](CSystem* s) { return static_cast<COutDoorDeviceTidraNImpl*>(tidraRoot(s))->GetAttachedPart(); }},
        {"indoor unit", hung(17, "RONE-P36")},
        {"joint", hung(7, "TAV-J2")},
        {"header", hung(8, "")},
        {"cap", hung(23, "")},
        {"branch controller", hung(24, "")},
        {"single branch controller", hung(25, "")},
        {"sub branch controller", hung(26, "")},
        {"root branch", hung(44, "")},
        {"branch box", hung(48, "")},
        {"distribution pipe", hung(49, "")},
        {"water connection box", hung(89, "")},
        {"hybrid branch controller", hung(129, "")},
    };
    const struct {
        CRect rect;
        bool opens;
    } rects[] = {
        {CRect(-kLimit, -kLimit, kLimit, kLimit), true},
        {CRect(kLimit, kLimit, -kLimit, -kLimit), true},
        {CRect(-kLimit - 1, 0, 72, 16), false},
        {CRect(0, -kLimit - 1, 72, 16), false},
        {CRect(0, 0, kLimit + 1, 16), false},
        {CRect(0, 0, 72, kLimit + 1), false},
        {CRect(0, 0, INT_MAX, 16), false},
        {CRect(0, INT_MIN, 72, 16), false},
    };
    for (const auto& k : kinds) {
        for (const auto& r : rects) {
            const std::string what = std::string(k.what) + " at " + std::to_string(r.rect.left) + ","
                                     + std::to_string(r.rect.top) + "," + std::to_string(r.rect.right) + ","
                                     + std::to_string(r.rect.bottom);
            SCOPED_TRACE(what);
            ASSERT_EQ(m_doc->OnNewDocument(), 1);
            CSystem* s = Project().GetCurrentSystem();
            s->SetUlFlag(0);
            CDevice* d = k.device(s);
            ASSERT_NE(d, nullptr);
            d->m_rect = r.rect;
            const QByteArray bytes = Save();
            if (!r.opens) {
                ExpectRefused(bytes, what.c_str(), "a stored value is out of range");
                continue;
            }
            ASSERT_EQ(m_doc->OpenFromBytes(bytes, QStringLiteral("r.vdz")), 1) << m_doc->GetLastFileError().toStdString();
            // The relayout's measure (Project Property's OK, a switch, an edit).
            for (const auto& system : Project().m_systems)
                system->UpdateExtent();
            ASSERT_EQ(m_doc->OpenFromBytes(Save(), QStringLiteral("r.vdz")), 1) << m_doc->GetLastFileError().toStdString();
        }
    }
}

// The layout stacks a parent's branches one below the other; a branch below
// one that reaches the devices' limit stays within it, and so does its pipe
// (within the points' million), so the project saves and opens again.
TEST_F(HostileFileTest, ALayoutBelowADeviceAtTheLimitSavesAndOpensAgain)
{
    constexpr int kLimit = 999980;
    CSystem* s = Project().GetCurrentSystem();
    auto* joint = static_cast<CParentDevice*>(HangDevice(s->GetRoot(), 0, 7, QStringLiteral("TAV-J2")));
    ASSERT_EQ(joint->ChildCount(), 2);
    joint->ChildAt(0)->m_rect = CRect(300, 100, 372, kLimit);
    joint->ChildAt(1)->m_rect = CRect(300, 150, 372, 166);
    ASSERT_EQ(m_doc->OpenFromBytes(Save(), QStringLiteral("l.vdz")), 1) << m_doc->GetLastFileError().toStdString();
    s = Project().GetCurrentSystem();
    s->UpdateExtent();
    joint = static_cast<CParentDevice*>(static_cast<CParentDevice*>(s->GetRoot())->ChildAt(0));
    // Below the first branch at 999,980 + 32, held up to end at the limit.
    EXPECT_EQ(joint->ChildAt(1)->Rect(), CRect(300, kLimit - 16, 372, kLimit));
    // The pipe at 999,980 + 40, held at the points' bound.
    EXPECT_EQ(joint->PipeAt(1)->m_seg2.y1, 1000000);
    // The extent: the branches' bottom and the margin, the diagram's bound.
    EXPECT_EQ(s->GetExtent().bottom, 1000000);
    ASSERT_EQ(m_doc->OpenFromBytes(Save(), QStringLiteral("l.vdz")), 1) << m_doc->GetLastFileError().toStdString();
}

// The extent measured from the devices keeps within the bound the reader
// takes whatever a device holds, with no integer overflow.
TEST_F(HostileFileTest, TheExtentStaysWithinItsBoundWithoutOverflow)
{
    CSystem* s = Project().GetCurrentSystem();
    CDevice* slot = static_cast<CParentDevice*>(s->GetRoot())->ChildAt(0);
    const struct {
        CRect rect;
        CRect extent;
    } cases[] = {
        // A rectangle at the limit: its edge plus the margin is the bound.
        {CRect(0, 0, 999980, 999980), CRect(0, 0, 1000000, 1000000)},
        {CRect(0, 0, 999981, 72), CRect(0, 0, 1000000, 92)},
        {CRect(0, 0, INT_MAX, INT_MAX), CRect(0, 0, 1000000, 1000000)},
        {CRect(-2000000, -1000001, 72, 16), CRect(-1000000, -1000000, 92, 36)},
    };
    for (const auto& c : cases) {
        slot->m_rect = c.rect;
        s->UpdateExtent();
        EXPECT_EQ(s->GetExtent(), c.extent) << c.rect.right;
    }
}

// A reader that ends before the file does read it out of line somewhere:
// bytes left over refuse the file, and the document stays as it was.
TEST_F(HostileFileTest, BytesLeftOverRefuseTheFile)
{
    const QByteArray good = Save();
    KeepForFuzzing(QStringLiteral("bytes-left-over"), good + QByteArray(4, '\xFF'));
    ExpectRefused(good + QByteArray(4, '\xFF'), "four bytes more");
    ExpectRefused(good + QByteArray(1, '\0'), "one zero byte more");
    // On disk too; the file stays as it is.
    const QString path = m_dir.filePath(QStringLiteral("longer.vdz"));
    ASSERT_TRUE(WriteFile(path, good + "more"));
    m_ui.messages.clear();
    EXPECT_EQ(m_doc->OnOpenDocument(path), 0);
    EXPECT_EQ(m_ui.messages.size(), 1u);
    EXPECT_EQ(ReadFile(path), good + "more");
}

// A count of -1 is no count (the archive's own "no object" tag aside).
TEST_F(HostileFileTest, ACountOfMinusOneRefusesTheFile)
{
    // The root of the LAN tree: its printer word, no children, then its count
    // of controllers.
    m_doc->GetLanTree().GetRoot()->m_nUsePrinter = 0x5A5A5A5A;
    const QByteArray good = Save();
    const qsizetype at = good.indexOf(QByteArray(4, '\x5A'));
    ASSERT_GT(at, 0);
    QByteArray bad = good;
    bad.replace(at + 8, 4, QByteArray(4, '\xFF'));
    KeepForFuzzing(QStringLiteral("lan-controller-count-of-minus-one"), bad);
    ExpectRefused(bad, "a count of -1 controllers");
}

// Names longer than any dialog takes (40 characters) refuse the file, and
// the save never writes one: such files are made here by hand.
TEST_F(HostileFileTest, NamesLongerThanAnyDialogTakesRefuseTheFile)
{
    auto group = std::make_unique<CGroup>();
    CGroup* g = Project().AppendGroup(std::move(group));
    g->SetName(QString(40, QLatin1Char('g')));
    Project().SetName(QString(40, QLatin1Char('c')));
    const QByteArray longest = Save();
    // A text of 40 bytes has a one-byte length; 8 M characters the long form.
    const QByteArray group40 = QByteArray(1, '\x28') + QByteArray(40, 'g');
    const QByteArray control40 = QByteArray(1, '\x28') + QByteArray(40, 'c');
    ASSERT_EQ(longest.count(group40), 1);
    ASSERT_EQ(longest.count(control40), 1);
    QByteArray longGroup = longest;
    longGroup.replace(group40, QByteArray(1, '\x29') + QByteArray(41, 'g'));
    const quint32 huge = 8u << 20;
    QByteArray hugeName = longest;
    hugeName.replace(control40, QByteArray("\xFF\xFF\xFF", 3) + QByteArray(reinterpret_cast<const char*>(&huge), 4)
                                    + QByteArray(qsizetype(huge), 'c'));
    KeepForFuzzing(QStringLiteral("group-name-of-41"), longGroup);

    ExpectRefused(longGroup, "a group name of 41 characters", "longer than any");
    ExpectRefused(hugeName, "a control-system name of 8 M characters", "longer than any");
    ASSERT_EQ(m_doc->OpenFromBytes(longest, QStringLiteral("n.vdz")), 1);
    EXPECT_EQ(Project().GetName(), QString(40, QLatin1Char('c')));

    // What the reader refuses, the save refuses too, with its message, and
    // the file saved before stays whole.
    const QString path = m_dir.filePath(QStringLiteral("names.vdz"));
    struct Case {
        const char* what;
        std::function<void(bool)> lengthen;
    };
    CGroup* kept = Project().AppendGroup(std::make_unique<CGroup>());
    kept->SetName(QStringLiteral("g"));
    auto controller = std::make_unique<CSystemController>();
    CSystemController* c = controller.get();
    Project().AppendSystemController(std::move(controller));
    ASSERT_EQ(m_doc->OnSaveDocument(path), 1);
    const QByteArray before = ReadFile(path);
    const Case cases[] = {
        {"group", [&](bool on) { kept->SetName(QString(on ? 41 : 40, QLatin1Char('g'))); }},
        {"control system", [&](bool on) { Project().SetName(QString(on ? 41 : 40, QLatin1Char('c'))); }},
        {"system controller", [&](bool on) { c->m_strName = QString(on ? 41 : 40, QLatin1Char('s')); }},
    };
    for (const Case& k : cases) {
        k.lengthen(true);
        m_ui.messages.clear();
        EXPECT_EQ(m_doc->OnSaveDocument(path), 0) << k.what;
        ASSERT_EQ(m_ui.messages.size(), 1u) << k.what;
        EXPECT_TRUE(m_ui.messages[0].text.contains(QLatin1String("longer than any"))) << k.what;
        EXPECT_EQ(ReadFile(path), before) << k.what;
        k.lengthen(false);
    }
    ASSERT_EQ(m_doc->OnSaveDocument(path), 1);
    ASSERT_EQ(m_doc->OnOpenDocument(path), 1) << m_doc->GetLastFileError().toStdString();
}

// A 50 Hz project opens after a 60 Hz one, and a failed open puts back the
// filters of the project that stays.
TEST_F(HostileFileTest, OpeningDoesNotDependOnTheProjectOpenedBefore)
{
    LoadCatalogue(CatalogueText()
                      .Outdoor("K", "TAVK-P200", {{5, "60"}})
                      .Indoor("K", "RSIX-P36", 36, {{5, "60"}}));
    auto projectOf = [this](int hz, const char* model) {
        EXPECT_EQ(m_doc->OnNewDocument(), 1);
        m_doc->GetProjectProperty()->m_frequency = hz;
        m_doc->ApplyCatalogueFilters();
        for (const auto& s : Project().m_systems)
            s->SetUlFlag(0);
        BoxUnit(Project().GetCurrentSystem(), model);
        return Save();
    };
    const QByteArray fifty = projectOf(50, "RONE-P36");
    const QByteArray sixty = projectOf(60, "RSIX-P36");
    CDeviceSpecCatalogue* catalogue = m_app->GetDeviceSpecCatalogue();

    for (int round = 0; round < 2; ++round) {
        ASSERT_EQ(m_doc->OpenFromBytes(sixty, QStringLiteral("60.vdz")), 1) << m_doc->GetLastFileError().toStdString();
        EXPECT_EQ(catalogue->GetFrequency(), 60);
        ASSERT_EQ(m_doc->OpenFromBytes(fifty, QStringLiteral("50.vdz")), 1) << m_doc->GetLastFileError().toStdString();
        EXPECT_EQ(catalogue->GetFrequency(), 50);
        ASSERT_EQ(Project().GetCurrentSystem()->GetIndoorBoxCount(), 1);
        EXPECT_EQ(Project().GetCurrentSystem()->GetIndoorBoxUnit(0)->Attribute()->GetModelName(), QStringLiteral("RONE-P36"));
    }
    ASSERT_EQ(m_doc->OpenFromBytes(sixty, QStringLiteral("60.vdz")), 1);
    m_ui.messages.clear();
    EXPECT_EQ(m_doc->OpenFromBytes(fifty.left(fifty.size() - 9), QStringLiteral("cut.vdz")), 0);
    EXPECT_EQ(catalogue->GetFrequency(), 60);
    EXPECT_EQ(m_doc->GetProjectProperty()->m_frequency, 60);
}

// Edits stop at the depth a file can hold; a tree made deeper some other way
// is not saved, and the file on disk stays as it was.
TEST_F(HostileFileTest, TreesDeeperThanAFileCanHoldAreNeitherMadeNorSaved)
{
    CSystem* s = Project().GetCurrentSystem();
    CDevice* deepest = s->GetRoot();
    // Each joint's branches lie one level below it; the root is level 1.
    for (int level = 2; level < CSystem::kMaxTreeLevels; ++level)
        deepest = HangDevice(deepest, 0, 7, QStringLiteral("TAV-J2"));
    ASSERT_EQ(CSystem::TreeHeight(s->GetRoot()), CSystem::kMaxTreeLevels);
    const QByteArray deepestAllowed = Save();
    KeepForFuzzing(QStringLiteral("deepest-tree-a-file-holds"), deepestAllowed);

    CDevice* slot = static_cast<CParentDevice*>(deepest)->ChildAt(0);
    m_ui.messages.clear();
    s->InsertAbove(CreateDevice(s, deepest, 7, slot->Rect(), QStringLiteral("TAV-J2")), slot);
    ASSERT_EQ(m_ui.messages.size(), 1u);
    EXPECT_EQ(m_ui.messages[0].text, LoadQuorString(40040));
    EXPECT_EQ(static_cast<CParentDevice*>(deepest)->ChildAt(0), slot);
    m_ui.messages.clear();
    EXPECT_EQ(s->ReplaceDevice(CreateDevice(s, deepest, 7, slot->Rect(), QStringLiteral("TAV-J2")), slot, 0, 0), nullptr);
    EXPECT_EQ(m_ui.messages.size(), 1u);
    EXPECT_EQ(CSystem::TreeHeight(s->GetRoot()), CSystem::kMaxTreeLevels);

    // The deepest tree an edit can make saves and opens again.
    const QString path = m_dir.filePath(QStringLiteral("deep.vdz"));
    ASSERT_EQ(m_doc->OnSaveDocument(path), 1);
    ASSERT_EQ(ReadFile(path).mid(20), deepestAllowed.mid(20)); // all but the raised counter

    // Built past the edits' limit, the tree is refused by the save.
    for (int i = 0; i < 12; ++i)
        deepest = HangDevice(deepest, 0, 7, QStringLiteral("TAV-J2"));
    m_doc->SetModifiedFlag(1);
    m_ui.messages.clear();
    EXPECT_EQ(m_doc->OnSaveDocument(path), 0);
    ASSERT_EQ(m_ui.messages.size(), 1u);
    EXPECT_TRUE(m_ui.messages[0].text.contains(QLatin1String("nested too deeply"))) << m_ui.messages[0].text.toStdString();
    EXPECT_EQ(ReadFile(path).mid(20), deepestAllowed.mid(20));
    EXPECT_TRUE(m_doc->IsModified());

    ASSERT_EQ(m_doc->OnOpenDocument(path), 1) << m_doc->GetLastFileError().toStdString();
    EXPECT_EQ(CSystem::TreeHeight(Project().GetCurrentSystem()->GetRoot()), CSystem::kMaxTreeLevels);
}

#ifdef Q_OS_UNIX
TEST_F(HostileFileTest, OnlyRegularFilesOpenAndEachFailureSaysWhatHappened)
{
    // A FIFO would block the open for ever.
    const QString fifo = m_dir.filePath(QStringLiteral("pipe.vdz"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    appErrors.clear();
    appErrorDetails.clear();
    EXPECT_EQ(m_doc->OnOpenDocument(fifo), 0);
    EXPECT_EQ(appErrors, std::vector<int>{kAppErrorNotRegular});
    EXPECT_EQ(appErrorDetails, QStringList{fifo + QStringLiteral(": This is not a regular file (it is a pipe, a device or a socket). Choose a regular file.")});

    // A file in a folder that does not exist: the folder is what is missing.
    const QString lost = m_dir.filePath(QStringLiteral("gone/p.vdz"));
    appErrors.clear();
    appErrorDetails.clear();
    EXPECT_EQ(m_doc->OnOpenDocument(lost), 0);
    EXPECT_EQ(appErrors, std::vector<int>{kAppErrorNoFolder});
    EXPECT_EQ(appErrorDetails,
              QStringList{lost + QStringLiteral(": The folder does not exist. Choose an existing folder, or create it first.")});

    // A folder is a folder, opened or saved over.
    const QString folder = m_dir.filePath(QStringLiteral("folder.vdz"));
    ASSERT_TRUE(QDir().mkpath(folder));
    appErrors.clear();
    EXPECT_EQ(m_doc->OnOpenDocument(folder), 0);
    EXPECT_EQ(m_doc->OnSaveDocument(folder), 0);
    EXPECT_EQ(appErrors, (std::vector<int>{kAppErrorIsFolder, kAppErrorIsFolder}));

    // A file larger than any project is refused before it is read (sparse: no disk used).
    const QString big = m_dir.filePath(QStringLiteral("big.vdz"));
    {
        QFile f(big);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("VDZ7");
        ASSERT_TRUE(f.resize(project_file::kMaxFileBytes + 1));
    }
    m_ui.messages.clear();
    EXPECT_EQ(m_doc->OnOpenDocument(big), 0);
    ASSERT_EQ(m_ui.messages.size(), 1u);
    EXPECT_TRUE(m_ui.messages[0].text.contains(QLatin1String("larger than a project file can be")));
    EXPECT_EQ(m_doc->GetProjectCount(), 1);
}

// Saving over a FIFO would put the file in its place: refused, the FIFO stays.
TEST_F(HostileFileTest, SavingOverAFifoIsRefused)
{
    const QString fifo = m_dir.filePath(QStringLiteral("pipe.vdz"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    m_doc->SetModifiedFlag(1);
    appErrors.clear();
    appErrorDetails.clear();
    EXPECT_EQ(m_doc->OnSaveDocument(fifo), 0);
    EXPECT_EQ(appErrors, std::vector<int>{kAppErrorNotRegular});
    EXPECT_EQ(appErrorDetails, QStringList{fifo + QStringLiteral(": This is not a regular file (it is a pipe, a device or a socket). Choose a regular file.")});
    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(fifo).constData(), &st), 0);
    EXPECT_TRUE(S_ISFIFO(st.st_mode));
    EXPECT_TRUE(m_doc->IsModified());
    // A link to a regular file is followed and the file written.
    const QString target = m_dir.filePath(QStringLiteral("target.vdz"));
    const QString link = m_dir.filePath(QStringLiteral("link.vdz"));
    ASSERT_TRUE(WriteFile(target, "old"));
    ASSERT_TRUE(QFile::link(target, link));
    EXPECT_EQ(m_doc->OnSaveDocument(link), 1);
    EXPECT_TRUE(QFileInfo(link).isSymLink());
    EXPECT_NE(ReadFile(target), QByteArray("old"));
}

// Under a file-size limit the write fails and is reported; the old file stays.
TEST_F(HostileFileTest, AFileSizeLimitFailsTheSaveAndKeepsTheOldFile)
{
    const QString path = m_dir.filePath(QStringLiteral("limited.vdz"));
    ASSERT_TRUE(WriteFile(path, QByteArray("old contents")));
    rlimit saved {};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
    rlimit small = saved;
    small.rlim_cur = 64;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    m_doc->SetModifiedFlag(1);
    m_ui.messages.clear();
    const int result = m_doc->OnSaveDocument(path);
    ::setrlimit(RLIMIT_FSIZE, &saved);
    EXPECT_EQ(result, 0);
    ASSERT_EQ(m_ui.messages.size(), 1u);
    EXPECT_TRUE(m_ui.messages[0].text.endsWith(QLatin1String(": The file is larger than the disk or the system allows.")))
        << m_ui.messages[0].text.toStdString();
    EXPECT_EQ(ReadFile(path), QByteArray("old contents"));
    EXPECT_TRUE(m_doc->IsModified());
}

// A full disk is told as such, whichever way the write reports it.
TEST(ProjectSaveFailure, AFullDiskIsNamed)
{
    const QString path = QStringLiteral("/dev/full");
    QFile full(path);
    if (!full.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        GTEST_SKIP() << "no /dev/full here";
    EXPECT_EQ(full.write(QByteArray(4096, 'x')), -1);
    EXPECT_EQ(full.error(), QFileDevice::ResourceError); // how the save tells a full disk
    EXPECT_TRUE(project_file::SaveFailureText(QFileDevice::ResourceError, 0, QStringLiteral("p.vdz")).contains(LoadQuorString(40028)));
    EXPECT_TRUE(project_file::SaveFailureText(QFileDevice::WriteError, ENOSPC, QStringLiteral("p.vdz")).contains(LoadQuorString(40028)));
    EXPECT_FALSE(project_file::SaveFailureText(QFileDevice::WriteError, EACCES, QStringLiteral("p.vdz")).contains(LoadQuorString(40028)));
}
#endif

// A length, a temperature or a capacity that is not a finite number, or a
// value its field cannot hold, refuses the file as a damaged one: none reaches
// a report, a diagram label or an export.
TEST_F(HostileFileTest, AStoredValueItsFieldCannotHoldRefusesTheFile)
{
    CSystem* s = Project().GetCurrentSystem();
    CIndoorDevice* unit = BoxUnit(s, "RONE-P36");
    auto* indoor = static_cast<CIndoorAttribute*>(unit->GetAttribute());
    auto* outdoor = static_cast<COutDoorAttribute*>(s->GetRoot()->GetAttribute());
    CDeviceAttribute* joint = HangDevice(s->GetRoot(), 0, 7, QStringLiteral("TAV-J2"))->GetAttribute();
    CDesignCondition* design = m_doc->GetDesignCondition();
    CHeightCondition& heights = s->GetHeightCondition();
    CRoom* room = m_doc->AppendRoom(std::make_unique<CRoom>());
    room->m_strName = QStringLiteral("Hall");

    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    enum Kind { length, temperature, capacity };
    const struct {
        const char* what;
        double* value;
        Kind kind;
    } fields[] = {
        {"the outdoor unit's pipe length", &outdoor->m_dPipeLength, length},
        {"a pipe length between outdoor units", &outdoor->m_dPipeLength3, length},
        {"the oil balance pipe length", &outdoor->m_dOilBalanceLength, length},
        {"an indoor unit's pipe length", &indoor->m_dPipeLength, length},
        {"an indoor unit's joint pipe length", &indoor->m_dJointPipeLength, length},
        {"a joint's pipe length", &joint->m_dPipeLength, length},
        {"the outdoor unit's height", &heights.m_outdoor, length},
        {"an indoor unit's dry bulb", &indoor->m_dIndoorCoolingDryBulb, temperature},
        {"the outdoor unit's inlet water", &outdoor->m_dHeatingInletWater, temperature},
        {"the design dry bulb", &design->m_coolIndoorDb, temperature},
        {"a room's dry bulb", &room->m_dCoolingDryBulb, temperature},
        {"an indoor unit's capacity", &indoor->m_dCoolingCapacity, capacity},
        {"the outdoor unit's heating capacity", &outdoor->m_dHeatingCapacity, capacity},
        {"an indoor unit's required load", &indoor->m_dRequiredCooling, capacity},
        {"a room's cooling load", &room->m_dCoolingTotal, capacity},
        {"the outdoor unit's water flow", &outdoor->m_dWaterFlow, capacity},
        {"the connection factor, cooling", &s->GetRevision().m_stored[0], capacity},
        {"the connection factor, heating", &s->GetRevision().m_stored[1], capacity},
        {"the temperature factor, cooling", &s->GetRevision().m_stored[2], capacity},
        {"the temperature factor, heating", &s->GetRevision().m_stored[3], capacity},
        {"the pipe factor, cooling", &s->GetRevision().m_stored[4], capacity},
        {"the pipe factor, heating", &s->GetRevision().m_stored[5], capacity},
        {"the K factor", &s->GetRevision().m_stored[6], capacity},
    };
    const struct {
        double value;
        const char* words;
        bool lengthOnly;
    } values[] = {
        {nan, "a stored value is not a number", false},
        // An infinity is a number, one no field holds.
        {inf, "a stored value is out of range", false},
        {-inf, "a stored value is out of range", false},
        {1e308, "a stored value is out of range", false},
        {-1e308, "a stored value is out of range", false},
        {-50.0, "a stored value is out of range", true},
        {-0.1, "a stored value is out of range", true},
        {1000.0, "a stored value is out of range", true},
    };
    for (const auto& f : fields) {
        for (const auto& v : values) {
            if (v.lengthOnly && f.kind != length)
                continue;
            const double kept = *f.value;
            *f.value = v.value;
            const QByteArray damaged = Save();
            *f.value = kept;
            const std::string what = std::string(f.what) + " = " + std::to_string(v.value);
            ExpectRefused(damaged, what.c_str(), v.words);
            // A file that opened took the objects the table points at.
            if (HasFatalFailure())
                return;
            if (!m_ui.messages.empty()) {
                EXPECT_TRUE(m_ui.messages[0].text.startsWith(QStringLiteral("The project file cannot be read.")))
                    << m_ui.messages[0].text.toStdString();
            }
        }
    }
    // The bends of a pipe: typed with two digits, never below zero.
    for (const std::int32_t bends : {-1, 100, INT_MIN}) {
        const std::int32_t kept = indoor->m_nBends;
        indoor->m_nBends = bends;
        const QByteArray damaged = Save();
        indoor->m_nBends = kept;
        ExpectRefused(damaged, "an indoor unit's bends", "a stored value is out of range");
    }
    // What the edits take at their ends still opens: zero, the longest
    // length and height, the coldest and warmest temperatures typed.
    for (double* length : {&outdoor->m_dPipeLength, &indoor->m_dPipeLength, &joint->m_dPipeLength, &heights.m_outdoor})
        *length = 999.9;
    indoor->m_nBends = 99;
    // With temperatures per unit the project's design edits take any value
    // typed; a unit's own are held to its panel's (below).
    design->m_perUnitTemperatures = 1;
    design->m_heatOutdoorDb = -999.9;
    indoor->m_dIndoorCoolingDryBulb = 35.0;
    room->m_dCoolingTotal = 999999999.0;
    // The room input keeps a load typed in kW in BTU/h too: 999,999,999 x 3,412.
    room->m_dCoolingTotalBtu = 3411999996588.0;
    indoor->m_dRequiredSensible = -0.0;
    EXPECT_EQ(m_doc->OpenFromBytes(Save(), QStringLiteral("ok.vdz")), 1) << m_doc->GetLastFileError().toStdString();
}

// The project's mains frequency picks the catalogue and is written into the
// exports: a file holds 50 or 60, what the property dialog offers.
TEST_F(HostileFileTest, AFrequencyOtherThanFiftyOrSixtyRefusesTheFile)
{
    CProjectProperty* property = m_doc->GetProjectProperty();
    for (const int hz : {0, 55, -50, 600, INT_MIN}) {
        property->m_frequency = hz;
        const QByteArray damaged = Save();
        property->m_frequency = 50;
        const std::string what = "frequency " + std::to_string(hz);
        ExpectRefused(damaged, what.c_str(), "a stored value is out of range");
    }
    for (const int hz : {50, 60}) {
        property->m_frequency = hz;
        const QByteArray bytes = Save();
        ASSERT_EQ(m_doc->OpenFromBytes(bytes, QStringLiteral("ok.vdz")), 1) << m_doc->GetLastFileError().toStdString();
        EXPECT_EQ(m_doc->GetProjectProperty()->m_frequency, hz);
        property = m_doc->GetProjectProperty();
    }
}

// What the edits and imports refuse, the reader refuses too: a humidity
// beyond 0..100, a design temperature beyond the range its edit checks (with
// one decimal), a wet bulb above its dry bulb, a room load below zero, a water
// flow no unit has, a refrigerant the property dialog does not offer. The
// ends the edits take open.
TEST_F(HostileFileTest, AValueItsEditRefusesRefusesTheFile)
{
    m_doc->AppendRoom(std::make_unique<CRoom>())->m_strName = QStringLiteral("Hall");
    // The records of the project open now: a file that opened replaced them.
    CIndoorAttribute* indoor = nullptr;
    CDesignCondition* design = nullptr;
    CProjectProperty* property = nullptr;
    CRoom* room = nullptr;
    const double inf = std::numeric_limits<double>::infinity();
    auto perUnit = [&] { design->m_perUnitTemperatures = 1; };
    auto outdoor = [&] { return static_cast<COutDoorAttribute*>(Project().GetCurrentSystem()->GetRoot()->GetAttribute()); };
    auto pipe = [&] { return static_cast<CParentDevice*>(Project().GetCurrentSystem()->GetRoot())->PipeAt(0); };
    auto current = [&] { return Project().GetCurrentSystem(); };
    auto attribute = [&] { return current()->GetRoot()->GetAttribute(); };
    using Change = std::function<void()>;
    struct Case {
        const char* what;
        Change change;
        bool opens;
    };
    std::vector<Case> cases = {
        // Humidities: whole percents 0..100.
        {"design indoor humidity 0", [&] { design->m_coolIndoorRh = 0; }, true},
        {"design indoor humidity 100", [&] { design->m_coolIndoorRh = 100; }, true},
        {"design indoor humidity -1", [&] { design->m_coolIndoorRh = -1; }, false},
        {"design indoor humidity 101", [&] { design->m_coolIndoorRh = 101; }, false},
        {"design outdoor cooling humidity INT_MIN", [&] { design->m_coolOutdoorRh = INT_MIN; }, false},
        {"design outdoor heating humidity INT_MAX", [&] { design->m_heatOutdoorRh = INT_MAX; }, false},
        {"design outdoor heating humidity 101", [&] { design->m_heatOutdoorRh = 101; }, false},
        {"room humidity 100", [&] { room->m_nCoolingHumidity = 100; }, true},
        {"room humidity 101", [&] { room->m_nCoolingHumidity = 101; }, false},
        {"room humidity -1", [&] { room->m_nCoolingHumidity = -1; }, false},
        {"room humidity INT_MIN", [&] { room->m_nCoolingHumidity = INT_MIN; }, false},
        // Design temperatures, degrees C: indoor cooling dry bulb 15..35,
        // wet bulb 15..24; outdoor cooling dry bulb -10..52; indoor heating
        // 15..27; outdoor heating dry bulb -25..43, wet bulb -25..15.6.
        {"cooling indoor dry bulb 35.0", [&] { design->m_coolIndoorDb = 35.0; }, true},
        {"cooling indoor dry bulb 35.1", [&] { design->m_coolIndoorDb = 35.1; }, false},
        {"cooling indoor dry bulb 999", [&] { design->m_coolIndoorDb = 999.0; }, false},
        {"cooling indoor dry bulb -999", [&] { design->m_coolIndoorDb = -999.0; }, false},
        {"cooling indoor 15.0 / 15.0", [&] { design->m_coolIndoorDb = design->m_coolIndoorWb = 15.0; }, true},
        {"cooling indoor 14.9 / 14.9", [&] { design->m_coolIndoorDb = design->m_coolIndoorWb = 14.9; }, false},
        {"cooling indoor wet bulb 24.0", [&] { design->m_coolIndoorWb = 24.0; }, true},
        {"cooling indoor wet bulb 24.1", [&] { design->m_coolIndoorWb = 24.1; }, false},
        {"cooling outdoor dry bulb 52.0", [&] { design->m_coolOutdoorDb = 52.0; }, true},
        {"cooling outdoor dry bulb 52.1", [&] { design->m_coolOutdoorDb = 52.1; }, false},
        {"cooling outdoor -10.0 / -10.0", [&] { design->m_coolOutdoorDb = design->m_coolOutdoorWb = -10.0; }, true},
        {"cooling outdoor -10.1 / -10.1", [&] { design->m_coolOutdoorDb = design->m_coolOutdoorWb = -10.1; }, false},
        {"heating indoor dry bulb 27.0", [&] { design->m_heatIndoorDb = 27.0; }, true},
        {"heating indoor dry bulb 27.1", [&] { design->m_heatIndoorDb = 27.1; }, false},
        {"heating indoor dry bulb 14.9", [&] { design->m_heatIndoorDb = 14.9; }, false},
        {"heating outdoor dry bulb 43.0", [&] { design->m_heatOutdoorDb = 43.0; }, true},
        {"heating outdoor dry bulb 43.1", [&] { design->m_heatOutdoorDb = 43.1; }, false},
        {"heating outdoor -25.0 / -25.0", [&] { design->m_heatOutdoorDb = design->m_heatOutdoorWb = -25.0; }, true},
        {"heating outdoor -25.1 / -25.1", [&] { design->m_heatOutdoorDb = design->m_heatOutdoorWb = -25.1; }, false},
        {"heating outdoor 20.0 / 15.6", [&] { design->m_heatOutdoorDb = 20.0, design->m_heatOutdoorWb = 15.6; }, true},
        {"heating outdoor 20.0 / 15.7", [&] { design->m_heatOutdoorDb = 20.0, design->m_heatOutdoorWb = 15.7; }, false},
        // A wet bulb at its dry bulb, and a tenth above.
        {"cooling indoor 20.0 / 20.0", [&] { design->m_coolIndoorDb = 20.0, design->m_coolIndoorWb = 20.0; }, true},
        {"cooling indoor 20.0 / 20.1", [&] { design->m_coolIndoorDb = 20.0, design->m_coolIndoorWb = 20.1; }, false},
        {"cooling outdoor 30.0 / 30.1", [&] { design->m_coolOutdoorDb = 30.0, design->m_coolOutdoorWb = 30.1; }, false},
        {"heating outdoor 5.0 / 5.1", [&] { design->m_heatOutdoorDb = 5.0, design->m_heatOutdoorWb = 5.1; }, false},
        // With temperatures per unit the project's design edits check nothing.
        {"per unit, cooling indoor dry bulb 999",
         [&] { design->m_perUnitTemperatures = 1, design->m_coolIndoorDb = 999.0; }, true},
        // A unit's own air, in every mode, as its Design Condition panel
        // takes it: indoor air 15..35 / 15..24, heating 15..27; a fresh-air
        // unit's outdoor air -10..52 / 10..35, heating -25..43 / -25..15.6;
        // no wet bulb above its dry bulb.
        {"per unit, a unit's dry bulb 35.0", [&] { perUnit(), indoor->m_dIndoorCoolingDryBulb = 35.0; }, true},
        {"per unit, a unit's dry bulb 35.1", [&] { perUnit(), indoor->m_dIndoorCoolingDryBulb = 35.1; }, false},
        {"per unit, a unit's dry bulb 999", [&] { perUnit(), indoor->m_dIndoorCoolingDryBulb = 999.0; }, false},
        {"a unit's dry bulb 999", [&] { indoor->m_dIndoorCoolingDryBulb = 999.0; }, false},
        {"per unit, a unit's 15.0 / 15.0",
         [&] { perUnit(), indoor->m_dIndoorCoolingDryBulb = indoor->m_dIndoorCoolingWetBulb = 15.0; }, true},
        {"per unit, a unit's 14.9 / 14.9",
         [&] { perUnit(), indoor->m_dIndoorCoolingDryBulb = indoor->m_dIndoorCoolingWetBulb = 14.9; }, false},
        {"per unit, a unit's wet bulb 24.1", [&] { perUnit(), indoor->m_dIndoorCoolingWetBulb = 24.1; }, false},
        {"per unit, a unit's 20.0 / 20.0",
         [&] { perUnit(), indoor->m_dIndoorCoolingDryBulb = 20.0, indoor->m_dIndoorCoolingWetBulb = 20.0; }, true},
        {"per unit, a unit's 20.0 / 20.1",
         [&] { perUnit(), indoor->m_dIndoorCoolingDryBulb = 20.0, indoor->m_dIndoorCoolingWetBulb = 20.1; }, false},
        {"per unit, a unit's heating 27.0", [&] { perUnit(), indoor->m_dIndoorHeatingDryBulb = 27.0; }, true},
        {"per unit, a unit's heating 27.1", [&] { perUnit(), indoor->m_dIndoorHeatingDryBulb = 27.1; }, false},
        {"per unit, a unit's heating -999", [&] { perUnit(), indoor->m_dIndoorHeatingDryBulb = -999.0; }, false},
        {"per unit, fresh air 52.0", [&] { perUnit(), indoor->m_dOutdoorCoolingDryBulb = 52.0; }, true},
        {"per unit, fresh air 52.1", [&] { perUnit(), indoor->m_dOutdoorCoolingDryBulb = 52.1; }, false},
        {"per unit, fresh air 30.0 / 30.1",
         [&] { perUnit(), indoor->m_dOutdoorCoolingDryBulb = 30.0, indoor->m_dOutdoorCoolingWetBulb = 30.1; }, false},
        {"per unit, fresh air heating -25.0 / -25.0",
         [&] { perUnit(), indoor->m_dOutdoorHeatingDryBulb = indoor->m_dOutdoorHeatingWetBulb = -25.0; }, true},
        {"per unit, fresh air heating -25.1 / -25.1",
         [&] { perUnit(), indoor->m_dOutdoorHeatingDryBulb = indoor->m_dOutdoorHeatingWetBulb = -25.1; }, false},
        {"per unit, fresh air heating 20.0 / 15.7",
         [&] { perUnit(), indoor->m_dOutdoorHeatingDryBulb = 20.0, indoor->m_dOutdoorHeatingWetBulb = 15.7; }, false},
        // A unit's inlet water: unset, or -5..70 (the project's coldest, a booster's warmest).
        {"inlet water unset", [&] { indoor->m_dCoolingInletWater = -1.0; }, true},
        {"inlet water -5.0", [&] { indoor->m_dCoolingInletWater = -5.0; }, true},
        {"inlet water -5.1", [&] { indoor->m_dCoolingInletWater = -5.1; }, false},
        {"inlet water 70.0", [&] { indoor->m_dHeatingInletWater = 70.0; }, true},
        {"inlet water 70.1", [&] { indoor->m_dHeatingInletWater = 70.1; }, false},
        {"inlet water -273.2", [&] { indoor->m_dHeatingInletWater = -273.2; }, false},
        // A room's own air, as its Single Input and the room file take it.
        {"per unit, room dry bulb 35.0", [&] { perUnit(), room->m_dCoolingDryBulb = 35.0; }, true},
        {"per unit, room dry bulb 35.1", [&] { perUnit(), room->m_dCoolingDryBulb = 35.1; }, false},
        {"per unit, room dry bulb 999", [&] { perUnit(), room->m_dCoolingDryBulb = 999.0; }, false},
        {"per unit, room heating -999", [&] { perUnit(), room->m_dHeatingDryBulb = -999.0; }, false},
        {"per unit, room heating 15.0", [&] { perUnit(), room->m_dHeatingDryBulb = 15.0; }, true},
        {"per unit, room heating 14.9", [&] { perUnit(), room->m_dHeatingDryBulb = 14.9; }, false},
        {"per unit, room 27.0 / 24.0", [&] { perUnit(), room->m_dCoolingWetBulb = 24.0; }, true},
        {"per unit, room 20.0 / 20.1",
         [&] { perUnit(), room->m_dCoolingDryBulb = 20.0, room->m_dCoolingWetBulb = 20.1; }, false},
        {"room dry bulb -1", [&] { room->m_dCoolingDryBulb = -1.0; }, false},
        // Pipe sizes: 0 (chosen by the sizing) to 999.99 mm.
        {"liquid size 0", [&] { outdoor()->m_dLiquidSize = 0.0; }, true},
        {"liquid size 999.99", [&] { outdoor()->m_dLiquidSize = 999.99; }, true},
        {"liquid size 1000", [&] { outdoor()->m_dLiquidSize = 1000.0; }, false},
        {"liquid size 1e308", [&] { outdoor()->m_dLiquidSize = 1e308; }, false},
        {"liquid size -0.01", [&] { outdoor()->m_dLiquidSize = -0.01; }, false},
        {"a unit's gas size 1000", [&] { indoor->m_dGasSize = 1000.0; }, false},
        {"a unit's third size 1e308", [&] { indoor->m_dThirdSize = 1e308; }, false},
        {"the outdoor circuit's gas size 1000", [&] { outdoor()->m_dCircuitGasSize = 1000.0; }, false},
        // The pipes' drawing: a million either way.
        {"pipe point 1000000", [&] { pipe()->m_seg1.x2 = 1000000; }, true},
        {"pipe point -1000000", [&] { pipe()->m_seg2.y1 = -1000000; }, true},
        {"pipe point 1000001", [&] { pipe()->m_seg1.x2 = 1000001; }, false},
        {"pipe point -1000001", [&] { pipe()->m_seg2.y1 = -1000001; }, false},
        {"pipe point INT_MIN", [&] { pipe()->m_seg1.y2 = INT_MIN; }, false},
        // Room loads are typed and imported without a sign.
        {"room cooling load 0", [&] { room->m_dCoolingTotal = 0.0; }, true},
        {"room cooling load -0.1", [&] { room->m_dCoolingTotal = -0.1; }, false},
        {"room cooling load -50", [&] { room->m_dCoolingTotal = -50.0; }, false},
        {"room sensible load -1000.1", [&] { room->m_dCoolingSensible = -1000.1; }, false},
        {"room heating load -1", [&] { room->m_dHeating = -1.0; }, false},
        {"room heating load in BTU/h -1", [&] { room->m_dHeatingBtu = -1.0; }, false},
        // Water flows: unset (-1) or a flow of at most nine digits.
        {"water flow unset", [&] { indoor->m_dCoolingWaterFlow = -1.0; }, true},
        {"water flow 0", [&] { indoor->m_dCoolingWaterFlow = 0.0; }, true},
        {"water flow 1e9", [&] { indoor->m_dHeatingWaterFlow = 1e9; }, true},
        {"water flow 1.1e9", [&] { indoor->m_dHeatingWaterFlow = 1.1e9; }, false},
        {"water flow -0.5", [&] { indoor->m_dCoolingWaterFlow = -0.5; }, false},
        {"water flow infinite", [&] { indoor->m_dCoolingWaterFlow = inf; }, false},
        {"water flow 1e308", [&] { indoor->m_dHeatingWaterFlow = 1e308; }, false},
        {"water flow -1e308", [&] { indoor->m_dHeatingWaterFlow = -1e308; }, false},
        // The outdoor unit's water flow, held as an indoor unit's.
        {"the outdoor unit's water flow unset", [&] { outdoor()->m_dWaterFlow = -1.0; }, true},
        {"the outdoor unit's water flow 1e9", [&] { outdoor()->m_dWaterFlow = 1e9; }, true},
        {"the outdoor unit's water flow 1.1e9", [&] { outdoor()->m_dWaterFlow = 1.1e9; }, false},
        {"the outdoor unit's water flow -0.5", [&] { outdoor()->m_dWaterFlow = -0.5; }, false},
        {"the outdoor unit's water flow 1e308", [&] { outdoor()->m_dWaterFlow = 1e308; }, false},
        {"the outdoor unit's water flow -1e308", [&] { outdoor()->m_dWaterFlow = -1e308; }, false},
        // The refrigerant: 3 (current) or 0 (older).
        {"refrigerant 3", [&] { property->m_refrigerant = 3; }, true},
        {"refrigerant -1", [&] { property->m_refrigerant = -1; }, false},
        {"refrigerant 1", [&] { property->m_refrigerant = 1; }, false},
        {"refrigerant 4", [&] { property->m_refrigerant = 4; }, false},
        {"refrigerant 100", [&] { property->m_refrigerant = 100; }, false},
        {"refrigerant INT_MIN", [&] { property->m_refrigerant = INT_MIN; }, false},
        {"refrigerant INT_MAX", [&] { property->m_refrigerant = INT_MAX; }, false},
        // The outdoor unit's own design values, in every mode, as its dialog
        // takes them: cooling dry bulb -10..52, heating dry bulb -25..43,
        // heating wet bulb -25..15.6 and not above its dry bulb, inlet water
        // -5..45; the cooling wet bulb, which no edit of the unit changes,
        // as the project's outdoor wet bulb 10..35.
        {"per unit, the outdoor unit's cooling dry bulb 52.0", [&] { perUnit(), outdoor()->m_dCoolingDryBulb = 52.0; }, true},
        {"per unit, the outdoor unit's cooling dry bulb 52.1", [&] { perUnit(), outdoor()->m_dCoolingDryBulb = 52.1; }, false},
        {"per unit, the outdoor unit's cooling dry bulb 999", [&] { perUnit(), outdoor()->m_dCoolingDryBulb = 999.0; }, false},
        {"per unit, the outdoor unit's cooling dry bulb -10.0", [&] { perUnit(), outdoor()->m_dCoolingDryBulb = -10.0; }, true},
        {"per unit, the outdoor unit's cooling dry bulb -10.1", [&] { perUnit(), outdoor()->m_dCoolingDryBulb = -10.1; }, false},
        {"the outdoor unit's cooling dry bulb 999", [&] { outdoor()->m_dCoolingDryBulb = 999.0; }, false},
        {"per unit, the outdoor unit's cooling wet bulb 35.0", [&] { perUnit(), outdoor()->m_dCoolingWetBulb = 35.0; }, true},
        {"per unit, the outdoor unit's cooling wet bulb 35.1", [&] { perUnit(), outdoor()->m_dCoolingWetBulb = 35.1; }, false},
        {"per unit, the outdoor unit's cooling wet bulb 10.0", [&] { perUnit(), outdoor()->m_dCoolingWetBulb = 10.0; }, true},
        {"per unit, the outdoor unit's cooling wet bulb 9.9", [&] { perUnit(), outdoor()->m_dCoolingWetBulb = 9.9; }, false},
        {"per unit, the outdoor unit's heating dry bulb 43.0", [&] { perUnit(), outdoor()->m_dHeatingDryBulb = 43.0; }, true},
        {"per unit, the outdoor unit's heating dry bulb 43.1", [&] { perUnit(), outdoor()->m_dHeatingDryBulb = 43.1; }, false},
        {"per unit, the outdoor unit's heating -25.0 / -25.0",
         [&] { perUnit(), outdoor()->m_dHeatingDryBulb = outdoor()->m_dHeatingWetBulb = -25.0; }, true},
        {"per unit, the outdoor unit's heating dry bulb -25.1 / -25.1",
         [&] { perUnit(), outdoor()->m_dHeatingDryBulb = outdoor()->m_dHeatingWetBulb = -25.1; }, false},
        {"per unit, the outdoor unit's heating wet bulb -25.1", [&] { perUnit(), outdoor()->m_dHeatingWetBulb = -25.1; }, false},
        {"per unit, the outdoor unit's heating 20.0 / 15.6",
         [&] { perUnit(), outdoor()->m_dHeatingDryBulb = 20.0, outdoor()->m_dHeatingWetBulb = 15.6; }, true},
        {"per unit, the outdoor unit's heating 20.0 / 15.7",
         [&] { perUnit(), outdoor()->m_dHeatingDryBulb = 20.0, outdoor()->m_dHeatingWetBulb = 15.7; }, false},
        {"per unit, the outdoor unit's heating 5.0 / 5.1",
         [&] { perUnit(), outdoor()->m_dHeatingDryBulb = 5.0, outdoor()->m_dHeatingWetBulb = 5.1; }, false},
        {"the outdoor unit's inlet water -5.0 / 45.0",
         [&] { outdoor()->m_dCoolingInletWater = -5.0, outdoor()->m_dHeatingInletWater = 45.0; }, true},
        {"the outdoor unit's cooling inlet water -5.1", [&] { outdoor()->m_dCoolingInletWater = -5.1; }, false},
        {"the outdoor unit's heating inlet water 45.1", [&] { outdoor()->m_dHeatingInletWater = 45.1; }, false},
        // The spare number of an attribute, stored among the capacities: 10^9 either way.
        {"the outdoor unit's spare number 1e308", [&] { attribute()->m_dSpare = 1e308; }, false},
        {"the outdoor unit's spare number -1e308", [&] { attribute()->m_dSpare = -1e308; }, false},
        {"a unit's spare number 1e9", [&] { indoor->m_dSpare = 1e9; }, true},
        {"a unit's spare number -1e9", [&] { indoor->m_dSpare = -1e9; }, true},
        {"a unit's spare number 1.1e9", [&] { indoor->m_dSpare = 1.1e9; }, false},
        {"a unit's spare number -1.1e9", [&] { indoor->m_dSpare = -1.1e9; }, false},
        // A unit's required loads, as the load list gives them: 0..10^9.
        {"a unit's required loads 0 / 999999999",
         [&] { indoor->m_dRequiredCooling = 0.0, indoor->m_dRequiredSensible = 999999999.0; }, true},
        {"a unit's required cooling -0.1", [&] { indoor->m_dRequiredCooling = -0.1; }, false},
        {"a unit's required sensible -1000.1", [&] { indoor->m_dRequiredSensible = -1000.1; }, false},
        {"a unit's required cooling 1.1e9", [&] { indoor->m_dRequiredCooling = 1.1e9; }, false},
        // The system's diagram extent: within the diagram's million either way.
        {"extent a million either way",
         [&] { current()->SetExtent(CRect(-1000000, -1000000, 1000000, 1000000)); }, true},
        {"extent left -1000001", [&] { current()->SetExtent(CRect(-1000001, 0, 1, 1)); }, false},
        {"extent top -1000001", [&] { current()->SetExtent(CRect(0, -1000001, 1, 1)); }, false},
        {"extent right 1000001", [&] { current()->SetExtent(CRect(0, 0, 1000001, 1)); }, false},
        {"extent bottom 1000001", [&] { current()->SetExtent(CRect(0, 0, 1, 1000001)); }, false},
        {"extent -2000000000 / 2000000000", [&] { current()->SetExtent(CRect(-2000000000, 0, 2000000000, 1)); }, false},
        {"extent bottom INT_MIN", [&] { current()->SetExtent(CRect(0, 0, 1, INT_MIN)); }, false},
        // The older refrigerant's catalogue has no model of the box: last, and without the unit.
        {"refrigerant 0",
         [&] {
             property->m_refrigerant = 0;
             Project().GetCurrentSystem()->GetIndoorBox().clear();
         },
         true},
    };
    // The system's switches and flags: 0 or 1; the network flag and the
    // auto-select request also -1 (unset). Each at its limits and one past.
    struct Switch {
        const char* name;
        int (CSystem::*get)() const;
        void (CSystem::*set)(int);
        int low;
    };
    static const Switch switches[] = {
        {"auto piping", &CSystem::GetAutoPiping, &CSystem::SetAutoPiping, 0},
        {"auto piping pending", &CSystem::GetAutoPipingPending, &CSystem::SetAutoPipingPending, 0},
        {"network", &CSystem::GetNetworkFlag, &CSystem::SetNetworkFlag, -1},
        {"show addresses", &CSystem::GetShowAddresses, &CSystem::SetShowAddresses, 0},
        {"show group", &CSystem::GetShowGroup, &CSystem::SetShowGroup, 0},
        {"series confirmed", &CSystem::GetSeriesConfirmed, &CSystem::SetSeriesConfirmed, 0},
        {"show unit name", &CSystem::GetShowUnitName, &CSystem::SetShowUnitName, 0},
        {"show unit description", &CSystem::GetShowUnitDescription, &CSystem::SetShowUnitDescription, 0},
        {"show pipe length", &CSystem::GetShowPipeLength, &CSystem::SetShowPipeLength, 0},
        {"show pipe size", &CSystem::GetShowPipeSize, &CSystem::SetShowPipeSize, 0},
        {"show capacity cooling", &CSystem::GetShowCapacityCooling, &CSystem::SetShowCapacityCooling, 0},
        {"show capacity heating", &CSystem::GetShowCapacityHeating, &CSystem::SetShowCapacityHeating, 0},
        {"auto-select request", &CSystem::GetAutoSelectRequest, &CSystem::SetAutoSelectRequest, -1},
        {"layout", &CSystem::GetLayoutFlag, &CSystem::SetLayoutFlag, 0},
        {"fresh air", &CSystem::GetFreshAirFlag, &CSystem::SetFreshAirFlag, 0},
    };
    // The system's correction factors: within the nine digits of a capacity
    // either way. Each at both limits and one step past.
    static const char* const factors[] = {"connection cooling", "connection heating", "temperature cooling",
                                          "temperature heating", "pipe cooling", "pipe heating", "K"};
    std::vector<std::string> factorNames;
    factorNames.reserve(std::size(factors) * 4);
    for (int i = 0; i < CRevision::kCount; ++i) {
        for (const double v : {1e9, -1e9, 1.000000001e9, -1.000000001e9}) {
            factorNames.push_back(std::string("correction factor ") + factors[i] + " " + std::to_string(v));
            cases.push_back({factorNames.back().c_str(), [&current, i, v] { current()->GetRevision().m_stored[i] = v; },
                             std::fabs(v) <= 1e9});
        }
    }
    std::vector<int> initial;
    for (const Switch& w : switches)
        initial.push_back((current()->*w.get)());
    const CRect extent = current()->GetExtent();
    std::vector<std::string> names; // the cases keep pointers into it
    names.reserve(std::size(switches) * 4);
    for (const Switch& w : switches) {
        for (const int v : {w.low, 1, w.low - 1, 2}) {
            names.push_back(std::string("system ") + w.name + " " + std::to_string(v));
            cases.push_back({names.back().c_str(), [&current, &w, v] { (current()->*w.set)(v); }, v >= w.low && v <= 1});
        }
    }
    const C2Point seg1 = pipe()->m_seg1;
    const C2Point seg2 = pipe()->m_seg2;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts from the defaults.
        CSystem* system = Project().GetCurrentSystem();
        if (system->GetIndoorBoxCount() == 0)
            BoxUnit(system, "RONE-P36");
        indoor = static_cast<CIndoorAttribute*>(system->GetIndoorBoxUnit(0)->GetAttribute());
        design = m_doc->GetDesignCondition();
        property = m_doc->GetProjectProperty();
        ASSERT_EQ(m_doc->GetRoomCount(), 1);
        room = m_doc->GetRoom(0);
        design->LoadDefaults();
        design->m_perUnitTemperatures = 0;
        room->m_nCoolingHumidity = 50;
        room->m_dCoolingTotal = room->m_dCoolingSensible = room->m_dHeating = room->m_dHeatingBtu = 0.0;
        room->m_dCoolingDryBulb = 27.0, room->m_dCoolingWetBulb = 19.0, room->m_dHeatingDryBulb = 20.0;
        indoor->m_dIndoorCoolingDryBulb = 27.0, indoor->m_dIndoorCoolingWetBulb = 19.0;
        indoor->m_dIndoorHeatingDryBulb = 20.0;
        indoor->m_dOutdoorCoolingDryBulb = 35.0, indoor->m_dOutdoorCoolingWetBulb = 24.0;
        indoor->m_dOutdoorHeatingDryBulb = 7.0, indoor->m_dOutdoorHeatingWetBulb = 6.0;
        indoor->m_dCoolingInletWater = indoor->m_dHeatingInletWater = -1.0;
        pipe()->m_seg1 = seg1;
        pipe()->m_seg2 = seg2;
        indoor->m_dGasSize = indoor->m_dThirdSize = 0.0;
        outdoor()->m_dLiquidSize = outdoor()->m_dCircuitGasSize = 0.0;
        indoor->m_dCoolingWaterFlow = indoor->m_dHeatingWaterFlow = -1.0;
        indoor->m_dRequiredCooling = indoor->m_dRequiredSensible = indoor->m_dSpare = 0.0;
        COutDoorAttribute* own = outdoor();
        own->m_dSpare = 0.0;
        own->m_dCoolingDryBulb = 35.0, own->m_dCoolingWetBulb = 24.0;
        own->m_dHeatingDryBulb = 7.0, own->m_dHeatingWetBulb = 6.0;
        own->m_dCoolingInletWater = 30.0, own->m_dHeatingInletWater = 20.0;
        own->m_dWaterFlow = 0.0;
        for (double& factor : system->GetRevision().m_stored)
            factor = 1.0;
        for (size_t i = 0; i < std::size(switches); ++i)
            (system->*switches[i].set)(initial[i]);
        system->SetExtent(extent);
        property->m_refrigerant = 3;
        c.change();
        const QByteArray bytes = Save();
        if (c.opens) {
            ASSERT_EQ(m_doc->OpenFromBytes(bytes, QStringLiteral("ok.vdz")), 1) << m_doc->GetLastFileError().toStdString();
            // What opens saves and opens again.
            ASSERT_EQ(m_doc->OpenFromBytes(Save(), QStringLiteral("ok.vdz")), 1) << m_doc->GetLastFileError().toStdString();
            continue;
        }
        ExpectRefused(bytes, c.what, "a stored value is out of range");
        if (HasFatalFailure())
            return;
    }
}
