#pragma once
#include <memory>
#include <QString>
#include "framework/QuorBaseExport.h"

class CTextCodec;
class QFile;

// A text file of the program: lines in the configured code page, written
// with CR LF and read with CR LF or LF. Report writers of both deliverables
// append through WriteString, which is virtual so that the library reaches
// the program's object without linking it.
class QUORBASE_API CTextFile {
public:
    enum OpenMode { modeRead = 1, modeWrite = 2, modeAppend = 4 };

    CTextFile();
    explicit CTextFile(const CTextCodec* codec);
    virtual ~CTextFile();
    CTextFile(const CTextFile&) = delete;
    CTextFile& operator=(const CTextFile&) = delete;

    // Opens for reading, writing (truncating) or appending; false on failure.
    virtual bool Open(const QString& path, int mode);
    virtual void Close();
    virtual bool IsOpen() const;
    // Writes the text, each "\n" as CR LF; throws CFileException on a failed write.
    virtual void WriteString(const QString& text);
    // Reads one line without its end; false at the end of the file.
    virtual bool ReadString(QString& line);

    const QString& Path() const { return m_path; }

private:
    const CTextCodec* m_codec;
    std::unique_ptr<QFile> m_file;
    QString m_path;
};
