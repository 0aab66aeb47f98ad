#pragma once
#include <QByteArray>
#include <QString>

// Key material of the encrypted catalogue files: the key file beside the
// program holds the AES-256 key (64 hex digits) and the CBC IV (32 hex
// digits) on two lines. Never log these values.
struct CatalogueKey {
    QByteArray key; // 32 bytes
    QByteArray iv;  // 16 bytes
    bool IsValid() const { return key.size() == 32 && iv.size() == 16; }
};

// Parses the key file's text; false when malformed.
bool ParseCatalogueKey(const QByteArray& text, CatalogueKey* out);
// Reads "catalogue.key" from the folder (the program folder when empty).
bool ReadCatalogueKey(CatalogueKey* out, const QString& folder = {});

// Whether a decrypted text starts as catalogue text does: its first block is
// printable ASCII, tabs and line ends.
bool StartsAsCatalogueText(const QByteArray& plain);
// AES-256-CBC with PKCS#7 padding; false when the data cannot be decrypted,
// or does not start as catalogue text (a wrong key or initialisation vector).
bool DecryptCatalogueBytes(const QByteArray& cipher, const CatalogueKey& key, QByteArray* plain);
bool EncryptCatalogueBytes(const QByteArray& plain, const CatalogueKey& key, QByteArray* cipher);
// Drops the PKCS#7 padding of a decrypted text; false when it is not padding.
bool StripCataloguePadding(QByteArray* plain);
