#pragma once

// The "Ref." text of a unit or controller: every dialog that edits one, and
// the room list's unit input, whose text becomes the indoor unit's, takes at
// most this many characters, so a text typed in one shows whole in the others.
inline constexpr int kRefTextLimit = 20;
