// The catalogue's system predicates and the regional selection mode on
// systems the program builds from the reference catalogue.
#include "model/ReferenceCatalogue.h"

#include "catalogue/CatalogueAvailability.h"
#include "systems/SystemFamily.h"
#include "framework/SettingsStore.h"

namespace {
// Builds systems from the reference catalogue and checks the predicates for the ZV family, water
// cooling and the regional selection mode. One test walks a table of system types and outdoor
// models; the other combines the "Area" setting with the selection unlock. Settings and access
// code are shared by the whole process, so what a test writes there is removed in the TearDown
// chain.
class SystemPredicates : public ReferenceCatalogueTest {
protected:
    void TearDown() override
    {
        // The base TearDown removes just "Area". The unlock entry and the access code have to go
        // here, or they would carry over into the next test.
        CSettingsStore::Instance().Remove(QLatin1String(CSettingsStore::kUserKey), QStringLiteral("atselps"));
        CQuorPipingApp::SetSelectionAccessCode(QString());
        ReferenceCatalogueTest::TearDown();
    }
    static void SetArea(const char* area)
    {
        CSettingsStore::Instance().WriteString(QLatin1String(CSettingsStore::kUserKey), QStringLiteral("Area"),
                                               QString::fromLatin1(area));
    }
};
} // namespace

TEST_F(SystemPredicates, ReplacementLineAndWaterCooledSystems)
{
    const struct {
        const char* type;
        const char* outdoor; // null: no model chosen
        int zv, water;
    } cases[] = {
        {"ZV", "TAZV-RP200YHM-ZUD-A", 1, 0},
        {"ZVQ3", "TAZQ-RP200YGM-ZUD-A", 1, 0},
        {"K", "TAVK-P200YHM-A", 0, 0},
        {"Q3", "TAVQ-P200YGM-A", 0, 0},
        {"WK", "TAWK-P200YLM-A", 0, 1},
        {"WQ3", "TAWQ-P200YLM-A", 0, 1},
        {"WK", nullptr, 0, 1},                   // the series decides, not the model
        {"LH", "QDHN-P250VM-EW", 0, 1},          // paired with a WK outdoor unit
        {"LH", "QDHN-P250VM-E", 0, 0},           // paired with a K outdoor unit
        {"LH", nullptr, 0, 0},                   // no model yet
        {"LF", "LFD-P250VM-E(K)", 0, 0},
    };
    for (const auto& c : cases) {
        CSystem* s = AddSystem(c.type, c.outdoor);
        ASSERT_NE(s, nullptr) << c.type;
        // A std::string cannot be built from a null pointer, so a row without a model is traced as
        // "-".
        const std::string trace = std::string(c.type) + " " + (c.outdoor ? c.outdoor : "-");
        EXPECT_EQ(IsZvFamilySystem(s), c.zv) << trace;
        EXPECT_EQ(IsWaterCooledSystem(s), c.water) << trace;
    }
}

TEST_F(SystemPredicates, RegionalSelectionNeedsOceaniaAndTheUnlock)
{
    CQuorPipingApp::SetSelectionAccessCode(QStringLiteral("predicate-test"));
    const struct {
        const char* area;
        bool unlocked;
        int on;
    } cases[] = {
        {"Oceania", false, 0},
        {"Oceania", true, 1},
        {"Europe", true, 0},
        {"", true, 0},
    };
    for (const auto& c : cases) {
        // An unlock from the row before would still be stored, so each row starts by removing it.
        CSettingsStore::Instance().Remove(QLatin1String(CSettingsStore::kUserKey), QStringLiteral("atselps"));
        if (c.unlocked) {
            ASSERT_EQ(s_app->SetSelectionUnlock(QStringLiteral("predicate-test")), 1);
        }
        SetArea(c.area);
        EXPECT_EQ(IsRegionalSelectionModeOn(), c.on) << c.area << " " << c.unlocked;
    }
    // An unlock of another code does not count.
    CQuorPipingApp::SetSelectionAccessCode(QStringLiteral("another"));
    // The last row left the area empty, which switches the mode off by itself. With "Oceania" back
    // and the unlock still stored, the changed code is the one difference from the second row.
    SetArea("Oceania");
    EXPECT_EQ(IsRegionalSelectionModeOn(), 0);
}
