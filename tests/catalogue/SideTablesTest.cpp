/*
 * Checks the smaller catalogue tables by parsing one common set of fixture rows and querying each
 * container with keys that should match, nearly match or miss. Each test fills its own
 * CatalogueContainers first, since the lookups read only what the parse put there. Much of the
 * checking concerns how strictly a table compares: some lookups want the exact case of a name,
 * others ignore it. Where the sales area matters, an AreaScope sets it for the enclosing block, so
 * the same query can be asked inside and outside that area. The last test also covers the text
 * built from pipe status bits.
 */
#include <gtest/gtest.h>

#include <QMap>
#include <QTemporaryDir>

#include "CatalogueTestSupport.h"
#include "catalogue/CsvRow.h"

TEST(CombinationTable, CollectorsMatchExactlyAndEnterTheAskedCode)
{
    CatalogueContainers c;
    c.ParseFixtures();
    const CIuOuSetSpecList& t = c.iuou;
    ASSERT_EQ(t.GetCount(), 5);
    EXPECT_EQ(t.GetAt(0)->GetSeries(), QStringLiteral("K"));
    EXPECT_EQ(t.GetAt(0)->GetOutdoorModel(), QStringLiteral("TAVK-P200"));
    EXPECT_EQ(t.GetAt(0)->GetIndoorType(), QStringLiteral("Wall mounted type"));
    EXPECT_EQ(t.GetAt(0)->GetIndoorModel(), QStringLiteral("ROKA-P25"));
    EXPECT_EQ(t.GetAt(0)->GetCode(), 7);

    // The stale entry shows that a collector empties the map before filling it; were it only added
    // to, the exact comparisons below would fail.
    QMap<QString, QString> map;
    map.insert("stale", "x");
    t.CollectByOutdoor("TAVK-P200", 7, &map);
    EXPECT_EQ(map, (QMap<QString, QString>{{"ROKA-P25", "7"}, {"ROLA-P32", "7"}})); // "tavk-p200" is another model
    // Code 0 accepts rows of any code, so ROKA-P50 now joins the two found under 7. The value
    // stored is the code asked for and not the row's own: ROLA-P32 gave "7" before and gives "0"
    // here.
    t.CollectByOutdoor("TAVK-P200", 0, &map);
    EXPECT_EQ(map, (QMap<QString, QString>{{"ROKA-P25", "0"}, {"ROKA-P50", "0"}, {"ROLA-P32", "0"}}));
    t.CollectByOutdoor("ABC", 0, &map);
    EXPECT_TRUE(map.isEmpty());
    t.CollectByOutdoorAndType("TAVK-P200", 7, &map, "Wall mounted type");
    EXPECT_EQ(map.keys(), QStringList{"ROKA-P25"});
    t.CollectBySeriesAndOutdoor("Q3", "TAVK-P200", 0, &map);
    EXPECT_EQ(map.keys(), QStringList{"ROKA-P25"});
    t.CollectBySeriesAndOutdoor("q3", "TAVK-P200", 0, &map);
    EXPECT_TRUE(map.isEmpty());
    t.CollectBySeriesOutdoorAndType("K", "TAVK-P200", 7, &map, "Ceiling concealed type");
    EXPECT_EQ(map.keys(), QStringList{"ROLA-P32"});
    {
        AreaScope area(QStringLiteral("Oceania")); // ROLA-P32 is offered in Europe only
        // The same query found ROLA-P32 just before the block, so the empty map can only come from
        // the area.
        t.CollectBySeriesOutdoorAndType("K", "TAVK-P200", 7, &map, "Ceiling concealed type");
        EXPECT_TRUE(map.isEmpty());
        EXPECT_EQ(CIuOuSetSpecList::IsRowAvailableInArea(t.GetAt(2)), 0);
    }
    // Leaving the block ended the Oceania scope, and the row is on offer again.
    EXPECT_EQ(CIuOuSetSpecList::IsRowAvailableInArea(t.GetAt(2)), 1);
}

TEST(PackagedMulti, CombinationsAndCharts)
{
    CatalogueContainers c;
    c.ParseFixtures();
    const CVuvMultiCatalogue& v = c.vuv;
    ASSERT_EQ(v.GetSpecCount(), 4); // the row of another key is passed over
    ASSERT_EQ(v.GetChartCount(), 2);
    const auto rows = v.SelectSpecs("TAZL-P200", 3);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0]->GetName(), QStringLiteral("TAZL-P200"));
    EXPECT_EQ(rows[0]->GetCode(), 3);
    EXPECT_EQ(rows[0]->GetCapacity4(), 32);
    EXPECT_TRUE(v.SelectSpecs("tazl-p200", 3).empty());
    EXPECT_EQ(v.SelectSpecs("TAZL-P200", 2).size(), 1u); // key "SPEC"

    // The count says how many capacities take part: with 3, the units 20, 25, 25 fit rows[0]
    // although it holds a fourth capacity of 32. A count of 5 has to be refused without reading
    // on, as the array ends after four entries.
    const int four[] = {20, 25, 25, 32};
    EXPECT_EQ(rows[0]->MatchesCombination(four, 4), 1);
    EXPECT_EQ(rows[1]->MatchesCombination(four, 4), 0);
    EXPECT_EQ(rows[0]->MatchesCombination(four, 3), 1);
    EXPECT_EQ(rows[0]->MatchesCombination(four, 5), 0);
    EXPECT_EQ(rows[0]->MatchesCombination(four, 1), 0);
    // The list returned by SelectSpecs is a temporary, but it holds pointers to rows kept
    // elsewhere, so the pointer stays usable after this statement.
    const CVuvMultiSpec* two = v.SelectSpecs("TAZL-P100", 2).at(0);
    const int pair[] = {35, 35};
    EXPECT_EQ(two->MatchesCombination(pair, 2), 1);
    EXPECT_EQ(two->HasCapacity(35), 1);
    EXPECT_EQ(two->HasCapacity(0), 0); // though its third and fourth codes are 0

    // Two charts answer to this model. Before an area is set below, the first in the table is the
    // one returned.
    const CVuvMultiChart* chart = v.FindChart("ROKA-P25");
    ASSERT_NE(chart, nullptr);
    EXPECT_EQ(chart, v.GetChart(0));
    EXPECT_TRUE(chart->IsAllowedAt(4));
    EXPECT_FALSE(chart->IsAllowedAt(3));
    EXPECT_FALSE(chart->IsAllowedAt(51));
    EXPECT_FALSE(chart->IsAllowedAt(-1));
    {
        AreaScope area(QStringLiteral("Korea")); // the first chart is not offered there: the second stands in
        EXPECT_EQ(v.FindChart("ROKA-P25"), v.GetChart(1));
        EXPECT_EQ(CVuvMultiCatalogue::IsChartAvailableInArea(v.GetChart(0)), 0);
    }
    EXPECT_EQ(v.FindChart("roka-p25"), nullptr);
}

TEST(PackagedUnits, SortLookupsAndNameLists)
{
    CatalogueContainers c;
    c.ParseFixtures();
    const CPackagedUnitCatalogue& p = c.packaged;
    ASSERT_EQ(p.GetCount(), 3);
    EXPECT_EQ(p.GetAt(0)->m_modelName, QStringLiteral("LHD-P100")); // "Close control" first
    EXPECT_EQ(p.GetAt(1)->m_modelName, QStringLiteral("LFD-P250")); // then by sort code
    EXPECT_EQ(p.GetAt(2)->m_modelName, QStringLiteral("LFD-P500"));

    const CSetsubiVuvSpec* big = p.FindByModel("LFD-P500");
    ASSERT_NE(big, nullptr);
    EXPECT_EQ(big->GetSpecKind(), kSpecPackaged);
    EXPECT_EQ(big->m_circuitCount, 2);
    EXPECT_EQ(big->GetFirstListName(0), QStringLiteral("TAVW-P200"));
    EXPECT_EQ(big->GetFirstListName(1), QStringLiteral("TAVK-P200"));
    for (int i : {2, 3, 4, 5, -1})
        EXPECT_EQ(big->GetFirstListName(i), QString()) << i; // count 2, though column 12 holds a name
    EXPECT_EQ(big->GetSecondListName(0), QStringLiteral("S1"));
    EXPECT_EQ(big->GetSecondListName(1), QString());
    EXPECT_EQ(p.FindByModel("lfd-p500"), nullptr);
    EXPECT_NE(p.FindByModel("LFD-P250"), nullptr); // not released, still found

    // The series text is compared without case here, while FindByModel above refuses "lfd-p500".
    // Series and codes must fit the same row: 3 with 60 exists under LH but not under LF.
    EXPECT_EQ(p.FindBySeriesAndCodes("lf", 3, 50), 1); // LFD-P500
    EXPECT_EQ(p.FindBySeriesAndCodes("LF", 3, 60), 0);
    EXPECT_EQ(p.FindBySeriesAndCodes("LH", 3, 60), 1);
    EXPECT_EQ(p.FindBySeriesAndThreeCodes("LF", 0, 3, 50), 1);
    EXPECT_EQ(p.FindBySeriesAndThreeCodes("LF", 1, 3, 50), 0); // LFD-P250 is UL but not released

    // Type (column 2) and sort code 5 (column 8) are equal, so only B against A in column 3 is
    // left to decide, which makes the result positive.
    const CSetsubiVuvSpec a(CCsvRow(",,Floor standing type,B,,,,,5"));
    const CSetsubiVuvSpec b(CCsvRow(",,Floor standing type,A,,,,,5"));
    EXPECT_GT(ComparePackagedUnitSpecs(&a, &b), 0); // equal type and sort code: by model name
}

TEST(SeriesMixTable, BoundsComeFromColumnsFourThenThree)
{
    CatalogueContainers c;
    c.ParseFixtures();
    const CSeriesMixedSpecList& t = c.seriesMix;
    ASSERT_EQ(t.size(), 3u);
    const CSeriesMixedSpec* r = t[0];
    EXPECT_EQ(r->m_modelName, QStringLiteral("TAVN-P100"));
    EXPECT_EQ(r->m_kind, 1);
    EXPECT_EQ(r->m_value, 5);
    EXPECT_EQ(r->m_firstBound, 20);  // column 4
    EXPECT_EQ(r->m_secondBound, 10); // column 3
    EXPECT_EQ(r->m_extra, 7);
    EXPECT_DOUBLE_EQ(r->m_decimals[13], 6.5);
    EXPECT_DOUBLE_EQ(t[2]->m_decimals[0], 0.0); // a short row

    EXPECT_EQ(t.Find("tavn-p100", 2), t[1]);
    // A lookup needs both name and kind to fit; -1 stands for no such row, so it cannot be
    // mistaken for the stored 9.
    EXPECT_EQ(t.GetValue("TAVN-P100", 2), 9);
    EXPECT_EQ(t.GetValue("TAVN-P125", 2), -1); // only with another kind
    // The row's first bound is 20. HasRangeAbove wants it strictly greater than the third
    // argument, so 15 passes and 20 fails; HasRangeBelow also accepts equality, so 20 passes and
    // 21 fails.
    EXPECT_EQ(t.HasRangeAbove("TAVN-P100", 1, 15, 10), 1);
    EXPECT_EQ(t.HasRangeAbove("TAVN-P100", 1, 20, 10), 0);
    EXPECT_EQ(t.HasRangeBelow("TAVN-P100", 1, 20, 9), 1);
    EXPECT_EQ(t.HasRangeBelow("TAVN-P100", 1, 21, 9), 0);
    int rows = 0;
    for (const CSeriesMixedSpec* row : t)
        rows += row != nullptr;
    EXPECT_EQ(rows, 3);
}

TEST(RemoteControllerMap, UsableOnlyInAKnownArea)
{
    CatalogueContainers c;
    c.ParseFixtures();
    const CSizUsableRCMap& m = c.rcMap;
    ASSERT_EQ(m.GetCount(), 3); // the short line is skipped
    EXPECT_EQ(m.IsUsable("K", "ROKA-P25", "RC-KA1"), 0); // no area: nothing is usable
    {
        // An area name that is not known counts the same as no area at all: the row is refused
        // rather than let through.
        AreaScope area(QStringLiteral("Atlantis"));
        EXPECT_EQ(m.IsUsable("K", "ROKA-P25", "RC-KA1"), 0);
        EXPECT_EQ(CSizUsableRCMap::IsRowUsableInArea(m.GetAt(0)), 0);
    }
    // This scope stands outside inner braces and so lasts to the end of the test. The lower-case
    // name still selects the area.
    AreaScope area(QStringLiteral("europe"));
    EXPECT_EQ(m.IsUsable("k", "roka-p25", "rc-ka1"), 1);
    EXPECT_EQ(m.IsUsable("K", "ROKA-P25", "RC-KE1"), 0);
    // The map rows give only the controller's name; its kind is looked up in the general table
    // passed in, so a name without a record there can never count.
    EXPECT_EQ(m.HasUsableOfKind("K", "ROKA-P25", 34, &c.general), 1);  // RC-KA1 is ITEM_RC1
    EXPECT_EQ(m.HasUsableOfKind("K", "ROKA-P25", 35, &c.general), 0);  // RC-KE1 only in Oceania
    EXPECT_EQ(m.HasUsableOfKind("K", "ROKA-P50", 34, &c.general), 0);  // RC-NONE names no record

    CSizUsableRCMap direct;
    // Twenty fields are too few and the row is dropped without an entry. With two more, 22 in all,
    // it is kept, so a surplus field at the end does no harm.
    QStringList fields(20, QStringLiteral("1"));
    direct.AddRow(fields);
    EXPECT_EQ(direct.GetCount(), 0);
    fields << QStringLiteral("1") << QStringLiteral("extra");
    direct.AddRow(fields);
    EXPECT_EQ(direct.GetCount(), 1);
}

TEST(ReplacePipeSizes, SizesInFileOrderAndStatusTexts)
{
    CatalogueContainers c;
    c.ParseFixtures();
    // The preset "Auto" survives because FillSizeCombo appends to the list, unlike the collectors
    // of the combination table. That is why the list is cleared by hand before the next call.
    QStringList combo{QStringLiteral("Auto")};
    c.pipes.FillSizeCombo(&combo, "zv", 0, 0, false);
    EXPECT_EQ(combo, (QStringList{"Auto", "6.35", "9.52", "9.52"})); // duplicates kept
    combo.clear();
    c.pipes.FillSizeCombo(&combo, "ZV", 0, 1, true);
    EXPECT_EQ(combo, QStringList{" 1/2"});

    // The directory is new and empty, so Load meets a file that does not exist: it reports 0 and
    // leaves the map without entries.
    QTemporaryDir dir;
    CReplacePipeSizeMap missing;
    EXPECT_EQ(missing.Load(dir.filePath("ikeilist.csv")), 0);
    EXPECT_EQ(missing.GetCount(), 0);

    // In these rows bit 0x01 turns OK into NG and the other bit picks the reason: 0x08 reads "OK
    // #4 Usable", 0x09 "NG #4 Unusable". The reason numbers do not follow the bit order, as 0x10
    // is #3. No bits give an empty text without even the pipe prefix, 0x40 gives neither OK nor
    // NG, and 0x80 ends after "OK ".
    struct Case {
        int flags, liquid;
        const char* text;
    } cases[] = {
        {0, 1, ""},
        {0x03, 1, "Liquid pipe: NG #1"},
        {0x21, 0, "Gas pipe   : NG #6 Unusable"},
        {0x09, 1, "Liquid pipe: NG #4 Unusable (Piping length limitation will not apply.)"},
        {0x11, 1, "Liquid pipe: NG #3 Unusable (Refrigerant charge amount limit will not apply.)"},
        {0x02, 1, "Liquid pipe: OK #1 Standard"},
        {0x08, 0, "Gas pipe   : OK #4 Usable (Piping length limitation will apply.)"},
        {0x10, 0, "Gas pipe   : OK #3 Usable (Refrigerant charge amount limit will apply.)"},
        {0x04, 0, "Gas pipe   : OK #2 Usable (Unit performance will be affected.)"},
        {0x40, 0, "Gas pipe   : #5 For the limitation on piping length and vertical separation, please contact the "
                  "department in charge of the products."},
        {0x80, 1, "Liquid pipe: OK "},
    };
    for (const Case& k : cases)
        EXPECT_EQ(CReplacePipeSizeMap::FormatReuseStatus(k.flags, k.liquid), QLatin1String(k.text)) << k.flags;
}
