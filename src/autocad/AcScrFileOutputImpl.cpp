#include "autocad/AcScrFileOutputImpl.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include "autocad/AcScrBaseGenerator.h"
#include "autocad/AcScrGenerator.h"
#include "framework/Exceptions.h"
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
    if (!QDir().mkpath(folder)) {
        m_errorCause = CFileException::badPath;
        return 0;
    }
    QSaveFile file(m_path);
    if (!file.open(QIODevice::WriteOnly)) {
        m_errorCause = CFileException::accessDenied;
        return 0;
    }
    const CTextCodec& codec = CTextCodec::Current();
    QByteArray bytes;
    for (const QString& line : lines) {
        bytes += codec.Encode(line);
        bytes += "\r\n";
    }
    if (file.write(bytes) != bytes.size() || !file.commit()) {
        m_errorCause = CFileException::hardIO;
        return 0;
    }
    return 1;
}

void CAcScrFileOutputImpl::ThrowError() const
{
    throw CFileException(m_errorCause ? m_errorCause : CFileException::genericException, m_path);
}
