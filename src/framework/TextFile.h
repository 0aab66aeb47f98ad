#pragma once
#include <memory>
#include <QString>
#include "framework/QuorBaseExport.h"

class CSaveFile;
class CTextCodec;
class QFile;

// A text file of the program: lines in the configured code page, written
// with CR LF and read with CR LF or LF. Report writers of both deliverables
// append through WriteString, which is virtual so that the library reaches
// the program's object without linking it. A file opened for writing is a
// save file: the target changes only when Close finds the file whole, and a
// file dropped unclosed (an exception on the way) leaves the old one.
class QUORBASE_API CTextFile {
public:
    enum OpenMode { modeRead = 1, modeWrite = 2 };

    CTextFile();
    explicit CTextFile(const CTextCodec* codec);
    virtual ~CTextFile();
    CTextFile(const CTextFile&) = delete;
    CTextFile& operator=(const CTextFile&) = delete;

    // Opens for reading or writing (replacing); false on failure, with the
    // cause in LastErrorCause.
    virtual bool Open(const QString& path, int mode);
    // After writing: puts the file in place; throws CFileException when it
    // could not be made whole (the old file stays).
    virtual void Close();
    virtual bool IsOpen() const;
    // Writes the text, each "\n" as CR LF; throws CFileException on a failed write.
    virtual void WriteString(const QString& text);
    // Reads one line without its end; false at the end of the file.
    virtual bool ReadString(QString& line);

    const QString& Path() const { return m_path; }
    int LastErrorCause() const { return m_lastCause; }

private:
    const CTextCodec* m_codec;
    std::unique_ptr<QFile> m_file;
    std::unique_ptr<CSaveFile> m_save;
    int m_lastCause = 0;
    QString m_path;
};
