/*
 * Checks the life of the process-wide application object: the first CQuorPipingApp constructed
 * becomes what QuorApp() returns, its end sets that back to null, and a second object living
 * meanwhile changes nothing. The active document pointer is set through the object and read
 * through both the member and the free GetActiveProjectDoc(). The second test passes a raw rule
 * record to FormatCheckSystemMessages().
 */
#include <gtest/gtest.h>
#include <algorithm>
#include <iterator>

#include "services/QuorPipingApp.h"
#include "catalogue/GeneralSpecCatalogue.h"
#include "catalogue/SeriesMixedSpecList.h"

TEST(AppObjectTest, OneProcessWideObjectWithItsInitialValues)
{
    // Holds only while no other application object is alive in the process, so a test that leaked
    // one would fail here.
    EXPECT_EQ(QuorApp(), nullptr);
    {
        CQuorPipingApp app;
        EXPECT_EQ(QuorApp(), &app);
        EXPECT_EQ(app.ProjectFileMajorVersion, 2);
        EXPECT_EQ(app.ProjectFileSubVersion, 0);
        EXPECT_EQ(app.StartMode, kStartTaskSelection);
        EXPECT_EQ(app.LanguageIndex, 0);
        EXPECT_EQ(app.SaveCounter, 0);
        EXPECT_EQ(app.SequenceCounter, 0);
        EXPECT_EQ(app.IsMainWindowShown(), 0);
        ASSERT_NE(app.GetSeriesMixedSpecList(), nullptr);
        EXPECT_TRUE(app.GetSeriesMixedSpecList()->empty());
        EXPECT_EQ(app.GetGeneralSpecCatalogue(), GetGeneralSpecCatalogue()); // the process-wide one, not owned
        EXPECT_NE(app.GetDeviceSpecCatalogue(), nullptr);
        EXPECT_EQ(app.CatalogueSet().seriesMixedSpecs, app.GetSeriesMixedSpecList());
        EXPECT_EQ(app.CatalogueSet().generalSpecs, app.GeneralSpecs);

        // A second object never takes the first one's place.
        {
            CQuorPipingApp scratch;
            EXPECT_EQ(QuorApp(), &app);
        }
        EXPECT_EQ(QuorApp(), &app);

        auto* doc = reinterpret_cast<CQuorProjectDoc*>(&app); // any address: it is only held
        EXPECT_EQ(GetActiveProjectDoc(), nullptr);
        app.SetActiveProjectDoc(doc);
        EXPECT_EQ(GetActiveProjectDoc(), doc);
        app.SetActiveProjectDoc(nullptr);
        EXPECT_EQ(app.GetActiveProjectDoc(), nullptr);
    }
    EXPECT_EQ(QuorApp(), nullptr);
    EXPECT_EQ(GetActiveProjectDoc(), nullptr);
}

TEST(AppObjectTest, FailedRuleRecordTextComesFromTheSystemCheck)
{
    CQuorPipingApp app;
    BYTE record[64];
    std::fill(std::begin(record), std::end(record), BYTE(1));
    // Bytes 36 to 39 are zero in both calls and only record[0] changes between them. The result is
    // 1 each time, so it does not tell whether a text was produced: with record[0] at 1 the text
    // is emptied.
    record[36] = record[37] = record[38] = record[39] = 0;
    QString text = QStringLiteral("x");
    ASSERT_EQ(app.FormatCheckSystemMessages(&text, record, 0), 1);
    EXPECT_EQ(text, QString());
    record[0] = 0;
    ASSERT_EQ(app.FormatCheckSystemMessages(&text, record, 0), 1);
    EXPECT_EQ(text, QStringLiteral("Total pipe length (actual) exceeds the limit.\n"));
    EXPECT_EQ(app.FormatCheckSystemMessages(&text, nullptr, 0), 0);
}
