#pragma once
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "framework/crypto/CatalogueCrypto.h"
#include "support/Fixtures.h"

// A temporary catalogue folder: its own key file and the library's fixture
// tables, encrypted in memory as the build encrypts the real ones.
class CCalclibFolder {
public:
    static constexpr const char* kKeyHex = "00112233445566778899aabbccddeeff00112233445566778899aabbccddeeff";
    static constexpr const char* kIvHex = "0f0e0d0c0b0a09080706050403020100";

    CCalclibFolder()
    {
        QFile key(m_dir.filePath(QStringLiteral("catalogue.key")));
        if (key.open(QIODevice::WriteOnly))
            key.write(QByteArray(kKeyHex) + "\r\n" + kIvHex + "\r\n");
        ParseCatalogueKey(QByteArray(kKeyHex) + "\n" + kIvHex, &m_key);
    }

    QString Path() const { return m_dir.path(); }
    void WriteKey(const CatalogueKey& key) const { PutRaw(QStringLiteral("catalogue.key"), CatalogueKeyText(key)); }

    // Writes ENC_<name> from plain text.
    void Put(const QString& name, const QByteArray& plain) const
    {
        QByteArray cipher;
        ASSERT_TRUE(EncryptCatalogueBytes(plain, m_key, &cipher));
        PutRaw(QStringLiteral("ENC_") + name, cipher);
    }
    void PutRaw(const QString& fileName, const QByteArray& bytes) const
    {
        QFile f(m_dir.filePath(fileName));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    // Encrypts the fixture table tests/fixtures/calclib/<name>.
    void PutFixture(const QString& name) const
    {
        QFile f(FixturePath(QStringLiteral("calclib/") + name));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << name.toStdString();
        Put(name, f.readAll());
    }
    void PutAllFixtures() const
    {
        const QStringList names = QDir(FixturePath(QStringLiteral("calclib"))).entryList({QStringLiteral("*.csv")});
        for (const QString& n : names)
            PutFixture(n);
    }

private:
    QTemporaryDir m_dir;
    CatalogueKey m_key;
};

// CR LF lines, as the catalogue files are written.
inline QByteArray CrLf(const char* text)
{
    return QByteArray(text).replace("\n", "\r\n");
}
