#pragma once
#include <cstdint>
#include <map>
#include <vector>
#include "EngineExport.h"
#include "framework/Object.h"

// One pool of network numbers: a counter from a base, the taken numbers and
// a queue of numbers given back for reuse.
class QUORENGINE_API CSerialNo : public CObject {
    QUOR_DECLARE_SERIAL(CSerialNo)
public:
    // Ascending list of numbers; Insert keeps each number once.
    class QUORENGINE_API CSortQueue : public std::vector<std::int32_t> {
    public:
        using std::vector<std::int32_t>::vector;
        int Insert(std::int32_t n);
        bool Remove(std::int32_t n);
    };

    // Network numbers run from -1 to 65535: the pool takes no other number,
    // so no stray value makes it count on for ever or writes a record the
    // file reader refuses.
    static bool IsNetworkNumber(int n) { return n >= -1 && n <= 65535; }

    CSerialNo();
    ~CSerialNo() override;
    void Serialize(CArchive& ar) override;
    // The reader's bounds of the pool (with the base and counter given),
    // which a save keeps too.
    void CheckNumbers(std::int32_t base, std::int32_t counter) const;

    void SetBase(int n) { m_base = n; m_counter = n; }
    void Clear();
    int Allocate(int* out);
    int AllocateRun(int* out, int n);
    int IsRunFree(int first, int n) const;
    void Release(int n);
    void Advance(int n);
    void Reserve(int n);
    void ReserveReusable(int n);
    void Claim(int n);

    bool IsReserved(int n) const { return m_reserved.count(n) != 0; }
    int Base() const { return m_base; }
    int Counter() const { return m_counter; }
    const CSortQueue& Queue() const { return m_queue; }
    const std::map<std::int32_t, std::int32_t>& Reserved() const { return m_reserved; }

    std::int32_t m_limit = 2147483647;
    std::int32_t m_base = 0;
    std::int32_t m_counter = 0;
    std::map<std::int32_t, std::int32_t> m_reserved;
    CSortQueue m_queue;
};
