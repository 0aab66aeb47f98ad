#pragma once
#include <memory>
#include <vector>
#include <QString>
#include <QStringList>
#include "EngineExport.h"

// The sizes of existing pipes that a replacement system may reuse
// ("ikeilist.csv": model, first key, second key, size in mm as written).
class QUORENGINE_API CReplacePipeSizeMap {
public:
    struct CPipeSizeData {
        QString model;
        int firstKey = 0;
        int secondKey = 0;
        QString size;
    };

    CReplacePipeSizeMap();
    ~CReplacePipeSizeMap();
    CReplacePipeSizeMap(const CReplacePipeSizeMap&) = delete;
    CReplacePipeSizeMap& operator=(const CReplacePipeSizeMap&) = delete;

    // Appends the lines of the file; 0 (nothing read, no message) when it
    // cannot be opened.
    int Load(const QString& path);
    // The same from the file's bytes.
    void LoadText(const QByteArray& text);
    int GetCount() const { return int(m_rows.size()); }
    const CPipeSizeData* GetAt(int i) const { return m_rows.at(size_t(i)).get(); }

    // Appends, in file order, the size of every row of the model (without
    // regard to case) and keys to the entries of the pipe dialog's combo box;
    // as inch fractions when inchUnits is set.
    void FillSizeCombo(QStringList* combo, const QString& model, int firstKey, int secondKey, bool inchUnits) const;
    // The status line of an existing pipe from its check flags.
    static QString FormatReuseStatus(int flags, int liquid);

private:
    std::vector<std::unique_ptr<CPipeSizeData>> m_rows;
};
