/*
 * Owns the combination rows and connection charts of the packaged multi line and answers lookups
 * by scanning them in the order added. The pointers handed out still belong to the catalogue and
 * must not outlive it.
 */
#include "catalogue/VuvMultiCatalogue.h"

#include <algorithm>
#include "catalogue/CatalogueArea.h"

CVuvMultiCatalogue::CVuvMultiCatalogue() = default;
CVuvMultiCatalogue::~CVuvMultiCatalogue() = default;

void CVuvMultiCatalogue::AddSpec(std::unique_ptr<CVuvMultiSpec> spec)
{
    // Null is dropped here, so the scans can dereference every entry without a test.
    if (spec)
        m_specs.push_back(std::move(spec));
}

void CVuvMultiCatalogue::AddChart(std::unique_ptr<CVuvMultiChart> chart)
{
    if (chart)
        m_charts.push_back(std::move(chart));
}

std::vector<const CVuvMultiSpec*> CVuvMultiCatalogue::SelectSpecs(const QString& outdoorModel, int code) const
{
    std::vector<const CVuvMultiSpec*> out;
    for (const auto& spec : m_specs)
        if (spec->m_outdoorModel == outdoorModel && spec->m_code == code)
            out.push_back(spec.get());
    return out;
}

int CVuvMultiCatalogue::MostUnits(const QString& outdoorModel) const
{
    // Starting from 0 gives the result for a model without rows; codes 2, 4 and 3 give 4.
    int most = 0;
    for (const auto& spec : m_specs)
        if (spec->m_outdoorModel == outdoorModel)
            most = std::max(most, spec->m_code);
    return most;
}

int CVuvMultiCatalogue::IsChartAvailableInArea(const CVuvMultiChart* chart)
{
    return AreaFlagOf(chart->m_areaFlags, ReadConfiguredAreaIndex());
}

const CVuvMultiChart* CVuvMultiCatalogue::FindChart(const QString& indoorModel) const
{
    const int areaIndex = ReadConfiguredAreaIndex();
    // A chart of the right model whose area flag is 0 is passed over, so a later one for the same
    // model can still be returned.
    for (const auto& chart : m_charts)
        if (chart->m_indoorModel == indoorModel && AreaFlagOf(chart->m_areaFlags, areaIndex))
            return chart.get();
    return nullptr;
}
