#pragma once
#include <memory>
#include "EngineExport.h"
#include "framework/Object.h"

class CProject;
class CSystem;

// One level of undo for the current refrigerant system of a control system:
// a clone taken before a destructive edit, put back in its place on Undo.
class QUORENGINE_API CUndoManager : public CObject {
    QUOR_DECLARE_DYNAMIC(CUndoManager)
public:
    CUndoManager();
    ~CUndoManager() override;
    CUndoManager(const CUndoManager&) = delete;
    CUndoManager& operator=(const CUndoManager&) = delete;
    // Undo snapshots are never written.
    void Serialize(CArchive& ar) override;

    void SetOwner(CProject* owner) { m_owner = owner; }
    CProject* GetOwner() const { return m_owner; }

    int CanUndo() const { return m_snapshot ? 1 : 0; }
    void Clear();
    // Replaces the snapshot by a clone of the owner's current system.
    void Save();
    // Puts the snapshot in the place of the owner's current system.
    void Undo();
    const CSystem* GetSnapshot() const { return m_snapshot.get(); }

private:
    CProject* m_owner = nullptr;            // not owned
    std::unique_ptr<CSystem> m_snapshot;
};
