#pragma once
#include <cstdint>
#include <QString>
#include "EngineExport.h"
#include "framework/Object.h"

// Identity of an indoor unit or control item: a 64-bit value from one
// process-wide counter, taken only when an id is constructed.
class QUORENGINE_API CUniqueId : public CObject {
    QUOR_DECLARE_SERIAL(CUniqueId)
public:
    CUniqueId();
    CUniqueId(const CUniqueId& other);             // copies; the counter is not touched
    CUniqueId& operator=(const CUniqueId& other);
    ~CUniqueId() override;
    void Serialize(CArchive& ar) override;

    int IsEqual(const CUniqueId& other) const { return m_value == other.m_value ? 1 : 0; }
    void Assign(const CUniqueId& other) { m_value = other.m_value; }
    // Appends the value as signed decimal, blank-filled to 20 characters.
    void AppendText(QString& text) const;
    // Reads the 20 characters at the position; returns position + 20.
    int FromText(const QString& text, int position);

    std::uint64_t Value() const { return m_value; }
    void SetValue(std::uint64_t v) { m_value = v; }

    // While a project file is read, the largest id read is kept; EndLoad
    // moves the counter above it (apply false just forgets it), so ids made
    // afterwards never repeat one of the file, short of the largest id a
    // file may hold, where the counter stops (the reader refuses any above).
    static constexpr std::int64_t kLargestStored = std::int64_t(0x7FFFFFFF00000000ull);
    static void BeginLoad();
    static void EndLoad(bool apply = true);

    // The counter, for tests that need a known start.
    static std::uint64_t PeekCounter();
    static void ResetCounterForTests(std::uint64_t value);

    std::uint64_t m_value; // low half first in memory and in files
};
