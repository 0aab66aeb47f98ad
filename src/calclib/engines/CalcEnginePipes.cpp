// Joint models and pipe diameters of the auto selection.
#include <algorithm>
#include <cmath>

#include "calclib/engines/CalcEngine.h"
#include "calclib/engines/EngineModel.h"
#include "calclib/interface/CorvalisApp.h"
#include "calclib/interface/LibrarySettings.h"

using namespace engine;

// Steps a liquid diameter up to the next larger size, matching on hundredths so that small
// floating-point differences don't matter. 22.2 and sizes outside the list give 0.0, which
// EnlargeLongBranchPipes takes as "no larger step" and leaves the pipe as it is.
double NextPipeDiameter(double diameter)
{
    // Adding 0.5 before floor rounds to the nearest hundredth: 12.7 gives 1270 even if the product
    // lands a hair below it. A plain cast could give 1269 and miss the case.
    switch (long(std::floor(diameter * 100.0 + 0.5))) {
    case 635: return 9.52;
    case 952: return 12.7;
    case 1270: return 15.88;
    case 1588: return 19.05;
    case 1905: return 22.2;
    default: return 0.0;
    }
}

namespace {
// Catalogue diameters are written to two decimals, some rounded down (34.92).
bool SameDiameter(double a, double b) { return std::fabs(a - b) < 0.015; }

// A standard gas diameter and the one that a user setting may put in its place.
struct GasAlternative {
    double standard;
    double alternative;
};
// The row order matters: row i belongs to setting number i + 1 in SizeMainPipes, so inserting or
// sorting rows would tie the settings to other pairs. 34.93 stands twice as standard, so a row is
// identified by both of its values.
constexpr GasAlternative kGasAlternatives[5] = {
    {25.4, 28.58}, {31.75, 34.93}, {34.93, 31.75}, {34.93, 38.1}, {38.1, 34.93},
};

} // namespace

// Needs both the port flag and a main controller above the device. SelectBranchDiameters uses it
// to choose the lookup table, and CapPipeDiameters to exempt the device from the cap.
bool CCalcEngine::OnMainControllerPort(CDevice* device)
{
    return m_portFlags.Of(device) && device->HasAncestorOfType(kDeviceTypeMainController);
}

// Sets the outdoor unit's own pipe sizes in layers: spec values first, then settings, then series
// rules, where a later layer overwrites an earlier one. It reads m_furthestEquivalentTotal, which
// CheckSeriesRules computes, so that value has to be current before this runs.
void CCalcEngine::SizeMainPipes(CDevice* outdoor, int refrigerant)
{
    COutDoorSpec* spec = OutdoorSpecOf(outdoor);
    COutDoorAttribute* attr = OutdoorAttrOf(outdoor);
    if (!spec || !attr)
        return;
    const bool userSizes = od::AllowsUserDiameters(spec);
    const int metric = od::CapacityCode(spec);
    // Both ends of the capacity band count: 550 and 650 are inside it.
    const bool q3Large = IsType("Q3") && refrigerant == 3 && metric >= 550 && metric <= 650;

    // A user's size survives here only if the spec permits user diameters and the given flag is
    // set. With one of the two missing, the spec value replaces it.
    if (!(userSizes && attr->m_bLiquidSizeGiven)) {
        attr->m_dLiquidSize = od::Liquid1(spec);
        if (q3Large && (m_american ? ReadSettingPipeSizeQ3Hi2() : ReadSettingPipeSizeQ3Hi()) != 0)
            attr->m_dLiquidSize = 25.4;
    }
    if (!(userSizes && attr->m_bGasSizeGiven)) {
        double gas = od::Gas1(spec);
        const double alternative = od::AlternativeGas1(spec);
        if (alternative > 0) {
            for (int i = 0; i < 5; ++i) {
                // Both diameters have to match. With gas 34.92 and alternative 38.1, row 2 fails
                // on its 31.75, and row 3 matches because 34.92 is within 0.015 of 34.93, so
                // setting 4 decides.
                if (SameDiameter(kGasAlternatives[i].standard, gas) &&
                    SameDiameter(kGasAlternatives[i].alternative, alternative)) {
                    if (ReadSettingPipeSizeSelect(i + 1) == 1)
                        gas = alternative;
                    // No two rows hold the same pair, so the search can end here whether or not
                    // the setting chose the alternative.
                    break;
                }
            }
        }
        // Comes after the alternative has been chosen, so 31.75 wins over both the standard and
        // the alternative size.
        if (q3Large && !m_american && ReadSettingPipeSizeQ3Lo() != 0)
            gas = 31.75;
        attr->m_dGasSize = gas;
    }

    CSetsubiVuvSpec* vuv = outdoor->GetVuvSpec();
    const bool twoCircuits = vuv && vuv->m_circuitCount > 1;
    // The second circuit has size fields of its own, and they are filled only when the unit
    // reports more than one circuit.
    if ((IsType("LH") || IsType("LF")) && twoCircuits) {
        attr->m_dCircuitLiquidSize = od::Liquid2(spec);
        attr->m_dCircuitGasSize = od::Gas2(spec);
    }
    // The length must exceed 60: at exactly 60 the liquid size chosen above stays.
    if (IsType("N") && od::OutdoorCode(spec) == 80 && metric > 174 && metric <= 225 && m_furthestEquivalentTotal > 60)
        attr->m_dLiquidSize = 12.7;
    if ((IsType("K") || IsType("WK")) && !spec->GetModelName().contains(QLatin1String("-HP"))) {
        double diameter = 0.0;
        // A failed lookup leaves the liquid size from the earlier steps in place, which is why the
        // result goes into a local variable first.
        if (CCorvalisApp::Current().m_diameterForBranchTable.GetOutdoorDiameter(metric, m_furthestEquivalentTotal,
                                                                                 diameter, refrigerant))
            attr->m_dLiquidSize = diameter;
    }
    const QString model = spec->GetModelName();
    // Capacity 500 qualifies only with at least two circuits. Other LH capacities qualify whatever
    // the circuit count, even without a circuit spec.
    const bool lh = IsType("LH") && !(metric == 500 && !(vuv && vuv->m_circuitCount >= 2));
    const bool lf = IsType("LF") && (model.startsWith(QLatin1String("ROFV-P300VM-E-F"), Qt::CaseInsensitive) ||
                                     model.startsWith(QLatin1String("ROFV-P250VM-E"), Qt::CaseInsensitive));
    if (lh || lf) {
        // A length of 90.0 already takes the larger pipe: 89.9 gives 9.52 and 90.0 gives 12.7. The
        // main and circuit pipes are judged by their own lengths, so they can end up with
        // different sizes.
        attr->m_dLiquidSize = attr->m_dPipeLength >= 90.0 ? 12.7 : 9.52;
        if (lh)
            attr->m_dCircuitLiquidSize = attr->m_dCircuitLength >= 90.0 ? 12.7 : 9.52;
    }
}

// The result says whether the device is a joint, not whether its model changed: true also comes
// back when the lookup finds nothing. SelectJointsBelow uses it for joints below the first branch
// too, passing 0 as outdoorCode and the indoor code sum as below.
bool CCalcEngine::SelectFirstJoint(CDevice* joint, int outdoorCode, int below)
{
    if (TypeOf(joint) != kDeviceTypeJoint)
        return false;
    COutDoorSpec* spec = OutdoorSpecOf(m_root);
    const QString model = spec ? spec->GetModelName() : QString();
    int code = 0;
    if (spec)
        code = od::OutdoorCode(spec);
    else if (IsType("N"))
        code = m_refrigerant != 0 ? 75 : 5;
    else
        code = m_refrigerant != 0 ? 50 : 1;

    // Counts direct children only. Exactly two branch boxes on an N system give a fixed joint
    // model and skip the table.
    int boxes = 0;
    if (CDeviceArray* children = ChildrenOf(joint))
        for (CDevice* child : *children)
            boxes += TypeOf(child) == kDeviceTypeBranchBox ? 1 : 0;
    QString jointModel;
    if (IsType("N") && boxes == 2)
        jointModel = QStringLiteral("QRDD-50AR-E");
    else
        jointModel = CCorvalisApp::Current().m_firstBranchTable.GetFirstJointModel(outdoorCode, below, m_refrigerant,
                                                                                   code, model);
    // No answer keeps the joint's model rather than clearing it.
    if (jointModel.isEmpty() || !AttrOf(joint))
        return true;
    // The model has to be set before the comparison below, which reads the joint's spec and may
    // then replace the model again.
    joint->SetModel(jointModel);
    // Keeps a joint from outranking the first branch. If the first joint's value is 3 and this
    // one's is 5, this joint takes over the first joint's model; with equal values it keeps its
    // own.
    if (TypeOf(m_firstBranch) == kDeviceTypeJoint && m_firstBranch != joint) {
        CBranchSpec* firstSpec = BranchSpecOf(m_firstBranch);
        CBranchSpec* ownSpec = BranchSpecOf(joint);
        if (firstSpec && ownSpec && br::FirstValue(firstSpec) < br::FirstValue(ownSpec))
            joint->SetModel(ModelOf(m_firstBranch));
    }
    return true;
}

void CCalcEngine::SelectJoints(CDevice* device)
{
    // The indoor code sum is needed only inside the recursion and is dropped here.
    SelectJointsBelow(device);
}

// Post-order, so each branch's indoor code sum is its children's sums plus
// its own: one walk of the tree instead of one per branch.
int CCalcEngine::SelectJointsBelow(CDevice* device)
{
    if (!device)
        return 0;
    // Children are finished before the device itself, because joints, headers and sub controllers
    // are sized from the sum of the indoor codes below them.
    int sum = 0;
    if (CDeviceArray* children = ChildrenOf(device)) {
        for (CDevice* child : *children)
            sum += SelectJointsBelow(child);
    }
    const int type = device->GetDeviceType();
    if (type == kDeviceTypeIndoor)
        if (CInDoorSpec* spec = IndoorSpecOf(device))
            sum += id::Code(spec, m_american);
    COutDoorSpec* outSpec = OutdoorSpecOf(m_root);
    if (type == kDeviceTypeJoint || type == kDeviceTypeHeader) {
        // The first branch is left unsized here when an outdoor spec exists, but its sum still
        // goes up to the caller. Without an outdoor spec it is treated like the other branches.
        if (device == m_firstBranch && outSpec)
            return sum;
        if (type == kDeviceTypeJoint)
            SelectFirstJoint(device, 0, sum);
        SelectBranchDiameters(device, sum);
    } else if (type == kDeviceTypeSubController) {
        SelectBranchDiameters(device, sum);
    } else if (type == kDeviceTypeIndoor) {
        CInDoorSpec* spec = IndoorSpecOf(device);
        CDeviceAttribute* a = AttrOf(device);
        if (!spec || !a)
            return sum;
        // These two series take the replacement sizes and respect sizes given by the user. In the
        // other series the indoor unit's own spec sizes overwrite whatever was stored.
        if (IsType("ZV") || IsType("ZVQ3")) {
            const bool keep = outSpec && od::AllowsUserDiameters(outSpec);
            if (!(keep && a->m_bLiquidSizeGiven))
                a->m_dLiquidSize = id::LiquidReplacement(spec);
            if (!(keep && a->m_bGasSizeGiven))
                a->m_dGasSize = id::GasReplacement(spec);
        } else {
            a->m_dLiquidSize = id::Liquid(spec);
            a->m_dGasSize = id::Gas(spec);
        }
    } else if (type == kDeviceTypeBranchBox && IsType("N")) {
        CBranchBoxSpec* spec = BranchBoxSpecOf(device);
        CDeviceAttribute* a = AttrOf(device);
        if (spec && a) {
            a->m_dLiquidSize = bb::Liquid(spec);
            a->m_dGasSize = bb::Gas(spec);
        }
    }
    return sum;
}

// Looks up a branch's sizes from the indoor code sum below it. True means that the device type is
// one of the three handled here, even if there were no attributes to write or no row was found, in
// which case the old sizes stay.
bool CCalcEngine::SelectBranchDiameters(CDevice* device, int below)
{
    const int type = TypeOf(device);
    // Device types are single bits, so one mask tests for all three.
    if (!(type & (kDeviceTypeHeader | kDeviceTypeJoint | kDeviceTypeSubController)))
        return false;
    CDeviceAttribute* a = AttrOf(device);
    if (!a)
        return true;
    COutDoorSpec* spec = OutdoorSpecOf(m_root);
    const CCorvalisApp& app = CCorvalisApp::Current();
    double first = 0.0, second = 0.0, third = 0.0;
    if (OnMainControllerPort(device)) {
        if (app.m_diameterForBranchTable.FindBranchDiameters(below, first, second, third, m_refrigerant,
                                                             m_american ? 1 : 0)) {
            // This lookup returns its values in another order than GetMainPipeDiameters below:
            // here the third value is the gas size and the second goes to m_dThirdSize. Swapping
            // them would compile without complaint and mix up the pipes.
            a->m_dLiquidSize = first;
            a->m_dGasSize = third;
            a->m_dThirdSize = second;
        }
    } else if (IsType("HVN")) {
        a->m_dLiquidSize = 20.0;
        a->m_dGasSize = 20.0;
    } else {
        const int code = spec ? od::OutdoorCode(spec) : (m_refrigerant == 3 ? 50 : 1);
        const QString model = spec ? spec->GetModelName() : QString();
        if (app.m_diameterForBranchTable.GetMainPipeDiameters(below, code, first, second, third, model)) {
            const bool userSizes = spec && od::AllowsUserDiameters(spec);
            if (!(userSizes && a->m_bLiquidSizeGiven))
                a->m_dLiquidSize = first;
            // The gas flag guards both the gas size and the third size, so the two are replaced or
            // kept together.
            if (!(userSizes && a->m_bGasSizeGiven)) {
                a->m_dGasSize = second;
                a->m_dThirdSize = third;
            }
        }
    }
    return true;
}

// Resets only the "given" flags in the subtree. The diameters stay until a later selection
// overwrites them, which it may do once the flags are gone.
void CCalcEngine::ClearFixedDiameters(CDevice* device)
{
    if (!device)
        return;
    if (CDeviceAttribute* a = AttrOf(device)) {
        a->m_bLiquidSizeGiven = 0;
        a->m_bGasSizeGiven = 0;
    }
    if (CDeviceArray* children = ChildrenOf(device))
        for (CDevice* child : *children)
            ClearFixedDiameters(child);
}

// Returns 1 as soon as one device in the subtree carries a user diameter, and 0 for a null device.
int CCalcEngine::HasFixedDiameters(CDevice* device)
{
    if (!device)
        return 0;
    // An outdoor unit that has no spec or doesn't permit user diameters ends the search for its
    // whole subtree, since flags set below it would have no effect.
    if (device->GetDeviceType() == kDeviceTypeOutdoor) {
        COutDoorSpec* spec = OutdoorSpecOf(device);
        if (!spec || !od::AllowsUserDiameters(spec))
            return 0;
    }
    if (CDeviceAttribute* a = AttrOf(device))
        if (a->m_bLiquidSizeGiven || a->m_bGasSizeGiven)
            return 1;
    if (CDeviceArray* children = ChildrenOf(device))
        for (CDevice* child : *children)
            if (HasFixedDiameters(child))
                return 1;
    return 0;
}

// Lowers pipes further down the tree to the outdoor unit's sizes and never raises one. The outdoor
// sizes must be set first, because they serve as the cap.
void CCalcEngine::CapPipeDiameters(CDevice* outdoor)
{
    if (!outdoor || IsType("HVN"))
        return;
    CDeviceAttribute* oa = AttrOf(outdoor);
    if (!oa)
        return;
    COutDoorSpec* spec = OutdoorSpecOf(outdoor);
    const bool userSizes = spec && od::AllowsUserDiameters(spec);
    struct Walker {
        CCalcEngine* self;
        CDevice* outdoor;
        CDeviceAttribute* oa;
        bool userSizes;
        void Visit(CDevice* d)
        {
            // The outdoor unit, its direct children and devices on main controller ports keep
            // their sizes, but the walk still goes on below them. With an outdoor liquid size of
            // 9.52, a deeper branch at 12.7 comes down to 9.52.
            if (d != outdoor && d->m_pParent != outdoor && !self->OnMainControllerPort(d)) {
                if (CDeviceAttribute* a = AttrOf(d)) {
                    if (a->m_dLiquidSize > oa->m_dLiquidSize && !(userSizes && a->m_bLiquidSizeGiven))
                        a->m_dLiquidSize = oa->m_dLiquidSize;
                    if (a->m_dGasSize > oa->m_dGasSize && !(userSizes && a->m_bGasSizeGiven))
                        a->m_dGasSize = oa->m_dGasSize;
                }
            }
            if (CDeviceArray* children = ChildrenOf(d))
                for (CDevice* child : *children)
                    if (child)
                        Visit(child);
        }
    } walker{this, outdoor, oa, userSizes};
    walker.Visit(outdoor);
}

// Raises the liquid pipe by one step for indoor units, joints and headers that lie too far beyond
// the first branch. It starts from the stored size, so a second run would add another step, and a
// later CapPipeDiameters may take the increase back.
void CCalcEngine::EnlargeLongBranchPipes(CDevice* firstBranch)
{
    COutDoorSpec* spec = OutdoorSpecOf(m_root);
    if (!spec || !firstBranch)
        return;
    const double limit = od::AfterFirstBranchLimit(spec);
    const double perBend = od::BendEquivalent(spec);
    struct Walker {
        CCalcEngine* self;
        CDevice* first;
        double limit;
        double perBend;
        double Term(CDevice* d) const { return PipeLengthOf(d) + BendsOf(d) * perBend; }
        bool Over(double eq) const
        {
            // In American mode the length is turned into feet and cut to two decimals before the
            // comparison: 40 m is 131.2336 ft and compares as 131.23, which is not over a limit of
            // 131.23.
            const double compared = self->m_american ? std::floor(eq * 3.28084 * 100.0) / 100.0 : eq;
            return compared > limit;
        }
        // The length from d up to the first branch, added from d upwards.
        double WalkUp(CDevice* d) const
        {
            double eq = 0.0;
            // Stops before the first branch and the root, so their own pipe lengths are not
            // counted.
            for (CDevice* up = d; up && up != first && up != self->m_root; up = up->m_pParent)
                eq += Term(up);
            return eq;
        }
        // above: the length above d, added from the top down, with the sum
        // of its terms' sizes and their count; known is false where a
        // device's parent is not the one it was reached from.
        void Visit(CDevice* d, CDevice* from, double above, double size, int count, bool known)
        {
            // Once false, this stays false for the whole subtree, and the devices there fall back
            // on WalkUp.
            known = known && (d == first || d->m_pParent == from);
            double eq = 0.0;
            if (d != first && known) {
                const double t = Term(d);
                eq = above + t;
                size += std::fabs(t);
                ++count;
            }
            if (HasType(d, kDeviceTypeIndoor | kDeviceTypeJoint | kDeviceTypeHeader)) {
                // Added the other way round, the sum may differ in its last
                // bits: where that could change the answer, the device's
                // own walk decides, as it always did.
                const double slack = 4e-15 * count * size;
                bool over;
                if (known && Over(eq - slack) == Over(eq + slack))
                    over = Over(eq);
                else
                    over = Over(WalkUp(d));
                if (over) {
                    if (CDeviceAttribute* a = AttrOf(d)) {
                        // A pipe already at the largest step keeps its size.
                        const double next = NextPipeDiameter(a->m_dLiquidSize);
                        if (next > 0.0)
                            a->m_dLiquidSize = next;
                    }
                }
            }
            if (CDeviceArray* children = ChildrenOf(d))
                for (CDevice* child : *children)
                    if (child)
                        Visit(child, d, eq, size, count, known);
        }
    } walker{this, firstBranch, limit, perBend};
    // Starts with zero length and no terms, because distances are measured from the first branch.
    walker.Visit(firstBranch, nullptr, 0.0, 0.0, 0, true);
}

// Children come first, so where a device and one below it both write to the outdoor unit's
// attributes, the one nearer the root has the last word.
void CCalcEngine::SetMultiSplitPipeSizes(CDevice* device)
{
    COutDoorSpec* spec = OutdoorSpecOf(m_root);
    if (!device || !spec)
        return;
    if (CDeviceArray* children = ChildrenOf(device))
        for (CDevice* child : *children)
            SetMultiSplitPipeSizes(child);
    CDeviceAttribute* oa = AttrOf(m_root);
    const int type = device->GetDeviceType();
    if (type == kDeviceTypeJoint || type == kDeviceTypeBranchBox) {
        // The pipe between the outdoor unit and its direct child is stored on the outdoor unit, so
        // a joint or box attached there writes to the root's attributes instead of its own.
        CDeviceAttribute* a = device->m_pParent == m_root ? oa : AttrOf(device);
        if (a) {
            a->m_dLiquidSize = od::Liquid1(spec);
            a->m_dGasSize = od::Gas1(spec);
        }
    } else if (type == kDeviceTypeIndoor) {
        CInDoorSpec* is = IndoorSpecOf(device);
        if (!is)
            return;
        // With an indoor unit directly on the outdoor unit there is one pipe for both, and it
        // takes the smaller of the two sizes: 9.52 outdoors and 6.35 indoors give 6.35. DLV units
        // keep the sizes in the indoor unit's own attributes.
        if (device->m_pParent == m_root && !IsType("DLV")) {
            if (oa) {
                oa->m_dLiquidSize = std::min(od::Liquid1(spec), id::Liquid(is));
                oa->m_dGasSize = std::min(od::Gas1(spec), id::Gas(is));
            }
        } else if (CDeviceAttribute* a = AttrOf(device)) {
            a->m_dLiquidSize = id::Liquid(is);
            a->m_dGasSize = id::Gas(is);
        }
    } else if (type == kDeviceTypeDistribution && oa) {
        oa->m_dLiquidSize = od::Liquid1(spec);
        oa->m_dGasSize = od::Gas1(spec);
    }
}
