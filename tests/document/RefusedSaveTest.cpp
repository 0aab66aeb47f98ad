// A save never replaces a file with bytes the reader would refuse: a value
// past its bound stops the save, which names the field and the value, leaves
// the file as it was and the project open and changed.
#include <functional>
#include <QFile>
#include <QTemporaryDir>
#include "DocumentTestSupport.h"
#include "document/Room.h"
#include "model/OutdoorAttribute.h"
#include "model/PipeDevice.h"
#include "systems/DesignCondition.h"
#include "systems/HeightCondition.h"
#include "support/HangDevice.h"

using namespace doctest;

namespace {
QByteArray ReadFile(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The project's own records, as a planted value reaches them.
struct Planted {
    const char* field; // the field's name in the refusal
    std::function<void(CQuorProjectDoc&, double)> plant;
    double limit;
    double past;
    const char* pastText; // the value as the refusal writes it
};
} // namespace

class RefusedSaveTest : public DocumentTest {
protected:
    void SetUp() override
    {
        DocumentTest::SetUp();
        ASSERT_TRUE(m_dir.isValid());
        LoadCatalogue(CatalogueText()
                          .Outdoor("K", "TAVK-P200")
                          .Indoor("K", "RONE-P36", 36)
                          .Branch("K", "TAV-J2", "ITEM_JOINT", 2));
        ASSERT_EQ(m_doc->OnNewDocument(), 1);
        CSystem* s = Project().GetCurrentSystem();
        s->SetUlFlag(0);
        // A joint on the outdoor unit, a unit on its first branch and a room.
        CDevice* joint = HangDevice(s->GetRoot(), 0, 7, QStringLiteral("TAV-J2"));
        HangDevice(joint, 0, 17, QStringLiteral("RONE-P36"));
        auto room = std::make_unique<CRoom>();
        room->m_strName = QStringLiteral("Room");
        m_doc->AppendRoom(std::move(room));
        m_path = m_dir.filePath(QStringLiteral("project.vdz"));
        ASSERT_EQ(m_doc->OnSaveDocument(m_path), 1) << m_doc->GetLastFileError().toStdString();
        ASSERT_EQ(m_doc->OnOpenDocument(m_path), 1) << m_doc->GetLastFileError().toStdString();
    }
    static CParentDevice* Joint(CQuorProjectDoc& doc)
    {
        CDevice* root = doc.GetCurrentProject()->GetCurrentSystem()->GetRoot();
        return static_cast<CParentDevice*>(static_cast<CParentDevice*>(root)->ChildAt(0));
    }
    static CDeviceAttribute* Unit(CQuorProjectDoc& doc) { return Joint(doc)->ChildAt(0)->GetAttribute(); }

    QTemporaryDir m_dir;
    QString m_path;
};

// Each bounded field at its limit saves and opens again; one past, the save
// is refused with the field and the value named, the file on disk stays byte
// for byte, and the project stays open with the value, marked changed.
TEST_F(RefusedSaveTest, AValuePastItsBoundIsNamedAndTheFileStaysAsItWas)
{
    auto system = [](CQuorProjectDoc& doc) { return doc.GetCurrentProject()->GetCurrentSystem(); };
    auto outdoor = [system](CQuorProjectDoc& doc) {
        return static_cast<COutDoorAttribute*>(system(doc)->GetRoot()->GetAttribute());
    };
    const Planted fields[] = {
        {"device position", [](CQuorProjectDoc& d, double v) { Joint(d)->m_rect.right = int(v); }, 999980, 999981,
         "999981"},
        {"device position", [](CQuorProjectDoc& d, double v) { Joint(d)->m_rect.top = int(v); }, -999980, -999981,
         "-999981"},
        {"pipe point", [](CQuorProjectDoc& d, double v) { Joint(d)->PipeAt(1)->m_seg2.x2 = int(v); }, 1000000, 1000001,
         "1000001"},
        {"pipe length", [](CQuorProjectDoc& d, double v) { Unit(d)->m_dPipeLength = v; }, 999.95, 999.96, "999.96"},
        {"pipe bends", [](CQuorProjectDoc& d, double v) { Unit(d)->m_nBends = int(v); }, 99, 100, "100"},
        {"cooling capacity", [](CQuorProjectDoc& d, double v) { Unit(d)->m_dCoolingCapacity = v; }, -1e9, -1000000001,
         "-1000000001"},
        {"pipe size", [](CQuorProjectDoc& d, double v) { Unit(d)->m_dGasSize = v; }, 999.99, 1000, "1000"},
        {"indoor unit required load",
         [](CQuorProjectDoc& d, double v) { static_cast<CIndoorAttribute*>(Unit(d))->m_dRequiredCooling = v; }, 0, -0.5,
         "-0.5"},
        {"outdoor unit water flow", [outdoor](CQuorProjectDoc& d, double v) { outdoor(d)->m_dWaterFlow = v; }, 1e9,
         1000000001, "1000000001"},
        {"system switch", [system](CQuorProjectDoc& d, double v) { system(d)->SetShowPipeSize(int(v)); }, 1, 2, "2"},
        {"correction factor", [system](CQuorProjectDoc& d, double v) { system(d)->GetRevision().m_stored[3] = v; }, 1e9,
         1000000001, "1000000001"},
        {"height", [system](CQuorProjectDoc& d, double v) { system(d)->GetHeightCondition().m_outdoor = v; }, 999.95,
         999.96, "999.96"},
        {"design temperature", [](CQuorProjectDoc& d, double v) { d.GetDesignCondition()->m_coolInletWater = v; },
         -1000, -1000.5, "-1000.5"},
        {"room load", [](CQuorProjectDoc& d, double v) { d.GetRoom(0)->m_dHeating = v; }, 1e9, 1000000001,
         "1000000001"},
        {"project frequency", [](CQuorProjectDoc& d, double v) { d.GetProjectProperty()->m_frequency = int(v); }, 50,
         51, "51"},
    };
    auto run = [this](const Planted& f) {
        SCOPED_TRACE(std::string(f.field) + " " + f.pastText);
        ASSERT_EQ(m_doc->OnOpenDocument(m_path), 1) << m_doc->GetLastFileError().toStdString();
        f.plant(*m_doc, f.limit);
        m_doc->SetModifiedFlag(1);
        ASSERT_EQ(m_doc->OnSaveDocument(m_path), 1) << m_doc->GetLastFileError().toStdString();
        ASSERT_EQ(m_doc->OnOpenDocument(m_path), 1) << m_doc->GetLastFileError().toStdString();
        const QByteArray before = ReadFile(m_path);
        CProject* open = m_doc->GetCurrentProject();
        f.plant(*m_doc, f.past);
        m_doc->SetModifiedFlag(1);
        m_ui.messages.clear();
        EXPECT_EQ(m_doc->OnSaveDocument(m_path), 0);
        ASSERT_EQ(m_ui.messages.size(), 1u);
        const QString text = m_ui.messages[0].text;
        EXPECT_TRUE(text.startsWith(QStringLiteral("The project could not be saved."))) << text.toStdString();
        EXPECT_TRUE(text.contains(QStringLiteral("%1 %2 out of range").arg(QLatin1String(f.field), QLatin1String(f.pastText))))
            << text.toStdString();
        EXPECT_EQ(ReadFile(m_path), before);
        EXPECT_EQ(m_doc->GetCurrentProject(), open);
        EXPECT_TRUE(m_doc->IsModified());
    };
    for (const Planted& f : fields)
        run(f);
}

// A refused save leaves the Undo offered: taken back, the project saves.
TEST_F(RefusedSaveTest, ARefusedSaveKeepsTheUndoThatTakesTheValueBack)
{
    const QByteArray before = ReadFile(m_path);
    m_doc->SaveUndoSnapshot();
    ASSERT_EQ(m_doc->CanUndo(), 1);
    Joint(*m_doc)->m_rect.right = 1000059;
    m_doc->SetModifiedFlag(1);
    EXPECT_EQ(m_doc->OnSaveDocument(m_path), 0);
    EXPECT_EQ(ReadFile(m_path), before);
    ASSERT_EQ(m_doc->CanUndo(), 1);
    m_doc->Undo();
    EXPECT_NE(Joint(*m_doc)->Rect().right, 1000059);
    ASSERT_EQ(m_doc->OnSaveDocument(m_path), 1) << m_doc->GetLastFileError().toStdString();
    EXPECT_EQ(m_doc->OnOpenDocument(m_path), 1) << m_doc->GetLastFileError().toStdString();
}

// A save with the Undo offered still writes what dropping the Undo leaves:
// a group that only the Undo kept (its last unit left it after the Undo was
// taken) is not in the file, and the save counter counts one save.
TEST_F(RefusedSaveTest, ASaveWithTheUndoOfferedLeavesOutTheGroupsOnlyItKept)
{
    CDevice* unit = Joint(*m_doc)->ChildAt(0);
    CGroup* hall = Project().FindOrAppendGroup(QStringLiteral("Hall"));
    hall->AddIndoorUnit(unit);
    ASSERT_EQ(m_doc->OnSaveDocument(m_path), 1) << m_doc->GetLastFileError().toStdString();
    ASSERT_EQ(m_doc->OnOpenDocument(m_path), 1) << m_doc->GetLastFileError().toStdString();
    const int groups = Project().GetGroupCount();
    const int counter = CIndoorAttribute::GetSequenceCounter();
    hall = Project().FindGroupByName(QStringLiteral("Hall"), Qt::CaseSensitive);
    ASSERT_NE(hall, nullptr);
    m_doc->SaveUndoSnapshot();
    hall->RemoveIndoorUnit(Joint(*m_doc)->ChildAt(0));
    Project().PruneEmptyGroups();
    ASSERT_EQ(Project().GetGroupCount(), groups);
    m_doc->SetModifiedFlag(1);
    ASSERT_EQ(m_doc->OnSaveDocument(m_path), 1) << m_doc->GetLastFileError().toStdString();
    EXPECT_EQ(m_doc->CanUndo(), 0);
    const QByteArray saved = ReadFile(m_path);
    ASSERT_GE(saved.size(), 20);
    // The counter's four bytes after the magic, the version, the area and a word.
    const qint32 stored = qint32(quint32(quint8(saved[16])) | quint32(quint8(saved[17])) << 8
                                 | quint32(quint8(saved[18])) << 16 | quint32(quint8(saved[19])) << 24);
    EXPECT_EQ(stored, counter + 1);
    ASSERT_EQ(m_doc->OnOpenDocument(m_path), 1) << m_doc->GetLastFileError().toStdString();
    EXPECT_EQ(Project().GetGroupCount(), groups - 1);
    EXPECT_EQ(Project().FindGroupByName(QStringLiteral("Hall"), Qt::CaseSensitive), nullptr);
}
