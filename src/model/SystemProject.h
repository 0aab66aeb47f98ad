#pragma once
#include <QString>
#include "EngineExport.h"

class CAddressManager;
class CDesignCondition;
class CGroup;
class CProject;
class CQuorProjectDoc;
class CSystem;

// The project as its refrigerant systems and their devices see it. The
// project, its document, the control groups and the address pools sit above
// the systems; a system reaches them only through this class. CProject
// implements the operations; the static members, for what a system reaches
// without a project in hand, are defined beside it.
class QUORENGINE_API CSystemProject {
public:
    // The project as this interface; null for null.
    static CSystemProject* Of(CProject* project);
    static const CSystemProject* Of(const CProject* project);

    // The refrigerant code of the project property; R410A (3) without one.
    virtual int ProjectRefrigerant() const = 0;
    // The unit flags copied from the user's settings.
    virtual int ProjectUnitInch() const = 0;
    virtual int ProjectUnitFeet() const = 0;
    virtual CDesignCondition* ProjectDesignCondition() const = 0;
    // The document the project belongs to; the active document when unset.
    virtual CQuorProjectDoc* ProjectDocument() const = 0;
    virtual CSystem* ProjectCurrentSystem() const = 0;

    // --- control groups ---
    // The first group, or null.
    virtual CGroup* FirstGroup() const = 0;
    // The group of exactly this name, appended when there is none.
    virtual CGroup* GroupNamed(const QString& name) = 0;
    // A new group named by the smallest number from 1 up that no group has, appended.
    virtual CGroup* AppendNumberedGroup() = 0;
    // A new group named by the smallest number above the group count that no
    // group has, inserted after the last group that is not a ventilation
    // unit's (appended when there is none).
    virtual CGroup* InsertNumberedGroup() = 0;
    // Deletes the groups without members (see CProject::PruneEmptyGroups).
    virtual void PruneProjectGroups() = 0;

    // --- reached without a project ---
    // The current project of the document as this interface; null for none.
    static CSystemProject* CurrentProjectOf(const CQuorProjectDoc* doc);
    // The path of the document's file; empty for none.
    static QString DocumentPathName(const CQuorProjectDoc* doc);
    // Opens the project property dialog of the document; 0 when cancelled.
    static int EditDocumentProperty(CQuorProjectDoc* doc);
    // The process's address pools.
    static CAddressManager& Addresses();
    static void ReserveIndoorAddress(CAddressManager& manager, int address);
    static void ClaimIndoorAddress(CAddressManager& manager, int address);

protected:
    CSystemProject() = default;
    CSystemProject(const CSystemProject&) = default;
    CSystemProject& operator=(const CSystemProject&) = default;
    ~CSystemProject() = default;
};
