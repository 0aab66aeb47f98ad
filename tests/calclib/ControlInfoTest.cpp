// The control information reports, byte for byte, through the two exports:
// tagged (mode 1) and by quantity (mode 2), with plain and with
// comma-decimal separators.
#include "reports_Support.h"

#include <QFile>

#include "calclib/interface/Corvalis.h"
#include "catalogue/GeneralSpecCatalogue.h"
#include "control/Aerwyn.h"
#include "control/DCMC.h"
#include "control/Group.h"
#include "control/SystemController.h"

using namespace reports_test;

namespace {

// Records in the process-wide control catalogue, added once.
void AddControlRecords()
{
    CGeneralSpecCatalogue* catalogue = GetGeneralSpecCatalogue();
    // This one record stands for the whole set. It is the first to be added, so when a later SetUp
    // in the same process finds it, the PI/AI/DIDO records below are in the catalogue too and
    // nothing is added twice.
    if (catalogue->FindRemoteControllerSpec(QStringLiteral("RC-LEAD8")))
        return;
    catalogue->AddRemoteControllerSpec(std::make_unique<CRemoteControllerSpec>(
        CCsvRow(",remcon,Lead controller,RC-LEAD8,ITEM_RC8,50")));
    // Each pair is a model and the adapter its record names. PI-5 has an empty adapter on purpose,
    // and KAX-IO10 is shared by three models so that adapter quantities have something to add up.
    const char* piAiDido[][2] = {
        {"PI-6", "KAX-IO10"}, {"PI-5", ""}, {"PI-3", "KAX-IO10"}, {"AI-4", "KAX-IO20"}, {"DIDO-2", "KAX-IO10"},
    };
    for (const auto& [model, adapter] : piAiDido) {
        // The adapter is the last field of the row: PI-6 ends in "DC24V,KAX-IO10", while PI-5 ends
        // in a bare comma and so has an empty field. The leading std::string is needed because two
        // character pointers cannot be joined with +.
        const std::string line = std::string(",dcmc,PI controller,") + model + ",ITEM_DCMC1,50,,,DC24V," + adapter;
        catalogue->AddPiAiDidoSpec(std::make_unique<CDCMCSpec>(CCsvRow(line)));
    }
}

// One centralized-control system's control lists; the test owns the items.
class ControlSystem {
public:
    CAerwyn* Aerwyn(const char* model, const char* description = "")
    {
        auto a = std::make_unique<CAerwyn>();
        a->m_strModel = QLatin1String(model);
        a->m_strDescription = QString::fromUtf8(description);
        // The list handed to the exports takes a plain pointer and the owning vector takes the
        // object. The plain pointer has to be stored first, because the move on the next line
        // leaves the local empty. The other helpers here follow the same order.
        m_aerwyns.push_back(a.get());
        m_ownedAerwyns.push_back(std::move(a));
        return m_aerwyns.back();
    }
    void Controller(const char* model)
    {
        auto c = std::make_unique<CSystemController>();
        c->m_strModel = QLatin1String(model);
        m_controllers.push_back(c.get());
        m_ownedControllers.push_back(std::move(c));
    }
    // A group with the given number of (empty) member entries.
    CGroup* Group(int members)
    {
        auto g = std::make_unique<CGroup>();
        // The entries carry no data; what matters is whether there are any. FillSystem gives zero
        // members to the groups whose own remote controllers are to be listed, and one or more to
        // the others.
        for (int i = 0; i < members; ++i)
            g->m_units.push_back(std::make_unique<CILMap>());
        m_groups.push_back(g.get());
        m_ownedGroups.push_back(std::move(g));
        return m_groups.back();
    }
    // The order of calls on one group matters: RC8LeadOrdersItsLinkedController expects an
    // RC-LEAD8 to count when it is added first and to be ignored when it comes second.
    static void Remote(CGroup* g, const char* model, int standard = 0, const char* linked = "")
    {
        auto rc = std::make_unique<CRemoteController>();
        rc->m_strModel = QLatin1String(model);
        rc->m_nStandard = standard;
        rc->m_strLinkedModel = QLatin1String(linked);
        // The group takes over ownership here, unlike the objects above, which this class keeps in
        // its own vectors.
        g->AddRemoteController(std::move(rc));
    }
    void PiAiDido(const char* model, int contacts)
    {
        auto d = std::make_unique<CDCMC>();
        d->m_strModel = QLatin1String(model);
        d->m_nContacts = contacts;
        m_dcmcs.push_back(d.get());
        m_ownedDcmcs.push_back(std::move(d));
    }

    QString Tagged(int sf46Count = 0, int powerSupplyKind = 0)
    {
        CMemoryTextFile file;
        // EXPECT and not ASSERT, because a fatal assertion can only be used in a function that
        // returns void. The text is returned even when the result code is wrong.
        EXPECT_EQ(OutputControlInformation(&m_aerwyns, &m_controllers, &m_groups, &m_dcmcs, &file, 7, sf46Count,
                                           powerSupplyKind),
                  0);
        // The memory file ends with this call, so its pieces are copied out. They replace those of
        // the previous report, so a test must look at m_writes before it asks for another one.
        m_writes = file.m_writes;
        return file.m_text;
    }
    QString Quantity(const QString& name, int sf46Count = 0, int powerSupplyKind = 0)
    {
        CMemoryTextFile file;
        EXPECT_EQ(OutputControlInformationQty(&m_aerwyns, &m_controllers, &m_groups, &m_dcmcs, &file, name, 7,
                                              sf46Count, powerSupplyKind),
                  0);
        m_writes = file.m_writes;
        return file.m_text;
    }

    // Plain pointers only, valid as long as the owning vectors below. The lists are public so that
    // a test can pass them to the exports directly, with a file of its own.
    CAerwynList m_aerwyns;
    CSystemControllerList m_controllers;
    CGroupList m_groups;
    CDCMCList m_dcmcs;
    std::vector<QString> m_writes;

private:
    std::vector<std::unique_ptr<CAerwyn>> m_ownedAerwyns;
    std::vector<std::unique_ptr<CSystemController>> m_ownedControllers;
    std::vector<std::unique_ptr<CGroup>> m_ownedGroups;
    std::vector<std::unique_ptr<CDCMC>> m_ownedDcmcs;
};

// A new fixture is built for each test, so the equipment lists start out empty, while the
// catalogue records stay for the whole process.
class ControlInfo : public ReportsTest {
protected:
    void SetUp() override
    {
        ReportsTest::SetUp();
        AddControlRecords();
    }
    // With these separators the expected reports show each comma turned into a semicolon and each
    // decimal point into a comma, inside names and descriptions as well.
    void CommaLocale() { QuorLocale::SetOverride(QStringLiteral(","), QStringLiteral("."), QStringLiteral(";")); }

    // Every kind of equipment, several models sharing read-back buckets.
    void FillSystem()
    {
        cc.Aerwyn("RZ-AERO2", "North");
        cc.Aerwyn("RZ-AERO1", "Lv.2");
        cc.Aerwyn("RZ-AERO2", "South");
        cc.Aerwyn("RZ-AERO3");
        for (const char* model : {"R-50E", "DE-200", "RA-50D", "DI-150R", "DE-200"})
            cc.Controller(model);
        // The lead RC-LEAD8 contributes its linked VO-50 to the reports. The KIR-A11MA behind it,
        // and the one in the next group, are expected to leave no line.
        CGroup* led = cc.Group(2);
        ControlSystem::Remote(led, "RC-LEAD8", 0, "VO-50");
        ControlSystem::Remote(led, "KIR-A11MA");
        CGroup* withUnits = cc.Group(1);
        ControlSystem::Remote(withUnits, "KIR-A11MA");
        CGroup* loose = cc.Group(0);
        ControlSystem::Remote(loose, "KIR-FL31MA");
        ControlSystem::Remote(loose, "KIR-E30MAA");
        // The last argument marks this one as standard, which keeps it out of both reports. The
        // two KIR-FL31MA in separate empty groups add up to a quantity of 2, and so does their
        // companion KIR-FA31MA.
        ControlSystem::Remote(loose, "KIR-31MA", 1);
        ControlSystem::Remote(cc.Group(0), "KIR-FL31MA");
        cc.PiAiDido("PI-6", 6);
        cc.PiAiDido("DIDO-2", 1);
    }

    ControlSystem cc;
};

TEST_F(ControlInfo, SystemWithoutEquipment)
{
    // With nothing to list, the tagged report is still closed by its empty line, and the quantity
    // report consists of its heading alone.
    EXPECT_EQ(cc.Tagged().toStdString(), "\n");
    EXPECT_EQ(cc.Quantity(QStringLiteral("CC 1")).toStdString(), "<Centralized Control>,CC 1\n");
    // Missing lists count as empty.
    CMemoryTextFile file;
    EXPECT_EQ(OutputControlInformationQty(nullptr, nullptr, nullptr, nullptr, &file, QStringLiteral("CC 2"), 0, 0, 0),
              0);
    EXPECT_EQ(file.m_text.toStdString(), "<Centralized Control>,CC 2\n");
}

TEST_F(ControlInfo, TaggedReportOfEveryKind)
{
    FillSystem();
    const char* expected = "<Aerwyn Unit Title>,Model,Quantity\n"
                           "<Aerwyn Unit>,RZ-AERO1,1\n"
                           "<Aerwyn Unit>,RZ-AERO2,2\n"
                           "<Aerwyn Unit>,RZ-AERO3,1\n"
                           "<Controller Title>,Model,Quantity\n"
                           "<Controller>,DI-150R,1\n"
                           "<Controller>,DE-200,2\n"
                           "<Controller>,R-50E,1\n"
                           "<Controller>,RA-50D,1\n"
                           "<Controller>,VO-50,1\n"
                           "<Controller>,KIR-FL31MA,2\n"
                           "<Controller>,KIR-FA31MA,2\n"
                           "<Controller>,KIR-E30MAA,1\n"
                           "<PI/AI/DIDO Title>,Model,Quantity\n"
                           "<PI/AI/DIDO>,PI-6,1\n"
                           "<PI/AI/DIDO>,DIDO-2,1\n"
                           "<Component Title>,Model,Quantity\n"
                           "<Component>,KAX-SC51KUA,1\n"
                           "<Component>,KAX-SF46EPA,3\n"
                           "\n";
    // The arguments are three KAX-SF46EPA and power supply choice 1, which gives KAX-SC51KUA. No
    // KAX-IO10 appears although both PI/AI/DIDO records name it, because the system has no JC-100.
    EXPECT_EQ(cc.Tagged(3, 1).toStdString(), expected);
    // The companion line goes out with its remote controller.
    EXPECT_NE(std::find(cc.m_writes.begin(), cc.m_writes.end(),
                        QStringLiteral("<Controller>,KIR-FL31MA,2\n<Controller>,KIR-FA31MA,2\n")),
              cc.m_writes.end());

    CommaLocale();
    // Swapping the commas is enough here, since the tagged text holds no decimal point: the
    // description "Lv.2" appears only in the quantity report.
    QString semicolon = QString::fromLatin1(expected).replace(QLatin1Char(','), QLatin1Char(';'));
    EXPECT_EQ(cc.Tagged(3, 1).toStdString(), semicolon.toStdString());
}

TEST_F(ControlInfo, QuantityReportOfEveryKind)
{
    FillSystem();
    // Equal models share one line and their descriptions are joined with a slash, as in
    // North/South. A unit without a description keeps the trailing separator. Choice 2 orders
    // KAX-SC50KUA instead of KAX-SC51KUA.
    EXPECT_EQ(cc.Quantity(QStringLiteral("Block A"), 3, 2).toStdString(),
              "<Centralized Control>,Block A\n"
              "RZ-AERO1,1,Lv.2\n"
              "RZ-AERO2,2,North/South\n"
              "RZ-AERO3,1,\n"
              "DI-150R,1\n"
              "DE-200,2\n"
              "R-50E,1\n"
              "RA-50D,1\n"
              "VO-50,1\n"
              "KIR-FL31MA,2\n"
              "KIR-FA31MA,2\n"
              "KIR-E30MAA,1\n"
              "PI-6,1\n"
              "DIDO-2,1\n"
              "KAX-SC50KUA,1\n"
              "KAX-SF46EPA,3\n");

    // Every text is translated, the name and the descriptions too.
    CommaLocale();
    // The comma in the name becomes a semicolon, the same character as the separator, and the name
    // comes out in quotes. "Lv.2" becomes "Lv,2" and needs none.
    EXPECT_EQ(cc.Quantity(QStringLiteral("Block A, east"), 3, 2).toStdString(),
              "<Centralized Control>;\"Block A; east\"\n"
              "RZ-AERO1;1;Lv,2\n"
              "RZ-AERO2;2;North/South\n"
              "RZ-AERO3;1;\n"
              "DI-150R;1\n"
              "DE-200;2\n"
              "R-50E;1\n"
              "RA-50D;1\n"
              "VO-50;1\n"
              "KIR-FL31MA;2\n"
              "KIR-FA31MA;2\n"
              "KIR-E30MAA;1\n"
              "PI-6;1\n"
              "DIDO-2;1\n"
              "KAX-SC50KUA;1\n"
              "KAX-SF46EPA;3\n");
}

TEST_F(ControlInfo, LooseRemoteControllersWithoutSystemControllers)
{
    CGroup* loose = cc.Group(0);
    // The lower-case model is still recognised: it is printed as it was entered and brings its
    // companion KIR-FA31MA. The standard KIR-E30MAA is left out, and without system controllers no
    // title line is written.
    ControlSystem::Remote(loose, "kir-fl31ma");
    ControlSystem::Remote(loose, "KIR-E30MAA", 1);
    EXPECT_EQ(cc.Tagged().toStdString(), "<Controller>,kir-fl31ma,1\n<Controller>,KIR-FA31MA,1\n\n");
    EXPECT_EQ(cc.Quantity(QStringLiteral("CC")).toStdString(),
              "<Centralized Control>,CC\nkir-fl31ma,1\nKIR-FA31MA,1\n");
}

TEST_F(ControlInfo, RC8LeadOrdersItsLinkedController)
{
    // Only a lead RC8 with a linked model counts; the linked model brings no companion.
    ControlSystem::Remote(cc.Group(1), "RC-LEAD8", 0, "KIR-FL31MA");
    ControlSystem::Remote(cc.Group(1), "RC-LEAD8", 0, "");
    // The RC-LEAD8 is second in this group, so its VO-50 is not ordered. Of the three groups only
    // the first adds a line, with quantity 1.
    CGroup* second = cc.Group(1);
    ControlSystem::Remote(second, "KIR-A11MA");
    ControlSystem::Remote(second, "RC-LEAD8", 0, "VO-50");
    EXPECT_EQ(cc.Tagged().toStdString(),
              "<Controller Title>,Model,Quantity\n<Controller>,KIR-FL31MA,1\n\n");
}

TEST_F(ControlInfo, AdaptersOnlyWithTheOlderCentralizedController)
{
    cc.PiAiDido("PI-6", 6);
    cc.PiAiDido("PI-3", 3);
    cc.PiAiDido("AI-4", 4);
    cc.PiAiDido("DIDO-2", 2);
    cc.PiAiDido("PI-5", 5); // its record names no adapter
    EXPECT_EQ(cc.Quantity(QStringLiteral("CC")).toStdString(),
              "<Centralized Control>,CC\nPI-5,1\nPI-6,1\nDIDO-2,1\nAI-4,1\nPI-3,1\n");

    // The same units now bring their adapters: PI-6, PI-3 and DIDO-2 make three KAX-IO10, AI-4
    // makes one KAX-IO20, and PI-5 adds none.
    cc.Controller("JC-100");
    EXPECT_EQ(cc.Quantity(QStringLiteral("CC")).toStdString(),
              "<Centralized Control>,CC\nJC-100,1\n"
              "PI-5,1\nPI-6,1\nKAX-IO20,1\nDIDO-2,1\nKAX-IO10,3\nAI-4,1\nPI-3,1\n");
}

TEST_F(ControlInfo, ComponentLines)
{
    struct Case {
        int powerSupplyKind;
        int sf46Count;
        const char* tagged;
        const char* quantity;
    };
    // The power supply choice comes first in each row, but the helpers take the KAX-SF46EPA count
    // first. A count of -2 writes nothing, like zero, and choice 5 gives KAX-SC50KUA just as 2
    // does. All rows can share one system because it holds no equipment.
    const Case cases[] = {
        {0, 0, "\n", ""},
        {0, -2, "\n", ""},
        // A negative choice still writes the title.
        {-1, 0, "<Component Title>,Model,Quantity\n\n", ""},
        {1, 0, "<Component Title>,Model,Quantity\n<Component>,KAX-SC51KUA,1\n\n", "KAX-SC51KUA,1\n"},
        {5, 0, "<Component Title>,Model,Quantity\n<Component>,KAX-SC50KUA,1\n\n", "KAX-SC50KUA,1\n"},
        {0, 2, "<Component Title>,Model,Quantity\n<Component>,KAX-SF46EPA,2\n\n", "KAX-SF46EPA,2\n"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(cc.Tagged(c.sf46Count, c.powerSupplyKind).toStdString(), c.tagged)
            << c.powerSupplyKind << " " << c.sf46Count;
        // The quantity report has no component title, so the choice of -1 leaves only its heading.
        EXPECT_EQ(cc.Quantity(QStringLiteral("CC"), c.sf46Count, c.powerSupplyKind).toStdString(),
                  std::string("<Centralized Control>,CC\n") + c.quantity)
            << c.powerSupplyKind << " " << c.sf46Count;
    }
}

TEST_F(ControlInfo, WritesThroughTheCallersFile)
{
    cc.Controller("R-50E");
    const QString path = m_dir.filePath(QStringLiteral("control.csv"));
    CTextFile file;
    ASSERT_TRUE(file.Open(path, CTextFile::modeWrite));
    OutputControlInformation(&cc.m_aerwyns, &cc.m_controllers, &cc.m_groups, &cc.m_dcmcs, &file, 0, 0, 0);
    // The second report goes into the same open file and must follow the first without overwriting
    // it.
    OutputControlInformationQty(&cc.m_aerwyns, &cc.m_controllers, &cc.m_groups, &cc.m_dcmcs, &file,
                                QStringLiteral("CC 1"), 0, 0, 0);
    EXPECT_TRUE(file.IsOpen()); // the caller closes it
    file.Close();
    QFile f(path);
    // Opened without the text flag, so the bytes arrive unchanged and the CR LF line ends can be
    // checked. The memory file used by the other tests shows plain line feeds.
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll().toStdString(), "<Controller Title>,Model,Quantity\r\n<Controller>,R-50E,1\r\n\r\n"
                                         "<Centralized Control>,CC 1\r\nR-50E,1\r\n");
}

} // namespace
