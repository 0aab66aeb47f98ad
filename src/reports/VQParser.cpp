/*
 * Imports a tab-separated text of project data and rooms, first into this parser and then into a
 * project document. ReadRoomCsv loads the file and ReadRoomBytes checks it line by line: tagged
 * header lines in a fixed order, then one line per room. The first bad line shows a message and
 * ends the read with 0, leaving the members as they were. Numbers stay in the file's own units
 * until ApplyRoomData, which is meant to follow a successful read, converts them and fills the
 * project. The range checks convert with the same helpers, so what is tested is what will be
 * stored.
 */
#include "reports/VQParser.h"

#include <algorithm>
#include <QFile>
#include "services/QuorPipingApp.h"
#include "services/SharedTables.h"
#include "services/UnitConversion.h"
#include "calclib/interface/Corvalis.h"
#include "catalogue/CatalogueArea.h"
#include "catalogue/CatalogueAvailability.h"
#include "catalogue/CatalogueUtils.h"
#include "document/Project.h"
#include "document/ProjectDoc.h"
#include "document/ProjectProperty.h"
#include "framework/DesignLimits.h"
#include "framework/FieldLimits.h"
#include "framework/StringTable.h"
#include "framework/StorableText.h"
#include "framework/TextCodec.h"
#include "framework/UiHooks.h"
#include "rooms/IndoorModelPicker.h"
#include "document/Room.h"
#include "systems/DesignCondition.h"

namespace {
// This is 5/9, the size of one Fahrenheit degree in Celsius degrees.
constexpr double kFahrenheitFactor = 0.5555555555555556;

double Celsius(double value, int unit)
{
    // Only unit 1 is converted: 95 becomes (95 - 32) * 5/9 = 35. Any other unit passes through as
    // Celsius.
    return unit == 1 ? (value - 32) * kFahrenheitFactor : value;
}

// A load of the file in its capacity unit (0 kW, 1 kcal/h, 2 BTU/h) as a
// room keeps it, in kW and in BTU/h.
void RoomLoad(double value, int unit, double* kw, double* btu)
{
    // A kcal/h load reaches BTU/h by way of kW. A BTU/h load is kept as given in *btu, so it does
    // not pick up rounding from a trip through kW and back.
    switch (unit) {
    case 1: *kw = ConvertCapacityUnit(value, 2); *btu = ConvertCapacityUnit(*kw, 1); break;
    case 2: *kw = ConvertCapacityUnit(value, 3); *btu = value; break;
    default: *kw = value; *btu = ConvertCapacityUnit(value, 1); break;
    }
}

// A temperature of the file in its unit, once a room or the design
// condition would hold it; false when the project could not.
bool HoldsTemperature(const QString& text, int unit)
{
    double v = 0;
    // The limit is tested on the Celsius value, since that is what gets stored. A text that is no
    // finite number fails before v is used.
    return ReadFiniteDecimalNumber(text, &v) && field_limits::IsTemperature(Celsius(v, unit));
}

bool HoldsLoad(const QString& text, int unit)
{
    double v = 0, kw = 0, btu = 0;
    if (!ReadFiniteDecimalNumber(text, &v))
        return false;
    RoomLoad(v, unit, &kw, &btu);
    // A room stores the load in both units, so both results have to be within their limits,
    // whichever unit the file uses.
    return field_limits::IsLoad(kw) && field_limits::IsCapacityBtu(btu);
}

// The line is counted from 1 here, so callers with an index from 0 add 1 before the call.
void ShowValueOutOfRange(qsizetype line, const QString& text)
{
    QuorMessageBox(QStringLiteral("CSV import Error. Line %1: the value \"%2\" is out of range.").arg(line).arg(text),
                   kMbOk | kMbIconError);
}
} // namespace

CVQParser::CVQParser() = default;
CVQParser::~CVQParser() = default;

void CVQParser::ShowInvalidValueError(const QString& item)
{
    QuorMessageBox(QStringLiteral("CSV import Error. %1 is invalid.").arg(item), kMbOk | kMbIconError);
}

void CVQParser::ShowErrorDialog() const
{
    // The room import adds no error lines, and a box still open from an
    // earlier import keeps its lines.
    if (m_errors.isEmpty())
        return;
    // The dialog gets the address of a local copy, so nothing it does to the list can change
    // m_errors.
    QStringList lines = m_errors;
    QuorRunDialog(kErrorDialogId, &lines);
}

QString CVQParser::MatchArea(const QString& region)
{
    // Gives the area's name as the region table spells it. ReadRoomBytes takes an empty result for
    // a non-empty region as "no such area".
    return SalesRegionName(FindSalesRegion(region));
}

bool CVQParser::ReadWholeFile(const QString& path, QByteArray* bytes)
{
    RegularRead why = RegularRead::failed;
    const bool readable = ReadRegularFile(path, kMaxBytes, bytes, &why);
    // The path and why: a file too large is not one that cannot be opened.
    if (!readable)
        QuorMessageBox((why == RegularRead::tooLarge ? QStringLiteral("CSV import Error. The file is too large :\n%1")
                                                     : QStringLiteral("CSV import Error. Can't open file :\n%1"))
                           .arg(RegularReadText(path, why, kMaxBytes)),
                       kMbOk | kMbIconError);
    return readable;
}

QStringList CVQParser::SplitLines(const QByteArray& bytes)
{
    // A final line break leaves one empty piece after it, which is dropped: "a\nb\n" gives two
    // lines. Only one is dropped, so a further blank line at the end stays in the list, and
    // ReadRoomBytes refuses it where it expects a room.
    QStringList lines = CTextCodec::DecodeImported(bytes).split(QLatin1Char('\n'));
    if (!lines.isEmpty() && lines.back().isEmpty())
        lines.pop_back();
    for (QString& line : lines)
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
    return lines;
}

bool CVQParser::RefusesUnstorableText(const QStringList& lines, const QString& separator)
{
    const CTextCodec& codec = CTextCodec::Current();
    for (qsizetype l = 0; l < lines.size(); ++l) {
        // The whole line is tested first, so only a line with a character the code page lacks is
        // split to find the column.
        if (UnencodableCharacters(codec, lines[l]).isEmpty())
            continue;
        int pos = 0;
        for (int column = 1; pos >= 0; ++column) {
            QString field;
            ExtractCsvField(field, lines[l], &separator, pos);
            const QString missing = UnencodableCharacters(codec, field);
            if (missing.isEmpty())
                continue;
            QuorMessageBox(QStringLiteral("CSV import Error. Line %1, column %2: these characters cannot be stored in "
                                          "the project (code page %3): %4")
                               .arg(l + 1)
                               .arg(column)
                               .arg(QString::fromLatin1(codec.CodePage()), QuoteEachCharacter(missing)),
                           kMbOk | kMbIconError);
            // Stops at the first column at fault, so the user sees one message however many fields
            // are affected.
            return true;
        }
    }
    return false;
}

int CVQParser::ReadRoomCsv(const QString& path)
{
    QByteArray bytes;
    // ReadWholeFile has already told the user why when it fails, so 0 is returned without a second
    // message.
    return ReadWholeFile(path, &bytes) ? ReadRoomBytes(bytes) : 0;
}

int CVQParser::ReadRoomBytes(const QByteArray& bytes)
{
    QStringList lines = SplitLines(bytes);
    const QString tab = QStringLiteral("\t");
    // A text the project keeps refuses the file, named by its line and by
    // the item of its line (with its place where the line holds several).
    auto refuses = [](qsizetype line, const char* item, int place, const QString& text) {
        if (UnstorableCharacters(text).isEmpty())
            return false;
        const QString heading = place ? QStringLiteral("%1 %2").arg(QLatin1String(item)).arg(place) : QLatin1String(item);
        QuorMessageBox(UnstorableImportText(int(line + 1), heading, text), kMbOk | kMbIconError);
        return true;
    };
    auto fields = [&tab](const QString& line) {
        QStringList out;
        int pos = 0;
        // Fields past the 64th are ignored, which bounds the work on a very long line. The longest
        // line used here, a room, needs 8: tag, name, three loads and three temperatures.
        while (pos >= 0 && out.size() < 64) {
            QString field;
            ExtractCsvField(field, line, &tab, pos);
            out << field;
        }
        return out;
    };
    static const char* const kTags[9] = {"<Ardentis>", "<ContNo>", "<CustomersName>", "<Comment>", "<Introducer>",
                                         "<Region>", "<TemperatureUnit>", "<Capacity>", "<OutTemp>"};
    static const char* const kItems[9] = {"File format", "ContNo", "CustomersName", "Comment", "Introducer",
                                          "Region", "TemperatureUnit", "Capacity", "OutTemp"};
    // Everything is collected in a separate parser, so a refusal at any line leaves this object's
    // earlier data whole.
    CVQParser read;
    int next = 0;
    for (; next < 9 && next < lines.size(); ++next) {
        const QStringList f = fields(lines[next]);
        auto at = [&f](int i) { return i < f.size() ? f[i] : QString(); };
        // The tag is checked by position: line index 5 has to begin with "<Region>", in any letter
        // case. A tag out of order is reported under the item that was expected there.
        if (at(0).compare(QLatin1String(kTags[next]), Qt::CaseInsensitive) != 0) {
            ShowInvalidValueError(QString::fromLatin1(kItems[next]));
            return 0;
        }
        // The contract number, the customer names, the comments and the introducers.
        constexpr int kTexts[9] = {0, 1, 2, 6, 2, 0, 0, 0, 0};
        // The table gives how many texts of each line the project keeps. Lines with 0 are skipped
        // here, as their values are matched or parsed in the switch instead.
        for (int i = 0; i < kTexts[next]; ++i)
            if (refuses(next, kItems[next], kTexts[next] > 1 ? i + 1 : 0, at(1 + i)))
                return 0;
        switch (next) {
        case 1: {
            // Cut to 10 bytes of the code page, never inside a character.
            read.m_strContractNo = CutToBytes(at(1), 10);
            break;
        }
        case 2:
            read.m_strCustomerName1 = at(1);
            read.m_strCustomerName2 = at(2);
            break;
        case 3:
            for (int i = 0; i < 6; ++i)
                read.m_strComments[i] = at(1 + i);
            break;
        case 4:
            read.m_strIntroducer1 = at(1);
            read.m_strIntroducer2 = at(2);
            break;
        case 5:
            // The region must be a sales area; an empty one leaves the area as it is.
            if (!at(1).isEmpty() && MatchArea(at(1)).isEmpty()) {
                ShowInvalidValueError(QStringLiteral("Region"));
                return 0;
            }
            // The matched name is kept, not the file's spelling.
            read.m_strRegion = MatchArea(at(1));
            break;
        case 6:
            // Both unit lines come before the outdoor temperatures and the rooms, whose checks
            // already need the units. The tag order therefore cannot be changed without moving
            // those checks.
            read.m_nTemperatureUnit = CIndoorModelPicker::LeadingInteger(at(1));
            if (read.m_nTemperatureUnit != 0 && read.m_nTemperatureUnit != 1) {
                ShowInvalidValueError(QStringLiteral("TemperatureUnit"));
                return 0;
            }
            break;
        case 7:
            read.m_nCapacityUnit = CIndoorModelPicker::LeadingInteger(at(1));
            if (read.m_nCapacityUnit < 0 || read.m_nCapacityUnit > 2) {
                ShowInvalidValueError(QStringLiteral("Capacity"));
                return 0;
            }
            break;
        case 8: {
            // The design condition's outdoor values: the project keeps them
            // only within what its property edit takes, so the file does too.
            constexpr field_limits::DesignValue kOutdoor[4] = {
                field_limits::kCoolOutdoorDryBulb, field_limits::kCoolOutdoorWetBulb,
                field_limits::kHeatOutdoorDryBulb, field_limits::kHeatOutdoorWetBulb};
            // The order is cooling dry bulb, cooling wet bulb, heating dry bulb, heating wet bulb.
            // ApplyRoomData reads m_dOutdoor by the same indexes.
            for (int i = 0; i < 4; ++i) {
                if (!HoldsTemperature(at(1 + i), read.m_nTemperatureUnit)
                    || !field_limits::IsDesignTemperature(
                        kOutdoor[i], Celsius(ReadDecimalNumber(at(1 + i)), read.m_nTemperatureUnit))) {
                    ShowValueOutOfRange(next + 1, at(1 + i));
                    return 0;
                }
                // Stored in the file's unit; converting here as well would convert twice, since
                // ApplyRoomData does it.
                read.m_dOutdoor[i] = ReadDecimalNumber(at(1 + i));
            }
            // Runs for the pairs 0/1 and 2/3, after all four values are known to be in range. For
            // dry = 2 it compares value 3 with value 2 and reports field 4, the wet bulb.
            for (int dry = 0; dry < 4; dry += 2) {
                if (!field_limits::IsWetBulbOf(Celsius(read.m_dOutdoor[dry + 1], read.m_nTemperatureUnit),
                                               Celsius(read.m_dOutdoor[dry], read.m_nTemperatureUnit))) {
                    ShowValueOutOfRange(next + 1, at(2 + dry));
                    return 0;
                }
            }
            break;
        }
        default:
            break;
        }
    }
    QStringList names;
    // Room lines begin right after the header, at index 9 when all the tags were read. There is no
    // other kind of line from here on, so a stray or blank one refuses the file.
    for (qsizetype l = next; l < lines.size(); ++l) {
        const QStringList f = fields(lines[l]);
        if (f.value(0).compare(QLatin1String("<Room>"), Qt::CaseInsensitive) != 0) {
            ShowInvalidValueError(QStringLiteral("Room"));
            return 0;
        }
        if (refuses(l, "Room", 0, f.value(1)))
            return 0;
        // A room's name obeys the rule of the room input, by the file's line.
        if (const UINT refusal = CRoom::NameRefusal(f.value(1), names)) {
            QuorMessageBox(QStringLiteral("CSV import Error. Line %1: %2").arg(l + 1).arg(LoadQuorString(refusal)),
                           kMbOk | kMbIconError);
            return 0;
        }
        names << f.value(1);
        auto room = std::make_unique<CVQRoom>();
        room->name = f.value(1);
        // Loads and temperatures the project could not hold refuse the
        // file by the line, as the room input never takes them: each
        // temperature within what the room's Single Input takes, and the
        // wet bulb not above the dry bulb.
        constexpr field_limits::DesignValue kRoomAir[3] = {
            field_limits::kCoolIndoorDryBulb, field_limits::kCoolIndoorWetBulb, field_limits::kHeatIndoorDryBulb};
        // Fields 2 to 4 are the cooling total, cooling sensible and heating loads; fields 5 to 7
        // are the cooling dry bulb, cooling wet bulb and heating dry bulb. For i = 4 the text is
        // field 6 and its limit is kRoomAir[1].
        for (int i = 0; i < 6; ++i) {
            const QString text = f.value(2 + i);
            if (!(i < 3 ? HoldsLoad(text, read.m_nCapacityUnit)
                        : HoldsTemperature(text, read.m_nTemperatureUnit)
                              && field_limits::IsDesignTemperature(
                                  kRoomAir[i - 3], Celsius(ReadDecimalNumber(text), read.m_nTemperatureUnit)))) {
                ShowValueOutOfRange(l + 1, text);
                return 0;
            }
            room->values[i] = ReadDecimalNumber(text);
        }
        // Only cooling has both bulbs, so there is one pair to compare. The message quotes field
        // 6, the wet bulb, which is values[4].
        if (!field_limits::IsWetBulbOf(Celsius(room->values[4], read.m_nTemperatureUnit),
                                       Celsius(room->values[3], read.m_nTemperatureUnit))) {
            ShowValueOutOfRange(l + 1, f.value(6));
            return 0;
        }
        read.m_rooms.push_back(std::move(room));
    }
    // Nothing below can refuse the file any more. The rooms are moved over and replace those of an
    // earlier import.
    m_strContractNo = read.m_strContractNo;
    m_strCustomerName1 = read.m_strCustomerName1;
    m_strCustomerName2 = read.m_strCustomerName2;
    for (int i = 0; i < 6; ++i)
        m_strComments[i] = read.m_strComments[i];
    m_strIntroducer1 = read.m_strIntroducer1;
    m_strIntroducer2 = read.m_strIntroducer2;
    m_strRegion = read.m_strRegion;
    m_nTemperatureUnit = read.m_nTemperatureUnit;
    m_nCapacityUnit = read.m_nCapacityUnit;
    std::copy(std::begin(read.m_dOutdoor), std::end(read.m_dOutdoor), m_dOutdoor);
    m_rooms = std::move(read.m_rooms);
    return 1;
}

// Carries the parsed data into the document. Rooms are appended to those already there and m_rooms
// is kept, so a second call would add the same rooms again.
void CVQParser::ApplyRoomData(CQuorProjectDoc& doc)
{
    CQuorPipingApp* app = QuorApp();
    // The area is set before the frequency is chosen below, because that choice depends on the
    // configured area.
    if (app && !m_strRegion.isEmpty())
        app->SetArea(m_strRegion);
    if (CProjectProperty* property = doc.GetProjectProperty()) {
        property->SetContractNumber(m_strContractNo);
        property->SetCustomerName1(m_strCustomerName1);
        property->SetCustomerName2(m_strCustomerName2);
        property->SetComment1(m_strComments[0]);
        property->SetComment2(m_strComments[1]);
        property->SetComment3(m_strComments[2]);
        property->SetComment4(m_strComments[3]);
        property->SetComment5(m_strComments[4]);
        property->SetComment6(m_strComments[5]);
        property->SetIntroducer1(m_strIntroducer1);
        property->SetIntroducer2(m_strIntroducer2);
        // A new project starts at the frequency a new project in the file's
        // region does, its refrigerant as preset; an opened one keeps its own.
        const CDeviceSpecCatalogue* devices = app ? app->GetDeviceSpecCatalogue() : nullptr;
        // Only a document without the opened-from-file flag gets a new frequency, and only when
        // the device catalogue is at hand.
        if (devices && !(doc.GetChangeFlags() & kHintOpenedFromFile))
            property->m_frequency = NewProjectFrequency(*devices, property->m_refrigerant, ReadConfiguredAreaIndex());
    }
    if (CDesignCondition* d = doc.GetDesignCondition()) {
        // GetCoolingWetBulb works through pointers, so the design condition stores what the call
        // leaves in dry, wet and humidity, not the plain converted inputs.
        double dry = Celsius(m_dOutdoor[0], m_nTemperatureUnit);
        double wet = Celsius(m_dOutdoor[1], m_nTemperatureUnit);
        int humidity = 0;
        GetCoolingWetBulb(&dry, &humidity, &wet, true, 2);
        d->m_defCoolOutdoorDb = dry;
        d->m_defCoolOutdoorWb = wet;
        d->m_defCoolOutdoorRh = humidity;
        dry = Celsius(m_dOutdoor[2], m_nTemperatureUnit);
        wet = Celsius(m_dOutdoor[3], m_nTemperatureUnit);
        // Reset so that the cooling result does not enter the heating call.
        humidity = 0;
        GetCoolingWetBulb(&dry, &humidity, &wet, true, 3);
        d->m_defHeatOutdoorDb = dry;
        d->m_defHeatOutdoorWb = wet;
        d->m_defHeatOutdoorRh = humidity;
    }
    for (const auto& parsed : m_rooms) {
        auto room = std::make_unique<CRoom>();
        room->m_strName = parsed->name;
        // Both arrays follow the order of values[0] to values[2], so one index links a load with
        // its kW and BTU/h fields.
        double* kw[3] = {&room->m_dCoolingTotal, &room->m_dCoolingSensible, &room->m_dHeating};
        double* btu[3] = {&room->m_dCoolingTotalBtu, &room->m_dCoolingSensibleBtu, &room->m_dHeatingBtu};
        for (int i = 0; i < 3; ++i)
            RoomLoad(parsed->values[i], m_nCapacityUnit, kw[i], btu[i]);
        // For example, 77 in a Fahrenheit file is stored as 25.
        room->m_dCoolingDryBulb = Celsius(parsed->values[3], m_nTemperatureUnit);
        room->m_dCoolingWetBulb = Celsius(parsed->values[4], m_nTemperatureUnit);
        room->m_dHeatingDryBulb = Celsius(parsed->values[5], m_nTemperatureUnit);
        // Copies are passed, unlike the design condition's handling above: the room keeps the
        // converted temperatures of the file, and only the humidity is taken from the call.
        double dry = room->m_dCoolingDryBulb;
        double wet = room->m_dCoolingWetBulb;
        int humidity = 0;
        GetCoolingWetBulb(&dry, &humidity, &wet, true, 1);
        // Temperatures past the psychrometric range give a humidity past
        // 0..100, which no project holds: the nearest percent is kept.
        room->m_nCoolingHumidity = std::clamp(humidity, 0, 100);
        // The document takes over ownership, so room must not be used after this.
        doc.AppendRoom(std::move(room));
    }
}
