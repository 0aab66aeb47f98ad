#pragma once
#include <memory>
#include <QByteArray>
#include <QString>
#include "framework/QuorBaseExport.h"

// Texts of project files, reports and scripts are bytes of a Windows code
// page. Characters the code page lacks become '?', so a stored text keeps its
// byte length and every file stays readable in that code page; bytes the code
// page leaves undefined map to U+0080..U+009F and back, so any byte string
// survives a decode/encode round trip.
class QUORBASE_API CTextCodec {
public:
    explicit CTextCodec(const QByteArray& codePage);
    ~CTextCodec();
    CTextCodec(const CTextCodec&) = delete;
    CTextCodec& operator=(const CTextCodec&) = delete;

    const QByteArray& CodePage() const { return m_codePage; }
    bool IsValid() const;
    bool IsSingleByte() const { return m_singleByte; }

    QByteArray Encode(const QString& text) const;
    QString Decode(QByteArrayView bytes) const;
    // Length in bytes after encoding: file fields and limits count bytes, not characters.
    qsizetype ByteLength(const QString& text) const { return Encode(text).size(); }

    // The code page in force: the "codepage" setting, else the default of the
    // user-interface language.
    static const CTextCodec& Current();
    static void SetCurrent(const QByteArray& codePage);
    static QByteArray CodePageForLanguage(const QString& language);
    // A text file another program wrote (a list to import): UTF-8 when it
    // starts with its byte-order mark or is valid UTF-8 throughout, as a
    // spreadsheet on this system writes it; else the code page in force.
    static QString DecodeImported(QByteArrayView bytes);

private:
    struct Impl;
    QByteArray m_codePage;
    bool m_singleByte = true;
    std::unique_ptr<Impl> d;
};
