#pragma once
#include <functional>
#include <vector>
#include <QObject>
#include "EngineExport.h"
#include "app/CmdUI.h"

class CCmdTarget;

// Routes a command to the first target that handles it, in the order active
// view, document, frame, application. Update handlers decide an item's
// state; an item no target handles at all is greyed.
class QUORENGINE_API CCommandRouter {
public:
    using TargetSource = std::function<CCmdTarget*()>;

    // Targets are asked in the order they are added; a source may answer null.
    void AddTarget(TargetSource source);
    void AddTarget(CCmdTarget* target);

    // Runs the command; false when no target handles it.
    bool Execute(int id);
    // Fills the record: grey when no target handles the command; else the
    // first target with an update handler decides, and without one it is enabled.
    void Update(CCmdUI& ui);
    bool IsEnabled(int id);
    bool IsHandled(int id);
    // Runs the command later, after the current handler has returned.
    void Post(int id);
    // The object whose event queue carries posted commands.
    void SetPostReceiver(QObject* receiver) { m_receiver = receiver; }

private:
    std::vector<CCmdTarget*> CurrentTargets() const;

    std::vector<TargetSource> m_sources;
    QObject* m_receiver = nullptr;
};

// Runs the function from the event queue of the receiver, after the caller returns.
QUORENGINE_API void QuorPostCall(QObject* receiver, std::function<void()> call);
