#include "document/Room.h"

#include "rooms/RoomStrings.h"

// The refusals are the room input's messages, kept with the rooms; the
// record itself is held by the document.
UINT CRoom::NameRefusal(const QString& name, const QStringList& others)
{
    if (name.isEmpty())
        return rooms_strings::kRoomEmpty;
    if (others.contains(name, Qt::CaseInsensitive))
        return rooms_strings::kRoomTaken;
    return 0;
}
