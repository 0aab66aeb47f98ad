#pragma once
#include <QString>
#include <QStringList>
#include "framework/Types.h"

// The data of the open and save file dialog, run through QuorRunDialog with
// kFileNameDialogId: the engine fills it, the GUI shows the dialog and, on
// OK, puts the chosen path in fileName.
inline constexpr int kFileNameDialogId = -100; // no dialog resource has a negative id

// File dialog option bits; stored settings and callers hold these values, so they never move.
enum : DWORD {
    kOfnReadOnly = 0x1, kOfnOverwritePrompt = 0x2, kOfnHideReadOnly = 0x4, kOfnPathMustExist = 0x800,
    kOfnFileMustExist = 0x1000,
};

struct SFileNameRequest {
    bool openDialog = true;
    QString title;
    DWORD flags = 0;
    QString initialFolder;
    QString fileName;         // in: the proposed name; out: the chosen path
    QStringList filters;      // "Name (*.ext)|*.ext" pairs, the preselected one first
    QString defaultExtension; // without the dot
};
