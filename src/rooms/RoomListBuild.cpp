/*
 * Builds the project from a room list: rooms with their loads, and the indoor units with their
 * groups and systems. Run calls ValidateUnits, CollectSystemNames and BuildProject in that order.
 * CollectSystemNames gathers the system names and also renames packaged units in the rows, as each
 * of these is to get its own system. BuildProject finds units by those names, so it needs the rows
 * and the names from the same call. Units of the main and hybrid lines share a system by name, or
 * stay in their room when no outdoor unit is named.
 */
#include "rooms/RoomListBuild.h"

#include <QHash>
#include "services/QuorPipingApp.h"
#include "services/UnitConversion.h"
#include "catalogue/CatalogueLookup.h"
#include "catalogue/DeviceSpec.h"
#include "catalogue/DeviceSpecCatalogue.h"
#include "control/Group.h"
#include "document/Project.h"
#include "document/ProjectDoc.h"
#include "framework/SafeFormat.h"
#include "framework/SalesRegion.h"
#include "framework/StringTable.h"
#include "framework/UiHooks.h"
#include "model/DeviceFactory.h"
#include "model/IndoorAttribute.h"
#include "model/IndoorDevice.h"
#include "rooms/IndoorModelPicker.h"
#include "document/Room.h"
#include "rooms/RoomStrings.h"
#include "systems/System.h"
#include "systems/SystemUlFlag.h"

namespace {

bool SameCode(const QString& a, const char* b)
{
    return a.compare(QLatin1String(b), Qt::CaseInsensitive) == 0;
}

int IndexOfName(const std::vector<std::pair<QString, int>>& list, const QString& name)
{
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i].first == name)
            return int(i);
    return -1;
}

// Gives "A-2" for "A" and 2. CollectSystemNames writes these names into the rows and BuildProject
// forms them again to find the units, so both must use this function.
QString Numbered(const QString& name, int k)
{
    return QStringLiteral("%1-%2").arg(name).arg(k);
}

CGroup* GroupNamed(CProject* project, const QString& name)
{
    for (int i = 0; i < project->GetGroupCount(); ++i)
        if (project->GetGroup(i)->GetName() == name)
            return project->GetGroup(i);
    return nullptr;
}

} // namespace

// Whatever is neither the main nor the hybrid line counts as packaged. BuildProject gives such a
// unit a TU system for series TU and a GUHU system otherwise.
bool CRoomListBuild::IsPackagedSeries(const QString& series)
{
    return !series.isEmpty() && !CIndoorModelPicker::IsHybridSeriesCode(series);
}

// The record of this very series comes first, and any record of the model serves if there is none.
// Without a record the value is 0. The sales area plays no part here, so callers that depend on it
// must test it themselves.
int CRoomListBuild::UlValueOf(const QString& model, const QString& series)
{
    const CDeviceSpecCatalogue* catalogue = GetAppDeviceSpecCatalogue();
    const CDeviceSpec* spec = catalogue ? catalogue->FindByModelAndSeries(model, series) : nullptr;
    if (!spec)
        spec = FindDeviceSpec(model);
    return spec ? CIndoorModelPicker::LeadingInteger(spec->m_ulFlag) : 0;
}

UINT CRoomListBuild::ValidateUnits(const CRoomListRows& rows, QString* model)
{
    QHash<QString, int> perGroup;
    for (const CRoomListRow& row : rows) {
        for (const CRoomListIndoorRow& unit : row.m_units) {
            const int kind = GetItemKindOfModel(unit.m_strModel);
            // Air-to-water units (77 and 78) are in the catalogue but are refused here with the
            // same message as a model that is not.
            if (kind == -1 || kind == 77 || kind == 78) {
                if (model)
                    *model = unit.m_strModel;
                return rooms_strings::kUnknownModel;
            }
            if (SameCode(unit.m_strSeries, "GUHU") && unit.m_strOutdoor.isEmpty())
                return rooms_strings::kEmptyOutdoorExists;
            if (unit.m_strGroup.isEmpty())
                return rooms_strings::kEmptyGroupExists;
            ++perGroup[unit.m_strGroup];
        }
    }
    // The group sizes are tested after all rows, so a bad model or a missing name in a later row
    // is reported first. The hash has no fixed order, which does no harm as the message names no
    // group.
    for (auto it = perGroup.cbegin(); it != perGroup.cend(); ++it)
        if (it.value() > kMaxUnitsPerGroup)
            return rooms_strings::kGroupTooLarge;
    return 0;
}

bool CRoomListBuild::CollectSystemNames(CRoomListRows& rows, SNames* names)
{
    const QString area = ReadSalesRegion();
    const bool ulArea = RegionAllowsUl(area);
    SNames n;
    for (const CRoomListRow& row : rows) {
        for (const CRoomListIndoorRow& unit : row.m_units) {
            // Only units with an outdoor name put their group on the list. A unit that stays in
            // its room carries the group name in its attribute instead.
            if (!unit.m_strOutdoor.isEmpty() && !n.groups.contains(unit.m_strGroup))
                n.groups << unit.m_strGroup;
            if (unit.m_strSeries.isEmpty()) {
                if (unit.m_strOutdoor.isEmpty())
                    continue;
                const int ul = UlValueOf(unit.m_strModel, unit.m_strSeries);
                const int known = IndexOfName(n.kNames, unit.m_strOutdoor);
                if (known < 0) {
                    // The UL value kept with the name serves the mix check just below;
                    // BuildProject reads only the name. Outside the UL areas 0 is stored and
                    // nothing is compared, so units with different flags may share a system there.
                    n.kNames.emplace_back(unit.m_strOutdoor, ulArea ? ul : 0);
                } else if (ulArea && n.kNames[size_t(known)].second != ul) {
                    QuorMessageBoxId(rooms_strings::kUlMix, kMbOk | kMbIconError);
                    return false;
                }
            } else if (CIndoorModelPicker::IsHybridSeriesCode(unit.m_strSeries)) {
                if (!unit.m_strOutdoor.isEmpty() && !n.hvnNames.contains(unit.m_strOutdoor))
                    n.hvnNames << unit.m_strOutdoor;
            } else {
                const int known = IndexOfName(n.packaged, unit.m_strOutdoor);
                if (known < 0)
                    n.packaged.emplace_back(unit.m_strOutdoor, 1);
                else
                    ++n.packaged[size_t(known)].second;
            }
        }
    }
    auto inK = [&n](const QString& name) { return IndexOfName(n.kNames, name) >= 0; };
    auto singlePackaged = [&n](const QString& name) {
        const int i = IndexOfName(n.packaged, name);
        return i >= 0 && n.packaged[size_t(i)].second == 1;
    };
    // Only the units of a packaged series are renamed: a hybrid unit that
    // shares the name keeps it and stays in its own system.
    auto rename = [&rows](const QString& from, const QString& to, bool firstOnly) {
        for (CRoomListRow& row : rows)
            for (CRoomListIndoorRow& unit : row.m_units)
                if (IsPackagedSeries(unit.m_strSeries) && unit.m_strOutdoor == from) {
                    unit.m_strOutdoor = to;
                    if (firstOnly)
                        return;
                }
    };
    for (size_t e = 0; e < n.packaged.size(); ++e) {
        // Name and count are copied, because emplace_back further down may move the vector's
        // elements. Entries added there are visited by this same loop, as it reads the size anew
        // each time.
        const QString name = n.packaged[e].first;
        const int count = n.packaged[e].second;
        if (count <= 0)
            continue;
        // A single unit keeps the plain name, so only that name must be free among the main line's
        // systems. Several units get numbered names, so with a count of 2 for "A" both "A-1" and
        // "A-2" must be free, also of single packaged units.
        auto usable = [&](const QString& candidate) {
            if (count == 1)
                return !inK(candidate);
            for (int k = 1; k <= count; ++k)
                if (inK(Numbered(candidate, k)) || singlePackaged(Numbered(candidate, k)))
                    return false;
            return true;
        };
        QString candidate = name;
        for (int guard = 0; !usable(candidate) && guard < 10000; ++guard)
            candidate += QStringLiteral("-1");
        if (candidate == name)
            continue;
        // Example: the main line has "A", and the packaged names "A" and "A-1" have one unit each.
        // "A" is taken, so its unit moves to "A-1", whose count becomes 2. When the loop reaches
        // "A-1" it tests "A-1-1" and "A-1-2", and the two units get these names at the end.
        const int target = IndexOfName(n.packaged, candidate);
        if (target >= 0)
            n.packaged[size_t(target)].second += count;
        else
            n.packaged.emplace_back(candidate, count);
        // The emptied entry stays in the list so that the indexes hold. With a count of 0 it is
        // left out of the numbering and builds no system.
        n.packaged[e].second = 0;
        rename(name, candidate, false);
    }
    // Each call renames the first unit that still has the plain name and then stops, so three
    // units named "A" become "A-1", "A-2" and "A-3" in row order.
    for (const auto& [name, count] : n.packaged)
        if (count > 1)
            for (int k = 1; k <= count; ++k)
                rename(name, Numbered(name, k), true);
    *names = std::move(n);
    return true;
}

// The caller owns the returned pointer and must wrap it at once. The result is null when the
// factory makes no indoor device, and whatever it did make is then deleted by created.
CIndoorDevice* CRoomListBuild::CreateIndoorUnit(const QString& roomName, const CRoomListIndoorRow& unit, bool withGroup)
{
    const int kind = GetItemKindOfModelAndKind(unit.m_strModel, kSpecIndoor);
    std::unique_ptr<CDevice> created(CreateDevice(nullptr, nullptr, kind, CRect(), unit.m_strModel));
    auto* indoor = dynamic_cast<CIndoorDevice*>(created.get());
    if (!indoor)
        return nullptr;
    created.release();
    auto* a = static_cast<CIndoorAttribute*>(indoor->GetAttribute());
    a->SetModelName(unit.m_strModel);
    indoor->SetModel(unit.m_strModel);
    a->SetDescription(roomName);
    a->SetAreaName(unit.m_strRef);
    if (withGroup)
        a->SetGroupName(unit.m_strGroup);
    // Each branch writes only its own side, so the conditions of the other side stay as the device
    // was created with them.
    if (kind == 20) {
        a->m_dOutdoorCoolingDryBulb = unit.m_dOaCoolingDryBulb;
        a->m_dOutdoorCoolingWetBulb = unit.m_dOaCoolingWetBulb;
        a->m_dOutdoorHeatingDryBulb = unit.m_dOaHeatingDryBulb;
        a->m_dOutdoorHeatingWetBulb = unit.m_dOaHeatingWetBulb;
    } else {
        a->m_dIndoorCoolingDryBulb = unit.m_dCoolingDryBulb;
        a->m_dIndoorCoolingWetBulb = unit.m_dCoolingWetBulb;
        a->m_dIndoorHeatingDryBulb = unit.m_dHeatingDryBulb;
    }
    return indoor;
}

// The order of the steps matters: groups and named systems must exist before the units, which look
// them up by name. An outdoor name without a system would cost the unit its place in the project.
void CRoomListBuild::BuildProject(CQuorProjectDoc& doc, const CRoomListRows& rows, const SNames& names)
{
    // The views follow in one update as the build closes.
    const CQuorProjectDoc::CBulkBuild bulk(doc);
    CProject* project = doc.GetCurrentProject();
    if (!project)
        return;
    // 1. Rooms.
    doc.DeleteRooms();
    std::vector<CRoom*> rooms;
    for (const CRoomListRow& row : rows) {
        auto room = std::make_unique<CRoom>();
        room->m_strName = row.m_strName;
        room->m_dCoolingTotal = row.m_dLoad[0];
        room->m_dCoolingSensible = row.m_dLoad[1];
        room->m_dHeating = row.m_dLoad[2];
        room->m_dCoolingTotalBtu = ConvertCapacityUnit(row.m_dLoad[0], 1);
        room->m_dCoolingSensibleBtu = ConvertCapacityUnit(row.m_dLoad[1], 1);
        room->m_dHeatingBtu = ConvertCapacityUnit(row.m_dLoad[2], 1);
        room->m_dCoolingDryBulb = row.m_dCoolingDryBulb;
        room->m_nCoolingHumidity = row.m_nCoolingHumidity;
        room->m_dCoolingWetBulb = row.m_dCoolingWetBulb;
        room->m_dHeatingDryBulb = row.m_dHeatingDryBulb;
        // The document owns the room; the plain pointer is kept so that rooms[r] belongs to
        // rows[r] in step 7. Each row must therefore add exactly one entry.
        rooms.push_back(doc.AppendRoom(std::move(room)));
    }
    // 2. Groups.
    for (const QString& name : names.groups) {
        auto group = std::make_unique<CGroup>();
        group->SetName(name);
        project->AppendGroup(std::move(group));
    }
    // 3. The starting system gives way.
    CQuorPipingView* view = doc.GetPipingView();
    if (project->GetSystemCount() > 0 && project->GetCurrentSystem())
        doc.RemoveCurrentSystem();
    // The new system is read back as the project's current one. A null name, unlike an empty one,
    // leaves the name the system was created with.
    auto add = [&](const char* type, const QString& name) -> CSystem* {
        doc.AddNewSystem(QString::fromLatin1(type), 1);
        CSystem* system = project->GetCurrentSystem();
        if (!system)
            return nullptr;
        if (!name.isNull())
            system->SetName(name);
        system->AttachView(view);
        // The units give the series; the outdoor unit is what the user chooses next.
        system->SetSeriesConfirmed(1);
        return system;
    };
    // 4., 5. The main and the hybrid line's systems.
    for (const auto& [name, ul] : names.kNames)
        add("K", name);
    for (const QString& name : names.hvnNames)
        add("HVN", name);
    // 6. One system per packaged unit.
    for (const auto& [name, count] : names.packaged) {
        for (int k = 1; k <= count; ++k) {
            const QString systemName = count == 1 ? name : Numbered(name, k);
            const CRoomListRow* ownRow = nullptr;
            const CRoomListIndoorRow* own = nullptr;
            for (const CRoomListRow& row : rows)
                for (const CRoomListIndoorRow& unit : row.m_units)
                    if (!own && IsPackagedSeries(unit.m_strSeries) && unit.m_strOutdoor == systemName) {
                        own = &unit;
                        ownRow = &row;
                    }
            if (!own)
                continue;
            // The device is made before the system, so a model that makes no device leaves no
            // empty system behind.
            std::unique_ptr<CIndoorDevice> device(CreateIndoorUnit(ownRow->m_strName, *own, false));
            if (!device)
                continue;
            if (CGroup* group = GroupNamed(project, own->m_strGroup))
                group->AddIndoorUnit(device.get());
            CSystem* system = add(SameCode(own->m_strSeries, "TU") ? "TU" : "GUHU", systemName);
            if (!system)
                continue;
            system->SetUlFlag(UlValueOf(own->m_strModel, own->m_strSeries));
            device->SetSystem(system);
            system->AppendToIndoorBox(std::move(device));
        }
    }
    // 7. The other units.
    auto firstOfType = [project](const char* type, const QString* name) -> CSystem* {
        for (int i = 0; i < project->GetSystemCount(); ++i) {
            CSystem* s = project->GetSystem(i);
            if (SameCode(s->GetTypeName(), type) && (!name || s->GetName() == *name))
                return s;
        }
        return nullptr;
    };
    for (size_t r = 0; r < rows.size(); ++r) {
        const CRoomListRow& row = rows[r];
        for (const CRoomListIndoorRow& unit : row.m_units) {
            if (IsPackagedSeries(unit.m_strSeries))
                continue;
            const char* type = unit.m_strSeries.isEmpty() ? "K" : "HVN";
            if (unit.m_strOutdoor.isEmpty()) {
                if (CIndoorDevice* device = CreateIndoorUnit(row.m_strName, unit, true))
                    rooms[r]->AddIndoorUnit(std::unique_ptr<CIndoorDevice>(device));
                // One system of the type is enough for all units that stay in their rooms, so
                // another is added only if there is none, named or not.
                CSystem* waiting = firstOfType(type, nullptr);
                if (!waiting)
                    waiting = add(type, QString());
                // A system that holds no unit yet takes the UL choice of the
                // first room unit waiting for it: the each-room box offers the
                // units of the system's choice only.
                if (waiting && waiting->GetUlFlag() == -1 && waiting->GetIndoorBoxCount() == 0)
                    waiting->SetUlFlag(UlValueOf(unit.m_strModel, unit.m_strSeries));
                continue;
            }
            std::unique_ptr<CIndoorDevice> device(CreateIndoorUnit(row.m_strName, unit, false));
            if (!device)
                continue;
            if (CGroup* group = GroupNamed(project, unit.m_strGroup))
                group->AddIndoorUnit(device.get());
            CSystem* system = firstOfType(type, &unit.m_strOutdoor);
            if (!system) {
                // The group holds a plain pointer, and the device is deleted on leaving this pass
                // of the loop. It has to leave the group first, or the group would point to a
                // deleted unit.
                if (CGroup* group = device->GetGroup())
                    group->RemoveIndoorUnit(device.get());
                continue;
            }
            // In the UL areas the mix check has made the values of one system equal. Elsewhere
            // they may differ, and the last unit placed decides. Hybrid systems are left for the
            // settling loop below.
            if (unit.m_strSeries.isEmpty()) {
                const int ul = UlValueOf(unit.m_strModel, unit.m_strSeries);
                if (system->GetUlFlag() != ul)
                    system->SetUlFlag(ul);
            }
            // SetSystem comes first, because the move leaves device empty.
            device->SetSystem(system);
            system->AppendToIndoorBox(std::move(device));
        }
    }
    // The units settle a choice still open, as a file read back would.
    for (int i = 0; i < project->GetSystemCount(); ++i)
        if (CSystem* system = project->GetSystem(i); system->GetUlFlag() == -1)
            system->SetUlFlag(SettledUlFlag(*system));
    // 8. The first system is current. Its outdoor unit is asked for once the
    // room list has closed: the build runs inside the start flow, whose
    // update goes no further than the flow until it ends.
    if (project->GetSystemCount() > 0) {
        project->SetCurrentSystem(0);
        doc.SetChangeFlags(kHintChanged);
    }
    // 9. The lists show the result in one update.
    doc.SelectControlSystem(0);
    doc.SetChangeFlags(kHintControlSystemList | kHintRebuildSystemList);
    doc.MarkModified(1, 1);
}

// The rows are changed only on success. They then hold the final system names, which BuildProject
// needs and the caller gets back.
bool CRoomListBuild::Run(CQuorProjectDoc& doc, CRoomListRows& rows)
{
    bool any = false;
    for (const CRoomListRow& row : rows)
        any = any || !row.m_units.empty();
    if (!any) {
        QuorMessageBoxId(rooms_strings::kNoIndoorUnit, kMbOk | kMbIconError);
        return false;
    }
    QString model;
    // Only the unknown-model message has a place for the model name; the other ids are loaded as
    // fixed texts.
    if (const UINT id = ValidateUnits(rows, &model)) {
        QuorMessageBox(id == rooms_strings::kUnknownModel ? FormatQuorString(id, {model}) : LoadQuorString(id),
                       kMbOk | kMbIconError);
        return false;
    }
    // The renaming works on a copy, so a refusal leaves the rows as they were.
    CRoomListRows renamed = rows;
    SNames names;
    if (!CollectSystemNames(renamed, &names))
        return false;
    rows = std::move(renamed);
    BuildProject(doc, rows, names);
    return true;
}
