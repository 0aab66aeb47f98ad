// Feeds arbitrary bytes to the quotation reader on the shipped catalogue,
// then builds the project from what it accepted: every parsed unit and
// controller stays within the file's bounds and the build never fails.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include <QByteArray>
#include <QCoreApplication>
#include "services/QuorPipingApp.h"
#include "catalogue/CatalogueLoader.h"
#include "document/Project.h"
#include "document/ProjectDoc.h"
#include "framework/QuorPaths.h"
#include "framework/ScriptedUi.h"
#include "reports/VQParser.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // Runs on the first input only; later inputs reuse the loaded catalogue. argc and argv are
    // static because QCoreApplication keeps referring to them for its whole life.
    static CQuorPipingApp* app = [] {
        static int argc = 1;
        static char name[] = "quotation_fuzz";
        static char* argv[] = {name, nullptr};
        static QCoreApplication qt(argc, argv);
        auto* a = new CQuorPipingApp;
        LoadCatalogue(AppCatalogueSet(), QuorPaths::ProgramDir());
        return a;
    }();
    static CScriptedUi ui;
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    CVQParser parser;
    const int read = parser.ReadQuotationBytes(bytes);
    if (read != 0 && read != 1)
        std::abort();
    // A refused file must leave neither systems nor error texts in the parser.
    if (read == 0) {
        if (!parser.m_systems.empty() || !parser.m_errors.isEmpty())
            std::abort();
        return 0;
    }
    // The limit covers the whole file, not one system: 2 entries in m_aerwyns, 1 controller and
    // systems of 3 and 4 indoors make 10 units.
    size_t units = parser.m_aerwyns.size() + size_t(parser.m_systemControllerModels.size());
    for (const auto& system : parser.m_systems) {
        units += system->indoors.size();
        if (system->name.isEmpty())
            std::abort();
    }
    // Controller addresses and models are parallel lists, so their lengths must match.
    if (units > size_t(CVQParser::kMaxUnits)
        || parser.m_systemControllerAddresses.size() != size_t(parser.m_systemControllerModels.size()))
        std::abort();
    // The catalogue was loaded above, so the document is made without loading it again.
    CQuorProjectDoc doc(CQuorProjectDoc::NoCatalogue{});
    app->SetActiveProjectDoc(&doc);
    doc.OnNewDocument();
    parser.BuildProject(doc, 1);
    if (doc.GetCurrentProject()->GetSystemCount() != int(parser.m_systems.size()))
        std::abort();
    // The document dies at the end of this call, and the application outlives it; the pointer must
    // be cleared first.
    app->SetActiveProjectDoc(nullptr);
    return 0;
}
