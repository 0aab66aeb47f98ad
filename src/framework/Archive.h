#pragma once
#include <array>
#include <cmath>
#include <cstring>
#include <initializer_list>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>
#include <QByteArray>
#include <QHash>
#include <QString>
#include "framework/Exceptions.h"
#include "framework/FieldLimits.h"
#include "framework/Object.h"
#include "framework/TextCodec.h"
#include "framework/Types.h"

class QIODevice;

// Reader and writer of the project-file archive format. A loading archive
// treats its bytes as untrusted: every length and count is checked against
// the bytes left, every class and back reference is checked, and nesting is
// bounded; any fault raises CArchiveException and the whole read is dropped.
class QUORBASE_API CArchive {
public:
    enum Mode { store = 0, load = 1 };
    static constexpr UINT kUnknownSchema = 0xFFFFFFFFu;
    // Objects nest at most this deep, in either direction.
    static constexpr int kMaxDepth = 256;

    // Loading from bytes held in memory.
    explicit CArchive(const QByteArray& data, const CTextCodec* codec = nullptr);
    // Storing into a buffer; Data() gives the bytes, Close() writes them to a device.
    explicit CArchive(const CTextCodec* codec = nullptr);
    ~CArchive();
    CArchive(const CArchive&) = delete;
    CArchive& operator=(const CArchive&) = delete;

    bool IsLoading() const { return m_mode == load; }
    // A record this process wrote a moment ago for itself (the undo's, the
    // project a refused change or a cancelled build reads back), not a file:
    // readers skip the checks that look a model up again, and their messages.
    void SetOwnRecord(bool own) { m_ownRecord = own; }
    bool IsOwnRecord() const { return m_ownRecord; }
    bool IsStoring() const { return m_mode == store; }
    const CTextCodec& Codec() const { return *m_codec; }
    void SetFileName(const QString& name) { m_fileName = name; }
    const QString& FileName() const { return m_fileName; }

    const QByteArray& Data() const
    {
        // A store writes into room it made ahead: the bytes end where it got
        // to, and a later write makes room again (the bytes may be shared now).
        if (m_mode == store && m_data.size() != m_pos) {
            m_data.truncate(m_pos);
            m_storeData = nullptr;
            m_storeEnd = 0;
        }
        return m_data;
    }
    // Writes the stored bytes to the device; throws CFileException on failure.
    void WriteTo(QIODevice& device) const;
    // Store: room for this many bytes, and for the objects they usually
    // hold, made at once rather than by copies of a growing buffer and map
    // (a project is megabytes of small values).
    void Reserve(qint64 bytes);

    qint64 Position() const { return m_pos; }
    qint64 BytesLeft() const { return IsLoading() ? qint64(m_data.size()) - m_pos : 0; }

    // Raw bytes.
    void Write(const void* p, qint64 n)
    {
        if (n > m_storeEnd - m_pos || n <= 0) [[unlikely]] {
            MakeRoom(n);
            if (n == 0)
                return;
        }
        std::memcpy(m_storeData + m_pos, p, size_t(n));
        m_pos += n;
    }
    void Read(void* p, qint64 n);
    QByteArray ReadBytes(qint64 n);

    // Inline: a project file is hundreds of thousands of these.
    CArchive& operator<<(BYTE v) { return WriteFixed(v); }
    CArchive& operator<<(WORD v) { return WriteFixed(v); }
    CArchive& operator<<(std::int16_t v) { return WriteFixed(v); }
    CArchive& operator<<(std::int32_t v) { return WriteFixed(v); }
    CArchive& operator<<(DWORD v) { return WriteFixed(v); }
    CArchive& operator<<(std::int64_t v) { return WriteFixed(v); }
    CArchive& operator<<(QWORD v) { return WriteFixed(v); }
    // The reader refuses every number that is not finite, in any field: a
    // save does not write one.
    CArchive& operator<<(float v)
    {
        CheckField(std::isfinite(v), "number", double(v));
        return WriteFixed(v);
    }
    CArchive& operator<<(double v)
    {
        CheckField(std::isfinite(v), "number", v);
        return WriteFixed(v);
    }
    CArchive& operator<<(const QString& s);

    // Inline: a project file is hundreds of thousands of these.
    CArchive& operator>>(BYTE& v) { return ReadFixed(v); }
    CArchive& operator>>(WORD& v) { return ReadFixed(v); }
    CArchive& operator>>(std::int16_t& v) { return ReadFixed(v); }
    CArchive& operator>>(std::int32_t& v) { return ReadFixed(v); }
    CArchive& operator>>(DWORD& v) { return ReadFixed(v); }
    CArchive& operator>>(std::int64_t& v) { return ReadFixed(v); }
    CArchive& operator>>(QWORD& v) { return ReadFixed(v); }
    CArchive& operator>>(float& v) { return ReadFixed(v); }
    CArchive& operator>>(double& v) { return ReadFixed(v); }
    // Several fixed-width fields in a row, with one check of the bytes left;
    // too few bytes fail as the reads one by one would.
    template <class... T>
    CArchive& ReadFields(T&... v)
    {
        static_assert((std::is_arithmetic_v<T> && ...), "fixed-width fields only");
        constexpr qint64 n = (qint64(sizeof(T)) + ...);
        if (n > m_loadEnd - m_pos) [[unlikely]] {
            (ReadFixed(v), ...);
            return *this;
        }
        const char* p = m_loadData + m_pos;
        ((std::memcpy(&v, p, sizeof(T)), p += sizeof(T)), ...);
        m_pos += n;
        (CheckNumber(v), ...);
        return *this;
    }
    CArchive& operator>>(QString& s)
    {
        if (NextIsEmptyString()) [[likely]] {
            ++m_pos;
            s = QString();
            return *this;
        }
        s = ReadStringSlow();
        return *this;
    }

    // Strings: single-byte in the archive's code page on write; both forms on read.
    void WriteString(const QString& s);
    void WriteStringBytes(const QByteArray& bytes);
    QString ReadString()
    {
        // Most stored texts are empty: no call for them.
        if (NextIsEmptyString()) [[likely]] {
            ++m_pos;
            return {};
        }
        return ReadStringSlow();
    }
    // The raw bytes of a single-byte string (wide strings come back encoded).
    QByteArray ReadStringBytes();

    // The small-count form used before array elements. ReadCount refuses a
    // count whose elements, at minElementBytes each, cannot fit in the bytes left.
    void WriteCount(quint64 count);
    quint64 ReadCount(qint64 minElementBytes = 1);
    // A plain 32-bit count, bounded the same way.
    quint32 ReadBoundedDword(qint64 minElementBytes = 1);

    // Object references.
    void WriteObject(const CObject* obj);
    // Numbers an object that lives outside the archive as if it were stored
    // already: a store writes only a reference to it, and a load given the
    // same objects in the same order resolves that reference to it. Call
    // before anything else is written or read.
    void MapObject(const CObject* obj);
    // Reads an object the caller takes ownership of; a back reference to an
    // object that already has an owner is refused.
    CObject* ReadObject(const CRuntimeClass* requested)
    {
        if (NextIsNullTag()) {
            m_pos += 2;
            return nullptr;
        }
        return ReadObjectImpl(requested, Take::own, nullptr);
    }
    // Reads a reference that does not own the object.
    CObject* ReadReference(const CRuntimeClass* requested)
    {
        if (NextIsNullTag()) {
            m_pos += 2;
            return nullptr;
        }
        return ReadObjectImpl(requested, Take::reference, nullptr);
    }
    // Reads a slot that owns a new object but only points at one stored
    // earlier (e.g. a placed unit that a list read before already owns):
    // *isNew tells which; a new object is marked owned by the caller.
    CObject* ReadObjectOrShared(const CRuntimeClass* requested, bool* isNew)
    {
        return ReadObjectImpl(requested, Take::ownIfNew, isNew);
    }

    template <class T>
    std::unique_ptr<T> ReadOwned()
    {
        return std::unique_ptr<T>(static_cast<T*>(ReadObject(T::StaticRuntimeClass())));
    }
    template <class T>
    T* ReadRef()
    {
        return static_cast<T*>(ReadReference(T::StaticRuntimeClass()));
    }

    // The schema stored with the object being read; answers kUnknownSchema on
    // the second call and for records serialised directly, so call it first.
    UINT GetObjectSchema();
    // A stored schema checked against the newest one a class knows: unknown
    // reads as the newest, anything outside 1..newest refuses the file.
    UINT EffectiveSchema(UINT schema, UINT newest) const;
    void SetObjectSchema(UINT schema) { m_schema = schema; }

    // Load: answers a reader keeps for the length of one read (its look-ups
    // by the records' repeated names), found by the key it chose, typically
    // the address of a static of its own. The archive owns them.
    class ReadMemo {
    public:
        virtual ~ReadMemo() = default;
    };
    ReadMemo* FindReadMemo(const void* key) const
    {
        for (const auto& m : m_readMemos)
            if (m.first == key)
                return m.second.get();
        return nullptr;
    }
    template <class T>
    T& ReadMemoOf(const void* key)
    {
        if (ReadMemo* m = FindReadMemo(key))
            return static_cast<T&>(*m);
        m_readMemos.emplace_back(key, std::make_unique<T>());
        return static_cast<T&>(*m_readMemos.back().second);
    }

    // After a complete load: refuses the file when an object was referenced
    // but never owned (it would dangle).
    void CheckAllOwned();

    [[noreturn]] void Fail(int cause) const;

    // Store: a save holds every bounded field to the reader's bounds before
    // writing it, so that it never replaces a file with one the reader
    // refuses. The undo's record and the unsaved mark's comparison store
    // what the project holds, unchecked.
    void SetCheckStored(bool check) { m_checkStored = check; }
    bool ChecksStored() const { return m_checkStored; }

    // A bounded field, checked by one call of its record in both directions,
    // by the bounds every edit and import keeps (framework/FieldLimits.h,
    // DesignLimits.h): loading, a value outside refuses the file; storing
    // for a save, it refuses the save, naming the field and the value.
    void CheckField(bool holdable, const char* field, double value) const
    {
        if (!holdable) [[unlikely]]
            RefuseField(field, {value});
    }
    // A set of values bounded together (a wet bulb by its dry bulb), named
    // with all of them.
    void CheckField(bool holdable, const char* field, std::initializer_list<double> values) const
    {
        if (!holdable) [[unlikely]]
            RefuseField(field, values);
    }
    void CheckLength(double metres, const char* field) const
    {
        CheckField(field_limits::IsLength(metres), field, metres);
    }
    void CheckBends(std::int32_t count, const char* field) const
    {
        CheckField(field_limits::IsBends(count), field, count);
    }
    void CheckTemperature(double celsius, const char* field) const
    {
        CheckField(field_limits::IsTemperature(celsius), field, celsius);
    }
    void CheckCapacity(double kw, const char* field) const { CheckField(field_limits::IsCapacity(kw), field, kw); }

private:
    void RefuseField(const char* field, std::initializer_list<double> values) const;
    template <class T>
    CArchive& WriteFixed(T v)
    {
        // A loading archive has no room: it always takes the checked way,
        // which raises the fault.
        if (qint64(sizeof(T)) > m_storeEnd - m_pos) [[unlikely]]
            MakeRoom(qint64(sizeof(T)));
        std::memcpy(m_storeData + m_pos, &v, sizeof(T)); // the format is little-endian, as the machines it builds for
        m_pos += qint64(sizeof(T));
        return *this;
    }
    // Store: room for n more bytes (a load fails: nothing is written to it).
    void MakeRoom(qint64 n);
    template <class T>
    CArchive& ReadFixed(T& v)
    {
        // A storing archive has no bytes to read: it always takes the
        // checked way, which raises the fault.
        if (qint64(sizeof(T)) > m_loadEnd - m_pos) [[unlikely]] {
            Read(&v, qint64(sizeof(T)));
        } else {
            std::memcpy(&v, m_loadData + m_pos, sizeof(T));
            m_pos += qint64(sizeof(T));
        }
        CheckNumber(v);
        return *this;
    }
    // A stored length, temperature or capacity that is not a finite number
    // would pass every range check and reach the reports as "nan" or "inf".
    // An infinity is a number no field holds; NaN is none at all.
    template <class T>
    void CheckNumber(const T& v) const
    {
        if constexpr (std::is_floating_point_v<T>) {
            if (!std::isfinite(v)) [[unlikely]]
                Fail(std::isnan(v) ? CArchiveException::notANumber : CArchiveException::outOfRange);
        }
    }
    bool NextIsNullTag() const
    {
        return m_loadEnd - m_pos >= 2 && m_loadData[m_pos] == 0 && m_loadData[m_pos + 1] == 0;
    }

    bool NextIsEmptyString() const { return m_pos < m_loadEnd && m_loadData[m_pos] == 0; }
    QString ReadStringSlow();

    enum class Take { own, reference, ownIfNew };
    CObject* ReadObjectImpl(const CRuntimeClass* requested, Take take, bool* isNew);
    // The class of a new-class or long tag just read; null for an object index (in *objIndex).
    const CRuntimeClass* ReadClass(WORD tag, const CRuntimeClass* requested, UINT* schema, DWORD* objIndex);
    void WriteClass(const CRuntimeClass* cls);
    quint64 ReadStringLength(bool* wide);

    // Sixteen bytes: a file holds tens of thousands of them.
    struct Entry {
        const void* ptr = nullptr; // the class of a class entry, the object of an object entry
        UINT schema = 0;           // of a class entry
        bool isClass = false;
        bool owned = false;
        bool deleteOnClose = false;
        bool reading = false;      // its own fields are being read

        const CRuntimeClass* Class() const { return isClass ? static_cast<const CRuntimeClass*>(ptr) : nullptr; }
        CObject* Object() const { return isClass ? nullptr : static_cast<CObject*>(const_cast<void*>(ptr)); }
    };
    static_assert(sizeof(void*) != 8 || sizeof(Entry) == 16);

    Mode m_mode;
    const CTextCodec* m_codec;
    // Store: sized to the room made, the bytes written end at m_pos.
    mutable QByteArray m_data;
    qint64 m_pos = 0;
    // Store: where the room is and where it ends (0 when loading).
    mutable char* m_storeData = nullptr;
    mutable qint64 m_storeEnd = 0;
    // Load: the bytes and their count (0 when storing); m_data never changes
    // while loading.
    const char* m_loadData = nullptr;
    qint64 m_loadEnd = 0;
    QString m_fileName;
    UINT m_schema = kUnknownSchema;
    int m_depth = 0;
    bool m_ownRecord = false;
    bool m_checkStored = false;

    // Load: the last few short single-byte strings, by where their bytes lie
    // in m_data. A file repeats its model names thousands of times; a repeat
    // hands out a shared copy instead of decoding into a fresh buffer. It goes
    // with the archive, so nothing of a file outlives its read.
    struct RecentString {
        qint64 pos = 0;
        qsizetype size = 0; // 0: unused
        quint64 head = 0;   // the first bytes, up to eight, zero-padded
        bool used = false;  // asked again since the hand last passed
        QString value;
    };
    static constexpr qsizetype kRecentStringMaxBytes = 64;
    std::array<RecentString, 8> m_recentStrings;
    size_t m_recentNext = 0;

    // Load: index -> entry (index 0 is null).
    std::vector<Entry> m_loadMap;
    std::vector<std::pair<const void*, std::unique_ptr<ReadMemo>>> m_readMemos;
    // Store: object or class -> index, in one table probed in place (a
    // file numbers tens of thousands of objects, each looked up once or more).
    class PointerIndex {
    public:
        // 0 when the pointer has none.
        DWORD Find(const void* key) const
        {
            if (m_slots.empty())
                return 0;
            for (size_t i = Home(key);; i = (i + 1) & m_mask) {
                const Slot& slot = m_slots[i];
                if (slot.key == key)
                    return slot.value;
                if (!slot.key)
                    return 0;
            }
        }
        // A pointer numbered again takes the new number.
        void Insert(const void* key, DWORD value);
        void Reserve(size_t count);

    private:
        struct Slot {
            const void* key = nullptr;
            DWORD value = 0;
        };
        size_t Home(const void* key) const
        {
            // Objects lie at least 16 bytes apart; a multiply spreads the rest.
            return size_t((quint64(quintptr(key)) >> 4) * 0x9E3779B97F4A7C15ull >> m_shift) & m_mask;
        }
        void Rehash(size_t tableSize);
        std::vector<Slot> m_slots;
        size_t m_mask = 0;
        int m_shift = 64;
        size_t m_count = 0;
    };
    PointerIndex m_storeMap;
    DWORD m_storeCount = 1;
};
