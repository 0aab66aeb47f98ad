/*
 * Reads and writes the catalogue key file and converts catalogue bytes between AES-CBC ciphertext
 * and plain text. Key text is parsed strictly into a CatalogueKey, which both directions require
 * to be valid. Decryption then passes three gates in order: the padding, the look of the first
 * block, and the stored digest of the head when the caller names a listed file. Results reach the
 * caller's buffer only after full success, so a failed call leaves it untouched.
 */
#include "framework/crypto/CatalogueCrypto.h"
#include "framework/QuorPaths.h"

#include <algorithm>
#include <QFile>

#include <cryptopp/aes.h>
#include <cryptopp/filters.h>
#include <cryptopp/modes.h>
#include <cryptopp/sha.h>

namespace {
// Checks length and digits before decoding, because QByteArray::fromHex skips characters that are
// not hex and would return a shorter value instead of failing.
bool IsHex(const QByteArray& h, qsizetype size)
{
    if (h.size() != size)
        return false;
    for (char c : h)
        if (!std::isxdigit(static_cast<unsigned char>(c)))
            return false;
    return true;
}
} // namespace

bool ParseCatalogueKey(const QByteArray& text, CatalogueKey* out)
{
    const QList<QByteArray> lines = text.split('\n');
    QList<QByteArray> rows;
    // Trimming drops the CR of CR LF line ends, and blank lines are skipped, so key and IV are the
    // first two lines with content wherever they stand.
    for (QByteArray l : lines) {
        l = l.trimmed();
        if (!l.isEmpty())
            rows.push_back(l);
    }
    if (rows.size() < 2 || !IsHex(rows[0], 64) || !IsHex(rows[1], 32))
        return false;
    QHash<QString, QByteArray> heads;
    for (qsizetype i = 2; i < rows.size(); ++i) {
        // A row must be exactly a name and a digest, so a file name containing a space makes the
        // whole key text malformed.
        const QList<QByteArray> parts = rows[i].simplified().split(' ');
        if (parts.size() != 2 || !IsHex(parts[1], 64))
            return false;
        const QString name = QString::fromLatin1(parts[0]);
        // A repeated name is refused, since either digest could be the right one.
        if (heads.contains(name))
            return false;
        heads.insert(name, QByteArray::fromHex(parts[1]));
    }
    // Assigned only after every row has passed, so a malformed text leaves *out as it was.
    out->key = QByteArray::fromHex(rows[0]);
    out->iv = QByteArray::fromHex(rows[1]);
    out->heads = std::move(heads);
    return out->IsValid();
}

QByteArray CatalogueHeadDigest(const QByteArray& plain)
{
    const qsizetype lf = plain.indexOf('\n');
    // With a line end at index 4 the first line is 5 bytes, raised to the 16-byte block and then
    // cut to the size of the text. A first line of 40 bytes with its end is hashed whole.
    qsizetype n = lf < 0 ? plain.size() : lf + 1;
    n = std::min(plain.size(), std::max<qsizetype>(n, CryptoPP::AES::BLOCKSIZE));
    QByteArray digest(CryptoPP::SHA256::DIGESTSIZE, Qt::Uninitialized);
    CryptoPP::SHA256().CalculateDigest(reinterpret_cast<CryptoPP::byte*>(digest.data()),
                                       reinterpret_cast<const CryptoPP::byte*>(plain.constData()), size_t(n));
    return digest;
}

QByteArray CatalogueKeyText(const CatalogueKey& key)
{
    QByteArray text = key.key.toHex() + "\r\n" + key.iv.toHex() + "\r\n";
    QStringList names = key.heads.keys();
    // QHash keeps no defined order; sorting makes the same key give the same text each time.
    names.sort();
    for (const QString& name : names)
        text += name.toLatin1() + ' ' + key.heads.value(name).toHex() + "\r\n";
    return text;
}

bool ReadCatalogueKey(CatalogueKey* out, const QString& folder)
{
    QFile f((folder.isEmpty() ? QuorPaths::ProgramDir() : folder) + QStringLiteral("/catalogue.key"));
    if (!f.open(QIODevice::ReadOnly))
        return false;
    // Reads at most 64 KiB, which bounds memory for an unexpectedly large file; bytes past that
    // are not parsed.
    const QByteArray text = f.read(kMaxCatalogueKeyFile);
    return ParseCatalogueKey(text, out);
}

void PrepareCatalogueCrypto()
{
    // Initialising a function-local static runs once even when several threads arrive together;
    // later ones wait until it is done. The computed values are discarded, only the running
    // counts.
    static const bool ready = [] {
        const CryptoPP::byte key[32] = {};
        const CryptoPP::byte iv[CryptoPP::AES::BLOCKSIZE] = {};
        CryptoPP::byte block[CryptoPP::AES::BLOCKSIZE] = {};
        CryptoPP::CBC_Mode<CryptoPP::AES>::Decryption dec(key, sizeof key, iv);
        dec.ProcessData(block, block, sizeof block);
        CryptoPP::byte digest[CryptoPP::SHA256::DIGESTSIZE];
        CryptoPP::SHA256().CalculateDigest(digest, block, sizeof block);
        return true;
    }();
    (void)ready;
}

bool StripCataloguePadding(QByteArray* plain)
{
    const qsizetype n = plain->size();
    // PKCS#7 adds at least one byte, so even an empty text has a full block here, and an empty or
    // uneven size cannot be padded data.
    if (n == 0 || n % CryptoPP::AES::BLOCKSIZE != 0)
        return false;
    const unsigned pad = static_cast<unsigned char>(plain->at(n - 1));
    if (pad == 0 || pad > unsigned(CryptoPP::AES::BLOCKSIZE))
        return false;
    // The last byte gives the count and each padding byte must repeat it: with 32 bytes ending in
    // 5, bytes 27 to 31 must all be 5 and 27 bytes remain. A count of 16 removes a whole block.
    for (qsizetype i = n - qsizetype(pad); i < n; ++i)
        if (static_cast<unsigned char>(plain->at(i)) != pad)
            return false;
    plain->truncate(n - qsizetype(pad));
    return true;
}

bool StartsAsCatalogueText(const QByteArray& plain)
{
    // A wrong initialisation vector garbles only the first block, which the
    // padding check never sees; every catalogue and table file starts with text.
    // A zero after a whole line ends the text for the readers.
    const qsizetype n = std::min<qsizetype>(plain.size(), 16);
    bool lineSeen = false;
    for (qsizetype i = 0; i < n; ++i) {
        const unsigned char c = static_cast<unsigned char>(plain[i]);
        // "AB", a line feed and then a zero is accepted at the zero, whatever follows; "AB" and a
        // zero without a line feed is refused by the check below. An empty text passes.
        if (c == '\0' && lineSeen)
            return true;
        lineSeen = lineSeen || c == '\n';
        if (!(c >= 0x20 && c < 0x7F) && c != '\t' && c != '\r' && c != '\n')
            return false;
    }
    return true;
}

bool DecryptCatalogueBytes(const QByteArray& cipher, const CatalogueKey& key, QByteArray* plain,
                           const QString& fileName)
{
    // CBC works on whole 16-byte blocks, so another length is refused before the cipher is set up.
    if (!key.IsValid() || cipher.isEmpty() || cipher.size() % CryptoPP::AES::BLOCKSIZE != 0)
        return false;
    try {
        CryptoPP::CBC_Mode<CryptoPP::AES>::Decryption dec(
            reinterpret_cast<const CryptoPP::byte*>(key.key.constData()), size_t(key.key.size()),
            reinterpret_cast<const CryptoPP::byte*>(key.iv.constData()));
        // Straight into the result, padding and all: a filter would queue
        // the whole plaintext on the way.
        QByteArray out(cipher.size(), Qt::Uninitialized);
        dec.ProcessData(reinterpret_cast<CryptoPP::byte*>(out.data()),
                        reinterpret_cast<const CryptoPP::byte*>(cipher.constData()), size_t(cipher.size()));
        // The padding goes first, so that the text check and the digest see the plaintext alone.
        if (!StripCataloguePadding(&out) || !StartsAsCatalogueText(out))
            return false;
        // The digest is compared only for a name the key file lists; without a name, or with an
        // unlisted one, the two checks above decide.
        if (!fileName.isEmpty()) {
            const auto head = key.heads.constFind(fileName);
            if (head != key.heads.constEnd() && *head != CatalogueHeadDigest(out))
                return false;
        }
        *plain = std::move(out);
        return true;
    } catch (const CryptoPP::Exception&) {
        return false;
    }
}

bool EncryptCatalogueBytes(const QByteArray& plain, const CatalogueKey& key, QByteArray* cipher)
{
    if (!key.IsValid())
        return false;
    try {
        CryptoPP::CBC_Mode<CryptoPP::AES>::Encryption enc(
            reinterpret_cast<const CryptoPP::byte*>(key.key.constData()), size_t(key.key.size()),
            reinterpret_cast<const CryptoPP::byte*>(key.iv.constData()));
        // With no attached target the filter keeps its output in an internal queue, from which it
        // is fetched below.
        CryptoPP::StreamTransformationFilter filter(enc, nullptr, CryptoPP::StreamTransformationFilter::PKCS_PADDING);
        filter.Put(reinterpret_cast<const CryptoPP::byte*>(plain.constData()), size_t(plain.size()));
        // Writes the padded last block, so the size may be asked for only after this. 16 plain
        // bytes give 32 cipher bytes, and an empty text gives 16.
        filter.MessageEnd();
        const size_t n = size_t(filter.MaxRetrievable());
        QByteArray out(qsizetype(n), Qt::Uninitialized);
        filter.Get(reinterpret_cast<CryptoPP::byte*>(out.data()), n);
        *cipher = std::move(out);
        return true;
    } catch (const CryptoPP::Exception&) {
        return false;
    }
}
