#pragma once
#include <QByteArray>
#include <QString>
#include "EngineExport.h"
#include "rooms/InitIndoorRow.h"
#include "control/ControlItemText.h"
#include "framework/RegularFile.h"

// The indoor-list file of the input grid: one line per model and quantity,
// fields model, quantity, group, outdoor unit, description and centralized
// control, separated by the user's list separator, in the configured code
// page. The file is outside input: it is read whole (16 MB at most) before
// anything changes, and quantities and the row count are bounded.
class QUORENGINE_API CIndoorListReader {
public:
    enum Result : int { kRead = 0, kUnreadable = 1, kInvalid = 2, kNameTooLong = 3, kUnstorableText = 4 };

    static constexpr qint64 kMaxBytes = kMaxSideFileBytes;
    static constexpr int kMaxQuantity = 99;   // the multi input's own limit
    static constexpr int kMaxRows = 10000;
    // A group, outdoor-unit or centralized-control name is held to what the
    // input dialogs take and the project file reads back.
    static constexpr int kMaxNameLength = control_text::kMaxStoredNameLength;

    // Where a file was refused: its line (from 1) and, for a long name or a
    // text with characters the project's code page lacks, the field (3
    // group, 4 outdoor unit, 5 description, 6 centralized control) and, for
    // the latter, its text.
    struct SRefusal {
        int line = 0;
        int field = 0;
        QString text;
    };

    // The rows of the file, unusable rows behind the others; rows untouched
    // unless the answer is kRead. For kUnreadable, *why (when given) says why.
    static Result ReadFile(const QString& path, CInitIndoorRows* rows, SRefusal* refusal = nullptr,
                           RegularRead* why = nullptr);
    // The message of a file not read: its path and the reason every import
    // gives ("...: The file is larger than 16 MB, the most this import reads.").
    static QString UnreadableText(const QString& path, RegularRead why);
    static Result ReadBytes(const QByteArray& bytes, const QString& separator, CInitIndoorRows* rows,
                            SRefusal* refusal = nullptr);
    // The message of a refused name, naming its line and column.
    static QString NameTooLongText(const SRefusal& refusal);
    // The message of a text the project could not store, naming its line,
    // column and the characters.
    static QString UnstorableText(const SRefusal& refusal);
    // The row of a model as the import forms it: type and capacity from the
    // catalogue when the model is an available indoor unit, else empty.
    static CInitIndoorRow MakeRow(const QString& model);
    // Rows with an empty type leave their place for the end, visited from
    // the last: the earliest in the file comes last.
    static void MoveUnusableBehind(CInitIndoorRows& rows);
};
