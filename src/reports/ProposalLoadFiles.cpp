// "temp2.csv", the rooms' loads beside the units chosen for them, and
// "temp3.csv", the equipment schedule: the two data files the load and the
// schedule workbooks lay out.
#include "reports/ProposalCSVGenerator.h"
#include "framework/Progress.h"

#include <algorithm>

#include <QDir>

#include "services/UnitConversion.h"
#include "calclib/interface/Corvalis.h"
#include "systems/SystemFamily.h"
#include "catalogue/DVcontrollerParentSpec.h"
#include "catalogue/DVcontrollerSlaveSpec.h"
#include "catalogue/InDoorSpec.h"
#include "catalogue/OutDoorSpec.h"
#include "catalogue/PackagedUnitCatalogue.h"
#include "catalogue/SeriesPredicates.h"
#include "catalogue/SetsubiVuvSpec.h"
#include "document/Project.h"
#include "document/ProjectDoc.h"
#include "document/ProjectProperty.h"
#include "framework/Exceptions.h"
#include "framework/SettingsDefaults.h"
#include "framework/StringTable.h"
#include "framework/TextFile.h"
#include "model/Device.h"
#include "model/DeviceDepthPriIterator.h"
#include "model/DeviceTypeCode.h"
#include "model/DVControllerAttribute.h"
#include "model/IndoorAttribute.h"
#include "model/IndoorDevice.h"
#include "catalogue/ItemKind.h"
#include "model/OutdoorAttribute.h"
#include "reports/ProposalStrings.h"
#include "document/Room.h"
#include "systems/DesignCondition.h"
#include "systems/System.h"

namespace {

// A unit whose record is of this kind gets outdoor instead of indoor air conditions in the load
// file. The schedule file decides the same question from the record's flag text.
constexpr int kItemKindFreshAirIntake = 20;

// The case is ignored, so a type name or flag matches however it is written; an empty string
// matches none of the names tested here.
bool Same(const QString& a, const char* b)
{
    return a.compare(QLatin1String(b), Qt::CaseInsensitive) == 0;
}

// The kind tag is tested before the static_cast, so a null record or one of another kind comes
// back as null and the cast is not reached. Callers test the result and fall back to the
// attribute's model name or to blanks.
const COutDoorSpec* AsOutdoor(const CDeviceSpec* s)
{
    return s && s->GetSpecKind() == kSpecOutdoor ? static_cast<const COutDoorSpec*>(s) : nullptr;
}

const CInDoorSpec* AsIndoor(const CDeviceSpec* s)
{
    return s && s->GetSpecKind() == kSpecIndoor ? static_cast<const CInDoorSpec*>(s) : nullptr;
}

// Null for a missing device, a device without an attribute and an attribute of another type.
// Callers may use the result unchecked only for units that came through PlacedUnits.
CIndoorAttribute* IndoorAttr(const CDevice* d)
{
    return d ? dynamic_cast<CIndoorAttribute*>(d->Attribute()) : nullptr;
}

// The record's own columns the files name, counted from 1 after the eight
// columns every record shares: outdoor 119 to 122 and indoor 63, 64.
QString OutdoorOwnColumn(const COutDoorSpec* s, int column)
{
    if (!s)
        return {};
    switch (column) {
    case 119: return s->m_texts126[0];
    case 120: return s->m_texts126[1];
    case 121: return s->m_texts128[0];
    case 122: return s->m_texts128[1];
    default: return {};
    }
}

// A missing record and a column other than these two both give an empty text, so the caller can
// write the field without a test of its own.
QString IndoorOwnColumn(const CInDoorSpec* s, int column)
{
    if (!s)
        return {};
    return column == 63 ? s->m_texts70[0] : column == 64 ? s->m_texts70[1] : QString();
}

// The model name kept in the device's attribute: the key for the packaged catalogue, and the name
// the schedule falls back on when a controller or an outdoor unit has no catalogue record.
QString AttributeModel(const CDevice* d)
{
    const CDeviceAttribute* a = d ? d->Attribute() : nullptr;
    return a ? a->m_strModelName : QString();
}

// The outdoor model of an LH or LF system is the first outdoor unit of its
// packaged set; other systems have none.
QString PackagedOutdoorModel(const CSystem* system, const CDevice* outdoor)
{
    const QString type = system->GetTypeName();
    if (!Same(type, "LH") && !Same(type, "LF"))
        return {};
    // The set is found by the model stored on the outdoor device, not by that of its catalogue
    // record; a model the catalogue lacks gives an empty name.
    const CSetsubiVuvSpec* set = GetPackagedUnitCatalogue()->FindByModel(AttributeModel(outdoor));
    return set ? set->GetFirstListName(0) : QString();
}

// Zero stands for both "not an LH or LF system" and "set not found". The caller adds a count to
// the model only above 1, so neither case shows in the file.
int PackagedOutdoorCount(const CSystem* system, const CDevice* outdoor)
{
    const QString type = system->GetTypeName();
    if (!Same(type, "LH") && !Same(type, "LF"))
        return 0;
    const CSetsubiVuvSpec* set = GetPackagedUnitCatalogue()->FindByModel(AttributeModel(outdoor));
    return set ? set->m_pairedCount : 0;
}

// The placed units of the system's indoor-unit list, in list order.
std::vector<CIndoorDevice*> PlacedUnits(const CSystem* system)
{
    std::vector<CIndoorDevice*> units;
    for (int i = 0; i < system->GetIndoorBoxCount(); ++i) {
        CIndoorDevice* unit = system->GetIndoorBoxUnit(i);
        const CIndoorAttribute* attr = IndoorAttr(unit);
        // This test is what lets callers of PlacedUnits dereference IndoorAttr(unit) without a
        // check. Keep the null test if the condition changes.
        if (attr && attr->IsPlaced())
            units.push_back(unit);
    }
    return units;
}

} // namespace

// --- units of the load file ---

// One rule with the workbook that names the file's units.
int CProposalCSVGenerator::LoadInfoCapacityUnit()
{
    return LoadFileUnits::CurrentCapacity();
}

bool CProposalCSVGenerator::LoadInfoFahrenheit()
{
    return LoadFileUnits::CurrentFahrenheit();
}

// Unit code 1 is kW and gets two decimals, the other units none: 12.5 becomes "12.50," in kW. The
// comma belongs to the format, so fields can be joined as they are.
QString CProposalCSVGenerator::GetCapacityFormat()
{
    return LoadInfoCapacityUnit() == 1 ? QStringLiteral("%.2f,") : QStringLiteral("%.0f,");
}

// The same number of decimals rounds the units before they are summed and prints the results. It
// has to stay in step with GetCapacityFormat, or totals would no longer match the figures shown
// above them.
int CProposalCSVGenerator::GetCapacityDecimals()
{
    return LoadInfoCapacityUnit() == 1 ? 2 : 0;
}

namespace {

// A kW value in the capacity unit of the load file.
double ToLoadUnit(double kw, int unit)
{
    // The load file's unit codes are not ConvertCapacityUnit's: 3 maps to its 0 and 2 to its 1.
    // Any other code leaves the value in kW.
    return unit == 3 ? ConvertCapacityUnit(kw, 0) : unit == 2 ? ConvertCapacityUnit(kw, 1) : kw;
}

QString Capacity(double value)
{
    return QString::asprintf(CProposalCSVGenerator::GetCapacityDecimals() == 2 ? "%.2f," : "%.0f,", value);
}

// The closing comma is part of the field, as in Capacity, so a line is built by plain
// concatenation and the last comma is cut off at the end.
QString Text(const QString& text)
{
    return QLatin1Char('"') + text + QStringLiteral("\",");
}

} // namespace

// Gives a room's loads in the load file's unit. For code 2 the room holds separate Btu figures,
// which are taken as stored; code 3 is converted from the kW figures, and any other code uses
// those unchanged.
void CProposalCSVGenerator::GetSpecCapacities(const CRoom& room, double& coolingTotal, double& coolingSensible,
                                              double& heating)
{
    switch (LoadInfoCapacityUnit()) {
    case 3:
        coolingTotal = ConvertCapacityUnit(room.m_dCoolingTotal, 0);
        coolingSensible = ConvertCapacityUnit(room.m_dCoolingSensible, 0);
        heating = ConvertCapacityUnit(room.m_dHeating, 0);
        break;
    case 2:
        coolingTotal = room.m_dCoolingTotalBtu;
        coolingSensible = room.m_dCoolingSensibleBtu;
        heating = room.m_dHeatingBtu;
        break;
    default:
        coolingTotal = room.m_dCoolingTotal;
        coolingSensible = room.m_dCoolingSensible;
        heating = room.m_dHeating;
        break;
    }
}

// With capacity correction off, or without an attribute, the outputs are left untouched, not
// zeroed. Callers must therefore set them to zero first.
void CProposalCSVGenerator::GetCapacityPair(const CDeviceAttribute* attr, double& cooling, double& heating) const
{
    if (!m_capacityCorrect || !attr)
        return;
    const int unit = LoadInfoCapacityUnit();
    cooling = ToLoadUnit(attr->m_dCoolingCapacity, unit);
    heating = ToLoadUnit(attr->m_dHeatingCapacity, unit);
}

// Follows the same rule as GetCapacityPair: nothing is written when correction is off or the
// attribute is null, so the variables passed in must already be initialised.
void CProposalCSVGenerator::GetUnitCapacities(const CIndoorAttribute* attr, double& coolingTotal,
                                              double& coolingSensible, double& heating) const
{
    if (!m_capacityCorrect || !attr)
        return;
    const int unit = LoadInfoCapacityUnit();
    coolingTotal = ToLoadUnit(attr->m_dCoolingCapacity, unit);
    coolingSensible = ToLoadUnit(attr->GetSensibleCapacity(), unit);
    heating = ToLoadUnit(attr->m_dHeatingCapacity, unit);
}

// False means there is no rating to show, and the caller then leaves the columns blank instead of
// printing the zeros set here. A record is required even for a packaged system, whose figures do
// not come from it.
bool CProposalCSVGenerator::GetRatedUnitCapacities(CSystem* system, CDevice* unit, const CInDoorSpec* record,
                                                   double& coolingTotal, double& coolingSensible, double& heating)
{
    coolingTotal = coolingSensible = heating = 0;
    if (!record)
        return false;
    const int unitCode = LoadInfoCapacityUnit();
    // A unit of a packaged system is rated with its outdoor unit: the
    // library's figures, which the proposal and the system CSV print too
    // (its capacity code x 0.1 gave a heating rating equal to the cooling
    // one), its own rating where the combination has none. Its sensible
    // rating is not among them.
    if (system && system->IsGuHuTuOrDlv()) {
        CDevice* root = system->GetRoot();
        double cool = 0, heat = 0;
        // A combination whose cooling and heating are both zero counts as not rated. One zero
        // alone is accepted, so a unit rated for cooling only still gets its figures.
        if (!root || !unit || GetIndoorRatedCapacity(root, unit, &cool, &heat) == 0 || (cool == 0 && heat == 0))
            return false;
        coolingTotal = ToLoadUnit(cool, unitCode);
        heating = ToLoadUnit(heat, unitCode);
        return true;
    }
    // Code 2 has its own figures in the record, so they are read directly and not derived from kW,
    // which could differ from them by rounding.
    if (unitCode == 2) {
        coolingTotal = record->m_values13[0];
        coolingSensible = record->m_values13[1];
        heating = record->m_values13[2];
        return true;
    }
    coolingTotal = ToLoadUnit(record->m_ratedValues[0], unitCode);
    coolingSensible = ToLoadUnit(record->m_ratedValues[1], unitCode);
    heating = ToLoadUnit(record->m_ratedValues[2], unitCode);
    return true;
}

// A missing record gives 0 for both values, not an empty field. As with the indoor units, code 2
// reads its own pair of figures and the other codes convert the kW pair.
void CProposalCSVGenerator::GetOutdoorCapacityPair(const COutDoorSpec* record, double& cooling, double& heating)
{
    cooling = heating = 0;
    if (!record)
        return;
    // Every outdoor unit's own rated cooling and heating, as the proposal
    // prints them: a packaged one's capacity code x 0.1 heated no better
    // than it cooled.
    const int unit = LoadInfoCapacityUnit();
    if (unit == 2) {
        cooling = record->m_values12[2];
        heating = record->m_values12[3];
        return;
    }
    cooling = ToLoadUnit(record->m_values12[0], unit);
    heating = ToLoadUnit(record->m_values12[1], unit);
}

// Adds up all placed units of the system, whatever room they serve. The capacities must already be
// recalculated, since nothing here does it.
void CProposalCSVGenerator::SumSystemCapacities(CSystem* system, int decimals, double& cooling,
                                                double& heating) const
{
    cooling = heating = 0;
    if (!m_capacityCorrect || !system)
        return;
    for (CIndoorDevice* unit : PlacedUnits(system)) {
        double c = 0, s = 0, h = 0;
        GetUnitCapacities(IndoorAttr(unit), c, s, h);
        // Each unit is rounded before it is added, so the total equals the sum of the printed
        // figures. Two units of 2.346 kW print as 2.35 and total 4.70; adding first would give
        // 4.692, printed as 4.69.
        cooling += RoundHalfUp(c, decimals);
        heating += RoundHalfUp(h, decimals);
    }
}

// Rooms and descriptions each walk through all systems, so without this list a system would be
// recalculated once per room. The list holds bare pointers and is valid for one run;
// WriteLoadInfoFile clears it at the start.
void CProposalCSVGenerator::RecalculateOnce(CSystem* system)
{
    if (std::find(m_recalculated.begin(), m_recalculated.end(), system) != m_recalculated.end())
        return;
    m_recalculated.push_back(system);
    system->Recalculate(nullptr, 0);
}

// Totals the placed units whose description equals the text exactly, case included, over all
// systems of the project. As a side effect it brings each system up to date, which the lines
// written afterwards rely on.
void CProposalCSVGenerator::SumModelCapacities(CProject* project, const QString& text, int decimals,
                                               double& coolingTotal, double& coolingSensible, double& heating)
{
    coolingTotal = coolingSensible = heating = 0;
    for (int i = 0; i < project->GetSystemCount(); ++i) {
        CSystem* system = project->GetSystem(i);
        RecalculateOnce(system);
        // With correction off the totals stay zero, but the loop goes on so that the remaining
        // systems are still recalculated.
        if (!m_capacityCorrect)
            continue;
        for (CIndoorDevice* unit : PlacedUnits(system)) {
            const CIndoorAttribute* attr = IndoorAttr(unit);
            if (attr->Description() == text)
                AddUnitCapacities(attr, decimals, coolingTotal, coolingSensible, heating);
        }
    }
}

// Adds one unit to running totals, rounding each figure first as SumSystemCapacities does. With
// correction off the locals keep their zeros and the totals do not change.
void CProposalCSVGenerator::AddUnitCapacities(const CIndoorAttribute* attr, int decimals, double& coolingTotal,
                                              double& coolingSensible, double& heating) const
{
    double c = 0, s = 0, h = 0;
    GetUnitCapacities(attr, c, s, h);
    coolingTotal += RoundHalfUp(c, decimals);
    coolingSensible += RoundHalfUp(s, decimals);
    heating += RoundHalfUp(h, decimals);
}

// Gathers the distinct descriptions of placed units that match no room name, sorted without regard
// to case, followed by one empty entry. That last entry stands for the units without a
// description, so the list is never empty.
void CProposalCSVGenerator::CollectOtherUnitTexts(CProject* project, QStringList& texts) const
{
    texts.clear();
    const CQuorProjectDoc* doc = m_doc;
    // Without a document there are no rooms, so every description counts as one that names no
    // room.
    auto isRoom = [doc](const QString& name) {
        if (!doc)
            return false;
        for (int r = 0; r < doc->GetRoomCount(); ++r)
            if (doc->GetRoom(r)->m_strName == name)
                return true;
        return false;
    };
    for (int i = 0; i < project->GetSystemCount(); ++i) {
        for (CIndoorDevice* unit : PlacedUnits(project->GetSystem(i))) {
            const QString& description = IndoorAttr(unit)->Description();
            // The duplicate test is case-sensitive while the sort is not: "Lab" and "lab" stay two
            // entries and end up next to each other.
            if (description.isEmpty() || isRoom(description) || texts.contains(description))
                continue;
            texts.append(description);
        }
    }
    // Texts that differ only in case keep the order they were met in.
    std::stable_sort(texts.begin(), texts.end(),
                     [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
    // Added after the sort on purpose: an empty string would sort first, and the unnamed units are
    // to come last in the file.
    texts.append(QString());
}

// Picks the air a unit works with, outdoor or indoor, and returns it in the user's temperature
// unit. The humidities have no stored value; for all but indoor heating they are left to
// GetCoolingWetBulb.
void CProposalCSVGenerator::GetDesignAirConditions(bool outdoorAir, const CIndoorAttribute* attr,
                                                   double& coolingDryBulb, int& coolingHumidity,
                                                   double& coolingWetBulb, double& heatingDryBulb,
                                                   int& heatingHumidity, double& heatingWetBulb,
                                                   const CDesignCondition* dc)
{
    static const CDesignCondition defaults;
    if (!dc)
        dc = &defaults;
    // The unit's own temperatures need both the project's per-unit setting and an attribute to
    // read them from; otherwise the project's values apply.
    const bool own = dc->m_perUnitTemperatures == 1 && attr;
    if (outdoorAir) {
        coolingDryBulb = own ? attr->m_dOutdoorCoolingDryBulb : dc->m_coolOutdoorDb;
        coolingWetBulb = own ? attr->m_dOutdoorCoolingWetBulb : dc->m_coolOutdoorWb;
        GetCoolingWetBulb(&coolingDryBulb, &coolingHumidity, &coolingWetBulb, true, 2);
        heatingDryBulb = own ? attr->m_dOutdoorHeatingDryBulb : dc->m_heatOutdoorDb;
        heatingWetBulb = own ? attr->m_dOutdoorHeatingWetBulb : dc->m_heatOutdoorWb;
        GetCoolingWetBulb(&heatingDryBulb, &heatingHumidity, &heatingWetBulb, true, 3);
    } else {
        coolingDryBulb = own ? attr->m_dIndoorCoolingDryBulb : dc->m_coolIndoorDb;
        coolingWetBulb = own ? attr->m_dIndoorCoolingWetBulb : dc->m_coolIndoorWb;
        GetCoolingWetBulb(&coolingDryBulb, &coolingHumidity, &coolingWetBulb, true, 1);
        heatingDryBulb = own ? attr->m_dIndoorHeatingDryBulb : dc->m_heatIndoorDb;
        // Indoor heating air has no wet bulb or humidity here, and these zeros are mere fillers.
        // In Fahrenheit the wet bulb even becomes 32, so the caller must leave both columns blank
        // and not print them.
        heatingWetBulb = 0.0;
        heatingHumidity = 0;
    }
    // The conversion comes last because GetCoolingWetBulb has to be given the Celsius values. For
    // example, 27 becomes 27 * 1.8 + 32 = 80.6.
    if (LoadInfoFahrenheit()) {
        for (double* t : {&coolingDryBulb, &coolingWetBulb, &heatingDryBulb, &heatingWetBulb})
            *t = *t * 1.8 + 32;
    }
}

// The outdoor unit's conditions. For cooling, a is the dry bulb, b the humidity, c the wet bulb
// and d the inlet water; for heating, e, f, g and h are the same in that order. The caller passes
// them by position, so their order must not change.
void CProposalCSVGenerator::GetDesignAirConditionsEx(bool waterCooled, const COutDoorAttribute* attr, double& a,
                                                     int& b, double& c, double& d, double& e, int& f, double& g,
                                                     double& h, const CDesignCondition* dc)
{
    static const CDesignCondition defaults;
    if (!dc)
        dc = &defaults;
    const bool own = dc->m_perUnitTemperatures == 1 && attr;
    a = own ? attr->m_dCoolingDryBulb : dc->m_coolOutdoorDb;
    c = own ? attr->m_dCoolingWetBulb : dc->m_coolOutdoorWb;
    GetCoolingWetBulb(&a, &b, &c, true, 2);
    // An air-cooled system has no inlet water. The zero is a filler that turns into 32 in
    // Fahrenheit, so the caller prints this value only for water-cooled systems.
    d = waterCooled ? (own ? attr->m_dCoolingInletWater : dc->m_coolInletWater) : 0.0;
    e = own ? attr->m_dHeatingDryBulb : dc->m_heatOutdoorDb;
    g = own ? attr->m_dHeatingWetBulb : dc->m_heatOutdoorWb;
    GetCoolingWetBulb(&e, &f, &g, true, 3);
    h = waterCooled ? (own ? attr->m_dHeatingInletWater : dc->m_heatInletWater) : 0.0;
    if (LoadInfoFahrenheit()) {
        for (double* t : {&a, &c, &d, &e, &g, &h})
            *t = *t * 1.8 + 32;
    }
}

// --- "temp2.csv" ---

int CProposalCSVGenerator::WriteLoadInfoFile(CQuorProjectDoc* doc)
{
    // The helpers below read these members instead of taking parameters, so they are set anew for
    // every run. A list left over from an earlier run would make RecalculateOnce skip systems that
    // have changed since.
    m_doc = doc;
    // The setting works the other way round from the member: a stored 1 turns the corrected
    // capacities off, and any other value turns them on.
    m_capacityCorrect = ReadSettingIntOrDefault(QStringLiteral("capacitycorrect")) != 1;
    m_recalculated.clear();
    QString folder;
    GetAppDataFolder(folder);
    const QString path = folder + QStringLiteral("work") + QDir::separator() + QStringLiteral("temp2.csv");
    if (!EnsureFolderOf(path, &m_writeError))
        return 0;
    CTextFile file;
    if (!OpenDataFile(file, path))
        return 0;
    // The body runs first, and its result, 1 for success and 0 for failure, is handed to
    // FinishDataFile, which gives the value returned.
    return FinishDataFile(file, WriteLoadInfoBody(file, doc));
}

int CProposalCSVGenerator::WriteLoadInfoBody(CTextFile& file, CQuorProjectDoc* doc)
{
    // Without a document nothing is written, yet the result is success. The caller gets an empty
    // file, not an error.
    if (!doc)
        return 1;
    try {
        for (int i = 0; i < doc->GetProjectCount(); ++i) {
            CProject* project = doc->GetProject(i);
            file.WriteString(QStringLiteral("<room>\n"));
            file.WriteString(QStringLiteral("<projectname>,\"") + project->GetName() +
                             QStringLiteral("\",</projectname>\n"));
            // Units that belong to a room come first, then those that match none. The two calls
            // divide the placed units between them by description.
            WriteRoomLoadLines(file, project);
            WriteOtherLoadLines(file, project);
            file.WriteString(QStringLiteral("</room>\n"));
        }
    } catch (const CException& e) {
        // A full disk: the file is dropped and the command says why.
        m_writeError = e.GetErrorMessage();
        return 0;
    }
    return 1;
}

// Writes the lines of each room's units. Units are tied to a room only by their description being
// equal to its name, so a room without such units leaves no line in the file.
void CProposalCSVGenerator::WriteRoomLoadLines(CTextFile& file, CProject* project)
{
    const int decimals = GetCapacityDecimals();
    for (int r = 0; m_doc && r < m_doc->GetRoomCount(); ++r) {
        const CRoom* room = m_doc->GetRoom(r);
        double loads[3] = {};
        GetSpecCapacities(*room, loads[0], loads[1], loads[2]);
        double totals[3] = {};
        // The totals have to be taken before the lines are written, since this call also
        // recalculates the systems. Each line of a room repeats the room's load and the joint
        // total: two units of 2.50 kW in a room of 5 kW both show 5.00 and 5.00.
        SumModelCapacities(project, room->m_strName, decimals, totals[0], totals[1], totals[2]);
        WriteLoadUnitLines(file, project, room->m_strName, room->m_strName, loads, totals);
    }
}

void CProposalCSVGenerator::WriteOtherLoadLines(CTextFile& file, CProject* project)
{
    const int decimals = GetCapacityDecimals();
    QStringList texts;
    CollectOtherUnitTexts(project, texts);
    const int unit = LoadInfoCapacityUnit();
    for (const QString& text : texts) {
        // Units named by neither a room nor a description share nothing:
        // each line's room loads and totals are its own unit's.
        if (text.isEmpty()) {
            // The named texts get their systems recalculated through SumModelCapacities, which
            // this branch does not call. In a project without rooms or descriptions this is the
            // first and only place it happens.
            for (int i = 0; i < project->GetSystemCount(); ++i)
                RecalculateOnce(project->GetSystem(i));
            // The two null pointers tell WriteLoadUnitLines to take loads and totals from each
            // unit itself. The empty text selects the units, while the "no name" string is what
            // the file shows.
            WriteLoadUnitLines(file, project, text, LoadQuorString(kStrNoName), nullptr, nullptr);
            continue;
        }
        // No room holds these units' loads: the loads they were chosen for
        // (a load list gives each its cooling and sensible load) are the
        // description's, summed over its units. No list gives a heating load.
        double loads[3] = {};
        for (int i = 0; i < project->GetSystemCount(); ++i)
            for (CIndoorDevice* placed : PlacedUnits(project->GetSystem(i))) {
                const CIndoorAttribute* attr = IndoorAttr(placed);
                if (attr->Description() != text)
                    continue;
                // The heating entry is left alone, so that column prints as zero: "0.00" in kW,
                // "0" in the other units.
                loads[0] += ToLoadUnit(attr->m_dRequiredCooling, unit);
                loads[1] += ToLoadUnit(attr->m_dRequiredSensible, unit);
            }
        double totals[3] = {};
        SumModelCapacities(project, text, decimals, totals[0], totals[1], totals[2]);
        WriteLoadUnitLines(file, project, text, text, loads, totals);
    }
}

// Writes one line per placed unit whose description equals the text. The text selects units and
// the name is what gets printed. Loads and totals are shared by all the lines, or both null to use
// each unit's own. The project's systems must be recalculated beforehand.
void CProposalCSVGenerator::WriteLoadUnitLines(CTextFile& file, CProject* project, const QString& text,
                                               const QString& name, const double loads[3], const double totals[3])
{
    const int decimals = GetCapacityDecimals();
    // The air conditions come converted to the user's temperature unit.
    auto temperature = [](double converted) { return QString::asprintf("%.1f,", converted); };
    CDesignCondition* dc = project->GetDesignCondition();
    for (int i = 0; i < project->GetSystemCount(); ++i) {
        CSystem* system = project->GetSystem(i);
        const std::vector<CIndoorDevice*> units = PlacedUnits(system);
        // Systems with no matching unit are passed over before the costlier work on the outdoor
        // side, as are those without an outdoor unit, on which half of the line depends.
        const bool any = std::any_of(units.begin(), units.end(),
                                     [&text](CIndoorDevice* u) { return IndoorAttr(u)->Description() == text; });
        CDevice* outdoor = system->GetRoot();
        if (!any || !outdoor)
            continue;
        const QString type = system->GetTypeName();
        const bool water = IsWaterCooledSystem(system) != 0;
        double systemCooling = 0, systemHeating = 0;
        // These two figures cover the whole system, including units of other rooms, unlike the
        // totals passed in, which belong to one text.
        SumSystemCapacities(system, decimals, systemCooling, systemHeating);
        const COutDoorSpec* outdoorRecord = AsOutdoor(outdoor->GetSpec());
        const auto* outdoorAttr = dynamic_cast<const COutDoorAttribute*>(outdoor->Attribute());
        QString outdoorModel = outdoorRecord ? outdoorRecord->GetModelName() : QString();
        if (outdoorAttr && outdoorAttr->m_bSeacoast)
            outdoorModel += QStringLiteral("-BS");
        if (Same(type, "LH") || Same(type, "LF")) {
            // For LH and LF the name from the packaged set replaces the one built above, suffix
            // included. A set with two outdoor units gets " x 2" appended; a single one gets no
            // count.
            outdoorModel = PackagedOutdoorModel(system, outdoor);
            const int count = PackagedOutdoorCount(system, outdoor);
            if (count > 1)
                outdoorModel += QString::asprintf(" x %d", count);
        }
        double ratedOutdoor[2] = {};
        GetOutdoorCapacityPair(outdoorRecord, ratedOutdoor[0], ratedOutdoor[1]);
        double actualOutdoor[2] = {};
        GetCapacityPair(outdoorAttr, actualOutdoor[0], actualOutdoor[1]);
        double a = 0, c = 0, d = 0, e = 0, g = 0, h = 0;
        int b = 0, f = 0;
        GetDesignAirConditionsEx(water, outdoorAttr, a, b, c, d, e, f, g, h, dc);

        // The outdoor half of the line is the same for all units of a system, so it is built once
        // and appended to each. The order of the fields is the file's column order.
        QString tail = Text(system->GetName()) + Capacity(systemCooling) + Capacity(systemHeating);
        tail += Text(outdoorAttr ? outdoorAttr->GetRefText() : QString()) + Text(outdoorModel);
        tail += Capacity(ratedOutdoor[0]) + Capacity(ratedOutdoor[1]);
        // Two bare commas keep the columns after them in place when there are no corrected
        // capacities.
        tail += m_capacityCorrect ? Capacity(actualOutdoor[0]) + Capacity(actualOutdoor[1]) : QStringLiteral(",,");
        tail += Text(OutdoorOwnColumn(outdoorRecord, 119)) + Text(OutdoorOwnColumn(outdoorRecord, 120));
        tail += Text(outdoorRecord ? SplitPowerSupply(outdoorRecord->m_texts76[0]).second : QString());
        // In order: cooling dry bulb, cooling inlet water, heating dry bulb, wet bulb and
        // humidity, heating inlet water. The water fields stay empty for other systems, which
        // hides the filler values. The cooling humidity and wet bulb have no column.
        tail += temperature(a) + (water ? temperature(d) : QStringLiteral(",")) + temperature(e) + temperature(g) +
                QString::asprintf("%d,", f) + (water ? temperature(h) : QStringLiteral(","));

        for (CIndoorDevice* unit : units) {
            const CIndoorAttribute* attr = IndoorAttr(unit);
            if (attr->Description() != text)
                continue;
            const CInDoorSpec* record = AsIndoor(unit->GetSpec());
            // Row 0 holds the unit's own loads, row 1 its own totals. They are filled only when no
            // shared loads were passed; the heating load is not set and prints as zero.
            double own[2][3] = {};
            if (!loads) {
                own[0][0] = ToLoadUnit(attr->m_dRequiredCooling, LoadInfoCapacityUnit());
                own[0][1] = ToLoadUnit(attr->m_dRequiredSensible, LoadInfoCapacityUnit());
                if (m_capacityCorrect)
                    AddUnitCapacities(attr, decimals, own[1][0], own[1][1], own[1][2]);
            }
            const double* rowLoads = loads ? loads : own[0];
            const double* rowTotals = totals ? totals : own[1];
            QString line = Text(name) + Capacity(rowLoads[0]) + Capacity(rowLoads[1]) + Capacity(rowLoads[2]);
            const QString model = record ? record->GetModelName() : attr->m_strModelName;
            // The copy is needed because remove() edits the string in place and the model is
            // const. Every "_C" in the name is dropped, not just one at its end.
            line += Text(attr->AreaName()) + Text(QString(model).remove(QStringLiteral("_C")));
            double rated[3] = {};
            // Only cooling and heating are printed; the sensible rating, which packaged systems
            // lack, has no column. An unrated unit gets two empty fields instead of zeros.
            if (GetRatedUnitCapacities(system, unit, record, rated[0], rated[1], rated[2]))
                line += Capacity(rated[0]) + Capacity(rated[2]);
            else
                line += QStringLiteral(",,");
            if (m_capacityCorrect) {
                double actual[3] = {};
                GetUnitCapacities(attr, actual[0], actual[1], actual[2]);
                // A unit the tables give no sensible share shows none, as on screen.
                const bool sensible = !(unit->m_dwCalcFlags & CDevice::kCalcNoSensibleText);
                line += Capacity(actual[0]) + (sensible ? Capacity(actual[1]) : QStringLiteral(",")) +
                        Capacity(actual[2]);
            } else {
                line += QStringLiteral(",,,");
            }
            line += Capacity(rowTotals[0]) + Capacity(rowTotals[1]) + Capacity(rowTotals[2]);
            line += Text(record ? record->GetText1() : QString()) + Text(record ? record->GetText2() : QString());
            line += Text(record ? SplitPowerSupply(record->GetText3()).second : QString());
            // Two ways to count as an outdoor-air unit: by the kind of its own record, or by
            // standing in a DOA system, where this holds for all units, even one without a record.
            const bool outdoorAir =
                (record && ItemKeyToKind(record->m_itemKey) == kItemKindFreshAirIntake) || Same(type, "DOA");
            double cdb = 0, cwb = 0, hdb = 0, hwb = 0;
            int ch = 0, hh = 0;
            GetDesignAirConditions(outdoorAir, attr, cdb, ch, cwb, hdb, hh, hwb, dc);
            line += temperature(cdb) + QString::asprintf("%d,", ch) + temperature(cwb) + temperature(hdb);
            // For indoor air the heating humidity and wet bulb are only fillers, so both columns
            // are left empty.
            line += outdoorAir ? QString::asprintf("%d,", hh) + temperature(hwb) : QStringLiteral(",,");
            line += tail;
            // Each field ends in a comma, so the last one is surplus. If the final water field is
            // empty, the comma before it remains and the line keeps its number of columns.
            line.chop(1);
            file.WriteString(line + QLatin1Char('\n'));
        }
    }
}

// --- "temp3.csv" ---

int CProposalCSVGenerator::WriteScheduleFile(CQuorProjectDoc* doc)
{
    m_doc = doc;
    m_capacityCorrect = ReadSettingIntOrDefault(QStringLiteral("capacitycorrect")) != 1;
    QString folder;
    GetAppDataFolder(folder);
    const QString path = folder + QStringLiteral("work") + QDir::separator() + QStringLiteral("temp3.csv");
    if (!EnsureFolderOf(path, &m_writeError))
        return 0;
    CTextFile file;
    if (!OpenDataFile(file, path))
        return 0;
    // Loaded before the body runs, because WriteScheduleBlock looks up the texts for each model
    // through FindProposalSpec.
    LoadProposalSpecs();
    return FinishDataFile(file, WriteScheduleBody(file, doc));
}

int CProposalCSVGenerator::WriteScheduleBody(CTextFile& file, CQuorProjectDoc* doc)
{
    int systems = 0;
    for (int i = 0; doc && i < doc->GetProjectCount(); ++i)
        systems += doc->GetProject(i)->GetSystemCount();
    CQuorProgress progress(LoadQuorString(kMsgWritingProposal), systems);
    int done = 0;
    try {
        const CProjectProperty* p = doc ? doc->GetProjectProperty() : nullptr;
        // The file opens with two fixed lines, customer and date, ahead of the system blocks. Both
        // are written even without project properties, so the blocks start on the third line
        // either way.
        file.WriteString((p ? p->GetCustomerName1() : QString()) + QLatin1Char('\n'));
        file.WriteString(FormatProposalDate(p ? p->GetDate() : QString()) + QLatin1Char('\n'));
        for (int i = 0; doc && i < doc->GetProjectCount(); ++i) {
            CProject* project = doc->GetProject(i);
            for (int s = 0; s < project->GetSystemCount(); ++s) {
                CSystem* system = project->GetSystem(s);
                // The schedule covers VRF series and packaged systems; others leave no block.
                if (!IsVrfSeries(system->GetTypeName()) && !system->IsGuHuTuOrDlv())
                    continue;
                // Recalculated directly and not through RecalculateOnce: each system is visited
                // once here, and that list belongs to the load file's run. It must come before the
                // block, which reads the resulting capacities.
                system->Recalculate(nullptr, 0);
                WriteScheduleBlock(file, system, project);
                progress.Step(++done);
            }
        }
    } catch (const CUserException&) {
        // Caught ahead of CException so that it is not recorded as a write error. It leaves
        // through WriteScheduleFile to its caller, and FinishDataFile is not reached.
        throw;
    } catch (const CException& e) {
        m_writeError = e.GetErrorMessage();
        return 0;
    }
    return 1;
}

// Writes a system as tab-separated lines: indoor units, then branch controllers, then the outdoor
// unit. All three share one layout of 24 fields, so a field number means the same column
// throughout, and what a device lacks stays empty. Temperatures are in Celsius and capacities in
// kW, whatever units the load file uses. A system without a root writes nothing.
void CProposalCSVGenerator::WriteScheduleBlock(CTextFile& file, CSystem* system, CProject* project)
{
    CDevice* root = system->GetRoot();
    if (!root)
        return;
    static const CDesignCondition defaults;
    const CDesignCondition* dc = project->GetDesignCondition();
    if (!dc)
        dc = &defaults;
    const bool perUnit = dc->m_perUnitTemperatures == 1;
    auto t = [](double v) { return QString::asprintf("%.1f", v); };
    auto n2 = [](double v) { return QString::asprintf("%.2f", v); };
    auto n3 = [](double v) { return QString::asprintf("%.3f", v); };
    // Copies the proposal texts that the lines have in common into their fields. Fields 14 and 15
    // are for indoor units only; without a proposal record all of them stay blank.
    auto specTexts = [](const CProposalSpec* spec, QStringList& f, bool withIndoorTexts) {
        if (!spec)
            return;
        f[10] = spec->text[6];
        f[13] = spec->text[1];
        if (withIndoorTexts) {
            f[14] = spec->text[20];
            f[15] = spec->text[21];
        }
        f[16] = spec->text[3];
    };

    // Indoor lines.
    {
        // The device tree is walked twice, here for indoor units and below for controllers, so
        // that the two groups come out one after the other and not mixed in tree order.
        CDeviceDepthPriIterator it(root);
        while (CDevice* unit = it.Next()) {
            if (!(unit->GetDeviceType() & kDeviceTypeIndoor))
                continue;
            const CIndoorAttribute* attr = IndoorAttr(unit);
            const CInDoorSpec* record = AsIndoor(unit->GetSpec());
            const QString model = record ? record->GetModelName() : (attr ? attr->m_strModelName : QString());
            const CProposalSpec* spec = FindProposalSpec(model, kSpecIndoorKind, 0, -1);
            // A fresh-air unit takes in outdoor air, so its temperature fields are read from the
            // outdoor conditions, and it alone gets a heating wet bulb in field 8.
            const bool fresh = record && Same(record->GetFreshAirIntakeFlag(), "TRUE");
            QStringList f;
            // All 24 fields exist from the start, so they can be set by number in any order, and
            // unset ones still hold their column when joined.
            for (int i = 0; i < 24; ++i)
                f << QString();
            if (attr) {
                f[0] = attr->AreaName();
                f[1] = attr->Description();
                if (perUnit) {
                    f[3] = t(fresh ? attr->m_dOutdoorCoolingDryBulb : attr->m_dIndoorCoolingDryBulb);
                    f[4] = t(fresh ? attr->m_dOutdoorCoolingWetBulb : attr->m_dIndoorCoolingWetBulb);
                    f[7] = t(fresh ? attr->m_dOutdoorHeatingDryBulb : attr->m_dIndoorHeatingDryBulb);
                    if (fresh)
                        f[8] = t(attr->m_dOutdoorHeatingWetBulb);
                }
                f[5] = n2(attr->m_dCoolingCapacity);
                f[6] = n2(attr->GetSensibleCapacity());
                f[9] = n2(attr->m_dHeatingCapacity);
            }
            // Outside the attribute test, since the project's temperatures apply to a unit without
            // an attribute too. With per-unit temperatures such a unit leaves these fields blank.
            if (!perUnit) {
                f[3] = t(fresh ? dc->m_coolOutdoorDb : dc->m_coolIndoorDb);
                f[4] = t(fresh ? dc->m_coolOutdoorWb : dc->m_coolIndoorWb);
                f[7] = t(fresh ? dc->m_heatOutdoorDb : dc->m_heatIndoorDb);
                if (fresh)
                    f[8] = t(dc->m_heatOutdoorWb);
            }
            f[2] = model;
            specTexts(spec, f, true);
            if (record) {
                f[11] = IndoorOwnColumn(record, 63);
                f[12] = IndoorOwnColumn(record, 64);
                f[17] = record->GetText3();
                // Fields 18 and 20 hold the record's figures. Fields 19 and 21 stay empty here, as
                // the actual inputs they carry are written for the outdoor unit alone.
                f[18] = n2(record->m_values13[3]);
                f[20] = n2(record->m_values13[4]);
                f[22] = record->GetText1();
                f[23] = record->GetText2();
            }
            file.WriteString(f.join(QLatin1Char('\t')) + QLatin1Char('\n'));
        }
    }

    // Branch controller lines: DV controllers, water connection boxes and hybrid controllers.
    {
        CDeviceDepthPriIterator it(root);
        while (CDevice* controller = it.Next()) {
            if (!(controller->GetDeviceType() & kMaskControllers))
                continue;
            const CDeviceSpec* s = controller->GetSpec();
            QString current;
            double inputs[2] = {};
            bool known = false;
            // Sub-controllers have their own record type, the slave one, while all other
            // controllers use the parent one. The kind is checked before each cast, so a record of
            // the wrong kind leaves the current and the inputs blank.
            if (controller->GetDeviceType() == kDeviceTypeSubController) {
                if (s && s->GetSpecKind() == kSpecDvSlave) {
                    auto* r = static_cast<const CDVcontrollerSlaveSpec*>(s);
                    current = r->GetText2();
                    inputs[0] = r->m_value1;
                    inputs[1] = r->m_value2;
                    known = true;
                }
            } else if (s && s->GetSpecKind() == kSpecDvParent) {
                auto* r = static_cast<const CDVcontrollerParentSpec*>(s);
                current = r->GetText2();
                inputs[0] = r->m_value1;
                inputs[1] = r->m_value2;
                known = true;
            }
            const QString model = s ? s->GetModelName() : AttributeModel(controller);
            const CProposalSpec* spec = FindProposalSpec(model, kSpecBcconKind, 0, -1);
            QStringList f;
            for (int i = 0; i < 24; ++i)
                f << QString();
            // GetRefText fills the field through its reference parameter. A controller with
            // another type of attribute keeps an empty first field.
            if (auto* dv = dynamic_cast<CDVControllerAttribute*>(controller->Attribute()))
                dv->GetRefText(f[0]);
            f[2] = model;
            specTexts(spec, f, false);
            f[17] = current;
            // A controller the catalogue lacks has no inputs to write.
            if (known) {
                f[18] = n3(inputs[0]);
                f[20] = n3(inputs[1]);
            }
            // This line ends in an extra tab, 24 in all, where the indoor and outdoor lines have
            // 23.
            file.WriteString(f.join(QLatin1Char('\t')) + QStringLiteral("\t\n"));
        }
    }

    // Outdoor line.
    const COutDoorSpec* record = AsOutdoor(root->GetSpec());
    const auto* attr = dynamic_cast<const COutDoorAttribute*>(root->Attribute());
    const QString model = record ? record->GetModelName() : AttributeModel(root);
    const CProposalSpec* spec = FindProposalSpec(model, kSpecOutdoorKind, 0, -1);
    QStringList f;
    for (int i = 0; i < 24; ++i)
        f << QString();
    f[0] = attr ? attr->GetRefText() : QString();
    f[2] = model + (attr && attr->m_bSeacoast ? QStringLiteral("-BS") : QString());
    // With per-unit temperatures but no attribute, neither branch applies and the fields stay
    // empty; the project's values do not stand in for them.
    if (perUnit && attr) {
        f[3] = t(attr->m_dCoolingDryBulb);
        f[7] = t(attr->m_dHeatingDryBulb);
        f[8] = t(attr->m_dHeatingWetBulb);
    } else if (!perUnit) {
        f[3] = t(dc->m_coolOutdoorDb);
        f[4] = t(dc->m_coolOutdoorWb);
        f[7] = t(dc->m_heatOutdoorDb);
        f[8] = t(dc->m_heatOutdoorWb);
    }
    if (attr) {
        f[5] = n2(attr->m_dCoolingCapacity);
        f[9] = n2(attr->m_dHeatingCapacity);
    }
    // Without a first child (or one without attribute) there is no sensible capacity to show.
    CDeviceArray* children = root->HasChildren() ? root->GetChildren() : nullptr;
    // The children are tested for null and for being empty before front() is called, which is
    // undefined on an empty container.
    const CDevice* first = children && !children->empty() ? children->front() : nullptr;
    const CDeviceAttribute* firstAttr = first ? first->Attribute() : nullptr;
    f[6] = firstAttr ? n2(firstAttr->GetSensibleCapacity()) : QStringLiteral("-");
    specTexts(spec, f, false);
    if (record) {
        double coolInput = 0.0, heatInput = 0.0;
        // The actual inputs go beside the record's own: 18 and 19 for cooling, 20 and 21 for
        // heating. They start at zero in case the call sets nothing.
        GetOutdoorActualPowerInput(root, &coolInput, &heatInput);
        f[11] = OutdoorOwnColumn(record, 121);
        f[12] = OutdoorOwnColumn(record, 122);
        f[17] = record->m_texts76[1];
        f[18] = n2(record->m_values12[4]);
        f[19] = n2(coolInput);
        f[20] = n2(record->m_values12[5]);
        f[21] = n2(heatInput);
        f[22] = OutdoorOwnColumn(record, 119);
        f[23] = OutdoorOwnColumn(record, 120);
    }
    // The second newline leaves an empty line after the outdoor unit, which marks the end of the
    // system's block.
    file.WriteString(f.join(QLatin1Char('\t')) + QStringLiteral("\n\n"));
}
