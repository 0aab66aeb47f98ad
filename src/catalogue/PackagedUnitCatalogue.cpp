/*
 * Holds the packaged-unit records in one list and answers lookups by walking it from the front.
 * Records are added first; the non-release list and the sort then work on what is already in the
 * list, so a record added later is neither marked nor in order. The lookups ask for the configured
 * area on each call and pass over records not flagged for it.
 */
#include "catalogue/PackagedUnitCatalogue.h"
#include "catalogue/CatalogueArea.h"
#include "catalogue/CsvRow.h"
#include "catalogue/NameCollation.h"

#include <algorithm>
#include <QSet>

CPackagedUnitCatalogue::CPackagedUnitCatalogue() = default;
CPackagedUnitCatalogue::~CPackagedUnitCatalogue() = default;

void CPackagedUnitCatalogue::Add(SpecPtr spec)
{
    if (spec)
        m_specs.push_back(std::move(spec));
}

// The catalogue keeps ownership of the record returned, so the pointer is valid only until Clear.
CSetsubiVuvSpec* CPackagedUnitCatalogue::FindByModel(const QString& model) const
{
    if (model.isEmpty())
        return nullptr;
    const int areaIndex = ReadConfiguredAreaIndex();
    for (const auto& spec : m_specs)
        if (spec->m_modelName == model && DeviceSpecAreaFlag(spec.get(), areaIndex))
            return spec.get();
    return nullptr;
}

int CPackagedUnitCatalogue::FindBySeriesAndCodes(const QString& series, int refrigerant, int frequency) const
{
    return FindBySeries(series, nullptr, refrigerant, frequency);
}

int CPackagedUnitCatalogue::FindBySeriesAndThreeCodes(const QString& series, int ulCode, int refrigerant,
                                                      int frequency) const
{
    return FindBySeries(series, &ulCode, refrigerant, frequency);
}

// A null ulCode skips the UL check; passing a pointer leaves 0 free as a code to ask for.
int CPackagedUnitCatalogue::FindBySeries(const QString& series, const int* ulCode, int refrigerant, int frequency) const
{
    const int areaIndex = ReadConfiguredAreaIndex();
    for (const auto& spec : m_specs) {
        if (spec->m_series.compare(series, Qt::CaseInsensitive) != 0)
            continue;
        if (!DeviceSpecAreaFlag(spec.get(), areaIndex) || !spec->m_released)
            continue;
        if (ParseCatalogueInt(spec->m_refrigerant) != refrigerant || ParseCatalogueInt(spec->m_frequency) != frequency)
            continue;
        if (ulCode && ParseCatalogueInt(spec->m_ulFlag) != *ulCode)
            continue;
        return 1;
    }
    return 0;
}

void CPackagedUnitCatalogue::ApplyNonReleaseList(const QStringList& models)
{
    // Names must match exactly, case included, and flags are only cleared here, never set.
    const QSet<QString> names(models.begin(), models.end());
    for (const auto& spec : m_specs)
        if (names.contains(spec->m_modelName))
            spec->m_released = 0;
}

void CPackagedUnitCatalogue::Sort()
{
    // Stable, so records that tie on all three keys keep their loading order, which decides the
    // one FindByModel meets first.
    std::stable_sort(m_specs.begin(), m_specs.end(), [](const auto& a, const auto& b) {
        return ComparePackagedUnitSpecs(a.get(), b.get()) < 0;
    });
}

int ComparePackagedUnitSpecs(const CSetsubiVuvSpec* a, const CSetsubiVuvSpec* b)
{
    if (a->m_typeName != b->m_typeName)
        return CompareCatalogueNames(a->m_typeName, b->m_typeName);
    if (a->m_sortCode != b->m_sortCode)
        return a->m_sortCode < b->m_sortCode ? -1 : 1;
    return CompareCatalogueNames(a->m_modelName, b->m_modelName);
}

CPackagedUnitCatalogue* GetPackagedUnitCatalogue()
{
    // Made on the first call and kept until the program ends; callers must not delete it.
    static CPackagedUnitCatalogue catalogue;
    return &catalogue;
}
