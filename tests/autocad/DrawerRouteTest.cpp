// One system of every drawer, on the reference catalogue, printed over four
// pages as the page-setting dialog prints them: each page replays, its
// picture is written, and everything stands inside the sheet after the
// page is scaled.
#include <memory>
#include "app/QuorPipingApp.h"
#include "autocad/AcDrawingPages.h"
#include "autocad/AcScrGeneratorImpl.h"
#include "catalogue/CatalogueLoader.h"
#include "control/Group.h"
#include "document/Project.h"
#include "document/ProjectDoc.h"
#include "framework/QuorPaths.h"
#include "framework/ScriptedUi.h"
#include "support/HangDevice.h"
#include "support/ScriptReplay.h"

namespace {

constexpr int kJoint = 7;
constexpr int kIndoor = 17;
constexpr int kMain = 24;
constexpr int kSingle = 25;
constexpr int kSub = 26;
constexpr int kBranchBox = 48;
constexpr int kDistribution2 = 49;
constexpr int kWaterBox = 89;

class DrawerRoute : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_app = std::make_unique<CQuorPipingApp>();
        LoadCatalogue(m_app->CatalogueSet(), QuorPaths::ProgramDir());
        m_doc = std::make_unique<CQuorProjectDoc>(CQuorProjectDoc::NoCatalogue{});
        m_app->SetActiveProjectDoc(m_doc.get());
    }
    void TearDown() override
    {
        m_doc.reset();
        m_app.reset();
    }
    CProject& P() { return *m_doc->GetCurrentProject(); }
    CSystem* System(const char* type, const char* outdoor)
    {
        CSystem* s = P().AddSystemOfType(QString::fromLatin1(type));
        s->GetRoot()->SetModel(QString::fromLatin1(outdoor));
        s->SetNetworkFlag(1);
        return s;
    }
    CDevice* Unit(CDevice* parent, int i, const char* model)
    {
        CDevice* u = HangDevice(parent, i, kIndoor, QString::fromLatin1(model));
        auto g = std::make_unique<CGroup>();
        g->SetName(QStringLiteral("G%1").arg(P().GetGroupCount() + 1));
        g->m_nNumber = P().GetGroupCount() + 1;
        g->AddIndoorUnit(u);
        P().AppendGroup(std::move(g));
        return u;
    }
    // n units on a run of joints whose second branch leads on.
    void Run(CDevice* parent, int port, int n, const char* joint, const char* model)
    {
        for (int k = 0; k < n; ++k) {
            if (k == n - 1) {
                Unit(parent, port, model);
                return;
            }
            parent = HangDevice(parent, port, kJoint, QString::fromLatin1(joint));
            Unit(parent, 0, model);
            port = 1;
        }
    }
    static CDevice* Hang(CDevice* parent, int i, int kind, const char* model)
    {
        return HangDevice(parent, i, kind, QString::fromLatin1(model));
    }

    std::unique_ptr<CQuorPipingApp> m_app;
    std::unique_ptr<CQuorProjectDoc> m_doc;
};

} // namespace

TEST_F(DrawerRoute, OneSystemOfEveryDrawerOverFourPages)
{
    const char* unit = "ROLA-P25DGQ-N";
    // Heat pump, and a two-module unit with its distributor.
    Run(System("K", "TAVK-P450YHM-A")->GetRoot(), 0, 3, "BQJ-Y102S-G2", unit);
    Run(System("K", "TAVK-P550YHM-A")->GetRoot(), 0, 2, "BQJ-Y102S-G2", unit);
    // Heat recovery: one controller, main and two subs, water connection box.
    CDevice* single = Hang(System("Q3", "TAVQ-P250YGM-A")->GetRoot(), 0, kSingle, "BQD-P8V-GA");
    for (int port = 0; port < 3; ++port)
        Unit(single, port, unit);
    CDevice* main = Hang(System("Q3", "TAVQ-P500YGM-A")->GetRoot(), 0, kMain, "BQD-P16V-GB1");
    Unit(main, 0, unit);
    Unit(main, 1, unit);
    CDevice* fork = Hang(main, int(main->GetChildren()->size()) - 1, kJoint, "BQJ-K102S-G2");
    for (int k = 0; k < 2; ++k) {
        CDevice* sub = Hang(fork, k, kSub, "BQD-P8V-GB");
        Unit(sub, 0, unit);
        Unit(sub, 1, unit);
    }
    CDevice* box = Hang(System("Q3", "TAVQ-P250YGM-A")->GetRoot(), 0, kWaterBox, "BQW-P10V-A");
    Unit(box, 0, unit);
    Unit(box, 1, unit);
    // Packaged TU, residential multi-split, branch units, an LH set, DOAS.
    CDevice* split = Hang(System("TU", "TAZL-ZRP50VKA")->GetRoot(), 0, kDistribution2, "BQT-D2-S");
    Unit(split, 0, "ROLA-P50VKM");
    Unit(split, 1, "ROLA-P50VKM");
    Run(System("DLV", "TAVM-P50VHA-T")->GetRoot(), 0, 2, "", "RONE-P25VKA-E");
    CDevice* branchUnit = Hang(System("DLV", "TAVM-P40VHA")->GetRoot(), 0, kBranchBox, "KAX-MK30");
    Unit(branchUnit, 0, "RONE-P25VKA-E");
    Unit(branchUnit, 2, "RONE-P25VKA-E");
    Unit(System("LH", "QDHN-P250VM-E")->GetRoot(), 0, "QDCC-P250VM-E");
    Unit(System("DOA", "TADK-P125YHM-ZRNP-C")->GetRoot(), 0, "ROXD-P125DOAS-K");
    ASSERT_EQ(P().GetSystemCount(), 10);

    CAcDrawingPages pages;
    for (int end : {3, 6, 9, 10})
        pages.AddPageEnd(end);
    CScriptedUi ui;
    const QRectF sheet(-0.5, -0.5, 421, 298);
    for (int page = 1; page <= pages.GetPageCount(); ++page) {
        SCOPED_TRACE(page);
        pages.SetCurrentPage(page);
        P().SetPageSubset(&pages);
        CAcScrGeneratorImpl g(512, P().GetSystemCount(), P().CountIndoorUnits(), 0);
        ASSERT_NO_THROW(P().Accept(g, 0));
        P().ClearPageSubset();
        ScriptReplay replay;
        ASSERT_TRUE(replay.Run(g.GetCommandLines())) << replay.error().toStdString();
        replay.Save(QStringLiteral("route_page_%1").arg(page));
        // Every block is in the manifest; the LH outdoor visit's symbol
        // column of none ("-") inserts nothing.
        EXPECT_EQ(replay.UnlistedBlocks(), QStringList());
        for (const QString& line : g.GetCommandLines())
            EXPECT_FALSE(line.contains(QLatin1String("/-.dwg"))) << line.toStdString();
        for (const ReplayEntity& e : replay.Entities())
            for (const QPointF& p : e.points)
                EXPECT_TRUE(sheet.contains(p)) << e.text.toStdString() << " at " << p.x() << "," << p.y();
    }
}
