/*
 * Turns an exception into text for the user. what() goes through the virtual GetErrorMessage, so a
 * class overrides only that, and a catch of std::exception still gets its words. The archive and
 * file classes choose a text by cause and put the file name in front when there is one.
 */
#include "framework/Exceptions.h"
#include "framework/StringTable.h"

CException::~CException() = default;

const char* CException::what() const noexcept
{
    // The bytes stay in the member because the returned pointer points into them; the next what()
    // call on this object replaces them.
    m_what = GetErrorMessage().toUtf8();
    return m_what.constData();
}

QString CException::GetErrorMessage() const
{
    return QStringLiteral("error");
}

QString CArchiveException::GetErrorMessage() const
{
    static const char* const kText[] = {
        "no error", "archive error", "archive is read-only", "unexpected end of file",
        "archive is write-only", "bad object index", "bad class", "bad schema",
        "objects nested too deeply", "a stored value is not a number",
        "a stored value is out of range",
    };
    // The table follows the order of Cause, so a new cause needs its text at the same place; a
    // value outside the range reads as "archive error".
    const char* t = (m_cause >= 0 && m_cause <= outOfRange) ? kText[m_cause] : kText[genericException];
    const QString what = m_strDetail.isEmpty() ? QString::fromLatin1(t) : m_strDetail;
    // The two-argument arg fills both places in one pass, so a "%2" inside a file name stays as it
    // is.
    return m_strFileName.isEmpty() ? what : QStringLiteral("%1: %2").arg(m_strFileName, what);
}

QString CFileException::GetErrorMessage() const
{
    // The program's own file-error texts where it has one for the cause.
    UINT id = 0;
    // Causes without a case, such as badSeek, keep id 0 and take their text from the table below.
    switch (m_cause) {
    case fileNotFound: id = 40021; break;
    case badPath: id = 40022; break;
    case tooManyOpenFiles: id = 40023; break;
    case accessDenied: id = 40024; break;
    case invalidFile: id = 40025; break;
    case hardIO: id = 40026; break;
    case sharingViolation: id = 40027; break;
    case diskFull: id = 40028; break;
    case genericException: id = 40029; break;
    case readOnlyDisk: id = 40032; break;
    case nameTooLong: id = 40033; break;
    case notAFolder: id = 40034; break;
    case isAFolder: id = 40030; break;
    case folderMissing: id = 40035; break;
    case notRegularFile: id = 40036; break;
    case tooLarge: id = 40037; break;
    default: break;
    }
    // An id whose string comes back empty falls through to the table too.
    if (const QString text = id ? LoadQuorString(id) : QString(); !text.isEmpty())
        return m_strFileName.isEmpty() ? text : QStringLiteral("%1: %2").arg(m_strFileName, text);
    static const char* const kText[] = {
        "no error", "file error", "file not found", "bad path", "too many open files", "access denied",
        "invalid file", "cannot remove the current folder", "folder full", "seek failed", "hardware I/O error",
        "sharing violation", "lock violation", "disk full", "unexpected end of file", "read-only disk",
        "name too long", "not a folder", "a folder", "no such folder", "not a regular file", "file too large",
    };
    // Indexed by Cause as well: badSeek is 9 and gives "seek failed".
    const char* t = (m_cause >= 0 && m_cause <= tooLarge) ? kText[m_cause] : kText[genericException];
    return m_strFileName.isEmpty() ? QString::fromLatin1(t) : QStringLiteral("%1: %2").arg(m_strFileName, QLatin1String(t));
}

QString CInvalidArgException::GetErrorMessage() const
{
    return m_text.isEmpty() ? QStringLiteral("invalid argument") : m_text;
}

QString CUserException::GetErrorMessage() const
{
    return QStringLiteral("cancelled");
}

QString CMemoryException::GetErrorMessage() const
{
    return QStringLiteral("out of memory");
}

QString CExitRequest::GetErrorMessage() const
{
    return QStringLiteral("exit %1").arg(m_code);
}
