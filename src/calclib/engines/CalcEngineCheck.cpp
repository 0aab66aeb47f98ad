// The system check and the small tree checks only it uses.
#include <algorithm>

#include "calclib/engines/CalcEngine.h"
#include "calclib/engines/EngineModel.h"
#include "calclib/interface/CorvalisApp.h"
#include "model/DeviceTotalStatus.h"

#include "calclib/interface/IkeiPipeCheck.h"

using namespace engine;

namespace {
// The reducer-pipe check of the replacement lines; 1 when the system passes.
int RunReducerCheck(CDevice* outdoor)
{
    CIkeiPipeCheck check;
    return check.Check(outdoor);
}
} // namespace

// Gives callers outside the anonymous namespace the same check that CheckSystem runs as its last
// rule.
int RunEngineReducerCheck(CDevice* outdoor) { return RunReducerCheck(outdoor); }

// Returns 1 when some rule failed and 0 when none did, the reverse of RunReducerCheck, where 0 is
// the failure. m_flags has to point at the caller's buffer before the rules run, because they
// report through it.
int CCalcEngine::CheckSystem(BYTE* flags)
{
    COutDoorSpec* spec = OutdoorSpecOf(m_root);
    m_flags = flags;
    UpdateAmericanRegionFlag();
    CDesignCondition* design = Design();
    m_individualDesign = design && design->m_perUnitTemperatures == 1 ? 1 : 0;
    FindFirstBranch(m_root);
    m_upSums.clear();
    CheckDeviceKinds(m_root);
    ComputeFurthestLengths();
    if (!spec)
        return 0;

    if ((IsType("Q3") || IsType("WQ3") || SameText(spec->GetSeries(), "VMQ")) && m_refrigerant == 3) {
        m_restrictTotal = CheckTotalPipeRows();
        m_restrictLimit = CheckLimitPipeRows();
    }

    int result = 0;
    CSystem* system = m_root->m_pSystem;
    const int branchBoxes = system ? system->GetTotals().m_nBranchBoxes : 0;
    // One of three routes applies: the packaged multi-split rules, the capacity rules for N with a
    // branch box, or the header and series rules, which use the furthest lengths computed above.
    if (IsType("GUHU") || IsType("TU") || IsType("DLV")) {
        result |= CheckMultiSplitRules();
        if (IsType("DLV")) {
            int codes[8] = {};
            const int count = SortedIndoorCodes(codes);
            CDlvMultiRow row;
            const CDlvMultiTable& table = CCorvalisApp::Current().m_dlvMultiTable;
            // Same table choice as CalcDlvCorrection: connection mode 0 reads the multi rows, any
            // other mode the Tenzaro rows. Keep the two in step, or a system could pass here and
            // get no capacities there.
            const bool found = od::ConnectionMode(spec) == 0
                                   ? table.FindMultiRow(spec->GetModelName(), count, codes, &row)
                                   : table.FindTenzaroRow(spec->GetModelName(), count, codes, &row);
            // With no indoor units there is no combination to reject, so a missing row counts only
            // when count is above 0.
            if (!found && count > 0) {
                ClearFlag(kRuleCombinationNotAllowed);
                result = 1;
            }
        }
    } else if (IsType("N") && branchBoxes >= 1) {
        result |= CheckCapacityRules();
    } else {
        CheckHeaders(m_root);
        result |= CheckSeriesRules(1, 0, m_furthestActual, m_furthestEquivalent);
    }

    if (!IsType("LH") && TypeName() != QLatin1String("DOA")) {
        if (m_indoorCount < od::MinIndoorCount(spec)) {
            ClearFlag(kRuleIndoorQuantity);
            result = 1;
        }
        if (!IsType("GUHU") && !IsType("TU") && TotalCode() < od::MinTotalCode(spec)) {
            ClearFlag(kRuleIndoorTotalCapacity);
            result = 1;
        }
    }

    BYTE ok = 1;
    // The returned depth is dropped; only ok matters, and it must start at 1 because the walk can
    // only clear it.
    CheckCapOnJoint(FirstChild(m_root), 1, ok);
    if (!ok) {
        ClearFlag(kRuleCapOnJoint);
        result = 1;
    }

    if (RunReducerCheck(m_root) == 0) {
        ClearFlag(kRuleReducerParts);
        result = 1;
    }
    return result ? 1 : 0;
}

bool CCalcEngine::CheckWithoutOutdoorModel()
{
    ResetFlags();
    bool cleared = false;
    if (m_headerOverflow) {
        ClearFlag(kRuleHeaderCapacity);
        cleared = true;
    }
    if (IsType("N") && m_refrigerant == 0) {
        // The first walk covers m_startDevice and everything below it, the second the path from it
        // up to the root. Either hit clears the same rule.
        BYTE ok = 1;
        CheckLargeUnitsOnHeaders(m_startDevice, ok);
        BYTE above = 1;
        CheckLargeUnitsAbove(m_startDevice, above);
        if (!ok || !above) {
            ClearFlag(kRuleJointKitUnitSize);
            cleared = true;
        }
    }
    return cleared;
}

// Returns the largest branch depth at which an indoor unit or cap sits. Depth grows only through a
// first child that is a joint or header: started at 1 on a joint whose first child is a joint
// holding an indoor unit, it returns 2.
int CCalcEngine::CheckCapOnJoint(CDevice* device, int depth, BYTE& ok)
{
    if (!device)
        return 0;
    CDeviceArray* children = ChildrenOf(device);
    if (!children) {
        const int type = device->GetDeviceType();
        if (type == kDeviceTypeIndoor)
            return depth;
        if (type == kDeviceTypeCap) {
            // Only a cap directly on a joint breaks the rule; one on a header merely counts as a
            // leaf.
            if (TypeOf(device->m_pParent) == kDeviceTypeJoint)
                ok = 0;
            return depth;
        }
        return 0;
    }
    int deepest = 0;
    for (size_t i = 0; i < children->size(); ++i) {
        CDevice* child = (*children)[i];
        const bool branch = i == 0 && HasType(child, kDeviceTypeJoint | kDeviceTypeHeader);
        deepest = std::max(deepest, CheckCapOnJoint(child, branch ? depth + 1 : depth, ok));
    }
    return deepest;
}

namespace {
// Looks at direct children only, and only under a root branch or a header with exactly 8 branches.
// Code 99 still passes, 100 counts as large.
bool HasLargeUnitChild(CDevice* device)
{
    const int type = TypeOf(device);
    bool applies = type == kDeviceTypeRootBranch;
    if (type == kDeviceTypeHeader) {
        CBranchSpec* spec = BranchSpecOf(device);
        applies = spec && br::BranchCount(spec) == 8;
    }
    if (!applies)
        return false;
    if (CDeviceArray* children = ChildrenOf(device)) {
        for (CDevice* child : *children) {
            if (TypeOf(child) != kDeviceTypeIndoor)
                continue;
            CInDoorSpec* spec = IndoorSpecOf(child);
            if (spec && spec->m_capacityCode > 99)
                return true;
        }
    }
    return false;
}
} // namespace

void CCalcEngine::CheckLargeUnitsOnHeaders(CDevice* device, BYTE& ok)
{
    if (!device)
        return;
    if (CDeviceArray* children = ChildrenOf(device)) {
        for (CDevice* child : *children)
            CheckLargeUnitsOnHeaders(child, ok);
    }
    if (HasLargeUnitChild(device))
        ok = 0;
}

// Stops at the first hit and never tests m_root itself.
bool CCalcEngine::CheckLargeUnitsAbove(CDevice* device, BYTE& ok)
{
    for (CDevice* d = device; d && d != m_root; d = d->m_pParent) {
        if (HasLargeUnitChild(d)) {
            ok = 0;
            return false;
        }
    }
    return true;
}
