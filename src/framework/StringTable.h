#pragma once
#include <QHash>
#include <QString>
#include "framework/QuorBaseExport.h"
#include "framework/Types.h"

// Texts by id: English from the compiled table, overridden per id by the
// table of the user-interface language when one is loaded.
class QUORBASE_API CStringTable {
public:
    static CStringTable& Instance();
    // Loads ":/strings/<lang>.tsv" (or a file path) over English; false when absent.
    bool LoadLanguage(const QString& languageOrPath);
    void ResetToEnglish();
    bool Has(UINT id) const;
    QString Get(UINT id) const; // empty when the id is unknown
    // The English text whatever language is loaded; empty when unknown.
    QString English(UINT id) const { return m_english.value(id); }
    const QString& Language() const { return m_language; }

    // Parses "id<TAB>text" lines; \n, \t and \\ in the text are escapes.
    static QHash<UINT, QString> Parse(const QByteArray& utf8);

private:
    CStringTable();
    QHash<UINT, QString> m_english;
    QHash<UINT, QString> m_language_texts;
    QString m_language;
};

QUORBASE_API QString LoadQuorString(UINT id);
