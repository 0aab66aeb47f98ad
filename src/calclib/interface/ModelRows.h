#pragma once
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>
#include <QSet>
#include <QString>
#include <QStringList>

// Where each model's rows lie in a table, so that a look-up visits only the
// rows that can match instead of the whole file. Names are keyed case-folded
// because the look-ups compare without regard to case; the key is exact only
// for ASCII names, so a table holding any other name (or a query for one)
// falls back to reading every row.
class CModelIndex {
public:
    // The rows a look-up for model has to visit, in file order.
    struct Candidates {
        bool everyRow = false; // the positions below do not apply: read the whole table
        const std::vector<std::uint32_t>* positions = nullptr;
    };

    // Rows position .. position + count - 1 hold model.
    void Add(const QString& model, std::size_t position, std::size_t count = 1);
    void Clear();
    Candidates Find(const QString& model) const;

private:
    // Looked up by a folded name built on the stack: a look-up allocates nothing.
    struct KeyHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    std::unordered_map<std::string, std::vector<std::uint32_t>, KeyHash, std::equal_to<>> m_positions;
    bool m_plain = true;
};

// The models a table lists in a section of its own, each once, in the order
// first met, and asked for by exact name in constant time: every factor
// look-up asks whether its model is one of some hundreds.
class CModelNames {
public:
    void AddOnce(const QString& model)
    {
        if (!m_set.contains(model)) {
            m_set.insert(model);
            m_list.push_back(model);
        }
    }
    // Adds the other's names after these, in its order.
    void AddAll(CModelNames&& other)
    {
        if (m_list.isEmpty()) {
            *this = std::move(other);
            return;
        }
        for (const QString& model : other.m_list)
            AddOnce(model);
    }
    bool Contains(const QString& model) const { return m_set.contains(model); }
    const QStringList& List() const { return m_list; }

private:
    QStringList m_list;
    QSet<QString> m_set;
};

// A table's rows in file order together with their model index. Filling goes
// through push_back or Append so the index never falls behind the rows.
template <class Row>
class CModelRows {
public:
    CModelRows() = default;
    explicit CModelRows(std::vector<Row> rows) { Append(std::move(rows)); }
    CModelRows(std::initializer_list<Row> rows) : CModelRows(std::vector<Row>(rows)) {}

    void push_back(Row row)
    {
        m_index.Add(row.model, m_rows.size());
        m_rows.push_back(std::move(row));
    }
    void Append(std::vector<Row>&& rows)
    {
        // Indexed a block of equal names at a time: rows come grouped by model.
        for (std::size_t i = 0; i < rows.size();) {
            std::size_t j = i + 1;
            while (j < rows.size() && rows[j].model == rows[i].model)
                ++j;
            m_index.Add(rows[i].model, m_rows.size() + i, j - i);
            i = j;
        }
        if (m_rows.empty()) {
            m_rows = std::move(rows); // the common case: a table filled once, no copy
        } else {
            m_rows.reserve(m_rows.size() + rows.size());
            for (Row& r : rows)
                m_rows.push_back(std::move(r));
        }
        rows.clear();
    }
    // The other's rows after these, as pushing them one by one would.
    void Append(CModelRows&& other)
    {
        if (m_rows.empty())
            *this = std::move(other);
        else
            Append(std::move(other.m_rows));
        other.clear();
    }
    void clear()
    {
        m_rows.clear();
        m_index.Clear();
    }
    void shrink_to_fit() { m_rows.shrink_to_fit(); }

    std::size_t size() const { return m_rows.size(); }
    bool empty() const { return m_rows.empty(); }
    const Row& operator[](std::size_t i) const { return m_rows[i]; }
    const Row& back() const { return m_rows.back(); }
    typename std::vector<Row>::const_iterator begin() const { return m_rows.begin(); }
    typename std::vector<Row>::const_iterator end() const { return m_rows.end(); }
    const std::vector<Row>& Rows() const { return m_rows; }
    const CModelIndex& Index() const { return m_index; }

private:
    std::vector<Row> m_rows;
    CModelIndex m_index;
};

// Calls visit(i) for every row that may belong to model, in file order,
// until visit answers true; answers that row or size() when none did.
template <class Row, class Visit>
std::size_t FindModelRow(const CModelRows<Row>& rows, const QString& model, Visit visit)
{
    const CModelIndex::Candidates c = rows.Index().Find(model);
    if (c.everyRow) {
        for (std::size_t i = 0; i < rows.size(); ++i)
            if (visit(i))
                return i;
        return rows.size();
    }
    if (c.positions)
        for (const std::uint32_t i : *c.positions)
            if (visit(i))
                return i;
    return rows.size();
}

// As FindModelRow, walking from the last row up.
template <class Row, class Visit>
std::size_t FindLastModelRow(const CModelRows<Row>& rows, const QString& model, Visit visit)
{
    const CModelIndex::Candidates c = rows.Index().Find(model);
    if (c.everyRow) {
        for (std::size_t i = rows.size(); i-- > 0;)
            if (visit(i))
                return i;
        return rows.size();
    }
    if (c.positions)
        for (auto it = c.positions->rbegin(); it != c.positions->rend(); ++it)
            if (visit(*it))
                return *it;
    return rows.size();
}
