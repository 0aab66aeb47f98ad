#pragma once
#include <functional>
#include <QString>
#include <QStringList>
#include "EngineExport.h"
#include "framework/TextFile.h"
#include "framework/Types.h"

class CFileException;
class QImage;

// What every export shares: the save dialog with its fixed English filters,
// the folder kept as the next initial folder, and the text file every
// writer of a report writes its lines into, whole or not at all.
namespace export_file {

// The filters of the exports, as "Name (*.ext)|*.ext" pairs.
QUORENGINE_API QStringList CsvFilters();
QUORENGINE_API QStringList ImageFilters();
QUORENGINE_API QStringList PdfFilters();

// Asks for the file to write; empty when the user cancels.
QUORENGINE_API QString AskSaveFile(const QStringList& filters, const QString& defaultExtension,
                                   const QString& initialFolder, DWORD flags);
// The folder of a chosen file, stored as the next initial folder.
QUORENGINE_API QString FolderOf(const QString& path);
// The text after the last full stop of the file's name; empty without one.
QUORENGINE_API QString ExtensionOf(const QString& path);

// Opens the file for writing (its save file, which replaces it whole at
// Close); a file that cannot be opened throws CFileException.
QUORENGINE_API void OpenOrThrow(CTextFile& file, const QString& path);

// For writers that take only a file name (the workbook library): write
// writes a temporary file beside the target, which takes the target's place
// only when write answers true; otherwise it goes and the old file stays,
// and failure gets the target and the cause where the system tells one: the
// cause of a CFileException write throws, else what errno and the folder say.
QUORENGINE_API bool WriteWhole(const QString& target, const std::function<bool(const QString& partial)>& write,
                               CFileException* failure = nullptr);
// Why a writer that takes only a name could not write the file: what the
// system says of its folder, else the cause of its failed write `err` where
// it can only be the write's (a full disk, a file too large, the hardware);
// none when nothing tells. A writer asks where it fails: errno goes on.
QUORENGINE_API int WriterCause(const QString& path, int err);
// Makes the folder and the folders above it that are missing; false, with
// the folder and the cause in failure, when it cannot be made.
QUORENGINE_API bool MakeFolder(const QString& folder, CFileException* failure = nullptr);
// Removes from the folder the temporary files of WriteWhole that a killed
// program left there (the program's own folder, at the start: no export runs).
QUORENGINE_API void RemoveLeftoverPartials(const QString& folder);

// Writes the picture in the format ("BMP", "JPEG") through a save file:
// false, with the previous file kept and the cause in failure, when it
// cannot be written whole.
QUORENGINE_API bool SaveImage(const QImage& image, const QString& path, const char* format,
                              CFileException* failure = nullptr);

} // namespace export_file
