// Whole pages, one per drawer family, on the reference catalogue: the bytes
// of tmp.scr (windows-1252, CR LF) against a golden file under
// tests/fixtures/autocad/. A golden is checked against the drawing's rules
// before it is kept, never taken as written: TESS_WRITE_GOLDEN=1 writes the
// current output beside the expected one (".new") for that review, and the
// test fails.
//
// Read by hand on every page: the 17 opening lines (";orda.dwg" for
// AutoCAD version 512, "_osnap _off", E-JNT3 at 100,100, line-type scale 10,
// erase, limits 420 x 297, zoom, the two text styles, colour 5, continuous
// lines, the five layers with the size-change layer, layer 0), the date
// line "PREPARED ON 2026/12/14" and the closing "_redraw". Each test names
// what else was read: the piping list, numbered in the order its texts
// were first met (outdoor sizes, then the tree depth first), against the
// sizes the test sets. The drawers' coordinates were not worked out by hand;
// the replayed pictures under <build>/screenshots/autocad were looked at.
#include <memory>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include "app/QuorPipingApp.h"
#include "autocad/AcScrFileOutputImpl.h"
#include "autocad/AcScrGeneratorImpl.h"
#include "calclib/interface/Corvalis.h"
#include "catalogue/CatalogueLoader.h"
#include "control/Aerwyn.h"
#include "control/Group.h"
#include "control/RemoteController.h"
#include "document/Project.h"
#include "document/ProjectDoc.h"
#include "document/ProjectProperty.h"
#include "framework/QuorPaths.h"
#include "framework/TextCodec.h"
#include "model/DVControllerMasterDevice.h"
#include "systems/DesignCondition.h"
#include "support/Fixtures.h"
#include "support/GoldenReview.h"
#include "support/HangDevice.h"
#include "support/ScriptReplay.h"

namespace {

constexpr int kJoint = 7;
constexpr int kIndoor = 17;
constexpr int kSingle = 25;
constexpr int kMain = 24;
constexpr int kSub = 26;
constexpr int kBranchBox = 48;
constexpr int kDistribution2 = 49;
constexpr int kWaterBox = 89;

class GoldenPages : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        m_app = std::make_unique<CQuorPipingApp>();
        LoadCatalogue(m_app->CatalogueSet(), QuorPaths::ProgramDir());
        m_doc = std::make_unique<CQuorProjectDoc>(CQuorProjectDoc::NoCatalogue{});
        m_app->SetActiveProjectDoc(m_doc.get());
        // A new project is dated today; the pages hold a fixed day.
        m_doc->GetProjectProperty()->SetDate(QStringLiteral("20261214"));
        CTextCodec::SetCurrent("windows-1252");
        // The library reads its tables once, from beside the program.
        ASSERT_GT(GetTwinningKitCount(QStringLiteral("TAVK-P550YHM-A")), 0)
            << "the library's tables were read from elsewhere first";
    }
    void TearDown() override
    {
        QuorPaths::SetProgramDir({});
        CTextCodec::SetCurrent({});
        m_doc.reset();
        m_app.reset();
    }
    CProject& P() { return *m_doc->GetCurrentProject(); }
    CSystem* System(const char* type, const char* outdoor)
    {
        CSystem* s = P().AddSystemOfType(QString::fromLatin1(type));
        s->GetRoot()->SetModel(QString::fromLatin1(outdoor));
        s->SetNetworkFlag(1);
        s->SetName(QStringLiteral("S%1").arg(P().GetSystemCount()));
        s->GetRoot()->SetAddress(0, 51);
        return s;
    }
    CDevice* Unit(CDevice* parent, int i, const char* model)
    {
        CDevice* u = HangDevice(parent, i, kIndoor, QString::fromLatin1(model));
        u->SetAddress(0, P().GetGroupCount() + 1);
        auto g = std::make_unique<CGroup>();
        g->SetName(QStringLiteral("G%1").arg(P().GetGroupCount() + 1));
        g->m_nNumber = P().GetGroupCount() + 1;
        g->AddIndoorUnit(u);
        P().AppendGroup(std::move(g));
        return u;
    }
    static CDevice* Hang(CDevice* parent, int i, int kind, const char* model)
    {
        return HangDevice(parent, i, kind, QString::fromLatin1(model));
    }
    // Without a view the system is not recalculated: the sizes are set here.
    static CDevice* Sized(CDevice* d, double liquid, double gas)
    {
        d->Attribute()->m_dLiquidSize = liquid;
        d->Attribute()->m_dGasSize = gas;
        return d;
    }
    // The page printed with the blocks of a fixed program folder, written as
    // tmp.scr is written, compared byte for byte with its golden file.
    void Compare(const char* name, int ventilationPage = 0)
    {
        CAcScrGeneratorImpl g(512, P().GetSystemCount(), P().CountIndoorUnits(), ventilationPage);
        // The catalogue and the library tables are read; the blocks are
        // named from a fixed folder.
        QuorPaths::SetProgramDir(QStringLiteral("/opt/tess"));
        ASSERT_NO_THROW(P().Accept(g, ventilationPage));
        ScriptReplay replay;
        ASSERT_TRUE(replay.Run(g.GetCommandLines())) << replay.error().toStdString();
        replay.Save(QStringLiteral("golden_%1").arg(QLatin1String(name)));
        EXPECT_EQ(replay.UnlistedBlocks(), QStringList());
        const QString path = m_dir.filePath(QStringLiteral("tmp.scr"));
        CAcScrFileOutputImpl out(path);
        ASSERT_EQ(out.Output(g), 1);
        QFile written(path);
        ASSERT_TRUE(written.open(QIODevice::ReadOnly));
        const QByteArray actual = written.readAll();
        const QString golden = FixturePath(QStringLiteral("autocad/%1.scr").arg(QLatin1String(name)));
        WriteGoldenForReview(golden, actual);
        QFile expected(golden);
        ASSERT_TRUE(expected.open(QIODevice::ReadOnly)) << golden.toStdString();
        const QByteArray want = expected.readAll();
        EXPECT_EQ(actual.size(), want.size());
        const QList<QByteArray> a = actual.split('\n'), w = want.split('\n');
        for (qsizetype i = 0; i < std::min(a.size(), w.size()); ++i)
            if (a[i] != w[i]) {
                ADD_FAILURE() << "line " << i + 1 << ": " << a[i].toStdString() << " expected " << w[i].toStdString();
                break;
            }
        EXPECT_TRUE(actual == want);
    }

    QTemporaryDir m_dir;
    std::unique_ptr<CQuorPipingApp> m_app;
    std::unique_ptr<CQuorProjectDoc> m_doc;
};

} // namespace

// Piping list: J1 BQJ-Y102S-G2; P1 9.52 / 22.2 (the joint's run), P2 6.35 / 12.7
// (both units, one symbol); the addresses 051, 001, 002 and Gp1, Gp2.
TEST_F(GoldenPages, HeatPumpWithTwoUnitsOnAJoint)
{
    CSystem* s = System("K", "TAVK-P250YHM-A");
    Sized(s->GetRoot(), 9.52, 22.2);
    CDevice* j = Sized(Hang(s->GetRoot(), 0, kJoint, "BQJ-Y102S-G2"), 9.52, 22.2);
    Sized(Unit(j, 0, "ROLA-P25DGQ-N"), 6.35, 12.7);
    Sized(Unit(j, 1, "ROLA-P25DGQ-N"), 6.35, 12.7);
    Compare("heat_pump");
}

// Piping list: the outdoor sizes first, gas then liquid (P1 / 28.58, P2 15.88 /),
// then the second pair (P3 9.52 /, P4 / 22.2); its twinning kit J1 before
// the one "Reducer" J2, which the single unit of other diameters asks for.
TEST_F(GoldenPages, HeatPumpOfTwoModulesWithItsDistributor)
{
    CSystem* s = System("K", "TAVK-P550YHM-A");
    Sized(s->GetRoot(), 12.7, 28.58);
    Sized(Unit(s->GetRoot(), 0, "ROLA-P25DGQ-N"), 6.35, 12.7);
    Compare("heat_pump_distributor");
}

// Piping list: P1 9.52 / 22.2 (the controller), P2 6.35 / 12.7 (both units).
TEST_F(GoldenPages, HeatRecoveryWithOneController)
{
    CSystem* s = System("Q3", "TAVQ-P250YGM-A");
    Sized(s->GetRoot(), 9.52, 22.2);
    CDevice* c = Sized(Hang(s->GetRoot(), 0, kSingle, "BQD-P8V-GA"), 9.52, 22.2);
    Sized(Unit(c, 0, "ROLA-P25DGQ-N"), 6.35, 12.7);
    Sized(Unit(c, 1, "ROLA-P25DGQ-N"), 6.35, 12.7);
    Compare("heat_recovery");
}

// Piping list, depth first: P1 12.7 / 28.58 (main), P2 6.35 / 12.7 (the unit on
// port 0), P3 the sub controller's three sizes.
TEST_F(GoldenPages, HeatRecoveryWithMainAndSubController)
{
    CSystem* s = System("Q3", "TAVQ-P500YGM-A");
    Sized(s->GetRoot(), 12.7, 28.58);
    CDevice* main = Sized(Hang(s->GetRoot(), 0, kMain, "BQD-P16V-GB1"), 12.7, 28.58);
    Sized(Unit(main, 0, "ROLA-P25DGQ-N"), 6.35, 12.7);
    CDevice* sub = Sized(Hang(main, int(main->GetChildren()->size()) - 1, kSub, "BQD-P8V-GB"), 9.52, 22.2);
    Sized(Unit(sub, 0, "ROLA-P25DGQ-N"), 6.35, 12.7);
    Compare("heat_recovery_main_sub");
}

// Piping list: P1 9.52 / 22.2 (the box), P2 6.35 / 12.7 (the unit).
TEST_F(GoldenPages, WaterConnectionBox)
{
    CSystem* s = System("Q3", "TAVQ-P250YGM-A");
    Sized(s->GetRoot(), 9.52, 22.2);
    CDevice* box = Sized(Hang(s->GetRoot(), 0, kWaterBox, "BQW-P10V-A"), 9.52, 22.2);
    Sized(Unit(box, 0, "ROLA-P25DGQ-N"), 6.35, 12.7);
    Compare("water_box");
}

// Piping list: J1 BQT-D2-S; P1 9.52 / 15.88, P2 6.35 / 12.7.
TEST_F(GoldenPages, PackagedTuOnADistributionPipe)
{
    CSystem* s = System("TU", "TAZL-ZRP50VKA");
    Sized(s->GetRoot(), 9.52, 15.88);
    CDevice* d = Sized(Hang(s->GetRoot(), 0, kDistribution2, "BQT-D2-S"), 9.52, 15.88);
    Sized(Unit(d, 0, "ROLA-P50VKM"), 6.35, 12.7);
    Sized(Unit(d, 1, "ROLA-P50VKM"), 6.35, 12.7);
    Compare("packaged_tu");
}

// Piping list: P1 6.35 / 12.7 (the outdoor run), P2 6.35 / 9.52 (both units).
TEST_F(GoldenPages, ResidentialMultiSplit)
{
    CSystem* s = System("DLV", "TAVM-P50VHA-T");
    Sized(s->GetRoot(), 6.35, 12.7);
    CDevice* j = Hang(s->GetRoot(), 0, kJoint, "");
    Sized(Unit(j, 0, "RONE-P25VKA-E"), 6.35, 9.52);
    Sized(Unit(j, 1, "RONE-P25VKA-E"), 6.35, 9.52);
    Compare("residential");
}

// Piping list: P1 6.35 / 12.7 (the branch box), P2 6.35 / 9.52 (the unit).
TEST_F(GoldenPages, BranchUnitTenzaro)
{
    CSystem* s = System("DLV", "TAVM-P50VHA-Z");
    Sized(s->GetRoot(), 6.35, 12.7);
    CDevice* b = Sized(Hang(s->GetRoot(), 0, kBranchBox, "KAX-MK30"), 6.35, 12.7);
    Sized(Unit(b, 0, "RONE-P25VKA-E"), 6.35, 9.52);
    Compare("tenzaro");
}

// Piping list: P1 9.52 / 15.88, the set's one pair.
TEST_F(GoldenPages, CloseControlSet)
{
    // Code 28 with size value 2; the set's two circuits take two addresses.
    CSystem* s = System("LH", "QDHN-P250VM-E_C");
    // The climate area of the design condition stands over the system name.
    m_doc->GetDesignCondition()->m_areaName = QStringLiteral("Milano");
    s->GetRoot()->SetAddress(1, 52);
    Sized(s->GetRoot(), 9.52, 15.88);
    Unit(s->GetRoot(), 0, "QDCC-P250VM-E");
    Compare("lh_set");
}

// Piping list: P1 9.52 / 15.88, one symbol for both runs.
TEST_F(GoldenPages, DedicatedOutdoorAir)
{
    CSystem* s = System("DOA", "TADK-P125YHM-ZRNP-C");
    Sized(s->GetRoot(), 9.52, 15.88);
    Sized(Unit(s->GetRoot(), 0, "ROXD-P125DOAS-K"), 9.52, 15.88);
    Compare("doas");
}

TEST_F(GoldenPages, DedicatedOutdoorAirOfTheVmqSeries)
{
    // The VMQ outdoor unit feeds its branch controller; two units, each on
    // two ports joined by a joint pipe, and a second system after it.
    CSystem* s = System("DOA", "TADQ-P200YGM-ZXRNP-C");
    Sized(s->GetRoot(), 9.52, 22.2);
    auto* c = static_cast<CDVControllerMasterDevice*>(Sized(Hang(s->GetRoot(), 0, kSingle, "BQD-P10V-GD"), 9.52, 22.2));
    CDevice* first = Sized(Unit(c, 0, "ROXD-P200DOAS-Q"), 9.52, 22.2);
    ASSERT_EQ(c->MakeTwoPortConnection(first), 1);
    CDevice* second = Sized(Unit(c, 2, "ROXD-P200DOAS-Q"), 9.52, 22.2);
    ASSERT_EQ(c->MakeTwoPortConnection(second), 1);
    CSystem* k = System("K", "TAVK-P250YHM-A");
    Sized(k->GetRoot(), 9.52, 22.2);
    Sized(Unit(k->GetRoot(), 0, "ROLA-P25DGQ-N"), 6.35, 12.7);
    Compare("doas_vmq");
}

// No piping list: no system.
TEST_F(GoldenPages, VentilationOnlyPage)
{
    // Two ventilation units of their own groups, each with a KA remote
    // controller, on the centralized line of a project without systems.
    P().m_aerwynWithoutQBus = 1;
    for (int i = 1; i <= 2; ++i) {
        auto group = std::make_unique<CGroup>();
        group->SetName(QStringLiteral("V%1").arg(i));
        group->m_nNumber = i;
        auto rc = std::make_unique<CRemoteController>();
        rc->SetModel(QStringLiteral("KIR-F27MEA"));
        rc->AssignAddresses(100 + i);
        group->AddRemoteController(std::move(rc));
        P().AppendGroup(std::move(group));
        auto unit = std::make_unique<CAerwyn>();
        unit->m_strModel = QStringLiteral("AWX-150RX-E");
        unit->m_strGroupName = QStringLiteral("V%1").arg(i);
        unit->m_nConnection = 1;
        unit->m_nMain = 1;
        unit->SetAddress(0, i);
        P().AppendAerwyn(std::move(unit));
    }
    Compare("ventilation_page", 1);
}
