#pragma once
#include <exception>
#include <QString>
#include "framework/QuorBaseExport.h"

class QUORBASE_API CException : public std::exception {
public:
    ~CException() override;
    const char* what() const noexcept override;
    virtual QString GetErrorMessage() const;
protected:
    mutable QByteArray m_what;
};

class QUORBASE_API CArchiveException : public CException {
public:
    enum Cause { none = 0, genericException, readOnly, endOfFile, writeOnly, badIndex, badClass, badSchema, tooDeep,
                 notANumber, outOfRange };
    explicit CArchiveException(int cause = none, const QString& fileName = {}, const QString& detail = {})
        : m_cause(cause), m_strFileName(fileName), m_strDetail(detail)
    {
    }
    QString GetErrorMessage() const override;
    int m_cause;
    QString m_strFileName;
    // What was refused, in place of the cause's own words, when it is known
    // (a save names the field and the value).
    QString m_strDetail;
};

class QUORBASE_API CFileException : public CException {
public:
    enum Cause {
        none = 0, genericException, fileNotFound, badPath, tooManyOpenFiles, accessDenied, invalidFile,
        removeCurrentDir, directoryFull, badSeek, hardIO, sharingViolation, lockViolation, diskFull, endOfFile,
        // Causes the system tells apart and the user can act on.
        readOnlyDisk, nameTooLong, notAFolder, isAFolder, folderMissing, notRegularFile, tooLarge
    };
    explicit CFileException(int cause = none, const QString& fileName = {}) : m_cause(cause), m_strFileName(fileName) {}
    QString GetErrorMessage() const override;
    int m_cause;
    QString m_strFileName;
};

class QUORBASE_API CInvalidArgException : public CException {
public:
    explicit CInvalidArgException(const QString& what = {}) : m_text(what) {}
    QString GetErrorMessage() const override;
    QString m_text;
};

// The user cancelled; the message, if any, has been shown already.
class QUORBASE_API CUserException : public CException {
public:
    QString GetErrorMessage() const override;
};

class QUORBASE_API CMemoryException : public CException {
public:
    QString GetErrorMessage() const override;
};

// Raised by the test exit hook in place of ending the process.
class QUORBASE_API CExitRequest : public CException {
public:
    explicit CExitRequest(int code) : m_code(code) {}
    QString GetErrorMessage() const override;
    int m_code;
};
