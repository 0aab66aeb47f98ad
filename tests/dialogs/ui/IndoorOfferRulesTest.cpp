#include "IndoorDialogTestSupport.h"
#include "catalogue/VuvMultiCatalogue.h"
#include "dialogs/IndoorOfferRules.h"

using namespace indoortest;
using dlgtest::L;
using R = CIndoorOfferRules;

namespace {

QStringList Sorted(QStringList l)
{
    l.sort();
    return l;
}

QStringList Texts(const std::vector<R::ModelEntry>& entries)
{
    QStringList out;
    for (const auto& e : entries)
        out << e.text;
    return out;
}

class IndoorOfferRulesTest : public IndoorTest {
protected:
    R::Context Ctx(CSystem* s, const char* type = "", int mode = 0, const char* model = "",
                   CDevice* target = nullptr)
    {
        R::Context c;
        c.system = s;
        c.series = s->GetTypeName();
        c.unitType = QString::fromLatin1(type);
        c.mode = mode;
        c.model = c.previousModel = QString::fromLatin1(model);
        c.target = target;
        return c;
    }
};

} // namespace

// The type list by system, outdoor flags, mode and own model: one entry per
// run of a type, every skip rule of the other systems.
TEST_F(IndoorOfferRulesTest, TypeListOfTheVrfSystems)
{
    const struct {
        const char* series;
        const char* outdoor;
        int mode;
        const char* model;
        int refrigerant;
        QStringList types;
    } cases[] = {
        // Hex allowed by the outdoor flag, Booster never in a K system; the
        // restricted duct model alone would not list its type, the UL model
        // not in a non-UL system, the cassettes kept for existing units not
        // in new mode
        {"K", "TAVK-P200", 0, "", 3, L({kWall, kConcealed, kCassette2, kFresh, kOa, kHex})},
        {"K", "TAVK-P200", 0, "ROLA-P32", 3, L({kWall, kConcealed, kCassette2, kFresh, kOa, kHex})},
        {"K", "TAVK-P200", 1, "ROLA-P32", 3, L({kWall, kCassette, kConcealed, kCassette2, kFresh, kOa, kHex})},
        {"K", "TAVK-P200", 2, "ROLA-P40", 3, L({kWall, kCassette, kConcealed, kCassette2, kFresh, kOa, kHex})},
        {"K", "TAVK-P200", 1, "ROLA-P99", 3, L({kWall, kConcealed, kCassette2, kFresh, kOa, kHex})},
        // no fresh-air, OA or Hex flag on the outdoor unit
        {"K", "TAVK-P200X", 0, "", 3, L({kWall, kConcealed, kCassette2})},
        // without an outdoor record a K system takes Hex, a Q3 system both
        {"K", "", 0, "", 3, L({kWall, kConcealed, kCassette2, kFresh, kOa, kHex})},
        {"Q3", "", 0, "", 3, L({kWall, kConcealed, kCassette2, kFresh, kOa, kHex, kBooster})},
        {"Q3", "TAVQ-P200", 0, "", 3, L({kWall, kConcealed, kCassette2, kFresh, kOa, kHex, kBooster})},
        {"Q3", "TAVQ-P200B", 0, "", 3, L({kWall, kConcealed, kCassette2, kFresh, kOa})},
        // an "N" system needs the outdoor Hex flag
        {"N", "", 0, "", 3, L({kWall, kConcealed, kCassette2, kFresh, kOa})},
        {"N", "TAVN-P125VHM", 0, "", 3, L({kWall, kConcealed, kCassette2, kFresh, kOa, kHex})},
        // other refrigerants take no air-to-water unit
        {"Q3", "TAVQ-P200", 0, "", 0, L({kWall, kConcealed, kCassette2, kFresh, kOa})},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.series) + "/" + c.outdoor + " mode " + std::to_string(c.mode) + " " + c.model);
        SetRefrigerant(c.refrigerant);
        CSystem* s = Sys(c.series, c.outdoor);
        EXPECT_EQ(Sorted(R::TypeList(Ctx(s, "", c.mode, c.model))), Sorted(c.types));
    }
}

// The UL rule: an unset system flag takes every record, a set one only its own.
TEST_F(IndoorOfferRulesTest, TypeListUlRule)
{
    SetRefrigerant(3);
    EXPECT_TRUE(R::TypeList(Ctx(Sys("K", "TAVK-P200", -1))).contains(QLatin1String(kSuspended)));
    EXPECT_FALSE(R::TypeList(Ctx(Sys("K", "TAVK-P200", 0))).contains(QLatin1String(kSuspended)));
    EXPECT_EQ(R::TypeList(Ctx(Sys("K", "TAVK-P200", 1))), L({kSuspended}));
}

// Below the second branch of a water connection box only air-to-water units.
TEST_F(IndoorOfferRulesTest, TypeListBelowTheWaterBox)
{
    SetRefrigerant(3);
    CSystem* s = Sys("Q3", "TAVQ-P200");
    CDevice* box = Hang(s->GetRoot(), 0, 89, "TAV-W10");
    CDevice* first = ChildOf(box, 0);
    CDevice* second = ChildOf(box, 1);
    ASSERT_NE(second, nullptr);
    EXPECT_TRUE(R::IsOnWaterBoxSecondBranch(s, second));
    EXPECT_FALSE(R::IsOnWaterBoxSecondBranch(s, first));
    EXPECT_EQ(Sorted(R::TypeList(Ctx(s, "", 0, "", second))), Sorted(L({kHex, kBooster})));
    EXPECT_EQ(R::TypeList(Ctx(s, "", 0, "", first)).size(), 7);
}

// Below a branch box of an "N" system: the DLV units with the branch-box
// flag, then the TU units with it, each type once.
TEST_F(IndoorOfferRulesTest, BranchBoxContextTakesFlaggedDlvAndTuUnits)
{
    SetRefrigerant(3);
    CSystem* s = Sys("N", "TAVN-P200");
    CDevice* place = PlaceOnBox(s, "TAV-X5");
    ASSERT_TRUE(IsNSystemBranchBoxChild(place));
    EXPECT_EQ(R::TypeList(Ctx(s, "", 0, "", place)), L({kConcealed, kWall}));
    EXPECT_EQ(Texts(R::ModelList(Ctx(s, kConcealed, 0, "", place))), L({"RONE-P25VKA", "RONE-P100VKA"}));
    EXPECT_EQ(Texts(R::ModelList(Ctx(s, kWall, 0, "", place))), L({"ROKA-P35VKMB"}));
    EXPECT_TRUE(R::IsTypeUsable(Ctx(s, kWall, 0, "", place)));
    EXPECT_FALSE(R::IsTypeUsable(Ctx(s, kSuspended, 0, "", place)));
    // change mode asks for any usable type
    EXPECT_TRUE(R::IsTypeUsable(Ctx(s, kSuspended, 1, "", place)));
}

// Pair and DLV systems list what the combination rows hold with the network
// code; at a branch box without two-port connection only codes below 100.
TEST_F(IndoorOfferRulesTest, CompactSystemsFollowTheCombinationRows)
{
    // network flag 0 takes the rows of every code
    CSystem* guhu = Sys("GUHU", "TAGU-P50", 0, 0);
    EXPECT_EQ(Sorted(R::TypeList(Ctx(guhu))), Sorted(L({kWall, kCassette})));
    EXPECT_EQ(Texts(R::ModelList(Ctx(guhu, kWall))), L({"ROKA-P25VGA"}));
    EXPECT_TRUE(R::IsTypeUsable(Ctx(guhu, kWall)));
    EXPECT_TRUE(R::IsTypeUsable(Ctx(guhu, kCassette)));
    EXPECT_FALSE(R::IsTypeUsable(Ctx(guhu, kConcealed)));
    guhu->SetNetworkFlag(1);
    EXPECT_EQ(R::TypeList(Ctx(guhu)), L({kCassette}));
    EXPECT_FALSE(R::IsTypeUsable(Ctx(guhu, kWall)));
    EXPECT_TRUE(R::IsTypeUsable(Ctx(guhu, kCassette)));

    const struct {
        const char* box;
        int mode;
        bool singlePort;
        QStringList models;
    } cases[] = {
        {"TAV-Y5", 0, true, L({"RONE-P25VKA"})},
        {"TAV-Y5T", 0, false, L({"RONE-P25VKA", "RONE-P100VKA"})},
        {"TAV-Y5", 2, false, L({"RONE-P25VKA", "RONE-P100VKA"})}, // detail mode
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.box) + " mode " + std::to_string(c.mode));
        CSystem* dlv = Sys("DLV", "TADL-P100", 0, 0);
        CDevice* place = PlaceOnBox(dlv, c.box);
        R::Context ctx = Ctx(dlv, kConcealed, c.mode, "", place);
        EXPECT_EQ(R::IsOnSinglePortBranchBox(ctx), c.singlePort);
        EXPECT_EQ(Texts(R::ModelList(ctx)), c.models);
    }
}

// The model list: own-model exception only in change and detail mode, the
// restricted duct model, the restricted outdoor's large fresh-air units, and
// "_C" names listed without the mark and read back through the entry.
TEST_F(IndoorOfferRulesTest, ModelListRules)
{
    SetRefrigerant(3);
    const struct {
        const char* series;
        const char* outdoor;
        const char* type;
        int mode;
        const char* previous;
        QStringList models;
    } cases[] = {
        {"K", "TAVK-P200", kCassette, 0, "ROLA-P32", {}},
        {"K", "TAVK-P200", kCassette, 1, "ROLA-P32", L({"ROLA-P32"})},
        {"K", "TAVK-P200", kCassette, 2, "ROLA-P40", L({"ROLA-P40"})},
        {"K", "TAVK-P200", kConcealed, 0, "", L({"RONE-P25"})},
        {"N", "TAVC-P140YKA", kConcealed, 0, "", L({"RONE-P20VMA2-E", "RONE-P25"})},
        {"K", "TAVK-P200", kFresh, 0, "", L({"RONF-P140", "RONF-P160"})},
        {"N", "TAVN-P125VHM", kFresh, 0, "", L({"RONF-P140"})},
        {"K", "TAVK-P200", kCassette2, 0, "", L({"ROLB-P100"})},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.outdoor) + " " + c.type + " mode " + std::to_string(c.mode));
        CSystem* s = Sys(c.series, c.outdoor);
        EXPECT_EQ(Sorted(Texts(R::ModelList(Ctx(s, c.type, c.mode, c.previous)))), Sorted(c.models));
    }
    const auto entries = R::ModelList(Ctx(Sys("K", "TAVK-P200"), kCassette2));
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].Model(), QStringLiteral("ROLB-P100_C"));
    EXPECT_EQ(R::ListText(QStringLiteral("A_CB_C")), QStringLiteral("AB"));
}

// The unavailable test, with its own rules.
TEST_F(IndoorOfferRulesTest, TypeUsableRules)
{
    const struct {
        const char* series;
        const char* outdoor;
        const char* type;
        int mode;
        int refrigerant;
        bool usable;
    } cases[] = {
        {"K", "TAVK-P200", kWall, 0, 3, true},
        // area value alone counts here, release does not
        {"K", "TAVK-P200", kCassette, 0, 3, true},
        {"K", "TAVK-P200", kBooster, 0, 3, false},
        {"Q3", "TAVQ-P200", kBooster, 0, 3, true},
        {"Q3", "TAVQ-P200B", kBooster, 0, 3, false},
        {"Q3", "TAVQ-P200", kBooster, 0, 0, false},
        {"K", "TAVK-P200", kHex, 0, 3, true},
        {"K", "TAVK-P200X", kHex, 0, 3, false},
        {"K", "TAVK-P200X", kFresh, 0, 3, false},
        {"K", "TAVK-P200X", kOa, 0, 3, false},
        // without an outdoor record every flag passes
        {"K", "", kFresh, 0, 3, true},
        {"K", "TAVK-P200", "Close control", 0, 3, false},
        {"K", "TAVK-P200", "No such type", 0, 3, false},
        // change mode asks for the series, not the type
        {"K", "TAVK-P200", "No such type", 1, 3, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.outdoor) + " " + c.type + " mode " + std::to_string(c.mode));
        SetRefrigerant(c.refrigerant);
        EXPECT_EQ(R::IsTypeUsable(Ctx(Sys(c.series, c.outdoor), c.type, c.mode)), c.usable);
    }
}

// The size radios of American sales areas: which group shows, what a model
// name sets, and which models each setting leaves in the list.
TEST_F(IndoorOfferRulesTest, AmericanSizeRadios)
{
    CSystem* k = Sys("K", "TAVK-P200", 1);
    EXPECT_EQ(R::SizeRadioGroup(k, QLatin1String(kCassette)), R::kNoSizeRadios); // Europe
    SetArea("USA (UL & non UL)");
    EXPECT_EQ(R::SizeRadioGroup(k, QLatin1String(kCassette)), R::kPanelRadios);
    k->SetUlFlag(0);
    EXPECT_EQ(R::SizeRadioGroup(k, QLatin1String(kCassette)), R::kNoSizeRadios);
    SetArea("USA (UL)");
    EXPECT_EQ(R::SizeRadioGroup(k, QLatin1String(kConcealed)), R::kStaticPressureRadios);
    EXPECT_EQ(R::SizeRadioGroup(k, QLatin1String(kWall)), R::kNoSizeRadios);
    EXPECT_EQ(R::SizeRadioGroup(Sys("GUHU", "TAGU-P50"), QLatin1String(kCassette)), R::kNoSizeRadios);
    k->SetUlFlag(1);

    const struct {
        const char* model;
        int panel;
        int pressure;
    } marks[] = {
        {"ROLA-P12NCMU", 1, 9}, {"ROLA-P12NLMU", 0, 9}, {"RONE-P06NMLU", 9, 0}, {"RONE-P06NMSU", 9, 0},
        {"RONE-P18NMHU", 9, 2}, {"RONE-P48NMHSU", 9, 2}, {"RONE-P12NMAU", 9, 1}, {"RONE-P30NMU", 9, 1},
        {"RONE-P25", 9, 9},
    };
    for (const auto& m : marks) {
        SCOPED_TRACE(m.model);
        int panel = 9;
        int pressure = 9;
        R::SizeRadiosFromModel(k, QString::fromLatin1(m.model), &panel, &pressure);
        EXPECT_EQ(panel, m.panel);
        EXPECT_EQ(pressure, m.pressure);
    }

    const struct {
        const char* type;
        int panel;
        int pressure;
        QStringList models;
    } lists[] = {
        {kCassette, 0, 0, L({"ROLA-P12NLMU"})},
        {kCassette, 1, 0, L({"ROLA-P12NCMU"})},
        {kConcealed, 0, 0, L({"RONE-P06NMLU", "RONE-P06NMSU"})},
        {kConcealed, 0, 1, L({"RONE-P12NMAU", "RONE-P30NMU"})},
        {kConcealed, 0, 2, L({"RONE-P18NMHU", "RONE-P48NMHSU"})},
    };
    for (const auto& c : lists) {
        SCOPED_TRACE(std::string(c.type) + std::to_string(c.panel) + std::to_string(c.pressure));
        R::Context ctx = Ctx(k, c.type);
        ctx.panelRadio = c.panel;
        ctx.staticRadio = c.pressure;
        EXPECT_EQ(Sorted(Texts(R::ModelList(ctx))), Sorted(c.models));
    }
    // outside American areas the radios filter nothing
    EXPECT_TRUE(R::MatchesSizeRadios(false, QLatin1String(kCassette), QStringLiteral("ROLA-P12NCMU"), 0, 0));
    EXPECT_TRUE(R::MatchesSizeRadios(true, QLatin1String(kConcealed), QStringLiteral("RONE-P25"), 0, 5));
}

// Packaged-multi rows: a type and a model whose capacity three rows hold are
// listed once; a chart that does not allow the outdoor unit's column drops
// the model.
TEST_F(IndoorOfferRulesTest, PackagedMultiRows)
{
    std::string allowed;
    std::string refused;
    for (int i = 0; i < 51; ++i) {
        allowed += i == 4 ? ",1" : ",0";
        refused += ",0";
    }
    std::string areas;
    for (int i = 0; i < 18; ++i)
        areas += ",1";
    const std::string text = "spec,TAGU-P50,2,25,35,0,0\r\nspec,TAGU-P50,2,25,25,0,0\r\nspec,TAGU-P50,2,25,50,0,0\r\n"
                             "chart,ROKA-P25VGA" + areas + allowed + "\r\nchart,ROLA-P25VGA" + areas + refused + "\r\n";
    ParseVuvMultiText(text, *m_app->GetVuvMultiCatalogue());
    CSystem* s = Sys("GUHU", "TAGU-P50", 0, 1);
    Hang(s->GetRoot(), 0, 49, "TAV-D2");
    ASSERT_EQ(R::SelectVuvMultiSpecs(s).size(), 3u);
    EXPECT_EQ(R::TypeList(Ctx(s)), L({kWall}));
    EXPECT_EQ(Texts(R::ModelList(Ctx(s, kWall))), L({"ROKA-P25VGA"}));
    EXPECT_TRUE(R::IsTypeUsable(Ctx(s, kWall)));
    EXPECT_FALSE(R::IsTypeUsable(Ctx(s, kCassette)));
}
