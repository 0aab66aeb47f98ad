// Build-time tool: encrypts catalogue sources and writes the key file.
//   quorencrypt encrypt <keyfile> <plain> <out>
//   quorencrypt writekey <keyhex> <ivhex> <keyfile> [<plain> ...]
// The key file names each plain file's encrypted twin (ENC_<name>) with the
// digest of its head.
#include <cstdio>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include "framework/crypto/CatalogueCrypto.h"

static int Fail(const char* what, const char* path)
{
    std::fprintf(stderr, "quorencrypt: %s: %s\n", what, path);
    return 1;
}

static bool WriteAtomically(const QString& path, const QByteArray& bytes)
{
    QSaveFile out(path);
    return out.open(QIODevice::WriteOnly) && out.write(bytes) == bytes.size() && out.commit();
}

int main(int argc, char** argv)
{
    if (argc >= 5 && QByteArray(argv[1]) == "writekey") {
        CatalogueKey key;
        if (!ParseCatalogueKey(QByteArray(argv[2]) + "\n" + QByteArray(argv[3]) + "\n", &key))
            return Fail("the key must be 64 hex digits and the IV 32", "catalogue key option");
        for (int i = 5; i < argc; ++i) {
            QFile plain(QString::fromLocal8Bit(argv[i]));
            if (!plain.open(QIODevice::ReadOnly))
                return Fail("cannot read", argv[i]);
            key.heads.insert(QStringLiteral("ENC_") + QFileInfo(plain.fileName()).fileName(),
                             CatalogueHeadDigest(plain.readAll()));
        }
        const QByteArray text = CatalogueKeyText(key);
        // Rewrite only on change, so that a reconfigure does not re-encrypt everything.
        QFile old(QString::fromLocal8Bit(argv[4]));
        if (old.open(QIODevice::ReadOnly) && old.readAll() == text)
            return 0;
        old.close();
        return WriteAtomically(QString::fromLocal8Bit(argv[4]), text) ? 0 : Fail("cannot write", argv[4]);
    }
    if (argc == 5 && QByteArray(argv[1]) == "encrypt") {
        QFile keyFile(QString::fromLocal8Bit(argv[2]));
        CatalogueKey key;
        if (!keyFile.open(QIODevice::ReadOnly) || !ParseCatalogueKey(keyFile.read(kMaxCatalogueKeyFile), &key))
            return Fail("cannot read the key file", argv[2]);
        QFile in(QString::fromLocal8Bit(argv[3]));
        if (!in.open(QIODevice::ReadOnly))
            return Fail("cannot read", argv[3]);
        QByteArray cipher;
        if (!EncryptCatalogueBytes(in.readAll(), key, &cipher))
            return Fail("cannot encrypt", argv[3]);
        return WriteAtomically(QString::fromLocal8Bit(argv[4]), cipher) ? 0 : Fail("cannot write", argv[4]);
    }
    std::fprintf(stderr, "usage: quorencrypt encrypt <keyfile> <plain> <out>\n       quorencrypt writekey <keyhex> <ivhex> <keyfile> [<plain> ...]\n");
    return 2;
}
