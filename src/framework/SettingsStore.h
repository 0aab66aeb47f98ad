#pragma once
#include <atomic>
#include <memory>
#include <mutex>
#include <string_view>
#include <unordered_map>
#include <QByteArray>
#include <QString>
#include <QVariant>
#include "framework/QuorBaseExport.h"
#include "framework/Types.h"

// "The settings could not be saved to %1. ..."
inline constexpr UINT kMsgSettingsNotSaved = 40092;

class QSettings;

// The user's settings, as registry-like keys and typed values: QSettings in
// native format (organization "quor", application "vdz"). The user key
// "software\quor\vdz" is the root of the store; a key below it is a group.
// Every write syncs; the program and the library share this one store, so
// they always see the same values. Reads are answered from a cache of the
// values read so far (a missing value included) that every write or removal
// through the store empties, so a read after a write returns the written
// value. Machine-wide values are read only. Any thread may read or write:
// the start reads settings on its workers while the main thread does.
class QUORBASE_API CSettingsStore {
public:
    static CSettingsStore& Instance();

    // Tests and portable installs point the store at INI files of their own.
    void UseFiles(const QString& userIniPath, const QString& machineIniPath = {});
    void UseNative();
    // Opens the user's store now, on the calling thread, which its QSettings
    // object then belongs to (it posts its delayed updates there): the start
    // calls it on the main thread before its workers read settings, so the
    // object does not belong to a worker that has ended.
    void OpenOnThisThread();
    // The files in use; empty when the store is native.
    const QString& UserFile() const { return m_userIni; }
    const QString& MachineFile() const { return m_machineIni; }

    // DWORD values: false (out untouched) when missing or not a 32-bit integer.
    bool ReadDword(const QString& key, const QString& name, int* out) const;
    bool WriteDword(const QString& key, const QString& name, int value);
    // String values: false (out untouched) when missing, empty or not a text.
    bool ReadString(const QString& key, const QString& name, QString* out) const;
    bool WriteString(const QString& key, const QString& name, const QString& value);
    // Fixed-size byte records: false (out untouched) unless exactly expectedSize
    // bytes; a negative expectedSize accepts any size.
    bool ReadBinary(const QString& key, const QString& name, QByteArray* out, int expectedSize) const;
    // Size of a byte record; -1 when missing or not a byte record.
    int BinarySize(const QString& key, const QString& name) const;
    bool WriteBinary(const QString& key, const QString& name, const QByteArray& value);
    bool Remove(const QString& key, const QString& name);

    bool ReadMachineString(const QString& key, const QString& name, QString* out) const;

    // Changes with every write, removal or change of files: a value derived
    // from a setting stays good while this stays the same. Never 0.
    quint64 Generation() const { return m_generation; }

    static constexpr const char* kUserKey = "software\\quor\\vdz";

private:
    CSettingsStore();
    QSettings* OpenUser() const;
    std::unique_ptr<QSettings> OpenMachine(const QString& key) const;
    static QString GroupOf(const QString& key);
    // The stored value, or an invalid one when missing; valid until the next
    // call. The caller holds m_mutex.
    const QVariant& Value(const QString& key, const QString& name) const;
    void Forget();
    // Syncs a write and answers whether that write reached the file.
    bool Commit();
    // Commit, then with the lock released tells the user of a write that did
    // not reach the file (once, until one does again).
    bool Committed(std::unique_lock<std::mutex>& lock);

    // Guards the open store and the cache: one QSettings object and one
    // cache serve every thread.
    mutable std::mutex m_mutex;
    // One open store for the process: the program and the library both reach
    // settings through this object, and every write syncs, so the values it
    // holds are always the stored ones without a file access per read.
    mutable std::unique_ptr<QSettings> m_user;
    // Keyed by the caller's spelling of key and name: one stored value may
    // have several spellings, which is why a write empties the whole cache.
    // Two levels, so that a hit copies no string. Hashed with the standard
    // library: Qt's seeded string hash costs more than the whole read.
    struct TextHash {
        std::size_t operator()(const QString& s) const
        {
            return std::hash<std::u16string_view>{}(
                std::u16string_view(reinterpret_cast<const char16_t*>(s.constData()), std::size_t(s.size())));
        }
    };
    using Names = std::unordered_map<QString, QVariant, TextHash>;
    mutable std::unordered_map<QString, Names, TextHash> m_values;
    // Readers nearly always name the same key: its names are kept at hand.
    mutable QString m_lastKey;
    mutable Names* m_lastNames = nullptr;
    QString m_userIni;
    QString m_machineIni;
    std::atomic<quint64> m_generation{1};
};
