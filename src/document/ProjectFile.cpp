// The record of a centralized-control system in the project file, with the
// rules of every file version, and the model check after loading.
#include "document/Project.h"
#include "control/ControlItemText.h"
#include <algorithm>
#include <unordered_set>
#include <vector>
#include "services/QuorError.h"
#include "services/QuorPipingApp.h"
#include "catalogue/CatalogueArea.h"
#include "catalogue/DeviceSpec.h"
#include "catalogue/GeneralSpecCatalogue.h"
#include "control/AddressManager.h"
#include "control/Aerwyn.h"
#include "control/DCMC.h"
#include "control/Group.h"
#include "control/SystemController.h"
#include "document/DocumentStrings.h"
#include "document/ProjectDoc.h"
#include "document/ProjectProperty.h"
#include "framework/Archive.h"
#include "framework/StringTable.h"
#include "framework/UiHooks.h"
#include "model/DeviceAttribute.h"
#include "model/IndoorAttribute.h"
#include "model/IndoorDevice.h"
#include "systems/DesignCondition.h"
#include "systems/System.h"

namespace {
int MajorVersion()
{
    const CQuorPipingApp* app = QuorApp();
    return app ? app->ProjectFileMajorVersion : project_file::kNewestMajor;
}

int SubVersion()
{
    const CQuorPipingApp* app = QuorApp();
    return app ? app->ProjectFileSubVersion : project_file::kNewestSubVersion;
}

// A group lists only units of its own control system, each once, and each
// listed unit names that group; a unit names only a group of its control
// system. Otherwise deleting a unit or a control system would leave a
// pointer to it behind. A listed unit that names no group (its group was
// kept as text) is given the group that lists it.
void CheckGroupMembers(CArchive& ar, const CProject& project)
{
    std::unordered_set<const CGroup*> groups(project.m_groups.begin(), project.m_groups.end());
    // Sorted pointers with a listed flag each, not hash sets: a project holds
    // thousands of units, and a node a unit costs more than the check.
    size_t total = 0;
    for (const auto& s : project.m_systems)
        total += s->GetIndoorBox().size();
    std::vector<const CIndoorDevice*> units;
    units.reserve(total);
    for (const auto& s : project.m_systems)
        for (const auto& unit : s->GetIndoorBox()) {
            units.push_back(unit.get());
            if (const CGroup* g = unit->GetGroup(); g && !groups.count(g))
                ar.Fail(CArchiveException::badIndex);
        }
    std::sort(units.begin(), units.end(), std::less<>());
    std::vector<char> listed;
    for (CGroup* g : project.m_groups)
        for (const auto& e : g->m_units) {
            CIndoorDevice* unit = e->m_pIndoor;
            const auto at = std::lower_bound(units.begin(), units.end(), unit, std::less<>());
            if (at == units.end() || *at != unit)
                ar.Fail(CArchiveException::badIndex);
            if (listed.empty())
                listed.resize(units.size(), 0);
            char& seen = listed[size_t(at - units.begin())];
            if (seen)
                ar.Fail(CArchiveException::badIndex);
            seen = 1;
            CIndoorAttribute* a = unit->IndoorAttribute();
            if (!a)
                ar.Fail(CArchiveException::badClass);
            if (!a->GetGroup())
                a->SetGroup(g);
            else if (a->GetGroup() != g)
                ar.Fail(CArchiveException::badIndex);
        }
}

// Reads a list of owned control items: a count bounded by the bytes left
// (each at least a two-byte tag), then the objects.
template <class T, class Add>
void ReadItems(CArchive& ar, Add add)
{
    const quint32 n = ar.ReadBoundedDword(2);
    for (quint32 i = 0; i < n; ++i) {
        std::unique_ptr<T> item = ar.ReadOwned<T>();
        if (!item)
            ar.Fail(CArchiveException::badClass);
        add(std::move(item));
    }
}

template <class T>
void WriteItems(CArchive& ar, const CControlList<T>& items)
{
    ar << DWORD(items.size());
    for (const T* item : items)
        ar.WriteObject(item);
}

// Every PI/AI/DIDO controller names one of the control system's systems;
// checked before writing as after reading, so no file holds what is refused.
void CheckDcmcSystems(const CControlList<CDCMC>& dcmcs, int systems)
{
    if (systems == 0)
        return;
    for (const CDCMC* d : dcmcs)
        if (d->m_nSystemIndex < 0 || d->m_nSystemIndex >= systems)
            throw CInvalidArgException(
                QStringLiteral("a PI/AI/DIDO controller names system %1 of %2").arg(d->m_nSystemIndex).arg(systems));
}

void AddUnique(QStringList& names, const QString& name)
{
    if (name.isEmpty())
        return;
    if (!names.contains(name, Qt::CaseInsensitive))
        names.push_back(name);
}
} // namespace

void CProject::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << DWORD(m_systems.size());
        for (const auto& s : m_systems)
            ar.WriteObject(s.get());
        GetAddressManager()->Serialize(ar);
        WriteItems(ar, m_systemControllers);
        WriteItems(ar, m_aerwyns);
        WriteItems(ar, m_groups);
        CheckDcmcSystems(m_dcmcs, int(m_systems.size()));
        WriteItems(ar, m_dcmcs);
        ar << DWORD(m_powerSupplyModel);
        // A name the reader refuses is never written.
        control_text::CheckStoredName(m_name);
        ar << m_name;
        ar << DWORD(m_ownController ? 1 : 0);
        if (m_ownController)
            ar.WriteObject(m_ownController.get());
        ar << DWORD(m_powerSupplyNotUsed) << DWORD(m_aerwynWithoutQBus);
        return;
    }
    LoadRecord(ar);
    CheckGroupMembers(ar, *this);
    CheckControlReferences();
    // An unknown model refuses the file (message 254 shown); the document
    // keeps its project. The project's own bytes read back are not asked.
    if (!ar.IsOwnRecord() && !CheckModelsExist())
        throw CUserException();
}

void CProject::LoadRecord(CArchive& ar)
{
    (void)ar.GetObjectSchema(); // written without a tag; nothing depends on it
    const int major = MajorVersion();
    const int sub = SubVersion();
    m_currentSystem = nullptr;
    m_currentIndex = -1;

    if (major == 1) {
        auto group = std::make_unique<CGroup>();
        group->SetName(LoadQuorString(doc_strings::kVersion1Group));
        m_groups.insert(0, std::move(group));
    }

    // Each system record is at least a class tag and a few words.
    const quint32 systems = ar.ReadBoundedDword(6);
    for (quint32 i = 0; i < systems; ++i) {
        std::unique_ptr<CSystem> s = ar.ReadOwned<CSystem>();
        if (!s)
            ar.Fail(CArchiveException::badClass);
        AppendSystem(std::move(s));
    }
    if (!m_systems.empty())
        SetCurrentSystem(0);

    CQuorProjectDoc* doc = GetDocument();
    if (major == 1) {
        CProjectProperty property;
        property.Serialize(ar);
        CDesignCondition condition;
        condition.Serialize(ar);
        if (doc && doc->GetProjectProperty()) {
            doc->GetProjectProperty()->CopyFrom(property);
            doc->ApplyCatalogueFilters();
        }
        if (doc && doc->GetDesignCondition())
            doc->GetDesignCondition()->CopyValues(condition);
        m_name = QStringLiteral("Centralized Control 1");
        return;
    }
    if (major <= 6) {
        std::unique_ptr<CProjectProperty> property = ar.ReadOwned<CProjectProperty>();
        std::unique_ptr<CDesignCondition> condition = ar.ReadOwned<CDesignCondition>();
        if (!property || !condition)
            ar.Fail(CArchiveException::badClass);
        if (doc && doc->GetProjectProperty()) {
            doc->GetProjectProperty()->CopyFrom(*property);
            doc->ApplyCatalogueFilters();
        }
        if (doc && doc->GetDesignCondition())
            doc->GetDesignCondition()->CopyValues(*condition);
    }

    GetAddressManager()->Serialize(ar);
    ReadItems<CSystemController>(ar, [this](auto c) { AppendSystemController(std::move(c)); });
    ReadItems<CAerwyn>(ar, [this](auto a) { m_aerwyns.push_back(std::move(a)); });
    ReadItems<CGroup>(ar, [this](auto g) { m_groups.push_back(std::move(g)); });
    if (major >= 4 && major <= 6) {
        QString introducer1, introducer2;
        ar >> introducer1 >> introducer2;
        if (doc && doc->GetProjectProperty()) {
            doc->GetProjectProperty()->SetIntroducer1(introducer1);
            doc->GetProjectProperty()->SetIntroducer2(introducer2);
        }
    }
    if (major >= 5)
        ReadItems<CDCMC>(ar, [this](auto d) { m_dcmcs.push_back(std::move(d)); });
    if (major >= 6) {
        std::int32_t v = 0;
        ar >> v;
        m_powerSupplyModel = v;
    }
    if (major >= 7) {
        ar >> m_name;
        control_text::CheckStoredName(m_name);
        std::int32_t present = 0;
        ar >> present;
        // A count of own controllers: none or one.
        if (present != 0 && present != 1)
            ar.Fail(CArchiveException::badIndex);
        if (present != 0) {
            std::unique_ptr<CSystemController> own = ar.ReadOwned<CSystemController>();
            if (!own)
                ar.Fail(CArchiveException::badClass);
            SetOwnController(std::move(own));
        }
        if (sub >= 3) {
            std::int32_t v = 0;
            ar >> v;
            m_powerSupplyNotUsed = v;
        }
        if (sub >= 4) {
            std::int32_t v = 0;
            ar >> v;
            m_aerwynWithoutQBus = v;
        }
    } else {
        m_name = QStringLiteral("Centralized Control 1");
    }
    if (major >= 5 && !m_systems.empty()) {
        CheckDcmcSystems(m_dcmcs, int(m_systems.size()));
        RebindDcmcSystems();
    }
}

void CProject::CheckControlReferences() const
{
    auto refuse = [](const char* what) {
        throw CInvalidArgException(QStringLiteral("%1 of another control system").arg(QLatin1String(what)));
    };
    for (const CGroup* g : m_groups) {
        for (const CSystemController* c : g->m_systemControllers)
            if (!m_systemControllers.contains(c))
                refuse("a group names a system controller");
        for (const CAerwyn* a : g->m_aerwyns)
            if (!m_aerwyns.contains(a))
                refuse("a group names a ventilation unit");
        for (const auto& e : g->m_units)
            if (e->m_pAerwyn && !m_aerwyns.contains(e->m_pAerwyn))
                refuse("a group member names a ventilation unit");
    }
}

QStringList CProject::CollectUnknownModels() const
{
    QStringList names;
    // The area is a setting: read it once, not once per unit.
    const int area = ReadConfiguredAreaIndex();
    for (const auto& s : m_systems) {
        if (CDevice* root = s->GetRoot())
            if (CDeviceSpec* spec = root->GetSpec())
                if (!DeviceSpecAreaFlag(spec, area))
                    AddUnique(names, spec->GetModelName());
        // A box holds a few models many times over. A unit of the same
        // class, system and model as the one before finds the same record
        // (the catalogue does not change during the walk), so it is asked once.
        const CIndoorDevice* asked = nullptr;
        CDeviceSpec* askedSpec = nullptr;
        for (const auto& unit : s->GetIndoorBox()) {
            const CDeviceAttribute* a = unit->Attribute();
            const bool same = asked && a && asked->Attribute() && unit->GetSystem() == asked->GetSystem()
                              && unit->GetRuntimeClass() == asked->GetRuntimeClass()
                              && a->GetModelName() == asked->Attribute()->GetModelName();
            CDeviceSpec* spec = same ? askedSpec : unit->GetSpec();
            if (!same) {
                asked = unit.get();
                askedSpec = spec;
            }
            if (!spec) {
                // A unit that names no model has nothing to be unknown.
                if (a)
                    AddUnique(names, a->GetModelName());
            } else if (!DeviceSpecAreaFlag(spec, area)) {
                AddUnique(names, spec->GetModelName());
            }
        }
    }
    // The control equipment: controllers, then ventilation units (of the project frequency), then the groups.
    CGeneralSpecCatalogue* general = GetGeneralSpecCatalogue();
    if (!general)
        return names;
    if (const CProjectProperty* property = GetProjectProperty())
        general->SetFrequency(property->m_frequency);
    auto checkController = [&](const QString& model) {
        const CSystemControllerSpec* spec = general->FindSystemControllerSpec(model);
        if (!spec || !GeneralSpecAreaFlag(spec, area))
            AddUnique(names, model);
    };
    for (const CSystemController* c : m_systemControllers)
        checkController(c->m_strModel);
    for (const CAerwyn* a : m_aerwyns) {
        const CAerwynSpec* spec = general->FindAerwynSpec(a->m_strModel);
        if (!spec || !GeneralSpecAreaFlag(spec, area))
            AddUnique(names, a->m_strModel);
    }
    for (const CGroup* g : m_groups) {
        for (const auto& rc : g->m_remoteControllers) {
            const CRemoteControllerSpec* spec = general->FindRemoteControllerSpec(rc->m_strModel);
            if (!spec || !GeneralSpecAreaFlag(spec, area))
                AddUnique(names, rc->m_strModel);
        }
        for (const auto& v : g->m_vxcs)
            checkController(v->m_strModel);
    }
    if (m_ownController)
        checkController(m_ownController->m_strModel);
    return names;
}

int CProject::CheckModelsExist()
{
    const QStringList names = CollectUnknownModels();
    if (names.isEmpty())
        return 1;
    const QString joined = names.join(QStringLiteral(", "));
    const QString text = LoadQuorString(doc_strings::kUnknownModel).replace(QLatin1String("%s"), joined);
    QuorMessageBox(text, kMbOk | kMbIconError);
    return 0;
}
