#pragma once
#include <memory>
#include <vector>
#include <QString>
#include "EngineExport.h"
#include "catalogue/VuvMultiChart.h"
#include "catalogue/VuvMultiSpec.h"

// The packaged multi tables: the allowed capacity combinations per outdoor
// model and the connection chart per indoor model, both in file order.
class QUORENGINE_API CVuvMultiCatalogue {
public:
    CVuvMultiCatalogue();
    ~CVuvMultiCatalogue();
    CVuvMultiCatalogue(const CVuvMultiCatalogue&) = delete;
    CVuvMultiCatalogue& operator=(const CVuvMultiCatalogue&) = delete;

    void AddSpec(std::unique_ptr<CVuvMultiSpec> spec);
    void AddChart(std::unique_ptr<CVuvMultiChart> chart);
    int GetSpecCount() const { return int(m_specs.size()); }
    const CVuvMultiSpec* GetSpec(int i) const { return m_specs.at(size_t(i)).get(); }
    int GetChartCount() const { return int(m_charts.size()); }
    const CVuvMultiChart* GetChart(int i) const { return m_charts.at(size_t(i)).get(); }

    // Every combination row of the outdoor model (exact) and code, in file order.
    std::vector<const CVuvMultiSpec*> SelectSpecs(const QString& outdoorModel, int code) const;
    // The most units any combination row of the outdoor model (exact) takes; 0 without a row.
    int MostUnits(const QString& outdoorModel) const;
    // The chart's flag for the configured area; 1 with no area or an unknown one.
    static int IsChartAvailableInArea(const CVuvMultiChart* chart);
    // The first chart of the indoor model (exact) available in the area, or null.
    const CVuvMultiChart* FindChart(const QString& indoorModel) const;

private:
    std::vector<std::unique_ptr<CVuvMultiSpec>> m_specs;
    std::vector<std::unique_ptr<CVuvMultiChart>> m_charts;
};
