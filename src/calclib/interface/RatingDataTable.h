/*
 * Declares the ratings of indoor and outdoor model pairs and the store that keeps them beside the
 * curve kinds, grid rows and limit rows for temperature corrections. Load or Parse has to fill the
 * store first; the lookups are const and read what was stored. Cooling and heating data sit in
 * separate members.
 */
#pragma once
#include <vector>
#include <QHash>
#include <QString>
#include "calclib/interface/LibrarySettings.h"
#include "calclib/interface/ModelRows.h"
#include "calclib/interface/TableRows.h"

// One "rated" line: an indoor model's rating with one outdoor model.
struct CRatedRow {
    QString indoorModel;
    QString outdoorModel;
    double cooling = 0.0;
    double heating = 0.0;
    double combination = 0.0;
    // One slot per sales area, zero until filled; the array length follows kSalesAreaCount.
    int regionFlags[kSalesAreaCount] = {};
};

// Ratings and temperature corrections of the packaged and wall-mounted series.
class CRatingDataTable {
public:
    static constexpr const char* kFileName = "ENC_RatingData.csv";

    // Ends the program when the file is missing; false after a reported read error.
    bool Load(const QString& folder = {});
    void Parse(QByteArrayView text);

    bool GetRatedCapacity(const QString& outdoorModel, const QString& indoorModel, double& cooling,
                          double& heating) const;
    bool GetCombinationValue(const QString& outdoorModel, const QString& indoorModel, double& value) const;
    bool GetMaxRowValue(const QString& indoorModel, double& value) const;
    double GetCoolTempCorrection(const QString& systemType, double indoorWetBulb, double outdoorDryBulb,
                                 const QString& outdoorModel) const;
    // Heating takes the bulbs the other way round from cooling: dry bulb indoors, wet bulb
    // outdoors. Both are plain doubles, so swapped arguments still compile.
    double GetHeatTempCorrection(const QString& systemType, double indoorDryBulb, double outdoorWetBulb,
                                 const QString& outdoorModel) const;

    // Static: it works from the row and region passed in and needs no table object.
    static int GetRegionFlag(const CRatedRow& row, const QString& region);
    double GetCoolCurveValue(const QString& outdoorModel, double indoor, double outdoor) const;
    double GetHeatCurveValue(const QString& outdoorModel, double indoor, double outdoor) const;

private:
    const CRatedRow* FindRated(const QString& outdoorModel, const QString& indoorModel) const;

    std::vector<CRatedRow> m_ratedRows;
    QHash<QString, int> m_coolCurveKind;
    QHash<QString, int> m_heatCurveKind;
    CModelRows<CGridRow> m_coolGridRows;
    CModelRows<CGridRow> m_heatGridRows;
    CModelRows<CLimitRow> m_coolLimitRows;
    CModelRows<CLimitRow> m_heatLimitRows;
};
