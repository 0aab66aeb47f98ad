#pragma once
// A model-to-count table that reads back in the order of the program's
// string maps of 17 buckets: buckets 0 to 16 in turn, the bucket of a key
// being h mod 17 with h = h * 33 + (signed byte) over the key's bytes, and
// within a bucket the key added last first. The report files list kits in
// that order, so it is part of their format.
#include <cstdint>
#include <utility>
#include <vector>
#include <QByteArray>
#include <QString>

class CSystemReportKitTable {
public:
    static constexpr int kBuckets = 17;

    static int BucketOf(const QString& key)
    {
        const QByteArray bytes = key.toUtf8();
        std::uint32_t h = 0;
        for (char c : bytes)
            h = h * 33u + std::uint32_t(std::int32_t(static_cast<signed char>(c)));
        return int(h % kBuckets);
    }

    // The count of the key, or null when absent (keys compare exactly).
    int* Find(const QString& key)
    {
        for (auto& e : m_buckets[BucketOf(key)])
            if (e.first == key)
                return &e.second;
        return nullptr;
    }
    const int* Find(const QString& key) const { return const_cast<CSystemReportKitTable*>(this)->Find(key); }

    // The count of the key, entered with 0 when absent.
    int& operator[](const QString& key)
    {
        if (int* v = Find(key))
            return *v;
        auto& bucket = m_buckets[BucketOf(key)];
        bucket.insert(bucket.begin(), {key, 0});
        ++m_size;
        return bucket.front().second;
    }

    bool Remove(const QString& key)
    {
        auto& bucket = m_buckets[BucketOf(key)];
        for (auto it = bucket.begin(); it != bucket.end(); ++it) {
            if (it->first == key) {
                bucket.erase(it);
                --m_size;
                return true;
            }
        }
        return false;
    }

    bool IsEmpty() const { return m_size == 0; }
    int Size() const { return m_size; }

    // Calls f(key, count) in the table's read-back order.
    template <class F>
    void ForEach(F&& f) const
    {
        for (const auto& bucket : m_buckets)
            for (const auto& e : bucket)
                f(e.first, e.second);
    }

private:
    std::vector<std::pair<QString, int>> m_buckets[kBuckets];
    int m_size = 0;
};
