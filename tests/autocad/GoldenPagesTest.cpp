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
#include "services/QuorPipingApp.h"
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

class GoldenPages;

// One page: the test's name, its golden file under autocad/ (without
// ".scr"), what stands on it and the ventilation page it prints.
struct GoldenPage {
    const char* test;
    const char* golden;
    void (*build)(GoldenPages& page);
    int ventilationPage = 0;
};

// Liquid and gas sizes.
struct Sizes {
    double liquid;
    double gas;
};

class GoldenPages : public ::testing::Test {
public:
    CProject& P() { return *m_doc->GetCurrentProject(); }
    CQuorProjectDoc& Doc() { return *m_doc; }
    // Without a view the system is not recalculated: the sizes are set here,
    // the outdoor unit's with the system.
    CSystem* System(const char* type, const char* outdoor, Sizes sizes)
    {
        CSystem* s = P().AddSystemOfType(QString::fromLatin1(type));
        s->GetRoot()->SetModel(QString::fromLatin1(outdoor));
        s->SetNetworkFlag(1);
        s->SetName(QStringLiteral("S%1").arg(P().GetSystemCount()));
        s->GetRoot()->SetAddress(0, 51);
        Sized(s->GetRoot(), sizes);
        return s;
    }
    CDevice* Unit(CDevice* parent, int i, const char* model)
    {
        CDevice* u = HangDevice(parent, i, kIndoor, QString::fromLatin1(model));
        u->SetAddress(0, P().GetGroupCount() + 1);
        auto g = std::make_unique<CGroup>();
        g->SetName(QString::number(P().GetGroupCount() + 1));
        g->m_nNumber = P().GetGroupCount() + 1;
        g->AddIndoorUnit(u);
        P().AppendGroup(std::move(g));
        return u;
    }
    // Units of one model and sizes on the parent's first ports.
    void Units(CDevice* parent, const char* model, Sizes sizes, int count = 1)
    {
        for (int i = 0; i < count; ++i)
            Sized(Unit(parent, i, model), sizes);
    }
    static CDevice* Hang(CDevice* parent, int i, int kind, const char* model)
    {
        return HangDevice(parent, i, kind, QString::fromLatin1(model));
    }
    static CDevice* Sized(CDevice* d, Sizes sizes)
    {
        d->Attribute()->m_dLiquidSize = sizes.liquid;
        d->Attribute()->m_dGasSize = sizes.gas;
        return d;
    }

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
    // The page printed with the blocks of a fixed program folder, written as
    // tmp.scr is written, compared byte for byte with its golden file.
    void Compare(const char* name, int ventilationPage)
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

// Two ventilation units of their own groups, each with a KA remote
// controller, on the centralized line of a project without systems.
void TwoVentilationUnits(GoldenPages& page)
{
    page.P().m_aerwynWithoutQBus = 1;
    for (int i = 1; i <= 2; ++i) {
        auto group = std::make_unique<CGroup>();
        group->SetName(QString::number(i));
        group->m_nNumber = i;
        auto rc = std::make_unique<CRemoteController>();
        rc->SetModel(QStringLiteral("KIR-F27MEA"));
        rc->AssignAddresses(100 + i);
        group->AddRemoteController(std::move(rc));
        page.P().AppendGroup(std::move(group));
        auto unit = std::make_unique<CAerwyn>();
        unit->m_strModel = QStringLiteral("AWX-150RX-E");
        unit->m_strGroupName = QString::number(i);
        unit->m_nConnection = 1;
        unit->m_nMain = 1;
        unit->SetAddress(0, i);
        page.P().AppendAerwyn(std::move(unit));
    }
}

// The VMQ outdoor unit feeds its branch controller; two units, each on two
// ports joined by a joint pipe, and a second system after it.
void VmqSetBesideAHeatPump(GoldenPages& page)
{
    CSystem* s = page.System("DOA", "TADQ-P200YGM-ZXRNP-C", {9.52, 22.2});
    auto* c = static_cast<CDVControllerMasterDevice*>(
        page.Sized(page.Hang(s->GetRoot(), 0, kSingle, "BQD-P10V-GD"), {9.52, 22.2}));
    CDevice* first = page.Sized(page.Unit(c, 0, "ROXD-P200DOAS-Q"), {9.52, 22.2});
    ASSERT_EQ(c->MakeTwoPortConnection(first), 1);
    CDevice* second = page.Sized(page.Unit(c, 2, "ROXD-P200DOAS-Q"), {9.52, 22.2});
    ASSERT_EQ(c->MakeTwoPortConnection(second), 1);
    CSystem* k = page.System("K", "TAVK-P250YHM-A", {9.52, 22.2});
    page.Units(k->GetRoot(), "ROLA-P25DGQ-N", {6.35, 12.7});
}

// Each page's comment names what its piping list was read for.
const GoldenPage kPages[] = {
    // J1 BQJ-Y102S-G2; P1 9.52 / 22.2 (the joint's run), P2 6.35 / 12.7 (both
    // units, one symbol); the addresses 051, 001, 002 and Gp1, Gp2.
    {"HeatPumpWithTwoUnitsOnAJoint", "heat_pump",
     [](GoldenPages& page) {
         CSystem* s = page.System("K", "TAVK-P250YHM-A", {9.52, 22.2});
         CDevice* j = page.Sized(page.Hang(s->GetRoot(), 0, kJoint, "BQJ-Y102S-G2"), {9.52, 22.2});
         page.Units(j, "ROLA-P25DGQ-N", {6.35, 12.7}, 2);
     }},
    // The outdoor sizes first, gas then liquid (P1 / 28.58, P2 15.88 /), then
    // the second pair (P3 9.52 /, P4 / 22.2); its twinning kit J1 before the
    // one "Reducer" J2, which the single unit of other diameters asks for.
    {"HeatPumpOfTwoModulesWithItsDistributor", "heat_pump_distributor",
     [](GoldenPages& page) {
         CSystem* s = page.System("K", "TAVK-P550YHM-A", {12.7, 28.58});
         page.Units(s->GetRoot(), "ROLA-P25DGQ-N", {6.35, 12.7});
     }},
    // P1 9.52 / 22.2 (the controller), P2 6.35 / 12.7 (both units).
    {"HeatRecoveryWithOneController", "heat_recovery",
     [](GoldenPages& page) {
         CSystem* s = page.System("Q3", "TAVQ-P250YGM-A", {9.52, 22.2});
         CDevice* c = page.Sized(page.Hang(s->GetRoot(), 0, kSingle, "BQD-P8V-GA"), {9.52, 22.2});
         page.Units(c, "ROLA-P25DGQ-N", {6.35, 12.7}, 2);
     }},
    // Depth first: P1 12.7 / 28.58 (main), P2 6.35 / 12.7 (the unit on port
    // 0), P3 the sub controller's three sizes.
    {"HeatRecoveryWithMainAndSubController", "heat_recovery_main_sub",
     [](GoldenPages& page) {
         CSystem* s = page.System("Q3", "TAVQ-P500YGM-A", {12.7, 28.58});
         CDevice* main = page.Sized(page.Hang(s->GetRoot(), 0, kMain, "BQD-P16V-GB1"), {12.7, 28.58});
         page.Units(main, "ROLA-P25DGQ-N", {6.35, 12.7});
         const int last = int(main->GetChildren()->size()) - 1;
         page.Units(page.Sized(page.Hang(main, last, kSub, "BQD-P8V-GB"), {9.52, 22.2}), "ROLA-P25DGQ-N", {6.35, 12.7});
     }},
    // P1 9.52 / 22.2 (the box), P2 6.35 / 12.7 (the unit).
    {"WaterConnectionBox", "water_box",
     [](GoldenPages& page) {
         CSystem* s = page.System("Q3", "TAVQ-P250YGM-A", {9.52, 22.2});
         page.Units(page.Sized(page.Hang(s->GetRoot(), 0, kWaterBox, "BQW-P10V-A"), {9.52, 22.2}), "ROLA-P25DGQ-N",
                    {6.35, 12.7});
     }},
    // J1 BQT-D2-S; P1 9.52 / 15.88, P2 6.35 / 12.7.
    {"PackagedTuOnADistributionPipe", "packaged_tu",
     [](GoldenPages& page) {
         CSystem* s = page.System("TU", "TAZL-ZRP50VKA", {9.52, 15.88});
         CDevice* d = page.Sized(page.Hang(s->GetRoot(), 0, kDistribution2, "BQT-D2-S"), {9.52, 15.88});
         page.Units(d, "ROLA-P50VKM", {6.35, 12.7}, 2);
     }},
    // The multi unit's two places, a unit on each as the palette drops them:
    // P1 6.35 / 9.52 (both units' runs).
    {"ResidentialMultiSplit", "residential",
     [](GoldenPages& page) {
         CSystem* s = page.System("DLV", "TAVM-P50VHA-T", {6.35, 12.7});
         page.Units(s->GetRoot(), "RONE-P25VKA-E", {6.35, 9.52}, 2);
     }},
    // P1 6.35 / 12.7 (the branch box), P2 6.35 / 9.52 (the unit).
    {"BranchUnitTenzaro", "tenzaro",
     [](GoldenPages& page) {
         CSystem* s = page.System("DLV", "TAVM-P50VHA-Z", {6.35, 12.7});
         CDevice* b = page.Sized(page.Hang(s->GetRoot(), 0, kBranchBox, "KAX-MK30"), {6.35, 12.7});
         page.Units(b, "RONE-P25VKA-E", {6.35, 9.52});
     }},
    // P1 9.52 / 15.88, the set's one pair. Code 28 with size value 2; the
    // set's two circuits take two addresses; the climate area of the design
    // condition stands over the system name.
    {"CloseControlSet", "lh_set",
     [](GoldenPages& page) {
         CSystem* s = page.System("LH", "QDHN-P250VM-E_C", {9.52, 15.88});
         page.Doc().GetDesignCondition()->m_areaName = QStringLiteral("Milano");
         s->GetRoot()->SetAddress(1, 52);
         page.Unit(s->GetRoot(), 0, "QDCC-P250VM-E");
     }},
    // P1 9.52 / 15.88, one symbol for both runs.
    {"DedicatedOutdoorAir", "doas",
     [](GoldenPages& page) {
         CSystem* s = page.System("DOA", "TADK-P125YHM-ZRNP-C", {9.52, 15.88});
         page.Units(s->GetRoot(), "ROXD-P125DOAS-K", {9.52, 15.88});
     }},
    {"DedicatedOutdoorAirOfTheVmqSeries", "doas_vmq", VmqSetBesideAHeatPump},
    // No piping list: no system.
    {"VentilationOnlyPage", "ventilation_page", TwoVentilationUnits, 1},
};

// One test a page, named as the page, in the suite's place among the
// others (the tables the library reads once must still be the ones beside
// the program).
class GoldenPageTest : public GoldenPages {
public:
    explicit GoldenPageTest(const GoldenPage& page) : m_page(page) {}
    void TestBody() override
    {
        m_page.build(*this);
        if (HasFatalFailure())
            return;
        Compare(m_page.golden, m_page.ventilationPage);
    }

private:
    const GoldenPage& m_page;
};

[[maybe_unused]] const bool kPagesRegistered = [] {
    for (const GoldenPage& page : kPages)
        ::testing::RegisterTest("GoldenPages", page.test, nullptr, page.golden, __FILE__, __LINE__,
                                [&page]() -> GoldenPages* { return new GoldenPageTest(page); });
    return true;
}();

} // namespace
