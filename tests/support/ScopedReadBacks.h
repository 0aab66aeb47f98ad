#pragma once
#include <functional>
#include <utility>
#include <QByteArray>

#include "document/ProjectDoc.h"

// While it lives, counts the document's read backs of its own bytes (a
// refused change, a cancelled build) and, given a damage, damages the bytes
// each reads, so that the read fails.
class ScopedReadBacks {
public:
    explicit ScopedReadBacks(std::function<void(QByteArray&)> damage = {}) : m_damage(std::move(damage))
    {
        CQuorProjectDoc::SetReadBackDamageForTests([this](QByteArray& bytes) {
            ++reads;
            if (m_damage)
                m_damage(bytes);
        });
    }
    ~ScopedReadBacks() { CQuorProjectDoc::SetReadBackDamageForTests({}); }
    ScopedReadBacks(const ScopedReadBacks&) = delete;
    ScopedReadBacks& operator=(const ScopedReadBacks&) = delete;

    int reads = 0;

private:
    std::function<void(QByteArray&)> m_damage;
};
