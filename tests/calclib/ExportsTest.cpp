/*
 * Calls the library's exported functions directly on small hand-built device trees and checks
 * return codes, output values and what stays untouched. Tree owns the fake devices and their
 * records, while FixtureApp loads the fixture tables and installs them as the current CCorvalisApp
 * before a test calls the exports that read them. Refused input is checked by filling the outputs
 * with marker values and comparing them after the call. The current app is shared static state, so
 * a test that installs one takes it out again at its end.
 */
#include <deque>
#include <memory>
#include <gtest/gtest.h>

#include "calclib/interface/Corvalis.h"
#include "calclib/interface/CorvalisApp.h"
#include "catalogue/CsvRow.h"
#include "catalogue/InDoorSpec.h"
#include "catalogue/OutDoorSpec.h"
#include "framework/ScriptedUi.h"
#include "framework/SettingsStore.h"
#include "model/Device.h"
#include "model/DeviceAttribute.h"
#include "systems/DeviceErr.h"
#include "systems/System.h"
#include "CalclibFixture.h"

namespace {
// Answers a fixed series name, which is how a test chooses the series rules it wants to meet.
class FakeSystem : public CSystem {
public:
    explicit FakeSystem(const char* type) : m_type(QString::fromLatin1(type)) {}
    QString GetTypeName() const override { return m_type; }
    QString m_type;
};

// A device whose type, record and children the test states.
class FakeDevice : public CDevice {
public:
    // Storing the parent does not enter the device in the parent's child list; Tree::Add does
    // that. The record is borrowed and may be null.
    FakeDevice(int type, CSystem* system, CDevice* parent, CDeviceSpec* spec)
        : CDevice(system, parent), m_type(type), m_spec(spec)
    {
        // A plain CDeviceAttribute whatever the device type is, so an outdoor or indoor device
        // here does not carry the attribute class of its kind.
        // AnAttributeOfAnotherKindCountsAsNone depends on this.
        m_pAttribute = std::make_unique<CDeviceAttribute>();
    }
    int GetDeviceType() const override { return m_type; }
    int HasChildren() const override { return !m_children.empty(); }
    CDeviceArray* GetChildren() override { return &m_children; }
    CDeviceSpec* GetSpec() override { return m_spec; }
    CDeviceAttribute* GetAttribute() override { return m_pAttribute.get(); }
    int GetPortFlag() override { return 0; }
    // Answers 0 even when the tree does hold such an ancestor, so a test cannot reach a rule that
    // depends on this call.
    int HasAncestorOfType(int) override { return 0; }
    int m_type;
    CDeviceSpec* m_spec;
    // Filled by Tree::Add with plain pointers; the devices belong to Tree::devices.
    CDeviceArray m_children;
};

// Owns the devices and records of one small tree.
struct Tree {
    explicit Tree(const char* type) : system(type) {}
    // A null parent makes a root. Children keep the order of the calls, and the returned pointer
    // stays valid while the Tree lives, because each device is a heap object of its own.
    FakeDevice* Add(int type, FakeDevice* parent, CDeviceSpec* spec = nullptr)
    {
        devices.push_back(std::make_unique<FakeDevice>(type, &system, parent, spec));
        if (parent)
            parent->m_children.push_back(devices.back().get());
        return devices.back().get();
    }
    COutDoorSpec* Outdoor(const char* model)
    {
        // Built from an empty CSV row, so a test must set each further value it relies on, as the
        // reducer tests do with m_replacementPipeCheck.
        outdoors.push_back(std::make_unique<COutDoorSpec>(CCsvRow(std::string_view())));
        outdoors.back()->m_modelName = QString::fromLatin1(model);
        return outdoors.back().get();
    }
    CInDoorSpec* Indoor(const char* model, int code)
    {
        indoors.push_back(std::make_unique<CInDoorSpec>(CCsvRow(std::string_view())));
        indoors.back()->m_modelName = QString::fromLatin1(model);
        indoors.back()->m_capacityCode = code;
        return indoors.back().get();
    }
    // Each device holds this member's address, so a Tree must not be moved once filled. Being
    // declared first, the system is destroyed last and outlives its devices.
    FakeSystem system;
    std::deque<std::unique_ptr<FakeDevice>> devices;
    std::deque<std::unique_ptr<COutDoorSpec>> outdoors;
    std::deque<std::unique_ptr<CInDoorSpec>> indoors;
};

// The library's tables from the fixtures, installed for one test.
struct FixtureApp {
    FixtureApp()
    {
        // The files must be in the folder before InitInstance is given its path.
        folder.PutAllFixtures();
        // Lives until the constructor ends, so it covers InitInstance but not the exports a test
        // calls later.
        CScriptedUi ui;
        app.InitInstance(folder.Path());
        CCorvalisApp::SetCurrent(&app);
    }
    // The body runs before the members are destroyed, so the current pointer is cleared while app
    // still exists.
    ~FixtureApp() { CCorvalisApp::SetCurrent(nullptr); }
    CCalclibFolder folder;
    CCorvalisApp app;
};

// The tests pass 7 as a marker: it is neither 0 nor 1, so a written pass or fail byte would show.
std::vector<BYTE> Flags(BYTE value) { return std::vector<BYTE>(kCheckResultFlagCount, value); }
} // namespace

// Return code 3 stands for a null root and 1 for a tree refused before the rules; in both refused
// trees the flag bytes keep their 7s.
TEST(CorvalisExports, CheckSystemStopsBeforeTheRules)
{
    EXPECT_EQ(CheckSystem(nullptr, Flags(7).data(), nullptr), 3);

    Tree t("K");
    FakeDevice* root = t.Add(kDeviceTypeOutdoor, nullptr, t.Outdoor("TAVK-P200"));
    FakeDevice* joint = t.Add(kDeviceTypeJoint, root);
    t.Add(kDeviceTypeIndoor, joint);
    // The inner Add runs first, which puts the slot at outdoor unit, joint, joint, slot.
    FakeDevice* slot = t.Add(kDeviceTypeEmpty, t.Add(kDeviceTypeJoint, joint));
    slot->SetActive(1);
    std::vector<BYTE> flags = Flags(7);
    EXPECT_EQ(CheckSystem(root, flags.data(), nullptr), 1); // an empty slot in use, deep in the tree
    EXPECT_EQ(flags, Flags(7));

    Tree bare("K");
    // The record defaults to null, so this outdoor unit has no model.
    FakeDevice* noModel = bare.Add(kDeviceTypeOutdoor, nullptr);
    EXPECT_EQ(CheckSystem(noModel, flags.data(), nullptr), 1);
    EXPECT_EQ(flags, Flags(7));
}

TEST(CorvalisExports, CheckSystemWithoutFlagsStillRunsTheRules)
{
    FixtureApp fixture;
    Tree t("DLV");
    FakeDevice* root = t.Add(kDeviceTypeOutdoor, nullptr, t.Outdoor("DLV-NONE"));
    t.Add(kDeviceTypeIndoor, root, t.Indoor("ROKA-P25", 25));
    std::vector<BYTE> flags = Flags(7);
    const int withFlags = CheckSystem(root, flags.data(), nullptr);
    // Must be 2 before the comparison means anything: two early stops with code 1 would also be
    // equal without a rule having run.
    ASSERT_EQ(withFlags, 2); // no combination row for the model
    EXPECT_EQ(CheckSystem(root, nullptr, nullptr), withFlags);
}

TEST(CorvalisExports, RootsThatAreNoOutdoorUnitTouchNothing)
{
    Tree t("K");
    FakeDevice* indoor = t.Add(kDeviceTypeIndoor, nullptr);
    std::vector<BYTE> flags = Flags(7);
    CDeviceErrList marks;
    CRevision revision;
    // A marker: a revision that was reset or recalculated would lose the 5.0.
    revision.m_stored[0] = 5.0;
    EXPECT_EQ(AutoSelect(indoor, nullptr, flags.data(), &marks, &revision, nullptr), 1);
    EXPECT_EQ(AutoSelect(nullptr, nullptr, flags.data(), &marks, &revision, nullptr), 1);
    EXPECT_EQ(flags, Flags(7));
    EXPECT_TRUE(marks.empty());
    EXPECT_EQ(revision.m_stored[0], 5.0);

    double total = 42.0;
    // This export reports refusal by a negative return value instead of a code, and leaves the
    // total at 42.
    EXPECT_LT(GetRefrigerantCharge(indoor, &total), 0.0);
    EXPECT_LT(GetRefrigerantCharge(nullptr, &total), 0.0);
    EXPECT_EQ(total, 42.0);
    double cool = 3.0, heat = 4.0;
    EXPECT_EQ(GetOutdoorActualPowerInput(indoor, &cool, &heat), 1);
    EXPECT_EQ(cool, 3.0);
    EXPECT_EQ(CheckReplaceIkeiPipe(indoor), 1);
    EXPECT_EQ(OutputCSV(indoor, nullptr, QString(), nullptr, nullptr), 1);
    EXPECT_EQ(OutputUnitQty(nullptr, nullptr, QString(), -1, nullptr), 1);
}

// The return value names the source of the figures: 1 for a pair rated by the table, 2 for the
// unit's own record, 0 for none, with the outputs left alone.
TEST(CorvalisExports, RatedCapacityOfPackagedAndOtherSeries)
{
    FixtureApp fixture;
    // Goes into the shared settings instance and is removed at the end. The checks in between are
    // EXPECTs, so a failed one does not skip the removal.
    CSettingsStore::Instance().WriteString(QString::fromLatin1(CSettingsStore::kUserKey), QStringLiteral("Area"),
                                           QStringLiteral("Europe"));
    // The lower-case name must get the same answers as an upper-case one, so the series is not
    // matched by letter case.
    for (const char* series : {"TU", "guhu"}) {
        Tree t(series);
        FakeDevice* root = t.Add(kDeviceTypeOutdoor, nullptr, t.Outdoor("GUZ-P25"));
        FakeDevice* direct = t.Add(kDeviceTypeIndoor, root, t.Indoor("ROKA-P25", 25));
        CInDoorSpec* belowRecord = t.Indoor("ROKA-P25", 25);
        // Slot 0 is cooling and slot 2 heating. 2.8 and 3.4 differ from the pair's 2.5 and 3.2, so
        // the result shows which source was read.
        belowRecord->m_ratedValues[0] = 2.8;
        belowRecord->m_ratedValues[2] = 3.4;
        FakeDevice* below = t.Add(kDeviceTypeIndoor, t.Add(kDeviceTypeJoint, root), belowRecord);
        CInDoorSpec* unratedRecord = t.Indoor("ROKA-P99", 99);
        unratedRecord->m_ratedValues[0] = 9.9;
        unratedRecord->m_ratedValues[2] = 11.1;
        FakeDevice* unrated = t.Add(kDeviceTypeIndoor, root, unratedRecord);
        FakeDevice* noRecord = t.Add(kDeviceTypeIndoor, root, nullptr);
        double cool = -1, heat = -1;
        // Only a unit on the outdoor unit forms a rated pair, and only one
        // the table rates: any other is rated alone, never left at nothing.
        EXPECT_EQ(GetIndoorRatedCapacity(root, below, &cool, &heat), 2) << series;
        EXPECT_EQ(cool, 2.8);
        EXPECT_EQ(heat, 3.4);
        EXPECT_EQ(GetIndoorRatedCapacity(root, unrated, &cool, &heat), 2) << series;
        EXPECT_EQ(cool, 9.9);
        EXPECT_EQ(heat, 11.1);
        // Reset because the call before left 9.9 and 11.1; only then does -1 prove that nothing
        // was written.
        cool = heat = -1;
        EXPECT_EQ(GetIndoorRatedCapacity(root, noRecord, &cool, &heat), 0) << series;
        EXPECT_EQ(cool, -1.0);
        // The test gives this unit's record no rated values, so 2.5 and 3.2 must come from the
        // table.
        EXPECT_EQ(GetIndoorRatedCapacity(root, direct, &cool, &heat), 1) << series;
        EXPECT_EQ(cool, 2.5);
        EXPECT_EQ(heat, 3.2);
    }
    // The same outdoor unit and indoor unit in another series get no rating.
    Tree k("K");
    FakeDevice* root = k.Add(kDeviceTypeOutdoor, nullptr, k.Outdoor("GUZ-P25"));
    FakeDevice* unit = k.Add(kDeviceTypeIndoor, root, k.Indoor("ROKA-P25", 25));
    double cool = -1, heat = -1;
    EXPECT_EQ(GetIndoorRatedCapacity(root, unit, &cool, &heat), 0);
    EXPECT_EQ(cool, -1.0);
    CSettingsStore::Instance().Remove(QString::fromLatin1(CSettingsStore::kUserKey), QStringLiteral("Area"));
}

TEST(CorvalisExports, TableExportsPassTheirArgumentsInTheTablesOrder)
{
    FixtureApp fixture;
    // Cooling point rows: 20.0 at 100 and 30.0 at 200 with flag 0, so divided; 1.1 with flag 1 as it is.
    EXPECT_DOUBLE_EQ(GetIndoorFactorCool(QStringLiteral("TAVK-P200"), 150, 25.0), 1.0);
    // In the line above, 150 lies halfway between the rows, giving 25.0, and 25.0 / 25.0 is 1.0.
    // Here the flag is 1, so 1.1 comes back undivided.
    EXPECT_DOUBLE_EQ(GetIndoorFactorCool(QStringLiteral("TAVK-P250"), 100, 25.0), 1.1);
    // An unknown model gives 0.0, not a neutral factor of 1.0.
    EXPECT_EQ(GetIndoorFactorCool(QStringLiteral("TAVK-P999"), 100, 25.0), 0.0);
    // v picks the capacity curve, x the length.
    EXPECT_NEAR(GetPipeFactorCool(QStringLiteral("TAVK-P200"), 15, 10), 0.97, 1e-12);
    // The first value is x, the second v.
    EXPECT_NEAR(GetTempFactorCool(QStringLiteral("TAVK-P200"), 30, 20), 0.9, 1e-12);
    // The same two values exchanged give 1.2 instead of 0.9, so a swap inside the export would
    // fail both checks.
    EXPECT_NEAR(GetTempFactorCool(QStringLiteral("TAVK-P200"), 20, 30), 1.2, 1e-12);
    EXPECT_DOUBLE_EQ(GetWaterPressureDrop(QStringLiteral("TAVW-P200"), 15, 0), 30.0);
    EXPECT_EQ(GetTwinningKitCount(QStringLiteral("GUZ-P100")), 2);
    QString kit;
    // Number 2 is valid with a count of 2, so kits are numbered from 1.
    EXPECT_EQ(GetTwinningKitModel(QStringLiteral("GUZ-P100"), &kit, 2), 1);
    EXPECT_EQ(kit, QStringLiteral("KIT-B"));
    EXPECT_DOUBLE_EQ(GetAllfreshFactorCool(45, 31), 0.01 * 45 + 0.6);
}

// Both remove functions must accept a filled list and a null pointer. The marks are held by
// unique_ptr, so emptying their list also frees them.
TEST(CorvalisExports, ListsAreEmptiedByTheLibrary)
{
    QStringList comments;
    RemoveCommentMessage(&comments);
    EXPECT_TRUE(comments.isEmpty());
    comments << QStringLiteral("a") << QStringLiteral("b");
    RemoveCommentMessage(&comments);
    EXPECT_TRUE(comments.isEmpty());
    RemoveCommentMessage(nullptr);

    CDeviceErrList marks;
    marks.push_back(std::make_unique<CDeviceErr>(1, nullptr));
    marks.push_back(std::make_unique<CDeviceErr>(2, nullptr));
    RemoveDeviceErrorInfo(&marks);
    EXPECT_TRUE(marks.empty());
    RemoveDeviceErrorInfo(nullptr);

    const CAerwynList aerwyns;
    const CSystemControllerList controllers;
    const CGroupList groups;
    const CDCMCList dcmcs;
    // Four empty lists are no error: both outputs answer 0.
    EXPECT_EQ(OutputControlInformation(&aerwyns, &controllers, &groups, &dcmcs, nullptr, 0, 0, 0), 0);
    EXPECT_EQ(OutputControlInformationQty(&aerwyns, &controllers, &groups, &dcmcs, nullptr, QString(), 0, 0, 0), 0);
}

TEST(CorvalisExports, ReducerCheckWithoutAChartClearsEveryMark)
{
    Tree t("K");
    COutDoorSpec* spec = t.Outdoor("TAVK-P200");
    spec->m_replacementPipeCheck = 0;
    FakeDevice* root = t.Add(kDeviceTypeOutdoor, nullptr, spec);
    FakeDevice* joint = t.Add(kDeviceTypeJoint, root);
    FakeDevice* unit = t.Add(kDeviceTypeIndoor, joint);
    for (FakeDevice* d : {root, joint, unit}) {
        // Non-zero marks, so the zeros expected below prove that the check cleared them on every
        // device.
        d->Attribute()->m_nLiquidMark = 9;
        d->Attribute()->m_nGasMark = 17;
    }
    EXPECT_EQ(CheckReplaceIkeiPipe(root), 1);
    for (FakeDevice* d : {root, joint, unit}) {
        EXPECT_EQ(d->Attribute()->m_nLiquidMark, 0);
        EXPECT_EQ(d->Attribute()->m_nGasMark, 0);
    }
}

TEST(CorvalisExports, ReducerCheckJudgesEveryPipeAndSkipsUnitsOnTheOutdoorUnit)
{
    // InitInstance is not called; the one table this test fills is parsed from the text below.
    CCorvalisApp app;
    // Outdoor code 7: standard outdoor pipes, gas pipe of the outdoor unit "1";
    // an indoor liquid pipe of 6.35 is refused.
    app.m_ikeiChartTable.Parse(CrLf("chart,o,7,0,999,0,9.52,0,0\n"
                                    "chart,o,7,0,999,1,19.05,1,0\n"
                                    "chart,i,7,1,999,0,6.35,4,0\n"
                                    "chart,i,7,1,999,1,12.7,0,0\n"
                                    "chart,j,7,2,999,0,9.52,0,0\n"
                                    "chart,j,7,2,999,1,15.88,0,0"));
    CCorvalisApp::SetCurrent(&app);
    Tree t("TU"); // a series the report does not size for the check: the walk alone
    COutDoorSpec* spec = t.Outdoor("TAZL-P200");
    spec->m_replacementPipeCheck = 1;
    // Matches the 7 in the third column of the chart rows.
    spec->m_outdoorCode = 7;
    FakeDevice* root = t.Add(kDeviceTypeOutdoor, nullptr, spec);
    FakeDevice* first = t.Add(kDeviceTypeJoint, root);
    FakeDevice* branch = t.Add(kDeviceTypeJoint, first);
    FakeDevice* unit = t.Add(kDeviceTypeIndoor, branch, t.Indoor("ROKA-P25", 25));
    FakeDevice* box = t.Add(kDeviceTypeBranchBox, branch);
    FakeDevice* direct = t.Add(kDeviceTypeIndoor, root, t.Indoor("ROKA-P25", 25));
    const struct {
        FakeDevice* device;
        double liquid, gas;
    } pipes[] = {{root, 9.52, 19.05}, {first, 9.52, 15.88}, {branch, 9.52, 15.88},
                 {unit, 6.35, 12.7},  {box, 9.52, 15.88},   {direct, 6.35, 12.7}};
    for (const auto& p : pipes) {
        p.device->Attribute()->m_dLiquidSize = p.liquid;
        p.device->Attribute()->m_dGasSize = p.gas;
        // 5 is not among the marks these chart rows lead to (2, 4 and 33), so a remaining 5 means
        // the pipe was not judged.
        p.device->Attribute()->m_nLiquidMark = 5;
        p.device->Attribute()->m_nGasMark = 5;
    }

    EXPECT_EQ(CheckReplaceIkeiPipe(root), 0); // the indoor unit's liquid pipe fails
    // The next to last number of a chart row is the judgement: 0 gives mark 2, 1 gives 4 and 4
    // gives 33. The outdoor gas pipe of 19.05 has judgement 1, hence 4; the indoor liquid pipe of
    // 6.35 has 4, hence 33. The joint right below the outdoor unit and the unit hung straight on
    // it keep their 5s.
    const struct {
        FakeDevice* device;
        int liquidMark, gasMark;
    } expected[] = {{root, 2, 4}, {first, 5, 5}, {branch, 2, 2}, {unit, 33, 2}, {box, 2, 2}, {direct, 5, 5}};
    for (const auto& e : expected) {
        EXPECT_EQ(e.device->Attribute()->m_nLiquidMark, e.liquidMark) << e.device->GetDeviceType();
        EXPECT_EQ(e.device->Attribute()->m_nGasMark, e.gasMark) << e.device->GetDeviceType();
    }
    // app is a local, so the current pointer must be cleared before the test returns.
    CCorvalisApp::SetCurrent(nullptr);
}

// Devices whose attribute is not the record of their kind answer as devices
// without one: the library never reads an outdoor or indoor record's members
// out of a smaller object.
TEST(CorvalisExports, AnAttributeOfAnotherKindCountsAsNone)
{
    FixtureApp fixture;
    // Builds the same tree for each run and gathers return codes and outputs in one fixed order,
    // so a single vector comparison covers them all.
    auto run = [](bool withAttributes) {
        Tree t("K");
        FakeDevice* root = t.Add(kDeviceTypeOutdoor, nullptr, t.Outdoor("TAVK-P200"));
        FakeDevice* joint = t.Add(kDeviceTypeJoint, root);
        t.Add(kDeviceTypeIndoor, joint, t.Indoor("ROKA-P25", 25));
        t.Add(kDeviceTypeIndoor, joint, t.Indoor("ROKA-P25", 25));
        // Must happen before the first export is called; afterwards GetAttribute returns null for
        // each device.
        for (auto& d : t.devices)
            if (!withAttributes)
                d->m_pAttribute.reset();
        std::vector<double> answers;
        double total = 0, cooling = 0, heating = 0;
        answers.push_back(GetRefrigerantCharge(root, &total));
        answers.push_back(total);
        answers.push_back(GetOutdoorActualPowerInput(root, &cooling, &heating));
        answers.push_back(cooling);
        answers.push_back(heating);
        std::vector<BYTE> flags = Flags(0);
        answers.push_back(CheckSystem(root, flags.data(), nullptr));
        CDeviceErrList marks;
        CRevision revision;
        answers.push_back(AutoSelect(root, nullptr, flags.data(), &marks, &revision, nullptr));
        RemoveDeviceErrorInfo(&marks);
        return answers;
    };
    // The comparison is exact, and a NaN would fail it even if both runs gave one.
    EXPECT_EQ(run(true), run(false));
}
