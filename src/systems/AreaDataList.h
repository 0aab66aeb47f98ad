#pragma once
#include <memory>
#include <vector>
#include <QString>
#include <QStringList>
#include "EngineExport.h"

// One named design climate. Temperatures in degrees Celsius.
struct QUORENGINE_API _area_data {
    QString name;
    double coolIndoorDb = 0.0;
    int coolIndoorRh = 0;
    double coolIndoorWb = 0.0;
    double coolOutdoorDb = 0.0;
    int coolOutdoorRh = 0;
    double coolOutdoorWb = 0.0;
    double coolInletWater = 0.0;
    double heatIndoorDb = 0.0;
    double heatOutdoorDb = 0.0;
    int heatOutdoorRh = 0;
    double heatOutdoorWb = 0.0;
    double heatInletWater = 0.0;

    // Every value but the name.
    bool SameValues(const _area_data& o) const;
    void CopyValues(const _area_data& o);
};

// The user's list of design climates in "area.csv" of the suite folder,
// seeded from the copy beside the program. Each dialog that offers the list
// owns one for as long as it is open.
class QUORENGINE_API CAreaDataList {
public:
    static constexpr const char* kFileName = "area.csv";

    CAreaDataList();
    // Writes the list back when it was loaded completely and changed.
    ~CAreaDataList();
    CAreaDataList(const CAreaDataList&) = delete;
    CAreaDataList& operator=(const CAreaDataList&) = delete;

    // 1 when the file was found or made (also when opening it then fails);
    // 0 when it could not be made or reading failed.
    int Load();
    // Appends the area names, in list order.
    void FillCombo(QStringList& items) const;
    // Exact, case-sensitive name; the first of equal names.
    const _area_data* FindByName(const QString& name) const;
    // Overwrites the values of the area of that name in place, else appends a copy.
    void SetArea(const _area_data& area);
    // Writes the list to the file it was loaded from, through a temporary file
    // renamed over it; false when nothing was written.
    bool Save();

    int GetCount() const { return int(m_areas.size()); }
    const _area_data& GetAt(int i) const { return *m_areas.at(size_t(i)); }
    const QString& GetPath() const { return m_path; }
    bool IsModified() const { return m_modified; }

    // One line of the file into an area; false for a line without values.
    static bool ParseLine(const QString& line, _area_data& area);
    // The line the list writes for an area, without its end.
    static QString FormatLine(const _area_data& area);

private:
    std::vector<std::unique_ptr<_area_data>> m_areas;
    QString m_path;
    bool m_loaded = false;     // the whole file was read
    bool m_modified = false;
};
