/*
 * Joins the command lines of a generator or stand-alone sheet into one byte block and hands it to
 * CSaveFile in a single call. The cause of a failure stays in m_errorCause until the next write
 * resets it.
 */
#include "autocad/AcScrFileOutputImpl.h"

#include <QDir>
#include <QFileInfo>
#include "autocad/AcScrBaseGenerator.h"
#include "autocad/AcScrGenerator.h"
#include "framework/Exceptions.h"
#include "framework/SaveFile.h"
#include "framework/TextCodec.h"

int CAcScrFileOutputImpl::Output(CAcScrGenerator& generator)
{
    return WriteLines(generator.GetCommandLines());
}

int CAcScrFileOutputImpl::OutputSheet(AcScrBaseGenerator& generator)
{
    return WriteLines(generator.GetCommandLines());
}

int CAcScrFileOutputImpl::WriteLines(const QStringList& lines)
{
    m_errorCause = 0;
    const QString folder = QFileInfo(m_path).absolutePath();
    // mkpath also succeeds when the folder already exists, so only a folder that cannot be made
    // ends here.
    if (!QDir().mkpath(folder)) {
        m_errorCause = CFileException::badPath;
        return 0;
    }
    const CTextCodec& codec = CTextCodec::Current();
    QByteArray bytes;
    for (const QString& line : lines) {
        bytes += codec.Encode(line);
        bytes += "\r\n";
    }
    try {
        CSaveFile::WriteWhole(m_path, bytes);
    } catch (const CFileException& e) {
        // The system's own cause: a full disk is told as one.
        m_errorCause = e.m_cause;
        return 0;
    }
    return 1;
}

void CAcScrFileOutputImpl::ThrowError() const
{
    // A cause of 0, as before any write, would tell the caller nothing, so the generic one
    // replaces it.
    throw CFileException(m_errorCause ? m_errorCause : CFileException::genericException, m_path);
}
