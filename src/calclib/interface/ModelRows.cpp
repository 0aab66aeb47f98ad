/*
 * Keeps the index from case-folded model names to row positions. Add appends positions under the
 * folded name, and Find answers them or tells the caller to read every row. One name that cannot
 * be folded switches the index off until Clear.
 */
#include "calclib/interface/ModelRows.h"

namespace {
// Writes the case-folded name into out; false when the name is not ASCII
// (or longer than out), where the plain fold would not match the look-ups'
// case rules for sure.
bool FoldAscii(const QString& model, char* out, std::size_t capacity, std::size_t& length)
{
    const std::size_t n = static_cast<std::size_t>(model.size());
    if (n > capacity)
        return false;
    const QChar* c = model.constData();
    for (std::size_t i = 0; i < n; ++i) {
        const char16_t u = c[i].unicode();
        if (u >= 0x80)
            return false;
        // Only A to Z move, by 32: 'K' (75) becomes 'k' (107).
        out[i] = static_cast<char>(u >= 'A' && u <= 'Z' ? u + ('a' - 'A') : u);
    }
    length = n;
    return true;
}

constexpr std::size_t kLongestKey = 256;
} // namespace

void CModelIndex::Add(const QString& model, std::size_t position, std::size_t count)
{
    if (!m_plain)
        return;
    char key[kLongestKey];
    std::size_t length = 0;
    if (!FoldAscii(model, key, kLongestKey, length)) {
        // A partial index would hide this model's rows from look-ups, so all of it is given up.
        m_plain = false;
        m_positions.clear();
        return;
    }
    const std::string_view k(key, length);
    auto it = m_positions.find(k);
    if (it == m_positions.end())
        it = m_positions.emplace(std::string(k), std::vector<std::uint32_t>()).first;
    for (std::size_t i = 0; i < count; ++i)
        it->second.push_back(static_cast<std::uint32_t>(position + i));
}

void CModelIndex::Clear()
{
    m_positions.clear();
    m_plain = true;
}

CModelIndex::Candidates CModelIndex::Find(const QString& model) const
{
    if (!m_plain)
        return {true, nullptr};
    // Comes before the fold, so an empty table answers "no rows" even to a name that cannot be
    // folded.
    if (m_positions.empty())
        return {false, nullptr};
    char key[kLongestKey];
    std::size_t length = 0;
    if (!FoldAscii(model, key, kLongestKey, length))
        return {true, nullptr};
    const auto it = m_positions.find(std::string_view(key, length));
    return {false, it == m_positions.end() ? nullptr : &it->second};
}
