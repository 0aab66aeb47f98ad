#pragma once
#include <algorithm>
#include <cstddef>
#include <memory>
#include <vector>

// An owned list of control items kept as a plain pointer list, so that the
// list itself is what the calculation library's exports take. The list
// deletes its items; the pointers it hands out never own.
template <class T>
class CControlList {
public:
    using Pointers = std::vector<T*>;
    using const_iterator = typename Pointers::const_iterator;

    CControlList() = default;
    CControlList(const CControlList&) = delete;
    CControlList& operator=(const CControlList&) = delete;
    ~CControlList() { clear(); }

    const Pointers& List() const { return m_items; }

    size_t size() const { return m_items.size(); }
    bool empty() const { return m_items.empty(); }
    T* operator[](size_t i) const { return m_items[i]; }
    T* front() const { return m_items.front(); }
    T* back() const { return m_items.back(); }
    const_iterator begin() const { return m_items.begin(); }
    const_iterator end() const { return m_items.end(); }

    T* push_back(std::unique_ptr<T> item)
    {
        MakeRoom();
        T* p = item.release();
        m_items.push_back(p);
        return p;
    }
    T* insert(size_t index, std::unique_ptr<T> item)
    {
        index = std::min(index, m_items.size());
        MakeRoom();
        T* p = item.release();
        m_items.insert(m_items.begin() + std::ptrdiff_t(index), p);
        return p;
    }
    // Gives the item at index back to the caller.
    std::unique_ptr<T> take(size_t index)
    {
        std::unique_ptr<T> item(m_items[index]);
        m_items.erase(m_items.begin() + std::ptrdiff_t(index));
        return item;
    }
    void erase(size_t index) { take(index); }
    // The position of the item; -1 when it is not in the list.
    int indexOf(const T* item) const
    {
        auto it = std::find(m_items.begin(), m_items.end(), item);
        return it == m_items.end() ? -1 : int(it - m_items.begin());
    }
    bool contains(const T* item) const { return indexOf(item) >= 0; }
    // Deletes every item, the first first.
    void clear()
    {
        Pointers items;
        items.swap(m_items);
        for (T* p : items)
            delete p;
    }
    void swap(CControlList& other) { m_items.swap(other.m_items); }
    // Reorders the list; the items stay owned.
    template <class Less>
    void stable_sort(Less less)
    {
        std::stable_sort(m_items.begin(), m_items.end(), less);
    }

private:
    // Room for one more before the item is released, so that the append
    // itself cannot throw; grown by doubling, so that reading a file of many
    // items stays linear.
    void MakeRoom()
    {
        if (m_items.size() == m_items.capacity())
            m_items.reserve(std::max<size_t>(8, m_items.capacity() * 2));
    }
    Pointers m_items;
};
