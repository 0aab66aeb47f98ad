// Set Address on a full control system: three heat-recovery systems with a
// main and a sub controller each (42 indoor units), 16 groups with two
// remote controllers each, 3 system controllers, 4 ventilation units and 4
// PI/AI/DIDO controllers: 50 unit addresses. Set Address followed by a
// second validation; the aim is under 1 ms.
#include <benchmark/benchmark.h>
#include "ColdRun.h"
#include <memory>
#include <string>

#include <QCoreApplication>

#include "app/QuorPipingApp.h"
#include "catalogue/CatalogueLoader.h"
#include "catalogue/CsvRow.h"
#include "catalogue/GeneralSpecCatalogue.h"
#include "control/AcAddressValidator.h"
#include "control/AddressAssigner.h"
#include "control/Aerwyn.h"
#include "control/DCMC.h"
#include "control/Group.h"
#include "control/SystemController.h"
#include "document/Project.h"
#include "document/ProjectDoc.h"
#include "support/CatalogueText.h"
#include "support/HangDevice.h"
#include "systems/System.h"

namespace {

// Puts the models that World's groups and project name into the general catalogue, each built from
// a CSV row composed in memory, so no catalogue file is read for them.
void AddControlRecords()
{
    CGeneralSpecCatalogue* c = GetGeneralSpecCatalogue();
    auto rc = [c](const char* model, const char* key) {
        // Columns count from 0 and the leading comma leaves column 0 empty, so this literal ends
        // at column 10 (the 0). The loop goes on from 11, adding empty columns up to a 1 in column
        // 39.
        std::string line = std::string(",remcon,Remote,") + model + "," + key + ",50,,,,1,0";
        for (int col = 11; col <= 39; ++col)
            line += col == 39 ? ",1" : ",";
        c->AddRemoteControllerSpec(std::make_unique<CRemoteControllerSpec>(CCsvRow(line)));
    };
    rc("B-RC2", "ITEM_RC2");
    rc("B-RC3", "ITEM_RC3");
    c->AddSystemControllerSpec(std::make_unique<CSystemControllerSpec>(CCsvRow(",syscon,C,B-SC5,ITEM_SC5,50,,,50,50,1")));
    c->AddSystemControllerSpec(std::make_unique<CSystemControllerSpec>(CCsvRow(",syscon,C,B-SC1,ITEM_SC1,50,,,50,50,1")));
    std::string aw = ",aerwyn,Lossnay,B-AW,ITEM_AERWYN,50";
    // The literal ends at column 5 (the 50), hence the start at 6; a column added to the literal
    // must move the start too, or the closing 1 slips off column 39.
    for (int col = 6; col <= 39; ++col)
        aw += col == 39 ? ",1" : ",";
    c->AddAerwynSpec(std::make_unique<CAerwynSpec>(CCsvRow(aw)));
    std::string dd = ",dcmc,DIDO,B-DD,ITEM_DCMC2,50";
    for (int col = 6; col <= 30; ++col)
        dd += col == 30 ? ",1" : ",";
    c->AddPiAiDidoSpec(std::make_unique<CDCMCSpec>(CCsvRow(dd)));
}

// The model must match a record from AddControlRecords letter for letter; the caller takes
// ownership and hands it on to a group or the project.
template <class T>
std::unique_ptr<T> Item(const char* model)
{
    auto item = std::make_unique<T>();
    item->m_strModel = QLatin1String(model);
    return item;
}

struct World {
    // Declared before doc, so the application is made first and destroyed last, outliving the
    // document.
    std::unique_ptr<CQuorPipingApp> app = std::make_unique<CQuorPipingApp>();
    std::unique_ptr<CQuorProjectDoc> doc = std::make_unique<CQuorProjectDoc>(CQuorProjectDoc::NoCatalogue{});

    World()
    {
        app->SetActiveProjectDoc(doc.get());
        // The catalogue is filled before any system is made, so the models named below already
        // have their records.
        CatalogueText rows;
        rows.Outdoor("Q3", "B-O1", {{8, "78"}, {74, "1"}});
        rows.Indoor("Q3", "B-I", 50, {{24, "1"}});
        rows.Controller("Q3", "B-M", "ITEM_DVMASTER", 8, 0);
        rows.SubController("Q3", "B-S", 8, 0);
        ParseDeviceCatalogueText(std::string_view(rows.Text()), app->CatalogueSet());
        AddControlRecords();
        CProject* p = doc->GetCurrentProject();
        std::vector<CIndoorDevice*> units;
        for (int s = 0; s < 3; ++s) {
            CSystem* system = p->AddSystemOfType(QStringLiteral("Q3"));
            system->GetRoot()->SetModel(QStringLiteral("B-O1"));
            CDevice* main = HangDevice(system->GetRoot(), 0, 24, QStringLiteral("B-M"));
            // The sub controller takes port 7 of the main one, which is why the units below stop
            // at port 6 on both: 2 x 7 units in each of 3 systems.
            CDevice* sub = HangDevice(main, 7, 26, QStringLiteral("B-S"));
            for (CDevice* controller : {main, sub})
                for (int port = 0; port < 7; ++port)
                    units.push_back(static_cast<CIndoorDevice*>(HangDevice(controller, port, 17, QStringLiteral("B-I"))));
        }
        for (int g = 0; g < 16; ++g) {
            auto group = std::make_unique<CGroup>();
            group->SetName(QStringLiteral("Group %1").arg(g + 1));
            group->AddRemoteController(Item<CRemoteController>("B-RC2"));
            group->AddRemoteController(Item<CRemoteController>("B-RC3"));
            p->AppendGroup(std::move(group));
        }
        // Dealt out in turn, so groups mix systems: the first group gets units 0, 16 and 32, one
        // from each system. With 42 units, the first ten groups hold three and the other six hold
        // two.
        for (size_t u = 0; u < units.size(); ++u)
            p->m_groups[u % 16]->AddIndoorUnit(units[u]);
        p->AppendSystemController(Item<CSystemController>("B-SC5"));
        p->AppendSystemController(Item<CSystemController>("B-SC1"));
        p->AppendSystemController(Item<CSystemController>("B-SC1"));
        for (int i = 0; i < 4; ++i) {
            p->AppendAerwyn(Item<CAerwyn>("B-AW"));
            p->AppendDcmc(Item<CDCMC>("B-DD"));
        }
    }
};

void BM_SetAddresses(benchmark::State& state)
{
    World w;
    CProject* p = w.doc->GetCurrentProject();
    for (auto _ : state) {
        // Clears what the previous pass assigned, so each pass does the same work; the reset
        // counts in the measured time.
        AddressAssigner reset;
        reset.ResetAllAddresses(p);
        AddressAssigner assigner;
        const int ok = assigner.SetAddresses(p, 0);
        CAcAddressValidator again;
        // The check runs on a new validator, and only if the assignment reported success.
        if (!ok || !again.Validate(p)) {
            state.SkipWithError("the addresses do not validate");
            break;
        }
    }
}
BENCHMARK(BM_SetAddresses)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication qapp(argc, argv);
    TESS_BENCHMARK_RUN(argc, argv);
}
