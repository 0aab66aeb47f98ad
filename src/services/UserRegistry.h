#pragma once
#include <QByteArray>
#include <QString>
#include "EngineExport.h"
#include "framework/Types.h"

// Registry-like access to the user's settings and to the machine-wide values
// of the companion installations, over the framework's settings store. Every
// call opens, does one read or write, and closes again: nothing is cached.

enum : DWORD { kRegNone = 0, kRegSz = 1, kRegBinary = 3, kRegDword = 4 };

// Reads a value by key and value name. With a buffer: copies the value's
// bytes (a DWORD as 4 little-endian bytes, a text in the current code page
// without a terminating zero) when they fit in *size and sets *size to their
// length. Without a buffer: sets *size to the value's length. 1 when read,
// else 0 (*size untouched).
QUORENGINE_API int ReadUserRegistryValue(const QString& key, const QString& name, void* buffer, DWORD* size);
QUORENGINE_API int ReadMachineRegistryValue(const QString& key, const QString& name, void* buffer, DWORD* size);
// Writes a value of the given type (kRegDword: 4 bytes; kRegSz: code-page
// bytes; kRegBinary: the bytes as they are). 1, or 0 when the value cannot
// be stored or the type and size do not fit together.
QUORENGINE_API int WriteUserRegistryValue(const QString& key, const QString& name, DWORD type, const void* data, DWORD size);

// By string-table ids of the key and the value name (an id the table lacks
// gives an empty name, which never reads nor writes).
QUORENGINE_API int ReadUserRegistryDword(UINT keyId, UINT nameId, int* out);
QUORENGINE_API int WriteUserRegistryDword(UINT keyId, UINT nameId, int value);
// 1 and *out set when the value exists and is not empty; *out untouched otherwise.
QUORENGINE_API int ReadUserRegistryString(UINT keyId, UINT nameId, QString* out);
QUORENGINE_API int ReadMachineRegistryString(UINT keyId, UINT nameId, QString* out);
// A null text writes nothing; the result is 1 either way.
QUORENGINE_API int WriteUserRegistryString(UINT keyId, UINT nameId, const QString& text);
// Fixed-length byte records: 1 and *out set only when exactly size bytes are stored.
QUORENGINE_API int ReadUserRegistryBinary(UINT keyId, UINT nameId, QByteArray* out, int size);
QUORENGINE_API int WriteUserRegistryBinary(UINT keyId, UINT nameId, const QByteArray& data);
