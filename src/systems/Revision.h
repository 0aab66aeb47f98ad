#pragma once
#include "EngineExport.h"
#include "framework/Object.h"

// The correction record of a system. The calculation library writes both
// arrays on every automatic selection; only the first is stored.
class QUORENGINE_API CRevision : public CObject {
    QUOR_DECLARE_SERIAL(CRevision)
public:
    static constexpr int kCount = 7;
    CRevision() = default;
    CRevision(const CRevision&) = default;
    CRevision& operator=(const CRevision&) = default;
    ~CRevision() override;

    // Seven doubles, no count and no version.
    void Serialize(CArchive& ar) override;

    double m_stored[kCount] = {};
    double m_working[kCount] = {};
};
