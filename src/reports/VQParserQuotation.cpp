// The quotation import: the file of the quotation software read into parsed
// systems, groups and controllers (ReadQuotationCsv), then the project built
// from them (BuildProject).
#include "reports/VQParser.h"

#include <algorithm>
#include <climits>
#include <QFile>
#include "services/QuorPipingApp.h"
#include "services/SharedTables.h"
#include "catalogue/CatalogueArea.h"
#include "catalogue/CatalogueLookup.h"
#include "catalogue/CatalogueUtils.h"
#include "catalogue/DeviceSpecCatalogue.h"
#include "catalogue/GeneralSpecCatalogue.h"
#include "catalogue/InDoorSpec.h"
#include "catalogue/OutDoorSpec.h"
#include "catalogue/SeriesPredicates.h"
#include "control/Aerwyn.h"
#include "control/ControlItemText.h"
#include "control/Group.h"
#include "control/ILMap.h"
#include "control/RemoteController.h"
#include "control/SystemController.h"
#include "document/Project.h"
#include "document/ProjectDoc.h"
#include "document/ProjectProperty.h"
#include "framework/Exceptions.h"
#include "framework/SalesRegion.h"
#include "framework/StringTable.h"
#include "framework/TextCodec.h"
#include "framework/UiHooks.h"
#include "model/Device.h"
#include "model/DeviceFactory.h"
#include "model/IndoorAttribute.h"
#include "model/IndoorDevice.h"
#include "model/OutdoorAttribute.h"
#include "rooms/IndoorModelPicker.h"
#include "systems/System.h"

namespace {
constexpr UINT kSystemWordId = 385;
// What the file's area admits: the two pure modes refuse rows of the other flag in UnitRow, while
// kUlMixed lets both through but holds a system to the flag of the row that made it.
enum UlMode { kNonUlOnly, kUlOnly, kUlMixed };

// Compares the whole text without regard to case, so "r410a" matches "R410A" but a longer text
// that merely starts with the keyword does not.
bool Is(const QString& text, const char* keyword)
{
    return text.compare(QLatin1String(keyword), Qt::CaseInsensitive) == 0;
}

bool IsAnyOf(const QString& text, std::initializer_list<const char*> keywords)
{
    for (const char* k : keywords)
        if (Is(text, k))
            return true;
    return false;
}

// The one form under which both name hashes are filled and searched. A lookup or insert that
// bypasses it would split "Hall" and "HALL" into two entries.
QString Key(const QString& name)
{
    return name.toCaseFolded();
}

int Number(const QString& text)
{
    return CIndoorModelPicker::LeadingInteger(text);
}

// "L<line>:" and the text with its values put in one pass, so that a value
// holding a place marker stays as it is.
QString Line(int line, const char* text)
{
    return QStringLiteral("L%1:").arg(line) + QString::fromLatin1(text);
}
QString Line(int line, const char* format, const QString& a)
{
    return QStringLiteral("L%1:").arg(line) + QString::fromLatin1(format).arg(a);
}
QString Line(int line, const char* format, const QString& a, const QString& b)
{
    return QStringLiteral("L%1:").arg(line) + QString::fromLatin1(format).arg(a, b);
}

// The series of a quoted indoor model's record ("" for the main line).
QString IndoorSeriesOf(const QString& model)
{
    // A model without an indoor record gives a null string, which compares equal to the empty
    // series, so it counts as the main line.
    const CDeviceSpec* spec = FindDeviceSpecOfKind(model, kSpecIndoor);
    return spec && spec->GetSpecKind() == kSpecIndoor ? spec->GetSeries() : QString();
}

// The series a system's units already need: one system type takes all its
// units, as the indoor list's systems are typed; null while it has none.
QString UnitSeriesOf(const CVQParser::CVQSystem& system)
{
    // The front unit may speak for the rest because this is asked only while the system has no
    // outdoor unit, and until then IndoorRow admits units of a single series.
    return system.indoors.empty() ? QString() : IndoorSeriesOf(system.indoors.front()->model);
}

// Reduces the record's text flag to 0 or 1, the same two values NewSystem stores in CVQSystem::ul,
// so the two can be compared directly.
int UlOf(const CDeviceSpec* spec)
{
    return Number(spec->m_ulFlag) != 0 ? 1 : 0;
}
} // namespace

// Takes a first cut by characters, then shortens it until its encoded length fits. With two-byte
// characters and a limit of 5, the first cut keeps five characters (10 bytes) and the loop stops
// at two (4 bytes).
QString CVQParser::CutToBytes(const QString& text, int bytes)
{
    const CTextCodec& codec = CTextCodec::Current();
    // Every character takes a byte at least, so no more characters than bytes.
    QString cut = text.left(bytes);
    // left() counts UTF-16 units and can split a surrogate pair; a high half left alone at the end
    // is dropped.
    if (!cut.isEmpty() && cut.back().isHighSurrogate())
        cut.chop(1);
    // At one byte a character the first cut is already within the limit, so the measuring loop can
    // be skipped.
    if (codec.IsSingleByte())
        return cut;
    // The length is measured anew after each cut, since characters differ in width. Every pass
    // removes at least one unit, so the loop ends at the latest with an empty text.
    while (!cut.isEmpty() && codec.ByteLength(cut) > bytes) {
        cut.chop(1);
        if (!cut.isEmpty() && cut.back().isHighSurrogate())
            cut.chop(1);
    }
    return cut;
}

// Looks only in the index, which holds neither empty names nor those NameUnnamedSystems makes up.
// An outdoor row without a system name therefore gets a system of its own.
bool CVQParser::HasNamedSystem(const QString& name) const
{
    return m_namedSystems.contains(Key(name));
}

CVQParser::CVQSystem* CVQParser::FindSystem(const QString& name) const
{
    // Unnamed systems get their names only after the file, so while it is
    // read the first system of a name is the named one.
    if (CVQSystem* named = m_namedSystems.value(Key(name)))
        return named;
    // Reached for names the index lacks, such as the made-up ones. An empty name would match the
    // first system still unnamed, so the row readers ask HasNamedSystem before they come here.
    for (const auto& s : m_systems)
        if (s->name.compare(name, Qt::CaseInsensitive) == 0)
            return s.get();
    return nullptr;
}

// Gives null for an unknown name. The pointer refers to an object owned by m_groups and stays
// valid while that vector grows, because the vector moves only the owning pointers.
CVQParser::CVQGroup* CVQParser::FindGroup(const QString& name) const
{
    return m_groupIndex.value(Key(name));
}

// The list keeps the order in which lines are shown and the set answers HasErrorLine quickly.
// Adding to just one of them would break the duplicate check in CheckInterlocks.
void CVQParser::AddError(const QString& line)
{
    m_errors << line;
    m_errorSet.insert(line);
}

// The state of one pass over a quotation. ReadQuotationBytes fills the catalogues, separator and
// UL mode, then hands lines to UnitRow, which picks the row method by the kind of record found.
// Results and error lines go straight into the parser p, while the two counters carry limits from
// row to row.
struct CVQParser::SQuotationReader {
    explicit SQuotationReader(CVQParser& parser) : p(parser) {}
    CVQParser& p;
    const CDeviceSpecCatalogue* devices = nullptr;
    const CGeneralSpecCatalogue* general = nullptr;
    QString separator;
    // Remains at this value for areas that ReadQuotationBytes does not list as UL or mixed.
    int ulMode = kNonUlOnly;
    int centralAccepted = 0;
    // The running sum that Admit holds against kMaxUnits. Rows are charged before the series and
    // UL checks of a system, so a row refused by those still counts.
    int units = 0;

    // Returns exactly count entries whatever the line holds. The row methods rely on this when
    // they index up to f[7] without checking the size.
    QStringList Fields(const QString& line, int count) const
    {
        QStringList out;
        int pos = 0;
        for (int i = 0; i < count; ++i) {
            QString field;
            ExtractCsvField(field, line, &separator, pos);
            out << field;
        }
        return out;
    }

    // The caller must have found no system of this name, since a second insert would redirect the
    // index to the new one. In the two pure UL modes UnitRow has already refused records of the
    // other flag, so the fixed 1 or 0 agrees with the record.
    CVQSystem* NewSystem(const QString& name, const CDeviceSpec* spec)
    {
        auto system = std::make_unique<CVQSystem>();
        system->name = name;
        system->ul = ulMode == kUlMixed ? UlOf(spec) : (ulMode == kUlOnly ? 1 : 0);
        // Taken before the move empties the owning pointer; the object itself stays where it is on
        // the heap, so the index can keep this address.
        CVQSystem* made = system.get();
        p.m_systems.push_back(std::move(system));
        if (!name.isEmpty())
            p.m_namedSystems.insert(Key(name), made);
        return made;
    }

    // Called only after FindGroup gave null, because inserting an existing key would hide the
    // earlier group. indoorGroup is 1 for a group of indoor units and 0 for that of a stand-alone
    // ventilation unit, and the row methods keep the two apart.
    CVQGroup* NewGroup(const QString& name, int indoorGroup)
    {
        auto group = std::make_unique<CVQGroup>();
        group->name = name;
        group->indoorGroup = indoorGroup;
        CVQGroup* made = group.get();
        p.m_groups.push_back(std::move(group));
        p.m_groupIndex.insert(Key(name), made);
        return made;
    }

    // An address the project holds, a network address (below 1 is none for
    // a unit; a system controller's is -1 or more): false after the row's
    // error line. A controller's larger one could never be saved, a unit's
    // would reach the exports.
    bool AddressFits(int line, const QString& text, int lowest)
    {
        // The range test uses the parsed number, but the error line quotes the field as it was
        // typed.
        const int address = Number(text);
        if (address >= lowest && address <= control_text::kMaxNetworkAddress)
            return true;
        p.AddError(Line(line, "Address %1 invalid.", text));
        return false;
    }

    // The mended bounds: false (after the row's error line) when the row
    // asks for too many units.
    bool Admit(int line, int quantity)
    {
        // The messages spell out the values of kMaxQuantity and kMaxUnits, so they have to change
        // together with those constants.
        if (quantity > kMaxQuantity) {
            p.AddError(Line(line, "Quantity over 50."));
            return false;
        }
        // A quantity of 0 or less still costs 1, so rows that add no unit also use up the limit.
        // With 980 units counted, a row of 20 is admitted (1000) and one of 21 refused (1001); the
        // refusal leaves the sum alone, so a smaller row can still fit later.
        const int cost = std::max(quantity, 1);
        if (units + cost > kMaxUnits) {
            p.AddError(Line(line, "Units over 1000."));
            return false;
        }
        units += cost;
        return true;
    }

    // Checks one controller field and puts its model into the group's first free slot. An empty
    // field is no error. The callers have added the row's units by then, so a refused controller
    // costs only the controller and its error line, not the units.
    void CheckRemoteController(int line, const QString& text, CVQGroup* group, bool forAerwyn)
    {
        if (text.isEmpty() || !group)
            return;
        const CGeneralSpec* found = general->FindRemoteControllerSpec(text);
        if (!found)
            found = general->FindByModelInText(text);
        // The search within the text can return a record of another kind. Only one marked "remcon"
        // is looked up again by its model name, which yields the typed record with the family
        // code.
        const CRemoteControllerSpec* record = nullptr;
        if (found && Is(found->m_kindText, "remcon"))
            record = general->FindRemoteControllerSpec(found->m_modelName);
        if (!record || !IsGeneralSpecAvailableInArea(record)) {
            p.AddError(Line(line, "local R/C model no exist [%1].", text));
            return;
        }
        // Family 2 is accepted for ventilation units alone and the other families for indoor units
        // alone, so this test and the next mirror each other.
        if (!forAerwyn && record->m_familyCode == 2) {
            p.AddError(Line(line, "local R/C invalid for Indoor unit [%1]", text));
            return;
        }
        if (forAerwyn && record->m_familyCode != 2) {
            p.AddError(Line(line, "local R/C invalid for Aerwyn [%1]", text));
            return;
        }
        // The record's model name is stored, not the typed text. The slots fill in the order of
        // the rows across the whole file, and a third controller for the same group is refused.
        if (group->remoteController1.isEmpty())
            group->remoteController1 = record->m_modelName;
        else if (group->remoteController2.isEmpty())
            group->remoteController2 = record->m_modelName;
        else
            p.AddError(Line(line, "Group [%1] local R/C over 2 [%2].", group->name, text));
    }

    // Either completes a system that indoor rows have already opened or starts a new one, so the
    // outdoor row may stand before or after its units in the file.
    void OutdoorRow(int line, const QStringList& f, const CDeviceSpec* spec, int bs)
    {
        // With INT_MIN as the lower limit only the upper one can refuse a row; 0 or less passes
        // and leaves the address at -1. Testing the address before Admit keeps a row refused for
        // it from using up units.
        if (!AddressFits(line, f[2], INT_MIN) || !Admit(line, 1))
            return;
        const QString& name = f[1];
        const int address = Number(f[2]);
        // The cast holds because UnitRow sends only outdoor records here. The suffix counts only
        // when the record's own value is not zero.
        const int bsFlag = bs && static_cast<const COutDoorSpec*>(spec)->m_quotationValue != 0 ? 1 : 0;
        CVQSystem* system = nullptr;
        // FindSystem alone would not do: for an empty name it would return the first unnamed
        // system and report a duplicate outdoor unit.
        if (p.HasNamedSystem(name)) {
            system = p.FindSystem(name);
            if (!system->outdoorModel.isEmpty()) {
                p.AddError(Line(line, "Outdoor unit in System [%1] duplicate.", name));
                return;
            }
            if (ulMode == kUlMixed && UlOf(spec) != system->ul) {
                p.AddError(Line(line, "UL and non UL mixed."));
                return;
            }
            // The units were read first here, so the outdoor unit has to suit the series they
            // already have. A system without units takes whatever comes.
            if (!system->indoors.empty() && !SystemTakesIndoorSeries(spec->GetSeries(), UnitSeriesOf(*system))) {
                p.AddError(Line(line, "Model %1 is of another series than System [%2].", spec->GetModelName(), name));
                return;
            }
            // From here on the outdoor unit's series stands for the system, replacing one that its
            // indoor rows had set.
            system->series = spec->GetSeries();
        } else {
            system = NewSystem(name, spec);
            // Marks the system for NameUnnamedSystems, which runs once all rows are read.
            system->unnamed = name.isEmpty() ? 1 : 0;
            system->series = spec->GetSeries();
        }
        // Takes the name from the record; a "-BS" suffix that ResolveDevice cut off lives on only
        // in the bs flag.
        system->outdoorModel = spec->GetModelName();
        if (address >= 1)
            system->outdoorAddress = address;
        system->bs = bsFlag;
    }

    // Adds the row's units to the named system, opening system and group as needed. The group is
    // made only after the last refusal, so a refused row leaves no empty group behind.
    void IndoorRow(int line, const QStringList& f, const CDeviceSpec* spec)
    {
        const int quantity = Number(f[1]);
        // Cut before the lookup, so names that differ only beyond 40 bytes fall into one group,
        // just as the project would show them.
        QString groupName = CutToBytes(f[2], 40);
        if (groupName.isEmpty())
            groupName = QStringLiteral("No Name");
        const QString& systemName = f[3];
        const QString description = CutToBytes(f[4], 40);
        const int address = Number(f[5]);
        if (systemName.isEmpty()) {
            p.AddError(Line(line, "System name of indoor unit is empty."));
            return;
        }
        CVQGroup* group = p.FindGroup(groupName);
        if (group && group->indoorGroup == 0) {
            p.AddError(Line(line, "%1 used aerwyn group name.", groupName));
            return;
        }
        if (!AddressFits(line, f[5], INT_MIN) || !Admit(line, quantity))
            return;
        const bool hybrid = spec->GetSeries() == QLatin1String("HVN");
        // A system opened here cannot fail the two checks below: it has neither outdoor unit nor
        // units yet, and its UL flag comes from this very record. So no empty system remains from
        // a refused row.
        if (!p.HasNamedSystem(systemName)) {
            CVQSystem* made = NewSystem(systemName, spec);
            if (hybrid)
                made->series = QStringLiteral("HVN");
        }
        CVQSystem* system = p.FindSystem(systemName);
        const QString unitSeries = spec->GetSeries();
        // With an outdoor unit present its series decides, an empty one counting as K as in
        // BuildProject. Without one, the unit must match the series of those already there: after
        // an HVN unit, a main-line unit is refused.
        const bool fits = !system->outdoorModel.isEmpty()
                              ? SystemTakesIndoorSeries(system->series.isEmpty() ? QStringLiteral("K") : system->series,
                                                        unitSeries) != 0
                              : system->indoors.empty() || UnitSeriesOf(*system).compare(unitSeries, Qt::CaseInsensitive) == 0;
        if (!fits) {
            p.AddError(Line(line, "Model %1 is of another series than System [%2].", spec->GetModelName(), systemName));
            return;
        }
        // An existing system can still be untyped here when its earlier rows had quantity 0 and
        // added no unit; its first HVN unit then types it.
        if (system->series.isEmpty() && hybrid)
            system->series = QStringLiteral("HVN");
        if (ulMode == kUlMixed && UlOf(spec) != system->ul) {
            p.AddError(Line(line, "UL and non UL mixed."));
            return;
        }
        // The copies share model, group, description and address. A quantity of 0 or less adds
        // none, though the system and group are made all the same.
        for (int i = 0; i < quantity; ++i) {
            auto unit = std::make_unique<CVQIndoor>();
            unit->model = spec->GetModelName();
            unit->groupName = groupName;
            unit->description = description;
            if (address >= 1)
                unit->address = address;
            system->indoors.push_back(std::move(unit));
        }
        if (!group)
            group = NewGroup(groupName, 1);
        CheckRemoteController(line, f[6], group, false);
        CheckRemoteController(line, f[7], group, false);
    }

    // Returns the index of the last line the row took (its target lines).
    qsizetype AerwynRow(int line, const QStringList& f, const CGeneralSpec* spec, const QStringList& lines,
                        qsizetype index)
    {
        const int quantity = Number(f[1]);
        const QString& link = f[7];
        const bool standAlone = Is(link, "standalone");
        QString groupName = CutToBytes(f[2], 40);
        const QString description = CutToBytes(f[3], 40);
        const int address = Number(f[4]);
        if (!standAlone && !Is(link, "interlock")) {
            p.AddError(Line(line, "No Stand-Alone/Inter-lock flag."));
            return index;
        }
        // The target lines are taken before the group, address and quantity checks, so a row
        // refused there does not leave them behind to be read as unit rows. With the row at index
        // 4 and two target lines after it, 6 is returned and the caller's loop goes on at 7.
        QStringList targets;
        while (index + 1 < lines.size()) {
            const QStringList next = Fields(lines[index + 1], 2);
            if (!Is(next[0], "<target>"))
                break;
            targets << next[1];
            ++index;
        }
        if (groupName.isEmpty())
            groupName = QStringLiteral("No Name Aerwyn");
        CVQGroup* group = p.FindGroup(groupName);
        // A stand-alone unit may join a group made by another stand-alone row, but not one of
        // indoor units.
        if (standAlone && group && group->indoorGroup == 1) {
            p.AddError(Line(line, "%1 used indoor unit group name.", groupName));
            return index;
        }
        if (!AddressFits(line, f[4], INT_MIN) || !Admit(line, quantity))
            return index;
        // An interlocked unit opens no group of its own; it is tied to indoor groups through its
        // targets.
        if (standAlone && !group)
            group = NewGroup(groupName, 0);
        for (int i = 0; i < quantity; ++i) {
            auto unit = std::make_unique<CVQAerwyn>();
            unit->model = spec->GetModelName();
            if (address >= 1)
                unit->address = address;
            if (standAlone) {
                unit->groupName = groupName;
                unit->description = description;
            }
            unit->interlock = standAlone ? 0 : 1;
            // Kept because targets are checked only after the whole file, when the error line
            // still has to name this row.
            unit->line = line;
            unit->targets = targets;
            p.m_aerwyns.push_back(std::move(unit));
        }
        // Controllers belong to a group, which an interlocked unit lacks. The error concerns the
        // two fields only; the units added above stay.
        if (!standAlone) {
            if (!f[5].isEmpty() || !f[6].isEmpty())
                p.AddError(Line(line, "Can't set local R/C for Interlock Aerwyn."));
            return index;
        }
        CheckRemoteController(line, f[5], group, true);
        CheckRemoteController(line, f[6], group, true);
        return index;
    }

    // Models and addresses go into two lists that BuildProject pairs by index, so both must grow
    // together. The test for a second central controller comes before Admit, so such a row uses up
    // no units.
    void SystemControllerRow(int line, const QStringList& f, const CGeneralSpec* spec)
    {
        const int kind = spec->GetItemKind();
        // ITEM_SC5, ITEM_SC6, ITEM_SC7, ITEM_SC15: one central controller per file.
        const bool central = kind == 32 || kind == 33 || kind == 79 || kind == 130;
        if (central && centralAccepted) {
            p.AddError(Line(line, "Can't use Central controller over 2."));
            return;
        }
        if ((!f[1].isEmpty() && !AddressFits(line, f[1], -1)) || !Admit(line, 1))
            return;
        p.m_systemControllerModels << spec->GetModelName();
        p.m_systemControllerAddresses.push_back(f[1].isEmpty() ? -1 : Number(f[1]));
        if (central)
            centralAccepted = 1;
    }

    // Tries the model as typed, then without a known suffix. For a model X-BS that has no record
    // of its own, X is looked up and bs becomes 1; X-BF gives the same record with bs 0. Null
    // means that UnitRow goes on to the general catalogue.
    const CDeviceSpec* ResolveDevice(const QString& model, int& bs) const
    {
        bs = 0;
        if (!devices)
            return nullptr;
        const CDeviceSpec* spec = devices->FindByModel(model);
        if (spec)
            return spec;
        // The last hyphen is used, so hyphens inside the model name itself stay in the stem.
        const qsizetype hyphen = model.lastIndexOf(QLatin1Char('-'));
        if (hyphen < 0)
            return nullptr;
        const QString suffix = model.mid(hyphen);
        // This match serves only to learn the kind, which decides what suffixes may be cut: -BS
        // and -BF for outdoor, -L and -R for indoor units. The record returned comes from the
        // exact lookup of the stem.
        const CDeviceSpec* inText = devices->FindByModelInText(model);
        if (!inText)
            return nullptr;
        bool stem = false;
        if (inText->GetSpecKind() == kSpecOutdoor && IsAnyOf(suffix, {"-BS", "-BF"})) {
            stem = true;
            bs = Is(suffix, "-BS") ? 1 : 0;
        } else if (inText->GetSpecKind() == kSpecIndoor && IsAnyOf(suffix, {"-L", "-R"})) {
            stem = true;
        }
        if (!stem)
            return nullptr;
        spec = devices->FindByModel(model.left(hyphen));
        // UnitRow refuses the series VMQ and VMK, so a stem that lands on one is exchanged for the
        // same model in Q3 or K.
        if (spec && spec->GetSpecKind() == kSpecOutdoor && IsAnyOf(spec->GetSeries(), {"VMQ", "VMK"}))
            spec = devices->FindByModelAndSeries(spec->GetModelName(),
                                                 Is(spec->GetSeries(), "VMQ") ? QStringLiteral("Q3") : QStringLiteral("K"));
        return spec;
    }

    // Returns the index of the last line the row took.
    qsizetype UnitRow(int line, const QString& text, const QStringList& lines, qsizetype index)
    {
        // Tries the device catalogue first and the general one only when that finds nothing. A
        // device record that is then refused ends the row there, without a second try.
        const QStringList f = Fields(text, 9);
        const QString& model = f[0];
        int bs = 0;
        if (const CDeviceSpec* spec = ResolveDevice(model, bs)) {
            if (IsAnyOf(spec->GetSeries(), {"TU", "GUHU", "DLV", "LH", "LF", "VMQ", "VMK"})) {
                p.AddError(Line(line, "Model %1 invalid.", model));
                return index;
            }
            const int kind = spec->GetSpecKind();
            if (kind != kSpecOutdoor && kind != kSpecIndoor) {
                p.AddError(Line(line, "Model %1 invalid", model));
                return index;
            }
            const int ul = UlOf(spec);
            // In kUlMixed both flags pass at this point, and the row methods then compare the unit
            // with its system.
            if ((ulMode == kUlOnly && ul == 0) || (ulMode == kNonUlOnly && ul != 0) || !IsDeviceSpecAvailableInArea(spec)) {
                p.AddError(Line(line, "Model %1 invalid.", model));
                return index;
            }
            if (kind == kSpecOutdoor)
                OutdoorRow(line, f, spec, bs);
            else
                IndoorRow(line, f, spec);
            return index;
        }
        const CGeneralSpec* spec = general ? general->FindAerwynSpec(model) : nullptr;
        if (!spec && general) {
            spec = general->FindByModelInText(model);
            // A ventilation unit is only taken by its exact model.
            if (spec && Is(spec->m_kindText, "aerwyn"))
                spec = nullptr;
        }
        if (!spec) {
            p.AddError(Line(line, "Model %1 invalid", model));
            return index;
        }
        if (!IsGeneralSpecAvailableInArea(spec)) {
            p.AddError(Line(line, "Model %1 invalid.", model));
            return index;
        }
        // A remote controller on a row of its own falls to the last branch and is refused; it is
        // accepted only in the fields of a unit row.
        if (Is(spec->m_kindText, "syscon"))
            SystemControllerRow(line, f, spec);
        else if (Is(spec->m_kindText, "aerwyn"))
            index = AerwynRow(line, f, spec, lines, index);
        else
            p.AddError(Line(line, "Model %1 invalid", model));
        return index;
    }
};

int CVQParser::ReadQuotationCsv(const QString& path)
{
    QByteArray bytes;
    return ReadWholeFile(path, &bytes) ? ReadQuotationBytes(bytes) : 0;
}

// The order matters: the text check and the header come first and can still stop the import
// without a changed setting, then the settings, then the rows, and last the two passes that need
// the whole file.
int CVQParser::ReadQuotationBytes(const QByteArray& bytes)
{
    QStringList lines = SplitLines(bytes);
    // An empty file counts as read, with no settings changed and no message shown.
    if (lines.isEmpty())
        return 1;

    CQuorPipingApp* app = QuorApp();
    SQuotationReader reader(*this);
    reader.devices = app ? app->GetDeviceSpecCatalogue() : nullptr;
    reader.general = GetGeneralSpecCatalogue();
    reader.separator = GetListSeparator();
    if (RefusesUnstorableText(lines, reader.separator))
        return 0;

    // The header is checked whole before any of it reaches the settings.
    const QStringList header = reader.Fields(lines[0], 3);
    int refrigerant = -1;
    if (Is(header[0], "R410A"))
        refrigerant = 3;
    else if (Is(header[0], "R22"))
        refrigerant = 0;
    const int hz = Number(header[1]);
    const int area = FindSalesRegion(header[2]);
    // Only the first fault found is reported, in the order refrigerant, frequency, area.
    const char* refusal = nullptr;
    if (refrigerant < 0)
        refusal = "CSV import Error. Refrigerant is invalid.";
    else if (hz != 50 && hz != 60)
        refusal = "CSV import Error. Frequency is invalid.";
    else if (area < 0)
        refusal = "CSV import Error. Area is invalid.";
    if (refusal) {
        QuorMessageBox(QString::fromLatin1(refusal), kMbOk | kMbIconError);
        return 0;
    }
    if (reader.devices) {
        // The reader holds the catalogues const because rows only search them. BuildProject later
        // reads refrigerant and frequency back from this catalogue into the project's properties.
        const_cast<CDeviceSpecCatalogue*>(reader.devices)->SetRefrigerant(refrigerant);
        const_cast<CDeviceSpecCatalogue*>(reader.devices)->SetFrequency(hz);
    }
    if (reader.general)
        const_cast<CGeneralSpecCatalogue*>(reader.general)->SetFrequency(hz);
    if (app) {
        app->SetRefrigerant(refrigerant);
        app->SetHz(hz);
        app->SetArea(SalesRegionName(area));
    }
    if (area == kAreaUsaUl)
        reader.ulMode = kUlOnly;
    else if (area == kAreaBrazil || area == kAreaUsaUlAndNonUl || area == kAreaCanada)
        reader.ulMode = kUlMixed;

    // UnitRow may move i forward over lines it has taken, so its result must be assigned back.
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QString& text = lines[i];
        if (text.isEmpty())
            continue;
        // The counter is the physical line, header included.
        const int line = int(i + 1);
        // The tags are tested before any catalogue lookup and may stand anywhere after the header;
        // when one is repeated, the last line wins.
        const QStringList tag = reader.Fields(text, 2);
        if (Is(tag[0], "<Cont No.>"))
            m_strContractNo = CutToBytes(tag[1], 10);
        else if (Is(tag[0], "<Customer's name>"))
            m_strCustomerName1 = CutToBytes(tag[1], 40);
        else if (Is(tag[0], "<Comment1>"))
            m_strComments[0] = CutToBytes(tag[1], 60);
        else if (Is(tag[0], "<Comment2>"))
            m_strComments[1] = CutToBytes(tag[1], 60);
        else
            i = reader.UnitRow(line, text, lines, i);
    }
    // Waits for the end of the file because a target may name a group that only a later row makes.
    CheckInterlocks();
    NameUnnamedSystems();
    return 1;
}

// Removes from each ventilation unit the targets that no indoor group answers to, and reports
// them. BuildProject afterwards sees only the remaining ones, in their file order.
void CVQParser::CheckInterlocks()
{
    for (const auto& unit : m_aerwyns) {
        QList<bool> failed(unit->targets.size(), false);
        // Runs from the last target to the first, so the error lines of one unit appear in that
        // order; the flags let the list be rebuilt forwards.
        for (qsizetype t = unit->targets.size() - 1; t >= 0; --t) {
            const QString& name = unit->targets[t];
            const CVQGroup* group = FindGroup(name);
            QString error;
            if (!group)
                error = Line(unit->line, "Not exist Interlock Group [%1]", name);
            else if (group->indoorGroup == 0)
                error = Line(unit->line, "Can't interlock Aerwyn group. [%1]", name);
            if (error.isEmpty())
                continue;
            failed[t] = true;
            // Copies from one row share line and targets: a row of quantity 3 with one missing
            // group would otherwise report it three times.
            if (!HasErrorLine(error))
                AddError(error);
        }
        if (!failed.contains(true))
            continue;
        QStringList kept;
        for (qsizetype t = 0; t < unit->targets.size(); ++t)
            if (!failed[t])
                kept << unit->targets[t];
        unit->targets = kept;
    }
}

// Numbers the unnamed systems in file order, skipping names the file uses. If number 1 is taken by
// a named system, the first unnamed one gets 2 and the next 3. The counter must not restart for
// each system, because HasNamedSystem does not know the names given here.
void CVQParser::NameUnnamedSystems()
{
    const QString word = LoadQuorString(kSystemWordId);
    int number = 1;
    for (const auto& system : m_systems) {
        if (!system->unnamed)
            continue;
        QString candidate;
        do {
            candidate = QStringLiteral("%1 %2").arg(word).arg(number);
            ++number;
        } while (HasNamedSystem(candidate));
        system->name = candidate;
    }
}

void CVQParser::BuildProject(int autoPiping)
{
    if (CQuorProjectDoc* doc = GetActiveProjectDoc())
        BuildProject(*doc, autoPiping);
}

// Builds in an order the later steps depend on: systems, groups, indoor units into both,
// ventilation units onto groups and their members, system controllers onto groups, then the
// project texts. Without a current project it returns with nothing changed.
void CVQParser::BuildProject(CQuorProjectDoc& doc, int autoPiping)
{
    // The views follow in one update as the build closes.
    const CQuorProjectDoc::CBulkBuild bulk(doc);
    CProject* project = doc.GetCurrentProject();
    if (!project)
        return;
    CQuorPipingView* view = doc.GetPipingView();
    // The new document's one system goes, whichever list item is selected.
    if (project->GetSystemCount() > 0)
        doc.RemoveCurrentSystem();

    std::vector<CSystem*> systems;
    for (size_t i = 0; i < m_systems.size(); ++i) {
        CVQSystem& parsed = *m_systems[i];
        if (parsed.series.isEmpty())
            parsed.series = QStringLiteral("K");
        doc.AddNewSystem(parsed.series, 1);
        CSystem* system = project->GetCurrentSystem();
        // A null is stored as well, so that systems[i] keeps matching m_systems[i] when the indoor
        // units are placed.
        systems.push_back(system);
        if (!system)
            continue;
        system->SetName(parsed.name);
        system->SetAutoPiping(autoPiping);
        system->SetUlFlag(parsed.ul);
        system->AttachView(view);
        CDevice* root = system->GetRoot();
        if (!parsed.outdoorModel.isEmpty() && root) {
            system->SetAutoSelectRequest(0);
            root->SetModel(parsed.outdoorModel);
            // An address of -1 is passed on as it is when the quotation gave none.
            root->GetAttribute()->SetAddress(0, parsed.outdoorAddress);
            if (auto* outdoor = dynamic_cast<COutDoorAttribute*>(root->GetAttribute()))
                outdoor->m_bSeacoast = parsed.bs;
            // The outdoor model came with the quotation.
            system->SetSeriesConfirmed(1);
            if (autoPiping && !parsed.indoors.empty())
                system->SetAutoPipingPending(1);
        } else {
            system->SetAutoSelectRequest(-1);
            // Without a quoted outdoor model the series is either HVN, set by the units, or the K
            // default; only the default is left unconfirmed.
            if (parsed.series != QLatin1String("HVN"))
                system->SetSeriesConfirmed(0);
            if (i == 0)
                doc.SetChangeFlags(kHintChanged);
        }
    }
    // Adding systems moves the current one along, so the first is made current again.
    if (project->GetSystemCount() > 0) {
        if (CSystem* first = project->SetCurrentSystem(0)) {
            first->AttachView(view);
            first->Relayout();
        }
    }

    // Parsed names are unique without regard to case; each project group
    // takes the spelling of its first row.
    auto projectGroupOf = [this, project](const QString& name) -> CGroup* {
        // Goes through the parsed group to reach the project's spelling: a row with "HALL" finds
        // the parsed "Hall", and that exact name finds the project group.
        const CVQGroup* parsed = FindGroup(name);
        return parsed ? project->FindGroupByName(parsed->name, Qt::CaseSensitive) : nullptr;
    };
    for (const auto& parsed : m_groups) {
        auto group = std::make_unique<CGroup>();
        group->SetName(parsed->name);
        for (const QString* model : {&parsed->remoteController1, &parsed->remoteController2}) {
            if (model->isEmpty())
                continue;
            auto rc = std::make_unique<CRemoteController>();
            rc->SetModel(*model);
            group->AddRemoteController(std::move(rc));
        }
        project->AppendGroup(std::move(group));
    }

    for (size_t i = 0; i < m_systems.size(); ++i) {
        CSystem* system = systems[i];
        if (!system)
            continue;
        for (const auto& parsed : m_systems[i]->indoors) {
            const int kind = GetItemKindOfModelAndKind(parsed->model, kSpecIndoor);
            // Owns the new device until its type is known, so one that is not an indoor unit is
            // destroyed when the loop moves on.
            std::unique_ptr<CDevice> created(CreateDevice(system, nullptr, kind, CRect(), parsed->model));
            auto* unit = dynamic_cast<CIndoorDevice*>(created.get());
            if (!unit)
                continue;
            // Ownership passes to a pointer of the derived type, which the indoor box takes below.
            // Nothing between the two lines can throw, so the device is not left without an owner.
            created.release();
            std::unique_ptr<CIndoorDevice> owned(unit);
            auto* attribute = static_cast<CIndoorAttribute*>(unit->GetAttribute());
            attribute->SetModelName(parsed->model);
            unit->SetModel(parsed->model);
            attribute->SetDescription(parsed->description);
            attribute->SetAddress(0, parsed->address);
            const CDeviceSpec* spec = FindDeviceSpecOfKind(parsed->model, kSpecIndoor);
            if (spec && spec->GetSpecKind() == kSpecIndoor) {
                const auto* indoor = static_cast<const CInDoorSpec*>(spec);
                // These two item kinds start with water data: the flows come from the record and
                // the inlet values are fixed. ITEM_IDU12 gets both cooling and heating, ITEM_IDU13
                // heating alone.
                if (spec->m_itemKey == QLatin1String("ITEM_IDU12")) {
                    attribute->m_dCoolingWaterFlow = indoor->GetRatedCoolingWaterFlow();
                    attribute->m_dHeatingWaterFlow = indoor->GetRatedHeatingWaterFlow();
                    attribute->m_dCoolingInletWater = 23.0;
                    attribute->m_dHeatingInletWater = 30.0;
                } else if (spec->m_itemKey == QLatin1String("ITEM_IDU13")) {
                    attribute->m_dHeatingWaterFlow = indoor->GetRatedHeatingWaterFlow();
                    attribute->m_dHeatingInletWater = 65.0;
                }
            }
            // The group the reading counted the unit to, whatever the case of its row.
            if (CGroup* group = projectGroupOf(parsed->groupName))
                group->AddIndoorUnit(unit);
            // Comes last because the move empties owned; the group was given the plain pointer
            // before that, and the box is the owner from here on.
            system->AppendToIndoorBox(std::move(owned));
        }
    }

    const CGeneralSpecCatalogue* general = GetGeneralSpecCatalogue();
    for (const auto& parsed : m_aerwyns) {
        const CAerwynSpec* spec = general ? general->FindAerwynSpec(parsed->model) : nullptr;
        if (!spec)
            continue;
        auto made = std::make_unique<CAerwyn>(spec);
        if (parsed->interlock) {
            made->ClearGroupName();
        } else {
            made->SetGroupName(parsed->groupName);
            made->m_strDescription = parsed->description;
        }
        made->SetAddress(0, parsed->address);
        CAerwyn* aerwyn = project->AppendAerwyn(std::move(made));
        if (!aerwyn)
            continue;
        if (!parsed->interlock) {
            // Of a stand-alone unit's targets only the first that CheckInterlocks kept is used.
            if (!parsed->targets.isEmpty() && !parsed->targets.front().isEmpty())
                if (CGroup* group = projectGroupOf(parsed->targets.front()))
                    group->AddAerwyn(aerwyn);
            continue;
        }
        for (const QString& target : parsed->targets) {
            CGroup* group = projectGroupOf(target);
            if (!group)
                continue;
            // Needs the group members added above. An indoor unit that already has a ventilation
            // unit keeps it, so among rows with the same target the earlier one wins.
            for (const auto& member : group->m_units)
                if (member && !member->m_pAerwyn)
                    member->m_pAerwyn = aerwyn;
        }
    }

    for (qsizetype i = 0; i < m_systemControllerModels.size(); ++i) {
        const CSystemControllerSpec* spec =
            general ? general->FindSystemControllerSpec(m_systemControllerModels[i]) : nullptr;
        if (!spec)
            continue;
        std::unique_ptr<CSystemController> made;
        // Creating the controller or setting its address may throw; that controller is then left
        // out and the import goes on with the next.
        try {
            made = std::make_unique<CSystemController>(spec);
            made->SetAddress(0, m_systemControllerAddresses[size_t(i)]);
        } catch (const CException&) {
            continue;
        }
        CSystemController* controller = project->AppendSystemController(std::move(made));
        // Controllers of other kinds are added to the project without being tied to a group here.
        const int kind = spec->GetItemKind();
        // ITEM_SC2, SC3, SC5, SC6, SC7, SC15 serve every group on the network.
        if (controller && (kind == 29 || kind == 30 || kind == 32 || kind == 33 || kind == 79 || kind == 130))
            for (int g = 0; g < project->GetGroupCount(); ++g)
                if (CGroup* group = project->GetGroup(g); !group->IsOffQBus())
                    group->AddSystemController(controller);
    }

    if (CProjectProperty* property = doc.GetProjectProperty()) {
        property->SetContractNumber(m_strContractNo);
        property->SetCustomerName1(m_strCustomerName1);
        property->SetComment1(m_strComments[0]);
        property->SetComment2(m_strComments[1]);
        // The file's own, which its header put on the catalogue.
        if (const CDeviceSpecCatalogue* devices = QuorApp() ? QuorApp()->GetDeviceSpecCatalogue() : nullptr) {
            property->m_frequency = devices->GetFrequency();
            property->m_refrigerant = devices->GetRefrigerant();
        }
    }
    // Set while bulk is still alive, so the one update at its end already covers these changes.
    doc.SetChangeFlags(kHintControlSystemList | kHintRebuildSystemList);
    doc.MarkModified(1, 1);
}
