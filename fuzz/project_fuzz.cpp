// Opens arbitrary bytes as a whole project file through the document's
// reader. A fault must end in a refused file, never in a crash, a hang, a
// leak or an exit; the document keeps its project after every refusal.
// Input that starts with "DEV" is read as one device record instead (the
// next two bytes give the file's major and sub-version), so that the device
// classes are reached without a whole project around them. Input that
// starts with "GRP" (with the same two version bytes) is read as one control
// group record. Every project that opens is then put through what a user
// runs after opening: Recalculate, Check System, and the library's charge,
// power-input and report exports, on each of its systems. Seeds: the
// project files of tests/fixtures/document and fuzz/corpus/project_fuzz.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>
#include <QByteArray>
#include <QGuiApplication>
#include <QTemporaryDir>

#include "services/QuorPipingApp.h"
#include "calclib/interface/Corvalis.h"
#include "calclib/interface/CorvalisLists.h"
#include "framework/SettingsStore.h"
#include "framework/TextFile.h"
#include "systems/System.h"
#include "control/Group.h"
#include "model/Device.h"
#include "document/Project.h"
#include "framework/Archive.h"
#include "framework/Exceptions.h"
#include "document/ProjectDoc.h"
#include "framework/ScriptedUi.h"

namespace {
// Devices measure text and draw into images: they need the GUI application
// object, on the offscreen platform.
QGuiApplication* MakeGuiApp()
{
    static int argc = 1;
    static char name[] = "project_fuzz";
    static char* argv[] = {name, nullptr};
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    return new QGuiApplication(argc, argv);
}

// The report export writes into a file that keeps nothing.
class CDiscardedTextFile : public CTextFile {
public:
    bool IsOpen() const override { return true; }
    void WriteString(const QString&) override {}
};

// Settings of its own, never the user's.
bool UseOwnSettings(const QTemporaryDir& home)
{
    CSettingsStore::Instance().UseFiles(home.filePath(QStringLiteral("user.ini")), home.filePath(QStringLiteral("machine.ini")));
    return true;
}

struct World {
    QGuiApplication* gui = MakeGuiApp();
    QTemporaryDir home;
    bool ownSettings = UseOwnSettings(home);
    CScriptedUi ui; // messages are recorded, exits become exceptions
    std::unique_ptr<CQuorPipingApp> app = std::make_unique<CQuorPipingApp>();
    // The shipped catalogue beside the program, so that real models load.
    std::unique_ptr<CQuorProjectDoc> doc = std::make_unique<CQuorProjectDoc>();
    World()
    {
        app->SetActiveProjectDoc(doc.get());
        CQuorProjectDoc::SetAppErrorSink([](int, const QString&) {});
    }
};

void RunTheLibrary(CQuorProjectDoc& doc)
{
    for (int i = 0; i < doc.GetProjectCount(); ++i) {
        CProject* project = doc.GetProject(i);
        CGroupList groups;
        for (const auto& g : project->m_groups)
            groups.push_back(&*g);
        for (const auto& system : project->m_systems) {
            system->Recalculate(nullptr, 0);
            system->CheckSystem();
            CDevice* root = system->GetRoot();
            double charge = 0, cooling = 0, heating = 0;
            GetRefrigerantCharge(root, &charge);
            GetOutdoorActualPowerInput(root, &cooling, &heating);
            CDiscardedTextFile report;
            QStringList comments;
            OutputCSV(root, &report, project->GetName(), &comments, &groups);
            OutputUnitQty(root, &report, project->GetName(), 0, &groups);
            RemoveCommentMessage(&comments);
        }
    }
}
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
        try {
            RunTheLibrary(*world.doc);
            // What was read, and calculated, must save again.
            CArchive ar;
            world.doc->Serialize(ar);
        } catch (const CException&) {
        } catch (const std::bad_alloc&) {
        }
        world.doc->OnNewDocument();
    }
    if (world.doc->GetProjectCount() < 1)
        world.doc->OnNewDocument();
    return 0;
}
