#pragma once
#include <QString>

// The program's name: the main window's title after the project's, and the
// title of a message or progress box that has no caption of its own. It is
// not the application's display name, which the window system would append
// to every dialog's title and cut the dialog's own caption with.
inline QString ProgramTitle()
{
    return QStringLiteral("VARENTO Ardentis");
}
