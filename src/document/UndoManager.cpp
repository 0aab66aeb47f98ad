#include "document/UndoManager.h"

#include "document/Project.h"
#include "systems/System.h"

QUOR_IMPLEMENT_DYNAMIC(CUndoManager, CObject)

CUndoManager::CUndoManager() = default;
CUndoManager::~CUndoManager() = default;

void CUndoManager::Serialize(CArchive&) {}

void CUndoManager::Clear()
{
    m_snapshot.reset();
}

void CUndoManager::Save()
{
    CSystem* current = m_owner ? m_owner->GetCurrentSystem() : nullptr;
    if (!current)
        return;
    m_snapshot.reset();
    std::unique_ptr<CSystem> clone = current->Clone();
    clone->SetProject(m_owner);
    // Drawn at once after an undo, so it takes the view now.
    clone->AttachView(current->GetView());
    m_snapshot = std::move(clone);
}

void CUndoManager::Undo()
{
    if (!m_snapshot || !m_owner)
        return;
    const int index = m_owner->GetCurrentIndex();
    if (index < 0 || index >= int(m_owner->m_systems.size()))
        return;
    // The replaced system goes when its slot is taken over.
    std::unique_ptr<CSystem> replaced = std::move(m_owner->m_systems[size_t(index)]);
    m_owner->m_systems[size_t(index)] = std::move(m_snapshot);
    m_owner->SetCurrentSystem(index);
    replaced.reset();
    m_owner->RebindDcmcSystems();
}
