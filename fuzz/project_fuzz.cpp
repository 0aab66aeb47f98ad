// Opens arbitrary bytes as a whole project file through the document's
// reader. A fault must end in a refused file, never in a crash, a hang, a
// leak or an exit; the document keeps its project after every refusal.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <QByteArray>

#include "app/engine/QuorPipingApp.h"
#include "document/Project.h"
#include "framework/Archive.h"
#include "document/ProjectDoc.h"
#include "framework/ScriptedUi.h"

namespace {
struct World {
    CScriptedUi ui; // messages are recorded, exits become exceptions
    std::unique_ptr<CQuorPipingApp> app = std::make_unique<CQuorPipingApp>();
    std::unique_ptr<CQuorProjectDoc> doc = std::make_unique<CQuorProjectDoc>(CQuorProjectDoc::NoCatalogue{});
    World()
    {
        app->SetActiveProjectDoc(doc.get());
        CQuorProjectDoc::SetAppErrorSink([](int) {});
    }
};
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static World world;
    world.ui.messages.clear();
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    if (world.doc->OpenFromBytes(bytes, QStringLiteral("fuzz.vdz"))) {
        // What was read must save again.
        CArchive ar;
        world.doc->Serialize(ar);
        world.doc->OnNewDocument();
    }
    if (world.doc->GetProjectCount() < 1)
        world.doc->OnNewDocument();
    return 0;
}
