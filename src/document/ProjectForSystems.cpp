// What the refrigerant systems and the device services ask of the project,
// its document, the control groups and the address pools (CSystemProject).
#include "document/Project.h"
#include <memory>
#include "control/AddressManager.h"
#include "control/Group.h"
#include "document/ProjectDoc.h"
#include "document/ProjectProperty.h"
#include "model/SystemProject.h"

// Answers the systems' and device services' questions, mostly by passing each call to a project or
// document accessor. The static calls that take a document accept null and then return null, an
// empty string or 0. Logic of its own lies in adding groups: a name is found by counting up from a
// start value until no group bears it, then the new group is handed over to the project at its
// place.
CSystemProject* CSystemProject::Of(CProject* project)
{
    return project;
}

const CSystemProject* CSystemProject::Of(const CProject* project)
{
    return project;
}

int CProject::ProjectRefrigerant() const
{
    const CProjectProperty* property = GetProjectProperty();
    return property ? property->m_refrigerant : CProjectProperty::kRefrigerantCurrent;
}

int CProject::ProjectUnitInch() const
{
    return GetUnitInch();
}

int CProject::ProjectUnitFeet() const
{
    return GetUnitFeet();
}

CDesignCondition* CProject::ProjectDesignCondition() const
{
    return GetDesignCondition();
}

CQuorProjectDoc* CProject::ProjectDocument() const
{
    return GetDocument();
}

CSystem* CProject::ProjectCurrentSystem() const
{
    return GetCurrentSystem();
}

CGroup* CProject::FirstGroup() const
{
    // The count is tested first, so a project without groups gives null instead of an index out of
    // range.
    return GetGroupCount() > 0 ? GetGroup(0) : nullptr;
}

CGroup* CProject::GroupNamed(const QString& name)
{
    return FindOrAppendGroup(name);
}

namespace {
bool IsGroupNameTaken(const CProject& project, const QString& name)
{
    for (int g = 0; g < project.GetGroupCount(); ++g)
        if (project.GetGroup(g)->GetName() == name)
            return true;
    return false;
}

std::unique_ptr<CGroup> NumberedGroup(const CProject& project, int first)
{
    // With groups "1" and "3", a start of 1 gives "2" and a start of 3 gives "4". The group is not
    // yet in the project, so the caller must hand it over before another name is drawn, or the
    // same number comes out again.
    int n = first;
    while (IsGroupNameTaken(project, QString::number(n)))
        ++n;
    auto group = std::make_unique<CGroup>();
    group->SetName(QString::number(n));
    return group;
}
} // namespace

CGroup* CProject::AppendNumberedGroup()
{
    return AppendGroup(NumberedGroup(*this, 1));
}

CGroup* CProject::InsertNumberedGroup()
{
    const int count = GetGroupCount();
    std::unique_ptr<CGroup> group = NumberedGroup(*this, count + 1);
    // The new group goes directly behind the last group that IsAerwynGroup rejects, so those it
    // accepts at the end stay there. With two ordinary groups and then one such group, last is 1
    // and the insertion index is 2.
    int last = -1;
    for (int g = 0; g < count; ++g)
        if (!IsAerwynGroup(GetGroup(g)))
            last = g;
    if (last < 0)
        return AppendGroup(std::move(group));
    return InsertGroup(last + 1, std::move(group));
}

void CProject::PruneProjectGroups()
{
    PruneEmptyGroups();
}

CSystemProject* CSystemProject::CurrentProjectOf(const CQuorProjectDoc* doc)
{
    return doc ? doc->GetCurrentProject() : nullptr;
}

QString CSystemProject::DocumentPathName(const CQuorProjectDoc* doc)
{
    return doc ? doc->GetPathName() : QString();
}

int CSystemProject::EditDocumentProperty(CQuorProjectDoc* doc)
{
    return doc ? doc->EditProjectProperty() : 0;
}

CAddressManager& CSystemProject::Addresses()
{
    return *GetAddressManager();
}

void CSystemProject::ReserveIndoorAddress(CAddressManager& manager, int address)
{
    manager.ReserveAddress(CAddressManager::kIndoor, address);
}

void CSystemProject::ClaimIndoorAddress(CAddressManager& manager, int address)
{
    manager.ClaimAddress(CAddressManager::kIndoor, address);
}
