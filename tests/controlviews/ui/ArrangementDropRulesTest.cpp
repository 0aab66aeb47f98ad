// The arrangement view's drop rules the other tests leave out: the limit of
// PI/AI/DIDO controllers, models not sold in the area (239), the IP preset
// of a dropped controller, the question for a unit that comes with its own
// remote controller (704), a ventilation mark, a failing Set Address, and
// the toolbox placement the view keeps.
#include <algorithm>
#include <functional>
#include <QComboBox>
#include <QFile>
#include <QMainWindow>
#include <QTemporaryDir>

#include "services/QuorPipingApp.h"
#include "services/UserRegistry.h"
#include "services/WindowPlacement.h"
#include "catalogue/CatalogueArea.h"
#include "catalogue/CsvRow.h"
#include "document/AcAddressValidator.h"
#include "controlviews/ui/ControllerToolbox.h"
#include "controlviews/ui/QuorOptionalDeviceArrangementView.h"
#include "controlviews/ui/SheetFixture.h"
#include "framework/SettingsStore.h"
#include "framework/StringTable.h"

using namespace sheetfix;

namespace {

const QString kPlacementName = QStringLiteral("controllertoolboxwinplace");

class DropRulesTest : public netfix::ControlNetworkTest {
protected:
    void SetUp() override
    {
        netfix::ControlNetworkTest::SetUp();
        AddSheetRecords();
        m_window = std::make_unique<QMainWindow>();
        m_window->resize(1000, 600);
    }
    void TearDown() override
    {
        m_window.reset();
        netfix::ControlNetworkTest::TearDown();
    }
    CQuorOptionalDeviceArrangementView* Open(const CGeneralSpecCatalogue* toolboxRecords = nullptr)
    {
        m_view = OpenArrangementView(m_window.get(), m_doc.get(), toolboxRecords);
        return m_view;
    }
    CODAViewFpSpread* S() const { return m_view->Sheet(); }
    QString LastMessage() const { return m_ui.messages.empty() ? QString() : m_ui.messages.back().text; }

    CScriptedUi m_ui;
    ScopedModalAnswers m_dialogs;
    ToolboxRecords m_toolboxRecords; // outlives the view
    std::unique_ptr<QMainWindow> m_window;
    CQuorOptionalDeviceArrangementView* m_view = nullptr;
};

} // namespace

TEST_F(DropRulesTest, TheFiftyFirstPiAiDidoAndModelsNotSoldHere)
{
    CDCMCSpec* solo = ctlui::Dcmc("Solo DIDO", "V-DD1", "ITEM_DCMC1");
    const netfix::OnlyPiAiDidoReleased only{"V-DD1"};
    Units(AddSystem("K", "K-O1")->GetRoot(), 0, 1, "K-I");
    Open();
    S()->GetListener()->OnDcmcDropped(solo, nullptr);
    ASSERT_EQ(P().m_dcmcs.size(), 1u) << LastMessage().toStdString();
    EXPECT_EQ(S()->DcmcCount(), 1);
    while (P().m_dcmcs.size() < 50)
        P().AppendDcmc(std::make_unique<CDCMC>(solo));
    m_view->OnUpdate(nullptr);
    m_doc->SetModifiedFlag(0);
    m_ui.messages.clear();
    S()->GetListener()->OnDcmcDropped(solo, nullptr);
    EXPECT_EQ(P().m_dcmcs.size(), 50u);
    EXPECT_EQ(LastMessage(), QStringLiteral("Quantity of PI/AI/DIDO controller must be less than 51."));
    EXPECT_FALSE(m_doc->IsModified());

    // A ventilation unit whose type is not sold in the area: 239 before any dialog.
    CGeneralSpecCatalogue* c = GetGeneralSpecCatalogue();
    if (!c->FindAerwynSpec(QStringLiteral("V-AWU")))
        c->AddAerwynSpec(std::make_unique<CAerwynSpec>(CCsvRow(ctlui::Row("aerwyn", "Unsold Lossnay", "V-AWU", "ITEM_AERWYN",
                                                                          40, 16, 34, 0, 1, {{39, "1"}}, c->GetFrequency()))));
    CAerwynSpec* unsold = c->FindAerwynSpec(QStringLiteral("V-AWU"));
    ASSERT_NE(unsold, nullptr);
    CSettingsStore::Instance().WriteString(QLatin1String(CSettingsStore::kUserKey), QStringLiteral("Area"),
                                           QStringLiteral("Europe"));
    ASSERT_EQ(IsGeneralSpecAvailableInArea(unsold), 0);
    m_ui.messages.clear();
    m_dialogs.Accept();
    S()->GetListener()->OnAerwynDropped(unsold, nullptr);
    EXPECT_TRUE(P().m_aerwyns.empty());
    EXPECT_TRUE(m_dialogs.shown.isEmpty());
    EXPECT_EQ(LastMessage(), QStringLiteral("The specified unit type is not available."));
    EXPECT_FALSE(m_doc->IsModified());
}

// A limit's message is a table text with a number: a translation whose
// conversion takes another kind of argument gives way to the English text,
// one with the same conversion is shown.
TEST_F(DropRulesTest, ALimitMessageInATranslationWithOtherConversions)
{
    struct Case {
        const char* line;
        const char16_t* shown;
    };
    const Case cases[] = {
        {"99194\tPI/AI/DIDO: weniger als %.1f\n", u"Quantity of PI/AI/DIDO controller must be less than 51."},
        {"99194\tPI/AI/DIDO: weniger als %d\n", u"PI/AI/DIDO: weniger als 51"},
    };
    CDCMCSpec* solo = ctlui::Dcmc("Solo DIDO", "V-DD1", "ITEM_DCMC1");
    const netfix::OnlyPiAiDidoReleased only{"V-DD1"};
    Units(AddSystem("K", "K-O1")->GetRoot(), 0, 1, "K-I");
    while (P().m_dcmcs.size() < 50)
        P().AppendDcmc(std::make_unique<CDCMC>(solo));
    Open();
    QTemporaryDir dir;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        const QString path = dir.filePath(QStringLiteral("xx.tsv"));
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(c.line);
        f.close();
        ASSERT_TRUE(CStringTable::Instance().LoadLanguage(path));
        m_ui.messages.clear();
        S()->GetListener()->OnDcmcDropped(solo, nullptr);
        CStringTable::Instance().ResetToEnglish();
        EXPECT_EQ(P().m_dcmcs.size(), 50u);
        EXPECT_EQ(LastMessage(), QString::fromUtf16(c.shown));
    }
}

// With no other centralized controller and no expansion-controller entry:
// 192.168.1.1 for a centralized kind, 192.168.1.211 for kind 82, none else.
TEST_F(DropRulesTest, ADroppedControllerTakesTheIpPresetOfItsKind)
{
    struct Case {
        const char* type;
        const char* model;
        const char* key;
        std::uint32_t ip;
    } cases[] = {
        {"Solo central", "V-SC5", "ITEM_SC5", 0xC0A80101u},   // kind 32
        {"Solo expansion", "V-SC8", "ITEM_SC8", 0xC0A801D3u}, // kind 82
        {"Solo plain", "V-SC1P", "ITEM_SC1", 0u},             // kind 28
    };
    Units(AddSystem("K", "K-O1")->GetRoot(), 0, 1, "K-I");
    Open();
    for (const Case& c : cases) {
        CSystemControllerSpec* spec = ctlui::SysCon(c.type, c.model, c.key);
        S()->GetListener()->OnSystemControllerDropped(spec, nullptr);
        ASSERT_EQ(P().m_systemControllers.size(), 1u) << c.model << " " << LastMessage().toStdString();
        EXPECT_EQ(P().m_systemControllers[0]->m_nIPAddress, c.ip) << c.model;
        P().m_systemControllers.clear();
        m_view->OnUpdate(nullptr);
    }
}

TEST_F(DropRulesTest, AUnitWithItsOwnRemoteControllerAsksBeforeAnother)
{
    // One KE remote controller of its type, sold here: dropped without a dialog.
    CGeneralSpecCatalogue* c = GetGeneralSpecCatalogue();
    if (!c->FindRemoteControllerSpec(QStringLiteral("V-RCK")))
        c->AddRemoteControllerSpec(std::make_unique<CRemoteControllerSpec>(
            CCsvRow(ctlui::Row("remcon", "Solo KE", "V-RCK", "ITEM_RC2", 40, 18, 38, 1, 1, {{9, "1"}, {39, "1"}}))));
    CRemoteControllerSpec* ke = c->FindRemoteControllerSpec(QStringLiteral("V-RCK"));
    ASSERT_NE(ke, nullptr);
    // A GUHU unit whose record supplies a remote controller with the unit,
    // optional here (option 2), so the group may take one more.
    CIndoorDevice* unit = Unit(AddSystem("GUHU", "G-O1")->GetRoot(), 0, "G-IOPT");
    CGroup* g = Group("PG", {unit});
    Open();
    CGroup copy;
    g->CopyNameAndNumber(copy);
    m_doc->SetModifiedFlag(0);

    m_ui.QueueAnswer(kIdNo);
    S()->GetListener()->OnRemoteControllerDropped(ke, &copy);
    ASSERT_EQ(m_ui.messages.size(), 1u);
    EXPECT_EQ(m_ui.messages[0].text, QStringLiteral("This indoor unit comes with a remote controller as standard.\n"
                                                     "Do you still want to purchase an additional optional remote "
                                                     "controller?"));
    EXPECT_TRUE(g->GetRemoteControllers().empty());
    EXPECT_FALSE(m_doc->IsModified());

    m_ui.QueueAnswer(kIdYes);
    S()->GetListener()->OnRemoteControllerDropped(ke, &copy);
    EXPECT_EQ(m_ui.messages.size(), 2u) << LastMessage().toStdString();
    ASSERT_EQ(g->GetRemoteControllers().size(), 1u);
    EXPECT_EQ(g->GetRemoteControllers()[0]->GetModelName(), QStringLiteral("V-RCK"));
    EXPECT_TRUE(m_doc->IsModified());
}

TEST_F(DropRulesTest, AHeaderDropThatOneGroupRefusesAddsToNone)
{
    CGeneralSpecCatalogue* c = GetGeneralSpecCatalogue();
    if (!c->FindRemoteControllerSpec(QStringLiteral("V-RCK")))
        c->AddRemoteControllerSpec(std::make_unique<CRemoteControllerSpec>(
            CCsvRow(ctlui::Row("remcon", "Solo KE", "V-RCK", "ITEM_RC2", 40, 18, 38, 1, 1, {{9, "1"}, {39, "1"}}))));
    CRemoteControllerSpec* ke = c->FindRemoteControllerSpec(QStringLiteral("V-RCK"));
    const auto units = Units(AddSystem("K", "K-O1")->GetRoot(), 0, 2, "K-I");
    CGroup* free = Group("G1", {units[0]});
    CGroup* ka = Group("G2", {units[1]}, {"A-RC1"}); // a KA controller: no KE beside it
    Open();
    m_doc->SetModifiedFlag(0);
    S()->GetListener()->OnRemoteControllerDroppedOnHeader(ke);
    EXPECT_TRUE(free->GetRemoteControllers().empty());
    EXPECT_EQ(ka->GetRemoteControllers().size(), 1u);
    EXPECT_EQ(LastMessage(), QStringLiteral("KA Remote controller and KE Remote controller cannot be used together."));
    EXPECT_FALSE(m_doc->IsModified());
}

// A system controller of 50 units or more dropped on the sheet links the
// shown groups as a tick would: a group already holding three controllers
// (the limit) is left out and the rule is said; one holding two takes it as
// the third. The tick keeps the same limit, and what the sheet accepted the
// network check accepts.
TEST_F(DropRulesTest, ASystemControllerDropLinksOnlyTheGroupsWithRoomAsATickWould)
{
    CSystemControllerSpec* plain = ctlui::SysCon("Solo plain", "V-SC1P", "ITEM_SC1"); // kind 28, 50 units
    const auto units = Units(AddSystem("K", "K-O1")->GetRoot(), 0, 2, "K-I");
    CGroup* two = Group("G1", {units[0]});
    CGroup* three = Group("G2", {units[1]});
    std::vector<CSystemController*> old;
    for (int i = 0; i < 5; ++i)
        old.push_back(ListController("V-SC1P"));
    for (int i : {0, 1})
        two->AddSystemController(old[size_t(i)]);
    for (int i : {2, 3, 4})
        three->AddSystemController(old[size_t(i)]);
    Open();

    S()->GetListener()->OnSystemControllerDropped(plain, nullptr);
    ASSERT_EQ(P().m_systemControllers.size(), 6u) << LastMessage().toStdString();
    CSystemController* added = P().m_systemControllers.back();
    EXPECT_EQ(two->m_systemControllers.size(), 3u); // at the limit: linked
    EXPECT_EQ(three->m_systemControllers.size(), 3u); // one past it: left out
    EXPECT_EQ(std::count(three->m_systemControllers.begin(), three->m_systemControllers.end(), added), 0);
    EXPECT_EQ(LastMessage(), QStringLiteral("Only 3 System controllers can be used in one group.\n"
                                            "The system controller was linked to 1 of the 2 groups shown; the others "
                                            "are left unmarked."));
    std::vector<int> codes;
    P().ValidateControlNetwork(codes);
    EXPECT_TRUE(codes.empty()) << std::hex << (codes.empty() ? 0u : unsigned(codes.front())); // every check passes

    // By tick: the fourth is refused with the same rule, the third taken.
    CGroup copy;
    three->CopyNameAndNumber(copy);
    m_ui.messages.clear();
    S()->GetListener()->OnSystemControllerMarkClicked(&copy, added, 0);
    EXPECT_EQ(three->m_systemControllers.size(), 3u);
    EXPECT_EQ(LastMessage(), QStringLiteral("Only 3 System controllers can be used in one group."));
    S()->GetListener()->OnSystemControllerMarkClicked(&copy, old[4], 1);
    ASSERT_EQ(three->m_systemControllers.size(), 2u);
    m_ui.messages.clear();
    S()->GetListener()->OnSystemControllerMarkClicked(&copy, added, 0);
    EXPECT_EQ(three->m_systemControllers.size(), 3u) << LastMessage().toStdString();
    EXPECT_TRUE(m_ui.messages.empty());
    codes.clear();
    P().ValidateControlNetwork(codes);
    // The unticked controller now manages no group (its own rule); the groups break none.
    EXPECT_EQ(std::count(codes.begin(), codes.end(), int(0x80010011u)), 0);

    // Room in every group: linked everywhere, nothing said.
    P().m_systemControllers.clear();
    two->m_systemControllers.clear();
    three->m_systemControllers.clear();
    m_view->OnUpdate(nullptr);
    m_ui.messages.clear();
    S()->GetListener()->OnSystemControllerDropped(plain, nullptr);
    ASSERT_EQ(P().m_systemControllers.size(), 1u);
    EXPECT_EQ(two->m_systemControllers.size(), 1u);
    EXPECT_EQ(three->m_systemControllers.size(), 1u);
    EXPECT_TRUE(m_ui.messages.empty()) << LastMessage().toStdString();
}

// Change of a remote controller to a KIR-3 model asks the rule of the drops:
// beside the group's other controller it is refused with the rule's message
// and the group keeps its controllers; alone in its group it is taken, and
// so is a model of no pair rule beside another.
TEST_F(DropRulesTest, AChangeToAKir3RemoteControllerAsksThePairRule)
{
    CGeneralSpecCatalogue* c = GetGeneralSpecCatalogue();
    // Models of a type of their own, which the other tests' drops never offer.
    for (const char* model : {"V-KIR-31X", "V-RCP-1", "V-RCP-2"})
        if (!c->FindRemoteControllerSpec(QString::fromLatin1(model)))
            c->AddRemoteControllerSpec(std::make_unique<CRemoteControllerSpec>(
                CCsvRow(ctlui::Row("remcon", "Change KIR", model, "ITEM_RC1", 40, 18, 38, 1, 1, {{9, "0"}, {39, "1"}}))));
    const auto units = Units(AddSystem("K", "K-O1")->GetRoot(), 0, 2, "K-I");
    CGroup* pair = Group("G1", {units[0]}, {"V-RCP-1", "A-RC1"});
    CGroup* alone = Group("G2", {units[1]}, {"V-RCP-1"});
    Open();
    const QString rule =
        QStringLiteral("When KIR-30MA or KIR-31MA is used, two remote controllers cannot be used within a group.");
    auto changeFirst = [&](CGroup* g, const char* model) {
        CSheetCell block, anchor;
        CSheetRange range;
        ASSERT_TRUE(S()->FindGroupBlock(g, &block));
        ASSERT_EQ(S()->HitTest(CSheetCell(block.row, 7), &anchor, &range), CODAViewFpSpread::kHitRemoteController);
        S()->SelectItem(anchor, range);
        m_dialogs.Accept([model](QDialog* d) {
            auto* combo = d->findChild<QComboBox*>(QStringLiteral("ctl1002"));
            ASSERT_NE(combo, nullptr);
            const int index = combo->findText(QString::fromLatin1(model));
            ASSERT_GE(index, 0) << model;
            combo->setCurrentIndex(index);
        });
        m_ui.messages.clear();
        m_doc->SetModifiedFlag(0);
        m_view->EditActiveItem(CQuorOptionalDeviceArrangementView::kModeChange);
    };
    auto models = [](const CGroup* g) {
        QStringList out;
        for (const auto& rc : g->GetRemoteControllers())
            out << rc->GetModelName();
        return out.join(QLatin1Char(','));
    };

    changeFirst(pair, "V-KIR-31X");
    EXPECT_EQ(LastMessage(), rule);
    EXPECT_EQ(models(pair), QStringLiteral("V-RCP-1,A-RC1"));
    EXPECT_FALSE(m_doc->IsModified());

    changeFirst(pair, "V-RCP-2");
    EXPECT_TRUE(m_ui.messages.empty()) << LastMessage().toStdString();
    EXPECT_EQ(models(pair), QStringLiteral("V-RCP-2,A-RC1"));

    changeFirst(alone, "V-KIR-31X");
    EXPECT_TRUE(m_ui.messages.empty()) << LastMessage().toStdString();
    EXPECT_EQ(models(alone), QStringLiteral("V-KIR-31X"));
    std::vector<int> codes;
    P().ValidateControlNetwork(codes);
    EXPECT_EQ(std::count(codes.begin(), codes.end(), int(0x80010045u)), 0);
}

// A KIR-3 remote controller: alone in a group it is taken; beside another,
// by a drop on the group, on the column header or as the drag's answer, it
// is refused with the rule the network check names.
TEST_F(DropRulesTest, AKir3RemoteControllerBesideAnotherIsRefusedByEveryDrop)
{
    CGeneralSpecCatalogue* c = GetGeneralSpecCatalogue();
    if (!c->FindRemoteControllerSpec(QStringLiteral("V-KIR-30X")))
        c->AddRemoteControllerSpec(std::make_unique<CRemoteControllerSpec>(
            CCsvRow(ctlui::Row("remcon", "Solo KIR", "V-KIR-30X", "ITEM_RC1", 40, 18, 38, 1, 1, {{9, "0"}, {39, "1"}}))));
    CRemoteControllerSpec* kir = c->FindRemoteControllerSpec(QStringLiteral("V-KIR-30X"));
    ASSERT_NE(kir, nullptr);
    const auto units = Units(AddSystem("K", "K-O1")->GetRoot(), 0, 2, "K-I");
    CGroup* ka = Group("G1", {units[0]}, {"A-RC1"});
    CGroup* free = Group("G2", {units[1]});
    Open();
    const QString rule =
        QStringLiteral("When KIR-30MA or KIR-31MA is used, two remote controllers cannot be used within a group.");
    CGroup kaCopy, freeCopy;
    ka->CopyNameAndNumber(kaCopy);
    free->CopyNameAndNumber(freeCopy);

    // The drag's answer.
    EXPECT_TRUE(S()->GetListener()->CanDropRemoteController(kir, &kaCopy));
    EXPECT_EQ(S()->GetListener()->RefusalText(), rule);
    EXPECT_FALSE(S()->GetListener()->CanDropRemoteController(kir, &freeCopy));

    // The header: all or none, and one group refuses.
    m_doc->SetModifiedFlag(0);
    S()->GetListener()->OnRemoteControllerDroppedOnHeader(kir);
    EXPECT_EQ(ka->GetRemoteControllers().size(), 1u);
    EXPECT_TRUE(free->GetRemoteControllers().empty());
    EXPECT_EQ(LastMessage(), rule);
    EXPECT_FALSE(m_doc->IsModified());

    // On the groups: one past the rule refused, at it taken.
    m_ui.messages.clear();
    S()->GetListener()->OnRemoteControllerDropped(kir, &kaCopy);
    EXPECT_EQ(ka->GetRemoteControllers().size(), 1u);
    EXPECT_EQ(LastMessage(), rule);
    m_ui.messages.clear();
    S()->GetListener()->OnRemoteControllerDropped(kir, &freeCopy);
    ASSERT_EQ(free->GetRemoteControllers().size(), 1u) << LastMessage().toStdString();
    EXPECT_TRUE(m_ui.messages.empty()) << LastMessage().toStdString();
    std::vector<int> codes;
    P().ValidateControlNetwork(codes);
    EXPECT_TRUE(codes.empty()) << std::hex << (codes.empty() ? 0u : unsigned(codes.front())); // every check passes
}

// A second interface is refused with the rule that holds: one interface per
// centralized-control system.
TEST_F(DropRulesTest, ASecondInterfaceIsRefusedWithTheOneInterfaceRule)
{
    CSystemControllerSpec* adapter = ctlui::SysCon("RZ Adapter", "V-RZ1", "ITEM_SC10", 1, 0, 2);
    Units(AddSystem("K", "K-O1")->GetRoot(), 0, 1, "K-I");
    Open();
    EXPECT_FALSE(S()->GetListener()->CanDropInterface(adapter));
    auto own = std::make_unique<CSystemController>(adapter);
    P().SetOwnController(std::move(own));
    EXPECT_TRUE(S()->GetListener()->CanDropInterface(adapter));
    EXPECT_EQ(S()->GetListener()->RefusalText(),
              QStringLiteral("Only one interface can be used in one centralized-control system: remove the one placed "
                             "to use another."));
}

TEST_F(DropRulesTest, AVentilationMarkInterlocksTheUnitAndMarksTheDocument)
{
    CIndoorDevice* u = Units(AddSystem("K", "K-O1")->GetRoot(), 0, 1, "K-I")[0];
    CGroup* g = Group("G1", {u});
    CAerwyn* aw = Aerwyn("", 20);
    Open();
    m_doc->SetModifiedFlag(0);
    CGroup copy;
    g->CopyNameAndNumber(copy);
    S()->GetListener()->OnAerwynMarkClicked(&copy, u, aw, 0);
    ASSERT_EQ(g->m_units.size(), 1u);
    EXPECT_EQ(g->m_units[0]->m_pAerwyn, aw);
    EXPECT_TRUE(m_doc->IsModified());
    m_doc->SetModifiedFlag(0);
    S()->GetListener()->OnAerwynMarkClicked(&copy, u, aw, 1);
    EXPECT_EQ(g->m_units[0]->m_pAerwyn, nullptr);
    EXPECT_TRUE(m_doc->IsModified());

    // A ventilation unit with a group name is marked for the whole group.
    CAerwyn* named = Aerwyn("V", 21);
    Group("V", {});
    m_view->OnUpdate(nullptr);
    m_doc->SetModifiedFlag(0);
    S()->GetListener()->OnAerwynMarkClicked(&copy, u, named, 0);
    EXPECT_EQ(g->m_aerwyns, std::vector<CAerwyn*>{named});
    EXPECT_TRUE(m_doc->IsModified());
    m_doc->SetModifiedFlag(0);
    S()->GetListener()->OnAerwynMarkClicked(&copy, u, named, 1);
    EXPECT_TRUE(g->m_aerwyns.empty());
    EXPECT_TRUE(m_doc->IsModified());
}

// The property dialogs the drops open that the other tests leave out, each
// as the view opens it (screenshots under the build folder).
TEST_F(DropRulesTest, TheDialogsOfTheOtherDrops)
{
    CIndoorDevice* u = Units(AddSystem("K", "K-O1")->GetRoot(), 0, 1, "K-I")[0];
    CGroup* g = Group("G1", {u});
    CDCMCSpec* pair = ctlui::Dcmc("Pair DIDO", "V-DDA", "ITEM_DCMC1");
    ctlui::Dcmc("Pair DIDO", "V-DDB", "ITEM_DCMC1");
    // Released records sold here: a VXC item and an interface (category 2).
    CSystemControllerSpec* vxc = ctlui::SysCon("VXC Adapter", "V-VXC1", "ITEM_SC16");
    CSystemControllerSpec* adapter = ctlui::SysCon("TW Adapter", "V-IF1", "ITEM_SC10", 1, 0, 2);
    ctlui::SysCon("TW Adapter", "V-IF2", "ITEM_SC10", 1, 0, 2);
    Open();
    CGroup copy;
    g->CopyNameAndNumber(copy);
    struct Case {
        const char* shot;
        const char* caption;
        std::function<void()> drop;
        std::function<bool()> added;
    } cases[] = {
        {"arrangement_new_dido", "New PI/AI/DIDO controller",
         [&] { S()->GetListener()->OnDcmcDropped(pair, nullptr); }, [&] { return P().m_dcmcs.size() == 1; }},
        // The VXC item's placement rules (a count without codes) are the
        // control model's; here only the dialog is looked at.
        {"arrangement_new_vxc", "New VXC", [&] { S()->GetListener()->OnVxcDropped(vxc, &copy); }, nullptr},
        {"arrangement_new_interface", "New Interface",
         [&] { S()->GetListener()->OnInterfaceDropped(adapter, nullptr); },
         [&] { return P().GetOwnController() != nullptr; }},
    };
    for (const Case& c : cases) {
        QString caption;
        const char* shot = c.shot;
        m_dialogs.Accept([&caption, shot](QDialog* d) {
            caption = d->windowTitle();
            SaveScreenshot(d, QString::fromLatin1(shot));
        });
        const int before = int(m_dialogs.shown.size());
        m_ui.messages.clear();
        c.drop();
        EXPECT_EQ(int(m_dialogs.shown.size()), before + 1) << shot << " " << LastMessage().toStdString();
        EXPECT_EQ(caption, QString::fromLatin1(c.caption)) << shot;
        if (c.added) {
            EXPECT_TRUE(c.added()) << shot << " " << LastMessage().toStdString();
        }
    }
}

TEST_F(DropRulesTest, AFailingSetAddressShowsItsErrorThenTheAddressesItSet)
{
    const auto u = Units(AddSystem("K", "K-O1")->GetRoot(), 0, 2, "K-I");
    Group("G", {u[0], u[1]});
    u[0]->SetAddress(0, 2000000000); // out of every range: the check fails
    Open();
    auto column = [this](int col) {
        QStringList texts;
        for (int row = 1; row <= S()->GetMaxRows(); ++row)
            texts << S()->GetText(col, row);
        return texts;
    };
    EXPECT_FALSE(column(3).contains(QStringLiteral("001")));
    m_view->OnCmdMsg(20210);
    ASSERT_EQ(m_ui.messages.size(), 1u);
    EXPECT_EQ(m_ui.messages[0].text, QStringLiteral("The set address is invalid. \nPerform \"Reset Address\"."));
    // The second unit got its address before the check failed; the sheet shows it.
    EXPECT_EQ(u[1]->GetAddress(0), 1);
    EXPECT_TRUE(column(3).contains(QStringLiteral("001")));
}

TEST_F(DropRulesTest, TheToolboxTakesAStoredPlacementOfFortyFourBytesOnly)
{
    Units(AddSystem("K", "K-O1")->GetRoot(), 0, 1, "K-I");
    CWindowPlacement stored;
    stored.showCmd = 1;
    stored.normalPosition = CRect(123, 77, 123 + 200, 77 + 300);
    ASSERT_EQ(m_app->SetControllerToolboxPlacement(stored), 1);
    // A toolbox of one area fits the screen below 77.
    m_toolboxRecords.Remote("Remote", "A-RC1", "ITEM_RC1");
    Open(&m_toolboxRecords.c);
    EXPECT_EQ(m_view->Toolbox()->pos(), QPoint(123, 77));
    // The view stores where the toolbox stands, as 44 bytes.
    m_view->Toolbox()->move(140, 90);
    m_view->SaveToolboxPlacement();
    CWindowPlacement back;
    ASSERT_EQ(m_app->GetControllerToolboxPlacement(&back), 1);
    EXPECT_EQ(back.normalPosition.left, m_view->GetToolboxRect().left());
    EXPECT_EQ(back.normalPosition.top, m_view->GetToolboxRect().top());
    DWORD size = 0;
    const QString key = QLatin1String(CSettingsStore::kUserKey);
    ASSERT_EQ(ReadUserRegistryValue(key, kPlacementName, nullptr, &size), 1);
    EXPECT_EQ(size, 44u);

    // A record of another size is ignored: the toolbox goes to its own place.
    const QByteArray shorter = stored.ToBytes().left(40);
    ASSERT_EQ(WriteUserRegistryValue(key, kPlacementName, kRegBinary, shorter.constData(), DWORD(shorter.size())), 1);
    Open(&m_toolboxRecords.c);
    EXPECT_NE(m_view->Toolbox()->pos(), QPoint(123, 77));
}
