/*
 * Checks how the general spec catalogue stores, orders and looks up remote controllers, system
 * controllers, ventilation units and PI/AI/DIDO adapters. Two tests parse the shared fixtures into
 * a container set and query its catalogue; the others build records in memory from sparse CSV
 * rows, so the expected result depends on the few columns they fill. Lookups depend on state
 * outside the record: the catalogue's frequency, set through SetFrequency, and the current area,
 * set by an AreaScope object for as long as it lives.
 */
#include <gtest/gtest.h>

#include "CatalogueTestSupport.h"
#include "catalogue/CatalogueArea.h"
#include "catalogue/CsvRow.h"
#include "catalogue/ItemKind.h"

namespace {
// Maps null to a printable text, so a failed lookup shows up as a readable mismatch instead of a
// null dereference.
QString ModelOf(const CGeneralSpec* s)
{
    return s ? s->m_modelName : QStringLiteral("<none>");
}

// Fills only the listed columns of a 40-column row. The item key matters to the insertion test,
// because it can decide where the record lands in the list.
std::unique_ptr<CRemoteControllerSpec> Remote(const char* model, const char* itemKey, const char* family = "0")
{
    return std::make_unique<CRemoteControllerSpec>(
        CCsvRow(CsvLine(40, {{1, "remcon"}, {3, model}, {4, itemKey}, {5, "50"}, {9, family}, {38, "1"}})));
}

std::unique_ptr<CAerwynSpec> Aerwyn(const char* model)
{
    return std::make_unique<CAerwynSpec>(CCsvRow(CsvLine(40, {{1, "aerwyn"}, {3, model}, {5, "50"}, {34, "1"}})));
}
} // namespace

TEST(GeneralSpecCatalogue, FixtureRecordsAndTheirColumns)
{
    CatalogueContainers c;
    c.ParseFixtures();
    const CGeneralSpecCatalogue& g = c.general;
    ASSERT_EQ(g.GetRemoteControllerCount(), 4);
    // The item-kind-37 record read third goes before the then-last record.
    QStringList order;
    for (int i = 0; i < g.GetRemoteControllerCount(); ++i)
        order << g.GetRemoteController(i)->m_modelName;
    // Traced: RC-KA1 and RC-KE1 are appended, RC-SKA is then put before RC-KE1, and RC-W1 goes to
    // the end.
    EXPECT_EQ(order, (QStringList{"RC-KA1", "RC-SKA", "RC-KE1", "RC-W1"}));

    const CRemoteControllerSpec* ka = g.FindRemoteControllerSpec("RC-KA1");
    ASSERT_NE(ka, nullptr);
    EXPECT_EQ(ka->GetKindText(), QStringLiteral("remcon"));
    EXPECT_EQ(ka->GetTypeName(), QStringLiteral("KA remote controller"));
    EXPECT_EQ(ka->GetItemKey(), QStringLiteral("ITEM_RC1"));
    EXPECT_EQ(ka->GetItemKind(), 34);
    EXPECT_EQ(ka->GetFrequency(), 50);
    EXPECT_EQ(ka->GetClassValue(), 11);
    EXPECT_EQ(ka->m_values[0], 2);
    // The key is kind text, type name and model name joined without a separator.
    EXPECT_EQ(ka->GetKey(), QStringLiteral("remconKA remote controllerRC-KA1"));
    EXPECT_EQ(ka->GetDiagramBitmapId(), GetItemKeyBitmapId("ITEM_RC1", kViewDiagram));
    EXPECT_EQ(ka->GetBitmapId3(), GetItemKeyBitmapId("ITEM_RC1", kViewCursorDrop));
    EXPECT_EQ(ka->GetBitmapId5(), GetItemKeyBitmapId("ITEM_RC1", kViewControl));
    // The family test has to hold in both directions, so the pair is asked both ways round.
    EXPECT_EQ(ka->IsOtherFamily(g.FindRemoteControllerSpec("RC-KE1")), 1);
    EXPECT_EQ(g.FindRemoteControllerSpec("RC-KE1")->IsOtherFamily(ka), 1);
    EXPECT_EQ(ka->IsOtherFamily(g.FindRemoteControllerSpec("RC-SKA")), 0);
    EXPECT_EQ(g.FindRemoteControllerSpec("RC-W1")->IsOtherFamily(ka), 0); // family 2 belongs to neither
    EXPECT_EQ(g.FindRemoteControllerSpec("rc-ka1"), nullptr);              // exact

    const CSystemControllerSpec* sc = g.FindSystemControllerSpec("SC-100");
    ASSERT_NE(sc, nullptr);
    EXPECT_EQ(sc->m_values8[0], 50);
    EXPECT_DOUBLE_EQ(sc->m_centralLineLoad, 0.5);
    EXPECT_DOUBLE_EQ(sc->m_outdoorLineLoad, 0.25);
    EXPECT_EQ(sc->m_value13, 1);
    EXPECT_EQ(sc->ReadClassValue(), 7);
    EXPECT_EQ(sc->GetBlockName(), QStringLiteral("BLK-SC100"));
    EXPECT_EQ(sc->m_flags[0], 1);
    EXPECT_EQ(sc->GetText1(), QString());

    const CAerwynSpec* aw = g.FindAerwynSpec("AW-500");
    ASSERT_NE(aw, nullptr);
    EXPECT_DOUBLE_EQ(aw->m_airflowM3h, 500.0);
    // 294 is 500 times 0.588. A more precise factor would give about 294.3 and fail here.
    EXPECT_DOUBLE_EQ(aw->m_airflowCfm, 294.0);
    EXPECT_EQ(aw->GetClassValue(), 3);
    EXPECT_EQ(aw->GetText1(), QStringLiteral("a1"));
    EXPECT_EQ(aw->GetText3(), QStringLiteral("a3"));
    EXPECT_EQ(aw->m_values[2], 5);

    const CDCMCSpec* pi = g.FindPiAiDidoSpec("PI-1");
    ASSERT_NE(pi, nullptr);
    EXPECT_EQ(pi->GetAdapterModel(), QStringLiteral("ADP-1"));
    EXPECT_EQ(pi->GetClassValue(), 4);
    EXPECT_EQ(pi->IsReleased(), 1);

    // A plain copy keeps the common part only.
    const CGeneralSpec copy(*aw);
    EXPECT_EQ(copy.GetModelName(), QStringLiteral("AW-500"));
    // Copying into the base type slices the object: the class value 3 and text "a1" seen through
    // aw give way to the base results, while the model name, bitmap id and area flags survive.
    EXPECT_EQ(copy.GetClassValue(), -1);
    EXPECT_EQ(copy.GetText1(), QString());
    EXPECT_EQ(copy.GetDiagramBitmapId(), aw->GetDiagramBitmapId());
    EXPECT_EQ(copy.GetAreaFlag(3), 1);
    const CGeneralSpec blank;
    EXPECT_TRUE(blank.GetModelName().isEmpty());
}

TEST(GeneralSpecCatalogue, VentilationUnitsFollowTheProjectFrequency)
{
    CatalogueContainers c;
    c.ParseFixtures();
    CGeneralSpecCatalogue& g = c.general;
    EXPECT_NE(g.FindAerwynSpec("AW-500"), nullptr);
    EXPECT_EQ(g.FindAerwynSpec("AW-800"), nullptr); // a 60 Hz model at 50 Hz
    EXPECT_NE(g.FindAerwynSpec("AW-500X"), nullptr); // found though not released
    EXPECT_EQ(g.FindAerwynSpec("AW-500X")->IsReleased(), 0);
    EXPECT_EQ(g.HasAvailableAerwynSpec(), 1);        // AW-500
    {
        // The braces end the area object's life before the frequency is changed below.
        AreaScope area(QStringLiteral("Europe"));
        EXPECT_EQ(g.HasAvailableAerwynSpec(), 1);
    }
    // No second parse is needed: records for other frequencies stay in the catalogue and are
    // filtered when looked up.
    g.SetFrequency(60);
    EXPECT_NE(g.FindAerwynSpec("AW-800"), nullptr);
    EXPECT_EQ(g.HasAvailableAerwynSpec(), 1);
    // 55 matches neither the 50 Hz nor the 60 Hz units, so nothing is available.
    g.SetFrequency(55);
    EXPECT_EQ(g.HasAvailableAerwynSpec(), 0);
}

TEST(GeneralSpecCatalogue, RemoteControllerInsertionNeverFailsOnAnEmptyList)
{
    CGeneralSpecCatalogue g;
    g.AddRemoteControllerSpec(Remote("SKA", "ITEM_RC4")); // nothing to go before: appended
    g.AddRemoteControllerSpec(Remote("A", "ITEM_RC1"));
    // The lower-case key still triggers the insertion before the last record, turning SKA, A into
    // SKA, SKB, A.
    g.AddRemoteControllerSpec(Remote("SKB", "item_rc4"));
    // A null record is ignored, which keeps the count at 3.
    g.AddRemoteControllerSpec(nullptr);
    ASSERT_EQ(g.GetRemoteControllerCount(), 3);
    EXPECT_EQ(g.GetRemoteController(0)->m_modelName, QStringLiteral("SKA"));
    EXPECT_EQ(g.GetRemoteController(1)->m_modelName, QStringLiteral("SKB"));
    EXPECT_EQ(g.GetRemoteController(2)->m_modelName, QStringLiteral("A"));
}

TEST(GeneralSpecCatalogue, ModelInTextPrefersVentilationThenTheLongestName)
{
    CGeneralSpecCatalogue g;
    g.AddAerwynSpec(Aerwyn("AW-5"));
    g.AddAerwynSpec(Aerwyn("AW-50"));
    g.AddAerwynSpec(Aerwyn("AW-51"));
    g.AddAerwynSpec(Aerwyn("AW-50"));
    // The model name sits in column 3, counted from 0, hence the empty fields before it.
    g.AddSystemControllerSpec(std::make_unique<CSystemControllerSpec>(CCsvRow(",syscon,,AW-500 long name")));
    g.AddRemoteControllerSpec(Remote("RC-1", "ITEM_RC1"));
    // AW-5 and AW-50 both begin this text and the longer one wins; AW-51 does not match. The
    // system controller's name equals the whole text, yet ventilation units take precedence.
    EXPECT_EQ(ModelOf(g.FindByModelInText("AW-500 long name")), QStringLiteral("AW-50"));
    // Compares pointers, since index 1 and index 3 carry the same name.
    EXPECT_EQ(g.FindByModelInText("AW-500 long name"), g.GetAerwyn(1)); // of equal names the earlier
    EXPECT_EQ(ModelOf(g.FindByModelInText("RC-1 and so on")), QStringLiteral("RC-1"));
    // The name must stand at the very start of the text, so one leading space prevents a match.
    EXPECT_EQ(g.FindByModelInText(" RC-1"), nullptr);
    EXPECT_EQ(g.FindByModelInText("rc-1"), nullptr);

    // A record without a model name matches no text.
    g.AddRemoteControllerSpec(Remote("", "ITEM_RC1"));
    // An empty string is a prefix of any text, so a bare prefix comparison would return the
    // unnamed record here.
    EXPECT_EQ(g.FindByModelInText("zzz"), nullptr);
}

TEST(GeneralSpecCatalogue, AreaFlagsInTableOrder)
{
    // 18 flag columns from column 18: only the 13th ("USA (UL & non UL)") set.
    auto rc = std::make_unique<CRemoteControllerSpec>(CCsvRow(CsvLine(40, {{1, "remcon"}, {3, "R"}, {30, "1"}})));
    // Column 30 is 18 + 12, the 13th flag. An empty or unknown area counts as available even
    // though the other flags are unset; a known area follows its own flag, compared without regard
    // to case, and "USA (UL)" is distinct from the longer name.
    struct Case {
        const char* area;
        int available;
    } cases[] = {{"", 1}, {"Nowhere", 1}, {"USA (UL & non UL)", 1}, {"usa (ul & non ul)", 1}, {"USA (UL)", 0},
                 {"Canada", 0}};
    for (const Case& k : cases) {
        AreaScope area(QLatin1String(k.area));
        // The area name is streamed so that a failure tells which case broke.
        EXPECT_EQ(IsGeneralSpecAvailableInArea(rc.get()), k.available) << k.area;
    }
}
