/*
 * Turns a comma-separated load list into selected indoor and outdoor units and then into a
 * project. ReadLoadCsv checks the file and reports the first refusal; LoadSelectionData reads it
 * again into m_controls, a tree of control systems, reference systems and rows. SelectAll works on
 * that tree, choosing models from the catalogue and moving to later candidates until a system
 * passes or nothing can move. The result lines, notes and BuildProject read what it left there, so
 * they come after it. Loading does not check its fields again, so validation has to come first.
 */
#include "rooms/AutoIndoorSelection.h"

#include <algorithm>
#include <QDir>
#include <QHash>
#include <QSet>
#include "framework/Exceptions.h"
#include "framework/DesignLimits.h"
#include "framework/Progress.h"
#include "framework/SaveFile.h"
#include "calclib/interface/Corvalis.h"
#include "catalogue/CatalogueArea.h"
#include "catalogue/CatalogueLookup.h"
#include "catalogue/CatalogueUtils.h"
#include "catalogue/DeviceSpec.h"
#include "catalogue/DeviceSpecCatalogue.h"
#include "catalogue/InDoorSpec.h"
#include "catalogue/OutDoorSpec.h"
#include "control/Group.h"
#include "document/Project.h"
#include "document/ProjectDoc.h"
#include "framework/SafeFormat.h"
#include "framework/StringTable.h"
#include "framework/StorableText.h"
#include "framework/TextCodec.h"
#include "framework/UiHooks.h"
#include "model/Device.h"
#include "model/DeviceFactory.h"
#include "model/IndoorAttribute.h"
#include "model/IndoorDevice.h"
#include "catalogue/ItemKind.h"
#include "model/OutdoorAttribute.h"
#include "model/RefText.h"
#include "rooms/RoomStrings.h"
#include "catalogue/SeriesPredicates.h"
#include "systems/DesignCondition.h"
#include "systems/RulesQ3.h"
#include "systems/System.h"

// The order here is the order of the fields in a line, so f[0] to f[11] elsewhere in the file rest
// on it. ValidateLoadBytes compares the first line with these texts exactly, and RefusalText takes
// the column's name from here.
const char* const CAutoIndoorSelection::kHeaders[kFieldCount] = {
    "Air On Coil (Entering) DB Temp.", "Air On Coil (Entering) WB Temp.", "Ambient Temp.", "Pipe Length",
    "Required Model-Type", "Required Total Capacity", "Required Sensible Capacity", "Group", "Outdoor",
    "Description", "Room Name", "Centralized Control"};

namespace {

double TempFactorCool(const QString& model, double outdoorAir, double wetBulb)
{
    return GetTempFactorCool(model, outdoorAir, wetBulb);
}
double AllfreshFactorCool(double dryBulb, double wetBulb)
{
    return GetAllfreshFactorCool(dryBulb, wetBulb);
}
double PipeFactorCool(const QString& model, double codeSum, double length)
{
    return GetPipeFactorCool(model, codeSum, length);
}
double Shf(double dryBulb, double wetBulb, double bypass, double total, double airVolume)
{
    return CalculateSHF(dryBulb, wetBulb, bypass, total, airVolume);
}

// Up to three model suffixes may be given; the places left over are null and MatchesLoadType skips
// them. Rows of item kind 20 are the ones handled as fresh-air units throughout the selection.
struct SLoadType {
    const char* loadType;
    int itemKind;
    const char* suffixes[3];
};
// The load types of the load list, their unit kinds and the model lines each accepts.
const SLoadType kLoadTypes[] = {
    {"Ducted DKT-N", 15, {"DKT-N"}},
    {"Ducted DKP-N", 15, {"DKP1-N"}},
    {"Ducted DKW-N", 15, {"DKW-N"}},
    {"Ducted DKZ-N", 15, {"DKZ-N"}},
    {"Ducted DKZX-N", 15, {"DKZX-N"}},
    {"Ducted DKZ-N-R", 20, {"DKZ-N-R"}},
    {"1-Way Cassette", 14, {"DGQ-N"}},
    {"2-Way Cassette", 13, {"DWFT-N"}},
    {"4-Way Cassette DGQ-N", 12, {"DGQ-N"}},
    {"4-Way Cassette DJQ-N", 12, {"DJQ-N"}},
    {"Ceiling Suspended", 16, {"DXQ-N"}},
    {"Wall Mounted", 17, {"DGQ-N", "DYQ-N", "DXQ-N"}},
    {"Floor DXQ-N", 18, {"DXQ-N"}},
    {"Floor DWAN-N", 18, {"DWAN-N"}},
    {"Floor DWUT-N", 19, {"DWUT-N"}},
    {"Floor DWUTT-N", 19, {"DWUTT-N"}},
};

// The match is exact and case-sensitive. The pointer leads into the static table, so it stays
// valid; an unknown load type gives null, which the callers test for.
const SLoadType* FindLoadType(const QString& loadType)
{
    for (const SLoadType& t : kLoadTypes)
        if (loadType == QLatin1String(t.loadType))
            return &t;
    return nullptr;
}

// The twelve fields of a line; missing ones are empty, further ones ignored.
QStringList Fields(const QString& line)
{
    QStringList fields;
    const QString separator = QStringLiteral(",");
    int pos = 0;
    for (int i = 0; i < CAutoIndoorSelection::kFieldCount; ++i) {
        QString field;
        // The twelve calls share pos, so each takes up the line where the one before it stopped.
        ExtractCsvField(field, line, &separator, pos);
        fields << field;
    }
    return fields;
}

// The lines of the file; a final line end starts no blank line.
QStringList Lines(const QByteArray& bytes)
{
    // A text ending in a line feed splits into one empty element too many: "a\r\nb\r\n" gives
    // "a\r", "b\r" and "", and ends as "a" and "b". Just one such element is dropped, so a further
    // blank line at the end stays a row and is refused for its empty fields. An empty file gives
    // no lines at all.
    QStringList lines = CTextCodec::DecodeImported(bytes).split(QLatin1Char('\n'));
    if (!lines.isEmpty() && lines.back().isEmpty())
        lines.pop_back();
    for (QString& line : lines)
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
    return lines;
}

// A text that begins with no number and spells no infinity: refused as
// not a number, where a number the project cannot hold is out of range.
bool SpellsNoNumber(const QString& text)
{
    // One sign and then one leading point are skipped before the first character is judged: "-.5"
    // comes down to "5" and counts as a number, "abc" and an empty text do not. "-inf" is caught
    // after the sign, so it is reported as out of range.
    QStringView t = QStringView(text).trimmed();
    if (!t.isEmpty() && (t.front() == u'+' || t.front() == u'-'))
        t = t.mid(1);
    if (t.startsWith(u"inf", Qt::CaseInsensitive))
        return false;
    if (t.startsWith(u'.'))
        t = t.mid(1);
    return t.isEmpty() || t.front() < u'0' || t.front() > u'9';
}

// The first of a row's numbers that the project could not hold, -1 for
// none: its temperatures (an empty one takes its default), the pipe length
// and the two loads, each by the rule its edit and the project file keep.
int UnholdableColumn(const QStringList& f)
{
    // A text without a number is no value: read as 0 it would pass as a
    // row without a load.
    auto holds = [&f](int k, bool (*rule)(double)) {
        double v = 0;
        return ReadGivenDecimalNumber(f[k], &v) && rule(v);
    };
    // The air a row's unit is selected at, and keeps: each temperature as
    // the unit's Design Condition panel takes it, indoor air or, for a
    // fresh-air unit, outdoor air; the ambient as the outdoor unit's.
    const SLoadType* type = FindLoadType(f[4]);
    const bool fresh = type && type->itemKind == 20;
    using namespace field_limits;
    const DesignValue bounds[3] = {fresh ? kCoolOutdoorDryBulb : kCoolIndoorDryBulb,
                                   fresh ? kCoolOutdoorWetBulb : kCoolIndoorWetBulb, kCoolOutdoorDryBulb};
    // These defaults have to equal the ones LoadSelectionBytes fills in, or a row would be checked
    // at other temperatures than it is selected at.
    double t[3] = {27.0, 19.0, 35.0};
    for (int k : {0, 1, 2})
        if (!f[k].isEmpty() && !(ReadGivenDecimalNumber(f[k], &t[k]) && IsDesignTemperature(bounds[k], t[k])))
            return k;
    // The pair is tested with the defaults in place, so a given dry bulb is also held against the
    // assumed wet bulb of 19 when that field is empty.
    if (!IsWetBulbOf(t[1], t[0]))
        return 1;
    // An empty length is none (0 m), as the list's columns say.
    if (!f[3].isEmpty() && !holds(3, &field_limits::IsLength))
        return 3;
    for (int k : {5, 6})
        if (!holds(k, &field_limits::IsLoad))
            return k;
    return -1;
}

double NumberOr(const QString& field, double empty)
{
    return field.isEmpty() ? empty : ReadDecimalNumber(field);
}

// The kind is tested before the cast, so null or a record of another kind comes back as null and
// callers can use the result as their test.
const CInDoorSpec* AsIndoor(const CDeviceSpec* spec)
{
    return spec && spec->GetSpecKind() == kSpecIndoor ? static_cast<const CInDoorSpec*>(spec) : nullptr;
}

const COutDoorSpec* AsOutdoor(const CDeviceSpec* spec)
{
    return spec && spec->GetSpecKind() == kSpecOutdoor ? static_cast<const COutDoorSpec*>(spec) : nullptr;
}

// A model without an indoor record counts as 0, so taking it out of a code sum changes nothing.
int IndoorCode(const QString& model)
{
    const CInDoorSpec* spec = AsIndoor(FindDeviceSpec(model));
    return spec ? spec->m_capacityCode : 0;
}

} // namespace

// The selection reaches its four calculations through these pointers alone, by way of m_library,
// so a different set can stand in without touching the selection steps.
CAutoIndoorSelection::SLibrary CAutoIndoorSelection::DefaultLibrary()
{
    SLibrary library;
    library.tempFactorCool = &TempFactorCool;
    library.allfreshFactorCool = &AllfreshFactorCool;
    library.pipeFactorCool = &PipeFactorCool;
    library.calculateShf = &Shf;
    return library;
}

CAutoIndoorSelection::CRefSystem* CAutoIndoorSelection::CCentralizedControl::FindRefSystem(const QString& name) const
{
    for (const auto& system : systems)
        if (system->name == name)
            return system.get();
    return nullptr;
}

// An empty series falls back to "K" here, so the catalogue searches and BuildProject always have a
// series name to work with.
CAutoIndoorSelection::CAutoIndoorSelection(const QString& path, const QString& series, int ratioChoice)
    : m_path(path), m_series(series.isEmpty() ? QStringLiteral("K") : series), m_ratioChoice(ratioChoice)
{
}

// The factor multiplies the outdoor unit's capacity in SelectOutdoor: with choice 1 a unit of 10
// may serve a sum of up to 13, with choice 2 up to 15. Any other choice leaves the capacity as it
// is.
double CAutoIndoorSelection::CapacityRatio() const
{
    switch (m_ratioChoice) {
    case 1: return 1.3;
    case 2: return 1.5;
    default: return 1.0;
    }
}

// An unknown load type gives an empty name. ValidateLoadBytes refuses the row on that, and
// IndoorCandidates returns no candidates for it.
QString CAutoIndoorSelection::LoadTypeToUnitType(const QString& loadType)
{
    const SLoadType* type = FindLoadType(loadType);
    QString name;
    if (type)
        LoadItemKindTypeName(type->itemKind, &name);
    return name;
}

unsigned CAutoIndoorSelection::MessageOf(LoadListResult result)
{
    switch (result) {
    case kAccepted: return 0u;
    case kNameTooLong: return rooms_strings::kLoadNameTooLong;
    case kTooManyUnits: return rooms_strings::kTooManyUnits;
    case kSystemTooLarge: return rooms_strings::kLoadSystemTooLarge;
    case kValueOutOfRange: return rooms_strings::kLoadValueOutOfRange;
    case kValueNotNumber: return rooms_strings::kLoadValueNotNumber;
    case kUnstorableText: return kMsgUnstorableImport;
    // The results without a case of their own map to consecutive string ids: value 1 gives
    // kLoadCantOpen itself, value 3 the id two further on. Their enumerators and the string ids
    // must therefore keep the same order.
    default: return rooms_strings::kLoadCantOpen + unsigned(result) - 1u;
    }
}

// The refusal's column counts from 1, while kHeaders is indexed from 0. The clamp keeps a column
// of 0 or one past the end inside the table, so 0 names the first header. The arguments differ
// from case to case because each message has its own placeholders.
QString CAutoIndoorSelection::RefusalText(LoadListResult result, const SLoadRefusal& refusal)
{
    switch (result) {
    case kNameTooLong:
        return FormatQuorString(MessageOf(result), {refusal.line, kHeaders[std::clamp(refusal.column, 1, kFieldCount) - 1],
                                                    kMaxNameLength});
    case kSystemTooLarge:
        return FormatQuorString(MessageOf(result), {refusal.system, refusal.limit});
    case kUnstorableText:
        return UnstorableImportText(refusal.line,
                                    QString::fromLatin1(kHeaders[std::clamp(refusal.column, 1, kFieldCount) - 1]),
                                    refusal.value);
    case kValueOutOfRange:
    case kValueNotNumber:
    case kUnknownType:
        return FormatQuorString(MessageOf(result),
                                {refusal.line, kHeaders[std::clamp(refusal.column, 1, kFieldCount) - 1], refusal.value});
    case kEmptyData:
        return FormatQuorString(MessageOf(result),
                                {refusal.line, kHeaders[std::clamp(refusal.column, 1, kFieldCount) - 1]});
    default:
        return LoadQuorString(MessageOf(result));
    }
}

CAutoIndoorSelection::LoadListResult CAutoIndoorSelection::ValidateLoadBytes(const QByteArray& bytes,
                                                                             SLoadRefusal* refusal, int unitsPerSystem)
{
    SLoadRefusal ignored;
    SLoadRefusal& at = refusal ? *refusal : ignored;
    const QStringList lines = Lines(bytes);
    const QStringList header = Fields(lines.value(0));
    at.line = 1;
    // An empty file ends here too, since its missing first line reads as twelve empty fields.
    // Header fields beyond the twelfth are not looked at.
    for (int k = 0; k < kFieldCount; ++k)
        if (header[k] != QLatin1String(kHeaders[k]))
            return kBadFormat;
    // Rows per control system and per reference system within it, counted
    // as they come, so that the first line over a limit is the one named.
    QHash<QString, int> perControl;
    QHash<QString, QHash<QString, int>> perSystem;
    int count = 0;
    CQuorProgress progress(LoadQuorString(rooms_strings::kReadingLoadList), int(lines.size()) - 1);
    for (qsizetype l = 1; l < lines.size(); ++l) {
        progress.Step(int(l));
        ++count;
        at.line = int(l) + 1;
        const QStringList f = Fields(lines[l]);
        // The temperatures, pipe length, group and room name may be empty. This test comes before
        // the numbers, so that a missing load is reported as missing data and not as a text that
        // is no number.
        for (int k : {4, 5, 6, 8, 9, 11}) {
            if (f[k].isEmpty()) {
                at.column = k + 1;
                return kEmptyData;
            }
        }
        if (LoadTypeToUnitType(f[4]).isEmpty()) {
            at.column = 5;
            at.value = f[4];
            return kUnknownType;
        }
        // The column found counts from 0 and is stored counting from 1. The same text then decides
        // between the two messages: "abc" is no number, while digits that break the column's rule
        // are out of range.
        if (const int k = UnholdableColumn(f); k >= 0) {
            at.column = k + 1;
            at.value = f[k];
            return SpellsNoNumber(f[k]) ? kValueNotNumber : kValueOutOfRange;
        }
        // The names the project keeps, by the rule of typed text.
        for (int k : {7, 8, 9, 10, 11}) {
            if (!UnstorableCharacters(f[k]).isEmpty()) {
                at.column = k + 1;
                at.value = f[k];
                return kUnstorableText;
            }
        }
        for (int k : {7, 8, 11}) {
            if (f[k].size() > kMaxNameLength) {
                at.column = k + 1;
                return kNameTooLong;
            }
        }
        // The row is counted before the comparison, so with a limit of 8 the ninth row of a system
        // is the one refused. The count is kept under the control system's name first: the same
        // outdoor name under two control systems makes two separate counts.
        if (++perSystem[f[11]][f[8]] > unitsPerSystem) {
            at.system = f[8];
            at.limit = unitsPerSystem;
            return kSystemTooLarge;
        }
        if (++perControl[f[11]] > kMaxUnitsPerControl)
            return kTooManyUnits;
    }
    // A list with a header and no rows passes every check above and is refused here.
    return count == 0 ? kNoIndoorUnit : kAccepted;
}

// Finds the most indoor units that a selectable outdoor model of the series takes: models for 8
// and 20 units give 20, or kMaxUnitsPerControl where that is lower. The area is read here because
// m_area is not set until SelectAll, and this runs during the check of the list.
int CAutoIndoorSelection::UnitsPerSystem() const
{
    const int area = ReadConfiguredAreaIndex();
    int most = 0;
    for (const CDeviceSpec* spec : OutdoorCandidates())
        if (IsSelectableOutdoorIn(spec, area))
            most = std::max(most, AsOutdoor(spec)->m_maxIndoorCount);
    // Without a selectable outdoor unit nothing is piped: the control
    // system's own limit holds.
    return most > 0 ? std::min(most, int(kMaxUnitsPerControl)) : int(kMaxUnitsPerControl);
}

// Returns 1 for an accepted list and 0 otherwise, after a message unless the user cancelled. The
// result starts as kCantOpen, so a failed read goes the same way as a refusal. Nothing read here
// is kept for the loading.
int CAutoIndoorSelection::ReadLoadCsv() const
{
    QByteArray bytes;
    SLoadRefusal refusal;
    LoadListResult result = kCantOpen;
    RegularRead why = RegularRead::failed;
    try {
        if (ReadRegularFile(m_path, kMaxBytes, &bytes, &why))
            result = ValidateLoadBytes(bytes, &refusal, UnitsPerSystem());
    } catch (const CUserException&) {
        // Cancelled: as if no list had been chosen.
        return 0;
    }
    if (result == kAccepted)
        return 1;
    // A file not read names itself and why.
    QString text = RefusalText(result, refusal);
    if (result == kCantOpen)
        text += QLatin1Char('\n') + RegularReadText(m_path, why, kMaxBytes);
    QuorMessageBox(text, kMbOk);
    return 0;
}

CAutoIndoorSelection::CCentralizedControl* CAutoIndoorSelection::FindCentralizedControl(const QString& name) const
{
    for (const auto& control : m_controls)
        if (control->name == name)
            return control.get();
    return nullptr;
}

void CAutoIndoorSelection::LoadSelectionData()
{
    QByteArray bytes;
    if (ReadRegularFile(m_path, kMaxBytes, &bytes))
        LoadSelectionBytes(bytes);
}

// Expects bytes that ValidateLoadBytes accepted, since the fields are converted without further
// tests. Rows are added to what m_controls already holds: a known control or reference system is
// extended, a new one is appended.
void CAutoIndoorSelection::LoadSelectionBytes(const QByteArray& bytes)
{
    const QStringList lines = Lines(bytes);
    // Look-ups by name through hashes: a list of many systems loads in
    // linear time. The lists keep their order of first appearance.
    QHash<QString, CCentralizedControl*> controls;
    // The hashes hold plain pointers to objects owned by the lists. Those lists store unique_ptr,
    // so when a list grows its owners move but the objects stay put and the pointers remain good.
    QHash<const CCentralizedControl*, QHash<QString, CRefSystem*>> systems;
    QHash<const CCentralizedControl*, QSet<QString>> groups;
    for (const auto& control : m_controls) {
        controls.insert(control->name, control.get());
        for (const auto& system : control->systems)
            systems[control.get()].insert(system->name, system.get());
        for (const QString& group : control->groupNames)
            groups[control.get()].insert(group);
    }
    CQuorProgress progress(LoadQuorString(rooms_strings::kReadingLoadList), int(lines.size()) - 1);
    for (qsizetype l = 1; l < lines.size(); ++l) {
        progress.Step(int(l));
        const QStringList f = Fields(lines[l]);
        auto row = std::make_unique<CSelectedIndoor>();
        row->description = f[9];
        row->groupName = f[7];
        row->loadType = f[4];
        row->requiredTotal = ReadDecimalNumber(f[5]);
        row->requiredSensible = ReadDecimalNumber(f[6]);
        row->dryBulb = NumberOr(f[0], 27.0);
        row->wetBulb = NumberOr(f[1], 19.0);
        row->pipeLength = ReadDecimalNumber(f[3]);
        row->roomName = f[10];
        // A name met for the first time yields a null entry, which the reference then fills for
        // the next row. The reference must be finished with before anything else is inserted into
        // the same hash, as an insertion may move its entries.
        CCentralizedControl*& control = controls[f[11]];
        if (!control) {
            m_controls.push_back(std::make_unique<CCentralizedControl>());
            control = m_controls.back().get();
            control->name = f[11];
        }
        // Systems are looked up within their control system, so an equal outdoor name under
        // another control system starts a system of its own.
        CRefSystem*& system = systems[control][f[8]];
        if (!system) {
            control->systems.push_back(std::make_unique<CRefSystem>());
            system = control->systems.back().get();
            system->name = f[8];
            // The outdoor air belongs to the system and comes from the row that creates it. If the
            // first row says 35 and a later one 40, the system is selected at 35.
            system->outdoor.outdoorAir = NumberOr(f[2], 35.0);
        }
        // The sum drives the first choice of outdoor unit. The longest pipe stands for the whole
        // system in the pipe factor: rows of 10, 30 and 20 m are all reduced as for 30 m.
        system->requiredSum += row->requiredTotal;
        if (row->pipeLength > system->longestPipe)
            system->longestPipe = row->pipeLength;
        // Names are gathered per control system, once each and in order of appearance.
        // BuildProject needs the full set to number the rows without a group around them.
        if (!f[7].isEmpty() && !groups[control].contains(f[7])) {
            groups[control].insert(f[7]);
            control->groupNames << f[7];
        }
        system->rows.push_back(std::move(row));
    }
}

// Works on the name alone and is case-sensitive. A name with TAVQ needs GTR or GNQR, one with TAVK
// needs GWD or GNWD, and both need "-P" and must not contain "A1": "TAVQ100GTR-P" is taken,
// "TAVQ100GTR-PA1" is not. A name containing neither of the first two texts is refused.
bool CAutoIndoorSelection::IsSelectableOutdoorModel(const QString& model)
{
    auto has = [&model](const char* text) { return model.contains(QLatin1String(text)); };
    if (has("TAVQ")) {
        if (!has("GTR") && !has("GNQR"))
            return false;
    } else if (has("TAVK")) {
        if (!has("GWD") && !has("GNWD"))
            return false;
    } else {
        return false;
    }
    return has("-P") && !has("A1");
}

// Skips to the first digit and from there to the first capital letter: "AB071DKT-N" becomes
// "071DKT-N" and then "DKT-N". Later digits stay, so "AB071DKP1-N" gives "DKP1-N". Without a digit
// the search for a capital starts at the front; without a capital after that, the remaining text
// is returned whole.
QString CAutoIndoorSelection::ModelSuffix(const QString& model)
{
    qsizetype i = 0;
    while (i < model.size() && !model[i].isDigit())
        ++i;
    const QString rest = i < model.size() ? model.mid(i) : model;
    qsizetype k = 0;
    while (k < rest.size() && !(rest[k] >= QLatin1Char('A') && rest[k] <= QLatin1Char('Z')))
        ++k;
    return k < rest.size() ? rest.mid(k) : rest;
}

// The suffix must be equal, not merely begin the same way: "DKZ-N-R" does not match "DKZ-N", which
// keeps the fresh-air line apart from the ordinary ducted one.
bool CAutoIndoorSelection::MatchesLoadType(const QString& loadType, const CDeviceSpec* spec)
{
    const SLoadType* type = FindLoadType(loadType);
    if (!type || !spec)
        return false;
    const QString suffix = ModelSuffix(spec->m_modelName);
    for (const char* accepted : type->suffixes)
        if (accepted && suffix == QLatin1String(accepted))
            return true;
    return false;
}

// The outdoor test comes first, so null and records of other kinds drop out before the flag, the
// release state and the name are read. The area is a parameter because UnitsPerSystem asks before
// m_area is set.
bool CAutoIndoorSelection::IsSelectableOutdoorIn(const CDeviceSpec* spec, int area)
{
    return AsOutdoor(spec) && DeviceSpecAreaFlag(spec, area) == 1 && CDeviceSpecCatalogue::IsReleased(spec) != 0
           && IsSelectableOutdoorModel(spec->m_modelName);
}

// Depends on m_area and on the system's needsFreshAir, so SelectAll sets the first and
// SettleWhatTheOutdoorTakes the second before any unit is chosen.
bool CAutoIndoorSelection::IsSelectableOutdoor(const CDeviceSpec* spec, const CRefSystem& system) const
{
    // The piping's check refuses a fresh-air unit on an outdoor model that
    // takes none: such a pair is never proposed.
    return IsSelectableOutdoorIn(spec, m_area) && (!system.needsFreshAir || AsOutdoor(spec)->m_freshAirIntake != 0);
}

// The suffix alone does not settle the unit type: "DGQ-N" is accepted for the 1-way and 4-way
// cassettes and for wall units alike. It works together with IndoorCandidates, which has already
// narrowed the list to the row's type.
bool CAutoIndoorSelection::IsSelectableIndoor(const CDeviceSpec* spec, const QString& loadType) const
{
    // A model the series' own rules refuse on connection is none to propose.
    return AsIndoor(spec) && DeviceSpecAreaFlag(spec, m_area) == 1 && CDeviceSpecCatalogue::IsReleased(spec) != 0
           && MatchesLoadType(loadType, spec) && (!IsQ3FamilySeries(m_series) || CRulesQ3::TakesRefrigerantOf(spec));
}

bool CAutoIndoorSelection::IsFreshAirRow(const CSelectedIndoor& row)
{
    const SLoadType* type = FindLoadType(row.loadType);
    return type && type->itemKind == 20;
}

// Has to run before the first choice of outdoor unit, which reads needsFreshAir, and before the
// indoor choice, which skips the marked rows. Both marks are reset at the start, so a repeated run
// does not carry over old ones.
void CAutoIndoorSelection::SettleWhatTheOutdoorTakes(CRefSystem& system) const
{
    system.needsFreshAir = false;
    bool fresh = false;
    for (const auto& row : system.rows) {
        row->noOutdoorTakesIt = false;
        fresh = fresh || IsFreshAirRow(*row);
    }
    if (!fresh)
        return;
    // The flag is raised before the search because IsSelectableOutdoor reads it. One suitable
    // model is enough to leave it raised.
    system.needsFreshAir = true;
    for (const CDeviceSpec* spec : OutdoorCandidates())
        if (IsSelectableOutdoor(spec, system))
            return;
    // None takes them: the other rows are selected as if they were not
    // there, and the fresh-air rows are marked, so the system fails.
    system.needsFreshAir = false;
    for (const auto& row : system.rows)
        row->noOutdoorTakesIt = IsFreshAirRow(*row);
}

// The position in this list is stored as the system's candidate and used again by UpsizeOutdoor,
// so the order must be the same from call to call. Models that cannot be selected stay in the list
// and are skipped by the callers; filtering them here in one place only would shift the stored
// positions. Without a catalogue the list is empty.
std::vector<const CDeviceSpec*> CAutoIndoorSelection::OutdoorCandidates() const
{
    std::vector<const CDeviceSpec*> list;
    if (const CDeviceSpecCatalogue* catalogue = GetAppDeviceSpecCatalogue())
        for (const CDeviceSpec* spec : catalogue->FindSpecsOfSeries(m_series, kSpecOutdoor))
            list.push_back(spec);
    return list;
}

// The row's candidate is a position in this list, under the same condition as for the outdoor
// candidates: same content and order at every call for the row.
std::vector<const CDeviceSpec*> CAutoIndoorSelection::IndoorCandidates(const CSelectedIndoor& row) const
{
    std::vector<const CDeviceSpec*> list;
    const QString type = LoadTypeToUnitType(row.loadType);
    if (const CDeviceSpecCatalogue* catalogue = GetAppDeviceSpecCatalogue(); catalogue && !type.isEmpty())
        for (const CDeviceSpec* spec : catalogue->FindSpecsOfSeriesAndType(m_series, kSpecIndoor, type))
            list.push_back(spec);
    return list;
}

// A fresh-air unit's factor depends on the row's own air alone. The other units' factor depends on
// the outdoor model and its air, so an outdoor unit must be chosen first, and the factor has to be
// worked out again whenever that model changes.
double CAutoIndoorSelection::TemperatureFactor(const CRefSystem& system, const CSelectedIndoor& row,
                                               bool freshAir) const
{
    if (freshAir)
        return m_library.allfreshFactorCool(row.dryBulb, row.wetBulb);
    return m_library.tempFactorCool(system.outdoor.model, system.outdoor.outdoorAir, row.wetBulb);
}

// The library returns the sensible share of the total: a share of 0.7 on a total of 10 gives 7.
// The share itself is calculated from the total, so a changed total calls for a new calculation
// rather than scaling the old sensible value.
double CAutoIndoorSelection::Sensible(const CSelectedIndoor& row, const CDeviceSpec* spec, double total) const
{
    const CInDoorSpec* indoor = AsIndoor(spec);
    if (!indoor)
        return 0;
    // Bypass factor (column 21) and air volume (column 19) of the record.
    return m_library.calculateShf(row.dryBulb, row.wetBulb, indoor->m_values21[0], total, indoor->m_values18[1])
           * total;
}

// Takes the first selectable candidate that is large enough, or the last selectable one when none
// is. With capacities 10, 16 and 22 and a ratio of 1.3, a sum of 20 takes the second (20.8), while
// a sum of 40 ends on the third although 28.6 falls short. The search starts from the front each
// time, so a second call can also move to an earlier model.
void CAutoIndoorSelection::SelectOutdoor(CRefSystem& system, bool byCode)
{
    const std::vector<const CDeviceSpec*> candidates = OutdoorCandidates();
    const double ratio = CapacityRatio();
    int chosen = -1;
    for (int i = 0; i < int(candidates.size()); ++i) {
        const CDeviceSpec* spec = candidates[size_t(i)];
        if (!IsSelectableOutdoor(spec, system))
            continue;
        chosen = i;
        const COutDoorSpec* outdoor = AsOutdoor(spec);
        // The two measures must not be mixed: the capacity code is held against the sum of indoor
        // codes, the value from the record against the sum of required loads.
        const bool enough = byCode ? outdoor->m_capacity * ratio >= system.codeSum
                                   : outdoor->m_values12[0] * ratio >= system.requiredSum;
        if (enough)
            break;
    }
    // With no selectable model the outdoor unit is left as it was, and EvaluateSystem fails a
    // system whose model is empty.
    if (chosen < 0)
        return;
    system.outdoor.model = candidates[size_t(chosen)]->m_modelName;
    system.outdoor.candidate = chosen;
}

// A first estimate from the required loads. No indoor unit is chosen yet, so there are no codes to
// add up, but the indoor choice already needs an outdoor model for its temperature factor.
void CAutoIndoorSelection::SelectOutdoorByLoad(CRefSystem& system)
{
    SelectOutdoor(system, false);
}

// Repeats the choice once SelectIndoorUnits has filled codeSum, and replaces the estimate made
// from the loads.
void CAutoIndoorSelection::SelectOutdoorByCapacityCode(CRefSystem& system)
{
    SelectOutdoor(system, true);
}

// Chooses for each row the first candidate whose temperature-corrected capacities reach both
// required loads, and builds codeSum anew from the chosen models. The pipe factor is left out
// here, since it needs the finished code sum; EvaluateSystem brings it in afterwards.
void CAutoIndoorSelection::SelectIndoorUnits(CRefSystem& system)
{
    system.codeSum = 0;
    for (const auto& row : system.rows) {
        if (row->noOutdoorTakesIt)
            continue;
        const bool freshAir = ItemTypeNameToKind(LoadTypeToUnitType(row->loadType)) == 20;
        const double factor = TemperatureFactor(system, *row, freshAir);
        const std::vector<const CDeviceSpec*> candidates = IndoorCandidates(*row);
        int chosen = -1;
        for (int i = 0; i < int(candidates.size()); ++i) {
            const CDeviceSpec* spec = candidates[size_t(i)];
            if (!IsSelectableIndoor(spec, row->loadType))
                continue;
            // Noted before the comparison, so that the last selectable model remains when none
            // reaches both loads. The row then still has a model for EvaluateSystem to judge.
            chosen = i;
            row->actualTotal = AsIndoor(spec)->m_ratedValues[0] * factor;
            row->actualSensible = Sensible(*row, spec, row->actualTotal);
            if (row->actualTotal >= row->requiredTotal && row->actualSensible >= row->requiredSensible)
                break;
        }
        // A row without a selectable model gets no new model and adds nothing to the code sum.
        if (chosen < 0)
            continue;
        row->model = candidates[size_t(chosen)]->m_modelName;
        row->candidate = chosen;
        system.codeSum += AsIndoor(candidates[size_t(chosen)])->m_capacityCode;
    }
}

int CAutoIndoorSelection::EvaluateSystem(CRefSystem& system)
{
    std::vector<const CDeviceSpec*> specs;
    for (const auto& row : system.rows) {
        // A null is stored as well, so that the positions in specs stay those of the rows in the
        // second pass.
        const CDeviceSpec* spec = AsIndoor(FindDeviceSpec(row->model));
        specs.push_back(spec);
        if (!spec) {
            // With zero capacities a row without a model can still pass if it requires nothing;
            // BuildProject allows for such rows.
            row->actualTotal = 0;
            row->actualSensible = 0;
            continue;
        }
        const bool freshAir = ItemKeyToKind(spec->m_itemKey) == 20;
        row->actualTotal = AsIndoor(spec)->m_ratedValues[0] * TemperatureFactor(system, *row, freshAir);
    }
    const double pf = m_library.pipeFactorCool(system.outdoor.model, double(system.codeSum), system.longestPipe);
    // Without an outdoor model nothing may pass: its root would be confirmed with none.
    int all = system.outdoor.model.isEmpty() ? 0 : 1;
    for (size_t r = 0; r < system.rows.size(); ++r) {
        CSelectedIndoor& row = *system.rows[r];
        if (specs[r]) {
            row.actualTotal *= pf;
            // Calculated from the reduced total, because the sensible share changes with it.
            row.actualSensible = Sensible(row, specs[r], row.actualTotal);
        }
        row.passed = !row.noOutdoorTakesIt && row.actualTotal >= row.requiredTotal
                             && row.actualSensible >= row.requiredSensible
                         ? 1
                         : 0;
        // The loop goes on after a failure: UpsizeFailingUnits and the result lines need the
        // verdict of every row, not just that of the system.
        if (!row.passed)
            all = 0;
    }
    system.outdoor.passed = all;
    return all;
}

// Moves to the next selectable model after the current one, whatever its size. Returns 0 and
// changes nothing at the end of the list or when no model was chosen, which a negative candidate
// shows.
int CAutoIndoorSelection::UpsizeOutdoor(CRefSystem& system)
{
    const std::vector<const CDeviceSpec*> candidates = OutdoorCandidates();
    for (int i = system.outdoor.candidate + 1; system.outdoor.candidate >= 0 && i < int(candidates.size()); ++i) {
        if (!IsSelectableOutdoor(candidates[size_t(i)], system))
            continue;
        system.outdoor.model = candidates[size_t(i)]->m_modelName;
        system.outdoor.candidate = i;
        return 1;
    }
    return 0;
}

// Moves one row on to its next selectable model and returns 1, or 0 when there is none or the row
// has no chosen model to move on from.
int CAutoIndoorSelection::UpsizeIndoor(CRefSystem& system, CSelectedIndoor& row)
{
    const std::vector<const CDeviceSpec*> candidates = IndoorCandidates(row);
    for (int i = row.candidate + 1; row.candidate >= 0 && i < int(candidates.size()); ++i) {
        if (!IsSelectableIndoor(candidates[size_t(i)], row.loadType))
            continue;
        // The old model's code must come off before the row's model is overwritten. With a sum of
        // 100, going from code 28 to 36 leaves 108; a sum out of step would spoil the pipe factor
        // and the test for a larger outdoor unit.
        system.codeSum -= IndoorCode(row.model);
        row.model = candidates[size_t(i)]->m_modelName;
        row.candidate = i;
        system.codeSum += AsIndoor(candidates[size_t(i)])->m_capacityCode;
        return 1;
    }
    return 0;
}

// Moves each failing row one model on, and the outdoor unit as well while its capacity is below
// the code sum. The outdoor record is fetched again for each failing row because an earlier row in
// the same pass may have changed both the model and the sum. The capacity is compared as it
// stands, without CapacityRatio. Returns 0 when nothing could move.
int CAutoIndoorSelection::UpsizeFailingUnits(CRefSystem& system)
{
    int moved = 0;
    for (const auto& row : system.rows) {
        if (row->passed)
            continue;
        // Without a selectable outdoor model there is no record to test.
        const COutDoorSpec* outdoor = AsOutdoor(FindDeviceSpecOfSeries(system.outdoor.model, m_series));
        if (!system.outdoor.model.isEmpty() && outdoor && outdoor->m_capacity < system.codeSum)
            moved |= UpsizeOutdoor(system);
        moved |= UpsizeIndoor(system, *row);
    }
    return moved;
}

int CAutoIndoorSelection::RowCount() const
{
    int rows = 0;
    for (const auto& control : m_controls)
        for (const auto& system : control->systems)
            rows += int(system->rows.size());
    return rows;
}

// The area comes first because the tests for selectable models read m_area. Within a system the
// order is fixed by what each step needs: the fresh-air marks, an outdoor model for the
// temperature factors, the indoor codes, and then the outdoor unit that suits those codes.
void CAutoIndoorSelection::SelectAll()
{
    m_area = ReadConfiguredAreaIndex();
    CQuorProgress progress(LoadQuorString(rooms_strings::kSelectingUnits), RowCount());
    int done = 0;
    for (const auto& control : m_controls) {
        for (const auto& system : control->systems) {
            SettleWhatTheOutdoorTakes(*system);
            SelectOutdoorByLoad(*system);
            SelectIndoorUnits(*system);
            SelectOutdoorByCapacityCode(*system);
            // The loop ends because a move only ever goes forward in a finite list. When nothing
            // can move, the last evaluation still describes the current models, so the verdicts
            // and capacities left behind belong together.
            while (!EvaluateSystem(*system))
                if (!UpsizeFailingUnits(*system))
                    break;
            done += int(system->rows.size());
            progress.Step(done);
        }
    }
}

// Each row gives seven fields with tabs between them, and an empty line closes each system. A
// failed row shows N/A and leaves both actual capacities blank, but keeps its required ones.
QStringList CAutoIndoorSelection::ResultLines() const
{
    QStringList lines;
    for (const auto& control : m_controls) {
        for (const auto& system : control->systems) {
            for (const auto& row : system->rows) {
                const bool passed = row->passed != 0;
                // The system's verdict comes first: all rows of a passed system are NORMAL. In a
                // failed system with one good row and one bad row, the good one is BLUE and the
                // bad one RED.
                const char* status = system->outdoor.passed ? "NORMAL" : (passed ? "BLUE" : "RED");
                lines << row->description + QLatin1Char('\t') + (passed ? row->model : QStringLiteral("N/A"))
                             + QLatin1Char('\t') + QString::asprintf("%.2f", row->requiredTotal) + QLatin1Char('\t')
                             + (passed ? QString::asprintf("%.2f", row->actualTotal) : QString()) + QLatin1Char('\t')
                             + QString::asprintf("%.2f", row->requiredSensible) + QLatin1Char('\t')
                             + (passed ? QString::asprintf("%.2f", row->actualSensible) : QString())
                             + QLatin1Char('\t') + QLatin1String(status);
            }
            lines << QString();
        }
    }
    return lines;
}

// Gives one note for each row that SettleWhatTheOutdoorTakes marked, so the list is empty until
// SelectAll has run.
QStringList CAutoIndoorSelection::ResultNotes() const
{
    QStringList notes;
    for (const auto& control : m_controls)
        for (const auto& system : control->systems)
            for (const auto& row : system->rows)
                if (row->noOutdoorTakesIt)
                    notes << FormatQuorString(rooms_strings::kNoOutdoorTakesRow, {row->description, system->name});
    return notes;
}

// Creates the folder if needed and returns false when that or the writing fails. The fields are
// separated by tabs, whatever the file's extension, and the text is in the current codec's
// encoding.
bool CAutoIndoorSelection::WriteResultFile(const QString& folder) const
{
    if (!QDir().mkpath(folder))
        return false;
    QByteArray bytes;
    const CTextCodec& codec = CTextCodec::Current();
    for (const QString& line : ResultLines())
        bytes += codec.Encode(line) + "\r\n";
    try {
        CSaveFile::WriteWhole(QDir(folder).filePath(QStringLiteral("temp4.csv")), bytes);
    } catch (const CFileException&) {
        return false;
    }
    return true;
}

// Builds one control system for each entry of m_controls, with its systems and units. A failed
// system is still created and receives the rows that passed, but gets neither an outdoor model nor
// piping. Leaving early, as when there is no current project, also ends the bulk build through its
// destructor.
void CAutoIndoorSelection::BuildProject(CQuorProjectDoc& doc) const
{
    // The views follow in one update as the build closes; a cancel puts
    // the project back as it was.
    const CQuorProjectDoc::CBulkBuild bulk(doc);
    CQuorProgress progress(LoadQuorString(rooms_strings::kBuildingProject), RowCount());
    int done = 0;
    CQuorPipingView* view = doc.GetPipingView();
    // The units carry the conditions each row was selected at and the
    // outdoor units the outdoor air: the project is left in the design mode
    // that reads them, so that it shows the capacities the selection assumed.
    if (CDesignCondition* condition = doc.GetDesignCondition())
        condition->m_perUnitTemperatures = 1;
    doc.RemoveCurrentControlSystem();
    for (size_t i = 0; i < m_controls.size(); ++i) {
        const CCentralizedControl& control = *m_controls[i];
        doc.AddControlSystem(control.name);
        CProject* project = doc.GetCurrentProject();
        if (!project)
            return;
        int counter = 1;
        QStringList groupNames = control.groupNames;
        for (size_t j = 0; j < control.systems.size(); ++j) {
            const CRefSystem& ref = *control.systems[j];
            CSystem* system = nullptr;
            // The first control system's systems are added through the document and then fetched
            // as the project's current system; the later ones are added to their project directly,
            // which returns the new system.
            if (i == 0) {
                doc.AddNewSystem(m_series, 0);
                system = project->GetCurrentSystem();
            } else {
                system = project->AddSystemOfType(m_series);
            }
            if (!system)
                continue;
            system->SetName(ref.name);
            system->SetUlFlag(0);
            system->AttachView(view);
            const bool passed = ref.outdoor.passed != 0;
            CDevice* root = system->GetRoot();
            if (passed) {
                system->SetAutoSelectRequest(0);
                if (root)
                    root->SetModel(ref.outdoor.model);
            } else {
                system->SetAutoSelectRequest(-1);
            }
            if (i == 0 && j == 0) {
                if (passed)
                    doc.ClearChangeFlags(kHintChanged);
                else
                    doc.SetChangeFlags(kHintChanged);
            }
            system->SetSeriesConfirmed(1);
            if (root)
                if (auto* oa = dynamic_cast<COutDoorAttribute*>(root->GetAttribute())) {
                    oa->m_dCoolingDryBulb = ref.outdoor.outdoorAir;
                    oa->SetRefText(RefTextOf(ref.name));
                }
            for (const auto& row : ref.rows) {
                // A passed row without a model (no load) makes no unit.
                if (!row->passed || row->model.isEmpty())
                    continue;
                const int kind = GetItemKindOfModelAndKind(row->model, kSpecIndoor);
                // The device stays owned by created until the cast has succeeded, so one that is
                // no indoor device is deleted on the way out. Only then does ownership pass to a
                // pointer of the indoor type, as the indoor box wants it.
                std::unique_ptr<CDevice> created(CreateDevice(system, nullptr, kind, CRect(), row->model));
                auto* unit = dynamic_cast<CIndoorDevice*>(created.get());
                if (!unit)
                    continue;
                created.release();
                std::unique_ptr<CIndoorDevice> owned(unit);
                auto* a = static_cast<CIndoorAttribute*>(unit->GetAttribute());
                a->SetModelName(row->model);
                unit->SetModel(row->model);
                // The Ref. holds what its dialog takes; the result list
                // and its file keep the description whole.
                a->SetAreaName(RefTextOf(row->description));
                a->m_dPipeLength = row->pipeLength;
                a->m_dRequiredCooling = row->requiredTotal;
                a->m_dRequiredSensible = row->requiredSensible;
                a->SetDescription(row->roomName);
                // Follows the distinction made in UnholdableColumn: the list's two temperatures
                // are outdoor air for a fresh-air unit and indoor air for the others, and were
                // checked against the matching bounds.
                if (kind == 20) {
                    a->m_dOutdoorCoolingDryBulb = row->dryBulb;
                    a->m_dOutdoorCoolingWetBulb = row->wetBulb;
                } else {
                    a->m_dIndoorCoolingDryBulb = row->dryBulb;
                    a->m_dIndoorCoolingWetBulb = row->wetBulb;
                }
                // Ownership goes to the system here. The plain pointer is kept because the group
                // below still needs the unit.
                system->AppendToIndoorBox(std::move(owned));
                QString group = row->groupName;
                // A row without a group gets a numbered group of its own. The local list starts
                // with all names of the control system, including those of later rows, so a number
                // never meets a given name: with "1" and "3" in use, the first such row gets "2"
                // and the next "4". Counter and list run on across the systems of the control
                // system.
                if (group.isEmpty()) {
                    int n = counter;
                    while (groupNames.contains(QString::number(n)))
                        ++n;
                    group = QString::number(n);
                    groupNames << group;
                    counter = n + 1;
                }
                // Rows with the same group name end up in one group, also when they belong to
                // different systems of the control system.
                project->FindOrAppendGroup(group)->AddIndoorUnit(unit);
            }
            // Piping is laid once all units are in the indoor box, since that box is what the root
            // pipes from. Without a passed system the root has no selected model to pipe from, and
            // the units stay in the box.
            if (passed && root) {
                system->AttachView(view);
                int index = 0;
                root->AutoPipe(system->GetIndoorBox(), index);
                if (m_series.compare(QLatin1String("K"), Qt::CaseInsensitive) == 0 && ref.rows.size() == 1) {
                    // The one unit's pipe length becomes the main pipe's.
                    CDeviceArray* children = root->GetChildren();
                    if (children && !children->empty() && (*children)[0])
                        if (CDeviceAttribute* child = (*children)[0]->GetAttribute()) {
                            // The length is moved, not copied: the child's is set to 0 so that the
                            // same pipe does not count in both places.
                            root->GetAttribute()->m_dPipeLength = child->m_dPipeLength;
                            child->m_dPipeLength = 0;
                        }
                }
            }
            // Rows that made no unit count as well, so that the progress reaches the total given
            // by RowCount.
            done += int(ref.rows.size());
            progress.Step(done);
        }
        if (project->GetSystemCount() > 0)
            project->SetCurrentSystem(0);
    }
    doc.SelectControlSystem(0);
    doc.SetChangeFlags(kHintControlSystemList | kHintRebuildSystemList);
    doc.MarkModified(1, 1);
}
