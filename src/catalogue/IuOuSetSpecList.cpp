/*
 * Owns the combination rows and answers which indoor models go with an outdoor model. The four
 * public collectors differ only in the filters they pass to Collect, which does all the matching.
 */
#include "catalogue/IuOuSetSpecList.h"
#include "catalogue/CatalogueArea.h"

CIuOuSetSpecList::CIuOuSetSpecList() = default;
CIuOuSetSpecList::~CIuOuSetSpecList() = default;

void CIuOuSetSpecList::Add(std::unique_ptr<CIuOuSetSpec> row)
{
    // A null row is dropped, so the loops may dereference every entry.
    if (row)
        m_rows.push_back(std::move(row));
}

int CIuOuSetSpecList::IsRowAvailableInArea(const CIuOuSetSpec* row)
{
    return AreaFlagOf(row->m_areaFlags, ReadConfiguredAreaIndex());
}

void CIuOuSetSpecList::CollectByOutdoor(const QString& outdoorModel, int code, QMap<QString, QString>* map) const
{
    Collect(nullptr, outdoorModel, code, map, nullptr);
}

void CIuOuSetSpecList::CollectByOutdoorAndType(const QString& outdoorModel, int code, QMap<QString, QString>* map,
                                               const QString& indoorType) const
{
    Collect(nullptr, outdoorModel, code, map, &indoorType);
}

void CIuOuSetSpecList::CollectBySeriesAndOutdoor(const QString& series, const QString& outdoorModel, int code,
                                                 QMap<QString, QString>* map) const
{
    Collect(&series, outdoorModel, code, map, nullptr);
}

void CIuOuSetSpecList::CollectBySeriesOutdoorAndType(const QString& series, const QString& outdoorModel, int code,
                                                     QMap<QString, QString>* map, const QString& indoorType) const
{
    Collect(&series, outdoorModel, code, map, &indoorType);
}

void CIuOuSetSpecList::Collect(const QString* series, const QString& outdoorModel, int code,
                               QMap<QString, QString>* map, const QString* indoorType) const
{
    // Cleared before matching, so no match leaves an empty map; the map pointer must not be null.
    map->clear();
    // Read once, so all rows are judged by the same area.
    const int areaIndex = ReadConfiguredAreaIndex();
    const QString codeText = QString::number(code);
    for (const auto& row : m_rows) {
        // A null filter takes every row, whereas an empty text matches only rows with an empty
        // field.
        if (series && row->m_series != *series)
            continue;
        if (row->m_outdoorModel != outdoorModel)
            continue;
        if (indoorType && row->m_indoorType != *indoorType)
            continue;
        if (code != 0 && row->m_code != code)
            continue;
        if (!AreaFlagOf(row->m_areaFlags, areaIndex))
            continue;
        // Repeated indoor models collapse into one entry. The value is the code asked for, so code
        // 0 stores "0", not the row's code.
        map->insert(row->m_indoorModel, codeText);
    }
}
