#pragma once
#include <memory>
#include <vector>
#include <QMap>
#include <QString>
#include "EngineExport.h"
#include "catalogue/IuOuSetSpec.h"

// The indoor/outdoor combination table in file order. The collectors empty
// the map, then enter the indoor model of every row that matches (keys
// compared exactly; a code of 0 takes every code) and is available in the
// configured area, with the decimal text of the code asked for.
class QUORENGINE_API CIuOuSetSpecList {
public:
    CIuOuSetSpecList();
    ~CIuOuSetSpecList();
    CIuOuSetSpecList(const CIuOuSetSpecList&) = delete;
    CIuOuSetSpecList& operator=(const CIuOuSetSpecList&) = delete;

    void Add(std::unique_ptr<CIuOuSetSpec> row);
    // Room for the given number of rows more.
    void Reserve(std::size_t rows) { m_rows.reserve(m_rows.size() + rows); }
    int GetCount() const { return int(m_rows.size()); }
    const CIuOuSetSpec* GetAt(int i) const { return m_rows.at(size_t(i)).get(); }

    // The row's flag for the configured area; 1 with no area or an unknown one.
    static int IsRowAvailableInArea(const CIuOuSetSpec* row);

    void CollectByOutdoor(const QString& outdoorModel, int code, QMap<QString, QString>* map) const;
    void CollectByOutdoorAndType(const QString& outdoorModel, int code, QMap<QString, QString>* map,
                                 const QString& indoorType) const;
    void CollectBySeriesAndOutdoor(const QString& series, const QString& outdoorModel, int code,
                                   QMap<QString, QString>* map) const;
    void CollectBySeriesOutdoorAndType(const QString& series, const QString& outdoorModel, int code,
                                       QMap<QString, QString>* map, const QString& indoorType) const;

private:
    void Collect(const QString* series, const QString& outdoorModel, int code, QMap<QString, QString>* map,
                 const QString* indoorType) const;

    std::vector<std::unique_ptr<CIuOuSetSpec>> m_rows;
};
