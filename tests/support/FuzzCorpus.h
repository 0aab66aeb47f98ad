#pragma once
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>

// Tests that build telling project files can leave them as seeds of the
// fuzz corpora: with TESSARINE_FUZZ_CORPUS_OUT naming a folder, the bytes
// are written there under the name given. Otherwise nothing happens.
inline void KeepForFuzzing(const QString& name, const QByteArray& bytes)
{
    const QString folder = qEnvironmentVariable("TESSARINE_FUZZ_CORPUS_OUT");
    if (folder.isEmpty())
        return;
    QDir().mkpath(folder);
    QFile f(QDir(folder).filePath(name));
    if (f.open(QIODevice::WriteOnly))
        f.write(bytes);
}
