/*
 * Keeps a separate number pool for each kind of device and forwards every address call to the pool
 * its kind selects. One instance serves the process, and its constructor resets the pools, so
 * their bases are set before the first allocation.
 */
#include "control/AddressManager.h"

#include "framework/Archive.h"

QUOR_IMPLEMENT_SERIAL(CAddressManager, CObject, 1)

CAddressManager::CAddressManager()
{
    ResetPools();
}

CAddressManager::~CAddressManager() = default;

CSerialNo* CAddressManager::Pool(int kind)
{
    // Kinds are single bits, not indices: 16 selects pool 4, and a combination such as 3 selects
    // none.
    switch (kind) {
    case kIndoor: return &m_pools[0];
    case kOutdoor: return &m_pools[1];
    case kMainRemote: return &m_pools[2];
    case kSubRemote: return &m_pools[3];
    case kSystemController: return &m_pools[4];
    default: return nullptr;
    }
}

int CAddressManager::AllocateAddress(int kind, int* out)
{
    CSerialNo* p = Pool(kind);
    // An unknown kind gives -1 and leaves out untouched.
    return p ? p->Allocate(out) : -1;
}

int CAddressManager::AllocateAddressRun(int kind, int* out, int n)
{
    CSerialNo* p = Pool(kind);
    return p ? p->AllocateRun(out, n) : -1;
}

int CAddressManager::IsAddressRunFree(int kind, int first, int n)
{
    CSerialNo* p = Pool(kind);
    return p ? p->IsRunFree(first, n) : 0;
}

void CAddressManager::ReserveAddress(int kind, int n)
{
    // An unknown kind is ignored without a report, here and in the four calls that follow.
    if (CSerialNo* p = Pool(kind))
        p->Reserve(n);
}

void CAddressManager::ReserveReusableAddress(int kind, int n)
{
    if (CSerialNo* p = Pool(kind))
        p->ReserveReusable(n);
}

void CAddressManager::ClaimAddress(int kind, int n)
{
    if (CSerialNo* p = Pool(kind))
        p->Claim(n);
}

void CAddressManager::ReleaseAddress(int kind, int n)
{
    if (CSerialNo* p = Pool(kind))
        p->Release(n);
}

void CAddressManager::AdvancePool(int kind, int n)
{
    if (CSerialNo* p = Pool(kind))
        p->Advance(n);
}

void CAddressManager::ResetPools()
{
    for (CSerialNo& p : m_pools)
        p.Clear();
    // Pool 0 is given no base and keeps what Clear leaves; the others are set 50 apart.
    m_pools[1].SetBase(50);
    m_pools[2].SetBase(100);
    m_pools[3].SetBase(150);
    m_pools[4].SetBase(200);
}

void CAddressManager::Serialize(CArchive& ar)
{
    // The order of the array is the stored layout, for reading as for writing.
    for (CSerialNo& p : m_pools)
        p.Serialize(ar);
}

CAddressManager* GetAddressManager()
{
    // Built on the first call and kept until the process ends.
    static CAddressManager manager;
    return &manager;
}
