// The stand-alone sheets of a document: the adapter wiring sheet of two
// control systems with adapters, and the LAN sheet of a PC with a hub, an
// expansion controller of two controllers and system controllers on it;
// line by line, with their replay pictures.
#include "autocad/AcScrHubGenerator.h"
#include "autocad/AcScrTWAPGenerator.h"
#include "document/HubItem.h"
#include "document/HubSkeleton.h"
#include "framework/QuorPaths.h"
#include "framework/TextCodec.h"
#include "support/ControlNetworkFixture.h"
#include "support/ScriptReplay.h"

using namespace netfix;

namespace {

// Builds whole control documents in memory, has two generators turn them into drawing scripts, and
// compares each script text for text with a list written out here. The fixture prepares the
// document, program directory, codec and catalogue rows; the test bodies add control systems and,
// for the LAN sheet, a tree of hub items. An expected script is this header, then the sheet's own
// lines, then the title lines, in that order. A script that matches is also replayed into a
// picture, which must stay on the 420 by 297 sheet.
const QStringList kHeader = {
    ";orda.dwg",
    "_osnap _off",
    "_INSERT \"/opt/tess/dwg/E-JNT3.dwg\" 100.000000,100.000000 1 1 0",
    "_ltscale 10.000000",
    "_erase _all ",
    "_limits 0.000000,0.000000 420.000000,297.000000",
    "_ZOOM _A",
    "_STYLE romans romans.shx 0 1.000000 0 _n _n _n",
    "_COLOR 5",
    "_LINETYPE _S CONTINUOUS ",
};

// The title of a property dated 2026-12-14, without other texts.
const QStringList kTitle = {
    "_STYLE yourfont romans.shx 0 0.700000 0 _n _n _n",
    "_LINETYPE _S CONTINUOUS ",
    "_COLOR 5",
    "_STYLE romans romans.shx 0 1.000000 0 _n _n _n",
    "_TEXT _J _F 122.500000,270.500000 132.500000,270.500000 4.000000 1/1",
    "_TEXT _J _F 332.000000,13.000000 376.000000,13.000000 3.000000 PREPARED ON 2026/12/14",
    "_LINETYPE _S CONTINUOUS ",
    "_COLOR 1",
    "_RECTANG 324.000000,11.500000 401.000000,17.500000",
    "_LINETYPE _S CONTINUOUS ",
    "_COLOR 5",
    "_STYLE yourfont romans.shx 0 1.000000 0 _n _n _n",
    "_STYLE romans romans.shx 0 1.000000 0 _n _n _n",
    "_INSERT \"/opt/tess/dwg/TITLE_H0.dwg\" 14.500000,288.000000 1 1 0",
    "_redraw",
};

// Formats a block insertion the way the scripts print it, at scale 1 and rotation 0. The %f
// conversion writes six decimals, so Insert("PC", 63, 236) ends in "63.000000,236.000000 1 1 0".
// The directory is spelled out and must match the program directory set in SetUp.
QString Insert(const char* block, double x, double y)
{
    return QString::asprintf("_INSERT \"/opt/tess/dwg/%s.dwg\" %f,%f 1 1 0", block, x, y);
}

// Adds to the network fixture a fixed program directory, codec and date, plus four system
// controller models that the tests refer to by name. The helpers hand new objects over to the
// document or to a project, so the tests keep borrowed pointers only.
class SheetsOfDocument : public ControlNetworkTest {
protected:
    // The base class runs first because m_doc is used further down. The program directory ends up
    // in the block paths and the date in the "PREPARED ON" line, so both must be fixed for the
    // expected text to hold.
    void SetUp() override
    {
        ControlNetworkTest::SetUp();
        QuorPaths::SetProgramDir(QStringLiteral("/opt/tess"));
        CTextCodec::SetCurrent("windows-1252");
        m_doc->GetProjectProperty()->SetDate(QStringLiteral("20261214"));
        CGeneralSpecCatalogue* c = GetGeneralSpecCatalogue();
        // The catalogue is fetched through a global function and may still hold these rows from an
        // earlier test. Looking for S-TW first keeps the four rows from being added twice; the
        // other three are assumed to be there whenever S-TW is.
        if (!c->FindSystemControllerSpec(QStringLiteral("S-TW"))) {
            auto sc = [c](const char* model, const char* key, const char* block) {
                // The literal part fills columns 0 to 10, counted from 0: the empty first field,
                // then syscon, and so on up to the final 1. The loop opens one more column per
                // pass, leaving 11 to 36 empty and putting the block name in column 37. Adding or
                // dropping a comma here would move the block name to another column.
                std::string line = std::string(",syscon,Controller,") + model + "," + key + ",50,,,50,50,1";
                for (int col = 11; col <= 37; ++col)
                    line += col == 37 ? std::string(",") + block : ",";
                c->AddSystemControllerSpec(std::make_unique<CSystemControllerSpec>(CCsvRow(line)));
            };
            sc("S-TW", "ITEM_SC10", "FP-SC-KAXTW50A");
            sc("S-DI", "ITEM_SC7", "FP-SC-DI150R");
            sc("S-ZI", "ITEM_SC9", "FP-SC-ZI50VIR");
            sc("S-XC", "ITEM_SC11", "FP-SC-XC24A");
        }
    }
    // The program directory is static state shared by the whole test program, so it is emptied
    // again before the base class takes its own fixture down.
    void TearDown() override
    {
        QuorPaths::SetProgramDir({});
        ControlNetworkTest::TearDown();
    }
    // Appends an empty project to the document, which takes ownership, and returns the borrowed
    // pointer. The order of the calls matters: the adapter sheet lists North above South because
    // North was appended first.
    CProject* ControlSystem(const char* name)
    {
        CProject* p = m_doc->AppendProject(std::make_unique<CProject>());
        p->SetName(QString::fromLatin1(name));
        return p;
    }
    // The address is one number with the first octet in the highest byte, so 0x0A000001 is printed
    // as 10.0.0.1. The adapter test leaves it at 0, as its sheet prints no addresses. The caller
    // passes the result on to a project.
    static std::unique_ptr<CSystemController> Controller(const char* model, const char* symbol, quint32 ip = 0)
    {
        auto c = std::make_unique<CSystemController>();
        c->m_strModel = QString::fromLatin1(model);
        c->SetSymbol(QString::fromLatin1(symbol));
        c->m_nIPAddress = ip;
        return c;
    }
    // Replays the script and checks what is hard to see in the text: that it runs, that nothing
    // falls off the sheet and that no unlisted block is inserted. The failed assertion on Run
    // leaves this helper only, not the calling test, so calls belong at the end of a test.
    static void Check(const QStringList& lines, const char* picture)
    {
        ScriptReplay replay;
        ASSERT_TRUE(replay.Run(lines)) << replay.error().toStdString();
        // Saved before the two expectations, so the picture is there to look at when one of them
        // fails.
        replay.Save(QString::fromLatin1(picture));
        // The extra 0.001 on width and height leaves room for rounding at the right and upper
        // edges.
        EXPECT_TRUE(QRectF(0, 0, 420.001, 297.001).contains(replay.Extent()));
        EXPECT_EQ(replay.UnlistedBlocks(), QStringList());
    }
};

} // namespace

// Four systems are appended, but two adapters are drawn. D1 has a model from the catalogue that
// this sheet does not show, and X1 has a model the catalogue lacks; neither takes a place, so TW2
// follows directly, 25 below TW1 (221, then 196).
TEST_F(SheetsOfDocument, TwoAdaptersAreChainedAndOtherControllersLeftOut)
{
    ControlSystem("North")->SetOwnController(Controller("S-TW", "TW1"));
    ControlSystem("Other")->SetOwnController(Controller("S-DI", "D1"));
    ControlSystem("Unknown")->SetOwnController(Controller("NO-SUCH", "X1"));
    ControlSystem("South")->SetOwnController(Controller("S-TW", "TW2"));
    CAcScrTWAPGenerator g(512, m_doc.get());
    ASSERT_EQ(g.Generate(), 1);
    QStringList expected = kHeader;
    // Labels start 30 right of and 6.5 above their block and get 2.5 x 0.8 = 2 per character:
    // "TW1/North" has 9, so it runs from 203 to 221. The last three lines are the chain between
    // the adapters, from 221 - 1.5 = 219.5 down to 196 + 1.5 = 197.5, with a bend out to x 171.
    expected << "_TEXT _J _F 35.000000,234.000000 50.000000,234.000000 5.000000 BMS"
             << "_LINE 63.000000,236.000000 93.000000,236.000000 "
             << "_TEXT _J _F 95.000000,235.500000 142.000000,235.500000 2.500000 Connection terminal (Field supply)"
             << "_LINETYPE _S HIDDEN "
             << "_COLOR 1"
             << "_RECTANG 93.000000,242.000000 143.000000,232.000000"
             << "_LINETYPE _S CONTINUOUS "
             << "_COLOR 5"
             << "_TEXT _J _F 121.500000,226.000000 135.000000,226.000000 2.000000 LON Works"
             << "_LINE 137.000000,232.000000 137.000000,222.500000 "
             << "_LINE 137.000000,222.500000 173.000000,222.500000 "
             << "_STYLE yourfont romans.shx 0 0.800000 0 _n _n _n"
             << Insert("FP-SC-KAXTW50A", 173, 221)
             << "_TEXT _J _F 203.000000,227.500000 221.000000,227.500000 2.500000 TW1/North"
             << Insert("FP-SC-KAXTW50A", 173, 196)
             << "_TEXT _J _F 203.000000,202.500000 221.000000,202.500000 2.500000 TW2/South"
             << "_LINE 173.000000,219.500000 171.000000,217.500000 "
             << "_LINE 171.000000,217.500000 171.000000,199.500000 "
             << "_LINE 171.000000,199.500000 173.000000,197.500000 ";
    expected << kTitle;
    // Joining the lines into one string lets a failure show as a line by line difference instead
    // of two long lists.
    EXPECT_EQ(g.GetCommandLines().join('\n').toStdString(), expected.join('\n').toStdString());
    // The extents carry a margin of 20 beyond the drawing: the longest label ends at 221, which
    // gives 241, and the lowest block stands at 196, which gives 176.
    EXPECT_DOUBLE_EQ(g.m_extentRight, 241);
    EXPECT_DOUBLE_EQ(g.m_extentBottom, 176);
    Check(g.GetCommandLines(), "adapter_sheet_two");
}

// Walks one tree through the different kinds of LAN item. The drawn ports of the hub leave it at x
// 141, 139 and 137, two further left each time, while their blocks go down by 25 from 221 to 196
// to 171. Drop lines therefore do not cross the blocks' feed lines.
TEST_F(SheetsOfDocument, LanSheetOfAPcWithExpansionAndSystemControllers)
{
    // The area has to be set before Generate, as it decides the block of C1: FP-SC-DI150R from the
    // catalogue is inserted as FP-SC-DI150R_UL. The blocks of E1 and C2 keep their catalogue
    // names.
    m_app->SetArea(QStringLiteral("Canada"));
    CProject* north = ControlSystem("North");
    CProject* south = ControlSystem("South");
    CProject* west = ControlSystem("West");
    north->SetOwnController(Controller("S-DI", "C1", 0x0A000001));
    south->SetOwnController(Controller("S-ZI", "C2", 0x0A000002));
    west->SetOwnController(Controller("S-DI", "C3", 0x0A000003));
    CSystemController* c1 = north->GetOwnController();
    CSystemController* c2 = south->GetOwnController();
    CSystemController* c3 = west->GetOwnController();
    // This flag shows up as the ToBMS-H block that closes the lines of C2.
    c2->m_nToBMS = 1;
    CEcController* ec = m_doc->AddEcController();
    ec->SetModel(QStringLiteral("S-XC"));
    ec->SetSymbol(QStringLiteral("E1"));
    ec->AddSystemController(c2);
    ec->AddSystemController(c3);
    ec->m_pLinked = c3; // linked: the name and address are West's

    CHubSkeleton tree;
    tree.m_root = std::make_unique<CHubItem>(kHubPc, nullptr, &tree);
    CHubItem* pc = tree.m_root.get();
    pc->m_strSymbol = QStringLiteral("PC1");
    pc->m_strName = QStringLiteral("Office");
    pc->m_nIpAddress = 0xC0A8000A;
    pc->m_nUsePrinter = 1;
    pc->m_nUseUps = 1;
    // Whatever children the item starts with are dropped, so that the 8-port hub is the only thing
    // attached to the PC.
    pc->m_children.clear();
    pc->m_children.push_back(std::make_unique<CHubItem>(kHubHub8, pc, &tree));
    CHubItem* hub = pc->m_children.back().get();
    hub->m_strSymbol = QStringLiteral("H1");
    hub->m_strName = QStringLiteral("Floor");
    // Appends an empty port to the hub and then gives it its kind and its controller. The order of
    // the calls is the order of the ports, and an unused pointer is passed as null.
    auto child = [&](int kind, CSystemController* c, CEcController* e) {
        hub->m_children.push_back(std::make_unique<CHubItem>(kHubEmpty, hub, &tree));
        hub->m_children.back()->SetKind(kind, c, e);
    };
    child(kHubSystemController, c1, nullptr);
    child(kHubEmpty, nullptr, nullptr);
    child(kHubEcController, nullptr, ec);
    child(kHubSystemController, c2, nullptr);

    // The generator gets the address of the tree, so the tree must stay alive until Generate has
    // run.
    CAcScrHubGenerator g(&tree, 512, m_doc.get());
    ASSERT_EQ(g.Generate(), 1);
    QStringList expected = kHeader;
    expected << Insert("PC", 63, 236) << Insert("PC_printer", 63, 236) << Insert("PC_UPS", 63, 236)
             << "_STYLE yourfont romans.shx 0 0.800000 0 _n _n _n"
             << "_TEXT _J _F 30.000000,224.000000 50.000000,224.000000 2.500000 PC1/Office"
             << "_STYLE romans romans.shx 0 0.800000 0 _n _n _n"
             << "_TEXT _J _F 30.000000,220.500000 54.000000,220.500000 2.500000 192.168.0.10"
             << "_LINE 63.000000,236.000000 93.000000,236.000000 ";
    // The 8-port hub, attached at (93, 236).
    expected << "_COLOR 1"
             << "_RECTANG 117.000000,240.025000 143.000000,231.975000"
             << "_STYLE yourfont romans.shx 0 0.800000 0 _n _n _n"
             << "_COLOR 5"
             << "_TEXT _J _F 103.000000,241.025000 143.000000,241.025000 2.500000 8-port switching HUB"
             << "_LINE 93.000000,236.000000 117.000000,236.000000 "
             << "_STYLE yourfont romans.shx 0 0.800000 0 _n _n _n"
             << "_TEXT _J _F 145.000000,240.025000 161.000000,240.025000 2.500000 H1/Floor"
             << Insert("BASE100", 92, 235) << Insert("HUB_den", 143, 236);
    // A controller of kind 79 in Canada: its UL block and the Q-BUS mark.
    expected << "_LINE 141.000000,231.975000 141.000000,221.000000 "
             << "_LINE 141.000000,221.000000 173.000000,221.000000 " << Insert("FP-SC-DI150R_UL", 173, 221)
             << "_STYLE yourfont romans.shx 0 0.800000 0 _n _n _n"
             << "_TEXT _J _F 203.000000,227.500000 219.000000,227.500000 2.500000 C1/North"
             << "_STYLE romans romans.shx 0 0.800000 0 _n _n _n"
             << "_TEXT _J _F 203.000000,224.000000 219.000000,224.000000 2.500000 10.0.0.1"
             << Insert("BASE100", 172, 220) << Insert("TO-QBUS", 173, 221);
    // The expansion controller, linked, holding C2 and C3; the empty slot takes no line.
    expected << "_LINE 139.000000,231.975000 139.000000,196.000000 "
             << "_LINE 139.000000,196.000000 173.000000,196.000000 " << Insert("FP-SC-XC24A", 173, 196)
             << "_STYLE yourfont romans.shx 0 0.800000 0 _n _n _n"
             << "_TEXT _J _F 203.000000,202.500000 217.000000,202.500000 2.500000 E1/West"
             << "_STYLE romans romans.shx 0 0.800000 0 _n _n _n"
             << "_TEXT _J _F 203.000000,199.000000 219.000000,199.000000 2.500000 10.0.0.3"
             << Insert("Ya1", 208, 198.5)
             << "_TEXT _J _F 211.000000,196.500000 238.000000,196.500000 2.000000 10.0.0.2, 10.0.0.3"
             << Insert("BASE100", 172, 195) << Insert("TO-QBUS2", 173, 196);
    // C2, of kind 83, held by the expansion controller and with its BMS flag.
    expected << "_LINE 137.000000,231.975000 137.000000,171.000000 "
             << "_LINE 137.000000,171.000000 173.000000,171.000000 " << Insert("FP-SC-ZI50VIR", 173, 171)
             << "_STYLE yourfont romans.shx 0 0.800000 0 _n _n _n"
             << "_TEXT _J _F 203.000000,177.500000 219.000000,177.500000 2.500000 C2/South"
             << "_STYLE romans romans.shx 0 0.800000 0 _n _n _n"
             << "_TEXT _J _F 203.000000,174.000000 219.000000,174.000000 2.500000 10.0.0.2"
             << Insert("Ya1", 208, 173.5)
             << "_TEXT _J _F 211.000000,171.500000 238.000000,171.500000 2.000000 10.0.0.2, 10.0.0.3"
             << Insert("BASE100", 172, 170) << Insert("ToBMS-H", 173, 171);
    expected << kTitle;
    EXPECT_EQ(g.GetCommandLines().join('\n').toStdString(), expected.join('\n').toStdString());
    EXPECT_DOUBLE_EQ(g.m_extentRight, 260);
    EXPECT_DOUBLE_EQ(g.m_extentBottom, 151);
    Check(g.GetCommandLines(), "lan_sheet_pc_expansion");
}

// A PC whose children have been cleared has nothing to draw a connection to. The refusal comes as
// an exception rather than as a return value; the check accepts whatever derives from
// std::exception.
TEST_F(SheetsOfDocument, APcWithoutPortsIsRefused)
{
    CHubSkeleton tree;
    tree.m_root = std::make_unique<CHubItem>(kHubPc, nullptr, &tree);
    tree.m_root->m_children.clear();
    CAcScrHubGenerator g(&tree, 512, m_doc.get());
    EXPECT_THROW(g.Generate(), std::exception);
}
