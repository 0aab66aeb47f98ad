#pragma once
#include <cstdint>
#include <cstring>
#include <QByteArray>

namespace systest {

// Little-endian bytes of a record, built field by field.
class ByteBuilder {
public:
    ByteBuilder& I32(std::int32_t v) { return Raw(&v, 4); }
    ByteBuilder& U16(std::uint16_t v) { return Raw(&v, 2); }
    ByteBuilder& F64(double v) { return Raw(&v, 8); }
    // A single-byte string shorter than 255 bytes.
    ByteBuilder& Str(const char* s)
    {
        const char n = char(std::strlen(s));
        m_bytes.append(n);
        m_bytes.append(s, n);
        return *this;
    }
    // A new-class tag: 0xFFFF, schema, name length, name.
    ByteBuilder& NewClass(const char* name, std::uint16_t schema)
    {
        U16(0xFFFF).U16(schema).U16(std::uint16_t(std::strlen(name)));
        m_bytes.append(name);
        return *this;
    }
    ByteBuilder& Bytes(const QByteArray& b)
    {
        m_bytes += b;
        return *this;
    }
    const QByteArray& Data() const { return m_bytes; }

private:
    ByteBuilder& Raw(const void* p, int n)
    {
        m_bytes.append(static_cast<const char*>(p), n);
        return *this;
    }
    QByteArray m_bytes;
};

} // namespace systest
