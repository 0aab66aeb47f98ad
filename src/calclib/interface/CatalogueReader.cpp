/*
 * Turns encrypted catalogue tables into typed rows. A read opens the file, decrypts it in memory
 * with the folder's key, cuts the text at its first zero byte and rejects a table without rows;
 * TakeText then hands the text over or shows the fitting message. The text is walked line by line,
 * and each line is consumed left to right through one CCsvFields cursor, so selector and section
 * fields must be taken before the row's own. Rows gather in plain vectors first and reach the
 * indexed tables in one append per list. A thread-local pointer lets many reads of one folder
 * share a key.
 */
#include "calclib/interface/CatalogueReader.h"

#include <algorithm>

#include <cerrno>
#include <charconv>
#include <climits>
#include <cmath>
#include <new>
#include <tuple>
#include <QFile>
#include <QFileInfo>

#include "framework/Exceptions.h"
#include "framework/QuorPaths.h"
#include "framework/RegularFile.h"
#include "framework/ShortDecimal.h"
#include "framework/TextCodec.h"
#include "framework/UiHooks.h"
#include "framework/crypto/CatalogueCrypto.h"

namespace {
bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// No row of any table comes near this; longer lines are no rows.
constexpr qsizetype kMaxRowBytes = 64 * 1024;

// Whether a field is a number: every row of a table holds one, a heading none.
bool IsNumberField(QByteArrayView field)
{
    // Lines are cut at the line feed alone here, so trimming also removes a carriage return left
    // on the last field.
    field = field.trimmed();
    if (!field.isEmpty() && (field.front() == '-' || field.front() == '+'))
        field = field.sliced(1);
    // At least one digit is required: "-12.5" passes, while "-", "." and an empty field do not. An
    // exponent form such as "1e5" fails too, because of its letter.
    bool digit = false;
    for (const char c : field) {
        if (c >= '0' && c <= '9')
            digit = true;
        else if (c != '.')
            return false;
    }
    return digit;
}

// Whether a table text holds a row at all: a line of fields, of a row's
// length, with a number among them (a heading line alone is no row).
bool HoldsTableRow(const QByteArray& text)
{
    qsizetype start = 0;
    // The bound includes size() so that the stretch after the last line feed is looked at; an
    // empty text gets one pass over an empty line and ends as false.
    while (start <= text.size()) {
        qsizetype end = text.indexOf('\n', start);
        if (end < 0)
            end = text.size();
        const QByteArrayView line = QByteArrayView(text).sliced(start, end - start);
        // The length is tested first, so an overlong line is skipped without its fields being
        // examined.
        if (line.size() <= kMaxRowBytes && line.contains(',')) {
            qsizetype from = 0;
            // In "a,7" the first pass tests "a", sets from to 2 and the second finds the number
            // "7". A trailing comma leaves from at size(), which yields one last empty field.
            while (from <= line.size()) {
                qsizetype comma = line.indexOf(',', from);
                if (comma < 0)
                    comma = line.size();
                if (IsNumberField(line.sliced(from, comma - from)))
                    return true;
                from = comma + 1;
            }
        }
        start = end + 1;
    }
    return false;
}

// ReadCatalogueFile relies on this not returning: its next statement already treats the buffer as
// plain text.
[[noreturn]] void FailDecrypt(const QString& fileName)
{
    QuorMessageBox(QStringLiteral("Failed to decrypt.\n\n%1").arg(fileName), kMbOk | kMbIconError);
    QuorExit(1);
}
} // namespace

int GetProgramFolder(QString& folder)
{
    const QString dir = QuorPaths::ProgramDir();
    // On failure folder keeps whatever the caller had in it.
    if (dir.isEmpty())
        return 0;
    folder = dir;
    return int(dir.size());
}

QString CatalogueFolder(const QString& folder)
{
    if (!folder.isEmpty())
        return folder;
    QString dir;
    // The result can be ignored because dir stays empty when there is no program folder, and
    // emptiness is what the callers of CatalogueFolder test.
    GetProgramFolder(dir);
    return dir;
}

int DecryptBuffer(QByteArray& buffer, const CatalogueKey& key, const QString& fileName)
{
    QByteArray plain;
    if (!DecryptCatalogueBytes(buffer, key, &plain, fileName))
        return 1;
    // Overwrites the encrypted bytes before the plain text takes their place; the move then avoids
    // copying a whole table.
    buffer.fill('\0');
    buffer = std::move(plain);
    return 0;
}

namespace {
// Each thread has its own pointer, so a load that reads on several threads needs a
// CCatalogueKeyScope in each of them. Null means that every read fetches the key itself. The
// pointer owns nothing.
thread_local CCatalogueKeyOnce* t_keyOnce = nullptr;
} // namespace

const CatalogueKey* CCatalogueKeyOnce::Get()
{
    // Threads that arrive during the first read wait for it, so m_key and m_valid are complete
    // before they are looked at. A failed read is remembered as well and is not tried again. The
    // returned pointer leads into this object and lasts only as long as it does.
    std::call_once(m_once, [this] { m_valid = ReadCatalogueKey(&m_key, m_folder); });
    return m_valid ? &m_key : nullptr;
}

// Saving the earlier pointer lets scopes nest. A scope must end on the thread that made it, inner
// ones first, and keyOnce must outlive it.
CCatalogueKeyScope::CCatalogueKeyScope(CCatalogueKeyOnce* keyOnce) : m_previous(t_keyOnce)
{
    t_keyOnce = keyOnce;
}

CCatalogueKeyScope::~CCatalogueKeyScope()
{
    t_keyOnce = m_previous;
}

CatalogueFileRead ReadCatalogueFile(const QString& folder, const QString& fileName)
{
    CatalogueFileRead result;
    QFile file(folder + QLatin1Char('/') + fileName);
    if (!file.open(QIODevice::ReadOnly)) {
        result.status = CatalogueFileRead::OpenFailed;
        // Existence is asked before the error code, so a missing file is reported as such whatever
        // error the open left behind.
        if (!file.exists())
            result.cause = CFileException::fileNotFound;
        else if (file.error() == QFileDevice::PermissionsError)
            result.cause = CFileException::accessDenied;
        else
            result.cause = CFileException::genericException;
        return result;
    }
    const qint64 size = file.size();
    // Checked before the read so that an oversized file never has a buffer allocated for it.
    if (size < 0 || size > kMaxCatalogueFileBytes) {
        result.status = CatalogueFileRead::ReadFailed;
        result.cause = CFileException::genericException;
        return result;
    }
    QByteArray buffer;
    // Turns an exhausted memory into a status; cause stays 0, as TakeText needs none for this
    // case.
    try {
        buffer = file.read(size);
    } catch (const std::bad_alloc&) {
        result.status = CatalogueFileRead::OutOfMemory;
        return result;
    }
    // Fewer bytes than size() announced, or a device error midway, must stop here: a partial file
    // would otherwise go on to decryption.
    if (buffer.size() != size || file.error() != QFileDevice::NoError) {
        result.status = CatalogueFileRead::ReadFailed;
        result.cause = CFileException::hardIO;
        return result;
    }
    file.close();

    // Declared outside the branch below because key may point to it until the decryption is done.
    CatalogueKey ownKey;
    const CatalogueKey* key = nullptr;
    // The folders are compared as plain strings, so another spelling of the same folder reads its
    // own key. On a match the shared answer is final: a null from Get() does not lead to a second
    // attempt.
    if (t_keyOnce && t_keyOnce->Folder() == folder)
        key = t_keyOnce->Get();
    else if (ReadCatalogueKey(&ownKey, folder))
        key = &ownKey;
    // The null test comes first and keeps *key from being evaluated without a key.
    if (!key || DecryptBuffer(buffer, *key, fileName) != 0)
        FailDecrypt(fileName);
    // Cut before the row test, so that bytes behind the zero cannot make an otherwise empty table
    // count as filled.
    const qsizetype nul = buffer.indexOf('\0');
    if (nul >= 0)
        buffer.truncate(nul);
    // A table without a single row serves nothing: it fails like a missing
    // one, but the loaders name it as what it is.
    if (!HoldsTableRow(buffer)) {
        result.status = CatalogueFileRead::Empty;
        result.cause = CFileException::invalidFile;
        return result;
    }
    result.text = std::move(buffer);
    return result;
}

const char* const kEmptyTableMessage = "The table %s is empty or damaged: it holds no row.";

void ShowLoaderMessage(const char* format, const QString& arg)
{
    QString text = QString::fromLatin1(format);
    // A plain text replacement rather than printf formatting: percent signs inside arg are not
    // interpreted, and a format without "%s" is shown as it stands.
    text.replace(QLatin1String("%s"), arg);
    QuorMessageBox(text, kMbOk);
}

void ShowFileError(const FileErrorTexts& texts, int cause, const QString& fileName)
{
    switch (cause) {
    case CFileException::fileNotFound:
        ShowLoaderMessage(texts.notFound, fileName);
        break;
    case CFileException::tooManyOpenFiles:
        ShowLoaderMessage(texts.tooMany, fileName);
        break;
    case CFileException::hardIO:
        ShowLoaderMessage(texts.hardIo, fileName);
        break;
    // Also takes the accessDenied and genericException causes that ReadCatalogueFile sets.
    default:
        ShowLoaderMessage(texts.other, fileName);
        break;
    }
}

namespace {
// Hands the text of a read over, or tells why there is none: a failed read
// in readErrors' words, exhausted memory as such, a failed open or a table
// without rows as unusable(read) does (it may end the program).
template <class Unusable>
bool TakeText(CatalogueFileRead& read, const QString& fileName, const FileErrorTexts& readErrors, QByteArray& text,
              Unusable unusable)
{
    // text is assigned only for Ok; in every other case the caller's array keeps its content.
    switch (read.status) {
    case CatalogueFileRead::Ok:
        text = std::move(read.text);
        return true;
    case CatalogueFileRead::OpenFailed:
    case CatalogueFileRead::Empty:
        unusable(read);
        return false;
    case CatalogueFileRead::ReadFailed:
        ShowFileError(readErrors, read.cause, fileName);
        return false;
    case CatalogueFileRead::OutOfMemory:
        ShowLoaderMessage("Memory Error");
        return false;
    }
    return false;
}
} // namespace

bool ReadDecryptedFile(const QString& folder, const QString& fileName, QByteArray& text)
{
    CatalogueFileRead read = ReadCatalogueFile(folder, fileName);
    // The empty handler keeps a table without rows as silent as a failed open; only read errors
    // and exhausted memory show a message.
    return TakeText(read, fileName,
                    {"FileNotFound Error \n ", "TooManyOpenFiles \n", "HardIO Error\n", "Read Error \n "}, text,
                    [](const CatalogueFileRead&) {});
}

namespace {
// Moves i past the blanks before a number and past its sign; true when the
// sign is a minus.
inline bool SkipBlanksAndSign(QByteArrayView field, qsizetype& i)
{
    const qsizetype n = field.size();
    // The comparison with a space is a quick way out for digits and signs. Where char is signed,
    // bytes from 0x80 up pass it and are then turned down by IsBlank.
    while (i < n && field[i] <= ' ' && IsBlank(field[i]))
        ++i;
    // Takes a single sign: in "--5" the second minus remains and the number reads as 0.
    if (i < n && (field[i] == '+' || field[i] == '-'))
        return field[i++] == '-';
    return false;
}
} // namespace

int CsvInt(QByteArrayView field)
{
    qsizetype i = 0;
    const qsizetype n = field.size();
    const bool negative = SkipBlanksAndSign(field, i);
    long long value = 0;
    for (; i < n && IsDigit(field[i]); ++i) {
        // "99999999999" grows to 9999999999 after ten digits, exceeds INT_MAX, and the last digit
        // is walked over without being added. The clamp below then gives 2147483647.
        if (value <= INT_MAX) // keeps going past the range without overflowing
            value = value * 10 + (field[i] - '0');
    }
    // The sign is applied before the clamp because "-2147483648" has a magnitude one above INT_MAX
    // and is still a valid int.
    if (negative)
        value = -value;
    if (value > INT_MAX)
        return INT_MAX;
    if (value < INT_MIN)
        return INT_MIN;
    return int(value);
}

double CsvReal(QByteArrayView field)
{
    qsizetype i = 0;
    const qsizetype n = field.size();
    const bool negative = SkipBlanksAndSign(field, i);
    // Marks the number behind its sign: from_chars accepts no leading plus, so the sign stays out
    // of its text and is put on the result at the end.
    const qsizetype start = i;
    const ShortDecimal decimal = ReadShortDecimal(field.data() + i, field.data() + n);
    if (decimal.digits == 0)
        return 0.0;
    // An exact result is taken as it is; only the remaining numbers pay for the full conversion
    // below.
    if (decimal.exact)
        return negative ? -decimal.value : decimal.value;
    i = decimal.end - field.data();
    // An exponent counts only with a digit in it: "2.5e3" is taken whole, while "1.5e" or "1.5e+"
    // stops before the letter and reads as 1.5.
    if (i < n && (field[i] == 'e' || field[i] == 'E')) {
        qsizetype j = i + 1;
        if (j < n && (field[j] == '+' || field[j] == '-'))
            ++j;
        if (j < n && IsDigit(field[j])) {
            while (j < n && IsDigit(field[j]))
                ++j;
            i = j;
        }
    }
    double value = 0.0;
    const char* first = field.data() + start;
    const auto [ptr, ec] = std::from_chars(first, field.data() + i, value);
    // from_chars leaves value unchanged here and does not say whether the number was too large or
    // too small. strtod settles that, but it needs a zero-terminated copy since the field is only
    // a view into its line.
    if (ec == std::errc::result_out_of_range) {
        // Like the C library: huge values saturate, tiny ones become 0.
        const std::string digitsText(first, field.data() + i);
        value = std::strtod(digitsText.c_str(), nullptr);
    } else if (ec != std::errc()) {
        value = 0.0;
    }
    (void)ptr;
    return negative ? -value : value;
}

QString CsvText(QByteArrayView field)
{
    for (char c : field) {
        // The cast matters where char is signed: such bytes would be negative and never reach
        // 0x80. One of them sends the whole field through the codec; pure ASCII reads the same as
        // Latin-1.
        if (static_cast<unsigned char>(c) >= 0x80)
            return CTextCodec::Current().Decode(field.toByteArray());
    }
    return QString::fromLatin1(field);
}

QString CCsvFields::Text()
{
    const QByteArrayView field = Next();
    // The pair is shared by all CCsvFields of a thread and so carries over from row to row and
    // table to table. It starts as empty field and empty text, which already match each other.
    thread_local QByteArray lastField;
    thread_local QString lastText;
    // Only plain ASCII texts are kept, so a field equal to the last needs no
    // look at its bytes.
    if (field == QByteArrayView(lastField))
        return lastText;
    for (char c : field)
        if (static_cast<unsigned char>(c) >= 0x80)
            return CsvText(field); // the codec decides, which may change between reads
    // Both halves must change together. The field is copied because the view points into a table
    // text that may be gone at the next call.
    lastField = field.toByteArray();
    lastText = QString::fromLatin1(field);
    return lastText;
}

bool CCsvFields::IsWord(QByteArrayView field, const char* word)
{
    // The whole field has to match, blanks included: "COOL" equals "cool", " cool" does not.
    return field.compare(QByteArrayView(word), Qt::CaseInsensitive) == 0;
}

namespace {
// A row's fields in file order: a text field for each text member, a whole
// number for each int, a real for each double.
void ReadField(CCsvFields& f, QString& value) { value = f.Text(); }
void ReadField(CCsvFields& f, int& value) { value = f.Int(); }
void ReadField(CCsvFields& f, double& value) { value = f.Real(); }

template <class Row, auto... Members>
Row RowFields(CCsvFields& f)
{
    // The fold below runs left to right, so the order of Members is the order of the columns. On a
    // line that is too short Next() yields empty fields, and the remaining members become 0 or an
    // empty text.
    Row r;
    (ReadField(f, r.*Members), ...);
    return r;
}

// Hands each line of a table to handle as its fields.
template <class F>
void ForEachRow(QByteArrayView text, F&& handle)
{
    // Empty lines are handed over too, such as the one after a closing line feed, so handle cannot
    // count on any field being present.
    ForEachCatalogueLine(text, [&](QByteArrayView line) {
        CCsvFields f(line);
        handle(f);
    });
}

// The list a row of a split table goes to: with split, the row's next field
// (read here) sends a 3 to a and anything else to b; without, a takes all.
template <class Rows>
Rows& SplitTarget(CCsvFields& f, int split, Rows& a, Rows& b)
{
    // Without split no field is consumed, which keeps the columns aligned for tables that have no
    // selector. With split, a row starting "3," goes to a and one starting "5," to b.
    const int selector = split ? f.Int() : 0;
    return split && selector != 3 ? b : a;
}

// Reads a text into plain lists with parse, then hands each list to its
// indexed table.
template <class Parse, class... Row>
void ParseIntoTables(Parse parse, CModelRows<Row>&... tables)
{
    // One list per table in the same order; apply spreads them into separate arguments for parse.
    // The tables are touched only after parse has finished, so an exception in it leaves them as
    // they were.
    std::tuple<std::vector<Row>...> lists;
    std::apply(
        [&](std::vector<Row>&... rows) {
            parse(rows...);
            (tables.Append(std::move(rows)), ...);
        },
        lists);
}

// An upper bound of a table's rows: the big tables are grown once to it
// instead of moving every row they hold at each doubling.
std::size_t LineCount(QByteArrayView text)
{
    // Starts at 1 for the stretch behind the last line feed: a text with two line feeds counts 3.
    std::size_t lines = 1;
    for (qsizetype lf = FindByte(text, '\n', 0); lf >= 0; lf = FindByte(text, '\n', lf + 1))
        ++lines;
    return lines;
}

// A file of plain rows (first field 0) and formula rows (any other); the
// model of each formula row is noted once, in file order.
template <class Plain, class Formula, class PlainFields, class FormulaFieldsOf>
void ParsePlainOrFormulaRows(QByteArrayView text, std::vector<Plain>& plain, std::vector<Formula>& formula,
                             CModelNames& formulaModels, PlainFields plainFields, FormulaFieldsOf formulaFields)
{
    // reserve takes a total, hence the rows already present are added. Only the plain list is
    // sized ahead; the formula list grows as needed.
    plain.reserve(plain.size() + LineCount(text));
    ForEachRow(text, [&](CCsvFields& f) {
        // Consumes the leading field, so both field readers start at the second one. An empty or
        // non-numeric field converts to 0 and makes the row a plain one.
        if (f.Int() == 0) {
            plain.push_back(plainFields(f));
        } else {
            Formula r = formulaFields(f);
            // Has to precede the push_back, which moves r and its model away.
            formulaModels.AddOnce(r.model);
            formula.push_back(std::move(r));
        }
    });
}

// The layouts read in this file, each its members in file order.
using P = CPointRow;
using G = CGridRow;
using L = CLimitRow;
using F = CFormulaRow;
using GF = CGridFormulaRow;
// The member lists fix which column lands where. Swapping two members of the same type still
// compiles but silently exchanges their values.
constexpr auto PointFields = RowFields<P, &P::model, &P::kind, &P::x, &P::y>;
constexpr auto PointFlagFields = RowFields<P, &P::model, &P::kind, &P::x, &P::y, &P::flag>;
constexpr auto GridFields = RowFields<G, &G::model, &G::kind, &G::grid, &G::x, &G::y, &G::key>;
constexpr auto LimitFields = RowFields<L, &L::model, &L::kind, &L::x, &L::firstLimit, &L::secondLimit, &L::key>;

// Reads folder/file and hands its text to parse; false when ReadDecryptedFile is.
template <class Parse>
bool ReadRows(const QString& folder, const QString& file, Parse parse)
{
    QByteArray text;
    if (!ReadDecryptedFile(folder, file, text))
        return false;
    // parse sees a view of a local array, so whatever it keeps must be copied out, as the row
    // readers do with their texts and numbers.
    parse(QByteArrayView(text));
    return true;
}
} // namespace

CFormulaRow FormulaFields(CCsvFields& f)
{
    // Reads on from where f stands; a caller takes any leading selector or section field first.
    return RowFields<F, &F::model, &F::kind, &F::low, &F::high, &F::a, &F::b, &F::c, &F::flag>(f);
}

CGridFormulaRow GridFormulaFields(CCsvFields& f)
{
    return RowFields<GF, &GF::model, &GF::kind, &GF::grid, &GF::low, &GF::high, &GF::a, &GF::b, &GF::c, &GF::key>(f);
}

void ParsePointRows(QByteArrayView text, int split, std::vector<CPointRow>& a, std::vector<CPointRow>& b)
{
    ForEachRow(text, [&](CCsvFields& f) {
        // Must come before PointFields, as both advance the same cursor.
        std::vector<CPointRow>& to = SplitTarget(f, split, a, b);
        to.push_back(PointFields(f));
    });
}

void ParseFormulaRows(QByteArrayView text, std::vector<CFormulaRow>& rows)
{
    ForEachRow(text, [&](CCsvFields& f) { rows.push_back(FormulaFields(f)); });
}

void ParseGridFormulaRows(QByteArrayView text, int split, std::vector<CGridFormulaRow>& a,
                          std::vector<CGridFormulaRow>& b, const QByteArray& section)
{
    ForEachRow(text, [&](CCsvFields& f) {
        std::vector<CGridFormulaRow>& to = SplitTarget(f, split, a, b);
        // The section column follows the selector. With no section given, the short circuit skips
        // Next(), so the table is taken to have no such column. The comparison is byte for byte,
        // with case, unlike IsWord.
        if (!section.isEmpty() && f.Next() != QByteArrayView(section))
            return;
        to.push_back(GridFormulaFields(f));
    });
}

void ParseGridOrFormulaRows(QByteArrayView text, std::vector<CGridRow>& grid, std::vector<CGridFormulaRow>& formula,
                            CModelNames& formulaModels)
{
    ParsePlainOrFormulaRows(text, grid, formula, formulaModels, GridFields, GridFormulaFields);
}

void ParsePointOrFormulaRows(QByteArrayView text, std::vector<CPointRow>& points, std::vector<CFormulaRow>& formula,
                             CModelNames& formulaModels)
{
    // These point rows carry a closing flag column, which ParsePointRows does not read.
    ParsePlainOrFormulaRows(text, points, formula, formulaModels, PointFlagFields, FormulaFields);
}

void ParseCoolHeatGridRows(QByteArrayView text, int split, std::vector<CLimitRow>& coolA, std::vector<CLimitRow>& coolB,
                           std::vector<CLimitRow>& heatA, std::vector<CLimitRow>& heatB)
{
    ForEachRow(text, [&](CCsvFields& f) {
        const QByteArrayView direction = f.Next();
        const bool cool = CCsvFields::IsWord(direction, "cool");
        // Drops headings, empty lines and any other line that starts with neither word.
        if (!cool && !CCsvFields::IsWord(direction, "heat"))
            return;
        // Only the chosen branch is evaluated, so the selector field is read once.
        std::vector<CLimitRow>& to = cool ? SplitTarget(f, split, coolA, coolB) : SplitTarget(f, split, heatA, heatB);
        to.push_back(LimitFields(f));
    });
}

void ParsePointRows(QByteArrayView text, int split, CModelRows<CPointRow>& a, CModelRows<CPointRow>& b)
{
    // ra and rb are vectors, which makes the inner call pick the vector overload instead of
    // calling this one again.
    ParseIntoTables([&](auto& ra, auto& rb) { ParsePointRows(text, split, ra, rb); }, a, b);
}

void ParseFormulaRows(QByteArrayView text, CModelRows<CFormulaRow>& rows)
{
    ParseIntoTables([&](auto& r) { ParseFormulaRows(text, r); }, rows);
}

void ParseGridFormulaRows(QByteArrayView text, int split, CModelRows<CGridFormulaRow>& a,
                          CModelRows<CGridFormulaRow>& b, const QByteArray& section)
{
    ParseIntoTables([&](auto& ra, auto& rb) { ParseGridFormulaRows(text, split, ra, rb, section); }, a, b);
}

void ParseGridOrFormulaRows(QByteArrayView text, CModelRows<CGridRow>& grid, CModelRows<CGridFormulaRow>& formula,
                            CModelNames& formulaModels)
{
    // formulaModels is passed straight through, so the names are added during the parse, before
    // the rows reach their tables.
    ParseIntoTables([&](auto& g, auto& f) { ParseGridOrFormulaRows(text, g, f, formulaModels); }, grid, formula);
}

void ParsePointOrFormulaRows(QByteArrayView text, CModelRows<CPointRow>& points, CModelRows<CFormulaRow>& formula,
                             CModelNames& formulaModels)
{
    ParseIntoTables([&](auto& p, auto& f) { ParsePointOrFormulaRows(text, p, f, formulaModels); }, points, formula);
}

void ParseCoolHeatGridRows(QByteArrayView text, int split, CModelRows<CLimitRow>& coolA,
                           CModelRows<CLimitRow>& coolB, CModelRows<CLimitRow>& heatA, CModelRows<CLimitRow>& heatB)
{
    // The order of the lists must match that of the tables after the lambda; all four have the
    // same type, so a mix-up would compile.
    ParseIntoTables([&](auto& ca, auto& cb, auto& ha, auto& hb) { ParseCoolHeatGridRows(text, split, ca, cb, ha, hb); },
                    coolA, coolB, heatA, heatB);
}

bool ReadPointRows(const QString& folder, const QString& file, int split, CModelRows<CPointRow>& a,
                   CModelRows<CPointRow>& b)
{
    // The tables stay untouched when the file gives no text, since the parser is then never
    // called.
    return ReadRows(folder, file, [&](QByteArrayView text) { ParsePointRows(text, split, a, b); });
}

bool ReadFormulaRows(const QString& folder, const QString& file, CModelRows<CFormulaRow>& rows)
{
    return ReadRows(folder, file, [&](QByteArrayView text) { ParseFormulaRows(text, rows); });
}

bool ReadGridFormulaRows(const QString& folder, const QString& file, int split, CModelRows<CGridFormulaRow>& a,
                         CModelRows<CGridFormulaRow>& b, const QByteArray& section)
{
    return ReadRows(folder, file, [&](QByteArrayView text) { ParseGridFormulaRows(text, split, a, b, section); });
}

bool ReadGridOrFormulaRows(const QString& folder, const QString& file, CModelRows<CGridRow>& grid,
                           CModelRows<CGridFormulaRow>& formula, CModelNames& formulaModels)
{
    return ReadRows(folder, file,
                    [&](QByteArrayView text) { ParseGridOrFormulaRows(text, grid, formula, formulaModels); });
}

bool ReadPointOrFormulaRows(const QString& folder, const QString& file, CModelRows<CPointRow>& points,
                            CModelRows<CFormulaRow>& formula, CModelNames& formulaModels)
{
    return ReadRows(folder, file,
                    [&](QByteArrayView text) { ParsePointOrFormulaRows(text, points, formula, formulaModels); });
}

bool ReadCoolHeatGridRows(const QString& folder, const QString& file, int split, CModelRows<CLimitRow>& coolA,
                          CModelRows<CLimitRow>& coolB, CModelRows<CLimitRow>& heatA, CModelRows<CLimitRow>& heatB)
{
    return ReadRows(folder, file,
                    [&](QByteArrayView text) { ParseCoolHeatGridRows(text, split, coolA, coolB, heatA, heatB); });
}

bool ReadTableFile(const QString& folder, const QString& fileName, const FileErrorTexts& readErrors, QByteArray& text)
{
    CatalogueFileRead read = ReadCatalogueFile(folder, fileName);
    // A failed open shows one wording whatever its cause, whereas ReadRequiredTableFile chooses
    // its wording by cause. readErrors serves only a read that failed after the open.
    return TakeText(read, fileName, readErrors, text, [&](const CatalogueFileRead& unusable) {
        ShowLoaderMessage(unusable.status == CatalogueFileRead::Empty ? kEmptyTableMessage : "Read Error :%s\n ",
                          fileName);
    });
}

bool LoadTableFile(const QString& folder, const QString& fileName, const char* noFolderMessage,
                   const FileErrorTexts& readErrors, QByteArray& text)
{
    const QString dir = CatalogueFolder(folder);
    // Neither folder is known here, so no file is tried.
    if (dir.isEmpty()) {
        if (noFolderMessage)
            ShowLoaderMessage(noFolderMessage, fileName);
        return false;
    }
    return ReadTableFile(dir, fileName, readErrors, text);
}

bool ReadRequiredTableFile(const QString& folder, const QString& fileName, QByteArray& text)
{
    const QString dir = CatalogueFolder(folder);
    if (dir.isEmpty()) {
        ShowLoaderMessage("Read Error \n %s", fileName);
        QuorExit(1);
    }
    // Two sets because the same cause is worded differently for a failed open and for a failed
    // read.
    const FileErrorTexts openErrors{"FileNotFound Error :%s\n ", "TooManyOpenFiles :%s\n", "HardIO Error\n",
                                    "Read Error \n %s"};
    const FileErrorTexts readErrors{"%s FileNotFound \n ", "TooManyOpenFiles \n %s ", "HardIO Error\n  %s ",
                                    "%s Read Error \n "};
    CatalogueFileRead read = ReadCatalogueFile(dir, fileName);
    return TakeText(read, fileName, readErrors, text, [&](const CatalogueFileRead& unusable) {
        // A table without rows ends the program just as a failed open does; the other failures
        // never get here, because TakeText reports them itself and answers false.
        if (unusable.status == CatalogueFileRead::Empty)
            ShowLoaderMessage(kEmptyTableMessage, fileName);
        else
            ShowFileError(openErrors, unusable.cause, fileName);
        QuorExit(1);
    });
}
