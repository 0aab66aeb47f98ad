// The automatic indoor selection: the load list, the selection with fixed
// correction factors on the reference catalogue, the result file and the
// build from it.
#include <algorithm>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "support/Fixtures.h"
#include "support/LateWriterFifo.h"
#include "support/RouteRows.h"
#include "support/UnstorableNames.h"

#include "model/ReferenceCatalogue.h"
#include "catalogue/DeviceSpecCatalogue.h"
#include "catalogue/CatalogueLookup.h"
#include "catalogue/OutDoorSpec.h"
#include "control/Group.h"
#include "document/Project.h"
#include "document/ProjectDoc.h"
#include "framework/ScriptedUi.h"
#include "framework/TextCodec.h"
#include "model/Device.h"
#include "model/IndoorAttribute.h"
#include "model/IndoorDevice.h"
#include "catalogue/ItemKind.h"
#include "model/OutdoorAttribute.h"
#include "rooms/AutoIndoorSelection.h"
#include "calclib/interface/Corvalis.h"
#include "model/DeviceTotalStatus.h"
#include "systems/DesignCondition.h"
#include "systems/DeviceErr.h"
#include "systems/Revision.h"
#include "systems/System.h"

namespace {

using namespace routerows;

double HalfFresh(double, double)
{
    return 0.5;
}

// An outdoor record made to take fresh-air units for one test: no
// selectable outdoor model of the shipped catalogue takes them.
class TakesFreshAir {
public:
    explicit TakesFreshAir(const char* model)
        : m_spec(static_cast<COutDoorSpec*>(FindDeviceSpec(QString::fromLatin1(model))))
    {
        m_kept = m_spec ? m_spec->m_freshAirIntake : 0;
        if (m_spec)
            m_spec->m_freshAirIntake = 1;
    }
    ~TakesFreshAir()
    {
        if (m_spec)
            m_spec->m_freshAirIntake = m_kept;
    }
    TakesFreshAir(const TakesFreshAir&) = delete;
    TakesFreshAir& operator=(const TakesFreshAir&) = delete;
    bool Made() const { return m_spec != nullptr; }

private:
    COutDoorSpec* m_spec;
    int m_kept = 0;
};

class AutoIndoorSelectionTest : public ReferenceCatalogueTest {
protected:
    CScriptedUi m_ui;
};

TEST_F(AutoIndoorSelectionTest, LoadListValidationTable)
{
    struct Case {
        QByteArray bytes;
        CAutoIndoorSelection::LoadListResult result;
    };
    const Case cases[] = {
        {LoadList("27,19,35,10,Ducted DKT-N,5,4,G1,A,D1,R1,CC\r\n"), CAutoIndoorSelection::kAccepted},
        {LoadList(",,,,Ducted DKT-N,5,4,,A,D1,,CC,extra\r\n"), CAutoIndoorSelection::kAccepted},
        {LoadList(""), CAutoIndoorSelection::kNoIndoorUnit},
        {QByteArray(), CAutoIndoorSelection::kBadFormat},
        {QByteArray(kLoadListHeader).replace("Pipe Length", "pipe length"), CAutoIndoorSelection::kBadFormat},
        {QByteArray(kLoadListHeader).replace("Outdoor,", "Outdoor ,"), CAutoIndoorSelection::kBadFormat},
        {LoadList("27,19,35,10,Ducted DKT-N,5,4,G1,A,,R1,CC\r\n"), CAutoIndoorSelection::kEmptyData},
        {LoadList("27,19,35,10,ducted DKT-N,5,4,G1,A,D1,R1,CC\r\n"), CAutoIndoorSelection::kUnknownType},
        {LoadList("27,19,35,10,Ducted DKT-N,5,4,G1,A,D1,R1,CC\r\n\r\n"), CAutoIndoorSelection::kEmptyData},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CAutoIndoorSelection::ValidateLoadBytes(c.bytes), c.result) << c.bytes.constData();
    EXPECT_EQ(CAutoIndoorSelection::MessageOf(CAutoIndoorSelection::kUnknownType), 12123u);
}

TEST_F(AutoIndoorSelectionTest, LoadListDefaultsAndGrouping)
{
    CAutoIndoorSelection s = FixedLoadSelection(LoadList(",,,,Ducted DKT-N,5,4,G1,A,D1,R1,CC\r\n"
                                        "27,19,30,12,Ducted DKT-N,3,2,G1,B,D2,R2,CC\r\n"
                                        "26,18,20,4,Wall Mounted,2,1,G2,A,D3,R3,CC\r\n"
                                        "27,19,,,Ducted DKT-N,1,1,,A,D4,R4,CC2\r\n"));
    ASSERT_EQ(s.m_controls.size(), 2u);
    const CAutoIndoorSelection::CCentralizedControl& cc = *s.m_controls[0];
    ASSERT_EQ(cc.systems.size(), 2u);
    const CAutoIndoorSelection::CRefSystem& a = *cc.systems[0];
    EXPECT_EQ(a.name, "A");
    ASSERT_EQ(a.rows.size(), 2u); // rows 1 and 3
    EXPECT_DOUBLE_EQ(a.rows[0]->dryBulb, 27.0);
    EXPECT_DOUBLE_EQ(a.rows[0]->wetBulb, 19.0);
    EXPECT_DOUBLE_EQ(a.outdoor.outdoorAir, 35.0); // empty on its first row
    EXPECT_DOUBLE_EQ(a.requiredSum, 7.0);
    EXPECT_DOUBLE_EQ(a.longestPipe, 4.0);
    EXPECT_EQ(a.rows[1]->description, "D3");
    EXPECT_DOUBLE_EQ(cc.systems[1]->outdoor.outdoorAir, 30.0);
    EXPECT_EQ(cc.groupNames, (QStringList{"G1", "G2"}));
    EXPECT_EQ(s.m_controls[1]->systems[0]->name, "A"); // the same name under another control
    EXPECT_EQ(CAutoIndoorSelection::LoadTypeToUnitType("Ducted DKZ-N-R"), "Fresh air intake type");
    EXPECT_EQ(CAutoIndoorSelection::LoadTypeToUnitType("Floor DWUT-N"), "Floor standing type Concealed");
    EXPECT_EQ(CAutoIndoorSelection::LoadTypeToUnitType("Floor"), "");
}

TEST(AutoIndoorModelNames, OutdoorRulesAndSuffixes)
{
    const std::pair<const char*, bool> outdoor[] = {
        {"TAVK-P200GWD", true}, {"TAVK-P500GNWD", true}, {"TAVQ-P200GTR", true}, {"TAVQ-P500GNQR", true},
        {"TAVK-EP200GWD", false}, {"TAVK-P200GWD-A1", false}, {"TAVK-P200YHM-A", false}, {"TAVQ-P200GWD", false},
        {"ROLA-P20DGQ-N", false}};
    for (const auto& [model, ok] : outdoor)
        EXPECT_EQ(CAutoIndoorSelection::IsSelectableOutdoorModel(QString::fromLatin1(model)), ok) << model;
    EXPECT_EQ(CAutoIndoorSelection::ModelSuffix("RONE-P20DKT-N"), "DKT-N");
    EXPECT_EQ(CAutoIndoorSelection::ModelSuffix("RONE-P20dkt"), "20dkt");
    EXPECT_EQ(CAutoIndoorSelection::ModelSuffix("NODIGIT"), "NODIGIT");
}

TEST_F(AutoIndoorSelectionTest, SuffixesOfTheLoadTypes)
{
    const std::tuple<const char*, const char*, bool> cases[] = {
        {"Wall Mounted", "ROKA-P25DGQ-N", true}, {"Wall Mounted", "ROKA-P15DYQ-N", true},
        {"1-Way Cassette", "ROMA-P25DGQ-N", true}, {"1-Way Cassette", "RONE-P25DKT-N", false},
        {"Ducted DKT-N", "RONE-P25DKT-N", true}, {"Ducted DKP-N", "RONE-P25DKT-N", false}};
    for (const auto& [type, model, ok] : cases)
        EXPECT_EQ(CAutoIndoorSelection::MatchesLoadType(QString::fromLatin1(type),
                                                        FindDeviceSpec(QString::fromLatin1(model))),
                  ok)
            << type << " " << model;
}

// The outdoor ratio edge: 20 kW x 1.3 meets 26 kW; at 100 % the next model.
TEST_F(AutoIndoorSelectionTest, OutdoorByLoadAndCode)
{
    CAutoIndoorSelection s = FixedLoadSelection(LoadList("27,19,35,10,Ducted DKT-N,26,1,G1,A,D1,R1,CC\r\n"), 1);
    CAutoIndoorSelection::CRefSystem& a = *s.m_controls[0]->systems[0];
    s.SelectOutdoorByLoad(a);
    EXPECT_EQ(a.outdoor.model, "TAVK-P200GWD"); // 22.4 x 1.3 >= 26
    s.m_ratioChoice = 0;
    s.SelectOutdoorByLoad(a);
    EXPECT_EQ(a.outdoor.model, "TAVK-P250GWD"); // 22.4 < 26 <= 28
}

// The capacity-code edge: 200 x 1.3 meets a sum of 250, at 100 % the
// next model; a failing row still moves the outdoor model on, as 200 < 250.
TEST_F(AutoIndoorSelectionTest, OutdoorByCapacityCodeAndTheUpsizing)
{
    CAutoIndoorSelection s = FixedLoadSelection(LoadList("27,19,35,10,Ducted DKT-N,2.8,1.4,G1,A,D1,R1,CC\r\n"), 1);
    CAutoIndoorSelection::CRefSystem& a = *s.m_controls[0]->systems[0];
    s.SelectIndoorUnits(a);
    a.codeSum = 250;
    s.SelectOutdoorByCapacityCode(a);
    EXPECT_EQ(a.outdoor.model, "TAVK-P200GWD");
    s.m_ratioChoice = 0;
    s.SelectOutdoorByCapacityCode(a);
    EXPECT_EQ(a.outdoor.model, "TAVK-P250GWD"); // 250 >= 250: equality passes
    s.m_ratioChoice = 1;
    s.SelectOutdoorByCapacityCode(a);
    ASSERT_EQ(a.outdoor.model, "TAVK-P200GWD");
    a.rows[0]->passed = 0;
    const QString before = a.rows[0]->model;
    EXPECT_EQ(s.UpsizeFailingUnits(a), 1);
    EXPECT_EQ(a.outdoor.model, "TAVK-P250GWD");
    EXPECT_NE(a.rows[0]->model, before);
}

// Every row passes on the first evaluation: no upsizing; a row no model
// can meet ends on its last model, failed, and its system with it.
TEST_F(AutoIndoorSelectionTest, RowsPassAtTheirFirstModelAndAnUnmetRowEndsOnItsLast)
{
    CAutoIndoorSelection s = FixedLoadSelection(LoadList("27,19,35,10,Ducted DKT-N,2.8,1.4,G1,A,D1,R1,CC\r\n"
                                        "27,19,35,10,Ducted DKT-N,5.6,2.8,G1,A,D2,R2,CC\r\n"
                                        "27,19,35,10,Ducted DKT-N,1,99,G1,B,D3,R3,CC\r\n"));
    s.SelectAll();
    const CAutoIndoorSelection::CRefSystem& a = *s.m_controls[0]->systems[0];
    EXPECT_EQ(a.outdoor.passed, 1);
    EXPECT_EQ(a.rows[0]->model, "RONE-P25DKT-N"); // 2.8 x 0.5 = 1.4: equality passes
    EXPECT_EQ(a.rows[1]->model, "RONE-P50DKT-N");
    EXPECT_DOUBLE_EQ(a.rows[1]->actualTotal, 5.6);
    EXPECT_EQ(a.codeSum, 75);
    EXPECT_EQ(a.outdoor.model, "TAVK-P200GWD");
    const CAutoIndoorSelection::CRefSystem& b = *s.m_controls[0]->systems[1];
    EXPECT_EQ(b.outdoor.passed, 0);
    EXPECT_EQ(b.rows[0]->passed, 0);
    EXPECT_EQ(b.rows[0]->model, "RONE-P250DKT-N"); // the last of its line

    const QStringList lines = s.ResultLines();
    ASSERT_EQ(lines.size(), 5);
    EXPECT_EQ(lines[0], "D1\tRONE-P25DKT-N\t2.80\t2.80\t1.40\t1.40\tNORMAL");
    EXPECT_EQ(lines[2], "");
    EXPECT_EQ(lines[3], "D3\tN/A\t1.00\t\t99.00\t\tRED");
}

// The fresh-air factor is the unit's own, whatever the outdoor unit: at
// 0.5 the 9 kW of RONF-P80DKZ-N-R give 4.5 < 5, so the next of its line,
// RONF-P125DKZ-N-R, gives 14 x 0.5 = 7.0.
TEST_F(AutoIndoorSelectionTest, FreshAirRowsUseTheirOwnFactor)
{
    const TakesFreshAir fixture("TAVK-P200GWD");
    CAutoIndoorSelection s = FixedLoadSelection(LoadList("33,27,35,10,Ducted DKZ-N-R,5,0.1,G1,A,D1,R1,CC\r\n"));
    s.m_library.allfreshFactorCool = &HalfFresh;
    s.SelectAll();
    const CAutoIndoorSelection::CSelectedIndoor& row = *s.m_controls[0]->systems[0]->rows[0];
    EXPECT_EQ(row.model, "RONF-P125DKZ-N-R");
    EXPECT_DOUBLE_EQ(row.actualTotal, 7.0);
    EXPECT_EQ(row.passed, 1);
}

// The library is asked with the row's own conditions: the temperature
// factor with the system's outdoor model and outdoor air and the row's wet
// bulb, the fresh-air factor with the row's dry and wet bulb.
struct FactorCall {
    QString model;
    double a = 0, b = 0;
};
std::vector<FactorCall> s_tempCalls, s_freshCalls;
double RecordTemp(const QString& model, double outdoorAir, double wetBulb)
{
    s_tempCalls.push_back({model, outdoorAir, wetBulb});
    return 1.0;
}
double RecordFresh(double dryBulb, double wetBulb)
{
    s_freshCalls.push_back({QString(), dryBulb, wetBulb});
    return 1.0;
}

TEST_F(AutoIndoorSelectionTest, TheFactorsReceiveTheRowsConditions)
{
    const TakesFreshAir fixture("TAVK-P200GWD");
    CAutoIndoorSelection s = FixedLoadSelection(LoadList("26,18,32,10,Ducted DKT-N,2.8,1.4,G1,A,D1,R1,CC\r\n"
                                        "33,27,32,10,Ducted DKZ-N-R,1,0.1,G1,A,D2,R2,CC\r\n"));
    s.m_library.tempFactorCool = &RecordTemp;
    s.m_library.allfreshFactorCool = &RecordFresh;
    s_tempCalls.clear();
    s_freshCalls.clear();
    s.SelectAll();
    ASSERT_FALSE(s_tempCalls.empty());
    for (const FactorCall& c : s_tempCalls) {
        EXPECT_EQ(c.model, "TAVK-P200GWD");
        EXPECT_DOUBLE_EQ(c.a, 32.0);
        EXPECT_DOUBLE_EQ(c.b, 18.0);
    }
    ASSERT_FALSE(s_freshCalls.empty());
    for (const FactorCall& c : s_freshCalls) {
        EXPECT_DOUBLE_EQ(c.a, 33.0);
        EXPECT_DOUBLE_EQ(c.b, 27.0);
    }
}

int PlacedUnits(const CSystem* system)
{
    int n = 0;
    for (const auto& unit : system->GetIndoorBox())
        n += unit->IsPlaced();
    return n;
}

const char kFreshAirSystem[] = "33,26,35,10,Ducted DKZ-N-R,1,0.1,,A,FA1,R1,CC\r\n"
                               "27,19,35,10,Ducted DKT-N,2.8,1.4,,A,D2,R2,CC\r\n"
                               "27,19,35,10,Ducted DKT-N,2.8,1.4,,B,D3,R3,CC\r\n";

// A system with a fresh-air row gets an outdoor model that takes it: of
// the selectable models only TAVK-P250GWD does here, so the smaller
// TAVK-P200GWD (22.4 kW for 3.8 kW) is passed over. The fresh row takes
// RONF-P80DKZ-N-R (9 kW x 1 >= 1, 4.5 >= 0.1), the ducted row
// RONE-P25DKT-N (2.8 >= 2.8, 1.4 >= 1.4); the result shows NORMAL and the
// build pipes both units without a message.
TEST_F(AutoIndoorSelectionTest, FreshAirRowGetsAnOutdoorModelThatTakesItAndBuilds)
{
    const TakesFreshAir fixture("TAVK-P250GWD");
    ASSERT_TRUE(fixture.Made());
    CAutoIndoorSelection s = FixedLoadSelection(LoadList(kFreshAirSystem));
    s.SelectAll();
    const CAutoIndoorSelection::CRefSystem& a = *s.m_controls[0]->systems[0];
    EXPECT_EQ(a.outdoor.model, "TAVK-P250GWD");
    EXPECT_EQ(a.outdoor.passed, 1);
    EXPECT_EQ(a.rows[0]->model, "RONF-P80DKZ-N-R");
    EXPECT_EQ(s.ResultLines()[0], "FA1\tRONF-P80DKZ-N-R\t1.00\t9.00\t0.10\t4.50\tNORMAL");
    EXPECT_TRUE(s.ResultNotes().isEmpty());
    EXPECT_EQ(s.m_controls[0]->systems[1]->outdoor.model, "TAVK-P200GWD"); // a system without one

    m_doc->OnNewDocument();
    s.BuildProject(*m_doc);
    CSystem* built = m_doc->GetProject(0)->GetSystem(0);
    EXPECT_EQ(built->GetAutoSelectRequest(), 0);
    EXPECT_EQ(built->GetRoot()->GetAttribute()->m_strModelName, "TAVK-P250GWD");
    EXPECT_EQ(PlacedUnits(built), 2);
    EXPECT_TRUE(m_ui.messages.empty()) << qPrintable(m_ui.messages.front().text);
}

// Where no selectable outdoor model takes a fresh-air unit (the shipped
// catalogue), the row is not selected: red with "N/A" in the result, a note
// naming it and its system; the system's other rows are selected as
// without it and shown blue; the system is built unpiped, its outdoor unit
// left to choose, and the row appears nowhere.
TEST_F(AutoIndoorSelectionTest, FreshAirRowNoOutdoorModelTakesIsMarkedWithItsSystem)
{
    CAutoIndoorSelection s = FixedLoadSelection(LoadList(kFreshAirSystem));
    s.SelectAll();
    const CAutoIndoorSelection::CRefSystem& a = *s.m_controls[0]->systems[0];
    EXPECT_TRUE(a.rows[0]->noOutdoorTakesIt);
    EXPECT_EQ(a.rows[0]->passed, 0);
    EXPECT_EQ(a.rows[1]->model, "RONE-P25DKT-N");
    EXPECT_EQ(a.outdoor.model, "TAVK-P200GWD"); // 22.4 kW for the 2.8 kW left
    EXPECT_EQ(a.outdoor.passed, 0);
    const QStringList lines = s.ResultLines();
    ASSERT_EQ(lines.size(), 5);
    EXPECT_EQ(lines[0], "FA1\tN/A\t1.00\t\t0.10\t\tRED");
    EXPECT_EQ(lines[1], "D2\tRONE-P25DKT-N\t2.80\t2.80\t1.40\t1.40\tBLUE");
    EXPECT_EQ(lines[3], "D3\tRONE-P25DKT-N\t2.80\t2.80\t1.40\t1.40\tNORMAL");
    EXPECT_EQ(s.ResultNotes(), QStringList{"\"FA1\" is not selected: no outdoor unit the selection offers for system "
                                           "\"A\" takes a fresh air intake type indoor unit."});

    m_doc->OnNewDocument();
    s.BuildProject(*m_doc);
    CSystem* built = m_doc->GetProject(0)->GetSystem(0);
    EXPECT_EQ(built->GetAutoSelectRequest(), -1);
    ASSERT_EQ(built->GetIndoorBoxCount(), 1);
    EXPECT_EQ(built->GetIndoorBox().front()->IndoorAttribute()->m_strModelName, "RONE-P25DKT-N");
    EXPECT_EQ(PlacedUnits(m_doc->GetProject(0)->GetSystem(1)), 1);
    EXPECT_TRUE(m_ui.messages.empty());
}

// Series Q3 proposes only indoor models its own rules connect (refrigerant
// code 3 or 0): every "DKT-N" model has code 1, so that row has none and is
// red; a "DKZ-N" row takes RONE-P25DKZ-N (code 3; 2.8 >= 2.8, 1.4 >= 1.4)
// and its system is built and piped.
TEST_F(AutoIndoorSelectionTest, SeriesQ3ProposesOnlyModelsItsRulesConnect)
{
    CAutoIndoorSelection s = FixedLoadSelection(LoadList("27,19,35,10,Ducted DKT-N,2.8,1.4,,A,D1,R1,CC\r\n"
                                        "27,19,35,10,Ducted DKZ-N,2.8,1.4,,B,D2,R2,CC\r\n"),
                                   0, "Q3");
    s.SelectAll();
    const QStringList lines = s.ResultLines();
    ASSERT_EQ(lines.size(), 4);
    EXPECT_EQ(lines[0], "D1\tN/A\t2.80\t\t1.40\t\tRED");
    EXPECT_EQ(lines[2], "D2\tRONE-P25DKZ-N\t2.80\t2.80\t1.40\t1.40\tNORMAL");
    EXPECT_EQ(s.m_controls[0]->systems[1]->outdoor.model, "TAVQ-P200GTR");

    m_doc->OnNewDocument();
    s.BuildProject(*m_doc);
    CSystem* b = m_doc->GetProject(0)->GetSystem(1);
    EXPECT_EQ(b->GetAutoSelectRequest(), 0);
    EXPECT_EQ(PlacedUnits(b), 1);
    EXPECT_EQ(m_doc->GetProject(0)->GetSystem(0)->GetIndoorBoxCount(), 0);
    EXPECT_TRUE(m_ui.messages.empty());
}

TEST_F(AutoIndoorSelectionTest, ResultFileAndBuild)
{
    CAutoIndoorSelection s = FixedLoadSelection(LoadList("27,19,35,12,Ducted DKT-N,2.8,1.4,,A,D1,R1,CC\r\n"
                                        "27,19,35,10,Ducted DKT-N,2.8,1.4,2,B,D2,R2,CC\r\n"
                                        "27,19,35,10,Ducted DKT-N,2.8,1.4,,B,D3,R3,CC\r\n"
                                        "27,19,35,10,Ducted DKT-N,1,99,,C,D4,R4,CC\r\n"
                                        "27,19,35,10,Ducted DKT-N,2.8,1.4,X,A,D5,R5,CC2\r\n"));
    s.SelectAll();
    QTemporaryDir dir;
    const QString work = dir.filePath("suite/work");
    ASSERT_TRUE(s.WriteResultFile(work));
    QFile file(QDir(work).filePath("temp4.csv"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    EXPECT_TRUE(bytes.startsWith("D1\tRONE-P25DKT-N\t2.80\t2.80\t1.40\t1.40\tNORMAL\r\n\r\n"));

    m_doc->OnNewDocument();
    CQuorProjectDoc& doc = *m_doc;
    s.BuildProject(doc);
    ASSERT_EQ(doc.GetProjectCount(), 2);
    CProject* cc = doc.GetProject(0);
    ASSERT_EQ(cc->GetSystemCount(), 3);
    CSystem* a = cc->GetSystem(0);
    EXPECT_EQ(a->GetName(), "A");
    EXPECT_EQ(a->GetAutoSelectRequest(), 0);
    EXPECT_EQ(a->GetRoot()->GetAttribute()->m_strModelName, "TAVK-P200GWD");
    // One row of a "K" system: its pipe length moved to the outdoor unit.
    EXPECT_DOUBLE_EQ(a->GetRoot()->GetAttribute()->m_dPipeLength, 12.0);
    // Groups: the file's "2" is skipped by the numbering.
    QStringList groups;
    for (int g = 0; g < cc->GetGroupCount(); ++g)
        groups << cc->GetGroup(g)->GetName();
    EXPECT_EQ(groups, (QStringList{"1", "2", "3"}));
    // A failed system: no outdoor model from the selection, its failed row nowhere.
    CSystem* c = cc->GetSystem(2);
    EXPECT_EQ(c->GetAutoSelectRequest(), -1);
    EXPECT_EQ(c->GetIndoorBoxCount(), 0);
    EXPECT_EQ(doc.GetProject(1)->GetGroup(0)->GetName(), "X");
}

} // namespace

namespace {

// Bit 4 of the change flags follows the first system of the first control
// system; a fresh-air row's conditions land in the unit's outdoor cooling
// conditions; a failed system keeps its passed rows waiting in its box.
TEST_F(AutoIndoorSelectionTest, BuildMarksTheFirstSystemAndPlacesFreshAirConditions)
{
    struct Case {
        const char* rows;
        unsigned bit4;
    };
    const Case cases[] = {
        {"27,19,35,10,Ducted DKT-N,2.8,1.4,,A,D1,R1,CC\r\n", 0},
        {"27,19,35,10,Ducted DKT-N,1,99,,A,D1,R1,CC\r\n"
         "27,19,35,10,Ducted DKT-N,2.8,1.4,,A,D2,R2,CC\r\n"
         "27,19,35,10,Ducted DKT-N,2.8,1.4,,A,D3,R3,CC\r\n",
         kHintChanged},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rows);
        CAutoIndoorSelection s = FixedLoadSelection(LoadList(c.rows));
        s.SelectAll();
        m_doc->OnNewDocument();
        m_doc->SetChangeFlags(c.bit4 ? 0u : unsigned(kHintChanged)); // the opposite of what the build leaves
        s.BuildProject(*m_doc);
        EXPECT_EQ(m_doc->GetChangeFlags() & kHintChanged, c.bit4);
        CSystem* a = m_doc->GetProject(0)->GetSystem(0);
        EXPECT_EQ(a->GetAutoSelectRequest(), c.bit4 ? -1 : 0);
        if (c.bit4) {
            EXPECT_EQ(a->GetIndoorBoxCount(), 2); // the two rows that passed wait
        }
    }

    const TakesFreshAir fixture("TAVK-P200GWD");
    CAutoIndoorSelection s = FixedLoadSelection(LoadList("33,26,35,10,Ducted DKZ-N-R,1,0.1,,A,D1,R1,CC\r\n"
                                        "25,18,35,10,Ducted DKT-N,2.8,1.4,,A,D2,R2,CC\r\n"));
    s.SelectAll();
    m_doc->OnNewDocument();
    s.BuildProject(*m_doc);
    CSystem* a = m_doc->GetProject(0)->GetSystem(0);
    const CIndoorAttribute* fresh = nullptr;
    const CIndoorAttribute* ducted = nullptr;
    for (const auto& unit : a->GetIndoorBox()) { // placed or waiting
        const CIndoorAttribute* attribute = unit->IndoorAttribute();
        (attribute->m_strModelName.startsWith("RONF") ? fresh : ducted) = attribute;
    }
    ASSERT_TRUE(fresh && ducted);
    EXPECT_DOUBLE_EQ(fresh->m_dOutdoorCoolingDryBulb, 33.0);
    EXPECT_DOUBLE_EQ(fresh->m_dOutdoorCoolingWetBulb, 26.0);
    EXPECT_DOUBLE_EQ(fresh->m_dIndoorCoolingDryBulb, 27.0); // its defaults
    EXPECT_DOUBLE_EQ(ducted->m_dIndoorCoolingDryBulb, 25.0);
    EXPECT_DOUBLE_EQ(ducted->m_dIndoorCoolingWetBulb, 18.0);
    EXPECT_DOUBLE_EQ(ducted->m_dOutdoorCoolingDryBulb, 35.0);
}

} // namespace

namespace {

// A load-list row of fixed loads in the given group, system and control system.
QByteArray LoadRow(const QByteArray& group, const QByteArray& system, const QByteArray& control)
{
    return "27,19,35,10,Ducted DKT-N,2.8,1.4," + group + "," + system + ",D,R," + control + "\r\n";
}

// One system's rows, as many as asked.
QByteArray OneSystem(int rows)
{
    QByteArray list = kLoadListHeader;
    for (int i = 0; i < rows; ++i)
        list += LoadRow("G", "A", "CC");
    return list;
}

// What one list may build: names of at most 40 characters, no more units
// in a system than its outdoor unit connects (50 for the largest of each
// series), no more than 50 in a control system; each refusal names its line
// or its system, and the first line over a limit decides.
TEST_F(AutoIndoorSelectionTest, LoadListKeepsToWhatAProjectHolds)
{
    EXPECT_EQ(CAutoIndoorSelection(QString(), "K", 0).UnitsPerSystem(), 50);
    EXPECT_EQ(CAutoIndoorSelection(QString(), "Q3", 0).UnitsPerSystem(), 50);

    const QByteArray n40(40, 'n');
    const QByteArray n41(41, 'n');
    QByteArray twoSystems = kLoadListHeader;
    for (int i = 0; i < 51; ++i)
        twoSystems += LoadRow("G", i < 26 ? "A" : "B", "CC");
    struct Case {
        QByteArray bytes;
        CAutoIndoorSelection::LoadListResult result;
        int line;
        const char* message;
    };
    const Case cases[] = {
        {OneSystem(50), CAutoIndoorSelection::kAccepted, 51, ""},
        {OneSystem(51), CAutoIndoorSelection::kSystemTooLarge, 52,
         "Import correct file: Outdoor unit \"A\" cannot connect more than 50 indoor units."},
        {OneSystem(254), CAutoIndoorSelection::kSystemTooLarge, 52, nullptr},
        {OneSystem(255), CAutoIndoorSelection::kSystemTooLarge, 52, nullptr},
        {OneSystem(20000), CAutoIndoorSelection::kSystemTooLarge, 52, nullptr},
        {twoSystems, CAutoIndoorSelection::kTooManyUnits, 52, "Maximum quantity of Indoor unit is 50 units."},
        {LoadList(LoadRow(n40, n40, n40)), CAutoIndoorSelection::kAccepted, 2, ""},
        {LoadList(LoadRow(n41, "A", "CC")), CAutoIndoorSelection::kNameTooLong, 2,
         "Import correct file: Line 2, column \"Group\": the name is longer than 40 characters."},
        {LoadList(LoadRow("G", n41, "CC")), CAutoIndoorSelection::kNameTooLong, 2,
         "Import correct file: Line 2, column \"Outdoor\": the name is longer than 40 characters."},
        {LoadList(LoadRow("G", "A", n41)), CAutoIndoorSelection::kNameTooLong, 2, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bytes.left(300).constData());
        CAutoIndoorSelection::SLoadRefusal refusal;
        const auto result = CAutoIndoorSelection::ValidateLoadBytes(c.bytes, &refusal, 50);
        EXPECT_EQ(result, c.result);
        EXPECT_EQ(refusal.line, c.line);
        if (c.message) {
            EXPECT_EQ(CAutoIndoorSelection::RefusalText(result, refusal), QString::fromUtf8(c.message));
        }
    }

    // Through the file, with the series' own limit: the message is shown once.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("large.csv"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(OneSystem(20000));
    file.close();
    EXPECT_EQ(CAutoIndoorSelection(path, "K", 0).ReadLoadCsv(), 0);
    EXPECT_EQ(CAutoIndoorSelection(FixturePath("rooms/load-list-long-name.csv"), "K", 0).ReadLoadCsv(), 0);
    ASSERT_EQ(m_ui.messages.size(), 2u);
    EXPECT_EQ(m_ui.messages[0].text, "Import correct file: Outdoor unit \"A\" cannot connect more than 50 indoor units.");
    EXPECT_EQ(m_ui.messages[1].text,
              "Import correct file: Line 3, column \"Centralized Control\": the name is longer than 40 characters.");
#ifdef Q_OS_UNIX
    // A FIFO at the chosen name is no list: refused at once, not waited on.
    const QString fifoPath = dir.filePath(QStringLiteral("fifo.csv"));
    const tess_support::LateWriterFifo fifo(fifoPath, OneSystem(2));
    ASSERT_TRUE(fifo.Made());
    EXPECT_EQ(CAutoIndoorSelection(fifoPath, "K", 0).ReadLoadCsv(), 0);
    ASSERT_EQ(m_ui.messages.size(), 3u);
    EXPECT_EQ(m_ui.messages[2].text, QStringLiteral("Import correct file: Can't open file.\n") + fifoPath
                                         + QStringLiteral(": This is not a regular file (it is a pipe, a device or a "
                                                          "socket). Choose a regular file."));
    EXPECT_FALSE(fifo.WriterFoundReader()); // the writer came to no reader
#endif
}

// A number of a row that the project could not hold (not finite, beyond
// what its edit types, a length or load below zero) refuses the list by its
// line and column before anything is selected or built.
TEST_F(AutoIndoorSelectionTest, AValueTheProjectCannotHoldRefusesTheListByItsLine)
{
    const char* const good[] = {"27", "19", "35", "10", "Ducted DKT-N", "2.8", "1.4", "G", "A", "D", "R", "CC"};
    auto rowWith = [&](int column, const char* value) {
        QByteArrayList f;
        for (const char* g : good)
            f << g;
        f[column] = value;
        return f.join(',') + "\r\n";
    };
    struct Case {
        int column; // from 0
        const char* value;
    };
    const Case cases[] = {
        {0, "inf"}, {0, "1e308"}, {0, "-1001"}, {1, "-inf"}, {2, "1e999"}, {2, "INF"},
        {3, "-50"}, {3, "-0.1"}, {3, "1e308"}, {3, "1000"}, {3, "inf"},
        {5, "-inf"}, {5, "-1"}, {5, "1e308"}, {5, "1000000001"}, {6, "-0.5"},
    };
    for (const Case& c : cases) {
        const QByteArray bytes = LoadList(LoadRow("G", "A", "CC") + rowWith(c.column, c.value));
        SCOPED_TRACE(bytes.constData());
        CAutoIndoorSelection::SLoadRefusal refusal;
        const auto result = CAutoIndoorSelection::ValidateLoadBytes(bytes, &refusal, 50);
        EXPECT_EQ(result, CAutoIndoorSelection::kValueOutOfRange);
        EXPECT_EQ(refusal.line, 3);
        EXPECT_EQ(CAutoIndoorSelection::RefusalText(result, refusal),
                  QStringLiteral("Import correct file: Line 3, column \"%1\": the value \"%2\" is out of range.")
                      .arg(QLatin1String(CAutoIndoorSelection::kHeaders[c.column]), QLatin1String(c.value)));
    }
    // The ends the edits take: the longest length, the largest load; the
    // air a unit keeps, as its Design Condition panel takes it (indoor air
    // 15..35 dry, 15..24 wet; a fresh-air unit's outdoor air -10..52 dry,
    // 10..35 wet), and the outdoor unit's -10..52; an empty temperature
    // takes its default.
    const QByteArray ends = LoadList("15,15,-10,999.9,Ducted DKT-N,999999999,0,G,A,D,R,CC\r\n"
                                 "35,24,52,,Ducted DKT-N,1,0,G,A,D,R,CC\r\n"
                                 "10,10,,,Ducted DKZ-N-R,1,0,G,B,D,R,CC\r\n"
                                 "52,35,,,Ducted DKZ-N-R,1,0,G,B,D,R,CC\r\n"
                                 "20,20,,,Ducted DKT-N,1,0,G,A,D,R,CC\r\n"
                                 ",,,,Ducted DKT-N,1,0,G,A,D,R,CC\r\n");
    EXPECT_EQ(CAutoIndoorSelection::ValidateLoadBytes(ends, nullptr, 50), CAutoIndoorSelection::kAccepted);
    // One past each: refused at the column named.
    const struct {
        const char* row;
        int column; // from 1
        const char* value;
    } past[] = {
        {"14.9,14.9,35,10,Ducted DKT-N,1,0,G,A,D,R,CC\r\n", 1, "14.9"},
        {"35.1,19,35,10,Ducted DKT-N,1,0,G,A,D,R,CC\r\n", 1, "35.1"},
        {"27,24.1,35,10,Ducted DKT-N,1,0,G,A,D,R,CC\r\n", 2, "24.1"},
        {"20,20.1,35,10,Ducted DKT-N,1,0,G,A,D,R,CC\r\n", 2, "20.1"}, // wet above dry
        {"27,19,52.1,10,Ducted DKT-N,1,0,G,A,D,R,CC\r\n", 3, "52.1"},
        {"27,19,-10.1,10,Ducted DKT-N,1,0,G,A,D,R,CC\r\n", 3, "-10.1"},
        {"52.1,19,35,10,Ducted DKZ-N-R,1,0,G,A,D,R,CC\r\n", 1, "52.1"},
        {"27,9.9,35,10,Ducted DKZ-N-R,1,0,G,A,D,R,CC\r\n", 2, "9.9"},
        {"999,,35,10,Ducted DKT-N,1,0,G,A,D,R,CC\r\n", 1, "999"},
    };
    for (const auto& p : past) {
        SCOPED_TRACE(p.row);
        CAutoIndoorSelection::SLoadRefusal refusal;
        EXPECT_EQ(CAutoIndoorSelection::ValidateLoadBytes(LoadList(p.row), &refusal, 50),
                  CAutoIndoorSelection::kValueOutOfRange);
        EXPECT_EQ(refusal.line, 2);
        EXPECT_EQ(refusal.column, p.column);
        EXPECT_EQ(refusal.value, QString::fromLatin1(p.value));
    }

    // Through the file: its one message, and the task goes no further.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("inf.csv"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(LoadList(rowWith(3, "-inf")));
    file.close();
    EXPECT_EQ(CAutoIndoorSelection(path, "K", 0).ReadLoadCsv(), 0);
    ASSERT_EQ(m_ui.messages.size(), 1u);
    EXPECT_EQ(m_ui.messages[0].text,
              "Import correct file: Line 2, column \"Pipe Length\": the value \"-inf\" is out of range.");
}

// Every refusal of a row names its line and column: an empty field, a type
// not in the table, and a value that is no number ("abc" read as 0 kW
// would pass the selection as a row without a load), said to be none. An empty pipe length is
// none (0 m); a length or load with text after its number counts its number.
TEST_F(AutoIndoorSelectionTest, RowRefusalsNameTheirLineAndColumn)
{
    struct Case {
        const char* row;
        CAutoIndoorSelection::LoadListResult result;
        const char* message;
    };
    const Case cases[] = {
        {"27,19,35,10,Ducted DKT-N,abc,1.4,G,A,D,R,CC\r\n", CAutoIndoorSelection::kValueNotNumber,
         "Import correct file: Line 3, column \"Required Total Capacity\": the value \"abc\" is not a number."},
        {"27,19,35,10,Ducted DKT-N,2.8,-,G,A,D,R,CC\r\n", CAutoIndoorSelection::kValueNotNumber,
         "Import correct file: Line 3, column \"Required Sensible Capacity\": the value \"-\" is not a number."},
        {"27,19,35,ten,Ducted DKT-N,2.8,1.4,G,A,D,R,CC\r\n", CAutoIndoorSelection::kValueNotNumber,
         "Import correct file: Line 3, column \"Pipe Length\": the value \"ten\" is not a number."},
        {"x,19,35,10,Ducted DKT-N,2.8,1.4,G,A,D,R,CC\r\n", CAutoIndoorSelection::kValueNotNumber,
         "Import correct file: Line 3, column \"Air On Coil (Entering) DB Temp.\": the value \"x\" is not a number."},
        {"27,nan,35,10,Ducted DKT-N,2.8,1.4,G,A,D,R,CC\r\n", CAutoIndoorSelection::kValueNotNumber,
         "Import correct file: Line 3, column \"Air On Coil (Entering) WB Temp.\": the value \"nan\" is not a number."},
        {"27,19,.,10,Ducted DKT-N,2.8,1.4,G,A,D,R,CC\r\n", CAutoIndoorSelection::kValueNotNumber,
         "Import correct file: Line 3, column \"Ambient Temp.\": the value \".\" is not a number."},
        {"27,19,35,10,Ducted DKT-N,2.8,+x1,G,A,D,R,CC\r\n", CAutoIndoorSelection::kValueNotNumber,
         "Import correct file: Line 3, column \"Required Sensible Capacity\": the value \"+x1\" is not a number."},
        // A number the project cannot hold stays out of range, an infinity spelled out among them.
        {"27,19,35,10,Ducted DKT-N,-.5,1.4,G,A,D,R,CC\r\n", CAutoIndoorSelection::kValueOutOfRange,
         "Import correct file: Line 3, column \"Required Total Capacity\": the value \"-.5\" is out of range."},
        {"27,19,35,10,Ducted DKT-N,2.8,-Infinity,G,A,D,R,CC\r\n", CAutoIndoorSelection::kValueOutOfRange,
         "Import correct file: Line 3, column \"Required Sensible Capacity\": the value \"-Infinity\" is out of range."},
        {"27,19,35,10,Ducted DKT-N,2.8,1.4,G,A,,R,CC\r\n", CAutoIndoorSelection::kEmptyData,
         "Import correct file: Line 3, column \"Description\": Empty data exist."},
        {"27,19,35,10,Ducted DKT-N,,1.4,G,A,D,R,CC\r\n", CAutoIndoorSelection::kEmptyData,
         "Import correct file: Line 3, column \"Required Total Capacity\": Empty data exist."},
        {"27,19,35,10,ducted DKT-N,2.8,1.4,G,A,D,R,CC\r\n", CAutoIndoorSelection::kUnknownType,
         "Import correct file: Line 3, column \"Required Model-Type\": Unknown type exist (\"ducted DKT-N\")."},
        {"27,19,35,,Ducted DKT-N,2.8kW,1.4,G,A,D,R,CC\r\n", CAutoIndoorSelection::kAccepted, ""},
    };
    for (const Case& c : cases) {
        const QByteArray bytes = LoadList(LoadRow("G", "A", "CC") + c.row);
        SCOPED_TRACE(bytes.constData());
        CAutoIndoorSelection::SLoadRefusal refusal;
        const auto result = CAutoIndoorSelection::ValidateLoadBytes(bytes, &refusal, 50);
        EXPECT_EQ(result, c.result);
        if (result != CAutoIndoorSelection::kAccepted) {
            EXPECT_EQ(refusal.line, 3);
            EXPECT_EQ(CAutoIndoorSelection::RefusalText(result, refusal), QString::fromUtf8(c.message));
        }
    }
}

// A name the project's code page cannot store ("Lodz Centre" in Polish and
// Russian letters, saved as UTF-8) is refused by its line and column, naming
// the characters, as a typed one is: it would be saved as "?". Under the
// Central European code page the Polish letters are kept.
TEST_F(AutoIndoorSelectionTest, NamesTheCodePageCannotStoreAreRefusedByLineAndColumn)
{
    const QByteArray& lodz = tess_support::kLodzUtf8;
    const QByteArray& centre = tess_support::kCentreUtf8;
    const QString& missing = tess_support::kLodzMissing;
    const QString& cyrillic = tess_support::kCentreMissing;
    struct Case {
        const char* codePage;
        QByteArray row;
        CAutoIndoorSelection::LoadListResult result;
        QString message;
    };
    const QString head = QStringLiteral("The file cannot be imported.\nLine 3, column ");
    const Case cases[] = {
        {"WINDOWS-1252", LoadRow("G", "A", lodz + " " + centre), CAutoIndoorSelection::kUnstorableText,
         head + "\"Centralized Control\": these characters cannot be stored in the project (code page WINDOWS-1252): "
             + missing + " " + cyrillic},
        {"WINDOWS-1252", LoadRow(lodz, "A", "CC"), CAutoIndoorSelection::kUnstorableText,
         head + "\"Group\": these characters cannot be stored in the project (code page WINDOWS-1252): " + missing},
        {"WINDOWS-1252", LoadRow("G", centre, "CC"), CAutoIndoorSelection::kUnstorableText,
         head + "\"Outdoor\": these characters cannot be stored in the project (code page WINDOWS-1252): " + cyrillic},
        {"WINDOWS-1252", "27,19,35,10,Ducted DKT-N,2.8,1.4,G,A," + lodz + ",R,CC\r\n",
         CAutoIndoorSelection::kUnstorableText,
         head + "\"Description\": these characters cannot be stored in the project (code page WINDOWS-1252): " + missing},
        {"WINDOWS-1252", "27,19,35,10,Ducted DKT-N,2.8,1.4,G,A,D," + centre + ",CC\r\n",
         CAutoIndoorSelection::kUnstorableText,
         head + "\"Room Name\": these characters cannot be stored in the project (code page WINDOWS-1252): " + cyrillic},
        // Letters of the code page, accented or not, are names as any other.
        {"WINDOWS-1252", LoadRow("Caf\xC3\xA9", "A", "CC"), CAutoIndoorSelection::kAccepted, QString()},
        {"WINDOWS-1250", LoadRow(lodz, "A", "CC"), CAutoIndoorSelection::kAccepted, QString()},
        {"WINDOWS-1250", LoadRow("G", "A", lodz + " " + centre), CAutoIndoorSelection::kUnstorableText,
         head + "\"Centralized Control\": these characters cannot be stored in the project (code page WINDOWS-1250): "
             + cyrillic},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row.constData());
        CTextCodec::SetCurrent(c.codePage);
        CAutoIndoorSelection::SLoadRefusal refusal;
        const auto result = CAutoIndoorSelection::ValidateLoadBytes(LoadList(LoadRow("G", "A", "CC") + c.row), &refusal, 50);
        EXPECT_EQ(result, c.result);
        if (result != CAutoIndoorSelection::kAccepted) {
            EXPECT_EQ(refusal.line, 3);
            EXPECT_EQ(CAutoIndoorSelection::RefusalText(result, refusal), c.message);
        }
    }

    // Through the file: its one message, and the task goes no further.
    CTextCodec::SetCurrent("WINDOWS-1252");
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("lodz.csv"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(LoadList(LoadRow("G", "A", lodz + " " + centre)));
    file.close();
    m_ui.messages.clear();
    EXPECT_EQ(CAutoIndoorSelection(path, "K", 0).ReadLoadCsv(), 0);
    ASSERT_EQ(m_ui.messages.size(), 1u);
    EXPECT_EQ(m_ui.messages[0].text,
              "The file cannot be imported.\nLine 2, column \"Centralized Control\": these characters cannot be stored in the "
              "project (code page WINDOWS-1252): " + missing + " " + cyrillic);
}

// A row's description becomes its unit's Ref., and a system's name its
// outdoor unit's: each keeps the first 20 characters, as the units' dialogs
// do. The result file keeps the description whole.
TEST_F(AutoIndoorSelectionTest, RefTextsFromTheListKeepWhatTheirDialogsHold)
{
    const QByteArray description = "Conference room on the third floor";
    const QByteArray system = QByteArray(40, 's');
    CAutoIndoorSelection s = FixedLoadSelection(LoadList("27,19,35,12,Ducted DKT-N,2.8,1.4,G," + system + "," + description + ",R,CC\r\n"
                                        "27,19,35,12,Ducted DKT-N,2.8,1.4,G," + system + ",Short,R,CC\r\n"));
    s.SelectAll();
    ASSERT_TRUE(s.ResultLines().join(QString()).contains(QString::fromLatin1(description)));
    m_doc->OnNewDocument();
    s.BuildProject(*m_doc);
    CSystem* built = m_doc->GetProject(0)->GetSystem(0);
    ASSERT_NE(built, nullptr);
    EXPECT_EQ(built->GetName(), QString::fromLatin1(system));
    auto* oa = static_cast<COutDoorAttribute*>(built->GetRoot()->GetAttribute());
    EXPECT_EQ(oa->GetRefText(), QString(20, QLatin1Char('s')));
    QStringList refs;
    for (const auto& unit : built->GetIndoorBox())
        refs << static_cast<const CIndoorAttribute*>(unit->GetAttribute())->AreaName();
    EXPECT_EQ(refs, (QStringList{"Conference room on t", "Short"}));
}

// The largest project a list makes: a control system of one system with 50
// units in four groups, another of 50 systems with one unit each, every name
// 40 characters; built and piped, it saves and opens again.
TEST_F(AutoIndoorSelectionTest, LargestListProjectSavesAndOpensAgain)
{
    const QByteArray first(40, 'c');
    const QByteArray second(40, 'd');
    QByteArray list = kLoadListHeader;
    for (int i = 0; i < 50; ++i)
        list += LoadRow(QByteArray(39, 'g') + char('A' + i / 16), QByteArray(40, 's'), first);
    for (int i = 0; i < 50; ++i)
        list += LoadRow(QByteArray(40, 'g'), QByteArray::number(i).rightJustified(40, 's'), second);
    ASSERT_EQ(CAutoIndoorSelection::ValidateLoadBytes(list, nullptr, 50), CAutoIndoorSelection::kAccepted);
    CAutoIndoorSelection s = FixedLoadSelection(list);
    s.SelectAll();
    ASSERT_EQ(s.m_controls[0]->systems[0]->outdoor.passed, 1);
    m_doc->OnNewDocument();
    s.BuildProject(*m_doc);
    auto placed = [](const CSystem* system) {
        int n = 0;
        for (const auto& unit : system->GetIndoorBox())
            n += unit->IsPlaced();
        return n;
    };
    ASSERT_EQ(placed(m_doc->GetProject(0)->GetSystem(0)), 50);

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("largest.vdz"));
    ASSERT_EQ(m_doc->OnSaveDocument(path), 1) << m_doc->GetLastFileError().toStdString();
    ASSERT_EQ(m_doc->OnOpenDocument(path), 1) << m_doc->GetLastFileError().toStdString();
    ASSERT_EQ(m_doc->GetProjectCount(), 2);
    CProject* a = m_doc->GetProject(0);
    CProject* b = m_doc->GetProject(1);
    EXPECT_EQ(a->GetName(), QString::fromLatin1(first));
    EXPECT_EQ(b->GetName(), QString::fromLatin1(second));
    ASSERT_EQ(a->GetSystemCount(), 1);
    EXPECT_EQ(placed(a->GetSystem(0)), 50);
    EXPECT_EQ(a->GetGroupCount(), 4);
    ASSERT_EQ(b->GetSystemCount(), 50);
    EXPECT_EQ(b->GetSystem(49)->GetName(), QString::fromLatin1(QByteArray::number(49).rightJustified(40, 's')));
    EXPECT_EQ(placed(b->GetSystem(49)), 1);
}

} // namespace

namespace {

// A project built from the selection shows the capacities the selection
// assumed. Rows at 27 / 22 degrees indoor and 30 outdoor on TAVK-P200GWD
// (a.csv at wet bulb 22, 30 degrees: 1.09); codes 25 + 50 = 75 with a 10 m
// run: pipe factor of the grid-100 row (i.csv)
// -2.0962e-6 x 10^2 - 0.0004637944 x 10 + 1.003596372 = 0.998748808.
//   2.9 kW: RONE-P25DKT-N, 2.8 x 1.09 x 0.998748808 = 3.04818 kW;
//   5.9 kW: RONE-P50DKT-N, 5.6 x 1.09 x 0.998748808 = 6.09636 kW.
// Read at the displayed defaults (19 / 35: 1.0) they would show 2.797 and
// 5.593 kW, both rooms short.
TEST_F(AutoIndoorSelectionTest, BuiltProjectShowsTheCapacitiesTheSelectionAssumed)
{
    CAutoIndoorSelection s(QString(), QStringLiteral("K"), 0);
    s.LoadSelectionBytes(LoadList("27,22,30,10,Ducted DKT-N,2.9,1,,A,D1,R1,CC\r\n"
                              "27,22,30,10,Ducted DKT-N,5.9,1,,A,D2,R2,CC\r\n"));
    s.SelectAll();
    const CAutoIndoorSelection::CRefSystem& ref = *s.m_controls[0]->systems[0];
    ASSERT_EQ(ref.outdoor.model, "TAVK-P200GWD");
    ASSERT_EQ(ref.rows.size(), 2u);
    const double pipe = -2.0962e-6 * 100.0 - 0.0004637944 * 10.0 + 1.003596372;
    const struct {
        const char* model;
        double capacity;
    } expected[] = {{"RONE-P25DKT-N", 2.8 * 1.09 * pipe}, {"RONE-P50DKT-N", 5.6 * 1.09 * pipe}};
    for (size_t i = 0; i < 2; ++i) {
        EXPECT_EQ(ref.rows[i]->model, expected[i].model);
        EXPECT_EQ(ref.rows[i]->passed, 1);
        EXPECT_NEAR(ref.rows[i]->actualTotal, expected[i].capacity, 1e-9);
    }

    m_doc->OnNewDocument();
    s.BuildProject(*m_doc);
    EXPECT_EQ(m_doc->GetDesignCondition()->m_perUnitTemperatures, 1);
    CSystem* system = m_doc->GetProject(0)->GetSystem(0);
    system->GetTotals().Reset();
    system->GetRoot()->AddToTotalStatus(system->GetTotals());
    BYTE flags[kCheckResultFlagCount];
    std::fill(std::begin(flags), std::end(flags), BYTE(1));
    CDeviceErrList marks;
    AutoSelect(system->GetRoot(), nullptr, flags, &marks, &system->GetRevision(), nullptr);
    RemoveDeviceErrorInfo(&marks);
    int seen = 0;
    for (const auto& unit : system->GetIndoorBox()) {
        const CIndoorAttribute* a = unit->IndoorAttribute();
        for (const auto& e : expected)
            if (a->m_strModelName == QLatin1String(e.model)) {
                ++seen;
                EXPECT_NEAR(a->m_dCoolingCapacity, e.capacity, 1e-9) << e.model;
                EXPECT_GE(a->m_dCoolingCapacity, a->m_dRequiredCooling) << e.model;
            }
    }
    EXPECT_EQ(seen, 2);
}

} // namespace
