/*
 * Maps dialog ids to the functions that run them, in one table shared by the whole process.
 * Registration fills it, and Run looks the id up and passes on the runner's answer.
 */
#include "app/DialogRegistry.h"

#include <map>
#include <QtDebug>
#include "framework/UiHooks.h"

namespace {
std::map<int, CDialogRegistry::Runner>& Runners()
{
    // Built on first use, so registration works even during static initialisation.
    static std::map<int, CDialogRegistry::Runner> runners;
    return runners;
}
} // namespace

void CDialogRegistry::Register(int dialogId, Runner runner)
{
    // An empty runner removes the entry, so Run never calls an empty function.
    if (runner)
        Runners()[dialogId] = std::move(runner);
    else
        Runners().erase(dialogId);
}

void CDialogRegistry::Unregister(int dialogId)
{
    Runners().erase(dialogId);
}

bool CDialogRegistry::Contains(int dialogId)
{
    return Runners().count(dialogId) != 0;
}

int CDialogRegistry::Run(int dialogId, void* data, QWidget* parent)
{
    const auto it = Runners().find(dialogId);
    if (it == Runners().end()) {
        qWarning("dialog %d is not registered", dialogId);
        return kIdCancel;
    }
    // A copy: the runner may register dialogs while it runs.
    const Runner runner = it->second;
    return runner(data, parent);
}
