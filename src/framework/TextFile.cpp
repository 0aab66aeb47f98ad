/*
 * Reads and writes lines of text in a code page, using a QFile for reading and a CSaveFile for
 * writing. Open sets up one of the two and drops whatever was open before, and the other methods
 * tell the mode by which pointer is set. Written text reaches its target through the Commit in
 * Close.
 */
#include "framework/TextFile.h"
#include "framework/Exceptions.h"
#include "framework/SaveFile.h"
#include "framework/TextCodec.h"

#include <QFile>

CTextFile::CTextFile() : m_codec(nullptr) {}
CTextFile::CTextFile(const CTextCodec* codec) : m_codec(codec) {}
CTextFile::~CTextFile() = default;

bool CTextFile::Open(const QString& path, int mode)
{
    m_file.reset();
    m_save.reset();
    m_lastCause = 0;
    // The read bit decides: modeRead combined with modeWrite opens for reading.
    if (!(mode & modeRead)) {
        auto save = std::make_unique<CSaveFile>(path);
        try {
            save->Open();
        } catch (const CFileException& e) {
            m_lastCause = e.m_cause;
            return false;
        }
        m_save = std::move(save);
        m_path = path;
        return true;
    }
    auto f = std::make_unique<QFile>(path);
    if (!f->open(QIODevice::ReadOnly)) {
        m_lastCause = CSaveFile::CauseOf(int(f->error()), 0);
        return false;
    }
    m_file = std::move(f);
    m_path = path;
    return true;
}

void CTextFile::Close()
{
    if (m_save) {
        // Moved out first, so the object already counts as closed if Commit throws.
        const std::unique_ptr<CSaveFile> save = std::move(m_save);
        save->Commit();
    }
    if (m_file)
        std::unique_ptr<QFile>(std::move(m_file))->close();
}

bool CTextFile::IsOpen() const
{
    return m_file != nullptr || m_save != nullptr;
}

void CTextFile::WriteString(const QString& text)
{
    if (!m_save)
        throw CFileException(CFileException::genericException, m_path);
    // Without a codec of its own, the file asks for the one in force at each call.
    const CTextCodec& codec = m_codec ? *m_codec : CTextCodec::Current();
    QByteArray bytes = codec.Encode(text);
    QByteArray out;
    out.reserve(bytes.size() + 16);
    // A line end that is CR LF already (one inside a quoted field) stays
    // as it is instead of gaining a second CR.
    char previous = 0;
    // "a\nb\r\n" becomes "a\r\nb\r\n".
    for (char c : bytes) {
        if (c == '\n' && previous != '\r')
            out.append('\r');
        out.append(c);
        previous = c;
    }
    if (!m_save)
        throw CFileException(CFileException::genericException, m_path);
    m_save->Write(out);
}

bool CTextFile::ReadString(QString& line)
{
    if (!m_file || !m_file->isReadable() || m_file->atEnd())
        return false;
    QByteArray b = m_file->readLine();
    // LF goes before CR, so both line ends work, as does a last line without one.
    if (b.endsWith('\n'))
        b.chop(1);
    if (b.endsWith('\r'))
        b.chop(1);
    const CTextCodec& codec = m_codec ? *m_codec : CTextCodec::Current();
    line = codec.Decode(b);
    return true;
}
