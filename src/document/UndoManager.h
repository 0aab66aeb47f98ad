#pragma once
#include <memory>
#include <vector>
#include <QByteArray>
#include "EngineExport.h"
#include "framework/Object.h"

class CAerwyn;
class CGroup;
class CIndoorDevice;
class CProject;
class CSystem;

// One level of undo for the current refrigerant system of a control system.
// The snapshot is the system's own project-file record, so every field the
// file keeps comes back as it was, with the members the file does not keep
// (display switches) and the group lists that name its units. It is private:
// no group or list sees it.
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

    int CanUndo() const { return m_record.isEmpty() ? 0 : 1; }
    // Drops the snapshot; groups it kept that are empty go now.
    void Clear();
    // Replaces the snapshot by one of the owner's current system.
    void Save();
    // Puts the snapshot in the place of the system it was taken of.
    void Undo();
    // A group whose members the snapshot brings back: pruning leaves it.
    bool KeepsGroup(const CGroup* group) const;
    // The system the snapshot would give back, read afresh (tests look at it).
    std::unique_ptr<CSystem> ReadSnapshot() const;
    // The snapshot's record; empty without one.
    const QByteArray& Record() const { return m_record; }
    // A system's record as a snapshot writes it (every group of the owner
    // numbered ahead, the newest file version); empty for a system the
    // file cannot hold.
    static QByteArray RecordOf(const CProject& owner, const CSystem& system);

    // The snapshot naming the system, the groups, the units and the
    // ventilation units by their places in the owner instead of by address:
    // it names the same things in a project read back from the owner's
    // bytes, whose objects are all new.
    struct Places;
    std::shared_ptr<const Places> TakePlaces() const;
    // Takes the snapshot over from another owner's places; none when the
    // places no longer fit this owner.
    void PutPlaces(const Places& places);

private:
    // A group entry: a unit of the snapshot's system by its place in the
    // box, or a unit of another system.
    struct Member {
        int boxIndex = -1;
        CIndoorDevice* other = nullptr;
        CAerwyn* aerwyn = nullptr;
    };
    struct GroupMembers {
        CGroup* group = nullptr;
        std::vector<Member> members;
    };
    void Forget();
    bool GroupsStillExist() const;

    CProject* m_owner = nullptr;              // not owned
    const CSystem* m_system = nullptr;        // the system it was taken of; compared only
    QByteArray m_record;
    std::unique_ptr<CSystem> m_settings;      // an empty system holding the members the file does not keep
    std::vector<CGroup*> m_mapped;            // every group of the owner, in the order the record names them
    std::vector<GroupMembers> m_groups;       // the groups naming a unit of the system
    std::vector<CGroup*> m_unitGroups;        // each box unit's own group
    int m_sequenceCounter = 0;
};
