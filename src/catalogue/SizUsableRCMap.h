#pragma once
#include <memory>
#include <vector>
#include <QString>
#include <QStringList>
#include "EngineExport.h"

class CCsvRow;
class CGeneralSpecCatalogue;

// Which remote controller may be used with which indoor unit of which
// series in which sales area. Unlike the catalogue records, a row is not
// usable where no area is set or the area is unknown.
class QUORENGINE_API CSizUsableRCMap {
public:
    struct CSizUsableRCData {
        QString seriesKey;        // 0: a system type code
        QString indoorKey;        // 1: an indoor model
        QString remoteKey;        // 2: a remote-controller model
        int areaFlags[18] = {};   // 3-20
    };

    CSizUsableRCMap();
    ~CSizUsableRCMap();
    CSizUsableRCMap(const CSizUsableRCMap&) = delete;
    CSizUsableRCMap& operator=(const CSizUsableRCMap&) = delete;

    // A line of 20 fields or fewer is ignored.
    void AddRow(const QStringList& fields);
    // The same from a split catalogue line.
    void AddRow(const CCsvRow& row);
    int GetCount() const { return int(m_rows.size()); }
    const CSizUsableRCData* GetAt(int i) const { return m_rows.at(size_t(i)).get(); }

    static int IsRowUsableInArea(const CSizUsableRCData* row);
    // 0 with no area; else 1 when a usable row has the three keys (without regard to case).
    int IsUsable(const QString& seriesKey, const QString& indoorKey, const QString& remoteKey) const;
    // 0 with no area; else 1 when a usable row of the series and indoor keys
    // names a remote-controller record of the item kind (in the given
    // catalogue, by default the one of the run).
    int HasUsableOfKind(const QString& seriesKey, const QString& indoorKey, int itemKind,
                        const CGeneralSpecCatalogue* catalogue = nullptr) const;

private:
    std::vector<std::unique_ptr<CSizUsableRCData>> m_rows;
};
