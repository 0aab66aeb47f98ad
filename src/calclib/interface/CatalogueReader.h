#pragma once
#include <cstring>
#include <mutex>
#include <vector>
#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringList>
#include "calclib/interface/ModelRows.h"
#include "calclib/interface/TableRows.h"

#include "framework/crypto/CatalogueCrypto.h"

// Reading the library's encrypted catalogue files: the folder beside the
// program, whole-file reading with in-memory decryption, the line walk, the
// comma fields, number conversion and the row readers of the shared layouts.
//
// A file that cannot be decrypted (or a missing or malformed key file) is
// fatal: the reader names the file in a message box and ends the program
// with exit code 1 through QuorExit.

// The program's folder; nonzero (its length) on success.
int GetProgramFolder(QString& folder);
// The folder a loader reads from: the given one, else the program's folder.
QString CatalogueFolder(const QString& folder);

// 0 decrypted (buffer holds the plain text), 1 refused.
int DecryptBuffer(QByteArray& buffer, const CatalogueKey& key, const QString& fileName = {});

// How a whole-file read ended; cause is a CFileException cause.
struct CatalogueFileRead {
    // Empty: the file is there but holds no row (only a header, or damage).
    enum Status { Ok, OpenFailed, ReadFailed, OutOfMemory, Empty };
    Status status = Ok;
    int cause = 0;
    QByteArray text; // plain text, cut at its first zero byte
};
// Reads and decrypts folder/fileName; ends the program when it cannot be decrypted.
CatalogueFileRead ReadCatalogueFile(const QString& folder, const QString& fileName);

// The key file of one folder read at most once for a load of many tables,
// from whichever of the load's threads needs it first: every table file of
// the folder is decrypted with it.
class CCatalogueKeyOnce {
public:
    explicit CCatalogueKeyOnce(QString folder) : m_folder(std::move(folder)) {}
    const QString& Folder() const { return m_folder; }
    // Null when the key file is missing or malformed.
    const CatalogueKey* Get();

private:
    QString m_folder;
    std::once_flag m_once;
    CatalogueKey m_key;
    bool m_valid = false;
};
// While alive, the calling thread's reads of that folder take the key from keyOnce.
class CCatalogueKeyScope {
public:
    explicit CCatalogueKeyScope(CCatalogueKeyOnce* keyOnce);
    ~CCatalogueKeyScope();
    CCatalogueKeyScope(const CCatalogueKeyScope&) = delete;
    CCatalogueKeyScope& operator=(const CCatalogueKeyScope&) = delete;

private:
    CCatalogueKeyOnce* m_previous;
};

// The loaders' message for a table file that holds no row.
extern const char* const kEmptyTableMessage;
// Shows a loader message in a plain OK box; "%s" in the format becomes arg.
void ShowLoaderMessage(const char* format, const QString& arg = {});
// The message of a file error by cause, in the form the reader or loader uses.
struct FileErrorTexts {
    const char* notFound;
    const char* tooMany;
    const char* hardIo;
    const char* other;
};
void ShowFileError(const FileErrorTexts& texts, int cause, const QString& fileName);

// Reads a table file for its loader: on a failed open, read or allocation
// shows the loaders' message (the read error in the table's own words) and
// answers false.
bool ReadTableFile(const QString& folder, const QString& fileName, const FileErrorTexts& readErrors, QByteArray& text);
// The same from the folder a loader is given (CatalogueFolder): without one,
// noFolderMessage ("%s" the file name; none when null) and false.
bool LoadTableFile(const QString& folder, const QString& fileName, const char* noFolderMessage,
                   const FileErrorTexts& readErrors, QByteArray& text);

// Reads a table the library cannot work without: no folder or a failed open
// ends the program after its message; a failed read or allocation shows its
// message and answers false.
bool ReadRequiredTableFile(const QString& folder, const QString& fileName, QByteArray& text);

// Reads folder/fileName whole: false without a message when it cannot be
// opened; false after its own message on a read error or memory exhaustion.
bool ReadDecryptedFile(const QString& folder, const QString& fileName, QByteArray& text);

// The first c at or after from, or -1 (QByteArrayView::indexOf without its
// general search, which the per-field calls pay for).
inline qsizetype FindByte(QByteArrayView text, char c, qsizetype from)
{
    if (from >= text.size())
        return -1;
    const void* hit = std::memchr(text.data() + from, c, std::size_t(text.size() - from));
    return hit ? static_cast<const char*>(hit) - text.data() : -1;
}

// Walks the lines of a plain text as the catalogue files are cut: a line
// ends before its line feed and before a carriage return in front of it; a
// text without any line feed reads as an empty line, then the whole text.
template <class F>
void ForEachCatalogueLine(QByteArrayView text, F&& handle)
{
    const qsizetype n = text.size();
    qsizetype lf = FindByte(text, '\n', 0);
    if (lf < 0) {
        handle(QByteArrayView());
        handle(text);
        return;
    }
    qsizetype s = 0;
    for (;;) {
        if (lf < 0) {
            handle(text.sliced(s));
            return;
        }
        const qsizetype end = lf > s && text[lf - 1] == '\r' ? lf - 1 : lf;
        handle(text.sliced(s, end - s));
        s = lf + 1;
        lf = s < n ? FindByte(text, '\n', s) : -1;
    }
}

// The field that starts at pos; pos moves past the comma, or to -1 at the end.
// Fields are a few characters long: a plain scan finds their comma sooner
// than a general search would start.
inline QByteArrayView NextCsvField(QByteArrayView line, int& pos)
{
    if (pos < 0)
        return {};
    const qsizetype n = line.size();
    if (pos > n) {
        pos = -1;
        return {};
    }
    const char* const text = line.data();
    qsizetype comma = pos;
    while (comma < n && text[comma] != ',')
        ++comma;
    const QByteArrayView field(text + pos, comma - pos);
    pos = comma < n ? int(comma + 1) : -1;
    return field;
}

// Number and text conversion of fields: a leading number, else 0.
int CsvInt(QByteArrayView field);
double CsvReal(QByteArrayView field);
QString CsvText(QByteArrayView field);

// Fields of one line taken left to right.
class CCsvFields {
public:
    explicit CCsvFields(QByteArrayView line) : m_line(line) {}
    QByteArrayView Next() { return NextCsvField(m_line, m_pos); }
    int Int() { return CsvInt(Next()); }
    double Real() { return CsvReal(Next()); }
    // Rows come grouped by model, so a text equal to the one before shares
    // its string instead of allocating another.
    QString Text();
    // True when the next field equals word without regard to ASCII case.
    static bool IsWord(QByteArrayView field, const char* word);

private:
    QByteArrayView m_line;
    int m_pos = 0;
};

// Walks the lines of a table whose first field names the line's section:
// handle(section, fields) reads the rest of the line and answers false at a
// section that ends the table, so that no later line is read.
template <class F>
void ForEachSectionLine(QByteArrayView text, F&& handle)
{
    bool stopped = false;
    ForEachCatalogueLine(text, [&](QByteArrayView line) {
        if (stopped)
            return;
        CCsvFields f(line);
        const QByteArrayView section = f.Next();
        stopped = !handle(section, f);
    });
}

// The fields of one formula row (model, kind, range, a, b, c, flag) and of
// one grid formula row (model, kind, grid, range, a, b, c, key), read on.
CFormulaRow FormulaFields(CCsvFields& f);
CGridFormulaRow GridFormulaFields(CCsvFields& f);

// Row readers over a plain text (the Read* forms read the file first and
// return false only when ReadDecryptedFile did).
void ParsePointRows(QByteArrayView text, int split, std::vector<CPointRow>& a, std::vector<CPointRow>& b);
void ParseFormulaRows(QByteArrayView text, std::vector<CFormulaRow>& rows);
void ParseGridFormulaRows(QByteArrayView text, int split, std::vector<CGridFormulaRow>& a,
                          std::vector<CGridFormulaRow>& b, const QByteArray& section);
void ParseGridOrFormulaRows(QByteArrayView text, std::vector<CGridRow>& grid, std::vector<CGridFormulaRow>& formula,
                            CModelNames& formulaModels);
void ParsePointOrFormulaRows(QByteArrayView text, std::vector<CPointRow>& points, std::vector<CFormulaRow>& formula,
                             CModelNames& formulaModels);
void ParseCoolHeatGridRows(QByteArrayView text, int split, std::vector<CLimitRow>& coolA, std::vector<CLimitRow>& coolB,
                           std::vector<CLimitRow>& heatA, std::vector<CLimitRow>& heatB);

// The same readers filling indexed tables.
void ParsePointRows(QByteArrayView text, int split, CModelRows<CPointRow>& a, CModelRows<CPointRow>& b);
void ParseFormulaRows(QByteArrayView text, CModelRows<CFormulaRow>& rows);
void ParseGridFormulaRows(QByteArrayView text, int split, CModelRows<CGridFormulaRow>& a,
                          CModelRows<CGridFormulaRow>& b, const QByteArray& section);
void ParseGridOrFormulaRows(QByteArrayView text, CModelRows<CGridRow>& grid, CModelRows<CGridFormulaRow>& formula,
                            CModelNames& formulaModels);
void ParsePointOrFormulaRows(QByteArrayView text, CModelRows<CPointRow>& points, CModelRows<CFormulaRow>& formula,
                             CModelNames& formulaModels);
void ParseCoolHeatGridRows(QByteArrayView text, int split, CModelRows<CLimitRow>& coolA,
                           CModelRows<CLimitRow>& coolB, CModelRows<CLimitRow>& heatA, CModelRows<CLimitRow>& heatB);

bool ReadPointRows(const QString& folder, const QString& file, int split, CModelRows<CPointRow>& a,
                   CModelRows<CPointRow>& b);
bool ReadFormulaRows(const QString& folder, const QString& file, CModelRows<CFormulaRow>& rows);
bool ReadGridFormulaRows(const QString& folder, const QString& file, int split, CModelRows<CGridFormulaRow>& a,
                         CModelRows<CGridFormulaRow>& b, const QByteArray& section);
bool ReadGridOrFormulaRows(const QString& folder, const QString& file, CModelRows<CGridRow>& grid,
                           CModelRows<CGridFormulaRow>& formula, CModelNames& formulaModels);
bool ReadPointOrFormulaRows(const QString& folder, const QString& file, CModelRows<CPointRow>& points,
                            CModelRows<CFormulaRow>& formula, CModelNames& formulaModels);
bool ReadCoolHeatGridRows(const QString& folder, const QString& file, int split, CModelRows<CLimitRow>& coolA,
                          CModelRows<CLimitRow>& coolB, CModelRows<CLimitRow>& heatA, CModelRows<CLimitRow>& heatB);
