#pragma once
#include <memory>
#include <vector>
#include <QString>
#include <QStringList>
#include "EngineExport.h"
#include "catalogue/SetsubiVuvSpec.h"

// The packaged close-control and floor-standing units ("setsubipac" rows),
// sorted after loading.
class QUORENGINE_API CPackagedUnitCatalogue {
public:
    CPackagedUnitCatalogue();
    ~CPackagedUnitCatalogue();
    CPackagedUnitCatalogue(const CPackagedUnitCatalogue&) = delete;
    CPackagedUnitCatalogue& operator=(const CPackagedUnitCatalogue&) = delete;

    using SpecPtr = std::unique_ptr<CSetsubiVuvSpec, CDeviceSpecDeleter>;

    void Add(SpecPtr spec);
    // Empties the list, for a catalogue loaded anew into the run's one list.
    void Clear() { m_specs.clear(); }
    int GetCount() const { return int(m_specs.size()); }
    CSetsubiVuvSpec* GetAt(int i) const { return m_specs.at(size_t(i)).get(); }

    // The first record of the model (exact) available in the area, released or not.
    CSetsubiVuvSpec* FindByModel(const QString& model) const;
    // 1 when a record of the series (without regard to case) is available,
    // released, and its refrigerant and frequency texts read as these numbers.
    int FindBySeriesAndCodes(const QString& series, int refrigerant, int frequency) const;
    // The same, and its UL flag text reads as the UL code.
    int FindBySeriesAndThreeCodes(const QString& series, int ulCode, int refrigerant, int frequency) const;
    void ApplyNonReleaseList(const QStringList& models);
    void Sort();

private:
    int FindBySeries(const QString& series, const int* ulCode, int refrigerant, int frequency) const;

    std::vector<SpecPtr> m_specs;
};

QUORENGINE_API int ComparePackagedUnitSpecs(const CSetsubiVuvSpec* a, const CSetsubiVuvSpec* b);

// The one packaged-unit catalogue of the run.
QUORENGINE_API CPackagedUnitCatalogue* GetPackagedUnitCatalogue();
