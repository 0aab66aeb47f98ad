/*
 * Sets up one hand-checked project for the proposal export tests. Rows() builds the catalogue
 * text, ProposalRows::SetUp() parses it into a new application, and Build() then places systems,
 * units and rooms that refer to those models by name. The writers under test put their files below
 * a temporary suite folder, where Work() finds them, while Golden() reads the expected bytes.
 * Settings and the suite folder are shared by the whole process, so each test starts by resetting
 * them and ends by putting them back. A changed number in Rows() or Build() also changes what the
 * expected files must hold.
 */
#pragma once
// A control system of the test's own catalogue rows, whose values the
// expected proposal lines and files are worked out from by hand.
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "services/QuorPipingApp.h"
#include "catalogue/CatalogueLoader.h"
#include "document/Project.h"
#include "document/ProjectDoc.h"
#include "document/ProjectProperty.h"
#include "framework/QuorPaths.h"
#include "framework/ScriptedUi.h"
#include "framework/SettingsStore.h"
#include "framework/TextFile.h"
#include "model/DVControllerAttribute.h"
#include "model/OutdoorAttribute.h"
#include "reports/ProposalCSVGenerator.h"
#include "document/Room.h"
#include "support/CatalogueText.h"
#include "support/Fixtures.h"
#include "support/HangDevice.h"
#include "systems/DesignCondition.h"
#include "systems/System.h"

namespace proposalrows {


// Device kinds handed to HangDevice(). The kind has to suit the model and the attribute class to
// which the result is cast afterwards.
constexpr int kJoint = 7;
constexpr int kIndoor = 17;
constexpr int kMain = 24;
constexpr int kSub = 26;

// A null QString removes the key, whereas an empty but non-null one is stored as a value, so the
// two are different cases for whoever reads the setting.
inline void SetSetting(const char* name, const QString& value)
{
    const QString key = QLatin1String(CSettingsStore::kUserKey);
    if (value.isNull())
        CSettingsStore::Instance().Remove(key, QString::fromLatin1(name));
    else
        CSettingsStore::Instance().WriteString(key, QString::fromLatin1(name), value);
}

inline void SetDword(const char* name, int value)
{
    CSettingsStore::Instance().WriteDword(QLatin1String(CSettingsStore::kUserKey), QString::fromLatin1(name), value);
}

// Removing a key is not the same as writing 0: without the key the reader falls back on its
// default. The tests write unit_celsius as 0 to get Fahrenheit, and get Celsius with the key
// absent.
inline void ClearSetting(const char* name)
{
    CSettingsStore::Instance().Remove(QLatin1String(CSettingsStore::kUserKey), QString::fromLatin1(name));
}

// No proposal data: the chosen folder is not there, so that neither a
// companion installation nor the folder shipped beside the program serves.
inline void NoProposalData()
{
    // The two keys work as a pair. WriteSpecTable() later sets the same pair to a folder that does
    // exist, which replaces this choice.
    SetDword("plan_select", 1);
    SetSetting("plan_path", QStringLiteral("/nonexistent/proposal"));
}

// A file that can't be opened gives the same empty array as an empty file. Tests therefore assert
// that the golden bytes are not empty before comparing, or two missing files would count as equal.
// The file is opened without text mode, so the "\r" before each line end survives and is compared
// too.
inline QByteArray ReadAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Rows whose values the expected files are worked out from. Outdoor: 10/11
// capacity codes, 12-15 rated kW and BTU/h, 16/17 inputs, 76 supply, 77
// current, 126-129 the record's own columns 119-122. Indoor: 8/9 codes,
// 10-12 rated kW, 13-15 BTU/h, 16/17 inputs, 20 fresh-air text, 25-27
// texts 1-3, 70/71 own columns 63/64.
inline std::string Rows()
{
    CatalogueText t;
    t.Outdoor("K", "K-O1",
              {{8, "61"}, {10, "50"}, {11, "170"}, {12, "14"}, {13, "16"}, {14, "47800"}, {15, "54600"},
               {16, "3.5"}, {17, "4"}, {74, "1"}, {76, "3N~380-415V"}, {77, "9.2"}, {126, "1338x1050x330"},
               {127, "Zelvo K"}, {128, "E-PW1"}, {129, "low noise"}});
    t.Outdoor("TU", "T-O1",
              {{8, "25"}, {10, "71"}, {11, "240"}, {12, "7.1"}, {13, "8"}, {14, "24200"}, {15, "27300"},
               {16, "2.1"}, {17, "2.3"}, {74, "1"}, {76, "1~220-240V"}, {77, "14.5"}, {126, "T-dim"},
               {127, "T Series"}, {128, "E-PW2"}, {129, ""}});
    t.Outdoor("Q3", "Q-O1",
              {{8, "78"}, {10, "50"}, {12, "22.4"}, {13, "25"}, {16, "5.5"}, {17, "6.1"}, {74, "1"},
               {76, "3N~400V"}, {77, "16"}, {126, "Q-dim"}, {127, "Zelvo Q3"}, {128, "E-PW3"}, {129, "r"}});
    t.Outdoor("LH", "L-O1", {{8, "320"}, {74, "1"}});
    // The LH set L-O1 of two outdoor units L-M.
    t.Outdoor("LH", "L-M", {{8, "321"}, {74, "1"}});
    // A water-cooled outdoor unit of two units and a packaged GUHU pair.
    t.Outdoor("WK", "W-O1", {{8, "90"}, {12, "28"}, {13, "31.5"}, {16, "5.6"}, {17, "6"}, {74, "2"}, {76, "3N~400V"}});
    t.Outdoor("GUHU", "G-O1", {{8, "11"}, {74, "1"}, {76, "1~230V"}});
    t.Indoor("GUHU", "G-I25", 25, {{24, "1"}, {25, "Class G"}, {27, "1~230V"}});
    // A GUHU pair of the shipped rating table: rated 2.5 / 3.2 kW together.
    t.Outdoor("GUHU", "GUZ-GE25VA", {{8, "11"}, {10, "25"}, {12, "2.5"}, {13, "3.2"}, {74, "1"}, {76, "1~230V"}});
    t.Indoor("GUHU", "ROLA-P25VGA", 25, {{10, "2.8"}, {11, "2"}, {12, "3.2"}, {24, "1"}, {27, "1~220-240V"}});
    // Field 9 is the number of paired outdoor units and the fields from 10 on name them: here 2,
    // so 10 and 11 both say L-M.
    t.Any(41, "LH", "setsubipac", "Close control", "L-O1", "ITEM_IDU14", "0",
          {{8, "1"}, {9, "2"}, {10, "L-M"}, {11, "L-M"}, {21, "2"}, {40, "1"}});
    // Combinations of modules (41: combined; 79-81: the modules, "-" for
    // none): K-MA has a record, K-MB none; code 127 is never split.
    t.Outdoor("K", "K-MA", {{8, "61"}, {74, "1"}, {76, "3N~380-415V"}});
    // K-C2 mixes a module that has a record with one that has none, and K-C3 names K-MA twice, so
    // a repeated module is covered too. K-C127 differs from K-C2 in field 8 alone, so any
    // difference in how the two are treated comes from that code.
    t.Outdoor("K", "K-C2", {{8, "61"}, {41, "1"}, {74, "1"}, {79, "K-MA"}, {80, "K-MB"}, {81, "-"}});
    t.Outdoor("K", "K-C3", {{8, "61"}, {41, "1"}, {74, "1"}, {79, "K-MA"}, {80, "K-MA"}, {81, "K-MB"}});
    t.Outdoor("K", "K-C127", {{8, "127"}, {41, "1"}, {74, "1"}, {79, "K-MA"}, {80, "K-MB"}, {81, "-"}});
    // LH sets naming five and six paired outdoor units (9); the list has
    // five places (10-14).
    t.Outdoor("LH", "L-O5", {{8, "320"}, {74, "1"}});
    t.Outdoor("LH", "L-O6", {{8, "320"}, {74, "1"}});
    // Both sets fill the same five places. For L-O6 the count in field 9 is therefore one more
    // than the names that follow it.
    for (const auto& [set, paired] : {std::pair{"L-O5", "5"}, std::pair{"L-O6", "6"}})
        t.Any(41, "LH", "setsubipac", "Close control", set, "ITEM_IDU14", "0",
              {{8, "1"}, {9, paired}, {10, "L-M"}, {11, "L-M"}, {12, "L-M"}, {13, "L-M"}, {14, "L-M"}, {21, "2"},
               {40, "1"}});
    // A heating-mode kind (42) of 1 and of 4.
    t.Outdoor("K", "K-H1", {{8, "61"}, {42, "1"}, {74, "1"}});
    t.Outdoor("K", "K-H4", {{8, "61"}, {42, "4"}, {74, "1"}});
    t.Outdoor("K", "K-O2",
              {{8, "302"}, {10, "80"}, {12, "22.4"}, {13, "25"}, {14, "76400"}, {15, "85300"}, {16, "6.13"},
               {17, "6.5"}, {74, "1"}, {76, "3N~400V"}});
    // The BTU/h fields are not exact conversions: 2.8 kW x 3412 is about 9554, but field 13 says
    // 9600. An output of 9600 thus proves that the record's own value was used.
    t.Indoor("K", "K-I28", 28,
             {{9, "96"}, {10, "2.8"}, {11, "2"}, {12, "3.2"}, {13, "9600"}, {14, "6800"}, {15, "10900"},
              {16, "0.03"}, {17, "0.02"}, {24, "1"}, {25, "Class A"}, {26, "Panel P1"}, {27, "1~220-240V"},
              {70, "230x800x295"}, {71, "quiet"}});
    t.Indoor("K", "K-F56", 56,
             {{9, "191"}, {10, "5.6"}, {11, "4.5"}, {12, "6.3"}, {13, "19100"}, {14, "15400"}, {15, "21500"},
              {16, "0.12"}, {17, "0.1"}, {20, "TRUE"}, {24, "1"}, {25, "Class F"}, {26, "-"}, {27, "1~220V"},
              {70, "250x1000x500"}},
             "ITEM_IDU9");
    // Without fields 13 to 15 a BTU/h figure has to be converted from kW: 7.1 x 3412 = 24225.2,
    // expected as 24225. Adding those fields would take that case away from the tests.
    t.Indoor("TU", "T-I71", 71,
             {{9, "240"}, {10, "7.1"}, {11, "5"}, {12, "8"}, {16, "0.05"}, {17, "0.05"}, {24, "1"},
              {25, "Class T"}, {26, "Panel T"}, {27, "1~230V"}},
             "ITEM_IDU1");
    t.Indoor("Q3", "Q-I36", 36,
             {{10, "3.6"}, {11, "2.6"}, {12, "4"}, {16, "0.04"}, {17, "0.03"}, {24, "1"}, {25, "Class Q"},
              {26, "Panel Q"}, {27, "1~230V"}, {70, "Q-in dim"}});
    t.Any(39, "Q3", "dvparent", "Main", "Q-M", "ITEM_DVMASTER", "0",
          {{8, "8"}, {9, "0.067"}, {10, "0.0625"}, {11, "1"}, {13, "1~220-240V"}, {14, "0.3"}, {37, "1"}});
    t.Any(38, "Q3", "dvslave", "Sub", "Q-S", "ITEM_DVSLAVE", "0",
          {{8, "8"}, {9, "0.041"}, {10, "0.04"}, {11, "1"}, {13, "1~230V"}, {14, "0.2"}, {37, "1"}});
    t.Branch("K", "K-J", "ITEM_JOINT", 2);
    return t.Text();
}

// A spec line: key, model, UL choice, then the fields by their number from 1.
inline QByteArray SpecLine(const char* key, const char* model, std::map<int, const char*> fields)
{
    // A line has 47 fields, and those not given stay empty but keep their tabs, so later columns
    // don't shift.
    QList<QByteArray> f(47);
    f[0] = "spec";
    f[1] = key;
    f[2] = model;
    f[3] = "-1";
    // Numbers count from 1 and the list from 0: field 5 goes to f[4], the first place after the UL
    // choice. Keep n within 5 to 47; 1 to 4 would overwrite the values set above, and anything
    // else falls outside the list.
    for (const auto& [n, v] : fields)
        f[size_t(n - 1)] = v;
    return f.join('\t') + "\r\n";
}

// Test files give this class an alias of their own and use that as the suite name. Each test gets
// a new object, so changes to units, rooms or settings don't reach the next one.
class ProposalRows : public ::testing::Test {
public:
    void SetUp() override
    {
        m_app = std::make_unique<CQuorPipingApp>();
        m_doc = std::make_unique<CQuorProjectDoc>(CQuorProjectDoc::NoCatalogue{});
        m_app->SetActiveProjectDoc(m_doc.get());
        // The view points into a temporary string that lives until the end of this statement; a
        // view kept longer would dangle. The rows go in before Build() names their models.
        ParseDeviceCatalogueText(std::string_view(Rows()), m_app->CatalogueSet());
        // Read the old folder before setting the new one, as TearDown() has nothing else to
        // restore it from. The new folder is not created here, which lets a test put a plain file
        // of that name in its way.
        m_oldSuite = QuorPaths::SuiteDir();
        QuorPaths::SetSuiteDir(m_suite.filePath(QStringLiteral("Ombrelis")));
        for (const char* s : {"unit_cal", "unit_btu", "unit_celsius", "unit_feet", "capacitycorrect", "plan_select", "plan_path"})
            ClearSetting(s);
        // Must follow the loop, which would otherwise remove the two plan keys again.
        NoProposalData();
        Build();
    }
    void TearDown() override
    {
        for (const char* s : {"unit_cal", "unit_btu", "unit_celsius", "unit_feet", "capacitycorrect", "plan_select", "plan_path"})
            ClearSetting(s);
        QuorPaths::SetSuiteDir(m_oldSuite);
        // The document goes first, while the application it was registered with still exists: the
        // reverse of the order in SetUp().
        m_doc.reset();
        m_app.reset();
    }

    CProject& P() { return *m_doc->GetCurrentProject(); }
    // Hangs an indoor unit and gives it its actual capacities in kW. These differ from the rated
    // ones in the catalogue row, as with R1, which cools 2.5 kW where K-I28 is rated 2.8, so the
    // two columns can't be mistaken for each other.
    static CIndoorDevice* Unit(CDevice* parent, int port, const char* model, const char* ref, const QString& description,
                               double cool, double sensible, double heat)
    {
        // The downcasts here hold because the kind passed is kIndoor; they are not checked at run
        // time.
        auto* u = static_cast<CIndoorDevice*>(HangDevice(parent, port, kIndoor, QString::fromLatin1(model)));
        auto* a = static_cast<CIndoorAttribute*>(u->Attribute());
        a->SetAreaName(QString::fromLatin1(ref));
        a->SetDescription(description);
        a->m_dCoolingCapacity = cool;
        a->m_dSensibleCapacity = sensible;
        a->m_dHeatingCapacity = heat;
        return u;
    }
    // Sets the actual capacities of the system's root, separate from the rated values of its
    // model's row. S1 gets 12.0 kW, which is 40944 BTU/h at 3412, against 47800 in the row.
    static void Outdoor(CSystem* s, const char* ref, double cool, double heat)
    {
        auto* a = static_cast<COutDoorAttribute*>(s->GetRoot()->Attribute());
        a->SetRefText(QString::fromLatin1(ref));
        a->m_dCoolingCapacity = cool;
        a->m_dHeatingCapacity = heat;
    }

    // CC-1: S1 (K) with five units on joints, S2 (TU) with one, S3 (Q3) with
    // a main and a sub controller, S4 (LH); rooms "Office "A"" and "Hall".
    void Build()
    {
        // Units are matched to their room by this text, so both take it from one variable. R1, R2
        // and R6 carry it, which makes the room span systems S1 and S2.
        const QString office = QStringLiteral("Office \"A\"");
        P().SetName(QStringLiteral("CC-1"));
        CSystem* s1 = P().AddSystemOfType(QStringLiteral("K"));
        s1->SetName(QStringLiteral("S1"));
        s1->GetRoot()->SetModel(QStringLiteral("K-O1"));
        Outdoor(s1, "OU-1", 12.0, 14.0);
        CDevice* at = s1->GetRoot();
        int port = 0;
        struct U {
            const char* model;
            const char* ref;
            QString description;
            double c, s, h;
        };
        // "lobby" and "Lobby" differ in case only and are expected as two separate descriptions;
        // neither has a room, nor has R4, whose description is empty. The 5.125 of R2 is exact in
        // binary and lies midway between 5.12 and 5.13, so it shows how a tie is rounded to two
        // decimals.
        const U units[] = {{"K-I28", "R1", office, 2.5, 1.8, 3.0},          {"K-F56", "R2", office, 5.125, 4.0, 6.0},
                           {"K-I28", "R3", QStringLiteral("lobby"), 2.4, 1.7, 2.9}, {"K-I28", "R4", QString(), 2.3, 1.6, 2.8},
                           {"K-I28", "R5", QStringLiteral("Lobby"), 2.2, 1.5, 2.7}};
        // Builds a chain: each of the first four units sits on port 0 of a new joint, and the next
        // joint hangs on port 1 of the one before. The fifth unit takes port 1 of the last joint,
        // so five units need four joints and no port stays open.
        for (int k = 0; k < 5; ++k) {
            const U& u = units[k];
            if (k < 4) {
                CDevice* joint = HangDevice(at, port, kJoint, QStringLiteral("K-J"));
                // The units' sensible capacities add up to 1.8 + 4.0 + 1.7 + 1.6 + 1.5 = 10.6, so
                // 9.6 in a file can only have come from this joint.
                if (k == 0)
                    joint->Attribute()->m_dSensibleCapacity = 9.6;
                Unit(joint, 0, u.model, u.ref, u.description, u.c, u.s, u.h);
                at = joint;
                port = 1;
            } else {
                Unit(at, port, u.model, u.ref, u.description, u.c, u.s, u.h);
            }
        }
        CSystem* s2 = P().AddSystemOfType(QStringLiteral("TU"));
        s2->SetName(QStringLiteral("S2"));
        s2->GetRoot()->SetModel(QStringLiteral("T-O1"));
        Outdoor(s2, "OU-2", 6.9, 7.7);
        Unit(s2->GetRoot(), 0, "T-I71", "R6", office, 6.9, 4.9, 7.7);

        CSystem* s3 = P().AddSystemOfType(QStringLiteral("Q3"));
        s3->SetName(QStringLiteral("S3"));
        s3->GetRoot()->SetModel(QStringLiteral("Q-O1"));
        Outdoor(s3, "OU-3", 7.0, 8.0);
        CDevice* main = HangDevice(s3->GetRoot(), 0, kMain, QStringLiteral("Q-M"));
        static_cast<CDVControllerAttribute*>(main->Attribute())->SetRefText(QStringLiteral("BC-1"));
        // Again unlike the sum of the units below it, 2.5 + 2.4 = 4.9, so the source of the figure
        // can be told.
        main->Attribute()->m_dSensibleCapacity = 5.2;
        Unit(main, 0, "Q-I36", "R7", QStringLiteral("Store"), 3.5, 2.5, 3.9);
        CDevice* sub = HangDevice(main, 1, kSub, QStringLiteral("Q-S"));
        static_cast<CDVControllerAttribute*>(sub->Attribute())->SetRefText(QStringLiteral("BC-2"));
        Unit(sub, 0, "Q-I36", "R8", QStringLiteral("Store"), 3.4, 2.4, 3.8);

        // S4 has no units, reference or capacities, which covers an outdoor unit with nothing
        // below it.
        CSystem* s4 = P().AddSystemOfType(QStringLiteral("LH"));
        s4->SetName(QStringLiteral("S4"));
        s4->GetRoot()->SetModel(QStringLiteral("L-O1"));

        // Takes the loads in kW and in BTU/h separately, then hands the room over to the document.
        // The pairs are rounded: 9.0 kW x 3412 is 30708, but the office says 30700, so a converted
        // load would show up.
        auto room = [this](const QString& name, double c, double s, double h, double cb, double sb, double hb) {
            auto r = std::make_unique<CRoom>();
            r->m_strName = name;
            r->m_dCoolingTotal = c;
            r->m_dCoolingSensible = s;
            r->m_dHeating = h;
            r->m_dCoolingTotalBtu = cb;
            r->m_dCoolingSensibleBtu = sb;
            r->m_dHeatingBtu = hb;
            m_doc->AppendRoom(std::move(r));
        };
        room(office, 9.0, 6.5, 10.0, 30700, 22200, 34100);
        // No unit is described as "Hall", so this is a room without units.
        room(QStringLiteral("Hall"), 4.0, 3.0, 4.5, 13600, 10200, 15400);
        room(QStringLiteral("Store"), 7.5, 5.0, 8.0, 25600, 17100, 27300);

        CProjectProperty* p = m_doc->GetProjectProperty();
        p->SetCustomerName1(QStringLiteral("Caf\u00e9 Nord"));
        // Stored as eight digits, year first; the schedule is expected to write 2026/12/14.
        p->SetDate(QStringLiteral("20261214"));
    }

    // Has to name the same folder as the suite folder set in SetUp().
    QString Work(const char* name) const
    {
        return m_suite.filePath(QStringLiteral("Ombrelis/work/")) + QString::fromLatin1(name);
    }
    static QByteArray Golden(const char* name)
    {
        return ReadAll(FixturePath(QStringLiteral("reports/") + QString::fromLatin1(name)));
    }
    // The spec table of the schedule's models in a proposal data folder.
    void WriteSpecTable()
    {
        const QString folder = m_suite.filePath(QStringLiteral("proposal"));
        QDir().mkpath(folder + QStringLiteral("/CSV"));
        QFile f(folder + QStringLiteral("/CSV/propspec.csv"));
        // A failed ASSERT leaves just this function, so the calling test is marked as failed but
        // runs on.
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // Only three models get a line, so the schedule also lists models for which the table has
        // none.
        f.write(SpecLine("", "K-O1", {{5, "K dim"}, {7, "K kg"}, {10, "K t6"}}));
        f.write(SpecLine("indoor", "K-I28", {{5, "I dim"}, {7, "I kg"}, {10, "I t6"}, {45, "I t20"}, {46, "I t21"}}));
        f.write(SpecLine("bccon", "Q-S", {{5, "S dim"}, {7, "S kg"}, {10, "S t6"}, {45, "S t20"}}));
        f.close();
        SetDword("plan_select", 1);
        SetSetting("plan_path", folder);
    }

    std::unique_ptr<CQuorPipingApp> m_app;
    std::unique_ptr<CQuorProjectDoc> m_doc;
    // Deleted with its contents when the fixture is destroyed, which is after TearDown() has
    // released the document and the application.
    QTemporaryDir m_suite;
    QString m_oldSuite;
    CScriptedUi m_ui;
};

} // namespace proposalrows
