/*
 * Turns the bytes of an imported list into grid rows in two passes. The first splits and checks
 * the lines, stopping at the first one it refuses. The second gives each line with a positive
 * quantity its catalogue data through MakeRow and repeats the row that many times. Unusable rows
 * then go to the end and the caller's list is replaced in one move, so a refused file changes
 * nothing. The text functions turn a refusal into its message.
 */
#include "rooms/IndoorListReader.h"

#include <algorithm>
#include <iterator>
#include <QFile>
#include <QStringList>
#include "catalogue/CatalogueArea.h"
#include "catalogue/CatalogueLookup.h"
#include "catalogue/CatalogueUtils.h"
#include "catalogue/DeviceSpecCatalogue.h"
#include "catalogue/InDoorSpec.h"
#include "framework/RegularFile.h"
#include "framework/SafeFormat.h"
#include "framework/StringTable.h"
#include "framework/StorableText.h"
#include "framework/TextCodec.h"
#include "rooms/IndoorModelPicker.h"
#include "rooms/RoomStrings.h"

CIndoorListReader::Result CIndoorListReader::ReadFile(const QString& path, CInitIndoorRows* rows, SRefusal* refusal,
                                                      RegularRead* why)
{
    QByteArray bytes;
    if (!ReadRegularFile(path, kMaxBytes, &bytes, why))
        return kUnreadable;
    return ReadBytes(bytes, GetListSeparator(), rows, refusal);
}

QString CIndoorListReader::UnreadableText(const QString& path, RegularRead why)
{
    return FormatQuorString(rooms_strings::kFileUnreadable, {RegularReadText(path, why, kMaxBytes)});
}

namespace {
// The input grid's header of a field of the file.
QString FieldHeader(int field)
{
    // The file and the grid order their last two columns differently: field 5, the description,
    // has its header at grid column 6, while field 6, the control name, has it at column 5.
    const UINT column = field == 3   ? rooms_strings::kGridColumn0 + 3
                        : field == 4 ? rooms_strings::kGridColumn0 + 4
                        : field == 5 ? rooms_strings::kGridColumn0 + 6
                                     : rooms_strings::kGridColumn0 + 5;
    return LoadQuorString(column);
}
} // namespace

QString CIndoorListReader::NameTooLongText(const SRefusal& refusal)
{
    return FormatQuorString(rooms_strings::kImportNameTooLong, {refusal.line, FieldHeader(refusal.field), kMaxNameLength});
}

QString CIndoorListReader::UnstorableText(const SRefusal& refusal)
{
    return UnstorableImportText(refusal.line, FieldHeader(refusal.field), refusal.text);
}

// rows must point to a list, while refusal may be null. It is filled only for a long name or an
// unstorable text; kInvalid leaves it as it was.
CIndoorListReader::Result CIndoorListReader::ReadBytes(const QByteArray& bytes, const QString& separator,
                                                       CInitIndoorRows* rows, SRefusal* refusal)
{
    struct SLine {
        QString fields[6];
        int quantity = 0;
    };
    std::vector<SLine> lines;
    const QString text = CTextCodec::DecodeImported(bytes);
    QStringList raw = text.split(QLatin1Char('\n'));
    // A final line end closes the last line; it starts no blank one.
    if (!raw.isEmpty() && raw.back().isEmpty())
        raw.pop_back();
    qint64 total = 0;
    int lineNumber = 0;
    for (QString& line : raw) {
        ++lineNumber;
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        SLine entry;
        int pos = 0;
        for (int f = 0; f < 6; ++f) {
            ExtractCsvField(entry.fields[f], line, &separator, pos);
            if (f == 0 && pos < 0)
                return kInvalid; // no separator outside quotes
        }
        // Text after the digits is ignored, so "3 pcs" counts as 3. A quantity without digits
        // gives 0; such a line is skipped later and its names are not checked.
        entry.quantity = CIndoorModelPicker::LeadingInteger(entry.fields[1]);
        // Names the project file would refuse to read back never enter the grid.
        for (int f : {2, 3, 5}) {
            if (entry.quantity > 0 && entry.fields[f].size() > kMaxNameLength) {
                if (refusal)
                    *refusal = {lineNumber, f + 1, QString()};
                return kNameTooLong;
            }
        }
        // The texts the project keeps, by the rule of typed text.
        for (int f : {2, 3, 4, 5}) {
            if (entry.quantity > 0 && !UnstorableCharacters(entry.fields[f]).isEmpty()) {
                if (refusal)
                    *refusal = {lineNumber, f + 1, entry.fields[f]};
                return kUnstorableText;
            }
        }
        // Refusing a large quantity before adding it keeps the total's growth to 99 a line: 101
        // such lines make 9999 rows and pass, the next one makes 10098 and is refused.
        if (entry.quantity > kMaxQuantity)
            return kInvalid;
        if (entry.quantity > 0)
            total += entry.quantity;
        if (total > kMaxRows)
            return kInvalid;
        lines.push_back(std::move(entry));
    }
    CInitIndoorRows result;
    result.reserve(size_t(total));
    const QString defaultControl = LoadQuorString(rooms_strings::kCentralizedControl);
    for (const SLine& line : lines) {
        if (line.quantity <= 0)
            continue;
        // The catalogue is asked once for each line; the finished row is then copied for every
        // unit.
        CInitIndoorRow row = MakeRow(line.fields[0]);
        row.m_strGroup = line.fields[2];
        row.m_strOutdoor = line.fields[3];
        row.m_strDescription = line.fields[4];
        row.m_strControl = line.fields[5].isEmpty() ? defaultControl : line.fields[5];
        for (int i = 0; i < line.quantity; ++i)
            result.push_back(row);
    }
    MoveUnusableBehind(result);
    *rows = std::move(result);
    return kRead;
}

CInitIndoorRow CIndoorListReader::MakeRow(const QString& model)
{
    CInitIndoorRow row;
    row.m_strModel = model;
    // This lookup only decides whether the model may be used. The type and capacity come from the
    // application catalogue's own entry below, whose kind is checked again because the cast to
    // CInDoorSpec depends on it. If either lookup fails, the type stays empty, which is the mark
    // MoveUnusableBehind goes by.
    const CDeviceSpec* found = GetItemKindOfModel(model) != -1 ? FindDeviceSpec(model) : nullptr;
    if (found && IsDeviceSpecAvailableInArea(found) == 1 && found->GetSpecKind() == kSpecIndoor) {
        const CDeviceSpecCatalogue* catalogue = GetAppDeviceSpecCatalogue();
        const CDeviceSpec* spec = catalogue ? catalogue->FindByModel(model) : nullptr;
        if (spec && spec->GetSpecKind() == kSpecIndoor) {
            row.m_strType = spec->m_typeName;
            row.m_strCapacity =
                QString::asprintf("%.1f", static_cast<const CInDoorSpec*>(spec)->m_ratedValues[0]);
        }
    }
    return row;
}

void CIndoorListReader::MoveUnusableBehind(CInitIndoorRows& rows)
{
    // Taking each unusable row out from the last to the first and appending
    // it leaves the usable rows in order and the others reversed.
    CInitIndoorRows usable;
    CInitIndoorRows unusable;
    for (CInitIndoorRow& row : rows)
        (row.m_strType.isEmpty() ? unusable : usable).push_back(std::move(row));
    rows.clear();
    rows.reserve(usable.size() + unusable.size());
    std::move(usable.begin(), usable.end(), std::back_inserter(rows));
    // Walking backwards gives the reversed order: usable A and B with unusable x and y, read as A,
    // x, B, y, end as A, B, y, x.
    std::move(unusable.rbegin(), unusable.rend(), std::back_inserter(rows));
}
