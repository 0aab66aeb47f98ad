#pragma once
#include <cstdint>
#include <vector>
#include "EngineExport.h"
#include "framework/Object.h"

// The integer array of the framework: network addresses, branch paths.
using CIntArray = std::vector<std::int32_t>;

// A serialisable integer array (network addresses of attributes and control items).
class QUORENGINE_API CInts : public CObject {
    QUOR_DECLARE_SERIAL(CInts)
public:
    CInts() = default;
    CInts(const CInts& other);
    CInts& operator=(const CInts& other);
    ~CInts() override;

    void Serialize(CArchive& ar) override;
    virtual void Copy(const CInts& other);

    int GetSize() const { return int(m_values.size()); }
    std::int32_t GetAt(int i) const;
    void SetAt(int i, std::int32_t v);
    void SetSize(int n) { m_values.resize(size_t(n < 0 ? 0 : n), 0); }
    void Add(std::int32_t v) { m_values.push_back(v); }
    void RemoveAll() { m_values.clear(); }
    CIntArray& Values() { return m_values; }
    const CIntArray& Values() const { return m_values; }

    CIntArray m_values;
};

// Copies source element i to target element i, growing the target when needed;
// later target elements stay. Returns the source count.
QUORENGINE_API int CopyIntArray(CIntArray& target, const CIntArray& source);
// Adds 1 to the element at the 1-based position and returns position - 1;
// a position outside the array raises CInvalidArgException.
QUORENGINE_API int IncrementIntArrayAt(CIntArray& array, int position);
