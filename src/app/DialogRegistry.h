#pragma once
#include <functional>
#include "EngineExport.h"

class QWidget;

// The dialogs the engine opens by id (QuorRunDialog). Each subsystem's GUI
// registers its runners at start (InstallGuiHooks calls the subsystems'
// Register...Dialogs functions); the real user interface looks them up.
//
//   using Runner = std::function<int(void* data, QWidget* parent)>;
//     Runs the dialog modally (through QuorRunModal) on the engine's data and
//     answers as the engine expects (kIdOk, kIdCancel or the dialog's own code).
//   CDialogRegistry::Register(int id, Runner)   replaces an earlier runner
//   CDialogRegistry::Unregister(int id)
//   CDialogRegistry::Contains(int id)
//   CDialogRegistry::Run(int id, void* data, QWidget* parent)
//     kIdCancel for an id nobody registered.
class QUORENGINE_API CDialogRegistry {
public:
    using Runner = std::function<int(void* data, QWidget* parent)>;

    static void Register(int dialogId, Runner runner);
    static void Unregister(int dialogId);
    static bool Contains(int dialogId);
    static int Run(int dialogId, void* data, QWidget* parent = nullptr);
};
