// One system of every drawer, on the reference catalogue, printed over four
// pages as the page-setting dialog prints them: each page replays, its
// picture is written, and everything stands inside the sheet after the
// page is scaled.
#include <memory>
#include "services/QuorPipingApp.h"
#include "autocad/AcDrawingPages.h"
#include <QRegularExpression>
#include "autocad/AcScrGeneratorImpl.h"
#include "autocad/AcScrPackagedDrawers.h"
#include "autocad/DrawingColumns.h"
#include "catalogue/CatalogueLookup.h"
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

// The reference catalogue's values the drawers read, each reaching its layout.
namespace {
QString Insert(const char* block, double x, double y)
{
    return QString::asprintf("_INSERT \"%s/dwg/%s.dwg\" %f,%f 1 1 0", qPrintable(QuorPaths::ProgramDir()), block, x, y);
}
// Height 3 at a width factor of 2/3: 2.0 per character.
QString Text3(double x, double y, const QString& t)
{
    return QString::asprintf("_TEXT _J _F %f,%f %f,%f 3.000000 ", x, y, x + 2.0 * t.size(), y) + t;
}
} // namespace

TEST_F(DrawerRoute, SubControllersInsertTheirPowerBlockFromTheCatalogue)
{
    const auto* sub = dynamic_cast<const CDVcontrollerSlaveSpec*>(FindDeviceSpecOfKind(QStringLiteral("BQD-P8V-GB"), kSpecDvSlave));
    ASSERT_TRUE(sub);
    EXPECT_EQ(drawing_columns::PowerBlockName(*sub), QStringLiteral("E-BQDSPW"));
    const char* unit = "ROLA-P25DGQ-N";
    CDevice* main = Hang(System("Q3", "TAVQ-P500YGM-A")->GetRoot(), 0, kMain, "BQD-P16V-GB1");
    Unit(main, 0, unit);
    CDevice* s = Hang(main, int(main->GetChildren()->size()) - 1, kSub, "BQD-P8V-GB");
    Unit(s, 0, unit);
    Unit(s, 1, unit);
    CAcScrGeneratorImpl g(512, 1, 3, 0);
    ASSERT_NO_THROW(P().Accept(g, 0));
    const QStringList& lines = g.GetCommandLines();
    const qsizetype at = lines.indexOf(QRegularExpression(QStringLiteral("^_INSERT \".*/dwg/E-BQDSPW\\.dwg\" .*")));
    ASSERT_GE(at, 0);
    // On the power layer, 10 above the unit symbols' row.
    EXPECT_TRUE(lines[at].contains(QLatin1String(",99.000000 ")));
    EXPECT_EQ(lines.mid(0, at).filter(QStringLiteral("_layer _s")).last(), QStringLiteral("_layer _s 3_Electricity "));
    ScriptReplay replay;
    ASSERT_TRUE(replay.Run(lines)) << replay.error().toStdString();
    EXPECT_EQ(replay.UnlistedBlocks(), QStringList());
}

TEST_F(DrawerRoute, TenzaroOutdoorUnitOfCode25IsPlacedByItsBranchUnit)
{
    // Code 25 with the branch-unit flag, one unit: x = 60, r = 82, c = 108,
    // x = 60 + 80 + 22 = 162; the branch unit of one unit leaves room for
    // two more: x = 218; the controller slot at 240; w = 187, so all move
    // right by 81.5.
    CSystem* s = System("DLV", "TAVM-P50VHA-Z");
    const auto* spec = dynamic_cast<const COutDoorSpec*>(s->GetRoot()->GetSpec());
    ASSERT_TRUE(spec);
    EXPECT_EQ(drawing_columns::OutdoorCode(*spec), 25);
    EXPECT_TRUE(drawing_columns::FeedsBranchUnits(*spec));
    CDevice* branchUnit = Hang(s->GetRoot(), 0, kBranchBox, "KAX-MK30");
    Unit(branchUnit, 0, "RONE-P25VKA-E");
    EXPECT_EQ(CAcScrGeneratorImpl::ChooseDrawer(s, 3), AcDrawerKind::kTenzaro);
    CAcScrGeneratorImpl g(512, 1, 1, 0);
    ASSERT_NO_THROW(P().Accept(g, 0));
    EXPECT_EQ(g.systemOriginX, (std::vector<double>{163.5, 321.5}));
    EXPECT_EQ(g.connectionX, (std::vector<double>{189.5, 321.5}));
    ScriptReplay replay;
    ASSERT_TRUE(replay.Run(g.GetCommandLines())) << replay.error().toStdString();
    replay.Save(QStringLiteral("reference_tenzaro_code25"));
    EXPECT_EQ(replay.UnlistedBlocks(), QStringList());
}

TEST_F(DrawerRoute, LfSetWithADistributorWritesItsModulesAndKit)
{
    // "LFD-P500VM-E(K 2ref.)" pairs a two-module unit joined by its
    // distributor: its name over the block at O + 8 + 24 (2 - 1), its module
    // names at O - 2 and O + 22 over 200, the kit's joint at (O + 36, 184).
    CSystem* s = System("LF", "LFD-P500VM-E(K 2ref.)");
    s->SetName(QStringLiteral("S1"));
    Unit(s->GetRoot(), 0, "LFI-P500VM-E");
    CAcScrGeneratorImpl g(512, 1, 1, 0);
    g.feetUnits = 0;
    g.systemOriginX = {100};
    g.connectionX = {130};
    g.pipingList.AddJoint(QStringLiteral("BQJ-RP900BK"));
    CAcScrSetsubiVuvDrawer drawer(&g);
    drawer.Draw(s);
    const QStringList expected = {
        QStringLiteral("_layer _s 0 "), QStringLiteral("_COLOR 5"), Insert("FP-OU1", 100, 70),
        Text3(132, 247, "TAVK"), Text3(132, 243, "-P550YHM-A"),
        QStringLiteral("_STYLE yourfont romans.shx 0 0.666667 0 _n _n _n"), Text3(132, 257, "S1"),
        QStringLiteral("_STYLE romans romans.shx 0 0.666667 0 _n _n _n"),
        Text3(98, 217, "TAVK"), Text3(98, 213, "-P300YHM-A"), Text3(122, 217, "TAVK"), Text3(122, 213, "-P250YHM-A"),
        QStringLiteral("_layer _s 1_Cooling "), Text3(136, 184, "J1")};
    const QStringList& lines = g.GetCommandLines();
    ASSERT_GE(lines.size(), expected.size() + 4);
    EXPECT_EQ(lines.mid(0, expected.size()).join('\n').toStdString(), expected.join('\n').toStdString());
    // The four pipe symbols of the modules' pipes, then the unit's name.
    const double at[][2] = {{102, 193}, {108, 194}, {126, 193}, {134, 190.2}};
    for (int k = 0; k < 4; ++k)
        EXPECT_TRUE(lines[expected.size() + k].startsWith(QString::asprintf("_TEXT _J _F %f,%f ", at[k][0], at[k][1])))
            << lines[expected.size() + k].toStdString();
    EXPECT_EQ(lines[expected.size() + 4], QStringLiteral("_layer _s 0 "));
    EXPECT_EQ(lines[expected.size() + 5], Text3(115, 65, "LFI"));
    EXPECT_EQ(lines[expected.size() + 6], Text3(116, 61, "-P500VM-E"));
}
