#include "control/SerialNo.h"
#include "framework/Exceptions.h"

#include <algorithm>
#include "framework/Archive.h"

QUOR_IMPLEMENT_SERIAL(CSerialNo, CObject, 1)

int CSerialNo::CSortQueue::Insert(std::int32_t n)
{
    auto it = std::lower_bound(begin(), end(), n);
    if (it == end() || *it != n) {
        // Appending and re-sorting keeps numbers read from a file in their
        // stored order ahead of this one; insertion at the sorted place gives
        // the same list when the queue is sorted already.
        if (std::is_sorted(begin(), end())) {
            insert(it, n);
        } else if (std::find(begin(), end(), n) == end()) {
            push_back(n);
            std::stable_sort(begin(), end());
        }
    }
    return int(size());
}

bool CSerialNo::CSortQueue::Remove(std::int32_t n)
{
    auto it = std::find(begin(), end(), n);
    if (it == end())
        return false;
    erase(it);
    return true;
}

CSerialNo::CSerialNo() = default;
CSerialNo::~CSerialNo() = default;

void CSerialNo::Clear()
{
    m_counter = 0;
    m_queue.clear();
    m_reserved.clear();
}

int CSerialNo::Allocate(int* out)
{
    while (!m_queue.empty()) {
        const auto lowest = std::min_element(m_queue.begin(), m_queue.end());
        const std::int32_t n = *lowest;
        m_queue.erase(lowest);
        if (!IsReserved(n)) {
            if (out)
                *out = n;
            return 1;
        }
    }
    do {
        ++m_counter;
    } while (IsReserved(m_counter));
    if (out)
        *out = m_counter;
    return 1;
}

int CSerialNo::AllocateRun(int* out, int n)
{
    if (n == 1) {
        // A queued number that was reserved meanwhile is not handed out twice.
        while (!m_queue.empty()) {
            const auto lowest = std::min_element(m_queue.begin(), m_queue.end());
            const std::int32_t v = *lowest;
            m_queue.erase(lowest);
            if (!IsReserved(v)) {
                if (out)
                    *out = v;
                return 1;
            }
        }
    }
    for (;;) {
        ++m_counter;
        const int a = m_counter;
        if (IsRunFree(a, n)) {
            if (out)
                *out = a;
            return 1;
        }
        if (!IsReserved(a))
            m_queue.Insert(a);
    }
}

int CSerialNo::IsRunFree(int first, int n) const
{
    for (int i = 0; i < n; ++i)
        if (IsReserved(first + i))
            return 0;
    return 1;
}

void CSerialNo::Reserve(int n)
{
    if (IsNetworkNumber(n))
        m_reserved[n] = n;
}

void CSerialNo::Release(int n)
{
    if (!IsNetworkNumber(n))
        return;
    auto it = m_reserved.find(n);
    if (it != m_reserved.end())
        m_reserved.erase(it);
    else
        m_queue.Insert(n);
}

void CSerialNo::Advance(int n)
{
    if (!IsNetworkNumber(n))
        return;
    m_counter = n;
    for (int v = m_base + 1; v < n; ++v)
        if (!IsReserved(v))
            m_queue.Insert(v);
}

void CSerialNo::ReserveReusable(int n)
{
    if (!IsNetworkNumber(n))
        return;
    m_reserved[n] = n;
    m_queue.Insert(n);
}

void CSerialNo::Claim(int n)
{
    if (!IsNetworkNumber(n))
        return;
    m_reserved[n] = n;
    m_queue.Remove(n);
}

// Network numbers run from -1 to 65535; anything else is no pool of ours.
void CSerialNo::CheckNumbers(std::int32_t base, std::int32_t counter) const
{
    auto check = [](std::int32_t v) {
        if (v < -1 || v > 65535)
            throw CInvalidArgException(QStringLiteral("address pool value %1 outside -1 to 65535").arg(v));
    };
    check(base);
    check(counter);
    for (const auto& [k, v] : m_reserved) {
        check(k);
        check(v);
    }
    for (std::int32_t v : m_queue)
        check(v);
}

void CSerialNo::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        // A save holds the pool to what the reader takes.
        if (ar.ChecksStored())
            CheckNumbers(m_base, m_counter);
        ar << m_limit << m_base << m_counter;
        ar << std::int32_t(m_reserved.size());
        for (const auto& [k, v] : m_reserved)
            ar << k << v;
        ar << std::int32_t(m_queue.size());
        for (std::int32_t v : m_queue)
            ar << v;
        return;
    }
    std::int32_t limit = 0, base = 0, counter = 0;
    ar >> limit >> base >> counter;
    const quint32 pairs = ar.ReadBoundedDword(8);
    for (quint32 i = 0; i < pairs; ++i) {
        std::int32_t k = 0, v = 0;
        ar >> k >> v;
        m_reserved[k] = v;
    }
    // Every control system of a file stores the same pools, and a file may be
    // read over pools that hold its numbers already: a number is queued once,
    // or each reading and saving would multiply the queue.
    const quint32 queued = ar.ReadBoundedDword(4);
    for (quint32 i = 0; i < queued; ++i) {
        std::int32_t v = 0;
        ar >> v;
        m_queue.Insert(v);
    }
    CheckNumbers(base, counter);
    m_limit = limit;
    m_base = base;
    m_counter = counter;
}
