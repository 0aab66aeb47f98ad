// The library's auto selection, system check and height check, end to end on
// one small system of every series of the reference catalogue: the program
// builds and recalculates the system, the library answers from the real
// tables. Expected values come from the catalogue rows and the rules, not
// from earlier runs.
#include "model/ReferenceCatalogue.h"
#include "systems/SystemTestSupport.h"
#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <functional>

#include "calclib/interface/Corvalis.h"
#include "catalogue/CatalogueLookup.h"
#include "catalogue/InDoorSpec.h"
#include "catalogue/OutDoorSpec.h"
#include "catalogue/SeriesMixedSpecList.h"
#include "model/DeviceAttribute.h"
#include "model/DeviceTotalStatus.h"
#include "model/IndoorAttribute.h"
#include "model/OutdoorAttribute.h"
#include "systems/DesignCondition.h"
#include "systems/DeviceErr.h"
#include "systems/HeightCondition.h"
#include "systems/Revision.h"

namespace {

CParentDevice* Parent(CDevice* d) { return dynamic_cast<CParentDevice*>(d); }

const COutDoorSpec* OutdoorRecord(CSystem* s)
{
    CDeviceSpec* spec = s->GetRoot()->GetSpec();
    return spec && spec->GetSpecKind() == kSpecOutdoor ? static_cast<const COutDoorSpec*>(spec) : nullptr;
}
const CInDoorSpec* IndoorRecord(CDevice* d)
{
    CDeviceSpec* spec = d->GetSpec();
    return spec && spec->GetSpecKind() == kSpecIndoor ? static_cast<const CInDoorSpec*>(spec) : nullptr;
}

// Every device below the start, depth first in branch order.
void Walk(CDevice* d, const std::function<void(CDevice*)>& visit)
{
    visit(d);
    if (CParentDevice* p = Parent(d))
        for (int i = 0; i < p->ChildCount(); ++i)
            Walk(p->ChildAt(i), visit);
}
std::vector<CDevice*> Units(CSystem* s)
{
    std::vector<CDevice*> out;
    Walk(s->GetRoot(), [&out](CDevice* d) {
        if (d->GetDeviceType() == kDeviceTypeIndoor)
            out.push_back(d);
    });
    return out;
}

std::string Failed(const BYTE* flags, int count)
{
    std::string out;
    for (int i = 0; i < count; ++i)
        if (!flags[i] && (count != kCheckResultFlagCount || i < 35 || i > 39))
            out += ' ' + std::to_string(i);
    return out;
}
int HeaderLimit(const BYTE* flags)
{
    int v = 0;
    std::memcpy(&v, flags + 36, sizeof v);
    return v;
}

constexpr double kMainLength = 10.0;
constexpr double kBranchLength = 5.0;
constexpr double kFurthestLength = 15.0;

// One system of a series: how it is built and which rule a broken copy fails.
struct SeriesCase {
    const char* type;
    const char* outdoor;
    std::vector<const char*> indoors;
    // Units placed by the program's automatic piping; else hung by hand below
    // the outdoor unit (on a joint or branch box when one is named).
    bool autoPipe;
    int hub = 0; // item kind of the device between outdoor and units, 0 none
    const char* hubModel = "";
    std::function<void(CSystem*)> breakIt;
    int brokenByte;
};

class SeriesEndToEnd : public ReferenceCatalogueTest {
protected:
    void SetUp() override
    {
        ReferenceCatalogueTest::SetUp();
        m_ui = std::make_unique<CScriptedUi>();
    }
    void TearDown() override
    {
        m_ui.reset();
        ReferenceCatalogueTest::TearDown();
    }

    // A device of the item kind hung at branch i of the parent, as the
    // program's drop does it.
    CDevice* Hang(CDevice* parent, int i, int itemKind, const char* model)
    {
        return HangDevice(parent, i, itemKind, QString::fromLatin1(model));
    }

    // Builds the system; the main pipe is 10 m, every other pipe 5 m, and the
    // last unit's 15 m, so that it alone ends the furthest path.
    CSystem* Build(const SeriesCase& c)
    {
        CSystem* s = AddSystem(c.type, c.outdoor);
        // The add command gives the series that take one their network flag.
        if (s->GetNetworkFlag() < 0)
            s->SetNetworkFlag(1);
        if (c.autoPipe) {
            for (const char* m : c.indoors)
                BoxUnit(s, m);
            int index = 0;
            s->GetRoot()->AutoPipe(s->GetIndoorBox(), index);
        } else {
            CDevice* at = s->GetRoot();
            if (c.hub)
                at = Hang(at, 0, c.hub, c.hubModel);
            for (size_t i = 0; i < c.indoors.size(); ++i)
                Hang(at, int(i), 12, c.indoors[i]);
        }
        Walk(s->GetRoot(), [](CDevice* d) {
            CDeviceAttribute* a = d->GetAttribute();
            if (a && d->GetDeviceType() != kDeviceTypeCap)
                a->m_dPipeLength = kBranchLength;
        });
        s->GetRoot()->GetAttribute()->m_dPipeLength = kMainLength;
        Units(s).back()->GetAttribute()->m_dPipeLength = kFurthestLength;
        return s;
    }

    const CSeriesMixedSpecList* Mix(CSystem* s)
    {
        return s->IsNWithBranchBoxes() ? s_app->GetSeriesMixedSpecList() : nullptr;
    }

    // The program's recalculation, with a view to report to.
    // The program's recalculation, with a view to report to; the error
    // messages it showed.
    QStringList Recalculate(CSystem* s)
    {
        systest::RecordingView view(m_doc.get());
        s->AttachView(&view);
        m_ui->messages.clear();
        s->Recalculate(nullptr, 1);
        s->AttachView(nullptr);
        QStringList errors;
        for (const auto& m : m_ui->messages)
            if ((m.style & kMbIconMask) == kMbIconError)
                errors << m.text;
        return errors;
    }
    int AutoSelectFlags(CSystem* s, BYTE* flags)
    {
        std::fill(flags, flags + kCheckResultFlagCount, BYTE(1));
        s->GetTotals().Reset();
        s->GetRoot()->AddToTotalStatus(s->GetTotals());
        std::vector<std::unique_ptr<CDeviceErr>> marks;
        const int r = AutoSelect(s->GetRoot(), nullptr, flags, &marks, &s->GetRevision(), Mix(s));
        RemoveDeviceErrorInfo(&marks);
        return r;
    }
    int CheckFlags(CSystem* s, BYTE* flags)
    {
        std::fill(flags, flags + kCheckResultFlagCount, BYTE(1));
        return CheckSystem(s->GetRoot(), flags, Mix(s));
    }

    std::unique_ptr<CScriptedUi> m_ui;
};

void LongMain(CSystem* s, double length) { s->GetRoot()->GetAttribute()->m_dPipeLength = length; }
void LongLast(CSystem* s, double length) { Units(s).back()->GetAttribute()->m_dPipeLength = length; }

// Limits below are those of the reference catalogue rows (csvdata.csv) of
// the outdoor models named.
const std::vector<SeriesCase>& Cases()
{
    static const std::vector<SeriesCase> cases = {
        // total pipe length 1000 m
        {"K", "TAVK-P200YHM-A", {"ROLA-P40DGQ-N", "ROLA-P50DGQ-N", "ROLA-P63DGQ-N"}, true, 0, "",
            [](CSystem* s) { LongMain(s, 1001.0); }, 0},
        // 40 m after the DV controller
        {"Q3", "TAVQ-P200YGM-A", {"ROLA-P40DGQ-N", "ROLA-P50DGQ-N", "ROLA-P63DGQ-N"}, true, 0, "",
            [](CSystem* s) { LongLast(s, 40.5); }, 10},
        // furthest actual 120 m
        {"N", "TAVN-P140YHM", {"ROLA-P40DGQ-N", "ROLA-P50DGQ-N"}, true, 0, "", [](CSystem* s) { LongMain(s, 111.0); },
            6},
        // total pipe length 500 m
        {"WK", "TAWK-P200YLM-A", {"ROLA-P40DGQ-N", "ROLA-P50DGQ-N", "ROLA-P63DGQ-N"}, true, 0, "",
            [](CSystem* s) { LongMain(s, 501.0); }, 0},
        // cooling inlet water 10..45 degrees
        {"WQ3", "TAWQ-P200YLM-A", {"ROLA-P40DGQ-N", "ROLA-P50DGQ-N", "ROLA-P63DGQ-N"}, true, 0, "",
            [](CSystem* s) { s->GetProject()->GetDesignCondition()->m_coolInletWater = 46.0; }, 14},
        // 40 m after the first joint
        {"ZV", "TAZV-RP200YHM-ZUD-A", {"ROLA-P40DGQ-N", "ROLA-P50DGQ-N", "ROLA-P63DGQ-N"}, true, 0, "",
            [](CSystem* s) { LongLast(s, 45.5); }, 8},
        // 110 m from the outdoor unit to the DV controller
        {"ZVQ3", "TAZQ-RP200YGM-ZUD-A", {"ROLA-P40DGQ-N", "ROLA-P50DGQ-N", "ROLA-P63DGQ-N"}, true, 0, "",
            [](CSystem* s) { LongMain(s, 110.5); }, 12},
        // 40 m after the hybrid controller
        {"HVN", "TAVH-P200YNM-A", {"RONH-P40DKT-H", "RONH-P50DKT-H", "RONH-P63DKT-H"}, true, 0, "",
            [](CSystem* s) { LongLast(s, 40.5); }, 10},
        // multi connection, each unit on a place of the outdoor unit's own
        // as the windows build it: total pipe length 115 m (the main pipe
        // does not count): 5 + 110.5 m
        {"DLV", "TAVM-P50VHA-T", {"ROLA-P25VKA-E", "ROLA-P35VKA-E"}, false, 0, "",
            [](CSystem* s) { LongLast(s, 110.5); }, 0},
        // units on a branch box: furthest equivalent 80 m
        {"DLV", "TAVM-P50VHA", {"ROLA-P25VKA-E", "ROLA-P35VKA-E"}, false, 48, "KAX-MK20",
            [](CSystem* s) { LongLast(s, 71.0); }, 7},
        // at most 10 bends on the main pipe
        {"GUHU", "GUZ-GE35VA", {"ROKA-P35VGA"}, false, 0, "",
            [](CSystem* s) { s->GetRoot()->GetAttribute()->m_nBends = 11; }, 24},
        // total pipe length 100 m
        {"TU", "TAZL-ZRP71VKA", {"ROLA-P71VKM"}, false, 0, "", [](CSystem* s) { LongMain(s, 100.5); }, 0},
        // total pipe length 120 m
        {"LH", "QDHN-P250VM-E", {"QDCC-P250VM-E"}, false, 0, "", [](CSystem* s) { LongMain(s, 120.5); }, 0},
        {"LF", "LFD-P250VM-E(K)", {"LFI-P250VM-E"}, false, 0, "", [](CSystem* s) { LongMain(s, 120.5); }, 0},
        // total pipe length 300 m
        {"DOA", "TADK-P200YHM-ZRNP-C", {"ROXD-P200DOAS-K"}, false, 0, "", [](CSystem* s) { LongMain(s, 300.5); }, 0},
    };
    return cases;
}

} // namespace

bool Is(const SeriesCase& c, const char* type) { return std::strcmp(c.type, type) == 0; }

// The pipe sizes: the main pipe as the outdoor record gives it, units on a
// branching device as their own record gives them.
void ExpectPipeSizes(const SeriesCase& c, CSystem* s, const COutDoorSpec* od)
{
    const CDeviceAttribute* main = s->GetRoot()->GetAttribute();
    const bool multiSplit = Is(c, "GUHU") || Is(c, "TU") || Is(c, "DLV");
    // The heat-pump lines size their liquid pipe by the branch table and the
    // packaged lines by the main pipe's length.
    if (!Is(c, "K") && !Is(c, "WK") && !Is(c, "LH") && !Is(c, "LF") && !(multiSplit && od->m_dlvFlag == 0)) {
        EXPECT_DOUBLE_EQ(main->m_dLiquidSize, od->m_liquid1);
    }
    // A multi unit's units run their own pipes: its main pipe is not used.
    if (!(multiSplit && od->m_dlvFlag == 0)) {
        EXPECT_DOUBLE_EQ(main->m_dGasSize, od->m_gas1);
    }
    const bool replacement = Is(c, "ZV") || Is(c, "ZVQ3");
    for (CDevice* u : Units(s)) {
        const CInDoorSpec* rec = IndoorRecord(u);
        ASSERT_NE(rec, nullptr);
        if (u->GetParent() == s->GetRoot()) {
            // Straight on the outdoor unit: the smaller of the two records' sizes.
            if (!Is(c, "DLV") && multiSplit) {
                EXPECT_DOUBLE_EQ(main->m_dLiquidSize, std::min(od->m_liquid1, rec->m_liquidDiameter));
                EXPECT_DOUBLE_EQ(main->m_dGasSize, std::min(od->m_gas1, rec->m_gasDiameter));
            }
            continue;
        }
        EXPECT_DOUBLE_EQ(u->GetAttribute()->m_dLiquidSize, replacement ? rec->m_values54[0] : rec->m_liquidDiameter);
        EXPECT_DOUBLE_EQ(u->GetAttribute()->m_dGasSize, replacement ? rec->m_values54[1] : rec->m_gasDiameter);
    }
    // Multi-split joints are fixed parts without a model of their own.
    if (!multiSplit)
        Walk(s->GetRoot(), [](CDevice* d) {
            if (d->GetDeviceType() == kDeviceTypeJoint || d->GetDeviceType() == kDeviceTypeHeader) {
                EXPECT_FALSE(d->GetAttribute()->GetModelName().isEmpty());
            }
        });
}

// The capacities and the correction record, from the combination tables and
// the correction formulas. Design conditions are the defaults: cooling 19
// degrees indoor wet bulb and 35 outdoor dry bulb, heating 20 indoor dry bulb
// and 6 outdoor wet bulb, the rated point of the temperature tables.
void ExpectCapacities(const SeriesCase& c, CSystem* s, const COutDoorSpec* od)
{
    const CRevision& rev = s->GetRevision();
    const double tempCool = rev.m_stored[2], tempHeat = rev.m_stored[3];
    const double pipeCool = rev.m_stored[4], pipeHeat = rev.m_stored[5];
    const std::vector<CDevice*> units = Units(s);
    // Equivalent length of the main pipe: R = 10 m without bends.
    const double R = kMainLength;
    const double heatPipe = 5.153e-8 * R * R - 0.0006059 * R + 1.003;
    if (Is(c, "GUHU")) {
        // ROKA-P35VGA on GUZ-GE35VA: rated 3.5 / 4.0 kW.
        EXPECT_NEAR(pipeCool, (105 - R) * 0.01, 1e-12);
        EXPECT_NEAR(pipeHeat, heatPipe, 1e-12);
        EXPECT_NEAR(units[0]->GetAttribute()->m_dCoolingCapacity, 3.5 * tempCool * pipeCool, 1e-9);
        EXPECT_NEAR(units[0]->GetAttribute()->m_dHeatingCapacity, 4.0 * tempHeat * pipeHeat, 1e-9);
    } else if (Is(c, "TU")) {
        // Class 71; ROLA-P71VKM on TAZL-ZRP71VKA: rated 7.1 / 8.0 kW.
        EXPECT_NEAR(pipeCool, 1e-6 * R * R - 0.002504 * R + 1.013, 1e-12);
        EXPECT_NEAR(pipeHeat, heatPipe, 1e-12);
        EXPECT_NEAR(units[0]->GetAttribute()->m_dCoolingCapacity, 7.1 * tempCool * pipeCool, 1e-9);
        EXPECT_NEAR(units[0]->GetAttribute()->m_dHeatingCapacity, 8.0 * tempHeat * pipeHeat, 1e-9);
    } else if (Is(c, "DLV") && od->m_dlvFlag == 0) {
        // Multi row of TAVM-P50VHA-T for codes 25 and 35: 2.12 / 2.55 and
        // 2.98 / 3.57 kW. Cooling temperature factor at 35 / 19: 1.0009.
        EXPECT_NEAR(tempCool, 1.0009, 1e-12);
        // Each unit's own length to the outdoor unit: in a multi connection
        // every pipe runs to the outdoor unit on its own, the main pipe is
        // not used, so the unit's own pipe.
        const double l25 = kBranchLength, l35 = kFurthestLength;
        // (at 5 m the size-25 curve gives 1.000025: a pipe adds nothing, 1.0)
        const double pf25 = std::min(1.0, 1e-6 * l25 * l25 * l25 - 8e-5 * l25 * l25 - 0.0015 * l25 + 1.0094);
        const double pf35 = 4e-7 * l35 * l35 * l35 - 9e-6 * l35 * l35 - 0.0029 * l35 + 1.0143;
        const double hf25 = -4.6e-10 * l25 * l25 * l25 + 1.408e-7 * l25 * l25 - 0.0006106 * l25 + 1.003;
        const double hf35 = -4.6e-10 * l35 * l35 * l35 + 1.408e-7 * l35 * l35 - 0.0006106 * l35 + 1.003;
        EXPECT_NEAR(units[0]->GetAttribute()->m_dCoolingCapacity, 2.12 * tempCool * pf25, 1e-9);
        EXPECT_NEAR(units[1]->GetAttribute()->m_dCoolingCapacity, 2.98 * tempCool * pf35, 1e-9);
        EXPECT_NEAR(units[0]->GetAttribute()->m_dHeatingCapacity, 2.55 * tempHeat * hf25, 1e-9);
        EXPECT_NEAR(units[1]->GetAttribute()->m_dHeatingCapacity, 3.57 * tempHeat * hf35, 1e-9);
    } else if (Is(c, "DLV")) {
        // Tenzaro row of TAVM-P50VHA for codes 25 and 35: 2.12 / 2.98 kW
        // cooling; one pipe factor for the system.
        EXPECT_NEAR(units[0]->GetAttribute()->m_dCoolingCapacity, 2.12 * tempCool * pipeCool, 1e-9);
        EXPECT_NEAR(units[1]->GetAttribute()->m_dCoolingCapacity, 2.98 * tempCool * pipeCool, 1e-9);
        EXPECT_NEAR(pipeHeat, std::min(1.0, 1.0041 - 0.0006 * (kMainLength + kFurthestLength)), 1e-12);
    } else if (Is(c, "LF")) {
        // Never corrected: the rated capacities, marked as uncorrected.
        const CInDoorSpec* rec = IndoorRecord(units[0]);
        EXPECT_DOUBLE_EQ(units[0]->GetAttribute()->m_dCoolingCapacity, rec->m_ratedValues[0]);
        EXPECT_DOUBLE_EQ(units[0]->GetAttribute()->m_dHeatingCapacity, rec->m_ratedValues[2]);
        EXPECT_EQ(units[0]->m_dwCalcFlags, 1u);
        EXPECT_EQ(s->GetRoot()->m_dwCalcFlags, 1u);
    } else if (!Is(c, "DOA") && !Is(c, "LH")) {
        // Rated point and a connection below the outdoor code: factors 1.
        EXPECT_DOUBLE_EQ(tempCool, 1.0);
        EXPECT_DOUBLE_EQ(tempHeat, 1.0);
        EXPECT_DOUBLE_EQ(rev.m_stored[0], 1.0);
        EXPECT_DOUBLE_EQ(rev.m_stored[1], 1.0);
        EXPECT_GT(pipeCool, 0.0);
        EXPECT_LE(pipeCool, 1.0);
    }
    for (CDevice* u : units) {
        const CDeviceAttribute* a = u->GetAttribute();
        EXPECT_GT(a->m_dCoolingCapacity, 0.0) << a->GetModelName().toStdString();
        EXPECT_GT(a->m_dSensibleCapacity, 0.0) << a->GetModelName().toStdString();
        EXPECT_LE(a->m_dSensibleCapacity, a->m_dCoolingCapacity + 1e-9);
        if (!od->m_coolingOnly) {
            EXPECT_GT(a->m_dHeatingCapacity, 0.0) << a->GetModelName().toStdString();
        }
        if (!Is(c, "LF")) {
            EXPECT_EQ(u->m_dwCalcFlags, 0u) << a->GetModelName().toStdString();
        }
    }
}

// A sound system passes every rule from the program's recalculation and
// check, gets its pipes sized, its capacities corrected and its furthest unit
// marked; a broken copy fails the one rule that was broken.
TEST_F(SeriesEndToEnd, EverySeriesPassesAndFailsItsRules)
{
    for (const SeriesCase& c : Cases()) {
        SCOPED_TRACE(std::string(c.type) + " " + c.outdoor);
        CSystem* s = Build(c);
        const COutDoorSpec* od = OutdoorRecord(s);
        ASSERT_NE(od, nullptr);
        const std::vector<CDevice*> units = Units(s);
        ASSERT_EQ(units.size(), c.indoors.size());

        EXPECT_EQ(Recalculate(s), QStringList());
        EXPECT_EQ(s->GetRoot()->GetAttribute()->GetModelName(), QString::fromLatin1(c.outdoor));
        ExpectPipeSizes(c, s, od);
        ExpectCapacities(c, s, od);
        // The last unit alone ends the furthest path; GUHU systems get no marks.
        for (CDevice* u : units)
            EXPECT_EQ(u->GetErrorText(),
                u == units.back() && !Is(c, "GUHU") ? QStringLiteral("Furthest Actual Equivalent") : QString());

        BYTE flags[kCheckResultFlagCount];
        EXPECT_EQ(AutoSelectFlags(s, flags), 0);
        EXPECT_EQ(Failed(flags, kCheckResultFlagCount), "");
        EXPECT_EQ(HeaderLimit(flags), 0);
        EXPECT_EQ(CheckFlags(s, flags), 0);
        EXPECT_EQ(Failed(flags, kCheckResultFlagCount), "");

        BYTE height[kHeightResultFlagCount];
        CHeightCondition& h = s->GetHeightCondition();
        h.m_outdoor = 10.0;
        h.m_indoorHighest = 3.0;
        h.m_indoorLowest = 0.0;
        h.m_controllerMain = 3.0;
        h.m_controllerSub = 3.0;
        EXPECT_EQ(CheckHeightLimitation(s->GetRoot(), &h, height, s_app->GetSeriesMixedSpecList()), 0);
        EXPECT_EQ(Failed(height, kHeightResultFlagCount), "");
        // 60 m above the lowest unit is beyond every standard up limit of
        // the catalogue (50 m at most).
        h.m_outdoor = 60.0;
        EXPECT_EQ(CheckHeightLimitation(s->GetRoot(), &h, height, s_app->GetSeriesMixedSpecList()), 1);
        EXPECT_TRUE(height[1] == 0 || height[7] == 0) << Failed(height, kHeightResultFlagCount);

        c.breakIt(s);
        EXPECT_EQ(Recalculate(s).size(), 1);
        EXPECT_EQ(AutoSelectFlags(s, flags), 1);
        EXPECT_EQ(flags[c.brokenByte], 0) << Failed(flags, kCheckResultFlagCount);
        EXPECT_EQ(CheckFlags(s, flags), 2);
        EXPECT_EQ(flags[c.brokenByte], 0) << Failed(flags, kCheckResultFlagCount);
    }
}

// The oil-balance pipe of a two-module unit is sized by the catalogue, not
// limited by it: a 12 m pipe (longer than its 9.52 mm size) passes.
TEST_F(SeriesEndToEnd, OilBalancePipeIsNoLengthLimit)
{
    CSystem* s
        = Build({"K", "TAVK-P600YHM-A", {"ROLA-P100DGQ-N", "ROLA-P125DGQ-N", "ROLA-P125DGQ-N"}, true, 0, "", {}, 0});
    auto* outdoor = static_cast<COutDoorAttribute*>(s->GetRoot()->GetAttribute());
    outdoor->m_dOilBalanceLength = 12.0;
    outdoor->m_nOilBalanceBends = 4;
    BYTE flags[kCheckResultFlagCount];
    EXPECT_EQ(AutoSelectFlags(s, flags), 0);
    EXPECT_EQ(Failed(flags, kCheckResultFlagCount), "");
    EXPECT_EQ(CheckFlags(s, flags), 0);
    EXPECT_EQ(Failed(flags, kCheckResultFlagCount), "");
}

// Units on a branch box: the heights of box and units against the record's
// box limits (50 m outdoor unit to box, 15 m box to unit).
TEST_F(SeriesEndToEnd, BranchBoxHeightLimits)
{
    CSystem* s = Build({"DLV", "TAVM-P50VHA", {"ROLA-P25VKA-E", "ROLA-P35VKA-E"}, false, 48, "KAX-MK20", {}, 0});
    CHeightCondition& h = s->GetHeightCondition();
    BYTE flags[kHeightResultFlagCount];
    struct {
        double outdoor, highest, lowest, box;
        const char* failed;
    } cases[] = {
        {40.0, 0.0, 0.0, -10.0, ""}, // box 50 m below the outdoor unit
        {40.0, 0.0, 0.0, -10.5, " 5"}, // 50.5 m
        {40.0, 15.0, 0.0, 0.0, ""}, // highest unit 15 m above the box
        {40.0, 15.5, 0.5, 0.0, " 6"}, // 15.5 m
        {40.0, 0.0, 0.0, 15.5, " 6"}, // lowest unit 15.5 m below the box
    };
    for (const auto& c : cases) {
        h.m_outdoor = c.outdoor;
        h.m_indoorHighest = c.highest;
        h.m_indoorLowest = c.lowest;
        h.m_controllerMain = c.box;
        CheckHeightLimitation(s->GetRoot(), &h, flags, s_app->GetSeriesMixedSpecList());
        EXPECT_EQ(Failed(flags, kHeightResultFlagCount), c.failed) << c.box << " " << c.highest;
    }
}

// The system summary that the auto selection leaves in the totals, with the
// values of the catalogue rows worked out by hand: outdoor -10 m- joint or
// box -5 m- first unit, -15 m- second unit.
struct SummaryCase {
    const char* type;
    const char* outdoor;
    int hub;
    const char* hubModel;
    const char* units[2];
    int boxes;
    double main;
    double pipeSum, furthest, furthestTotal, ratio, allowed, capacityLimit, distribution, branches, combined;
};

TEST_F(SeriesEndToEnd, SystemSummaryAfterAutoSelect)
{
    const SummaryCase cases[] = {
        // K, TAVK-P200YHM-A: total limit 1000 m (column 26), largest total
        // code 260 (column 25); codes 40 + 50 on 200.
        {"K", "TAVK-P200YHM-A", 7, "", {"ROLA-P40DGQ-N", "ROLA-P50DGQ-N"}, 0, 10.0, 30.0, 15.0, 25.0, 90.0 / 200.0,
            1000.0, 260.0, 0.0, 0.0, 0.0},
        // Q3 on refrigerant 3, TAVQ-P200YGM-A with a 100 m main pipe: the
        // restrict-pipe total rows (300 m at 110, 500 m at 90) give
        // 500 + (300 - 500) x (100 - 90) / (110 - 90) = 400 m allowed; the
        // largest total code is 300 (column 25).
        {"Q3", "TAVQ-P200YGM-A", -1, "BQD-P4V-GA", {"ROLA-P40DGQ-N", "ROLA-P50DGQ-N"}, 0, 100.0, 120.0, 15.0, 115.0,
            90.0 / 200.0, 400.0, 300.0, 0.0, 0.0, 0.0},
        // N on one branch box, TAVN-P100VHM: the series-mix row for one box
        // gives 5 + 5 units, 150 m total, 95 + 55 m combined, 5 ports; the
        // record's largest total code is 130; codes 25 + 35 on 100.
        {"N", "TAVN-P100VHM", 48, "KAX-MK20", {"ROLA-P25VKA-E", "ROLA-P35VKA-E"}, 1, 10.0, 30.0, 15.0, 25.0, 60.0 / 100.0,
            150.0, 130.0, 5.0, 10.0, 150.0},
    };
    for (const SummaryCase& c : cases) {
        SCOPED_TRACE(c.type);
        CSystem* s = AddSystem(c.type, c.outdoor);
        // A hub of kind -1 takes the kind of its model's record.
        const int hubKind = c.hub >= 0 ? c.hub : GetItemKindOfModel(QString::fromLatin1(c.hubModel));
        CDevice* hub = Hang(s->GetRoot(), 0, hubKind, c.hubModel);
        ASSERT_NE(hub, nullptr);
        CDevice* a = Hang(hub, 0, 12, c.units[0]);
        CDevice* b = Hang(hub, 1, 12, c.units[1]);
        s->GetRoot()->GetAttribute()->m_dPipeLength = c.main;
        hub->GetAttribute()->m_dPipeLength = 0.0;
        a->GetAttribute()->m_dPipeLength = 5.0;
        b->GetAttribute()->m_dPipeLength = 15.0;
        EXPECT_EQ(Recalculate(s), QStringList());
        BYTE flags[kCheckResultFlagCount];
        EXPECT_EQ(AutoSelectFlags(s, flags), 0);
        EXPECT_EQ(Failed(flags, kCheckResultFlagCount), "");

        const CDeviceTotalStatus& t = s->GetTotals();
        EXPECT_EQ(t.m_nBranchBoxes, c.boxes);
        EXPECT_EQ(t.m_nIndoorCount, 2);
        EXPECT_DOUBLE_EQ(t.m_dPipeLengthSum, c.pipeSum);
        EXPECT_DOUBLE_EQ(t.m_dFurthestActual, c.furthest);
        EXPECT_DOUBLE_EQ(t.m_dFurthestEquivalent, c.furthest); // no bends
        EXPECT_DOUBLE_EQ(t.m_dFurthestActualTotal, c.furthestTotal);
        EXPECT_DOUBLE_EQ(t.m_dFurthestEquivalentTotal, c.furthestTotal); // no bends
        EXPECT_DOUBLE_EQ(t.m_dConnectionRatio, c.ratio);
        EXPECT_DOUBLE_EQ(t.m_dAllowedPipeLength, c.allowed);
        EXPECT_DOUBLE_EQ(t.m_dCapacityLimit, c.capacityLimit);
        EXPECT_DOUBLE_EQ(t.m_dDistributionLimit, c.distribution);
        EXPECT_DOUBLE_EQ(t.m_dBranchCount, c.branches);
        EXPECT_DOUBLE_EQ(t.m_dCombinedLengthLimit, c.combined);
        // Nothing writes the reference or the spare slots.
        EXPECT_EQ(t.m_dReference, -1.0);
        for (double spare : t.m_dSpare)
            EXPECT_EQ(spare, 0.0);
    }
}

// The piping factors of a K system come from the cooling (i.csv) and the
// heating (j.csv) rows of TAVK-P200YHM-A at grid 200 (two ROLA-P100DGQ-N,
// codes 100 + 100): a x E^2 + b x E + c at the furthest equivalent run E
// from the outdoor unit (main pipe + 15 m to the far unit, no bends).
//   E = 50, rows 7.5..100: cooling -2.9025e-6 x 2500 - 0.0006421769 x 50
//     + 1.004979592 = 0.965614497; heating -1.29e-6 x 2500
//     - 0.0002854119 x 50 + 1.002213152 = 0.984717557.
//   E = 150, rows 100..220: cooling -0.0012226757 x 150 + 1.034004535
//     = 0.850603180; heating -0.0005434114 x 150 + 1.015113127
//     = 0.933601417.
TEST_F(SeriesEndToEnd, KSystemPipingFactorsFromTheCoolingAndTheHeatingRows)
{
    const struct {
        double main, cool, heat;
    } cases[] = {{35.0, 0.965614497, 0.984717557}, {135.0, 0.85060318, 0.933601417}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.main);
        CSystem* s = AddSystem("K", "TAVK-P200YHM-A");
        CDevice* joint = Hang(s->GetRoot(), 0, 7, "");
        CDevice* a = Hang(joint, 0, 12, "ROLA-P100DGQ-N");
        CDevice* b = Hang(joint, 1, 12, "ROLA-P100DGQ-N");
        s->GetRoot()->GetAttribute()->m_dPipeLength = c.main;
        joint->GetAttribute()->m_dPipeLength = 0.0;
        a->GetAttribute()->m_dPipeLength = 5.0;
        b->GetAttribute()->m_dPipeLength = 15.0;
        EXPECT_EQ(Recalculate(s), QStringList());
        EXPECT_DOUBLE_EQ(s->GetTotals().m_dFurthestEquivalentTotal, c.main + 15.0);
        const CRevision& rev = s->GetRevision();
        EXPECT_NEAR(rev.m_stored[4], c.cool, 1e-9);
        EXPECT_NEAR(rev.m_stored[5], c.heat, 1e-9);
    }
}

// The capacity at the design temperatures in force, from the shipped tables
// of TAVK-P200YHM-A (TAVQ-P200YGM-A has the same rows), rated 22.4 kW
// cooling and 25.0 kW heating, with ROLA-P50DJQ-N (5.6 / 6.3 kW),
// ROLB-P63DWFT-N (7.1 / 8.0) and ROLA-P50DJQ-N: codes 163 below 200, so
// connection factors 1; every pipe shorter than the pipe tables' first run
// (7.5 m), so pipe factors 1.
//   cooling, a.csv at wet bulb 19 / 22 / 17:
//     35 degrees 1.0 / 1.036 / 0.94, 40: 0.94 / 0.976 / 0.916,
//     43: 0.904 / 0.94 / 0.88;
//   heating, b.csv at dry bulb 20 / 15 and k.csv:
//     wet bulb 6: 1.0 / 1.06, K (0.93 + 0.98) / 2 = 0.955;
//     0: 0.93 / 0.9858, K 0.88; -5: 0.86 / 0.9116, K 0.9.
// The outdoor unit is worked at the rating's indoor air (19 / 20) and the
// outdoor temperature in force; each unit at its own or the displayed indoor
// air and the same outdoor temperature, its heating times K.
struct DesignUnit {
    const char* model;
    double ratedCool, ratedHeat;
    double coolWb, heatDb; // the unit's own indoor air
};
const DesignUnit kUnitA{"ROLA-P50DJQ-N", 5.6, 6.3, 22.0, 15.0};
const DesignUnit kUnitB{"ROLB-P63DWFT-N", 7.1, 8.0, 19.0, 20.0};
const DesignUnit kUnitC{"ROLA-P50DJQ-N", 5.6, 6.3, 17.0, 20.0};

// The outdoor unit's available capacity (the check box panel's and the
// reports' value) is the outdoor unit's own, in every series; the sum of its
// units' catalogue ratings is not what it gives. Displayed conditions 35 / 19
// degrees cooling, 6 wet bulb / 20 dry bulb heating, every pipe 0 m (pipe
// factors 1.0), by hand:
// - DLV TAVM-P50VHA-T, two P25 on its own places: combination row 25+25 of
//   dlvmulcc.csv 2.5 + 2.5 / 3 + 3 kW; cooling factor at 35 / 19 halfway
//   between 1.4379 - 0.0132 x 35 = 0.9759 and 1.4879 - 0.462 = 1.0259:
//   1.0009; heating at 6 / 20: 0.0252 x 6 + 0.8514 = 1.0026.
// - TU TAZL-ZRP100VKA (11.2 / 12.5 kW) on a twin distribution pipe with two
//   P50 (their ratings sum to 11.2 / 12.6): curve kinds 2 and 3 give the
//   same 1.0009 and 1.0026, the units share the whole.
// - GUHU GUZ-GE25VA with ROLA-P25VGA (the pair 2.5 / 3.2 kW, the unit alone
//   2.8 / 3.2): cooling halfway between 1.4643 - 0.0139 x 35 = 0.9778 and
//   1.5089 - 0.0136 x 35 = 1.0329: 1.00535; heating 0.8477 + 0.0249 x 6 =
//   0.9971.
// - LH QDHN-P250VM-E: 28 kW at the rating's 19 / 35 degrees, factor 1.0;
//   heating is not corrected: 31.5 kW.
// - DOA TADK-P200YHM-ZRNP-C, supply air 18 / 22 degrees: cooling
//   -0.00896 x 35^2 + 0.86016 x 35 + 3.77216 = 22.90176; heating
//   0.005 x 7^2 + 0.3 x 7 + 21.25 = 23.595 times the factor at wet bulb 6
//   (halfway between 0.93 at 5 and 0.98 at 7) 0.955 = 22.533225.
TEST_F(SeriesEndToEnd, OutdoorAvailableCapacityIsTheOutdoorUnitsOwn)
{
    const struct {
        const char* type;
        const char* outdoor;
        int hub;
        const char* hubModel;
        std::vector<const char*> units;
        double cooling, heating;
    } cases[] = {
        {"DLV", "TAVM-P50VHA-T", 0, "", {"ROLA-P25VKA-E", "ROLA-P25VKA-E"}, 5.0 * 1.0009, 6.0 * 1.0026},
        {"TU", "TAZL-ZRP100VKA", 49, "BQT-D2-S", {"ROLA-P50VKM", "ROLA-P50VKM"}, 11.2 * 1.0009, 12.5 * 1.0026},
        {"GUHU", "GUZ-GE25VA", 0, "", {"ROLA-P25VGA"}, 2.5 * 1.00535, 3.2 * 0.9971},
        {"LH", "QDHN-P250VM-E", 0, "", {"QDCC-P250VM-E"}, 28.0, 31.5},
        {"DOA", "TADK-P200YHM-ZRNP-C", 0, "", {"ROXD-P200DOAS-K"}, 22.90176, 23.595 * 0.955},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        CSystem* s = AddSystem(c.type, c.outdoor);
        if (s->GetNetworkFlag() < 0)
            s->SetNetworkFlag(1);
        CDevice* at = s->GetRoot();
        if (c.hub)
            at = Hang(at, 0, c.hub, c.hubModel);
        // A multi unit has a place for each of its units.
        ASSERT_GE(Parent(at)->ChildCount(), int(c.units.size()));
        for (size_t i = 0; i < c.units.size(); ++i)
            Hang(at, int(i), 12, c.units[i]);
        Walk(s->GetRoot(), [](CDevice* d) {
            if (CDeviceAttribute* a = d->GetAttribute())
                a->m_dPipeLength = 0.0;
        });
        auto* outdoor = static_cast<COutDoorAttribute*>(s->GetRoot()->GetAttribute());
        outdoor->m_nCoolingHumidity = 18;
        outdoor->m_nHeatingHumidity = 22;
        EXPECT_EQ(Recalculate(s), QStringList());
        EXPECT_NEAR(outdoor->m_dCoolingCapacity, c.cooling, 1e-9);
        EXPECT_NEAR(outdoor->m_dHeatingCapacity, c.heating, 1e-9);
    }
}

class DesignCapacity : public SeriesEndToEnd {
protected:
    // The units waiting in the box in this order, piped by the program;
    // every pipe 1 m.
    CSystem* Piped(const char* type, const char* outdoor, const std::vector<DesignUnit>& units)
    {
        CSystem* s = AddSystem(type, outdoor);
        if (s->GetNetworkFlag() < 0)
            s->SetNetworkFlag(1);
        for (const DesignUnit& u : units) {
            CIndoorAttribute* a = BoxUnit(s, u.model)->IndoorAttribute();
            a->m_dIndoorCoolingWetBulb = u.coolWb;
            a->m_dIndoorHeatingDryBulb = u.heatDb;
        }
        int index = 0;
        s->GetRoot()->AutoPipe(s->GetIndoorBox(), index);
        Walk(s->GetRoot(), [](CDevice* d) {
            CDeviceAttribute* a = d->GetAttribute();
            if (a && d->GetDeviceType() != kDeviceTypeCap)
                a->m_dPipeLength = 1.0;
        });
        return s;
    }
    CDesignCondition* Design() { return m_doc->GetCurrentProject()->GetDesignCondition(); }
    static COutDoorAttribute* Outdoor(CSystem* s) { return static_cast<COutDoorAttribute*>(s->GetRoot()->GetAttribute()); }
    // The unit of the list whose own cooling wet bulb is the one given.
    static CDevice* UnitWithWetBulb(CSystem* s, double wb)
    {
        for (CDevice* u : Units(s))
            if (static_cast<CIndoorAttribute*>(u->GetAttribute())->m_dIndoorCoolingWetBulb == wb)
                return u;
        return nullptr;
    }
    // Units A, B and C at their rated capacities times the factors given:
    // cooling a, b, c; heating ha, hb, hc times heatScale.
    static void ExpectUnitCapacities(CSystem* s, const std::array<double, 3>& cool, const std::array<double, 3>& heat,
        double heatScale, double tolerance)
    {
        const DesignUnit* units[] = {&kUnitA, &kUnitB, &kUnitC};
        for (int i = 0; i < 3; ++i) {
            CDevice* d = UnitWithWetBulb(s, units[i]->coolWb);
            ASSERT_NE(d, nullptr);
            EXPECT_NEAR(d->GetAttribute()->m_dCoolingCapacity, units[i]->ratedCool * cool[i], tolerance)
                << units[i]->coolWb;
            EXPECT_NEAR(d->GetAttribute()->m_dHeatingCapacity, units[i]->ratedHeat * heat[i] * heatScale, tolerance)
                << units[i]->coolWb;
        }
    }
};

TEST_F(DesignCapacity, OutdoorAndUnitsFollowTheDesignTemperatures)
{
    struct Case {
        double coolDb, heatWb;
        double outCool, outHeat; // outdoor factors at 19 / 20
        double k;
        double a, b, c;          // units' cooling factors
        double ha, hb, hc;       // units' heating factors
    };
    // Without per-unit design every unit is at the displayed 19 / 20.
    const Case shown[] = {
        {35.0, 6.0, 1.0, 1.0, 0.955, 1.0, 1.0, 1.0, 1.0, 1.0, 1.0},
        {40.0, 0.0, 0.94, 0.93, 0.88, 0.94, 0.94, 0.94, 0.93, 0.93, 0.93},
        {43.0, -5.0, 0.904, 0.86, 0.9, 0.904, 0.904, 0.904, 0.86, 0.86, 0.86},
    };
    // With it each unit is at its own air, the outdoor unit at its own
    // outdoor temperature.
    const Case own[] = {
        {35.0, 6.0, 1.0, 1.0, 0.955, 1.036, 1.0, 0.94, 1.06, 1.0, 1.0},
        {40.0, 0.0, 0.94, 0.93, 0.88, 0.976, 0.94, 0.916, 0.9858, 0.93, 0.93},
        {43.0, -5.0, 0.904, 0.86, 0.9, 0.94, 0.904, 0.88, 0.9116, 0.86, 0.86},
    };
    for (const char* type : {"K", "Q3"}) {
        for (int perUnit : {0, 1}) {
            for (const Case& c : perUnit ? own : shown) {
                SCOPED_TRACE(std::string(type) + " per-unit " + std::to_string(perUnit) + " at " +
                             std::to_string(c.coolDb));
                CSystem* s = Piped(type, std::strcmp(type, "K") == 0 ? "TAVK-P200YHM-A" : "TAVQ-P200YGM-A", {kUnitA, kUnitB, kUnitC});
                Design()->m_perUnitTemperatures = perUnit;
                // The temperatures of the other mode are set far off: they must not count.
                Design()->m_coolOutdoorDb = perUnit ? 30.0 : c.coolDb;
                Design()->m_heatOutdoorWb = perUnit ? 10.0 : c.heatWb;
                Outdoor(s)->m_dCoolingDryBulb = perUnit ? c.coolDb : 30.0;
                Outdoor(s)->m_dHeatingWetBulb = perUnit ? c.heatWb : 10.0;
                EXPECT_EQ(Recalculate(s), QStringList());
                const CRevision& rev = s->GetRevision();
                ASSERT_DOUBLE_EQ(rev.m_stored[4], 1.0); // pipe factors
                ASSERT_DOUBLE_EQ(rev.m_stored[5], 1.0);
                EXPECT_NEAR(rev.m_stored[2], c.outCool, 1e-9);
                EXPECT_NEAR(rev.m_stored[3], c.outHeat, 1e-9);
                EXPECT_NEAR(rev.m_stored[6], c.k, 1e-9);
                EXPECT_NEAR(Outdoor(s)->m_dCoolingCapacity, 22.4 * c.outCool, 1e-9);
                EXPECT_NEAR(Outdoor(s)->m_dHeatingCapacity, 25.0 * c.outHeat * c.k, 1e-9);
                ExpectUnitCapacities(s, {c.a, c.b, c.c}, {c.ha, c.hb, c.hc}, c.k, 1e-9);
            }
        }
    }
}

// Two units trading places leave every capacity as it was, with per-unit
// design at 40 / 0 degrees.
//   K: outdoor 22.4 x 0.94 = 21.056 kW, 25.0 x 0.93 x 0.88 = 20.46 kW.
//   WK, TAWK-P200YLM-A, own inlet water 40 / 10 degrees, water flow 4.6
//   (volume factors 1, l.csv and m.csv): water factors
//   -5e-5 x 40^2 - 0.003 x 40 + 1.135 = 0.935 and
//   -1e-4 x 10^2 + 0.015 x 10 + 0.74 = 0.88; the system's air factors 1:
//   outdoor 22.4 x 0.935 = 20.944 kW, 25.0 x 0.88 = 22.0 kW. Each unit's air
//   factor from its own air: cooling -4e-4 x wb^2 + 0.0402 x wb + 0.3806
//   (22: 1.0714, 19: 1.0, 17: 0.9484), heating -0.008 x db + 1.16
//   (15: 1.04, 20: 1.0). The volume rows' coefficients are rounded (their
//   factor at 4.6 is 1 - 1e-9): compared to 1e-6 kW.
TEST_F(DesignCapacity, SwappingTwoUnitsKeepsEveryCapacity)
{
    struct Case {
        const char* type;
        const char* outdoor;
        double outCool, outHeat;
        double a, b, c, ha, hb, hc; // units' cooling and heating factors
    } cases[] = {
        {"K", "TAVK-P200YHM-A", 22.4 * 0.94, 25.0 * 0.93 * 0.88, 0.976, 0.94, 0.916, 0.9858 * 0.88, 0.93 * 0.88,
            0.93 * 0.88},
        {"WK", "TAWK-P200YLM-A", 22.4 * 0.935, 25.0 * 0.88, 0.935 * 1.0714, 0.935, 0.935 * 0.9484, 0.88 * 1.04, 0.88,
            0.88},
    };
    for (const Case& c : cases) {
        for (bool swapped : {false, true}) {
            SCOPED_TRACE(std::string(c.type) + (swapped ? " swapped" : ""));
            CSystem* s = Piped(c.type, c.outdoor,
                swapped ? std::vector<DesignUnit>{kUnitC, kUnitB, kUnitA} : std::vector<DesignUnit>{kUnitA, kUnitB, kUnitC});
            const double firstWb = static_cast<CIndoorAttribute*>(Units(s).front()->GetAttribute())->m_dIndoorCoolingWetBulb;
            ASSERT_EQ(firstWb, swapped ? kUnitC.coolWb : kUnitA.coolWb);
            Design()->m_perUnitTemperatures = 1;
            COutDoorAttribute* od = Outdoor(s);
            od->m_dCoolingDryBulb = 40.0;
            od->m_dHeatingWetBulb = 0.0;
            od->m_dCoolingInletWater = 40.0;
            od->m_dHeatingInletWater = 10.0;
            // Per module: the record's address count, at least 1.
            const int modules = OutdoorRecord(s)->GetAddressCount();
            od->m_dWaterFlow = 4.6 * std::max(1, modules);
            EXPECT_EQ(Recalculate(s), QStringList());
            ASSERT_DOUBLE_EQ(s->GetRevision().m_stored[4], 1.0);
            ASSERT_DOUBLE_EQ(s->GetRevision().m_stored[5], 1.0);
            EXPECT_NEAR(od->m_dCoolingCapacity, c.outCool, 1e-6);
            EXPECT_NEAR(od->m_dHeatingCapacity, c.outHeat, 1e-6);
            ExpectUnitCapacities(s, {c.a, c.b, c.c}, {c.ha, c.hb, c.hc}, 1.0, 1e-6);
        }
    }
}

// The power input is worked at the temperatures of the capacity: the
// outdoor unit's own 43 / -5 degrees only with per-unit design; switched off,
// the displayed ones, whatever the outdoor unit still stores. Every unit at
// 19 / 20 degrees indoor air. Rated input 5.74 / 6.10 kW (connected code
// 163 below 200: no over-connection factor) times g.csv at wet bulb 19
// (35: 1.0, 40: 1.03, 43: 1.048) and h.csv at dry bulb 20 (6: 1.0,
// 0: 0.928, -5: 0.868).
TEST_F(DesignCapacity, PowerInputAndCapacityAtOneTemperatureSet)
{
    const DesignUnit plainA{"ROLA-P50DJQ-N", 5.6, 6.3, 19.0, 20.0};
    const DesignUnit plainB{"ROLB-P63DWFT-N", 7.1, 8.0, 19.0, 20.0};
    const struct {
        int perUnit;
        double shownCool, shownHeat;
        double capCool, capHeat, inCool, inHeat;
    } cases[] = {
        {1, 35.0, 6.0, 22.4 * 0.904, 25.0 * 0.86 * 0.9, 5.74 * 1.048, 6.10 * 0.868},
        {0, 35.0, 6.0, 22.4, 25.0 * 0.955, 5.74, 6.10},
        {0, 40.0, 0.0, 22.4 * 0.94, 25.0 * 0.93 * 0.88, 5.74 * 1.03, 6.10 * 0.928},
    };
    CSystem* s = Piped("K", "TAVK-P200YHM-A", {plainA, plainB, plainA});
    Outdoor(s)->m_dCoolingDryBulb = 43.0;
    Outdoor(s)->m_dHeatingWetBulb = -5.0;
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.perUnit) + " " + std::to_string(c.shownCool));
        Design()->m_perUnitTemperatures = c.perUnit;
        Design()->m_coolOutdoorDb = c.shownCool;
        Design()->m_heatOutdoorWb = c.shownHeat;
        EXPECT_EQ(Recalculate(s), QStringList());
        EXPECT_NEAR(Outdoor(s)->m_dCoolingCapacity, c.capCool, 1e-9);
        EXPECT_NEAR(Outdoor(s)->m_dHeatingCapacity, c.capHeat, 1e-9);
        double cooling = 0.0, heating = 0.0;
        EXPECT_EQ(GetOutdoorActualPowerInput(s->GetRoot(), &cooling, &heating), 0);
        EXPECT_NEAR(cooling, c.inCool, 1e-9);
        EXPECT_NEAR(heating, c.inHeat, 1e-9);
    }
}

// A close-control system, QDHN-P250VM-E with QDCC-P250VM-E (28 kW), rows of
// a.csv under QDCC-P250VM-ETAVK-P250YHM-A: wet bulb 19 at 40 / 43 degrees
// 0.925 / 0.88, wet bulb 22 at 40: 0.9475. Without per-unit design system
// and unit are at the displayed indoor air; with it both are at the unit's
// own air (the system is that one set: one capacity, whatever the hidden
// displayed 16 degrees); both at the outdoor temperature in force.
TEST_F(DesignCapacity, CloseControlSystemAtItsUnitsIndoorAir)
{
    const struct {
        int perUnit;
        double unitWb, shownWb, outdoor;
        double system, unit;
    } cases[] = {
        {0, 22.0, 19.0, 40.0, 0.925, 0.925},
        {1, 22.0, 16.0, 40.0, 0.9475, 0.9475},
        {1, 19.0, 16.0, 43.0, 0.88, 0.88},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.perUnit) + " " + std::to_string(c.unitWb));
        CSystem* s = Build({"LH", "QDHN-P250VM-E", {"QDCC-P250VM-E"}, false, 0, "", {}, 0});
        CDevice* unit = Units(s).front();
        static_cast<CIndoorAttribute*>(unit->GetAttribute())->m_dIndoorCoolingWetBulb = c.unitWb;
        Design()->m_perUnitTemperatures = c.perUnit;
        Design()->m_coolIndoorWb = c.shownWb;
        Design()->m_coolOutdoorDb = c.perUnit ? 30.0 : c.outdoor;
        Outdoor(s)->m_dCoolingDryBulb = c.perUnit ? c.outdoor : 30.0;
        Recalculate(s);
        const CRevision& rev = s->GetRevision();
        const double pipe = rev.m_stored[4];
        EXPECT_NEAR(rev.m_stored[2], c.system, 1e-9);
        EXPECT_NEAR(Outdoor(s)->m_dCoolingCapacity, 28.0 * c.system * pipe, 1e-9);
        EXPECT_NEAR(unit->GetAttribute()->m_dCoolingCapacity, 28.0 * c.unit * pipe, 1e-9);
    }
}
