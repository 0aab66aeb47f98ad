// Feeds arbitrary bytes to the load list of the automatic indoor selection:
// the check and the loading pass, the selection on the shipped catalogue
// with fixed factors (the tables are not what is under test), then the
// project built from an accepted list, saved and opened again.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "BuildAndReopen.h"
#include "rooms/AutoIndoorSelection.h"

namespace {
double One(const QString&, double, double)
{
    return 1.0;
}
double OneFresh(double, double)
{
    return 1.0;
}
double Half(double, double, double, double, double)
{
    return 0.5;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static char name[] = "load_list_fuzz";
    static fuzz_import::World world(name);
    static const int unitsPerSystem = CAutoIndoorSelection(QString(), QStringLiteral("K"), 0).UnitsPerSystem();
    world.ui.messages.clear();
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const auto result = CAutoIndoorSelection::ValidateLoadBytes(bytes, nullptr, unitsPerSystem);
    if (result != CAutoIndoorSelection::kAccepted)
        return 0;
    CAutoIndoorSelection selection;
    selection.m_library.tempFactorCool = &One;
    selection.m_library.allfreshFactorCool = &OneFresh;
    selection.m_library.pipeFactorCool = &One;
    selection.m_library.calculateShf = &Half;
    selection.LoadSelectionBytes(bytes);
    if (selection.m_controls.empty())
        std::abort();
    selection.SelectAll();
    for (const auto& control : selection.m_controls)
        for (const auto& system : control->systems)
            if (system->outdoor.passed && system->outdoor.model.isEmpty())
                std::abort();
    world.doc->OnNewDocument();
    selection.BuildProject(*world.doc);
    if (world.doc->GetProjectCount() != int(selection.m_controls.size()))
        std::abort();
    fuzz_import::SaveAndReopen(world);
    return 0;
}
