// Feeds arbitrary bytes to the indoor-list reader of the input grid, with
// the comma and the semicolon as list separator, on the shipped catalogue;
// rows the grid's OK accepts are built into a project with automatic
// piping, which is saved and opened again.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "BuildAndReopen.h"
#include "framework/StorableText.h"
#include "rooms/IndoorListReader.h"
#include "rooms/InitIndoorBuild.h"
#include "systems/System.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static char name[] = "indoor_list_fuzz";
    static fuzz_import::World world(name);
    world.ui.messages.clear();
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
            for (const QString* text : {&row.m_strGroup, &row.m_strOutdoor, &row.m_strControl})
                if (text->size() > CIndoorListReader::kMaxNameLength)
                    std::abort();
            // What the grid takes, the project can store.
            for (const QString* text : {&row.m_strGroup, &row.m_strOutdoor, &row.m_strDescription, &row.m_strControl})
                if (!UnstorableCharacters(*text).isEmpty())
                    std::abort();
        }
        if (result != CIndoorListReader::kRead || CInitIndoorBuild::Validate(rows).messageId != 0)
            continue;
        world.doc->OnNewDocument();
        CInitIndoorBuild::Build(*world.doc, rows, 1);
        // The piping the system list runs when it shows a system.
        for (int i = 0; i < world.doc->GetProjectCount(); ++i)
            for (const auto& system : world.doc->GetProject(i)->m_systems)
                system->AutoPipeAndRecalculate();
        fuzz_import::SaveAndReopen(world);
    }
    return 0;
}
