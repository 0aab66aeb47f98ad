#pragma once
// The two ways a write fails that every export must name: a full disk and a
// read-only folder, each over a file that was there before and must stay.
#include <optional>
#include <vector>
#include <QByteArray>
#include <QFile>
#include <QString>
#include <gtest/gtest.h>
#include "support/FullDisk.h"
#include "support/ReadOnlyFolder.h"

namespace tess_support {

struct WriteFailureCase {
    QString path;
    bool fullDisk = false;
    const char* cause = "";
};

inline std::vector<WriteFailureCase> WriteFailureCases(const QString& writableFolder, const QString& readOnlyFolder)
{
    return {
        {writableFolder + QStringLiteral("/full.pdf"), true, "The disk is full."},
        {readOnlyFolder + QStringLiteral("/locked.pdf"), false,
         "The disk or folder is read-only. Choose a folder you may write to."},
    };
}

inline void WritePreviousFile(const QString& path)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    ASSERT_EQ(f.write("previous"), 8);
}

inline QByteArray FileContent(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Runs the write under the case's failure; false where this system allows no
// read-only mount (the caller skips).
template <typename Write>
bool UnderWriteFailure(const WriteFailureCase& c, const QString& readOnlyFolder, Write write)
{
    std::optional<ScopedFullDisk> disk;
    std::optional<ScopedReadOnlyFolder> locked;
    if (c.fullDisk) {
        disk.emplace(0);
    } else {
        locked.emplace(readOnlyFolder);
        if (!locked->Active())
            return false;
    }
    write();
    return true;
}

}  // namespace tess_support
