// Feeds arbitrary bytes to the indoor-list reader of the input grid, with
// the comma and the semicolon as list separator, on the shipped catalogue.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include <QByteArray>
#include <QCoreApplication>
#include "app/QuorPipingApp.h"
#include "catalogue/CatalogueLoader.h"
#include "framework/QuorPaths.h"
#include "rooms/IndoorListReader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static CQuorPipingApp* app = [] {
        static int argc = 1;
        static char name[] = "indoor_list_fuzz";
        static char* argv[] = {name, nullptr};
        static QCoreApplication qt(argc, argv);
        auto* a = new CQuorPipingApp;
        LoadCatalogue(AppCatalogueSet(), QuorPaths::ProgramDir());
        return a;
    }();
    (void)app;
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    for (const char* separator : {",", ";"}) {
        CInitIndoorRows rows;
        const auto result = CIndoorListReader::ReadBytes(bytes, QString::fromLatin1(separator), &rows);
        if (result != CIndoorListReader::kRead && !rows.empty())
            std::abort();
        if (rows.size() > size_t(CIndoorListReader::kMaxRows))
            std::abort();
        // Unusable rows stand behind every usable one.
        bool unusableSeen = false;
        for (const CInitIndoorRow& row : rows) {
            if (row.m_strType.isEmpty())
                unusableSeen = true;
            else if (unusableSeen)
                std::abort();
        }
    }
    return 0;
}
