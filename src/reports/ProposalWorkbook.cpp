#include "reports/ProposalWorkbook.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <clocale>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <map>
#include <memory>
#include <utility>
#include <vector>
#include <QBuffer>
#include <QColorSpace>
#include <QFile>
#include <QHash>
#include <QImage>
#include <QImageWriter>
#include <QSet>
#include <QStringList>
#include <xlsxwriter.h>
#if defined(__unix__) || defined(__APPLE__)
#include <locale.h>
#endif

#include "framework/Progress.h"
#include "framework/SalesRegion.h"
#include "framework/SettingsDefaults.h"
#include "framework/StringTable.h"
#include "framework/TextCodec.h"
#include "framework/Exceptions.h"
#include "reports/DiagramCut.h"
#include "reports/ExportFile.h"
#include "reports/ProposalStrings.h"
#include "reports/WorkbookZip.h"
#include "services/GraphicsContext.h"

namespace {

// --- column names of the sheets ---

// The one word of the program and its files for a DV controller, said in
// words on the notes sheet wherever a file names one.
const QString kDvWord = QStringLiteral("DV controller");
const QString kDvNote = QStringLiteral(
    "A branch controller: the unit between the outdoor unit and the indoor units of a Q3, hybrid or "
    "ventilation system, which divides the refrigerant (or the water) among them.");


// Names of a sheet's columns; columns past the named ones are named by
// `more` and their number among them ("Controller 1", "Controller 2", ...).
struct Columns {
    QStringList names;
    QString more;
    bool moreAreCodes = false; // the columns past the named ones hold addresses
    bool itemRows = false;     // each row an item of its own: a column holds unlike values
    // Laid out as a block of rows per line: these columns on the block's
    // first row, every other filled field of the line a row of its own
    // below them, named in an "Item" column beside its "Value".
    std::vector<int> blockColumns = {};
    // The columns that say what a row is, placed first in this order and
    // repeated on every page of a sheet too wide for one.
    std::vector<int> leading = {};
};

QStringList Numbered(const QString& pattern, int from, int to)
{
    QStringList names;
    for (int n = from; n <= to; ++n)
        names << pattern.arg(n);
    return names;
}

// The fields of a model line, as the proposal data and the catalogue fill
// them.
QStringList ModelColumns()
{
    QStringList names{"Kind",
                      "Model",
                      "System",
                      "Description",
                      "Reference",
                      "Address 1",
                      "Address 2",
                      "Address 3",
                      "Unit description",
                      "Group",
                      "Series",
                      "Rated cooling capacity",
                      "Rated heating capacity",
                      "Rated sensible cooling capacity",
                      "Corrected cooling capacity",
                      "Corrected heating capacity",
                      "Corrected sensible cooling capacity",
                      "Rated cooling input",
                      "Rated heating input",
                      "Actual cooling input",
                      "Actual heating input",
                      "Rated cooling COP",
                      "Rated heating COP",
                      "Actual cooling COP",
                      "Actual heating COP",
                      "Cooling dry bulb",
                      "Cooling wet bulb",
                      "Cooling humidity",
                      "Heating dry bulb",
                      "Heating wet bulb",
                      "Heating humidity",
                      "Cooling inlet water temperature",
                      "Heating inlet water temperature",
                      "Dimensions",
                      "Weight",
                      "Unit note 1",
                      "Unit note 2",
                      "Air flow",
                      "Power supply",
                      "Current",
                      "Electrical note",
                      "Power wiring note",
                      "Power group",
                      "Power wiring 1",
                      "Power wiring 2",
                      "Power wiring 3",
                      "Power wiring 4",
                      "Terminal block",
                      "Transmission terminal 1",
                      "Transmission terminal 2",
                      "Transmission terminal 3",
                      "Transmission note 1",
                      "Transmission note 2",
                      "Quantity"};
    static const char* const module[] = {"model",
                                         "power supply",
                                         "current",
                                         "electrical note",
                                         "power wiring note",
                                         "power group",
                                         "power wiring 1",
                                         "power wiring 2",
                                         "power wiring 3",
                                         "power wiring 4",
                                         "terminal block",
                                         "transmission terminal 1",
                                         "transmission terminal 2",
                                         "transmission terminal 3",
                                         "transmission note 1",
                                         "transmission note 2",
                                         "series"};
    for (int m = 1; m <= 3; ++m)
        for (const char* field : module)
            names << QStringLiteral("Module %1 %2").arg(m).arg(QLatin1String(field));
    for (const char* document : {"Catalogue", "Specifications", "External dimensions", "Electrical wiring"})
        names << QStringLiteral("%1 document number").arg(QLatin1String(document))
              << QStringLiteral("%1 document").arg(QLatin1String(document))
              << QStringLiteral("%1 document title").arg(QLatin1String(document));
    names << QStringList{"Interlocked with a group", "Remark", "Special unit", "Circulating fluid", "Model category",
                         "Accessory", "Accessory kind", "Remote controller kind"};
    // Not a field of the line: the modules of an outdoor unit, which the
    // line counts in its quantity.
    names << QStringLiteral("Modules");
    return names;
}

const QString kControlSystem = QStringLiteral("Control system");

// The columns of every sheet a data file can give, by sheet name. The
// context columns (control system, system) come first where rows have them.
const std::map<QString, Columns>& SheetColumns()
{
    static const std::map<QString, Columns> columns = [] {
        std::map<QString, Columns> c;
        const QStringList item{"Item", "Value"};
        c[QStringLiteral("common")] = {item, {}, false, true};
        // A model line has over a hundred fields, a few dozen of them filled:
        // one row of them printed eleven pages across at 6 points. Each line
        // is a block: what it is and where on its first row (control system,
        // kind, model, system, reference, addresses, quantity), every other
        // field it fills below, so the sheet prints one page across at the
        // other sheets' size.
        c[QStringLiteral("model")] = {QStringList{kControlSystem} + ModelColumns(), {}, false, false,
                                      {0, 1, 2, 3, 5, 6, 7, 8, 54}};
        c[QStringLiteral("header")] = {{kControlSystem, "Model", "Address", "IP address"}, {}};
        c[QStringLiteral("indoor")] = {{kControlSystem, "Group", "Unit number", "System", "Address",
                                        "Unit reference", "Model",
                                        "Remote controller 1",
                                        "Remote controller 1 address", "Remote controller 2",
                                        "Remote controller 2 address"},
                                       QStringLiteral("Served by controller %1")};
        c[QStringLiteral("system")] = {{kControlSystem, "System", "Additional refrigerant charge",
                                        "Total refrigerant charge", "Water flow", "Water pressure drop"},
                                       {}};
        c[QStringLiteral("diagram")] = {{kControlSystem, "System"}, {}};
        const QStringList runs{kControlSystem, "System", "Run", "Liquid pipe", "Gas pipe", "Third pipe", "Length",
                               "Bends"};
        c[QStringLiteral("piping")] = {runs, {}};
        // A hybrid system's water pipes: the water enters a unit by one and
        // leaves by the other, as the system CSV names them.
        c[QStringLiteral("pipingwater")] = {
            {kControlSystem, "System", "Run", "Inlet pipe", "Outlet pipe", "Third pipe", "Length", "Bends"}, {}};
        const QStringList sums{kControlSystem, "System", "Pipe diameter", "Total length", "Total bends"};
        c[QStringLiteral("pipingsummary")] = {sums, {}};
        c[QStringLiteral("pipingsummarywater")] = {sums, {}};
        c[QStringLiteral("interlock")] = {{kControlSystem, "Ventilation unit", "Address"},
                                          QStringLiteral("Interlocked indoor unit %1"), true};
        c[QStringLiteral("dido")] = {{kControlSystem, "Model", "Kind", "Address"}, QStringLiteral("Channel %1")};
        c[QStringLiteral("hub")] = {{"Hub", "Count"}, {}};
        c[QStringLiteral("power")] = {{"Power wiring", "Power group", "Used by"}, {}};
        c[QStringLiteral("trans")] = {{"Transmission wiring", "Terminal 1", "Terminal 2", "Terminal 3", "Used by"}, {}};
        c[QStringLiteral("notes")] = {{"Mark or word", "Set on", "Note"}, {}, false, true};
        c[QStringLiteral("room")] = {
            {kControlSystem,
             "Room",
             "Cooling load",
             "Sensible cooling load",
             "Heating load",
             "Reference",
             "Model",
             "Rated cooling capacity",
             "Rated heating capacity",
             "Actual cooling capacity",
             "Actual sensible capacity",
             "Actual heating capacity",
             "Room cooling capacity",
             "Room sensible capacity",
             "Room heating capacity",
             "Indoor unit note 1",
             "Indoor unit note 2",
             "Indoor power supply",
             "Cooling dry bulb",
             "Cooling humidity",
             "Cooling wet bulb",
             "Heating dry bulb",
             "Heating humidity",
             "Heating wet bulb",
             "System",
             "System cooling capacity",
             "System heating capacity",
             "Outdoor reference",
             "Outdoor model",
             "Outdoor rated cooling capacity",
             "Outdoor rated heating capacity",
             "Outdoor actual cooling capacity",
             "Outdoor actual heating capacity",
             "Outdoor unit note 1",
             "Outdoor unit note 2",
             "Outdoor power supply",
             "Outdoor cooling dry bulb",
             "Cooling inlet water temperature",
             "Outdoor heating dry bulb",
             "Outdoor heating wet bulb",
             "Outdoor heating humidity",
             "Heating inlet water temperature"},
            {},
            false,
            false,
            {},
            // The unit a row is about, on every page: its control system,
            // room, system, reference and model.
            {0, 1, 24, 5, 6}};
        c[QStringLiteral("project")] = {item, {}, false, true};
        c[QStringLiteral("schedule")] = {{"Reference",
                                          "Description",
                                          "Model",
                                          "Cooling dry bulb",
                                          "Cooling wet bulb",
                                          "Cooling capacity",
                                          "Sensible capacity",
                                          "Heating dry bulb",
                                          "Heating wet bulb",
                                          "Heating capacity",
                                          "Air flow (L/s)",
                                          "Catalogue note 1",
                                          "Catalogue note 2",
                                          "Dimensions",
                                          "Specification note 1",
                                          "Specification note 2",
                                          "Weight",
                                          "Current",
                                          "Rated cooling input",
                                          "Actual cooling input",
                                          "Rated heating input",
                                          "Actual heating input",
                                          "Unit note 1",
                                          "Unit note 2"},
                                         {}};
        c[QStringLiteral("selection")] = {{"Description", "Model", "Required capacity", "Actual capacity",
                                           "Required sensible capacity", "Actual sensible capacity", "Status"},
                                          {}};
        return c;
    }();
    return columns;
}

// The lines of the <common> section, by their place; the unit line and the
// proposal data folder are handled apart.
constexpr int kCommonUnitsLine = 13;
constexpr int kCommonDataFolderLine = 14;
constexpr int kCommonProductFeatureLine = 15;
constexpr int kCommonNorthAmericaLine = 16;
// The first charge column of the system sheet.
constexpr int kSystemChargeColumn = 2;

// The places of the unit line.
enum UnitField { kLength, kPipeDiameter, kCapacity, kTemperature, kCharge, kWaterFlow, kWaterDrop, kAirFlow };

// The columns of a sheet whose numbers are in a unit: the place of the unit
// on the unit line, or -1 with the unit's own name.
struct UnitColumn {
    int column;
    int field;
    const char* fixed;
    // Amounts only: "80kg" under "Weight (kg)" is 80, "(28.2)" under
    // "Current (A)" 28.2, and a text that is no amount ("1~220-240V", the
    // supply the catalogue holds where a current is read) is no cell.
    bool amounts = false;
};

const std::map<QString, std::vector<UnitColumn>>& UnitColumns()
{
    static const std::map<QString, std::vector<UnitColumn>> columns = [] {
        std::map<QString, std::vector<UnitColumn>> c;
        // A model line: capacities, inputs (kW in every unit choice), design
        // temperatures and humidities, dimensions and weight as the pipe
        // diameter and charge units choose them, and the air flow.
        std::vector<UnitColumn>& model = c[QStringLiteral("model")];
        for (int column = 12; column <= 17; ++column)
            model.push_back({column, kCapacity, nullptr});
        for (int column = 18; column <= 21; ++column)
            model.push_back({column, -1, "kW"});
        for (int column : {26, 27, 29, 30, 32, 33})
            model.push_back({column, kTemperature, nullptr});
        for (int column : {28, 31})
            model.push_back({column, -1, "%"});
        model.push_back({34, kPipeDiameter, nullptr});
        model.push_back({35, kCharge, nullptr, true});
        model.push_back({38, kAirFlow, nullptr});
        // The unit's current and each module's.
        for (int column : {40, 57, 74, 91})
            model.push_back({column, -1, "A", true});
        c[QStringLiteral("system")] = {{kSystemChargeColumn, kCharge, nullptr},
                                       {kSystemChargeColumn + 1, kCharge, nullptr},
                                       {kSystemChargeColumn + 2, kWaterFlow, nullptr},
                                       {kSystemChargeColumn + 3, kWaterDrop, nullptr}};
        // Runs: control system, system, run, three diameters, length, bends.
        c[QStringLiteral("piping")] = {{3, kPipeDiameter, nullptr},
                                       {4, kPipeDiameter, nullptr},
                                       {5, kPipeDiameter, nullptr},
                                       {6, kLength, nullptr}};
        // Water pipes by their nominal sizes ("10A" in the system CSV).
        c[QStringLiteral("pipingwater")] = {{3, -1, "A"}, {4, -1, "A"}, {6, kLength, nullptr}};
        c[QStringLiteral("pipingsummary")] = {{2, kPipeDiameter, nullptr}, {3, kLength, nullptr}};
        c[QStringLiteral("pipingsummarywater")] = {{2, -1, "A"}, {3, kLength, nullptr}};
        c[QStringLiteral("schedule")] = {{17, -1, "A", true}};
        // The load file, after the control system: the room's loads, the
        // unit's rated, actual and summed capacities, the air at the unit and
        // at the outdoor unit (humidities percent), the system's and the
        // outdoor unit's capacities.
        std::vector<UnitColumn>& room = c[QStringLiteral("room")];
        for (int column : {2, 3, 4, 7, 8, 9, 10, 11, 12, 13, 14, 25, 26, 29, 30, 31, 32})
            room.push_back({column, kCapacity, nullptr});
        for (int column : {18, 20, 21, 23, 36, 37, 38, 39, 41})
            room.push_back({column, kTemperature, nullptr});
        for (int column : {19, 22, 40})
            room.push_back({column, -1, "%"});
        return c;
    }();
    return columns;
}

const QStringList& CommonItems()
{
    static const QStringList items = [] {
        QStringList n{"Contract number", "Customer name 1", "Customer name 2"};
        n << Numbered(QStringLiteral("Comment %1"), 1, 6);
        n << QStringList{"Introducer 1", "Introducer 2", "Date", "Refrigerant", QString(), QString(),
                         "Models listed", "North American market"};
        return n;
    }();
    return items;
}

// The unit line's eight codes as the names of their units.
struct UnitWords {
    const char* item;
    std::vector<const char*> words; // by code, from 1
};

const std::vector<UnitWords>& UnitLine()
{
    static const std::vector<UnitWords> units{
        {"Length unit", {"m", "ft"}},
        {"Pipe diameter unit", {"mm", "inch"}},
        {"Capacity unit", {"kW", "BTU/h", "kcal/h"}},
        {"Temperature unit", {"\u00b0C", "\u00b0F"}},
        {"Refrigerant charge unit", {"kg", "lb"}},
        {"Water flow unit", {"m3/h", "L/min", "cfm", "US gal/h", "US gal/min"}},
        {"Water pressure drop unit", {"kPa", "psi"}},
        {"Air flow unit", {"m3/min", "L/s", "cfm"}},
    };
    return units;
}

QString CodeWord(QStringView code, const std::vector<const char*>& words)
{
    bool ok = false;
    const int n = code.toInt(&ok);
    if (ok && n >= 1 && size_t(n) <= words.size())
        return QString::fromUtf8(words[size_t(n) - 1]);
    return code.toString();
}

// The kind of a model line in words. The lines the program adds by rule say
// what they are in their description: a power supply unit is listed with
// the controllers ("SC") but is none.
QString KindWord(QStringView code, QStringView description)
{
    struct Added {
        const char* code;
        UINT description;
        const char* kind;
    };
    static const Added added[] = {
        {"SC", kStrPowerSupplyUnit, "Power supply unit"},
        {"SC", kStrBoosterUnit, "Transmission booster unit"},
        {"RC", kStrKaInterface, "Interface"},
        {"RC", kStrQBusInterface, "Interface"},
        {"RC", kStrQBusAdapter, "Interface"},
    };
    if (!description.isEmpty())
        for (const Added& a : added)
            if (code == QLatin1String(a.code) && description == LoadQuorString(a.description))
                return QString::fromLatin1(a.kind);
    static const std::map<QString, QString> words{
        {QStringLiteral("OC"), QStringLiteral("Outdoor unit")},
        {QStringLiteral("IC"), QStringLiteral("Indoor unit")},
        {QStringLiteral("DV"), kDvWord},
        {QStringLiteral("BR"), QStringLiteral("Branch piping")},
        {QStringLiteral("SC"), QStringLiteral("System controller")},
        {QStringLiteral("RC"), QStringLiteral("Remote controller")},
        {QStringLiteral("LC"), QStringLiteral("Ventilation unit")},
        {QStringLiteral("DI"), QStringLiteral("Input/output controller")},
        {QStringLiteral("OTH"), QStringLiteral("Accessory")},
        {QStringLiteral("VAV"), QStringLiteral("Damper controller")},
    };
    const auto it = words.find(code.toString());
    return it != words.end() ? it->second : code.toString();
}

// The marks the data file sets after a text (*1 to *4), and what each says
// where it stands: one mark set on unlike things (a power line in metal
// conduit, a remote controller's terminal) points to a note about the thing
// it stands beside.
const QStringList kMarks{QStringLiteral("*1"), QStringLiteral("*2"), QStringLiteral("*3"), QStringLiteral("*4")};

struct MarkNote {
    const char* mark;
    const char* sheet; // the sheet the marked text is on
    const char* setOn;
    const char* note;
};

const std::vector<MarkNote>& MarkNotes()
{
    static const std::vector<MarkNote> notes{
        {"*1", "power", "Power wiring in metal conduit",
         "Where the line runs beside a remote controller's transmission wiring, keep the distance the remote "
         "controller's installation manual gives."},
        {"*2", "power", "Power wiring in metal conduit",
         "Size the line and earth its conduit as the outdoor unit's installation manual says."},
        {"*3", "power", "Power wiring in metal conduit",
         "Size the line as the indoor unit's installation manual says for its power data."},
        {"*4", "power", "Power wiring of indoor units", "Wire as the indoor unit's installation manual says."},
        {"*1", nullptr, "Transmission terminal of a remote controller",
         "Transmission wiring of the remote controller: wire as its installation manual says."},
        {"*2", nullptr, "Terminal block of an outdoor unit or module",
         "Transmission wiring of the outdoor unit and its modules: wire as the outdoor unit's installation manual "
         "says."},
        {"*3", nullptr, "Power data of an indoor unit",
         "Power wiring of the indoor unit: wire as its installation manual says."},
        {"*4", nullptr, "Terminal block of an indoor unit",
         "Power and transmission wiring of the indoor unit: wire as its installation manual says."},
    };
    return notes;
}

// The note of a mark met on a sheet: the sheet's own, else the model
// lines' (the marks of a unit's fields).
const MarkNote* NoteOf(const QString& mark, const QString& sheet)
{
    const MarkNote* general = nullptr;
    for (const MarkNote& n : MarkNotes()) {
        if (mark != QLatin1String(n.mark))
            continue;
        if (n.sheet && sheet == QLatin1String(n.sheet))
            return &n;
        if (!n.sheet)
            general = &n;
    }
    return general;
}

// The circulating fluid of an outdoor unit that takes one.
const std::vector<const char*> kFluidWords{"Standard", "Ethylene glycol", "Propylene glycol", "Methanol"};

const QStringList kScheduleItems{QStringLiteral("Customer"), QStringLiteral("Date")};

// --- cells ---

// The decimals of a text that is written as a number, or -1 for a text: a
// plain decimal without leading zeros ("007" and "-01" are addresses, not
// 7 and -1) and with no more digits than a double keeps.
int NumberDecimals(QStringView s)
{
    qsizetype i = 0;
    const qsizetype n = s.size();
    if (i < n && s[i] == u'-')
        ++i;
    const qsizetype intStart = i;
    while (i < n && s[i] >= u'0' && s[i] <= u'9')
        ++i;
    const qsizetype intDigits = i - intStart;
    if (intDigits > 1 && s[intStart] == u'0')
        return -1;
    int decimals = 0;
    if (i < n && s[i] == u'.') {
        ++i;
        const qsizetype fracStart = i;
        while (i < n && s[i] >= u'0' && s[i] <= u'9')
            ++i;
        decimals = int(i - fracStart);
        if (decimals == 0)
            return -1;
    }
    if (i != n || intDigits == 0 || intDigits + decimals > 15)
        return -1;
    return decimals;
}

// A code written with leading zeros ("007", "000", "-01"): the data file
// prints addresses "%03d", so "101" and "051" stand in one column.
bool IsZeroPaddedCode(QStringView s)
{
    const qsizetype start = s.startsWith(u'-') ? 1 : 0;
    if (s.size() - start < 2 || s[start] != u'0')
        return false;
    return std::all_of(s.begin() + start, s.end(), [](QChar ch) { return ch >= u'0' && ch <= u'9'; });
}

// Columns of addresses and unit references hold codes, whatever their digits.
bool IsCodeName(const QString& name)
{
    return name.contains(QLatin1String("address"), Qt::CaseInsensitive) ||
           name.contains(QLatin1String("reference"), Qt::CaseInsensitive);
}

// Numbers print with a point in the workbook whatever the user's locale.
class CNumericLocale {
public:
    CNumericLocale()
    {
#if defined(__unix__) || defined(__APPLE__)
        m_c = newlocale(LC_NUMERIC_MASK, "C", static_cast<locale_t>(nullptr));
        if (m_c)
            m_previous = uselocale(m_c);
#endif
    }
    ~CNumericLocale()
    {
#if defined(__unix__) || defined(__APPLE__)
        if (m_c) {
            uselocale(m_previous);
            freelocale(m_c);
        }
#endif
    }
    CNumericLocale(const CNumericLocale&) = delete;
    CNumericLocale& operator=(const CNumericLocale&) = delete;

private:
#if defined(__unix__) || defined(__APPLE__)
    locale_t m_c = static_cast<locale_t>(nullptr);
    locale_t m_previous = static_cast<locale_t>(nullptr);
#endif
};

// --- the workbook being written ---

// A sheet of more columns than a page holds repeats its first ones (the
// control system, the kind and the model of a model line) on every page.
constexpr int kWideSheetColumns = 8;
constexpr int kRepeatedColumns = 3;

// Printed pages: the region's paper, inside margins of 0.7 inch at the
// sides and 0.75 at the top and bottom, in pixels of 96 an inch at a scale
// of 100 %.
constexpr double kSideMargin = 0.7;
constexpr double kEndMargin = 0.75;
constexpr int kRowPixels = 20; // the default row height, 15 points
// The smallest print scale whose texts read on paper without effort: the
// sheets' 11-point text at 8 points (in the widest font a program may draw
// it in, below).
constexpr int kLeastReadableScale = 73;
// A program without the workbook's font (Calibri) sizes a column by the
// digits of the font it draws instead: a sans of digits 0.636 em wide, as
// free systems substitute, takes 9.33 pixels at 11 points where Calibri
// takes 7, so a sheet is planned as that program prints it.
constexpr double kSubstituteWidening = 4.0 / 3.0;

// The printable width of a sheet's page, upright or turned, in pixels at
// 100 %: A4 is 210 x 297 mm, Letter 8.5 x 11 inches.
double PrintableWidth(PaperSize paper, bool landscape)
{
    const double side = paper == PaperSize::Letter ? (landscape ? 11.0 : 8.5)
                                                   : (landscape ? 297.0 : 210.0) / 25.4;
    return (side - 2 * kSideMargin) * 96;
}

// The paper code a sheet's page setup names (1 Letter, 9 A4).
uint8_t PaperCode(PaperSize paper)
{
    return paper == PaperSize::Letter ? 1 : 9;
}

// A sheet printed with its names over the columns of every page, on the
// region's paper: a spreadsheet program left to choose prints on its own
// default, Letter for a European customer.
void PrintNamed(lxw_worksheet* ws, bool landscape, PaperSize paper)
{
    worksheet_set_paper(ws, PaperCode(paper));
    if (landscape)
        worksheet_set_landscape(ws);
    else
        worksheet_set_portrait(ws);
    worksheet_repeat_rows(ws, 0, 0);
    worksheet_set_margins(ws, kSideMargin, kSideMargin, kEndMargin, kEndMargin);
}

// Column names longer than this wrap in their cell; over a column of
// numbers, names longer than the second ("Outdoor actual cooling capacity
// (kW)" over "12.50"): a wide sheet's pages across are mostly such columns.
constexpr qsizetype kWrappedNameWidth = 14;
constexpr qsizetype kWrappedNumbersNameWidth = 10;
// The columns saying what a row is (a model block's first columns, the
// columns a wide sheet repeats on every page) wrap their texts at this
// many characters: a long name would widen every page.
constexpr qsizetype kHeadChars = 16;

// A program without Calibri draws the sheets' text in a sans whose digits
// are 0.636 em wide (DejaVu Sans, which free systems substitute; Verdana
// alike), each character as wide as that font makes it, in 2048ths of an
// em; the column names in its bold. A column `width` characters wide (as
// stored, before the library's padding) holds `width` of its digits on a
// line, a few points less than such a program leaves for text.
constexpr int kSubstituteDigit = 1303;
// The printable ASCII characters, then the Latin-1 ones (from U+00A0).
constexpr std::array<unsigned short, 95> kSubstituteAdvances = {
     651,  821,  942, 1716, 1303, 1946, 1597,  563,  799,  799, 1024, 1716,  651,  739,  651,  690, 1303, 1303, 1303,
    1303, 1303, 1303, 1303, 1303, 1303, 1303,  690,  690, 1716, 1716, 1716, 1087, 2048, 1401, 1405, 1430, 1577, 1294,
    1178, 1587, 1540,  604,  604, 1343, 1141, 1767, 1532, 1612, 1235, 1612, 1423, 1300, 1251, 1499, 1401, 2025, 1403,
    1251, 1403,  799,  690,  799, 1716, 1024, 1024, 1255, 1300, 1126, 1300, 1260,  721, 1300, 1298,  569,  569, 1186,
     569, 1995, 1298, 1253, 1300, 1300,  842, 1067,  803, 1298, 1212, 1675, 1212, 1212, 1075, 1303,  690, 1303, 1716};
constexpr std::array<unsigned short, 95> kSubstituteBoldAdvances = {
     713,  934, 1067, 1716, 1425, 2052, 1786,  627,  936,  936, 1071, 1716,  778,  850,  778,  748, 1425, 1425, 1425,
    1425, 1425, 1425, 1425, 1425, 1425, 1425,  819,  819, 1716, 1716, 1716, 1188, 2048, 1585, 1561, 1503, 1700, 1399,
    1399, 1681, 1714,  762,  762, 1587, 1305, 2038, 1714, 1741, 1501, 1741, 1577, 1475, 1397, 1663, 1585, 2259, 1579,
    1483, 1485,  936,  748,  936, 1716, 1024, 1024, 1382, 1466, 1214, 1466, 1389,  891, 1466, 1458,  702,  702, 1362,
     702, 2134, 1458, 1407, 1466, 1466, 1010, 1219,  979, 1458, 1335, 1892, 1321, 1335, 1192, 1458,  748, 1458, 1716};
constexpr std::array<unsigned short, 96> kSubstituteLatinAdvances = {
     651,  821, 1303, 1303, 1303, 1303,  690, 1024, 1024, 2048,  965, 1253, 1716,  739, 2048, 1024, 1024, 1716,  821,
     821, 1024, 1303, 1303,  651, 1024,  821,  965, 1253, 1985, 1985, 1985, 1087, 1401, 1401, 1401, 1401, 1401, 1401,
    1995, 1430, 1294, 1294, 1294, 1294,  604,  604,  604,  604, 1587, 1532, 1612, 1612, 1612, 1612, 1612, 1716, 1612,
    1499, 1499, 1499, 1499, 1251, 1239, 1290, 1255, 1255, 1255, 1255, 1255, 1255, 2011, 1126, 1260, 1260, 1260, 1260,
     569,  569,  569,  569, 1253, 1298, 1253, 1253, 1253, 1253, 1253, 1716, 1253, 1298, 1298, 1298, 1298, 1212, 1300,
    1212};
constexpr std::array<unsigned short, 96> kSubstituteBoldLatinAdvances = {
     713,  934, 1425, 1425, 1303, 1425,  748, 1024, 1024, 2048, 1155, 1323, 1716,  850, 2048, 1024, 1024, 1716,  897,
     897, 1024, 1507, 1303,  778, 1024,  897, 1155, 1323, 2120, 2120, 2120, 1188, 1585, 1585, 1585, 1585, 1585, 1585,
    2222, 1503, 1399, 1399, 1399, 1399,  762,  762,  762,  762, 1716, 1714, 1741, 1741, 1741, 1741, 1741, 1716, 1741,
    1663, 1663, 1663, 1663, 1483, 1511, 1473, 1382, 1382, 1382, 1382, 1382, 1382, 2146, 1214, 1389, 1389, 1389, 1389,
     702,  702,  702,  702, 1407, 1458, 1407, 1407, 1407, 1407, 1407, 1716, 1407, 1458, 1458, 1458, 1458, 1335, 1466,
    1335};
// Any other character is taken as wide as the widest a Western code page
// holds (the ligature OE), wider than a full-width ideograph's em.
constexpr int kSubstituteOther = 2191;
constexpr int kSubstituteBoldOther = 2390;

int SubstituteAdvance(QChar c, bool bold)
{
    const char16_t u = c.unicode();
    if (u >= 32 && u < 127)
        return (bold ? kSubstituteBoldAdvances : kSubstituteAdvances)[size_t(u - 32)];
    if (u >= 0xA0 && u <= 0xFF)
        return (bold ? kSubstituteBoldLatinAdvances : kSubstituteLatinAdvances)[size_t(u - 0xA0)];
    return bold ? kSubstituteBoldOther : kSubstituteOther;
}

// The lines a text takes in a column `width` characters wide, drawn in the
// substitute font: lines break at spaces, and a word wider than a line
// breaks where the line is full, as spreadsheet programs break it.
int WrappedLines(QStringView text, double width, bool bold = false)
{
    const long long room = std::llround(width * kSubstituteDigit);
    const int space = SubstituteAdvance(QLatin1Char(' '), bold);
    int lines = 1;
    long long used = 0;
    for (const QStringView word : text.tokenize(u' ', Qt::SkipEmptyParts)) {
        long long wide = 0;
        for (const QChar c : word)
            wide += SubstituteAdvance(c, bold);
        if (used > 0 && used + space + wide <= room) {
            used += space + wide;
            continue;
        }
        if (used > 0) {
            ++lines;
            used = 0;
        }
        if (wide <= room) {
            used = wide;
            continue;
        }
        for (const QChar c : word) {
            const int advance = SubstituteAdvance(c, bold);
            if (used > 0 && used + advance > room) {
                ++lines;
                used = 0;
            }
            used += advance;
        }
    }
    return lines;
}

// The height of a row of `lines` lines of text, in points: a spreadsheet
// program takes no row higher than 409 points.
double RowPoints(int lines)
{
    return std::min(15.0 * lines, 409.0);
}

// The pixels of a column `chars` characters wide in the default font (the
// file stores the width with its 5 pixels of padding, as (7n + 5) / 7).
double ColumnPixels(double chars)
{
    return std::floor(chars * 7 + 0.5) + 5;
}

// The pages a row crosses at a print scale (percent) on a page `page`
// pixels wide, the first `repeated` columns printed again on every page.
int PagesAcross(const std::vector<double>& pixels, size_t repeated, int scale, double page)
{
    const double room = page * 100 / scale;
    double fixed = 0;
    for (size_t c = 0; c < repeated && c < pixels.size(); ++c)
        fixed += pixels[c];
    int pages = 1;
    double used = fixed;
    for (size_t c = repeated; c < pixels.size(); ++c) {
        if (used + pixels[c] > room && used > fixed) {
            ++pages;
            used = fixed;
        }
        used += pixels[c];
    }
    return pages;
}

} // namespace

SheetPrint PlanSheetPrint(const std::vector<double>& pixels, size_t repeated, PaperSize paper)
{
    // Planned with the widest columns a program may draw, so that the
    // program's own fitting never goes below the readable scale.
    std::vector<double> widest;
    double total = 0;
    for (const double p : pixels) {
        widest.push_back(p * kSubstituteWidening);
        total += widest.back();
    }
    SheetPrint print;
    print.landscape = total > PrintableWidth(paper, false);
    print.pagesAcross = PagesAcross(widest, repeated, kLeastReadableScale, PrintableWidth(paper, print.landscape));
    return print;
}

namespace {

// The number an amount in `unit` says ("80kg", "80 kg", "(28.2)", "9.2"),
// or nothing when the text is no amount in that unit.
QStringView Amount(QStringView text, const QString& unit)
{
    QStringView t = text.trimmed();
    if (t.size() >= 2 && t.front() == u'(' && t.back() == u')')
        t = t.sliced(1, t.size() - 2).trimmed();
    if (!unit.isEmpty() && t.endsWith(unit, Qt::CaseInsensitive))
        t = t.chopped(unit.size()).trimmed();
    return NumberDecimals(t) >= 0 ? t : QStringView();
}

// A cell that says nothing: a column of them on every row is left out.
bool IsBlank(QStringView text)
{
    return text.isEmpty() || text == u"-";
}

// Column widths (characters, with their 2 of margin) narrowed so that the
// sheet prints one page across at the readable scale, where it can: the
// widest column that still has room gives a character at a time, none
// below its least width (`least`, without the margin). A block of the model
// sheet split over two pages is read on neither; its texts wrap instead.
void FitOnePageAcross(std::vector<double>& widths, const std::vector<double>& least, PaperSize paper)
{
    std::vector<double> pixels(widths.size());
    auto across = [&] {
        for (size_t c = 0; c < widths.size(); ++c)
            pixels[c] = ColumnPixels(widths[c]);
        return PlanSheetPrint(pixels, 0, paper).pagesAcross;
    };
    while (across() > 1) {
        size_t widest = widths.size();
        for (size_t c = 0; c < widths.size(); ++c)
            if (widths[c] - 1 >= least[c] + 2 && (widest == widths.size() || widths[c] >= widths[widest]))
                widest = c;
        if (widest == widths.size())
            return;
        widths[widest] -= 1;
    }
}

// The rows of one sheet, kept until the sheet is written, so that the
// columns no row fills can be left out.
class CSheetRows {
public:
    explicit CSheetRows(const Columns& columns) : m_columns(columns) {}

    void AddRow(const QStringList& context, const QList<QStringView>& fields)
    {
        if (m_rows.size() >= size_t(LXW_ROW_MAX) - 1)
            return;
        std::vector<QStringView>& row = m_rows.emplace_back();
        row.reserve(size_t(context.size() + fields.size()));
        for (const QString& text : context)
            row.push_back(Own(text));
        for (const QStringView field : fields)
            row.push_back(field);
        for (const auto& [column, unit] : m_amounts)
            if (size_t(column) < row.size())
                row[size_t(column)] = Amount(row[size_t(column)], unit);
        Mark(row);
    }

    void AddBlankRow()
    {
        if (m_rows.size() < size_t(LXW_ROW_MAX) - 1)
            m_rows.emplace_back();
    }

    void Write(lxw_workbook* wb, lxw_worksheet* ws, lxw_format* bold, std::vector<lxw_format*>* decimals,
               PaperSize paper) const
    {
        if (!m_columns.blockColumns.empty()) {
            WriteBlocks(wb, ws, bold, decimals, paper);
            return;
        }
        // Column c of the data goes to place[c] of the sheet; -1 leaves it
        // out. The leading columns come first, in their order.
        std::vector<int> place(m_used.size(), -1);
        int next = 0;
        int leading = 0;
        for (const int c : m_columns.leading)
            if (size_t(c) < m_used.size() && m_used[size_t(c)] && next < LXW_COL_MAX) {
                place[size_t(c)] = next++;
                ++leading;
            }
        for (size_t c = 0; c < m_used.size() && next < LXW_COL_MAX; ++c)
            if (m_used[c] && place[c] < 0)
                place[c] = next++;
        std::vector<double> widths(size_t(next), 0);
        auto widen = [&widths](int c, qsizetype length) {
            widths[size_t(c)] = std::max(widths[size_t(c)], double(length));
        };
        std::vector<int> order(size_t(next), -1); // the data column of each sheet column
        for (size_t c = 0; c < place.size(); ++c)
            if (place[c] >= 0)
                order[size_t(place[c])] = int(c);
        QStringList usedNames;
        for (const int c : order)
            usedNames << Name(c);
        // A long column name wraps in its cell rather than widening a column
        // of short numbers: the wide sheets print on fewer pages.
        std::vector<QString> names(static_cast<size_t>(next));
        for (size_t k = 0; k < order.size(); ++k) {
            const QString name = Unnumbered(Name(order[k]), usedNames);
            worksheet_write_string(ws, 0, lxw_col_t(k), name.toUtf8().constData(), bold);
            names[k] = name;
            for (const QString& word : name.split(QLatin1Char(' ')))
                widen(int(k), word.size());
        }
        worksheet_freeze_panes(ws, 1, 0);
        // A row printed over several pages says on each whose row it is:
        // the leading columns (what the row is) or else the first three.
        const bool wide = next > kWideSheetColumns;
        const int repeated = leading > 0 ? leading : kRepeatedColumns;
        if (wide)
            worksheet_repeat_columns(ws, 0, lxw_col_t(repeated - 1));
        // A column of codes is text on every row: "101" beside "051" would
        // otherwise stand as a number, aligned apart, its zeros lost to a
        // conversion. A sheet of items mixes unlike values in one column:
        // there each cell speaks for itself.
        std::vector<bool> codes(m_used.size(), false);
        for (size_t c = 0; c < codes.size(); ++c)
            codes[c] = IsCodeColumn(int(c)) || (!m_columns.itemRows && m_padded[c]);
        // A column of long texts (the notes) wraps them at a width of its
        // own rather than widen the sheet past a readable print, each row
        // as high as its text takes; the columns repeated on every page of
        // a wide sheet wrap theirs as the model sheet's first columns do.
        constexpr qsizetype kLongText = 48;
        std::vector<qsizetype> wrapAt(m_used.size(), 0);
        if (wide && leading > 0)
            for (const int c : m_columns.leading)
                if (size_t(c) < wrapAt.size())
                    wrapAt[size_t(c)] = kHeadChars;
        for (const std::vector<QStringView>& row : m_rows)
            for (size_t c = 0; c < row.size(); ++c)
                if (place[c] >= 0 && wrapAt[c] == 0 && row[c].size() > kLongText && NumberDecimals(row[c]) < 0)
                    wrapAt[c] = kLongText;
        lxw_format* wrapped = nullptr;
        if (std::any_of(wrapAt.begin(), wrapAt.end(), [](qsizetype w) { return w > 0; })) {
            wrapped = workbook_add_format(wb);
            format_set_text_wrap(wrapped);
        }
        // The widths first (columns holding numbers only name them
        // narrower), then the cells, each row as high as its most wrapped
        // text in the columns' final widths.
        std::vector<bool> numbers(size_t(next), true);
        for (const std::vector<QStringView>& row : m_rows)
            for (size_t c = 0; c < row.size(); ++c) {
                if (place[c] < 0 || row[c].isEmpty())
                    continue;
                if (codes[c] || wrapAt[c] > 0 || NumberDecimals(row[c]) < 0)
                    numbers[size_t(place[c])] = false;
                widen(place[c], wrapAt[c] > 0 ? std::min(row[c].size(), wrapAt[c]) : row[c].size());
            }
        for (size_t c = 0; c < names.size(); ++c)
            widen(int(c), std::min(names[c].size(), numbers[c] ? kWrappedNumbersNameWidth : kWrappedNameWidth));
        std::vector<double> columnWidths;
        std::vector<double> pixels;
        int nameLines = 1;
        for (size_t c = 0; c < widths.size(); ++c) {
            const double width = std::min(widths[c] + 2.0, 80.0);
            worksheet_set_column(ws, lxw_col_t(c), lxw_col_t(c), width, nullptr);
            columnWidths.push_back(width);
            pixels.push_back(ColumnPixels(width));
            nameLines = std::max(nameLines, WrappedLines(names[c], width, true));
        }
        if (nameLines > 1)
            worksheet_set_row(ws, 0, RowPoints(nameLines), bold);
        lxw_row_t r = 1;
        for (const std::vector<QStringView>& row : m_rows) {
            int rowLines = 1;
            for (size_t c = 0; c < row.size(); ++c) {
                if (place[c] < 0 || row[c].isEmpty())
                    continue;
                if (wrapAt[c] > 0) {
                    worksheet_write_string(ws, r, lxw_col_t(place[c]), row[c].toUtf8().constData(), wrapped);
                    rowLines = std::max(rowLines, WrappedLines(row[c], columnWidths[size_t(place[c])]));
                    continue;
                }
                WriteCell(wb, ws, r, lxw_col_t(place[c]), row[c], codes[c], decimals);
            }
            if (rowLines > 1)
                worksheet_set_row(ws, r, RowPoints(rowLines), nullptr);
            ++r;
        }
        // The sheet fits its page's width, or as few pages across as a
        // readable scale allows; the program printing it sets the scale by
        // its own font's widths.
        const SheetPrint print = PlanSheetPrint(pixels, wide ? size_t(repeated) : 0, paper);
        PrintNamed(ws, print.landscape, paper);
        worksheet_fit_to_pages(ws, uint16_t(print.pagesAcross), 0);
    }

    // The block layout (Columns::blockColumns): the block columns the rows
    // fill, then "Item" and "Value"; a line's first filled field on its
    // first row, each further one on a row of its own.
    void WriteBlocks(lxw_workbook* wb, lxw_worksheet* ws, lxw_format* bold, std::vector<lxw_format*>* decimals,
                     PaperSize paper) const
    {
        QStringList usedNames;
        for (size_t c = 0; c < m_used.size(); ++c)
            if (m_used[c])
                usedNames << Name(int(c));
        std::vector<int> heads;
        for (const int c : m_columns.blockColumns)
            if (size_t(c) < m_used.size() && m_used[size_t(c)])
                heads.push_back(c);
        std::vector<bool> isHead(m_used.size(), false);
        for (const int c : heads)
            isHead[size_t(c)] = true;
        const lxw_col_t item = lxw_col_t(heads.size()), value = item + 1;
        std::vector<double> widths(heads.size() + 2, 0);
        auto widen = [&widths](size_t c, qsizetype length) { widths[c] = std::max(widths[c], double(length)); };
        // The least width of each column: its longest word where its texts
        // wrap, else its longest cell.
        std::vector<double> least(widths.size(), 0);
        auto keep = [&least](size_t c, QStringView t, bool wraps, qsizetype most) {
            qsizetype length = t.size();
            if (wraps) {
                length = 0;
                for (const QStringView word : t.tokenize(u' ', Qt::SkipEmptyParts))
                    length = std::max(length, word.size());
            }
            least[c] = std::max(least[c], double(std::min(length, most)));
        };
        for (size_t h = 0; h < heads.size(); ++h) {
            const QString name = Unnumbered(Name(heads[h]), usedNames);
            worksheet_write_string(ws, 0, lxw_col_t(h), name.toUtf8().constData(), bold);
            for (const QString& word : name.split(QLatin1Char(' ')))
                widen(h, word.size());
            keep(h, name, true, 80);
        }
        // Long names and texts wrap in their cells: a few descriptions
        // would otherwise widen the whole sheet.
        lxw_format* wrapped = workbook_add_format(wb);
        format_set_text_wrap(wrapped);
        worksheet_write_string(ws, 0, item, "Item", bold);
        worksheet_write_string(ws, 0, value, "Value", bold);
        widen(item, 4);
        widen(value, 5);
        keep(item, u"Item", true, 80);
        keep(value, u"Value", true, 80);
        worksheet_freeze_panes(ws, 1, 0);
        constexpr qsizetype kItemChars = 22, kValueChars = 24;
        std::vector<std::string> names(m_used.size());
        for (size_t c = 0; c < m_used.size(); ++c)
            if (m_used[c] && !isHead[c])
                names[c] = Unnumbered(Name(int(c)), usedNames).toStdString();
        // Twice over the rows: the columns' widths first, then the cells,
        // each row as high as its most wrapped text (a spreadsheet program
        // keeps a stored row's height, and a wrapped text would cover the
        // row below).
        std::vector<double> columnWidths;
        auto lines = [&columnWidths](size_t c, QStringView text) { return WrappedLines(text, columnWidths[c]); };
        for (const bool writing : {false, true}) {
            lxw_row_t r = 1;
            int rowLines = 1;
            auto endRow = [&] {
                if (writing && rowLines > 1)
                    worksheet_set_row(ws, r, RowPoints(rowLines), nullptr);
                rowLines = 1;
            };
            auto text = [&](size_t column, QStringView t, const char* utf8) {
                if (writing) {
                    worksheet_write_string(ws, r, lxw_col_t(column), utf8, wrapped);
                    rowLines = std::max(rowLines, lines(column, t));
                }
            };
            for (const std::vector<QStringView>& row : m_rows) {
                if (r >= LXW_ROW_MAX)
                    break;
                for (size_t h = 0; h < heads.size(); ++h) {
                    const size_t c = size_t(heads[h]);
                    if (c >= row.size() || IsBlank(row[c]))
                        continue;
                    widen(h, std::min<qsizetype>(row[c].size(), kHeadChars));
                    const bool code = IsCodeColumn(int(c)) || m_padded[c];
                    if (!writing)
                        keep(h, row[c], !code && NumberDecimals(row[c]) < 0, kHeadChars);
                    if (code || NumberDecimals(row[c]) < 0)
                        text(h, row[c], row[c].toUtf8().constData());
                    else if (writing)
                        WriteCell(wb, ws, r, lxw_col_t(h), row[c], false, decimals);
                }
                bool first = true;
                for (size_t c = 0; c < row.size(); ++c) {
                    if (isHead[c] || !m_used[c] || IsBlank(row[c]))
                        continue;
                    if (!first) {
                        endRow();
                        if (++r >= LXW_ROW_MAX)
                            break;
                    }
                    first = false;
                    widen(item, std::min<qsizetype>(qsizetype(names[c].size()), kItemChars));
                    text(item, QString::fromStdString(names[c]), names[c].c_str());
                    widen(value, std::min<qsizetype>(row[c].size(), kValueChars));
                    const bool code = IsCodeColumn(int(c)) || IsZeroPaddedCode(row[c]);
                    if (!writing) {
                        keep(item, QString::fromStdString(names[c]), true, kItemChars);
                        keep(value, row[c], !code && NumberDecimals(row[c]) < 0, kValueChars);
                    }
                    if (code || NumberDecimals(row[c]) < 0)
                        text(value, row[c], row[c].toUtf8().constData());
                    else if (writing)
                        WriteCell(wb, ws, r, value, row[c], false, decimals);
                }
                endRow();
                ++r;
            }
            if (!writing) {
                for (const double w : widths)
                    columnWidths.push_back(std::min(w + 2.0, 80.0));
                FitOnePageAcross(columnWidths, least, paper);
            }
        }
        std::vector<double> pixels;
        int nameLines = 1;
        for (size_t c = 0; c < columnWidths.size(); ++c) {
            const double width = columnWidths[c];
            worksheet_set_column(ws, lxw_col_t(c), lxw_col_t(c), width, nullptr);
            pixels.push_back(ColumnPixels(width));
            if (c < heads.size())
                nameLines = std::max(nameLines, WrappedLines(Unnumbered(Name(heads[c]), usedNames), width, true));
        }
        if (nameLines > 1)
            worksheet_set_row(ws, 0, RowPoints(nameLines), bold);
        const SheetPrint print = PlanSheetPrint(pixels, 0, paper);
        PrintNamed(ws, print.landscape, paper);
        worksheet_fit_to_pages(ws, uint16_t(print.pagesAcross), 0);
    }

    bool HasData() const { return std::find(m_used.begin(), m_used.end(), true) != m_used.end(); }

    // A text a row shows in place of a field of the data file, kept as long
    // as the rows.
    QStringView Keep(const QString& text) { return Own(text); }

    // A column named with the unit its numbers are in.
    void SetUnit(int column, const QString& unit, bool amounts)
    {
        m_units[column] = unit;
        if (amounts)
            m_amounts[column] = unit;
    }

private:
    QString Name(int c) const
    {
        const auto unit = m_units.find(c);
        if (unit != m_units.end() && !unit->second.isEmpty())
            return QStringLiteral("%1 (%2)").arg(BaseName(c), unit->second);
        return BaseName(c);
    }
    bool IsCodeColumn(int c) const
    {
        if (c >= m_columns.names.size() && m_columns.moreAreCodes && !m_columns.more.isEmpty())
            return true;
        return IsCodeName(BaseName(c));
    }
    QString BaseName(int c) const
    {
        if (c < m_columns.names.size())
            return m_columns.names[c];
        if (!m_columns.more.isEmpty())
            return m_columns.more.arg(c - m_columns.names.size() + 1);
        return QStringLiteral("Column %1").arg(c + 1);
    }

    // "Address 1" is "Address" when no "Address 2" or further is written: a
    // number names one of several, never the place of a lone column.
    static QString Unnumbered(const QString& name, const QStringList& used)
    {
        QStringList words = name.split(QLatin1Char(' '));
        const qsizetype one = words.indexOf(QStringLiteral("1"));
        if (one < 0 || words.count(QStringLiteral("1")) != 1)
            return name;
        // "Module 1 current" beside "Module 2 model" keeps its number too:
        // the number says which module.
        const QString before = QStringList(words.mid(0, one)).join(QLatin1Char(' '));
        for (int n = 2; n <= 9; ++n) {
            words[one] = QString::number(n);
            if (used.contains(words.join(QLatin1Char(' '))))
                return name;
            const QString sibling = (before.isEmpty() ? QString() : before + QLatin1Char(' ')) + words[one] + QLatin1Char(' ');
            if (!before.isEmpty() && std::any_of(used.begin(), used.end(),
                                                 [&sibling](const QString& u) { return u.startsWith(sibling); }))
                return name;
        }
        words.removeAt(one);
        return words.join(QLatin1Char(' '));
    }

    void Mark(const std::vector<QStringView>& row)
    {
        if (row.size() > m_used.size()) {
            m_used.resize(row.size(), false);
            m_padded.resize(row.size(), false);
        }
        for (size_t c = 0; c < row.size(); ++c) {
            if (!m_used[c] && !IsBlank(row[c]))
                m_used[c] = true;
            if (!m_padded[c] && IsZeroPaddedCode(row[c]))
                m_padded[c] = true;
        }
    }

    // Context texts repeat row after row: each is kept once.
    QStringView Own(const QString& text)
    {
        if (m_owned.empty() || m_owned.back() != text)
            m_owned.push_back(text);
        return m_owned.back();
    }

    static void WriteCell(lxw_workbook* wb, lxw_worksheet* ws, lxw_row_t row, lxw_col_t c, QStringView text,
                          bool code, std::vector<lxw_format*>* decimals)
    {
        const int places = code ? -1 : NumberDecimals(text);
        if (places < 0) {
            worksheet_write_string(ws, row, c, text.toUtf8().constData(), nullptr);
            return;
        }
        // The value the file prints, shown with the decimals it prints.
        worksheet_write_number(ws, row, c, std::strtod(text.toLatin1().constData(), nullptr),
                               DecimalsFormat(wb, decimals, places));
    }

    // Shown with as many decimals as the file has: "9.00" stays 9.00.
    static lxw_format* DecimalsFormat(lxw_workbook* wb, std::vector<lxw_format*>* formats, int places)
    {
        if (places == 0)
            return nullptr;
        if (size_t(places) >= formats->size())
            formats->resize(size_t(places) + 1, nullptr);
        lxw_format*& f = (*formats)[size_t(places)];
        if (!f) {
            f = workbook_add_format(wb);
            format_set_num_format(f, ("0." + std::string(size_t(places), '0')).c_str());
        }
        return f;
    }

    const Columns& m_columns;
    std::vector<std::vector<QStringView>> m_rows;
    std::vector<bool> m_used;
    std::vector<bool> m_padded; // a code with leading zeros stands in the column
    std::deque<QString> m_owned;
    std::map<int, QString> m_units;
    std::map<int, QString> m_amounts; // columns of amounts in that unit
};

// The pictures carry 3780 dots a metre (96.01 a inch); the library sizes a
// picture by 96 / its density, so this scale shows it at its own pixels.
constexpr int kPictureDotsPerMeter = 3780;
constexpr double kPictureScale = kPictureDotsPerMeter * 0.0254 / 96;

// A picture lies this many pixels into its first cell.
constexpr int kPictureOffset = 2;
// A diagram is enlarged up to this scale to fill its page: its pixels,
// printed larger still, would show as steps.
constexpr int kMostEnlargedDiagram = 200;
// The least size, in points, at which a customer reads a diagram's texts on
// paper: a diagram whose texts print at least this large takes one page.
constexpr double kLeastTextPoints = 5.5;
using diagram_cut::CutSide;
using diagram_cut::kPartOverlap;
// The columns under a picture past the names' columns are this narrow (19
// pixels): a page ends at a column's edge, so the page holding a picture's
// right edge ends at most one such column past it, whatever the font.
constexpr double kPictureColumnChars = 2;
// A diagram's sheet prints with half an inch of margin all round: more of
// the page for the picture than the data sheets' margins leave.
constexpr double kDiagramMargin = 0.5;
// Rows above a whole picture (its names) and above a part (and its title).
constexpr int kRowsAboveWhole = 2;
constexpr int kRowsAbovePart = 3;

// The rows a picture `height` pixels high covers, from its first row.
lxw_row_t PictureRows(int height)
{
    return lxw_row_t((height + 2 * kPictureOffset + kRowPixels - 1) / kRowPixels);
}

// The room across a page that a picture `width` pixels wide takes at 100 %:
// its offset, and the column its right edge lies in, drawn in the widest
// font a spreadsheet program may substitute. The picture itself is sized in
// absolute units and keeps its size in any font.
double PictureAcross(int width)
{
    return kPictureOffset + width + ColumnPixels(kPictureColumnChars) * kSubstituteWidening;
}

struct DiagramPage {
    bool landscape;
    double width, height; // printable, in pixels of 96 an inch at 100 %
};

std::array<DiagramPage, 2> DiagramPages(PrintPaper paper)
{
    return {{{true, (paper.longSide - 2 * kDiagramMargin) * 96, (paper.shortSide - 2 * kDiagramMargin) * 96},
             {false, (paper.shortSide - 2 * kDiagramMargin) * 96, (paper.longSide - 2 * kDiagramMargin) * 96}}};
}

// The largest scale (a share of 1) at which a picture of w x h pixels fits
// the page under `rowsAbove` rows.
double FitDiagram(const DiagramPage& page, int w, int h, int rowsAbove)
{
    const double across = page.width / PictureAcross(w);
    const double down = page.height / (double(rowsAbove + int(PictureRows(h))) * kRowPixels);
    return std::min({across, down, kMostEnlargedDiagram / 100.0});
}

int Percent(double share)
{
    return std::clamp(int(std::floor(share * 100 + 1e-9)), 10, kMostEnlargedDiagram);
}

} // namespace

int ReadableDiagramScale(int textPixels)
{
    // A pixel is three quarters of a point at 96 an inch.
    const double percent = 100 * kLeastTextPoints / (0.75 * std::max(1, textPixels));
    return std::clamp(int(std::ceil(percent - 1e-9)), 10, 100);
}

QRect DiagramPrint::Part(int k) const
{
    if (across <= 1 && down <= 1)
        return QRect(QPoint(0, 0), picture);
    const int i = k % std::max(1, across), j = k / std::max(1, across);
    if (size_t(i) >= lefts.size() || size_t(j) >= tops.size())
        return {};
    return QRect(lefts[size_t(i)], tops[size_t(j)], piece.width(), piece.height()) & QRect(QPoint(0, 0), picture);
}

int DiagramPrint::ScaleWithNames(double namesPixels) const
{
    const double wide = namesPixels * kSubstituteWidening;
    if (wide <= 0 || pageWidth <= 0)
        return scale;
    return std::clamp(int(std::floor(100 * pageWidth / wide + 1e-9)), 10, scale);
}

DiagramPrint PlanDiagramPrint(QSize picture, const std::vector<QRect>& labels, int textPixels, PrintPaper paper)
{
    const int readable = ReadableDiagramScale(textPixels);
    const std::array<DiagramPage, 2> pages = DiagramPages(paper);
    DiagramPrint whole;
    whole.picture = picture;
    whole.piece = picture;
    whole.lefts = {0};
    whole.tops = {0};
    if (picture.isEmpty())
        return whole;
    // Whole on one page, the page turned as the picture fits it larger.
    double best = -1;
    for (const DiagramPage& page : pages) {
        const double f = FitDiagram(page, picture.width(), picture.height(), kRowsAboveWhole);
        if (f > best + 1e-9) {
            best = f;
            whole.landscape = page.landscape;
            whole.pageWidth = page.width;
        }
    }
    whole.scale = Percent(best);
    if (whole.scale >= readable)
        return whole;
    // Too small to read whole: parts a page holds at the readable scale, on
    // the pages that take fewest of them (of as many, the larger print),
    // each under the names and a row saying which part it is.
    std::vector<std::pair<int, int>> across, down;
    for (const QRect& r : labels) {
        across.emplace_back(r.left(), r.left() + r.width());
        down.emplace_back(r.top(), r.top() + r.height());
    }
    DiagramPrint cut;
    int fewest = 0;
    for (const DiagramPage& page : pages) {
        const double room = 100.0 / readable;
        const int w = int(std::floor(page.width * room - PictureAcross(0)));
        const int h = int((page.height * room) / kRowPixels - kRowsAbovePart) * kRowPixels - 2 * kPictureOffset;
        if (w <= kPartOverlap + 1 || h <= kPartOverlap + 1)
            continue;
        auto [lefts, pieceWidth] = CutSide(picture.width(), w, across);
        auto [tops, pieceHeight] = CutSide(picture.height(), h, down);
        const int parts = int(lefts.size() * tops.size());
        const int scale = std::max(readable, Percent(FitDiagram(page, pieceWidth, pieceHeight, kRowsAbovePart)));
        if (fewest > 0 && (parts > fewest || (parts == fewest && scale <= cut.scale)))
            continue;
        fewest = parts;
        cut.landscape = page.landscape;
        cut.pageWidth = page.width;
        cut.across = int(lefts.size());
        cut.down = int(tops.size());
        cut.lefts = std::move(lefts);
        cut.tops = std::move(tops);
        cut.piece = QSize(pieceWidth, pieceHeight);
        cut.scale = scale;
    }
    cut.picture = picture;
    return fewest > 1 ? cut : whole;
}

namespace {

// A system's diagram and the rows it stands under.
struct DiagramEntry {
    QString central;
    QString system;
    QString path;
};

class CWorkbook {
public:
    CWorkbook(const QString& path, PaperSize paper) : m_path(path), m_paper(paper)
    {
        lxw_workbook_options options{};
        m_wb = workbook_new_opt(QFile::encodeName(path).constData(), &options);
        if (m_wb) {
            m_bold = workbook_add_format(m_wb);
            format_set_bold(m_bold);
            format_set_text_wrap(m_bold);
            format_set_align(m_bold, LXW_ALIGN_VERTICAL_TOP);
        }
    }
    ~CWorkbook()
    {
        // A workbook given up half-way (a cancel) writes nothing.
        if (m_wb)
            lxw_workbook_free(m_wb);
    }
    CWorkbook(const CWorkbook&) = delete;
    CWorkbook& operator=(const CWorkbook&) = delete;
    bool IsOpen() const { return m_wb != nullptr; }

    // The rows of that sheet, the sheet added on first use in the order met.
    CSheetRows& Sheet(const QString& name)
    {
        const auto it = m_sheets.find(name);
        if (it != m_sheets.end())
            return *it->second;
        static const Columns none;
        const auto known = SheetColumns().find(name);
        const Columns& columns = known != SheetColumns().end() ? known->second : none;
        auto rows = std::make_unique<CSheetRows>(columns);
        CSheetRows& r = *rows;
        m_order.emplace_back(name, rows.get());
        m_sheets.emplace(name, std::move(rows));
        return r;
    }

    void AddDiagram(const QString& central, const QString& system, QStringView path)
    {
        if (!path.isEmpty())
            m_diagrams.push_back({central, system, path.toString()});
    }

    // Writes the sheets, the diagrams after the system sheet, stepping the
    // progress once per sheet and per diagram.
    bool Close(WorkbookPictures* pictures, CQuorProgress& progress, int& done)
    {
        for (const auto& [name, rows] : m_order) {
            // A section without a single filled cell gives no sheet.
            if (!rows->HasData())
                continue;
            lxw_worksheet* ws = workbook_add_worksheet(m_wb, SheetName(name).toUtf8().constData());
            rows->Write(m_wb, ws, m_bold, &m_decimals, m_paper);
            progress.Step(++done);
            if (name == u"system" && !m_diagrams.empty())
                WriteDiagrams(pictures, progress, done);
        }
        if (m_used.isEmpty())
            worksheet_set_paper(workbook_add_worksheet(m_wb, nullptr), PaperCode(m_paper));
        // The last Cancel before the library packs the file.
        progress.Step(++done);
        errno = 0;
        const bool ok = workbook_close(m_wb) == LXW_NO_ERROR;
        m_wb = nullptr;
        // The system's reason, taken where the library stopped: what runs
        // after it (the progress box closing) may set errno again.
        if (!ok)
            if (const int cause = export_file::WriterCause(m_path, errno))
                throw CFileException(cause, m_path);
        return ok;
    }

    int StepCount() const { return int(m_order.size() + m_diagrams.size()); }

private:
    // Each system's diagram on a sheet of its own under the rows naming it,
    // at the diagram's own pixels, printed at its own scale and orientation
    // (PlanDiagramPrint): whole on one page, or in parts, each on a page
    // of its own, left to right and then down.
    void WriteDiagrams(WorkbookPictures* pictures, CQuorProgress& progress, int& done)
    {
        const Columns& columns = SheetColumns().at(QStringLiteral("diagram"));
        // A column no system fills (control systems without names) is left out.
        const bool named = std::any_of(m_diagrams.begin(), m_diagrams.end(),
                                       [](const DiagramEntry& d) { return !d.central.isEmpty(); });
        const lxw_col_t systemColumn = named ? 1 : 0;
        const int textPixels = CGraphicsContext::DiagramFont(kFontNormal).pixelSize();
        // The library keeps a copy of each picture it is given: a picture's
        // bytes go once the last diagram naming it is placed, not when the
        // workbook closes (all of them twice over, tens of megabytes).
        std::map<QString, int> uses;
        for (const DiagramEntry& d : m_diagrams)
            ++uses[d.path];
        for (const DiagramEntry& d : m_diagrams) {
            WorkbookPicture* picture = nullptr;
            bool given = false;
            WorkbookPicture read;
            if (pictures) {
                const auto it = pictures->find(d.path);
                if (it != pictures->end()) {
                    picture = &it->second;
                    given = true;
                }
            }
            if (!picture) {
                // Not drawn by this export: its texts are not known.
                read = MakeWorkbookPicture(QImage(d.path), {}, textPixels);
                picture = &read;
            }
            const QString wanted = QStringLiteral("diagram");
            lxw_worksheet* ws = workbook_add_worksheet(
                m_wb, SheetName(d.system.isEmpty() ? wanted : wanted + QLatin1Char(' ') + d.system).toUtf8().constData());
            if (named)
                worksheet_write_string(ws, 0, 0, columns.names[0].toUtf8().constData(), m_bold);
            worksheet_write_string(ws, 0, systemColumn, columns.names[1].toUtf8().constData(), m_bold);
            if (named)
                worksheet_write_string(ws, 1, 0, d.central.toUtf8().constData(), nullptr);
            worksheet_write_string(ws, 1, systemColumn, d.system.toUtf8().constData(), nullptr);
            worksheet_freeze_panes(ws, 2, 0);

            std::vector<double> widths;
            if (named)
                widths.push_back(std::min(std::max<double>(columns.names[0].size(), d.central.size()) + 2, 80.0));
            widths.push_back(std::min(std::max<double>(columns.names[1].size(), d.system.size()) + 2, 80.0));
            double namesPixels = 0;
            for (size_t c = 0; c < widths.size(); ++c) {
                worksheet_set_column(ws, lxw_col_t(c), lxw_col_t(c), widths[c], nullptr);
                namesPixels += ColumnPixels(widths[c]);
            }
            const DiagramPrint& plan = picture->print;
            // Narrow columns of given widths under the rest of the picture:
            // a page ends at a column's edge, and a column of no given width
            // is as wide as each spreadsheet program likes.
            const double reach = kPictureOffset + plan.piece.width() - namesPixels;
            const int narrow = std::max(0, int(std::ceil(reach / ColumnPixels(kPictureColumnChars)))) + 1;
            worksheet_set_column(ws, lxw_col_t(widths.size()), lxw_col_t(widths.size() + size_t(narrow) - 1),
                                 kPictureColumnChars, nullptr);
            if (plan.landscape)
                worksheet_set_landscape(ws);
            else
                worksheet_set_portrait(ws);
            worksheet_set_paper(ws, PaperCode(m_paper));
            worksheet_repeat_rows(ws, 0, 1);
            worksheet_set_margins(ws, kDiagramMargin, kDiagramMargin, kDiagramMargin, kDiagramMargin);
            worksheet_set_print_scale(ws, uint16_t(plan.ScaleWithNames(namesPixels)));

            lxw_row_t row = 2;
            std::vector<lxw_row_t> breaks;
            const int parts = int(picture->parts.size());
            for (int k = 0; k < parts && row < LXW_ROW_MAX; ++k) {
                const WorkbookPicture::Part& shown = picture->parts[size_t(k)];
                if (parts > 1) {
                    if (k > 0 && breaks.size() < kMostPageBreaks)
                        breaks.push_back(row);
                    const QString label = QStringLiteral("Part %1 of %2 (row %3, column %4)")
                                              .arg(k + 1)
                                              .arg(parts)
                                              .arg(k / plan.across + 1)
                                              .arg(k % plan.across + 1);
                    worksheet_write_string(ws, row, 0, label.toUtf8().constData(), nullptr);
                    ++row;
                }
                if (shown.png.isEmpty() || row >= LXW_ROW_MAX)
                    continue;
                lxw_image_options options{};
                options.x_offset = kPictureOffset;
                options.y_offset = kPictureOffset;
                options.x_scale = kPictureScale;
                options.y_scale = kPictureScale;
                options.object_position = LXW_OBJECT_MOVE_DONT_SIZE;
                if (worksheet_insert_image_buffer_opt(ws, row, 0, reinterpret_cast<const unsigned char*>(shown.png.constData()),
                                                      size_t(shown.png.size()), &options) == LXW_NO_ERROR)
                    row += PictureRows(shown.height);
            }
            if (!breaks.empty()) {
                breaks.push_back(0);
                worksheet_set_h_pagebreaks(ws, breaks.data());
            }
            // Taken out, not left empty: a later workbook reads the file.
            if (--uses[d.path] == 0 && given)
                pictures->erase(d.path);
            progress.Step(++done);
        }
    }

    static constexpr size_t kMostPageBreaks = 1023;

    // Sheet names: at most 31 characters, none of []:*?/\ and unique.
    QString SheetName(const QString& wanted)
    {
        QString base;
        for (const QChar ch : wanted)
            if (!QStringLiteral("[]:*?/\\").contains(ch))
                base += ch;
        if (base.isEmpty())
            base = QStringLiteral("data");
        base = base.left(31);
        QString name = base;
        for (int n = 2; m_used.contains(name.toCaseFolded()); ++n) {
            const QString suffix = QString::asprintf("~%d", n);
            name = base.left(31 - suffix.size()) + suffix;
        }
        m_used << name.toCaseFolded();
        return name;
    }

    QString m_path;
    PaperSize m_paper;
    lxw_workbook* m_wb = nullptr;
    lxw_format* m_bold = nullptr;
    std::vector<lxw_format*> m_decimals;
    std::map<QString, std::unique_ptr<CSheetRows>> m_sheets;
    std::vector<std::pair<QString, CSheetRows*>> m_order;
    std::vector<DiagramEntry> m_diagrams;
    QSet<QString> m_used;
};

// --- lines ---

QList<QStringView> SplitTabs(QStringView line)
{
    return line.split(u'\t');
}

// The fields of a comma-separated line: a field that opens with a quote
// runs to the quote before the next comma (or the line end) and loses its
// quotes, so a comma inside a quoted text stays in it.
QList<QStringView> SplitCommas(QStringView line)
{
    QList<QStringView> fields;
    qsizetype i = 0;
    const qsizetype n = line.size();
    while (true) {
        if (i < n && line[i] == u'"') {
            qsizetype end = i + 1;
            while (true) {
                const qsizetype q = line.indexOf(u'"', end);
                if (q < 0) {
                    end = -1;
                    break;
                }
                if (q + 1 == n || line[q + 1] == u',') {
                    end = q;
                    break;
                }
                end = q + 1;
            }
            if (end >= 0) {
                fields << line.sliced(i + 1, end - i - 1);
                i = end + 1;
                if (i >= n)
                    break;
                ++i; // the comma
                continue;
            }
        }
        const qsizetype comma = line.indexOf(u',', i);
        if (comma < 0) {
            fields << line.sliced(i);
            break;
        }
        fields << line.sliced(i, comma - i);
        i = comma + 1;
    }
    return fields;
}

// "<name>" or "</name>" as the first field of a line: the name and whether
// it closes.
bool ParseTag(QStringView field, QStringView* name, bool* closing)
{
    if (field.size() < 3 || field.front() != u'<' || field.back() != u'>')
        return false;
    *closing = field[1] == u'/';
    *name = field.sliced(*closing ? 2 : 1, field.size() - (*closing ? 3 : 2));
    return !name->isEmpty();
}

QList<QStringView> Lines(const QString& text)
{
    QList<QStringView> lines = QStringView(text).split(u'\n');
    if (!lines.isEmpty() && lines.back().isEmpty())
        lines.removeLast();
    for (QStringView& line : lines)
        if (line.endsWith(u'\r'))
            line.chop(1);
    return lines;
}

// The sectioned files: temp.csv and temp2.csv.
// The flags and codes of a model line in words, or no cell where nothing
// applies: `row` holds the line's fields from its second on.
void WordModelCodes(CSheetRows& sheet, const QList<QStringView>& fields, QList<QStringView>& row)
{
    auto field = [&row](int n) -> QStringView& { return row[n - 2]; };
    if (row.size() < 122 - 1)
        return;
    static const QString yes = QStringLiteral("Yes"), no = QStringLiteral("No");
    // Interlocked with a group: a ventilation unit's alone.
    if (fields.front() == u"LC")
        field(118) = field(118) == u"1" ? QStringView(yes) : field(118) == u"0" ? QStringView(no) : field(118);
    // A special unit is one of a kind; the others say nothing.
    field(120) = field(120) == u"1" ? QStringView(yes) : field(120) == u"0" ? QStringView() : field(120);
    // A circulating fluid is chosen for an outdoor unit of a water-cooled
    // system only, the one kind of line with inlet water temperatures.
    bool ok = false;
    const int fluid = field(121).toInt(&ok);
    if (fields.front() == u"OC" && !IsBlank(field(32)) && ok && fluid >= 0 && size_t(fluid) < kFluidWords.size())
        field(121) = sheet.Keep(QString::fromLatin1(kFluidWords[size_t(fluid)]));
    else if (field(121) == u"0" || fields.front() != u"OC")
        field(121) = QStringView();
    // A model category 0 is none.
    if (field(122) == u"0")
        field(122) = QStringView();
    // The four documents: the number says which kind of document the group
    // is, as its column's name does; a group numbered 0 names none.
    for (int group = 106; group <= 115; group += 3) {
        if (field(group) == u"0")
            field(group + 1) = field(group + 2) = QStringView();
        field(group) = QStringView();
    }
    // An outdoor unit's quantity counts its modules (a combined unit of two
    // has addresses 051 and 052): one unit of so many modules.
    while (row.size() < 125 - 1)
        row.append(QStringView());
    static const QString one = QStringLiteral("1");
    QStringView modules;
    if (fields.front() == u"OC" && !IsBlank(field(54))) {
        modules = field(54);
        field(54) = one;
    }
    row.append(modules);
}

// A control-configuration mark in words: the controller the header row at
// that place names.
QString ControllerText(const QStringList& header, qsizetype place)
{
    const QString text = header.value(place);
    return text.isEmpty() ? QStringLiteral("Yes") : text;
}

// A header row as a mark names it: the model, and the address where it has one.
QString ControllerName(const QList<QStringView>& fields)
{
    const QStringView model = fields.value(0);
    const QStringView address = fields.value(1);
    if (model.isEmpty())
        return {};
    if (IsBlank(address))
        return model.toString();
    return QStringLiteral("%1, address %2").arg(model, address);
}

void LayOutSections(CWorkbook& book, const QList<QStringView>& lines, bool commas, CQuorProgress& progress,
                    int& done, const WorkbookUnitRows* unitRows, const LoadFileUnits* loadUnits = nullptr)
{
    // The control-configuration blocks come before the system data but
    // follow the same control systems in the same order: their names are
    // read first.
    QStringList centralNames;
    qsizetype indoorRows = 0;
    bool inIndoor = false;
    for (const QStringView line : lines) {
        if (line.startsWith(u"<central>\t"))
            centralNames << line.sliced(10).toString();
        else if (line.startsWith(u"<indoor>"))
            inIndoor = true;
        else if (line.startsWith(u"</indoor>"))
            inIndoor = false;
        else if (inIndoor)
            ++indoorRows;
    }
    // The rows' groups and models, when they are those of this file.
    if (unitRows && qsizetype(unitRows->size()) != indoorRows)
        unitRows = nullptr;
    qsizetype indoorRow = 0;
    QString lastGroup;

    // The names of the units the model lines list, by control system and
    // first address: an interlock row names its units by their addresses.
    QHash<QString, QString> unitsAt;
    // The controllers of the control-configuration block, by their place;
    // an expansion controller listed by an earlier block leaves its rows
    // blank and keeps the earlier names.
    QStringList controllers;
    QStringList expansion;
    int controllerCount = 0;
    // The units of each unit field, in words, from the common section.
    std::vector<QString> unitWords(UnitLine().size());
    // A file without a unit line is in the units it was written in.
    if (loadUnits) {
        unitWords[kCapacity] = CodeWord(QString::number(loadUnits->capacity), UnitLine()[kCapacity].words);
        unitWords[kTemperature] = CodeWord(QString::number(loadUnits->fahrenheit ? 2 : 1),
                                           UnitLine()[kTemperature].words);
    }
    // The marks met, each with the sheets it was met on, in the order met.
    std::vector<std::pair<QString, QString>> marks;
    bool dvNamed = false;

    // The model of each unit reference, so that a control-configuration row
    // says which unit it is: within its control system, else anywhere.
    QHash<QString, QStringView> models;
    QHash<QStringView, QStringView> anyModels;
    // The system and address of each unit reference within its control
    // system: a row of the control configuration says which unit it is.
    QHash<QString, std::pair<QStringView, QStringView>> placeOf;
    // A group's remote controllers, which the data file names on its first
    // row only: every unit of the group has them.
    QList<QStringView> groupControllers;

    std::vector<QString> open;
    QString central;      // control system of the rows
    QString system;       // refrigerant system of the rows
    int headerBlocks = 0; // control-configuration blocks met
    int headerRow = 0;    // controller rows met in the block
    int indoorGroup = 0;  // groups met in the indoor block
    int indoorUnit = 0;   // units of the group met
    int commonLine = 0;
    const QString blank;
    // A sheet's columns named with the units the common section chose.
    auto unitsOf = [&book, &unitWords](const QString& name) {
        CSheetRows& sheet = book.Sheet(name);
        const auto columns = UnitColumns().find(name);
        if (columns == UnitColumns().end())
            return;
        for (const UnitColumn& c : columns->second)
            sheet.SetUnit(c.column, c.field < 0 ? QString::fromUtf8(c.fixed) : unitWords[size_t(c.field)], c.amounts);
    };
    for (const QStringView line : lines) {
        progress.Step(++done);
        const QList<QStringView> fields = commas ? SplitCommas(line) : SplitTabs(line);
        QStringView tag;
        bool closing = false;
        if (ParseTag(fields.front(), &tag, &closing)) {
            const QString name = tag.toString();
            if (closing) {
                // The JACE items of a LAN take a place each and have one row,
                // the first of their places.
                const qsizetype jace = controllers.indexOf(LoadQuorString(kStrJaceModel));
                if (name == u"header" && jace >= 0)
                    while (controllers.size() < controllerCount)
                        controllers.insert(jace + 1, controllers[jace]);
                const auto it = std::find(open.rbegin(), open.rend(), name);
                if (it != open.rend())
                    open.erase(std::next(it).base(), open.end());
                continue;
            }
            const QList<QStringView> data = fields.mid(1);
            if (name == u"projectname") { // "<projectname>,name,</projectname>" on one line
                central = data.isEmpty() ? QString() : data.front().toString();
                continue;
            }
            open.push_back(name);
            if (name == u"central") {
                central = data.isEmpty() ? QString() : data.front().toString();
            } else if (name == u"header") {
                central = centralNames.value(headerBlocks++);
                headerRow = 0;
                controllers.clear();
                controllerCount = data.isEmpty() ? 0 : data.front().toInt();
                book.Sheet(name);
            } else if (name == u"indoor") {
                indoorGroup = 0;
                indoorUnit = 0;
                book.Sheet(name);
            } else if (name == u"piping" || name == u"pipingwater" ||
                       name == u"pipingsummary" || name == u"pipingsummarywater" || name == u"interlock" ||
                       name == u"dido" || name == u"common" || name == u"model" || name == u"hub" ||
                       name == u"power" || name == u"trans" || name == u"room") {
                unitsOf(name);
            } else if (name == u"system") {
                unitsOf(name);
                system = data.isEmpty() ? QString() : data.front().toString();
                // The picture goes to the diagram sheet; its path names a
                // folder of the program and stays out of the rows.
                QList<QStringView> row = data;
                if (row.size() > 1) {
                    book.AddDiagram(central, system, row[1]);
                    row.removeAt(1);
                }
                book.Sheet(name).AddRow({central}, row);
            }
            continue;
        }
        QString leaf = open.empty() ? QStringLiteral("data") : open.back();
        // A control system's block names the rows of the section around it.
        if (leaf == u"central" && open.size() > 1)
            leaf = open[open.size() - 2];
        CSheetRows& sheet = book.Sheet(leaf);
        // The footnote marks met: the notes sheet says what they mean where
        // they stand.
        if (line.contains(u" *"))
            for (const QString& mark : kMarks)
                if (line.contains(QString(QLatin1Char(' ') + mark))) {
                    const std::pair<QString, QString> met{mark, leaf};
                    if (std::find(marks.begin(), marks.end(), met) == marks.end())
                        marks.push_back(met);
                }
        if (!dvNamed && (fields.front() == u"DV" || line.contains(kDvWord)))
            dvNamed = true;
        if (leaf == u"common") {
            const int at = commonLine++;
            if (at == kCommonUnitsLine) {
                for (qsizetype u = 0; u < fields.size() && size_t(u) < UnitLine().size(); ++u)
                    sheet.AddRow({QString::fromUtf8(UnitLine()[size_t(u)].item),
                                  CodeWord(fields[u], UnitLine()[size_t(u)].words)},
                                 {});
                for (qsizetype u = 0; u < fields.size() && size_t(u) < unitWords.size(); ++u)
                    unitWords[size_t(u)] = CodeWord(fields[u], UnitLine()[size_t(u)].words);
            } else if (at == kCommonDataFolderLine) {
                // A folder of this machine: nothing the reader of the workbook needs.
            } else if (at == kCommonProductFeatureLine) {
                sheet.AddRow({CommonItems().value(at), CodeWord(fields.front(), {"Per control system",
                                                                                 "Without duplicates"})},
                             {});
            } else if (at == kCommonNorthAmericaLine) {
                sheet.AddRow({CommonItems().value(at), fields.front() == u"1" ? QStringLiteral("Yes") : QStringLiteral("No")},
                             {});
            } else if (!IsBlank(fields.front()) && fields.front() != u"//") {
                sheet.AddRow({CommonItems().value(at)}, fields);
            }
        } else if (leaf == u"model") {
            // Unit lines name their reference in field 5 and their model in field 2.
            if (fields.size() > 5 && !fields[4].isEmpty() && fields.front() == u"IC")
                placeOf.insert(central + QChar(u'\t') + fields[4].toString(), {fields[2], fields[5]});
            if (fields.size() > 4 && !fields[4].isEmpty()) {
                models.insert(central + QChar(u'\t') + fields[4].toString(), fields[1]);
                if (!anyModels.contains(fields[4]))
                    anyModels.insert(fields[4], fields[1]);
            }
            if (fields.front() == u"IC" && fields.size() > 5 && !fields[5].isEmpty()) {
                const QString named = !fields[4].isEmpty() ? fields[4].toString() : fields[1].toString();
                unitsAt.insert(central + QChar(u'\t') + fields[5].toString(), named);
            }
            QList<QStringView> row = fields.mid(1);
            WordModelCodes(sheet, fields, row);
            sheet.AddRow({central, KindWord(fields.front(), fields.value(3))}, row);
        } else if (leaf == u"header") {
            // An expansion controller an earlier block listed: its rows are blank.
            ++headerRow;
            QString named = ControllerName(fields);
            if (named.isEmpty() && headerRow <= expansion.size())
                named = expansion[headerRow - 1];
            controllers << named;
            if (headerRow <= 2 && !named.isEmpty() && fields.value(1) == u"000") {
                if (headerRow == 1)
                    expansion.clear();
                expansion << named;
            }
            sheet.AddRow({central}, fields);
        } else if (leaf == u"indoor") {
            QList<QStringView> row = fields;
            QStringView model = models.value(central + QChar(u'\t') + fields.front().toString());
            if (model.isNull())
                model = anyModels.value(fields.front());
            const WorkbookUnitRow* known = unitRows ? &(*unitRows)[size_t(indoorRow)] : nullptr;
            ++indoorRow;
            if (known && !known->model.isEmpty())
                model = sheet.Keep(known->model);
            row.insert(1, model);
            // Each group's rows carry its label and each unit's its number
            // within the group, so rows without a reference still say which
            // unit they are. Without the rows' groups, a group begins at a
            // row naming remote controllers and is numbered by its place.
            if (known) {
                if (indoorGroup == 0 || known->group != lastGroup) {
                    indoorUnit = 0;
                    ++indoorGroup;
                }
                lastGroup = known->group;
            } else if (indoorGroup == 0 || (fields.size() > 1 && !fields[1].isEmpty())) {
                ++indoorGroup;
                indoorUnit = 0;
            }
            // The remote-controller fields follow the reference and the model.
            constexpr qsizetype kFirstController = 2, kControllerFields = 4;
            if (indoorUnit == 0)
                groupControllers = row.mid(kFirstController, kControllerFields);
            else if (std::all_of(row.begin() + std::min(row.size(), kFirstController),
                                 row.begin() + std::min(row.size(), kFirstController + kControllerFields),
                                 [](QStringView f) { return f.isEmpty(); }))
                for (qsizetype f = 0; f < groupControllers.size() && kFirstController + f < row.size(); ++f)
                    row[kFirstController + f] = groupControllers[f];
            // A mark names the controller that serves the group: the marks
            // follow the reference, the model and the four remote-controller
            // fields.
            constexpr qsizetype kFirstMark = 6;
            for (qsizetype f = kFirstMark; f < row.size(); ++f)
                if (row[f] == u"v")
                    row[f] = sheet.Keep(ControllerText(controllers, f - kFirstMark));
            const QString group = known ? known->group : QString::number(indoorGroup);
            QString unitSystem, unitAddress;
            if (known && (!known->system.isEmpty() || !known->address.isEmpty())) {
                unitSystem = known->system;
                unitAddress = known->address;
            } else if (const auto place = placeOf.constFind(central + QChar(u'\t') + fields.front().toString());
                       !fields.front().isEmpty() && place != placeOf.constEnd()) {
                unitSystem = place->first.toString();
                unitAddress = place->second.toString();
            }
            sheet.AddRow({central, group, QString::number(++indoorUnit), unitSystem, unitAddress}, row);
        } else if (leaf == u"interlock") {
            // The interlocked units by name, their address beside it.
            QList<QStringView> row = fields;
            for (qsizetype f = 2; f < row.size(); ++f) {
                if (row[f].isEmpty())
                    continue;
                const auto unit = unitsAt.constFind(central + QChar(u'\t') + row[f].toString());
                if (unit != unitsAt.constEnd())
                    row[f] = sheet.Keep(QStringLiteral("%1 (address %2)").arg(*unit, row[f]));
            }
            sheet.AddRow({central}, row);
        } else if (leaf == u"dido" || leaf == u"room") {
            sheet.AddRow({central}, fields);
        } else if (leaf.startsWith(u"piping")) {
            sheet.AddRow({central, system}, fields);
        } else if (leaf == u"power" || leaf == u"trans") {
            // The wiring line's own fields, then what uses it in one cell.
            const qsizetype own = leaf == u"power" ? 2 : 4;
            QStringList row;
            for (qsizetype f = 0; f < own; ++f)
                row << fields.value(f).toString();
            QStringList users;
            for (qsizetype f = own; f < fields.size(); ++f)
                if (!IsBlank(fields[f]))
                    users << fields[f].toString();
            row << users.join(QStringLiteral(", "));
            sheet.AddRow(row, {});
        } else {
            sheet.AddRow({}, fields);
        }
    }
    if (!marks.empty() || dvNamed) {
        CSheetRows& notes = book.Sheet(QStringLiteral("notes"));
        std::stable_sort(marks.begin(), marks.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        QSet<const MarkNote*> written;
        for (const auto& [mark, sheet] : marks) {
            const MarkNote* n = NoteOf(mark, sheet);
            if (n && !written.contains(n)) {
                written.insert(n);
                notes.AddRow({mark, QString::fromLatin1(n->setOn), QString::fromLatin1(n->note)}, {});
            }
        }
        if (dvNamed)
            notes.AddRow({kDvWord, QStringLiteral("Kinds, descriptions and pipe runs"), kDvNote}, {});
    }
}

} // namespace

namespace {

// The pixels of `part` as a copy of them would show them, without the copy
// where the image holds them all: an image over the image's own memory,
// valid while the image is.
QImage PartOf(const QImage& image, const QRect& part)
{
    if (!image.rect().contains(part) || image.depth() % 8 != 0)
        return image.copy(part);
    QImage view(image.constScanLine(part.top()) + part.left() * qsizetype(image.depth() / 8), part.width(),
                part.height(), image.bytesPerLine(), image.format());
    if (view.isNull())
        return image.copy(part);
    view.setDotsPerMeterX(image.dotsPerMeterX());
    view.setDotsPerMeterY(image.dotsPerMeterY());
    view.setOffset(image.offset());
    if (image.colorSpace().isValid())
        view.setColorSpace(image.colorSpace());
    for (const QString& key : image.textKeys())
        view.setText(key, image.text(key));
    return view;
}

} // namespace

WorkbookPicture MakeWorkbookPicture(const QImage& diagram, const std::vector<QRect>& labels, int textPixels,
                                    PrintPaper paper)
{
    WorkbookPicture picture;
    if (diagram.isNull())
        return picture;
    const QImage image = diagram.format() == QImage::Format_RGB888 || diagram.format() == QImage::Format_RGB32
                             ? diagram
                             : diagram.convertToFormat(QImage::Format_RGB32);
    // The drawn part: the box round every pixel that is not white.
    const int w = image.width(), h = image.height();
    const bool packed = image.format() == QImage::Format_RGB888;
    int left = w, right = -1, top = h, bottom = -1;
    for (int y = 0; y < h; ++y) {
        const uchar* line = image.constScanLine(y);
        int first = -1, last = -1;
        if (packed) {
            for (int x = 0; x < w; ++x)
                if ((line[3 * x] & line[3 * x + 1] & line[3 * x + 2]) != 0xff) {
                    first = x;
                    break;
                }
            if (first >= 0)
                for (int x = w - 1; x >= first; --x)
                    if ((line[3 * x] & line[3 * x + 1] & line[3 * x + 2]) != 0xff) {
                        last = x;
                        break;
                    }
        } else {
            const auto* px = reinterpret_cast<const QRgb*>(line);
            for (int x = 0; x < w; ++x)
                if ((px[x] & 0xffffff) != 0xffffff) {
                    first = x;
                    break;
                }
            if (first >= 0)
                for (int x = w - 1; x >= first; --x)
                    if ((px[x] & 0xffffff) != 0xffffff) {
                        last = x;
                        break;
                    }
        }
        if (first < 0)
            continue;
        left = std::min(left, first);
        right = std::max(right, last);
        top = std::min(top, y);
        bottom = y;
    }
    if (right < 0)
        return picture;
    constexpr int kMargin = 4;
    const QRect drawn = QRect(QPoint(left, top), QPoint(right, bottom)).adjusted(-kMargin, -kMargin, kMargin, kMargin) &
                        image.rect();
    // The texts where the drawn part has them, as much of each as it holds.
    std::vector<QRect> texts;
    texts.reserve(labels.size());
    for (const QRect& r : labels)
        if (const QRect in = r & drawn; !in.isEmpty())
            texts.push_back(in.translated(-drawn.topLeft()));
    picture.print = PlanDiagramPrint(drawn.size(), texts, textPixels, paper);
    // Each part encoded once, straight from the diagram's own pixels: a part
    // is a view of them, not a copy. A diagram is megabytes, and every
    // picture thread holds one while it encodes.
    const int parts = picture.print.across * picture.print.down;
    picture.parts.resize(size_t(parts));
    for (int k = 0; k < parts; ++k)
        if (!EncodeWorkbookPicture(PartOf(image, picture.print.Part(k).translated(drawn.topLeft())),
                                   &picture.parts[size_t(k)])) {
            picture.parts.clear();
            break;
        }
    return picture;
}

bool EncodeWorkbookPicture(QImage image, WorkbookPicture::Part* part)
{
    *part = {};
    if (image.isNull())
        return false;
    // The density the workbook reads back to size the picture (see
    // kPictureScale). An image of its own takes it in place; a shared one is
    // copied first.
    QImage cut = std::move(image);
    cut.setDotsPerMeterX(kPictureDotsPerMeter);
    cut.setDotsPerMeterY(kPictureDotsPerMeter);
    QBuffer buffer(&part->png);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "png");
    // A drawing of few colours packs well at the fastest level of deflate.
    // The writer takes its compression on a scale of 0 to 100, and below 12
    // it stores the pixels unpacked: 3 MB for a diagram that packs to 100 kB,
    // which the workbook then copies, hashes and deflates again.
    writer.setCompression(12);
    if (!writer.write(cut)) {
        *part = {};
        return false;
    }
    // The bytes wait for the workbook with every other picture's: none of
    // the room the buffer grew by.
    buffer.close();
    part->png.squeeze();
    part->width = cut.width();
    part->height = cut.height();
    return true;
}

LoadFileUnits LoadFileUnits::Current()
{
    LoadFileUnits units;
    units.capacity = CurrentCapacity();
    units.fahrenheit = CurrentFahrenheit();
    return units;
}

int LoadFileUnits::CurrentCapacity()
{
    if (ReadSettingIntOrDefault(QStringLiteral("unit_cal")) != 0)
        return 3;
    return ReadSettingIntOrDefault(QStringLiteral("unit_btu")) != 0 ? 2 : 1;
}

bool LoadFileUnits::CurrentFahrenheit()
{
    return ReadSettingIntOrDefault(QStringLiteral("unit_celsius")) == 0;
}

bool WriteDataWorkbook(const QString& dataFile, const QString& workbookPath, DataWorkbookKind kind,
                       WorkbookPictures* pictures, const WorkbookUnitRows* unitRows)
{
    QFile in(dataFile);
    if (!in.open(QIODevice::ReadOnly))
        return false;
    const CNumericLocale cLocale;
    const QString text = CTextCodec::Current().Decode(in.readAll());
    in.close();
    const QList<QStringView> lines = Lines(text);

    CWorkbook book(workbookPath, RegionPaper(ReadSalesRegion()));
    if (!book.IsOpen())
        return false;
    // The lines, then each sheet and each diagram, are the steps.
    const int diagrams = kind == DataWorkbookKind::Proposal ? int(text.count(QStringLiteral("\n<system>\t"))) +
                                                                  (text.startsWith(QStringLiteral("<system>\t")) ? 1 : 0)
                                                            : 0;
    // The lines, each sheet and diagram, the file packed, each sheet's
    // numbers rewritten, and a last step: a Cancel is heard until then, and
    // the previous workbook stays.
    // Packing and rewriting are a third of the time and of the bar, not two
    // steps among thousands of lines: the bar does not stand at its end
    // while they run.
    constexpr int kSheetSteps = 32;
    const int layoutSteps = int(lines.size()) + diagrams + kSheetSteps;
    const int packWeight = std::max(1, layoutSteps / 3);
    const int sheetWeight = std::max(1, layoutSteps / (6 * kSheetSteps));
    const int total = layoutSteps + packWeight + kSheetSteps * sheetWeight + 1;
    CQuorProgress progress(LoadQuorString(kMsgWritingWorkbook), total);
    int done = 0;
    switch (kind) {
    case DataWorkbookKind::Proposal:
        LayOutSections(book, lines, false, progress, done, unitRows);
        break;
    case DataWorkbookKind::LoadInfo: {
        const LoadFileUnits units = LoadFileUnits::Current();
        LayOutSections(book, lines, true, progress, done, nullptr, &units);
        break;
    }
    case DataWorkbookKind::Schedule: {
        CSheetRows& project = book.Sheet(QStringLiteral("project"));
        CSheetRows& schedule = book.Sheet(QStringLiteral("schedule"));
        // The schedule's units are its own (no unit line): its current in amperes.
        for (const UnitColumn& c : UnitColumns().at(QStringLiteral("schedule")))
            if (c.field < 0)
                schedule.SetUnit(c.column, QString::fromUtf8(c.fixed), c.amounts);
        for (qsizetype i = 0; i < lines.size(); ++i) {
            progress.Step(++done);
            if (i < kScheduleItems.size())
                project.AddRow({kScheduleItems[i]}, {lines[i]});
            else if (lines[i].isEmpty())
                schedule.AddBlankRow();
            else
                schedule.AddRow({}, SplitTabs(lines[i]));
        }
        break;
    }
    case DataWorkbookKind::Selection: {
        CSheetRows& selection = book.Sheet(QStringLiteral("selection"));
        for (const QStringView line : lines) {
            progress.Step(++done);
            if (line.isEmpty())
                selection.AddBlankRow();
            else
                selection.AddRow({}, SplitTabs(line));
        }
        break;
    }
    }
    if (!book.Close(pictures, progress, done))
        return false;
    done = std::max(done, layoutSteps) + packWeight;
    progress.Step(std::min(done, total - 1));
    // The library prints numbers with 16 digits ("0.07000000000000001");
    // the sheets get the text the data file printed.
    if (!workbook_zip::ShortenSheetNumbers(workbookPath, [&] {
            done += sheetWeight;
            progress.Step(std::min(done, total - 1));
        }))
        return false;
    progress.Step(total);
    return true;
}
