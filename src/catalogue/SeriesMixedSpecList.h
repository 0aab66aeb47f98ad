#pragma once
#include <memory>
#include <vector>
#include <QString>
#include "EngineExport.h"
#include "catalogue/SeriesMixedSpec.h"

// The series-mix table in file order; owns its rows. The calculation
// library receives it whole and walks it through the inline members only:
// iterating yields const CSeriesMixedSpec*.
class QUORENGINE_API CSeriesMixedSpecList {
public:
    using const_iterator = std::vector<const CSeriesMixedSpec*>::const_iterator;

    CSeriesMixedSpecList() = default;
    CSeriesMixedSpecList(const CSeriesMixedSpecList&) = delete;
    CSeriesMixedSpecList& operator=(const CSeriesMixedSpecList&) = delete;

    void Add(std::unique_ptr<CSeriesMixedSpec> row)
    {
        if (!row)
            return;
        m_view.push_back(row.get());
        m_rows.push_back(std::move(row));
    }

    size_t size() const { return m_view.size(); }
    bool empty() const { return m_view.empty(); }
    const CSeriesMixedSpec* operator[](size_t i) const { return m_view[i]; }
    const_iterator begin() const { return m_view.begin(); }
    const_iterator end() const { return m_view.end(); }

    // The first row of the kind whose model equals the text without regard to case; null when none.
    const CSeriesMixedSpec* Find(const QString& model, int kind) const
    {
        for (const CSeriesMixedSpec* row : m_view)
            if (row->m_kind == kind && row->m_modelName.compare(model, Qt::CaseInsensitive) == 0)
                return row;
        return nullptr;
    }
    // The value of that row; -1 when none.
    int GetValue(const QString& model, int kind) const
    {
        const CSeriesMixedSpec* row = Find(model, kind);
        return row ? row->m_value : -1;
    }
    // 1 when a row of the model and kind has second bound >= y and first bound > x.
    int HasRangeAbove(const QString& model, int kind, int x, int y) const
    {
        for (const CSeriesMixedSpec* row : m_view)
            if (row->m_kind == kind && row->m_modelName.compare(model, Qt::CaseInsensitive) == 0 &&
                row->m_secondBound >= y && row->m_firstBound > x)
                return 1;
        return 0;
    }
    // 1 when a row of the model and kind has first bound >= x and second bound > y.
    int HasRangeBelow(const QString& model, int kind, int x, int y) const
    {
        for (const CSeriesMixedSpec* row : m_view)
            if (row->m_kind == kind && row->m_modelName.compare(model, Qt::CaseInsensitive) == 0 &&
                row->m_firstBound >= x && row->m_secondBound > y)
                return 1;
        return 0;
    }

private:
    std::vector<const CSeriesMixedSpec*> m_view;
    std::vector<std::unique_ptr<CSeriesMixedSpec>> m_rows;
};
