#pragma once
#include <QtGlobal>
#include "framework/QuorBaseExport.h"

class QFile;
class QString;

// The most a list, table or template file beside the program is read: far
// beyond any real one, and a bound on what a damaged file makes us hold.
inline constexpr qint64 kMaxSideFileBytes = qint64(16) << 20;
// The most an encrypted catalogue file, the program's or the library's
// tables, is read: one limit for both readers, far beyond any shipped file.
inline constexpr qint64 kMaxCatalogueFileBytes = qint64(64) << 20;

// How opening a file for reading went.
enum class RegularOpen {
    opened,
    failed,     // the system refused the open; errno says why
    folder,
    notRegular, // a FIFO, a device or a socket
};

// A file name the system handed over as bytes (a command-line argument),
// decoded for showing. Bytes that are no text in the system's encoding do
// not survive the decoding: they are kept with the name, so that opening it
// opens the file the user named.
QUORBASE_API QString FileNameFromArgument(const char* bytes);
// The bytes a file is opened by: those kept for a name decoded above, else
// the name encoded.
QUORBASE_API QByteArray FileNameBytes(const QString& path);

// Opens only a regular file for reading, without waiting: a FIFO or a device
// put at the name would block the open or the read for ever. What was opened
// is checked, not the name, which may have changed hands since.
QUORBASE_API RegularOpen OpenRegularFile(QFile& file, const QString& path);

// Why a whole file was not read.
enum class RegularRead { read, notFound, folder, notRegular, denied, tooLarge, failed };

// The whole of a regular file of at most `limit` bytes, opened as above:
// false when it is no regular file, cannot be read or is larger; *why (when
// given) says which.
QUORBASE_API bool ReadRegularFile(const QString& path, qint64 limit, QByteArray* bytes, RegularRead* why = nullptr);

// The path and the program's text for why it was not read ("...: The file
// is larger than 16 MB, the most this import reads."), for the message of
// the import that refused it.
QUORBASE_API QString RegularReadText(const QString& path, RegularRead why, qint64 limit);
