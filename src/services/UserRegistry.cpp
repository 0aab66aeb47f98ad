/*
 * Turns values of the settings store into raw bytes for callers with a buffer, and passes typed
 * values through for callers with string-table ids. The by-name readers share CopyOut for the size
 * rules, while the text codec converts between stored text and code-page bytes. In the readers a
 * result of 0 covers a bad argument, a missing value and a buffer that is too small alike.
 */
#include "services/UserRegistry.h"

#include <cstring>
#include <QtEndian>
#include "framework/SettingsStore.h"
#include "framework/StringTable.h"
#include "framework/TextCodec.h"

namespace {
CSettingsStore& Store()
{
    return CSettingsStore::Instance();
}

bool CopyOut(const QByteArray& bytes, void* buffer, DWORD* size)
{
    if (!size)
        return false;
    if (buffer) {
        // A DWORD read into a 3-byte buffer fails and leaves *size at 3; the caller learns the 4
        // bytes needed by asking without a buffer.
        if (DWORD(bytes.size()) > *size)
            return false;
        std::memcpy(buffer, bytes.constData(), size_t(bytes.size()));
    }
    *size = DWORD(bytes.size());
    return true;
}

// Fixes the byte order whatever the machine's own: 258 gives the bytes 2, 1, 0, 0.
// WriteUserRegistryValue takes a DWORD apart in the same order.
QByteArray DwordBytes(int value)
{
    QByteArray b(4, '\0');
    qToLittleEndian<quint32>(quint32(value), b.data());
    return b;
}
} // namespace

int ReadUserRegistryValue(const QString& key, const QString& name, void* buffer, DWORD* size)
{
    if (key.isEmpty() || name.isEmpty() || !size)
        return 0;
    int dword = 0;
    // The caller does not say which type it expects, so the store is asked for each in turn. The
    // first type that reads is final: if its bytes do not fit, the result is 0 and the next type
    // is not tried.
    if (Store().ReadDword(key, name, &dword))
        return CopyOut(DwordBytes(dword), buffer, size) ? 1 : 0;
    QString text;
    if (Store().ReadString(key, name, &text))
        return CopyOut(CTextCodec::Current().Encode(text), buffer, size) ? 1 : 0;
    // A byte record: its size first, then the bytes.
    const int length = Store().BinarySize(key, name);
    QByteArray bytes;
    // A negative length ends the read before it can be passed on as a size.
    if (length < 0 || !Store().ReadBinary(key, name, &bytes, length))
        return 0;
    return CopyOut(bytes, buffer, size) ? 1 : 0;
}

int ReadMachineRegistryValue(const QString& key, const QString& name, void* buffer, DWORD* size)
{
    if (key.isEmpty() || name.isEmpty() || !size)
        return 0;
    QString text;
    if (!Store().ReadMachineString(key, name, &text))
        return 0;
    return CopyOut(CTextCodec::Current().Encode(text), buffer, size) ? 1 : 0;
}

int WriteUserRegistryValue(const QString& key, const QString& name, DWORD type, const void* data, DWORD size)
{
    // Null data is accepted only with size 0, which stands for an empty text or record; a DWORD of
    // size 0 is refused further down.
    if (key.isEmpty() || name.isEmpty() || (!data && size > 0))
        return 0;
    const QByteArray bytes = size ? QByteArray(static_cast<const char*>(data), qsizetype(size)) : QByteArray();
    switch (type) {
    case kRegDword:
        // The size must be tested before the conversion, which reads four bytes however many the
        // array holds.
        if (size != 4)
            return 0;
        return Store().WriteDword(key, name, int(qFromLittleEndian<quint32>(bytes.constData()))) ? 1 : 0;
    case kRegSz: {
        // The text ends at the first zero byte, so the caller may count the terminator or not:
        // "AB" given with size 2 or 3 stores the same text.
        const qsizetype nul = bytes.indexOf('\0');
        return Store().WriteString(key, name, CTextCodec::Current().Decode(nul >= 0 ? bytes.left(nul) : bytes)) ? 1 : 0;
    }
    case kRegBinary:
        return Store().WriteBinary(key, name, bytes) ? 1 : 0;
    default:
        return 0;
    }
}

int ReadUserRegistryDword(UINT keyId, UINT nameId, int* out)
{
    const QString key = LoadQuorString(keyId);
    const QString name = LoadQuorString(nameId);
    if (key.isEmpty() || name.isEmpty() || !out)
        return 0;
    return Store().ReadDword(key, name, out) ? 1 : 0;
}

int WriteUserRegistryDword(UINT keyId, UINT nameId, int value)
{
    const QString key = LoadQuorString(keyId);
    const QString name = LoadQuorString(nameId);
    if (key.isEmpty() || name.isEmpty())
        return 0;
    return Store().WriteDword(key, name, value) ? 1 : 0;
}

int ReadUserRegistryString(UINT keyId, UINT nameId, QString* out)
{
    const QString key = LoadQuorString(keyId);
    const QString name = LoadQuorString(nameId);
    if (key.isEmpty() || name.isEmpty() || !out)
        return 0;
    return Store().ReadString(key, name, out) ? 1 : 0;
}

int ReadMachineRegistryString(UINT keyId, UINT nameId, QString* out)
{
    const QString key = LoadQuorString(keyId);
    const QString name = LoadQuorString(nameId);
    if (key.isEmpty() || name.isEmpty() || !out)
        return 0;
    return Store().ReadMachineString(key, name, out) ? 1 : 0;
}

int WriteUserRegistryString(UINT keyId, UINT nameId, const QString& text)
{
    // Null and empty differ here: a null text stops, an empty one goes on to the store. A result
    // of 1 therefore does not show that a text was stored.
    if (text.isNull())
        return 1;
    const QString key = LoadQuorString(keyId);
    const QString name = LoadQuorString(nameId);
    if (!key.isEmpty() && !name.isEmpty())
        Store().WriteString(key, name, text);
    return 1;
}

int ReadUserRegistryBinary(UINT keyId, UINT nameId, QByteArray* out, int size)
{
    const QString key = LoadQuorString(keyId);
    const QString name = LoadQuorString(nameId);
    if (key.isEmpty() || name.isEmpty() || !out || size <= 0)
        return 0;
    return Store().ReadBinary(key, name, out, size) ? 1 : 0;
}

int WriteUserRegistryBinary(UINT keyId, UINT nameId, const QByteArray& data)
{
    const QString key = LoadQuorString(keyId);
    const QString name = LoadQuorString(nameId);
    if (key.isEmpty() || name.isEmpty())
        return 0;
    return Store().WriteBinary(key, name, data) ? 1 : 0;
}
