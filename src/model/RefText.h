#pragma once
#include <QString>

// The "Ref." text of a unit or controller: every dialog that edits one, and
// the room list's unit input, whose text becomes the indoor unit's, takes at
// most this many characters, so a text typed in one shows whole in the others.
inline constexpr int kRefTextLimit = 20;

// A text that becomes a Ref. elsewhere (a row of an imported list): its first
// kRefTextLimit characters, as a dialog's field keeps them, never half of a
// surrogate pair.
inline QString RefTextOf(const QString& text)
{
    if (text.size() <= kRefTextLimit)
        return text;
    QString cut = text.left(kRefTextLimit);
    if (cut.back().isHighSurrogate())
        cut.chop(1);
    return cut;
}
