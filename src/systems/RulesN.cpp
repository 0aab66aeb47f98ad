/*
 * Decides what may be placed in an N tree, where indoor units may hang on branch boxes or directly
 * on the piping. Two helpers compare the system's unit and box counts with the series-mix table:
 * CheckBranchBoxMix for adding an indoor unit, CheckOutdoorMix for adding a box. CanInsertItem and
 * CanConnect combine their answers with tests on the place and its parent. The counts come from
 * the system's totals, so those must be current when a rule is asked.
 */
#include "systems/RulesN.h"
#include "catalogue/DeviceSpec.h"
#include "catalogue/OutDoorSpec.h"
#include "model/Device.h"
#include "model/DeviceAttribute.h"
#include "model/DeviceTotalStatus.h"
#include "systems/System.h"
#include "systems/SystemInternal.h"

using namespace system_detail;

namespace {
bool IsSeriesN(const QString& series)
{
    return series.compare(QLatin1String("N"), Qt::CaseInsensitive) == 0;
}
int SpecKindOf(CDevice* device)
{
    CDeviceSpec* spec = device ? device->GetSpec() : nullptr;
    return spec ? spec->GetSpecKind() : 0;
}
} // namespace

QString CRulesN::MixModel() const
{
    const COutDoorSpec* spec = RootOutdoorSpec(*m_pSystem);
    // Only a root record with flag 2 is looked up under its own model name; otherwise a fixed
    // model stands in for it.
    if (spec && spec->m_dlvFlag == 2)
        return m_pSystem->GetRoot()->Attribute() ? m_pSystem->GetRoot()->Attribute()->GetModelName() : QString();
    return QStringLiteral("TAVN-P140KKM1");
}

int CRulesN::CheckBranchBoxMix(CDevice* place)
{
    const int type = TypeOf(place);
    if (type == kDeviceTypeBranchBox || type == kDeviceTypeOutdoor)
        return 0;
    const CDeviceTotalStatus& t = m_pSystem->GetTotals();
    // Under a box the table is asked for a range below the present counts, elsewhere for one above
    // them. A system without boxes has no mix to test when the place is outside a box.
    if (place && TypeOf(place->GetParent()) == kDeviceTypeBranchBox)
        return SeriesMixHasRangeBelow(MixModel(), t.m_nBranchBoxes, t.m_nUnitsNotUnderBranchBoxes, t.m_nUnitsUnderBranchBoxes);
    if (t.m_nBranchBoxes >= 1)
        return SeriesMixHasRangeAbove(MixModel(), t.m_nBranchBoxes, t.m_nUnitsNotUnderBranchBoxes, t.m_nUnitsUnderBranchBoxes);
    return 1;
}

int CRulesN::CheckOutdoorMix(CDevice* place)
{
    const int type = TypeOf(place);
    const CDeviceTotalStatus& t = m_pSystem->GetTotals();
    // Two boxes are the most a system may have, so a further one is refused before the table is
    // asked.
    if (type == kDeviceTypeIndoor || type == kDeviceTypeCap || type == kDeviceTypeOutdoor || t.m_nBranchBoxes >= 2
        || SpecKindOf(place) == kSpecBranch)
        return 0;
    // A root without an outdoor record passes this test; one with a flag other than 2 does not.
    if (const COutDoorSpec* spec = RootOutdoorSpec(*m_pSystem); spec && spec->m_dlvFlag != 2)
        return 0;
    if (t.m_nUnitsNotUnderBranchBoxes >= 1)
        return SeriesMixHasRangeAbove(MixModel(), t.m_nBranchBoxes + 1, t.m_nUnitsNotUnderBranchBoxes - 1,
                                      t.m_nUnitsUnderBranchBoxes);
    return 1;
}

int CRulesN::CanInsertItem(int kind, CDevice* place, QString&, int)
{
    const int type = TypeOf(place);
    CDevice* parent = place ? place->GetParent() : nullptr;
    const int parentType = TypeOf(parent);
    if (type == kDeviceTypeRootBranch)
        return 0;
    // An empty root branch place takes kind 44 and nothing else.
    if (type == kDeviceTypeRootBranchEmpty && kind != 44)
        return 0;
    if (type == kDeviceTypeEmpty && parentType == kDeviceTypeRootBranch && kind >= 7 && kind <= 11)
        return 0;
    const bool hasBox = m_pSystem->GetTotals().m_nBranchBoxes >= 1;
    switch (kind) {
    case 44:
        return m_pSystem->IsSingleBranch() || m_pSystem->HasSingleDistributionPipe() ? 0 : 1;
    case 7: case 8: case 10:
        return parentType == kDeviceTypeBranchBox ? 0 : 1;
    case 12: case 14: case 15: case 16: case 17:
        return hasBox ? CheckBranchBoxMix(place) : 1;
    // These kinds differ from the group above only in being refused under a branch box.
    case 13: case 18: case 19: case 20: case 21: case 22: case 88: case 145: case 217:
        if (parentType == kDeviceTypeBranchBox)
            return 0;
        return hasBox ? CheckBranchBoxMix(place) : 1;
    case 48:
        if (!CheckOutdoorMix(place))
            return 0;
        return parentType == kDeviceTypeBranchBox ? 0 : 1;
    case 52: case 53: case 54:
        // A place without a parent passes here and is left to the mix test.
        if (parent && parentType != kDeviceTypeBranchBox)
            return 0;
        return CheckBranchBoxMix(place);
    default:
        return 1;
    }
}

int CRulesN::CanConnect(CDevice* place, CDeviceSpec* record, QString&, CDevice* unit, int)
{
    if (!record)
        return 1;
    const int unitType = TypeOf(unit);
    const int specKind = record->GetSpecKind();
    CDevice* parent = place ? place->GetParent() : nullptr;
    const int parentType = TypeOf(parent);

    // As the type of an existing unit outranks the record's kind, the kind is read only when no
    // unit is given.
    if (unit ? unitType == kDeviceTypeBranchBox : specKind == kSpecBranchBox) {
        if (!CheckOutdoorMix(place) || !parent)
            return 0;
        return SpecKindOf(parent) == kSpecBranch || parentType == kDeviceTypeOutdoor ? 1 : 0;
    }
    if (unit && unitType == kDeviceTypeCap)
        return parentType == kDeviceTypeBranchBox || parentType == kDeviceTypeOutdoor ? 1 : 0;
    if (unit ? unitType == kDeviceTypeJoint : specKind == kSpecBranch) {
        if (parentType != kDeviceTypeOutdoor && SpecKindOf(parent) != kSpecBranch)
            return 0;
        // A joint may follow the outdoor unit or another branch, but may not replace a branch box.
        return TypeOf(place) == kDeviceTypeBranchBox ? 0 : 1;
    }
    if (unit ? unitType == kDeviceTypeIndoor : specKind == kSpecIndoor) {
        const QString series = record->m_series;
        // An empty series counts as N. Plain units belong outside the boxes and other series under
        // them, so the two branches below give opposite answers for the same record.
        const bool plain = IsSeriesN(series) || series.isEmpty();
        if (!m_pSystem->IsNWithBranchBoxes() && !plain)
            return 0;
        if (!CheckBranchBoxMix(place) || !parent)
            return 0;
        if (parentType == kDeviceTypeBranchBox) {
            if (plain)
                return 0;
            const COutDoorSpec* spec = RootOutdoorSpec(*m_pSystem);
            // Under a box, a known outdoor record must carry flag 2; without a record the unit is
            // accepted.
            return !spec || spec->m_dlvFlag == 2 ? 1 : 0;
        }
        return plain ? 1 : 0;
    }
    return 0;
}
