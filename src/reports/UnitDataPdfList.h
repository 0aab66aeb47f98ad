#pragma once
#include <QByteArray>
#include <QString>
#include <QStringList>
#include "EngineExport.h"
#include "framework/Types.h"
#include "framework/RegularFile.h"

// The data-sheet documents of one model in the unit-data collection: where
// the collection lies, its list file for the user-interface language, the
// model's documents, and the checked path of one of them. The list file is
// outside input: any line, any field count; a file too large is unreadable.
class QUORENGINE_API CUnitDataPdfList {
public:
    static constexpr qint64 kMaxListBytes = kMaxSideFileBytes;
    static constexpr UINT kMsgNotInstalled = 1371010;
    static constexpr UINT kMsgFolderIncorrect = 738;
    static constexpr UINT kMsgNoUnitData = 1371011;
    static constexpr UINT kMsgInstallVersion = 1371012;
    static constexpr UINT kMsgFileNotFound = 1371013;

    // The code of the user-interface language index; "EN" out of range.
    static QString LanguageCode(int languageIndex);
    // The name cut before its first "(" when that is not its first character.
    static QString LookupName(const QString& modelName);

    // Finds the collection from the settings; 0 with the message id to show.
    int FindCollection(UINT* message);
    // Reads the model's documents from the list file; 0 with the message id.
    // Documents without a file are dropped.
    int Read(const QString& modelName, UINT* message);
    // Reads a list text as the file would hold it.
    void ReadText(const QString& text, const QString& modelName);

    // The documents the drop-down offers: those that have a caption.
    int EntryCount() const;
    const QString& Caption(int entry) const { return m_captions[entry]; }
    // The document path of an entry, only when it names a PDF file inside the
    // document folder; else empty and the message to show (with its text).
    QString DocumentPath(int entry, QString* message) const;

    const QString& CollectionFolder() const { return m_collection; }
    const QString& DocumentFolder() const { return m_documents; }
    QString ListFile() const;
    const QStringList& Files() const { return m_files; }
    const QStringList& Versions() const { return m_versions; }
    const QStringList& Captions() const { return m_captions; }
    int m_languageIndex = 0;

private:
    int m_select = 0;
    QString m_collection;
    QString m_documents;
    QStringList m_captions;
    QStringList m_files;
    QStringList m_versions;
};
