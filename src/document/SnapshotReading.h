#pragma once
#include "EngineExport.h"

// While the document reads back a snapshot of its own project, what it held
// is read again as it was: the model check a file from elsewhere gets when
// opened (a model the region does not sell) does not refuse it.
class QUORENGINE_API CSnapshotReading {
public:
    CSnapshotReading();
    ~CSnapshotReading();
    CSnapshotReading(const CSnapshotReading&) = delete;
    CSnapshotReading& operator=(const CSnapshotReading&) = delete;
    static bool Active();
};
