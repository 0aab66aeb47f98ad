/*
 * Implements a serialisable list of 32-bit integers with range-checked element access, and two
 * helpers that work on the bare vector.
 */
#include "model/Ints.h"

#include "framework/Archive.h"

QUOR_IMPLEMENT_SERIAL(CInts, CObject, 1)

CInts::CInts(const CInts& other) : CObject(), m_values(other.m_values) {}

CInts& CInts::operator=(const CInts& other)
{
    Copy(other);
    return *this;
}

CInts::~CInts() = default;

void CInts::Copy(const CInts& other)
{
    if (&other == this)
        return;
    m_values = other.m_values;
}

std::int32_t CInts::GetAt(int i) const
{
    if (i < 0 || i >= GetSize())
        throw CInvalidArgException(QStringLiteral("CInts index"));
    return m_values[size_t(i)];
}

void CInts::SetAt(int i, std::int32_t v)
{
    if (i < 0 || i >= GetSize())
        throw CInvalidArgException(QStringLiteral("CInts index"));
    m_values[size_t(i)] = v;
}

void CInts::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar.WriteCount(m_values.size());
        for (std::int32_t v : m_values)
            ar << v;
    } else {
        const quint64 n = ar.ReadCount(4);
        // Reads into a local vector and swaps it in last, so an exception halfway through leaves
        // the old contents in place.
        CIntArray values;
        values.reserve(size_t(n));
        for (quint64 i = 0; i < n; ++i) {
            std::int32_t v = 0;
            ar >> v;
            values.push_back(v);
        }
        m_values.swap(values);
    }
}

int CopyIntArray(CIntArray& target, const CIntArray& source)
{
    // Grows the target but does not shrink it: {7, 8} copied onto {1, 2, 3} gives {7, 8, 3} and
    // returns 2.
    if (target.size() < source.size())
        target.resize(source.size(), 0);
    std::copy(source.begin(), source.end(), target.begin());
    return int(source.size());
}

int IncrementIntArrayAt(CIntArray& array, int position)
{
    // Position 1 is element 0, so position 0 becomes -1 and is rejected below.
    const int i = position - 1;
    if (i < 0 || i >= int(array.size()))
        throw CInvalidArgException(QStringLiteral("branch path position"));
    array[size_t(i)] += 1;
    return i;
}
