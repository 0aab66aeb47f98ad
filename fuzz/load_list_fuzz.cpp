// Feeds arbitrary bytes to the load list of the automatic indoor selection:
// the check and the loading pass, then the selection on the shipped
// catalogue with fixed factors (the tables are not what is under test).
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include <QByteArray>
#include <QCoreApplication>
#include "app/QuorPipingApp.h"
#include "catalogue/CatalogueLoader.h"
#include "framework/QuorPaths.h"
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
    static CQuorPipingApp* app = [] {
        static int argc = 1;
        static char name[] = "load_list_fuzz";
        static char* argv[] = {name, nullptr};
        static QCoreApplication qt(argc, argv);
        auto* a = new CQuorPipingApp;
        LoadCatalogue(AppCatalogueSet(), QuorPaths::ProgramDir());
        return a;
    }();
    (void)app;
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const auto result = CAutoIndoorSelection::ValidateLoadBytes(bytes);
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
    return 0;
}
