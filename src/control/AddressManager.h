#pragma once
#include <memory>
#include "EngineExport.h"
#include "framework/Object.h"
#include "control/SerialNo.h"

// The process-wide network address pools, one per kind bit 1, 2, 4, 8, 16.
class QUORENGINE_API CAddressManager : public CObject {
    QUOR_DECLARE_SERIAL(CAddressManager)
public:
    enum : int { kIndoor = 1, kOutdoor = 2, kMainRemote = 4, kSubRemote = 8, kSystemController = 16 };

    CAddressManager();
    ~CAddressManager() override;
    // The five pool records in kind order; written directly, without a tag.
    void Serialize(CArchive& ar) override;

    int AllocateAddress(int kind, int* out);
    int AllocateAddressRun(int kind, int* out, int n);
    int IsAddressRunFree(int kind, int first, int n);
    void ReserveAddress(int kind, int n);
    void ReserveReusableAddress(int kind, int n);
    void ClaimAddress(int kind, int n);
    void ReleaseAddress(int kind, int n);
    void AdvancePool(int kind, int n);
    void ResetPools();

    // The pool of a kind; null for another kind.
    CSerialNo* Pool(int kind);

    CSerialNo m_pools[5];
};

// The one manager of the process.
QUORENGINE_API CAddressManager* GetAddressManager();
