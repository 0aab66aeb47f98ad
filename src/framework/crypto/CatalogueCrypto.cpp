#include "framework/crypto/CatalogueCrypto.h"
#include "framework/QuorPaths.h"

#include <algorithm>
#include <QFile>

#include <cryptopp/aes.h>
#include <cryptopp/filters.h>
#include <cryptopp/modes.h>

bool ParseCatalogueKey(const QByteArray& text, CatalogueKey* out)
{
    const QList<QByteArray> lines = text.split('\n');
    QList<QByteArray> hex;
    for (QByteArray l : lines) {
        l = l.trimmed();
        if (!l.isEmpty())
            hex.push_back(l);
    }
    if (hex.size() != 2 || hex[0].size() != 64 || hex[1].size() != 32)
        return false;
    for (const QByteArray& h : hex)
        for (char c : h)
            if (!std::isxdigit(static_cast<unsigned char>(c)))
                return false;
    out->key = QByteArray::fromHex(hex[0]);
    out->iv = QByteArray::fromHex(hex[1]);
    return out->IsValid();
}

bool ReadCatalogueKey(CatalogueKey* out, const QString& folder)
{
    QFile f((folder.isEmpty() ? QuorPaths::ProgramDir() : folder) + QStringLiteral("/catalogue.key"));
    if (!f.open(QIODevice::ReadOnly))
        return false;
    const QByteArray text = f.read(4096);
    return ParseCatalogueKey(text, out);
}

bool StripCataloguePadding(QByteArray* plain)
{
    const qsizetype n = plain->size();
    if (n == 0 || n % CryptoPP::AES::BLOCKSIZE != 0)
        return false;
    const unsigned pad = static_cast<unsigned char>(plain->at(n - 1));
    if (pad == 0 || pad > unsigned(CryptoPP::AES::BLOCKSIZE))
        return false;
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
        if (c == '\0' && lineSeen)
            return true;
        lineSeen = lineSeen || c == '\n';
        if (!(c >= 0x20 && c < 0x7F) && c != '\t' && c != '\r' && c != '\n')
            return false;
    }
    return true;
}

bool DecryptCatalogueBytes(const QByteArray& cipher, const CatalogueKey& key, QByteArray* plain)
{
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
        if (!StripCataloguePadding(&out) || !StartsAsCatalogueText(out))
            return false;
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
        CryptoPP::StreamTransformationFilter filter(enc, nullptr, CryptoPP::StreamTransformationFilter::PKCS_PADDING);
        filter.Put(reinterpret_cast<const CryptoPP::byte*>(plain.constData()), size_t(plain.size()));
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
