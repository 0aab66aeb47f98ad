/*
 * Walks the device tree below an outdoor unit, judges the liquid and gas pipe of each relevant
 * device against the reducer chart and writes the resulting marks into the device's attribute.
 * Check stores the outdoor unit, its code and the liquid charge, which CompareWithChart reads at
 * every level, so a walk should start through Check. The chart gives a judgement and a value,
 * MarkFor turns them into a mark, and MarkFails decides whether that mark fails the whole system.
 */
#include "calclib/interface/IkeiPipeCheck.h"

#include "calclib/engines/EngineModel.h"
#include "calclib/engines/SystemReportExports.h"
#include "calclib/interface/CorvalisApp.h"
#include "catalogue/InDoorSpec.h"
#include "catalogue/OutDoorSpec.h"
#include "model/Device.h"
#include "model/DeviceAttribute.h"
#include "model/DeviceTypeCode.h"

namespace {
// Deeper trees than this are no piping diagram; the walk stops there.
constexpr int kMaxDepth = 4096;

// The spec kind is checked before the static_cast, which performs no check itself. A null device,
// a missing spec or another kind gives null.
const COutDoorSpec* OutdoorSpecOf(CDevice* device)
{
    CDeviceSpec* spec = device ? device->GetSpec() : nullptr;
    return spec && spec->GetSpecKind() == kSpecOutdoor ? static_cast<const COutDoorSpec*>(spec) : nullptr;
}

const CInDoorSpec* IndoorSpecOf(CDevice* device)
{
    CDeviceSpec* spec = device ? device->GetSpec() : nullptr;
    return spec && spec->GetSpecKind() == kSpecIndoor ? static_cast<const CInDoorSpec*>(spec) : nullptr;
}

bool ParentIsOutdoor(CDevice* device)
{
    CDevice* parent = device->GetParent();
    return parent && parent->GetDeviceType() == kDeviceTypeOutdoor;
}

template <class F>
void ForEachChild(CDevice* device, F&& f)
{
    if (!device->HasChildren())
        return;
    if (CDeviceArray* children = device->GetChildren()) {
        for (CDevice* child : *children)
            f(child);
    }
}
} // namespace

// Judgements 2 and 3 depend on a limit from the chart, and equality is treated differently. For
// judgement 2, a limit of 10 against a charge of 10 gives the failing 17, and 10.5 gives 16. For
// judgement 3, a limit of 30 against a length of 30 still gives 8, and only a longer pipe gives
// the failing 9. Unknown judgements, including the -1 of a missing chart row, give 0.
int CIkeiPipeCheck::MarkFor(int judgement, double chartValue, double liquidCharge, double equivalentLength)
{
    switch (judgement) {
    case 0:
        return 2;
    case 1:
        return 4;
    case 2:
        return chartValue <= liquidCharge ? 17 : 16;
    case 3:
        return chartValue < equivalentLength ? 9 : 8;
    case 4:
        return 33;
    case 5:
        return 64;
    default:
        return 0;
    }
}

int CIkeiPipeCheck::Check(CDevice* outdoor)
{
    if (!outdoor)
        return 0;
    m_outdoor = outdoor;
    const COutDoorSpec* spec = OutdoorSpecOf(outdoor);
    if (!spec || !engine::od::HasReducerChart(spec)) {
        // Without a chart nothing is judged, so marks left by an earlier check are removed.
        ClearMarks(outdoor);
        return 1;
    }
    // Both values must be set before the walk starts, because the recursion reads them from the
    // members.
    m_outdoorCode = spec->m_outdoorCode;
    m_liquidCharge = ReportSizeForIkeiCheck(outdoor);
    return CompareWithChart(outdoor);
}

int CIkeiPipeCheck::CompareWithChart(CDevice* device, int depth)
{
    if (!device || depth > kMaxDepth)
        return 1;
    int result = 1;
    // Children are judged before the early returns below, so a device that is skipped itself still
    // passes on the result of its subtree. One failing child turns result to 0, and the &= keeps
    // it there.
    ForEachChild(device, [&](CDevice* child) { result &= CompareWithChart(child, depth + 1); });

    const int type = device->GetDeviceType();
    // The type is tested against a combined bit mask here, while the tests below compare for
    // equality with a single type.
    if (type & (kDeviceTypeEmpty | kDeviceTypeCap | kDeviceTypeMainController | kDeviceTypeSubController
                | kDeviceTypeSingleController))
        return result;
    if (type == kDeviceTypeJoint && device->GetPortFlag() && device->HasAncestorOfType(kDeviceTypeMainController))
        return result;
    // A header, joint or indoor unit directly below the outdoor unit gets no judgement of its own,
    // and its marks are left as they were.
    if ((type == kDeviceTypeHeader || type == kDeviceTypeJoint || type == kDeviceTypeIndoor) && ParentIsOutdoor(device))
        return result;

    CDeviceAttribute* attribute = device->GetAttribute();
    const COutDoorSpec* outdoorSpec = OutdoorSpecOf(m_outdoor);
    const QString outdoorModel = outdoorSpec ? outdoorSpec->GetModelName() : QString();
    const double sizes[2] = {attribute ? attribute->m_dLiquidSize : 0.0, attribute ? attribute->m_dGasSize : 0.0};
    // These zeros stand for any device type not looked up below; judgement 0 gives mark 2, which
    // does not fail.
    int judgements[2] = {0, 0};
    double values[2] = {0.0, 0.0};
    const CIkeiChartTable& chart = CCorvalisApp::Current().m_ikeiChartTable;

    if (type == kDeviceTypeOutdoor) {
        const int capacity = outdoorSpec ? outdoorSpec->m_capacity : 0;
        for (int pipe = 0; pipe < 2; ++pipe)
            judgements[pipe] = chart.FindOutdoorRow(m_outdoorCode, pipe, capacity, sizes[pipe], outdoorModel, &values[pipe]);
    } else if (type == kDeviceTypeHeader || type == kDeviceTypeJoint) {
        int capacity = 0;
        // A joint or header is looked up by the total capacity code of the indoor units beneath
        // it.
        SumIndoorCodes(device, capacity);
        for (int pipe = 0; pipe < 2; ++pipe)
            judgements[pipe] = chart.FindBranchRow(m_outdoorCode, pipe, capacity, sizes[pipe], outdoorModel, &values[pipe]);
    } else if (type == kDeviceTypeIndoor) {
        const CInDoorSpec* indoorSpec = IndoorSpecOf(device);
        const int capacity = indoorSpec ? indoorSpec->m_capacityCode : 0;
        for (int pipe = 0; pipe < 2; ++pipe)
            judgements[pipe] = chart.FindIndoorRow(m_outdoorCode, pipe, capacity, sizes[pipe], outdoorModel, &values[pipe]);
    }

    const double bendLength = outdoorSpec ? outdoorSpec->m_value38 : 0.0;
    // Each bend counts as extra pipe: length 12 with 3 bends of 0.5 each gives 13.5.
    const double equivalent = attribute ? attribute->m_dPipeLength + attribute->m_nBends * bendLength : 0.0;
    for (int pipe = 0; pipe < 2; ++pipe) {
        const int mark = MarkFor(judgements[pipe], values[pipe], m_liquidCharge, equivalent);
        if (attribute)
            (pipe == 0 ? attribute->m_nLiquidMark : attribute->m_nGasMark) = mark;
        // Evaluated even without an attribute, so a failing pipe still fails the system when there
        // is nowhere to store its mark.
        if (MarkFails(mark))
            result = 0;
    }
    return result;
}

void CIkeiPipeCheck::ClearMarks(CDevice* device, int depth)
{
    if (!device || depth > kMaxDepth)
        return;
    if (CDeviceAttribute* attribute = device->GetAttribute()) {
        attribute->m_nLiquidMark = 0;
        attribute->m_nGasMark = 0;
    }
    ForEachChild(device, [&](CDevice* child) { ClearMarks(child, depth + 1); });
}

// Adds to sum without resetting it, so the caller sets the starting value. Only a null device at
// the top gives false, since the results of the recursive calls are ignored.
bool CIkeiPipeCheck::SumIndoorCodes(CDevice* device, int& sum, int depth)
{
    if (!device)
        return false;
    if (depth > kMaxDepth)
        return true;
    if (device->GetDeviceType() == kDeviceTypeIndoor) {
        // An indoor unit without an indoor spec adds nothing, but its children are still visited.
        if (const CInDoorSpec* spec = IndoorSpecOf(device))
            sum += spec->m_capacityCode;
    }
    ForEachChild(device, [&](CDevice* child) { SumIndoorCodes(child, sum, depth + 1); });
    return true;
}
