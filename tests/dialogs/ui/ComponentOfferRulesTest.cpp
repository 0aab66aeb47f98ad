/*
 * Checks the rules that decide which component types and models a dialog may offer, by calling
 * CComponentOfferRules directly without a dialog. One fixture loads controllers and branch boxes,
 * the other branches and headers, and the tests walk tables of cases over them. The answers depend
 * on the records' area, release and UL marks, on the series, and on the state of the system passed
 * in, such as its UL flag, its outdoor unit and what hangs below it. Branch rules first gather
 * that state into a context, which the type list and the refusal message then read.
 */
#include "DialogTestSupport.h"
#include "catalogue/CatalogueLookup.h"
#include "dialogs/ComponentOfferRules.h"
#include "model/DeviceTypeCode.h"

using namespace dlgtest;
using R = CComponentOfferRules;

namespace {

// Model lists compared without their order, which is the catalogue's sort.
QStringList Sorted(QStringList l)
{
    // The list is taken by value, so a function's result can be passed straight in. Type lists are
    // compared unsorted, because their order is part of the rule.
    l.sort();
    return l;
}

// Any record of the model, whatever its availability.
CDeviceSpec* Spec(const char* model)
{
    // Searches the main and single controllers only, so a sub controller or a box gives null. The
    // record stays the catalogue's own.
    for (CDeviceSpec* s : GetAppDeviceSpecCatalogue()->FindSpecsOfKind(kSpecDvParent))
        if (s->GetModelName() == QLatin1String(model))
            return s;
    return nullptr;
}

class ComponentOfferRulesTest : public DialogTest {
protected:
    void SetUp() override
    {
        DialogTest::SetUp();
        CatalogueText t;
        Parent(t, "Q3", "Main", "TAV-M8", "ITEM_DVMASTER");
        // Area 2 is offered only as the unit's own model, while areas 0 and 3 below are refused
        // even then.
        Parent(t, "Q3", "Main", "TAV-M16", "ITEM_DVMASTER", {.area = 2});
        Parent(t, "Q3", "Main", "TAV-M12", "ITEM_DVMASTER", {.released = 0});
        Parent(t, "Q3", "Main", "TAV-M10", "ITEM_DVMASTER", {.area = 0});
        Parent(t, "Q3", "Main", "TAV-M20", "ITEM_DVMASTER", {.area = 3});
        // The only UL record among the parents: a system with UL flag 1 is left with this model
        // and so with the main type alone.
        Parent(t, "Q3", "Main", "TAV-M8U", "ITEM_DVMASTER", {.ul = "1"});
        Parent(t, "Q3", "Single", "TAV-S4", "ITEM_DVSINGLE");
        // The 1 marks the model that remains for a "DOA" system. Its area 2 hides it there too,
        // unless it is the unit's own model.
        Parent(t, "Q3", "Single", "TAV-D10", "ITEM_DVSINGLE", {.area = 2}, 1);
        Parent(t, "Q3", "HDV controller", "TAV-H8", "ITEM_HDV");
        Parent(t, "Q3", "Water system Connection Box", "TAV-W10", "ITEM_WDV");
        Sub(t, "Q3", "TAV-B8");
        // The 1 makes this a restricted model, which a WQ3 system drops when its outdoor unit is
        // of an ordinary line such as TAWQ-P.
        Sub(t, "Q3", "TAV-B8R", {}, 1);
        Sub(t, "Q3", "TAV-B4U", {.ul = "1"});
        Sub(t, "WQ3", "TAV-B8");
        Sub(t, "WQ3", "TAV-B8R", {}, 1);
        Outdoor(t, "WQ3", "TAWQ-R", "ITEM_ODU50");   // kind 136: a restricted line
        Outdoor(t, "WQ3", "TAWQ-P", "ITEM_ODU1");
        Box(t, "N", "TAV-X5");
        Box(t, "N", "TAV-X5T", {}, 1, 3);
        Box(t, "N", "TAV-X3", {.released = 0});
        Box(t, "DLV", "TAV-Y5", {.ul = "1"});
        // A box of a series that is neither N nor DLV, to show that such a system is refused even
        // when the catalogue has a box of its series.
        Box(t, "K", "TAV-Z5");
        LoadCatalogue(t);
    }
};

} // namespace

// The availability rule by area flag and release, with and without the
// unit's own model in change or detail mode.
TEST_F(ComponentOfferRulesTest, ModelAvailabilityByAreaReleaseAndOwnModel)
{
    const struct {
        const char* model;
        bool offered;        // as a new unit
        bool asOwnModel;     // as the unit's own model in change or detail
    } cases[] = {
        {"TAV-M8", true, true},   {"TAV-M16", false, true}, {"TAV-M12", false, true},
        {"TAV-M10", false, false}, {"TAV-M20", false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.model);
        CDeviceSpec* spec = Spec(c.model);
        // A missing record must end the test here, before the rules are called with it.
        ASSERT_NE(spec, nullptr);
        // The model's own name is passed with the flag off as well: the flag decides, and a
        // matching name alone opens nothing. TAV-M16 is refused here and accepted on the next
        // line.
        EXPECT_EQ(R::IsModelAvailable(spec, false, QString::fromLatin1(c.model)), c.offered);
        EXPECT_EQ(R::IsModelAvailable(spec, true, QString::fromLatin1(c.model)), c.asOwnModel);
        // another unit's model is no exception
        EXPECT_EQ(R::IsModelAvailable(spec, true, QStringLiteral("TAV-M99")), c.offered);
    }
    CDeviceSpec* ul = Spec("TAV-M8U");
    // A flag of -1 switches the UL rule off, 1 accepts the UL record and 0 refuses it.
    EXPECT_TRUE(R::PassesUlRule(ul, -1));
    EXPECT_TRUE(R::PassesUlRule(ul, 1));
    EXPECT_FALSE(R::PassesUlRule(ul, 0));
}

// The type and model lists of the main/single dialog under each series filter.
TEST_F(ComponentOfferRulesTest, ParentListsFollowTheSeriesFilters)
{
    const QString main = QStringLiteral("DV controller main");
    const struct {
        const char* system;
        int ul;
        bool own;
        const char* ownModel;
        QStringList types;
    } cases[] = {
        {"Q3", 0, false, "", L({"DV controller main", "DV controller single", "Water system Connection Box"})},
        {"ZVQ3", 0, false, "", L({"DV controller main", "DV controller single", "HDV controller"})},
        {"HVN", 0, false, "", L({"HDV controller"})},
        {"DOA", 0, false, "", L({})},
        {"DOA", 0, true, "TAV-D10", L({"DV controller single"})},
        {"Q3", 1, false, "", L({"DV controller main"})},
    };
    // A type is listed only while at least one of its models passes. For "DOA" nothing is left
    // until TAV-D10 counts as the unit's own model, which brings back the single type.
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.system) + " ul " + std::to_string(c.ul) + " " + c.ownModel);
        EXPECT_EQ(R::ParentTypes(QStringLiteral("Q3"), QString::fromLatin1(c.system), c.ul, c.own,
                                 QString::fromLatin1(c.ownModel)),
                  c.types);
    }
    // The other five main models fall out one by one: TAV-M16, TAV-M10 and TAV-M20 by area,
    // TAV-M12 by release and TAV-M8U by the UL flag of 0.
    EXPECT_EQ(Sorted(R::ParentModels(QStringLiteral("Q3"), main, 0, false, {}, false)), L({"TAV-M8"}));
    EXPECT_EQ(Sorted(R::ParentModels(QStringLiteral("Q3"), main, -1, false, {}, false)), L({"TAV-M8", "TAV-M8U"}));
    // TAV-M16 stands before TAV-M8 because the sort compares text, and "1" comes before "8".
    EXPECT_EQ(Sorted(R::ParentModels(QStringLiteral("Q3"), main, 0, true, QStringLiteral("TAV-M16"), false)), L({"TAV-M16", "TAV-M8"}));
    // The last argument keeps only the models marked for "DOA", so TAV-S4 is left out although it
    // is an ordinary released model.
    EXPECT_EQ(Sorted(R::ParentModels(QStringLiteral("Q3"), QStringLiteral("DV controller single"), 0, true,
                              QStringLiteral("TAV-D10"), true)), L({"TAV-D10"}));
    EXPECT_EQ(R::FirstParentType(QStringLiteral("Q3")), main);
}

// The unavailable test takes the dialog's model as its own whatever the mode.
TEST_F(ComponentOfferRulesTest, ControllerTypeUnavailable)
{
    const struct {
        int kind;
        const char* type;
        const char* model;
        int ul;
        bool unavailable;
    } cases[] = {
        {8, "DV controller main", "", 0, false},
        {8, "HDV controller", "TAV-H8", 0, false},
        {8, "DV controller single", "TAV-D10", 0, false},
        {8, "DV controller main", "", 1, false},
        {8, "Unknown type", "", -1, true},
        {8, "", "", -1, true},
        {0x10, "DV controller sub", "", 0, false},
        {0x10, "DV controller main", "", 0, true},
    };
    // The type must belong to the kind: the main controller is known under 8 but unavailable under
    // 0x10. No system is passed, so the HDV controller passes here although a Q3 system's type
    // list leaves it out.
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.type) + " " + c.model);
        EXPECT_EQ(R::IsControllerTypeUnavailable(c.kind, QStringLiteral("Q3"), QString::fromLatin1(c.type),
                                                 QString::fromLatin1(c.model), c.ul),
                  c.unavailable);
    }
}

// Sub controllers: a WQ3 system leaves restricted models out unless its
// outdoor unit is of a restricted line; UL as the main dialog.
TEST_F(ComponentOfferRulesTest, SubControllerOutdoorRestriction)
{
    const struct {
        const char* system;
        const char* outdoor;
        int ul;
        QStringList models;
    } cases[] = {
        {"WQ3", "TAWQ-P", 0, L({"TAV-B8"})},
        {"WQ3", "TAWQ-R", 0, L({"TAV-B8", "TAV-B8R"})},
        {"WQ3", "", 0, L({"TAV-B8", "TAV-B8R"})},
        {"Q3", "", 0, L({"TAV-B8", "TAV-B8R"})},
        {"Q3", "", -1, L({"TAV-B4U", "TAV-B8", "TAV-B8R"})},
    };
    // Without an outdoor unit nothing is restricted, so the third case keeps TAV-B8R just as the
    // restricted line does.
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.system) + " " + c.outdoor);
        CSystem* s = System(c.system, c.outdoor, c.ul);
        EXPECT_EQ(Sorted(R::SlaveModels(QString::fromLatin1(c.system), s, c.ul, false, {})), c.models);
    }
}

// Branch boxes: the series of N and DLV systems, the two-port condition,
// release only in the list, and the address range by the model's count.
TEST_F(ComponentOfferRulesTest, BranchBoxListsAndUnavailable)
{
    CSystem* n = System("N", "", 0);
    EXPECT_EQ(Sorted(R::BranchBoxModels(n, nullptr, false, {})), L({"TAV-X5", "TAV-X5T"}));
    EXPECT_EQ(Sorted(R::BranchBoxModels(n, nullptr, true, QStringLiteral("TAV-X3"))), L({"TAV-X3", "TAV-X5", "TAV-X5T"}));
    EXPECT_FALSE(R::IsBranchBoxUnavailable(n, nullptr));
    CSystem* dlv = System("DLV", "", 0);
    EXPECT_EQ(Sorted(R::BranchBoxModels(dlv, nullptr, false, {})), L({}));
    EXPECT_TRUE(R::IsBranchBoxUnavailable(dlv, nullptr)); // its only box is UL
    // The flag is changed on the same system, and the next calls answer differently: the rules
    // read it anew on each call.
    dlv->SetUlFlag(-1);
    EXPECT_EQ(Sorted(R::BranchBoxModels(dlv, nullptr, false, {})), L({"TAV-Y5"}));
    EXPECT_FALSE(R::IsBranchBoxUnavailable(dlv, nullptr));
    CSystem* k = System("K", "", -1);
    EXPECT_TRUE(R::IsBranchBoxUnavailable(k, nullptr));
    // The list narrows by series only for N and DLV systems. For K it holds the released boxes of
    // all series, so a filled list does not mean that a box is allowed.
    EXPECT_EQ(Sorted(R::BranchBoxModels(k, nullptr, false, {})), L({"TAV-X5", "TAV-X5T", "TAV-Y5", "TAV-Z5"}));

    // The model's count is taken from 51: TAV-X5T has 3, which gives 48. A model the catalogue
    // lacks gives -1.
    EXPECT_EQ(R::BranchBoxLastAddress(QStringLiteral("TAV-X5T")), 48);
    EXPECT_EQ(R::BranchBoxLastAddress(QStringLiteral("TAV-X5")), 51);
    EXPECT_EQ(R::BranchBoxLastAddress(QStringLiteral("TAV-NONE")), -1);
}

// Only the unreleased box of an N system: the unavailable test takes it,
// the list does not.
TEST_F(DialogTest, BranchBoxUnavailableTestAcceptsAnUnreleasedRecord)
{
    // A catalogue of its own with this single box, since a released N box would answer the test in
    // its place.
    CatalogueText t;
    Box(t, "N", "TAV-X3", {.released = 0});
    LoadCatalogue(t);
    CSystem* n = System("N", "", -1);
    EXPECT_FALSE(R::IsBranchBoxUnavailable(n, nullptr));
    EXPECT_EQ(Sorted(R::BranchBoxModels(n, nullptr, false, {})), L({}));
}

namespace {

// Branch records sort by their branch count, then file order.
class BranchOfferTest : public DialogTest {
protected:
    void SetUp() override
    {
        DialogTest::SetUp();
        CatalogueText t;
        for (const char* series : {"K", "Q3"}) {
            Branch(t, series, "Joint", "J-S", "ITEM_JOINT");
            Branch(t, series, "Joint", "J-L", "ITEM_JOINT");
            // 400 is the header's size limit, used only when the header check is on: TAVK-500
            // loses this type and TAVK-200 keeps it. H-8 has 0 and stays for both.
            Branch(t, series, "Header for 4 branches", "H-4", "ITEM_HEADER4", 4, 400);
            Branch(t, series, "Header for 8 branches", "H-8", "ITEM_HEADER8", 8, 0);
            Branch(t, series, "Header for 10 branches", "H-10", "ITEM_HEADER10", 10, 0, 0);
            // Last in the file but with 5 branches, so the plain type list must show it between
            // the 4-way and 8-way headers.
            Branch(t, series, "Multi-distribution pipe", "M-5", "ITEM_TIDRAN", 5);
        }
        Branch(t, "TU", "Distribution pipe (Twin)", "D-2", "ITEM_DISPIPE2", 2);
        Branch(t, "TU", "Distribution pipe (Triple)", "D-3", "ITEM_DISPIPE3", 3);
        Outdoor(t, "K", "TAVK-500", "ITEM_ODU1", 500);
        Outdoor(t, "K", "TAVK-200", "ITEM_ODU1", 200);
        Outdoor(t, "Q3", "TAVQ-200", "ITEM_ODU1", 200);
        LoadCatalogue(t);
    }
};

} // namespace

// Offer rules 1 to 5 on the type list.
TEST_F(BranchOfferTest, TypeListFollowsTheOfferRules)
{
    const struct {
        const char* series;
        const char* outdoor;
        int branchLimit;
        int headerCheck;
        QStringList types;
    } cases[] = {
        {"K", "TAVK-500", -1, 0, L({"Joint", "Header for 4 branches", "Header for 8 branches"})},
        {"K", "TAVK-500", -1, 1, L({"Joint", "Header for 8 branches"})},
        {"K", "TAVK-200", -1, 1, L({"Joint", "Header for 4 branches", "Header for 8 branches"})},
        {"Q3", "TAVQ-200", -1, 1, L({"Joint"})},
        {"TU", "", 3, 0, L({"Distribution pipe (Twin)", "Distribution pipe (Triple)"})},
        {"TU", "", 2, 0, L({"Distribution pipe (Twin)"})},
        {"TU", "", -1, 0, L({})},
    };
    // The branch limit matters only in the "TU" cases: 3 admits both pipes, 2 only the twin, and
    // -1 none. The K cases also pass -1 and still get their types.
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.series) + " " + c.outdoor + " " + std::to_string(c.branchLimit) + " " +
                     std::to_string(c.headerCheck));
        CSystem* s = System(c.series, c.outdoor);
        const auto ctx = R::MakeBranchContext(s, QString::fromLatin1(c.series), c.branchLimit, c.headerCheck);
        EXPECT_EQ(R::BranchTypes(ctx), c.types);
    }
}

// A Q3 system offers headers only below a water connection box.
TEST_F(BranchOfferTest, HeatRecoveryHeadersNeedTheWaterBox)
{
    CSystem* s = System("Q3", "TAVQ-200");
    auto ctx = R::MakeBranchContext(s, QStringLiteral("Q3"), -1, 0);
    EXPECT_FALSE(ctx.waterBox);
    Hang(s->GetRoot(), 0, 89);
    // The context holds what was found when it was made, so it must be built again after the box
    // of kind 89 is hung in.
    ctx = R::MakeBranchContext(s, QStringLiteral("Q3"), -1, 0);
    ASSERT_TRUE(ctx.waterBox);
    EXPECT_EQ(R::BranchTypes(ctx), L({"Joint", "Header for 4 branches", "Header for 8 branches"}));
}

// The unavailable answers and their messages.
TEST_F(BranchOfferTest, UnavailableMessages)
{
    const struct {
        const char* series;
        int limit;
        int mode;
        const char* type;
        int message;
    } cases[] = {
        {"K", -1, 0, "Joint", 0},
        {"TU", -1, 3, "", 239},
        {"TU", -1, 2, "Distribution pipe (Twin)", 471},
        {"TU", 2, 2, "Distribution pipe (Twin)", 0},
        {"TU", 3, 2, "distribution pipe (twin)", 471},   // detail compares the type exactly
        {"TU", 2, 1, "", 0},
        {"GUHU", -1, 0, "", 239},
    };
    // 0 means that nothing stands in the way. With limit 3 the twin pipe is on offer, yet the
    // lower-case name is refused in detail mode. Change mode with limit 2 passes without naming a
    // type, as there is still one to offer.
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.series) + " mode " + std::to_string(c.mode) + " " + c.type);
        // No system is needed here, as the series and the branch limit decide these answers.
        const auto ctx = R::MakeBranchContext(nullptr, QString::fromLatin1(c.series), c.limit, 0);
        EXPECT_EQ(R::BranchUnavailableMessage(ctx, c.mode, QString::fromLatin1(c.type)), c.message);
    }
    // J-S and J-L have the same branch count, so the order of the file decides and not the
    // alphabet.
    EXPECT_EQ(R::FirstBranchModel(QStringLiteral("K"), QStringLiteral("Joint")), QStringLiteral("J-S"));
    EXPECT_EQ(R::SimpleBranchTypes(QStringLiteral("K")),
              L({"Joint", "Header for 4 branches", "Multi-distribution pipe", "Header for 8 branches",
                 "Header for 10 branches"}));
    EXPECT_EQ(R::MultiDistributionModels(QStringLiteral("K")), L({"M-5"}));
}
