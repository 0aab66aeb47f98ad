#pragma once
// A document with one centralized-control system built from a small
// catalogue of the test's own rows, for the address rules: each row gives
// the address count, outdoor code, class text and line value a rule reads.
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>
#include <gtest/gtest.h>

#include "services/ProgramObject.h"
#include "services/QuorPipingApp.h"
#include "catalogue/AerwynSpec.h"
#include "catalogue/CatalogueLoader.h"
#include "catalogue/CsvRow.h"
#include "catalogue/DCMCSpec.h"
#include "catalogue/GeneralSpecCatalogue.h"
#include "catalogue/RemoteControllerSpec.h"
#include "catalogue/SystemControllerSpec.h"
#include "control/Aerwyn.h"
#include "control/DCMC.h"
#include "control/Group.h"
#include "control/RemoteController.h"
#include "control/SystemController.h"
#include "control/VXC.h"
#include "document/Project.h"
#include "framework/SettingsStore.h"
#include "document/ProjectDoc.h"
#include "document/ProjectProperty.h"
#include "model/DeviceAttribute.h"
#include "model/IndoorAttribute.h"
#include "model/IndoorDevice.h"
#include "model/ParentDevice.h"
#include "support/CatalogueText.h"
#include "support/HangDevice.h"
#include "support/ScopedSettingsFiles.h"
#include "systems/System.h"

namespace netfix {

// Device item kinds of the factory.
constexpr int kJoint = 7;
constexpr int kIndoor = 17;
constexpr int kMain = 24;
constexpr int kSingle = 25;
constexpr int kSub = 26;
constexpr int kBranchBox = 48;

inline std::string Cols(int n) { return std::to_string(n); }

// The device rows: per series an outdoor unit "<S>-O<code>" of each address
// count the tests need and an indoor unit "<S>-I" with one address.
inline CatalogueText DeviceRows()
{
    CatalogueText t;
    auto outdoor = [&t](const char* series, const char* model, int code, int addresses, const char* cls = "",
                        int line = 0) {
        t.Outdoor(series, model, {{8, Cols(code)}, {74, Cols(addresses)}, {78, cls}, {107, Cols(line)}});
    };
    outdoor("K", "K-O1", 61, 1);
    outdoor("K", "K-O2", 62, 2);
    outdoor("K", "K-O3", 63, 3);
    outdoor("K", "K-O53", 53, 2);
    outdoor("K", "K-O28", 28, 2);
    outdoor("K", "K-O28S", 28, 1);
    outdoor("Q3", "Q-O1", 78, 1);
    outdoor("HVN", "H-O1", 280, 1);
    outdoor("N", "N-O1", 150, 1, "", 2);
    outdoor("N", "N-OX", 80, 1, "", 0);
    outdoor("TU", "T-VUV", 25, 1, "VUV");
    outdoor("TU", "T-RAC", 25, 1, "RAC");
    outdoor("GUHU", "G-O1", 11, 1, "RAC");
    outdoor("DLV", "D-O1", 52, 1);
    outdoor("LH", "L-O1", 320, 2);
    // A model of a real palette name, which reading a file asks for.
    t.Any(137, "K", "outdoor", "OD18", "K-OF3", "ITEM_ODU18", "0", {{8, "63"}, {74, "3"}, {117, "1"}});
    t.OutdoorKind("VMK", "V-O1", "ITEM_ODU104", {{8, "311"}, {74, "1"}});
    for (const char* series : {"K", "Q3", "HVN", "N", "TU", "DLV", "LH", "GUHU"}) {
        const std::string model = std::string(1, series[0]) + "-I";
        t.Indoor(series, model.c_str(), 50, {{24, "1"}});
    }
    t.Indoor("K", "K-I2", 50, {{24, "2"}});
    t.Indoor("VMK", "V-I", 50, {{24, "1"}});
    // Packaged units and their remote controllers (columns 46 supply, 48-51
    // accessories, 69 option, 72 default remote controller).
    t.Indoor("GUHU", "G-IDEF", 50, {{24, "1"}, {72, "A-RC2"}});
    t.Indoor("GUHU", "G-IACC", 50, {{24, "1"}, {72, "A-RC2"}, {48, "Remocon"}, {49, "A-RC3"}});
    t.Indoor("GUHU", "G-ISEP", 50, {{24, "1"}, {46, "betsukon"}, {72, "A-RC2"}});
    t.Indoor("GUHU", "G-IOPT", 50, {{24, "1"}, {69, "2"}, {72, "A-RC2"}});
    t.Indoor("TU", "T-IOPT", 50, {{24, "1"}, {69, "2"}, {72, "A-RC2"}});
    t.Controller("Q3", "Q-M", "ITEM_DVMASTER", 8, 0);
    t.Controller("HVN", "H-M", "ITEM_DVMASTER", 8, 0);
    t.Controller("VMK", "V-M", "ITEM_DVMASTER", 8, 0);
    t.SubController("Q3", "Q-S", 8, 0);
    t.Branch("K", "K-J", "ITEM_JOINT", 2);
    t.Any(34, "N", "branchbox", "Branch Box", "N-B", "ITEM_BRANCHBOX", "0",
          {{8, "4"}, {31, "1"}, {33, "1"}});
    return t;
}

// Control-equipment records "A-..." in the process-wide catalogue, added once.
inline void AddControlRecords()
{
    CGeneralSpecCatalogue* c = GetGeneralSpecCatalogue();
    if (c->FindRemoteControllerSpec(QStringLiteral("A-RC1")))
        return;
    // The process-wide catalogue outlives the suite: a row named as a shipped
    // model carries the shipped row's area flags, so that a suite reading the
    // reference catalogue later finds the model sold where it is sold.
    const char* everywhere = "1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1";
    const char* usaOnly = "0,0,0,0,0,0,0,0,0,0,1,1,1,1,0,0,0,0";
    const char* nowhere = ",,,,,,,,,,,,,,,,,";
    // Remote controllers: column 9 the group class, 10 the application class,
    // 18 to 35 the area flags, 39 the address count.
    auto rc = [c, nowhere](const std::string& model, const char* key, int groupClass, int appClass, int addresses,
                           const char* areas = nullptr) {
        std::string line = ",remcon,Remote," + model + "," + key + ",50,,,," + Cols(groupClass) + "," + Cols(appClass);
        line += ",,,,,,,"; // 11 to 17
        line += std::string(",") + (areas ? areas : nowhere);
        for (int col = 36; col <= 39; ++col)
            line += col == 39 ? "," + Cols(addresses) : ",";
        c->AddRemoteControllerSpec(std::make_unique<CRemoteControllerSpec>(CCsvRow(line)));
    };
    rc("A-RC1", "ITEM_RC1", 0, 0, 0);
    rc("A-RC2", "ITEM_RC2", 1, 0, 1);
    rc("A-RC3", "ITEM_RC3", 1, 0, 1);
    rc("A-RC4", "ITEM_RC4", 0, 0, 0);
    rc("A-RC5", "ITEM_RC5", 0, 0, 0);
    rc("A-RC6", "ITEM_RC6", 2, 0, 1);
    rc("A-RC7", "ITEM_RC7", 0, 0, 0);
    rc("A-RC8", "ITEM_RC8", 0, 0, 0);
    rc("A-RC9", "ITEM_RC9", 2, 0, 0);
    rc("A-RC10", "ITEM_RC10", 1, 0, 1);
    rc("A-RCAPP", "ITEM_RC1", 0, 1, 0);
    if (!c->FindRemoteControllerSpec(QStringLiteral("KIR-F27MEA")))
        rc("KIR-F27MEA", "ITEM_RC1", 0, 1, 0, everywhere);
    if (!c->FindRemoteControllerSpec(QStringLiteral("KIR-F27MEA-US")))
        rc("KIR-F27MEA-US", "ITEM_RC1", 0, 1, 0, usaOnly);
    // System controllers: column 10 the address count, 16 to 33 the area flags.
    auto sc = [c](const std::string& model, const char* key, int addresses, const char* areas = nullptr) {
        std::string line = ",syscon,Controller," + model + "," + key + ",50,,,50,50," + Cols(addresses);
        if (areas)
            line += std::string(",,,,,,") + areas; // 11 to 15, then the flags
        c->AddSystemControllerSpec(std::make_unique<CSystemControllerSpec>(CCsvRow(line)));
    };
    if (!c->FindSystemControllerSpec(QStringLiteral("KAX-SC30GRA")))
        sc("KAX-SC30GRA", "ITEM_SC1", 2, everywhere);
    sc("A-SC1", "ITEM_SC1", 1);
    sc("A-SC2", "ITEM_SC2", 2);
    sc("A-SC5", "ITEM_SC5", 1);
    sc("A-SC10", "ITEM_SC10", 2);
    sc("A-SC11", "ITEM_SC11", 1);
    sc("A-SC13", "ITEM_SC13", 1);
    sc("A-VXC", "ITEM_SC16", 1);
    // Ventilation units: column 39; PI/AI/DIDO controllers: column 30.
    std::string aw = ",aerwyn,Lossnay,A-AW,ITEM_AERWYN,50";
    for (int col = 6; col <= 39; ++col)
        aw += col == 39 ? ",1" : ",";
    c->AddAerwynSpec(std::make_unique<CAerwynSpec>(CCsvRow(aw)));
    std::string dd = ",dcmc,DIDO,A-DD,ITEM_DCMC2,50";
    for (int col = 6; col <= 30; ++col)
        dd += col == 30 ? ",1" : ",";
    c->AddPiAiDidoSpec(std::make_unique<CDCMCSpec>(CCsvRow(dd)));
}

// While it lives only the named PI/AI/DIDO records are released, so that a
// drop of one finds it the only model to take (no choice, no dialog)
// whatever records the tests before filed in the process-wide catalogue.
class OnlyPiAiDidoReleased {
public:
    explicit OnlyPiAiDidoReleased(std::initializer_list<const char*> models)
    {
        const CGeneralSpecCatalogue* c = GetGeneralSpecCatalogue();
        for (int i = 0; i < c->GetPiAiDidoCount(); ++i) {
            CDCMCSpec* s = c->GetPiAiDido(i);
            bool named = false;
            for (const char* m : models)
                named = named || s->GetModelName() == QLatin1String(m);
            if (!named && s->m_released) {
                s->m_released = 0;
                m_withdrawn.push_back(s);
            }
        }
    }
    ~OnlyPiAiDidoReleased()
    {
        for (CDCMCSpec* s : m_withdrawn)
            s->m_released = 1;
    }
    OnlyPiAiDidoReleased(const OnlyPiAiDidoReleased&) = delete;
    OnlyPiAiDidoReleased& operator=(const OnlyPiAiDidoReleased&) = delete;

private:
    std::vector<CDCMCSpec*> m_withdrawn;
};

class ControlNetworkTest : public ::testing::Test {
public:
    void SetUp() override
    {
        m_app = std::make_unique<CQuorPipingApp>();
        // The fixture's object answers QuorApp(), also where a test before
        // kept the program's object with the reference catalogue.
        m_before = ReplaceProgramObject(m_app.get());
        m_doc = std::make_unique<CQuorProjectDoc>(CQuorProjectDoc::NoCatalogue{});
        m_app->SetActiveProjectDoc(m_doc.get());
        ParseDeviceCatalogueText(std::string_view(DeviceRows().Text()), m_app->CatalogueSet());
        AddControlRecords();
        // The fixture's group remote controller takes two addresses; where a
        // suite read the shipped record (one address) first, it does so for
        // the test.
        if (CSystemControllerSpec* group = GetGeneralSpecCatalogue()->FindSystemControllerSpec(kGroupController)) {
            m_groupAddresses = group->m_values8[2];
            group->m_values8[2] = group->m_addressCount = 2; // column 10
        }
        // The control catalogue is the process's: a project of 60 Hz opened
        // by a test before leaves it there, and these records are of 50 Hz.
        GetGeneralSpecCatalogue()->SetFrequency(50);
    }
    void TearDown() override
    {
        m_doc.reset();
        if (CSystemControllerSpec* group = GetGeneralSpecCatalogue()->FindSystemControllerSpec(kGroupController))
            group->m_values8[2] = group->m_addressCount = m_groupAddresses;
        ReplaceProgramObject(m_before);
        m_before = nullptr;
        m_app.reset();
    }

    CProject& P() { return *m_doc->GetCurrentProject(); }
    CSystem* AddSystem(const char* type, const char* outdoor, int network = 1)
    {
        CSystem* s = P().AddSystemOfType(QString::fromLatin1(type));
        s->GetRoot()->SetModel(QString::fromLatin1(outdoor));
        s->SetNetworkFlag(network);
        return s;
    }
    static CDevice* Hang(CDevice* parent, int i, int kind, const char* model = "")
    {
        return HangDevice(parent, i, kind, QString::fromLatin1(model));
    }
    static CIndoorDevice* Unit(CDevice* parent, int i, const char* model)
    {
        return static_cast<CIndoorDevice*>(Hang(parent, i, kIndoor, model));
    }
    // n indoor units below the parent's port i, on a chain of joints whose
    // second branch leads on (so the branching depth stays 1).
    static std::vector<CIndoorDevice*> Units(CDevice* parent, int i, int n, const char* model)
    {
        std::vector<CIndoorDevice*> out;
        CDevice* at = parent;
        int port = i;
        for (int k = 0; k < n; ++k) {
            if (k == n - 1) {
                out.push_back(Unit(at, port, model));
                break;
            }
            CDevice* joint = Hang(at, port, kJoint);
            out.push_back(Unit(joint, 0, model));
            at = joint;
            port = 1;
        }
        return out;
    }
    CGroup* Group(const char* name, std::initializer_list<CIndoorDevice*> units,
                  std::initializer_list<const char*> remotes = {})
    {
        auto g = std::make_unique<CGroup>();
        g->SetName(QString::fromLatin1(name));
        for (CIndoorDevice* u : units)
            g->AddIndoorUnit(u);
        for (const char* r : remotes)
            g->AddRemoteController(Remote(r));
        g->m_nNumber = P().GetGroupCount() + 1;
        return P().AppendGroup(std::move(g));
    }
    static std::unique_ptr<CRemoteController> Remote(const char* model, int first = -1)
    {
        auto rc = std::make_unique<CRemoteController>();
        rc->SetModel(QString::fromLatin1(model));
        rc->AssignAddresses(first);
        return rc;
    }
    CSystemController* ListController(const char* model, std::initializer_list<int> addresses = {})
    {
        auto c = std::make_unique<CSystemController>();
        c->m_strModel = QString::fromLatin1(model);
        int i = 0;
        for (int a : addresses)
            c->SetAddress(i++, a);
        return P().AppendSystemController(std::move(c));
    }
    CAerwyn* Aerwyn(const char* group, int first = -1)
    {
        auto a = std::make_unique<CAerwyn>();
        a->m_strModel = QStringLiteral("A-AW");
        a->m_strGroupName = QString::fromLatin1(group);
        a->SetAddress(0, first);
        return P().AppendAerwyn(std::move(a));
    }
    CDCMC* Dcmc(int first = -1)
    {
        auto d = std::make_unique<CDCMC>();
        d->m_strModel = QStringLiteral("A-DD");
        d->SetAddress(0, first);
        return P().AppendDcmc(std::move(d));
    }
    static void SetAddresses(CDevice* d, std::initializer_list<int> addresses)
    {
        int i = 0;
        for (int a : addresses)
            d->SetAddress(i++, a);
    }
    static int Refrigerant(CDevice* d) { return d->Attribute()->m_nOutdoorNumber; }
    static void SetRefrigerant(CDevice* d, int v) { d->Attribute()->m_nOutdoorNumber = v; }

    // Each test starts from a new user's settings (no sales area, every
    // display option on, no stored window places) and leaves none behind;
    // a member, so that it outlives what a derived fixture sets up over it.
    ScopedNewUserSettings m_settings;
    std::unique_ptr<CQuorPipingApp> m_app;
    CQuorPipingApp* m_before = nullptr; // the program's object before this test
    static inline const QString kGroupController = QStringLiteral("KAX-SC30GRA");
    int m_groupAddresses = 2;           // the record's own count, back at the end
    std::unique_ptr<CQuorProjectDoc> m_doc;
};

} // namespace netfix
