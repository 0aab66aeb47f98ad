#pragma once
#include <array>
#include <cstring>
#include <memory>
#include <vector>
#include <QByteArray>
#include <QHash>
#include <QString>
#include "framework/Exceptions.h"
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
    bool IsStoring() const { return m_mode == store; }
    const CTextCodec& Codec() const { return *m_codec; }
    void SetFileName(const QString& name) { m_fileName = name; }
    const QString& FileName() const { return m_fileName; }

    const QByteArray& Data() const { return m_data; }
    // Writes the stored bytes to the device; throws CFileException on failure.
    void WriteTo(QIODevice& device) const;

    qint64 Position() const { return m_pos; }
    qint64 BytesLeft() const { return IsLoading() ? qint64(m_data.size()) - m_pos : 0; }

    // Raw bytes.
    void Write(const void* p, qint64 n);
    void Read(void* p, qint64 n);
    QByteArray ReadBytes(qint64 n);

    CArchive& operator<<(BYTE v);
    CArchive& operator<<(WORD v);
    CArchive& operator<<(std::int16_t v);
    CArchive& operator<<(std::int32_t v);
    CArchive& operator<<(DWORD v);
    CArchive& operator<<(std::int64_t v);
    CArchive& operator<<(QWORD v);
    CArchive& operator<<(float v);
    CArchive& operator<<(double v);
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
    CArchive& operator>>(QString& s);

    // Strings: single-byte in the archive's code page on write; both forms on read.
    void WriteString(const QString& s);
    void WriteStringBytes(const QByteArray& bytes);
    QString ReadString();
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
    // Reads an object the caller takes ownership of; a back reference to an
    // object that already has an owner is refused.
    CObject* ReadObject(const CRuntimeClass* requested);
    // Reads a reference that does not own the object.
    CObject* ReadReference(const CRuntimeClass* requested);
    // Reads a slot that owns a new object but only points at one stored
    // earlier (e.g. a placed unit that a list read before already owns):
    // *isNew tells which; a new object is marked owned by the caller.
    CObject* ReadObjectOrShared(const CRuntimeClass* requested, bool* isNew);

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

    // After a complete load: refuses the file when an object was referenced
    // but never owned (it would dangle).
    void CheckAllOwned();

    [[noreturn]] void Fail(int cause) const;

private:
    template <class T>
    CArchive& ReadFixed(T& v)
    {
        if (m_mode != load || qint64(sizeof(T)) > qint64(m_data.size()) - m_pos) [[unlikely]] {
            Read(&v, qint64(sizeof(T))); // raises the fault
        } else {
            std::memcpy(&v, m_data.constData() + m_pos, sizeof(T));
            m_pos += qint64(sizeof(T));
        }
        return *this;
    }

    enum class Take { own, reference, ownIfNew };
    CObject* ReadObjectImpl(const CRuntimeClass* requested, Take take, bool* isNew);
    const CRuntimeClass* ReadClass(const CRuntimeClass* requested, UINT* schema, DWORD* objIndex);
    void WriteClass(const CRuntimeClass* cls);
    quint64 ReadStringLength(bool* wide);

    struct Entry {
        const CRuntimeClass* cls = nullptr; // set for a class entry
        UINT schema = 0;
        CObject* obj = nullptr;             // set for an object entry
        bool owned = false;
        bool deleteOnClose = false;
        bool reading = false;               // its own fields are being read

    };

    Mode m_mode;
    const CTextCodec* m_codec;
    QByteArray m_data;
    qint64 m_pos = 0;
    QString m_fileName;
    UINT m_schema = kUnknownSchema;
    int m_depth = 0;

    // Load: the last few short single-byte strings, by where their bytes lie
    // in m_data. A file repeats its model names thousands of times; a repeat
    // hands out a shared copy instead of decoding into a fresh buffer. It goes
    // with the archive, so nothing of a file outlives its read.
    struct RecentString {
        qint64 pos = 0;
        qsizetype size = 0; // 0: unused
        QString value;
    };
    static constexpr qsizetype kRecentStringMaxBytes = 64;
    std::array<RecentString, 8> m_recentStrings;
    size_t m_recentNext = 0;

    // Load: index -> entry (index 0 is null).
    std::vector<Entry> m_loadMap;
    // Store: object or class -> index.
    QHash<const void*, DWORD> m_storeMap;
    DWORD m_storeCount = 1;
};
