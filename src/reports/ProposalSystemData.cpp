// The <systemdata> section of "temp.csv": pictures, charges, water data and pipe runs.
#include "reports/ProposalCSVGenerator.h"
#include "framework/Progress.h"

#include <cmath>

#include "calclib/interface/Corvalis.h"
#include "systems/SystemFamily.h"
#include "catalogue/InDoorSpec.h"
#include "catalogue/ModuleCodes.h"
#include "catalogue/OutDoorSpec.h"
#include "document/Project.h"
#include "document/ProjectDoc.h"
#include "document/ProjectProperty.h"
#include "framework/StringTable.h"
#include "framework/TextFile.h"
#include "model/Device.h"
#include "model/DeviceAttribute.h"
#include "model/DeviceTypeCode.h"
#include "model/IndoorAttribute.h"
#include "model/OutdoorAttribute.h"
#include "model/PipeDevice.h"
#include "reports/ProposalStrings.h"
#include "reports/SystemExport.h"
#include "systems/System.h"
#include "services/GraphicsContext.h"

namespace {

bool SameText(const QString& a, const char* b)
{
    return a.compare(QLatin1String(b), Qt::CaseInsensitive) == 0;
}

// Chooses the labels of pipe runs: these types get the texts with "Dv", the others those with
// "Joint".
bool IsQ3Family(const QString& type)
{
    return SameText(type, "Q3") || SameText(type, "WQ3") || SameText(type, "ZVQ3") || SameText(type, "HVN");
}

// `flow` is in m3/h, which code 1 and unknown codes leave unchanged. For 6 m3/h, code 2 gives 100
// L/min, 3 gives 3.53 cfm, 4 gives 1585.2 US gal/h and 5 gives 26.42 US gal/min.
double ConvertWaterFlow(double flow, int unit)
{
    switch (unit) {
    case 2: return flow * 16.666666666666668;
    case 3: return flow * 0.5885;
    case 4: return flow * 1000 * 0.2642;
    case 5: return flow * 4.4033465433729635;
    default: return flow;
    }
}

constexpr double kFeetPerMetre = 3.28084;

// A per-diameter total kept in the order of a 17-bucket table: buckets 0 to
// 16 by (int)d >> 4, the key added last first within a bucket.
struct CDiameterTotals {
    struct Entry {
        double diameter;
        double length;
        int bends;
    };
    std::vector<Entry> buckets[17];
    void Add(double d, double length, int bends)
    {
        // The double modulo keeps the index within 0 to 16 even for a negative value. 9.52 and
        // 15.88 share bucket 0, 28.6 falls in bucket 1; added in that order they are written as
        // 15.88, 9.52, 28.6.
        auto& chain = buckets[size_t(((long long)(d) >> 4) % 17 + 17) % 17];
        // Diameters are matched exactly, without a tolerance.
        for (Entry& e : chain)
            if (e.diameter == d) {
                e.length += length;
                e.bends += bends;
                return;
            }
        chain.insert(chain.begin(), {d, length, bends});
    }
};

} // namespace

// A size of 0 stands for no pipe and gives an empty cell.
QString CProposalCSVGenerator::FormatPipeSize(double d) const
{
    if (d == 0)
        return {};
    if (m_pipeUnit == 2)
        return FormatPipeSizeInch(d);
    // The last of two decimals is shown only when it is not zero: 15.88 gives 1588 and prints
    // "15.88", 12.5 gives 1250 and prints "12.5".
    const long long hundredths = static_cast<long long>(d * 100);
    return QString::asprintf(hundredths % 10 != 0 ? "%.2f" : "%.1f", d);
}

// Shows a total as equal shares, one per unit: 9 over 3 is "3.00+3.00+3.00". Shares are rounded
// singly, so 10 over 3 reads "3.33+3.33+3.33" and does not add up to 10. A count of 0 or less
// gives an empty text and avoids the division.
QString CProposalCSVGenerator::FormatSplitValue(double value, int count)
{
    if (count <= 0)
        return {};
    const QString share = QString::asprintf("%.2f", value / count);
    QStringList parts;
    for (int i = 0; i < count; ++i)
        parts << share;
    return parts.join(QLatin1Char('+'));
}

// The section's tags are written even without a document, so the section is there but empty.
void CProposalCSVGenerator::WriteSystemDataSection(CTextFile& file)
{
    file.WriteString(QStringLiteral("<systemdata>\n"));
    const int count = m_doc ? m_doc->GetProjectCount() : 0;
    for (int i = 0; i < count; ++i)
        WriteCentralSection(file, m_doc->GetProject(i));
    file.WriteString(QStringLiteral("</systemdata>\n"));
}

// The systems come first, then the interlock and DIDO blocks, all between the tags that carry the
// project's name. Blocks without units are left out.
void CProposalCSVGenerator::WriteCentralSection(CTextFile& file, CProject* project)
{
    file.WriteString(QStringLiteral("<central>\t") + project->GetName() + QLatin1Char('\n'));
    for (int i = 0; i < project->GetSystemCount(); ++i) {
        CSystem* system = project->GetSystem(i);
        // The project is not set back afterwards: it stays on its last system when this returns.
        project->SetCurrentSystem(i);
        if (system)
            WriteSystemSection(file, system);
    }
    if (!project->m_aerwyns.empty())
        WriteInterlockSection(file, project);
    if (!project->m_dcmcs.empty())
        WriteDidoSection(file, project);
    file.WriteString(QStringLiteral("</central>\n"));
}

// Writes one system in a fixed order: its picture, its line of charges and water data, the runs,
// then the totals by diameter. The runs pass through m_pipes, which CollectPipeInfos fills and
// this method empties.
void CProposalCSVGenerator::WriteSystemSection(CTextFile& file, CSystem* system)
{
    QString picture;
    // The counter moves on for each system, whether or not a picture comes of it.
    GetSystemBitmapPath(picture, m_pictureCounter++);
    if (!system->GetView() && m_doc && m_doc->GetPipingView())
        system->AttachView(m_doc->GetPipingView());
    // Done before drawing and before the charge and pipes are read, so that picture and figures
    // come from the same calculation.
    system->Recalculate(nullptr, 0);
    // Drawn once, at what the system draws whether or not a view was ever
    // shown: the same picture is saved and made ready for the workbook.
    std::vector<QRect> labels;
    const QImage image = CSystemExport::RenderDrawn(*system, &labels);
    // When m_pendingPictures is set it supplies another path for the first argument, while the
    // system's line below still names `picture`.
    if (!image.isNull())
        SavePicture(image, std::move(labels), m_pendingPictures ? m_pendingPictures(picture) : picture, picture);
    if (m_progress)
        m_progress->Step(++m_progressDone);

    CDevice* root = system->GetRoot();
    double total = 0;
    double charge = root ? GetRefrigerantCharge(root, &total) : 0;
    // Both amounts turn from kg to lb, 10 kg to 22.0 lb. A negative total keeps its sign, so the
    // test below still leaves its cell empty.
    if (m_chargeUnit == 2) {
        charge *= 2.2046226218487757;
        total *= 2.2046226218487757;
    }
    // A packaged system's charge in kg is worked to the hundredth, as the
    // panel shows it.
    const bool hundredths = m_chargeUnit != 2 && system->IsGuHuTuOrDlv();
    QStringList fields{QStringLiteral("<system>"), system->GetName(), picture,
                       QString::asprintf(hundredths ? "%.2f" : "%.1f", charge),
                       total < 0 ? QString() : QString::asprintf("%.1f", total)};
    if (root && IsWaterCooledSystem(system)) {
        auto* oa = dynamic_cast<COutDoorAttribute*>(root->Attribute());
        const double flow = oa ? oa->m_dWaterFlow : 0;
        CDeviceSpec* spec = root->GetSpec();
        // The number of addresses is the number of shares. At 0 the flow cell stays empty, and `n`
        // is raised to 1 further down before it divides the flow.
        int n = spec ? spec->GetAddressCount() : 0;
        fields << FormatSplitValue(ConvertWaterFlow(flow, m_waterFlowUnit), n);
        if (SameText(system->GetTypeName(), "LH")) {
            fields << QStringLiteral("-");
        } else {
            if (n == 0)
                n = 1;
            const int hz = m_doc && m_doc->GetProjectProperty() ? m_doc->GetProjectProperty()->m_frequency : 50;
            // The drop is looked up for one unit at its share of the flow. It is multiplied by `n`
            // because FormatSplitValue divides again: 30 for each of two units becomes 60 and
            // prints "30.00+30.00".
            double drop = spec ? GetWaterPressureDrop(spec->GetModelName(), flow / n, hz) * n : 0;
            // From kPa through Pa to psi: 50 kPa is 7.25 psi.
            if (m_waterDropUnit == 2)
                drop = drop * 1000 * 0.0001450376807894691;
            fields << FormatSplitValue(drop, n);
        }
    } else {
        // Two dashes hold the places of flow and pressure drop, so each system line has the same
        // number of fields.
        fields << QStringLiteral("-") << QStringLiteral("-");
    }
    file.WriteString(fields.join(QLatin1Char('\t')) + QLatin1Char('\n'));

    m_pipes.clear();
    CollectPipeInfos(root);
    const QString type = system->GetTypeName();
    const bool packaged = system->IsGuHuTuOrDlv();
    // The kinds are those CollectPipeInfos assigns: 0 for runs to indoor units and branches, 1 for
    // those of the outdoor unit, 2 for branches with a third pipe, 3 for oil balance and 4 for
    // water.
    auto label = [&](int kind) -> QString {
        switch (kind) {
        case 0:
            return LoadQuorString(packaged            ? kStrPipeOutdoorToIndoor
                                  : IsQ3Family(type) ? kStrPipeDvToIndoor
                                                     : kStrPipeJointToIndoor);
        case 1: return LoadQuorString(IsQ3Family(type) ? kStrPipeOutdoorToDv : kStrPipeOutdoorToJoint);
        case 2: return LoadQuorString(kStrPipeDvToDv);
        case 3: return LoadQuorString(kStrPipeOilBalance);
        default: return LoadQuorString(kStrPipeHdvToIndoor);
        }
    };
    // Applied at printing only. Lengths are merged and summed in metres first, so a total is
    // rounded once.
    const double lengthFactor = m_lengthUnit == 2 ? kFeetPerMetre : 1.0;
    file.WriteString(QStringLiteral("<piping>\n"));
    for (const auto& p : m_pipes)
        if (p->kind != 4)
            file.WriteString(label(p->kind) + QLatin1Char('\t') + FormatPipeSize(p->liquid) + QLatin1Char('\t') +
                             FormatPipeSize(p->gas) + QLatin1Char('\t') + FormatPipeSize(p->third) +
                             QString::asprintf("\t%.1f\t%d\n", p->length * lengthFactor, p->bends));
    file.WriteString(QStringLiteral("</piping>\n<pipingwater>\n"));
    // Water sizes print as whole numbers whatever the pipe unit. The empty field stands where
    // <piping> has its third pipe, which keeps length and bends in the same columns.
    for (const auto& p : m_pipes)
        if (p->kind == 4)
            file.WriteString(label(4) + QString::asprintf("\t%.0f\t%.0f\t\t%.1f\t%d\n", p->liquid, p->gas,
                                                          p->length * lengthFactor, p->bends));
    file.WriteString(QStringLiteral("</pipingwater>\n"));

    CDiameterTotals refrigerant, water;
    for (const auto& p : m_pipes) {
        CDiameterTotals& t = p->kind == 4 ? water : refrigerant;
        // A run counts once under each diameter it has: 10 m of 9.52 and 15.88 adds 10 m to both.
        // Sizes of 0 are absent pipes and are skipped.
        for (double d : {p->gas, p->third, p->liquid})
            if (d > 0)
                t.Add(d, p->length, p->bends);
    }
    file.WriteString(QStringLiteral("<pipingsummary>\n"));
    for (const auto& chain : refrigerant.buckets)
        for (const auto& e : chain)
            file.WriteString(FormatPipeSize(e.diameter) +
                             QString::asprintf("\t%.1f\t%d\n", e.length * lengthFactor, e.bends));
    file.WriteString(QStringLiteral("</pipingsummary>\n<pipingsummarywater>\n"));
    for (const auto& chain : water.buckets)
        for (const auto& e : chain)
            file.WriteString(QString::asprintf("%.0f\t%.1f\t%d\n", e.diameter, e.length * lengthFactor, e.bends));
    file.WriteString(QStringLiteral("</pipingsummarywater>\n"));
    m_pipes.clear();
    file.WriteString(QStringLiteral("</system>\n"));
}

// Takes ownership. Runs equal in kind and all three diameters become one line: 5 m with 2 bends
// and 3 m with 1 bend give 8 m with 3 bends. The line keeps the place of the first run, and the
// merged record is freed on return.
void CProposalCSVGenerator::AddPipeInfo(std::unique_ptr<CPipeInfo> info)
{
    for (const auto& p : m_pipes)
        if (p->liquid == info->liquid && p->gas == info->gas && p->third == info->third && p->kind == info->kind) {
            p->length += info->length;
            p->bends += info->bends;
            return;
        }
    m_pipes.push_back(std::move(info));
}

// Walks the tree below `device` and adds the runs each device stands for to m_pipes, which the
// caller must have cleared. Children come before their parent, so the deepest runs are listed
// first. The result is 0 for a null device and 1 otherwise, whether or not a run was added.
int CProposalCSVGenerator::CollectPipeInfos(CDevice* device)
{
    if (!device)
        return 0;
    if (device->HasChildren())
        if (CDeviceArray* children = device->GetChildren())
            for (CDevice* child : *children)
                CollectPipeInfos(child);
    CSystem* system = device->GetSystem();
    const QString type = system ? system->GetTypeName() : QString();
    const bool packaged = system && system->IsGuHuTuOrDlv();
    // Copies liquid, gas, length and bends; the third pipe is set by the branch that needs it.
    auto fromAttribute = [](CDeviceAttribute* a, int kind) {
        auto info = std::make_unique<CPipeInfo>();
        if (a) {
            info->liquid = a->m_dLiquidSize;
            info->gas = a->m_dGasSize;
            info->length = a->m_dPipeLength;
            info->bends = a->m_nBends;
        }
        info->kind = kind;
        return info;
    };
    // The arguments are in the order of CPipeInfo's members, because the braces fill them by
    // position.
    auto record = [](double liquid, double gas, double third, double length, int bends, int kind) {
        auto info = std::make_unique<CPipeInfo>();
        *info = {liquid, gas, third, length, bends, kind};
        return info;
    };
    CDevice* parent = device->GetParent();
    const bool underOutdoor = parent && parent->GetDeviceType() == kDeviceTypeOutdoor;
    const int t = device->GetDeviceType();
    if (t == kDeviceTypeIndoor) {
        // In a packaged system the run is read from the device that the pipe above the unit feeds,
        // not from the unit itself.
        if (packaged) {
            CPipeDevice* pipe = device->GetUpstreamPipe();
            // A unit without a pipe above it has no run to report.
            if (pipe && pipe->GetFedDevice())
                AddPipeInfo(fromAttribute(pipe->GetFedDevice()->GetAttribute(), 0));
            return 1;
        }
        // Directly under an outdoor unit nothing is added here; the outdoor branch below adds its
        // own attribute's run.
        if (underOutdoor)
            return 1;
        AddPipeInfo(fromAttribute(device->GetAttribute(), SameText(type, "HVN") ? 4 : 0));
        const CDeviceSpec* spec = device->GetSpec();
        // Units of this series have a second run, with the diameters of the spec and the joint
        // pipe length and bends of the unit. The test of the spec kind is what permits the
        // static_cast.
        if (spec && spec->GetSpecKind() == kSpecIndoor && SameText(spec->GetSeries(), "VMQ")) {
            auto* is = static_cast<const CInDoorSpec*>(spec);
            auto* ia = dynamic_cast<CIndoorAttribute*>(device->GetAttribute());
            AddPipeInfo(record(is->m_liquidDiameter, is->m_gasDiameter, 0, ia ? ia->m_dJointPipeLength : 0,
                               ia ? ia->m_nJointPipeBends : 0, 0));
        }
        return 1;
    }
    if (t == kDeviceTypeHeader || t == kDeviceTypeJoint || t == kDeviceTypeSubController ||
        t == kDeviceTypeBranchBox || t == kDeviceTypeDistribution) {
        if (underOutdoor)
            return 1;
        CDeviceAttribute* a = device->GetAttribute();
        auto info = fromAttribute(a, 0);
        // The third size is taken over only with the port flag set and a main controller above the
        // device; otherwise the run stays kind 0.
        if (device->GetPortFlag() && device->HasAncestorOfType(kDeviceTypeMainController)) {
            info->third = a ? a->m_dThirdSize : 0;
            info->kind = 2;
        }
        // Comes after the test above so that water wins over kind 2.
        if (SameText(type, "HVN"))
            info->kind = 4;
        AddPipeInfo(std::move(info));
        return 1;
    }
    if (t != kDeviceTypeOutdoor)
        return 1;
    CDeviceAttribute* a = device->GetAttribute();
    auto* oa = dynamic_cast<COutDoorAttribute*>(a);
    CDeviceSpec* s = device->GetSpec();
    // Stays null for a spec of another kind, and the spec's runs below are then skipped.
    const COutDoorSpec* spec = s && s->GetSpecKind() == kSpecOutdoor ? static_cast<const COutDoorSpec*>(s) : nullptr;
    if (SameText(type, "DLV")) {
        if (spec && spec->m_dlvFlag)
            AddPipeInfo(fromAttribute(a, 0));
        return 1;
    }
    // With an indoor unit as first child the run is left to the indoor branch above; adding it
    // here as well would count the pipe twice.
    if (SameText(type, "TU")) {
        CDeviceArray* children = device->HasChildren() ? device->GetChildren() : nullptr;
        CDevice* first = children && !children->empty() ? children->front() : nullptr;
        if (!first || first->GetDeviceType() != kDeviceTypeIndoor)
            AddPipeInfo(fromAttribute(a, 0));
        return 1;
    }
    // For the remaining packaged systems, runs come from the indoor branch alone.
    if (packaged)
        return 1;
    // The unit's own run needs neither spec nor outdoor attribute; the further ones take diameters
    // from the first and lengths from the second.
    AddPipeInfo(fromAttribute(a, 1));
    if (!spec || !oa)
        return 1;
    if (spec->m_liquid1 > 0 || spec->m_gas1 > 0)
        AddPipeInfo(record(spec->m_liquid1, spec->m_gas1, spec->m_thirdDiameter, oa->m_dPipeLength1,
                           oa->m_nPipeBends1, 1));
    const int code = spec->m_outdoorCode;
    if (spec->m_liquid2 > 0 || spec->m_gas2 > 0) {
        // For these codes the gas size is set to 0, so its cell is empty and it adds nothing to
        // the totals by diameter.
        const bool noGas = code == 13 || code == 52 || code == 53;
        AddPipeInfo(record(spec->m_liquid2, noGas ? 0 : spec->m_gas2, 0, oa->m_dPipeLength2, oa->m_nPipeBends2, 1));
    }
    // Runs 3 and 4 depend on the code alone, without the size test that runs 1 and 2 have.
    if (IsThreeModuleOutdoorCode(code)) {
        AddPipeInfo(record(spec->m_liquid3, spec->m_gas3, 0, oa->m_dPipeLength3, oa->m_nPipeBends3, 1));
        AddPipeInfo(record(spec->m_liquid4, spec->m_gas4, 0, oa->m_dPipeLength4, oa->m_nPipeBends4, 1));
    }
    // The oil pipe travels as the third diameter, with liquid and gas at 0, so it prints in the
    // third column and still enters the refrigerant totals.
    const double oil = spec->m_values44[3];
    if (oil > 0)
        AddPipeInfo(record(0, 0, oil, oa->m_dOilBalanceLength, oa->m_nOilBalanceBends, 3));
    // The spec's value only decides whether this run exists; its sizes, length and bends come from
    // the attribute.
    if (SameText(type, "LH") && spec->m_values118[0] > 0)
        AddPipeInfo(record(oa->m_dCircuitLiquidSize, oa->m_dCircuitGasSize, 0, oa->m_dCircuitLength,
                           oa->m_nCircuitBends, 1));
    return 1;
}
