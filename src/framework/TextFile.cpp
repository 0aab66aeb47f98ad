#include "framework/TextFile.h"
#include "framework/Exceptions.h"
#include "framework/TextCodec.h"

#include <QFile>

CTextFile::CTextFile() : m_codec(nullptr) {}
CTextFile::CTextFile(const CTextCodec* codec) : m_codec(codec) {}
CTextFile::~CTextFile() = default;

bool CTextFile::Open(const QString& path, int mode)
{
    Close();
    auto f = std::make_unique<QFile>(path);
    QIODevice::OpenMode m;
    if (mode & modeRead)
        m = QIODevice::ReadOnly;
    else if (mode & modeAppend)
        m = QIODevice::WriteOnly | QIODevice::Append;
    else
        m = QIODevice::WriteOnly | QIODevice::Truncate;
    if (!f->open(m))
        return false;
    m_file = std::move(f);
    m_path = path;
    return true;
}

void CTextFile::Close()
{
    if (m_file) {
        m_file->close();
        m_file.reset();
    }
}

bool CTextFile::IsOpen() const
{
    return m_file != nullptr;
}

void CTextFile::WriteString(const QString& text)
{
    if (!m_file)
        throw CFileException(CFileException::genericException, m_path);
    const CTextCodec& codec = m_codec ? *m_codec : CTextCodec::Current();
    QByteArray bytes = codec.Encode(text);
    QByteArray out;
    out.reserve(bytes.size() + 16);
    for (char c : bytes) {
        if (c == '\n')
            out.append('\r');
        out.append(c);
    }
    if (m_file->write(out) != out.size())
        throw CFileException(CFileException::diskFull, m_path);
}

bool CTextFile::ReadString(QString& line)
{
    if (!m_file || m_file->atEnd())
        return false;
    QByteArray b = m_file->readLine();
    if (b.endsWith('\n'))
        b.chop(1);
    if (b.endsWith('\r'))
        b.chop(1);
    const CTextCodec& codec = m_codec ? *m_codec : CTextCodec::Current();
    line = codec.Decode(b);
    return true;
}
