#include "model/UniqueId.h"

#include <algorithm>
#include "framework/Archive.h"

QUOR_IMPLEMENT_SERIAL(CUniqueId, CObject, 1)

namespace {
std::uint64_t g_counter = 0x8000000000000000ull;
// Ids count up from the smallest signed value, so "above" is the signed order.
bool g_loading = false;
bool g_loadedAny = false;
std::int64_t g_largestLoaded = 0;
} // namespace

// The counter stops at the largest id a file may hold rather than hand out
// one the reader refuses (or wrap to the ids handed out first): only a file
// that already holds that id gets there, and its new ids repeat it.
CUniqueId::CUniqueId() : m_value(g_counter)
{
    if (std::int64_t(g_counter) < kLargestStored)
        ++g_counter;
}
CUniqueId::CUniqueId(const CUniqueId& other) : CObject(), m_value(other.m_value) {}

CUniqueId& CUniqueId::operator=(const CUniqueId& other)
{
    m_value = other.m_value;
    return *this;
}

CUniqueId::~CUniqueId() = default;

std::uint64_t CUniqueId::PeekCounter() { return g_counter; }
void CUniqueId::ResetCounterForTests(std::uint64_t value) { g_counter = value; }

void CUniqueId::BeginLoad()
{
    g_loading = true;
    g_loadedAny = false;
}

void CUniqueId::EndLoad(bool apply)
{
    if (apply && g_loadedAny && g_largestLoaded >= std::int64_t(g_counter))
        g_counter = std::uint64_t(std::min(g_largestLoaded + 1, kLargestStored));
    g_loading = false;
    g_loadedAny = false;
}

namespace {
void CheckStoredId(std::uint64_t value)
{
    if (std::int64_t(value) > CUniqueId::kLargestStored)
        throw CInvalidArgException(QStringLiteral("unique id %1 out of range").arg(qint64(value)));
}
} // namespace

void CUniqueId::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        // A save holds an id to what a file may hold, as the reader does.
        if (ar.ChecksStored())
            CheckStoredId(m_value);
        ar << DWORD(m_value & 0xFFFFFFFFu) << DWORD(m_value >> 32);
    } else {
        DWORD lo = 0, hi = 0;
        ar >> lo >> hi;
        m_value = (std::uint64_t(hi) << 32) | lo;
        if (g_loading)
            CheckStoredId(m_value);
        if (g_loading && (!g_loadedAny || std::int64_t(m_value) > g_largestLoaded)) {
            g_largestLoaded = std::int64_t(m_value);
            g_loadedAny = true;
        }
    }
}

void CUniqueId::AppendText(QString& text) const
{
    text += QString::number(qint64(m_value)).leftJustified(20, QLatin1Char(' '));
}

int CUniqueId::FromText(const QString& text, int position)
{
    const QString field = position >= 0 ? text.mid(position, 20) : QString();
    int i = 0;
    while (i < field.size() && field.at(i) == QLatin1Char(' '))
        ++i;
    bool negative = false;
    if (i < field.size() && (field.at(i) == QLatin1Char('-') || field.at(i) == QLatin1Char('+'))) {
        negative = field.at(i) == QLatin1Char('-');
        ++i;
    }
    // Accumulated modulo 2^64, so the smallest value (the counter's start) reads back exactly.
    std::uint64_t v = 0;
    for (; i < field.size() && field.at(i).isDigit() && field.at(i).unicode() < 128; ++i)
        v = v * 10u + std::uint64_t(field.at(i).unicode() - '0');
    m_value = negative ? (~v + 1u) : v;
    return position + 20;
}
