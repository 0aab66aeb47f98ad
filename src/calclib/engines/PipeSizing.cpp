// The one walk over a system's tree that the reports are built on: units by
// model, pipe runs by size, the parts the configuration needs and the
// capacity totals. The sizes were chosen by the automatic selection; the walk
// reads them from the attributes.
#include <algorithm>
#include <climits>
#include <cmath>

#include "calclib/engines/SystemReport.h"
#include "calclib/engines/EngineModel.h"
#include "calclib/interface/CorvalisApp.h"
#include "calclib/interface/LibrarySettings.h"

using namespace engine;

namespace {

// Device types are single bits, so one mask tests for all three controller types at once.
constexpr int kControllerTypes = kDeviceTypeMainController | kDeviceTypeSubController | kDeviceTypeSingleController;

bool InSet(int v, std::initializer_list<int> set) { return std::find(set.begin(), set.end(), v) != set.end(); }

// The nearest branch controller above the device, else the outdoor unit.
CDevice* JointKitOwner(CDevice* device, CDevice* outdoor)
{
    // The search starts at the parent, so a controller passed in is never its own owner.
    for (CDevice* p = device ? device->m_pParent : nullptr; p; p = p->m_pParent)
        if (p->GetDeviceType() & kControllerTypes)
            return p;
    return outdoor;
}

// Members of a control group connected in a refrigerant system.
int ConnectedCount(const CReportGroup& g)
{
    // Members placed in other systems are counted as well, because a group may span several.
    int n = 0;
    for (CDevice* d : g.members) {
        CIndoorAttribute* a = IndoorAttrOf(d);
        if (a && a->m_bPlaced)
            ++n;
    }
    return n;
}
int MinIndoorNumber(const CReportGroup& g)
{
    // INT_MAX comes back when no member is placed or the group is empty; SizeIndoor tests for
    // exactly that value.
    int best = INT_MAX;
    for (CDevice* d : g.members) {
        CIndoorAttribute* a = IndoorAttrOf(d);
        if (a && a->m_bPlaced)
            best = std::min(best, d->m_nSequenceNumber);
    }
    return best;
}

} // namespace

void CSystemReport::AddRowByModel(std::vector<CReportRow>& rows, CDevice* device)
{
    // The first device of a model stands for its row, and later ones only raise the count. Case is
    // ignored in the comparison.
    const QString model = SpecModelOf(device);
    for (CReportRow& r : rows) {
        if (SpecModelOf(r.device).compare(model, Qt::CaseInsensitive) == 0) {
            ++r.count;
            return;
        }
    }
    rows.push_back({device, 1, QString()});
}

void CSystemReport::CountTwoPortJoint(CDevice* device)
{
    CDevice* owner = JointKitOwner(device, m_outdoor);
    // The last character of the owner's model name decides which joint is counted: a trailing 1
    // adds to m_jointJ1, anything else to m_jointJ.
    if (ModelOf(owner).endsWith(QLatin1Char('1')))
        ++m_jointJ1;
    else
        ++m_jointJ;
}

// Visits the children before the device itself and adds what it finds to the member totals and
// rows. Nothing is reset here, so a second walk on the same object would add everything again.
bool CSystemReport::SizePipes(CDevice* device, int mode)
{
    if (!device)
        return false;
    const int n = ChildCount(device);
    // The children's results are dropped: a unit without a specification deep in the tree is
    // skipped, and the caller at the top still gets true.
    for (int i = 0; i < n; ++i)
        SizePipes(ChildAt(device, i), mode);

    switch (device->GetDeviceType()) {
    case kDeviceTypeIndoor:
        // SizeIndoor reads the specification without testing it, so a unit without one must stop
        // here.
        if (!IndoorSpecOf(device))
            return false;
        SizeIndoor(device, mode);
        break;
    case kDeviceTypeHeader:
    case kDeviceTypeJoint:
    case kDeviceTypeDistribution:
        SizeBranch(device);
        break;
    case kDeviceTypeOutdoor:
        SizeOutdoor(device);
        break;
    case kDeviceTypeRootBranch:
        if (device->GetSpec())
            AddRowByModel(m_jointRows, device);
        break;
    case kDeviceTypeMainController:
    case kDeviceTypeSingleController:
    case kDeviceTypeWaterBox:
    case kDeviceTypeHybridController:
        AddRowByModel(m_controllerRows, device);
        break;
    case kDeviceTypeSubController: {
        AddRowByModel(m_controllerRows, device);
        if (CDeviceAttribute* a = AttrOf(device)) {
            // The three pipes between the controllers are recorded once as a combined run and then
            // one by one by size, all with the same length and bends.
            AddTriplePipeRun(a->m_dLiquidSize, a->m_dThirdSize, a->m_dGasSize, a->m_dPipeLength, a->m_nBends);
            AddPipeSize(a->m_dGasSize, a->m_dPipeLength, a->m_nBends, 0, 1);
            AddPipeSize(a->m_dThirdSize, a->m_dPipeLength, a->m_nBends, 0, 1);
            AddLiquidRun(a->m_dLiquidSize, a->m_dPipeLength, a->m_nBends, 1);
        }
        break;
    }
    case kDeviceTypeBranchBox:
        SizeBranchBox(device);
        break;
    default:
        break;
    }
    return true;
}

// Needs a device with an indoor specification. The attributes may be missing, in which case
// capacities count as 0 and the steps that need them are skipped.
void CSystemReport::SizeIndoor(CDevice* device, int mode)
{
    CInDoorSpec* spec = IndoorSpecOf(device);
    CIndoorAttribute* attr = IndoorAttrOf(device);
    const double cooling = attr ? attr->m_dCoolingCapacity : 0.0;
    const double heating = attr ? attr->m_dHeatingCapacity : 0.0;

    // 1. Totals.
    m_capacityTotal += id::Code(spec, false);
    m_capacityTotalUl += id::Code(spec, true);
    m_ratedCoolingTotal += id::CoolKw(spec);
    // Fresh air units have their own capacity sums, but their codes still go into the common
    // totals above.
    if (id::FreshAir(spec)) {
        m_freshAirCooling += cooling;
        m_freshAirHeating += heating;
    } else {
        m_cooling += cooling;
        m_heating += heating;
    }

    // 2. Rows by model.
    const QString model = spec->GetModelName();
    const QString description = attr ? attr->m_strRefText : QString();
    // Decides whether the model alone identifies a row. If two units of one model have 5.6 and 5.0
    // kW, they share a row when mode is not 0 or the setting is 1, and otherwise get a row each.
    const bool anyCapacity = mode != 0 || ReadSettingCapacityCorrect() == 1;
    bool taken = false;
    for (CReportRow& r : m_indoorRows) {
        if (SpecModelOf(r.device).compare(model, Qt::CaseInsensitive) != 0)
            continue;
        CIndoorAttribute* first = IndoorAttrOf(r.device);
        const bool sameCapacity = first && first->m_dCoolingCapacity == cooling && first->m_dHeatingCapacity == heating;
        if (!anyCapacity && !sameCapacity)
            continue;
        ++r.count;
        // The texts of merged units are joined with a slash, and empty ones are left out: A,
        // nothing and B give A/B.
        if (!description.isEmpty())
            r.text = r.text.isEmpty() ? description : r.text + QLatin1Char('/') + description;
        taken = true;
    }
    if (!taken)
        m_indoorRows.push_back({device, 1, description});

    // 3. Pipes.
    CDeviceAttribute* a = AttrOf(device);
    // A unit below another device owns the pipe leading to it. A unit directly on the outdoor unit
    // adds a pipe only for the kinds in the else branch.
    if (device->m_pParent != m_outdoor) {
        if (a) {
            AddPipeRun(a->m_dLiquidSize, a->m_dGasSize, a->m_dPipeLength, a->m_nBends);
            AddPipeSize(a->m_dGasSize, a->m_dPipeLength, a->m_nBends, 0, 1);
            AddLiquidRun(a->m_dLiquidSize, a->m_dPipeLength, a->m_nBends, 1);
        }
        const double gas2 = id::SecondGas(spec), liquid2 = id::SecondLiquid(spec);
        // One positive size is enough to record the second pair of pipes, which has its own length
        // and bends.
        if (gas2 > 0.0 || liquid2 > 0.0) {
            const double len2 = attr ? attr->m_dJointPipeLength : 0.0;
            const int bends2 = attr ? attr->m_nJointPipeBends : 0;
            AddPipeRun(liquid2, gas2, len2, bends2);
            AddPipeSize(gas2, len2, bends2, 0, 1);
            AddLiquidRun(liquid2, len2, bends2, 1);
        }
    } else if (m_kind == kKindDlv || m_kind == kKindGuHu || m_kind == kKindTu) {
        // For GuHu and Tu the sizes and length come from the outdoor attributes. SizeOutdoor
        // leaves the main pipe out for these kinds, apart from Tu on a distribution, so the same
        // pipe is not added twice.
        CDeviceAttribute* p = m_kind == kKindDlv ? a : AttrOf(m_outdoor);
        if (p) {
            AddPipeRun(p->m_dLiquidSize, p->m_dGasSize, p->m_dPipeLength, p->m_nBends);
            AddPipeSize(p->m_dGasSize, p->m_dPipeLength, p->m_nBends, 0, 1);
            AddLiquidRun(p->m_dLiquidSize, p->m_dPipeLength, p->m_nBends, 1);
        }
    }

    // 4. Two-port joint pipes.
    if (device->m_pTwoPortJoint) {
        // With the current refrigerant the kind or the owning controller settles the joints. With
        // the others it is the capacity code: 160 needs one J, while 161 needs two J and one HA;
        // the American boundary is 64.
        if (RefrigerantCode() == CProjectProperty::kRefrigerantCurrent) {
            if (m_kind == kKindDoa)
                m_jointJ += 3;
            else if (m_kind == kKindDlv)
                m_jointJ += 1;
            else
                CountTwoPortJoint(device);
        } else if ((m_american && id::Code(spec, true) <= 64) || (!m_american && id::Code(spec, false) <= 160)) {
            m_jointJ += 1;
        } else {
            m_jointJ += 2;
            m_jointHA += 1;
        }
    }

    const CReportGroup group = ReadReportGroup(attr ? attr->m_pGroup : nullptr);
    CSystem* system = SystemOf(device);
    // Without a system the value is -1, so the tests for network 1 fail and the unit is handled as
    // not networked.
    const int network = system ? system->GetNetworkFlag() : -1;
    COutDoorSpec* outdoorSpec = OutdoorSpecOf(m_outdoor);
    const bool outdoorRac = outdoorSpec && Same(od::ClassText(outdoorSpec), "RAC");

    // 5. Interface kits.
    if (m_kind == kKindGuHu || m_kind == kKindDlv) {
        // A networked unit takes kit B. Otherwise kit A is added for a unit sharing its group with
        // another connected one, or for a wired RAC unit, and rc8Lead rules out both cases.
        if (network == 1) {
            ++m_interfaceB;
        } else if ((ConnectedCount(group) > 1 && !group.rc8Lead) ||
                   (Same(id::ClassText(spec), "RAC") && Same(id::WiringText(spec), "Wired") && !group.rc8Lead)) {
            ++m_interfaceA;
        }
    } else if (m_kind == kKindTu) {
        // This kind needs a kit only when the outdoor unit is of class RAC, whether networked or
        // not.
        if (network == 1) {
            if (outdoorRac)
                ++m_interfaceB;
        } else if (ConnectedCount(group) > 1 && !group.rc8Lead && outdoorRac) {
            ++m_interfaceA;
        }
    }

    // 6. Option parts of the packaged series.
    if (m_kind == kKindGuHu || m_kind == kKindTu || m_kind == kKindDlv) {
        const QString kinds[2] = {spec->m_accessory1Kind, spec->m_accessory2Kind};
        const QString models[2] = {spec->m_accessory1Model, spec->m_accessory2Model};
        for (int i = 0; i < 2; ++i) {
            // Remote controllers are left out here because CollectRemoteControllers counts them
            // from the groups.
            if (kinds[i].isEmpty() || Same(kinds[i], "Remocon"))
                continue;
            QString part = models[i];
            int kind = 1;
            if (Same(kinds[i], "Panel")) {
                kind = 0;
                if (Same(id::PanelText(spec), "Panel")) {
                    // A unit outside any group leads itself.
                    const int lowest = MinIndoorNumber(group);
                    // INT_MAX means the group has no placed member, so the unit leads itself.
                    // Otherwise only the member with the lowest number leads.
                    bool lead = lowest == INT_MAX || device->m_nSequenceNumber == lowest;
                    if (lead && m_kind == kKindTu && network == 1 && !group.remoteControllers.empty() &&
                        group.remoteControllers.front().ke)
                        lead = false;
                    // A unit that does not lead takes the panel model without its last two
                    // characters. A name that short becomes empty and is dropped by the test
                    // below.
                    if (!lead)
                        part.chop(2);
                }
            }
            if (part.isEmpty())
                continue;
            AddOptionPart(part, kind);
            // This pairing is also in kCompanions, which serves controllers taken from groups;
            // here the model comes from an accessory of the unit. A change to the pair has to be
            // made in both places.
            if (Same(part, "KIR-FL32MA-E"))
                AddOptionPart(QStringLiteral("KIR-SA9FA-E"), 1);
        }
    }

    // 7. Damper.
    if (mode == 1 && attr && id::Damper(spec) != 0 && DamperFlag(attr) != 0) {
        // Reached only in mode 1, so a walk in another mode lists no damper parts and adds no
        // interface kit for them.
        AddOptionPart(QStringLiteral("Damper System Controller"), 0);
        if (InterfaceFlag(attr) != 0)
            ++m_interfaceA;
    }

    // 8. Booster units.
    if (Same(spec->GetTypeName(), "Air to water Booster unit")) {
        // Booster units are already in the capacity totals of step 1; these sums hold their share
        // separately.
        m_boosterTotal += id::Code(spec, false);
        m_boosterTotalUl += id::Code(spec, true);
    }

    // 9. Room air conditioners.
    if (Same(spec->GetTypeName(), "Wall mounted type (RAC)") || Same(spec->GetTypeName(), "Compact floor type (RAC)")) {
        AddOptionPart(QStringLiteral("KAX-LV11M-J"), 0);
        // Only the first controller of the group is looked at, and a group without controllers
        // adds no part.
        if (!group.remoteControllers.empty() && !group.remoteControllers.front().ke)
            AddOptionPart(QStringLiteral("DAX-333IF"), 0);
    }
}

void CSystemReport::SizeBranch(CDevice* device)
{
    CDevice* parent = device->m_pParent;
    // The parent first: a port flag is a walk towards the root.
    const bool onPort = TypeOf(parent) == kDeviceTypeMainController && device->GetPortFlag() == 1;
    const QString type = TypeName();

    // 1. Counting.
    if (device->GetSpec() && m_kind != kKindHvn) {
        // A branch on a port of the main controller never becomes a joint row: it yields kits for
        // the listed outdoor codes and nothing for other codes.
        if (onPort) {
            COutDoorSpec* os = OutdoorSpecOf(m_outdoor);
            if (os && (Same(type, "Q3") || Same(type, "WQ3")) &&
                InSet(od::OutdoorCode(os), {78, 79, 136, 137, 138, 139, 146, 147, 178, 179, 278, 279, 280, 281, 314, 315})) {
                // The kits of each port add up over the ports of the system.
                const int total = SumIndoorCodes(device);
                // Each boundary belongs to the lower step. In metric codes 200 gives two small
                // kits, 250 one small and one large, 400 two large, and 450 one large and one
                // BQJ-Y202-G2.
                const int b1 = m_american ? 72 : 200, b2 = m_american ? 108 : 300, b3 = m_american ? 144 : 400;
                const QString small = QStringLiteral("BQJ-Y102S-G2"), large = QStringLiteral("BQJ-Y102L-G2");
                if (total <= b1) {
                    m_kits[small] += 2;
                } else if (total <= b2) {
                    m_kits[small] += 1;
                    m_kits[large] += 1;
                } else if (total <= b3) {
                    m_kits[large] += 2;
                } else {
                    m_kits[large] += 1;
                    m_kits[QStringLiteral("BQJ-Y202-G2")] += 1;
                }
            }
        } else if (!Same(type, "ZV") && !Same(type, "ZVQ3")) {
            AddRowByModel(m_jointRows, device);
        }
    }

    // 2. The upstream pipe.
    CDeviceAttribute* a = AttrOf(device);
    // The pipe above the first branch is the main pipe, which SizeOutdoor takes from the outdoor
    // attributes. Adding it here too would count it twice.
    if (a && device != m_firstBranch && parent != m_outdoor) {
        if (onPort) {
            AddTriplePipeRun(a->m_dLiquidSize, a->m_dThirdSize, a->m_dGasSize, a->m_dPipeLength, a->m_nBends);
            AddPipeSize(a->m_dGasSize, a->m_dPipeLength, a->m_nBends, 0, 1);
            AddPipeSize(a->m_dThirdSize, a->m_dPipeLength, a->m_nBends, 0, 1);
            AddLiquidRun(a->m_dLiquidSize, a->m_dPipeLength, a->m_nBends, 1);
        } else {
            AddPipeRun(a->m_dLiquidSize, a->m_dGasSize, a->m_dPipeLength, a->m_nBends);
            AddPipeSize(a->m_dGasSize, a->m_dPipeLength, a->m_nBends, 0, 1);
            AddLiquidRun(a->m_dLiquidSize, a->m_dPipeLength, a->m_nBends, 1);
            // Off a port the third size is not measured as a pipe; it only leads to a comment.
            if (a->m_dThirdSize > 0.0 && m_comments)
                AddGasComment(a->m_dThirdSize);
        }
    }

    // 3. Two-port joint pipes.
    if (device->m_pTwoPortJoint)
        CountTwoPortJoint(device);
}

// Works from m_kind and m_firstBranch, so both must be set before the walk reaches the outdoor
// unit. As SizePipes visits children first, this runs after the rest of the tree.
void CSystemReport::SizeOutdoor(CDevice* device)
{
    COutDoorSpec* spec = OutdoorSpecOf(device);
    if (!spec)
        return;
    // In these two cases the comments, main pipe and module pipes are all skipped, and only the
    // twinning kit at the end is looked up.
    const bool twinningOnly = TypeOf(m_firstBranch) == kDeviceTypeRootBranch ||
                              (m_kind == kKindDlv && od::ConnectionMode(spec) == 0);
    COutDoorAttribute* attr = OutdoorAttrOf(device);
    if (!twinningOnly) {
        // 1 to 3. Comment messages.
        AddOutdoorComments(device);

        if (attr) {
            // 4. Main pipe.
            const bool tuOnDistribution = m_kind == kKindTu && TypeOf(m_firstBranch) == kDeviceTypeDistribution;
            // GuHu and Tu units directly on the outdoor unit have already added this pipe in
            // SizeIndoor, so it is taken here only for other kinds and for Tu on a distribution.
            if (m_kind != kKindGuHu && (m_kind != kKindTu || tuOnDistribution)) {
                // The last argument is 0 for the main pipe here and in the liquid call below,
                // while the other pipes of the walk pass 1. That keeps the main pipe apart from
                // the rest.
                AddPipeSize(attr->m_dGasSize, attr->m_dPipeLength, attr->m_nBends, 0, 0);
                AddLiquidRun(attr->m_dLiquidSize, attr->m_dPipeLength, attr->m_nBends, 0);
                if (tuOnDistribution || m_kind == kKindDlv)
                    AddPipeRun(attr->m_dLiquidSize, attr->m_dGasSize, attr->m_dPipeLength, attr->m_nBends);
            }

            // 5. Module connection pipes.
            const int code = od::OutdoorCode(spec);
            const bool m1 = InSet(code, {28, 62, 63, 79, 84, 85, 132, 133, 137, 142, 143, 147, 179, 184, 185, 187, 188,
                                         192, 193, 232, 233, 278, 279, 302, 303, 305, 306, 314, 315});
            // Every code in this set is also in m1, so an outdoor unit that adds the fourth gas
            // pipe adds the third as well. A new code here belongs in both lists.
            const bool m2 = InSet(code, {63, 85, 133, 143, 185, 188, 193, 233, 303, 306});
            // The local numbers do not follow the attribute names: l3 is the oil balance length,
            // and l4 and l5 come from m_dPipeLength3 and m_dPipeLength4. The bends b3 to b5 are
            // shifted in the same way.
            const double l1 = attr->m_dPipeLength1, l2 = attr->m_dPipeLength2, l3 = attr->m_dOilBalanceLength;
            const double l4 = attr->m_dPipeLength3, l5 = attr->m_dPipeLength4;
            const int b1 = attr->m_nPipeBends1, b2 = attr->m_nPipeBends2, b3 = attr->m_nOilBalanceBends;
            const int b4 = attr->m_nPipeBends3, b5 = attr->m_nPipeBends4;
            AddPipeSize(od::Gas2(spec), l1, b1, 0, 1);
            AddLiquidRun(od::Liquid2(spec), l1, b1, 1);
            if (m1)
                AddPipeSize(od::Gas3(spec), l2, b2, 0, 1);
            // Only the gas pipe of this pair depends on m1; the liquid pipe is passed on for every
            // code.
            AddLiquidRun(od::Liquid3(spec), l2, b2, 1);
            AddPipeSize(od::OilBalancePipe(spec), l3, b3, 0, 1);
            // The bypass runs along the first connection and so shares its length and bends.
            AddPipeSize(od::Connection1Bypass(spec), l1, b1, 0, 1);
            if (m2) {
                AddPipeSize(od::Gas4(spec), l4, b4, 0, 1);
                AddLiquidRun(od::Liquid4(spec), l4, b4, 1);
                AddPipeSize(od::Connection4Gas(spec), l5, b5, 0, 1);
                AddLiquidRun(od::Connection4Liquid(spec), l5, b5, 1);
            }
            if (m_kind == kKindLH) {
                CSetsubiVuvSpec* vuv = device->GetVuvSpec();
                // The circuit pipes are added only when there is more than one circuit.
                if (vuv && vuv->m_circuitCount > 1) {
                    AddPipeSize(attr->m_dCircuitGasSize, attr->m_dCircuitLength, attr->m_nCircuitBends, 0, 1);
                    AddLiquidRun(attr->m_dCircuitLiquidSize, attr->m_dCircuitLength, attr->m_nCircuitBends, 1);
                }
            }
        }
    }

    // 6. Twinning kit.
    const CFirstBranchTable& table = CCorvalisApp::Current().m_firstBranchTable;
    // Stands outside the block above, so the kit is also added for systems where all pipes were
    // skipped.
    const QString model = spec->GetModelName();
    QString kit;
    if (table.GetTwinningKitCount(model) > 0 && table.GetTwinningKitModel(model, &kit, 1))
        m_kits[kit] += 1;
}

void CSystemReport::SizeBranchBox(CDevice* device)
{
    AddRowByModel(m_branchBoxRows, device);
    CDeviceAttribute* a = AttrOf(device);
    // A box directly on the outdoor unit adds no pipe of its own here, since SizeOutdoor covers
    // the main pipe.
    if (a && device->m_pParent != m_outdoor) {
        AddPipeRun(a->m_dLiquidSize, a->m_dGasSize, a->m_dPipeLength, a->m_nBends);
        AddPipeSize(a->m_dGasSize, a->m_dPipeLength, a->m_nBends, 0, 1);
        AddLiquidRun(a->m_dLiquidSize, a->m_dPipeLength, a->m_nBends, 1);
    }
    COutDoorSpec* os = OutdoorSpecOf(m_outdoor);
    CBranchBoxSpec* box = BranchBoxSpecOf(device);
    if (!os || od::ConnectionMode(os) != 2)
        return;
    const int n = ChildCount(device);
    // The child's position doubles as its port number in the box specification. Empty ports must
    // therefore keep their place among the children and are skipped, not removed.
    for (int port = 0; port < n; ++port) {
        CDevice* child = ChildAt(device, port);
        CDeviceAttribute* ca = AttrOf(child);
        if (!child || TypeOf(child) == kDeviceTypeEmpty || !ca)
            continue;
        const double portGas = box ? bb::PortGas(box, port) : 0.0;
        const double portLiquid = box ? bb::PortLiquid(box, port) : 0.0;
        // Compares the port with the pipe of the connected device; an empty name means no part is
        // to be added. Gas and liquid are looked up separately, so one port can add two parts.
        const QString gasPart = GetOptionPartForSize(portGas, ca->m_dGasSize);
        if (!gasPart.isEmpty())
            AddOptionPart(gasPart, 0);
        const QString liquidPart = GetOptionPartForSize(portLiquid, ca->m_dLiquidSize);
        if (!liquidPart.isEmpty())
            AddOptionPart(liquidPart, 0);
    }
}

// Runs the walk just to obtain the liquid pipe charge. The rows, kits and totals of this object
// are filled on the way, so call it on an object that has not been walked yet.
double CSystemReport::SizeForIkeiCheck()
{
    const QString t = TypeName();
    // These types have no charge worked out here; they return 0.0 before m_kind or any total is
    // changed.
    for (const char* skip : {"TU", "GUHU", "DLV", "DOA", "LF", "LH"})
        if (Same(t, skip))
            return 0.0;
    if (Same(t, "K") || Same(t, "ZV"))
        m_kind = kKindK;
    else if (Same(t, "Q3") || Same(t, "ZVQ3"))
        m_kind = kKindQ3;
    else if (Same(t, "N"))
        m_kind = kKindN;
    else if (Same(t, "WK"))
        m_kind = kKindWK;
    else
        m_kind = kKindOther;
    // The order matters: the sizing steps read m_kind, so it is set first, and the charge is
    // calculated last, once the walk has added the liquid runs.
    CollectDevices(m_outdoor);
    // Mode 1 merges indoor rows by model alone and includes the damper step.
    SizePipes(m_outdoor, 1);
    return CalcLiquidPipeCharge();
}
