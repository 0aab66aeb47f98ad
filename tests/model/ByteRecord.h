#pragma once
#include <cstring>
#include <QByteArray>
#include <QString>

// Builds the expected bytes of a project-file record field by field.
class ByteRecord {
public:
    ByteRecord& I32(qint32 v) { return Raw(&v, 4); }
    ByteRecord& U16(quint16 v) { return Raw(&v, 2); }
    ByteRecord& F64(double v) { return Raw(&v, 8); }
    // A short single-byte string: its length byte, then its characters.
    ByteRecord& Str(const char* s)
    {
        const int n = int(std::strlen(s));
        m_bytes.append(char(n));
        m_bytes.append(s, n);
        return *this;
    }
    // An integer array in the small-count form.
    ByteRecord& Ints(std::initializer_list<qint32> values)
    {
        U16(quint16(values.size()));
        for (qint32 v : values)
            I32(v);
        return *this;
    }
    const QByteArray& Bytes() const { return m_bytes; }

private:
    ByteRecord& Raw(const void* p, int n)
    {
        m_bytes.append(static_cast<const char*>(p), n);
        return *this;
    }
    QByteArray m_bytes;
};
