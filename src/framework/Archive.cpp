/*
 * Stores and loads a little-endian stream of numbers, length-prefixed strings and object graphs. A
 * store appends at m_pos into a buffer grown ahead of it; a load walks the bytes given at
 * construction and checks each length before moving m_pos. Classes and objects share one run of
 * index numbers, kept by m_storeMap and m_storeCount when storing and by the size of m_loadMap
 * when loading, so both sides must add entries in the same order or later back references resolve
 * wrongly. WriteObject and ReadObjectImpl mirror each other and recurse through the objects'
 * Serialize.
 */
#include "framework/Archive.h"

#include <algorithm>
#include <cstring>
#include <QIODevice>
#include <QStringList>

namespace {
// An object tag is one word: 0 is null, 1 to 0x7FFE an object index, 0x8001 to 0xFFFE a class
// index with the top bit set. 0x7FFF announces a 32-bit index, and 0xFFFF a class spelled out by
// name.
constexpr WORD kNullTag = 0;
constexpr WORD kNewClassTag = 0xFFFF;
constexpr WORD kClassTag = 0x8000;
constexpr WORD kBigObjectTag = 0x7FFF;
constexpr DWORD kBigClassTag = 0x80000000u;
// Exclusive, for writer and reader alike: the longest name is 63 bytes.
constexpr int kMaxClassNameLength = 64;

constexpr qint64 kFirstRoom = 256;
// Numbers are copied with memcpy and never byte-swapped, so another byte order would change the
// format.
static_assert(Q_BYTE_ORDER == Q_LITTLE_ENDIAN, "the archive format is little-endian");
} // namespace

CArchive::CArchive(const QByteArray& data, const CTextCodec* codec)
    : m_mode(load), m_codec(codec ? codec : &CTextCodec::Current()), m_data(data)
{
    // A project's records average some hundred bytes an object: room for the
    // common case at once, rather than copies of a growing table. Reserved
    // pages not used are never touched.
    m_loadMap.reserve(size_t(data.size() / 64) + 16);
    // m_storeCount starts at 1 to match: the first class or mapped object gets index 1 on both
    // sides.
    m_loadMap.push_back(Entry{}); // index 0: null
    m_loadData = m_data.constData();
    m_loadEnd = m_data.size();
}

CArchive::CArchive(const CTextCodec* codec) : m_mode(store), m_codec(codec ? codec : &CTextCodec::Current()) {}

CArchive::~CArchive()
{
    // What is left to delete are objects made by ReadReference that no ReadObject claimed later.
    // Mapped objects are marked owned, and an object whose Serialize threw has a null entry.
    for (Entry& e : m_loadMap)
        if (CObject* obj = e.Object(); obj && !e.owned && e.deleteOnClose)
            delete obj;
}

void CArchive::Fail(int cause) const
{
    throw CArchiveException(cause, m_fileName);
}

void CArchive::RefuseField(const char* field, std::initializer_list<double> values) const
{
    if (IsLoading())
        Fail(CArchiveException::outOfRange);
    // Returning here lets the caller go on and write the value as it is.
    if (!m_checkStored)
        return;
    QStringList texts;
    for (const double v : values)
        texts << QString::number(v, 'g', 15);
    // One value stands bare, several go in brackets: 20 and 25.5 give "(20, 25.5)".
    const QString value = texts.size() == 1 ? texts.front() : QStringLiteral("(%1)").arg(texts.join(QStringLiteral(", ")));
    throw CArchiveException(CArchiveException::outOfRange, m_fileName,
                            QStringLiteral("%1 %2 out of range").arg(QLatin1String(field), value));
}

void CArchive::WriteTo(QIODevice& device) const
{
    // Data() first cuts off the room made ahead; otherwise unwritten bytes would reach the device.
    const QByteArray& bytes = Data();
    if (device.write(bytes) != bytes.size())
        throw CFileException(CFileException::diskFull, m_fileName);
}

void CArchive::MakeRoom(qint64 n)
{
    // A loading archive has m_storeEnd 0, so its writes end up here and fail.
    if (!IsStoring())
        Fail(CArchiveException::readOnly);
    if (n < 0)
        Fail(CArchiveException::genericException);
    // Doubled, so that a store grows in few copies however it started.
    const qint64 room = std::max({m_pos + n, 2 * qint64(m_data.size()), kFirstRoom});
    // With 250 of 256 bytes used, a write of 8 gives max(258, 512, 256) = 512. The resize may move
    // the bytes, so both store pointers are taken anew.
    m_data.resize(qsizetype(room));
    m_storeData = m_data.data();
    m_storeEnd = m_data.size();
}

void CArchive::Reserve(qint64 bytes)
{
    // m_pos counts too because Data() sets m_storeEnd to 0: comparing with that alone could cut
    // off bytes already written.
    if (!IsStoring() || bytes <= std::max(m_storeEnd, m_pos))
        return;
    m_data.resize(qsizetype(bytes));
    m_storeData = m_data.data();
    m_storeEnd = m_data.size();
    // A project's records average a hundred bytes an object.
    m_storeMap.Reserve(size_t(bytes / 96));
}

void CArchive::PointerIndex::Reserve(size_t count)
{
    // At most three quarters full, so that a probe ends soon.
    size_t tableSize = 16;
    // The size stays a power of two, as the masks need. A count of 100 gives 256 slots, since 128
    // would hold only 96.
    while (3 * tableSize < 4 * count)
        tableSize *= 2;
    if (tableSize > m_slots.size())
        Rehash(tableSize);
}

void CArchive::PointerIndex::Rehash(size_t tableSize)
{
    std::vector<Slot> old;
    old.swap(m_slots);
    m_slots.assign(tableSize, Slot{});
    // m_shift becomes 64 less the base-2 logarithm of the size: 256 slots give 56, so Home uses
    // the top 8 bits of its product.
    m_mask = tableSize - 1;
    m_shift = 64;
    for (size_t n = tableSize; n > 1; n >>= 1)
        --m_shift;
    for (const Slot& slot : old)
        if (slot.key) {
            // The old keys are all different, so the first free slot will do, and m_count stays as
            // it was.
            size_t i = Home(slot.key);
            while (m_slots[i].key)
                i = (i + 1) & m_mask;
            m_slots[i] = slot;
        }
}

void CArchive::PointerIndex::Insert(const void* key, DWORD value)
{
    // Sixteen slots take 12 entries; the 13th doubles the table. The free slots are also what ends
    // the probe in Find for a pointer that is not there.
    if (4 * (m_count + 1) > 3 * m_slots.size())
        Rehash(std::max<size_t>(16, 2 * m_slots.size()));
    size_t i = Home(key);
    while (m_slots[i].key && m_slots[i].key != key)
        i = (i + 1) & m_mask;
    if (!m_slots[i].key) {
        m_slots[i].key = key;
        ++m_count;
    }
    m_slots[i].value = value;
}

void CArchive::Read(void* p, qint64 n)
{
    if (!IsLoading())
        Fail(CArchiveException::writeOnly);
    // The negative test comes before the cast to size_t, which would turn such an n into a huge
    // length.
    if (n < 0 || n > BytesLeft())
        Fail(CArchiveException::endOfFile);
    std::memcpy(p, m_data.constData() + m_pos, size_t(n));
    m_pos += n;
}

QByteArray CArchive::ReadBytes(qint64 n)
{
    if (n < 0 || n > BytesLeft())
        Fail(CArchiveException::endOfFile);
    QByteArray b = m_data.mid(m_pos, n);
    m_pos += n;
    return b;
}

CArchive& CArchive::operator<<(const QString& s)
{
    WriteString(s);
    return *this;
}

void CArchive::WriteString(const QString& s)
{
    // Most stored texts are empty or plain ASCII, which every code page
    // encodes as itself: written straight from the text.
    const qsizetype n = s.size();
    // From 0xFF on, the length needs more than one byte, which WriteStringBytes handles.
    if (n < 0xFF) {
        const char16_t* text = reinterpret_cast<const char16_t*>(s.constData());
        bool ascii = true;
        for (qsizetype i = 0; i < n && ascii; ++i)
            ascii = text[i] < 0x80;
        if (ascii) {
            if (1 + n > m_storeEnd - m_pos) [[unlikely]]
                MakeRoom(1 + n);
            // Taken only after MakeRoom, which may have moved the buffer.
            char* out = m_storeData + m_pos;
            *out++ = char(n);
            for (qsizetype i = 0; i < n; ++i)
                out[i] = char(text[i]);
            m_pos += 1 + n;
            return;
        }
    }
    WriteStringBytes(m_codec->Encode(s));
}

void CArchive::WriteStringBytes(const QByteArray& bytes)
{
    // The prefix widens with the length: 300 bytes start with FF 2C 01. A length of exactly 0xFFFE
    // takes the DWORD form, because as a word it is the reader's mark for a wide string.
    const quint64 n = quint64(bytes.size());
    if (n < 0xFF) {
        *this << BYTE(n);
    } else {
        *this << BYTE(0xFF);
        if (n < 0xFFFE) {
            *this << WORD(n);
        } else {
            *this << WORD(0xFFFF);
            if (n < 0xFFFFFFFFu) {
                *this << DWORD(n);
            } else {
                *this << DWORD(0xFFFFFFFFu) << QWORD(n);
            }
        }
    }
    Write(bytes.constData(), bytes.size());
}

quint64 CArchive::ReadStringLength(bool* wide)
{
    BYTE b;
    *this >> b;
    if (b < 0xFF)
        return b;
    WORD w;
    *this >> w;
    // After the wide marker the length starts over in its one-byte form: FF FE FF 05 means five
    // UTF-16 units, ten bytes. The caller must pass *wide as false.
    if (w == 0xFFFE) {
        if (*wide) // a second marker is not a length
            Fail(CArchiveException::genericException);
        *wide = true;
        return ReadStringLength(wide);
    }
    if (w < 0xFFFF)
        return w;
    DWORD d;
    *this >> d;
    if (d < 0xFFFFFFFFu)
        return d;
    QWORD q;
    *this >> q;
    return q;
}

QByteArray CArchive::ReadStringBytes()
{
    bool wide = false;
    const quint64 n = ReadStringLength(&wide);
    const quint64 bytes = wide ? n * 2 : n;
    // Both are tested because the doubling can wrap: a wide n of 2^63 gives 0 bytes, which would
    // pass alone.
    if (n > quint64(BytesLeft()) || bytes > quint64(BytesLeft()))
        Fail(CArchiveException::endOfFile);
    QByteArray raw = ReadBytes(qint64(bytes));
    if (!wide)
        return raw;
    return m_codec->Encode(QString::fromUtf16(reinterpret_cast<const char16_t*>(raw.constData()), qsizetype(n)));
}

QString CArchive::ReadStringSlow()
{
    bool wide = false;
    quint64 n = 0;
    // At the end of the data, or in a storing archive, the other branch is taken and its first
    // read raises the fault.
    if (m_pos < m_loadEnd && static_cast<unsigned char>(m_loadData[m_pos]) < 0xFF) {
        n = static_cast<unsigned char>(m_loadData[m_pos]); // the common one-byte length
        ++m_pos;
    } else {
        n = ReadStringLength(&wide);
    }
    const quint64 bytes = wide ? n * 2 : n;
    if (n > quint64(BytesLeft()) || bytes > quint64(BytesLeft()))
        Fail(CArchiveException::endOfFile);
    if (wide) {
        const QByteArray raw = ReadBytes(qint64(bytes));
        return QString::fromUtf16(reinterpret_cast<const char16_t*>(raw.constData()), qsizetype(n));
    }
    // Decoded in place: no copy of the bytes for every string of the file.
    const qint64 at = m_pos;
    // The view, and the positions kept in m_recentStrings, stay good because m_data does not
    // change during a load.
    const QByteArrayView raw(m_data.constData() + at, qsizetype(bytes));
    m_pos += qint64(bytes);
    // An empty string must not reach the table, where size 0 marks an unused slot.
    if (raw.isEmpty() || raw.size() > kRecentStringMaxBytes)
        return m_codec->Decode(raw);
    // The first bytes settle most comparisons without a call.
    quint64 head = 0;
    // Up to eight bytes, size and head together decide equality; for a 12-byte string memcmp
    // compares the last four.
    std::memcpy(&head, raw.data(), size_t(std::min<qsizetype>(raw.size(), qsizetype(sizeof head))));
    for (RecentString& r : m_recentStrings)
        if (r.size == raw.size() && r.head == head
            && (r.size <= qsizetype(sizeof head)
                || std::memcmp(m_loadData + r.pos + sizeof head, raw.data() + sizeof head, size_t(r.size) - sizeof head) == 0)) {
            r.used = true;
            return r.value;
        }
    // A slot used since the hand last passed is kept one round more: the
    // model names repeated all through a file stay while one-off names pass.
    while (m_recentStrings[m_recentNext].used) {
        // Each step clears a flag, so the loop ends after one round at most, even when all slots
        // were in use.
        m_recentStrings[m_recentNext].used = false;
        m_recentNext = (m_recentNext + 1) % m_recentStrings.size();
    }
    // The slot starts with used false, so a string not asked for again goes when the hand next
    // reaches it.
    RecentString& slot = m_recentStrings[m_recentNext];
    m_recentNext = (m_recentNext + 1) % m_recentStrings.size();
    slot.value = m_codec->Decode(raw);
    slot.pos = at;
    slot.size = raw.size();
    slot.head = head;
    return slot.value;
}

void CArchive::WriteCount(quint64 count)
{
    // There is no wide marker here, so 0xFFFE is an ordinary count. 70000 is written as the word
    // 0xFFFF and then a DWORD.
    if (count < 0xFFFF) {
        *this << WORD(count);
    } else {
        *this << WORD(0xFFFF);
        if (count < 0xFFFFFFFFu)
            *this << DWORD(count);
        else
            *this << DWORD(0xFFFFFFFFu) << QWORD(count);
    }
}

quint64 CArchive::ReadCount(qint64 minElementBytes)
{
    WORD w;
    *this >> w;
    quint64 n = w;
    if (w == 0xFFFF) {
        DWORD d;
        *this >> d;
        n = d;
        if (d == 0xFFFFFFFFu) {
            QWORD q;
            *this >> q;
            n = q;
        }
    }
    // Dividing the bytes left avoids overflow in n times the element size. With 100 bytes left and
    // elements of 8, at most 12 pass; a minElementBytes of 0 turns the test off.
    if (minElementBytes > 0 && n > quint64(BytesLeft() / minElementBytes))
        Fail(CArchiveException::endOfFile);
    return n;
}

quint32 CArchive::ReadBoundedDword(qint64 minElementBytes)
{
    DWORD d;
    *this >> d;
    // No value is an escape here: 0xFFFFFFFF is a count like the others and is held to the same
    // bound.
    if (minElementBytes > 0 && quint64(d) > quint64(BytesLeft() / minElementBytes))
        Fail(CArchiveException::endOfFile);
    return d;
}

UINT CArchive::GetObjectSchema()
{
    UINT s = m_schema;
    // This clears only the current record's schema: ReadObjectImpl saves the outer value before a
    // nested object and puts it back after.
    m_schema = kUnknownSchema;
    return s;
}

UINT CArchive::EffectiveSchema(UINT schema, UINT newest) const
{
    if (schema == kUnknownSchema)
        return newest;
    if (schema < 1 || schema > newest)
        Fail(CArchiveException::badSchema);
    return schema;
}

void CArchive::WriteClass(const CRuntimeClass* cls)
{
    // Class 5 is written as 0x8005. Index 0x7FFF needs the long form, since with the class bit it
    // would read as the new-class tag 0xFFFF.
    if (const DWORD idx = m_storeMap.Find(cls)) {
        if (idx < kBigObjectTag)
            *this << WORD(kClassTag | idx);
        else
            *this << kBigObjectTag << DWORD(kBigClassTag | idx);
        return;
    }
    const QByteArray name(cls->m_lpszClassName);
    if (name.size() >= kMaxClassNameLength)
        Fail(CArchiveException::badClass);
    *this << kNewClassTag << WORD(cls->m_wSchema) << WORD(name.size());
    Write(name.constData(), name.size());
    // The index is taken once the name is out and before the object gets its own, the order in
    // which the reader fills m_loadMap.
    m_storeMap.Insert(cls, m_storeCount++);
}

void CArchive::MapObject(const CObject* obj)
{
    // Null takes no index, so a null passed on one side only would shift the numbers after it.
    if (!obj)
        return;
    // Each call takes an index on both sides, so the numbers stay in step.
    if (IsStoring()) {
        m_storeMap.Insert(obj, m_storeCount++);
        return;
    }
    // Owned elsewhere: a reference resolves to it, an owning read is refused.
    Entry e;
    e.ptr = obj;
    e.owned = true;
    m_loadMap.push_back(e);
}

void CArchive::WriteObject(const CObject* obj)
{
    if (!IsStoring())
        Fail(CArchiveException::readOnly);
    if (!obj) {
        *this << kNullTag;
        return;
    }
    // An object met again is written as its index alone, which also ends cycles.
    if (const DWORD idx = m_storeMap.Find(obj)) {
        if (idx < kBigObjectTag)
            *this << WORD(idx);
        else
            *this << kBigObjectTag << DWORD(idx);
        return;
    }
    const CRuntimeClass* cls = obj->GetRuntimeClass();
    if (!cls->IsSerializable())
        Fail(CArchiveException::badClass);
    // The reader refuses deeper nesting: never write a file it would refuse.
    if (m_depth >= kMaxDepth)
        Fail(CArchiveException::tooDeep);
    WriteClass(cls);
    // Numbered before Serialize, so that its own fields can refer back to it. The first object of
    // a new class makes the class 1 and itself 2; the next of that class is 3.
    m_storeMap.Insert(obj, m_storeCount++);
    ++m_depth;
    try {
        // The cast is needed because the same Serialize also fills the object when loading.
        const_cast<CObject*>(obj)->Serialize(*this);
    } catch (...) {
        --m_depth;
        throw;
    }
    --m_depth;
}

const CRuntimeClass* CArchive::ReadClass(WORD tag, const CRuntimeClass* requested, UINT* schema, DWORD* objIndex)
{
    DWORD classIndex = 0;
    bool isClass = false;
    *objIndex = 0;
    if (tag == kBigObjectTag) {
        DWORD d;
        *this >> d;
        if (d & kBigClassTag) {
            isClass = true;
            classIndex = d & ~kBigClassTag;
        } else {
            *objIndex = d;
        }
    } else if (tag == kNewClassTag) {
        WORD wSchema, len;
        *this >> wSchema >> len;
        if (len >= kMaxClassNameLength || len == 0)
            Fail(CArchiveException::badClass);
        QByteArray name = ReadBytes(len);
        const CRuntimeClass* cls = CRuntimeClass::FromName(name);
        if (!cls || !cls->IsSerializable())
            Fail(CArchiveException::badClass);
        // A versionable class may come with another schema, which its Serialize can fetch with
        // GetObjectSchema; other classes must match exactly.
        if (!cls->m_bVersionable && wSchema != cls->m_wSchema)
            Fail(CArchiveException::badSchema);
        Entry e;
        e.ptr = cls;
        e.isClass = true;
        // Kept with the class, because later objects of it carry only the class index and take
        // their schema from here.
        e.schema = wSchema;
        m_loadMap.push_back(e);
        if (requested && !cls->IsDerivedFrom(requested))
            Fail(CArchiveException::badClass);
        *schema = wSchema;
        return cls;
    } else if (tag & kClassTag) {
        isClass = true;
        classIndex = tag & ~kClassTag;
    } else {
        *objIndex = tag;
    }

    if (isClass) {
        // Refuses the null index, one past the table, and one that belongs to an object.
        if (classIndex == 0 || classIndex >= m_loadMap.size() || !m_loadMap[classIndex].Class())
            Fail(CArchiveException::badIndex);
        const Entry& e = m_loadMap[classIndex];
        const CRuntimeClass* cls = e.Class();
        if (requested && !cls->IsDerivedFrom(requested))
            Fail(CArchiveException::badClass);
        *schema = e.schema;
        return cls;
    }
    return nullptr; // object reference or null, in *objIndex
}

CObject* CArchive::ReadObjectImpl(const CRuntimeClass* requested, Take mode, bool* isNew)
{
    if (isNew)
        *isNew = false;
    if (!IsLoading())
        Fail(CArchiveException::writeOnly);
    UINT schema = kUnknownSchema;
    DWORD objIndex = 0;
    WORD tag;
    *this >> tag;
    const CRuntimeClass* cls = nullptr;
    // The two common tags, a known class and an object already read, here;
    // the rest in ReadClass.
    if ((tag & kClassTag) && tag != kNewClassTag) {
        const DWORD classIndex = tag & ~kClassTag;
        if (classIndex == 0 || classIndex >= m_loadMap.size() || !m_loadMap[classIndex].Class())
            Fail(CArchiveException::badIndex);
        const Entry& c = m_loadMap[classIndex];
        cls = c.Class();
        if (requested && !cls->IsDerivedFrom(requested))
            Fail(CArchiveException::badClass);
        schema = c.schema;
    } else if (tag == kNewClassTag || tag == kBigObjectTag) {
        cls = ReadClass(tag, requested, &schema, &objIndex);
    } else {
        objIndex = tag;
    }
    if (!cls) {
        if (objIndex == 0)
            return nullptr;
        if (objIndex >= m_loadMap.size())
            Fail(CArchiveException::badIndex);
        Entry& e = m_loadMap[objIndex];
        // Null for a class entry, so an index that points at a class is refused below.
        CObject* found = e.Object();
        if (!found)
            Fail(CArchiveException::badIndex);
        if (requested && !found->IsKindOf(requested))
            Fail(CArchiveException::badClass);
        // The other two modes hand back the existing object and leave its ownership as it is.
        if (mode == Take::own) {
            // An object still being read cannot be owned by one of its own
            // descendants: that would be a cycle of owners.
            if (e.owned || e.reading)
                Fail(CArchiveException::badIndex);
            // An object first made through a reference gets its owner here, and the destructor
            // then leaves it alone.
            e.owned = true;
        }
        return found;
    }

    if (m_depth >= kMaxDepth)
        Fail(CArchiveException::tooDeep);
    // Held by unique_ptr until Serialize has succeeded, so a fault midway destroys it.
    std::unique_ptr<CObject> obj(cls->CreateObject());
    if (!obj)
        Fail(CArchiveException::badClass);
    // An object made for a plain reference belongs to the archive until an owning read claims it.
    const bool take = mode != Take::reference;
    if (isNew)
        *isNew = true;
    // An index rather than a reference to the entry: nested reads push to m_loadMap and may move
    // it.
    const size_t index = m_loadMap.size();
    Entry e;
    e.ptr = obj.get();
    e.owned = take;
    e.deleteOnClose = !take;
    e.reading = true;
    // Entered before Serialize, as WriteObject does, so that the numbers agree and its fields can
    // refer back to it.
    m_loadMap.push_back(e);

    const UINT savedSchema = m_schema;
    m_schema = schema;
    ++m_depth;
    try {
        obj->Serialize(*this);
    } catch (...) {
        --m_depth;
        // Left in place, the pointer could be deleted a second time by the archive's destructor.
        m_loadMap[index].ptr = nullptr; // destroyed below by unique_ptr
        throw;
    }
    --m_depth;
    m_loadMap[index].reading = false;
    m_schema = savedSchema;
    return obj.release();
}

void CArchive::CheckAllOwned()
{
    // Entries from MapObject pass, being marked owned. Objects refused here are still deleted by
    // the destructor.
    for (const Entry& e : m_loadMap)
        if (e.Object() && !e.owned)
            Fail(CArchiveException::badIndex);
}
