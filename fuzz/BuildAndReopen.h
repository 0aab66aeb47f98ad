#pragma once
// What the import fuzz targets share: a GUI application on the offscreen
// platform (devices measure text), settings of their own, the shipped
// catalogue, a document to build into, and the round trip every built
// project must survive: saved, it opens again with the same structure.
#include <cstdlib>
#include <memory>
#include <QByteArray>
#include <QGuiApplication>
#include <QTemporaryDir>

#include "services/QuorPipingApp.h"
#include "catalogue/CatalogueLoader.h"
#include "document/Project.h"
#include "document/ProjectDoc.h"
#include "framework/Archive.h"
#include "framework/Exceptions.h"
#include "framework/QuorPaths.h"
#include "framework/ScriptedUi.h"
#include "framework/SettingsStore.h"

namespace fuzz_import {

inline QGuiApplication* MakeGuiApp(char* name)
{
    static int argc = 1;
    static char* argv[] = {name, nullptr};
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    return new QGuiApplication(argc, argv);
}

inline bool UseOwnSettings(const QTemporaryDir& home)
{
    CSettingsStore::Instance().UseFiles(home.filePath(QStringLiteral("user.ini")),
                                        home.filePath(QStringLiteral("machine.ini")));
    return true;
}

struct World {
    explicit World(char* name) : gui(MakeGuiApp(name)) {}
    QGuiApplication* gui;
    QTemporaryDir home;
    bool ownSettings = UseOwnSettings(home);
    CScriptedUi ui; // messages are recorded, never shown
    std::unique_ptr<CQuorPipingApp> app = [] {
        auto a = std::make_unique<CQuorPipingApp>();
        // The version the program writes, as a new project has it.
        a->ProjectFileMajorVersion = 7;
        a->ProjectFileSubVersion = 5;
        LoadCatalogue(AppCatalogueSet(), QuorPaths::ProgramDir());
        return a;
    }();
    std::unique_ptr<CQuorProjectDoc> doc = std::make_unique<CQuorProjectDoc>(CQuorProjectDoc::NoCatalogue{});
    std::unique_ptr<CQuorProjectDoc> reopened = std::make_unique<CQuorProjectDoc>(CQuorProjectDoc::NoCatalogue{});
    bool active = [this] {
        app->SetActiveProjectDoc(doc.get());
        CQuorProjectDoc::SetAppErrorSink([](int, const QString&) {});
        return true;
    }();
};

// Saves the built project as the save does and opens the bytes again in a
// second document; anything else than the same control systems and
// systems back is a finding.
inline void SaveAndReopen(World& world)
{
    CQuorProjectDoc& doc = *world.doc;
    QByteArray bytes;
    try {
        CArchive ar;
        doc.Serialize(ar);
        bytes = ar.Data();
    } catch (const CException&) {
        std::abort(); // the program built what it cannot save
    }
    world.app->SetActiveProjectDoc(world.reopened.get());
    const int opened = world.reopened->OpenFromBytes(bytes, QStringLiteral("built.vdz"));
    world.app->SetActiveProjectDoc(world.doc.get());
    if (!opened)
        std::abort(); // the program saved what it cannot open
    if (world.reopened->GetProjectCount() != doc.GetProjectCount())
        std::abort();
    for (int i = 0; i < doc.GetProjectCount(); ++i) {
        const CProject* a = doc.GetProject(i);
        const CProject* b = world.reopened->GetProject(i);
        if (a->GetName() != b->GetName() || a->GetSystemCount() != b->GetSystemCount()
            || a->GetGroupCount() != b->GetGroupCount())
            std::abort();
    }
    world.reopened->OnNewDocument();
}

} // namespace fuzz_import
