#pragma once
#include <QByteArray>
#include <QFile>
#include <QString>

// Writes content to path as a file only its owner may read, write and run;
// false when it cannot be written.
inline bool WriteExecutableFile(const QString& path, const QByteArray& content = "#!/bin/sh\n")
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(content) != content.size())
        return false;
    f.close();
    return f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}
