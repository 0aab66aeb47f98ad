// The CSV block that describes one refrigerant system for spreadsheet
// templates: units, capacities, power inputs, pipe runs, parts and the
// additional charge, in the user's number separators.
#include <algorithm>
#include <cmath>

#include "calclib/engines/SystemReport.h"
#include "calclib/engines/CalcEngine.h"
#include "calclib/engines/EngineModel.h"
#include "calclib/interface/CorvalisApp.h"
#include "calclib/interface/LibrarySettings.h"
#include "framework/CsvField.h"
#include "framework/TextFile.h"
#include "model/OutdoorDevice.h"

using namespace engine;

namespace {
bool InList(int v, std::initializer_list<int> set) { return std::find(set.begin(), set.end(), v) != set.end(); }
// Cuts to two decimals instead of rounding: 3.456 becomes floor(345.6) * 0.01 and prints as
// "3.45", where a plain "%.2f" would print "3.46".
QString Cut2(double v) { return QString::asprintf("%.2f", std::floor(v * 100.0) * 0.01); }
QString Horsepower(double hp)
{
    // The first decimal digit decides the format: 8.0 gives 80 % 10 == 0 and prints "8", while 2.5
    // gives 25 % 10 == 5 and prints "2.5".
    return QString::asprintf(int(std::trunc(hp * 10.0)) % 10 == 0 ? "%.0f" : "%.1f", hp);
}
} // namespace

// Prepares the report's state and then writes it. The kind has to be settled first, because the
// pipe rows and the number formats branch on it, and CollectDevices must run before the writing,
// which reads m_firstBranch. The return value is 0 whatever happens, so a caller learns nothing
// from it; remarks for the user go through the comments list.
int CSystemReport::WriteCsv(CTextFile* file, QStringList* comments, const CGroupList* groups)
{
    m_comments = comments;
    DetermineReportKind();
    CollectDevices(m_outdoor);
    SizePipes(m_outdoor, 0);
    // These three kinds are the ones WriteSystemCsv treats as packaged. It blanks every power
    // input column of their outdoor line, so the calculation is not needed for them.
    if (m_kind != kKindGuHu && m_kind != kKindTu && m_kind != kKindDlv)
        CalcPowerInput();
    WriteSystemCsv(file, groups);
    return 0;
}

// Writes the blocks in a fixed order, each as a title line followed by its data lines. A template
// finds a figure by its column, so a value that does not apply is left empty and its comma stays.
// For that reason the outdoor, indoor and controller lines all carry the rated cooling input in
// the tenth column after the tag and the rated heating input in the twelfth.
int CSystemReport::WriteSystemCsv(CTextFile* file, const CGroupList* groups)
{
    const CReportTranslation tr = CReportTranslation::FromLocale();
    // Text is composed with "." and "," and translated as a whole on its way out, so the code
    // below must not localise numbers itself. With a decimal comma and a semicolon list separator,
    // "8,22.40" is written as "8;22,40".
    auto write = [&](const QString& text) { file->WriteString(tr.Apply(text)); };
    // With this setting on, the actual figures are blanked and the titles name rated figures only.
    // Titles and data lines both test it, so a column changed in one has to be changed in the
    // other.
    const bool ratedOnly = ReadSettingCapacityCorrect() == 1;
    const int inch = m_inch > 0 ? 1 : 0;
    const bool packaged = m_kind == kKindGuHu || m_kind == kKindTu || m_kind == kKindDlv;
    // This combination has no sensible capacity column: the indoor title leaves the name out and
    // the indoor lines clear f[3].
    const bool tuOnDistribution = m_kind == kKindTu && TypeOf(m_firstBranch) == kDeviceTypeDistribution;
    CSystem* system = SystemOf(m_outdoor);
    CProject* project = system ? system->GetProject() : nullptr;
    CProjectProperty* property = PropertyOf(project);
    COutDoorSpec* spec = OutdoorSpecOf(m_outdoor);
    COutDoorAttribute* oa = OutdoorAttrOf(m_outdoor);
    // Stays the plain model name throughout. The outdoor line changes its own copy, while the
    // rating comment and the pressure drop lookup further down use this one.
    const QString outdoorModel = spec ? spec->GetModelName() : ModelOf(m_outdoor);

    // 1. Project line. The names, translated as the whole line is, are
    // quoted when they hold a separator.
    const QString sep = tr.FieldSeparator();
    // Written past write() because the text is already translated here. A second pass would damage
    // it: with "." to "," and "," to ";", a name's "." would first become "," and then ";".
    // Quoting has to follow translation too, since only then does the name hold the characters
    // that can clash with the separator.
    file->WriteString(tr.Apply(QStringLiteral("<Project>,")) + CsvField(tr.Apply(m_name), sep) +
                      tr.Apply(QStringLiteral(",<System>,")) +
                      CsvField(tr.Apply(system ? system->GetName() : QString()), sep) + QLatin1Char('\n'));

    // 2. Outdoor title.
    if (packaged)
        write(QStringLiteral("<Outdoor Unit Title>, Model,Quantity,HP\n"));
    else if (ratedOnly)
        write(QStringLiteral("<Outdoor Unit Title>, Model,Quantity,HP,Cooling Capacity(Rated),,,,Heating "
                             "Capacity(Rated),,Cooling Power input(Rated),,Heating Power input(Rated),\n"));
    else
        write(QStringLiteral("<Outdoor Unit Title>, Model,Quantity,HP,Cooling Capacity(Rated),,Cooling "
                             "Capacity(Actual),,Heating Capacity(Rated),Heating Capacity(Actual),Cooling Power "
                             "input(Rated),Cooling Power input(Actual),Heating Power input(Rated),Heating Power "
                             "input(Actual)\n"));

    // 3. Outdoor line.
    {
        QString model = outdoorModel;
        int quantity = 1;
        // For these two kinds the line shows the paired outdoor model and its count instead of a
        // single unit. The cast relies on m_outdoor being a COutDoorDevice for them.
        if (m_kind == kKindLH || m_kind == kKindLF) {
            auto* outdoor = static_cast<COutDoorDevice*>(m_outdoor);
            model.clear();
            outdoor->GetPairedOutdoorModel(model);
            quantity = outdoor->GetPairedOutdoorCount();
        }
        // Appended after the paired model is fetched, so that the suffix ends up on whichever name
        // is printed. Without attributes no suffix is added.
        if (oa && oa->m_bSeacoast)
            model += QStringLiteral("-BS");
        QString f[10]; // rated cool, actual cool, rated heat, actual heat, inputs rated/actual cool, heat
        const QString hp = spec ? Horsepower(od::Horsepower(spec)) : QStringLiteral("0");
        if (spec) {
            // Rated() is told about the BTU setting, so its figure is converted here only when
            // that setting is off. In BTU mode FormatCapacity merely cuts it to tens, for example
            // 12345 to "12340.00"; converting there as well would apply the factor twice.
            f[0] = FormatCapacity(Rated(spec, kRatedCool, m_btu), !m_btu);
            f[2] = FormatCapacity(Rated(spec, kRatedHeat, m_btu), !m_btu);
            f[4] = QString::asprintf("%.2f", od::CoolInput(spec));
            f[6] = QString::asprintf("%.2f", od::HeatInput(spec));
        } else {
            // Without a spec the rated columns show zeros rather than blanks, and the HP column
            // shows "0". Blanks are kept for figures that do not apply to the kind or the setting.
            f[0] = f[2] = FormatCapacity(0.0, true);
            f[4] = f[6] = QStringLiteral("0.00");
        }
        // The attribute's capacities are converted in each unit setting, unlike the rated ones
        // above, and missing attributes count as 0.
        f[1] = FormatCapacity(oa ? oa->m_dCoolingCapacity : 0.0, true);
        f[3] = FormatCapacity(oa ? oa->m_dHeatingCapacity : 0.0, true);
        f[5] = Cut2(m_coolingInput);
        f[7] = Cut2(m_heatingInput);
        // From here on the steps only clear fields, so they must come after all the filling. They
        // add up: a kKindLH system under the rated-only setting loses what either rule removes.
        if (ratedOnly)
            f[1] = f[3] = f[5] = f[7] = QString();
        if (m_kind == kKindLH)
            f[3] = f[7] = QString();
        if (m_kind == kKindLF)
            f[1] = f[3] = f[5] = f[7] = QString();
        // A packaged outdoor unit keeps only model, quantity and HP, matching its short title; the
        // line still ends in its empty columns.
        if (packaged)
            for (int i = 0; i < 8; ++i)
                f[i].clear();
        // The double commas after f[0] and f[1] are the unnamed columns of the title. They place
        // the rated heating capacity in the eighth column after the tag, under the rated-only
        // title as well as the full one.
        write(QStringLiteral("<Outdoor Unit Model>,") + model + QLatin1Char(',') + QString::number(quantity) +
              QLatin1Char(',') + hp + QLatin1Char(',') + f[0] + QStringLiteral(",,") + f[1] + QStringLiteral(",,") +
              f[2] + QLatin1Char(',') + f[3] + QLatin1Char(',') + f[4] + QLatin1Char(',') + f[5] + QLatin1Char(',') +
              f[6] + QLatin1Char(',') + f[7] + QLatin1Char('\n'));
    }

    // 4. Indoor title.
    if (packaged && ratedOnly)
        write(QStringLiteral("<Indoor Unit Title>,Model,Quantity,,Cooling Total Capacity(Rated),,,,Heating "
                             "Capacity(Rated),,,,,\n"));
    else if (packaged && !tuOnDistribution)
        write(QStringLiteral("<Indoor Unit Title>,Model,Quantity,,Cooling Total Capacity(Rated),,Cooling Total "
                             "Capacity(Actual),Cooling Sensible Capacity(Actual),Heating Capacity(Rated),Heating "
                             "Capacity(Actual),,,,\n"));
    else if (packaged)
        write(QStringLiteral("<Indoor Unit Title>,Model,Quantity,,Cooling Total Capacity(Rated),,Cooling Total "
                             "Capacity(Actual),,Heating Capacity(Rated),Heating Capacity(Actual),,,,\n"));
    else if (ratedOnly)
        write(QStringLiteral("<Indoor Unit Title>,Model,Quantity,,Cooling Total Capacity(Rated),Cooling Sensible "
                             "Capacity(Rated),,,Heating Capacity(Rated),,Cooling Power input(Rated),,Heating Power "
                             "input(Rated),\n"));
    else
        write(QStringLiteral("<Indoor Unit Title>,Model,Quantity,,Cooling Total Capacity(Rated),Cooling Sensible "
                             "Capacity(Rated),Cooling Total Capacity(Actual),Cooling Sensible Capacity(Actual),Heating "
                             "Capacity(Rated),Heating Capacity(Actual),Cooling Power input(Rated),,Heating Power "
                             "input(Rated),\n"));

    // 5. Indoor lines.
    if (packaged)
        MergeIndoorRows(false);
    // One line per row, with r.count as the quantity. The fields are first filled as for an
    // ordinary system and then overridden for packaged kinds and cleared by kind and setting, so
    // the order of the steps matters.
    for (const CReportRow& r : m_indoorRows) {
        CInDoorSpec* is = IndoorSpecOf(r.device);
        CDeviceAttribute* ia = AttrOf(r.device);
        QString f[8]; // rated total, rated sensible, actual total, actual sensible, rated heat, actual heat, inputs
        // Without a spec the rated fields stay empty, unlike the outdoor line, which prints zeros.
        if (is) {
            f[0] = FormatCapacity(Rated(is, kRatedCool, m_btu), !m_btu);
            f[1] = FormatCapacity(Rated(is, kRatedSensible, m_btu), !m_btu);
            f[4] = FormatCapacity(Rated(is, kRatedHeat, m_btu), !m_btu);
            // Indoor inputs are printed with three decimals, where the outdoor line uses two:
            // 0.035 would otherwise lose its last digit.
            f[6] = QString::asprintf("%.3f", id::CoolInput(is));
            f[7] = QString::asprintf("%.3f", id::HeatInput(is));
        }
        if (packaged) {
            // One rule for the rated figure; where the table rates no such
            // combination the unit's own rating stands, and a comment says so.
            double c = 0.0, h = 0.0;
            // Replaces the figures taken from the spec above. None leaves both rated columns
            // empty, and UnitOwn prints the figures but also leaves a remark naming the system,
            // the unit and the outdoor model. The results are converted in BTU mode too, unlike
            // those of Rated().
            const IndoorRatingKind kind = RatedCapacityOfUnit(m_outdoor, r.device, &c, &h);
            f[0] = f[4] = QString();
            if (kind != IndoorRatingKind::None) {
                f[0] = FormatCapacity(c, true);
                f[4] = FormatCapacity(h, true);
            }
            if (kind == IndoorRatingKind::UnitOwn)
                AddCommentOnce(QStringLiteral("%1:%2 is rated as the unit alone: no rating for it with %3.")
                                   .arg(SystemNameOf(m_outdoor), ReportIndoorModel(is->GetModelName()), outdoorModel));
        }
        f[2] = FormatCapacity(ia ? ia->m_dCoolingCapacity : 0.0, true);
        f[3] = FormatCapacity(ia ? ia->GetSensibleCapacity() : 0.0, true);
        f[5] = FormatCapacity(ia ? ia->m_dHeatingCapacity : 0.0, true);
        // The actual figures go first by setting, then by kind: kKindLH loses actual heating and
        // kKindLF loses all three. Packaged kinds then lose rated sensible capacity and both
        // inputs, which their titles do not name.
        if (ratedOnly)
            f[2] = f[3] = f[5] = QString();
        if (m_kind == kKindLH)
            f[5].clear();
        if (m_kind == kKindLF)
            f[2] = f[3] = f[5] = QString();
        if (packaged)
            f[1] = f[6] = f[7] = QString();
        if (tuOnDistribution)
            f[3].clear();
        // The empty column after the quantity stands where the outdoor line has HP, which keeps
        // the capacities of both lines in the same columns.
        write(QStringLiteral("<Indoor Unit>,") + ReportIndoorModel(is ? is->GetModelName() : ModelOf(r.device)) +
              QLatin1Char(',') + QString::number(r.count) + QStringLiteral(",,") + f[0] + QLatin1Char(',') + f[1] +
              QLatin1Char(',') + f[2] + QLatin1Char(',') + f[3] + QLatin1Char(',') + f[4] + QLatin1Char(',') + f[5] +
              QLatin1Char(',') + f[6] + QStringLiteral(",,") + f[7] + QStringLiteral(",\n"));
    }

    // 6. Branch controllers.
    if (!m_controllerRows.empty()) {
        // Title and rows are gathered into one string and written in a single call. The eight
        // commas after the quantity skip the capacity columns, so that the inputs line up with
        // those of the units above.
        QString text = QStringLiteral("<DV controller Title>,Model,Quantity,,,,,,,,Cooling Power input (Rated),,Heating "
                                      "Power input (Rated)\n");
        for (const CReportRow& r : m_controllerRows) {
            double c = 0.0, h = 0.0;
            // Both values start at 0 for each row, so a figure from the previous controller cannot
            // carry over.
            ControllerInputs(r.device, &c, &h);
            text += QStringLiteral("<DV controller>,") + SpecModelOf(r.device) +
                    QString::asprintf(",%d,,,,,,,,%.3f,,%.3f\n", r.count, c, h);
        }
        write(text);
    }

    // 7. Branch boxes.
    if (!m_branchBoxRows.empty()) {
        write(QStringLiteral("<Branch Box Title>,Model,Quantity\n"));
        for (const CReportRow& r : m_branchBoxRows)
            write(QStringLiteral("<Branch Box>,") + SpecModelOf(r.device) + QLatin1Char(',') +
                  QString::number(r.count) + QLatin1Char('\n'));
    }

    // 8. Branches and kits.
    if (!m_jointRows.empty() || !m_kits.IsEmpty()) {
        QString text = QStringLiteral("<Branch Title>,Model,Quantity\n");
        for (const CReportRow& r : m_jointRows) {
            const QString model = SpecModelOf(r.device);
            text += QStringLiteral("<Branch>,") + model + QLatin1Char(',') + QString::number(r.count) + QLatin1Char('\n');
            // A model that has its own joint row is taken out of the kits, so it is not listed a
            // second time below. This changes m_kits for good: a later reader of the member sees
            // only the kits that had no joint row.
            m_kits.Remove(model);
        }
        write(text);
        // What is left gets the same tag as the joints and needs no title of its own, since the
        // block's title is written even when there are no joint rows.
        if (!m_kits.IsEmpty()) {
            text.clear();
            m_kits.ForEach([&](const QString& model, int count) {
                text += QStringLiteral("<Branch>,") + model + QLatin1Char(',') + QString::number(count) + QLatin1Char('\n');
            });
            write(text);
        }
    }

    // 9. Joint pipes.
    const int refrigerant = RefrigerantCode();
    if (m_jointJ > 0 || m_jointJ1 > 0) {
        // The kind is tested before the refrigerant, so a kKindDlv system gets its own model with
        // either refrigerant. The name applies to the m_jointJ count only; the J1 and HA pipes
        // have fixed names.
        const QString jModel = m_kind == kKindDlv ? QStringLiteral("KAX-AK52YP-E")
                               : refrigerant == CProjectProperty::kRefrigerantCurrent ? QStringLiteral("BQJ-R160-J")
                                                                                      : QStringLiteral("BQJ-R160-H");
        QString text = QStringLiteral("<Joint pipe Title>,Model,Quantity\n");
        if (m_jointJ > 0)
            text += QStringLiteral("<Joint pipe>,") + jModel + QLatin1Char(',') + QString::number(m_jointJ) + QLatin1Char('\n');
        if (m_jointJ1 > 0)
            text += QStringLiteral("<Joint pipe>,BQJ-R160-J1,") + QString::number(m_jointJ1) + QLatin1Char('\n');
        if (m_jointHA > 0)
            text += QStringLiteral("<Joint pipe>,BQJ-R160-HA,") + QString::number(m_jointHA) + QLatin1Char('\n');
        write(text);
    }

    // 10. Outdoor pipes.
    auto line = [&](const QString& tag, const QString& a, const QString& b, const QString& c, double length, int bends) {
        // Common shape of the pipe lines: three size columns, length, bends. The captions of the
        // sizes vary with the title, and an unused size is passed as an empty string so that the
        // length stays in the fifth column after the tag.
        write(tag + QLatin1Char(',') + a + QLatin1Char(',') + b + QLatin1Char(',') + c + QLatin1Char(',') +
              FormatLength(length) + QLatin1Char(',') + QString::number(bends) + QLatin1Char('\n'));
    };
    // Nothing is written for packaged kinds, nor when the first branch is a root branch.
    if (!packaged && TypeOf(m_firstBranch) != kDeviceTypeRootBranch) {
        const bool combination = spec && od::CombinationFlag(spec) == 1;
        QString tag;
        // Chooses the captions and the tag together. The tag is used again for each further
        // outdoor run below, so those lines can be told apart only by their order.
        switch (m_kind) {
        case kKindK:
        case kKindN:
        case kKindHvn:
            write(QStringLiteral("<Pipe Title>,Liquid,Gas,,Length,Bend\n"));
            tag = QStringLiteral("<Outdoor Unit to first joint>");
            break;
        // The third size column gets the caption Bypass only for a combination unit; otherwise it
        // stays in place without a name.
        case kKindWK:
            write(combination ? QStringLiteral("<Pipe Title>,Liquid,Gas,Bypass,Length,Bend\n")
                              : QStringLiteral("<Pipe Title>,Liquid,Gas,,Length,Bend\n"));
            tag = QStringLiteral("<Outdoor Unit to first joint>");
            break;
        case kKindLH:
        case kKindLF:
            write(QStringLiteral("<Pipe Title>,Liquid,Gas,,Length,Bend\n"));
            tag = QStringLiteral("<Outdoor Unit to Indoor unit>");
            break;
        case kKindOther:
            write(combination ? QStringLiteral("<Pipe Title>,High,Low,Bypass,Length,Bend\n")
                              : QStringLiteral("<Pipe Title>,High,Low,,Length,Bend\n"));
            tag = QStringLiteral("<Outdoor Unit to DV controller>");
            break;
        default: // Q3, ZVQ3, DOA
            write(QStringLiteral("<Pipe Title>,High,Low,,Length,Bend\n"));
            tag = QStringLiteral("<Outdoor Unit to DV controller>");
            break;
        }
        // The main run is written even without attributes, with empty sizes, length 0 and 0 bends.
        // The final 1 marks a refrigerant pipe, so a kKindHvn system shows it in the normal size
        // format instead of the water form such as "10A".
        CDeviceAttribute* a = AttrOf(m_outdoor);
        line(tag, FormatPipeSize(a ? a->m_dLiquidSize : 0.0, inch, 1), FormatPipeSize(a ? a->m_dGasSize : 0.0, inch, 1),
             QString(), a ? a->m_dPipeLength : 0.0, a ? a->m_nBends : 0);
        if (spec && oa) {
            // The second circuit is a separate line with its own sizes, length and bends, because
            // the two circuits of this kind are not summed.
            if (m_kind == kKindLH && od::SecondCircuit(spec) > 0.0)
                line(tag, FormatPipeSize(oa->m_dCircuitLiquidSize, inch, 0), FormatPipeSize(oa->m_dCircuitGasSize, inch, 0),
                     QString(), oa->m_dCircuitLength, oa->m_nCircuitBends);
            // A zero size means the unit has no such pipe. Either size is enough for the line, and
            // FormatPipeSize leaves the other one empty.
            if (od::BypassLiquid(spec) != 0.0 || od::BypassGas(spec) != 0.0)
                line(tag, FormatPipeSize(od::BypassLiquid(spec), inch, 0), FormatPipeSize(od::BypassGas(spec), inch, 0),
                     FormatPipeSize(od::BypassPipe(spec), inch, 0), oa->m_dPipeLength1, oa->m_nPipeBends1);
            const int code = od::OutdoorCode(spec);
            if (od::Liquid2(spec) != 0.0 || od::Gas2(spec) != 0.0) {
                // For these three kinds the gas size is printed only for the listed outdoor codes;
                // with another code a "-" stands in its place, while the liquid size is still
                // shown. The remaining kinds print the gas size as it is.
                QString gas = FormatPipeSize(od::Gas2(spec), inch, 0);
                if ((m_kind == kKindK || m_kind == kKindN || m_kind == kKindWK) &&
                    !InList(code, {62, 63, 84, 85, 132, 133, 142, 143, 184, 185, 187, 188, 192, 193, 232, 233, 302, 303,
                                   305, 306}))
                    gas = QStringLiteral("-");
                line(tag, FormatPipeSize(od::Liquid2(spec), inch, 0), gas, QString(), oa->m_dPipeLength1,
                     oa->m_nPipeBends1);
            }
            // These codes add two more runs, each with its own length and bends. All six are also
            // in the list above, so a new code here probably needs an entry there for its gas size
            // to show.
            if (InList(code, {63, 85, 133, 143, 185, 233})) {
                line(tag, FormatPipeSize(od::Liquid4(spec), inch, 0),
                     FormatPipeSize(od::Gas4(spec), inch, 0), QString(), oa->m_dPipeLength3, oa->m_nPipeBends3);
                line(tag, FormatPipeSize(od::Connection4Liquid(spec), inch, 0),
                     FormatPipeSize(od::Connection4Gas(spec), inch, 0), QString(), oa->m_dPipeLength4, oa->m_nPipeBends4);
            }
        }
    }

    // 11. Indoor pipes.
    if (!m_pipePairs.empty()) {
        write(m_kind == kKindHvn ? QStringLiteral("<Pipe Title>,Inlet,Outlet,,Length,Bend\n")
                                 : QStringLiteral("<Pipe Title>,Liquid,Gas,,Length,Bend\n"));
        QString tag;
        if (m_kind == kKindK || m_kind == kKindN || m_kind == kKindWK)
            tag = QStringLiteral("<First joint to Indoor unit>");
        else if (m_kind == kKindQ3 || m_kind == kKindOther || m_kind == kKindDoa || m_kind == kKindHvn)
            tag = QStringLiteral("<DV controller to Indoor unit>");
        else
            tag = QStringLiteral("<Outdoor Unit to Indoor unit>");
        // In these rows first is the gas size and second the liquid size, as AddPipeRun stores
        // them. They are passed in reverse because the liquid column comes first.
        for (const CPipePairRow& r : m_pipePairs)
            line(tag, FormatPipeSize(r.second, inch, 0), FormatPipeSize(r.first, inch, 0), QString(), r.length, r.bends);
    }

    // 12. Pipes between branch controllers.
    if (!m_pipeTriples.empty()) {
        write(QStringLiteral("<Pipe Title>,Liquid,High,Low,Length,Bend\n"));
        // The sizes are written as liquid, high, low to match the title, although the row itself
        // is stored as low, high, liquid.
        for (const CPipeTripleRow& r : m_pipeTriples)
            write(QStringLiteral("<DV controller to DV controller>,") + FormatPipeSize(r.liquid, inch, 0) +
                  QLatin1Char(',') + FormatPipeSize(r.high, inch, 0) + QLatin1Char(',') + FormatPipeSize(r.low, inch, 0) +
                  QLatin1Char(',') + FormatLength(r.length) + QLatin1Char(',') + QString::number(r.bends) +
                  QLatin1Char('\n'));
    }

    // 13. Oil balance pipe.
    if (spec && od::OilBalancePipe(spec) > 0.0) {
        write(QStringLiteral("<Pipe Title>,Oil,,,Length,Bend\n"));
        // The three commas after the size keep the length in the fifth column after the tag, as in
        // the other pipe lines.
        write(QStringLiteral("<Oil balance pipe>,") + FormatPipeSize(od::OilBalancePipe(spec), inch, 0) + QStringLiteral(",,,") +
              FormatLength(oa ? oa->m_dOilBalanceLength : 0.0) + QLatin1Char(',') +
              QString::number(oa ? oa->m_nOilBalanceBends : 0) + QLatin1Char('\n'));
    }

    // 14. Pipe totals.
    write(QStringLiteral("<Pipe Summary Totals Title >,Size,Length\n"));
    // A row's lineFlag of 0 marks a refrigerant pipe. For kKindHvn a row with another flag prints
    // as a water size, so 9.52 gives "10A" there and "9.52" in a refrigerant row. The length is
    // the sum of both sides, and the title above is written even when there are no rows.
    for (const CPipeSizeRow& r : m_pipeSizes)
        write(QStringLiteral("<Pipe Summary Totals>,") + FormatPipeSize(r.size, inch, r.lineFlag == 0 ? 1 : 0) +
              QLatin1Char(',') + FormatLength(r.firstLength + r.secondLength) + QLatin1Char('\n'));

    // 15. Water flow.
    if (m_kind == kKindWK || m_kind == kKindOther) {
        const double flow = oa ? oa->m_dWaterFlow : 0.0;
        // A module count of 0 or a missing spec counts as one module, which also keeps the
        // division below defined.
        int n = spec ? od::ModuleCount(spec) : 0;
        if (n == 0)
            n = 1;
        const int frequency = property ? property->m_frequency : 50;
        // The table is asked for the flow through one module and the result is multiplied by the
        // count: a flow of 20 through 2 modules is looked up as 10 and the drop doubled. The
        // lookup needs the unconverted flow, so it has to come before the display conversion.
        double drop = CCorvalisApp::Current().m_waterDropTable.GetPressureDrop(outdoorModel, flow / n, frequency) * n;
        double shown = flow;
        // Converts the displayed flow only; an unlisted setting leaves it unchanged. In case 1 a
        // flow of 6 is shown as 100.00.
        switch (ReadSettingUnitWaterFlow()) {
        case 1: shown = flow * 16.666666666666668; break;
        case 2: shown = flow * 0.5885; break;
        case 3: shown = flow * 264.2; break;
        case 4: shown = flow * 4.4033465433729635; break;
        default: break;
        }
        // Converts the total drop for display: 50 becomes 50 * 1000 * 0.000145, shown as 7.25.
        if (ReadSettingUnitWaterDrop() == 1)
            drop = drop * 1000.0 * 0.0001450376807894691;
        write(QStringLiteral("<Water Flow Rate Title>,Flow Rate,Pressure Drop\n"));
        write(QString::asprintf("<Water Flow Rate>,%.2f,%.2f\n", shown, drop));
    }

    // 16. Optional parts.
    const int network = system ? system->GetNetworkFlag() : -1;
    // Records whether the block's title is already written. WriteOptionalParts receives its
    // address, so both places share one state. The condition also covers the network case, whose
    // line comes last in the block.
    bool title = false;
    if (!m_optionParts.empty() || m_interfaceA > 0 || m_interfaceB > 0 || (m_kind == kKindTu && network == 1)) {
        write(QStringLiteral("<Optional parts Title>,Model,Quantity\n"));
        title = true;
    }
    for (const COptionPartRow& r : m_optionParts)
        write(QStringLiteral("<Optional parts>,") + r.model + QLatin1Char(',') + QString::number(r.count) + QLatin1Char('\n'));
    WriteOptionalParts(file, groups, &title, 1);
    if (m_interfaceA > 0)
        write(QStringLiteral("<Optional parts>,DAX-397IF-E,") + QString::number(m_interfaceA) + QLatin1Char('\n'));
    if (m_interfaceB > 0)
        write(QStringLiteral("<Optional parts>,DAX-399IF-E,") + QString::number(m_interfaceB) + QLatin1Char('\n'));
    if (m_kind == kKindTu && network == 1 && spec && Same(od::ClassText(spec), "KAX"))
        write(QStringLiteral("<Optional parts>,KAX-SF80MA-E,1\n"));

    // 17. Additional refrigerant charge.
    double charge = CalcAdditionalCharge();
    // The charge is converted to pounds when the kilogram setting is off: 10 kg gives 22.046 and
    // prints as "22.0".
    if (m_kg == 0)
        charge *= 2.2046226218487757;
    write(QStringLiteral("<Additional Refrigerant charge Title>,Type,Amount\n"));
    // A packaged system's charge is worked to the hundredth of a kilogram
    // and shown so on the panel: its file says the same amount (0.09 kg was
    // 0.1 here).
    const bool hundredths = m_kg != 0 && (m_kind == kKindGuHu || m_kind == kKindTu || m_kind == kKindDlv);
    // Any refrigerant code other than kRefrigerantCurrent is labelled R22. The amount passes
    // through write(), so its decimal point is translated like the rest.
    write((refrigerant == CProjectProperty::kRefrigerantCurrent ? QStringLiteral("<Additional Refrigerant charge>,R410A,")
                                                                : QStringLiteral("<Additional Refrigerant charge>,R22,")) +
          QString::asprintf(hundredths ? "%.2f\n" : "%.1f\n", charge));
    return 0;
}
