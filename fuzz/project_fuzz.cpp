// Opens arbitrary bytes as a whole project file through the document's
// reader. A fault must end in a refused file, never in a crash, a hang, a
// leak or an exit; the document keeps its project after every refusal.
// Input that starts with "DEV" is read as one device record instead (the
// next two bytes give the file's major and sub-version), so that the device
// classes are reached without a whole project around them. Input that
// starts with "GRP" (with the same two version bytes) is read as one control
// group record. Seeds: the project files of tests/fixtures/document.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>
#include <QByteArray>

#include "app/engine/QuorPipingApp.h"
#include "control/Group.h"
#include "model/Device.h"
#include "document/Project.h"
#include "framework/Archive.h"
#include "framework/Exceptions.h"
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
    if (bytes.startsWith("DEV") && bytes.size() >= 5) {
        world.app->ProjectFileMajorVersion = 1 + uchar(bytes[3]) % 7;
        world.app->ProjectFileSubVersion = uchar(bytes[4]) % 8;
        try {
            CArchive in(bytes.mid(5));
            std::unique_ptr<CDevice> device = in.ReadOwned<CDevice>();
            // No box owns the units of a lone record: the tree frees them.
            if (device)
                device->m_bDeleteUnits = 1;
            in.CheckAllOwned();
            if (device) {
                // What was read must save again.
                CArchive out;
                out.WriteObject(device.get());
            }
        } catch (const CException&) {
        } catch (const std::bad_alloc&) {
        }
        return 0;
    }
    if (bytes.startsWith("GRP") && bytes.size() >= 5) {
        world.app->ProjectFileMajorVersion = 1 + uchar(bytes[3]) % 7;
        world.app->ProjectFileSubVersion = uchar(bytes[4]) % 8;
        try {
            CArchive in(bytes.mid(5));
            // The units its entries name are only referenced: the archive
            // frees them, after the group.
            std::unique_ptr<CGroup> group = in.ReadOwned<CGroup>();
            if (group) {
                CArchive out;
                out.WriteObject(group.get());
            }
        } catch (const CException&) {
        } catch (const std::bad_alloc&) {
        }
        return 0;
    }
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
