#pragma once
#include <QByteArray>
#include <QHash>
#include <QString>

// Key material of the encrypted catalogue files: the key file beside the
// program holds the AES-256 key (64 hex digits) and the CBC IV (32 hex
// digits) on two lines, then one line per file encrypted with them: its name
// and the SHA-256 of its plaintext's head (64 hex digits). A wrong IV garbles
// only the first block, which may still read as text; the head's digest is
// what tells. Never log these values.
struct CatalogueKey {
    QByteArray key; // 32 bytes
    QByteArray iv;  // 16 bytes
    QHash<QString, QByteArray> heads; // file name -> 32-byte digest
    bool IsValid() const { return key.size() == 32 && iv.size() == 16; }
};

// The SHA-256 of a plaintext's head: its first line with the line end, and
// at least its first block (the bytes an IV decides).
QByteArray CatalogueHeadDigest(const QByteArray& plain);
// The key file's text: key, IV and the heads, in name order, CR LF.
QByteArray CatalogueKeyText(const CatalogueKey& key);

// The key file's bound: far above a line per catalogue and table file.
constexpr qint64 kMaxCatalogueKeyFile = 64 * 1024;

// Parses the key file's text; false when malformed.
bool ParseCatalogueKey(const QByteArray& text, CatalogueKey* out);
// Reads "catalogue.key" from the folder (the program folder when empty).
bool ReadCatalogueKey(CatalogueKey* out, const QString& folder = {});

// Runs the cipher and the digest once, so that what they set up lazily on
// first use (the processor's features, tables) is ready before several
// threads decrypt at once.
void PrepareCatalogueCrypto();

// Whether a decrypted text starts as catalogue text does: its first block is
// printable ASCII, tabs and line ends.
bool StartsAsCatalogueText(const QByteArray& plain);
// AES-256-CBC with PKCS#7 padding; false when the data cannot be decrypted,
// or does not start as catalogue text (a wrong key or initialisation vector),
// or its head differs from the one the key file gives for fileName.
bool DecryptCatalogueBytes(const QByteArray& cipher, const CatalogueKey& key, QByteArray* plain,
                           const QString& fileName = {});
bool EncryptCatalogueBytes(const QByteArray& plain, const CatalogueKey& key, QByteArray* cipher);
// Drops the PKCS#7 padding of a decrypted text; false when it is not padding.
bool StripCataloguePadding(QByteArray* plain);
