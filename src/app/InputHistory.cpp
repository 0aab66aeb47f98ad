#include "app/InputHistory.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include "framework/Exceptions.h"
#include "framework/QuorPaths.h"
#include "framework/RegularFile.h"
#include "framework/SaveFile.h"
#include "framework/TextCodec.h"

namespace {
// A history is a few dozen short lines; anything far larger is not one.
constexpr qint64 kMaxFileSize = 1 << 20;
} // namespace

CInputHistory::CInputHistory() : CInputHistory(kDescription) {}

CInputHistory::CInputHistory(int kind)
{
    SetKind(kind);
}

CInputHistory::~CInputHistory()
{
    if (m_loaded)
        Save();
}

void CInputHistory::SetKind(int kind)
{
    m_kind = kind;
    m_fileName = FileNameOfKind(kind);
}

QString CInputHistory::FileNameOfKind(int kind)
{
    switch (kind) {
    case kGroup: return QStringLiteral("group.histories");
    case kSystem: return QStringLiteral("system.histories");
    case kVentilationUnit: return QStringLiteral("aerwyn.histories");
    default: return QStringLiteral("description.histories");
    }
}

bool CInputHistory::DirectoryExists(const QString& path)
{
    return !path.isEmpty() && QFileInfo(path).isDir();
}

int CInputHistory::GetAppDataFolder(QString* out)
{
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    if (!folder.isEmpty() && out)
        *out = folder;
    return 1;
}

int CInputHistory::GetFilePath(QString* path)
{
    m_fileName = FileNameOfKind(m_kind);
    // The suite folder ("Ombrelis" in the application-data folder; tests
    // move it) holds the histories beside the other shared files.
    const QString folder = QuorPaths::SuiteDir();
    if (!DirectoryExists(folder) && !QDir().mkpath(folder)) {
        m_filePath.clear();
        if (path)
            path->clear();
        return 0;
    }
    m_filePath = folder + QLatin1Char('/') + m_fileName;
    if (path)
        *path = m_filePath;
    return 1;
}

void CInputHistory::Load()
{
    if (!GetFilePath())
        return;
    const QFileInfo info(m_filePath);
    if (!info.exists() && !info.isSymLink()) {
        m_loaded = true; // nothing to read; the first save makes the file
        return;
    }
    QFile file;
    if (OpenRegularFile(file, m_filePath) != RegularOpen::opened)
        return; // a FIFO, a device or an unreadable file: read nothing, write nothing
    // A history is a few short lines: of a file grown far larger only its
    // end is read, which holds the newest entries.
    qint64 skip = file.size() - kMaxFileSize;
    if (skip > 0 && !file.seek(skip))
        return;
    const QByteArray bytes = file.read(kMaxFileSize);
    if (file.error() != QFileDevice::NoError)
        return;
    const CTextCodec& codec = CTextCodec::Current();
    QList<QByteArray> lines = bytes.split('\n');
    if (skip > 0 && !lines.isEmpty())
        lines.removeFirst(); // the cut line
    for (QByteArray& line : lines) {
        if (line.endsWith('\r'))
            line.chop(1);
        if (!line.isEmpty())
            m_entries.append(codec.Decode(line));
    }
    if (m_maxCount > 0 && m_entries.size() > m_maxCount)
        m_entries.erase(m_entries.begin(), m_entries.end() - m_maxCount);
    m_loaded = true;
}

bool CInputHistory::Save()
{
    if (!GetFilePath())
        return false;
    const CTextCodec& codec = CTextCodec::Current();
    QByteArray bytes;
    for (const QString& entry : m_entries) {
        // A line break inside an entry would split it into two on reading.
        QString text = entry;
        text.replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
        text = text.trimmed();
        if (text.isEmpty())
            continue;
        bytes += codec.Encode(text);
        bytes += "\r\n";
    }
    // A failed write never leaves a truncated history, nor one in place of
    // a FIFO or a device.
    try {
        CSaveFile::WriteWhole(m_filePath, bytes);
    } catch (const CFileException&) {
        return false;
    }
    return true;
}

void CInputHistory::Add(const QString& text)
{
    const qsizetype at = m_entries.indexOf(text);
    if (at >= 0) {
        m_entries.removeAt(at);
    } else if (m_maxCount > 0) {
        while (m_entries.size() >= m_maxCount)
            m_entries.removeFirst();
    }
    m_entries.append(text);
}

void CInputHistory::CopyNewestFirst(QStringList& out) const
{
    out.clear();
    out.reserve(m_entries.size());
    for (auto it = m_entries.crbegin(); it != m_entries.crend(); ++it)
        out.append(*it);
}
