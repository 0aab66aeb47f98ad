#pragma once
#include <functional>
#include <memory>
#include <QByteArray>
#include <QString>
#include "framework/QuorBaseExport.h"

class CFileException;
class QFile;
class QIODevice;
class QSaveFile;

// A file the program writes whole or not at all: the bytes go to a temporary
// file beside the target, which takes the target's place only at Commit. A
// save file dropped without Commit (an exception, a cancel, a kill) leaves
// the old file as it was. Every failure throws CFileException with the cause
// the system gave, so a full disk is told as one.
class QUORBASE_API CSaveFile {
public:
    explicit CSaveFile(const QString& path);
    ~CSaveFile();
    CSaveFile(const CSaveFile&) = delete;
    CSaveFile& operator=(const CSaveFile&) = delete;

    void Open();
    void Write(const QByteArray& bytes);
    // For writers that take a device (pictures, PDF); check with Commit.
    QIODevice* Device();
    void Commit();
    // Drops what was written; the old file stays.
    void Discard();
    bool IsOpen() const;
    const QString& Path() const { return m_path; }
    // Of the last failure: the device's error, the system's error number
    // and the device's words, for callers that tell more than the cause.
    int FileError() const { return m_fileError; }
    int SystemError() const { return m_err; }
    const QString& ErrorString() const { return m_errorString; }

    // The bytes as the file's whole content.
    static void WriteWhole(const QString& path, const QByteArray& bytes);

    // True when something other than a regular file stands at the path
    // (a FIFO, a device, a folder): no writer replaces it.
    static bool IsIrregularTarget(const QString& path);

    // The file-error cause of a failed open, write or commit, from the
    // device's error and the system's error number.
    // The one mapping of the system's error numbers to the program's causes
    // (and so to its texts): read-only disk, denied, missing folder, a file
    // in the folder's place, a name too long, too many open files, a folder
    // at the name, a full disk, a hardware error, a file too large, a busy
    // file; anything else is the unexpected error.
    static int CauseOf(int fileDeviceError, int err);
    // The error number a write into path meets, found by asking the system
    // about its folder: for an open that failed without leaving one.
    static int WriteErrnoOf(const QString& path);

    // Tests hand in a device that fails the way a full disk does; an empty
    // function restores the real one.
    using DeviceFactory = std::function<std::unique_ptr<QSaveFile>(const QString& path)>;
    static void SetDeviceFactory(DeviceFactory factory);

private:
    [[noreturn]] void Fail(int err);
    void Record(int err);

    // A name whose bytes are no text (a file opened by such a name) is
    // written by those bytes: a temporary file beside it, renamed over it.
    void OpenByBytes();
    void CommitByBytes();

    QString m_path;
    // The bytes of a name that does not survive encoding; else empty.
    QByteArray m_keptName;
    QByteArray m_tempName;
    std::unique_ptr<QFile> m_byBytes;
    std::unique_ptr<QSaveFile> m_file;
    bool m_failed = false;
    int m_cause = 0;
    int m_fileError = 0;
    int m_err = 0;
    QString m_errorString;
};

// What a failed write tells the user: the step's own message, then on a line
// of its own the path and the cause, as the file exception names them (the
// message alone for an exception without a cause).
QUORBASE_API QString FailedWriteText(const QString& message, const CFileException& e);
