// The drawing's "Gp" labels on every route that may meet a group the
// control system lacks: a ventilation unit whose group text no group bears
// (on the ventilation page and beside its system) and a group controller no
// group holds.
#include "autocad/AcDrawingPages.h"
#include "autocad/AcNetworkLine.h"
#include "autocad/AcScrGeneratorImpl.h"
#include "framework/QuorPaths.h"
#include "support/ControlNetworkFixture.h"

using namespace netfix;

namespace {

class GroupLabelRoutes : public ControlNetworkTest {
protected:
    void SetUp() override
    {
        ControlNetworkTest::SetUp();
        QuorPaths::SetProgramDir(QStringLiteral("/opt/tess"));
    }
    void TearDown() override
    {
        P().ClearPageSubset();
        QuorPaths::SetProgramDir({});
        ControlNetworkTest::TearDown();
    }
    void NewDocument()
    {
        if (m_doc)
            P().ClearPageSubset();
        m_doc = std::make_unique<CQuorProjectDoc>(CQuorProjectDoc::NoCatalogue{});
        m_app->SetActiveProjectDoc(m_doc.get());
    }
    static QStringList Labels(const QStringList& lines) { return lines.filter(QStringLiteral(" Gp")); }
    std::unique_ptr<CAcDrawingPages> m_pages;
};

enum class Route { kVentilationPage, kBesideItsSystem, kGroupController };

} // namespace

// A group is labelled by its name, and a group the drawing is sent to that
// the control system lacks by "Gp" alone, as a group without a name: "Gp-1"
// or "Gp0" would name a group, and "0" may be a real one. Labels of height
// 2.5 and width factor 0.6 are 1.5 a character wide, the controller's of
// height 2.4 at the width the table of sizes gives, 1.5.
TEST_F(GroupLabelRoutes, ANamedGroupByItsNameAndAMissingOneByGpAlone)
{
    struct Case {
        const char* what;
        Route route;
        const char* named; // the group text or the holding group; "" none
        const char* line;
    };
    const Case cases[] = {
        // x 90 + 19 on the page of ventilation units without system.
        {"ventilation page, named", Route::kVentilationPage, "Hall",
         "_TEXT _J _F 109.000000,72.000000 118.000000,72.000000 2.500000 GpHall"},
        {"ventilation page, missing", Route::kVentilationPage, "Gone",
         "_TEXT _J _F 109.000000,72.000000 112.000000,72.000000 2.500000 Gp"},
        // After the system's one indoor unit: 100 + 28 + 19.
        {"beside its system, named", Route::kBesideItsSystem, "Hall",
         "_TEXT _J _F 147.000000,72.000000 156.000000,72.000000 2.500000 GpHall"},
        {"beside its system, missing", Route::kBesideItsSystem, "Gone",
         "_TEXT _J _F 147.000000,72.000000 150.000000,72.000000 2.500000 Gp"},
        // The address column's first place, y 46, the label 3 below.
        {"group controller, held", Route::kGroupController, "Hall",
         "_TEXT _J _F 34.000000,43.000000 43.000000,43.000000 2.400000 GpHall"},
        {"group controller, held by none", Route::kGroupController, "",
         "_TEXT _J _F 34.000000,43.000000 37.000000,43.000000 2.400000 Gp"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        NewDocument();
        CSystem* s = AddSystem("K", "K-O1");
        const std::vector<CIndoorDevice*> u = Units(s->GetRoot(), 0, 1, "K-I");
        P().NumberIndoorUnits();
        QStringList lines;
        if (c.route == Route::kGroupController) {
            CSystemController* controller = ListController("A-SC2", {203});
            CGroup* hall = Group("Hall", {u[0]}, {"A-RC1"});
            if (*c.named)
                hall->AddSystemController(controller);
            m_pages = std::make_unique<CAcDrawingPages>();
            m_pages->AddPageEnd(1);
            m_pages->SetCurrentPage(1);
            P().SetPageSubset(m_pages.get());
            CAcScrGeneratorImpl g(512, 1, 1, 0);
            g.project = &P();
            g.connectionX = {150};
            g.systemOriginX = {100};
            g.hasCentralControlLine = 1;
            g.DrawAddressColumn(&P(), AcNetworkPages::Of(&P()));
            lines = g.GetCommandLines();
        } else {
            // The indoor unit is in no group: it carries no label.
            Group("Hall", {});
            CAerwyn* a = Aerwyn(c.named);
            const bool page = c.route == Route::kVentilationPage;
            a->m_nConnection = page ? 1 : 0;
            CAcScrGeneratorImpl g(512, 1, 1, page ? 1 : 0);
            g.systemOriginX = {100};
            if (!page)
                g.ventilationUnits.AddRecord(P().IndexOfSystem(s), a, nullptr);
            g.DrawGroupLabels(&P());
            lines = g.GetCommandLines();
        }
        EXPECT_EQ(Labels(lines).join(QLatin1Char('\n')).toStdString(), c.line);
    }
}
