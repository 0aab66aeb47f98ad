// Feeds arbitrary bytes to the room list reader of the project start: a
// refused file leaves the parser as it was, an accepted one holds only
// values it can apply.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include <QByteArray>
#include <QCoreApplication>
#include "services/QuorPipingApp.h"
#include "reports/VQParser.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static CQuorPipingApp* app = [] {
        static int argc = 1;
        static char name[] = "room_csv_fuzz";
        static char* argv[] = {name, nullptr};
        static QCoreApplication qt(argc, argv);
        return new CQuorPipingApp;
    }();
    (void)app;
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    CVQParser parser;
    const int read = parser.ReadRoomBytes(bytes);
    if (read != 0 && read != 1)
        std::abort();
    if (read == 0 && (!parser.m_rooms.empty() || !parser.m_strRegion.isEmpty()))
        std::abort();
    if (parser.m_nTemperatureUnit < 0 || parser.m_nTemperatureUnit > 1 || parser.m_nCapacityUnit < 0
        || parser.m_nCapacityUnit > 2)
        std::abort();
    for (const auto& room : parser.m_rooms)
        for (double v : room->values)
            if (v != v)
                std::abort();
    return 0;
}
