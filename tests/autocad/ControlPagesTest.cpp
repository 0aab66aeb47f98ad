// Whole pages of the control drawing on the reference catalogue, one per
// series family and the ventilation page, with groups, remote controllers,
// addresses and a central controller, compared line for line with the
// scripts tests/fixtures/autocad/control_*.scr. A page that differs writes
// what it got beside its picture (<build>/screenshots/autocad/<name>.scr)
// for review, and fails.
//
// Read by hand on every page: the 17 opening lines of the sheet, the date
// line and the closing "_redraw"; every address label, three digits from
// the address the test sets (outdoor units and branch controllers 051, 052,
// indoor units 001, 002, KE remote controllers 101, 102 or 150, a
// centralized controller 000, none off the Q-BUS); every group label "Gp"
// and the unit's group number. Each test names the rest. The symbols'
// coordinates and the wiring were not worked out by hand; the replayed
// pictures under <build>/screenshots/autocad were looked at.
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include "autocad/AcDrawingPages.h"
#include "autocad/AcScrGeneratorImpl.h"
#include "calclib/interface/Corvalis.h"
#include "catalogue/DeviceSpecCatalogue.h"
#include "framework/QuorPaths.h"
#include "framework/TextCodec.h"
#include "model/BranchBoxDevice.h"
#include "support/ControlNetworkFixture.h"
#include "support/Fixtures.h"
#include "support/GroupLabelCases.h"
#include "support/ScopedSettingsFiles.h"
#include "support/ScriptReplay.h"

using namespace netfix;

namespace {

constexpr int kDistribution2 = 49;

class ControlPages : public ControlNetworkTest {
protected:
    void SetUp() override
    {
        ControlNetworkTest::SetUp();
        m_settings = std::make_unique<ScopedSettingsFiles>(m_settingsDir.path());
        LoadCatalogue(m_app->CatalogueSet(), QuorPaths::ProgramDir());
        GetTwinningKitCount(QStringLiteral("-"));
        QuorPaths::SetProgramDir(QStringLiteral("/opt/tess"));
        CTextCodec::SetCurrent("windows-1252");
        CProjectProperty* property = m_doc->GetProjectProperty();
        property->SetDate(QStringLiteral("20261214"));
        property->SetCustomerName1(QStringLiteral("North Hall"));
    }
    void TearDown() override
    {
        QuorPaths::SetProgramDir({});
        m_settings.reset();
        ControlNetworkTest::TearDown();
    }
    CSystem* System(const char* type, const char* outdoor)
    {
        CSystem* s = AddSystem(type, outdoor);
        s->SetName(QString::fromLatin1(type));
        return s;
    }
    CGroup* GroupOf(const char* name, std::initializer_list<CIndoorDevice*> units, const char* remote, int address = -1)
    {
        CGroup* g = Group(name, units);
        g->AddRemoteController(Remote(remote, address));
        return g;
    }
    // The page as the print writes it: the group numbers and addresses the
    // address setter would give are set by the test.
    QStringList Print(int ventilationPage = 0, int daisyChain = 0)
    {
        P().NumberIndoorUnits();
        P().RebindDcmcSystems();
        CAcDrawingPages pages;
        pages.AddPageEnd(P().GetSystemCount() + (ventilationPage ? 1 : 0));
        pages.SetCurrentPage(1);
        P().SetPageSubset(&pages);
        CAcScrGeneratorImpl g(512, P().GetSystemCount(), P().CountIndoorUnits(), ventilationPage);
        g.daisyChain = daisyChain;
        P().Accept(g, ventilationPage);
        P().ClearPageSubset();
        return g.GetCommandLines();
    }
    static void Compare(const QStringList& lines, const char* name)
    {
        ScriptReplay replay;
        ASSERT_TRUE(replay.Run(lines)) << replay.error().toStdString();
        const QString picture = replay.Save(QStringLiteral("control_page_") + QLatin1String(name));
        EXPECT_EQ(replay.UnlistedBlocks(), QStringList());
        QFile f(FixturePath(QStringLiteral("autocad/control_%1.scr").arg(QLatin1String(name))));
        const bool found = f.open(QIODevice::ReadOnly);
        const QStringList expected = QString::fromLatin1(f.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        if (lines != expected) {
            QFile out(picture.chopped(4) + QStringLiteral(".scr"));
            if (out.open(QIODevice::WriteOnly))
                out.write((lines.join(QLatin1Char('\n')) + QLatin1Char('\n')).toLatin1());
        }
        ASSERT_TRUE(found) << f.fileName().toStdString();
        ASSERT_EQ(lines.size(), expected.size());
        for (qsizetype i = 0; i < lines.size(); ++i)
            EXPECT_EQ(lines[i].toStdString(), expected[i].toStdString()) << "line " << i + 1;
    }
    QTemporaryDir m_settingsDir;
    std::unique_ptr<ScopedSettingsFiles> m_settings;
};

// A line of the script with the layer it is drawn on, as the script gives
// it: the lines before the page is made a block and fitted to the sheet.
struct ScriptLine {
    QString layer;
    QPointF a, b;
};

std::vector<ScriptLine> PageLines(const QStringList& script)
{
    std::vector<ScriptLine> out;
    QString layer = QStringLiteral("0");
    for (const QString& line : script) {
        const QStringList w = line.split(QLatin1Char(' '));
        if (w[0] == QLatin1String("_BLOCK"))
            break;
        if (line.startsWith(QLatin1String("_layer _s ")))
            layer = w[2];
        if (w[0] != QLatin1String("_LINE") || w.size() < 3)
            continue;
        const QStringList a = w[1].split(QLatin1Char(',')), b = w[2].split(QLatin1Char(','));
        out.push_back({layer, QPointF(a[0].toDouble(), a[1].toDouble()), QPointF(b[0].toDouble(), b[1].toDouble())});
    }
    return out;
}

// Every line of the page on a wiring layer (the control line and its copy
// among the power lines) that meets a line of the piping layer, described
// for a failure. Two segments meet when they share a point: they cross, one
// ends on the other, or they run along one another; a segment of no length
// is its one point.
QStringList WiresMeetingPipes(const QStringList& script)
{
    auto side = [](QPointF a, QPointF b, QPointF p) {
        const double v = (b.x() - a.x()) * (p.y() - a.y()) - (b.y() - a.y()) * (p.x() - a.x());
        return v > 1e-9 ? 1 : v < -1e-9 ? -1 : 0;
    };
    // p on the segment a-b, given that it lies on its line.
    auto within = [](QPointF a, QPointF b, QPointF p) {
        return std::min(a.x(), b.x()) - 1e-9 <= p.x() && p.x() <= std::max(a.x(), b.x()) + 1e-9
               && std::min(a.y(), b.y()) - 1e-9 <= p.y() && p.y() <= std::max(a.y(), b.y()) + 1e-9;
    };
    auto meet = [&](const ScriptLine& u, const ScriptLine& v) {
        const QPointF a = u.a, b = u.b, c = v.a, d = v.b;
        const int d1 = side(c, d, a), d2 = side(c, d, b), d3 = side(a, b, c), d4 = side(a, b, d);
        if (c == d)
            return d3 == 0 && within(a, b, c);
        if (a == b)
            return d1 == 0 && within(c, d, a);
        if (d1 * d2 < 0 && d3 * d4 < 0)
            return true;
        return (d1 == 0 && within(c, d, a)) || (d2 == 0 && within(c, d, b)) || (d3 == 0 && within(a, b, c))
               || (d4 == 0 && within(a, b, d));
    };
    auto text = [](const ScriptLine& e) {
        return QStringLiteral("%1,%2 - %3,%4").arg(e.a.x()).arg(e.a.y()).arg(e.b.x()).arg(e.b.y());
    };
    const std::vector<ScriptLine> lines = PageLines(script);
    QStringList out;
    for (const ScriptLine& w : lines)
        if (w.layer == QLatin1String("2_Control") || w.layer == QLatin1String("3_Electricity"))
            for (const ScriptLine& p : lines)
                if (p.layer == QLatin1String("1_Cooling") && meet(w, p))
                    out << QStringLiteral("%1 %2 meets pipe %3").arg(w.layer, text(w), text(p));
    return out;
}

} // namespace

// Also read: the central controller's 000, Gp1 under both units, the
// title's customer name and the piping list's J1 BQJ-Y102S-G2.
// Heat pump: two units of one KA group (power blocks of two kinds), a
// central controller on the centralized line.
TEST_F(ControlPages, HeatPumpFamily)
{
    CSystem* s = System("K", "TAVK-P450YHM-A");
    CDevice* joint = Hang(s->GetRoot(), 0, kJoint, "BQJ-Y102S-G2");
    CIndoorDevice* a = Unit(joint, 0, "ROLA-P25DGQ-N");
    CIndoorDevice* b = Unit(joint, 1, "RONE-P200DKT-N");
    CGroup* g = GroupOf("1", {a, b}, "KIR-F27MEA");
    SetAddresses(s->GetRoot(), {51});
    SetAddresses(a, {1});
    SetAddresses(b, {2});
    CSystemController* c = ListController("R-50E", {0});
    c->m_nConnection = 2;
    g->AddSystemController(c);
    Compare(Print(), "heat_pump");
}

// Also read: 052 for the branch controller, 101 and 102 for the groups'
// KE remote controllers, Gp1 and Gp2.
// Heat recovery: one branch controller with two units of their own KE groups.
TEST_F(ControlPages, HeatRecoveryFamily)
{
    CSystem* s = System("Q3", "TAVQ-P250YGM-A");
    CDevice* bc = Hang(s->GetRoot(), 0, kSingle, "BQD-P8V-GA");
    CIndoorDevice* a = Unit(bc, 0, "ROLA-P25DGQ-N");
    CIndoorDevice* b = Unit(bc, 1, "ROKA-P25DGQ-N");
    GroupOf("1", {a}, "KIR-E30MAA", 101);
    GroupOf("2", {b}, "KIR-E30MAA", 102);
    SetAddresses(s->GetRoot(), {51});
    SetAddresses(bc, {52});
    SetAddresses(a, {1});
    SetAddresses(b, {2});
    Compare(Print(), "heat_recovery");
}

// Also read: no address labels (the test sets no address), Gp1 twice.
// Packaged TU: an outdoor unit with a two-way distributor and two units of
// one group.
TEST_F(ControlPages, PackagedFamily)
{
    CSystem* s = System("TU", "TAZL-ZRP50VKA");
    CDevice* split = Hang(s->GetRoot(), 0, kDistribution2, "BQT-D2-S");
    CIndoorDevice* a = Unit(split, 0, "ROLA-P50VKM");
    CIndoorDevice* b = Unit(split, 1, "ROLA-P50VKM");
    GroupOf("1", {a, b}, "KIR-F27MEA");
    Compare(Print(), "packaged");
}

// Also read: no outdoor address text (the branch-unit page writes none,
// though the record TAVM-P40VHA carries a two-address code), Gp1 and Gp2;
// the centralized line drops at the system's origin 178.5 less 2 x 2 - 2
// and 6, at 170.5, left of every pipe. Worked out by hand: the second
// unit's wire (port 2 at 218.5, its pipe turning left at 132 to 213.5)
// leaves the box at 216, turns over the run at 133.5 and drops at 209.5.
// Residential: branch units (the branch-unit drawer) with two wall units.
TEST_F(ControlPages, ResidentialFamily)
{
    CSystem* s = System("DLV", "TAVM-P40VHA");
    CDevice* box = Hang(s->GetRoot(), 0, kBranchBox, "KAX-MK30");
    CIndoorDevice* a = Unit(box, 0, "RONE-P25VKA-E");
    CIndoorDevice* b = Unit(box, 2, "RONE-P25VKA-E");
    GroupOf("1", {a}, "KIR-F27MEA");
    GroupOf("2", {b}, "KIR-F27MEA");
    SetAddresses(s->GetRoot(), {51, 52});
    SetAddresses(a, {1});
    SetAddresses(b, {2});
    Compare(Print(), "residential");
}

// A branch-box system whose outdoor record is coded like a heat-pump unit
// (TAVM-P40VHA: code 52) is still one case: the branch-unit drawer, its
// placement, no outdoor address text (the branch-unit page writes none) and
// a centralized line that reaches it without crossing a pipe. Every control
// line of the painted page is tried against every pipe: none crosses one.
TEST_F(ControlPages, ABranchBoxPageCrossesNoPipeWithAControlLine)
{
    CSystem* s = System("DLV", "TAVM-P40VHA");
    CDevice* box = Hang(s->GetRoot(), 0, kBranchBox, "KAX-MK30");
    CIndoorDevice* a = Unit(box, 0, "ROLA-P25VKA-E");
    CGroup* g = GroupOf("G1", {a}, "KIR-F27MEA");
    SetAddresses(s->GetRoot(), {51});
    SetAddresses(a, {1});
    CSystemController* c = ListController("R-50E", {0});
    c->m_nConnection = 2;
    g->AddSystemController(c);
    const QStringList l = Print();
    ScriptReplay replay;
    ASSERT_TRUE(replay.Run(l)) << replay.error().toStdString();
    replay.Save(QStringLiteral("control_page_branch_box"));

    // The branch-unit drawer wrote the branch box's model at its level, 149 + 16.
    bool model = false;
    for (const ReplayEntity& e : replay.Entities())
        model = model || (e.kind == ReplayEntity::kText && e.text == QStringLiteral("KAX-MK30") && e.points[0].y() == 165);
    EXPECT_TRUE(model);
    // No outdoor address text: the unit's 051 is written nowhere.
    for (const ReplayEntity& e : replay.Entities()) {
        if (e.kind == ReplayEntity::kText) {
            EXPECT_NE(e.text, QStringLiteral("051")) << e.layer.toStdString();
        }
    }

    // Two segments cross when each one's ends lie strictly on both sides of
    // the other's line; touching at an end or running along is no crossing.
    auto side = [](QPointF a, QPointF b, QPointF p) {
        const double v = (b.x() - a.x()) * (p.y() - a.y()) - (b.y() - a.y()) * (p.x() - a.x());
        return v > 1e-9 ? 1 : v < -1e-9 ? -1 : 0;
    };
    auto crosses = [&](const ReplayEntity& u, const ReplayEntity& v) {
        const QPointF a = u.points[0], b = u.points[1], c = v.points[0], d = v.points[1];
        return side(a, b, c) * side(a, b, d) < 0 && side(c, d, a) * side(c, d, b) < 0;
    };
    std::vector<ReplayEntity> pipes, control;
    for (const ReplayEntity& e : replay.Entities(QStringLiteral("1_Cooling")))
        if (e.kind == ReplayEntity::kLine)
            pipes.push_back(e);
    for (const ReplayEntity& e : replay.Entities(QStringLiteral("2_Control")))
        if (e.kind == ReplayEntity::kLine)
            control.push_back(e);
    ASSERT_FALSE(pipes.empty());
    ASSERT_FALSE(control.empty());
    for (const ReplayEntity& w : control)
        for (const ReplayEntity& p : pipes)
            EXPECT_FALSE(crosses(w, p)) << "control " << w.points[0].x() << "," << w.points[0].y() << " - "
                                        << w.points[1].x() << "," << w.points[1].y() << " crosses pipe "
                                        << p.points[0].x() << "," << p.points[0].y() << " - " << p.points[1].x()
                                        << "," << p.points[1].y();
    const QStringList meetings = WiresMeetingPipes(l);
    EXPECT_TRUE(meetings.isEmpty()) << meetings.join(QLatin1Char('\n')).toStdString();
}

namespace {

// A branch box of the catalogue with indoor units on some of its ports; a
// unit listed as joined takes its port and the next through a two-port joint.
struct BranchBoxCase {
    const char* name;
    const char* box;
    std::vector<int> ports;
    int joined = -1;
};

void PrintTo(const BranchBoxCase& c, std::ostream* os) { *os << c.name; }

class BranchBoxWiring : public ControlPages, public ::testing::WithParamInterface<BranchBoxCase> {};

} // namespace

// Each unit's wire, from the branch box to the unit's terminal left of its
// own pipe, reaches it without meeting any pipe of the page, on the control
// layer and on the power layer alike: one unit, two, and as many as the box
// has ports, on every box model, with empty ports between and a unit on two
// ports.
TEST_P(BranchBoxWiring, NoWireMeetsAPipe)
{
    const BranchBoxCase& c = GetParam();
    CSystem* s = System("DLV", "TAVM-P40VHA");
    CDevice* box = Hang(s->GetRoot(), 0, kBranchBox, c.box);
    SetAddresses(s->GetRoot(), {51});
    int address = 1;
    for (int port : c.ports) {
        CIndoorDevice* u = Unit(box, port, "RONE-P25VKA-E");
        GroupOf(qPrintable(QStringLiteral("G%1").arg(address)), {u}, "KIR-F27MEA");
        SetAddresses(u, {address++});
        if (port == c.joined) {
            ASSERT_EQ(static_cast<CBranchBoxDevice*>(box)->MakeTwoPortConnection(u), 1);
        }
    }
    const QStringList l = Print();
    ScriptReplay replay;
    ASSERT_TRUE(replay.Run(l)) << replay.error().toStdString();
    replay.Save(QStringLiteral("branch_box_wiring_") + QLatin1String(c.name));
    // Every unit is wired: one wire a unit drops to its top at 82, 3 right
    // of the unit's place (the system's origin, 30 left of the box, and 28
    // a unit), on each wiring layer.
    const QStringList box0 = l.filter(QStringLiteral("/%1_0.dwg\" ").arg(QLatin1String(c.box)));
    ASSERT_EQ(box0.size(), 1);
    const double origin = box0[0].section(' ', 2, 2).section(',', 0, 0).toDouble() - 30;
    const std::vector<ScriptLine> lines = PageLines(l);
    for (const char* layer : {"2_Control", "3_Electricity"}) {
        for (size_t i = 0; i < c.ports.size(); ++i) {
            const double x = origin + 3 + 28.0 * double(i);
            int drops = 0;
            for (const ScriptLine& e : lines)
                if (e.layer == QLatin1String(layer) && e.a.x() == x && e.b == QPointF(x, 82))
                    ++drops;
            EXPECT_EQ(drops, 1) << layer << " unit " << i;
        }
    }
    const QStringList meetings = WiresMeetingPipes(l);
    EXPECT_TRUE(meetings.isEmpty()) << meetings.join(QLatin1Char('\n')).toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    ControlPages, BranchBoxWiring,
    ::testing::Values(BranchBoxCase{"MK20_one", "KAX-MK20", {0}}, BranchBoxCase{"MK20_two", "KAX-MK20", {0, 1}},
                      BranchBoxCase{"MK30_one", "KAX-MK30", {0}}, BranchBoxCase{"MK30_two", "KAX-MK30", {0, 1}},
                      BranchBoxCase{"MK30_three", "KAX-MK30", {0, 1, 2}},
                      BranchBoxCase{"MK30_first_and_last", "KAX-MK30", {0, 2}},
                      BranchBoxCase{"MK50_one", "KAX-MK50", {0}}, BranchBoxCase{"MK50_two", "KAX-MK50", {0, 1}},
                      BranchBoxCase{"MK50_five", "KAX-MK50", {0, 1, 2, 3, 4}},
                      BranchBoxCase{"MK50_last_two", "KAX-MK50", {3, 4}},
                      BranchBoxCase{"MK50_every_other", "KAX-MK50", {0, 2, 4}},
                      BranchBoxCase{"MK50_first_on_two_ports", "KAX-MK50", {0, 2, 3, 4}, 0},
                      BranchBoxCase{"MK50_second_on_two_ports", "KAX-MK50", {0, 1, 3, 4}, 1},
                      BranchBoxCase{"MK50T_one", "KAX-MK50T", {0}}, BranchBoxCase{"MK50T_two", "KAX-MK50T", {0, 1}},
                      BranchBoxCase{"MK50T_five", "KAX-MK50T", {0, 1, 2, 3, 4}}),
    [](const ::testing::TestParamInfo<BranchBoxCase>& info) { return std::string(info.param.name); });

namespace {

// Two branch boxes on the outdoor unit's joint (the most the series takes:
// one joint of two branches, under the outdoor unit), each with a unit on
// each of its first `units` ports; a unit listed as joined takes its port
// and the next.
struct JointBoxesCase {
    const char* name;
    const char* first;
    int firstUnits;
    const char* second;
    int secondUnits;
    int joined = -1; // a port of the second box
};

void PrintTo(const JointBoxesCase& c, std::ostream* os) { *os << c.name; }

class JointBoxesWiring : public ControlPages, public ::testing::WithParamInterface<JointBoxesCase> {};

} // namespace

// The control wire runs from the first box to the second without meeting a
// pipe, on the control layer and its copy on the power layer: two units on
// each box, full boxes of every size, the largest pair, a unit on two ports.
// The wire that ends at the second box's terminal (3 left of the box, at
// 162) is followed, line to line, until it reaches the first box's outline
// (its ports' span, 3 either side, from its bottom at 149 to its top at 163).
TEST_P(JointBoxesWiring, TheWireBetweenTheBoxesMeetsNoPipe)
{
    const JointBoxesCase& c = GetParam();
    CSystem* s = System("DLV", "TAVM-P80VHA");
    CDevice* joint = Hang(s->GetRoot(), 0, kJoint, "BQJ-Y102S-G2");
    CDevice* boxes[2] = {Hang(joint, 0, kBranchBox, c.first), Hang(joint, 1, kBranchBox, c.second)};
    SetAddresses(s->GetRoot(), {51});
    int address = 1;
    for (int b = 0; b < 2; ++b) {
        const int units = b == 0 ? c.firstUnits : c.secondUnits;
        for (int port = 0; port < units; ++port) {
            if (b == 1 && port == c.joined + 1)
                continue;
            CIndoorDevice* u = Unit(boxes[b], port, "RONE-P25VKA-E");
            GroupOf(qPrintable(QStringLiteral("G%1").arg(address)), {u}, "KIR-F27MEA");
            SetAddresses(u, {address++});
            if (b == 1 && port == c.joined) {
                ASSERT_EQ(static_cast<CBranchBoxDevice*>(boxes[b])->MakeTwoPortConnection(u), 1);
            }
        }
    }
    const QStringList l = Print();
    ScriptReplay replay;
    ASSERT_TRUE(replay.Run(l)) << replay.error().toStdString();
    replay.Save(QStringLiteral("joint_boxes_wiring_") + QLatin1String(c.name));
    const QStringList meetings = WiresMeetingPipes(l);
    EXPECT_TRUE(meetings.isEmpty()) << meetings.join(QLatin1Char('\n')).toStdString();

    auto boxX = [&l](const char* model) {
        const QStringList inserts = l.filter(QStringLiteral("/%1_0.dwg\" ").arg(QLatin1String(model)));
        return inserts.isEmpty() ? std::vector<double>{}
                                 : std::vector<double>{inserts[0].section(' ', 2, 2).section(',', 0, 0).toDouble(),
                                                       inserts.back().section(' ', 2, 2).section(',', 0, 0).toDouble()};
    };
    const std::vector<double> firstX = boxX(c.first), secondX = boxX(c.second);
    ASSERT_FALSE(firstX.empty());
    ASSERT_FALSE(secondX.empty());
    const double x1 = firstX.front(), x2 = secondX.back();
    ASSERT_LT(x1, x2);
    const int ports1 = QString::fromLatin1(c.first).contains(QLatin1String("MK20")) ? 2
                       : QString::fromLatin1(c.first).contains(QLatin1String("MK30")) ? 3 : 5;
    auto onFirstBox = [&](QPointF p) {
        return p.x() >= x1 - 3 && p.x() <= x1 + 5.0 * (ports1 - 1) + 3 && p.y() >= 149 && p.y() <= 163;
    };
    const std::vector<ScriptLine> lines = PageLines(l);
    for (const char* layer : {"2_Control", "3_Electricity"}) {
        SCOPED_TRACE(layer);
        std::vector<QPointF> reached{QPointF(x2 - 3, 162)};
        std::vector<bool> used(lines.size(), false);
        bool found = false;
        for (size_t k = 0; k < reached.size() && !found; ++k) {
            for (size_t i = 0; i < lines.size(); ++i) {
                const ScriptLine& e = lines[i];
                if (used[i] || e.layer != QLatin1String(layer) || (e.a != reached[k] && e.b != reached[k]))
                    continue;
                used[i] = true;
                const QPointF next = e.a == reached[k] ? e.b : e.a;
                found = found || onFirstBox(next);
                reached.push_back(next);
            }
        }
        EXPECT_TRUE(found) << "no wire from the second box's terminal reaches the first box";
    }
}

INSTANTIATE_TEST_SUITE_P(
    ControlPages, JointBoxesWiring,
    ::testing::Values(JointBoxesCase{"MK30_two_MK30_two", "KAX-MK30", 2, "KAX-MK30", 2},
                      JointBoxesCase{"MK30_three_MK50_three", "KAX-MK30", 3, "KAX-MK50", 3},
                      JointBoxesCase{"MK20_full_MK20_full", "KAX-MK20", 2, "KAX-MK20", 2},
                      JointBoxesCase{"MK30_full_MK50_full", "KAX-MK30", 3, "KAX-MK50", 5},
                      JointBoxesCase{"MK50_full_MK50_full", "KAX-MK50", 5, "KAX-MK50", 5},
                      JointBoxesCase{"MK50T_full_MK30_full", "KAX-MK50T", 5, "KAX-MK30", 3},
                      JointBoxesCase{"MK20_one_MK50_full", "KAX-MK20", 1, "KAX-MK50", 5},
                      JointBoxesCase{"MK30_full_MK50_on_two_ports", "KAX-MK30", 3, "KAX-MK50", 5, 0}),
    [](const ::testing::TestParamInfo<JointBoxesCase>& info) { return std::string(info.param.name); });

namespace {

// The texts of the "Gp" labels of a page, as written after the text's
// height (a label may hold a space).
QStringList GroupLabels(const QStringList& lines)
{
    QStringList labels;
    for (const QString& line : lines)
        if (line.startsWith(QStringLiteral("_TEXT ")) && line.section(' ', 6).startsWith(QStringLiteral("Gp")))
            labels << line.section(' ', 6);
    return labels;
}

} // namespace

// A group's label carries the name the control views show for it, wherever
// the group list has put the group: "Lobby" first (number 1) is "GpLobby",
// "7" second (number 2) is "Gp7".
TEST_F(ControlPages, AGroupLabelIsTheNameTheViewShows)
{
    CSystem* s = System("K", "TAVK-P450YHM-A");
    CDevice* joint = Hang(s->GetRoot(), 0, kJoint, "BQJ-Y102S-G2");
    CIndoorDevice* a = Unit(joint, 0, "ROLA-P25DGQ-N");
    CIndoorDevice* b = Unit(joint, 1, "ROLA-P25DGQ-N");
    CGroup* lobby = GroupOf("Lobby", {a}, "KIR-F27MEA");
    CGroup* seven = GroupOf("7", {b}, "KIR-F27MEA");
    lobby->m_nNumber = 1;
    seven->m_nNumber = 2;
    EXPECT_EQ(GroupLabels(Print()), (QStringList{"GpLobby", "Gp7"}));
}

// Every group is labelled with its name as the sheet and the proposal
// workbook show it, leading zeros and all, however long, letters or not,
// never by its number (5 here); a line break, which a script line cannot
// hold, is written as a space.
TEST_F(ControlPages, AGroupLabelIsTheNameTheSheetShows)
{
    CSystem* s = System("K", "TAVK-P450YHM-A");
    CIndoorDevice* a = Unit(s->GetRoot(), 0, "ROLA-P25DGQ-N");
    CGroup* g = GroupOf("G", {a}, "KIR-F27MEA");
    struct Case {
        const char* name;
        const char* label;
    };
    std::vector<Case> cases = {{"7", "Gp7"},   {"12", "Gp12"}, {"0", "Gp0"}, {"0123456789", "Gp0123456789"},
                               {"7 ", "Gp7 "}, {"7\n", "Gp7 "}};
    std::vector<std::string> shared;
    shared.reserve(std::size(group_label_cases::kCases));
    for (const group_label_cases::Case& c : group_label_cases::kCases) {
        shared.push_back("Gp" + std::string(c.label));
        cases.push_back({c.name, shared.back().c_str()});
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        g->SetName(QString::fromLatin1(c.name));
        g->m_nNumber = 5;
        const QStringList labels = GroupLabels(Print());
        ASSERT_FALSE(labels.isEmpty());
        for (const QString& label : labels)
            EXPECT_EQ(label.toStdString(), c.label);
    }
}

// Also read: the units 001 and 002, their group's KE remote controller 150.
// The ventilation page of a control system of ventilation units only, on
// the Q-BUS: two units of one KE group on the centralized line.
TEST_F(ControlPages, VentilationPage)
{
    GroupOf("1", {}, "XN-52SF-E", 150);
    for (int i = 0; i < 2; ++i) {
        CAerwyn* v = Aerwyn("1", 1 + i);
        v->m_strModel = QStringLiteral("AWX-150RX-E");
        v->m_nConnection = 1;
    }
    Compare(Print(1), "ventilation");
    // Off the Q-BUS (a ventilation-only project) the units have no addresses.
    P().m_aerwynWithoutQBus = 1;
    const QStringList offBus = Print(1);
    EXPECT_TRUE(offBus.filter(QRegularExpression(QStringLiteral(" 00[12]$"))).isEmpty());
    EXPECT_TRUE(offBus.filter(" 150").isEmpty());
}

// The reference catalogue gives each unit the power block of its supply:
// with "Daisy Chain" on, only equal neighbours share one, through the
// switch block of their power block.
TEST_F(ControlPages, PowerBlocksOfTheReferenceUnits)
{
    auto powerBlocks = [](const QStringList& l) {
        QStringList out;
        for (const QString& line : l.filter(QRegularExpression(QStringLiteral("/E-(IPW|CHON)"))))
            out << line.section('/', -1).section('.', 0, 0);
        return out;
    };
    CSystem* s = System("K", "TAVK-P450YHM-A");
    CDevice* joint = Hang(s->GetRoot(), 0, kJoint, "BQJ-Y102S-G2");
    Unit(joint, 0, "ROLA-P25DGQ-N");
    CDevice* next = Hang(joint, 1, kJoint, "BQJ-Y102S-G2");
    Unit(next, 0, "ROLA-P32DGQ-N");
    Unit(next, 1, "RONE-P200DKT-N");
    const QStringList l = Print(0, 1);
    EXPECT_EQ(powerBlocks(l), (QStringList{"E-IPW3", "E-CHON3", "E-IPW4"}));
    ScriptReplay replay;
    ASSERT_TRUE(replay.Run(l)) << replay.error().toStdString();
    replay.Save(QStringLiteral("reference_power_blocks"));

    // UL units, of the 60 Hz list.
    m_app->GetDeviceSpecCatalogue()->SetFrequency(60);
    P().SetCurrentSystem(0);
    P().RemoveCurrentSystem();
    CSystem* ul = System("K", "TAVK-P72THMU-A");
    CDevice* j = Hang(ul->GetRoot(), 0, kJoint, "BQJ-Y102S-G2");
    Unit(j, 0, "ROLA-P06NCMU-E");
    CDevice* j2 = Hang(j, 1, kJoint, "BQJ-Y102S-G2");
    Unit(j2, 0, "ROLA-P08NCMU-E");
    Unit(j2, 1, "ROLA-P12NCMU-E");
    const QStringList u = Print(0, 1);
    m_app->GetDeviceSpecCatalogue()->SetFrequency(50);
    EXPECT_EQ(powerBlocks(u), (QStringList{"E-IPWU3", "E-CHON2"}));
}
