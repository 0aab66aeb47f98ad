// The centralized-control line of a page and the address column beside its
// system-controller column: which pages carry the line, the column with the
// power-supply unit and its tap, the taps of the systems, the connectors
// between pages, and every address level with its symbol.
#include <QTemporaryDir>
#include "autocad/AcDrawingPages.h"
#include "autocad/AcNetworkLine.h"
#include "autocad/AcScrGeneratorImpl.h"
#include "framework/QuorPaths.h"
#include "support/ControlNetworkFixture.h"
#include "support/ScopedSettingsFiles.h"
#include "support/ScriptReplay.h"

using namespace netfix;

namespace {

class ControlLine : public ControlNetworkTest {
protected:
    void SetUp() override
    {
        ControlNetworkTest::SetUp();
        QuorPaths::SetProgramDir(QStringLiteral("/opt/tess"));
        CGeneralSpecCatalogue* c = GetGeneralSpecCatalogue();
        if (!c->FindSystemControllerSpec(QStringLiteral("B-SC5"))) {
            // Column 10 addresses, 11 load on the centralized line, 37 block.
            auto sc = [c](const std::string& model, const char* key, int load, const char* block) {
                std::string line = ",syscon,Controller," + model + "," + key + ",50,,,50,50,1," + std::to_string(load);
                for (int col = 12; col <= 40; ++col)
                    line += col == 37 ? std::string(",") + block : std::string(",");
                c->AddSystemControllerSpec(std::make_unique<CSystemControllerSpec>(CCsvRow(line)));
            };
            sc("B-SC5", "ITEM_SC5", 10, "FP-SC5");
            sc("B-SC11", "ITEM_SC11", 10, "FP-SC11");
            sc("B-SC2", "ITEM_SC2", 0, "FP-SC2");
            sc("B-SC10", "ITEM_SC10", 0, "FP-SC10");
            sc("B-SC1", "ITEM_SC1", 0, "FP-SC1");
        }
    }
    void TearDown() override
    {
        P().ClearPageSubset();
        QuorPaths::SetProgramDir({});
        ControlNetworkTest::TearDown();
    }
    static QString Insert(const char* block, double x, double y)
    {
        return QString::asprintf("_INSERT \"/opt/tess/dwg/%s.dwg\" %f,%f 1 1 0", block, x, y);
    }
    static QString Line(double x1, double y1, double x2, double y2)
    {
        return QString::asprintf("_LINE %f,%f %f,%f ", x1, y1, x2, y2);
    }
    static QString Text(double x, double y, double h, double charWidth, const QString& t)
    {
        return QString::asprintf("_TEXT _J _F %f,%f %f,%f %f ", x, y, x + t.size() * charWidth, y, h) + t;
    }
    static QStringList Mark(double x, double y)
    {
        return {QString::asprintf("_CIRCLE %f,%f %f", x, y, 0.25), QString::asprintf("_CIRCLE %f,%f %f", x, y, 0.5)};
    }
    static QString Layer(const char* name) { return QStringLiteral("_layer _s %1 ").arg(QLatin1String(name)); }
    static std::string Joined(const QStringList& l) { return l.join('\n').toStdString(); }
    void Pages(std::initializer_list<int> ends, int current)
    {
        m_pages = std::make_unique<CAcDrawingPages>();
        for (int e : ends)
            m_pages->AddPageEnd(e);
        m_pages->SetCurrentPage(current);
        P().SetPageSubset(m_pages.get());
    }
    std::unique_ptr<CAcScrGeneratorImpl> Generator(std::vector<double> connection, std::vector<double> origin)
    {
        auto g = std::make_unique<CAcScrGeneratorImpl>(512, int(connection.size()), 0, 0);
        g->project = &P();
        g->connectionX = std::move(connection);
        g->systemOriginX = std::move(origin);
        g->feetUnits = 0;
        g->hasCentralControlLine = 1;
        return g;
    }
    // The central controller, two kind-92 controllers (the second starts a
    // further supply: break index 2) and a kind-29 one managing a group.
    void Controllers(CSystem* s)
    {
        ListController("B-SC5", {0});
        ListController("B-SC11", {201});
        ListController("B-SC11", {202});
        CSystemController* gc = ListController("B-SC2", {203});
        std::vector<CIndoorDevice*> u = Units(s->GetRoot(), 0, 1, "K-I");
        P().NumberIndoorUnits();
        Group("A", {u[0]}, {"A-RC1"})->AddSystemController(gc);
    }
    std::unique_ptr<CAcDrawingPages> m_pages;
};

} // namespace

TEST_F(ControlLine, PagesAreCountedFromZeroAndTheLineStartsOnThePageOfTheNetwork)
{
    AddSystem("GUHU", "G-O1", 0);
    CSystem* k = AddSystem("K", "K-O1");
    Units(k->GetRoot(), 0, 1, "K-I");
    Pages({1, 2}, 1);
    EXPECT_FALSE(AcNetworkPages::PageHasNetworkSystem(&P(), 0));
    EXPECT_TRUE(AcNetworkPages::PageHasNetworkSystem(&P(), 1));
    AcNetworkPages pages = AcNetworkPages::Of(&P());
    EXPECT_EQ(pages.first, 1);
    EXPECT_EQ(pages.last, 1);
    EXPECT_EQ(pages.pageCount, 2);

    // Page 1 holds no networked system: without the column nothing is drawn.
    auto g = Generator({150}, {100, 178});
    g->hasCentralControlLine = 0;
    g->DrawSystemControllers(&P());
    EXPECT_TRUE(g->GetCommandLines().isEmpty());

    // First-connection PI/AI/DIDO controllers carry the line to the last page.
    Dcmc()->m_nConnection = 1;
    pages = AcNetworkPages::Of(&P());
    EXPECT_EQ(pages.itemsOnLine, 1);
    EXPECT_EQ(pages.last, 1);
}

TEST_F(ControlLine, ColumnWithSupplyUnitAndBreakThenTheTapOfOneSystem)
{
    CSystem* s = AddSystem("K", "K-O1");
    Controllers(s);
    P().m_powerSupplyModel = 1;
    Pages({1}, 1);
    auto g = Generator({150}, {100, 128});
    g->DrawSystemControllers(&P());
    const QStringList e = QStringList{"_COLOR 5", "_LINETYPE _S CONTINUOUS ", Layer("2_Control"),
                                      // The supply unit: no kind 79 or 130 and model word 1.
                                      Insert("FP-PS50_2", 58, 36), Layer("3_Electricity"), Insert("FP-PS50_3", 58, 36),
                                      Layer("4_Earth"), Insert("FP-PS50_4", 58, 36), Layer("2_Control"),
                                      Insert("FP-SC5", 58, 46), Insert("FP-SC11", 58, 59),
                                      // Position 2 starts the further supply.
                                      Insert("FP-SYKDNS", 58, 72), Insert("FP-SC11", 58, 93), Insert("FP-SC2", 58, 106),
                                      Line(58, 36, 58, 72), Insert("E-SYKDNS_LN", 58, 72), Line(58, 82, 58, 238),
                                      Line(58, 228, 58, 238), Line(58, 238, 76, 238), Insert("E-L125S", 59, 239),
                                      Layer("2_Control"),
                                      // Code 61 taps at connection x + 6 and drops 14 with "TB7"; the
                                      // line ends there, so no junction.
                                      Line(76, 238, 156, 238), Text(153, 221, 2, 2, "TB7"), Line(156, 238, 156, 224),
                                      "_COLOR 5", "_LINETYPE _S CONTINUOUS ", Layer("0")};
    EXPECT_EQ(Joined(g->GetCommandLines()), Joined(e));
    ScriptReplay replay;
    ASSERT_TRUE(replay.Run(g->GetCommandLines())) << replay.error().toStdString();
    replay.Save(QStringLiteral("control_line_column"));
}

TEST_F(ControlLine, EveryAddressStandsLevelWithItsSymbol)
{
    CSystem* s = AddSystem("K", "K-O1");
    Controllers(s);
    Pages({1}, 1);
    auto symbols = Generator({150}, {100, 128});
    symbols->DrawSystemControllers(&P());
    auto addresses = Generator({150}, {100, 128});
    addresses->DrawAddressColumn(&P(), AcNetworkPages::Of(&P()));
    // Size 17: height 3, width 2.4; the texts stand h/2 below their symbol.
    const QStringList e = {Text(23, 44.5, 3, 2.4, "000"), Text(29, 57.5, 3, 2.4, "201"),
                           Text(29, 91.5, 3, 2.4, "202"), Text(34, 106.5, 3, 2.4, "203"),
                           Text(34, 103, 2.4, 1.5, "GpA")};
    EXPECT_EQ(Joined(addresses->GetCommandLines()), Joined(e));
    // Each symbol of the column has its address beside it.
    const struct {
        const char* block;
        const char* address;
        double below;
    } pairs[] = {{"FP-SC5", "000", 1.5}, {"FP-SC2", "203", -0.5}};
    for (const auto& p : pairs) {
        const QString insert = symbols->GetCommandLines().filter(QString::fromLatin1(p.block)).value(0);
        const QString text = addresses->GetCommandLines().filter(QString::fromLatin1(p.address)).value(0);
        const double ys = insert.section(',', 1).section(' ', 0, 0).toDouble();
        const double ya = text.section(',', 1).section(' ', 0, 0).toDouble();
        EXPECT_DOUBLE_EQ(ys - ya, p.below) << p.block;
    }
    const QStringList sc11 = symbols->GetCommandLines().filter("FP-SC11");
    ASSERT_EQ(sc11.size(), 2);
    EXPECT_TRUE(sc11[1].contains("58.000000,93.000000"));
}

TEST_F(ControlLine, TwoPagesJoinedByConnectors)
{
    CSystem* a = AddSystem("K", "K-O1");
    CSystem* b = AddSystem("K", "K-O1");
    Units(a->GetRoot(), 0, 1, "K-I");
    Units(b->GetRoot(), 0, 1, "K-I");
    Pages({1, 2}, 1);
    auto one = Generator({150}, {100, 128});
    one->DrawSystemControllers(&P());
    const QStringList& l1 = one->GetCommandLines();
    // Not the line's end: the tap gets its junction; then the right connector.
    for (const QString& m : Mark(156, 238))
        EXPECT_TRUE(l1.contains(m));
    EXPECT_TRUE(l1.contains(QString::asprintf("_CIRCLE %f,%f %f", 180.0, 238.0, 4.0)));
    EXPECT_TRUE(l1.contains(Line(156, 238, 176, 238)));
    // "M1" at size 5 less 1 (height 4, width 4), width factor 1 / 2 per character.
    EXPECT_TRUE(l1.contains(Text(178, 236.5, 4, 2, "M1")));

    m_pages->SetCurrentPage(2);
    auto two = Generator({150}, {100, 128});
    two->DrawSystemControllers(&P());
    const QStringList& l2 = two->GetCommandLines();
    EXPECT_TRUE(l2.contains(QString::asprintf("_CIRCLE %f,%f %f", 61.0, 238.0, 4.0)));
    EXPECT_TRUE(l2.contains(Text(59, 236.5, 4, 2, "M1")));
    EXPECT_TRUE(l2.contains(Line(65, 238, 76, 238)));
    EXPECT_TRUE(l2.contains(Insert("E-L125S", 68, 239)));
    EXPECT_TRUE(l2.contains(Line(76, 238, 156, 238)));
    // The last system ends the line: no junction, no right connector.
    EXPECT_TRUE(l2.filter("_CIRCLE").filter(" 0.").isEmpty());
    EXPECT_TRUE(l2.filter("M2").isEmpty());
    ScriptReplay replay;
    ASSERT_TRUE(replay.Run(l2)) << replay.error().toStdString();
    replay.Save(QStringLiteral("control_line_page2"));
}

TEST_F(ControlLine, TwoCentralControllersTheLanAndToBmsLabelsInACanadianArea)
{
    CSystem* s = AddSystem("K", "K-O1");
    Units(s->GetRoot(), 0, 1, "K-I");
    P().SetName(QStringLiteral("North"));
    ListController("B-SC5", {0});
    ListController("B-SC5", {0});
    ListController("B-SC11", {201});
    auto own = std::make_unique<CSystemController>();
    own->m_strModel = QStringLiteral("B-SC10");
    own->m_nToBMS = 1;
    own->SetAddress(0, 250);
    P().SetOwnController(std::move(own));
    P().m_powerSupplyModel = 1;
    QTemporaryDir settingsDir;
    ScopedSettingsFiles settings(settingsDir.path());
    m_app->SetArea(QStringLiteral("Canada"));
    Pages({1}, 1);
    auto g = Generator({150}, {100, 128});
    g->lanConnection = 1;
    g->DrawSystemControllers(&P());
    // The two central controllers hold positions 0 and 1 of the supply
    // count, so the kind-92 controller at position 2 starts the further
    // supply: the running index starts at 2 in both columns.
    const QString lanStyle = QStringLiteral("_STYLE romans romans.shx 0 1.388889 0 _n _n _n");
    const QStringList column = {
        "_COLOR 5", "_LINETYPE _S CONTINUOUS ", Layer("2_Control"),
        // Canada: the electricity part of the supply unit is the UL one.
        Insert("FP-PS50_2", 58, 36), Layer("3_Electricity"), Insert("FP-PS50_3UL", 58, 36), Layer("4_Earth"),
        Insert("FP-PS50_4", 58, 36), Layer("2_Control"),
        // One symbol for the central controllers, the LAN label and its arrow.
        Insert("FP-SC5", 58, 46), Text(33, 39, 2, 1.5, "*North"), Line(30.9, 43, 25, 43), Line(25, 43, 26, 44),
        Line(25, 43, 26, 42), lanStyle, Text(13, 41.8, 2.5, 1.8, "LAN"),
        // The own controller 8 higher, its junction and "To BMS".
        Insert("FP-SC10", 58, 67), Mark(58, 67)[0], Mark(58, 67)[1], Line(37.2, 64, 25, 64), Line(25, 64, 26, 65),
        Line(25, 64, 26, 63), lanStyle, Text(13, 62.8, 2.5, 1.8, "To BMS"),
        Insert("FP-SYKDNS", 58, 80), Insert("FP-SC11", 58, 101), Line(58, 36, 58, 80), Insert("E-SYKDNS_LN", 58, 80),
        Line(58, 90, 58, 238), Line(58, 228, 58, 238), Line(58, 238, 76, 238), Insert("E-L125S", 59, 239)};
    const QStringList& l = g->GetCommandLines();
    EXPECT_EQ(Joined(l.mid(0, column.size())), Joined(column));

    auto addresses = Generator({150}, {100, 128});
    addresses->DrawAddressColumn(&P(), AcNetworkPages::Of(&P()));
    // Size 17 (height 3, width 2.4), each h/2 below its symbol.
    const QStringList e = {Text(23, 44.5, 3, 2.4, "000"), Text(23, 65.5, 3, 2.4, "250"),
                           Text(29, 99.5, 3, 2.4, "201")};
    EXPECT_EQ(Joined(addresses->GetCommandLines()), Joined(e));
    ScriptReplay replay;
    QStringList both = l;
    both << addresses->GetCommandLines();
    ASSERT_TRUE(replay.Run(both)) << replay.error().toStdString();
    replay.Save(QStringLiteral("control_line_lan_bms_ul"));
}

// Kind-28 controllers (ITEM_SC1) close up from six on: five stand 13
// apart, six and seven 7 apart. No central controller, no own one, no
// supply: the column starts at y = 36 + 10 = 46; each address (size 17:
// height 3, width 2.4) stands h/2 = 1.5 below its place at x = 58 - 24.
TEST_F(ControlLine, SixKind28ControllersCloseUpTheirAddresses)
{
    AddSystem("K", "K-O1");
    Pages({1}, 1);
    const struct {
        int count;
        double step;
    } cases[] = {{5, 13}, {6, 7}, {7, 7}};
    for (const auto& [count, step] : cases) {
        SCOPED_TRACE(count);
        P().m_systemControllers.clear();
        for (int k = 0; k < count; ++k)
            ListController("B-SC1", {201 + k});
        QStringList e;
        for (int k = 0; k < count; ++k)
            e << Text(34, 46 + step * k - 1.5, 3, 2.4, QString::number(201 + k));
        auto addresses = Generator({150}, {100, 128});
        addresses->DrawAddressColumn(&P(), AcNetworkPages::Of(&P()));
        EXPECT_EQ(Joined(addresses->GetCommandLines()), Joined(e));
    }
}
