#pragma once
#include <QString>
#include <QStringList>
#include "EngineExport.h"

// A persistent list of texts the user typed, oldest first, kept in a text
// file of the suite folder per kind. Loaded by its owner, saved when it goes.
class QUORENGINE_API CInputHistory {
public:
    enum Kind : int { kDescription = 0, kGroup = 1, kSystem = 2, kVentilationUnit = 3 };

    CInputHistory();
    explicit CInputHistory(int kind);
    // Saves, when the history was loaded.
    ~CInputHistory();
    CInputHistory(const CInputHistory&) = delete;
    CInputHistory& operator=(const CInputHistory&) = delete;

    // Builds the file path from the kind; 1 with the path in *path, 0 (and
    // an empty path) when the folder can be neither found nor made.
    int GetFilePath(QString* path = nullptr);
    // Appends the non-empty lines of the file, in file order, keeping the
    // newest maximum-count entries.
    void Load();
    // Writes every entry trimmed, one per line, leaving out empty ones;
    // false when the file could not be written (the old one then stays).
    bool Save();
    // Moves an existing equal entry (case-sensitive) to the newest place, or
    // appends the text, dropping the oldest entries beyond the maximum.
    void Add(const QString& text);
    void CopyNewestFirst(QStringList& out) const;

    static bool DirectoryExists(const QString& path);
    // The user's application-data folder (the suite folder lies inside it).
    static int GetAppDataFolder(QString* out);
    // The file name of a kind.
    static QString FileNameOfKind(int kind);

    const QStringList& Entries() const { return m_entries; }
    int GetCount() const { return int(m_entries.size()); }
    int Kind() const { return m_kind; }
    void SetKind(int kind);
    int MaxCount() const { return m_maxCount; }
    void SetMaxCount(int count) { m_maxCount = count; }
    const QString& FilePath() const { return m_filePath; }

private:
    QStringList m_entries;
    int m_maxCount = 20;
    QString m_filePath;
    QString m_fileName;
    int m_kind = kDescription;
    // Only a loaded history is saved when it goes: one never read would
    // overwrite the file with nothing.
    bool m_loaded = false;
};
