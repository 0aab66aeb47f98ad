// The document's checks of the whole project through the scripted user
// interface: the texts and icons, the statuses, the EC and LAN rules, and
// that a check leaves the saved project as it was.
#include "support/PowerSupplyFixture.h"

#include "document/HubItem.h"
#include "document/ProjectProperty.h"
#include "framework/Archive.h"
#include "framework/ScriptedUi.h"
#include "framework/StringTable.h"

using namespace psfix;

namespace {

// Fixture for the project-wide checks. The scripted user interface collects the messages a check
// would show, so a test can compare text and icon. It is created after the base fixture is set up
// and destroyed before that is torn down, so it exists only while the base's objects do.
class DocumentChecks : public PowerSupplyTest {
public:
    void SetUp() override
    {
        PowerSupplyTest::SetUp();
        m_ui = std::make_unique<CScriptedUi>();
    }
    void TearDown() override
    {
        m_ui.reset();
        PowerSupplyTest::TearDown();
    }
    // Serializes the document with the shared sequence counter first put back to the value it had
    // at the first call. Two calls in one test therefore start from the same counter, and
    // differing bytes point to a change in the document itself. A change to the counter alone does
    // not show.
    QByteArray Saved()
    {
        // The value -1 means that no counter has been captured yet. Later calls must reuse the
        // first value rather than read the counter again.
        if (m_counter < 0)
            m_counter = CIndoorAttribute::GetSequenceCounter();
        CIndoorAttribute::SetSequenceCounter(m_counter);
        CArchive ar;
        m_doc->Serialize(ar);
        return ar.Data();
    }
    // A control system that passes the network check: a K unit in a group
    // with a KE remote controller and a centralized controller.
    CSystemController* Passing(CProject& p, const char* central = "P-SC15")
    {
        // Selects the last control system, so p has to be the one added last. With a single
        // project the index is 0; after Second() it is 1.
        m_doc->SelectControlSystem(m_doc->m_projects.size() > 0 ? int(m_doc->m_projects.size()) - 1 : 0);
        CSystem* s = p.AddSystemOfType(QStringLiteral("K"));
        s->GetRoot()->SetModel(QStringLiteral("K-O1"));
        CIndoorDevice* u = Units(s->GetRoot(), 0, 1, "K-I")[0];
        auto g = std::make_unique<CGroup>();
        g->SetName(QStringLiteral("G"));
        g->AddIndoorUnit(u);
        g->AddRemoteController(Remote("P-KE"));
        // The group is moved into the project, so the returned pointer is the one to use
        // afterwards. The same goes for the controller below: the project owns it and the caller
        // only borrows it to change its model or address.
        CGroup* group = p.AppendGroup(std::move(g));
        auto c = std::make_unique<CSystemController>();
        c->m_strModel = QString::fromLatin1(central);
        CSystemController* controller = p.AppendSystemController(std::move(c));
        group->AddSystemController(controller);
        return controller;
    }
    CProject& Second()
    {
        m_doc->AddControlSystem(QStringLiteral("Second"));
        return *m_doc->m_projects.back();
    }
    // Returns the one message shown since the list was last cleared. The count is checked without
    // stopping the test, so an empty list yields a static blank message and the caller's
    // comparisons fail instead of reading past the end. Tests that run several checks clear the
    // list between them for this reason.
    const CScriptedUi::Message& Only()
    {
        EXPECT_EQ(m_ui->messages.size(), 1u);
        static const CScriptedUi::Message none{};
        return m_ui->messages.empty() ? none : m_ui->messages.back();
    }

    std::unique_ptr<CScriptedUi> m_ui;
    int m_counter = -1;
};

// Masks out the other style bits, such as the buttons, so only the icon is compared. A result of 0
// means a message without an icon.
unsigned Icon(const CScriptedUi::Message& m) { return m.style & kMbIconMask; }

} // namespace

TEST_F(DocumentChecks, NoControlSystem)
{
    // The list is emptied directly, so the current pointer and index have to be reset by hand.
    // Otherwise the pointer would still refer to a destroyed project.
    m_doc->m_projects.clear();
    m_doc->m_currentProject = nullptr;
    m_doc->m_currentProjectIndex = -1;
    EXPECT_EQ(m_doc->CheckAllControlSystems(), 0);
    EXPECT_EQ(Only().text, QStringLiteral("There is no Centralized Control."));
    EXPECT_EQ(Icon(Only()), unsigned(kMbIconError));
}

// The grouping rules run even when the control system holds no system at all, and their failure
// has its own status, 4. The message starts with the name of the control system alone, since there
// is no system to name.
TEST_F(DocumentChecks, GroupingOfAControlSystemWithoutSystems)
{
    P().SetName(QStringLiteral("CC 1"));
    // 51 units are one more than the 50 the message allows. Erasing one further down leaves
    // exactly 50, which must pass.
    for (int i = 0; i < 51; ++i)
        Vent("V");
    QString text;
    EXPECT_EQ(m_doc->CheckControlSystem(text, 0), 4);
    EXPECT_EQ(text, QStringLiteral("CC 1\nCannot use over 50 sets of Indoor unit and Aerwyn."));
    EXPECT_EQ(m_doc->CheckAllControlSystems(), 0);
    EXPECT_EQ(Only().text, text);
    EXPECT_EQ(Icon(Only()), unsigned(kMbIconError));
    P().m_aerwyns.erase(0);
    // Cleared so that the last expectation proves a passing check adds no text, rather than
    // finding the earlier failure still there.
    text.clear();
    EXPECT_EQ(m_doc->CheckControlSystem(text, -1), 0);
    EXPECT_TRUE(text.isEmpty());
}

// Status 1 stands for an incomplete design. The text names both control system and system, joined
// by a colon, with the reason on the next line, and the check of all control systems shows this
// same text.
TEST_F(DocumentChecks, StatusOfTheFirstFailingSystem)
{
    P().SetName(QStringLiteral("CC 1"));
    CSystem* s = AddSystem("K", "K-O1");
    s->SetName(QStringLiteral("Sys A"));
    // A system without units is an incomplete design.
    QString text;
    EXPECT_EQ(m_doc->CheckControlSystem(text, 0), 1);
    EXPECT_EQ(text, QStringLiteral("CC 1:Sys A\nPlease complete the system design."));
    EXPECT_EQ(m_doc->CheckAllControlSystems(), 0);
    EXPECT_EQ(Only().text, text);
    EXPECT_EQ(Icon(Only()), unsigned(kMbIconError));
}

TEST_F(DocumentChecks, ADlvUnitNotAllowedWithItsOutdoorUnit)
{
    P().SetName(QStringLiteral("CC 1"));
    CSystem* s = AddSystem("DLV", "D-O1");
    s->SetName(QStringLiteral("D"));
    Units(s->GetRoot(), 0, 1, "D-I");
    QString text;
    // Status 2 marks a failed rule of the system, as opposed to 1 for an incomplete design. Only
    // the start of the text is compared because more lines may follow.
    EXPECT_EQ(m_doc->CheckControlSystem(text, 0), 2);
    // The texts of every failed rule follow the names; the combination rule's first.
    EXPECT_TRUE(text.startsWith(QStringLiteral(
        "CC 1:D\nThe selected indoor unit cannot be connected to the selected outdoor unit.\n")))
        << text.toStdString();
}

TEST_F(DocumentChecks, ACheckLeavesTheSavedProjectAsItWas)
{
    Passing(P());
    Vent("G", 0);
    Vent("Nowhere", 0);
    P().m_groups[0]->AddAerwyn(P().m_aerwyns[0]);
    P().m_groups[0]->AddAerwyn(P().m_aerwyns[1]);
    // Numbering and recalculation come before the first save so that derived values are already
    // settled. Otherwise a check that merely computed them for the first time could look like a
    // change to the project.
    P().NumberIndoorUnits();
    P().GetSystem(0)->Recalculate(nullptr, 0);
    const QByteArray before = Saved();
    // The results of these four checks are ignored; passing or failing, they must leave the same
    // bytes behind.
    m_doc->CheckAllControlSystems();
    std::vector<int> codes;
    P().ValidateControlNetwork(codes);
    m_doc->ValidateExpansionControllers();
    m_doc->ValidateLanTree();
    EXPECT_EQ(Saved(), before);
}

// An empty control system fails the network check. The message is the control system's name plus
// the text of the error code, and it carries the information icon where CheckAllControlSystems
// uses the error icon.
TEST_F(DocumentChecks, NetworkFailuresWithTheInformationIcon)
{
    P().SetName(QStringLiteral("CC 1"));
    EXPECT_EQ(m_doc->ValidateAllControlSystems(1), 0);
    EXPECT_EQ(Only().text, QStringLiteral("CC 1\n") + CProject::GetErrorText(int(0x80010046u)));
    EXPECT_EQ(Icon(Only()), unsigned(kMbIconInformation));
}

TEST_F(DocumentChecks, IpAddressesOnlyWithLanConnection)
{
    CSystemController* a = Passing(P());
    CSystemController* b = Passing(Second());
    // The same address is given to controllers of two different control systems, so the duplicate
    // can only be found by comparing across the whole document. Without a LAN connection it is
    // accepted.
    a->m_nIPAddress = 0xC0A80001u;
    b->m_nIPAddress = 0xC0A80001u;
    m_doc->GetProjectProperty()->m_lanConnection = 0;
    EXPECT_EQ(m_doc->ValidateAllControlSystems(1), 1);
    EXPECT_TRUE(m_ui->messages.empty());
    m_doc->GetProjectProperty()->m_lanConnection = 1;
    // The duplicate is reported even with the argument 0, and that message has no icon.
    EXPECT_EQ(m_doc->ValidateAllControlSystems(0), 0);
    EXPECT_EQ(Only().text, QStringLiteral("IP address is duplicated in a project."));
    EXPECT_EQ(Icon(Only()), 0u);

    // A LAN centralized controller must be held by an expansion controller.
    m_ui->messages.clear();
    // The addresses are made different first, so that the duplicate no longer hides the rule under
    // test. The two calls that follow show that the argument 1 brings in the expansion controller
    // rule, while 0 passes the same document.
    b->m_nIPAddress = 0xC0A80002u;
    b->m_strModel = QStringLiteral("P-SC18");
    EXPECT_EQ(m_doc->ValidateAllControlSystems(0), 1);
    EXPECT_EQ(m_doc->ValidateAllControlSystems(1), 0);
    EXPECT_EQ(Only().text, QStringLiteral("Expansion controllers (DE-50/KAX-YG50ECA) must be used\n"
                                          "  with DE-200/DI-150R. Locate DE-200/DI-150R in the EC assignment view."));
    m_ui->messages.clear();
    m_doc->AddEcController()->AddSystemController(b);
    m_doc->GetEcController(0)->SetIpAddress(0xC0A80009u);
    EXPECT_EQ(m_doc->ValidateAllControlSystems(1), 1);
}

// Walks through the faults in the order they win over each other, removing one at a time:
// duplicate addresses, an entry without controllers, then too many PI controllers. Several faults
// are present at once at the start, so the order of the steps matters.
TEST_F(DocumentChecks, ExpansionControllers)
{
    CSystemController* a = Passing(P());
    CSystemController* b = Passing(Second(), "P-SC18");
    a->m_nIPAddress = 10;
    b->m_nIPAddress = 11;
    CEcController* e1 = m_doc->AddEcController();
    CEcController* e2 = m_doc->AddEcController();
    e1->AddSystemController(a);
    e1->SetIpAddress(1);
    e2->SetIpAddress(1);
    EXPECT_EQ(m_doc->ValidateExpansionControllers(), 0);
    EXPECT_EQ(Only().text, QStringLiteral("IP address is duplicated in a project."));
    EXPECT_EQ(Icon(Only()), unsigned(kMbIconError));

    m_ui->messages.clear();
    e2->SetIpAddress(2);
    EXPECT_EQ(m_doc->ValidateExpansionControllers(), 0);
    EXPECT_EQ(Only().text, QStringLiteral("No expansion controllers are assigned to some centralized controllers."));

    // Sixteen PI controllers: too many for an entry of kind 0, but the walk
    // goes on and the later entry's fault is what shows.
    m_ui->messages.clear();
    m_doc->SelectControlSystem(0);
    for (int i = 0; i < 16; ++i)
        PiAiDido("P-PI", 1);
    EXPECT_EQ(m_doc->ValidateExpansionControllers(), 0);
    EXPECT_EQ(Only().text, QStringLiteral("No expansion controllers are assigned to some centralized controllers."));
    m_ui->messages.clear();
    // Filling the second entry removes the later fault, so the PI limit finally shows. String 542
    // allows 15 units in the plain case and 20 for the combined system; 16 lies between, which is
    // why changing the entry's kind below is enough to pass.
    e2->AddSystemController(b);
    EXPECT_EQ(m_doc->ValidateExpansionControllers(), 0);
    EXPECT_EQ(Only().text, LoadQuorString(542));
    EXPECT_EQ(Icon(Only()), unsigned(kMbIconError));
    m_ui->messages.clear();
    e1->m_nKind = CEcController::kKindLinked;
    EXPECT_EQ(m_doc->ValidateExpansionControllers(), 1);
    // Prints unexpected messages, so a failure here tells which rule objected.
    for (const auto& m : m_ui->messages)
        ADD_FAILURE() << m.text.toStdString();

    // A LAN centralized controller held by no entry.
    m_doc->GetProject(0)->m_dcmcs.clear();
    // The second entry gives up its own controller and takes the first one instead. It must not be
    // left empty, because an empty entry with the same unassigned controller gave the other
    // message earlier in this test.
    e2->RemoveSystemControllerAt(0);
    e2->AddSystemController(a);
    EXPECT_EQ(m_doc->ValidateExpansionControllers(), 0);
    EXPECT_EQ(Only().text, QStringLiteral("Assign all expansion controllers to centralized controllers."));
}

TEST_F(DocumentChecks, LanTree)
{
    CSystemController* a = Passing(P());
    a->m_nIPAddress = 0xC0A80101u;
    CHubItem* root = m_doc->GetLanTree().GetRoot();
    // The root has to become a hub before its children are used; the lines below need the slots 0
    // to 2.
    root->SetKind(kHubHub8, nullptr, nullptr);
    root->GetChild(0)->SetKind(kHubJace, nullptr, nullptr);
    root->GetChild(0)->SetIpAddress(0xC0A801B5u);
    root->GetChild(1)->SetKind(kHubSystemController, a, nullptr);
    EXPECT_EQ(m_doc->ValidateLanTree(), 1);
    // With this one controller a single JACE passes and a second fails. The second gets an address
    // of its own, so the count is the only fault.
    root->GetChild(2)->SetKind(kHubJace, nullptr, nullptr);
    root->GetChild(2)->SetIpAddress(0xC0A801B6u);
    EXPECT_EQ(m_doc->ValidateLanTree(), 0);
    EXPECT_EQ(Only().text, QStringLiteral("JACE must not exceed RE-50. "));
    EXPECT_EQ(Icon(Only()), unsigned(kMbIconError));

    m_ui->messages.clear();
    // Turning the slot into a PC removes the surplus JACE, leaving the shared address as the only
    // fault.
    root->GetChild(2)->SetKind(kHubPc, nullptr, nullptr);
    root->GetChild(2)->SetIpAddress(a->m_nIPAddress);
    EXPECT_EQ(m_doc->ValidateLanTree(), 0);
    EXPECT_EQ(Only().text, QStringLiteral("IP address is duplicated in a project."));

    // A JACE unit's address counts too.
    m_ui->messages.clear();
    // Emptying the slot takes the PC's address out of the comparison, so the next duplicate can
    // only come from the JACE in slot 0.
    root->GetChild(2)->SetKind(kHubEmpty, nullptr, nullptr);
    root->GetChild(0)->SetIpAddress(a->m_nIPAddress);
    EXPECT_EQ(m_doc->ValidateLanTree(), 0);
    EXPECT_EQ(Only().text, QStringLiteral("IP address is duplicated in a project."));
}
