// Rules of N systems on branch boxes and of the packaged multi-split series.
#include <algorithm>

#include "calclib/engines/CalcEngine.h"
#include "calclib/engines/EngineModel.h"
#include "calclib/interface/LibrarySettings.h"
#include "model/DeviceTotalStatus.h"

using namespace engine;

// Checks a placed system tree against length, bend, quantity, combination and capacity limits and
// answers through rule flags. CheckCapacityRules and CheckMultiSplitRules are separate entry
// points: each resets the flags, clears the flag of a broken rule and returns 1 if something was
// cleared. The first works mainly from the series-mix row, the second from the outdoor unit's
// record. They also store m_capacityLimit and the furthest totals, which the capacity correction
// reads, so the tree measurements such as m_totalPipeLength and m_furthestEquivalent must be
// filled in beforehand.
void CCalcEngine::CheckNBranchBoxCombination(CDevice* device, BYTE& ok)
{
    if (!device || !IsType("N"))
        return;
    // The subtree is walked before this device is judged. ok is only ever set to 0 here, so the
    // caller starts it at 1 and one bad device anywhere decides the result.
    if (CDeviceArray* children = ChildrenOf(device)) {
        for (CDevice* child : *children)
            CheckNBranchBoxCombination(child, ok);
    }
    COutDoorSpec* outSpec = OutdoorSpecOf(m_root);
    const int mode = outSpec ? od::ConnectionMode(outSpec) : 0;
    const int type = device->GetDeviceType();
    if (type == kDeviceTypeBranchBox) {
        if (mode != 2)
            ok = 0;
        return;
    }
    if (type != kDeviceTypeIndoor)
        return;
    CInDoorSpec* spec = IndoorSpecOf(device);
    if (!spec)
        return;
    const bool onBox = TypeOf(device->m_pParent) == kDeviceTypeBranchBox;
    const QString series = spec->GetSeries();
    // A unit of series N, or with no series, must not hang on a branch box. Any other series needs
    // the reverse: a spec that allows the box, a box as its direct parent and connection mode 2.
    if (series.isEmpty() || SameText(series, "N")) {
        if (onBox)
            ok = 0;
    } else if (!id::AllowsBranchBox(spec) || !onBox || mode != 2) {
        ok = 0;
    }
}

// Adds to sum and longest without clearing them, so the caller starts both at 0. Only units whose
// direct parent is a branch box count: two of them with pipes of 6 and 9 give sum 15 and longest
// 9.
void CCalcEngine::SumBranchBoxUnitPipes(double& sum, double& longest, CDevice* device)
{
    if (!device || !IsType("N"))
        return;
    if (device->GetDeviceType() == kDeviceTypeIndoor && TypeOf(device->m_pParent) == kDeviceTypeBranchBox) {
        const double length = PipeLengthOf(device);
        sum += length;
        longest = std::max(longest, length);
    }
    if (CDeviceArray* children = ChildrenOf(device)) {
        for (CDevice* child : *children)
            SumBranchBoxUnitPipes(sum, longest, child);
    }
}

// A result of 0 means either that no rule was broken or that the outdoor spec or attributes are
// missing; in the second case the flags stay as they were. Without a series-mix row the
// combination is the only rule judged.
int CCalcEngine::CheckCapacityRules()
{
    COutDoorSpec* spec = OutdoorSpecOf(m_root);
    COutDoorAttribute* attr = OutdoorAttrOf(m_root);
    if (!spec || !attr)
        return 0;
    // The return value is derived from this member, so it has to be zeroed before the first
    // ClearFlag; otherwise a violation from an earlier run would be reported again.
    m_flagsCleared = 0;
    CSystem* system = m_root->m_pSystem;
    const int boxes = system ? system->GetTotals().m_nBranchBoxes : 0;
    const QString model = spec->GetModelName();
    const CSeriesMixedSpec* row = GetSeriesMixRow(model, boxes);
    ResetFlags();

    // The runs from the outdoor unit: the capacity correction sizes its
    // piping factor by the equivalent one, with or without a series-mix row.
    m_furthestActualTotal = m_furthestActual + attr->m_dPipeLength;
    m_furthestEquivalentTotal = m_furthestEquivalent + attr->m_dPipeLength + attr->m_nBends * od::BendEquivalent(spec);

    BYTE ok = 1;
    CheckNBranchBoxCombination(m_root, ok);
    if (!ok)
        ClearFlag(kRuleCombinationNotAllowed);
    if (!row)
        return m_flagsCleared ? 1 : 0;

    if (Converted(m_totalPipeLength) > sm::TotalLength(row))
        ClearFlag(kRuleTotalPipeLength);
    int bends = 0;
    GetMaxBendsToRoot(m_root, kDeviceTypeIndoor, bends);
    // The limit comes from the row, whatever number the flag's name carries; a count equal to the
    // limit passes.
    if (bends > sm::MaxBends(row))
        ClearFlag(kRuleBendsFifteen);
    const int underBoxes = system ? system->GetTotals().m_nUnitsUnderBranchBoxes : 0;
    const int direct = system ? system->GetTotals().m_nUnitsNotUnderBranchBoxes : 0;
    if (!MatchSeriesMixRow(model, boxes, underBoxes, direct))
        ClearFlag(kRuleIndoorQuantity);

    double pathToBox = 0.0, feeding = 0.0;
    MeasureBranchBoxPiping(m_root, kDeviceTypeBranchBox, pathToBox, feeding);
    // Two limits share one flag: the total piping that feeds the boxes and the longest path to a
    // single box. A cleared flag therefore does not tell which of them was exceeded.
    if (Converted(feeding) > sm::ToBoxTotal(row))
        ClearFlag(kRuleOutdoorToBranchBoxActual);
    if (Converted(pathToBox) > sm::LongestBoxToOutdoor(row))
        ClearFlag(kRuleOutdoorToBranchBoxActual);

    double unitSum = 0.0, unitLongest = 0.0;
    SumBranchBoxUnitPipes(unitSum, unitLongest, m_root);
    if (Converted(unitSum) > sm::BoxToIndoorTotal(row))
        ClearFlag(kRuleBranchBoxToIndoorTotal);
    if (Converted(unitLongest) > sm::LongestBoxToIndoor(row))
        ClearFlag(kRuleBranchBoxToIndoor);

    double notVia = 0.0, via = 0.0;
    GetLongestPaths(notVia, via);
    // pathToBox already contains the main pipe, while notVia and via start behind it. With main
    // 10, a pathToBox of 35 is compared as 25 with the furthest limit, and a notVia of 30 is
    // compared as 40 with the not-via-box limit.
    const double main = attr->m_dPipeLength;
    if (Converted(notVia) > sm::Furthest(row))
        ClearFlag(kRuleFurthestActual);
    if (Converted(pathToBox - main) > sm::Furthest(row))
        ClearFlag(kRuleFurthestActual);
    if (Converted(notVia + main) > sm::FurthestNotViaBox(row))
        ClearFlag(kRuleFurthestActual);
    if (Converted(via + main) > sm::FurthestViaBox(row))
        ClearFlag(kRuleFurthestActual);
    // Held in metres like every other rule set; the limits above compare converted values.
    m_furthestActualTotal = std::max(notVia + main, via + main);

    // The percentage limit, when the setting enables it and the record gives one, replaces the
    // record's maximum code instead of being combined with it.
    CheckTotalCapacity(PercentCapacityLimit(spec).value_or(od::MaxTotalCode(spec)));
    return m_flagsCleared ? 1 : 0;
}

// Returns no value when the setting is off or the record has no positive percentage, leaving the
// fallback to the caller. The result is cut down to a whole code: 125 percent of outdoor code 90
// is 112.5 and becomes 112.
std::optional<int> CCalcEngine::PercentCapacityLimit(const COutDoorSpec* spec) const
{
    if (!spec || ReadSettingMaxCapacity() != 1 || od::PercentLimit(spec) <= 0)
        return std::nullopt;
    return int(od::PercentLimit(spec) * 0.01 * OutdoorCode());
}

// The limit is stored whether or not it is exceeded, so m_capacityLimit shows the value that was
// applied.
void CCalcEngine::CheckTotalCapacity(int limit)
{
    m_capacityLimit = limit;
    // The connected total may reach the limit.
    if (TotalCode() > limit)
        ClearFlag(kRuleIndoorTotalCapacity);
}

int CCalcEngine::CheckMultiSplitRules()
{
    COutDoorSpec* spec = OutdoorSpecOf(m_root);
    COutDoorAttribute* attr = OutdoorAttrOf(m_root);
    if (!spec || !attr)
        return 0;
    m_flagsCleared = 0;
    ResetFlags();
    const bool dlv = IsType("DLV");
    const int mode = od::ConnectionMode(spec);
    const double perBend = od::BendEquivalent(spec);

    if (Converted(m_totalPipeLength) > od::TotalLengthLimit(spec))
        ClearFlag(kRuleTotalPipeLength);
    if (IsType("GUHU") && attr->m_nBends > 10)
        ClearFlag(kRuleBendsTen);
    if (m_indoorCount > od::MaxIndoorCount(spec))
        ClearFlag(kRuleIndoorQuantity);

    CDevice* first = FirstChild(m_root);
    // Floor standing units may be placed together, and so may other units, but not both kinds
    // under one distribution pipe. Children that are not indoor units or have no spec are ignored.
    if (IsType("TU") && TypeOf(first) == kDeviceTypeDistribution) {
        bool floor = false, other = false;
        if (CDeviceArray* units = ChildrenOf(first)) {
            for (CDevice* unit : *units) {
                CInDoorSpec* is = IndoorSpecOf(unit);
                if (TypeOf(unit) != kDeviceTypeIndoor || !is)
                    continue;
                if (is->GetTypeName() == QLatin1String("Floor standing type"))
                    floor = true;
                else
                    other = true;
                if (floor && other) {
                    ClearFlag(kRuleCombinationNotAllowed);
                    break;
                }
            }
        }
    }

    if (m_individualDesign)
        CheckTemperatureRange(m_root, spec);
    else
        CheckMultiSplitDesignTemperatures(spec);

    // The main pipe enters the totals only in connection mode 1. With an equivalent run of 40, a
    // main pipe of 10, 3 bends and 0.3 per bend, the total is 40 + 10 + 0.9 = 50.9; in mode 0 it
    // stays 40.
    if (dlv) {
        m_furthestActualTotal = m_furthestActual;
        m_furthestEquivalentTotal = m_furthestEquivalent;
        if (mode == 1) {
            m_furthestActualTotal += attr->m_dPipeLength;
            m_furthestEquivalentTotal += attr->m_dPipeLength + attr->m_nBends * perBend;
        }
        if (Converted(m_furthestEquivalentTotal) > od::FurthestEquivalentLimit(spec))
            ClearFlag(kRuleFurthestEquivalent);
        if (mode == 1) {
            // Behind a joint the runs are summed, not reduced to the longest. A main pipe of 10
            // with 2 bends and two children of 5 and 7 with 1 bend each give length 22 and 4
            // bends, compared as 24 at 0.5 per bend.
            double length = attr->m_dPipeLength;
            int bends = attr->m_nBends;
            if (TypeOf(first) == kDeviceTypeJoint) {
                if (CDeviceArray* children = ChildrenOf(first)) {
                    for (CDevice* child : *children) {
                        length += PipeLengthOf(child);
                        bends += BendsOf(child);
                    }
                }
            }
            // A limit the record does not give (0) is not checked.
            const double toBox = od::OutdoorToBranchBoxLimit(spec);
            if (toBox > 0 && Converted(bends * perBend + length) > toBox)
                ClearFlag(kRuleOutdoorToBranchBoxEquivalent);
            double sum = 0.0, largest = 0.0;
            SumUnitEquivalentLengths(sum, largest, m_root);
            const double boxToIndoor = od::BranchBoxToIndoorLimit(spec);
            const double boxToIndoorTotal = od::BranchBoxToIndoorTotalLimit(spec);
            if (boxToIndoorTotal > 0 && Converted(sum) > boxToIndoorTotal)
                ClearFlag(kRuleBranchBoxToIndoorTotal);
            if (boxToIndoor > 0 && Converted(largest) > boxToIndoor)
                ClearFlag(kRuleBranchBoxToIndoor);
        }
    }

    // A capacity-limited indoor unit holds the connected total to the outdoor unit's own code. In
    // the other case the limit is only recorded here, without a comparison.
    if (dlv && mode == 1 && m_hasCapacityLimitedIndoor)
        CheckTotalCapacity(OutdoorCode());
    else
        m_capacityLimit = od::MaxTotalCode(spec);

    if (IsType("TU") && TypeOf(m_firstBranch) == kDeviceTypeDistribution) {
        CBranchSpec* ds = BranchSpecOf(m_firstBranch);
        if (ds && br::DistributionCode(ds) > od::MaxDistributionCode(spec))
            ClearFlag(kRuleDistributionPipe);
    }
    if (dlv && mode == 0 && m_totalAmpere > 3.0)
        ClearFlag(kRuleTotalAmpere);
    // Boxes are looked for as the first child of the outdoor unit or directly behind a first
    // joint, not deeper.
    if (dlv && mode == 1) {
        std::vector<CDevice*> boxes;
        if (TypeOf(first) == kDeviceTypeBranchBox) {
            boxes.push_back(first);
        } else if (TypeOf(first) == kDeviceTypeJoint) {
            if (CDeviceArray* children = ChildrenOf(first))
                for (CDevice* child : *children)
                    if (TypeOf(child) == kDeviceTypeBranchBox)
                        boxes.push_back(child);
        }
        for (CDevice* box : boxes) {
            bool jointLink = false;
            if (CDeviceArray* children = ChildrenOf(box))
                for (CDevice* child : *children)
                    jointLink = jointLink || (child && child->m_pTwoPortJoint);
            CBranchBoxSpec* bs = BranchBoxSpecOf(box);
            // A box with no spec counts as not allowing joint pipes, so it fails as soon as one of
            // its children has a two-port joint.
            if (jointLink && !(bs && bb::AllowsJointPipes(bs)))
                ClearFlag(kRuleBranchBoxJoint);
        }
    }
    return m_flagsCleared ? 1 : 0;
}
