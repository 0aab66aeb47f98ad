/*
 * Holds rows of series, indoor and remote keys with one flag per sales area, and answers which
 * combinations may be used in the configured area. Either AddRow builds a row that the map then
 * owns. The queries read the area setting once per call, then scan the rows in the order added
 * until one satisfies every condition.
 */
#include "catalogue/SizUsableRCMap.h"
#include "catalogue/CatalogueArea.h"
#include "catalogue/CsvRow.h"
#include "catalogue/GeneralSpecCatalogue.h"

namespace {
bool Same(const QString& a, const QString& b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// Area -1 (none or unknown) makes every row unusable here.
int UsableIn(const CSizUsableRCMap::CSizUsableRCData* row, int areaIndex)
{
    // The range test guards the array read: 17 is the last index, so 18 gives 0 just as -1 does.
    return areaIndex < 0 || areaIndex >= 18 ? 0 : row->areaFlags[areaIndex];
}
} // namespace

CSizUsableRCMap::CSizUsableRCMap() = default;
CSizUsableRCMap::~CSizUsableRCMap() = default;

void CSizUsableRCMap::AddRow(const QStringList& fields)
{
    // The last field read is 3 + 17 = 20, so a line needs at least 21.
    if (fields.size() <= 20)
        return;
    auto row = std::make_unique<CSizUsableRCData>();
    row->seriesKey = fields[0];
    row->indoorKey = fields[1];
    row->remoteKey = fields[2];
    for (int i = 0; i < 18; ++i)
        row->areaFlags[i] = ParseCatalogueInt(fields[3 + i]);
    m_rows.push_back(std::move(row));
}

void CSizUsableRCMap::AddRow(const CCsvRow& r)
{
    if (r.GetCount() <= 20)
        return;
    auto row = std::make_unique<CSizUsableRCData>();
    row->seriesKey = r.Text(0);
    row->indoorKey = r.Text(1);
    row->remoteKey = r.Text(2);
    r.Ints(3, row->areaFlags);
    m_rows.push_back(std::move(row));
}

int CSizUsableRCMap::IsRowUsableInArea(const CSizUsableRCData* row)
{
    return UsableIn(row, ReadConfiguredAreaIndex());
}

int CSizUsableRCMap::IsUsable(const QString& seriesKey, const QString& indoorKey, const QString& remoteKey) const
{
    const int areaIndex = ReadConfiguredAreaIndex();
    if (areaIndex < 0)
        return 0;
    // A matching row whose flag is 0 does not end the search, so a later row with the same three
    // keys can still give 1.
    for (const auto& row : m_rows)
        if (Same(row->seriesKey, seriesKey) && Same(row->indoorKey, indoorKey) && Same(row->remoteKey, remoteKey) &&
            UsableIn(row.get(), areaIndex))
            return 1;
    return 0;
}

int CSizUsableRCMap::HasUsableOfKind(const QString& seriesKey, const QString& indoorKey, int itemKind,
                                     const CGeneralSpecCatalogue* catalogue) const
{
    const int areaIndex = ReadConfiguredAreaIndex();
    if (areaIndex < 0)
        return 0;
    if (!catalogue)
        catalogue = GetGeneralSpecCatalogue();
    for (const auto& row : m_rows) {
        if (!Same(row->seriesKey, seriesKey) || !Same(row->indoorKey, indoorKey) || !UsableIn(row.get(), areaIndex))
            continue;
        // A remote key without a record is passed over and the scan goes on. The lookup comes
        // after the key and area tests, so it runs only for rows that could count.
        const CRemoteControllerSpec* spec = catalogue->FindRemoteControllerSpec(row->remoteKey);
        if (spec && spec->GetItemKind() == itemKind)
            return 1;
    }
    return 0;
}
